#include "mods/host_mesh_builder.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <new>

#include "mods/le_bytes.h"
#include "mods/mod_refusal.h"

namespace {

// A growable array of plain records: capacity 16 on first use, doubling.
template <typename T>
struct Grow {
  T *data = nullptr;
  uint32_t count = 0;
  uint32_t capacity = 0;

  bool reserve(uint64_t needed) {
    if (needed <= capacity) return true;
    if (needed > 0xFFFFFFFFull) return false;
    uint64_t cap = capacity ? capacity : 16;
    while (cap < needed) cap *= 2;
    if (cap > 0xFFFFFFFFull) cap = 0xFFFFFFFFull;
    T *grown = static_cast<T *>(std::realloc(data, cap * sizeof(T)));
    if (!grown) return false;
    data = grown;
    capacity = static_cast<uint32_t>(cap);
    return true;
  }
  bool append(const T *items, uint32_t n) {
    if (!reserve(uint64_t{count} + n)) return false;
    std::memcpy(data + count, items, sizeof(T) * n);
    count += n;
    return true;
  }
  void release() { std::free(data); }
};

struct TextureRecord {
  uint16_t width, height;
  uint8_t modes[4];
  uint32_t first_texel;
};

struct MaterialRecord {
  uint32_t flags;
  int32_t texture;
  uint8_t colour_a[4];
  uint8_t colour_b[4];
};

struct PoseRecord {
  char name[32];
  float offset[3];
  uint32_t first_rotation;
  uint32_t limb_count;
};

// Output buffer of finish: starts at 4096 bytes and doubles; a failed growth
// stops every later write.
struct Writer {
  uint8_t *data = nullptr;
  uint64_t size = 0;
  uint64_t capacity = 0;
  bool failed = false;

  void bytes(const void *p, uint64_t n) {
    if (failed) return;
    if (size + n > capacity) {
      uint64_t cap = capacity ? capacity : 4096;
      while (cap < size + n) cap *= 2;
      auto *grown = static_cast<uint8_t *>(std::realloc(data, cap));
      if (!grown) {
        failed = true;
        return;
      }
      data = grown;
      capacity = cap;
    }
    std::memcpy(data + size, p, n);
    size += n;
  }
  void u32(uint32_t v) {
    uint8_t b[4];
    VididUdurav::store_le32(b, v);
    bytes(b, 4);
  }
  void f32(float v) {
    uint8_t b[4];
    VididUdurav::store_le_f32(b, v);
    bytes(b, 4);
  }
};

// Names are kept cut to 31 characters, so two names that agree that far would
// be the same name in the blob.
bool same_name(const char *stored, const char *name) { return std::strncmp(stored, name, 31) == 0; }

}  // namespace

struct HostMeshBuilder {
  Grow<TextureRecord> textures;
  Grow<MaterialRecord> materials;
  Grow<HostMeshTriangle> triangles;
  Grow<HostMeshDisplayList> display_lists;
  Grow<HostMeshLimb> limbs;
  Grow<PoseRecord> poses;
  Grow<uint32_t> texels;
  Grow<float> rotations;
  int32_t current_list = -1;
  float model_scale = 1.0f;
  uint32_t failed = 0;
};

extern "C" {

HostMeshBuilder *host_mesh_builder_create() {
  void *p = std::malloc(sizeof(HostMeshBuilder));
  return p ? new (p) HostMeshBuilder() : nullptr;
}

void host_mesh_builder_destroy(HostMeshBuilder *b) {
  if (!b) return;
  b->textures.release();
  b->materials.release();
  b->triangles.release();
  b->display_lists.release();
  b->limbs.release();
  b->poses.release();
  b->texels.release();
  b->rotations.release();
  b->~HostMeshBuilder();
  std::free(b);
}

int32_t host_mesh_builder_add_texture(HostMeshBuilder *b, uint32_t width, uint32_t height,
                                      uint32_t wrapS, uint32_t wrapT, uint32_t maskS, uint32_t maskT,
                                      const uint32_t *texels) {
  if (!b || !texels) return -1;
  const uint16_t w = static_cast<uint16_t>(width), h = static_cast<uint16_t>(height);
  if (w < 1 || w > 1024 || h < 1 || h > 1024) return -1;
  TextureRecord rec{w, h,
                    {static_cast<uint8_t>(wrapS), static_cast<uint8_t>(wrapT),
                     static_cast<uint8_t>(maskS), static_cast<uint8_t>(maskT)},
                    0};
  const uint32_t words = uint32_t{w} * h;
  for (uint32_t i = 0; i < b->textures.count; ++i) {
    const TextureRecord &t = b->textures.data[i];
    if (t.width == w && t.height == h && std::memcmp(t.modes, rec.modes, 4) == 0 &&
        std::memcmp(b->texels.data + t.first_texel, texels, 4ull * words) == 0)
      return static_cast<int32_t>(i);
  }
  rec.first_texel = b->texels.count;
  if (!b->textures.reserve(uint64_t{b->textures.count} + 1) || !b->texels.append(texels, words)) {
    b->failed = 1;
    return -1;
  }
  b->textures.append(&rec, 1);
  return static_cast<int32_t>(b->textures.count - 1);
}

int32_t host_mesh_builder_add_material(HostMeshBuilder *b, uint32_t flags, int32_t texture,
                                       const uint32_t *colourA, const uint32_t *colourB) {
  if (!b) return -1;
  MaterialRecord rec{};
  rec.flags = flags;
  if (flags & kMeshTextured) {
    if (texture < 0 || static_cast<uint32_t>(texture) >= b->textures.count) return -1;
    rec.texture = texture;
  } else {
    rec.texture = -1;
  }
  const uint32_t white = 0xFFFFFFFFu;
  std::memcpy(rec.colour_a, colourA ? colourA : &white, 4);
  std::memcpy(rec.colour_b, colourB ? colourB : &white, 4);
  for (uint32_t i = 0; i < b->materials.count; ++i)
    if (std::memcmp(&b->materials.data[i], &rec, sizeof rec) == 0) return static_cast<int32_t>(i);
  if (!b->materials.append(&rec, 1)) {
    b->failed = 1;
    return -1;
  }
  return static_cast<int32_t>(b->materials.count - 1);
}

int32_t host_mesh_builder_begin_display_list(HostMeshBuilder *b, const char *name) {
  if (!b || !name || !name[0]) return -1;
  for (uint32_t i = 0; i < b->display_lists.count; ++i)
    if (same_name(b->display_lists.data[i].name, name)) return -1;
  HostMeshDisplayList dl{};
  std::strncpy(dl.name, name, 31);
  dl.first = b->triangles.count;
  dl.count = 0;
  if (!b->display_lists.append(&dl, 1)) {
    b->failed = 1;
    return -1;
  }
  b->current_list = static_cast<int32_t>(b->display_lists.count - 1);
  return b->current_list;
}

int32_t host_mesh_builder_add_triangle(HostMeshBuilder *b, uint32_t material,
                                       const HostMeshVertex *vertices) {
  if (!b || !vertices || b->current_list < 0 || material >= b->materials.count) return 0;
  HostMeshTriangle t{};
  t.material = material;
  std::memcpy(t.v, vertices, sizeof t.v);
  if (!b->triangles.append(&t, 1)) {
    b->failed = 1;
    return 0;
  }
  b->display_lists.data[b->current_list].count++;
  return 1;
}

int32_t host_mesh_builder_add_limb(HostMeshBuilder *b, int32_t parent, int32_t displayList,
                                   const float *translation, const float *rotationDegrees) {
  if (!b || displayList < -1 || displayList >= static_cast<int64_t>(b->display_lists.count)) return -1;
  HostMeshLimb l{};
  l.parent = parent;
  l.display_list = displayList;
  if (translation) std::memcpy(l.translation, translation, sizeof l.translation);
  if (rotationDegrees) std::memcpy(l.rotation, rotationDegrees, sizeof l.rotation);
  if (!b->limbs.append(&l, 1)) {
    b->failed = 1;
    return -1;
  }
  return static_cast<int32_t>(b->limbs.count - 1);
}

int32_t host_mesh_builder_add_pose(HostMeshBuilder *b, const char *name, const float *offset,
                                   const float *rotationsDegrees, uint32_t limbCount) {
  if (!b || !name || !rotationsDegrees || limbCount == 0) return -1;
  for (uint32_t i = 0; i < b->poses.count; ++i)
    if (same_name(b->poses.data[i].name, name)) return -1;
  if (uint64_t{limbCount} * 3 > 0xFFFFFFFFull) return -1;
  PoseRecord rec{};
  std::strncpy(rec.name, name, 31);
  if (offset) std::memcpy(rec.offset, offset, sizeof rec.offset);
  rec.first_rotation = b->rotations.count;
  rec.limb_count = limbCount;
  if (!b->poses.reserve(uint64_t{b->poses.count} + 1) ||
      !b->rotations.append(rotationsDegrees, limbCount * 3)) {
    b->failed = 1;
    return -1;
  }
  b->poses.append(&rec, 1);
  return static_cast<int32_t>(b->poses.count - 1);
}

void host_mesh_builder_set_model_scale(HostMeshBuilder *b, float scale) {
  if (b && scale > 0.0f) b->model_scale = scale;
}

uint32_t host_mesh_builder_texture_count(const HostMeshBuilder *b) { return b ? b->textures.count : 0; }
uint32_t host_mesh_builder_material_count(const HostMeshBuilder *b) { return b ? b->materials.count : 0; }
uint32_t host_mesh_builder_triangle_count(const HostMeshBuilder *b) { return b ? b->triangles.count : 0; }
uint32_t host_mesh_builder_display_list_count(const HostMeshBuilder *b) {
  return b ? b->display_lists.count : 0;
}
uint32_t host_mesh_builder_limb_count(const HostMeshBuilder *b) { return b ? b->limbs.count : 0; }

int32_t host_mesh_builder_finish(const HostMeshBuilder *b, void **blobOut, uint64_t *sizeOut,
                                 const char **message) {
  auto refuse = [message](const char *text) {
    VididUdurav::set_message(message, text);
    return 0;
  };
  VididUdurav::set_message(message, nullptr);
  if (!blobOut || !sizeOut || !b) return refuse("builder: bad arguments");
  if (b->failed) return refuse("builder: out of memory during construction");
  if (b->triangles.count == 0 || b->display_lists.count == 0 || b->limbs.count == 0 ||
      b->materials.count == 0)
    return refuse("builder: empty mesh");
  for (uint32_t i = 0; i < b->limbs.count; ++i) {
    int32_t parent = b->limbs.data[i].parent;
    if (parent < -1 || parent >= static_cast<int64_t>(b->limbs.count) || parent == static_cast<int32_t>(i))
      return refuse("builder: limb parent out of range");
  }
  for (uint32_t i = 0; i < b->poses.count; ++i)
    if (b->poses.data[i].limb_count != b->limbs.count) return refuse("builder: pose limb count mismatch");

  const uint64_t texOff = kHostMeshHeaderSize;
  const uint64_t matOff = texOff + uint64_t{kHostMeshTextureRecord} * b->textures.count;
  const uint64_t triOff = matOff + uint64_t{kHostMeshMaterialRecord} * b->materials.count;
  const uint64_t dlOff = triOff + uint64_t{kHostMeshTriangleRecord} * b->triangles.count;
  const uint64_t limbOff = dlOff + uint64_t{kHostMeshDisplayListRecord} * b->display_lists.count;
  const uint64_t poseOff = limbOff + uint64_t{kHostMeshLimbRecord} * b->limbs.count;
  const uint64_t texelOff = poseOff + uint64_t{kHostMeshPoseRecord} * b->poses.count;
  const uint64_t texelSize = 4ull * b->texels.count;
  const uint64_t rotOff = texelOff + texelSize;
  const uint64_t rotSize = 4ull * b->rotations.count;
  const uint64_t total = rotOff + rotSize;
  // The header holds 32-bit offsets and the loader takes no more than this;
  // a larger model could not be described.
  if (total > kHostMeshMaxBlobSize) return refuse("builder: mesh too large");

  Writer w;
  w.bytes("TVLMESHB", 8);
  w.u32(1);
  w.u32(b->textures.count);
  w.u32(b->materials.count);
  w.u32(b->triangles.count);
  w.u32(b->display_lists.count);
  w.u32(b->limbs.count);
  w.u32(b->poses.count);
  w.f32(b->model_scale);
  for (uint64_t off : {texOff, matOff, triOff, dlOff, limbOff, poseOff, texelOff})
    w.u32(static_cast<uint32_t>(off));
  w.u32(static_cast<uint32_t>(texelSize));
  w.u32(static_cast<uint32_t>(rotOff));
  w.u32(static_cast<uint32_t>(rotSize));
  w.u32(static_cast<uint32_t>(total));
  for (uint32_t i = 0; i < b->textures.count; ++i) {
    const TextureRecord &t = b->textures.data[i];
    w.bytes(&t.width, 2);
    w.bytes(&t.height, 2);
    w.bytes(t.modes, 4);
    w.u32(t.first_texel);
  }
  for (uint32_t i = 0; i < b->materials.count; ++i) {
    const MaterialRecord &m = b->materials.data[i];
    w.u32(m.flags);
    w.u32(static_cast<uint32_t>(m.texture));
    w.bytes(m.colour_a, 4);
    w.bytes(m.colour_b, 4);
  }
  for (uint32_t i = 0; i < b->triangles.count; ++i) {
    const HostMeshTriangle &t = b->triangles.data[i];
    w.u32(t.material);
    for (const HostMeshVertex &v : t.v) {
      for (float f : {v.x, v.y, v.z, v.u, v.v}) w.f32(f);
      const uint8_t pad = 0;
      w.bytes(v.normal, 3);
      w.bytes(&pad, 1);
      w.bytes(v.colour, 4);
    }
  }
  for (uint32_t i = 0; i < b->display_lists.count; ++i) {
    const HostMeshDisplayList &dl = b->display_lists.data[i];
    w.bytes(dl.name, 32);
    w.u32(dl.first);
    w.u32(dl.count);
  }
  for (uint32_t i = 0; i < b->limbs.count; ++i) {
    const HostMeshLimb &l = b->limbs.data[i];
    w.u32(static_cast<uint32_t>(l.parent));
    w.u32(static_cast<uint32_t>(l.display_list));
    for (float f : l.translation) w.f32(f);
    for (float f : l.rotation) w.f32(f);
  }
  for (uint32_t i = 0; i < b->poses.count; ++i) {
    const PoseRecord &p = b->poses.data[i];
    w.bytes(p.name, 32);
    for (float f : p.offset) w.f32(f);
    w.u32(p.first_rotation);
  }
  if (b->texels.count) w.bytes(b->texels.data, texelSize);
  if (b->rotations.count) w.bytes(b->rotations.data, rotSize);

  if (w.failed) {
    std::free(w.data);
    return refuse("builder: out of memory");
  }
  if (w.size != total) {
    std::free(w.data);
    return refuse("builder: size");
  }
  *blobOut = w.data;
  *sizeOut = total;
  return 1;
}

}  // extern "C"
