// Blank memory-card images: the layout of the directory block, the check
// bytes, replacing an existing file; and the checks a card from outside must
// pass before its directory is read.
#include "launcher/launcher_memcard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fs.h"
#include "tests/support/temp_dir.h"

namespace {

std::vector<uint8_t> read_bytes(const std::string &path) {
  std::vector<uint8_t> bytes;
  plat_read_file(path, bytes);
  return bytes;
}

TEST(Memcard, BlankImageLayout) {
  TempDir dir;
  const std::string path = dir.file("card1.mcd");
  ASSERT_EQ(revozeui_memcard_format_file(path.c_str()), 0);
  const std::vector<uint8_t> b = read_bytes(path);
  ASSERT_EQ(b.size(), 131072u);
  EXPECT_EQ(b[0], 0x4D);
  EXPECT_EQ(b[1], 0x43);
  EXPECT_EQ(b[127], 0x0E);
  EXPECT_TRUE(std::equal(b.begin(), b.begin() + 128, b.begin() + 8064));  // frame 63
  // Frame 1: a free entry with no next block.
  EXPECT_EQ(b[128], 0xA0);
  EXPECT_EQ(b[128 + 8], 0xFF);
  EXPECT_EQ(b[128 + 9], 0xFF);
  EXPECT_EQ(b[255], 0xA0);
  // Frame 16: the broken-frame list starts empty.
  for (int i = 0; i < 4; i++) EXPECT_EQ(b[16 * 128 + i], 0xFF);
  EXPECT_EQ(b[16 * 128 + 127], 0x00);
  // Frames 36..62 are zero, the save blocks 0xFF.
  for (size_t i = 36 * 128; i < 63 * 128; i++) ASSERT_EQ(b[i], 0) << i;
  for (size_t i = 8192; i < b.size(); i++) ASSERT_EQ(b[i], 0xFF) << i;

  uint16_t used = 0xFFFF;
  char error[128];
  EXPECT_EQ(revozeui_memcard_check(b.data(), b.size(), &used, error, sizeof error), 0) << error;
  EXPECT_EQ(used, 0);
}

TEST(Memcard, FormattingReplacesAnExistingFileAndRefusesBadPaths) {
  TempDir dir;
  const std::string path = dir.write("card.mcd", std::string(300000, 'x'));
  ASSERT_EQ(revozeui_memcard_format_file(path.c_str()), 0);
  EXPECT_EQ(read_bytes(path).size(), 131072u);
  EXPECT_EQ(revozeui_memcard_format_file(nullptr), -1);
  EXPECT_EQ(revozeui_memcard_format_file(""), -1);
  EXPECT_EQ(revozeui_memcard_format_file(dir.file("no/such/dir/card.mcd").c_str()), -1);
  // A folder in the way stays a folder.
  EXPECT_EQ(revozeui_memcard_format_file(dir.path().c_str()), -1);
  EXPECT_TRUE(plat_is_directory(dir.path()));
}

TEST(Memcard, UsedBlocksComeFromTheDirectory) {
  std::vector<uint8_t> b(kMemcardBytes);
  revozeui_memcard_format(b.data());
  // A two-block save in blocks 2 and 3.
  auto set_entry = [&](int n, uint8_t state) {
    uint8_t *frame = &b[size_t(n) * 128];
    frame[0] = state;
    uint8_t x = 0;
    for (int i = 0; i < 127; i++) x ^= frame[i];
    frame[127] = x;
  };
  set_entry(2, 0x51);
  set_entry(3, 0x53);
  set_entry(4, 0xA1);  // deleted: free again
  uint16_t used = 0;
  EXPECT_EQ(revozeui_memcard_check(b.data(), b.size(), &used, nullptr, 0), 0);
  EXPECT_EQ(used, 0x0006);
}

TEST(Memcard, DamagedImagesAreRefusedWithTheirReason) {
  std::vector<uint8_t> good(kMemcardBytes);
  revozeui_memcard_format(good.data());
  const struct {
    const char *name;
    size_t size;
    size_t poke;  // offset flipped, or SIZE_MAX for none
    const char *reason;
  } cases[] = {
      {"empty", 0, SIZE_MAX, "Not a memory card image: the file must be exactly 131072 bytes."},
      {"short", kMemcardBytes - 1, SIZE_MAX,
       "Not a memory card image: the file must be exactly 131072 bytes."},
      {"no header", kMemcardBytes, 0, "Not a memory card image: the header is missing."},
      {"header check", kMemcardBytes, 127, "The memory card directory is damaged (frame 0)."},
      {"entry", kMemcardBytes, 5 * 128 + 20, "The memory card directory is damaged (frame 5)."},
      {"broken list", kMemcardBytes, 35 * 128 + 1,
       "The memory card directory is damaged (frame 35)."},
  };
  for (const auto &c : cases) {
    std::vector<uint8_t> b = good;
    if (c.poke != SIZE_MAX) b[c.poke] ^= 0x5A;
    uint16_t used = 0x1234;
    char error[128] = "";
    EXPECT_EQ(revozeui_memcard_check(b.data(), c.size, &used, error, sizeof error), -1) << c.name;
    EXPECT_STREQ(error, c.reason) << c.name;
    EXPECT_EQ(used, 0) << c.name;
  }
}

TEST(Memcard, FileCheckRefusesOversizedAndMissingFiles) {
  TempDir dir;
  std::vector<uint8_t> good(kMemcardBytes);
  revozeui_memcard_format(good.data());
  std::vector<uint8_t> longer = good;
  longer.push_back(0);
  char error[128];
  uint16_t used;
  EXPECT_EQ(revozeui_memcard_check_file(dir.write("ok.mcd", good).c_str(), &used, error,
                                        sizeof error),
            0);
  EXPECT_EQ(revozeui_memcard_check_file(dir.write("long.mcd", longer).c_str(), &used, error,
                                        sizeof error),
            -1);
  EXPECT_STREQ(error, "Not a memory card image: the file must be exactly 131072 bytes.");
  EXPECT_EQ(revozeui_memcard_check_file(dir.file("none.mcd").c_str(), &used, error, sizeof error),
            -1);
  EXPECT_STREQ(error, "The memory card file could not be opened.");
  EXPECT_EQ(revozeui_memcard_check_file(dir.path().c_str(), &used, error, sizeof error), -1);
}

}  // namespace
