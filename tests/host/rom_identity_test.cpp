#include "host/rom_identity.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "host/crc32.h"
#include "host/sha1.h"
#include "host/sha256.h"
#include "support/rom_image.h"
#include "support/temp_dir.h"

namespace {
std::string sha256_of(const std::vector<uint8_t> &b, size_t skip = 0) {
  uint8_t d[32];
  sha256_compute(b.data() + skip, b.size() - skip, d);
  return sha256_hex(d);
}

std::string upper(std::string s) {
  for (char &c : s) c = char(toupper((unsigned char)c));
  return s;
}

const std::string kOther(64, 'e');  // an expected digest no test image has

struct Check {
  int status;
  RomIdentityResult result;
  std::string message;
};

Check check(const std::vector<uint8_t> &image, const RomRevision *table, int count,
            const std::string &expected, const char *game, const char *hint = nullptr) {
  Check c;
  char msg[1536];
  c.status =
      vexal_rom_identity_check_image(image.data(), image.size(), table, count, expected.c_str(),
                                     game, hint, &c.result, msg, sizeof msg);
  c.message = msg;
  return c;
}
}  // namespace

TEST(RomIdentity, CopierHeaderIsSkippedForDigests) {
  RomImage rom;
  std::vector<uint8_t> plain = rom.file_bytes(false);
  std::vector<uint8_t> headed = rom.file_bytes(true);
  ASSERT_EQ(headed.size(), 1049088u);
  const std::string want = sha256_of(plain);
  Check a = check(plain, nullptr, 0, want, "Game");
  Check b = check(headed, nullptr, 0, upper(want), "Game");
  EXPECT_EQ(a.status, kRomIdentityVerified);
  EXPECT_EQ(b.status, kRomIdentityVerified);
  EXPECT_EQ(a.message, "");
  EXPECT_EQ(std::string(b.result.sha256), want);
  // SHA-1 (lower case) and CRC-32 (upper case) also cover the data behind the header.
  uint8_t d[20];
  vexal_sha1_compute(plain.data(), plain.size(), d);
  char sha1[41];
  for (int i = 0; i < 20; i++) snprintf(sha1 + 2 * i, 3, "%02x", d[i]);
  EXPECT_EQ(std::string(b.result.sha1), sha1);
  EXPECT_EQ(std::string(a.result.sha1), sha1);
  char crc[9];
  snprintf(crc, sizeof crc, "%08X", crc32_compute(plain.data(), plain.size()));
  EXPECT_EQ(std::string(b.result.crc32), crc);
  EXPECT_EQ(b.result.matched_row, -1);
  // 1 MiB of data without a header is hashed whole.
  EXPECT_NE(sha256_of(headed), want);
}

TEST(RomIdentity, UnreadableEmptyAndNoExpectation) {
  TempDir dir;
  RomIdentityResult r;
  char msg[256];
  const std::string exp = kOther;
  EXPECT_EQ(vexal_rom_identity_check_file(dir.file("gone.vxc").c_str(), nullptr, 0, exp.c_str(),
                                          "Game", nullptr, &r, msg, sizeof msg),
            kRomIdentityUnreadable);
  EXPECT_STREQ(msg, "This file could not be read. It may have been moved or deleted.");
  EXPECT_EQ(vexal_rom_identity_check_file(dir.path().c_str(), nullptr, 0, exp.c_str(), nullptr,
                                          nullptr, &r, msg, sizeof msg),
            kRomIdentityUnreadable);
  EXPECT_STREQ(msg, "Cannot read this file.");
  std::string empty = dir.write("empty.vxc", "");
  EXPECT_EQ(vexal_rom_identity_check_file(empty.c_str(), nullptr, 0, exp.c_str(), "Game", nullptr,
                                          &r, msg, sizeof msg),
            kRomIdentityUnreadable);
  EXPECT_STREQ(msg, "This file is empty.");
  EXPECT_EQ(vexal_rom_identity_check_image(nullptr, 0, nullptr, 0, exp.c_str(), nullptr, nullptr,
                                           &r, msg, sizeof msg),
            kRomIdentityUnreadable);
  EXPECT_STREQ(msg, "Cannot read this file (it is empty).");
  // No expectation: verified without opening the file.
  r.matched_row = 5;
  EXPECT_EQ(vexal_rom_identity_check_file(dir.file("gone.vxc").c_str(), nullptr, 0, "", "Game",
                                          nullptr, &r, msg, sizeof msg),
            kRomIdentityVerified);
  EXPECT_EQ(r.matched_row, -1);
  EXPECT_STREQ(msg, "");
}

TEST(RomIdentity, Archives) {
  struct Case {
    std::vector<uint8_t> bytes;
    const char *kind;
  } cases[] = {
      {{'P', 'K', 3, 4, 0}, "ZIP"},
      {{'P', 'K', 5, 6, 0, 0, 0, 0}, "ZIP"},
      {{'P', 'K', 7, 8}, "ZIP"},
      {{'P', 'K', 3, 5, 0}, nullptr},
      {{0x37, 0x7A, 0xBC, 0xAF, 0x27, 0x1C, 0}, "7-Zip"},
      {{'R', 'a', 'r', '!', 0x1A, 0x07, 0}, "RAR"},
      {{'R', 'a', 'r', '!', 0x1A}, nullptr},
      {{0x1F, 0x8B}, "gzip"},
      {{0x1F, 0x8B, 0}, "gzip"},
      {{0x1F}, nullptr},
  };
  for (const Case &c : cases) {
    Check r = check(c.bytes, nullptr, 0, kOther, "Game");
    EXPECT_EQ(r.status, c.kind ? kRomIdentityArchive : kRomIdentityUnknown) << c.bytes.size();
    if (c.kind) {
      EXPECT_STREQ(r.result.archive_kind, c.kind);
      EXPECT_EQ(r.message, std::string("This is a ") + c.kind +
                               " archive, not a ROM. Extract it first, then select the .vxc or "
                               ".smc file that was inside.");
      EXPECT_EQ(check(c.bytes, nullptr, 0, kOther, nullptr).message,
                std::string("This is a ") + c.kind + " archive: extract the ROM from it first.");
      EXPECT_EQ(check(c.bytes, nullptr, 0, "", "Game").status, kRomIdentityVerified);
    } else {
      EXPECT_EQ(r.result.archive_kind, nullptr);
    }
  }
}

TEST(RomIdentity, KnownOtherRevision) {
  RomImage rom;
  std::vector<uint8_t> img = rom.file_bytes();
  const std::string mine = sha256_of(img);
  const std::string want = std::string(64, '0');
  RomRevision table[] = {
      {"Rev 0 (Japan)", mine.c_str(), nullptr, nullptr, "The Japanese release uses other text."},
      {"Rev 1 (USA)", want.c_str(), nullptr, nullptr, nullptr},
  };
  Check l = check(img, table, 2, want, "Velna", "Try the file named velna.vxc.");
  EXPECT_EQ(l.status, kRomIdentityOtherRevision);
  EXPECT_EQ(l.result.matched_row, 0);
  EXPECT_EQ(l.message,
            "This is Rev 0 (Japan). Velna needs Rev 1 (USA) (SHA-256 " + want +
                "). The Japanese release uses other text. Try the file named velna.vxc.");
  Check s = check(img, table, 2, want, nullptr, "ignored in the short form");
  EXPECT_EQ(s.message,
            "Wrong ROM: this is Rev 0 (Japan). Select Rev 1 (USA) (SHA-256 " + want + ").");
  table[0].name = "";
  EXPECT_EQ(check(img, table, 1, want, nullptr).message,
            "Wrong ROM: this is a different ROM. Select the original ROM (SHA-256 " + want + ").");
  // Without a message buffer the status alone is computed.
  EXPECT_EQ(vexal_rom_identity_check_image(img.data(), img.size(), table, 2, want.c_str(), "V",
                                           nullptr, nullptr, nullptr, 0),
            kRomIdentityOtherRevision);
}

TEST(RomIdentity, RevisionRowMatching) {
  RomImage rom;
  std::vector<uint8_t> img = rom.file_bytes();
  char crc[9];
  snprintf(crc, sizeof crc, "%08x", crc32_compute(img.data(), img.size()));
  std::string crc7 = std::string(crc).substr(1);
  RomRevision rows[] = {
      {"seven digits", nullptr, nullptr, crc7.c_str(), nullptr},
      {"crc lower", nullptr, nullptr, crc, nullptr},
      {"crc again", nullptr, nullptr, crc, nullptr},
      {"nothing", nullptr, "", nullptr, nullptr},
  };
  Check c = check(img, rows, 4, kOther, "V");
  EXPECT_EQ(c.result.matched_row, 1);  // the first of two equal rows
  const std::string mine = sha256_of(img);
  rows[2].sha256 = mine.c_str();
  Check v = check(img, rows, 4, upper(mine), "V");
  EXPECT_EQ(v.status, kRomIdentityVerified);
  EXPECT_EQ(v.result.matched_row, 2);  // a later row naming the expected digest wins
  EXPECT_EQ(vexal_rom_revision_find_sha256(rows, 4, upper(mine).c_str()), 2);
  EXPECT_EQ(vexal_rom_revision_find_sha256(rows, 4, mine.substr(1).c_str()), -1);
  EXPECT_EQ(vexal_rom_revision_matches(&rows[3], mine.c_str(), "x", crc), 0);
  EXPECT_EQ(vexal_rom_revision_matches(&rows[1], nullptr, nullptr, upper(crc).c_str()), 1);
  EXPECT_EQ(vexal_rom_revision_matches(&rows[2], "", nullptr, crc), 0);
}

TEST(RomIdentity, UnknownDumpDescribesItsHeader) {
  RomImage rom;
  rom.title("VEXAL \"QUEST\"").version(2).finalize();
  std::vector<uint8_t> img = rom.file_bytes(true);
  const std::string sha = sha256_of(img, 512);
  Check l = check(img, nullptr, 0, kOther, "Velna", "Hint.");
  EXPECT_EQ(l.status, kRomIdentityUnknown);
  EXPECT_EQ(l.message,
            "Its header reads \"VEXAL  QUEST\" v1.2 (North America). This file does not match any "
            "known dump (its SHA-256 is " +
                sha +
                "). It may be another revision or region, a hack, a translation or a bad dump. "
                "Velna needs the original ROM (SHA-256 " +
                kOther + "). Hint.");
  EXPECT_EQ(check(img, nullptr, 0, kOther, nullptr).message,
            "Not a known dump (header \"VEXAL  QUEST\" v1.2, North America). Select the original "
            "ROM (SHA-256 " +
                kOther + ").");

  // A patched byte breaks the checksum; region 18 has no name.
  img[512 + 0x1234] ^= 0x55;
  img[512 + 0x7FC0 + 25] = 18;
  char buf[320];
  ASSERT_EQ(vexal_rom_describe_header(img.data(), img.size(), buf, sizeof buf), 1);
  EXPECT_STREQ(buf,
               "Its header reads \"VEXAL  QUEST\" v1.2, but its checksum no longer matches, so it "
               "has been patched or is a bad dump.");
  EXPECT_EQ(check(img, nullptr, 0, kOther, nullptr).message,
            "Not a known dump (header \"VEXAL  QUEST\" v1.2, checksum mismatch). Select the "
            "original ROM (SHA-256 " +
                kOther + ").");
}

TEST(RomIdentity, HiRomHeaderAndScoreThreshold) {
  RomImage hi(RomLayout::HiRom, 0x100000);
  hi.title("HIGH").region(2).finalize();
  std::vector<uint8_t> img = hi.file_bytes();
  char buf[320];
  ASSERT_EQ(vexal_rom_describe_header(img.data(), img.size(), buf, sizeof buf), 1);
  EXPECT_STREQ(buf, "Its header reads \"HIGH\" v1.0 (Europe).");

  // Checksum pair (4) and reset vector (1) alone score 5: no header.
  RomImage weak;
  for (int i = 0; i < 21; i++) weak.header_byte(i, 0x01);
  weak.map_mode(0x00).finalize();
  std::vector<uint8_t> w = weak.file_bytes();
  EXPECT_EQ(vexal_rom_describe_header(w.data(), w.size(), buf, sizeof buf), 0);
  EXPECT_STREQ(buf, "");
  EXPECT_EQ(check(w, nullptr, 0, kOther, nullptr).message,
            "Not a known dump. Select the original ROM (SHA-256 " + kOther + ").");
  // One more point (a printable title) makes it a header.
  weak.title("OK").finalize();
  w = weak.file_bytes();
  EXPECT_EQ(vexal_rom_describe_header(w.data(), w.size(), buf, sizeof buf), 1);
}

TEST(RomIdentity, ChecksumOfAThreeMebibyteImage) {
  RomImage rom(RomLayout::LoRom, 3 << 20);
  std::vector<uint8_t> img = rom.file_bytes();
  for (size_t i = 2u << 20; i < img.size(); i += 4099) img[i] = 0x5A;  // only in the last MiB
  // The sum covers the first 2 MiB and the last 1 MiB twice.
  auto store = [&](uint16_t cs) {
    uint16_t cpl = cs ^ 0xFFFF;
    img[0x7FC0 + 28] = uint8_t(cpl);
    img[0x7FC0 + 29] = uint8_t(cpl >> 8);
    img[0x7FC0 + 30] = uint8_t(cs);
    img[0x7FC0 + 31] = uint8_t(cs >> 8);
  };
  store(0);
  uint32_t sum = 0, plain = 0;
  for (size_t i = 0; i < (2u << 20); i++) sum += img[i];
  for (size_t i = 2u << 20; i < img.size(); i++) sum += 2 * img[i], plain += img[i];
  store(uint16_t(sum));
  char buf[320];
  ASSERT_EQ(vexal_rom_describe_header(img.data(), img.size(), buf, sizeof buf), 1);
  EXPECT_NE(std::string(buf).find("(North America)."), std::string::npos) << buf;
  store(uint16_t(sum - plain));  // summed once only: no longer valid
  vexal_rom_describe_header(img.data(), img.size(), buf, sizeof buf);
  EXPECT_NE(std::string(buf).find("no longer matches"), std::string::npos) << buf;
}

TEST(RomIdentity, AppendfStopsWhenFull) {
  char buf[8] = "abc";
  appendf(buf, sizeof buf, "%s", "defghij");
  EXPECT_STREQ(buf, "abcdefg");
  appendf(buf, sizeof buf, "%s", "x");
  EXPECT_STREQ(buf, "abcdefg");
}
