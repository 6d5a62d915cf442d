// Minimal mod-audio entry points until mod audio clips exist: nothing plays.
#include "mods/mod_runtime_c.h"

extern "C" {
void vexal_mod_audio_stop_all() {}
void vexal_mod_audio_mix(int16_t *, int, int, int) {}
}
