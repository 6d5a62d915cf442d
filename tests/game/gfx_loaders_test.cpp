// The sheet loaders built on the decompressor and the expansions: sword and
// shield graphics, the single sprite picture, the attract-mode story and
// third-background graphics, the font and Mode 7 character transfers, item and
// follower graphics, the mirror-warp step, and a deadline yield inside them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interp/interp_bridge.h"
#include "interp/interp_bridge_internal.h"
#include "runtime/revoze_toolkit.h"
#include "support/bridge_machine.h"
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

// The byte fetch of the decompressor runs interpreted: its code must be there.
void install_code(GameFixture &fx) {
  fx.code(0x00E75C, kGfxDecompressorSource);
}

// Tile k of the pair of sheets at $7F:4000 (k < 64) and $7F:4600 (k >= 64)
// with the seeds the tests give the two sheets.
int pair_seed(int k, int firstSeed, int secondSeed) {
  return k < 64 ? firstSeed + k : secondSeed + (k - 64);
}

// ---------------------------------------------------------------------------
// Sword and shield.

class GfxSwordShield : public ::testing::Test {
 protected:
  void SetUp() override {
    install_code(fx_);
    put_sprite_sheet(fx_.rom(), 0x5E, 0x038000, tiles3(64, 0));
    put_sprite_sheet(fx_.rom(), 0x5F, 0x048000, tiles3(64, 500));
  }
  void start() {
    fx_.start();
    fx_.cpu().DB = 0x12;
  }
  void expect_strip(uint32_t dest, int firstTile, int tiles) {
    for (int half = 0; half < 2; half++)
      for (int t = 0; t < tiles; t++) {
        const int k = firstTile + 16 * half + t;
        EXPECT_EQ(read_wram(fx_, dest + 32 * (half * tiles + t), 32),
                  tile4(pair_seed(k, 0, 500), true))
            << "half " << half << " tile " << t;
      }
  }
  GameFixture fx_;
};

TEST_F(GfxSwordShield, SwordLevelPicksItsPictureAndIgnoresTheNextByte) {
  fx_.rom().put16(0x00D2BE + 2 * 2, 2 * 24);  // level 2: tile 2
  start();
  fx_.wram8(0x7EF359, 2);
  fx_.wram8(0x7EF35A, 0xFF);
  fx_.call(0x00D2C8, kM1X1, GameFixture::Via::Jsl);
  expect_strip(0x7E9000, 2, 12);
  EXPECT_EQ(fx_.cpu().DB, 0x12);
  EXPECT_EQ(fx_.cpu().m, 1);
  EXPECT_EQ(fx_.cpu().x, 1);
  EXPECT_EQ(fx_.wram16(0x7E9300), 0) << "the sword ends where the shield begins";
}

TEST_F(GfxSwordShield, SwordLevelZeroUsesTheFirstWord) {
  fx_.rom().put16(0x00D2BE, 64 * 24);  // level 0: tile 0 of sheet $5F
  start();
  fx_.wram8(0x7EF359, 0);
  fx_.call(0x00D2C8, kM1X1, GameFixture::Via::Jsl);
  expect_strip(0x7E9000, 64, 12);
}

TEST_F(GfxSwordShield, ShieldPictureAndTheArmorCarry) {
  fx_.rom().put16(0x00D300 + 2 * 1, 4 * 24);  // level 1: tile 4
  for (uint8_t armor : {0x7F, 0x80}) {
    SCOPED_TRACE(int(armor));
    GameFixture fx;
    install_code(fx);
    put_sprite_sheet(fx.rom(), 0x5E, 0x038000, tiles3(64, 0));
    put_sprite_sheet(fx.rom(), 0x5F, 0x048000, tiles3(64, 500));
    fx.rom().put16(0x00D300 + 2 * 1, 4 * 24);
    fx.start();
    fx.wram8(0x7EF35A, 1);
    fx.wram8(0x7EF35B, armor);
    fx.call(0x00D308, kM1X1, GameFixture::Via::Jsl);
    const Bytes sheets = read_wram(fx, 0x7F4000, 0xC00);
    const uint32_t src = 4 * 24 + (armor & 0x80 ? 1 : 0);
    for (int half = 0; half < 2; half++)
      for (int t = 0; t < 6; t++) {
        const uint32_t at = src + 0x180 * half + 24 * t;
        const Bytes t3(sheets.begin() + at, sheets.begin() + at + 24);
        EXPECT_EQ(read_wram(fx, 0x7E9300 + 32 * (6 * half + t), 32), tile4_of(t3, true))
            << "half " << half << " tile " << t;
      }
    EXPECT_EQ(fx.wram16(0x7E9480), 0);
  }
}

// ---------------------------------------------------------------------------
// The picture slot $7E:BD40.

constexpr int kSheetSeed5A = 0, kSheetSeed5B = 100, kSheetSeed5C = 200, kSheetSeed5D = 300;

TEST(GfxPictureSlot, GraphicNumberChoosesTheSecondSheet) {
  struct {
    uint8_t graphic;
    int seed;
  } cases[] = {{0x00, kSheetSeed5B}, {0x0B, kSheetSeed5B}, {0x0C, kSheetSeed5C},
               {0x0D, kSheetSeed5B}, {0x22, kSheetSeed5B}, {0x23, kSheetSeed5D},
               {0x24, kSheetSeed5C}, {0x36, kSheetSeed5C}, {0x37, kSheetSeed5D},
               {0xFF, kSheetSeed5D}};
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << "graphic $" << std::hex << int(c.graphic));
    GameFixture fx;
    install_code(fx);
    put_sprite_sheet(fx.rom(), 0x5A, 0x038000, tiles3(64, kSheetSeed5A));
    put_sprite_sheet(fx.rom(), 0x5B, 0x048000, tiles3(64, kSheetSeed5B));
    put_sprite_sheet(fx.rom(), 0x5C, 0x058000, tiles3(64, kSheetSeed5C));
    put_sprite_sheet(fx.rom(), 0x5D, 0x068000, tiles3(64, kSheetSeed5D));
    // An 8-bit index reads entry (2 * graphic) & $FF.
    fx.rom().put16(0x00D469 + ((2 * c.graphic) & 0xFF), 0x0600 + 3 * 24);
    fx.start();
    fx.cpu().DB = 0x44;
    fx.set_width(kM1X1);
    fx.cpu().A = c.graphic;
    fx.call(0x00D4ED, kM1X1, GameFixture::Via::Jsl);
    EXPECT_EQ(read_wram(fx, 0x7EBD40, 32), tile4(c.seed + 3, true));
    EXPECT_EQ(read_wram(fx, 0x7EBD60, 32), tile4(c.seed + 4, true));
    EXPECT_EQ(read_wram(fx, 0x7EBD80, 32), tile4(c.seed + 19, true));
    EXPECT_EQ(read_wram(fx, 0x7EBDA0, 32), tile4(c.seed + 20, true));
    EXPECT_EQ(fx.cpu().DB, 0x44);
  }
}

// Graphic $80: entry 0 through an 8-bit index, entry $80 through a 16-bit one.
TEST(GfxPictureSlot, ConvertingInPlaceIndexesByTheEntryWidth) {
  for (GameWidth w : {kM1X1, kM1X0}) {
    SCOPED_TRACE(int(w));
    GameFixture fx;
    fx.rom().put16(0x00D469, 0x0000);
    fx.rom().put16(0x00D469 + 0x100, 5 * 24);
    fx.start();
    fx.wram_bytes(0x7F4000, tiles3(128, 0));
    fx.set_width(w);
    fx.cpu().A = 0x80;
    fx.call(0x00D4DB, w, GameFixture::Via::Jsl);
    const int k = w == kM1X1 ? 0 : 5;
    EXPECT_EQ(read_wram(fx, 0x7EBD40, 32), tile4(k, true));
    EXPECT_EQ(read_wram(fx, 0x7EBDA0, 32), tile4(k + 17, true));
    EXPECT_EQ(fx.wram8(0x7E0005), 0x7F);
    EXPECT_EQ(fx.cpu().x, 1);
  }
}

// ---------------------------------------------------------------------------
// Attract-mode graphics.

TEST(GfxAttract, StoryGraphicsDecompressTwoSheets) {
  for (GameWidth w : {kM1X1, kM1X0}) {
    SCOPED_TRACE(int(w));
    GameFixture fx;
    install_code(fx);
    put_sprite_sheet(fx.rom(), 0x67, 0x038000, tiles3(8, 10));
    put_sprite_sheet(fx.rom(), 0x68, 0x048000, tiles3(8, 40));
    put_sprite_sheet(fx.rom(), 0x69, 0x058000, tiles3(8, 70));  // never loaded
    fx.start();
    fx.cpu().DB = 0x21;
    fx.wram8(0x7E000F, 0x00);
    fx.call(0x00D80E, w, GameFixture::Via::Jsl);
    EXPECT_EQ(read_wram(fx, 0x7F4000, 8 * 24), tiles3(8, 10));
    EXPECT_EQ(read_wram(fx, 0x7F4800, 8 * 24), tiles3(8, 40));
    EXPECT_EQ(fx.wram8(0x7F5000), 0);
    EXPECT_EQ(fx.wram8(0x7E0000), 0x00);
    EXPECT_EQ(fx.wram8(0x7E0001), 0x50);
    EXPECT_EQ(fx.wram8(0x7E0002), 0x7F);
    EXPECT_EQ(fx.wram8(0x7E0005), 0x7F);
    EXPECT_EQ(fx.wram8(0x7E000E), 0x69);
    EXPECT_EQ(fx.cpu().A & 0xFF, 0x69);
    EXPECT_EQ(fx.cpu().DB, 0x21);
    EXPECT_EQ(fx.cpu().x, 1);
  }
}

// 1,024 words from $7F:4000 whatever the sheet's length: a short sheet sends
// the older contents behind it.
TEST(GfxAttract, ThirdBackgroundSendsTheFirst2KBOfSheet67) {
  GameFixture fx;
  install_code(fx);
  put_sprite_sheet(fx.rom(), 0x67, 0x038000, tiles3(4, 3));
  fx.start();
  for (uint32_t i = 0; i < 0x800; i++) fx.wram8(0x7F4000 + i, uint8_t(i * 7 + 1));
  fx.cpu().DB = 0x33;
  fx.call(0x00E36D, kM1X1, GameFixture::Via::Jsl);
  Bytes want = tiles3(4, 3);
  for (uint32_t i = uint32_t(want.size()); i < 0x800; i++) want.push_back(uint8_t(i * 7 + 1));
  for (int w = 0; w < 0x400; w++)
    ASSERT_EQ(fx.vram(uint16_t(0x7800 + w)), want[2 * w] | want[2 * w + 1] << 8) << "word " << w;
  EXPECT_EQ(fx.vram(0x7C00), 0);
  EXPECT_EQ(fx.wram16(0x7E0000), 0x4800);
  EXPECT_EQ(fx.cpu().DB, 0x33);
  EXPECT_EQ(fx.cpu().m, 1);
  EXPECT_EQ(fx.cpu().x, 1);
}

TEST(GfxAttract, SheetToVramUsesTheCallersAddressAndIncrement) {
  GameFixture fx;
  install_code(fx);
  put_sprite_sheet(fx.rom(), 0x12, 0x038000, tiles3(86, 0));
  fx.start();
  cpu_write8(&fx.cpu(), 0, 0x2115, 0x80);
  cpu_write8(&fx.cpu(), 0, 0x2116, 0x00);
  cpu_write8(&fx.cpu(), 0, 0x2117, 0x20);
  fx.cpu().Y = 0x12;
  fx.call(0x00E33B, kM1X1);
  const Bytes want = tiles3(86, 0);
  for (int w : {0, 1, 0x3FF})
    EXPECT_EQ(fx.vram(uint16_t(0x2000 + w)), want[2 * w] | want[2 * w + 1] << 8);
}

// ---------------------------------------------------------------------------
// Font and Mode 7 characters.

TEST(GfxCharacters, FontGoesToVram7000WordForWord) {
  for (GameWidth w : {kM1X0, kM1X1}) {
    SCOPED_TRACE(int(w));
    GameFixture fx;
    Bytes font(0x1000);
    for (size_t i = 0; i < font.size(); i++) font[i] = uint8_t(i * 13 + (i >> 8));
    fx.rom().put_bytes(0x0E8000, font);
    fx.rom().put_bytes(0x0E9000, {0xEE, 0xEE});
    fx.start();
    fx.call(0x00E556, w, GameFixture::Via::Jsl);
    for (int i = 0; i < 0x800; i++)
      ASSERT_EQ(fx.vram(uint16_t(0x7000 + i)), font[2 * i] | font[2 * i + 1] << 8) << i;
    EXPECT_EQ(fx.vram(0x7800), 0);
    bool obsel = false, vmain = false;
    for (const auto &pw : fx.ppu_writes()) {
      if (pw.reg == 0x2101 && pw.value == 0x02) obsel = true;
      if (pw.reg == 0x2115 && pw.value == 0x80) vmain = true;
    }
    EXPECT_TRUE(obsel);
    EXPECT_TRUE(vmain);
    EXPECT_EQ(fx.wram16(0x7E0000), 0x9000);
    EXPECT_EQ(fx.wram8(0x7E0002), 0x0E);
    EXPECT_EQ(fx.cpu().X, 0xFF);
    EXPECT_EQ(fx.cpu().m, 1);
    EXPECT_EQ(fx.cpu().x, 1);
  }
}

TEST(GfxCharacters, Mode7CharactersFillOnlyTheHighBytes) {
  for (GameWidth w : {kM1X0, kM1X1}) {
    SCOPED_TRACE(int(w));
    GameFixture fx;
    Bytes chr(0x4000);
    for (size_t i = 0; i < chr.size(); i++) chr[i] = uint8_t(i * 5 + (i >> 7) + 1);
    fx.rom().put_bytes(0x18C000, chr);
    fx.start();
    // Low bytes of a few words beforehand (increment after the low byte).
    CpuState *cpu = &fx.cpu();
    cpu_write8(cpu, 0, 0x2115, 0x00);
    for (uint16_t word : {0x0000, 0x1234, 0x3FFF}) {
      cpu_write8(cpu, 0, 0x2116, uint8_t(word));
      cpu_write8(cpu, 0, 0x2117, uint8_t(word >> 8));
      cpu_write8(cpu, 0, 0x2118, uint8_t(0xA0 + (word & 0x0F)));
    }
    fx.call(0x00E399, w, GameFixture::Via::Jsl);
    for (int i = 0; i < 0x4000; i++) ASSERT_EQ(fx.vram(uint16_t(i)) >> 8, chr[i]) << i;
    EXPECT_EQ(fx.vram(0x0000) & 0xFF, 0xA0);
    EXPECT_EQ(fx.vram(0x1234) & 0xFF, 0xA4);
    EXPECT_EQ(fx.vram(0x3FFF) & 0xFF, 0xAF);
    EXPECT_EQ(fx.vram(0x4000), 0);
    EXPECT_EQ(fx.cpu().Y, 0);
    EXPECT_EQ(fx.cpu().x, 1);
    EXPECT_EQ(fx.wram8(0x7E0002), 0x18);
  }
}

}  // namespace

namespace {

// ---------------------------------------------------------------------------
// Item graphics.

TEST(GfxItems, TenStripsTwoSheetStripsAndTheAuxiliaryRanges) {
  GameFixture fx;
  install_code(fx);
  RomImage &rom = fx.rom();
  // The uncompressed item graphics: sprite-sheet entry 0 ($73) points at raw
  // 3bpp tiles in the ROM.
  put_sheet_entry(rom, 0x73, 0x0A8000);
  rom.put_bytes(0x0A8000, tiles3(64, 600));
  put_sprite_sheet(rom, 0x5F, 0x038000, tiles3(64, 100));
  put_sprite_sheet(rom, 0x60, 0x048000, tiles3(64, 200));
  put_sprite_sheet(rom, 0x54, 0x058000, tiles3(64, 300));
  put_sprite_sheet(rom, 0x58, 0x068000, tiles3(64, 400));
  put_sheet(rom, 0x0F, 0x078000, tiles3(64, 500));
  put_sheet(rom, 0x05, 0x088000, tiles3(64, 700));
  rom.put16(0x00D21D, 1 * 24);  // item 1 starts at tile 1; the others at tile 0
  fx.start();
  fx.cpu().DB = 0x77;
  fx.wram8(0x7E000B, 0x99);  // cleared before the strips read $0A as a word
  fx.call(0x00D231, kM1X1, GameFixture::Via::Jsl);
  EXPECT_EQ(read_wram(fx, 0x7E9480, 32), tile4(601, true));                // item 1, raw
  EXPECT_EQ(read_wram(fx, 0x7E9480 + 7 * 32, 32), tile4(601 + 16, true));  // its lower half
  EXPECT_EQ(read_wram(fx, 0x7E9640, 32), tile4(600, true));                // item 2
  EXPECT_EQ(read_wram(fx, 0x7E98C0, 32), tile4(100, true));                // item 4, sheet $5F
  EXPECT_EQ(read_wram(fx, 0x7E99C0, 32), tile4(100, true));                // item 5, still $5F
  EXPECT_EQ(read_wram(fx, 0x7E9BC0, 32), tile4(200, true));                // item 8, sheet $60
  EXPECT_EQ(read_wram(fx, 0x7E9BC0 + 14 * 32, 32), tile4(216, true));
  EXPECT_EQ(read_wram(fx, 0x7EA100, 32), tile4(100, true));  // item 10, sheet $5F
  EXPECT_EQ(read_wram(fx, 0x7EA480, 32), tile4(300, true));  // sheet $54 strip
  EXPECT_EQ(read_wram(fx, 0x7EA480 + 8 * 32, 32), tile4(316, true));
  EXPECT_EQ(read_wram(fx, 0x7EB280, 32), tile4(200, true));             // sheet $60 strip
  EXPECT_EQ(read_wram(fx, 0x7EB340, 32), tile4(500, false));            // background $0F
  EXPECT_EQ(read_wram(fx, 0x7EB540 + 31 * 32, 32), tile4(431, false));  // sprite $58
  EXPECT_EQ(read_wram(fx, 0x7EBDC0, 32), tile4(748, false));            // background $05, tile 48
  EXPECT_EQ(read_wram(fx, 0x7EBDE0, 32), tile4(749, false));
  for (uint32_t untouched :
       {0x7E9000u, 0x7E947Fu, 0x7EA180u, 0x7EA47Fu, 0x7EA680u, 0x7EBD40u, 0x7EBE00u})
    EXPECT_EQ(fx.wram8(untouched), 0) << std::hex << untouched;
  EXPECT_EQ(fx.wram16(0x7E0006), 0x1180);
  EXPECT_EQ(fx.wram16(0x7E000C), 0x0014);
  EXPECT_EQ(fx.cpu().DB, 0x77);
  EXPECT_EQ(fx.cpu().m, 1);
  EXPECT_EQ(fx.cpu().x, 1);
}

// ---------------------------------------------------------------------------
// Follower graphics.

TEST(GfxFollower, SheetByFollowerAndTheOffsetTable) {
  struct {
    uint8_t follower;
    int seed;
  } cases[] = {{0, 100}, {1, 200}, {5, 100}, {8, 100}, {9, 300}, {11, 300}, {12, 400}, {0xFF, 400}};
  for (const auto &c : cases) {
    SCOPED_TRACE(int(c.follower));
    GameFixture fx;
    install_code(fx);
    put_sprite_sheet(fx.rom(), 0x65, 0x038000, tiles3(64, 0));
    put_sprite_sheet(fx.rom(), 0x66, 0x048000, tiles3(64, 100));
    put_sprite_sheet(fx.rom(), 0x64, 0x058000, tiles3(64, 200));
    put_sprite_sheet(fx.rom(), 0x59, 0x068000, tiles3(64, 300));
    put_sprite_sheet(fx.rom(), 0x58, 0x078000, tiles3(64, 400));
    fx.rom().put16(0x00D407 + 2 * c.follower, (64 + 2) * 24);  // tile 2 of the chosen sheet
    fx.start();
    fx.cpu().DB = 0x31;
    fx.wram8(0x7EF3CC, c.follower);
    fx.wram8(0x7EF3CD, 0x7F);  // masked away
    fx.call(0x00D423, kM1X1, GameFixture::Via::Jsl);
    EXPECT_EQ(read_wram(fx, 0x7EB940, 32), tile4(c.seed + 2, false));
    EXPECT_EQ(read_wram(fx, 0x7EB940 + 31 * 32, 32), tile4(c.seed + 33, false));
    EXPECT_EQ(fx.wram8(0x7EBD40), 0) << "the picture slot is left alone";
    EXPECT_EQ(fx.cpu().DB, 0x31);
    EXPECT_EQ(fx.cpu().x, 1);
  }
}

// ---------------------------------------------------------------------------
// Mirror warp.

TEST(GfxMirrorWarp, StepSetsTheUpdateIndexAndRunsTheStepRoutine) {
  for (uint8_t area : {0x00, 0x40}) {
    SCOPED_TRACE(int(area));
    GameFixture fx;
    fx.code(0x00D88F, "JMP ($000E)");
    fx.code(0x009000, "STX $0040\nLDA #$99\nSTA $0041\nRTL");
    fx.rom().put8(0x00D855 + 3, 0x0C);
    fx.rom().put8(0x00D837 + 3, 0x00);
    fx.rom().put8(0x00D846 + 3, 0x90);
    fx.start();
    fx.wram8(0x7E0200, 3);
    fx.wram8(0x7E008A, area);
    fx.call(0x00D864, kM1X1, GameFixture::Via::Jsl);
    EXPECT_EQ(fx.wram8(0x7E0017), 0x0C);
    EXPECT_EQ(fx.wram8(0x7E0710), 0x0C);
    EXPECT_EQ(fx.wram8(0x7E0200), 4);
    EXPECT_EQ(fx.wram16(0x7E000E), 0x9000);
    EXPECT_EQ(fx.wram16(0x7E0000), 0x4000);
    EXPECT_EQ(fx.wram8(0x7E0040), area ? 8 : 0);
    EXPECT_EQ(fx.wram8(0x7E0041), 0x99);
  }
}

TEST(GfxMirrorWarp, NewTileSetsRememberDecompressAndConvert) {
  for (uint8_t world : {0, 8}) {
    SCOPED_TRACE(int(world));
    GameFixture fx;
    install_code(fx);
    RomImage &rom = fx.rom();
    rom.put_bytes(0x00DD97 + 1 * 4, {0x10, 0x00, 0x12, 0x00});
    rom.put_bytes(0x00E076 + 2 * 8, {0x20, 0x21, 0x22, 0x00});
    rom.put_bytes(0x00DB57 + 3 * 4, {0x30, 0x00, 0x32, 0x00});
    rom.put_bytes(0x00D8EE + world, {0x40, 0x41});
    put_sheet(rom, 0x40, 0x038000, tiles3(64, 100));
    put_sheet(rom, 0x41, 0x048000, tiles3(64, 200));
    fx.start();
    fx.cpu().DB = 0x66;
    fx.wram8(0x7E0AA1, 2);
    fx.wram8(0x7E0AA2, 1);
    fx.wram8(0x7E0AA3, 3);
    fx.wram_bytes(0x7EC2F8, {9, 9, 9, 9, 1, 2, 3, 4});
    fx.wram16(0x7E0000, 0x4000);  // as AnimateMirrorWarp leaves it
    fx.set_width(kM1X1);
    fx.cpu().X = world;
    fx.call(0x00D8FE, kM1X1, GameFixture::Via::Jsl);
    EXPECT_EQ(read_wram(fx, 0x7EC2F8, 8), (Bytes{0x10, 0x21, 0x12, 0x00, 0x30, 0x02, 0x32, 0x04}));
    for (int t : {0, 63}) EXPECT_EQ(read_wram(fx, 0x7F0000 + 32 * t, 32), tile4(100 + t, true));
    for (int t : {0, 63}) EXPECT_EQ(read_wram(fx, 0x7F0800 + 32 * t, 32), tile4(200 + t, false));
    EXPECT_EQ(fx.cpu().DB, 0x66);
    EXPECT_EQ(fx.cpu().m, 1);
    EXPECT_EQ(fx.cpu().x, 1);
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// A master-clock deadline under the interpreter's scheduler: the story loader
// and the decompressor inside it yield at a block start, every native frame is
// unwound, and the scheduler records where to resume.

namespace {

class GfxDeadline : public ::testing::Test {
 protected:
  void TearDown() override { bridge_test_reset(); }
};

TEST_F(GfxDeadline, StoryLoaderYieldsAtEntryOrInsideTheDecompressor) {
  for (uint64_t after : {uint64_t(1), uint64_t(20000)}) {
    SCOPED_TRACE(after);
    GameFixture fx;
    install_code(fx);
    put_sprite_sheet(fx.rom(), 0x67, 0x038000, tiles3(16, 10));
    put_sprite_sheet(fx.rom(), 0x68, 0x048000, tiles3(16, 40));
    fx.code(0x008000, "JSL $00D80E\nSTA $0030\nwait:\nBRA wait");
    fx.start();
    fx.set_width(kM1X1);
    interp_bridge_set_master_deadline(g_cpu.master + after);
    EXPECT_EQ(interp_bridge_run_scheduler(&g_cpu, 0x008000, 0x8034, 0x0012), 1);
    const uint32_t resume = interp_bridge_lle_resume_pc();
    if (after == 1) {
      EXPECT_EQ(resume, 0x00D80Eu);
    } else {
      // Inside the decompression of the first sheet (natively or in the byte fetch).
      EXPECT_GE(resume, 0x00E79Eu);
      EXPECT_LE(resume, 0x00E851u);
    }
    EXPECT_EQ(fx.wram8(0x7E0030), 0);
    EXPECT_EQ(interp_bridge_detail::s_lle_unwind_active, 0);
    EXPECT_EQ(g_revoze_stack_top, 0);
    bridge_test_reset();
  }
}

}  // namespace
