// The coprocessors not modelled: every create returns null and every operation
// behaves as it does for an absent chip. The SA-1 and the S-DD1
// live in their own files.
#include "hw/coproc.h"

Cx4 *cx4_create(uint8_t *, uint32_t, uint8_t *, uint32_t) {
  return nullptr;
}
void cx4_destroy(Cx4 *) {}
void cx4_reset(Cx4 *) {}
void cx4_saveload(Cx4 *, SaveLoadInfo *) {}
void cx4_sync(Cx4 *, uint64_t) {}
int cx4_load_firmware(Cx4 *, const char *) {
  return 0;
}
uint8_t cx4_read(Cx4 *, uint16_t) {
  return 0;
}
void cx4_write(Cx4 *, uint16_t, uint8_t) {}
uint8_t *cx4_ram_ptr(Cx4 *, uint32_t) {
  return nullptr;
}
int cx4_owns_bus(Cx4 *) {
  return 0;
}
uint8_t cx4_read_vector_override(Cx4 *, uint16_t) {
  return 0;
}

Dsp1 *dsp1_create() {
  return nullptr;
}
void dsp1_destroy(Dsp1 *) {}
void dsp1_reset(Dsp1 *) {}
void dsp1_saveload(Dsp1 *, SaveLoadInfo *) {}
void dsp1_sync(Dsp1 *, uint64_t) {}
int dsp1_load_firmware(Dsp1 *, const char *) {
  return 0;
}
uint8_t dsp1_read(Dsp1 *, uint8_t) {
  return 0;
}
void dsp1_write(Dsp1 *, uint8_t, uint8_t) {}

void cx4_saveload_clock(Cx4 *, SaveLoadInfo *) {}
uint8_t cx4_irq_pending(Cx4 *) {
  return 0;
}
