// The launcher's pictures: image files decoded with stb_image to 8-bit RGBA
// and uploaded as OpenGL textures (linear filtering, clamped edges), with an
// optional colour key; and plain RGBA decoding for the window icon. Texture
// calls need the launcher window's GL context current. Failures give the
// empty record or null; nothing is printed.
#pragma once
#include <cstdint>

struct LauncherTexture {
  uint32_t id;  // GL texture name; 0 = not loaded
  int32_t width;
  int32_t height;
};

LauncherTexture launcher_texture_load(const char *path);
// Pixels whose largest channel difference from the top-left pixel's colour is
// at most tolerance (negative counts as 0) become transparent.
LauncherTexture launcher_texture_load_colorkey(const char *path, int tolerance);
// Deletes the texture once: the id becomes 0, the size stays.
void launcher_texture_free(LauncherTexture *texture);
// Decoded RGBA pixels (free with launcher_image_free) or null; the outputs
// that are not null get the size.
unsigned char *launcher_image_load_rgba(const char *path, int *width, int *height);
void launcher_image_free(void *pixels);
// The colour key over RGBA pixels in memory; nothing for a negative tolerance
// or an empty image.
void launcher_image_apply_colorkey(unsigned char *pixels, int width, int height, int tolerance);
