#include "launcher/launcher_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/file_picker.h"
#include "support/temp_dir.h"

namespace {
struct Scripted {
  std::string answer;  // empty: cancel
  FilePickRequest seen{};
  std::string seen_patterns;
  int calls = 0;
  std::vector<std::string> boxes;
};

FilePickResult scripted_picker(const FilePickRequest &r, char *out, size_t size, void *user) {
  auto *s = static_cast<Scripted *>(user);
  s->calls++;
  s->seen = r;
  s->seen_patterns = r.filter_count ? r.filters[0].patterns : "";
  if (s->answer.empty()) return kFilePickCancelled;
  snprintf(out, size, "%s", s->answer.c_str());
  return kFilePickPicked;
}

void box(HostMessageKind, const char *caption, const char *text, void *user) {
  static_cast<Scripted *>(user)->boxes.push_back(std::string(caption) + "|" + text);
}

struct PickerFixture : ::testing::Test {
  Scripted s;
  void SetUp() override {
    file_picker_set_override(scripted_picker, &s);
    host_message_box_set_handler(box, &s);
  }
  void TearDown() override {
    file_picker_set_override(nullptr, nullptr);
    host_message_box_set_handler(nullptr, nullptr);
    launcher_set_url_opener(nullptr);
  }
};
using LauncherPicker = PickerFixture;
}  // namespace

TEST_F(LauncherPicker, FilterCheckOfTheChosenFile) {
  const char *cue_bin[] = {"*.cue", "*.bin"};
  char buf[256];
  struct Case {
    const char *file;
    int result;
  } cases[] = {{"/d/DISC.CUE", 1}, {"/d/archive.cue.zip", 0}, {"/d/noext", 0}, {"C:\\a.b\\x.BIN", 1}};
  for (const Case &c : cases) {
    s.answer = c.file;
    const size_t boxes_before = s.boxes.size();
    EXPECT_EQ(launcher_try_pick_file(nullptr, cue_bin, 2, "Discs", buf, sizeof buf), c.result)
        << c.file;
    EXPECT_EQ(std::string(buf), c.result ? c.file : "");
    EXPECT_EQ(s.boxes.size() - boxes_before, c.result ? 0u : 1u);
  }
  EXPECT_EQ(s.boxes[0],
            "Select file|That file type is not allowed for this picker.\nPlease choose a file "
            "matching the filter (for Sorvex discs, select the .cue sheet).");
  EXPECT_EQ(s.seen_patterns, "*.cue;*.bin");

  const char *no_star[] = {".cue"};
  const char *any[] = {".cue", "*"};
  EXPECT_EQ(launcher_file_matches_patterns("x.cue", no_star, 1), 0);
  EXPECT_EQ(launcher_file_matches_patterns("x.cue", any, 2), 1);
  s.answer = "/d/whatever.txt";
  EXPECT_EQ(launcher_try_pick_file("T", nullptr, 3, nullptr, buf, sizeof buf), 1);
  EXPECT_EQ(launcher_try_pick_file("T", cue_bin, 0, nullptr, buf, sizeof buf), 1);
  EXPECT_EQ(s.seen.filter_count, 0);
}

TEST_F(LauncherPicker, ModesTitlesCancelAndBadBuffers) {
  char buf[64] = "stale";
  s.answer = "";
  EXPECT_EQ(launcher_try_pick_folder(nullptr, buf, sizeof buf), 0);
  EXPECT_STREQ(buf, "");
  EXPECT_EQ(s.seen.mode, kFilePickFolder);
  EXPECT_STREQ(s.seen.title, "Select folder");
  EXPECT_EQ(launcher_try_pick_folder(nullptr, nullptr, 10), -1);
  EXPECT_EQ(launcher_pick_folder(nullptr, buf, 0), 0);
  s.answer = "/saves/new.mcr";
  EXPECT_EQ(launcher_try_pick_save_file(nullptr, nullptr, 0, nullptr, buf, sizeof buf), 1);
  EXPECT_EQ(s.seen.mode, kFilePickSaveFile);
  EXPECT_STREQ(s.seen.title, "Save file");
  EXPECT_EQ(launcher_pick_rom(buf, sizeof buf), 1);
  EXPECT_STREQ(s.seen.title, "Select game file");
  EXPECT_EQ(s.seen.mode, kFilePickOpenFile);
  // Cut to the buffer, always terminated.
  char tiny[5];
  EXPECT_EQ(launcher_pick_rom(tiny, sizeof tiny), 1);
  EXPECT_STREQ(tiny, "/sav");

  // The dialog programs get folder and save modes as argument vectors.
  FilePickRequest folder = {"Pick", nullptr, 0, kFilePickFolder};
  EXPECT_EQ(file_picker_build_argv(kPickerZenity, folder),
            (std::vector<std::string>{"zenity", "--file-selection", "--title=Pick", "--directory"}));
  EXPECT_EQ(file_picker_build_argv(kPickerKdialog, folder),
            (std::vector<std::string>{"kdialog", "--title", "Pick", "--getexistingdirectory", "."}));
}

TEST_F(LauncherPicker, SelfTestRunsOnlyWhenAsked) {
  s.answer = "";
  setenv("REVOZE_UI_PICKER_SELFTEST", "false", 1);
  EXPECT_FALSE(launcher_file_picker_selftest());
  setenv("REVOZE_UI_PICKER_SELFTEST", "0", 1);
  EXPECT_FALSE(launcher_file_picker_selftest());
  EXPECT_EQ(s.calls, 0);
  setenv("REVOZE_UI_PICKER_SELFTEST", "1", 1);
  testing::internal::CaptureStdout();
  EXPECT_TRUE(launcher_file_picker_selftest());
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "[picker-selftest] native_available=1\n[picker-selftest] result=0 path=[]\n"
            "[picker-selftest] builtin_fallback=no\n");
  unsetenv("REVOZE_UI_PICKER_SELFTEST");
}

TEST(LauncherFolderUrl, PathsBecomeFileUrls) {
  EXPECT_EQ(launcher_directory_path_url("C:\\My Games"), "file:///C:/My%20Games");
  EXPECT_EQ(launcher_directory_path_url("\\\\server\\share\\mods"), "file://server/share/mods");
  EXPECT_EQ(launcher_directory_path_url("/home/u/Mods/caf\xc3\xa9"),
            "file:///home/u/Mods/caf%C3%A9");
  EXPECT_EQ(launcher_directory_path_url("/a/./b/../c:d"), "file:///a/c%3Ad");

  TempDir dir;
  std::string url, error;
  EXPECT_TRUE(launcher_directory_url(dir.path().c_str(), url, error)) << error;
  EXPECT_EQ(url, "file://" + dir.path());
  EXPECT_FALSE(launcher_directory_url(dir.write("f.txt", "x").c_str(), url, error));
  EXPECT_EQ(error, "The selected folder does not exist.");
  EXPECT_EQ(url, "");
  EXPECT_FALSE(launcher_directory_url("", url, error));
  EXPECT_EQ(error, "No folder selected.");
  EXPECT_FALSE(launcher_directory_url("/tmp/\xff", url, error));
  EXPECT_EQ(error.rfind("Invalid folder path: ", 0), 0u);
}

TEST(LauncherFolderUrl, OnlyWebAddressesAndLocalFoldersAreOpened) {
  static std::vector<std::string> opened;
  opened.clear();
  launcher_set_url_opener([](const char *u) {
    opened.push_back(u);
    return 0;
  });
  TempDir dir;
  std::string folder_url, error;
  ASSERT_TRUE(launcher_directory_url(dir.path().c_str(), folder_url, error));
  struct Case {
    std::string url;
    bool ok;
  } cases[] = {{"https://example.org/mods", true},
               {"HTTP://example.org", true},
               {folder_url, true},
               {"http://", false},
               {"file:///etc/passwd", false},
               {"file://server/share", false},
               {"ftp://example.org", false},
               {"javascript:alert(1)", false},
               {"/usr/bin/xterm", false},
               {"https://example.org/a b", false},
               {"https://example.org/\n--help", false}};
  for (const Case &c : cases) {
    EXPECT_EQ(launcher_open_url(c.url.c_str(), error), c.ok) << c.url;
    if (!c.ok) {
      EXPECT_FALSE(error.empty());
    }
  }
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/mods", "HTTP://example.org",
                                              folder_url}));
  launcher_set_url_opener(nullptr);
}
