// A GSU board loaded through the ROM loader: the cartridge creates the chip and
// routes the main CPU's windows to it.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "hw/superfx.h"
#include "runtime/cart.h"
#include "runtime/vexal.h"
#include "support/rom_image.h"
#include "support/test_console.h"

namespace {

TEST(SuperFxBoard, CartridgeCreatesTheChipAndRoutesItsWindows) {
  TestConsole c;
  RomImage img(RomLayout::LoRom, 0x40000);
  img.put8(0x008000, 0x78).put8(0x018123, 0xC7).map_mode(0x20).chipset(0x13).finalize();
  ASSERT_TRUE(c.load(img.file_bytes()));
  Cart *cart = c->cart;
  ASSERT_EQ(cart->type, kCartSuperFx);
  ASSERT_NE(cart->gsu, nullptr);
  ASSERT_GE(cart->sramSize, 0x10000u);

  // ROM through the LoROM banks and through the $40-$5F linear banks.
  EXPECT_EQ(cart_read(cart, 0x01, 0x8123), 0xC7);
  EXPECT_EQ(cart_read(cart, 0x40, 0x8123), 0xC7);
  // Game RAM in bank $70 and its first 8 KiB at $6000 of the low banks.
  cart_write(cart, 0x70, 0x0010, 0x3C);
  EXPECT_EQ(cart->sram[0x10], 0x3C);
  EXPECT_EQ(cart_read(cart, 0x00, 0x6010), 0x3C);
  // The register window.
  cart_write(cart, 0x00, 0x3006, 0x34);
  cart_write(cart, 0x00, 0x3007, 0x12);
  EXPECT_EQ(cart_read(cart, 0x00, 0x3006), 0x34);
  EXPECT_EQ(cart_read(cart, 0x00, 0x3007), 0x12);
  EXPECT_EQ(cart_read(cart, 0x00, 0x303B), 4);

  // A job written into the cache runs when the cartridge brings the chip up
  // to the master clock, and its STOP raises the interrupt line.
  const uint8_t job[] = {0xF3, 0x21, 0x43, 0x00, 0x01};  // IWT R3, #$4321; STOP
  for (int i = 0; i < 16; i++) cart_write(cart, 0x00, 0x3100 + i, i < 5 ? job[i] : 0x01);
  cart_write(cart, 0x00, 0x301E, 0x00);
  cart_write(cart, 0x00, 0x301F, 0x00);
  EXPECT_EQ(superfx_is_running(cart->gsu), 1);
  cart_sync_coprocessors(cart, cart->gsu->sync_master + 1000);
  EXPECT_EQ(superfx_is_running(cart->gsu), 0);
  EXPECT_EQ(cart_read(cart, 0x00, 0x3006), 0x21);
  EXPECT_EQ(cart_read(cart, 0x00, 0x3007), 0x43);
  EXPECT_EQ(superfx_irq_pending(cart->gsu), 1);
  EXPECT_EQ(cart_read(cart, 0x00, 0x3031), 0x80);
  EXPECT_EQ(superfx_irq_pending(cart->gsu), 0);
}

}  // namespace

namespace {

struct ByteStream {
  struct Info : SaveLoadInfo {
    ByteStream *owner;
  } info{};
  std::vector<uint8_t> bytes;
  size_t pos = 0;
  bool loading = false;
  ByteStream() {
    info.transfer = [](SaveLoadInfo *self, void *buffer, size_t length) {
      ByteStream *s = static_cast<Info *>(self)->owner;
      uint8_t *p = static_cast<uint8_t *>(buffer);
      if (s->loading) {
        memcpy(p, s->bytes.data() + s->pos, length);
      } else {
        s->bytes.insert(s->bytes.end(), p, p + length);
      }
      s->pos += length;
    };
    info.owner = this;
  }
};

// A state carries the GSU's time relative to the machine's clock, so loading
// it under another clock neither stalls the chip nor makes it race to catch up.
TEST(SuperFxBoard, StateKeepsTheChipsTimeRelativeToTheMachineClock) {
  TestConsole c;
  RomImage img(RomLayout::LoRom, 0x40000);
  img.put8(0x008000, 0x78).map_mode(0x20).chipset(0x13).finalize();
  ASSERT_TRUE(c.load(img.file_bytes()));
  Cart *cart = c->cart;
  ASSERT_NE(cart->gsu, nullptr);
  uint64_t clock = 1000000;
  cart_set_master_clock_source(cart, &clock);
  const uint32_t version = vexal_saveload_get_version();
  vexal_saveload_set_version(9);

  cart_reset(cart);
  EXPECT_EQ(cart->gsu->sync_master, 1000000u);
  cart_sync_coprocessors(cart, 1000100);
  ByteStream save;
  cart_saveload(cart, &save.info);

  clock = 5000000;
  save.loading = true;
  save.pos = 0;
  cart_saveload(cart, &save.info);
  EXPECT_EQ(cart->gsu->sync_master, 5000100u);

  // The machine clock moving under a running machine carries the chip along.
  const uint64_t old = clock;
  clock = 7000000;
  cart_coprocessor_clock_moved(cart, old);
  EXPECT_EQ(cart->gsu->sync_master, 7000100u);

  vexal_saveload_set_version(version);
  cart_set_master_clock_source(cart, nullptr);
}

}  // namespace
