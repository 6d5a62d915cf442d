// The bomb's distance index from the player's centre: absolute distances on
// both axes, only the low byte of their sum counting, wrap-around near the
// ends of the coordinate range, and the word copies of the 16-bit-accumulator
// entries; exact results and the interpreter running the same code.
#include <gtest/gtest.h>

#include <cstdint>

#include "support/game_fixture.h"

int Bomb_GetDisplacementFromRuza_M0X0(CpuState *cpu);
int Bomb_GetDisplacementFromRuza_M0X1(CpuState *cpu);
int Bomb_GetDisplacementFromRuza_M1X0(CpuState *cpu);
int Bomb_GetDisplacementFromRuza_M1X1(CpuState *cpu);

namespace {

constexpr uint32_t kDisplacement = 0x089CCE;
constexpr uint8_t kSlot = 3;

const DispatchEntry kRows[] = {
    {kDisplacement,
     {Bomb_GetDisplacementFromRuza_M0X0, Bomb_GetDisplacementFromRuza_M0X1,
      Bomb_GetDisplacementFromRuza_M1X0, Bomb_GetDisplacementFromRuza_M1X1},
     0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

const char *kSource = R"(
        LDA $0C04,X
        STA $06
        LDA $0C18,X
        STA $07
        LDA $0BFA,X
        STA $04
        LDA $0C0E,X
        STA $05
        REP #$20
        LDA $22
        CLC
        ADC #$0008
        SEC
        SBC $06
        BPL dx
        EOR #$FFFF
        INC A
dx:     STA $0A
        LDA $20
        CLC
        ADC #$000C
        SEC
        SBC $04
        BPL dy
        EOR #$FFFF
        INC A
dy:     CLC
        ADC $0A
        AND #$00FC
        LSR A
        LSR A
        TAY
        SEP #$20
        RTS
)";

void place(GameFixture &fx, uint16_t bomb_x, uint16_t bomb_y, uint16_t player_x, uint16_t player_y) {
  fx.cpu().DB = 0x08;
  fx.cpu().X = kSlot;
  fx.cpu().Y = 0x5555;
  fx.wram8(0x7E0C04 + kSlot, uint8_t(bomb_x));
  fx.wram8(0x7E0C18 + kSlot, uint8_t(bomb_x >> 8));
  fx.wram8(0x7E0BFA + kSlot, uint8_t(bomb_y));
  fx.wram8(0x7E0C0E + kSlot, uint8_t(bomb_y >> 8));
  // Neighbours that the word copies pick up.
  fx.wram8(0x7E0C05 + kSlot, 0x11);
  fx.wram8(0x7E0C19 + kSlot, 0x22);
  fx.wram8(0x7E0BFB + kSlot, 0x33);
  fx.wram8(0x7E0C0F + kSlot, 0x44);
  fx.wram16(0x7E0022, player_x);
  fx.wram16(0x7E0020, player_y);
}

struct Case {
  const char *name;
  uint16_t bomb_x, bomb_y, player_x, player_y;
  uint8_t index;
};

// The player's centre is (player X + 8, player Y + 12).
const Case kCases[] = {
    {"centre on the bomb", 0x0108, 0x020C, 0x0100, 0x0200, 0},
    {"sum 3", 0x0105, 0x020C, 0x0100, 0x0200, 0},
    {"sum 4", 0x0104, 0x020C, 0x0100, 0x0200, 1},
    {"5 left", 0x0103, 0x020C, 0x0100, 0x0200, 1},
    {"5 right", 0x010D, 0x020C, 0x0100, 0x0200, 1},
    {"7 above, 9 right", 0x0111, 0x0205, 0x0100, 0x0200, 4},
    {"7 below, 9 left", 0x00FF, 0x0213, 0x0100, 0x0200, 4},
    {"sum $104", 0x0208, 0x0210, 0x0100, 0x0200, 1},
    {"sum $FF", 0x0107, 0x020C, 0x01FE, 0x0200, 63},
    {"wrap at the range end", 0x0002, 0xFFFC, 0xFFFE, 0x0000, 5},
};

TEST(BombDisplacement, IndexIsTheLowByteOfTheDistanceSumOverFour) {
  for (const Case &c : kCases) {
    SCOPED_TRACE(c.name);
    GameFixture fx;
    fx.code(kDisplacement, kSource);
    fx.start(kRows, kRowCount);
    place(fx, c.bomb_x, c.bomb_y, c.player_x, c.player_y);
    fx.call(kDisplacement, kM1X1);
    EXPECT_EQ(fx.cpu().Y & 0xFF, c.index);
    EXPECT_EQ(fx.cpu().A, c.index);
    EXPECT_EQ(fx.cpu().c, 0);
    const uint16_t dx = uint16_t(c.player_x + 8 - c.bomb_x);
    EXPECT_EQ(fx.wram16(0x7E000A), (dx & 0x8000) ? uint16_t(-dx) : dx);
  }
}

TEST(BombDisplacement, WordCopiesOfTheWideAccumulatorPickUpNeighbours) {
  GameFixture fx;
  fx.code(kDisplacement, kSource);
  fx.start(kRows, kRowCount);
  place(fx, 0x0108, 0x020C, 0x0100, 0x0200);
  fx.call(kDisplacement, kM0X0);
  EXPECT_EQ(fx.wram8(0x7E0004), 0x0C);
  EXPECT_EQ(fx.wram8(0x7E0005), 0x02);
  EXPECT_EQ(fx.wram8(0x7E0006), 0x44);
  EXPECT_EQ(fx.wram8(0x7E0007), 0x01);
  EXPECT_EQ(fx.wram8(0x7E0008), 0x22);
  EXPECT_EQ(fx.cpu().Y, fx.cpu().A & 0xFF);
  EXPECT_EQ(fx.cpu().Y >> 8, 0);
  EXPECT_EQ(fx.cpu().m, 1);
}

TEST(BombDisplacement, MatchesTheInterpreterInEveryWidth) {
  for (const Case &c : kCases) {
    for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
      SCOPED_TRACE(std::string(c.name) + " width " + std::to_string(int(w)));
      GameFixture fx;
      fx.code(kDisplacement, kSource);
      fx.start(kRows, kRowCount);
      EXPECT_EQ(fx.compare_with_interpreter(
                    kDisplacement, w,
                    [&](GameFixture &g) { place(g, c.bomb_x, c.bomb_y, c.player_x, c.player_y); }),
                "");
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
    }
  }
}

}  // namespace
