// The boss, hazard and other short sprite initialisers of $06:9043-$06:924D:
// natively and against the interpreter running the same instructions, with
// stand-ins for the boss test, the callees in other banks and the movement.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/callee_log.h"
#include "support/game_fixture.h"

#define DECLARE_VARIANTS(Name)    \
  int Name##_M0X0(CpuState *cpu); \
  int Name##_M0X1(CpuState *cpu); \
  int Name##_M1X0(CpuState *cpu); \
  int Name##_M1X1(CpuState *cpu);
DECLARE_VARIANTS(SpritePrep_Scalekin)
DECLARE_VARIANTS(SpritePrep_Bumper)
DECLARE_VARIANTS(SpritePrep_DoNothingG)
DECLARE_VARIANTS(SpritePrep_FireBar)
DECLARE_VARIANTS(SpritePrep_DoNothingH)
#define DECLARE_M1(Name)          \
  int Name##_M1X0(CpuState *cpu); \
  int Name##_M1X1(CpuState *cpu);
DECLARE_M1(SpritePrep_CrystalSwitch)
DECLARE_M1(SpritePrep_FluteKid)
DECLARE_M1(SpritePrep_PedestalPlaque)
DECLARE_M1(SpritePrep_Vezizor)
DECLARE_M1(SpritePrep_MoveDown_8px_Right8px)
DECLARE_M1(SpritePrep_MiniZedizaraz)
DECLARE_M1(SpritePrep_NiceBee)
DECLARE_M1(bank_06_91AF)
DECLARE_M1(SpritePrep_Spike)
DECLARE_M1(SpritePrep_Blob)
int SpritePrep_TalkingTree_M1X1(CpuState *cpu);
int SpritePrep_RiziriradoShell_M1X1(CpuState *cpu);
int SpritePrep_Rizirirado_M1X1(CpuState *cpu);
int SpritePrep_DomeshellBeetle_M1X1(CpuState *cpu);
int SpritePrep_Vevaviv_M1X1(CpuState *cpu);
int SpritePrep_Revovez_M1X1(CpuState *cpu);
int SpritePrep_ZedizarazKing_M1X1(CpuState *cpu);
int SpritePrep_RockSkullet_M1X1(CpuState *cpu);
int SpritePrep_Dirizar_M1X1(CpuState *cpu);
int SpritePrep_Rizuro_M1X1(CpuState *cpu);
int SpritePrep_Vidizev_M1X1(CpuState *cpu);
int bank_06_9248_M1X1(CpuState *cpu);

namespace {

using callee_log::Ret;
using callee_log::stub;

#define ALL4(Name) {Name##_M0X0, Name##_M0X1, Name##_M1X0, Name##_M1X1}
#define M1(Name) {nullptr, nullptr, Name##_M1X0, Name##_M1X1}
#define ONLY(Name) {nullptr, nullptr, nullptr, Name##_M1X1}

const DispatchEntry kRows[] = {
    {0x069043, ONLY(SpritePrep_TalkingTree), 0},
    {0x069064, M1(SpritePrep_CrystalSwitch), 0},
    {0x069075, M1(SpritePrep_FluteKid), 0},
    {0x0690D5, ALL4(SpritePrep_Scalekin), 0},
    {0x0690D6, M1(SpritePrep_PedestalPlaque), 0},
    {0x0690E0, M1(SpritePrep_Vezizor), 0},
    {0x0690F0, ONLY(SpritePrep_RiziriradoShell), 0},
    {0x0690FA, ONLY(SpritePrep_Rizirirado), 0},
    {0x069107, ALL4(SpritePrep_Bumper), 0},
    {0x06910A, M1(SpritePrep_MoveDown_8px_Right8px), 0},
    {0x069122, ONLY(SpritePrep_DomeshellBeetle), 0},
    {0x069151, M1(SpritePrep_MiniZedizaraz), 0},
    {0x069175, M1(SpritePrep_NiceBee), 0},
    {0x069195, ONLY(SpritePrep_Vevaviv), 0},
    {0x0691AE, ALL4(SpritePrep_DoNothingG), 0},
    {0x0691AF, M1(bank_06_91AF), 0},
    {0x0691B4, ALL4(SpritePrep_FireBar), 0},
    {0x0691BA, ONLY(SpritePrep_Revovez), 0},
    {0x0691C5, ONLY(SpritePrep_ZedizarazKing), 0},
    {0x0691D7, M1(SpritePrep_Spike), 0},
    {0x0691DC, ONLY(SpritePrep_RockSkullet), 0},
    {0x0691E8, M1(SpritePrep_Blob), 0},
    {0x0691F1, ONLY(SpritePrep_Dirizar), 0},
    {0x0691FA, ONLY(SpritePrep_Rizuro), 0},
    {0x06922F, ONLY(SpritePrep_Vidizev), 0},
    {0x069248, ONLY(bank_06_9248), 0},
    {0x06924D, ALL4(SpritePrep_DoNothingH), 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// The routines' own instructions, each at its address; invented tables.
const std::vector<std::pair<uint32_t, const char *>> kCode = {
    {0x069043,
     "INC $0BA0,X\nLDA $0D10,X\nSEC\nSBC #$08\nSTA $0D10,X\nLDA $0D30,X\nSBC #$00\n"
     "STA $0D30,X\nLDA #$00\nJSL $1DFB8A\nLDA #$01\nJSL $1DFB8A\nRTS"},
    {0x069064, "LDA $7EC172\nAND #$01\nTAY\nLDA $0F50,X\nORA $B8CE,Y\nSTA $0F50,X\nRTS"},
    {0x069075,
     "INC $0BA0,X\nLDA $7EF3CA\nAND #$40\nSTA $0E80,X\nBEQ clear\nLDA $7EF3C9\nAND #$08\n"
     "BNE three\nLDA $7EF34C\nCMP #$03\nBCS three\nCMP #$02\nBNE go\nLDA #$01\n"
     "STA $0DC0,X\nJMP go\nthree: LDA #$03\nSTA $0DC0,X\nLDA #$05\nSTA $0D80,X\n"
     "go: JSR $884A\nLDA $0D00,X\nSEC\nSBC #$08\nSTA $0D00,X\nRTS\n"
     "clear: LDA $7EF34C\nCMP #$02\nBCC $90C2\nSTZ $0DD0,X\nRTS"},
    {0x06884A, "LDA $0D10,X\nCLC\nADC #$08\nSTA $0D10,X\nRTS"},
    {0x0690C2, "LDA $0D10,X\nCLC\nADC #$07\nSTA $0D10,X\nRTS"},
    {0x0690CC, "LDA $0D00,X\nCLC\nADC #$08\nSTA $0D00,X\nRTS"},
    {0x0690D5, "RTS\nINC $0BA0,X\nLDA $8A\nCMP #$30\nBEQ $90C2\nRTS"},
    {0x0690E0, "LDA $0D10,X\nAND #$10\nSTA $0E30,X\nBEQ done\nLDA #$07\nSTA $0F50,X\ndone: RTS"},
    {0x0690F0,
     "JSR $8F1C\nLDA #$C0\nSTA $0E00,X\nBRA $910A\nJSR $8F1C\nLDA #$03\nSTA $0D80,X\n"
     "JSR $8BA7\nBRA $910A\nJSR $8BA7\nPHX\nTXA\nCLC\nADC #$10\nTAX\nJSR $90CC\nPLX\n"
     "BRA $90CC\n.db $21, $32, $43, $54, $65, $76, $87, $98, $A9, $BA, $CB, $DC\n"
     "LDY #$00\nLDA $0D10,X\nAND #$10\nBEQ copy\nINY\ncopy: LDA $9116,Y\nSTA $0F50,X\n"
     "LDA $9118,Y\nSTA $0E50,X\nLDA $911A,Y\nSTA $0D90,X\nLDA $911C,Y\nSTA $0D80,X\n"
     "LDA $911E,Y\nSTA $0BE0,X\nLDA $9120,Y\nSTA $0CD2,X\nRTS\n"
     "LDA #$10\nSTA $0D90,X\nLDA #$01\nSTA $0D80,X\nRTS"},
    {0x069175,
     "LDA $7EF35C\nORA $7EF35D\nORA $7EF35E\nORA $7EF35F\nAND #$08\nBEQ keep\n"
     "STZ $0DD0,X\nkeep: INC $0E90,X\nINC $0BA0,X\nRTS\n.db $31, $0E\n"
     "JSR $8F1C\nLDA #$00\nSTA $0DC0,X\nLDA #$03\nSTA $0DE0,X\nJSR $910A\nLDY $0FFF\n"
     "LDA $9193,Y\nSTA $0F50,X\nRTS\nJSL $1EC700\nRTS\nINC $0DA0,X\nJMP $8BA7\n"
     "JSR $8F1C\nJSL $1DAD0E\nJSR $91CC\nRTS\nJSR $8F1C\nJSL $1E8000\nLDY #$0F\n"
     "LDA #$00\nclear: STA $1D00,Y\nDEY\nBPL clear\nRTS\nLDA #$20\nSTA $0D50,X\n"
     "LDA #$F0\nSTA $0D40,X\nJSR $E93E\nSTZ $0D40,X\nRTS\nLDA #$04\nSTA $0DC0,X\n"
     "JSR $8BA7\nRTS\nJSR $8F1C\nLDA #$18\nSTA $0F70,X\nRTS\n"
     "JSR $8F1C\nJSL $0DBA71\nSTA $0E80,X\nCPX #$0D\nBNE place\nSTZ $0B0A\nSTZ $0B0B\n"
     "PHX\nLDX #$00\nJSL $1EB8B4\nPLX\nplace: LDA $0B0F,X\nSTA $0D10,X\nLDA $0B1F,X\n"
     "STA $0D30,X\nLDA $0B2F,X\nSTA $0D00,X\nLDA $0B3F,X\nSTA $0D20,X\nRTS\n"
     "JSR $8F1C\nLDA #$50\nSTA $0DF0,X\nINC $0BA0,X\nLDA #$02\nSTA $0DC0,X\nINC $041A\n"
     "LDA #$70\nSTA $0DB0,X\nRTS\nJSL $1ECB0C\nRTS\nRTS"},
    {0x06B8CE, ".db $20, $0C"},
    // Stand-ins. The boss test frees the slot and returns past the caller
    // when bit 7 of $0403 is set; otherwise it leaves a mark in $7E:1F30.
    {0x068F1C, "LDA $0403\nBPL keep\nPLA\nPLA\nSTZ $0DD0,X\nRTS\nkeep: INC $1F30\nRTS"},
    {0x068BA7, "INC $0BA0,X\nRTS"},
    {0x06E93E,
     "LDA $0D00,X\nSEC\nSBC #$01\nSTA $0D00,X\nLDA $0D20,X\nSBC #$00\nSTA $0D20,X\nRTS"},
    {0x0DBA71, "LDA $7E1F41\nLSR A\nLDA $7E1F40\nRTL"},
    {0x1DFB8A, "PHX\nTAX\nINC $1F20,X\nPLX\nRTL"},
    {0x1DAD0E, "STX $1F31\nRTL"},
    {0x1E8000, "STX $1F32\nRTL"},
    {0x1EC700, "STX $1F33\nRTL"},
    {0x1ECB0C, "STX $1F34\nRTL"},
    {0x1EB8B4, "STX $1F35\nINC $1F36\nLDX #$77\nRTL"},
};

class InitialiserEntries : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const auto &[origin, source] : kCode) fx_.code(origin, source);
    fx_.start(kRows, kRowCount);
  }
  // A slot with distinct values in every cell these routines read.
  static void fill(GameFixture &f, uint8_t slot, bool finished) {
    f.cpu().DB = 0x06;
    f.wram8(0x7E0403, finished ? 0x80 : 0x00);
    for (uint32_t base = 0x0B00; base < 0x0F80; base += 0x10) {
      f.wram8(0x7E0000 + base + slot, uint8_t(base >> 4));
    }
    f.wram8(0x7E0D10 + slot, 0xFC);
    f.wram8(0x7E0D00 + slot, 0x00);
    f.wram8(0x7E0D20 + slot, 0x01);
    f.wram8(0x7E1F40, 0x9D);
    f.wram8(0x7E1F41, 0x01);
    f.wram8(0x7E0FFF, 0x01);
    f.wram8(0x7E008A, 0x30);
    f.wram8(0x7EC172, 0x03);
    f.wram8(0x7EF35E, 0x08);
    f.cpu().X = slot;
  }
  GameFixture fx_;
};

TEST_F(InitialiserEntries, EveryEntryMatchesTheInterpreter) {
  const GameWidth kWidths[] = {kM0X0, kM0X1, kM1X0, kM1X1};
  int compared = 0;
  for (const DispatchEntry &row : kRows) {
    for (GameWidth w : kWidths) {
      // The 16-bit accumulator run-on of the bumper continues in code made
      // for 8-bit widths: both sides agree, but the bytes are not meaningful.
      if (!fx_.has_native(row.pc24, w) || (row.pc24 == 0x069107 && (w == kM0X0 || w == kM0X1))) {
        continue;
      }
      for (uint8_t slot : {uint8_t(2), uint8_t(13)}) {
        for (bool finished : {false, true}) {
          SCOPED_TRACE(testing::Message() << std::hex << "entry " << row.pc24 << " width " << w
                                          << " slot " << int(slot) << " finished " << finished);
          const auto set_up = [slot, finished](GameFixture &f) { fill(f, slot, finished); };
          EXPECT_EQ(fx_.compare_with_interpreter(row.pc24, w, set_up), "");
          EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
          compared++;
        }
      }
    }
  }
  EXPECT_EQ(compared, 4 * (5 * 4 - 2 + 10 * 2 + 12));
}

TEST_F(InitialiserEntries, FluteKidFollowsTheFluteQuest) {
  struct Case {
    uint8_t flag, quest, stage;  // $7E:F3CA, $7E:F3C9, $7E:F34C
    std::vector<std::pair<uint32_t, uint8_t>> changes;
  };
  const Case cases[] = {
      {0x00, 0x00, 0x01, {{0x7E0BA2, 0x01}, {0x7E0D12, 0x27}}},
      {0x00, 0x00, 0x02, {{0x7E0BA2, 0x01}, {0x7E0DD2, 0x00}}},
      {0x40, 0x00, 0x01, {{0x7E0BA2, 0x01}, {0x7E0D02, 0x38}, {0x7E0D12, 0x28}, {0x7E0E82, 0x40}}},
      {0x40, 0x00, 0x02,
       {{0x7E0BA2, 0x01}, {0x7E0D02, 0x38}, {0x7E0D12, 0x28}, {0x7E0DC2, 0x01}, {0x7E0E82, 0x40}}},
      {0x40, 0x00, 0x03,
       {{0x7E0BA2, 0x01}, {0x7E0D02, 0x38}, {0x7E0D12, 0x28}, {0x7E0D82, 0x05}, {0x7E0DC2, 0x03},
        {0x7E0E82, 0x40}}},
      {0x40, 0x08, 0x00,
       {{0x7E0BA2, 0x01}, {0x7E0D02, 0x38}, {0x7E0D12, 0x28}, {0x7E0D82, 0x05}, {0x7E0DC2, 0x03},
        {0x7E0E82, 0x40}}},
  };
  for (const Case &c : cases) {
    for (GameWidth w : {kM1X0, kM1X1}) {
      SCOPED_TRACE(testing::Message() << "flag " << int(c.flag) << " quest " << int(c.quest)
                                      << " stage " << int(c.stage) << " width " << w);
      fx_.start(kRows, kRowCount);
      fx_.wram8(0x7EF3CA, c.flag);
      fx_.wram8(0x7EF3C9, c.quest);
      fx_.wram8(0x7EF34C, c.stage);
      fx_.wram8(0x7E0DD2, 0x09);
      fx_.wram8(0x7E0D02, 0x40);
      fx_.wram8(0x7E0D12, 0x20);
      fx_.cpu().X = 2;
      fx_.call(0x069075, w);
      fx_.expect_wram_changes(c.changes);
    }
  }
}

TEST_F(InitialiserEntries, PlacementMovesLowBytesOnlyAndKeepsTheSlot) {
  for (GameWidth w : {kM1X0, kM1X1}) {
    SCOPED_TRACE(testing::Message() << "width " << w);
    fx_.start(kRows, kRowCount);
    fx_.wram8(0x7E0D05, 0xF8);
    fx_.wram8(0x7E0D15, 0xFC);
    fx_.wram8(0x7E0D25, 0x01);
    fx_.wram8(0x7E0D35, 0x02);
    fx_.cpu().X = 5;
    fx_.call(0x06910A, w);
    fx_.expect_wram_changes({{0x7E0D05, 0x00}, {0x7E0D15, 0x04}});
    EXPECT_EQ(fx_.cpu().X, 5);
  }
}

TEST_F(InitialiserEntries, FinishedBossLeavesOnlyTheFreedSlot) {
  for (uint32_t entry : {0x0690F0u, 0x0690FAu, 0x069195u, 0x0691BAu, 0x0691C5u, 0x0691F1u,
                         0x0691FAu, 0x06922Fu}) {
    SCOPED_TRACE(testing::Message() << std::hex << "entry " << entry);
    fx_.start(kRows, kRowCount);
    fx_.wram8(0x7E0403, 0x80);
    fx_.wram8(0x7E0DD4, 0x09);
    fx_.wram8(0x7E1D03, 0x55);
    fx_.cpu().X = 4;
    fx_.call(entry, kM1X1);
    fx_.expect_wram_changes({{0x7E0DD4, 0x00}});
  }
}

TEST_F(InitialiserEntries, SpikeRisesOnePixelAcrossTheHighByte) {
  for (GameWidth w : {kM1X0, kM1X1}) {
    SCOPED_TRACE(testing::Message() << "width " << w);
    fx_.start(kRows, kRowCount);
    fx_.wram8(0x7E0D00, 0x00);
    fx_.wram8(0x7E0D20, 0x01);
    fx_.cpu().X = 0;
    fx_.call(0x0691D7, w);
    fx_.expect_wram_changes({{0x7E0D00, 0xFF}, {0x7E0D20, 0x00}, {0x7E0D50, 0x20}});
  }
}

TEST_F(InitialiserEntries, FireBarCountsInItsWidth) {
  struct Case {
    GameWidth width;
    std::vector<std::pair<uint32_t, uint8_t>> changes;
  };
  const Case cases[] = {
      {kM1X1, {{0x7E0BA3, 0x01}, {0x7E0DA3, 0x00}}},
      {kM1X0, {{0x7E0BA3, 0x01}, {0x7E0DA3, 0x00}}},
      {kM0X1, {{0x7E0BA3, 0x01}, {0x7E0DA3, 0x00}, {0x7E0DA4, 0x01}}},
      {kM0X0, {{0x7E0BA3, 0x01}, {0x7E0DA3, 0x00}, {0x7E0DA4, 0x01}}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "width " << c.width);
    fx_.start(kRows, kRowCount);
    fx_.wram8(0x7E0DA3, 0xFF);
    fx_.cpu().X = 3;
    fx_.call(0x0691B4, c.width);
    fx_.expect_wram_changes(c.changes);
  }
}

TEST_F(InitialiserEntries, VevavivTakesItsPaletteByWorld) {
  for (uint8_t world : {0, 1}) {
    fx_.start(kRows, kRowCount);
    fx_.cpu().DB = 0x06;
    fx_.wram8(0x7E0FFF, world);
    fx_.wram8(0x7E0DC6, 0x05);
    fx_.cpu().X = 6;
    fx_.call(0x069195, kM1X1);
    fx_.expect_wram_changes({{0x7E0D06, 0x08},
                             {0x7E0D16, 0x08},
                             {0x7E0DC6, 0x00},
                             {0x7E0DE6, 0x03},
                             {0x7E0F56, world ? 0x0E : 0x31},
                             {0x7E1F30, 0x01}});
  }
}

TEST_F(InitialiserEntries, BareReturnsChangeNothing) {
  for (uint32_t entry : {0x0690D5u, 0x0691AEu, 0x06924Du}) {
    for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
      fx_.start(kRows, kRowCount);
      fx_.cpu().X = 1;
      fx_.call(entry, w);
      fx_.expect_wram_changes({});
    }
  }
}

}  // namespace
