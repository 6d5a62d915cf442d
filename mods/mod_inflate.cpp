#include "mods/mod_inflate.h"

#include "mods/mod_refusal.h"

namespace VididUdurav {

namespace {

const uint16_t kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                  31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
const uint8_t kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                  2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
const uint16_t kDistBase[30] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
const uint8_t kDistExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
const uint8_t kCodeLengthOrder[19] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                      11, 4,  12, 3, 13, 2, 14, 1, 15};

bool need(DeflateBits &b, int n) {
  while (b.count < n) {
    if (b.next == b.end) {
      b.ran_out = true;
      return false;
    }
    b.buffer |= uint64_t(*b.next++) << b.count;
    b.count += 8;
  }
  return true;
}

bool get(DeflateBits &b, int n, uint32_t &value) {
  if (n == 0) {
    value = 0;
    return true;
  }
  if (!need(b, n)) return false;
  value = uint32_t(b.buffer & ((uint64_t(1) << n) - 1));
  b.buffer >>= n;
  b.count -= n;
  return true;
}

// Decoding of one stream; each failure leaves its reason in error_.
class Inflater {
 public:
  Inflater(const uint8_t *data, size_t size, size_t expected, std::vector<uint8_t> &out)
      : expected_(expected), out_(out) {
    bits_.next = data;
    bits_.end = data + size;
  }

  bool run() {
    bool final_block = false;
    while (!final_block) {
      uint32_t header;
      if (!get(bits_, 3, header)) return fail("stream ends early");
      final_block = header & 1;
      switch (header >> 1) {
        case 0:
          if (!stored()) return false;
          break;
        case 1:
          if (!fixed()) return false;
          break;
        case 2:
          if (!dynamic()) return false;
          break;
        default:
          return fail("invalid block type");
      }
    }
    if (out_.size() != expected_) return fail("stream is shorter than the declared size");
    return true;
  }

  std::string error_;

 private:
  bool fail(const char *why) {
    error_ = bits_.ran_out ? "stream ends early" : why;
    return false;
  }

  bool stored() {
    bits_.buffer >>= bits_.count % 8;  // rest of the current byte
    bits_.count -= bits_.count % 8;
    uint32_t len, nlen;
    if (!get(bits_, 16, len) || !get(bits_, 16, nlen)) return fail("stream ends early");
    if (((len + nlen) & 0xFFFF) != 0xFFFF) return fail("stored block length check failed");
    if (len > expected_ - out_.size()) return fail("stream exceeds the declared size");
    // Whole bytes still in the bit buffer come first, then the input itself.
    while (len > 0 && bits_.count >= 8) {
      out_.push_back(uint8_t(bits_.buffer));
      bits_.buffer >>= 8;
      bits_.count -= 8;
      --len;
    }
    if (size_t(bits_.end - bits_.next) < len) {
      bits_.ran_out = true;
      return fail("stream ends early");
    }
    out_.insert(out_.end(), bits_.next, bits_.next + len);
    bits_.next += len;
    return true;
  }

  bool fixed() {
    std::vector<uint8_t> lit(288), dist(32, 5);
    for (int i = 0; i < 288; ++i) lit[i] = i < 144 ? 8 : i < 256 ? 9 : i < 280 ? 7 : 8;
    DeflateHuffman l, d;
    build_huffman(lit, l);
    build_huffman(dist, d);
    return codes(l, d, false);
  }

  bool dynamic() {
    uint32_t hlit, hdist, hclen;
    if (!get(bits_, 5, hlit) || !get(bits_, 5, hdist) || !get(bits_, 4, hclen))
      return fail("stream ends early");
    hlit += 257;
    hdist += 1;
    hclen += 4;
    std::vector<uint8_t> cl(19, 0);
    for (uint32_t i = 0; i < hclen; ++i) {
      uint32_t v;
      if (!get(bits_, 3, v)) return fail("stream ends early");
      cl[kCodeLengthOrder[i]] = uint8_t(v);
    }
    DeflateHuffman clcode;
    if (!build_huffman(cl, clcode)) return fail("invalid code-length code");
    std::vector<uint8_t> lengths;
    lengths.reserve(hlit + hdist);
    while (lengths.size() < hlit + hdist) {
      uint16_t sym;
      if (!decode_symbol(bits_, clcode, sym)) return fail("invalid code-length symbol");
      if (sym < 16) {
        lengths.push_back(uint8_t(sym));
        continue;
      }
      uint32_t repeat;
      uint8_t value = 0;
      if (sym == 16) {
        if (lengths.empty()) return fail("length repeat with no previous length");
        value = lengths.back();
        if (!get(bits_, 2, repeat)) return fail("stream ends early");
        repeat += 3;
      } else if (sym == 17) {
        if (!get(bits_, 3, repeat)) return fail("stream ends early");
        repeat += 3;
      } else {
        if (!get(bits_, 7, repeat)) return fail("stream ends early");
        repeat += 11;
      }
      if (lengths.size() + repeat > hlit + hdist) return fail("code lengths overrun the table");
      lengths.insert(lengths.end(), repeat, value);
    }
    std::vector<uint8_t> lit(lengths.begin(), lengths.begin() + hlit);
    std::vector<uint8_t> dist(lengths.begin() + hlit, lengths.end());
    DeflateHuffman l, d;
    if (lit[256] == 0 || !build_huffman(lit, l)) return fail("invalid literal/length code");
    // All distance lengths zero: a block of literals only (RFC 1951, 3.2.7).
    bool literals_only = true;
    for (uint8_t v : dist) literals_only = literals_only && v == 0;
    if (!literals_only && !build_huffman(dist, d)) return fail("invalid distance code");
    return codes(l, d, literals_only);
  }

  bool codes(const DeflateHuffman &lit, const DeflateHuffman &dist, bool literals_only) {
    for (;;) {
      uint16_t sym;
      if (!decode_symbol(bits_, lit, sym)) return fail("invalid literal/length symbol");
      if (sym < 256) {
        if (out_.size() >= expected_) return fail("stream exceeds the declared size");
        out_.push_back(uint8_t(sym));
        continue;
      }
      if (sym == 256) return true;
      if (sym > 285) return fail("invalid literal/length symbol");
      if (literals_only) return fail("match in a block without distance codes");
      uint32_t extra;
      if (!get(bits_, kLengthExtra[sym - 257], extra)) return fail("stream ends early");
      size_t length = kLengthBase[sym - 257] + extra;
      uint16_t dsym;
      if (!decode_symbol(bits_, dist, dsym)) return fail("invalid distance symbol");
      if (dsym > 29) return fail("invalid distance symbol");
      if (!get(bits_, kDistExtra[dsym], extra)) return fail("stream ends early");
      size_t distance = kDistBase[dsym] + extra;
      if (distance > out_.size()) return fail("distance reaches before the start of the entry");
      if (length > expected_ - out_.size()) return fail("stream exceeds the declared size");
      size_t from = out_.size() - distance;
      for (size_t i = 0; i < length; ++i) out_.push_back(out_[from + i]);
    }
  }

  DeflateBits bits_;
  size_t expected_;
  std::vector<uint8_t> &out_;
};

}  // namespace

bool build_huffman(const std::vector<uint8_t> &lengths, DeflateHuffman &code) {
  code = DeflateHuffman{};
  for (uint8_t len : lengths) {
    if (len > 15) return false;
    ++code.counts[len];
  }
  if (code.counts[0] == lengths.size()) return false;
  int left = 1;
  for (int len = 1; len < 16; ++len) {
    left <<= 1;
    left -= code.counts[len];
    if (left < 0) return false;
  }
  uint16_t offsets[16] = {};
  for (int len = 1; len < 15; ++len) offsets[len + 1] = uint16_t(offsets[len] + code.counts[len]);
  code.symbols.assign(lengths.size() - code.counts[0], 0);
  for (size_t sym = 0; sym < lengths.size(); ++sym)
    if (lengths[sym] != 0) code.symbols[offsets[lengths[sym]]++] = uint16_t(sym);
  return true;
}

bool decode_symbol(DeflateBits &bits, const DeflateHuffman &code, uint16_t &symbol) {
  int value = 0, first = 0, index = 0;
  for (int len = 1; len < 16; ++len) {
    uint32_t bit;
    if (!get(bits, 1, bit)) return false;
    value |= int(bit);
    int count = code.counts[len];
    if (value - first < count) {
      size_t at = size_t(index + value - first);
      if (at >= code.symbols.size()) return false;
      symbol = code.symbols[at];
      return true;
    }
    index += count;
    first = (first + count) << 1;
    value <<= 1;
  }
  return false;
}

bool inflate_deflate(const uint8_t *data, size_t size, size_t expected_size,
                     std::vector<uint8_t> &out, std::string *error) {
  out.clear();
  out.reserve(expected_size);
  Inflater inflater(data, data ? size : 0, expected_size, out);
  if (inflater.run()) return true;
  return refuse(error, inflater.error_);
}

}  // namespace VididUdurav
