#include <gtest/gtest.h>

#include <string>

#include "host/crc32.h"
#include "host/sha1.h"
#include "host/sha256.h"

namespace {
std::string hex(const uint8_t *d, int n) {
  static const char k[] = "0123456789abcdef";
  std::string s;
  for (int i = 0; i < n; i++) {
    s += k[d[i] >> 4];
    s += k[d[i] & 15];
  }
  return s;
}
std::string sha256_of(const std::string &m) {
  uint8_t d[32];
  sha256_compute(m.data(), m.size(), d);
  return hex(d, 32);
}
std::string sha1_of(const std::string &m) {
  uint8_t d[20];
  vexal_sha1_compute(m.data(), m.size(), d);
  return hex(d, 20);
}

struct HashCase {
  std::string message;
  const char *sha256;
  const char *sha1;
  uint32_t crc;
};
}  // namespace

// Published digests; the runs of 'a' straddle the one- and two-block padding
// boundaries (55, 56, 63 and 64 bytes).
TEST(Hashes, KnownAnswers) {
  const HashCase cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855",
       "da39a3ee5e6b4b0d3255bfef95601890afd80709", 0},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad",
       "a9993e364706816aba3e25717850c26c9cd0d89d", 0x352441C2},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1",
       "84983e441c3bd26ebaae4aa1f95129e5e54670f1", 0x171A3F5F},
      {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318",
       "c1c8bbdc22796e28c0e15163d20899b65621d65a", 0xaadfe34e},
      {std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a",
       "c2db330f6083854c99d4b5bfb6e8f29f201be699", 0x79790d37},
      {std::string(63, 'a'), "7d3e74a05d7db15bce4ad9ec0658ea98e3f06eeecf16b4c6fff2da457ddc2f34",
       "03f09f5b158a7a8cdad920bddc29b81c18a551f5", 0x6824c5de},
      {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb",
       "0098ba824b5c16427bd7a1122a5a442a25ec644d", 0x89b46555},
      {std::string(1000, 'a'), "41edece42d63e8d9bf515a9ba6932e1c20cbc9f5a5d134645adb5db1b9737ea3",
       "291e9a6c66994949b57ba5e650361e98fc36b1ba", 0x9a38da03},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.message.size());
    EXPECT_EQ(sha256_of(c.message), c.sha256);
    EXPECT_EQ(sha1_of(c.message), c.sha1);
    EXPECT_EQ(crc32_compute(c.message.data(), c.message.size()), c.crc);
  }
}

TEST(Hashes, Crc32CheckValueAndUpdate) {
  const std::string m = "123456789";
  EXPECT_EQ(crc32_compute(m.data(), m.size()), 0xCBF43926u);
  uint32_t reg = crc32_update(0xFFFFFFFFu, m.data(), 4);
  reg = crc32_update(reg, m.data() + 4, m.size() - 4);
  EXPECT_EQ(~reg, 0xCBF43926u);
  EXPECT_EQ(crc32_compute(nullptr, 0), 0u);
}

TEST(Hashes, Sha256HexIsLowercase) {
  uint8_t d[32];
  sha256_compute("abc", 3, d);
  EXPECT_EQ(sha256_hex(d), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}
