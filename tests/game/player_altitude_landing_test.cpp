// The player's gravity step, the switch into deep water and the choice of the
// player state after a landing: natively and against the interpreter running
// the same instructions, with logging stand-ins for the swimming reset, the
// splash, the quiet cape removal and the bunny's recache.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "runtime/revoze_ops.h"
#include "support/asm816.h"
#include "support/callee_log.h"
#include "support/game_fixture.h"

int Ruza_HandleChangeInZVelocity_M1X1(CpuState *cpu);
int Player_ChangeZ_M1X0(CpuState *cpu);
int Player_ChangeZ_M1X1(CpuState *cpu);
int bank_07_8946_M1X0(CpuState *cpu);
int bank_07_8946_M1X1(CpuState *cpu);
int Ruza_SetToDeepWater_M1X0(CpuState *cpu);
int Ruza_SetToDeepWater_M1X1(CpuState *cpu);
int Ruza_SplashUponLanding_M1X1(CpuState *cpu);

namespace {

using callee_log::Ret;
using Changes = std::vector<std::pair<uint32_t, uint8_t>>;

constexpr uint32_t kZVelocity = 0x078926, kChangeZ = 0x078932, kSubtract = 0x078946;
constexpr uint32_t kDeepWater = 0x078C44, kSplashLanding = 0x078F1D;
constexpr uint8_t kIdSwimReset = 1, kIdSplash = 2, kIdCapeOff = 3, kIdRecache = 4;
// The recache stand-in records the X and Y it was handed.
constexpr uint32_t kSeenX = 0x7E1F40, kSeenY = 0x7E1F41;

const DispatchEntry kRows[] = {
    {kZVelocity, {nullptr, nullptr, nullptr, Ruza_HandleChangeInZVelocity_M1X1}, 0},
    {kChangeZ, {nullptr, nullptr, Player_ChangeZ_M1X0, Player_ChangeZ_M1X1}, 0},
    {kSubtract, {nullptr, nullptr, bank_07_8946_M1X0, bank_07_8946_M1X1}, 0},
    {kDeepWater, {nullptr, nullptr, Ruza_SetToDeepWater_M1X0, Ruza_SetToDeepWater_M1X1}, 0},
    {kSplashLanding, {nullptr, nullptr, nullptr, Ruza_SplashUponLanding_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// $07:8926-$07:894D.
const char *kGravitySource = R"(
        LDX #$02
        LDA $5D
        CMP #$05
        BNE store
        LDX #$01
store:  STX $00
        LDA $29
        BPL subtract
        LDA $24
        BEQ done
        BPL subtract
        LDA #$FF
        STA $24
        STA $25
        STA $29
        BRA done
subtract: LDA $29
        SEC
        SBC $00
        STA $29
done:   RTS
)";
// $07:8C44-$07:8C58.
const char *kDeepWaterSource = R"(
        LDA #$01
        STA $0345
        LDA $0026
        STA $0340
        JSL $07983A
        STZ $0376
        STZ $5E
        RTS
)";
// $07:8F1D-$07:8F60.
const char *kSplashLandingSource = R"(
        PHX
        PHY
        LDA $02E0
        BEQ notbunny
        LDA $0345
        BEQ onland
        LDA #$15
        LDY #$00
        JSL $0998FC
        PLY
        PLX
        BRL $83C7
onland: LDX #$17
        LDA $7EF357
        BEQ store
        LDX #$1C
        BRA store
notbunny: LDX #$00
        LDA $0345
        BEQ store
        LDA $5D
        CMP #$06
        BEQ capeoff
        LDA #$15
        LDY #$00
        JSL $0998FC
capeoff: JSR $AE54
        LDX #$04
store:  STX $5D
        PLY
        PLX
        RTS
)";

class PlayerAltitude : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(kZVelocity, kGravitySource);
    fx_.code(kDeepWater, kDeepWaterSource);
    fx_.code(kSplashLanding, kSplashLandingSource);
    fx_.code(0x07983A, callee_log::stub(kIdSwimReset, Ret::Rtl));
    fx_.code(0x0998FC, callee_log::stub(kIdSplash, Ret::Rtl));
    fx_.code(0x07AE54, callee_log::stub(kIdCapeOff, Ret::Rts));
    fx_.code(0x0783C7, callee_log::stub(kIdRecache, Ret::Rts, "STX $1F40\nSTY $1F41\n"));
    fx_.start(kRows, kRowCount);
  }
  static void base(GameFixture &f) {
    f.cpu().DB = 0x07;
    f.cpu().X = 0x33;
    f.cpu().Y = 0x44;
  }
  GameFixture fx_;
};

TEST_F(PlayerAltitude, AssembledLayoutMeetsTheFixedAddresses) {
  Asm816 a(kZVelocity);
  ASSERT_TRUE(a.assemble(kGravitySource) && a.finish()) << a.error();
  EXPECT_EQ(a.label("store"), 0x078930u);
  EXPECT_EQ(a.label("subtract"), kSubtract);
  EXPECT_EQ(a.label("done"), 0x07894Du);
  EXPECT_EQ(a.bytes()[kChangeZ - kZVelocity], 0xA5);  // Player_ChangeZ begins at $8932
  Asm816 b(kDeepWater);
  ASSERT_TRUE(b.assemble(kDeepWaterSource) && b.finish()) << b.error();
  EXPECT_EQ(b.pc(), 0x078C59u);
  Asm816 c(kSplashLanding);
  ASSERT_TRUE(c.assemble(kSplashLandingSource) && c.finish()) << c.error();
  EXPECT_EQ(c.label("onland"), 0x078F36u);
  EXPECT_EQ(c.label("notbunny"), 0x078F42u);
  EXPECT_EQ(c.label("capeoff"), 0x078F57u);
  EXPECT_EQ(c.label("store"), 0x078F5Cu);
  EXPECT_EQ(c.pc(), 0x078F61u);
}

// Gravity by altitude and speed: a falling player exactly on the ground keeps
// the speed; below the ground it is set to the touched-down marker.
TEST_F(PlayerAltitude, ChangeZAppliesGravityOrClamps) {
  const struct {
    const char *name;
    uint8_t z, speed, step;
    Changes changes;
    uint8_t a;
  } cases[] = {
      {"rising", 0x10, 0x20, 0x02, {{0x7E0029, 0x1E}}, 0x1E},
      {"falling in the air", 0x05, 0xF0, 0x02, {{0x7E0029, 0xEE}}, 0xEE},
      {"falling on the ground", 0x00, 0x90, 0x02, {}, 0x00},
      {"the speed wraps upward", 0x05, 0x81, 0x02, {{0x7E0029, 0x7F}}, 0x7F},
      {"below the ground, rising", 0x90, 0x10, 0x02, {{0x7E0029, 0x0E}}, 0x0E},
      {"below the ground, falling",
       0x90,
       0xF0,
       0x02,
       {{0x7E0024, 0xFF}, {0x7E0025, 0xFF}, {0x7E0029, 0xFF}},
       0xFF},
  };
  for (GameWidth w : {kM1X0, kM1X1}) {
    for (const auto &c : cases) {
      SCOPED_TRACE(c.name);
      fx_.start(kRows, kRowCount);
      base(fx_);
      fx_.set_width(w);
      fx_.wram8(0x7E0024, c.z);
      fx_.wram8(0x7E0025, 0x00);
      fx_.wram8(0x7E0029, c.speed);
      fx_.wram8(0x7E0000, c.step);
      fx_.call(kChangeZ, w);
      fx_.expect_wram_changes(c.changes);
      EXPECT_EQ(fx_.cpu().A & 0xFF, c.a);
      EXPECT_EQ(fx_.cpu().X, 0x33);
    }
  }
}

TEST_F(PlayerAltitude, HandleChangeInZVelocityStepsByTheState) {
  for (uint8_t state : {0x02, 0x05}) {
    fx_.start(kRows, kRowCount);
    base(fx_);
    fx_.wram8(0x7E005D, state);
    fx_.wram8(0x7E0024, 0x08);
    fx_.wram8(0x7E0029, 0x10);
    fx_.call(kZVelocity, kM1X1);
    const uint8_t step = state == 0x05 ? 1 : 2;
    fx_.expect_wram_changes({{0x7E0000, step}, {0x7E0029, uint8_t(0x10 - step)}});
    EXPECT_EQ(fx_.cpu().X, step);
  }
}

TEST_F(PlayerAltitude, SubtractionEntryIgnoresTheAltitude) {
  fx_.start(kRows, kRowCount);
  base(fx_);
  fx_.wram8(0x7E0024, 0x90);
  fx_.wram8(0x7E0029, 0xF0);
  fx_.wram8(0x7E0000, 0x02);
  fx_.call(kSubtract, kM1X1);
  fx_.expect_wram_changes({{0x7E0029, 0xEE}});
}

TEST_F(PlayerAltitude, GravityMatchesTheInterpreter) {
  for (uint32_t pc : {kZVelocity, kChangeZ, kSubtract}) {
    for (GameWidth w : {kM1X0, kM1X1}) {
      if (pc == kZVelocity && w == kM1X0) continue;
      for (uint8_t z : {0x00, 0x05, 0x90}) {
        for (uint8_t speed : {0x10, 0x81, 0xF0}) {
          for (bool decimal : {false, true}) {
            const auto set_up = [=](GameFixture &f) {
              base(f);
              f.wram8(0x7E005D, z == 0x05 ? 0x05 : 0x02);
              f.wram8(0x7E0024, z);
              f.wram8(0x7E0029, speed);
              f.wram8(0x7E0000, 0x03);
              revoze_set_d(&f.cpu(), decimal);
            };
            EXPECT_EQ(fx_.compare_with_interpreter(pc, w, set_up), "") << std::hex << pc;
            EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << std::hex << pc;
          }
        }
      }
    }
  }
}

TEST_F(PlayerAltitude, SetToDeepWaterCopiesTheDirectionThenResets) {
  for (GameWidth w : {kM1X0, kM1X1}) {
    fx_.start(kRows, kRowCount);
    base(fx_);
    fx_.wram8(0x7E0026, 0x0A);
    fx_.wram8(0x7E005E, 0x02);
    fx_.wram8(0x7E0376, 0x05);
    const Changes want = callee_log::Writes()
                             .log({kIdSwimReset})
                             .byte(0x7E0345, 0x01)
                             .byte(0x7E0340, 0x0A)
                             .byte(0x7E005E, 0x00)
                             .byte(0x7E0376, 0x00)
                             .changes(fx_);
    fx_.call(kDeepWater, w);
    fx_.expect_wram_changes(want);
    EXPECT_EQ(fx_.compare_with_interpreter(kDeepWater, w, base), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

// The landing's outcomes by bunny form, deep water and state.
TEST_F(PlayerAltitude, SplashUponLandingChoosesTheNextState) {
  const struct {
    const char *name;
    uint8_t bunny, deep, guard, state;
    std::vector<uint8_t> calls;
    uint8_t newState;
  } cases[] = {
      {"ground", 0, 0, 0, 0x02, {}, 0x00},
      {"swimming with a splash", 0, 1, 0, 0x02, {kIdSplash, kIdCapeOff}, 0x04},
      {"swimming from state 6, no splash", 0, 1, 0, 0x06, {kIdCapeOff}, 0x04},
      {"bunny", 1, 0, 0, 0x02, {}, 0x17},
      {"bunny with the guard item", 1, 0, 1, 0x02, {}, 0x1C},
      {"bunny in deep water", 1, 1, 0, 0x02, {kIdSplash, kIdRecache}, 0x02},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    fx_.start(kRows, kRowCount);
    const auto set_up = [&](GameFixture &f) {
      base(f);
      f.wram8(0x7E02E0, c.bunny);
      f.wram8(0x7E0345, c.deep);
      f.wram8(0x7EF357, c.guard);
      f.wram8(0x7E005D, c.state);
    };
    set_up(fx_);
    callee_log::Writes want;
    want.log(c.calls).byte(0x7E005D, c.newState);
    if (c.bunny && c.deep) want.byte(kSeenX, 0x33).byte(kSeenY, 0x44);
    const Changes changes = want.changes(fx_);
    fx_.call(kSplashLanding, kM1X1);
    fx_.expect_wram_changes(changes);
    EXPECT_EQ(fx_.cpu().X, 0x33);
    EXPECT_EQ(fx_.cpu().Y, 0x44);
    EXPECT_EQ(fx_.compare_with_interpreter(kSplashLanding, kM1X1, set_up), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

}  // namespace
