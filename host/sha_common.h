// Merkle-Damgard framing shared by SHA-1 and SHA-256: whole 64-byte blocks are
// compressed straight from the caller's buffer, then the tail is padded with
// 0x80, zeros and the big-endian bit length.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

template <typename State, typename BlockFn>
inline void sha_process_message(State &state, const void *data, size_t length, BlockFn block) {
  const uint8_t *p = static_cast<const uint8_t *>(data);
  size_t whole = length & ~size_t(63);
  for (size_t off = 0; off < whole; off += 64) block(state, p + off);
  uint8_t tail[128] = {};
  size_t rest = length - whole;
  if (rest) memcpy(tail, p + whole, rest);
  tail[rest] = 0x80;
  size_t tailBlocks = rest < 56 ? 1 : 2;
  uint64_t bits = uint64_t(length) * 8;
  for (int i = 0; i < 8; i++) tail[tailBlocks * 64 - 1 - i] = uint8_t(bits >> (8 * i));
  for (size_t b = 0; b < tailBlocks; b++) block(state, tail + 64 * b);
}

inline uint32_t sha_load_be32(const uint8_t *p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}
inline void sha_store_be32(uint8_t *p, uint32_t v) {
  p[0] = uint8_t(v >> 24);
  p[1] = uint8_t(v >> 16);
  p[2] = uint8_t(v >> 8);
  p[3] = uint8_t(v);
}
inline uint32_t sha_rotl(uint32_t v, int n) { return (v << n) | (v >> (32 - n)); }
inline uint32_t sha_rotr(uint32_t v, int n) { return (v >> n) | (v << (32 - n)); }
