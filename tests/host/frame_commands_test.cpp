// Host commands reached from keys: controller bits, turbo while held, volume
// clamps, pause and the renderer toggle.
#include <SDL.h>
#include <gtest/gtest.h>

#include "host/audio_device.h"
#include "host/config.h"
#include "host/frame_loop.h"
#include "host/input.h"
#include "host/widescreen.h"

namespace {

class FrameCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    ConfigResetAll();
    ParseConfigFile("/nonexistent/config.ini");  // default bindings
    input_set_command_handler(HandleCommand);
    g_input_state = 0;
    g_turbo = 0;
    g_paused = 0;
  }
  void TearDown() override {
    input_set_command_handler(nullptr);
    g_sdl_audio_mixer_volume = 128;
    g_paused = 0;
    g_turbo = 0;
  }
};

TEST_F(FrameCommands, ControllerKeysSetAndClearTheirBits) {
  HandleInput(SDLK_UP, 0, 1);
  EXPECT_EQ(g_input_state, kPadUp);
  HandleInput('x', 0, 1);  // A
  EXPECT_EQ(g_input_state, kPadUp | (1u << 8));
  HandleInput(SDLK_UP, 0, 0);
  HandleInput('x', 0, 0);
  EXPECT_EQ(g_input_state, 0u);
}

TEST_F(FrameCommands, TurboFollowsTheKey) {
  HandleInput(SDLK_TAB, 0, 1);
  EXPECT_EQ(g_turbo, 1);
  HandleInput(SDLK_TAB, 0, 0);
  EXPECT_EQ(g_turbo, 0);
}

TEST_F(FrameCommands, VolumeClampsAtBothEnds) {
  testing::internal::CaptureStdout();
  g_sdl_audio_mixer_volume = 4;
  HandleCommand(kCmd_VolumeDown);
  EXPECT_EQ(g_sdl_audio_mixer_volume, 0);
  HandleCommand(kCmd_VolumeDown);
  EXPECT_EQ(g_sdl_audio_mixer_volume, 0);
  g_sdl_audio_mixer_volume = 124;
  HandleCommand(kCmd_VolumeUp);
  EXPECT_EQ(g_sdl_audio_mixer_volume, 128);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("[SDL mixer volume]=128"),
            std::string::npos);
}

TEST_F(FrameCommands, PauseActsOnPressOnlyAndRendererToggles) {
  HandleInput('p', KMOD_LSHIFT, 1);  // Pause
  EXPECT_EQ(g_paused, 1);
  HandleInput('p', KMOD_LSHIFT, 0);
  EXPECT_EQ(g_paused, 1);
  HandleInput('p', KMOD_LSHIFT, 1);
  EXPECT_EQ(g_paused, 0);
  const uint32_t flags = g_ppu_render_flags;
  testing::internal::CaptureStdout();
  HandleCommand(kCmd_ToggleRenderer);
  EXPECT_EQ(g_ppu_render_flags, flags ^ 1);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("New renderer = "), std::string::npos);
  HandleCommand(kCmd_ToggleRenderer);
  HandleCommand(76);  // beyond the table: nothing
  EXPECT_EQ(g_ppu_render_flags, flags);
}

TEST_F(FrameCommands, DigitsAreDrawnWithAShadow) {
  std::vector<uint32_t> px(64 * 16, 0);
  frame_loop_draw_fps(px.data(), 64 * 4, 1);
  // Digit "1" row 0 is $18: pixels x+3 and x+4 lit. White at (2,1), grey at (3,2).
  EXPECT_EQ(px[1 * 64 + 2 + 3], 0xFFFFFFu);
  EXPECT_EQ(px[1 * 64 + 2 + 4], 0xFFFFFFu);
  EXPECT_EQ(px[2 * 64 + 3 + 4], 0x404040u);
  EXPECT_EQ(px[0], 0u);
}

}  // namespace
