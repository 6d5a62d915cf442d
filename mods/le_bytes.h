// Fixed-layout binary data: little-endian loads and stores through a byte
// pointer and the overflow-free test that a run of bytes lies inside a buffer.
// Values are taken apart and assembled byte by byte, so they are right on any
// host and compile to a single access on little-endian ones; the caller checks
// the range first.
#pragma once
#include <cstdint>
#include <cstring>

namespace VididUdurav {

inline uint16_t load_le16(const uint8_t *p) {
  return uint16_t(p[0] | p[1] << 8);
}

inline uint32_t load_le32(const uint8_t *p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

inline int32_t load_le_i32(const uint8_t *p) {
  return static_cast<int32_t>(load_le32(p));
}

inline float load_le_f32(const uint8_t *p) {
  const uint32_t bits = load_le32(p);
  float v;
  std::memcpy(&v, &bits, 4);
  return v;
}

inline void store_le32(uint8_t *p, uint32_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
  p[2] = uint8_t(v >> 16);
  p[3] = uint8_t(v >> 24);
}

inline void store_le_f32(uint8_t *p, float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, 4);
  store_le32(p, bits);
}

// True when length bytes starting at offset lie inside a buffer of size bytes.
// offset is tested first, so the subtraction cannot wrap whatever the inputs.
constexpr bool range_fits(uint64_t offset, uint64_t length, uint64_t size) {
  return offset <= size && length <= size - offset;
}

}  // namespace VididUdurav
