// Pick routing: the desktop dialog's answer reaches the completion once, in the
// same call; a dialog that cannot serve the request falls back to the built-in
// browser and marks the failure; completions hand paths to the model and
// ignore a cancel.
#include "launcher/launcher_imgui_pickers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "host/file_picker.h"
#include "launcher/launcher_settings_ops.h"
#include "launcher_test_model.h"

namespace {

struct FakeDialog {
  FilePickResult result = kFilePickPicked;
  std::string answer;
  std::vector<FilePickRequest> seen;
  std::vector<std::string> titles;
  static FilePickResult run(const FilePickRequest &r, char *out, size_t size, void *user) {
    auto *self = static_cast<FakeDialog *>(user);
    self->seen.push_back(r);
    self->titles.push_back(r.title ? r.title : "(null)");
    if (self->result == kFilePickPicked) snprintf(out, size, "%s", self->answer.c_str());
    return self->result;
  }
};

class Pickers : public ::testing::Test {
 protected:
  void SetUp() override {
    file_picker_set_override(&FakeDialog::run, &dialog_);
    g_native_picker_failed = false;
    g_picker = BuiltinPicker();
  }
  void TearDown() override {
    file_picker_set_override(nullptr, nullptr);
    g_native_picker_failed = false;
    g_picker = BuiltinPicker();
  }
  PickDone record() {
    return [this](const char *p) {
      calls_++;
      got_ = p ? std::optional<std::string>(p) : std::nullopt;
      pointer_ = p;
    };
  }
  FakeDialog dialog_;
  int calls_ = 0;
  std::optional<std::string> got_;
  const char *pointer_ = nullptr;
};

TEST_F(Pickers, NativeChoiceAndCancelReachTheCompletionOnce) {
  dialog_.answer = "/games/quest.vxc";
  ui_pick_file(nullptr, "Select game", {"*.vxc"}, "Vexal ROMs", record());
  EXPECT_EQ(calls_, 1);
  EXPECT_EQ(got_, std::optional<std::string>("/games/quest.vxc"));
  EXPECT_EQ(pointer_, g_pick_buf);
  EXPECT_EQ(dialog_.titles.back(), "Select game");
  dialog_.result = kFilePickCancelled;
  ui_pick_folder(nullptr, "Select MSU-1 music folder", record());
  EXPECT_EQ(calls_, 2);
  EXPECT_FALSE(got_.has_value());
  EXPECT_EQ(dialog_.seen.back().mode, kFilePickFolder);
  EXPECT_FALSE(g_picker.open);
  EXPECT_FALSE(g_native_picker_failed);
}

TEST_F(Pickers, TwoPicksShareTheOneBuffer) {
  dialog_.answer = "/a/first.ips";
  const char *kept = nullptr;
  ui_pick_file(nullptr, nullptr, {}, nullptr, [&](const char *p) { kept = p; });
  dialog_.answer = "/a/second.ips";
  ui_pick_file(nullptr, nullptr, {}, nullptr, [](const char *) {});
  ASSERT_NE(kept, nullptr);
  EXPECT_STREQ(kept, "/a/second.ips");
}

TEST_F(Pickers, UnknownKindFallsBackToTheBuiltInBrowser) {
  PickRequest r;
  r.kind = 3;
  r.on_done = record();
  ui_pick(nullptr, std::move(r));
  EXPECT_TRUE(g_native_picker_failed);
  EXPECT_TRUE(g_picker.open);
  EXPECT_STREQ(g_picker.title, "Select file");
  EXPECT_TRUE(dialog_.seen.empty());
  EXPECT_EQ(calls_, 0);
  builtin_picker_finish(nullptr);
  EXPECT_EQ(calls_, 1);
}

TEST_F(Pickers, SaveRequestsUseTheSaveDialog) {
  dialog_.answer = "/cards/new.mcd";
  PickRequest r;
  r.kind = 1;
  r.filters = {"*.mcd"};
  r.on_done = record();
  ui_pick(nullptr, std::move(r));
  ASSERT_EQ(dialog_.seen.size(), 1u);
  EXPECT_EQ(dialog_.seen[0].mode, kFilePickSaveFile);
  EXPECT_EQ(got_, std::optional<std::string>("/cards/new.mcd"));
}

TEST_F(Pickers, CompletionsHandThePathToTheModelAndIgnoreACancel) {
  TestModel t;
  t.m->shader_offered = 1;
  struct Row {
    const char *what;
    PickDone (*make)(LauncherModel *);
    const char *path;
    std::function<std::string(const LauncherModel *)> field;
  } rows[] = {
      {"shader", pick_sets_shader, "/s/crt.glslp",
       [](const LauncherModel *m) { return std::string(m->settings.shader_path); }},
      {"msu1", pick_sets_msu1_dir, "/music",
       [](const LauncherModel *m) { return std::string(m->settings.msu1_dir); }},
  };
  for (const Row &row : rows) {
    LauncherModel before = *t.m;
    row.make(t.m)(nullptr);
    EXPECT_EQ(memcmp(&before, t.m, sizeof before), 0) << row.what;
    row.make(t.m)(row.path);
    EXPECT_EQ(row.field(t.m), row.path) << row.what;
  }
  // Cancelled picks leave the model untouched for every completion.
  for (PickDone (*make)(LauncherModel *) : {pick_sets_rom, pick_sets_rom_patch, pick_sets_hdpack_dir,
                                           pick_imports_sram}) {
    LauncherModel before = *t.m;
    make(t.m)(nullptr);
    EXPECT_EQ(memcmp(&before, t.m, sizeof before), 0);
  }
}

}  // namespace
