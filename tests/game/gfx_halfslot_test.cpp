// The on-demand half-slot loader: slot pairing and VRAM targets, the palette
// choice, the sheet taken from $0AA4, the high-half expansion of raw ROM tiles,
// the step across a ROM bank, and the native routine against the interpreter.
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
#include "support/gfx_sheets.h"

extern const DispatchEntry g_dispatch_table[];
extern const uint32_t g_dispatch_table_count;

namespace {

using namespace gfx_test;

// The image: the early-return RTL at $E3D1, the two slot tables (sheet numbers
// for slots 1-$13, palette selectors), raw sheets in the ROM, and the two
// palette loaders as interpreted stand-ins that count their calls.
void build_image(RomImage &rom) {
  rom.put8(0x00E3D1, 0x6B);
  for (int n = 1; n <= 0x13; n++) rom.put8(0x00E3D1 + n, uint8_t(0x10 + n));
  rom.put8(0x00E3D1 + 5, 0x01);  // slot 5: the sheet in $0AA4
  for (int n = 0; n <= 0x14; n++) rom.put8(0x00E3E5 + n, uint8_t(0x20 + n));
  rom.put8(0x00E3E5 + 3, 0x80);  // slot 3: no palette
  std::string error;
  const Bytes code = Asm816::build(kGfxChrHalfSlotSource, 0x00E3FA, &error);
  EXPECT_FALSE(code.empty()) << error;
  rom.put_bytes(0x00E3FA, code);
  rom.put_bytes(0x1BED6E, Asm816::build("INC $0050\nRTL", 0x1BED6E));
  rom.put_bytes(0x1BED72, Asm816::build("INC $0051\nRTL", 0x1BED72));
  // Sheet s (sprite-sheet arrays, index s): 64 raw tiles, $800 apart from $0A:8000
  // and from $0D:8000.
  for (int s = 0x10; s <= 0x24; s++) {
    const int k = s - 0x10;
    const uint32_t at = (k < 16 ? 0x0A8000 : 0x0D8000) + 0x800 * uint32_t(k & 15);
    rom.put8(0x00CFF3 + s, uint8_t(at >> 16));
    rom.put8(0x00D0D2 + s, uint8_t(at >> 8));
    rom.put8(0x00D1B1 + s, uint8_t(at));
    rom.put_bytes(at, tiles3(64, 100 * (s - 0x10)));
  }
}

Bytes read_wram(GameFixture &fx, uint32_t at, size_t n) {
  Bytes b(n);
  for (size_t i = 0; i < n; i++) b[i] = fx.wram8(at + uint32_t(i));
  return b;
}

struct SlotCase {
  uint8_t slot;
  uint8_t nextSlot;  // $0AAA afterwards
  uint8_t vramHigh;  // $0116
  int firstTile;     // 0 or 32 (the second half of the sheet)
  int sheet;
  bool dungeonPalette, outdoorPalette;
};

TEST(GfxHalfSlot, SlotsPairAndChooseTheirHalfAndPalette) {
  const SlotCase cases[] = {
      {1, 2, 0x44, 0, 0x11, false, true},    {2, 0, 0x46, 32, 0x12, true, false},
      {3, 4, 0x44, 0, 0x13, false, false},   {5, 6, 0x44, 0, 0x22, true, false},
      {0x12, 0, 0x44, 0, 0x22, true, false}, {0x0A, 0, 0x46, 32, 0x1A, true, false},
  };
  for (const SlotCase &c : cases) {
    SCOPED_TRACE(int(c.slot));
    GameFixture fx;
    build_image(fx.rom());
    fx.start();
    fx.cpu().DB = 0x2B;
    fx.wram8(0x7E0AAA, c.slot);
    fx.wram8(0x7E0AA4, 0x22);
    fx.wram8(0x7E0112, 0x77);
    fx.call(0x00E3FA, kM1X1, GameFixture::Via::Jsl);
    EXPECT_EQ(fx.wram8(0x7E0AAA), c.nextSlot);
    EXPECT_EQ(fx.wram8(0x7E0116), c.vramHigh);
    EXPECT_EQ(fx.wram8(0x7E0017), 0x0B);
    const int seed = 100 * (c.sheet - 0x10) + c.firstTile;
    EXPECT_EQ(read_wram(fx, 0x7F1000, 32), tile4(seed, true));
    EXPECT_EQ(read_wram(fx, 0x7F1000 + 31 * 32, 32), tile4(seed + 31, true));
    EXPECT_EQ(fx.wram8(0x7E0051), c.dungeonPalette ? 1 : 0);
    EXPECT_EQ(fx.wram8(0x7E0050), c.outdoorPalette ? 1 : 0);
    EXPECT_EQ(fx.wram8(0x7E0015), c.dungeonPalette || c.outdoorPalette ? 1 : 0);
    EXPECT_EQ(fx.wram8(0x7E0AB1), c.outdoorPalette ? 0x0A : c.dungeonPalette ? 0x20 + c.slot : 0);
    EXPECT_EQ(fx.wram8(0x7E0112), c.slot == 2 ? 0x00 : 0x77);
    EXPECT_EQ(fx.cpu().DB, 0x2B);
  }
}

TEST(GfxHalfSlot, NothingPendingReturnsAtOnce) {
  GameFixture fx;
  build_image(fx.rom());
  fx.start();
  fx.cpu().DB = 0x2B;
  fx.call(0x00E3FA, kM1X1, GameFixture::Via::Jsl);
  fx.expect_wram_changes({});
  EXPECT_EQ(fx.cpu().DB, 0x2B);
}

// A half that runs past $FFFF continues at $8000 of the next bank.
TEST(GfxHalfSlot, SourceCrossesIntoTheNextBank) {
  GameFixture fx;
  build_image(fx.rom());
  const Bytes raw = tiles3(40, 900);
  fx.rom().put8(0x00CFF3 + 0x11, 0x0B);
  fx.rom().put8(0x00D0D2 + 0x11, 0xFE);
  fx.rom().put8(0x00D1B1 + 0x11, 0xD0);  // $0B:FED0: tile 12 straddles the end
  fx.rom().put_bytes(0x0BFED0, Bytes(raw.begin(), raw.begin() + 0x130));
  fx.rom().put_bytes(0x0C8000, Bytes(raw.begin() + 0x130, raw.end()));
  fx.start();
  fx.wram8(0x7E0AAA, 1);
  fx.call(0x00E3FA, kM1X1, GameFixture::Via::Jsl);
  for (int t : {0, 11, 12, 13, 31})
    EXPECT_EQ(read_wram(fx, 0x7F1000 + 32 * t, 32), tile4(900 + t, true)) << "tile " << t;
}

TEST(GfxHalfSlotCode, NativeMatchesTheInterpreter) {
  RomImage rom(RomLayout::LoRom, 0x100000);
  rom.map_mode(0x20);
  build_image(rom);
  DifferentialRunner runner(rom);
  for (uint8_t slot : {0, 1, 2, 3, 5, 0x12}) {
    SCOPED_TRACE(int(slot));
    runner.set_setup([&](CpuState *cpu) {
      cpu->DB = 0x2B;
      g_ram[0x0AAA] = slot;
      g_ram[0x0AA4] = 0x1C;
      g_ram[0x0112] = 0x77;
    });
    const DiffRun interp = runner.run_interpreted(0x00E3FA, true);
    const DiffRun native =
        runner.run_native(g_dispatch_table, g_dispatch_table_count, 0x00E3FA, true);
    ASSERT_EQ(interp.result, native.result);
    EXPECT_EQ(diff_compare(interp.state, native.state), "");
  }
}

TEST(GfxHalfSlotCode, AssembledLayoutMatchesTheBlockAddresses) {
  Asm816 a(0x00E3FA);
  ASSERT_TRUE(a.assemble(kGfxChrHalfSlotSource) && a.finish()) << a.error();
  for (const char *label : {"e3ff", "e407", "e40e", "e41c", "e420", "e429", "e42b", "e43d",
                            "e444", "e44e", "e451", "e45f", "e462", "e481", "e489", "e48e",
                            "e493", "e4a7", "e4b2", "e4c6", "e4d4", "e4d9", "e4e5"})
    EXPECT_EQ(a.label(label), strtoul(label, nullptr, 16)) << label;
}

}  // namespace
