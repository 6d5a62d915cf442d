// The graphics loaders whose instructions are given exactly, run natively and
// in the interpreter from one set-up: work RAM, registers and flags must agree.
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

struct Source {
  const char *text;
  uint32_t origin;
  std::vector<const char *> labels;  // block addresses the layout must meet
};

const Source kSources[] = {
    {kGfxDecompressorSource, 0x00E75C, {"e79e", "e843"}},
    {kGfxExpandBank7ESource, 0x00D537, {"d561"}},
    {kGfxExpandBank7ESource2, 0x00D5CE, {"d619", "d61c", "d66d"}},
    {kGfxExpandBank7FSource, 0x00DF4F, {"dfb8", "e030"}},
    {kGfxSwordShieldSource, 0x00D2C8, {"d2d0", "d2d5", "d2f1", "d2fc", "d308", "d310", "d315",
                                       "d32b", "d333", "d337", "d33d", "d34a", "d351", "d35e",
                                       "d361", "d38a", "d394", "d39b", "d3a8", "d3af", "d3bc"}},
    {kGfxFollowerPictureSource, 0x00D423, {"d430", "d43a", "d440", "d442", "d445", "d44a", "d465"}},
    {kGfxPictureSlotSource,
     0x00D4DB,
     {"d4ed", "d4f7", "d4fb", "d501", "d505", "d507", "d50a", "d50f", "d528", "d533"}},
    {kGfxStorySource, 0x00D80E, {"d821", "d826", "d835"}},
    {kGfxVramSheetSource,
     0x00E33B,
     {"e33e", "e343", "e36a", "e36d", "e382", "e399", "e3b2", "e3cf"}},
    {kGfxFontSource, 0x00E556, {"e574", "e580"}},
};

TEST(GfxLoaderCode, AssembledLayoutsMatchTheBlockAddresses) {
  for (const Source &s : kSources) {
    Asm816 a(s.origin);
    ASSERT_TRUE(a.assemble(s.text) && a.finish()) << a.error();
    for (const char *label : s.labels)
      EXPECT_EQ(a.label(label), strtoul(label, nullptr, 16)) << label;
  }
}

RomImage loader_image() {
  RomImage rom(RomLayout::LoRom, 0x100000);
  rom.map_mode(0x20);
  for (const Source &s : kSources) {
    std::string error;
    const Bytes code = Asm816::build(s.text, s.origin, &error);
    EXPECT_FALSE(code.empty()) << error;
    rom.put_bytes(s.origin, code);
  }
  // Every sheet the loaders name, 8 tiles each, compressed as literals (the
  // interpreted runs stay within the test binary's interpreter step cap; what a
  // routine reads beyond a short sheet is the same on both sides).
  uint32_t at = 0x038000;
  for (int sheet : {0x5A, 0x5B, 0x5C, 0x5D, 0x5E, 0x5F, 0x58, 0x59, 0x64, 0x65, 0x66, 0x67, 0x68}) {
    put_sprite_sheet(rom, sheet, at, tiles3(8, sheet * 3));
    at += 0x800;
  }
  put_sheet(rom, 0x10, 0x108000, tiles3(8, 1));
  put_sheet(rom, 0x11, 0x118000, tiles3(8, 2));
  put_sheet(rom, 0x5C, 0x128000, tiles3(8, 3));
  for (int i = 0; i < 57; i++) rom.put16(0x00D469 + 2 * i, uint16_t((i * 5 % 48) * 24));
  for (int i = 0; i < 14; i++) rom.put16(0x00D407 + 2 * i, uint16_t((i * 3 % 40) * 24));
  rom.put16(0x00D2BE, 0x0030);
  rom.put16(0x00D2C0, 0x0648);
  rom.put16(0x00D302, 0x0018);
  Bytes big(0x4000);
  for (size_t i = 0; i < big.size(); i++) big[i] = uint8_t(i * 11 + (i >> 9));
  rom.put_bytes(0x18C000, big);
  rom.put_bytes(0x0E8000, Bytes(big.begin(), big.begin() + 0x1000));
  return rom;
}

struct LoaderRun {
  const char *name;
  uint32_t entry;
  bool jsl;
  uint8_t m, x;
  uint16_t a, y;
};

TEST(GfxLoaderCode, NativeLoadersMatchTheInterpreter) {
  const LoaderRun runs[] = {
      {"sword", 0x00D2C8, true, 1, 1, 0, 0},
      {"shield", 0x00D308, true, 1, 1, 0, 0},
      {"overworld animated", 0x00D394, true, 1, 1, 0, 0x10},
      {"follower", 0x00D423, true, 1, 1, 0, 0},
      {"picture in place", 0x00D4DB, true, 1, 1, 0x85, 0},
      {"picture in place x16", 0x00D4DB, true, 1, 0, 0x85, 0},
      {"picture decoded", 0x00D4ED, true, 1, 1, 0x24, 0},
      {"picture decoded 23", 0x00D4ED, true, 1, 1, 0x23, 0},
      {"story", 0x00D80E, true, 1, 1, 0, 0},
      {"story x16", 0x00D80E, true, 1, 0, 0, 0},
      {"sheet to vram", 0x00E33B, false, 1, 1, 0, 0x5E},
      {"third background", 0x00E36D, true, 1, 1, 0, 0},
      {"font", 0x00E556, true, 1, 1, 0, 0},
  };
  DifferentialRunner runner(loader_image());
  for (const LoaderRun &r : runs) {
    SCOPED_TRACE(r.name);
    runner.set_setup([&](CpuState *cpu) {
      cpu->m = r.m;
      cpu->x = r.x;
      cpu_p_from_flags(cpu);
      cpu->A = r.a;
      cpu->Y = r.y;
      cpu->DB = r.jsl ? 0x5B : 0x00;  // the JSR-called entry reads its tables through DB
      g_ram[0x1F359] = 1;             // sword level
      g_ram[0x1F35A] = 1;             // shield level
      g_ram[0x1F35B] = 0x81;          // armor level: bit 7 reaches the shield sum
      g_ram[0x1F3CC] = 10;            // follower
      g_ram[0x0F] = 0;
    });
    const DiffRun interp = runner.run_interpreted(r.entry, r.jsl);
    const DiffRun native =
        runner.run_native(g_dispatch_table, g_dispatch_table_count, r.entry, r.jsl);
    ASSERT_EQ(interp.result, native.result);
    EXPECT_EQ(diff_compare(interp.state, native.state), "");
    EXPECT_GT(native.bounces, 0u);
  }
}

}  // namespace

namespace {

// A table that names no routine: everything runs in the interpreter.
const DispatchEntry kNoRows[] = {{0xFFFFFF, {nullptr, nullptr, nullptr, nullptr}, 0}};

// CPU cycles: the native blocks charge what the interpreter charges for the same
// instructions. (Master clocks differ by design: native blocks charge 8 per
// cycle, the interpreter the speed of each access.)
TEST(GfxLoaderCode, NativeCyclesMatchTheInterpreter) {
  struct {
    const char *name;
    uint32_t entry;
    GameWidth width;
    GameFixture::Via via;
  } runs[] = {
      {"decompress", 0x00E79E, kM1X1, GameFixture::Via::Jsr},
      {"font", 0x00E556, kM1X1, GameFixture::Via::Jsl},
      {"story", 0x00D80E, kM1X1, GameFixture::Via::Jsl},
      {"sword", 0x00D2C8, kM1X1, GameFixture::Via::Jsl},
      {"shield", 0x00D308, kM1X1, GameFixture::Via::Jsl},
      {"follower", 0x00D423, kM1X1, GameFixture::Via::Jsl},
      {"picture decoded", 0x00D4ED, kM1X1, GameFixture::Via::Jsl},
      {"picture in place x16", 0x00D4DB, kM1X0, GameFixture::Via::Jsl},
      {"overworld animated", 0x00D394, kM1X1, GameFixture::Via::Jsl},
      {"third background", 0x00E36D, kM1X1, GameFixture::Via::Jsl},
      {"background sheet inline x16", 0x00E783, kM1X0, GameFixture::Via::Jsr},
  };
  for (const auto &r : runs) {
    SCOPED_TRACE(r.name);
    uint64_t cycles[2];
    for (int native = 0; native < 2; native++) {
      GameFixture fx;
      fx.rom() = loader_image();
      fx.rom().put_bytes(0x0C8000, literal_stream(tiles3(4, 9)));
      if (native)
        fx.start();
      else
        fx.start(kNoRows, 1);
      fx.wram_bytes(0x7E0000, {0x00, 0x40, 0x7F});
      fx.wram_bytes(0x7E00C8, {0x00, 0x80, 0x0C});
      fx.wram8(0x7EF359, 1);
      fx.wram8(0x7EF35B, 0x81);
      fx.wram8(0x7EF3CC, 10);
      fx.set_width(r.width);
      fx.cpu().A = 0x24;
      fx.cpu().Y = 0x10;
      fx.call(r.entry, r.width, r.via);
      cycles[native] = fx.cycles();
    }
    EXPECT_EQ(cycles[1], cycles[0]);
  }
}

}  // namespace
