#include "host/vexal_osd.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "host/font8x8.h"

namespace {

constexpr int kFpsRing = 64;
constexpr int kTextCap = 64;  // 63 characters and the terminator
constexpr int kImgMaxW = 1032, kImgMaxH = 42;
constexpr int kVolW = 60, kVolH = 160;
constexpr uint32_t kToastDefaultMs = 2000, kVolumeShowMs = 1500;

// Status line.
int s_fps_visible = 0, s_turbo = 0;
char s_status[kTextCap];
int s_status_active = 0;

// Frame-rate meter.
float s_fps_history[kFpsRing];
int s_fps_pos = 0, s_fps_filled = 0;
float s_fps_average = 0.f;
uint64_t s_fps_last_tick = 0;

// Toast.
char s_msg[kTextCap];
int s_msg_active = 0;
uint32_t s_expire_ms = 0;

// Status and toast image.
uint32_t s_img[kImgMaxW * kImgMaxH];
int s_img_w = 0, s_img_h = 0;
int s_img_dirty = 1;
int s_needs_clear = 0;
SDL_Texture *s_tex = nullptr;
int s_tw = 0, s_th = 0;
SDL_Renderer *s_ren = nullptr;

// Volume bar.
int s_vol_percent = -1;
int s_vol_dirty = 0, s_vol_active = 0;
uint32_t s_vol_expire_ms = 0;
uint32_t s_vol_img[kVolW * kVolH];

VexalOsdClock s_clock = {nullptr, nullptr, nullptr};

uint32_t now_ms() {
  return s_clock.ticks_ms ? s_clock.ticks_ms() : (uint32_t)SDL_GetTicks();
}
uint64_t counter_now() {
  return s_clock.counter ? s_clock.counter() : (uint64_t)SDL_GetPerformanceCounter();
}
uint64_t counter_freq() {
  return s_clock.frequency ? s_clock.frequency() : (uint64_t)SDL_GetPerformanceFrequency();
}

// A deadline has passed once now - deadline, as a signed 32-bit difference, is
// not negative; this survives the wrap of the millisecond counter.
bool passed(uint32_t now, uint32_t deadline) {
  return (int32_t)(now - deadline) >= 0;
}

void copy_text(char *dst, const char *src) {
  std::snprintf(dst, kTextCap, "%s", src ? src : "");
}

const uint8_t *osd_glyph(unsigned char c) {
  if (c < kFont8x8First || c > kFont8x8Last) c = '?';
  return kFont8x8[c - kFont8x8First];
}

// Text at twice the font size (16 pixels per character), at most 64
// characters, clipped to the image; clear glyph bits keep the background.
void draw_text_into(uint32_t *img, int w, int h, int x, int y, const char *text, uint32_t color) {
  for (int i = 0; i < kTextCap && text[i]; ++i) {
    const uint8_t *g = osd_glyph((unsigned char)text[i]);
    int cx = x + i * 16;
    for (int r = 0; r < 8; ++r) {
      for (int b = 0; b < 8; ++b) {
        if (!(g[r] & (1u << b))) continue;
        for (int yy = 0; yy < 2; ++yy) {
          int py = y + r * 2 + yy;
          if (py < 0 || py >= h) continue;
          for (int xx = 0; xx < 2; ++xx) {
            int pxx = cx + b * 2 + xx;
            if (pxx >= 0 && pxx < w) img[py * w + pxx] = color;
          }
        }
      }
    }
  }
}

void meter_reset() {
  std::memset(s_fps_history, 0, sizeof s_fps_history);
  s_fps_pos = 0;
  s_fps_filled = 0;
  s_fps_average = 0.f;
  s_fps_last_tick = 0;
}

int status_refresh() {
  char text[kTextCap];
  int fps = (int)(vexal_osd_fps() + 0.5f);
  if (s_fps_visible)
    std::snprintf(text, sizeof text, s_turbo ? "%d FPS  TURBO" : "%d FPS", fps);
  else
    copy_text(text, s_turbo ? "TURBO" : "");
  if (std::strcmp(text, s_status) == 0) return 0;
  bool was_active = s_status[0] != 0;
  copy_text(s_status, text);
  s_status_active = s_status[0] != 0;
  if (was_active && !s_status_active) s_needs_clear = 1;
  s_img_dirty = 1;
  return s_status_active;
}

void expire_toast(uint32_t now) {
  if (s_msg_active && passed(now, s_expire_ms)) {
    s_msg[0] = 0;
    s_msg_active = 0;
    s_needs_clear = 1;
    s_img_dirty = 1;
  }
}

// Builds the status/toast image when needed; false when there is nothing to show.
bool build_image() {
  expire_toast(now_ms());
  if (!s_status_active && !s_msg_active) return false;
  if (!s_img_dirty) return true;
  const char *lines[2];
  int n = 0;
  if (s_status_active) lines[n++] = s_status;
  if (s_msg_active) lines[n++] = s_msg;
  size_t longest = 0;
  for (int i = 0; i < n; ++i) {
    size_t len = std::strlen(lines[i]);
    if (len > longest) longest = len;
  }
  s_img_w = (int)(16 * longest + 8);
  s_img_h = n == 1 ? 24 : 42;
  for (int i = 0; i < s_img_w * s_img_h; ++i) s_img[i] = 0xff202020u;
  for (int i = 0; i < n; ++i)
    draw_text_into(s_img, s_img_w, s_img_h, 4, i == 0 ? 4 : 22, lines[i], 0xffffffffu);
  s_img_dirty = 0;
  return true;
}

void fill_vol(int x0, int y0, int x1, int y1, uint32_t color) {  // inclusive bounds
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) s_vol_img[y * kVolW + x] = color;
}

void build_volume_image() {
  for (uint32_t &p : s_vol_img) p = 0xc0202020u;
  fill_vol(22, 4, 37, 131, 0xff505050u);
  int q = (64 * s_vol_percent + 50) / 100;
  if (q > 0) fill_vol(22, 132 - 2 * q, 37, 131, 0xffffffffu);
  for (int row : {36, 68, 100}) {
    fill_vol(20, row, 21, row + 1, 0xffc0c0c0u);
    fill_vol(38, row, 39, row + 1, 0xffc0c0c0u);
  }
  char label[16];
  int len = std::snprintf(label, sizeof label, "%d%%", s_vol_percent);
  int half = 30 - 8 * len;
  int x = 2 * (half >= 0 ? half / 2 : (half - 1) / 2);  // division rounding down
  draw_text_into(s_vol_img, kVolW, kVolH, x, 138, label, 0xffffffffu);
  s_vol_dirty = 0;
}

}  // namespace

int vexal_osd_toggle_fps() {
  s_fps_visible = !s_fps_visible;
  if (s_fps_visible) meter_reset();
  return status_refresh();
}

int vexal_osd_fps_visible() {
  return s_fps_visible;
}

int vexal_osd_set_fps_visible(int visible) {
  int v = visible ? 1 : 0;
  if (v == s_fps_visible) return v;
  s_fps_visible = v;
  if (v) meter_reset();
  status_refresh();
  return v;
}

void vexal_osd_note_frame() {
  uint64_t now = counter_now();
  uint64_t freq = counter_freq();
  if (freq == 0 || s_fps_last_tick == 0 || now == s_fps_last_tick) {
    s_fps_last_tick = now;
    return;
  }
  float inst = (float)((double)freq / (double)(now - s_fps_last_tick));
  s_fps_last_tick = now;
  float old = s_fps_history[s_fps_pos];
  s_fps_history[s_fps_pos] = inst;
  s_fps_average += (inst - old) / (float)kFpsRing;
  s_fps_pos = (s_fps_pos + 1) % kFpsRing;
  if (s_fps_pos == 0) s_fps_filled = 1;
  if (s_fps_visible) status_refresh();
}

float vexal_osd_fps() {
  if (s_fps_filled) return s_fps_average;
  if (s_fps_pos == 0) return 0.f;
  return s_fps_average * (float)kFpsRing / (float)s_fps_pos;
}

void vexal_osd_set_turbo(int turbo) {
  int t = turbo ? 1 : 0;
  if (t == s_turbo) return;
  s_turbo = t;
  status_refresh();
}

int vexal_osd_turbo() {
  return s_turbo;
}

void vexal_osd_push(const char *text, int duration_ms) {
  if (!text || !text[0]) return;
  copy_text(s_msg, text);
  s_msg_active = 1;
  s_expire_ms = now_ms() + (uint32_t)(duration_ms > 0 ? duration_ms : (int)kToastDefaultMs);
  s_needs_clear = 0;
  s_img_dirty = 1;
}

static void push_slot(const char *fmt, int slot) {
  char text[kTextCap];
  std::snprintf(text, sizeof text, fmt, slot);
  vexal_osd_push(text, (int)kToastDefaultMs);
}

void vexal_osd_push_slot_saved(int slot) {
  push_slot("Slot %d saved", slot);
}
void vexal_osd_push_slot_loaded(int slot) {
  push_slot("Slot %d loaded", slot);
}
void vexal_osd_push_slot_empty(int slot) {
  push_slot("Slot %d empty", slot);
}

void vexal_osd_note_volume(int percent) {
  if (percent < 0) percent = 0;
  if (percent > 100) percent = 100;
  if (percent != s_vol_percent) {
    s_vol_percent = percent;
    s_vol_dirty = 1;
  }
  s_vol_active = 1;
  s_vol_expire_ms = now_ms() + kVolumeShowMs;
}

int vexal_osd_volume_image(const uint32_t **pixels, int *w, int *h) {
  auto give = [&](const uint32_t *p, int ww, int hh) {
    if (pixels) *pixels = p;
    if (w) *w = ww;
    if (h) *h = hh;
  };
  if (!s_vol_active) {
    give(nullptr, 0, 0);
    return 0;
  }
  if (passed(now_ms(), s_vol_expire_ms)) {
    s_vol_active = 0;
    s_needs_clear = 1;
    give(nullptr, 0, 0);
    return 0;
  }
  if (s_vol_dirty) build_volume_image();
  give(s_vol_img, kVolW, kVolH);
  return 1;
}

int vexal_osd_needs_present() {
  uint32_t now = now_ms();
  if (s_msg_active) {
    if (!passed(now, s_expire_ms)) return 1;
    expire_toast(now);
  }
  if (s_status_active) return 1;
  if (!s_vol_active) return s_needs_clear;
  if (passed(now, s_vol_expire_ms)) {
    s_vol_active = 0;
    s_needs_clear = 1;
  }
  return 1;
}

int vexal_osd_image(const uint32_t **pixels, int *w, int *h) {
  bool shown = build_image();
  if (pixels) *pixels = shown ? s_img : nullptr;
  if (w) *w = shown ? s_img_w : 0;
  if (h) *h = shown ? s_img_h : 0;
  return shown ? 1 : 0;
}

void vexal_osd_present_done() {
  s_needs_clear = 0;
}

static void destroy_texture() {
  if (s_tex) SDL_DestroyTexture(s_tex);
  s_tex = nullptr;
  s_tw = s_th = 0;
  s_ren = nullptr;
}

void vexal_osd_draw_sdl(SDL_Renderer *renderer) {
  if (!renderer) return;
  if (build_image()) {
    if (!s_tex || s_tw != s_img_w || s_th != s_img_h || s_ren != renderer) {
      destroy_texture();
      s_tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                s_img_w, s_img_h);
      if (s_tex) {
        SDL_SetTextureBlendMode(s_tex, SDL_BLENDMODE_BLEND);
        s_tw = s_img_w;
        s_th = s_img_h;
        s_ren = renderer;
      }
    }
    if (s_tex) {
      SDL_UpdateTexture(s_tex, nullptr, s_img, s_img_w * 4);
      SDL_Rect dst = {8, 8, s_img_w, s_img_h};
      SDL_RenderCopy(renderer, s_tex, nullptr, &dst);
    }
  }
  s_needs_clear = 0;
}

void vexal_osd_set_clock(const VexalOsdClock *clock) {
  s_clock = clock ? *clock : VexalOsdClock{nullptr, nullptr, nullptr};
}

void vexal_osd_reset() {
  destroy_texture();
  s_fps_visible = s_turbo = 0;
  s_status[0] = 0;
  s_status_active = 0;
  meter_reset();
  s_msg[0] = 0;
  s_msg_active = 0;
  s_expire_ms = 0;
  s_img_w = s_img_h = 0;
  s_img_dirty = 1;
  s_needs_clear = 0;
  s_vol_percent = -1;
  s_vol_dirty = s_vol_active = 0;
  s_vol_expire_ms = 0;
}
