// The set-up of fairies, absorbable pickups, bonk items and keys: natively and
// against the interpreter running the same instructions, with stand-ins for
// the random number, the 8-pixel nudge and the key graphic decoder.
#include <gtest/gtest.h>

#include <string>

#include "support/game_fixture.h"

int SpritePrep_Fairy_M1X0(CpuState *cpu);
int SpritePrep_Fairy_M1X1(CpuState *cpu);
int SpritePrep_Absorbable_M0X0(CpuState *cpu);
int SpritePrep_Absorbable_M0X1(CpuState *cpu);
int SpritePrep_Absorbable_M1X0(CpuState *cpu);
int SpritePrep_Absorbable_M1X1(CpuState *cpu);
int SpritePrep_OverworldBonkItem_M0X0(CpuState *cpu);
int SpritePrep_OverworldBonkItem_M0X1(CpuState *cpu);
int SpritePrep_OverworldBonkItem_M1X0(CpuState *cpu);
int SpritePrep_OverworldBonkItem_M1X1(CpuState *cpu);
int SpritePrep_ShieldPickup_M0X0(CpuState *cpu);
int SpritePrep_ShieldPickup_M0X1(CpuState *cpu);
int SpritePrep_ShieldPickup_M1X0(CpuState *cpu);
int SpritePrep_ShieldPickup_M1X1(CpuState *cpu);
int SpritePrep_BigKey_M1X0(CpuState *cpu);
int SpritePrep_BigKey_M1X1(CpuState *cpu);
int SpritePrep_SmallKey_M1X0(CpuState *cpu);
int SpritePrep_SmallKey_M1X1(CpuState *cpu);
int SpritePrep_KeySetItemDrop_M0X0(CpuState *cpu);
int SpritePrep_KeySetItemDrop_M0X1(CpuState *cpu);
int SpritePrep_KeySetItemDrop_M1X0(CpuState *cpu);
int SpritePrep_KeySetItemDrop_M1X1(CpuState *cpu);

namespace {

constexpr uint32_t kFairy = 0x06915C, kAbsorbable = 0x06916A, kBonk = 0x06916E,
                   kShield = 0x069174, kBigKey = 0x06924E, kSmallKey = 0x069262,
                   kDropId = 0x069267;

const DispatchEntry kRows[] = {
    {kFairy, {nullptr, nullptr, SpritePrep_Fairy_M1X0, SpritePrep_Fairy_M1X1}, 0},
    {kAbsorbable,
     {SpritePrep_Absorbable_M0X0, SpritePrep_Absorbable_M0X1, SpritePrep_Absorbable_M1X0,
      SpritePrep_Absorbable_M1X1},
     0},
    {kBonk,
     {SpritePrep_OverworldBonkItem_M0X0, SpritePrep_OverworldBonkItem_M0X1,
      SpritePrep_OverworldBonkItem_M1X0, SpritePrep_OverworldBonkItem_M1X1},
     0},
    {kShield,
     {SpritePrep_ShieldPickup_M0X0, SpritePrep_ShieldPickup_M0X1, SpritePrep_ShieldPickup_M1X0,
      SpritePrep_ShieldPickup_M1X1},
     0},
    {kBigKey, {nullptr, nullptr, SpritePrep_BigKey_M1X0, SpritePrep_BigKey_M1X1}, 0},
    {kSmallKey, {nullptr, nullptr, SpritePrep_SmallKey_M1X0, SpritePrep_SmallKey_M1X1}, 0},
    {kDropId,
     {SpritePrep_KeySetItemDrop_M0X0, SpritePrep_KeySetItemDrop_M0X1,
      SpritePrep_KeySetItemDrop_M1X0, SpritePrep_KeySetItemDrop_M1X1},
     0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// $06:915C-$06:9174 and $06:924E-$06:9270 as the routines' own instructions.
const char *kPickups = R"(
        JSL $0DBA71
        AND #$01
        STA $0D90,X
        EOR #$01
        STA $0DE0,X
        LDA $1B
        BNE shield
        INC $0E90,X
        INC $0BA0,X
shield: RTS
)";
const char *kKeys = R"(
        JSR $884A
        LDA #$FF
        STA $0E30,X
        PHX
        PHY
        LDA #$22
        JSL $00D4ED
        PLY
        PLX
        BRA drop
        LDA #$FF
        STA $0E30,X
drop:   LDA $0B9B
        STA $0CBA,X
        INC $0B9B
        RTS
)";

class PickupKeyInit : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(kFairy, kPickups);
    fx_.code(kBigKey, kKeys);
    // The random number comes from $7E:1F40 with the carry from $7E:1F41.
    fx_.code(0x0DBA71, "LDA $7E1F41\nLSR A\nLDA $7E1F40\nRTL");
    fx_.code(0x06884A, "LDA $0D10,X\nCLC\nADC #$08\nSTA $0D10,X\nRTS");
    // The graphic decoder notes the graphic number and spoils X and Y.
    fx_.code(0x00D4ED, "STA $7E1F50\nLDX $1F60\nLDY $1F60\nRTL");
    fx_.start(kRows, kRowCount);
  }
  GameFixture fx_;
};

TEST_F(PickupKeyInit, FairyTakesItsDriftFromTheRandomBit) {
  struct Case {
    uint8_t random, indoors;
    uint8_t drift, direction;
  };
  const Case cases[] = {{0x36, 1, 0, 1}, {0x37, 1, 1, 0}, {0xFE, 0, 0, 1}, {0x01, 0, 1, 0}};
  for (GameWidth w : {kM1X0, kM1X1}) {
    for (const Case &c : cases) {
      SCOPED_TRACE(testing::Message() << "width " << w << " random " << int(c.random));
      fx_.start(kRows, kRowCount);
      fx_.wram8(0x7E1F40, c.random);
      fx_.wram8(0x7E001B, c.indoors);
      fx_.wram8(0x7E0E95, 0x10);
      fx_.wram8(0x7E0BA5, 0x20);
      fx_.wram8(0x7E0D95, 0x77);
      fx_.wram8(0x7E0DE5, 0x77);
      fx_.cpu().X = 5;
      fx_.call(kFairy, w);
      std::vector<std::pair<uint32_t, uint8_t>> expected = {{0x7E0D95, c.drift},
                                                            {0x7E0DE5, c.direction}};
      if (!c.indoors) {
        expected.push_back({0x7E0BA5, 0x21});
        expected.push_back({0x7E0E95, 0x11});
      }
      fx_.expect_wram_changes(expected);
    }
  }
}

TEST_F(PickupKeyInit, AbsorbableGrowsItsCountersOnlyOutdoors) {
  struct Case {
    GameWidth width;
    uint16_t indoors;  // the 16-bit widths test the word $1B/$1C
    bool grows;
  };
  const Case cases[] = {{kM1X1, 0x0000, true},  {kM1X1, 0x0001, false}, {kM1X0, 0x0100, true},
                        {kM0X1, 0x0100, false}, {kM0X0, 0x0000, true},  {kM0X0, 0x0080, false}};
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "width " << c.width << " indoors " << c.indoors);
    fx_.start(kRows, kRowCount);
    fx_.wram16(0x7E001B, c.indoors);
    fx_.wram8(0x7E0E93, 0xFF);
    fx_.wram8(0x7E0BA3, 0x07);
    fx_.cpu().X = 3;
    fx_.call(kAbsorbable, c.width);
    if (!c.grows) {
      fx_.expect_wram_changes({});
    } else if (c.width == kM0X0 || c.width == kM0X1) {
      // Word increments: the carry out of $0E93 reaches the next slot's byte.
      fx_.expect_wram_changes({{0x7E0BA3, 0x08}, {0x7E0E93, 0x00}, {0x7E0E94, 0x01}});
    } else {
      fx_.expect_wram_changes({{0x7E0BA3, 0x08}, {0x7E0E93, 0x00}});
    }
  }
}

TEST_F(PickupKeyInit, PickupsMatchTheInterpreterInEveryWidth) {
  for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
    for (uint8_t indoors : {0, 1}) {
      SCOPED_TRACE(testing::Message() << "width " << w << " indoors " << int(indoors));
      const auto set_up = [indoors](GameFixture &f) {
        f.wram8(0x7E001B, indoors);
        f.wram8(0x7E1F40, 0x5B);
        f.wram8(0x7E1F41, 1);
        f.wram16(0x7E0E9F, 0x80FF);
        f.wram16(0x7E0BAF, 0x1234);
        f.cpu().X = 0x0F;
      };
      const bool m8 = w == kM1X0 || w == kM1X1;
      if (m8) {
        EXPECT_EQ(fx_.compare_with_interpreter(kFairy, w, set_up), "");
        EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
      }
      EXPECT_EQ(fx_.compare_with_interpreter(kAbsorbable, w, set_up), "");
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
      EXPECT_EQ(fx_.compare_with_interpreter(kShield, w, set_up), "");
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    }
  }
}

TEST_F(PickupKeyInit, KeysTakeSuccessiveDropIds) {
  for (GameWidth w : {kM1X0, kM1X1}) {
    SCOPED_TRACE(testing::Message() << "width " << w);
    fx_.start(kRows, kRowCount);
    fx_.wram8(0x7E0CBC, 0x77);
    fx_.wram8(0x7E0CC1, 0x77);
    fx_.cpu().X = 2;
    fx_.call(kSmallKey, w);
    fx_.expect_wram_changes({{0x7E0B9B, 0x01}, {0x7E0CBC, 0x00}, {0x7E0E32, 0xFF}});
    fx_.cpu().X = 7;
    fx_.call(kSmallKey, w);
    fx_.expect_wram_changes({{0x7E0B9B, 0x02}, {0x7E0CC1, 0x01}, {0x7E0E37, 0xFF}});
  }
}

TEST_F(PickupKeyInit, DropIdCounterWrapsInItsWidth) {
  struct Case {
    GameWidth width;
    std::vector<std::pair<uint32_t, uint8_t>> changes;
  };
  // Counter $0B9B/$0B9C = $01FF, drop cells of slot 4 and its neighbour zero.
  const Case cases[] = {
      {kM1X1, {{0x7E0B9B, 0x00}, {0x7E0CBE, 0xFF}}},
      {kM1X0, {{0x7E0B9B, 0x00}, {0x7E0CBE, 0xFF}}},
      {kM0X1, {{0x7E0B9B, 0x00}, {0x7E0B9C, 0x02}, {0x7E0CBE, 0xFF}, {0x7E0CBF, 0x01}}},
      {kM0X0, {{0x7E0B9B, 0x00}, {0x7E0B9C, 0x02}, {0x7E0CBE, 0xFF}, {0x7E0CBF, 0x01}}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "width " << c.width);
    fx_.start(kRows, kRowCount);
    fx_.wram16(0x7E0B9B, 0x01FF);
    fx_.cpu().X = 4;
    fx_.call(kDropId, c.width);
    fx_.expect_wram_changes(c.changes);
    const auto set_up = [](GameFixture &f) {
      f.wram16(0x7E0B9B, 0x01FF);
      f.cpu().X = 4;
    };
    EXPECT_EQ(fx_.compare_with_interpreter(kDropId, c.width, set_up), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

TEST_F(PickupKeyInit, BigKeyMovesRightLoadsItsGraphicAndTakesAnId) {
  for (GameWidth w : {kM1X0, kM1X1}) {
    SCOPED_TRACE(testing::Message() << "width " << w);
    fx_.start(kRows, kRowCount);
    fx_.wram8(0x7E0D19, 0xFA);
    fx_.wram8(0x7E0D39, 0x03);
    fx_.wram8(0x7E0B9B, 0x05);
    fx_.cpu().X = 9;
    fx_.cpu().Y = 1;
    fx_.call(kBigKey, w);
    // X position wraps in its low byte only; X and Y survive the decoder.
    fx_.expect_wram_changes({{0x7E0B9B, 0x06},
                             {0x7E0CC3, 0x05},
                             {0x7E0D19, 0x02},
                             {0x7E0E39, 0xFF},
                             {0x7E1F50, 0x22}});
    EXPECT_EQ(fx_.cpu().X, 9);
    EXPECT_EQ(fx_.cpu().Y, 1);
    const auto set_up = [](GameFixture &f) {
      f.wram8(0x7E0D19, 0xFA);
      f.wram8(0x7E0B9B, 0x05);
      f.cpu().X = 9;
    };
    EXPECT_EQ(fx_.compare_with_interpreter(kBigKey, w, set_up), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    EXPECT_EQ(fx_.compare_with_interpreter(kSmallKey, w, set_up), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

}  // namespace
