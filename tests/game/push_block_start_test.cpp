// Starting a push block: the slot search (slot 1 first), the start that copies
// the block's tile position plus the room origin into the slot and either marks
// the block moving with the push sound or gives the slot back, and the target
// tile probe that reads the attribute map and the class table. Natively against
// the interpreter running the same instructions, and against expected values.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "support/callee_log.h"
#include "support/game_fixture.h"

int PushBlock_GetTargetTileFlag_M0X0(CpuState *cpu);
int PushBlock_GetTargetTileFlag_M0X1(CpuState *cpu);
int FindFreeMovingBlockSlot_M0X1(CpuState *cpu);
int FindFreeMovingBlockSlot_M1X1(CpuState *cpu);
int InitializePushBlock_M0X1(CpuState *cpu);
int InitializePushBlock_M1X1(CpuState *cpu);

namespace {

using callee_log::Ret;

constexpr uint32_t kProbe = 0x07E026, kFind = 0x07ED2C, kInit = 0x07ED3F, kAttempt = 0x07D304,
                   kSound = 0x078028;
constexpr uint8_t kIdAttempt = 1, kIdSound = 2;
constexpr uint32_t kAttemptCarry = 0x7E1F40, kSoundSeen = 0x7E1F41;

const DispatchEntry kRows[] = {
    {kProbe, {PushBlock_GetTargetTileFlag_M0X0, PushBlock_GetTargetTileFlag_M0X1, nullptr, nullptr},
     0},
    {kFind, {nullptr, FindFreeMovingBlockSlot_M0X1, nullptr, FindFreeMovingBlockSlot_M1X1}, 0},
    {kInit, {nullptr, InitializePushBlock_M0X1, nullptr, InitializePushBlock_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// $07:E026-$07:E051.
const char *kProbeSource = R"(
        .a16
        LDA $00
        AND #$FFF8
        ASL A
        ASL A
        ASL A
        STA $06
        LDA $02
        AND #$003F
        CLC
        ADC $06
        LDX $EE
        BEQ first
        CLC
        ADC #$1000
first:  REP #$10
        TAX
        LDA $7F2000,X
        AND #$00FF
        TAX
        LDA $DF26,X
        AND #$00FF
        RTS
)";
// $07:ED2C-$07:EDB4.
const char *kStartSource = R"(
        LDX #$01
find:   LDA $05FC,X
        BNE next
        TYA
        INC A
        STA $05FC,X
        CLC
        RTS
next:   DEX
        BPL find
        SEC
        RTS
        PHX
        STX $72
        LDA $0E
        PHA
        REP #$20
        LDA $0540,X
        AND #$007E
        ASL A
        ASL A
        STA $00
        LDA $0540,X
        AND #$1F80
        LSR A
        LSR A
        LSR A
        LSR A
        STA $02
        SEP #$20
        LDA $0E
        ASL A
        TAX
        LDA $00
        STA $05E4,X
        LDA $01
        CLC
        ADC $062D
        STA $05E0,X
        STA $01
        LDA $02
        STA $05F0,X
        LDA $03
        CLC
        ADC $062F
        STA $05EC,X
        STA $03
        STZ $05E8,X
        STZ $05F4,X
        LDA $AE
        CMP #$26
        BEQ fail
        LDX $72
        LDA $0500,X
        BNE fail
        LDY #$00
        JSR $D304
        BCS fail
        LDA #$22
        JSR $8028
        PLA
        STA $0E
        PLX
        LDA #$01
        STA $0500,X
        CLC
        RTS
fail:   PLA
        TAX
        STZ $05FC,X
        PLX
        SEC
        RTS
)";

class PushBlockStart : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(kProbe, kProbeSource);
    fx_.code(kFind, kStartSource);
    // The target test answers with the carry of $1F40 bit 0; the sound records A.
    fx_.code(kAttempt, callee_log::stub(kIdAttempt, Ret::Rts, "SEP #$30\nLDA $1F40\nLSR A\n"));
    fx_.code(kSound, callee_log::stub(kIdSound, Ret::Rts, "STA $1F41\n"));
    fx_.start(kRows, kRowCount);
  }
  GameFixture fx_;
};

TEST_F(PushBlockStart, SlotSearchTakesSlotOneFirst) {
  struct Case {
    uint8_t owner0, owner1;
    bool carry;
    uint8_t x;
    std::vector<std::pair<uint32_t, uint8_t>> writes;
  };
  const Case cases[] = {
      {0x00, 0x00, false, 1, {{0x7E05FD, 0x06}}},
      {0x00, 0x03, false, 0, {{0x7E05FC, 0x06}}},
      {0x02, 0x03, true, 0xFF, {}},
  };
  for (const Case &c : cases) {
    fx_.start(kRows, kRowCount);
    fx_.wram8(0x7E05FC, c.owner0);
    fx_.wram8(0x7E05FD, c.owner1);
    fx_.cpu().Y = 5;
    fx_.call(kFind, kM1X1);
    fx_.expect_wram_changes(c.writes);
    EXPECT_EQ(fx_.cpu().c, c.carry);
    EXPECT_EQ(fx_.cpu().X, c.x);
    EXPECT_EQ(fx_.cpu().Y, 5);
  }
  // With a 16-bit accumulator slot 1 is free only when $05FD/$05FE is zero.
  fx_.start(kRows, kRowCount);
  fx_.wram8(0x7E05FE, 0x01);
  fx_.cpu().Y = 5;
  fx_.call(kFind, kM0X1);
  fx_.expect_wram_changes({{0x7E05FC, 0x06}});
  EXPECT_EQ(fx_.wram8(0x7E05FD), 0x00);
}

void room(GameFixture &f) {
  f.wram16(0x7E062C, 0x0200);
  f.wram16(0x7E062E, 0x0400);
  f.wram16(0x7E0540 + 8, 0x0102);  // block 4: row 2, column 1
  f.wram8(0x7E000E, 0x01);          // slot 1
  f.wram8(0x7E05FD, 0x05);
  f.wram8(0x7E05EA, 0x0C);
  f.wram8(0x7E05F6, 0x70);
  f.wram8(0x7E0066, 0x03);
  f.cpu().DB = 0x07;
  f.cpu().X = 8;
}

TEST_F(PushBlockStart, StartCopiesThePositionAndMarksTheBlock) {
  room(fx_);
  fx_.call(kInit, kM1X1);
  // X = $0208, Y = $0410 in slot 1; state 1; the push sound.
  fx_.expect_wram_changes({{0x7E0000, 0x08},
                           {0x7E0001, 0x02},
                           {0x7E0002, 0x10},
                           {0x7E0003, 0x04},
                           {0x7E0072, 0x08},
                           {0x7E05E6, 0x08},
                           {0x7E05E2, 0x02},
                           {0x7E05F2, 0x10},
                           {0x7E05EE, 0x04},
                           {0x7E05EA, 0x00},
                           {0x7E05F6, 0x00},
                           {0x7E0508, 0x01},
                           {kSoundSeen, 0x22},
                           {callee_log::kCount, 0x02},
                           {callee_log::kIds, kIdAttempt},
                           {callee_log::kIds + 1, kIdSound}});
  EXPECT_FALSE(fx_.cpu().c);
  EXPECT_EQ(fx_.cpu().X, 8);
}

TEST_F(PushBlockStart, RefusalsFreeTheSlotAndKeepTheState) {
  struct Case {
    const char *what;
    uint8_t header, state, blocked;
    std::vector<uint8_t> calls;
  };
  const Case cases[] = {
      {"room header $26", 0x26, 0x00, 0, {}},
      {"already moving", 0x00, 0x01, 0, {}},
      {"target blocked", 0x00, 0x00, 1, {kIdAttempt}},
  };
  for (const Case &c : cases) {
    fx_.start(kRows, kRowCount);
    room(fx_);
    fx_.wram8(0x7E00AE, c.header);
    fx_.wram8(0x7E0508, c.state);
    fx_.wram8(kAttemptCarry, c.blocked);
    fx_.call(kInit, kM1X1);
    EXPECT_TRUE(fx_.cpu().c) << c.what;
    EXPECT_EQ(fx_.cpu().X, 8) << c.what;
    EXPECT_EQ(fx_.wram8(0x7E05FD), 0x00) << c.what;
    EXPECT_EQ(fx_.wram8(0x7E0508), c.state) << c.what;
    EXPECT_EQ(fx_.wram8(0x7E05E6), 0x08) << c.what;
    EXPECT_EQ(fx_.wram8(0x7E000E), 0x01) << c.what;
    EXPECT_EQ(callee_log::logged(fx_), c.calls) << c.what;
  }
}

// The entry with a 16-bit accumulator keeps the stack balanced: the slot
// number comes back at the width it was pushed with.
TEST_F(PushBlockStart, SixteenBitEntryReturnsBalanced) {
  for (uint8_t blocked : {0, 1}) {
    fx_.start(kRows, kRowCount);
    room(fx_);
    fx_.wram8(kAttemptCarry, blocked);
    fx_.call(kInit, kM0X1);
    EXPECT_EQ(fx_.cpu().c, blocked != 0);
    EXPECT_EQ(fx_.cpu().X, 8);
    EXPECT_EQ(fx_.wram8(0x7E05FD), blocked ? 0x00 : 0x05);
    EXPECT_EQ(fx_.wram8(0x7E0508), blocked ? 0x00 : 0x01);
  }
}

TEST_F(PushBlockStart, StartMatchesTheInterpreter) {
  for (uint8_t header : {0x00, 0x26})
    for (uint8_t blocked : {0, 1}) {
      const auto set_up = [=](GameFixture &f) {
        room(f);
        f.wram16(0x7E0540 + 8, 0x1FFE);  // the last row and column
        f.wram8(0x7E062D, 0xFE);         // a carry out of the origin add is dropped
        f.wram8(0x7E00AE, header);
        f.wram8(kAttemptCarry, blocked);
      };
      EXPECT_EQ(fx_.compare_with_interpreter(kInit, kM1X1, set_up), "");
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    }
  for (GameWidth w : {kM0X1, kM1X1}) {
    const auto set_up = [](GameFixture &f) {
      f.wram8(0x7E05FD, 0x04);
      f.wram8(0x7E05FE, 0x00);
      f.cpu().Y = 0x0F;
    };
    EXPECT_EQ(fx_.compare_with_interpreter(kFind, w, set_up), "") << w;
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << w;
  }
}

// The probe: attribute from $7F:2000 (or $7F:3000 on the second layer) at
// 64 x row + column, class from $07:DF26 + attribute.
TEST_F(PushBlockStart, ProbeReadsTheAttributeMapAndTheClassTable) {
  fx_.rom().put8(0x07DF26 + 0x09, 0x05);
  fx_.rom().put8(0x07DF26 + 0x40, 0x00);
  fx_.rom().put8(0x07DF26 + 0xFF, 0x7C);  // $07:E025
  fx_.start(kRows, kRowCount);
  struct Case {
    GameWidth w;
    uint16_t layer;
    uint16_t y, column;
    uint32_t cell;
    uint8_t attribute, klass;
  };
  const Case cases[] = {
      {kM0X1, 0x0000, 0x0017, 0x0045, 0x7F2000 + 2 * 64 + 5, 0x09, 0x05},
      {kM0X1, 0x0001, 0x01F8, 0x003F, 0x7F3000 + 63 * 64 + 63, 0xFF, 0x7C},
      {kM0X1, 0x0100, 0x0008, 0x0000, 0x7F2000 + 64, 0x40, 0x00},  // $EF only: first layer
      {kM0X0, 0x0100, 0x0008, 0x0000, 0x7F3000 + 64, 0x40, 0x00},  // $EF counts here
  };
  for (const Case &c : cases) {
    fx_.wram16(0x7E00EE, c.layer);
    fx_.wram16(0x7E0000, c.y);
    fx_.wram16(0x7E0002, c.column);
    fx_.wram8(c.cell, c.attribute);
    fx_.cpu().DB = 0x07;
    fx_.call(kProbe, c.w);
    EXPECT_EQ(fx_.cpu().A, c.klass) << c.cell;
    EXPECT_EQ(fx_.cpu().X, c.attribute) << c.cell;
    EXPECT_EQ(fx_.cpu().z, c.klass == 0) << c.cell;
    EXPECT_EQ(fx_.cpu().x, 0) << c.cell;
    fx_.wram8(c.cell, 0x00);
  }
  for (GameWidth w : {kM0X0, kM0X1}) {
    const auto set_up = [w](GameFixture &f) {
      f.wram16(0x7E00EE, 0x0001);
      f.wram16(0x7E0000, 0x0123);
      f.wram16(0x7E0002, 0x00C9);
      f.wram8(0x7F3000 + 36 * 64 + 9, 0xFF);
      f.cpu().DB = 0x07;
      f.set_width(w);
    };
    EXPECT_EQ(fx_.compare_with_interpreter(kProbe, w, set_up), "") << w;
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << w;
  }
}

}  // namespace
