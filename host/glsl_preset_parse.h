// Shader presets without OpenGL: the preset file (passes with their scaling,
// filtering and framebuffer options, image textures, tunable parameters), the
// pass sources with their includes and parameter pragmas, the strings a stage
// is compiled from and the size a pass renders at. The OpenGL side
// (host/glsl_shader.h) builds its chain from what is read here.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// OpenGL enumerants the preset names, as numbers so this file needs no GL
// headers. GL_CLAMP is kept as read; the GL side maps it to clamp-to-edge,
// since the core profile has no plain clamp.
constexpr uint32_t kGlslNearest = 0x2600;
constexpr uint32_t kGlslLinear = 0x2601;
constexpr uint32_t kGlslClamp = 0x2900;
constexpr uint32_t kGlslRepeat = 0x2901;
constexpr uint32_t kGlslClampToBorder = 0x812D;
constexpr uint32_t kGlslClampToEdge = 0x812F;

constexpr int kGlslMaxPasses = 20;
constexpr int kGlslMaxTextures = 10;
// Deepest chain of #include lines a pass source may use; cycles end here.
constexpr int kGlslMaxIncludeDepth = 16;

enum GlslScaleType : uint8_t {
  kGlslScaleUnset = 0,
  kGlslScaleSource = 1,
  kGlslScaleViewport = 2,
  kGlslScaleAbsolute = 3,
};

struct GlslPassConfig {
  std::string shader_path;
  uint8_t scale_type_x = kGlslScaleUnset;
  uint8_t scale_type_y = kGlslScaleUnset;
  uint8_t float_framebuffer = 0;
  uint8_t srgb_framebuffer = 0;
  uint8_t mipmap_input = 0;
  float scale_x = 1.0f;
  float scale_y = 1.0f;
  uint32_t wrap_mode = kGlslClampToBorder;
  int32_t frame_count_mod = 0;
  uint32_t filter = 0;  // 0 unset, else kGlslLinear or kGlslNearest
};

struct GlslParamConfig {
  std::string name;
  bool value_set = false;
  float value = 0.0f;
  float minimum = 0.0f;
  float maximum = 0.0f;
};

struct GlslTextureConfig {
  std::string name;
  std::string path;
  uint32_t filter = kGlslNearest;
  uint32_t wrap_mode = kGlslClampToBorder;
  uint8_t mipmap = 0;
};

struct GlslPreset {
  // A ".glsl" path read as a one-pass chain: its shader path is the file
  // itself, not a name relative to a preset.
  bool single_file = false;
  std::vector<GlslPassConfig> passes;  // preset pass N is passes[N]
  std::vector<GlslParamConfig> params;
  std::vector<GlslTextureConfig> textures;
};

// Reads preset text (INI line rules) into preset; messages name the file as
// `name`. True when the text gave at least one pass.
bool glsl_preset_parse_text(const char *text, const char *name, GlslPreset *preset);
// Reads a preset or, for a path ending in ".glsl", makes the one-pass chain of
// that file. Prints "Unable to read file '%s'" and returns false when the file
// cannot be read or gives no passes.
bool glsl_preset_load(const char *path, GlslPreset *preset);

// Finds the parameter of that name, or creates it at the end.
GlslParamConfig *glsl_preset_param(GlslPreset *preset, const std::string &name);
// Clamps every parameter value into its range.
void glsl_preset_clamp_params(GlslPreset *preset);
float glsl_param_clamp(const GlslParamConfig &param, float value);

// Reads a pass source: includes are spliced in (relative to the including
// file) and "#pragma parameter" lines declare parameters of the preset; both
// lines are dropped. An include that cannot be read is reported and left out.
// False (with a message) when the file itself cannot be read or the includes
// nest deeper than kGlslMaxIncludeDepth.
bool glsl_read_shader_file(const char *path, GlslPreset *preset, std::string *out);

// The three strings one stage is compiled from: the version line (the source's
// own first line when it begins with "#version", else "#version 330\n"), the
// stage defines, and the rest of the source.
struct GlslStageSource {
  std::string version;
  std::string defines;
  std::string body;
};
GlslStageSource glsl_stage_source(const std::string &source, bool vertex);

// Output size of a pass along one axis: viewport-relative, absolute,
// source-relative, or (unset) the viewport on the last pass and the source
// otherwise. Truncated to an integer and kept within 1..16384.
int glsl_pass_output_extent(uint8_t scale_type, float scale, int previous, int viewport, bool last);

// Directory part of path (through its last "/" or "\") followed by name; an
// absolute name stays as it is.
std::string glsl_path_beside(const std::string &path, const std::string &name);
