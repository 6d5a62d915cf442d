#define IMGUI_DEFINE_MATH_OPERATORS
#include "launcher/launcher_imgui_widgets.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "launcher/launcher_emoji.h"

#include <stb_truetype.h>

const LauncherTheme *g_th = nullptr;
std::vector<EmojiSprite> g_emoji_sprites;
std::unordered_map<std::string, int> g_emoji_lookup;
int g_emoji_px = 0;
uint64_t g_emoji_sprite_bytes = 0;
bool g_emoji_atlas_dirty = false;

namespace {

bool g_backend_logged = false;

// Main font: Latin-1 and the general punctuation dashes, quotes and ellipsis.
const ImWchar kRanges[] = {0x0020, 0x00FF, 0x2010, 0x2027, 0};
const ImWchar kSymbolRanges[] = {0x2000, 0x206F, 0x2190, 0x21FF, 0x2300, 0x23FF,
                                 0x2460, 0x24FF, 0x25A0, 0x25FF, 0x2600, 0x26FF,
                                 0x2700, 0x27BF, 0x2B00, 0x2BFF, 0};

bool file_opens(const char *path) {
  if (!path || !path[0]) return false;
  FILE *f = fopen(path, "rb");
  if (!f) return false;
  fclose(f);
  return true;
}

// ImGui stops the program on a font file it cannot parse, so a damaged file is
// checked first and then skipped like a missing one.
bool font_usable(const char *path) {
  if (!file_opens(path)) return false;
  FILE *f = fopen(path, "rb");
  if (!f) return false;
  std::vector<unsigned char> data;
  unsigned char chunk[65536];
  size_t n;
  while ((n = fread(chunk, 1, sizeof chunk, f)) > 0) data.insert(data.end(), chunk, chunk + n);
  fclose(f);
  if (data.size() < 12) return false;
  const int offset = stbtt_GetFontOffsetForIndex(data.data(), 0);
  stbtt_fontinfo info;
  return offset >= 0 && stbtt_InitFont(&info, data.data(), offset) != 0;
}

// Packed without the style's global alpha (the background and glow layers).
ImU32 u32(const LauncherColor &c) {
  return ImGui::ColorConvertFloat4ToU32(theme_color(c));
}
ImU32 u32a(const LauncherColor &c, float alpha) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, alpha));
}

const LauncherTheme &theme_in_force() {
  static const LauncherTheme fallback = launcher_theme_for(nullptr);
  return g_th ? *g_th : fallback;
}

void render_sprites(int px) {
  g_emoji_px = px;
  g_emoji_sprite_bytes = 0;
  for (EmojiSprite &s : g_emoji_sprites) {
    s.ready = false;
    s.pixels.clear();
    s.pixels.shrink_to_fit();
    s.width = s.height = 0;
    if (g_emoji_sprite_bytes > kEmojiSpriteByteLimit) continue;
    revoze_emoji_image img{};
    if (!revoze_emoji_render(s.text.data(), s.text.size(), px, &img)) continue;
    const size_t bytes = (size_t)img.width * img.height * 4;
    s.width = img.width;
    s.height = img.height;
    s.pixels.assign(img.pixels, img.pixels + bytes);
    s.ready = true;
    revoze_emoji_free(&img);
    g_emoji_sprite_bytes += bytes;
  }
}

}  // namespace

void emoji_sprites_clear() {
  g_emoji_sprites.clear();
  g_emoji_lookup.clear();
  g_emoji_sprite_bytes = 0;
  g_emoji_px = 0;
  g_emoji_atlas_dirty = false;
}

ImGuiStyle launcher_style(const LauncherTheme &t) {
  ImGuiStyle st;
  ImGui::StyleColorsDark(&st);
  st.WindowPadding = ImVec2(t.window_padding, t.window_padding);
  st.WindowRounding = st.ChildRounding = t.window_rounding;
  st.ChildBorderSize = st.FrameBorderSize = 1;
  st.FramePadding = st.ItemSpacing = ImVec2(t.spacing_x, t.spacing_y);
  st.FrameRounding = st.GrabRounding = t.frame_rounding;
  ImVec4 *c = st.Colors;
  c[ImGuiCol_WindowBg] = theme_color(t.bg_top);
  c[ImGuiCol_ChildBg] = c[ImGuiCol_PopupBg] = c[ImGuiCol_ScrollbarBg] = theme_color(t.panel);
  c[ImGuiCol_FrameBg] = c[ImGuiCol_Button] = theme_color(t.control);
  for (ImGuiCol k : {ImGuiCol_FrameBgHovered, ImGuiCol_FrameBgActive, ImGuiCol_ScrollbarGrabHovered,
                     ImGuiCol_ButtonHovered, ImGuiCol_Header, ImGuiCol_HeaderHovered})
    c[k] = theme_color(t.hover);
  c[ImGuiCol_Border] = c[ImGuiCol_ScrollbarGrab] = c[ImGuiCol_Separator] = theme_color(t.border);
  c[ImGuiCol_CheckMark] = c[ImGuiCol_ButtonActive] = c[ImGuiCol_HeaderActive] =
      theme_color(t.accent);
  c[ImGuiCol_Text] = theme_color(t.text);
  c[ImGuiCol_TextDisabled] = theme_color(t.text_muted);
  c[ImGuiCol_NavHighlight] = theme_color(t.focus);
  return st;
}

void apply_scale(const LauncherTheme &theme, float scale, const char *main_font,
                 const char *japanese_font, const char *symbol_font, const char *emoji_font) {
  (void)emoji_font;  // its glyphs lie above U+FFFF, beyond ImGui's 16-bit characters here
  ImGuiIO &io = ImGui::GetIO();
  ImFontAtlas *atlas = io.Fonts;
  atlas->Clear();
  if (scale <= 0) scale = 1;
  (void)scale;  // the theme's metrics are used unchanged; the atlas has no density setting
  const float size = theme.font_size;

  ImFontConfig base;
  base.OversampleH = base.OversampleV = 2;
  base.SizePixels = size;

  ImFont *main = nullptr;
  if (main_font && main_font[0]) {
    ImFontConfig cfg = base;
    if (font_usable(main_font)) main = atlas->AddFontFromFileTTF(main_font, size, &cfg, kRanges);
  }
  if (!main) {
    ImFontConfig cfg = base;
    main = atlas->AddFontDefault(&cfg);
  }
  if (font_usable(japanese_font)) {
    ImFontConfig cfg = base;
    cfg.MergeMode = true;
    atlas->AddFontFromFileTTF(japanese_font, size, &cfg, atlas->GetGlyphRangesJapanese());
  }
  if (font_usable(symbol_font)) {
    ImFontConfig cfg = base;
    cfg.MergeMode = true;
    cfg.PixelSnapH = true;
    atlas->AddFontFromFileTTF(symbol_font, size, &cfg, kSymbolRanges);
  }

  const int px = (int)(size + 0.5f);
  if (px != g_emoji_px) render_sprites(px);

  // ImGui sizes the atlas from the font glyphs alone and stops on a custom
  // rectangle it cannot place, so sprites beyond the renderer's 1024-pixel cap
  // get no glyph and the atlas is made wide enough for the widest one.
  bool any_rect = false;
  int widest = 0;
  for (EmojiSprite &s : g_emoji_sprites)
    if (s.ready && s.width <= kEmojiSpriteMaxSide && s.height <= kEmojiSpriteMaxSide)
      widest = std::max(widest, s.width);
  atlas->TexDesiredWidth = widest > 256 ? 4096 : 0;
  for (EmojiSprite &s : g_emoji_sprites) {
    s.rect_id = -1;
    if (!s.ready || !main || s.width > kEmojiSpriteMaxSide || s.height > kEmojiSpriteMaxSide)
      continue;
    s.rect_id = atlas->AddCustomRectFontGlyph(main, (ImWchar)s.glyph, s.width, s.height,
                                              (float)(s.width + 1),
                                              ImVec2(0, (size - s.height) * 0.5f));
    any_rect = true;
  }

  atlas->Build();
  if (any_rect) {
    unsigned char *pixels = nullptr;
    int aw = 0, ah = 0;
    atlas->GetTexDataAsRGBA32(&pixels, &aw, &ah);
    if (pixels) {
      for (const EmojiSprite &s : g_emoji_sprites) {
        if (!s.ready || s.rect_id < 0) continue;
        const ImFontAtlasCustomRect *r = atlas->GetCustomRectByIndex(s.rect_id);
        if (!r->IsPacked()) continue;
        const int rows = std::min<int>(s.height, r->Height);
        const int cols = std::min<int>(s.width, r->Width);
        for (int row = 0; row < rows; row++)
          memcpy(pixels + ((size_t)(r->Y + row) * aw + r->X) * 4,
                 s.pixels.data() + (size_t)row * s.width * 4, (size_t)cols * 4);
      }
    }
  }
  g_emoji_atlas_dirty = false;
  if (!g_backend_logged) {
    g_backend_logged = true;
    fprintf(stderr, "[rui] color emoji backend: %s; flags: %s\n", revoze_emoji_backend_name(),
            revoze_emoji_flags_available() ? "bundled sheet" : "provider");
  }
  if (io.BackendRendererUserData) {
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    ImGui_ImplOpenGL3_CreateFontsTexture();
  }
  ImGui::GetStyle() = launcher_style(theme);
}

std::string asset_under(const char *base_dir, const char *path) {
  std::string p = path ? path : "";
  std::replace(p.begin(), p.end(), '\\', '/');
  const bool drive = p.size() > 2 &&
                     ((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z')) &&
                     p[1] == ':' && (p[2] == '/' || p[2] == '\\');
  if (!p.empty() && (p[0] == '/' || drive)) return p;
  std::string base = base_dir ? base_dir : "";
  std::replace(base.begin(), base.end(), '\\', '/');
  if (!base.empty() && !p.empty() && base.back() != '/') base += '/';
  return base + p;
}

std::string asset(const char *path) {
  char *base = SDL_GetBasePath();
  std::string out = asset_under(base ? base : "", path);
  if (base) SDL_free(base);
  return out;
}

ImVec4 theme_color(const LauncherColor &c, float alpha_scale) {
  return ImVec4(c.r, c.g, c.b, c.a * alpha_scale);
}

ImU32 theme_color_u32(const LauncherColor &c, float alpha_scale) {
  return ImGui::GetColorU32(theme_color(c, alpha_scale));
}

bool pending_accent_button(const char *text, const char *id, bool pending, ImVec2 size,
                           const LauncherTheme &theme) {
  if (pending) {
    ImGui::PushStyleColor(ImGuiCol_Button, theme_color(theme.accent));
    ImGui::PushStyleColor(ImGuiCol_ButtonHovered, theme_color(theme.accent));
    ImGui::PushStyleColor(ImGuiCol_ButtonActive, theme_color(theme.accent));
  }
  const std::string label = std::string(text ? text : "") + "###" + (id ? id : "");
  const bool clicked = ImGui::Button(label.c_str(), size);
  if (pending) ImGui::PopStyleColor(3);
  return clicked;
}

void state_mark(bool ok, const LauncherTheme &theme) {
  const float h = ImGui::GetTextLineHeight();
  const ImVec2 p = ImGui::GetCursorScreenPos();
  ImDrawList *dl = ImGui::GetWindowDrawList();
  const float x = p.x, y = p.y;
  if (ok) {
    const ImU32 c = u32(theme.good);
    dl->AddLine(ImVec2(x + 0.16f * h, y + 0.5f * h), ImVec2(x + 0.40f * h, y + 0.76f * h), c, 2);
    dl->AddLine(ImVec2(x + 0.40f * h, y + 0.76f * h), ImVec2(x + 0.84f * h, y + 0.24f * h), c, 2);
  } else {
    const ImU32 c = u32(theme.bad);
    dl->AddLine(ImVec2(x + 0.22f * h, y + 0.26f * h), ImVec2(x + 0.78f * h, y + 0.74f * h), c, 2);
    dl->AddLine(ImVec2(x + 0.78f * h, y + 0.26f * h), ImVec2(x + 0.22f * h, y + 0.74f * h), c, 2);
  }
  ImGui::Dummy(ImVec2(h, h));
}

void eyebrow_tracked(const char *text) {
  const LauncherTheme &t = theme_in_force();
  const float h = ImGui::GetTextLineHeight();
  const ImVec2 p = ImGui::GetCursorScreenPos();
  ImDrawList *dl = ImGui::GetWindowDrawList();
  const ImU32 col = u32(t.heading);
  dl->AddRectFilled(ImVec2(p.x, p.y + 0.12f * h), ImVec2(p.x + 3, p.y + 0.9f * h), col, 1.5f);
  float pen = p.x + 10;
  for (const char *c = text ? text : ""; *c; c++) {
    dl->AddText(ImVec2(pen, p.y), col, c, c + 1);
    pen += ImGui::CalcTextSize(c, c + 1).x + 2.2f;
  }
  ImGui::Dummy(ImVec2(pen - p.x, h));
  ImGui::Spacing();
}

void draw_crt_background(ImVec2 p, ImVec2 s) {
  const LauncherTheme &t = theme_in_force();
  ImDrawList *bg = ImGui::GetBackgroundDrawList();
  const ImU32 c0 = u32(t.bg_top), c1 = u32(t.bg_mid);
  const float m = p.y + 0.42f * s.y;
  bg->AddRectFilledMultiColor(p, ImVec2(p.x + s.x, m), c0, c0, c1, c1);
  bg->AddRectFilledMultiColor(ImVec2(p.x, m), p + s, c1, c1, c0, c0);
  const ImU32 glow = u32a(t.accent, 0.1f * t.accent.a), clear = u32a(t.accent, 0);
  bg->AddRectFilledMultiColor(p, ImVec2(p.x + s.x, p.y + 90), glow, glow, clear, clear);
  if (t.scanlines_on) {
    ImDrawList *fg = ImGui::GetForegroundDrawList();
    const ImU32 sc = u32(t.scanline_color);
    for (float y = p.y; y < p.y + s.y; y += 3) fg->AddLine(ImVec2(p.x, y), ImVec2(p.x + s.x, y), sc, 1);
  }
}

bool neon_cta(const char *id, const char *label, ImVec2 size, bool enabled, bool play_icon) {
  const LauncherTheme &t = theme_in_force();
  const ImVec2 p = ImGui::GetCursorScreenPos();
  const float r = t.frame_rounding;
  const LauncherColor &accent = t.accent;
  if (!enabled) ImGui::BeginDisabled(true);
  const bool clicked = ImGui::InvisibleButton(id, size);
  const bool hovered = enabled && ImGui::IsItemHovered();
  const bool focused = ImGui::IsItemFocused();
  ImDrawList *dl = ImGui::GetWindowDrawList();
  const ImVec2 q = p + size;
  const float g = hovered ? 0.16f : 0.10f;
  for (int n = 6; n >= 1; n--) {
    const float grow = 2.0f * n;
    dl->AddRectFilled(p - ImVec2(grow, grow), q + ImVec2(grow, grow),
                      u32a(accent, (7 - n) * g / 6 * accent.a), r + grow);
  }
  dl->AddRectFilled(p, q, u32(t.cta_base), r);
  dl->PushClipRect(p, q, true);
  dl->AddRectFilledMultiColor(p, q, u32(accent), u32(accent), u32(t.cta_base), u32(t.cta_base));
  dl->PopClipRect();
  dl->AddRect(p, q, u32a(accent, (hovered ? 0.9f : 0.5f) * accent.a), r, 0, 1);
  if (focused)
    dl->AddRect(p - ImVec2(2, 2), q + ImVec2(2, 2), u32(t.focus), r + 2, 0, t.focus_ring_width);
  const float w = ImGui::CalcTextSize(label).x;
  const float extra = play_icon ? 21.0f : 0.0f;
  const float x0 = p.x + (size.x - (w + extra)) * 0.5f;
  const float mid = p.y + size.y * 0.5f;
  float text_x = x0;
  if (play_icon) {
    dl->AddTriangleFilled(ImVec2(x0, mid - 6.05f), ImVec2(x0, mid + 6.05f), ImVec2(x0 + 11, mid),
                          u32(t.cta_text));
    text_x = x0 + 21;
  }
  dl->AddText(ImVec2(text_x, mid - ImGui::GetTextLineHeight() * 0.5f), u32(t.cta_text),
              label ? label : "");
  if (!enabled) ImGui::EndDisabled();
  return clicked && enabled;
}

int elide_left(const char *text, float max_width, char *out, size_t out_size) {
  if (!out || out_size == 0) return 0;
  const char *s = text ? text : "";
  if (ImGui::CalcTextSize(s).x <= max_width) {
    snprintf(out, out_size, "%s", s);
    return (int)strlen(out);
  }
  char work[320];
  const size_t n = strlen(s);
  for (size_t i = 1; i < n; i++) {
    snprintf(work, sizeof work, "\xE2\x80\xA6%s", s + i);
    if (ImGui::CalcTextSize(work).x <= max_width) {
      snprintf(out, out_size, "%s", work);
      return (int)strlen(out);
    }
  }
  snprintf(out, out_size, "%s", "\xE2\x80\xA6");
  return (int)strlen(out);
}

void image_fit(const LauncherTexture &tex, float max_w, float max_h) {
  if (tex.width > 0 && tex.height > 0 && tex.id != 0) {
    const float k = std::min(max_w / tex.width, max_h / tex.height);
    ImGui::Image((ImTextureID)(intptr_t)tex.id, ImVec2(tex.width * k, tex.height * k),
                 ImVec2(0, 0), ImVec2(1, 1));
  } else {
    ImGui::Dummy(ImVec2(max_w, max_h));
  }
}

namespace {
std::unordered_map<ImGuiID, float> g_fit_heights;
std::vector<ImGuiID> g_fit_stack;
}  // namespace

bool begin_fit_child(const char *id, float width, bool border, ImGuiWindowFlags flags,
                     float first_height) {
  const ImGuiID key = ImGui::GetID(id);
  auto it = g_fit_heights.find(key);
  const float h = it != g_fit_heights.end() ? it->second : first_height;
  g_fit_stack.push_back(key);
  return ImGui::BeginChild(id, ImVec2(width, h), border, flags | ImGuiWindowFlags_NoScrollbar);
}

void end_fit_child() {
  ImGuiWindow *w = ImGui::GetCurrentWindow();
  if (!g_fit_stack.empty()) {
    const float content = w->DC.CursorMaxPos.y - w->Pos.y + w->Scroll.y + w->WindowPadding.y;
    g_fit_heights[g_fit_stack.back()] = std::max(1.0f, std::floor(content + 0.5f));
    g_fit_stack.pop_back();
  }
  ImGui::EndChild();
}

void emoji_restore(const char *display, char *out) {
  if (!out) return;
  const size_t kCap = 1023;
  size_t o = 0;
  const auto *t = reinterpret_cast<const unsigned char *>(display ? display : "");
  const size_t n = strlen(reinterpret_cast<const char *>(t));
  size_t i = 0;
  while (i < n && o < kCap) {
    const unsigned char b = t[i];
    size_t len = 1;
    if (b >= 0xC0 && b <= 0xDF && i + 2 <= n) len = 2;
    else if (b >= 0xE0 && b <= 0xEF && i + 3 <= n) len = 3;
    else if (b >= 0xF0 && b <= 0xF7 && i + 4 <= n) len = 4;
    const unsigned char *piece = t + i;
    size_t piece_len = len;
    if (len == 3) {
      // Sprite glyphs are 3-byte characters of the private-use area.
      const int32_t cp = (b & 0x0F) << 12 | (t[i + 1] & 0x3F) << 6 | (t[i + 2] & 0x3F);
      const int32_t index = cp - kEmojiGlyphBase;
      if (index >= 0 && index < (int32_t)g_emoji_sprites.size()) {
        const std::string &seq = g_emoji_sprites[index].text;
        piece = reinterpret_cast<const unsigned char *>(seq.data());
        piece_len = seq.size();
      }
    }
    if (piece_len > 1 && o + piece_len > kCap) break;
    memcpy(out + o, piece, piece_len);
    o += piece_len;
    i += len;
  }
  out[o] = 0;
}
