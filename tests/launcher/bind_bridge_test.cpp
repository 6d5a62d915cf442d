// The bind bridge on this program's console family: display texts from the
// launcher keybinds copy and config.ini, hotkey and pad edits written back to
// config.ini, and the per-pad profile sections.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "launcher/keybinds.h"
#include "launcher/launcher_binds.h"
#include "launcher/launcher_input.h"
#include "launcher/launcher_model_input.h"
#include "launcher_test_model.h"
#include "support/temp_dir.h"

namespace {
// A Vexal model whose bridge reads dir/config.ini; the keybinds copy lives in
// the working directory, so the test runs inside its own folder.
class BindBridge : public ::testing::Test {
 protected:
  void SetUp() override {
    old_cwd_ = get_current_dir_name();
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
    revozeui_keybinds_reset_player(1);
    revozeui_keybinds_reset_player(2);
  }
  void TearDown() override {
    EXPECT_EQ(chdir(old_cwd_), 0);
    free(old_cwd_);
  }
  void load(const std::string &config_text, bool write = true) {
    if (write) dir.write("config.ini", config_text);
    config = dir.file("config.ini");
    testing::internal::CaptureStdout();
    launcher_binds_load(t.m, config.c_str(), nullptr);
    testing::internal::GetCapturedStdout();
  }
  std::string config_text() { return dir.read("config.ini"); }

  TempDir dir;
  TestModel t;
  std::string config;
  char *old_cwd_ = nullptr;
};

LauncherPadInfo pad(int id, const char *name, const char *guid) {
  LauncherPadInfo p{};
  p.id = id;
  launcher_copy_text(p.name, sizeof p.name, name);
  launcher_copy_text(p.guid, sizeof p.guid, guid);
  return p;
}
}  // namespace

TEST(BindBridgeText, KeyCodesShowMouseNamesScancodeNamesOrUnbound) {
  const struct {
    int32_t code;
    const char *text;
  } cases[] = {{0, "(unbound)"},  {513, "Mouse1"},      {517, "Mouse5"},
               {518, "(unbound)"}, {SDL_SCANCODE_A, "A"}, {SDL_SCANCODE_RETURN, "Return"},
               {-4, "(unbound)"}};
  for (const auto &c : cases) {
    char out[32] = "x";
    key_display_text(c.code, out);
    EXPECT_STREQ(out, c.text) << c.code;
  }
}

TEST(BindBridgeText, GamepadTokensGetCanonicalLabelsIgnoringCase) {
  const struct {
    const char *token, *label;
  } cases[] = {{"lb", "L1"},           {"RB", "R1"},          {"dpadleft", "D-Pad Left"},
               {"DPADUP", "D-Pad Up"}, {"l2", "L2"},          {"r3", "R3"},
               {"back", "Back"},       {"Paddle1", "Paddle1"},
               {"AVeryLongTokenThatGoesOnAndOnForEver", "AVeryLongTokenThatGoesOnAndOnFo"}};
  for (const auto &c : cases) {
    char out[32];
    vexal_gamepad_label(c.token, out);
    EXPECT_STREQ(out, c.label) << c.token;
  }
}

TEST(BindBridgeText, KalderPadLabelsNameButtonsAndAxisDirections) {
  char out[32];
  kalder_pad_label(1, SDL_CONTROLLER_BUTTON_A, 0, out);
  EXPECT_STREQ(out, "a");
  kalder_pad_label(2, SDL_CONTROLLER_AXIS_LEFTX, -1, out);
  EXPECT_STREQ(out, "leftx-");
  kalder_pad_label(2, 99, 0, out);
  EXPECT_STREQ(out, "axis+");
  kalder_pad_label(1, 99, 0, out);
  EXPECT_STREQ(out, "(unbound)");
  kalder_pad_label(3, 0, 0, out);
  EXPECT_STREQ(out, "(unbound)");
}

TEST_F(BindBridge, WithoutConfigHotkeysShowTheirDefaultsAndPadsTheDefaultMap) {
  load("", false);
  EXPECT_STREQ(t.m->hotkey_labels[0], "Alt+Return");
  EXPECT_STREQ(t.m->hotkey_labels[5], "");
  EXPECT_STREQ(t.m->hotkey_labels[17], "F9");
  // Screen order Up Down Left Right A B X Y L R Start Select.
  const char *pads[12] = {"D-Pad Up", "D-Pad Down", "D-Pad Left", "D-Pad Right", "B", "A",
                          "Y",        "X",          "L1",         "R1",          "Start", "Back"};
  for (int p = 0; p < 2; p++)
    for (int i = 0; i < 12; i++) EXPECT_STREQ(t.m->pad_labels[p][i], pads[i]) << p << " " << i;
  // Keys come from the keybinds copy in its screen order.
  EXPECT_STREQ(t.m->key_labels[0][0], "Up");
  EXPECT_STREQ(t.m->key_labels[0][4], "X");
  EXPECT_STREQ(t.m->key_labels[1][11], "Right Shift");
  EXPECT_FALSE(dir.read("keybinds.ini").empty());  // created in the working folder
}

TEST_F(BindBridge, KeyMapSectionIsReadWithCommentsCaseAndLaterLines) {
  load("[KeyMap]\n"
       "pause = none\n"
       "Reset = Ctrl+T   # was Ctrl+R\n"
       "Turbo = Q\n"
       "turbo = W\n"
       "Rewind = (UNBOUND)\n"
       "# Fullscreen = F11\n"
       "[ KeyMap ]\n"
       "Fullscreen = F12\n"
       "[Other]\n"
       "VolumeUp = U\n"
       "[keymap]\n"
       "OpenLauncher = F1\r\n"
       "SomethingElse = K\n");
  EXPECT_STREQ(t.m->hotkey_labels[2], "(unbound)");
  EXPECT_STREQ(t.m->hotkey_labels[1], "Ctrl+T");
  EXPECT_STREQ(t.m->hotkey_labels[4], "W");
  EXPECT_STREQ(t.m->hotkey_labels[14], "(unbound)");
  EXPECT_STREQ(t.m->hotkey_labels[0], "Alt+Return");  // blanked header did not open it
  EXPECT_STREQ(t.m->hotkey_labels[7], "Keypad +");
  EXPECT_STREQ(t.m->hotkey_labels[16], "F1");
}

TEST_F(BindBridge, GamepadMapListsKeepDefaultsPastShortValuesAndDropExtras) {
  load("[gamepadmap]\n"
       "; Controls = A, A, A\n"
       "Controls = dpadleft, , Y, X, Back  # swapped\n"
       "ControlsP2 = A, B, X, Y, Lb, Rb, L2, R2, L3, R3, Start, Back, Guide, DpadUp\n"
       "Controls = R3\n");
  VexalPadTokens t1, t2;
  vexal_gamepad_read_config_order(0, t1);
  vexal_gamepad_read_config_order(1, t2);
  const char *want1[12] = {"dpadleft", "", "Y", "X", "Back", "Start",
                           "B",        "A", "Y", "X", "Lb",  "Rb"};
  const char *want2[12] = {"A", "B", "X", "Y", "Lb", "Rb", "L2", "R2", "L3", "R3", "Start", "Back"};
  for (int i = 0; i < 12; i++) {
    EXPECT_STREQ(t1[i], want1[i]) << i;
    EXPECT_STREQ(t2[i], want2[i]) << i;
  }
  EXPECT_STREQ(t.m->pad_labels[0][0], "D-Pad Left");
  EXPECT_STREQ(t.m->pad_labels[0][1], "(unbound)");
  EXPECT_STREQ(t.m->pad_labels[0][11], "Back");  // Select
  EXPECT_STREQ(t.m->pad_labels[1][10], "R1");  // screen Start reads config position 5
  EXPECT_STREQ(t.m->pad_labels[1][8], "Start");  // screen L reads position 10
}

TEST_F(BindBridge, OnlyPlayersOneAndTwoGetTexts) {
  launcher_copy_text(t.m->key_labels[2][0], 32, "marker");
  launcher_copy_text(t.m->pad_labels[2][0], 32, "marker");
  load("", false);
  EXPECT_STREQ(t.m->key_labels[2][0], "marker");
  EXPECT_STREQ(t.m->pad_labels[2][0], "marker");
}

TEST_F(BindBridge, HotkeysAreWrittenWithModifiersInFixedOrder) {
  load("[KeyMap]\nReset = Ctrl+R\n");
  launcher_binds_set_hotkey(t.m, 1, SDLK_F5, KMOD_LSHIFT | KMOD_RCTRL);
  EXPECT_EQ(config_text(), "[KeyMap]\nReset = Ctrl+Shift+F5\n");
  EXPECT_STREQ(t.m->hotkey_labels[1], "Ctrl+Shift+F5");
  launcher_binds_set_hotkey(t.m, 4, SDLK_a, KMOD_LALT | KMOD_LCTRL | KMOD_NUM);
  EXPECT_NE(config_text().find("Turbo = Ctrl+Alt+A\n"), std::string::npos);
  launcher_binds_set_hotkey(t.m, 1, 0, KMOD_CTRL);
  EXPECT_NE(config_text().find("Reset = None\n"), std::string::npos);
  EXPECT_STREQ(t.m->hotkey_labels[1], "(unbound)");
  launcher_binds_set_hotkey(t.m, 2, SDL_SCANCODE_TO_KEYCODE(SDL_Scancode(511)), KMOD_SHIFT);
  EXPECT_NE(config_text().find("Pause = None\n"), std::string::npos);
  EXPECT_STREQ(t.m->hotkey_labels[2], "(unbound)");
  const std::string before = config_text();
  launcher_binds_set_hotkey(t.m, 18, SDLK_F6, 0);
  launcher_binds_set_hotkey(t.m, -1, SDLK_F6, 0);
  EXPECT_EQ(config_text(), before);
}

TEST_F(BindBridge, KeysGoToTheKeybindsCopyInScreenOrder) {
  load("", false);
  testing::internal::CaptureStdout();
  launcher_binds_set_button(t.m, 1, 4, SDL_SCANCODE_K);  // screen A -> row "a"
  launcher_binds_set_button(t.m, 2, 11, 0);              // screen Select -> row "select"
  launcher_binds_set_button(t.m, 3, 0, SDL_SCANCODE_J);  // no third player
  launcher_binds_set_button(t.m, 1, 12, SDL_SCANCODE_J);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(revozeui_keybinds_get_button(1, 0), SDL_SCANCODE_K);
  EXPECT_EQ(revozeui_keybinds_get_button(2, 7), 0);
  EXPECT_STREQ(t.m->key_labels[0][4], "K");
  EXPECT_STREQ(t.m->key_labels[1][11], "(unbound)");
  const std::string file = dir.read("keybinds.ini");
  EXPECT_NE(file.find("[player1]\na       = K\n"), std::string::npos);
  EXPECT_NE(file.find("select  = None\n"), std::string::npos);
  EXPECT_EQ(file.find(" = J\n"), std::string::npos);
}

TEST_F(BindBridge, PadInputsBecomeTokensAndUnmappableOnesChangeNothing) {
  load("", false);
  // A first binding creates config.ini with only that player's list.
  launcher_binds_set_pad_button(t.m, 1, 8, 1, SDL_CONTROLLER_BUTTON_LEFTSHOULDER + 0, 0);
  EXPECT_EQ(config_text(), "[GamepadMap]\nControls = DpadUp, DpadDown, DpadLeft, DpadRight, "
                           "Back, Start, B, A, Y, X, Lb, Rb\n");
  const struct {
    int kind, code, direction;
    const char *token;  // null: no change
  } cases[] = {{1, 0, 0, "A"},   {1, 5, 0, "Guide"},  {1, 14, 0, "DpadRight"}, {1, 15, 0, nullptr},
               {2, 4, 0, "L2"},  {2, 5, 1, "R2"},     {2, 4, -1, nullptr},     {2, 0, 1, nullptr},
               {3, 0, 0, nullptr}, {0, 7, 0, ""}};
  for (const auto &c : cases) {
    launcher_binds_set_pad_button(t.m, 2, 0, 1, 1, 0);  // screen Up <- "B"
    launcher_binds_set_pad_button(t.m, 2, 0, c.kind, c.code, c.direction);
    VexalPadTokens tokens;
    vexal_gamepad_read_config_order(1, tokens);
    EXPECT_STREQ(tokens[0], c.token ? c.token : "B") << c.kind << " " << c.code;
    char label[32];
    vexal_gamepad_label(c.token ? c.token : "B", label);
    EXPECT_STREQ(t.m->pad_labels[1][0], c.token && !c.token[0] ? "(unbound)" : label);
  }
  EXPECT_NE(config_text().find("ControlsP2 = , DpadDown,"), std::string::npos);
  // Screen Start sits at config position 5.
  launcher_binds_set_pad_button(t.m, 1, 10, 1, 2, 0);
  VexalPadTokens t1;
  vexal_gamepad_read_config_order(0, t1);
  EXPECT_STREQ(t1[5], "X");
  const std::string before = config_text();
  launcher_binds_set_pad_button(t.m, 3, 0, 1, 0, 0);
  launcher_binds_set_pad_button(t.m, 1, 12, 1, 0, 0);
  EXPECT_EQ(config_text(), before);
}

TEST_F(BindBridge, ResettingAPlayerRestoresKeysAndGamepadList) {
  load("[GamepadMap]\nControls = A, A\nControlsP2 = A, A, A\n");
  testing::internal::CaptureStdout();
  launcher_binds_set_button(t.m, 2, 0, SDL_SCANCODE_W);
  launcher_binds_set_button(t.m, 1, 0, SDL_SCANCODE_W);
  launcher_binds_reset_player(t.m, 2);
  launcher_binds_reset_player(t.m, 3);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(revozeui_keybinds_get_button(2, 8), SDL_SCANCODE_UP);
  EXPECT_EQ(revozeui_keybinds_get_button(1, 8), SDL_SCANCODE_W);
  EXPECT_STREQ(t.m->key_labels[1][0], "Up");
  EXPECT_STREQ(t.m->pad_labels[1][0], "D-Pad Up");
  EXPECT_EQ(config_text(), "[GamepadMap]\nControls = A, A\nControlsP2 = DpadUp, DpadDown, "
                           "DpadLeft, DpadRight, Back, Start, B, A, Y, X, Lb, Rb\n");
}

TEST_F(BindBridge, ProfilesSaveRenameApplyAndDelete) {
  load("[GamepadMap]\nControls = A, B, X\n");
  launcher_model_set_source(t.m, 0, 2, 7, "Pad Seven", "03aa");
  t.m->settings.deadzone_pct[0] = 130;
  launcher_binds_save_vexal_gamepad(t.m, 1);
  EXPECT_NE(config_text().find("[Controller.03aa]\nControls = A, B, X, DpadRight, Back, Start, "
                               "B, A, Y, X, Lb, Rb\nDeadzone = 100\nName = Pad Seven\n"),
            std::string::npos);
  EXPECT_TRUE(launcher_binds_vexal_profile_exists(t.m, 1));
  launcher_binds_rename_vexal_gamepad(t.m, 1, "Couch #2");
  EXPECT_STREQ(t.m->pad_name[0], "Couch #2");
  EXPECT_NE(config_text().find("Name = Couch #2\nNameCustom = 1\n"), std::string::npos);
  launcher_binds_rename_vexal_gamepad(t.m, 1, "");
  EXPECT_STREQ(t.m->pad_name[0], "Couch #2");

  // Applying to player 2 (same pad GUID): list, deadzone and name come back.
  launcher_model_set_source(t.m, 1, 2, 8, "Other", "03AA");
  launcher_binds_apply_vexal_pad_profile(t.m, 2);
  EXPECT_EQ(t.m->settings.deadzone_pct[1], 100);
  EXPECT_STREQ(t.m->pad_name[1], "Couch #2");  // "#" is kept: profiles cut no comments
  EXPECT_NE(config_text().find("ControlsP2 = A, B, X, DpadRight,"), std::string::npos);
  EXPECT_STREQ(t.m->pad_labels[1][0], "A");

  launcher_binds_delete_vexal_gamepad(t.m, 1);
  EXPECT_FALSE(launcher_binds_vexal_profile_exists(t.m, 1));
  EXPECT_NE(config_text().find("[Controller.03aa]\nControls = \nDeadzone = \nName = \n"
                               "NameCustom = 0\n"),
            std::string::npos);
  EXPECT_STREQ(t.m->pad_name[0], "Couch #2");  // the model is not changed
}

TEST_F(BindBridge, ProfileValuesMatchIgnoringCaseAndClampTheDeadzone) {
  const struct {
    const char *deadzone_line;
    int want;
  } cases[] = {{"Deadzone = 150\n", 100}, {"Deadzone = -3\n", 0}, {"Deadzone =\n", 10},
               {"", 10},                  {"Deadzone = 25%\n", 25}, {"Deadzone = x\n", 0}};
  for (const auto &c : cases) {
    load(std::string("[CONTROLLER.ABCD]\n; Name = Commented\nName = Pad\n") + c.deadzone_line);
    launcher_model_set_source(t.m, 0, 2, 1, "Gamepad", "abcd");
    t.m->settings.deadzone_pct[0] = 55;
    launcher_binds_apply_vexal_pad_profile(t.m, 1);
    EXPECT_EQ(t.m->settings.deadzone_pct[0], c.want) << c.deadzone_line;
    EXPECT_STREQ(t.m->pad_name[0], "Pad");
  }
  char out[8] = "x";
  EXPECT_EQ(vexal_profile_get("", "Name", out, sizeof out), 0);
  EXPECT_STREQ(out, "");
  EXPECT_EQ(vexal_profile_get("abcd", "Name", out, 3), 1);
  EXPECT_STREQ(out, "Pa");
}

TEST_F(BindBridge, ConnectedPadsGoToGamepadPlayersWithoutOne) {
  load("[Controller.g2]\nName = Named In Profile\n");
  t.m->settings.player_source[0] = 2;
  t.m->settings.player_source[1] = 2;
  LauncherPadInfo pads[3] = {pad(4, "First", ""), pad(5, "Second", "g1"), pad(6, "Third", "g2")};
  launcher_binds_hydrate_vexal_pad_names(t.m, pads, 3);
  EXPECT_STREQ(t.m->settings.pad_guid[0], "g1");
  EXPECT_STREQ(t.m->pad_name[0], "Second");
  EXPECT_EQ(t.m->pad_device_id[0], 5);
  EXPECT_STREQ(t.m->settings.pad_guid[1], "g2");
  EXPECT_STREQ(t.m->pad_name[1], "Named In Profile");

  // One pad: player 2 stays without one.
  launcher_model_set_source(t.m, 0, 2, 0, nullptr, nullptr);
  launcher_model_set_source(t.m, 1, 2, 0, nullptr, nullptr);
  launcher_binds_hydrate_vexal_pad_names(t.m, pads + 1, 1);
  EXPECT_STREQ(t.m->settings.pad_guid[0], "g1");
  EXPECT_STREQ(t.m->settings.pad_guid[1], "");
  // A keyboard player is left alone; a renamed pad's name follows the device.
  launcher_model_set_source(t.m, 1, 1, 0, nullptr, nullptr);
  LauncherPadInfo renamed = pad(9, "Renamed", "g1");
  launcher_binds_hydrate_vexal_pad_names(t.m, &renamed, 1);
  EXPECT_STREQ(t.m->pad_name[0], "Renamed");
  EXPECT_EQ(t.m->pad_device_id[0], 9);
  EXPECT_STREQ(t.m->settings.pad_guid[1], "");
}

TEST_F(BindBridge, OtherFamiliesLeaveTheVexalFilesAlone) {
  t.m->profile = &kSystemProfileSorvex;
  load("[KeyMap]\nTurbo = Q\n");
  EXPECT_STREQ(t.m->hotkey_labels[4], "Q");
  launcher_binds_set_pad_button(t.m, 1, 0, 1, 0, 0);
  launcher_binds_save_vexal_gamepad(t.m, 1);
  EXPECT_EQ(config_text(), "[KeyMap]\nTurbo = Q\n");
}

TEST_F(BindBridge, LumrodFlagsComeFromTheBindFileOrTheSettings) {
  t.m->profile = &kSystemProfilePellor;
  const std::string binds = dir.write("pellor.ini", "[lumrod]\nmouse = false\n");
  config = dir.write("config.ini", "");
  launcher_binds_load(t.m, config.c_str(), binds.c_str());
  EXPECT_FALSE(t.m->lumrod_mouse_aim);
  EXPECT_TRUE(t.m->lumrod_show_crosshair);  // not in the file: on

  launcher_binds_set_lumrod(1, 0);
  // The Pellor store also gave the file the camera keys it lacked.
  EXPECT_EQ(dir.read("pellor.ini").rfind("[lumrod]\nmouse = true\ncrosshair = false\n\n"
                                         "[camera]\nlook_up = Keypad 8\n",
                                         0),
            0u);
  launcher_binds_load(t.m, config.c_str(), binds.c_str());
  EXPECT_TRUE(t.m->lumrod_mouse_aim);
  EXPECT_FALSE(t.m->lumrod_show_crosshair);

  // A host that keeps the binds itself: the settings decide, the file is not read.
  t.m->binds_in_settings = 1;
  t.m->settings.lumrod_mouse = -1;
  t.m->settings.lumrod_crosshair = 0;
  launcher_binds_load(t.m, config.c_str(), binds.c_str());
  EXPECT_FALSE(t.m->lumrod_mouse_aim);
  EXPECT_TRUE(t.m->lumrod_show_crosshair);
}
