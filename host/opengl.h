// The OpenGL 3.3 core back end: the picture is uploaded into one texture and
// drawn as a full-window quad (aspect kept unless IgnoreAspectRatio), or handed
// to the configured GLSL shader preset.
#pragma once
#include <cstdint>

struct SDL_Window;
struct RendererFuncs;

// Requests a core 3.3 context (before the window exists) and fills the table.
void OpenGLRenderer_Create(RendererFuncs *funcs);
bool OpenGLRenderer_Init(SDL_Window *window);
void OpenGLRenderer_Destroy();
bool OpenGLRenderer_GetOutputSize(int *w, int *h);
void OpenGLRenderer_BeginDraw(int width, int height, uint32_t **pixels, int *pitch);
void OpenGLRenderer_EndDraw();
// Called by EndDraw after the picture and its overlays, before the swap, with
// the context current and the viewport covering the window (null: nothing).
void OpenGLRenderer_SetAfterPicture(void (*fn)());
// EndDraw without the buffer swap: the picture is left in the back buffer.
void OpenGLRenderer_DrawFrame();

// The viewport for a draw size inside an output of w x h pixels: the picture
// keeps its aspect (bars at the sides are centred; a taller window shows it at
// the bottom) unless ignore_aspect.
struct GlViewport {
  int x, w, h;
};
GlViewport opengl_viewport(int draw_width, int draw_height, int w, int h, bool ignore_aspect);
