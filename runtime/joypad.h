// Joypads: serial protocol, automatic read and multitaps.
#pragma once
#include <cstdint>

#include "runtime/saveload.h"

struct VexalConsole;

void joypad_reset_state();
void joypad_auto_read(VexalConsole *console);
void joypad_saveload(SaveLoadInfo *info);
// Bit reversal of a 16-bit pad word into the order the automatic read delivers.
uint16_t joypad_auto_read_word(uint16_t word);
