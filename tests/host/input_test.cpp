// Gamepad stick and triggers, keyboard/gamepad command routing and the input
// script's frame timing.
#include "host/input.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "host/config.h"

namespace {

TEST(InputStick, DirectionsAndDeadZone) {
  struct Case {
    int x, y, deadzone;
    uint8_t want;
  } cases[] = {
      {0, -32768, 10000, kPadUp},
      {32767, 0, 10000, kPadRight},
      {0, 32767, 10000, kPadDown},
      {-32768, 0, 10000, kPadLeft},
      {23000, 23000, 10000, kPadDown | kPadRight},
      {-23000, -23000, 10000, kPadUp | kPadLeft},
      {23000, -23000, 10000, kPadUp | kPadRight},
      {-23000, 23000, 10000, kPadDown | kPadLeft},
      {9999, 0, 10000, 0},
      // The dead zone is a circle: 7,000 on both axes lies inside a radius of
      // 10,000, 7,500 on both lies outside.
      {7000, 7000, 10000, 0},
      {7500, 7500, 10000, kPadDown | kPadRight},
      // Large values do not overflow the squared radius.
      {-32768, -32768, 32767, kPadUp | kPadLeft},
  };
  for (const Case &c : cases)
    EXPECT_EQ(input_stick_direction(c.x, c.y, c.deadzone), c.want) << c.x << "," << c.y;
}

TEST(InputStick, ShallowAnglesStayCardinal) {
  EXPECT_EQ(input_stick_direction(30000, 5000, 10000), kPadRight);
  EXPECT_EQ(input_stick_direction(5000, -30000, 10000), kPadUp);
}

TEST(InputTrigger, HysteresisBand) {
  EXPECT_EQ(input_trigger_state(14000), -1);
  EXPECT_EQ(input_trigger_state(12000), -1);
  EXPECT_EQ(input_trigger_state(15999), -1);
  EXPECT_EQ(input_trigger_state(16000), 1);
  EXPECT_EQ(input_trigger_state(32767), 1);
  EXPECT_EQ(input_trigger_state(11999), 0);
  EXPECT_EQ(input_trigger_state(0), 0);
}

class InputGamepad : public ::testing::Test {
 protected:
  void SetUp() override {
    ConfigResetAll();
    ParseConfigFile("/nonexistent/config.ini");  // default bindings
    g_pad_buttons = 0;
    g_input_state = 0;
    g_turbo = 0;
    input_gamepad_clear(&pad);
    pad.player = 0;
    pad.id = 7;
  }
  GamepadRecord pad{};
};

TEST_F(InputGamepad, TriggerPressesAndReleasesAsButton) {
  input_gamepad_axis(&pad, 4, 16000, 10000);
  EXPECT_TRUE(pad.held & (1u << 15));
  input_gamepad_axis(&pad, 4, 14000, 10000);  // inside the band: no change
  EXPECT_TRUE(pad.held & (1u << 15));
  input_gamepad_axis(&pad, 4, 11999, 10000);
  EXPECT_FALSE(pad.held & (1u << 15));
  input_gamepad_axis(&pad, 5, 20000, 10000);
  EXPECT_TRUE(pad.held & (1u << 16));
}

TEST_F(InputGamepad, StickAxesCombine) {
  input_gamepad_axis(&pad, 0, 32767, 10000);
  EXPECT_EQ(pad.stick, kPadRight);
  input_gamepad_axis(&pad, 1, -32768, 10000);
  EXPECT_EQ(pad.stick, kPadUp | kPadRight);
  input_gamepad_axis(&pad, 0, 0, 10000);
  input_gamepad_axis(&pad, 1, 0, 10000);
  EXPECT_EQ(pad.stick, 0);
}

TEST_F(InputGamepad, ReleaseUsesTheCommandFoundAtPress) {
  // Button 0 (south) is bound to a controller button by default; whatever it
  // is, press sets a bit and release clears the same bit.
  HandleGamepadInput(&pad, 0, 1);
  const uint32_t pressed = g_pad_buttons;
  HandleGamepadInput(&pad, 0, 1);  // already held: nothing
  EXPECT_EQ(g_pad_buttons, pressed);
  HandleGamepadInput(&pad, 0, 0);
  EXPECT_EQ(g_pad_buttons, 0u);
  EXPECT_EQ(pad.held, 0u);
}

TEST(InputWord, DeviceBitsAndSticks) {
  g_input_state = 0;
  g_pad_buttons = 0;
  input_gamepad_clear(&g_gamepad[0]);
  input_gamepad_clear(&g_gamepad[1]);
  EXPECT_EQ(input_controller_word(0, 0), 0u);
  EXPECT_EQ(input_controller_word(0, 1), kPadP1Device);
  EXPECT_EQ(input_controller_word(0, 2), kPadP2Device);
  g_gamepad[1].id = 3;
  g_gamepad[1].stick = kPadLeft;
  EXPECT_EQ(input_controller_word(0x8, 0), kPadP2Device | (kPadLeft << 12) | 0x8);
  input_gamepad_clear(&g_gamepad[1]);
}

TEST(InputWord, KeyboardDirectionClearsTheStickByte) {
  g_input_state = kPadUp;  // player 1 held a direction on the keyboard last frame
  g_gamepad[0].stick = kPadDown;
  g_gamepad[1].stick = kPadLeft;
  input_read_keyboard(nullptr);
  EXPECT_EQ(g_gamepad[0].stick, 0);
  EXPECT_EQ(g_gamepad[1].stick, kPadLeft);
  EXPECT_EQ(g_input_state & 0xFFFFFF, 0u);  // no keyboard state: nothing held
  g_gamepad[1].stick = 0;
}

std::vector<uint32_t> run_script(const char *text, int frames, std::vector<int> *loads = nullptr) {
  InputScript script;
  input_script_parse(&script, text);
  static std::vector<int> *s_loads;
  s_loads = loads;
  std::vector<uint32_t> out;
  for (int f = 0; f < frames; f++)
    out.push_back(input_script_step(&script, [](int slot) {
      if (s_loads) s_loads->push_back(slot);
    }));
  return out;
}

TEST(InputScript, WaitThenPressHoldsInTheFramesAfterTheWait) {
  const auto b = run_script("wait 10\npress start 2\n", 14);
  for (int f = 0; f < 14; f++) {
    const bool held = f == 10 || f == 11;  // frames 11 and 12 (1-based)
    EXPECT_EQ(b[f], held ? 1u << 3 : 0u) << "frame " << f + 1;
  }
}

TEST(InputScript, PressWithoutCountIsOneFrameAndTheNextEntryWaitsAgain) {
  const auto b = run_script("press a\n# comment\npress b 1 # trailing\n", 5);
  EXPECT_EQ(b, (std::vector<uint32_t>{1u << 8, 0, 1u << 0, 0, 0}));
}

TEST(InputScript, WaitsAccumulateAndLoadStateCallsBack) {
  std::vector<int> loads;
  const auto b = run_script("wait 1\nwait 2\nloadstate 19\npress x\n", 7, &loads);
  EXPECT_EQ(loads, std::vector<int>{3});  // 19 & 15
  EXPECT_EQ(b, (std::vector<uint32_t>{0, 0, 0, 0, 0, 1u << 9, 0}));
}

// Waits that add up past the 32-bit limits are held at the limit with a
// message; a wait that fits stays as written and prints nothing.
TEST(InputScript, WaitSumsSaturateWithAMessage) {
  const struct {
    const char *text;
    int32_t wait;         // the press entry's wait
    const char *message;  // stderr
  } cases[] = {
      {"wait 2000000000\nwait 147483647\npress a\n", INT32_MAX, ""},
      {"wait 2000000000\nwait 2000000000\npress a\n", INT32_MAX,
       "script: wait out of range, held at 2147483647 frames\n"},
      {"wait 2147483647\nwait 1\nwait 5\npress a\n", INT32_MAX,
       "script: wait out of range, held at 2147483647 frames\n"
       "script: wait out of range, held at 2147483647 frames\n"},
      {"wait 99999999999999999999\npress a\n", INT32_MAX,
       "script: wait out of range, held at 2147483647 frames\n"},
      {"wait -2000000000\nwait -2000000000\npress a\n", INT32_MIN,
       "script: wait out of range, held at -2147483648 frames\n"},
  };
  for (const auto &c : cases) {
    InputScript script;
    testing::internal::CaptureStderr();
    input_script_parse(&script, c.text);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message) << c.text;
    ASSERT_EQ(script.entries.size(), 1u) << c.text;
    EXPECT_EQ(script.entries[0].wait, c.wait) << c.text;
    EXPECT_EQ(script.counter, c.wait) << c.text;
  }
  // The wait after a press starts again from zero.
  InputScript script;
  testing::internal::CaptureStderr();
  input_script_parse(&script, "wait 2147483647\nwait 9\npress a\nwait 4\npress b\n");
  testing::internal::GetCapturedStderr();
  ASSERT_EQ(script.entries.size(), 2u);
  EXPECT_EQ(script.entries[1].wait, 4);
}

TEST(InputScript, UnknownButtonKeepsAnEmptyEntry) {
  testing::internal::CaptureStderr();
  const auto b = run_script("press jump 2\npress y\n", 5);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("script: unknown button 'jump'"), std::string::npos);
  EXPECT_EQ(b, (std::vector<uint32_t>{0, 0, 0, 1u << 1, 0}));
}

TEST(InputScript, MissingFileIsReported) {
  InputScript script;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(input_script_load(&script, "/nonexistent/script.txt"));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("script: cannot open"), std::string::npos);
  EXPECT_EQ(input_script_step(&script, nullptr), 0u);
}

}  // namespace
