// The SA-1's data units: normal DMA, character conversion types 1 and 2, the
// arithmetic unit and the variable-length bit reader. Each runs to completion
// inside the register access that starts it.
#include <cstdint>

#include "hw/sa1.h"

namespace {

// Sizes by colour depth (0 = 8, 1 = 4, 2 = 2 bits per pixel).
struct Depth {
  uint32_t planes;       // 8, 4, 2
  uint32_t tileShift;    // 6, 5, 4
  uint32_t rowBytes;     // packed bytes per pixel row of a tile: 8, 4, 2
};
Depth depth_of(uint8_t depth) {
  return Depth{8u >> depth, 6u - depth, 8u >> depth};
}

// Plane p of eight pixels: pixel k (k = 0 first) goes to bit 7 - k.
uint8_t plane_byte(const uint8_t pixels[8], uint32_t p) {
  uint8_t b = 0;
  for (uint32_t k = 0; k < 8; k++) b |= uint8_t(((pixels[k] >> p) & 1) << (7 - k));
  return b;
}

uint8_t bwram_or_open_bus(const Sa1 *s, uint32_t offset, uint8_t openBus) {
  return s->bwramSize ? s->bwram[sa1_reduce(offset, s->bwramSize)] : openBus;
}

// Converts the tile whose first byte (in the console's tile format) is the
// main CPU's read at BW-RAM offset d into the 8-bit-plane buffer at the DMA
// destination in I-RAM.
void convert_type1_tile(Sa1 *s, uint32_t d, uint8_t openBus) {
  const Sa1Regs &r = s->regs;
  const Depth dp = depth_of(r.convDepth);
  const uint32_t field = r.convTilesField;
  const uint32_t tiles = 1u << field;
  const uint32_t lineBytes = (8u << field) >> r.convDepth;
  const uint32_t src = r.dmaSourceAddress;
  uint32_t o;
  if (s->bwramSize) {
    int64_t diff = (int64_t(d) - int64_t(src)) % int64_t(s->bwramSize);
    if (diff < 0) diff += s->bwramSize;
    o = uint32_t(diff);
  } else {
    o = (d - src) & 0xFFFFFF;
  }
  const uint32_t t = o >> dp.tileShift;
  const uint32_t first = src + lineBytes * 8 * (t >> field) + (t & (tiles - 1)) * dp.rowBytes;
  for (uint32_t y = 0; y < 8; y++) {
    const uint32_t row = first + y * lineBytes;
    uint8_t pixels[8];
    for (uint32_t j = 0; j < dp.rowBytes; j++) {
      const uint8_t b = bwram_or_open_bus(s, row + j, openBus);
      switch (r.convDepth) {
        case 0:
          pixels[j] = b;
          break;
        case 1:
          pixels[2 * j] = b & 15;
          pixels[2 * j + 1] = b >> 4;
          break;
        default:
          for (uint32_t k = 0; k < 4; k++) pixels[4 * j + k] = (b >> (2 * k)) & 3;
          break;
      }
    }
    for (uint32_t p = 0; p < dp.planes; p++) {
      s->iram[(r.dmaDestAddress + (p >> 1) * 16 + 2 * y + (p & 1)) & 0x7FF] = plane_byte(pixels, p);
    }
  }
}

}  // namespace

void sa1_dma_normal(Sa1 *s) {
  Sa1Regs &r = s->regs;
  const uint32_t count = r.dmaCount ? r.dmaCount : 65536u;
  const uint32_t cost = (r.dmaSource == 0 && !r.dmaToBwram) ? 1 : 2;
  uint32_t src = r.dmaSourceAddress & 0xFFFFFF, dst = r.dmaDestAddress & 0xFFFFFF;
  for (uint32_t i = 0; i < count; i++) {
    uint8_t v;
    switch (r.dmaSource) {
      case 0:
        v = sa1_rom_read(s, uint8_t(src >> 16), uint16_t(src), s->openBus);
        break;
      case 1:
        v = sa1_bwram_read(s, src);
        break;
      case 2:
        v = s->iram[src & 0x7FF];
        break;
      default:
        v = s->openBus;
        break;
    }
    if (r.dmaToBwram) {
      sa1_bwram_write(s, dst, v);
    } else {
      s->iram[dst & 0x7FF] = v;
    }
    s->extraCycles += cost;
    src = (src + 1) & 0xFFFFFF;
    dst = (dst + 1) & 0xFFFFFF;
  }
  r.dmaIrqFlag = 1;
  r.dmaCount = 0;
}

void sa1_conv_type2_row(Sa1 *s) {
  const Sa1Regs &r = s->regs;
  const Depth dp = depth_of(r.convDepth);
  const uint32_t tileBytes = 1u << dp.tileShift;
  const uint32_t row = s->convRow & 15;
  const uint8_t *pixels = r.bitmapFile + ((row & 1) ? 8 : 0);
  const uint32_t base = (r.dmaDestAddress & 0x7FF) & ~(2 * tileBytes - 1);
  const uint32_t at = base + ((row & 8) ? tileBytes : 0) + (row & 7) * 2;
  for (uint32_t p = 0; p < dp.planes; p++) {
    s->iram[(at + (p >> 1) * 16 + (p & 1)) & 0x7FF] = plane_byte(pixels, p);
  }
  s->convRow = uint8_t((row + 1) & 15);
}

uint8_t sa1_conv_type1_read(Sa1 *s, uint32_t d, uint8_t openBus) {
  const uint32_t tileBytes = 1u << depth_of(s->regs.convDepth).tileShift;
  if (s->bwramSize) d = sa1_reduce(d, s->bwramSize);
  const uint32_t f = d & (tileBytes - 1);
  if (f == 0) convert_type1_tile(s, d, openBus);
  return s->iram[(s->regs.dmaDestAddress + f) & 0x7FF];
}

void sa1_math_step(Sa1 *s) {
  Sa1Regs &r = s->regs;
  const int32_t a = int16_t(r.mathA);
  if (r.mathCumulative) {
    const int64_t product = int64_t(a) * int16_t(r.mathB);
    const uint64_t sum = r.mathResult + uint64_t(product);
    r.mathOverflow = sum > 0xFFFFFFFFFFull ? 1 : 0;
    r.mathResult = sum & 0xFFFFFFFFFFull;
    r.mathB = 0;
  } else if (r.mathDivide) {
    const int32_t divisor = r.mathB;  // unsigned 16-bit
    if (divisor == 0) {
      r.mathResult = 0;
    } else {
      int32_t remainder = a % divisor;
      if (remainder < 0) remainder += divisor;
      const int32_t quotient = (a - remainder) / divisor;
      r.mathResult = uint64_t(uint32_t(remainder)) << 16 | (uint32_t(quotient) & 0xFFFF);
    }
    r.mathA = 0;
    r.mathB = 0;
  } else {
    r.mathResult = uint32_t(a * int32_t(int16_t(r.mathB)));
    r.mathB = 0;
  }
}

uint8_t sa1_variable_read(Sa1 *s, uint32_t addr24) {
  const uint8_t bank = uint8_t(addr24 >> 16);
  const uint16_t address = uint16_t(addr24);
  if (!(bank & 0x40)) {
    if (address & 0x8000) {
      const int64_t offset = sa1_rom_offset(s, bank, address);
      return offset < 0 ? 0xFF : s->rom[offset];
    }
    if (sa1_is_iram(address)) return s->iram[address & 0x7FF];
    if (address >= 0x6000 && address <= 0x7FFF) {
      return sa1_bwram_read(s, uint32_t(s->regs.cpuBwramBlock) << 13 | (address & 0x1FFF));
    }
    return 0xFF;
  }
  if (bank < 0x50) return sa1_bwram_read(s, uint32_t(bank - 0x40) << 16 | address);
  if (bank >= 0xC0) {
    const int64_t offset = sa1_rom_offset(s, bank, address);
    return offset < 0 ? 0xFF : s->rom[offset];
  }
  return 0xFF;
}

uint16_t sa1_vbr_window(Sa1 *s) {
  const uint32_t a = s->regs.vbrAddress;
  const uint32_t w = uint32_t(sa1_variable_read(s, a)) |
                     uint32_t(sa1_variable_read(s, (a + 1) & 0xFFFFFF)) << 8 |
                     uint32_t(sa1_variable_read(s, (a + 2) & 0xFFFFFF)) << 16;
  return uint16_t(w >> (s->regs.vbrBitOffset & 7));
}

void sa1_vbr_advance(Sa1 *s) {
  Sa1Regs &r = s->regs;
  const uint32_t offset = uint32_t(r.vbrBitOffset) + r.vbrBits;
  r.vbrAddress = (r.vbrAddress + (offset >> 3)) & 0xFFFFFF;
  r.vbrBitOffset = uint8_t(offset & 7);
}
