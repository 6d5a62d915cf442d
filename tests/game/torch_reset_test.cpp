// The layer bytes, torch background and player reset of room, area and warp
// changes.
#include <gtest/gtest.h>

#include <vector>

#include "runtime/revoze_toolkit.h"
#include "support/asm816.h"
#include "support/bank02_transition_code.h"
#include "support/game_fixture.h"

int Dungeon_ResetTorchBackgroundAndPlayer_M1X1(CpuState *);
int Dungeon_ResetTorchBackgroundAndPlayerInner_M1X1(CpuState *);

namespace {

const DispatchEntry kRows[] = {
    {0x028AEF, {nullptr, nullptr, nullptr, Dungeon_ResetTorchBackgroundAndPlayer_M1X1}, 0},
    {0x028B0C, {nullptr, nullptr, nullptr, Dungeon_ResetTorchBackgroundAndPlayerInner_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

void add_code(GameFixture &fx) {
  fx.code(0x028AEF, kResetTorchSource);
  // The torch background records the sub-screen byte it found; the ancilla
  // reset counts its calls.
  fx.code(0x0DFA33, "LDA $1D\nSTA $1F90\nRTL");
  fx.code(0x09AC6B, "INC $1F91\nRTL");
}

// Stand-in bytes of the layer table: one with bit 7 clear, one with it set.
constexpr uint8_t kTable[4] = {0x13, 0x80, 0x05, 0xFF};

TEST(TorchReset, InstructionsFitTheRoutinesAddresses) {
  Asm816 a(0x028AEF);
  ASSERT_TRUE(a.assemble(kResetTorchSource) && a.finish()) << a.error();
  EXPECT_EQ(a.label("inner"), 0x028B0Cu);
  EXPECT_EQ(a.label("done"), 0x028B2Du);
}

TEST(TorchReset, LayerBytesByArrangement) {
  const struct {
    uint8_t mode, tableAt2;
    uint8_t main, sub;
  } cases[] = {
      {0, 0x05, 0x16, 0x13},  // the table's sub-screen byte
      {1, 0x05, 0x17, 0x00},  // bit 7: no sub-screen layers
      {3, 0x05, 0x17, 0x00},
      {2, 0x05, 0x16, 0x03},  // arrangement 2 always gets $03
      {2, 0x81, 0x17, 0x03},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << " table " << int(c.tableAt2));
    GameFixture fx;
    add_code(fx);
    for (int i = 0; i < 4; i++) fx.rom().put8(0x02894C + i, i == 2 ? c.tableAt2 : kTable[i]);
    fx.start(kRows, kRowCount);
    const auto set_up = [&c](GameFixture &f) {
      f.wram8(0x7E0414, c.mode);
      f.wram8(0x7E001C, 0x55);
      f.wram8(0x7E001D, 0x55);
      f.wram8(0x7E1F90, 0x55);
    };
    EXPECT_EQ(fx.compare_with_interpreter(0x028AEF, kM1X1, set_up), "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());

    fx.start(kRows, kRowCount);
    set_up(fx);
    fx.call(0x028AEF, kM1X1);
    fx.expect_wram_changes(
        {{0x7E001C, c.main}, {0x7E001D, c.sub}, {0x7E1F90, c.sub}, {0x7E1F91, 0x01}});
  }
}

TEST(TorchReset, DashCancelledOnlyWhileDashing) {
  GameFixture fx;
  add_code(fx);
  fx.start(kRows, kRowCount);
  for (uint8_t dash : {0x00, 0x01, 0x80}) {
    SCOPED_TRACE(int(dash));
    const auto set_up = [dash](GameFixture &f) {
      f.wram8(0x7E0372, dash);
      for (uint32_t a : {0x7E004Du, 0x7E0046u, 0x7E0029u, 0x7E00C7u, 0x7E003Du, 0x7E005Eu,
                         0x7E032Bu, 0x7E005Du, 0x7E004Cu, 0x7E005Fu})
        f.wram8(a, 0x42);
    };
    EXPECT_EQ(fx.compare_with_interpreter(0x028B0C, kM1X1, set_up), "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());

    fx.start(kRows, kRowCount);
    set_up(fx);
    fx.call(0x028B0C, kM1X1);
    if (dash) {
      fx.expect_wram_changes({{0x7E0029, 0xFF},
                              {0x7E003D, 0x00},
                              {0x7E0046, 0x00},
                              {0x7E004D, 0x00},
                              {0x7E005D, 0x00},
                              {0x7E005E, 0x00},
                              {0x7E00C7, 0xFF},
                              {0x7E032B, 0x00},
                              {0x7E0372, 0x00},
                              {0x7E1F91, 0x01}});
    } else {
      fx.expect_wram_changes({{0x7E1F91, 0x01}});
    }
    EXPECT_EQ(g_cpu.A & 0xFF, 0);
  }
}

}  // namespace
