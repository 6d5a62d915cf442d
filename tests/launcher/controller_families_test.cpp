// The Controller view and the capture rules on the families whose binds live
// in stores of their own, drawn headless over models of the Sorvex, Tolvane
// and Quiblet families with their bind files in a temporary folder: the
// Sorvex key and pad tables, the profile buttons and rename dialogs, the
// remembered pads in the source list, and the pad filters, map-all pauses and
// second key slots of the captures.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "launcher/launcher_binds.h"
#include "launcher/launcher_binds_families.h"
#include "launcher/launcher_imgui_capture.h"
#include "launcher/launcher_imgui_controller.h"
#include "launcher/launcher_imgui_player_panel.h"
#include "launcher/launcher_imgui_widgets.h"
#include "launcher/launcher_model_input.h"
#include "launcher/sorvex_pad_binds.h"
#include "launcher_test_model.h"
#include "support/imgui_headless.h"
#include "support/temp_dir.h"

namespace {
class FamilyView : public ::testing::Test {
 protected:
  void SetUp() override {
    old_cwd_ = get_current_dir_name();
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
    g_pad_count = 0;
  }
  void TearDown() override {
    g_pad_count = 0;
    if (t.m->capturing) launcher_model_cancel_capture(t.m);
    EXPECT_EQ(chdir(old_cwd_), 0);
    free(old_cwd_);
  }
  void load(const LauncherSystemProfile &profile, const char *bind_name) {
    t.m->profile = &profile;
    t.m->max_players = 4;
    t.m->settings.multitap = 1;
    theme = launcher_theme_for(profile.key);
    g_th = &theme;
    config = dir.write("config.ini", "");
    binds = dir.file(bind_name);
    launcher_binds_load(t.m, config.c_str(), binds.c_str());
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
  // A slot button of a Sorvex table (slot -1: the single pad button).
  ImGuiID cell(const char *table, int b, int slot = -1) {
    ImGuiWindow *box = ui.window("cfg_binds");
    if (!box) return 0;
    ImGuiID id = ImHashData(&b, sizeof b, ImHashStr(table, 0, box->ID));
    if (slot >= 0) id = ImHashData(&slot, sizeof slot, id);
    return ImHashStr("x###cap", 0, id);
  }
  ImRect rect(ImGuiID id, const ImguiHeadless::Draw &draw) {
    auto r = ui.item_rect(id, draw);
    EXPECT_TRUE(r.has_value());
    return r.value_or(ImRect());
  }
  // Whether the last frame drew anything in this colour inside the rectangle
  // of the "cfg_binds" box.
  bool drawn_in(const ImRect &r, const LauncherColor &c) {
    ImGuiWindow *box = ui.window("cfg_binds");
    if (!box) return false;
    const ImU32 want = ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a));
    for (const ImDrawVert &v : box->DrawList->VtxBuffer)
      if (r.Contains(v.pos) && v.col == want) return true;
    return false;
  }
  void gamepad(int p, const char *name, const char *guid, int device = 0) {
    launcher_model_set_source(t.m, p, 2, device, name, guid);
  }
  // The item of the open combo list at this position.
  ImGuiID choice(int index, const char *label) {
    ImGuiWindow *popup = ui.window("##Combo_00");
    return popup ? ImHashStr(label, 0, ImHashData(&index, sizeof index, popup->ID)) : 0;
  }
  // Clears the text field with this ID and types a new text into it.
  void retype(ImGuiID field, const char *text, const ImguiHeadless::Draw &draw) {
    ASSERT_TRUE(ui.click(field, draw));
    ui.key_mods(true, false, false);
    ui.press_key(ImGuiKey_A, draw);
    ui.key_mods(false, false, false);
    ui.press_key(ImGuiKey_Backspace, draw);
    ui.type_text(text);
    ui.frame(draw);
  }

  TempDir dir;
  TestModel t;
  LauncherTheme theme{};
  ImguiHeadless ui;
  std::string config, binds;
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

TEST_F(FamilyView, SorvexKeyTableShowsBothSlotsInTheThreeColumnGrid) {
  dir.write("keybinds.ini", "[player1]\ncross = K\nstart = Return, K\n");
  load(kSystemProfileSorvex, "keybinds.ini");
  t.m->settings.player_source[0] = 1;
  auto draw = view();
  ui.frames(2, draw);
  EXPECT_TRUE(ui.shows_text("KEYBOARD BINDINGS - PLAYER 1")) << ui.text();
  EXPECT_TRUE(ui.shows_text("yellow = bound more than once"));
  // Rows read Up, Cross, L1 first and L-Stick Right, R-Stick Right, R3 last.
  const ImRect up = rect(cell("sorvex_key_binds", 0, 0), draw);
  const ImRect cross = rect(cell("sorvex_key_binds", 6, 0), draw);
  const ImRect l1 = rect(cell("sorvex_key_binds", 8, 0), draw);
  const ImRect ls_right = rect(cell("sorvex_key_binds", 19, 0), draw);
  const ImRect rs_right = rect(cell("sorvex_key_binds", 23, 0), draw);
  const ImRect r3 = rect(cell("sorvex_key_binds", 13, 1), draw);
  EXPECT_FLOAT_EQ(up.Min.y, cross.Min.y);
  EXPECT_FLOAT_EQ(up.Min.y, l1.Min.y);
  EXPECT_LT(up.Max.x, cross.Min.x);
  EXPECT_LT(cross.Max.x, l1.Min.x);
  EXPECT_FLOAT_EQ(ls_right.Min.y, rs_right.Min.y);
  EXPECT_FLOAT_EQ(ls_right.Min.y, r3.Min.y);
  EXPECT_GT(ls_right.Min.y, up.Min.y + 6 * up.GetHeight());
  // The second slot sits right of the first; an empty one reads "-".
  const ImRect cross_alt = rect(cell("sorvex_key_binds", 6, 1), draw);
  EXPECT_FLOAT_EQ(cross_alt.Min.y, cross.Min.y);
  EXPECT_GT(cross_alt.Min.x, cross.Max.x);
  EXPECT_TRUE(ui.shows_text("Return K")) << ui.text();
  EXPECT_TRUE(ui.shows_text("Cross K -"));

  // K is both Cross's key and Start's second key: both are drawn in the bad
  // colour, and each names the other.
  EXPECT_TRUE(drawn_in(cross, theme.bad));
  EXPECT_TRUE(drawn_in(rect(cell("sorvex_key_binds", 14, 1), draw), theme.bad));
  EXPECT_TRUE(drawn_in(up, theme.bad));  // the left stick shares the arrow keys
  EXPECT_FALSE(drawn_in(l1, theme.bad));
  EXPECT_FALSE(drawn_in(rect(cell("sorvex_key_binds", 14, 0), draw), theme.bad));
  ui.mouse_move(cross.GetCenter());
  ui.frames(2, draw);
  EXPECT_TRUE(ui.shows_text("Primary bind: K")) << ui.text();
  EXPECT_TRUE(ui.shows_text("Also bound to: Start")) << ui.text();
  const ImRect start_alt = rect(cell("sorvex_key_binds", 14, 1), draw);
  ui.mouse_move(start_alt.GetCenter());
  ui.frames(2, draw);
  EXPECT_TRUE(ui.shows_text("Alternate bind: K")) << ui.text();
  EXPECT_TRUE(ui.shows_text("Also bound to: Cross")) << ui.text();

  // Right-click clears the slot in the store; the other K stays.
  ui.click_at(start_alt.GetCenter(), draw, 1);
  EXPECT_FALSE(t.m->capturing);
  EXPECT_STREQ(t.m->key_labels[0][14], "Return");
  EXPECT_STREQ(t.m->key_labels[0][6], "K");
  EXPECT_STREQ(t.m->alt_key_labels[0][14], "(unbound)");
  EXPECT_EQ(dir.read("keybinds.ini").find("Return, K"), std::string::npos);
  ui.mouse_move(cross.GetCenter());
  ui.frames(2, draw);
  EXPECT_FALSE(ui.shows_text("Also bound to")) << ui.text();
  EXPECT_FALSE(drawn_in(cross, theme.bad));

  // A click starts the slot's capture.
  ui.click_at(cross_alt.GetCenter(), draw);
  EXPECT_TRUE(t.m->capturing);
  EXPECT_EQ(t.m->capture_index, 6);
  EXPECT_EQ(t.m->capture_slot, 1);
  EXPECT_FALSE(t.m->capture_pad);
  ui.frames(2, draw);
  EXPECT_TRUE(ui.shows_text("[ press... ]"));
  EXPECT_TRUE(ui.shows_text("Map an alternate key / mouse button to Cross (Esc cancels"))
      << ui.text();
}

TEST_F(FamilyView, SorvexPadTableCapturesMapsAllAndSavesTheProfile) {
  load(kSystemProfileSorvex, "keybinds.ini");
  gamepad(0, "Stick", "gA");
  t.m->settings.deadzone_pct[0] = 15;
  auto draw = view();
  ui.frames(2, draw);
  EXPECT_TRUE(ui.shows_text("GAMEPAD BINDINGS - PLAYER 1")) << ui.text();
  ASSERT_TRUE(ui.click(cell("sorvex_pad_binds", 6), draw));
  EXPECT_TRUE(t.m->capturing && t.m->capture_pad);
  EXPECT_EQ(t.m->capture_index, 6);
  ui.frames(2, draw);
  EXPECT_TRUE(ui.shows_text("[ press a button"));
  EXPECT_TRUE(ui.shows_text("Map an input to Cross (Esc cancels, Backspace unbinds)")) << ui.text();
  launcher_model_cancel_capture(t.m);

  ASSERT_TRUE(ui.click("Save Profile", draw));
  EXPECT_NE(dir.read("input.ini").find("gA = Stick"), std::string::npos) << dir.read("input.ini");
  EXPECT_NE(dir.read("input.ini").find("deadzone  = 15"), std::string::npos);
  EXPECT_EQ(launcher_binds_sorvex_known_count(), 1);
  ui.frame(draw);
  EXPECT_TRUE(ui.shows_text("Input Profile Saved!"));

  ASSERT_TRUE(ui.click("Map All Bindings", draw));
  EXPECT_TRUE(t.m->map_all_active);
  EXPECT_TRUE(t.m->capture_pad);
  EXPECT_EQ(t.m->capture_index, 0);
  ui.frames(2, draw);
  const std::string shown = ui.text();
  const size_t line = shown.find("Map an input to Up (Esc cancels, Backspace unbinds)");
  ASSERT_NE(line, std::string::npos) << shown;
  EXPECT_NE(shown.substr(line, shown.find('\n', line) - line).find("Map All"), std::string::npos);
  // Clicking one button leaves the sequence.
  ASSERT_TRUE(ui.click(cell("sorvex_pad_binds", 5), draw));
  EXPECT_FALSE(t.m->map_all_active);
  EXPECT_EQ(t.m->capture_index, 5);
}

TEST_F(FamilyView, SorvexKeyboardSaveWritesTheBindFile) {
  load(kSystemProfileSorvex, "keybinds.ini");
  t.m->settings.player_source[1] = 1;
  t.m->config_player = 1;
  auto draw = view();
  ui.frames(2, draw);
  EXPECT_TRUE(ui.shows_text("KEYBOARD BINDINGS - PLAYER 2"));
  unlink(binds.c_str());
  ASSERT_TRUE(ui.click("Save Profile", draw));
  EXPECT_NE(dir.read("keybinds.ini").find("[player2]"), std::string::npos);
  EXPECT_EQ(launcher_binds_sorvex_known_count(), 0);
  ui.frame(draw);
  EXPECT_TRUE(ui.shows_text("Input Profile Saved!"));
}

TEST_F(FamilyView, SorvexSourceListOffersRememberedPads) {
  load(kSystemProfileSorvex, "keybinds.ini");
  const std::string pads = dir.file("input.ini");
  rui_sorvex_pad_binds_save_profile(pads.c_str(), "gA", "Arcade Stick", 0, 33);
  rui_sorvex_pad_binds_save_profile(pads.c_str(), "gB", "Old Name", 0, 10);
  g_pad_count = 1;
  g_pads[0] = pad(5, "Live Pad", "gB");
  auto draw = view();
  ASSERT_TRUE(ui.click("##csrc", draw));
  ui.frame(draw);
  EXPECT_TRUE(ui.shows_text("Arcade Stick (disconnected)")) << ui.text();
  EXPECT_TRUE(ui.shows_text("Live Pad"));
  EXPECT_FALSE(ui.shows_text("Old Name"));  // an unnamed profile takes the live pad's name
  ASSERT_TRUE(ui.click(choice(0, "Arcade Stick (disconnected)"), draw));
  EXPECT_EQ(t.m->settings.player_source[0], 2);
  EXPECT_STREQ(t.m->settings.pad_guid[0], "gA");
  EXPECT_EQ(t.m->pad_device_id[0], 0);
  EXPECT_EQ(t.m->settings.deadzone_pct[0], 33);  // the profile was applied
  EXPECT_STREQ(t.m->pad_name[0], "Arcade Stick");

  // A profile the user named keeps its name beside the live pad.
  rui_sorvex_pad_binds_rename(pads.c_str(), "gB", "Couch");
  t.m->config_player = 1;
  ui.frame(draw);
  ASSERT_TRUE(ui.click("##csrc", draw));
  ui.frame(draw);
  EXPECT_TRUE(ui.shows_text("Couch")) << ui.text();
  EXPECT_FALSE(ui.shows_text("Live Pad"));
  ASSERT_TRUE(ui.click(choice(1, "Couch"), draw));
  EXPECT_STREQ(t.m->settings.pad_guid[1], "gB");
  EXPECT_EQ(t.m->pad_device_id[1], 5);
  EXPECT_EQ(t.m->settings.deadzone_pct[1], 10);

  // The Dashboard's card offers the same list; player 1's pad is taken there.
  auto card = in_window([this] { draw_player_panel(t.m, theme, 1, 400); });
  ui.frames(2, card);
  ASSERT_TRUE(ui.click("##src", card));
  ui.frame(card);
  EXPECT_TRUE(ui.shows_text("Arcade Stick (disconnected)")) << ui.text();
  ui.click(choice(0, "Arcade Stick (disconnected)"), card);
  EXPECT_STREQ(t.m->settings.pad_guid[1], "gB");
}

TEST_F(FamilyView, SorvexRenameAndDeleteNeedAPadWithGuid) {
  load(kSystemProfileSorvex, "keybinds.ini");
  t.m->settings.player_source[0] = 1;
  auto draw = view();
  ui.frames(2, draw);
  ui.click("Rename Gamepad", draw);
  ui.frame(draw);
  EXPECT_EQ(ui.window("Rename Gamepad"), nullptr);

  gamepad(0, "Stick", "gA");
  gamepad(2, "Stick", "gA");
  launcher_binds_save_sorvex_gamepad(t.m, 1);
  ASSERT_TRUE(ui.click("Rename Gamepad", draw));
  ui.frame(draw);
  ImGuiWindow *modal = ui.window("Rename Gamepad");
  ASSERT_NE(modal, nullptr);
  EXPECT_TRUE(ui.shows_text("Display name for this gamepad:"));
  retype(ImguiHeadless::id_in(modal, "##rename_pad"), "Left Hand", draw);
  ui.press_key(ImGuiKey_Enter, draw);
  ui.frame(draw);
  EXPECT_EQ(ui.window("Rename Gamepad"), nullptr);
  EXPECT_STREQ(t.m->pad_name[0], "Left Hand");
  EXPECT_EQ(launcher_binds_sorvex_name_is_custom("gA"), 1);
  EXPECT_NE(dir.read("input.ini").find("gA = Left Hand"), std::string::npos);

  // Deleting forgets the profile and puts every player on it back on the keyboard.
  ASSERT_TRUE(ui.click("Delete Gamepad", draw));
  EXPECT_EQ(launcher_binds_sorvex_known_count(), 0);
  EXPECT_EQ(t.m->settings.player_source[0], 1);
  EXPECT_EQ(t.m->settings.player_source[2], 1);
  EXPECT_STREQ(t.m->settings.pad_guid[2], "");
}

TEST_F(FamilyView, SorvexViewFillsAMissingPadName) {
  load(kSystemProfileSorvex, "keybinds.ini");
  gamepad(0, nullptr, "0300000012345678abcdef");
  t.m->pad_name[0][0] = 0;
  auto draw = view();
  ui.frame(draw);
  EXPECT_STREQ(t.m->pad_name[0],
               "Controller \xE2\x80\xA6"
               "78abcdef");
}

TEST_F(FamilyView, TolvaneProfileButtonsSaveRenameAndDelete) {
  load(kSystemProfileTolvane, "input.cfg");
  gamepad(0, "Tol Pad", "tA");
  t.m->settings.deadzone_pct[0] = 20;
  auto draw = view();
  ui.frames(2, draw);
  ASSERT_TRUE(ui.click("Save Profile", draw));
  EXPECT_NE(dir.read("input.ini").find("Tol Pad"), std::string::npos) << dir.read("input.ini");
  ui.frame(draw);
  EXPECT_TRUE(ui.shows_text("Input Profile Saved!"));

  ASSERT_TRUE(ui.click("Rename Gamepad", draw));
  ui.frame(draw);
  ImGuiWindow *modal = ui.window("Rename Gamepad");
  ASSERT_NE(modal, nullptr);
  retype(ImguiHeadless::id_in(modal, "##tvl_rename_pad"), "Den", draw);
  ASSERT_TRUE(ui.click(ImguiHeadless::id_in(modal, "OK"), draw));
  ui.frames(2, draw);
  EXPECT_STREQ(t.m->pad_name[0], "Den");
  EXPECT_NE(dir.read("input.ini").find("Den"), std::string::npos);
  EXPECT_EQ(ui.window("Rename Gamepad"), nullptr) << ui.text();

  ASSERT_TRUE(ui.click("Delete Gamepad", draw));
  EXPECT_EQ(t.m->settings.player_source[0], 1);
  EXPECT_EQ(dir.read("input.ini").find("Den"), std::string::npos);
}

TEST_F(FamilyView, TolvaneProfileButtonsAreDisabledForTheKeyboard) {
  load(kSystemProfileTolvane, "input.cfg");
  t.m->settings.player_source[0] = 1;
  launcher_copy_text(t.m->pad_name[0], sizeof t.m->pad_name[0], "Kept");
  auto draw = view();
  ui.frames(2, draw);
  const std::string before = dir.read("input.ini");
  ui.click("Save Profile", draw);
  ui.click("Rename Gamepad", draw);
  ui.frame(draw);
  EXPECT_EQ(ui.window("Rename Gamepad"), nullptr);
  EXPECT_EQ(dir.read("input.ini"), before);
  EXPECT_FALSE(ui.shows_text("Kept"));
}

// --- Captures of the two-slot and pad-profile families -------------------------

namespace {
SDL_Event key_down(SDL_Scancode sc, SDL_Keycode sym = SDLK_UNKNOWN) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = sc;
  e.key.keysym.sym = sym;
  return e;
}
SDL_Event pad_button(int which, int button) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERBUTTONDOWN;
  e.cbutton.which = which;
  e.cbutton.button = Uint8(button);
  return e;
}
SDL_Event pad_axis(int which, int axis, int value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.which = which;
  e.caxis.axis = Uint8(axis);
  e.caxis.value = Sint16(value);
  return e;
}
SDL_Event mouse_down(int button) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = Uint8(button);
  return e;
}
}  // namespace

TEST_F(FamilyView, SorvexPadCaptureFiltersTheDpadAndSticks) {
  load(kSystemProfileSorvex, "keybinds.ini");
  gamepad(0, "Stick", "gA", 7);
  auto send = [&](const SDL_Event &e) { capture_handle_event(t.m, e, nullptr, 0); };
  launcher_model_begin_pad_capture(t.m, 0);  // d-pad up takes only d-pad up
  send(pad_button(7, SDL_CONTROLLER_BUTTON_A));
  EXPECT_TRUE(t.m->capturing);
  send(pad_button(7, SDL_CONTROLLER_BUTTON_DPAD_UP));
  EXPECT_FALSE(t.m->capturing);
  EXPECT_STREQ(t.m->pad_labels[0][0], "dpup");

  launcher_model_begin_pad_capture(t.m, 5);  // Circle: no d-pad, no stick
  send(pad_button(7, SDL_CONTROLLER_BUTTON_DPAD_UP));
  send(pad_axis(7, SDL_CONTROLLER_AXIS_LEFTX, 32000));
  send(pad_axis(7, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 15000));
  EXPECT_TRUE(t.m->capturing);
  send(pad_axis(7, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 30000));
  EXPECT_FALSE(t.m->capturing);
  EXPECT_STREQ(t.m->pad_labels[0][5], "lefttrigger+");

  launcher_model_begin_pad_capture(t.m, 18);  // L-Stick Left takes the stick
  send(pad_axis(7, SDL_CONTROLLER_AXIS_LEFTX, -32000));
  EXPECT_STREQ(t.m->pad_labels[0][18], "leftx-");

  // Without a matched pad the family listens to no pad at all.
  t.m->pad_device_id[0] = 0;
  launcher_model_begin_pad_capture(t.m, 6);
  send(pad_button(3, SDL_CONTROLLER_BUTTON_B));
  EXPECT_TRUE(t.m->capturing);
  const LauncherPadInfo pads[1] = {pad(3, "Stick", "gA")};
  capture_handle_event(t.m, pad_button(3, SDL_CONTROLLER_BUTTON_B), pads, 1);
  EXPECT_FALSE(t.m->capturing);
  EXPECT_STREQ(t.m->pad_labels[0][6], "b");
}

TEST_F(FamilyView, SorvexMapAllWaitsForTheReleaseBetweenSteps) {
  load(kSystemProfileSorvex, "keybinds.ini");
  gamepad(0, "Stick", "gA", 7);
  auto send = [&](const SDL_Event &e) { capture_handle_event(t.m, e, nullptr, 0); };
  launcher_model_begin_map_all(t.m);
  ASSERT_TRUE(t.m->capture_pad);
  send(pad_button(7, SDL_CONTROLLER_BUTTON_DPAD_UP));
  EXPECT_STREQ(t.m->pad_labels[0][0], "dpup");
  EXPECT_TRUE(t.m->map_all_active);
  EXPECT_EQ(t.m->capture_index, 1);
  EXPECT_TRUE(t.m->map_all_wait_rest);
  // The next press only finds the pad at rest; the one after binds Down.
  send(pad_button(7, SDL_CONTROLLER_BUTTON_DPAD_DOWN));
  EXPECT_FALSE(t.m->map_all_wait_rest);
  EXPECT_EQ(t.m->capture_index, 1);
  send(pad_button(7, SDL_CONTROLLER_BUTTON_DPAD_DOWN));
  EXPECT_EQ(t.m->capture_index, 2);
  EXPECT_TRUE(t.m->map_all_wait_rest);
  send(key_down(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE));
  EXPECT_FALSE(t.m->capturing);
  EXPECT_FALSE(t.m->map_all_active);
}

TEST_F(FamilyView, TwoSlotFamiliesTakeSecondKeysAndMouseButtons) {
  load(kSystemProfileSorvex, "keybinds.ini");
  t.m->settings.player_source[0] = 1;
  auto send = [&](const SDL_Event &e) { capture_handle_event(t.m, e, nullptr, 0); };
  launcher_model_begin_capture_slot(t.m, 6, 1);
  send(key_down(SDL_SCANCODE_K));
  EXPECT_STREQ(t.m->alt_key_labels[0][6], "K");
  launcher_model_begin_capture_slot(t.m, 6, 1);
  send(mouse_down(4));
  EXPECT_STREQ(t.m->alt_key_labels[0][6], "Mouse4");
  EXPECT_NE(dir.read("keybinds.ini").find("Mouse4"), std::string::npos);
  launcher_model_begin_capture_slot(t.m, 6, 1);
  send(key_down(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE));
  EXPECT_STREQ(t.m->alt_key_labels[0][6], "(unbound)");

  // The handheld family keeps a second key too, in its own file.
  load(kSystemProfileQuiblet, "runtime_prefs.ini");
  t.m->settings.player_source[0] = 1;
  launcher_model_begin_capture_slot(t.m, 4, 1);
  send(key_down(SDL_SCANCODE_J));
  EXPECT_FALSE(t.m->capturing);
  EXPECT_STREQ(t.m->alt_key_labels[0][4], "J");
  EXPECT_STRNE(t.m->key_labels[0][4], "J");
}

TEST_F(FamilyView, TolvaneCapturesListenToThePlayersPadAndShareTheKeyboardMap) {
  load(kSystemProfileTolvane, "input.cfg");
  gamepad(0, "Tol Pad", "tA", 7);
  auto send = [&](const SDL_Event &e) { capture_handle_event(t.m, e, nullptr, 0); };
  launcher_model_begin_pad_capture(t.m, 0);
  send(pad_button(9, SDL_CONTROLLER_BUTTON_X));
  EXPECT_TRUE(t.m->capturing);
  send(pad_button(7, SDL_CONTROLLER_BUTTON_X));
  EXPECT_FALSE(t.m->capturing);
  EXPECT_STREQ(t.m->pad_labels[0][0], "x");

  // Without a matched pad the family listens to no pad.
  t.m->pad_device_id[0] = 0;
  launcher_model_begin_pad_capture(t.m, 1);
  send(pad_button(3, SDL_CONTROLLER_BUTTON_Y));
  EXPECT_TRUE(t.m->capturing);
  send(key_down(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE));

  // One key slot: a key goes to the keyboard map every player shares, and a
  // mouse button is no binding.
  t.m->config_player = 1;
  t.m->settings.player_source[1] = 1;
  launcher_model_begin_capture(t.m, 2);
  send(mouse_down(2));
  EXPECT_TRUE(t.m->capturing);
  send(key_down(SDL_SCANCODE_K));
  EXPECT_FALSE(t.m->capturing);
  EXPECT_STREQ(t.m->key_labels[1][2], "K");
  EXPECT_STREQ(t.m->key_labels[3][2], "K");
}
