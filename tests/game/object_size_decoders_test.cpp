// The four size decoders of room objects: $B2 (high field) and $B4 (low
// field) make s = $B2 << 2 | $B4, turned into a count left in $B2 and A.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/asm816.h"
#include "support/game_fixture.h"
#include "support/room_object_code.h"

int RoomDraw_GetObjectSize_1to16_M0X0(CpuState *cpu);
int RoomDraw_GetObjectSize_1to16_M0X1(CpuState *cpu);
int Object_SizeAtoAplus15_M0X0(CpuState *cpu);
int Object_SizeAtoAplus15_M0X1(CpuState *cpu);
int Object_SizeAtoAplus15_M1X0(CpuState *cpu);
int Object_SizeAtoAplus15_M1X1(CpuState *cpu);
int RoomDraw_GetObjectSize_1to15or26_M0X0(CpuState *cpu);
int RoomDraw_GetObjectSize_1to15or26_M0X1(CpuState *cpu);
int RoomDraw_GetObjectSize_1to15or32_M0X0(CpuState *cpu);
int RoomDraw_GetObjectSize_1to15or32_M0X1(CpuState *cpu);

namespace {

using room_object_code::kDecoders;

constexpr uint32_t k1to16 = 0x01B0AC, kAplus15 = 0x01B0AF, k1to15or26 = 0x01B0BE,
                   k1to15or32 = 0x01B0CC;

const DispatchEntry kRows[] = {
    {k1to16,
     {RoomDraw_GetObjectSize_1to16_M0X0, RoomDraw_GetObjectSize_1to16_M0X1, nullptr, nullptr},
     0},
    {kAplus15,
     {Object_SizeAtoAplus15_M0X0, Object_SizeAtoAplus15_M0X1, Object_SizeAtoAplus15_M1X0,
      Object_SizeAtoAplus15_M1X1},
     0},
    {k1to15or26,
     {RoomDraw_GetObjectSize_1to15or26_M0X0, RoomDraw_GetObjectSize_1to15or26_M0X1, nullptr,
      nullptr},
     0},
    {k1to15or32,
     {RoomDraw_GetObjectSize_1to15or32_M0X0, RoomDraw_GetObjectSize_1to15or32_M0X1, nullptr,
      nullptr},
     0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

class SizeDecoders : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(k1to16, kDecoders);
    fx_.start(kRows, kRowCount);
  }
  // Size fields as words (high bytes given), base in A, $0E pre-set.
  static void set_up(GameFixture &f, GameWidth w, uint16_t b2, uint16_t b4, uint16_t a) {
    f.wram16(0x7E00B2, b2);
    f.wram16(0x7E00B4, b4);
    f.wram16(0x7E000E, 0x7171);
    f.set_width(w);
    f.cpu().A = a;
    f.cpu().X = (w & 1) ? 0x33 : 0x1233;
    f.cpu().Y = (w & 1) ? 0x44 : 0x4344;
  }
  GameFixture fx_;
};

TEST(SizeDecoderLayout, BlocksSitAtTheirAddresses) {
  Asm816 a(k1to16);
  ASSERT_TRUE(a.assemble(kDecoders)) << a.error();
  ASSERT_TRUE(a.finish()) << a.error();
  EXPECT_EQ(a.label("aplus15"), kAplus15);
  EXPECT_EQ(a.label("ret15"), 0x01B0BDu);
  EXPECT_EQ(a.label("or26"), k1to15or26);
  EXPECT_EQ(a.label("s26"), 0x01B0C9u);
  EXPECT_EQ(a.label("ret26"), 0x01B0CBu);
  EXPECT_EQ(a.label("or32"), k1to15or32);
  EXPECT_EQ(a.label("s32"), 0x01B0D7u);
  EXPECT_EQ(a.label("ret32"), 0x01B0D9u);
}

// The decoded count of each decoder over the corner cases of the fields, at
// both index widths: $B2 and A hold it afterwards.
TEST_F(SizeDecoders, Counts) {
  struct Case {
    uint16_t b2, b4;
    uint16_t to16, or26, or32;
  };
  const Case cases[] = {
      {0, 0, 1, 26, 32}, {3, 3, 16, 15, 15}, {0, 1, 2, 1, 1}, {1, 0, 5, 4, 4}, {2, 3, 12, 11, 11}};
  for (const Case &c : cases) {
    for (GameWidth w : {kM0X0, kM0X1}) {
      SCOPED_TRACE(testing::Message() << "b2 " << c.b2 << " b4 " << c.b4 << " w " << int(w));
      const std::pair<uint32_t, uint16_t> runs[] = {
          {k1to16, c.to16}, {k1to15or26, c.or26}, {k1to15or32, c.or32}};
      for (const auto &[pc, want] : runs) {
        fx_.start(kRows, kRowCount);
        set_up(fx_, w, c.b2, c.b4, 0x5A5A);
        fx_.call(pc, w);
        EXPECT_EQ(fx_.wram16(0x7E00B2), want) << std::hex << pc;
        EXPECT_EQ(fx_.cpu().A, want) << std::hex << pc;
      }
    }
  }
}

// Which bytes each decoder writes: the base and the cleared $B4 only for the
// two adding forms.
TEST_F(SizeDecoders, WritesOnlyTheirBytes) {
  set_up(fx_, kM0X0, 1, 2, 0x5A5A);
  fx_.call(k1to16, kM0X0);
  fx_.expect_wram_changes({{0x7E00B2, 7}, {0x7E00B4, 0}, {0x7E000E, 1}, {0x7E000F, 0}});
  fx_.start(kRows, kRowCount);
  set_up(fx_, kM0X1, 1, 2, 0x0030);
  fx_.call(kAplus15, kM0X1);
  fx_.expect_wram_changes({{0x7E00B2, 0x36}, {0x7E00B4, 0}, {0x7E000E, 0x30}, {0x7E000F, 0}});
  for (uint32_t pc : {k1to15or26, k1to15or32}) {
    fx_.start(kRows, kRowCount);
    set_up(fx_, kM0X0, 1, 2, 0x5A5A);
    fx_.call(pc, kM0X0);
    fx_.expect_wram_changes({{0x7E00B2, 6}});
  }
}

// The 8-bit body moves single bytes: $B3, $B5 and $0F keep their values and
// the sum wraps at 256 with the carry set.
TEST_F(SizeDecoders, EightBitBodyWrapsAndKeepsHighBytes) {
  for (GameWidth w : {kM1X0, kM1X1}) {
    fx_.start(kRows, kRowCount);
    set_up(fx_, w, 0xEE00, 0xDD01, 0xABFF);
    fx_.call(kAplus15, w);
    fx_.expect_wram_changes({{0x7E00B4, 0}, {0x7E000E, 0xFF}});
    EXPECT_EQ(fx_.wram16(0x7E00B2), 0xEE00);
    EXPECT_EQ(fx_.cpu().A, 0xAB00);
    EXPECT_TRUE(fx_.cpu().c);
    EXPECT_TRUE(fx_.cpu().z);
  }
}

// The carry out of the second shift enters the sum (no CLC): bit 6 of the $B2
// byte, bit 14 of the $B2 word.
TEST_F(SizeDecoders, ShiftCarryJoinsTheSum) {
  set_up(fx_, kM1X1, 0x0040, 0x0000, 0x0005);
  fx_.call(kAplus15, kM1X1);
  EXPECT_EQ(fx_.wram8(0x7E00B2), 0x06);
  fx_.start(kRows, kRowCount);
  set_up(fx_, kM0X0, 0x4000, 0x0000, 0x0005);
  fx_.call(kAplus15, kM0X0);
  EXPECT_EQ(fx_.wram16(0x7E00B2), 0x0006);
}

// With an 8-bit accumulator the three fixed-base decoders have no native
// entry: the interpreter runs their bytes.
TEST_F(SizeDecoders, EightBitAccumulatorRunsInTheInterpreter) {
  for (uint32_t pc : {k1to16, k1to15or26, k1to15or32}) {
    EXPECT_FALSE(fx_.has_native(pc, kM1X1));
    EXPECT_FALSE(fx_.has_native(pc, kM1X0));
  }
  EXPECT_TRUE(fx_.has_native(kAplus15, kM1X1));
}

TEST_F(SizeDecoders, MatchesTheInterpreter) {
  struct Case {
    uint32_t pc;
    GameWidth w;
    uint16_t b2, b4, a;
  };
  const Case cases[] = {
      {k1to16, kM0X0, 0, 0, 0},
      {k1to16, kM0X1, 3, 2, 0},
      {kAplus15, kM0X0, 2, 1, 0x0100},
      {kAplus15, kM0X1, 0x4003, 0x0003, 0xFFF0},
      {kAplus15, kM1X0, 0x1241, 0x3402, 0x99FF},
      {kAplus15, kM1X1, 0, 1, 0x00FF},
      {k1to15or26, kM0X0, 0, 0, 0},
      {k1to15or26, kM0X1, 1, 3, 0},
      {k1to15or32, kM0X0, 0, 0, 0},
      {k1to15or32, kM0X1, 3, 0, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.pc << " w" << int(c.w) << " b2 " << c.b2);
    EXPECT_EQ(fx_.compare_with_interpreter(
                  c.pc, c.w, [&](GameFixture &f) { set_up(f, c.w, c.b2, c.b4, c.a); }),
              "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

}  // namespace
