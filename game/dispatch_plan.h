// What the dispatch table is meant to hold: every row of the game's routines
// with the width variants that have native code, and which of them are built.
// Generated from game/dispatch_rows.inc together with g_dispatch_table.
#pragma once
#include <cstdint>

struct DispatchRowPlan {
  uint32_t pc24;
  const char *name;
  uint8_t batch;      // the build batch the routine belongs to
  uint8_t planned;  // bit (m << 1 | x): a native variant exists for those widths
  uint8_t built;      // bit (m << 1 | x): that variant is built and in the table
};

extern const DispatchRowPlan g_dispatch_plan[];
extern const uint32_t g_dispatch_plan_count;
