// The panel table: every panel the launcher can draw, the view and column it
// belongs to, when it is available and how it is drawn. The Dashboard,
// Settings and Controller views draw the panels their system profile lists
// (dashboard_panels, settings_panels, controller_panels) through find_composed.
#pragma once
#include <cstdint>

#include "launcher/launcher_model.h"
#include "launcher/launcher_theme.h"

struct LauncherPanel {
  const char *id;  // the word used in the profile's panel lists; null ends the table
  int32_t view;    // 0 Dashboard, 1 Settings, 2 Controller
  int32_t column;  // Settings: 1 = stacked in the right-hand column
  bool (*avail)(const LauncherModel *model);  // null = always available
  void (*draw)(LauncherModel *model, const LauncherTheme *theme);
};

// "Dear ImGui".
const char *launcher_backend_name();
// The first row of the table; iterate until the row whose id is null.
const LauncherPanel *launcher_panels_all();
// The first row with this id; null for a null or unknown id.
const LauncherPanel *launcher_panel_find(const char *id);
// 0 for a null row; 1 without a predicate; else the predicate's answer.
int launcher_panel_available(const LauncherPanel *row, const LauncherModel *model);
// The row to draw for id in a view whose profile list is list: null when the
// list is null or lacks id, when no row has that id, or when it is unavailable.
const LauncherPanel *find_composed(const char *const *list, const char *id,
                                   const LauncherModel *model);

// The panels' draw functions. Each screen file defines its own; the identity
// panel is drawn here.
void panel_game_draw(LauncherModel *model, const LauncherTheme *theme);
void panel_controller_draw(LauncherModel *model, const LauncherTheme *theme);
void panel_identity_draw(LauncherModel *model, const LauncherTheme *theme);
void panel_save_draw(LauncherModel *model, const LauncherTheme *theme);
void panel_ccradle_draw(LauncherModel *model, const LauncherTheme *theme);
void panel_video_draw(LauncherModel *model, const LauncherTheme *theme);
void panel_audio_draw(LauncherModel *model, const LauncherTheme *theme);
void panel_input_draw(LauncherModel *model, const LauncherTheme *theme);
void panel_system_draw(LauncherModel *model, const LauncherTheme *theme);
void panel_solar_draw(LauncherModel *model, const LauncherTheme *theme);
void panel_hotkeys_draw(LauncherModel *model, const LauncherTheme *theme);
void panel_controller_config_draw(LauncherModel *model, const LauncherTheme *theme);
