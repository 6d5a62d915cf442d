// Mesh renderer and rasteriser: a textured mesh of 1,000 triangles (a 25 x 20
// grid of quads, gently tilted so depth and perspective vary) drawn into a
// 256x224 target with a perspective projection, without and with
// supersampling and blending.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "mods/host_mesh.h"
#include "mods/host_mesh_builder.h"

namespace {

HostMeshVertex vertex(float x, float y, float z, float u, float v) {
  HostMeshVertex out{};
  out.x = x, out.y = y, out.z = z, out.u = u, out.v = v;
  out.normal[2] = -127;
  std::memset(out.colour, 0xE0, 4);
  return out;
}

HostMesh *thousand_triangles(uint32_t flags) {
  HostMeshBuilder *b = host_mesh_builder_create();
  std::vector<uint32_t> tex(32 * 32);
  for (uint32_t i = 0; i < tex.size(); ++i) tex[i] = 0xFF000000u | (i * 0x010203u);
  host_mesh_builder_add_texture(b, 32, 32, 0, 1, 0, 0, tex.data());
  host_mesh_builder_add_material(b, flags, 0, nullptr, nullptr);
  host_mesh_builder_begin_display_list(b, "grid");
  const int cols = 25, rows = 20;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      auto at = [&](int cc, int rr) {
        const float x = -1.25f + 0.1f * cc, y = -1.0f + 0.1f * rr;
        return vertex(x, y, 3.0f + 0.3f * y + 0.1f * x, 4.0f * cc, 4.0f * rr);
      };
      const HostMeshVertex a[3] = {at(c, r), at(c + 1, r), at(c, r + 1)};
      const HostMeshVertex d[3] = {at(c + 1, r), at(c + 1, r + 1), at(c, r + 1)};
      host_mesh_builder_add_triangle(b, 0, a);
      host_mesh_builder_add_triangle(b, 0, d);
    }
  }
  host_mesh_builder_add_limb(b, -1, 0, nullptr, nullptr);
  void *blob = nullptr;
  uint64_t size = 0;
  host_mesh_builder_finish(b, &blob, &size, nullptr);
  host_mesh_builder_destroy(b);
  HostMesh *mesh = host_mesh_load(blob, size, nullptr);
  std::free(blob);
  return mesh;
}

void perspective(void *, float x, float y, float z, float *sx, float *sy) {
  *sx = 128.0f + 300.0f * x / z;
  *sy = 112.0f + 300.0f * y / z;
}

void BM_MeshDraw1000Triangles(benchmark::State &state) {
  const int supersample = static_cast<int>(state.range(0));
  const uint32_t flags = static_cast<uint32_t>(state.range(1));
  HostMesh *mesh = thousand_triangles(flags);
  std::vector<uint32_t> target(256 * 224, 0xFF203040u);
  HostMeshDrawStats stats{};
  HostMeshDrawParams p;
  host_mesh_draw_params_init(&p);
  p.mesh = mesh;
  p.pixels = target.data();
  p.pitch = 256 * 4;
  p.width = 256;
  p.height = 224;
  p.project = perspective;
  p.supersample = supersample;
  p.stats = &stats;
  for (auto _ : state) benchmark::DoNotOptimize(host_mesh_draw(&p));
  state.counters["pixels"] = stats.pixels_written;
  state.counters["rasterised"] = stats.triangles_rasterised;
  host_mesh_free(mesh);
}
BENCHMARK(BM_MeshDraw1000Triangles)
    ->Args({1, kMeshTextured})
    ->Args({1, kMeshTextured | kMeshBilinear | kMeshVertexColour})
    ->Args({2, kMeshTextured | kMeshBilinear})
    ->Args({4, kMeshTextured | kMeshAlphaBlend})
    ->Unit(benchmark::kMicrosecond);

void BM_MeshLoad1000Triangles(benchmark::State &state) {
  HostMesh *mesh = thousand_triangles(kMeshTextured);
  const std::vector<uint8_t> blob(mesh->blob, mesh->blob + mesh->blob_size);
  host_mesh_free(mesh);
  for (auto _ : state) {
    HostMesh *m = host_mesh_load(blob.data(), blob.size(), nullptr);
    benchmark::DoNotOptimize(m);
    host_mesh_free(m);
  }
}
BENCHMARK(BM_MeshLoad1000Triangles)->Unit(benchmark::kMicrosecond);

}  // namespace
