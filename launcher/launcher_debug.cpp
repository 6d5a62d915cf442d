// The debug script: commands are split once at start-up and run one per
// frame; injected events go into SDL's queue and reach the next frame's event
// pump like real input.
#include "launcher/launcher_debug.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "launcher/launcher_model.h"
#include "launcher/launcher_model_input.h"
#include "launcher/launcher_platform.h"
#include "platform/fs.h"

namespace {
char g_script[2048];
const char *g_cmds[64];
int g_cmd_count;
int g_cmd_index;
int g_wait_frames;
bool g_active;
char s_text[256];

Uint32 window_id(const LauncherPlatform *platform) {
  return platform && platform->window ? SDL_GetWindowID(static_cast<SDL_Window *>(platform->window))
                                      : 0;
}

bool starts(const char *cmd, const char *prefix) {
  return strncmp(cmd, prefix, strlen(prefix)) == 0;
}

int number(const char *text) {
  return atoi(text);
}

void push_pad_button(int button) {
  for (Uint32 type : {Uint32(SDL_CONTROLLERBUTTONDOWN), Uint32(SDL_CONTROLLERBUTTONUP)}) {
    SDL_Event e;
    SDL_zero(e);
    e.type = type;
    e.cbutton.which = kLauncherDebugPadId;
    e.cbutton.button = Uint8(button);
    e.cbutton.state = type == SDL_CONTROLLERBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
  }
}

void push_pad_axis(int axis, int value) {
  SDL_Event e;
  SDL_zero(e);
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.which = kLauncherDebugPadId;
  e.caxis.axis = Uint8(axis);
  e.caxis.value = Sint16(value);
  SDL_PushEvent(&e);
}

void click(LauncherPlatform *platform, float x, float y) {
  SDL_Window *window = platform ? static_cast<SDL_Window *>(platform->window) : nullptr;
  if (window) SDL_WarpMouseInWindow(window, int(x), int(y));
  const Uint32 id = window_id(platform);
  SDL_Event e;
  SDL_zero(e);
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = id;
  e.motion.x = int(x);
  e.motion.y = int(y);
  SDL_PushEvent(&e);
  for (Uint32 type : {Uint32(SDL_MOUSEBUTTONDOWN), Uint32(SDL_MOUSEBUTTONUP)}) {
    SDL_zero(e);
    e.type = type;
    e.button.windowID = id;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = int(x);
    e.button.y = int(y);
    SDL_PushEvent(&e);
  }
}

// SDL2's text event carries at most 31 bytes: longer texts go out in pieces
// cut at character boundaries.
void push_text(LauncherPlatform *platform, const char *text) {
  const Uint32 id = window_id(platform);
  size_t len = strlen(text), at = 0;
  while (at < len) {
    size_t n = len - at < SDL_TEXTINPUTEVENT_TEXT_SIZE - 1 ? len - at : SDL_TEXTINPUTEVENT_TEXT_SIZE - 1;
    while (n > 0 && at + n < len && (static_cast<unsigned char>(text[at + n]) & 0xC0) == 0x80) n--;
    if (n == 0) break;
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_TEXTINPUT;
    e.text.windowID = id;
    memcpy(e.text.text, text + at, n);
    SDL_PushEvent(&e);
    at += n;
  }
}

bool needs_no_model(const char *cmd) {
  return starts(cmd, "size:") || starts(cmd, "click:") || starts(cmd, "key:") ||
         starts(cmd, "text:") || starts(cmd, "wait:") || starts(cmd, "shot:") ||
         !strcmp(cmd, "quit");
}

// Runs one command; true asks the launcher to close.
bool run(const char *cmd, LauncherPlatform *platform, LauncherModel *model) {
  if (starts(cmd, "view:")) {
    static const struct {
      const char *name;
      int view;
    } kViews[] = {{"dashboard", 0}, {"settings", 1}, {"controller", 2}, {"assist_tools", 5},
                  {"credits", 6},   {"netplay_mode", 8}, {"netplay", 3},  {"lobby", 7}};
    for (const auto &v : kViews)
      if (!strcmp(cmd + 5, v.name)) {
        if (v.view == 3) model->netplay_view_active = 0;
        launcher_model_set_view(model, v.view);
      }
  } else if (starts(cmd, "player:")) {
    int p = number(cmd + 7);
    model->config_player = p < 0 ? 0 : p > 7 ? 7 : p;
  } else if (starts(cmd, "capbtn:")) {
    launcher_model_begin_capture(model, number(cmd + 7));
  } else if (starts(cmd, "cappad:")) {
    launcher_model_begin_pad_capture(model, number(cmd + 7));
  } else if (starts(cmd, "caphk:")) {
    launcher_model_begin_hk_capture(model, number(cmd + 6));
  } else if (starts(cmd, "padbutton:")) {
    int b = number(cmd + 10);
    if (b >= 0 && b <= 31) push_pad_button(b);
  } else if (starts(cmd, "padaxis:")) {
    int axis, value;
    if (sscanf(cmd + 8, "%d,%d", &axis, &value) == 2 && axis >= 0 && axis <= 5 &&
        value >= -32768 && value <= 32767)
      push_pad_axis(axis, value);
  } else if (starts(cmd, "size:")) {
    int w, h;
    if (sscanf(cmd + 5, "%dx%d", &w, &h) == 2 && w > 0 && h > 0 && platform) {
      if (platform->window) SDL_SetWindowSize(static_cast<SDL_Window *>(platform->window), w, h);
      launcher_platform_refresh_metrics(platform);
    }
  } else if (starts(cmd, "click:")) {
    float x, y;
    if (sscanf(cmd + 6, "%f,%f", &x, &y) == 2) click(platform, x, y);
  } else if (starts(cmd, "key:")) {
    const char *name = cmd + 4;
    SDL_Keycode key = !strcmp(name, "escape") ? SDLK_ESCAPE : SDL_GetKeyFromName(name);
    if (key == SDLK_UNKNOWN)
      fprintf(stderr, "[dbg] unknown key: %s\n", name);
    else
      synth_key(platform, key);
  } else if (starts(cmd, "text:")) {
    snprintf(s_text, sizeof s_text, "%s", cmd + 5);
    push_text(platform, s_text);
  } else if (starts(cmd, "wait:")) {
    g_wait_frames = number(cmd + 5);
  } else if (starts(cmd, "shot:")) {
    launcher_capture_png(cmd + 5, platform ? platform->pixel_width : 0,
                         platform ? platform->pixel_height : 0);
  } else if (!strcmp(cmd, "quit")) {
    return true;
  } else {
    fprintf(stderr, "[dbg] unknown command: %s\n", cmd);
  }
  return false;
}

// Steps 1 to 3 of both step kinds: -1 go on with the next command, else the answer.
int common_steps() {
  if (!g_active) return 0;
  if (g_wait_frames > 0) {
    g_wait_frames--;
    return 0;
  }
  if (g_cmd_index >= g_cmd_count) return 1;
  return -1;
}
}  // namespace

void launcher_debug_init() {
  g_cmd_count = g_cmd_index = g_wait_frames = 0;
  g_active = false;
  const char *script = SDL_getenv("VOR_SCRIPT");
  if (!script || !script[0]) return;
  snprintf(g_script, sizeof g_script, "%s", script);
  char *save = nullptr;
  for (char *piece = strtok_r(g_script, ";", &save); piece && g_cmd_count < 64;
       piece = strtok_r(nullptr, ";", &save)) {
    while (*piece == ' ') piece++;
    if (*piece) g_cmds[g_cmd_count++] = piece;
  }
  g_active = g_cmd_count > 0;
  if (g_active) fprintf(stderr, "[dbg] script: %d commands\n", g_cmd_count);
}

bool launcher_debug_active() {
  return g_active;
}

bool launcher_debug_step(LauncherPlatform *platform, LauncherModel *model) {
  if (!g_active || !model || model->launcher_result != 0) return false;
  int r = common_steps();
  bool quit = r == 1;
  if (r < 0) quit = run(g_cmds[g_cmd_index++], platform, model);
  if (quit) model->launcher_result = kLauncherResultQuit;
  return quit;
}

bool launcher_debug_step_pending(LauncherPlatform *platform) {
  int r = common_steps();
  if (r >= 0) return r == 1;
  const char *cmd = g_cmds[g_cmd_index];
  if (!needs_no_model(cmd)) return false;
  g_cmd_index++;
  return run(cmd, platform, nullptr);
}

bool launcher_capture_png(const char *path, int width, int height) {
  if (width < 1 || height < 1) return false;
  std::vector<unsigned char> rgba;
  try {
    rgba.resize(size_t(width) * size_t(height) * 4);
  } catch (...) {
    return false;
  }
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  std::vector<unsigned char> rgb(size_t(width) * size_t(height) * 3);
  for (int y = 0; y < height; y++) {
    const unsigned char *src = rgba.data() + size_t(height - 1 - y) * size_t(width) * 4;
    unsigned char *dst = rgb.data() + size_t(y) * size_t(width) * 3;
    for (int x = 0; x < width; x++) memcpy(dst + 3 * x, src + 4 * x, 3);
  }
  std::vector<unsigned char> png;
  auto sink = [](void *ctx, void *data, int size) {
    auto *out = static_cast<std::vector<unsigned char> *>(ctx);
    out->insert(out->end(), static_cast<unsigned char *>(data),
                static_cast<unsigned char *>(data) + size);
  };
  if (!path || !path[0] ||
      !stbi_write_png_to_func(sink, &png, width, height, 3, rgb.data(), width * 3) ||
      !plat_write_file_atomic(path, png.data(), png.size(), false)) {
    fprintf(stderr, "[dbg] shot FAILED -> %s\n", path ? path : "");
    return false;
  }
  fprintf(stderr, "[dbg] shot -> %s (%dx%d)\n", path, width, height);
  return true;
}

void synth_key(LauncherPlatform *platform, int32_t key_code) {
  const SDL_Scancode scancode = SDL_GetScancodeFromKey(key_code);
  const Uint32 id = window_id(platform);
  for (Uint32 type : {Uint32(SDL_KEYDOWN), Uint32(SDL_KEYUP)}) {
    SDL_Event e;
    SDL_zero(e);
    e.type = type;
    e.key.windowID = id;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = scancode;
    e.key.keysym.sym = key_code;
    SDL_PushEvent(&e);
  }
}
