// No coprocessor is modelled yet: every chip is absent (null).
#include "hw/coproc.h"

uint8_t *cx4_ram_ptr(Cx4 *, uint32_t) { return nullptr; }
