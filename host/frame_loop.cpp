#include "host/frame_loop.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/velna_rtl.h"
#include "host/audio_device.h"
#include "host/battery_flush.h"
#include "host/config.h"
#include "host/framedump.h"
#include "host/host_report.h"
#include "host/input.h"
#include "host/pacing.h"
#include "host/play_services.h"
#include "host/settings_menu.h"
#include "host/sdl_compat.h"
#include "host/sdl_renderer.h"
#include "host/widescreen.h"
#include "hw/ppu.h"
#include "hw/ppu_widescreen.h"
#include "interp/interp_bridge.h"
#include "runtime/audio_output.h"
#include "runtime/battery_save.h"
#include "runtime/common_rtl.h"
#include "runtime/cpu_state.h"
#include "runtime/rtl_game.h"
#include "runtime/vexal.h"

SDL_Window *g_window = nullptr;
uint32_t g_win_flags = kHostWinResizable;
uint8_t g_current_window_scale = 2;
uint8_t g_display_perf = 0;
int32_t g_curr_fps = 0;
uint8_t g_cursor = 1;

namespace {
SDL_GameController *s_controllers[2] = {nullptr, nullptr};

// Digits "0" to "9", ten rows of eight pixels (bit k lights pixel x + k).
const uint8_t kFont[10][10] = {
    {0x1C, 0x36, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x36, 0x1C},
    {0x18, 0x1C, 0x1E, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x7E},
    {0x3E, 0x63, 0x60, 0x30, 0x18, 0x0C, 0x06, 0x03, 0x63, 0x7F},
    {0x3E, 0x63, 0x60, 0x60, 0x3C, 0x60, 0x60, 0x60, 0x63, 0x3E},
    {0x30, 0x38, 0x3C, 0x36, 0x33, 0x7F, 0x30, 0x30, 0x30, 0x78},
    {0x7F, 0x03, 0x03, 0x03, 0x3F, 0x60, 0x60, 0x60, 0x63, 0x3E},
    {0x1C, 0x06, 0x03, 0x03, 0x3F, 0x63, 0x63, 0x63, 0x63, 0x3E},
    {0x7F, 0x63, 0x60, 0x60, 0x30, 0x18, 0x0C, 0x0C, 0x0C, 0x0C},
    {0x3E, 0x63, 0x63, 0x63, 0x3E, 0x63, 0x63, 0x63, 0x63, 0x3E},
    {0x3E, 0x63, 0x63, 0x63, 0x7E, 0x60, 0x60, 0x60, 0x30, 0x1E},
};

void draw_digits(uint32_t *pixels, int pitch, const char *text, int x0, int y0, uint32_t color) {
  for (int n = 0; text[n]; n++) {
    const int digit = text[n] - '0';
    if (digit < 0 || digit > 9) continue;
    for (int row = 0; row < 10; row++) {
      uint32_t *line =
          reinterpret_cast<uint32_t *>(reinterpret_cast<uint8_t *>(pixels) + (y0 + row) * pitch);
      for (int k = 0; k < 8; k++)
        if (kFont[digit][row] & (1 << k)) line[x0 + n * 8 + k] = color;
    }
  }
}

void load_state_slot(int slot) {
  RtlSaveLoad(0, slot);
}

// VIDIDUDURAV_FORCE_TURBO and VIDIDUDURAV_TURBO_BURST, read once.
struct TurboEnv {
  bool read = false;
  bool force = false;
  int burst_start = -1, burst_count = 0;
};
TurboEnv s_turbo_env;

void apply_turbo_sources(uint32_t frame) {
  if (!s_turbo_env.read) {
    s_turbo_env.read = true;
    const char *f = getenv("VIDIDUDURAV_FORCE_TURBO");
    s_turbo_env.force = f && *f && *f != '0';
    const char *b = getenv("VIDIDUDURAV_TURBO_BURST");
    int start = -1, count = 0;
    if (b && sscanf(b, "%d,%d", &start, &count) == 2 && start >= 0 && count >= 1) {
      s_turbo_env.burst_start = start;
      s_turbo_env.burst_count = count;
    }
  }
  if (s_turbo_env.force) g_turbo = 1;
  if (s_turbo_env.burst_start >= 0) {
    const int64_t f = frame, s = s_turbo_env.burst_start, c = s_turbo_env.burst_count;
    if (f >= s && f < s + c) g_turbo = 1;
    if (f == s + c) g_turbo = 0;
  }
  RtlAudioSetFastForward(g_turbo != 0);
}

// Frame-rate measurement: 64-entry ring with a running sum.
struct PerfRing {
  float rates[64] = {};
  float sum = 0;
  int index = 0;
  void add(float rate) {
    sum += rate - rates[index];
    rates[index] = rate;
    index = (index + 1) & 63;
  }
};
PerfRing s_perf;

SDL_HitTestResult HitTestCallback(SDL_Window *window, const SDL_Point *pt, void *) {
  const uint32_t flags = SDL_GetWindowFlags(window);
  if (flags & SDL_WINDOW_FULLSCREEN) return SDL_HITTEST_NORMAL;
  if (SDL_GetModState() & KMOD_CTRL) return SDL_HITTEST_DRAGGABLE;
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  constexpr int kFrame = 20;
  if (pt->y < kFrame) {
    if (pt->x < kFrame) return SDL_HITTEST_RESIZE_TOPLEFT;
    if (pt->x < w - kFrame) return SDL_HITTEST_RESIZE_TOP;
    return SDL_HITTEST_RESIZE_TOPRIGHT;
  }
  if (pt->y >= h - kFrame) {
    if (pt->x < kFrame) return SDL_HITTEST_RESIZE_BOTTOMLEFT;
    if (pt->x < w - kFrame) return SDL_HITTEST_RESIZE_BOTTOM;
    return SDL_HITTEST_RESIZE_BOTTOMRIGHT;
  }
  if (pt->x < kFrame) return SDL_HITTEST_RESIZE_LEFT;
  if (pt->x >= w - kFrame) return SDL_HITTEST_RESIZE_RIGHT;
  return SDL_HITTEST_NORMAL;
}
}  // namespace

void frame_loop_install_hit_test(SDL_Window *window) {
  SDL_SetWindowHitTest(window, HitTestCallback, nullptr);
}

void frame_loop_draw_fps(uint32_t *pixels, int pitch, int value) {
  char text[16];
  snprintf(text, sizeof(text), "%d", value);
  draw_digits(pixels, pitch, text, 3, 2, 0x404040);
  draw_digits(pixels, pitch, text, 2, 1, 0xFFFFFF);
}

int ws_extra_for_output(int w, int h) {
  if (w <= 0 || h <= 0) return -1;
  const int64_t c = int64_t(w) * 224 - int64_t(h) * 256;
  if (c <= 0) return 0;
  return int(std::min<int64_t>((c + h) / (2 * int64_t(h)), kWsMaxExtra));
}

int window_scale_largest(int usable_w, int usable_h, int left, int right, int top, int bottom,
                         int width, int height) {
  if (width <= 0 || height <= 0) return 10;
  return std::min((usable_w - left - right + width / 4) / width,
                  (usable_h - top - bottom + height / 4) / height);
}

int window_scale_step(int current, int delta, int largest) {
  return std::max(1, std::min(current + delta, largest));
}

bool frame_loop_presents(uint8_t turbo, uint32_t frame) {
  return !turbo || frame % 16 == 0;
}

void ChangeWindowScale(int delta) {
  if (!g_window) return;
  const uint32_t flags = SDL_GetWindowFlags(g_window);
  if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) return;
  int top = 31, left = 1, bottom = 1, right = 1;
  if (!sdlc_window_borders(g_window, &top, &left, &bottom, &right)) {
    top = 31;
    left = bottom = right = 1;
  }
  const int display = SDL_GetWindowDisplayIndex(g_window);
  SDL_Rect bounds{};
  const bool have_bounds = display >= 0 && SDL_GetDisplayUsableBounds(display, &bounds) == 0;
  const int largest = have_bounds ? window_scale_largest(bounds.w, bounds.h, left, right, top,
                                                         bottom, g_vexal_width, g_vexal_height)
                                  : 10;
  const int scale = window_scale_step(g_current_window_scale, delta, largest);
  g_current_window_scale = uint8_t(scale);
  const int ww = g_vexal_width * scale, wh = g_vexal_height * scale;
  SDL_SetWindowSize(g_window, ww, wh);
  if (!have_bounds) {
    SDL_SetWindowPosition(g_window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    return;
  }
  int mx = 0, my = 0;
  SDL_GetGlobalMouseState(&mx, &my);
  int x = std::min(mx - ww / 2, bounds.x + bounds.w - left - right - ww);
  int y = std::min(my - wh / 2, bounds.y + bounds.h - top - bottom - wh);
  x = std::max(x, bounds.x + left);
  y = std::max(y, bounds.y + top);
  SDL_SetWindowPosition(g_window, x, y);
}

void UpdateAdaptiveWidescreen() {
  if (!g_ws_adaptive_enabled || !g_renderer_funcs.GetOutputSize) return;
  int w = 0, h = 0;
  if (!g_renderer_funcs.GetOutputSize(&w, &h)) return;
  const int extra = ws_extra_for_output(w, h);
  if (extra < 0 || extra == g_ws_extra) return;
  g_ws_extra = extra;
  g_vexal_width = 256 + 2 * extra;
  g_ws_active = extra != 0;
  if (g_ppu) {
    PpuSetExtraSpaceCentered(g_ppu, uint32_t(extra));
    PpuBeginDrawing(g_ppu, g_my_pixels, uint32_t(g_vexal_width) * 4, g_ppu_render_flags);
  }
  if (g_config.output_method != 2 && !g_config.ignore_aspect_ratio)
    SdlRenderer_SetLogicalSize(g_vexal_width, g_vexal_height);
  host_report_breadcrumb("adaptive widescreen: drawable=%dx%d logical=%dx%d extra=%d", w, h,
                         g_vexal_width, g_vexal_height, extra);
}

void HandleCommand(int command) {
  if (command >= kCmd_Load && command < kCmd_Load + 20) {
    RtlSaveLoad(0, command - kCmd_Load);
  } else if (command >= kCmd_Save && command < kCmd_Save + 20) {
    if (RtlSaveLoad(1, command - kCmd_Save)) play_services_slot_saved(command - kCmd_Save);
  } else if (command == kCmd_Fullscreen) {
    g_win_flags ^= kHostWinFullscreen;
    if (g_window) sdlc_set_fullscreen(g_window, (g_win_flags & kHostWinFullscreen) != 0);
    g_cursor = !g_cursor;
    SDL_ShowCursor(g_cursor ? SDL_ENABLE : SDL_DISABLE);
  } else if (command == kCmd_Reset) {
    RtlReset(1);
  } else if (command == kCmd_Pause) {
    g_paused = !g_paused;
  } else if (command == kCmd_PauseDimmed) {
    g_paused = !g_paused;
    SDL_Renderer *r = SdlRenderer_Get();
    if (g_paused && r && g_config.output_method != 2) {
      SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(r, 0, 0, 0, 159);
      SDL_RenderFillRect(r, nullptr);
      SDL_RenderPresent(r);
    }
  } else if (command == kCmd_Turbo) {
    g_turbo = 1;
  } else if (command == kCmd_WindowBigger) {
    ChangeWindowScale(1);
  } else if (command == kCmd_WindowSmaller) {
    ChangeWindowScale(-1);
  } else if (command == kCmd_DisplayPerf) {
    g_display_perf = !g_display_perf;
  } else if (command == kCmd_ToggleRenderer) {
    g_ppu_render_flags ^= 1;
    printf("New renderer = %x\n", g_ppu_render_flags & 1);
  } else if (command == kCmd_VolumeUp || command == kCmd_VolumeDown) {
    const int v = g_sdl_audio_mixer_volume + (command == kCmd_VolumeUp ? 8 : -8);
    g_sdl_audio_mixer_volume = std::max(0, std::min(v, 128));
    printf("[SDL mixer volume]=%i\n", g_sdl_audio_mixer_volume);
  }
}

void OpenOneGamepad(int device_index) {
  if (!sdlc_is_gamepad(device_index)) return;
  const int32_t id = sdlc_device_instance_id(device_index);
  if (id >= 0 && input_gamepad_by_id(id)) return;
  const SdlcGamepad pad = sdlc_gamepad_open(device_index);
  if (!pad.controller) {
    fprintf(stderr, "Could not open gamepad %d: %s\n", device_index, SDL_GetError());
    return;
  }
  if (input_gamepad_by_id(pad.instance_id)) return;
  const int own = sdlc_gamepad_player_index(pad);
  const uint8_t enabled[2] = {g_config.enable_gamepad1, g_config.enable_gamepad2};
  int slot = -1;
  if ((own == 0 || own == 1) && enabled[own])
    slot = own;
  else if (enabled[0] && g_gamepad[0].id == -1)
    slot = 0;
  else if (enabled[1] && g_gamepad[1].id == -1)
    slot = 1;
  printf("Found controller '%s' assigning to player %d\n", sdlc_gamepad_name(pad), slot + 1);
  if (slot < 0) {
    SDL_GameControllerClose(pad.controller);
    return;
  }
  if (s_controllers[slot]) SDL_GameControllerClose(s_controllers[slot]);
  s_controllers[slot] = pad.controller;
  input_gamepad_clear(&g_gamepad[slot]);
  g_gamepad[slot].player = uint8_t(slot);
  g_gamepad[slot].id = pad.instance_id;
}

static void remove_gamepad(int32_t id) {
  for (int slot = 0; slot < 2; slot++) {
    if (g_gamepad[slot].id != id) continue;
    input_gamepad_clear(&g_gamepad[slot]);
    if (s_controllers[slot]) SDL_GameControllerClose(s_controllers[slot]);
    s_controllers[slot] = nullptr;
    return;
  }
}

// Drains the events; returns true when a quit event came.
static bool pump_events() {
  bool quit = false;
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    if (settings_menu_event(ev)) continue;
    switch (ev.type) {
      case SDL_QUIT:
        quit = true;
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        if (!play_services_key(ev.key.keysym.sym, ev.type == SDL_KEYDOWN, ev.key.repeat != 0))
          HandleInput(ev.key.keysym.sym, ev.key.keysym.mod, ev.type == SDL_KEYDOWN);
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (ev.button.button == SDL_BUTTON_LEFT && ev.button.clicks == 2 &&
            !(g_win_flags & kHostWinFullscreen) && (SDL_GetModState() & KMOD_SHIFT) && g_window) {
          g_win_flags ^= kHostWinBorderless;
          SDL_SetWindowBordered(g_window,
                                (g_win_flags & kHostWinBorderless) ? SDL_FALSE : SDL_TRUE);
        }
        break;
      case SDL_MOUSEWHEEL:
        if (SDL_GetModState() & KMOD_CTRL) {
          if (ev.wheel.y > 0) ChangeWindowScale(1);
          if (ev.wheel.y < 0) ChangeWindowScale(-1);
        }
        break;
      case kSdlcGamepadAxis:
        input_gamepad_axis(input_gamepad_by_id(ev.caxis.which), ev.caxis.axis, ev.caxis.value,
                           g_config.gamepad_deadzone);
        break;
      case kSdlcGamepadButtonDown:
      case kSdlcGamepadButtonUp:
        if (ev.cbutton.button <= 14)
          HandleGamepadInput(input_gamepad_by_id(ev.cbutton.which), ev.cbutton.button,
                             ev.type == kSdlcGamepadButtonDown);
        break;
      case kSdlcGamepadAdded:
        OpenOneGamepad(ev.cdevice.which);
        break;
      case kSdlcGamepadRemoved:
        remove_gamepad(ev.cdevice.which);
        break;
      default:
        break;
    }
  }
  return quit;
}

static void draw_frame(uint32_t frame_number) {
  uint32_t *pixels = nullptr;
  int pitch = 0;
  g_renderer_funcs.BeginDraw(g_vexal_width, g_vexal_height, &pixels, &pitch);
  if (!pixels) return;  // the back end could not hand out a buffer: skip this frame
  const bool measure = g_display_perf || g_config.display_perf_in_title;
  const uint64_t t0 = measure ? SDL_GetPerformanceCounter() : 0;
  RtlDrawPpuFrame(pixels, pitch);
  play_services_note_picture(g_my_pixels, g_vexal_width, g_vexal_height);
  settings_menu_draw_soft(pixels, g_vexal_width, g_vexal_height, pitch);
  if (measure) {
    const uint64_t dt = SDL_GetPerformanceCounter() - t0;
    s_perf.add(dt ? float(SDL_GetPerformanceFrequency()) / float(dt) : 0.0f);
    g_curr_fps = int(s_perf.sum / 64);
  }
  if (g_display_perf) frame_loop_draw_fps(pixels, pitch, g_curr_fps);
  (void)frame_number;
  const uint32_t dump_frame = vexal_frame_counter > 0 ? uint32_t(vexal_frame_counter - 1) : 0;
  FrameDump_Present(dump_frame, pixels, pitch, g_vexal_width, g_vexal_height);
  FrameDump_Ppu(dump_frame, g_ppu);
  play_services_update_overlays(g_vexal_width, g_vexal_height);
  g_renderer_funcs.EndDraw();
}

// Run-ahead presents the frame it ran ahead to from inside the run.
static void present_now() {
  draw_frame(0);
}

static int battery_write() {
  return RtlWriteSram();
}

void RunFrameLoop(const FrameLoopOptions &options) {
  input_set_command_handler(HandleCommand);
  play_services_init(present_now);
  Pacer pacer;
  pacer_start(&pacer, SDL_GetTicks64());
  battery_flush_start(g_sram, g_sram_size);
  uint8_t last_paused = 1;
  uint32_t k = 0;
  host_report_breadcrumb("entering main loop");
  for (;;) {
    host_report_crash_test_tick();
    const bool quit = pump_events();
    UpdateAdaptiveWidescreen();
    if (g_paused != last_paused) {
      if (g_audio_device) audio_device_pause(g_paused != 0);
      last_paused = g_paused;
    }
    if (g_paused) {
      SDL_Delay(16);
      if (quit) break;
      continue;
    }
    input_read_keyboard(sdlc_keyboard_state());
    const uint32_t script_buttons =
        options.script ? input_script_step(options.script, load_state_slot) : 0;
    const uint32_t word = input_controller_word(script_buttons, g_config.has_keyboard_controls);
    const uint32_t frame = k + 1;
    // The settings menu, the slot menu and the rewind strip hold the game
    // while they are open.
    uint32_t seen = 0, guest = 0;
    bool drawn = false;
    if (!settings_menu_pad(word, &seen) &&
        play_services_begin_frame(seen, uint32_t(SDL_GetTicks()), &guest))
      drawn = play_services_run_frame(guest, frame_loop_presents(g_turbo, frame));
    if (frame == 1) host_report_breadcrumb("first frame simulated");
    if (frame >= 2 && frame % 3600 == 0) host_report_breadcrumb("heartbeat: frame=%u", frame);
    battery_flush_tick(g_sram, g_sram_size, battery_write);
    apply_turbo_sources(frame);
    uint8_t render_skip = 0;
    if (!frame_loop_presents(g_turbo, frame)) {
      render_skip = 1;
      if (g_vexal) g_vexal->renderSkip = 1;
      VelnaDrawPpuFrame();
    } else {
      if (g_vexal) g_vexal->renderSkip = 0;
      if (!drawn) draw_frame(frame);
    }
    if (options.frame_limit > 0 && frame >= options.frame_limit) break;
    if (!render_skip && !g_config.disable_frame_delay) {
      const uint32_t wait = pacer_next_wait(&pacer, frame, SDL_GetTicks64());
      if (wait) SDL_Delay(wait);
    }
    if (quit) break;
    k = frame;
  }
  play_services_shutdown();
  battery_flush_mark_written(g_sram, g_sram_size);
}
