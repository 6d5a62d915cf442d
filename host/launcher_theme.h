// The colour and metric record shared by the launcher screens and the in-game
// menu, and the palette chosen by a platform key's console family.
#pragma once
#include <cstdint>

struct LauncherRgba {
  float r, g, b, a;  // 0 to 1
};

struct LauncherTheme {
  LauncherRgba bg_top;          // window background; top of the launcher's gradient
  LauncherRgba bg_bottom;       // bottom of that gradient
  LauncherRgba panel;           // child windows, popups, scroll-bar track
  LauncherRgba row_hover;       // hovered row of the runtime menu
  LauncherRgba frame;           // frame and button background
  LauncherRgba frame_hover;     // hovered and active frames, hovered buttons, headers
  LauncherRgba border;          // borders, separators, scroll-bar grab
  LauncherRgba accent;          // check marks, pressed buttons, active headers
  LauncherRgba accent_active;   // pressed rows and buttons of the runtime menu
  LauncherRgba text_on_accent;  // text drawn on the accent colour
  LauncherRgba accent_text;     // links, titles, highlighted values
  LauncherRgba text;
  LauncherRgba text_dim;  // disabled and secondary text
  LauncherRgba good;
  LauncherRgba warn;
  LauncherRgba focus;     // keyboard-focus ring
  LauncherRgba scanline;  // background scan lines
  float gap_small;
  float gap;             // item spacing and vertical frame margin
  float pad;             // horizontal frame margin
  float window_pad;      // inner window margin
  float frame_rounding;  // frame, child and grab rounding
  float window_rounding;
  float row_height;
  float font_size;
  float size_large;
  float size_small;
  float focus_thickness;
  uint32_t scanlines;  // non-zero draws scan lines over the launcher background
};

// Console family of a platform key: 0 for the default palette (NULL or no
// known family), 1 to 8 for the families sorvex, tornet, saffrel, quiblet,
// kalder, dyvane, tvl and pellor, tested on the key's leading letters without
// regard to case.
int launcher_theme_family(const char *key);

// Fills every field of the record for the key's family; returns the record.
LauncherTheme &launcher_theme_by_name(LauncherTheme &out, const char *key);
