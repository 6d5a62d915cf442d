// Lifting sprites: the strict test's refusals, the offer of a touching sprite
// as the lift candidate, the lift of the sprite the A-button handler chose
// (carried state, the player turned to it, the caller's remaining work
// skipped) and the dash that blocks both. Callees are interpreted stand-ins;
// a caller stub shows whether control came back to it.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "support/game_fixture.h"

int Sprite_ReturnIfLifted_M1X1(CpuState *cpu);
int Sprite_ReturnIfLiftedPermissive_M1X1(CpuState *cpu);

namespace {

const DispatchEntry kRows[] = {
    {0x06F228, {nullptr, nullptr, nullptr, Sprite_ReturnIfLifted_M1X1}, 0},
    {0x06F257, {nullptr, nullptr, nullptr, Sprite_ReturnIfLiftedPermissive_M1X1}, 0},
};

const char kLift[] =
    "LDA $11\n"
    "ORA $3C\n"
    "ORA $0FC1\n"
    "BNE ret\n"
    "LDA $EE\n"
    "CMP $0F20,X\n"
    "BNE ret\n"
    "LDY #$0F\n"
    "scan: LDA $0DD0,Y\n"
    "CMP #$0A\n"
    "BEQ ret\n"
    "DEY\n"
    "BPL scan\n"
    "LDA $0E20,X\n"
    "CMP #$0B\n"
    "BEQ permissive\n"
    "CMP #$4A\n"
    "BEQ permissive\n"
    "LDA $0D50,X\n"
    "ORA $0D40,X\n"
    "BNE ret\n"
    "permissive: LDA $0372\n"
    "BNE ret\n"
    "LDA $02F4\n"
    "DEC A\n"
    "CMP $0FA0\n"
    "BEQ lift\n"
    "JSR $F705\n"
    "JSR $F7EF\n"
    "JSR $F836\n"
    "BCC ret\n"
    "TXA\n"
    "INC A\n"
    "STA $0314\n"
    "STA $0FB2\n"
    "ret: RTS\n"
    "lift: STZ $F6\n"
    "STZ $0E90,X\n"
    "LDA #$1D\n"
    "JSL $0DBB7C\n"
    "LDA $0DD0,X\n"
    "STA $7FFA2C,X\n"
    "LDA #$0A\n"
    "STA $0DD0,X\n"
    "LDA #$10\n"
    "STA $0DF0,X\n"
    "LDA #$00\n"
    "STA $7FFA1C,X\n"
    "STA $7FF9C2,X\n"
    "JSR $EAA4\n"
    "LDA $F139,Y\n"
    "STA $2F\n"
    "PLA\n"
    "PLA\n"
    "RTS\n";

// Callers: each calls one entry and then marks $7E:1F00 (skipped on a lift,
// whose return lands in the outer routine that called the caller).
const char kCallers[] =
    "JSR strict\nRTS\nJSR permissive\nRTS\n"
    "strict: JSR $F228\nINC $1F00\nRTS\npermissive: JSR $F257\nINC $1F00\nRTS\n";
constexpr uint32_t kStrictCaller = 0x069000, kPermissiveCaller = 0x069004;

constexpr uint8_t kSlot = 4;
constexpr uint32_t k = 0x7E0000 + kSlot;

class LiftedSprites : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(0x06F228, kLift);
    fx_.code(0x069000, kCallers);
    fx_.code(0x06F705, "RTS\n");
    fx_.code(0x06F7EF, "RTS\n");
    fx_.code(0x06F836, "LDA $1E00\nLSR A\nRTS\n");  // overlap from bit 0 of $1E00
    fx_.code(0x06EAA4, "LDY $1E01\nRTS\n");         // direction index from $1E01
    fx_.code(0x0DBB7C, "PHA\nLDA $012E\nBNE full\nPLA\nORA #$40\nSTA $012E\nRTL\nfull: PLA\nRTL\n");
    fx_.rom().put_bytes(0x06F139, {0x06, 0x04, 0x00, 0x02});
    restart();
  }
  void restart() {
    fx_.start(kRows, sizeof kRows / sizeof kRows[0]);
    fx_.wram8(0x7E0FA0, kSlot);
    fx_.wram8(k + 0x0DD0, 0x09);
    fx_.wram8(k + 0x0E20, 0x30);
  }
  // Runs a caller; true when control came back to it.
  bool run(uint32_t caller) {
    fx_.set_width(kM1X1);
    fx_.cpu().DB = 0x06;
    fx_.cpu().X = kSlot;
    fx_.call(caller, kM1X1);
    EXPECT_EQ(fx_.cpu().X, kSlot);
    return fx_.wram8(0x7E1F00) != 0;
  }
  GameFixture fx_;
};

TEST_F(LiftedSprites, StrictTestRefusals) {
  struct Case {
    uint32_t addr;
    uint8_t value;
  } cases[] = {
      {0x7E0011, 0x01}, {0x7E003C, 0x01}, {0x7E0FC1, 0x01},   {0x7E00EE, 0x01},
      {0x7E0DD0, 0x0A}, {0x7E0DDF, 0x0A}, {k + 0x0D50, 0x08},
  };
  for (const Case &c : cases) {
    restart();
    fx_.wram8(c.addr, c.value);
    fx_.wram8(0x7E02F4, kSlot + 1);  // chosen: would be lifted
    fx_.wram8(0x7E1E00, 0x01);
    EXPECT_TRUE(run(kStrictCaller)) << std::hex << c.addr;
    EXPECT_EQ(fx_.wram8(k + 0x0DD0), 0x09);
    EXPECT_EQ(fx_.wram8(0x7E0314), 0x00);  // no offer either
  }
}

TEST_F(LiftedSprites, MovingHennetAndType4APassTheStrictTest) {
  for (uint8_t type : {0x0B, 0x4A}) {
    restart();
    fx_.wram8(k + 0x0E20, type);
    fx_.wram8(k + 0x0D40, 0xF0);
    fx_.wram8(0x7E1E00, 0x01);
    EXPECT_TRUE(run(kStrictCaller));
    EXPECT_EQ(fx_.wram8(0x7E0314), kSlot + 1);
    EXPECT_EQ(fx_.wram8(0x7E0FB2), kSlot + 1);
  }
}

TEST_F(LiftedSprites, TouchingSpriteIsOfferedAndOthersAreNot) {
  for (int touching = 0; touching < 2; ++touching) {
    restart();
    fx_.wram8(0x7E1E00, uint8_t(touching));
    fx_.wram8(0x7E003C, 0x01);  // the permissive test ignores the sword
    EXPECT_TRUE(run(kPermissiveCaller));
    EXPECT_EQ(fx_.wram8(0x7E0314), touching ? kSlot + 1 : 0);
    EXPECT_EQ(fx_.wram8(0x7E0FB2), touching ? kSlot + 1 : 0);
  }
}

TEST_F(LiftedSprites, ChosenSpriteIsLiftedWithoutTouching) {
  fx_.wram8(0x7E02F4, kSlot + 1);
  fx_.wram8(0x7E1E00, 0x00);  // boxes apart
  fx_.wram8(0x7E1E01, 0x01);  // direction 1: the table gives facing 4
  fx_.wram8(0x7E00F6, 0x80);
  fx_.wram8(k + 0x0E90, 0x33);
  fx_.wram8(0x7FFA1C + kSlot, 0x44);
  fx_.wram8(0x7FF9C2 + kSlot, 0x55);
  EXPECT_FALSE(run(kPermissiveCaller));  // the caller's rest is skipped
  fx_.expect_wram_changes({{0x7E002F, 0x04},
                           {0x7E00F6, 0x00},
                           {k + 0x0DD0, 0x0A},
                           {k + 0x0DF0, 0x10},
                           {k + 0x0E90, 0x00},
                           {0x7FF9C2 + kSlot, 0x00},
                           {0x7FFA1C + kSlot, 0x00},
                           {0x7FFA2C + kSlot, 0x09}});
  EXPECT_EQ(fx_.wram8(0x7E012E), 0x5D);
  EXPECT_EQ(fx_.cpu().Y, 0x01);
}

TEST_F(LiftedSprites, DashingPlayerNeitherLiftsNorOffers) {
  fx_.wram8(0x7E0372, 0x01);
  fx_.wram8(0x7E02F4, kSlot + 1);
  fx_.wram8(0x7E1E00, 0x01);
  EXPECT_TRUE(run(kStrictCaller));
  EXPECT_EQ(fx_.wram8(k + 0x0DD0), 0x09);
  EXPECT_EQ(fx_.wram8(0x7E0314), 0x00);
}

TEST_F(LiftedSprites, MatchesTheInterpreter) {
  struct Case {
    uint32_t caller;
    uint8_t request, overlap, sword, y_speed;
  } cases[] = {
      {kStrictCaller, 0, 1, 0, 0},         {kStrictCaller, kSlot + 1, 0, 0, 0},
      {kStrictCaller, kSlot + 1, 1, 1, 0}, {kStrictCaller, 0, 1, 0, 0x10},
      {kPermissiveCaller, 0, 0, 0, 0},     {kPermissiveCaller, kSlot + 1, 0, 1, 0},
  };
  for (const Case &c : cases) {
    const auto set_up = [&c](GameFixture &f) {
      f.wram8(0x7E0FA0, kSlot);
      f.wram8(k + 0x0DD0, 0x09);
      f.wram8(k + 0x0E20, 0x30);
      f.wram8(0x7E02F4, c.request);
      f.wram8(0x7E1E00, c.overlap);
      f.wram8(0x7E1E01, 0x03);
      f.wram8(0x7E003C, c.sword);
      f.wram8(k + 0x0D40, c.y_speed);
      f.set_width(kM1X1);
      f.cpu().DB = 0x06;
      f.cpu().X = kSlot;
    };
    EXPECT_EQ(fx_.compare_with_interpreter(c.caller, kM1X1, set_up), "") << std::hex << c.caller;
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << std::hex << c.caller;
  }
}

}  // namespace
