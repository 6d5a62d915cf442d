// The colours and metrics every launcher screen reads: one palette per console
// family, the metrics and status colours shared by all of them.
#pragma once
#include <cstdint>

struct LauncherColor {
  float r, g, b, a;
};

struct LauncherTheme {
  LauncherColor bg_top;
  LauncherColor bg_mid;
  LauncherColor panel;
  LauncherColor panel_raised;
  LauncherColor control;
  LauncherColor hover;
  LauncherColor border;
  LauncherColor accent;
  LauncherColor cta_base;
  LauncherColor cta_text;
  LauncherColor heading;
  LauncherColor text;
  LauncherColor text_muted;
  LauncherColor good;
  LauncherColor bad;
  LauncherColor focus;
  LauncherColor scanline_color;
  float gap_small;
  float spacing_y;
  float spacing_x;
  float window_padding;
  float frame_rounding;
  float window_rounding;
  float row_height;
  float font_size;
  float banner_height;  // 34; not read by the screens
  float caption_size;   // 13; not read by the screens
  float focus_ring_width;
  int32_t scanlines_on;
};

// Console family of a platform key: 0 for the Vexal palette (a null or empty
// key, or one that begins like no family key), 1 to 8 for sorvex, tornet,
// saffrel, quiblet, kalder, dyvane, tvl and pellor, told apart by their two
// leading letters without regard to case.
int launcher_theme_family(const char *platform_key);

// The theme of a platform key: the family whose key it begins like (ignoring
// case), else the Vexal palette (also for a null or empty key).
LauncherTheme launcher_theme_for(const char *platform_key);
