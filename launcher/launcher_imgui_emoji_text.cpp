#include "launcher/launcher_imgui_emoji_text.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "launcher/launcher_emoji.h"
#include "launcher/launcher_imgui_widgets.h"

namespace {

// Copies n bytes as far as they fit (leaving room for the NUL); false when cut.
bool append(char *out, size_t size, size_t &o, const char *src, size_t n) {
  const size_t room = size - 1 - o;
  const size_t k = n < room ? n : room;
  memcpy(out + o, src, k);
  o += k;
  return k == n;
}

// The sprite for a sequence, made and rendered on first sight; -1 when it has
// no picture.
int sprite_for(const char *seq, size_t len) {
  if (g_emoji_px <= 0) return -1;
  const std::string key(seq, len);
  auto it = g_emoji_lookup.find(key);
  if (it != g_emoji_lookup.end()) return g_emoji_sprites[it->second].ready ? it->second : -1;
  if ((int)g_emoji_sprites.size() >= kEmojiSpriteMax || g_emoji_sprite_bytes > kEmojiSpriteByteLimit)
    return -1;
  const int index = (int)g_emoji_sprites.size();
  EmojiSprite s;
  s.text = key;
  s.glyph = kEmojiGlyphBase + index;
  revoze_emoji_image img{};
  if (revoze_emoji_render(seq, len, g_emoji_px, &img)) {
    const size_t bytes = (size_t)img.width * img.height * 4;
    s.width = img.width;
    s.height = img.height;
    s.pixels.assign(img.pixels, img.pixels + bytes);
    s.ready = true;
    revoze_emoji_free(&img);
    g_emoji_atlas_dirty = true;
    g_emoji_sprite_bytes += bytes;
  }
  g_emoji_sprites.push_back(std::move(s));
  g_emoji_lookup.emplace(key, index);
  return g_emoji_sprites[index].ready ? index : -1;
}

int upper_letter(char c) {
  if (c >= 'a' && c <= 'z') c = (char)(c - 'a' + 'A');
  return c >= 'A' && c <= 'Z' ? c : 0;
}

}  // namespace

char *emoji_display(const char *text, char *out, size_t size) {
  if (!out || size == 0) return out;
  const char *t = text ? text : "";
  const size_t n = strlen(t);
  size_t o = 0, pos = 0;
  while (pos < n) {
    size_t start = 0, len = 0;
    if (!revoze_emoji_scan(t, n, pos, &start, &len)) {
      append(out, size, o, t + pos, n - pos);
      break;
    }
    if (!append(out, size, o, t + pos, start - pos)) break;
    const int index = sprite_for(t + start, len);
    if (index >= 0) {
      // Sprite glyphs are 16-bit private-use characters: three UTF-8 bytes.
      const unsigned cp = (unsigned)g_emoji_sprites[index].glyph;
      const char utf8[3] = {(char)(0xE0 | cp >> 12), (char)(0x80 | ((cp >> 6) & 0x3F)),
                            (char)(0x80 | (cp & 0x3F))};
      const size_t k = sizeof utf8;
      if (o + k + 1 > size) break;  // the code point is written whole or not at all
      append(out, size, o, utf8, k);
    } else if (!append(out, size, o, t + start, len)) {
      break;
    }
    pos = start + len;
  }
  out[o] = 0;
  return out + o;
}

int emoji_input_callback(ImGuiInputTextCallbackData *data) {
  if (!data || data->EventFlag != ImGuiInputTextFlags_CallbackEdit) return 0;
  char restored[1024], shown[1024];
  emoji_restore(data->Buf, restored);
  emoji_display(restored, shown, sizeof shown);
  if (strcmp(shown, data->Buf) == 0) return 0;
  const size_t len = strlen(shown);
  if ((int)len >= data->BufSize) return 0;
  int cursor = data->CursorPos;
  if (cursor < 0) cursor = 0;
  if (cursor > data->BufTextLen) cursor = data->BufTextLen;
  if (cursor > 1023) cursor = 1023;
  char head[1024];
  memcpy(head, data->Buf, (size_t)cursor);
  head[cursor] = 0;
  char head_restored[1024], head_shown[1024];
  emoji_restore(head, head_restored);
  const int new_cursor =
      (int)(emoji_display(head_restored, head_shown, sizeof head_shown) - head_shown);
  data->DeleteChars(0, data->BufTextLen);
  data->InsertChars(0, shown);
  data->CursorPos = data->SelectionStart = data->SelectionEnd = new_cursor;
  return 0;
}

void np_draw_country_flag(const LauncherTheme &theme, const char *code) {
  if (!code || !code[0] || !code[1] || code[2]) return;
  const int a = upper_letter(code[0]), b = upper_letter(code[1]);
  if (!a || !b) return;
  const bool emoji = revoze_emoji_flags_has((char)a, (char)b) ||
                     (revoze_emoji_backend_available() &&
                      strcmp(revoze_emoji_backend_name(), "directwrite") != 0);
  if (emoji) {
    // Regional indicator symbols U+1F1E6 + letter.
    char seq[9] = {'\xF0', '\x9F', '\x87', (char)(0xA6 + (a - 'A')),
                   '\xF0', '\x9F', '\x87', (char)(0xA6 + (b - 'A')), 0};
    char shown[32];
    emoji_display(seq, shown, sizeof shown);
    ImGui::TextUnformatted(shown);
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("%c%c", a, b);
  } else {
    ImGui::TextColored(theme_color(theme.text_muted), "[%c%c]", a, b);
  }
  ImGui::SameLine(0, 6);
}
