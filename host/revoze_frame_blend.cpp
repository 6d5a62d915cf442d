#include "host/revoze_frame_blend.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace {

bool args_ok(const RevozeFrameBlend *b, const uint32_t *px, int w, int h, int pitch) {
  return b && px && w > 0 && h > 0 && (int64_t)pitch >= (int64_t)w * 4;
}

uint32_t *row_at(uint32_t *px, int pitch, int y) {
  return (uint32_t *)((unsigned char *)px + (ptrdiff_t)y * pitch);
}

// Makes room for a frame of the new size and forgets the stored frame.
bool take_size(RevozeFrameBlend *b, int w, int h) {
  const uint64_t need = (uint64_t)w * (uint64_t)h;
  if (b->capacity < need) {
    auto *buf = (uint32_t *)std::realloc(b->previous, need * sizeof(uint32_t));
    if (!buf) return false;
    b->previous = buf;
    b->capacity = need;
  }
  b->width = w;
  b->height = h;
  b->has_previous = 0;
  return true;
}

bool same_size(const RevozeFrameBlend *b, int w, int h) {
  return b->previous && b->width == w && b->height == h;
}

}  // namespace

RevozeFrameBlend *revoze_frame_blend_create() {
  return (RevozeFrameBlend *)std::calloc(1, sizeof(RevozeFrameBlend));
}

void revoze_frame_blend_destroy(RevozeFrameBlend *blend) {
  if (!blend) return;
  std::free(blend->previous);
  std::free(blend);
}

void revoze_frame_blend_reset(RevozeFrameBlend *blend) {
  if (blend) blend->has_previous = 0;
}

int revoze_frame_blend_apply(RevozeFrameBlend *blend, uint32_t *pixels, int width, int height,
                             int pitch_bytes) {
  if (!args_ok(blend, pixels, width, height, pitch_bytes)) return 0;
  if (same_size(blend, width, height) && blend->has_previous) {
    for (int y = 0; y < height; ++y) {
      uint32_t *row = row_at(pixels, pitch_bytes, y);
      uint32_t *prev = blend->previous + (size_t)y * (size_t)width;
      for (int x = 0; x < width; ++x) {
        const uint32_t in = row[x];
        row[x] = revoze_blend_pixels(in, prev[x]);
        prev[x] = in;
      }
    }
    return 1;
  }
  if (!same_size(blend, width, height) && !take_size(blend, width, height)) return 0;
  for (int y = 0; y < height; ++y)
    std::memcpy(blend->previous + (size_t)y * (size_t)width, row_at(pixels, pitch_bytes, y),
                (size_t)width * sizeof(uint32_t));
  blend->has_previous = 1;
  return 0;
}

int revoze_frame_blend_apply_holding(RevozeFrameBlend *blend, uint32_t *pixels, int width,
                                     int height, int pitch_bytes) {
  if (!args_ok(blend, pixels, width, height, pitch_bytes)) return 0;
  if (!same_size(blend, width, height)) {
    take_size(blend, width, height);
    return 0;
  }
  if (!blend->has_previous) return 0;
  for (int y = 0; y < height; ++y) {
    uint32_t *row = row_at(pixels, pitch_bytes, y);
    const uint32_t *prev = blend->previous + (size_t)y * (size_t)width;
    for (int x = 0; x < width; ++x) row[x] = revoze_blend_pixels(row[x], prev[x]);
  }
  return 1;
}
