// The sword beam: creation (refused, in flight, or a hit at once inside a
// blocking tile), the per-frame step (movement, sound, collisions, the
// attribute countdown, the circling and twinkling sparkles, the end off
// screen, the frozen frame) and the two axis movers; natively and against
// the interpreter running the same instructions, with stand-ins for the
// callees of other banks.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/asm816.h"
#include "support/game_fixture.h"

int AddSwordBeam_M1X1(CpuState *cpu);
int bank_0F_F764_M1X1(CpuState *cpu);
int bank_0F_FA37_M1X1(CpuState *cpu);
int bank_0F_FA43_M1X1(CpuState *cpu);

namespace {

constexpr uint32_t kAdd = 0x0FF67B, kStep = 0x0FF764, kMoveX = 0x0FFA37, kMoveY = 0x0FFA43;

const DispatchEntry kRows[] = {
    {kAdd, {nullptr, nullptr, nullptr, AddSwordBeam_M1X1}, 0},
    {kStep, {nullptr, nullptr, nullptr, bank_0F_F764_M1X1}, 0},
    {kMoveX, {nullptr, nullptr, nullptr, bank_0F_FA37_M1X1}, 0},
    {kMoveY, {nullptr, nullptr, nullptr, bank_0F_FA43_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// Stand-in controls.
constexpr uint32_t kSlotGiven = 0x7E1F40, kNoSlot = 0x7E1F41, kStartBlocked = 0x7E1F42,
                   kSpriteHit = 0x7E1F43, kTileHit = 0x7E1F44, kOffScreen = 0x7E1F45;

// $0F:F64F-$0F:F8EA with invented tables.
const char *kBeamSource = R"(
starts: .db $00, $10, $20, $30, $04, $14, $24, $34, $08, $18, $28, $38, $0C, $1C, $2C, $3C
yvel:   .db $C0, $40, $00, $00
xvel:   .db $00, $00, $C0, $40
turns:  .db $03, $FD, $42, $05
yhlo:   .db $F8, $08, $00, $00
yhhi:   .db $FF, $00, $00, $00
xhlo:   .db $00, $00, $F4, $0C
xhhi:   .db $00, $00, $FF, $00
add:    PHB
        PHK
        PLB
        LDA #$0C
        JSL $099D18
        BCC made
        PLB
        RTL
made:   LDA $2F
        ASL A
        TAY
        LDA starts,Y
        STA $7F5800
        LDA starts+1,Y
        STA $7F5801
        LDA starts+2,Y
        STA $7F5802
        LDA starts+3,Y
        STA $7F5803
        STA $7F5804
        LDA #$02
        STA $03B1,X
        LDA #$4C
        STA $0C5E,X
        LDA #$08
        STA $039F,X
        STZ $0C54,X
        STZ $0385,X
        STZ $0394,X
        STZ $03A4,X
        LDA #$0E
        STA $7F5808
        LDA $2F
        LSR A
        STA $0C72,X
        TAY
        LDA yvel,Y
        STA $0C22,X
        LDA xvel,Y
        STA $0C2C,X
        LDA turns,Y
        STA $03A9,X
        REP #$20
        LDA $20
        CLC
        ADC #$000C
        STA $7F5810
        LDA $22
        CLC
        ADC #$0008
        STA $7F580E
        SEP #$20
        JSL $099DD3
        BCS blocked
        PLB
        RTL
blocked: LDY $0C72,X
        LDA $7F5810
        CLC
        ADC yhlo,Y
        STA $0BFA,X
        LDA $7F5811
        ADC yhhi,Y
        STA $0C0E,X
        LDA $7F580E
        CLC
        ADC xhlo,Y
        STA $0C04,X
        LDA $7F580F
        ADC xhhi,Y
        STA $0C18,X
        JSL $0DBB5E
        ORA #$01
        STA $012F
        LDA #$04
        STA $0C4A,X
        LDA #$07
        STA $0C68,X
        LDA #$10
        STA $0C90,X
        PLB
        RTL
chars:  .db $D0, $D1, $D2, $D3
twchars: .db $E0, $E1, $E2
hylo:   .db $FC, $04, $00, $00
hyhi:   .db $FF, $00, $00, $00
hxlo:   .db $00, $00, $FA, $06
hxhi:   .db $00, $00, $FF, $00
step:   PHB
        PHK
        PLB
        PHX
        LDA #$02
        STA $73
        LDA $11
        BEQ run
        JMP circle
run:    LDA $7F5810
        STA $0BFA,X
        LDA $7F5811
        STA $0C0E,X
        LDA $7F580E
        STA $0C04,X
        LDA $7F580F
        STA $0C18,X
        JSR $FA43
        JSR $FA37
        LDA $0BFA,X
        STA $7F5810
        LDA $0C0E,X
        STA $7F5811
        LDA $0C04,X
        STA $7F580E
        LDA $0C18,X
        STA $7F580F
        LDA $0394,X
        AND #$0F
        BNE counted
        JSL $0DBB5E
        ORA #$01
        STA $012F
counted: INC $0394,X
        JSL $088DA2
        BCS hit
        JSL $08923B
        BCC nohit
hit:    LDY $0C72,X
        LDA $0BFA,X
        CLC
        ADC hylo,Y
        STA $0BFA,X
        LDA $0C0E,X
        ADC hyhi,Y
        STA $0C0E,X
        LDA $0C04,X
        CLC
        ADC hxlo,Y
        STA $0C04,X
        LDA $0C18,X
        ADC hxhi,Y
        STA $0C18,X
        LDA #$04
        STA $0C4A,X
        LDA #$07
        STA $0C68,X
        LDA #$10
        STA $0C90,X
        JMP finish
nohit:  DEC $03B1,X
        BPL circle
        LDA #$04
        STA $73
        LDA #$02
        STA $03B1,X
circle: LDA $03A9,X
        STA $76
        LDX #$03
        LDY #$00
spark:  STX $72
        LDA $11
        BNE place
        LDA $7F5800,X
        CLC
        ADC $76
        AND #$3F
        STA $7F5800,X
place:  PHX
        PHY
        LDA $7F5808
        STA $08
        LDA $7F5800,X
        JSL $08FB23
        JSL $08DA17
        PLY
        JSL $08F6FE
        LDX $72
        LDA chars,X
        STA ($90),Y
        INY
        LDA $73
        ORA $65
        STA ($90),Y
        INY
        PHY
        TYA
        SEC
        SBC #$04
        LSR A
        LSR A
        TAY
        LDA #$00
        STA ($92),Y
        PLY
        PLX
        DEX
        BPL spark
        PLX
        PHX
        LDA $11
        BNE phase
        DEC $039F,X
        BPL endtest
        STZ $039F,X
        LDA $03A4,X
        CLC
        ADC #$01
        AND #$03
        STA $03A4,X
        CMP #$03
        BNE phase
        LDA $7F5804
        CLC
        ADC $76
        AND #$3F
        STA $7F5804
phase:  LDA $03A4,X
        STA $72
        CMP #$03
        BEQ endtest
        PHY
        LDA $7F5808
        STA $08
        LDA $7F5804
        JSL $08FB23
        JSL $08DA17
        PLY
        JSL $08F6FE
        LDX $72
        LDA twchars,X
        STA ($90),Y
        INY
        LDA #$04
        ORA $65
        STA ($90),Y
        INY
        TYA
        SEC
        SBC #$04
        LSR A
        LSR A
        TAY
        LDA #$00
        STA ($92),Y
endtest: PLX
        PHX
        LDY #$01
ybyte:  LDA ($90),Y
        CMP #$F0
        BNE finish
        INY
        INY
        INY
        INY
        CPY #$11
        BCC ybyte
        STZ $0C4A,X
finish: PLX
        PLB
        RTL
)";
// $0F:FA37-$0F:FA6E.
const char *kMoverSource = R"(
        TXA
        CLC
        ADC #$0A
        TAX
        JSR $FA43
        LDX $0FA0
        RTS
        LDA $0C22,X
        ASL A
        ASL A
        ASL A
        ASL A
        CLC
        ADC $0C36,X
        STA $0C36,X
        LDY #$00
        LDA $0C22,X
        PHP
        LSR A
        LSR A
        LSR A
        LSR A
        PLP
        BPL add
        ORA #$F0
        DEY
add:    ADC $0BFA,X
        STA $0BFA,X
        TYA
        ADC $0C0E,X
        STA $0C0E,X
        RTS
)";

class SwordBeam : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(0x0FF64F, kBeamSource);
    fx_.code(0x0FFA37, kMoverSource);
    // Ancilla_AddAncilla: the slot from $1F40, refused while $1F41 is set.
    fx_.code(0x099D18,
             "PHA\nLDA $7E1F41\nLSR A\nPLA\nBCC give\nLDX #$FF\nRTL\n"
             "give: LDX $1F40\nSTA $0C4A,X\nLDA #$30\nSTA $0C90,X\nCLC\nRTL");
    fx_.code(0x099DD3, "LDA $7E1F42\nLSR A\nRTL");
    fx_.code(0x0DBB5E, "LDA #$80\nRTL");
    fx_.code(0x088DA2, "LDA $7E1F43\nLSR A\nRTL");
    fx_.code(0x08923B, "LDA $7E1F44\nLSR A\nRTL");
    // A plain projection: the angle is the offset on both axes, the radius in
    // $08 goes into the sign bytes.
    fx_.code(0x08FB23, "STA $00\nSTZ $01\nSTA $04\nSTZ $05\nLDA $08\nSTA $02\nSTZ $03\nRTL");
    fx_.code(0x08DA17,
             "LDA $00\nCLC\nADC $7F5810\nSTA $00\nLDA $04\nCLC\nADC $7F580E\nSTA $02\nRTL");
    fx_.code(0x08F6FE,
             "LDA $7E1F45\nBNE off\nLDA $02\nSTA ($90),Y\nINY\nLDA $00\nSTA ($90),Y\nINY\nRTL\n"
             "off: INY\nLDA #$F0\nSTA ($90),Y\nINY\nRTL");
    fx_.start(kRows, kRowCount);
  }
  GameFixture fx_;
};

TEST_F(SwordBeam, LayoutMeetsTheFixedAddresses) {
  Asm816 a(0x0FF64F);
  ASSERT_TRUE(a.assemble(kBeamSource) && a.finish()) << a.error();
  const std::pair<const char *, uint32_t> labels[] = {
      {"yvel", 0x0FF65F},  {"xvel", 0x0FF663},    {"turns", 0x0FF667}, {"yhlo", 0x0FF66B},
      {"yhhi", 0x0FF66F},  {"xhlo", 0x0FF673},    {"xhhi", 0x0FF677},  {"add", kAdd},
      {"chars", 0x0FF74D}, {"twchars", 0x0FF751}, {"hylo", 0x0FF754},  {"hyhi", 0x0FF758},
      {"hxlo", 0x0FF75C},  {"hxhi", 0x0FF760},    {"step", kStep}};
  for (const auto &[name, addr] : labels) EXPECT_EQ(a.label(name), addr) << name;
  const auto at = [&](uint32_t pc) { return a.bytes()[pc - 0x0FF64F]; };
  for (uint32_t jsl : {0x0FF680u, 0x0FF6FEu, 0x0FF733u, 0x0FF7B8u, 0x0FF7C4u, 0x0FF7CAu, 0x0FF841u,
                       0x0FF845u, 0x0FF84Au, 0x0FF8ACu, 0x0FF8B0u, 0x0FF8B5u})
    EXPECT_EQ(at(jsl), 0x22) << std::hex << jsl;
  EXPECT_EQ(at(0x0FF78F), 0x20);
  EXPECT_EQ(at(0x0FF792), 0x20);
  EXPECT_EQ(Asm816::build(kMoverSource, kMoveX).size(), 0x38u);
}

void add_set_up(GameFixture &f, uint8_t facing, uint8_t refused, uint8_t blocked) {
  f.cpu().DB = 0x07;
  f.cpu().Y = 0;
  f.wram8(kSlotGiven, 3);
  f.wram8(kNoSlot, refused);
  f.wram8(kStartBlocked, blocked);
  f.wram8(0x7E002F, facing);
  f.wram16(0x7E0020, 0x0FF8);
  f.wram16(0x7E0022, 0x02FA);
  for (uint32_t a = 0x7F5800; a < 0x7F5812; a++) f.wram8(a, 0x99);
}

TEST_F(SwordBeam, AddSwordBeamAgainstTheInterpreter) {
  for (uint8_t facing : {0, 2, 4, 6}) {
    for (auto [refused, blocked] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{0, 1}}) {
      const auto set_up = [=](GameFixture &f) { add_set_up(f, facing, refused, blocked); };
      EXPECT_EQ(fx_.compare_with_interpreter(kAdd, kM1X1, set_up, GameFixture::Via::Jsl), "")
          << int(facing) << refused << blocked;
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    }
  }
}

TEST_F(SwordBeam, AddSwordBeamSetsUpTheBeam) {
  add_set_up(fx_, 6, 0, 0);
  fx_.call(kAdd, kM1X1, GameFixture::Via::Jsl);
  EXPECT_EQ(fx_.cpu().X, 3);
  EXPECT_EQ(fx_.cpu().DB, 0x07);
  EXPECT_EQ(fx_.wram8(0x7E0C4D), 0x0C);
  const uint8_t angles[] = {0x0C, 0x1C, 0x2C, 0x3C, 0x3C};
  for (int i = 0; i < 5; i++) EXPECT_EQ(fx_.wram8(0x7F5800 + i), angles[i]) << i;
  EXPECT_EQ(fx_.wram8(0x7F5808), 0x0E);
  EXPECT_EQ(fx_.wram16(0x7F5810), 0x1004);
  EXPECT_EQ(fx_.wram16(0x7F580E), 0x0302);
  EXPECT_EQ(fx_.wram8(0x7E0C75), 3);
  EXPECT_EQ(fx_.wram8(0x7E0C25), 0x00);
  EXPECT_EQ(fx_.wram8(0x7E0C2F), 0x40);
  EXPECT_EQ(fx_.wram8(0x7E03AC), 0x05);
  EXPECT_EQ(fx_.wram8(0x7E03B4), 2);
  EXPECT_EQ(fx_.wram8(0x7E03A2), 8);
  // Refused: nothing changes.
  fx_.start(kRows, kRowCount);
  add_set_up(fx_, 6, 1, 0);
  fx_.call(kAdd, kM1X1, GameFixture::Via::Jsl);
  fx_.expect_wram_changes({});
  EXPECT_EQ(fx_.cpu().X, 0xFF);
  // Blocked start facing up: a beam hit at the centre plus ($FFF8, 0).
  fx_.start(kRows, kRowCount);
  add_set_up(fx_, 0, 0, 1);
  fx_.call(kAdd, kM1X1, GameFixture::Via::Jsl);
  EXPECT_EQ(fx_.wram8(0x7E0C4D), 0x04);
  EXPECT_EQ(fx_.wram8(0x7E0C6B), 7);
  EXPECT_EQ(fx_.wram8(0x7E0C93), 0x10);
  EXPECT_EQ(fx_.wram8(0x7E0BFD), 0xFC);
  EXPECT_EQ(fx_.wram8(0x7E0C11), 0x0F);
  EXPECT_EQ(fx_.wram8(0x7E0C07), 0x02);
  EXPECT_EQ(fx_.wram8(0x7E0C1B), 0x03);
  EXPECT_EQ(fx_.wram8(0x7E012F), 0x81);
}

struct Beam {
  uint8_t frozen = 0, counter = 0, countdown = 1, delay = 3, phase = 0, dir = 3;
  uint8_t spriteHit = 0, tileHit = 0, offScreen = 0, fraction = 0x00;
};
void step_set_up(GameFixture &f, const Beam &b) {
  const uint8_t x = 2;
  f.cpu().DB = 0x08;
  f.cpu().X = x;
  f.wram8(0x7E0FA0, x);
  f.wram8(0x7E0011, b.frozen);
  f.wram8(0x7E0065, 0x30);
  f.wram16(0x7E0090, 0x0880);
  f.wram16(0x7E0092, 0x0A40);
  f.wram8(0x7E0C4A + x, 0x0C);
  f.wram8(0x7E0C72 + x, b.dir);
  f.wram8(0x7E0C22 + x, 0xFF);
  f.wram8(0x7E0C2C + x, 0x18);
  f.wram8(0x7E0C36 + x, b.fraction);
  f.wram8(0x7E0C40 + x, 0xF8);
  f.wram8(0x7E0394 + x, b.counter);
  f.wram8(0x7E03B1 + x, b.countdown);
  f.wram8(0x7E039F + x, b.delay);
  f.wram8(0x7E03A4 + x, b.phase);
  f.wram8(0x7E03A9 + x, 0x3E);
  const uint8_t angles[] = {0x00, 0x10, 0x20, 0x3F, 0x3A, 0, 0, 0, 0x0E};
  for (int i = 0; i < 9; i++) f.wram8(0x7F5800 + i, angles[i]);
  f.wram16(0x7F580E, 0x01FF);
  f.wram16(0x7F5810, 0x0400);
  f.wram8(kSpriteHit, b.spriteHit);
  f.wram8(kTileHit, b.tileHit);
  f.wram8(kOffScreen, b.offScreen);
}

TEST_F(SwordBeam, StepAgainstTheInterpreter) {
  struct Case {
    const char *name;
    Beam b;
  };
  std::vector<Case> cases;
  auto add = [&](const char *name, auto edit) {
    Beam b;
    edit(b);
    cases.push_back({name, b});
  };
  add("first step with sound", [](Beam &) {});
  add("no sound", [](Beam &b) { b.counter = 5; });
  add("sixteenth step sound", [](Beam &b) { b.counter = 0x10; });
  add("frozen", [](Beam &b) {
    b.frozen = 1;
    b.countdown = 0;
    b.delay = 0;
  });
  add("frozen phase 3", [](Beam &b) {
    b.frozen = 1;
    b.phase = 3;
  });
  add("sprite hit", [](Beam &b) {
    b.spriteHit = 1;
    b.tileHit = 1;
    b.dir = 0;
  });
  add("tile hit", [](Beam &b) {
    b.tileHit = 1;
    b.dir = 2;
  });
  add("countdown wraps", [](Beam &b) { b.countdown = 0; });
  add("twinkle starts", [](Beam &b) { b.delay = 0; });
  add("twinkle phase 2 to 3", [](Beam &b) {
    b.delay = 0;
    b.phase = 2;
  });
  add("twinkle phase 3 to 0", [](Beam &b) {
    b.delay = 0;
    b.phase = 3;
  });
  add("off screen ends", [](Beam &b) {
    b.offScreen = 1;
    b.delay = 0;
  });
  add("fraction carries", [](Beam &b) { b.fraction = 0x10; });
  for (const Case &c : cases) {
    const Beam b = c.b;
    EXPECT_EQ(fx_.compare_with_interpreter(
                  kStep, kM1X1, [b](GameFixture &f) { step_set_up(f, b); }, GameFixture::Via::Jsl),
              "")
        << c.name;
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << c.name;
  }
}

TEST_F(SwordBeam, StepMovesTurnsAndDraws) {
  Beam b;
  step_set_up(fx_, b);
  fx_.call(kStep, kM1X1, GameFixture::Via::Jsl);
  // Y velocity $FF from fraction 0: -1; X velocity $18 from fraction $F8: +2.
  EXPECT_EQ(fx_.wram16(0x7F5810), 0x03FF);
  EXPECT_EQ(fx_.wram16(0x7F580E), 0x0201);
  EXPECT_EQ(fx_.wram8(0x7E012F), 0x81);
  EXPECT_EQ(fx_.wram8(0x7E0396), 1);
  EXPECT_EQ(fx_.wram8(0x7E03B3), 0);
  // Angles turned by $3E (wrapping in 6 bits); sparkle 3 is the first entry.
  const uint8_t turned[] = {0x3E, 0x0E, 0x1E, 0x3D};
  for (int i = 0; i < 4; i++) EXPECT_EQ(fx_.wram8(0x7F5800 + i), turned[i]) << i;
  EXPECT_EQ(fx_.wram8(0x7E0882), 0xD3);
  EXPECT_EQ(fx_.wram8(0x7E0883), 0x32);
  EXPECT_EQ(fx_.wram8(0x7E088E), 0xD0);
  EXPECT_EQ(fx_.wram8(0x7E03A1), 2);  // twinkle delay counting
  EXPECT_EQ(fx_.wram8(0x7E0C4C), 0x0C);
  EXPECT_EQ(fx_.cpu().X, 2);
  EXPECT_EQ(fx_.cpu().DB, 0x08);
}

TEST_F(SwordBeam, StepEndsOffScreenAndOnAHit) {
  Beam b;
  b.offScreen = 1;
  step_set_up(fx_, b);
  fx_.call(kStep, kM1X1, GameFixture::Via::Jsl);
  EXPECT_EQ(fx_.wram8(0x7E0C4C), 0);
  fx_.start(kRows, kRowCount);
  b = Beam{};
  b.spriteHit = 1;
  b.dir = 2;
  step_set_up(fx_, b);
  fx_.call(kStep, kM1X1, GameFixture::Via::Jsl);
  EXPECT_EQ(fx_.wram8(0x7E0C4C), 0x04);
  EXPECT_EQ(fx_.wram8(0x7E0C6A), 7);
  EXPECT_EQ(fx_.wram8(0x7E0C92), 0x10);
  // Moved to ($03FF, $0201), then ($0000, $FFFA) added.
  EXPECT_EQ(fx_.wram8(0x7E0BFC), 0xFF);
  EXPECT_EQ(fx_.wram8(0x7E0C10), 0x03);
  EXPECT_EQ(fx_.wram8(0x7E0C06), 0xFB);
  EXPECT_EQ(fx_.wram8(0x7E0C1A), 0x01);
  EXPECT_EQ(fx_.wram16(0x7F580E), 0x0201);  // the work area keeps the moved centre
}

TEST_F(SwordBeam, MoversAgainstTheInterpreter) {
  for (uint8_t v : {0x00, 0x10, 0xFF, 0x81, 0x7F}) {
    for (uint8_t fraction : {0x00, 0xF0}) {
      for (uint32_t pc : {kMoveY, kMoveX}) {
        const auto set_up = [=](GameFixture &f) {
          f.cpu().DB = 0x0F;
          f.cpu().X = 1;
          f.wram8(0x7E0FA0, 4);
          f.wram8(0x7E0C23, v);
          f.wram8(0x7E0C2D, uint8_t(v + 3));
          f.wram8(0x7E0C37, fraction);
          f.wram8(0x7E0C41, fraction);
          f.wram8(0x7E0BFB, 0x00);
          f.wram8(0x7E0C0F, 0x01);
          f.wram8(0x7E0C05, 0xFF);
          f.wram8(0x7E0C19, 0x02);
        };
        EXPECT_EQ(fx_.compare_with_interpreter(pc, kM1X1, set_up), "") << int(v);
        EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
      }
    }
  }
  // $FF from fraction 0 moves by -1; then fraction $F0 + $F0 carries, +0.
  fx_.start(kRows, kRowCount);
  fx_.cpu().DB = 0x0F;
  fx_.cpu().X = 1;
  fx_.wram8(0x7E0C23, 0xFF);
  fx_.wram8(0x7E0C0F, 0x01);
  fx_.call(kMoveY, kM1X1);
  EXPECT_EQ(fx_.wram8(0x7E0BFB), 0xFF);
  EXPECT_EQ(fx_.wram8(0x7E0C0F), 0x00);
  EXPECT_EQ(fx_.wram8(0x7E0C37), 0xF0);
  fx_.call(kMoveY, kM1X1);
  EXPECT_EQ(fx_.wram8(0x7E0BFB), 0xFF);
  EXPECT_EQ(fx_.wram8(0x7E0C37), 0xE0);
  EXPECT_EQ(fx_.cpu().Y, 0xFF);
}

}  // namespace
