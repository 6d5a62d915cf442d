// The launcher's window: one SDL window with an OpenGL 3.3 core context
// (SDL2 and libepoxy), opened at a size that fits the screen, with its logical
// size, pixel size and scale kept current. Also boot timing marks on stderr
// and the text lookup for translations (which returns its input).
#pragma once
#include <cstdint>

struct LauncherPlatform {
  void *window;      // SDL_Window; null when closed
  void *gl_context;  // SDL_GLContext
  int32_t logical_width;
  int32_t logical_height;
  int32_t pixel_width;
  int32_t pixel_height;
  float content_scale;
  float framebuffer_scale;  // window size over logical size; 1.0 unless the UI is scaled here
  uint8_t close_requested;
};

// True when the window and its GL context exist. width x height is the wanted
// logical size; a null title means "Launcher".
bool launcher_platform_open(LauncherPlatform *platform, const char *title, int width, int height);
void launcher_platform_refresh_metrics(LauncherPlatform *platform);
void launcher_platform_set_icon(LauncherPlatform *platform, const char *image_path);
void launcher_platform_present(LauncherPlatform *platform);
// Destroys the context and the window, then shuts SDL down unless told not to.
void launcher_platform_close(LauncherPlatform *platform);
void launcher_platform_set_quit_sdl(bool quit);

// The size the window is created at for a wanted size W x H and a usable area
// (area sizes of 0 or less: none).
void launcher_platform_creation_size(int want_w, int want_h, int area_w, int area_h, int *out_w,
                                     int *out_h);
// Logical size and scales from the window size, the pixel size and the scale.
void launcher_platform_apply_metrics(LauncherPlatform *platform, int window_w, int window_h,
                                     int pixel_w, int pixel_h, float scale);
// The UI scale: VOR_FORCE_SCALE when it reads above 1.0 and at most 4.0, else
// the display's scale (1.0 when unknown).
float launcher_platform_scale(float display_scale);

// The value of a "launcher-window.ini" size line: a base-10 integer 200..16384
// followed only by blanks, tabs or line ends; else 0.
int launcher_window_dimension(const char *text);

void launcher_boot_timing_mark(const char *name);

const char *launcher_i18n_language();
// Every text the launcher shows passes through here; null gives "".
const char *launcher_i18n_text(const char *text);
