// The shared helpers of the mod layer's line-oriented files: trimming, "#"
// comments outside quotes and quoted strings.
#include "mods/text_fields.h"

#include <gtest/gtest.h>

#include <string>

namespace VididUdurav {
namespace {

TEST(TextFields, TrimDropsEveryKindOfWhiteSpaceAtBothEnds) {
  EXPECT_EQ(trim_field(" \t\v\f\r\n a b \r\n"), "a b");
  EXPECT_EQ(trim_field(" \t "), "");
  EXPECT_EQ(trim_field(""), "");
}

TEST(TextFields, CommentIsCutOnlyOutsideQuotes) {
  struct Case {
    const char *line, *kept;
  };
  const Case cases[] = {
      {"key = 1 # note", "key = 1 "},
      {"key = \"a # b\" # note", "key = \"a # b\" "},
      {"key = \"a \\\" # b\"", "key = \"a \\\" # b\""},  // an escaped quote keeps the string open
      {"# whole line", ""},
      {"no comment", "no comment"},
  };
  for (const Case &c : cases) EXPECT_EQ(cut_line_comment(c.line), c.kept) << c.line;
}

TEST(TextFields, QuotedStringEscapesAndRefusals) {
  std::string out = "unchanged";
  EXPECT_TRUE(parse_quoted_field("  \"a\\tb\\n\\\"c\\\\\"  ", out));
  EXPECT_EQ(out, "a\tb\n\"c\\");
  out = "unchanged";
  for (const char *bad : {"\"", "abc", "\"abc", "\"a\\\"", "\"\\x\""})
    EXPECT_FALSE(parse_quoted_field(bad, out)) << bad;
  EXPECT_EQ(out, "unchanged");
  EXPECT_TRUE(parse_quoted_field("\"\"", out));
  EXPECT_EQ(out, "");
}

}  // namespace
}  // namespace VididUdurav
