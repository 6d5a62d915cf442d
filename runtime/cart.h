// The cartridge: ROM image, battery RAM, board decoding and the coprocessor of
// the boards that have one.
#pragma once
#include <cstdint>

#include "runtime/saveload.h"

struct VexalConsole;
struct SuperFx;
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

// Largest battery RAM any board can address (the LoROM window spans 14 banks of
// 32 KiB; the next power of two is 512 KiB), and the largest ROM image the 24-bit
// bus can reach. Headers asking for more are refused.
constexpr uint32_t kCartMaxSramSize = 512u * 1024u;
constexpr uint32_t kCartMaxRomSize = 16u * 1024u * 1024u;

struct Cart {
  VexalConsole *console;
  uint8_t type;
  uint8_t *rom;  // owned; size a power of two, one readable spare byte after it
  uint32_t romSize;
  uint32_t romFileSize;  // bytes as loaded, before mirroring
  uint8_t *sram;         // owned; null when sramSize is 0
  uint32_t sramSize;
  uint64_t *masterClockSource;
  uint32_t cpuBusAddress;
  SuperFx *gsu;
  Cx4 *cx4;
  Dsp1 *dsp1;
  Sa1 *sa1;
  Sdd1 *sdd1;
};

// One candidate ROM header. Sizes are kept in 64 bits: the header's size codes
// are shift counts and may ask for far more than 4 GB.
struct CartHeader {
  uint8_t headerVersion;
  char title[22];
  uint8_t speed;
  uint8_t mapMode;
  uint8_t coprocessor;
  uint8_t chips;
  uint64_t romSizeBytes;
  uint64_t ramSizeBytes;
  uint8_t region;
  uint8_t maker;
  uint8_t version;
  uint16_t checksumComplement;
  uint16_t checksum;
  char makerCode[3];
  char gameCode[5];
  uint64_t flashSize;
  uint64_t expansionRamSize;
  uint8_t specialVersion;
  uint8_t subType;
  int16_t score;
  uint8_t pal;
  uint8_t cartType;
};

Cart *cart_init(VexalConsole *console);
void cart_free(Cart *cart);
void cart_reset(Cart *cart);
void cart_load(Cart *cart, int type, const uint8_t *image, uint32_t imageSize, int32_t sramSize);
void cart_saveload(Cart *cart, SaveLoadInfo *info);
void cart_sync_coprocessors(Cart *cart, uint64_t masterClock);
void cart_set_master_clock_source(Cart *cart, uint64_t *source);
// The master clock the coprocessors are synced to (0 without a source).
uint64_t cart_master_clock(const Cart *cart);
// The master clock was set from oldClock to its current value without time
// passing (a state was restored): a chip with a clock of its own moves with it.
void cart_coprocessor_clock_moved(Cart *cart, uint64_t oldClock);
void cart_note_cpu_bus(Cart *cart, uint32_t bank, uint32_t address);
uint8_t *cart_getRomPtr(Cart *cart, uint32_t bank, uint32_t address);
uint8_t cart_read(Cart *cart, uint32_t bank, uint32_t address);
void cart_write(Cart *cart, uint32_t bank, uint32_t address, uint8_t value);
// Name of a board type as used in identity strings ("lorom", "hirom", ...).
const char *cart_type_name(int type);

// Reads and scores the 64-byte header block at file offset headerAt (the block
// must lie inside the image).
void cart_readHeader(const uint8_t *image, uint32_t imageSize, uint32_t headerAt, CartHeader *out);

// Picks the header, detects the board, mirrors the image to a power of two and
// loads it into the console's cartridge. 1 loaded, 0 failed.
int vexal_loadRom(VexalConsole *console, const uint8_t *image, uint32_t size);
