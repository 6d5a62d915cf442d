// Ancilla screen bounds (the drawing routine's early exit that frees an
// off-screen slot and abandons its caller) and the aiming of an ancilla at the
// player: side tests on each axis and the split of one speed over both axes.
#include <gtest/gtest.h>

#include <cstdint>

#include "runtime/revoze_toolkit.h"
#include "support/game_fixture.h"

int Ancilla_ReturnIfOutsideBounds_M1X0(CpuState *cpu);
int Ancilla_ReturnIfOutsideBounds_M1X1(CpuState *cpu);
int Ancilla_ProjectSpeedTowardsPlayer_M1X1(CpuState *cpu);
int Ancilla_IsRightOfRuza_M0X1(CpuState *cpu);
int Ancilla_IsRightOfRuza_M1X1(CpuState *cpu);
int Ancilla_IsBelowRuza_M0X1(CpuState *cpu);
int Ancilla_IsBelowRuza_M1X1(CpuState *cpu);
int DrawCallerStandIn_M1X0(CpuState *cpu);
int DrawCallerStandIn_M1X1(CpuState *cpu);
int DrawCallerStandIn(CpuState *cpu);

// A native drawing routine at $08:9800 (JSR $862A; LDA #$77; STA $50; RTS):
// the outside path of the bounds test returns past it.
RVZ_BODY(DrawCallerStandIn) {
  RVZ_BLOCK(0x9800, RVZ_N(1, X, 0x20));
  RVZ_JSR(0x862A, 0x9800);
  RVZ_BLOCK(0x9803, RVZ_N(1, X, 0xA9, 0x85, 0x60));
  revoze_lda<1>(cpu, 0x77);
  revoze_sta<1>(cpu, revoze_ea_dp(cpu, 0x50));
  RVZ_RTS(0x9807);
}
RVZ_ROUTINE(DrawCallerStandIn, 0x089800, M1X0, M1X1)

namespace {

constexpr uint32_t kBounds = 0x08862A, kProject = 0x088EED, kRight = 0x088F5C,
                   kBelow = 0x088F6F, kDrawCaller = 0x089800;

const DispatchEntry kRows[] = {
    {kBounds,
     {nullptr, nullptr, Ancilla_ReturnIfOutsideBounds_M1X0, Ancilla_ReturnIfOutsideBounds_M1X1},
     0},
    {kProject, {nullptr, nullptr, nullptr, Ancilla_ProjectSpeedTowardsPlayer_M1X1}, 0},
    {kRight, {nullptr, Ancilla_IsRightOfRuza_M0X1, nullptr, Ancilla_IsRightOfRuza_M1X1}, 0},
    {kBelow, {nullptr, Ancilla_IsBelowRuza_M0X1, nullptr, Ancilla_IsBelowRuza_M1X1}, 0},
    {kDrawCaller, {nullptr, nullptr, DrawCallerStandIn_M1X0, DrawCallerStandIn_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// $08:8622-$08:864D with an invented priority table.
const char kBoundsCode[] =
    "out: PLA\nPLA\nSTZ $0C4A,X\nRTS\n.db $20,$30\n"
    "LDY $0C7C,X\nLDA $8628,Y\nSTA $04\nLDY $0C86,X\n"
    "LDA $0C04,X\nSEC\nSBC $E2\nCMP #$F4\nBCS out\nSTA $00\n"
    "LDA $0BFA,X\nSEC\nSBC $E8\nCMP #$F0\nBCS out\nSTA $01\nRTS\n";
// A drawing routine that the outside path abandons: it marks $50 after the test.
const char kDrawCallerCode[] = "JSR $862A\nLDA #$77\nSTA $50\nRTS\n";

// $08:8EED-$08:8F81.
const char kAimCode[] =
    "STA $01\nPHX\nPHY\nJSR $8F6F\nSTY $02\nLDA $0E\nBPL v\nEOR #$FF\nINC A\n"
    "v: STA $0C\nJSR $8F5C\nSTY $03\nLDA $0F\nBPL h\nEOR #$FF\nINC A\n"
    "h: STA $0D\nLDY #$00\nCMP $0C\nBCS sorted\nINY\nLDX $0C\nSTA $0C\nSTX $0D\n"
    "sorted: STZ $0B\nSTZ $00\nLDX $01\n"
    "split: LDA $0B\nCLC\nADC $0C\nCMP $0D\nBCC keep\nSBC $0D\nINC $00\n"
    "keep: STA $0B\nDEX\nBNE split\nCPY #$01\nBNE placed\n"
    "LDX $00\nLDA $01\nSTA $00\nSTX $01\n"
    "placed: LDA $02\nBEQ ys\nLDA $00\nEOR #$FF\nINC A\nSTA $00\n"
    "ys: LDA $03\nBEQ xs\nLDA $01\nEOR #$FF\nINC A\nSTA $01\n"
    "xs: LDA $01\nPLY\nPLX\nRTS\n"
    ".db $00,$00,$00\n"
    "LDY #$00\nLDA $22\nSEC\nSBC $0C04,X\nSTA $0F\nLDA $23\nSBC $0C18,X\nBPL r\nINY\nr: RTS\n"
    "LDY #$00\nLDA $20\nSEC\nSBC $0BFA,X\nSTA $0E\nLDA $21\nSBC $0C0E,X\nBPL b\nINY\nb: RTS\n";

class AncillaBoundsAndAiming : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(0x088622, kBoundsCode);
    fx_.code(kDrawCaller, kDrawCallerCode);
    fx_.code(0x088EED, kAimCode);
    fx_.start(kRows, kRowCount);
  }
  static void ancilla_at(GameFixture &f, uint8_t slot, uint16_t x, uint16_t y) {
    f.wram8(0x7E0C04 + slot, uint8_t(x));
    f.wram8(0x7E0C18 + slot, uint8_t(x >> 8));
    f.wram8(0x7E0BFA + slot, uint8_t(y));
    f.wram8(0x7E0C0E + slot, uint8_t(y >> 8));
  }
  GameFixture fx_;
};

TEST_F(AncillaBoundsAndAiming, ScreenBoxEdgesAndTheAbandonedCaller) {
  struct Case {
    uint16_t x, y;      // ancilla position; camera at ($0340, $0210)
    bool inside;
    bool x_written;     // $00 written (the X test passed)
  };
  const Case cases[] = {
      {0x0340 + 0xF3, 0x0210 + 0xEF, true, true},   // last inside column and row
      {0x0340 + 0xF4, 0x0210, false, false},        // first outside column
      {0x0340 - 12, 0x0210, false, false},          // 12 px left: $F4
      {0x0340 - 13, 0x0215, true, true},            // 13 px left: $F3
      {0x0441, 0x0311, true, true},                 // 256 px away on both axes
      {0x0345, 0x0210 + 0xF0, false, true},         // first outside row
  };
  for (const Case &c : cases) {
    for (GameWidth w : {kM1X1, kM1X0}) {
      fx_.start(kRows, kRowCount);
      ancilla_at(fx_, 4, c.x, c.y);
      fx_.wram16(0x7E00E2, 0x0340);
      fx_.wram16(0x7E00E8, 0x0210);
      fx_.wram8(0x7E0C4A + 4, 0x02);
      fx_.wram8(0x7E0C7C + 4, 1);
      fx_.wram8(0x7E0C86 + 4, 0x5D);
      fx_.set_width(w);
      fx_.cpu().DB = 0x08;
      fx_.cpu().X = 4;
      fx_.call(kDrawCaller, w);
      std::vector<std::pair<uint32_t, uint8_t>> expected;
      if (c.x_written) expected.push_back({0x7E0000, uint8_t(c.x - 0x40)});
      if (c.inside) expected.push_back({0x7E0001, uint8_t(c.y - 0x10)});
      expected.push_back({0x7E0004, 0x30});
      if (c.inside) {
        expected.push_back({0x7E0050, 0x77});
      } else {
        expected.push_back({0x7E0C4E, 0x00});
      }
      fx_.expect_wram_changes(expected);
      EXPECT_EQ(fx_.cpu().Y, w == kM1X1 ? 0x5D : 0x005D) << std::hex << c.x << " " << c.y;
      if (!c.inside) {
        EXPECT_EQ(fx_.cpu().c, 1);
      }
    }
  }
}

TEST_F(AncillaBoundsAndAiming, WideIndexReadsTheFollowingSlotAsHighByte) {
  fx_.wram8(0x7E0C7C + 2, 0);
  fx_.wram8(0x7E0C7D + 2, 0);  // the floor word picks entry 0
  fx_.wram8(0x7E0C87 + 2, 0x01);
  fx_.wram8(0x7E0C86 + 2, 0x44);
  ancilla_at(fx_, 2, 0x0010, 0x0010);
  fx_.set_width(kM1X0);
  fx_.cpu().DB = 0x08;
  fx_.cpu().X = 2;
  fx_.call(kBounds, kM1X0);
  EXPECT_EQ(fx_.cpu().Y, 0x0144);
  EXPECT_EQ(fx_.wram8(0x7E0004), 0x20);
}

TEST_F(AncillaBoundsAndAiming, BoundsMatchTheInterpreter) {
  for (GameWidth w : {kM1X0, kM1X1}) {
    for (uint16_t x : {0x0010, 0x00F4, 0x01F3}) {
      const auto set_up = [x](GameFixture &f) {
        ancilla_at(f, 9, x, uint16_t(x + 0x20));
        f.wram8(0x7E0C4A + 9, 0x13);
        f.wram8(0x7E0C7C + 9, 0);
        f.cpu().DB = 0x08;
        f.cpu().X = 9;
      };
      EXPECT_EQ(fx_.compare_with_interpreter(kDrawCaller, w, set_up), "") << w << " " << x;
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << w << " " << x;
    }
  }
}

TEST_F(AncillaBoundsAndAiming, SideTestsUseTheSixteenBitDifference) {
  struct Case {
    uint16_t player, ancilla;
    uint8_t side, low;
  };
  const Case cases[] = {
      {0x0120, 0x0120, 0, 0x00}, {0x0120, 0x0121, 1, 0xFF},
      {0x0200, 0x0100, 0, 0x00}, {0x0100, 0x01C8, 1, 0x38},
  };
  // (With a 16-bit accumulator the words overlap the next slot and the player's
  // next cell; the interpreter comparison below covers that form.)
  for (const Case &c : cases) {
    for (GameWidth w : {kM1X1}) {
      fx_.start(kRows, kRowCount);
      ancilla_at(fx_, 3, c.ancilla, c.ancilla);
      fx_.wram16(0x7E0020, c.player);
      fx_.wram16(0x7E0022, c.player);
      fx_.set_width(w);
      fx_.cpu().X = 3;
      fx_.call(kBelow, w);
      EXPECT_EQ(fx_.cpu().Y, c.side) << std::hex << c.ancilla;
      EXPECT_EQ(fx_.wram8(0x7E000E), c.low);
      fx_.set_width(w);
      fx_.call(kRight, w);
      EXPECT_EQ(fx_.cpu().Y, c.side) << std::hex << c.ancilla;
      EXPECT_EQ(fx_.wram8(0x7E000F), c.low);
    }
  }
  for (GameWidth w : {kM0X1, kM1X1}) {
    for (uint32_t entry : {kBelow, kRight}) {
      const auto set_up = [](GameFixture &f) {
        ancilla_at(f, 3, 0x01C8, 0x0280);
        f.wram8(0x7E0C05 + 3, 0x42);
        f.wram8(0x7E0BFB + 3, 0x99);
        f.wram16(0x7E0020, 0x0100);
        f.wram16(0x7E0022, 0x0200);
        f.wram8(0x7E0024, 0x5A);
        f.cpu().A = 0xABCD;
        f.cpu().X = 3;
      };
      EXPECT_EQ(fx_.compare_with_interpreter(entry, w, set_up), "") << w;
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << w;
    }
  }
}

TEST_F(AncillaBoundsAndAiming, SpeedSplitsTowardsThePlayer) {
  struct Case {
    int dy, dx;  // player minus ancilla
    uint8_t speed, y_speed, x_speed;
  };
  const Case cases[] = {
      {0, 0, 32, 32, 32},         // on the player: the whole speed on both axes
      {3, 4, 32, 24, 32},         // 32 x 3 / 4
      {-4, -3, 32, 0xE0, 0xE8},   // above-left: both negative
      {200, 100, 32, 17, 32},     // 200 reads as 56 in the low byte
      {1, 2, 0, 128, 0},          // speed 0 makes 256 passes
      {5, 5, 0, 0, 0},
  };
  for (const Case &c : cases) {
    fx_.start(kRows, kRowCount);
    ancilla_at(fx_, 5, 0x0400, 0x0300);
    fx_.wram16(0x7E0020, uint16_t(0x0300 + c.dy));
    fx_.wram16(0x7E0022, uint16_t(0x0400 + c.dx));
    fx_.cpu().A = c.speed;
    fx_.cpu().X = 5;
    fx_.cpu().Y = 0x07;
    fx_.call(kProject, kM1X1);
    EXPECT_EQ(fx_.wram8(0x7E0000), c.y_speed) << c.dy << "," << c.dx;
    EXPECT_EQ(fx_.wram8(0x7E0001), c.x_speed) << c.dy << "," << c.dx;
    EXPECT_EQ(fx_.cpu().A & 0xFF, c.x_speed);
    EXPECT_EQ(fx_.cpu().X, 5);
    EXPECT_EQ(fx_.cpu().Y, 7);

    for (GameWidth w : {kM1X1}) {
      const auto set_up = [&c](GameFixture &f) {
        ancilla_at(f, 5, 0x0400, 0x0300);
        f.wram16(0x7E0020, uint16_t(0x0300 + c.dy));
        f.wram16(0x7E0022, uint16_t(0x0400 + c.dx));
        f.cpu().A = c.speed;
        f.cpu().X = 5;
      };
      EXPECT_EQ(fx_.compare_with_interpreter(kProject, w, set_up), "") << c.dy << " " << w;
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << c.dy << " " << w;
    }
  }
}

}  // namespace
