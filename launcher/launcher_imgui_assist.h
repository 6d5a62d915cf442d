// Screens beside the Controller view: the Assist Tools page and the hotkeys,
// input and solar sensor panels of the Dashboard and Settings views.
#pragma once
#include "launcher/launcher_model.h"
#include "launcher/launcher_theme.h"

// The Assist Tools view's entry.
void draw_assist_tools(LauncherModel *model, const LauncherTheme &theme);
void panel_hotkeys_draw(LauncherModel *model, const LauncherTheme *theme);
void panel_input_draw(LauncherModel *model, const LauncherTheme *theme);
void panel_solar_draw(LauncherModel *model, const LauncherTheme *theme);
// The hotkeys the panel lists: bit n for hotkey n.
unsigned hotkeys_shown(const LauncherModel *model);
// Columns of the hotkey table for an available width.
int hotkey_columns(float width);
