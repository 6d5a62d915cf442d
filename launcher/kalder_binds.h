// The Kalder family's bind store: one keyboard key and one gamepad input for
// each of the six-button pad's 12 buttons, for up to four players, kept in
// the sections "[input.p1]" .. "[input.p4]" of the family's settings file
// ("settings.ini" unless the host names another). Only the "key.<Button>" and
// "pad.<Button>" lines of one player's section are rewritten; every other line
// of the file stays. Players 0..3, buttons 0..11; out of range does nothing
// and reads give 0. Process-wide, UI thread only.
//
// Gamepad inputs: type 0 none, 1 SDL gamepad button (index = button), 2 SDL
// gamepad axis (index = axis, direction -1 or +1).
#pragma once
#include <cstdint>

constexpr int kKalderBindPlayers = 4;
constexpr int kKalderBindButtons = 12;

void rui_kalder_binds_init(const char *path);
int32_t rui_kalder_binds_get_key(const char *path, int player, int button);
void rui_kalder_binds_get_pad(const char *path, int player, int button, int *type, int *index,
                              int *direction);
void rui_kalder_binds_set_key(const char *path, int player, int button, int32_t scancode);
void rui_kalder_binds_set_pad(const char *path, int player, int button, int type, int index,
                              int direction);
void rui_kalder_binds_reset(const char *path, int player);
