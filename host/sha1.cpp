#include "host/sha1.h"

#include "host/sha_common.h"

namespace {
struct Sha1State {
  uint32_t h[5];
};

void sha1_block(Sha1State &s, const uint8_t *block) {
  uint32_t w[80];
  for (int i = 0; i < 16; i++) w[i] = sha_load_be32(block + 4 * i);
  for (int i = 16; i < 80; i++) w[i] = sha_rotl(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);
  uint32_t a = s.h[0], b = s.h[1], c = s.h[2], d = s.h[3], e = s.h[4];
  for (int i = 0; i < 80; i++) {
    uint32_t f, k;
    if (i < 20) {
      f = (b & c) | (~b & d);
      k = 0x5A827999u;
    } else if (i < 40) {
      f = b ^ c ^ d;
      k = 0x6ED9EBA1u;
    } else if (i < 60) {
      f = (b & c) | (b & d) | (c & d);
      k = 0x8F1BBCDCu;
    } else {
      f = b ^ c ^ d;
      k = 0xCA62C1D6u;
    }
    uint32_t t = sha_rotl(a, 5) + f + e + k + w[i];
    e = d;
    d = c;
    c = sha_rotl(b, 30);
    b = a;
    a = t;
  }
  s.h[0] += a;
  s.h[1] += b;
  s.h[2] += c;
  s.h[3] += d;
  s.h[4] += e;
}
}  // namespace

void vexal_sha1_compute(const void *data, size_t length, uint8_t digest[20]) {
  Sha1State s{{0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u, 0xC3D2E1F0u}};
  sha_process_message(s, data, length, sha1_block);
  for (int i = 0; i < 5; i++) sha_store_be32(digest + 4 * i, s.h[i]);
}
