#include <gtest/gtest.h>

#include <random>

#include "mods/mod_inflate.h"
#include "zip_builder.h"

using namespace VididUdurav;

namespace {

// Writes a DEFLATE bit stream: fields least significant bit first, Huffman
// codes most significant bit first.
struct BitWriter {
  std::vector<uint8_t> bytes;
  int used = 8;
  void bits(uint32_t value, int n) {
    for (int i = 0; i < n; ++i) {
      if (used == 8) {
        bytes.push_back(0);
        used = 0;
      }
      bytes.back() |= uint8_t(((value >> i) & 1) << used++);
    }
  }
  void code(uint32_t value, int length) {
    for (int i = length - 1; i >= 0; --i) bits((value >> i) & 1, 1);
  }
  // Fixed-code literal/length symbol.
  void fixed(int sym) {
    if (sym < 144)
      code(0x30 + sym, 8);
    else if (sym < 256)
      code(0x190 + sym - 144, 9);
    else if (sym < 280)
      code(sym - 256, 7);
    else
      code(0xC0 + sym - 280, 8);
  }
};

std::string inflate_error(const std::vector<uint8_t> &stream, size_t expected,
                          std::vector<uint8_t> *out = nullptr) {
  std::vector<uint8_t> local;
  std::string error;
  // A heap copy of exactly the stream's size: a read past it is caught by the
  // address sanitizer.
  std::vector<uint8_t> exact(stream);
  if (inflate_deflate(exact.data(), exact.size(), expected, out ? *out : local, &error))
    return "ok";
  return error;
}

std::vector<std::string> sample_inputs() {
  std::mt19937 rng(1234);
  std::string random(70000, 0), text, mixed;
  for (char &c : random) c = char(rng());
  while (text.size() < 100000)
    text += "the mod archive holds a manifest and the package files; " +
            std::to_string(text.size() % 977) + "\n";
  for (int i = 0; i < 40000; ++i) mixed += (i / 500) % 2 ? char('a' + rng() % 3) : char(rng());
  return {"", "x", std::string(300000, '\0'), random, text, mixed};
}

}  // namespace

TEST(Inflate, MatchesZlibAtEveryLevelAndStrategy) {
  const int strategies[] = {Z_DEFAULT_STRATEGY, Z_FIXED, Z_HUFFMAN_ONLY, Z_RLE, Z_FILTERED};
  for (const std::string &input : sample_inputs()) {
    for (int level = 0; level <= 9; ++level) {
      for (int strategy : strategies) {
        std::vector<uint8_t> stream = ziptest::zlib_deflate_raw(input, level, strategy);
        std::vector<uint8_t> out;
        ASSERT_EQ(inflate_error(stream, input.size(), &out), "ok")
            << "size " << input.size() << " level " << level << " strategy " << strategy;
        ASSERT_TRUE(std::string(out.begin(), out.end()) == input)
            << "size " << input.size() << " level " << level << " strategy " << strategy;
      }
    }
  }
}

TEST(Inflate, EveryTruncationFailsWithoutReadingPastTheInput) {
  std::string input;
  for (int i = 0; i < 3000; ++i) input += char('a' + (i * 7) % 13);
  for (int level : {0, 1, 9}) {
    for (int strategy : {Z_DEFAULT_STRATEGY, Z_FIXED}) {
      std::vector<uint8_t> stream = ziptest::zlib_deflate_raw(input, level, strategy);
      for (size_t cut = 0; cut < stream.size(); ++cut) {
        std::vector<uint8_t> prefix(stream.begin(), stream.begin() + cut);
        std::string error = inflate_error(prefix, input.size());
        ASSERT_NE(error, "ok") << "cut " << cut;
        ASSERT_FALSE(error.empty());
      }
    }
  }
}

TEST(Inflate, DeclaredSizeMustMatchExactly) {
  std::string input(5000, 'q');
  for (int level : {0, 6}) {
    std::vector<uint8_t> stream = ziptest::zlib_deflate_raw(input, level);
    EXPECT_EQ(inflate_error(stream, input.size() - 1), "stream exceeds the declared size");
    EXPECT_EQ(inflate_error(stream, input.size() + 1), "stream is shorter than the declared size");
  }
}

TEST(Inflate, HandBuiltStreamsAndTheirRefusals) {
  struct Case {
    const char *what;
    std::vector<uint8_t> stream;
    size_t expected;
    const char *result;
  };
  std::vector<Case> cases;
  {
    BitWriter w;  // final block of type 3
    w.bits(1, 1);
    w.bits(3, 2);
    cases.push_back({"reserved block type", w.bytes, 0, "invalid block type"});
  }
  {
    // Stored block whose NLEN is not the complement of LEN.
    cases.push_back({"stored length check",
                     {0x01, 0x02, 0x00, 0xFD, 0xFE, 'a', 'b'},
                     2,
                     "stored block length check failed"});
    cases.push_back({"stored ok", {0x01, 0x02, 0x00, 0xFD, 0xFF, 'a', 'b'}, 2, "ok"});
    cases.push_back(
        {"stored data cut", {0x01, 0x02, 0x00, 0xFD, 0xFF, 'a'}, 2, "stream ends early"});
  }
  {
    BitWriter w;  // fixed block: one literal, then a match reaching two bytes back
    w.bits(1, 1);
    w.bits(1, 2);
    w.fixed('a');
    w.fixed(257);  // length 3
    w.code(1, 5);  // distance 2
    w.fixed(256);
    cases.push_back(
        {"distance too far", w.bytes, 4, "distance reaches before the start of the entry"});
  }
  {
    BitWriter w;  // overlapping match copies repeat the byte
    w.bits(1, 1);
    w.bits(1, 2);
    w.fixed('z');
    w.fixed(258);  // length 4
    w.code(0, 5);  // distance 1
    w.fixed(256);
    cases.push_back({"overlapping match", w.bytes, 5, "ok"});
  }
  {
    BitWriter w;
    w.bits(1, 1);
    w.bits(1, 2);
    w.fixed(286);
    cases.push_back({"literal/length 286", w.bytes, 0, "invalid literal/length symbol"});
  }
  {
    BitWriter w;
    w.bits(1, 1);
    w.bits(1, 2);
    w.fixed('a');
    w.fixed(257);
    w.code(30, 5);
    cases.push_back({"distance symbol 30", w.bytes, 4, "invalid distance symbol"});
  }
  // Dynamic blocks. The code-length code gives symbols 0, 1, 17 and 18 two
  // bits each (codes 00, 01, 10, 11); HCLEN covers the order up to symbol 1.
  auto dynamic_header = [](BitWriter &w, int hlit, int hdist) {
    w.bits(1, 1);
    w.bits(2, 2);
    w.bits(hlit - 257, 5);
    w.bits(hdist - 1, 5);
    w.bits(14, 4);
    const int order[18] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1};
    for (int sym : order) w.bits(sym == 17 || sym == 18 || sym == 0 || sym == 1 ? 2 : 0, 3);
  };
  auto zeros = [](BitWriter &w, int n) {
    while (n >= 11) {
      int k = std::min(n, 138);
      w.code(3, 2);
      w.bits(k - 11, 7);
      n -= k;
    }
    while (n >= 3) {
      int k = std::min(n, 10);
      w.code(2, 2);
      w.bits(k - 3, 3);
      n -= k;
    }
    for (; n > 0; --n) w.code(0, 2);
  };
  {
    // Literal A and end-of-block one bit each; the one distance length is
    // zero: a block of literals only.
    BitWriter w;
    dynamic_header(w, 257, 1);
    zeros(w, 65);
    w.code(1, 2);
    zeros(w, 190);
    w.code(1, 2);
    zeros(w, 1);
    for (int i = 0; i < 3; ++i) w.code(0, 1);
    w.code(1, 1);
    cases.push_back({"all-literal dynamic block", w.bytes, 3, "ok"});
    std::vector<uint8_t> longer = w.bytes;
    cases.push_back({"all-literal block, more declared", longer, 4,
                     "stream is shorter than the declared size"});
  }
  {
    BitWriter w;  // literals A, end-of-block and length 257 all one bit long
    dynamic_header(w, 258, 1);
    zeros(w, 65);
    w.code(1, 2);
    zeros(w, 190);
    w.code(1, 2);  // 256
    w.code(1, 2);  // 257: three codes of one bit
    zeros(w, 1);
    cases.push_back({"over-subscribed literal code", w.bytes, 3, "invalid literal/length code"});
  }
  {
    BitWriter w;
    dynamic_header(w, 257, 1);
    zeros(w, 300);  // runs past 258 lengths
    cases.push_back({"lengths overrun", w.bytes, 0, "code lengths overrun the table"});
  }
  {
    BitWriter w;
    w.bits(1, 1);
    w.bits(2, 2);
    w.bits(0, 5);
    w.bits(0, 5);
    w.bits(0, 4);
    for (int i = 0; i < 4; ++i) w.bits(2, 3);
    w.code(1, 2);  // codes 0 -> 00, 16 -> 01: symbol 16 as the very first length
    w.bits(0, 2);
    cases.push_back({"repeat first", w.bytes, 0, "length repeat with no previous length"});
  }
  {
    BitWriter w;  // five code-length codes of one bit: over-subscribed
    w.bits(1, 1);
    w.bits(2, 2);
    w.bits(0, 5);
    w.bits(0, 5);
    w.bits(1, 4);
    for (int i = 0; i < 5; ++i) w.bits(1, 3);
    cases.push_back({"bad code-length code", w.bytes, 0, "invalid code-length code"});
  }
  for (const Case &c : cases) {
    std::vector<uint8_t> out;
    EXPECT_EQ(inflate_error(c.stream, c.expected, &out), c.result) << c.what;
  }
}

TEST(Inflate, LiteralOnlyBlockDecodesItsLiterals) {
  // The same stream as the all-literal case above, checked for its bytes.
  BitWriter w;
  w.bits(1, 1);
  w.bits(2, 2);
  w.bits(0, 5);
  w.bits(0, 5);
  w.bits(14, 4);
  const int order[18] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1};
  for (int sym : order) w.bits(sym == 17 || sym == 18 || sym == 0 || sym == 1 ? 2 : 0, 3);
  w.code(3, 2);
  w.bits(65 - 11, 7);
  w.code(1, 2);
  w.code(3, 2);
  w.bits(127, 7);
  w.code(3, 2);
  w.bits(52 - 11, 7);
  w.code(1, 2);
  w.code(0, 2);
  for (int i = 0; i < 3; ++i) w.code(0, 1);
  w.code(1, 1);
  std::vector<uint8_t> out;
  ASSERT_EQ(inflate_error(w.bytes, 3, &out), "ok");
  EXPECT_EQ(std::string(out.begin(), out.end()), "AAA");
}

TEST(Inflate, HuffmanCodeRules) {
  DeflateHuffman h;
  EXPECT_FALSE(build_huffman({0, 0, 0}, h));  // all zero
  EXPECT_FALSE(build_huffman({1, 1, 1}, h));  // over-subscribed
  EXPECT_FALSE(build_huffman({16, 1}, h));    // longer than 15 bits
  ASSERT_TRUE(build_huffman({2, 0, 1}, h));   // incomplete: accepted
  EXPECT_EQ(h.counts[1], 1);
  EXPECT_EQ(h.counts[2], 1);
  ASSERT_EQ(h.symbols.size(), 2u);
  EXPECT_EQ(h.symbols[0], 2);  // shorter code first
  EXPECT_EQ(h.symbols[1], 0);
  // Code 0 -> symbol 2, code 10 -> symbol 0, code 11 does not resolve.
  // Bits in order: 0 | 1 0 | 0 | 1 1, then zeros.
  const uint8_t stream[] = {0x32, 0, 0, 0};
  DeflateBits bits{stream, stream + sizeof stream};
  uint16_t sym = 99;
  ASSERT_TRUE(decode_symbol(bits, h, sym));
  EXPECT_EQ(sym, 2);
  ASSERT_TRUE(decode_symbol(bits, h, sym));
  EXPECT_EQ(sym, 0);
  ASSERT_TRUE(decode_symbol(bits, h, sym));
  EXPECT_EQ(sym, 2);
  EXPECT_FALSE(decode_symbol(bits, h, sym));  // 11
  EXPECT_FALSE(bits.ran_out);
}
