// The bind bridge's side of the console families whose binds live in stores
// of their own (Sorvex, Tolvane, Pellor, Kalder, Quiblet and Saffrel): which
// store and file serve the model's family, their display texts, their edits,
// and the Sorvex and Tolvane pad profiles (which pad a gamepad player gets,
// what name it shows, save, rename and delete). Players are 1-based unless
// said otherwise; every operation does nothing for another family. UI thread
// only.
#pragma once
#include <cstddef>
#include <cstdint>

struct LauncherModel;
struct LauncherPadInfo;

// Hooks of the bridge: each returns true when the model's family is served
// here (the call is then done), false for the families of the launcher
// keybinds copy. The bind path is remembered by the load hook (null or empty:
// the family's default file).
bool launcher_binds_family_load(LauncherModel *model, const char *bind_path);
bool launcher_binds_family_reload(LauncherModel *model, int player);
bool launcher_binds_family_refresh_camera(LauncherModel *model);
bool launcher_binds_family_set_button(LauncherModel *model, int player, int button, int32_t code);
bool launcher_binds_family_set_button_slot(LauncherModel *model, int player, int button, int slot,
                                           int32_t code);
bool launcher_binds_family_set_field(LauncherModel *model, int player, int button, int slot,
                                     int kind, int value);
bool launcher_binds_family_set_pad_button(LauncherModel *model, int player, int button, int kind,
                                          int code, int direction);
bool launcher_binds_family_reset_player(LauncherModel *model, int player);
bool launcher_binds_family_set_camera(LauncherModel *model, int action, int32_t code);
bool launcher_binds_family_reset_camera(LauncherModel *model);
// The bind file in force for the model's family.
const char *launcher_binds_family_bind_path(const LauncherModel *model);

// Sorvex pad profiles ("input.ini" beside the Sorvex bind file).
void launcher_binds_hydrate_sorvex_pad_names(LauncherModel *model);
// Every UI frame after the pad poll: gives pads to the visible gamepad
// players, falls back to known profiles with no pad, keeps names current.
void launcher_binds_sync_sorvex_pad_sources(LauncherModel *model, const LauncherPadInfo *pads,
                                            int count);
// Player index 0..7 (clamped).
void launcher_binds_apply_sorvex_pad_profile(LauncherModel *model, int player_index);
void launcher_binds_rename_sorvex_gamepad(LauncherModel *model, int player, const char *name);
void launcher_binds_save_sorvex_gamepad(LauncherModel *model, int player);
void launcher_binds_save_sorvex_keyboard(LauncherModel *model, int player);
void launcher_binds_delete_sorvex_gamepad(LauncherModel *model, int player);
// When the game starts: settles every gamepad player's pad and saves its profile.
void launcher_binds_prepare_sorvex_launch(LauncherModel *model, const LauncherPadInfo *pads,
                                          int count);
int launcher_binds_sorvex_known_count();
int launcher_binds_sorvex_known_at(int index, char *guid, size_t guid_size, char *name,
                                   size_t name_size);
int launcher_binds_sorvex_name_is_custom(const char *guid);

// Tolvane pad profiles ("input.ini" beside input.cfg).
void launcher_binds_save_tvl_gamepad(LauncherModel *model, int player);
void launcher_binds_rename_tvl_gamepad(LauncherModel *model, int player, const char *name);
void launcher_binds_delete_tvl_gamepad(LauncherModel *model, int player);
