// Master-clock to chip-cycle conversion shared by the coprocessors.
#include "hw/coproc_clock.h"

#include <gtest/gtest.h>

namespace {

constexpr uint64_t kChip = 7600000;

// Exact floor((delta * chip + remainder) / master) and its remainder, in 128 bits.
uint64_t exact_cycles(uint64_t delta, uint32_t &remainder) {
  const unsigned __int128 scaled = (unsigned __int128)delta * kChip + remainder;
  remainder = uint32_t(scaled % kCoprocMasterHz);
  return uint64_t(scaled / kCoprocMasterHz);
}

TEST(CoprocClock, MatchesTheExactQuotientForShortAndVeryLongGaps) {
  const uint64_t gaps[] = {0,
                           1,
                           2,
                           kCoprocMasterHz - 1,
                           kCoprocMasterHz,
                           12345678,
                           uint64_t(1) << 40,
                           (uint64_t(1) << 63) + 977,
                           UINT64_MAX};
  for (uint64_t gap : gaps) {
    for (uint32_t start : {0u, 1u, uint32_t(kCoprocMasterHz - 1), UINT32_MAX}) {
      uint32_t mine = start, exact = start;
      EXPECT_EQ((coproc_master_to_cycles<kChip, kCoprocMasterHz>(gap, mine)),
                exact_cycles(gap, exact))
          << "gap " << gap << " remainder " << start;
      EXPECT_EQ(mine, exact) << "gap " << gap << " remainder " << start;
    }
  }
}

TEST(CoprocClock, SmallStepsAddUpToOneLongStep) {
  uint32_t stepped = 0;
  uint64_t total = 0, elapsed = 0;
  for (uint64_t step = 1; elapsed < 3 * kCoprocMasterHz; step = step * 7 % 1000 + 1) {
    total += coproc_master_to_cycles<kChip, kCoprocMasterHz>(step, stepped);
    elapsed += step;
  }
  uint32_t whole = 0;
  EXPECT_EQ((coproc_master_to_cycles<kChip, kCoprocMasterHz>(elapsed, whole)), total);
  EXPECT_EQ(whole, stepped);
}

TEST(CoprocClock, AClockThatStandsOrMovesBackOnlyReanchors) {
  uint64_t anchor = UINT64_MAX;  // never run: the first call only takes the time
  uint32_t remainder = 0;
  uint64_t cycles = 99;
  EXPECT_FALSE((coproc_advance_to<kChip, kCoprocMasterHz>(anchor, 5000, remainder, cycles)));
  EXPECT_EQ(anchor, 5000u);
  EXPECT_EQ(cycles, 99u);
  EXPECT_FALSE((coproc_advance_to<kChip, kCoprocMasterHz>(anchor, 5000, remainder, cycles)));
  EXPECT_FALSE((coproc_advance_to<kChip, kCoprocMasterHz>(anchor, 100, remainder, cycles)));
  EXPECT_EQ(anchor, 100u);
  EXPECT_EQ(remainder, 0u);
  // From the new anchor, one second of master clocks is one second of chip cycles.
  ASSERT_TRUE((
      coproc_advance_to<kChip, kCoprocMasterHz>(anchor, 100 + kCoprocMasterHz, remainder, cycles)));
  EXPECT_EQ(cycles, kChip);
  EXPECT_EQ(anchor, 100 + kCoprocMasterHz);
  EXPECT_EQ(remainder, 0u);
}

}  // namespace
