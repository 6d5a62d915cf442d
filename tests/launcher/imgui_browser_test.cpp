// The built-in file browser: where it starts, what it lists and in which
// order, and how each kind of pick confirms, refuses or cancels, driven by
// scripted clicks and typing in headless frames.
#include "launcher/launcher_imgui_browser.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "launcher_test_model.h"
#include "launcher_test_util.h"
#include "support/imgui_headless.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

class Browser : public ::testing::Test {
 protected:
  void SetUp() override {
    theme_ = launcher_theme_for(nullptr);
    g_picker = BuiltinPicker();
    dir_.write("A", "a");
    dir_.write("b", "b");
    dir_.write("c", "c");
    dir_.write("zsub/inner.bin", "x");
    dir_.write("alpha/keep", "x");
  }
  void TearDown() override { g_picker = BuiltinPicker(); }

  PickRequest request(int kind, std::string start = "") {
    PickRequest r;
    r.kind = kind;
    r.start_path = start.empty() ? dir_.path() : start;
    r.on_done = [this](const char *p) {
      calls_++;
      result_ = p ? std::optional<std::string>(p) : std::nullopt;
    };
    return r;
  }
  ImguiHeadless::Draw draw() {
    return [this] {
      ImGui::SetNextWindowPos(ImVec2(0, 0));
      ImGui::SetNextWindowSize(ImVec2(760, 700));
      ImGui::Begin("picker", nullptr, ImGuiWindowFlags_NoDecoration);
      draw_builtin_rom_picker_contents(theme_, false);
      ImGui::End();
    };
  }
  // Replaces the file field's text as a user would: click, select all, type.
  void type_name(const std::string &text) {
    ASSERT_TRUE(ui_.click("##builtin_picker_selected", draw()));
    ui_.key_mods(true, false, false);
    ui_.press_key(ImGuiKey_A, draw());
    ui_.key_mods(false, false, false);
    ui_.press_key(ImGuiKey_Delete, draw());
    ui_.type_text(text.c_str());
    ui_.frame(draw());
  }
  bool press(const char *label) { return ui_.click(label, draw()); }

  LauncherTheme theme_;
  TempDir dir_;
  ImguiHeadless ui_{800, 760};
  int calls_ = 0;
  std::optional<std::string> result_;
};

TEST_F(Browser, DefaultTitlesByKind) {
  struct Case {
    int kind;
    const char *title;
  } cases[] = {{0, "Select file"}, {1, "Save file"}, {2, "Select folder"}, {3, "Select file"}};
  for (const Case &c : cases) {
    open_builtin_picker(nullptr, request(c.kind));
    EXPECT_STREQ(g_picker.title, c.title) << c.kind;
    EXPECT_TRUE(g_picker.open);
    EXPECT_TRUE(g_picker.focus_name);
  }
  PickRequest r = request(0);
  r.title = "Select BIOS";
  open_builtin_picker(nullptr, std::move(r));
  EXPECT_STREQ(g_picker.title, "Select BIOS");
}

TEST_F(Browser, StartCandidates) {
  const std::string file = dir_.file("b");
  for (int kind : {0, 1, 2}) {
    open_builtin_picker(nullptr, request(kind, file));
    EXPECT_EQ(std::string(g_picker.dir), dir_.path()) << kind;
    EXPECT_EQ(std::string(g_picker.name), kind == 2 ? "" : file) << kind;
  }
  // A start path naming nothing falls through to the chosen content, also for saving.
  TestModel t;
  snprintf(t.m->rom_path, sizeof t.m->rom_path, "%s", dir_.file("c").c_str());
  open_builtin_picker(t.m, request(1, dir_.file("missing")));
  EXPECT_EQ(std::string(g_picker.dir), dir_.path());
  EXPECT_EQ(std::string(g_picker.name), dir_.file("c"));
  // HOME naming a file: its folder, and the field filled.
  {
    ScopedEnv app("REVOZE_APPIMAGE_PATH", nullptr);
    ScopedEnv home("HOME", dir_.file("zsub/inner.bin").c_str());
    open_builtin_picker(nullptr, request(0, dir_.file("missing")));
    EXPECT_EQ(std::string(g_picker.dir), dir_.file("zsub"));
    EXPECT_EQ(std::string(g_picker.name), dir_.file("zsub/inner.bin"));
  }
  // HOME naming nothing: the working directory.
  {
    ScopedEnv app("REVOZE_APPIMAGE_PATH", nullptr);
    ScopedEnv home("HOME", dir_.file("nowhere").c_str());
    open_builtin_picker(nullptr, request(0, dir_.file("missing")));
    EXPECT_EQ(std::string(g_picker.dir), fs::current_path().string());
  }
  // The AppImage's folder comes before HOME.
  {
    ScopedEnv app("REVOZE_APPIMAGE_PATH", dir_.file("alpha/Vexal.AppImage").c_str());
    ScopedEnv home("HOME", "/");
    open_builtin_picker(nullptr, request(0, dir_.file("missing")));
    EXPECT_EQ(std::string(g_picker.dir), dir_.file("alpha"));
  }
}

TEST_F(Browser, PatternMatching) {
  g_picker.filters = {"*.bin", "*.zip"};
  struct Case {
    const char *path;
    bool listed;
  } cases[] = {{"/x/BIOS.BIN", true},  {"/x/pack.Zip", true}, {"/x/bios.bin.txt", false},
               {"/x/.zip", true},      {"/x/zip", false},     {"/x/a.bin/b.txt", false}};
  for (const Case &c : cases) EXPECT_EQ(builtin_picker_matches(c.path), c.listed) << c.path;
  g_picker.filters = {"README", "a*b"};
  EXPECT_TRUE(builtin_picker_matches("/x/readme"));
  EXPECT_TRUE(builtin_picker_matches("/x/A*B"));
  EXPECT_FALSE(builtin_picker_matches("/x/axb"));
  g_picker.filters = {"*.*"};
  EXPECT_TRUE(builtin_picker_matches("/x/noext"));
  g_picker.filters.clear();
  EXPECT_TRUE(builtin_picker_matches("/x/anything"));
}

TEST_F(Browser, ListingFoldersFirstThenNamesWithoutCase) {
  dir_.write("Zeta", "z");
  open_builtin_picker(nullptr, request(0));
  ui_.frame(draw());
  ui_.frame(draw());
  const std::string &text = ui_.text();
  const auto at = [&](const char *s) { return text.find(s); };
  ASSERT_NE(at("[Folder] alpha"), std::string::npos) << text;
  EXPECT_LT(at("[Folder] alpha"), at("[Folder] zsub"));
  EXPECT_LT(at("[Folder] zsub"), at("\nA\n"));
  EXPECT_LT(at("\nA\n"), at("\nb\n"));
  EXPECT_LT(at("\nb\n"), at("\nc\n"));
  EXPECT_LT(at("\nc\n"), at("\nZeta\n"));
  // A folder pick lists folders only.
  open_builtin_picker(nullptr, request(2));
  ui_.frame(draw());
  EXPECT_TRUE(ui_.shows_text("[Folder] zsub"));
  EXPECT_FALSE(ui_.shows_text("\nb\n"));
  EXPECT_TRUE(ui_.shows_text("Use this folder"));
  EXPECT_FALSE(ui_.shows_text("File"));
  // Patterns filter files, not folders.
  PickRequest r = request(0);
  r.filters = {"*.bin"};
  r.filter_label = "Disc images";
  open_builtin_picker(nullptr, std::move(r));
  ui_.frame(draw());
  EXPECT_TRUE(ui_.shows_text("Showing: Disc images"));
  EXPECT_TRUE(ui_.shows_text("[Folder] zsub"));
  EXPECT_FALSE(ui_.shows_text("\nb\n"));
}

TEST_F(Browser, ClickingFoldersAndFiles) {
  open_builtin_picker(nullptr, request(0, dir_.file("b")));
  ASSERT_TRUE(press(("[Folder] zsub##" + dir_.file("zsub")).c_str()));
  EXPECT_EQ(std::string(g_picker.dir), dir_.file("zsub"));
  EXPECT_STREQ(g_picker.name, "");
  ASSERT_TRUE(press(("inner.bin##" + dir_.file("zsub/inner.bin")).c_str()));
  EXPECT_EQ(std::string(g_picker.name), dir_.file("zsub/inner.bin"));
  ASSERT_TRUE(press("Use selected file"));
  EXPECT_EQ(calls_, 1);
  ASSERT_TRUE(result_.has_value());
  EXPECT_EQ(*result_, dir_.file("zsub/inner.bin"));
  EXPECT_FALSE(g_picker.open);
}

TEST_F(Browser, OpenRefusesWhatIsNotAMatchingFile) {
  PickRequest r = request(0);
  r.filters = {"*.bin"};
  r.filter_label = "BIOS images";
  open_builtin_picker(nullptr, std::move(r));
  snprintf(g_picker.name, sizeof g_picker.name, "%s", dir_.file("b").c_str());
  ASSERT_TRUE(press("Use selected file"));
  EXPECT_STREQ(g_picker.status, "Select an existing file matching: BIOS images");
  EXPECT_TRUE(g_picker.open);
  g_picker.filter_label.clear();
  ASSERT_TRUE(press("Use selected file"));
  EXPECT_STREQ(g_picker.status, "Select an existing file of the right type.");
  EXPECT_EQ(calls_, 0);
  // A bare name resolves against the working directory, not the listed folder.
  g_picker.filters.clear();
  const fs::path before = fs::current_path();
  snprintf(g_picker.name, sizeof g_picker.name, "inner.bin");
  ASSERT_TRUE(press("Use selected file"));
  EXPECT_EQ(calls_, 0);
  fs::current_path(dir_.file("zsub"));
  ASSERT_TRUE(press("Use selected file"));
  fs::current_path(before);
  EXPECT_EQ(calls_, 1);
  EXPECT_EQ(result_, std::optional<std::string>("inner.bin"));
}

TEST_F(Browser, SavingOverAnExistingFileTakesTwoPresses) {
  open_builtin_picker(nullptr, request(1));
  type_name("b");
  ASSERT_TRUE(press("Save here"));
  EXPECT_TRUE(g_picker.overwrite_armed);
  EXPECT_STREQ(g_picker.status, "That file already exists. Press Overwrite to replace it.");
  ui_.frame(draw());
  EXPECT_TRUE(ui_.shows_text("Overwrite"));
  // Editing the name disarms.
  type_name("c");
  EXPECT_FALSE(g_picker.overwrite_armed);
  ASSERT_TRUE(press("Save here"));
  ASSERT_TRUE(press("Overwrite"));
  EXPECT_EQ(calls_, 1);
  EXPECT_EQ(result_, std::optional<std::string>(dir_.file("c")));
}

TEST_F(Browser, SaveTargetsAndRefusals) {
  open_builtin_picker(nullptr, request(1));
  snprintf(g_picker.name, sizeof g_picker.name, "%s", "");
  ASSERT_TRUE(press("Save here"));
  EXPECT_STREQ(g_picker.status, "Type a file name to save as.");
  snprintf(g_picker.name, sizeof g_picker.name, "sub/");
  ASSERT_TRUE(press("Save here"));
  EXPECT_STREQ(g_picker.status, "Type a file name to save as.");
  snprintf(g_picker.name, sizeof g_picker.name, "nofolder/new.srm");
  ASSERT_TRUE(press("Save here"));
  EXPECT_STREQ(g_picker.status, "That folder does not exist.");
  EXPECT_EQ(calls_, 0);
  // A new name goes into the listed folder.
  snprintf(g_picker.name, sizeof g_picker.name, "new.srm");
  ASSERT_TRUE(press("Save here"));
  EXPECT_EQ(result_, std::optional<std::string>(dir_.file("new.srm")));
  // An absolute path is used as it is.
  open_builtin_picker(nullptr, request(1));
  snprintf(g_picker.name, sizeof g_picker.name, "%s", dir_.file("alpha/x.srm").c_str());
  ASSERT_TRUE(press("Save here"));
  EXPECT_EQ(result_, std::optional<std::string>(dir_.file("alpha/x.srm")));
  EXPECT_EQ(calls_, 2);
}

TEST_F(Browser, FolderFieldUpHomeAndFolderConfirm) {
  open_builtin_picker(nullptr, request(2, dir_.file("zsub")));
  snprintf(g_picker.dir, sizeof g_picker.dir, "%s", dir_.file("gone").c_str());
  ASSERT_TRUE(press("Use this folder"));
  EXPECT_STREQ(g_picker.status, "Open an existing folder first.");
  EXPECT_TRUE(g_picker.open);
  ui_.frame(draw());
  EXPECT_TRUE(ui_.shows_text("Open an existing folder first."));
  // Enter in the folder field checks the text.
  ASSERT_TRUE(ui_.click("##builtin_picker_directory", draw()));
  ui_.press_key(ImGuiKey_Enter, draw());
  EXPECT_STREQ(g_picker.status, "That folder does not exist or cannot be opened.");
  snprintf(g_picker.dir, sizeof g_picker.dir, "%s", dir_.file("zsub").c_str());
  ASSERT_TRUE(press("Up"));
  EXPECT_EQ(std::string(g_picker.dir), dir_.path());
  EXPECT_STREQ(g_picker.status, "");
  snprintf(g_picker.dir, sizeof g_picker.dir, "/");
  snprintf(g_picker.name, sizeof g_picker.name, "x");
  ASSERT_TRUE(press("Up"));
  EXPECT_STREQ(g_picker.dir, "/");
  EXPECT_STREQ(g_picker.name, "");
  snprintf(g_picker.dir, sizeof g_picker.dir, "plain");
  ASSERT_TRUE(press("Up"));
  EXPECT_STREQ(g_picker.dir, "plain");
  EXPECT_STREQ(g_picker.status, "Unable to open this folder.");
  {
    ScopedEnv home("HOME", dir_.file("alpha").c_str());
    ASSERT_TRUE(press("Home"));
    EXPECT_EQ(std::string(g_picker.dir), dir_.file("alpha"));
    EXPECT_STREQ(g_picker.status, "");
  }
  ASSERT_TRUE(press("Use this folder"));
  EXPECT_EQ(result_, std::optional<std::string>(dir_.file("alpha")));
}

TEST_F(Browser, CancelCallsBackWithNullAndANewPickFromTheCallbackStaysOpen) {
  PickRequest r = request(0);
  r.on_done = [this](const char *p) {
    calls_++;
    EXPECT_EQ(p, nullptr);
    EXPECT_FALSE(g_picker.open);
    PickRequest again;
    again.kind = 2;
    again.start_path = dir_.path();
    open_builtin_picker(nullptr, std::move(again));
  };
  open_builtin_picker(nullptr, std::move(r));
  ASSERT_TRUE(press("Cancel"));
  EXPECT_EQ(calls_, 1);
  EXPECT_TRUE(g_picker.open);
  EXPECT_STREQ(g_picker.title, "Select folder");
  // A request replaced while open is dropped without a call.
  open_builtin_picker(nullptr, request(0));
  open_builtin_picker(nullptr, request(1));
  EXPECT_EQ(calls_, 1);
}

}  // namespace
