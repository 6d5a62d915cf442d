// Gamepad profiles of the Tolvane family (18 pad inputs): the gamepad profile store with
// the family's pad layout filled in. Path first; null means "input.ini".
#pragma once
#include <cstddef>

#include "launcher/pad_binds.h"

extern const RuiPadSpec kTvlPadSpec;

void rui_tvl_pad_binds_init(const char *path);
void rui_tvl_pad_binds_source(const char *path, const char *guid, int key, char *out, size_t size);
void rui_tvl_pad_binds_set(const char *path, const char *guid, int key, int type, int code,
                           int direction);
void rui_tvl_pad_binds_reset(const char *path, const char *guid);
void rui_tvl_pad_binds_remember(const char *path, const char *guid, const char *name, int deadzone);
void rui_tvl_pad_binds_save_profile(const char *path, const char *guid, const char *name,
                                    int custom, int deadzone);
void rui_tvl_pad_binds_rename(const char *path, const char *guid, const char *name);
void rui_tvl_pad_binds_delete(const char *path, const char *guid);
int rui_tvl_pad_binds_known_count(const char *path);
int rui_tvl_pad_binds_known_at(const char *path, int index, char *guid_out, size_t guid_size,
                               char *name_out, size_t name_size);
void rui_tvl_pad_binds_name(const char *path, const char *guid, char *out, size_t size);
int rui_tvl_pad_binds_name_is_custom(const char *path, const char *guid);
int rui_tvl_pad_binds_deadzone(const char *path, const char *guid);

// "input.ini" beside the reference path (the family's input.cfg).
void rui_tvl_pad_binds_path(const char *reference, char *out, size_t size);
