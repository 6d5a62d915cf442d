// The SA-1's data units: arithmetic, variable-length bit reader, normal DMA and
// character conversion types 1 and 2.
#include <gtest/gtest.h>

#include <vector>

#include "hw/sa1.h"
#include "sa1_test_util.h"

using sa1test::Sa1Rig;

namespace {

uint64_t math_result(Sa1Rig &rig) {
  uint64_t v = 0;
  for (int i = 0; i < 5; i++) v |= uint64_t(rig.read(0x002306 + i)) << (8 * i);
  return v;
}

void math(Sa1Rig &rig, int16_t a, int16_t b) {
  rig.write(0x002251, uint8_t(a));
  rig.write(0x002252, uint8_t(uint16_t(a) >> 8));
  rig.write(0x002253, uint8_t(b));
  rig.write(0x002254, uint8_t(uint16_t(b) >> 8));
}

TEST(Sa1Math, MultiplyAndDivide) {
  struct Case {
    const char *name;
    uint8_t mode;  // $2250
    int16_t a, b;
    uint64_t result;
    uint16_t aAfter;
  };
  const Case cases[] = {
      {"3 x -4", 0x00, 3, -4, 0xFFFFFFF4, 3},
      {"-32768 x -32768", 0x00, -32768, -32768, 0x40000000, 0x8000},
      {"-7 / 2: remainder 1, quotient -4", 0x01, -7, 2, 0x0001FFFC, 0},
      {"100 / 7", 0x01, 100, 7, 0x0002000E, 0},
      {"divisor is unsigned: -32768 / $FFFF", 0x01, -32768, -1, 0x7FFFFFFF, 0},
      {"divide by 0", 0x01, 5, 0, 0, 0},
  };
  for (const Case &k : cases) {
    SCOPED_TRACE(k.name);
    Sa1Rig rig;
    rig.write(0x002250, k.mode);
    math(rig, k.a, k.b);
    EXPECT_EQ(math_result(rig), k.result);
    EXPECT_EQ(rig.read(0x00230B), 0);
    EXPECT_EQ(rig.s->regs.mathA, k.aAfter);
    EXPECT_EQ(rig.s->regs.mathB, 0);
  }
}

TEST(Sa1Math, CumulativeSumWrapsInto40BitsWithOverflow) {
  Sa1Rig rig;
  rig.s->regs.mathResult = 12345;
  rig.write(0x002250, 0x02);  // cumulative: the result starts at 0
  EXPECT_EQ(math_result(rig), 0u);
  math(rig, 1000, 1000);
  math(rig, 2000, 3);
  EXPECT_EQ(math_result(rig), 1006000u);
  EXPECT_EQ(rig.read(0x00230B), 0);
  EXPECT_EQ(rig.s->regs.mathA, 2000);  // the multiplicand stays
  rig.write(0x002250, 0x02);
  math(rig, 1, -1);  // 0 + (-1) is below 0
  EXPECT_EQ(math_result(rig), 0xFFFFFFFFFFull);
  EXPECT_EQ(rig.read(0x00230B), 0x80);
  math(rig, 1, 1);  // wraps back to 0
  EXPECT_EQ(math_result(rig), 0u);
  EXPECT_EQ(rig.read(0x00230B), 0x80);  // 2^40 exceeds 40 bits too
}

TEST(Sa1VariableLength, ReadsAdvanceByTheBitCount) {
  Sa1Rig rig;
  rig.rom[0] = 0x5A;
  rig.rom[1] = 0xC3;
  rig.rom[2] = 0x0F;
  rig.rom[3] = 0xF0;
  rig.write(0x002259, 0x00);
  rig.write(0x00225A, 0x80);
  rig.write(0x00225B, 0x00);
  rig.write(0x002258, 0x84);  // 4 bits, advancing on every high-byte read
  EXPECT_EQ(rig.read(0x00230C), 0x5A);
  EXPECT_EQ(rig.read(0x00230D), 0xC3);
  EXPECT_EQ(rig.read(0x00230C), 0x35);  // 4 bits on
  EXPECT_EQ(rig.read(0x00230D), 0xFC);
  EXPECT_EQ(rig.read(0x00230C), 0xC3);  // 8 bits on: the next byte
  rig.write(0x002258, 0x05);            // 5 bits, no auto-advance: advances at once
  EXPECT_EQ(rig.read(0x00230C), 0x7E);  // $F00FC3 >> 5
  EXPECT_EQ(rig.read(0x00230D), 0x80);
  EXPECT_EQ(rig.read(0x00230D), 0x80);  // no advance on reads now
  rig.write(0x002258, 0x00);            // 0 means 16 bits
  EXPECT_EQ(rig.s->regs.vbrAddress, 0x008003u);
  EXPECT_EQ(rig.s->regs.vbrBitOffset, 5);
  rig.write(0x00225B, 0x00);  // the high byte resets the bit offset
  EXPECT_EQ(rig.read(0x00230C), 0xF0);
  EXPECT_EQ(rig.s->regs.vbrBitOffset, 0);
}

TEST(Sa1VariableLength, SourcesOfTheReader) {
  Sa1Rig rig(0x100000, 0x10000);
  rig.s->iram[0x123] = 0x11;
  rig.bwram[0x2000 + 0x45] = 0x22;  // main CPU's block 1 at $6000
  rig.bwram[0x3456] = 0x33;
  rig.cpu_write(0x2224, 0x01);
  rig.write(0x002225, 0x05);  // the SA-1's own block does not count
  struct Case {
    uint32_t address;
    uint8_t expected;
  };
  for (const Case &k : {Case{0x003123, 0x11}, Case{0x000123, 0x11}, Case{0x006045, 0x22},
                        Case{0x403456, 0x33}, Case{0x002301, 0xFF}, Case{0x500000, 0xFF}}) {
    EXPECT_EQ(sa1_variable_read(rig.s, k.address), k.expected) << std::hex << k.address;
  }
  Sa1Rig bare(0x100000, 0);
  bare.s->openBus = 0x9C;
  EXPECT_EQ(sa1_variable_read(bare.s, 0x400000), 0x9C);
}

TEST(Sa1Dma, EverySourceToEveryDestination) {
  enum Src : uint8_t { Rom = 0, Bwram = 1, Iram = 2, None = 3 };
  struct Case {
    uint8_t source;
    bool toBwram;
    uint32_t cost;  // extra SA-1 cycles per byte
  };
  const Case cases[] = {{Rom, false, 1},   {Bwram, false, 2}, {Iram, false, 2}, {None, false, 2},
                        {Rom, true, 2},    {Bwram, true, 2},  {Iram, true, 2}};
  for (const Case &k : cases) {
    SCOPED_TRACE(testing::Message() << "source " << int(k.source) << " to BW-RAM " << k.toBwram);
    Sa1Rig rig(0x100000, 0x4000);
    std::vector<uint8_t> expected(24);
    for (int i = 0; i < 24; i++) {
      rig.rom[0x1230 + i] = uint8_t(0x10 + i);
      rig.bwram[0x0800 + i] = uint8_t(0x40 + i);
      rig.s->iram[0x080 + i] = uint8_t(0x80 + i);
    }
    uint32_t src = 0;
    switch (k.source) {
      case Rom:
        src = 0x009230;
        for (int i = 0; i < 24; i++) expected[i] = uint8_t(0x10 + i);
        break;
      case Bwram:
        src = 0x000800;
        for (int i = 0; i < 24; i++) expected[i] = uint8_t(0x40 + i);
        break;
      case Iram:
        src = 0x003080;
        for (int i = 0; i < 24; i++) expected[i] = uint8_t(0x80 + i);
        break;
      default:
        // The open-bus byte: the value of the write that started the transfer.
        for (int i = 0; i < 24; i++) expected[i] = 0x04;
        break;
    }
    const uint32_t dst = k.toBwram ? 0x002000 : 0x000400;
    rig.write(0x002227, 0x80);
    rig.write(0x002230, uint8_t(0x80 | (k.toBwram ? 0x04 : 0) | k.source));
    rig.write(0x002232, uint8_t(src));
    rig.write(0x002233, uint8_t(src >> 8));
    rig.write(0x002234, uint8_t(src >> 16));
    rig.write(0x002238, 24);
    rig.write(0x002239, 0);
    rig.s->extraCycles = 0;
    rig.write(0x002235, uint8_t(dst));
    rig.write(0x002236, uint8_t(dst >> 8));  // starts an I-RAM transfer
    rig.write(0x002237, uint8_t(dst >> 16));  // starts a BW-RAM transfer
    const uint8_t *out = k.toBwram ? &rig.bwram[dst] : &rig.s->iram[dst & 0x7FF];
    EXPECT_EQ(std::vector<uint8_t>(out, out + 24), expected);
    EXPECT_EQ(rig.s->extraCycles, 24 * k.cost);
    EXPECT_EQ(rig.read(0x002301) & 0x20, 0x20);  // the DMA IRQ flag
    EXPECT_EQ(rig.s->regs.dmaCount, 0);
  }
}

TEST(Sa1Dma, CountZeroMovesAFull64KiBAndTheMainCpuCanStartIt) {
  Sa1Rig rig;
  for (int i = 0; i < 2048; i++) rig.s->iram[i] = uint8_t(i * 3);
  rig.write(0x002230, 0x82);  // I-RAM to I-RAM
  rig.cpu_write(0x2232, 0x00);
  rig.cpu_write(0x2233, 0x30);
  rig.cpu_write(0x2234, 0x00);
  rig.cpu_write(0x2235, 0x00);
  rig.s->extraCycles = 0;
  rig.cpu_write(0x2236, 0x34);  // destination $3400: 1 KiB further on
  EXPECT_EQ(rig.s->extraCycles, 2u * 65536u);
  EXPECT_EQ(rig.s->regs.dmaCount, 0);
  EXPECT_EQ(rig.read(0x002301) & 0x20, 0x20);
  // Without DMA enabled nothing moves.
  rig.write(0x00220B, 0x20);
  rig.write(0x002230, 0x02);
  rig.cpu_write(0x2236, 0x34);
  EXPECT_EQ(rig.read(0x002301) & 0x20, 0);
}

// Console bit-plane tile bytes of an 8 x 8 pixel block: row y, plane p at
// (p / 2) * 16 + 2y + p % 2, pixel k of the row in bit 7 - k.
std::vector<uint8_t> planar_tile(const uint8_t pixels[8][8], int planes) {
  std::vector<uint8_t> tile(size_t(planes) * 8, 0);
  for (int y = 0; y < 8; y++) {
    for (int p = 0; p < planes; p++) {
      uint8_t b = 0;
      for (int k = 0; k < 8; k++) b |= uint8_t(((pixels[y][k] >> p) & 1) << (7 - k));
      tile[size_t((p / 2) * 16 + 2 * y + p % 2)] = b;
    }
  }
  return tile;
}

TEST(Sa1CharConversion, Type2ConvertsOneRowPerWriteFollowingTheRowParity) {
  for (uint8_t depth : {0, 1, 2}) {
    SCOPED_TRACE(testing::Message() << "depth " << int(depth));
    const int bpp = 8 >> depth, tileBytes = 64 >> depth;
    Sa1Rig rig;
    rig.write(0x002230, 0xA0);  // DMA, character conversion, type 2
    rig.write(0x002231, depth);
    rig.write(0x002235, 0x00);
    rig.write(0x002236, 0x01);  // destination $0100 (no transfer for type 2)
    uint8_t first[8][8] = {}, second[8][8] = {};
    for (int row = 0; row < 16; row++) {
      uint8_t(*pix)[8] = row < 8 ? first : second;
      for (int k = 0; k < 8; k++) {
        pix[row & 7][k] = uint8_t((row * 7 + k * 3 + 1) & ((1 << bpp) - 1));
        rig.write(0x002240 + (row & 1) * 8 + k, pix[row & 7][k]);
      }
    }
    const std::vector<uint8_t> tile0 = planar_tile(first, bpp), tile1 = planar_tile(second, bpp);
    EXPECT_EQ(std::vector<uint8_t>(rig.s->iram + 0x100, rig.s->iram + 0x100 + tileBytes), tile0);
    EXPECT_EQ(std::vector<uint8_t>(rig.s->iram + 0x100 + tileBytes,
                                   rig.s->iram + 0x100 + 2 * tileBytes),
              tile1);
    // The seventeenth row lands in the first row of the first tile again.
    for (int k = 0; k < 8; k++) rig.write(0x002240 + k, 0);
    EXPECT_EQ(rig.s->iram[0x100], 0);
    EXPECT_EQ(rig.s->convRow, 1);
    rig.write(0x002230, 0x20);  // DMA off: the row index starts over
    EXPECT_EQ(rig.s->convRow, 0);
  }
}

TEST(Sa1CharConversion, Type2EntriesFollowTheRowIndexNotTheRegister) {
  Sa1Rig rig;
  rig.write(0x002230, 0xA0);
  rig.write(0x002231, 0x02);  // 2 bits per pixel
  const uint8_t even[8] = {1, 0, 1, 0, 3, 3, 2, 2};
  for (int k = 0; k < 8; k++) {
    rig.s->regs.bitmapFile[k] = even[k];
    rig.s->regs.bitmapFile[8 + k] = 3;
  }
  rig.write(0x00224F, 3);  // row index 0 is even: entries 0-7
  EXPECT_EQ(rig.s->iram[0], 0xAC);  // plane 0: pixels 0, 2, 4, 5 have bit 0
  EXPECT_EQ(rig.s->iram[1], 0x0F);  // plane 1: pixels 4-7 have bit 1
}

TEST(Sa1CharConversion, Type1ConvertsTheTileTheMainCpuReads) {
  for (uint8_t depth : {0, 1, 2}) {
    SCOPED_TRACE(testing::Message() << "depth " << int(depth));
    const int bpp = 8 >> depth, tileBytes = 64 >> depth;
    const int lineBytes = 16 >> depth;  // two tiles per line
    Sa1Rig rig(0x100000, 0x10000);
    auto pixel = [bpp](int x, int y) { return uint8_t((x * 3 + y * 5 + 1) & ((1 << bpp) - 1)); };
    // Packed pixels, lowest bits first, from BW-RAM $1000.
    for (int y = 0; y < 8; y++) {
      for (int x = 0; x < 16; x++) {
        const int bit = x * bpp;
        rig.bwram[0x1000 + y * lineBytes + bit / 8] |= uint8_t(pixel(x, y) << (bit % 8));
      }
    }
    rig.cpu_write(0x2231, uint8_t(0x04 | depth));  // two tiles per line
    rig.cpu_write(0x2232, 0x00);
    rig.cpu_write(0x2233, 0x10);
    rig.cpu_write(0x2234, 0x00);
    rig.write(0x002230, 0xB0);  // DMA, character conversion, type 1
    rig.cpu_write(0x2201, 0x20);
    rig.cpu_write(0x2235, 0x00);
    rig.cpu_write(0x2236, 0x02);  // destination $0200: conversion on
    EXPECT_EQ(rig.cpu_read(0x00, 0x2300) & 0x20, 0x20);
    EXPECT_NE(sa1_cpu_irq_pending(rig.s), 0);
    uint8_t second[8][8];
    for (int y = 0; y < 8; y++) {
      for (int k = 0; k < 8; k++) second[y][k] = pixel(8 + k, y);
    }
    const std::vector<uint8_t> expected = planar_tile(second, bpp);
    // The main CPU reads the second tile from its $6000 window (block 0).
    const uint16_t at = uint16_t(0x7000 + tileBytes);
    std::vector<uint8_t> read;
    for (int i = 0; i < tileBytes; i++) read.push_back(rig.cpu_read(0x00, uint16_t(at + i)));
    EXPECT_EQ(read, expected);
    // Bank $40 reaches the same offsets.
    EXPECT_EQ(rig.cpu_read(0x40, uint16_t(0x1000 + tileBytes + 1)), expected[1]);
    // A write of $2231 with bit 7 ends the conversion: raw BW-RAM again.
    rig.cpu_write(0x2231, uint8_t(0x84 | depth));
    EXPECT_EQ(rig.cpu_read(0x00, 0x7000), rig.bwram[0x1000]);
  }
}

}  // namespace
