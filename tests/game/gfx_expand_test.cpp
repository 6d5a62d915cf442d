// The 3bpp-to-4bpp expansions: every pixel value of every row position through
// both rules and every destination, the row skip of the bank-$7E high-half
// run, the VRAM expansion's 8-bit tile count, the paired strip entries, and the
// native routines against the interpreter running the game's instructions.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "runtime/program_module.h"
#include "runtime/revoze_toolkit.h"
#include "support/asm816.h"
#include "support/differential.h"
#include "support/game_fixture.h"
#include "support/gfx_game_code.h"

extern const DispatchEntry g_dispatch_table[];
extern const uint32_t g_dispatch_table_count;

namespace {

using Bytes = std::vector<uint8_t>;

// A 3bpp tile whose pixel (r, c) has colour (r + c + seed) & 7: every row holds
// all eight colours, and every pixel position sees all eight across the rows.
Bytes tile3(int seed) {
  Bytes t(24, 0);
  for (int r = 0; r < 8; r++)
    for (int c = 0; c < 8; c++) {
      const int colour = (r + c + seed) & 7;
      const uint8_t bit = uint8_t(0x80 >> c);
      if (colour & 1) t[2 * r] |= bit;
      if (colour & 2) t[2 * r + 1] |= bit;
      if (colour & 4) t[16 + r] |= bit;
    }
  return t;
}

// The console's 4bpp tile for the same pixels: colour n, or n + 8 for a visible
// pixel under the high-half rule.
Bytes tile4(int seed, bool high) {
  Bytes t(32, 0);
  for (int r = 0; r < 8; r++)
    for (int c = 0; c < 8; c++) {
      int colour = (r + c + seed) & 7;
      if (high && colour) colour += 8;
      const uint8_t bit = uint8_t(0x80 >> c);
      for (int plane = 0; plane < 4; plane++)
        if (colour & (1 << plane)) t[(plane >> 1) * 16 + 2 * r + (plane & 1)] |= bit;
    }
  return t;
}

Bytes read_wram(GameFixture &fx, uint32_t at, size_t n) {
  Bytes b(n);
  for (size_t i = 0; i < n; i++) b[i] = fx.wram8(at + uint32_t(i));
  return b;
}

void put_tiles(GameFixture &fx, uint32_t at, int count, int seed0) {
  for (int i = 0; i < count; i++) fx.wram_bytes(at + uint32_t(24 * i), tile3(seed0 + i));
}

void install_code(GameFixture &fx) {
  fx.code(0x00D537, kGfxExpandBank7ESource);
  fx.code(0x00D5CE, kGfxExpandBank7ESource2);
  fx.code(0x00DF4F, kGfxExpandBank7FSource);
  fx.code(0x00E63C, kGfxDo3To4LowSource);
  fx.code(0x00E75C, kGfxDecompressorSource);
}

struct ExpandCase {
  const char *name;
  uint32_t entry;
  bool high;
  uint32_t dest;    // $7E:9000 or $7F:0000
  uint8_t counter;  // direct-page word of the tile count
};

const ExpandCase kExpanders[] = {
    {"Expand3To4High", 0x00D61C, true, 0x7E9000, 0x0E},
    {"bank_00_D5CE", 0x00D5CE, false, 0x7E9000, 0x0E},
    {"Do3To4High16Bit", 0x00DF4F, true, 0x7F0000, 0x0C},
    {"Do3To4Low16Bit", 0x00DFB8, false, 0x7F0000, 0x0C},
};

// Three tiles from $7E:2000 (no row boundary in between) at destination offset
// $0100: every colour at every position, plane 3 by the routine's rule.
TEST(GfxExpand, EveryPixelValueThroughEachRoutine) {
  for (const ExpandCase &c : kExpanders) {
    SCOPED_TRACE(c.name);
    GameFixture fx;
    install_code(fx);
    fx.start();
    ASSERT_TRUE(fx.has_native(c.entry, kM0X0));
    put_tiles(fx, 0x7E2000, 3, 0);
    fx.wram8(0x7E0002, 0x7E);
    fx.wram8(0x7E0005, 0x7E);
    fx.set_width(kM0X0);
    fx.cpu().A = 0x2000;
    fx.cpu().X = 0x0100;
    fx.cpu().Y = 3;
    fx.call(c.entry, kM0X0);
    for (int t = 0; t < 3; t++)
      EXPECT_EQ(read_wram(fx, c.dest + 0x100 + 32 * t, 32), tile4(t, c.high)) << "tile " << t;
    EXPECT_EQ(fx.wram8(c.dest + 0x100 + 96), 0) << "wrote past the last tile";
    EXPECT_EQ(fx.cpu().X, 0x0160);
    EXPECT_EQ(fx.cpu().A, 0x2048);
    EXPECT_EQ(fx.wram16(0x7E0003), 0x2048);
    EXPECT_EQ(fx.wram16(0x7E0000), 0x2030 + 16);
    EXPECT_EQ(fx.cpu().Y, 0xFFFF);
    EXPECT_EQ(fx.wram16(0x7E0000 + c.counter), 0);
  }
}

// A row with planes 0, 1, 2 = $80, $00, $01 gives planes 2, 3 = $01, $81 (high)
// or $01, $00 (low).
TEST(GfxExpand, SingleRowPlanesByRule) {
  for (const ExpandCase &c : kExpanders) {
    SCOPED_TRACE(c.name);
    GameFixture fx;
    install_code(fx);
    fx.start();
    fx.wram_bytes(0x7E3000, {0x80, 0x00});
    fx.wram8(0x7E3010, 0x01);
    fx.wram8(0x7E0002, 0x7E);
    fx.wram8(0x7E0005, 0x7E);
    fx.set_width(kM0X0);
    fx.cpu().A = 0x3000;
    fx.cpu().X = 0;
    fx.cpu().Y = 1;
    fx.call(c.entry, kM0X0);
    EXPECT_EQ(fx.wram16(c.dest), 0x0080);
    EXPECT_EQ(fx.wram16(c.dest + 0x10), c.high ? 0x8101 : 0x0001);
  }
}

// Runs over a sheet's layout: where the source tiles lie, the registers, and
// the 4bpp tiles that must come out (tile k of a run is tile4(seed + k)).
TEST(GfxExpand, RunsFollowTheSheetLayout) {
  struct Tiles {
    uint32_t at;
    int count, seed;
  };
  struct Case {
    const char *name;
    uint32_t entry;
    std::vector<Tiles> source;  // the first run's bank is the source bank
    uint16_t a, x, y;
    bool high;
    std::vector<Tiles> want;
    std::vector<uint32_t> untouched;  // words that must stay 0
    int wantA, wantX;                 // -1: not checked
  };
  const Case cases[] = {
      // 20 tiles from a sheet at $7F:4000: tiles 16-19 come from the row after
      // next (the lower halves in between must not be read).
      {"high run skips the lower half row",
       0x00D61C,
       {{0x7F4000, 16, 0}, {0x7F4180, 16, 3}, {0x7F4300, 4, 5}},
       0x4000,
       0,
       20,
       true,
       {{0x7E9000, 16, 0}, {0x7E9200, 4, 5}},
       {},
       0x4360,
       20 * 32},
      // Started in the middle of a row: the skip follows the tile that ends it.
      {"high run started mid-row",
       0x00D61C,
       {{0x7F4000 + 14 * 24, 2, 0}, {0x7F4300, 1, 6}},
       0x4000 + 14 * 24,
       0,
       3,
       true,
       {{0x7E9040, 1, 6}},
       {},
       0x4318,
       -1},
      // The alternative entry converts six tiles whatever Y holds.
      {"alternative entry",
       0x00D619,
       {{0x7E2000, 7, 0}},
       0x2000,
       0x0300,
       0x0040,
       true,
       {{0x7E9300, 6, 0}},
       {0x7E9300 + 6 * 32},
       -1,
       0x0300 + 6 * 32},
      // $7E:9000 + $7000 is $7F:0000.
      {"large offsets reach into bank $7F",
       0x00D5CE,
       {{0x7E2000, 1, 2}},
       0x2000,
       0x7000,
       1,
       false,
       {{0x7F0000, 1, 2}},
       {},
       -1,
       -1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    GameFixture fx;
    install_code(fx);
    fx.start();
    for (const Tiles &t : c.source) put_tiles(fx, t.at, t.count, t.seed);
    fx.wram8(0x7E0002, uint8_t(c.source[0].at >> 16));
    fx.wram8(0x7E0005, uint8_t(c.source[0].at >> 16));
    fx.set_width(kM0X0);
    fx.cpu().A = c.a;
    fx.cpu().X = c.x;
    fx.cpu().Y = c.y;
    fx.call(c.entry, kM0X0);
    for (const Tiles &t : c.want)
      for (int k = 0; k < t.count; k++)
        EXPECT_EQ(read_wram(fx, t.at + 32 * uint32_t(k), 32), tile4(t.seed + k, c.high))
            << "tile at $" << std::hex << t.at + 32 * uint32_t(k);
    for (uint32_t at : c.untouched) EXPECT_EQ(fx.wram16(at), 0) << std::hex << at;
    if (c.wantA >= 0) {
      EXPECT_EQ(fx.cpu().A, c.wantA);
    }
    if (c.wantX >= 0) {
      EXPECT_EQ(fx.cpu().X, c.wantX);
    }
  }
}

// Do3To4Low: Y + 1 tiles while the 8-bit Y stays $7F or below after each tile.
TEST(GfxExpand, VramExpansionCountsWithAnEightBitY) {
  struct {
    uint8_t y;
    int tiles;
  } cases[] = {{0x00, 1}, {0x3F, 64}, {0x7F, 128}, {0x80, 129}, {0x81, 1}, {0xFF, 1}};
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << "Y=" << int(c.y));
    GameFixture fx;
    install_code(fx);
    fx.start();
    for (int i = 0; i < 130; i++) fx.wram_bytes(0x7E2000 + 24 * i, tile3(i));
    fx.wram_bytes(0x7E0000, {0x00, 0x20, 0x7E});
    fx.set_width(kM0X1);
    fx.cpu().PB = 0;
    cpu_write8(&fx.cpu(), 0, 0x2115, 0x80);
    cpu_write8(&fx.cpu(), 0, 0x2116, 0x00);
    cpu_write8(&fx.cpu(), 0, 0x2117, 0x10);
    fx.cpu().Y = c.y;
    fx.call(0x00E63C, kM0X1);
    for (int t : {0, c.tiles - 1}) {
      const Bytes want = tile4(t, false);
      for (int w = 0; w < 16; w++)
        ASSERT_EQ(fx.vram(uint16_t(0x1000 + 16 * t + w)), want[2 * w] | want[2 * w + 1] << 8)
            << "tile " << t << " word " << w;
    }
    EXPECT_EQ(fx.vram(uint16_t(0x1000 + 16 * c.tiles)), 0) << "one tile too many";
    EXPECT_EQ(fx.wram16(0x7E0000), 0x2000 + 24 * c.tiles);
    EXPECT_EQ(fx.cpu().X, 0xFF);
    EXPECT_EQ(fx.cpu().Y, c.y >= 0x81 ? c.y - 1 : 0xFF);
    EXPECT_EQ(fx.cpu().m, 1);
  }
}

// The paired entries convert A pictures (upper run, then lower run) and leave
// $06 and $0C ready for the next strip.
TEST(GfxExpand, PairedEntriesFillConsecutiveStrips) {
  GameFixture fx;
  install_code(fx);
  fx.rom().put16(0x00D21D, 0x0000);
  fx.rom().put16(0x00D21F, 0x0030);  // the second strip starts two tiles on
  fx.start();
  put_tiles(fx, 0x7F4000, 8, 0);
  put_tiles(fx, 0x7F4180, 8, 4);
  fx.wram16(0x7E0006, 0x0000);
  fx.wram16(0x7E000A, 0x0000);
  fx.wram16(0x7E000C, 0x0000);
  for (int strip = 0; strip < 2; strip++) {
    fx.set_width(kM1X1);
    fx.cpu().A = 2;  // two tiles per half
    fx.call(0x00D553, kM1X1);
  }
  // Strip 0: tiles 0, 1 then lower 0, 1; strip 1: tiles 2, 3 then lower 2, 3.
  const int order[] = {0, 1, 4, 5, 2, 3, 6, 7};
  for (int t = 0; t < 8; t++)
    EXPECT_EQ(read_wram(fx, 0x7E9000 + 32 * t, 32), tile4(order[t], true)) << "tile " << t;
  EXPECT_EQ(fx.wram16(0x7E0006), 0x0100);
  EXPECT_EQ(fx.wram16(0x7E000C), 4);
  EXPECT_EQ(fx.cpu().m, 1);
  EXPECT_EQ(fx.cpu().x, 1);
}

TEST(GfxExpand, SheetZeroStripReadsTheSpriteTableEntryInPlace) {
  GameFixture fx;
  install_code(fx);
  fx.rom().put8(0x00CFF3, 0x7E);
  fx.rom().put8(0x00D0D2, 0x20);
  fx.rom().put8(0x00D1B1, 0x00);
  fx.rom().put16(0x00D21D, 0x0018);
  fx.start();
  put_tiles(fx, 0x7E2000, 3, 0);
  put_tiles(fx, 0x7E2198, 2, 5);
  fx.set_width(kM1X1);
  fx.cpu().A = 1;
  fx.call(0x00D537, kM1X1);
  EXPECT_EQ(read_wram(fx, 0x7E9000, 32), tile4(1, true));
  EXPECT_EQ(read_wram(fx, 0x7E9020, 32), tile4(5, true));
  EXPECT_EQ(fx.wram8(0x7E0005), 0x7E);
  EXPECT_EQ(fx.wram16(0x7E0006), 0x0040);
}

TEST(GfxExpand, DecompressingStripEntryUsesTheSheetFirst) {
  GameFixture fx;
  install_code(fx);
  fx.rom().put8(0x00CFF3 + 7, 0x03);
  fx.rom().put8(0x00D0D2 + 7, 0x80);
  fx.rom().put8(0x00D1B1 + 7, 0x00);
  fx.rom().put16(0x00D21D, 0x0000);
  Bytes stream = {0x17};  // literal 24 bytes: one tile
  const Bytes t = tile3(2);
  stream.insert(stream.end(), t.begin(), t.end());
  stream.push_back(0xFF);
  fx.rom().put_bytes(0x038000, stream);
  fx.start();
  fx.set_width(kM1X1);
  fx.cpu().A = 1;
  fx.cpu().Y = 7;
  fx.call(0x00D54E, kM1X1);
  EXPECT_EQ(read_wram(fx, 0x7E9000, 32), tile4(2, true));
}

// ---------------------------------------------------------------------------

TEST(GfxExpandCode, AssembledLayoutMatchesTheBlockAddresses) {
  struct {
    const char *source;
    uint32_t origin;
    std::vector<const char *> labels;
  } parts[] = {
      {kGfxExpandBank7ESource, 0x00D537, {"d537", "d54e", "d553", "d561"}},
      {kGfxExpandBank7ESource2,
       0x00D5CE,
       {"d5ce", "d5d0", "d5db", "d60c", "d618", "d619", "d61c", "d61e", "d629", "d652", "d65f",
        "d667", "d66d"}},
      {kGfxExpandBank7FSource,
       0x00DF4F,
       {"df4f", "df51", "df5c", "dfab", "dfb7", "dfb8", "dfba", "dfc5", "e024", "e030"}},
      {kGfxDo3To4LowSource, 0x00E63C, {"e63c", "e686", "e6b1", "e6b4"}},
  };
  for (const auto &p : parts) {
    Asm816 a(p.origin);
    ASSERT_TRUE(a.assemble(p.source) && a.finish()) << a.error();
    for (const char *label : p.labels) EXPECT_EQ(a.label(label), strtoul(label, nullptr, 16));
  }
}

TEST(GfxExpandCode, NativeExpansionsMatchTheInterpreter) {
  RomImage rom(RomLayout::LoRom, 0x100000);
  rom.map_mode(0x20);
  for (auto [src, at] : {std::pair{kGfxExpandBank7ESource, 0x00D537u},
                         {kGfxExpandBank7ESource2, 0x00D5CEu},
                         {kGfxExpandBank7FSource, 0x00DF4Fu},
                         {kGfxDo3To4LowSource, 0x00E63Cu},
                         {kGfxDecompressorSource, 0x00E75Cu}}) {
    std::string error;
    const Bytes code = Asm816::build(src, at, &error);
    ASSERT_FALSE(code.empty()) << error;
    rom.put_bytes(at, code);
  }
  rom.put16(0x00D21D, 0x0018);
  rom.put16(0x00D21F, 0x0048);
  struct {
    uint32_t entry;
    GameWidth width;
    uint16_t a, x, y;
  } cases[] = {
      {0x00D61C, kM0X0, 0x4000 + 13 * 24, 0x0040, 5}, {0x00D619, kM0X0, 0x4000, 0x7F80, 0},
      {0x00D5CE, kM0X0, 0x4008, 0x0000, 9},           {0x00DF4F, kM0X0, 0x4000, 0x0020, 7},
      {0x00DFB8, kM0X0, 0x4010, 0x1FE0, 3},           {0x00E63C, kM0X1, 0x0000, 0x0012, 0x05},
      {0x00D553, kM1X1, 0x0002, 0x0000, 0},           {0x00D537, kM1X1, 0x0001, 0x0000, 0},
  };
  DifferentialRunner runner(rom);
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.entry);
    runner.set_setup([&](CpuState *cpu) {
      cpu->m = (c.width >> 1) & 1;
      cpu->x = c.width & 1;
      cpu_p_from_flags(cpu);
      cpu->A = c.a;
      cpu->X = c.x;
      cpu->Y = c.y;
      for (int i = 0; i < 0x1000; i++) g_ram[0x14000 + i] = uint8_t(i * 37 + (i >> 8));
      g_ram[0] = 0x00;
      g_ram[1] = 0x40;
      g_ram[2] = 0x7F;
      g_ram[5] = 0x7F;
      g_ram[6] = 0x40;
      g_ram[0x0C] = 0x02;
    });
    const DiffRun interp = runner.run_interpreted(c.entry, false);
    const DiffRun native =
        runner.run_native(g_dispatch_table, g_dispatch_table_count, c.entry, false);
    ASSERT_EQ(interp.result, native.result);
    EXPECT_EQ(diff_compare(interp.state, native.state), "");
  }
}

}  // namespace
