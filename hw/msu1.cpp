// MSU-1: not present yet; the registers read as open bus through the caller.
#include "hw/msu1.h"

bool msu1_enabled() { return false; }
uint8_t msu1_read(uint16_t) { return 0; }
void msu1_write(uint16_t, uint8_t) {}
