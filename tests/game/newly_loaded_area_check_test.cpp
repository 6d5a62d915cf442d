// The newly-loaded-area checks: a scroll edge is stepped only inside the map16
// buffer, and its stripe built only for areas whose byte at $02:F88D is 0.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "overworld_stripe_code.h"
#include "support/game_fixture.h"

#define DECLARE_VARIANTS(Name)    \
  int Name##_M0X0(CpuState *cpu); \
  int Name##_M0X1(CpuState *cpu); \
  int Name##_M1X0(CpuState *cpu); \
  int Name##_M1X1(CpuState *cpu);
DECLARE_VARIANTS(CheckForNewlyLoadedMapAreas_North)
DECLARE_VARIANTS(CheckForNewlyLoadedMapAreas_South)
DECLARE_VARIANTS(CheckForNewlyLoadedMapAreas_West)
DECLARE_VARIANTS(CheckForNewlyLoadedMapAreas_East)
int bank_02_F2F1_M0X0(CpuState *cpu);
int bank_02_F325_M0X0(CpuState *cpu);
int bank_02_F363_M0X0(CpuState *cpu);
int bank_02_F39D_M0X0(CpuState *cpu);

namespace {

#define ALL_VARIANTS(Name) \
  { Name##_M0X0, Name##_M0X1, Name##_M1X0, Name##_M1X1 }
const DispatchEntry kRows[] = {
    {0x02F2DD, ALL_VARIANTS(CheckForNewlyLoadedMapAreas_North), 0},
    {0x02F2F1, {bank_02_F2F1_M0X0, nullptr, nullptr, nullptr}, 0},
    {0x02F311, ALL_VARIANTS(CheckForNewlyLoadedMapAreas_South), 0},
    {0x02F325, {bank_02_F325_M0X0, nullptr, nullptr, nullptr}, 0},
    {0x02F345, ALL_VARIANTS(CheckForNewlyLoadedMapAreas_West), 0},
    {0x02F363, {bank_02_F363_M0X0, nullptr, nullptr, nullptr}, 0},
    {0x02F37F, ALL_VARIANTS(CheckForNewlyLoadedMapAreas_East), 0},
    {0x02F39D, {bank_02_F39D_M0X0, nullptr, nullptr, nullptr}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

constexpr uint32_t kNorth = 0x02F2DD, kSouth = 0x02F311, kWest = 0x02F345, kEast = 0x02F37F;

// Builder stand-ins (interpreted): the position they were called with goes to
// $1100 + ($0E), then $0E advances by the builder's own amount.
const char kRowBuilder[] =
    ".a16\n.i16\nLDX $0E\nLDA $84\nSTA $1100,X\nTXA\nCLC\nADC #$0104\nSTA $0E\nRTS\n";
const char kColumnBuilder[] =
    ".a16\n.i16\nLDX $0E\nLDA $84\nSTA $1100,X\nTXA\nCLC\nADC #$0108\nSTA $0E\nRTS\n";

// Area 5 is brought in without stripes; the byte after area 2 is not 0 (only
// the area's own byte counts); area $0101 (past a byte-wide index) is one
// without stripes while area 1 is not.
uint8_t area_byte(int a) {
  return (a == 5 || a == 3) ? 0x01 : 0x00;
}

class NewlyLoadedAreaCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    ow_stripe::put_rom(fx_, area_byte);
    fx_.rom().put8(0x02F88D + 0x0101, 0x02);
    fx_.code(0x02F482, kRowBuilder);
    fx_.code(0x02F3B9, kColumnBuilder);
  }
  struct Case {
    uint32_t entry;
    uint16_t pos, area;
    bool stepped, built;
    uint16_t pos_out, slot_out, a_out;
  };
  void run(const Case &c, GameWidth w) {
    fx_.start(kRows, kRowCount);
    fx_.cpu().DB = 0x7E;
    fx_.wram16(0x7E0084, c.pos);
    fx_.wram16(0x7E0086, 0);
    fx_.wram16(0x7E0088, 0);
    fx_.wram16(0x7E008A, c.area);
    fx_.set_width(w);
    fx_.call(c.entry, w);
    const bool row = c.entry == kNorth || c.entry == kSouth;
    std::map<uint32_t, uint16_t> want;
    if (c.stepped) {
      want[0x7E0084] = c.pos_out;
      want[row ? 0x7E0088 : 0x7E0086] = c.slot_out;
    }
    if (c.built) {
      want[0x7E1100] = row ? 0x0080 : 0x8040;
      want[0x7E1102] = c.pos;  // the builder ran before the step
      want[0x7E000E] = row ? 0x0106 : 0x010A;
    }
    std::vector<std::pair<uint32_t, uint8_t>> diff;
    for (const auto &[a, v] : want)
      for (int b = 0; b < 2; b++)
        if (uint8_t(v >> 8 * b) != ((a == 0x7E0084   ? c.pos
                                     : a == 0x7E008A ? c.area
                                                     : 0) >>
                                        8 * b &
                                    0xFF))
          diff.emplace_back(a + b, uint8_t(v >> 8 * b));
    fx_.expect_wram_changes(diff);
    EXPECT_EQ(fx_.cpu().A, c.a_out);
    EXPECT_EQ(fx_.cpu().m, 0);
    EXPECT_EQ(fx_.cpu().x, 0);
  }
  GameFixture fx_;
};

TEST_F(NewlyLoadedAreaCheck, BordersAndAreaBytes) {
  const Case cases[] = {
      // North: row 0 refused (A = $84), row 1 built and stepped, row 0 -> 31.
      {kNorth, 0x007E, 0, false, false, 0, 0, 0x007E},
      {kNorth, 0x0080, 0, true, true, 0x0000, 31, 31},
      {kNorth, 0xFF80, 0, false, false, 0, 0, 0xFF80},  // difference negative: refused
      // South: up to row 47 built; from row 48 ($1800) refused.
      {kSouth, 0x17FE, 0, true, true, 0x187E, 1, 1},
      {kSouth, 0x187E, 0, false, false, 0, 0, 0x187E},
      {kSouth, 0x1800, 0, false, false, 0, 0, 0x1800},
      // West: column 0 refused with A = the remainder 0; column 1 built.
      {kWest, 0x0400, 0, false, false, 0, 0, 0x0000},
      {kWest, 0x0402, 0, true, true, 0x0400, 31, 31},
      {kWest, 0x0002, 0, true, true, 0x0000, 31, 31},
      // East: column 47 (remainder $5E) built; column 48 refused (A = $60).
      {kEast, 0x045E, 0, true, true, 0x0460, 1, 1},
      {kEast, 0x0460, 0, false, false, 0, 0, 0x0060},
      {kEast, 0x007E, 0, false, false, 0, 0, 0x007E},
      // Areas whose byte is not 0: stepped without a stripe.
      {kNorth, 0x0880, 5, true, false, 0x0800, 31, 31},
      {kSouth, 0x0880, 5, true, false, 0x0900, 1, 1},
      {kWest, 0x0882, 5, true, false, 0x0880, 31, 31},
      {kEast, 0x0882, 5, true, false, 0x0884, 1, 1},
      // Only the area's own byte counts; the index is the whole word.
      {kEast, 0x0882, 2, true, true, 0x0884, 1, 1},
      {kEast, 0x0882, 0x0101, true, false, 0x0884, 1, 1},
  };
  for (const Case &c : cases) {
    for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
      SCOPED_TRACE(testing::Message()
                   << std::hex << c.entry << " " << c.pos << " " << c.area << " " << int(w));
      run(c, w);
    }
  }
}

// With the real builders, against the interpreter: refused, built and
// stepped-only cases at every entry width.
TEST(NewlyLoadedAreaCheckReal, MatchesTheInterpreter) {
  GameFixture fx;
  ow_stripe::put_rom(fx, area_byte);
  fx.start();
  struct Case {
    uint32_t entry;
    uint16_t pos, area;
  };
  const Case cases[] = {{kNorth, 0x007E, 0}, {kNorth, 0x0A42, 0}, {kNorth, 0x0A42, 5},
                        {kSouth, 0x1800, 0}, {kSouth, 0x0A42, 0}, {kWest, 0x0A00, 0},
                        {kWest, 0x1A42, 0},  {kWest, 0x0A42, 3},  {kEast, 0x0A60, 0},
                        {kEast, 0x0A5E, 0},  {kEast, 0x0A42, 5}};
  for (const Case &c : cases) {
    for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
      SCOPED_TRACE(testing::Message() << std::hex << c.entry << " " << c.pos << " " << int(w));
      ASSERT_TRUE(fx.has_native(c.entry, w));
      EXPECT_EQ(fx.compare_with_interpreter(c.entry, w,
                                            [&](GameFixture &f) {
                                              ow_stripe::put_map(f);
                                              f.wram16(0x7E0084, c.pos);
                                              f.wram16(0x7E0086, 17);
                                              f.wram16(0x7E0088, 30);
                                              f.wram16(0x7E008A, c.area);
                                              f.wram16(0x7E0416, 0x0001);
                                              f.set_width(w);
                                            }),
                "");
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
    }
  }
}

}  // namespace
