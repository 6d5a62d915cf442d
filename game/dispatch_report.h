// Progress of the translated routines: per source piece, the dispatch rows and
// the width variants the table is meant to hold and how many are built.
#pragma once
#include <cstdint>
#include <cstdio>

struct DispatchTotals {
  uint32_t rows;          // rows in the table
  uint32_t nativeRows;    // rows with at least one native variant specified
  uint32_t nullRows;      // rows that always run in the interpreter
  uint32_t specified[4];  // variants specified, by (m << 1) | x
  uint32_t built[4];      // variants built, by (m << 1) | x
};

// Totals over the rows of one piece (0: all pieces).
DispatchTotals dispatch_totals(int piece);
// One line per piece that has rows, then the total line.
void dispatch_report(FILE *out);
