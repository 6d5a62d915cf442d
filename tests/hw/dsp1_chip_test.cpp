// DSP-1 running firmware: loading and byte order, the uPD77C25's ALU, multiplier,
// pointer and branch rules on synthetic micro-programs, the host ports, time
// keeping, save states and the cartridge's use of the chip.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "dsp1_test_util.h"
#include "hw/dsp1.h"
#include "runtime/cart.h"
#include "support/mem_saveload.h"
#include "support/rom_image.h"
#include "support/temp_dir.h"
#include "support/test_console.h"

using namespace dsp1test;

namespace {

std::string load_quietly(Dsp1 *d, const char *path) {
  testing::internal::CaptureStderr();
  dsp1_load_firmware(d, path);
  return testing::internal::GetCapturedStderr();
}

// Runs in a directory of its own so no firmware beside the tests is found.
struct InTempDir {
  TempDir dir;
  std::string old;
  InTempDir() {
    char buf[4096];
    old = getcwd(buf, sizeof buf) ? buf : ".";
    EXPECT_EQ(chdir(dir.path().c_str()), 0);
  }
  ~InTempDir() { EXPECT_EQ(chdir(old.c_str()), 0); }
};

// ---- Firmware ----

TEST(Dsp1Firmware, WrongSizesAreReportedAndSkipped) {
  struct Case {
    size_t size;
    const char *reported;
  } cases[] = {{8191, "8191"}, {8193, "8193"}, {20000, "8193"}, {0, "0"}};
  for (const Case &k : cases) {
    InTempDir cwd;
    const std::string rom = cwd.dir.write("dsp1.rom", std::vector<uint8_t>(k.size, 0xC0));
    Dsp1 *d = dsp1_create();
    const std::string err = load_quietly(d, nullptr);
    EXPECT_NE(err.find("[dsp1] dsp1.rom is " + std::string(k.reported) +
                       " bytes, expected 8192 - ignoring\n"),
              std::string::npos)
        << err;
    EXPECT_NE(err.find("[dsp1] LLE build requires an 8192-byte DSP-1 firmware image."),
              std::string::npos);
    EXPECT_EQ(dsp1_firmware_loaded(d), 0);
    dsp1_destroy(d);
  }
}

TEST(Dsp1Firmware, ByteOrderFollowsTheSignatureOrTheLoadBits) {
  struct Case {
    std::vector<uint8_t> head;  // the first three bytes
    const char *order;
    uint32_t firstWord;
  } cases[] = {
      {{0x00, 0xC0, 0x97}, "ares", 0x97C000},     {{0x97, 0xC0, 0x00}, "reversed", 0x97C000},
      {{0x01, 0x02, 0xC3}, "ares", 0xC30201},      // a load instruction read little-endian
      {{0xC3, 0x02, 0x01}, "reversed", 0xC30201},  // the same read big-endian
      {{0x01, 0x02, 0x03}, "ares", 0x030201},      // neither: little-endian
  };
  for (const Case &k : cases) {
    const bool big = std::string(k.order) == "reversed";
    std::vector<uint8_t> img = image({0, 0x123456}, {0xBEEF}, big);
    std::copy(k.head.begin(), k.head.end(), img.begin());
    Dsp1 *d = dsp1_create();
    testing::internal::CaptureStderr();
    EXPECT_EQ(dsp1_load_firmware_image(d, img.data(), img.size(), "fw.rom"), 1);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "[dsp1] loaded fw.rom (" + std::string(k.order) + " firmware byte order)\n");
    EXPECT_EQ(d->programRom[0], k.firstWord);
    EXPECT_EQ(d->programRom[1], 0x123456u);
    EXPECT_EQ(d->dataRom[0], 0xBEEF);
    dsp1_destroy(d);
  }
}

TEST(Dsp1Firmware, SearchOrderEnvironmentThenWorkingDirectoryThenRomDirectory) {
  InTempDir cwd;
  // Each candidate holds a program whose first instruction loads a different
  // value into A, which tells which file was taken.
  auto fw = [](uint16_t tag) { return image({ld(tag, kDstA), halt(1)}); };
  const std::string romDir = cwd.dir.path() + "/games/";
  cwd.dir.write("games/dsp1.bin", fw(3));
  cwd.dir.write("games/dsp1.rom", fw(2));
  auto taken = [&](const char *romPath) {
    Rig r;
    const std::string err = load_quietly(r.d, romPath);
    if (!dsp1_firmware_loaded(r.d)) return std::string("none: ") + err;
    r.run(1);
    return std::to_string(r.d->a) + " " + err.substr(err.find("loaded "));
  };
  EXPECT_EQ(taken((romDir + "game.sfc").c_str()),
            "2 loaded " + romDir + "dsp1.rom (ares firmware byte order)\n");
  EXPECT_EQ(taken(nullptr).substr(0, 6), "none: ");  // the ROM's folder only with a ROM path
  cwd.dir.write("firmware/dsp1.bin", fw(4));
  EXPECT_EQ(taken((romDir + "game.sfc").c_str()).substr(0, 2), "4 ");
  cwd.dir.write("dsp1b.rom", fw(5));
  EXPECT_EQ(taken((romDir + "game.sfc").c_str()).substr(0, 2), "5 ");
  const std::string envRom = cwd.dir.write("elsewhere/chip.bin", fw(6));
  setenv("VIDIDUDURAV_DSP1_ROM", envRom.c_str(), 1);
  EXPECT_EQ(taken(nullptr).substr(0, 2), "6 ");
  setenv("VIDIDUDURAV_DSP1_ROM", (cwd.dir.path() + "/absent.rom").c_str(), 1);
  EXPECT_EQ(taken(nullptr).substr(0, 2), "5 ");  // a missing file is skipped silently
  unsetenv("VIDIDUDURAV_DSP1_ROM");
}

TEST(Dsp1Firmware, WithoutFirmwareTheChipNeverRuns) {
  InTempDir cwd;
  Dsp1 *d = dsp1_create();
  std::string err = load_quietly(d, nullptr);
  EXPECT_EQ(err,
            "[dsp1] implementation=LLE (build-fixed)\n"
            "[dsp1] LLE build requires an 8192-byte DSP-1 firmware image. Set "
            "VIDIDUDURAV_DSP1_ROM or place dsp1b.rom/dsp1.rom nearby. DSP-1 will not execute "
            "without firmware.\n");
  testing::internal::CaptureStderr();
  dsp1_sync(d, 100);
  dsp1_sync(d, 100000);
  dsp1_sync(d, 200000);
  err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err,
            "[dsp1] firmware missing; DSP-1 will not execute. Set VIDIDUDURAV_DSP1_ROM or place "
            "dsp1b.rom/dsp1.rom nearby.\n");
  EXPECT_EQ(dsp1_instructions_executed(d), 0u);
  EXPECT_EQ(dsp1_read(d, 1) & 0x80, 0);  // RQM stays clear
  // The data register keeps what the host wrote.
  dsp1_write(d, 0, 0x34);
  dsp1_write(d, 0, 0x12);
  EXPECT_EQ(dsp1_read(d, 0), 0x34);
  EXPECT_EQ(dsp1_read(d, 0), 0x12);
  dsp1_destroy(d);
}

TEST(Dsp1Firmware, NullRecordBehavesAsAnAbsentChip) {
  EXPECT_EQ(dsp1_load_firmware(nullptr, nullptr), 0);
  EXPECT_EQ(dsp1_read(nullptr, 0), 0);
  EXPECT_EQ(dsp1_read(nullptr, 1), 0);
  dsp1_write(nullptr, 0, 1);
  dsp1_sync(nullptr, 1000);
  dsp1_reset(nullptr);
  dsp1_destroy(nullptr);
  MemSaveLoad s;
  dsp1_saveload(nullptr, &s);
  EXPECT_TRUE(s.data.empty());
  EXPECT_EQ(dsp1_read_data_ram(nullptr, 3), 0);
  EXPECT_EQ(dsp1_firmware_loaded(nullptr), 0);
  EXPECT_EQ(dsp1_instructions_executed(nullptr), 0u);
  EXPECT_EQ(dsp1_command_count(nullptr, 0), 0u);
  EXPECT_STREQ(dsp1_build_implementation(), "LLE");
}

// ---- ALU ----

TEST(Dsp1Alu, ResultsAndFlagsOfEveryFunction) {
  struct Case {
    uint32_t fn;
    uint16_t q, p;
    int carryIn;  // the other accumulator's carry
    uint16_t r;
    int s0, z, c, ov0, ov1, s1;
  } cases[] = {
      {kOr, 0x00F0, 0x0F0F, 0, 0x0FFF, 0, 0, 0, 0, 0, 0},
      {kAnd, 0xFF00, 0x0FF0, 0, 0x0F00, 0, 0, 0, 0, 0, 0},
      {kXor, 0xFFFF, 0xFFFF, 0, 0x0000, 0, 1, 0, 0, 0, 0},
      {kSub, 0x0000, 0x0001, 0, 0xFFFF, 1, 0, 1, 0, 0, 1},
      {kSub, 0x8000, 0x0001, 0, 0x7FFF, 0, 0, 0, 1, 1, 0},
      {kAdd, 0x7FFF, 0x0001, 0, 0x8000, 1, 0, 0, 1, 1, 1},
      {kAdd, 0xFFFF, 0x0001, 0, 0x0000, 0, 1, 1, 0, 0, 0},
      {kSbb, 0x0005, 0x0002, 1, 0x0002, 0, 0, 0, 0, 0, 0},
      {kSbb, 0x0000, 0x0000, 1, 0xFFFF, 1, 0, 1, 0, 0, 1},
      {kAdc, 0xFFFF, 0x0000, 1, 0x0000, 0, 1, 1, 0, 0, 0},
      {kAdc, 0x7FFF, 0x0000, 1, 0x8000, 1, 0, 0, 1, 1, 1},
      {kDec, 0x0000, 0x5555, 0, 0xFFFF, 1, 0, 1, 0, 0, 1},
      {kInc, 0x7FFF, 0x5555, 0, 0x8000, 1, 0, 0, 1, 1, 1},
      {kInc, 0xFFFF, 0x5555, 0, 0x0000, 0, 1, 1, 0, 0, 0},
      {kNot, 0x00FF, 0x5555, 0, 0xFF00, 1, 0, 0, 0, 0, 1},
      {kShr1, 0x8003, 0x5555, 0, 0xC001, 1, 0, 1, 0, 0, 1},
      {kShl1, 0x8001, 0x5555, 1, 0x0003, 0, 0, 1, 0, 0, 0},
      {kShl1, 0x4000, 0x5555, 0, 0x8000, 1, 0, 0, 0, 0, 1},
      {kShl2, 0x4001, 0x5555, 0, 0x0007, 0, 0, 0, 0, 0, 0},
      {kShl4, 0x1234, 0x5555, 1, 0x234F, 0, 0, 0, 0, 0, 0},
      {kXchg, 0x1234, 0x5555, 0, 0x3412, 0, 0, 0, 0, 0, 0},
  };
  for (const Case &k : cases) {
    for (int onB = 0; onB < 2; onB++) {
      // The operand register gets q, the other accumulator the carry in (as
      // the carry of an increment), TR the p operand on the bus.
      Op inc;
      inc.alu = kInc;
      inc.useB = onB ? 0 : 1;
      Op f;
      f.alu = k.fn;
      f.psel = kPBus;
      f.src = kSrcTr;
      f.useB = uint32_t(onB);
      Rig rig({ld(k.carryIn ? 0xFFFF : 0, onB ? kDstA : kDstB), op(inc),
               ld(k.q, onB ? kDstB : kDstA), ld(k.p, kDstTr), op(f), halt(5)});
      rig.run(5);
      const Dsp1 *d = rig.d;
      const Dsp1Flags &fl = onB ? d->flagB : d->flagA;
      SCOPED_TRACE(testing::Message()
                   << "fn " << k.fn << " q " << std::hex << k.q << " on " << (onB ? "B" : "A"));
      EXPECT_EQ(onB ? d->b : d->a, k.r);
      EXPECT_EQ(fl.s0, k.s0);
      EXPECT_EQ(fl.z, k.z);
      EXPECT_EQ(fl.c, k.c);
      EXPECT_EQ(fl.ov0, k.ov0);
      EXPECT_EQ(fl.ov1, k.ov1);
      EXPECT_EQ(fl.s1, k.s1);
    }
  }
}

// OV1 remembers an overflow until a second one in the other direction cancels
// it; meanwhile S1 keeps the sign of the true result, which source 7 turns into
// the saturation value.
TEST(Dsp1Alu, SecondOverflowCancelsTheFirst) {
  Op add;
  add.alu = kAdd;
  add.psel = kPBus;
  add.src = kSrcTr;
  const uint32_t sgnToB = mov(kSrcSgn, kDstB);
  Rig rig({ld(0x7FFF, kDstA), ld(1, kDstTr), op(add),  // $8000: overflow up
           sgnToB,                                     // sign of the true result: +
           op(add),                                    // $8001, no new overflow
           ld(0x8000, kDstTr), op(add),                // $0001: overflow down again
           halt(7)});
  rig.run(3);
  EXPECT_EQ(rig.d->flagA.ov1, 1);
  EXPECT_EQ(rig.d->flagA.s1, 1);
  rig.run(2);
  EXPECT_EQ(rig.d->a, 0x8001);
  EXPECT_EQ(rig.d->flagA.ov0, 0);
  EXPECT_EQ(rig.d->flagA.ov1, 1);
  EXPECT_EQ(rig.d->flagA.s1, 1);  // held while OV1 is set
  EXPECT_EQ(rig.d->b, 0x7FFF);    // $8000 minus S1
  rig.run(2);
  EXPECT_EQ(rig.d->a, 0x0001);
  EXPECT_EQ(rig.d->flagA.ov0, 1);
  EXPECT_EQ(rig.d->flagA.ov1, 0);  // S1 (1) differs from S0 (0)
  EXPECT_EQ(rig.d->flagA.c, 1);
}

TEST(Dsp1Alu, OperandSelectRamBusProductHalves) {
  Op fromRam;
  fromRam.alu = kAdd;
  fromRam.psel = kPRam;
  Op fromM;
  fromM.alu = kAdd;
  fromM.psel = kPM;
  fromM.useB = 1;
  Op fromN;
  fromN.alu = kAdd;
  fromN.psel = kPN;
  Rig rig({ld(0x0123, kDstMem), ld(0x4000, kDstK), ld(0x4000, kDstL), op(fromRam), op(fromM),
           ld(0xFFFF, kDstK), ld(1, kDstL), op(fromN), halt(8)});
  rig.run(8);
  EXPECT_EQ(rig.d->a, uint16_t(0x0123 + 0xFFFE));
  EXPECT_EQ(rig.d->b, 0x2000);
}

// ---- Multiplier ----

TEST(Dsp1Multiplier, ProductHalvesAfterEveryInstruction) {
  struct Case {
    int16_t k, l;
    uint16_t m, n;
  } cases[] = {
      {0x4000, 0x4000, 0x2000, 0x0000}, {-1, 1, 0xFFFF, 0xFFFE},
      {0x7FFF, 0x7FFF, 0x7FFE, 0x0002}, {-0x8000, -0x8000, 0x8000, 0x0000},
      {0x1234, 0x0100, 0x0024, 0x6800}, {0, -0x8000, 0x0000, 0x0000},
  };
  for (const Case &c : cases) {
    Rig rig({ld(uint16_t(c.k), kDstK), ld(uint16_t(c.l), kDstL), halt(2)});
    rig.run(2);
    EXPECT_EQ(rig.d->m, c.m) << c.k << " x " << c.l;
    EXPECT_EQ(rig.d->n, c.n) << c.k << " x " << c.l;
  }
}

TEST(Dsp1Multiplier, PairedLoadsFromDataRomAndRam) {
  Rig rig({ld(5, kDstRp), ld(0x1111, kDstKlr), ld(0x02, kDstDp), ld(0x2222, kDstKlm), halt(4)},
          {0, 0, 0, 0, 0, 0x0ABC});
  dsp1_write_data_ram(rig.d, 0x84, 0x34);  // word $42 = $1234
  dsp1_write_data_ram(rig.d, 0x85, 0x12);
  rig.run(2);
  EXPECT_EQ(rig.d->k, 0x1111);
  EXPECT_EQ(rig.d->l, 0x0ABC);
  rig.run(2);
  EXPECT_EQ(rig.d->l, 0x2222);
  EXPECT_EQ(rig.d->k, 0x1234);
  EXPECT_EQ(dsp1_read_data_ram(rig.d, 0x84), 0x34);
  EXPECT_EQ(dsp1_read_data_ram(rig.d, 0x85), 0x12);
  EXPECT_EQ(dsp1_read_data_ram(rig.d, 0x285), 0x12);  // word addresses wrap at 256
}

// ---- Pointers, branches and the stack ----

TEST(Dsp1Pointers, DataPointerNibbleRules) {
  struct Case {
    uint16_t dp;
    uint32_t dpl, dphm;
    uint16_t want;
  } cases[] = {
      {0x0F, 1, 0, 0x00},   {0x10, 2, 0, 0x1F},   {0x3A, 3, 0, 0x30},   {0x12, 1, 0x5, 0x43},
      {0xF0, 0, 0xF, 0x00}, {0x7E, 1, 0x0, 0x7F}, {0x00, 2, 0x8, 0x8F},
  };
  for (const Case &c : cases) {
    Op o;
    o.dpl = c.dpl;
    o.dphm = c.dphm;
    Rig rig({ld(c.dp, kDstDp), op(o), halt(2)});
    rig.run(2);
    EXPECT_EQ(rig.d->dp, c.want) << std::hex << c.dp << " " << c.dpl << " " << c.dphm;
  }
}

TEST(Dsp1Pointers, MovesIntoAPointerSkipItsAutomaticChange) {
  Op toDp;
  toDp.src = kSrcTr;
  toDp.dst = kDstDp;
  toDp.dpl = 1;
  toDp.dphm = 0xF;
  Op rpDown;
  rpDown.rpdcr = 1;
  Op toRp;
  toRp.src = kSrcTr;
  toRp.dst = kDstRp;
  toRp.rpdcr = 1;
  Rig rig({ld(0x0155, kDstTr), op(toDp), op(rpDown), op(toRp), halt(4)});
  rig.run(2);
  EXPECT_EQ(rig.d->dp, 0x55);  // low 8 bits, no change after the move
  rig.run(1);
  EXPECT_EQ(rig.d->rp, 0x3FF);  // 0 - 1 wraps within 10 bits
  rig.run(1);
  EXPECT_EQ(rig.d->rp, 0x155);
}

TEST(Dsp1Branches, EveryConditionTakesOrFallsThrough) {
  using Setter = void (*)(Dsp1 *, uint8_t);
  struct Case {
    uint32_t condClear;  // the condition on the flag clear; +2 tests it set
    Setter set;
  } flags[] = {
      {0x080, [](Dsp1 *d, uint8_t v) { d->flagA.c = v; }},
      {0x084, [](Dsp1 *d, uint8_t v) { d->flagB.c = v; }},
      {0x088, [](Dsp1 *d, uint8_t v) { d->flagA.z = v; }},
      {0x08C, [](Dsp1 *d, uint8_t v) { d->flagB.z = v; }},
      {0x090, [](Dsp1 *d, uint8_t v) { d->flagA.ov0 = v; }},
      {0x094, [](Dsp1 *d, uint8_t v) { d->flagB.ov0 = v; }},
      {0x098, [](Dsp1 *d, uint8_t v) { d->flagA.ov1 = v; }},
      {0x09C, [](Dsp1 *d, uint8_t v) { d->flagB.ov1 = v; }},
      {0x0A0, [](Dsp1 *d, uint8_t v) { d->flagA.s0 = v; }},
      {0x0A4, [](Dsp1 *d, uint8_t v) { d->flagB.s0 = v; }},
      {0x0A8, [](Dsp1 *d, uint8_t v) { d->flagA.s1 = v; }},
      {0x0AC, [](Dsp1 *d, uint8_t v) { d->flagB.s1 = v; }},
      {0x0B4, [](Dsp1 *d, uint8_t v) { d->siAck = v; }},
      {0x0B8, [](Dsp1 *d, uint8_t v) { d->soAck = v; }},
      {0x0BC, [](Dsp1 *d, uint8_t v) { d->sr.rqm = v; }},
  };
  auto taken = [](uint32_t cond, auto prepare) {
    Rig rig({jp(cond, 0x10), halt(1)});
    prepare(rig.d);
    rig.run(1);
    return rig.d->pc == 0x10;
  };
  for (const Case &f : flags) {
    for (uint8_t v : {0, 1}) {
      EXPECT_EQ(taken(f.condClear, [&](Dsp1 *d) { f.set(d, v); }), v == 0) << f.condClear;
      EXPECT_EQ(taken(f.condClear + 2, [&](Dsp1 *d) { f.set(d, v); }), v == 1) << f.condClear;
    }
  }
  struct DpCase {
    uint16_t dp;
    bool b0, b1, b2, b3;
  } dps[] = {{0x20, true, false, false, true},
             {0x2F, false, true, true, false},
             {0x25, false, true, false, true}};
  for (const DpCase &c : dps) {
    auto at = [&](Dsp1 *d) { d->dp = c.dp; };
    EXPECT_EQ(taken(0x0B0, at), c.b0);
    EXPECT_EQ(taken(0x0B1, at), c.b1);
    EXPECT_EQ(taken(0x0B2, at), c.b2);
    EXPECT_EQ(taken(0x0B3, at), c.b3);
  }
  auto none = [](Dsp1 *) {};
  EXPECT_TRUE(taken(0x100, none));
  EXPECT_TRUE(taken(0x101, none));
  EXPECT_FALSE(taken(0x0C0, none));  // not a condition: falls through
  EXPECT_FALSE(taken(0x081, none));
  // Condition 0 jumps to SO's address whatever the target field says.
  Rig rig({jp(0x000, 0x10)});
  rig.d->so = 0xF123;
  rig.run(1);
  EXPECT_EQ(rig.d->pc, 0x123);
}

TEST(Dsp1Branches, CallsAndReturnsUseTheSixteenEntryStack) {
  Op ret;
  ret.ret = 1;
  ret.src = kSrcTr;
  ret.dst = kDstB;  // a return still moves
  std::vector<uint32_t> program(0x40, halt(0));
  program[0] = jp(0x140, 0x20);  // call
  program[1] = ld(1, kDstA);
  program[2] = halt(2);
  program[0x20] = ld(0x0BB, kDstTr);
  program[0x21] = op(ret);
  Rig rig(program);
  rig.run(1);
  EXPECT_EQ(rig.d->sp, 1);
  EXPECT_EQ(rig.d->stack[0], 1);
  rig.run(4);
  EXPECT_EQ(rig.d->b, 0x0BB);
  EXPECT_EQ(rig.d->a, 1);
  EXPECT_EQ(rig.d->sp, 0);
  // A return with SP 0 pops entry 15.
  std::vector<uint32_t> p2(0x200, halt(0));
  Op bare;
  bare.ret = 1;
  p2[0] = op(bare);
  p2[0x123] = ld(7, kDstA);
  Rig r2(p2);
  r2.d->stack[15] = 0xF923;  // only 11 bits are an address
  r2.run(2);
  EXPECT_EQ(r2.d->sp, 15);
  EXPECT_EQ(r2.d->a, 7);
}

// ---- Host ports ----

TEST(Dsp1Ports, SixteenBitTransfersLowByteFirst) {
  // The chip offers $1234, then waits for a word from the host and keeps it.
  Rig rig({ld(0x1234, kDstDr), jp(0x0BE, 1), mov(kSrcDr, kDstA), halt(3)});
  rig.run(1);
  EXPECT_EQ(dsp1_read(rig.d, 1), 0x80);  // RQM, 16-bit port, no byte done
  EXPECT_EQ(dsp1_read(rig.d, 0), 0x34);
  EXPECT_EQ(dsp1_read(rig.d, 1), 0x90);  // DRS: the low byte is done
  EXPECT_EQ(dsp1_read(rig.d, 0), 0x12);
  EXPECT_EQ(dsp1_read(rig.d, 1), 0x00);  // RQM clear: the chip may go on
  rig.run(3);
  EXPECT_EQ(rig.d->a, 0x1234);
  // Host to chip: the chip asks, then reads the word.
  Rig in({ld(0, kDstDr), jp(0x0BE, 1), mov(kSrcDr, kDstA), halt(3)});
  in.run(1);
  dsp1_write(in.d, 0, 0xCD);
  EXPECT_EQ(dsp1_read(in.d, 1), 0x90);
  dsp1_write(in.d, 0, 0xAB);
  EXPECT_EQ(dsp1_read(in.d, 1), 0x00);
  in.run(3);
  EXPECT_EQ(in.d->a, 0xABCD);
  EXPECT_EQ(dsp1_host_writes(in.d), 2u);
  dsp1_write(in.d, 1, 0x55);  // the status port takes no writes and counts none
  EXPECT_EQ(dsp1_host_writes(in.d), 2u);
  EXPECT_EQ(dsp1_read(in.d, 0), 0xCD);
  EXPECT_EQ(dsp1_host_reads(in.d), 3u);
}

TEST(Dsp1Ports, EightBitPortAndCommandCounts) {
  // DRC on, DRS set beforehand (the SR move clears it), then $5678 offered.
  Rig rig({ld(0x0400, kDstSr), ld(0x5678, kDstDr), jp(0x0BE, 2), mov(kSrcDr, kDstA), ld(0, kDstDr),
           jp(0x0BE, 5), halt(6)});
  rig.run(2);
  EXPECT_EQ(dsp1_read(rig.d, 1), 0x84);  // RQM and DRC
  rig.d->sr.drs = 1;
  EXPECT_EQ(dsp1_read(rig.d, 1), 0x84);  // DRS reads 0 on the 8-bit port
  EXPECT_EQ(dsp1_read(rig.d, 0), 0x78);
  EXPECT_EQ(rig.d->sr.rqm, 0);
  EXPECT_EQ(rig.d->sr.drs, 1);  // a read with DRC set changes only RQM
  EXPECT_EQ(rig.d->dr, 0x5678);
  rig.d->sr.drs = 0;
  dsp1_write(rig.d, 0, 0x0A);  // RQM clear: data, not a command
  EXPECT_EQ(dsp1_command_count(rig.d, 0x0A), 0u);
  EXPECT_EQ(rig.d->dr, 0x560A);  // only the low byte changes
  rig.run(4);                    // the chip reads DR and asks again
  EXPECT_EQ(rig.d->a, 0x560A);
  EXPECT_EQ(rig.d->sr.rqm, 1);
  dsp1_write(rig.d, 0, 0x0A);
  EXPECT_EQ(dsp1_command_count(rig.d, 0x0A), 1u);
  EXPECT_EQ(rig.d->sr.rqm, 0);
}

TEST(Dsp1Ports, StatusMovesKeepRqmAndDrs) {
  // All writable bits set by the chip; RQM and DRS come only from the port rules.
  Rig rig({ld(0xFFFF, kDstSr), mov(kSrcSr, kDstA), halt(2)});
  rig.d->sr.drs = 1;
  rig.run(2);
  EXPECT_EQ(rig.d->a, 0x7F83);           // $6F83 from the value, DRS kept (DRC was clear)
  EXPECT_EQ(dsp1_read(rig.d, 1), 0x6F);  // the 8-bit port hides DRS
}

// ---- Time ----

TEST(Dsp1Time, CyclesFollowTheClockRatioWithoutLoss) {
  Rig whole({halt(0)});
  Rig pieces({halt(0)});
  const uint64_t start = whole.clock;
  dsp1_sync(whole.d, start + 21477272);
  EXPECT_EQ(dsp1_instructions_executed(whole.d), 7600000u);
  // The same second in uneven pieces loses no cycle.
  uint64_t t = start;
  for (uint64_t step = 1; t < start + 21477272; step = step * 7 % 1000 + 1) {
    t = std::min<uint64_t>(t + step, start + 21477272);
    dsp1_sync(pieces.d, t);
  }
  EXPECT_EQ(dsp1_instructions_executed(pieces.d), 7600000u);
}

TEST(Dsp1Time, ClockGoingBackOrFirstSyncAfterLoadOnlyAnchors) {
  Rig rig({halt(0)});
  dsp1_sync(rig.d, rig.clock + 2827);  // 1000 cycles and a remainder
  EXPECT_EQ(dsp1_instructions_executed(rig.d), 1000u);
  dsp1_sync(rig.d, 500);  // backwards: re-anchor
  EXPECT_EQ(dsp1_instructions_executed(rig.d), 1000u);
  dsp1_sync(rig.d, 500 + 2827);
  EXPECT_EQ(dsp1_instructions_executed(rig.d), 2000u);
  MemSaveLoad s;
  dsp1_saveload(rig.d, &s);
  s.begin_load();
  dsp1_saveload(rig.d, &s);
  dsp1_sync(rig.d, 1000000);  // first sync after a load
  EXPECT_EQ(dsp1_instructions_executed(rig.d), 2000u);
  dsp1_sync(rig.d, 1000000 + 2827);
  EXPECT_EQ(dsp1_instructions_executed(rig.d), 3001u);  // the remainder travelled too
  // A reset keeps the counters and firmware and clears the registers.
  rig.d->a = 5;
  dsp1_reset(rig.d);
  EXPECT_EQ(rig.d->a, 0);
  EXPECT_EQ(dsp1_firmware_loaded(rig.d), 1);
  dsp1_sync(rig.d, 5000000);  // the console may have run on: nothing owed
  EXPECT_EQ(dsp1_instructions_executed(rig.d), 3001u);
}

// ---- Save states ----

// A program that keeps changing every kind of state: the multiplier, both
// accumulators and their flags, data RAM through DP, RP, the stack and the port.
std::vector<uint32_t> busy_program() {
  Op addM;
  addM.alu = kAdd;
  addM.psel = kPM;
  addM.dpl = 1;
  addM.src = kSrcA;
  addM.dst = kDstMem;
  Op mixB;
  mixB.alu = kAdc;
  mixB.psel = kPRam;
  mixB.useB = 1;
  mixB.src = kSrcB;
  mixB.dst = kDstK;
  mixB.rpdcr = 1;
  Op shiftA;
  shiftA.alu = kShl1;
  shiftA.src = kSrcRom;
  shiftA.dst = kDstL;
  shiftA.dphm = 0x3;
  Op ret;
  ret.ret = 1;
  ret.alu = kXor;
  ret.psel = kPBus;
  ret.src = kSrcB;
  return {ld(0x1357, kDstK),
          ld(0x2468, kDstL),
          ld(0x0200, kDstRp),
          /*3*/ op(addM),
          op(mixB),
          jp(0x140, 8),
          op(shiftA),
          jp(0x100, 3),
          /*8*/ mov(kSrcA, kDstDr),
          op(ret)};
}

std::vector<uint16_t> busy_data() {
  std::vector<uint16_t> v(1024);
  for (size_t i = 0; i < v.size(); i++) v[i] = uint16_t(i * 40503u + 7);
  return v;
}

std::vector<uint16_t> trace_of(Rig &rig, int steps) {
  std::vector<uint16_t> t;
  for (int i = 0; i < steps; i++) {
    rig.run(1);
    const Dsp1 *d = rig.d;
    t.insert(t.end(),
             {d->pc, d->a, d->b, d->dp, d->rp, d->sp, uint16_t(d->k), uint16_t(d->l), d->m, d->n,
              d->dr, d->tr, d->trb, d->so, status_pack(d->sr), d->dataRam[d->dp],
              uint16_t(d->flagA.c | d->flagA.ov1 << 1 | d->flagB.c << 2 | d->flagB.s1 << 3)});
    if (i % 37 == 0) dsp1_read(rig.d, 0);  // the host takes a byte now and then
  }
  return t;
}

TEST(Dsp1SaveState, SaveRunLoadRunGivesTheSameTrace) {
  Rig first(busy_program(), busy_data());
  first.run(777);
  MemSaveLoad saved;
  dsp1_saveload(first.d, &saved);
  const std::vector<uint16_t> expected = trace_of(first, 600);

  Rig second(busy_program(), busy_data());
  second.run(50);  // somewhere else entirely
  saved.begin_load();
  dsp1_saveload(second.d, &saved);
  EXPECT_FALSE(saved.overrun);
  EXPECT_EQ(saved.pos, saved.data.size());
  // The remainder travelled with the state: the same clock steps give the
  // same cycles, once the loaded record has anchored to this clock.
  dsp1_sync(second.d, ++second.clock);
  EXPECT_EQ(trace_of(second, 600), expected);
}

TEST(Dsp1SaveState, LayoutOfTheSection) {
  Rig rig({halt(0)});
  Dsp1 *d = rig.d;
  d->dataRam[1] = 0xA1B2;
  d->stack[15] = 0x0765;
  d->pc = 0x0123;
  d->sp = 9;
  d->dr = 0xD00D;
  d->sr.rqm = 1;
  d->soAck = 1;
  d->flagB.s1 = 1;
  d->budget = -3;
  d->remainder = 0x01020304;
  d->hle.countdown = 0x11223344;
  MemSaveLoad s;
  dsp1_saveload(d, &s);
  const std::vector<uint8_t> &b = s.data;
  ASSERT_EQ(b.size(), 512u + 76 + 6 + 6 + 8 + 4 + 104);
  EXPECT_EQ(b[2], 0xB2);
  EXPECT_EQ(b[3], 0xA1);
  EXPECT_EQ(b[512 + 30], 0x65);  // stack entry 15
  EXPECT_EQ(b[512 + 32], 0x23);  // PC
  EXPECT_EQ(b[512 + 33], 0x01);
  EXPECT_EQ(b[512 + 38], 9);     // SP
  EXPECT_EQ(b[512 + 60], 0x0D);  // DR, the last word
  EXPECT_EQ(b[512 + 61], 0xD0);
  EXPECT_EQ(b[512 + 72], 1);     // RQM, the last status byte
  EXPECT_EQ(b[512 + 74], 1);     // SO acknowledge
  EXPECT_EQ(b[588 + 11], 1);     // B's S1
  EXPECT_EQ(b[600], 0xFD);       // budget -3
  EXPECT_EQ(b[608], 0x04);       // remainder
  EXPECT_EQ(b[612 + 68], 0x44);  // the command-emulation block's countdown
}

TEST(Dsp1SaveState, DamagedValuesAreBroughtIntoRange) {
  Rig rig({halt(0)});
  MemSaveLoad s;
  dsp1_saveload(rig.d, &s);
  std::vector<uint8_t> b = s.data;
  b[512 + 32] = 0xFF, b[512 + 33] = 0xFF;                         // PC
  b[512 + 38] = 0xFF;                                             // SP
  b[512 + 72] = 0x7F;                                             // RQM byte
  for (int i = 0; i < 8; i++) b[600 + i] = i == 7 ? 0x7F : 0xFF;  // a vast budget
  b[612 + 60] = 2;                                                // results phase
  b[612 + 61] = 0x77;                                             // of no command
  b[612 + 65] = 0xFF;                                             // output index
  s.begin_load(b);
  dsp1_saveload(rig.d, &s);
  EXPECT_EQ(rig.d->pc, 0x7FF);
  EXPECT_EQ(rig.d->sp, 15);
  EXPECT_EQ(rig.d->sr.rqm, 1);
  EXPECT_EQ(rig.d->budget, 0);
  EXPECT_EQ(rig.d->hle.phase, 0);
  EXPECT_EQ(rig.d->hle.outputByte, 0);
}

// ---- On the cartridge ----

TEST(Dsp1Cartridge, FirmwareBesideTheProgramRunsBehindTheBoardPorts) {
  InTempDir cwd;
  cwd.dir.write("dsp1.rom", image({ld(0x0400, kDstSr), ld(0x00A5, kDstDr), halt(2)}));
  TestConsole c;
  RomImage img(RomLayout::LoRom, 0x40000);
  img.put8(0x008000, 0x78).map_mode(0x20).chipset(0x03).finalize();
  testing::internal::CaptureStderr();
  ASSERT_TRUE(c.load(img.file_bytes()));
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("[dsp1] loaded dsp1.rom (ares firmware byte order)"), std::string::npos);
  Cart *cart = c->cart;
  ASSERT_NE(cart->dsp1, nullptr);
  cart_read(cart, 0x00, 0x8000);                   // the first access anchors the chip's time
  *cart->masterClockSource += 1000;                // the board syncs the chip before serving
  EXPECT_EQ(cart_read(cart, 0x00, 0x7000), 0x84);  // status: RQM, 8-bit port
  EXPECT_EQ(cart_read(cart, 0x80, 0x6000), 0xA5);  // data
  EXPECT_EQ(cart_read(cart, 0x80, 0x7FFF), 0x04);
  EXPECT_GT(dsp1_instructions_executed(cart->dsp1), 100u);
}

TEST(Dsp1Cartridge, MissingFirmwareIsReportedAndTheCartridgeStillLoads) {
  InTempDir cwd;
  TestConsole c;
  RomImage img(RomLayout::LoRom, 0x40000);
  img.put8(0x018000, 0x5A).map_mode(0x20).chipset(0x03).finalize();
  testing::internal::CaptureStderr();
  ASSERT_TRUE(c.load(img.file_bytes()));
  cart_read(c->cart, 0x00, 0x8000);
  *c->cart->masterClockSource += 5000;
  const uint8_t status = cart_read(c->cart, 0x00, 0x7000);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("[dsp1] LLE build requires an 8192-byte DSP-1 firmware image."),
            std::string::npos);
  EXPECT_NE(err.find("[dsp1] firmware missing; DSP-1 will not execute."), std::string::npos);
  EXPECT_EQ(c->cart->type, kCartDsp1);
  EXPECT_EQ(status, 0x00);
  EXPECT_EQ(cart_read(c->cart, 0x81, 0x8000), 0x5A);  // the ROM reads as ROM
}

// ---- Timing trace ----

TEST(Dsp1TimingTrace, ReportsTheCyclesFromTheLastTransferToTheResult) {
  // A multiply in the command protocol: command byte on the 8-bit port, two
  // words on the 16-bit port, one word of result.
  Op addM;
  addM.alu = kAdd;
  addM.psel = kPM;
  Rig rig({ld(0x0400, kDstSr), ld(0, kDstDr), jp(0x0BE, 2),                 // command byte
           ld(0, kDstSr), ld(0, kDstDr), jp(0x0BE, 5), mov(kSrcDr, kDstK),  // p0
           ld(0, kDstDr), jp(0x0BE, 8), mov(kSrcDr, kDstL),                 // p1
           ld(0, kDstA), op(addM), mov(kSrcA, kDstDr), halt(13)});
  rig.d->traceOn = 1;
  testing::internal::CaptureStderr();
  rig.run(3);
  dsp1_write(rig.d, 0, 0x00);
  rig.run(4);
  dsp1_write(rig.d, 0, 0x00);
  dsp1_write(rig.d, 0, 0x40);
  rig.run(20);
  dsp1_write(rig.d, 0, 0x00);
  dsp1_write(rig.d, 0, 0x20);
  rig.run(20);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(dsp1_command_count(rig.d, 0x00), 1u);
  EXPECT_NE(err.find("[dsp1-timing] command=00 stage=1 dsp_cycles="), std::string::npos) << err;
  EXPECT_NE(err.find("[dsp1-timing] command=00 stage=3 dsp_cycles="), std::string::npos) << err;
  EXPECT_NE(err.find("[dsp1-compute] command=00 input=4000,2000 dsp_cycles="), std::string::npos)
      << err;
  EXPECT_EQ(rig.d->dr, 0x1000);
}

}  // namespace
