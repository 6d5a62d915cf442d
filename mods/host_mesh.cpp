#include "mods/host_mesh.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "mods/le_bytes.h"
#include "mods/mod_refusal.h"

namespace {

using VididUdurav::load_le16;
using VididUdurav::load_le32;
using VididUdurav::load_le_f32;
using VididUdurav::load_le_i32;
using VididUdurav::range_fits;

bool finite3(const float *v) {
  return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]);
}

// Offsets and counts of the blob header.
struct Header {
  uint32_t counts[6];  // texture, material, triangle, display list, limb, pose
  float scale;
  uint32_t offsets[6];
  uint32_t texel_offset, texel_size, rotation_offset, rotation_size, total;
};

Header read_header(const uint8_t *b) {
  Header h;
  for (int i = 0; i < 6; ++i) h.counts[i] = load_le32(b + 12 + 4 * i);
  h.scale = load_le_f32(b + 36);
  for (int i = 0; i < 6; ++i) h.offsets[i] = load_le32(b + 40 + 4 * i);
  h.texel_offset = load_le32(b + 64);
  h.texel_size = load_le32(b + 68);
  h.rotation_offset = load_le32(b + 72);
  h.rotation_size = load_le32(b + 76);
  h.total = load_le32(b + 80);
  return h;
}

// Two record sections: both offsets aligned, both runs inside the blob.
bool sections_fit(uint32_t offA, uint32_t countA, uint32_t recA, uint32_t offB, uint32_t countB,
                  uint32_t recB, uint64_t size) {
  if (offA % 4 != 0 || offB % 4 != 0) return false;
  return range_fits(offA, uint64_t{recA} * countA, size) &&
         range_fits(offB, uint64_t{recB} * countB, size);
}

bool pool_fits(uint32_t offset, uint32_t bytes, uint64_t size) {
  return offset % 4 == 0 && bytes % 4 == 0 && range_fits(offset, bytes, size);
}

template <typename T>
T *alloc_array(uint64_t count) {
  return static_cast<T *>(std::calloc(count ? count : 1, sizeof(T)));
}

void read_vertex(const uint8_t *p, HostMeshVertex &v) {
  v.x = load_le_f32(p);
  v.y = load_le_f32(p + 4);
  v.z = load_le_f32(p + 8);
  v.u = load_le_f32(p + 12);
  v.v = load_le_f32(p + 16);
  std::memcpy(v.normal, p + 20, 3);
  std::memcpy(v.colour, p + 24, 4);
}

bool vertex_ok(const HostMeshVertex &v) {
  for (float f : {v.x, v.y, v.z, v.u, v.v})
    if (!std::isfinite(f) || std::fabs(f) > 1000000.0f) return false;
  return true;
}

// Load failure: frees what exists and reports the message.
HostMesh *fail(HostMesh *mesh, const char **message, const char *text) {
  host_mesh_free(mesh);
  VididUdurav::set_message(message, text);
  return nullptr;
}

void rest_bounds(HostMesh *m) {
  for (int i = 0; i < 3; ++i) m->bounds_min[i] = m->bounds_max[i] = 0.0f;
  auto *placed = static_cast<HostMeshPlacedLimb *>(std::malloc(sizeof(HostMeshPlacedLimb) * m->limb_count));
  if (!placed) return;
  static const float kIdentity[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
  place_limbs(m, -1, kIdentity, nullptr, nullptr, placed);
  bool any = false;
  float lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
  for (uint32_t l = 0; l < m->limb_count; ++l) {
    const HostMeshPlacedLimb &pl = placed[l];
    if (!pl.visible || pl.display_list < 0) continue;
    const HostMeshDisplayList &dl = m->display_lists[pl.display_list];
    for (uint32_t t = dl.first; t < dl.first + dl.count; ++t) {
      for (const HostMeshVertex &v : m->triangles[t].v) {
        const float *w = pl.world;
        float p[3] = {w[0] * v.x + w[1] * v.y + w[2] * v.z + w[3],
                      w[4] * v.x + w[5] * v.y + w[6] * v.z + w[7],
                      w[8] * v.x + w[9] * v.y + w[10] * v.z + w[11]};
        for (int i = 0; i < 3; ++i) {
          if (!any || p[i] < lo[i]) lo[i] = p[i];
          if (!any || p[i] > hi[i]) hi[i] = p[i];
        }
        any = true;
      }
    }
  }
  std::free(placed);
  if (!any) return;
  for (int i = 0; i < 3; ++i) {
    m->bounds_min[i] = lo[i];
    m->bounds_max[i] = hi[i];
  }
}

void local_matrix(const float *t, const float *r, float *out) {
  const float k = 0.017453292f;
  float cx = std::cos(r[0] * k), sx = std::sin(r[0] * k);
  float cy = std::cos(r[1] * k), sy = std::sin(r[1] * k);
  float cz = std::cos(r[2] * k), sz = std::sin(r[2] * k);
  // Rz x Ry x Rx: x rotation applied first.
  out[0] = cz * cy;
  out[1] = cz * sy * sx - sz * cx;
  out[2] = cz * sy * cx + sz * sx;
  out[3] = t[0];
  out[4] = sz * cy;
  out[5] = sz * sy * sx + cz * cx;
  out[6] = sz * sy * cx - cz * sx;
  out[7] = t[1];
  out[8] = -sy;
  out[9] = cy * sx;
  out[10] = cy * cx;
  out[11] = t[2];
}

}  // namespace

void host_mesh_matrix_multiply(const float *a, const float *b, float *out) {
  float r[12];
  for (int row = 0; row < 3; ++row) {
    const float *ar = a + row * 4;
    for (int col = 0; col < 4; ++col)
      r[row * 4 + col] = ar[0] * b[col] + ar[1] * b[4 + col] + ar[2] * b[8 + col];
    r[row * 4 + 3] += ar[3];
  }
  std::memcpy(out, r, sizeof r);
}

void place_limbs(const HostMesh *mesh, int32_t pose, const float *root, HostMeshLimbFn callback,
                 void *user, HostMeshPlacedLimb *out) {
  const bool posed = pose >= 0 && static_cast<uint32_t>(pose) < mesh->pose_count;
  for (uint32_t k = 0; k < mesh->limb_count; ++k) {
    uint32_t index = mesh->limb_order[k];
    const HostMeshLimb &limb = mesh->limbs[index];
    int32_t list = limb.display_list;
    float t[3] = {limb.translation[0], limb.translation[1], limb.translation[2]};
    float r[3] = {limb.rotation[0], limb.rotation[1], limb.rotation[2]};
    if (posed) std::memcpy(r, mesh->poses[pose].rotations + 3 * index, sizeof r);
    int32_t visible;
    if (callback) {
      int32_t shown = callback(user, static_cast<int32_t>(index), &list, t, r);
      if (list < -1 || list >= static_cast<int32_t>(mesh->display_list_count)) {
        list = -1;
        visible = 0;
      } else {
        visible = (list != -1 && shown != 0) ? 1 : 0;
      }
    } else {
      visible = list >= 0 ? 1 : 0;
    }
    float local[12];
    local_matrix(t, r, local);
    HostMeshPlacedLimb &pl = out[index];
    const float *parent = limb.parent < 0 ? root : out[limb.parent].world;
    host_mesh_matrix_multiply(parent, local, pl.world);
    pl.display_list = list;
    pl.visible = visible;
  }
}

extern "C" {

HostMesh *host_mesh_load(const void *blob, uint64_t size, const char **message) {
  VididUdurav::set_message(message, nullptr);
  if (!blob || size < kHostMeshHeaderSize || size > kHostMeshMaxBlobSize)
    return fail(nullptr, message, "host_mesh: blob missing or implausible size");
  auto *m = static_cast<HostMesh *>(std::calloc(1, sizeof(HostMesh)));
  if (!m) return fail(nullptr, message, "host_mesh: out of memory");
  m->blob = static_cast<uint8_t *>(std::malloc(size));
  if (!m->blob) return fail(m, message, "host_mesh: out of memory");
  std::memcpy(m->blob, blob, size);
  m->blob_size = size;
  const uint8_t *b = m->blob;

  if (std::memcmp(b, "TVLMESHB", 8) != 0) return fail(m, message, "host_mesh: bad magic");
  if (load_le32(b + 8) != 1) return fail(m, message, "host_mesh: unsupported version");
  const Header h = read_header(b);
  for (uint32_t c : h.counts)
    if (c > kHostMeshMaxCount) return fail(m, message, "host_mesh: count out of range");
  if (h.total != size) return fail(m, message, "host_mesh: total_size mismatch");
  if (!std::isfinite(h.scale) || !(h.scale > 0.0f)) return fail(m, message, "host_mesh: bad model_scale");

  const uint32_t nTex = h.counts[0], nMat = h.counts[1], nTri = h.counts[2], nDl = h.counts[3],
                 nLimb = h.counts[4], nPose = h.counts[5];
  if (!sections_fit(h.offsets[0], nTex, kHostMeshTextureRecord, h.offsets[1], nMat,
                    kHostMeshMaterialRecord, size) ||
      !sections_fit(h.offsets[2], nTri, kHostMeshTriangleRecord, h.offsets[3], nDl,
                    kHostMeshDisplayListRecord, size) ||
      !sections_fit(h.offsets[4], nLimb, kHostMeshLimbRecord, h.offsets[5], nPose,
                    kHostMeshPoseRecord, size) ||
      !pool_fits(h.texel_offset, h.texel_size, size) ||
      !pool_fits(h.rotation_offset, h.rotation_size, size))
    return fail(m, message, "host_mesh: section out of bounds");
  if (nMat == 0 || nTri == 0 || nDl == 0 || nLimb == 0) return fail(m, message, "host_mesh: empty mesh");

  m->texture_count = nTex;
  m->material_count = nMat;
  m->triangle_count = nTri;
  m->display_list_count = nDl;
  m->limb_count = nLimb;
  m->pose_count = nPose;
  m->model_scale = h.scale;
  m->texel_word_count = h.texel_size / 4;
  const uint32_t triples = h.rotation_size / 12;
  m->rotation_value_count = triples * 3;
  m->textures = alloc_array<HostMeshTexture>(nTex);
  m->materials = alloc_array<HostMeshMaterial>(nMat);
  m->triangles = alloc_array<HostMeshTriangle>(nTri);
  m->display_lists = alloc_array<HostMeshDisplayList>(nDl);
  m->limbs = alloc_array<HostMeshLimb>(nLimb);
  m->poses = alloc_array<HostMeshPose>(nPose);
  m->texel_words = alloc_array<uint32_t>(m->texel_word_count);
  m->rotation_values = alloc_array<float>(m->rotation_value_count ? m->rotation_value_count : 3);
  m->limb_order = alloc_array<uint32_t>(nLimb);
  if (!m->textures || !m->materials || !m->triangles || !m->display_lists || !m->limbs ||
      !m->poses || !m->texel_words || !m->rotation_values || !m->limb_order)
    return fail(m, message, "host_mesh: out of memory");
  for (uint32_t i = 0; i < m->texel_word_count; ++i)
    m->texel_words[i] = load_le32(b + h.texel_offset + 4ull * i);
  for (uint32_t i = 0; i < m->rotation_value_count; ++i)
    m->rotation_values[i] = load_le_f32(b + h.rotation_offset + 4ull * i);

  for (uint32_t i = 0; i < nTex; ++i) {
    const uint8_t *p = b + h.offsets[0] + uint64_t{kHostMeshTextureRecord} * i;
    HostMeshTexture &t = m->textures[i];
    const uint16_t w = load_le16(p), ht = load_le16(p + 2);
    uint32_t first = load_le32(p + 8);
    if (w < 1 || w > 1024 || ht < 1 || ht > 1024 || p[4] > 2 || p[5] > 2 || p[6] > 10 || p[7] > 10 ||
        uint64_t{first} + uint64_t{w} * ht > m->texel_word_count)
      return fail(m, message, "host_mesh: invalid texture record");
    t = HostMeshTexture{w, ht, p[4], p[5], p[6], p[7], m->texel_words + first};
  }
  for (uint32_t i = 0; i < nMat; ++i) {
    const uint8_t *p = b + h.offsets[1] + uint64_t{kHostMeshMaterialRecord} * i;
    HostMeshMaterial &mat = m->materials[i];
    mat.flags = load_le32(p);
    mat.texture = load_le_i32(p + 4);
    std::memcpy(mat.colour_a, p + 8, 4);
    std::memcpy(mat.colour_b, p + 12, 4);
    if (mat.texture < -1 || mat.texture >= static_cast<int64_t>(nTex) ||
        (mat.texture == -1 && (mat.flags & kMeshTextured)))
      return fail(m, message, "host_mesh: invalid material texture");
  }
  for (uint32_t i = 0; i < nTri; ++i) {
    const uint8_t *p = b + h.offsets[2] + uint64_t{kHostMeshTriangleRecord} * i;
    HostMeshTriangle &t = m->triangles[i];
    t.material = load_le32(p);
    if (t.material >= nMat) return fail(m, message, "host_mesh: triangle material out of range");
    for (int k = 0; k < 3; ++k) {
      read_vertex(p + 4 + kHostMeshBlobVertex * k, t.v[k]);
      if (!vertex_ok(t.v[k])) return fail(m, message, "host_mesh: non-finite vertex");
    }
  }
  for (uint32_t i = 0; i < nDl; ++i) {
    const uint8_t *p = b + h.offsets[3] + uint64_t{kHostMeshDisplayListRecord} * i;
    HostMeshDisplayList &dl = m->display_lists[i];
    std::memcpy(dl.name, p, 32);
    dl.name[31] = 0;
    dl.first = load_le32(p + 32);
    dl.count = load_le32(p + 36);
    if (uint64_t{dl.first} + dl.count > nTri)
      return fail(m, message, "host_mesh: display list range out of bounds");
  }
  for (uint32_t i = 0; i < nLimb; ++i) {
    const uint8_t *p = b + h.offsets[4] + uint64_t{kHostMeshLimbRecord} * i;
    HostMeshLimb &l = m->limbs[i];
    l.parent = load_le_i32(p);
    l.display_list = load_le_i32(p + 4);
    for (int k = 0; k < 3; ++k) {
      l.translation[k] = load_le_f32(p + 8 + 4 * k);
      l.rotation[k] = load_le_f32(p + 20 + 4 * k);
    }
    if (l.parent < -1 || l.parent >= static_cast<int64_t>(nLimb) || l.parent == static_cast<int64_t>(i) ||
        l.display_list < -1 || l.display_list >= static_cast<int64_t>(nDl) ||
        !finite3(l.translation) || !finite3(l.rotation))
      return fail(m, message, "host_mesh: invalid limb record");
  }
  {
    auto *placed = static_cast<uint8_t *>(std::calloc(nLimb, 1));
    if (!placed) return fail(m, message, "host_mesh: out of memory");
    uint32_t ordered = 0;
    bool progress = true;
    while (progress && ordered < nLimb) {
      progress = false;
      for (uint32_t i = 0; i < nLimb; ++i) {
        if (placed[i]) continue;
        int32_t parent = m->limbs[i].parent;
        if (parent != -1 && !placed[parent]) continue;
        placed[i] = 1;
        m->limb_order[ordered++] = i;
        progress = true;
      }
    }
    std::free(placed);
    if (ordered < nLimb) return fail(m, message, "host_mesh: limb parent cycle");
  }
  for (uint32_t i = 0; i < nPose; ++i) {
    const uint8_t *p = b + h.offsets[5] + uint64_t{kHostMeshPoseRecord} * i;
    HostMeshPose &pose = m->poses[i];
    std::memcpy(pose.name, p, 32);
    pose.name[31] = 0;
    for (int k = 0; k < 3; ++k) pose.offset[k] = load_le_f32(p + 32 + 4 * k);
    pose.first_rotation = load_le32(p + 44);
    if (pose.first_rotation % 3 != 0 ||
        uint64_t{pose.first_rotation} + 3ull * nLimb > m->rotation_value_count ||
        !finite3(pose.offset))
      return fail(m, message, "host_mesh: invalid pose record");
    pose.rotations = m->rotation_values + pose.first_rotation;
    for (uint32_t k = 0; k < 3 * nLimb; ++k)
      if (!std::isfinite(pose.rotations[k])) return fail(m, message, "host_mesh: non-finite pose rotation");
  }
  rest_bounds(m);
  return m;
}

void host_mesh_free(HostMesh *mesh) {
  if (!mesh) return;
  std::free(mesh->textures);
  std::free(mesh->materials);
  std::free(mesh->triangles);
  std::free(mesh->display_lists);
  std::free(mesh->limbs);
  std::free(mesh->poses);
  std::free(mesh->limb_order);
  std::free(mesh->texel_words);
  std::free(mesh->rotation_values);
  std::free(mesh->blob);
  std::free(mesh);
}

int32_t host_mesh_find_display_list(const HostMesh *mesh, const char *name) {
  if (!mesh || !name || !mesh->display_lists) return -1;
  for (uint32_t i = 0; i < mesh->display_list_count; ++i)
    if (std::strncmp(mesh->display_lists[i].name, name, 32) == 0) return static_cast<int32_t>(i);
  return -1;
}

int32_t host_mesh_find_pose(const HostMesh *mesh, const char *name) {
  if (!mesh || !name || !mesh->poses) return -1;
  for (uint32_t i = 0; i < mesh->pose_count; ++i)
    if (std::strncmp(mesh->poses[i].name, name, 32) == 0) return static_cast<int32_t>(i);
  return -1;
}

int32_t host_mesh_display_list_bounds(const HostMesh *mesh, int32_t displayList, float *minOut,
                                      float *maxOut) {
  if (!mesh || displayList < 0 || static_cast<uint32_t>(displayList) >= mesh->display_list_count)
    return 0;
  const HostMeshDisplayList &dl = mesh->display_lists[displayList];
  if (dl.count == 0) return 0;
  float lo[3], hi[3];
  const HostMeshVertex &v0 = mesh->triangles[dl.first].v[0];
  lo[0] = hi[0] = v0.x;
  lo[1] = hi[1] = v0.y;
  lo[2] = hi[2] = v0.z;
  for (uint32_t t = dl.first; t < dl.first + dl.count; ++t) {
    for (const HostMeshVertex &v : mesh->triangles[t].v) {
      const float p[3] = {v.x, v.y, v.z};
      for (int i = 0; i < 3; ++i) {
        if (p[i] < lo[i]) lo[i] = p[i];
        if (p[i] > hi[i]) hi[i] = p[i];
      }
    }
  }
  if (minOut) std::memcpy(minOut, lo, sizeof lo);
  if (maxOut) std::memcpy(maxOut, hi, sizeof hi);
  return 1;
}

}  // extern "C"
