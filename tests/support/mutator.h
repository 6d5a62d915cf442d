// Deterministic damage for robustness tests: a fixed-seed generator that turns
// a valid input into many broken ones (byte flips, cuts, insertions, deletions,
// huge length fields), so a test can feed each to a reader and require only
// that it returns normally.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

class Mutator {
 public:
  explicit Mutator(uint64_t seed) : s_(seed ? seed : 0x9E3779B97F4A7C15ull) {}

  uint64_t next() {  // xorshift64*: the same sequence on every platform
    s_ ^= s_ >> 12;
    s_ ^= s_ << 25;
    s_ ^= s_ >> 27;
    return s_ * 0x2545F4914F6CDD1Dull;
  }
  size_t below(size_t n) { return n ? size_t(next() % n) : 0; }

  // One to four random damages applied to a copy of input.
  std::vector<uint8_t> mutate(const std::vector<uint8_t> &input) {
    std::vector<uint8_t> out = input;
    const int count = 1 + int(below(4));
    for (int i = 0; i < count; i++) damage(out);
    return out;
  }
  std::string mutate(const std::string &input) {
    std::vector<uint8_t> v(input.begin(), input.end());
    v = mutate(v);
    return std::string(v.begin(), v.end());
  }

  void damage(std::vector<uint8_t> &d) {
    static const uint32_t kHuge[] = {0xFFFFFFFFu, 0x7FFFFFFFu, 0x80000000u,
                                     0x00FFFFFFu, 0xFFFF0000u, 0x10000000u};
    switch (below(8)) {
      case 0:  // flip one bit
        if (!d.empty()) d[below(d.size())] ^= uint8_t(1u << below(8));
        break;
      case 1:  // replace a byte
        if (!d.empty()) d[below(d.size())] = uint8_t(next());
        break;
      case 2:  // cut the tail
        d.resize(below(d.size() + 1));
        break;
      case 3: {  // insert random bytes
        const size_t at = below(d.size() + 1);
        const size_t n = 1 + below(16);
        std::vector<uint8_t> ins(n);
        for (auto &b : ins) b = uint8_t(next());
        d.insert(d.begin() + long(at), ins.begin(), ins.end());
        break;
      }
      case 4: {  // delete a run
        if (d.empty()) break;
        const size_t at = below(d.size());
        const size_t n = 1 + below(std::min<size_t>(64, d.size() - at));
        d.erase(d.begin() + long(at), d.begin() + long(at + n));
        break;
      }
      case 5: {  // a huge little-endian 32-bit value
        if (d.size() < 4) break;
        const uint32_t v = kHuge[below(sizeof kHuge / sizeof kHuge[0])];
        memcpy(d.data() + below(d.size() - 3), &v, 4);
        break;
      }
      case 6: {  // a run of 0xFF (huge variable-length numbers)
        if (d.empty()) break;
        const size_t at = below(d.size());
        const size_t n = std::min<size_t>(1 + below(12), d.size() - at);
        memset(d.data() + at, 0xFF, n);
        break;
      }
      default: {  // duplicate a chunk in place
        if (d.size() < 2) break;
        const size_t from = below(d.size());
        const size_t n = 1 + below(std::min<size_t>(32, d.size() - from));
        std::vector<uint8_t> chunk(d.begin() + long(from), d.begin() + long(from + n));
        d.insert(d.begin() + long(below(d.size() + 1)), chunk.begin(), chunk.end());
        break;
      }
    }
  }

 private:
  uint64_t s_;
};
