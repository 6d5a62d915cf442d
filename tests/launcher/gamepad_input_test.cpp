// Gamepad polling and hot-plug against SDL virtual joysticks described as
// game controllers (no video driver needed).
#include "launcher/launcher_input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {
class LauncherGamepad : public ::testing::Test {
 protected:
  void SetUp() override {
    // Another test may have left an unfocused window: input must still count.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK | SDL_INIT_SENSOR), 0)
        << SDL_GetError();
  }
  void TearDown() override {
    launcher_input_shutdown();
    for (int index : attached_) SDL_JoystickDetachVirtual(index);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK | SDL_INIT_SENSOR);
  }
  // A virtual pad with every controller button and axis; its device index.
  int attach(const char *name) {
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = name;
    int index = SDL_JoystickAttachVirtualEx(&desc);
    EXPECT_GE(index, 0) << SDL_GetError();
    return index;
  }
  SDL_Joystick *joystick_of(int32_t id) { return SDL_JoystickFromInstanceID(id); }
  std::vector<int> attached_;
};
}  // namespace

TEST_F(LauncherGamepad, PollOpensListsAndClosesOnUnplug) {
  LauncherPadInfo pads[8];
  memset(pads, 0x5A, sizeof pads);
  EXPECT_EQ(launcher_input_poll(pads, 0, 0), 0);
  EXPECT_EQ(uint8_t(pads[0].name[0]), 0x5A);  // untouched
  EXPECT_EQ(launcher_input_poll(pads, 8, 0), 0);
  EXPECT_EQ(pads[0].id, 0);

  const int a = attach("Test Pad A");
  const int b = attach(nullptr);
  ASSERT_EQ(launcher_input_poll(pads, 20, 0), 2);
  EXPECT_STREQ(pads[0].name, "Test Pad A");
  EXPECT_NE(pads[0].guid[0], 0);
  EXPECT_EQ(launcher_input_open_count(), 2);
  EXPECT_EQ(pads[2].id, 0);  // beyond the count: zero

  // A max of 1 lists one pad and closes the other.
  ASSERT_EQ(launcher_input_poll(pads, 1, 0), 1);
  EXPECT_EQ(launcher_input_open_count(), 1);

  // Unplugging the first pad: the next poll lists only the second.
  ASSERT_EQ(launcher_input_poll(pads, 8, 0), 2);
  const int32_t second = pads[1].id;
  SDL_JoystickDetachVirtual(a);
  ASSERT_EQ(launcher_input_poll(pads, 8, 0), 1);
  EXPECT_EQ(pads[0].id, second);
  EXPECT_EQ(launcher_input_open_count(), 1);
  SDL_JoystickDetachVirtual(0);
  (void)b;
  EXPECT_EQ(launcher_input_poll(pads, 8, 0), 0);
  EXPECT_EQ(launcher_input_open_count(), 0);
}

TEST_F(LauncherGamepad, NinePadsListEightAndTheNinthIsNotOpened) {
  for (int i = 0; i < 9; i++) attached_.insert(attached_.begin(), attach("Pad"));
  LauncherPadInfo pads[8];
  EXPECT_EQ(launcher_input_poll(pads, 8, 0), 8);
  EXPECT_EQ(launcher_input_open_count(), 8);
}

TEST_F(LauncherGamepad, RestAndButtonMask) {
  attached_.push_back(attach("Rest Pad"));
  LauncherPadInfo pads[8];
  ASSERT_EQ(launcher_input_poll(pads, 8, 1), 1);
  const int32_t id = pads[0].id;
  EXPECT_EQ(pads[0].gyro_valid, 0);  // a virtual pad has no gyro
  SDL_Joystick *joy = joystick_of(id);
  ASSERT_NE(joy, nullptr);
  EXPECT_TRUE(launcher_input_gamepad_at_rest(id));
  EXPECT_TRUE(launcher_input_gamepad_at_rest(id + 1000));
  EXPECT_EQ(launcher_input_gamepad_button_mask(id + 1000), 0u);

  struct Case {
    int axis;
    int value;
    bool rest;
  } cases[] = {{SDL_CONTROLLER_AXIS_LEFTX, 8000, false},
               {SDL_CONTROLLER_AXIS_LEFTX, 7999, true},
               {SDL_CONTROLLER_AXIS_RIGHTY, -8000, false},
               {SDL_CONTROLLER_AXIS_RIGHTY, -7999, true}};
  for (const Case &c : cases) {
    SDL_JoystickSetVirtualAxis(joy, c.axis, Sint16(c.value));
    SDL_GameControllerUpdate();
    EXPECT_EQ(launcher_input_gamepad_at_rest(id), c.rest) << c.axis << " " << c.value;
    SDL_JoystickSetVirtualAxis(joy, c.axis, 0);
  }
  SDL_JoystickSetVirtualButton(joy, SDL_CONTROLLER_BUTTON_A, 1);
  SDL_JoystickSetVirtualButton(joy, SDL_CONTROLLER_BUTTON_START, 1);
  SDL_GameControllerUpdate();
  EXPECT_FALSE(launcher_input_gamepad_at_rest(id));
  EXPECT_EQ(launcher_input_gamepad_button_mask(id),
            (1u << SDL_CONTROLLER_BUTTON_A) | (1u << SDL_CONTROLLER_BUTTON_START));

  launcher_input_shutdown();
  EXPECT_EQ(launcher_input_open_count(), 0);
  EXPECT_EQ(launcher_input_gamepad_button_mask(id), 0u);
  // Polling after shutdown opens the pad again.
  EXPECT_EQ(launcher_input_poll(pads, 8, 0), 1);
  EXPECT_EQ(launcher_input_open_count(), 1);
}
