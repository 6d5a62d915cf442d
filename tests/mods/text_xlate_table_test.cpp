// Translation table files: value forms, sections and keys, the two refusals
// with their messages, and what a refused file leaves behind.
#include <gtest/gtest.h>

#include <string>

#include "mods/text_xlate_state.h"
#include "support/temp_dir.h"

using namespace VididUdurav::text_xlate;

namespace {

State parse_ok(const std::string &text) {
  State st;
  std::string error;
  EXPECT_TRUE(parse_table_text(st, text, error)) << error;
  return st;
}

std::string parse_error(const std::string &text) {
  State st;
  std::string error;
  EXPECT_FALSE(parse_table_text(st, text, error));
  return error;
}

TEST(TextXlateTable, NumbersDecimalAndHexadecimalWithin32Bits) {
  struct Case {
    const char *text;
    bool ok;
    uint32_t value;
  } cases[] = {
      {"0x7E0010", true, 0x7E0010},
      {"8257552", true, 0x7E0010},
      {"0X1f", true, 31},
      {"010", true, 10},
      {"4294967295", true, 0xFFFFFFFFu},
      {"0xFFFFFFFF", true, 0xFFFFFFFFu},
      {"4294967296", false, 0},
      {"0x100000000", false, 0},
      {"", false, 0},
      {"0x", false, 0},
      {"12a", false, 0},
      {"-1", false, 0},
      {"+1", false, 0},
      {"\"5\"", false, 0},
      {"1 2", false, 0},
      {"0xG1", false, 0},
  };
  for (const Case &c : cases) {
    uint32_t v = 0xDEADBEEF;
    EXPECT_EQ(parse_u32(c.text, v), c.ok) << c.text;
    EXPECT_EQ(v, c.ok ? c.value : 0xDEADBEEF) << c.text;
  }
}

TEST(TextXlateTable, QuotedStringsAndTheirEscapes) {
  struct Case {
    const char *text;
    bool ok;
    std::string value;
  } cases[] = {
      {R"("plain")", true, "plain"},
      {R"("")", true, ""},
      {R"("a\"b\\c\nd\re\tf")", true, "a\"b\\c\nd\re\tf"},
      {R"("in"side")", true, "in\"side"},  // only the outer quotes delimit
      {R"("bad \q")", false, ""},
      {R"("ends in \")", false, ""},
      {R"(")", false, ""},
      {"unquoted", false, ""},
      {R"("open)", false, ""},
  };
  for (const Case &c : cases) {
    std::string v = "untouched";
    EXPECT_EQ(parse_string(c.text, v), c.ok) << c.text;
    EXPECT_EQ(v, c.ok ? c.value : "untouched") << c.text;
  }
}

TEST(TextXlateTable, HexadecimalByteStrings) {
  struct Case {
    const char *text;
    bool ok;
    Bytes value;
  } cases[] = {
      {R"("00 1a-FF:7e_80")", true, {0x00, 0x1A, 0xFF, 0x7E, 0x80}},
      {R"("")", true, {}},
      {R"("\t0A\n0b")", true, {0x0A, 0x0B}},
      {R"("abc")", false, {}},
      {R"("0g")", false, {}},
      {"0A0B", false, {}},  // must be quoted
  };
  for (const Case &c : cases) {
    Bytes v{0x55};
    EXPECT_EQ(parse_hex(c.text, v), c.ok) << c.text;
    EXPECT_EQ(v, c.ok ? c.value : Bytes{0x55}) << c.text;
  }
}

TEST(TextXlateTable, FullTableFillsGlyphsFallbacksAndAllThreePatchLists) {
  const State st = parse_ok(
      "# comment line\n"
      "default_lang = \"fr\"\n"
      "fallback_pt = \"es\"\n"
      "es_fallback = \"en\"\n"
      "\n"
      "[[glyph]]\nchar = \"\xC3\xA9\"\nhex = \"8A\"\n"
      "[[glyph]]\nutf8 = \"!\"\nbytes_hex = \"3F 01\"\n"
      "[[rom_patch]]\naddress = 0x1234\nsource_hex = \"0102\"\nfr_hex = \"0A0B\"\nen = \"Hi\"\n"
      "[[ram_patch]]\naddr = 0x7E0010\nsrc_hex = \"41\"\n"
      "[[entry]]\naddress = 16\n"
      "[[glyph_label]]\naddress = 17\n"
      "[[vram_patch]]\naddress = 0x2000\nsource_hex = \"AA\"\nguard_address = 0x3000\n"
      "guard_hex = \"C0DE\"\nde = \"X\"\n");
  EXPECT_EQ(st.default_lang, "fr");
  EXPECT_EQ(st.language_fallbacks,
            (std::map<std::string, std::string>{{"es", "en"}, {"pt", "es"}}));
  ASSERT_EQ(st.glyphs.size(), 2u);
  EXPECT_EQ(st.glyphs[0].text, "\xC3\xA9");
  EXPECT_EQ(st.glyphs[0].bytes, Bytes{0x8A});
  EXPECT_EQ(st.glyphs[1].text, "!");
  EXPECT_EQ(st.glyphs[1].bytes, (Bytes{0x3F, 0x01}));

  ASSERT_EQ(st.rom_patches.size(), 1u);
  const Patch &rp = st.rom_patches[0];
  EXPECT_EQ(rp.section, "rom_patch");
  EXPECT_EQ(rp.address, 0x1234u);
  EXPECT_EQ(rp.source, (Bytes{1, 2}));
  EXPECT_EQ(rp.native.at("fr"), (Bytes{0x0A, 0x0B}));
  EXPECT_EQ(rp.texts.at("en"), "Hi");

  ASSERT_EQ(st.ram_patches.size(), 3u);
  EXPECT_EQ(st.ram_patches[0].section, "ram_patch");
  EXPECT_EQ(st.ram_patches[0].address, 0x7E0010u);
  EXPECT_EQ(st.ram_patches[0].source, Bytes{0x41});
  EXPECT_EQ(st.ram_patches[1].section, "entry");
  EXPECT_EQ(st.ram_patches[1].address, 16u);
  EXPECT_EQ(st.ram_patches[2].section, "glyph_label");
  EXPECT_EQ(st.ram_patches[2].address, 17u);

  ASSERT_EQ(st.vram_patches.size(), 1u);
  const Patch &vp = st.vram_patches[0];
  EXPECT_EQ(vp.address, 0x2000u);
  EXPECT_EQ(vp.guard_address, 0x3000u);
  EXPECT_EQ(vp.guard, (Bytes{0xC0, 0xDE}));
  EXPECT_EQ(vp.texts.at("de"), "X");
  EXPECT_TRUE(vp.native.empty());
}

TEST(TextXlateTable, CommentsRespectQuotesAndEscapedQuotes) {
  const State st = parse_ok(
      "[[rom_patch]]   # a header may carry a comment\n"
      "en = \"a # b\" # trailing\n"
      "fr = \"q\\\" # still inside\" # outside\n"
      // A backslash outside quotes hides nothing: its quote opens a string, so
      // the '#' stays inside quotes and the value is no longer a string.
      "k\\\"ey = \"v\" # c\n");
  ASSERT_EQ(st.rom_patches.size(), 1u);
  EXPECT_EQ(st.rom_patches[0].texts.at("en"), "a # b");
  EXPECT_EQ(st.rom_patches[0].texts.at("fr"), "q\" # still inside");
  EXPECT_EQ(st.rom_patches[0].texts.size(), 2u);
}

TEST(TextXlateTable, ValuesThatDoNotParseFallToTheNextRule) {
  const State st = parse_ok(
      "[[rom_patch]]\n"
      "address = \"0x10\"\n"    // quoted: not a number, a text of language "address"
      "source_hex = \"123\"\n"  // odd digits: a text of language "source_hex"
      "_hex = \"AB\"\n"         // too short for a bytes key: a text of language "_hex"
      "guard_hex = \"zz\"\n"    // not hex: a text
      "it_hex = \"0102\"\n"
      "address = 0x100000000\n"  // too large: ignored, address stays
      "en = \"bad \\q\"\n"       // bad escape: ignored
      "de = 12\n");              // unquoted: ignored
  const Patch &p = st.rom_patches.at(0);
  EXPECT_EQ(p.address, 0u);
  EXPECT_TRUE(p.source.empty());
  EXPECT_TRUE(p.guard.empty());
  EXPECT_EQ(p.native, (std::map<std::string, Bytes>{{"it", {1, 2}}}));
  EXPECT_EQ(p.texts,
            (std::map<std::string, std::string>{
                {"address", "0x10"}, {"source_hex", "123"}, {"_hex", "AB"}, {"guard_hex", "zz"}}));
}

TEST(TextXlateTable, SectionsSwitchWhichKeysApply) {
  const State st = parse_ok(
      "unknown_top = \"x\"\n"
      "[[credits]]\n"
      "address = 5\ndefault_lang = \"xx\"\n"
      "[[ rom_patch ]]\n"
      "default_lang = \"ignored\"\n"
      "fallback_a = \"b\"\n"
      "address = 7\n"
      "[[  ]]\n"
      "default_lang = \"de\"\n"
      "_fallback = \"y\"\n"  // exactly 9 characters: not a fallback key
      "fallback_ = \"z\"\n");
  EXPECT_EQ(st.default_lang, "de");
  ASSERT_EQ(st.rom_patches.size(), 1u);
  EXPECT_EQ(st.rom_patches[0].address, 7u);
  EXPECT_EQ(st.rom_patches[0].texts.at("default_lang"), "ignored");
  EXPECT_EQ(st.language_fallbacks, (std::map<std::string, std::string>{{"", "z"}}));
}

TEST(TextXlateTable, IncompleteGlyphsAreDroppedOthersKeepFileOrder) {
  const State st = parse_ok(
      "[[glyph]]\nchar = \"a\"\n"
      "[[glyph]]\nhex = \"01\"\n"
      "[[glyph]]\nchar = \"b\"\nhex = \"02\"\n"
      "[[glyph]]\nchar = \"b\"\nhex = \"03\"\n"
      "[[glyph]]\nchar = \"c\"\nhex = \"\"\n");
  ASSERT_EQ(st.glyphs.size(), 2u);
  EXPECT_EQ(st.glyphs[0].bytes, Bytes{0x02});
  EXPECT_EQ(st.glyphs[1].bytes, Bytes{0x03});
}

TEST(TextXlateTable, CommentsAndBlankLinesAloneParse) {
  const State st = parse_ok("# one\n\n   \t\n# two\r\n");
  EXPECT_TRUE(st.glyphs.empty());
  EXPECT_TRUE(st.rom_patches.empty() && st.ram_patches.empty() && st.vram_patches.empty());
  EXPECT_TRUE(st.language_fallbacks.empty());
}

TEST(TextXlateTable, MalformedLinesAreRefusedWithTheirLineNumber) {
  struct Case {
    const char *text;
    const char *error;
  } cases[] = {
      {"# c\n\n[glyph]\n", "invalid translation line 3"},
      {"[[glyph]] char\n", "invalid translation line 1"},
      {"a = \"1\"\r\n\r\n\r\n# x\r\nno equals sign\r\n", "invalid translation line 5"},
      {"\xEF\xBB\xBF[[glyph]]\n", "invalid translation line 1"},  // a byte-order mark is text
      {"x = \"#\" \ny = \"unterminated # here\n\"\nz\n", "invalid translation line 3"},
  };
  for (const Case &c : cases) EXPECT_EQ(parse_error(c.text), c.error) << c.text;
}

TEST(TextXlateTable, RefusedTableKeepsWhatCameBeforeTheBadLine) {
  State st;
  std::string error;
  ASSERT_FALSE(parse_table_text(
      st, "[[glyph]]\nchar = \"a\"\n[[rom_patch]]\naddress = 3\nbroken\n[[vram_patch]]\n", error));
  EXPECT_EQ(error, "invalid translation line 5");
  EXPECT_EQ(st.rom_patches.size(), 1u);
  EXPECT_EQ(st.rom_patches[0].address, 3u);
  EXPECT_EQ(st.glyphs.size(), 1u);  // no clean-up after a refusal
  EXPECT_TRUE(st.vram_patches.empty());
}

TEST(TextXlateTable, FilesAreReadOrRefusedByPath) {
  TempDir dir;
  const std::string good =
      dir.write("t.xlt", "[[rom_patch]]\r\naddress = 2\r\nsource_hex = \"01\"\r\nen = \"A\"");
  State st;
  std::string error;
  ASSERT_TRUE(parse_table(st, good, error)) << error;
  ASSERT_EQ(st.rom_patches.size(), 1u);
  EXPECT_EQ(st.rom_patches[0].texts.at("en"), "A");  // last line without a line end

  const std::string bad = dir.write("bad.xlt", "[[glyph]]\n\noops\n");
  State st2;
  EXPECT_FALSE(parse_table(st2, bad, error));
  EXPECT_EQ(error, "invalid translation line 3");

  for (const std::string &path : {dir.file("missing.xlt"), dir.path()}) {
    State st3;
    EXPECT_FALSE(parse_table(st3, path, error));
    EXPECT_EQ(error, "cannot open translation table: " + path);
  }
}

}  // namespace
