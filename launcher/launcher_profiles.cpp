// The console families the launcher knows, one static descriptor each, and the
// choice of a family from the host's system name.
#include <strings.h>

#include "launcher/launcher_config.h"

namespace {
// Button names shared by the families that have no names of their own; a
// family uses the first pad_button_count of them.
const LauncherPadButton kGenericButtons[24] = {
    {"Up", 0},     {"Down", 1},    {"Left", 2},    {"Right", 3},   {"A", 4},       {"B", 5},
    {"X", 6},      {"Y", 7},       {"L", 8},       {"R", 9},       {"Start", 10},  {"Select", 11},
    {"L2", 12},    {"R2", 13},     {"L3", 14},     {"R3", 15},     {"Z", 16},      {"C", 17},
    {"Mode", 18},  {"Home", 19},   {"Aux 1", 20},  {"Aux 2", 21},  {"Aux 3", 22},  {"Aux 4", 23}};
// The Sorvex pad's inputs in the order of its bind stores.
const LauncherPadButton kSorvexButtons[24] = {
    {"Up", 0},           {"Down", 1},          {"Left", 2},          {"Right", 3},
    {"Triangle", 4},     {"Circle", 5},        {"Cross", 6},         {"Square", 7},
    {"L1", 8},           {"L2", 9},            {"R1", 10},           {"R2", 11},
    {"L3", 12},          {"R3", 13},           {"Start", 14},        {"Select", 15},
    {"L-Stick Up", 16},  {"L-Stick Down", 17}, {"L-Stick Left", 18}, {"L-Stick Right", 19},
    {"R-Stick Up", 20},  {"R-Stick Down", 21}, {"R-Stick Left", 22}, {"R-Stick Right", 23}};
const int32_t kOrder0To23[24] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23};

const char *const kController[] = {"controller_config", nullptr};
const char *const kDashGameController[] = {"game", "controller", nullptr};
const char *const kDashSorvex[] = {"game", "controller", "save", nullptr};
const char *const kDashTolvane[] = {"game", "controller", "ccradle", nullptr};
const char *const kDashDyvane[] = {"game", "controller", "identity", nullptr};
const char *const kSetVideoAudioHotkeys[] = {"video", "audio", "hotkeys", nullptr};
const char *const kSetSorvex[] = {"video", "audio", "input", "system", "hotkeys", nullptr};
const char *const kSetTornet[] = {"video", "audio", "system", "solar", "hotkeys", nullptr};
const char *const kSetVideoAudio[] = {"video", "audio", nullptr};
const char *const kSetVideoAudioSystem[] = {"video", "audio", "system", nullptr};
const char *const kSetDyvane[] = {"video", "audio", "input", nullptr};

const char *const kVexalPatterns[] = {"*.vxc", "*.smc", "*.fig", "*.swc"};
const char *const kSorvexPatterns[] = {"*.cue", "*.bin", "*.car", "*.sbi", "*.chd"};
const char *const kTornetPatterns[] = {"*.trn", "*.bin", "*.zip"};
const char *const kTolvanePatterns[] = {"*.tvl", "*.tvc", "*.bin"};
const char *const kPellorPatterns[] = {"*.plr"};
const char *const kKalderPatterns[] = {"*.kd", "*.kdz", "*.kdn", "*.bin"};
const char *const kQuibletPatterns[] = {"*.qbt", "*.qbc", "*.zip"};
const char *const kSaffrelPatterns[] = {"*.sfl", "*.sfc2", "*.zip"};
const char *const kDyvanePatterns[] = {"*.dyv", "*.dyx"};
const char *const kRedlumePatterns[] = {"*.rdl", "*.rdx", "*.bin"};

const char *const kTornetScreens[] = {"Raw", "Unlit", "Frontlit", "Backlit", "Classic"};
const char *const kHandheldScreens[] = {"Original",    "Pocket",     "Light",     "Colour",
                                        "Green tint",  "Amber tint", "Grey tint"};
const char *const kPellorRenderers[] = {"Accelerated", "Software"};
const LauncherPadMode kKalderPadModes[] = {{1, "Standard", 12}, {2, "Extended", 12}};
}  // namespace

extern "C" {

const LauncherPadButton kVexalPadButtons[12] = {
    {"Up", 0}, {"Down", 1}, {"Left", 2}, {"Right", 3}, {"A", 4},      {"B", 5},
    {"X", 6},  {"Y", 7},    {"L", 8},    {"R", 9},     {"Start", 10}, {"Select", 11}};

const LauncherSystemProfile kSystemProfileVexal = {
    "vexal", "VEXAL", nullptr, "ROM", kVexalPadButtons, 12, "pad.tga", nullptr, nullptr, 2,
    1, nullptr, 0, 1, kOrder0To23, 3, 4, 0, 1, 1, nullptr, 0, 0, nullptr, 0xC7FF,
    kDashGameController, kSetVideoAudioHotkeys, kController, nullptr, 0, kVexalPatterns, 4,
    "VEXAL ROM (.vxc .smc .fig .swc)", nullptr, 0, nullptr, nullptr};

const LauncherSystemProfile kSystemProfileSorvex = {
    "sorvex", "SORVEX", "sorvex", "Disc", kSorvexButtons, 24, "pad.tga", "pad_analog.tga",
    "pad_digital.tga", 8, 2, nullptr, 0, 1, kOrder0To23, 4, 6, 0, 2, 2, nullptr, 0, 1, nullptr,
    0xFFFF, kDashSorvex, kSetSorvex, kController, nullptr, 0, kSorvexPatterns, 5,
    "Sorvex disc / SBI (.cue/.bin/.car/.sbi/.chd)", nullptr, 0, "brand_sorvex.tga", nullptr};

const LauncherSystemProfile kSystemProfileTornet = {
    "tornet", "TORNET", "tornet", "ROM", kGenericButtons, 10, "pad_tornet.tga", nullptr, nullptr,
    1, 1, nullptr, 0, 1, kOrder0To23, 0, 0, 0, 1, 1, nullptr, 0, 0, nullptr, 0x3F5,
    kDashGameController, kSetTornet, kController, kTornetScreens, 5, kTornetPatterns, 3,
    "Tornet ROM (.trn)", nullptr, 0, nullptr, nullptr};

const LauncherSystemProfile kSystemProfileTolvane = {
    "tvl", "TOLVANE", "tvl", "ROM", kGenericButtons, 18, "pad_tvl.tga", nullptr, nullptr, 4, 1,
    nullptr, 0, 1, kOrder0To23, 0, 0, 1, 1, 1, nullptr, 0, 0, nullptr, 0xC7FF, kDashTolvane,
    kSetVideoAudio, kController, nullptr, 0, kTolvanePatterns, 3,
    "Tolvane ROM (.tvl .tvc .bin)", nullptr, 0, nullptr, nullptr};

const LauncherSystemProfile kSystemProfilePellor = {
    "pellor", "PELLOR", "pellor", "ROM", kGenericButtons, 8, "pad_pellor.tga", nullptr, nullptr,
    4, 1, nullptr, 0, 1, kOrder0To23, 0, 0, 0, 1, 1, nullptr, 0, 0, nullptr, 0xC7FF,
    kDashGameController, kSetVideoAudioSystem, kController, nullptr, 0, kPellorPatterns, 1,
    "Pellor ROM (.plr)", kPellorRenderers, 1, nullptr, nullptr};

const LauncherSystemProfile kSystemProfileKalder = {
    "kalder", "KALDER", "kalder", "ROM", kGenericButtons, 12, "pad_kalder.tga", nullptr, nullptr,
    4, 1, kKalderPadModes, 2, 1, kOrder0To23, 3, 4, 0, 1, 1, nullptr, 1, 0, nullptr, 0xC7FF,
    kDashGameController, kSetVideoAudio, kController, nullptr, 0, kKalderPatterns, 4,
    "Kalder ROM (.kd .kdz .kdn .bin)", nullptr, 0, nullptr, nullptr};

const LauncherSystemProfile kSystemProfileQuiblet = {
    "quiblet", "QUIBLET", "quiblet", "ROM", kGenericButtons, 8, "pad_quiblet.tga", nullptr,
    nullptr, 1, 2, nullptr, 0, 1, kOrder0To23, 0, 0, 0, 1, 1, nullptr, 0, 0, nullptr, 0xC7FF,
    kDashGameController, kSetVideoAudioSystem, kController, kHandheldScreens, 7,
    kQuibletPatterns, 3, "Quiblet ROM (.qbt .qbc)", nullptr, 0, nullptr, nullptr};

const LauncherSystemProfile kSystemProfileSaffrel = {
    "saffrel", "SAFFREL", "saffrel", "ROM", kGenericButtons, 8, "pad_saffrel.tga", nullptr,
    nullptr, 1, 2, nullptr, 0, 1, kOrder0To23, 0, 0, 0, 1, 1, nullptr, 0, 0, nullptr, 0xC7FF,
    kDashGameController, kSetVideoAudioSystem, kController, kHandheldScreens, 7,
    kSaffrelPatterns, 3, "Saffrel ROM (.sfl .sfc2)", nullptr, 0, nullptr, nullptr};

const LauncherSystemProfile kSystemProfileDyvane = {
    "dyvane", "DYVANE", "dyvane", "ROM", kGenericButtons, 12, "pad_dyvane.tga", nullptr, nullptr,
    1, 1, nullptr, 0, 1, kOrder0To23, 3, 4, 0, 1, 1, nullptr, 0, 0, nullptr, 0xC7FF,
    kDashDyvane, kSetDyvane, kController, nullptr, 0, kDyvanePatterns, 2,
    "Dyvane ROM (.dyv .dyx)", nullptr, 1, nullptr, nullptr};

const LauncherSystemProfile kSystemProfileRedlume = {
    "redlume", "REDLUME", nullptr, "ROM", kGenericButtons, 14, "pad.tga", nullptr, nullptr, 4, 1,
    nullptr, 0, 1, kOrder0To23, 0, 0, 0, 1, 1, nullptr, 0, 0, nullptr, 0xC7FF,
    kDashGameController, kSetVideoAudioHotkeys, kController, nullptr, 0, kRedlumePatterns, 3,
    "Redlume ROM (.rdl .rdx .bin)", nullptr, 0, nullptr, nullptr};

const LauncherSystemProfile kSystemProfileMarrowby = {
    "marrowby", "MARROWBY", nullptr, "ROM", kGenericButtons, 12, "pad.tga", nullptr, nullptr, 2,
    1, nullptr, 0, 1, kOrder0To23, 3, 4, 0, 1, 1, nullptr, 0, 0, nullptr, 0xC7FF,
    kDashGameController, kSetVideoAudioHotkeys, kController, nullptr, 0, nullptr, 0, nullptr,
    nullptr, 0, nullptr, nullptr};

}  // extern "C"

const LauncherSystemProfile *launcher_choose_profile(const launcher_config *config,
                                                     int *profile_max_players) {
  struct Name {
    const char *name;
    const LauncherSystemProfile *profile;
  };
  // Tested in this order; the first match wins.
  static const Name kNames[] = {
      {"SORVEX", &kSystemProfileSorvex},   {"VEXAL", &kSystemProfileVexal},
      {"TOLVANE", &kSystemProfileTolvane}, {"KALDER", &kSystemProfileKalder},
      {"KALDER64", &kSystemProfileKalder}, {"TORNET", &kSystemProfileTornet},
      {"PELLOR", &kSystemProfilePellor},   {"DROMLET", &kSystemProfilePellor},
      {"SAFFREL", &kSystemProfileSaffrel}, {"QUIBLET", &kSystemProfileQuiblet},
      {"DYVANE", &kSystemProfileDyvane},   {"MARROWBY", &kSystemProfileMarrowby},
      {"REDLUME", &kSystemProfileRedlume}};
  const LauncherSystemProfile *chosen = &kSystemProfileVexal;
  if (config) {
    const char *name = config->system_name;
    bool matched = false;
    for (const Name &n : kNames) {
      if (name && strcasecmp(name, n.name) == 0) {
        chosen = n.profile;
        matched = true;
        break;
      }
    }
    if (!matched && (config->player_source_offered || config->window_size_offered ||
                     config->renderer_offered || config->bios_required ||
                     config->internal_resolution_offered))
      chosen = &kSystemProfileSorvex;
  }
  if (profile_max_players) *profile_max_players = chosen->max_players;
  return chosen;
}
