// Text translation layer: no translation table can be active yet, so the VRAM
// hook has nothing to mark.
#include "mods/mod_runtime_c.h"

extern "C" void vexal_text_xlate_on_vram_write_c(uint32_t) {}
