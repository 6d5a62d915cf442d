// The game card and the content pick requests, and the save rows under it:
// request forming, Browse texts, the art's height budget, and the card and
// rows drawn headless with clicks on their buttons.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "launcher/launcher_imgui_dashboard.h"
#include "launcher/launcher_imgui_frame.h"
#include "launcher/launcher_imgui_widgets.h"
#include "launcher/launcher_imgui_game_panel.h"
#include "launcher/launcher_imgui_pickers.h"
#include "launcher/launcher_imgui_save_panel.h"
#include "launcher/launcher_theme.h"
#include "launcher_test_model.h"
#include "launcher_test_util.h"
#include "support/imgui_headless.h"
#include "support/temp_dir.h"

namespace {

TEST(ContentPick, RequestKeepsNonNullPatternsAndDefaultsTheTitle) {
  TestModel t;
  ScopedEnv hint("REVOZE_DISC_HINT", nullptr);
  const char *patterns[] = {"*.vxc", nullptr, "*.smc"};
  const PickRequest r = rom_pick_request(t.m, "", patterns, 3, nullptr, true);
  EXPECT_EQ(r.kind, 0);
  EXPECT_EQ(r.title, "Select game file");
  ASSERT_EQ(r.filters.size(), 2u);
  EXPECT_EQ(r.filters[1], "*.smc");
  EXPECT_EQ(r.filter_label, "");
  EXPECT_EQ(r.start_path, "");
  EXPECT_TRUE(r.embedded);
  EXPECT_FALSE(r.on_done);
  EXPECT_TRUE(rom_pick_request(t.m, "T", nullptr, 5, "d", false).filters.empty());
}

TEST(ContentPick, StartPathIsAnExistingRomElseTheHintFile) {
  TempDir dir;
  TestModel t;
  const std::string rom = dir.write("quest.vxc", "x");
  const std::string other = dir.write("hint.vxc", "y");
  ScopedEnv hint("REVOZE_DISC_HINT", other.c_str());
  launcher_copy_text(t.m->rom_path, sizeof t.m->rom_path, rom.c_str());
  EXPECT_EQ(rom_pick_request(t.m, "T", nullptr, 0, nullptr, false).start_path, rom);
  remove(rom.c_str());
  EXPECT_EQ(rom_pick_request(t.m, "T", nullptr, 0, nullptr, false).start_path, other);
  ScopedEnv folder("REVOZE_DISC_HINT", dir.path().c_str());
  EXPECT_EQ(rom_pick_request(t.m, "T", nullptr, 0, nullptr, false).start_path, "")
      << "a folder never qualifies";
}

TEST(ContentPick, FiltersComeFromTheProfile) {
  TestModel t;
  const char *const *patterns;
  int count;
  const char *desc;
  content_pick_filters(t.m, &patterns, &count, &desc);
  ASSERT_EQ(count, 4);
  EXPECT_STREQ(patterns[0], "*.vxc");
  t.m->profile = nullptr;
  content_pick_filters(t.m, &patterns, &count, &desc);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(patterns, nullptr);
  EXPECT_EQ(desc, nullptr);
}

TEST(ContentPick, BrowseLabelAndTitle) {
  static const LauncherDiscSlot kDiscs[2] = {{1, "Disc 1", "/discs/one.cue"},
                                             {2, "Disc 2", "/discs/two.cue"}};
  struct Case {
    int discs, selected;
    bool sbi;
    const char *label, *title;
  } cases[] = {
      {0, 0, false, "Browse For ROM", "Select ROM"},
      {1, 0, false, "Browse For ROM", "Select ROM"},
      {2, 1, false, "Browse For ROM 2", "Select ROM 2"},
      {0, 0, true, "Browse For ROM / SBI", "Select ROM / SBI"},
  };
  for (const Case &c : cases) {
    TestModel t;
    t.m->disc_slots = kDiscs;
    t.m->disc_slot_count = c.discs;
    t.m->disc_selected = c.selected;
    if (c.sbi) t.m->sbi_resolve_cb = [](const char *, const char *, char *, int, char *, int) {
      return 0;
    };
    char label[48], title[64];
    game_panel_browse_texts(t.m, label, sizeof label, title, sizeof title);
    EXPECT_STREQ(label, c.label);
    EXPECT_STREQ(title, c.title);
  }
}

TEST(GamePanelArt, HeightBudget) {
  ImguiHeadless ui;  // the text sizes need a frame
  ui.frame([] {});
  TestModel t;
  // Base 198, margins 2 x 8.
  EXPECT_EQ(game_panel_art_height(t.m, 198 + 16 + 95, 8, 300), 0) << "below 96: no art";
  EXPECT_FLOAT_EQ(game_panel_art_height(t.m, 198 + 16 + 96, 8, 300), 96);
  EXPECT_FLOAT_EQ(game_panel_art_height(t.m, 2000, 8, 300), 368);
  t.m->sram_offered = 1;
  t.m->msu1_patch_pending = 1;
  EXPECT_FLOAT_EQ(game_panel_art_height(t.m, 198 + 96 + 198 + 16 + 200, 8, 300), 200);
}

class GameCard : public ::testing::Test {
 protected:
  void SetUp() override {
    theme = launcher_theme_for("vexal");
    g_th = &theme;
    g_game_visible_h = 300;  // no art
  }
  void TearDown() override { g_th = nullptr; }
  // The card in a window covering the display, as the Dashboard holds it.
  ImguiHeadless::Draw draw() {
    return [this] {
      ImGui::SetNextWindowPos(ImVec2(0, 0));
      ImGui::SetNextWindowSize(ImVec2(420, 700));
      ImGui::Begin("dash", nullptr, ImGuiWindowFlags_NoDecoration);
      draw_game_panel(t.m, &theme, false);
      ImGui::End();
    };
  }
  ImguiHeadless ui{900, 700};
  LauncherTheme theme;
  TestModel t;
  TempDir dir;
};

TEST_F(GameCard, NoContentShowsTheHeadlineAndNoneFile) {
  launcher_copy_text(t.m->game_region, sizeof t.m->game_region, "(USA)");
  ui.frame(draw());
  ui.frame(draw());
  EXPECT_TRUE(ui.shows_text("No ROM loaded"));
  EXPECT_TRUE(ui.shows_text("(none)"));
  EXPECT_TRUE(ui.shows_text("(USA)"));
  EXPECT_TRUE(ui.shows_text("Browse For ROM"));
  EXPECT_FALSE(ui.shows_text("(built-in)"));
}

TEST_F(GameCard, DiscProfileShowsTheVerdictBlockAndNoRegion) {
  t.m->profile = &kSystemProfileSorvex;
  launcher_copy_text(t.m->game_region, sizeof t.m->game_region, "(USA)");
  ui.frame(draw());
  ui.frame(draw());
  EXPECT_TRUE(ui.shows_text("No disc selected"));
  EXPECT_FALSE(ui.shows_text("(USA)")) << "no Region row of the content table";
  EXPECT_FALSE(ui.shows_text("No ROM loaded")) << "the headline is the cartridge consoles'";
}

TEST_F(GameCard, FailedDesktopPickerOffersTheBuiltInBrowser) {
  g_native_picker_failed = true;
  ui.frame(draw());
  ui.frame(draw());
  g_native_picker_failed = false;
  EXPECT_TRUE(ui.shows_text("The desktop file picker could not run."));
  EXPECT_TRUE(ui.shows_text("Browse For ROM (built-in)"));
}

TEST_F(GameCard, MsuOfferSkipClosesIt) {
  t.m->msu1_patch_pending = 1;
  ui.frame(draw());
  ui.frame(draw());
  EXPECT_TRUE(ui.shows_text("MSU-1 patch available"));
  EXPECT_TRUE(ui.shows_text("An MSU-1 patch exists for this game."));
  ASSERT_TRUE(ui.click("Skip (Play Unpatched)", draw()));
  EXPECT_EQ(t.m->msu1_patch_pending, 0);
  EXPECT_EQ(t.m->msu1_patch_done, 1);
  ui.frame(draw());
  EXPECT_FALSE(ui.shows_text("MSU-1 patch available"));
}

TEST_F(GameCard, SaveRowWithoutFileThenWithAnEmptyFileAndClear) {
  const std::string save = dir.file("save.srm");
  t.m->sram_offered = 1;
  t.m->sram_path = save.c_str();
  ui.frame(draw());
  ui.frame(draw());
  EXPECT_TRUE(ui.shows_text("no save yet"));
  dir.write("save.srm", "");  // 0 bytes still counts as a save
  ui.frame(draw());
  EXPECT_TRUE(ui.shows_text("save.srm"));
  ASSERT_TRUE(ui.click("Clear", draw()));
  EXPECT_TRUE(dir.read("save.srm.bak").empty());
  FILE *f = fopen(save.c_str(), "rb");
  EXPECT_EQ(f, nullptr) << "the save moved to its backup";
  if (f) fclose(f);
}

TEST_F(GameCard, PasswordRowEditSaveAndCancel) {
  const std::string pw = dir.write("password.txt", "OLD");
  t.m->password_text_path = pw.c_str();
  t.m->password_label_fallback = "Sibling Quest";
  launcher_copy_text(t.m->password_text, sizeof t.m->password_text, "OLD");
  s_pw_editing = false;
  ui.frame(draw());
  ui.frame(draw());
  EXPECT_TRUE(ui.shows_text("Sibling Quest"));
  EXPECT_TRUE(ui.shows_text("OLD"));
  ASSERT_TRUE(ui.click("Edit", draw()));
  EXPECT_TRUE(s_pw_editing);
  EXPECT_STREQ(s_pw_buf, "OLD");
  launcher_copy_text(s_pw_buf, sizeof s_pw_buf, "TYPED");
  ASSERT_TRUE(ui.click("Cancel", draw()));
  EXPECT_FALSE(s_pw_editing);
  EXPECT_STREQ(t.m->password_text, "OLD");
  ASSERT_TRUE(ui.click("Edit", draw()));
  launcher_copy_text(s_pw_buf, sizeof s_pw_buf, "NEWWORD");
  ASSERT_TRUE(ui.click("Save", draw()));
  EXPECT_FALSE(s_pw_editing);
  EXPECT_STREQ(t.m->password_text, "NEWWORD");
}

TEST(SaveRow, FileNameAndSize) {
  TempDir dir;
  char name[128];
  EXPECT_EQ(save_row_file(nullptr, name, sizeof name), -1);
  EXPECT_EQ(save_row_file("", name, sizeof name), -1);
  const std::string f = dir.write("slot.srm", std::string(8192, 'z'));
  EXPECT_EQ(save_row_file(f.c_str(), name, sizeof name), 8192);
  EXPECT_STREQ(name, "slot.srm");
  EXPECT_EQ(save_row_file("C:\\saves\\missing.sav", name, sizeof name), -1);
  EXPECT_STREQ(name, "missing.sav");
  EXPECT_EQ(save_row_file((dir.path() + "/").c_str(), name, sizeof name), -1)
      << "a folder is no save";
  EXPECT_STREQ(name, "");
}

TEST(SaveRow, LongNamesAreCutWithAnEllipsis) {
  ImguiHeadless ui;
  ui.frame([] {
    char out[160];
    const char *name = "a_very_long_battery_save_name_for_testing.srm";
    const float full = ImGui::CalcTextSize(name).x;
    save_row_fit_name(name, full, out, sizeof out);
    EXPECT_STREQ(out, name);
    save_row_fit_name(name, 0, out, sizeof out);
    EXPECT_STREQ(out, name) << "no room: the full name";
    save_row_fit_name(name, full * 0.5f, out, sizeof out);
    const std::string cut = out;
    ASSERT_GE(cut.size(), 4u);
    EXPECT_EQ(cut.substr(cut.size() - 3), "\xE2\x80\xA6");
    EXPECT_EQ(std::string(name).rfind(cut.substr(0, cut.size() - 3), 0), 0u);
    EXPECT_LE(ImGui::CalcTextSize(out).x, full * 0.5f);
    // The longest prefix that fits: one more byte would not.
    const std::string longer = cut.substr(0, cut.size() - 3) + name[cut.size() - 3] + "\xE2\x80\xA6";
    EXPECT_GT(ImGui::CalcTextSize(longer.c_str()).x, full * 0.5f);
    save_row_fit_name(name, 1, out, sizeof out);
    EXPECT_STREQ(out, "\xE2\x80\xA6");
  });
}

}  // namespace
