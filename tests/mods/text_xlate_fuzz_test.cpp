// Bounded fuzz run of the translation-table reader and the passes: valid tables
// damaged byte-wise and token-wise with a fixed seed. Every refusal must carry
// the reader's message with a line number inside the file; every accepted table
// is loaded into a console, and its passes may change only bytes inside the
// ranges of patches that fit their memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "hw/ppu.h"
#include "mods/text_xlate_state.h"
#include "mods/vexal_text_xlate_c.h"
#include "runtime/cart.h"
#include "runtime/vexal.h"
#include "support/console_fixture.h"
#include "support/mutator.h"
#include "support/temp_dir.h"

using namespace VididUdurav::text_xlate;

namespace {

constexpr int kIterations = 3000;
constexpr uint64_t kSeed = 0x7E5A11C0DEull;

const char *kTables[] = {
    "default_lang = \"en\"\nfallback_pt = \"fr\"\nfr_fallback = \"en\"\n"
    "[[glyph]]\nchar = \"\xC3\xA9\"\nhex = \"8A\"\n"
    "[[glyph]]\nutf8 = \"\xE2\x82\xAC\"\nbytes_hex = \"90 91\"\n"
    "[[rom_patch]]\naddress = 0x7FFD\nsource_hex = \"000000\"\nfr = \"\xC3\xA9t\xC3\xA9\"\n"
    "[[rom_patch]]\naddress = 0x100\nsource_hex = \"0000\"\nen = \"ok\"\nde_hex = \"0102\"\n"
    "[[ram_patch]]\naddress = 0x7FFFFE\nsource_hex = \"0000\"\nfr = \"ab\"\n"
    "[[entry]]\naddress = 0x1FFFF\nsource_hex = \"00\"\nen = \"z\"\n"
    "[[vram_patch]]\naddress = 0xFFFE\nsource_hex = \"0000\"\nfr = \"\xE2\x82\xAC\"\n"
    "[[vram_patch]]\naddress = 0x10\nsource_hex = \"00\"\nen_hex = \"55\"\n"
    "guard_address = 0xFFFF\nguard_hex = \"00\"\n",
    "# comments \"quoted # not\" here\n"
    "[[glyph_label]]\naddr = 4660\nsrc_hex = \"00-00:00_00\"\npt = \"a\\\"b\\\\\"\n"
    "[[vram_patch]]\naddress = 0\nsource_hex = \"0000\"\nes = \"\\t\\n\"\n"
    "[[ ]]\nes_fallback = \"pt\"\n[[credits]]\nx = 1\n",
};

const char *kNumbers[] = {"0",          "0x7FFF",     "0x8000",     "0xFFFF",   "0x10000",
                          "0x1FFFF",    "0x20000",    "0x7E0000",   "0x7FFFFF", "0x800000",
                          "0xFFFFFFFF", "4294967295", "0xFFFFFFFE", "65535",    "131071"};

// Replaces one number after an '=' with a value near a memory edge.
std::string swap_number(Mutator &m, std::string text) {
  std::vector<size_t> spots;
  for (size_t i = 0; i + 2 < text.size(); i++)
    if (text[i] == '=' && text[i + 1] == ' ' && text[i + 2] >= '0' && text[i + 2] <= '9')
      spots.push_back(i + 2);
  if (spots.empty()) return text;
  const size_t at = spots[m.below(spots.size())];
  size_t end = at;
  while (end < text.size() && text[end] != '\n') end++;
  return text.substr(0, at) + kNumbers[m.below(std::size(kNumbers))] + text.substr(end);
}

// Duplicates or drops one line.
std::string shuffle_line(Mutator &m, const std::string &text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  const size_t i = m.below(lines.size());
  if (m.below(2))
    lines.insert(lines.begin() + long(m.below(lines.size() + 1)), lines[i]);
  else
    lines.erase(lines.begin() + long(i));
  std::string out;
  for (size_t k = 0; k < lines.size(); k++) out += lines[k] + (k + 1 < lines.size() ? "\n" : "");
  return out;
}

size_t line_count(const std::string &text) {
  size_t n = 0;
  for (size_t start = 0; start < text.size();) {
    n++;
    const size_t end = text.find('\n', start);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return n;
}

// Marks the bytes a patch may change when it fits a memory of the given size.
void allow(std::vector<bool> &ok, uint64_t offset, size_t n) {
  if (n && offset + n <= ok.size())
    for (size_t i = 0; i < n; i++) ok[offset + i] = true;
}

TEST(TextXlateFuzz, DamagedTablesAreRefusedWithMessagesOrApplyInsideTheirRanges) {
  TempDir dir;
  const std::string path = dir.file("fuzz.xlt");
  ConsoleFixture f{RomImage(RomLayout::LoRom, 0x8000)};
  Cart *cart = f.cart();
  ASSERT_EQ(cart->romSize, 0x8000u);
  uint8_t *wram = f.console()->wram;
  const std::vector<uint8_t> rom0(cart->rom, cart->rom + cart->romSize + 1);  // with the spare byte
  Mutator m(kSeed);
  int accepted = 0, refused = 0, wrote = 0;
  for (int it = 0; it < kIterations; it++) {
    std::string text = kTables[m.below(std::size(kTables))];
    const int rounds = 1 + int(m.below(3));
    for (int r = 0; r < rounds; r++) {
      switch (m.below(3)) {
        case 0:
          text = m.mutate(text);
          break;
        case 1:
          text = swap_number(m, text);
          break;
        default:
          text = shuffle_line(m, text);
          break;
      }
    }
    State st;
    std::string error;
    if (!parse_table_text(st, text, error)) {
      refused++;
      const std::string prefix = "invalid translation line ";
      ASSERT_EQ(error.compare(0, prefix.size(), prefix), 0) << error;
      const unsigned long line = std::stoul(error.substr(prefix.size()));
      ASSERT_GE(line, 1u) << text;
      ASSERT_LE(line, line_count(text)) << text;
      continue;
    }
    accepted++;
    for (const Glyph &g : st.glyphs) ASSERT_TRUE(!g.text.empty() && !g.bytes.empty());

    // Load the same text as a file and run the passes in each language the table names.
    std::memcpy(cart->rom, rom0.data(), rom0.size());
    std::memset(wram, 0, 0x20000);
    std::memset(g_ppu->vram, 0, sizeof g_ppu->vram);
    dir.write("fuzz.xlt", text);
    ASSERT_EQ(vexal_text_xlate_init_c(path.c_str(), "pt"), 1) << vexal_text_xlate_last_error_c();
    std::vector<std::string> languages = {"pt", "fr", "en", "de", "es", "off"};
    for (const auto &p : st.rom_patches)
      for (const auto &t : p.texts) languages.push_back(t.first);
    for (const std::string &lang : languages) {
      vexal_text_xlate_set_language_c(lang.c_str());
      vexal_text_xlate_on_frame_c();
    }
    if (std::memcmp(cart->rom, rom0.data(), rom0.size()) != 0 ||
        std::any_of(wram, wram + 0x20000, [](uint8_t b) { return b != 0; }) ||
        std::any_of(g_ppu->vram, g_ppu->vram + 0x8000, [](uint16_t w) { return w != 0; }))
      wrote++;
    std::vector<bool> rom_ok(cart->romSize), ram_ok(0x20000), vram_ok(0x10000);
    for (const Patch &p : st.rom_patches) allow(rom_ok, p.address, p.source.size());
    for (const Patch &p : st.ram_patches)
      allow(ram_ok, p.address >= 0x7E0000 && p.address < 0x800000 ? p.address & 0x1FFFF : p.address,
            p.source.size());
    for (const Patch &p : st.vram_patches) allow(vram_ok, p.address, p.source.size());
    for (uint32_t i = 0; i < cart->romSize; i++)
      ASSERT_TRUE(rom_ok[i] || cart->rom[i] == rom0[i]) << "ROM byte " << i << "\n" << text;
    ASSERT_EQ(cart->rom[cart->romSize], rom0[cart->romSize]);
    for (uint32_t i = 0; i < 0x20000; i++)
      ASSERT_TRUE(ram_ok[i] || wram[i] == 0) << "RAM byte " << i << "\n" << text;
    for (uint32_t i = 0; i < 0x10000; i++) {
      const uint16_t w = g_ppu->vram[i >> 1];
      ASSERT_TRUE(vram_ok[i] || (i & 1 ? w >> 8 : w & 0xFF) == 0) << "VRAM byte " << i << "\n"
                                                                  << text;
    }
  }
  vexal_text_xlate_shutdown_c();
  // The run must exercise both outcomes to mean anything.
  EXPECT_GT(accepted, kIterations / 10);
  EXPECT_GT(refused, kIterations / 20);
  EXPECT_GT(wrote, kIterations / 20);
  std::printf("fuzz: %d accepted (%d wrote), %d refused\n", accepted, wrote, refused);
}

}  // namespace
