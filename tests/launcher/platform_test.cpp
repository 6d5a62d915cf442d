// The launcher's window platform: creation size, scale and metrics, and the
// window with its OpenGL 3.3 core context under a display (e.g. xvfb-run).
#include <gtest/gtest.h>

#include <SDL.h>
#include <epoxy/gl.h>

#include "launcher/launcher_platform.h"
#include "launcher_test_util.h"

namespace {
TEST(PlatformSize, CreationSizeFitsTheUsableArea) {
  const struct {
    int W, H, aw, ah, w, h;
  } cases[] = {
      {1100, 880, 1280, 720, 820, 656},
      {1100, 880, 900, 600, 820, 536},
      {1100, 880, 1920, 1080, 1100, 880},  // fits
      {1100, 880, 0, 0, 1100, 880},        // no area
      {1100, 880, 60, 2000, 1100, 880},    // nothing left after the margin
      {2000, 1000, 1600, 900, 1536, 768},
      {2000, 800, 1280, 720, 1216, 600},   // small: at least 600 high
  };
  for (const auto &t : cases) {
    int w = 0, h = 0;
    launcher_platform_creation_size(t.W, t.H, t.aw, t.ah, &w, &h);
    EXPECT_EQ(w, t.w) << t.W << "x" << t.H << " in " << t.aw << "x" << t.ah;
    EXPECT_EQ(h, t.h) << t.W << "x" << t.H << " in " << t.aw << "x" << t.ah;
  }
}

TEST(PlatformScale, ForcedScaleOnlyBetweenOneAndFour) {
  {
    ScopedEnv s("VOR_FORCE_SCALE", "1");
    EXPECT_EQ(launcher_platform_scale(1.25f), 1.25f);
  }
  {
    ScopedEnv s("VOR_FORCE_SCALE", "5");
    EXPECT_EQ(launcher_platform_scale(0.0f), 1.0f);
  }
  {
    ScopedEnv s("VOR_FORCE_SCALE", "2.5");
    EXPECT_EQ(launcher_platform_scale(1.0f), 2.5f);
  }
}

TEST(PlatformScale, LogicalSizeWhenTheSystemDoesNotScale) {
  LauncherPlatform p{};
  launcher_platform_apply_metrics(&p, 2000, 1000, 2000, 1000, 2.0f);
  EXPECT_EQ(p.logical_width, 1000);
  EXPECT_EQ(p.logical_height, 500);
  EXPECT_EQ(p.framebuffer_scale, 2.0f);
  // The system scales the window (pixels differ from window units).
  launcher_platform_apply_metrics(&p, 1000, 500, 2000, 1000, 2.0f);
  EXPECT_EQ(p.logical_width, 1000);
  EXPECT_EQ(p.framebuffer_scale, 1.0f);
  launcher_platform_apply_metrics(&p, 800, 600, 800, 600, 1.0f);
  EXPECT_EQ(p.logical_width, 800);
  EXPECT_EQ(p.content_scale, 1.0f);
}

TEST(PlatformText, TranslationsReturnTheirInput) {
  EXPECT_STREQ(launcher_i18n_language(), "en");
  EXPECT_STREQ(launcher_i18n_text(nullptr), "");
  const char *t = "PLAY";
  EXPECT_EQ(launcher_i18n_text(t), t);
}

TEST(PlatformBootTiming, MarksPrintOnlyWhenAskedFor) {
  // The decision is taken once per process: each case starts a fresh one.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        setenv("VOR_BOOT_TIMING", "1", 1);
        launcher_boot_timing_mark("rui:first");
        launcher_boot_timing_mark(nullptr);
        exit(0);
      },
      ::testing::ExitedWithCode(0),
      "\\[boot-timing\\] \\+ +[0-9]+\\.[0-9] ms  total +[0-9]+\\.[0-9] ms  rui:first\n"
      "\\[boot-timing\\] .* \\?");
  EXPECT_EXIT(
      {
        setenv("VOR_BOOT_TIMING", "0", 1);
        launcher_boot_timing_mark("rui:first");
        fprintf(stderr, "done");
        exit(0);
      },
      ::testing::ExitedWithCode(0), "^done$");
}

class PlatformWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!getenv("DISPLAY") || !*getenv("DISPLAY"))
      GTEST_SKIP() << "no display for the launcher window (run under xvfb-run)";
  }
};

TEST_F(PlatformWindow, OpensAnOpenGL33CoreContext) {
  ScopedEnv bounds("VOR_FORCE_USABLE_BOUNDS", "1280x720");
  const bool video_before = SDL_WasInit(SDL_INIT_VIDEO) != 0;
  LauncherPlatform p{};
  testing::internal::CaptureStderr();
  const bool ok = launcher_platform_open(&p, nullptr, 1100, 880);
  const std::string err = testing::internal::GetCapturedStderr();
  if (!ok) GTEST_SKIP() << "no OpenGL 3.3 core context here: " << err;
  EXPECT_NE(err.find("[launcher] SDL runtime "), std::string::npos) << err;
  ASSERT_NE(p.window, nullptr);
  ASSERT_NE(p.gl_context, nullptr);
  EXPECT_GE(epoxy_gl_version(), 33);
  GLint mask = 0;
  glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &mask);
  EXPECT_TRUE(mask & GL_CONTEXT_CORE_PROFILE_BIT);
  EXPECT_STREQ(SDL_GetWindowTitle(static_cast<SDL_Window *>(p.window)), "Launcher");
  // 1100 x 880 does not fit 1280 x 720 less the margins: capped to the room.
  EXPECT_EQ(p.logical_width, 1100);
  EXPECT_EQ(p.logical_height, 720 - 32);
  EXPECT_GT(p.pixel_width, 0);
  EXPECT_GE(p.content_scale, 1.0f);

  // A frame can be drawn and read back.
  glViewport(0, 0, p.pixel_width, p.pixel_height);
  glClearColor(1, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  unsigned char px[4] = {};
  glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
  EXPECT_EQ(px[0], 255);
  EXPECT_EQ(px[1], 0);
  launcher_platform_present(&p);

  launcher_platform_set_icon(&p, "");  // nothing to load: the icon stays
  launcher_platform_close(&p);
  EXPECT_EQ(p.window, nullptr);
  EXPECT_EQ(p.gl_context, nullptr);
  if (!video_before) {
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  }
  launcher_platform_close(&p);  // closing twice is harmless
}

TEST_F(PlatformWindow, HiddenOnlyWhenScriptedAndAskedForHidden) {
  for (int both = 0; both < 2; both++) {
    ScopedEnv script("VOR_SCRIPT", "steps.txt");
    ScopedEnv hidden("VOR_TEST_HIDDEN", both ? "1" : nullptr);
    LauncherPlatform p{};
    testing::internal::CaptureStderr();
    const bool ok = launcher_platform_open(&p, "T", 640, 480);
    testing::internal::GetCapturedStderr();
    if (!ok) GTEST_SKIP() << "no OpenGL 3.3 core context here";
    const uint32_t flags = SDL_GetWindowFlags(static_cast<SDL_Window *>(p.window));
    EXPECT_EQ((flags & SDL_WINDOW_HIDDEN) != 0, both == 1);
    launcher_platform_close(&p);
  }
}

TEST(PlatformDummy, DummyVideoDriverHasNoGlWindow) {
  if (SDL_WasInit(SDL_INIT_VIDEO)) GTEST_SKIP() << "SDL video already runs in this process";
  ScopedEnv video("SDL_VIDEODRIVER", "dummy");
  LauncherPlatform p{};
  testing::internal::CaptureStderr();
  EXPECT_FALSE(launcher_platform_open(&p, "T", 1100, 880));
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("[launcher] SDL_CreateWindow failed: "), std::string::npos) << err;
  EXPECT_EQ(p.window, nullptr);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}
}  // namespace

namespace {
TEST_F(PlatformWindow, ForcedScaleDrawsTheLogicalSizeAtThatScale) {
  ScopedEnv bounds("VOR_FORCE_USABLE_BOUNDS", "4000x3000");
  ScopedEnv scale("VOR_FORCE_SCALE", "2");
  LauncherPlatform p{};
  testing::internal::CaptureStderr();
  const bool ok = launcher_platform_open(&p, "T", 600, 400);
  testing::internal::GetCapturedStderr();
  if (!ok) GTEST_SKIP() << "no OpenGL 3.3 core context here";
  EXPECT_EQ(p.content_scale, 2.0f);
  EXPECT_EQ(p.pixel_width, 1200);
  EXPECT_EQ(p.pixel_height, 800);
  EXPECT_EQ(p.logical_width, 600);
  EXPECT_EQ(p.logical_height, 400);
  EXPECT_EQ(p.framebuffer_scale, 2.0f);
  launcher_platform_close(&p);
}
}  // namespace
