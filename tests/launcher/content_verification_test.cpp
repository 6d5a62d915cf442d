#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "launcher/launcher_model_content.h"
#include "launcher_test_model.h"
#include "support/rom_image.h"
#include "support/temp_dir.h"

namespace {
std::vector<uint8_t> small_rom(uint8_t version = 0) {
  RomImage rom(RomLayout::LoRom, 0x8000);
  rom.title("LAUNCHER TEST").version(version).reset_vector(0x8000);
  return std::vector<uint8_t>(rom.data(), rom.data() + rom.size());
}

std::string headline(const LauncherModel *m) {
  char buf[64];
  launcher_model_rom_headline(m, buf, sizeof buf);
  return buf;
}

std::string report(const LauncherModel *m) {
  char buf[4096];
  launcher_model_rom_report(m, buf, sizeof buf);
  return buf;
}
}  // namespace

TEST(LauncherContent, RightWrongAndHeaderedImages) {
  TempDir dir;
  TestModel t;
  const auto rom = small_rom();
  t.require(rom);

  // The right image: verified, no explanation, the report's exact lines.
  const std::string right = dir.write("right.vxc", rom);
  launcher_model_set_rom(t.m, right.c_str());
  EXPECT_EQ(t.m->verdict, kVerdictVerified);
  EXPECT_TRUE(launcher_model_rom_verified(t.m));
  EXPECT_STREQ(t.m->rom_explanation, "");
  EXPECT_STREQ(t.m->rom_display_name, "right.vxc");
  EXPECT_STREQ(t.m->rom_size_text, "0.03 MB (0 Mbit)");
  EXPECT_EQ(headline(t.m), "ROM verified");
  std::string sha;
  for (int i = 0; i < 32; i++) {
    char h[3];
    snprintf(h, 3, "%02x", t.sha256[0][i]);
    sha += h;
  }
  EXPECT_EQ(report(t.m), "Test Quest: ROM verified\nFile: " + right + "\nSHA-256: " + sha +
                             "\nSHA-1: " + t.m->rom_sha1_hex + "\nCRC32: " + t.m->rom_crc32_hex +
                             "\nRequired: the ROM it was built from (SHA-256 " + sha + ")\n");

  // A copier header (size modulo 1024 = 512) verifies the same; the size text
  // counts the header.
  std::vector<uint8_t> headered(512, 0);
  headered.insert(headered.end(), rom.begin(), rom.end());
  launcher_model_set_rom(t.m, dir.write("headered.smc", headered).c_str());
  EXPECT_EQ(t.m->verdict, kVerdictVerified);

  // Another revision: not recognised, with the long explanation naming the
  // SHA-256 and the host's hint.
  t.m->rom_hint = "Use the first print.";
  launcher_model_set_rom(t.m, dir.write("wrong.vxc", small_rom(1)).c_str());
  EXPECT_EQ(t.m->verdict, kVerdictNotRecognised);
  EXPECT_FALSE(launcher_model_rom_verified(t.m));
  EXPECT_EQ(headline(t.m), "ROM not recognized");
  EXPECT_EQ(std::string(t.m->rom_explanation),
            "This file matches no known dump: it may be another revision or region, a hack, a "
            "translation or a bad dump. Test Quest needs the ROM it was built from (SHA-256 " +
                sha + "). Use the first print.");
}

TEST(LauncherContent, ArchivesEmptyMissingAndNothingChosen) {
  TempDir dir;
  TestModel t;
  t.require(small_rom());
  struct Case {
    std::vector<uint8_t> bytes;
    int verdict;
    const char *headline;
  } cases[] = {
      {{'P', 'K', 3, 4, 0, 0}, kVerdictArchive, "Archive, not a ROM"},
      {{'7', 'z', 0xBC, 0xAF, 0x27, 0x1C, 0}, kVerdictArchive, "Archive, not a ROM"},
      {{'R', 'a', 'r', '!', 0x1A, 0x07}, kVerdictArchive, "Archive, not a ROM"},
      {{0x1F, 0x8B, 0}, kVerdictArchive, "Archive, not a ROM"},  // 3 bytes: gzip
      {{0x1F}, kVerdictNotRecognised, "ROM not recognized"},     // 1 byte: never gzip
      {{}, kVerdictUnreadable, "ROM unreadable"},
  };
  for (const Case &c : cases) {
    launcher_model_set_rom(t.m, dir.write("f.bin", c.bytes).c_str());
    EXPECT_EQ(t.m->verdict, c.verdict) << c.headline;
    EXPECT_EQ(headline(t.m), c.headline);
  }
  launcher_model_set_rom(t.m, dir.write("a.zip", std::vector<uint8_t>{'P', 'K', 5, 6}).c_str());
  EXPECT_STREQ(t.m->rom_explanation,
               "This is a ZIP archive, not a ROM. Extract it first, then select the ROM file that "
               "was inside.");
  launcher_model_set_rom(t.m, dir.file("gone.vxc").c_str());
  EXPECT_EQ(t.m->verdict, kVerdictUnreadable);
  EXPECT_EQ(t.m->rom_chosen, 1);
  EXPECT_STREQ(t.m->rom_explanation,
               "This file could not be opened. It may have been moved or deleted.");
  launcher_model_set_rom(t.m, dir.write("empty.vxc", "").c_str());
  EXPECT_STREQ(t.m->rom_explanation, "This file is empty.");
  EXPECT_STREQ(t.m->rom_size_text, "--");
  // A directory is not opened.
  launcher_model_set_rom(t.m, dir.path().c_str());
  EXPECT_EQ(t.m->verdict, kVerdictUnreadable);

  launcher_model_set_rom(t.m, "");
  EXPECT_EQ(t.m->verdict, kVerdictNone);
  EXPECT_STREQ(t.m->rom_display_name, "(none)");
  EXPECT_STREQ(t.m->rom_size_text, "--");
  EXPECT_EQ(headline(t.m), "No ROM loaded");
}

TEST(LauncherContent, KnownDumpRowsAndNothingToCheck) {
  TempDir dir;
  TestModel t;
  const auto good = small_rom(), other = small_rom(2);
  const std::string good_path = dir.write("good.vxc", good);
  const std::string other_path = dir.write("other.vxc", other);

  // Without any requirement every readable file is "not verified".
  launcher_model_set_rom(t.m, other_path.c_str());
  EXPECT_EQ(t.m->verdict, kVerdictNotVerified);
  EXPECT_EQ(headline(t.m), "ROM not verified");
  EXPECT_FALSE(launcher_model_rom_has_fingerprint(t.m));

  // Rows: the other revision is known but not accepted; the good one is
  // accepted (named by CRC-32, hex compared ignoring case).
  launcher_model_set_rom(t.m, good_path.c_str());
  std::string good_crc = t.m->rom_crc32_hex;
  for (char &c : good_crc) c = char(tolower(c));
  launcher_model_set_rom(t.m, other_path.c_str());
  const std::string other_sha1 = t.m->rom_sha1_hex;
  LauncherRomVariant rows[2] = {
      {"Rev 2 (Europe)", "", other_sha1.c_str(), "", 0, "That one has other timings."},
      {"Rev 0 (USA)", "", "", good_crc.c_str(), 1, ""}};
  t.m->rom_variants = rows;
  t.m->rom_variant_count = 2;
  EXPECT_TRUE(launcher_model_rom_has_fingerprint(t.m));
  launcher_model_set_rom(t.m, other_path.c_str());
  EXPECT_EQ(t.m->verdict, kVerdictWrongDump);
  EXPECT_EQ(headline(t.m), "Wrong ROM");
  EXPECT_STREQ(t.m->rom_identified_as, "Rev 2 (Europe)");
  EXPECT_EQ(std::string(t.m->rom_explanation),
            "This is Rev 2 (Europe). Test Quest needs Rev 0 (USA) (CRC32 " + good_crc +
                "). That one has other timings.");

  // A global check that fails, but an accepted row that matches: verified,
  // and the report names the dump.
  t.m->rom_crc32 = 1;
  t.m->has_rom_crc32 = 1;
  launcher_model_set_rom(t.m, good_path.c_str());
  EXPECT_EQ(t.m->verdict, kVerdictVerified);
  EXPECT_NE(report(t.m).find("Identified as: Rev 0 (USA)\n"), std::string::npos);
}

TEST(LauncherContent, IdentifyCallbackAndSubchannelFiles) {
  TempDir dir;
  TestModel t;
  t.require(small_rom());
  t.m->identify_cb = [](void *, const uint8_t *, size_t n, char *out, int size) {
    snprintf(out, size_t(size), "A %zu-byte homebrew.", n);
    return 1;
  };
  launcher_model_set_rom(t.m, dir.write("x.vxc", small_rom(3)).c_str());
  EXPECT_EQ(std::string(t.m->rom_explanation).rfind("This file matches no known dump. A 32768-byte "
                                                    "homebrew. Test Quest needs the ROM",
                                                    0),
            0u);

  // An .SBI file with no disc chosen changes no content and explains.
  launcher_model_set_rom(t.m, "");
  launcher_model_set_rom(t.m, "/somewhere/DISC.SBI");
  EXPECT_EQ(t.m->rom_chosen, 0);
  EXPECT_STREQ(t.m->status_error,
               "Select a supported disc first, then select its matching SBI file.");
}

TEST(LauncherContent, ReportIsCutToItsBufferAndAppendNeverOverflows) {
  TempDir dir;
  TestModel t;
  t.require(small_rom());
  launcher_model_set_rom(t.m, dir.write("r.vxc", small_rom()).c_str());
  char small[40];
  memset(small, 'Z', sizeof small);
  size_t n = launcher_model_rom_report(t.m, small, 32);
  EXPECT_EQ(n, 31u);
  EXPECT_EQ(small[31], 0);
  EXPECT_EQ(small[32], 'Z');
  EXPECT_EQ(launcher_model_rom_report(t.m, nullptr, 10), 0u);

  char buf[8] = "abcdefg";
  EXPECT_EQ(lm_appendf(buf, sizeof buf, "xyz"), 7);  // already full
  char stem[128];
  EXPECT_EQ(lm_path_stem("C:\\Games\\My.Game.SMC", stem), 7u);
  EXPECT_STREQ(stem, "my.game");
  lm_path_stem("/x/.hidden", stem);
  EXPECT_STREQ(stem, ".hidden");
}
