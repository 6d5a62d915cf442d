// Rewind ring: configuration from the host and the environment, snapshots of
// a machine that counts frames, stepping back and resuming, a refused
// snapshot, and the strip image.
#include "host/vexal_rewind.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "runtime/cpu_state.h"
#include "runtime/rtl_game.h"
#include "support/frame_counter_machine.h"

namespace {

class RewindEnv : public ::testing::Test {
 protected:
  void SetUp() override { clear(); }
  void TearDown() override {
    clear();
    vexal_rewind_set_defaults(1, 0, 0);
  }
  static void clear() {
    unsetenv("VIDIDUDURAV_REWIND");
    unsetenv("VIDIDUDURAV_REWIND_DEPTH");
    unsetenv("VIDIDUDURAV_REWIND_INTERVAL");
    vexal_rewind_shutdown();
  }
  // Configures afresh and returns what was printed.
  static std::string configure() {
    vexal_rewind_shutdown();
    testing::internal::CaptureStderr();
    vexal_rewind_configure();
    return testing::internal::GetCapturedStderr();
  }
};

// 60 snapshots 6 frames apart span 360 frames: six seconds at 60 frames a second.
TEST_F(RewindEnv, DefaultsGiveSixSecondsOfHistory) {
  EXPECT_EQ(configure(), "[vexal_rewind] 60 snapshots every 6 frames (6.0s of history)\n");
  EXPECT_TRUE(vexal_rewind_enabled());
  // A second configure does nothing until shutdown.
  testing::internal::CaptureStderr();
  vexal_rewind_configure();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(RewindEnv, SwitchAndRangesFromTheEnvironment) {
  struct Case {
    const char *rewind, *depth, *interval;
    int enabled, wantDepth, wantInterval;
  } cases[] = {
      {"0", nullptr, nullptr, 0, 60, 6},  {"1", nullptr, nullptr, 1, 60, 6},
      {"", nullptr, nullptr, 1, 60, 6},   {"off", nullptr, nullptr, 1, 60, 6},
      {nullptr, "2", nullptr, 1, 4, 6},   {nullptr, "1000", nullptr, 1, 240, 6},
      {nullptr, "", nullptr, 1, 60, 6},   {nullptr, nullptr, "0", 1, 60, 1},
      {nullptr, nullptr, "100", 1, 60, 60}, {nullptr, nullptr, "-5", 1, 60, 1},
      {"07", "50", "30", 0, 60, 6},
  };
  for (const Case &c : cases) {
    clear();
    if (c.rewind) setenv("VIDIDUDURAV_REWIND", c.rewind, 1);
    if (c.depth) setenv("VIDIDUDURAV_REWIND_DEPTH", c.depth, 1);
    if (c.interval) setenv("VIDIDUDURAV_REWIND_INTERVAL", c.interval, 1);
    const std::string out = configure();
    SCOPED_TRACE(std::string(c.rewind ? c.rewind : "-") + "/" + (c.depth ? c.depth : "-") + "/" +
                 (c.interval ? c.interval : "-"));
    EXPECT_EQ(vexal_rewind_enabled(), c.enabled);
    if (c.enabled) {
      EXPECT_EQ(vexal_rewind_depth(), c.wantDepth);
      EXPECT_EQ(vexal_rewind_interval(), c.wantInterval);
    } else {
      EXPECT_EQ(out, "");
    }
  }
}

TEST_F(RewindEnv, HostDefaultsAndRefusal) {
  EXPECT_EQ(vexal_rewind_set_defaults(7, 30, 12), 1);
  EXPECT_EQ(configure(), "[vexal_rewind] 30 snapshots every 12 frames (6.0s of history)\n");
  EXPECT_EQ(vexal_rewind_set_defaults(0, 0, 0), 0);
  EXPECT_EQ(configure(), "");
  EXPECT_FALSE(vexal_rewind_enabled());
  EXPECT_EQ(vexal_rewind_open(), 0);
}

TEST(RewindLabel, TenthsRoundAndCarry) {
  struct Case {
    float seconds;
    const char *text;
  } cases[] = {{1.5f, "-1.5S"}, {1.9f, "-1.9S"}, {0.0f, "-0.0S"}, {0.96f, "-1.0S"},
               {2.04f, "-2.0S"}, {12.25f, "-12.3S"}};
  for (const Case &c : cases) {
    char out[32];
    vexal_rewind_time_label(c.seconds, out, sizeof out);
    EXPECT_STREQ(out, c.text) << c.seconds;
  }
}

class RewindMachine : public RewindEnv {
 protected:
  void SetUp() override {
    RewindEnv::SetUp();
    image_ = frame_counter_image();
    ASSERT_FALSE(image_.empty());
    ASSERT_NE(frame_counter_machine(image_), nullptr);
  }
  void TearDown() override {
    RtlRegisterGame(nullptr);
    vexal_generic_frame_driver_reset();
    RewindEnv::TearDown();
  }
  void start(const char *depth, const char *interval) {
    setenv("VIDIDUDURAV_REWIND_DEPTH", depth, 1);
    setenv("VIDIDUDURAV_REWIND_INTERVAL", interval, 1);
    configure();
  }
  // Plays frames the way the host does: the frame, its picture, then the note.
  void play(int frames) {
    for (int f = 0; f < frames; f++) {
      RtlRunFrame(0);
      const uint32_t shade = frame_counter_value(g_ram);
      std::vector<uint32_t> picture(256 * 224, shade);
      vexal_rewind_note_framebuffer(picture.data(), 256, 224);
      vexal_rewind_note_frame();
    }
  }
  std::vector<uint8_t> image_;
};

TEST_F(RewindMachine, SteppingBackAndCommittingRestoresTheCount) {
  start("8", "2");
  testing::internal::CaptureStderr();
  play(20);
  const std::string out = testing::internal::GetCapturedStderr();
  EXPECT_NE(out.find("[vexal_rewind] snapshot is "), std::string::npos) << out;
  EXPECT_GT(vexal_rewind_snapshot_size(), 128u * 1024);
  ASSERT_EQ(vexal_rewind_count(), 8);  // the ring is full: the oldest were overwritten
  ASSERT_EQ(frame_counter_value(g_ram), 20);

  ASSERT_EQ(vexal_rewind_open(), 1);
  EXPECT_EQ(vexal_rewind_selected(), 0);
  for (int k = 0; k < 3; k++) vexal_rewind_step(-1);
  EXPECT_EQ(vexal_rewind_selected(), 3);
  EXPECT_FLOAT_EQ(vexal_rewind_selected_seconds(), 3 * 2 / 60.0f);
  play(5);  // no snapshots while the strip is open (nothing runs in the host meanwhile)
  EXPECT_EQ(vexal_rewind_count(), 8);
  vexal_rewind_commit();
  EXPECT_FALSE(vexal_rewind_is_open());
  // Snapshots were taken after frames 2, 4, ... 20; age 3 is frame 14.
  EXPECT_EQ(frame_counter_value(g_ram), 14);
  EXPECT_EQ(vexal_rewind_count(), 5);
  EXPECT_EQ(vexal_rewind_selected(), 0);
  // The next snapshot comes a full interval later; play goes on from 14.
  play(1);
  EXPECT_EQ(vexal_rewind_count(), 5);
  play(1);
  EXPECT_EQ(vexal_rewind_count(), 6);
  EXPECT_EQ(frame_counter_value(g_ram), 16);
  // The newest kept moment is now frame 16, the one before it frame 14.
  ASSERT_EQ(vexal_rewind_open(), 1);
  vexal_rewind_step(-1);
  vexal_rewind_commit();
  EXPECT_EQ(frame_counter_value(g_ram), 14);
}

TEST_F(RewindMachine, StepsStayWithinTheKeptSnapshots) {
  start("4", "1");
  play(1);
  EXPECT_EQ(vexal_rewind_open(), 0);  // one snapshot is not enough
  play(2);
  ASSERT_EQ(vexal_rewind_open(), 1);
  EXPECT_EQ(vexal_rewind_step(1), 0);  // newer than the newest: stays
  EXPECT_EQ(vexal_rewind_step(-1), 1);
  EXPECT_EQ(vexal_rewind_step(-1), 2);
  EXPECT_EQ(vexal_rewind_step(-1), 2);  // older than the oldest: stays
  vexal_rewind_close();
  EXPECT_FALSE(vexal_rewind_is_open());
  EXPECT_EQ(vexal_rewind_step(-1), 0);
  EXPECT_EQ(vexal_rewind_count(), 3);  // closing keeps the ring
  EXPECT_EQ(frame_counter_value(g_ram), 3);
}

bool refuse_state(const uint8_t *, uint64_t) {
  return false;
}

TEST_F(RewindMachine, RefusedSnapshotLeavesMachineAndRingAlone) {
  start("8", "1");
  play(6);
  RtlGameInfo *info = const_cast<RtlGameInfo *>(g_rtl_game_info);
  ASSERT_NE(info, nullptr);
  const std::vector<uint8_t> ram(g_ram, g_ram + kWramSize);
  const CpuState cpu = g_cpu;
  info->validate_state = refuse_state;
  ASSERT_EQ(vexal_rewind_open(), 1);
  vexal_rewind_step(-1);
  vexal_rewind_step(-1);
  testing::internal::CaptureStderr();
  vexal_rewind_commit();
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "[vexal_rewind] snapshot 2 refused; staying put\n");
  info->validate_state = nullptr;
  EXPECT_FALSE(vexal_rewind_is_open());
  EXPECT_EQ(vexal_rewind_count(), 6);
  EXPECT_EQ(std::vector<uint8_t>(g_ram, g_ram + kWramSize), ram);
  EXPECT_EQ(g_cpu.S, cpu.S);
  EXPECT_EQ(g_cpu.master, cpu.master);
  // The same snapshot loads once the game accepts it again.
  ASSERT_EQ(vexal_rewind_open(), 1);
  vexal_rewind_step(-1);
  vexal_rewind_step(-1);
  vexal_rewind_commit();
  EXPECT_EQ(frame_counter_value(g_ram), 4);
  EXPECT_EQ(vexal_rewind_count(), 4);
}

uint32_t strip_at(const uint32_t *px, int x, int y) {
  return px[y * kVexalRewindStripW + x];
}

TEST_F(RewindMachine, StripShowsTheNewestOnTheRightWithItsThumbnail) {
  start("8", "1");
  const uint32_t *px = nullptr;
  int w = 0, h = 0;
  EXPECT_EQ(vexal_rewind_overlay_image(&px, &w, &h), 0);
  play(3);
  ASSERT_EQ(vexal_rewind_open(), 1);
  ASSERT_EQ(vexal_rewind_overlay_image(&px, &w, &h), 1);
  ASSERT_EQ(w, 512);
  ASSERT_EQ(h, 176);
  const int x5 = 11 + 78 * 5;
  EXPECT_EQ(strip_at(px, x5, 41), 0xffffffffu);      // thick white frame: selected
  EXPECT_EQ(strip_at(px, x5 + 1, 42), 0xffffffffu);
  EXPECT_EQ(strip_at(px, x5 + 10, 60), 0xff000003u);  // thumbnail of frame 3
  const int x3 = 11 + 78 * 3;
  EXPECT_EQ(strip_at(px, x3, 41), 0xff404048u);        // age 2, thin frame
  EXPECT_EQ(strip_at(px, x3 + 1, 42), 0xff000001u);
  EXPECT_EQ(strip_at(px, 11, 41), 0xe0101014u);        // cells 0 to 2 are empty
  EXPECT_EQ(strip_at(px, 499, 31), 0xffe0e0e0u);       // the whole line lit
  vexal_rewind_step(-1);
  vexal_rewind_step(-1);
  ASSERT_EQ(vexal_rewind_overlay_image(&px, &w, &h), 1);
  EXPECT_EQ(strip_at(px, x3, 41), 0xffffffffu);
  EXPECT_EQ(strip_at(px, 13, 31), 0xffe0e0e0u);        // oldest selected: two columns lit
  EXPECT_EQ(strip_at(px, 14, 31), 0xff303030u);
  EXPECT_EQ(strip_at(px, 300, 140), 0xff171b25u);      // footer bar
}

}  // namespace
