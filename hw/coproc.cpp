// The coprocessors not modelled: every create returns null and every operation
// behaves as it does for an absent chip. The SA-1 lives in sa1.cpp.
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

Sdd1 *sdd1_create(uint8_t *, uint32_t, uint8_t *, uint32_t) {
  return nullptr;
}
void sdd1_destroy(Sdd1 *) {}
void sdd1_reset(Sdd1 *) {}
void sdd1_saveload(Sdd1 *, SaveLoadInfo *) {}
void sdd1_sync(Sdd1 *, uint64_t) {}
uint8_t sdd1_read(Sdd1 *, uint16_t) {
  return 0;
}
void sdd1_write(Sdd1 *, uint16_t, uint8_t) {}
bool sdd1_cpu_read(Sdd1 *, uint32_t, uint8_t *) {
  return false;
}
uint8_t sdd1_mmc_read(Sdd1 *, uint32_t) {
  return 0;
}
int32_t sdd1_mmc_offset(Sdd1 *, uint32_t) {
  return -1;
}
int32_t sdd1_lorom_window_offset(Sdd1 *, uint8_t, uint16_t) {
  return -1;
}
void sdd1_dma_channel_write(Sdd1 *, uint16_t, uint8_t) {}
void sdd1_dma_init(Sdd1 *, uint8_t, uint32_t, uint16_t) {}
bool sdd1_dma_active(Sdd1 *, uint8_t) {
  return false;
}
uint8_t sdd1_dma_get_byte(Sdd1 *, uint8_t) {
  return 0;
}

void cx4_saveload_clock(Cx4 *, SaveLoadInfo *) {}
uint8_t cx4_irq_pending(Cx4 *) {
  return 0;
}
uint8_t superfx_irq_pending(Gsu *) {
  return 0;
}

// No GSU runs, so its job ring is always empty.
int superfx_job_log(GsuJobRecord *, int) {
  return 0;
}
