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

// Loads a file. A loaded image leaves a consistent cartridge (a known board, a
// power-of-two ROM holding the file's data, battery RAM within the bus's
// reach) that reads back across the map; a refused one names its reason in one
// "Failed to load rom" line on stderr and nothing on stdout.
std::string g_last_refusal;  // stderr of the last refused load

bool load(TestConsole &c, const std::vector<uint8_t> &file) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const int ok = vexal_loadRom(c.get(), file.data(), uint32_t(file.size()));
  const std::string out = testing::internal::GetCapturedStdout();
  const std::string err = testing::internal::GetCapturedStderr();
  const size_t failed = err.find("Failed to load rom: ");
  if (!ok) {
    EXPECT_NE(failed, std::string::npos) << err;
    EXPECT_EQ(err.find("Failed to load rom: ", failed + 1), std::string::npos) << err;
    EXPECT_EQ(out.find("Failed"), std::string::npos) << out;
    g_last_refusal = err;
    return false;
  }
  EXPECT_EQ(failed, std::string::npos) << err;
  const Cart *cart = c->cart;
  EXPECT_GE(cart->type, kCartLoRom);
  EXPECT_LE(cart->type, kCartSdd1);
  EXPECT_GE(cart->romSize, 0x8000u);
  EXPECT_EQ(cart->romSize & (cart->romSize - 1), 0u) << cart->romSize;
  EXPECT_TRUE(cart->romFileSize == file.size() || cart->romFileSize + 512 == file.size())
      << cart->romFileSize << " of " << file.size();
  EXPECT_LE(cart->romFileSize, cart->romSize);
  EXPECT_LE(cart->sramSize, kCartMaxSramSize);
  sweep(c->cart);
  return true;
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
  int loaded = 0, refused = 0;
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
        (load(c, file) ? loaded : refused)++;
      }
    }
  }
  // Most damage leaves a board that loads; some asks for a board or battery RAM
  // the cartridge refuses.
  EXPECT_GT(loaded, refused);
  EXPECT_GT(refused, 0);
}

// Every chipset byte under each map mode, so each board the header can name is
// built and swept, with battery RAM sizes from none to far too large.
TEST(RobustRom, EveryChipsetUnderEachMapMode) {
  TestConsole c;
  const uint8_t maps[] = {0x20, 0x21, 0x23, 0x25, 0x30, 0x3A};
  int n = 0, loaded = 0;
  for (uint8_t map : maps) {
    const bool hi = (map & 0x01) != 0;
    RomImage img(hi ? RomLayout::HiRom : RomLayout::LoRom, 0x40000);
    // High nibble: the coprocessor; low nibble: which of ROM, RAM, battery.
    for (int coproc = 0; coproc < 16; coproc++) {
      for (int kind : {0, 2, 3, 5, 6}) {
        n++;
        img.map_mode(map).chipset(uint8_t(coproc << 4 | kind)).ram_size_code(uint8_t(n % 17));
        const bool ok = load(c, img.finalize().file_bytes(n % 5 == 0));
        loaded += ok;
        // Refused only for what the cartridge cannot be: battery RAM beyond
        // 512 KiB (size codes above 9) or a DSP board of no known layout.
        if (!ok) {
          auto said = [](const char *what) {
            return g_last_refusal.find(what) != std::string::npos;
          };
          const bool dsp_board = coproc == 0 && (kind == 3 || kind == 5);
          EXPECT_TRUE((n % 17 > 9 && said("battery RAM")) ||
                      (dsp_board && said("unsupported NEC DSP board")))
              << "map " << int(map) << " chipset " << (coproc << 4 | kind) << ": "
              << g_last_refusal;
        }
      }
    }
  }
  EXPECT_GT(loaded, 0);
}

TEST(RobustRom, OddSizesAndShortFiles) {
  TestConsole c;
  const std::vector<uint8_t> seed = seeds()[0];
  // Every length around the candidate header locations and the size floor.
  for (size_t n : {size_t(0), size_t(1), size_t(511), size_t(512), size_t(513)}) {
    std::vector<uint8_t> f(seed.begin(), seed.begin() + long(n));
    EXPECT_FALSE(load(c, f));
  }
  // From 32 KiB on, the header at $7FC0 is whole and the image loads.
  for (size_t n = 0x7F00; n < 0x8300; n++)
    EXPECT_EQ(load(c, std::vector<uint8_t>(seed.begin(), seed.begin() + long(n))), n >= 0x8000)
        << n;
  for (size_t n = 0xFF80; n < 0x10240; n += 7)
    EXPECT_TRUE(load(c, std::vector<uint8_t>(seed.begin(), seed.begin() + long(n)))) << n;
  Mutator m(0x0DD5);
  for (int i = 0; i < 60; i++) {
    std::vector<uint8_t> f = seed;
    f.resize(0x8000 + m.below(seed.size() - 0x8000 + 0x400));
    EXPECT_TRUE(load(c, f)) << f.size();
  }
}

TEST(RobustRom, RandomWholeFileMutations) {
  TestConsole c;
  Mutator m(0xB0A4D);
  int loaded = 0;
  for (const std::vector<uint8_t> &seed : seeds())
    for (int i = 0; i < 40; i++) loaded += load(c, m.mutate(seed));
  EXPECT_GT(loaded, 0);
}

}  // namespace
