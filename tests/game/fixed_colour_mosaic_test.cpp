// The fixed-colour intensity step and set, the electrocution mosaic ramp and
// the mosaic level: the direct-page mirrors the NMI copies to the picture
// unit, natively and against the interpreter running the same instructions.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "support/asm816.h"
#include "support/game_fixture.h"

int ApplyGrayscaleFixed_Incremental_M1X0(CpuState *cpu);
int ApplyGrayscaleFixed_Incremental_M1X1(CpuState *cpu);
int Dungeon_ApproachFixedColor_variable_M1X0(CpuState *cpu);
int Dungeon_ApproachFixedColor_variable_M1X1(CpuState *cpu);
int RuzaZap_HandleMosaic_M1X0(CpuState *cpu);
int RuzaZap_HandleMosaic_M1X1(CpuState *cpu);
int Player_SetCustomMosaicLevel_M1X0(CpuState *cpu);
int Player_SetCustomMosaicLevel_M1X1(CpuState *cpu);

namespace {

constexpr uint32_t kStep = 0x01FEB0, kSet = 0x01FEC1, kRamp = 0x01FED2, kLevel = 0x01FEF0;

const DispatchEntry kRows[] = {
    {kStep,
     {nullptr, nullptr, ApplyGrayscaleFixed_Incremental_M1X0, ApplyGrayscaleFixed_Incremental_M1X1},
     0},
    {kSet,
     {nullptr, nullptr, Dungeon_ApproachFixedColor_variable_M1X0,
      Dungeon_ApproachFixedColor_variable_M1X1},
     0},
    {kRamp, {nullptr, nullptr, RuzaZap_HandleMosaic_M1X0, RuzaZap_HandleMosaic_M1X1}, 0},
    {kLevel,
     {nullptr, nullptr, Player_SetCustomMosaicLevel_M1X0, Player_SetCustomMosaicLevel_M1X1},
     0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// $01:FEB0-$01:FF04.
const char *kSource = R"(
        LDA $9C
        AND #$1F
        CMP $7EC017
        BEQ done
        DEC A
        BCS store
        INC A
        INC A
store:  STA $00
set:    PHA
        ORA #$20
        STA $9C
        PLA
        AND #$1F
        ORA #$40
        STA $9D
        EOR #$C0
        STA $9E
done:   RTL
ramp:   LDA $0647
        BNE falling
        LDA $7EC011
        CLC
        ADC #$10
        CMP #$C0
        BNE level_store
        INC $0647
        BRA level_store
falling:
        LDA $7EC011
        SEC
        SBC #$10
        BNE level_store
level:  STZ $0647
level_store:
        STA $7EC011
        LDA #$09
        STA $94
        LDA $7EC011
        LSR A
        ORA #$03
        STA $95
        RTL
)";

using Changes = std::vector<std::pair<uint32_t, uint8_t>>;

class FixedColourMosaic : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(kStep, kSource);
    fx_.start(kRows, kRowCount);
  }
  GameFixture fx_;
};

TEST(FixedColourMosaicCode, AssembledLayoutMeetsTheEntries) {
  Asm816 a(kStep);
  ASSERT_TRUE(a.assemble(kSource) && a.finish()) << a.error();
  EXPECT_EQ(a.label("set"), kSet);
  EXPECT_EQ(a.label("done"), 0x01FED1u);
  EXPECT_EQ(a.label("ramp"), kRamp);
  EXPECT_EQ(a.label("level"), kLevel);
  EXPECT_EQ(a.label("level_store"), 0x01FEF3u);
  EXPECT_EQ(a.pc(), 0x01FF05u);
}

TEST_F(FixedColourMosaic, SetIntensityKeepsTheHighBitsInRed) {
  for (GameWidth w : {kM1X0, kM1X1}) {
    fx_.start(kRows, kRowCount);
    fx_.cpu().A = 0x3F;
    fx_.call(kSet, w, GameFixture::Via::Jsl);
    fx_.expect_wram_changes({{0x7E009C, 0x3F}, {0x7E009D, 0x5F}, {0x7E009E, 0x9F}});
    EXPECT_EQ(fx_.cpu().A & 0xFF, 0x9F);
    EXPECT_EQ(fx_.cpu().n, 1);
    EXPECT_EQ(fx_.cpu().z, 0);
  }
}

TEST_F(FixedColourMosaic, IntensityStepsTowardTheTarget) {
  struct Case {
    const char *name;
    uint8_t red, target;
    Changes want;
  } cases[] = {
      {"at the target", 0x25, 0x05, {}},
      {"up", 0x20, 0x1F, {{0x7E0000, 0x01}, {0x7E009C, 0x21}, {0x7E009D, 0x41}, {0x7E009E, 0x81}}},
      {"down",
       0x2A,
       0x03,
       {{0x7E0000, 0x09}, {0x7E009C, 0x29}, {0x7E009D, 0x49}, {0x7E009E, 0x89}}},
      // A target above $1F is never reached: from $1F the step wraps to 0.
      {"past $1F",
       0x3F,
       0x25,
       {{0x7E0000, 0x20}, {0x7E009C, 0x20}, {0x7E009D, 0x40}, {0x7E009E, 0x80}}},
  };
  for (GameWidth w : {kM1X0, kM1X1})
    for (const Case &c : cases) {
      SCOPED_TRACE(c.name);
      fx_.start(kRows, kRowCount);
      fx_.wram8(0x7E009C, c.red);
      fx_.wram8(0x7E009D, 0x55);
      fx_.wram8(0x7E009E, 0x55);
      fx_.wram8(0x7EC017, c.target);
      fx_.call(kStep, w, GameFixture::Via::Jsl);
      fx_.expect_wram_changes(c.want);
      if (c.want.empty()) {
        EXPECT_EQ(fx_.cpu().z, 1);
        EXPECT_EQ(fx_.cpu().c, 1);
      }
    }
}

// The ramp from level 0: up to $C0, down to 0, up again.
TEST_F(FixedColourMosaic, MosaicRampRunsUpAndDown) {
  std::vector<uint8_t> levels;
  for (int i = 0; i < 26; i++) {
    fx_.call(kRamp, i & 1 ? kM1X0 : kM1X1, GameFixture::Via::Jsl);
    levels.push_back(fx_.wram8(0x7EC011));
    EXPECT_EQ(fx_.wram8(0x7E0095), uint8_t(levels.back() >> 1 | 3));
    EXPECT_EQ(fx_.wram8(0x7E0094), 0x09);
  }
  const std::vector<uint8_t> want = {0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x80, 0x90,
                                     0xA0, 0xB0, 0xC0, 0xB0, 0xA0, 0x90, 0x80, 0x70, 0x60,
                                     0x50, 0x40, 0x30, 0x20, 0x10, 0x00, 0x10, 0x20};
  EXPECT_EQ(levels, want);
  EXPECT_EQ(fx_.wram8(0x7E0647), 0x00);
}

TEST_F(FixedColourMosaic, MosaicRampWrapsPastItsBounds) {
  struct Case {
    uint8_t direction, level, stored, direction_after;
  } cases[] = {{0x00, 0xF0, 0x00, 0x00}, {0x01, 0x00, 0xF0, 0x01}, {0x01, 0x10, 0x00, 0x00}};
  for (const Case &c : cases) {
    fx_.start(kRows, kRowCount);
    fx_.wram8(0x7E0647, c.direction);
    fx_.wram8(0x7EC011, c.level);
    fx_.call(kRamp, kM1X1, GameFixture::Via::Jsl);
    EXPECT_EQ(fx_.wram8(0x7EC011), c.stored);
    EXPECT_EQ(fx_.wram8(0x7E0647), c.direction_after);
  }
}

TEST_F(FixedColourMosaic, SetLevel) {
  fx_.wram8(0x7E0647, 0x01);
  fx_.wram8(0x7EC011, 0x44);
  fx_.cpu().A = 0x00;
  fx_.call(kLevel, kM1X1, GameFixture::Via::Jsl);
  fx_.expect_wram_changes({{0x7E0094, 0x09}, {0x7E0095, 0x03}, {0x7E0647, 0x00}, {0x7EC011, 0x00}});
  fx_.start(kRows, kRowCount);
  fx_.cpu().A = 0x35;
  fx_.call(kLevel, kM1X0, GameFixture::Via::Jsl);
  EXPECT_EQ(fx_.wram8(0x7E0095), 0x1B);
  EXPECT_EQ(fx_.cpu().c, 1);
}

TEST_F(FixedColourMosaic, MatchesTheInterpreter) {
  for (uint32_t entry : {kStep, kSet, kRamp, kLevel})
    for (GameWidth w : {kM1X0, kM1X1})
      for (uint8_t v : {0x00, 0x10, 0x25, 0xC0, 0xB3}) {
        SCOPED_TRACE(testing::Message() << std::hex << entry << " " << w << " " << int(v));
        const auto set_up = [v](GameFixture &f) {
          f.wram8(0x7E009C, uint8_t(v ^ 0x20));
          f.wram8(0x7EC017, uint8_t(v & 0x1F));
          f.wram8(0x7E0647, uint8_t(v & 0x01));
          f.wram8(0x7EC011, uint8_t(v & 0xF0));
          f.cpu().A = v;
          f.cpu().D = v & 0x10 ? 0x0001 : 0x0000;
        };
        EXPECT_EQ(fx_.compare_with_interpreter(entry, w, set_up, GameFixture::Via::Jsl), "");
        EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
      }
}

}  // namespace
