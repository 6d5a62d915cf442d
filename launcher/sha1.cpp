#include "launcher/sha1.h"

#include "host/sha1.h"

void revozeui_sha1_compute(const void *data, uint64_t size, uint8_t out[20]) {
  static const uint8_t kNothing = 0;
  vexal_sha1_compute(size ? data : &kNothing, size_t(size), out);
}

void revozeui_sha1_hex(const uint8_t digest[20], char out[41]) {
  static const char kHex[] = "0123456789abcdef";
  for (int i = 0; i < 20; i++) {
    out[2 * i] = kHex[digest[i] >> 4];
    out[2 * i + 1] = kHex[digest[i] & 15];
  }
  out[40] = 0;
}
