// Mod meshes: small textured 3D models with a rigid limb hierarchy and named
// poses. A model travels as one self-contained blob ("TVLMESHB", version 1,
// little-endian); host_mesh_load checks every count, offset and length of it
// against the data and builds the in-memory mesh that host_mesh_draw renders
// into a 32-bit picture. Loader messages begin "host_mesh: ".
//
// Matrices are 3x4 affine, 12 f32 row-major: p maps to
// (m0 x + m1 y + m2 z + m3, m4 x + m5 y + m6 z + m7, m8 x + m9 y + m10 z + m11).
#pragma once
#include <cstdint>

constexpr uint32_t kHostMeshHeaderSize = 84;
constexpr uint32_t kHostMeshMaxCount = 0x100000;
constexpr uint64_t kHostMeshMaxBlobSize = 64ull * 1024 * 1024;
constexpr uint32_t kHostMeshTextureRecord = 12;
constexpr uint32_t kHostMeshMaterialRecord = 16;
constexpr uint32_t kHostMeshTriangleRecord = 88;
constexpr uint32_t kHostMeshDisplayListRecord = 40;
constexpr uint32_t kHostMeshLimbRecord = 32;
constexpr uint32_t kHostMeshPoseRecord = 48;
constexpr uint32_t kHostMeshBlobVertex = 28;
constexpr int kHostMeshMaxInstances = 8;

// Material flag bits.
enum : uint32_t {
  kMeshTextured = 0x0001,
  kMeshVertexColour = 0x0002,
  kMeshLit = 0x0004,
  kMeshColourA = 0x0008,
  kMeshAlphaA = 0x0010,
  kMeshColourB = 0x0020,
  kMeshAlphaB = 0x0040,
  kMeshAlphaBlend = 0x0080,
  kMeshAlphaTest = 0x0100,
  kMeshCullBack = 0x0200,
  kMeshCullFront = 0x0400,
  kMeshBilinear = 0x0800,
  kMeshNoDepthWrite = 0x1000,
  kMeshNoDepthTest = 0x2000,
  kMeshAdditive = 0x4000,
  kMeshGradient = 0x8000,
};

struct HostMeshTexture {
  uint16_t width, height;
  uint8_t wrap_s, wrap_t;  // 0 repeat, 1 mirror, 2 clamp
  uint8_t mask_s, mask_t;  // 0, or log2 of the wrap period
  const uint32_t *texels;  // width x height words, 0xAARRGGBB, in the mesh's pool copy
};

struct HostMeshMaterial {
  uint32_t flags;
  int32_t texture;  // -1 for none
  uint8_t colour_a[4];  // red, green, blue, alpha
  uint8_t colour_b[4];
};

struct HostMeshVertex {
  float x, y, z, u, v;  // u, v in texels
  int8_t normal[3];     // units of 1/127
  uint8_t colour[4];    // red, green, blue, alpha
};

struct HostMeshTriangle {
  uint32_t material;
  HostMeshVertex v[3];
};

struct HostMeshDisplayList {
  char name[32];
  uint32_t first;
  uint32_t count;
};

struct HostMeshLimb {
  int32_t parent;        // -1 for a root limb
  int32_t display_list;  // -1 for none
  float translation[3];
  float rotation[3];  // degrees about x, y, z
};

struct HostMeshPose {
  char name[32];
  float offset[3];
  uint32_t first_rotation;  // index into the rotation pool, in floats
  const float *rotations;   // limb-count triples in the mesh's pool copy
};

struct HostMesh {
  uint32_t texture_count, material_count, triangle_count, display_list_count, limb_count,
      pose_count;
  HostMeshTexture *textures;
  HostMeshMaterial *materials;
  HostMeshTriangle *triangles;
  HostMeshDisplayList *display_lists;
  HostMeshLimb *limbs;
  HostMeshPose *poses;
  uint32_t *limb_order;  // parents before children
  float model_scale;
  float bounds_min[3], bounds_max[3];  // rest pose
  uint8_t *blob;
  uint64_t blob_size;
  uint32_t *texel_words;
  uint32_t texel_word_count;
  float *rotation_values;
  uint32_t rotation_value_count;
};

struct HostMeshPlacedLimb {
  float world[12];
  int32_t display_list;
  int32_t visible;
};

// Per-limb hook of limb placement: may change the display list, translation
// and rotation in place; non-zero shows the limb.
typedef int32_t (*HostMeshLimbFn)(void *user, int32_t limb, int32_t *displayList,
                                  float *translation, float *rotation);
// Writes the screen position (target pixels) of a view-space point.
typedef void (*HostMeshProjectFn)(void *user, float x, float y, float z, float *sx, float *sy);

struct HostMeshInstance {
  int32_t display_list;
  float matrix[12];
  float alpha;
};

struct HostMeshDrawStats {
  int32_t limbs_drawn;
  int32_t triangles_submitted;
  int32_t triangles_rasterised;
  int32_t pixels_written;
  int32_t min_x, min_y, max_x, max_y;
};

struct HostMeshDrawParams {
  const HostMesh *mesh;
  int32_t pose;
  float model[12];
  HostMeshProjectFn project;
  void *project_user;
  float near_distance;
  HostMeshLimbFn limb_callback;
  void *limb_user;
  uint32_t *pixels;  // 0xAARRGGBB words
  uint64_t pitch;    // bytes per row
  int32_t width, height;
  int32_t scissor_x, scissor_y, scissor_w, scissor_h;
  int32_t supersample;
  uint32_t winding_flip;
  float light_direction[3];
  float ambient;
  float diffuse;
  float colour_multiplier[4];
  uint32_t blank_target_opaque;
  const HostMeshInstance *instances;
  int32_t instance_count;
  HostMeshDrawStats *stats;
};

extern "C" {
HostMesh *host_mesh_load(const void *blob, uint64_t size, const char **message);
void host_mesh_free(HostMesh *mesh);
int32_t host_mesh_find_display_list(const HostMesh *mesh, const char *name);
int32_t host_mesh_find_pose(const HostMesh *mesh, const char *name);
int32_t host_mesh_display_list_bounds(const HostMesh *mesh, int32_t displayList, float *minOut,
                                      float *maxOut);

void host_mesh_draw_params_init(HostMeshDrawParams *params);
int32_t host_mesh_draw(const HostMeshDrawParams *params);
void host_mesh_matrix_compose(float *out, const float *rotation, float scale,
                              const float *translation);
int32_t host_mesh_limb_origin(const HostMeshDrawParams *params, int32_t limb, float *out);
}

// Limb placement shared by the loader, the renderer and the limb-origin query:
// fills one record per limb, parents before children. Neither allocates nor fails.
void place_limbs(const HostMesh *mesh, int32_t pose, const float *root, HostMeshLimbFn callback,
                 void *user, HostMeshPlacedLimb *out);
// a x b (b applied first), both treated as 4x4 with bottom row 0 0 0 1.
void host_mesh_matrix_multiply(const float *a, const float *b, float *out);
