// An SA-1 cartridge in the whole machine: the main CPU's code (interpreted)
// reaches the SA-1 through the cartridge and the register layer, the SA-1 runs
// beside it on the master clock, interrupts cross in both directions, and save
// states carry the chip.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "hw/sa1.h"
#include "interp/interp816.h"
#include "runtime/beam_frame_driver.h"
#include "runtime/cart.h"
#include "runtime/common_rtl.h"
#include "runtime/cpu_state.h"
#include "runtime/generic_frame_driver.h"
#include "runtime/rtl_game.h"
#include "runtime/savestate.h"
#include "runtime/vexal.h"
#include "support/machine_image.h"

namespace {

// An SA-1 board (chipset $35, map mode $23) with 8 KiB of BW-RAM; the main CPU
// starts at $8000, the SA-1 code sits at $00:C000.
MachineImage sa1_image(const std::string &mainCode, const std::string &sa1Code) {
  MachineImage image;
  image.rom().chipset(0x35).map_mode(0x23);
  image.place(0x008000, mainCode);
  image.place(0x00C000, sa1Code);
  return image;
}

// Main CPU: native mode, start the SA-1 at $C000.
const char *kStartSa1 = R"(
  CLC
  XCE
  SEP #$30
  LDA #$00
  STA $2203
  LDA #$C0
  STA $2204
  STZ $2200
)";

class Sa1Machine : public ::testing::Test {
 protected:
  void SetUp() override {
    vexal_generic_frame_driver_set_boot_policy(nullptr);
    vexal_generic_frame_driver_reset();
    vexal_beam_frame_driver_reset();
  }
  void TearDown() override {
    vexal_generic_frame_driver_reset();
    vexal_beam_frame_driver_reset();
  }
  static Sa1 *sa1() { return g_vexal->cart->sa1; }
};

TEST_F(Sa1Machine, ReleasedSa1ComputesIntoIramAndTheMainCpuReadsTheResult) {
  MachineImage image = sa1_image(std::string(kStartSa1) + R"(
  wait:
    LDA $3002
    CMP #$AA
    BNE wait
    LDA $3000
    STA $7E0010
    LDA $3001
    STA $7E0011
  done:
    WAI
    BRA done
  )",
                                 R"(
    CLC
    XCE
    LDA #$FF
    STA $222A
    REP #$20
    LDA #$0000
    LDX #25
  loop:
    CLC
    ADC #37
    DEX
    BNE loop
    STA $3000
    SEP #$20
    LDA #$AA
    STA $3002
  halt:
    BRA halt
  )");
  MachineScope m(image, vexal_generic_frame_driver_game_info(nullptr));
  ASSERT_EQ(m.console()->cart->type, kCartSa1);
  ASSERT_NE(sa1(), nullptr);
  for (int f = 0; f < 2; f++) RtlRunFrame(0);
  EXPECT_EQ(g_ram[0x10] | g_ram[0x11] << 8, 25 * 37);
  // The SA-1 kept pace with the main CPU's clock.
  EXPECT_GT(sa1_instructions_executed(sa1()), 100u);
  EXPECT_GE(sa1_master_clock(sa1()) + 64, g_cpu.blockMaster);
}

int beam_run_frame() {
  return vexal_beam_frame_driver_run_frame();
}

TEST_F(Sa1Machine, Sa1InterruptsTheMainCpuThroughItsOwnVector) {
  MachineImage image = sa1_image(std::string(kStartSa1) + R"(
    LDA #$80
    STA $2201     ; SA-1 -> main CPU IRQ on
    CLI
  loop:
    WAI
    INC $40
    BRA loop
  )",
                                 R"(
    CLC
    XCE
    SEP #$30
    LDA #$00
    STA $220E
    LDA #$A0
    STA $220F     ; the main CPU's IRQ vector: $A000
    LDA #$C5
    STA $2209     ; message 5, IRQ vector override, raise the IRQ
  halt:
    BRA halt
  )");
  // The ROM's own IRQ vector ($9800) only returns; the SA-1's points here.
  image.place(0x00A000, R"(
    LDA $2300
    STA $31
    LDA #$80
    STA $2202
    INC $30
    RTI
  )");
  RtlGameInfo info{};
  info.run_frame = beam_run_frame;
  MachineScope m(image, &info);
  for (int f = 0; f < 3; f++) RtlRunFrame(0);
  EXPECT_EQ(g_ram[0x30], 1);
  EXPECT_EQ(g_ram[0x31], 0xC5);
  EXPECT_EQ(sa1_cpu_irq_pending(sa1()), 0);
}

// The SA-1 runs a pseudo-random generator into I-RAM and BW-RAM and counts its
// timer interrupts; the main CPU copies its progress each frame. The beam frame
// driver runs whole frames of master clocks, so the SA-1 runs a frame's worth
// beside the sleeping main CPU.
MachineImage busy_image() {
  MachineImage image = sa1_image(std::string(R"(
    SEP #$30
    LDA #$00
    STA $2207
    LDA #$C3
    STA $2208     ; the SA-1's IRQ vector: $C300
  )") + kStartSa1 + R"(
    LDA #$80
    STA $4200     ; NMI each frame wakes the loop
  loop:
    LDA $3000
    STA $7E0100
    LDA $3001
    STA $7E0101
    LDA $3010
    STA $7E0102
    WAI
    BRA loop
  )",
                                 R"(
    CLC
    XCE
    SEP #$30
    LDA #$FF
    STA $222A
    LDA #$80
    STA $2227     ; BW-RAM writes on
    LDA #$40
    STA $220A     ; timer IRQ
    LDA #$02
    STA $2210     ; V compare only
    LDA #100
    STA $2214
    CLI
    REP #$30
    LDA #$ACE1
    LDX #$0000
  loop:
    LSR A
    BCC skip
    EOR #$B400
  skip:
    STA $3000
    STA $400000,X
    INX
    INX
    CPX #$1000
    BNE loop
    LDX #$0000
    BRA loop
  )");
  image.place(0x00C300, R"(
    SEP #$20
    INC $3010
    LDA #$40
    STA $220B
    RTI
  )");
  return image;
}

struct FrameTrace {
  uint64_t sa1Clock, sa1Instructions, master;
  uint32_t memoryHash;
  bool operator==(const FrameTrace &o) const {
    return sa1Clock == o.sa1Clock && sa1Instructions == o.sa1Instructions &&
           master == o.master && memoryHash == o.memoryHash;
  }
};

uint32_t fnv(const uint8_t *p, size_t n, uint32_t h = 2166136261u) {
  for (size_t i = 0; i < n; i++) h = (h ^ p[i]) * 16777619u;
  return h;
}

std::vector<FrameTrace> run_frames(int n) {
  std::vector<FrameTrace> out;
  for (int f = 0; f < n; f++) {
    RtlRunFrame(0);
    Sa1 *s = g_vexal->cart->sa1;
    uint32_t h = fnv(g_ram, 0x2000);
    h = fnv(s->iram, sizeof s->iram, h);
    h = fnv(g_vexal->cart->sram, g_vexal->cart->sramSize, h);
    out.push_back({sa1_master_clock(s), sa1_instructions_executed(s), g_cpu.master, h});
  }
  return out;
}

std::vector<uint8_t> snapshot() {
  const uint64_t n = RtlSaveSnapshotToMemory(nullptr, 0);
  std::vector<uint8_t> out(static_cast<size_t>(n));
  EXPECT_EQ(RtlSaveSnapshotToMemory(out.data(), n), n);
  return out;
}

// A rollback snapshot: the state plus the machine's execution residue, which is
// what makes a reloaded machine run on exactly as before.
std::vector<uint8_t> rollback_snapshot() {
  std::vector<uint8_t> out(static_cast<size_t>(RtlRollbackSnapshotBound()));
  const uint64_t n = RtlRollbackSaveToMemory(out.data(), out.size());
  EXPECT_GT(n, 0u);
  out.resize(static_cast<size_t>(n));
  return out;
}

TEST_F(Sa1Machine, SaveRunLoadRunGivesTheSameTrace) {
  MachineImage image = busy_image();
  RtlGameInfo info{};
  info.run_frame = beam_run_frame;
  MachineScope m(image, &info);
  run_frames(3);
  const std::vector<uint8_t> state = rollback_snapshot();
  const std::vector<FrameTrace> first = run_frames(4);
  ASSERT_TRUE(RtlRollbackLoadFromMemory(state.data(), state.size()));
  const std::vector<FrameTrace> second = run_frames(4);
  EXPECT_TRUE(first == second);
  // The trace shows the SA-1 working and its timer interrupt firing each frame.
  EXPECT_GT(first.back().sa1Instructions, first.front().sa1Instructions + 50000);
  EXPECT_NE(first.front().memoryHash, first.back().memoryHash);
  EXPECT_GE(sa1()->iram[0x10], 6);
}

TEST_F(Sa1Machine, SaveLoadSaveIsStableAndKeepsTheSa1sLead) {
  MachineImage image = busy_image();
  RtlGameInfo info{};
  info.run_frame = beam_run_frame;
  MachineScope m(image, &info);
  run_frames(2);
  const std::vector<uint8_t> a = snapshot();
  const Sa1 before = *sa1();
  const Interp816 cpuBefore = *sa1()->cpu;
  const uint64_t lead = sa1_master_clock(sa1()) - cart_master_clock(g_vexal->cart);
  run_frames(2);
  ASSERT_TRUE(RtlLoadSnapshotFromMemory(a.data(), a.size()));
  EXPECT_EQ(snapshot(), a);
  EXPECT_EQ(memcmp(&sa1()->regs, &before.regs, sizeof before.regs), 0);
  EXPECT_EQ(memcmp(sa1()->iram, before.iram, sizeof before.iram), 0);
  EXPECT_EQ(sa1()->instructions, before.instructions);
  EXPECT_EQ(memcmp(&sa1()->cpu->reg_a, &cpuBefore.reg_a, kInterp816SaveBytes), 0);
  // The machine's clock is not part of the state: the SA-1 comes back with the
  // same lead over the clock the machine runs on now.
  EXPECT_EQ(sa1_master_clock(sa1()) - cart_master_clock(g_vexal->cart), lead);
}

TEST_F(Sa1Machine, AStateWithAnImpossibleLeadStartsTheSa1Level) {
  MachineImage image = busy_image();
  RtlGameInfo info{};
  info.run_frame = beam_run_frame;
  MachineScope m(image, &info);
  run_frames(2);
  // Ten frames behind the machine: a damaged state could say so.
  sa1_shift_clock(sa1(), 0 - uint64_t(10) * kMasterClocksPerFrame);
  const std::vector<uint8_t> state = snapshot();
  ASSERT_TRUE(RtlLoadSnapshotFromMemory(state.data(), state.size()));
  EXPECT_EQ(sa1_master_clock(sa1()), cart_master_clock(g_vexal->cart));
  const uint64_t before = sa1_instructions_executed(sa1());
  run_frames(1);
  // One frame's work, not eleven.
  EXPECT_LT(sa1_instructions_executed(sa1()) - before, 100000u);
}

TEST_F(Sa1Machine, ConsoleResetRestartsTheSa1AtTheMachinesClock) {
  MachineImage image = busy_image();
  RtlGameInfo info{};
  info.run_frame = beam_run_frame;
  MachineScope m(image, &info);
  run_frames(2);
  RtlReset(1);
  vexal_beam_frame_driver_reset();
  EXPECT_EQ(sa1()->regs.sa1HeldInReset, 1);
  EXPECT_EQ(sa1_instructions_executed(sa1()), 0u);
  EXPECT_EQ(sa1_master_clock(sa1()), cart_master_clock(g_vexal->cart));
  run_frames(1);  // the main CPU boots and releases the SA-1 again
  EXPECT_GT(sa1_instructions_executed(sa1()), 1000u);
  EXPECT_LT(sa1_instructions_executed(sa1()), 100000u);
}

TEST_F(Sa1Machine, StateFromABuildWithoutTheChipIsRefused) {
  MachineImage image = busy_image();
  RtlGameInfo info{};
  info.run_frame = beam_run_frame;
  MachineScope m(image, &info);
  run_frames(2);
  // A build without the SA-1 writes the cartridge section without it.
  Cart *cart = g_vexal->cart;
  Sa1 *chip = cart->sa1;
  cart->sa1 = nullptr;
  const std::vector<uint8_t> chipless = snapshot();
  cart->sa1 = chip;
  run_frames(1);
  const uint64_t instructions = sa1_instructions_executed(chip);
  const uint64_t master = g_cpu.master;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(RtlLoadSnapshotFromMemory(chipless.data(), chipless.size()));
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("[sa1] save state refused: it has no SA-1 section"), std::string::npos)
      << err;
  // The machine is as it was.
  EXPECT_EQ(sa1_instructions_executed(chip), instructions);
  EXPECT_EQ(g_cpu.master, master);
  EXPECT_EQ(g_vexal->cart->sa1, chip);
}

}  // namespace

