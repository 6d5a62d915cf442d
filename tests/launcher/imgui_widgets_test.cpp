// The launcher's shared widgets in a headless ImGui frame: the style and fonts
// built from the theme, emoji pictures packed as glyphs, asset paths, the
// call-to-action button, text elision, the state mark, the heading and the
// background, and display text turned back into emoji text.
#include "launcher/launcher_imgui_widgets.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cstring>
#include <string>
#include <vector>

#include "launcher/launcher_emoji.h"
#include <backends/imgui_impl_opengl3.h>
#include <epoxy/gl.h>

#include "support/gl_test_context.h"
#include "support/imgui_headless.h"
#include "support/temp_dir.h"

namespace {

const std::string kFlagDE = "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA";

class Widgets : public ::testing::Test {
 protected:
  void SetUp() override {
    theme_ = launcher_theme_for(nullptr);
    g_th = &theme_;
    emoji_sprites_clear();
  }
  void TearDown() override {
    emoji_sprites_clear();
    g_th = nullptr;
  }
  LauncherTheme theme_;
  ImguiHeadless ui_;
};

TEST(AssetPath, AbsoluteKeptRelativeUnderTheProgram) {
  struct Case {
    const char *base, *path, *expect;
  } cases[] = {
      {"/opt/vx/", "C:\\games\\fonts\\a.ttf", "C:/games/fonts/a.ttf"},
      {"/opt/vx/", "/usr/share/a.ttf", "/usr/share/a.ttf"},
      {"/opt/vx/", "assets/img/x.tga", "/opt/vx/assets/img/x.tga"},
      {"/opt/vx", "assets\\img\\x.tga", "/opt/vx/assets/img/x.tga"},
      {"/opt/vx/", "", "/opt/vx/"},
      {"/opt/vx/", nullptr, "/opt/vx/"},
      {"", "assets/a", "assets/a"},
      {"C:\\vx\\", "a.png", "C:/vx/a.png"},
      {"/opt/vx/", "C:", "/opt/vx/C:"},  // too short to be a drive path
  };
  for (const Case &c : cases)
    EXPECT_EQ(asset_under(c.base, c.path), c.expect) << (c.path ? c.path : "(null)");
}

TEST_F(Widgets, StyleFollowsTheThemeWhateverTheScale) {
  theme_.window_padding = 17;
  theme_.spacing_x = 9;
  theme_.spacing_y = 5;
  theme_.frame_rounding = 6;
  apply_scale(theme_, 0, "", "", "", "");
  const ImGuiStyle a = ImGui::GetStyle();
  EXPECT_FLOAT_EQ(a.WindowPadding.x, 17);
  EXPECT_FLOAT_EQ(a.WindowPadding.y, 17);
  EXPECT_FLOAT_EQ(a.ItemSpacing.x, 9);
  EXPECT_FLOAT_EQ(a.FramePadding.y, 5);
  EXPECT_FLOAT_EQ(a.GrabRounding, 6);
  EXPECT_FLOAT_EQ(a.FrameBorderSize, 1);
  EXPECT_FLOAT_EQ(a.Colors[ImGuiCol_CheckMark].x, theme_.accent.r);
  EXPECT_FLOAT_EQ(a.Colors[ImGuiCol_TextDisabled].y, theme_.text_muted.g);
  EXPECT_FLOAT_EQ(a.Colors[ImGuiCol_NavHighlight].z, theme_.focus.b);
  apply_scale(theme_, -2, "", "", "", "");
  EXPECT_EQ(memcmp(&a, &ImGui::GetStyle(), sizeof a), 0);
  apply_scale(theme_, 1, "", "", "", "");
  EXPECT_EQ(memcmp(&a, &ImGui::GetStyle(), sizeof a), 0);
}

TEST_F(Widgets, MissingMainFontGivesTheBuiltInOneAtTheThemeSize) {
  theme_.font_size = 21;
  apply_scale(theme_, 1, "/nonexistent/Lato.ttf", "/nonexistent/jp.ttf", "", "");
  ImFontAtlas *atlas = ImGui::GetIO().Fonts;
  ASSERT_EQ(atlas->Fonts.Size, 1);
  EXPECT_FLOAT_EQ(atlas->Fonts[0]->FontSize, 21);
  EXPECT_TRUE(atlas->IsBuilt());
  ui_.frame_in_window([] { ImGui::Text("still draws"); });
  EXPECT_TRUE(ui_.shows_text("still draws"));
}

TEST_F(Widgets, DamagedFontFilesAreSkipped) {
  TempDir dir;
  const std::string junk = dir.write("Broken.ttf", std::string(4096, 'x'));
  const std::string empty = dir.write("Empty.ttf", "");
  theme_.font_size = 18;
  apply_scale(theme_, 1, junk.c_str(), empty.c_str(), junk.c_str(), "");
  ImFontAtlas *atlas = ImGui::GetIO().Fonts;
  ASSERT_EQ(atlas->Fonts.Size, 1);
  EXPECT_FLOAT_EQ(atlas->Fonts[0]->FontSize, 18);
  EXPECT_EQ(atlas->ConfigData.Size, 1);  // nothing merged
  EXPECT_TRUE(atlas->IsBuilt());
}

// With a real TrueType file (the system's DejaVu Sans, when installed) as main
// and symbol font: the main font has the Latin and dash/quote ranges only,
// the symbol font's arrows are merged into it.
TEST_F(Widgets, MainAndMergedFontsTakeTheirRanges) {
  const char *ttf = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  if (FILE *f = fopen(ttf, "rb"))
    fclose(f);
  else
    GTEST_SKIP() << "no DejaVu Sans";
  theme_.font_size = 16;
  apply_scale(theme_, 1, ttf, "", ttf, "");
  ImFontAtlas *atlas = ImGui::GetIO().Fonts;
  ASSERT_EQ(atlas->Fonts.Size, 1);
  ImFont *f = atlas->Fonts[0];
  EXPECT_EQ(atlas->ConfigData.Size, 2);
  EXPECT_NE(f->FindGlyphNoFallback(0x2014), nullptr);  // em dash
  EXPECT_NE(f->FindGlyphNoFallback(0x2026), nullptr);  // ellipsis
  EXPECT_NE(f->FindGlyphNoFallback(0x2192), nullptr);  // arrow, from the symbol font
  EXPECT_EQ(f->FindGlyphNoFallback(0x0410), nullptr);  // Cyrillic: in neither range
  apply_scale(theme_, 1, ttf, "", "", "");
  EXPECT_EQ(atlas->Fonts[0]->FindGlyphNoFallback(0x2192), nullptr);
}

TEST_F(Widgets, FlagSpritesBecomeGlyphsWithTheirPixelsInTheAtlas) {
  // A sheet whose cell (D, E) is solid green.
  TempDir dir;
  std::vector<unsigned char> px(52 * 78 * 4, 0);
  for (int y = 9; y < 12; y++)
    for (int x = 8; x < 10; x++) {
      unsigned char *p = &px[(y * 52 + x) * 4];
      p[1] = 255, p[3] = 255;
    }
  const std::string sheet = dir.file("flags.png");
  ASSERT_NE(stbi_write_png(sheet.c_str(), 52, 78, 4, px.data(), 52 * 4), 0);
  ASSERT_EQ(revoze_emoji_flags_load(sheet.c_str()), 1);

  EmojiSprite s;
  s.text = kFlagDE;
  s.glyph = kEmojiGlyphBase;
  g_emoji_sprites.push_back(s);
  EmojiSprite none;  // no picture for this one on this platform
  none.text = "\xF0\x9F\x98\x80";
  none.glyph = kEmojiGlyphBase + 1;
  g_emoji_sprites.push_back(none);
  g_emoji_atlas_dirty = true;

  theme_.font_size = 15.6f;  // sprites at 16 pixels
  apply_scale(theme_, 1, "", "", "", "");
  EXPECT_FALSE(g_emoji_atlas_dirty);
  EXPECT_EQ(g_emoji_px, 16);
  const EmojiSprite &a = g_emoji_sprites[0];
  ASSERT_TRUE(a.ready);
  EXPECT_EQ(a.height, 16);
  EXPECT_EQ(a.width, 11);  // 2 / 3 of the height, rounded
  EXPECT_EQ(g_emoji_sprite_bytes, 16u * 11 * 4);
  EXPECT_FALSE(g_emoji_sprites[1].ready);
  EXPECT_EQ(g_emoji_sprites[1].rect_id, -1);
  ASSERT_GE(a.rect_id, 0);

  ImFontAtlas *atlas = ImGui::GetIO().Fonts;
  const ImFontGlyph *g = atlas->Fonts[0]->FindGlyphNoFallback((ImWchar)kEmojiGlyphBase);
  ASSERT_NE(g, nullptr);
  EXPECT_FLOAT_EQ(g->AdvanceX, 12);
  EXPECT_EQ(atlas->Fonts[0]->FindGlyphNoFallback((ImWchar)(kEmojiGlyphBase + 1)), nullptr);
  const ImFontAtlasCustomRect *r = atlas->GetCustomRectByIndex(a.rect_id);
  unsigned char *tex = nullptr;
  int tw = 0, th = 0;
  atlas->GetTexDataAsRGBA32(&tex, &tw, &th);
  const unsigned char *mid = tex + ((size_t)(r->Y + 8) * tw + r->X + 5) * 4;
  EXPECT_EQ(mid[1], 255);
  EXPECT_EQ(mid[3], 255);

  // Same pixel size again: pictures kept, packed again.
  g_emoji_sprite_bytes = 12345;
  apply_scale(theme_, 2, "", "", "", "");
  EXPECT_EQ(g_emoji_sprite_bytes, 12345u);
  EXPECT_NE(atlas->Fonts[0]->FindGlyphNoFallback((ImWchar)kEmojiGlyphBase), nullptr);
}

TEST_F(Widgets, WideSpritesArePackedOversizedOnesLeftOut) {
  // A sheet of 40 x 1 cells: a flag at 16 pixels is 640 wide. One of 1000 x 1
  // cells gives 16000: beyond the picture cap.
  TempDir dir;
  for (int cell_w : {40, 1000}) {
    std::vector<unsigned char> px((size_t)26 * cell_w * 26 * 4, 0);
    for (int x = 4 * cell_w; x < 5 * cell_w; x++) px[((size_t)3 * 26 * cell_w + x) * 4 + 3] = 255;
    const std::string path = dir.file("wide" + std::to_string(cell_w) + ".png");
    ASSERT_NE(stbi_write_png(path.c_str(), 26 * cell_w, 26, 4, px.data(), 26 * cell_w * 4), 0);
    ASSERT_EQ(revoze_emoji_flags_load(path.c_str()), 1);
    emoji_sprites_clear();
    EmojiSprite s;
    s.text = kFlagDE;
    s.glyph = kEmojiGlyphBase;
    g_emoji_sprites.push_back(s);
    theme_.font_size = 16;
    apply_scale(theme_, 1, "", "", "", "");
    const EmojiSprite &a = g_emoji_sprites[0];
    ASSERT_TRUE(a.ready) << cell_w;
    EXPECT_EQ(a.width, 16 * cell_w);
    const ImFontGlyph *g = ImGui::GetIO().Fonts->Fonts[0]->FindGlyphNoFallback((ImWchar)kEmojiGlyphBase);
    if (cell_w == 40) {
      ASSERT_GE(a.rect_id, 0);
      ASSERT_NE(g, nullptr);
      EXPECT_FLOAT_EQ(g->AdvanceX, 641);
    } else {
      EXPECT_EQ(a.rect_id, -1);
      EXPECT_EQ(g, nullptr);
    }
  }
}

TEST_F(Widgets, EmojiRestoreMapsOnlyKnownSpriteGlyphs) {
  EmojiSprite s;
  s.text = kFlagDE;
  s.glyph = kEmojiGlyphBase;
  g_emoji_sprites.push_back(s);
  char out[1024];
  // U+E000 is sprite 0; U+E001 is past the table; other characters unchanged.
  emoji_restore("hi \xEE\x80\x80 \xEE\x80\x81 \xC3\xA9", out);
  EXPECT_EQ(std::string(out), "hi " + kFlagDE + " \xEE\x80\x81 \xC3\xA9");
  emoji_restore("", out);
  EXPECT_STREQ(out, "");
  // A lead byte cut off by the end of the text is copied as one byte.
  emoji_restore("ab\xEE\x80", out);
  EXPECT_STREQ(out, "ab\xEE\x80");
  // Output stops at 1023 bytes; a multi-byte piece that does not fit is left out.
  std::string long_text(1020, 'x');
  long_text += "\xEE\x80\x80";
  emoji_restore(long_text.c_str(), out);
  EXPECT_EQ(strlen(out), 1020u);
  std::string all_x(1100, 'x');
  emoji_restore(all_x.c_str(), out);
  EXPECT_EQ(strlen(out), 1023u);
}

TEST_F(Widgets, ElideLeftKeepsTheTail) {
  apply_scale(theme_, 1, "", "", "", "");
  ui_.frame_in_window([&] {
    char out[128];
    const char *path = "/home/player/games/vexal/quest.sfc";
    const float full = ImGui::CalcTextSize(path).x;
    EXPECT_EQ(elide_left(path, full, out, sizeof out), (int)strlen(path));
    EXPECT_STREQ(out, path);
    const float w = ImGui::CalcTextSize("\xE2\x80\xA6quest.sfc").x;
    elide_left(path, w, out, sizeof out);
    EXPECT_STREQ(out, "\xE2\x80\xA6quest.sfc");
    elide_left(path, w - 1, out, sizeof out);
    EXPECT_STREQ(out, "\xE2\x80\xA6uest.sfc");
    elide_left(path, 1, out, sizeof out);
    EXPECT_STREQ(out, "\xE2\x80\xA6");
    char small[5];
    elide_left(path, w, small, sizeof small);
    EXPECT_STREQ(small, "\xE2\x80\xA6q");  // bounded write
  });
}

TEST_F(Widgets, CallToActionClicksOnlyWhenEnabled) {
  apply_scale(theme_, 1, "", "", "", "");
  bool enabled = true;
  int clicks = 0;
  auto draw = [&] {
    ImGui::SetCursorScreenPos(ImVec2(100, 100));
    if (neon_cta("##play", "PLAY", ImVec2(200, 60), enabled, true)) clicks++;
  };
  // Press and release over it.
  for (bool down : {false, true, false}) {
    ui_.mouse_move(200, 130);
    ui_.mouse_button(down);
    ui_.frame_in_window(draw);
  }
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(ui_.shows_text("PLAY"));
  enabled = false;
  for (bool down : {false, true, false}) {
    ui_.mouse_button(down);
    ui_.frame_in_window(draw);
  }
  EXPECT_EQ(clicks, 1);
  // A click beside it does nothing.
  enabled = true;
  for (bool down : {false, true, false}) {
    ui_.mouse_move(320, 130);
    ui_.mouse_button(down);
    ui_.frame_in_window(draw);
  }
  EXPECT_EQ(clicks, 1);
}

TEST_F(Widgets, StateMarkAndHeadingReserveTheirBoxes) {
  apply_scale(theme_, 1, "", "", "", "");
  ui_.frame_in_window([&] {
    const float h = ImGui::GetTextLineHeight();
    const ImVec2 start = ImGui::GetCursorScreenPos();
    state_mark(true, theme_);
    EXPECT_FLOAT_EQ(ImGui::GetItemRectSize().x, h);
    EXPECT_FLOAT_EQ(ImGui::GetItemRectSize().y, h);
    EXPECT_FLOAT_EQ(ImGui::GetItemRectMin().y, start.y);
    eyebrow_tracked("ONLINE");
    // Bar and gap of 10, then each letter plus 2.2.
    float expect = 10;
    for (const char *c = "ONLINE"; *c; c++) expect += ImGui::CalcTextSize(c, c + 1).x + 2.2f;
    EXPECT_NEAR(ImGui::GetItemRectSize().x, expect, 0.01f);
  });
  EXPECT_TRUE(ui_.shows_text("ONLINE"));
}

TEST_F(Widgets, BackgroundScanlinesOnlyWhenTheThemeHasThem) {
  apply_scale(theme_, 1, "", "", "", "");
  auto fg_vertices = [&] {
    ImDrawData *d = ImGui::GetDrawData();
    int n = 0;
    for (int i = 0; i < d->CmdListsCount; i++)
      if (d->CmdLists[i] == ImGui::GetForegroundDrawList()) n = d->CmdLists[i]->VtxBuffer.Size;
    return n;
  };
  theme_.scanlines_on = 0;
  ui_.frame([] { draw_crt_background(ImVec2(0, 0), ImVec2(300, 30)); });
  EXPECT_EQ(fg_vertices(), 0);
  theme_.scanlines_on = 1;
  ui_.frame([] { draw_crt_background(ImVec2(0, 0), ImVec2(300, 30)); });
  // Ten lines (y = 0, 3, ..., 27), four vertices each.
  EXPECT_EQ(fg_vertices(), 40);
}

TEST_F(Widgets, ImageFitKeepsAspectOrReservesTheBox) {
  apply_scale(theme_, 1, "", "", "", "");
  ui_.frame_in_window([&] {
    image_fit(LauncherTexture{7, 64, 32}, 200, 200);
    EXPECT_FLOAT_EQ(ImGui::GetItemRectSize().x, 200);
    EXPECT_FLOAT_EQ(ImGui::GetItemRectSize().y, 100);
    image_fit(LauncherTexture{7, 10, 40}, 200, 80);
    EXPECT_FLOAT_EQ(ImGui::GetItemRectSize().x, 20);
    EXPECT_FLOAT_EQ(ImGui::GetItemRectSize().y, 80);
    image_fit(LauncherTexture{0, 64, 32}, 120, 90);
    EXPECT_FLOAT_EQ(ImGui::GetItemRectSize().x, 120);
    EXPECT_FLOAT_EQ(ImGui::GetItemRectSize().y, 90);
  });
}

// With the OpenGL back end running, the rebuilt atlas is uploaded as a new
// texture holding the emoji pixels (needs a display: xvfb-run).
TEST_F(Widgets, RebuildUploadsTheAtlasWhenTheOpenGLBackEndRuns) {
  VEXAL_REQUIRE_GL();
  ASSERT_TRUE(ImGui_ImplOpenGL3_Init("#version 330"));
  apply_scale(theme_, 1, "", "", "", "");
  const ImTextureID first = ImGui::GetIO().Fonts->TexID;
  EXPECT_NE(first, (ImTextureID) nullptr);
  EXPECT_TRUE(glIsTexture((GLuint)(intptr_t)first));
  theme_.font_size = 20;
  apply_scale(theme_, 1, "", "", "", "");
  const ImTextureID second = ImGui::GetIO().Fonts->TexID;
  ASSERT_NE(second, (ImTextureID) nullptr);
  GLint w = 0, h = 0;
  glBindTexture(GL_TEXTURE_2D, (GLuint)(intptr_t)second);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
  EXPECT_EQ(w, ImGui::GetIO().Fonts->TexWidth);
  EXPECT_EQ(h, ImGui::GetIO().Fonts->TexHeight);
  ImGui_ImplOpenGL3_Shutdown();
}

}  // namespace
