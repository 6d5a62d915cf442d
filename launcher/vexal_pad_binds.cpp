#include "launcher/vexal_pad_binds.h"

#include <cctype>
#include <cstring>

const char *const kVexalPadKeyName[12] = {"up", "down", "left", "right", "select", "start",
                                          "a",  "b",    "x",    "y",     "l",      "r"};
const char *const kVexalPadDefaults[12] = {
    "dpup", "dpdown", "dpleft", "dpright", "back",         "start",
    "b",    "a",      "y",      "x",       "leftshoulder", "rightshoulder"};
const char *const kVexalSeed =
    "; vexalrevoze input mapping. A Vexal button is active when any listed\n"
    "; source is pressed. Per-device overrides live in [mapping.<guid>],\n"
    "; keyed by SDL joystick GUID so each controller keeps its own layout.\n"
    "; [gamepads] lists previously used pads (guid = display name).\n"
    "\n";

const RuiPadSpec kVexalPadSpec = {kVexalPadKeyName, kVexalPadDefaults, 12, 4, 10, 0,
                                  kVexalSeed,       nullptr,           0};

void rui_vexal_pad_binds_init(const char *path) {
  rui_pad_binds_init(&kVexalPadSpec, path);
}

void rui_vexal_pad_binds_label(const char *path, const char *guid, int key, char *out,
                               size_t size) {
  rui_pad_binds_label(&kVexalPadSpec, path, guid, key, out, size);
}

void rui_vexal_pad_binds_set(const char *path, const char *guid, int key, int type, int code,
                             int direction) {
  rui_pad_binds_set(&kVexalPadSpec, path, guid, key, type, code, direction);
}

void rui_vexal_pad_binds_reset(const char *path, const char *guid) {
  rui_pad_binds_reset(&kVexalPadSpec, path, guid);
}

void rui_vexal_pad_binds_remember(const char *path, const char *guid, const char *name,
                                  int deadzone) {
  rui_pad_binds_remember(&kVexalPadSpec, path, guid, name, deadzone);
}

void rui_vexal_pad_binds_save_profile(const char *path, const char *guid, const char *name,
                                      int custom, int deadzone) {
  rui_pad_binds_save_profile(&kVexalPadSpec, path, guid, name, custom, deadzone);
}

void rui_vexal_pad_binds_rename(const char *path, const char *guid, const char *name) {
  rui_pad_binds_rename(&kVexalPadSpec, path, guid, name);
}

void rui_vexal_pad_binds_delete(const char *path, const char *guid) {
  rui_pad_binds_delete(&kVexalPadSpec, path, guid);
}

int rui_vexal_pad_binds_known_count(const char *path) {
  return rui_pad_binds_known_count(&kVexalPadSpec, path);
}

int rui_vexal_pad_binds_known_at(const char *path, int index, char *guid_out, size_t guid_size,
                                 char *name_out, size_t name_size) {
  return rui_pad_binds_known_at(&kVexalPadSpec, path, index, guid_out, guid_size, name_out,
                                name_size);
}

void rui_vexal_pad_binds_name(const char *path, const char *guid, char *out, size_t size) {
  rui_pad_binds_name(&kVexalPadSpec, path, guid, out, size);
}

int rui_vexal_pad_binds_name_is_custom(const char *path, const char *guid) {
  return rui_pad_binds_name_is_custom(&kVexalPadSpec, path, guid);
}

int rui_vexal_pad_binds_deadzone(const char *path, const char *guid) {
  return rui_pad_binds_deadzone(&kVexalPadSpec, path, guid);
}
namespace {
const char *const kLegacyToken[19][2] = {{"dpadup", "dpup"},
                                         {"dpaddown", "dpdown"},
                                         {"dpadleft", "dpleft"},
                                         {"dpadright", "dpright"},
                                         {"a", "a"},
                                         {"b", "b"},
                                         {"x", "x"},
                                         {"y", "y"},
                                         {"back", "back"},
                                         {"start", "start"},
                                         {"guide", "guide"},
                                         {"l1", "leftshoulder"},
                                         {"lb", "leftshoulder"},
                                         {"r1", "rightshoulder"},
                                         {"rb", "rightshoulder"},
                                         {"l2", "lefttrigger"},
                                         {"r2", "righttrigger"},
                                         {"l3", "leftstick"},
                                         {"r3", "rightstick"}};
const int kUiToStore[12] = {0, 1, 2, 3, 6, 7, 8, 9, 10, 11, 5, 4};
}  // namespace

const char *rui_vexal_pad_binds_legacy_token(const char *token) {
  if (!token || !token[0] || strlen(token) > 23) return nullptr;
  char low[24];
  size_t n = 0;
  for (; token[n]; n++) low[n] = char(tolower(static_cast<unsigned char>(token[n])));
  low[n] = 0;
  for (const auto &row : kLegacyToken)
    if (!strcmp(low, row[0])) return row[1];
  return nullptr;
}

int rui_vexal_pad_binds_index_from_ui(int index) {
  return index >= 0 && index < 12 ? kUiToStore[index] : -1;
}
