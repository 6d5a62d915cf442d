// Small IPS, IPS32 and BPS encoders for patch tests.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "host/crc32.h"

namespace patch_encoders {
using Bytes = std::vector<uint8_t>;

// IPS ("PATCH", 3-byte offsets, "EOF") or IPS32 ("IPS32", 4-byte offsets, "EEOF").
struct Ips {
  Bytes b;
  bool wide;
  explicit Ips(bool ips32 = false) : b(Bytes(5)), wide(ips32) {
    memcpy(b.data(), ips32 ? "IPS32" : "PATCH", 5);
  }
  Ips &record(uint32_t offset, const Bytes &data) {
    put_offset(offset);
    b.push_back(uint8_t(data.size() >> 8));
    b.push_back(uint8_t(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    return *this;
  }
  Ips &run(uint32_t offset, uint16_t length, uint8_t fill) {
    put_offset(offset);
    b.insert(b.end(), {0, 0, uint8_t(length >> 8), uint8_t(length), fill});
    return *this;
  }
  Bytes end() const {
    Bytes o = b;
    if (wide) o.push_back('E');
    o.insert(o.end(), {'E', 'O', 'F'});
    return o;
  }
  Bytes end_truncate(uint32_t size) const {
    Bytes o = end();
    o.insert(o.end(), {uint8_t(size >> 16), uint8_t(size >> 8), uint8_t(size)});
    return o;
  }
  void put_offset(uint32_t o) {
    if (wide) b.push_back(uint8_t(o >> 24));
    b.insert(b.end(), {uint8_t(o >> 16), uint8_t(o >> 8), uint8_t(o)});
  }
};

inline void put_number(Bytes &b, uint64_t v) {
  for (;;) {
    uint8_t x = v & 0x7F;
    v >>= 7;
    if (v == 0) {
      b.push_back(0x80 | x);
      return;
    }
    b.push_back(x);
    v--;
  }
}

inline void put32(Bytes &b, uint32_t v) {
  for (int i = 0; i < 4; i++) b.push_back(uint8_t(v >> (8 * i)));
}

// BPS: commands are written as they come; finish() adds the footer.
struct Bps {
  Bytes b;
  Bps(size_t source, size_t target, const std::string &meta = "") : b(Bytes(4)) {
    memcpy(b.data(), "BPS1", 4);
    put_number(b, source);
    put_number(b, target);
    put_number(b, meta.size());
    b.insert(b.end(), meta.begin(), meta.end());
  }
  Bps &source_read(size_t n) { return cmd(0, n); }
  Bps &target_read(const Bytes &data) {
    cmd(1, data.size());
    b.insert(b.end(), data.begin(), data.end());
    return *this;
  }
  Bps &source_copy(size_t n, int64_t rel) { return cmd(2, n).offset(rel); }
  Bps &target_copy(size_t n, int64_t rel) { return cmd(3, n).offset(rel); }
  Bps &cmd(int action, size_t n) {
    put_number(b, ((n - 1) << 2) | action);
    return *this;
  }
  Bps &offset(int64_t rel) {
    put_number(b, (uint64_t(rel < 0 ? -rel : rel) << 1) | (rel < 0));
    return *this;
  }
  Bytes finish(const Bytes &source, const Bytes &target) const {
    Bytes o = b;
    put32(o, crc32_compute(source.data(), source.size()));
    put32(o, crc32_compute(target.data(), target.size()));
    put32(o, crc32_compute(o.data(), o.size()));
    return o;
  }
};
}  // namespace patch_encoders
