// Mesh blobs: builder to loader round trip, every loader refusal with its
// message on a damaged blob, lookups, limb placement and rest-pose bounds.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "mesh_test_util.h"

using namespace meshtest;

namespace {

struct Loaded {
  HostMesh *mesh = nullptr;
  std::string message;
  explicit Loaded(const std::vector<uint8_t> &blob) : Loaded(blob.data(), blob.size()) {}
  Loaded(const void *p, uint64_t size) {
    const char *m = "untouched";
    mesh = host_mesh_load(p, size, &m);
    message = m ? m : "";
  }
  ~Loaded() { host_mesh_free(mesh); }
};

TEST(HostMeshLoad, RoundTripKeepsEveryPart) {
  std::vector<uint8_t> blob = standard_blob();
  ASSERT_FALSE(blob.empty());
  EXPECT_EQ(get_u32(blob, kTotalSize), blob.size());
  // Header 84, 1 texture, 2 materials, 3 triangles, 2 lists, 2 limbs, 1 pose,
  // 4 texel words, 6 rotation floats.
  EXPECT_EQ(blob.size(), 84u + 12 + 2 * 16 + 3 * 88 + 2 * 40 + 2 * 32 + 48 + 16 + 24);
  Loaded l(blob);
  ASSERT_NE(l.mesh, nullptr) << l.message;
  EXPECT_EQ(l.message, "");
  const HostMesh &m = *l.mesh;
  EXPECT_EQ(m.texture_count, 1u);
  EXPECT_EQ(m.material_count, 2u);
  EXPECT_EQ(m.triangle_count, 3u);
  EXPECT_EQ(m.display_list_count, 2u);
  EXPECT_EQ(m.limb_count, 2u);
  EXPECT_EQ(m.pose_count, 1u);
  EXPECT_EQ(m.model_scale, 1.0f);
  EXPECT_EQ(m.textures[0].width, 2);
  EXPECT_EQ(m.textures[0].texels[2], 0xFFFF0000u);
  EXPECT_EQ(m.materials[0].texture, -1);
  EXPECT_EQ(m.materials[1].flags, kMeshTextured);
  EXPECT_EQ(m.materials[1].colour_b[3], 255);
  EXPECT_EQ(m.triangles[1].material, 1u);
  EXPECT_EQ(m.triangles[1].v[2].y, -3.0f);
  EXPECT_EQ(m.triangles[1].v[2].u, 1.0f);
  EXPECT_EQ(m.triangles[1].v[2].normal[2], -127);
  EXPECT_EQ(m.triangles[1].v[2].colour[0], 255);
  EXPECT_EQ(m.display_lists[1].first, 2u);
  EXPECT_EQ(m.display_lists[1].count, 1u);
  EXPECT_EQ(m.limbs[1].parent, 0);
  EXPECT_EQ(m.poses[0].rotations[2], 90.0f);
  EXPECT_EQ(host_mesh_find_display_list(l.mesh, "head"), 1);
  EXPECT_EQ(host_mesh_find_display_list(l.mesh, "tail"), -1);
  EXPECT_EQ(host_mesh_find_pose(l.mesh, "wave"), 0);
  EXPECT_EQ(host_mesh_find_pose(nullptr, "wave"), -1);
  EXPECT_EQ(host_mesh_find_pose(l.mesh, nullptr), -1);
}

TEST(HostMeshLoad, BlobIsCopied) {
  std::vector<uint8_t> blob = standard_blob();
  Loaded l(blob);
  ASSERT_NE(l.mesh, nullptr);
  std::fill(blob.begin(), blob.end(), 0xCD);
  EXPECT_EQ(l.mesh->textures[0].texels[0], 0xFF0000FFu);
  EXPECT_EQ(host_mesh_find_display_list(l.mesh, "body"), 0);
}

struct Damage {
  const char *what;
  std::function<void(std::vector<uint8_t> &)> apply;
  const char *message;  // null: the blob must still load
};

// Offsets of records in the standard blob, read from its header.
uint64_t rec(const std::vector<uint8_t> &b, HeaderField section, uint32_t size, uint32_t index) {
  return get_u32(b, section) + uint64_t{size} * index;
}

TEST(HostMeshLoad, DamagedBlobs) {
  const char *kSection = "host_mesh: section out of bounds";
  const char *kTexture = "host_mesh: invalid texture record";
  const char *kLimb = "host_mesh: invalid limb record";
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  auto vertexAt = [](const std::vector<uint8_t> &b, uint32_t tri, uint32_t v) {
    return rec(b, kTriangleOffset, 88, tri) + 4 + 28 * v;
  };
  const std::vector<Damage> cases = {
      {"tag", [](auto &b) { b[0] = 'X'; }, "host_mesh: bad magic"},
      {"version 2", [](auto &b) { put_u32(b, kVersion, 2); }, "host_mesh: unsupported version"},
      {"pose count too large", [](auto &b) { put_u32(b, kPoseCount, 0x100001); },
       "host_mesh: count out of range"},
      {"texture count at the limit passes the count check",
       [](auto &b) { put_u32(b, kTextureCount, 0x100000); }, kSection},
      {"total size one more", [](auto &b) { put_u32(b, kTotalSize, get_u32(b, kTotalSize) + 1); },
       "host_mesh: total_size mismatch"},
      {"scale 0", [](auto &b) { put_f32(b, kModelScale, 0.0f); }, "host_mesh: bad model_scale"},
      {"scale -1", [](auto &b) { put_f32(b, kModelScale, -1.0f); }, "host_mesh: bad model_scale"},
      {"scale inf", [=](auto &b) { put_f32(b, kModelScale, inf); }, "host_mesh: bad model_scale"},
      {"scale nan", [=](auto &b) { put_f32(b, kModelScale, nan); }, "host_mesh: bad model_scale"},
      {"unaligned texture offset", [](auto &b) { put_u32(b, kTextureOffset, 86); }, kSection},
      {"materials past the end", [](auto &b) { put_u32(b, kMaterialOffset, b.size() - 16); }, kSection},
      {"material section ending exactly at the end is inside",
       [](auto &b) { put_u32(b, kMaterialOffset, b.size() - 32); }, nullptr},
      {"limb offset wraps 32 bits", [](auto &b) { put_u32(b, kLimbOffset, 0xFFFFFFE0u); }, kSection},
      {"texel pool size not a multiple of 4", [](auto &b) { put_u32(b, kTexelSize, 6); }, kSection},
      {"rotation pool past the end",
       [](auto &b) { put_u32(b, kRotationSize, get_u32(b, kRotationSize) + 4); }, kSection},
      {"no materials", [](auto &b) { put_u32(b, kMaterialCount, 0); }, "host_mesh: empty mesh"},
      {"no limbs", [](auto &b) { put_u32(b, kLimbCount, 0); }, "host_mesh: empty mesh"},
      {"no textures and no poses still load",
       [](auto &b) {
         put_u32(b, kTextureCount, 0);
         put_u32(b, kPoseCount, 0);
         put_u32(b, rec(b, kMaterialOffset, 16, 1), 0);  // material 1 untextured
         put_u32(b, rec(b, kMaterialOffset, 16, 1) + 4, 0xFFFFFFFFu);
       },
       nullptr},
      {"texture width 0", [](auto &b) { b[rec(b, kTextureOffset, 12, 0)] = 0; }, kTexture},
      {"texture width 1025",
       [](auto &b) { put_u32(b, rec(b, kTextureOffset, 12, 0), 1025 | (2u << 16)); }, kTexture},
      {"texture height 1025 runs past the pool too",
       [](auto &b) { put_u32(b, rec(b, kTextureOffset, 12, 0), 2 | (1025u << 16)); }, kTexture},
      {"wrap mode 3", [](auto &b) { b[rec(b, kTextureOffset, 12, 0) + 5] = 3; }, kTexture},
      {"mask 11", [](auto &b) { b[rec(b, kTextureOffset, 12, 0) + 6] = 11; }, kTexture},
      {"mask 10 loads", [](auto &b) { b[rec(b, kTextureOffset, 12, 0) + 7] = 10; }, nullptr},
      {"texels past the pool", [](auto &b) { put_u32(b, rec(b, kTextureOffset, 12, 0) + 8, 1); }, kTexture},
      {"untextured material with the textured flag",
       [](auto &b) { put_u32(b, rec(b, kMaterialOffset, 16, 0), kMeshTextured); },
       "host_mesh: invalid material texture"},
      {"texture index equal to the count",
       [](auto &b) { put_u32(b, rec(b, kMaterialOffset, 16, 1) + 4, 1); },
       "host_mesh: invalid material texture"},
      {"texture index -2", [](auto &b) { put_u32(b, rec(b, kMaterialOffset, 16, 0) + 4, 0xFFFFFFFEu); },
       "host_mesh: invalid material texture"},
      {"triangle material 2", [](auto &b) { put_u32(b, rec(b, kTriangleOffset, 88, 2), 2); },
       "host_mesh: triangle material out of range"},
      {"vertex 1,000,000 loads", [=](auto &b) { put_f32(b, vertexAt(b, 0, 1), 1000000.0f); }, nullptr},
      {"vertex -1,000,001", [=](auto &b) { put_f32(b, vertexAt(b, 0, 1) + 8, -1000001.0f); },
       "host_mesh: non-finite vertex"},
      {"texture coordinate nan", [=](auto &b) { put_f32(b, vertexAt(b, 2, 2) + 16, nan); },
       "host_mesh: non-finite vertex"},
      {"list reaching past the last triangle",
       [](auto &b) { put_u32(b, rec(b, kDisplayListOffset, 40, 1) + 36, 2); },
       "host_mesh: display list range out of bounds"},
      {"list of every triangle loads",
       [](auto &b) { put_u32(b, rec(b, kDisplayListOffset, 40, 0) + 36, 3); }, nullptr},
      {"list first near 2^32",
       [](auto &b) { put_u32(b, rec(b, kDisplayListOffset, 40, 0) + 32, 0xFFFFFFFFu); },
       "host_mesh: display list range out of bounds"},
      {"limb 0 its own parent", [](auto &b) { put_u32(b, rec(b, kLimbOffset, 32, 0), 0); }, kLimb},
      {"limb parent 2 of 2", [](auto &b) { put_u32(b, rec(b, kLimbOffset, 32, 1), 2); }, kLimb},
      {"limb list out of range", [](auto &b) { put_u32(b, rec(b, kLimbOffset, 32, 1) + 4, 2); }, kLimb},
      {"limb rotation inf", [=](auto &b) { put_f32(b, rec(b, kLimbOffset, 32, 1) + 28, inf); }, kLimb},
      {"limbs each other's parent", [](auto &b) { put_u32(b, rec(b, kLimbOffset, 32, 0), 1); },
       "host_mesh: limb parent cycle"},
      {"pose rotation index 4", [](auto &b) { put_u32(b, rec(b, kPoseOffset, 48, 0) + 44, 4); },
       "host_mesh: invalid pose record"},
      {"pose rotations past the pool", [](auto &b) { put_u32(b, rec(b, kPoseOffset, 48, 0) + 44, 3); },
       "host_mesh: invalid pose record"},
      {"pose offset nan", [=](auto &b) { put_f32(b, rec(b, kPoseOffset, 48, 0) + 32, nan); },
       "host_mesh: invalid pose record"},
      {"pose rotation nan", [=](auto &b) { put_f32(b, get_u32(b, kRotationOffset) + 20, nan); },
       "host_mesh: non-finite pose rotation"},
  };
  const std::vector<uint8_t> good = standard_blob();
  for (const Damage &d : cases) {
    SCOPED_TRACE(d.what);
    std::vector<uint8_t> blob = good;
    d.apply(blob);
    Loaded l(blob);
    if (d.message) {
      EXPECT_EQ(l.mesh, nullptr);
      EXPECT_EQ(l.message, d.message);
    } else {
      EXPECT_NE(l.mesh, nullptr) << l.message;
    }
  }
}

TEST(HostMeshLoad, ImplausibleSizes) {
  const std::vector<uint8_t> good = standard_blob();
  for (uint64_t size : {uint64_t{0}, uint64_t{83}, kHostMeshMaxBlobSize + 1}) {
    Loaded l(good.data(), size);  // refused before any byte is read
    EXPECT_EQ(l.mesh, nullptr);
    EXPECT_EQ(l.message, "host_mesh: blob missing or implausible size");
  }
  Loaded none(nullptr, good.size());
  EXPECT_EQ(none.message, "host_mesh: blob missing or implausible size");
  EXPECT_EQ(host_mesh_load(nullptr, 100, nullptr), nullptr);  // no message wanted
}

TEST(HostMeshLoad, PoseAtRotationIndexThreeWithExactPool) {
  HostMeshBuilder *b = host_mesh_builder_create();
  host_mesh_builder_add_material(b, 0, -1, nullptr, nullptr);
  host_mesh_builder_begin_display_list(b, "a");
  const HostMeshVertex t[3] = {vtx(0, 0, 0), vtx(1, 0, 0), vtx(0, 1, 0)};
  host_mesh_builder_add_triangle(b, 0, t);
  host_mesh_builder_add_limb(b, -1, 0, nullptr, nullptr);
  const float first[3] = {1, 2, 3}, second[3] = {4, 5, 6};
  host_mesh_builder_add_pose(b, "one", nullptr, first, 1);
  host_mesh_builder_add_pose(b, "two", nullptr, second, 1);
  std::vector<uint8_t> blob = finish(b);
  host_mesh_builder_destroy(b);
  ASSERT_EQ(get_u32(blob, kRotationSize), 24u);  // 3 + 3 x limb count floats
  Loaded l(blob);
  ASSERT_NE(l.mesh, nullptr) << l.message;
  EXPECT_EQ(l.mesh->poses[1].first_rotation, 3u);
  EXPECT_EQ(l.mesh->poses[1].rotations[1], 5.0f);
}

TEST(HostMeshLoad, ParentWithHigherIndexIsOrderedFirst) {
  HostMeshBuilder *b = host_mesh_builder_create();
  host_mesh_builder_add_material(b, 0, -1, nullptr, nullptr);
  host_mesh_builder_begin_display_list(b, "a");
  const HostMeshVertex t[3] = {vtx(0, 0, 0), vtx(1, 0, 0), vtx(0, 1, 0)};
  host_mesh_builder_add_triangle(b, 0, t);
  const float t2[3] = {0, 0, 5}, t1[3] = {0, 3, 0}, t0[3] = {2, 0, 0};
  host_mesh_builder_add_limb(b, 1, 0, t0, nullptr);   // 0 under 1
  host_mesh_builder_add_limb(b, 2, -1, t1, nullptr);  // 1 under 2
  host_mesh_builder_add_limb(b, -1, -1, t2, nullptr); // 2 root
  Loaded l(finish(b));
  host_mesh_builder_destroy(b);
  ASSERT_NE(l.mesh, nullptr) << l.message;
  EXPECT_EQ(l.mesh->limb_order[0], 2u);
  EXPECT_EQ(l.mesh->limb_order[1], 1u);
  EXPECT_EQ(l.mesh->limb_order[2], 0u);
  HostMeshDrawParams p;
  host_mesh_draw_params_init(&p);
  p.mesh = l.mesh;
  float o[3];
  ASSERT_EQ(host_mesh_limb_origin(&p, 0, o), 1);
  EXPECT_FLOAT_EQ(o[0], 2);
  EXPECT_FLOAT_EQ(o[1], 3);
  EXPECT_FLOAT_EQ(o[2], 5);
}

TEST(HostMeshLoad, NamesMatchOnTheirFirst31Characters) {
  std::vector<uint8_t> blob = standard_blob();
  const std::string longName(40, 'n');
  // The record holds 32 bytes; write 31 of the name and a non-zero last byte.
  std::memcpy(blob.data() + get_u32(blob, kDisplayListOffset), longName.data(), 32);
  Loaded l(blob);
  ASSERT_NE(l.mesh, nullptr);
  EXPECT_EQ(std::string(l.mesh->display_lists[0].name), std::string(31, 'n'));
  EXPECT_EQ(host_mesh_find_display_list(l.mesh, std::string(31, 'n').c_str()), 0);
  EXPECT_EQ(host_mesh_find_display_list(l.mesh, longName.c_str()), -1);
}

TEST(HostMeshLoad, RestBoundsFollowLimbRotation) {
  HostMeshBuilder *b = host_mesh_builder_create();
  host_mesh_builder_add_material(b, 0, -1, nullptr, nullptr);
  host_mesh_builder_begin_display_list(b, "a");
  const HostMeshVertex t[3] = {vtx(1, 0, 0), vtx(1, 0, 0), vtx(1, 0, 0)};
  host_mesh_builder_add_triangle(b, 0, t);
  const float tr[3] = {1, 0, 0}, rot[3] = {0, 0, 90};
  host_mesh_builder_add_limb(b, -1, 0, tr, rot);
  Loaded l(finish(b));
  host_mesh_builder_destroy(b);
  ASSERT_NE(l.mesh, nullptr) << l.message;
  // (1, 0, 0) turned 90 degrees about z is (0, 1, 0); moved by (1, 0, 0).
  EXPECT_NEAR(l.mesh->bounds_min[0], 1.0f, 1e-5);
  EXPECT_NEAR(l.mesh->bounds_max[1], 1.0f, 1e-5);
  EXPECT_NEAR(l.mesh->bounds_min[2], 0.0f, 1e-5);
}

TEST(HostMeshLoad, LimbRotationOrderIsXThenYThenZ) {
  HostMesh mesh{};
  HostMeshLimb limb{-1, -1, {0, 0, 0}, {90, 90, 0}};
  uint32_t order = 0;
  mesh.limb_count = 1;
  mesh.limbs = &limb;
  mesh.limb_order = &order;
  const float identity[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
  HostMeshPlacedLimb out;
  place_limbs(&mesh, -1, identity, nullptr, nullptr, &out);
  // (0, 1, 0): 90 about x gives (0, 0, 1); then 90 about y gives (1, 0, 0).
  EXPECT_NEAR(out.world[1], 1.0f, 1e-5);
  EXPECT_NEAR(out.world[5], 0.0f, 1e-5);
  EXPECT_NEAR(out.world[9], 0.0f, 1e-5);
  EXPECT_EQ(out.visible, 0);
}

TEST(HostMeshLoad, LimbCallbackCanHideMoveAndReplaceTheList) {
  Loaded l(standard_blob());
  ASSERT_NE(l.mesh, nullptr);
  const float identity[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
  HostMeshPlacedLimb out[2];
  auto cb = [](void *, int32_t limb, int32_t *list, float *t, float *) -> int32_t {
    if (limb == 0) {
      t[1] = 7;
      *list = 5;  // out of range: hidden
      return 1;
    }
    return 0;
  };
  place_limbs(l.mesh, -1, identity, cb, nullptr, out);
  EXPECT_EQ(out[0].display_list, -1);
  EXPECT_EQ(out[0].visible, 0);
  EXPECT_EQ(out[0].world[7], 7.0f);
  EXPECT_EQ(out[1].display_list, 1);
  EXPECT_EQ(out[1].visible, 0);        // callback returned 0
  EXPECT_EQ(out[1].world[7], 7.0f);    // inherits the parent's move
  EXPECT_EQ(out[1].world[3], 2.0f);
  // The pose replaces limb 0's rotation: limb 1 at (1, 0, 0) turns to (0, 1, 0).
  place_limbs(l.mesh, 0, identity, nullptr, nullptr, out);
  EXPECT_NEAR(out[1].world[3], 1.0f, 1e-5);
  EXPECT_NEAR(out[1].world[7], 1.0f, 1e-5);
  EXPECT_EQ(out[0].visible, 1);
}

TEST(HostMeshLoad, DisplayListBounds) {
  Loaded l(standard_blob());
  ASSERT_NE(l.mesh, nullptr);
  float lo[3] = {9, 9, 9}, hi[3] = {9, 9, 9};
  ASSERT_EQ(host_mesh_display_list_bounds(l.mesh, 0, lo, hi), 1);
  EXPECT_EQ(lo[0], -1.0f);
  EXPECT_EQ(lo[1], -3.0f);
  EXPECT_EQ(hi[2], 2.0f);
  EXPECT_EQ(hi[0], 1.0f);
  EXPECT_EQ(host_mesh_display_list_bounds(l.mesh, 2, lo, hi), 0);
  EXPECT_EQ(host_mesh_display_list_bounds(nullptr, 0, lo, hi), 0);
  std::vector<uint8_t> blob = standard_blob();
  put_u32(blob, get_u32(blob, kDisplayListOffset) + 40 + 36, 0);  // "head" empty
  Loaded e(blob);
  ASSERT_NE(e.mesh, nullptr);
  float untouched[3] = {4, 4, 4};
  EXPECT_EQ(host_mesh_display_list_bounds(e.mesh, 1, untouched, nullptr), 0);
  EXPECT_EQ(untouched[0], 4.0f);
}

}  // namespace
