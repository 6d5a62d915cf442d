// Every file or folder the launcher asks for goes through ui_pick: the
// desktop's own dialog when it can run, else the built-in browser. Either way
// the request ends with one call of its completion (the path, or null).
#pragma once
#include <string>
#include <vector>

#include "launcher/launcher_imgui_browser.h"
#include "launcher/launcher_model.h"

// The buffer a native dialog's choice lands in; the completion gets a pointer
// to it and the text stays until the next native pick.
extern char g_pick_buf[512];
// Set once a native dialog reported that it cannot run; never cleared.
extern bool g_native_picker_failed;

void ui_pick(LauncherModel *model, PickRequest request);
// An open-file request (null title and label count as empty).
void ui_pick_file(LauncherModel *model, const char *title, std::vector<std::string> filters,
                  const char *filter_label, PickDone on_done);
// A folder request.
void ui_pick_folder(LauncherModel *model, const char *title, PickDone on_done);

// Completions that hand a chosen path to one model operation; null (a
// cancelled pick) changes nothing.
PickDone pick_sets_rom(LauncherModel *model);
PickDone pick_sets_rom_patch(LauncherModel *model);
PickDone pick_sets_shader(LauncherModel *model);
PickDone pick_sets_hdpack_dir(LauncherModel *model);
PickDone pick_sets_msu1_dir(LauncherModel *model);
PickDone pick_imports_sram(LauncherModel *model);
