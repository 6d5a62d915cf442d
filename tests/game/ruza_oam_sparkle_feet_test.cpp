// The sparkle on a charged sword, the object at the player's feet and the
// shadow of a fall into the room below: entries written from invented tables,
// their extension bytes, and each routine against the interpreter.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "ruza_oam_helpers_code.h"
#include "support/game_fixture.h"

namespace {

using namespace ruza_oam;

class RuzaOamParts : public ::testing::Test {
 protected:
  void start() {
    put_helpers(fx_);
    fx_.start(kHelperRows, kHelperRowCount);
  }
  GameFixture fx_;
};

// Facing 6 and step 8: the last entry of each table (o = 70, j = 35).
void sparkle_tables(GameFixture &fx, uint16_t word) {
  fx.rom().put16(0x0DAC45 + 70, word);
  fx.rom().put8(0x0DAC8D + 35, 0xF0);
  fx.rom().put8(0x0DACB1 + 35, 0x10);
}

struct SparkleInput {
  uint16_t state = 0x0000;  // word $5D
  uint8_t level = 2, hold = 0x80, step = 8, facing = 6;
  uint16_t palette = 0x0E00;
};

void sparkle_set_up(GameFixture &f, const SparkleInput &in) {
  f.cpu().DB = 0x0D;
  f.cpu().X = 0x0040;
  f.cpu().Y = f.cpu().x ? 0x0034 : 0x1234;
  f.wram16(0x7E005D, in.state);
  f.wram8(0x7EF359, in.level);
  f.wram16(0x7E003A, in.hold);
  f.wram16(0x7E003C, uint16_t(0x5500 | in.step));
  f.wram16(0x7E002F, uint16_t(0x6600 | in.facing));
  f.wram16(0x7E000A, 0xBEEF);
  f.wram16(0x7E000E, 0x7777);
  f.wram_bytes(0x7E0000, {0xF8, 0x50});
  f.wram16(0x7E0064, 0x0100);
  f.wram16(0x7E0346, in.palette);
  f.wram16(0x7E0022, 0x00F8);
  f.wram16(0x7E00E2, 0x0000);
  f.wram_bytes(0x7E0A30, {0xEE, 0xEE});
}

TEST_F(RuzaOamParts, SparkleIsWrittenWhenDue) {
  sparkle_tables(fx_, 0x3A21);
  start();
  for (GameWidth w : {kM0X0, kM0X1}) {
    for (uint16_t palette : {0x0E00, 0x0000}) {
      SparkleInput in;
      in.palette = palette;
      fx_.start(kHelperRows, kHelperRowCount);
      fx_.set_width(w);
      sparkle_set_up(fx_, in);
      const uint16_t y = fx_.cpu().Y;
      fx_.call(0x0DACD5, w);
      // X $F8 + $10 wraps to $08; the ninth bit comes from $00F8 + $10.
      const uint8_t attr_hi = palette ? 0x0B : 0x07;
      fx_.expect_wram_changes({{0x7E000E, 0x00},
                               {0x7E000F, 0x00},
                               {0x7E0044, 0xF0},
                               {0x7E0045, 0x10},
                               {0x7E03FA, 0x01},
                               {0x7E0840, 0x08},
                               {0x7E0841, 0x40},
                               {0x7E0842, 0x21},
                               {0x7E0843, attr_hi},
                               {0x7E0A30, 0x01},
                               {0x7E0A31, 0x00}});
      EXPECT_EQ(fx_.cpu().X, 0x0044);
      EXPECT_EQ(fx_.cpu().Y, y);
      EXPECT_EQ(fx_.cpu().A, 0xBEEF);
      EXPECT_EQ(
          fx_.compare_with_interpreter(0x0DACD5, w, [&](GameFixture &f) { sparkle_set_up(f, in); }),
          "");
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    }
  }
}

TEST_F(RuzaOamParts, SparkleIsNotDue) {
  sparkle_tables(fx_, 0x3A21);
  start();
  std::vector<SparkleInput> cases;
  SparkleInput in;
  in.state = 0x0100;
  cases.push_back(in);
  for (uint8_t level : {0x00, 0x01, 0xFF}) {
    in = SparkleInput();
    in.level = level;
    cases.push_back(in);
  }
  in = SparkleInput();
  in.hold = 0x40;
  cases.push_back(in);
  in = SparkleInput();
  in.step = 9;
  cases.push_back(in);
  for (GameWidth w : {kM0X0, kM0X1}) {
    for (const SparkleInput &c : cases) {
      fx_.start(kHelperRows, kHelperRowCount);
      fx_.set_width(w);
      sparkle_set_up(fx_, c);
      const uint16_t y = fx_.cpu().Y;
      fx_.call(0x0DACD5, w);
      fx_.expect_wram_changes({{0x7E000E, 0x00}, {0x7E000F, 0x00}});
      EXPECT_EQ(fx_.cpu().X, 0x0040);
      EXPECT_EQ(fx_.cpu().Y, y);
      EXPECT_EQ(fx_.cpu().A, 0xBEEF);
      EXPECT_EQ(
          fx_.compare_with_interpreter(0x0DACD5, w, [&](GameFixture &f) { sparkle_set_up(f, c); }),
          "");
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    }
  }
}

TEST_F(RuzaOamParts, SparkleWordFFFFMeansNone) {
  sparkle_tables(fx_, 0xFFFF);
  start();
  fx_.set_width(kM0X0);
  sparkle_set_up(fx_, SparkleInput());
  fx_.call(0x0DACD5, kM0X0);
  fx_.expect_wram_changes({{0x7E000E, 0x00}, {0x7E000F, 0x00}});
  EXPECT_EQ(fx_.cpu().X, 0x0040);
}

// Foot object: shield level 1 gives the first row 3, facing 2 adds 1: row 4.
// Layout selector 2 points at the slot list $0D:9100, slot layout 5 at $30;
// the OAM base offset $0100 puts the pair at $0930 and $0934.
void foot_tables(GameFixture &fx) {
  fx.rom().put_bytes(0x0DAECA, {0x01, 0x02, 0x03, 0x00, 0x03, 0x05, 0x07});
  fx.rom().put8(0x0D98DB + 4, 0x0C);
  fx.rom().put8(0x0D98E7 + 4, 0xF4);
  fx.rom().put16(0x0DA11C + 2, 0x9100);
  fx.rom().put8(0x0D9105, 0x30);
  for (int t = 0; t <= 0x32; t += 2) fx.rom().put16(0x0D85CF + t, uint16_t(0xF000 | t));
}

void foot_set_up(GameFixture &f, uint8_t kind, uint8_t step, uint8_t frame, uint8_t count,
                 uint8_t baseX = 0x40) {
  f.cpu().DB = 0x0D;
  f.wram_bytes(0x7E0000, {baseX, 0x60});
  f.wram16(0x7E0004, 0x0005);
  f.wram16(0x7E0072, 0x0002);
  f.wram8(0x7E002E, step);
  f.wram8(0x7E0323, 0x02);
  f.wram8(0x7E0351, kind);
  f.wram16(0x7E0352, 0x0100);
  f.wram8(0x7E0354, 0x07);
  f.wram8(0x7E0355, frame);
  f.wram8(0x7E0356, count);
  f.wram16(0x7E035D, 0x0200);
  f.wram8(0x7EF35A, 0x01);
  f.wram_bytes(0x7E0A6C, {0xEE, 0xEE});
}

// The pair drawn from tile offset t at X x, Y $6C.
std::vector<std::pair<uint32_t, uint8_t>> foot_pair(uint8_t t, uint8_t x) {
  const uint16_t first = uint16_t(((0xF000 | t) & 0xCFFF) | 0x0200);
  const uint16_t second = uint16_t(0xF000 | (t + 2) | 0x0200);
  return {{0x7E0930, x},
          {0x7E0931, 0x6C},
          {0x7E0932, uint8_t(first)},
          {0x7E0933, uint8_t(first >> 8)},
          {0x7E0934, uint8_t(x + 8)},
          {0x7E0935, 0x6C},
          {0x7E0936, uint8_t(second)},
          {0x7E0937, uint8_t(second >> 8)}};
}

TEST_F(RuzaOamParts, FootObjectAnimatesNineCallsAFrame) {
  foot_tables(fx_);
  start();
  fx_.start(kHelperRows, kHelperRowCount);
  foot_set_up(fx_, 1, 0, 0, 0);
  for (int call = 1; call <= 10; call++) {
    SCOPED_TRACE(call);
    fx_.call(0x0DAED1, kM1X1);
    const uint8_t frame = call <= 8 ? 0 : 1;
    const uint8_t count = uint8_t(call <= 8 ? call : call - 9);
    EXPECT_EQ(fx_.wram8(0x7E0355), frame);
    EXPECT_EQ(fx_.wram8(0x7E0356), count);
    EXPECT_EQ(fx_.wram8(0x7E008D), frame * 4);
    for (const auto &[a, v] : foot_pair(uint8_t(0x14 + 4 * frame), 0x34))
      EXPECT_EQ(fx_.wram8(a), v) << std::hex << a;
    EXPECT_EQ(fx_.wram16(0x7E0A6C), 0x0000);
    EXPECT_EQ(fx_.cpu().m, 1);
    EXPECT_EQ(fx_.cpu().x, 1);
  }
}

TEST_F(RuzaOamParts, FootObjectFrames) {
  struct Case {
    uint8_t kind, step, frame, count, baseX;
    uint8_t t, x, frameAfter, countAfter;
  };
  const Case cases[] = {
      {1, 0, 2, 8, 0x40, 0x14, 0x34, 0, 0},   // frame 3 wraps to 0
      {2, 4, 0, 0, 0x40, 0x24, 0x34, 0, 1},   // step 4: frame 1
      {2, 7, 1, 8, 0x40, 0x30, 0x34, 2, 0},   // step 7: one subtraction only
      {1, 0, 0, 15, 0x08, 0x14, 0xFC, 0, 0},  // count 15 wraps without a frame
  };
  foot_tables(fx_);
  start();
  for (const Case &c : cases) {
    SCOPED_TRACE(int(c.t));
    const auto set_up = [&c](GameFixture &f) {
      foot_set_up(f, c.kind, c.step, c.frame, c.count, c.baseX);
    };
    fx_.start(kHelperRows, kHelperRowCount);
    set_up(fx_);
    std::vector<std::pair<uint32_t, uint8_t>> want = foot_pair(c.t, c.x);
    want.push_back({0x7E0006, c.x});
    want.push_back({0x7E0007, 0x6C});
    want.push_back({0x7E0074, 0x00});
    want.push_back({0x7E0075, 0x91});
    want.push_back({0x7E008D, uint8_t(c.kind == 2 ? c.t - 0x20 : c.t - 0x14)});
    want.push_back({0x7E0355, c.frameAfter});
    want.push_back({0x7E0356, c.countAfter});
    want.push_back({0x7E0A6C, 0x00});
    want.push_back({0x7E0A6D, 0x00});
    // Only the bytes whose value changes.
    std::vector<std::pair<uint32_t, uint8_t>> changed;
    for (const auto &[a, v] : want)
      if (fx_.wram8(a) != v) changed.push_back({a, v});
    std::sort(changed.begin(), changed.end());
    fx_.call(0x0DAED1, kM1X1);
    fx_.expect_wram_changes(changed);
    EXPECT_EQ(fx_.compare_with_interpreter(0x0DAED1, kM1X1, set_up), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

// Fall shadow: slot list $0D:9200 (layout selector 0), pose-index high byte 2
// picks slot 8; base offset 0, so the tiles are at $0808 and $080C.
void fall_tables(GameFixture &fx, uint16_t firstWord) {
  fx.rom().put_bytes(0x0DAE38, {0x02, 0x04, 0x06});
  fx.rom().put16(0x0DA11C, 0x9200);
  fx.rom().put8(0x0D9202, 0x08);
  fx.rom().put16(0x0D85CF + 0, firstWord);
  fx.rom().put16(0x0D85CF + 2, 0x3002);
  fx.rom().put16(0x0D85CF + 4, 0x3004);
  fx.rom().put16(0x0D85CF + 6, 0x3006);
  fx.rom().put16(0x0D85CF + 8, 0x3008);
  fx.rom().put16(0x0D85CF + 10, 0x300A);
}

void fall_set_up(GameFixture &f, uint8_t d) {
  f.cpu().DB = 0x0D;
  f.wram8(0x7E0000, 0x50);
  f.wram16(0x7E0002, 0x0200);
  f.wram16(0x7E0072, 0x0000);
  f.wram8(0x7E0051, 0x80);
  f.wram8(0x7E0020, uint8_t(0x80 - 0x0C - d));
  f.wram8(0x7E00E8, 0x10);
  f.wram16(0x7E0352, 0x0000);
  f.wram16(0x7E035D, 0x0400);
  f.wram_bytes(0x7E0A22, {0xEE, 0xEE, 0xEE});
  f.wram_bytes(0x7E0808, {0x11, 0x22, 0x33, 0x44});
}

TEST_F(RuzaOamParts, FallShadowShapes) {
  fall_tables(fx_, 0x3000);
  start();
  const std::pair<uint8_t, int> cases[] = {{0x2F, 0}, {0x30, 1}, {0x5F, 1},
                                           {0x60, 2}, {0xEF, 2}, {0xF0, 0}};
  for (const auto &[d, k] : cases) {
    SCOPED_TRACE(int(d));
    const auto set_up = [d = d](GameFixture &f) { fall_set_up(f, d); };
    fx_.start(kHelperRows, kHelperRowCount);
    set_up(fx_);
    fx_.call(0x0DAE3B, kM1X1);
    const uint8_t x = uint8_t(0x50 + 2 + 2 * k);
    const uint8_t y = 0x80 - 0x0C - 0x10 + 0x1D;
    const uint16_t w0 = uint16_t(((0x3000 + 4 * k) & 0xCFFF) | 0x0400);
    const uint16_t w1 = uint16_t(((0x3002 + 4 * k) & 0xCFFF) | 0x0400);
    EXPECT_EQ(fx_.wram16(0x7E0808), x | y << 8);
    EXPECT_EQ(fx_.wram16(0x7E080A), w0);
    EXPECT_EQ(fx_.wram16(0x7E080C), uint8_t(x + 8) | y << 8);
    EXPECT_EQ(fx_.wram16(0x7E080E), w1);
    EXPECT_EQ(fx_.wram16(0x7E0A22), 0x0000);
    EXPECT_EQ(fx_.wram8(0x7E0A24), 0xEE);
    EXPECT_EQ(fx_.wram8(0x7E0004), 2);
    EXPECT_EQ(fx_.cpu().m, 1);
    EXPECT_EQ(fx_.cpu().x, 1);
    EXPECT_EQ(fx_.compare_with_interpreter(0x0DAE3B, kM1X1, set_up), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

TEST_F(RuzaOamParts, FallShadowSkipsAMissingTile) {
  fall_tables(fx_, 0xFFFF);
  start();
  const auto set_up = [](GameFixture &f) { fall_set_up(f, 0x10); };
  fx_.start(kHelperRows, kHelperRowCount);
  set_up(fx_);
  fx_.call(0x0DAE3B, kM1X1);
  EXPECT_EQ(fx_.wram16(0x7E0808), 0x2211);
  EXPECT_EQ(fx_.wram16(0x7E080A), 0x4433);
  EXPECT_EQ(fx_.wram16(0x7E080C), 0x5A | 0x81 << 8);
  EXPECT_EQ(fx_.wram16(0x7E080E), 0x0402);
  EXPECT_EQ(fx_.wram16(0x7E0A22), 0x0000);
  EXPECT_EQ(fx_.compare_with_interpreter(0x0DAE3B, kM1X1, set_up), "");
  EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
}

}  // namespace
