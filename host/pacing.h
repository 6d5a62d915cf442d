// Frame pacing: 60 frames in 1,000 ms by the cycle 17, 17, 16 ms. A schedule
// that falls more than 500 ms behind is given up rather than raced after, and
// a wait is never longer than 500 ms.
#pragma once
#include <cstdint>

struct Pacer {
  uint64_t reference_ms;
};

constexpr uint32_t kPacingDelays[3] = {17, 17, 16};
constexpr uint64_t kPacingMaxDrift = 500;

void pacer_start(Pacer *pacer, uint64_t now_ms);
// Advances the schedule for frame number `frame` and returns how long to wait
// (0 when the frame is late) at time now_ms.
uint32_t pacer_next_wait(Pacer *pacer, uint32_t frame, uint64_t now_ms);
