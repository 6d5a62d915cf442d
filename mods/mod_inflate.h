// Raw DEFLATE (RFC 1951) decoding of one whole archive entry held in memory.
// Codes are decoded bit by bit from their canonical counts; the output never
// grows past the size the archive declared for the entry.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace VididUdurav {

// Bits are taken least significant first, bytes in order.
struct DeflateBits {
  const uint8_t *next = nullptr;
  const uint8_t *end = nullptr;
  uint64_t buffer = 0;
  int count = 0;
  bool ran_out = false;  // a read wanted more bits than the input holds
};

// One canonical code: how many codes each length has, and the symbols
// ordered by code length and then by symbol value.
struct DeflateHuffman {
  uint16_t counts[16] = {};
  std::vector<uint16_t> symbols;
};

// True when the lengths (each 0..15) form a usable code: not all zero and not
// over-subscribed. An incomplete code is accepted.
bool build_huffman(const std::vector<uint8_t> &lengths, DeflateHuffman &code);
// True with the next symbol; false when the input ends or no code matches.
bool decode_symbol(DeflateBits &bits, const DeflateHuffman &code, uint16_t &symbol);
// Decodes one raw DEFLATE stream that must produce exactly expected_size
// bytes. On failure error (when given) says why.
bool inflate_deflate(const uint8_t *data, size_t size, size_t expected_size,
                     std::vector<uint8_t> &out, std::string *error = nullptr);

}  // namespace VididUdurav
