// The sprite graphics set swap: the 4bpp copy of the four sprite sheets with
// slot 3's form by sheet number in either index width, and the common sprite
// sheets sent to VRAM $4400 for the polyhedron scenes; each against the
// interpreter running the game's instructions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/game_fixture.h"
#include "support/gfx_game_code.h"
#include "support/gfx_sheets.h"
#include "support/gfx_tileset_code.h"
#include "support/own_bytes_compare.h"

namespace {

using namespace gfx_test;

void install_code(GameFixture &fx) {
  fx.code(0x00DF4F, kGfxExpandBank7FSource);
  fx.code(0x00E031, kGfxSpriteSetSwapSource);
  fx.code(0x00E384, kGfxCommonSpritesToVramSource);
  fx.code(0x00E583, kGfxSheetLoadersSource);
  fx.code(0x00E63C, kGfxDo3To4LowSource);
  fx.code(0x00E6B7, kGfxCommonSpritesSource);
  fx.code(0x00E75C, kGfxDecompressorSource);
}

Bytes read_wram(GameFixture &fx, uint32_t at, size_t n) {
  Bytes b(n);
  for (size_t i = 0; i < n; i++) b[i] = fx.wram8(at + uint32_t(i));
  return b;
}

Bytes tiles4(int count, int seed0, bool high) {
  Bytes out;
  for (int i = 0; i < count; i++) {
    const Bytes t = tile4(seed0 + i, high);
    out.insert(out.end(), t.begin(), t.end());
  }
  return out;
}

Bytes vram_bytes(GameFixture &fx, uint16_t word, int words) {
  Bytes b(size_t(2 * words));
  for (int w = 0; w < words; w++) {
    const uint16_t v = fx.vram(uint16_t(word + w));
    b[size_t(2 * w)] = uint8_t(v);
    b[size_t(2 * w + 1)] = uint8_t(v >> 8);
  }
  return b;
}

// ---------------------------------------------------------------------------
// LoadNewSpriteGFXSet.

struct SwapCase {
  uint8_t sheet, above;  // $7E:C2FF and the byte after it
  bool high;
};
const SwapCase kSwapCases[] = {
    {0x52, 0x00, true},  {0x53, 0x00, true},  {0x5A, 0x00, true},  {0x5B, 0x00, true},
    {0x52, 0x01, true},  {0x5C, 0x00, false}, {0x5E, 0x00, false}, {0x5F, 0x00, false},
    {0x5D, 0x00, false}, {0x00, 0x52, false}, {0xD2, 0x00, false},
};

TEST(GfxSpriteSetSwap, SlotThreeFormBySheetNumber) {
  for (GameWidth w : {kM1X1, kM1X0}) {
    for (const SwapCase &c : kSwapCases) {
      SCOPED_TRACE(testing::Message()
                   << int(w) << " sheet " << std::hex << int(c.sheet) << "/" << int(c.above));
      GameFixture fx;
      install_code(fx);
      fx.start();
      fx.wram_bytes(0x7E7800, tiles3(256, 20));
      fx.wram8(0x7EC2FF, c.sheet);
      fx.wram8(0x7EC300, c.above);
      fx.set_width(w);
      fx.cpu().X = 0x1234;
      const size_t ppuWrites = fx.ppu_writes().size();
      fx.call(0x00E031, w, GameFixture::Via::Jsl);
      EXPECT_EQ(read_wram(fx, 0x7F0000, 0x1800), tiles4(192, 20, false));
      EXPECT_EQ(read_wram(fx, 0x7F1800, 0x800), tiles4(64, 20 + 192, c.high));
      EXPECT_EQ(fx.wram8(0x7E0002), 0x7E);
      EXPECT_EQ(fx.wram8(0x7E0005), 0x7E);
      EXPECT_EQ(fx.wram16(0x7E000C), 0);
      EXPECT_EQ(fx.ppu_writes().size(), ppuWrites) << "no PPU register";
      EXPECT_EQ(fx.cpu().m, 1);
      EXPECT_EQ(fx.cpu().x, 1);
    }
  }
}

TEST(GfxSpriteSetSwap, MatchesItsOwnInstructions) {
  for (GameWidth w : {kM1X1, kM1X0}) {
    for (uint8_t sheet : {0x5B, 0x5C}) {
      SCOPED_TRACE(testing::Message() << int(w) << " sheet " << int(sheet));
      GameFixture fx;
      install_code(fx);
      const auto r = compare_with_own_bytes(
          fx, 0x00E031, w, {0x00E031},
          [&](GameFixture &f) {
            f.wram_bytes(0x7E7800, tiles3(256, 7));
            f.wram8(0x7EC2FF, sheet);
            f.set_width(w);
          },
          GameFixture::Via::Jsl);
      EXPECT_EQ(r.diff, "");
      EXPECT_EQ(r.nativeCycles, r.interpretedCycles);
    }
  }
}

// ---------------------------------------------------------------------------
// bank_00_E384.

void put_common_sheets(RomImage &rom) {
  put_sheet_entry(rom, 0x73 + 0x20, 0x038000);
  rom.put_bytes(0x038000, tiles3(65, 600));
  put_sheet_entry(rom, 0x73 + 0x06, 0x048000);
  rom.put_bytes(0x048000, tiles3(129, 700));
}

TEST(GfxCommonSpritesToVram, LoadsAt4400AndEndsAt5000) {
  GameFixture fx;
  install_code(fx);
  put_common_sheets(fx.rom());
  fx.start();
  fx.cpu().DB = 0x7E;
  fx.wram8(0x7E0AA4, 0x20);
  fx.wram8(0x7E0010, 0x09);
  cpu_write8(&fx.cpu(), 0, 0x2115, 0x00);
  fx.call(0x00E384, kM1X1, GameFixture::Via::Jsl);
  EXPECT_EQ(vram_bytes(fx, 0x4400, 0x400), tiles4(64, 600, true));
  EXPECT_EQ(vram_bytes(fx, 0x4800, 0x800), tiles4(128, 700, false));
  EXPECT_EQ(fx.cpu().DB, 0x7E);
  EXPECT_EQ(fx.cpu().m, 1);
  EXPECT_EQ(fx.cpu().x, 1);
  cpu_write8(&fx.cpu(), 0, 0x2118, 0x34);
  cpu_write8(&fx.cpu(), 0, 0x2119, 0x12);
  EXPECT_EQ(fx.vram(0x5000), 0x1234);
}

TEST(GfxCommonSpritesToVram, MatchesItsOwnInstructions) {
  GameFixture fx;
  install_code(fx);
  put_common_sheets(fx.rom());
  const auto r = compare_with_own_bytes(
      fx, 0x00E384, kM1X1, {0x00E384},
      [](GameFixture &f) {
        f.cpu().DB = 0x7E;
        f.wram8(0x7E0AA4, 0x20);
        f.wram8(0x7E0010, 0x09);
      },
      GameFixture::Via::Jsl);
  EXPECT_EQ(r.diff, "");
  EXPECT_EQ(r.nativeCycles, r.interpretedCycles);
}

}  // namespace
