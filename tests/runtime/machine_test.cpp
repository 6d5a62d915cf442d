// Game registration, machine construction, console reset and the run frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "interp/tier2_capture.h"
#include "runtime/apu_bridge.h"
#include "runtime/cart.h"
#include "runtime/common_rtl.h"
#include "runtime/cpu_state.h"
#include "runtime/joypad.h"
#include "runtime/rtl_game.h"
#include "runtime/vexal.h"
#include "support/machine_image.h"

namespace {

struct HookLog {
  std::vector<std::string> calls;
  int frames = 0;
  bool allowFrame = true;
  uint32_t rewriteTo = 0xFFFFFFFF;
};
HookLog g_log;

int run_frame_hook() {
  g_log.calls.push_back("run");
  g_log.frames++;
  return 0;
}
void after_frame_hook() {
  g_log.calls.push_back("after_frame");
}
bool input_hook(uint32_t *word) {
  g_log.calls.push_back("input");
  if (g_log.rewriteTo != 0xFFFFFFFF) *word = g_log.rewriteTo;
  return g_log.allowFrame;
}
void driver_reset_hook() {
  g_log.calls.push_back("driver_reset");
}
void after_reset_hook() {
  g_log.calls.push_back("after_reset");
}
void build_digest_hook() {
  g_log.calls.push_back("build_digest");
}

RtlGameInfo make_info() {
  RtlGameInfo info{};
  info.identity = "machine-test";
  info.run_frame = run_frame_hook;
  info.after_frame = after_frame_hook;
  info.input_hook = input_hook;
  info.driver_reset = driver_reset_hook;
  info.after_reset = after_reset_hook;
  info.build_digest = build_digest_hook;
  return info;
}

class Machine : public ::testing::Test {
 protected:
  void SetUp() override {
    g_log = HookLog{};
    info_ = make_info();
    g_extended_frame_timing = 0;
  }
  void TearDown() override { g_extended_frame_timing = 0; }
  RtlGameInfo info_{};
  MachineImage image_;
};

TEST_F(Machine, InitBuildsTheMachineFromTheImage) {
  MachineScope m(image_, &info_);
  VexalConsole *c = m.console();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(g_vexal, c);
  EXPECT_EQ(g_vexal_cpu, c->cpu);
  EXPECT_EQ(g_rom, c->cart->rom);
  EXPECT_EQ(g_sram, c->cart->sram);
  EXPECT_EQ(g_sram_size, 8192);
  EXPECT_EQ(vexal_frame_counter, 0);
  EXPECT_EQ(c->cpu->E, 0);
  EXPECT_EQ(c->cpu->SP, 0x01FF);
  EXPECT_EQ(c->cpu->I, 1);
  EXPECT_EQ(c->masterAnchor, g_cpu.master);
  EXPECT_EQ(g_log.calls, std::vector<std::string>{"build_digest"});
  EXPECT_STREQ(rtl_game_title(), "machine-test");
  EXPECT_TRUE(tier2_capture_has_identity());
}

TEST_F(Machine, InitRefusesAnImageThatDoesNotLoad) {
  RtlRegisterGame(&info_);
  std::vector<uint8_t> junk(100, 0xFF);
  EXPECT_EQ(VexalInit(junk.data(), uint32_t(junk.size())), nullptr);
  RtlRegisterGame(nullptr);
}

TEST_F(Machine, InitWithoutImageGivesTwoKilobytesOfBatteryRam) {
  RtlRegisterGame(nullptr);
  VexalConsole *c = VexalInit(nullptr, 0);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(g_sram_size, 2048);
  ASSERT_NE(g_sram, nullptr);
  for (int i = 0; i < 2048; i++) ASSERT_EQ(g_sram[i], 0);
  EXPECT_STREQ(rtl_game_title(), "unknown");
}

TEST_F(Machine, RunFrameCallsTheHooksInOrderAndCounts) {
  MachineScope m(image_, &info_);
  g_log.calls.clear();
  EXPECT_EQ(RtlRunFrame(0), 0);
  EXPECT_EQ(RtlRunFrame(0), 0);
  EXPECT_EQ(vexal_frame_counter, 2);
  EXPECT_EQ(g_log.calls, (std::vector<std::string>{"input", "run", "after_frame", "input", "run",
                                                   "after_frame"}));
  EXPECT_EQ(g_apu_frame_time_valid, 1);
}

TEST_F(Machine, InputHookThatRefusesSkipsTheWholeFrame) {
  MachineScope m(image_, &info_);
  g_log.calls.clear();
  g_log.allowFrame = false;
  RtlRunFrame(0x10);
  EXPECT_EQ(vexal_frame_counter, 0);
  EXPECT_EQ(g_log.calls, std::vector<std::string>{"input"});
  EXPECT_EQ(joypad_get_pad(0), 0);
}

TEST_F(Machine, PadsGetTheWordWithOppositeDirectionsCancelled) {
  MachineScope m(image_, &info_);
  struct Case {
    uint32_t word;
    uint16_t p1, p2;
  };
  const Case cases[] = {
      {0x000030, 0, 0},                       // player 1 Up + Down
      {0x0000F0, 0, 0},                       // all four directions
      {0x030000, 0, 0},                       // player 2 Up + Down
      {0x000010, 0x010, 0},                   // Up alone stays
      {0xFF000001, 0x001, 0},                 // bits 24-31 never reach the pads
      {0x0C0001 | 0x00200000, 0x001, 0x200},  // player 2 Left + Right cancel, R stays
  };
  for (const Case &k : cases) {
    RtlRunFrame(k.word);
    EXPECT_EQ(joypad_get_pad(0), k.p1) << std::hex << k.word;
    EXPECT_EQ(joypad_get_pad(1), k.p2) << std::hex << k.word;
    EXPECT_EQ(m.console()->padInput[0], k.p1);
    EXPECT_EQ(m.console()->padInput[1], k.p2);
  }
}

TEST_F(Machine, InputHookMayRewriteTheWord) {
  MachineScope m(image_, &info_);
  g_log.rewriteTo = 0x001;
  RtlRunFrame(0x800);
  EXPECT_EQ(joypad_get_pad(0), 0x001);
}

int32_t s_fake_ms = 0;
int32_t fake_clock() {
  return s_fake_ms;
}
int runaway_hook() {
  g_log.calls.push_back("runaway");
  s_fake_ms += 6000;  // the frame has now taken six seconds
  for (;;) WatchdogCheck();
}

TEST_F(Machine, WatchdogEndsARunawayFrameAndTheFrameCompletes) {
  info_.run_frame = runaway_hook;
  MachineScope m(image_, &info_);
  rtl_set_watchdog_clock(fake_clock);
  vexal_frame_counter = 1;  // the watchdog sleeps through frame 0
  g_log.calls.clear();
  testing::internal::CaptureStderr();
  RtlRunFrame(0);
  const std::string err = testing::internal::GetCapturedStderr();
  rtl_set_watchdog_clock(nullptr);
  EXPECT_NE(err.find("WATCHDOG"), std::string::npos);
  EXPECT_EQ(g_watchdog_tripped, 1);
  EXPECT_EQ(vexal_frame_counter, 2);
  EXPECT_EQ(g_log.calls, (std::vector<std::string>{"input", "runaway", "after_frame"}));
}

int advance_master_hook() {
  g_cpu.master += uint64_t(g_log.frames == 0 ? 100000 : 714736);
  g_log.frames++;
  return 0;
}

TEST_F(Machine, ExtendedFrameTimingAdvancesTheAudioWindowAtLeastOneFrame) {
  info_.run_frame = advance_master_hook;
  MachineScope m(image_, &info_);
  g_extended_frame_timing = 1;
  RtlRunFrame(0);
  EXPECT_EQ(g_apu_frame_clock[3], 17088u);
  EXPECT_EQ(g_apu_frame_clock[2], 17088u);
  RtlRunFrame(0);
  EXPECT_EQ(g_apu_frame_clock[1], 17088u);
  EXPECT_EQ(g_apu_frame_clock[3], 34176u);
  EXPECT_EQ(g_apu_frame_clock[2], 17088u + 34176u);
}

TEST_F(Machine, ResetKeepsOrClearsBatteryRamAndRebootsTheGame) {
  MachineScope m(image_, &info_);
  RtlRunFrame(0);
  RtlRunFrame(0);
  g_sram[5] = 0x5A;
  g_ram[0x100] = 0x77;
  g_log.calls.clear();
  const uint64_t gen = s_state_generation;
  RtlReset(1);
  EXPECT_EQ(g_sram[5], 0x5A);
  EXPECT_EQ(g_ram[0x100], 0);
  EXPECT_EQ(vexal_frame_counter, 0);
  EXPECT_EQ(s_state_generation, gen + 1);
  // The game's reset hook runs before the after-reset hook.
  EXPECT_EQ(g_log.calls, (std::vector<std::string>{"driver_reset", "after_reset"}));
  RtlReset(0);
  for (int i = 0; i < g_sram_size; i++) ASSERT_EQ(g_sram[i], 0);
}

TEST_F(Machine, MultitapEnvironmentIsReadOnceAtTheFirstFrame) {
  MachineScope m(image_, &info_);
  joypad_set_multitap(0, 0);
  joypad_set_multitap(1, 0);
  setenv("VEXAL_MULTITAP", "8", 1);
  rtl_game_test_reset_env();
  testing::internal::CaptureStderr();
  RtlRunFrame(0);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("multitap port1=1 port2=1"), std::string::npos) << err;
  EXPECT_EQ(joypad_get_multitap(0), 1);
  EXPECT_EQ(joypad_get_multitap(1), 1);

  setenv("VEXAL_MULTITAP", "3", 1);
  rtl_game_test_reset_env();
  testing::internal::CaptureStderr();
  RtlRunFrame(0);
  err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("VEXAL_MULTITAP=3 not understood"), std::string::npos) << err;
  EXPECT_EQ(joypad_get_multitap(0), 1);
  EXPECT_EQ(joypad_get_multitap(1), 1);
  unsetenv("VEXAL_MULTITAP");
  rtl_game_test_reset_env();
  joypad_set_multitap(0, 0);
  joypad_set_multitap(1, 0);
}

TEST_F(Machine, WorkRamTraceWritesEveryByteFirstThenOnlyChanges) {
  MachineScope m(image_, &info_);
  TempDir dir;
  const std::string path = dir.file("wram.jsonl");
  setenv("VIDIDUDURAV_WRAM_TRACE_FILE", path.c_str(), 1);
  rtl_game_test_reset_env();
  g_ram[0x0042] = 0x11;
  RtlRunFrame(0);
  RtlRunFrame(0);  // nothing changed
  g_ram[0x0042] = 0x22;
  RtlRunFrame(0);
  unsetenv("VIDIDUDURAV_WRAM_TRACE_FILE");
  rtl_game_test_reset_env();  // closes the file
  const std::string text = read_text_file(path);
  size_t lines = 0;
  for (char ch : text) lines += ch == '\n';
  EXPECT_EQ(lines, 8192u + 1u);
  EXPECT_NE(text.find("{\"f\":1,\"adr\":\"0x00042\",\"old\":\"0x00\",\"val\":\"0x11\"}"),
            std::string::npos);
  EXPECT_NE(text.find("{\"f\":3,\"adr\":\"0x00042\",\"old\":\"0x11\",\"val\":\"0x22\"}"),
            std::string::npos);
}

TEST_F(Machine, NativeModeEntry) {
  MachineScope m(image_, &info_);
  Cpu *cpu = m.console()->cpu;
  cpu->E = 1;
  cpu->SP = 0x0123;
  cpu->DP = 0x4400;
  cpu->D = 1;
  cpu->xf = cpu->mf = 1;
  cpu->I = 0;
  VexalEnterNativeMode();
  EXPECT_EQ(cpu->E, 0);
  EXPECT_EQ(cpu->SP, 0x01FF);
  EXPECT_EQ(cpu->DP, 0);
  EXPECT_EQ(cpu->I, 1);
  EXPECT_EQ(cpu->D, 0);
  EXPECT_EQ(cpu->xf, 0);
  EXPECT_EQ(cpu->mf, 0);
}

TEST_F(Machine, PadFrontCancelsOppositesAndCutsToTwelveBits) {
  MachineScope m(image_, &info_);
  RtlSetPadState(0, 0x30 | 0x1001);
  EXPECT_EQ(RtlGetPadState(0), 0x001u);
  EXPECT_EQ(m.console()->padInput[0], 0x001);
  RtlSetPadState(1, 0x040);
  EXPECT_EQ(RtlGetPadState(1), 0x040u);
}

}  // namespace
