// Dungeon quadrant uploads and the water-flood fill against the interpreter
// running the game's instructions, in every width they have.
#include <gtest/gtest.h>

#include <string>

#include "runtime/revoze_toolkit.h"
#include "support/asm816.h"
#include "support/cpu_setup.h"
#include "support/differential.h"
#include "support/game_fixture.h"

namespace {

std::string copy_source(const char *map, const char *tail) {
  std::string s =
      ".a16\n.i16\nREP #$31\nLDA $0418\nAND #$000F\nADC $045C\nPHA\nASL A\nTAY\n"
      "LDX $910F,Y\nLDY #$0000\n";
  s += std::string("step") + map + ":\n";
  const int offs[8][2] = {{0x000, 0x00}, {0x002, 0x02}, {0x080, 0x40}, {0x082, 0x42},
                          {0x100, 0x80}, {0x102, 0x82}, {0x180, 0xC0}, {0x182, 0xC2}};
  for (const auto &o : offs) {
    char line[64];
    snprintf(line, sizeof line, "LDA.l $%s+$%X,X\nSTA $%04X,Y\n", map, o[0], 0x1000 + o[1]);
    s += line;
  }
  s += "INX\nINX\nINX\nINX\nINY\nINY\nINY\nINY\nTYA\nAND #$003F\nBNE step" + std::string(map) +
       "\nTYA\nCLC\nADC #$00C0\nTAY\nTXA\nCLC\nADC #$01C0\nTAX\nCPY #$0800\nBNE step" + map +
       "\nPLX\nSEP #$30\n" + tail;
  return s;
}

std::string all_source() {
  std::string s = copy_source("7E2000",
                              "LDA $045C\nCLC\nADC #$04\nSTA $045C\nLDA $912F,X\nSTA $0116\n"
                              "LDA #$01\nSTA $17\nSTA $0710\nRTL\n");
  s += "water:\nLDA $AE\nCMP #$19\nBNE notwater\nLDA $0405\nAND $0098C1\nBEQ fill\nnotwater:\n";
  s += copy_source("7E4000",
                   "LDA $912F,X\nCLC\nADC #$10\nSTA $0116\nLDA #$01\nSTA $17\nSTA $0710\nRTL\n");
  s += "fill:\nREP #$31\nLDX #$00F0\nLDY #$0000\nfillstep:\nLDA $9B52,X\n";
  for (int o : {0x00, 0x02, 0x40, 0x42, 0x80, 0x82, 0xC0, 0xC2}) {
    char line[32];
    snprintf(line, sizeof line, "STA $%04X,Y\n", 0x1000 + o);
    s += line;
  }
  s += "INY\nINY\nINY\nINY\nTYA\nAND #$003F\nBNE fillstep\nTYA\nCLC\nADC #$00C0\nTAY\n"
       "CPY #$0800\nBNE fillstep\nLDA $0418\nAND #$000F\nCLC\nADC $045C\nTAX\nSEP #$30\n"
       "LDA $912F,X\nCLC\nADC #$10\nSTA $0116\nRTL\n";
  return s;
}

struct QuadCase {
  const char *name;
  uint32_t entry;
  uint16_t order, step;
  uint8_t ae, flood, mask;
  int width;
};

const QuadCase kCases[] = {
    {"PrepareFirst", 0x00913F, 0x0003, 0x0000, 0, 0, 0, 3},
    {"PrepareLastWide", 0x00913F, 0x0012, 0x000C, 0, 0, 0, 0},
    {"PrepareHighStep", 0x00913F, 0x0001, 0x0108, 0, 0, 0, 1},
    {"NotWater", 0x0091D3, 0x0005, 0x0004, 0, 0, 0, 2},
    {"WaterOtherRoom", 0x0091C4, 0x0002, 0x0008, 0x18, 0, 0, 3},
    {"WaterFlagSet", 0x0091C4, 0x0002, 0x0008, 0x19, 0x03, 0x01, 2},
    {"WaterFill", 0x0091C4, 0x0006, 0x0004, 0x19, 0x02, 0x01, 3},
};

class Quadrants : public ::testing::TestWithParam<QuadCase> {};

TEST_P(Quadrants, MatchTheInterpreter) {
  const QuadCase &c = GetParam();
  RomImage rom(RomLayout::LoRom, 0x100000);
  rom.map_mode(0x20);
  std::string error;
  const auto code = Asm816::build(all_source(), 0x00913F, &error);
  ASSERT_EQ(code.size(), 0x92A1u - 0x913Fu) << error;
  rom.put_bytes(0x00913F, code);
  const uint16_t offsets[4] = {0x0000, 0x0040, 0x1000, 0x1040};
  for (int i = 0; i < 16; i++) {
    rom.put16(uint32_t(0x00910F + 2 * i), offsets[i & 3]);
    rom.put8(uint32_t(0x00912F + i), uint8_t(0x20 + i));
  }
  rom.put8(0x0098C1, c.mask);
  rom.put16(0x009C42, 0x1C0D);
  rom.finalize();
  DifferentialRunner runner(rom);
  runner.set_setup([&](CpuState *cpu) {
    test_set_widths(cpu, c.width & 2, c.width & 1);
    for (uint32_t a = 0; a < 0x4000; a += 2) wram_put16(0x7E2000 + a, uint16_t(a ^ 0x5A5A));
    wram_put16(0x7E0418, c.order);
    wram_put16(0x7E045C, c.step);
    wram_put8(0x7E00AE, c.ae);
    wram_put8(0x7E0405, c.flood);
    wram_put8(0x7E0017, 0x07);
  });
  const DiffRun want = runner.run_interpreted(c.entry);
  const DiffRun got = runner.run_native(g_dispatch_table, g_dispatch_table_count, c.entry);
  ASSERT_EQ(want.result, 1);
  EXPECT_GE(got.bounces, 1u);
  EXPECT_EQ(diff_compare(want.state, got.state), "") << c.name;
  EXPECT_EQ(got.state.m, 1);
  EXPECT_EQ(got.state.x, 1);
  const bool fill = std::string(c.name) == "WaterFill";
  EXPECT_EQ(got.state.wram[0x17], fill ? 0x07 : 0x01);
  if (fill) {
    EXPECT_EQ(got.state.wram[0x1000] | got.state.wram[0x1001] << 8, 0x1C0D);
    EXPECT_EQ(got.state.wram[0x17FE] | got.state.wram[0x17FF] << 8, 0x1C0D);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Quadrants, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<QuadCase> &i) {
                           return std::string(i.param.name);
                         });

}  // namespace
