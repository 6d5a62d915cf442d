#include "launcher/launcher_theme.h"

#include <strings.h>

namespace {
struct Rgb {
  float r, g, b;
};

struct Palette {
  const char *prefix;  // leading letters that tell the family keys apart
  Rgb bg_top, bg_mid, panel, panel_raised, control, hover, border, accent, cta_base, cta_text,
      heading, text, text_muted;
  int scanlines_on;
};

// Vexal first: the default.
const Palette kPalettes[] = {
    {"",
     {0.039f, 0.051f, 0.086f},
     {0.071f, 0.09f, 0.145f},
     {0.078f, 0.102f, 0.157f},
     {0.125f, 0.165f, 0.243f},
     {0.106f, 0.137f, 0.208f},
     {0.145f, 0.188f, 0.278f},
     {0.169f, 0.208f, 0.314f},
     {0.604f, 0.361f, 1.0f},
     {0.431f, 0.247f, 0.812f},
     {1, 1, 1},
     {0.604f, 0.361f, 1.0f},
     {0.925f, 0.933f, 0.965f},
     {0.529f, 0.565f, 0.659f},
     1},
    {"so",
     {0.039f, 0.047f, 0.078f},
     {0.063f, 0.078f, 0.122f},
     {0.071f, 0.094f, 0.149f},
     {0.11f, 0.153f, 0.251f},
     {0.086f, 0.114f, 0.18f},
     {0.129f, 0.176f, 0.271f},
     {0.157f, 0.196f, 0.282f},
     {0.18f, 0.49f, 1.0f},
     {0.102f, 0.353f, 0.839f},
     {1, 1, 1},
     {0.18f, 0.49f, 1.0f},
     {0.91f, 0.925f, 0.961f},
     {0.494f, 0.541f, 0.639f},
     0},
    {"to",
     {0.047f, 0.043f, 0.09f},
     {0.082f, 0.075f, 0.145f},
     {0.094f, 0.086f, 0.165f},
     {0.145f, 0.133f, 0.247f},
     {0.118f, 0.11f, 0.2f},
     {0.161f, 0.149f, 0.271f},
     {0.204f, 0.188f, 0.325f},
     {0.463f, 0.427f, 0.945f},
     {0.325f, 0.29f, 0.741f},
     {1, 1, 1},
     {0.463f, 0.427f, 0.945f},
     {0.922f, 0.918f, 0.957f},
     {0.525f, 0.51f, 0.647f},
     0},
    {"sa",
     {0.055f, 0.039f, 0.063f},
     {0.09f, 0.063f, 0.102f},
     {0.102f, 0.071f, 0.114f},
     {0.157f, 0.106f, 0.176f},
     {0.129f, 0.09f, 0.145f},
     {0.18f, 0.125f, 0.204f},
     {0.235f, 0.161f, 0.263f},
     {0.859f, 0.239f, 0.616f},
     {0.643f, 0.157f, 0.451f},
     {1, 1, 1},
     {0.604f, 0.361f, 1.0f},
     {0.937f, 0.918f, 0.945f},
     {0.596f, 0.541f, 0.62f},
     0},
    {"qu",
     {0.043f, 0.055f, 0.031f},
     {0.071f, 0.09f, 0.051f},
     {0.082f, 0.102f, 0.059f},
     {0.122f, 0.153f, 0.086f},
     {0.098f, 0.125f, 0.071f},
     {0.141f, 0.176f, 0.098f},
     {0.18f, 0.22f, 0.125f},
     {0.545f, 0.675f, 0.059f},
     {0.376f, 0.51f, 0.098f},
     {0.043f, 0.055f, 0.031f},
     {0.604f, 0.361f, 1.0f},
     {0.914f, 0.929f, 0.878f},
     {0.545f, 0.573f, 0.475f},
     0},
    {"ka",
     {0.035f, 0.047f, 0.075f},
     {0.059f, 0.082f, 0.129f},
     {0.067f, 0.094f, 0.149f},
     {0.106f, 0.153f, 0.235f},
     {0.082f, 0.114f, 0.176f},
     {0.122f, 0.173f, 0.263f},
     {0.149f, 0.204f, 0.298f},
     {0.09f, 0.635f, 0.902f},
     {0.055f, 0.451f, 0.702f},
     {1, 1, 1},
     {0.09f, 0.635f, 0.902f},
     {0.914f, 0.929f, 0.961f},
     {0.498f, 0.545f, 0.643f},
     1},
    {"dy",
     {0.035f, 0.043f, 0.055f},
     {0.059f, 0.071f, 0.086f},
     {0.075f, 0.086f, 0.102f},
     {0.114f, 0.133f, 0.157f},
     {0.094f, 0.11f, 0.129f},
     {0.133f, 0.165f, 0.192f},
     {0.204f, 0.235f, 0.267f},
     {0.078f, 0.788f, 0.886f},
     {0.047f, 0.553f, 0.667f},
     {0.02f, 0.043f, 0.055f},
     {0.329f, 0.573f, 0.929f},
     {0.925f, 0.941f, 0.957f},
     {0.557f, 0.596f, 0.639f},
     0},
    {"tv",
     {0.075f, 0.078f, 0.086f},
     {0.106f, 0.11f, 0.122f},
     {0.098f, 0.102f, 0.114f},
     {0.145f, 0.153f, 0.169f},
     {0.125f, 0.129f, 0.145f},
     {0.176f, 0.184f, 0.204f},
     {0.204f, 0.212f, 0.235f},
     {0.878f, 0.227f, 0.184f},
     {0.686f, 0.145f, 0.114f},
     {1, 1, 1},
     {0.204f, 0.451f, 0.878f},
     {0.929f, 0.933f, 0.945f},
     {0.541f, 0.557f, 0.596f},
     0},
    {"pe",
     {0.051f, 0.055f, 0.063f},
     {0.086f, 0.094f, 0.106f},
     {0.098f, 0.106f, 0.118f},
     {0.149f, 0.161f, 0.18f},
     {0.125f, 0.137f, 0.153f},
     {0.173f, 0.188f, 0.212f},
     {0.2f, 0.216f, 0.239f},
     {0.898f, 0.196f, 0.153f},
     {0.659f, 0.118f, 0.09f},
     {1, 1, 1},
     {0.898f, 0.196f, 0.153f},
     {0.925f, 0.925f, 0.933f},
     {0.541f, 0.557f, 0.588f},
     1},
};

LauncherColor opaque(Rgb c) {
  return {c.r, c.g, c.b, 1.0f};
}
}  // namespace

int launcher_theme_family(const char *platform_key) {
  if (!platform_key || !*platform_key) return 0;
  for (int k = 1; k < int(sizeof kPalettes / sizeof kPalettes[0]); k++)
    if (strncasecmp(platform_key, kPalettes[k].prefix, 2) == 0) return k;
  return 0;
}

LauncherTheme launcher_theme_for(const char *platform_key) {
  const Palette *p = &kPalettes[launcher_theme_family(platform_key)];
  LauncherTheme t{};
  t.bg_top = opaque(p->bg_top);
  t.bg_mid = opaque(p->bg_mid);
  t.panel = opaque(p->panel);
  t.panel_raised = opaque(p->panel_raised);
  t.control = opaque(p->control);
  t.hover = opaque(p->hover);
  t.border = opaque(p->border);
  t.accent = opaque(p->accent);
  t.cta_base = opaque(p->cta_base);
  t.cta_text = opaque(p->cta_text);
  t.heading = opaque(p->heading);
  t.text = opaque(p->text);
  t.text_muted = opaque(p->text_muted);
  t.good = {0.275f, 0.89f, 0.608f, 1};
  t.bad = {0.961f, 0.698f, 0.235f, 1};
  t.focus = {0.22f, 0.882f, 0.902f, 1};
  t.scanline_color = {0, 0, 0, 0.18f};
  t.gap_small = 4;
  t.spacing_y = 8;
  t.spacing_x = 16;
  t.window_padding = 24;
  t.frame_rounding = 6;
  t.window_rounding = 14;
  t.row_height = 44;
  t.font_size = 18;
  t.banner_height = 34;
  t.caption_size = 13;
  t.focus_ring_width = 2.5f;
  t.scanlines_on = p->scanlines_on;
  return t;
}
