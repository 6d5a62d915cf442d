// Run-ahead on a machine that counts frames: its configuration, the frames it
// runs and draws, that what it shows equals plain play one frame later while
// the game itself advances one frame, and its ways of turning itself off.
#include "host/vexal_runahead.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "hw/ppu.h"
#include "runtime/common_rtl.h"
#include "runtime/cpu_state.h"
#include "runtime/rtl_game.h"
#include "runtime/vexal.h"
#include "support/frame_counter_machine.h"

namespace {

std::string configure_with(const char *value) {
  if (value)
    setenv("VIDIDUDURAV_RUNAHEAD", value, 1);
  else
    unsetenv("VIDIDUDURAV_RUNAHEAD");
  testing::internal::CaptureStderr();
  vexal_runahead_configure();
  unsetenv("VIDIDUDURAV_RUNAHEAD");
  return testing::internal::GetCapturedStderr();
}

TEST(RunaheadConfig, EnvironmentIsLimitedAndReportedOnChange) {
  vexal_runahead_reset();
  EXPECT_EQ(configure_with("7"), "[runahead] 4 frame(s)\n");
  EXPECT_EQ(vexal_runahead_frames(), 4);
  EXPECT_EQ(configure_with(""), "");  // empty: no change
  EXPECT_EQ(vexal_runahead_frames(), 4);
  EXPECT_EQ(configure_with(nullptr), "");
  EXPECT_EQ(configure_with("-2"), "[runahead] 0 frame(s) (off)\n");
  EXPECT_EQ(vexal_runahead_frames(), 0);
  EXPECT_EQ(configure_with("0"), "");  // already off
  testing::internal::CaptureStderr();
  vexal_runahead_set_frames(2);
  vexal_runahead_set_frames(2);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "[runahead] 2 frame(s)\n");
  vexal_runahead_reset();
}

// Records every emulated frame (the skip-render flag it ran with) and every
// capture call; a presented capture draws the picture.
struct Recorder {
  std::vector<int> skips;
  std::vector<int> captures;
  std::vector<uint32_t> picture = std::vector<uint32_t>(256 * 224);
  std::vector<std::vector<uint32_t>> presented;
};
Recorder *s_rec = nullptr;

int recording_run_frame() {
  if (s_rec) s_rec->skips.push_back(g_vexal->renderSkip);
  return vexal_generic_frame_driver_run_frame();
}

std::vector<uint32_t> draw_picture() {
  std::vector<uint32_t> px(256 * 224, 0);
  PpuBeginDrawing(g_vexal->ppu, px.data(), 256 * 4, 1);
  vexal_generic_frame_driver_draw_ppu_frame();
  return px;
}

void capture(void *context, int present) {
  Recorder *rec = static_cast<Recorder *>(context);
  rec->captures.push_back(present);
  if (present) rec->presented.push_back(draw_picture());
}

class RunaheadMachine : public ::testing::Test {
 protected:
  void SetUp() override {
    vexal_runahead_reset();
    image_ = frame_counter_image();
    ASSERT_FALSE(image_.empty());
    build();
  }
  void TearDown() override {
    s_rec = nullptr;
    vexal_runahead_reset();
    RtlRegisterGame(nullptr);
    vexal_generic_frame_driver_reset();
  }
  void build() {
    ASSERT_NE(frame_counter_machine(image_), nullptr);
    info_ = const_cast<RtlGameInfo *>(g_rtl_game_info);
    info_->run_frame = recording_run_frame;
  }
  std::vector<uint8_t> image_;
  RtlGameInfo *info_ = nullptr;
  Recorder rec_;
};

TEST_F(RunaheadMachine, TwoFramesAheadRunThreeAndDrawOnlyTheLast) {
  for (int f = 0; f < 4; f++) RtlRunFrame(0);
  s_rec = &rec_;
  vexal_runahead_set_capture(capture, &rec_);
  testing::internal::CaptureStderr();
  vexal_runahead_set_frames(2);
  const int before = vexal_frame_counter;
  ASSERT_EQ(vexal_runahead_run_frame(0), 1);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("[runahead] snapshot buffer is "), std::string::npos) << err;
  EXPECT_EQ(rec_.skips, (std::vector<int>{0, 1, 0}));  // real, hidden, shown
  EXPECT_EQ(rec_.captures, (std::vector<int>{0, 1}));
  EXPECT_EQ(vexal_frame_counter, before + 1);
  EXPECT_EQ(frame_counter_value(g_ram), 5);
  EXPECT_EQ(g_vexal->renderSkip, 0);
  EXPECT_TRUE(vexal_runahead_active());
  // The next host frame allocates nothing new and says nothing.
  testing::internal::CaptureStderr();
  ASSERT_EQ(vexal_runahead_run_frame(0), 1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(frame_counter_value(g_ram), 6);
}

TEST_F(RunaheadMachine, OneFrameAheadShowsPlainPlayOneFrameLater) {
  constexpr int kFrames = 12;
  // Plain play: the state and the picture after every frame.
  std::vector<std::vector<uint8_t>> plainRam;
  std::vector<std::vector<uint32_t>> plainPicture;
  for (int f = 0; f <= kFrames; f++) {
    RtlRunFrame(0);
    plainRam.emplace_back(g_ram, g_ram + kWramSize);
    plainPicture.push_back(draw_picture());
  }
  // The same from power-on with run-ahead of one frame.
  vexal_generic_frame_driver_reset();
  build();
  vexal_runahead_set_capture(capture, &rec_);
  testing::internal::CaptureStderr();
  vexal_runahead_set_frames(1);
  for (int f = 0; f < kFrames; f++) {
    ASSERT_EQ(vexal_runahead_run_frame(0), 1);
    ASSERT_EQ(std::vector<uint8_t>(g_ram, g_ram + kWramSize), plainRam[f]) << "frame " << f;
    ASSERT_EQ(vexal_frame_counter, f + 1);
  }
  testing::internal::GetCapturedStderr();
  ASSERT_EQ(rec_.presented.size(), size_t(kFrames));
  for (int f = 0; f < kFrames; f++)
    ASSERT_EQ(rec_.presented[f], plainPicture[f + 1]) << "host frame " << f;
  EXPECT_NE(plainPicture[2], plainPicture[3]);  // the picture really changes every frame
}

TEST_F(RunaheadMachine, WithoutCaptureItTurnsItselfOff) {
  testing::internal::CaptureStderr();
  vexal_runahead_set_frames(1);
  EXPECT_EQ(vexal_runahead_run_frame(0), 0);
  EXPECT_EQ(vexal_runahead_run_frame(0), 0);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err,
            "[runahead] 1 frame(s)\n"
            "[runahead] host provided no frame capture; disabling run-ahead\n");
  EXPECT_EQ(vexal_runahead_frames(), 0);
  EXPECT_EQ(vexal_runahead_active(), 0);
  EXPECT_EQ(frame_counter_value(g_ram), 0);  // the caller runs the frame
}

uint64_t no_execution_state() {
  return 0;
}

TEST_F(RunaheadMachine, UnrewindableGameRunsPlainAndGivesUpAfter120Frames) {
  info_->execution_state_size = no_execution_state;
  vexal_runahead_set_capture(capture, &rec_);
  testing::internal::CaptureStderr();
  vexal_runahead_set_frames(3);
  for (int f = 0; f < 119; f++) ASSERT_EQ(vexal_runahead_run_frame(0), 1);
  EXPECT_EQ(vexal_runahead_frames(), 3);
  ASSERT_EQ(vexal_runahead_run_frame(0), 1);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("[runahead] this build cannot rewind the game's execution position; "
                     "disabling run-ahead\n"),
            std::string::npos)
      << err;
  EXPECT_EQ(vexal_runahead_frames(), 0);
  EXPECT_EQ(frame_counter_value(g_ram), 120);  // every frame real, none speculative
  EXPECT_EQ(rec_.captures, std::vector<int>(120, 1));
}

bool refuse_state(const uint8_t *, uint64_t) {
  return false;
}

// A game that refuses rollback loads from the start: the new buffer's proof
// load fails before anything speculative ran, so the live state is kept.
TEST_F(RunaheadMachine, RefusedFirstRestoreKeepsTheLiveState) {
  RtlRunFrame(0);
  info_->validate_state = refuse_state;
  vexal_runahead_set_capture(capture, &rec_);
  testing::internal::CaptureStderr();
  vexal_runahead_set_frames(2);
  ASSERT_EQ(vexal_runahead_run_frame(0), 1);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("[runahead] rollback snapshot does not load back; disabling run-ahead\n"),
            std::string::npos)
      << err;
  EXPECT_EQ(vexal_runahead_frames(), 0);
  EXPECT_EQ(frame_counter_value(g_ram), 2);
  EXPECT_EQ(vexal_frame_counter, 2);
  EXPECT_EQ(rec_.captures, (std::vector<int>{0, 1}));
  EXPECT_EQ(vexal_runahead_run_frame(0), 0);  // off: the caller runs frames again
}

// A refusal that comes later, after speculative frames: the machine stays whole
// as they left it, the frame counter with it, and run-ahead goes off.
TEST_F(RunaheadMachine, RefusalAfterSpeculationKeepsAWholeMachine) {
  vexal_runahead_set_capture(capture, &rec_);
  testing::internal::CaptureStderr();
  vexal_runahead_set_frames(2);
  ASSERT_EQ(vexal_runahead_run_frame(0), 1);
  info_->validate_state = refuse_state;
  ASSERT_EQ(vexal_runahead_run_frame(0), 1);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("[runahead] rollback load FAILED; disabling run-ahead (the guest has "
                     "advanced 2 extra frame(s))\n"),
            std::string::npos)
      << err;
  EXPECT_EQ(vexal_runahead_frames(), 0);
  EXPECT_EQ(frame_counter_value(g_ram), 4);
  EXPECT_EQ(vexal_frame_counter, 4);
}

}  // namespace
