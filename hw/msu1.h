// MSU-1 audio streaming: data and track registers at $2000-$2007.
#pragma once
#include <cstdint>

bool msu1_enabled();
uint8_t msu1_read(uint16_t address);
void msu1_write(uint16_t address, uint8_t value);
