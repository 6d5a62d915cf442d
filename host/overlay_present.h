// Images shown over the game picture at the next present: the in-game panels
// (slot menu, rewind strip) and the on-screen display. Each is placed by a
// rectangle in fractions of the picture's area, so it keeps its own resolution
// whatever the picture's size; both back ends draw them blended in order.
#pragma once
#include <cstdint>

struct HostOverlay {
  const uint32_t *pixels;  // ARGB, rows packed; the alpha channel blends
  int w, h;
  float x0, y0, x1, y1;  // placement in the picture, 0 to 1
};

inline constexpr int kHostOverlayMax = 3;

// The overlays of the next present (count 0 to kHostOverlayMax).
extern HostOverlay g_host_overlays[kHostOverlayMax];
extern int g_host_overlay_count;

void host_overlay_clear();
void host_overlay_add(const uint32_t *pixels, int w, int h, float x0, float y0, float x1, float y1);
