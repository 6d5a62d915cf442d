// Serial joypad protocol, multitaps and the automatic read.
#include "runtime/joypad.h"

#include <gtest/gtest.h>

#include <cstring>

#include "support/test_console.h"

namespace {

constexpr uint16_t kB = 1 << 0, kY = 1 << 1, kStart = 1 << 3, kA = 1 << 8, kR = 1 << 11;

std::vector<int> read_bits(VexalConsole *c, uint16_t address, int n) {
  std::vector<int> out;
  for (int i = 0; i < n; i++) out.push_back(vexal_read(c, address));
  return out;
}

TEST(Joypad, SerialReadOfAPlainPort) {
  TestConsole c;
  c->padInput[0] = kB | kStart;
  vexal_write(c.get(), 0x004016, 1);
  vexal_write(c.get(), 0x004016, 0);
  std::vector<int> expect = {1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1};
  EXPECT_EQ(read_bits(c.get(), 0x4016, 19), expect);
  EXPECT_EQ(c->serialCount[0], 16);
  EXPECT_EQ(c->latchedPad[0], kB | kStart);
}

TEST(Joypad, SecondPlayerOn4017) {
  TestConsole c;
  c->padInput[1] = kR;
  vexal_write(c.get(), 0x004016, 1);
  vexal_write(c.get(), 0x004016, 0);
  std::vector<int> bits = read_bits(c.get(), 0x4017, 17);
  EXPECT_EQ(bits[11], 1);
  EXPECT_EQ(bits[10], 0);
  EXPECT_EQ(bits[16], 1);
}

TEST(Joypad, StrobeHighReadsLiveB) {
  TestConsole c;
  vexal_write(c.get(), 0x004016, 1);
  c->padInput[0] = kB;
  EXPECT_EQ(vexal_read(c.get(), 0x4016), 1);
  EXPECT_EQ(vexal_read(c.get(), 0x4016), 1);
  c->padInput[0] = 0;
  EXPECT_EQ(vexal_read(c.get(), 0x4016), 0);
}

TEST(Joypad, MultitapOnPort2SelectsPairsByIoBit) {
  TestConsole c;
  joypad_set_multitap(1, 1);
  EXPECT_EQ(joypad_player_count(), 5);
  joypad_set_pad(1, kB);
  joypad_set_pad(2, kY);
  joypad_set_pad(3, kA);
  joypad_set_pad(4, kB | kY);
  vexal_write(c.get(), 0x004201, 0x80);
  vexal_write(c.get(), 0x004016, 1);
  EXPECT_EQ(vexal_read(c.get(), 0x4017), 2);  // strobe high on a multitap
  vexal_write(c.get(), 0x004016, 0);
  // I/O bit 7 set: pad 1 on D0, pad 2 on D1.
  EXPECT_EQ(vexal_read(c.get(), 0x4017), 1);  // B of pad 1
  EXPECT_EQ(vexal_read(c.get(), 0x4017), 2);  // Y of pad 2
  // Cleared: pads 3 and 4 from their own position counter (starting at 0).
  vexal_write(c.get(), 0x004201, 0x00);
  EXPECT_EQ(vexal_read(c.get(), 0x4017), 2);  // B of pad 4 on D1
  EXPECT_EQ(vexal_read(c.get(), 0x4017), 2);  // Y of pad 4
  for (int i = 2; i < 8; i++) vexal_read(c.get(), 0x4017);
  EXPECT_EQ(vexal_read(c.get(), 0x4017), 1);  // bit 8: A of pad 3
  for (int i = 9; i < 16; i++) vexal_read(c.get(), 0x4017);
  EXPECT_EQ(vexal_read(c.get(), 0x4017), 3);  // bit 16: both connected
  EXPECT_EQ(vexal_read(c.get(), 0x4017), 3);  // then 1s
  // Back to bit 7 set: pads 1/2 continue at position 2.
  vexal_write(c.get(), 0x004201, 0x80);
  EXPECT_EQ(vexal_read(c.get(), 0x4017), 0);
  joypad_set_multitap(1, 0);
}

TEST(Joypad, MultitapDisconnectedPadReadsZeroAtBit16) {
  TestConsole c;
  joypad_set_multitap(0, 1);
  joypad_set_connected(3, 0);
  vexal_write(c.get(), 0x004201, 0x00);  // pads 2/3 on port 1
  vexal_write(c.get(), 0x004016, 1);
  vexal_write(c.get(), 0x004016, 0);
  for (int i = 0; i < 16; i++) vexal_read(c.get(), 0x4016);
  EXPECT_EQ(vexal_read(c.get(), 0x4016), 1);  // pad 2 connected, pad 3 not
  joypad_set_multitap(0, 0);
}

TEST(Joypad, AutoReadRegistersWithoutMultitapAreLive) {
  TestConsole c;
  c->padInput[0] = kB | kA;
  c->padInput[1] = kR;
  EXPECT_EQ(vexal_read(c.get(), 0x4219), 0x80);  // B -> bit 15
  EXPECT_EQ(vexal_read(c.get(), 0x4218), 0x80);  // A -> bit 7
  EXPECT_EQ(vexal_read(c.get(), 0x421A), 0x10);  // R -> bit 4
  EXPECT_EQ(vexal_read(c.get(), 0x421C), 0);
  EXPECT_EQ(vexal_read(c.get(), 0x421F), 0);
}

TEST(Joypad, AutoReadWithMultitapsLatchesAllPorts) {
  TestConsole c;
  joypad_set_multitap(0, 1);
  joypad_set_multitap(1, 1);
  EXPECT_EQ(joypad_player_count(), 8);
  EXPECT_EQ(vexal_read(c.get(), 0x4218), 0);  // not valid before the first read
  for (int i = 0; i < 8; i++) joypad_set_pad(uint32_t(i), uint16_t(1u << i));
  vexal_write(c.get(), 0x004201, 0xC0);
  joypad_auto_read(c.get());
  EXPECT_EQ(vexal_read(c.get(), 0x4219), 0x80);  // pad 0 bit 0
  EXPECT_EQ(vexal_read(c.get(), 0x421D), 0x40);  // pad 1 bit 1
  EXPECT_EQ(vexal_read(c.get(), 0x421B), 0x08);  // pad 4 bit 4
  EXPECT_EQ(vexal_read(c.get(), 0x421F), 0x04);  // pad 5 bit 5
  EXPECT_EQ(c->serialCount[0], 16);
  // The serial ports continue after the consumed 16 bits.
  EXPECT_EQ(vexal_read(c.get(), 0x4016), 3);
  joypad_set_multitap(0, 0);
  joypad_set_multitap(1, 0);
}

TEST(Joypad, PadAccessorsAndBlob) {
  TestConsole c;
  joypad_set_pad(3, 0xFFFF);
  EXPECT_EQ(joypad_get_pad(3), 0x0FFF);
  EXPECT_EQ(joypad_get_pad(8), 0);
  EXPECT_EQ(joypad_get_connected(0), 1);
  EXPECT_EQ(joypad_get_connected(2), 0);
  EXPECT_EQ(joypad_get_multitap(2), 0);
  uint32_t size = 0;
  uint8_t *blob = static_cast<uint8_t *>(joypad_state_blob(&size));
  EXPECT_EQ(size, 58u);
  EXPECT_EQ(blob[6], 0xFF);  // pads[3] low byte at offset 6
  EXPECT_EQ(blob[7], 0x0F);

  std::vector<uint8_t> saved(blob, blob + size);
  joypad_reset_state();
  EXPECT_EQ(joypad_get_pad(3), 0);
  struct Stream : SaveLoadInfo {
    const uint8_t *p;
  } in;
  in.p = saved.data();
  in.transfer = [](SaveLoadInfo *self, void *buf, size_t n) {
    Stream *s = static_cast<Stream *>(self);
    memcpy(buf, s->p, n);
    s->p += n;
  };
  in.peek = nullptr;
  joypad_saveload(&in);
  EXPECT_EQ(joypad_get_pad(3), 0x0FFF);
}

TEST(Joypad, ResetKeepsMultitapConfiguration) {
  TestConsole c;
  joypad_set_multitap(0, 1);
  joypad_set_connected(4, 0);
  joypad_reset_state();
  EXPECT_EQ(joypad_get_multitap(0), 1);
  EXPECT_EQ(joypad_get_connected(4), 1);
  EXPECT_EQ(joypad_get_connected(5), 0);
  joypad_set_multitap(0, 0);
}

TEST(Joypad, BitReversal) {
  EXPECT_EQ(joypad_auto_read_word(0x0001), 0x8000);
  EXPECT_EQ(joypad_auto_read_word(0x0800), 0x0010);
  EXPECT_EQ(joypad_auto_read_reg(0x0001, 1), 0x80);
}

}  // namespace
