// The sword's charge sparkles (spawn, the bank-$09 long entry), the
// full-charge spark's step and the bomb's shadow status; natively and against
// the interpreter running the same instructions, with stand-ins for the
// callees of other banks.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/asm816.h"
#include "support/game_fixture.h"

int bank_0F_F8FF_M1X1(CpuState *cpu);
int AncillaSpawn_SwordChargeSparkle_M1X1(CpuState *cpu);
int bank_0F_FDC4_M1X1(CpuState *cpu);
int Bomb_CheckUndersideSpriteStatus_M1X1(CpuState *cpu);

namespace {

constexpr uint32_t kSpark = 0x0FF8FF, kSparkle = 0x0FF979, kLong = 0x0FFDC4, kShadow = 0x0FFDCF;

const DispatchEntry kRows[] = {
    {kSpark, {nullptr, nullptr, nullptr, bank_0F_F8FF_M1X1}, 0},
    {kSparkle, {nullptr, nullptr, nullptr, AncillaSpawn_SwordChargeSparkle_M1X1}, 0},
    {kLong, {nullptr, nullptr, nullptr, bank_0F_FDC4_M1X1}, 0},
    {kShadow, {nullptr, nullptr, nullptr, Bomb_CheckUndersideSpriteStatus_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// $0F:F8EB-$0F:FA34 with invented tables.
const char *kSparkSource = R"(
sylo:   .db $F0, $10, $04, $04
syhi:   .db $FF, $00, $00, $00
sxlo:   .db $04, $04, $F2, $0E
sxhi:   .db $00, $00, $FF, $00
sattr:  .db $20, $10, $30, $00
spark:  PHB
        PHK
        PLB
        LDA $0C68,X
        BNE draw
        STZ $0C4A,X
        PLB
        RTL
draw:   LDA $2F
        LSR A
        TAY
        LDA $20
        CLC
        ADC sylo,Y
        STA $00
        LDA $21
        ADC syhi,Y
        STA $01
        LDA $22
        CLC
        ADC sxlo,Y
        STA $02
        LDA $23
        ADC sxhi,Y
        STA $03
        REP #$20
        LDA $00
        SEC
        SBC $E8
        STA $00
        LDA $02
        SEC
        SBC $E2
        STA $02
        SEP #$20
        LDY $0C7C,X
        LDA sattr,Y
        STA $65
        STZ $64
        LDY #$00
        JSL $08F6FE
        LDA #$D7
        STA ($90),Y
        INY
        LDA $02
        ORA $65
        STA ($90),Y
        LDA #$00
        STA ($92)
        PLB
        RTL
yoffs:  .dw $FFF8, $0010, $0004, $0004
xoffs:  .dw $0004, $0004, $FFF4, $000C
ymasks: .db $00, $00, $1F, $0F
xmasks: .db $F0, $70, $00, $00
sparkle: PHB
        PHK
        PLB
        LDX #$09
search: LDA $0C4A,X
        BEQ found
        DEX
        BPL search
        JMP done
found:  LDA #$3C
        STA $0C4A,X
        STZ $0C5E,X
        LDA #$04
        STA $0C68,X
        LDA $EE
        STA $0C7C,X
        LDA #$00
        STA $74
        STA $75
        LDA $2F
        LSR A
        TAY
        LDA ymasks,Y
        BNE ymask
        LDA $79
        LSR A
        LSR A
        CPY #$00
        BNE ybias
        EOR #$FF
        INC A
ybias:  STA $74
        LDA #$00
ymask:  STA $72
        LDA xmasks,Y
        BNE xmask
        LDA $79
        LSR A
        LSR A
        CPY #$02
        BNE xbias
        EOR #$FF
        INC A
xbias:  STA $75
        LDA #$00
xmask:  STA $73
        JSL $0DBA71
        STA $08
        AND $72
        STA $04
        STZ $05
        LDA $08
        AND $73
        LSR A
        LSR A
        LSR A
        LSR A
        STA $06
        STZ $07
        LDY $2F
        REP #$20
        LDA $74
        AND #$00FF
        EOR #$0080
        SEC
        SBC #$0080
        CLC
        ADC $20
        CLC
        ADC yoffs,Y
        CLC
        ADC $04
        STA $00
        LDA $75
        AND #$00FF
        EOR #$0080
        SEC
        SBC #$0080
        CLC
        ADC $22
        CLC
        ADC xoffs,Y
        CLC
        ADC $06
        STA $02
        SEP #$20
        LDA $00
        STA $0BFA,X
        LDA $01
        STA $0C0E,X
        LDA $02
        STA $0C04,X
        LDA $03
        STA $0C18,X
done:   PLB
        RTL
)";
// $0F:FDC4-$0F:FE70.
const char *kShadowSource = R"(
        PHB
        PHK
        PLB
        PHX
        JSL $099757
        PLX
        PLB
        RTL
shadow: LDA $0C5E,X
        BEQ go
        JMP carried
go:     STZ $0A
        LDA $03E4,X
        CMP #$09
        BNE not9
        DEC $03E1,X
        BPL kind
        LDA #$03
        STA $03E1,X
        INC $03D2,X
        LDA $03D2,X
        CMP #$03
        BNE kind
        STZ $03D2,X
kind:   LDA $03D2,X
        CLC
        ADC #$04
        STA $0A
        LDA $012E
        AND #$3F
        CMP #$0B
        BEQ swap
        CMP #$21
        BNE alt
swap:   LDA #$00
        STA $012E
        JSL $0DBB5E
        ORA #$28
        STA $012E
        BRA alt
not9:   CMP #$40
        BNE alt
        LDA #$03
        STA $0A
alt:    LDA $029E,X
        CMP #$02
        BCC held
        CMP #$FC
        BCS held
        LDA #$02
        STA $0A
held:   TXA
        INC A
        CMP $02EC
        BNE drawn
        LDA $0308
        BPL drawn
carried: SEC
        RTL
drawn:  CPY #$04
        BEQ pos
        LDY #$00
pos:    REP #$20
        LDA $029E,X
        AND #$00FF
        EOR #$0080
        SEC
        SBC #$0080
        CLC
        ADC $0C
        CLC
        ADC #$0002
        STA $00
        LDA $0E
        CLC
        ADC #$FFF8
        STA $02
        SEP #$20
        LDA $65
        STA $04
        CLC
        RTL
)";

class ChargeSparkles : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(0x0FF8EB, kSparkSource);
    fx_.code(kLong, kShadowSource);
    fx_.code(
        0x08F6FE,
        "LDA $01\nORA $03\nBNE off\nLDA $02\nSTA ($90),Y\nINY\nLDA $00\nSTA ($90),Y\nINY\nRTL\n"
        "off: INY\nLDA #$F0\nSTA ($90),Y\nINY\nRTL");
    fx_.code(0x0DBA71, "LDA $7E1F60\nRTL");
    fx_.code(0x099757, "LDX #$44\nINC $1F61\nRTL");
    fx_.code(0x0DBB5E, "LDA #$C0\nRTL");
    fx_.start(kRows, kRowCount);
  }
  GameFixture fx_;
};

TEST_F(ChargeSparkles, LayoutMeetsTheFixedAddresses) {
  Asm816 a(0x0FF8EB);
  ASSERT_TRUE(a.assemble(kSparkSource) && a.finish()) << a.error();
  EXPECT_EQ(a.label("spark"), kSpark);
  EXPECT_EQ(a.label("yoffs"), 0x0FF961u);
  EXPECT_EQ(a.label("xmasks"), 0x0FF975u);
  EXPECT_EQ(a.label("sparkle"), kSparkle);
  EXPECT_EQ(a.pc(), 0x0FFA35u);  // two bytes before the X-axis mover
  EXPECT_EQ(a.bytes()[0xF94C - 0xF8EB], 0x22);
  EXPECT_EQ(a.bytes()[0xF9D1 - 0xF8EB], 0x22);
  Asm816 b(kLong);
  ASSERT_TRUE(b.assemble(kShadowSource) && b.finish()) << b.error();
  EXPECT_EQ(b.label("shadow"), kShadow);
  EXPECT_EQ(b.bytes()[0xFDC8 - 0xFDC4], 0x22);
  EXPECT_EQ(b.bytes()[0xFE11 - 0xFDC4], 0x22);
}

struct Sparkle {
  uint8_t facing = 0, hold = 12, random = 0xB7, busy = 0;
};
void sparkle_set_up(GameFixture &f, const Sparkle &s) {
  f.cpu().DB = 0x07;
  f.wram8(0x7E002F, s.facing);
  f.wram8(0x7E0079, s.hold);
  f.wram8(0x7E1F60, s.random);
  f.wram8(0x7E00EE, 1);
  f.wram16(0x7E0020, 0x0100);
  f.wram16(0x7E0022, 0x0080);
  for (int i = 0; i < 10; i++) f.wram8(0x7E0C4A + i, (s.busy || i == 9) ? 0x07 : 0x00);
}

TEST_F(ChargeSparkles, SparkleAgainstTheInterpreter) {
  for (uint8_t facing : {0, 2, 4, 6}) {
    for (uint8_t hold : {0, 3, 12, 255}) {
      for (uint8_t busy : {0, 1}) {
        const Sparkle s{facing, hold, 0xB7, busy};
        const auto set_up = [s](GameFixture &f) { sparkle_set_up(f, s); };
        EXPECT_EQ(fx_.compare_with_interpreter(kSparkle, kM1X1, set_up, GameFixture::Via::Jsl), "")
            << int(facing) << " " << int(hold);
        EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
      }
    }
  }
}

TEST_F(ChargeSparkles, SparklePlacement) {
  // Facing up: bias -3 on Y, random X (r AND $F0) / 16 = $0B.
  sparkle_set_up(fx_, {0, 12, 0xB7, 0});
  fx_.call(kSparkle, kM1X1, GameFixture::Via::Jsl);
  EXPECT_EQ(fx_.cpu().X, 8);
  EXPECT_EQ(fx_.wram8(0x7E0C52), 0x3C);
  EXPECT_EQ(fx_.wram8(0x7E0C70), 4);
  EXPECT_EQ(fx_.wram8(0x7E0C84), 1);
  EXPECT_EQ(fx_.wram8(0x7E0C02), 0xF5);  // $0100 - 3 - 8
  EXPECT_EQ(fx_.wram8(0x7E0C16), 0x00);
  EXPECT_EQ(fx_.wram8(0x7E0C0C), 0x8F);  // $0080 + 4 + $0B
  EXPECT_EQ(fx_.wram8(0x7E0C20), 0x00);
  // Facing left with $79 = 255: bias -63 on X, random Y (r AND $1F).
  fx_.start(kRows, kRowCount);
  sparkle_set_up(fx_, {4, 255, 0xB7, 0});
  fx_.call(kSparkle, kM1X1, GameFixture::Via::Jsl);
  EXPECT_EQ(fx_.wram8(0x7E0C02), 0x1B);  // $0100 + 4 + $17
  EXPECT_EQ(fx_.wram8(0x7E0C16), 0x01);
  EXPECT_EQ(fx_.wram8(0x7E0C0C), 0x35);  // $0080 - 63 - 12
  // All ten slots busy: nothing changes.
  fx_.start(kRows, kRowCount);
  sparkle_set_up(fx_, {0, 12, 0xB7, 1});
  fx_.call(kSparkle, kM1X1, GameFixture::Via::Jsl);
  fx_.expect_wram_changes({});
  EXPECT_EQ(fx_.cpu().X, 0xFF);
}

TEST_F(ChargeSparkles, LongEntryKeepsXAndTheDataBank) {
  fx_.cpu().DB = 0x1E;
  fx_.cpu().X = 0x05;
  fx_.call(kLong, kM1X1, GameFixture::Via::Jsl);
  EXPECT_EQ(fx_.cpu().X, 0x05);
  EXPECT_EQ(fx_.cpu().DB, 0x1E);
  EXPECT_EQ(fx_.wram8(0x7E1F61), 1);
}

void spark_set_up(GameFixture &f, uint8_t timer, uint8_t facing, uint16_t camX) {
  f.cpu().DB = 0x08;
  f.cpu().X = 2;
  f.wram8(0x7E0C4C, 0x0D);
  f.wram8(0x7E0C6A, timer);
  f.wram8(0x7E0C7E, 2);
  f.wram8(0x7E002F, facing);
  f.wram16(0x7E0020, 0x0480);
  f.wram16(0x7E0022, 0x0350);
  f.wram16(0x7E00E8, 0x0400);
  f.wram16(0x7E00E2, camX);
  f.wram16(0x7E0090, 0x0830);
  f.wram16(0x7E0092, 0x0A2C);
  f.wram8(0x7E0A2C, 0x03);
}

TEST_F(ChargeSparkles, FullChargeSpark) {
  for (uint8_t timer : {0, 1}) {
    for (uint8_t facing : {0, 2, 4, 6}) {
      for (uint16_t camX : {0x0300, 0x0360}) {
        const auto set_up = [=](GameFixture &f) { spark_set_up(f, timer, facing, camX); };
        EXPECT_EQ(fx_.compare_with_interpreter(kSpark, kM1X1, set_up, GameFixture::Via::Jsl), "");
        EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
      }
    }
  }
  fx_.start(kRows, kRowCount);
  spark_set_up(fx_, 0, 0, 0x0300);
  fx_.call(kSpark, kM1X1, GameFixture::Via::Jsl);
  fx_.expect_wram_changes({{0x7E0C4C, 0}});
  fx_.start(kRows, kRowCount);
  spark_set_up(fx_, 1, 6, 0x0300);
  fx_.call(kSpark, kM1X1, GameFixture::Via::Jsl);
  EXPECT_EQ(fx_.wram8(0x7E0830), 0x5E);  // $0350 + $0E - $0300
  EXPECT_EQ(fx_.wram8(0x7E0831), 0x84);  // $0480 + 4 - $0400
  EXPECT_EQ(fx_.wram8(0x7E0832), 0xD7);
  EXPECT_EQ(fx_.wram8(0x7E0833), 0x5E | 0x30);
  EXPECT_EQ(fx_.wram8(0x7E0A2C), 0x00);
  EXPECT_EQ(fx_.wram8(0x7E0C4C), 0x0D);
  EXPECT_EQ(fx_.cpu().DB, 0x08);
}

struct Bomb {
  uint8_t held = 0, tile = 0, countdown = 2, phase = 0, altitude = 0, sound = 0x00;
  uint8_t carry = 0, carrier = 0, y = 8;
};
void bomb_set_up(GameFixture &f, const Bomb &b) {
  f.cpu().DB = 0x08;
  f.cpu().X = 1;
  f.cpu().Y = b.y;
  f.wram8(0x7E0C5F, b.held);
  f.wram8(0x7E03E5, b.tile);
  f.wram8(0x7E03E2, b.countdown);
  f.wram8(0x7E03D3, b.phase);
  f.wram8(0x7E029F, b.altitude);
  f.wram8(0x7E012E, b.sound);
  f.wram8(0x7E0308, b.carry);
  f.wram8(0x7E02EC, b.carrier);
  f.wram16(0x7E000C, 0x0050);
  f.wram16(0x7E000E, 0x0070);
  f.wram8(0x7E0065, 0x21);
  f.wram8(0x7E000A, 0x55);
}

TEST_F(ChargeSparkles, BombShadowAgainstTheInterpreter) {
  struct Case {
    const char *name;
    Bomb b;
  };
  std::vector<Case> cases;
  auto add = [&](const char *name, auto edit) {
    Bomb b;
    edit(b);
    cases.push_back({name, b});
  };
  add("suppressed", [](Bomb &b) {
    b.held = 1;
    b.tile = 9;
  });
  add("plain", [](Bomb &) {});
  add("tile 9 counting", [](Bomb &b) {
    b.tile = 9;
    b.sound = 0x4B;
  });
  add("tile 9 next phase", [](Bomb &b) {
    b.tile = 9;
    b.countdown = 0;
    b.phase = 2;
    b.sound = 0xE1;
  });
  add("tile 9 other sound", [](Bomb &b) {
    b.tile = 9;
    b.sound = 0x0C;
  });
  add("tile 40", [](Bomb &b) { b.tile = 0x40; });
  add("in the air", [](Bomb &b) {
    b.tile = 0x40;
    b.altitude = 0x02;
  });
  add("high altitude FB", [](Bomb &b) { b.altitude = 0xFB; });
  add("altitude FC", [](Bomb &b) {
    b.tile = 0x40;
    b.altitude = 0xFC;
  });
  add("carried", [](Bomb &b) {
    b.carrier = 2;
    b.carry = 0x80;
  });
  add("carrier without bit 7", [](Bomb &b) {
    b.carrier = 2;
    b.carry = 0x7F;
    b.y = 4;
  });
  for (const Case &c : cases) {
    const Bomb b = c.b;
    EXPECT_EQ(
        fx_.compare_with_interpreter(
            kShadow, kM1X1, [b](GameFixture &f) { bomb_set_up(f, b); }, GameFixture::Via::Jsl),
        "")
        << c.name;
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << c.name;
  }
}

TEST_F(ChargeSparkles, BombShadowKindsAndPosition) {
  Bomb b;
  b.tile = 9;
  b.countdown = 0;
  b.phase = 2;
  b.sound = 0x8B;
  b.altitude = 0xFE;
  bomb_set_up(fx_, b);
  fx_.call(kShadow, kM1X1, GameFixture::Via::Jsl);
  EXPECT_FALSE(fx_.cpu().c);
  EXPECT_EQ(fx_.wram8(0x7E000A), 4);  // phase wrapped to 0
  EXPECT_EQ(fx_.wram8(0x7E03E2), 3);
  EXPECT_EQ(fx_.wram8(0x7E012E), 0xE8);
  EXPECT_EQ(fx_.wram16(0x7E0000), 0x0050);  // altitude -2, plus 2
  EXPECT_EQ(fx_.wram16(0x7E0002), 0x0068);
  EXPECT_EQ(fx_.wram8(0x7E0004), 0x21);
  EXPECT_EQ(fx_.cpu().Y, 0);
  // Suppressed: nothing written at all.
  fx_.start(kRows, kRowCount);
  b.held = 1;
  bomb_set_up(fx_, b);
  fx_.call(kShadow, kM1X1, GameFixture::Via::Jsl);
  EXPECT_TRUE(fx_.cpu().c);
  fx_.expect_wram_changes({});
}

}  // namespace
