// Screens and widgets the root frame, footer and capture rules call that live
// in other launcher screen files still being written: the Settings and
// Assist Tools views, the pad button labels and the file pickers with the
// built-in file browser. Stand-ins are in launcher_imgui_pending.cpp until those files arrive.
#pragma once
#include <imgui.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "launcher/launcher_model.h"
#include "launcher/launcher_theme.h"

// Widget layer and views.
const char *settings_pad_button_label(int sdl_button);
// The Controller view's auto-mapping step; below 0 when none runs.
extern int s_automap_i;
void draw_settings(LauncherModel *model, const LauncherTheme *theme);
// The Settings view lays its panels out in two columns.
extern bool g_settings_two_col;
// Shared settings rows: label left, control right-aligned.
void row_window_scale(LauncherModel *model, const LauncherTheme *theme);
void row_fullscreen(LauncherModel *model, const LauncherTheme *theme);
void row_run_ahead(LauncherModel *model, const LauncherTheme *theme);
void draw_aspect_row(LauncherModel *model, const LauncherTheme *theme);
void draw_assist_tools(LauncherModel *model, const LauncherTheme *theme);

// File picks.
using PickCallback = std::function<void(const char *path)>;
void ui_pick_file(LauncherModel *model, const char *title, const std::vector<std::string> &patterns,
                  const char *description, PickCallback on_pick);
struct PickRequest {
  int kind = 0;  // 0 open an existing file, 1 save a file, 2 folder
  std::string title;
  std::vector<std::string> patterns;
  std::string pattern_desc;
  std::string start_path;
  bool embedded = false;
  PickCallback on_pick;
};
void ui_pick(LauncherModel *model, PickRequest request);
void open_builtin_picker(LauncherModel *model, PickRequest &&request);
extern bool g_native_picker_failed;
void ui_pick_folder(LauncherModel *model, const char *title, PickCallback on_pick);
bool builtin_picker_open();
bool builtin_picker_embedded();
void draw_builtin_rom_picker_contents(LauncherModel *model, const LauncherTheme *theme,
                                      bool close_popup);
