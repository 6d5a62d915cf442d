// Whole-line fallback renderer hook: not built yet, so the line composer draws
// every line whatever the renderer flag says.
#include "hw/ppu.h"

bool ppu_fallbackRenderLine(Ppu *, int) { return false; }
