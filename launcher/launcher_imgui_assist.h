// Screens beside the Controller view: the Assist Tools page and the hotkeys,
// input, Cart Cradle and solar sensor panels of the Dashboard and Settings
// views, with the card of one port's accessory that the Dashboard reuses.
#pragma once
#include "launcher/launcher_model.h"
#include "launcher/launcher_theme.h"

// The Assist Tools view's entry.
void draw_assist_tools(LauncherModel *model, const LauncherTheme &theme);
void panel_hotkeys_draw(LauncherModel *model, const LauncherTheme *theme);
void panel_input_draw(LauncherModel *model, const LauncherTheme *theme);
void panel_solar_draw(LauncherModel *model, const LauncherTheme *theme);
void panel_ccradle_draw(LauncherModel *model, const LauncherTheme *theme);
// One port's accessory card ("PLAYER n - <KIND>" and the kind's body).
void draw_cradle_card(LauncherModel *model, const LauncherTheme &theme, int port, float width);
// The hotkeys the panel lists: bit n for hotkey n.
unsigned hotkeys_shown(const LauncherModel *model);
// Columns of the hotkey table for an available width.
int hotkey_columns(float width);
