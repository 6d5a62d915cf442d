// The mesh renderer on small targets with a projection that keeps x and y:
// pixels and counters worked out from the triangles' screen positions.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "mesh_test_util.h"

using namespace meshtest;

namespace {

void keep_xy(void *, float x, float y, float, float *sx, float *sy) {
  *sx = x;
  *sy = y;
}
void nan_projection(void *, float, float, float, float *sx, float *sy) {
  *sx = std::numeric_limits<float>::quiet_NaN();
  *sy = 0;
}

struct Mesh {
  HostMesh *mesh = nullptr;
  Mesh(const std::vector<std::array<HostMeshVertex, 3>> &tris, uint32_t flags, int32_t limbList = 0,
       const float *limbTranslation = nullptr) {
    HostMeshBuilder *b = host_mesh_builder_create();
    host_mesh_builder_add_material(b, flags, -1, nullptr, nullptr);
    host_mesh_builder_begin_display_list(b, "t");
    for (const auto &t : tris) host_mesh_builder_add_triangle(b, 0, t.data());
    host_mesh_builder_add_limb(b, -1, limbList, limbTranslation, nullptr);
    std::vector<uint8_t> blob = finish(b);
    host_mesh_builder_destroy(b);
    const char *m = nullptr;
    mesh = host_mesh_load(blob.data(), blob.size(), &m);
    EXPECT_NE(mesh, nullptr) << (m ? m : "");
  }
  ~Mesh() { host_mesh_free(mesh); }
};

std::array<HostMeshVertex, 3> tri(float x0, float y0, float x1, float y1, float x2, float y2,
                                  float z = 5, uint32_t rgba = 0xFFFFFFFFu) {
  return {vtx(x0, y0, z, 0, 0, rgba), vtx(x1, y1, z, 0, 0, rgba), vtx(x2, y2, z, 0, 0, rgba)};
}

struct Target {
  int w, h;
  uint32_t stride;  // words per row
  std::vector<uint32_t> px;
  HostMeshDrawStats stats{};
  HostMeshDrawParams p{};
  Target(int width, int height, uint32_t strideWords = 0)
      : w(width), h(height), stride(strideWords ? strideWords : uint32_t(width)),
        px(size_t(stride) * height, 0) {}
  HostMeshDrawParams &params(const HostMesh *mesh) {
    host_mesh_draw_params_init(&p);
    p.mesh = mesh;
    p.pixels = px.data();
    p.pitch = uint64_t{stride} * 4;
    p.width = w;
    p.height = h;
    p.project = keep_xy;
    p.stats = &stats;
    return p;
  }
  uint32_t at(int x, int y) const { return px[size_t(y) * stride + x]; }
  std::string picture() const {
    std::string out;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const uint32_t v = at(x, y);
        out += v == 0 ? '.' : v == 0xFFFFFFFFu ? '#' : '+';
      }
      out += '\n';
    }
    return out;
  }
};

TEST(HostMeshDraw, DefaultsDrawFlatOpaque) {
  Mesh m({tri(0, 0, 4, 0, 0, 4)}, 0);
  Target t(6, 5);
  EXPECT_EQ(host_mesh_draw(&t.params(m.mesh)), 10);
  EXPECT_EQ(t.picture(),
            "####..\n"
            "###...\n"
            "##....\n"
            "#.....\n"
            "......\n");
  EXPECT_EQ(t.stats.limbs_drawn, 1);
  EXPECT_EQ(t.stats.triangles_submitted, 1);
  EXPECT_EQ(t.stats.triangles_rasterised, 1);
  EXPECT_EQ(t.stats.pixels_written, 10);
  EXPECT_EQ(t.stats.min_x, 0);
  EXPECT_EQ(t.stats.min_y, 0);
  EXPECT_EQ(t.stats.max_x, 3);
  EXPECT_EQ(t.stats.max_y, 3);
  // Lit vertices under the defaults (ambient 1, diffuse 0) are white as well.
  Mesh lit({tri(0, 0, 4, 0, 0, 4, 5, 0xFF000000u)}, kMeshLit | kMeshVertexColour);
  Target t2(6, 5);
  EXPECT_EQ(host_mesh_draw(&t2.params(lit.mesh)), 10);
  EXPECT_EQ(t2.picture(), t.picture());
}

TEST(HostMeshDraw, RowsFollowThePitch) {
  Mesh m({tri(0, 0, 4, 0, 0, 4)}, 0);
  Target t(4, 4, 6);  // two spare words at the end of every row
  EXPECT_EQ(host_mesh_draw(&t.params(m.mesh)), 10);
  EXPECT_EQ(t.at(0, 3), 0xFFFFFFFFu);
  for (int y = 0; y < 4; ++y) {
    EXPECT_EQ(t.px[size_t(y) * 6 + 4], 0u);
    EXPECT_EQ(t.px[size_t(y) * 6 + 5], 0u);
  }
}

TEST(HostMeshDraw, RefusalsLeaveTheTargetAlone) {
  Mesh m({tri(0, 0, 4, 0, 0, 4)}, 0);
  Target t(6, 5);
  HostMeshDrawParams &p = t.params(m.mesh);
  p.pitch = 6 * 4 - 1;
  EXPECT_EQ(host_mesh_draw(&p), 0);
  p = t.params(m.mesh);
  p.project = nullptr;
  EXPECT_EQ(host_mesh_draw(&p), 0);
  p = t.params(m.mesh);
  p.height = 0;
  EXPECT_EQ(host_mesh_draw(&p), 0);
  p = t.params(m.mesh);
  p.project = nan_projection;
  EXPECT_EQ(host_mesh_draw(&p), 0);
  p = t.params(m.mesh);
  p.scissor_x = 20, p.scissor_y = 20, p.scissor_w = 4, p.scissor_h = 4;
  EXPECT_EQ(host_mesh_draw(&p), 0);
  EXPECT_EQ(host_mesh_draw(nullptr), 0);
  EXPECT_EQ(t.picture(), std::string(5, '.') + "." + "\n" + "......\n......\n......\n......\n");
}

TEST(HostMeshDraw, HugeTargetOnlyTouchesTheMeshRectangle) {
  Mesh m({tri(0, 0, 4, 0, 0, 1)}, 0);
  std::vector<uint32_t> row(8, 0);
  HostMeshDrawParams p;
  host_mesh_draw_params_init(&p);
  p.mesh = m.mesh;
  p.pixels = row.data();
  p.width = 2147483647;
  p.height = 1;
  p.pitch = uint64_t{2147483647} * 4;
  p.project = keep_xy;
  // Centres (0.5, 0.5) and (1.5, 0.5) lie inside x / 4 + y <= 1.
  EXPECT_EQ(host_mesh_draw(&p), 2);
  EXPECT_EQ(row, (std::vector<uint32_t>{0xFFFFFFFFu, 0xFFFFFFFFu, 0, 0, 0, 0, 0, 0}));
}

TEST(HostMeshDraw, Scissor) {
  Mesh m({tri(0, 0, 4, 0, 0, 4)}, 0);
  Target whole(6, 5);
  HostMeshDrawParams &p = whole.params(m.mesh);
  p.scissor_x = 2, p.scissor_w = 0, p.scissor_h = 3;  // w 0: the whole target
  EXPECT_EQ(host_mesh_draw(&p), 10);
  Target part(6, 5);
  HostMeshDrawParams &q = part.params(m.mesh);
  q.scissor_x = 2, q.scissor_y = -3, q.scissor_w = 2, q.scissor_h = 50;
  EXPECT_EQ(host_mesh_draw(&q), 3);
  EXPECT_EQ(part.picture(),
            "..##..\n"
            "..#...\n"
            "......\n"
            "......\n"
            "......\n");
}

TEST(HostMeshDraw, NearPlaneClipping) {
  {  // one vertex in front of the near plane: drawn as two triangles
    std::array<HostMeshVertex, 3> t3 = tri(0, 0, 4, 0, 0, 4);
    t3[0].z = 0.5f;
    Mesh m({t3}, 0);
    Target t(6, 5);
    EXPECT_GT(host_mesh_draw(&t.params(m.mesh)), 0);
    EXPECT_EQ(t.stats.triangles_rasterised, 2);
  }
  {  // all three in front of it: nothing
    Mesh m({tri(0, 0, 4, 0, 0, 4, 0.5f)}, 0);
    Target t(6, 5);
    EXPECT_EQ(host_mesh_draw(&t.params(m.mesh)), 0);
    EXPECT_EQ(t.stats.triangles_submitted, 1);
    EXPECT_EQ(t.stats.triangles_rasterised, 0);
    HostMeshDrawParams &p = t.params(m.mesh);
    p.near_distance = 0.25f;  // now behind the plane
    EXPECT_EQ(host_mesh_draw(&p), 10);
  }
}

TEST(HostMeshDraw, SupersampleIsClampedToOneToFour) {
  Mesh m({tri(0, 0, 3.5f, 0, 0, 3.5f)}, 0);
  auto draw = [&](int s) {
    Target t(6, 5);
    HostMeshDrawParams &p = t.params(m.mesh);
    p.supersample = s;
    host_mesh_draw(&p);
    return t.px;
  };
  EXPECT_EQ(draw(0), draw(1));
  EXPECT_EQ(draw(-3), draw(1));
  EXPECT_EQ(draw(9), draw(4));
  EXPECT_NE(draw(4), draw(1));
}

TEST(HostMeshDraw, CoverageResolveWithAndWithoutBlankTargetFlag) {
  // Edge x + y = 3.5 with 4 x 4 samples: pixels with x + y = 2 hold 15 of 16
  // covered samples, pixels with x + y = 3 hold 3 of 16.
  Mesh m({tri(0, 0, 3.5f, 0, 0, 3.5f)}, 0);
  Target blank(6, 5);
  HostMeshDrawParams &p = blank.params(m.mesh);
  p.supersample = 4;
  p.blank_target_opaque = 1;
  EXPECT_EQ(host_mesh_draw(&p), 6);
  EXPECT_EQ(blank.picture(),
            "###...\n"
            "##....\n"
            "#.....\n"
            "......\n"
            "......\n");
  Target over(6, 5);
  HostMeshDrawParams &q = over.params(m.mesh);
  q.supersample = 4;
  EXPECT_EQ(host_mesh_draw(&q), 10);
  EXPECT_EQ(over.at(0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(over.at(1, 1), 0xFFEFEFEFu);  // 15/16 x 255 + 0.5 = 239.6
  EXPECT_EQ(over.at(2, 1), 0xFF303030u);  // 3/16 x 255 + 0.5 = 48.3
  EXPECT_EQ(over.at(4, 0), 0u);
}

TEST(HostMeshDraw, HalfTransparentMeshWritesOpaquePixels) {
  Mesh m({tri(0, 0, 4, 0, 0, 4)}, kMeshAlphaBlend);
  Target t(6, 5);
  t.px[0] = 0x000000FFu;  // blue 255 under pixel (0, 0)
  HostMeshDrawParams &p = t.params(m.mesh);
  p.colour_multiplier[3] = 0.5f;
  EXPECT_EQ(host_mesh_draw(&p), 10);
  // Stored alpha 128: A = 128/255; white over black gives 128.5 -> 128.
  EXPECT_EQ(t.at(1, 0), 0xFF808080u);
  EXPECT_EQ(t.at(0, 0), 0xFF8080FFu);
}

TEST(HostMeshDraw, InstancesUseTheirMatrixAndAlpha) {
  Mesh m({tri(0, 0, 2, 0, 0, 2)}, kMeshAlphaBlend, -1);  // the limb draws nothing
  Target t(48, 3);
  HostMeshInstance inst[9];
  for (int i = 0; i < 9; ++i) {
    inst[i] = HostMeshInstance{0, {1, 0, 0, float(5 * i), 0, 1, 0, 0, 0, 0, 1, 0}, 1.0f};
  }
  inst[1].alpha = 0.5f;
  HostMeshDrawParams &p = t.params(m.mesh);
  p.instances = inst;
  p.instance_count = 9;
  EXPECT_EQ(host_mesh_draw(&p), 8 * 3);  // only the first eight
  EXPECT_EQ(t.stats.limbs_drawn, 0);
  EXPECT_EQ(t.stats.triangles_submitted, 8);
  EXPECT_EQ(t.at(0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(t.at(5, 0), 0xFF808080u);
  EXPECT_EQ(t.at(35, 0), 0xFFFFFFFFu);
  EXPECT_EQ(t.at(40, 0), 0u);
  inst[0].display_list = 3;  // invalid entries are skipped
  Target t2(48, 3);
  HostMeshDrawParams &q = t2.params(m.mesh);
  q.instances = inst;
  q.instance_count = 2;
  EXPECT_EQ(host_mesh_draw(&q), 3);
  EXPECT_EQ(t2.at(0, 0), 0u);
}

TEST(HostMeshDraw, LightingFollowsNormalsThroughTheModelMatrix) {
  auto lit = [](int8_t nx, int8_t nz) {
    std::array<HostMeshVertex, 3> t3 = tri(0, 0, 4, 0, 0, 4);
    for (HostMeshVertex &v : t3) v.normal[0] = nx, v.normal[2] = nz;
    return t3;
  };
  struct Case {
    const char *what;
    int8_t nx, nz;
    float light[3];
    float model[12];
    uint32_t expected;
  };
  const float identity[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
  // Turned half way round y and moved back into view: x -> 4 - x, z -> 10 - z.
  const float turned[12] = {-1, 0, 0, 4, 0, 1, 0, 0, 0, 0, -1, 10};
  std::vector<Case> cases = {
      {"facing the light", 0, -127, {0, 0, -1}, {}, 0xFFFFFFFFu},
      {"facing away", 0, 127, {0, 0, -1}, {}, 0xFF000000u},
      {"45 degrees, light not normalised", 127, 0, {2, 0, -2}, {}, 0xFFB4B4B4u},  // 0.7071 x 255
      {"turned round by the model matrix", 0, 127, {0, 0, -1}, {}, 0xFFFFFFFFu},
  };
  std::memcpy(cases[0].model, identity, sizeof identity);
  std::memcpy(cases[1].model, identity, sizeof identity);
  std::memcpy(cases[2].model, identity, sizeof identity);
  std::memcpy(cases[3].model, turned, sizeof turned);
  for (const Case &c : cases) {
    Mesh m({lit(c.nx, c.nz)}, kMeshLit | kMeshVertexColour);
    Target t(6, 5);
    HostMeshDrawParams &p = t.params(m.mesh);
    p.ambient = 0;
    p.diffuse = 1;
    std::memcpy(p.light_direction, c.light, sizeof c.light);
    std::memcpy(p.model, c.model, sizeof c.model);
    EXPECT_GT(host_mesh_draw(&p), 0) << c.what;
    EXPECT_EQ(t.at(2, 0), c.expected) << c.what;  // inside both placements
  }
}

TEST(HostMeshDraw, LimbCallbackCanHideTheMesh) {
  Mesh m({tri(0, 0, 4, 0, 0, 4)}, 0);
  Target t(6, 5);
  HostMeshDrawParams &p = t.params(m.mesh);
  p.limb_callback = [](void *, int32_t, int32_t *, float *, float *) -> int32_t { return 0; };
  EXPECT_EQ(host_mesh_draw(&p), 0);
  EXPECT_EQ(t.stats.triangles_submitted, 0);
  EXPECT_EQ(t.stats.min_x, 2147483647);
  EXPECT_EQ(t.stats.max_y, -2147483647 - 1);
}

TEST(HostMeshDraw, LimbOrigin) {
  const float tr[3] = {1, 2, 3};
  Mesh m({tri(0, 0, 4, 0, 0, 4)}, 0, 0, tr);
  HostMeshDrawParams p;
  host_mesh_draw_params_init(&p);
  p.mesh = m.mesh;
  float o[3] = {};
  ASSERT_EQ(host_mesh_limb_origin(&p, 0, o), 1);
  EXPECT_EQ(o[0], 1.0f);
  EXPECT_EQ(o[1], 2.0f);
  EXPECT_EQ(o[2], 3.0f);
  p.model[3] = 10;
  ASSERT_EQ(host_mesh_limb_origin(&p, 0, o), 1);
  EXPECT_EQ(o[0], 11.0f);
  EXPECT_EQ(o[1], 2.0f);
  EXPECT_EQ(host_mesh_limb_origin(&p, 1, o), 0);
  EXPECT_EQ(host_mesh_limb_origin(&p, -1, o), 0);
  EXPECT_EQ(host_mesh_limb_origin(nullptr, 0, o), 0);
}

TEST(HostMeshDraw, MatrixCompose) {
  float out[12];
  const float rot[9] = {0, -1, 0, 1, 0, 0, 0, 0, 1};
  host_mesh_matrix_compose(out, rot, 2.0f, nullptr);
  const float expected[12] = {0, -2, 0, 0, 2, 0, 0, 0, 0, 0, 2, 0};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(out[i], expected[i]) << i;
  // Output overlapping both inputs.
  float m[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  host_mesh_matrix_compose(m, m, 1.0f, m + 9);
  const float composed[12] = {1, 2, 3, 10, 4, 5, 6, 11, 7, 8, 9, 12};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(m[i], composed[i]) << i;
}

}  // namespace
