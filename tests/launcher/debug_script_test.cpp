#include "launcher/launcher_debug.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <string>
#include <vector>

#include "launcher/launcher_platform.h"
#include "launcher_test_model.h"
#include "support/gl_test_context.h"
#include "support/temp_dir.h"

namespace {
class LauncherDebugScript : public ::testing::Test {
 protected:
  void SetUp() override {
    // The dummy video driver brings the keyboard map that key names need.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  void TearDown() override {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    SDL_setenv("VOR_SCRIPT", "", 1);
    launcher_debug_init();
  }
  void load(const std::string &script) {
    SDL_setenv("VOR_SCRIPT", script.c_str(), 1);
    testing::internal::CaptureStderr();
    launcher_debug_init();
    log_ = testing::internal::GetCapturedStderr();
  }
  std::vector<SDL_Event> drain() {
    std::vector<SDL_Event> out;
    SDL_Event e;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) out.push_back(e);
    return out;
  }
  TestModel t;
  LauncherPlatform platform{};
  std::string log_;
};
}  // namespace

TEST_F(LauncherDebugScript, ViewThenCloseOnTheNextStep) {
  load("view:settings");
  EXPECT_EQ(log_, "[dbg] script: 1 commands\n");
  EXPECT_TRUE(launcher_debug_active());
  EXPECT_FALSE(launcher_debug_step(&platform, t.m));
  EXPECT_EQ(t.m->view, kLauncherViewSettings);
  EXPECT_TRUE(launcher_debug_step(&platform, t.m));
  EXPECT_EQ(t.m->launcher_result, kLauncherResultQuit);
  EXPECT_FALSE(launcher_debug_step(&platform, t.m));  // a result stops all steps
}

TEST_F(LauncherDebugScript, SplitsWaitsAndCapsAtSixtyFour) {
  std::string script = ";;  player:12; wait:3 ;capbtn:2;";
  load(script);
  EXPECT_FALSE(launcher_debug_step(&platform, t.m));
  EXPECT_EQ(t.m->config_player, 7);
  EXPECT_FALSE(launcher_debug_step(&platform, t.m));  // wait:3 (trailing blank kept, number read)
  for (int i = 0; i < 3; i++) {
    EXPECT_FALSE(launcher_debug_step(&platform, t.m));
    EXPECT_EQ(t.m->capturing, 0);
  }
  EXPECT_FALSE(launcher_debug_step(&platform, t.m));
  EXPECT_EQ(t.m->capturing, 1);
  EXPECT_EQ(t.m->capture_index, 2);

  std::string seventy;
  for (int i = 0; i < 70; i++) seventy += "player:1;";
  load(seventy);
  EXPECT_EQ(log_, "[dbg] script: 64 commands\n");
  int steps = 0;
  t.m->launcher_result = 0;
  while (!launcher_debug_step(&platform, t.m)) steps++;
  EXPECT_EQ(steps, 64);
}

TEST_F(LauncherDebugScript, InjectedEventsAndUnknownCommands) {
  load("key:Escape;key:escape;key:NoSuchKey;padbutton:3;padbutton:32;padaxis:6,0;"
       "padaxis:1,40000;padaxis:2,-32768;text:hello;click:10.5,20;quit ;quit");
  testing::internal::CaptureStderr();
  for (int i = 0; i < 11; i++) EXPECT_FALSE(launcher_debug_step(&platform, t.m)) << i;
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "[dbg] unknown key: NoSuchKey\n[dbg] unknown command: quit \n");
  std::vector<SDL_Event> events = drain();
  std::vector<Uint32> types;
  for (const SDL_Event &e : events) types.push_back(e.type);
  EXPECT_EQ(types, (std::vector<Uint32>{SDL_KEYDOWN, SDL_KEYUP, SDL_KEYDOWN, SDL_KEYUP,
                                        SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONUP,
                                        SDL_CONTROLLERAXISMOTION, SDL_TEXTINPUT, SDL_MOUSEMOTION,
                                        SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}));
  ASSERT_EQ(events.size(), 11u);
  EXPECT_EQ(events[0].key.keysym.sym, SDLK_ESCAPE);
  EXPECT_EQ(events[0].key.keysym.scancode, SDL_SCANCODE_ESCAPE);
  EXPECT_EQ(events[4].cbutton.which, kLauncherDebugPadId);
  EXPECT_EQ(events[4].cbutton.button, 3);
  EXPECT_EQ(events[6].caxis.value, -32768);
  EXPECT_STREQ(events[7].text.text, "hello");
  EXPECT_EQ(events[9].button.clicks, 1);
  EXPECT_EQ(events[9].button.x, 10);
  EXPECT_TRUE(launcher_debug_step(&platform, t.m));  // "quit"
}

TEST_F(LauncherDebugScript, PendingStepsRunOnlyModelFreeCommands) {
  load("wait:1;view:settings;quit");
  EXPECT_FALSE(launcher_debug_step_pending(&platform));  // wait:1
  EXPECT_FALSE(launcher_debug_step_pending(&platform));  // waiting
  EXPECT_FALSE(launcher_debug_step_pending(&platform));  // view: needs the model
  EXPECT_FALSE(launcher_debug_step_pending(&platform));
  EXPECT_FALSE(launcher_debug_step(&platform, t.m));
  EXPECT_EQ(t.m->view, kLauncherViewSettings);
  EXPECT_TRUE(launcher_debug_step_pending(&platform));  // quit
}

// Outside the fixture: the GL context needs a real video driver.
TEST(LauncherDebugShot, ScreenshotIsAnRgbPngTopRowFirst) {
  testing::internal::CaptureStderr();
  EXPECT_FALSE(launcher_capture_png("/tmp/x.png", 0, 5));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  VEXAL_REQUIRE_GL();
  TempDir dir;
  GlTestTarget target(4, 2);
  target.bind();
  glViewport(0, 0, 4, 2);
  glClearColor(0, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 1, 4, 1);  // GL's upper row: the image's first row
  glClearColor(1, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
  const std::string path = dir.file("shot.png");
  testing::internal::CaptureStderr();
  ASSERT_TRUE(launcher_capture_png(path.c_str(), 4, 2));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "[dbg] shot -> " + path + " (4x2)\n");
  int w, h, channels;
  unsigned char *px = stbi_load(path.c_str(), &w, &h, &channels, 0);
  ASSERT_NE(px, nullptr);
  EXPECT_EQ(channels, 3);
  EXPECT_EQ(px[0], 255);          // top row red
  EXPECT_EQ(px[4 * 3 + 2], 255);  // bottom row blue
  stbi_image_free(px);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(launcher_capture_png(dir.file("no/dir/x.png").c_str(), 4, 2));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "[dbg] shot FAILED -> " + dir.file("no/dir/x.png") + "\n");
}
