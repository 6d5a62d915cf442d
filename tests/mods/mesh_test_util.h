// Small meshes for the mesh loader, builder and renderer tests, built through
// the mesh builder, plus readers and writers of the blob header's fields.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "mods/host_mesh.h"
#include "mods/host_mesh_builder.h"

namespace meshtest {

// Header field positions of the blob format.
enum HeaderField : uint32_t {
  kVersion = 8, kTextureCount = 12, kMaterialCount = 16, kTriangleCount = 20,
  kDisplayListCount = 24, kLimbCount = 28, kPoseCount = 32, kModelScale = 36,
  kTextureOffset = 40, kMaterialOffset = 44, kTriangleOffset = 48, kDisplayListOffset = 52,
  kLimbOffset = 56, kPoseOffset = 60, kTexelOffset = 64, kTexelSize = 68,
  kRotationOffset = 72, kRotationSize = 76, kTotalSize = 80,
};

inline uint32_t get_u32(const std::vector<uint8_t> &b, uint64_t at) {
  uint32_t v;
  std::memcpy(&v, b.data() + at, 4);
  return v;
}
inline void put_u32(std::vector<uint8_t> &b, uint64_t at, uint32_t v) { std::memcpy(b.data() + at, &v, 4); }
inline void put_f32(std::vector<uint8_t> &b, uint64_t at, float v) { std::memcpy(b.data() + at, &v, 4); }

inline HostMeshVertex vtx(float x, float y, float z, float u = 0, float v = 0,
                          uint32_t rgba = 0xFFFFFFFFu, int8_t nx = 0, int8_t ny = 0, int8_t nz = -127) {
  HostMeshVertex out{};
  out.x = x, out.y = y, out.z = z, out.u = u, out.v = v;
  out.normal[0] = nx, out.normal[1] = ny, out.normal[2] = nz;
  std::memcpy(out.colour, &rgba, 4);  // bytes red, green, blue, alpha in memory
  return out;
}

inline std::vector<uint8_t> finish(HostMeshBuilder *b, const char **message = nullptr) {
  void *blob = nullptr;
  uint64_t size = 0;
  std::vector<uint8_t> out;
  if (host_mesh_builder_finish(b, &blob, &size, message)) {
    out.assign(static_cast<uint8_t *>(blob), static_cast<uint8_t *>(blob) + size);
    std::free(blob);
  }
  return out;
}

// The standard mesh: texture 0 (2x2), untextured material 0,
// textured material 1, lists "body" (2 triangles) and "head" (1), root limb 0
// drawing "body" at (1, 0, 0) and limb 1 under it drawing "head", pose "wave".
inline std::vector<uint8_t> standard_blob() {
  HostMeshBuilder *b = host_mesh_builder_create();
  const uint32_t tex[4] = {0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u, 0xFFFFFFFFu};
  host_mesh_builder_add_texture(b, 2, 2, 0, 0, 0, 0, tex);
  host_mesh_builder_add_material(b, 0, -1, nullptr, nullptr);
  host_mesh_builder_add_material(b, kMeshTextured, 0, nullptr, nullptr);
  host_mesh_builder_begin_display_list(b, "body");
  const HostMeshVertex t0[3] = {vtx(0, 0, 0), vtx(1, 0, 0), vtx(0, 1, 0)};
  const HostMeshVertex t1[3] = {vtx(0, 0, 2), vtx(-1, 0, 0), vtx(0, -3, 0, 1, 1)};
  host_mesh_builder_add_triangle(b, 0, t0);
  host_mesh_builder_add_triangle(b, 1, t1);
  host_mesh_builder_begin_display_list(b, "head");
  host_mesh_builder_add_triangle(b, 0, t0);
  const float t[3] = {1, 0, 0}, r[3] = {0, 0, 0};
  host_mesh_builder_add_limb(b, -1, 0, t, r);
  host_mesh_builder_add_limb(b, 0, 1, t, r);
  const float rot[6] = {0, 0, 90, 0, 0, 0};
  const float off[3] = {0, 0, 0};
  host_mesh_builder_add_pose(b, "wave", off, rot, 2);
  std::vector<uint8_t> out = finish(b);
  host_mesh_builder_destroy(b);
  return out;
}

}  // namespace meshtest
