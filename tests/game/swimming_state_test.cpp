// Player state $04, swimming, and the movement step of the acceleration model:
// the hit hand-over, the ability check, the treading and moving poses, the
// 32-frame stroke, the direction input and the rest on ice. Callees are
// stand-ins that count their calls in $1F30-$1F3E.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "support/asm816.h"
#include "support/game_fixture.h"

int PlayerHandler_04_Swimming_M1X1(CpuState *cpu);
int Ruza_HandleSwimMovements_M1X1(CpuState *cpu);

namespace {

const DispatchEntry kRows[] = {
    {0x07963B, {nullptr, nullptr, nullptr, PlayerHandler_04_Swimming_M1X1}, 0},
    {0x079715, {nullptr, nullptr, nullptr, Ruza_HandleSwimMovements_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// $07:963B-$07:9784.
const char kSwimming[] = R"(
  LDA $4D
  BEQ not_hit
  LDA #$02
  STA $5D
  STZ $25
  JSR $9873
  STZ $032A
  STZ $034F
  LDA $50
  AND #$FE
  STA $50
  BRL $86B5
not_hit:
  STZ $3A
  STZ $3C
  STZ $3D
  STZ $79
  STZ $0308
  STZ $0309
  LDA $7EF356
  BNE able
  RTS
able:
  LDA $033C
  ORA $033D
  ORA $033E
  ORA $033F
  BNE moving
  LDA $032B
  CMP #$02
  BEQ tread
  LDA $032D
  CMP #$02
  BEQ tread
  JSR $9873
tread:
  LDA $2E
  AND #$01
  STA $2E
  INC $2D
  LDA $2D
  CMP #$10
  BCC stroke
  STZ $2D
  STZ $02CC
  LDA $2E
  AND #$01
  EOR #$01
  STA $2E
  BRA stroke
moving:
  INC $2D
  LDA $2D
  CMP #$08
  BCC stroke
  STZ $2D
  LDA $2E
  INC A
  AND #$03
  STA $2E
  TAX
  LDA $9635,X
  STA $02CC
stroke:
  LDA $034F
  BNE stroke_step
  LDA $033C
  ORA $033D
  ORA $033E
  ORA $033F
  BEQ movements
  LDA $F6
  AND #$80
  STA $00
  LDA $F4
  ORA $00
  AND #$C0
  BEQ movements
  STA $034F
  LDA #$25
sound:
  JSR $8028
  LDA #$01
  STA $032A
  LDA #$07
  STA $02CB
  JSR $98A8
stroke_step:
  DEC $02CB
  BPL movements
  LDA #$07
  STA $02CB
  INC $032A
  LDA $032A
  CMP #$05
  BNE movements
  STZ $032A
  LDA $034F
  AND #$3F
  STA $034F
movements:
  LDA $49
  AND #$0F
  BNE input
  LDA $F0
  AND #$0F
  BNE input
  STZ $30
  STZ $31
flag:
  JSR $9785
  LDA $034A
  BNE ice
  LDA $5D
  CMP #$04
  BEQ tail
  STZ $2E
  BRA tail
ice:
  LDA $0372
  BEQ at_rest
  LDA $0340
  BRA input
at_rest:
  LDA $033C
  ORA $033D
  ORA $033E
  ORA $033F
  BNE tail
  STZ $48
  JSL $07983A
  BRA tail
input:
  CMP $0340
  BEQ same_input
  STZ $2A
  STZ $2B
  STZ $6B
  STZ $48
same_input:
  STA $0340
set_ice:
  JSR $97A6
  JSR $97C7
  JSR $9903
tail:
  JSR $B64F
  JSL $07E245
  JSR $B7C7
  JSL $07E6A6
  STZ $0302
camera:
  JSR $E8F0
  RTS
end:
)";

void add_callees(GameFixture &fx) {
  fx.code(0x079873, "INC $1F30\nRTS");
  fx.code(0x078028, "STA $012E\nINC $1F3E\nRTS");
  fx.code(0x0798A8, "INC $1F31\nRTS");
  fx.code(0x0786B5, "INC $1F32\nRTS");
  fx.code(0x079785, "INC $1F33\nRTS");
  fx.code(0x07983A, "INC $1F34\nRTL");
  fx.code(0x0797A6, "INC $1F35\nRTS");
  fx.code(0x0797C7, "INC $1F36\nRTS");
  fx.code(0x079903, "INC $1F37\nRTS");
  fx.code(0x07B64F, "INC $1F38\nRTS");
  fx.code(0x07E245, "INC $1F39\nRTL");
  fx.code(0x07B7C7, "INC $1F3A\nRTS");
  fx.code(0x07E6A6, "INC $1F3B\nRTL");
  fx.code(0x07E8F0, "LDA $0302\nSTA $1F3D\nINC $1F3C\nRTS");
}

class Swimming : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(0x07963B, kSwimming);
    fx_.rom().put_bytes(0x079635, {0x11, 0x22, 0x33, 0x44});
    add_callees(fx_);
    fx_.start(kRows, kRowCount);
  }
  static void base(GameFixture &f) {
    f.cpu().DB = 0x07;
    f.set_width(kM1X1);
    f.wram8(0x7E005D, 0x04);
    f.wram8(0x7EF356, 0x01);
    f.wram8(0x7E0302, 0x01);
    for (uint32_t a : {0x7E003A, 0x7E003C, 0x7E003D, 0x7E0079, 0x7E0308, 0x7E0309})
      f.wram8(a, 0x5A);
  }
  GameFixture fx_;
};

TEST(SwimmingLayout, Addresses) {
  Asm816 a(0x07963B);
  ASSERT_TRUE(a.assemble(kSwimming)) << a.error();
  ASSERT_TRUE(a.finish()) << a.error();
  EXPECT_EQ(a.label("sound"), 0x0796E6u);
  EXPECT_EQ(a.label("movements"), 0x079715u);
  EXPECT_EQ(a.label("flag"), 0x079725u);
  EXPECT_EQ(a.label("set_ice"), 0x079767u);
  EXPECT_EQ(a.label("tail"), 0x079770u);
  EXPECT_EQ(a.label("camera"), 0x079781u);
  EXPECT_EQ(a.label("end"), 0x079785u);
}

struct Scenario {
  const char *what;
  std::function<void(GameFixture &)> set_up;
};

const Scenario kScenarios[] = {
    {"hit: recoil state",
     [](GameFixture &f) {
       f.wram8(0x7E004D, 1);
       f.wram8(0x7E0050, 0x03);
       f.wram8(0x7E034F, 0x80);
       f.wram8(0x7E032A, 2);
     }},
    {"no swimming ability", [](GameFixture &f) { f.wram8(0x7EF356, 0); }},
    {"treading, toggle due",
     [](GameFixture &f) {
       f.wram8(0x7E002D, 0x0F);
       f.wram8(0x7E002E, 0x03);
       f.wram8(0x7E02CC, 0x44);
     }},
    {"treading, turning around",
     [](GameFixture &f) {
       f.wram8(0x7E032D, 0x02);
       f.wram8(0x7E002D, 0x20);
     }},
    {"press from a standstill",
     [](GameFixture &f) {
       f.wram8(0x7E00F6, 0x80);
       f.wram8(0x7E00F4, 0x40);
     }},
    {"moving, step due, A and B pressed",
     [](GameFixture &f) {
       f.wram8(0x7E033F, 0x01);
       f.wram8(0x7E002D, 0x07);
       f.wram8(0x7E002E, 0x03);
       f.wram8(0x7E00F6, 0x80);
       f.wram8(0x7E00F4, 0x80);
       f.wram8(0x7E00F0, 0x08);
     }},
    {"moving, Y pressed",
     [](GameFixture &f) {
       f.wram8(0x7E033C, 0x20);
       f.wram8(0x7E00F4, 0x40);
       f.wram8(0x7E0049, 0x02);
       f.wram8(0x7E0340, 0x02);
     }},
    {"stroke step advances",
     [](GameFixture &f) {
       f.wram8(0x7E033C, 0x20);
       f.wram8(0x7E034F, 0x40);
       f.wram8(0x7E032A, 0x02);
       f.wram8(0x7E02CB, 0x00);
       f.wram8(0x7E00F6, 0x80);
     }},
    {"stroke ends",
     [](GameFixture &f) {
       f.wram8(0x7E033C, 0x20);
       f.wram8(0x7E034F, 0xC5);
       f.wram8(0x7E032A, 0x04);
       f.wram8(0x7E02CB, 0x00);
     }},
    {"direction change",
     [](GameFixture &f) {
       f.wram8(0x7E00F0, 0x0A);
       f.wram8(0x7E0340, 0x02);
       for (uint32_t a : {0x7E002A, 0x7E002B, 0x7E006B, 0x7E0048}) f.wram8(a, 0x77);
     }},
    {"ice, dashing, no input",
     [](GameFixture &f) {
       f.wram8(0x7E034A, 1);
       f.wram8(0x7E0372, 1);
       f.wram8(0x7E0340, 0x04);
       f.wram8(0x7E002A, 0x77);
     }},
    {"ice, sliding",
     [](GameFixture &f) {
       f.wram8(0x7E034A, 1);
       f.wram8(0x7E033E, 0x10);
     }},
    {"ice, at rest",
     [](GameFixture &f) {
       f.wram8(0x7E034A, 2);
       f.wram8(0x7E0048, 0x55);
     }},
};

TEST_F(Swimming, MatchesTheInterpreter) {
  for (const Scenario &s : kScenarios) {
    const auto set_up = [&s](GameFixture &f) {
      base(f);
      s.set_up(f);
    };
    EXPECT_EQ(fx_.compare_with_interpreter(0x07963B, kM1X1, set_up), "") << s.what;
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << s.what;
  }
}

TEST_F(Swimming, MovementStepOutsideTheSwimmingState) {
  for (uint8_t state : {0x00, 0x04}) {
    const auto set_up = [state](GameFixture &f) {
      base(f);
      f.wram8(0x7E005D, state);
      f.wram8(0x7E002E, 0x02);
    };
    EXPECT_EQ(fx_.compare_with_interpreter(0x079715, kM1X1, set_up), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    fx_.start(kRows, kRowCount);
    set_up(fx_);
    fx_.call(0x079715, kM1X1);
    EXPECT_EQ(fx_.wram8(0x7E002E), state == 4 ? 0x02 : 0x00);
    EXPECT_EQ(fx_.wram8(0x7E1F3D), 0x00);  // limit flag cleared before the camera step
  }
}

TEST_F(Swimming, HitHandsOverToRecoil) {
  base(fx_);
  fx_.wram8(0x7E004D, 1);
  fx_.wram8(0x7E0050, 0x03);
  fx_.wram8(0x7E0025, 0x09);
  fx_.wram8(0x7E034F, 0x80);
  fx_.wram8(0x7E032A, 2);
  fx_.wram8(0x7E02CB, 3);
  fx_.call(0x07963B, kM1X1);
  fx_.expect_wram_changes({{0x7E005D, 0x02},
                           {0x7E0025, 0x00},
                           {0x7E034F, 0x00},
                           {0x7E032A, 0x00},
                           {0x7E0050, 0x02},
                           {0x7E1F30, 1},
                           {0x7E1F32, 1}});
}

TEST_F(Swimming, AStrokeLastsThirtyTwoFramesWithOneSound) {
  base(fx_);
  fx_.wram8(0x7E033E, 0x30);
  fx_.wram8(0x7E00F4, 0x80);
  int frames = 0;
  do {
    fx_.call(0x07963B, kM1X1);
    fx_.wram8(0x7E00F4, 0x00);
    ++frames;
    EXPECT_EQ(fx_.wram8(0x7E032A), frames < 32 ? 1 + (frames - 1 + 1) / 8 : 0) << frames;
  } while (fx_.wram8(0x7E034F) != 0 && frames < 40);
  EXPECT_EQ(frames, 32);
  EXPECT_EQ(fx_.wram8(0x7E1F3E), 1);
  EXPECT_EQ(fx_.wram8(0x7E1F31), 1);  // ceilings raised once
  EXPECT_EQ(fx_.wram8(0x7E012E), 0x25);
}

}  // namespace
