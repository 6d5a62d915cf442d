// The polyhedral thread's pass: the renderer's five steps run from their
// console addresses (in the interpreter while they have no native code), in
// order, each as a JSR would.
#include <gtest/gtest.h>

#include <string>

#include "game/velna_rtl.h"
#include "support/game_fixture.h"

namespace {

TEST(PolyhedralThread, RunsTheFiveStepsInOrderThroughTheInterpreter) {
  // EmptyBitMapBuffer, SetShapePointer, SetRotationMatrix, OperateRotation,
  // DrawPolyhedron.
  const uint32_t steps[5] = {0x09FD04, 0x09F83D, 0x09F864, 0x09F8FB, 0x09FA4F};
  GameFixture fx;
  // Step k appends k + 1 to a list at direct-page $51 (its length at $50);
  // the 8-bit index and D = $1F00 are the thread's set-up.
  for (int k = 0; k < 5; k++)
    fx.code(steps[k], "LDX $50\nLDA #$" + std::to_string(k + 1) + "\nSTA $51,X\nINC $50\nRTS");
  fx.start();
  for (uint32_t pc : steps) ASSERT_FALSE(fx.has_native(pc, kM1X1));
  fx.set_width(kM1X0);
  fx.cpu().S = 0x01FF;
  fx.wram8(0x7E1F00, 1);  // thread requested
  game_fixture_reset_tier_calls();

  VelnaRunPolyhedralThread(&fx.cpu(), 0x81);  // N, C and 16-bit widths stored

  EXPECT_EQ(game_fixture_tier_calls(), 5u);
  EXPECT_EQ(fx.wram8(0x7E1F50), 5);
  for (int k = 0; k < 5; k++) EXPECT_EQ(fx.wram8(0x7E1F51 + k), k + 1) << k;
  EXPECT_EQ(fx.cpu().S, 0x01FF);
  EXPECT_EQ(fx.wram8(0x7E1F00), 0);
  EXPECT_EQ(fx.wram8(0x7E1F0C), 0xFF);
  EXPECT_EQ(fx.cpu().P, 0x81);
  EXPECT_EQ(fx.cpu().m, 0);
  EXPECT_EQ(fx.cpu().x, 0);
  EXPECT_NE(fx.cpu().n, 0);
  EXPECT_NE(fx.cpu().c, 0);
  EXPECT_EQ(fx.cpu().z, 0);
}

// Once a step has a native variant in the dispatch table, the pass calls it
// instead of the interpreter.
int native_set_shape_pointer(CpuState *cpu) {
  g_ram[0x1F60]++;
  cpu->S = uint16_t(cpu->S + 2);  // RTS: the return address the call pushed
  return 0;
}

TEST(PolyhedralThread, ABuiltStepRunsNatively) {
  const uint32_t steps[5] = {0x09FD04, 0x09F83D, 0x09F864, 0x09F8FB, 0x09FA4F};
  static const DispatchEntry rows[] = {
      {0x09F83D, {nullptr, nullptr, nullptr, native_set_shape_pointer}, 0}};
  GameFixture fx;
  for (int k = 0; k < 5; k++)
    fx.code(steps[k], "LDX $50\nLDA #$" + std::to_string(k + 1) + "\nSTA $51,X\nINC $50\nRTS");
  fx.start(rows, 1);
  fx.cpu().S = 0x01FF;
  game_fixture_reset_tier_calls();
  VelnaRunPolyhedralThread(&fx.cpu(), 0x30);
  EXPECT_EQ(game_fixture_tier_calls(), 4u);
  EXPECT_EQ(fx.wram8(0x7E1F60), 1);
  EXPECT_EQ(fx.wram8(0x7E1F50), 4);
  const uint8_t order[4] = {1, 3, 4, 5};
  for (int k = 0; k < 4; k++) EXPECT_EQ(fx.wram8(0x7E1F51 + k), order[k]) << k;
  EXPECT_EQ(fx.cpu().S, 0x01FF);
}

}  // namespace
