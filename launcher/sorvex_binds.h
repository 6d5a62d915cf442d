// The Sorvex family's keyboard bind store: a primary and a secondary key for
// each of the pad's 24 inputs, for up to five players, in the runner's
// "keybinds.ini" format. Key codes: SDL scancodes, 513..517 mouse buttons
// 1..5, 0 unbound. Players 0..4, inputs 0..23; out of range does nothing and
// reads give 0. Every change rewrites the file. Process-wide, UI thread only.
#pragma once
#include <cstdint>

constexpr int kSorvexBindPlayers = 5;
constexpr int kSorvexBindInputs = 24;

// Reads the file (every binding back to the defaults first), or creates it.
void rui_sorvex_binds_init(const char *path);
int32_t rui_sorvex_binds_get(const char *path, int player, int input);
// Slot 1 is the secondary key, any other slot the primary.
int32_t rui_sorvex_binds_get_slot(const char *path, int player, int input, int slot);
void rui_sorvex_binds_set(const char *path, int player, int input, int32_t code);
void rui_sorvex_binds_set_slot(const char *path, int player, int input, int slot, int32_t code);
void rui_sorvex_binds_save(const char *path);
void rui_sorvex_binds_reset(const char *path, int player);
// The file key of input 0..23 ("up" .. "rs_right"), null otherwise.
const char *rui_sorvex_binds_key_name(int input);
// A key name as the file spells it to a code (the keyboard bind file's names,
// then the Alt keys, "lmb", "mmb", "rmb" and "mouse1".."mouse5"); 0 for an
// empty or unknown name.
int32_t sorvex_kb_name_to_scancode(const char *name);
