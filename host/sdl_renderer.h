// The renderer table and the SDL back end: a streaming texture the picture is
// written into, presented letterboxed through an SDL renderer.
#pragma once
#include <cstdint>

struct SDL_Window;
struct SDL_Renderer;

struct RendererFuncs {
  bool (*Initialize)(SDL_Window *window);
  void (*Destroy)();
  bool (*GetOutputSize)(int *w, int *h);
  void (*BeginDraw)(int width, int height, uint32_t **pixels, int *pitch);
  void (*EndDraw)();
  void *unused;  // always null
};

extern RendererFuncs g_renderer_funcs;

void SdlRenderer_Create(RendererFuncs *funcs);
bool SdlRenderer_Init(SDL_Window *window);
void SdlRenderer_Destroy();
bool SdlRenderer_GetOutputSize(int *w, int *h);
void SdlRenderer_BeginDraw(int width, int height, uint32_t **pixels, int *pitch);
void SdlRenderer_EndDraw();
// The SDL renderer while the SDL back end is in use, else null.
SDL_Renderer *SdlRenderer_Get();
// Sets the letterboxed logical size (the adaptive widescreen width changes it).
void SdlRenderer_SetLogicalSize(int w, int h);
