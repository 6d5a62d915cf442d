// Bounded mutation run of the mesh loader: valid blobs made by the mesh
// builder are damaged at random (byte flips, header and record fields set to
// edge values, wrong sizes) with a fixed seed. Every refusal must carry a
// "host_mesh: " message; every accepted mesh must keep its indices inside its
// arrays and survive the lookups, limb placement and a draw.
//
// Usage: vexal_fuzz_mesh_loader [seed] [iterations]
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "mods/host_mesh.h"
#include "mods/host_mesh_builder.h"

namespace {

[[noreturn]] void fault(uint64_t iteration, const char *what) {
  std::fprintf(stderr, "mesh_loader_fuzz: iteration %" PRIu64 ": %s\n", iteration, what);
  std::abort();
}

HostMeshVertex vertex(float x, float y, float z, float u, float v) {
  HostMeshVertex out{};
  out.x = x, out.y = y, out.z = z, out.u = u, out.v = v;
  out.normal[2] = -127;
  std::memset(out.colour, 0xC0, 4);
  return out;
}

std::vector<uint8_t> finish(HostMeshBuilder *b) {
  void *blob = nullptr;
  uint64_t size = 0;
  const char *m = nullptr;
  std::vector<uint8_t> out;
  if (!host_mesh_builder_finish(b, &blob, &size, &m)) {
    std::fprintf(stderr, "mesh_loader_fuzz: seed blob refused: %s\n", m ? m : "?");
    std::exit(2);
  }
  out.assign(static_cast<uint8_t *>(blob), static_cast<uint8_t *>(blob) + size);
  std::free(blob);
  host_mesh_builder_destroy(b);
  return out;
}

std::vector<std::vector<uint8_t>> seed_blobs() {
  std::vector<std::vector<uint8_t>> seeds;
  {  // textured, posed, two limbs
    HostMeshBuilder *b = host_mesh_builder_create();
    uint32_t tex[16];
    for (uint32_t i = 0; i < 16; ++i) tex[i] = 0x80000000u | (i * 0x111111u);
    host_mesh_builder_add_texture(b, 4, 4, 1, 2, 0, 3, tex);
    host_mesh_builder_add_material(b, kMeshTextured | kMeshBilinear | kMeshAlphaBlend, 0, nullptr, nullptr);
    host_mesh_builder_add_material(b, kMeshLit | kMeshVertexColour | kMeshCullBack, -1, nullptr, nullptr);
    host_mesh_builder_begin_display_list(b, "body");
    for (int i = 0; i < 4; ++i) {
      const HostMeshVertex t[3] = {vertex(float(i), 0, 3, 0, 0), vertex(float(i) + 2, 0, 4, 5, 0),
                                   vertex(float(i), 2, 3, 0, 6)};
      host_mesh_builder_add_triangle(b, uint32_t(i & 1), t);
    }
    host_mesh_builder_begin_display_list(b, "arm");
    const HostMeshVertex t[3] = {vertex(0, 0, 2, 1, 1), vertex(1, 0, 2, 2, 1), vertex(0, 1, 0.5f, 1, 2)};
    host_mesh_builder_add_triangle(b, 0, t);
    const float tr[3] = {1, 1, 0}, rot[3] = {10, 20, 30};
    host_mesh_builder_add_limb(b, -1, 0, tr, rot);
    host_mesh_builder_add_limb(b, 0, 1, tr, rot);
    const float pose[6] = {0, 0, 45, 90, 0, 0}, off[3] = {1, 2, 3};
    host_mesh_builder_add_pose(b, "wave", off, pose, 2);
    seeds.push_back(finish(b));
  }
  {  // untextured, one limb, no poses
    HostMeshBuilder *b = host_mesh_builder_create();
    host_mesh_builder_add_material(b, 0, -1, nullptr, nullptr);
    host_mesh_builder_begin_display_list(b, "a");
    const HostMeshVertex t[3] = {vertex(0, 0, 5, 0, 0), vertex(8, 0, 5, 0, 0), vertex(0, 8, 5, 0, 0)};
    host_mesh_builder_add_triangle(b, 0, t);
    host_mesh_builder_add_limb(b, -1, 0, nullptr, nullptr);
    seeds.push_back(finish(b));
  }
  return seeds;
}

// Every index the renderer follows without checking must lie inside its array.
void check_mesh(const HostMesh &m, uint64_t it) {
  for (uint32_t i = 0; i < m.texture_count; ++i) {
    const HostMeshTexture &t = m.textures[i];
    if (t.width < 1 || t.width > 1024 || t.height < 1 || t.height > 1024) fault(it, "texture size");
    if (t.wrap_s > 2 || t.wrap_t > 2 || t.mask_s > 10 || t.mask_t > 10) fault(it, "texture modes");
    if (t.texels < m.texel_words ||
        uint64_t(t.texels - m.texel_words) + uint64_t(t.width) * t.height > m.texel_word_count)
      fault(it, "texels outside the pool");
  }
  for (uint32_t i = 0; i < m.material_count; ++i) {
    int32_t tx = m.materials[i].texture;
    if (tx < -1 || tx >= int64_t(m.texture_count)) fault(it, "material texture");
    if (tx == -1 && (m.materials[i].flags & kMeshTextured)) fault(it, "textured without texture");
  }
  for (uint32_t i = 0; i < m.triangle_count; ++i) {
    if (m.triangles[i].material >= m.material_count) fault(it, "triangle material");
    for (const HostMeshVertex &v : m.triangles[i].v)
      for (float f : {v.x, v.y, v.z, v.u, v.v})
        if (!std::isfinite(f) || std::fabs(f) > 1e6f) fault(it, "vertex value");
  }
  for (uint32_t i = 0; i < m.display_list_count; ++i) {
    const HostMeshDisplayList &d = m.display_lists[i];
    if (uint64_t(d.first) + d.count > m.triangle_count) fault(it, "display list range");
    if (d.name[31] != 0) fault(it, "unterminated name");
  }
  for (uint32_t i = 0; i < m.limb_count; ++i) {
    const HostMeshLimb &l = m.limbs[i];
    if (l.parent < -1 || l.parent >= int64_t(m.limb_count) || l.parent == int64_t(i)) fault(it, "limb parent");
    if (l.display_list < -1 || l.display_list >= int64_t(m.display_list_count)) fault(it, "limb list");
    if (m.limb_order[i] >= m.limb_count) fault(it, "limb order");
  }
  for (uint32_t i = 0; i < m.pose_count; ++i) {
    const HostMeshPose &p = m.poses[i];
    if (p.rotations < m.rotation_values ||
        uint64_t(p.rotations - m.rotation_values) + 3ull * m.limb_count > m.rotation_value_count)
      fault(it, "pose rotations outside the pool");
  }
}

void project(void *, float x, float y, float z, float *sx, float *sy) {
  *sx = 16 + 8 * x / z;
  *sy = 16 + 8 * y / z;
}

void exercise(const HostMesh &m) {
  static uint32_t pixels[32 * 32];
  HostMeshDrawParams p;
  host_mesh_draw_params_init(&p);
  p.mesh = &m;
  p.pixels = pixels;
  p.pitch = 32 * 4;
  p.width = p.height = 32;
  p.project = project;
  p.supersample = 2;
  HostMeshInstance inst{0, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 2}, 0.5f};
  p.instances = &inst;
  p.instance_count = 1;
  for (int32_t pose = -1; pose < int32_t(m.pose_count) && pose < 2; ++pose) {
    p.pose = pose;
    host_mesh_draw(&p);
  }
  float o[3], lo[3], hi[3];
  for (uint32_t l = 0; l < m.limb_count && l < 8; ++l) host_mesh_limb_origin(&p, int32_t(l), o);
  for (uint32_t d = 0; d < m.display_list_count && d < 8; ++d) {
    host_mesh_display_list_bounds(&m, int32_t(d), lo, hi);
    host_mesh_find_display_list(&m, m.display_lists[d].name);
  }
  host_mesh_find_pose(&m, "wave");
}

void put_u32(std::vector<uint8_t> &b, size_t at, uint32_t v) {
  if (at + 4 <= b.size()) std::memcpy(b.data() + at, &v, 4);
}

}  // namespace

int main(int argc, char **argv) {
  const uint64_t seed = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1;
  const uint64_t iterations = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 20000;
  const std::vector<std::vector<uint8_t>> seeds = seed_blobs();
  std::mt19937_64 rng(seed);
  const uint32_t edge[] = {0,          1,          2,          3,          4,         0x7F,
                           0x80,       0xFF,       0x3FF,      0x400,      0x401,     0xFFFF,
                           0x100000,   0x100001,   0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 0xFFFFFFFE,
                           0x7F800000, 0x7FC00000, 0x49742400 /* 1e6f */, 0x49742410};
  uint64_t accepted = 0;
  for (uint64_t it = 0; it < iterations; ++it) {
    std::vector<uint8_t> blob = seeds[rng() % seeds.size()];
    const int mutations = 1 + int(rng() % 4);
    for (int k = 0; k < mutations; ++k) {
      switch (rng() % 5) {
        case 0: blob[rng() % blob.size()] ^= uint8_t(1u << (rng() % 8)); break;
        case 1: blob[rng() % blob.size()] = uint8_t(rng()); break;
        case 2: put_u32(blob, 4 * (rng() % 21), edge[rng() % std::size(edge)]); break;  // header
        case 3: put_u32(blob, (rng() % (blob.size() / 4)) * 4, edge[rng() % std::size(edge)]); break;
        case 4: {  // a plausible count or offset near the real ones
          size_t at = 4 * (3 + rng() % 18);
          uint32_t v;
          std::memcpy(&v, blob.data() + at, 4);
          put_u32(blob, at, v + uint32_t(int32_t(rng() % 17) - 8));
          break;
        }
      }
    }
    uint64_t size = blob.size();
    if (rng() % 16 == 0) {
      size_t cut = rng() % blob.size();
      blob.resize(cut);
      size = cut;
      if (cut >= 84) put_u32(blob, 80, uint32_t(cut));
    }
    const char *message = nullptr;
    // A heap copy of exactly the given size, so a read past it is a real
    // overrun (and a sanitizer build reports it).
    uint8_t *exact = static_cast<uint8_t *>(std::malloc(size ? size : 1));
    if (size) std::memcpy(exact, blob.data(), size);
    HostMesh *m = host_mesh_load(exact, size, &message);
    std::free(exact);
    if (!m) {
      if (!message || std::strncmp(message, "host_mesh: ", 11) != 0) fault(it, "refusal without a message");
      continue;
    }
    if (message) fault(it, "message on success");
    ++accepted;
    check_mesh(*m, it);
    exercise(*m);
    host_mesh_free(m);
  }
  std::printf("mesh_loader_fuzz: seed %" PRIu64 ", %" PRIu64 " iterations, %" PRIu64 " accepted\n", seed,
              iterations, accepted);
  return 0;
}
