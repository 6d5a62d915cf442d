// A differential run that also compares time: the native call's CPU cycles
// must equal the interpreter's for the same instructions.
#pragma once
#include <gtest/gtest.h>

#include <functional>

#include "support/game_fixture.h"

// Starts fx with `rows`, runs set_up and the routine natively, then
// compare_with_interpreter from the same set-up: expects equal end states and
// equal CPU cycle counts. fx is the interpreter's machine afterwards.
inline void expect_matches_interpreter(GameFixture &fx, const DispatchEntry *rows, uint32_t count,
                                       uint32_t pc24, GameWidth width,
                                       const std::function<void(GameFixture &)> &set_up,
                                       GameFixture::Via via = GameFixture::Via::Jsl) {
  fx.start(rows, count);
  if (set_up) set_up(fx);
  EXPECT_EQ(fx.call_unchecked(pc24, width, via), 0) << "native run";
  const uint64_t native = fx.cycles();
  EXPECT_EQ(fx.compare_with_interpreter(pc24, width, set_up, via), "");
  EXPECT_EQ(fx.cycles(), native) << "CPU cycles: interpreter, native";
}
