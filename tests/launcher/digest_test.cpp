#include <gtest/gtest.h>

#include <string>

#include "launcher/crc32.h"
#include "launcher/sha1.h"
#include "launcher/sha256.h"

namespace {
std::string hex(const uint8_t *d, int n) {
  static const char k[] = "0123456789abcdef";
  std::string s;
  for (int i = 0; i < n; i++) s += {k[d[i] >> 4], k[d[i] & 15]};
  return s;
}
}  // namespace

TEST(LauncherDigest, PublishedValues) {
  EXPECT_EQ(revozeui_crc32_compute("abc", 3), 0x352441C2u);
  EXPECT_EQ(revozeui_crc32_compute(nullptr, 0), 0u);

  uint8_t d1[20];
  char text[41];
  revozeui_sha1_compute(nullptr, 0, d1);
  revozeui_sha1_hex(d1, text);
  EXPECT_STREQ(text, "da39a3ee5e6b4b0d3255bfef95601890afd80709");

  uint8_t d256[32];
  revozeui_sha256_compute("abc", 3, d256);
  EXPECT_EQ(hex(d256, 32), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");

  // 56 bytes: the padding spills into a second block.
  const char *m56 = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
  revozeui_sha1_compute(m56, 56, d1);
  revozeui_sha1_hex(d1, text);
  EXPECT_STREQ(text, "84983e441c3bd26ebaae4aa1f95129e5e54670f1");
  revozeui_sha256_compute(m56, 56, d256);
  EXPECT_EQ(hex(d256, 32), "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
}
