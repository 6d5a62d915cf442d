// An S-DD1 stream encoder for tests, built from the decoder's definition: it
// runs the same bit-plane and context model as the decoder over the bits the
// decoder will produce, and writes each Golomb run's codeword at the place in
// the stream where the decoder will read it (when the run starts).
#pragma once
#include <cstdint>
#include <vector>

namespace sdd1test {

struct EvolutionRow {
  uint8_t code, nextIfMps, nextIfLps;
};
inline constexpr EvolutionRow kEvolution[33] = {
    {0, 25, 25}, {0, 2, 1},   {0, 3, 1},   {0, 4, 2},   {0, 5, 3},   {1, 6, 4},   {1, 7, 5},
    {1, 8, 6},   {1, 9, 7},   {2, 10, 8},  {2, 11, 9},  {2, 12, 10}, {2, 13, 11}, {3, 14, 12},
    {3, 15, 13}, {3, 16, 14}, {3, 17, 15}, {4, 18, 16}, {4, 19, 17}, {5, 20, 18}, {5, 21, 19},
    {6, 22, 20}, {6, 23, 21}, {7, 24, 22}, {7, 24, 23}, {0, 26, 1},  {1, 27, 2},  {2, 28, 4},
    {3, 29, 8},  {4, 30, 12}, {5, 31, 16}, {6, 32, 18}, {7, 24, 22},
};

// The bits of data in the order the decoder's output stage consumes them.
inline std::vector<uint8_t> decode_order_bits(const std::vector<uint8_t> &data, uint8_t planes) {
  std::vector<uint8_t> bits;
  const size_t n = data.size();
  if (planes == 0xC0) {
    for (size_t i = 0; i < n; i++) {
      for (int b = 0; b < 8; b++) bits.push_back((data[i] >> b) & 1);
    }
    return bits;
  }
  for (size_t i = 0; i < n; i += 2) {
    for (int b = 7; b >= 0; b--) {
      bits.push_back((data[i] >> b) & 1);
      bits.push_back(i + 1 < n ? (data[i + 1] >> b) & 1 : 0);
    }
  }
  return bits;
}

// header: bits 7-6 bit-plane type ($00, $40, $80, $C0), bits 5-4 context bits.
// Returns the stream (header byte first) followed by a few zero bytes of slack.
inline std::vector<uint8_t> sdd1_encode(const std::vector<uint8_t> &data, uint8_t header) {
  const uint8_t planes = header & 0xC0, contextBits = header & 0x30;
  const std::vector<uint8_t> bits = decode_order_bits(data, planes);
  uint8_t state[32] = {}, mps[32] = {};
  uint16_t history[8] = {};
  static const uint8_t kFirstPlane[4] = {1, 7, 3, 0};
  uint8_t plane = kFirstPlane[planes >> 6];
  uint16_t bitNumber = 0;
  struct Run {
    bool open = false;
    size_t slot = 0;
    uint32_t count = 0;
  } runs[8];
  std::vector<std::vector<uint8_t>> codewords;  // in the order the decoder reads them
  for (uint8_t target : bits) {
    switch (planes) {
      case 0x00:
        plane ^= 1;
        break;
      case 0x40:
        plane ^= 1;
        if (!(bitNumber & 0x7F)) plane = (plane + 2) & 7;
        break;
      case 0x80:
        plane ^= 1;
        if (!(bitNumber & 0x7F)) plane ^= 2;
        break;
      default:
        plane = bitNumber & 7;
        break;
    }
    const uint16_t h = history[plane];
    uint8_t context = uint8_t((plane & 1) << 4);
    if (contextBits == 0x00) context |= uint8_t(((h >> 6) & 7) << 1 | (h & 1));
    if (contextBits == 0x10) context |= uint8_t(((h >> 7) & 3) << 2 | (h & 1));
    if (contextBits == 0x20) context |= uint8_t(((h >> 6) & 3) << 1 | (h & 1));
    if (contextBits == 0x30) context |= uint8_t(((h >> 7) & 3) << 2 | (h & 3));
    const uint8_t s = state[context];
    const uint8_t c = kEvolution[s].code;
    const uint8_t lps = target ^ mps[context];
    Run &run = runs[c];
    if (!run.open) {
      run = Run{true, codewords.size(), 0};
      codewords.emplace_back();
    }
    bool ended = false;
    if (!lps) {
      if (++run.count == (1u << c)) {
        codewords[run.slot] = {0};
        ended = true;
      }
    } else {
      // '1' then the c bits whose reversal, XOR 2^c - 1, is the MPS count.
      const uint32_t x = ((1u << c) - 1) ^ run.count;
      std::vector<uint8_t> word{1};
      for (uint8_t i = 0; i < c; i++) word.push_back((x >> i) & 1);
      codewords[run.slot] = word;
      ended = true;
    }
    if (ended) {
      run.open = false;
      if (lps) {
        if (s < 2) mps[context] ^= 1;
        state[context] = kEvolution[s].nextIfLps;
      } else {
        state[context] = kEvolution[s].nextIfMps;
      }
    }
    history[plane] = uint16_t(history[plane] << 1 | target);
    bitNumber++;
  }
  // Runs still open hold only MPS bits: a full MPS run covers them.
  std::vector<uint8_t> stream{uint8_t(header & 0xF0)};
  uint32_t used = 4;
  auto put = [&](uint8_t bit) {
    if (used == 8) {
      stream.push_back(0);
      used = 0;
    }
    if (bit) stream.back() |= uint8_t(0x80 >> used);
    used++;
  };
  for (const std::vector<uint8_t> &word : codewords) {
    if (word.empty()) {
      put(0);
    } else {
      for (uint8_t b : word) put(b);
    }
  }
  for (int i = 0; i < 4; i++) stream.push_back(0);
  return stream;
}

}  // namespace sdd1test
