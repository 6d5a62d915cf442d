// The disc console's memory-card slots drawn headless in the save panel:
// names and used blocks, the Enabled switch, picking and creating a card
// through a fake desktop dialog, and the side-by-side or stacked layout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/file_picker.h"
#include "launcher/launcher_imgui_browser.h"
#include "launcher/launcher_imgui_dashboard.h"
#include "launcher/launcher_imgui_memcard.h"
#include "launcher/launcher_imgui_pickers.h"
#include "launcher/launcher_imgui_save_panel.h"
#include "launcher/launcher_imgui_widgets.h"
#include "launcher/launcher_memcard.h"
#include "launcher/launcher_model_memcard.h"
#include "launcher/launcher_theme.h"
#include "launcher_test_model.h"
#include "support/imgui_headless.h"
#include "support/temp_dir.h"

namespace {

struct FakeDialog {
  std::string answer;
  std::vector<FilePickMode> modes;
  std::vector<std::string> titles;
  static FilePickResult run(const FilePickRequest &r, char *out, size_t size, void *user) {
    auto *self = static_cast<FakeDialog *>(user);
    self->modes.push_back(r.mode);
    self->titles.push_back(r.title ? r.title : "");
    if (self->answer.empty()) return kFilePickCancelled;
    snprintf(out, size, "%s", self->answer.c_str());
    return kFilePickPicked;
  }
};

class MemcardSlotRows : public ::testing::Test {
 protected:
  void SetUp() override {
    theme = launcher_theme_for("sorvex");
    g_th = &theme;
    t.m->profile = &kSystemProfileSorvex;
    file_picker_set_override(&FakeDialog::run, &dialog);
    g_native_picker_failed = false;
  }
  void TearDown() override {
    file_picker_set_override(nullptr, nullptr);
    g_th = nullptr;
    g_save_fill_h = false;
  }
  ImguiHeadless::Draw draw(float width = 760) {
    return [this, width] {
      ImGui::SetNextWindowPos(ImVec2(0, 0));
      ImGui::SetNextWindowSize(ImVec2(width, 600));
      ImGui::Begin("dash", nullptr, ImGuiWindowFlags_NoDecoration);
      panel_save_draw(t.m, &theme);
      ImGui::End();
    };
  }
  ImGuiID in_slot(int slot, const char *label) {
    char inner[8];
    snprintf(inner, sizeof inner, "mcp%d", slot);
    ImGuiWindow *w = ui.window(inner);
    return w ? ImguiHeadless::id_in(w, slot, label) : 0;
  }

  ImguiHeadless ui{900, 600};
  LauncherTheme theme;
  TestModel t;
  TempDir dir;
  FakeDialog dialog;
};

TEST_F(MemcardSlotRows, EmptySlotsShowTheirNumberAndTheDemonstrationBlocks) {
  ui.frames(3, draw());
  // Without a card callback the model reports the masks 37 and 9.
  EXPECT_TRUE(ui.shows_text("Memory Card 1")) << ui.text();
  EXPECT_TRUE(ui.shows_text("Memory Card 2"));
  EXPECT_TRUE(ui.shows_text("3 / 15"));
  EXPECT_TRUE(ui.shows_text("2 / 15"));
  EXPECT_FALSE(ui.shows_text("SAVES")) << "memory cards replace the battery-save rows";
}

TEST_F(MemcardSlotRows, CardFileNamesAndTheirInspectedBlocks) {
  const std::string blank = dir.file("blank.mcd");
  ASSERT_EQ(revozeui_memcard_format_file(blank.c_str()), 0);
  struct Case {
    std::string path;
    const char *name, *used;
  } cases[] = {
      {blank, "blank.mcd", "0 / 15"},
      {"C:\\cards\\win.mcr", "win.mcr", "0 / 15"},  // unreadable: inspected as no card
      {dir.path() + "/", "Memory Card 2", "0 / 15"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.path);
    launcher_model_set_memcard_path(t.m, 1, c.path.c_str());
    ui.frames(3, draw());
    EXPECT_TRUE(ui.shows_text(c.name)) << ui.text();
    EXPECT_TRUE(ui.shows_text("3 / 15")) << "slot 1 keeps its own count";
    EXPECT_TRUE(ui.shows_text(c.used));
  }
}

TEST_F(MemcardSlotRows, EnabledSwitchesTheSlot) {
  ui.frames(3, draw());
  ASSERT_TRUE(ui.click(in_slot(1, "Enabled"), draw()));
  EXPECT_EQ(t.m->settings.memcard_inserted[1], 1);
  EXPECT_EQ(t.m->settings.memcard_inserted[0], 0);
  ASSERT_TRUE(ui.click(in_slot(1, "Enabled"), draw()));
  EXPECT_EQ(t.m->settings.memcard_inserted[1], 0);
}

TEST_F(MemcardSlotRows, NewWritesABlankCardAndBrowseTakesAFile) {
  ui.frames(3, draw());
  const std::string created = dir.file("new.mcd");
  dialog.answer = created;
  ASSERT_TRUE(ui.click(in_slot(0, "New"), draw()));
  ASSERT_EQ(dialog.modes.size(), 1u);
  EXPECT_EQ(dialog.modes[0], kFilePickSaveFile);
  EXPECT_EQ(dialog.titles[0], "Create new memory card");
  EXPECT_EQ(std::string(t.m->settings.memcard_path[0]), created);
  EXPECT_EQ(dir.read("new.mcd").size(), 131072u);
  uint16_t mask = 0xFFFF;
  EXPECT_EQ(revozeui_memcard_check_file(created.c_str(), &mask, nullptr, 0), 0);
  ui.frames(3, draw());
  EXPECT_TRUE(ui.shows_text("new.mcd"));

  // Browse on the other slot takes the existing card; a cancel changes nothing.
  dialog.answer = created;
  ASSERT_TRUE(ui.click(in_slot(1, "Browse"), draw()));
  EXPECT_EQ(dialog.modes.back(), kFilePickOpenFile);
  EXPECT_EQ(dialog.titles.back(), "Select memory card image");
  EXPECT_EQ(std::string(t.m->settings.memcard_path[1]), created);
  dialog.answer.clear();
  ASSERT_TRUE(ui.click(in_slot(1, "Browse"), draw()));
  EXPECT_EQ(std::string(t.m->settings.memcard_path[1]), created);
}

TEST_F(MemcardSlotRows, TwoCardsSideBySideWhenTheyFitElseStacked) {
  struct Case {
    float width;
    bool side_by_side;
  } cases[] = {{760, true}, {560, false}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.width);
    ui.frames(3, draw(c.width));
    ImGuiWindow *a = ui.window("mcp0");
    ImGuiWindow *b = ui.window("mcp1");
    ASSERT_TRUE(a && b);
    if (c.side_by_side) {
      EXPECT_NEAR(a->Pos.y, b->Pos.y, 0.5f);
      EXPECT_NEAR(a->Size.x, 300, 0.5f);
      EXPECT_GT(b->Pos.x, a->Pos.x + 299);
    } else {
      EXPECT_NEAR(a->Pos.x, b->Pos.x, 0.5f);
      EXPECT_GT(b->Pos.y, a->Pos.y + a->Size.y - 0.5f);
    }
  }
  // A profile with one slot shows one card.
  LauncherSystemProfile one = kSystemProfileSorvex;
  one.save_slots = 1;
  t.m->profile = &one;
  ui.frames(3, draw());
  EXPECT_TRUE(ui.shows_text("Memory Card 1"));
  EXPECT_FALSE(ui.shows_text("Memory Card 2"));
}

TEST_F(MemcardSlotRows, FillModeStretchesTheCardsOnlyWithRoomToSpare) {
  struct Case {
    const char *what;
    bool fill;
    float height;
    bool stretched;
  } cases[] = {
      {"fill with room", true, 600, true},
      {"fill without room", true, 170, false},
      {"no fill", false, 600, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    auto draw = [this, c] {
      ImGui::SetNextWindowPos(ImVec2(0, 0));
      ImGui::SetNextWindowSize(ImVec2(760, c.height));
      ImGui::Begin("dash", nullptr, ImGuiWindowFlags_NoDecoration);
      g_save_fill_h = c.fill;
      panel_save_draw(t.m, &theme);
      ImGui::End();
    };
    ui.frames(3, draw);
    EXPECT_FALSE(g_save_fill_h) << "the panel clears the request";
    ImGuiWindow *card = ui.window("mcp0");
    ASSERT_NE(card, nullptr);
    if (c.stretched) {
      EXPECT_GT(card->Size.y, 500) << "the card takes the column's height";
      const auto browse = ui.item_rect(in_slot(0, "Browse"), draw);
      ASSERT_TRUE(browse);
      EXPECT_GT(browse->Max.y, card->Pos.y + card->Size.y - 60) << "buttons at the bottom";
    } else {
      EXPECT_LT(card->Size.y, 330) << "the card fits its contents";
    }
  }
}

}  // namespace
