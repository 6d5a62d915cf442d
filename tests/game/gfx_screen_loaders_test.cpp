// The screen graphics loaders: the default graphics (sprite sheet 0 from ROM and
// three decompressed sheets), the file-select graphics (two high sheets, the
// font through the caller's data bank, part of sheet $6B), and the background
// sheet slots with the expansion chosen by the set and the slot, natively and
// against the interpreter running the game's instructions.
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
  fx.code(0x00E2D0, kGfxDefaultGraphicsSource);
  fx.code(0x00E33B, kGfxVramSheetSource);
  fx.code(0x00E4E9, kGfxFileSelectGraphicsSource);
  fx.code(0x00E583, kGfxSheetLoadersSource);
  fx.code(0x00E63C, kGfxDo3To4LowSource);
  fx.code(0x00E75C, kGfxDecompressorSource);
}

void vram_at(GameFixture &fx, uint16_t word) {
  cpu_write8(&fx.cpu(), 0, 0x2115, 0x80);
  cpu_write8(&fx.cpu(), 0, 0x2116, uint8_t(word));
  cpu_write8(&fx.cpu(), 0, 0x2117, uint8_t(word >> 8));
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

Bytes read_wram(GameFixture &fx, uint32_t at, size_t n) {
  Bytes b(n);
  for (size_t i = 0; i < n; i++) b[i] = fx.wram8(at + uint32_t(i));
  return b;
}

// `count` expanded tiles of tiles3(count, seed0).
Bytes tiles4(int count, int seed0, bool high) {
  Bytes out;
  for (int i = 0; i < count; i++) {
    const Bytes t = tile4(seed0 + i, high);
    out.insert(out.end(), t.begin(), t.end());
  }
  return out;
}

// Raw bytes that are not tiles, for sheets sent to VRAM as they are.
Bytes pattern(size_t n, int seed) {
  Bytes b(n);
  for (size_t i = 0; i < n; i++) b[i] = uint8_t(i * 29 + seed + (i >> 7));
  return b;
}

// ---------------------------------------------------------------------------
// LoadDefaultGraphics.

void put_default_sheets(RomImage &rom) {
  // Sprite sheet 0 is read straight from ROM: 64 tiles, then a tile that must
  // not reach VRAM.
  rom.put8(0x00CFF3, 0x0A);
  rom.put8(0x00D0D2, 0x90);
  rom.put8(0x00D1B1, 0x00);
  rom.put_bytes(0x0A9000, tiles3(65, 3));
  put_sprite_sheet(rom, 0x6A, 0x0B8000, pattern(0x600, 1));
  put_sprite_sheet(rom, 0x6B, 0x0C8000, pattern(0x600, 2));
  put_sprite_sheet(rom, 0x69, 0x0D8000, pattern(0x600, 3));
}

TEST(GfxDefaultGraphics, SheetZeroHighThenThreeSheetsAsTheyAre) {
  GameFixture fx;
  install_code(fx);
  put_default_sheets(fx.rom());
  fx.start();
  fx.cpu().DB = 0x21;
  cpu_write8(&fx.cpu(), 0, 0x2115, 0x00);
  fx.call(0x00E2D0, kM1X1, GameFixture::Via::Jsl);
  EXPECT_EQ(vram_bytes(fx, 0x4000, 0x400), tiles4(64, 3, true));
  EXPECT_EQ(fx.vram(0x4400), 0) << "only 1,536 source bytes";
  // Each decompressed sheet is followed by 512 bytes of what lay behind it at
  // $7F:4600: the same bytes for all three (the last sheet's tail).
  const Bytes tail = read_wram(fx, 0x7F4600, 0x200);
  for (auto [word, seed] : {std::pair{0x7000, 1}, {0x7400, 2}, {0x7800, 3}}) {
    SCOPED_TRACE(word);
    EXPECT_EQ(vram_bytes(fx, uint16_t(word), 0x300), pattern(0x600, seed));
    EXPECT_EQ(vram_bytes(fx, uint16_t(word + 0x300), 0x100), tail);
  }
  EXPECT_EQ(read_wram(fx, 0x7F4000, 0x600), pattern(0x600, 3));
  EXPECT_EQ(fx.cpu().DB, 0x21);
  EXPECT_EQ(fx.cpu().m, 1);
  EXPECT_EQ(fx.cpu().x, 1);
}

TEST(GfxDefaultGraphics, MatchesItsOwnInstructions) {
  GameFixture fx;
  install_code(fx);
  put_default_sheets(fx.rom());
  const auto r = compare_with_own_bytes(
      fx, 0x00E2D0, kM1X1, {0x00E2D0},
      [](GameFixture &f) {
        f.cpu().DB = 0x21;
        f.wram_bytes(0x7E00BD, pattern(0x12, 7));
      },
      GameFixture::Via::Jsl);
  EXPECT_EQ(r.diff, "");
  EXPECT_EQ(r.nativeCycles, r.interpretedCycles);
}

// ---------------------------------------------------------------------------
// LoadFileSelectGraphics.

void put_file_select_sheets(RomImage &rom) {
  put_sprite_sheet(rom, 0x5E, 0x038000, tiles3(64, 10));
  put_sprite_sheet(rom, 0x5F, 0x048000, tiles3(64, 90));
  put_sprite_sheet(rom, 0x6B, 0x058000, pattern(0x600, 5));
  rom.put_bytes(0x0E8000, pattern(0x1000, 9));
}

TEST(GfxFileSelectGraphics, SheetsFontAndSheet6B) {
  GameFixture fx;
  install_code(fx);
  put_file_select_sheets(fx.rom());
  fx.start();
  fx.cpu().DB = 0x12;  // the font copy runs with the caller's bank
  fx.call(0x00E4E9, kM1X1, GameFixture::Via::Jsl);
  EXPECT_EQ(vram_bytes(fx, 0x5000, 0x400), tiles4(64, 10, true));
  EXPECT_EQ(vram_bytes(fx, 0x5400, 0x400), tiles4(64, 90, true));
  EXPECT_EQ(vram_bytes(fx, 0x7000, 0x800), pattern(0x1000, 9));
  EXPECT_EQ(vram_bytes(fx, 0x7800, 0x300), pattern(0x600, 5));
  EXPECT_EQ(fx.vram(0x7B00), 0);
  bool obsel = false;
  for (const auto &w : fx.ppu_writes())
    if (w.reg == 0x2101) obsel = w.value == 0x02;
  EXPECT_TRUE(obsel);
  EXPECT_EQ(fx.cpu().DB, 0x12);
  EXPECT_EQ(fx.cpu().m, 1);
  EXPECT_EQ(fx.cpu().x, 1);
  EXPECT_EQ(fx.wram16(0x7E0000), 0x4600);
  EXPECT_EQ(fx.wram8(0x7E0002), 0x7F);
}

// The font copy writes through the caller's data bank: with $7E it lands in
// work RAM at $7E:2118 instead of the VRAM port, on both sides alike.
TEST(GfxFileSelectGraphics, MatchesItsOwnInstructions) {
  for (uint8_t db : {0x12, 0x7E}) {
    SCOPED_TRACE(int(db));
    GameFixture fx;
    install_code(fx);
    put_file_select_sheets(fx.rom());
    const auto r = compare_with_own_bytes(
        fx, 0x00E4E9, kM1X1, {0x00E4E9}, [db](GameFixture &f) { f.cpu().DB = db; },
        GameFixture::Via::Jsl);
    EXPECT_EQ(r.diff, "");
    EXPECT_EQ(r.nativeCycles, r.interpretedCycles);
    if (db == 0x7E) {
      EXPECT_EQ(fx.vram(0x7000), 0) << "the font went elsewhere";
      const Bytes font = pattern(0x1000, 9);
      EXPECT_EQ(fx.wram16(0x7E2118), font[0xFFE] | font[0xFFF] << 8) << "its last word";
    }
  }
}

// ---------------------------------------------------------------------------
// LoadBackgroundGraphics and bank_00_E60D.

struct SlotCase {
  uint8_t set, slot;
  bool high;
};
const SlotCase kSlotCases[] = {
    {0x1F, 4, true},  {0x1F, 7, true},  {0x1F, 3, false}, {0x1F, 0, false}, {0x00, 5, true},
    {0x20, 5, false}, {0x20, 3, true},  {0x20, 7, true},  {0x20, 2, true},  {0x20, 4, true},
    {0x20, 0, false}, {0x20, 1, false}, {0x20, 6, false}, {0xFF, 3, true},  {0xFF, 6, false},
};

TEST(GfxBackgroundSlot, FormBySetAndSlot) {
  for (bool own : {false, true}) {
    for (const SlotCase &c : kSlotCases) {
      SCOPED_TRACE(testing::Message()
                   << (own ? "E60D" : "E609") << " set " << int(c.set) << " slot " << int(c.slot));
      GameFixture fx;
      install_code(fx);
      put_sheet(fx.rom(), 0x21, 0x068000, tiles3(64, 40));
      fx.start();
      fx.wram8(0x7E0AA1, c.set);
      fx.wram8(0x7E000F, c.slot);
      vram_at(fx, 0x2400);
      fx.set_width(kM1X1);
      fx.cpu().Y = 0x21;
      if (own) {
        fx.cpu().A = 0x7E;
        fx.cpu().X = 0x66;
      }
      fx.call(own ? 0x00E60D : 0x00E609, kM1X1);
      EXPECT_EQ(vram_bytes(fx, 0x2400, 0x400), tiles4(64, 40, c.high));
      EXPECT_EQ(fx.vram(0x2800), 0);
      const uint32_t buffer = own ? 0x7E6600 : 0x7F4000;
      EXPECT_EQ(read_wram(fx, buffer, 0x600), tiles3(64, 40));
      EXPECT_EQ(fx.wram16(0x7E0000), uint16_t(buffer + 0x600));
      EXPECT_EQ(fx.wram8(0x7E0002), uint8_t(buffer >> 16));
      EXPECT_EQ(fx.cpu().m, 1);
      EXPECT_EQ(fx.cpu().x, 1);
      EXPECT_EQ(fx.cpu().Y, 0xFF);
    }
  }
}

// Short sheets keep the interpreted runs within the step cap; every path of
// the form choice against the interpreter, cycles included.
TEST(GfxBackgroundSlot, MatchesTheInterpreter) {
  GameFixture fx;
  install_code(fx);
  put_sheet(fx.rom(), 0x21, 0x068000, tiles3(8, 40));
  fx.start();
  for (bool own : {false, true}) {
    for (const SlotCase &c : kSlotCases) {
      SCOPED_TRACE(testing::Message()
                   << (own ? "E60D" : "E609") << " set " << int(c.set) << " slot " << int(c.slot));
      const auto set_up = [&](GameFixture &f) {
        f.wram8(0x7E0AA1, c.set);
        f.wram8(0x7E000F, c.slot);
        vram_at(f, 0x2400);
        f.set_width(kM1X1);
        f.cpu().A = 0x7E;
        f.cpu().X = 0x6C;
        f.cpu().Y = 0x21;
      };
      EXPECT_EQ(fx.compare_with_interpreter(own ? 0x00E60D : 0x00E609, kM1X1, set_up), "");
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
    }
  }
}

}  // namespace
