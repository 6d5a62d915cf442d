// The small slot set-up initialisers: the mantle's nudge and its second
// entry, the switch's attribute by room byte, the dunewyrm's segments and
// saved start, the pokey's random speeds, the shellmire's values and the
// deduzodadad's staggered timer (16-bit index registers take the
// accumulator's high byte into the table index).
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "support/game_fixture.h"

#define DECLARE_M1(Name)                \
  int Name##_M1X0(CpuState *cpu);       \
  int Name##_M1X1(CpuState *cpu);
DECLARE_M1(SpritePrep_Mantle)
DECLARE_M1(bank_06_884A)
DECLARE_M1(SpritePrep_Switch)
DECLARE_M1(SpritePrep_SwitchFacingUp)
DECLARE_M1(SpritePrep_Dunewyrm)
DECLARE_M1(SpritePrep_Pokey)
DECLARE_M1(SpritePrep_Shellmire)
DECLARE_M1(SpritePrep_Deduzodadad)
DECLARE_M1(SpritePrep_Duvevuda)
#undef DECLARE_M1

namespace {

#define ROW_M1(pc, Name) {pc, {nullptr, nullptr, Name##_M1X0, Name##_M1X1}, 0}
constexpr uint32_t kMantle = 0x068841, k884A = 0x06884A, kSwitch = 0x068859,
                   kDunewyrm = 0x0688C0, kPokey = 0x0688DF, kShellmire = 0x068901,
                   kDeduzodadad = 0x068910;
const DispatchEntry kRows[] = {
    ROW_M1(kMantle, SpritePrep_Mantle),
    ROW_M1(k884A, bank_06_884A),
    ROW_M1(kSwitch, SpritePrep_Switch),
    ROW_M1(0x06886D, SpritePrep_SwitchFacingUp),
    ROW_M1(kDunewyrm, SpritePrep_Dunewyrm),
    ROW_M1(kPokey, SpritePrep_Pokey),
    ROW_M1(kShellmire, SpritePrep_Shellmire),
    ROW_M1(kDeduzodadad, SpritePrep_Deduzodadad),
    ROW_M1(0x068FB0, SpritePrep_Duvevuda),
};
#undef ROW_M1
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

void image(GameFixture &fx) {
  fx.code(kMantle,
          "LDA $0D00,X\nCLC\nADC #$03\nSTA $0D00,X\nLDA $0D10,X\nCLC\nADC #$08\nSTA $0D10,X\n"
          "RTS\n");
  fx.code(kSwitch,
          "LDA $048E\nCMP #$CE\nBEQ attr\nCMP #$04\nBEQ attr\nCMP #$3F\nBNE done\n"
          "attr: LDA #$0D\nSTA $0F50,X\ndone: RTS\n");
  fx.code(kDunewyrm, "JSL $1D9C80\nJMP $8FB0\n");
  fx.rom().put_bytes(0x0688D7, {0x11, 0x12, 0x13, 0x14, 0x21, 0x22, 0x23, 0x24});
  fx.code(kPokey,
          "LDA #$03\nSTA $0D90,X\nLDA #$08\nSTA $0DA0,X\nJSL $0DBA71\nAND #$03\nTAY\n"
          "LDA $88D7,Y\nSTA $0D50,X\nLDA $88DB,Y\nSTA $0D40,X\nRTS\n");
  fx.code(kShellmire, "LDA #$10\nSTA $0F70,X\nLDA #$08\nSTA $0ED0,X\nRTS\n");
  fx.rom().put_bytes(0x06890C, {0x31, 0x32, 0x33, 0x34});
  fx.code(kDeduzodadad, "TXA\nAND #$03\nTAY\nLDA $890C,Y\nSTA $0DF0,X\nRTS\n");
  fx.code(0x068FB0,
          "LDA $0D10,X\nSTA $0D90,X\nLDA $0D30,X\nSTA $0DA0,X\nLDA $0D00,X\nSTA $0DB0,X\n"
          "LDA $0D20,X\nSTA $0EB0,X\nRTS\n");
  fx.code(0x0DBA71, "LDA $0046\nRTL\n");
  fx.code(0x1D9C80, "INC $0044\nRTL\n");
}

struct Case {
  const char *what;
  uint32_t routine;
  GameWidth w;
  uint8_t slot, room, random, y_lo, x_lo;
  std::vector<std::pair<uint32_t, uint8_t>> changes;
};

const std::vector<Case> kCases = {
    {"mantle: no carry into the high bytes", kMantle, kM1X1, 2, 0, 0, 0xFE, 0xFC,
     {{0x7E0D02, 0x01}, {0x7E0D12, 0x04}}},
    {"second entry moves X only", k884A, kM1X0, 2, 0, 0, 0xFE, 0x10, {{0x7E0D12, 0x18}}},
    {"switch in room $CE", kSwitch, kM1X1, 2, 0xCE, 0, 0, 0, {{0x7E0F52, 0x0D}}},
    {"switch in room $04", kSwitch, kM1X0, 2, 0x04, 0, 0, 0, {{0x7E0F52, 0x0D}}},
    {"switch in room $3F", kSwitch, kM1X1, 2, 0x3F, 0, 0, 0, {{0x7E0F52, 0x0D}}},
    {"switch in room $05", kSwitch, kM1X1, 2, 0x05, 0, 0, 0, {}},
    {"dunewyrm: segments and saved start", kDunewyrm, kM1X1, 2, 0, 0, 0x40, 0x50,
     {{0x7E0044, 0x01}, {0x7E0D92, 0x50}, {0x7E0DB2, 0x40}, {0x7E0EB2, 0x07}}},
    {"pokey with random $06", kPokey, kM1X1, 2, 0, 0x06, 0, 0,
     {{0x7E0D42, 0x23}, {0x7E0D52, 0x13}, {0x7E0D92, 0x03}, {0x7E0DA2, 0x08}}},
    {"pokey with random $FD", kPokey, kM1X0, 2, 0, 0xFD, 0, 0,
     {{0x7E0D42, 0x22}, {0x7E0D52, 0x12}, {0x7E0D92, 0x03}, {0x7E0DA2, 0x08}}},
    {"shellmire", kShellmire, kM1X0, 2, 0, 0, 0, 0, {{0x7E0ED2, 0x08}, {0x7E0F72, 0x10}}},
    {"deduzodadad slot 4", kDeduzodadad, kM1X1, 4, 0, 0, 0, 0, {{0x7E0DF4, 0x31}}},
    {"deduzodadad slot 15", kDeduzodadad, kM1X1, 15, 0, 0, 0, 0, {{0x7E0DFF, 0x34}}},
    {"deduzodadad slot 6, 16-bit index", kDeduzodadad, kM1X0, 6, 0, 0, 0, 0,
     {{0x7E0DF6, 0x33}}},
};

void set_up(GameFixture &f, const Case &c) {
  f.set_width(c.w);
  f.cpu().DB = 0x06;
  f.cpu().X = c.slot;
  f.cpu().A = 0x0000;
  f.wram8(0x7E048E, c.room);
  f.wram8(0x7E0046, c.random);
  f.wram8(0x7E0D00 + c.slot, c.y_lo);
  f.wram8(0x7E0D10 + c.slot, c.x_lo);
  f.wram8(0x7E0D20 + c.slot, 0x07);
}

TEST(SmallSlotSetUpInitialisers, SetUpTheSlot) {
  GameFixture fx;
  image(fx);
  for (const Case &c : kCases) {
    fx.start(kRows, kRowCount);
    set_up(fx, c);
    fx.call(c.routine, c.w);
    fx.expect_wram_changes(c.changes);
    EXPECT_EQ(fx.cpu().X, c.slot) << c.what;
  }
}

TEST(SmallSlotSetUpInitialisers, MantleCarryIsTheSecondAdditions) {
  GameFixture fx;
  image(fx);
  fx.start(kRows, kRowCount);
  set_up(fx, kCases[0]);
  fx.call(kMantle, kM1X1);
  EXPECT_EQ(fx.cpu().c, 1);  // $FC + 8
  EXPECT_EQ(fx.cpu().A & 0xFF, 0x04);
}

// With 16-bit index registers the accumulator's high byte joins the index.
TEST(SmallSlotSetUpInitialisers, DeduzodadadSixteenBitIndexTakesTheHighByte) {
  GameFixture fx;
  image(fx);
  fx.start(kRows, kRowCount);
  const Case &c = kCases.back();
  set_up(fx, c);
  // $890C + $9202 passes $FFFF: $07:1B0E, the work-RAM mirror.
  fx.wram8(0x7E1B0E, 0x5E);
  fx.cpu().A = 0x9200;
  fx.call(kDeduzodadad, kM1X0);
  EXPECT_EQ(fx.cpu().Y, 0x9202);
  fx.expect_wram_changes({{0x7E0DF6, 0x5E}});
}

TEST(SmallSlotSetUpInitialisers, MatchTheInterpreter) {
  GameFixture fx;
  image(fx);
  fx.start(kRows, kRowCount);
  for (const Case &c : kCases) {
    const auto prepare = [&c](GameFixture &f) { set_up(f, c); };
    EXPECT_EQ(fx.compare_with_interpreter(c.routine, c.w, prepare), "") << c.what;
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles()) << c.what;
  }
}

}  // namespace
