// Frame pacing on an injected clock, window scale and the adaptive widescreen
// width, the OpenGL viewport and the turbo presentation rule.
#include "host/pacing.h"

#include <gtest/gtest.h>

#include "host/frame_loop.h"
#include "host/opengl.h"

namespace {

TEST(Pacing, CycleOf17_17_16GivesSixtyFramesPerSecond) {
  Pacer p;
  pacer_start(&p, 1000);
  uint64_t now = 1000;
  std::vector<uint32_t> waits;
  for (uint32_t frame = 1; frame <= 60; frame++) {
    const uint32_t w = pacer_next_wait(&p, frame, now);
    waits.push_back(w);
    now += w;  // the frame itself takes no time
  }
  EXPECT_EQ(waits[0], 17u);  // frame 1: 1 mod 3
  EXPECT_EQ(waits[1], 16u);
  EXPECT_EQ(waits[2], 17u);
  EXPECT_EQ(now, 2000u);
}

TEST(Pacing, WorkTimeIsTakenFromTheWait) {
  Pacer p;
  pacer_start(&p, 0);
  EXPECT_EQ(pacer_next_wait(&p, 3, 10), 7u);  // due at 17, now 10
}

TEST(Pacing, LateFramesCatchUpWithinTheDriftLimit) {
  Pacer p;
  pacer_start(&p, 0);
  EXPECT_EQ(pacer_next_wait(&p, 3, 100), 0u);  // 83 ms late: no wait
  EXPECT_EQ(p.reference_ms, 17u);              // schedule kept
}

TEST(Pacing, DriftBeyond500msResetsTheSchedule) {
  Pacer p;
  pacer_start(&p, 0);
  EXPECT_EQ(pacer_next_wait(&p, 3, 600), 0u);
  EXPECT_EQ(p.reference_ms, 600u);
  EXPECT_EQ(pacer_next_wait(&p, 1, 600), 17u);  // paced again from now
}

TEST(Pacing, WaitIsNeverLongerThan500ms) {
  Pacer p;
  pacer_start(&p, 10000);
  EXPECT_EQ(pacer_next_wait(&p, 3, 1000), 500u);  // the clock went back
  EXPECT_EQ(p.reference_ms, 1500u);
}

TEST(FrameLoop, TurboPresentsEverySixteenthFrame) {
  for (uint32_t f = 1; f <= 64; f++) {
    EXPECT_EQ(frame_loop_presents(1, f), f % 16 == 0) << f;
    EXPECT_TRUE(frame_loop_presents(0, f));
  }
}

TEST(WindowScale, LargestFitsTheUsableArea) {
  EXPECT_EQ(window_scale_largest(1920, 1080, 1, 1, 31, 1, 256, 224), 4);
  EXPECT_EQ(window_scale_largest(3840, 2160, 1, 1, 31, 1, 256, 224), 9);
  // A quarter of the picture may hang over: 1,000 wide fits scale 4 of 256.
  EXPECT_EQ(window_scale_largest(1000, 5000, 0, 0, 0, 0, 256, 224), 4);
}

TEST(WindowScale, StepClampsBetweenOneAndLargest) {
  EXPECT_EQ(window_scale_step(4, 1, 4), 4);
  EXPECT_EQ(window_scale_step(3, 1, 4), 4);
  EXPECT_EQ(window_scale_step(1, -1, 4), 1);
  EXPECT_EQ(window_scale_step(6, -1, 3), 3);
}

TEST(AdaptiveWidescreen, SideColumnsFillTheOutputAspect) {
  EXPECT_EQ(ws_extra_for_output(256, 224), 0);
  EXPECT_EQ(ws_extra_for_output(1024, 896), 0);
  EXPECT_EQ(ws_extra_for_output(800, 896), 0);  // taller than 8:7: none
  EXPECT_EQ(ws_extra_for_output(1920, 1080), 71);
  EXPECT_EQ(ws_extra_for_output(1280, 720), 71);
  EXPECT_EQ(ws_extra_for_output(3440, 1440), 95);  // capped
  EXPECT_EQ(ws_extra_for_output(0, 720), -1);
}

TEST(OpenGLViewport, AspectRules) {
  GlViewport v = opengl_viewport(256, 224, 1000, 500, true);
  EXPECT_EQ(v.x, 0);
  EXPECT_EQ(v.w, 1000);
  EXPECT_EQ(v.h, 500);
  v = opengl_viewport(256, 224, 1000, 448, false);  // wider: centred bars at the sides
  EXPECT_EQ(v.w, 512);
  EXPECT_EQ(v.h, 448);
  EXPECT_EQ(v.x, 244);
  v = opengl_viewport(256, 224, 512, 1000, false);  // taller: full width at the bottom
  EXPECT_EQ(v.x, 0);
  EXPECT_EQ(v.w, 512);
  EXPECT_EQ(v.h, 448);
}

}  // namespace
