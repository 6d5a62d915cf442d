// Runtime register layer: routes the I/O accesses of compiled code and of the
// interpreter ($2000-$5FFF in banks $00-$3F/$80-$BF) to the owning component.
#pragma once
#include <cstdint>

uint8_t ReadRegOpenBus(uint16_t address, uint8_t openBus);
uint8_t ReadReg(uint16_t address);
uint16_t ReadRegWord(uint16_t address);
void WriteReg(uint16_t address, uint8_t value);
void WriteRegWord(uint16_t address, uint16_t value);
