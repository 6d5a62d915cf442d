// CX4 instruction set on hand-assembled programs: arithmetic and logic with
// their flags, the multiplier, branches, calls, skips, RAM and data-ROM access,
// bus transfers and the program cache.
#include <gtest/gtest.h>

#include <cstdio>

#include "cx4_test_util.h"
#include "hw/cx4_core.h"

namespace {

constexpr int X = -1;  // flag not checked

struct AluCase {
  const char *name;
  uint32_t a, r;
  uint16_t op;
  uint32_t expect;
  int n, z, cy, v;
};

// Each case: A = GPR0, R = GPR1, the operation, GPR2 = A, HALT.
TEST(Cx4Alu, ResultsAndFlags) {
  const AluCase cases[] = {
      {"add shifted 16", 0x000001, 0x000002, 0x8361, 0x010002, 0, 0, 0, 0},
      {"add carry out", 0xFFFFFF, 0x000001, 0x8061, 0x000000, 0, 1, 1, 0},
      {"add signed overflow", 0x7FFFFF, 0x000001, 0x8061, 0x800000, 1, 0, 0, 1},
      {"add shifted 8", 0x012345, 0x000010, 0x8261, 0x234510, 0, 0, 0, 0},
      {"add imm shifted 1", 0x400000, 0, 0x8501, 0x800001, 1, 0, 0, 0},
      {"R minus A", 0x000003, 0x00000A, 0x8861, 0x000007, 0, 0, 1, X},
      {"A minus R borrows", 0x000005, 0x000007, 0x9061, 0xFFFFFE, 1, 0, 0, X},
      {"A minus imm equal", 0x000042, 0, 0x9442, 0x000000, 0, 1, 1, X},
      {"imm minus A", 0x000001, 0, 0x8C10, 0x00000F, 0, 0, 1, X},
      {"xnor", 0x00FF00, 0x0F0F0F, 0xA061, 0xF00FF0, 1, 0, X, X},
      {"xor", 0x00FF00, 0x0F0F0F, 0xA861, 0x0FF00F, 0, 0, X, X},
      {"and", 0xF0F0F0, 0xFF00FF, 0xB061, 0xF000F0, 1, 0, X, X},
      {"and imm shifted 16", 0x0000FF, 0, 0xB7FF, 0x000000, 0, 1, X, X},
      {"or", 0x800000, 0x000001, 0xB861, 0x800001, 1, 0, X, X},
      {"lsr 4", 0x800000, 0, 0xC404, 0x080000, 0, 0, X, X},
      {"lsr 25 leaves A", 0x800000, 0, 0xC419, 0x800000, 1, 0, X, X},
      {"lsr by R (36 & 31 = 4)", 0x800000, 0x000024, 0xC061, 0x080000, 0, 0, X, X},
      {"asr 4", 0x800000, 0, 0xCC04, 0xF80000, 1, 0, X, X},
      {"asr 9 fills past a byte", 0x800000, 0, 0xCC09, 0xFFC000, 1, 0, X, X},
      {"asr 24", 0x800000, 0, 0xCC18, 0xFFFFFF, 1, 0, X, X},
      {"asr 24 positive", 0x7FFFFF, 0, 0xCC18, 0x000000, 0, 1, X, X},
      {"asr 25 leaves A", 0x800000, 0, 0xCC19, 0x800000, 1, 0, X, X},
      {"ror 1", 0x000001, 0, 0xD401, 0x800000, 1, 0, X, X},
      {"ror 8", 0x123456, 0, 0xD408, 0x561234, 0, 0, X, X},
      {"ror 24 leaves A", 0x123456, 0, 0xD418, 0x123456, 0, 0, X, X},
      {"shl 1", 0x400001, 0, 0xDC01, 0x800002, 1, 0, X, X},
      {"shl 24", 0x400001, 0, 0xDC18, 0x000000, 0, 1, X, X},
      {"shl 25 leaves A", 0x400001, 0, 0xDC19, 0x400001, 0, 0, X, X},
      {"sign-extend 8 negative", 0x0000F0, 0, 0x5900, 0xFFFFF0, 1, 0, X, X},
      {"sign-extend 8 positive", 0x12347F, 0, 0x5900, 0x00007F, 0, 0, X, X},
      {"sign-extend 16", 0x00F000, 0, 0x5A00, 0xFFF000, 1, 0, X, X},
      {"compare R - A keeps A", 0x000005, 0x000005, 0x4861, 0x000005, 0, 1, 1, X},
      {"compare A - imm keeps A", 0x000003, 0, 0x5404, 0x000003, 1, 0, 0, X},
      {"constant register $56", 0x000001, 0, 0x8056, 0x800001, 1, 0, 0, 0},
  };
  for (const AluCase &k : cases) {
    Cx4Rig rig;
    rig.program(0, {0x6060, k.op, 0xE062, 0xFC00});
    rig.set_gpr(0, k.a);
    rig.set_gpr(1, k.r);
    rig.start();
    rig.run_to_halt();
    ASSERT_TRUE(rig.c->io.halt) << k.name;
    EXPECT_EQ(rig.gpr(2), k.expect) << k.name;
    if (k.n != X) {
      EXPECT_EQ(rig.c->r.n, k.n) << k.name;
    }
    if (k.z != X) {
      EXPECT_EQ(rig.c->r.z, k.z) << k.name;
    }
    if (k.cy != X) {
      EXPECT_EQ(rig.c->r.cy, k.cy) << k.name;
    }
    if (k.v != X) {
      EXPECT_EQ(rig.c->r.v, k.v) << k.name;
    }
  }
}

TEST(Cx4Alu, MultiplierIsSigned48BitsReadInTwoHalves) {
  struct Case {
    uint32_t a, r;
    uint16_t op;
    uint64_t product;
  } cases[] = {
      {0xFFFFFF, 0x000002, 0x9861, 0xFFFFFFFFFFFEull},  // -1 x 2
      {0x7FFFFF, 0x7FFFFF, 0x9861, 0x3FFFFF000001ull},
      {0x800000, 0x800000, 0x9861, 0x400000000000ull},  // (-2^23)^2
      {0xFFFFFE, 0, 0x9CFF, 0xFFFFFFFFFE02ull},         // -2 x 255 (imm unsigned)
  };
  for (const Case &k : cases) {
    Cx4Rig rig;
    // A = GPR0, MUL, A = MUL high, GPR2 = A, A = MUL low, GPR3 = A, HALT.
    rig.program(0, {0x6060, k.op, 0x6001, 0xE062, 0x6002, 0xE063, 0xFC00});
    rig.set_gpr(0, k.a);
    rig.set_gpr(1, k.r);
    rig.start();
    rig.run_to_halt();
    EXPECT_EQ(rig.c->r.mul, k.product) << std::hex << k.a;
    EXPECT_EQ(rig.gpr(2), uint32_t(k.product >> 24)) << std::hex << k.a;
    EXPECT_EQ(rig.gpr(3), uint32_t(k.product & 0xFFFFFF)) << std::hex << k.a;
  }
}

TEST(Cx4Flow, ConditionalJumpLoopCountsDown) {
  Cx4Rig rig;
  rig.program(0, {
                     0x6405,  // 0: A = 5
                     0x9401,  // 1: A = A - 1
                     0x0C04,  // 2: jump to 4 if Z
                     0x0801,  // 3: jump to 1
                     0xE060,  // 4: GPR0 = A
                     0xFC00,  // 5: HALT
                 });
  rig.set_gpr(0, 0x123456);
  rig.start();
  rig.run_to_halt();
  EXPECT_EQ(rig.gpr(0), 0u);
  // 1 + four passes of 3 + the last subtract and taken branch + store + halt.
  EXPECT_EQ(cx4_instructions_executed(rig.c), 17u);
}

TEST(Cx4Flow, ConditionsSelectTheirFlag) {
  struct Case {
    const char *name;
    uint32_t a;
    uint16_t compare;  // sets the flags from A
    uint16_t branch;   // jump to 4 when taken
    bool taken;
  } cases[] = {
      {"Z set", 5, 0x5405, 0x0C04, true},
      {"Z clear", 5, 0x5404, 0x0C04, false},
      {"CY set", 5, 0x5404, 0x1004, true},
      {"CY clear", 5, 0x5406, 0x1004, false},
      {"N set", 5, 0x5406, 0x1404, true},
      {"N clear", 5, 0x5404, 0x1404, false},
      {"V set by add", 0x7FFFFF, 0x8401, 0x1804, true},
      {"V clear", 5, 0x8401, 0x1804, false},
      {"call if Z", 5, 0x5405, 0x2C04, true},
      {"call if CY clear", 5, 0x5406, 0x3004, false},
  };
  for (const Case &k : cases) {
    Cx4Rig rig;
    // 0: A = GPR0; 1: flags; 2: branch to 4; 3: MAR = $11; 4: A = $77, GPR2 = A, HALT.
    rig.program(0, {0x6060, k.compare, k.branch, 0x6611, 0x6477, 0xE062, 0xFC00});
    rig.set_gpr(0, k.a);
    rig.start();
    rig.run_to_halt();
    // The fall-through path passes word 3, which sets MAR to $11.
    EXPECT_EQ(rig.c->r.mar, k.taken ? 0u : 0x11u) << k.name;
    EXPECT_EQ(rig.gpr(2), 0x77u) << k.name;
  }
}

TEST(Cx4Flow, CallAndReturnWithFarTarget) {
  Cx4Rig rig;
  rig.program(0, {
                     0x7C01,  // 0: P = 1
                     0x2A05,  // 1: far call bank P, word 5
                     0xE060,  // 2: GPR0 = A
                     0xFC00,  // 3: HALT
                 });
  rig.program(1, {0x6499, 0x3C00}, 5);  // bank 1 word 5: A = $99, return
  rig.start();
  rig.run_to_halt();
  EXPECT_EQ(rig.gpr(0), 0x99u);
  EXPECT_EQ(rig.c->r.pb, 0u);
  EXPECT_EQ(rig.c->stack[0], 0u);  // popped
}

TEST(Cx4Flow, StackKeepsEightReturnsAndDropsTheOldest) {
  Cx4Rig rig;
  // Word k (0-8) calls word k + 1; word 9 halts without returning.
  std::initializer_list<uint16_t> words = {0x2801, 0x2802, 0x2803, 0x2804, 0x2805,
                                           0x2806, 0x2807, 0x2808, 0x2809, 0xFC00};
  rig.program(0, words);
  rig.start();
  rig.run_to_halt();
  // Nine calls: the newest return address (word 9, after the call at word 8)
  // is entry 0; the first call's return (word 1) fell off the bottom.
  for (uint32_t k = 0; k < 8; k++) EXPECT_EQ(rig.c->stack[k], 9u - k) << k;
}

TEST(Cx4Flow, SkipPassesOneWordWhenTheFlagMatches) {
  struct Case {
    uint16_t skip;
    bool skips;
  } cases[] = {
      {0x2601, true},   // Z = 1
      {0x2600, false},  // Z = 0
      {0x2501, true},   // CY = 1
      {0x2700, true},   // N = 0
      {0x2401, false},  // V = 1
  };
  for (const Case &k : cases) {
    Cx4Rig rig;
    // A = 5; compare A - 5 (Z = 1, CY = 1, N = 0, V = 0); skip; MAR = $11; HALT.
    rig.program(0, {0x6405, 0x5405, k.skip, 0x6611, 0xFC00});
    rig.start();
    rig.run_to_halt();
    EXPECT_EQ(rig.c->r.mar, k.skips ? 0u : 0x11u) << std::hex << k.skip;
  }
}

TEST(Cx4Flow, RunningOffPageZeroContinuesAtBankP) {
  Cx4Rig rig;
  // The first load fills page 1 (page 0 is current and holds nothing), so bank 0
  // runs there; its far jump puts bank 1 into page 0.
  rig.program(0, {0x7C01, 0x0A00});  // P = 1; far jump to bank 1 word 0
  rig.program(1, {0x7C02});          // P = 2, then 255 empty words
  rig.program(2, {0x6455, 0xFC00});  // A = $55, HALT
  rig.start();
  rig.run_to_halt();
  EXPECT_TRUE(rig.c->io.halt);
  EXPECT_EQ(rig.c->r.a, 0x55u);
  EXPECT_EQ(rig.c->r.pb, 2u);
  // Page 1 still holds bank 0, so bank 2 replaced bank 1 in page 0.
  EXPECT_EQ(rig.c->io.cacheAddress[0], 0x008000u + 2 * 512);
  EXPECT_EQ(rig.c->io.cacheAddress[1], 0x008000u);
  EXPECT_EQ(cx4_instructions_executed(rig.c), 2u + 256u + 2u);
}

TEST(Cx4Flow, RunningOffPageOneHalts) {
  Cx4Rig rig;  // bank 0 is all empty words, loaded into page 1
  rig.start();
  rig.run_to_halt();
  EXPECT_TRUE(rig.c->io.halt);
  EXPECT_EQ(rig.c->io.cachePage, 1u);
  EXPECT_EQ(cx4_instructions_executed(rig.c), 256u);
  EXPECT_EQ(rig.c->r.pc, 0u);
}

TEST(Cx4Memory, RamBytesThroughAAndDprWithTheUpperFold) {
  Cx4Rig rig;
  rig.write(0x6010, 0xAB);
  rig.write(0x6811, 0xCD);  // index $811, also reached as $C11
  rig.write(0x6004, 0x77);
  rig.set_gpr(0, 0x000C11);
  rig.program(0, {
                     0x6410,  // A = $10
                     0x6800,  // RAM buffer byte 0 = ram[A]
                     0x6060,  // A = GPR0 ($C11)
                     0x6900,  // RAM buffer byte 1 = ram[$C11 -> $811]
                     0x6404,  // A = 4
                     0xEA00,  // ram[A] = RAM buffer byte 2 (0)
                     0x6420,  // A = $20
                     0xE01C,  // DPR = A
                     0xEC05,  // ram[DPR + 5] = byte 0
                     0xED06,  // ram[DPR + 6] = byte 1
                     0x6E06,  // byte 2 = ram[DPR + 6]
                     0xFC00,
                 });
  rig.start();
  rig.run_to_halt();
  EXPECT_EQ(rig.c->r.ramBuffer, 0xCDCDABu);
  EXPECT_EQ(rig.read(0x6004), 0x00);
  EXPECT_EQ(rig.c->r.dpr, 0x20u);
  EXPECT_EQ(rig.read(0x6025), 0xAB);
  EXPECT_EQ(rig.read(0x7026), 0xCD);
}

TEST(Cx4Memory, DataRomReadsAndCounters) {
  Cx4Rig rig;
  rig.program(0, {
                     0x7401,  // ROM buffer = data ROM[1]
                     0x6008,  // A = ROM buffer
                     0xE060,  // GPR0 = A
                     0x6401,  // A = 1
                     0x7000,  // ROM buffer = data ROM[A & $3FF]
                     0x7701,  // ROM buffer = data ROM[$301]
                     0xFC00,
                 });
  rig.start();
  rig.run_to_halt();
  EXPECT_EQ(rig.gpr(0), 0x800000u);
  EXPECT_EQ(cx4_rdrom_hits(rig.c), 3u);
  EXPECT_EQ(cx4_rdrom_distinct(rig.c), 2u);
  EXPECT_EQ(cx4_rdrom_block_hits(rig.c, 0), 2u);
  EXPECT_EQ(cx4_rdrom_block_hits(rig.c, 3), 1u);
  EXPECT_EQ(cx4_rdrom_block_hits(rig.c, 4), 0u);
  uint32_t lo = 99, hi = 99;
  cx4_rdrom_index_range(rig.c, &lo, &hi);
  EXPECT_EQ(lo, 1u);
  EXPECT_EQ(hi, 0x301u);
}

TEST(Cx4Memory, DataRomBeforeItIsBuiltReadsZeroAndWarnsOnce) {
  std::vector<uint8_t> rom(0x10000, 0);
  Cx4 *c = cx4_create(rom.data(), uint32_t(rom.size()), nullptr, 0);
  ASSERT_NE(c, nullptr);
  const uint16_t words[] = {0x7401, 0x7402, 0xFC00};
  for (int k = 0; k < 3; k++) {
    rom[2 * k] = uint8_t(words[k]);
    rom[2 * k + 1] = uint8_t(words[k] >> 8);
  }
  uint32_t lo = 7, hi = 7;
  cx4_rdrom_index_range(c, &lo, &hi);
  EXPECT_EQ(lo + hi, 0u);
  cx4_write(c, 0x7F4A, 0x80);
  cx4_write(c, 0x7F4F, 0);
  testing::internal::CaptureStderr();
  cx4_sync(c, cx4_master_for(100000));
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(c->r.romBuffer, 0u);
  EXPECT_EQ(err,
            "[cx4] RDROM executed before the HG51B S169 data ROM was initialized —\n"
            "[cx4] every result derived from it will be wrong (reading zeros).\n"
            "[cx4] Call cx4_load_firmware() during cartridge initialization.\n");
  EXPECT_EQ(cx4_firmware_loaded(c), 0);
  cx4_destroy(c);
}

TEST(Cx4Bus, ReadAndWriteTransfersThroughMar) {
  Cx4Rig rig;
  rig.sram[0x1234] = 0x5A;
  rig.set_gpr(0, 0x701234);
  rig.set_gpr(1, 0x700010);
  rig.program(0, {
                     0x6260,  // MAR = GPR0
                     0x602F,  // read transfer with the RAM wait (A = 0)
                     0x1C00,  // wait for it
                     0x6003,  // A = MDR
                     0xE062,  // GPR2 = A
                     0x6261,  // MAR = GPR1
                     0x65C3,  // MDR = $C3
                     0xE02F,  // write transfer
                     0x1C00,  // wait
                     0xFC00,
                 });
  rig.start();
  rig.run_to_halt();
  EXPECT_EQ(rig.gpr(2), 0x5Au);
  EXPECT_EQ(rig.sram[0x10], 0xC3);
  EXPECT_FALSE(rig.c->io.busEnable);
}

TEST(Cx4Bus, TransferCompletesAfterItsWaitWithoutAnExplicitWait) {
  Cx4Rig rig;
  rig.rom[0x9000] = 0x3C;  // bus $019000 (bank 1 $9000 -> ROM $9000)
  rig.set_gpr(0, 0x019000);
  rig.write(0x7F50, 0x20);  // ROM wait 2: the transfer takes 3 cycles
  rig.program(0, {0x6260, 0x602E, 0x0000, 0x0000, 0x6003, 0xE061, 0xFC00});
  rig.start();
  rig.run_to_halt();
  EXPECT_EQ(rig.gpr(1), 0x3Cu);
}

TEST(Cx4Cache, LoadCostAndPageReuse) {
  Cx4Rig rig;
  rig.program(0, {0x0800});  // jump to self
  rig.start();
  // ROM wait 3: 512 bytes at 4 cycles each, then 3 cycles per jump.
  rig.run(21477272);
  EXPECT_EQ(cx4_instructions_executed(rig.c), (20000000u - 2048u) / 3u);
  EXPECT_EQ(rig.c->budget, 0);
  EXPECT_FALSE(rig.c->io.halt);
}

TEST(Cx4Cache, RemaindersCarryAcrossManySmallSyncs) {
  Cx4Rig one, many;
  for (Cx4Rig *r : {&one, &many}) {
    r->program(0, {0x6401, 0x8401, 0x0801});  // A = 1; loop: A += 1 (3 + 1 cycles)
    r->start();
  }
  one.run(3000037);
  for (int k = 0; k < 1000; k++) many.run(3000);
  many.run(37);
  EXPECT_EQ(cx4_instructions_executed(one.c), cx4_instructions_executed(many.c));
  EXPECT_EQ(one.c->r.a, many.c->r.a);
  EXPECT_EQ(one.c->budget, many.c->budget);
  EXPECT_EQ(one.c->clockRemainder, many.c->clockRemainder);
}

TEST(Cx4Cache, LockedPagesSteerTheLoadAndBothLockedHalts) {
  Cx4Rig rig;
  rig.program(0, {0x7C05, 0x0A00});  // P = 5; far jump to bank 5 word 0
  rig.program(5, {0x6433, 0xFC00});  // A = $33, HALT
  rig.write(0x7F4C, 0x02);           // page 1 locked
  rig.start();
  rig.run_to_halt();
  // Page 1 is locked, so bank 5 replaced bank 0 in page 0.
  EXPECT_EQ(rig.c->r.a, 0x33u);
  EXPECT_EQ(rig.c->io.cacheAddress[0], 0x008000u + 5 * 512);
  EXPECT_EQ(rig.c->io.cacheAddress[1], 0u);
  rig.write(0x7F5E, 0);     // acknowledge the HALT's interrupt
  rig.write(0x7F4C, 0x03);  // both pages locked
  rig.write(0x7F4D, 7);     // a bank neither page holds
  rig.write(0x7F4F, 0);
  const uint64_t before = cx4_instructions_executed(rig.c);
  rig.run(cx4_master_for(100));
  EXPECT_TRUE(rig.c->io.halt);
  EXPECT_EQ(cx4_instructions_executed(rig.c), before);
  EXPECT_EQ(rig.read(0x7F5E), 0x02);
  EXPECT_EQ(cx4_irq_pending(rig.c), 1);
}

}  // namespace
