// S-DD1: the ROM bank map of banks $C0-$FF and the graphics decompressor
// (Golomb-coded runs, an adaptive probability estimator, a context model over
// bit planes and an output stage), fed by DMA channels or by main-CPU reads.
//
// The cartridge creates one record over its ROM and reaches it through the
// operations of hw/coproc.h; this header adds the record and the decoder entry
// points that tools and tests use.
#pragma once
#include <cstdint>

#include "hw/coproc.h"

struct Sdd1DmaChannel {
  uint8_t active;
  uint32_t source;     // source address at arming (24 bits)
  uint32_t stream;     // where the compressed stream continues
  uint32_t remaining;  // bytes of the transfer still to deliver
  uint8_t decoded;
  uint8_t *buffer;  // owned
  uint32_t size;
  uint32_t position;
};

// A channel as the DMA registers $43x2-$43x6 describe it, for main-CPU reads.
struct Sdd1CpuChannel {
  uint32_t source;
  uint16_t count;
  uint8_t armed;
  uint8_t *buffer;  // owned
  uint32_t size;
  uint32_t position;
};

struct Sdd1 {
  uint8_t r4800;    // DMA channel enables
  uint8_t r4801;    // decompression enables
  uint8_t bank[4];  // $4804-$4807, stored AND $8F
  uint8_t *rom;
  uint32_t romSize;
  Sdd1DmaChannel dma[8];
  Sdd1CpuChannel cpu[8];
};

uint32_t sdd1_dma_src_addr(Sdd1 *sdd1, uint8_t channel);

// Decompresses length bytes (0 means 65536) from memory. The input must hold at
// least 8 x length + 2 bytes (the most a stream of that output can consume).
void sdd1_decompress(uint8_t *out, const uint8_t *in, uint32_t length);
// The same over an input of known size; bytes past it read as 0.
void sdd1_decompress_bounded(uint8_t *out, const uint8_t *in, uint32_t inSize, uint32_t length);
// Decompresses from the ROM through the bank map; returns min(length, capacity)
// (the decoder's output is capped at 65535), 0 when anything is missing.
uint32_t sdd1_decompress_to_buf(Sdd1 *sdd1, uint32_t address24, uint32_t length, uint8_t *out,
                                uint32_t capacity);
// The same through a copy of the n + 256 ROM bytes at the mapped offset.
uint32_t sdd1_test_decompress(Sdd1 *sdd1, uint32_t address24, uint32_t length, uint8_t *out,
                              uint32_t capacity);
