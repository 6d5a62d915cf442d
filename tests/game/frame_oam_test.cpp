// OAM buffer clearing and sprite preparation against the interpreter running
// the same instructions, and their edge cases.
#include <gtest/gtest.h>

#include <string>

#include "runtime/revoze_toolkit.h"
#include "support/asm816.h"
#include "support/cpu_setup.h"
#include "support/differential.h"
#include "support/game_fixture.h"

namespace {

std::string clear_oam_source() {
  std::string s = "LDX #$60\nloop:\nLDA #$F0\n";
  for (int q = 0; q < 4; q++)
    for (int i = 0; i < 8; i++) {
      char line[32];
      snprintf(line, sizeof line, "STA $%04X,X\n", 0x0801 + 0x80 * q + 4 * i);
      s += line;
    }
  return s + "TXA\nSEC\nSBC #$20\nTAX\nBPL loop\nRTS\n";
}

std::string prepare_source(bool m8) {
  std::string s = m8 ? ".a8\n.i8\n" : ".a16\n.i8\n";
  s += "LDY #$1C\npack:\nTYA\nASL A\nASL A\nTAX\n";
  for (int g = 0; g < 4; g++) {
    char block[192];
    snprintf(block, sizeof block,
             "LDA $%04X,X\nASL A\nASL A\nORA $%04X,X\nASL A\nASL A\nORA $%04X,X\nASL A\nASL A\n"
             "ORA $%04X,X\nSTA $%04X,Y\n",
             0x0A23 + 4 * g, 0x0A22 + 4 * g, 0x0A21 + 4 * g, 0x0A20 + 4 * g, 0x0A00 + g);
    s += block;
  }
  s += R"(DEY
DEY
DEY
DEY
BPL pack
REP #$31
LDX $0100
LDA $9396,X
STA $0ACC
ADC #$0200
STA $0ACE
LDA $95F4,X
STA $0AD0
CLC
ADC #$0200
STA $0AD2
LDX $0102
LDA $9852,X
STA $0AD4
LDX $0104
LDA $9852,X
STA $0AD6
SEP #$10
LDX $0107
LDA $849C,X
STA $0AC0
CLC
ADC #$0180
STA $0AC2
LDX $0108
LDA $84AC,X
STA $0AC4
CLC
ADC #$00C0
STA $0AC6
LDA $0109
AND #$00F8
LSR A
LSR A
TAY
LDA $0109
ASL A
TAX
LDA $84B2,X
STA $0AC8
CLC
TYX
ADC $85B2,X
STA $0ACA
LDA $02C3
AND #$0003
ASL A
TAX
LDA $8494,X
STA $0AD8
CLC
ADC #$0100
STA $0ADA
LDA $7EC00D
DEC A
STA $7EC00D
BNE second
LDX $8C
LDA #$0009
CPX #$B5
BEQ slow
CPX #$BC
BNE reload
slow:
LDA #$0017
reload:
STA $7EC00D
LDA $7EC00F
CLC
ADC #$0400
CMP #$0C00
BNE kept
LDA #$0000
kept:
STA $7EC00F
CLC
ADC #$A680
STA $0ADC
second:
LDA $7EC013
DEC A
STA $7EC013
BNE followers
LDA $7EC015
INC A
INC A
TAX
CPX #$0C
BNE framekept
LDX #$00
framekept:
TXA
STA $7EC015
LDA $85D2,X
STA $7EC013
LDA $85DE,X
CLC
ADC #$B280
STA $0AE0
CLC
ADC #$0060
STA $0AE2
followers:
LDA $0AE8
ASL A
ADC #$B940
STA $0AEC
ADC #$0200
STA $0AEE
LDA $0AEA
ASL A
ADC #$B940
STA $0AF0
ADC #$0200
STA $0AF2
LDA $0AF4
ASL A
ADC #$B540
STA $0AF6
ADC #$0200
STA $0AF8
SEP #$20
RTS
)";
  return s;
}

// ROM word tables near the routines: word at table + i = table ^ (i * 0x0101).
void fill_tables(RomImage &rom) {
  for (uint32_t table :
       {0x9396u, 0x95F4u, 0x9852u, 0x849Cu, 0x84ACu, 0x84B2u, 0x85B2u, 0x8494u, 0x85D2u, 0x85DEu})
    for (uint32_t i = 0; i < 0x200; i++) {
      if (table + i >= 0x85FC && table + i < 0x8790) continue;  // the code itself
      rom.put8(table + i, uint8_t((table >> (i & 1 ? 8 : 0)) ^ (i * 7)));
    }
}

struct SpriteCase {
  const char *name;
  uint16_t sel100, sel102, sel104;
  uint8_t sel107, sel108;
  uint16_t sel109, pushBlock;
  uint16_t timer1, offset1, timer2, frame2;
  uint8_t b8c;
  uint16_t f1, f2, duck;
  uint8_t ext0, ext16;
};

const SpriteCase kSpriteCases[] = {
    {"Quiet", 0x10, 0x20, 0x22, 0x04, 0x06, 0x0013, 0x0002, 5, 0x0400, 7, 4, 0, 0x10, 0x20, 0x30, 0,
     0},
    {"BothTimersExpire", 0x00, 0x00, 0x02, 0x00, 0x02, 0x00F8, 0x0007, 1, 0x0800, 1, 10, 0xBC,
     0x8000, 0x2400, 0x7FFF, 3, 1},
    {"SlowReload", 0x40, 0x42, 0x44, 0x10, 0x12, 0x0101, 0x0003, 1, 0x0000, 0, 0, 0xB5, 0, 0, 0,
     0xFF, 0x04},
};

class PrepareSprites : public ::testing::TestWithParam<SpriteCase> {};

TEST_P(PrepareSprites, BothWidthsMatchTheInterpreter) {
  const SpriteCase &c = GetParam();
  for (bool m8 : {true, false}) {
    RomImage rom(RomLayout::LoRom, 0x100000);
    rom.map_mode(0x20);
    fill_tables(rom);
    std::string error;
    const auto code = Asm816::build(prepare_source(m8), 0x0085FC, &error);
    ASSERT_FALSE(code.empty()) << error;
    ASSERT_EQ(code.size(), 0x8781u - 0x85FCu);
    rom.put_bytes(0x0085FC, code);
    rom.finalize();
    DifferentialRunner runner(rom);
    runner.set_setup([&](CpuState *cpu) {
      test_set_widths(cpu, m8, true);
      for (uint32_t n = 0; n < 128; n++) wram_put8(0x7E0A20 + n, uint8_t(n * 3 & 3));
      wram_put8(0x7E0A20, c.ext0);
      wram_put8(0x7E0A30, c.ext16);
      wram_put8(0x7E0AA0, 0x5A);
      wram_put16(0x7E0100, c.sel100);
      wram_put16(0x7E0102, c.sel102);
      wram_put16(0x7E0104, c.sel104);
      wram_put8(0x7E0107, c.sel107);
      wram_put8(0x7E0108, c.sel108);
      wram_put16(0x7E0109, c.sel109);
      wram_put16(0x7E02C3, c.pushBlock);
      wram_put16(0x7EC00D, c.timer1);
      wram_put16(0x7EC00F, c.offset1);
      wram_put16(0x7EC013, c.timer2);
      wram_put16(0x7EC015, c.frame2);
      wram_put8(0x7E008C, c.b8c);
      wram_put16(0x7E0AE8, c.f1);
      wram_put16(0x7E0AEA, c.f2);
      wram_put16(0x7E0AF4, c.duck);
    });
    const DiffRun want = runner.run_interpreted(0x0085FC, false);
    const DiffRun got =
        runner.run_native(g_dispatch_table, g_dispatch_table_count, 0x0085FC, false);
    ASSERT_EQ(want.result, 1);
    EXPECT_EQ(got.bounces, 1u);
    EXPECT_EQ(diff_compare(want.state, got.state), "") << c.name << (m8 ? " M1X1" : " M0X1");
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, PrepareSprites, ::testing::ValuesIn(kSpriteCases),
                         [](const ::testing::TestParamInfo<SpriteCase> &i) {
                           return std::string(i.param.name);
                         });

TEST(PrepareSpritesEdges, PackingAndFollowerCarries) {
  GameFixture fx;
  fx.start();
  fx.wram8(0x7E0A30, 0x01);  // entry 16
  fx.wram16(0x7E0AE8, 0x8000);
  fx.wram16(0x7E0AEA, 0x2400);
  fx.wram16(0x7EC00D, 0x0000);  // found at 0: becomes $FFFF, no expiry
  fx.call(0x0085FC, kM1X1);
  EXPECT_EQ(fx.wram8(0x7E0A04), 0x01);
  EXPECT_EQ(fx.wram16(0x7E0AEC), 0xB941);
  EXPECT_EQ(fx.wram16(0x7E0AEE), 0xBB41);
  EXPECT_EQ(fx.wram16(0x7E0AF0), 0x0140);
  EXPECT_EQ(fx.wram16(0x7E0AF2), 0x0341);
  EXPECT_EQ(fx.wram16(0x7EC00D), 0xFFFF);
  EXPECT_EQ(g_cpu.m, 1);
  EXPECT_EQ(g_cpu.x, 1);

  fx.start();
  fx.wram8(0x7E0A30, 0x01);
  fx.call(0x0085FC, kM0X1);
  EXPECT_EQ(fx.wram8(0x7E0A04), 0x40);  // overwritten by the last pass's high byte
  fx.start();
  fx.wram8(0x7E0A20, 0x03);
  fx.call(0x0085FC, kM0X1);
  EXPECT_EQ(fx.wram8(0x7E0A00), 0x00);
  EXPECT_EQ(fx.wram8(0x7E0A20), 0x00);
  EXPECT_FALSE(fx.has_native(0x0085FC, kM1X0));
}

TEST(ClearOam, EveryYByteAndNothingElse) {
  RomImage rom(RomLayout::LoRom, 0x100000);
  rom.map_mode(0x20);
  std::string error;
  const auto code = Asm816::build(clear_oam_source(), 0x00841E, &error);
  ASSERT_EQ(code.size(), 0x848Au - 0x841Eu) << error;
  rom.put_bytes(0x00841E, code);
  rom.finalize();
  DifferentialRunner runner(rom);
  runner.set_setup([](CpuState *) {
    for (uint32_t a = 0; a < 0x2A0; a++) wram_put8(0x7E0800 + a, uint8_t(a * 5 + 1));
  });
  const DiffRun want = runner.run_interpreted(0x00841E, false);
  const DiffRun got = runner.run_native(g_dispatch_table, g_dispatch_table_count, 0x00841E, false);
  ASSERT_EQ(want.result, 1);
  EXPECT_EQ(diff_compare(want.state, got.state), "");
  for (uint32_t n = 0; n < 128; n++) {
    EXPECT_EQ(got.state.wram[0x0801 + 4 * n], 0xF0);
    EXPECT_EQ(got.state.wram[0x0800 + 4 * n], uint8_t(4 * n * 5 + 1));
  }
  EXPECT_EQ(got.state.wram[0x0A00], uint8_t(0x200 * 5 + 1));
  EXPECT_EQ(got.state.X, 0xE0);
}

}  // namespace
