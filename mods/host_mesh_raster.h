// Triangle rasteriser of the mesh renderer: one screen-space triangle into the
// draw's supersampled sample planes (depth, colour, coverage), with winding
// culling, depth test, perspective-correct texture coordinates and vertex
// colours, wrapped texel fetches, material shading and three write modes.
#pragma once
#include <cstdint>

#include "mods/host_mesh.h"

struct HostMeshRasterTarget {
  const HostMeshDrawParams *params;  // textures via mesh, winding flip, colour multiplier
  int32_t supersample;
  int32_t x0, y0;          // screen-rectangle origin in target pixels
  int32_t width, height;   // sample grid
  float *depth;
  uint32_t *colour;  // 0xAARRGGBB
  uint8_t *coverage;
};

// View-space position, sample-grid position, w = 1/z, then u, v and the
// colour channels each multiplied by w.
struct HostMeshRasterVertex {
  float x, y, z;
  float X, Y;
  float w;
  float uw, vw, rw, gw, bw, aw;
};

void raster_triangle(const HostMeshRasterTarget &target, const HostMeshMaterial &material,
                     const HostMeshRasterVertex &p0, const HostMeshRasterVertex &p1,
                     const HostMeshRasterVertex &p2, HostMeshDrawStats &stats);

// Texel word at integer coordinates (s, t) after wrapping both axes.
uint32_t texel(uint32_t width, uint32_t height, uint32_t wrapS, uint32_t wrapT, uint32_t maskS,
               uint32_t maskT, const uint32_t *texels, int32_t s, int32_t t);
