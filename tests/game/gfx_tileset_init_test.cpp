// The tile-set initialisation: every sheet of a screen in its VRAM slot with
// the expansion its slot and number ask for, the remembered sheet numbers and
// the 3bpp copies left in work RAM; the common sprite sheets in both module
// paths and both accumulator widths; the sprite sheet loader's form by sheet
// number and its 16-bit index entry; each against the interpreter.
#include <gtest/gtest.h>

#include <map>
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
  fx.code(0x00E19B, kGfxInitializeTilesetsSource);
  fx.code(0x00E583, kGfxSheetLoadersSource);
  fx.code(0x00E63C, kGfxDo3To4LowSource);
  fx.code(0x00E6B7, kGfxCommonSpritesSource);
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

Bytes tiles4(int count, int seed0, bool high) {
  Bytes out;
  for (int i = 0; i < count; i++) {
    const Bytes t = tile4(seed0 + i, high);
    out.insert(out.end(), t.begin(), t.end());
  }
  return out;
}

// Where the tests put sheet data: one 2 KB slot per sheet from $03:8000 on.
struct SheetRom {
  RomImage &rom;
  uint32_t next = 0x038000;
  uint32_t take() {
    const uint32_t at = next;
    next += 0x800;
    if ((next & 0xFFFF) == 0) next += 0x8000;  // the next bank's $8000
    return at;
  }
  // A compressed sheet of `tiles` tiles with seeds from `seed`.
  void sprite(int sheet, int seed, int tiles = 64) {
    put_sprite_sheet(rom, sheet, take(), tiles3(tiles, seed));
  }
  void background(int sheet, int seed, int tiles = 64) {
    put_sheet(rom, sheet, take(), tiles3(tiles, seed));
  }
  // A sprite sheet read straight from ROM: `tiles` raw tiles and one more.
  void raw_sprite(int sheet, int seed, int tiles) {
    const uint32_t at = take();
    put_sheet_entry(rom, 0x73 + sheet, at);
    rom.put_bytes(at, tiles3(tiles + 1, seed));
    if (tiles > 64) take();
  }
};

// ---------------------------------------------------------------------------
// InitializeTilesets.

// Sprite set 2: slots 0-3 = $52 (high), 0 (keep the remembered $5D, low),
// $41 (low), $5C (high). Background set 3 (below $20): slots 7, 6, 5 = $11,
// $12, $13; defaults of 4-1 = $14, $15, $16, $17; slot 0 = $18. Sub-set 5:
// 0, $31, 0, $33.
struct ScreenSets {
  uint8_t bgSet = 0x03;
  std::map<int, int> seeds;  // sheet number (sprites + $100) -> seed
};

void put_screen(RomImage &rom, ScreenSets &sets, int tiles) {
  SheetRom sheets{rom};
  sheets.raw_sprite(0x20, 600, 64);   // common sheet $0AA4
  sheets.raw_sprite(0x06, 700, 128);  // the 128 low tiles outside module 1
  rom.put_bytes(0x00DB57 + 4 * 2, {0x52, 0x00, 0x41, 0x5C});
  rom.put_bytes(0x00E073 + 8 * sets.bgSet, {0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18});
  rom.put_bytes(0x00DD97 + 4 * 5, {0x00, 0x31, 0x00, 0x33});
  int seed = 10;
  for (int s : {0x52, 0x5D, 0x41, 0x5C}) {
    sheets.sprite(s, seed, tiles);
    sets.seeds[0x100 + s] = seed;
    seed += 70;
  }
  for (int s : {0x11, 0x12, 0x13, 0x14, 0x31, 0x16, 0x33, 0x18}) {
    sheets.background(s, seed, tiles);
    sets.seeds[s] = seed;
    seed += 70;
  }
}

void set_up_screen(GameFixture &fx, const ScreenSets &sets) {
  fx.wram8(0x7E0AA1, sets.bgSet);
  fx.wram8(0x7E0AA2, 5);
  fx.wram8(0x7E0AA3, 2);
  fx.wram8(0x7E0AA4, 0x20);
  fx.wram8(0x7E0010, 0x07);
  fx.wram_bytes(0x7EC2FC, {0x01, 0x5D, 0x03, 0x04});  // sheets of the last load
  fx.cpu().DB = 0x33;
}

TEST(GfxInitializeTilesets, EverySheetInItsSlot) {
  for (uint8_t bgSet : {0x03, 0x23}) {
    SCOPED_TRACE(int(bgSet));
    GameFixture fx;
    install_code(fx);
    ScreenSets sets;
    sets.bgSet = bgSet;
    put_screen(fx.rom(), sets, 64);
    fx.start();
    set_up_screen(fx, sets);
    fx.call(0x00E19B, kM1X1, GameFixture::Via::Jsl);

    EXPECT_EQ(vram_bytes(fx, 0x4400, 0x400), tiles4(64, 600, true)) << "common sheet";
    EXPECT_EQ(vram_bytes(fx, 0x4800, 0x800), tiles4(128, 700, false)) << "sheet 6 tiles";
    // Sprite slots: high for $52 and $5C; the remembered $5D stays low.
    const struct {
      int sheet;
      bool high;
    } sprites[] = {{0x52, true}, {0x5D, false}, {0x41, false}, {0x5C, true}};
    for (int slot = 0; slot < 4; slot++) {
      SCOPED_TRACE(testing::Message() << "sprite slot " << slot);
      const int seed = sets.seeds[0x100 + sprites[slot].sheet];
      EXPECT_EQ(vram_bytes(fx, uint16_t(0x5000 + 0x400 * slot), 0x400),
                tiles4(64, seed, sprites[slot].high));
      EXPECT_EQ(read_wram(fx, 0x7E7800 + 0x600 * uint32_t(slot), 0x600), tiles3(64, seed));
      EXPECT_EQ(fx.wram8(0x7EC2FC + uint32_t(slot)), sprites[slot].sheet);
    }
    // Background slots 7 down to 0 from VRAM $2000.
    const int bg[8] = {0x11, 0x12, 0x13, 0x14, 0x31, 0x16, 0x33, 0x18};  // slots 7..0
    for (int i = 0; i < 8; i++) {
      const int slot = 7 - i;
      SCOPED_TRACE(testing::Message() << "background slot " << slot);
      const bool high =
          bgSet < 0x20 ? slot >= 4 : (slot == 7 || slot == 2 || slot == 4 || slot == 3);
      EXPECT_EQ(vram_bytes(fx, uint16_t(0x2000 + 0x400 * i), 0x400),
                tiles4(64, sets.seeds[bg[i]], high));
      if (slot >= 1 && slot <= 4) {
        EXPECT_EQ(read_wram(fx, 0x7E6000 + 0x600 * uint32_t(4 - slot), 0x600),
                  tiles3(64, sets.seeds[bg[i]]));
        EXPECT_EQ(fx.wram8(0x7EC2F8 + uint32_t(4 - slot)), bg[i]);
      }
    }
    EXPECT_EQ(read_wram(fx, 0x7E0006, 8), Bytes({0x18, 0x33, 0x16, 0x31, 0x14, 0x13, 0x12, 0x11}));
    EXPECT_EQ(fx.wram8(0x7E000F), 0);
    EXPECT_EQ(fx.cpu().DB, 0x33);
    EXPECT_EQ(fx.cpu().m, 1);
    EXPECT_EQ(fx.cpu().x, 1);
    // The VRAM address stands just past the last background sheet.
    cpu_write8(&fx.cpu(), 0, 0x2118, 0x34);
    cpu_write8(&fx.cpu(), 0, 0x2119, 0x12);
    EXPECT_EQ(fx.vram(0x4000), 0x1234);
  }
}

TEST(GfxInitializeTilesets, MatchesItsOwnInstructions) {
  for (bool keep : {true, false}) {
    SCOPED_TRACE(keep);
    GameFixture fx;
    install_code(fx);
    ScreenSets sets;
    put_screen(fx.rom(), sets, 8);
    if (!keep) {
      fx.rom().put_bytes(0x00DB57 + 4 * 2, {0x5E, 0x5F, 0x41, 0x5C});
      SheetRom more{fx.rom(), 0x0C8000};
      more.sprite(0x5E, 900, 8);
      more.sprite(0x5F, 950, 8);
    }
    const auto r = compare_with_own_bytes(
        fx, 0x00E19B, kM1X1, {0x00E19B}, [&](GameFixture &f) { set_up_screen(f, sets); },
        GameFixture::Via::Jsl);
    EXPECT_EQ(r.diff, "");
    EXPECT_EQ(r.nativeCycles, r.interpretedCycles);
  }
}

// ---------------------------------------------------------------------------
// LoadCommonSprites.

TEST(GfxCommonSprites, ModuleOneLoadsSheets5EAnd5FHigh) {
  GameFixture fx;
  install_code(fx);
  SheetRom sheets{fx.rom()};
  sheets.raw_sprite(0x20, 600, 64);
  sheets.raw_sprite(0x06, 700, 128);
  sheets.sprite(0x5E, 30);
  sheets.sprite(0x5F, 130);
  fx.start();
  fx.cpu().DB = 0x00;
  fx.wram8(0x7E0AA4, 0x20);
  fx.wram8(0x7E0010, 0x01);
  fx.wram8(0x7E000F, 0x05);
  vram_at(fx, 0x4400);
  fx.set_width(kM1X1);
  fx.call(0x00E6B7, kM1X1);
  EXPECT_EQ(vram_bytes(fx, 0x4400, 0x400), tiles4(64, 600, true));
  EXPECT_EQ(vram_bytes(fx, 0x4800, 0x400), tiles4(64, 30, true));
  EXPECT_EQ(vram_bytes(fx, 0x4C00, 0x400), tiles4(64, 130, true));
  EXPECT_EQ(fx.vram(0x5000), 0);
  EXPECT_EQ(read_wram(fx, 0x7F4000, 0x600), tiles3(64, 130));
  EXPECT_EQ(fx.wram8(0x7E000F), 0);
  EXPECT_EQ(fx.wram8(0x7E0006), 0x5F);
  EXPECT_EQ(fx.cpu().m, 1);
  EXPECT_EQ(fx.cpu().x, 1);
}

// A 16-bit accumulator reads words from the three arrays: the pointer becomes
// ($D1B1+Y, $D1B2+Y, $D0D3+Y) and $03 takes $CFF4+Y.
TEST(GfxCommonSprites, SixteenBitEntryReadsOverlappingWords) {
  for (GameWidth w : {kM1X1, kM0X1}) {
    SCOPED_TRACE(int(w));
    GameFixture fx;
    install_code(fx);
    SheetRom sheets{fx.rom()};
    sheets.raw_sprite(0x06, 700, 128);
    const uint8_t common = 0x20;
    fx.rom().put8(0x00CFF3 + common, 0x05);
    fx.rom().put8(0x00CFF4 + common, 0x99);
    fx.rom().put8(0x00D0D2 + common, 0x90);
    fx.rom().put8(0x00D0D3 + common, 0x06);
    fx.rom().put8(0x00D1B1 + common, 0x00);
    fx.rom().put8(0x00D1B2 + common, 0xA0);
    fx.rom().put_bytes(0x059000, tiles3(65, 300));  // the 8-bit reading
    fx.rom().put_bytes(0x06A000, tiles3(65, 400));  // the 16-bit reading
    fx.start();
    fx.wram8(0x7E0AA4, common);
    fx.wram8(0x7E0010, 0x09);
    fx.wram8(0x7E0003, 0x11);
    vram_at(fx, 0x4400);
    fx.set_width(w);
    fx.call(0x00E6B7, w);
    EXPECT_EQ(vram_bytes(fx, 0x4400, 0x400), tiles4(64, w == kM0X1 ? 400 : 300, true));
    EXPECT_EQ(vram_bytes(fx, 0x4800, 0x800), tiles4(128, 700, false));
    EXPECT_EQ(fx.wram8(0x7E0003), w == kM0X1 ? 0x99 : 0x11);
    EXPECT_EQ(fx.cpu().m, 1);
  }
}

// The routine's own instructions against the interpreter. Its tails (the low
// expansion of 128 tiles, the sprite sheet loader) would take the interpreted
// run past the step cap, so both runs meet stand-ins there that record what
// they were handed: the sheet loader by sheet number, the expansion A and Y.
TEST(GfxCommonSprites, MatchesItsOwnInstructions) {
  for (GameWidth w : {kM1X1, kM0X1}) {
    for (uint8_t module : {0x01, 0x02}) {
      SCOPED_TRACE(testing::Message() << int(w) << " module " << int(module));
      GameFixture fx;
      install_code(fx);
      fx.code(0x00E583, R"(
        PHY
        PLA
        STA $1F00,Y
        TXA
        STA $1E00,Y
        RTS
      )");
      fx.code(0x00E63C, R"(
        .a16
        STA $1F00
        STY $1F02
        SEP #$20
        RTS
      )");
      SheetRom sheets{fx.rom()};
      sheets.raw_sprite(0x20, 600, 64);
      sheets.raw_sprite(0x06, 700, 128);
      fx.rom().put8(0x00CFF4 + 0x20, 0x07);
      const auto r = compare_with_own_bytes(fx, 0x00E6B7, w, {0x00E6B7}, {0x00E583, 0x00E63C},
                                            [&](GameFixture &f) {
                                              f.wram8(0x7E0AA4, 0x20);
                                              f.wram8(0x7E0010, module);
                                              f.wram8(0x7E000F, 0x03);
                                              vram_at(f, 0x4400);
                                              f.set_width(w);
                                            });
      EXPECT_EQ(r.diff, "");
      EXPECT_EQ(r.nativeCycles, r.interpretedCycles);
      if (module == 1) {
        EXPECT_EQ(fx.wram8(0x7E1F5E), 0x5E);
        EXPECT_EQ(fx.wram8(0x7E1F5F), 0x5F);
        EXPECT_EQ(fx.wram8(0x7E1E5F), 0x40);
      } else {
        EXPECT_EQ(fx.wram8(0x7E1F02), 0x7F);
      }
    }
  }
}

// ---------------------------------------------------------------------------
// LoadSpriteGraphics.

TEST(GfxSpriteSheet, FormBySheetNumber) {
  const struct {
    uint8_t sheet;
    bool high;
  } cases[] = {{0x52, true},  {0x53, true},  {0x5A, true},  {0x5B, true},  {0x5C, true},
               {0x5E, true},  {0x5F, true},  {0x5D, false}, {0x51, false}, {0x54, false},
               {0x00, false}, {0x60, false}, {0xD2, false}};
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << int(c.sheet));
    GameFixture fx;
    install_code(fx);
    put_sprite_sheet(fx.rom(), c.sheet, 0x048000, tiles3(64, 50));
    fx.start();
    fx.wram8(0x7E0002, 0x7E);
    vram_at(fx, 0x5800);
    fx.set_width(kM1X1);
    fx.cpu().X = 0x84;
    fx.cpu().Y = c.sheet;
    fx.call(0x00E583, kM1X1);
    EXPECT_EQ(vram_bytes(fx, 0x5800, 0x400), tiles4(64, 50, c.high));
    EXPECT_EQ(fx.vram(0x5C00), 0);
    EXPECT_EQ(read_wram(fx, 0x7E8400, 0x600), tiles3(64, 50));
    EXPECT_EQ(fx.wram16(0x7E0000), 0x8A00);
    EXPECT_EQ(fx.wram8(0x7E0002), 0x7E);
    EXPECT_EQ(fx.cpu().Y, 0xFF);
    EXPECT_EQ(fx.cpu().m, 1);
    EXPECT_EQ(fx.cpu().x, 1);
  }
}

// Short sheets keep the interpreted runs within the step cap.
TEST(GfxSpriteSheet, MatchesTheInterpreter) {
  GameFixture fx;
  install_code(fx);
  put_sprite_sheet(fx.rom(), 0x5B, 0x048000, tiles3(8, 50));
  put_sprite_sheet(fx.rom(), 0x5D, 0x058000, tiles3(8, 90));
  fx.start();
  for (uint8_t sheet : {0x5B, 0x5D}) {
    SCOPED_TRACE(testing::Message() << "sheet " << int(sheet));
    const auto set_up = [&](GameFixture &f) {
      f.wram8(0x7E0002, 0x7E);
      vram_at(f, 0x5800);
      f.set_width(kM1X1);
      f.cpu().X = 0x84;
      f.cpu().Y = sheet;
    };
    EXPECT_EQ(fx.compare_with_interpreter(0x00E583, kM1X1, set_up), "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
  }
}

// With 16-bit index registers X is stored as a word (its high byte becomes the
// buffer's bank) and Y pushed as one; the decompressor returns with 8-bit ones,
// so the pull takes Y's low byte and its high byte stays on the stack. Stand-ins
// for the two expansions (the same on both sides) take that byte off and record
// what they were handed, so the return finds its own address.
TEST(GfxSpriteSheet, SixteenBitIndexEntryLeavesAByteOnTheStack) {
  for (uint8_t sheet : {0x5B, 0x5D}) {
    SCOPED_TRACE(testing::Message() << "sheet " << int(sheet));
    GameFixture fx;
    install_code(fx);
    for (uint32_t at : {0x00E5AFu, 0x00E63Cu})
      fx.code(at, R"(
        .a16
        STA $1F04
        SEP #$20
        LDA #$EE
        PLA
        STA $1F00
        STX $1F01
        STY $1F02
        RTS
      )");
    put_sprite_sheet(fx.rom(), 0x5B, 0x048000, tiles3(8, 50));
    put_sprite_sheet(fx.rom(), 0x5D, 0x058000, tiles3(8, 90));
    const auto r = compare_with_own_bytes(fx, 0x00E583, kM1X0, {0x00E583}, {0x00E5AF, 0x00E63C},
                                          [&](GameFixture &f) {
                                            f.wram8(0x7E0002, 0x12);
                                            f.set_width(kM1X0);
                                            f.cpu().X = 0x7F84;
                                            f.cpu().Y = sheet;
                                          });
    EXPECT_EQ(r.diff, "");
    EXPECT_EQ(r.nativeCycles, r.interpretedCycles);
    EXPECT_EQ(read_wram(fx, 0x7F8400, 8 * 24), tiles3(8, sheet == 0x5B ? 50 : 90));
    EXPECT_EQ(fx.wram8(0x7E1F00), 0x00) << "Y's high byte, left on the stack";
    EXPECT_EQ(fx.wram8(0x7E1F01), sheet);
    EXPECT_EQ(fx.wram8(0x7E1F02), 0x3F);
  }
}

}  // namespace
