#include "host/crc32.h"

#include <array>

namespace {
// Built once, on first use; function-local statics make the first use thread-safe.
const std::array<uint32_t, 256> &crc_table() {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; i++) {
      uint32_t c = i;
      for (int k = 0; k < 8; k++) c = (c & 1) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  return table;
}
}  // namespace

uint32_t crc32_update(uint32_t reg, const void *data, size_t length) {
  const auto &table = crc_table();
  const uint8_t *p = static_cast<const uint8_t *>(data);
  for (size_t i = 0; i < length; i++) reg = (reg >> 8) ^ table[(reg ^ p[i]) & 0xFF];
  return reg;
}

uint32_t crc32_compute(const void *data, size_t length) {
  if (length == 0) return 0;
  return ~crc32_update(0xFFFFFFFFu, data, length);
}
