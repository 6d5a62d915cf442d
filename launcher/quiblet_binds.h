// The keyboard bind store of the Quiblet and Saffrel handhelds: two keys
// (slot 0 and slot 1) for each of the pad's eight buttons, as the sixteen
// lines "keyboard.<button>.<slot>=key:<scancode>" (or "=none") of a flat
// preferences file shared with other settings; every other line stays. One
// key drives at most one slot: binding a key takes it from every other slot.
// With a null path nothing is read or written. Buttons 0..7, slots 0..1,
// scancodes below 512. Process-wide, UI thread only.
#pragma once
#include <cstdint>

constexpr int kQuibletButtons = 8;

void rui_quiblet_binds_init(const char *path);
int32_t rui_quiblet_binds_get_slot(const char *path, int button, int slot);
int32_t rui_quiblet_binds_get(const char *path, int button);
void rui_quiblet_binds_set_slot(const char *path, int button, int slot, int32_t scancode);
void rui_quiblet_binds_set(const char *path, int button, int32_t scancode);
void rui_quiblet_binds_reset(const char *path);
void quiblet_load_prefs(const char *path);
void quiblet_write_prefs(const char *path);
