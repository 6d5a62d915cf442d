#include <SDL.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "launcher/launcher_gl.h"
#include "launcher/launcher_platform.h"

namespace {
bool s_quit_sdl = true;

SDL_Window *window_of(const LauncherPlatform *p) {
  return static_cast<SDL_Window *>(p->window);
}

bool env_set(const char *name) {
  return getenv(name) != nullptr;
}

// VOR_FORCE_USABLE_BOUNDS "WxH" with both above 0.
bool forced_usable_bounds(SDL_Rect *r) {
  const char *v = getenv("VOR_FORCE_USABLE_BOUNDS");
  int w = 0, h = 0;
  char tail;
  if (!v || sscanf(v, "%dx%d%c", &w, &h, &tail) != 2 || w <= 0 || h <= 0) return false;
  *r = SDL_Rect{0, 0, w, h};
  return true;
}

bool usable_area(int display, SDL_Rect *r) {
  if (forced_usable_bounds(r)) return true;
  return SDL_GetDisplayUsableBounds(display, r) == 0 && r->w > 0 && r->h > 0;
}

float display_scale(SDL_Window *window) {
  int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
  float ddpi = 0, hdpi = 0, vdpi = 0;
  if (display < 0 || SDL_GetDisplayDPI(display, &ddpi, &hdpi, &vdpi) != 0 || hdpi <= 0) return 0;
  return hdpi / 96.0f;
}

void fit_to_screen(LauncherPlatform *p, int want_w, int want_h) {
  SDL_Window *w = window_of(p);
  const float e = p->framebuffer_scale > 0 ? p->framebuffer_scale : 1.0f;
  const int tw = int(float(want_w) * e), th = int(float(want_h) * e);
  SDL_Rect area;
  if (!usable_area(SDL_GetWindowDisplayIndex(w), &area)) {
    if (e != 1.0f) {
      SDL_SetWindowSize(w, tw, th);
      SDL_SetWindowPosition(w, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
      launcher_platform_refresh_metrics(p);
    }
    return;
  }
  int top = 0, left = 0, bottom = 0, right = 0;
  if (SDL_GetWindowBordersSize(w, &top, &left, &bottom, &right) != 0) top = left = bottom = right = 0;
  const int margin = 2 * int(e * 16);
  const int room_w = area.w - left - right - margin, room_h = area.h - top - bottom - margin;
  int width = tw, height = th;
  if (room_w <= 0 || room_h <= 0 || (tw <= room_w && th <= room_h)) {
    SDL_SetWindowSize(w, width, height);
  } else {
    width = tw < room_w ? tw : room_w;
    height = th < room_h ? th : room_h;
    SDL_SetWindowSize(w, width, height);
  }
  int x = area.x + left + (area.w - (width + left + right)) / 2;
  int y = area.y + top + (area.h - (height + top + bottom)) / 2;
  if (x < area.x + left) x = area.x + left;
  if (y < area.y + top) y = area.y + top;
  SDL_SetWindowPosition(w, x, y);
  if (width != tw || height != th) SDL_MaximizeWindow(w);
  launcher_platform_refresh_metrics(p);
}
}  // namespace

void launcher_platform_set_quit_sdl(bool quit) {
  s_quit_sdl = quit;
}

void launcher_platform_creation_size(int W, int H, int area_w, int area_h, int *out_w,
                                     int *out_h) {
  *out_w = W;
  *out_h = H;
  if (W <= 0 || H <= 0 || area_w <= 0 || area_h <= 0) return;
  const int aw = area_w - 64, ah = area_h - 64;
  if (aw <= 0 || ah <= 0 || (W <= aw && H <= ah)) return;
  const double s = std::fmin(double(aw) / W, double(ah) / H);
  if (!(s > 0 && s < 1)) return;
  // A hair above the product, so that an exact fit is not lost to rounding.
  const int sw = int(W * s + 1e-9), sh = int(H * s + 1e-9);
  const bool small = sh <= 599 && ah > 599;
  const int fitted_h = small ? 600 : (sh <= 0 ? H : (ah < sh ? ah : sh));
  if (sw <= 819 && aw > 819) {
    *out_w = 820;
  } else {
    *out_w = sw <= 0 ? W : (aw < sw ? aw : sw);
  }
  *out_h = fitted_h;
}

float launcher_platform_scale(float d) {
  const char *v = getenv("VOR_FORCE_SCALE");
  if (v && *v) {
    char *end = nullptr;
    errno = 0;
    const double f = strtod(v, &end);
    if (!errno && end != v && f > 1.0 && f <= 4.0) return float(f);
  }
  return d > 0 ? d : 1.0f;
}

void launcher_platform_apply_metrics(LauncherPlatform *p, int w, int h, int pw, int ph,
                                     float scale) {
  p->pixel_width = pw;
  p->pixel_height = ph;
  p->content_scale = scale;
  p->framebuffer_scale = 1.0f;
  p->logical_width = w;
  p->logical_height = h;
  // The system does not scale the window: the launcher scales its UI itself.
  if (scale > 1.0f && w > 0 && w == pw) {
    p->logical_width = int(float(pw) / scale);
    p->logical_height = int(float(ph) / scale);
    if (p->logical_width > 0) p->framebuffer_scale = float(w) / float(p->logical_width);
  }
}

void launcher_platform_refresh_metrics(LauncherPlatform *p) {
  if (!p || !p->window) return;
  SDL_Window *w = window_of(p);
  int ww = 0, wh = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(w, &ww, &wh);
  SDL_GL_GetDrawableSize(w, &pw, &ph);
  launcher_platform_apply_metrics(p, ww, wh, pw, ph, launcher_platform_scale(display_scale(w)));
}

bool launcher_platform_open(LauncherPlatform *p, const char *title, int width, int height) {
  if (!p) return false;
  *p = LauncherPlatform{};
  launcher_boot_timing_mark("rui:platform_open:begin");
  SDL_SetMainReady();
  SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI_PS5, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR) != 0) {
    fprintf(stderr, "[launcher] SDL_Init failed: %s\n", SDL_GetError());
    return false;
  }
  SDL_version v;
  SDL_GetVersion(&v);
  fprintf(stderr, "[launcher] SDL runtime %d.%d.%d (%s)\n", v.major, v.minor, v.patch,
          SDL_GetRevision());
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  uint32_t flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (env_set("VOR_SCRIPT") && env_set("VOR_TEST_HIDDEN")) flags |= SDL_WINDOW_HIDDEN;

  int cw = width, ch = height;
  if (width > 0 && height > 0) {
    SDL_Rect area;
    if (usable_area(0, &area)) launcher_platform_creation_size(width, height, area.w, area.h, &cw, &ch);
  }
  SDL_Window *w = SDL_CreateWindow(title ? title : "Launcher", SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, cw, ch, flags);
  if (!w) {
    fprintf(stderr, "[launcher] SDL_CreateWindow failed: %s\n", SDL_GetError());
    if (s_quit_sdl) SDL_Quit();
    return false;
  }
  SDL_GLContext gl = SDL_GL_CreateContext(w);
  if (!gl) {
    fprintf(stderr, "[launcher] SDL_GL_CreateContext failed: %s\n", SDL_GetError());
    SDL_DestroyWindow(w);
    if (s_quit_sdl) SDL_Quit();
    return false;
  }
  p->window = w;
  p->gl_context = gl;
  SDL_GL_MakeCurrent(w, gl);
  SDL_GL_SetSwapInterval(1);
  launcher_platform_refresh_metrics(p);
  if (width > 0 && height > 0) fit_to_screen(p, width, height);
  launcher_boot_timing_mark("rui:platform_open:window+gl_ready");
  return true;
}

void launcher_platform_set_icon(LauncherPlatform *p, const char *image_path) {
  if (!p || !p->window || !image_path || !*image_path) return;
  int w = 0, h = 0;
  unsigned char *pixels = launcher_image_load_rgba(image_path, &w, &h);
  if (!pixels) return;
  SDL_Surface *surface =
      SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
  if (surface) {
    SDL_SetWindowIcon(window_of(p), surface);
    SDL_FreeSurface(surface);
  }
  launcher_image_free(pixels);
}

void launcher_platform_present(LauncherPlatform *p) {
  if (p && p->window) SDL_GL_SwapWindow(window_of(p));
}

void launcher_platform_close(LauncherPlatform *p) {
  if (!p) return;
  if (p->gl_context) {
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(p->gl_context));
    p->gl_context = nullptr;
  }
  if (p->window) {
    SDL_DestroyWindow(window_of(p));
    p->window = nullptr;
  }
  if (s_quit_sdl) SDL_Quit();
}

int launcher_window_dimension(const char *text) {
  if (!text) return 0;
  errno = 0;
  char *end = nullptr;
  const long v = strtol(text, &end, 10);
  if (errno || end == text || v < 200 || v > 16384) return 0;
  for (; *end; end++)
    if (*end != ' ' && *end != '\t' && *end != '\n' && *end != '\r') return 0;
  return int(v);
}
