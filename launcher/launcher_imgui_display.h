// The Settings view's video panel: the DISPLAY rows (graphics preset, window
// size or scale, renderer, resolution, fullscreen, aspect, filters, shader,
// VSync, rewind, HD textures ...), each drawn only when the host offers it,
// in a simple layout or, when the host offers any advanced option, the full one.
#pragma once
#include "launcher/launcher_model.h"
#include "launcher/launcher_theme.h"

// True when the host offers an option of the advanced group.
bool display_full_layout(const LauncherModel *model);
void draw_display_controls(LauncherModel *model, const LauncherTheme &theme);
void panel_video_draw(LauncherModel *model, const LauncherTheme *theme);
