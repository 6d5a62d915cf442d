// Slot thumbnails: the 128 by 112 picture kept with a save state, its file
// format and the nearest-neighbour scalers shared by the slot menu and the
// rewind strip.
//
// File "<state path>.thumb" (little-endian): "STHB" | u32 width 128 |
// u32 height 112 | 14,336 pixels 0xAARRGGBB, rows from the top. 57,356 bytes.
#pragma once
#include <cstddef>
#include <cstdint>

inline constexpr int kVexalThumbW = 128;
inline constexpr int kVexalThumbH = 112;
inline constexpr int kVexalThumbPixels = kVexalThumbW * kVexalThumbH;
inline constexpr uint32_t kVexalThumbMagic = 0x42485453u;  // "STHB"
inline constexpr size_t kVexalThumbHeaderBytes = 12;
inline constexpr size_t kVexalThumbFileBytes = kVexalThumbHeaderBytes + kVexalThumbPixels * 4;

// Scales a w by h picture (rows packed) to the thumbnail by nearest neighbour:
// pixel (c, r) takes source ((c * w) / 128, (r * h) / 112), alpha set to 0xff.
// False (thumb untouched) for a null picture or a size below 1.
bool vexal_thumb_scale(uint32_t *thumb, const uint32_t *pixels, int w, int h);

// Draws a thumbnail scaled by nearest neighbour to dw by dh at (x, y) of a
// packed surface, opaque, clipped to the surface.
void vexal_thumb_draw(uint32_t *px, int width, int height, int x, int y, int dw, int dh,
                      const uint32_t *thumb);

// The file "<state path>.thumb" for a state path; false when it does not fit.
bool vexal_thumb_path(const char *statePath, char *out, size_t size);
// Writes the thumbnail file through the crash-safe replace.
bool vexal_thumb_write(const char *thumbPath, const uint32_t *thumb);
// Reads a thumbnail file. Only a file of exactly the format's size whose header
// is "STHB", 128, 112 is accepted; anything else leaves thumb untouched and
// gives false.
bool vexal_thumb_read(const char *thumbPath, uint32_t *thumb);
