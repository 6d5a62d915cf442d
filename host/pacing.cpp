#include "host/pacing.h"

void pacer_start(Pacer *pacer, uint64_t now_ms) {
  pacer->reference_ms = now_ms;
}

uint32_t pacer_next_wait(Pacer *pacer, uint32_t frame, uint64_t now_ms) {
  pacer->reference_ms += kPacingDelays[frame % 3];
  if (now_ms < pacer->reference_ms) {
    uint64_t wait = pacer->reference_ms - now_ms;
    if (wait > kPacingMaxDrift) {
      pacer->reference_ms = now_ms + kPacingMaxDrift;
      wait = kPacingMaxDrift;
    }
    return uint32_t(wait);
  }
  if (now_ms - pacer->reference_ms > kPacingMaxDrift) pacer->reference_ms = now_ms;
  return 0;
}
