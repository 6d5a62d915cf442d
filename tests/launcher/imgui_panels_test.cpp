// The panel table: look-ups, availability, composition by the profile's panel
// lists, and the identity panel drawn in a headless frame.
#include "launcher/launcher_imgui_panels.h"

#include <gtest/gtest.h>

#include <string>

#include "launcher/launcher_imgui_widgets.h"
#include "launcher_test_model.h"
#include "support/imgui_headless.h"

namespace {

TEST(PanelRegistry, LookUps) {
  EXPECT_STREQ(launcher_backend_name(), "Dear ImGui");
  EXPECT_EQ(launcher_panel_find(nullptr), nullptr);
  EXPECT_EQ(launcher_panel_find(""), nullptr);
  EXPECT_EQ(launcher_panel_find("Hotkeys"), nullptr);
  const LauncherPanel *all = launcher_panels_all();
  int rows = 0;
  while (all[rows].id) rows++;
  EXPECT_EQ(rows, 12);
  EXPECT_EQ(launcher_panel_find("hotkeys"), &all[10]);
  EXPECT_EQ(launcher_panel_find("controller_config")->view, 2);
  EXPECT_EQ(launcher_panel_find("audio")->column, 1);
  EXPECT_EQ(launcher_panel_find("save")->column, 2);
  EXPECT_EQ(launcher_panel_find("ccradle")->view, 0);
}

TEST(PanelRegistry, AvailabilityOfAlwaysPanelsAndNullRows) {
  TestModel t;
  const LauncherPanel *video = launcher_panel_find("video");
  EXPECT_EQ(launcher_panel_available(video, t.m), 1);
  EXPECT_EQ(launcher_panel_available(video, nullptr), 1);
  EXPECT_EQ(launcher_panel_available(nullptr, t.m), 0);
  EXPECT_EQ(launcher_panel_available(launcher_panel_find("identity"), t.m), 0);
  t.m->identity_offered = 1;
  EXPECT_EQ(launcher_panel_available(launcher_panel_find("identity"), t.m), 1);
}

TEST(PanelRegistry, ComposedByTheProfileListAndAvailability) {
  TestModel t;
  LauncherSystemProfile battery = kSystemProfileVexal;
  battery.save_kind = 1;
  const char *const with_save[] = {"game", "save", "solar", nullptr};
  const char *const without_save[] = {"game", "controller", nullptr};
  t.m->profile = &battery;

  EXPECT_EQ(find_composed(nullptr, "game", t.m), nullptr);
  EXPECT_EQ(find_composed(with_save, "game", t.m), launcher_panel_find("game"));
  // Battery save needs the host's save path.
  EXPECT_EQ(find_composed(with_save, "save", t.m), nullptr);
  t.m->sram_offered = 1;
  EXPECT_EQ(find_composed(with_save, "save", t.m), launcher_panel_find("save"));
  EXPECT_EQ(find_composed(without_save, "save", t.m), nullptr);
  // Memory cards are always there; no save kind never.
  battery.save_kind = 2;
  t.m->sram_offered = 0;
  EXPECT_NE(find_composed(with_save, "save", t.m), nullptr);
  battery.save_kind = 0;
  EXPECT_EQ(find_composed(with_save, "save", t.m), nullptr);
  // Listed but not in the table.
  const char *const odd[] = {"netplay", nullptr};
  EXPECT_EQ(find_composed(odd, "netplay", t.m), nullptr);
  // Solar: listed, available only when offered.
  EXPECT_EQ(find_composed(with_save, "solar", t.m), nullptr);
  t.m->solar_offered = 1;
  EXPECT_NE(find_composed(with_save, "solar", t.m), nullptr);
}

TEST(PanelRegistry, VexalDashboardNeverShowsTheOptionalPanels) {
  TestModel t;
  t.m->identity_offered = 1;
  t.m->sram_offered = 1;
  t.m->ccradle_offered = 1;
  t.m->ccradle_ports = 2;
  t.m->max_players = 2;
  t.m->settings.ccradle_state[0] = 1;
  const char *const *dash = kSystemProfileVexal.dashboard_panels;
  for (const char *id : {"identity", "save", "ccradle"}) EXPECT_EQ(find_composed(dash, id, t.m), nullptr) << id;
  EXPECT_NE(find_composed(dash, "game", t.m), nullptr);
  EXPECT_NE(find_composed(dash, "controller", t.m), nullptr);
  EXPECT_NE(find_composed(kSystemProfileVexal.settings_panels, "audio", t.m), nullptr);
  EXPECT_NE(find_composed(kSystemProfileVexal.controller_panels, "controller_config", t.m), nullptr);
  // The cradle predicate itself: on when a port within the count is switched on.
  const char *const cradle[] = {"ccradle", nullptr};
  EXPECT_NE(find_composed(cradle, "ccradle", t.m), nullptr);
  t.m->settings.ccradle_state[0] = -1;
  EXPECT_EQ(find_composed(cradle, "ccradle", t.m), nullptr);
  t.m->settings.ccradle_state[1] = 0;
  snprintf(t.m->settings.ccradle_rom_path[1], 512, "cart.bin");
  EXPECT_NE(find_composed(cradle, "ccradle", t.m), nullptr);
  t.m->ccradle_ports = 1;  // port 1 is beyond the host's ports
  EXPECT_EQ(find_composed(cradle, "ccradle", t.m), nullptr);
}

TEST(PanelRegistry, InputAndSystemPanelsFollowTheModelsOwnAnswers) {
  TestModel t;
  const char *const list[] = {"input", "system", nullptr};
  EXPECT_EQ(find_composed(list, "input", t.m), nullptr);
  // The multitap of a Sorvex host with four players.
  t.m->profile = &kSystemProfileSorvex;
  t.m->max_players = 4;
  EXPECT_NE(find_composed(list, "input", t.m), nullptr);
  t.m->max_players = 2;
  EXPECT_EQ(find_composed(list, "input", t.m), nullptr);
  t.m->virtual_stylus_offered = 1;
  EXPECT_NE(find_composed(list, "input", t.m), nullptr);

  // The BIOS panel: a console with a BIOS whose chosen file is not the
  // replacement (an empty path, or what the host reports as built in).
  EXPECT_EQ(find_composed(list, "system", t.m), nullptr);
  t.m->bios_required = 1;
  EXPECT_EQ(find_composed(list, "system", t.m), nullptr);
  snprintf(t.m->settings.bios_path, sizeof t.m->settings.bios_path, "scph.bin");
  EXPECT_NE(find_composed(list, "system", t.m), nullptr);
  t.m->bios_built_in = 1;
  EXPECT_EQ(find_composed(list, "system", t.m), nullptr);
}

TEST(PanelRegistry, IdentityPanelEditsTheNameAndShowsTheHostText) {
  ImguiHeadless ui;
  LauncherTheme theme = launcher_theme_for(nullptr);
  g_th = &theme;
  TestModel t;
  t.m->identity_text = "Shown to players in the lobby.";
  auto draw = [&] {
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(500, 400));
    ImGui::Begin("dash");
    panel_identity_draw(t.m, &theme);
    ImGui::End();
  };
  ui.frame(draw);
  ui.frame(draw);  // the panel's height follows its content from the frame before
  ImGuiWindow *panel = ui.window("identity");
  ASSERT_NE(panel, nullptr);
  // Heading, label, field and the host text: taller than three lines, far
  // shorter than the window it sits in.
  EXPECT_GT(panel->Size.y, 3 * ImGui::GetTextLineHeightWithSpacing());
  EXPECT_LT(panel->Size.y, 250);
  EXPECT_TRUE(ui.shows_text("ONLINE"));
  EXPECT_TRUE(ui.shows_text("Player name"));
  EXPECT_TRUE(ui.shows_text("console default"));
  EXPECT_TRUE(ui.shows_text("Shown to players in the lobby."));
  ASSERT_TRUE(ui.click("##identity_name", draw));
  ui.type_text(std::string(70, 'n').c_str());
  ui.frame(draw);
  ui.frame(draw);
  EXPECT_EQ(std::string(t.m->settings.identity_name), std::string(63, 'n'));
  g_th = nullptr;
}

}  // namespace
