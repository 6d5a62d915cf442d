#include "host/overlay_present.h"

HostOverlay g_host_overlays[kHostOverlayMax];
int g_host_overlay_count = 0;

void host_overlay_clear() {
  g_host_overlay_count = 0;
}

void host_overlay_add(const uint32_t *pixels, int w, int h, float x0, float y0, float x1,
                      float y1) {
  if (!pixels || w <= 0 || h <= 0 || g_host_overlay_count >= kHostOverlayMax) return;
  g_host_overlays[g_host_overlay_count++] = HostOverlay{pixels, w, h, x0, y0, x1, y1};
}
