#include "host/config.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <malloc.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "host/host_paths.h"
#include "support/temp_dir.h"

namespace {
// Parses text as a fresh config.ini and returns what went to stderr.
std::string parse(const TempDir &dir, const std::string &text,
                  const std::string &name = "config.ini") {
  ConfigResetAll();
  std::string path = dir.write(name, text);
  testing::internal::CaptureStderr();
  ParseConfigFile(path.c_str());
  return testing::internal::GetCapturedStderr();
}

int key(int32_t sdl_key, uint32_t mods = 0) {
  return FindCmdForSdlKey(sdl_key, mods);
}
}  // namespace

// One table: a line (in the section named before it), the fields it leaves and
// the message it prints.
TEST(ConfigLines, FieldsAndMessages) {
  TempDir dir;
  const std::string p = dir.file("config.ini");
  struct Case {
    std::string text;
    std::string message;  // exact stderr
    std::function<void()> check;
  } cases[] = {
      {"[Graphics]\nWindowSize = 1280x720\n", "",
       [] {
         EXPECT_EQ(g_config.window_width, 1280u);
         EXPECT_EQ(g_config.window_height, 720u);
       }},
      {"[Graphics]\nWindowSize = 1280\n", p + ":2: Can't parse 'WindowSize'\n",
       [] { EXPECT_EQ(g_config.window_width, 1280u); }},
      {"[graphics]\nwindowsize = auto\n", "", [] { EXPECT_EQ(g_config.window_width, 0u); }},
      {"[Sound]\nEnableAudio = maybe\n", p + ":2: Can't parse 'EnableAudio'\n",
       [] { EXPECT_EQ(g_config.enable_audio, 1); }},
      {"[Sound]\nEnableAudio = off\nAudioFreq = 48000\nAudioChannels=1\nAudioSamples = 1024\n", "",
       [] {
         EXPECT_EQ(g_config.enable_audio, 0);
         EXPECT_EQ(g_config.audio_freq, 48000u);
         EXPECT_EQ(g_config.audio_channels, 1);
         EXPECT_EQ(g_config.audio_samples, 1024);
       }},
      {"Autosave = 1\n", p + ":1: Expecting [section]\n", [] { EXPECT_EQ(g_config.autosave, 0); }},
      {"[General]\nFoo\n", p + ":2: Expecting 'key=value'\n", [] {}},
      {"[Bogus]\nAnything = 1\n[General]\nAutosave = 2\n", p + ":1: Invalid .ini section [Bogus]\n",
       [] { EXPECT_EQ(g_config.autosave, 1); }},
      {"[Features]\nAnything = 1\n", p + ":2: Can't parse 'Anything'\n", [] {}},
      {"[Graphics]\nOutputMethod = opengl\nFullscreen = 2\nWindowScale = 4\nWidescreen = 5\n"
       "Shader = shaders/crt.glslp # the CRT\nLinearFiltering = yes\nNoSpriteLimits = 1\n",
       "",
       [] {
         EXPECT_EQ(g_config.output_method, 2);
         EXPECT_EQ(g_config.fullscreen, 2);
         EXPECT_EQ(g_config.window_scale, 4);
         EXPECT_EQ(g_config.widescreen, 1);
         ASSERT_NE(g_config.shader, nullptr);
         EXPECT_STREQ(g_config.shader, "shaders/crt.glslp");
         EXPECT_EQ(g_config.linear_filtering, 1);
         EXPECT_EQ(g_config.no_sprite_limits, 1);
       }},
      {"[Graphics]\nOutputMethod = SDL-software\nShader =\nWidescreen = -1\n", "",
       [] {
         EXPECT_EQ(g_config.output_method, 1);
         EXPECT_EQ(g_config.shader, nullptr);
         EXPECT_EQ(g_config.widescreen, 0);
       }},
      {"[Sound]\nMsu1Enabled = true\nMsu1Dir = " + std::string(600, 'd') + "\n", "",
       [] {
         EXPECT_EQ(g_config.msu1_enabled, 1);
         EXPECT_EQ(strlen(g_config.msu1_dir), 511u);
       }},
      {"[General]\nDisplayPerfInTitle = 1\nDisableFrameDelay = on\nSkipLauncher = yes\n", "",
       [] {
         EXPECT_EQ(g_config.display_perf_in_title, 1);
         EXPECT_EQ(g_config.disable_frame_delay, 1);
         EXPECT_EQ(g_config.skip_launcher, 1);
       }},
      {"[GamepadMap]\nEnableGamepad2 = false\nGamepadDeadzone = 12345\n", "",
       [] {
         EXPECT_EQ(g_config.enable_gamepad1, 1);
         EXPECT_EQ(g_config.enable_gamepad2, 0);
         EXPECT_EQ(g_config.gamepad_deadzone, 12345);
       }},
      {"[KeyMap]\nLoad = F11, Bogus\nPause = F11\n", "Unknown key: 'Bogus'\nDuplicate key: 'F11'\n",
       [] { EXPECT_EQ(key(SDLK_F11), kCmd_Load); }},
      {"[GamepadMap]\nReset = Start+Q\n", "Unknown gamepad button: 'Start+Q'\n", [] {}},
  };
  for (Case &c : cases) {
    std::string err = parse(dir, c.text);
    EXPECT_EQ(err, c.message) << c.text;
    c.check();
  }
}

TEST(ConfigLines, SecondFileResetsTheNineSettings) {
  TempDir dir;
  parse(dir, "[Sound]\nAudioFreq = 48000\n[Graphics]\nWindowScale = 2\n");
  EXPECT_EQ(g_config.audio_freq, 48000u);
  std::string local = dir.write("config.local.ini", "[Graphics]\nWindowScale = 4\n");
  ParseConfigFile(local.c_str());
  EXPECT_EQ(g_config.window_scale, 4);
  EXPECT_EQ(g_config.audio_freq, 32040u);
}

TEST(ConfigLines, MissingFileWarnsAndKeepsResetValues) {
  TempDir dir;
  ConfigResetAll();
  std::string path = dir.file("nope.ini");
  testing::internal::CaptureStderr();
  ParseConfigFile(path.c_str());
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Warning: Unable to read config file " + path + "\n");
  EXPECT_EQ(g_config.audio_freq, 32040u);
  EXPECT_EQ(g_config.audio_samples, 512);
  EXPECT_EQ(g_config.enable_gamepad1, 1);
  EXPECT_EQ(key(SDLK_F1), kCmd_Load);
}

TEST(ConfigRanges, AudioFreqIsCheckedAtItsRealValue) {
  TempDir dir;
  parse(dir, "[Sound]\nAudioFreq = 96000\nAudioSamples = 1000\nAudioChannels = 3\n");
  EXPECT_EQ(g_config.audio_freq, 96000u);  // not 96000 mod 65536 = 30464
  ConfigNormalizeRanges(&g_config);
  EXPECT_EQ(g_config.audio_freq, 44100u);
  EXPECT_EQ(g_config.audio_samples, 2048);
  EXPECT_EQ(g_config.audio_channels, 2);
  EXPECT_EQ(g_config.gamepad_deadzone, 10000);  // 0 is out of range
  struct {
    const char *text;
    uint32_t after;
  } freqs[] = {{"11025", 11025}, {"48000", 48000},      {"48001", 44100},
               {"-5", 44100},    {"4294999336", 44100}, {"11024", 44100}};
  for (auto f : freqs) {
    parse(dir, std::string("[Sound]\nAudioFreq = ") + f.text + "\n");
    ConfigNormalizeRanges(&g_config);
    EXPECT_EQ(g_config.audio_freq, f.after) << f.text;
  }
}

TEST(ConfigDefaults, DefaultTextParsesCleanly) {
  TempDir dir;
  EXPECT_EQ(parse(dir, kDefaultConfigIniContent), "");
  EXPECT_EQ(g_config.window_scale, 3);
  EXPECT_EQ(g_config.new_renderer, 1);
  EXPECT_EQ(g_config.no_sprite_limits, 1);
  EXPECT_EQ(g_config.ignore_aspect_ratio, 0);
  EXPECT_EQ(g_config.audio_freq, 32040u);
  EXPECT_EQ(g_config.audio_samples, 512);
  EXPECT_EQ(g_config.gamepad_deadzone, 10000);
  EXPECT_EQ(g_config.enable_gamepad2, 1);
  EXPECT_EQ(key(SDLK_RETURN, KMOD_LALT), kCmd_Fullscreen);
  EXPECT_EQ(key('r', KMOD_RCTRL), kCmd_Reset);
  EXPECT_EQ(key('p', KMOD_LSHIFT), kCmd_Pause);
  EXPECT_EQ(key('p'), kCmd_PauseDimmed);
  EXPECT_EQ(key(SDLK_TAB), kCmd_Turbo);
  EXPECT_EQ(key(SDLK_UP, KMOD_LCTRL), kCmd_WindowBigger);
  EXPECT_EQ(key(SDLK_DOWN, KMOD_LCTRL), kCmd_WindowSmaller);
  EXPECT_EQ(key('=', KMOD_LSHIFT), kCmd_VolumeUp);
  EXPECT_EQ(key('-', KMOD_RSHIFT), kCmd_VolumeDown);
  EXPECT_EQ(key(SDLK_F10), kCmd_Load + 9);
  EXPECT_EQ(key(SDLK_F10, KMOD_LSHIFT), kCmd_Save + 9);
  // Rows the file leaves out keep their built-in keys.
  EXPECT_EQ(key('f'), kCmd_DisplayPerf);
  EXPECT_EQ(key('r'), kCmd_ToggleRenderer);
  EXPECT_EQ(key(SDLK_UP), kCmd_Controls);
  EXPECT_EQ(key('v'), kCmd_Controls + 11);
  EXPECT_EQ(g_config.has_keyboard_controls, 1);
  // Console A is the east button (1), B the south one (0); player 2 is +17.
  EXPECT_EQ(FindCmdForGamepadButton(1, 0), kCmd_Controls + 6);
  EXPECT_EQ(FindCmdForGamepadButton(0, 0), kCmd_Controls + 7);
  EXPECT_EQ(FindCmdForGamepadButton(11 + 17, 0), kCmd_ControlsP2);
  EXPECT_EQ(FindCmdForGamepadButton(10 + 17, 0), kCmd_ControlsP2 + 11);
}

TEST(ConfigDefaults, GeneratedOnlyWhenMissing) {
  TempDir dir;
  std::string path = dir.file("config.ini");
  testing::internal::CaptureStdout();
  EXPECT_EQ(ConfigWriteDefaultIfMissing(path.c_str()), 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "[config.ini] Generated default config next to the executable\n");
  EXPECT_EQ(dir.read("config.ini"), kDefaultConfigIniContent);
  dir.write("config.ini", "mine");
  EXPECT_EQ(ConfigWriteDefaultIfMissing(path.c_str()), 0);
  EXPECT_EQ(dir.read("config.ini"), "mine");
}

TEST(ConfigKeys, KeyLookupAndModifierKeys) {
  TempDir dir;
  parse(dir, "[KeyMap]\nTurbo = Shift+Alt+ctrl+t\nReset = Right Shift\n");
  EXPECT_EQ(key('t', KMOD_LSHIFT | KMOD_RALT | KMOD_LCTRL), kCmd_Turbo);
  EXPECT_EQ(key('t', KMOD_LSHIFT | KMOD_LCTRL), 0);
  // Releasing a modifier key finds the binding of the key alone.
  EXPECT_EQ(key(SDLK_RSHIFT, KMOD_RSHIFT), kCmd_Reset);
  EXPECT_EQ(key(SDLK_RSHIFT, KMOD_RSHIFT | KMOD_LCTRL), 0);
  EXPECT_EQ(key(0x1000), 0);    // bits outside 0-8 and 30
  EXPECT_EQ(key(SDLK_TAB), 0);  // the default Turbo key is not added once the row is assigned
}

TEST(ConfigKeys, NullRowSilencesALaterDefault) {
  TempDir dir;
  EXPECT_EQ(parse(dir, "[KeyMap]\nNull = p\n"), "");
  EXPECT_EQ(key('p'), 0);
  EXPECT_EQ(key('p', KMOD_LSHIFT), kCmd_Pause);
}

TEST(ConfigKeys, EmptyElementsAdvanceTheCommand) {
  TempDir dir;
  parse(dir, "[KeyMap]\nLoad = F1,,F3\n");
  EXPECT_EQ(key(SDLK_F1), kCmd_Load);
  EXPECT_EQ(key(SDLK_F2), 0);
  EXPECT_EQ(key(SDLK_F3), kCmd_Load + 2);
}

TEST(ConfigKeys, LocalFileAddsToTheSameTables) {
  TempDir dir;
  parse(dir, "[KeyMap]\nTurbo = t\n");
  std::string local = dir.write("config.local.ini", "[KeyMap]\nReset = t\nTurbo = y\n");
  testing::internal::CaptureStderr();
  ParseConfigFile(local.c_str());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Duplicate key: 't'\n");
  EXPECT_EQ(key('t'), kCmd_Turbo);
  EXPECT_EQ(key('y'), kCmd_Turbo);
}

namespace {
// A realloc that always moves the block (as a growing table may at any time)
// and keeps the old block alive until the test ends, so a write through a
// stale pointer lands in the old copy instead of the heap.
std::vector<void *> g_moved_blocks;
void *always_moving_realloc(void *old_block, size_t bytes) {
  void *fresh = malloc(bytes);
  if (fresh && old_block) {
    memcpy(fresh, old_block, std::min(bytes, malloc_usable_size(old_block)));
    memset(old_block, 0xA5, malloc_usable_size(old_block));
    g_moved_blocks.push_back(old_block);
  }
  return fresh;
}
}  // namespace

// Key tables of more than 256 and more than 512 bindings (the table grows by
// 256 entries) keep every binding when each growth moves the table.
TEST(ConfigKeys, EveryBindingSurvivesTheTableMoving) {
  struct Key {
    std::string name;
    int32_t sdl;
  };
  std::vector<Key> keys;
  for (char ch = 'a'; ch <= 'z'; ch++) keys.push_back({std::string(1, ch), ch});
  for (char ch = '0'; ch <= '9'; ch++) keys.push_back({std::string(1, ch), ch});
  for (char ch : std::string("-=[];'./`"))  // not ',': it separates bindings
    keys.push_back({std::string(1, ch), ch});
  for (int f = 0; f < 12; f++) keys.push_back({"F" + std::to_string(f + 1), SDLK_F1 + f});
  for (int f = 0; f < 12; f++) keys.push_back({"F" + std::to_string(f + 13), SDLK_F13 + f});
  const struct {
    const char *prefix;
    uint32_t mods;
  } kMods[8] = {{"", 0},
                {"Shift+", KMOD_LSHIFT},
                {"Ctrl+", KMOD_LCTRL},
                {"Alt+", KMOD_LALT},
                {"Shift+Ctrl+", KMOD_LSHIFT | KMOD_LCTRL},
                {"Shift+Alt+", KMOD_LSHIFT | KMOD_LALT},
                {"Ctrl+Alt+", KMOD_LCTRL | KMOD_LALT},
                {"Shift+Ctrl+Alt+", KMOD_LSHIFT | KMOD_LCTRL | KMOD_LALT}};
  ASSERT_GT(keys.size() * 8, 512u);
  ConfigSetKeyTableAllocator(always_moving_realloc);
  for (size_t count : {size_t(300), keys.size() * 8}) {
    SCOPED_TRACE(count);
    // Lines of twenty Load bindings: binding i is command Load + i % 20.
    std::string text = "[KeyMap]\n";
    for (size_t i = 0; i < count; i++) {
      text += (i % 20 == 0 ? "Load = " : ", ") + std::string(kMods[i / keys.size()].prefix) +
              keys[i % keys.size()].name + (i % 20 == 19 || i + 1 == count ? "\n" : "");
    }
    TempDir dir;
    EXPECT_EQ(parse(dir, text), "");
    for (size_t i = 0; i < count; i++) {
      EXPECT_EQ(key(keys[i % keys.size()].sdl, kMods[i / keys.size()].mods),
                kCmd_Load + int(i % 20))
          << kMods[i / keys.size()].prefix << keys[i % keys.size()].name;
    }
    EXPECT_EQ(key(SDLK_RETURN, KMOD_LALT), kCmd_Fullscreen);  // a default added after them
  }
  ConfigSetKeyTableAllocator(nullptr);
  ConfigResetAll();
  for (void *p : g_moved_blocks) free(p);
  g_moved_blocks.clear();
}

TEST(ConfigGamepad, ModifierChainsTryLongerCombinationsFirst) {
  TempDir dir;
  EXPECT_EQ(parse(dir, "[GamepadMap]\nSave = Back+A\nLoad = Back + L1 + A, L2\n"), "");
  // South (A, button 0) with Back held saves slot 0; two modifiers win over one.
  EXPECT_EQ(FindCmdForGamepadButton(0, 1u << 4), kCmd_Save);
  EXPECT_EQ(FindCmdForGamepadButton(0, (1u << 4) | (1u << 9)), kCmd_Load);
  EXPECT_EQ(FindCmdForGamepadButton(0, 0), kCmd_Controls + 7);
  EXPECT_EQ(FindCmdForGamepadButton(4, 0), kCmd_Controls + 4);  // Back alone
  EXPECT_EQ(FindCmdForGamepadButton(15, 0), kCmd_Load + 1);
}

TEST(ConfigGamepad, AssignedControlsReplaceTheDefaults) {
  TempDir dir;
  parse(dir, "[GamepadMap]\nControlsP2 = Y\n");
  EXPECT_EQ(FindCmdForGamepadButton(3 + 17, 0), kCmd_ControlsP2);
  EXPECT_EQ(FindCmdForGamepadButton(11 + 17, 0), 0);  // default DpadUp of P2 is gone
  EXPECT_EQ(FindCmdForGamepadButton(11, 0), kCmd_Controls);
}

TEST(ConfigKeys, ReloadKeyMapReadsOnlyKeyMapSilently) {
  TempDir dir;
  parse(dir, "[KeyMap]\nTurbo = t\n[GamepadMap]\nSave = Back+A\n");
  std::string path = dir.write("other.ini",
                               "[Graphics]\nWindowScale = 9\n[keymap]\nTurbo = u\nReset = Bogus\n"
                               "!include x.ini\nNoEquals\n");
  testing::internal::CaptureStderr();
  ConfigReloadKeyMap(path.c_str());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(key('t'), 0);
  EXPECT_EQ(key('u'), kCmd_Turbo);
  EXPECT_EQ(key('r', KMOD_LCTRL), 0);  // the Reset row was assigned (with an unknown key)
  EXPECT_EQ(key('f'), kCmd_DisplayPerf);
  EXPECT_EQ(g_config.window_scale, 0);
  EXPECT_EQ(FindCmdForGamepadButton(0, 1u << 4), kCmd_Save);  // gamepad map unchanged
}

TEST(ConfigIncludes, TwelveDeepChainAndRelativePaths) {
  TempDir dir;
  // f0 includes f1 ... f12 includes f13; each sets WindowScale to its number.
  for (int i = 0; i <= 13; i++) {
    std::string text = "[Graphics]\nWindowScale = " + std::to_string(i) + "\n";
    if (i < 13) text += "!include \"f" + std::to_string(i + 1) + ".ini\"\n";
    dir.write("f" + std::to_string(i) + ".ini", text);
  }
  ConfigResetAll();
  testing::internal::CaptureStderr();
  ParseConfigFile(dir.file("f0.ini").c_str());
  // f11 (depth 11) is the last file read: its include of f12 is not followed.
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Warning: Unable to read " + dir.file("f12.ini") + "\n");
  EXPECT_EQ(g_config.window_scale, 11);

  // Includes resolve against the including file's directory, quoted or not.
  ASSERT_TRUE(plat_mkdir_p(dir.file("sub")));
  dir.write("sub/inner.ini", "[Sound]\nAudioFreq = 22050\n");
  dir.write("sub/outer.ini", "!include inner.ini\n!include \"missing one.ini\"\n");
  ConfigResetAll();
  testing::internal::CaptureStderr();
  ParseConfigFile(dir.file("sub/outer.ini").c_str());
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Warning: Unable to read " + dir.file("sub/missing one.ini") + "\n");
  EXPECT_EQ(g_config.audio_freq, 22050u);
}

// A file that includes itself, directly or through another file, is read once:
// each include of a file on the chain is refused with a message and the rest of
// the including file is read. A key bound in the looping file would print
// "Duplicate key" on a second reading.
TEST(ConfigIncludes, AFileOnTheIncludeChainIsRefused) {
  TempDir dir;
  const std::string self = dir.file("loop.ini");
  dir.write("loop.ini",
            "!include loop.ini\n!include loop.ini\n[KeyMap]\nTurbo = t\n!include \"loop.ini\"\n"
            "[General]\nAutosave = 1\n");
  ConfigResetAll();
  testing::internal::CaptureStderr();
  ParseConfigFile(self.c_str());
  const std::string being_read = "': the file is already being read\n";
  const std::string refused = ": Can't include '" + self + being_read;
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            self + ":1" + refused + self + ":2" + refused + self + ":5" + refused);
  EXPECT_EQ(g_config.autosave, 1);
  EXPECT_EQ(key('t'), kCmd_Turbo);

  // Through another directory and a different spelling of the same file; a
  // file included twice side by side (not nested) is read both times.
  dir.write("a.ini", "[KeyMap]\nReset = k\n!include sub/b.ini\n[Graphics]\nWindowScale = 5\n");
  dir.write("sub/b.ini", "!include ../a.ini\n!include leaf.ini\n!include leaf.ini\n");
  dir.write("sub/leaf.ini", "[Sound]\nAudioChannels = 1\n");
  ConfigResetAll();
  testing::internal::CaptureStderr();
  ParseConfigFile(dir.file("a.ini").c_str());
  const std::string again = dir.file("sub/../a.ini");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            dir.file("sub/b.ini") + ":1: Can't include '" + again + being_read);
  EXPECT_EQ(g_config.window_scale, 5);
  EXPECT_EQ(g_config.audio_channels, 1);
  EXPECT_EQ(key('k'), kCmd_Reset);
}

// One reading follows at most 64 includes in all (nested ones count): a file
// that includes two files of 40 includes each reads the first 64 and refuses
// the other 18, each with a message, and reads its own lines after them.
TEST(ConfigIncludes, IncludedFilesAreBoundedPerReading) {
  TempDir dir;
  std::string fan[2];
  for (int f = 0; f < 2; f++) {
    for (int i = 0; i < 40; i++) {
      const int n = f * 40 + i + 1;  // leaves number 1..80 in reading order
      const std::string leaf = "leaf" + std::to_string(n) + ".ini";
      dir.write(leaf, "[Graphics]\nWindowScale = " + std::to_string(n) + "\n");
      fan[f] += "!include " + leaf + "\n";
    }
  }
  dir.write("a.ini", fan[0]);
  dir.write("b.ini", fan[1]);
  const std::string top = "!include a.ini\n!include b.ini\n[General]\nAutosave = 1\n";
  // a.ini, its 40 leaves, b.ini and b's first 22 leaves make 64.
  std::string expected;
  for (int i = 22; i < 40; i++) {
    expected += dir.file("b.ini") + ":" + std::to_string(i + 1) + ": Can't include '" +
                dir.file("leaf" + std::to_string(41 + i) + ".ini") +
                "': more than 64 included files\n";
  }
  for (int reading = 0; reading < 2; reading++) {  // the count starts again each reading
    EXPECT_EQ(parse(dir, top), expected);
    EXPECT_EQ(g_config.window_scale, 62);
    EXPECT_EQ(g_config.autosave, 1);
  }
}

TEST(ConfigIncludes, ShaderPointsIntoAKeptText) {
  TempDir dir;
  dir.write("inc.ini", "[Graphics]\nShader = a.glsl\n");
  parse(dir, "!include inc.ini\n[Graphics]\nWindowScale = 2\n");
  ASSERT_NE(g_config.shader, nullptr);
  EXPECT_STREQ(g_config.shader, "a.glsl");
}

namespace {
void set_written_values() {
  g_config.window_scale = 0;  // written as 3
  g_config.widescreen = 1;
  g_config.linear_filtering = 1;
  g_config.enable_audio = 1;
  g_config.audio_freq = 48000;
  g_config.msu1_enabled = 0;
  snprintf(g_config.msu1_dir, sizeof g_config.msu1_dir, "msu/pack");
  g_config.enable_gamepad1 = 1;
  g_config.enable_gamepad2 = 0;
  g_config.skip_launcher = 1;
  g_config.gamepad_deadzone = 8000;
}
}  // namespace

TEST(ConfigRewrite, ReplacesKeysInPlaceAndAppendsTheRest) {
  TempDir dir;
  ConfigResetAll();
  set_written_values();
  std::string path = dir.write("config.ini",
                               "; head\r\n"
                               "[Graphics]\r\n"
                               "  # WindowScale = 2\r\n"
                               "Fullscreen = 1\n"
                               "widescreen=0   \n"
                               "WindowScaleX = 5\n"
                               "[General]\n"
                               "Autosave = 1\n"
                               "[GamepadMap]\n"
                               "GamepadDeadzone = 1\n"
                               "Controls = A\n");
  ASSERT_EQ(WriteConfigFile(path.c_str()), 1);
  EXPECT_EQ(dir.read("config.ini"),
            "; head\n"
            "[Graphics]\n"
            "WindowScale = 3\n"
            "Fullscreen = 1\n"
            "Widescreen = 1\n"
            "WindowScaleX = 5\n"
            "LinearFiltering = 1\n"
            "[General]\n"
            "Autosave = 1\n"
            "SkipLauncher = 1\n"
            "[GamepadMap]\n"
            "GamepadDeadzone = 8000\n"
            "Controls = A\n"
            "EnableGamepad1 = true\n"
            "EnableGamepad2 = false\n"
            "\n[Sound]\n"
            "EnableAudio = 1\n"
            "AudioFreq = 48000\n"
            "Msu1Enabled = 0\n"
            "Msu1Dir = msu/pack\n");
  EXPECT_FALSE(plat_is_regular_file(path + ".tmp"));
}

TEST(ConfigRewrite, NoFileGivesEverySectionAndTheOutputRoundTrips) {
  TempDir dir;
  ConfigResetAll();
  set_written_values();
  std::string path = dir.file("fresh.ini");
  ASSERT_EQ(WriteConfigFile(path.c_str()), 1);
  EXPECT_EQ(
      dir.read("fresh.ini"),
      "\n[Graphics]\nWindowScale = 3\nWidescreen = 1\nLinearFiltering = 1\n"
      "\n[Sound]\nEnableAudio = 1\nAudioFreq = 48000\nMsu1Enabled = 0\nMsu1Dir = msu/pack\n"
      "\n[GamepadMap]\nEnableGamepad1 = true\nEnableGamepad2 = false\nGamepadDeadzone = 8000\n"
      "\n[General]\nSkipLauncher = 1\n");
  ConfigResetAll();
  testing::internal::CaptureStderr();
  ParseConfigFile(path.c_str());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(g_config.window_scale, 3);
  EXPECT_EQ(g_config.audio_freq, 48000u);
  EXPECT_STREQ(g_config.msu1_dir, "msu/pack");
  EXPECT_EQ(g_config.enable_gamepad2, 0);
  EXPECT_EQ(g_config.skip_launcher, 1);
  EXPECT_EQ(g_config.gamepad_deadzone, 8000);
}

TEST(ConfigRewrite, DefaultTextKeepsItsCommentsAndGainsTheMissingKeys) {
  TempDir dir;
  ConfigResetAll();
  set_written_values();
  std::string path = dir.write("config.ini", kDefaultConfigIniContent);
  ASSERT_EQ(WriteConfigFile(path.c_str()), 1);
  std::string out = dir.read("config.ini");
  EXPECT_NE(out.find("# Window size: Auto or WidthxHeight\nWindowSize = Auto\n"),
            std::string::npos);
  EXPECT_NE(out.find("WindowScale = 3\n"), std::string::npos);
  EXPECT_NE(out.find("NoSpriteLimits = 1\n\nWidescreen = 1\nLinearFiltering = 1\n[Sound]"),
            std::string::npos);
  EXPECT_NE(out.find("AudioFreq = 48000\n"), std::string::npos);
  EXPECT_NE(out.find("GamepadDeadzone = 8000\n"), std::string::npos);
  // Rewriting twice changes nothing more.
  ASSERT_EQ(WriteConfigFile(path.c_str()), 1);
  EXPECT_EQ(dir.read("config.ini"), out);
}

TEST(ConfigRewrite, UnwritableTargetWarnsAndLeavesNothing) {
  TempDir dir;
  ConfigResetAll();
  std::string path = dir.file("no/such/dir/config.ini");
  testing::internal::CaptureStderr();
  EXPECT_EQ(WriteConfigFile(path.c_str()), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Warning: unable to write config file " + path + "\n");
}

TEST(ConfigStartup, GeneratesReadsAndLaysTheLocalFileOver) {
  TempDir dir;
  vididudurav_set_exe_path_override(dir.file("vexal").c_str());
  ConfigResetAll();
  char used[1024];
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  ConfigLoadAtStartup(nullptr, used, sizeof used);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "[config.ini] Generated default config next to the executable\n");
  EXPECT_EQ(std::string(used), dir.file("config.ini"));
  EXPECT_EQ(dir.read("config.ini"), kDefaultConfigIniContent);
  EXPECT_EQ(g_config.window_scale, 3);

  // A second start reads the existing file and the local one over it.
  dir.write("config.ini", "[Graphics]\nWindowScale = 2\n");
  dir.write("config.local.ini", "[Graphics]\nWindowScale = 5\n");
  ConfigResetAll();
  testing::internal::CaptureStdout();
  ConfigLoadAtStartup(nullptr, used, sizeof used);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(g_config.window_scale, 5);

  // --config names another file: no default is generated for it.
  ConfigResetAll();
  std::string other = dir.file("other.ini");
  testing::internal::CaptureStderr();
  ConfigLoadAtStartup(other.c_str(), used, sizeof used);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Warning: Unable to read config file " + other + "\n");
  EXPECT_FALSE(plat_is_regular_file(other));
  EXPECT_EQ(g_config.window_scale, 5);  // the local file still applies
  vididudurav_set_exe_path_override(nullptr);
}
