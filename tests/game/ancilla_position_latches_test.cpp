// The position latches of lifted and carried ancillae: at the player plus a
// table offset, above the player's head, at the carried position, and the
// switch of Y between its stored and altitude-free forms; exact results for
// chosen cases and the interpreter running the same instructions.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/game_fixture.h"

int Ancilla_LatchAltitudeAboveRuza_M1X0(CpuState *cpu);
int Ancilla_LatchAltitudeAboveRuza_M1X1(CpuState *cpu);
int Ancilla_LatchRuzaCoordinates_M0X0(CpuState *cpu);
int Ancilla_LatchRuzaCoordinates_M0X1(CpuState *cpu);
int Ancilla_LatchRuzaCoordinates_M1X0(CpuState *cpu);
int Ancilla_LatchRuzaCoordinates_M1X1(CpuState *cpu);
int Ancilla_LatchCarriedPosition_M1X0(CpuState *cpu);
int Ancilla_LatchCarriedPosition_M1X1(CpuState *cpu);
int Ancilla_LatchYCoordToZ_M1X0(CpuState *cpu);
int Ancilla_LatchYCoordToZ_M1X1(CpuState *cpu);
int bank_08_9CC3_M1X1(CpuState *cpu);

namespace {

constexpr uint32_t kAbove = 0x089A4F, kAtPlayer = 0x089A6A, kCarried = 0x089BEF,
                   kToZ = 0x089C7F, kBack = 0x089CC3;

const DispatchEntry kRows[] = {
    {kAbove,
     {nullptr, nullptr, Ancilla_LatchAltitudeAboveRuza_M1X0, Ancilla_LatchAltitudeAboveRuza_M1X1},
     0},
    {kAtPlayer,
     {Ancilla_LatchRuzaCoordinates_M0X0, Ancilla_LatchRuzaCoordinates_M0X1,
      Ancilla_LatchRuzaCoordinates_M1X0, Ancilla_LatchRuzaCoordinates_M1X1},
     0},
    {kCarried,
     {nullptr, nullptr, Ancilla_LatchCarriedPosition_M1X0, Ancilla_LatchCarriedPosition_M1X1}, 0},
    {kToZ, {nullptr, nullptr, Ancilla_LatchYCoordToZ_M1X0, Ancilla_LatchYCoordToZ_M1X1}, 0},
    {kBack, {nullptr, nullptr, nullptr, bank_08_9CC3_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// $08:9A4F-$08:9A94: the altitude latch runs into the coordinates latch's RTS.
const char *kAboveAndAtPlayer = R"(
        LDA #$11
        STA $029E,X
        LDA $0BFA,X
        CLC
        ADC #$11
        STA $0BFA,X
        LDA $0C0E,X
        ADC #$00
        STA $0C0E,X
        STZ $0280,X
        BRA done
        TYA
        ASL A
        ASL A
        ASL A
        CLC
        ADC $2F
        TAY
        LDA $20
        CLC
        ADC $9913,Y
        STA $0BFA,X
        LDA $21
        ADC $9914,Y
        STA $0C0E,X
        LDA $22
        CLC
        ADC $992B,Y
        STA $0C04,X
        LDA $23
        ADC $992C,Y
        STA $0C18,X
done:   RTS
)";
const char *kCarriedSource = R"(
        LDA $2E
        ASL A
        TAY
        LDA #$0C
        STA $5E
        LDA $EE
        STA $0C7C,X
        LDA $0476
        STA $03CA,X
        REP #$20
        LDA $24
        CMP #$FFFF
        BNE sum
        LDA #$0000
sum:    EOR #$FFFF
        INC A
        CLC
        ADC $20
        CLC
        ADC $9946,Y
        CLC
        ADC #$0012
        STA $00
        LDA $22
        CLC
        ADC #$0008
        STA $02
        SEP #$20
        LDA $00
        STA $0BFA,X
        LDA $01
        STA $0C0E,X
        LDA $02
        STA $0C04,X
        LDA $03
        STA $0C18,X
        RTS
)";
const char *kToZSource = R"(
        LDA $0BFA,X
        STA $72
        LDA $0C0E,X
        STA $73
        STZ $0D
        STZ $0C
        LDA $0C72,X
        ASL A
        TAY
        CMP #$02
        BNE wide
        LDA $029E,X
        STA $0C
        BPL wide
        LDA #$FF
        STA $0D
wide:   REP #$20
        LDA $0C
        CMP #$FFFF
        BNE sum
        LDA #$0000
sum:    EOR #$FFFF
        INC A
        CLC
        ADC $72
        STA $0E
        SEP #$20
        LDA $0E
        STA $0BFA,X
        LDA $0F
        STA $0C0E,X
        RTS
        LDA $73
        STA $0C0E,X
        LDA $72
        STA $0BFA,X
        RTS
)";

// Invented offset tables: byte n of $08:9913-$08:995F is n * 37 + 11.
void load_image(GameFixture &fx) {
  fx.code(kAbove, kAboveAndAtPlayer);
  fx.code(kCarried, kCarriedSource);
  fx.code(kToZ, kToZSource);
  std::vector<uint8_t> table;
  for (int n = 0; n < 0x4D; ++n) table.push_back(uint8_t(n * 37 + 11));
  fx.rom().put_bytes(0x089913, table);
  fx.start(kRows, kRowCount);
}

void set_slot_y(GameFixture &fx, int slot, uint16_t y) {
  fx.wram8(0x7E0BFA + slot, uint8_t(y));
  fx.wram8(0x7E0C0E + slot, uint8_t(y >> 8));
}
uint16_t slot_y(const GameFixture &fx, int slot) {
  return uint16_t(fx.wram8(0x7E0BFA + slot) | fx.wram8(0x7E0C0E + slot) << 8);
}

TEST(PositionLatches, AtPlayerAddsTheOffsetsModuloTheSixteenBitRange) {
  GameFixture fx;
  load_image(fx);
  // Row 3, facing 2: index 26, Y offset at $08:992D, X offset at $08:9945.
  fx.rom().put_bytes(0x08992D, {0xF8, 0xFF});
  fx.rom().put_bytes(0x089945, {0x08, 0x00});
  fx.start(kRows, kRowCount);
  fx.cpu().DB = 0x08;
  fx.cpu().X = 6;
  fx.cpu().Y = 3;
  fx.wram16(0x7E0020, 0x0004);
  fx.wram16(0x7E0022, 0xFFFC);
  fx.wram8(0x7E002F, 0x02);
  fx.call(kAtPlayer, kM1X1);
  fx.expect_wram_changes({{0x7E0BFA + 6, 0xFC},
                          {0x7E0C0E + 6, 0xFF},
                          {0x7E0C04 + 6, 0x04}});  // X high byte stays 0
  EXPECT_EQ(fx.cpu().Y, 26);
}

TEST(PositionLatches, AtPlayerMatchesTheInterpreterInEveryWidth) {
  GameFixture fx;
  load_image(fx);
  struct Case {
    uint16_t row, facing_word, a;
  };
  // Row $21 wraps the 8-bit index; the M1X0 index keeps A's high byte; the M0
  // forms add the whole word at $002F.
  const Case cases[] = {{0, 0x0000, 0x0000}, {3, 0x0006, 0x0000}, {0x21, 0x0004, 0x0000},
                        {2, 0x0102, 0x0100}, {1, 0x0002, 0x7000}};
  for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
    for (const Case &c : cases) {
      SCOPED_TRACE(testing::Message() << "width " << w << " row " << c.row << " A " << c.a);
      const auto set_up = [&c](GameFixture &f) {
        f.cpu().DB = 0x08;
        f.cpu().X = 4;
        f.cpu().Y = c.row;
        f.cpu().A = c.a;
        f.wram16(0x7E0020, 0xFFF3);
        f.wram16(0x7E0022, 0x0109);
        f.wram16(0x7E002F, c.facing_word);
      };
      EXPECT_EQ(fx.compare_with_interpreter(kAtPlayer, w, set_up), "");
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
    }
  }
}

TEST(PositionLatches, AboveThePlayerRaisesYByElevenAndClearsPriority) {
  GameFixture fx;
  load_image(fx);
  fx.cpu().DB = 0x08;
  fx.cpu().X = 2;
  set_slot_y(fx, 2, 0xFFF0);
  fx.wram8(0x7E0280 + 2, 1);
  fx.call(kAbove, kM1X1);
  fx.expect_wram_changes({{0x7E0BFA + 2, 0x01},
                          {0x7E0C0E + 2, 0x00},
                          {0x7E029E + 2, 0x11},
                          {0x7E0280 + 2, 0x00}});
  EXPECT_TRUE(fx.cpu().c);
  for (GameWidth w : {kM1X0, kM1X1}) {
    for (uint16_t y : {0x12EEu, 0x12EFu, 0x0040u}) {
      const auto set_up = [y](GameFixture &f) {
        f.cpu().DB = 0x08;
        f.cpu().X = 9;
        set_slot_y(f, 9, y);
        f.wram8(0x7E0280 + 9, 1);
      };
      EXPECT_EQ(fx.compare_with_interpreter(kAbove, w, set_up), "");
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
    }
  }
}

TEST(PositionLatches, CarriedPositionTakesThePlayersAltitudeOut) {
  GameFixture fx;
  load_image(fx);
  fx.rom().put_bytes(0x08994C, {0x34, 0x12});  // animation step 3
  fx.start(kRows, kRowCount);
  struct Case {
    uint16_t z, y;
  };
  // $FFFF counts as no altitude; $00FF is subtracted as 255.
  const Case cases[] = {{0xFFFF, 0x0100 + 0x1234 + 0x12}, {0x00FF, 0x0100 + 0x1234 + 0x12 - 0xFF}};
  for (const Case &c : cases) {
    fx.start(kRows, kRowCount);
    fx.cpu().DB = 0x08;
    fx.cpu().X = 1;
    fx.wram8(0x7E002E, 3);
    fx.wram16(0x7E0020, 0x0100);
    fx.wram16(0x7E0022, 0x00FC);
    fx.wram16(0x7E0024, c.z);
    fx.wram8(0x7E00EE, 1);
    fx.wram8(0x7E0476, 1);
    fx.call(kCarried, kM1X1);
    EXPECT_EQ(slot_y(fx, 1), c.y);
    EXPECT_EQ(fx.wram8(0x7E0C04 + 1) | fx.wram8(0x7E0C18 + 1) << 8, 0x0104);
    EXPECT_EQ(fx.wram8(0x7E005E), 0x0C);
    EXPECT_EQ(fx.wram8(0x7E0C7C + 1), 1);
    EXPECT_EQ(fx.wram8(0x7E03CA + 1), 1);
    EXPECT_EQ(fx.cpu().Y, 6);
    EXPECT_EQ(fx.cpu().m, 1);
  }
  for (GameWidth w : {kM1X0, kM1X1}) {
    for (uint16_t z : {0xFFFFu, 0x00FFu, 0x0010u}) {
      const auto set_up = [z](GameFixture &f) {
        f.cpu().DB = 0x08;
        f.cpu().X = 5;
        f.cpu().A = 0x0100;
        f.wram8(0x7E002E, 5);
        f.wram16(0x7E0020, 0x0005);
        f.wram16(0x7E0022, 0xFFFA);
        f.wram16(0x7E0024, z);
        f.wram8(0x7E00EE, 1);
      };
      EXPECT_EQ(fx.compare_with_interpreter(kCarried, w, set_up), "");
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
    }
  }
}

TEST(PositionLatches, YToZTakesTheAltitudeOutOnlyForDirectionOne) {
  GameFixture fx;
  load_image(fx);
  struct Case {
    uint8_t direction, z;
    uint16_t y;
    uint8_t y_reg;
  };
  const Case cases[] = {
      {1, 0xFF, 0x0200, 2},    {1, 0xFE, 0x0202, 2}, {1, 0x80, 0x0280, 2},
      {1, 0x10, 0x01F0, 2},    {0x81, 0x10, 0x01F0, 2}, {0, 0x10, 0x0200, 0},
      {2, 0x10, 0x0200, 4},    {3, 0x10, 0x0200, 6},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "direction " << int(c.direction) << " z " << int(c.z));
    fx.start(kRows, kRowCount);
    fx.cpu().DB = 0x08;
    fx.cpu().X = 8;
    set_slot_y(fx, 8, 0x0200);
    fx.wram8(0x7E0C72 + 8, c.direction);
    fx.wram8(0x7E029E + 8, c.z);
    fx.call(kToZ, kM1X1);
    EXPECT_EQ(slot_y(fx, 8), c.y);
    EXPECT_EQ(fx.wram16(0x7E0072), 0x0200);
    EXPECT_EQ(fx.cpu().Y, c.y_reg);
    for (GameWidth w : {kM1X0, kM1X1}) {
      const auto set_up = [&c](GameFixture &f) {
        f.cpu().DB = 0x08;
        f.cpu().X = 8;
        f.cpu().A = 0x3300;
        set_slot_y(f, 8, 0x0005);
        f.wram8(0x7E0C72 + 8, c.direction);
        f.wram8(0x7E029E + 8, c.z);
      };
      EXPECT_EQ(fx.compare_with_interpreter(kToZ, w, set_up), "");
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
    }
  }
}

TEST(PositionLatches, WriteBackStoresWhateverIsKeptInScratch) {
  GameFixture fx;
  load_image(fx);
  fx.cpu().DB = 0x08;
  fx.cpu().X = 0;
  fx.wram16(0x7E0072, 0xBEEF);
  fx.call(kBack, kM1X1);
  fx.expect_wram_changes({{0x7E0BFA, 0xEF}, {0x7E0C0E, 0xBE}});
}

}  // namespace
