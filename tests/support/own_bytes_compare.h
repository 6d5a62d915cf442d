// A native routine against the interpreter running its own instructions while
// everything it calls stays native: for routines whose full interpreted run
// (long loops in their callees) would pass the test binary's interpreter step
// cap. The routine runs once through the game's dispatch table and once through
// a copy of it without the named rows, from one set-up each; the end states and
// CPU cycles must agree.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "runtime/program_module.h"
#include "support/differential.h"
#include "support/game_fixture.h"

extern const DispatchEntry g_dispatch_table[];
extern const uint32_t g_dispatch_table_count;

// The game's rows with no native variant at the given addresses.
inline std::vector<DispatchEntry> dispatch_rows_without(std::initializer_list<uint32_t> pcs) {
  std::vector<DispatchEntry> rows(g_dispatch_table, g_dispatch_table + g_dispatch_table_count);
  for (DispatchEntry &row : rows)
    for (uint32_t pc : pcs)
      if (row.pc24 == pc)
        for (RevozeFunc &v : row.variant) v = nullptr;
  return rows;
}

struct OwnBytesResult {
  std::string diff;  // interpreted first, as diff_compare reports it
  uint64_t nativeCycles = 0, interpretedCycles = 0;
};

// Runs pc24 natively and with `interpreted` (addresses) left to the
// interpreter; `neither` (stand-ins the test puts where long callees were) runs
// in the interpreter on both sides, the rest of the table natively.
inline OwnBytesResult compare_with_own_bytes(GameFixture &fx, uint32_t pc24, GameWidth width,
                                             std::initializer_list<uint32_t> interpreted,
                                             std::initializer_list<uint32_t> neither,
                                             const std::function<void(GameFixture &)> &set_up,
                                             GameFixture::Via via = GameFixture::Via::Jsr) {
  OwnBytesResult out;
  // The tables stay selected after the calls, so they outlive them.
  static std::vector<DispatchEntry> with, without;
  with = dispatch_rows_without(neither);
  without = dispatch_rows_without(interpreted);
  for (DispatchEntry &row : without)
    for (uint32_t pc : neither)
      if (row.pc24 == pc)
        for (RevozeFunc &v : row.variant) v = nullptr;
  fx.start(with.data(), uint32_t(with.size()));
  EXPECT_TRUE(fx.has_native(pc24, width)) << "no native variant to compare";
  if (set_up) set_up(fx);
  EXPECT_EQ(fx.call_unchecked(pc24, width, via), 0) << "native run";
  const GameFixture::State native = fx.state();
  out.nativeCycles = fx.cycles();
  fx.start(without.data(), uint32_t(without.size()));
  EXPECT_FALSE(fx.has_native(pc24, width));
  if (set_up) set_up(fx);
  game_fixture_reset_tier_calls();
  EXPECT_EQ(fx.call_unchecked(pc24, width, via), 0) << "interpreted run";
  EXPECT_GT(game_fixture_tier_calls(), 0u) << "the routine's instructions did not run";
  out.interpretedCycles = fx.cycles();
  out.diff = diff_compare(fx.state(), native);
  return out;
}
inline OwnBytesResult compare_with_own_bytes(GameFixture &fx, uint32_t pc24, GameWidth width,
                                             std::initializer_list<uint32_t> interpreted,
                                             const std::function<void(GameFixture &)> &set_up,
                                             GameFixture::Via via = GameFixture::Via::Jsr) {
  return compare_with_own_bytes(fx, pc24, width, interpreted, {}, set_up, via);
}
