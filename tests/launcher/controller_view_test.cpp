// The Controller view, the Dashboard's player card and the hotkeys and assist
// screens, drawn headless over a Vexal model whose binds live in a temporary
// config.ini: the bind grid, captures, Auto Map, the deadzone range, pad
// profiles and the source choices.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "launcher/keybinds.h"
#include "launcher/launcher_binds.h"
#include "launcher/launcher_imgui_assist.h"
#include "launcher/launcher_imgui_controller.h"
#include "launcher/launcher_imgui_player_panel.h"
#include "launcher/launcher_imgui_widgets.h"
#include "launcher/launcher_model_input.h"
#include "launcher_test_model.h"
#include "support/imgui_headless.h"
#include "support/temp_dir.h"

namespace {
class ControllerView : public ::testing::Test {
 protected:
  void SetUp() override {
    old_cwd_ = get_current_dir_name();
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
    revozeui_keybinds_reset_player(1);
    revozeui_keybinds_reset_player(2);
    theme = launcher_theme_for("vexal");
    g_th = &theme;
    t.m->max_players = 2;
    t.m->player_source_offered = 1;
    config = dir.write("config.ini", "[Controller.g1]\nDeadzone = 33\nName = Den Pad\n");
    testing::internal::CaptureStdout();
    launcher_binds_load(t.m, config.c_str(), nullptr);
    testing::internal::GetCapturedStdout();
    g_pad_count = 0;
    s_automap_i = s_automap_player = -1;
    s_player_tab = 0;
  }
  void TearDown() override {
    g_pad_count = 0;
    s_automap_i = s_automap_player = -1;
    EXPECT_EQ(chdir(old_cwd_), 0);
    free(old_cwd_);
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
  // A bind button of the table in the "cfg_binds" box.
  ImGuiID bind_button(int b) {
    ImGuiWindow *box = ui.window("cfg_binds");
    if (!box) return 0;
    const ImGuiID table = ImHashStr("binds", 0, box->ID);
    return ImHashStr("x###cap", 0, ImHashData(&b, sizeof b, table));
  }
  void gamepad(int p, const char *name, const char *guid, int device = 0) {
    launcher_model_set_source(t.m, p, 2, device, name, guid);
  }

  TempDir dir;
  TestModel t;
  LauncherTheme theme{};
  ImguiHeadless ui;
  std::string config;
  char *old_cwd_ = nullptr;
};
}  // namespace

TEST(PadCodeLabels, ButtonsAxesAndChords) {
  const struct {
    int code;
    const char *text;
  } cases[] = {{0, "(unbound)"},     {-3, "(unbound)"}, {1, "a"},        {5, "select"},
               {10, "l1"},           {11, "r1"},        {8, "l3"},       {101, "leftx+"},
               {100, "leftx-"},      {107, "righty+"},  {998, "axis-"},  {1000, "(unbound)"},
               {1005, "a + x"},      {1000 + (1 << 4) + (1 << 6), "select + start"}};
  for (const auto &c : cases) {
    char out[96];
    settings_pad_label(c.code, out, sizeof out);
    EXPECT_STREQ(out, c.text) << c.code;
  }
  char small[4];
  settings_pad_label(1005, small, sizeof small);
  EXPECT_STREQ(small, "a +");
  EXPECT_STREQ(settings_pad_button_label(99), "button");
}

TEST_F(ControllerView, VexalBindTableIsTheThreeByFourGrid) {
  t.m->settings.player_source[0] = 1;
  auto draw = view();
  ui.frame(draw);
  ui.frame(draw);
  std::vector<ImRect> r(12);
  for (int b = 0; b < 12; b++) {
    auto rect = ui.item_rect(bind_button(b), draw);
    ASSERT_TRUE(rect.has_value()) << b;
    r[size_t(b)] = *rect;
  }
  // First row Up, A, L; last row Right, Y, Select.
  EXPECT_FLOAT_EQ(r[0].Min.y, r[4].Min.y);
  EXPECT_FLOAT_EQ(r[0].Min.y, r[8].Min.y);
  EXPECT_LT(r[0].Max.x, r[4].Min.x);
  EXPECT_LT(r[4].Max.x, r[8].Min.x);
  EXPECT_FLOAT_EQ(r[3].Min.y, r[7].Min.y);
  EXPECT_FLOAT_EQ(r[3].Min.y, r[11].Min.y);
  EXPECT_GT(r[3].Min.y, r[2].Min.y);
  EXPECT_GT(r[2].Min.y, r[0].Min.y);
  EXPECT_TRUE(ui.shows_text("Right Shift")) << ui.text();  // Select's key from keybinds.ini

  ui.click_at(r[8].GetCenter(), draw);
  EXPECT_TRUE(t.m->capturing);
  EXPECT_EQ(t.m->capture_index, 8);
  EXPECT_FALSE(t.m->capture_pad);
  ui.frame(draw);
  EXPECT_TRUE(ui.shows_text("[ press a key... ]"));
  EXPECT_TRUE(ui.shows_text("Listening... (Esc cancels, Backspace unbinds)"));
}

TEST_F(ControllerView, AutoMapWalksTheButtonsInConsoleOrder) {
  t.m->settings.player_source[0] = 1;
  auto draw = view();
  ASSERT_TRUE(ui.click("Auto Map All", draw));
  std::vector<int> order;
  for (int guard = 0; guard < 40 && s_automap_i >= 0; guard++) {
    ui.frame(draw);
    if (t.m->capturing) {
      order.push_back(t.m->capture_index);
      EXPECT_FALSE(t.m->capture_pad);
      launcher_model_cancel_capture(t.m);
    }
  }
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  EXPECT_EQ(s_automap_player, -1);

  // Escape stops it.
  ASSERT_TRUE(ui.click("Auto Map All", draw));
  ui.frame(draw);
  launcher_model_cancel_capture(t.m);
  ui.press_key(ImGuiKey_Escape, draw);
  EXPECT_EQ(s_automap_i, -1);
}

TEST_F(ControllerView, GamepadPlayerEditsThePadColumn) {
  gamepad(0, "Pad One", "g1");
  launcher_binds_refresh(t.m);
  auto draw = view();
  ui.frame(draw);
  ui.frame(draw);
  EXPECT_TRUE(ui.shows_text("D-Pad Up")) << ui.text();
  ASSERT_TRUE(ui.click(bind_button(4), draw));  // A
  EXPECT_TRUE(t.m->capturing);
  EXPECT_TRUE(t.m->capture_pad);
  EXPECT_EQ(t.m->capture_index, 4);
  ui.frame(draw);
  EXPECT_TRUE(ui.shows_text("[ press a button... ]"));
}

TEST_F(ControllerView, DeadzoneRangeFollowsTheValue) {
  auto draw = view();
  auto slide_right = [&] {
    auto r = ui.item_rect(ImHashStr("##dz", 0, ui.window("cfg_src")->ID), draw);
    ASSERT_TRUE(r.has_value());
    ui.click_at(ImVec2(r->Max.x - 1, r->GetCenter().y), draw);
  };
  t.m->settings.deadzone_pct[0] = 70;
  ui.frame(draw);
  slide_right();
  EXPECT_EQ(t.m->settings.deadzone_pct[0], 100);
  t.m->settings.deadzone_pct[0] = 40;
  ui.frame(draw);
  slide_right();
  EXPECT_EQ(t.m->settings.deadzone_pct[0], 50);
}

TEST_F(ControllerView, ProfileButtonsNeedAPadWithGuid) {
  t.m->settings.player_source[0] = 1;
  auto draw = view();
  ui.frame(draw);
  ui.click("Save Profile", draw);
  EXPECT_EQ(dir.read("config.ini").find("Controls ="), std::string::npos);

  gamepad(0, "Pad One", "g2");
  t.m->settings.deadzone_pct[0] = 12;
  ASSERT_TRUE(ui.click("Save Profile", draw));
  EXPECT_NE(dir.read("config.ini").find("[Controller.g2]\nControls = DpadUp,"), std::string::npos);
  EXPECT_NE(dir.read("config.ini").find("Deadzone = 12\nName = Pad One\n"), std::string::npos);

  ASSERT_TRUE(ui.click("Rename", draw));
  ui.frame(draw);
  ImGuiWindow *modal = ui.window("Rename Controller");
  ASSERT_NE(modal, nullptr);
  // The field starts with the pad's name; clear it, then OK stays disabled.
  ASSERT_TRUE(ui.click(ImguiHeadless::id_in(modal, "##vexal_rename_pad"), draw));
  ui.key_mods(true, false, false);
  ui.press_key(ImGuiKey_A, draw);
  ui.key_mods(false, false, false);
  ui.press_key(ImGuiKey_Backspace, draw);
  ui.click(ImguiHeadless::id_in(modal, "OK"), draw);
  EXPECT_STREQ(t.m->pad_name[0], "Pad One");
  ASSERT_NE(ui.window("Rename Controller"), nullptr);
  ASSERT_TRUE(ui.click(ImguiHeadless::id_in(modal, "##vexal_rename_pad"), draw));
  ui.type_text("Couch Pad");
  ui.frame(draw);
  ui.press_key(ImGuiKey_Enter, draw);
  ui.frame(draw);
  EXPECT_STREQ(t.m->pad_name[0], "Couch Pad");
  EXPECT_NE(dir.read("config.ini").find("Name = Couch Pad\nNameCustom = 1\n"), std::string::npos);
  EXPECT_EQ(ui.window("Rename Controller"), nullptr);

  ASSERT_TRUE(ui.click("Delete Profile", draw));
  EXPECT_FALSE(launcher_binds_vexal_profile_exists(t.m, 1));
}

TEST_F(ControllerView, SourceChoicesGivePadsAndApplyTheirProfiles) {
  g_pad_count = 1;
  g_pads[0] = {};
  g_pads[0].id = 4;
  launcher_copy_text(g_pads[0].name, sizeof g_pads[0].name, "Gamepad");
  launcher_copy_text(g_pads[0].guid, sizeof g_pads[0].guid, "g1");
  auto draw = view();
  ASSERT_TRUE(ui.click("##csrc", draw));
  ui.frame(draw);
  EXPECT_TRUE(ui.shows_text("Controller")) << ui.text();  // "Gamepad" is shown as Controller
  auto choice = [&](int index) {
    ImGuiWindow *popup = ui.window("##Combo_00");
    return popup ? ImHashStr("Controller", 0, ImHashData(&index, sizeof index, popup->ID)) : 0;
  };
  ASSERT_TRUE(ui.click(choice(0), draw));
  EXPECT_EQ(t.m->settings.player_source[0], 2);
  EXPECT_STREQ(t.m->settings.pad_guid[0], "g1");
  EXPECT_EQ(t.m->settings.deadzone_pct[0], 33);  // from [Controller.g1]
  EXPECT_STREQ(t.m->pad_name[0], "Den Pad");

  // Player 2 cannot take the pad player 1 uses.
  t.m->config_player = 1;
  ui.frame(draw);
  ASSERT_TRUE(ui.click("##csrc", draw));
  ui.frame(draw);
  ui.click(choice(0), draw);
  EXPECT_NE(t.m->settings.player_source[1], 2);
  EXPECT_STREQ(t.m->settings.pad_guid[1], "");

  // The disabled choice left the list open; with no pad connected it says so.
  g_pad_count = 0;
  ui.frames(2, draw);
  EXPECT_TRUE(ui.shows_text("(no gamepad connected)")) << ui.text();
}

TEST_F(ControllerView, PlayerCardShowsTheConnectionAndOpensTheController) {
  t.m->max_players = 1;
  s_player_tab = 3;
  auto draw = in_window([this] { panel_controller_draw(t.m, &theme); });
  ui.frames(2, draw);
  EXPECT_EQ(s_player_tab, 0);
  EXPECT_TRUE(ui.shows_text("not assigned")) << ui.text();
  EXPECT_FALSE(ui.item_rect("PLAYER 1###ptab0", draw).has_value());
  t.m->settings.player_source[0] = 1;
  ui.frames(2, draw);
  EXPECT_TRUE(ui.shows_text("connected"));
  EXPECT_FALSE(ui.shows_text("not assigned"));
  ASSERT_TRUE(ui.click("Configure", draw));
  EXPECT_EQ(t.m->view, kLauncherViewController);
  EXPECT_EQ(t.m->config_player, 0);

  t.m->max_players = 2;
  ui.frame(draw);
  ASSERT_TRUE(ui.click("PLAYER 2###ptab1", draw));
  EXPECT_EQ(s_player_tab, 1);
  ASSERT_TRUE(ui.click("Configure", draw));
  EXPECT_EQ(t.m->config_player, 1);
}

TEST_F(ControllerView, HotkeysPanelListsTheOfferedSetAndStartsCaptures) {
  LauncherSystemProfile bare = *t.m->profile;
  bare.hotkey_mask = 0;
  t.m->profile = &bare;
  t.m->solar_offered = 1;
  EXPECT_EQ(hotkeys_shown(t.m), (1u << 11) | (1u << 12) | (1u << 13));
  t.m->open_launcher_hotkey_offered = 1;
  EXPECT_EQ(hotkeys_shown(t.m) & (1u << 16), 1u << 16);
  t.m->profile = nullptr;
  t.m->solar_offered = 0;
  t.m->open_launcher_hotkey_offered = 0;
  EXPECT_EQ(hotkeys_shown(t.m), 0x7FFu);
  EXPECT_EQ(hotkey_columns(300), 1);
  EXPECT_EQ(hotkey_columns(600), 2);
  EXPECT_EQ(hotkey_columns(900), 3);
  EXPECT_EQ(hotkey_columns(5000), 3);

  t.m->profile = &kSystemProfileVexal;
  auto draw = in_window([this] { panel_hotkeys_draw(t.m, &theme); });
  ui.frames(2, draw);
  EXPECT_TRUE(ui.shows_text("Alt+Return")) << ui.text();
  ImGuiWindow *box = ui.window("hotkeys");
  ASSERT_NE(box, nullptr);
  int index = 1;  // Reset
  const ImGuiID table = ImHashStr("hk", 0, box->ID);
  ASSERT_TRUE(ui.click(ImHashStr("x###hk", 0, ImHashData(&index, sizeof index, table)), draw));
  EXPECT_TRUE(t.m->hotkey_capturing);
  EXPECT_EQ(t.m->hotkey_capture_index, 1);
}

TEST_F(ControllerView, AssistPageShowsOnlyWhatIsOffered) {
  t.m->ff_speed_min = t.m->ff_speed_max = 4;
  auto draw = in_window([this] { draw_assist_tools(t.m, theme); });
  ui.frames(2, draw);
  EXPECT_TRUE(ui.shows_text("This optional host mode enables")) << ui.text();
  EXPECT_FALSE(ui.shows_text("FAST-FORWARD SPEED"));
  EXPECT_FALSE(ui.shows_text("HOST SHORTCUTS"));
  ASSERT_TRUE(ui.click("Enable Assist Tools / Cheats", draw));
  EXPECT_EQ(t.m->settings.assist_enabled, 1);

  const char *names[2] = {"Refill", "Warp"};
  t.m->ff_speed_max = 8;
  t.m->binds_in_settings = 1;
  t.m->assist_action_names = names;
  t.m->assist_action_count = 2;
  t.m->settings.assist_key_binds[1] = SDL_SCANCODE_F2;
  ui.frames(2, draw);
  EXPECT_TRUE(ui.shows_text("FAST-FORWARD SPEED"));
  EXPECT_TRUE(ui.shows_text("HOST SHORTCUTS"));
  EXPECT_TRUE(ui.shows_text("F2"));
  // Off the Sorvex family the controller column is always there.
  EXPECT_TRUE(ui.shows_text("(unbound)"));
  EXPECT_FALSE(ui.shows_text("Controller shortcuts hidden"));
  ImGuiWindow *page = ui.window("assist_tools_page");
  ASSERT_NE(page, nullptr);
  int row = 1;
  const ImGuiID table = ImHashStr("assist_binds", 0, page->ID);
  ASSERT_TRUE(ui.click(ImHashStr("x###pad", 0, ImHashData(&row, sizeof row, table)), draw));
  EXPECT_TRUE(t.m->capturing && t.m->capture_assist && t.m->capture_pad);
  EXPECT_EQ(t.m->capture_index, 1);
  ui.frame(draw);
  EXPECT_TRUE(ui.shows_text("[ press a button... ]"));
}

TEST_F(ControllerView, MotionBoxFindsPlayerOnesPadAndItsGyro) {
  t.m->gyro_offered = 1;
  t.m->settings.gyro_sensitivity = 2;
  auto draw = view();
  ui.frames(2, draw);
  EXPECT_TRUE(ui.shows_text("No gyro controller detected")) << ui.text();
  EXPECT_TRUE(ui.shows_text("Output +0 / 1536"));

  g_pad_count = 1;
  g_pads[0] = {};
  g_pads[0].id = 9;
  launcher_copy_text(g_pads[0].name, sizeof g_pads[0].name, "Motion Pad");
  launcher_copy_text(g_pads[0].guid, sizeof g_pads[0].guid, "gm");
  gamepad(0, "Motion Pad", "gm", 9);
  ui.frames(2, draw);
  EXPECT_TRUE(ui.shows_text("Selected controller has no gyro sensor")) << ui.text();
  g_pads[0].gyro_valid = 1;
  g_pads[0].gyro_value = 10;  // -128 x 10 x 2 is past the limit
  ui.frames(2, draw);
  EXPECT_TRUE(ui.shows_text("Output -1536 / 1536")) << ui.text();
  EXPECT_TRUE(ui.shows_text("Sensor +10.00 rad/s"));
  // Other players have no motion box.
  t.m->config_player = 1;
  ui.frames(2, draw);
  EXPECT_FALSE(ui.shows_text("Output"));
}

TEST_F(ControllerView, MouseBoxBindsClicksToButtons) {
  t.m->mouse_offered = 1;
  t.m->settings.player_source[0] = 1;
  t.m->settings.mouse_binds[1] = 99;  // past the profile's buttons: shown as None
  auto draw = view();
  ui.frames(2, draw);
  EXPECT_TRUE(ui.shows_text("Right click")) << ui.text();
  ImGuiWindow *box = ui.window("cfg_mouse");
  ASSERT_NE(box, nullptr);
  int row = 0;
  ASSERT_TRUE(ui.click(ImHashStr("##mbtn", 0, ImHashData(&row, sizeof row, box->ID)), draw));
  ui.frame(draw);
  ImGuiWindow *popup = ui.window("##Combo_00");
  ASSERT_NE(popup, nullptr);
  int b = 5;  // the sixth button of the Vexal pad
  ASSERT_TRUE(ui.click(ImHashStr(kSystemProfileVexal.pad_buttons[5].name, 0,
                                 ImHashData(&b, sizeof b, popup->ID)),
                       draw));
  EXPECT_EQ(t.m->settings.mouse_binds[0], 5);
  // A gamepad player has no mouse box.
  gamepad(0, "Pad", "gx");
  ui.frames(2, draw);
  EXPECT_EQ(ui.window("cfg_mouse"), nullptr);
}
