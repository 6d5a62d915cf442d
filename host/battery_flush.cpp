#include "host/battery_flush.h"

#include <cstring>
#include <vector>

namespace {
std::vector<uint8_t> s_written;  // the RAM as last written
std::vector<uint8_t> s_last;     // the RAM at the previous tick
bool s_dirty = false;
uint32_t s_quiet = 0;  // ticks since the RAM last changed
uint32_t s_age = 0;    // ticks since the first unwritten change
}  // namespace

void battery_flush_start(const uint8_t *sram, int32_t size) {
  battery_flush_mark_written(sram, size);
}

void battery_flush_mark_written(const uint8_t *sram, int32_t size) {
  if (sram && size > 0)
    s_written.assign(sram, sram + size);
  else
    s_written.clear();
  s_last = s_written;
  s_dirty = false;
  s_quiet = s_age = 0;
}

bool battery_flush_tick(const uint8_t *sram, int32_t size, BatteryWriteFn write) {
  if (!sram || size <= 0) return false;
  const size_t n = size_t(size);
  if (s_written.size() != n) {
    battery_flush_mark_written(sram, size);
    return false;
  }
  if (memcmp(s_last.data(), sram, n) != 0) {
    memcpy(s_last.data(), sram, n);
    s_quiet = 0;
  } else {
    s_quiet++;
  }
  if (memcmp(s_written.data(), sram, n) == 0) {
    s_dirty = false;
    s_age = 0;
    return false;
  }
  if (!s_dirty) {
    s_dirty = true;
    s_age = 0;
  } else {
    s_age++;
  }
  if (s_quiet < kBatteryQuietFrames && s_age < kBatteryMaxDelayFrames) return false;
  if (write && write()) {
    memcpy(s_written.data(), sram, n);
    s_dirty = false;
    s_age = 0;
    return true;
  }
  // A failed write is tried again after the next quiet period.
  s_age = 0;
  s_quiet = 0;
  return false;
}
