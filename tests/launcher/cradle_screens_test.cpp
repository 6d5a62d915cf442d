// The screens of the controller-port accessories, drawn headless: the kind
// picker and the Cart Cradle body in the Controller view, the Cart Cradle
// panel's cards, the Dashboard's player card with its port card, the light-gun
// box and the multitap checkboxes of the input panel.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "host/file_picker.h"
#include "launcher/launcher_imgui_assist.h"
#include "launcher/launcher_imgui_controller.h"
#include "launcher/launcher_imgui_cradle.h"
#include "launcher/launcher_imgui_pickers.h"
#include "launcher/launcher_imgui_player_panel.h"
#include "launcher/launcher_imgui_widgets.h"
#include "launcher/launcher_model_content.h"
#include "launcher_test_cwd.h"
#include "launcher_test_model.h"
#include "support/imgui_headless.h"

namespace {

// The desktop dialog's stand-in: answers every pick with one path.
struct Dialog {
  std::string answer;
  std::string last_title;
  static FilePickResult run(const FilePickRequest &r, char *out, size_t size, void *user) {
    auto *self = static_cast<Dialog *>(user);
    self->last_title = r.title ? r.title : "";
    snprintf(out, size, "%s", self->answer.c_str());
    return kFilePickPicked;
  }
};

// What the host's adapter inspection reports for every cartridge.
CradleInspection g_report;
int g_report_answer = 1;
int report(const char *, const char *, void *info, LauncherModel *) {
  memcpy(info, &g_report, sizeof g_report);
  return g_report_answer;
}

class CradleScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    theme = launcher_theme_for("tvl");
    g_th = &theme;
    t.m->profile = &kSystemProfileTolvane;
    t.m->max_players = 2;
    t.m->bind_tables_hidden = 1;
    t.m->ccradle_inspect_cb = report;
    memset(&g_report, 0, sizeof g_report);
    g_report_answer = 1;
    file_picker_set_override(&Dialog::run, &dialog);
    g_native_picker_failed = false;
    s_player_tab = 0;
  }
  void TearDown() override {
    file_picker_set_override(nullptr, nullptr);
    g_th = nullptr;
  }
  ImguiHeadless::Draw in_window(std::function<void()> body) {
    return [body] {
      ImGui::SetNextWindowPos(ImVec2(0, 0));
      ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
      ImGui::Begin("Launcher", nullptr, ImGuiWindowFlags_NoDecoration);
      body();
      ImGui::End();
    };
  }
  ImguiHeadless::Draw view() {
    return in_window([this] { draw_controller_config_view(t.m, theme); });
  }
  // A button of the Cart Cradle body in the Controller view (port 0).
  ImGuiID body_button(const char *label) {
    return ImguiHeadless::id_in(ui.window("cfg_cradle"), 0, label);
  }
  // Picks a kind from the open "##cradlekind" list of a window.
  bool pick_kind(const char *window, const char *label, int kind, const ImguiHeadless::Draw &draw) {
    ImGuiWindow *w = ui.window(window);
    if (!w || !ui.click(ImguiHeadless::id_in(w, "cradle", "##cradlekind"), draw)) return false;
    ui.frame(draw);
    ImGuiWindow *popup = ui.window("##Combo_00");
    return popup && ui.click(ImHashStr(label, 0, ImHashData(&kind, sizeof kind, popup->ID)), draw);
  }

  InTempDir cwd;
  TestModel t;
  LauncherTheme theme{};
  ImguiHeadless ui;
  Dialog dialog;
};

TEST_F(CradleScreens, ControllerViewPicksTheKindAndShowsTheBody) {
  auto draw = view();
  ui.frames(2, draw);
  ASSERT_NE(ui.window("cfg_cradle"), nullptr);
  EXPECT_TRUE(ui.shows_text("MEMORY CRADLE")) << ui.text();
  EXPECT_FALSE(ui.shows_text("Insert cartridge...")) << "kind None has no body";

  ASSERT_TRUE(pick_kind("cfg_cradle", "Cart Cradle", 1, draw));
  EXPECT_EQ(t.m->settings.ccradle_state[0], 1);
  ui.frames(2, draw);
  EXPECT_TRUE(ui.shows_text("Insert cartridge...")) << ui.text();
  EXPECT_TRUE(ui.shows_text("Empty"));
  EXPECT_TRUE(ui.shows_text("No cartridge"));
  EXPECT_FALSE(ui.shows_text("Battery save")) << "no save row without a cartridge";

  ASSERT_TRUE(pick_kind("cfg_cradle", "None", 0, draw));
  EXPECT_EQ(t.m->settings.ccradle_state[0], -1);
  ui.frames(2, draw);
  EXPECT_FALSE(ui.shows_text("Insert cartridge..."));
}

TEST_F(CradleScreens, NoAccessoryBoxBeyondTheAdapterPorts) {
  t.m->profile = &kSystemProfileVexal;  // not cradle-capable, the host offers no ports
  ui.frames(2, view());
  EXPECT_EQ(ui.window("cfg_cradle"), nullptr);
  t.m->ccradle_ports = 1;
  t.m->config_player = 1;  // port 2 is beyond the host's one port
  ui.frames(2, view());
  EXPECT_EQ(ui.window("cfg_cradle"), nullptr);
  t.m->config_player = 0;
  ui.frames(2, view());
  EXPECT_NE(ui.window("cfg_cradle"), nullptr);
}

TEST_F(CradleScreens, BodyInsertsShowsTheInspectionAndRemoves) {
  t.m->settings.ccradle_state[0] = 1;
  snprintf(g_report.title, sizeof g_report.title, "Pocket Tale");
  snprintf(g_report.save, sizeof g_report.save, "3 blocks");
  snprintf(g_report.id, sizeof g_report.id, "QTA");
  g_report.colour = 2;
  dialog.answer = cwd.dir().file("tale.quiblet");
  auto draw = view();
  ui.frames(2, draw);
  ASSERT_TRUE(ui.click(body_button("Insert cartridge...###cart"), draw));
  EXPECT_EQ(dialog.last_title, "Select Quiblet cartridge");
  EXPECT_EQ(std::string(t.m->settings.ccradle_rom_path[0]), dialog.answer);
  ui.frames(2, draw);
  EXPECT_TRUE(ui.shows_text("Pocket Tale")) << ui.text();
  EXPECT_TRUE(ui.shows_text("3 blocks \xC2\xB7 ID QTA")) << ui.text();
  EXPECT_TRUE(ui.shows_text("Change cartridge..."));
  EXPECT_TRUE(ui.shows_text("Default (runtime chooses)"));

  dialog.answer = cwd.dir().file("tale.srm");
  ASSERT_TRUE(ui.click(body_button("Browse save..."), draw));
  EXPECT_EQ(dialog.last_title, "Select battery save");
  EXPECT_EQ(std::string(t.m->settings.ccradle_save_path[0]), dialog.answer);
  ui.frames(2, draw);
  EXPECT_TRUE(ui.shows_text("tale.srm")) << ui.text();
  ASSERT_TRUE(ui.click(body_button("Use default"), draw));
  EXPECT_STREQ(t.m->settings.ccradle_save_path[0], "");

  ASSERT_TRUE(ui.click(body_button("Remove"), draw));
  EXPECT_STREQ(t.m->settings.ccradle_rom_path[0], "");
  EXPECT_EQ(launcher_model_ccradle_enabled(t.m, 0), 1) << "the empty adapter stays on";
  ui.frames(2, draw);
  EXPECT_TRUE(ui.shows_text("No cartridge")) << ui.text();
}

TEST_F(CradleScreens, BodyFallsBackToTheFileNameAndReadsHostTextsBounded) {
  // A failed inspection: the ROM's file name and no save data.
  g_report_answer = 0;
  launcher_model_set_ccradle_rom(t.m, 0, "carts/Tale.quiblet");
  auto draw = view();
  ui.frames(2, draw);
  EXPECT_TRUE(ui.shows_text("Tale.quiblet")) << ui.text();
  EXPECT_TRUE(ui.shows_text("No save data"));

  // A title that fills its field with no end: the save text after it in the
  // record must not be read as part of it.
  g_report_answer = 1;
  memset(g_report.title, 'T', sizeof g_report.title);
  snprintf(g_report.save, sizeof g_report.save, "Save");
  launcher_model_set_ccradle_rom(t.m, 0, "carts/Tale.quiblet");
  ui.frames(2, draw);
  EXPECT_TRUE(ui.shows_text("TTTT")) << ui.text();
  EXPECT_FALSE(ui.shows_text("TSave")) << ui.text();
}

TEST_F(CradleScreens, PanelShowsACardPerPortWithTheAdapterOn) {
  t.m->max_players = 4;
  t.m->ccradle_offered = 1;
  t.m->settings.ccradle_state[0] = 1;
  t.m->settings.ccradle_state[2] = 1;
  auto draw = in_window([this] { panel_ccradle_draw(t.m, &theme); });
  ui.frames(4, draw);  // a card is a region inside a region, each sized by the frame before
  ImGuiWindow *first = ui.window("cradle0");
  ImGuiWindow *third = ui.window("cradle2");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(ui.window("cradle1"), nullptr);
  EXPECT_EQ(ui.window("cradle3"), nullptr);
  EXPECT_TRUE(ui.shows_text("PLAYER 1 - CART CRADLE")) << ui.text();
  EXPECT_TRUE(ui.shows_text("PLAYER 3 - CART CRADLE")) << ui.text();
  // Side by side on a wide window.
  EXPECT_FLOAT_EQ(first->Pos.y, third->Pos.y);
  EXPECT_GT(third->Pos.x, first->Pos.x + first->Size.x);

  // Stacked when two cards of 300 do not fit.
  ui.set_display(500, 720);
  ui.frames(4, draw);
  first = ui.window("cradle0");
  third = ui.window("cradle2");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(third, nullptr);
  EXPECT_FLOAT_EQ(first->Pos.x, third->Pos.x);
  EXPECT_GT(third->Pos.y, first->Pos.y + first->Size.y);

  // No adapter on: nothing at all.
  t.m->settings.ccradle_state[0] = t.m->settings.ccradle_state[2] = -1;
  ui.frames(2, draw);
  EXPECT_EQ(ui.window("pk0"), nullptr);
  EXPECT_FALSE(ui.shows_text("CART CRADLE"));
}

TEST_F(CradleScreens, PlayerCardCarriesThePickerAndTheCardSitsBesideOrBelow) {
  auto draw = in_window([this] { panel_controller_draw(t.m, &theme); });
  ui.frames(2, draw);
  ASSERT_NE(ui.window("player0"), nullptr);
  EXPECT_EQ(ui.window("cradle0"), nullptr);
  ASSERT_TRUE(pick_kind("player0", "Cart Cradle", 1, draw));
  EXPECT_EQ(launcher_model_ccradle_enabled(t.m, 0), 1);
  ui.frames(2, draw);
  ImGuiWindow *card = ui.window("player0");
  ImGuiWindow *cradle = ui.window("cradle0");
  ASSERT_NE(card, nullptr);
  ASSERT_NE(cradle, nullptr);
  EXPECT_GT(cradle->Pos.x, card->Pos.x + card->Size.x) << "beside on a wide panel";

  ui.set_display(560, 900);
  ui.frames(2, draw);
  card = ui.window("player0");
  cradle = ui.window("cradle0");
  ASSERT_NE(cradle, nullptr);
  EXPECT_GT(cradle->Pos.y, card->Pos.y + card->Size.y) << "below on a narrow one";

  // A host that offers the Cart Cradle panel leaves the controller panel empty.
  t.m->ccradle_offered = 1;
  ui.frames(2, draw);
  EXPECT_EQ(ui.window("player0"), nullptr);
}

TEST_F(CradleScreens, LightGunBoxTogglesBothOptions) {
  auto draw = view();
  ui.frames(2, draw);
  EXPECT_EQ(ui.window("cfg_lumrod"), nullptr);
  t.m->bind_tables_hidden = 0;
  t.m->profile = &kSystemProfileVexal;
  t.m->lumrod_offered = 1;
  t.m->binds_in_settings = 1;
  t.m->lumrod_mouse_aim = 1;
  ui.frames(2, draw);
  ASSERT_NE(ui.window("cfg_lumrod"), nullptr);
  EXPECT_TRUE(ui.shows_text("LUMROD (LIGHT GUN)"));
  EXPECT_TRUE(ui.shows_text("The mouse is the Lumrod: move to aim, left-click to fire."));
  ASSERT_TRUE(ui.click("Mouse acts as the Lumrod", draw));
  EXPECT_EQ(t.m->lumrod_mouse_aim, 0);
  EXPECT_EQ(t.m->settings.lumrod_mouse, -1);
  ASSERT_TRUE(ui.click("Show crosshair (hides the OS cursor)", draw));
  EXPECT_EQ(t.m->lumrod_show_crosshair, 1);
  EXPECT_EQ(t.m->settings.lumrod_crosshair, 1);
}

TEST_F(CradleScreens, InputPanelOffersTheMultitapOptions) {
  auto draw = in_window([this] { panel_input_draw(t.m, &theme); });
  t.m->profile = &kSystemProfileSorvex;
  t.m->max_players = 4;
  t.m->pad_mode_offered = 1;
  t.m->config_player = 3;
  ui.frames(2, draw);
  EXPECT_TRUE(ui.shows_text("Multitap analog (hack)")) << ui.text();
  ASSERT_TRUE(ui.click("Multitap", draw));
  EXPECT_EQ(t.m->settings.multitap, 1);
  ASSERT_TRUE(ui.click("Multitap", draw));
  EXPECT_EQ(t.m->settings.multitap, 0);
  EXPECT_EQ(t.m->config_player, 1);
  ASSERT_TRUE(ui.click("Multitap analog (hack)", draw));
  EXPECT_EQ(t.m->settings.multitap_analog, 1);

  // Digital pads only: no analog option.
  t.m->pad_mode_offered = 0;
  t.m->default_pad_mode = 2;
  ui.frames(2, draw);
  EXPECT_TRUE(ui.shows_text("Multitap"));
  EXPECT_FALSE(ui.shows_text("analog"));
}

}  // namespace
