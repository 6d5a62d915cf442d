#include "mods/host_mesh_raster.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Wrapped coordinate along one axis. Sizes and periods are at most 1024 (and
// 2^10 for a mask), so 32-bit arithmetic holds every value; power-of-two
// periods, the usual case, wrap with a mask instead of a division.
inline int32_t wrap_axis(int32_t s, uint32_t size, uint32_t mode, uint32_t mask) {
  const int32_t period = mask != 0 ? (1 << mask) : static_cast<int32_t>(size);
  const bool pow2 = (period & (period - 1)) == 0;
  int32_t r;
  if (mode == 2) {
    r = s < 0 ? 0 : s;
  } else if (mode == 1) {
    const int32_t twice = 2 * period;
    int32_t q = pow2 ? (s & (twice - 1)) : s % twice;
    if (q < 0) q += twice;
    r = q < period ? q : twice - 1 - q;
  } else {
    r = pow2 ? (s & (period - 1)) : s % period;
    if (r < 0) r += period;
  }
  const int32_t last = static_cast<int32_t>(size) - 1;
  return r < last ? r : last;
}

struct Rgba {
  float r, g, b, a;
};

inline Rgba unpack(uint32_t w) {
  constexpr float k = 1.0f / 255.0f;
  return Rgba{((w >> 16) & 0xFF) * k, ((w >> 8) & 0xFF) * k, (w & 0xFF) * k, (w >> 24) * k};
}

inline uint32_t to_byte(float c) { return static_cast<uint32_t>(c * 255.0f + 0.5f); }

inline uint32_t pack(float r, float g, float b, uint32_t alphaByte) {
  return (alphaByte << 24) | (to_byte(r) << 16) | (to_byte(g) << 8) | to_byte(b);
}

// floor(f) as an integer; out-of-range and not-a-number values (from a
// degenerate perspective division) are pinned so the conversion stays defined.
inline int32_t floor_coord(float f) {
  if (!(f > -1073741824.0f)) return -1073741824;
  if (f > 1073741824.0f) return 1073741824;
  const int32_t i = static_cast<int32_t>(f);  // toward zero
  return f < static_cast<float>(i) ? i - 1 : i;
}

inline Rgba fetch(const HostMeshTexture &t, float u, float v, bool bilinear) {
  auto at = [&t](int32_t s, int32_t q) {
    return unpack(texel(t.width, t.height, t.wrap_s, t.wrap_t, t.mask_s, t.mask_t, t.texels, s, q));
  };
  if (!bilinear) return at(floor_coord(u), floor_coord(v));
  const int32_t s0 = floor_coord(u - 0.5f), t0 = floor_coord(v - 0.5f);
  const float fs = u - 0.5f - static_cast<float>(s0), ft = v - 0.5f - static_cast<float>(t0);
  const Rgba a = at(s0, t0), b = at(s0 + 1, t0), c = at(s0, t0 + 1), d = at(s0 + 1, t0 + 1);
  auto lerp = [](float x, float y, float f) { return x + (y - x) * f; };
  auto mix = [&](float ca, float cb, float cc, float cd) {
    return lerp(lerp(ca, cb, fs), lerp(cc, cd, fs), ft);
  };
  return Rgba{mix(a.r, b.r, c.r, d.r), mix(a.g, b.g, c.g, d.g), mix(a.b, b.b, c.b, d.b),
              mix(a.a, b.a, c.a, d.a)};
}

template <bool DepthTest>
void sample_loop(const HostMeshRasterTarget &tg, const HostMeshMaterial &mat,
                 const HostMeshTexture *tex, const HostMeshRasterVertex &P0,
                 const HostMeshRasterVertex &P1, const HostMeshRasterVertex &P2, float area,
                 int32_t c0, int32_t c1, int32_t r0, int32_t r1) {
  const uint32_t flags = mat.flags;
  const float invA = 1.0f / area;
  const float *mul = tg.params->colour_multiplier;
  const Rgba ca = unpack((uint32_t{mat.colour_a[3]} << 24) | (uint32_t{mat.colour_a[0]} << 16) |
                         (uint32_t{mat.colour_a[1]} << 8) | mat.colour_a[2]);
  const Rgba cb = unpack((uint32_t{mat.colour_b[3]} << 24) | (uint32_t{mat.colour_b[0]} << 16) |
                         (uint32_t{mat.colour_b[1]} << 8) | mat.colour_b[2]);
  const bool blend = flags & (kMeshAlphaBlend | kMeshAdditive);
  // Each edge value is linear along a row: e = R - S (px - Q). The columns
  // where it can be 0 or more are found first, with slack on each side; the
  // exact test below still decides every sample, so the narrowing only skips
  // samples that are certainly outside.
  const float S[3] = {P2.Y - P1.Y, P0.Y - P2.Y, P1.Y - P0.Y};
  const float Q[3] = {P1.X, P2.X, P0.X};
  for (int32_t row = r0; row <= r1; ++row) {
    const float py = row + 0.5f;
    const float R[3] = {(P2.X - P1.X) * (py - P1.Y), (P0.X - P2.X) * (py - P2.Y),
                        (P1.X - P0.X) * (py - P0.Y)};
    double lo = c0, hi = c1;
    for (int k = 0; k < 3; ++k) {
      const double bound = double{Q[k]} + double{R[k]} / double{S[k]} - 0.5;  // column where e = 0
      // The float edge value carries rounding relative to the size of its
      // terms; far-off vertices widen the slack accordingly.
      const double slack = 1.0 + 1e-5 * (std::fabs(double{Q[k]}) + std::fabs(bound));
      if (S[k] > 0.0f) {
        if (bound + slack < hi) hi = std::floor(bound + slack);
      } else if (S[k] < 0.0f) {
        if (bound - slack > lo) lo = std::ceil(bound - slack);
      }
    }
    if (!(lo <= hi)) continue;
    const int32_t first = static_cast<int32_t>(lo), last = static_cast<int32_t>(hi);
    for (int32_t col = first; col <= last; ++col) {
      const float px = col + 0.5f;
      const float e0 = (P2.X - P1.X) * (py - P1.Y) - (P2.Y - P1.Y) * (px - P1.X);
      const float e1 = (P0.X - P2.X) * (py - P2.Y) - (P0.Y - P2.Y) * (px - P2.X);
      const float e2 = (P1.X - P0.X) * (py - P0.Y) - (P1.Y - P0.Y) * (px - P0.X);
      if (e0 < 0.0f || e1 < 0.0f || e2 < 0.0f) continue;
      const float b0 = e0 * invA, b1 = e1 * invA, b2 = e2 * invA;
      const float w = b0 * P0.w + b1 * P1.w + b2 * P2.w;
      if (!(w > 0.0f)) continue;
      const float z = 1.0f / w;
      const size_t idx = static_cast<size_t>(row) * tg.width + col;
      if (DepthTest && z > tg.depth[idx]) continue;

      Rgba c{1.0f, 1.0f, 1.0f, 1.0f};
      if (tex) {
        const float u = (b0 * P0.uw + b1 * P1.uw + b2 * P2.uw) * z;
        const float v = (b0 * P0.vw + b1 * P1.vw + b2 * P2.vw) * z;
        c = fetch(*tex, u, v, flags & kMeshBilinear);
      }
      if (flags & kMeshVertexColour) {
        c.r *= (b0 * P0.rw + b1 * P1.rw + b2 * P2.rw) * z;
        c.g *= (b0 * P0.gw + b1 * P1.gw + b2 * P2.gw) * z;
        c.b *= (b0 * P0.bw + b1 * P1.bw + b2 * P2.bw) * z;
        c.a *= (b0 * P0.aw + b1 * P1.aw + b2 * P2.aw) * z;
      }
      if (flags & kMeshGradient) {
        c.r = cb.r + (ca.r - cb.r) * c.r;
        c.g = cb.g + (ca.g - cb.g) * c.g;
        c.b = cb.b + (ca.b - cb.b) * c.b;
      } else {
        if (flags & kMeshColourA) c.r *= ca.r, c.g *= ca.g, c.b *= ca.b;
        if (flags & kMeshColourB) c.r *= cb.r, c.g *= cb.g, c.b *= cb.b;
      }
      if (flags & kMeshAlphaA) c.a *= ca.a;
      if (flags & kMeshAlphaB) c.a *= cb.a;
      c.r = std::clamp(c.r * mul[0], 0.0f, 1.0f);
      c.g = std::clamp(c.g * mul[1], 0.0f, 1.0f);
      c.b = std::clamp(c.b * mul[2], 0.0f, 1.0f);
      c.a *= mul[3];

      if (c.a < 0.0f) {
        if (!blend) continue;  // discarded, also with the alpha test
        c.a = 0.0f;
      } else {
        if (c.a > 1.0f) c.a = 1.0f;
        if (flags & kMeshAlphaTest) {
          if (c.a < 0.5f) continue;
        } else if (!blend && c.a <= 0.0f) {
          continue;
        }
      }

      uint32_t &dst = tg.colour[idx];
      uint8_t &cov = tg.coverage[idx];
      if (blend && cov) {
        const Rgba d = unpack(dst);
        if (flags & kMeshAdditive) {
          dst = pack(std::clamp(c.r * c.a + d.r, 0.0f, 1.0f), std::clamp(c.g * c.a + d.g, 0.0f, 1.0f),
                     std::clamp(c.b * c.a + d.b, 0.0f, 1.0f), 255);
        } else {
          dst = pack((c.r - d.r) * c.a + d.r, (c.g - d.g) * c.a + d.g, (c.b - d.b) * c.a + d.b, 255);
        }
      } else if (blend) {
        const uint32_t a = to_byte(c.a);
        if (a != 0) {
          dst = pack(c.r, c.g, c.b, a);
          cov = 1;
        }
      } else {
        dst = pack(c.r, c.g, c.b, 255);
        cov = 1;
      }
      if (!(flags & kMeshNoDepthWrite)) tg.depth[idx] = z;
    }
  }
}

}  // namespace

uint32_t texel(uint32_t width, uint32_t height, uint32_t wrapS, uint32_t wrapT, uint32_t maskS,
               uint32_t maskT, const uint32_t *texels, int32_t s, int32_t t) {
  const int32_t col = wrap_axis(s, width, wrapS, maskS);
  const int32_t row = wrap_axis(t, height, wrapT, maskT);
  return texels[static_cast<size_t>(row) * width + col];
}

void raster_triangle(const HostMeshRasterTarget &target, const HostMeshMaterial &material,
                     const HostMeshRasterVertex &p0, const HostMeshRasterVertex &p1,
                     const HostMeshRasterVertex &p2, HostMeshDrawStats &stats) {
  float area = (p1.X - p0.X) * (p2.Y - p0.Y) - (p1.Y - p0.Y) * (p2.X - p0.X);
  if (area == 0.0f || !std::isfinite(area)) return;
  const bool front = (target.params->winding_flip != 0) != (area < 0.0f);
  const uint32_t flags = material.flags;
  const bool cullBack = flags & kMeshCullBack, cullFront = flags & kMeshCullFront;
  if (cullBack && (cullFront || !front)) return;
  if (!cullBack && cullFront && front) return;
  const HostMeshRasterVertex *a = &p0, *b = &p1, *c = &p2;
  if (area < 0.0f) {
    std::swap(b, c);
    area = -area;
  }
  const float minX = std::min({a->X, b->X, c->X}), maxX = std::max({a->X, b->X, c->X});
  const float minY = std::min({a->Y, b->Y, c->Y}), maxY = std::max({a->Y, b->Y, c->Y});
  // The grid is small, so clamping in float before converting keeps the
  // conversions in range.
  const float gw = static_cast<float>(target.width - 1), gh = static_cast<float>(target.height - 1);
  const float fc0 = std::max(std::floor(minX), 0.0f), fc1 = std::min(std::ceil(maxX), gw);
  const float fr0 = std::max(std::floor(minY), 0.0f), fr1 = std::min(std::ceil(maxY), gh);
  if (!(fc0 <= fc1) || !(fr0 <= fr1)) return;
  const int32_t c0 = static_cast<int32_t>(fc0), c1 = static_cast<int32_t>(fc1);
  const int32_t r0 = static_cast<int32_t>(fr0), r1 = static_cast<int32_t>(fr1);
  if (stats.triangles_rasterised < INT32_MAX) stats.triangles_rasterised++;
  const HostMesh *mesh = target.params->mesh;
  const HostMeshTexture *tex = nullptr;
  if ((flags & kMeshTextured) && material.texture >= 0) tex = &mesh->textures[material.texture];
  if (flags & kMeshNoDepthTest)
    sample_loop<false>(target, material, tex, *a, *b, *c, area, c0, c1, r0, r1);
  else
    sample_loop<true>(target, material, tex, *a, *b, *c, area, c0, c1, r0, r1);
}
