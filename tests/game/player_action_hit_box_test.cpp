// The player's action box: the dash box by facing (wins over everything), the
// hammer and net box (entry 0, wins over the sword), the fixed spin-attack
// box, no box on a swing step the step table marks, and the sword box of
// facing x 8 + step + 1 at the weapon point; against the interpreter.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "support/game_fixture.h"

namespace {

const char kAction[] =
    "dash: LDA $2F\n"
    "LSR A\n"
    "TAY\n"
    "LDA $22\n"
    "CLC\n"
    "ADC $F588,Y\n"
    "STA $00\n"
    "LDA $23\n"
    "ADC $F58C,Y\n"
    "STA $08\n"
    "LDA $20\n"
    "CLC\n"
    "ADC $F590,Y\n"
    "STA $01\n"
    "LDA $21\n"
    "ADC $F586,Y\n"
    "STA $09\n"
    "LDA #$10\n"
    "STA $02\n"
    "STA $03\n"
    "RTS\n"
    "spin: LDA $22\n"
    "SEC\n"
    "SBC #$0E\n"
    "STA $00\n"
    "LDA $23\n"
    "SBC #$00\n"
    "STA $08\n"
    "LDA $20\n"
    "SEC\n"
    "SBC #$0A\n"
    "STA $01\n"
    "LDA $21\n"
    "SBC #$00\n"
    "STA $09\n"
    "LDA #$2C\n"
    "STA $02\n"
    "INC A\n"
    "STA $03\n"
    "PLX\n"
    "RTS\n"
    "LDA $0372\n"
    "BNE dash\n"
    "PHX\n"
    "LDX #$00\n"
    "LDA $0301\n"
    "AND #$0A\n"
    "BNE table\n"
    "LDA $037A\n"
    "AND #$10\n"
    "BNE table\n"
    "LDY $3C\n"
    "BMI spin\n"
    "LDA $F571,Y\n"
    "BEQ sword\n"
    "LDA #$80\n"
    "STA $08\n"
    "PLX\n"
    "RTS\n"
    "sword: LDA $2F\n"
    "ASL A\n"
    "ASL A\n"
    "ASL A\n"
    "CLC\n"
    "ADC $3C\n"
    "INC A\n"
    "TAX\n"
    "table: LDY #$00\n"
    "LDA $45\n"
    "CLC\n"
    "ADC $F46D,X\n"
    "BPL xpos\n"
    "DEY\n"
    "xpos: CLC\n"
    "ADC $22\n"
    "STA $00\n"
    "TYA\n"
    "ADC $23\n"
    "STA $08\n"
    "LDY #$00\n"
    "LDA $44\n"
    "CLC\n"
    "ADC $F4EF,X\n"
    "BPL ypos\n"
    "DEY\n"
    "ypos: CLC\n"
    "ADC $20\n"
    "STA $01\n"
    "TYA\n"
    "ADC $21\n"
    "STA $09\n"
    "LDA $F4AE,X\n"
    "STA $02\n"
    "LDA $F530,X\n"
    "STA $03\n"
    "PLX\n"
    "RTS\n";

class PlayerActionHitBox : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(0x06F57E, "PHB\nPHK\nPLB\nJSR $F5E0\nPLB\nRTL\n");
    fx_.code(0x06F594, kAction);
    // Dash block: y-high {0, 0, then x-low 0 and 1}, x-low, x-high, y-low.
    fx_.rom().put_bytes(0x06F586, {0x00, 0x00, 0xF8, 0x08, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00,
                                   0x00, 0xF0, 0x10});
    put_weapon(0, 0x04, 0x10, 0x06, 0x12);  // hammer and net
    put_weapon(1 + 2 * 8 + 3, 0xE0, 0x08, 0x10, 0x09);
    put_weapon(61, 0x70, 0x0A, 0x00, 0x0B);     // facing 6, step 12
    fx_.rom().put_bytes(0x06F571 + 5, {0x01});  // step 5: no box
    restart();
  }
  void put_weapon(uint8_t i, uint8_t dx, uint8_t w, uint8_t dy, uint8_t h) {
    fx_.rom().put_bytes(0x06F46D + i, {dx});
    fx_.rom().put_bytes(0x06F4AE + i, {w});
    fx_.rom().put_bytes(0x06F4EF + i, {dy});
    fx_.rom().put_bytes(0x06F530 + i, {h});
  }
  void restart() {
    fx_.start();
    for (uint32_t a = 0x7E0000; a < 0x7E000A; ++a) fx_.wram8(a, 0xEE);
    fx_.wram16(0x7E0022, 0x00FA);
    fx_.wram16(0x7E0020, 0x0208);
  }
  void enter() {
    fx_.set_width(kM1X1);
    fx_.cpu().DB = 0x06;
    fx_.cpu().X = 0x0C;
    fx_.call(0x06F5E0, kM1X1);
    EXPECT_EQ(fx_.cpu().X, 0x0C);
  }
  void expect_box(uint16_t x, uint16_t y, uint8_t w, uint8_t h) {
    fx_.expect_wram_changes({{0x7E0000, uint8_t(x)},
                             {0x7E0001, uint8_t(y)},
                             {0x7E0002, w},
                             {0x7E0003, h},
                             {0x7E0008, uint8_t(x >> 8)},
                             {0x7E0009, uint8_t(y >> 8)}});
  }
  GameFixture fx_;
};

TEST_F(PlayerActionHitBox, DashBoxWinsOverTheSword) {
  fx_.wram8(0x7E0372, 0x01);
  fx_.wram8(0x7E002F, 0x02);
  fx_.wram8(0x7E003C, 0x03);
  enter();
  expect_box(0x0102, 0x0208, 0x10, 0x10);  // $00FA + 8 carries into $08
  // Facing 4 takes its y-high byte from the x-low table's first entry.
  restart();
  fx_.wram8(0x7E0372, 0x01);
  fx_.wram8(0x7E002F, 0x04);
  enter();
  expect_box(0x00FA, uint16_t(0x0208 + 0xF8F0), 0x10, 0x10);
}

TEST_F(PlayerActionHitBox, HammerAndNetUseEntryZeroEvenWhileSpinning) {
  for (int net = 0; net < 2; ++net) {
    restart();
    fx_.wram8(net ? 0x7E037A : 0x7E0301, net ? 0x10 : 0x08);
    fx_.wram8(0x7E003C, 0x80);
    fx_.wram8(0x7E0045, 0x02);
    fx_.wram8(0x7E0044, 0x01);
    enter();
    expect_box(0x00FA + 6, 0x0208 + 7, 0x10, 0x12);
  }
}

TEST_F(PlayerActionHitBox, SpinAttackBox) {
  fx_.wram8(0x7E003C, 0x85);  // the step table is not read
  fx_.wram8(0x7E002F, 0x06);
  enter();
  expect_box(0x00FA - 14, 0x0208 - 10, 0x2C, 0x2D);
}

TEST_F(PlayerActionHitBox, SwingStepWithoutABox) {
  // Step 5 is marked; steps 13-15 read past the 13-entry step table into the
  // far entry's own code bytes, which are non-zero.
  for (uint8_t step : {0x05, 0x0D, 0x0F}) {
    restart();
    fx_.wram8(0x7E003C, step);
    fx_.wram8(0x7E002F, 0x06);
    enter();
    fx_.expect_wram_changes({{0x7E0008, 0x80}});
    EXPECT_EQ(fx_.cpu().Y, step);
  }
}

TEST_F(PlayerActionHitBox, SwordBoxAtTheWeaponPointSignExtended) {
  struct Case {
    uint8_t facing, step, ox45, oy44;
    uint16_t x, y;
    uint8_t w, h;
  } cases[] = {
      {2, 3, 0x10, 0x00, 0x00FA - 16, 0x0208 + 16, 0x08, 0x09},     // $10 + $E0 = $F0: -16
      {6, 12, 0x0F, 0x7F, 0x00FA + 127, 0x0208 + 127, 0x0A, 0x0B},  // index 61
      {6, 12, 0x90, 0x00, 0x00FA, 0x0208, 0x0A, 0x0B},              // $90 + $70 wraps to 0
  };
  for (const Case &c : cases) {
    restart();
    fx_.wram8(0x7E002F, c.facing);
    fx_.wram8(0x7E003C, c.step);
    fx_.wram8(0x7E0045, c.ox45);
    fx_.wram8(0x7E0044, c.oy44);
    enter();
    expect_box(c.x, c.y, c.w, c.h);
  }
}

TEST_F(PlayerActionHitBox, MatchesTheInterpreter) {
  struct Case {
    uint32_t pc;
    uint8_t dash, items, step, facing;
  } cases[] = {
      {0x06F5E0, 1, 0, 0, 6}, {0x06F5E0, 0, 0x02, 0x80, 0}, {0x06F5E0, 0, 0, 0x80, 2},
      {0x06F5E0, 0, 0, 5, 0}, {0x06F5E0, 0, 0, 3, 2},       {0x06F5E0, 0, 0, 15, 6},
      {0x06F57E, 0, 0, 3, 2},
  };
  for (const Case &c : cases) {
    EXPECT_TRUE(fx_.has_native(c.pc, kM1X1)) << std::hex << c.pc;
    const auto set_up = [&c](GameFixture &f) {
      f.wram16(0x7E0022, 0x01F9);
      f.wram16(0x7E0020, 0x00FC);
      f.wram8(0x7E0372, c.dash);
      f.wram8(0x7E0301, c.items);
      f.wram8(0x7E003C, c.step);
      f.wram8(0x7E002F, c.facing);
      f.wram8(0x7E0045, 0x13);
      f.wram8(0x7E0044, 0xF4);
      f.set_width(kM1X1);
      f.cpu().DB = c.pc == 0x06F57E ? 0x08 : 0x06;
      f.cpu().X = 0x0C;
    };
    const GameFixture::Via via = c.pc == 0x06F57E ? GameFixture::Via::Jsl : GameFixture::Via::Jsr;
    EXPECT_EQ(fx_.compare_with_interpreter(c.pc, kM1X1, set_up, via), "") << std::hex << c.pc;
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << std::hex << c.pc;
  }
}

}  // namespace
