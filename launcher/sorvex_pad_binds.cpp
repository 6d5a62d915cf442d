#include "launcher/sorvex_pad_binds.h"

const char *const kSorvexPadKeyName[24] = {
    "up",    "down",    "left",    "right",    "triangle", "circle",  "cross",   "square",
    "l1",    "l2",      "r1",      "r2",       "l3",       "r3",      "start",   "select",
    "ls_up", "ls_down", "ls_left", "ls_right", "rs_up",    "rs_down", "rs_left", "rs_right"};
const char *const kSorvexPadDefaults[24] = {"dpup",
                                            "dpdown",
                                            "dpleft",
                                            "dpright",
                                            "y",
                                            "b",
                                            "a",
                                            "x",
                                            "leftshoulder",
                                            "lefttrigger",
                                            "rightshoulder",
                                            "righttrigger",
                                            "leftstick",
                                            "rightstick",
                                            "start",
                                            "back",
                                            "lefty-",
                                            "lefty+",
                                            "leftx-",
                                            "leftx+",
                                            "righty-",
                                            "righty+",
                                            "rightx-",
                                            "rightx+"};
const char *const kSorvexSeed =
    "; SorvexRevoze input mapping. Sorvex buttons are active when any listed\n"
    "; source is pressed. Per-device overrides live in [mapping.<guid>].\n"
    "; [gamepads] lists previously used pads (guid = display name).\n"
    "\n"
    "[controller]\n"
    "enabled = true\n"
    "device = 0\n"
    "deadzone = 3277\n"
    "\n";
const char *const kSorvexLegacyProbe[3] = {"ls_", "rs_", nullptr};

const RuiPadSpec kSorvexPadSpec = {kSorvexPadKeyName, kSorvexPadDefaults, 24, 4, 10, 9,
                                   kSorvexSeed,       kSorvexLegacyProbe, 0};

void rui_sorvex_pad_binds_init(const char *path) {
  rui_pad_binds_init(&kSorvexPadSpec, path);
}

void rui_sorvex_pad_binds_label(const char *path, const char *guid, int key, char *out,
                                size_t size) {
  rui_pad_binds_label(&kSorvexPadSpec, path, guid, key, out, size);
}

void rui_sorvex_pad_binds_set(const char *path, const char *guid, int key, int type, int code,
                              int direction) {
  rui_pad_binds_set(&kSorvexPadSpec, path, guid, key, type, code, direction);
}

void rui_sorvex_pad_binds_reset(const char *path, const char *guid) {
  rui_pad_binds_reset(&kSorvexPadSpec, path, guid);
}

void rui_sorvex_pad_binds_remember(const char *path, const char *guid, const char *name,
                                   int deadzone) {
  rui_pad_binds_remember(&kSorvexPadSpec, path, guid, name, deadzone);
}

void rui_sorvex_pad_binds_save_profile(const char *path, const char *guid, const char *name,
                                       int custom, int deadzone) {
  rui_pad_binds_save_profile(&kSorvexPadSpec, path, guid, name, custom, deadzone);
}

void rui_sorvex_pad_binds_rename(const char *path, const char *guid, const char *name) {
  rui_pad_binds_rename(&kSorvexPadSpec, path, guid, name);
}

void rui_sorvex_pad_binds_delete(const char *path, const char *guid) {
  rui_pad_binds_delete(&kSorvexPadSpec, path, guid);
}

int rui_sorvex_pad_binds_known_count(const char *path) {
  return rui_pad_binds_known_count(&kSorvexPadSpec, path);
}

int rui_sorvex_pad_binds_known_at(const char *path, int index, char *guid_out, size_t guid_size,
                                  char *name_out, size_t name_size) {
  return rui_pad_binds_known_at(&kSorvexPadSpec, path, index, guid_out, guid_size, name_out,
                                name_size);
}

void rui_sorvex_pad_binds_name(const char *path, const char *guid, char *out, size_t size) {
  rui_pad_binds_name(&kSorvexPadSpec, path, guid, out, size);
}

int rui_sorvex_pad_binds_name_is_custom(const char *path, const char *guid) {
  return rui_pad_binds_name_is_custom(&kSorvexPadSpec, path, guid);
}

int rui_sorvex_pad_binds_deadzone(const char *path, const char *guid) {
  return rui_pad_binds_deadzone(&kSorvexPadSpec, path, guid);
}
