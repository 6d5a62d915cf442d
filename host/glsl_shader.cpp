#include "host/glsl_shader.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <stb_image.h>

#include <cstdio>
#include <cstring>

namespace {

// Two texture-coordinate sets for the four strip vertices: set 0 as drawn,
// set 1 flipped vertically (the last pass, so picture row 0 ends up on top).
const float kTexCoords[16] = {0, 0, 1, 0, 0, 1, 1, 1, 0, 1, 1, 1, 0, 0, 1, 0};
// Column-major orthographic matrix mapping the unit square to clip space.
const float kMvpMatrixOrtho[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, -1, 0, -1, -1, 0, 1};

// The core profile has no GL_CLAMP; clamp-to-edge is its nearest equivalent.
GLint core_wrap(uint32_t mode) {
  return mode == kGlslClamp ? GL_CLAMP_TO_EDGE : GLint(mode);
}

GLint min_filter(uint32_t filter, bool mipmap) {
  if (!mipmap) return GLint(filter);
  return filter == kGlslLinear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
}

void print_log(bool ok, const char *file, const char *stage, const char *log) {
  if (stage)
    fprintf(stderr, "%s compiling %s shader in file '%s':\n%s\n", ok ? "While" : "Error", stage,
            file, log);
  else
    fprintf(stderr, "%s linking shader in file '%s':\n%s\n", ok ? "While" : "Error", file, log);
}

bool can_open(const std::string &path) {
  FILE *f = fopen(path.c_str(), "rb");
  if (!f) return false;
  fclose(f);
  return true;
}

// Decodes an image into the texture as RGBA: 4-, 3-, 2- and 1-channel data.
// One-channel (luminance) and two-channel (luminance + alpha) pictures are
// stored in red (and green) with a swizzle, since the core profile has no
// luminance formats.
void load_image(GLuint texture, const std::string &path, bool mipmap) {
  int w = 0, h = 0, n = 0;
  unsigned char *pixels = stbi_load(path.c_str(), &w, &h, &n, 0);
  if (!pixels) {
    fprintf(stderr, "Unable to read PNG '%s'\n", path.c_str());
    return;
  }
  GLenum format = GL_RGBA;
  GLint swizzle[4] = {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
  if (n == 3) {
    format = GL_RGB;
  } else if (n == 2) {
    format = GL_RG;
    GLint s[4] = {GL_RED, GL_RED, GL_RED, GL_GREEN};
    memcpy(swizzle, s, sizeof s);
  } else if (n == 1) {
    format = GL_RED;
    GLint s[4] = {GL_RED, GL_RED, GL_RED, GL_ONE};
    memcpy(swizzle, s, sizeof s);
  }
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, format, GL_UNSIGNED_BYTE, pixels);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  if (mipmap) glGenerateMipmap(GL_TEXTURE_2D);
  stbi_image_free(pixels);
}

GLuint new_texture() {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return t;
}

// Binds the texture of one uniform set to the next free unit and sets its
// locations; attributes enabled here are recorded for disabling after the pass.
struct RenderCtx {
  GLint next_unit = 0;
  GLint max_units = 16;
  int tex_coord_set = 0;
  std::vector<GLuint> enabled;
};

void enable_coords(RenderCtx *ctx, int location, int set) {
  if (location < 0) return;
  glEnableVertexAttribArray(GLuint(location));
  glVertexAttribPointer(GLuint(location), 2, GL_FLOAT, GL_FALSE, 0,
                        reinterpret_cast<const void *>(uintptr_t(set) * 8 * sizeof(float)));
  ctx->enabled.push_back(GLuint(location));
}

void RenderCtx_SetGlslTextureUniform(RenderCtx *ctx, const GlslTextureUniform &set, GLuint texture,
                                     int width, int height) {
  if (set.texture >= 0 && ctx->next_unit < ctx->max_units) {
    glActiveTexture(GL_TEXTURE0 + GLenum(ctx->next_unit));
    glBindTexture(GL_TEXTURE_2D, texture);
    glUniform1i(set.texture, ctx->next_unit);
    ctx->next_unit++;
  }
  if (set.input_size >= 0) glUniform2f(set.input_size, float(width), float(height));
  if (set.texture_size >= 0) glUniform2f(set.texture_size, float(width), float(height));
  enable_coords(ctx, set.tex_coord, ctx->tex_coord_set);
}

void read_pass_locations(GlslShader *chain, int i) {
  GlslPass &p = chain->passes[size_t(i)];
  GLuint prog = p.program;
  glUseProgram(prog);
  GLint mvp = glGetUniformLocation(prog, "MVPMatrix");
  if (mvp >= 0) glUniformMatrix4fv(mvp, 1, GL_FALSE, kMvpMatrixOrtho);
  GlslTextureUniform_Read(prog, "", &p.input);
  p.output_size = glGetUniformLocation(prog, "OutputSize");
  p.frame_count = glGetUniformLocation(prog, "FrameCount");
  p.frame_direction = glGetUniformLocation(prog, "FrameDirection");
  p.lut_tex_coord = glGetAttribLocation(prog, "LUTTexCoord");
  p.vertex_coord = glGetAttribLocation(prog, "VertexCoord");
  GlslTextureUniform_Read(prog, "Orig", &p.orig);
  char name[32];
  for (int k = 0; k < 7; ++k) {
    if (k == 0)
      snprintf(name, sizeof name, "Prev");
    else
      snprintf(name, sizeof name, "Prev%d", k);
    GlslTextureUniform_Read(prog, name, &p.prev[k]);
    if (p.prev[k].texture >= 0 && k + 1 > chain->history_count) chain->history_count = k + 1;
  }
  for (int k = 0; k < kGlslMaxPasses; ++k) {
    snprintf(name, sizeof name, "Pass%d", k);
    GlslTextureUniform_Read(prog, name, &p.pass[k]);
    snprintf(name, sizeof name, "PassPrev%d", k);
    GlslTextureUniform_Read(prog, name, &p.pass_prev[k]);
  }
  for (int t = 0; t <= kGlslMaxTextures; ++t) p.texture_samplers[t] = -1;
  for (size_t t = 0; t < chain->textures.size(); ++t)
    p.texture_samplers[t] = glGetUniformLocation(prog, chain->textures[t].config.name.c_str());
  for (GlslParameter &param : chain->parameters)
    param.locations[size_t(i)] = glGetUniformLocation(prog, param.config.name.c_str());
}

bool build_pass(GlslShader *chain, GlslPreset *preset, const std::string &preset_path, int i) {
  GlslPass &p = chain->passes[size_t(i)];
  if (p.config.shader_path.empty()) {
    fprintf(stderr, "shader%d attribute missing\n", i - 1);
    return false;
  }
  std::string file = preset->single_file ? p.config.shader_path
                                         : glsl_path_beside(preset_path, p.config.shader_path);
  std::string source;
  glsl_read_shader_file(file.c_str(), preset, &source);
  if (source.empty()) {
    fprintf(stderr, "Couldn't read shader in file '%s'\n", file.c_str());
    return false;
  }
  p.program = glCreateProgram();
  if (!GlslPass_Compile(&p, true, source, file.c_str()) ||
      !GlslPass_Compile(&p, false, source, file.c_str()))
    return false;
  glLinkProgram(p.program);
  GLint linked = 0;
  glGetProgramiv(p.program, GL_LINK_STATUS, &linked);
  char log[256];
  GLsizei len = 0;
  glGetProgramInfoLog(p.program, sizeof log, &len, log);
  if (!linked || len > 0) print_log(linked != 0, file.c_str(), nullptr, log);
  if (!linked) return false;
  glGenFramebuffers(1, &p.framebuffer);
  p.output_texture = new_texture();
  return true;
}

}  // namespace

void GlslTextureUniform_Read(uint32_t program, const char *prefix, GlslTextureUniform *set) {
  std::string pre(prefix);
  set->texture = glGetUniformLocation(program, (pre + "Texture").c_str());
  set->input_size = glGetUniformLocation(program, (pre + "InputSize").c_str());
  set->texture_size = glGetUniformLocation(program, (pre + "TextureSize").c_str());
  set->tex_coord = glGetAttribLocation(program, (pre + "TexCoord").c_str());
}

bool GlslPass_Compile(GlslPass *pass, bool vertex, const std::string &source, const char *file) {
  GlslStageSource s = glsl_stage_source(source, vertex);
  GLuint shader = glCreateShader(vertex ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER);
  const GLchar *strings[3] = {s.version.c_str(), s.defines.c_str(), s.body.c_str()};
  GLint lengths[3] = {GLint(s.version.size()), GLint(s.defines.size()), GLint(s.body.size())};
  glShaderSource(shader, 3, strings, lengths);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  char log[256];
  GLsizei len = 0;
  glGetShaderInfoLog(shader, sizeof log, &len, log);
  if (!ok || len > 0) print_log(ok != 0, file, vertex ? "vertex" : "fragment", log);
  if (ok) glAttachShader(pass->program, shader);
  glDeleteShader(shader);
  return ok != 0;
}

GlslShader *GlslShader_CreateFromFile(const char *path) {
  std::string file = path ? path : "";
  if (file.compare(0, 15, "assets/shaders/") == 0) {
    if (char *base = SDL_GetBasePath()) {
      std::string candidate = std::string(base) + file;
      SDL_free(base);
      if (can_open(candidate)) file = candidate;
    }
  }
  GlslPreset preset;
  if (!glsl_preset_load(file.c_str(), &preset)) return nullptr;

  GlslShader *chain = new GlslShader;
  chain->pass_count = int(preset.passes.size());
  chain->passes.resize(preset.passes.size() + 1);
  for (size_t i = 0; i < preset.passes.size(); ++i) chain->passes[i + 1].config = preset.passes[i];
  for (int i = 1; i <= chain->pass_count; ++i) {
    if (!build_pass(chain, &preset, file, i)) {
      GlslShader_Destroy(chain);
      return nullptr;
    }
  }

  for (const GlslTextureConfig &t : preset.textures) {
    GlslImageTexture img;
    img.config = t;
    glGenTextures(1, &img.texture);
    glBindTexture(GL_TEXTURE_2D, img.texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, core_wrap(t.wrap_mode));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, core_wrap(t.wrap_mode));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GLint(t.filter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min_filter(t.filter, t.mipmap != 0));
    load_image(img.texture, glsl_path_beside(file, t.path), t.mipmap != 0);
    chain->textures.push_back(img);
  }

  glsl_preset_clamp_params(&preset);
  for (const GlslParamConfig &pc : preset.params) {
    GlslParameter param;
    param.config = pc;
    param.locations.assign(chain->passes.size(), -1);
    chain->parameters.push_back(param);
  }

  for (int i = 1; i <= chain->pass_count; ++i) read_pass_locations(chain, i);
  glUseProgram(0);

  // The history ring starts with history_count empty textures in the slots the
  // first frames recycle: (0 - k) mod 8 for k = 1..history_count.
  for (int k = 1; k <= chain->history_count; ++k) {
    GlTextureRecord &slot = chain->history[(kGlslHistorySlots - k) % kGlslHistorySlots];
    slot.texture = new_texture();
    slot.width = slot.height = 0;
  }
  glBindTexture(GL_TEXTURE_2D, 0);

  glGenBuffers(1, &chain->vertex_buffer);
  glBindBuffer(GL_ARRAY_BUFFER, chain->vertex_buffer);
  glBufferData(GL_ARRAY_BUFFER, sizeof kTexCoords, kTexCoords, GL_STATIC_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  // The core profile draws only with a vertex array bound; the chain keeps its
  // own so the renderer's stays untouched.
  glGenVertexArrays(1, &chain->vertex_array);
  return chain;
}

void GlslShader_Render(GlslShader *chain, GlTextureRecord *input, int x, int y, int w, int h) {
  if (!chain || !input) return;
  GlslPass *passes = chain->passes.data();
  passes[0].output_texture = input->texture;
  passes[0].output_width = input->width;
  passes[0].output_height = input->height;

  GLint saved_draw = 0, saved_read = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &saved_draw);
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &saved_read);
  GLint max_units = 16;
  glGetIntegerv(GL_MAX_TEXTURE_IMAGE_UNITS, &max_units);
  glBindVertexArray(chain->vertex_array);
  glBindBuffer(GL_ARRAY_BUFFER, chain->vertex_buffer);

  for (int i = 1; i <= chain->pass_count; ++i) {
    GlslPass &p = passes[i];
    const GlslPass &prev = passes[i - 1];
    const bool last = i == chain->pass_count;
    const GlslPassConfig &c = p.config;
    int ow = glsl_pass_output_extent(c.scale_type_x, c.scale_x, prev.output_width, w, last);
    int oh = glsl_pass_output_extent(c.scale_type_y, c.scale_y, prev.output_height, h, last);
    if (last) {
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(saved_draw));
      glViewport(x, y, w, h);
    } else {
      GLint internal = c.srgb_framebuffer    ? GL_SRGB8_ALPHA8
                       : c.float_framebuffer ? GL_RGBA32F
                                             : GL_RGBA8;
      glBindTexture(GL_TEXTURE_2D, p.output_texture);
      if (p.output_format != uint32_t(internal) || ow != p.output_width || oh != p.output_height) {
        glTexImage2D(GL_TEXTURE_2D, 0, internal, ow, oh, 0, GL_RGBA,
                     c.float_framebuffer && !c.srgb_framebuffer ? GL_FLOAT : GL_UNSIGNED_BYTE,
                     nullptr);
        p.output_format = uint32_t(internal);
      }
      if (c.srgb_framebuffer) glEnable(GL_FRAMEBUFFER_SRGB);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, p.framebuffer);
      glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                             p.output_texture, 0);
      glViewport(0, 0, ow, oh);
    }
    p.output_width = uint16_t(ow);
    p.output_height = uint16_t(oh);

    // The input with this pass's sampling state.
    uint32_t filter = c.filter;
    if (filter == 0) filter = last && chain->linear_filtering ? kGlslLinear : kGlslNearest;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, prev.output_texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GLint(filter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min_filter(filter, c.mipmap_input != 0));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, core_wrap(c.wrap_mode));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, core_wrap(c.wrap_mode));
    if (c.mipmap_input) glGenerateMipmap(GL_TEXTURE_2D);

    glUseProgram(p.program);
    RenderCtx ctx;
    ctx.max_units = max_units;
    ctx.tex_coord_set = last ? 1 : 0;
    RenderCtx_SetGlslTextureUniform(&ctx, p.input, prev.output_texture, prev.output_width,
                                    prev.output_height);
    if (p.output_size >= 0) glUniform2f(p.output_size, float(ow), float(oh));
    if (p.frame_count >= 0) {
      uint32_t fc = chain->frame_counter;
      if (c.frame_count_mod > 0) fc %= uint32_t(c.frame_count_mod);
      glUniform1i(p.frame_count, GLint(fc));
    }
    if (p.frame_direction >= 0) glUniform1i(p.frame_direction, 1);
    enable_coords(&ctx, p.lut_tex_coord, ctx.tex_coord_set);
    enable_coords(&ctx, p.vertex_coord, 0);
    RenderCtx_SetGlslTextureUniform(&ctx, p.orig, passes[0].output_texture, passes[0].output_width,
                                    passes[0].output_height);
    for (int k = 0; k < chain->history_count; ++k) {
      const GlTextureRecord &e =
          chain->history[(chain->frame_counter - uint32_t(k) - 1) % kGlslHistorySlots];
      if (e.width != 0)
        RenderCtx_SetGlslTextureUniform(&ctx, p.prev[k], e.texture, e.width, e.height);
    }
    for (size_t t = 0; t < chain->textures.size(); ++t) {
      if (p.texture_samplers[t] < 0 || ctx.next_unit >= ctx.max_units) continue;
      glActiveTexture(GL_TEXTURE0 + GLenum(ctx.next_unit));
      glBindTexture(GL_TEXTURE_2D, chain->textures[t].texture);
      glUniform1i(p.texture_samplers[t], ctx.next_unit);
      ctx.next_unit++;
    }
    for (int k = 1; k < i; ++k)
      RenderCtx_SetGlslTextureUniform(&ctx, p.pass[k], passes[k].output_texture,
                                      passes[k].output_width, passes[k].output_height);
    for (int k = 1; k < i; ++k)
      RenderCtx_SetGlslTextureUniform(&ctx, p.pass_prev[k], passes[i - k].output_texture,
                                      passes[i - k].output_width, passes[i - k].output_height);
    for (const GlslParameter &param : chain->parameters) {
      int loc = param.locations[size_t(i)];
      if (loc >= 0) glUniform1f(loc, param.config.value);
    }

    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    for (GLuint a : ctx.enabled) glDisableVertexAttribArray(a);
    glDisable(GL_FRAMEBUFFER_SRGB);
    glActiveTexture(GL_TEXTURE0);
  }

  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(saved_draw));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(saved_read));
  glUseProgram(0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindVertexArray(0);

  if (chain->history_count > 0) {
    chain->history[chain->frame_counter % kGlslHistorySlots] = *input;
    GlTextureRecord &recycled =
        chain->history[(chain->frame_counter - uint32_t(chain->history_count)) % kGlslHistorySlots];
    *input = recycled;
    recycled = GlTextureRecord{};
  }
  chain->frame_counter++;
}

void GlslShader_Destroy(GlslShader *chain) {
  if (!chain) return;
  for (size_t i = 1; i < chain->passes.size(); ++i) {
    GlslPass &p = chain->passes[i];
    if (p.program) glDeleteProgram(p.program);
    if (p.framebuffer) glDeleteFramebuffers(1, &p.framebuffer);
    if (p.output_texture) glDeleteTextures(1, &p.output_texture);
  }
  for (GlslImageTexture &t : chain->textures)
    if (t.texture) glDeleteTextures(1, &t.texture);
  for (GlTextureRecord &h : chain->history)
    if (h.texture) glDeleteTextures(1, &h.texture);
  if (chain->vertex_buffer) glDeleteBuffers(1, &chain->vertex_buffer);
  if (chain->vertex_array) glDeleteVertexArrays(1, &chain->vertex_array);
  delete chain;
}

void GlslShader_SetLinearFiltering(GlslShader *chain, bool linear) {
  if (chain) chain->linear_filtering = linear;
}

bool GlslShader_SetParameter(GlslShader *chain, const char *name, float value) {
  if (!chain || !name) return false;
  for (GlslParameter &p : chain->parameters) {
    if (p.config.name != name) continue;
    p.config.value = glsl_param_clamp(p.config, value);
    p.config.value_set = true;
    return true;
  }
  return false;
}

bool GlslShader_GetParameter(const GlslShader *chain, const char *name, float *value) {
  if (!chain || !name) return false;
  for (const GlslParameter &p : chain->parameters) {
    if (p.config.name != name) continue;
    if (value) *value = p.config.value;
    return true;
  }
  return false;
}
