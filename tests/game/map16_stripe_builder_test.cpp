// The map16 stripe builders: one column or row of the map16 buffer gathered
// into the ring at $0500 by tile-map slot and converted into upload records at
// $7E:1100 + ($0E).
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "overworld_stripe_code.h"
#include "support/asm816.h"
#include "support/game_fixture.h"

namespace {

using ow_stripe::map16_at;
using ow_stripe::tile_word;

class Map16StripeBuilder : public ::testing::Test {
 protected:
  void SetUp() override {
    ow_stripe::put_rom(fx_);
    fx_.start();
  }
  // Position, scroll bits and write offset, with the control word the caller
  // stores at $1100.
  static void set_up(GameFixture &f, GameWidth w, uint16_t pos, uint16_t col, uint16_t row,
                     uint16_t bits, uint16_t control) {
    ow_stripe::put_map(f);
    f.wram16(0x7E0084, pos);
    f.wram16(0x7E0086, col);
    f.wram16(0x7E0088, row);
    f.wram16(0x7E0416, bits);
    f.wram16(0x7E1100, control);
    f.wram16(0x7E000E, 2);
    f.set_width(w);
  }
  // Checks that exactly the bytes of `want` that differ from their values
  // before the call changed.
  void expect_exactly(const std::map<uint32_t, uint16_t> &words,
                      const std::map<uint32_t, uint8_t> &before) {
    std::vector<std::pair<uint32_t, uint8_t>> diff;
    for (const auto &[a, v] : words)
      for (int b = 0; b < 2; b++) {
        const uint8_t byte = uint8_t(v >> (8 * b));
        if (before.at(a + b) != byte) diff.emplace_back(a + b, byte);
      }
    fx_.expect_wram_changes(diff);
  }
  std::map<uint32_t, uint8_t> snapshot(const std::map<uint32_t, uint16_t> &words) {
    std::map<uint32_t, uint8_t> before;
    for (const auto &[a, v] : words) {
      before[a] = fx_.wram8(a);
      before[a + 1] = fx_.wram8(a + 1);
    }
    return before;
  }
  GameFixture fx_;
};

TEST(Map16StripeLayout, RoutinesSitAtTheirAddresses) {
  Asm816 a(ow_stripe::kOrigin);
  ASSERT_TRUE(a.assemble(ow_stripe::kSource)) << a.error();
  ASSERT_TRUE(a.finish()) << a.error();
  const std::pair<const char *, uint32_t> at[] = {
      {"transition", 0x02F20E}, {"t_north", 0x02F218},  {"t_finish", 0x02F21F},
      {"t_widths", 0x02F235},   {"t_south", 0x02F238},  {"t_west", 0x02F241},
      {"t_east", 0x02F24A},     {"scroll", 0x02F273},   {"s_close", 0x02F283},
      {"s_widths", 0x02F299},   {"s_last", 0x02F29B},   {"t_none", 0x02F2A2},
      {"e_east", 0x02F2A5},     {"e_west", 0x02F2AC},   {"e_south", 0x02F2B3},
      {"e_south2", 0x02F2BA},   {"e_north", 0x02F2C8},  {"e_north2", 0x02F2CF},
      {"check_n", 0x02F2DD},    {"step_n", 0x02F2F1},   {"n_step", 0x02F300},
      {"n_ret", 0x02F310},      {"check_s", 0x02F311},  {"step_s", 0x02F325},
      {"s_step", 0x02F334},     {"s_ret", 0x02F344},    {"check_w", 0x02F345},
      {"w_loop", 0x02F349},     {"w_test", 0x02F353},   {"step_w", 0x02F363},
      {"w_step", 0x02F372},     {"w_ret", 0x02F37E},    {"check_e", 0x02F37F},
      {"e_loop", 0x02F383},     {"e_test", 0x02F38D},   {"step_e", 0x02F39D},
      {"e_step", 0x02F3AC},     {"e_ret", 0x02F3B8},    {"build_x", 0x02F3B9},
      {"x_gather", 0x02F3DB},   {"x_addr", 0x02F418},   {"x_call", 0x02F42A},
      {"conv_x", 0x02F435},     {"x_conv", 0x02F449},   {"x_end", 0x02F47A},
      {"build_y", 0x02F482},    {"y_gather", 0x02F4A5}, {"y_addr", 0x02F4DA},
      {"y_call", 0x02F4FA},     {"conv_y", 0x02F50A},   {"y_conv", 0x02F511},
      {"y_end", 0x02F542}};
  for (const auto &[name, addr] : at) EXPECT_EQ(a.label(name), addr) << name;
  EXPECT_EQ(a.pc(), 0x02F54Au);
}

// A column: each map16 word goes to the ring slot of its tile-map row (row 30
// first, wrapping to 0), the upper half (ring slots 0-15) and the lower half
// (16-31) each become a left and a right record at the VRAM column of $86.
TEST_F(Map16StripeBuilder, ColumnRecords) {
  struct Case {
    uint16_t bits, col, vram;
  };
  const Case cases[] = {
      {0x0001, 15, 0x001E}, {0x0002, 16, 0x0400}, {0x0000, 31, 0x041E}, {0x0006, 3, 0x0006}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.bits);
    fx_.start();
    set_up(fx_, kM0X0, 0x0A40, c.col, 30, c.bits, 0x8040);
    const uint16_t start = uint16_t(0x0A40 - ((c.bits & 2) ? 0x0006 : 0x0100));
    const int r0 = start / 0x80, c0 = (start % 0x80) / 2;
    std::map<uint32_t, uint16_t> want;
    uint16_t ring[32];
    for (int k = 0; k < 32; k++) ring[(30 + k) & 31] = map16_at(r0 + k, c0);
    for (int s = 0; s < 32; s++) want[0x7E0500 + 2 * s] = ring[s];
    for (int h = 0; h < 2; h++) {
      const uint32_t rec = 0x7E1102 + h * 0x84;
      const uint16_t a = uint16_t(c.vram + h * 0x800);
      want[rec] = a;
      want[rec + 0x42] = uint16_t(a + 1);
      for (int i = 0; i < 16; i++) {
        const uint16_t n = ring[16 * h + i];
        want[rec + 2 + 4 * i] = tile_word(n, 0);
        want[rec + 4 + 4 * i] = tile_word(n, 2);
        want[rec + 0x44 + 4 * i] = tile_word(n, 1);
        want[rec + 0x46 + 4 * i] = tile_word(n, 3);
      }
    }
    want[0x7E0000] = uint16_t(c.vram + 0x800);
    want[0x7E0002] = 0x0040;  // ring read offset; the counter's high byte at $04 is 0
    want[0x7E0004] = 0;
    want[0x7E0006] = 0;
    want[0x7E000C] = uint16_t(c.vram + 0x800);
    want[0x7E000E] = 0x010A;
    const auto before = snapshot(want);
    fx_.call(0x02F3B9, kM0X0);
    expect_exactly(want, before);
    EXPECT_EQ(fx_.cpu().A, 0x010A);
    EXPECT_EQ(fx_.cpu().m, 0);
  }
}

// A row: along the buffer row from its ring slot ($86 = 29 wraps to 0), the left
// half and the right half each one record, the top tile row then the bottom.
TEST_F(Map16StripeBuilder, RowRecords) {
  struct Case {
    uint16_t bits, row, vram;
  };
  const Case cases[] = {{0x0008, 15, 0x03C0},
                        {0x0004, 16, 0x0800},
                        {0x0000, 0, 0x0000},
                        {0x0005, 31, 0x0BC0},
                        {0x000A, 1, 0x0040}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.bits);
    fx_.start();
    set_up(fx_, kM0X0, 0x0C20, 29, c.row, c.bits, 0x0080);
    const uint16_t start = uint16_t(0x0C20 - ((c.bits & 4) ? 0x0A04 : 0x0006));
    const int r0 = start / 0x80, c0 = (start % 0x80) / 2;
    std::map<uint32_t, uint16_t> want;
    uint16_t ring[32];
    for (int k = 0; k < 32; k++) ring[(29 + k) & 31] = map16_at(r0, c0 + k);
    for (int s = 0; s < 32; s++) want[0x7E0500 + 2 * s] = ring[s];
    for (int h = 0; h < 2; h++) {
      const uint32_t rec = 0x7E1102 + h * 0x82;
      want[rec] = uint16_t(c.vram + h * 0x400);
      for (int i = 0; i < 16; i++) {
        const uint16_t n = ring[16 * h + i];
        want[rec + 2 + 4 * i] = tile_word(n, 0);
        want[rec + 4 + 4 * i] = tile_word(n, 1);
        want[rec + 0x42 + 4 * i] = tile_word(n, 2);
        want[rec + 0x44 + 4 * i] = tile_word(n, 3);
      }
    }
    want[0x7E0000] = c.vram;
    want[0x7E0002] = 0x0040;
    want[0x7E0004] = 0;
    want[0x7E0006] = 0;
    want[0x7E000C] = uint16_t(c.vram + 0x400);
    want[0x7E000E] = 0x0106;
    const auto before = snapshot(want);
    fx_.call(0x02F482, kM0X0);
    expect_exactly(want, before);
    EXPECT_EQ(fx_.cpu().A, 0x0106);
  }
}

// Map16 numbers whose eight-fold offset passes 16 bits' $8000 read their words
// from bank $10 (here work RAM at $10:0800); past $FFFF the offset wraps.
TEST_F(Map16StripeBuilder, LargeMap16NumbersReadPastTheBank) {
  ow_stripe::put_map(fx_);
  fx_.wram16(0x7E0084, 0x0100);  // row 2, column 0: starts at row 0 going east
  fx_.wram16(0x7E0086, 0);
  fx_.wram16(0x7E0088, 0);
  fx_.wram16(0x7E0416, 0x0001);
  fx_.wram16(0x7E000E, 2);
  fx_.wram16(0x7E2000, 0x1100);  // 8n = $8800: $10:0800
  fx_.wram16(0x7E2080, 0x2001);  // 8n = $10008: the definition of 1
  const uint16_t far[4] = {0x1234, 0x5678, 0x9ABC, 0xDEF0};
  for (int q = 0; q < 4; q++) fx_.wram16(0x7E0800 + 2 * q, far[q]);
  fx_.set_width(kM0X0);
  fx_.call(0x02F3B9, kM0X0);
  EXPECT_EQ(fx_.wram16(0x7E1104), far[0]);
  EXPECT_EQ(fx_.wram16(0x7E1106), far[2]);
  EXPECT_EQ(fx_.wram16(0x7E1146), far[1]);
  EXPECT_EQ(fx_.wram16(0x7E1148), far[3]);
  EXPECT_EQ(fx_.wram16(0x7E1108), tile_word(1, 0));
  EXPECT_EQ(fx_.wram16(0x7E114A), tile_word(1, 1));
}

// Both builders and their second entries against the interpreter, at both
// index widths, over the scroll bits, tile-map slots and ring offsets.
TEST_F(Map16StripeBuilder, MatchesTheInterpreter) {
  struct Case {
    uint16_t pos, col, row, bits;
  };
  const Case cases[] = {{0x0A40, 15, 31, 0x0001}, {0x0C20, 16, 16, 0x0002},
                        {0x0800, 0, 15, 0x0004},  {0x1232, 31, 0, 0x0008},
                        {0x0F82, 7, 9, 0x0006},   {0x0E10, 20, 3, 0x0009}};
  for (uint32_t entry : {0x02F3B9u, 0x02F482u}) {
    for (GameWidth w : {kM0X0, kM0X1}) {
      for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << entry << " " << int(w) << " " << c.pos);
        ASSERT_TRUE(fx_.has_native(entry, w));
        EXPECT_EQ(
            fx_.compare_with_interpreter(
                entry, w, [&](GameFixture &f) { set_up(f, w, c.pos, c.col, c.row, c.bits, 0); }),
            "");
        EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
      }
    }
  }
  // The second entries alone: A = ring offset, $00 = VRAM address, Y = offset.
  for (uint32_t entry : {0x02F435u, 0x02F50Au}) {
    for (GameWidth w : {kM0X0, kM0X1}) {
      SCOPED_TRACE(testing::Message() << std::hex << entry << " " << int(w));
      EXPECT_EQ(fx_.compare_with_interpreter(entry, w,
                                             [&](GameFixture &f) {
                                               set_up(f, w, 0, 0, 0, 0, 0);
                                               for (int s = 0; s < 32; s++)
                                                 f.wram16(0x7E0500 + 2 * s, uint16_t(s * 29 + 1));
                                               f.wram16(0x7E0000, 0x0C1E);
                                               f.cpu().A = 0x0010;
                                               f.cpu().Y = 0x0044;
                                             }),
                "");
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    }
  }
}

}  // namespace
