// Generic and beam frame drivers running synthetic images in the interpreter.
#include <gtest/gtest.h>

#include <string>

#include "runtime/beam_frame_driver.h"
#include "runtime/common_rtl.h"
#include "runtime/cpu_state.h"
#include "runtime/generic_frame_driver.h"
#include "runtime/rtl_game.h"
#include "runtime/vexal.h"
#include "support/machine_image.h"

namespace {

// Reset: native mode, NMI on, then count main-loop passes at $10 and wait.
// NMI counts at $20; IRQ counts at $30 and acknowledges.
const char *kMainLoop = R"(
  CLC
  XCE
  SEP #$30
  LDA #$80
  STA $4200
loop:
  INC $10
  WAI
  BRA loop
)";
const char *kNmi = "INC $20\nRTI";
const char *kIrq = "INC $30\nRTI";

class GenericDriver : public ::testing::Test {
 protected:
  void SetUp() override {
    image_.place(0x008000, kMainLoop).place(0x009000, kNmi).place(0x009800, kIrq);
    vexal_generic_frame_driver_set_boot_policy(nullptr);
    vexal_generic_frame_driver_reset();
  }
  void TearDown() override {
    vexal_generic_frame_driver_set_boot_policy(nullptr);
    vexal_generic_frame_driver_reset();
  }
  MachineImage image_;
};

TEST_F(GenericDriver, RunsTheGameFrameByFrameWithNmi) {
  const RtlGameInfo *info = vexal_generic_frame_driver_game_info(nullptr);
  MachineScope m(image_, info);
  for (int f = 0; f < 5; f++) RtlRunFrame(0);
  EXPECT_EQ(g_ram[0x10], 5);  // one main-loop pass per frame
  EXPECT_EQ(g_ram[0x20], 4);  // no NMI on the boot frame
  EXPECT_EQ(vexal_frame_counter, 5);
  EXPECT_EQ(g_cpu.e, 0);
  EXPECT_NE(vexal_generic_frame_driver_resume_pc(), 0u);
}

TEST_F(GenericDriver, GameRecordCarriesTheDriverHooks) {
  char variant[64] = "my-variant";
  const RtlGameInfo *info = vexal_generic_frame_driver_game_info(variant);
  EXPECT_STREQ(info->identity, "my-variant");
  EXPECT_STREQ(info->save_prefix, "save");
  EXPECT_EQ(info->run_frame, vexal_generic_frame_driver_run_frame);
  EXPECT_EQ(info->draw_frame, vexal_generic_frame_driver_draw_ppu_frame);
  EXPECT_EQ(info->driver_reset, vexal_generic_frame_driver_reset);
  EXPECT_EQ(info->input_hook, nullptr);
  EXPECT_EQ(info->coverage_default, 0u);
  char empty[64] = "";
  EXPECT_STREQ(vexal_generic_frame_driver_game_info(empty)->identity, "my-variant");
}

TEST_F(GenericDriver, ConsoleResetBootsTheGameAgain) {
  MachineScope m(image_, vexal_generic_frame_driver_game_info(nullptr));
  for (int f = 0; f < 3; f++) RtlRunFrame(0);
  ASSERT_EQ(g_ram[0x20], 2);
  RtlReset(1);
  EXPECT_EQ(vexal_generic_frame_driver_resume_pc(), 0u);
  RtlRunFrame(0);  // a boot frame again: the reset code runs, no NMI
  EXPECT_EQ(g_ram[0x10], 1);
  EXPECT_EQ(g_ram[0x20], 0);
}

TEST_F(GenericDriver, BootPolicyPokesAndEntry) {
  VexalBootPolicy policy{};
  for (int i = 0; i < 8; i++) policy.pokes[i] = {uint32_t(0x7E0100 + i), uint8_t(i + 1), {}};
  policy.count = 12;
  vexal_generic_frame_driver_set_boot_policy(&policy);
  EXPECT_EQ(vexal_generic_frame_driver_boot_policy()->count, 8u);
  MachineScope m(image_, vexal_generic_frame_driver_game_info(nullptr));
  testing::internal::CaptureStderr();
  RtlRunFrame(0);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("[frame-driver] boot policy: 8 poke(s), entry $008000"), std::string::npos)
      << err;
  for (int i = 0; i < 8; i++) EXPECT_EQ(g_ram[0x100 + i], i + 1);

  vexal_generic_frame_driver_set_boot_policy(nullptr);
  EXPECT_EQ(vexal_generic_frame_driver_boot_policy()->count, 0u);
  EXPECT_EQ(vexal_generic_frame_driver_boot_policy()->entry, 0u);
  EXPECT_EQ(vexal_generic_frame_driver_boot_policy()->pokes[3].value, 0);
}

TEST_F(GenericDriver, BootLineOnlyWithPokesOrEntry) {
  image_.place(0x00A000, "LDA #$99\nSTA $7E0040\nSTP");
  VexalBootPolicy policy{};
  policy.entry = 0x00A000;
  vexal_generic_frame_driver_set_boot_policy(&policy);
  {
    MachineScope m(image_, vexal_generic_frame_driver_game_info(nullptr));
    testing::internal::CaptureStderr();
    RtlRunFrame(0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find(
                  "[frame-driver] boot policy: 0 poke(s), entry $00A000"),
              std::string::npos);
    EXPECT_EQ(g_ram[0x40], 0x99);
  }
  vexal_generic_frame_driver_set_boot_policy(nullptr);
  vexal_generic_frame_driver_reset();
  MachineScope m(image_, vexal_generic_frame_driver_game_info(nullptr));
  testing::internal::CaptureStderr();
  RtlRunFrame(0);
  EXPECT_EQ(testing::internal::GetCapturedStderr().find("[frame-driver]"), std::string::npos);
}

TEST_F(GenericDriver, InterruptEntryPushesThreeBytesInEmulationModeFourInNative) {
  MachineScope m(image_, nullptr);
  struct Case {
    uint8_t e;
    int pushed;
  };
  for (const Case &k : {Case{1, 3}, Case{0, 4}}) {
    g_cpu.e = k.e;
    g_cpu.S = 0x01F0;
    g_cpu.n = 1;
    g_cpu.c = 1;
    uint32_t resume = 0x12ABCD;
    vexal_frame_driver_interrupt_entry(&resume, kVectorNmi, 0);
    // The handler returned through RTI: the pushed bytes lie below the old S.
    const uint16_t top = 0x01F0;
    int i = 0;
    if (!k.e) {
      EXPECT_EQ(g_ram[top - i++], 0x12);
    }
    EXPECT_EQ(g_ram[top - i++], 0xAB);
    EXPECT_EQ(g_ram[top - i++], 0xCD);
    EXPECT_EQ(g_ram[top - i++] & 0x81, 0x81);  // P with N and C
    EXPECT_EQ(i, k.pushed);
    EXPECT_EQ(g_cpu.S, top);
  }
}

TEST_F(GenericDriver, DrawRunsTheIrqHandlerOnceOnTheTimerLine) {
  MachineScope m(image_, vexal_generic_frame_driver_game_info(nullptr));
  RtlRunFrame(0);
  VexalConsole *c = m.console();
  c->vIrqEnabled = 1;
  c->vTimer = 100;
  vexal_generic_frame_driver_draw_ppu_frame();
  EXPECT_EQ(g_ram[0x30], 1);
  EXPECT_EQ(c->irqFlag, 0);
  c->vTimer = 300;
  vexal_generic_frame_driver_draw_ppu_frame();
  EXPECT_EQ(g_ram[0x30], 1);
}

TEST_F(GenericDriver, WaiWithInterruptsOffEndsTheFrameAtOnce) {
  MachineImage image;
  image.place(0x008000, "SEI\nloop: WAI\nBRA loop");
  MachineScope m(image, vexal_generic_frame_driver_game_info(nullptr));
  const uint64_t before = g_cpu.master;
  RtlRunFrame(0);
  EXPECT_LT(g_cpu.master - before, uint64_t(kMasterClocksPerFrame) / 100);
}

class BeamDriver : public ::testing::Test {
 protected:
  void SetUp() override { vexal_beam_frame_driver_reset(); }
  void TearDown() override { vexal_beam_frame_driver_reset(); }
};

int beam_run_frame() {
  return vexal_beam_frame_driver_run_frame();
}

TEST_F(BeamDriver, SleepingCpuLetsTheBeamReachTheEndOfTheFrame) {
  MachineImage image;
  image.place(0x008000, "SEI\nloop: WAI\nBRA loop");
  RtlGameInfo info{};
  info.run_frame = beam_run_frame;
  MachineScope m(image, &info);
  RtlRunFrame(0);
  EXPECT_TRUE(vexal_beam_frame_driver_wai_halted());
  EXPECT_EQ(m.console()->vPos, kVblankLine);
  EXPECT_EQ(m.console()->hPos, 0);
  EXPECT_GE(g_cpu.master, m.console()->masterAnchor);
  RtlRunFrame(0);  // a whole frame later the beam is back at line 225
  EXPECT_EQ(m.console()->vPos, kVblankLine);
  EXPECT_TRUE(vexal_beam_frame_driver_wai_halted());
}

TEST_F(BeamDriver, NmiWakesTheCpuEachFrame) {
  MachineImage image;
  image.place(0x008000, kMainLoop).place(0x009000, kNmi);
  RtlGameInfo info{};
  info.run_frame = beam_run_frame;
  MachineScope m(image, &info);
  for (int f = 0; f < 4; f++) RtlRunFrame(0);
  EXPECT_EQ(g_ram[0x20], 3);
  EXPECT_EQ(g_ram[0x10], 4);
  int lines = 0;
  vexal_beam_frame_driver_draw_ppu_frame_observed(
      [](Ppu *, int, void *user) { ++*static_cast<int *>(user); }, &lines);
  EXPECT_EQ(lines, 224);
}

}  // namespace
