#include "launcher/sha256.h"

#include "host/sha256.h"

void revozeui_sha256_compute(const void *data, uint64_t size, uint8_t out[32]) {
  static const uint8_t kNothing = 0;
  sha256_compute(size ? data : &kNothing, size_t(size), out);
}
