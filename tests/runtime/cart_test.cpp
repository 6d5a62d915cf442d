// Cartridge loading and mapping on synthetic images.
#include "runtime/cart.h"

#include <gtest/gtest.h>

#include "support/rom_image.h"
#include "support/test_console.h"

namespace {

RomImage lorom(uint32_t size = 0x100000) {
  RomImage img(RomLayout::LoRom, size);
  img.put8(0x008000, 0x78);  // SEI at the reset vector
  return img;
}

RomImage hirom(uint32_t size = 0x100000) {
  RomImage img(RomLayout::HiRom, size);
  img.put8(0x008000, 0x78);
  return img;
}

TEST(CartLoad, PicksLoRomHeaderAndLoads) {
  TestConsole c;
  RomImage img = lorom();
  img.put8(0x018000, 0xAB).finalize();
  ASSERT_TRUE(c.load(img.file_bytes()));
  EXPECT_EQ(c->cart->type, kCartLoRom);
  EXPECT_EQ(c->cart->romSize, 0x100000u);
  EXPECT_EQ(cart_read(c->cart, 0x01, 0x8000), 0xAB);
  EXPECT_EQ(cart_read(c->cart, 0x81, 0x8000), 0xAB);
}

TEST(CartLoad, PicksHiRomHeader) {
  TestConsole c;
  RomImage img = hirom();
  img.put8(0x01FFFF, 0x5A).finalize();
  ASSERT_TRUE(c.load(img.file_bytes()));
  EXPECT_EQ(c->cart->type, kCartHiRom);
  EXPECT_EQ(cart_read(c->cart, 0xC1, 0xFFFF), 0x5A);
  EXPECT_EQ(cart_read(c->cart, 0x41, 0xFFFF), 0x5A);
}

TEST(CartLoad, CopierPrefixIsDroppedAndNotCounted) {
  TestConsole c;
  RomImage img = lorom(0x80000);
  img.put8(0x008001, 0x42).finalize();
  ASSERT_TRUE(c.load(img.file_bytes(true)));
  EXPECT_EQ(c->cart->romFileSize, 0x80000u);
  EXPECT_EQ(cart_read(c->cart, 0x00, 0x8001), 0x42);
}

TEST(CartLoad, CopierHiRomHeaderBehindPrefix) {
  TestConsole c;
  RomImage img = hirom(0x100000);
  img.put8(0xC00010, 0x99).finalize();
  ASSERT_TRUE(c.load(img.file_bytes(true)));
  EXPECT_EQ(c->cart->type, kCartHiRom);
  EXPECT_EQ(c->cart->romFileSize, 0x100000u);
  EXPECT_EQ(cart_read(c->cart, 0xC0, 0x0010), 0x99);
}

TEST(CartLoad, ChecksumMismatchCostsFourteenPoints) {
  RomImage img = lorom(0x40000);
  img.finalize();
  CartHeader good, bad;
  cart_readHeader(img.data(), img.size(), 0x7FC0, &good);
  img.header_byte(0x1E, uint8_t(img.checksum() + 1));
  cart_readHeader(img.data(), img.size(), 0x7FC0, &bad);
  EXPECT_EQ(good.score - bad.score, 14);
}

TEST(CartLoad, HeaderFieldsAndScoreTerms) {
  RomImage img = lorom(0x40000);
  img.title("ABC").map_mode(0x30).chipset(0x02).ram_size_code(3).region(0x11).finalize();
  CartHeader h;
  cart_readHeader(img.data(), img.size(), 0x7FC0, &h);
  EXPECT_STREQ(h.title, "ABC                  ");
  EXPECT_EQ(h.speed, 3);
  EXPECT_EQ(h.mapMode, 0);
  EXPECT_EQ(h.chips, 2);
  EXPECT_EQ(h.ramSizeBytes, 8192u);
  EXPECT_EQ(h.pal, 1);
  EXPECT_EQ(h.cartType, kCartLoRom);
  // -5 + 10 (fast LoROM) + 7 (chips) + 7 (region) + 14 (checksum) + 8 (vector) + 6 (SEI)
  EXPECT_EQ(h.score, 47);
}

TEST(CartLoad, ResetVectorPastImageScoresLow) {
  RomImage img = lorom(0x40000);
  img.finalize();
  CartHeader ok, low;
  cart_readHeader(img.data(), img.size(), 0x7FC0, &ok);
  img.reset_vector(0x7000);  // below $8000: -20 instead of +8
  cart_readHeader(img.data(), img.size(), 0x7FC0, &low);
  // Vector term +8 -> -20; first opcode SEI (+6) -> the zero byte at file $7000 (-6).
  EXPECT_EQ(ok.score - low.score, 28 + 12);
}

TEST(CartLoad, TooSmallFailsAndExact32KLoads) {
  TestConsole c;
  std::vector<uint8_t> tiny(32767, 0);
  EXPECT_FALSE(c.load(tiny));
  RomImage img = lorom(0x8000);
  img.finalize();
  ASSERT_TRUE(c.load(img.file_bytes()));
  EXPECT_EQ(c->cart->romSize, 0x8000u);
}

// One limit: the image behind any copier header holds at most kCartMaxRomSize
// bytes; a larger one is refused with one line on stderr.
TEST(CartLoad, RefusesImagesBeyondTheBus) {
  TestConsole c;
  for (size_t size : {size_t(kCartMaxRomSize) + 1024, size_t(kCartMaxRomSize) + 512}) {
    std::vector<uint8_t> huge(size, 0);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(c.load(huge)) << size;
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "Failed to load rom: rom too large (" + std::to_string(size) +
                       " bytes, at most 16777216)\n");
    EXPECT_EQ(out, "");
  }
  // The largest image behind a copier header loads.
  RomImage img = lorom(kCartMaxRomSize);
  img.finalize();
  testing::internal::CaptureStdout();
  ASSERT_TRUE(c.load(img.file_bytes(true)));
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(c->cart->romSize, kCartMaxRomSize);
}

TEST(CartLoad, OddSizesMirrorTheirTail) {
  struct Case {
    uint32_t size, expect;
  } cases[] = {{0x18000, 0x20000}, {0x300000, 0x400000}, {0x180000, 0x200000}, {0x28000, 0x40000}};
  for (const Case &k : cases) {
    TestConsole c;
    RomImage img = lorom(k.size);
    // Mark the start of every 32 KiB block with its index.
    for (uint32_t b = 1; b < k.size / 0x8000; b++) img.put8((b << 16) | 0x8000, uint8_t(b));
    img.finalize();
    ASSERT_TRUE(c.load(img.file_bytes())) << k.size;
    ASSERT_EQ(c->cart->romSize, k.expect);
    EXPECT_EQ(c->cart->romFileSize, k.size);
    // Each gap block repeats a block of the image: every set bit of the size,
    // lowest first, doubles the block that ends there.
    std::vector<uint8_t> expect(c->cart->rom, c->cart->rom + k.size);
    expect.resize(k.expect);
    uint32_t end = k.size;
    for (uint32_t bit = 1; end < k.expect; bit <<= 1) {
      if (end & bit) {
        std::copy(expect.begin() + (end - bit), expect.begin() + end, expect.begin() + end);
        end += bit;
      }
    }
    EXPECT_TRUE(std::equal(expect.begin(), expect.end(), c->cart->rom)) << k.size;
  }
  // 3 MiB: the last MiB repeats the third.
  TestConsole c;
  RomImage img = lorom(0x300000);
  img.put8(0x408000, 0x77).finalize();  // offset $200000
  ASSERT_TRUE(c.load(img.file_bytes()));
  EXPECT_EQ(c->cart->rom[0x300000], 0x77);
}

TEST(CartLoad, SramSizing) {
  struct Case {
    uint8_t chipset, ramCode;
    uint32_t expect;
  } cases[] = {{0x00, 3, 0}, {0x02, 3, 8192}, {0x02, 0, 1024}, {0x02, 9, 512 * 1024}};
  for (const Case &k : cases) {
    TestConsole c;
    RomImage img = lorom(0x40000);
    img.chipset(k.chipset).ram_size_code(k.ramCode).finalize();
    ASSERT_TRUE(c.load(img.file_bytes()));
    EXPECT_EQ(c->cart->sramSize, k.expect) << int(k.ramCode);
  }
}

TEST(CartLoad, RefusesBatteryRamBeyondTheConsoleMaximum) {
  for (uint8_t code : {uint8_t(10), uint8_t(21), uint8_t(22), uint8_t(31)}) {
    TestConsole c;
    RomImage img = lorom(0x40000);
    img.chipset(0x02).ram_size_code(code).finalize();
    EXPECT_FALSE(c.load(img.file_bytes())) << int(code);
    EXPECT_EQ(c->cart->rom, nullptr);
  }
}

TEST(CartLoad, BoardDetection) {
  struct Case {
    const char *title;
    uint8_t map, chipset, maker, subType;
    int expect;
  } cases[] = {
      {"PLAIN", 0x20, 0x02, 0x01, 0, kCartLoRom},
      {"GSU GAME", 0x20, 0x13, 0x01, 0, kCartSuperFx},
      {"SA1 GAME", 0x23, 0x34, 0x01, 0, kCartSa1},
      {"CX4 GAME", 0x20, 0xF3, 0x33, 0x10, kCartCx4},
      {"CUSTOM", 0x20, 0xF3, 0x33, 0x01, kCartLoRom},
      {"DSP GAME", 0x20, 0x03, 0x01, 0, kCartDsp1},
      {"SDD1 GAME", 0x22, 0x43, 0x33, 0, kCartSdd1},
      {"STAR OCEAN", 0x20, 0x02, 0x01, 0, kCartSdd1},
  };
  for (const Case &k : cases) {
    TestConsole c;
    RomImage img = lorom(0x40000);
    img.title(k.title).map_mode(k.map).chipset(k.chipset).maker(k.maker);
    img.header_byte(-1, k.subType).finalize();
    ASSERT_TRUE(c.load(img.file_bytes())) << k.title;
    EXPECT_EQ(c->cart->type, k.expect) << k.title;
  }
}

TEST(CartLoad, UnsupportedDspBoardFails) {
  TestConsole c;
  RomImage img = lorom(0x40000);
  img.map_mode(0x30).chipset(0x05).finalize();
  EXPECT_FALSE(c.load(img.file_bytes()));
}

class CartMap : public ::testing::Test {
 protected:
  void load(RomLayout layout, uint8_t ramCode) {
    RomImage img(layout, 0x100000);
    img.put8(0x008000, 0x78);
    for (uint32_t off = 0; off < 0x100000; off += 0x8000) img.data()[off] = uint8_t(off >> 15);
    img.chipset(ramCode ? 0x02 : 0x00).ram_size_code(ramCode).finalize();
    ASSERT_TRUE(c.load(img.file_bytes()));
  }
  TestConsole c;
};

TEST_F(CartMap, LoRomSramWindowMirrorsAndCoversF0ToFF) {
  load(RomLayout::LoRom, 3);  // 8 KiB
  Cart *cart = c->cart;
  cart_write(cart, 0x70, 0x0000, 0x11);
  EXPECT_EQ(cart_read(cart, 0x70, 0x2000), 0x11);
  EXPECT_EQ(cart_read(cart, 0xF0, 0x0000), 0x11);
  cart_write(cart, 0xFF, 0x0001, 0x22);  // $F0-$FF all carry the window
  EXPECT_EQ(cart_read(cart, 0x70, 0x0001), 0x22);
  cart_write(cart, 0x7D, 0x0002, 0x33);
  EXPECT_EQ(cart->sram[2], 0x33);
  EXPECT_EQ(cart_read(cart, 0x70, 0x8000), cart->rom[(0x70 * 0x8000) % cart->romSize]);
  EXPECT_EQ(cart_getRomPtr(cart, 0x70, 0x0000), nullptr);
  cart_write(cart, 0x7E, 0x0003, 0x44);  // work-RAM bank: not the window
  EXPECT_EQ(cart->sram[3], 0);
}

TEST_F(CartMap, LoRomWithoutSramReadsRomInTheWindow) {
  load(RomLayout::LoRom, 0);
  Cart *cart = c->cart;
  EXPECT_EQ(cart->sramSize, 0u);
  EXPECT_EQ(cart_read(cart, 0x70, 0x0000), cart->rom[(0x70 * 0x8000) % cart->romSize]);
  EXPECT_EQ(cart_getRomPtr(cart, 0x7E, 0x8000), nullptr);
  EXPECT_EQ(cart_getRomPtr(cart, 0x7F, 0x8000), nullptr);
  EXPECT_EQ(cart_getRomPtr(cart, 0x00, 0x6000), nullptr);
}

TEST_F(CartMap, HiRomSramAndRom) {
  load(RomLayout::HiRom, 3);
  Cart *cart = c->cart;
  cart->sram[0] = 0x5C;
  EXPECT_EQ(cart_read(cart, 0x20, 0x6000), 0x5C);
  EXPECT_EQ(cart_read(cart, 0x40, 0x6000), cart->rom[0x6000]);
  cart_write(cart, 0xA0, 0x6001, 0x12);
  EXPECT_EQ(cart->sram[1], 0x12);
  EXPECT_EQ(cart_read(cart, 0xC3, 0x1234), cart->rom[0x31234]);
}

TEST_F(CartMap, LastRomByteHasASpareByteBehindIt) {
  load(RomLayout::LoRom, 0);
  Cart *cart = c->cart;
  uint8_t *last = cart_getRomPtr(cart, 0x9F, 0xFFFF);
  ASSERT_EQ(last, cart->rom + cart->romSize - 1);
  EXPECT_EQ(last[1], 0);  // readable (ASan checks the bound)
}

// A board naming a chip that is not modelled (DSP-1) loads without it. Its
// chip's windows read the absent DSP-1's 0; the board's ROM still reads as ROM.
// Writes there land nowhere.
TEST(CartLoad, CoprocessorBoardsWithoutChipReadOpenBus) {
  struct Case {
    uint8_t chipset;
    int type;
  } cases[] = {{0x03, kCartDsp1}};
  for (const Case &k : cases) {
    TestConsole c;
    RomImage img = lorom(0x40000);
    img.chipset(k.chipset).map_mode(0x20).finalize();
    ASSERT_TRUE(c.load(img.file_bytes()));
    Cart *cart = c->cart;
    ASSERT_EQ(cart->type, k.type);
    EXPECT_EQ(cart->gsu, nullptr);
    // The DSP-1 board keeps its chip; with no firmware found it never runs, so
    // its ports read as below.
    EXPECT_EQ(cart->dsp1 != nullptr, k.type == kCartDsp1);
    for (uint32_t bank : {0x00u, 0x20u, 0x40u, 0x70u, 0xC0u, 0xF0u}) {
      for (uint32_t addr : {0x0000u, 0x3000u, 0x6000u, 0x7FFFu, 0x8000u, 0xFFFFu}) {
        cart_write(cart, bank, addr, 0x5A);
        const uint8_t got = cart_read(cart, bank, addr);
        int want;
        if (addr >= 0x6000 && addr < 0x8000 && (bank & 0x60) == 0) {
          want = 0;  // the DSP-1's registers
        } else if (bank < 0x40 && addr < 0x8000) {
          want = -1;  // the board's own RAM or open space: not checked here
        } else {
          want = img.data()[((bank & 0x7F) * 0x8000u + (addr & 0x7FFF)) % 0x40000];
        }
        if (want >= 0) {
          EXPECT_EQ(got, want) << std::hex << bank << ":" << addr;
        }
      }
    }
  }
}

}  // namespace

namespace {

TEST(CartBoards, Dsp1LoRomWindows) {
  TestConsole c;
  RomImage img(RomLayout::LoRom, 0x40000);
  img.put8(0x008000, 0x78).map_mode(0x20).chipset(0x03).ram_size_code(1).finalize();
  ASSERT_TRUE(c.load(img.file_bytes()));
  ASSERT_EQ(c->cart->type, kCartDsp1);
  ASSERT_EQ(c->cart->sramSize, 2048u);
  Cart *cart = c->cart;
  cart_write(cart, 0x20, 0x6005, 0x4D);  // banks $20-$3F: battery RAM
  EXPECT_EQ(cart->sram[5], 0x4D);
  EXPECT_EQ(cart_read(cart, 0xA0, 0x6805), 0x4D);  // masked by the size
  EXPECT_EQ(cart_read(cart, 0x00, 0x6000), 0);     // DSP-1 data port, chip absent
  EXPECT_EQ(cart_getRomPtr(cart, 0x00, 0x6000), nullptr);
  EXPECT_EQ(cart_getRomPtr(cart, 0x20, 0x7000), nullptr);
  cart_write(cart, 0x70, 0x0001, 0x3C);  // the LoROM window as well
  EXPECT_EQ(cart->sram[1], 0x3C);
}

TEST(CartBoards, SaveSectionCarriesBatteryRam) {
  TestConsole c;
  RomImage img(RomLayout::LoRom, 0x40000);
  img.put8(0x008000, 0x78).chipset(0x02).ram_size_code(1).finalize();
  ASSERT_TRUE(c.load(img.file_bytes()));
  c->cart->sram[7] = 0x12;
  struct Sink : SaveLoadInfo {
    size_t bytes = 0;
    uint8_t seventh = 0;
  } sink;
  sink.transfer = [](SaveLoadInfo *self, void *buf, size_t n) {
    Sink *s = static_cast<Sink *>(self);
    s->bytes += n;
    if (n > 7) s->seventh = static_cast<uint8_t *>(buf)[7];
  };
  sink.peek = nullptr;
  cart_saveload(c->cart, &sink);
  EXPECT_EQ(sink.bytes, 2048u);
  EXPECT_EQ(sink.seventh, 0x12);
}

TEST(CartBoards, TypeNames) {
  EXPECT_STREQ(cart_type_name(kCartDsp1HiRom), "dsp1_hirom");
  EXPECT_STREQ(cart_type_name(kCartSdd1), "sdd1");
  EXPECT_STREQ(cart_type_name(42), "unknown");
}

}  // namespace
