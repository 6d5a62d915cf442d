// The cartridge: ROM image, battery RAM, board decoding and the coprocessor of
// the boards that have one.
#pragma once
#include <cstdint>

#include "runtime/saveload.h"

struct VexalConsole;
struct Gsu;
struct Cx4;
struct Dsp1;
struct Sa1;
struct Sdd1;

enum CartType : uint8_t {
  kCartUnknown = 0,
  kCartLoRom = 1,
  kCartHiRom = 2,
  kCartSuperFx = 3,
  kCartCx4 = 4,
  kCartDsp1 = 5,
  kCartDsp1HiRom = 6,
  kCartSa1 = 7,
  kCartSdd1 = 8,
};

struct Cart {
  VexalConsole *console;
  uint8_t type;
  uint8_t *rom;           // owned; size a power of two
  uint32_t romSize;
  uint32_t romFileSize;   // bytes as loaded, before mirroring
  uint8_t *sram;          // owned; null when sramSize is 0
  uint32_t sramSize;
  uint64_t *masterClockSource;
  uint32_t cpuBusAddress;
  Gsu *gsu;
  Cx4 *cx4;
  Dsp1 *dsp1;
  Sa1 *sa1;
  Sdd1 *sdd1;
};

Cart *cart_init(VexalConsole *console);
void cart_free(Cart *cart);
void cart_reset(Cart *cart);
void cart_load(Cart *cart, int type, const uint8_t *image, uint32_t imageSize, int32_t sramSize);
void cart_saveload(Cart *cart, SaveLoadInfo *info);
void cart_sync_coprocessors(Cart *cart, uint64_t masterClock);
void cart_set_master_clock_source(Cart *cart, uint64_t *source);
void cart_note_cpu_bus(Cart *cart, uint32_t bank, uint32_t address);
uint8_t *cart_getRomPtr(Cart *cart, uint32_t bank, uint32_t address);
uint8_t cart_read(Cart *cart, uint32_t bank, uint32_t address);
void cart_write(Cart *cart, uint32_t bank, uint32_t address, uint8_t value);

// Picks the header, detects the board, mirrors the image to a power of two and
// loads it into the console's cartridge. 1 loaded, 0 failed.
int vexal_loadRom(VexalConsole *console, const uint8_t *image, uint32_t size);
