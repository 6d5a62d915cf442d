// The ancilla movers (fixed-point Y, X and altitude steps), the conveyor push
// and the long entries into the tile-collision tests: exact results for chosen
// speeds and positions, and the interpreter running the same instructions.
#include <gtest/gtest.h>

#include <cstdint>

#include "support/game_fixture.h"

int Ancilla_MoveX_M1X1(CpuState *cpu);
int Ancilla_MoveY_M1X1(CpuState *cpu);
int Ancilla_MoveZ_M1X1(CpuState *cpu);
int bank_08_923B_M1X1(CpuState *cpu);
int bank_08_9243_M1X1(CpuState *cpu);
int Ancilla_ApplyConveyor_M1X1(CpuState *cpu);

namespace {

constexpr uint32_t kMoveX = 0x089080, kMoveY = 0x08908B, kMoveZ = 0x0890B7, kLong1 = 0x08923B,
                   kLong2 = 0x089243, kConveyor = 0x0897BE;

const DispatchEntry kRows[] = {
    {kMoveX, {nullptr, nullptr, nullptr, Ancilla_MoveX_M1X1}, 0},
    {kMoveY, {nullptr, nullptr, nullptr, Ancilla_MoveY_M1X1}, 0},
    {kMoveZ, {nullptr, nullptr, nullptr, Ancilla_MoveZ_M1X1}, 0},
    {kLong1, {nullptr, nullptr, nullptr, bank_08_923B_M1X1}, 0},
    {kLong2, {nullptr, nullptr, nullptr, bank_08_9243_M1X1}, 0},
    {kConveyor, {nullptr, nullptr, nullptr, Ancilla_ApplyConveyor_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

const char *kMoveXSource = R"(
        TXA
        CLC
        ADC #$0A
        TAX
        JSR $908B
        BRL $A752
)";
const char *kMoveYSource = R"(
        LDA $0C22,X
        ASL A
        ASL A
        ASL A
        ASL A
        CLC
        ADC $0C36,X
        STA $0C36,X
        LDY #$00
        LDA $0C22,X
        PHP
        LSR A
        LSR A
        LSR A
        LSR A
        PLP
        BPL y_add
        ORA #$F0
        DEY
y_add:  ADC $0BFA,X
        STA $0BFA,X
        TYA
        ADC $0C0E,X
        STA $0C0E,X
        RTS
)";
const char *kMoveZSource = R"(
        LDA $0294,X
        ASL A
        ASL A
        ASL A
        ASL A
        CLC
        ADC $02A8,X
        STA $02A8,X
        LDY #$00
        LDA $0294,X
        PHP
        LSR A
        LSR A
        LSR A
        LSR A
        PLP
        BPL z_add
        ORA #$F0
        DEY
z_add:  ADC $029E,X
        STA $029E,X
        RTS
)";
const char *kLongSources[2] = {"PHB\nPHK\nPLB\nJSR $8981\nPLB\nRTL",
                               "PHB\nPHK\nPLB\nJSR $8BCF\nPLB\nRTL"};
const char *kConveyorSource = R"(
        LDA $03E4,X
        SEC
        SBC #$68
        TAY
        LDA $97B6,Y
        STA $0C22,X
        LDA $97BA,Y
        STA $0C2C,X
        JSR $908B
        JSR $9080
        LDA $0BFA,X
        STA $72
        LDA $0C0E,X
        STA $73
        RTS
)";

// The image: every routine's bytes, the shared tail, invented conveyor speeds
// and two tile tests that record the data bank they ran with and report a
// blocking tile (carry set) or none.
void load_image(GameFixture &fx) {
  fx.code(kMoveX, kMoveXSource);
  fx.code(kMoveY, kMoveYSource);
  fx.code(kMoveZ, kMoveZSource);
  fx.code(kLong1, kLongSources[0]);
  fx.code(kLong2, kLongSources[1]);
  fx.code(kConveyor, kConveyorSource);
  fx.code(0x08A752, "LDX $0FA0\nRTS");
  fx.code(0x0897B6, ".db $F0, $10, $00, $23\n.db $00, $00, $E8, $81");
  fx.code(0x088981, "PHB\nPLA\nSTA $0040\nSEC\nRTS");
  fx.code(0x088BCF, "PHB\nPLA\nSTA $0041\nCLC\nRTS");
  fx.start(kRows, kRowCount);
}

struct Move {
  uint8_t speed, frac;
  uint16_t pos;
  uint8_t new_frac;
  uint16_t new_pos;
  uint8_t sign;  // Y afterwards
};

const Move kMoves[] = {
    {0x00, 0x37, 0x1234, 0x37, 0x1234, 0x00},  // no speed: nothing moves
    {0xFF, 0x00, 0x0100, 0xF0, 0x00FF, 0xFF},  // -1/16 borrows a pixel
    {0xFF, 0xF0, 0x00FF, 0xE0, 0x00FF, 0xFF},  // a second step stays in the pixel
    {0x80, 0x55, 0x0040, 0x55, 0x0038, 0xFF},  // -8 pixels, fraction kept
    {0x10, 0x00, 0x0040, 0x00, 0x0041, 0x00},  // +1 pixel
    {0x01, 0xF0, 0xFFFF, 0x00, 0x0000, 0x00},  // 16-bit wrap upward
    {0x7F, 0x20, 0x01FE, 0x10, 0x0206, 0x00},  // +7 15/16 carries out of the fraction
};

TEST(AncillaMotion, MoveYStepsTheFixedPointPosition) {
  GameFixture fx;
  load_image(fx);
  for (const Move &m : kMoves) {
    SCOPED_TRACE(testing::Message() << "speed " << int(m.speed) << " pos " << m.pos);
    fx.start(kRows, kRowCount);
    fx.cpu().DB = 0x08;
    fx.cpu().X = 4;
    fx.wram8(0x7E0C22 + 4, m.speed);
    fx.wram8(0x7E0C36 + 4, m.frac);
    fx.wram8(0x7E0BFA + 4, uint8_t(m.pos));
    fx.wram8(0x7E0C0E + 4, uint8_t(m.pos >> 8));
    fx.call(kMoveY, kM1X1);
    EXPECT_EQ(fx.wram8(0x7E0C36 + 4), m.new_frac);
    EXPECT_EQ(fx.wram8(0x7E0BFA + 4) | fx.wram8(0x7E0C0E + 4) << 8, m.new_pos);
    EXPECT_EQ(fx.cpu().Y & 0xFF, m.sign);
    EXPECT_EQ(fx.cpu().A & 0xFF, m.new_pos >> 8);
    EXPECT_EQ(fx.cpu().X, 4);
  }
}

TEST(AncillaMotion, MoversMatchTheInterpreter) {
  GameFixture fx;
  load_image(fx);
  for (const Move &m : kMoves) {
    for (uint32_t entry : {kMoveY, kMoveX, kMoveZ}) {
      SCOPED_TRACE(testing::Message() << std::hex << entry << " speed " << int(m.speed));
      const auto set_up = [&m](GameFixture &f) {
        f.cpu().DB = 0x08;
        f.cpu().X = 3;
        f.wram8(0x7E0FA0, 5);
        for (uint32_t base : {0x7E0C22u, 0x7E0C2Cu, 0x7E0294u}) f.wram8(base + 3, m.speed);
        for (uint32_t base : {0x7E0C36u, 0x7E0C40u, 0x7E02A8u}) f.wram8(base + 3, m.frac);
        for (uint32_t base : {0x7E0BFAu, 0x7E0C04u, 0x7E029Eu}) f.wram8(base + 3, uint8_t(m.pos));
        for (uint32_t base : {0x7E0C0Eu, 0x7E0C18u}) f.wram8(base + 3, uint8_t(m.pos >> 8));
      };
      EXPECT_EQ(fx.compare_with_interpreter(entry, kM1X1, set_up), "");
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
    }
  }
}

TEST(AncillaMotion, MoveXMovesTheGivenSlotAndReturnsTheCurrentOne) {
  GameFixture fx;
  load_image(fx);
  fx.cpu().DB = 0x08;
  fx.cpu().X = 3;
  fx.wram8(0x7E0FA0, 5);
  fx.wram8(0x7E0C2C + 3, 0x20);  // +2 pixels
  fx.wram8(0x7E0C04 + 3, 0xFF);
  fx.wram8(0x7E0C18 + 3, 0x00);
  fx.call(kMoveX, kM1X1);
  fx.expect_wram_changes({{0x7E0C04 + 3, 0x01}, {0x7E0C18 + 3, 0x01}});
  EXPECT_EQ(fx.cpu().X, 5);
}

TEST(AncillaMotion, MoveZWrapsTheEightBitAltitude) {
  GameFixture fx;
  load_image(fx);
  fx.cpu().DB = 0x08;
  fx.cpu().X = 2;
  fx.wram8(0x7E0294 + 2, 0xE0);  // -2 pixels
  fx.wram8(0x7E029E + 2, 0x01);
  fx.call(kMoveZ, kM1X1);
  fx.expect_wram_changes({{0x7E029E + 2, 0xFF}});
  EXPECT_EQ(fx.cpu().Y & 0xFF, 0xFF);
}

TEST(AncillaMotion, ConveyorReplacesTheSpeedsAndMovesBothAxes) {
  GameFixture fx;
  load_image(fx);
  fx.cpu().DB = 0x08;
  fx.cpu().X = 1;
  fx.wram8(0x7E0FA0, 1);
  fx.wram8(0x7E03E4 + 1, 0x6B);  // the fourth pair: Y +$23, X $81
  fx.wram8(0x7E0C22 + 1, 0x44);
  fx.wram8(0x7E0C2C + 1, 0x44);
  fx.wram8(0x7E0BFA + 1, 0x10);
  fx.wram8(0x7E0C04 + 1, 0x10);
  fx.call(kConveyor, kM1X1);
  fx.expect_wram_changes({{0x7E0072, 0x12},
                          {0x7E0BFA + 1, 0x12},
                          {0x7E0C04 + 1, 0x08},
                          {0x7E0C22 + 1, 0x23},
                          {0x7E0C2C + 1, 0x81},
                          {0x7E0C36 + 1, 0x30},
                          {0x7E0C40 + 1, 0x10}});
  for (uint8_t attr : {0x68, 0x69, 0x6A, 0x6B}) {
    const auto set_up = [attr](GameFixture &f) {
      f.cpu().DB = 0x08;
      f.cpu().X = 7;
      f.wram8(0x7E0FA0, 7);
      f.wram8(0x7E03E4 + 7, attr);
      f.wram8(0x7E0C36 + 7, 0xF8);
      f.wram8(0x7E0C04 + 7, 0x00);
      f.wram8(0x7E0C18 + 7, 0x01);
    };
    EXPECT_EQ(fx.compare_with_interpreter(kConveyor, kM1X1, set_up), "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
  }
}

TEST(AncillaMotion, LongEntriesRunTheTileTestInBankEightAndRestoreTheDataBank) {
  GameFixture fx;
  load_image(fx);
  fx.cpu().DB = 0x09;
  fx.cpu().X = 2;
  fx.call(kLong1, kM1X1, GameFixture::Via::Jsl);
  EXPECT_EQ(fx.wram8(0x7E0040), 0x08);
  EXPECT_EQ(fx.cpu().DB, 0x09);
  EXPECT_TRUE(fx.cpu().c);
  for (uint32_t entry : {kLong1, kLong2}) {
    const auto set_up = [](GameFixture &f) {
      f.cpu().DB = 0x09;
      f.cpu().X = 2;
    };
    EXPECT_EQ(fx.compare_with_interpreter(entry, kM1X1, set_up, GameFixture::Via::Jsl), "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
  }
}

}  // namespace
