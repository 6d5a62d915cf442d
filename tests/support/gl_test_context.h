// OpenGL 3.3 core context for rendering tests: a hidden SDL window made once
// per process, and an offscreen RGBA8 target whose pixels can be read back.
// Tests skip when no display or context is available (run them under xvfb-run).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// True when a context is current on this thread; otherwise the reason is in
// gl_test_context_reason().
bool gl_test_context();
const std::string &gl_test_context_reason();

#define VEXAL_REQUIRE_GL() \
  if (!gl_test_context()) GTEST_SKIP() << gl_test_context_reason()

// Framebuffer with one RGBA8 colour texture of the given size.
class GlTestTarget {
 public:
  GlTestTarget(int width, int height);
  ~GlTestTarget();
  GlTestTarget(const GlTestTarget &) = delete;
  GlTestTarget &operator=(const GlTestTarget &) = delete;
  void bind() const;  // as the draw and read framebuffer
  // Pixels as 0xAABBGGRR words, row 0 the top of the picture (the last row GL
  // stores).
  std::vector<uint32_t> read() const;
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  uint32_t fbo_ = 0, texture_ = 0;
  int width_, height_;
};

// Uploads width x height pixels (0xAABBGGRR words, row 0 first) into a texture,
// creating it when *texture is 0; nearest filtering.
void gl_test_upload(uint32_t *texture, int width, int height, const std::vector<uint32_t> &pixels);
