// The door-to-switch rewrite of the attribute map, the step counter with its
// crystal-peg flip, and the flip itself ($66 <-> $67 over both layers).
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <vector>

#include "support/game_fixture.h"

int ChangeDoorToSwitch_M0X0(CpuState *cpu);
int ChangeDoorToSwitch_M0X1(CpuState *cpu);
int ChangeDoorToSwitch_M1X0(CpuState *cpu);
int ChangeDoorToSwitch_M1X1(CpuState *cpu);
int bank_01_C21C_M1X0(CpuState *cpu);
int bank_01_C21C_M1X1(CpuState *cpu);
int Dungeon_FlipCrystalPegAttribute_M1X0(CpuState *cpu);
int Dungeon_FlipCrystalPegAttribute_M1X1(CpuState *cpu);

namespace {

constexpr uint32_t kDoorToSwitch = 0x01C1BA;
constexpr uint32_t kStepAndFlip = 0x01C21C;
constexpr uint32_t kFlip = 0x01C22A;

const DispatchEntry kDoorRows[] = {
    {kDoorToSwitch,
     {ChangeDoorToSwitch_M0X0, ChangeDoorToSwitch_M0X1, ChangeDoorToSwitch_M1X0,
      ChangeDoorToSwitch_M1X1},
     0},
};
// The step routine alone: the flip at $01:C22A runs a stand-in in the interpreter.
const DispatchEntry kStepRows[] = {
    {kStepAndFlip, {nullptr, nullptr, bank_01_C21C_M1X0, bank_01_C21C_M1X1}, 0},
};
const DispatchEntry kPegRows[] = {
    {kStepAndFlip, {nullptr, nullptr, bank_01_C21C_M1X0, bank_01_C21C_M1X1}, 0},
    {kFlip,
     {nullptr, nullptr, Dungeon_FlipCrystalPegAttribute_M1X0, Dungeon_FlipCrystalPegAttribute_M1X1},
     0},
};

const char *const kDoorToSwitchSource = R"(
  REP #$30
  LDA $04B0
  BEQ done
  AND #$3FFF
  LSR A
  TAX
  LDY #$0004
  LDA $04B0
  BPL form
  INY
form:
  LDA $0402
  AND #$1000
  BEQ switches
cleared:
  LDA #$0101
  STA $7F2000,X
  STA $7F2280,X
  LDA #$0000
  STA $7F2080,X
  STA $7F2100,X
  STA $7F2180,X
  STA $7F2200,X
  INX
  INX
  DEY
  BPL cleared
  SEP #$30
  RTS
  .a16
  .i16
switches:
  LDA #$2323
  STA $7F2080,X
  STA $7F2100,X
  STA $7F2180,X
  STA $7F2200,X
  INX
  INX
  DEY
  BPL switches
done:
  SEP #$30
  RTS
)";

const char *const kStepSource = R"(
  INC $0200
  LDA $7EC172
  BEQ done
  JSL $01C22A
done:
  RTS
)";

// Stand-in for the flip: leaves a mark and returns with 8-bit index registers.
const char *const kFlipStandIn = "INC $0050\nSEP #$10\nRTL";

const char *const kFlipSource = R"(
  REP #$10
  LDX #$07FF
tile:
  LDA $7F2000,X
  CMP #$66
  BEQ flip0
  CMP #$67
  BNE next0
flip0:
  EOR #$01
  STA $7F2000,X
next0:
  LDA $7F2800,X
  CMP #$66
  BEQ flip1
  CMP #$67
  BNE next1
flip1:
  EOR #$01
  STA $7F2800,X
next1:
  LDA $7F3000,X
  CMP #$66
  BEQ flip2
  CMP #$67
  BNE next2
flip2:
  EOR #$01
  STA $7F3000,X
next2:
  LDA $7F3800,X
  CMP #$66
  BEQ flip3
  CMP #$67
  BNE next3
flip3:
  EOR #$01
  STA $7F3800,X
next3:
  DEX
  BPL tile
  SEP #$10
  RTL
)";

struct DoorCase {
  uint16_t block;  // $04B0
  uint16_t state;  // $0402
};
const DoorCase kDoorCases[] = {
    {0x0000, 0x0000}, {0x0000, 0x1000}, {0x8000, 0x0000}, {0x8000, 0x1000}, {0x0C46, 0x0000},
    {0x4C46, 0xEFFF}, {0x8C46, 0x1000}, {0x1074, 0x0000}, {0x3FFF, 0x1000},
};

class DoorToSwitch : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(kDoorToSwitch, kDoorToSwitchSource);
    fx_.start(kDoorRows, 1);
  }
  static void set_up(GameFixture &f, GameWidth w, DoorCase c) {
    for (uint32_t a = 0x7F2000; a < 0x7F4400; a++) f.wram8(a, 0xAA);
    f.wram16(0x7E04B0, c.block);
    f.wram16(0x7E0402, c.state);
    f.cpu().DB = 0x01;
    f.set_width(w);
  }
  GameFixture fx_;
};

TEST_F(DoorToSwitch, MatchesTheInterpreterFromEveryWidth) {
  for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
    for (DoorCase c : kDoorCases) {
      SCOPED_TRACE(testing::Message()
                   << "width " << w << " block " << c.block << " state " << c.state);
      const auto set_up_c = [&](GameFixture &f) { set_up(f, w, c); };
      EXPECT_EQ(fx_.compare_with_interpreter(kDoorToSwitch, w, set_up_c), "");
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    }
  }
}

// Every byte written, built from the block's description: 10 or 12 columns from
// the top-left tile, rows 0, 2, .. 10 below it; the switch form marks the four
// middle rows, the other form the top and bottom rows $01 and the rest $00.
// Columns past the right edge run on into the next row (no bounds test).
TEST_F(DoorToSwitch, RewritesTheBlockInEitherForm) {
  for (GameWidth w : {kM0X0, kM1X1}) {
    for (DoorCase c : kDoorCases) {
      SCOPED_TRACE(testing::Message()
                   << "width " << w << " block " << c.block << " state " << c.state);
      fx_.start(kDoorRows, 1);
      set_up(fx_, w, c);
      std::vector<std::pair<uint32_t, uint8_t>> expected;
      if (c.block != 0) {
        const uint32_t top_left = (c.block & 0x3FFF) >> 1;
        const uint32_t columns = (c.block & 0x8000) ? 12 : 10;
        const bool cleared = (c.state & 0x1000) != 0;
        std::map<uint32_t, uint8_t> bytes;
        for (uint32_t col = 0; col < columns; col++) {
          for (uint32_t row = 0; row < 6; row++) {
            const uint32_t a = 0x7F2000 + top_left + col + 0x80 * row;
            if (cleared)
              bytes[a] = (row == 0 || row == 5) ? 0x01 : 0x00;
            else if (row != 0 && row != 5)
              bytes[a] = 0x23;
          }
        }
        expected.assign(bytes.begin(), bytes.end());
      }
      fx_.call(kDoorToSwitch, w);
      fx_.expect_wram_changes(expected);
      EXPECT_EQ(fx_.cpu().m, 1);
      EXPECT_EQ(fx_.cpu().x, 1);
    }
  }
}

class CrystalPegFlip : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(kStepAndFlip, kStepSource);
    fx_.code(kFlip, kFlipSource);
  }
  // A map holding both peg states and their neighbours in every quarter,
  // at the first and last offsets of each.
  static std::map<uint32_t, uint8_t> peg_map() {
    std::map<uint32_t, uint8_t> m;
    const uint8_t values[] = {0x66, 0x67, 0x65, 0x68, 0xE6, 0x26, 0x00, 0x67};
    for (uint32_t q = 0; q < 4; q++) {
      const uint32_t base = 0x7F2000 + 0x800 * q;
      const uint32_t offsets[] = {0x000, 0x001, 0x3C5, 0x400, 0x7FE, 0x7FF, 0x123, 0x5AA};
      for (int i = 0; i < 8; i++) m[base + offsets[i]] = values[(i + q) % 8];
    }
    return m;
  }
  static void fill(GameFixture &f, const std::map<uint32_t, uint8_t> &m) {
    for (const auto &[a, v] : m) f.wram8(a, v);
  }
  GameFixture fx_;
};

TEST_F(CrystalPegFlip, FlipExchangesBothPegStatesInBothLayers) {
  for (GameWidth w : {kM1X0, kM1X1}) {
    SCOPED_TRACE(w);
    fx_.start(kPegRows, 2);
    const auto map = peg_map();
    fill(fx_, map);
    fx_.cpu().DB = 0x01;
    fx_.set_width(w);
    std::vector<std::pair<uint32_t, uint8_t>> expected;
    for (const auto &[a, v] : map)
      if (v == 0x66 || v == 0x67) expected.emplace_back(a, uint8_t(v ^ 1));
    fx_.call(kFlip, w, GameFixture::Via::Jsl);
    fx_.expect_wram_changes(expected);
    EXPECT_EQ(fx_.cpu().x, 1);
    EXPECT_EQ(fx_.cpu().m, 1);
    EXPECT_EQ(fx_.cpu().X, 0x00FF);
    // A second flip restores the map exactly.
    fx_.call(kFlip, w, GameFixture::Via::Jsl);
    for (const auto &[a, v] : map) EXPECT_EQ(fx_.wram8(a), v) << std::hex << a;
  }
}

TEST_F(CrystalPegFlip, FlipLeavesAMapWithoutPegsAlone) {
  fx_.start(kPegRows, 2);
  for (uint32_t a = 0x7F2000; a < 0x7F4000; a++) {
    const uint8_t v = uint8_t(a * 7);  // every value but the two peg states
    fx_.wram8(a, (v == 0x66 || v == 0x67) ? uint8_t(v ^ 0x80) : v);
  }
  fx_.set_width(kM1X1);
  fx_.call(kFlip, kM1X1, GameFixture::Via::Jsl);
  fx_.expect_wram_changes({});
}

// The step routine with the flip as an interpreted stand-in: same state and
// cycles as the interpreter, with and without the peg state.
TEST_F(CrystalPegFlip, StepMatchesTheInterpreter) {
  fx_.code(kFlip, kFlipStandIn);
  fx_.start(kStepRows, 1);
  for (GameWidth w : {kM1X0, kM1X1}) {
    for (uint8_t pegs : {0x00, 0x01, 0x80}) {
      SCOPED_TRACE(testing::Message() << "width " << w << " pegs " << int(pegs));
      const auto set_up = [&](GameFixture &f) {
        f.wram8(0x7E0200, 0xFF);
        f.wram8(0x7EC172, pegs);
        f.set_width(w);
        f.cpu().X = 0x0123 & (w == kM1X1 ? 0xFF : 0xFFFF);
      };
      EXPECT_EQ(fx_.compare_with_interpreter(kStepAndFlip, w, set_up), "");
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    }
  }
}

// The step counts up on every call; the pegs flip only while $7E:C172 is set,
// and a flip leaves 8-bit index registers behind.
TEST_F(CrystalPegFlip, StepFlipsOnlyWhileThePegStateIsSet) {
  for (GameWidth w : {kM1X0, kM1X1}) {
    for (uint8_t pegs : {0x00, 0x01}) {
      SCOPED_TRACE(testing::Message() << "width " << w << " pegs " << int(pegs));
      fx_.start(kPegRows, 2);
      fx_.wram8(0x7E0200, 0x41);
      fx_.wram8(0x7EC172, pegs);
      fx_.wram8(0x7F2345, 0x66);
      fx_.wram8(0x7F3FFF, 0x67);
      fx_.cpu().DB = 0x01;
      fx_.set_width(w);
      fx_.call(kStepAndFlip, w);
      std::vector<std::pair<uint32_t, uint8_t>> expected = {{0x7E0200, 0x42}};
      if (pegs) {
        expected.push_back({0x7F2345, 0x67});
        expected.push_back({0x7F3FFF, 0x66});
      }
      fx_.expect_wram_changes(expected);
      EXPECT_EQ(fx_.cpu().x, pegs ? 1 : (w == kM1X1 ? 1 : 0));
    }
  }
}

}  // namespace
