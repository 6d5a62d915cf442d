// The item, sheet-set, transition and mirror-warp loaders run natively and in
// the interpreter from one set-up: work RAM (pushed return addresses included),
// registers, flags and CPU cycles must agree. The 3bpp-to-4bpp expansions they
// call are replaced by short stand-ins on both sides (their own translations
// are compared in gfx_expand_test), so every interpreted run stays short.
#include "support/gfx_sheetset_code.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "runtime/program_module.h"
#include "runtime/revoze_toolkit.h"
#include "support/asm816.h"
#include "support/game_fixture.h"
#include "support/gfx_game_code.h"
#include "support/gfx_sheets.h"

namespace {

using namespace gfx_test;

struct Source {
  const char *text;
  uint32_t origin;
};

// Stand-ins for the expansions (16-bit registers, RTS): each records its
// arguments, moves X on by the count and $03 past the first tile, and counts its
// calls in its own word.
std::string expansion_stub(const char *label, uint8_t counter) {
  char text[400];
  snprintf(text, sizeof text,
           "        .a16\n        .i16\n%s:   STY $0E\n        STA $00\n        TXA\n"
           "        CLC\n        ADC $0E\n        TAX\n        LDA $00\n        CLC\n"
           "        ADC #$0018\n        STA $03\n        INC $%02X\n        LDA $03\n"
           "        RTS\n",
           label, counter);
  return text;
}

const uint32_t kStubbed[] = {0x00D5CE, 0x00D619, 0x00D61C, 0x00DF4F, 0x00DFB8};

RomImage sheetset_image() {
  RomImage rom(RomLayout::LoRom, 0x100000);
  rom.map_mode(0x20);
  const Source sources[] = {
      {kGfxDecompressorSource, 0x00E75C}, {kGfxExpandBank7ESource, 0x00D537},
      {kGfxSwordShieldSource, 0x00D2C8},  {kGfxItemSource, 0x00D231},
      {kGfxItemAuxSource, 0x00D3C6},      {kGfxSheetSetSource, 0x00D66E},
      {kGfxMirrorWarpSource, 0x00D864},   {kGfxMirrorWarpTileSetSource, 0x00D8FE},
      {kGfxTransitionSource, 0x00DEFF},
  };
  for (const Source &s : sources) {
    std::string error;
    const Bytes code = Asm816::build(s.text, s.origin, &error);
    EXPECT_FALSE(code.empty()) << error;
    rom.put_bytes(s.origin, code);
  }
  const std::pair<std::string, uint32_t> stubs[] = {
      {expansion_stub("d5ce", 0x30), 0x00D5CE},
      {"        .i16\nd619:   LDY #$0006\n" + expansion_stub("d61c", 0x32), 0x00D619},
      {expansion_stub("df4f", 0x34), 0x00DF4F},
      {expansion_stub("dfb8", 0x36), 0x00DFB8},
  };
  for (const auto &[text, at] : stubs) {
    std::string error;
    const Bytes code = Asm816::build(text, at, &error);
    EXPECT_FALSE(code.empty()) << error;
    rom.put_bytes(at, code);
  }
  // Every entry of the sheet address table: a short stream whose output names
  // the entry (a literal of four bytes, a byte fill and an incrementing fill).
  for (int entry = 0; entry < 223; entry++) {
    const uint32_t at = 0x038000 + 16 * uint32_t(entry);
    const uint8_t n = uint8_t(entry);
    put_sheet_entry(rom, entry, at);
    rom.put_bytes(at,
                  {0x03, n, uint8_t(n + 1), 0x5A, 0xA5, 0x25, n, 0x63, uint8_t(n ^ 0xFF), 0xFF});
  }
  // Sprite sheet 0 is also the uncompressed item graphics: the strip entry reads
  // it in place.
  for (int i = 0; i < 0x300; i++) rom.put8(0x038000 + 0x73 * 16 + uint32_t(i), uint8_t(i * 7));
  put_sheet_entry(rom, 0x73, 0x048000);
  for (int i = 0; i < 10; i++) rom.put16(0x00D21D + 2 * uint32_t(i), uint16_t(i * 0x48));
  // Sheet-set tables: background set 5, main set 3, sprite set 6, with zero
  // entries among them; the world sheets; the slice tables.
  rom.put_bytes(0x00DD97 + 5 * 4, {0x11, 0x00, 0x13, 0x14});
  rom.put_bytes(0x00DD97 + 0x21 * 4, {0x21, 0x22, 0x00, 0x24});
  rom.put_bytes(0x00E076 + 3 * 8, {0x31, 0x32, 0x33, 0x00, 0x35, 0x36, 0x37, 0x38});
  rom.put_bytes(0x00DB57 + 6 * 4, {0x41, 0x00, 0x43, 0x00});
  rom.put_bytes(0x00D8EE, {0x51, 0x52, 0, 0, 0, 0, 0, 0, 0x53, 0x54});
  for (int i = 0; i < 16; i++) {
    rom.put8(0x00DEDF + uint32_t(i), uint8_t(0x40 + i));
    rom.put8(0x00DEEF + uint32_t(i), uint8_t(0x80 + 2 * i));
  }
  // Mirror-warp step 2 runs the tile-set routine, with update index 9.
  rom.put8(0x00D837 + 2, 0xFE);
  rom.put8(0x00D846 + 2, 0xD8);
  rom.put8(0x00D855 + 2, 0x09);
  // An offset-table word reached only through an index that passes $FFFF.
  rom.put16(0x00821D, 0x0300);
  rom.put16(0x01821D, 0x0090);
  return rom;
}

// The game's rows without the stand-ins and without `alsoLeftOut`.
std::vector<DispatchEntry> rows_without_stubbed(uint32_t alsoLeftOut = 0) {
  std::vector<DispatchEntry> out;
  for (uint32_t i = 0; i < g_dispatch_table_count; i++) {
    bool stubbed = g_dispatch_table[i].pc24 == alsoLeftOut;
    for (uint32_t pc : kStubbed) stubbed |= g_dispatch_table[i].pc24 == pc;
    if (!stubbed) out.push_back(g_dispatch_table[i]);
  }
  return out;
}

struct Case {
  const char *name;
  uint32_t entry;
  GameWidth width;
  GameFixture::Via via;
  std::function<void(GameFixture &)> set_up;
};

void common_set_up(GameFixture &fx) {
  fx.cpu().DB = 0x7E;  // a caller's data bank in which $0200 and $0412 are work RAM
  fx.wram8(0x7E0AA1, 3);
  fx.wram8(0x7E0AA2, 5);
  fx.wram8(0x7E0AA3, 6);
  fx.wram_bytes(0x7EC2F8, {0x61, 0x62, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68});
}

// Runs the case natively (rows without the stand-ins) and interpreted; returns
// the state differences and checks the cycle counts.
std::string run_both(const RomImage &image, const Case &c,
                     const std::vector<DispatchEntry> &rows = rows_without_stubbed()) {
  DiffState states[2];
  uint64_t cycles[2];
  int results[2];
  for (int interpreted = 0; interpreted < 2; interpreted++) {
    GameFixture fx;
    fx.rom() = image;
    fx.start(rows.data(), uint32_t(rows.size()));
    if (interpreted) cpu_select_interpreted_program();
    common_set_up(fx);
    if (c.set_up) c.set_up(fx);
    results[interpreted] = fx.call_unchecked(c.entry, c.width, c.via);
    states[interpreted] = fx.state();
    cycles[interpreted] = fx.cycles();
    cpu_select_program(rows.data(), uint32_t(rows.size()), nullptr, 0);
  }
  EXPECT_EQ(results[0], 0);
  EXPECT_EQ(results[1], 0);
  EXPECT_EQ(cycles[0], cycles[1]) << "native, interpreted CPU cycles";
  return diff_compare(states[1], states[0]);
}

TEST(GfxSheetSetCode, AssembledLayoutsMatchTheBlockAddresses) {
  const Source sources[] = {
      {kGfxItemSource, 0x00D231},
      {kGfxItemAuxSource, 0x00D3C6},
      {kGfxSheetSetSource, 0x00D66E},
      {kGfxMirrorWarpSource, 0x00D864},
      {kGfxMirrorWarpTileSetSource, 0x00D8FE},
      {kGfxTransitionSource, 0x00DEFF},
  };
  // Every label names its own address, and each text ends where the next
  // routine or table begins.
  const std::pair<int, uint32_t> ends[] = {{0, 0x00D2BE}, {1, 0x00D407}, {2, 0x00D80E},
                                           {3, 0x00D892}, {4, 0x00D9B9}, {5, 0x00DF4F}};
  for (const auto &[index, end] : ends) {
    const Source &s = sources[index];
    Asm816 a(s.origin);
    ASSERT_TRUE(a.assemble(s.text) && a.finish()) << a.error();
    EXPECT_EQ(a.pc(), end) << std::hex << s.origin;
    std::string text = s.text;
    for (size_t at = text.find(':'); at != std::string::npos; at = text.find(':', at + 1)) {
      const size_t start = text.rfind('\n', at) + 1;
      const std::string label = text.substr(start, at - start);
      EXPECT_EQ(a.label(label), strtoul(label.c_str(), nullptr, 16)) << label;
    }
  }
}

TEST(GfxSheetSetCode, NativeLoadersMatchTheInterpreter) {
  using Via = GameFixture::Via;
  const Case cases[] = {
      {"items", 0x00D231, kM1X1, Via::Jsl, nullptr},
      {"items m0", 0x00D231, kM0X1, Via::Jsl, nullptr},
      {"item auxiliary", 0x00D3C6, kM1X1, Via::Jsr, [](GameFixture &fx) { fx.cpu().DB = 0; }},
      {"strip, offset index past $FFFF", 0x00D553, kM1X1, Via::Jsr,
       [](GameFixture &fx) {
         fx.cpu().DB = 0;
         fx.cpu().A = 2;
         fx.wram16(0x7E000A, 0);
         fx.wram16(0x7E000C, 0xB000);
         fx.wram16(0x7E0006, 0x0100);
       }},
      {"transition sheets", 0x00D66E, kM1X1, Via::Jsl, nullptr},
      {"transition sheets x16", 0x00D66E, kM1X0, Via::Jsl, nullptr},
      {"sprite sheets", 0x00D6F9, kM1X1, Via::Jsl, nullptr},
      {"sprite sheets x16", 0x00D6F9, kM1X0, Via::Jsl, nullptr},
      {"reload", 0x00D788, kM1X1, Via::Jsl, nullptr},
      {"reload x16", 0x00D788, kM1X0, Via::Jsl, nullptr},
      {"mirror warp light", 0x00D864, kM1X1, Via::Jsl,
       [](GameFixture &fx) { fx.wram8(0x7E0200, 2); }},
      {"mirror warp dark", 0x00D864, kM1X1, Via::Jsl,
       [](GameFixture &fx) {
         fx.wram8(0x7E0200, 2);
         fx.wram8(0x7E008A, 0x43);
       }},
      {"new tile sets dark", 0x00D8FE, kM1X1, Via::Jsl,
       [](GameFixture &fx) {
         fx.cpu().X = 8;
         fx.wram16(0x7E0000, 0x4000);
       }},
      {"new tile sets m0, set $21", 0x00D8FE, kM0X1, Via::Jsl,
       [](GameFixture &fx) {
         fx.cpu().X = 0;
         fx.wram8(0x7E0AA2, 0x21);
         fx.wram16(0x7E0000, 0x4000);
       }},
      {"slice", 0x00DEFF, kM1X1, Via::Jsl, [](GameFixture &fx) { fx.wram8(0x7E0412, 3); }},
      {"slice a16", 0x00DEFF, kM0X1, Via::Jsl, [](GameFixture &fx) { fx.wram8(0x7E0412, 15); }},
      {"slice after the last", 0x00DEFF, kM1X1, Via::Jsl,
       [](GameFixture &fx) { fx.wram8(0x7E0412, 16); }},
      {"prep set $1F", 0x00DF1A, kM1X1, Via::Jsl,
       [](GameFixture &fx) { fx.wram8(0x7E0AA2, 0x1F); }},
      {"prep set $20 x16", 0x00DF1A, kM1X0, Via::Jsl,
       [](GameFixture &fx) { fx.wram8(0x7E0AA2, 0x20); }},
      {"dungeon animated", 0x00D337, kM1X1, Via::Jsl, [](GameFixture &fx) { fx.cpu().Y = 0x12; }},
      {"dungeon animated x16", 0x00D337, kM1X0, Via::Jsl,
       [](GameFixture &fx) { fx.cpu().Y = 0x0034; }},
      {"overworld animated", 0x00D394, kM1X1, Via::Jsl, [](GameFixture &fx) { fx.cpu().Y = 0x40; }},
  };
  const RomImage image = sheetset_image();
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(run_both(image, c), "");
  }
}

// The return address a call pushes is the call instruction's address plus two
// on both sides: $00:E78B, run interpreted here, notes the address it would
// return to before it stores the bank and decompresses.
TEST(GfxSheetSetCode, CallSitesPushTheInstructionsReturnAddress) {
  RomImage image = sheetset_image();
  std::string error;
  const Bytes noting = Asm816::build(
      "e900: XBA\nLDA $01,S\nSTA $40\nLDA $02,S\nSTA $41\nXBA\nSTA $02\nSTA $05\nJMP $E78F",
      0x00E900, &error);
  ASSERT_FALSE(noting.empty()) << error;
  image.put_bytes(0x00E900, noting);
  image.put_bytes(0x00E78B, {0x4C, 0x00, 0xE9});  // JMP $E900
  const Case c = {"new tile sets", 0x00D8FE, kM1X1, GameFixture::Via::Jsl, [](GameFixture &fx) {
                    fx.cpu().X = 0;
                    fx.wram16(0x7E0000, 0x4000);
                  }};
  EXPECT_EQ(run_both(image, c, rows_without_stubbed(0x00E78B)), "");
  GameFixture fx;
  fx.rom() = image;
  const std::vector<DispatchEntry> rows = rows_without_stubbed(0x00E78B);
  fx.start(rows.data(), uint32_t(rows.size()));
  common_set_up(fx);
  c.set_up(fx);
  fx.call(c.entry, c.width, c.via);
  EXPECT_EQ(fx.wram16(0x7E0040), 0xD98C);  // JSR $E78B at $D98A
}

// The expansions, the decompressor entries, the sheet-to-VRAM loader and the
// half-slot loader with their real callees: state and CPU cycles against the
// interpreter, with the direct page at $0000 and at $0001 (one more cycle for
// every direct-page operand).
RomImage real_code_image() {
  RomImage rom(RomLayout::LoRom, 0x100000);
  rom.map_mode(0x20);
  const Source sources[] = {
      {kGfxDecompressorSource, 0x00E75C},  {kGfxExpandBank7ESource, 0x00D537},
      {kGfxExpandBank7ESource2, 0x00D5CE}, {kGfxExpandBank7FSource, 0x00DF4F},
      {kGfxDo3To4LowSource, 0x00E63C},     {kGfxVramSheetSource, 0x00E33B},
      {kGfxChrHalfSlotSource, 0x00E3FA},   {kGfxStorySource, 0x00D80E},
  };
  for (const Source &s : sources) {
    std::string error;
    const Bytes code = Asm816::build(s.text, s.origin, &error);
    EXPECT_FALSE(code.empty()) << error;
    rom.put_bytes(s.origin, code);
  }
  for (int entry = 0; entry < 223; entry++) {
    const uint32_t at = 0x038000 + 16 * uint32_t(entry);
    const uint8_t n = uint8_t(entry);
    put_sheet_entry(rom, entry, at);
    rom.put_bytes(at,
                  {0x03, n, uint8_t(n + 1), 0x5A, 0xA5, 0x25, n, 0x63, uint8_t(n ^ 0xFF), 0xFF});
  }
  // Half slots 1 and 2: palette selectors, sheet $20 (raw tiles at $0A:8000),
  // and the two palette loaders as stand-ins.
  rom.put_bytes(0x00E3D2, {0x20, 0x20});
  rom.put_bytes(0x00E3E6, {0x05, 0x06});
  rom.put8(0x00CFF3 + 0x20, 0x0A);
  rom.put8(0x00D0D2 + 0x20, 0x80);
  rom.put8(0x00D1B1 + 0x20, 0x00);
  rom.put_bytes(0x0A8000, tiles3(64, 40));
  rom.put_bytes(0x1BED6E, Asm816::build("INC $0050\nRTL", 0x1BED6E));
  rom.put_bytes(0x1BED72, Asm816::build("INC $0051\nRTL", 0x1BED72));
  rom.put16(0x00D21D, 0x0018);
  return rom;
}

TEST(GfxSheetSetCode, CallsAndExpansionsMatchTheInterpreterInCycles) {
  using Via = GameFixture::Via;
  struct Routine {
    const char *name;
    uint32_t entry;
    GameWidth width;
    Via via;
    uint16_t a, x, y;
  } routines[] = {
      {"high run", 0x00D61C, kM0X0, Via::Jsr, 0x4000 + 13 * 24, 0x0040, 5},
      {"six tiles", 0x00D619, kM0X0, Via::Jsr, 0x4000, 0x7F80, 0},
      {"low run", 0x00D5CE, kM0X0, Via::Jsr, 0x4008, 0x0000, 9},
      {"high 7F", 0x00DF4F, kM0X0, Via::Jsr, 0x4000, 0x0020, 7},
      {"low 7F", 0x00DFB8, kM0X0, Via::Jsr, 0x4010, 0x1FE0, 3},
      {"low to vram", 0x00E63C, kM0X1, Via::Jsr, 0, 0x12, 5},
      {"strip in place", 0x00D537, kM1X1, Via::Jsr, 1, 0, 0},
      {"strip from 7F:4000", 0x00D553, kM1X1, Via::Jsr, 2, 0, 0},
      {"decompress to 4600", 0x00E75C, kM1X1, Via::Jsr, 0, 0, 9},
      {"decompress to 4000", 0x00E766, kM1X1, Via::Jsr, 0, 0, 0x2A},
      {"sprite sheet, tables across a page", 0x00E772, kM1X1, Via::Jsr, 0, 0, 0x3D},
      {"background sheet x16", 0x00E78F, kM1X0, Via::Jsr, 0, 0, 0x55},
      {"background inline", 0x00E783, kM1X1, Via::Jsr, 0, 0, 0x10},
      {"bank from A", 0x00E78B, kM1X1, Via::Jsr, 0x7F, 0, 0x11},
      {"sheet to vram", 0x00E33B, kM1X1, Via::Jsr, 0, 0, 0x12},
      {"story", 0x00D80E, kM1X1, Via::Jsl, 0, 0, 0},
      {"story x16", 0x00D80E, kM1X0, Via::Jsl, 0, 0, 0},
      {"half slot 1", 0x00E3FA, kM1X1, Via::Jsl, 0, 0, 0},
      {"half slot 2", 0x00E3FA, kM1X1, Via::Jsl, 0, 0, 0},
  };
  const RomImage image = real_code_image();
  const std::vector<DispatchEntry> rows(g_dispatch_table,
                                        g_dispatch_table + g_dispatch_table_count);
  for (uint16_t d : {0x0000, 0x0001}) {
    for (const Routine &r : routines) {
      SCOPED_TRACE(testing::Message() << r.name << " D=" << d);
      const Case c = {r.name, r.entry, r.width, r.via, [&](GameFixture &fx) {
                        fx.cpu().D = d;
                        fx.cpu().DB = 0;
                        fx.cpu().A = r.a;
                        fx.cpu().X = r.x;
                        fx.cpu().Y = r.y;
                        for (int i = 0; i < 0x1000; i++)
                          fx.wram8(0x7F4000 + uint32_t(i), uint8_t(i * 37 + (i >> 8)));
                        const uint32_t dp = 0x7E0000 + d;
                        fx.wram_bytes(dp, {0x00, 0x40, 0x7F, 0x18, 0x40, 0x7F, 0x40, 0x00});
                        fx.wram16(dp + 0x0A, 0);
                        fx.wram16(dp + 0x0C, 0);
                        fx.wram8(0x7E0AAA, std::string(r.name) == "half slot 2" ? 2 : 1);
                      }};
      EXPECT_EQ(run_both(image, c, rows), "");
    }
  }
}

}  // namespace
