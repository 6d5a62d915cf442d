// Flash guard: a per-frame picture filter that limits how fast the overall
// brightness may change. It measures each colour channel's mean on a sparse
// grid; when a frame jumps by more than the limit against the last shown frame
// it is moved only part of the way. Single cuts are softened for at most two
// frames; changes that reverse direction (flashes) start a 44-frame cool-down
// during which every large change is softened. Works in place on 32-bit frames.
#pragma once
#include <cstdint>

struct RevozeFlashGuard {
  uint32_t *shown;  // last frame as shown, rows packed
  uint64_t capacity;
  int32_t width, height;
  int32_t has_previous;
  int32_t limit;  // 0..255; 0 switches the guard off
  int32_t shown_means[3];
  int32_t input_means[3];
  int32_t softened_run;
  int32_t last_direction;  // +1, -1, or 0 for none yet
  int32_t cooldown;
  uint64_t frames;
  uint64_t softened;
  uint64_t flashes;
  uint32_t peak;
};

struct RevozeFlashGuardStats {
  uint64_t frames;
  uint64_t softened;
  uint64_t flashes;
  uint32_t peak;
  uint32_t active;  // 1 while the cool-down runs
};

inline constexpr int kRevozeFlashGuardDefaultLimit = 12;
inline constexpr int kRevozeFlashGuardCooldown = 44;

RevozeFlashGuard *revoze_flash_guard_create();
void revoze_flash_guard_destroy(RevozeFlashGuard *guard);
void revoze_flash_guard_set_limit(RevozeFlashGuard *guard, int limit);
int revoze_flash_guard_get_limit(const RevozeFlashGuard *guard);
void revoze_flash_guard_reset(RevozeFlashGuard *guard);
// Filters the frame in place; 1 when it softened it.
int revoze_flash_guard_apply(RevozeFlashGuard *guard, uint32_t *pixels, int width, int height,
                             int pitch_bytes);
void revoze_flash_guard_get_stats(const RevozeFlashGuard *guard, RevozeFlashGuardStats *out);
