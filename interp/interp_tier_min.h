// PROVISIONAL: inspection and test seams of the stand-in tier entries, used
// until the interpreter and its bridge exist. Removed together with them.
#pragma once
#include <cstdint>

struct CpuState;

// The most recent tier-entry call.
struct InterpTierMinCall {
  const char *entry;  // name of the tier entry, null before the first call
  uint32_t target;
  uint32_t site;
  uint16_t s;  // S argument (entry S or S to restore), else the S at entry
  uint8_t frameSize;
  int kind;
  uint64_t calls;  // tier-entry calls since the last reset
};
const InterpTierMinCall &interp_tier_min_last();
void interp_tier_min_reset();

// Stands in for an interpreter run from start with the given entry S: returns 0
// (gave up), 1 (normal end) or n >= 3 (non-local return). Without a runner every
// run gives up at once.
typedef int (*InterpTierMinRunner)(CpuState *cpu, uint32_t start, uint16_t entryS);
void interp_tier_min_set_runner(InterpTierMinRunner runner);
