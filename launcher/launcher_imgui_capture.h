// Completes the binding capture a screen started: while a key, pad, hotkey or
// camera capture is pending, the frame loop hands every SDL event here
// instead of to the UI. The rules accept the input that fits the capture,
// store it through the bind bridge (or in the model's own tables when the
// host keeps the binds), and end the capture or move a map-all run on.
#pragma once
#include "launcher/launcher_input.h"
#include "launcher/launcher_model.h"

union SDL_Event;

// A player, assist, hotkey or camera capture is pending.
bool capture_pending(const LauncherModel *model);
// Takes one event while a capture is pending (the event never reaches the UI).
void capture_handle_event(LauncherModel *model, const SDL_Event &event, const LauncherPadInfo *pads,
                          int pad_count);
// Once per pass after the pads were polled: ends a wait for release and
// catches a Sorvex d-pad direction that is already held.
void capture_poll(LauncherModel *model);
