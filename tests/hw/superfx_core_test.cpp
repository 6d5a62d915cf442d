// GSU core: running from the cache, the instruction set's results and flags,
// timing, the CPU window, bus ownership, the job log and save states.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "superfx_test_util.h"

using gsutest::Code;
using gsutest::GsuRig;
using gsutest::Stream;

namespace {

constexpr uint16_t Z = kGsuSfrZ, CY = kGsuSfrCy, S = kGsuSfrS, OV = kGsuSfrOv;
constexpr uint16_t kFlags = Z | CY | S | OV;

uint64_t last_job_clocks() {
  GsuJobRecord job{};
  EXPECT_EQ(superfx_job_log(&job, 1), 1);
  EXPECT_NE(job.stopMaster, 0u);
  return job.stopMaster - job.startMaster;
}

TEST(SuperFx, AbsentChipAnswersLikeNoChip) {
  EXPECT_EQ(superfx_cpu_read_rom(nullptr, 0x1234, 0x5A), 0x5A);
  EXPECT_EQ(superfx_cpu_read_ram(nullptr, 0x10, 0x77), 0x77);
  EXPECT_EQ(superfx_cpu_read_io(nullptr, 0x3030), 0);
  EXPECT_EQ(superfx_irq_pending(nullptr), 0);
  EXPECT_EQ(superfx_is_running(nullptr), 0);
  superfx_cpu_write_io(nullptr, 0x301F, 0x80);
  superfx_cpu_write_ram(nullptr, 0, 1);
  superfx_sync(nullptr, 1000);
  superfx_reset(nullptr);
  superfx_saveload(nullptr, nullptr);
  superfx_destroy(nullptr);
}

TEST(SuperFx, CodeWrittenIntoTheCacheRunsWithoutAnyRom) {
  GsuRig rig(0);  // no ROM at all: a fill from ROM would read STOP bytes
  Code c;
  c.iwt(3, 0x1234).ibt(4, -2).with(3).raw({0x54}).stop();  // R3 += R4
  rig.load_cache(c);
  EXPECT_EQ(rig.g->cache_valid[0], 1);
  EXPECT_EQ(rig.g->cache_valid[1], 0);
  rig.start(0x0000);
  rig.run_to_stop();
  EXPECT_EQ(rig.r(3), 0x1232);
  EXPECT_EQ(rig.r(4), 0xFFFE);
}

TEST(SuperFx, BranchDelaySlotRunsBeforeTheTarget) {
  GsuRig rig;
  Code c;
  c.ibt(1, 0).bra(2).inc(1).inc(3).inc(2).stop();  // INC R3 is jumped over
  rig.load_cache(c);
  rig.start(0);
  rig.run_to_stop();
  EXPECT_EQ(rig.r(1), 1);  // the delay slot
  EXPECT_EQ(rig.r(3), 0);
  EXPECT_EQ(rig.r(2), 1);
}

TEST(SuperFx, LoopRepeatsUntilR12ReachesZero) {
  GsuRig rig;
  Code c;
  c.iwt(12, 5).iwt(13, 0);
  const uint16_t loop = c.here();
  c.bytes[4] = uint8_t(loop);  // R13 = the loop start
  c.inc(1).loop().nop().stop();
  rig.load_cache(c);
  rig.start(0);
  rig.run_to_stop();
  EXPECT_EQ(rig.r(1), 5);
  EXPECT_EQ(rig.r(12), 0);
  EXPECT_TRUE(rig.sfr() & Z);
}

struct AluCase {
  const char *name;
  std::vector<uint8_t> op;  // after FROM R1, TO R3 (or the whole sequence when custom)
  uint16_t r1, r2;
  uint16_t r3;  // expected
  uint16_t flags;
  bool custom = false;
  uint16_t r6 = 0, r7 = 0, r8 = 0;
  int r4 = -1;  // expected R4 when not -1
};

// Results worked out by hand from the instruction definitions. R3 starts as $5A5A.
const AluCase kAluCases[] = {
    {"ADD overflow", {0x52}, 0x7FFF, 0x0001, 0x8000, S | OV},
    {"ADD carry", {0x52}, 0xFFFF, 0x0001, 0x0000, CY | Z},
    {"ADD immediate", {0x3E, 0x5F}, 0x0001, 0, 0x0010, 0},
    // ADD R9 (= $FFFF + $FFFF) leaves the carry set for the ADC.
    {"ADC", {0xB9, 0x19, 0x59, 0xB1, 0x13, 0x3D, 0x52}, 0x0001, 0x0002, 0x0004, 0, true},
    {"SUB borrow", {0x62}, 0x0000, 0x0001, 0xFFFF, S},
    {"SUB overflow", {0x62}, 0x8000, 0x0001, 0x7FFF, OV | CY},
    {"SUB immediate", {0x3E, 0x63}, 0x0005, 0, 0x0002, CY},
    {"SBC without carry", {0x3D, 0x62}, 0x0005, 0x0002, 0x0002, CY},
    {"CMP keeps Rd", {0x3F, 0x62}, 0x0005, 0x0005, 0x5A5A, Z | CY},
    {"AND", {0x72}, 0xF0F0, 0xFF00, 0xF000, S},
    {"BIC", {0x3D, 0x72}, 0xF0F0, 0xFF00, 0x00F0, 0},
    {"AND immediate", {0x3E, 0x7C}, 0x00FF, 0, 0x000C, 0},
    {"OR", {0xC2}, 0x0F00, 0x00F0, 0x0FF0, 0},
    {"XOR", {0x3D, 0xC2}, 0xFFFF, 0xFFFF, 0x0000, Z},
    {"MULT signed", {0x82}, 0x00FF, 0x0002, 0xFFFE, S},
    {"UMULT", {0x3D, 0x82}, 0x00FF, 0x0002, 0x01FE, 0},
    {"FMULT", {0x9F}, 0x0003, 0, 0xFFFE, S | CY, false, 0x8000},
    {"LMULT", {0x3D, 0x9F}, 0x0003, 0, 0xFFFE, S | CY, false, 0x8000, 0, 0, 0x8000},
    {"MERGE", {0x70}, 0, 0, 0x1234, Z | CY, false, 0, 0x1200, 0x3400},
    {"MERGE all bits", {0x70}, 0, 0, 0xFFFF, S | OV | CY | Z, false, 0, 0xFF00, 0xFF00},
    {"ASR", {0x96}, 0xFFFF, 0, 0xFFFF, S | CY},
    {"DIV2", {0x3D, 0x96}, 0xFFFF, 0, 0x0000, Z | CY},
    {"DIV2 positive", {0x3D, 0x96}, 0x0007, 0, 0x0003, CY},
    {"LSR", {0x03}, 0x8001, 0, 0x4000, CY},
    {"ROL", {0x04}, 0x8000, 0, 0x0000, CY | Z},
    {"ROR", {0x97}, 0x0001, 0, 0x0000, CY | Z},
    {"SWAP", {0x4D}, 0x1234, 0, 0x3412, 0},
    {"SEX", {0x95}, 0x0080, 0, 0xFF80, S},
    {"HIB", {0xC0}, 0x8000, 0, 0x0080, S},
    {"LOB", {0x9E}, 0x1280, 0, 0x0080, S},
    {"NOT", {0x4F}, 0x00FF, 0, 0xFF00, S},
    {"MOVES", {0x23, 0xB2}, 0, 0x0080, 0x0080, OV, true},
    {"MOVE", {0x21, 0x13}, 0x8000, 0, 0x8000, 0, true},
};

TEST(SuperFx, AluResultsAndFlags) {
  for (const AluCase &t : kAluCases) {
    SCOPED_TRACE(t.name);
    GsuRig rig;
    Code c;
    c.iwt(1, t.r1).iwt(2, t.r2).iwt(3, 0x5A5A).iwt(6, t.r6).iwt(7, t.r7).iwt(8, t.r8);
    c.iwt(9, 0xFFFF);
    if (!t.custom) c.from(1).to(3);
    c.raw({});
    c.bytes.insert(c.bytes.end(), t.op.begin(), t.op.end());
    c.stop();
    rig.load_cache(c);
    rig.start(0);
    rig.run_to_stop();
    EXPECT_EQ(rig.r(3), t.r3);
    EXPECT_EQ(rig.sfr() & kFlags, t.flags);
    if (t.r4 >= 0) {
      EXPECT_EQ(rig.r(4), t.r4);
    }
    // Every instruction but the prefixes and branches ends the selection.
    EXPECT_EQ(rig.sfr() & (kGsuSfrAlt1 | kGsuSfrAlt2 | kGsuSfrB), 0);
  }
}

TEST(SuperFx, IncrementAndDecrementSetSignAndZero) {
  GsuRig rig;
  Code c;
  c.iwt(4, 0xFFFF).inc(4).iwt(5, 0).raw({0xE5}).stop();  // INC R4, DEC R5
  rig.load_cache(c);
  rig.start(0);
  rig.run_to_stop();
  EXPECT_EQ(rig.r(4), 0);
  EXPECT_EQ(rig.r(5), 0xFFFF);
  EXPECT_EQ(rig.sfr() & (S | Z), S);  // flags of the last one, DEC
}

TEST(SuperFx, CacheFetchAndMultiplierTiming) {
  struct Case {
    uint8_t op[2];
    int len;
    uint8_t cfgr, clsr;
    uint64_t extra;
  };
  // Extra clocks on top of the fetch, against the same program with a NOP.
  const Case cases[] = {
      {{0x9F}, 1, 0x00, 0, 14}, {{0x9F}, 1, 0x00, 1, 7},        {{0x9F}, 1, 0x20, 0, 6},
      {{0x9F}, 1, 0x20, 1, 3},  {{0x82}, 1, 0x00, 0, 2},        {{0x82}, 1, 0x00, 1, 1},
      {{0x82}, 1, 0x20, 0, 0},  {{0x3D, 0x9F}, 2, 0x00, 0, 14},
  };
  for (const Case &t : cases) {
    SCOPED_TRACE(testing::Message()
                 << "op " << int(t.op[0]) << " cfgr " << int(t.cfgr) << " clsr " << int(t.clsr));
    uint64_t clocks[2];
    for (int withOp = 0; withOp < 2; withOp++) {
      GsuRig rig;
      rig.io_write(0x3037, t.cfgr);
      rig.io_write(0x3039, t.clsr);
      Code c;
      c.from(1).to(3);
      for (int i = 0; i < t.len; i++) c.raw({withOp ? t.op[i] : uint8_t(0x01)});
      c.stop();
      rig.load_cache(c);
      rig.start(0);
      rig.run(100000);
      ASSERT_FALSE(superfx_is_running(rig.g));
      clocks[withOp] = last_job_clocks();
    }
    // Every step fetches one cached byte: 2 clocks, or 1 on the fast clock. The
    // steps are the NOP a job starts with, FROM, TO, the operation and STOP.
    EXPECT_EQ(clocks[0], uint64_t(4 + t.len) * (t.clsr ? 1 : 2));
    EXPECT_EQ(clocks[1] - clocks[0], t.extra);
  }
}

TEST(SuperFx, WordStoreAndLoadThroughGameRam) {
  GsuRig rig;
  Code c;
  c.iwt(1, 0xBEEF).iwt(2, 0x0100).from(1).stw(2);
  c.iwt(5, 0x0100).to(6).raw({0x45});                   // LDW (R5) into R6
  c.alt1().to(7).raw({0x45});                           // LDB (R5) into R7
  c.sm(1, 0x0200).lm(8, 0x0200);                        // SM then LM
  c.alt2().raw({0xA1, 0x10}).alt1().raw({0xA9, 0x10});  // SMS (20), R1; LMS R9, (20)
  c.stop();
  rig.load_cache(c);
  rig.start(0);
  rig.run_to_stop();
  rig.run(100);  // lands the last buffered byte
  EXPECT_EQ(rig.ram[0x100], 0xEF);
  EXPECT_EQ(rig.ram[0x101], 0xBE);
  EXPECT_EQ(rig.r(6), 0xBEEF);
  EXPECT_EQ(rig.r(7), 0x00EF);
  EXPECT_EQ(rig.r(8), 0xBEEF);
  EXPECT_EQ(rig.r(9), 0xBEEF);
  EXPECT_EQ(rig.ram[0x20], 0xEF);
  EXPECT_EQ(rig.ram[0x21], 0xBE);
}

TEST(SuperFx, RamBankSelectsTheSecondBankOfGameRam) {
  GsuRig rig(0x20000, 0x20000);
  Code c;
  c.ibt(1, 1).from(1).alt2().raw({0xDF});  // RAMB from R1
  c.iwt(3, 0x4321).sm(3, 0x0010).stop();
  rig.load_cache(c);
  rig.start(0);
  rig.run_to_stop();
  rig.run(100);
  EXPECT_EQ(rig.ram[0x10010], 0x21);
  EXPECT_EQ(rig.ram[0x10011], 0x43);
  EXPECT_EQ(rig.ram[0x10], 0);
  EXPECT_EQ(rig.io_read(0x303C), 1);
}

TEST(SuperFx, RomLatchReadsRomBankAtR14) {
  GsuRig rig;
  rig.rom[0x8000 + 0x0123] = 0x9C;  // bank 1, $8123 in the 32 KiB-bank layout
  rig.rom[0x0123] = 0x11;           // bank 0, $0123
  Code c;
  c.ibt(1, 1).from(1).romb();  // ROMBR = 1
  c.iwt(14, 0x8123).getb();    // R0 = ROM[1:$8123]
  c.with(3).alt2().getb();     // GETBL: R3 = (R3 & $FF00) | latch
  c.to(4).alt3().getb();       // GETBS: sign-extended
  c.stop();
  rig.load_cache(c);
  rig.set_r(3, 0x7700);
  rig.start(0);
  rig.run_to_stop();
  EXPECT_EQ(rig.r(0), 0x009C);
  EXPECT_EQ(rig.r(3), 0x779C);
  EXPECT_EQ(rig.r(4), 0xFF9C);
  EXPECT_EQ(rig.io_read(0x3036), 1);
  EXPECT_FALSE(rig.sfr() & kGsuSfrR);
}

TEST(SuperFx, ColourFilterOfColorAndGetc) {
  struct Case {
    uint8_t por, colr, source, expected;
  };
  const Case cases[] = {
      {0x00, 0x00, 0xAB, 0xAB},
      {0x04, 0x50, 0xAB, 0x5A},  // high nibble of the source
      {0x08, 0x50, 0xAB, 0x5B},  // high nibble of COLR kept
      {0x0C, 0x50, 0xAB, 0x5A},  // the high-nibble rule wins
  };
  for (const Case &t : cases) {
    SCOPED_TRACE(int(t.por));
    GsuRig rig;
    Code c;
    c.ibt(0, int8_t(t.colr)).color().iwt(0, t.por).cmode();
    c.iwt(0, t.source).color().stop();
    rig.load_cache(c);
    rig.start(0);
    rig.run_to_stop();
    EXPECT_EQ(rig.g->colr, t.expected);
    EXPECT_EQ(rig.g->por, t.por);
  }
}

TEST(SuperFx, StopRaisesTheInterruptUnlessMasked) {
  for (uint8_t cfgr : {uint8_t(0x00), uint8_t(0x80)}) {
    GsuRig rig;
    rig.io_write(0x3037, cfgr);
    Code c;
    c.stop();
    rig.load_cache(c);
    rig.start(0);
    EXPECT_EQ(superfx_is_running(rig.g), 1);
    EXPECT_EQ(rig.io_read(0x3030) & 0x20, 0x20);
    rig.run_to_stop();
    if (cfgr) {
      EXPECT_EQ(superfx_irq_pending(rig.g), 0);
      EXPECT_EQ(rig.io_read(0x3031), 0x00);
    } else {
      EXPECT_EQ(superfx_irq_pending(rig.g), 1);
      EXPECT_EQ(rig.io_read(0x3031), 0x80);  // the read drops the line
      EXPECT_EQ(superfx_irq_pending(rig.g), 0);
      EXPECT_EQ(rig.io_read(0x3031), 0x00);
    }
  }
}

TEST(SuperFx, CpuWindowRegisters) {
  GsuRig rig;
  rig.set_r(5, 0xBEEF);
  EXPECT_EQ(rig.io_read(0x300A), 0xEF);
  EXPECT_EQ(rig.io_read(0x300B), 0xBE);
  EXPECT_EQ(rig.g->r[5].modified, 1);
  EXPECT_EQ(rig.io_read(0x303B), 4);  // version
  rig.io_write(0x3034, 0xFF);
  EXPECT_EQ(rig.io_read(0x3034), 0x7F);
  rig.io_write(0x3037, 0xFF);
  EXPECT_EQ(rig.g->cfgr, 0xA0);
  rig.io_write(0x303A, 0xFF);
  EXPECT_EQ(rig.g->scmr, 0x3F);
  rig.io_write(0x3039, 0xFF);
  EXPECT_EQ(rig.g->clsr, 1);
  EXPECT_EQ(rig.io_read(0x3038), 0);  // write-only registers read 0
  EXPECT_EQ(rig.io_read(0x3050), 0);
  // The window mirrors every $400 bytes of the CPU address.
  EXPECT_EQ(rig.io_read(0x340A), 0xEF);
  // A write of R14 starts a ROM latch fill.
  rig.io_write(0x301C, 0x10);
  EXPECT_TRUE(rig.sfr() & kGsuSfrR);
  // Cache bytes read back through $3100-$32FF.
  rig.io_write(0x3105, 0x42);
  EXPECT_EQ(rig.io_read(0x3105), 0x42);
  EXPECT_EQ(rig.g->cache_valid[0], 0);
}

TEST(SuperFx, BusesOwnedByARunningChipHideRomAndRam) {
  GsuRig rig;
  for (int i = 0; i < 16; i++) rig.rom[0x40 + i] = uint8_t(0xA0 + i);
  rig.ram[0x10] = 0x66;
  rig.io_write(0x303A, 0x18);  // RON and RAN
  Code c;
  c.bra(-2).nop();  // spins forever
  rig.load_cache(c);
  rig.start(0);
  rig.run(500);
  ASSERT_EQ(superfx_is_running(rig.g), 1);
  const uint8_t table[16] = {0, 1, 0, 1, 4, 1, 0, 1, 0, 1, 8, 1, 0, 1, 12, 1};
  for (int i = 0; i < 16; i++) EXPECT_EQ(superfx_cpu_read_rom(rig.g, 0x40 + i, 0), table[i]);
  EXPECT_EQ(superfx_cpu_read_ram(rig.g, 0x10, 0x77), 0x77);
  superfx_cpu_write_ram(rig.g, 0x11, 0x55);  // writes always land
  EXPECT_EQ(rig.ram[0x11], 0x55);
  // The CPU stops it by clearing G: ROM and RAM come back, CBR and the cache reset.
  rig.io_write(0x3030, 0x00);
  EXPECT_EQ(superfx_is_running(rig.g), 0);
  EXPECT_EQ(superfx_cpu_read_rom(rig.g, 0x45, 0), 0xA5);
  EXPECT_EQ(superfx_cpu_read_ram(rig.g, 0x10, 0x77), 0x66);
  EXPECT_EQ(rig.g->cache_valid[0], 0);
  EXPECT_EQ(rig.io_read(0x303E), 0);
}

TEST(SuperFx, CacheInstructionMovesTheCacheBase) {
  GsuRig rig;
  Code c;
  c.base = 0x8000;
  c.nop().nop().raw({0x02}).iwt(3, 0x77).stop();  // CACHE at $8002
  rig.load_rom(0x8000, c);
  rig.start(0x8000);
  rig.run_to_stop();
  EXPECT_EQ(rig.r(3), 0x77);
  EXPECT_EQ(rig.io_read(0x303E), 0x00);
  EXPECT_EQ(rig.io_read(0x303F), 0x80);
  // The code behind the CACHE instruction was fetched into the cache.
  EXPECT_EQ(rig.g->cache_valid[0], 1);
  EXPECT_EQ(rig.g->cache[3], 0xF3);  // the IWT opcode at $8003
}

TEST(SuperFx, LongJumpChangesBankAndCacheBase) {
  GsuRig rig(0x40000);
  Code target;
  target.base = 0x9000;
  target.iwt(3, 0x4242).stop();
  for (size_t i = 0; i < target.bytes.size(); i++)
    rig.rom[2 * 0x8000 + 0x1000 + i] = target.bytes[i];
  Code c;
  c.ibt(9, 2).iwt(2, 0x9000).from(2).alt1().raw({0x99}).nop();  // LJMP R9 with Rs = R2
  rig.load_cache(c);
  rig.start(0);
  rig.run_to_stop();
  EXPECT_EQ(rig.r(3), 0x4242);
  EXPECT_EQ(rig.io_read(0x3034), 2);
  EXPECT_EQ(rig.io_read(0x303F), 0x90);
}

TEST(SuperFx, SyncCarriesRemaindersAndRestartsOnEarlierTimes) {
  GsuRig rig;
  superfx_sync(rig.g, 100);  // a stopped chip burns 6 clocks a step
  EXPECT_EQ(rig.g->budget, 4);
  superfx_sync(rig.g, 103);
  EXPECT_EQ(rig.g->budget, 1);
  superfx_sync(rig.g, 50);
  EXPECT_EQ(rig.g->budget, 0);
  EXPECT_EQ(rig.g->sync_master, 50u);
  // One sync runs at most 2,000,000 steps; the rest waits for the next.
  superfx_sync(rig.g, 50 + 13000000);
  EXPECT_EQ(rig.g->budget, 1000000);
}

TEST(SuperFx, JobLogKeepsTheNewestJobsOldestFirst) {
  GsuRig rig;
  GsuJobRecord out[kGsuJobLogSize];
  for (int i = 0; i < 5000; i++) {
    rig.io_write(0x301E, uint8_t(i));
    rig.io_write(0x301F, uint8_t(i >> 8));
  }
  EXPECT_EQ(superfx_job_log(out, 0), 0);
  EXPECT_EQ(superfx_job_log(out, -5), 0);
  ASSERT_EQ(superfx_job_log(out, kGsuJobLogSize + 10), kGsuJobLogSize);
  for (int i = 0; i < kGsuJobLogSize; i++) ASSERT_EQ(out[i].pc24, uint32_t(5000 - 4096 + i));
  ASSERT_EQ(superfx_job_log(out, 3), 3);
  EXPECT_EQ(out[0].pc24, 4997u);
  EXPECT_EQ(out[2].pc24, 4999u);
}

TEST(SuperFx, OnlyTheChipThatStartedTheNewestJobClosesIt) {
  GsuRig a, b;
  Code stop;
  stop.stop();
  a.load_cache(stop);
  Code spin;
  spin.bra(-2).nop();
  b.load_cache(spin);
  superfx_sync(a.g, 1000);
  a.now = 1000;
  a.start(0);
  b.start(0);
  a.run(1000);
  EXPECT_EQ(superfx_is_running(a.g), 0);
  GsuJobRecord job{};
  ASSERT_EQ(superfx_job_log(&job, 1), 1);
  EXPECT_EQ(job.stopMaster, 0u);  // b's job is still running
  // A job closes at the clock where its STOP ran, not where the sync ended.
  // The clocks left over from the last sync run before the new time.
  const int64_t carried = a.g->budget;
  ASSERT_GE(carried, 0);
  ASSERT_LE(carried, 5);
  a.start(0);
  a.run(1000);
  ASSERT_EQ(superfx_job_log(&job, 1), 1);
  EXPECT_EQ(job.startMaster, 2000u);
  // The first NOP and STOP, 2 clocks each.
  EXPECT_EQ(job.stopMaster, 2000u - uint64_t(carried) + 4);
}

TEST(SuperFx, ResetKeepsTheBuffersAndRestoresPowerOnState) {
  GsuRig rig;
  Code c;
  c.iwt(3, 0x1111).stop();
  rig.load_cache(c);
  rig.io_write(0x303A, 0x18);
  rig.start(0);
  rig.run_to_stop();
  superfx_reset(rig.g);
  EXPECT_EQ(rig.g->rom, rig.rom.data());
  EXPECT_EQ(rig.g->ram, rig.ram.data());
  EXPECT_EQ(rig.g->ram_mask, 0xFFFFu);
  EXPECT_EQ(rig.r(3), 0);
  EXPECT_EQ(rig.g->scmr, 0);
  EXPECT_EQ(rig.g->vcr, 4);
  EXPECT_EQ(rig.g->prefetch, 0x01);
  EXPECT_EQ(rig.g->pixel_cache[0].offset, 0xFFFF);
  EXPECT_EQ(rig.g->current_pc24, 0xFFFFFFFFu);
  EXPECT_EQ(superfx_irq_pending(rig.g), 0);
}

// A job that reads ROM through the latch, plots, stores and loops.
Code busy_job() {
  Code c;
  c.base = 0x8000;
  c.iwt(14, 0x0100).iwt(12, 40).ibt(2, 3);
  c.iwt(13, 0);
  const size_t patch = c.bytes.size() - 2;
  const uint16_t loop = c.here();
  c.bytes[patch] = uint8_t(loop);
  c.bytes[patch + 1] = uint8_t(loop >> 8);
  c.getb().inc(14).color().plot().with(5).raw({0x50}).from(5).stw(1).loop().nop();
  c.sm(5, 0x0400).rpix().stop();
  return c;
}

std::vector<uint16_t> trace_step(GsuRig &rig) {
  std::vector<uint16_t> t;
  for (int i = 0; i < 16; i++) t.push_back(rig.r(i));
  t.push_back(rig.sfr());
  t.push_back(uint16_t(rig.g->budget));
  uint32_t sum = 0;
  for (size_t i = 0; i < rig.ram.size(); i++) sum = sum * 31 + rig.ram[i];
  t.push_back(uint16_t(sum));
  t.push_back(uint16_t(sum >> 16));
  return t;
}

TEST(SuperFx, SaveRunLoadRunGivesTheSameTrace) {
  GsuRig rig;
  for (int i = 0; i < 0x200; i++) rig.rom[0x100 + i] = uint8_t(i * 7 + 1);
  rig.load_rom(0x8000, busy_job());
  rig.io_write(0x3038, 0x10);  // bitmap at $4000
  rig.io_write(0x303A, 0x01);  // 4 planes
  rig.start(0x8000);
  rig.run(777);
  ASSERT_EQ(superfx_is_running(rig.g), 1);

  Stream save;
  superfx_saveload(rig.g, &save.info);
  ASSERT_EQ(save.bytes.size(), kGsuStateBytes);
  const std::vector<uint8_t> ramAtSave = rig.ram;
  const uint64_t timeAtSave = rig.now;
  const uint32_t pcAtSave = rig.g->current_pc24;

  std::vector<std::vector<uint16_t>> first, second;
  for (int i = 0; i < 120; i++) {
    rig.run(97);
    first.push_back(trace_step(rig));
  }
  ASSERT_EQ(superfx_is_running(rig.g), 0);  // the trace covers the whole job

  save.rewind_for_load();
  superfx_saveload(rig.g, &save.info);
  rig.ram = ramAtSave;
  rig.now = timeAtSave;
  EXPECT_EQ(rig.g->current_pc24, pcAtSave);
  for (int i = 0; i < 120; i++) {
    rig.run(97);
    second.push_back(trace_step(rig));
  }
  EXPECT_EQ(first, second);
}

TEST(SuperFx, DamagedStateIsBroughtIntoRange) {
  GsuRig rig;
  Code c;
  c.iwt(3, 0x1111).stop();
  rig.load_cache(c);
  rig.start(0);
  Stream s;
  superfx_saveload(rig.g, &s.info);
  const size_t r = offsetof(SuperFx, r);
  s.bytes[offsetof(SuperFx, source_reg) - r] = 200;
  s.bytes[offsetof(SuperFx, dest_reg) - r] = 99;
  s.bytes[offsetof(SuperFx, scmr) - r] = 0xFF;
  const int64_t huge = int64_t(1) << 60;
  memcpy(&s.bytes[offsetof(SuperFx, budget) - r], &huge, sizeof huge);
  const uint32_t longWait = 0x7FFFFFFF;
  memcpy(&s.bytes[offsetof(SuperFx, ram_wait) - r], &longWait, sizeof longWait);
  s.rewind_for_load();
  superfx_saveload(rig.g, &s.info);
  EXPECT_EQ(rig.g->source_reg, 200 & 15);
  EXPECT_EQ(rig.g->dest_reg, 99 & 15);
  EXPECT_EQ(rig.g->scmr, 0x3F);
  EXPECT_LE(rig.g->budget, 12000000);
  EXPECT_LE(rig.g->ram_wait, 6u);
  // It runs on and stops.
  rig.run_to_stop();
  EXPECT_EQ(rig.r(3), 0x1111);
}

TEST(SuperFx, LoadingTheLiveStateLeavesItUntouched) {
  GsuRig rig;
  Stream s;
  superfx_saveload(rig.g, &s.info);
  rig.g->current_pc24 = 0x123456;  // as a hook-driven redirect could leave it
  rig.g->redirect_pending = 1;
  s.rewind_for_load();
  superfx_saveload(rig.g, &s.info);
  EXPECT_EQ(rig.g->current_pc24, 0x123456u);
  EXPECT_EQ(rig.g->redirect_pending, 1);
}

}  // namespace
