// The OpenGL back end on a real (software) GL: a presented frame is read back
// from the window. Needs a display (the test run wraps it in Xvfb); without
// one it is skipped.
#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "host/config.h"
#include "host/opengl.h"
#include "host/sdl_renderer.h"
#include "support/temp_dir.h"

// The system's D-Bus library (loaded by SDL's X11 back end) keeps allocations
// that LeakSanitizer cannot see through.
extern "C" const char *__lsan_default_suppressions() {
  return "leak:libdbus-1.so\n";
}

namespace {

// Why a GL window cannot be had here, or empty when it can.
std::string gl_unavailable() {
  const char *driver = getenv("SDL_VIDEODRIVER");
  if (driver && strcmp(driver, "dummy") == 0) return "dummy video driver";
  if (!getenv("DISPLAY") && !getenv("WAYLAND_DISPLAY")) return "no display";
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return std::string("no display: ") + SDL_GetError();
  return "";
}

TEST(OpenGLRenderer, PresentedFrameReadsBack) {
  if (const std::string why = gl_unavailable(); !why.empty()) GTEST_SKIP() << why;
  RendererFuncs funcs{};
  OpenGLRenderer_Create(&funcs);
  SDL_Window *window =
      SDL_CreateWindow("gl test", 0, 0, 512, 448, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!window) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    GTEST_SKIP() << "no OpenGL window: " << SDL_GetError();
  }
  g_config.ignore_aspect_ratio = 0;
  g_config.linear_filtering = 0;
  g_config.shader = nullptr;
  ASSERT_TRUE(funcs.Initialize(window));
  uint32_t *pixels = nullptr;
  int pitch = 0;
  funcs.BeginDraw(256, 224, &pixels, &pitch);
  ASSERT_NE(pixels, nullptr);
  ASSERT_EQ(pitch, 256 * 4);
  // Top half red, bottom half blue; the texture's row 0 is the window's top.
  for (int y = 0; y < 224; y++)
    for (int x = 0; x < 256; x++) pixels[y * 256 + x] = y < 112 ? 0xFFFF0000u : 0xFF0000FFu;
  OpenGLRenderer_DrawFrame();
  glFinish();
  int w = 0, h = 0;
  ASSERT_TRUE(funcs.GetOutputSize(&w, &h));
  ASSERT_EQ(w, 512);
  ASSERT_EQ(h, 448);
  std::vector<uint8_t> rgba(size_t(w) * h * 4);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  auto at = [&](int x, int y_from_top) {
    const uint8_t *p = &rgba[(size_t(h - 1 - y_from_top) * w + x) * 4];
    return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
  };
  EXPECT_EQ(at(10, 10), 0xFF0000u);
  EXPECT_EQ(at(500, 200), 0xFF0000u);
  EXPECT_EQ(at(10, 300), 0x0000FFu);
  EXPECT_EQ(at(256, 440), 0x0000FFu);
  funcs.EndDraw();  // presents without error
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  funcs.Destroy();
  SDL_DestroyWindow(window);
  // The video subsystem stays up: shutting it down unloads the GL driver,
  // whose cached allocations would then look like leaks to LeakSanitizer.
}

// A shader chain's last pass samples the picture with the LinearFiltering
// setting unless its preset names a filter: a two-pixel picture (black, white)
// stretched over the window shows a blend between them only when linear.
TEST(OpenGLRenderer, ShaderChainFollowsLinearFiltering) {
  if (const std::string why = gl_unavailable(); !why.empty()) GTEST_SKIP() << why;
  TempDir tmp;
  const std::string shader = tmp.file("pass.glsl");
  std::ofstream(shader)
      << "#if defined(VERTEX)\n"
         "in vec4 VertexCoord;\nin vec2 TexCoord;\nout vec2 tex;\n"
         "uniform mat4 MVPMatrix;\n"
         "void main() { gl_Position = MVPMatrix * VertexCoord; tex = TexCoord; }\n"
         "#elif defined(FRAGMENT)\n"
         "in vec2 tex;\nout vec4 FragColor;\nuniform sampler2D Texture;\n"
         "void main() { FragColor = texture(Texture, tex); }\n"
         "#endif\n";
  for (const bool linear : {false, true}) {
    RendererFuncs funcs{};
    OpenGLRenderer_Create(&funcs);
    SDL_Window *window =
        SDL_CreateWindow("gl test", 0, 0, 512, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) GTEST_SKIP() << "no OpenGL window: " << SDL_GetError();
    g_config.ignore_aspect_ratio = 1;
    g_config.linear_filtering = linear ? 1 : 0;
    g_config.shader = shader.c_str();
    ASSERT_TRUE(funcs.Initialize(window));
    g_config.shader = nullptr;
    uint32_t *pixels = nullptr;
    int pitch = 0;
    funcs.BeginDraw(2, 1, &pixels, &pitch);
    ASSERT_NE(pixels, nullptr);
    pixels[0] = 0xFF000000u;
    pixels[1] = 0xFFFFFFFFu;
    OpenGLRenderer_DrawFrame();
    glFinish();
    uint8_t rgba[4] = {};
    glReadPixels(256 + 32, 32, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // A quarter of a source pixel right of the middle: linear gives 3/4 white.
    if (linear) {
      EXPECT_GT(rgba[0], 0x90) << "linear";
      EXPECT_LT(rgba[0], 0xF0) << "linear";
    } else {
      EXPECT_EQ(rgba[0], 0xFF) << "nearest";
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    funcs.Destroy();
    SDL_DestroyWindow(window);
  }
}

}  // namespace
