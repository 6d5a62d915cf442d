// Gamepad profiles of the Vexal family (12 pad inputs): the gamepad profile store with
// the family's pad layout filled in. Path first; null means "input.ini".
#pragma once
#include <cstddef>

#include "launcher/pad_binds.h"

extern const RuiPadSpec kVexalPadSpec;

void rui_vexal_pad_binds_init(const char *path);
void rui_vexal_pad_binds_label(const char *path, const char *guid, int key, char *out, size_t size);
void rui_vexal_pad_binds_set(const char *path, const char *guid, int key, int type, int code,
                             int direction);
void rui_vexal_pad_binds_reset(const char *path, const char *guid);
void rui_vexal_pad_binds_remember(const char *path, const char *guid, const char *name,
                                  int deadzone);
void rui_vexal_pad_binds_save_profile(const char *path, const char *guid, const char *name,
                                      int custom, int deadzone);
void rui_vexal_pad_binds_rename(const char *path, const char *guid, const char *name);
void rui_vexal_pad_binds_delete(const char *path, const char *guid);
int rui_vexal_pad_binds_known_count(const char *path);
int rui_vexal_pad_binds_known_at(const char *path, int index, char *guid_out, size_t guid_size,
                                 char *name_out, size_t name_size);
void rui_vexal_pad_binds_name(const char *path, const char *guid, char *out, size_t size);
int rui_vexal_pad_binds_name_is_custom(const char *path, const char *guid);
int rui_vexal_pad_binds_deadzone(const char *path, const char *guid);

// The SDL token for an older token name ("lb" -> "leftshoulder"), or null.
const char *rui_vexal_pad_binds_legacy_token(const char *token);
// The store index of the launcher's Vexal button 0..11 (up down left right a b
// x y l r start select); -1 for any other value.
int rui_vexal_pad_binds_index_from_ui(int index);
