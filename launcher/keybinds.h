// The launcher's copy of the keyboard bind file code: the keys of players 1
// and 2 for sixteen pad buttons, read from and written to "keybinds.ini" (the
// file the in-game keyboard bind service reads, in its format, with the four
// extra buttons "l2", "r2", "l3" and "r3" that the game skips). Process-wide
// state, UI thread only.
#pragma once
#include <cstdint>

constexpr int kRevozeKeybindButtons = 16;

// The file lies beside path (null or no folder: "keybinds.ini" in the working
// directory). Reads it, or creates it from the current rows when missing.
void revozeui_keybinds_init(const char *path);
// Both rows, player 1 first.
int32_t (*revozeui_keybinds_get())[kRevozeKeybindButtons];
int revozeui_keybinds_button_count();
// The file key of buttons 0..15, "?" otherwise.
const char *revozeui_keybinds_button_name(int button);
// Player 2 addresses row 2, any other value row 1.
int32_t revozeui_keybinds_get_button(int player, int button);
void revozeui_keybinds_set_button(int player, int button, int32_t scancode);
void revozeui_keybinds_reset_player(int player);
// Writes the whole file (crash-safe); "keybinds.ini" when no path was set.
void revozeui_keybinds_save();
// SDL's name of a keyboard scancode; fallback when the code is out of range or
// has no name.
const char *launcher_scancode_name(int32_t code, const char *fallback);
// The same, with the mouse buttons the bind stores keep as codes 513..517
// named "Mouse1".."Mouse5".
const char *launcher_key_or_mouse_name(int32_t code, const char *fallback);
// The 12-bit pad mask of a player from SDL's keyboard state (B 0x800 ... R 0x1).
uint16_t revozeui_keybinds_read_player(const uint8_t *keyboard_state, int player);
