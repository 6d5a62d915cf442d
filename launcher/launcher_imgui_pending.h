// Screens and widgets the root frame, footer and capture rules call that live
// in other launcher screen files still being written: the widget layer, the
// Dashboard, Settings, Controller and Assist Tools views, the Mods pages and
// the built-in file browser. Stand-ins are in launcher_imgui_pending.cpp until those files arrive.
#pragma once
#include <imgui.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "launcher/launcher_gl.h"
#include "launcher/launcher_input.h"
#include "launcher/launcher_model.h"
#include "launcher/launcher_theme.h"

// Widget layer.
void draw_crt_background(ImVec2 pos, ImVec2 size);
bool neon_cta(const char *id, const char *label, ImVec2 size, bool enabled, bool play_arrow);
void apply_scale(const LauncherTheme *theme, float scale, const char *primary, const char *japanese,
                 const char *symbols, const char *emoji);
std::string asset(const char *relative);
void image_fit(const LauncherTexture &texture, float width, float height);
void eyebrow_tracked(const char *text);
int elide_left(const char *text, float width, char *buffer, size_t size);
const char *settings_pad_button_label(int sdl_button);
extern bool g_emoji_atlas_dirty;
bool revoze_emoji_flags_load(const char *path);
extern int s_automap_i;

// Dashboard layout state read by its panels.
extern float g_game_visible_h;
extern bool g_game_fill_h;
extern bool g_save_fill_h;
// A tick (ok) or a cross one text line high.
void state_mark(bool ok, const LauncherTheme *theme);

// Views.
void draw_dashboard(LauncherModel *model, const LauncherTheme *theme, float width);
void draw_settings(LauncherModel *model, const LauncherTheme *theme);
void draw_assist_tools(LauncherModel *model, const LauncherTheme *theme);
// The profile's "controller_config" panel; false when the profile has none.
bool draw_controller_panel(LauncherModel *model, const LauncherTheme *theme);
void draw_mod_packages(LauncherModel *model, const LauncherTheme *theme);
void draw_mod_features(LauncherModel *model, const LauncherTheme *theme);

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
bool builtin_picker_open();
bool builtin_picker_embedded();
void draw_builtin_rom_picker_contents(LauncherModel *model, const LauncherTheme *theme,
                                      bool close_popup);
