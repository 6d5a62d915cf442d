// Screen-model colour tables: built once, one lookup per pixel.
#include "hw/color_lut.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

struct Primaries {
  double rx, ry, gx, gy, bx, by, wx, wy;
};
struct Model {
  double gamma, gain, black;
  Primaries p;
};

const Primaries kSrgb = {0.64, 0.33, 0.30, 0.60, 0.15, 0.06, 0.3127, 0.329};
const Model kModels[4] = {
    {},
    {2.4, 0.92, 0.004, {0.63, 0.34, 0.31, 0.595, 0.155, 0.07, 0.3127, 0.329}},
    {2.5, 0.9, 0.012, {0.63, 0.34, 0.31, 0.595, 0.155, 0.07, 0.3127, 0.329}},
    {2.35, 0.95, 0.002, {0.625, 0.34, 0.28, 0.595, 0.155, 0.07, 0.3127, 0.329}},
};
const char *const kInputNames[4] = {"raw", "crt", "composite", "trinitron"};
const char *const kDisplayNames[4] = {"Raw", "CRT", "Composite", "Trinitron"};

uint32_t *g_lut = nullptr;
int g_active = 0;

using Mat = double[3][3];

bool mat_inverse(const Mat m, Mat out) {
  const double c00 = m[1][1] * m[2][2] - m[1][2] * m[2][1];
  const double c01 = m[1][2] * m[2][0] - m[1][0] * m[2][2];
  const double c02 = m[1][0] * m[2][1] - m[1][1] * m[2][0];
  const double det = m[0][0] * c00 + m[0][1] * c01 + m[0][2] * c02;
  if (det == 0) return false;
  out[0][0] = c00 / det;
  out[1][0] = c01 / det;
  out[2][0] = c02 / det;
  out[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) / det;
  out[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) / det;
  out[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) / det;
  out[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) / det;
  out[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) / det;
  out[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) / det;
  return true;
}

void rgb_to_xyz(const Primaries &p, Mat out) {
  const double xs[3] = {p.rx, p.gx, p.bx}, ys[3] = {p.ry, p.gy, p.by};
  Mat P;
  for (int j = 0; j < 3; j++) {
    P[0][j] = xs[j] / ys[j];
    P[1][j] = 1;
    P[2][j] = (1 - xs[j] - ys[j]) / ys[j];
  }
  const double w[3] = {p.wx / p.wy, 1, (1 - p.wx - p.wy) / p.wy};
  Mat inv;
  mat_inverse(P, inv);
  double s[3];
  for (int i = 0; i < 3; i++) s[i] = inv[i][0] * w[0] + inv[i][1] * w[1] + inv[i][2] * w[2];
  for (int i = 0; i < 3; i++)
    for (int j = 0; j < 3; j++) out[i][j] = P[i][j] * s[j];
}

bool build(int kind) {
  if (!g_lut) {
    g_lut = new (std::nothrow) uint32_t[32768];
    if (!g_lut) {
      g_active = 0;
      return false;
    }
  }
  const Model &m = kModels[kind];
  Mat srgb, inv, scr, M;
  rgb_to_xyz(kSrgb, srgb);
  if (!mat_inverse(srgb, inv)) return false;
  rgb_to_xyz(m.p, scr);
  for (int i = 0; i < 3; i++)
    for (int j = 0; j < 3; j++)
      M[i][j] = inv[i][0] * scr[0][j] + inv[i][1] * scr[1][j] + inv[i][2] * scr[2][j];
  for (int i = 0; i < 32768; i++) {
    const int ch[3] = {i & 31, (i >> 5) & 31, (i >> 10) & 31};
    double l[3];
    for (int j = 0; j < 3; j++) l[j] = std::fmin(1.0, std::pow(ch[j] / 31.0, m.gamma) * m.gain);
    uint32_t out = 0;
    for (int k = 0; k < 3; k++) {
      const double v = M[k][0] * l[0] + M[k][1] * l[1] + M[k][2] * l[2];
      const double base = v < 0 ? m.black : std::fmin(1.0, v) * (1 - m.black) + m.black;
      double e;
      if (base >= 1)
        e = 1;
      else if (base <= 0.0031308)
        e = 12.92 * base;
      else
        e = 1.055 * std::pow(base, 1 / 2.4) - 0.055;
      const uint32_t b8 = static_cast<uint32_t>(std::fmin(1.0, e) * 255 + 0.5);
      out |= b8 << (16 - 8 * k);
    }
    g_lut[i] = out;
  }
  return true;
}

}  // namespace

int vexal_color_lut_setup() {
  const char *v = getenv("VIDIDUDURAV_SCREEN");
  if (!v || !*v) return 0;
  int kind;
  if (!vexal_color_lut_kind_from_name(v, &kind) || kind == 0) return 0;
  g_active = 0;
  if (!build(kind)) return 0;
  g_active = 1;
  return 1;
}

int vexal_color_lut_setup_kind(int kind) {
  g_active = 0;
  if (kind == 0) return 0;
  if (kind < 0 || kind > 3) return -1;
  if (!build(kind)) return -1;
  g_active = 1;
  return 1;
}

int vexal_color_lut_kind_from_name(const char *name, int *out) {
  if (!name || !out) return 0;
  for (int k = 0; k < 4; k++)
    if (strcmp(name, kInputNames[k]) == 0) {
      *out = k;
      return 1;
    }
  return 0;
}

const char *vexal_color_lut_kind_name(int kind) {
  return (kind >= 0 && kind <= 3) ? kDisplayNames[kind] : "Raw";
}

int vexal_color_lut_active() { return g_active; }

void vexal_color_lut_map(const uint32_t *src, uint32_t *dst, int count) {
  if (!g_active) {
    if (src != dst && count > 0) memmove(dst, src, static_cast<size_t>(count) * 4);
    return;
  }
  for (int i = 0; i < count; i++) {
    const uint32_t p = src[i];
    const uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    dst[i] = (p & 0xFF000000u) | g_lut[(r >> 3) | ((g >> 3) << 5) | ((b >> 3) << 10)];
  }
}
