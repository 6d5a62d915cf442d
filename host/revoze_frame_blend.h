// Frame blending: mixes each presented picture half and half with the one
// before it (a cheap remedy for games that flicker sprites every other frame).
// Works in place on 32-bit pixel frames; keeps one stored frame per size.
#pragma once
#include <cstdint>

struct RevozeFrameBlend {
  uint32_t *previous;  // last stored frame, rows packed
  uint64_t capacity;   // pixels the buffer holds
  int32_t width, height;
  int32_t has_previous;
};

RevozeFrameBlend *revoze_frame_blend_create();
void revoze_frame_blend_destroy(RevozeFrameBlend *blend);
void revoze_frame_blend_reset(RevozeFrameBlend *blend);
// Blends the frame with the stored one and stores the unblended frame.
// Returns 1 when it blended (0 for the first frame of a size).
int revoze_frame_blend_apply(RevozeFrameBlend *blend, uint32_t *pixels, int width, int height,
                             int pitch_bytes);
// Blends with the stored frame without replacing it.
int revoze_frame_blend_apply_holding(RevozeFrameBlend *blend, uint32_t *pixels, int width,
                                     int height, int pitch_bytes);

// Per-byte average of two pixels, rounded down (alpha included).
inline uint32_t revoze_blend_pixels(uint32_t a, uint32_t b) {
  return (a & b) + (((a ^ b) >> 1) & 0x7f7f7f7fu);
}
