// S-DD1 registers, bank map and decompressor; streams come from the test's own
// encoder or are built bit by bit from the decoder's definition.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "hw/sdd1.h"
#include "support/mem_saveload.h"
#include "support/sdd1_encoder.h"

using sdd1test::sdd1_encode;

namespace {

struct Sdd1Rig {
  std::vector<uint8_t> rom;
  Sdd1 *s;
  explicit Sdd1Rig(uint32_t size = 0x100000) : rom(size, 0) {
    s = sdd1_create(rom.data(), size, nullptr, 0);
    sdd1_reset(s);
  }
  ~Sdd1Rig() { sdd1_destroy(s); }
  Sdd1Rig(const Sdd1Rig &) = delete;
  Sdd1Rig &operator=(const Sdd1Rig &) = delete;
  void put(uint32_t offset, const std::vector<uint8_t> &bytes) {
    std::copy(bytes.begin(), bytes.end(), rom.begin() + offset);
  }
  void enable(uint8_t channels) {
    sdd1_write(s, 0x4800, channels);
    sdd1_write(s, 0x4801, channels);
  }
};

std::vector<uint8_t> random_bytes(size_t n, uint32_t seed, int mask = 0xFF) {
  std::mt19937 rng(seed);
  std::vector<uint8_t> v(n);
  for (uint8_t &b : v) b = uint8_t(rng() & mask);
  return v;
}

// Tile-like data: long runs and repeated rows, as graphics compress.
std::vector<uint8_t> tile_like(size_t n, uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<uint8_t> v(n);
  uint8_t cur = 0;
  for (size_t i = 0; i < n; i++) {
    if (rng() % 7 == 0) cur = uint8_t(rng());
    v[i] = (i % 16 < 8) ? cur : uint8_t(cur ^ 0x0F);
  }
  return v;
}

std::vector<uint8_t> decode(const std::vector<uint8_t> &stream, uint32_t n) {
  std::vector<uint8_t> out(n ? n : 65536);
  sdd1_decompress_bounded(out.data(), stream.data(), uint32_t(stream.size()), n);
  return out;
}

TEST(Sdd1Decoder, StreamsBuiltFromTheDefinition) {
  // Zero data bits stay MPS (0) in every context: zeros out, for every header.
  for (uint8_t header : {0x00, 0x10, 0x60, 0xB0, 0xC0, 0xF0}) {
    EXPECT_EQ(decode({header, 0, 0, 0, 0}, 8), std::vector<uint8_t>(8, 0)) << int(header);
  }
  // Header $C8: planes $C0 (bit n of a byte from plane n), context bits $00,
  // and the header's low nibble 1000 starts the data. Plane 0 (context 0, state
  // 0, code 0) reads '1': an LPS with a run count of 0, so bit 1, and context 0
  // flips its MPS to 1 (state 25). The even planes share context 0 while their
  // histories are empty and read only '0' runs from here: MPS, so 1. The odd
  // planes use context 16, whose MPS stays 0. The byte is $55.
  EXPECT_EQ(decode({0xC8, 0, 0, 0, 0}, 1), std::vector<uint8_t>{0x55});
}

struct Header {
  uint8_t value;
  const char *name;
};
const Header kHeaders[] = {
    {0x00, "planes 00 ctx 00"}, {0x10, "planes 00 ctx 10"}, {0x20, "planes 00 ctx 20"},
    {0x30, "planes 00 ctx 30"}, {0x40, "planes 40 ctx 00"}, {0x50, "planes 40 ctx 10"},
    {0x60, "planes 40 ctx 20"}, {0x70, "planes 40 ctx 30"}, {0x80, "planes 80 ctx 00"},
    {0x90, "planes 80 ctx 10"}, {0xA0, "planes 80 ctx 20"}, {0xB0, "planes 80 ctx 30"},
    {0xC0, "planes C0 ctx 00"}, {0xD0, "planes C0 ctx 10"}, {0xE0, "planes C0 ctx 20"},
    {0xF0, "planes C0 ctx 30"},
};

TEST(Sdd1Decoder, EncodedStreamsDecodeThroughEveryContext) {
  for (const Header &h : kHeaders) {
    SCOPED_TRACE(h.name);
    // Long enough to pass the 128-bit plane switches; odd to end on a single byte.
    for (const std::vector<uint8_t> &data :
         {random_bytes(333, h.value), tile_like(600, h.value + 1), random_bytes(64, 7, 0x03)}) {
      const std::vector<uint8_t> stream = sdd1_encode(data, h.value);
      EXPECT_EQ(decode(stream, uint32_t(data.size())), data);
    }
  }
}

TEST(Sdd1Decoder, OddLengthEndsWithASingleFirstByte) {
  const std::vector<uint8_t> data = random_bytes(5, 11);
  const std::vector<uint8_t> stream = sdd1_encode(data, 0x40);
  std::vector<uint8_t> out(8, 0xEE);
  sdd1_decompress_bounded(out.data(), stream.data(), uint32_t(stream.size()), 5);
  EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + 5), data);
  EXPECT_EQ(out[5], 0xEE);  // the dropped second byte is not written
}

// The memory decoder, the bank-mapped ROM decoder, DMA-driven and CPU-driven
// decompression all give the same bytes.
TEST(Sdd1Chip, MemoryDmaAndCpuPathsAgree) {
  for (const Header &h : {kHeaders[2], kHeaders[7], kHeaders[9], kHeaders[15]}) {
    SCOPED_TRACE(h.name);
    const std::vector<uint8_t> data = tile_like(1000, h.value);
    const std::vector<uint8_t> stream = sdd1_encode(data, h.value);
    Sdd1Rig rig;
    sdd1_write(rig.s, 0x4805, 0x00);  // $D0-$DF: the first 1 MiB
    rig.put(0x54321, stream);
    const uint32_t address = 0xD54321;
    const uint32_t n = uint32_t(data.size());
    EXPECT_EQ(decode(stream, n), data);

    std::vector<uint8_t> out(n);
    EXPECT_EQ(sdd1_decompress_to_buf(rig.s, address, n, out.data(), n), n);
    EXPECT_EQ(out, data);
    std::fill(out.begin(), out.end(), 0);
    EXPECT_EQ(sdd1_test_decompress(rig.s, address, n, out.data(), n), n);
    EXPECT_EQ(out, data);

    // DMA: channel 3 armed from the source; the bytes come one per request.
    rig.enable(0x08);
    sdd1_dma_init(rig.s, 3, address, uint16_t(n));
    EXPECT_EQ(sdd1_dma_src_addr(rig.s, 3), address);
    std::vector<uint8_t> viaDma;
    while (sdd1_dma_active(rig.s, 3)) viaDma.push_back(sdd1_dma_get_byte(rig.s, 3));
    EXPECT_EQ(viaDma, data);
    EXPECT_EQ(sdd1_read(rig.s, 0x4801) & 0x08, 0);  // the transfer's end clears its bit

    // CPU: the channel registers as the DMA unit sees them, then reads of one address.
    sdd1_dma_channel_write(rig.s, 0x4352, uint8_t(address));
    sdd1_dma_channel_write(rig.s, 0x4353, uint8_t(address >> 8));
    sdd1_dma_channel_write(rig.s, 0x4354, uint8_t(address >> 16));
    sdd1_dma_channel_write(rig.s, 0x4355, uint8_t(n));
    sdd1_dma_channel_write(rig.s, 0x4356, uint8_t(n >> 8));
    rig.enable(0x20);
    std::vector<uint8_t> viaCpu;
    uint8_t byte = 0;
    while (sdd1_cpu_read(rig.s, address, &byte)) viaCpu.push_back(byte);
    EXPECT_EQ(viaCpu, data);
    EXPECT_EQ(sdd1_read(rig.s, 0x4801) & 0x20, 0);
    // Other addresses and disabled channels are not served.
    EXPECT_FALSE(sdd1_cpu_read(rig.s, address + 1, &byte));
  }
}

TEST(Sdd1Chip, DmaArmsOnlyForEnabledChannelsAndCountZeroMeans65536) {
  Sdd1Rig rig;
  sdd1_write(rig.s, 0x4800, 0x01);
  sdd1_dma_init(rig.s, 0, 0xC00000, 16);  // $4801 clear: not armed
  EXPECT_FALSE(sdd1_dma_active(rig.s, 0));
  rig.enable(0x01);
  sdd1_dma_init(rig.s, 8, 0xC00000, 16);
  EXPECT_FALSE(sdd1_dma_active(rig.s, 8));
  sdd1_dma_init(rig.s, 0, 0xC00000, 0);
  ASSERT_TRUE(sdd1_dma_active(rig.s, 0));
  EXPECT_EQ(rig.s->dma[0].remaining, 65536u);
  uint32_t count = 0;
  while (sdd1_dma_active(rig.s, 0)) {
    sdd1_dma_get_byte(rig.s, 0);
    count++;
  }
  EXPECT_EQ(count, 65536u);
  EXPECT_EQ(sdd1_dma_get_byte(rig.s, 0), 0);
  // Without a ROM nothing arms.
  Sdd1 *bare = sdd1_create(nullptr, 0, nullptr, 0);
  sdd1_reset(bare);
  sdd1_write(bare, 0, 1);
  sdd1_write(bare, 1, 1);
  sdd1_dma_init(bare, 0, 0xC00000, 4);
  EXPECT_FALSE(sdd1_dma_active(bare, 0));
  sdd1_destroy(bare);
}

TEST(Sdd1Chip, RegistersAndBankMap) {
  Sdd1Rig rig(0x400000);
  for (uint32_t i = 0; i < rig.rom.size(); i += 0x100000) rig.rom[i + 0x1234] = uint8_t(i >> 20);
  EXPECT_EQ(sdd1_read(rig.s, 0x4804), 0);
  EXPECT_EQ(sdd1_read(rig.s, 0x4807), 3);
  sdd1_write(rig.s, 0x4806, 0xFF);  // stored AND $8F
  EXPECT_EQ(sdd1_read(rig.s, 0x4806), 0x8F);
  sdd1_write(rig.s, 0x4806, 0x01);
  EXPECT_EQ(sdd1_mmc_read(rig.s, 0xE01234), 1);
  EXPECT_EQ(sdd1_mmc_read(rig.s, 0xF01234), 3);
  EXPECT_EQ(sdd1_mmc_offset(rig.s, 0xC01234), 0x1234);
  sdd1_write(rig.s, 0x4804, 0x05);  // beyond a 4 MiB ROM
  EXPECT_EQ(sdd1_mmc_offset(rig.s, 0xC01234), -1);
  EXPECT_EQ(sdd1_mmc_read(rig.s, 0xC01234), 0);
  // $4802/$4803 and $4808-$480F read 0; writes with bit 3 set are ignored.
  EXPECT_EQ(sdd1_read(rig.s, 0x4802), 0);
  sdd1_write(rig.s, 0x480C, 0x02);
  EXPECT_EQ(sdd1_read(rig.s, 0x480C), 0);
  EXPECT_EQ(sdd1_read(rig.s, 0x4804), 5);
  EXPECT_EQ(sdd1_read(nullptr, 0x4804), 0);
}

TEST(Sdd1Chip, NullChipAnswersAsAbsent) {
  uint8_t byte = 0x5A;
  EXPECT_FALSE(sdd1_cpu_read(nullptr, 0xC08000, &byte));
  EXPECT_EQ(byte, 0x5A);
  EXPECT_EQ(sdd1_mmc_offset(nullptr, 0xC00000), -1);
  EXPECT_EQ(sdd1_mmc_read(nullptr, 0xC00000), 0);
  EXPECT_EQ(sdd1_lorom_window_offset(nullptr, 0x00, 0x8000), -1);
  EXPECT_FALSE(sdd1_dma_active(nullptr, 0));
  EXPECT_EQ(sdd1_dma_get_byte(nullptr, 0), 0);
  sdd1_dma_init(nullptr, 0, 0xC00000, 1);
  sdd1_dma_channel_write(nullptr, 0x4302, 1);
  sdd1_write(nullptr, 0x4800, 1);
  sdd1_saveload(nullptr, nullptr);
  sdd1_destroy(nullptr);
  uint8_t out[4];
  EXPECT_EQ(sdd1_decompress_to_buf(nullptr, 0xC00000, 4, out, 4), 0u);
  EXPECT_EQ(sdd1_test_decompress(nullptr, 0xC00000, 4, out, 4), 0u);
}

TEST(Sdd1Chip, LoromWindowMirrorsUpperBanksOnRequest) {
  Sdd1Rig rig(0x200000);
  EXPECT_EQ(sdd1_lorom_window_offset(rig.s, 0x21, 0x8000), 0x21 * 0x8000);
  EXPECT_EQ(sdd1_lorom_window_offset(rig.s, 0xA1, 0x8000), 0x21 * 0x8000);
  EXPECT_EQ(sdd1_lorom_window_offset(rig.s, 0x01, 0x7FFF), -1);
  EXPECT_EQ(sdd1_lorom_window_offset(rig.s, 0x41, 0x8000), -1);
  sdd1_write(rig.s, 0x4805, 0x80);  // banks $20-$3F read as $00-$1F
  EXPECT_EQ(sdd1_lorom_window_offset(rig.s, 0x21, 0x8123), 0x01 * 0x8000 + 0x123);
  EXPECT_EQ(sdd1_lorom_window_offset(rig.s, 0xA1, 0x8000), 0x21 * 0x8000);
  sdd1_write(rig.s, 0x4807, 0x80);  // and $A0-$BF too
  EXPECT_EQ(sdd1_lorom_window_offset(rig.s, 0xA1, 0x8000), 0x01 * 0x8000);
}

TEST(Sdd1Chip, WritingTheEnableWithoutAChannelDisarmsIt) {
  const std::vector<uint8_t> data = random_bytes(40, 5);
  Sdd1Rig rig;
  rig.put(0x10000, sdd1_encode(data, 0xC0));
  sdd1_dma_channel_write(rig.s, 0x4302, 0x00);
  sdd1_dma_channel_write(rig.s, 0x4303, 0x00);
  sdd1_dma_channel_write(rig.s, 0x4304, 0xC1);
  sdd1_dma_channel_write(rig.s, 0x4305, 40);
  rig.enable(0x01);
  uint8_t byte = 0;
  ASSERT_TRUE(sdd1_cpu_read(rig.s, 0xC10000, &byte));
  EXPECT_EQ(byte, data[0]);
  ASSERT_TRUE(sdd1_cpu_read(rig.s, 0xC10000, &byte));
  EXPECT_EQ(byte, data[1]);
  sdd1_write(rig.s, 0x4801, 0x00);
  EXPECT_FALSE(sdd1_cpu_read(rig.s, 0xC10000, &byte));
  EXPECT_EQ(rig.s->cpu[0].buffer, nullptr);
  // Enabled again, the stream starts over.
  sdd1_write(rig.s, 0x4801, 0x01);
  ASSERT_TRUE(sdd1_cpu_read(rig.s, 0xC10000, &byte));
  EXPECT_EQ(byte, data[0]);
}

// Random (damaged) streams placed at the very end of the ROM decode their full
// length without reading past the image: bytes past it read as 0.
TEST(Sdd1Chip, DamagedStreamsStayInsideTheRom) {
  for (uint32_t seed = 1; seed <= 8; seed++) {
    const uint32_t size = 0x8000;
    // A heap block of exactly the ROM's size, so a read past it is caught.
    uint8_t *rom = static_cast<uint8_t *>(malloc(size));
    std::mt19937 rng(seed);
    for (uint32_t i = 0; i < size; i++) rom[i] = uint8_t(rng());
    Sdd1 *s = sdd1_create(rom, size, nullptr, 0);
    sdd1_reset(s);
    std::vector<uint8_t> out(65536);
    const uint32_t start = 0xC00000 + size - 3;
    EXPECT_EQ(sdd1_decompress_to_buf(s, start, 65535, out.data(), 65535), 65535u);
    EXPECT_EQ(sdd1_test_decompress(s, start, 4000, out.data(), 4000), 4000u);
    sdd1_write(s, 0x4800, 0x80);
    sdd1_write(s, 0x4801, 0x80);
    sdd1_dma_init(s, 7, start, 0);
    uint32_t count = 0;
    while (sdd1_dma_active(s, 7)) {
      sdd1_dma_get_byte(s, 7);
      count++;
    }
    EXPECT_EQ(count, 65536u);
    // The stream address stops at the bank map's end: never past 24 bits.
    EXPECT_LE(s->dma[7].stream, 0xFFFFFFu);
    // A header beyond the ROM: the decoder starts with planes $00 and reads zeros.
    EXPECT_EQ(sdd1_decompress_to_buf(s, 0xC10000, 16, out.data(), 16), 16u);
    EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + 16), std::vector<uint8_t>(16, 0));
    sdd1_destroy(s);
    free(rom);
  }
}

TEST(Sdd1Chip, SaveStateCarriesRegistersAndChannels) {
  Sdd1Rig rig;
  rig.enable(0x06);
  sdd1_write(rig.s, 0x4807, 0x82);
  sdd1_dma_init(rig.s, 2, 0xC12345, 100);
  MemSaveLoad sl;
  sdd1_saveload(rig.s, &sl);
  EXPECT_EQ(sl.data.size(), 4u + 6u + 8u * 14u);
  Sdd1Rig other;
  sl.begin_load();
  sdd1_saveload(other.s, &sl);
  EXPECT_FALSE(sl.overrun);
  EXPECT_EQ(sdd1_read(other.s, 0x4800), 0x06);
  EXPECT_EQ(sdd1_read(other.s, 0x4807), 0x82);
  EXPECT_TRUE(sdd1_dma_active(other.s, 2));
  EXPECT_EQ(sdd1_dma_src_addr(other.s, 2), 0xC12345u);
  EXPECT_EQ(other.s->dma[2].remaining, 100u);
}

}  // namespace
