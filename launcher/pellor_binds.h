// The Pellor family's bind store (the 8-bit console with the Lumrod light
// gun): the keys of up to four players' eight-button pads, the two Lumrod
// options and twelve keys of the optional 3D camera, in one ini file that the
// user and the game share. Each change writes its one key through
// launcher_ini_kv_write, so every other line stays. Players 0..3, buttons
// 0..7, camera actions 0..11; out of range does nothing and reads give 0.
// Scancodes are SDL's; 0 unbound. Process-wide, UI thread only.
#pragma once
#include <cstdint>

constexpr int kPellorBindPlayers = 4;
constexpr int kPellorBindButtons = 8;
constexpr int kPellorCameraActions = 12;

// Starts over: defaults, then the file (adding missing camera keys), or
// creates the file when there is none.
void rui_pellor_binds_init(const char *path);
int32_t rui_pellor_binds_get(const char *path, int player, int button);
void rui_pellor_binds_set(const char *path, int player, int button, int32_t scancode);
void rui_pellor_binds_reset(const char *path, int player);
void rui_pellor_lumrod_get(const char *path, int *mouse, int *crosshair);
void rui_pellor_lumrod_set(const char *path, int mouse, int crosshair);
int32_t rui_pellor_camera_bind_get(const char *path, int action);
void rui_pellor_camera_bind_set(const char *path, int action, int32_t scancode);
void rui_pellor_camera_bind_reset(const char *path);
// A key name as the file spells it to a code: the names the keyboard bind
// file takes (SDL names, then its aliases); 0 for an empty or unknown name.
int32_t pellor_kb_name_to_scancode(const char *name);
void pellor_kb_load_ini(const char *path);
