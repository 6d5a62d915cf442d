// Damaged ROM images: mutated headers at every candidate location, odd sizes
// and copier prefixes load or are refused, and a loaded image reads back
// across the whole map without leaving its buffer.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "runtime/cart.h"
#include "support/mutator.h"
#include "support/rom_image.h"
#include "support/test_console.h"

namespace {

// Reads and writes a few addresses in every bank of the 24-bit space.
void sweep(Cart *cart) {
  static const uint16_t kAddr[] = {0x0000, 0x1FFF, 0x6000, 0x7FFF, 0x8000, 0xFFC0, 0xFFFF};
  for (uint32_t bank = 0; bank < 256; bank++) {
    for (uint16_t a : kAddr) (void)cart_read(cart, bank, a);
    for (uint16_t a : {0x6000, 0x7FFF, 0x8000, 0xFFFF}) cart_write(cart, bank, a, 0xA5);
  }
}

bool load(TestConsole &c, const std::vector<uint8_t> &file) {
  testing::internal::CaptureStdout();
  const int ok = vexal_loadRom(c.get(), file.data(), uint32_t(file.size()));
  testing::internal::GetCapturedStdout();
  if (ok) sweep(c->cart);
  return ok != 0;
}

std::vector<std::vector<uint8_t>> seeds() {
  std::vector<std::vector<uint8_t>> out;
  for (bool copier : {false, true}) {
    RomImage lo(RomLayout::LoRom, 0x40000);
    lo.ram_size_code(3).chipset(0x02).finalize();
    out.push_back(lo.file_bytes(copier));
    RomImage hi(RomLayout::HiRom, 0x40000);
    hi.finalize();
    out.push_back(hi.file_bytes(copier));
  }
  return out;
}

TEST(RobustRom, MutatedHeadersAtEveryCandidateLocation) {
  static const uint32_t kAt[] = {0x7FC0, 0x81C0, 0xFFC0, 0x101C0};
  Mutator m(0x7033);
  TestConsole c;
  for (const std::vector<uint8_t> &seed : seeds()) {
    for (uint32_t at : kAt) {
      for (int i = 0; i < 80; i++) {
        std::vector<uint8_t> file = seed;
        // Damage the 64-byte header block (and the extended header before it).
        const int n = 1 + int(m.below(8));
        for (int k = 0; k < n; k++) {
          const size_t off = at - 16 + m.below(80);
          if (off < file.size()) file[off] = uint8_t(m.next());
        }
        load(c, file);
      }
    }
  }
}

// Every chipset byte under each map mode, so each board the header can name is
// built and swept, with battery RAM sizes from none to far too large.
TEST(RobustRom, EveryChipsetUnderEachMapMode) {
  TestConsole c;
  const uint8_t maps[] = {0x20, 0x21, 0x23, 0x25, 0x30, 0x3A};
  int n = 0;
  for (uint8_t map : maps) {
    const bool hi = (map & 0x01) != 0;
    RomImage img(hi ? RomLayout::HiRom : RomLayout::LoRom, 0x40000);
    // High nibble: the coprocessor; low nibble: which of ROM, RAM, battery.
    for (int coproc = 0; coproc < 16; coproc++) {
      for (int kind : {0, 2, 3, 5, 6}) {
        n++;
        img.map_mode(map).chipset(uint8_t(coproc << 4 | kind)).ram_size_code(uint8_t(n % 17));
        load(c, img.finalize().file_bytes(n % 5 == 0));
      }
    }
  }
}

TEST(RobustRom, OddSizesAndShortFiles) {
  TestConsole c;
  const std::vector<uint8_t> seed = seeds()[0];
  // Every length around the candidate header locations and the size floor.
  for (size_t n : {size_t(0), size_t(1), size_t(511), size_t(512), size_t(513)}) {
    std::vector<uint8_t> f(seed.begin(), seed.begin() + long(n));
    EXPECT_FALSE(load(c, f));
  }
  for (size_t n = 0x7F00; n < 0x8300; n++)
    load(c, std::vector<uint8_t>(seed.begin(), seed.begin() + long(n)));
  for (size_t n = 0xFF80; n < 0x10240; n += 7)
    load(c, std::vector<uint8_t>(seed.begin(), seed.begin() + long(n)));
  Mutator m(0x0DD5);
  for (int i = 0; i < 60; i++) {
    std::vector<uint8_t> f = seed;
    f.resize(0x8000 + m.below(seed.size() - 0x8000 + 0x400));
    load(c, f);
  }
}

TEST(RobustRom, RandomWholeFileMutations) {
  TestConsole c;
  Mutator m(0xB0A4D);
  for (const std::vector<uint8_t> &seed : seeds())
    for (int i = 0; i < 40; i++) load(c, m.mutate(seed));
}

}  // namespace
