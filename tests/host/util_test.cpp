#include "host/util.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {
std::vector<std::string> lines_of(std::string text) {
  std::vector<std::string> out;
  char *cursor = text.data();
  while (char *line = NextLineStripComments(&cursor)) out.push_back(line);
  return out;
}
}  // namespace

TEST(TextUtil, NextLineStripsCommentsBlanksAndCarriageReturns) {
  EXPECT_EQ(lines_of("  key = value # note\r\n\tnext\t \r\nlast"),
            (std::vector<std::string>{"key = value", "next", "last"}));
  // A final line feed ends the text without an extra empty line after it.
  EXPECT_EQ(lines_of("a\n"), (std::vector<std::string>{"a", ""}));
  EXPECT_EQ(lines_of("#only\n\n"), (std::vector<std::string>{"", "", ""}));
}

TEST(TextUtil, SplitKeyValue) {
  struct Case {
    const char *line, *key, *value;
  } cases[] = {{"a=b", "a", "b"}, {"x =  y", "x", "y"}, {"k\t= v w", "k", "v w"}, {"k=", "k", ""}};
  for (const Case &c : cases) {
    std::string s = c.line;
    char *v = SplitKeyValue(s.data());
    ASSERT_NE(v, nullptr) << c.line;
    EXPECT_STREQ(s.c_str(), c.key);
    EXPECT_STREQ(v, c.value);
  }
  std::string none = "no equals here";
  EXPECT_EQ(SplitKeyValue(none.data()), nullptr);
  EXPECT_EQ(none, "no equals here");
}

TEST(TextUtil, NextDelimAndQuotedStrings) {
  std::string s = "  a, b ,c";
  char *cur = s.data();
  EXPECT_STREQ(NextDelim(&cur, ','), "a");
  EXPECT_STREQ(NextDelim(&cur, ','), "b ");  // trailing blanks stay
  EXPECT_STREQ(NextDelim(&cur, ','), "c");
  EXPECT_EQ(cur, nullptr);
  EXPECT_EQ(NextDelim(&cur, ','), nullptr);

  std::string q = "\"a b\" c";
  cur = q.data();
  EXPECT_STREQ(NextPossiblyQuotedString(&cur), "a b");
  EXPECT_STREQ(NextPossiblyQuotedString(&cur), "c");
  char *end = cur;
  EXPECT_STREQ(NextPossiblyQuotedString(&cur), "");
  EXPECT_EQ(cur, end);
}

TEST(TextUtil, ParseBoolAcceptsExactlyTheEightWords) {
  struct Case {
    const char *text;
    int accepted, value;
  } cases[] = {{"0", 1, 0},      {"1", 1, 1},   {"ON", 1, 1},  {"No", 1, 0},  {"true", 1, 1},
               {"FALSE", 1, 0},  {"yes", 1, 1}, {"off", 1, 0}, {" on", 0, 0}, {"2", 0, 0},
               {"on off", 0, 0}, {"", 0, 0},    {"tru", 0, 0}};
  for (const Case &c : cases) {
    uint8_t out = 7;
    EXPECT_EQ(ParseBool(c.text, &out), c.accepted) << c.text;
    EXPECT_EQ(out, c.accepted ? c.value : 7) << c.text;
    EXPECT_EQ(ParseBool(c.text, nullptr), c.value) << c.text;
  }
}

TEST(TextUtil, PathsPrefixesAndCase) {
  char *p = ReplaceFilenameWithNewPath("dir/sub\\file.ini", "x.ini");
  EXPECT_STREQ(p, "dir/sub\\x.ini");
  free(p);
  p = ReplaceFilenameWithNewPath("file.ini", "x.ini");
  EXPECT_STREQ(p, "x.ini");
  free(p);
  EXPECT_STREQ(SkipPrefix("include x", "include "), "x");
  EXPECT_EQ(SkipPrefix("Include x", "include "), nullptr);
  EXPECT_TRUE(StringEqualsNoCase("KeyMap", "keymap"));
  EXPECT_FALSE(StringEqualsNoCase("KeyMap", "keymap2"));
  EXPECT_STREQ(StringStartsWithNoCase("SHIFT+p", "shift+"), "p");
  EXPECT_EQ(StringStartsWithNoCase("Shif", "shift+"), nullptr);
  char *s = nullptr;
  StrSet(&s, "one");
  StrSet(&s, "two");
  EXPECT_STREQ(s, "two");
  free(s);
}

TEST(ByteArrayTest, GrowsByHalfPlusEight) {
  ByteArray a;
  ByteArray_AppendData(&a, "abc", 3);
  EXPECT_EQ(a.size, 3u);
  EXPECT_EQ(a.capacity, 8u);  // max(3, 0 + 0 + 8)
  ByteArray_AppendData(&a, "defgh", 5);
  EXPECT_EQ(a.capacity, 8u);
  ByteArray_AppendByte(&a, 'i');
  EXPECT_EQ(a.capacity, 20u);  // 8 + 4 + 8
  ByteArray_Resize(&a, 100);
  EXPECT_EQ(a.capacity, 100u);
  EXPECT_EQ(memcmp(a.data, "abcdefghi", 9), 0);
  ByteArray_Destroy(&a);
  EXPECT_EQ(a.data, nullptr);
}

TEST(MemBlk, IndexedBlockWithSixteenBitOffsets) {
  // Offset table {4, 9}, 12 data bytes, descriptor: 16-bit offsets, c = 2.
  std::vector<uint8_t> b = {4, 0, 9, 0};
  for (int i = 0; i < 12; i++) b.push_back(uint8_t(0xA0 + i));
  b.push_back(0x02);
  b.push_back(0x80);
  MemBlk blk{b.data(), b.size()};
  struct {
    size_t index, start, size;
  } want[] = {{0, 4, 4}, {1, 8, 5}, {2, 13, 3}};
  for (auto w : want) {
    MemBlk r = FindIndexInMemblk(blk, w.index);
    EXPECT_EQ(r.ptr, b.data() + w.start) << w.index;
    EXPECT_EQ(r.size, w.size) << w.index;
  }
  EXPECT_EQ(FindIndexInMemblk(blk, 3).ptr, nullptr);
  EXPECT_EQ(FindIndexInMemblk(MemBlk{b.data(), 1}, 0).ptr, nullptr);
}

TEST(MemBlk, IndexedBlockWithByteRemap) {
  // Items 0..1 (32-bit offsets, one entry), remap {1, 0}, item count 2.
  std::vector<uint8_t> b = {3, 0, 0, 0, 'a', 'b', 'c', 'd', 'e', 1, 0, 2, 0, 0x01, 0x40};
  MemBlk blk{b.data(), b.size()};
  MemBlk r0 = FindIndexInMemblk(blk, 0);  // remapped to item 1: "de"
  ASSERT_NE(r0.ptr, nullptr);
  EXPECT_EQ(std::string((const char *)r0.ptr, r0.size), "de");
  MemBlk r1 = FindIndexInMemblk(blk, 1);  // item 0: "abc"
  EXPECT_EQ(std::string((const char *)r1.ptr, r1.size), "abc");
  EXPECT_EQ(FindIndexInMemblk(blk, 2).ptr, nullptr);
}

TEST(MemBlk, AddressBlock) {
  // Two ranges: $008000 -> offset 20, $018000 -> offset 30.
  std::vector<uint8_t> b = {2, 0, 0x00, 0x80, 0x00, 0x00, 0x80, 0x01, 20, 0, 0, 30, 0, 0};
  b.resize(40, 0);
  MemBlk blk{b.data(), b.size()};
  EXPECT_EQ(FindAddrInMemblk(blk, 0x008000), b.data() + 20);
  EXPECT_EQ(FindAddrInMemblk(blk, 0x008004), b.data() + 24);
  EXPECT_EQ(FindAddrInMemblk(blk, 0x018009), b.data() + 39);
  EXPECT_EQ(FindAddrInMemblk(blk, 0x01800A), nullptr);                   // past the block
  EXPECT_EQ(FindAddrInMemblk(blk, 0x007FFF), nullptr);                   // below the first entry
  EXPECT_EQ(FindAddrInMemblk(MemBlk{b.data(), 10}, 0x008000), nullptr);  // too short for c = 2
}

TEST(ReadWholeFileTest, ReadsFilesAndRefusesDirectoriesAndPipes) {
  TempDir dir;
  size_t n = 99;
  uint8_t *p = ReadWholeFile(dir.write("a.txt", "hello").c_str(), &n);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(n, 5u);
  EXPECT_STREQ((char *)p, "hello");
  free(p);
  p = ReadWholeFile(dir.write("empty", "").c_str(), &n);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(n, 0u);
  free(p);
  EXPECT_EQ(ReadWholeFile(dir.file("missing").c_str(), &n), nullptr);
  testing::internal::CaptureStderr();
  EXPECT_EQ(ReadWholeFile(dir.path().c_str(), &n), nullptr);
  std::string fifo = dir.file("pipe");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(ReadWholeFile(fifo.c_str(), &n), nullptr);  // would block on open
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("is not a regular file"), std::string::npos);
}

TEST(DieTest, RecordsPrintsAndExitsWithOne) {
  EXPECT_EXIT(Die("Too many keys"), testing::ExitedWithCode(1),
              "FATAL: Too many keys(.|\n)*Error: Too many keys\n");
}
