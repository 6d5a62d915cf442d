// Master-clock time to a coprocessor's own cycles, shared by the chips that run
// at their own rate.
#pragma once
#include <cstdint>

// Master clocks per second, the rate every coprocessor's time is measured in.
constexpr uint64_t kCoprocMasterHz = 21477272;

// The chip cycles in delta master clocks at ChipHz against MasterHz, carrying the
// fractional part in remainder from one call to the next. Exact for any delta:
// the whole seconds of the gap are scaled apart from the rest, so no product
// can overflow even across a very long gap.
template <uint64_t ChipHz, uint64_t MasterHz>
inline uint64_t coproc_master_to_cycles(uint64_t delta, uint32_t &remainder) {
  static_assert(MasterHz > 0 && MasterHz <= UINT32_MAX, "the remainder is kept in 32 bits");
  static_assert(ChipHz <= (UINT64_MAX - UINT32_MAX) / MasterHz, "the scaled part fits 64 bits");
  const uint64_t part = (delta % MasterHz) * ChipHz + remainder;
  remainder = uint32_t(part % MasterHz);
  return (delta / MasterHz) * ChipHz + part / MasterHz;
}

// Moves anchor (the master clock a chip last ran to) to now and gives the chip
// cycles since it through cycles. Returns false, with no cycles, when now is not
// past the anchor: the clock stands, or was moved back and the chip only takes
// the new time.
template <uint64_t ChipHz, uint64_t MasterHz>
inline bool coproc_advance_to(uint64_t &anchor, uint64_t now, uint32_t &remainder,
                              uint64_t &cycles) {
  const uint64_t previous = anchor;
  anchor = now;
  if (now <= previous) return false;
  cycles = coproc_master_to_cycles<ChipHz, MasterHz>(now - previous, remainder);
  return true;
}
