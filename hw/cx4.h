// CX4: the math and sprite coprocessor of CX4 boards (a Hitachi HG51B S169).
// A 24-bit processor running its program out of a two-page instruction cache
// filled from cartridge ROM, with 3 KiB of data RAM, a 1,024-entry constant
// table (its data ROM, computed here from closed forms), a 48-bit multiplier, a
// DMA engine and an interrupt line to the main CPU. The main CPU sees the RAM
// and the registers in the $6000-$7FFF windows of the low banks.
//
// The cartridge creates one record over its ROM and battery RAM and reaches it
// through the operations of hw/coproc.h; this header adds the record itself,
// the data-ROM entry points and the counters that tests and tools inspect.
#pragma once
#include <cstddef>
#include <cstdint>

#include "hw/coproc.h"

// Processor registers, saved as one raw little-endian block of 112 bytes.
struct Cx4Regs {
  uint16_t pb;          // 0   program bank (15 bits)
  uint8_t pc;           // 2   program counter within the cache page
  uint8_t n, z, cy, v;  // 3-6 flags (0/1)
  uint8_t i;            // 7   interrupt raised toward the CPU
  uint32_t a;           // 8   accumulator (24 bits)
  uint16_t p;           // 12  page register (15 bits)
  uint8_t pad14[2];     // 14
  uint64_t mul;         // 16  multiplier result (48 bits)
  uint32_t mdr;         // 24  bus data
  uint32_t romBuffer;   // 28  last data-ROM read
  uint32_t ramBuffer;   // 32  RAM byte buffer
  uint32_t mar;         // 36  bus address
  uint32_t dpr;         // 40  RAM pointer
  uint32_t gpr[16];     // 44
  uint8_t pad108[4];    // 108
};
static_assert(sizeof(Cx4Regs) == 112, "CX4 register block is part of the save format");
static_assert(offsetof(Cx4Regs, mul) == 16 && offsetof(Cx4Regs, gpr) == 44, "register layout");

// Control state, saved as one raw little-endian block of 84 bytes.
struct Cx4Io {
  uint8_t lock;              // 0   DMA between two ROM or two game-RAM addresses
  uint8_t halt;              // 1
  uint8_t irqDisable;        // 2
  uint8_t romConfig;         // 3
  uint8_t vector[32];        // 4   $7F60-$7F7F
  uint8_t romWait;           // 36  3 bits
  uint8_t ramWait;           // 37  3 bits
  uint8_t suspendEnable;     // 38
  uint8_t suspendDuration;   // 39  0 = until resumed
  uint8_t cacheLoadRequest;  // 40
  uint8_t cachePage;         // 41
  uint8_t pageLock[2];       // 42
  uint32_t cacheAddress[2];  // 44  bus address each page holds
  uint32_t cacheBase;        // 52
  uint16_t programBank;      // 56  $7F4D/$7F4E (15 bits)
  uint8_t pcRegister;        // 58  $7F4F
  uint8_t pad59;             // 59
  uint8_t dmaRequest;        // 60
  uint8_t pad61[3];          // 61
  uint32_t dmaSource;        // 64
  uint32_t dmaTarget;        // 68
  uint16_t dmaLength;        // 72
  uint8_t pad74[2];          // 74
  uint8_t busEnable;         // 76  a bus transfer is in progress
  uint8_t busReading;        // 77
  uint8_t busWriting;        // 78
  uint8_t busPending;        // 79  cycles until it completes
  uint32_t busAddress;       // 80
};
static_assert(sizeof(Cx4Io) == 84, "CX4 I/O block is part of the save format");
static_assert(offsetof(Cx4Io, cacheAddress) == 44 && offsetof(Cx4Io, busAddress) == 80,
              "I/O layout");

// One program start: sequence number, program bank, entry PC and cache base.
struct Cx4RunEntry {
  uint32_t sequence;
  uint16_t programBank;
  uint8_t pc;
  uint32_t cacheBase;
};

constexpr uint32_t kCx4RunRing = 4096;
constexpr uint32_t kCx4DataRomEntries = 1024;
constexpr uint32_t kCx4RamSize = 3072;

struct Cx4 {
  uint16_t programCache[2][256];
  uint32_t dataRom[kCx4DataRomEntries];  // 24 bits used
  uint8_t ram[kCx4RamSize];
  Cx4Regs r;
  Cx4Io io;
  uint32_t stack[8];  // PB << 8 | PC; entry 0 is the newest
  uint8_t *rom;
  uint32_t romSize;
  uint8_t *sram;
  uint32_t sramSize;
  uint8_t irqPending;
  uint32_t dataRomReady;
  uint64_t syncMaster;
  int64_t budget;  // chip cycles still to run; may go negative
  uint32_t clockRemainder;
  uint32_t inSync;
  Cx4RunEntry runRing[kCx4RunRing];
  uint32_t runCount;
  uint64_t instructionsExecuted;
  uint32_t rdromHits;
  uint32_t rdromWarned;
  uint8_t rdromSeen[128];
  uint32_t rdromBlockHits[4];
  uint32_t rdromMin, rdromMax, rdromAny;
};

// Builds the data ROM from its closed forms (no file involved).
void cx4_synthesize_data_rom(Cx4 *cx4);
// 1 once the data ROM was built (0 for null).
int cx4_firmware_loaded(Cx4 *cx4);
void cx4_irq_acknowledge(Cx4 *cx4);
uint8_t cx4_locked(Cx4 *cx4);

// Program-start log: starts ever logged, and the newest min(max, 4,096) entries
// copied oldest first (0 for a null record, null output or max 0).
uint32_t cx4_run_ring_count(Cx4 *cx4);
uint32_t cx4_run_ring_copy(Cx4 *cx4, Cx4RunEntry *out, uint32_t max);

// Execution and data-ROM counters.
uint64_t cx4_instructions_executed(Cx4 *cx4);
uint32_t cx4_rdrom_hits(Cx4 *cx4);
uint32_t cx4_rdrom_block_hits(Cx4 *cx4, uint32_t quarter);  // 0 for quarter > 3
uint32_t cx4_rdrom_distinct(Cx4 *cx4);
// Lowest and highest index read, or 0 and 0 before the first read.
void cx4_rdrom_index_range(Cx4 *cx4, uint32_t *min, uint32_t *max);
