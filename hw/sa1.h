// SA-1: the second 65C816 of an SA-1 board with its 2 KiB I-RAM, its view of the
// board's battery RAM (BW-RAM), the bank-switched ROM, the H/V timer, the
// interrupt lines to and from the main CPU, and the data units (normal DMA,
// character conversion, arithmetic, variable-length bit reader).
//
// The cartridge creates one record over its own ROM and BW-RAM buffers and
// reaches it through the operations of hw/coproc.h; this header adds the record
// itself and what tests and tools inspect.
#pragma once
#include <cstddef>
#include <cstdint>

#include "hw/coproc.h"

struct Interp816;

// The register block: 128 bytes saved as one raw block (little-endian fields,
// reserved bytes zero), so its layout is part of the save-state format.
struct Sa1Regs {
  uint8_t ctl2200Bit7;         // 0   $2200 bit 7 as written
  uint8_t sa1Waiting;          // 1   $2200 bit 6
  uint8_t sa1HeldInReset;      // 2   $2200 bit 5
  uint8_t ctl2200Bit4;         // 3   $2200 bit 4 as written
  uint8_t messageToSa1;        // 4   $2200 bits 0-3
  uint8_t cpuIrqEnable;        // 5   $2201 bit 7: SA-1 -> main CPU IRQ
  uint8_t convIrqEnable;       // 6   $2201 bit 5: conversion-DMA IRQ to the main CPU
  uint8_t reserved7;           // 7
  uint16_t sa1ResetVector;     // 8   $2203/$2204
  uint16_t sa1NmiVector;       // 10  $2205/$2206
  uint16_t sa1IrqVector;       // 12  $2207/$2208
  uint8_t ctl2209Bit7;         // 14  $2209 bit 7 as written
  uint8_t cpuIrqVectorSwap;    // 15  $2209 bit 6: main-CPU IRQ vector override
  uint8_t cpuNmiVectorSwap;    // 16  $2209 bit 4: main-CPU NMI vector override
  uint8_t messageToCpu;        // 17  $2209 bits 0-3
  uint8_t sa1IrqFromCpuEnable; // 18  $220A bit 7
  uint8_t timerIrqEnable;      // 19  $220A bit 6
  uint8_t dmaIrqEnable;        // 20  $220A bit 5
  uint8_t sa1NmiEnable;        // 21  $220A bit 4
  uint16_t cpuNmiVector;       // 22  $220C/$220D
  uint16_t cpuIrqVector;       // 24  $220E/$220F
  uint8_t timerLinear;         // 26  $2210 bit 7
  uint8_t vCompareEnable;      // 27  $2210 bit 1
  uint8_t hCompareEnable;      // 28  $2210 bit 0
  uint8_t reserved29;          // 29
  uint16_t hCompare;           // 30  $2212/$2213
  uint16_t vCompare;           // 32  $2214/$2215
  uint8_t romBankInForce[4];   // 34  $2220-$2223 bit 7
  uint8_t romBank[4];          // 38  $2220-$2223 bits 0-2
  uint8_t cpuBwramBlock;       // 42  $2224 bits 0-4
  uint8_t sa1BitmapWindow;     // 43  $2225 bit 7
  uint8_t sa1BwramBlock;       // 44  $2225 bits 0-6
  uint8_t cpuBwramWriteEnable; // 45  $2226 bit 7
  uint8_t sa1BwramWriteEnable; // 46  $2227 bit 7
  uint8_t bwramProtectSize;    // 47  $2228 bits 0-3: 256 << n bytes protected
  uint8_t cpuIramWriteEnable;  // 48  $2229, one bit per 256-byte page
  uint8_t sa1IramWriteEnable;  // 49  $222A
  uint8_t dmaEnable;           // 50  $2230 bit 7
  uint8_t dmaCtlBit6;          // 51  $2230 bit 6 as written
  uint8_t charConversion;      // 52  $2230 bit 5
  uint8_t convType1;           // 53  $2230 bit 4 (1 type 1, 0 type 2)
  uint8_t dmaToBwram;          // 54  $2230 bit 2
  uint8_t dmaSource;           // 55  $2230 bits 0-1: ROM, BW-RAM, I-RAM, none
  uint8_t ctl2231Bit7;         // 56  $2231 bit 7 as written
  uint8_t convTilesField;      // 57  $2231 bits 2-4 (at most 5)
  uint8_t convDepth;           // 58  $2231 bits 0-1: 0 = 8, 1 = 4, 2 = 2 bits per pixel
  uint8_t reserved59;          // 59
  uint32_t dmaSourceAddress;   // 60  $2232-$2234
  uint32_t dmaDestAddress;     // 64  $2235-$2237
  uint16_t dmaCount;           // 68  $2238/$2239
  uint8_t bitmap2bpp;          // 70  $223F bit 7
  uint8_t bitmapFile[16];      // 71  $2240-$224F
  uint8_t mathCumulative;      // 87  $2250 bit 1
  uint8_t mathDivide;          // 88  $2250 bit 0
  uint8_t reserved89;          // 89
  uint16_t mathA;              // 90  $2251/$2252: multiplicand or dividend (signed)
  uint16_t mathB;              // 92  $2253/$2254: multiplier (signed) or divisor (unsigned)
  uint8_t reserved94[2];       // 94
  uint64_t mathResult;         // 96  40 bits used
  uint8_t mathOverflow;        // 104
  uint8_t vbrAutoAdvance;      // 105 $2258 bit 7
  uint8_t vbrBits;             // 106 $2258 bits 0-3, 1-16
  uint8_t vbrBitOffset;        // 107 0-7
  uint32_t vbrAddress;         // 108 $2259-$225B
  uint8_t cpuIrqFlag;          // 112 SA-1 -> main CPU
  uint8_t convIrqFlag;         // 113 conversion-DMA IRQ to the main CPU
  uint8_t sa1IrqFromCpuFlag;   // 114
  uint8_t timerIrqFlag;        // 115
  uint8_t dmaIrqFlag;          // 116
  uint8_t sa1NmiFlag;          // 117
  uint16_t hLatch;             // 118
  uint16_t vLatch;             // 120
  uint8_t reserved122[6];      // 122
};
static_assert(sizeof(Sa1Regs) == 128, "the SA-1 register block is 128 bytes");
static_assert(offsetof(Sa1Regs, hCompare) == 30 && offsetof(Sa1Regs, romBank) == 38 &&
              offsetof(Sa1Regs, dmaSourceAddress) == 60 && offsetof(Sa1Regs, bitmapFile) == 71 &&
              offsetof(Sa1Regs, mathResult) == 96 && offsetof(Sa1Regs, vbrAddress) == 108 &&
              offsetof(Sa1Regs, cpuIrqFlag) == 112 && offsetof(Sa1Regs, vLatch) == 120,
              "register block offsets are part of the save-state format");

constexpr uint32_t kSa1IramSize = 2048;

// What the observer sees before a watched instruction runs.
struct Sa1ObserverEvent {
  uint32_t pc24;
  uint64_t time;
  uint8_t *iram;
  uint8_t *bwram;
  uint64_t iramSize;
  uint64_t bwramSize;
  uint16_t x;
};
using Sa1ObserverFn = void (*)(void *user, const Sa1ObserverEvent *event);

struct Sa1 {
  uint8_t *rom;
  uint32_t romSize;
  uint8_t *bwram;
  uint32_t bwramSize;
  uint8_t iram[kSa1IramSize];
  Interp816 *cpu;
  Sa1Regs regs;
  uint64_t time;  // master clock the SA-1 has reached
  uint64_t instructions;
  uint32_t hCounter;
  uint16_t vCounter;
  uint8_t convRow;          // type-2 conversion row, 0-15
  uint8_t convType1Active;  // type-1 conversion in progress
  uint8_t openBus;
  uint8_t vectorOverride;   // 0 none, 1 NMI, 2 IRQ: set while an interrupt is taken
  uint32_t extraCycles;     // bus waits and DMA work of the current instruction
  uint32_t cpuBusAddress;   // the main CPU's current bus access
  // The NMI is taken once per rise of (enable and flag); this holds the level seen
  // at the last instruction step (dropped when the SA-1 acknowledges the NMI).
  uint8_t nmiLine;
  Sa1ObserverFn observer;
  void *observerUser;
  uint32_t watched[4];
  uint64_t watchedCount;
  // Derived from the fields above (not saved): the ROM offset, before reduction
  // to the ROM's size, of each bank's first ROM byte ($8000 in banks with bit 6
  // clear, $0000 in banks $C0-$FF) through the bank registers, -1 where a bank
  // has no ROM; and whether the main CPU's bus address is a ROM address.
  int32_t romBankOffset[256];
  uint8_t mainCpuOnRom;
};

// The SA-1-side bus (the interpreter's callbacks), 24-bit addresses.
uint8_t sa1_bus_read(void *sa1, uint32_t addr24);
void sa1_bus_write(void *sa1, uint32_t addr24, uint8_t value);

int sa1_set_observer(Sa1 *sa1, const uint32_t *addresses, uint64_t count, Sa1ObserverFn callback,
                     void *user);
uint64_t sa1_instructions_executed(const Sa1 *sa1);
uint64_t sa1_master_clock(const Sa1 *sa1);
// Moves the SA-1's time by delta master clocks (modulo 2^64) without running it:
// the machine's own clock was moved (a state was saved or restored).
void sa1_shift_clock(Sa1 *sa1, uint64_t delta);

// ---- Shared by the SA-1's translation units ----

// A BW-RAM or ROM offset reduced to a buffer of the given (non-zero) size.
inline uint32_t sa1_reduce(uint32_t offset, uint32_t size) {
  return (size & (size - 1)) == 0 ? offset & (size - 1) : offset % size;
}
// I-RAM in a bank with bit 6 clear: $0000-$07FF (the SA-1's own view) and $3000-$37FF.
inline bool sa1_is_iram(uint16_t address) {
  return address < 0x0800 || (address >= 0x3000 && address <= 0x37FF);
}

// ROM as either processor (and the DMA) sees it through the bank registers, with
// the main CPU's vector substitution at $00/$80:FFEA-FFEF.
uint8_t sa1_rom_read(Sa1 *sa1, uint8_t bank, uint16_t address, uint8_t openBus);
// ROM offset through the block and bank-register rules (no vector substitution),
// or -1 when the address is not ROM or there is none.
int64_t sa1_rom_offset(const Sa1 *sa1, uint8_t bank, uint16_t address);
// BW-RAM write under the write-protection rule (offset before size reduction).
void sa1_bwram_write(Sa1 *sa1, uint32_t offset, uint8_t value);
uint8_t sa1_bwram_read(Sa1 *sa1, uint32_t offset);

// Data units, started by register accesses.
void sa1_dma_normal(Sa1 *sa1);
void sa1_conv_type2_row(Sa1 *sa1);
// A main-CPU read of BW-RAM offset d while type-1 conversion is active.
uint8_t sa1_conv_type1_read(Sa1 *sa1, uint32_t d, uint8_t openBus);
void sa1_math_step(Sa1 *sa1);
uint8_t sa1_variable_read(Sa1 *sa1, uint32_t addr24);
uint16_t sa1_vbr_window(Sa1 *sa1);
void sa1_vbr_advance(Sa1 *sa1);
