// Cartridge coprocessors (GSU, CX4, DSP-1, SA-1, S-DD1). Every operation accepts
// a null chip: destroy does nothing, reads return 0 (or the open-bus value given),
// queries return false or 0, writes and syncs do nothing.
#pragma once
#include <cstdint>

#include "runtime/saveload.h"

struct SuperFx;
struct Cx4;
struct Dsp1;
struct Sa1;
struct Sdd1;

// GSU (Super FX).
SuperFx *superfx_create(uint8_t *rom, uint32_t romSize, uint8_t *sram, uint32_t sramSize);
void superfx_destroy(SuperFx *gsu);
void superfx_reset(SuperFx *gsu);
void superfx_saveload(SuperFx *gsu, SaveLoadInfo *info);
void superfx_sync(SuperFx *gsu, uint64_t masterClock);
uint8_t superfx_cpu_read_ram(SuperFx *gsu, uint32_t offset, uint8_t openBus);
void superfx_cpu_write_ram(SuperFx *gsu, uint32_t offset, uint8_t value);
uint8_t superfx_cpu_read_rom(SuperFx *gsu, uint32_t offset, uint8_t openBus);
uint8_t superfx_cpu_read_io(SuperFx *gsu, uint16_t address);
void superfx_cpu_write_io(SuperFx *gsu, uint16_t address, uint8_t value);
// The GSU's interrupt line: set when it stops with its interrupt unmasked.
uint8_t superfx_irq_pending(SuperFx *gsu);
// One GSU job: start and stop master clock (stop 0 while it runs) and the job's
// 24-bit program counter.
struct GsuJobRecord {
  uint64_t startMaster;
  uint64_t stopMaster;
  uint32_t pc24;
};
// Copies the most recent jobs (at most 4,096 and at most max; a negative max
// counts as 0), oldest first; returns the count.
int superfx_job_log(GsuJobRecord *out, int max);

// CX4.
Cx4 *cx4_create(uint8_t *rom, uint32_t romSize, uint8_t *sram, uint32_t sramSize);
void cx4_destroy(Cx4 *cx4);
void cx4_reset(Cx4 *cx4);
void cx4_saveload(Cx4 *cx4, SaveLoadInfo *info);
void cx4_sync(Cx4 *cx4, uint64_t masterClock);
int cx4_load_firmware(Cx4 *cx4, const char *path);
uint8_t cx4_read(Cx4 *cx4, uint16_t address);
void cx4_write(Cx4 *cx4, uint16_t address, uint8_t value);
// Pointer to the CX4 data-RAM byte for $6000-$7FFF when the low 12 bits are
// below $C00; null otherwise.
uint8_t *cx4_ram_ptr(Cx4 *cx4, uint32_t address);
int cx4_owns_bus(Cx4 *cx4);
uint8_t cx4_read_vector_override(Cx4 *cx4, uint16_t address);
// The CX4's 64-bit clock (8 bytes); nothing when either pointer is null.
void cx4_saveload_clock(Cx4 *cx4, SaveLoadInfo *info);
uint8_t cx4_irq_pending(Cx4 *cx4);

// DSP-1.
Dsp1 *dsp1_create();
void dsp1_destroy(Dsp1 *dsp1);
void dsp1_reset(Dsp1 *dsp1);
void dsp1_saveload(Dsp1 *dsp1, SaveLoadInfo *info);
void dsp1_sync(Dsp1 *dsp1, uint64_t masterClock);
int dsp1_load_firmware(Dsp1 *dsp1, const char *path);
uint8_t dsp1_read(Dsp1 *dsp1, uint8_t reg);
void dsp1_write(Dsp1 *dsp1, uint8_t reg, uint8_t value);

// SA-1.
Sa1 *sa1_create(uint8_t *rom, uint32_t romSize, uint8_t *sram, uint32_t sramSize);
void sa1_destroy(Sa1 *sa1);
void sa1_reset(Sa1 *sa1);
void sa1_saveload(Sa1 *sa1, SaveLoadInfo *info);
void sa1_sync(Sa1 *sa1, uint64_t masterClock);
void sa1_set_cpu_bus_address(Sa1 *sa1, uint32_t busAddress);
uint8_t sa1_cpu_read(Sa1 *sa1, uint8_t bank, uint16_t address, uint8_t openBus);
void sa1_cpu_write(Sa1 *sa1, uint8_t bank, uint16_t address, uint8_t value);
uint8_t *sa1_cpu_memory_ptr(Sa1 *sa1, uint8_t bank, uint16_t address);
// The SA-1's interrupt request toward the main CPU (non-zero: pending).
uint8_t sa1_cpu_irq_pending(Sa1 *sa1);

// S-DD1.
Sdd1 *sdd1_create(uint8_t *rom, uint32_t romSize, uint8_t *sram, uint32_t sramSize);
void sdd1_destroy(Sdd1 *sdd1);
void sdd1_reset(Sdd1 *sdd1);
void sdd1_saveload(Sdd1 *sdd1, SaveLoadInfo *info);
void sdd1_sync(Sdd1 *sdd1, uint64_t masterClock);
uint8_t sdd1_read(Sdd1 *sdd1, uint16_t reg);
void sdd1_write(Sdd1 *sdd1, uint16_t reg, uint8_t value);
bool sdd1_cpu_read(Sdd1 *sdd1, uint32_t address24, uint8_t *out);
uint8_t sdd1_mmc_read(Sdd1 *sdd1, uint32_t address24);
int32_t sdd1_mmc_offset(Sdd1 *sdd1, uint32_t address24);
int32_t sdd1_lorom_window_offset(Sdd1 *sdd1, uint8_t bank, uint16_t address);
void sdd1_dma_channel_write(Sdd1 *sdd1, uint16_t address, uint8_t value);
void sdd1_dma_init(Sdd1 *sdd1, uint8_t channel, uint32_t address24, uint16_t size);
bool sdd1_dma_active(Sdd1 *sdd1, uint8_t channel);
uint8_t sdd1_dma_get_byte(Sdd1 *sdd1, uint8_t channel);
