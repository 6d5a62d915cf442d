#include "host/opengl.h"

#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>

#include "host/config.h"
#include "host/glsl_shader.h"
#include "host/overlay_present.h"
#include "host/sdl_compat.h"
#include "host/sdl_renderer.h"
#include "host/util.h"

namespace {
SDL_Window *g_window = nullptr;
SDL_GLContext g_context = nullptr;
GlTextureRecord g_texture;
GLuint g_VAO = 0, g_VBO = 0, g_program = 0;
int g_draw_width = 0, g_draw_height = 0;
uint32_t *g_screen_buffer = nullptr;
size_t g_screen_buffer_size = 0;
GlslShader *g_glsl_shader = nullptr;
GLuint g_overlay_textures[kHostOverlayMax] = {};
// Drawn after the picture, before the swap (the in-game menu's ImGui frame).
void (*g_after_picture)() = nullptr;

const float kVertices[20] = {-1, 1, 0, 0, 0, -1, -1, 0, 0, 1, 1, 1, 0, 1, 0, 1, -1, 0, 1, 1};

const char kVertexShader[] =
    "#version 330 core\nlayout(location = 0) in vec3 aPos; layout(location = 1) in vec2 "
    "aTexCoord; out vec2 TexCoord; void main(void) { gl_Position = vec4(aPos, 1.0); TexCoord = "
    "vec2(aTexCoord.x, aTexCoord.y); }";
const char kFragmentShader[] =
    "#version 330 core\nout vec4 FragColor; in vec2 TexCoord; uniform sampler2D texture1; void "
    "main(void) { FragColor = texture(texture1, TexCoord); }";

GLuint compile(GLenum kind, const char *source) {
  GLuint s = glCreateShader(kind);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[512];
    glGetShaderInfoLog(s, sizeof(log), nullptr, log);
    printf("%s\n", log);
  }
  return s;
}
}  // namespace

GlViewport opengl_viewport(int dw, int dh, int w, int h, bool ignore_aspect) {
  GlViewport v{0, w, h};
  if (ignore_aspect || dw <= 0 || dh <= 0) return v;
  if (int64_t(dh) * w < int64_t(dw) * h) {
    v.h = int(int64_t(dh) * w / dw);
  } else {
    v.w = int(int64_t(dw) * h / dh);
    v.x = (w - v.w) / 2;
  }
  return v;
}

void OpenGLRenderer_Create(RendererFuncs *funcs) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  *funcs =
      RendererFuncs{OpenGLRenderer_Init,      OpenGLRenderer_Destroy, OpenGLRenderer_GetOutputSize,
                    OpenGLRenderer_BeginDraw, OpenGLRenderer_EndDraw, nullptr};
}

bool OpenGLRenderer_Init(SDL_Window *window) {
  g_window = window;
  g_context = SDL_GL_CreateContext(window);
  if (!g_context) {
    // Without a context nothing can be drawn: start-up ends with its renderer failure.
    fprintf(stderr, "[opengl] SDL_GL_CreateContext failed: %s\n", SDL_GetError());
    return false;
  }
  SDL_GL_SetSwapInterval(1);
  if (epoxy_gl_version() < 33) Die("You need OpenGL 3.3");
  g_texture = GlTextureRecord{};  // a new context holds no picture yet
  glGenTextures(1, &g_texture.texture);
  glGenBuffers(1, &g_VBO);
  glGenVertexArrays(1, &g_VAO);
  glBindVertexArray(g_VAO);
  glBindBuffer(GL_ARRAY_BUFFER, g_VBO);
  glBufferData(GL_ARRAY_BUFFER, sizeof(kVertices), kVertices, GL_STATIC_DRAW);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 20, reinterpret_cast<void *>(0));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 20, reinterpret_cast<void *>(12));
  glEnableVertexAttribArray(1);
  const GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader);
  const GLuint fs = compile(GL_FRAGMENT_SHADER, kFragmentShader);
  g_program = glCreateProgram();
  glAttachShader(g_program, vs);
  glAttachShader(g_program, fs);
  glLinkProgram(g_program);
  GLint ok = 0;
  glGetProgramiv(g_program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[512];
    glGetProgramInfoLog(g_program, sizeof(log), nullptr, log);
    printf("%s\n", log);
  }
  glDeleteShader(vs);
  glDeleteShader(fs);
  if (g_config.shader && *g_config.shader) {
    g_glsl_shader = GlslShader_CreateFromFile(g_config.shader);
    // A last pass that names no filter samples the picture as the setting says.
    GlslShader_SetLinearFiltering(g_glsl_shader, g_config.linear_filtering != 0);
  }
  return true;
}

void OpenGLRenderer_Destroy() {
  // The context lives until the window goes; the shader chain (while the
  // context is still current) and the host buffer are released.
  if (g_glsl_shader) GlslShader_Destroy(g_glsl_shader);
  g_glsl_shader = nullptr;
  for (GLuint &t : g_overlay_textures) {
    if (t) glDeleteTextures(1, &t);
    t = 0;
  }
  free(g_screen_buffer);
  g_screen_buffer = nullptr;
  g_screen_buffer_size = 0;
}

bool OpenGLRenderer_GetOutputSize(int *w, int *h) {
  if (!g_window) {
    *w = *h = 0;
    return false;
  }
  SDL_GL_GetDrawableSize(g_window, w, h);
  return true;
}

void OpenGLRenderer_BeginDraw(int width, int height, uint32_t **pixels, int *pitch) {
  const size_t need = size_t(width) * size_t(height);
  if (g_screen_buffer_size < need) {
    free(g_screen_buffer);
    g_screen_buffer = static_cast<uint32_t *>(malloc(need * 4));
    g_screen_buffer_size = g_screen_buffer ? need : 0;
  }
  g_draw_width = width;
  g_draw_height = height;
  *pixels = g_screen_buffer;
  *pitch = width * 4;
}

void OpenGLRenderer_DrawFrame() {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(g_window, &w, &h);
  const GlViewport v =
      opengl_viewport(g_draw_width, g_draw_height, w, h, g_config.ignore_aspect_ratio != 0);
  glBindTexture(GL_TEXTURE_2D, g_texture.texture);
  if (g_texture.width == g_draw_width && g_texture.height == g_draw_height) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, g_draw_width, g_draw_height, GL_BGRA,
                    GL_UNSIGNED_INT_8_8_8_8_REV, g_screen_buffer);
  } else {
    g_texture.width = uint16_t(g_draw_width);
    g_texture.height = uint16_t(g_draw_height);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, g_draw_width, g_draw_height, 0, GL_BGRA,
                 GL_UNSIGNED_INT_8_8_8_8_REV, g_screen_buffer);
  }
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  if (g_glsl_shader) {
    GlslShader_Render(g_glsl_shader, &g_texture, v.x, 0, v.w, v.h);
    return;
  }
  glViewport(v.x, 0, v.w, v.h);
  glUseProgram(g_program);
  const GLint filter = g_config.linear_filtering ? GL_LINEAR : GL_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glBindVertexArray(g_VAO);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

namespace {
// The overlays over the picture's viewport, blended, each with the plain
// program on a viewport of its own rectangle.
void draw_overlays() {
  if (g_host_overlay_count == 0) return;
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(g_window, &w, &h);
  const GlViewport v =
      opengl_viewport(g_draw_width, g_draw_height, w, h, g_config.ignore_aspect_ratio != 0);
  glUseProgram(g_program);
  glBindVertexArray(g_VAO);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  for (int i = 0; i < g_host_overlay_count; i++) {
    const HostOverlay &o = g_host_overlays[i];
    if (!g_overlay_textures[i]) glGenTextures(1, &g_overlay_textures[i]);
    glBindTexture(GL_TEXTURE_2D, g_overlay_textures[i]);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, o.w, o.h, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                 o.pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glViewport(v.x + int(o.x0 * float(v.w)), int((1.0f - o.y1) * float(v.h)),
               int((o.x1 - o.x0) * float(v.w)), int((o.y1 - o.y0) * float(v.h)));
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  }
  glDisable(GL_BLEND);
  glViewport(0, 0, w, h);
}
}  // namespace

void OpenGLRenderer_SetAfterPicture(void (*fn)()) {
  g_after_picture = fn;
}

void OpenGLRenderer_EndDraw() {
  OpenGLRenderer_DrawFrame();
  draw_overlays();
  if (g_after_picture) g_after_picture();
  SDL_GL_SwapWindow(g_window);
}
