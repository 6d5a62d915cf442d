// Progress of the translated routines: per build batch, the dispatch rows and
// the width variants the table is meant to hold and how many are built.
#pragma once
#include <cstdint>
#include <cstdio>

struct DispatchTotals {
  uint32_t rows;          // rows in the table
  uint32_t nativeRows;    // rows with at least one native variant planned
  uint32_t nullRows;      // rows that always run in the interpreter
  uint32_t planned[4];  // variants planned, by (m << 1) | x
  uint32_t built[4];      // variants built, by (m << 1) | x
};

// Totals over the rows of one batch (0: all batches).
DispatchTotals dispatch_totals(int batch);
// One line per batch that has rows, then the total line.
void dispatch_report(FILE *out);
