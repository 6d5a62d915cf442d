// The overworld module's player-control submodule. The callees of other
// subsystems are stand-ins run by the interpreter that count their calls in
// work RAM ($1FA0 up); the player's frame can switch the module through $1FAF.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/asm816.h"
#include "support/game_fixture.h"

int Module09_00_PlayerControl_M1X1(CpuState *cpu);

namespace {

const DispatchEntry kRows[] = {
    {0x02A53C, {nullptr, nullptr, nullptr, Module09_00_PlayerControl_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

const char kPlayerControlCode[] =
    "LDA $0112\nORA $02E4\nORA $0FFC\nORA $04C6\nBNE player\n"
    "LDA $F4\nAND #$10\nBEQ x_button\nSTZ $0200\nLDA #$01\nBRA menu\n"
    "x_button:\nLDA $F6\nAND #$40\nBEQ select\nSTZ $0200\nLDA #$07\nBRA menu\n"
    "select:\nLDA $F0\nAND #$20\nBEQ player\n"
    "LDA $1CE8\nSTA $1CF4\nREP #$20\nLDA #$0186\nSTA $1CF0\nSEP #$20\n"
    "LDA $10\nPHA\nJSL $0FFDAA\nPLA\nSTA $10\nSTZ $B0\nLDA #$0B\n"
    "menu:\nSTA $11\nLDA $10\nSTA $010C\nLDA #$0E\nSTA $10\nRTS\n"
    "player:\nLDA $04C6\nBEQ player_frame\nJSL $1BCAC4\n"
    "player_frame:\nSEP #$30\nJSL $078000\nLDA $04B4\nCMP #$FF\nBEQ grid\nJSL $0AFDA8\n"
    "grid:\nREP #$20\nLDA $20\nAND #$1E00\nASL A\nASL A\nASL A\nSTA $0700\n"
    "LDA $22\nAND #$1E00\nORA $0700\nXBA\nSTA $0700\nSEP #$20\n"
    "JSL $00E3FA\nJSR $BB90\nLDA $10\nCMP #$0B\nBEQ special\n"
    "JSL $1BBBF4\nJSL $0EF582\nJSR $A9C4\nBRA done\n"
    "special:\nJSR $AB7B\n"
    "done:\nSEP #$20\nRTS\n";

// Counters: $1FA0 entrance animation (keeps its A in $1FA9), $1FA1 player,
// $1FA2 super bomb, $1FA3 half slot, $1FA4 camera, $1FA5 entrances, $1FA6
// palette animation, $1FA7 edge transitions, $1FA8 special overworld.
void install_code(GameFixture &fx) {
  fx.code(0x02A53C, kPlayerControlCode);
  fx.code(0x0FFDAA,
          "STZ $0223\nSTZ $1CD8\nLDA #$02\nSTA $11\nLDA $10\nSTA $010C\nLDA #$0E\nSTA $10\n"
          "RTL");
  fx.code(0x1BCAC4, "INC $1FA0\nSTA $1FA9\nRTL");
  fx.code(0x078000, "INC $1FA1\nLDA $1FAF\nBEQ keep\nSTA $10\nkeep:\nRTL");
  fx.code(0x0AFDA8, "INC $1FA2\nRTL");
  fx.code(0x00E3FA, "INC $1FA3\nRTL");
  fx.code(0x02BB90, "INC $1FA4\nRTS");
  fx.code(0x1BBBF4, "INC $1FA5\nRTL");
  fx.code(0x0EF582, "INC $1FA6\nRTL");
  fx.code(0x02A9C4, "INC $1FA7\nRTS");
  fx.code(0x02AB7B, "INC $1FA8\nRTS");
}

class OverworldPlayerControl : public ::testing::Test {
 protected:
  void SetUp() override {
    install_code(fx_);
    restart();
  }
  void restart() {
    fx_.start(kRows, kRowCount);
    fx_.wram8(0x7E0010, 0x09);
    fx_.wram8(0x7E04B4, 0xFF);
  }
  uint8_t count(uint16_t at) const { return fx_.wram8(0x7E0000 + at); }
  GameFixture fx_;
};

TEST(OverworldPlayerControlLayout, EndsBeforeTheGridTables) {
  const auto bytes = Asm816::build(kPlayerControlCode, 0x02A53C);
  ASSERT_FALSE(bytes.empty());
  EXPECT_LE(0x02A53C + bytes.size(), 0x02A5ECu);
}

// The menu buttons: (gate byte, new-press F4, new-press F6, held F0) -> the
// interface submodule, or 0 for the player's frame.
struct MenuCase {
  const char *what;
  uint16_t gateAt;
  uint8_t f4, f6, f0;
  uint8_t submodule;
};
const MenuCase kMenuCases[] = {
    {"Start", 0, 0x10, 0x00, 0x00, 0x01},
    {"X", 0, 0x00, 0x40, 0x00, 0x07},
    {"Start and X", 0, 0x10, 0x40, 0x00, 0x01},
    {"Start with Select held", 0, 0x10, 0x00, 0x20, 0x01},
    {"Select held", 0, 0x00, 0x00, 0x20, 0x0B},
    {"other buttons", 0, 0xEF, 0xBF, 0xDF, 0x00},
    {"blocked by $0112", 0x0112, 0x10, 0x40, 0x20, 0x00},
    {"blocked by $02E4", 0x02E4, 0x10, 0x40, 0x20, 0x00},
    {"blocked by $0FFC", 0x0FFC, 0x10, 0x40, 0x20, 0x00},
    {"blocked by $04C6", 0x04C6, 0x10, 0x40, 0x20, 0x00},
};

TEST_F(OverworldPlayerControl, MenuButtons) {
  for (const MenuCase &c : kMenuCases) {
    SCOPED_TRACE(c.what);
    restart();
    if (c.gateAt) fx_.wram8(0x7E0000 + c.gateAt, 0x02);
    fx_.wram8(0x7E00F4, c.f4);
    fx_.wram8(0x7E00F6, c.f6);
    fx_.wram8(0x7E00F0, c.f0);
    fx_.wram8(0x7E0200, 0x05);
    fx_.wram8(0x7E1CE8, 0x01);
    fx_.wram8(0x7E00B0, 0x03);
    fx_.wram16(0x7E0020, 0x0A00);
    fx_.wram16(0x7E0022, 0x0600);
    fx_.call(0x02A53C, kM1X1);
    if (c.submodule) {
      EXPECT_EQ(fx_.wram8(0x7E0011), c.submodule);
      EXPECT_EQ(fx_.wram8(0x7E0010), 0x0E);
      EXPECT_EQ(fx_.wram8(0x7E010C), 0x09);
      EXPECT_EQ(count(0x1FA1), 0) << "no player step";
      EXPECT_EQ(fx_.wram16(0x7E0700), 0) << "grid index kept";
      const bool select = c.submodule == 0x0B;
      EXPECT_EQ(fx_.wram8(0x7E0200), select ? 0x05 : 0x00);
      EXPECT_EQ(fx_.wram16(0x7E1CF0), select ? 0x0186 : 0);
      EXPECT_EQ(fx_.wram8(0x7E1CF4), select ? 0x01 : 0);
      EXPECT_EQ(fx_.wram8(0x7E00B0), select ? 0x00 : 0x03);
    } else {
      EXPECT_EQ(fx_.wram8(0x7E0011), 0x00);
      EXPECT_EQ(fx_.wram8(0x7E0010), 0x09);
      EXPECT_EQ(count(0x1FA1), 1);
      EXPECT_EQ(fx_.wram16(0x7E0700), 0x0056);
      EXPECT_EQ(count(0x1FA0), c.gateAt == 0x04C6 ? 1 : 0) << "entrance animation";
      if (c.gateAt == 0x04C6) {
        EXPECT_EQ(count(0x1FA9), 0x02) << "with A = $04C6";
      }
    }
  }
}

TEST_F(OverworldPlayerControl, SelectPathWritesExactlyTheseBytes) {
  fx_.wram8(0x7E00F0, 0x20);
  fx_.wram8(0x7E1CE8, 0x01);
  fx_.wram8(0x7E00B0, 0x03);
  fx_.call(0x02A53C, kM1X1);
  // ($010C lies below the stack pointer, outside the diff: checked above.)
  fx_.expect_wram_changes({{0x7E1CF4, 0x01},
                           {0x7E1CF0, 0x86},
                           {0x7E1CF1, 0x01},
                           {0x7E0011, 0x0B},
                           {0x7E0010, 0x0E},
                           {0x7E00B0, 0x00}});
}

// The grid index from the player's position.
TEST_F(OverworldPlayerControl, GridIndex) {
  struct Case {
    uint16_t y, x, grid;
  };
  const Case cases[] = {
      {0x0A00, 0x0600, 0x0056},  // row 5, column 3
      {0x0000, 0x0000, 0x0000}, {0x0FFF, 0x0FFF, 0x007E}, {0x01FF, 0x0E00, 0x000E},
      {0x0200, 0x0000, 0x0010}, {0x0000, 0x1000, 0x0010},  // bit 12 of x lands on bit 9 of y
      {0x0200, 0x1000, 0x0010}, {0xFFFF, 0xFFFF, 0x00FE},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.y << "," << c.x);
    restart();
    fx_.wram16(0x7E0020, c.y);
    fx_.wram16(0x7E0022, c.x);
    fx_.call(0x02A53C, kM1X1);
    EXPECT_EQ(fx_.wram16(0x7E0700), c.grid);
  }
}

TEST_F(OverworldPlayerControl, OrdinaryOrSpecialOverworld) {
  struct Case {
    const char *what;
    uint8_t module, moduleAfterPlayer, bomb;
    bool special, bombCalled;
  };
  const Case cases[] = {
      {"module 9", 0x09, 0x00, 0xFF, false, false},
      {"module $0B", 0x0B, 0x00, 0xFF, true, false},
      {"player step switches to $0B", 0x09, 0x0B, 0xFF, true, false},
      {"super bomb 0", 0x09, 0x00, 0x00, false, true},
      {"super bomb $FE", 0x0B, 0x00, 0xFE, true, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    fx_.wram8(0x7E0010, c.module);
    fx_.wram8(0x7E1FAF, c.moduleAfterPlayer);
    fx_.wram8(0x7E04B4, c.bomb);
    fx_.call(0x02A53C, kM1X1);
    EXPECT_EQ(count(0x1FA1), 1);
    EXPECT_EQ(count(0x1FA2), c.bombCalled ? 1 : 0);
    EXPECT_EQ(count(0x1FA3), 1);
    EXPECT_EQ(count(0x1FA4), 1);
    EXPECT_EQ(count(0x1FA5), c.special ? 0 : 1);
    EXPECT_EQ(count(0x1FA6), c.special ? 0 : 1);
    EXPECT_EQ(count(0x1FA7), c.special ? 0 : 1);
    EXPECT_EQ(count(0x1FA8), c.special ? 1 : 0);
    EXPECT_EQ(fx_.cpu().m, 1);
  }
}

TEST_F(OverworldPlayerControl, MatchesTheInterpreter) {
  struct Case {
    uint8_t gate, f4, f6, f0, module, bomb;
  };
  const Case cases[] = {
      {0, 0x10, 0, 0, 0x09, 0xFF}, {0, 0, 0x40, 0, 0x09, 0xFF}, {0, 0, 0, 0x20, 0x09, 0xFF},
      {0, 0, 0, 0, 0x09, 0x00},    {3, 0x10, 0, 0, 0x0B, 0xFF}, {0, 0, 0, 0, 0x0B, 0x05},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.gate) << " " << int(c.module));
    const auto set_up = [&](GameFixture &f) {
      f.wram8(0x7E04C6, c.gate);
      f.wram8(0x7E00F4, c.f4);
      f.wram8(0x7E00F6, c.f6);
      f.wram8(0x7E00F0, c.f0);
      f.wram8(0x7E0010, c.module);
      f.wram8(0x7E04B4, c.bomb);
      f.wram16(0x7E0020, 0x0A37);
      f.wram16(0x7E0022, 0x1643);
      f.cpu().DB = 0x02;
    };
    EXPECT_EQ(fx_.compare_with_interpreter(0x02A53C, kM1X1, set_up), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

}  // namespace
