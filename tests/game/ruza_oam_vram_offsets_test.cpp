// The helpers of the player's sprite composition: the highest set bit of a
// byte, the weapon and equipment frames with their graphics offsets for the
// next upload, the unused weapon group and the ninth X bit of an object beside
// the player. Tables hold invented values; each routine also runs against the
// interpreter on the same bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "ruza_oam_helpers_code.h"
#include "support/asm816.h"
#include "support/game_fixture.h"

namespace {

using namespace ruza_oam;

constexpr GameWidth kWidths[] = {kM0X0, kM0X1, kM1X0, kM1X1};

// The routines fit between the tables around them.
TEST(RuzaOamHelpersLayout, RoutinesFitTheirPlaces) {
  struct Case {
    const char *source;
    uint32_t origin, end;
  };
  const Case cases[] = {{kFindMostSignificantBit, 0x0DAAC3, 0x0DAACC},
                        {kSetWeaponVRAMOffsets, 0x0DAB6E, 0x0DABCA},
                        {kSetEquipmentVRAMOffsets, 0x0DABE6, 0x0DAC45},
                        {kSwordSparkle, 0x0DACD5, 0x0DAD82},
                        {kUnusedWeaponSettings, 0x0DADB6, 0x0DAE38}};
  for (const Case &c : cases) {
    Asm816 a(c.origin);
    ASSERT_TRUE(a.assemble(c.source)) << a.error();
    ASSERT_TRUE(a.finish()) << a.error();
    EXPECT_EQ(a.pc(), c.end) << std::hex << c.origin;
  }
  Asm816 sparkle(0x0DACD5);
  ASSERT_TRUE(sparkle.assemble(kSwordSparkle) && sparkle.finish());
  EXPECT_EQ(sparkle.label("jsr"), 0x0DAD5Au);
  Asm816 fall(0x0DAE3B), foot(0x0DAED1);
  ASSERT_TRUE(fall.assemble(kDungeonFallShadow) && fall.finish());
  ASSERT_TRUE(foot.assemble(kFootObject) && foot.finish());
  EXPECT_LE(fall.label("end"), 0x0DAECAu);
  EXPECT_LE(foot.label("end"), 0x0DAFC0u);
}

class RuzaOamHelpers : public ::testing::Test {
 protected:
  void start() {
    put_helpers(fx_);
    fx_.start(kHelperRows, kHelperRowCount);
  }
  GameFixture fx_;
};

TEST_F(RuzaOamHelpers, HighestSetBit) {
  struct Case {
    GameWidth w;
    uint16_t a;
    uint16_t x;
    bool c;
    uint16_t aAfter;
  };
  const Case cases[] = {
      {kM1X1, 0xAB01, 0x00, true, 0xAB00},  {kM1X1, 0xAB80, 0x07, true, 0xAB00},
      {kM1X1, 0xAB2C, 0x05, true, 0xAB60},  {kM1X1, 0xAB00, 0xFF, false, 0xAB00},
      {kM0X1, 0x00FF, 0xFF, false, 0xFF00}, {kM0X1, 0x0100, 0x00, true, 0x0000},
      {kM0X1, 0x8000, 0x07, true, 0x0000},
  };
  start();
  for (const Case &c : cases) {
    SCOPED_TRACE(c.a);
    const auto set_up = [&c](GameFixture &f) {
      f.cpu().DB = 0x0D;
      f.cpu().A = c.a;
      f.cpu().Y = 0x33;
    };
    fx_.start(kHelperRows, kHelperRowCount);
    set_up(fx_);
    fx_.call(0x0DAAC3, c.w);
    EXPECT_EQ(fx_.cpu().X, c.x);
    EXPECT_EQ(fx_.cpu().c, c.c);
    EXPECT_EQ(fx_.cpu().A, c.aAfter);
    EXPECT_EQ(fx_.cpu().Y, 0x33);
    fx_.expect_wram_changes({});
    if (c.x == 0xFF) {
      EXPECT_EQ(fx_.cpu().n, 1);
      EXPECT_EQ(fx_.cpu().z, 0);
    }
    EXPECT_EQ(fx_.compare_with_interpreter(0x0DAAC3, c.w, set_up), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

// Pose $0010 shows weapon frame e; the offset words and extension bytes are
// invented per frame.
struct WeaponCase {
  uint8_t frame;
  uint8_t item;  // $0301
  uint16_t at;   // the offset byte written ($0107 or $0109), 0 = none
  uint8_t v;
  uint16_t x;
};

TEST_F(RuzaOamHelpers, WeaponOffsets) {
  const WeaponCase cases[] = {
      {0x05, 0x00, 0x0107, 0x55, 0x05}, {0x1C, 0x05, 0x0107, 0x6C, 0x1C},
      {0x1D, 0x00, 0x0109, 0x6D, 0x1D}, {0x1D, 0x04, 0x0109, 0x91, 0x00},
      {0x1F, 0x01, 0x0109, 0x93, 0x02}, {0xFF, 0x05, 0, 0, 0x4444},
  };
  for (const WeaponCase &c : cases) {
    SCOPED_TRACE(int(c.frame));
    fx_.rom().put8(0x0D8AF1 + 0x10, c.frame);
    for (int e = 0; e < 0x22; e++) {
      fx_.rom().put8(0x0DAB22 + e, uint8_t(0xC0 + e));
      fx_.rom().put8(0x0DAACC + e, uint8_t(0x50 + e));  // words at byte offsets: low bytes
    }
    for (int i = 0; i < 6; i++) fx_.rom().put8(0x0DAB18 + i, uint8_t(0x91 + i));
    start();
    for (GameWidth w : kWidths) {
      const auto set_up = [&c](GameFixture &f) {
        f.cpu().DB = 0x0D;
        f.cpu().X = 0x4444 & (f.cpu().x ? 0xFF : 0xFFFF);
        f.wram16(0x7E0002, 0x0010);
        f.wram16(0x7E0301, c.item);
        f.wram_bytes(0x7E0106, {0x11, 0x22, 0x33, 0x44, 0x55});
      };
      fx_.start(kHelperRows, kHelperRowCount);
      fx_.set_width(w);
      set_up(fx_);
      fx_.call(0x0DAB6E, w);
      EXPECT_EQ(fx_.cpu().c, c.at == 0);
      EXPECT_EQ(fx_.cpu().m, 0);
      EXPECT_EQ(fx_.cpu().x, 0);
      if (c.at == 0) {
        fx_.expect_wram_changes({});
        EXPECT_EQ(fx_.cpu().A & 0xFFFF, 0x00FF);
        EXPECT_EQ(fx_.cpu().Y, 0x0010);
      } else {
        fx_.expect_wram_changes(
            {{0x7E0006, c.frame}, {0x7E000A, c.v}, {0x7E000C, uint8_t(0xC0 + c.frame)}});
        EXPECT_EQ(fx_.cpu().X, c.x);
      }
      // The offset bytes lie in the stack page, which the diff leaves out.
      const uint8_t before[] = {0x11, 0x22, 0x33, 0x44, 0x55};
      for (uint16_t a = 0x0106; a <= 0x010A; a++)
        EXPECT_EQ(fx_.wram8(0x7E0000 + a), a == c.at ? c.v : before[a - 0x0106]) << a;
      EXPECT_EQ(fx_.compare_with_interpreter(0x0DAB6E, w, set_up), "");
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    }
  }
}

TEST_F(RuzaOamHelpers, EquipmentOffsets) {
  struct Case {
    uint8_t frame, item;
    uint16_t at;
    uint8_t v, large;
    uint16_t a;
  };
  const Case cases[] = {
      {0x07, 0x00, 0x0108, 0x35, 2, 0x0002}, {0x08, 0x00, 0x0109, 0x40, 2, 0x0002},
      {0x09, 0x00, 0x0109, 0x43, 0, 0x0003}, {0x09, 0x04, 0x0109, 0x78, 2, 0x0002},
      {0xFF, 0x00, 0, 0, 0, 0x00FF},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(int(c.frame));
    fx_.rom().put8(0x0D8CF0 + 0x22, c.frame);
    const uint8_t low[] = {0x2E, 0x2F, 0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x40, 0x43, 0x44};
    for (int e = 0; e < 11; e++) fx_.rom().put8(0x0DABCA + e, low[e]);
    fx_.rom().put_bytes(0x0DABDC, {0x70, 0x78, 0x00});
    start();
    for (GameWidth w : kWidths) {
      const auto set_up = [&c](GameFixture &f) {
        f.cpu().DB = 0x0D;
        f.wram16(0x7E0002, 0x0022);
        f.wram16(0x7E000C, 0x5A5A);
        f.wram16(0x7E0301, c.item);
        f.wram_bytes(0x7E0107, {0x11, 0x22, 0x33, 0x44});
      };
      fx_.start(kHelperRows, kHelperRowCount);
      fx_.set_width(w);
      set_up(fx_);
      fx_.call(0x0DABE6, w);
      EXPECT_EQ(fx_.cpu().c, c.at == 0);
      EXPECT_EQ(fx_.cpu().A, c.a);
      if (c.at == 0) {
        fx_.expect_wram_changes({{0x7E000C, 0x00}, {0x7E000D, 0x00}});
      } else {
        fx_.expect_wram_changes(
            {{0x7E0006, c.frame}, {0x7E000A, c.v}, {0x7E000C, c.large}, {0x7E000D, 0x00}});
      }
      const uint8_t before[] = {0x11, 0x22, 0x33, 0x44};
      for (uint16_t a = 0x0107; a <= 0x010A; a++)
        EXPECT_EQ(fx_.wram8(0x7E0000 + a), a == c.at ? c.v : before[a - 0x0107]) << a;
      EXPECT_EQ(fx_.compare_with_interpreter(0x0DABE6, w, set_up), "");
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    }
  }
}

// Group 1 (index 0 + $030E = 1), cells 4-7: cell 5 is left out, so the three
// written entries lie in consecutive slots from the weapon's slot.
TEST_F(RuzaOamHelpers, UnusedWeaponGroup) {
  fx_.rom().put8(0x0DADB4, 0x00);
  fx_.rom().put16(0x0DA110 + 2, 0x9000);
  fx_.rom().put8(0x0D9000 + 3, 0x20);
  fx_.rom().put_bytes(0x0DAD84 + 4, {0x00, 0xFF, 0x02, 0x04});
  fx_.rom().put_bytes(0x0DAD94 + 4, {0x01, 0x02, 0xF8, 0x08});
  fx_.rom().put_bytes(0x0DADA4 + 4, {0x10, 0x20, 0x30, 0xF0});
  fx_.rom().put16(0x0DAD82 + 0, 0x3123);
  fx_.rom().put16(0x0DAD82 + 2, 0xF456);
  fx_.rom().put16(0x0DAD82 + 4, 0x0789);
  start();
  for (GameWidth w : kWidths) {
    const auto set_up = [](GameFixture &f) {
      f.cpu().DB = 0x0D;
      f.cpu().A = 0x0004;
      f.wram_bytes(0x7E0000, {0x40, 0x50});
      f.wram16(0x7E0004, 0x0003);
      f.wram16(0x7E0064, 0x0200);
      f.wram16(0x7E0072, 0x0002);
      f.wram8(0x7E030E, 0x01);
      f.wram16(0x7E0352, 0x0100);
      for (uint32_t a = 0x7E0A60; a < 0x7E0A70; a++) f.wram8(a, 0xEE);
    };
    fx_.start(kHelperRows, kHelperRowCount);
    set_up(fx_);
    fx_.call(0x0DADB6, w);
    // Entries at $0920, $0924, $0928 ($0120 + $0800).
    fx_.expect_wram_changes({{0x7E0006, 0x04},
                             {0x7E000A, 0x30},
                             {0x7E000B, 0x58},
                             {0x7E0075, 0x90},
                             {0x7E0920, 0x50},
                             {0x7E0921, 0x51},
                             {0x7E0922, 0x23},
                             {0x7E0923, 0x03},
                             {0x7E0924, 0x70},
                             {0x7E0925, 0x48},
                             {0x7E0926, 0x56},
                             {0x7E0927, 0xC6},
                             {0x7E0928, 0x30},
                             {0x7E0929, 0x58},
                             {0x7E092A, 0x89},
                             {0x7E092B, 0x07},
                             {0x7E0A68, 0x00},
                             {0x7E0A69, 0x00},
                             {0x7E0A6A, 0x00}});
    EXPECT_EQ(fx_.wram8(0x7E0109), 0x42);
    EXPECT_EQ(fx_.cpu().X, 0x012C);
    EXPECT_EQ(fx_.cpu().Y, 0x0008);
    EXPECT_TRUE(fx_.cpu().c);
    EXPECT_EQ(fx_.compare_with_interpreter(0x0DADB6, w, set_up), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

// A below 4 shifts to 0: no set bit, the group index comes from $0D:AEB3
// (inside the fall shadow's code, left out of this image).
TEST_F(RuzaOamHelpers, UnusedWeaponGroupWithoutABit) {
  fx_.rom().put8(0x0DAEB3, 0x02);
  fx_.rom().put16(0x0DA110, 0x9000);
  fx_.rom().put_bytes(0x0DAD84 + 8, {0xFF, 0xFF, 0xFF, 0xFF});
  fx_.code(0x0DAAC3, kFindMostSignificantBit);
  fx_.code(0x0DADB6, kUnusedWeaponSettings);
  fx_.start(kHelperRows, kHelperRowCount);
  const auto set_up = [](GameFixture &f) {
    f.cpu().DB = 0x0D;
    f.cpu().A = 0x0003;
    f.wram16(0x7E0352, 0x0040);
  };
  fx_.start(kHelperRows, kHelperRowCount);
  set_up(fx_);
  fx_.call(0x0DADB6, kM0X0);
  // No entry: X stays at the first offset, the rest is still written.
  EXPECT_EQ(fx_.cpu().X, 0x0040);
  EXPECT_EQ(fx_.wram8(0x7E0006), 4);
  EXPECT_EQ(fx_.wram8(0x7E0109), 0x42);
  for (const auto &ch : fx_.wram_changes())
    EXPECT_TRUE(ch.first < 0x7E0100 || ch.first == 0x7E0109) << std::hex << ch.first;
  EXPECT_EQ(fx_.compare_with_interpreter(0x0DADB6, kM1X1, set_up), "");
  EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
}

TEST_F(RuzaOamHelpers, NinthXBesideThePlayer) {
  struct Case {
    uint16_t a, playerX, scrollX, bit;
  };
  const Case cases[] = {
      {0x0000, 0x0100, 0x0000, 1}, {0x0000, 0x0100, 0x0001, 0}, {0x00FF, 0x0100, 0x0000, 0},
      {0x0001, 0x0100, 0x0000, 1}, {0x0000, 0x0010, 0x0020, 1}, {0xFF10, 0x00F8, 0x0000, 1},
      {0x1280, 0x0120, 0x0000, 0},
  };
  start();
  for (const Case &c : cases) {
    for (GameWidth w : kWidths) {
      SCOPED_TRACE(c.a);
      const auto set_up = [&c](GameFixture &f) {
        f.cpu().DB = 0x0D;
        f.cpu().A = c.a;
        f.cpu().X = 0x0012;
        f.cpu().Y = 0x0034;
        f.wram16(0x7E0022, c.playerX);
        f.wram16(0x7E00E2, c.scrollX);
        f.wram16(0x7E03FA, 0x5555);
      };
      fx_.start(kHelperRows, kHelperRowCount);
      set_up(fx_);
      fx_.call(0x0DAFC0, w);
      EXPECT_EQ(fx_.wram16(0x7E03FA), c.bit);
      EXPECT_EQ(fx_.cpu().A, c.bit);
      EXPECT_EQ(fx_.cpu().m, 1);
      EXPECT_EQ(fx_.cpu().x, w & 1);
      EXPECT_EQ(fx_.cpu().X, 0x0012);
      EXPECT_EQ(fx_.cpu().Y, 0x0034);
      EXPECT_EQ(fx_.compare_with_interpreter(0x0DAFC0, w, set_up), "");
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    }
  }
}

}  // namespace
