#include "launcher/tvl_pad_binds.h"

const char *const kTvlPadKeyName[18] = {
    "a",         "b",          "z",        "start",      "dpad_up",    "dpad_down",
    "dpad_left", "dpad_right", "l",        "r",          "c_up",       "c_down",
    "c_left",    "c_right",    "stick_up", "stick_down", "stick_left", "stick_right"};
const char *const kTvlPadDefaults[18] = {
    "a",       "b",       "lefttrigger+", "start",         "dpup",    "dpdown",
    "dpleft",  "dpright", "leftshoulder", "rightshoulder", "righty-", "righty+",
    "rightx-", "rightx+", "lefty-",       "lefty+",        "leftx-",  "leftx+"};
const char *const kTvlSeed =
    "; deredu input mapping. An TVL input is active when its listed source is\n"
    "; pressed. Per-device overrides live in [mapping.<guid>], keyed by SDL\n"
    "; joystick GUID so each controller keeps its own layout.\n"
    "; [gamepads] lists previously used pads (guid = display name).\n"
    "; Keyboard binds are NOT here \u2014 they stay in the runners' own input.cfg.\n"
    "\n";

const RuiPadSpec kTvlPadSpec = {kTvlPadKeyName, kTvlPadDefaults, 18, 4, 15, 0,
                                kTvlSeed,       nullptr,         4};

void rui_tvl_pad_binds_init(const char *path) {
  rui_pad_binds_init(&kTvlPadSpec, path);
}

void rui_tvl_pad_binds_source(const char *path, const char *guid, int key, char *out, size_t size) {
  rui_pad_binds_label(&kTvlPadSpec, path, guid, key, out, size);
}

void rui_tvl_pad_binds_set(const char *path, const char *guid, int key, int type, int code,
                           int direction) {
  rui_pad_binds_set(&kTvlPadSpec, path, guid, key, type, code, direction);
}

void rui_tvl_pad_binds_reset(const char *path, const char *guid) {
  rui_pad_binds_reset(&kTvlPadSpec, path, guid);
}

void rui_tvl_pad_binds_remember(const char *path, const char *guid, const char *name,
                                int deadzone) {
  rui_pad_binds_remember(&kTvlPadSpec, path, guid, name, deadzone);
}

void rui_tvl_pad_binds_save_profile(const char *path, const char *guid, const char *name,
                                    int custom, int deadzone) {
  rui_pad_binds_save_profile(&kTvlPadSpec, path, guid, name, custom, deadzone);
}

void rui_tvl_pad_binds_rename(const char *path, const char *guid, const char *name) {
  rui_pad_binds_rename(&kTvlPadSpec, path, guid, name);
}

void rui_tvl_pad_binds_delete(const char *path, const char *guid) {
  rui_pad_binds_delete(&kTvlPadSpec, path, guid);
}

int rui_tvl_pad_binds_known_count(const char *path) {
  return rui_pad_binds_known_count(&kTvlPadSpec, path);
}

int rui_tvl_pad_binds_known_at(const char *path, int index, char *guid_out, size_t guid_size,
                               char *name_out, size_t name_size) {
  return rui_pad_binds_known_at(&kTvlPadSpec, path, index, guid_out, guid_size, name_out,
                                name_size);
}

void rui_tvl_pad_binds_name(const char *path, const char *guid, char *out, size_t size) {
  rui_pad_binds_name(&kTvlPadSpec, path, guid, out, size);
}

int rui_tvl_pad_binds_name_is_custom(const char *path, const char *guid) {
  return rui_pad_binds_name_is_custom(&kTvlPadSpec, path, guid);
}

int rui_tvl_pad_binds_deadzone(const char *path, const char *guid) {
  return rui_pad_binds_deadzone(&kTvlPadSpec, path, guid);
}
void rui_tvl_pad_binds_path(const char *reference, char *out, size_t size) {
  rui_pad_binds_sibling_path(reference, "input.ini", out, size);
}
