// The ini key writer: one key of one section changes, every other line stays.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cctype>
#include <string>

#include "launcher/launcher_binds.h"
#include "support/temp_dir.h"

namespace {
struct Case {
  const char *name;
  const char *before;  // null: no file
  const char *section;
  const char *key;
  const char *value;
  const char *after;
};

const Case kCases[] = {
    {"missing file", nullptr, "GamepadMap", "Controls", "a, b", "[GamepadMap]\nControls = a, b\n"},
    {"empty file", "", "General", "SkipLauncher", "1", "[General]\nSkipLauncher = 1\n"},
    {"new key after the last non-blank body line",
     "[GamepadMap]\nControlsP2 = x\n\n[Sound]\nVolume = 3\n", "GamepadMap", "Controls", "a",
     "[GamepadMap]\nControlsP2 = x\nControls = a\n\n[Sound]\nVolume = 3\n"},
    {"a longer key is another key", "[GamepadMap]\nControlsP2 = x\n", "GamepadMap", "Controls",
     "a", "[GamepadMap]\nControlsP2 = x\nControls = a\n"},
    {"commented key replaced when no active one",
     "[GamepadMap]\n# Controls = old\nDeadzone = 5\n", "GamepadMap", "Controls", "a",
     "[GamepadMap]\nControls = a\nDeadzone = 5\n"},
    {"active key wins over a commented one", "[GamepadMap]\n#Controls = old\n  controls\t= b\n",
     "GamepadMap", "Controls", "a", "[GamepadMap]\n#Controls = old\nControls = a\n"},
    {"section found ignoring case and leading blanks", "  [gamepadmap]\nControls = b\n",
     "GamepadMap", "Controls", "a", "  [gamepadmap]\nControls = a\n"},
    {"blanks inside the brackets name another section", "[ GamepadMap ]\nControls = b\n",
     "GamepadMap", "Controls", "a", "[ GamepadMap ]\nControls = b\n\n[GamepadMap]\nControls = a\n"},
    {"CRLF lines come back with LF", "; top\r\n[Sound]\r\nVolume = 3\r\n\r\n[General]\r\nX = 1\r\n",
     "Sound", "Volume", "7", "; top\n[Sound]\nVolume = 7\n\n[General]\nX = 1\n"},
    {"last line gains its newline", "[Sound]\nVolume = 3", "Sound", "EnableAudio", "1",
     "[Sound]\nVolume = 3\nEnableAudio = 1\n"},
    {"missing section after a blank last line", "[Sound]\nVolume = 3\n\n", "General", "A", "1",
     "[Sound]\nVolume = 3\n\n[General]\nA = 1\n"},
    {"missing section after a non-blank last line", "[Sound]\nVolume = 3\n", "General", "A", "1",
     "[Sound]\nVolume = 3\n\n[General]\nA = 1\n"},
    {"empty section body", "[General]\n[Sound]\n", "General", "A", "1",
     "[General]\nA = 1\n[Sound]\n"},
    {"only the first section of that name is searched",
     "[General]\nA = 1\n[General]\nB = 2\n", "General", "B", "3",
     "[General]\nA = 1\nB = 3\n[General]\nB = 2\n"},
    {"null value writes the empty text", "[General]\nA = 1\n", "General", "A", nullptr,
     "[General]\nA = \n"},
};

class IniWriterCase : public ::testing::TestWithParam<Case> {};

TEST_P(IniWriterCase, RewritesOneKey) {
  const Case &c = GetParam();
  TempDir dir;
  const std::string path = c.before ? dir.write("config.ini", c.before) : dir.file("config.ini");
  launcher_ini_kv_write(path.c_str(), c.section, c.key, c.value);
  EXPECT_EQ(dir.read("config.ini"), c.after) << c.name;
  EXPECT_FALSE(plat_is_regular_file(path + ".tmp"));
}

std::string case_name(const ::testing::TestParamInfo<Case> &info) {
  std::string name;
  bool upper = true;
  for (const char *c = info.param.name; *c; c++) {
    if (isalnum(static_cast<unsigned char>(*c))) {
      name += upper ? char(toupper(*c)) : *c;
      upper = false;
    } else {
      upper = true;
    }
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Table, IniWriterCase, ::testing::ValuesIn(kCases), case_name);

TEST(IniWriter, SameKeyTwiceLeavesOneLine) {
  TempDir dir;
  const std::string path = dir.write("config.ini", "[Graphics]\nFullscreen = 0\n");
  launcher_ini_kv_write(path.c_str(), "Graphics", "WindowScale", "3");
  launcher_ini_kv_write(path.c_str(), "Graphics", "WindowScale", "4");
  EXPECT_EQ(dir.read("config.ini"), "[Graphics]\nFullscreen = 0\nWindowScale = 4\n");
}

TEST(IniWriter, ReplacesCrashSafelyKeepingThePreviousFile) {
  TempDir dir;
  const std::string path = dir.write("config.ini", "[Sound]\nVolume = 3\n");
  launcher_ini_kv_write(path.c_str(), "Sound", "Volume", "9");
  EXPECT_EQ(dir.read("config.ini"), "[Sound]\nVolume = 9\n");
  EXPECT_EQ(dir.read("config.ini.bak"), "[Sound]\nVolume = 3\n");
}

TEST(IniWriter, UnreadableFileIsReportedAndLeftAlone) {
  TempDir dir;
  // A directory where the file should be cannot be read as one.
  const std::string path = dir.file("config.ini");
  ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
  testing::internal::CaptureStderr();
  launcher_ini_kv_write(path.c_str(), "Sound", "Volume", "9");
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("[launcher] cannot read " + path + "; [Sound] Volume not written"),
            std::string::npos)
      << err;
  EXPECT_TRUE(plat_is_directory(path));
}
}  // namespace
