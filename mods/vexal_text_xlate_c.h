// Text translation layer, C entry points: load a translation table, choose the
// language, and once per emulated frame write the table's patches into the
// console's ROM image, work RAM and VRAM. Single-threaded: every call comes
// from the emulation thread. Nothing here throws, prints or logs; failures show
// in the results and in the last-error text.
#pragma once
#include <cstdint>

extern "C" {
// Resets the layer and loads the table; 1 loaded and active, 0 with the reason
// in vexal_text_xlate_last_error_c. A null or empty language means "off".
int vexal_text_xlate_init_c(const char *tablePath, const char *language);
// Unloads the table and clears the error and counters.
void vexal_text_xlate_shutdown_c();
// Language code to translate into; null or empty means "off" (source bytes).
void vexal_text_xlate_set_language_c(const char *language);
// The active language code, "off" while no table is active; cut to capacity - 1.
void vexal_text_xlate_identity_c(char *out, int capacity);
// Last error text, empty when none; valid until the next call that changes the layer.
const char *vexal_text_xlate_last_error_c();
// Writes a JSON report for command "stats" (also for a null command), in the
// manner of snprintf; returns the report's full length, 0 without a buffer.
int vexal_text_xlate_debug_json_c(const char *command, char *out, int capacity);
// Runs the ROM (after a load or language change), work-RAM and VRAM passes.
void vexal_text_xlate_on_frame_c();
// VRAM write hook of the picture unit, word index 0..32767.
void vexal_text_xlate_on_vram_write_c(uint32_t wordIndex);
}
