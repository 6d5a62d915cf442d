#include "host/sdl_renderer.h"

#include <cstdio>

#include "host/config.h"
#include "host/overlay_present.h"
#include "host/sdl_compat.h"
#include "host/widescreen.h"

RendererFuncs g_renderer_funcs;

namespace {
SDL_Renderer *g_renderer = nullptr;
SDL_Texture *g_texture = nullptr;
SDL_Rect g_sdl_renderer_rect = {0, 0, 0, 0};
SDL_Texture *g_overlay_textures[kHostOverlayMax] = {};
int g_overlay_sizes[kHostOverlayMax][2] = {};

// Draws the overlays over the picture's area (the logical size when the aspect
// is kept, else the whole output).
void draw_overlays() {
  int W = 0, H = 0;
  SDL_RenderGetLogicalSize(g_renderer, &W, &H);
  if (W <= 0 || H <= 0) SDL_GetRendererOutputSize(g_renderer, &W, &H);
  for (int i = 0; i < g_host_overlay_count; i++) {
    const HostOverlay &o = g_host_overlays[i];
    SDL_Texture *&t = g_overlay_textures[i];
    if (!t || g_overlay_sizes[i][0] != o.w || g_overlay_sizes[i][1] != o.h) {
      if (t) SDL_DestroyTexture(t);
      t = SDL_CreateTexture(g_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, o.w,
                            o.h);
      if (!t) continue;
      SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
      g_overlay_sizes[i][0] = o.w;
      g_overlay_sizes[i][1] = o.h;
    }
    SDL_UpdateTexture(t, nullptr, o.pixels, o.w * 4);
    const SDL_Rect dst = {int(o.x0 * float(W)), int(o.y0 * float(H)),
                          int((o.x1 - o.x0) * float(W)), int((o.y1 - o.y0) * float(H))};
    SDL_RenderCopy(g_renderer, t, nullptr, &dst);
  }
}

void destroy_overlays() {
  for (int i = 0; i < kHostOverlayMax; i++) {
    if (g_overlay_textures[i]) SDL_DestroyTexture(g_overlay_textures[i]);
    g_overlay_textures[i] = nullptr;
    g_overlay_sizes[i][0] = g_overlay_sizes[i][1] = 0;
  }
}
}  // namespace

void SdlRenderer_Create(RendererFuncs *funcs) {
  *funcs = RendererFuncs{SdlRenderer_Init,      SdlRenderer_Destroy, SdlRenderer_GetOutputSize,
                         SdlRenderer_BeginDraw, SdlRenderer_EndDraw, nullptr};
}

SDL_Renderer *SdlRenderer_Get() {
  return g_renderer;
}

void SdlRenderer_SetLogicalSize(int w, int h) {
  if (g_renderer) sdlc_set_logical_letterbox(g_renderer, w, h);
}

bool SdlRenderer_Init(SDL_Window *window) {
  if (g_config.shader && *g_config.shader)
    fprintf(stderr, "Warning: Shaders are supported only with the OpenGL backend\n");
  g_renderer = sdlc_create_renderer(window, g_config.output_method == 1);
  if (!g_renderer) {
    printf("Failed to create renderer: %s\n", SDL_GetError());
    return false;
  }
  if (!g_config.ignore_aspect_ratio)
    sdlc_set_logical_letterbox(g_renderer, g_vexal_width, g_vexal_height);
  const int tex_width = g_ws_adaptive_enabled ? kHostPixelsMaxWidth : g_vexal_width;
  g_texture = SDL_CreateTexture(g_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                tex_width, g_vexal_height);
  if (!g_texture) {
    printf("Failed to create texture: %s\n", SDL_GetError());
    return false;
  }
  SDL_SetTextureBlendMode(g_texture, SDL_BLENDMODE_NONE);
  sdlc_texture_linear(g_texture, g_config.linear_filtering != 0);
  return true;
}

void SdlRenderer_Destroy() {
  destroy_overlays();
  if (g_texture) SDL_DestroyTexture(g_texture);
  if (g_renderer) SDL_DestroyRenderer(g_renderer);
  g_texture = nullptr;
  g_renderer = nullptr;
}

bool SdlRenderer_GetOutputSize(int *w, int *h) {
  if (!g_renderer || SDL_GetRendererOutputSize(g_renderer, w, h) != 0) {
    *w = *h = 0;
    return false;
  }
  return true;
}

void SdlRenderer_BeginDraw(int width, int height, uint32_t **pixels, int *pitch) {
  g_sdl_renderer_rect = SDL_Rect{0, 0, width, height};
  *pixels = nullptr;
  void *p = nullptr;
  if (!g_texture || SDL_LockTexture(g_texture, &g_sdl_renderer_rect, &p, pitch) != 0) {
    printf("Failed to lock texture: %s\n", SDL_GetError());
    return;
  }
  *pixels = static_cast<uint32_t *>(p);
}

void SdlRenderer_EndDraw() {
  if (!g_renderer || !g_texture) return;
  SDL_UnlockTexture(g_texture);
  SDL_RenderClear(g_renderer);
  SDL_RenderCopy(g_renderer, g_texture, &g_sdl_renderer_rect, nullptr);
  draw_overlays();
  SDL_RenderPresent(g_renderer);
}
