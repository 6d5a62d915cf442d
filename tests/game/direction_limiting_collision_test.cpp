// Direction limiting before the velocity step and the collision response after
// it: the probes ahead on each held axis with their masks, the sideways and
// blocking tests, the floor-movement bytes, the slope override and the
// diagonal result; the kickback, the second-layer pass and its order, the
// main-layer pass by collision mode, the hole check, and the rebuild of the
// deltas and held bits from the real movement. Logging stand-ins for every
// callee hand back invented probe results; every case also runs against the
// interpreter executing the same instructions.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/asm816.h"
#include "support/callee_log.h"
#include "support/game_fixture.h"

int Ruza_HandleDiagonalCollision_M1X1(CpuState *cpu);
int Player_LimitDirections_Inner_M1X1(CpuState *cpu);
int Ruza_HandleCardinalCollision_M1X1(CpuState *cpu);

namespace {

using callee_log::Ret;

constexpr uint32_t kDiagonal = 0x07B64F, kInner = 0x07B660, kCardinal = 0x07B7C7;

const DispatchEntry kRows[] = {
    {kDiagonal, {nullptr, nullptr, nullptr, Ruza_HandleDiagonalCollision_M1X1}, 0},
    {kInner, {nullptr, nullptr, nullptr, Player_LimitDirections_Inner_M1X1}, 0},
    {kCardinal, {nullptr, nullptr, nullptr, Ruza_HandleCardinalCollision_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// Invented direction masks (up, down, left, right) at $07:B64B.
constexpr uint8_t kMask[4] = {0xA7, 0xB3, 0xC5, 0xD9};

// $07:B64F-$07:B7BA.
const char *kLimitSource = R"(
        JSR $B97C
        BCC main
        JSR $B660
        JSR $B9B3
main:   LDA $67
        AND #$0F
        STA $67
inner:  LDA #$0F
        STA $42
        STA $43
        STZ $6A
        LDA $67
        AND #$0C
        BNE vert
        JMP slope
vert:   INC $6A
        LDY #$00
        LDA $67
        AND #$08
        BNE vdir
        INY
vdir:   STY $66
        TYA
        ASL A
        TAY
        JSR $CE85
        LDA $0E
        AND #$30
        BEQ vblock
        LDA $62
        AND #$02
        BNE vblock
        LDA $0E
        AND #$30
        LSR A
        LSR A
        LSR A
        LSR A
        AND $67
        BNE vblock
        LDA $67
        AND #$03
        BEQ vblock
        LDY #$02
        AND #$02
        BNE vside
        INY
vside:  LDA $B64B,Y
        STA $42
        BRA horiz
vblock: LDA $046C
        BNE vtest
        LDA $4D
        BEQ vtest
        LDA $0C
        AND #$03
        BNE vhit
vtest:  LDA $0E
        AND #$03
        BEQ horiz
        STZ $6B
        LDA $034A
        BEQ vhit
        LDA $02E8
        AND #$03
        BNE vhit
        LDA $67
        AND #$03
        BEQ vhit
        STZ $033C
        STZ $033D
        STZ $032F
        STZ $0330
        STZ $032B
        STZ $032C
        STZ $0334
        STZ $0335
vhit:   LDA #$01
        STA $0302
        LDY $66
        LDA $B64B,Y
        STA $42
horiz:  LDA $67
        AND #$03
        BNE hdo
        JMP slope
hdo:    INC $6A
        LDY #$02
        LDA $67
        AND #$02
        BNE hdir
        INY
hdir:   STY $66
        TYA
        ASL A
        TAY
        JSR $CEC9
        LDA $0E
        AND #$30
        BEQ hblock
        LDA $62
        AND #$02
        BEQ hblock
        LDA $0E
        AND #$30
        LSR A
        LSR A
        AND $67
        BNE hblock
        LDA $67
        AND #$0C
        BEQ hblock
        LDY #$00
        AND #$08
        BNE hside
        INY
hside:  LDA $B64B,Y
        STA $43
        BRA hmask
hblock: LDA $046C
        BNE htest
        LDA $4D
        BEQ htest
        LDA $0C
        AND #$03
        BNE hhit
htest:  LDA $0E
        AND #$03
        BEQ hmask
        STZ $6B
        LDA $034A
        BEQ hhit
        LDA $02E8
        AND #$03
        BNE hhit
        LDA $67
        AND #$0C
        BEQ hhit
        STZ $033E
        STZ $033F
        STZ $0331
        STZ $0332
        STZ $032D
        STZ $032E
        STZ $0336
        STZ $0337
hhit:   LDA #$01
        STA $0302
        LDY $66
        LDA $B64B,Y
        STA $43
hmask:  LDA $67
        AND $42
        AND $43
        STA $67
slope:  LDA $67
        AND #$0F
        BEQ diag
        LDA $6B
        AND #$0F
        BEQ diag
        STA $67
diag:   LDA $6A
        CMP #$02
        BNE none
        LDY #$01
        LDA $2F
        AND #$04
        BEQ one
        INY
one:    STY $6A
        RTS
none:   STZ $6A
        RTS
)";

// $07:B7C7-$07:B94F.
const char *kCardinalSource = R"(
        STZ $6E
        STZ $38
        LDA $6B
        AND #$30
        BNE layer
        JSR $CCAB
        LDA $6D
        BEQ layer
        JMP main
layer:  JSR $B97C
        BCC main
        LDA $046C
        CMP #$02
        BNE vfirst
        STA $0315
        REP #$20
        JSR $CF12
        SEP #$20
        LDA $0E
        STA $0316
        BEQ vfirst
        LDA $30
        STA $00
        CLC
        ADC $0310
        STA $30
        LDA $31
        STA $01
        CLC
        ADC $0312
        STA $31
        LDA $0E
        CMP #$0C
        BEQ vfirst
        CMP #$03
        BEQ vfirst
        CMP #$0A
        BEQ hfirst
        CMP #$05
        BEQ hfirst
        AND #$0F
        BEQ vfirst
        LDA $00
        BNE hfirst
        LDA $01
        BEQ vfirst
        LDA $0310
        BPL hfirst
vfirst: JSR $B956
        BRA back
hfirst: JSR $B969
back:   JSR $B9B3
main:   LDA $046C
        CMP #$02
        BNE mode3
        JSR $CF12
        LDA $0E
        ORA $0316
        CMP #$0F
        BNE m2move
        LDA $031F
        BNE m2held
        LDA #$3A
        STA $031F
m2held: LDA $67
        BNE m2move
        LDA $0310
        BEQ m2x
        LDA $30
        EOR #$FF
        INC A
        STA $30
m2x:    LDA $0312
        BEQ m2move
        LDA $31
        EOR #$FF
        INC A
        STA $31
m2move: LDA #$01
        STA $0315
        JSR $B956
        BRA tiles
mode3:  CMP #$03
        BNE mode4
        LDA #$01
        STA $0315
        JSR $B969
        BRA tiles
mode4:  CMP #$04
        BEQ moving
        LDA $30
        ORA $31
        BEQ still
moving: LDA #$01
        STA $0315
        JSR $B956
        BRA tiles
still:  LDA $5D
        CMP #$13
        BEQ tiles
        CMP #$08
        BEQ tiles
        CMP #$09
        BEQ tiles
        CMP #$0A
        BEQ tiles
        CMP #$03
        BEQ tiles
        JSR $CF12
        LDA $59
        AND #$0F
        BEQ tiles
        LDA #$01
        STA $5D
        LDA $0372
        BNE tiles
        LDA #$04
        STA $5E
tiles:  LDY #$00
        JSR $D077
        LDA $6A
        BEQ vre
        STZ $6B
vre:    LDA $5D
        CMP #$0B
        BEQ hre
        LDA $20
        SEC
        SBC $3E
        STA $30
        BEQ hre
        BMI vup
        LDA $67
        AND #$03
        ORA #$04
        BRA vset
vup:    LDA $67
        AND #$03
        ORA #$08
vset:   STA $67
hre:    LDA $22
        SEC
        SBC $3F
        STA $31
        BEQ drift
        BMI hleft
        LDA $67
        AND #$0C
        ORA #$01
        BRA hset
hleft:  LDA $67
        AND #$0C
        ORA #$02
hset:   STA $67
drift:  LDA $1B
        BEQ done
        LDA $046C
        CMP #$04
        BNE done
        LDA $5D
        CMP #$04
        BNE done
        LDA $0310
        BEQ dx
        CMP $30
        BNE dx
        LDA #$FB
        BIT $0310
        BPL dyset
        LDA #$F7
dyset:  AND $67
        STA $67
dx:     LDA $0312
        BEQ done
        CMP $31
        BNE done
        LDA #$FE
        BIT $0312
        BPL dxset
        LDA #$FD
dxset:  AND $67
        STA $67
done:   RTS
)";

enum : uint8_t {
  kIdDoubleLayer = 1,
  kIdBackToMain,
  kIdProbeVertical,
  kIdProbeHorizontal,
  kIdKickback,
  kIdNearby,
  kIdVerticalFirst,
  kIdHorizontalFirst,
  kIdTiles,
};
// Bytes the stand-ins hand back or record: the second-layer carry, the two
// probes' $0E/$0C/$62, the kickback's $6D, the nearby probe's $0E and $59,
// and the Y each probe and the tile handler were called with.
constexpr uint32_t kCarry = 0x7E1F60, kVertical0E = 0x7E1F61, kVertical0C = 0x7E1F62,
                   kVertical62 = 0x7E1F63, kHorizontal0E = 0x7E1F64, kHorizontal0C = 0x7E1F65,
                   kHorizontal62 = 0x7E1F66, kKick = 0x7E1F67, kNearby0E = 0x7E1F68,
                   kNearby59 = 0x7E1F69, kVerticalY = 0x7E1F70, kHorizontalY = 0x7E1F71,
                   kTilesY = 0x7E1F72;

class DirectionCollision : public ::testing::Test {
 protected:
  void SetUp() override {
    using callee_log::stub;
    fx_.code(0x07B64B, ".db $A7,$B3,$C5,$D9");
    fx_.code(kDiagonal, kLimitSource);
    fx_.code(kCardinal, kCardinalSource);
    fx_.code(0x07B97C, stub(kIdDoubleLayer, Ret::Rts, "LDA $1F60\nLSR A\n"));
    fx_.code(0x07B9B3, stub(kIdBackToMain, Ret::Rts));
    fx_.code(0x07CE85, stub(kIdProbeVertical, Ret::Rts,
                            "STY $1F70\nLDA $1F61\nSTA $0E\nLDA $1F62\nSTA $0C\nLDA $1F63\n"
                            "STA $62\n"));
    fx_.code(0x07CEC9, stub(kIdProbeHorizontal, Ret::Rts,
                            "STY $1F71\nLDA $1F64\nSTA $0E\nLDA $1F65\nSTA $0C\nLDA $1F66\n"
                            "STA $62\n"));
    fx_.code(0x07CCAB, stub(kIdKickback, Ret::Rts, "LDA $1F67\nSTA $6D\n"));
    fx_.code(0x07CF12, stub(kIdNearby, Ret::Rts,
                            "PHP\nSEP #$20\nLDA $1F68\nSTA $0E\nLDA $1F69\nSTA $59\nPLP\n"));
    fx_.code(0x07B956, stub(kIdVerticalFirst, Ret::Rts));
    fx_.code(0x07B969, stub(kIdHorizontalFirst, Ret::Rts));
    fx_.code(0x07D077, stub(kIdTiles, Ret::Rts, "STY $1F72\n"));
    fx_.start(kRows, kRowCount);
  }

  // The direction limiting's inputs.
  struct Limit {
    uint8_t dirs = 0x00, facing = 0x00, mode = 0x00, aux = 0x00, floor = 0x00, e8 = 0x00;
    uint8_t slope = 0x00, layer = 0x00;
    uint8_t v0E = 0x00, v0C = 0x00, v62 = 0x00, h0E = 0x00, h0C = 0x00, h62 = 0x00;
  };
  static void set(GameFixture &f, const Limit &s) {
    f.cpu().DB = 0x07;
    f.wram8(0x7E0067, s.dirs);
    f.wram8(0x7E002F, s.facing);
    f.wram8(0x7E046C, s.mode);
    f.wram8(0x7E004D, s.aux);
    f.wram8(0x7E034A, s.floor);
    f.wram8(0x7E02E8, s.e8);
    f.wram8(0x7E006B, s.slope);
    f.wram8(kCarry, s.layer);
    f.wram8(kVertical0E, s.v0E);
    f.wram8(kVertical0C, s.v0C);
    f.wram8(kVertical62, s.v62);
    f.wram8(kHorizontal0E, s.h0E);
    f.wram8(kHorizontal0C, s.h0C);
    f.wram8(kHorizontal62, s.h62);
    f.wram8(0x7E0042, 0x11);
    f.wram8(0x7E0043, 0x22);
    f.wram8(0x7E006A, 0x33);
    f.wram8(0x7E0066, 0x44);
    for (uint16_t a : {0x033C, 0x033D, 0x032F, 0x0330, 0x032B, 0x032C, 0x0334, 0x0335, 0x033E,
                       0x033F, 0x0331, 0x0332, 0x032D, 0x032E, 0x0336, 0x0337})
      f.wram8(0x7E0000u | a, 0x55);
  }

  // The collision response's inputs.
  struct Cardinal {
    uint8_t slope = 0x00, kick = 0x00, layer = 0x00, mode = 0x00, near0E = 0x00, near59 = 0x00;
    uint8_t flags316 = 0x00, dy = 0x00, dx = 0x00, drift_y = 0x00, drift_x = 0x00, hurt = 0x00;
    uint8_t dirs = 0x00, state = 0x00, dash = 0x00, diagonal = 0x00, indoors = 0x00;
    uint8_t y = 0x40, y0 = 0x40, x = 0x80, x0 = 0x80;
  };
  static void set(GameFixture &f, const Cardinal &s) {
    f.cpu().DB = 0x07;
    f.wram8(0x7E006E, 0x66);
    f.wram8(0x7E0038, 0x77);
    f.wram8(0x7E006B, s.slope);
    f.wram8(kKick, s.kick);
    f.wram8(kCarry, s.layer);
    f.wram8(0x7E046C, s.mode);
    f.wram8(kNearby0E, s.near0E);
    f.wram8(kNearby59, s.near59);
    f.wram8(0x7E0316, s.flags316);
    f.wram8(0x7E0030, s.dy);
    f.wram8(0x7E0031, s.dx);
    f.wram8(0x7E0310, s.drift_y);
    f.wram8(0x7E0311, 0x99);  // only the low bytes of the drifts count
    f.wram8(0x7E0312, s.drift_x);
    f.wram8(0x7E0313, 0x99);
    f.wram8(0x7E031F, s.hurt);
    f.wram8(0x7E0067, s.dirs);
    f.wram8(0x7E005D, s.state);
    f.wram8(0x7E0372, s.dash);
    f.wram8(0x7E006A, s.diagonal);
    f.wram8(0x7E001B, s.indoors);
    f.wram16(0x7E0020, uint16_t(0x1200 | s.y));
    f.wram8(0x7E003E, s.y0);
    f.wram16(0x7E0022, uint16_t(0x3400 | s.x));
    f.wram8(0x7E003F, s.x0);
    f.wram8(0x7E005E, 0x02);
  }

  void limit(const Limit &s) {
    fx_.start(kRows, kRowCount);
    set(fx_, s);
    fx_.call(kDiagonal, kM1X1);
  }
  void cardinal(const Cardinal &s) {
    fx_.start(kRows, kRowCount);
    set(fx_, s);
    fx_.call(kCardinal, kM1X1);
  }
  uint8_t at(uint32_t a) const { return fx_.wram8(a); }
  GameFixture fx_;
};

TEST_F(DirectionCollision, AssembledLayoutMeetsTheFixedAddresses) {
  Asm816 a(kDiagonal);
  ASSERT_TRUE(a.assemble(kLimitSource) && a.finish()) << a.error();
  EXPECT_EQ(a.label("inner"), kInner);
  EXPECT_LE(a.pc(), kCardinal);
  Asm816 c(kCardinal);
  ASSERT_TRUE(c.assemble(kCardinalSource) && c.finish()) << c.error();
  EXPECT_LE(c.pc(), 0x07B956u);  // the movement collision's entries follow
}

// Up and right held, a wall ahead above and nothing to the right: the
// vertical pass takes the up mask, the horizontal pass leaves its mask, and
// the held bits are limited by both.
TEST_F(DirectionCollision, BlockedAboveLimitsTheUpBit) {
  for (uint8_t facing : {0x00, 0x02, 0x04, 0x06}) {
    Limit s;
    s.dirs = 0x09;
    s.facing = facing;
    s.v0E = 0x01;
    s.slope = 0x2F;
    fx_.start(kRows, kRowCount);
    set(fx_, s);
    const auto expected = callee_log::Writes()
                              .log({kIdDoubleLayer, kIdProbeVertical, kIdProbeHorizontal})
                              .byte(kVerticalY, 0x00)
                              .byte(kHorizontalY, 0x06)
                              .byte(0x7E000E, 0x00)
                              .byte(0x7E0042, kMask[0])
                              .byte(0x7E0043, 0x0F)
                              .byte(0x7E0066, 0x03)
                              .byte(0x7E0067, 0x09 & kMask[0])
                              .byte(0x7E006A, (facing & 4) ? 0x02 : 0x01)
                              .byte(0x7E006B, 0x00)
                              .byte(0x7E0302, 0x01)
                              .changes(fx_);
    fx_.call(kDiagonal, kM1X1);
    fx_.expect_wram_changes(expected);
  }
}

TEST_F(DirectionCollision, OneAxisHeldProbesAtMostThatAxisAndMasksNothing) {
  // Only left held: no probe; the slope override alone rewrites the bits.
  Limit s;
  s.dirs = 0x02;
  s.slope = 0x35;
  limit(s);
  EXPECT_EQ(callee_log::logged(fx_), (std::vector<uint8_t>{kIdDoubleLayer}));
  EXPECT_EQ(at(0x7E0042), 0x0F);
  EXPECT_EQ(at(0x7E0043), 0x0F);
  EXPECT_EQ(at(0x7E0067), 0x05);
  EXPECT_EQ(at(0x7E006A), 0x00);
  EXPECT_EQ(at(0x7E0302), 0x00);

  // Only down held against a wall: the block is recorded, the bits stay.
  s = Limit();
  s.dirs = 0x04;
  s.v0E = 0x03;
  s.slope = 0x20;
  limit(s);
  EXPECT_EQ(callee_log::logged(fx_), (std::vector<uint8_t>{kIdDoubleLayer, kIdProbeVertical}));
  EXPECT_EQ(at(kVerticalY), 0x02);
  EXPECT_EQ(at(0x7E0042), kMask[1]);
  EXPECT_EQ(at(0x7E0067), 0x04);
  EXPECT_EQ(at(0x7E006A), 0x00);
  EXPECT_EQ(at(0x7E006B), 0x00);
  EXPECT_EQ(at(0x7E0302), 0x01);
}

TEST_F(DirectionCollision, OpposedDirectionsProbeUpAndLeft) {
  Limit s;
  s.dirs = 0x0F;
  limit(s);
  EXPECT_EQ(at(kVerticalY), 0x00);
  EXPECT_EQ(at(kHorizontalY), 0x04);
  EXPECT_EQ(at(0x7E0066), 0x02);
  EXPECT_EQ(at(0x7E0067), 0x0F);
}

// The sideways tests limit the other axis at a slope corner; the vertical
// one wants $62 bit 1 clear, the horizontal one set.
TEST_F(DirectionCollision, SidewaysTestsLimitTheOtherAxis) {
  const struct {
    uint8_t dirs, v0E, v62, h0E, h62;
    uint8_t m42, m43, blocked;
  } cases[] = {
      // Up and right, corner at the second vertical point: right limited.
      {0x09, 0x20, 0x00, 0x00, 0x00, kMask[3], 0x0F, 0x00},
      // Up and left, corner at the first point: left limited.
      {0x0A, 0x10, 0x00, 0x00, 0x00, kMask[2], 0x0F, 0x00},
      // The corner bit on the held side: no sideways limit, no block.
      {0x0A, 0x20, 0x00, 0x00, 0x00, 0x0F, 0x0F, 0x00},
      // $62 bit 1 set: the vertical sideways test does not apply.
      {0x09, 0x21, 0x02, 0x00, 0x00, kMask[0], 0x0F, 0x01},
      // Down and left, corner in the horizontal probe with $62 bit 1: down limited.
      {0x06, 0x00, 0x00, 0x20, 0x02, 0x0F, kMask[1], 0x00},
      // Up and right: up limited.
      {0x09, 0x00, 0x00, 0x10, 0x02, 0x0F, kMask[0], 0x00},
      // $62 bit 1 clear: the horizontal corner counts as a plain block ahead.
      {0x09, 0x00, 0x00, 0x11, 0x00, 0x0F, kMask[3], 0x01},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message()
                 << std::hex << int(c.dirs) << " " << int(c.v0E) << " " << int(c.h0E));
    Limit s;
    s.dirs = c.dirs;
    s.v0E = c.v0E;
    s.v62 = c.v62;
    s.h0E = c.h0E;
    s.h62 = c.h62;
    s.slope = 0x10;
    limit(s);
    EXPECT_EQ(at(0x7E0042), c.m42);
    EXPECT_EQ(at(0x7E0043), c.m43);
    EXPECT_EQ(at(0x7E0067), c.dirs & c.m42 & c.m43);
    EXPECT_EQ(at(0x7E0302), c.blocked);
    EXPECT_EQ(at(0x7E006B), c.blocked ? 0x00 : 0x10);
  }
}

// A vertical block on a moving floor with a horizontal direction held clears
// the vertical floor-movement bytes; a horizontal block the horizontal ones.
TEST_F(DirectionCollision, BlocksOnAMovingFloorClearItsBytes) {
  const uint32_t kVerticalBytes[] = {0x7E033C, 0x7E033D, 0x7E032F, 0x7E0330,
                                     0x7E032B, 0x7E032C, 0x7E0334, 0x7E0335};
  const uint32_t kHorizontalBytes[] = {0x7E033E, 0x7E033F, 0x7E0331, 0x7E0332,
                                       0x7E032D, 0x7E032E, 0x7E0336, 0x7E0337};
  const struct {
    uint8_t dirs, floor, e8, v0E, h0E;
    bool vertical, horizontal;
  } cases[] = {
      {0x05, 0x01, 0x00, 0x01, 0x00, true, false},
      {0x05, 0x01, 0x00, 0x00, 0x02, false, true},
      {0x05, 0x01, 0x00, 0x02, 0x01, true, true},
      {0x05, 0x00, 0x00, 0x01, 0x01, false, false},  // ordinary floor
      {0x05, 0x01, 0x02, 0x01, 0x01, false, false},  // $02E8 bits set
      {0x04, 0x01, 0x00, 0x01, 0x00, false, false},  // no horizontal direction held
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << int(c.dirs) << " " << int(c.floor) << " "
                                    << int(c.e8) << " " << int(c.v0E) << " " << int(c.h0E));
    Limit s;
    s.dirs = c.dirs;
    s.floor = c.floor;
    s.e8 = c.e8;
    s.v0E = c.v0E;
    s.h0E = c.h0E;
    limit(s);
    for (uint32_t a : kVerticalBytes) EXPECT_EQ(at(a), c.vertical ? 0x00 : 0x55) << std::hex << a;
    for (uint32_t a : kHorizontalBytes)
      EXPECT_EQ(at(a), c.horizontal ? 0x00 : 0x55) << std::hex << a;
  }
}

// In a single-layer room a player in a recoil class is stopped by the further
// tile class too; that block leaves the slope flags alone.
TEST_F(DirectionCollision, RecoilClassBlocksOnTheFurtherTileClass) {
  for (uint8_t mode : {0x00, 0x01}) {
    Limit s;
    s.dirs = 0x08;
    s.aux = 0x01;
    s.mode = mode;
    s.v0C = 0x02;
    s.slope = 0x20;
    limit(s);
    EXPECT_EQ(at(0x7E0302), mode == 0 ? 0x01 : 0x00);
    EXPECT_EQ(at(0x7E0042), mode == 0 ? kMask[0] : 0x0F);
    EXPECT_EQ(at(0x7E006B), 0x20);
  }
}

// On the second layer the limiting runs twice: on layer 1, then back on the
// main layer from the bits the first run left.
TEST_F(DirectionCollision, SecondLayerRunsTheLimitingTwice) {
  Limit s;
  s.dirs = 0x39;
  s.layer = 0x01;
  s.v0E = 0x01;
  limit(s);
  // Layer 1 leaves only right held, so the main layer probes nothing.
  EXPECT_EQ(callee_log::logged(fx_), (std::vector<uint8_t>{kIdDoubleLayer, kIdProbeVertical,
                                                           kIdProbeHorizontal, kIdBackToMain}));
  EXPECT_EQ(at(0x7E0067), 0x39 & kMask[0] & 0x0F);
  EXPECT_EQ(at(0x7E006A), 0x00);
}

// The second-layer pass of a mode-2 room: the drift added to the deltas and
// the order of the movement collision from the nearby probe bits.
TEST_F(DirectionCollision, SecondLayerOrderFollowsTheNearbyBits) {
  const struct {
    uint8_t near0E, dy, dx, drift_y;
    uint8_t first;
  } cases[] = {
      {0x0C, 0x01, 0x00, 0x00, kIdVerticalFirst},   {0x03, 0x01, 0x00, 0x00, kIdVerticalFirst},
      {0x0A, 0x00, 0x00, 0x00, kIdHorizontalFirst}, {0x05, 0x00, 0x00, 0x00, kIdHorizontalFirst},
      {0x30, 0x01, 0x01, 0x00, kIdVerticalFirst},   {0x01, 0x01, 0x00, 0x00, kIdHorizontalFirst},
      {0x01, 0x00, 0x00, 0x00, kIdVerticalFirst},   {0x01, 0x00, 0x01, 0x00, kIdHorizontalFirst},
      {0x01, 0x00, 0x01, 0x80, kIdVerticalFirst},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << int(c.near0E) << " " << int(c.dy) << " "
                                    << int(c.dx) << " " << int(c.drift_y));
    Cardinal s;
    s.layer = 0x01;
    s.mode = 0x02;
    s.near0E = c.near0E;
    s.dy = c.dy;
    s.dx = c.dx;
    s.drift_y = c.drift_y;
    s.drift_x = 0x03;
    s.state = 0x0B;  // keeps the rebuilt vertical delta out of the way
    s.x = 0x80;
    s.x0 = 0x80;
    cardinal(s);
    EXPECT_EQ(callee_log::logged(fx_),
              (std::vector<uint8_t>{kIdKickback, kIdDoubleLayer, kIdNearby, c.first, kIdBackToMain,
                                    kIdNearby, kIdVerticalFirst, kIdTiles}));
    EXPECT_EQ(at(0x7E0316), c.near0E);
    EXPECT_EQ(at(0x7E0000), c.dy);
    EXPECT_EQ(at(0x7E0001), c.dx);
    EXPECT_EQ(at(0x7E0030), uint8_t(c.dy + c.drift_y));
    EXPECT_EQ(at(0x7E0315), 0x01);
    EXPECT_EQ(at(0x7E006E), 0x00);
    EXPECT_EQ(at(0x7E0038), 0x00);
  }
  // No nearby bits: vertical first at once, the deltas left without drift.
  Cardinal s;
  s.layer = 0x01;
  s.mode = 0x02;
  s.dy = 0x05;
  s.drift_y = 0x03;
  s.state = 0x0B;
  cardinal(s);
  EXPECT_EQ(callee_log::logged(fx_),
            (std::vector<uint8_t>{kIdKickback, kIdDoubleLayer, kIdNearby, kIdVerticalFirst,
                                  kIdBackToMain, kIdNearby, kIdVerticalFirst, kIdTiles}));
  EXPECT_EQ(at(0x7E0030), 0x05);
}

TEST_F(DirectionCollision, KickbackAndSlopeFlagsGateTheSecondLayer) {
  // A kickback this frame skips the second-layer check altogether.
  Cardinal s;
  s.kick = 0x01;
  s.layer = 0x01;
  s.mode = 0x03;
  cardinal(s);
  EXPECT_EQ(callee_log::logged(fx_),
            (std::vector<uint8_t>{kIdKickback, kIdHorizontalFirst, kIdTiles}));
  // Slope bits 4-5 skip the kickback; mode 1 and 3 take vertical first on layer 1.
  for (uint8_t mode : {0x01, 0x03}) {
    s = Cardinal();
    s.slope = 0x10;
    s.layer = 0x01;
    s.mode = mode;
    s.dy = 0x01;
    cardinal(s);
    EXPECT_EQ(callee_log::logged(fx_),
              (std::vector<uint8_t>{kIdDoubleLayer, kIdVerticalFirst, kIdBackToMain,
                                    mode == 3 ? kIdHorizontalFirst : kIdVerticalFirst, kIdTiles}));
    EXPECT_EQ(at(0x7E0315), 0x01);
    EXPECT_EQ(at(kTilesY), 0x00);
  }
}

// Mode 2 with all four nearby points blocked: the hurt timer, and with no
// direction held the deltas of the drifting axes turned round (seen on the
// vertical delta, which the hop state keeps from the rebuild).
TEST_F(DirectionCollision, AllBlockedInModeTwoTurnsTheDriftRound) {
  const struct {
    uint8_t near0E, flags316, dirs, hurt, drift_y, drift_x;
    uint8_t hurt_after, dy_after;
  } cases[] = {
      {0x0F, 0x00, 0x00, 0x00, 0x02, 0x00, 0x3A, 0xFD},
      {0x05, 0x0A, 0x00, 0x07, 0x00, 0xFE, 0x07, 0x03},
      {0x0F, 0x00, 0x04, 0x00, 0x02, 0x02, 0x3A, 0x03},
      {0x07, 0x00, 0x00, 0x00, 0x02, 0x02, 0x00, 0x03},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << int(c.near0E) << " " << int(c.dirs));
    Cardinal s;
    s.mode = 0x02;
    s.near0E = c.near0E;
    s.flags316 = c.flags316;
    s.dirs = c.dirs;
    s.hurt = c.hurt;
    s.drift_y = c.drift_y;
    s.drift_x = c.drift_x;
    s.dy = 0x03;
    s.dx = 0x05;
    s.state = 0x0B;
    s.x = 0x80;
    s.x0 = 0x80;
    fx_.start(kRows, kRowCount);
    set(fx_, s);
    fx_.call(kCardinal, kM1X1);
    EXPECT_EQ(at(0x7E031F), c.hurt_after);
    EXPECT_EQ(at(0x7E0030), c.dy_after);
    EXPECT_EQ(at(0x7E0031), 0x00);  // rebuilt from the real movement (none)
    EXPECT_EQ(callee_log::logged(fx_), (std::vector<uint8_t>{kIdKickback, kIdDoubleLayer, kIdNearby,
                                                             kIdVerticalFirst, kIdTiles}));
  }
}

// Standing still in a single-layer room: no movement collision; on a hole
// the fall starts, at speed 4 unless dashing; the casting, grappling and
// spin states take no hole check.
TEST_F(DirectionCollision, StandingStillOnAHoleStartsTheFall) {
  const struct {
    uint8_t state, holes, dash;
    bool probed;
    uint8_t state_after, speed_after;
  } cases[] = {
      {0x00, 0x04, 0x00, true, 0x01, 0x04},  {0x00, 0x04, 0x01, true, 0x01, 0x02},
      {0x00, 0x10, 0x00, true, 0x00, 0x02},  {0x13, 0x0F, 0x00, false, 0x13, 0x02},
      {0x08, 0x0F, 0x00, false, 0x08, 0x02}, {0x09, 0x0F, 0x00, false, 0x09, 0x02},
      {0x0A, 0x0F, 0x00, false, 0x0A, 0x02}, {0x03, 0x0F, 0x00, false, 0x03, 0x02},
      {0x11, 0x01, 0x01, true, 0x01, 0x02},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << int(c.state) << " " << int(c.holes));
    Cardinal s;
    s.state = c.state;
    s.near59 = c.holes;
    s.dash = c.dash;
    cardinal(s);
    std::vector<uint8_t> want{kIdKickback, kIdDoubleLayer};
    if (c.probed) want.push_back(kIdNearby);
    want.push_back(kIdTiles);
    EXPECT_EQ(callee_log::logged(fx_), want);
    EXPECT_EQ(at(0x7E005D), c.state_after);
    EXPECT_EQ(at(0x7E005E), c.speed_after);
    EXPECT_EQ(at(0x7E0315), 0x00);
  }
  // Moving in the same room runs the vertical-first collision and no hole check.
  Cardinal s;
  s.dx = 0x01;
  s.near59 = 0x0F;
  cardinal(s);
  EXPECT_EQ(callee_log::logged(fx_),
            (std::vector<uint8_t>{kIdKickback, kIdDoubleLayer, kIdVerticalFirst, kIdTiles}));
  EXPECT_EQ(at(0x7E005D), 0x00);
  EXPECT_EQ(at(0x7E0315), 0x01);
}

// The deltas and held bits after the move come from the positions; an axis
// that did not move keeps its held bits; the hop state keeps the vertical.
TEST_F(DirectionCollision, RebuildsDeltasAndBitsFromTheMove) {
  const struct {
    uint8_t state, y, y0, x, x0, dirs, diagonal;
    uint8_t dy, dx, dirs_after;
  } cases[] = {
      {0x00, 0x42, 0x40, 0x80, 0x80, 0x0A, 0x00, 0x02, 0x00, 0x06},
      {0x00, 0x3F, 0x40, 0x81, 0x80, 0x06, 0x00, 0xFF, 0x01, 0x09},
      {0x00, 0x40, 0x40, 0x7E, 0x80, 0x05, 0x01, 0x00, 0xFE, 0x06},
      {0x0B, 0x42, 0x40, 0x7E, 0x80, 0x09, 0x00, 0x77, 0xFE, 0x0A},
      {0x00, 0x40, 0x40, 0x80, 0x80, 0x0F, 0x00, 0x00, 0x00, 0x0F},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message()
                 << std::hex << int(c.state) << " " << int(c.y) << " " << int(c.x));
    Cardinal s;
    s.state = c.state;
    s.y = c.y;
    s.y0 = c.y0;
    s.x = c.x;
    s.x0 = c.x0;
    s.dirs = c.dirs;
    s.diagonal = c.diagonal;
    s.dy = 0x77;
    s.dx = 0x01;
    s.slope = 0x0C;
    cardinal(s);
    EXPECT_EQ(at(0x7E0030), c.dy);
    EXPECT_EQ(at(0x7E0031), c.dx);
    EXPECT_EQ(at(0x7E0067), c.dirs_after);
    EXPECT_EQ(at(0x7E006B), c.diagonal ? 0x00 : 0x0C);
  }
}

// Swimming in a mode-4 room indoors: a move that equals the current's drift
// drops the drift's direction bit.
TEST_F(DirectionCollision, SwimmingWithTheCurrentDropsItsBit) {
  const struct {
    uint8_t indoors, state, drift_y, drift_x, y, x;
    uint8_t dirs_after;
  } cases[] = {
      {0x01, 0x04, 0x02, 0x00, 0x42, 0x80, 0x03},  // down with the current: down dropped
      {0x01, 0x04, 0xFE, 0x00, 0x3E, 0x80, 0x03},  // up with it: up dropped
      {0x01, 0x04, 0x00, 0x01, 0x40, 0x81, 0x0C},  // right with it
      {0x01, 0x04, 0x00, 0xFF, 0x40, 0x7F, 0x0C},  // left with it
      {0x01, 0x04, 0x02, 0x00, 0x41, 0x80, 0x07},  // slower than the current: kept
      {0x00, 0x04, 0x02, 0x00, 0x42, 0x80, 0x07},  // outdoors: kept
      {0x01, 0x00, 0x02, 0x00, 0x42, 0x80, 0x07},  // not swimming: kept
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << int(c.drift_y) << " " << int(c.drift_x) << " "
                                    << int(c.state) << " " << int(c.indoors));
    Cardinal s;
    s.mode = 0x04;
    s.indoors = c.indoors;
    s.state = c.state;
    s.drift_y = c.drift_y;
    s.drift_x = c.drift_x;
    s.y = c.y;
    s.x = c.x;
    s.dirs = (c.y > 0x40   ? 0x04
              : c.y < 0x40 ? 0x08
                           : 0x00) |
             (c.x > 0x80   ? 0x01
              : c.x < 0x80 ? 0x02
                           : 0x00) |
             (c.drift_y ? 0x03 : 0x0C);
    cardinal(s);
    EXPECT_EQ(at(0x7E0067) & (c.drift_y ? 0x0C : 0x03), c.dirs_after & (c.drift_y ? 0x0C : 0x03));
  }
}

// Every path of the three routines against the interpreter running the same
// instructions, cycles included.
TEST_F(DirectionCollision, MatchesTheInterpreter) {
  std::vector<Limit> limits;
  for (uint8_t dirs : {0x00, 0x02, 0x04, 0x09, 0x0F, 0x06})
    for (uint8_t v0E : {0x00, 0x01, 0x20, 0x31})
      for (uint8_t h0E : {0x00, 0x02, 0x20}) {
        Limit s;
        s.dirs = dirs;
        s.v0E = v0E;
        s.h0E = h0E;
        s.h62 = uint8_t(v0E & 0x02);
        s.floor = uint8_t(h0E & 1);
        s.slope = 0x13;
        s.facing = uint8_t(v0E & 4);
        limits.push_back(s);
      }
  Limit l;
  l.dirs = 0x09;
  l.layer = 0x01;
  l.aux = 0x01;
  l.v0C = 0x01;
  l.h0E = 0x03;
  l.floor = 0x01;
  limits.push_back(l);
  for (const Limit &s : limits) {
    const auto set_up = [&s](GameFixture &f) { set(f, s); };
    EXPECT_EQ(fx_.compare_with_interpreter(kDiagonal, kM1X1, set_up), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }

  std::vector<Cardinal> cards;
  for (uint8_t mode : {0x00, 0x01, 0x02, 0x03, 0x04})
    for (uint8_t near0E : {0x00, 0x0F, 0x01, 0x0A})
      for (uint8_t layer : {0x00, 0x01}) {
        Cardinal s;
        s.mode = mode;
        s.near0E = near0E;
        s.layer = layer;
        s.near59 = near0E;
        s.dx = uint8_t(near0E & 1);
        s.dy = 0x02;
        s.drift_y = uint8_t(near0E & 0x80);
        s.drift_x = 0x01;
        s.state = layer ? 0x04 : 0x00;
        s.indoors = 0x01;
        s.y = 0x42;
        s.x = 0x81;
        cards.push_back(s);
      }
  Cardinal k;
  k.kick = 0x01;
  k.dirs = 0x03;
  cards.push_back(k);
  for (const Cardinal &s : cards) {
    const auto set_up = [&s](GameFixture &f) { set(f, s); };
    EXPECT_EQ(fx_.compare_with_interpreter(kCardinal, kM1X1, set_up), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

}  // namespace
