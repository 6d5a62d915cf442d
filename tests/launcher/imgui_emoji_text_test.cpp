// Emoji in launcher text: display rewriting with sprites and its limits, the
// typing callback that turns a typed emoji into its picture, and the country
// flag label.
#include "launcher/launcher_imgui_emoji_text.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cstring>
#include <string>
#include <vector>

#include "launcher/launcher_emoji.h"
#include "launcher/launcher_imgui_widgets.h"
#include "support/imgui_headless.h"
#include "support/temp_dir.h"

namespace {

const std::string kDE = "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA";
const std::string kFR = "\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7";
const std::string kSmile = "\xF0\x9F\x98\x80";
const std::string kGlyph0 = "\xEE\x80\x80";  // U+E000
const std::string kGlyph1 = "\xEE\x80\x81";

// A flag sheet whose present cells are the given (row, column) letter pairs.
void load_sheet(const TempDir &dir, std::vector<std::pair<char, char>> cells) {
  std::vector<unsigned char> px(26 * 26 * 4, 0);
  for (auto [r, c] : cells) px[((r - 'A') * 26 + (c - 'A')) * 4 + 3] = 255;
  const std::string path = dir.file("sheet" + std::to_string(cells.size()) + ".png");
  ASSERT_NE(stbi_write_png(path.c_str(), 26, 26, 4, px.data(), 26 * 4), 0);
  ASSERT_EQ(revoze_emoji_flags_load(path.c_str()), 1);
}

class EmojiText : public ::testing::Test {
 protected:
  void SetUp() override {
    emoji_sprites_clear();
    load_sheet(dir_, {{'D', 'E'}, {'F', 'R'}});
  }
  void TearDown() override { emoji_sprites_clear(); }
  std::string show(const std::string &text, size_t size = 1024) {
    std::vector<char> out(size);
    char *end = emoji_display(text.c_str(), out.data(), size);
    EXPECT_EQ(*end, 0);
    EXPECT_EQ((size_t)(end - out.data()), strlen(out.data()));
    return out.data();
  }
  TempDir dir_;
};

TEST_F(EmojiText, UnchangedBeforeTheFontsAreBuilt) {
  EXPECT_EQ(show("hi " + kDE), "hi " + kDE);
  EXPECT_TRUE(g_emoji_sprites.empty());
  EXPECT_EQ(show(""), "");
}

TEST_F(EmojiText, SpritesAreMadeOnceAndReused) {
  g_emoji_px = 16;
  EXPECT_EQ(show("a" + kDE + "b"), "a" + kGlyph0 + "b");
  EXPECT_TRUE(g_emoji_atlas_dirty);
  ASSERT_EQ(g_emoji_sprites.size(), 1u);
  EXPECT_EQ(g_emoji_sprites[0].height, 16);
  const uint64_t bytes = g_emoji_sprite_bytes;
  g_emoji_atlas_dirty = false;
  EXPECT_EQ(show(kDE + kFR + kDE), kGlyph0 + kGlyph1 + kGlyph0);
  EXPECT_EQ(g_emoji_sprites.size(), 2u);
  EXPECT_TRUE(g_emoji_atlas_dirty);  // the new French flag
  EXPECT_EQ(g_emoji_sprite_bytes, 2 * bytes);
  // Restoring gives back the emoji text.
  char restored[1024];
  emoji_restore(show("x" + kFR).c_str(), restored);
  EXPECT_EQ(std::string(restored), "x" + kFR);
}

TEST_F(EmojiText, SequencesWithoutAPictureStayAndAreNotTriedAgain) {
  g_emoji_px = 16;
  EXPECT_EQ(show(kSmile + "!"), kSmile + "!");
  ASSERT_EQ(g_emoji_sprites.size(), 1u);
  EXPECT_FALSE(g_emoji_sprites[0].ready);
  EXPECT_FALSE(g_emoji_atlas_dirty);
  EXPECT_EQ(show(kSmile), kSmile);
  EXPECT_EQ(g_emoji_sprites.size(), 1u);
}

TEST_F(EmojiText, LimitsFallBackToTheOwnBytes) {
  g_emoji_px = 16;
  g_emoji_sprite_bytes = kEmojiSpriteByteLimit + 1;
  EXPECT_EQ(show(kDE), kDE);
  EXPECT_TRUE(g_emoji_sprites.empty());
  g_emoji_sprite_bytes = 0;
  g_emoji_sprites.resize(kEmojiSpriteMax);
  EXPECT_EQ(show(kDE), kDE);
  EXPECT_EQ(g_emoji_sprites.size(), (size_t)kEmojiSpriteMax);
}

TEST_F(EmojiText, ACodePointIsWrittenWholeOrNotAtAll) {
  g_emoji_px = 16;
  // "a", three bytes of the glyph and the NUL need 5 bytes.
  EXPECT_EQ(show("a" + kDE + "b", 4), "a");
  EXPECT_EQ(show("a" + kDE + "b", 5), "a" + kGlyph0);
  // Plain text is cut at the buffer's end.
  EXPECT_EQ(show("abcdef", 4), "abc");
  // A sequence without a picture is copied as far as it fits.
  EXPECT_EQ(show("a" + kSmile, 4), "a\xF0\x9F");
}

// The edit callback on a text as an input holds it after a paste (ImGui's own
// 16-bit characters cannot carry the emoji through its keyboard path, so the
// callback is driven directly here).
TEST_F(EmojiText, EditedEmojiTurnsIntoItsPictureWithTheCursorBehindIt) {
  g_emoji_px = 16;
  char buf[64];
  auto edit = [&](const std::string &text, int cursor, int flag = ImGuiInputTextFlags_CallbackEdit) {
    snprintf(buf, sizeof buf, "%s", text.c_str());
    ImGuiInputTextCallbackData d{};
    d.EventFlag = flag;
    d.Buf = buf;
    d.BufTextLen = (int)strlen(buf);
    d.BufSize = sizeof buf;
    d.CursorPos = cursor;
    EXPECT_EQ(emoji_input_callback(&d), 0);
    return d;
  };
  // "hi", the flag, "!" with the cursor right after the flag.
  ImGuiInputTextCallbackData d = edit("hi" + kDE + "!", 10);
  EXPECT_EQ(std::string(buf), "hi" + kGlyph0 + "!");
  EXPECT_EQ(d.CursorPos, 5);
  EXPECT_EQ(d.SelectionStart, 5);
  EXPECT_EQ(d.SelectionEnd, 5);
  // Nothing to rewrite: untouched, cursor kept.
  d = edit("hi" + kGlyph0 + "!", 2);
  EXPECT_EQ(d.CursorPos, 2);
  EXPECT_FALSE(d.BufDirty);
  // Other events are ignored.
  d = edit("x" + kDE, 9, ImGuiInputTextFlags_CallbackAlways);
  EXPECT_EQ(std::string(buf), "x" + kDE);
  // A cursor beyond the text counts as its end.
  d = edit(kFR, 99);
  EXPECT_EQ(std::string(buf), kGlyph1);
  EXPECT_EQ(d.CursorPos, 3);
}

TEST_F(EmojiText, CountryFlags) {
  ImguiHeadless ui;
  LauncherTheme theme = launcher_theme_for(nullptr);
  g_emoji_px = 13;
  std::string code = "de";
  float after = 0, start = 0;
  auto draw = [&] {
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(400, 200));
    ImGui::Begin("players");
    start = ImGui::GetCursorPosX();
    np_draw_country_flag(theme, code.c_str());
    after = ImGui::GetCursorPosX();
    ImGui::End();
  };
  ui.frame(draw);
  ASSERT_EQ(g_emoji_sprites.size(), 1u);
  EXPECT_EQ(g_emoji_sprites[0].text, kDE);
  EXPECT_GT(after, start);
  // Hovering shows the code.
  ImGuiWindow *w = ui.window("players");
  ui.mouse_move(w->DC.CursorStartPos.x + 3, w->DC.CursorStartPos.y + 5);
  ui.frames(40, draw);
  EXPECT_TRUE(ui.shows_text("DE"));
  // Without a picture: the bracketed code.
  load_sheet(dir_, {{'F', 'R'}});
  ui.mouse_move(-100, -100);
  ui.frame(draw);
  EXPECT_TRUE(ui.shows_text("[DE]"));
  // Anything but two letters draws nothing, and no gap either.
  for (const char *bad : {"d1", "x", "deu", ""}) {
    code = bad;
    ui.frame(draw);
    EXPECT_FLOAT_EQ(after, start) << bad;
    EXPECT_FALSE(ui.shows_text("[")) << bad;
  }
}

}  // namespace
