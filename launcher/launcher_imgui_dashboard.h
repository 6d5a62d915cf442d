// The Dashboard (the launcher's first view): the panels the profile lists,
// one column on narrow windows and two from 820 pixels on; and the verdict
// block that sums up the verification of disc-based content.
#pragma once
#include <cstdint>

#include "launcher/launcher_gl.h"
#include "launcher/launcher_model.h"
#include "launcher/launcher_theme.h"

// Layout flags for the game and save panels, rewritten every Dashboard frame.
extern float g_game_visible_h;  // the Dashboard window's height
extern bool g_game_fill_h;      // the game panel fills the remaining height
extern bool g_save_fill_h;      // set while the battery-save panel draws in the 3+ player layout

// Verdict icons, loaded by the frame loop; id 0 = not loaded.
extern LauncherTexture g_verdict_none;
extern LauncherTexture g_verdict_bad;
extern LauncherTexture g_verdict_warn;
extern LauncherTexture g_verdict_ok;

// Draws the Dashboard; width is the window's logical width.
void draw_dashboard(LauncherModel *model, const LauncherTheme *theme, int width);
// The verification summary in a column of the given width at the cursor. The
// identity is the host's report for the content; null reads the model's own.
void draw_verdict_block(LauncherModel *model, const LauncherTheme *theme, float width,
                        const LauncherDiscIdentity *identity = nullptr);
