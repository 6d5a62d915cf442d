#include "host/file_picker.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {
const FilePickFilter kFilters[] = {{"Vexal ROMs (*.vxc;*.smc)", "*.vxc;*.smc"},
                                   {"All Files (*.*)", "*.*"}};
const FilePickRequest kRequest = {"Select Vexal ROM", kFilters, 2};

// Puts an executable script on a PATH of its own for the test's lifetime.
class FakePath {
 public:
  explicit FakePath(const std::string &dir) : old_(getenv("PATH") ? getenv("PATH") : "") {
    setenv("PATH", dir.c_str(), 1);
  }
  ~FakePath() { setenv("PATH", old_.c_str(), 1); }

 private:
  std::string old_;
};

std::string script(const TempDir &dir, const std::string &name, const std::string &body) {
  std::string p = dir.write(name, "#!/bin/sh\n" + body);
  chmod(p.c_str(), 0755);
  return p;
}
}  // namespace

TEST(FilePicker, ArgumentVectors) {
  EXPECT_EQ(file_picker_build_argv(kPickerZenity, kRequest),
            (std::vector<std::string>{"zenity", "--file-selection", "--title=Select Vexal ROM",
                                      "--file-filter=Vexal ROMs (*.vxc;*.smc) | *.vxc *.smc",
                                      "--file-filter=All Files (*.*) | *"}));
  EXPECT_EQ(
      file_picker_build_argv(kPickerKdialog, kRequest),
      (std::vector<std::string>{"kdialog", "--title", "Select Vexal ROM", "--getopenfilename", ".",
                                "*.vxc *.smc|Vexal ROMs (*.vxc;*.smc)\n*|All Files (*.*)"}));
}

TEST(FilePicker, NativePickerRunsWithoutAShell) {
  TempDir dir;
  // The fake zenity records its arguments one per line and answers a path
  // holding shell metacharacters, which must come back verbatim.
  script(dir, "zenity",
         "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + dir.file("args") +
             "\"\nprintf '%s\\n' '/roms/$(x) & y.vxc'\n");
  FakePath path(dir.path());
  char out[256];
  ASSERT_EQ(file_picker_native(kRequest, out, sizeof out), kFilePickPicked);
  EXPECT_STREQ(out, "/roms/$(x) & y.vxc");
  EXPECT_EQ(dir.read("args"),
            "--file-selection\n--title=Select Vexal ROM\n"
            "--file-filter=Vexal ROMs (*.vxc;*.smc) | *.vxc *.smc\n"
            "--file-filter=All Files (*.*) | *\n");
  // A path longer than the buffer is not cut into another path.
  char small[8];
  EXPECT_EQ(file_picker_native(kRequest, small, sizeof small), kFilePickCancelled);
}

TEST(FilePicker, CancelAndKdialogFallback) {
  TempDir dir;
  script(dir, "kdialog", "exit 1\n");
  FakePath path(dir.path());
  char out[64];
  EXPECT_EQ(file_picker_native(kRequest, out, sizeof out), kFilePickCancelled);
}

TEST(FilePicker, NoNativePicker) {
  TempDir dir;
  FakePath path(dir.path());
  char out[64];
  testing::internal::CaptureStderr();
  EXPECT_EQ(file_picker_native(kRequest, out, sizeof out), kFilePickUnavailable);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "[Launcher] no native picker (neither zenity nor kdialog was found)\n");
}

TEST(FilePicker, ScriptedPickerAndRomPicker) {
  static std::string last_title;
  file_picker_set_override(
      [](const FilePickRequest &r, char *out, size_t size, void *) {
        last_title = r.title;
        snprintf(out, size, "%s", "/a/b.vxc");
        return kFilePickPicked;
      },
      nullptr);
  char out[64];
  EXPECT_EQ(vididudurav_pick_rom_file(out, sizeof out), 1);
  EXPECT_STREQ(out, "/a/b.vxc");
  EXPECT_EQ(last_title, "Select Vexal ROM");
  file_picker_set_override(
      [](const FilePickRequest &, char *, size_t, void *) { return kFilePickUnavailable; },
      nullptr);
  EXPECT_EQ(vididudurav_pick_rom_file(out, sizeof out), 0);
  EXPECT_STREQ(out, "");
  file_picker_set_override(nullptr, nullptr);
}

TEST(MessageBox, HeadlessRunsPrintOneLine) {
  if (!host_dialogs_headless()) GTEST_SKIP() << "a display is present";
  testing::internal::CaptureStderr();
  host_message_box(kHostMessageWarning, "Wrong ROM", "First line.\n\nSecond line.");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "[msgbox] Wrong ROM: First line.  Second line.\n");
  char out[64];
  testing::internal::CaptureStderr();
  EXPECT_EQ(vididudurav_pick_rom_file(out, sizeof out), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "[Launcher] no native picker: running headless\n");
}

TEST(MessageBox, HandlerReplacesTheBox) {
  static std::string seen;
  host_message_box_set_handler([](HostMessageKind kind, const char *caption, const char *text,
                                  void *) { seen = std::to_string(kind) + caption + text; },
                               nullptr);
  host_message_box(kHostMessageError, "C", "T");
  host_message_box_set_handler(nullptr, nullptr);
  EXPECT_EQ(seen, "0CT");
}
