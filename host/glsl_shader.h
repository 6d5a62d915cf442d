// Chains of GLSL shader passes for the OpenGL renderer: a preset (or a single
// ".glsl" file) is loaded into compiled passes with their framebuffers, image
// textures and parameters; each frame the renderer hands its picture texture to
// GlslShader_Render, which runs the passes and draws the last one into the
// viewport of the framebuffer bound at the call. Needs a current OpenGL 3.3
// core context for every call.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "host/glsl_preset_parse.h"

// A texture and the size of the picture in it; the renderer's input picture.
struct GlTextureRecord {
  uint32_t texture = 0;
  uint16_t width = 0;
  uint16_t height = 0;
};

// The four locations of one texture uniform set (-1 when absent): the sampler
// <prefix>Texture, the vectors <prefix>InputSize and <prefix>TextureSize and the
// attribute <prefix>TexCoord.
struct GlslTextureUniform {
  int texture = -1;
  int input_size = -1;
  int texture_size = -1;
  int tex_coord = -1;
};

struct GlslPass {
  GlslPassConfig config;
  uint32_t program = 0;
  uint32_t framebuffer = 0;
  uint32_t output_texture = 0;
  uint16_t output_width = 0;
  uint16_t output_height = 0;
  uint32_t output_format = 0;  // internal format the output texture was defined with
  GlslTextureUniform input;
  int output_size = -1;
  int frame_count = -1;
  int frame_direction = -1;
  int lut_tex_coord = -1;
  int vertex_coord = -1;
  GlslTextureUniform orig;
  GlslTextureUniform prev[7];  // Prev, Prev1 .. Prev6
  GlslTextureUniform pass[kGlslMaxPasses];
  GlslTextureUniform pass_prev[kGlslMaxPasses];
  int texture_samplers[kGlslMaxTextures + 1];
};

struct GlslParameter {
  GlslParamConfig config;
  std::vector<int> locations;  // per pass record (index 0 unused)
};

struct GlslImageTexture {
  GlslTextureConfig config;
  uint32_t texture = 0;
};

constexpr int kGlslHistorySlots = 8;

struct GlslShader {
  int pass_count = 0;
  std::vector<GlslPass> passes;  // pass_count + 1; record 0 is the input picture
  std::vector<GlslParameter> parameters;
  std::vector<GlslImageTexture> textures;
  uint32_t vertex_buffer = 0;
  uint32_t vertex_array = 0;
  uint32_t frame_counter = 0;
  int history_count = 0;
  GlTextureRecord history[kGlslHistorySlots];
  // Magnifying filter of a last pass that sets none (the LinearFiltering setting).
  bool linear_filtering = false;
};

// Loads a preset or a ".glsl" file; null (after its message on stderr) when
// anything fails.
GlslShader *GlslShader_CreateFromFile(const char *path);
// Runs every pass; the last draws into (x, y, w, h) of the framebuffer bound at
// the call. With history in use *input may come back as a recycled texture
// (width 0 when it holds no picture yet).
void GlslShader_Render(GlslShader *chain, GlTextureRecord *input, int x, int y, int w, int h);
void GlslShader_Destroy(GlslShader *chain);

void GlslShader_SetLinearFiltering(GlslShader *chain, bool linear);
// Parameters by name: set (clamped into the declared range) and read. Both
// return false for an unknown name.
bool GlslShader_SetParameter(GlslShader *chain, const char *name, float value);
bool GlslShader_GetParameter(const GlslShader *chain, const char *name, float *value);

// Inner operations: compiles one stage of a pass from its source (the file
// name is for messages) and attaches it; reads one texture uniform set.
bool GlslPass_Compile(GlslPass *pass, bool vertex, const std::string &source, const char *file);
void GlslTextureUniform_Read(uint32_t program, const char *prefix, GlslTextureUniform *set);
