#include "host/revoze_flash_guard.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace {

const uint32_t *row_at(const uint32_t *px, int pitch, int y) {
  return (const uint32_t *)((const unsigned char *)px + (ptrdiff_t)y * pitch);
}

// Channel means over every fourth pixel of every second row.
void measure(const uint32_t *px, int w, int h, int pitch, int32_t means[3]) {
  uint64_t sum[3] = {0, 0, 0}, n = 0;
  for (int y = 0; y < h; y += 2) {
    const uint32_t *row = row_at(px, pitch, y);
    for (int x = 0; x < w; x += 4) {
      const uint32_t p = row[x];
      sum[0] += p & 0xff;
      sum[1] += (p >> 8) & 0xff;
      sum[2] += (p >> 16) & 0xff;
      ++n;
    }
  }
  if (n == 0) n = 1;
  for (int c = 0; c < 3; ++c) means[c] = (int32_t)(sum[c] / n);
}

int32_t iabs(int32_t v) {
  return v < 0 ? -v : v;
}

void count_down(RevozeFlashGuard *g) {
  if (g->cooldown > 0) --g->cooldown;
}

void store_frame(RevozeFlashGuard *g, const uint32_t *px, int pitch) {
  for (int y = 0; y < g->height; ++y)
    std::memcpy(g->shown + (size_t)y * (size_t)g->width, row_at(px, pitch, y),
                (size_t)g->width * sizeof(uint32_t));
}

void forget(RevozeFlashGuard *g) {
  g->has_previous = 0;
  g->softened_run = 0;
  g->last_direction = 0;
  g->cooldown = 0;
}

// shown + ((incoming - shown) * f >> 8) per colour byte, rounding toward minus
// infinity; the incoming alpha is kept.
inline uint32_t soften_pixel(uint32_t in, uint32_t shown, int32_t f) {
  uint32_t out = in & 0xff000000u;
  for (int shift = 0; shift <= 16; shift += 8) {
    const int32_t a = (int32_t)((shown >> shift) & 0xff);
    const int32_t b = (int32_t)((in >> shift) & 0xff);
    const int32_t prod = (b - a) * f;
    const int32_t step = prod >= 0 ? prod >> 8 : -((-prod + 255) >> 8);
    out |= (uint32_t)(a + step) << shift;
  }
  return out;
}

}  // namespace

RevozeFlashGuard *revoze_flash_guard_create() {
  auto *g = (RevozeFlashGuard *)std::calloc(1, sizeof(RevozeFlashGuard));
  if (g) g->limit = kRevozeFlashGuardDefaultLimit;
  return g;
}

void revoze_flash_guard_destroy(RevozeFlashGuard *guard) {
  if (!guard) return;
  std::free(guard->shown);
  std::free(guard);
}

void revoze_flash_guard_set_limit(RevozeFlashGuard *guard, int limit) {
  if (!guard) return;
  guard->limit = limit < 0 ? 0 : (limit > 255 ? 255 : limit);
}

int revoze_flash_guard_get_limit(const RevozeFlashGuard *guard) {
  return guard ? guard->limit : 0;
}

void revoze_flash_guard_reset(RevozeFlashGuard *guard) {
  if (guard) forget(guard);
}

int revoze_flash_guard_apply(RevozeFlashGuard *g, uint32_t *pixels, int width, int height,
                             int pitch_bytes) {
  if (!g || !pixels || width <= 0 || height <= 0 || (int64_t)pitch_bytes < (int64_t)width * 4 ||
      g->limit == 0)
    return 0;
  const int32_t L = g->limit;
  if (!g->shown || g->width != width || g->height != height) {
    const uint64_t need = (uint64_t)width * (uint64_t)height;
    if (g->capacity < need) {
      auto *buf = (uint32_t *)std::realloc(g->shown, need * sizeof(uint32_t));
      if (!buf) return 0;
      g->shown = buf;
      g->capacity = need;
    }
    g->width = width;
    g->height = height;
    forget(g);
  }
  ++g->frames;

  int32_t means[3];
  measure(pixels, width, height, pitch_bytes, means);

  if (!g->has_previous) {
    count_down(g);
    std::memcpy(g->input_means, means, sizeof means);
    std::memcpy(g->shown_means, means, sizeof means);
    store_frame(g, pixels, pitch_bytes);
    g->has_previous = 1;
    g->softened_run = 0;
    return 0;
  }

  // Change against the last incoming frame decides direction and flashes.
  int32_t sum = 0, largest = 0;
  for (int c = 0; c < 3; ++c) {
    const int32_t d = means[c] - g->input_means[c];
    sum += d;
    if (iabs(d) > largest) largest = iabs(d);
  }
  if ((uint32_t)largest > g->peak) g->peak = (uint32_t)largest;
  if (sum == 0 || largest < L) {
    count_down(g);
  } else {
    const int32_t dir = sum > 0 ? 1 : -1;
    if (g->last_direction == 0 || g->last_direction == dir) {
      g->last_direction = dir;
      count_down(g);
    } else {
      if (g->cooldown == 0) ++g->flashes;
      g->last_direction = dir;
      g->cooldown = kRevozeFlashGuardCooldown;
    }
  }
  std::memcpy(g->input_means, means, sizeof means);

  // Distance from what was last shown decides whether to soften.
  int32_t e = 0;
  for (int c = 0; c < 3; ++c) {
    const int32_t d = iabs(means[c] - g->shown_means[c]);
    if (d > e) e = d;
  }
  if (e <= L || (g->softened_run >= 2 && g->cooldown == 0)) {
    g->softened_run = 0;
    store_frame(g, pixels, pitch_bytes);
    std::memcpy(g->shown_means, means, sizeof means);
    return 0;
  }

  int32_t f = (L * 256) / e;
  if (f > 255) f = 255;
  if (f < 1) f = 1;
  for (int y = 0; y < height; ++y) {
    uint32_t *row = (uint32_t *)row_at(pixels, pitch_bytes, y);
    uint32_t *kept = g->shown + (size_t)y * (size_t)width;
    for (int x = 0; x < width; ++x) {
      const uint32_t out = soften_pixel(row[x], kept[x], f);
      row[x] = out;
      kept[x] = out;
    }
  }
  measure(g->shown, width, height, width * 4, g->shown_means);
  ++g->softened_run;
  ++g->softened;
  return 1;
}

void revoze_flash_guard_get_stats(const RevozeFlashGuard *guard, RevozeFlashGuardStats *out) {
  if (!out) return;
  std::memset(out, 0, sizeof *out);
  if (!guard) return;
  out->frames = guard->frames;
  out->softened = guard->softened;
  out->flashes = guard->flashes;
  out->peak = guard->peak;
  out->active = guard->cooldown > 0 ? 1 : 0;
}
