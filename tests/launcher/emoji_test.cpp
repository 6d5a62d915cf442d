// Emoji sequences in UTF-8 text and the flag sheet's pictures.
#include "launcher/launcher_emoji.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {

std::string u8(std::initializer_list<uint32_t> cps) {
  std::string s;
  for (uint32_t c : cps) {
    if (c < 0x80) {
      s += (char)c;
    } else if (c < 0x800) {
      s += (char)(0xC0 | c >> 6);
      s += (char)(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      s += (char)(0xE0 | c >> 12);
      s += (char)(0x80 | ((c >> 6) & 0x3F));
      s += (char)(0x80 | (c & 0x3F));
    } else {
      s += (char)(0xF0 | c >> 18);
      s += (char)(0x80 | ((c >> 12) & 0x3F));
      s += (char)(0x80 | ((c >> 6) & 0x3F));
      s += (char)(0x80 | (c & 0x3F));
    }
  }
  return s;
}

// Every sequence of a text as (start, length).
std::vector<std::pair<size_t, size_t>> scan_all(const std::string &t) {
  std::vector<std::pair<size_t, size_t>> out;
  size_t pos = 0, s = 0, n = 0;
  while (revoze_emoji_scan(t.data(), t.size(), pos, &s, &n)) {
    out.push_back({s, n});
    pos = s + n;
  }
  return out;
}

using Seqs = std::vector<std::pair<size_t, size_t>>;

TEST(EmojiScan, SequenceRules) {
  const uint32_t RI_D = 0x1F1E9, RI_E = 0x1F1EA, RI_F = 0x1F1EB;
  struct Case {
    const char *what;
    std::string text;
    Seqs expect;
  } cases[] = {
      {"lone regional indicator", u8({RI_D}), {{0, 4}}},
      {"flag pair", u8({RI_D, RI_E}), {{0, 8}}},
      {"three indicators", u8({RI_D, RI_E, RI_F}), {{0, 8}, {8, 4}}},
      {"keycap with FE0F", u8({'1', 0xFE0F, 0x20E3}), {{0, 7}}},
      {"keycap without FE0F", u8({'#', 0x20E3}), {{0, 4}}},
      {"digit alone", "1", {}},
      {"text-default heart alone", u8({0x2764}), {}},
      {"heart with FE0F", u8({0x2764, 0xFE0F}), {{0, 6}}},
      {"heart on fire", u8({0x2764, 0xFE0F, 0x200D, 0x1F525}), {{0, 13}}},
      {"thumbs up with skin tone", u8({0x1F44D, 0x1F3FD}), {{0, 8}}},
      {"two skin tones", u8({0x1F3FB, 0x1F3FC}), {{0, 4}, {4, 4}}},
      {"black flag, tags without cancel", u8({0x1F3F4, 0xE0067, 0xE0062}), {{0, 4}}},
      {"black flag, tags with cancel", u8({0x1F3F4, 0xE0067, 0xE0062, 0xE007F}), {{0, 16}}},
      {"man, joiner, end", u8({0x1F468, 0x200D}), {{0, 4}}},
      {"invalid lead skipped", std::string("\xC3\x41", 2) + u8({0x1F600}), {{2, 4}}},
      {"emoji after text", "ab" + u8({0x1F600}) + "c", {{2, 4}}},
  };
  for (const Case &c : cases) EXPECT_EQ(scan_all(c.text), c.expect) << c.what;
}

TEST(EmojiScan, RefusesNullPointers) {
  size_t s = 0, n = 0;
  EXPECT_EQ(revoze_emoji_scan(nullptr, 4, 0, &s, &n), 0);
  const std::string t = u8({0x1F600});
  EXPECT_EQ(revoze_emoji_scan(t.data(), t.size(), 0, nullptr, &n), 0);
  EXPECT_EQ(revoze_emoji_scan(t.data(), t.size(), 0, &s, nullptr), 0);
}

TEST(EmojiFlags, CodeOfExactlyOnePair) {
  char a = 0, b = 0;
  const std::string de = u8({0x1F1E9, 0x1F1EA});
  ASSERT_EQ(revoze_emoji_flags_code(de.data(), de.size(), &a, &b), 1);
  EXPECT_EQ(a, 'D');
  EXPECT_EQ(b, 'E');
  const std::string longer = de + u8({0x1F1EB});
  EXPECT_EQ(revoze_emoji_flags_code(longer.data(), longer.size(), &a, &b), 0);
  const std::string smile = u8({0x1F600, 0x1F600});
  EXPECT_EQ(revoze_emoji_flags_code(smile.data(), smile.size(), &a, &b), 0);
}

// A sheet with 2 x 3 cells: cell (D, E) has an opaque red left column and a
// transparent right one; every other cell is empty.
std::string write_sheet(const TempDir &dir, int w, int h) {
  std::vector<unsigned char> px((size_t)w * h * 4, 0);
  if (w % 26 == 0 && h % 26 == 0) {
    const int cw = w / 26, ch = h / 26;
    for (int y = 3 * ch; y < 4 * ch; y++) {
      unsigned char *p = &px[((size_t)y * w + 4 * cw) * 4];
      p[0] = 255, p[3] = 255;
    }
  }
  const std::string path = dir.file("flags" + std::to_string(w) + "x" + std::to_string(h) + ".png");
  EXPECT_NE(stbi_write_png(path.c_str(), w, h, 4, px.data(), w * 4), 0);
  return path;
}

TEST(EmojiFlags, SheetLoadPresenceAndRender) {
  TempDir dir;
  const std::string bad = write_sheet(dir, 25, 26);
  EXPECT_EQ(revoze_emoji_flags_load(bad.c_str()), 0);
  EXPECT_EQ(revoze_emoji_flags_load(""), 0);
  EXPECT_EQ(revoze_emoji_flags_load(dir.file("missing.png").c_str()), 0);

  const std::string sheet = write_sheet(dir, 52, 78);
  ASSERT_EQ(revoze_emoji_flags_load(sheet.c_str()), 1);
  EXPECT_EQ(revoze_emoji_flags_available(), 1);
  EXPECT_EQ(revoze_emoji_flags_has('D', 'E'), 1);
  EXPECT_EQ(revoze_emoji_flags_has('d', 'e'), 1);
  EXPECT_EQ(revoze_emoji_flags_has('E', 'D'), 0);
  EXPECT_EQ(revoze_emoji_flags_has('1', 'E'), 0);

  // A refused sheet keeps the one loaded before.
  EXPECT_EQ(revoze_emoji_flags_load(bad.c_str()), 0);
  EXPECT_EQ(revoze_emoji_flags_has('D', 'E'), 1);

  // Height 6 from a 2 x 3 cell: 4 wide; each output pixel covers half a source
  // pixel, so the left half is opaque red and the right half transparent.
  revoze_emoji_image img{};
  const std::string de = u8({0x1F1E9, 0x1F1EA});
  ASSERT_EQ(revoze_emoji_render(de.data(), de.size(), 6, &img), 1);
  EXPECT_EQ(img.width, 4);
  EXPECT_EQ(img.height, 6);
  for (int y = 0; y < 6; y++) {
    const unsigned char *row = img.pixels + y * 4 * 4;
    EXPECT_EQ(row[0], 255);
    EXPECT_EQ(row[3], 255);
    EXPECT_EQ(row[4 + 3], 255);
    EXPECT_EQ(row[8 + 3], 0);
    EXPECT_EQ(row[12 + 3], 0);
  }
  revoze_emoji_free(&img);
  EXPECT_EQ(img.pixels, nullptr);
  EXPECT_EQ(img.width, 0);

  // Height 1: one row averaging the whole cell: half the area opaque.
  ASSERT_EQ(revoze_emoji_flags_render('D', 'E', 1, &img), 1);
  EXPECT_EQ(img.width, 1);
  EXPECT_EQ(img.pixels[0], 255);
  EXPECT_EQ(img.pixels[3], 128);
  revoze_emoji_free(&img);

  EXPECT_EQ(revoze_emoji_flags_render('E', 'D', 6, &img), 0);
  EXPECT_EQ(revoze_emoji_flags_render('D', 'E', 0, &img), 0);
  EXPECT_EQ(img.pixels, nullptr);
}

TEST(EmojiRender, NoPictureWithoutAColourEmojiService) {
  revoze_emoji_image img{};
  const std::string smile = u8({0x1F600});
  EXPECT_EQ(revoze_emoji_render(smile.data(), smile.size(), 16, &img), 0);
  EXPECT_EQ(img.pixels, nullptr);
  EXPECT_EQ(revoze_emoji_render(smile.data(), 0, 16, &img), 0);
  EXPECT_EQ(revoze_emoji_render(smile.data(), smile.size(), 0, &img), 0);
  EXPECT_STREQ(revoze_emoji_backend_name(), "none");
  EXPECT_EQ(revoze_emoji_backend_available(), 0);
}

}  // namespace
