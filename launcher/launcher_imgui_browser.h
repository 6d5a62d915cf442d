// The built-in file browser: serves a pick request inside the launcher window
// when the desktop's dialogs cannot. One browser per process (g_picker); it
// lists one folder per frame, and ends with one call of the request's
// completion, with the chosen path or with null on Cancel.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "launcher/launcher_model.h"
#include "launcher/launcher_theme.h"

using PickDone = std::function<void(const char *path)>;

// One pick as the caller builds it.
struct PickRequest {
  int kind = 0;  // 0 open a file, 1 a file name to save to, 2 a folder; other values act as 0
  std::string title;  // empty: a default by kind
  std::vector<std::string> filters;  // "*.zip", ...; empty = every file
  std::string filter_label;
  std::string start_path;
  bool embedded = false;  // drawn inside the caller's own modal
  PickDone on_done;
};

struct BuiltinPicker {
  bool open = false;
  bool embedded = false;
  bool focus_name = false;
  int kind = 0;
  char title[96] = "Select file";
  char dir[1024] = "";
  char name[1024] = "";
  char status[256] = "";
  bool overwrite_armed = false;
  std::vector<std::string> filters;
  std::string filter_label;
  PickDone on_done;
};

extern BuiltinPicker g_picker;

// Opens the browser for the request (replacing, uncalled, any open one). The
// model (may be null) gives the chosen content's folder as a start.
void open_builtin_picker(LauncherModel *model, PickRequest request);
// One frame of the browser in the current window; in_popup closes the current
// popup when the pick ends.
void draw_builtin_rom_picker_contents(const LauncherTheme &theme, bool in_popup);
// The file name against g_picker's patterns (case-insensitive; "*x" = ends in x).
bool builtin_picker_matches(const std::string &path);
// Ends the pick: resets the browser, then calls the completion once.
void builtin_picker_finish(const char *path);
