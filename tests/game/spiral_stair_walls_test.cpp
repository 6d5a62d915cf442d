// Spiral-stair wall priority: the 5 x 4 wall block next to the stairs gets
// the priority bit set on the way in and cleared again afterwards, and both
// queue two 4 x 4 blocks on a new overlay list.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/asm816.h"
#include "support/callee_log.h"
#include "support/game_fixture.h"

int SpiralStairs_MakeNearbyWallsHighPriority_Entering_M0X0(CpuState *cpu);
int SpiralStairs_MakeNearbyWallsHighPriority_Entering_M0X1(CpuState *cpu);
int SpiralStairs_MakeNearbyWallsHighPriority_Entering_M1X0(CpuState *cpu);
int SpiralStairs_MakeNearbyWallsHighPriority_Entering_M1X1(CpuState *cpu);
int SpiralStairs_MakeNearbyWallsLowPriority_M0X0(CpuState *cpu);
int SpiralStairs_MakeNearbyWallsLowPriority_M0X1(CpuState *cpu);
int SpiralStairs_MakeNearbyWallsLowPriority_M1X0(CpuState *cpu);
int SpiralStairs_MakeNearbyWallsLowPriority_M1X1(CpuState *cpu);

namespace {

constexpr uint32_t kHigh = 0x01F528, kLow = 0x01F585;

const DispatchEntry kRows[] = {
    {kHigh,
     {SpiralStairs_MakeNearbyWallsHighPriority_Entering_M0X0,
      SpiralStairs_MakeNearbyWallsHighPriority_Entering_M0X1,
      SpiralStairs_MakeNearbyWallsHighPriority_Entering_M1X0,
      SpiralStairs_MakeNearbyWallsHighPriority_Entering_M1X1},
     0},
    {kLow,
     {SpiralStairs_MakeNearbyWallsLowPriority_M0X0, SpiralStairs_MakeNearbyWallsLowPriority_M0X1,
      SpiralStairs_MakeNearbyWallsLowPriority_M1X0, SpiralStairs_MakeNearbyWallsLowPriority_M1X1},
     0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// $01:F528-$01:F5D0 and the shared tail at $01:D1E3.
const char *const kSource = R"(
  REP #$30
  LDA $0462
  AND #$0003
  ASL A
  TAY
  LDA $06B0,Y
  ASL A
  SEC
  SBC #$0008
  TAX
  STA $048C
  STA $08
  PHA
  LDY #$0004
high:
  LDA $7E2000,X
  ORA #$2000
  STA $7E2000,X
  LDA $7E2080,X
  ORA #$2000
  STA $7E2080,X
  LDA $7E2100,X
  ORA #$2000
  STA $7E2100,X
  LDA $7E2180,X
  ORA #$2000
  STA $7E2180,X
  INX
  INX
  DEY
  BPL high
  JSR $F762
  PLA
  CLC
  ADC #$0008
  STA $08
  JSR $F764
  JMP $D1E3
low:
  REP #$30
  LDX $048C
  STX $08
  PHX
  LDY #$0004
low_column:
  LDA $7E2000,X
  AND #$DFFF
  STA $7E2000,X
  LDA $7E2080,X
  AND #$DFFF
  STA $7E2080,X
  LDA $7E2100,X
  AND #$DFFF
  STA $7E2100,X
  LDA $7E2180,X
  AND #$DFFF
  STA $7E2180,X
  INX
  INX
  DEY
  BPL low_column
  JSR $F762
  PLA
  CLC
  ADC #$0008
  STA $08
  JSR $F764
  JMP $D1E3
)";
const char *const kTailSource = R"(
  .a16
  .i16
  LDX $0C
  LDA #$FFFF
  STA $1100,X
  SEP #$30
  LDA #$01
  STA $18
  RTL
)";

TEST(SpiralStairWalls, InstructionsFitTheirEntries) {
  Asm816 a(kHigh);
  ASSERT_TRUE(a.assemble(kSource) && a.finish()) << a.error();
  EXPECT_EQ(a.label("low"), kLow);
  EXPECT_EQ(a.pc(), 0x01F5D1u);  // the door-opening stage table
  Asm816 t(0x01D1E3);
  ASSERT_TRUE(t.assemble(kTailSource) && t.finish()) << t.error();
  EXPECT_LE(t.pc(), 0x01D1F4u);  // Bomb_CheckForDestructibles
}

// The list builders as stand-ins: $F762 clears $0C and falls into $F764,
// which logs 3 and adds $30 to the length.
void build(GameFixture &fx) {
  fx.code(kHigh, kSource);
  fx.code(0x01D1E3, kTailSource);
  fx.code(0x01F762, "STZ $0C\n" + callee_log::stub(3, callee_log::Ret::Rts,
                                                   "PHP\nREP #$20\nLDA $0C\nCLC\nADC #$0030\n"
                                                   "STA $0C\nPLP\n"));
  fx.start(kRows, kRowCount);
}

void set_up(GameFixture &f, GameWidth w, uint16_t selector) {
  f.set_width(w);
  f.cpu().DB = 0x02;
  f.wram16(0x7E0462, selector);
  const uint16_t tiles[4] = {0x0100, 0x0208, 0x0424, 0x0F3C};
  for (uint32_t k = 0; k < 4; ++k) f.wram16(0x7E06B0 + 2 * k, tiles[k]);
  for (uint32_t row = 0; row < 6; ++row)
    for (uint32_t col = 0; col < 12; ++col)
      f.wram16(0x7E2400 + 0x80 * row + 2 * col,
               uint16_t(0x0A00 + (row << 4) + col) | (col == 3 ? 0x2000 : 0x0000));
  f.wram16(0x7E048C, 0x0408);
  f.wram16(0x7E000C, 0x5555);
}

TEST(SpiralStairWalls, EnteringSetsPriorityAndQueuesTwoBlocks) {
  GameFixture fx;
  build(fx);
  set_up(fx, kM1X1, 0xFFF5);  // only bits 0-1 count: tile $0208
  fx.call(kHigh, kM1X1, GameFixture::Via::Jsl);
  // Tile $0208 is position $0410; the block starts four tiles left at $0408.
  EXPECT_EQ(fx.wram16(0x7E048C), 0x0408);
  EXPECT_EQ(fx.wram16(0x7E0008), 0x0410);
  for (uint32_t row = 0; row < 6; ++row)
    for (uint32_t col = 0; col < 12; ++col) {
      const uint16_t was = uint16_t(0x0A00 + (row << 4) + col) | (col == 3 ? 0x2000 : 0x0000);
      const bool inside = row < 4 && col >= 4 && col < 9;
      EXPECT_EQ(fx.wram16(0x7E2400 + 0x80 * row + 2 * col), inside ? (was | 0x2000) : was)
          << row << " " << col;
    }
  EXPECT_EQ(callee_log::logged(fx), std::vector<uint8_t>({3, 3}));
  EXPECT_EQ(fx.wram16(0x7E000C), 0x0060);
  EXPECT_EQ(fx.wram16(0x7E1160), 0xFFFF);
  EXPECT_EQ(fx.wram8(0x7E0018), 0x01);
  EXPECT_EQ(fx.cpu().P & 0x30, 0x30);
}

TEST(SpiralStairWalls, LowPriorityWorksOnTheRememberedBlock) {
  GameFixture fx;
  build(fx);
  set_up(fx, kM0X0, 0x0003);
  fx.call(kLow, kM0X0, GameFixture::Via::Jsl);
  for (uint32_t row = 0; row < 6; ++row)
    for (uint32_t col = 0; col < 12; ++col) {
      const uint16_t was = uint16_t(0x0A00 + (row << 4) + col) | (col == 3 ? 0x2000 : 0x0000);
      const bool inside = row < 4 && col >= 4 && col < 9;
      EXPECT_EQ(fx.wram16(0x7E2400 + 0x80 * row + 2 * col), inside ? (was & 0xDFFF) : was);
    }
  EXPECT_EQ(fx.wram16(0x7E0008), 0x0410);
  EXPECT_EQ(callee_log::logged(fx), std::vector<uint8_t>({3, 3}));
  EXPECT_EQ(fx.wram16(0x7E1160), 0xFFFF);
  EXPECT_EQ(fx.cpu().P & 0x30, 0x30);
}

TEST(SpiralStairWalls, AllWidthsMatchTheInterpreter) {
  for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
    for (uint32_t entry : {kHigh, kLow}) {
      SCOPED_TRACE(testing::Message() << w << std::hex << " " << entry);
      GameFixture fx;
      build(fx);
      const auto s = [w](GameFixture &f) { set_up(f, w, 0x0002); };
      EXPECT_EQ(fx.compare_with_interpreter(entry, w, s, GameFixture::Via::Jsl), "");
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
    }
  }
}

}  // namespace
