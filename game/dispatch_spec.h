// What the dispatch table is meant to hold: every row of the game's routines
// with the width variants that have native code, and which of them are built.
// Generated from game/dispatch_rows.inc together with g_dispatch_table.
#pragma once
#include <cstdint>

struct DispatchRowSpec {
  uint32_t pc24;
  const char *name;
  uint8_t piece;      // the source piece the row is built in
  uint8_t specified;  // bit (m << 1 | x): a native variant exists for those widths
  uint8_t built;      // bit (m << 1 | x): that variant is built and in the table
};

extern const DispatchRowSpec g_dispatch_spec[];
extern const uint32_t g_dispatch_spec_count;
