// The coprocessors not modelled: every create returns null and every operation
// behaves as it does for an absent chip. The SA-1 and the S-DD1
// live in their own files.
#include "hw/coproc.h"

Gsu *superfx_create(uint8_t *, uint32_t, uint8_t *, uint32_t) {
  return nullptr;
}
void superfx_destroy(Gsu *) {}
void superfx_reset(Gsu *) {}
void superfx_saveload(Gsu *, SaveLoadInfo *) {}
void superfx_sync(Gsu *, uint64_t) {}
uint8_t superfx_cpu_read_ram(Gsu *, uint32_t, uint8_t openBus) {
  return openBus;
}
void superfx_cpu_write_ram(Gsu *, uint32_t, uint8_t) {}
uint8_t superfx_cpu_read_rom(Gsu *, uint32_t, uint8_t openBus) {
  return openBus;
}
uint8_t superfx_cpu_read_io(Gsu *, uint16_t) {
  return 0;
}
void superfx_cpu_write_io(Gsu *, uint16_t, uint8_t) {}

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

uint8_t superfx_irq_pending(Gsu *) {
  return 0;
}

// No GSU runs, so its job ring is always empty.
int superfx_job_log(GsuJobRecord *, int) {
  return 0;
}
