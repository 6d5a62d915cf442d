#include "host/launcher_theme.h"

#include <strings.h>

#include <cmath>
#include <cstring>

namespace {

constexpr const char *kFamilies[] = {"sorvex", "tornet", "saffrel", "quiblet",
                                     "kalder", "dyvane", "tvl",     "pellor"};

struct Palette {
  uint32_t bg_top, bg_bottom, panel, row_hover, frame, frame_hover, border;
  uint32_t accent, accent_active, text_on_accent, accent_text, text, text_dim;
  uint32_t scanlines;
};

// Index 0 is the default palette, then the families in the order above.
constexpr Palette kPalettes[9] = {
    {0x0A0D16, 0x121725, 0x141A28, 0x202A3E, 0x1B2335, 0x253047, 0x2B3550, 0x9A5CFF, 0x6E3FCF,
     0xFFFFFF, 0x9A5CFF, 0xECEEF6, 0x8790A8, 1},
    {0x0A0C14, 0x10141F, 0x121826, 0x1C2740, 0x161D2E, 0x212D45, 0x283248, 0x2E7DFF, 0x1A5AD6,
     0xFFFFFF, 0x2E7DFF, 0xE8ECF5, 0x7E8AA3, 0},
    {0x0C0B17, 0x151325, 0x18162A, 0x25223F, 0x1E1C33, 0x292645, 0x343053, 0x766DF1, 0x534ABD,
     0xFFFFFF, 0x766DF1, 0xEBEAF4, 0x8682A5, 0},
    {0x0E0A10, 0x17101A, 0x1A121D, 0x281B2D, 0x211725, 0x2E2034, 0x3C2943, 0xDB3D9D, 0xA42873,
     0xFFFFFF, 0x9A5CFF, 0xEFEAF1, 0x988A9E, 0},
    {0x0B0E08, 0x12170D, 0x151A0F, 0x1F2716, 0x192012, 0x242D19, 0x2E3820, 0x8BAC0F, 0x608219,
     0x0B0E08, 0x9A5CFF, 0xE9EDE0, 0x8B9279, 0},
    {0x090C13, 0x0F1521, 0x111826, 0x1B273C, 0x151D2D, 0x1F2C43, 0x26344C, 0x17A2E6, 0x0E73B3,
     0xFFFFFF, 0x17A2E6, 0xE9EDF5, 0x7F8BA4, 1},
    {0x090B0E, 0x0F1216, 0x13161A, 0x1D2228, 0x181C21, 0x222A31, 0x343C44, 0x14C9E2, 0x0C8DAA,
     0x050B0E, 0x5492ED, 0xECF0F4, 0x8E98A3, 0},
    {0x131416, 0x1B1C1F, 0x191A1D, 0x25272B, 0x202125, 0x2D2F34, 0x34363C, 0xE03A2F, 0xAF251D,
     0xFFFFFF, 0x3473E0, 0xEDEEF1, 0x8A8E98, 0},
    {0x0D0E10, 0x16181B, 0x191B1E, 0x26292E, 0x202327, 0x2C3036, 0x33373D, 0xE53227, 0xA81E17,
     0xFFFFFF, 0xE53227, 0xECECEE, 0x8A8E96, 1},
};

// An 8-bit channel as a float rounded to three decimals.
float channel(uint32_t value) {
  return std::round(float(value & 0xFF) / 255.0f * 1000.0f) / 1000.0f;
}

LauncherRgba rgb(uint32_t c) {
  return LauncherRgba{channel(c >> 16), channel(c >> 8), channel(c), 1.0f};
}

}  // namespace

int launcher_theme_family(const char *key) {
  if (!key) return 0;
  for (int k = 0; k < 8; k++)
    if (strncasecmp(key, kFamilies[k], strlen(kFamilies[k])) == 0) return k + 1;
  return 0;
}

LauncherTheme &launcher_theme_by_name(LauncherTheme &out, const char *key) {
  const Palette &p = kPalettes[launcher_theme_family(key)];
  out.bg_top = rgb(p.bg_top);
  out.bg_bottom = rgb(p.bg_bottom);
  out.panel = rgb(p.panel);
  out.row_hover = rgb(p.row_hover);
  out.frame = rgb(p.frame);
  out.frame_hover = rgb(p.frame_hover);
  out.border = rgb(p.border);
  out.accent = rgb(p.accent);
  out.accent_active = rgb(p.accent_active);
  out.text_on_accent = rgb(p.text_on_accent);
  out.accent_text = rgb(p.accent_text);
  out.text = rgb(p.text);
  out.text_dim = rgb(p.text_dim);
  out.good = rgb(0x46E39B);
  out.warn = rgb(0xF5B23C);
  out.focus = rgb(0x38E1E6);
  out.scanline = LauncherRgba{0.0f, 0.0f, 0.0f, 0.18f};
  out.gap_small = 4;
  out.gap = 8;
  out.pad = 16;
  out.window_pad = 24;
  out.frame_rounding = 6;
  out.window_rounding = 14;
  out.row_height = 44;
  out.font_size = 18;
  out.size_large = 34;
  out.size_small = 13;
  out.focus_thickness = 2.5f;
  out.scanlines = p.scanlines;
  return out;
}
