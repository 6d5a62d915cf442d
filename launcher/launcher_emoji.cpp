#include "launcher/launcher_emoji.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "launcher/launcher_gl.h"

namespace {

struct Range {
  uint32_t lo, hi;
};

// Shown as emoji by default.
constexpr Range kPresentation[] = {
    {0x231A, 0x231B},   {0x23E9, 0x23EC},   {0x23F0, 0x23F0},   {0x23F3, 0x23F3},
    {0x25FD, 0x25FE},   {0x2614, 0x2615},   {0x2648, 0x2653},   {0x267F, 0x267F},
    {0x2693, 0x2693},   {0x26A1, 0x26A1},   {0x26AA, 0x26AB},   {0x26BD, 0x26BE},
    {0x26C4, 0x26C5},   {0x26CE, 0x26CE},   {0x26D4, 0x26D4},   {0x26EA, 0x26EA},
    {0x26F2, 0x26F3},   {0x26F5, 0x26F5},   {0x26FA, 0x26FA},   {0x26FD, 0x26FD},
    {0x2705, 0x2705},   {0x270A, 0x270B},   {0x2728, 0x2728},   {0x274C, 0x274C},
    {0x274E, 0x274E},   {0x2753, 0x2755},   {0x2757, 0x2757},   {0x2795, 0x2797},
    {0x27B0, 0x27B0},   {0x27BF, 0x27BF},   {0x2B1B, 0x2B1C},   {0x2B50, 0x2B50},
    {0x2B55, 0x2B55},   {0x1F004, 0x1F004}, {0x1F0CF, 0x1F0CF}, {0x1F18E, 0x1F18E},
    {0x1F191, 0x1F19A}, {0x1F201, 0x1F201}, {0x1F21A, 0x1F21A}, {0x1F22F, 0x1F22F},
    {0x1F232, 0x1F236}, {0x1F238, 0x1F23A}, {0x1F250, 0x1F251}, {0x1F300, 0x1F64F},
    {0x1F680, 0x1F6FF}, {0x1F7E0, 0x1F7EB}, {0x1F900, 0x1F9FF}, {0x1FA70, 0x1FAFF},
};

// Shown as text unless followed by U+FE0F.
constexpr Range kTextDefault[] = {
    {0xA9, 0xA9},       {0xAE, 0xAE},       {0x203C, 0x203C},   {0x2049, 0x2049},
    {0x2122, 0x2122},   {0x2139, 0x2139},   {0x2194, 0x2199},   {0x21A9, 0x21AA},
    {0x2328, 0x2328},   {0x23CF, 0x23CF},   {0x23ED, 0x23EF},   {0x23F1, 0x23F2},
    {0x23F8, 0x23FA},   {0x24C2, 0x24C2},   {0x25AA, 0x25AB},   {0x25B6, 0x25B6},
    {0x25C0, 0x25C0},   {0x25FB, 0x25FC},   {0x2600, 0x2604},   {0x260E, 0x260E},
    {0x2611, 0x2611},   {0x2618, 0x2618},   {0x261D, 0x261D},   {0x2620, 0x2620},
    {0x2622, 0x2623},   {0x2626, 0x2626},   {0x262A, 0x262A},   {0x262E, 0x262F},
    {0x2638, 0x263A},   {0x2640, 0x2640},   {0x2642, 0x2642},   {0x265F, 0x2660},
    {0x2663, 0x2663},   {0x2665, 0x2666},   {0x2668, 0x2668},   {0x267B, 0x267B},
    {0x267E, 0x267E},   {0x2692, 0x2692},   {0x2694, 0x2697},   {0x2699, 0x2699},
    {0x269B, 0x269C},   {0x26A0, 0x26A0},   {0x26A2, 0x26A7},   {0x26B0, 0x26B1},
    {0x26C8, 0x26CD},   {0x26CF, 0x26CF},   {0x26D1, 0x26D1},   {0x26D3, 0x26D3},
    {0x26E9, 0x26E9},   {0x26EB, 0x26F1},   {0x26F4, 0x26F4},   {0x26F7, 0x26F9},
    {0x2702, 0x2704},   {0x2708, 0x2709},   {0x270C, 0x270D},   {0x270F, 0x270F},
    {0x2712, 0x2712},   {0x2714, 0x2714},   {0x2716, 0x2716},   {0x271D, 0x271D},
    {0x2721, 0x2721},   {0x2733, 0x2734},   {0x2744, 0x2744},   {0x2747, 0x2747},
    {0x2763, 0x2764},   {0x27A1, 0x27A1},   {0x2934, 0x2935},   {0x2B05, 0x2B07},
    {0x3030, 0x3030},   {0x303D, 0x303D},   {0x3297, 0x3297},   {0x3299, 0x3299},
    {0x1F170, 0x1F171}, {0x1F17E, 0x1F17F}, {0x1F202, 0x1F202}, {0x1F237, 0x1F237},
};

template <size_t N>
bool in_set(const Range (&set)[N], uint32_t c) {
  for (const Range &r : set)
    if (c >= r.lo && c <= r.hi) return true;
  return false;
}

bool is_regional(uint32_t c) { return c >= 0x1F1E6 && c <= 0x1F1FF; }
bool is_skin_tone(uint32_t c) { return c >= 0x1F3FB && c <= 0x1F3FF; }
bool is_tag(uint32_t c) { return c >= 0xE0020 && c <= 0xE007E; }
bool is_keycap_base(uint32_t c) { return c == '#' || c == '*' || (c >= '0' && c <= '9'); }
bool is_cont(unsigned char b) { return (b & 0xC0) == 0x80; }

// One code point at p (n > 0 bytes left); malformed input is U+FFFD of 1 byte.
uint32_t decode(const unsigned char *p, size_t n, size_t *len) {
  const unsigned char b = p[0];
  if (b < 0x80) {
    *len = 1;
    return b;
  }
  if (b >= 0xC0 && b <= 0xDF && n >= 2 && is_cont(p[1])) {
    *len = 2;
    return (uint32_t)(b & 0x1F) << 6 | (p[1] & 0x3F);
  }
  if (b >= 0xE0 && b <= 0xEF && n >= 3 && is_cont(p[1]) && is_cont(p[2])) {
    *len = 3;
    return (uint32_t)(b & 0x0F) << 12 | (uint32_t)(p[1] & 0x3F) << 6 | (p[2] & 0x3F);
  }
  if (b >= 0xF0 && b <= 0xF7 && n >= 4 && is_cont(p[1]) && is_cont(p[2]) && is_cont(p[3])) {
    *len = 4;
    return (uint32_t)(b & 0x07) << 18 | (uint32_t)(p[1] & 0x3F) << 12 |
           (uint32_t)(p[2] & 0x3F) << 6 | (p[3] & 0x3F);
  }
  *len = 1;
  return 0xFFFD;
}

// The code point at pos, or none past the end.
bool peek(const unsigned char *t, size_t n, size_t pos, uint32_t *c, size_t *len) {
  if (pos >= n) return false;
  *c = decode(t + pos, n - pos, len);
  return true;
}

// Byte length of the emoji element starting at pos; 0 when none starts here.
size_t element_at(const unsigned char *t, size_t n, size_t pos) {
  uint32_t c, d;
  size_t e, k;
  if (!peek(t, n, pos, &c, &e)) return 0;
  size_t end = pos + e;
  if (is_regional(c)) {
    if (peek(t, n, end, &d, &k) && is_regional(d)) return end + k - pos;
    return end - pos;
  }
  if (is_keycap_base(c)) {
    if (peek(t, n, end, &d, &k) && d == 0xFE0F) end += k;
    if (peek(t, n, end, &d, &k) && d == 0x20E3) return end + k - pos;
    return 0;
  }
  if (in_set(kPresentation, c)) {
    if (peek(t, n, end, &d, &k) && d == 0xFE0F) end += k;
    if (!is_skin_tone(c) && peek(t, n, end, &d, &k) && is_skin_tone(d)) end += k;
    if (peek(t, n, end, &d, &k) && is_tag(d)) {
      size_t q = end;
      while (peek(t, n, q, &d, &k) && is_tag(d)) q += k;
      if (peek(t, n, q, &d, &k) && d == 0xE007F) end = q + k;
    }
    return end - pos;
  }
  if (in_set(kTextDefault, c)) {
    if (!peek(t, n, end, &d, &k) || d != 0xFE0F) return 0;
    end += k;
    if (peek(t, n, end, &d, &k) && is_skin_tone(d)) end += k;
    return end - pos;
  }
  return 0;
}

// Length of one well-formed character at pos, else 1.
size_t char_step(const unsigned char *t, size_t n, size_t pos) {
  size_t len;
  const uint32_t c = decode(t + pos, n - pos, &len);
  (void)c;
  return len;
}

// The flag sheet.
unsigned char *g_sheet = nullptr;
int g_sheet_w = 0;
int g_cell_w = 0;
int g_cell_h = 0;
unsigned char g_present[26][26];

int letter_index(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a';
  return -1;
}

void zero(revoze_emoji_image *image) {
  if (image) memset(image, 0, sizeof *image);
}

}  // namespace

extern "C" {

int revoze_emoji_scan(const char *text, size_t length, size_t start, size_t *out_start,
                      size_t *out_length) {
  if (!text || !out_start || !out_length) return 0;
  const auto *t = reinterpret_cast<const unsigned char *>(text);
  size_t pos = start;
  while (pos < length) {
    size_t len = element_at(t, length, pos);
    if (!len) {
      pos += char_step(t, length, pos);
      continue;
    }
    size_t end = pos + len;
    uint32_t d;
    size_t k;
    while (peek(t, length, end, &d, &k) && d == 0x200D) {
      const size_t next = element_at(t, length, end + k);
      if (!next) break;
      end += k + next;
    }
    *out_start = pos;
    *out_length = end - pos;
    return 1;
  }
  return 0;
}

int revoze_emoji_render(const char *text, size_t length, int pixel_size,
                        revoze_emoji_image *image) {
  if (!text || !image || length == 0 || pixel_size <= 0) return 0;
  zero(image);
  char l1, l2;
  if (revoze_emoji_flags_code(text, length, &l1, &l2) && revoze_emoji_flags_has(l1, l2))
    return revoze_emoji_flags_render(l1, l2, pixel_size, image);
  // No colour-emoji service to ask for anything else.
  return 0;
}

void revoze_emoji_free(revoze_emoji_image *image) {
  if (!image) return;
  free(image->pixels);
  image->pixels = nullptr;
  image->width = 0;
  image->height = 0;
}

const char *revoze_emoji_backend_name() { return "none"; }
int revoze_emoji_backend_available() { return 0; }
int revoze_emoji_render_freetype(const char *, size_t, int, revoze_emoji_image *image) {
  zero(image);
  return 0;
}
const char *revoze_emoji_freetype_name() { return "none"; }

int revoze_emoji_flags_load(const char *path) {
  if (!path || !path[0]) return 0;
  int w = 0, h = 0;
  unsigned char *pixels = launcher_image_load_rgba(path, &w, &h);
  if (!pixels) return 0;
  if (w < 26 || h < 26 || w % 26 || h % 26) {
    launcher_image_free(pixels);
    return 0;
  }
  const size_t bytes = (size_t)w * h * 4;
  unsigned char *copy = static_cast<unsigned char *>(malloc(bytes));
  if (!copy) {
    launcher_image_free(pixels);
    return 0;
  }
  memcpy(copy, pixels, bytes);
  launcher_image_free(pixels);
  free(g_sheet);
  g_sheet = copy;
  g_sheet_w = w;
  g_cell_w = w / 26;
  g_cell_h = h / 26;
  for (int r = 0; r < 26; r++)
    for (int c = 0; c < 26; c++) {
      unsigned char present = 0;
      for (int y = r * g_cell_h; y < (r + 1) * g_cell_h && !present; y++)
        for (int x = c * g_cell_w; x < (c + 1) * g_cell_w; x++)
          if (g_sheet[((size_t)y * w + x) * 4 + 3]) {
            present = 1;
            break;
          }
      g_present[r][c] = present;
    }
  return 1;
}

int revoze_emoji_flags_available() { return g_sheet != nullptr; }

int revoze_emoji_flags_has(char letter1, char letter2) {
  const int r = letter_index(letter1), c = letter_index(letter2);
  if (r < 0 || c < 0 || !g_sheet) return 0;
  return g_present[r][c];
}

int revoze_emoji_flags_code(const char *text, size_t length, char *letter1, char *letter2) {
  if (!text || length != 8) return 0;
  const auto *t = reinterpret_cast<const unsigned char *>(text);
  for (int i = 0; i < 8; i += 4)
    if (t[i] != 0xF0 || t[i + 1] != 0x9F || t[i + 2] != 0x87 || t[i + 3] < 0xA6 ||
        t[i + 3] > 0xBF)
      return 0;
  if (letter1) *letter1 = (char)('A' + (t[3] - 0xA6));
  if (letter2) *letter2 = (char)('A' + (t[7] - 0xA6));
  return 1;
}

int revoze_emoji_flags_render(char letter1, char letter2, int pixel_height,
                              revoze_emoji_image *image) {
  if (!image) return 0;
  zero(image);
  const int r = letter_index(letter1), c = letter_index(letter2);
  if (r < 0 || c < 0 || !g_sheet || !g_present[r][c] || pixel_height <= 0) return 0;
  const int H = pixel_height;
  const int W = (int)((float)g_cell_w * H / g_cell_h + 0.5f);
  if (W <= 0) return 0;
  unsigned char *out = static_cast<unsigned char *>(malloc((size_t)W * H * 4));
  if (!out) return 0;
  const float qx = (float)g_cell_w / W, qy = (float)g_cell_h / H;
  for (int i = 0; i < H; i++) {
    int y0 = (int)(i * qy), y1 = (int)((i + 1) * qy);
    if (y1 <= y0) y1 = y0 + 1;
    if (y1 > g_cell_h) y1 = g_cell_h;
    for (int j = 0; j < W; j++) {
      int x0 = (int)(j * qx), x1 = (int)((j + 1) * qx);
      if (x1 <= x0) x1 = x0 + 1;
      if (x1 > g_cell_w) x1 = g_cell_w;
      float sr = 0, sg = 0, sb = 0, sa = 0;
      int count = 0;
      for (int y = y0; y < y1; y++)
        for (int x = x0; x < x1; x++) {
          const unsigned char *p =
              g_sheet + ((size_t)(r * g_cell_h + y) * g_sheet_w + (c * g_cell_w + x)) * 4;
          const float a = p[3] / 255.0f;
          sr += p[0] * a;
          sg += p[1] * a;
          sb += p[2] * a;
          sa += a;
          count++;
        }
      unsigned char *o = out + ((size_t)i * W + j) * 4;
      if (count == 0 || sa <= 0) {
        o[0] = o[1] = o[2] = o[3] = 0;
      } else {
        o[0] = (unsigned char)(int)(sr / sa + 0.5f);
        o[1] = (unsigned char)(int)(sg / sa + 0.5f);
        o[2] = (unsigned char)(int)(sb / sa + 0.5f);
        o[3] = (unsigned char)(int)(sa / count * 255 + 0.5f);
      }
    }
  }
  image->width = W;
  image->height = H;
  image->pixels = out;
  return 1;
}

}  // extern "C"
