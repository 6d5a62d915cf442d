// The mesh builder: merging, refusals, layout of display lists, the messages
// of finish and the hand-over to the loader.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "mesh_test_util.h"

using namespace meshtest;

namespace {

struct BuilderDeleter {
  void operator()(HostMeshBuilder *b) const { host_mesh_builder_destroy(b); }
};
using Builder = std::unique_ptr<HostMeshBuilder, BuilderDeleter>;

Builder make() { return Builder(host_mesh_builder_create()); }

const HostMeshVertex kTri[3] = {vtx(0, 0, 0), vtx(1, 0, 0), vtx(0, 1, 0)};

// Smallest builder that finishes: a material, one list with a triangle, a limb.
Builder minimal() {
  Builder b = make();
  host_mesh_builder_add_material(b.get(), 0, -1, nullptr, nullptr);
  host_mesh_builder_begin_display_list(b.get(), "a");
  host_mesh_builder_add_triangle(b.get(), 0, kTri);
  host_mesh_builder_add_limb(b.get(), -1, 0, nullptr, nullptr);
  return b;
}

std::string finish_message(const HostMeshBuilder *b) {
  void *blob = nullptr;
  uint64_t size = 0;
  const char *m = nullptr;
  if (host_mesh_builder_finish(b, &blob, &size, &m)) {
    std::free(blob);
    return "ok";
  }
  return m ? m : "<none>";
}

TEST(HostMeshBuilder, TexturesMergeOnlyWhenIdentical) {
  Builder b = make();
  uint32_t texels[4] = {1, 2, 3, 4};
  EXPECT_EQ(host_mesh_builder_add_texture(b.get(), 2, 2, 0, 0, 0, 0, texels), 0);
  EXPECT_EQ(host_mesh_builder_add_texture(b.get(), 2, 2, 0, 0, 0, 0, texels), 0);
  EXPECT_EQ(host_mesh_builder_texture_count(b.get()), 1u);
  EXPECT_EQ(host_mesh_builder_add_texture(b.get(), 2, 2, 1, 0, 0, 0, texels), 1);  // other mode
  texels[3] = 5;
  EXPECT_EQ(host_mesh_builder_add_texture(b.get(), 2, 2, 0, 0, 0, 0, texels), 2);
  EXPECT_EQ(host_mesh_builder_add_texture(b.get(), 0, 2, 0, 0, 0, 0, texels), -1);
  EXPECT_EQ(host_mesh_builder_add_texture(b.get(), 1025, 1, 0, 0, 0, 0, texels), -1);
  EXPECT_EQ(host_mesh_builder_add_texture(b.get(), 65536, 1, 0, 0, 0, 0, texels), -1);  // 0 as u16
  EXPECT_EQ(host_mesh_builder_add_texture(b.get(), 2, 2, 0, 0, 0, 0, nullptr), -1);
  EXPECT_EQ(host_mesh_builder_add_texture(nullptr, 2, 2, 0, 0, 0, 0, texels), -1);
}

TEST(HostMeshBuilder, Materials) {
  Builder b = make();
  const uint32_t tex[1] = {7};
  host_mesh_builder_add_texture(b.get(), 1, 1, 0, 0, 0, 0, tex);
  EXPECT_EQ(host_mesh_builder_add_material(b.get(), 0, 5, nullptr, nullptr), 0);
  const uint32_t white = 0xFFFFFFFFu;
  EXPECT_EQ(host_mesh_builder_add_material(b.get(), 0, -1, &white, &white), 0);  // same record
  EXPECT_EQ(host_mesh_builder_add_material(b.get(), kMeshTextured, 1, nullptr, nullptr), -1);
  EXPECT_EQ(host_mesh_builder_add_material(b.get(), kMeshTextured, -1, nullptr, nullptr), -1);
  EXPECT_EQ(host_mesh_builder_add_material(b.get(), kMeshTextured, 0, nullptr, nullptr), 1);
  const uint32_t red = 0xFF0000FFu;
  EXPECT_EQ(host_mesh_builder_add_material(b.get(), 0, -1, &red, nullptr), 2);
  EXPECT_EQ(host_mesh_builder_material_count(b.get()), 3u);
  host_mesh_builder_begin_display_list(b.get(), "a");
  host_mesh_builder_add_triangle(b.get(), 0, kTri);
  host_mesh_builder_add_limb(b.get(), -1, 0, nullptr, nullptr);
  std::vector<uint8_t> blob = finish(b.get());
  HostMesh *m = host_mesh_load(blob.data(), blob.size(), nullptr);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->materials[0].texture, -1);  // the 5 was dropped
  EXPECT_EQ(m->materials[2].colour_a[0], 0xFF);
  EXPECT_EQ(m->materials[2].colour_a[1], 0);
  EXPECT_EQ(m->materials[2].colour_a[3], 0xFF);
  host_mesh_free(m);
}

TEST(HostMeshBuilder, DisplayListsAreContiguousRuns) {
  Builder b = make();
  host_mesh_builder_add_material(b.get(), 0, -1, nullptr, nullptr);
  EXPECT_EQ(host_mesh_builder_add_triangle(b.get(), 0, kTri), 0);  // no list begun
  EXPECT_EQ(host_mesh_builder_begin_display_list(b.get(), "first"), 0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(host_mesh_builder_add_triangle(b.get(), 0, kTri), 1);
  EXPECT_EQ(host_mesh_builder_add_triangle(b.get(), 1, kTri), 0);  // no material 1
  EXPECT_EQ(host_mesh_builder_begin_display_list(b.get(), "second"), 1);
  for (int i = 0; i < 2; ++i) host_mesh_builder_add_triangle(b.get(), 0, kTri);
  EXPECT_EQ(host_mesh_builder_begin_display_list(b.get(), "first"), -1);
  EXPECT_EQ(host_mesh_builder_begin_display_list(b.get(), ""), -1);
  EXPECT_EQ(host_mesh_builder_begin_display_list(b.get(), nullptr), -1);
  const std::string a = std::string(32, 'x') + "A", c = std::string(32, 'x') + "B";
  EXPECT_EQ(host_mesh_builder_begin_display_list(b.get(), a.c_str()), 2);
  EXPECT_EQ(host_mesh_builder_begin_display_list(b.get(), c.c_str()), -1);  // equal in 32
  const std::string d = std::string(31, 'x') + "Q";  // the blob would keep the same 31
  EXPECT_EQ(host_mesh_builder_begin_display_list(b.get(), d.c_str()), -1);
  EXPECT_EQ(host_mesh_builder_limb_count(b.get()), 0u);
  EXPECT_EQ(host_mesh_builder_add_limb(b.get(), -1, 3, nullptr, nullptr), -1);
  EXPECT_EQ(host_mesh_builder_add_limb(b.get(), -1, -2, nullptr, nullptr), -1);
  EXPECT_EQ(host_mesh_builder_add_limb(b.get(), -1, -1, nullptr, nullptr), 0);
  EXPECT_EQ(host_mesh_builder_add_limb(b.get(), 0, 1, nullptr, nullptr), 1);
  std::vector<uint8_t> blob = finish(b.get());
  HostMesh *m = host_mesh_load(blob.data(), blob.size(), nullptr);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->display_lists[0].first, 0u);
  EXPECT_EQ(m->display_lists[0].count, 3u);
  EXPECT_EQ(m->display_lists[1].first, 3u);
  EXPECT_EQ(m->display_lists[1].count, 2u);
  EXPECT_EQ(m->display_lists[2].count, 0u);
  EXPECT_EQ(std::string(m->display_lists[2].name), std::string(31, 'x'));
  host_mesh_free(m);
}

TEST(HostMeshBuilder, FinishMessages) {
  void *blob = nullptr;
  uint64_t size = 0;
  const char *m = nullptr;
  EXPECT_EQ(host_mesh_builder_finish(nullptr, &blob, &size, &m), 0);
  EXPECT_STREQ(m, "builder: bad arguments");
  Builder ok = minimal();
  EXPECT_EQ(host_mesh_builder_finish(ok.get(), nullptr, &size, &m), 0);
  EXPECT_STREQ(m, "builder: bad arguments");
  EXPECT_EQ(host_mesh_builder_finish(ok.get(), &blob, nullptr, nullptr), 0);
  EXPECT_EQ(finish_message(ok.get()), "ok");
  EXPECT_EQ(finish_message(ok.get()), "ok");  // finish leaves the builder as it was

  EXPECT_EQ(finish_message(make().get()), "builder: empty mesh");
  Builder noLimb = make();
  host_mesh_builder_add_material(noLimb.get(), 0, -1, nullptr, nullptr);
  host_mesh_builder_begin_display_list(noLimb.get(), "a");
  host_mesh_builder_add_triangle(noLimb.get(), 0, kTri);
  EXPECT_EQ(finish_message(noLimb.get()), "builder: empty mesh");

  Builder selfParent = minimal();
  host_mesh_builder_add_limb(selfParent.get(), 1, -1, nullptr, nullptr);  // limb 1, parent 1
  EXPECT_EQ(finish_message(selfParent.get()), "builder: limb parent out of range");
  Builder farParent = minimal();
  host_mesh_builder_add_limb(farParent.get(), 2, -1, nullptr, nullptr);
  EXPECT_EQ(finish_message(farParent.get()), "builder: limb parent out of range");

  Builder pose = minimal();
  const float rot[6] = {};
  EXPECT_EQ(host_mesh_builder_add_pose(pose.get(), "p", nullptr, rot, 2), 0);
  host_mesh_builder_add_limb(pose.get(), 0, -1, nullptr, nullptr);
  host_mesh_builder_add_limb(pose.get(), 0, -1, nullptr, nullptr);
  EXPECT_EQ(finish_message(pose.get()), "builder: pose limb count mismatch");
}

TEST(HostMeshBuilder, PoseRefusals) {
  Builder b = minimal();
  const float rot[3] = {1, 2, 3};
  EXPECT_EQ(host_mesh_builder_add_pose(b.get(), "", nullptr, rot, 1), 0);  // empty name allowed
  EXPECT_EQ(host_mesh_builder_add_pose(b.get(), "", nullptr, rot, 1), -1);
  EXPECT_EQ(host_mesh_builder_add_pose(b.get(), nullptr, nullptr, rot, 1), -1);
  EXPECT_EQ(host_mesh_builder_add_pose(b.get(), "q", nullptr, nullptr, 1), -1);
  EXPECT_EQ(host_mesh_builder_add_pose(b.get(), "q", nullptr, rot, 0), -1);
  EXPECT_EQ(host_mesh_builder_add_pose(b.get(), "q", nullptr, rot, 1), 1);
}

TEST(HostMeshBuilder, CycleFinishesButTheLoaderRefusesIt) {
  Builder b = make();
  host_mesh_builder_add_material(b.get(), 0, -1, nullptr, nullptr);
  host_mesh_builder_begin_display_list(b.get(), "a");
  host_mesh_builder_add_triangle(b.get(), 0, kTri);
  host_mesh_builder_add_limb(b.get(), 1, 0, nullptr, nullptr);
  host_mesh_builder_add_limb(b.get(), 0, -1, nullptr, nullptr);
  std::vector<uint8_t> blob = finish(b.get());
  ASSERT_FALSE(blob.empty());
  const char *m = nullptr;
  EXPECT_EQ(host_mesh_load(blob.data(), blob.size(), &m), nullptr);
  EXPECT_STREQ(m, "host_mesh: limb parent cycle");
}

TEST(HostMeshBuilder, ModelScaleIgnoresNonPositive) {
  Builder b = minimal();
  host_mesh_builder_set_model_scale(b.get(), 2.5f);
  host_mesh_builder_set_model_scale(b.get(), 0.0f);
  host_mesh_builder_set_model_scale(b.get(), -1.0f);
  host_mesh_builder_set_model_scale(nullptr, 3.0f);
  std::vector<uint8_t> blob = finish(b.get());
  float scale;
  std::memcpy(&scale, blob.data() + kModelScale, 4);
  EXPECT_EQ(scale, 2.5f);
}

TEST(HostMeshBuilder, ModelBeyondWhatTheLoaderTakesIsRefused) {
  // Sixteen distinct 1024 x 1024 textures fill 64 MiB of texels on their own.
  Builder b = minimal();
  std::vector<uint32_t> texels(1024 * 1024, 0xFF102030u);
  for (uint32_t i = 0; i < 16; ++i) {
    texels[0] = i;
    ASSERT_EQ(host_mesh_builder_add_texture(b.get(), 1024, 1024, 0, 0, 0, 0, texels.data()), int32_t(i));
  }
  EXPECT_EQ(finish_message(b.get()), "builder: mesh too large");
}

TEST(HostMeshBuilder, LargeBlobGrowsAndLoads) {
  Builder b = make();
  std::vector<uint32_t> texels(64 * 64);
  for (size_t i = 0; i < texels.size(); ++i) texels[i] = static_cast<uint32_t>(i * 2654435761u);
  ASSERT_EQ(host_mesh_builder_add_texture(b.get(), 64, 64, 1, 2, 3, 4, texels.data()), 0);
  host_mesh_builder_add_material(b.get(), kMeshTextured, 0, nullptr, nullptr);
  host_mesh_builder_begin_display_list(b.get(), "many");
  for (int i = 0; i < 200; ++i) {
    const HostMeshVertex t[3] = {vtx(float(i), 0, 1), vtx(float(i), 1, 1), vtx(float(i) + 1, 0, 1)};
    ASSERT_EQ(host_mesh_builder_add_triangle(b.get(), 0, t), 1);
  }
  host_mesh_builder_add_limb(b.get(), -1, 0, nullptr, nullptr);
  EXPECT_EQ(host_mesh_builder_triangle_count(b.get()), 200u);
  std::vector<uint8_t> blob = finish(b.get());
  ASSERT_EQ(blob.size(), 84u + 12 + 16 + 200 * 88 + 40 + 32 + 64 * 64 * 4);
  EXPECT_EQ(get_u32(blob, kTotalSize), blob.size());
  const char *msg = nullptr;
  HostMesh *m = host_mesh_load(blob.data(), blob.size(), &msg);
  ASSERT_NE(m, nullptr) << msg;
  EXPECT_EQ(m->textures[0].texels[4095], texels[4095]);
  EXPECT_EQ(m->textures[0].wrap_t, 2);
  EXPECT_EQ(m->textures[0].mask_t, 4);
  EXPECT_EQ(m->triangles[199].v[2].x, 200.0f);
  host_mesh_free(m);
}

}  // namespace
