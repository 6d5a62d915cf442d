#include "support/gl_test_context.h"

#include <SDL.h>
#include <epoxy/gl.h>

namespace {

struct Context {
  bool ok = false;
  std::string reason;
  SDL_Window *window = nullptr;
  SDL_GLContext gl = nullptr;
  Uint32 window_id = 0;
};

Context build() {
  Context r;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    r.reason = std::string("no video: ") + SDL_GetError();
    return r;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  r.window = SDL_CreateWindow("gl test", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!r.window) {
    r.reason = std::string("no window: ") + SDL_GetError();
    return r;
  }
  r.window_id = SDL_GetWindowID(r.window);
  r.gl = SDL_GL_CreateContext(r.window);
  if (!r.gl) {
    r.reason = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
    return r;
  }
  if (epoxy_gl_version() < 33) {
    r.reason = "OpenGL below 3.3";
    return r;
  }
  r.ok = true;
  return r;
}

// Made on first use, and again when another test has shut SDL's video down
// (which destroys the window and its context) in the same process.
Context &make() {
  static Context c = build();
  if (c.ok && (!SDL_WasInit(SDL_INIT_VIDEO) || SDL_GetWindowFromID(c.window_id) != c.window))
    c = build();
  return c;
}

}  // namespace

bool gl_test_context() {
  Context &c = make();
  if (c.ok) SDL_GL_MakeCurrent(c.window, c.gl);
  return c.ok;
}

const std::string &gl_test_context_reason() {
  return make().reason;
}

GlTestTarget::GlTestTarget(int width, int height) : width_(width), height_(height) {
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glBindTexture(GL_TEXTURE_2D, 0);
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

GlTestTarget::~GlTestTarget() {
  glDeleteFramebuffers(1, &fbo_);
  glDeleteTextures(1, &texture_);
}

void GlTestTarget::bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, width_, height_);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
}

std::vector<uint32_t> GlTestTarget::read() const {
  std::vector<uint32_t> raw(size_t(width_) * size_t(height_));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  std::vector<uint32_t> out(raw.size());
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x)
      out[size_t(y) * size_t(width_) + size_t(x)] =
          raw[size_t(height_ - 1 - y) * size_t(width_) + size_t(x)];
  return out;
}

void gl_test_upload(uint32_t *texture, int width, int height, const std::vector<uint32_t> &pixels) {
  if (*texture == 0) glGenTextures(1, texture);
  glBindTexture(GL_TEXTURE_2D, *texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               pixels.data());
  glBindTexture(GL_TEXTURE_2D, 0);
}
