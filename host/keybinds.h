// Keyboard bindings for up to eight players, kept in keybinds.ini beside the
// program: each of the controller's twelve buttons maps to one SDL scancode.
#pragma once
#include <cstdint>

constexpr int kKeybindPlayers = 8;
constexpr int kKeybindButtons = 12;

// The scancode a keybinds.ini value names: SDL's key name, else one of the
// file's aliases ("enter", "return", "tab", "space", "lshift", "rshift",
// "lctrl", "rctrl", "backslash", "escape", "esc", "backspace", any case); 0
// for an empty or unknown value.
uint32_t keybinds_scancode_from_name(const char *value);

// Sets the file path (the folder of path, or the working directory), loads the
// defaults, then reads the file or writes it from the defaults when missing.
void keybinds_init(const char *path);
// The store: 8 rows (players 1..8) of 12 scancodes in button order; 0 = unbound.
uint32_t (*keybinds_get())[kKeybindButtons];
int keybinds_button_count();
// "a", "b", "x", "y", "l", "r", "start", "select", "up", "down", "left",
// "right"; "?" for any other index.
const char *keybinds_button_name(int button);
// Players 2..8 address themselves; any other number addresses player 1.
uint32_t keybinds_get_button(int player, int button);
void keybinds_set_button(int player, int button, uint32_t scancode);
void keybinds_reset_player(int player);
// Writes the whole store to the file ("keybinds.ini" when no path was set).
void keybinds_save();
// Pressed buttons of a player from SDL's keyboard state array, in joypad
// register order (bit 11 B ... bit 0 R); 0 for a null state.
uint16_t keybinds_read_player(const uint8_t *keyboardState, int player);
// The same in the pad word's serial order (bit 0 B ... bit 11 R).
uint16_t keybinds_read_player_runner(const uint8_t *keyboardState, int player);
