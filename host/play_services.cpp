#include "host/play_services.h"

#include "host/overlay_present.h"
#include "host/vexal_osd.h"
#include "host/vexal_rewind.h"
#include "host/vexal_runahead.h"
#include "host/vexal_savestate_menu.h"
#include "runtime/rtl_game.h"

namespace {

constexpr uint32_t kPadB = 1u << 0, kPadSelect = 1u << 2, kPadLeft = 1u << 6,
                   kPadRight = 1u << 7, kPadA = 1u << 8, kPadL = 1u << 10;
constexpr uint32_t kRewindCombo = kPadSelect | kPadL;
constexpr int32_t kKeyBackspace = 8, kKeyEscape = 27;
constexpr uint32_t kRepeatFirstMs = 350, kRepeatNextMs = 90;

void (*s_present)() = nullptr;
bool s_presented = false;
uint32_t s_prev_pad = 0;
uint32_t s_rewind_guard = 0;  // buttons that closed the strip, withheld until released
int s_repeat_dir = 0;
uint32_t s_repeat_next = 0;

void runahead_capture(void *, int present) {
  if (!present || !s_present) return;
  s_present();
  s_presented = true;
}

void close_rewind(uint32_t pad) {
  vexal_rewind_close();
  s_rewind_guard = pad;
  s_repeat_dir = 0;
}

// The strip's controller handling; the game waits while it is open.
void rewind_pad(uint32_t pad, uint32_t pressed, uint32_t now_ms) {
  if (pressed & kPadB) {
    close_rewind(pad);
    return;
  }
  if (pressed & kPadA) {
    vexal_rewind_commit();
    s_rewind_guard = pad;
    s_repeat_dir = 0;
    return;
  }
  const int dir = (pad & kPadLeft) ? -1 : (pad & kPadRight) ? 1 : 0;
  if (dir == 0) {
    s_repeat_dir = 0;
  } else if (dir != s_repeat_dir) {
    vexal_rewind_step(dir);
    s_repeat_dir = dir;
    s_repeat_next = now_ms + kRepeatFirstMs;
  } else if (int32_t(now_ms - s_repeat_next) >= 0) {
    vexal_rewind_step(dir);
    s_repeat_next = now_ms + kRepeatNextMs;
  }
}

}  // namespace

void play_services_init(void (*present)()) {
  s_present = present;
  vexal_rewind_configure();
  vexal_runahead_configure();
  vexal_runahead_set_capture(runahead_capture, nullptr);
}

void play_services_shutdown() {
  vexal_runahead_set_capture(nullptr, nullptr);
  vexal_runahead_shutdown();
  vexal_rewind_shutdown();
  vexal_savestate_menu_close();
}

bool play_services_key(int32_t key, bool down, bool repeat) {
  if (!down) return false;
  if (vexal_savestate_menu_is_open()) {
    vexal_savestate_menu_handle_key(key, repeat ? 1 : 0);
    return true;
  }
  if (vexal_rewind_is_open()) {
    if (key == kKeyBackspace || key == kKeyEscape) close_rewind(s_prev_pad);
    return key == kKeyBackspace || key == kKeyEscape;
  }
  if (key == kKeyBackspace && !repeat) return vexal_rewind_open() != 0;
  return false;
}

bool play_services_begin_frame(uint32_t word, uint32_t now_ms, uint32_t *guest) {
  const uint32_t pad = word & 0xFFF;
  const uint32_t pressed = pad & ~s_prev_pad;
  s_prev_pad = pad;
  *guest = 0;
  if (vexal_rewind_is_open()) {
    rewind_pad(pad, pressed, now_ms);
    return false;
  }
  if (!vexal_savestate_menu_is_open() && (pad & kRewindCombo) == kRewindCombo &&
      (pressed & kRewindCombo) && vexal_rewind_open()) {
    s_repeat_dir = 0;
    return false;
  }
  uint32_t seen = 0;
  if (!vexal_savestate_menu_host_frame(pad, now_ms, &seen)) return false;
  s_rewind_guard &= pad;
  *guest = (word & ~0xFFFu) | (seen & ~s_rewind_guard);
  return true;
}

bool play_services_run_frame(uint32_t guest, bool presents) {
  s_presented = false;
  if (!presents || !vexal_runahead_run_frame(guest)) RtlRunFrame(guest);
  vexal_rewind_note_frame();
  return s_presented;
}

void play_services_note_picture(const uint32_t *pixels, int w, int h) {
  vexal_savestate_menu_note_frame(pixels, w, h);
  vexal_rewind_note_framebuffer(pixels, w, h);
}

void play_services_update_overlays(int w, int h) {
  host_overlay_clear();
  if (w <= 0 || h <= 0) return;
  const uint32_t *px = nullptr;
  int pw = 0, ph = 0;
  if (vexal_savestate_menu_overlay_image(&px, &pw, &ph)) {
    host_overlay_add(px, pw, ph, 0, 0, 1, 1);
  } else if (vexal_rewind_overlay_image(&px, &pw, &ph)) {
    // Half size, across the bottom of the picture.
    const float height = float(ph) / 2 / float(h);
    host_overlay_add(px, pw, ph, 0, 1.0f - height, 1, 1);
  }
  vexal_osd_note_frame();
  if (vexal_osd_image(&px, &pw, &ph)) {
    const float x0 = 8.0f / float(w), y0 = 8.0f / float(h);
    const float x1 = x0 + float(pw) / float(w), y1 = y0 + float(ph) / float(h);
    host_overlay_add(px, pw, ph, x0, y0, x1 < 1 ? x1 : 1, y1 < 1 ? y1 : 1);
  }
}

void play_services_slot_saved(int slot) {
  vexal_savestate_menu_note_slot_saved(slot);
}
