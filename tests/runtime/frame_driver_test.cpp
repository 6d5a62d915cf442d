// Generic and beam frame drivers running synthetic images in the interpreter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hw/ppu.h"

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

// A main loop that spins until the NMI handler moves it on (the busy-wait
// detector ends each interpreter run after a few instructions of the spin):
// the frame's CPU work still runs to the frame's master-clock deadline.
TEST_F(GenericDriver, SpinningGameRunsTheWholeFrameBudget) {
  MachineImage image;
  image.place(0x008000, R"(
    CLC
    XCE
    SEP #$30
    LDA #$80
    STA $4200
  spin:
    BRA spin
  )").place(0x009000, "INC $10\nRTI");
  MachineScope m(image, vexal_generic_frame_driver_game_info(nullptr));
  for (int f = 0; f < 4; f++) {
    const uint64_t before = g_cpu.master;
    RtlRunFrame(0);
    EXPECT_GE(g_cpu.master - before, uint64_t(kMasterClocksPerFrame)) << "frame " << f;
    EXPECT_LT(g_cpu.master - before, uint64_t(kMasterClocksPerFrame) + 1364) << "frame " << f;
  }
  EXPECT_EQ(g_ram[0x10], 3);  // one NMI a frame, none on the boot frame
}

// ---- A per-line backdrop colour through HDMA, drawn by either driver ----

// Reset code: picture on with no layers (the backdrop, CGRAM colour 0, fills
// every line), colour 0 = blue, and HDMA channel 0 writing colour 0 from the
// table at $00:A000 (mode 3 to $2121: CGADD twice, then the two colour bytes).
// Entries: 10 lines red, 20 lines green, then a repeat entry of three lines
// (white, yellow, cyan), then the end.
const char *kHdmaBackdrop = R"(
  CLC
  XCE
  SEP #$30
  LDA #$0F
  STA $2100
  STZ $212C
  STZ $212D
  STZ $2121
  LDA #$00
  STA $2122
  LDA #$7C
  STA $2122
  LDA #$03
  STA $4300
  LDA #$21
  STA $4301
  LDA #$00
  STA $4302
  LDA #$A0
  STA $4303
  STZ $4304
  LDA #$01
  STA $420C
  SEI
loop:
  WAI
  BRA loop
)";
const char *kHdmaBackdropTable = R"(
  .db $0A, $00, $00, $1F, $00
  .db $14, $00, $00, $E0, $03
  .db $83
  .db $00, $00, $FF, $7F
  .db $00, $00, $FF, $03
  .db $00, $00, $E0, $7F
  .db $00
)";
constexpr uint16_t kBlue = 0x7C00, kRed = 0x001F, kGreen = 0x03E0, kWhite = 0x7FFF,
                   kYellow = 0x03FF, kCyan = 0x7FE0;

// Host pixel of a console colour at full brightness.
uint32_t host_pixel(uint16_t bgr) {
  auto widen = [](uint32_t c) { return (c << 3) | (c >> 2); };
  return widen(bgr & 31) << 16 | widen((bgr >> 5) & 31) << 8 | widen((bgr >> 10) & 31);
}

// The colour each host row must show: row r is console line r + 1, and a line
// shows the HDMA entry transferred at the end of the line before it.
uint16_t expected_backdrop(int row) {
  if (row < 10) return kRed;
  if (row < 30) return kGreen;
  if (row == 30) return kWhite;
  if (row == 31) return kYellow;
  return kCyan;
}

// Draws one frame into a host buffer and checks every row's backdrop colour.
void expect_backdrop_rows(VexalConsole *c, void (*draw)()) {
  const int width = 256 + 2 * c->ppu->extraSpace;
  std::vector<uint32_t> frame(size_t(width) * 224, 0xDEADBEEF);
  PpuBeginDrawing(c->ppu, frame.data(), uint32_t(width) * 4, 1);
  draw();
  for (int row = 0; row < 224; row++) {
    const uint32_t px = frame[size_t(row) * width + c->ppu->extraSpace + 100] & 0xFFFFFF;
    ASSERT_EQ(px, host_pixel(expected_backdrop(row))) << "host row " << row;
  }
}

TEST_F(GenericDriver, HdmaBackdropChangesOnTheLineAfterEachEntry) {
  MachineImage image;
  image.place(0x008000, kHdmaBackdrop).place(0x00A000, kHdmaBackdropTable);
  MachineScope m(image, vexal_generic_frame_driver_game_info(nullptr));
  RtlRunFrame(0);
  expect_backdrop_rows(m.console(), vexal_generic_frame_driver_draw_ppu_frame);
  // The next frame replays the table from its start again.
  RtlRunFrame(0);
  expect_backdrop_rows(m.console(), vexal_generic_frame_driver_draw_ppu_frame);
}

// The draw's timer IRQ runs before its line is drawn: a colour the handler
// writes shows from that line (host row vTimer - 1) on.
TEST_F(GenericDriver, DrawIrqWritesApplyFromTheTimerLine) {
  MachineImage image;
  image.place(0x008000, R"(
    CLC
    XCE
    SEP #$30
    LDA #$0F
    STA $2100
    STZ $212C
    STZ $2121
    LDA #$00
    STA $2122
    LDA #$7C
    STA $2122
    SEI
  loop:
    WAI
    BRA loop
  )").place(0x009800, "PHA\nSTZ $2121\nLDA #$1F\nSTA $2122\nSTZ $2122\nPLA\nRTI");
  MachineScope m(image, vexal_generic_frame_driver_game_info(nullptr));
  RtlRunFrame(0);
  VexalConsole *c = m.console();
  c->vIrqEnabled = 1;
  c->vTimer = 100;
  const int width = 256 + 2 * c->ppu->extraSpace;
  std::vector<uint32_t> frame(size_t(width) * 224, 0);
  PpuBeginDrawing(c->ppu, frame.data(), uint32_t(width) * 4, 1);
  vexal_generic_frame_driver_draw_ppu_frame();
  for (int row = 0; row < 224; row++) {
    const uint32_t px = frame[size_t(row) * width + c->ppu->extraSpace] & 0xFFFFFF;
    ASSERT_EQ(px, host_pixel(row < 99 ? kBlue : kRed)) << "host row " << row;
  }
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

TEST_F(BeamDriver, HdmaBackdropChangesOnTheLineAfterEachEntry) {
  MachineImage image;
  image.place(0x008000, kHdmaBackdrop).place(0x00A000, kHdmaBackdropTable);
  RtlGameInfo info{};
  info.run_frame = beam_run_frame;
  MachineScope m(image, &info);
  RtlRunFrame(0);
  expect_backdrop_rows(m.console(), vexal_beam_frame_driver_draw_ppu_frame);
  RtlRunFrame(0);
  expect_backdrop_rows(m.console(), vexal_beam_frame_driver_draw_ppu_frame);
}

}  // namespace
