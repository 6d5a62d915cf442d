// Stripe lists: the walker's VRAM results for plain, fill and vertical stripes,
// and its registers and scratch against the interpreter running its instructions.
#include <gtest/gtest.h>

#include "hw/ppu.h"
#include "runtime/revoze_toolkit.h"
#include "support/asm816.h"
#include "support/cpu_setup.h"
#include "support/differential.h"
#include "support/game_fixture.h"

namespace {

const char kStripesSource[] = R"(
  REP #$10
  STA $4314
  STZ $06
  LDY #$0000
  LDA [$00],Y
  BPL stripe
  SEP #$30
  RTS
.a8
.i16
stripe:
  STA $04
  INY
  LDA [$00],Y
  STA $03
  INY
  LDA [$00],Y
  ASL A
  ROL A
  AND #$01
  STA $07
  LDA [$00],Y
  AND #$40
  STA $05
  LSR A
  LSR A
  LSR A
  ORA #$01
  STA $4310
  LDA #$18
  STA $4311
  REP #$20
  LDA $03
  STA $2116
  LDA [$00],Y
  XBA
  AND #$3FFF
  TAX
  INX
  STX $4315
  INY
  INY
  TYA
  CLC
  ADC $00
  STA $4312
  LDA $05
  BEQ tail
  INX
  TXA
  LSR A
  TAX
  STX $4315
  SEP #$20
  LDA $05
  LSR A
  LSR A
  LSR A
  STA $4310
  LDA $07
  STA $2115
  LDA #$02
  STA $420B
  LDA #$19
  STA $4311
  REP #$21
  TYA
  ADC $00
  INC A
  STA $4312
  LDA $03
  STA $2116
  STX $4315
  LDX #$0002
tail:
  STX $03
  TYA
  CLC
  ADC $03
  TAY
  SEP #$20
  LDA $07
  ORA #$80
  STA $2115
  LDA #$02
  STA $420B
  LDA [$00],Y
  BMI done
  JMP stripe
done:
  SEP #$30
  RTS
)";

struct ListCase {
  const char *name;
  std::vector<uint8_t> list;
  std::vector<std::pair<uint16_t, uint16_t>> vram;  // word address, value after
  uint8_t inc;                                      // $2115 at the end
};

const ListCase kCases[] = {
    {"Plain",
     {0x12, 0x34, 0x00, 0x03, 0x11, 0x22, 0x33, 0x44, 0xFF},
     {{0x1234, 0x2211}, {0x1235, 0x4433}, {0x1236, 0xEEEE}},
     0x80},
    {"Vertical",
     {0x12, 0x34, 0x80, 0x03, 0x11, 0x22, 0x33, 0x44, 0xFF},
     {{0x1234, 0x2211}, {0x1254, 0x4433}, {0x1235, 0xEEEE}},
     0x81},
    {"Fill",
     {0x12, 0x34, 0x40, 0x05, 0x11, 0x22, 0xFF},
     {{0x1234, 0x2211}, {0x1236, 0x2211}, {0x1237, 0xEEEE}},
     0x80},
    {"VerticalFillOfOne",
     {0x12, 0x34, 0xC0, 0x00, 0x11, 0x22, 0xFF},
     {{0x1234, 0x2211}, {0x1254, 0xEEEE}, {0x1235, 0xEEEE}},
     0x81},
    {"OneByte", {0x12, 0x34, 0x00, 0x00, 0x11, 0xFF}, {{0x1234, 0xEE11}}, 0x80},
    {"ThreeBytes",
     {0x12, 0x34, 0x00, 0x02, 0x11, 0x22, 0x33, 0xFF},
     {{0x1234, 0x2211}, {0x1235, 0xEE33}},
     0x80},
    {"TwoStripes",
     {0x12, 0x34, 0x00, 0x00, 0x11, 0x20, 0x00, 0x40, 0x01, 0x55, 0x66, 0xFF},
     {{0x1234, 0xEE11}, {0x2000, 0x6655}, {0x2001, 0xEEEE}},
     0x80},
    {"Empty", {0x80, 0x12, 0x34, 0x00, 0x00}, {{0x1234, 0xEEEE}}, 0x00},
};

class Stripes : public ::testing::TestWithParam<ListCase> {};

TEST_P(Stripes, VramAndTheInterpreter) {
  const ListCase &c = GetParam();
  for (GameWidth w : {kM1X0, kM1X1}) {
    GameFixture fx;
    fx.start();
    std::fill(g_ppu->vram, g_ppu->vram + 0x8000, uint16_t(0xEEEE));
    fx.wram_bytes(0x7E1002, c.list);
    fx.wram_bytes(0x7E0000, {0x02, 0x10, 0x7E});
    cpu_write8(&g_cpu, 0, 0x2115, 0x00);
    fx.set_width(w);
    g_cpu.A = 0x7E;
    fx.call(0x0092A1, w);
    for (const auto &[addr, v] : c.vram) EXPECT_EQ(fx.vram(addr), v) << std::hex << addr;
    EXPECT_EQ(g_cpu.m, 1);
    EXPECT_EQ(g_cpu.x, 1);
    EXPECT_EQ(g_ppu->vramIncOnHigh ? 0x80 : 0x00, c.inc & 0x80);
    EXPECT_EQ(g_ppu->vramInc, (c.inc & 3) == 1 ? 32 : 1);
  }

  RomImage rom(RomLayout::LoRom, 0x100000);
  rom.map_mode(0x20);
  std::string error;
  const auto bytes = Asm816::build(kStripesSource, 0x0092A1, &error);
  ASSERT_FALSE(bytes.empty()) << error;
  rom.put_bytes(0x0092A1, bytes);
  rom.finalize();
  DifferentialRunner runner(rom);
  for (int wd : {2, 3}) {
    runner.set_setup([&](CpuState *cpu) {
      test_set_widths(cpu, true, wd & 1);
      cpu->A = 0x7E;
      cpu->X = 0x0012;
      for (size_t i = 0; i < c.list.size(); i++) wram_put8(0x7E1002 + uint32_t(i), c.list[i]);
      wram_put8(0x7E0000, 0x02);
      wram_put8(0x7E0001, 0x10);
      wram_put8(0x7E0002, 0x7E);
    });
    const DiffRun want = runner.run_interpreted(0x0092A1, false);
    const DiffRun got =
        runner.run_native(g_dispatch_table, g_dispatch_table_count, 0x0092A1, false);
    ASSERT_EQ(want.result, 1);
    EXPECT_EQ(got.bounces, 1u);
    EXPECT_EQ(diff_compare(want.state, got.state), "") << c.name << " width " << wd;
  }
}

INSTANTIATE_TEST_SUITE_P(Lists, Stripes, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ListCase> &i) {
                           return std::string(i.param.name);
                         });

// The largest fill stripe writes 8192 words; a list without a terminator that
// runs past the 64 KB its offsets reach ends there instead of wrapping forever.
TEST(StripeLimits, LargestFillAndRunawayList) {
  GameFixture fx;
  fx.start();
  std::fill(g_ppu->vram, g_ppu->vram + 0x8000, uint16_t(0xEEEE));
  fx.wram_bytes(0x7E1002, {0x10, 0x00, 0x7F, 0xFF, 0x11, 0x22, 0xFF});
  fx.wram_bytes(0x7E0000, {0x02, 0x10, 0x7E});
  g_cpu.A = 0x7E;
  fx.call(0x0092A1, kM1X1);
  EXPECT_EQ(fx.vram(0x1000), 0x2211);
  EXPECT_EQ(fx.vram(0x2FFF), 0x2211);
  EXPECT_EQ(fx.vram(0x3000), 0xEEEE);

  fx.start();
  for (uint32_t a = 0; a + 5 <= 0x10000; a += 5)  // one-byte stripes to $0000 everywhere
    fx.wram_bytes(0x7F0000 + a, {0x00, 0x00, 0x00, 0x00, 0x33});
  fx.wram_bytes(0x7E0000, {0x00, 0x00, 0x7F});
  g_cpu.A = 0x7F;
  fx.call(0x0092A1, kM1X1);  // returns once the offset wraps
  EXPECT_EQ(g_cpu.m, 1);
  EXPECT_EQ(g_cpu.x, 1);
}

}  // namespace
