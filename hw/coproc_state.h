// Save-state helpers shared by the coprocessors' save-load routines.
#pragma once
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "runtime/saveload.h"
#include "runtime/savestate.h"

// Writes, or reads and checks, the four-byte tag that opens a chip's section, so
// a state written by a build without the chip (and so without the section) is
// refused instead of read out of step. On a mismatch prints refusal, fails the
// stream and returns false.
inline bool coproc_section_tag(SaveLoadInfo *info, const char (&expected)[4], const char *refusal) {
  char tag[4];
  memcpy(tag, expected, 4);
  sl_transfer(info, tag, 4);
  if (memcmp(tag, expected, 4) == 0) return true;
  fprintf(stderr, "%s\n", refusal);
  RtlStateStreamFail(info);
  return false;
}

// A loaded flag byte brought back to 0 or 1 (any non-zero value counts as set).
inline uint8_t coproc_flag(uint8_t value) {
  return value ? 1 : 0;
}
