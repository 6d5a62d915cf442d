// The per-direction stripe steps: control word, the row or column builder, then
// the view position one map16 tile towards the edge.
#include <gtest/gtest.h>

#include <cstdint>

#include "overworld_stripe_code.h"
#include "support/game_fixture.h"

int bank_02_F2F1_M0X0(CpuState *cpu);
int bank_02_F325_M0X0(CpuState *cpu);
int bank_02_F363_M0X0(CpuState *cpu);
int bank_02_F39D_M0X0(CpuState *cpu);

namespace {

const DispatchEntry kRows[] = {
    {0x02F2F1, {bank_02_F2F1_M0X0, nullptr, nullptr, nullptr}, 0},
    {0x02F325, {bank_02_F325_M0X0, nullptr, nullptr, nullptr}, 0},
    {0x02F363, {bank_02_F363_M0X0, nullptr, nullptr, nullptr}, 0},
    {0x02F39D, {bank_02_F39D_M0X0, nullptr, nullptr, nullptr}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// Builder stand-ins (interpreted): the position they were called with goes to
// $1100 + ($0E), then $0E advances by the builder's own amount.
const char kRowBuilder[] =
    ".a16\n.i16\nLDX $0E\nLDA $84\nSTA $1100,X\nTXA\nCLC\nADC #$0104\nSTA $0E\nRTS\n";
const char kColumnBuilder[] =
    ".a16\n.i16\nLDX $0E\nLDA $84\nSTA $1100,X\nTXA\nCLC\nADC #$0108\nSTA $0E\nRTS\n";

class OverworldStripeSteps : public ::testing::Test {
 protected:
  void SetUp() override {
    ow_stripe::put_rom(fx_);
    fx_.code(0x02F482, kRowBuilder);
    fx_.code(0x02F3B9, kColumnBuilder);
    fx_.start(kRows, kRowCount);
  }
  GameFixture fx_;
};

// Each edge at the wrap of its tile-map slot: control word at $1100, the
// builder called before the position moves, $0E past its records.
TEST_F(OverworldStripeSteps, StepsWrapTheTileMapSlot) {
  struct Case {
    uint32_t entry;
    uint16_t control, slot_addr, slot_in, slot_out, pos_out, offset_out;
  };
  const Case cases[] = {
      {0x02F2F1, 0x0080, 0x88, 0, 31, 0x0780, 0x0106},
      {0x02F325, 0x0080, 0x88, 31, 0, 0x0880, 0x0106},
      {0x02F363, 0x8040, 0x86, 0, 31, 0x07FE, 0x010A},
      {0x02F39D, 0x8040, 0x86, 31, 0, 0x0802, 0x010A},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.entry);
    fx_.start(kRows, kRowCount);
    fx_.cpu().DB = 0x7E;
    fx_.wram16(0x7E0084, 0x0800);
    fx_.wram16(0x7E0086, 7);
    fx_.wram16(0x7E0088, 9);
    fx_.wram16(0x7E0000 + c.slot_addr, c.slot_in);
    fx_.set_width(kM0X0);
    fx_.call(c.entry, kM0X0);
    const uint16_t other = c.slot_addr == 0x88 ? 7 : 9;
    const uint32_t other_addr = c.slot_addr == 0x88 ? 0x7E0086 : 0x7E0088;
    EXPECT_EQ(fx_.wram16(0x7E1100), c.control);
    EXPECT_EQ(fx_.wram16(0x7E1102), 0x0800);  // built before the step
    EXPECT_EQ(fx_.wram16(0x7E000E), c.offset_out);
    EXPECT_EQ(fx_.wram16(0x7E0084), c.pos_out);
    EXPECT_EQ(fx_.wram16(0x7E0000 + c.slot_addr), c.slot_out);
    EXPECT_EQ(fx_.wram16(other_addr), other);
    EXPECT_EQ(fx_.cpu().A, c.slot_out);
  }
}

// The control word lands at $1100 + ($0E): after earlier records the list
// grows (the caller clears $0E for a new list).
TEST_F(OverworldStripeSteps, ControlWordAtTheWriteOffset) {
  fx_.cpu().DB = 0x7E;
  fx_.wram16(0x7E000E, 0x0010);
  fx_.wram16(0x7E0084, 0x0402);
  fx_.wram16(0x7E0086, 3);
  fx_.set_width(kM0X0);
  fx_.call(0x02F363, kM0X0);
  fx_.expect_wram_changes({{0x7E1110, 0x40},
                           {0x7E1111, 0x80},  // control word
                           {0x7E1112, 0x02},
                           {0x7E1113, 0x04},  // stand-in: position
                           {0x7E000E, 0x1A},
                           {0x7E000F, 0x01},  // $0112 + $0108
                           {0x7E0084, 0x00},  // $0400
                           {0x7E0086, 0x02}});
}

// With the real builders, against the interpreter.
TEST(OverworldStripeStepsReal, MatchesTheInterpreter) {
  GameFixture fx;
  ow_stripe::put_rom(fx);
  fx.start();
  for (uint32_t entry : {0x02F2F1u, 0x02F325u, 0x02F363u, 0x02F39Du}) {
    SCOPED_TRACE(testing::Message() << std::hex << entry);
    ASSERT_TRUE(fx.has_native(entry, kM0X0));
    EXPECT_EQ(fx.compare_with_interpreter(entry, kM0X0,
                                          [](GameFixture &f) {
                                            ow_stripe::put_map(f);
                                            f.wram16(0x7E0084, 0x0A42);
                                            f.wram16(0x7E0086, 31);
                                            f.wram16(0x7E0088, 0);
                                            f.wram16(0x7E0416, 0x0009);
                                            f.set_width(kM0X0);
                                          }),
              "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
  }
}

}  // namespace
