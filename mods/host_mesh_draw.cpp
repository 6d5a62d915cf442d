// The mesh renderer: limb placement, a screen-rectangle pass, supersampled
// private sample planes over that rectangle, vertex shading, near-plane
// clipping, projection through the caller's function, rasterisation and the
// resolve onto the caller's 32-bit picture.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "mods/host_mesh.h"
#include "mods/host_mesh_raster.h"

namespace {

constexpr float kIdentity[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};

struct ClipVertex {
  float v[9];  // x, y, z, u, v, red, green, blue, alpha
};

void transform(const float *m, float x, float y, float z, float *out) {
  out[0] = m[0] * x + m[1] * y + m[2] * z + m[3];
  out[1] = m[4] * x + m[5] * y + m[6] * z + m[7];
  out[2] = m[8] * x + m[9] * y + m[10] * z + m[11];
}

void shade(const HostMeshDrawParams &p, uint32_t flags, const float *m, const HostMeshVertex &vx,
           float *rgba) {
  constexpr float k = 1.0f / 255.0f;
  if (!(flags & kMeshLit)) {
    for (int i = 0; i < 4; ++i) rgba[i] = vx.colour[i] * k;
    return;
  }
  const float n[3] = {vx.normal[0] / 127.0f, vx.normal[1] / 127.0f, vx.normal[2] / 127.0f};
  const float nx = m[0] * n[0] + m[1] * n[1] + m[2] * n[2];
  const float ny = m[4] * n[0] + m[5] * n[1] + m[6] * n[2];
  const float nz = m[8] * n[0] + m[9] * n[1] + m[10] * n[2];
  const float len = std::sqrt(nx * nx + ny * ny + nz * nz);
  float d = 0.0f;
  if (len > 0.000001f) {
    const float *L = p.light_direction;
    d = (nx * L[0] + ny * L[1] + nz * L[2]) / len;
    if (d < 0.0f) d = 0.0f;
  }
  float i = d * p.diffuse + p.ambient;
  i = i < 0.0f ? 0.0f : i > 1.0f ? 1.0f : i;
  rgba[0] = rgba[1] = rgba[2] = i;
  rgba[3] = vx.colour[3] * k;
}

// Clips the triangle against z >= n; returns 0, 3 or 4 vertices.
int clip_near(const ClipVertex *in, float n, ClipVertex *out) {
  int count = 0;
  for (int e = 0; e < 3; ++e) {
    const ClipVertex &a = in[e], &b = in[(e + 1) % 3];
    const bool aIn = a.v[2] >= n, bIn = b.v[2] >= n;
    if (aIn) out[count++] = a;
    if (aIn != bIn) {
      const float t = (n - a.v[2]) / (b.v[2] - a.v[2]);
      ClipVertex &c = out[count++];
      for (int i = 0; i < 9; ++i) c.v[i] = a.v[i] + (b.v[i] - a.v[i]) * t;
    }
  }
  return count;
}

struct Bounds {
  float min_x = std::numeric_limits<float>::infinity();
  float max_x = -std::numeric_limits<float>::infinity();
  float min_y = std::numeric_limits<float>::infinity();
  float max_y = -std::numeric_limits<float>::infinity();
};

void widen(const HostMeshDrawParams &p, const HostMesh &mesh, const HostMeshDisplayList &dl,
           const float *m, float n, Bounds &bounds) {
  for (uint32_t t = dl.first; t < dl.first + dl.count; ++t) {
    for (const HostMeshVertex &vx : mesh.triangles[t].v) {
      float q[3];
      transform(m, vx.x, vx.y, vx.z, q);
      float sx = 0, sy = 0;
      p.project(p.project_user, q[0], q[1], q[2] > n ? q[2] : n, &sx, &sy);
      if (!std::isfinite(sx) || !std::isfinite(sy)) continue;
      bounds.min_x = std::fmin(bounds.min_x, sx);
      bounds.max_x = std::fmax(bounds.max_x, sx);
      bounds.min_y = std::fmin(bounds.min_y, sy);
      bounds.max_y = std::fmax(bounds.max_y, sy);
    }
  }
}

void draw_list(const HostMeshRasterTarget &target, const HostMeshDrawParams &p, const HostMesh &mesh,
               const HostMeshDisplayList &dl, const float *m, float n, HostMeshDrawStats &stats) {
  const float s = static_cast<float>(target.supersample);
  for (uint32_t t = dl.first; t < dl.first + dl.count; ++t) {
    const HostMeshTriangle &tri = mesh.triangles[t];
    const HostMeshMaterial &mat = mesh.materials[tri.material];
    ClipVertex cv[3];
    for (int k = 0; k < 3; ++k) {
      const HostMeshVertex &vx = tri.v[k];
      transform(m, vx.x, vx.y, vx.z, cv[k].v);
      cv[k].v[3] = vx.u;
      cv[k].v[4] = vx.v;
      shade(p, mat.flags, m, vx, cv[k].v + 5);
    }
    ClipVertex clipped[4];
    const int count = clip_near(cv, n, clipped);
    if (count < 3) continue;
    HostMeshRasterVertex rv[4];
    for (int k = 0; k < count; ++k) {
      const float *c = clipped[k].v;
      float sx = 0, sy = 0;
      p.project(p.project_user, c[0], c[1], c[2], &sx, &sy);
      const float w = 1.0f / c[2];
      rv[k] = HostMeshRasterVertex{c[0], c[1], c[2], (sx - target.x0) * s, (sy - target.y0) * s, w,
                                   c[3] * w, c[4] * w, c[5] * w, c[6] * w, c[7] * w, c[8] * w};
    }
    raster_triangle(target, mat, rv[0], rv[1], rv[2], stats);
    if (count == 4) raster_triangle(target, mat, rv[0], rv[2], rv[3], stats);
  }
}

bool list_ok(const HostMesh &mesh, int32_t list) {
  return list >= 0 && static_cast<uint32_t>(list) < mesh.display_list_count;
}

void resolve(const HostMeshDrawParams &p, const HostMeshRasterTarget &tg, int32_t x1, int32_t y1,
             HostMeshDrawStats &stats) {
  const int32_t s = tg.supersample;
  const float samples = static_cast<float>(s * s);
  constexpr float k = 1.0f / 255.0f;
  for (int32_t y = tg.y0; y < y1; ++y) {
    uint32_t *row = reinterpret_cast<uint32_t *>(reinterpret_cast<uint8_t *>(p.pixels) +
                                                 static_cast<uint64_t>(y) * p.pitch);
    for (int32_t x = tg.x0; x < x1; ++x) {
      float sumA = 0, sr = 0, sg = 0, sb = 0;
      bool covered = false;
      for (int32_t j = 0; j < s; ++j) {
        const size_t base = static_cast<size_t>((y - tg.y0) * s + j) * tg.width + (x - tg.x0) * s;
        for (int32_t i = 0; i < s; ++i) {
          if (!tg.coverage[base + i]) continue;
          covered = true;
          const uint32_t c = tg.colour[base + i];
          const float a = (c >> 24) * k;
          sumA += a;
          sr += ((c >> 16) & 0xFF) * k * a;
          sg += ((c >> 8) & 0xFF) * k * a;
          sb += (c & 0xFF) * k * a;
        }
      }
      if (!covered || sumA <= 0.0f) continue;
      const float r = sr / sumA, g = sg / sumA, b = sb / sumA;
      const float A = sumA / samples;
      uint32_t &dst = row[x];
      if (p.blank_target_opaque && dst == 0) {
        if (A < 0.5f) continue;
        auto byte = [](float c) { return static_cast<uint32_t>(c * 255.0f + 0.5f); };
        dst = 0xFF000000u | (byte(r) << 16) | (byte(g) << 8) | byte(b);
      } else {
        auto mixc = [A](float c, uint32_t t) {
          const float tf = t * (1.0f / 255.0f);
          return static_cast<uint32_t>(((c - tf) * A + tf) * 255.0f + 0.5f);
        };
        dst = 0xFF000000u | (mixc(r, (dst >> 16) & 0xFF) << 16) | (mixc(g, (dst >> 8) & 0xFF) << 8) |
              mixc(b, dst & 0xFF);
      }
      stats.pixels_written++;
      if (x < stats.min_x) stats.min_x = x;
      if (y < stats.min_y) stats.min_y = y;
      if (x > stats.max_x) stats.max_x = x;
      if (y > stats.max_y) stats.max_y = y;
    }
  }
}

}  // namespace

extern "C" {

void host_mesh_draw_params_init(HostMeshDrawParams *p) {
  if (!p) return;
  std::memset(p, 0, sizeof *p);
  p->pose = -1;
  std::memcpy(p->model, kIdentity, sizeof kIdentity);
  p->near_distance = 1.0f;
  p->supersample = 1;
  p->light_direction[2] = -1.0f;
  p->ambient = 1.0f;
  for (float &c : p->colour_multiplier) c = 1.0f;
}

int32_t host_mesh_draw(const HostMeshDrawParams *params) {
  if (!params || !params->mesh || !params->pixels || !params->project || params->width <= 0 ||
      params->height <= 0 || params->pitch < static_cast<uint64_t>(params->width) * 4)
    return 0;
  const HostMesh &mesh = *params->mesh;
  HostMeshDrawStats own{};
  HostMeshDrawStats &stats = params->stats ? *params->stats : own;
  stats = HostMeshDrawStats{0, 0, 0, 0, 2147483647, 2147483647, -2147483647 - 1, -2147483647 - 1};

  auto *placed = static_cast<HostMeshPlacedLimb *>(std::malloc(sizeof(HostMeshPlacedLimb) * mesh.limb_count));
  if (!placed) return 0;
  place_limbs(&mesh, params->pose, params->model, params->limb_callback, params->limb_user, placed);

  HostMeshDrawParams p = *params;
  {
    float *L = p.light_direction;
    const float len = std::sqrt(L[0] * L[0] + L[1] * L[1] + L[2] * L[2]);
    if (len > 0.000001f)
      for (int i = 0; i < 3; ++i) L[i] /= len;
  }
  int32_t ax0 = 0, ay0 = 0, ax1 = p.width, ay1 = p.height;
  if (p.scissor_w > 0 && p.scissor_h > 0) {
    ax0 = std::max(p.scissor_x, 0);
    ay0 = std::max(p.scissor_y, 0);
    ax1 = static_cast<int32_t>(std::min<int64_t>(int64_t{p.scissor_x} + p.scissor_w, p.width));
    ay1 = static_cast<int32_t>(std::min<int64_t>(int64_t{p.scissor_y} + p.scissor_h, p.height));
  }
  const float n = p.near_distance > 0.001f ? p.near_distance : 0.001f;  // also catches NaN
  const int instanceCount = std::min(std::max(p.instance_count, 0), kHostMeshMaxInstances);
  const HostMeshInstance *instances = p.instances;
  auto finish = [&](int32_t result) {
    std::free(placed);
    return result;
  };
  if (ax0 >= ax1 || ay0 >= ay1) return finish(0);

  Bounds bounds;
  int64_t submitted = 0;  // many limbs may share one long list
  for (uint32_t l = 0; l < mesh.limb_count; ++l) {
    const HostMeshPlacedLimb &pl = placed[l];
    if (!pl.visible || !list_ok(mesh, pl.display_list)) continue;
    const HostMeshDisplayList &dl = mesh.display_lists[pl.display_list];
    if (dl.count == 0) continue;
    submitted += dl.count;
    widen(p, mesh, dl, pl.world, n, bounds);
  }
  for (int i = 0; instances && i < instanceCount; ++i) {
    if (!list_ok(mesh, instances[i].display_list)) continue;
    const HostMeshDisplayList &dl = mesh.display_lists[instances[i].display_list];
    submitted += dl.count;
    widen(p, mesh, dl, instances[i].matrix, n, bounds);
  }
  stats.triangles_submitted = static_cast<int32_t>(std::min<int64_t>(submitted, INT32_MAX));
  if (submitted == 0 || !std::isfinite(bounds.min_x) || !std::isfinite(bounds.max_x) ||
      !std::isfinite(bounds.min_y) || !std::isfinite(bounds.max_y))
    return finish(0);
  // The bounds are finite floats; clamp them to the drawing area before
  // converting so a projection far off screen cannot overflow the integers.
  auto clampf = [](float v, int32_t lo, int32_t hi) {
    return static_cast<int32_t>(std::fmin(std::fmax(static_cast<double>(v), static_cast<double>(lo)), static_cast<double>(hi)));
  };
  const int32_t x0 = std::max(clampf(std::floor(bounds.min_x) - 1.0f, ax0, ax1), ax0);
  const int32_t y0 = std::max(clampf(std::floor(bounds.min_y) - 1.0f, ay0, ay1), ay0);
  const int32_t x1 = std::min(clampf(std::ceil(bounds.max_x) + 2.0f, ax0, ax1), ax1);
  const int32_t y1 = std::min(clampf(std::ceil(bounds.max_y) + 2.0f, ay0, ay1), ay1);
  if (x0 >= x1 || y0 >= y1) return finish(0);

  int32_t s = p.supersample < 1 ? 1 : p.supersample > 4 ? 4 : p.supersample;
  HostMeshRasterTarget tg{};
  tg.params = &p;
  tg.supersample = s;
  tg.x0 = x0;
  tg.y0 = y0;
  const int64_t gridW = int64_t{x1 - x0} * s, gridH = int64_t{y1 - y0} * s;
  if (gridW > INT32_MAX || gridH > INT32_MAX) return finish(0);  // cannot be allocated anyway
  tg.width = static_cast<int32_t>(gridW);
  tg.height = static_cast<int32_t>(gridH);
  const size_t samples = static_cast<size_t>(gridW) * static_cast<size_t>(gridH);
  tg.depth = static_cast<float *>(std::malloc(samples * sizeof(float)));
  tg.colour = static_cast<uint32_t *>(std::calloc(samples, sizeof(uint32_t)));
  tg.coverage = static_cast<uint8_t *>(std::calloc(samples, 1));
  auto release = [&](int32_t result) {
    std::free(tg.depth);
    std::free(tg.colour);
    std::free(tg.coverage);
    return finish(result);
  };
  if (!tg.depth || !tg.colour || !tg.coverage) return release(0);
  for (size_t i = 0; i < samples; ++i) tg.depth[i] = std::numeric_limits<float>::infinity();

  for (uint32_t l = 0; l < mesh.limb_count; ++l) {
    const HostMeshPlacedLimb &pl = placed[l];
    if (!pl.visible || !list_ok(mesh, pl.display_list)) continue;
    stats.limbs_drawn++;
    draw_list(tg, p, mesh, mesh.display_lists[pl.display_list], pl.world, n, stats);
  }
  const float baseAlpha = p.colour_multiplier[3];
  for (int i = 0; instances && i < instanceCount; ++i) {
    if (!list_ok(mesh, instances[i].display_list)) continue;
    p.colour_multiplier[3] = baseAlpha * instances[i].alpha;
    draw_list(tg, p, mesh, mesh.display_lists[instances[i].display_list], instances[i].matrix, n, stats);
  }
  p.colour_multiplier[3] = baseAlpha;
  resolve(p, tg, x1, y1, stats);
  return release(stats.pixels_written);
}

void host_mesh_matrix_compose(float *out, const float *rotation, float scale,
                              const float *translation) {
  float r[12];
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) r[row * 4 + col] = scale * rotation[row * 3 + col];
    r[row * 4 + 3] = translation ? translation[row] : 0.0f;
  }
  std::memcpy(out, r, sizeof r);
}

int32_t host_mesh_limb_origin(const HostMeshDrawParams *params, int32_t limb, float *out) {
  if (!params || !params->mesh || limb < 0 || static_cast<uint32_t>(limb) >= params->mesh->limb_count)
    return 0;
  const HostMesh &mesh = *params->mesh;
  auto *placed = static_cast<HostMeshPlacedLimb *>(std::malloc(sizeof(HostMeshPlacedLimb) * mesh.limb_count));
  if (!placed) return 0;
  place_limbs(&mesh, params->pose, params->model, params->limb_callback, params->limb_user, placed);
  const float *w = placed[limb].world;
  if (out) {
    out[0] = w[3];
    out[1] = w[7];
    out[2] = w[11];
  }
  std::free(placed);
  return 1;
}

}  // extern "C"
