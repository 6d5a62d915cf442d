// The launcher's frame loop: owns the Dear ImGui context with its SDL2 and
// OpenGL3 back ends for one launcher run, loads the pictures the screens draw,
// routes SDL events to the UI or to a pending binding capture, polls the
// gamepads, draws the root frame (or the "Preparing game" window while a mod
// commit runs) and presents. Also the state every screen shares for the run.
#pragma once
#include <cstdint>

#include "launcher/launcher_gl.h"
#include "launcher/launcher_input.h"
#include "launcher/launcher_model.h"
#include "launcher/launcher_platform.h"
#include "launcher/launcher_theme.h"

struct LauncherModPreparation;

// The run's launch preparation; null outside launcher_backend_run.
extern LauncherModPreparation *s_launch_commit;
// Gamepad navigation of the UI is allowed (armed by the first pad button).
extern bool s_pad_nav_armed;
extern LauncherPadInfo g_pads[8];
extern int g_pad_count;
// Pictures; a picture that did not load has id 0 and size 0 x 0.
// The verdict pictures are declared with the Dashboard.
extern LauncherTexture g_boxart, g_pad, g_pad_analog, g_pad_digital, g_brand, g_wordmark,
    g_memcard, g_cart[5], g_ccradle;

// Runs the launcher until the model's result is set or the window closes:
// 1 play, 2 quit, 3 play and relaunch. The window and its GL context must be
// current for the whole call.
int launcher_backend_run(LauncherPlatform *platform, LauncherModel *model,
                         const LauncherTheme *theme);

// Makes launcher_backend_run the launcher entry's frame loop.
void launcher_imgui_install();
// True when a display can show the launcher: DISPLAY or WAYLAND_DISPLAY is
// set, or SDL_VIDEODRIVER names a driver other than "dummy" and "offscreen".
bool launcher_display_present();

// The pad picture's loading rule: a file whose 18-byte TGA header names 32
// bits per pixel keeps its alpha; anything else (PNG, 24-bit TGA, a short or
// missing file) is colour-keyed from its first pixel.
bool launcher_pad_picture_has_alpha(const char *path);

// Divides the pointer coordinates of mouse motion, button and wheel events
// by pixels per unit (no change at 1). Takes an SDL_Event.
void launcher_scale_pointer_event(void *sdl_event, float pixels_per_unit);

// True when the driver name begins like one of the drivers whose global mouse
// position the loop gives to the UI (windows, cocoa, x11, DIVE, VMAN).
bool launcher_global_mouse_driver(const char *driver_name);
