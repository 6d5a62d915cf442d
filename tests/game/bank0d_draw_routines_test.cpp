// The draw routines of the Revero, Rirezude, Zarazavi and Didevuv: each hands
// the multi-piece drawer the piece list of its frame or direction, with the
// data bank set to $0D, and gives the caller's data bank and X back; natively
// and against the interpreter running the same instructions. The drawer and
// the coordinate preparation are stand-ins that record what they received.
#include <gtest/gtest.h>

#include <cstdint>

#include "support/game_fixture.h"

int Revero_Draw_M1X1(CpuState *cpu);
int Rirezude_Draw_M1X1(CpuState *cpu);
int Zarazavi_Draw_M1X1(CpuState *cpu);
int Didevuv_Draw_M1X1(CpuState *cpu);

namespace {

constexpr uint32_t kRevero = 0x0DBD20, kRirezude = 0x0DBE06, kZarazavi = 0x0DBE68,
                   kDidevuv = 0x0DBFA6;

const DispatchEntry kRows[] = {
    {kRevero, {nullptr, nullptr, nullptr, Revero_Draw_M1X1}, 0},
    {kRirezude, {nullptr, nullptr, nullptr, Rirezude_Draw_M1X1}, 0},
    {kZarazavi, {nullptr, nullptr, nullptr, Zarazavi_Draw_M1X1}, 0},
    {kDidevuv, {nullptr, nullptr, nullptr, Didevuv_Draw_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

const char kRevero_[] =
    "PHB\nPHK\nPLB\nLDA #$00\nXBA\nLDA $0DC0,X\nBPL draw\nJSL $06E416\nBRA done\n"
    "draw: REP #$20\nASL A\nASL A\nASL A\nASL A\nADC #$BBE0\nSTA $08\nSEP #$20\nLDA #$02\n"
    "JSL $05DF6C\ndone: PLB\nRTL\n";
const char kRirezude_[] =
    "PHB\nPHK\nPLB\nLDA #$00\nXBA\nLDA $0DC0,X\nREP #$20\nASL A\nASL A\nASL A\nSTA $00\nASL A\n"
    "ADC $00\nADC #$BD46\nSTA $08\nSEP #$20\nLDA #$03\nJSL $05DF6C\nPLB\nRTL\n";
const char kZarazavi_[] =
    "PHB\nPHK\nPLB\nLDA #$00\nXBA\nLDA $0DE0,X\nREP #$20\nASL A\nASL A\nASL A\nASL A\n"
    "ADC #$BE28\nSTA $08\nSEP #$20\nLDA #$02\nJSL $05DF6C\nPLB\nRTL\n";
const char kDidevuv_[] =
    "PHB\nPHK\nPLB\nLDA #$00\nXBA\nLDA $0DC0,X\nCMP #$07\nBNE four\nREP #$20\nLDA #$BF66\n"
    "STA $08\nSEP #$20\nLDA #$08\nBRA call\n"
    "four: REP #$20\nASL A\nASL A\nASL A\nASL A\nASL A\nADC #$BE86\nSTA $08\nSEP #$20\nLDA #$04\n"
    "call: JSL $05DF6C\nPLB\nRTL\n";
// Stand-in drawer: records the record address, the count and the data bank.
const char kDrawMultiple[] =
    "PHA\nLDA $08\nSTA $7E1F00\nLDA $09\nSTA $7E1F01\nPLA\nSTA $7E1F02\nPHB\nPLA\n"
    "STA $7E1F03\nRTL\n";
// Stand-in coordinate preparation: counts its calls.
const char kPrepOamCoord[] = "LDA $7E1F04\nINC A\nSTA $7E1F04\nRTL\n";

class Bank0dDrawRoutines : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(kRevero, kRevero_);
    fx_.code(kRirezude, kRirezude_);
    fx_.code(kZarazavi, kZarazavi_);
    fx_.code(kDidevuv, kDidevuv_);
    fx_.code(0x05DF6C, kDrawMultiple);
    fx_.code(0x06E416, kPrepOamCoord);
    fx_.start(kRows, kRowCount);
  }
  GameFixture fx_;
};

TEST_F(Bank0dDrawRoutines, HandsTheDrawerThePieceListOfTheIndex) {
  struct Case {
    uint32_t pc;
    uint16_t index_table;
    uint8_t index;
    uint16_t records;  // 0: no draw
    uint8_t count;
  };
  const Case cases[] = {
      {kRevero, 0x0DC0, 0x00, 0xBBE0, 2},   {kRevero, 0x0DC0, 0x13, 0xBD10, 2},
      {kRevero, 0x0DC0, 0x80, 0, 0},        {kRevero, 0x0DC0, 0xFF, 0, 0},
      {kRirezude, 0x0DC0, 0x05, 0xBDBE, 3}, {kRirezude, 0x0DC0, 0x07, 0xBDEE, 3},
      {kZarazavi, 0x0DE0, 0x02, 0xBE48, 2}, {kZarazavi, 0x0DE0, 0x03, 0xBE58, 2},
      {kDidevuv, 0x0DC0, 0x07, 0xBF66, 8},  {kDidevuv, 0x0DC0, 0x06, 0xBF46, 4},
      {kDidevuv, 0x0DC0, 0x00, 0xBE86, 4},
  };
  for (const Case &c : cases) {
    fx_.start(kRows, kRowCount);
    fx_.wram8(0x7E0000 + c.index_table + 11, c.index);
    fx_.cpu().DB = 0x7E;
    fx_.cpu().X = 11;
    fx_.call(c.pc, kM1X1, GameFixture::Via::Jsl);
    if (c.records) {
      EXPECT_EQ(fx_.wram16(0x7E1F00), c.records) << std::hex << c.pc << " " << int(c.index);
      EXPECT_EQ(fx_.wram8(0x7E1F02), c.count) << std::hex << c.pc;
      EXPECT_EQ(fx_.wram8(0x7E1F03), 0x0D) << std::hex << c.pc;
      EXPECT_EQ(fx_.wram8(0x7E1F04), 0x00) << std::hex << c.pc;
    } else {
      EXPECT_EQ(fx_.wram8(0x7E1F02), 0x00) << std::hex << int(c.index);
      EXPECT_EQ(fx_.wram8(0x7E1F04), 0x01) << std::hex << int(c.index);
    }
    if (c.pc == kRirezude) {
      EXPECT_EQ(fx_.wram16(0x7E0000), c.index * 8);
    }
    EXPECT_EQ(fx_.cpu().DB, 0x7E) << std::hex << c.pc;
    EXPECT_EQ(fx_.cpu().X, 11) << std::hex << c.pc;
    EXPECT_EQ(fx_.cpu().m, 1) << std::hex << c.pc;
  }
}

TEST_F(Bank0dDrawRoutines, MatchesTheInterpreter) {
  for (uint32_t pc : {kRevero, kRirezude, kZarazavi, kDidevuv}) {
    for (uint8_t index : {0x00, 0x03, 0x07, 0x80}) {
      const auto set_up = [index](GameFixture &f) {
        f.wram8(0x7E0DC4, index);
        f.wram8(0x7E0DE4, index & 3);
        f.cpu().X = 4;
        f.cpu().DB = 0x80;
        f.cpu().A = 0x1234;
      };
      EXPECT_EQ(fx_.compare_with_interpreter(pc, kM1X1, set_up, GameFixture::Via::Jsl), "")
          << std::hex << pc << " " << int(index);
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << std::hex << pc;
    }
  }
}

}  // namespace
