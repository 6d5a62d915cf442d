// The Dashboard's controller panel: player tabs and one player card with the
// pad picture, the pad-mode buttons, the input source, "Configure", the
// connection mark and the port's accessory kind, with the port's Cart Cradle
// card beside it while its adapter is on.
#pragma once
#include "launcher/launcher_gl.h"
#include "launcher/launcher_model.h"
#include "launcher/launcher_theme.h"

// Pad pictures, loaded by the frame loop (id 0 while not loaded).
extern LauncherTexture g_pad;
extern LauncherTexture g_pad_analog;
extern LauncherTexture g_pad_digital;
// The player whose card the panel shows.
extern int s_player_tab;

void panel_controller_draw(LauncherModel *model, const LauncherTheme *theme);
void draw_player_panel(LauncherModel *model, const LauncherTheme &theme, int player, float width);
