// Interpreter behaviour beyond the single-instruction vectors: addressing wraps and
// cycles, word hooks, interrupts, WAI/STP, block moves, kept quirks, the BRK
// report, the save section and a few assembled programs.
#include "interp/interp816.h"

#include <gtest/gtest.h>

#include <cstring>

#include "interp/interp_counters.h"
#include "runtime/saveload.h"
#include "test_machine.h"

namespace {

// The data reads (not opcode or operand fetches) of the last step: reads that are
// not at PB:PC.. of the instruction.
std::vector<uint32_t> reads_outside(const TestMachine &m, uint32_t code_lo, uint32_t code_hi) {
  std::vector<uint32_t> out;
  for (const auto &a : m.log) {
    if (a.kind == 'r' && (a.addr < code_lo || a.addr > code_hi)) out.push_back(a.addr);
  }
  return out;
}
std::vector<uint32_t> writes(const TestMachine &m) {
  std::vector<uint32_t> out;
  for (const auto &a : m.log) {
    if (a.kind == 'w') out.push_back(a.addr);
  }
  return out;
}

TEST(Interp816, ResetLoadsTheVectorAndEmulationState) {
  TestMachine m;
  m.put8(0xFFFC, 0x34);
  m.put8(0xFFFD, 0x12);
  m.cpu.reg_a = 0x5555;
  m.cpu.stopped = 1;
  m.cpu.brk_hook_enabled = 1;
  interp816_reset(&m.cpu);
  EXPECT_EQ(m.cpu.reg_pc, 0x1234);
  EXPECT_EQ(m.cpu.reg_sp, 0x0100);
  EXPECT_EQ(interp816_getFlags(&m.cpu), 0x34);
  EXPECT_EQ(m.cpu.flag_e, 1);
  EXPECT_EQ(m.cpu.reg_a, 0);
  EXPECT_EQ(m.cpu.stopped, 0);
  EXPECT_EQ(m.cpu.brk_hook_enabled, 1);  // left alone
}

TEST(Interp816, InitGivesAZeroedRecordWithTheReportOn) {
  uint8_t dummy;
  Interp816 *c = interp816_init(
      &dummy, [](void *, uint32_t) -> uint8_t { return 0; }, [](void *, uint32_t, uint8_t) {});
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->user, &dummy);
  EXPECT_EQ(c->read_word_hook, nullptr);
  EXPECT_EQ(c->brk_hook_enabled, 1);
  EXPECT_EQ(c->reg_sp, 0);
  interp816_set_brk_hook_enabled(c, false);
  EXPECT_EQ(c->brk_hook_enabled, 0);
  interp816_set_brk_hook_enabled(nullptr, true);  // ignored
  interp816_free(c);
}

TEST(Interp816, AbsoluteIndexedCarriesIntoTheNextBank) {
  TestMachine m;
  m.load("LDA $FFFF,X", 0x008000, false, false);
  m.native(false, false);
  m.cpu.reg_db = 0x7E;
  m.cpu.reg_x = 2;
  m.put16(0x7F0001, 0xBEEF);
  m.step();
  EXPECT_EQ(m.cpu.reg_a, 0xBEEF);
  EXPECT_EQ(reads_outside(m, 0x8000, 0x8002), (std::vector<uint32_t>{0x7F0001, 0x7F0002}));
}

TEST(Interp816, DirectPageWrapsInBankZeroAndCostsACycleWhenUnaligned) {
  for (uint16_t d : {0xFF00, 0xFF01}) {
    TestMachine m;
    m.load("LDA $FF", 0x008000, false, true);
    m.native(false, true);
    m.cpu.reg_dp = d;
    int cycles = m.step();
    uint32_t lo = (d + 0xFF) & 0xFFFF;
    EXPECT_EQ(reads_outside(m, 0x8000, 0x8001), (std::vector<uint32_t>{lo, (lo + 1) & 0xFFFF}));
    EXPECT_EQ(cycles, d == 0xFF00 ? 4 : 5);
  }
  // Emulation mode does not confine the direct page to one page either.
  TestMachine m;
  m.load("LDA $FF,X", 0x008000, true, true);
  m.cpu.flag_e = 1;
  interp816_setFlags(&m.cpu, 0x30);
  m.cpu.reg_x = 2;
  m.step();
  EXPECT_EQ(reads_outside(m, 0x8000, 0x8001), (std::vector<uint32_t>{0x0101}));
}

TEST(Interp816, PageCrossingCostsReadsOnly) {
  struct Case {
    const char *text;
    bool x8;
    uint16_t x;
    int cycles;
  } cases[] = {
      {"LDA $12FF,X", true, 1, 5}, {"LDA $12FE,X", true, 1, 4},  {"LDA $12FE,X", false, 1, 5},
      {"STA $12FF,X", true, 1, 5}, {"STA $12FE,X", false, 1, 5}, {"LDA ($10),Y", true, 1, 6},
      {"STA ($10),Y", true, 1, 6}, {"INC $12FF,X", true, 1, 7},  {"LDY $12FF,X", true, 1, 5},
      {"LDA $12FF,Y", true, 0, 4},
  };
  for (const Case &k : cases) {
    TestMachine m;
    m.load(k.text, 0x008000, true, k.x8);
    m.native(true, k.x8);
    m.cpu.reg_x = m.cpu.reg_y = k.x;
    m.put16(0x10, 0x12FF);
    EXPECT_EQ(m.step(), k.cycles) << k.text << " x8=" << k.x8;
  }
}

TEST(Interp816, WidthAndModeCycleAdditions) {
  struct Case {
    const char *text;
    bool m8;
    int cycles;
  } cases[] = {
      {"LDA $1234", false, 5}, {"INC $1234", false, 8}, {"INC $1234", true, 6},
      {"PHA", false, 4},       {"PLA", false, 5},       {"BEQ *+2", true, 3},
      {"BNE *+2", true, 2},    {"BRA *+2", true, 3},    {"BRL *+3", true, 4},
      {"ASL A", false, 2},     {"TSB $12", false, 7},   {"JSR ($1234,X)", true, 8},
  };
  for (const Case &k : cases) {
    TestMachine m;
    m.load(k.text, 0x0080F0, k.m8, true);
    m.native(k.m8, true);
    m.cpu.flag_z = 1;
    EXPECT_EQ(m.step(), k.cycles) << k.text << " m8=" << k.m8;
  }
}

TEST(Interp816, WordHooksSeeBothAddressesAndTheWriteOrder) {
  TestMachine m;
  m.install_hooks();
  m.load(R"(
    LDA $FFFF       ; data read at DB:FFFF and the next bank
    STA $2000
    INC $3000
    LDA ($10)       ; pointer read through the hook, in bank 0
  )",
         0x008000, false, true);
  m.native(false, true);
  m.cpu.reg_db = 0x7E;
  m.put16(0x10, 0x4000);
  m.put16(0x7EFFFF, 0x1234);
  m.put16(0x7E3000, 0x00FF);

  m.hooks_serve = true;
  m.step();
  EXPECT_EQ(m.cpu.reg_a, 0x1234);
  ASSERT_EQ(m.hook_calls.size(), 1u);
  EXPECT_EQ(m.hook_calls[0].lo, 0x7EFFFFu);
  EXPECT_EQ(m.hook_calls[0].hi, 0x7F0000u);
  EXPECT_EQ(reads_outside(m, 0x8000, 0x8002).size(), 0u);  // served: no byte reads

  m.hooks_serve = false;  // declined: the interpreter does the bytes itself
  m.hook_calls.clear();
  m.log.clear();
  m.step();
  ASSERT_EQ(m.hook_calls.size(), 1u);
  EXPECT_EQ(m.hook_calls[0].kind, 'W');
  EXPECT_FALSE(m.hook_calls[0].high_first);
  EXPECT_EQ(writes(m), (std::vector<uint32_t>{0x7E2000, 0x7E2001}));

  m.hook_calls.clear();
  m.log.clear();
  m.step();  // INC: read then write-back, high byte first
  ASSERT_EQ(m.hook_calls.size(), 2u);
  EXPECT_EQ(m.hook_calls[1].kind, 'W');
  EXPECT_TRUE(m.hook_calls[1].high_first);
  EXPECT_EQ(writes(m), (std::vector<uint32_t>{0x7E3001, 0x7E3000}));
  EXPECT_EQ(m.get16(0x7E3000), 0x0100);

  m.hook_calls.clear();
  m.step();  // (dp): pointer word, then the data word
  ASSERT_EQ(m.hook_calls.size(), 2u);
  EXPECT_EQ(m.hook_calls[0].lo, 0x10u);
  EXPECT_EQ(m.hook_calls[0].hi, 0x11u);
  EXPECT_EQ(m.hook_calls[1].lo, 0x7E4000u);

  // Immediate operands are fetched byte by byte like every operand.
  m.hook_calls.clear();
  m.load("LDA #$1234\nLDX #$5678", 0x009000, false, false);
  m.native(false, false);
  m.step();
  m.step();
  EXPECT_EQ(m.cpu.reg_a, 0x1234);
  EXPECT_EQ(m.cpu.reg_x, 0x5678);
  EXPECT_TRUE(m.hook_calls.empty());

  // 8-bit accesses never use the hooks.
  m.hook_calls.clear();
  m.load("SEP #$20\nLDA $2000\nSTA $2001", 0x009000, false, true);
  m.step();
  m.step();
  m.step();
  EXPECT_TRUE(m.hook_calls.empty());
}

TEST(Interp816, BlockMoveRepeatsUntilACountsDown) {
  TestMachine m;
  m.load("MVN $12,$7E", 0x008000, true, false);  // source bank $12, destination $7E
  m.native(true, false);
  m.cpu.reg_a = 2;
  m.cpu.reg_x = 0x1000;
  m.cpu.reg_y = 0x2000;
  for (int i = 0; i < 3; i++) m.put8(0x121000 + i, uint8_t(0xA0 + i));
  for (int i = 0; i < 3; i++) {
    EXPECT_EQ(m.cpu.reg_pc, 0x8000);
    EXPECT_EQ(m.step(), 7);
  }
  EXPECT_EQ(m.cpu.reg_pc, 0x8003);
  EXPECT_EQ(m.cpu.reg_a, 0xFFFF);
  EXPECT_EQ(m.cpu.reg_db, 0x7E);
  EXPECT_EQ(m.cpu.reg_x, 0x1003);
  EXPECT_EQ(m.cpu.reg_y, 0x2003);
  for (int i = 0; i < 3; i++) EXPECT_EQ(m.get8(0x7E2000 + i), 0xA0 + i);

  // MVP walks down and wraps 8-bit indexes.
  TestMachine p;
  p.load("MVP $01,$02", 0x008000, true, true);
  p.native(true, true);
  p.cpu.reg_a = 1;
  p.cpu.reg_x = 0x00;
  p.cpu.reg_y = 0x01;
  p.put8(0x010000, 0x11);
  p.put8(0x0100FF, 0x22);
  p.step();
  p.step();
  EXPECT_EQ(p.get8(0x020001), 0x11);
  EXPECT_EQ(p.get8(0x020000), 0x22);
  EXPECT_EQ(p.cpu.reg_x, 0xFE);
  EXPECT_EQ(p.cpu.reg_y, 0xFF);
}

TEST(Interp816, WaitEndsOnIrqInputEvenWhenMasked) {
  TestMachine m;
  m.load("WAI\nINX", 0x008000, true, true);
  m.native(true, true);
  m.cpu.flag_i = 1;
  m.step();
  EXPECT_EQ(m.cpu.waiting, 1);
  EXPECT_EQ(m.step(), 1);
  EXPECT_EQ(m.cpu.reg_pc, 0x8001);
  m.cpu.irq_wanted = 1;
  m.step();
  EXPECT_EQ(m.cpu.reg_x, 1);  // continued after WAI
  EXPECT_EQ(m.cpu.irq_wanted, 1);
  EXPECT_EQ(m.cpu.waiting, 0);
}

TEST(Interp816, NativeInterruptEntryAndReturn) {
  TestMachine m;
  m.load("NOP", 0x128000, true, true);
  m.put16(0xFFEA, 0x9000);  // NMI
  m.put16(0xFFEE, 0x9100);  // IRQ
  m.put8(0x9000, 0x40);     // RTI
  m.native(true, true);
  m.cpu.flag_d = 1;
  m.cpu.reg_sp = 0x01FF;
  m.cpu.nmi_wanted = 1;
  m.cpu.waiting = 1;
  EXPECT_EQ(m.step(), 8);
  EXPECT_EQ(m.cpu.nmi_wanted, 0);
  EXPECT_EQ(m.cpu.waiting, 0);
  EXPECT_EQ(m.cpu.reg_pb, 0);
  EXPECT_EQ(m.cpu.reg_pc, 0x9000);
  EXPECT_EQ(m.cpu.flag_i, 1);
  EXPECT_EQ(m.cpu.flag_d, 0);
  EXPECT_EQ(m.get8(0x01FF), 0x12);  // PB
  EXPECT_EQ(m.get16(0x01FD), 0x8000);
  EXPECT_EQ(m.get8(0x01FC), 0x38);  // P: m, x, D
  EXPECT_EQ(m.step(), 7);           // RTI
  EXPECT_EQ(m.cpu.reg_pb, 0x12);
  EXPECT_EQ(m.cpu.reg_pc, 0x8000);
  EXPECT_EQ(m.cpu.flag_d, 1);
  EXPECT_EQ(m.cpu.reg_sp, 0x01FF);

  // A masked IRQ stays pending; unmasked it is taken and the input cleared.
  m.cpu.irq_wanted = 1;
  m.cpu.flag_i = 1;
  m.step();
  EXPECT_EQ(m.cpu.reg_pc, 0x8001);
  m.cpu.flag_i = 0;
  EXPECT_EQ(m.step(), 8);
  EXPECT_EQ(m.cpu.reg_pc, 0x9100);
  EXPECT_EQ(m.cpu.irq_wanted, 0);
}

TEST(Interp816, EmulationModeInterruptsUseTheSixFiveOhTwoFrame) {
  TestMachine m;
  m.load("NOP", 0x008000, true, true);
  m.put16(0xFFFA, 0x9000);
  m.put16(0xFFFE, 0x9100);
  m.put8(0x9000, 0x40);
  m.cpu.flag_e = 1;
  interp816_setFlags(&m.cpu, 0x30);
  m.cpu.reg_sp = 0x01FF;
  m.cpu.nmi_wanted = 1;
  EXPECT_EQ(m.step(), 7);
  EXPECT_EQ(m.cpu.reg_pc, 0x9000);
  EXPECT_EQ(m.get16(0x01FE), 0x8000);
  EXPECT_EQ(m.get8(0x01FD), 0x20);  // B clear on a hardware interrupt
  EXPECT_EQ(m.cpu.reg_sp, 0x01FC);
  EXPECT_EQ(m.step(), 6);  // RTI: P and PC only
  EXPECT_EQ(m.cpu.reg_pc, 0x8000);
  EXPECT_EQ(m.cpu.reg_sp, 0x01FF);
  EXPECT_EQ(m.cpu.flag_x, 1);
}

TEST(Interp816, BrkAndCopFrames) {
  {
    TestMachine m;  // native BRK
    m.load("BRK #$00", 0x058000, true, true);
    m.put16(0xFFE6, 0x9000);
    m.native(true, true);
    EXPECT_EQ(m.step(), 8);
    EXPECT_EQ(m.cpu.reg_pc, 0x9000);
    EXPECT_EQ(m.get8(0x01FF), 0x05);
    EXPECT_EQ(m.get16(0x01FD), 0x8002);
    EXPECT_EQ(m.cpu.reg_sp, 0x01FB);
  }
  {
    TestMachine m;  // emulation BRK: no bank, B set, $FFFE
    m.load("BRK #$00", 0x008000, true, true);
    m.put16(0xFFFE, 0x9000);
    m.cpu.flag_e = 1;
    interp816_setFlags(&m.cpu, 0x00);
    m.cpu.reg_sp = 0x01FF;
    EXPECT_EQ(m.step(), 7);
    EXPECT_EQ(m.cpu.reg_pc, 0x9000);
    EXPECT_EQ(m.get16(0x01FE), 0x8002);
    EXPECT_EQ(m.get8(0x01FD), 0x30);
    EXPECT_EQ(m.cpu.reg_sp, 0x01FC);
  }
  {
    TestMachine m;  // native COP
    m.load("COP #$00", 0x008000, true, true);
    m.put16(0xFFE4, 0x9000);
    m.native(true, true);
    EXPECT_EQ(m.step(), 8);
    EXPECT_EQ(m.cpu.reg_pc, 0x9000);
    EXPECT_EQ(m.get16(0x01FD), 0x8002);
  }
}

TEST(Interp816, StopHoldsUntilReset) {
  TestMachine m;
  m.load("STP\nINX", 0x008000, true, true);
  m.native(true, true);
  m.step();
  uint64_t insns = interp816_insns_total();
  for (int i = 0; i < 3; i++) {
    m.cpu.nmi_wanted = 1;
    EXPECT_EQ(m.step(), 1);
    EXPECT_EQ(m.cpu.cycles, 0);
  }
  EXPECT_EQ(m.cpu.reg_pc, 0x8001);
  EXPECT_EQ(interp816_insns_total(), insns);  // idle steps are not counted
  m.put16(0xFFFC, 0x8001);
  interp816_reset(&m.cpu);
  m.step();
  EXPECT_EQ(m.cpu.reg_x, 1);
}

TEST(Interp816, PeaC2AEClearsY) {
  TestMachine m;
  m.load("PEA $C2AE\nPEA $C2AF", 0x008000, true, false);
  m.native(true, false);
  m.cpu.reg_y = 0x1234;
  m.step();
  EXPECT_EQ(m.cpu.reg_y, 0);
  EXPECT_EQ(m.get16(0x01FE), 0xC2AE);
  m.cpu.reg_y = 0x1234;
  m.step();
  EXPECT_EQ(m.cpu.reg_y, 0x1234);
}

TEST(Interp816, StackTransfersFollowTheMode) {
  TestMachine m;
  m.load("TXS", 0x008000, true, true);
  m.cpu.flag_e = 1;
  interp816_setFlags(&m.cpu, 0x30);
  m.cpu.reg_x = 0x34;
  m.step();
  EXPECT_EQ(m.cpu.reg_sp, 0x0134);

  m.load("TXS", 0x008000, true, true);
  m.native(true, true);
  m.cpu.reg_x = 0x34;
  m.step();
  EXPECT_EQ(m.cpu.reg_sp, 0x0034);

  // Emulation-mode pushes wrap within page 1.
  m.load("PHA\nPHA", 0x008000, true, true);
  m.cpu.flag_e = 1;
  interp816_setFlags(&m.cpu, 0x30);
  m.cpu.reg_sp = 0x0100;
  m.cpu.reg_a = 0x77;
  m.step();
  m.step();
  EXPECT_EQ(m.get8(0x0100), 0x77);
  EXPECT_EQ(m.get8(0x01FF), 0x77);
  EXPECT_EQ(m.cpu.reg_sp, 0x01FE);
}

TEST(Interp816, FlagRulesOfSepRepXce) {
  TestMachine m;
  m.load("SEP #$10\nXCE\nREP #$30\nXCE\nREP #$30", 0x008000, false, false);
  m.native(false, false);
  m.cpu.reg_x = 0x1234;
  m.cpu.reg_y = 0xABCD;
  m.cpu.reg_sp = 0x1FF0;
  m.cpu.flag_c = 1;
  m.step();  // SEP #$10 clears the index high bytes
  EXPECT_EQ(m.cpu.reg_x, 0x34);
  EXPECT_EQ(m.cpu.reg_y, 0xCD);
  m.step();  // XCE into emulation
  EXPECT_EQ(m.cpu.flag_e, 1);
  EXPECT_EQ(m.cpu.flag_c, 0);
  EXPECT_EQ(m.cpu.flag_m, 1);
  EXPECT_EQ(m.cpu.reg_sp, 0x01F0);
  m.step();  // REP cannot clear m or x in emulation mode
  EXPECT_EQ(m.cpu.flag_m, 1);
  EXPECT_EQ(m.cpu.flag_x, 1);
  m.step();  // back to native; widths stay 8-bit until REP
  EXPECT_EQ(m.cpu.flag_e, 0);
  EXPECT_EQ(m.cpu.flag_c, 1);
  EXPECT_EQ(m.cpu.flag_x, 1);
  m.step();
  EXPECT_EQ(m.cpu.flag_x, 0);
  EXPECT_EQ(m.cpu.flag_m, 0);
}

TEST(Interp816, CallsAndReturnsPushTheLastByteAddress) {
  TestMachine m;
  Asm816 a = m.load(R"(
        JSR sub
        JSL $028000
        JMP (vec)
back:   JML [lvec]
sub:    RTS
vec:    .dw back
lvec:   .dl $039000
  )",
                    0x018000, true, true);
  m.native(true, true);
  m.put8(0x028000, 0x6B);  // RTL
  m.put8(0x039000, 0xFC);  // JSR ($0000,X) in bank 3
  m.put16(0x039001, 0x0000);
  m.put16(0x030004, 0x9100);                              // pointer read in the program bank
  m.put16(0x000000 + a.label("vec") - 0x010000, 0xDEAD);  // bank 0 copy of vec
  m.put16(a.label("vec") & 0xFFFF, uint16_t(a.label("back")));
  m.put16(a.label("lvec") & 0xFFFF, 0x9000);
  m.put8((a.label("lvec") & 0xFFFF) + 2, 0x03);
  m.cpu.reg_x = 4;

  m.step();  // JSR
  EXPECT_EQ(m.get16(0x01FE), 0x8002);
  m.step();  // RTS
  EXPECT_EQ(m.cpu.reg_pc, 0x8003);
  m.step();  // JSL
  EXPECT_EQ(m.get8(0x01FF), 0x01);
  EXPECT_EQ(m.get16(0x01FD), 0x8006);
  EXPECT_EQ(m.cpu.reg_pb, 0x02);
  m.step();  // RTL
  EXPECT_EQ(m.cpu.reg_pb, 0x01);
  EXPECT_EQ(m.cpu.reg_pc, 0x8007);
  m.step();  // JMP (vec): the pointer is read in bank 0
  EXPECT_EQ(m.cpu.reg_pc, a.label("back") & 0xFFFF);
  m.step();  // JML [lvec]: bank 0 as well
  EXPECT_EQ(m.cpu.reg_pb, 0x03);
  EXPECT_EQ(m.cpu.reg_pc, 0x9000);
  m.step();  // JSR ($0000,X) reads $03:0004
  EXPECT_EQ(m.cpu.reg_pc, 0x9100);
  EXPECT_EQ(m.cpu.reg_pb, 0x03);
  EXPECT_EQ(m.get16(0x01FE), 0x9002);
}

TEST(Interp816, BrkReportIsCappedForTheProcess) {
  TestMachine m;
  m.load("BRK #$00", 0x008000, true, true);
  m.put16(0xFFE6, 0x8000);  // BRK vectors back to itself
  m.native(true, true);
  m.cpu.brk_hook_enabled = 1;
  bool saw_line = false;
  while (interp816_brk_report_count() < 8) {
    uint32_t before = interp816_brk_report_count();
    testing::internal::CaptureStderr();
    m.step();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(interp816_brk_report_count(), before + 1);
    if (!saw_line) {
      EXPECT_EQ(err,
                "[brk] architectural BRK at $00:8000 (m=1 x=1 e=0 sp=$01FF) -- vectoring; a "
                "guest that reaches BRK is off the rails\n");
      saw_line = true;
    }
    m.cpu.reg_sp = 0x01FF;
  }
  testing::internal::CaptureStderr();
  m.cpu.reg_pc = 0x8000;
  m.step();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(interp816_brk_report_count(), 8u);
  EXPECT_EQ(m.cpu.reg_sp, 0x01FB);  // still vectored
}

struct MemStream {
  SaveLoadInfo info;
  std::vector<uint8_t> data;
  size_t pos = 0;
  bool saving = true;
};
void mem_transfer(SaveLoadInfo *self, void *buf, size_t len) {
  auto *s = reinterpret_cast<MemStream *>(self);
  if (s->saving) {
    auto *p = static_cast<uint8_t *>(buf);
    s->data.insert(s->data.end(), p, p + len);
  } else {
    memcpy(buf, s->data.data() + s->pos, len);
    s->pos += len;
  }
}

TEST(Interp816, SaveSectionIsTwentyEightBytesInRecordOrder) {
  TestMachine m;
  m.cpu.reg_a = 0x1122;
  m.cpu.reg_dp = 0x3344;
  m.cpu.reg_pb = 0x55;
  m.cpu.flag_e = 1;
  m.cpu.brk_hook_enabled = 1;
  m.cpu.cycles = 9;
  MemStream s;
  s.info = {mem_transfer, nullptr};
  interp816_saveload(&m.cpu, &s.info);
  ASSERT_EQ(s.data.size(), 28u);
  EXPECT_EQ(s.data[0], 0x22);
  EXPECT_EQ(s.data[1], 0x11);
  EXPECT_EQ(s.data[10], 0x44);
  EXPECT_EQ(s.data[12], 0x55);
  EXPECT_EQ(s.data[22], 1);  // flag_e
  EXPECT_EQ(s.data[27], 1);  // brk_hook_enabled

  TestMachine n;
  s.saving = false;
  interp816_saveload(&n.cpu, &s.info);
  EXPECT_EQ(n.cpu.reg_a, 0x1122);
  EXPECT_EQ(n.cpu.reg_dp, 0x3344);
  EXPECT_EQ(n.cpu.flag_e, 1);
  EXPECT_EQ(n.cpu.cycles, 0);  // not part of the section
  EXPECT_EQ(n.cpu.read, m.cpu.read);
}

TEST(Interp816, AssembledCopyLoopAndCounters) {
  TestMachine m;
  Asm816 a = m.load(R"(
        REP #$30
        LDX #$0000
loop:   LDA $7E1000,X
        CLC
        ADC #$0101
        STA $7E2000,X
        INX
        INX
        CPX #$0010
        BNE loop
done:   BRA done
  )",
                    0x008000, true, true);
  m.native(true, true);
  for (int i = 0; i < 16; i++) m.put8(0x7E1000 + i, uint8_t(i));
  uint64_t insns = interp816_insns_total(), cycles = interp816_cycles_total();
  uint64_t page = interp816_page_insns(0x0080);
  long spent = m.run_to(a.label("done"));
  for (int i = 0; i < 16; i++) EXPECT_EQ(m.get8(0x7E2000 + i), uint8_t(i + 1)) << i;
  // REP, LDX, then 8 iterations of 8 instructions.
  EXPECT_EQ(interp816_insns_total() - insns, 2u + 8 * 8);
  EXPECT_EQ(interp816_cycles_total() - cycles, uint64_t(spent));
  EXPECT_EQ(interp816_page_insns(0x0080) - page, 2u + 8 * 8);
  // 3 + 3 + 8 * (LDA long,X 6 + CLC 2 + ADC 3 + STA 6 + INX 2 + INX 2 + CPX 3 + BNE) with
  // seven taken branches (3) and one not taken (2).
  EXPECT_EQ(spent, 3 + 3 + 8 * (6 + 2 + 3 + 6 + 2 + 2 + 3) + 7 * 3 + 2);
  EXPECT_EQ(interp816_page_insns(65536), 0u);
  EXPECT_EQ(interp816_page_count(), 65536u);
}

}  // namespace

namespace {

bool changes_flow(const Interp816OpInfo &info) {
  static const char *const kFlow[] = {"BRK", "COP", "JMP", "JML", "JSR", "JSL",
                                      "RTS", "RTL", "RTI", "BRA", "BRL"};
  if (info.mode == Interp816Mode::Rel8) return true;
  for (const char *name : kFlow) {
    if (strcmp(info.mnemonic, name) == 0) return true;
  }
  return false;
}

// Every opcode that does not change the flow of control consumes exactly its
// operand bytes in both widths, and in 8-bit native mode with an aligned direct
// page and no index crossing costs exactly the table's base count.
TEST(Interp816, EveryOpcodeConsumesItsOperandsAndCostsItsBaseCount) {
  for (int op = 0; op < 256; op++) {
    const Interp816OpInfo &info = interp816_op_info(uint8_t(op));
    if (changes_flow(info)) continue;
    for (bool eight : {true, false}) {
      TestMachine m;
      m.put8(0x018000, uint8_t(op));
      m.native(eight, eight);
      m.cpu.reg_pb = 0x01;
      m.cpu.reg_pc = 0x8000;
      m.cpu.flag_c = 0;  // keeps XCE in native mode
      int cycles = m.step();
      uint16_t want_pc = uint16_t(0x8001 + interp816_operand_bytes(info.mode, eight, eight));
      EXPECT_EQ(m.cpu.reg_pc, want_pc) << info.mnemonic << " $" << std::hex << op;
      if (eight) {
        EXPECT_EQ(cycles, info.base_cycles) << info.mnemonic << " $" << std::hex << op;
      }
    }
  }
}

}  // namespace

namespace {

// Two heap instances (as the coprocessor makes its own) keep separate state over
// separate buses.
TEST(Interp816, InstancesAreIndependent) {
  static uint8_t mem_a[0x10000], mem_b[0x10000];
  auto read = [](void *u, uint32_t a) -> uint8_t { return static_cast<uint8_t *>(u)[a & 0xFFFF]; };
  auto write = [](void *u, uint32_t a, uint8_t v) { static_cast<uint8_t *>(u)[a & 0xFFFF] = v; };
  const uint8_t prog_a[] = {0xE8, 0xE8, 0xE8};  // INX x3
  const uint8_t prog_b[] = {0xC8, 0xC8, 0xC8};  // INY x3
  memcpy(mem_a + 0x8000, prog_a, 3);
  memcpy(mem_b + 0x9000, prog_b, 3);
  mem_a[0xFFFC] = 0x00, mem_a[0xFFFD] = 0x80;
  mem_b[0xFFFC] = 0x00, mem_b[0xFFFD] = 0x90;
  Interp816 *a = interp816_init(mem_a, read, write);
  Interp816 *b = interp816_init(mem_b, read, write);
  ASSERT_TRUE(a && b);
  interp816_reset(a);
  interp816_reset(b);
  for (int i = 0; i < 3; i++) {
    interp816_runOpcode(a);
    interp816_runOpcode(b);
  }
  EXPECT_EQ(a->reg_x, 3);
  EXPECT_EQ(a->reg_y, 0);
  EXPECT_EQ(b->reg_y, 3);
  EXPECT_EQ(b->reg_x, 0);
  EXPECT_EQ(g_interp816_cur_pc, 0x009002u);  // shared: the last instruction executed
  interp816_free(a);
  interp816_free(b);
}

}  // namespace
