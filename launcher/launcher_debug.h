// The launcher's debug script: VOR_SCRIPT holds up to 64 commands separated by
// ";" that the UI loop runs one per rendered frame (switch views, start
// captures, inject key, mouse, text and gamepad events, resize, wait, take PNG
// screenshots, quit). Without the variable nothing runs.
#pragma once
#include <cstdint>

struct LauncherPlatform;
struct LauncherModel;

// Joystick instance id of the script's synthetic gamepad events.
constexpr int32_t kLauncherDebugPadId = 42;

void launcher_debug_init();
bool launcher_debug_active();
// Runs the next step; true (and the model's result set to quit) when the
// script has finished or asked to quit.
bool launcher_debug_step(LauncherPlatform *platform, LauncherModel *model);
// A step for frames without a model: runs only commands that need none.
bool launcher_debug_step_pending(LauncherPlatform *platform);
// Writes the current framebuffer (width x height) as an RGB PNG.
bool launcher_capture_png(const char *path, int width, int height);
// Pushes a key-down and a key-up event for one key code.
void synth_key(LauncherPlatform *platform, int32_t key_code);
