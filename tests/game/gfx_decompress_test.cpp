// The graphics decompressor and its six entries: every command type on streams
// built here (short and long headers, overlapping back-references, a stream
// crossing a ROM bank), the entries' destinations and sheet numbering, and the
// native routines against the interpreter running the game's instructions.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/dispatch_plan.h"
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

constexpr uint32_t kStream = 0x038000;  // where the test streams live in the ROM
constexpr uint32_t kOut = 0x7F4000;

Bytes concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes &p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}
Bytes run(size_t n, uint8_t v) {
  return Bytes(n, v);
}
Bytes ramp(size_t n, uint8_t first) {
  Bytes out(n);
  for (size_t i = 0; i < n; i++) out[i] = uint8_t(first + i);
  return out;
}

// Sheet address table entry i -> addr24 (three parallel arrays at $CF80, $D05F, $D13E).
void put_sheet(RomImage &rom, int entry, uint32_t addr24) {
  rom.put8(0x00CF80 + entry, uint8_t(addr24 >> 16));
  rom.put8(0x00D05F + entry, uint8_t(addr24 >> 8));
  rom.put8(0x00D13E + entry, uint8_t(addr24));
}

void install_decompressor_code(GameFixture &fx) {
  fx.code(0x00E75C, kGfxDecompressorSource);
}

struct Case {
  const char *name;
  Bytes stream;  // without the end marker
  Bytes out;
};

std::vector<Case> command_cases() {
  const Bytes lit32 = ramp(32, 0x40);
  const Bytes lit1024 = ramp(1024, 0x07);
  std::vector<Case> c = {
      {"end marker only", {}, {}},
      {"literal 1 ($00)", {0x00, 0xAA}, {0xAA}},
      {"literal 32 ($1F)", concat({{0x1F}, lit32}), lit32},
      {"byte fill 1 ($20)", {0x20, 0x5A}, {0x5A}},
      {"byte fill 6 ($25)", {0x25, 0x5A}, run(6, 0x5A)},
      {"word fill 1 ($40) consumes V1", {0x40, 0x12, 0x34, 0x00, 0x77}, {0x12, 0x77}},
      {"word fill 5 ($44)", {0x44, 0x12, 0x34}, {0x12, 0x34, 0x12, 0x34, 0x12}},
      {"incrementing fill wraps ($63 $FE)", {0x63, 0xFE}, {0xFE, 0xFF, 0x00, 0x01}},
      {"back-reference K=4 to Y-2 alternates",
       {0x02, 0x11, 0x22, 0x33, 0x83, 0x01, 0x00},
       {0x11, 0x22, 0x33, 0x22, 0x33, 0x22, 0x33}},
      {"back-reference K=5 to Y-1 repeats",
       {0x01, 0x11, 0x22, 0xA2, 0x01, 0x00},
       {0x11, 0x22, 0x22, 0x22, 0x22}},
      {"back-reference K=6 of 32 ($DF)", {0x00, 0x9C, 0xDF, 0x00, 0x00}, run(33, 0x9C)},
      {"long literal 1 ($E0 $00)", {0xE0, 0x00, 0xAB}, {0xAB}},
      {"long literal 1024 ($E3 $FF)", concat({{0xE3, 0xFF}, lit1024}), lit1024},
      {"long byte fill 32 ($E4 $1F)", {0xE4, 0x1F, 0x66}, run(32, 0x66)},
      {"long word fill 3 ($E8 $02)", {0xE8, 0x02, 0x01, 0x02}, {0x01, 0x02, 0x01}},
      {"long incrementing fill 300 ($ED $2B)",
       {0xED, 0x2B, 0x00},
       [] {
         Bytes b(300);
         for (int i = 0; i < 300; i++) b[i] = uint8_t(i);
         return b;
       }()},
      {"long back-reference K=4 ($F0)",
       {0x01, 0x01, 0x02, 0xF0, 0x02, 0x00, 0x00},
       {0x01, 0x02, 0x01, 0x02, 0x01}},
      {"long back-reference K=7, 1 ($FC $00)", {0x00, 0x31, 0xFC, 0x00, 0x00, 0x00}, {0x31, 0x31}},
      {"long back-reference K=7, 512 ($FD $FF)",
       {0x00, 0x42, 0xFD, 0xFF, 0x00, 0x00},
       run(513, 0x42)},
      {"long back-reference K=7, 768 ($FE $FF)",
       {0x00, 0x24, 0xFE, 0xFF, 0x00, 0x00},
       run(769, 0x24)},
      {"commands in sequence",
       {0x20, 0x01, 0x41, 0x02, 0x03, 0x61, 0x10, 0x00, 0x99, 0x81, 0x00, 0x00},
       {0x01, 0x02, 0x03, 0x10, 0x11, 0x99, 0x01, 0x02}},
  };
  return c;
}

class GfxDecompress : public ::testing::Test {
 protected:
  void SetUp() override { install_decompressor_code(fx_); }
  void start_with_stream(const Bytes &stream, uint32_t at = kStream) {
    Bytes s = stream;
    s.push_back(0xFF);
    fx_.rom().put_bytes(at, s);
    fx_.start();
  }
  // Destination and source pointers in the direct page.
  void pointers(uint32_t dest24, uint32_t src24) {
    fx_.wram_bytes(0x7E0000, {uint8_t(dest24), uint8_t(dest24 >> 8), uint8_t(dest24 >> 16)});
    fx_.wram_bytes(0x7E00C8, {uint8_t(src24), uint8_t(src24 >> 8), uint8_t(src24 >> 16)});
  }
  Bytes out(uint32_t at, size_t n) {
    Bytes b(n);
    for (size_t i = 0; i < n; i++) b[i] = fx_.wram8(at + uint32_t(i));
    return b;
  }
  GameFixture fx_;
};

TEST_F(GfxDecompress, EveryCommandTypeAtBothIndexWidths) {
  for (const Case &c : command_cases()) {
    for (GameWidth w : {kM1X0, kM1X1}) {
      SCOPED_TRACE(std::string(c.name) + (w == kM1X0 ? " M1X0" : " M1X1"));
      GameFixture fx;
      install_decompressor_code(fx);
      Bytes s = c.stream;
      s.push_back(0xFF);
      fx.rom().put_bytes(kStream, s);
      fx.start();
      ASSERT_TRUE(fx.has_native(0x00E79E, w));
      for (uint32_t i = 0; i < 0x500; i++) fx.wram8(kOut + i, 0xEE);
      fx.wram_bytes(0x7E0000, {0x00, 0x40, 0x7F});
      fx.wram_bytes(0x7E00C8, {0x00, 0x80, 0x03});
      fx.call(0x00E79E, w);
      for (size_t i = 0; i < c.out.size(); i++)
        ASSERT_EQ(fx.wram8(kOut + uint32_t(i)), c.out[i]) << "byte " << i;
      EXPECT_EQ(fx.wram8(kOut + uint32_t(c.out.size())), 0xEE) << "wrote past the output";
      const CpuState &cpu = fx.cpu();
      EXPECT_EQ(cpu.Y, c.out.size() & 0xFF);
      EXPECT_EQ(cpu.A & 0xFF, 0xFF);
      EXPECT_EQ(cpu.m, 1);
      EXPECT_EQ(cpu.x, 1);
      EXPECT_TRUE(cpu.z);
      EXPECT_TRUE(cpu.c);
      EXPECT_FALSE(cpu.n);
      const uint16_t next = uint16_t(0x8000 + s.size());
      EXPECT_EQ(fx.wram16(0x7E00C8), next) << "source pointer past the end marker";
      EXPECT_EQ(cpu.X, next & 0xFF);
      EXPECT_EQ(fx.wram8(0x7E0000), 0x00);
      EXPECT_EQ(fx.wram8(0x7E0001), 0x40);
      EXPECT_EQ(fx.wram8(0x7E0002), 0x7F);
    }
  }
}

// An offset equal to the output position reads the bytes it is about to write:
// they keep what the buffer held.
TEST_F(GfxDecompress, BackReferenceAtTheOutputPositionKeepsTheBuffer) {
  start_with_stream({0x00, 0x01, 0x82, 0x01, 0x00});
  fx_.wram_bytes(kOut, {0xEE, 0xA1, 0xA2, 0xA3, 0xA4});
  pointers(kOut, kStream);
  fx_.call(0x00E79E, kM1X1);
  EXPECT_EQ(out(kOut, 5), (Bytes{0x01, 0xA1, 0xA2, 0xA3, 0xA4}));
  EXPECT_EQ(fx_.cpu().Y, 4);
}

TEST_F(GfxDecompress, StreamRunsOnFromTheBankEndToTheNextBanksUpperHalf) {
  fx_.rom().put_bytes(0x03FFFE, {0x02, 0x10});
  fx_.rom().put_bytes(0x048000, {0x11, 0x12, 0xFF});
  start_with_stream({}, 0x058000);
  pointers(kOut, 0x03FFFE);
  fx_.call(0x00E79E, kM1X0);
  EXPECT_EQ(out(kOut, 3), (Bytes{0x10, 0x11, 0x12}));
  EXPECT_EQ(fx_.wram16(0x7E00C8), 0x8003);
  EXPECT_EQ(fx_.wram8(0x7E00CA), 0x04);
}

TEST_F(GfxDecompress, StreamBelowTheUpperHalfJustCountsUp) {
  fx_.start();
  fx_.wram_bytes(0x7E7FFE, {0x02, 0x10, 0x11, 0x12, 0xFF});
  pointers(kOut, 0x7E7FFE);
  fx_.call(0x00E79E, kM1X1);
  EXPECT_EQ(out(kOut, 3), (Bytes{0x10, 0x11, 0x12}));
  EXPECT_EQ(fx_.wram16(0x7E00C8), 0x8003);
  EXPECT_EQ(fx_.wram8(0x7E00CA), 0x7E);
}

// An output offset past $FFFF carries into the destination bank.
TEST_F(GfxDecompress, StoresCarryIntoTheNextBank) {
  start_with_stream({0x23, 0x77});
  pointers(0x7EFFFE, kStream);
  fx_.call(0x00E79E, kM1X1);
  EXPECT_EQ(fx_.wram16(0x7EFFFE), 0x7777);
  EXPECT_EQ(fx_.wram16(0x7F0000), 0x7777);
}

struct EntryCase {
  const char *name;
  uint32_t entry;
  GameWidth width;
  uint8_t sheet;  // Y
  uint32_t dest;  // where the output starts
  bool setsBank;  // the entry writes $02 and $05
};

// Sheet numbering: background sheet n is entry n, sprite sheet n entry $73 + n.
TEST_F(GfxDecompress, EntriesSetTheirDestinationAndTakeTheirSheet) {
  const EntryCase cases[] = {
      {"bank_00_E75C", 0x00E75C, kM1X1, 2, 0x7F4600, true},
      {"bank_00_E766", 0x00E766, kM1X1, 2, 0x7F4000, true},
      {"Decomp_spr M1X1", 0x00E772, kM1X1, 2, 0x7F5000, false},
      {"Decomp_spr M1X0", 0x00E772, kM1X0, 2, 0x7F5000, false},
      {"bank_00_E783 M1X1", 0x00E783, kM1X1, 0x75, 0x7F4000, true},
      {"bank_00_E783 M1X0", 0x00E783, kM1X0, 0x75, 0x7F4000, true},
      {"Decomp_bg M1X1", 0x00E78F, kM1X1, 0x75, 0x7F5000, false},
      {"Decomp_bg M1X0", 0x00E78F, kM1X0, 0x75, 0x7F5000, false},
  };
  for (const EntryCase &c : cases) {
    SCOPED_TRACE(c.name);
    GameFixture fx;
    install_decompressor_code(fx);
    put_sheet(fx.rom(), 0x75, 0x038000);
    fx.rom().put_bytes(0x038000, {0x02, 0xC1, 0xC2, 0xC3, 0xFF});
    put_sheet(fx.rom(), 0x74, 0x048000);  // the neighbouring entry: a different sheet
    fx.rom().put_bytes(0x048000, {0x20, 0xBB, 0xFF});
    fx.start();
    fx.wram_bytes(0x7E0000, {0x00, 0x50, 0x7F});
    fx.wram8(0x7E0005, 0x00);
    fx.cpu().Y = c.sheet;
    fx.call(c.entry, c.width);
    EXPECT_EQ(fx.wram8(c.dest), 0xC1);
    EXPECT_EQ(fx.wram8(c.dest + 2), 0xC3);
    EXPECT_EQ(fx.wram8(0x7E0002), 0x7F);
    EXPECT_EQ(fx.wram8(0x7E0005), c.setsBank ? 0x7F : 0x00);
    EXPECT_EQ(fx.cpu().Y, 3);
  }
}

TEST_F(GfxDecompress, DestinationBankEntryTakesTheBankFromA) {
  put_sheet(fx_.rom(), 3, kStream);
  start_with_stream({0x21, 0x3C});
  fx_.wram_bytes(0x7E0000, {0x00, 0x30, 0x00});
  fx_.set_width(kM1X1);
  fx_.cpu().A = 0x7E;
  fx_.cpu().Y = 3;
  fx_.call(0x00E78B, kM1X1);
  EXPECT_EQ(fx_.wram16(0x7E3000), 0x3C3C);
  EXPECT_EQ(fx_.wram8(0x7E0002), 0x7E);
  EXPECT_EQ(fx_.wram8(0x7E0005), 0x7E);
}

TEST_F(GfxDecompress, SpriteSheetZeroIsBackgroundEntry73) {
  put_sheet(fx_.rom(), 0x73, kStream);
  start_with_stream({0x00, 0x5D});
  fx_.wram_bytes(0x7E0000, {0x00, 0x50, 0x7F});
  fx_.cpu().Y = 0;
  fx_.call(0x00E772, kM1X1);
  EXPECT_EQ(fx_.wram8(0x7F5000), 0x5D);
  fx_.wram8(0x7F5000, 0);
  fx_.cpu().Y = 0x73;
  fx_.call(0x00E78F, kM1X1);
  EXPECT_EQ(fx_.wram8(0x7F5000), 0x5D);
}

// With a 16-bit accumulator each table load reads two bytes and each store
// writes two, later stores overwriting the upper byte of earlier ones; the
// decompressor then runs in the interpreter (here a bare RTS stands for it).
TEST(GfxDecompressWide, SixteenBitBodiesStoreWordsThenHandOverToTheInterpreter) {
  for (uint32_t entry : {0x00E772u, 0x00E78Fu}) {
    for (GameWidth w : {kM0X0, kM0X1}) {
      SCOPED_TRACE(testing::Message() << std::hex << entry << " width " << int(w));
      GameFixture fx;
      fx.code(0x00E79E, "SEP #$10\nRTS");
      const uint16_t bankBase = entry == 0x00E772 ? 0xCFF3 : 0xCF80;
      const uint16_t highBase = entry == 0x00E772 ? 0xD0D2 : 0xD05F;
      const uint16_t lowBase = entry == 0x00E772 ? 0xD1B1 : 0xD13E;
      fx.rom().put_bytes(bankBase + 4, {0xB4, 0xB5});
      fx.rom().put_bytes(highBase + 4, {0xC4, 0xC5});
      fx.rom().put_bytes(lowBase + 4, {0xD4, 0xD5});
      fx.start();
      fx.cpu().Y = 4;
      fx.call(entry, w);
      fx.expect_wram_changes(
          {{0x7E00C8, 0xD4}, {0x7E00C9, 0xD5}, {0x7E00CA, 0xC5}, {0x7E00CB, 0xB5}});
      EXPECT_EQ(fx.cpu().A, 0xD5D4);
      EXPECT_EQ(game_fixture_tier_calls(), 1u);
    }
  }
}

// ---------------------------------------------------------------------------
// The game's instructions in the interpreter against the native routines.

TEST(GfxDecompressCode, AssembledLayoutMatchesTheBlockAddresses) {
  Asm816 a(0x00E75C);
  ASSERT_TRUE(a.assemble(kGfxDecompressorSource) && a.finish()) << a.error();
  for (const char *label : {"e75c", "e766", "e76e", "e772", "e783", "e78b", "e78f", "e79e",
                            "e7a3", "e7ad", "e7bf", "e7d1", "e7e6", "e7ef", "e7fe", "e803",
                            "e80b", "e814", "e822", "e825", "e82e", "e843", "e84f"}) {
    EXPECT_EQ(a.label(label), strtoul(label, nullptr, 16)) << label;
  }
}

RomImage differential_image() {
  RomImage rom(RomLayout::LoRom, 0x100000);
  rom.map_mode(0x20);
  std::string error;
  const Bytes code = Asm816::build(kGfxDecompressorSource, 0x00E75C, &error);
  EXPECT_FALSE(code.empty()) << error;
  rom.put_bytes(0x00E75C, code);
  put_sheet(rom, 0x09, 0x03FFF0);  // background sheet 9 / crosses into bank $04
  put_sheet(rom, 0x73 + 0x09, 0x03FFF0);
  const Bytes stream = concat({{0x03, 0x10, 0x20, 0x30, 0x40},  // literal 4
                               {0x22, 0x55},                    // byte fill 3
                               {0x43, 0x01, 0x02},              // word fill 4
                               {0x64, 0xFD},                    // incrementing fill 5
                               {0x8F, 0x02, 0x00},              // back-reference 16
                               {0xE5, 0x03, 0x99},              // long byte fill 260
                               {0xFD, 0x10, 0x01, 0x00},        // long back-reference 273
                               {0xFF}});
  rom.put_bytes(0x03FFF0, Bytes(stream.begin(), stream.begin() + 16));
  rom.put_bytes(0x048000, Bytes(stream.begin() + 16, stream.end()));
  return rom;
}

struct DiffEntry {
  uint32_t entry;
  GameWidth width;
};

TEST(GfxDecompressCode, NativeEntriesMatchTheInterpreter) {
  const DiffEntry entries[] = {
      {0x00E79E, kM1X0}, {0x00E79E, kM1X1}, {0x00E75C, kM1X1}, {0x00E766, kM1X1},
      {0x00E772, kM1X0}, {0x00E772, kM1X1}, {0x00E783, kM1X0}, {0x00E783, kM1X1},
      {0x00E78B, kM1X1}, {0x00E78F, kM1X0}, {0x00E78F, kM1X1},
  };
  DifferentialRunner runner(differential_image());
  for (const DiffEntry &e : entries) {
    SCOPED_TRACE(testing::Message() << std::hex << e.entry << " width " << int(e.width));
    runner.set_setup([&](CpuState *cpu) {
      cpu->m = (e.width >> 1) & 1;
      cpu->x = e.width & 1;
      cpu_p_from_flags(cpu);
      cpu->A = 0x7F;
      cpu->Y = 0x09;
      cpu->X = 0x1234 & (cpu->x ? 0xFF : 0xFFFF);
      g_ram[0] = 0x00;
      g_ram[1] = 0x52;
      g_ram[2] = 0x7F;
      g_ram[0xC8] = 0xF0;  // Decompress itself starts from the pointer as given
      g_ram[0xC9] = 0xFF;
      g_ram[0xCA] = 0x03;
    });
    const DiffRun interp = runner.run_interpreted(e.entry, false);
    const DiffRun native =
        runner.run_native(g_dispatch_table, g_dispatch_table_count, e.entry, false);
    ASSERT_EQ(interp.result, native.result);
    EXPECT_EQ(diff_compare(interp.state, native.state), "");
    EXPECT_GT(native.bounces, 0u);
  }
}

}  // namespace
