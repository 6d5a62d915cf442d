#include "launcher/launcher_gl.h"

#include <epoxy/gl.h>
#include <stb_image.h>

#include <cstdlib>

namespace {
int absdiff(int a, int b) {
  return a > b ? a - b : b - a;
}

LauncherTexture load(const char *path, int tolerance) {
  if (!path || !path[0]) return {0, 0, 0};
  int w = 0, h = 0, channels = 0;
  unsigned char *pixels = stbi_load(path, &w, &h, &channels, 4);
  if (!pixels) return {0, 0, 0};
  if (w <= 0 || h <= 0) {
    stbi_image_free(pixels);
    return {0, 0, 0};
  }
  launcher_image_apply_colorkey(pixels, w, h, tolerance);
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  glBindTexture(GL_TEXTURE_2D, 0);
  stbi_image_free(pixels);
  return {id, w, h};
}
}  // namespace

void launcher_image_apply_colorkey(unsigned char *pixels, int width, int height, int tolerance) {
  if (!pixels || tolerance < 0 || width <= 0 || height <= 0) return;
  const int kr = pixels[0], kg = pixels[1], kb = pixels[2];
  const size_t count = size_t(width) * size_t(height);
  for (size_t i = 0; i < count; i++) {
    unsigned char *p = pixels + 4 * i;
    int d = absdiff(p[0], kr);
    if (absdiff(p[1], kg) > d) d = absdiff(p[1], kg);
    if (absdiff(p[2], kb) > d) d = absdiff(p[2], kb);
    if (d <= tolerance) p[3] = 0;
  }
}

LauncherTexture launcher_texture_load(const char *path) {
  return load(path, -1);
}

LauncherTexture launcher_texture_load_colorkey(const char *path, int tolerance) {
  return load(path, tolerance < 0 ? 0 : tolerance);
}

void launcher_texture_free(LauncherTexture *texture) {
  if (!texture || !texture->id) return;
  GLuint id = texture->id;
  glDeleteTextures(1, &id);
  texture->id = 0;
}

unsigned char *launcher_image_load_rgba(const char *path, int *width, int *height) {
  if (!path || !path[0]) return nullptr;
  int w = 0, h = 0, channels = 0;
  unsigned char *pixels = stbi_load(path, &w, &h, &channels, 4);
  if (!pixels) return nullptr;
  if (w <= 0 || h <= 0) {
    stbi_image_free(pixels);
    return nullptr;
  }
  if (width) *width = w;
  if (height) *height = h;
  return pixels;
}

void launcher_image_free(void *pixels) {
  if (pixels) stbi_image_free(pixels);
}
