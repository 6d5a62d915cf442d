// The CX4 data ROM built from its closed forms, and its cross-check against a
// dump file found under the searched names.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "hw/cx4.h"
#include "support/temp_dir.h"

namespace {

struct Chip {
  Cx4 *c = cx4_create(nullptr, 0, nullptr, 0);
  ~Chip() { cx4_destroy(c); }
};

TEST(Cx4DataRom, ListedEntries) {
  Chip chip;
  ASSERT_NE(chip.c, nullptr);
  EXPECT_EQ(cx4_firmware_loaded(chip.c), 0);
  cx4_synthesize_data_rom(chip.c);
  EXPECT_EQ(cx4_firmware_loaded(chip.c), 1);
  // Values worked out by hand or with an independent calculator.
  const struct {
    uint32_t index, value;
  } cases[] = {
      {0, 0xFFFFFF},   {1, 0x800000},   {2, 0x400000},   {3, 0x2AAAAA},   {255, 0x008080},
      {256, 0},        {257, 0x100000}, {258, 0x16A09E}, {511, 0xFF7FDF}, {512, 0},
      {576, 0xB504F3}, {639, 0xFFFB10}, {640, 0},        {704, 0x2AAAAA}, {768, 0},
      {800, 0x006A09}, {832, 0x010000}, {895, 0x517BB5}, {896, 0xFFFFFF}, {897, 0xFFFB10},
      {960, 0xB504F3},
  };
  for (const auto &k : cases) EXPECT_EQ(chip.c->dataRom[k.index], k.value) << k.index;
}

TEST(Cx4DataRom, SquareRootsAreExactAndCurvesMonotonic) {
  Chip chip;
  cx4_synthesize_data_rom(chip.c);
  const uint32_t *t = chip.c->dataRom;
  for (uint64_t i = 1; i < 256; i++) {
    const uint64_t r = t[256 + i], v = i << 40;
    EXPECT_LE(r * r, v) << i;
    EXPECT_GT((r + 1) * (r + 1), v) << i;
  }
  for (int i = 1; i < 128; i++) {
    EXPECT_GT(t[512 + i], t[511 + i]) << "sine " << i;
    EXPECT_GT(t[640 + i], t[639 + i]) << "arcsine " << i;
    EXPECT_GT(t[768 + i], t[767 + i]) << "tangent " << i;
    EXPECT_LT(t[896 + i], t[895 + i]) << "cosine " << i;
  }
  for (uint32_t i = 0; i < kCx4DataRomEntries; i++) EXPECT_LE(t[i], 0xFFFFFFu) << i;
}

// Runs each test in its own empty working directory, since the dump is looked
// for there.
class Cx4DataRomFile : public ::testing::Test {
 protected:
  void SetUp() override {
    char buf[4096];
    ASSERT_NE(getcwd(buf, sizeof buf), nullptr);
    saved_ = buf;
    ASSERT_EQ(chdir(dir_.path().c_str()), 0);
    cx4_synthesize_data_rom(reference_.c);
  }
  void TearDown() override { EXPECT_EQ(chdir(saved_.c_str()), 0); }

  std::vector<uint8_t> dump(size_t size) const {
    std::vector<uint8_t> bytes(size, 0xEE);
    for (uint32_t i = 0; i < kCx4DataRomEntries && 3 * i + 2 < size; i++) {
      for (int b = 0; b < 3; b++) bytes[3 * i + b] = uint8_t(reference_.c->dataRom[i] >> (8 * b));
    }
    return bytes;
  }
  std::string load(const char *path) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(cx4_load_firmware(chip_.c, path), 1);
    return testing::internal::GetCapturedStderr();
  }

  TempDir dir_;
  std::string saved_;
  Chip reference_, chip_;
};

TEST_F(Cx4DataRomFile, NoDumpIsFine) {
  EXPECT_EQ(load(nullptr),
            "[cx4] data ROM synthesized from closed forms (no cx4.rom present to cross-check "
            "against; none is required)\n");
  EXPECT_EQ(cx4_firmware_loaded(chip_.c), 1);
  EXPECT_EQ(chip_.c->dataRom[1], 0x800000u);
  EXPECT_EQ(cx4_load_firmware(nullptr, nullptr), 0);
}

TEST_F(Cx4DataRomFile, ShortFileIsIgnoredAndTheSearchGoesOn) {
  dir_.write("cx4.rom", dump(3071));
  dir_.write("cx4.data.rom", dump(3072));
  EXPECT_EQ(load(nullptr),
            "[cx4] cx4.rom is 3071 bytes, expected 3072 — ignoring\n"
            "[cx4] data ROM synthesis VERIFIED bit-exact against cx4.data.rom (1024/1024)\n");
}

TEST_F(Cx4DataRomFile, LongerFileIsCheckedByItsFirst3072Bytes) {
  dir_.write("firmware/cx4.rom", dump(4000));
  EXPECT_EQ(load(nullptr),
            "[cx4] data ROM synthesis VERIFIED bit-exact against firmware/cx4.rom (1024/1024)\n");
}

TEST_F(Cx4DataRomFile, DifferingFileWins) {
  std::vector<uint8_t> bytes = dump(3072);
  bytes[3 * 5] ^= 0x01;
  bytes[3 * 700 + 2] = 0x12;
  dir_.write("cx4.rom", bytes);
  const std::string err = load(nullptr);
  char head[512];
  snprintf(head, sizeof head,
           "\n[cx4] ***  SYNTHESIS MISMATCH  ***\n"
           "[cx4] 2 of 1024 synthesized entries differ from cx4.rom (first at 5:\n"
           "[cx4] synth=%#08x file=%#08x). Trusting the FILE and continuing.\n"
           "[cx4] This means the closed-form model is wrong on this platform's\n"
           "[cx4] libm — please report it",
           reference_.c->dataRom[5], reference_.c->dataRom[5] ^ 1);
  EXPECT_EQ(err.rfind(head, 0), 0u) << err;
  EXPECT_EQ(err.substr(err.size() - 2), "\n\n");
  EXPECT_EQ(chip_.c->dataRom[5], reference_.c->dataRom[5] ^ 1);
  EXPECT_EQ(chip_.c->dataRom[700], (reference_.c->dataRom[700] & 0xFFFF) | 0x120000u);
  EXPECT_EQ(chip_.c->dataRom[6], reference_.c->dataRom[6]);
}

TEST_F(Cx4DataRomFile, DumpBesideTheRomPath) {
  dir_.write("games/cx4.rom", dump(3072));
  const std::string rom = dir_.file("games/game.sfc");
  const std::string err = load(rom.c_str());
  EXPECT_EQ(err, "[cx4] data ROM synthesis VERIFIED bit-exact against " + dir_.file("games/") +
                     "cx4.rom (1024/1024)\n");
  // A path longer than 1,007 characters is not searched.
  const std::string longPath = dir_.file("games/") + std::string(1008, 'x');
  EXPECT_NE(load(longPath.c_str()).find("no cx4.rom present"), std::string::npos);
}

}  // namespace
