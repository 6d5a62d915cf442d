// The overworld ledge jumps: the shared airborne phase and landing, the
// sideways hop, the sideways leap of states $0F/$10, and the diagonal hop with
// its landing search. Callees are stand-ins (the tile probes play scripted
// flag bytes, the move adds whole pixels of the altitude speed).
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "support/asm816.h"
#include "support/game_fixture.h"

int RuzaState_HandlingJump_M1X1(CpuState *cpu);
int RuzaState_HoppingHorizontallyOW_M1X1(CpuState *cpu);
int RuzaState_0F_M1X1(CpuState *cpu);
int RuzaState_HoppingDiagonallyDownOW_M1X1(CpuState *cpu);
int RuzaHop_FindLandingSpotDiagonallyDown_M0X1(CpuState *cpu);
int RuzaHop_FindLandingSpotDiagonallyDown_M1X1(CpuState *cpu);

namespace {

const DispatchEntry kRows[] = {
    {0x078A05, {nullptr, nullptr, nullptr, RuzaState_HandlingJump_M1X1}, 0},
    {0x078B74, {nullptr, nullptr, nullptr, RuzaState_HoppingHorizontallyOW_M1X1}, 0},
    {0x078C69, {nullptr, nullptr, nullptr, RuzaState_0F_M1X1}, 0},
    {0x078E15, {nullptr, nullptr, nullptr, RuzaState_HoppingDiagonallyDownOW_M1X1}, 0},
    {0x078E7B,
     {nullptr, RuzaHop_FindLandingSpotDiagonallyDown_M0X1, nullptr,
      RuzaHop_FindLandingSpotDiagonallyDown_M1X1},
     0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// $07:8A05-$07:8AC4.
const char kJump[] = R"(
  LDA $0362
  STA $29
  LDA $0363
  STA $02C7
  LDA $0364
  STA $24
  LDA #$02
  STA $00
  JSR $8946
move:
  JSL $07E370
  LDA $29
  BPL airborne
  CMP #$A0
  BCS ground_test
  LDA #$A0
  STA $29
ground_test:
  LDA $24
  CMP #$F0
  BCS land
airborne:
  LDA $0364
  SEC
  SBC $24
  STA $30
save:
  LDA $29
  STA $0362
  LDA $02C7
  STA $0363
  LDA $24
  STA $0364
  RTS
land:
  STZ $24
  STZ $25
  LDA $5D
  CMP #$0C
  BEQ probe
  CMP #$0E
  BNE splash
probe:
  LDY #$00
  JSR $D077
  LDA $0341
  AND #$01
  BEQ not_deep
  LDA #$04
  STA $5D
  JSR $8C44
  JSR $9D84
  LDA #$15
  LDY #$00
  JSL $0998FC
  BRA splash
not_deep:
  LDA $59
  AND #$01
  BEQ splash
  LDA #$09
  STA $5C
  STZ $5A
  LDA #$01
  STA $5B
  STA $5D
  BRA invulnerable
splash:
  JSR $8F1D
  LDA $5D
  CMP #$04
  BEQ invulnerable
  LDA $0345
  BNE invulnerable
  LDA #$21
  JSR $8028
invulnerable:
  LDA $5D
  CMP #$04
  BNE landed
  LDA $02E0
  BNE landed
  STZ $037B
landed:
  STZ $78
  STZ $4D
  LDA #$FF
  STA $29
  STA $24
  STA $25
  STZ $46
  LDA $1B
  BNE landed_save
  STZ $EE
landed_save:
  BRL save
end:
)";

// $07:8B74-$07:8B89.
const char kSideways[] =
    "LDX #$01\nLDA $28\nBPL facing\nINX\nfacing: TXA\nORA #$04\nSTA $67\nSTZ $50\nSTZ $27\n"
    "STZ $0351\nBRL $8A05\n";

// $07:8C69-$07:8CCA.
const char kLeap[] = R"(
  LDY #$03
  LDA $28
  BPL facing
  DEY
facing:
  STY $66
  STZ $50
  STZ $27
  STZ $0351
  LDA $46
  BNE jump
  LDA $0362
  BNE jump
  LDA $5D
  SEC
  SBC #$0F
  TAX
  ASL A
  ASL A
  STA $00
  LDA $8C65,X
  CPY #$02
  BNE speed
  EOR #$FF
  INC A
speed:
  STA $28
  LDA $24
  CMP #$FF
  BNE height
  LDA #$00
height:
  CLC
  ADC $8C67,X
  STA $0364
  STA $24
  TXA
  ASL A
  TAX
  REP #$20
  LDA $20
  CLC
  ADC $8C61,X
  STA $20
  SEP #$20
  LDA $20
  STA $3E
  LDA $21
  STA $40
  LDA $1B
  BNE jump
  LDA #$02
  STA $EE
jump:
  BRL $8A05
)";

// $07:8E15-$07:8F19.
const char kDiagonal[] = R"(
  LDY #$03
  LDA $28
  BPL facing
  DEY
facing:
  STY $66
  STZ $50
  STZ $27
  STZ $0351
  LDA $46
  BNE jump
  LDA $0362
  BNE jump
  LDA #$01
  STA $66
  PHY
  LDA $22
  PHA
  LDA $23
  PHA
  LDA #$20
  JSR $8028
  JSR $8E7B
  PLA
  STA $23
  PLA
  STA $22
  PLX
  REP #$20
  LDA $20
  SEC
  SBC $32
  LSR A
  LSR A
  LSR A
  TAY
  SEP #$20
  LDA $8DFD,Y
  CPX #$02
  BNE speed
  EOR #$FF
  INC A
speed:
  STA $28
  LDA $1B
  BNE jump
  LDA #$02
  STA $EE
jump:
  BRL $8A05
  .db $00
tables:
  .dw $FFF8, $0008
  .dw $FFF8, $0010, $0000, $0004
  .db $03, $06
search:
  LDA $21
  STA $33
  LDA $20
  STA $32
  SEC
  SBC $3E
  STA $30
next_step:
  LDY #$00
  LDA $28
  BMI step
  LDY #$02
step:
  PHY
  REP #$20
  LDA $22
  CLC
  ADC $8E6D,Y
  STA $22
  LDA $66
  AND #$00FF
  ASL A
  TAY
  LDA $20
  CLC
  ADC $8E71,Y
  STA $20
  SEP #$20
probe:
  JSR $CDCB
  PLY
  TYA
  LSR A
  TAY
  LDA $8E79,Y
  STA $72
  LDA $0343
  ORA $035B
  ORA $0357
  ORA $0341
  AND $72
  CMP $72
  BNE next_step
  LDA $0341
  AND $72
  BEQ landing_row
  LDA #$01
  STA $0345
  LDA #$02
  STA $4D
  LDA $0026
  STA $0340
reset:
  JSL $07983A
  STZ $5E
  STZ $0376
landing_row:
  LDA $66
  ASL A
  TAY
  REP #$20
  LDA $20
  CLC
  ADC $8E75,Y
  STA $20
  SEP #$20
  LDA $20
  STA $3E
  LDA $21
  STA $40
  LDA #$01
  STA $46
  LDA $24
  STA $00
  STZ $01
  REP #$20
  LDA $20
  SEC
  SBC $32
  CLC
  ADC $00
  STA $0364
  STA $24
  SEP #$20
last:
  RTS
)";

// The search's probe plays row n of the script at $1F50 ($0343) and $1F58
// ($0341); the landing probe reads $1F03 ($0341 bits) and $1F04 (pit bits).
void add_callees(GameFixture &fx) {
  fx.code(0x07CDCB,
          "STY $1F48\nLDX $1F40\nLDA $1F50,X\nSTA $0343\nLDA $1F58,X\nSTA $0341\n"
          "STZ $59\nSTZ $035B\nSTZ $0357\nINC $1F40\nRTS");
  fx.code(0x07D077, "LDA $1F03\nSTA $0341\nLDA $1F04\nSTA $59\nRTS");
  fx.code(0x07983A, "INC $1F34\nRTL");
  fx.code(0x078028, "STA $012E\nINC $1F3E\nRTS");
  fx.code(0x078946, "LDA $29\nSEC\nSBC $00\nSTA $29\nRTS");
  fx.code(0x07E370,
          "LDA $4D\nBEQ done\nLDA $29\nREP #$20\nAND #$00FF\nCMP #$0080\nBCC up\n"
          "ORA #$FF00\nup: CLC\nADC $24\nSTA $24\nSEP #$20\ndone: RTL");
  fx.code(0x078F1D, "LDA $1F10\nSTA $5D\nRTS");
  fx.code(0x078C44, "INC $1F44\nLDA #$01\nSTA $0345\nRTS");
  fx.code(0x079D84, "INC $1F45\nRTS");
  fx.code(0x0998FC, "INC $1F46\nRTL");
}

void script(GameFixture &f, const std::vector<std::vector<uint8_t>> &rows) {
  for (size_t i = 0; i < rows.size(); ++i) {
    f.wram8(0x7E1F50 + uint32_t(i), rows[i][0]);
    f.wram8(0x7E1F58 + uint32_t(i), rows[i][1]);
  }
}

class LedgeJump : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(0x078A05, kJump);
    fx_.code(0x078B74, kSideways);
    fx_.code(0x078C69, kLeap);
    fx_.code(0x078E15, kDiagonal);
    // Leap: Y offsets, speeds, heights.
    fx_.rom().put_bytes(0x078C61, {0x10, 0x00, 0xF0, 0xFF, 0x18, 0x20, 0x0C, 0x14});
    // Diagonal hop speeds by drop rows.
    fx_.rom().put_bytes(0x078DFD, {0x08, 0x0A, 0x0C, 0x0E, 0x10, 0x12, 0x14, 0x16});
    add_callees(fx_);
    fx_.start(kRows, kRowCount);
  }
  static void base(GameFixture &f) {
    f.cpu().DB = 0x07;
    f.set_width(kM1X1);
    f.wram16(0x7E0020, 0x0400);
    f.wram16(0x7E0022, 0x0280);
    f.wram8(0x7E003E, 0xF8);
    f.wram8(0x7E0026, 0x05);
    f.wram8(0x7E037B, 0x01);
    f.wram8(0x7E0078, 0x01);
  }
  GameFixture fx_;
};

TEST(LedgeJumpLayout, Addresses) {
  Asm816 j(0x078A05);
  ASSERT_TRUE(j.assemble(kJump)) << j.error();
  ASSERT_TRUE(j.finish()) << j.error();
  EXPECT_EQ(j.label("move"), 0x078A1Cu);
  EXPECT_LE(j.label("end"), 0x078AC9u);
  Asm816 d(0x078E15);
  ASSERT_TRUE(d.assemble(kDiagonal)) << d.error();
  ASSERT_TRUE(d.finish()) << d.error();
  EXPECT_EQ(d.label("tables"), 0x078E6Du);
  EXPECT_EQ(d.label("search"), 0x078E7Bu);
  EXPECT_EQ(d.label("next_step"), 0x078E88u);
  EXPECT_EQ(d.label("probe"), 0x078EACu);
  EXPECT_EQ(d.label("reset"), 0x078EE0u);
  EXPECT_LE(d.label("last"), 0x078F1Cu);
  Asm816 l(0x078C69);
  ASSERT_TRUE(l.assemble(kLeap)) << l.error();
  ASSERT_TRUE(l.finish()) << l.error();
  EXPECT_LE(l.pc(), 0x078D2Bu);
}

// The search entered with a 16-bit accumulator: word copies into $32-$34 and
// $30-$31, and a first step that follows the sign of $29.
TEST_F(LedgeJump, SearchEntryBlockAtSixteenBits) {
  const auto set_up = [](GameFixture &f) {
    base(f);
    f.set_width(kM0X1);
    f.wram8(0x7E0066, 1);
    f.wram8(0x7E0029, 0x80);    // the first step follows $29's sign
    script(f, {{0x03, 0x00}});  // mask $03 of the left step: found at once
  };
  EXPECT_EQ(fx_.compare_with_interpreter(0x078E7B, kM0X1, set_up), "");
  EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  fx_.start(kRows, kRowCount);
  set_up(fx_);
  fx_.call(0x078E7B, kM0X1);
  EXPECT_EQ(fx_.wram16(0x7E0022), 0x0278);  // stepped left
  EXPECT_EQ(fx_.wram8(0x7E0034), 0x80);     // player_x low byte
  EXPECT_EQ(fx_.wram16(0x7E0030), uint16_t(0x0400 - 0x00F8));
  EXPECT_EQ(fx_.cpu().m, 1);
}

struct Scenario {
  const char *what;
  uint32_t entry;
  std::function<void(GameFixture &)> set_up;
};

const Scenario kScenarios[] = {
    {"jump: rising", 0x078A05,
     [](GameFixture &f) {
       f.wram8(0x7E005D, 0x0C);
       f.wram8(0x7E004D, 2);
       f.wram8(0x7E0362, 0x20);
       f.wram8(0x7E0363, 0x44);
       f.wram8(0x7E0364, 0x10);
     }},
    {"jump: $85 raised to $A0", 0x078A05,
     [](GameFixture &f) {
       f.wram8(0x7E005D, 0x0C);
       f.wram8(0x7E004D, 2);
       f.wram8(0x7E0362, 0x85);
       f.wram8(0x7E0364, 0x60);
     }},
    {"jump: $EF stays up", 0x078A05,
     [](GameFixture &f) {
       f.wram8(0x7E005D, 0x0C);
       f.wram8(0x7E004D, 2);
       f.wram8(0x7E0362, 0xF1);
       f.wram8(0x7E0364, 0x00);
     }},
    {"jump: lands on the ground", 0x078A05,
     [](GameFixture &f) {
       f.wram8(0x7E005D, 0x0E);
       f.wram8(0x7E004D, 2);
       f.wram8(0x7E0362, 0xF2);
       f.wram8(0x7E0364, 0x00);
       f.wram8(0x7E00EE, 0x02);
     }},
    {"jump: lands in deep water", 0x078A05,
     [](GameFixture &f) {
       f.wram8(0x7E005D, 0x0C);
       f.wram8(0x7E004D, 2);
       f.wram8(0x7E0362, 0xF2);
       f.wram8(0x7E1F03, 0x01);
       f.wram8(0x7E1F10, 0x04);
     }},
    {"jump: bunny in deep water stays invulnerable", 0x078A05,
     [](GameFixture &f) {
       f.wram8(0x7E005D, 0x0C);
       f.wram8(0x7E004D, 2);
       f.wram8(0x7E0362, 0xF2);
       f.wram8(0x7E1F03, 0x01);
       f.wram8(0x7E1F10, 0x04);
       f.wram8(0x7E02E0, 0x01);
       f.wram8(0x7E001B, 0x01);
     }},
    {"jump: lands on a pit", 0x078A05,
     [](GameFixture &f) {
       f.wram8(0x7E005D, 0x0E);
       f.wram8(0x7E004D, 2);
       f.wram8(0x7E0362, 0xF2);
       f.wram8(0x7E1F04, 0x01);
     }},
    {"jump: the leap never probes", 0x078A05,
     [](GameFixture &f) {
       f.wram8(0x7E005D, 0x10);
       f.wram8(0x7E004D, 2);
       f.wram8(0x7E0362, 0xF2);
       f.wram8(0x7E1F03, 0x01);
       f.wram8(0x7E1F04, 0x01);
     }},
    {"sideways right", 0x078B74,
     [](GameFixture &f) {
       f.wram8(0x7E005D, 0x0C);
       f.wram8(0x7E004D, 2);
       f.wram8(0x7E0362, 0x10);
     }},
    {"sideways left", 0x078B74,
     [](GameFixture &f) {
       f.wram8(0x7E005D, 0x0C);
       f.wram8(0x7E0028, 0xF0);
       f.wram8(0x7E0362, 0x10);
     }},
    {"leap $0F set-up on the ground", 0x078C69,
     [](GameFixture &f) {
       f.wram8(0x7E005D, 0x0F);
       f.wram8(0x7E0024, 0xFF);
     }},
    {"leap $10 set-up to the left, indoors", 0x078C69,
     [](GameFixture &f) {
       f.wram8(0x7E005D, 0x10);
       f.wram8(0x7E0028, 0x80);
       f.wram8(0x7E0024, 0xF5);
       f.wram8(0x7E001B, 0x01);
     }},
    {"leap under way", 0x078C69,
     [](GameFixture &f) {
       f.wram8(0x7E005D, 0x0F);
       f.wram8(0x7E0046, 0x01);
       f.wram8(0x7E0362, 0x05);
       f.wram8(0x7E0364, 0x20);
       f.wram8(0x7E004D, 2);
     }},
    {"diagonal set-up to the right", 0x078E15,
     [](GameFixture &f) {
       f.wram8(0x7E005D, 0x0E);
       f.wram8(0x7E0028, 0x00);
       script(f, {{0x02, 0x00}, {0x06, 0x00}});
     }},
    {"diagonal set-up to the left into deep water", 0x078E15,
     [](GameFixture &f) {
       f.wram8(0x7E005D, 0x0E);
       f.wram8(0x7E0028, 0xF0);
       f.wram8(0x7E0024, 0x07);
       script(f, {{0x00, 0x01}, {0x01, 0x02}, {0x00, 0x03}});
     }},
    {"diagonal under way", 0x078E15,
     [](GameFixture &f) {
       f.wram8(0x7E005D, 0x0E);
       f.wram8(0x7E0362, 0x10);
       f.wram8(0x7E004D, 2);
     }},
};

TEST_F(LedgeJump, MatchesTheInterpreter) {
  for (const Scenario &s : kScenarios) {
    const auto set_up = [&s](GameFixture &f) {
      base(f);
      s.set_up(f);
    };
    EXPECT_EQ(fx_.compare_with_interpreter(s.entry, kM1X1, set_up), "") << s.what;
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << s.what;
  }
}

TEST_F(LedgeJump, DiagonalSetUpKeepsXAndTakesTheSpeedByDrop) {
  base(fx_);
  fx_.wram8(0x7E005D, 0x0E);
  fx_.wram8(0x7E0028, 0xF0);
  script(fx_, {{0x00, 0x00}, {0x00, 0x00}, {0x03, 0x00}});
  fx_.call(0x078E15, kM1X1);
  // Three steps of $10 and the landing offset 4: a drop of $34 = 6 rows.
  EXPECT_EQ(fx_.wram16(0x7E0022), 0x0280);
  EXPECT_EQ(fx_.wram16(0x7E0020), 0x0434);
  EXPECT_EQ(fx_.wram8(0x7E0028), uint8_t(-0x14));
  EXPECT_EQ(fx_.wram8(0x7E0066), 0x01);
  EXPECT_EQ(fx_.wram8(0x7E00EE), 0x02);
  EXPECT_EQ(fx_.wram8(0x7E0046), 0x01);
}

TEST_F(LedgeJump, LeapFromTheGroundToTheLeft) {
  base(fx_);
  fx_.wram8(0x7E005D, 0x10);
  fx_.wram8(0x7E0028, 0xFE);
  fx_.wram8(0x7E0024, 0xFF);
  fx_.call(0x078C69, kM1X1);
  EXPECT_EQ(fx_.wram8(0x7E0066), 0x02);
  EXPECT_EQ(fx_.wram8(0x7E0028), uint8_t(-0x20));
  EXPECT_EQ(fx_.wram16(0x7E0020), 0x03F0);
  EXPECT_EQ(fx_.wram8(0x7E003E), 0xF0);
  EXPECT_EQ(fx_.wram8(0x7E0040), 0x03);
  // Starting altitude $14 (the ground counts as 0); the jump's first frame turns the
  // speed 0 into $FE (the altitude moves only while the aux state is set).
  EXPECT_EQ(fx_.wram8(0x7E0364), 0x14);
  EXPECT_EQ(fx_.wram8(0x7E0362), 0xFE);
}

TEST_F(LedgeJump, SearchWithoutALandingStopsAtTheStepLimit) {
  fx_.code(0x07CDCB, "STZ $0343\nSTZ $0341\nSTZ $59\nSTZ $035B\nSTZ $0357\nRTS");
  fx_.start(kRows, kRowCount);
  base(fx_);
  fx_.wram8(0x7E0066, 1);
  fx_.call(0x078E7B, kM1X1);
  EXPECT_EQ(fx_.wram16(0x7E0022), uint16_t(0x0280 + 256 * 8));
  EXPECT_EQ(fx_.wram8(0x7E0046), 0x01);
}

}  // namespace
