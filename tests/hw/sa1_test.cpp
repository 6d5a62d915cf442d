// SA-1 processor, memory maps, registers, interrupts and timer.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "hw/sa1.h"
#include "interp/interp816.h"
#include "sa1_test_util.h"

using sa1test::Sa1Rig;

namespace {

constexpr uint16_t kSa1Start = 0xC000;

TEST(Sa1, CreatedHeldInResetItOnlyLetsTimePass) {
  Sa1Rig rig;
  rig.place(kSa1Start, "loop: INC $10\nBRA loop");
  rig.run(10000);
  EXPECT_EQ(sa1_instructions_executed(rig.s), 0u);
  EXPECT_GE(sa1_master_clock(rig.s), 10000u);
  EXPECT_EQ(rig.s->iram[0x10], 0);
  // Null records answer as absent chips.
  EXPECT_EQ(sa1_cpu_read(nullptr, 0, 0x2300, 0x77), 0x77);
  EXPECT_EQ(sa1_cpu_irq_pending(nullptr), 0);
  EXPECT_EQ(sa1_cpu_memory_ptr(nullptr, 0, 0x8000), nullptr);
  EXPECT_EQ(sa1_master_clock(nullptr), 0u);
}

TEST(Sa1, ReleasedProgramRunsFromTheResetVectorRegister) {
  Sa1Rig rig;
  rig.place(kSa1Start, R"(
    LDA #$FF
    STA $222A     ; I-RAM writes on
    LDA #$2A
    STA $0100     ; I-RAM seen at $0000-$07FF ...
    LDA #$3C
    STA $3101     ; ... and at $3000-$37FF
    STP
  )");
  rig.start(kSa1Start);
  rig.run(2000);
  EXPECT_EQ(rig.s->iram[0x100], 0x2A);
  EXPECT_EQ(rig.s->iram[0x101], 0x3C);
  EXPECT_EQ(rig.cpu_read(0x00, 0x3100), 0x2A);  // the main CPU's view of I-RAM
  EXPECT_TRUE(rig.s->cpu->stopped);
  // Each step runs to completion: the SA-1 ends at most one instruction past the target.
  EXPECT_GE(sa1_master_clock(rig.s), 2000u);
  EXPECT_LT(sa1_master_clock(rig.s), 2000u + 20);
}

TEST(Sa1, ReleaseClearsTheSa1IramWriteEnables) {
  Sa1Rig rig;
  rig.write(0x00222A, 0xFF);
  rig.start(kSa1Start);
  EXPECT_EQ(rig.s->regs.sa1IramWriteEnable, 0);
  rig.write(0x000010, 0x99);
  EXPECT_EQ(rig.s->iram[0x10], 0);
  // Page enables: page 1 on lets $0100-$01FF through, nothing else.
  rig.write(0x00222A, 0x02);
  rig.write(0x000110, 0x11);
  rig.write(0x003210, 0x22);
  EXPECT_EQ(rig.s->iram[0x110], 0x11);
  EXPECT_EQ(rig.s->iram[0x210], 0);
  // The main CPU has its own enables.
  rig.cpu_write(0x3220, 0x33);
  EXPECT_EQ(rig.s->iram[0x220], 0);
  rig.cpu_write(0x2229, 0x04);
  rig.cpu_write(0x3220, 0x33);
  EXPECT_EQ(rig.s->iram[0x220], 0x33);
}

TEST(Sa1, RegisterReadsAnswerOnlyWhereTheyAreServed) {
  Sa1Rig rig;
  rig.write(0x002209, 0x85);  // message 5, raise the main CPU's IRQ
  EXPECT_EQ(rig.cpu_read(0x00, 0x2300), 0x85);
  EXPECT_EQ(rig.cpu_read(0x00, 0x2301, 0x5A), 0x5A);
  EXPECT_EQ(rig.cpu_read(0x80, 0x2250, 0x12), 0x12);
  EXPECT_EQ(rig.read(0x002300), 0xFF);
  EXPECT_EQ(rig.read(0x0022FF), 0xFF);
  rig.cpu_write(0x2200, 0x27);  // message 7 to the SA-1, still held in reset
  EXPECT_EQ(rig.read(0x002301) & 0x0F, 7);
  // Registers the main CPU owns ignore SA-1 writes.
  rig.write(0x002224, 0x05);
  EXPECT_EQ(rig.s->regs.cpuBwramBlock, 0);
}

// A 4 MiB ROM whose every byte names its 1 MiB block (bits 5-7) and its 32 KiB
// bank inside that block (bits 0-4).
void fill_named_rom(std::vector<uint8_t> &rom) {
  for (size_t i = 0; i < rom.size(); i++) rom[i] = uint8_t((i >> 20) << 5 | ((i >> 15) & 0x1F));
}

TEST(Sa1, BankRegistersMapTheRomForBothProcessors) {
  struct Case {
    uint16_t reg;  // $2220-$2223, or 0 for the reset state
    uint8_t value;
    uint32_t address;
    uint8_t expected;
  };
  const Case cases[] = {
      {0, 0, 0x008000, 0x00},      {0, 0, 0x1F8000, 0x1F},      {0, 0, 0x208000, 0x20},
      {0, 0, 0x808000, 0x40},      {0, 0, 0xA08000, 0x60},      {0, 0, 0xC18000, 0x03},
      {0, 0, 0xD00000, 0x20},      {0x2220, 0x83, 0x008000, 0x60},  // in force
      {0x2220, 0x03, 0x008000, 0x00},  // not in force: the fixed block
      {0x2220, 0x03, 0xC00000, 0x60},  // banks $C0-$FF always follow the register
      {0x2222, 0x85, 0x808000, 0x20},  // bank 5 of a 4 MiB ROM wraps to 1
      {0x2223, 0x02, 0xF08000, 0x41},
  };
  for (const Case &k : cases) {
    Sa1Rig rig(0x400000);
    fill_named_rom(rig.rom);
    if (k.reg) rig.cpu_write(k.reg, k.value);
    const uint8_t bank = uint8_t(k.address >> 16);
    const uint16_t address = uint16_t(k.address);
    SCOPED_TRACE(testing::Message() << std::hex << "reg " << k.reg << " address " << k.address);
    EXPECT_EQ(rig.cpu_read(bank, address), k.expected);
    EXPECT_EQ(rig.read(k.address), k.expected);
    const uint8_t *p = sa1_cpu_memory_ptr(rig.s, bank, address);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(*p, k.expected);
  }
}

TEST(Sa1, UnmappedAddressesReadOpenBus) {
  Sa1Rig rig;
  EXPECT_EQ(rig.cpu_read(0x00, 0x5000, 0x3E), 0x3E);
  EXPECT_EQ(rig.cpu_read(0x70, 0x0000, 0x3F), 0x3F);
  EXPECT_EQ(sa1_cpu_memory_ptr(rig.s, 0x70, 0x0000), nullptr);
  rig.write(0x001000, 0x44);  // unmapped for the SA-1: the write is the last bus byte
  EXPECT_EQ(rig.read(0x001000), 0x44);
  EXPECT_EQ(rig.read(0x720000), 0x44);
}

TEST(Sa1, BwramWindowsAndLinearBanks) {
  Sa1Rig rig(0x100000, 0x10000);
  rig.cpu_write(0x2226, 0x80);  // main-side write enable
  rig.cpu_write(0x2224, 0x02);  // main CPU's $6000 window: block 2
  rig.cpu_write(0x6010, 0xA1);
  EXPECT_EQ(rig.bwram[0x4010], 0xA1);
  rig.write(0x002225, 0x03);  // SA-1's window: block 3
  rig.write(0x006020, 0xB2);
  EXPECT_EQ(rig.bwram[0x6020], 0xB2);
  rig.write(0x401234, 0xC3);
  EXPECT_EQ(rig.bwram[0x1234], 0xC3);
  EXPECT_EQ(rig.cpu_read(0x40, 0x1234), 0xC3);
  EXPECT_EQ(rig.cpu_read(0x41, 0x1234), 0xC3);  // 64 KiB: bank $41 wraps
  uint8_t *p = sa1_cpu_memory_ptr(rig.s, 0x00, 0x6010);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p, &rig.bwram[0x4010]);
  EXPECT_EQ(sa1_cpu_memory_ptr(rig.s, 0x00, 0x3005), &rig.s->iram[5]);
  // Every SA-1 access to BW-RAM costs a wait cycle.
  rig.s->extraCycles = 0;
  rig.read(0x400000);
  rig.read(0x006000);
  rig.read(0x000000);  // I-RAM: free
  EXPECT_EQ(rig.s->extraCycles, 2u);
}

TEST(Sa1, MissingBwramReadsOpenBusAndGivesNoPointer) {
  Sa1Rig rig(0x100000, 0);
  rig.cpu_write(0x2226, 0x80);
  rig.cpu_write(0x6000, 0x12);
  EXPECT_EQ(rig.cpu_read(0x00, 0x6000, 0x66), 0x66);
  EXPECT_EQ(sa1_cpu_memory_ptr(rig.s, 0x00, 0x6000), nullptr);
  EXPECT_EQ(sa1_cpu_memory_ptr(rig.s, 0x40, 0x0000), nullptr);
}

TEST(Sa1, BitmapViewsPackPixels) {
  Sa1Rig rig(0x100000, 0x10000);
  rig.write(0x002227, 0x80);
  // 4 bits per pixel: pixel 3 is the high nibble of byte 1.
  rig.bwram[1] = 0x21;
  rig.write(0x600003, 0xFC);
  EXPECT_EQ(rig.bwram[1], 0xC1);
  EXPECT_EQ(rig.read(0x600003), 0x0C);
  EXPECT_EQ(rig.read(0x600002), 0x01);
  // 2 bits per pixel: pixel 6 is bits 4-5 of byte 1.
  rig.write(0x00223F, 0x80);
  rig.write(0x600006, 0x02);
  EXPECT_EQ(rig.bwram[1], 0xE1);
  EXPECT_EQ(rig.read(0x600006), 0x02);
  EXPECT_EQ(rig.read(0x600004), 0x01);
  // The SA-1's $6000 window as a bitmap view: pixel index = block << 13 | offset.
  rig.write(0x002225, 0x81);
  rig.write(0x006001, 0x03);  // pixel $2001 -> byte $800, bits 2-3
  EXPECT_EQ(rig.bwram[0x800], 0x0C);
}

TEST(Sa1, BwramWriteProtection) {
  struct Case {
    uint8_t mainEnable, sa1Enable;
    uint32_t offset;
    bool written;
  };
  const Case cases[] = {
      {0x00, 0x00, 0x03FF, false}, {0x00, 0x00, 0x0400, true}, {0x80, 0x00, 0x0010, true},
      {0x00, 0x80, 0x0010, true},  {0x00, 0x00, 0x4000, true},
  };
  for (const Case &k : cases) {
    Sa1Rig rig(0x100000, 0x10000);
    rig.cpu_write(0x2228, 0x02);  // 1 KiB protected
    rig.cpu_write(0x2226, k.mainEnable);
    rig.write(0x002227, k.sa1Enable);
    rig.cpu_write(0x2224, uint8_t(k.offset >> 13));
    rig.cpu_write(uint16_t(0x6000 | (k.offset & 0x1FFF)), 0x77);
    rig.write(0x400000 | (k.offset + 1), 0x88);
    SCOPED_TRACE(testing::Message() << std::hex << "offset " << k.offset);
    EXPECT_EQ(rig.bwram[k.offset] == 0x77, k.written);
    const bool nextWritten = k.written || k.offset + 1 >= 0x400;
    EXPECT_EQ(rig.bwram[k.offset + 1] == 0x88, nextWritten);
  }
}

TEST(Sa1, MainCpuVectorsComeFromTheSa1OnlyWhileOverridden) {
  Sa1Rig rig;
  rig.rom[0x7FEA] = 0x11;
  rig.rom[0x7FEE] = 0x22;
  rig.write(0x00220C, 0x34);
  rig.write(0x00220D, 0x12);
  rig.write(0x00220E, 0x78);
  rig.write(0x00220F, 0x56);
  EXPECT_EQ(rig.cpu_read(0x00, 0xFFEA), 0x11);
  EXPECT_NE(sa1_cpu_memory_ptr(rig.s, 0x00, 0xFFEA), nullptr);
  rig.write(0x002209, 0x10);  // NMI vector override
  EXPECT_EQ(rig.cpu_read(0x00, 0xFFEA), 0x34);
  EXPECT_EQ(rig.cpu_read(0x80, 0xFFEB), 0x12);
  EXPECT_EQ(rig.cpu_read(0x00, 0xFFEE), 0x22);
  EXPECT_EQ(sa1_cpu_memory_ptr(rig.s, 0x00, 0xFFEA), nullptr);
  EXPECT_NE(sa1_cpu_memory_ptr(rig.s, 0x00, 0xFFEE), nullptr);
  rig.write(0x002209, 0x40);  // IRQ vector override only
  EXPECT_EQ(rig.cpu_read(0x00, 0xFFEA), 0x11);
  EXPECT_EQ(rig.cpu_read(0x00, 0xFFEF), 0x56);
  EXPECT_EQ(sa1_cpu_memory_ptr(rig.s, 0x80, 0xFFEE), nullptr);
  // The SA-1's reads go through the same ROM view; its own vector registers
  // answer only while it takes an interrupt.
  rig.cpu_write(0x2207, 0xAA);
  EXPECT_EQ(rig.read(0x00FFEE), 0x78);
  rig.write(0x002209, 0x00);
  EXPECT_EQ(rig.read(0x00FFEE), 0x22);
}

TEST(Sa1, TimerRaisesItsFlagAtTheCompare) {
  struct Case {
    const char *name;
    uint8_t control;  // $2210
    uint16_t h, v;
    uint64_t tick;    // first master clock at which the flag is up (0: never in a frame)
  };
  const Case cases[] = {
      {"H only", 0x01, 10, 0, 40},
      {"H only, compare 0, rises on the wrap", 0x01, 0, 0, 1364},
      {"V only, at H = 0 of the line", 0x02, 0, 3, 3 * 1364},
      {"H and V", 0x03, 10, 2, 2 * 1364 + 40},
      {"H beyond the line never matches", 0x01, 400, 0, 0},
      {"linear H", 0x81, 500, 0, 2000},
      {"linear V", 0x82, 0, 1, 2048},
      {"no compare", 0x00, 0, 0, 0},
  };
  for (const Case &k : cases) {
    SCOPED_TRACE(k.name);
    Sa1Rig rig;
    rig.write(0x002212, uint8_t(k.h));
    rig.write(0x002213, uint8_t(k.h >> 8));
    rig.write(0x002214, uint8_t(k.v));
    rig.write(0x002215, uint8_t(k.v >> 8));
    rig.write(0x002210, k.control);
    if (k.tick == 0) {
      sa1_sync(rig.s, 262 * 1364);
      EXPECT_EQ(rig.read(0x002301) & 0x40, 0);
      continue;
    }
    sa1_sync(rig.s, k.tick - 2);
    EXPECT_EQ(rig.read(0x002301) & 0x40, 0);
    sa1_sync(rig.s, k.tick);
    EXPECT_EQ(rig.read(0x002301) & 0x40, 0x40);
  }
}

TEST(Sa1, TimerWithHCompareZeroRisesOnEveryWrapAndCountersLatch) {
  Sa1Rig rig;
  rig.write(0x002210, 0x01);
  sa1_sync(rig.s, 1364);
  EXPECT_EQ(rig.read(0x002301) & 0x40, 0x40);
  rig.write(0x00220B, 0x40);
  EXPECT_EQ(rig.read(0x002301) & 0x40, 0);
  sa1_sync(rig.s, 2 * 1364 - 2);
  EXPECT_EQ(rig.read(0x002301) & 0x40, 0);
  sa1_sync(rig.s, 2 * 1364 + 400);
  EXPECT_EQ(rig.read(0x002301) & 0x40, 0x40);
  // Latched position: H counter / 4, V counter.
  EXPECT_EQ(rig.read(0x002302), 100);
  EXPECT_EQ(rig.read(0x002303), 0);
  EXPECT_EQ(rig.read(0x002304), 2);
  rig.write(0x002211, 0);  // counters back to 0
  EXPECT_EQ(rig.read(0x002302), 0);
  EXPECT_EQ(rig.read(0x002304), 0);
}

// The SA-1 sleeps in WAI until the timer's IRQ; the handler latches the timer.
// Cycle counts: STZ abs 4, CLI 2, WAI 3, native-mode interrupt entry 8; no bus
// waits.
TEST(Sa1, TimerIrqWakesWaiAtTheExactClock) {
  Sa1Rig rig;
  rig.place(kSa1Start, R"(
    CLC
    XCE
    SEP #$30
    LDA #$FF
    STA $222A
    LDA #$40
    STA $220A     ; timer IRQ on
    LDA #200
    STA $2212     ; H compare 200: H counter 800
    STZ $2213
    LDA #$01
    STA $2210     ; H compare only
    STZ $2211     ; counters 0, then the STZ's 8 clocks
    CLI           ; 12
    WAI           ; 18, then idle until 800
    INC $0012
    STP
  )");
  rig.place(0xC100, R"(
    LDA $2302
    STA $0010
    LDA #$40
    STA $220B
    RTI
  )");
  rig.cpu_write(0x2207, 0x00);
  rig.cpu_write(0x2208, 0xC1);
  rig.start(kSa1Start);
  rig.run(4000);
  EXPECT_EQ(rig.s->iram[0x10], (800 + 16) >> 2);
  EXPECT_EQ(rig.s->iram[0x12], 1);
  EXPECT_TRUE(rig.s->cpu->stopped);
}

TEST(Sa1, MainCpuRaisesTheSa1IrqAndNmi) {
  Sa1Rig rig;
  rig.place(kSa1Start, R"(
    CLC
    XCE
    SEP #$30
    LDA #$FF
    STA $222A
    LDA #$90
    STA $220A     ; IRQ from the main CPU and NMI on
    CLI
  loop:
    INC $0030
    BRA loop
  )");
  rig.place(0xC100, "INC $0020\nLDA #$80\nSTA $220B\nRTI");  // IRQ: acknowledged
  rig.place(0xC200, "INC $0021\nRTI");                       // NMI: left set
  rig.cpu_write(0x2207, 0x00);
  rig.cpu_write(0x2208, 0xC1);
  rig.cpu_write(0x2205, 0x00);
  rig.cpu_write(0x2206, 0xC2);
  rig.start(kSa1Start);
  rig.run(1000);
  rig.cpu_write(0x2200, 0x80);
  rig.run(1000);
  EXPECT_EQ(rig.s->iram[0x20], 1);
  EXPECT_EQ(rig.read(0x002301) & 0x80, 0);
  rig.cpu_write(0x2200, 0x10);
  rig.run(1000);
  const uint8_t loopsAfterNmi = rig.s->iram[0x30];
  rig.run(5000);
  // The NMI flag stays up, yet the NMI is taken once and the program goes on.
  EXPECT_EQ(rig.s->iram[0x21], 1);
  EXPECT_EQ(rig.read(0x002301) & 0x10, 0x10);
  EXPECT_NE(rig.s->iram[0x30], loopsAfterNmi);
  // Acknowledged and raised again: a second NMI.
  rig.write(0x00220B, 0x10);
  rig.cpu_write(0x2200, 0x10);
  rig.run(1000);
  EXPECT_EQ(rig.s->iram[0x21], 2);
}

TEST(Sa1, Sa1RaisesTheMainCpuIrqAndTheMainCpuAcknowledges) {
  Sa1Rig rig;
  rig.write(0x002209, 0x80);
  EXPECT_EQ(sa1_cpu_irq_pending(rig.s), 0);  // not enabled
  rig.cpu_write(0x2201, 0x80);
  EXPECT_NE(sa1_cpu_irq_pending(rig.s), 0);
  rig.cpu_write(0x2202, 0x80);
  EXPECT_EQ(sa1_cpu_irq_pending(rig.s), 0);
  EXPECT_EQ(rig.cpu_read(0x00, 0x2300) & 0x80, 0);
}

struct Seen {
  std::vector<uint32_t> pcs;
  std::vector<uint16_t> xs;
};

TEST(Sa1, ObserverSeesWatchedInstructionsAndRejectsBadLists) {
  Sa1Rig rig;
  const uint32_t five[5] = {1, 2, 3, 4, 5};
  const uint32_t bad[2] = {0x00C000, 0x1000000};
  auto fn = [](void *user, const Sa1ObserverEvent *e) {
    Seen *seen = static_cast<Seen *>(user);
    seen->pcs.push_back(e->pc24);
    seen->xs.push_back(e->x);
    EXPECT_EQ(e->iramSize, 2048u);
  };
  Seen seen;
  EXPECT_EQ(sa1_set_observer(rig.s, five, 5, fn, &seen), 0);
  EXPECT_EQ(sa1_set_observer(rig.s, bad, 2, fn, &seen), 0);
  EXPECT_EQ(sa1_set_observer(rig.s, nullptr, 1, fn, &seen), 0);
  EXPECT_EQ(sa1_set_observer(rig.s, five, 0, fn, &seen), 0);
  EXPECT_EQ(sa1_set_observer(nullptr, five, 1, fn, &seen), 0);
  rig.place(kSa1Start, R"(
    LDX #$07
  here:
    INX
    CPX #$0A
    BNE here
    STP
  )");
  const uint32_t watch[1] = {0x00C002};
  ASSERT_EQ(sa1_set_observer(rig.s, watch, 1, fn, &seen), 1);
  rig.start(kSa1Start);
  rig.run(500);
  EXPECT_EQ(seen.pcs, (std::vector<uint32_t>{0x00C002, 0x00C002, 0x00C002}));
  EXPECT_EQ(seen.xs, (std::vector<uint16_t>{7, 8, 9}));
  EXPECT_EQ(sa1_set_observer(rig.s, nullptr, 4, nullptr, nullptr), 1);
  EXPECT_EQ(rig.s->watchedCount, 0u);
}

TEST(Sa1, RomWaitsOnlyWhileTheMainCpuIsOnRom) {
  Sa1Rig rig;
  rig.s->extraCycles = 0;
  rig.read(0x008000);
  EXPECT_EQ(rig.s->extraCycles, 0u);
  sa1_set_cpu_bus_address(rig.s, 0x808123);
  rig.read(0x008000);
  rig.read(0xC00000);
  rig.write(0x008000, 1);
  EXPECT_EQ(rig.s->extraCycles, 3u);
  sa1_set_cpu_bus_address(rig.s, 0x7E8000);
  rig.read(0x008000);
  EXPECT_EQ(rig.s->extraCycles, 3u);
}

}  // namespace
