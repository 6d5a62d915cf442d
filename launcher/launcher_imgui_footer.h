// The bar under every root frame: an accent line, the view's left-hand
// control (Skip launcher on boot on the Dashboard, Restore Defaults on
// Settings) and the actions that leave the launcher: QUIT GAME when opened
// from a running game, and PLAY (RESUME), where a launch begins.
#pragma once
#include <cstddef>

#include "launcher/launcher_model.h"
#include "launcher/launcher_theme.h"

void draw_footer(LauncherModel *model, const LauncherTheme *theme);

// Why PLAY is disabled, the first reason that applies, into buffer; for a
// content verdict with a detail line the headline and the detail are on two
// lines. Returns false when PLAY is not disabled.
bool footer_play_block_reason(const LauncherModel *model, char *buffer, size_t size);

// A gamepad's right face button or Start was pressed: the next footer frame
// moves the keyboard focus to its first action (when nothing else has it).
void footer_request_focus();

// PLAY pressed while enabled: the BIOS prompt, the ROM patch check, then the
// launch decision.
void footer_play_pressed(LauncherModel *model);
