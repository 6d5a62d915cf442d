// Joypads: the automatic read's bit order so far.
#include "runtime/joypad.h"

void joypad_reset_state() {}
void joypad_auto_read(VexalConsole *) {}
void joypad_saveload(SaveLoadInfo *) {}

uint16_t joypad_auto_read_word(uint16_t word) {
  uint16_t out = 0;
  for (int i = 0; i < 16; i++) {
    if (word & (1u << i)) out |= uint16_t(1u << (15 - i));
  }
  return out;
}
