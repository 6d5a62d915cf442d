// Cartridge coprocessors (GSU, CX4, DSP-1, SA-1, S-DD1). Every operation accepts
// a null chip: destroy does nothing, reads return 0 (or the open-bus value given),
// queries return false or 0, writes and syncs do nothing.
#pragma once
#include <cstdint>

struct Cx4;

// Pointer to the CX4 data-RAM byte for $6000-$7FFF when the low 12 bits are
// below $C00; null otherwise.
uint8_t *cx4_ram_ptr(Cx4 *cx4, uint32_t address);
