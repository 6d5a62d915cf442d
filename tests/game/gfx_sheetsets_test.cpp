// Sheet sets of screen transitions (background and sprite slots, the remembered
// sheet numbers, the 4bpp conversion and the slice queue) and the animated
// tile sheets.
#include <gtest/gtest.h>

#include <vector>

#include "runtime/revoze_toolkit.h"
#include "support/game_fixture.h"
#include "support/gfx_game_code.h"
#include "support/gfx_sheets.h"

namespace {

using namespace gfx_test;

Bytes read_wram(GameFixture &fx, uint32_t at, size_t n) {
  Bytes b(n);
  for (size_t i = 0; i < n; i++) b[i] = fx.wram8(at + uint32_t(i));
  return b;
}

void install_code(GameFixture &fx) {
  fx.code(0x00E75C, kGfxDecompressorSource);
}

// A small sheet whose first bytes name it: (tag, ~tag, tag + 1).
Bytes tagged(uint8_t tag) {
  return {tag, uint8_t(~tag), uint8_t(tag + 1)};
}
void put_tagged_sheets(RomImage &rom) {
  // Background sheets at $08:8000 + 16n, sprite sheets at $09:8000 + 16n.
  for (int n = 0; n < 0x60; n++) {
    put_sheet(rom, n, 0x088000 + 16 * n, tagged(uint8_t(n)));
    put_sprite_sheet(rom, n, 0x098000 + 16 * n, tagged(uint8_t(0x80 + n)));
  }
}
void expect_slot(GameFixture &fx, uint32_t at, uint8_t tag) {
  EXPECT_EQ(read_wram(fx, at, 3), tagged(tag)) << std::hex << "slot $" << at;
}

class GfxSheetSets : public ::testing::Test {
 protected:
  void SetUp() override {
    install_code(fx_);
    put_tagged_sheets(fx_.rom());
    fx_.rom().put_bytes(0x00DD97 + 2 * 4, {0x21, 0x00, 0x23, 0x24});  // background set 2
    fx_.rom().put_bytes(0x00DB57 + 1 * 4, {0x31, 0x32, 0x00, 0x34});  // sprite set 1
  }
  void start() {
    fx_.start();
    fx_.cpu().DB = 0x5A;
    fx_.wram8(0x7E0AA2, 2);
    fx_.wram8(0x7E0AA3, 1);
    fx_.wram_bytes(0x7EC2F8, {0x01, 0x55, 0x03, 0x04, 0x05, 0x06, 0x40, 0x08});
    fx_.wram8(0x7E0412, 5);
    for (uint32_t s = 0; s < 8; s++) fx_.wram_bytes(0x7E6000 + 0x600 * s, {0xEE, 0xEE, 0xEE});
  }
  GameFixture fx_;
};

TEST_F(GfxSheetSets, TransitionLoadsBothHalvesAndRemembersTheSheets) {
  for (GameWidth w : {kM1X1, kM1X0}) {
    SCOPED_TRACE(int(w));
    start();
    fx_.call(0x00D66E, w, GameFixture::Via::Jsl);
    expect_slot(fx_, 0x7E6000, 0x21);
    EXPECT_EQ(read_wram(fx_, 0x7E6600, 3), (Bytes{0xEE, 0xEE, 0xEE})) << "a 0 entry keeps the slot";
    expect_slot(fx_, 0x7E6C00, 0x23);
    expect_slot(fx_, 0x7E7200, 0x24);
    expect_slot(fx_, 0x7E7800, 0x80 + 0x31);
    expect_slot(fx_, 0x7E7E00, 0x80 + 0x32);
    expect_slot(fx_, 0x7E8400, 0x80 + 0x40);  // the remembered sprite sheet again
    expect_slot(fx_, 0x7E8A00, 0x80 + 0x34);
    EXPECT_EQ(read_wram(fx_, 0x7EC2F8, 8), (Bytes{0x21, 0x55, 0x23, 0x24, 0x31, 0x32, 0x40, 0x34}));
    EXPECT_EQ(fx_.wram8(0x7E0412), 0);
    EXPECT_EQ(fx_.wram16(0x7E000E), 4);
    EXPECT_EQ(read_wram(fx_, 0x7E0000, 3), (Bytes{0x00, 0x8A, 0x7E}));
    EXPECT_EQ(fx_.cpu().DB, 0x5A);
    EXPECT_EQ(fx_.cpu().m, 1);
    EXPECT_EQ(fx_.cpu().x, 1);
  }
}

TEST_F(GfxSheetSets, SpriteOnlyLoadLeavesTheBackgroundSlots) {
  start();
  fx_.call(0x00D6F9, kM1X1, GameFixture::Via::Jsl);
  EXPECT_EQ(read_wram(fx_, 0x7E6000, 3), (Bytes{0xEE, 0xEE, 0xEE}));
  expect_slot(fx_, 0x7E7800, 0x80 + 0x31);
  expect_slot(fx_, 0x7E8A00, 0x80 + 0x34);
  EXPECT_EQ(read_wram(fx_, 0x7EC2F8, 8), (Bytes{0x01, 0x55, 0x03, 0x04, 0x31, 0x32, 0x40, 0x34}));
  EXPECT_EQ(fx_.wram8(0x7E0412), 0);
  EXPECT_EQ(fx_.cpu().DB, 0x5A);
}

TEST_F(GfxSheetSets, ReloadDecompressesTheRememberedSheets) {
  for (GameWidth w : {kM1X1, kM1X0}) {
    SCOPED_TRACE(int(w));
    start();
    fx_.set_width(w);
    fx_.cpu().A = 0x0000;  // TAY at 16 bits takes the high byte along
    fx_.call(0x00D788, w, GameFixture::Via::Jsl);
    const uint8_t remembered[8] = {0x01, 0x55, 0x03, 0x04, 0x85, 0x86, 0xC0, 0x88};
    for (int s = 0; s < 8; s++) expect_slot(fx_, 0x7E6000 + 0x600 * s, remembered[s]);
    EXPECT_EQ(fx_.wram8(0x7E0412), 0);
    EXPECT_EQ(read_wram(fx_, 0x7E0000, 3), (Bytes{0x00, 0x8A, 0x7E}));
    EXPECT_EQ(fx_.cpu().DB, 0x5A);
  }
}

// Background sets below $20: one high-half sheet, three low-half; from $20:
// three high-half, one low-half.
TEST(GfxPrepTransAux, ConversionRuleBySet) {
  for (uint8_t set : {0x1F, 0x20}) {
    SCOPED_TRACE(int(set));
    GameFixture fx;
    fx.start();
    fx.wram_bytes(0x7E6000, tiles3(256, 0));
    fx.wram8(0x7E0AA2, set);
    fx.call(0x00DF1A, kM1X1, GameFixture::Via::Jsl);
    const int highTiles = set < 0x20 ? 64 : 192;
    for (int t : {0, 63, 64, 127, 128, 191, 192, 255})
      EXPECT_EQ(read_wram(fx, 0x7F0000 + 32 * t, 32), tile4(t, t < highTiles)) << "tile " << t;
    EXPECT_EQ(fx.cpu().m, 1);
    EXPECT_EQ(fx.cpu().x, 1);
  }
}

TEST(GfxIncrementalUpload, SixteenSlicesThenNothing) {
  GameFixture fx;
  for (int i = 0; i < 16; i++) {
    fx.rom().put8(0x00DEDF + i, uint8_t(0x40 + i));
    fx.rom().put8(0x00DEEF + i, uint8_t(2 * i));
  }
  fx.start();
  fx.wram8(0x7E0412, 0);
  for (int i = 0; i < 16; i++) {
    fx.wram8(0x7E0019, 0);
    fx.call(0x00DEFF, kM1X1, GameFixture::Via::Jsl);
    ASSERT_EQ(fx.wram8(0x7E0019), 0x40 + i);
    ASSERT_EQ(fx.wram8(0x7E0118), 0);
    ASSERT_EQ(fx.wram8(0x7E0119), 2 * i);
  }
  EXPECT_EQ(fx.wram8(0x7E0412), 16);
  fx.wram8(0x7E0019, 0);
  fx.call(0x00DEFF, kM1X1, GameFixture::Via::Jsl);
  fx.expect_wram_changes({});
}

TEST(GfxIncrementalUpload, SixteenBitAccumulatorMovesWords) {
  GameFixture fx;
  fx.rom().put_bytes(0x00DEDF + 3, {0x43, 0x44});
  fx.rom().put_bytes(0x00DEEF + 3, {0x06, 0x08});
  fx.start();
  fx.wram_bytes(0x7E0412, {0x03, 0x00});
  fx.wram_bytes(0x7E0118, {0x77, 0x77, 0x77});
  fx.call(0x00DEFF, kM0X1, GameFixture::Via::Jsl);
  // ($0118-$011A lie in the stack page, which the work-RAM diff leaves out.)
  fx.expect_wram_changes({{0x7E0019, 0x43}, {0x7E001A, 0x44}, {0x7E0412, 0x04}});
  EXPECT_EQ(read_wram(fx, 0x7E0118, 3), (Bytes{0x00, 0x06, 0x08}));
}

// ---------------------------------------------------------------------------
// Animated tiles.

class GfxAnimatedTiles : public ::testing::Test {
 protected:
  void SetUp() override { install_code(fx_); }
  void start() {
    fx_.start();
    fx_.cpu().DB = 0x3C;
  }
  // 4bpp tile t (0-95) of the buffer at $7E:A680.
  Bytes buffer_tile(int t) { return read_wram(fx_, 0x7EA680 + 32 * t, 32); }
  GameFixture fx_;
};

TEST_F(GfxAnimatedTiles, OverworldTakesTheSheetAndTheNext) {
  put_sheet(fx_.rom(), 0x10, 0x038000, tiles3(64, 0));
  put_sheet(fx_.rom(), 0x11, 0x048000, tiles3(64, 100));
  start();
  fx_.cpu().Y = 0x10;
  fx_.call(0x00D394, kM1X1, GameFixture::Via::Jsl);
  for (int t : {0, 31, 32, 63}) EXPECT_EQ(buffer_tile(t), tile4(t, false)) << t;
  for (int t : {0, 31}) EXPECT_EQ(buffer_tile(64 + t), tile4(100 + t, false)) << 64 + t;
  EXPECT_EQ(fx_.wram8(0x7EB280), 0);
  EXPECT_EQ(fx_.wram16(0x7E0134), 0x3C00);
  EXPECT_EQ(fx_.cpu().DB, 0x3C);
  EXPECT_EQ(fx_.cpu().m, 1);
  EXPECT_EQ(fx_.cpu().x, 1);
}

TEST_F(GfxAnimatedTiles, OverworldSheetFFIsFollowedBySheet00) {
  put_sheet(fx_.rom(), 0xFF, 0x038000, tiles3(64, 0));
  put_sheet(fx_.rom(), 0x00, 0x048000, tiles3(64, 100));
  start();
  fx_.cpu().Y = 0xFF;
  fx_.call(0x00D394, kM1X1, GameFixture::Via::Jsl);
  EXPECT_EQ(buffer_tile(64), tile4(100, false));
}

TEST_F(GfxAnimatedTiles, DungeonInterleavesTheSheetWithSheet5C) {
  for (GameWidth w : {kM1X1, kM1X0}) {
    SCOPED_TRACE(int(w));
    GameFixture fx;
    install_code(fx);
    put_sheet(fx.rom(), 0x10, 0x038000, tiles3(64, 0));
    put_sheet(fx.rom(), 0x5C, 0x048000, tiles3(64, 200));
    fx.start();
    fx.cpu().DB = 0x3C;
    fx.cpu().Y = 0x10;
    fx.call(0x00D337, w, GameFixture::Via::Jsl);
    // Frame f (32 tiles): T(Y, 16f..16f+15) then T($5C, 16f..16f+15).
    for (int frame = 0; frame < 3; frame++)
      for (int i : {0, 15, 16, 31}) {
        const int seed = i < 16 ? 16 * frame + i : 200 + 16 * frame + (i - 16);
        EXPECT_EQ(read_wram(fx, 0x7EA680 + 0x400 * frame + 32 * i, 32), tile4(seed, false))
            << "frame " << frame << " tile " << i;
      }
    EXPECT_EQ(fx.wram16(0x7E0134), 0x3B00);
    EXPECT_EQ(fx.cpu().DB, 0x3C);
    EXPECT_EQ(fx.cpu().x, 1);
  }
}

}  // namespace
