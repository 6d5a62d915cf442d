// The drop into the room below a pit and its landing (ground, pit again or deep
// water, the follower, the landing sounds), and the reset after a damaging pit.
// Callees are stand-ins that log their calls; the swim-state reset is the
// native routine on one side and its bytes on the other.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "support/asm816.h"
#include "support/game_fixture.h"

int HandleDungeonLandingFromPit_M1X1(CpuState *cpu);
int Ruza_ResetStateAfterDamagingPit_M0X1(CpuState *cpu);
int Ruza_ResetStateAfterDamagingPit_M1X1(CpuState *cpu);
int Ruza_ResetSwimmingState_M0X0(CpuState *cpu);
int Ruza_ResetSwimmingState_M0X1(CpuState *cpu);
int Ruza_ResetSwimmingState_M1X0(CpuState *cpu);
int Ruza_ResetSwimmingState_M1X1(CpuState *cpu);
int ResetAllAcceleration_M0X0(CpuState *cpu);
int ResetAllAcceleration_M0X1(CpuState *cpu);
int ResetAllAcceleration_M1X0(CpuState *cpu);
int ResetAllAcceleration_M1X1(CpuState *cpu);

namespace {

const DispatchEntry kRows[] = {
    {0x079520, {nullptr, nullptr, nullptr, HandleDungeonLandingFromPit_M1X1}, 0},
    {0x07983A,
     {Ruza_ResetSwimmingState_M0X0, Ruza_ResetSwimmingState_M0X1, Ruza_ResetSwimmingState_M1X0,
      Ruza_ResetSwimmingState_M1X1},
     0},
    {0x07984B,
     {nullptr, Ruza_ResetStateAfterDamagingPit_M0X1, nullptr, Ruza_ResetStateAfterDamagingPit_M1X1},
     0},
    {0x079873,
     {ResetAllAcceleration_M0X0, ResetAllAcceleration_M0X1, ResetAllAcceleration_M1X0,
      ResetAllAcceleration_M1X1},
     0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// $07:9520-$07:962A.
const char kLanding[] = R"(
  PHB
  PHK
  PLB
  JSL $0DA18E
  REP #$20
  LDA $22
  STA $0FC2
  LDA $20
  STA $0FC4
  SEP #$20
  LDA $11
  CMP #$07
  BNE animate
  STZ $4B
animate:
  LDA $1A
  AND #$03
  BNE move
  INC $5A
  LDA $5A
  CMP #$0A
  BNE move
  LDA #$06
  STA $5A
move:
  LDA #$04
  STA $67
  JSL $07E245
  REP #$20
  LDA $20
  BPL unsigned_test
  LDA $51
  BMI unsigned_test
  SEC
  SBC $20
  BMI land
  BRL leave
unsigned_test:
  LDA $51
  CMP $20
  BCC land
  BRL leave
land:
  LDA $51
  STA $20
  SEP #$20
  STZ $2E
  STZ $57
  STZ $5A
  STZ $5B
  STZ $5E
  STZ $B0
  STZ $11
  STZ $037B
  LDA $7EF3CC
  BEQ spot
  CMP #$03
  BEQ spot
  STZ $02F9
  CMP #$0D
  BNE restart
  LDA #$00
  STA $7EF3CC
  STZ $04B4
  STZ $04B5
  STA $7EF3D3
  BRA spot
restart:
  JSL $099EFC
spot:
  LDY #$00
  JSR $D077
  LDA $0359
  AND #$01
  BEQ nearby
  LDA #$24
  JSR $8028
nearby:
  JSR $CF12
  LDA $012E
  AND #$3F
  CMP #$24
  BEQ floor_kind
  LDA #$21
  JSR $8028
floor_kind:
  LDA $AD
  CMP #$02
  BNE water
  LDA $034C
  AND #$0F
  BEQ water
  LDA #$03
  STA $0322
water:
  LDA $0341
  AND #$0F
  CMP #$0F
  BNE not_deep
  LDA #$01
  STA $0345
  LDA $26
  STA $0340
  JSL $07983A
  LDA #$01
  STA $EE
  LDA #$15
  LDY #$00
  JSL $0998FC
  LDA #$04
  STA $5D
  JSR $AE54
  STZ $0308
  STZ $0309
  STZ $0376
  STZ $5E
  BRA leave
not_deep:
  LDY #$00
  LDA $59
  AND #$0F
  BEQ store_state
  LDY #$01
store_state:
  STY $5D
leave:
  SEP #$20
  PLB
  RTL
)";

// $07:983A-$07:9895.
const char kResets[] = R"(
  PHB
  PHK
  PLB
  STZ $02CB
  STZ $034F
  STZ $032A
  JSR $9873
  PLB
  RTL
after_pit:
  PHB
  PHK
  PLB
  JSL $07983A
  LDY #$00
  LDA $56
  BEQ store
  LDA $7EF357
  BNE store
  LDY #$17
store:
  STY $5D
  LDA $0340
  STA $26
  STZ $0345
  STZ $037B
  STZ $5A
  STZ $5B
  PLB
  RTL
reset_all:
  REP #$20
  STZ $032F
  STZ $0331
  STZ $0326
  STZ $0328
  STZ $032B
  STZ $032D
  STZ $033C
  STZ $033E
  STZ $0334
  STZ $0336
  SEP #$20
  RTS
)";

// Stand-ins: the velocity step adds the word at $1F02 to player_y; the tile
// probes load the flag bytes from $1F01 and $1F03-$1F05; the rest count calls.
void add_callees(GameFixture &fx) {
  fx.code(0x0DA18E, "INC $1F20\nRTL");
  fx.code(0x07E245, "REP #$20\nLDA $20\nCLC\nADC $1F02\nSTA $20\nSEP #$20\nRTL");
  fx.code(0x099EFC, "INC $1F21\nRTL");
  fx.code(0x07D077, "LDA $1F03\nSTA $0359\nLDA $1F04\nSTA $0341\nLDA $1F05\nSTA $034C\nRTS");
  fx.code(0x078028, "STA $012E\nRTS");
  fx.code(0x07CF12, "LDA $1F01\nSTA $59\nRTS");
  fx.code(0x0998FC, "INC $1F23\nRTL");
  fx.code(0x07AE54, "STZ $037B\nRTS");
}

class PitLanding : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(0x079520, kLanding);
    fx_.code(0x07983A, kResets);
    add_callees(fx_);
    fx_.start(kRows, kRowCount);
  }
  // A drop 4 pixels per frame toward Y $0100, one frame short of it.
  static void base(GameFixture &f) {
    f.cpu().DB = 0x7E;
    f.set_width(kM1X1);
    f.wram8(0x7E0011, 0x07);
    f.wram8(0x7E005A, 0x06);
    f.wram8(0x7E005B, 0x03);
    f.wram8(0x7E0057, 0x10);
    f.wram8(0x7E037B, 0x01);
    f.wram16(0x7E0051, 0x0100);
    f.wram16(0x7E0020, 0x00FE);
    f.wram16(0x7E0022, 0x0345);
    f.wram16(0x7E1F02, 0x0004);
  }
  GameFixture fx_;
};

TEST(PitLandingLayout, Addresses) {
  Asm816 a(0x079520);
  ASSERT_TRUE(a.assemble(kLanding)) << a.error();
  ASSERT_TRUE(a.finish()) << a.error();
  EXPECT_LE(a.pc(), 0x079639u);  // the base maximum speed word follows
  Asm816 r(0x07983A);
  ASSERT_TRUE(r.assemble(kResets)) << r.error();
  ASSERT_TRUE(r.finish()) << r.error();
  EXPECT_EQ(r.label("after_pit"), 0x07984Bu);
  EXPECT_EQ(r.label("reset_all"), 0x079873u);
}

struct Scenario {
  const char *what;
  std::function<void(GameFixture &)> set_up;
};

const Scenario kScenarios[] = {
    {"still falling", [](GameFixture &f) { f.wram16(0x7E1F02, 0x0001); }},
    {"lands on the ground", [](GameFixture &f) { f.wram8(0x7E001A, 0x04); }},
    {"equal Y does not land", [](GameFixture &f) { f.wram16(0x7E1F02, 0x0002); }},
    {"animation wraps 9 to 6",
     [](GameFixture &f) {
       f.wram8(0x7E005A, 0x09);
       f.wram16(0x7E1F02, 0x0000);
     }},
    {"other submodule keeps visibility",
     [](GameFixture &f) {
       f.wram8(0x7E0011, 0x05);
       f.wram8(0x7E004B, 0x0C);
       f.wram16(0x7E1F02, 0x0000);
     }},
    {"above the map: sign of the difference",
     [](GameFixture &f) {
       f.wram16(0x7E0020, 0xFFEC);
       f.wram16(0x7E0051, 0x0040);
     }},
    {"both negative: unsigned",
     [](GameFixture &f) {
       f.wram16(0x7E0020, 0xFFEC);
       f.wram16(0x7E0051, 0xFFE0);
     }},
    {"negative lands past a positive target",
     [](GameFixture &f) {
       f.wram16(0x7E0020, 0x9000);
       f.wram16(0x7E0051, 0x1000);
     }},
    {"follower restarted",
     [](GameFixture &f) {
       f.wram8(0x7EF3CC, 0x05);
       f.wram8(0x7E02F9, 0x01);
     }},
    {"follower $03 kept",
     [](GameFixture &f) {
       f.wram8(0x7EF3CC, 0x03);
       f.wram8(0x7E02F9, 0x01);
     }},
    {"follower $0D dropped",
     [](GameFixture &f) {
       f.wram8(0x7EF3CC, 0x0D);
       f.wram8(0x7E04B4, 0x07);
       f.wram8(0x7E04B5, 0x08);
       f.wram8(0x7EF3D3, 0x09);
     }},
    {"splash sound blocks the landing sound", [](GameFixture &f) { f.wram8(0x7E1F03, 0x01); }},
    {"floor kind with var AD 2",
     [](GameFixture &f) {
       f.wram8(0x7E00AD, 0x02);
       f.wram8(0x7E1F05, 0x30 | 0x04);
     }},
    {"lands in deep water",
     [](GameFixture &f) {
       f.wram8(0x7E1F04, 0x0F);
       f.wram8(0x7E1F01, 0x0F);
       f.wram8(0x7E0026, 0x06);
       f.wram8(0x7E0308, 0x01);
       f.wram8(0x7E0309, 0x02);
       f.wram16(0x7E0336, 0x1234);
     }},
    {"shallow: lands on a pit again",
     [](GameFixture &f) {
       f.wram8(0x7E1F04, 0x07);
       f.wram8(0x7E1F01, 0x02);
     }},
};

TEST_F(PitLanding, MatchesTheInterpreter) {
  for (const Scenario &s : kScenarios) {
    const auto set_up = [&s](GameFixture &f) {
      base(f);
      s.set_up(f);
    };
    EXPECT_EQ(fx_.compare_with_interpreter(0x079520, kM1X1, set_up, GameFixture::Via::Jsl), "")
        << s.what;
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << s.what;
  }
}

TEST_F(PitLanding, LandsOnTheGroundAndSignalsTheModule) {
  base(fx_);
  fx_.wram8(0x7E001A, 0x01);
  fx_.call(0x079520, kM1X1, GameFixture::Via::Jsl);
  fx_.expect_wram_changes({
      {0x7E0011, 0x00},
      {0x7E0020, 0x00},
      {0x7E0021, 0x01},
      {0x7E0057, 0x00},
      {0x7E005A, 0x00},
      {0x7E005B, 0x00},
      {0x7E037B, 0x00},
      {0x7E0067, 0x04},
      {0x7E0FC2, 0x45},
      {0x7E0FC3, 0x03},
      {0x7E0FC4, 0xFE},
      {0x7E1F20, 0x01},
  });
  EXPECT_EQ(fx_.wram8(0x7E012E), 0x21);  // the landing sound (stack page: not in the diff)
  EXPECT_EQ(fx_.cpu().DB, 0x7E);
}

TEST_F(PitLanding, DeepWaterStartsSwimming) {
  base(fx_);
  fx_.wram8(0x7E1F04, 0x0F);
  fx_.wram8(0x7E1F01, 0x0F);
  fx_.wram8(0x7E0026, 0x06);
  fx_.call(0x079520, kM1X1, GameFixture::Via::Jsl);
  EXPECT_EQ(fx_.wram8(0x7E005D), 0x04);
  EXPECT_EQ(fx_.wram8(0x7E0345), 0x01);
  EXPECT_EQ(fx_.wram8(0x7E0340), 0x06);
  EXPECT_EQ(fx_.wram8(0x7E00EE), 0x01);
  EXPECT_EQ(fx_.wram8(0x7E1F23), 0x01);  // splash
}

TEST_F(PitLanding, ResetAfterDamagingPit) {
  const struct {
    GameWidth w;
    uint8_t var56, guard, state;
  } cases[] = {{kM1X1, 0, 0, 0x00}, {kM1X1, 1, 0, 0x17}, {kM0X1, 1, 1, 0x00}, {kM0X1, 1, 0, 0x17}};
  for (const auto &c : cases) {
    const auto set_up = [&c](GameFixture &f) {
      f.cpu().DB = 0x7E;
      f.set_width(c.w);
      f.wram8(0x7E0056, c.var56);
      f.wram8(0x7EF357, c.guard);
      f.wram8(0x7E0340, 0x0A);
      f.wram8(0x7E0345, 1);
      f.wram8(0x7E037B, 1);
      f.wram8(0x7E005A, 6);
      f.wram8(0x7E005B, 3);
      f.wram8(0x7E005D, 4);
      f.wram8(0x7E02CB, 0x11);
    };
    EXPECT_EQ(fx_.compare_with_interpreter(0x07984B, c.w, set_up, GameFixture::Via::Jsl), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    fx_.start(kRows, kRowCount);
    set_up(fx_);
    fx_.call(0x07984B, c.w, GameFixture::Via::Jsl);
    fx_.expect_wram_changes({{0x7E005D, c.state},
                             {0x7E0026, 0x0A},
                             {0x7E0345, 0},
                             {0x7E037B, 0},
                             {0x7E005A, 0},
                             {0x7E005B, 0},
                             {0x7E02CB, 0}});
    EXPECT_EQ(fx_.cpu().Y, c.state);
    EXPECT_EQ(fx_.cpu().m, 1);
  }
}

}  // namespace
