// The Tolvane family's input.cfg store: two slots per input for the 18 pad
// inputs, once for the keyboard (device 0, "kb") and once for the pad shared
// by every gamepad (device 1, "pad"). A binding is a kind and a value: 0 none
// (value -1), 1 key (SDL scancode), 2 gamepad button, 3 / 4 gamepad axis
// pulled positive / negative, 5 joystick button, 6 / 7 raw joystick axis
// positive / negative. Path first; null or empty means "input.cfg". Every
// change rewrites the file. Process-wide, UI thread only.
#pragma once
#include <cstddef>

constexpr int kTvlBindInputs = 18;

void rui_tvl_binds_init(const char *path);
// Outputs not null start as kind 0, value -1; out of range leaves them so.
void rui_tvl_binds_get(const char *path, int device, int input, int slot, int *kind, int *value);
void rui_tvl_binds_set(const char *path, int device, int input, int slot, int kind, int value);
void rui_tvl_binds_reset_device(const char *path, int device);
// The display text of a binding ("X", "LT", "Btn 3", "\u2014" for none).
void rui_tvl_binds_label(int kind, int value, char *out, size_t size);
