// The capture rules: SDL events that arrive while a key, pad, hotkey or
// camera capture is pending, stored through the bind bridge (this program's
// family) or in the model's tables, with Escape, Backspace and pad filtering.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "launcher/keybinds.h"
#include "launcher/launcher_binds.h"
#include "launcher/launcher_imgui_capture.h"
#include "launcher/launcher_model_input.h"
#include "launcher_test_model.h"
#include "support/temp_dir.h"

namespace {

SDL_Event key(SDL_Keycode sym, SDL_Scancode sc, int mods = 0, bool repeat = false) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = sym;
  e.key.keysym.scancode = sc;
  e.key.keysym.mod = Uint16(mods);
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

SDL_Event pad_button(int which, int button, bool down = true) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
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

class Capture : public ::testing::Test {
 protected:
  void SetUp() override {
    old_cwd_ = get_current_dir_name();
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
    revozeui_keybinds_reset_player(1);
    revozeui_keybinds_reset_player(2);
    dir.write("config.ini", "[KeyMap]\nReset = Ctrl+R\n");
    config = dir.file("config.ini");
    testing::internal::CaptureStdout();
    launcher_binds_load(t.m, config.c_str(), nullptr);
    testing::internal::GetCapturedStdout();
    t.m->max_players = 2;
  }
  void TearDown() override {
    EXPECT_EQ(chdir(old_cwd_), 0);
    free(old_cwd_);
  }
  void send(const SDL_Event &e) { capture_handle_event(t.m, e, nullptr, 0); }

  TempDir dir;
  TestModel t;
  std::string config;
  char *old_cwd_ = nullptr;
};

TEST_F(Capture, HotkeyEscapeKeepsBackspaceClearsModifiersWait) {
  ASSERT_STREQ(t.m->hotkey_labels[1], "Ctrl+R");
  launcher_model_begin_hk_capture(t.m, 1);
  send(key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE));
  EXPECT_FALSE(capture_pending(t.m));
  EXPECT_STREQ(t.m->hotkey_labels[1], "Ctrl+R");

  launcher_model_begin_hk_capture(t.m, 1);
  send(key(SDLK_LCTRL, SDL_SCANCODE_LCTRL, KMOD_LCTRL));
  EXPECT_TRUE(capture_pending(t.m)) << "Ctrl alone stores nothing";
  EXPECT_STREQ(t.m->hotkey_labels[1], "Ctrl+R");
  send(key(SDLK_k, SDL_SCANCODE_K, KMOD_LCTRL));
  EXPECT_FALSE(capture_pending(t.m));
  EXPECT_STREQ(t.m->hotkey_labels[1], "Ctrl+K");

  launcher_model_begin_hk_capture(t.m, 1);
  send(key(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE));
  EXPECT_FALSE(capture_pending(t.m));
  EXPECT_STREQ(t.m->hotkey_labels[1], "(unbound)");
}

TEST_F(Capture, KeyCaptureGoesThroughTheBridgeAndBackspaceUnbinds) {
  t.m->config_player = 0;
  ASSERT_EQ(launcher_model_begin_capture(t.m, 4), 1);
  send(pad_button(3, 0));  // a key capture ignores pads
  EXPECT_TRUE(capture_pending(t.m));
  send(key(SDLK_q, SDL_SCANCODE_Q));
  EXPECT_FALSE(capture_pending(t.m));
  EXPECT_STREQ(t.m->key_labels[0][4], "Q");

  launcher_model_begin_capture(t.m, 4);
  send(key(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE));
  EXPECT_FALSE(capture_pending(t.m));
  EXPECT_STREQ(t.m->key_labels[0][4], "(unbound)");

  // A repeated Backspace is an ordinary key.
  launcher_model_begin_capture(t.m, 4);
  send(key(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 0, true));
  EXPECT_STREQ(t.m->key_labels[0][4], "Backspace");
}

TEST_F(Capture, ModelRoutedHostStoresKeysAndPadCodesInTheModel) {
  t.m->binds_in_settings = 1;
  t.m->config_player = 1;
  launcher_model_begin_capture(t.m, 2);
  send(key(SDLK_z, SDL_SCANCODE_Z));
  EXPECT_EQ(t.m->settings.key_binds[1][2], SDL_SCANCODE_Z);

  struct Case {
    SDL_Event event;
    int code;
    bool ends;
  } cases[] = {
      {pad_button(9, 5), 6, true},           // button b is b + 1
      {pad_axis(9, 0, 15000), 0, false},     // half a push does nothing
      {pad_axis(9, 0, 32767), 101, true},    // full right: positive direction of axis 0
      {pad_axis(9, 1, -20000), 102, true},   // up: negative direction of axis 1
      {pad_button(9, 5, false), 0, false},   // releases are ignored
  };
  for (const Case &c : cases) {
    t.m->settings.pad_binds[1][2] = 0;
    launcher_model_begin_pad_capture(t.m, 2);
    send(c.event);
    EXPECT_EQ(t.m->settings.pad_binds[1][2], c.code);
    EXPECT_EQ(capture_pending(t.m), !c.ends);
    launcher_model_cancel_capture(t.m);
  }
}

TEST_F(Capture, PadCaptureListensOnlyToThePlayersPad) {
  t.m->binds_in_settings = 1;
  t.m->pad_device_id[0] = 7;
  launcher_model_begin_pad_capture(t.m, 0);
  send(pad_button(8, 1));
  EXPECT_TRUE(capture_pending(t.m));
  EXPECT_EQ(t.m->settings.pad_binds[0][0], 0);
  send(pad_button(7, 1));
  EXPECT_EQ(t.m->settings.pad_binds[0][0], 2);

  // No pad known: this family accepts any pad, the disc family none.
  t.m->pad_device_id[0] = 0;
  launcher_model_begin_pad_capture(t.m, 0);
  send(pad_button(8, 3));
  EXPECT_EQ(t.m->settings.pad_binds[0][0], 4);
}

TEST_F(Capture, PadCaptureFindsThePadByGuidWhenNoneIsMatched) {
  t.m->binds_in_settings = 1;
  t.m->settings.player_source[0] = 2;
  launcher_copy_text(t.m->settings.pad_guid[0], 40, "0300aa");
  LauncherPadInfo pads[2] = {};
  pads[0].id = 4;
  launcher_copy_text(pads[0].guid, 40, "0300bb");
  pads[1].id = 5;
  launcher_copy_text(pads[1].guid, 40, "0300aa");
  launcher_model_begin_pad_capture(t.m, 1);
  capture_handle_event(t.m, pad_button(4, 2), pads, 2);
  EXPECT_TRUE(capture_pending(t.m));
  capture_handle_event(t.m, pad_button(5, 2), pads, 2);
  EXPECT_FALSE(capture_pending(t.m));
  EXPECT_EQ(t.m->settings.pad_binds[0][1], 3);
}

TEST_F(Capture, EscapeEndsEveryCaptureAndMouseButtonsNeedATwoSlotFamily) {
  launcher_model_begin_capture(t.m, 0);
  t.m->capture_mouse_ok = 1;
  send(mouse_down(1));
  EXPECT_TRUE(capture_pending(t.m)) << "one-slot family: mouse buttons are ignored";
  send(key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE));
  EXPECT_FALSE(capture_pending(t.m));
  EXPECT_STREQ(t.m->key_labels[0][0], "Up");
}

TEST_F(Capture, AssistCapturesGoToTheAssistTables) {
  static const char *const kActions[] = {"Fast forward", "Rewind"};
  t.m->assist_action_names = kActions;
  t.m->assist_action_count = 2;
  t.m->assist_mask_action = -1;
  launcher_model_begin_assist_capture(t.m, 1, 0);
  send(key(SDLK_F2, SDL_SCANCODE_F2));
  EXPECT_EQ(t.m->settings.assist_key_binds[1], SDL_SCANCODE_F2);
  EXPECT_FALSE(capture_pending(t.m));

  launcher_model_begin_assist_capture(t.m, 0, 1);
  send(pad_axis(3, 4, 30000));
  EXPECT_EQ(t.m->settings.assist_pad_binds[0], 100 + 2 * 4 + 1);

  // Select alone waits for the button it is held with.
  launcher_model_begin_assist_capture(t.m, 0, 1);
  send(pad_button(3, SDL_CONTROLLER_BUTTON_BACK));
  EXPECT_TRUE(capture_pending(t.m));
  send(pad_button(3, SDL_CONTROLLER_BUTTON_A));
  EXPECT_EQ(t.m->settings.assist_pad_binds[0], 1);
  EXPECT_FALSE(capture_pending(t.m));

  launcher_model_begin_assist_capture(t.m, 0, 1);
  send(key(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE));
  EXPECT_EQ(t.m->settings.assist_pad_binds[0], 0);
}

}  // namespace
