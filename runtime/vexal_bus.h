// The console's own view of its address space: the 24-bit bus, the B bus at
// $2100-$21FF and the CPU-side registers $4016 and $4200-$421F. vexal_read,
// vexal_write, vexal_readReg and vexal_writeReg are declared in runtime/vexal.h.
#pragma once
#include <cstdint>

struct VexalConsole;

uint8_t vexal_readBBus(VexalConsole *console, uint8_t reg);
void vexal_writeBBus(VexalConsole *console, uint8_t reg, uint8_t value);

// A byte for the picture unit's register port alone, whatever the register
// number (the simple HDMA replay): the B-bus observer sees it as a write.
void vexal_writePpuPort(uint8_t reg, uint8_t value);

// Last value written to $420C (HDMAEN), for the frame drivers and diagnostics.
extern uint8_t g_vididudurav_last_hdmaen;

// Observer of every B-bus access (register = low byte of $21xx; for a read,
// value is the byte returned). Used by diagnostics and tests; null when unset.
typedef void (*VexalBBusObserver)(uint8_t reg, uint8_t value, bool isWrite);
void vexal_set_bbus_observer(VexalBBusObserver fn);
