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
  float banner_height;    // 34; not read by the screens
  float caption_size;     // 13; not read by the screens
  float focus_ring_width;
  int32_t scanlines_on;
};

// The theme of a platform key: the family whose key it begins like (ignoring
// case), else the Vexal palette (also for a null or empty key).
LauncherTheme launcher_theme_for(const char *platform_key);
