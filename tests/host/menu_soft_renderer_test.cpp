#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "host/revoze_runtime_ui_soft.h"
#include "menu_test_host.h"

namespace {

// Default palette, opaque.
constexpr uint32_t kSel = 0xff242f46u, kSep = 0xff2b3550u, kAccent = 0xff9a5cffu,
                   kDim = 0xff8690a8u, kText = 0xffebedf6u;

// The panel (alpha 238) over white dimmed by the default backdrop (0x7d).
constexpr uint32_t blend238(uint32_t c) {
  return (238 * c + 17 * 0x7d) / 255;
}
constexpr uint32_t kPanel =
    0xff000000u | blend238(0x13) << 16 | blend238(0x1a) << 8 | blend238(0x28);

// A few glyphs of the 5x7 font (rows from the top, bit 4 leftmost).
const std::map<char, std::vector<uint8_t>> kGlyphs = {
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}},
    {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
    {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}},
    {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
    {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
    {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}},
    {'?', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x00, 0x04}},
    {'~', {0x0E, 0x11, 0x02, 0x04, 0x04, 0x00, 0x04}},  // the fallback glyph
    {'>', {0x08, 0x04, 0x02, 0x01, 0x02, 0x04, 0x08}},
};

struct Frame {
  int w, h, stride_px;
  std::vector<uint32_t> px;
  Frame(int w_, int h_, uint32_t fill = 0xffffffffu, int pad = 0)
      : w(w_), h(h_), stride_px(w_ + pad), px((size_t)(w_ + pad) * h_, fill) {}
  uint32_t at(int x, int y) const { return px[(size_t)y * stride_px + x]; }
  void render(RevozeRuntimeUi *ui) {
    revoze_runtime_ui_render_argb8888(ui, px.data(), w, h, stride_px * 4);
  }
  // The glyph's set pixels (scale s) carry the colour.
  bool glyph(int x, int y, char c, uint32_t color, int s = 1) const {
    const std::vector<uint8_t> &g = kGlyphs.at(c);
    for (int r = 0; r < 7; ++r)
      for (int k = 0; k < 5; ++k)
        if (g[r] & (0x10 >> k))
          for (int dy = 0; dy < s; ++dy)
            for (int dx = 0; dx < s; ++dx)
              if (at(x + k * s + dx, y + r * s + dy) != color) return false;
    return true;
  }
};

std::vector<std::string> g_labels;

struct Menu {
  MenuTestHost host;
  std::vector<RevozeRuntimeUiItem> items;
  RevozeRuntimeUi *ui = nullptr;
  void build(const char *subtitle = nullptr, const char *theme = nullptr) {
    RevozeRuntimeUiDesc d = host.desc(items.data(), items.size());
    d.subtitle = subtitle;
    d.theme_key = theme;
    ui = revoze_runtime_ui_create(&d);
  }
  ~Menu() { revoze_runtime_ui_destroy(ui); }
};

RevozeRuntimeUiItem toggle(const char *id, const char *label, const char *path = "P") {
  RevozeRuntimeUiItem it{};
  it.id = id;
  it.path = path;
  it.label = label;
  it.kind = REVOZE_RUNTIME_UI_TOGGLE;
  it.max = 1;
  return it;
}

TEST(MenuSoftRenderer, ScaleAndPanelGeometry) {
  struct Case {
    int w, h, scale, px, pw;
  } cases[] = {{100, 223, 1, 6, 88}, {300, 447, 1, 28, 244}, {600, 448, 2, 56, 488}};
  for (const Case &c : cases) {
    Menu m;
    m.items = {toggle("a", "A")};
    m.build();
    revoze_runtime_ui_open(m.ui);
    Frame f(c.w, c.h);
    f.render(m.ui);
    const int s = c.scale, top = 6 * s;
    // The accent outline, s thick, frames the panel.
    EXPECT_EQ(f.at(c.px, top), kAccent) << c.h;
    EXPECT_EQ(f.at(c.px + s - 1, top + s - 1), kAccent) << c.h;
    EXPECT_EQ(f.at(c.px + c.pw - 1, c.h - 6 * s - 1), kAccent) << c.h;
    EXPECT_NE(f.at(c.px - 1, top), kAccent) << c.h;
    EXPECT_NE(f.at(c.px + c.pw, top), kAccent) << c.h;
    EXPECT_NE(f.at(c.px + s, top + s), kAccent) << c.h;
    // The section row is selected: its bar starts at (px + 4s, 38s - 3s).
    EXPECT_EQ(f.at(c.px + 4 * s, 35 * s), kSel) << c.h;
    EXPECT_EQ(f.at(c.px + 4 * s, 35 * s - 1), kPanel) << c.h;
    // Header separator at 30s from tl.
    EXPECT_EQ(f.at(c.px + 8 * s, 30 * s), kSep) << c.h;
    // Title "Settings" in accent at (tl, 14s).
    EXPECT_TRUE(f.glyph(c.px + 8 * s, 14 * s, 'S', kAccent, s)) << c.h;
  }
}

TEST(MenuSoftRenderer, BackdropDim) {
  struct Case {
    float dim;
    uint32_t expect;
  } cases[] = {{0.5882353f, 0xff7d7d7du},  // alpha 130 over white
               {1.0f, 0xff232323u},        // alpha 220
               {0.0f, 0xffffffffu}};
  for (const Case &c : cases) {
    Menu m;
    m.items = {toggle("a", "A")};
    m.build();
    revoze_runtime_ui_set_backdrop(m.ui, c.dim, 1.0f);
    revoze_runtime_ui_open(m.ui);
    Frame f(256, 224);
    f.render(m.ui);
    EXPECT_EQ(f.at(0, 0), c.expect) << c.dim;
    EXPECT_EQ(f.at(255, 223), c.expect) << c.dim;
  }
  // Panel opacity 0 lets the dimmed game show inside the panel.
  Menu m;
  m.items = {toggle("a", "A")};
  m.build();
  revoze_runtime_ui_set_backdrop(m.ui, 0.5882353f, 0.0f);
  revoze_runtime_ui_open(m.ui);
  Frame f(256, 224);
  f.render(m.ui);
  EXPECT_EQ(f.at(20, 100), 0xff7d7d7du);
}

TEST(MenuSoftRenderer, ScrollsToSelectedRow) {
  Menu m;
  g_labels.clear();
  for (int i = 0; i < 20; ++i) g_labels.push_back(std::string(1, (char)('A' + i)));
  for (int i = 0; i < 20; ++i) m.items.push_back(toggle(g_labels[i].c_str(), g_labels[i].c_str()));
  m.build();
  for (const std::string &l : g_labels) m.host.values[l] = 1;
  revoze_runtime_ui_open_section(m.ui, "P");
  m.ui->row = 15;
  Frame f(256, 224);
  f.render(m.ui);
  const int tl = 14, rl = 242;
  // Rows 6 (G) to 15 (P); row 15 carries the bar and the bright colours.
  EXPECT_TRUE(f.glyph(tl, 38, 'G', kDim));
  EXPECT_TRUE(f.glyph(tl, 38 + 9 * 15, 'P', kText));
  EXPECT_EQ(f.at(10, 38 + 9 * 15 - 3), kSel);
  EXPECT_EQ(f.at(10, 38 + 8 * 15 - 3), kPanel);
  // Value "On" right-aligned: O at rl - 12, accent on the selected row.
  EXPECT_TRUE(f.glyph(rl - 12, 38 + 9 * 15, 'O', kAccent));
  EXPECT_TRUE(f.glyph(rl - 12, 38, 'O', kDim));
  // Footer separator at ft - 4 = 190 - 4.
  EXPECT_EQ(f.at(tl, 186), kSep);
}

TEST(MenuSoftRenderer, SectionAndFolderRows) {
  Menu m;
  m.items = {toggle("a", "A", "Alpha"), toggle("b", "B", "Beta/Sub")};
  m.build();
  revoze_runtime_ui_open(m.ui);
  Frame f(256, 224);
  f.render(m.ui);
  EXPECT_TRUE(f.glyph(14, 38, 'A', kText));         // selected section
  EXPECT_TRUE(f.glyph(242 - 5, 38, '>', kAccent));  // its arrow
  EXPECT_TRUE(f.glyph(14, 53, 'B', kDim));
  EXPECT_TRUE(f.glyph(242 - 5, 53, '>', kDim));
  // On a folder row the footer offers to open it; the header names the page.
  revoze_runtime_ui_open_section(m.ui, "Beta");
  Frame g(256, 224);
  g.render(m.ui);
  EXPECT_TRUE(g.glyph(14, 38, 'S', kText));      // folder "Sub"
  EXPECT_TRUE(g.glyph(14, 190 + 3, 'E', kDim));  // "ENTER OPEN  ESC BACK"
  EXPECT_TRUE(g.glyph(14 + 6 * 6, 190 + 3, 'O', kDim));
  // On the section list the general hint shows ("UP/DOWN ...").
  EXPECT_TRUE(f.glyph(14, 190 + 3, 'U', kDim));
}

TEST(MenuSoftRenderer, SubtitleWrapsAndMovesRows) {
  Menu fits, wraps;
  fits.items = {toggle("a", "A")};
  fits.build("SUB");
  wraps.items = {toggle("a", "A")};
  wraps.build("A VERY LONG SUBTITLE THAT CANNOT FIT BESIDE");
  for (Menu *m : {&fits, &wraps}) revoze_runtime_ui_open(m->ui);
  Frame f(256, 224), g(256, 224);
  f.render(fits.ui);
  g.render(wraps.ui);
  EXPECT_TRUE(f.glyph(242 - 18, 14, 'S', kDim));  // right-aligned "SUB"
  EXPECT_EQ(f.at(10, 35), kSel);
  EXPECT_EQ(g.at(10, 35), kPanel);
  EXPECT_EQ(g.at(10, 45), kSel);            // rows 10 lower
  EXPECT_EQ(g.at(14, 40), kSep);            // separator 10 lower
  EXPECT_TRUE(g.glyph(14, 24, 'A', kDim));  // subtitle on the second line, clamped to tl
}

TEST(MenuSoftRenderer, TextCaseFallbackAndUtf8) {
  Menu m;
  m.items = {toggle("a",
                    "a\xc3\xa9"
                    "b~")};
  m.build();
  m.host.values["a"] = 0;
  revoze_runtime_ui_open_section(m.ui, "P");
  Frame f(256, 224);
  f.render(m.ui);
  EXPECT_TRUE(f.glyph(14, 38, 'A', kText));
  EXPECT_TRUE(f.glyph(20, 38, 'B', kText));  // the two UTF-8 bytes leave no gap
  EXPECT_TRUE(f.glyph(26, 38, '~', kText));  // tilde: the fallback glyph
}

TEST(MenuSoftRenderer, StatusCountsDownOnlyWhileDrawn) {
  Menu m;
  m.items = {toggle("a", "A")};
  m.build();
  m.host.values["a"] = 0;
  revoze_runtime_ui_open_section(m.ui, "P");
  press(m.ui, REVOZE_RUNTIME_UI_INPUT_RIGHT);
  ASSERT_EQ(m.ui->status_frames, 90u);
  Frame f(256, 224);
  f.render(m.ui);
  EXPECT_EQ(m.ui->status_frames, 89u);
  // "Saved" right-aligned to rl at pb - 12 = 206.
  EXPECT_TRUE(f.glyph(242 - 30, 206, 'S', kAccent));
  revoze_runtime_ui_close(m.ui);
  f.render(m.ui);
  EXPECT_EQ(m.ui->status_frames, 89u);
  revoze_runtime_ui_open(m.ui);
  for (int i = 0; i < 89; ++i) f.render(m.ui);
  EXPECT_EQ(m.ui->status_frames, 0u);
  Frame g(256, 224);
  g.render(m.ui);
  EXPECT_FALSE(g.glyph(242 - 30, 206, 'S', kAccent));
}

TEST(MenuSoftRenderer, ToastLinesAndBox) {
  Menu m;
  m.items = {toggle("a", "A")};
  m.build();
  std::string body;
  for (int i = 0; i < 12; ++i) body += "B\n";
  revoze_runtime_ui_set_toast(m.ui, "A", body.c_str());
  Frame f(256, 224);
  f.render(m.ui);  // closed menu: only the toast
  // 8 lines: box height 9 * 8 + 6 = 78 from y 4; width 5 + 8 = 13 wide... at least 1 char.
  const int bw = 6 + 8, bx = (256 - bw) / 2;
  EXPECT_EQ(f.at(bx, 4), kAccent);
  EXPECT_EQ(f.at(bx, 4 + 78 - 1), kAccent);
  EXPECT_EQ(f.at(bx, 4 + 78), 0xffffffffu);
  EXPECT_TRUE(f.glyph(bx + 4, 8, 'A', kAccent));
  EXPECT_TRUE(f.glyph(bx + 4, 8 + 9 * 7, 'B', kText));
  EXPECT_EQ(f.at(0, 0), 0xffffffffu);  // no backdrop while closed

  revoze_runtime_ui_set_toast(m.ui, "", "B\nB\n");  // trailing line feed adds no line
  Frame g(256, 224);
  g.render(m.ui);
  EXPECT_EQ(g.at(bx, 4 + 24 - 1), kAccent);
  EXPECT_EQ(g.at(bx, 4 + 24), 0xffffffffu);
  EXPECT_TRUE(g.glyph(bx + 4, 8, 'B', kText));  // no title: text colour
}

TEST(MenuSoftRenderer, ThemeAndStride) {
  Menu m;
  m.items = {toggle("a", "A")};
  m.build(nullptr, "PELLOR-classic");
  revoze_runtime_ui_open(m.ui);
  Frame f(256, 224, 0xffffffffu, 8);  // 8 pixels of row padding
  f.render(m.ui);
  EXPECT_EQ(f.at(6, 6), 0xffe43127u);
  EXPECT_EQ(f.at(256 + 3, 100), 0xffffffffu);                                   // padding untouched
  revoze_runtime_ui_render_argb8888(m.ui, f.px.data(), 256, 224, 256 * 4 - 1);  // refused
  revoze_runtime_ui_render_argb8888(nullptr, f.px.data(), 256, 224, 256 * 4);
}

}  // namespace
