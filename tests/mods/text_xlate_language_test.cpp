// Language chains with their fallbacks, text encoded through glyphs, and the
// choice of a patch's replacement bytes along the chain.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mods/text_xlate_state.h"

using namespace VididUdurav::text_xlate;
using Chain = std::vector<std::string>;

namespace {

State table(const std::string &text) {
  State st;
  std::string error;
  EXPECT_TRUE(parse_table_text(st, text, error)) << error;
  return st;
}

TEST(TextXlateLanguage, ChainsFollowFallbacksAndStop) {
  const State st = table(
      "default_lang = \"en\"\n"
      "fallback_pt = \"es\"\n"
      "es_fallback = \"en\"\n"
      "fallback_en = \"pt\"\n"  // loops back: the repeat ends the chain
      "fallback_nl = \"off\"\n"
      "fallback_xx = \"\"\n");
  struct Case {
    const char *language;
    Chain chain;
  } cases[] = {
      {"pt", {"pt", "es", "en"}},
      {"es", {"es", "en", "pt"}},
      {"fr", {"fr"}},
      {"nl", {"nl"}},
      {"xx", {"xx"}},
      {"off", {}},
      {"", {"en", "pt", "es"}},
  };
  for (const Case &c : cases) EXPECT_EQ(language_chain(st, c.language), c.chain) << c.language;
}

TEST(TextXlateLanguage, ChainOfAnEmptyLanguageUsesTheDefaultOnlyAtTheStart) {
  State st;
  EXPECT_EQ(language_chain(st, ""), Chain{"en"});
  st.default_lang = "de";
  EXPECT_EQ(language_chain(st, "fr"), Chain{"fr"});  // the default is not appended
  st.default_lang = "off";
  EXPECT_TRUE(language_chain(st, "").empty());
}

TEST(TextXlateLanguage, ChainHoldsAtMostEightLanguages) {
  State st;
  for (int i = 1; i < 9; i++)
    st.language_fallbacks["l" + std::to_string(i)] = "l" + std::to_string(i + 1);
  const Chain chain = language_chain(st, "l1");
  EXPECT_EQ(chain, (Chain{"l1", "l2", "l3", "l4", "l5", "l6", "l7", "l8"}));
}

TEST(TextXlateLanguage, EncodingMapsGlyphsAndPassesAsciiThrough) {
  const State st = table(
      "[[glyph]]\nchar = \"\xC3\xA9\"\nhex = \"8A\"\n"          // é, two bytes
      "[[glyph]]\nchar = \"\xE2\x82\xAC\"\nhex = \"90 91\"\n"   // €, three bytes
      "[[glyph]]\nchar = \"\xF0\x9F\x98\x80\"\nhex = \"FE\"\n"  // a four-byte character
      "[[glyph]]\nchar = \"A\"\nhex = \"20\"\n"                 // a glyph replaces ASCII
      "[[glyph]]\nchar = \"A\"\nhex = \"21\"\n"                 // the first match wins
      "[[glyph]]\nchar = \"ab\"\nhex = \"77\"\n");              // two characters: never matches
  struct Case {
    std::string text;
    bool ok;
    Bytes bytes;
    std::string error;
  } cases[] = {
      {"HELLO", true, {'H', 'E', 'L', 'L', 'O'}, ""},
      {"", true, {}, ""},
      {"\xC3\xA9t\xC3\xA9", true, {0x8A, 't', 0x8A}, ""},
      {"5\xE2\x82\xAC", true, {'5', 0x90, 0x91}, ""},
      {"\xF0\x9F\x98\x80!", true, {0xFE, '!'}, ""},
      {"AAB", true, {0x20, 0x20, 'B'}, ""},
      {"ab", true, {'a', 'b'}, ""},
      {"na\xC3\xAFve", false, {}, "missing glyph mapping for '\xC3\xAF'"},
      {"end\xC3", false, {}, "missing glyph mapping for '\xC3'"},  // lone lead byte
      {"\x80", false, {}, "missing glyph mapping for '\x80'"},     // stray continuation
  };
  for (const Case &c : cases) {
    Bytes out;
    std::string error;
    EXPECT_EQ(encode_text(st, c.text, out, error), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(out, c.bytes) << c.text;
    }
    EXPECT_EQ(error, c.error) << c.text;
  }
}

TEST(TextXlateLanguage, LoneLeadByteMatchesAGlyphOfExactlyThatByte) {
  const State st = table("[[glyph]]\nchar = \"x\"\nhex = \"01\"\n");
  State with_byte = st;
  with_byte.glyphs.push_back(Glyph{"\xC3", {0x42}});
  Bytes out;
  std::string error;
  ASSERT_TRUE(encode_text(with_byte, "x\xC3", out, error)) << error;
  EXPECT_EQ(out, (Bytes{0x01, 0x42}));
}

TEST(TextXlateLanguage, ReplacementFollowsTheChainBytesBeforeText) {
  State st = table(
      "fallback_fr = \"en\"\n"
      "[[glyph]]\nchar = \"\xC3\xA9\"\nhex = \"8A\"\n"
      "[[rom_patch]]\n"
      "source_hex = \"0000\"\n"
      "fr_hex = \"F0F1\"\n"
      "fr = \"no\"\n"
      "en = \"ok\"\n"
      "[[rom_patch]]\n"
      "source_hex = \"0000\"\n"
      "fr = \"\xC3\xA7\xC3\xA0\"\n"  // ç has no glyph: hands over to English
      "en = \"\xC3\xA9!\"\n"
      "[[rom_patch]]\n"
      "source_hex = \"00\"\n"
      "fr = \"\xC3\xA7\"\n");
  Bytes scratch;
  const Bytes *r = patch_native_target(st, st.rom_patches[0], "fr", scratch);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(*r, (Bytes{0xF0, 0xF1}));
  EXPECT_EQ(r, &st.rom_patches[0].native.at("fr"));
  EXPECT_TRUE(st.last_error.empty());

  r = patch_native_target(st, st.rom_patches[0], "en", scratch);
  ASSERT_EQ(r, &scratch);
  EXPECT_EQ(*r, (Bytes{'o', 'k'}));

  r = patch_native_target(st, st.rom_patches[1], "fr", scratch);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(*r, (Bytes{0x8A, '!'}));
  EXPECT_EQ(st.last_error, "missing glyph mapping for '\xC3\xA7'");

  st.last_error.clear();
  EXPECT_EQ(patch_native_target(st, st.rom_patches[2], "fr", scratch), nullptr);
  EXPECT_EQ(st.last_error, "missing glyph mapping for '\xC3\xA7'");
  EXPECT_EQ(patch_native_target(st, st.rom_patches[2], "de", scratch), nullptr);

  st.last_error.clear();
  EXPECT_EQ(patch_native_target(st, st.rom_patches[2], "off", scratch), nullptr);
  EXPECT_EQ(patch_native_target(st, st.rom_patches[2], "", scratch), nullptr);
  EXPECT_TRUE(st.last_error.empty());
}

TEST(TextXlateLanguage, KnownVersionsOfAPatchAreRecognised) {
  const State st = table(
      "[[glyph]]\nchar = \"\xC3\xA9\"\nhex = \"8A\"\n"
      "[[vram_patch]]\n"
      "source_hex = \"0102\"\n"
      "de_hex = \"0304\"\n"
      "fr = \"\xC3\xA9x\"\n"
      "it = \"\xC3\xB1\xC3\xB1\"\n");  // cannot encode: recognises nothing
  const Patch &p = st.vram_patches[0];
  struct Case {
    Bytes mem;
    bool match;
  } cases[] = {
      {{1, 2}, true},  {{3, 4}, true},     {{0x8A, 'x'}, true},
      {{1, 3}, false}, {{1, 2, 0}, false}, {{1}, false},
  };
  for (const Case &c : cases)
    EXPECT_EQ(patch_matches_any_target(st, p, c.mem.data(), c.mem.size()), c.match)
        << int(c.mem[0]) << " len " << c.mem.size();
}

}  // namespace
