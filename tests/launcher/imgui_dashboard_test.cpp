// The Dashboard's layouts by window width, profile list and player count, and
// the verdict block's line, icon, disc choice and checklist, in headless frames.
#include "launcher/launcher_imgui_dashboard.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "launcher/launcher_imgui_widgets.h"
#include "launcher_test_model.h"
#include "support/imgui_headless.h"

namespace {

class Dashboard : public ::testing::Test {
 protected:
  void SetUp() override {
    theme_ = launcher_theme_for(nullptr);
    g_th = &theme_;
    ImGui::GetStyle() = launcher_style(theme_);
  }
  // The em dash as the frame text shows it: the built-in font has no glyph for
  // it and draws its fallback '?'.
  static std::string dash_shown() {
    return ImGui::GetIO().Fonts->Fonts[0]->FindGlyphNoFallback(0x2014) ? "\xE2\x80\x94" : "?";
  }
  void TearDown() override {
    g_th = nullptr;
    g_verdict_ok = g_verdict_none = g_verdict_bad = g_verdict_warn = LauncherTexture{};
  }
  // One frame of the Dashboard in a window of the given width.
  ImguiHeadless::Draw dash(int width) {
    return [this, width] {
      ImGui::SetNextWindowPos(ImVec2(0, 0));
      ImGui::SetNextWindowSize(ImVec2((float)width, 700));
      ImGui::Begin("Launcher", nullptr, ImGuiWindowFlags_NoDecoration);
      draw_dashboard(t_.m, &theme_, width);
      ImGui::End();
    };
  }
  LauncherTheme theme_;
  TestModel t_;
  ImguiHeadless ui_{1400, 800};
};

TEST_F(Dashboard, VexalWideLayoutHasAFullHeightGameColumn) {
  for (int width : {820, 1100}) {
    g_game_fill_h = false;
    ui_.frame(dash(width));
    ui_.frame(dash(width));
    ImGuiWindow *l = ui_.window("dash_l");
    ImGuiWindow *r = ui_.window("dash_r");
    ASSERT_TRUE(l && r) << width;
    EXPECT_TRUE(g_game_fill_h);
    EXPECT_FLOAT_EQ(l->Size.x, 400);
    EXPECT_FLOAT_EQ(g_game_visible_h, 700);
    // Filling the rest: the window's content height.
    EXPECT_FLOAT_EQ(l->Size.y, 700 - 2 * theme_.window_padding);
    EXPECT_FLOAT_EQ(r->Pos.x, l->Pos.x + 400 + theme_.spacing_x);
    EXPECT_FLOAT_EQ(r->Pos.x + r->Size.x, width - theme_.window_padding);
  }
}

TEST_F(Dashboard, NarrowWindowsStackThePanels) {
  t_.m->identity_offered = 1;
  LauncherSystemProfile p = kSystemProfileVexal;
  const char *const list[] = {"game", "controller", "identity", nullptr};
  p.dashboard_panels = list;
  t_.m->profile = &p;
  g_game_fill_h = true;
  ui_.frame(dash(819));
  ui_.frame(dash(819));
  EXPECT_EQ(ui_.window("dash_l"), nullptr);
  EXPECT_EQ(ui_.window("dash_r"), nullptr);
  EXPECT_FALSE(g_game_fill_h);
  ImGuiWindow *id = ui_.window("identity");
  ASSERT_NE(id, nullptr);
  EXPECT_EQ(std::string(id->ParentWindow->Name), "Launcher");
  // Wide: the identity panel moves into the right-hand column.
  ui_.frame(dash(900));
  ui_.frame(dash(900));
  id = ui_.window("identity");
  ASSERT_NE(id, nullptr);
  EXPECT_NE(strstr(id->ParentWindow->Name, "dash_r"), nullptr);
}

TEST_F(Dashboard, WithoutAControllerPanelOnlyTheGamePanelIsDrawn) {
  t_.m->identity_offered = 1;
  t_.m->sram_offered = 1;
  LauncherSystemProfile p = kSystemProfileVexal;
  p.save_kind = 1;
  const char *const list[] = {"game", "identity", "save", nullptr};
  p.dashboard_panels = list;
  t_.m->profile = &p;
  ui_.frame(dash(1000));
  ui_.frame(dash(1000));
  ASSERT_NE(ui_.window("dash_l"), nullptr);
  EXPECT_FALSE(g_game_fill_h);  // a battery-save panel is listed
  EXPECT_EQ(ui_.window("dash_r"), nullptr);
  EXPECT_EQ(ui_.window("identity"), nullptr);
}

TEST_F(Dashboard, ThreePlayersPutTheControllerInAFixedHeightRegion) {
  t_.m->identity_offered = 1;
  t_.m->sram_offered = 1;
  t_.m->max_players = 4;
  LauncherSystemProfile p = kSystemProfileVexal;
  p.save_kind = 1;
  const char *const list[] = {"game", "controller", "identity", "save", nullptr};
  p.dashboard_panels = list;
  t_.m->profile = &p;
  ui_.frame(dash(1000));
  ui_.frame(dash(1000));
  ImGuiWindow *r = ui_.window("dash_r");
  ImGuiWindow *ctrl = ui_.window("dash_ctrl");
  ASSERT_TRUE(r && ctrl);
  EXPECT_FALSE(g_save_fill_h);  // raised only while the save panel draws
  const float inner = 700 - 2 * theme_.window_padding;  // dash_r has no padding of its own
  EXPECT_FLOAT_EQ(r->Size.y, inner);
  EXPECT_FLOAT_EQ(ctrl->Size.y, inner - 2 * r->WindowPadding.y - 300 - theme_.spacing_x);
  ASSERT_NE(ui_.window("identity"), nullptr);

  // Two players: no fixed-height region.
  t_.m->max_players = 2;
  ui_.frame(dash(1000));
  ui_.frame(dash(1000));
  EXPECT_EQ(ui_.window("dash_ctrl"), nullptr);
  EXPECT_NE(ui_.window("dash_r"), nullptr);
}

// ---- Verdict block ----

class Verdict : public Dashboard {
 protected:
  ImguiHeadless::Draw block() {
    return [this] {
      ImGui::SetNextWindowPos(ImVec2(0, 0));
      ImGui::SetNextWindowSize(ImVec2(600, 500));
      ImGui::Begin("Game", nullptr, ImGuiWindowFlags_NoDecoration);
      draw_verdict_block(t_.m, &theme_, 400, &id_);
      ImGui::End();
    };
  }
  // Vertices of the block's window drawn in a colour of the theme.
  int vertices_in(const LauncherColor &c) {
    const ImU32 col = ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a));
    int n = 0;
    for (const ImDrawVert &v : ui_.window("Game")->DrawList->VtxBuffer)
      if (v.col == col) n++;
    return n;
  }
  LauncherDiscIdentity id_{};
};

TEST_F(Verdict, NothingChosenShowsDashesAndNoMarks) {
  ui_.frame(block());
  EXPECT_TRUE(ui_.shows_text("No disc selected"));
  for (const char *label : {"Serial", "Region", "ISO header", "SBI File"})
    EXPECT_TRUE(ui_.shows_text((std::string(label) + " " + dash_shown()).c_str())) << label;
  EXPECT_EQ(vertices_in(theme_.good), 0);
  EXPECT_EQ(vertices_in(theme_.bad), 0);
}

TEST_F(Verdict, VerdictTextsAndChecklistValues) {
  t_.m->rom_chosen = 1;
  struct Case {
    int verdict;
    const char *line;
  } cases[] = {{1, "Disc verified"},
               {2, "Disc verified (warnings)"},
               {3, "Disc verification failed"},
               {5, "Disc not recognized"}};
  for (const Case &c : cases) {
    id_.verdict = c.verdict;
    ui_.frame(block());
    EXPECT_TRUE(ui_.shows_text(c.line)) << c.verdict;
  }
  // Verified with every check passing: ticks only, nothing in the bad colour.
  id_.verdict = 1;
  snprintf(id_.serial, sizeof id_.serial, "SLUS-00001");
  snprintf(id_.region, sizeof id_.region, "NTSC-U");
  id_.header_ok = 1;
  id_.subchannel_state = 0;
  ui_.frame(block());
  EXPECT_TRUE(ui_.shows_text("Serial SLUS-00001"));
  EXPECT_TRUE(ui_.shows_text("ISO header OK"));
  EXPECT_TRUE(ui_.shows_text("SBI File N/A"));
  EXPECT_EQ(vertices_in(theme_.bad), 0);
  const int ticks = vertices_in(theme_.good);
  EXPECT_GT(ticks, 0);
  // An unknown subchannel state reads N/A with a cross.
  id_.subchannel_state = 3;
  ui_.frame(block());
  EXPECT_TRUE(ui_.shows_text("SBI File N/A"));
  EXPECT_GT(vertices_in(theme_.bad), 0);
  id_.subchannel_state = 1;
  id_.header_ok = 0;
  ui_.frame(block());
  EXPECT_TRUE(ui_.shows_text("SBI File Missing"));
  EXPECT_TRUE(ui_.shows_text("ISO header Mismatch"));
}

TEST_F(Verdict, IconKeepsItsAspectAtALineAndAThird) {
  t_.m->rom_chosen = 1;
  id_.verdict = 1;
  g_verdict_ok = LauncherTexture{77, 64, 32};
  ui_.frame(block());
  bool found = false;
  const ImDrawList *dl = ui_.window("Game")->DrawList;
  unsigned offset = 0;
  for (const ImDrawCmd &cmd : dl->CmdBuffer) {
    if (cmd.TextureId == (ImTextureID)(intptr_t)77) {
      const ImDrawVert &a = dl->VtxBuffer[dl->IdxBuffer[cmd.IdxOffset]];
      const ImDrawVert &b = dl->VtxBuffer[dl->IdxBuffer[cmd.IdxOffset + 2]];
      const float lh = 1.35f * 13.0f;  // the default font is 13 pixels
      EXPECT_NEAR(std::abs(b.pos.x - a.pos.x), 2 * lh, 0.01f);
      EXPECT_NEAR(std::abs(b.pos.y - a.pos.y), lh, 0.01f);
      found = true;
    }
    offset += cmd.ElemCount;
  }
  EXPECT_TRUE(found);
}

TEST_F(Verdict, DiscChoiceSelectsAnotherDisc) {
  const LauncherDiscSlot slots[] = {{0, "Disc One", "one.cue"}, {0, nullptr, "two.cue"}};
  t_.m->disc_slots = slots;
  t_.m->disc_slot_count = 2;
  t_.m->disc_selected = 0;
  auto draw = block();
  ui_.frame(draw);
  EXPECT_TRUE(ui_.shows_text("Disc Selection"));
  EXPECT_TRUE(ui_.shows_text("Disc One"));
  ASSERT_TRUE(ui_.click("##disc_selection", draw));
  ui_.frame(draw);  // a new popup is measured in its first frame, shown in the next
  EXPECT_TRUE(ui_.shows_text("Disc 2"));
  // The popup lists both discs; pick the second.
  ImGuiWindow *popup = ui_.popup();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(ui_.click(ImguiHeadless::id_in(popup, 1, "Disc 2"), draw));
  EXPECT_EQ(t_.m->disc_selected, 1);
}

TEST_F(Verdict, NetplayTracksRowAndNote) {
  t_.m->rom_chosen = 1;
  t_.m->netplay_enabled = 1;
  id_.verdict = 1;
  id_.track_count = 12;
  id_.netplay_ready = 1;
  ui_.frame(block());
  EXPECT_TRUE(ui_.shows_text("Tracks 12"));
  id_.track_count = 0;
  id_.netplay_ready = 0;
  snprintf(id_.netplay_note, sizeof id_.netplay_note, "Audio tracks differ from the reference.");
  ui_.frame(block());
  EXPECT_TRUE(ui_.shows_text(("Tracks " + dash_shown()).c_str()));
  EXPECT_TRUE(ui_.shows_text("Audio tracks differ from the reference."));
  id_.netplay_note[0] = 0;
  ui_.frame(block());
  EXPECT_FALSE(ui_.shows_text("Tracks"));
}

}  // namespace
