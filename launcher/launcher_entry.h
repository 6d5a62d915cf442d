// The one entry through which the host runs the launcher before play: opens
// the window, builds the model from the host's records, runs the screens'
// frame loop, then writes the settings back and tells the host what to do.
// Also serves a netplay match hand-off without any window.
#pragma once
#include <cstddef>

#include "launcher/launcher_config.h"
#include "launcher/launcher_model.h"
#include "launcher/launcher_platform.h"
#include "launcher/launcher_settings.h"
#include "launcher/launcher_theme.h"

// Results of revoze_launcher_run_window.
enum {
  kLauncherRunPlay = 0,
  kLauncherRunQuit = 1,
  kLauncherRunNoWindow = 2,  // no window (or no screens, or the picker self-test ran)
  kLauncherRunPlayRelaunch = 3,
};

// The screens' frame loop: runs until the model's launcher_result is set or
// the window is closed and returns 1 play, 3 play and relaunch, else quit.
using LauncherFrameLoop = int (*)(LauncherPlatform *platform, LauncherModel *model,
                                  const LauncherTheme *theme);
// Installs the frame loop; null (the start) means the launcher has no screens:
// revoze_launcher_run_window then opens no window and answers "no window", so
// the host goes on without it.
void launcher_set_frame_loop(LauncherFrameLoop loop);

// title null: "Launcher"; settings and config may be null; base_dir is not
// used; rom_path (may be null) seeds the model; out/out_size receive the ROM to
// play and are written only when both are non-zero.
int revoze_launcher_run_window(const char *title, launcher_settings *settings,
                               const launcher_config *config, const char *base_dir,
                               const char *rom_path, char *out, size_t out_size);
// 1 with the program a rebuild produced, after a run that ended with result 3.
int revoze_launcher_relaunch_exe(char *buffer, size_t size);
void revoze_launcher_set_preserve_sdl(int preserve);

// The path of launcher-window.ini beside config_path; false when it would not
// fit in 1024 characters.
bool launcher_window_file_path(const char *config_path, char *out, size_t size);
// Reads the saved logical window size; 1100 x 880 when the file is missing or
// damaged (a damaged file is reported).
void launcher_window_file_read(const char *path, int *width, int *height);
// Writes the logical size crash-safely; false when it could not be written.
bool launcher_window_file_write(const char *path, int width, int height);
