// The sliding and falling push blocks: a slide frame picks the block's slot,
// re-arms the fall counters, moves the block one axis by the slide speed with a
// sub-pixel accumulator, stops it on the stop nibble and knocks back the
// sprites it overlaps; a fall frame steps the shared fall animation and at its
// end retires the block and frees its slot. Natively against the interpreter
// running the same instructions, and against expected values.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "support/callee_log.h"
#include "support/game_fixture.h"

int PushBlock_Slide_M0X0(CpuState *cpu);
int PushBlock_Slide_M0X1(CpuState *cpu);
int PushBlock_Slide_M1X0(CpuState *cpu);
int PushBlock_Slide_M1X1(CpuState *cpu);
int PushBlock_HandleFalling_M0X0(CpuState *cpu);
int PushBlock_HandleFalling_M0X1(CpuState *cpu);
int PushBlock_HandleFalling_M1X0(CpuState *cpu);
int PushBlock_HandleFalling_M1X1(CpuState *cpu);
int PushBlock_ApplyVelocity_M1X1(CpuState *cpu);

namespace {

using callee_log::Ret;

constexpr uint32_t kSlide = 0x07EDB5, kFalling = 0x07EDF9, kApply = 0x07EE35,
                   kCollision = 0x07EFB9;
constexpr uint8_t kIdCollision = 1;

const DispatchEntry kRows[] = {
    {kSlide,
     {PushBlock_Slide_M0X0, PushBlock_Slide_M0X1, PushBlock_Slide_M1X0, PushBlock_Slide_M1X1},
     0},
    {kFalling,
     {PushBlock_HandleFalling_M0X0, PushBlock_HandleFalling_M0X1, PushBlock_HandleFalling_M1X0,
      PushBlock_HandleFalling_M1X1},
     0},
    {kApply, {nullptr, nullptr, nullptr, PushBlock_ApplyVelocity_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// $07:EDB5-$07:EDF2.
const char *kSlideSource = R"(
        SEP #$30
        PHB
        PHK
        PLB
        LDA $11
        BNE done
        STY $00
        LDX #$00
        LDA $05FD
        DEC A
        ASL A
        CMP $00
        BNE slot
        INX
slot:   TXA
        ASL A
        TAY
        LDA #$09
        STA $02C4
        STZ $02C3
        JSR $EE35
        LDA $05F0,Y
        STA $72
        LDA $05EC,Y
        STA $73
        LDA $05E4,Y
        STA $74
        LDA $05E0,Y
        STA $75
        JSR $EFB9
done:   PLB
        RTL
)";
// $07:EDF9-$07:EE2F.
const char *kFallingSource = R"(
        SEP #$30
        PHB
        PHK
        PLB
        PHY
        STY $0E
        DEC $02C4
        BPL done
        INC $02C3
        LDX $02C3
        LDA $EDF4,X
        STA $02C4
        CPX #$04
        BNE done
        LDX $0E
        STZ $0500,X
        STZ $02C3
        LDX #$00
        LDA $05FD
        DEC A
        ASL A
        CMP $0E
        BNE slot
        INX
slot:   STZ $05FC,X
done:   PLY
        PLB
        RTL
)";
// $07:EE35-$07:EF59.
const char *kApplySource = R"(
        STZ $27
        STZ $28
        LDA $EE30
        STA $0A
        STA $0B
        LDA #$03
        STA $0C
        LDA #$02
        STA $0D
        LDA $05F8,Y
        LSR A
        TAX
        LDA $EE31,X
        STA $00
        LDX #$01
axis:   LDA $00
        AND $0C
        BEQ next
        LDA $00
        AND $0D
        BEQ pos
        LDA $0A,X
        EOR #$FF
        INC A
        STA $0A,X
pos:    LDA $0A,X
        STA $27,X
        BRA found
next:   ASL $0C
        ASL $0C
        ASL $0D
        ASL $0D
        DEX
        BPL axis
found:  LDA $27,X
        ASL A
        ASL A
        ASL A
        ASL A
        CLC
        ADC $05F4,Y
        STA $05F4,Y
        PHP
        LDA $27
        CPX #$01
        BNE whole
        LDA $28
whole:  LSR A
        LSR A
        LSR A
        LSR A
        STZ $07
        CMP #$08
        BCC small
        ORA #$F0
        DEC $07
small:  STA $06
        CPX #$01
        BNE vert
        PLP
        LDA $05E4,Y
        ADC $06
        STA $05E4,Y
        LDA $05E0,Y
        ADC $07
        STA $05E0,Y
        LDA $05E4,Y
        AND #$0F
        BRA arrive
vert:   PLP
        LDA $05F0,Y
        ADC $06
        STA $05F0,Y
        LDA $05EC,Y
        ADC $07
        STA $05EC,Y
        LDA $05F0,Y
        AND #$0F
arrive: CMP $05E8,Y
        BNE knock
        PHX
        TYA
        LSR A
        TAX
        LDA $05FC,X
        DEC A
        ASL A
        TAX
        INC $0500,X
        PLX
        LDA #$04
        TRB $50
        TRB $48
knock:  LDA $05E4,Y
        STA $00
        LDA $05E0,Y
        STA $01
        LDA $05F0,Y
        STA $02
        LDA $05EC,Y
        STA $03
        PHX
        LDX #$0F
sprite: LDA $0DD0,X
        CMP #$09
        BCC skip
        LDA $0D10,X
        STA $04
        LDA $0D30,X
        STA $05
        LDA $0D00,X
        STA $06
        LDA $0D20,X
        STA $07
        REP #$20
        LDA $00
        SEC
        SBC $04
        CLC
        ADC #$0010
        CMP #$0020
        BCS apart
        LDA $02
        SEC
        SBC $06
        CLC
        ADC #$0010
        CMP #$0020
        BCS apart
        SEP #$20
        LDA #$08
        STA $0EA0,X
        PHY
        LDA $05F8,Y
        LSR A
        TAY
        LDA $EF61,Y
        STA $0F40,X
        LDA $EF65,Y
        STA $0F30,X
        PLY
apart:  SEP #$20
skip:   DEX
        BPL sprite
        PLX
        RTS
)";

// Invented tables: fall-step timers, the slide speed, the direction masks
// (up, down, left, right; the fifth entry selects no axis) and the recoil speeds.
constexpr uint8_t kSpeed = 0x18;
void put_tables(GameFixture &fx, uint8_t speed = kSpeed) {
  fx.rom().put_bytes(0x07EDF4, {0x55, 0x03, 0x05, 0x07, 0x21});
  fx.rom().put_bytes(0x07EE30, {speed, 0x0C, 0x04, 0x03, 0x01});
  fx.rom().put_bytes(0x07EF61, {0x00, 0x00, 0xE0, 0x20, 0xE0, 0x20, 0x00, 0x00});
}

class PushBlockSlide : public ::testing::Test {
 protected:
  void build(uint8_t speed = kSpeed) {
    fx_.code(kSlide, kSlideSource);
    fx_.code(kFalling, kFallingSource);
    fx_.code(kApply, kApplySource);
    fx_.code(kCollision, callee_log::stub(kIdCollision, Ret::Rts));
    put_tables(fx_, speed);
    fx_.start(kRows, kRowCount);
  }
  GameFixture fx_;
};

// A block of the room list (offset 2i) in slot s: position, stop nibble,
// direction and owner.
struct Block {
  uint8_t offset, slot;
  uint16_t x, y;
  uint8_t direction, stop, subpixel = 0;
};
void place(GameFixture &f, const Block &b) {
  const uint32_t s2 = 2u * b.slot;
  f.wram8(0x7E05FC + b.slot, uint8_t(b.offset / 2 + 1));
  f.wram8(0x7E05E4 + s2, uint8_t(b.x));
  f.wram8(0x7E05E0 + s2, uint8_t(b.x >> 8));
  f.wram8(0x7E05F0 + s2, uint8_t(b.y));
  f.wram8(0x7E05EC + s2, uint8_t(b.y >> 8));
  f.wram8(0x7E05F8 + s2, b.direction);
  f.wram8(0x7E05E8 + s2, b.stop);
  f.wram8(0x7E05F4 + s2, b.subpixel);
  f.wram8(0x7E0500 + b.offset, 0x02);
}
// An active sprite at (x, y).
void sprite(GameFixture &f, int k, uint16_t x, uint16_t y, uint8_t state = 0x09) {
  f.wram8(0x7E0DD0 + k, state);
  f.wram8(0x7E0D10 + k, uint8_t(x));
  f.wram8(0x7E0D30 + k, uint8_t(x >> 8));
  f.wram8(0x7E0D00 + k, uint8_t(y));
  f.wram8(0x7E0D20 + k, uint8_t(y >> 8));
}

TEST_F(PushBlockSlide, LeftAtOneAndAHalfPixelsMovesByTheSubPixelCarry) {
  build();
  // Block 3 (offset 6) in slot 1, pushed left, stop nibble never reached.
  place(fx_, {6, 1, 0x0240, 0x0150, 4, 0x09});
  fx_.wram8(0x7E0500 + 6, 0x02);
  fx_.cpu().Y = 6;
  fx_.call(kSlide, kM1X1, GameFixture::Via::Jsl);
  // -$18: w = $FE, hi = $FF, sub-pixel + $80 without carry: X - 2.
  EXPECT_EQ(fx_.wram8(0x7E05E6), 0x3E);
  EXPECT_EQ(fx_.wram8(0x7E05E2), 0x02);
  EXPECT_EQ(fx_.wram8(0x7E05F6), 0x80);
  EXPECT_EQ(fx_.wram8(0x7E0028), 0xE8);
  EXPECT_EQ(fx_.wram8(0x7E0027), 0x00);
  EXPECT_EQ(fx_.wram8(0x7E02C4), 0x09);
  EXPECT_EQ(fx_.wram8(0x7E02C3), 0x00);
  // The position handed to the collision, which runs once.
  EXPECT_EQ(fx_.wram16(0x7E0072), 0x0150);
  EXPECT_EQ(fx_.wram16(0x7E0074), 0x023E);
  EXPECT_EQ(callee_log::logged(fx_), std::vector<uint8_t>{kIdCollision});
  EXPECT_EQ(fx_.cpu().Y, 2);
  // The next frame's sub-pixel carry makes it -1.
  fx_.cpu().Y = 6;
  fx_.call(kSlide, kM1X1, GameFixture::Via::Jsl);
  EXPECT_EQ(fx_.wram8(0x7E05E6), 0x3D);
  EXPECT_EQ(fx_.wram8(0x7E05F6), 0x00);
  EXPECT_EQ(fx_.wram8(0x7E0506), 0x02);
}

TEST_F(PushBlockSlide, ArrivalOnTheStopNibbleAdvancesTheStateAndClearsThePushBits) {
  build(0x10);
  // Block 0 in slot 0 (slot 1 names another block), pushed down onto nibble 1.
  place(fx_, {0, 0, 0x0300, 0x0410, 2, 0x01});
  fx_.wram8(0x7E05FD, 0x05);
  fx_.wram8(0x7E0050, 0xFF);
  fx_.wram8(0x7E0048, 0x0F);
  fx_.cpu().Y = 0;
  fx_.call(kSlide, kM0X0, GameFixture::Via::Jsl);
  EXPECT_EQ(fx_.wram8(0x7E05F0), 0x11);
  EXPECT_EQ(fx_.wram8(0x7E0500), 0x03);
  EXPECT_EQ(fx_.wram8(0x7E0050), 0xFB);
  EXPECT_EQ(fx_.wram8(0x7E0048), 0x0B);
  EXPECT_EQ(fx_.cpu().m, 1);
  EXPECT_EQ(fx_.cpu().x, 1);
}

TEST_F(PushBlockSlide, DuringASubmoduleNothingMoves) {
  build();
  place(fx_, {2, 1, 0x0240, 0x0150, 6, 0x09});
  fx_.wram8(0x7E0011, 0x01);
  fx_.wram8(0x7E02C4, 0x03);
  fx_.cpu().Y = 2;
  fx_.call(kSlide, kM0X1, GameFixture::Via::Jsl);
  fx_.expect_wram_changes({});
  EXPECT_EQ(fx_.cpu().m, 1);
  EXPECT_EQ(fx_.cpu().x, 1);
}

TEST_F(PushBlockSlide, KnocksBackSpritesWithinSixteenPixels) {
  build();
  place(fx_, {0, 0, 0x0240, 0x0150, 6, 0x0F});
  fx_.wram8(0x7E05FD, 0x00);
  // After the move the block is at X $0241: sprites 16 right and below or 15
  // left and above are hit; 16 left is not, nor an inactive sprite.
  sprite(fx_, 3, 0x0251, 0x0160);
  sprite(fx_, 5, 0x0231, 0x0150);
  sprite(fx_, 7, 0x0241, 0x0150, 0x08);
  sprite(fx_, 9, 0x0232, 0x0141);
  fx_.cpu().Y = 0;
  fx_.call(kSlide, kM1X1, GameFixture::Via::Jsl);
  for (int k : {3, 9}) {
    EXPECT_EQ(fx_.wram8(0x7E0EA0 + k), 0x08) << k;
    EXPECT_EQ(fx_.wram8(0x7E0F40 + k), 0x20) << k;
    EXPECT_EQ(fx_.wram8(0x7E0F30 + k), 0x00) << k;
  }
  for (int k : {5, 7}) EXPECT_EQ(fx_.wram8(0x7E0EA0 + k), 0x00) << k;
}

TEST_F(PushBlockSlide, MatchesTheInterpreter) {
  build();
  struct Case {
    Block block;
    uint8_t other_owner, submodule, velocity_0126;
  };
  const Case cases[] = {
      {{6, 1, 0x0240, 0x0150, 4, 0x09}, 0, 0, 0},
      {{6, 1, 0x02F8, 0x0150, 6, 0x01, 0xF0}, 0, 0, 0},
      {{0, 0, 0x0300, 0x04F8, 2, 0x0F, 0x80}, 7, 0, 0},
      {{0, 0, 0x0300, 0x0402, 0, 0x00}, 0, 0, 0},
      {{4, 0, 0x0300, 0x0402, 8, 0x00}, 0, 0, 0x2C},
      {{4, 1, 0x0300, 0x0402, 6, 0x00}, 0, 1, 0},
  };
  for (const Case &c : cases)
    for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
      const auto set_up = [&c, w](GameFixture &f) {
        place(f, c.block);
        if (c.block.slot == 0) f.wram8(0x7E05FD, c.other_owner);
        f.wram8(0x7E0011, c.submodule);
        f.wram8(0x7E0126, c.velocity_0126);
        f.wram8(0x7E0050, 0x0C);
        f.wram8(0x7E0048, 0x06);
        sprite(f, 2, uint16_t(c.block.x + 8), uint16_t(c.block.y - 15));
        sprite(f, 15, uint16_t(c.block.x - 16), c.block.y);
        f.cpu().Y = c.block.offset;
        f.set_width(w);
      };
      EXPECT_EQ(fx_.compare_with_interpreter(kSlide, w, set_up, GameFixture::Via::Jsl), "")
          << w << " block " << int(c.block.offset);
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << w;
    }
}

// Fall frames: the step advances when the timer passes below zero; step 4
// retires the block and frees the slot that names it.
TEST_F(PushBlockSlide, FallingStepsAndEnds) {
  build();
  struct Case {
    uint8_t timer, step;
    uint8_t timer_after, step_after, state_after, owner0_after, owner1_after;
  };
  const Case cases[] = {
      {0x05, 0, 0x04, 0, 0x04, 0x02, 0x03},  // counting down
      {0x00, 0, 0x03, 1, 0x04, 0x02, 0x03},  // next step, timer from the table
      {0x00, 3, 0x21, 0, 0x00, 0x02, 0x00},  // step 4: block 2 (slot 1) retired
  };
  for (const Case &c : cases)
    for (GameWidth w : {kM0X0, kM1X1}) {
      fx_.start(kRows, kRowCount);
      fx_.wram8(0x7E02C4, c.timer);
      fx_.wram8(0x7E02C3, c.step);
      fx_.wram8(0x7E05FC, 0x02);
      fx_.wram8(0x7E05FD, 0x03);
      fx_.wram16(0x7E0504, 0x0004);
      fx_.cpu().Y = 4;
      fx_.call(kFalling, w, GameFixture::Via::Jsl);
      EXPECT_EQ(fx_.wram8(0x7E02C4), c.timer_after) << int(c.timer) << " " << int(c.step);
      EXPECT_EQ(fx_.wram8(0x7E02C3), c.step_after);
      EXPECT_EQ(fx_.wram8(0x7E0504), c.state_after);
      EXPECT_EQ(fx_.wram8(0x7E05FC), c.owner0_after);
      EXPECT_EQ(fx_.wram8(0x7E05FD), c.owner1_after);
      EXPECT_EQ(fx_.cpu().Y, 4);
      EXPECT_EQ(fx_.cpu().m, 1);
    }
  for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
    const auto set_up = [w](GameFixture &f) {
      f.wram8(0x7E02C4, 0x00);
      f.wram8(0x7E02C3, 0x03);
      f.wram8(0x7E05FC, 0x03);
      f.wram8(0x7E05FD, 0x01);
      f.wram16(0x7E0504, 0x0004);
      f.cpu().Y = 4;
      f.set_width(w);
    };
    EXPECT_EQ(fx_.compare_with_interpreter(kFalling, w, set_up, GameFixture::Via::Jsl), "") << w;
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << w;
  }
}

}  // namespace
