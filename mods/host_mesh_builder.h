// Builds a mesh blob in memory step by step (textures, materials, display
// lists with their triangles, limbs, poses) for host_mesh_load. Duplicate
// textures and materials are merged; an allocation failure is remembered and
// reported by finish. Messages begin "builder: ".
#pragma once
#include <cstdint>

#include "mods/host_mesh.h"

struct HostMeshBuilder;

extern "C" {
HostMeshBuilder *host_mesh_builder_create();
void host_mesh_builder_destroy(HostMeshBuilder *builder);
int32_t host_mesh_builder_add_texture(HostMeshBuilder *builder, uint32_t width, uint32_t height,
                                      uint32_t wrapS, uint32_t wrapT, uint32_t maskS, uint32_t maskT,
                                      const uint32_t *texels);
// Colours are words whose bytes in memory are red, green, blue, alpha; null
// stands for opaque white.
int32_t host_mesh_builder_add_material(HostMeshBuilder *builder, uint32_t flags, int32_t texture,
                                       const uint32_t *colourA, const uint32_t *colourB);
int32_t host_mesh_builder_begin_display_list(HostMeshBuilder *builder, const char *name);
int32_t host_mesh_builder_add_triangle(HostMeshBuilder *builder, uint32_t material,
                                       const HostMeshVertex *vertices);
int32_t host_mesh_builder_add_limb(HostMeshBuilder *builder, int32_t parent, int32_t displayList,
                                   const float *translation, const float *rotationDegrees);
int32_t host_mesh_builder_add_pose(HostMeshBuilder *builder, const char *name, const float *offset,
                                   const float *rotationsDegrees, uint32_t limbCount);
void host_mesh_builder_set_model_scale(HostMeshBuilder *builder, float scale);
uint32_t host_mesh_builder_texture_count(const HostMeshBuilder *builder);
uint32_t host_mesh_builder_material_count(const HostMeshBuilder *builder);
uint32_t host_mesh_builder_triangle_count(const HostMeshBuilder *builder);
uint32_t host_mesh_builder_display_list_count(const HostMeshBuilder *builder);
uint32_t host_mesh_builder_limb_count(const HostMeshBuilder *builder);
// 1 with a blob the caller releases with free(); 0 with a message.
int32_t host_mesh_builder_finish(const HostMeshBuilder *builder, void **blobOut, uint64_t *sizeOut,
                                 const char **message);
}
