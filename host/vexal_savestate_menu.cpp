#include "host/vexal_savestate_menu.h"

#include <cstdio>
#include <cstring>
#include <ctime>

#include "host/vexal_netplay.h"
#include "host/vexal_osd.h"
#include "host/vexal_overlay_draw.h"
#include "host/vexal_thumbnail.h"
#include "platform/fs.h"
#include "runtime/battery_save.h"
#include "runtime/savestate.h"

namespace {

constexpr uint32_t kBtnB = 1u << 0, kBtnSelect = 1u << 2, kBtnUp = 1u << 4, kBtnDown = 1u << 5,
                   kBtnA = 1u << 8, kBtnX = 1u << 9, kBtnR = 1u << 11;
constexpr uint32_t kOpenCombo = kBtnSelect | kBtnR;
constexpr uint32_t kRepeatFirstMs = 350, kRepeatNextMs = 90;
constexpr int kRowsShown = 3;

int s_open = 0;
int s_selected = 0;
int s_mirror = 0;
char s_status[48];
int s_dirty = 1;
uint32_t s_prev_inputs = 0;
int s_repeat_dir = 0;
uint32_t s_repeat_next = 0;
uint32_t s_input_guard = 0;
VexalSlotComposeFn s_compose = nullptr;
uint32_t composed[kVexalSlotComposeCap];
uint32_t s_live_thumb[kVexalThumbPixels];
int s_have_live_thumb = 0;
uint32_t s_thumbs[kVexalSlotCount][kVexalThumbPixels];
int s_have_thumb[kVexalSlotCount];
int s_thumbs_scanned = 0;
uint32_t s_panel[kVexalSlotPanelW * kVexalSlotPanelH];

bool netplay() {
  return vexal_netplay_active() != 0;
}
// With netplay only the host whose shared menu is ready drives the menu.
bool may_drive() {
  return !netplay() || (vexal_netplay_is_host() && vexal_netplay_menu_ready());
}
int slot_count() {
  return netplay() ? kVexalSlotCount - 1 : kVexalSlotCount;
}
bool is_quick(int slot) {
  return slot == kVexalSlotQuick;
}

void set_status(const char *text) {
  snprintf(s_status, sizeof s_status, "%s", text);
  s_dirty = 1;
}
// Status with the slot's shown number (index + 1).
void set_status_slot(const char *format, int slot) {
  snprintf(s_status, sizeof s_status, format, slot + 1);
  s_dirty = 1;
}

void slot_path(int slot, char *path, size_t size) {
  RtlSaveSlotPath(slot, path, size);
}
int64_t slot_file_size(int slot) {
  char path[256];
  slot_path(slot, path, sizeof path);
  return plat_file_size(path);
}

void scan_thumbs() {
  for (int slot = 0; slot < kVexalSlotCount; slot++) {
    char path[256], thumb[272];
    slot_path(slot, path, sizeof path);
    s_have_thumb[slot] =
        vexal_thumb_path(path, thumb, sizeof thumb) && vexal_thumb_read(thumb, s_thumbs[slot]);
  }
  s_thumbs_scanned = 1;
  s_dirty = 1;
}

// After a successful save of the slot: the picture of the moment as its
// thumbnail, then every thumbnail read again. Without a picture, a thumbnail
// left from an older state of the slot is removed rather than shown with it.
void slot_saved_steps(int slot) {
  int w = 0, h = 0;
  if (s_compose && s_compose(composed, kVexalSlotComposeCap, &w, &h) && w > 0 && h > 0 &&
      int64_t(w) * h <= kVexalSlotComposeCap)
    s_have_live_thumb = vexal_thumb_scale(s_live_thumb, composed, w, h) || s_have_live_thumb;
  char path[256], thumb[272];
  slot_path(slot, path, sizeof path);
  if (vexal_thumb_path(path, thumb, sizeof thumb)) {
    if (s_have_live_thumb)
      vexal_thumb_write(thumb, s_live_thumb);
    else
      plat_remove(thumb);
  }
  scan_thumbs();
}

void open_menu(const char *status) {
  s_open = 1;
  s_mirror = 0;
  set_status(status);
  s_thumbs_scanned = 0;
  s_repeat_dir = 0;
  s_dirty = 1;
}

void close_plain() {
  s_open = 0;
  s_mirror = 0;
  s_repeat_dir = 0;
  s_input_guard = s_prev_inputs;
  s_status[0] = 0;
  s_dirty = 1;
}

void select_slot(int slot) {
  s_selected = slot;
  s_status[0] = 0;
  s_dirty = 1;
  vexal_netplay_menu_cursor(s_selected);
}

void move(int dir) {
  const int n = slot_count();
  select_slot(((s_selected + dir) % n + n) % n);
}

void submit_local(int slot, bool save) {
  RtlEnsureSaveDir();
  char path[256];
  slot_path(slot, path, sizeof path);
  const bool quick = is_quick(slot);
  if (save) {
    if (RtlSaveSnapshot(path)) {
      slot_saved_steps(slot);
      if (quick) {
        set_status("QUICK STATE SAVED");
        vexal_osd_push("Quick state saved", 0);
      } else {
        set_status_slot("SAVED SLOT %02d", slot);
        vexal_osd_push_slot_saved(slot + 1);
      }
    } else if (quick) {
      set_status("QUICK SAVE FAILED");
    } else {
      set_status_slot("SAVE FAILED: SLOT %02d", slot);
    }
    return;
  }
  if (plat_file_size(path) <= 0) {
    if (quick) {
      set_status("QUICK SLOT IS EMPTY");
      vexal_osd_push("Quick slot is empty", 0);
    } else {
      set_status_slot("SLOT %02d IS EMPTY", slot);
      vexal_osd_push_slot_empty(slot + 1);
    }
    return;
  }
  if (RtlLoadSnapshot(path)) {
    if (quick)
      vexal_osd_push("Quick state loaded", 0);
    else
      vexal_osd_push_slot_loaded(slot + 1);
    vexal_savestate_menu_close();
  } else if (quick) {
    set_status("QUICK LOAD FAILED");
  } else {
    set_status_slot("LOAD FAILED: SLOT %02d", slot);
  }
}

void submit_netplay(int slot, bool save) {
  if (save) {
    set_status_slot(vexal_netplay_menu_save(slot) ? "SAVING SLOT %02d ON EVERY PEER"
                                                  : "BUSY - TRY AGAIN: SLOT %02d",
                    slot);
    return;
  }
  if (slot_file_size(slot) <= 0) {
    set_status_slot("SLOT %02d IS EMPTY", slot);
    return;
  }
  set_status_slot(vexal_netplay_menu_load(slot) ? "LOADING SLOT %02d ON EVERY PEER"
                                                : "BUSY - TRY AGAIN: SLOT %02d",
                  slot);
}

void submit(bool save) {
  if (netplay())
    submit_netplay(s_selected, save);
  else
    submit_local(s_selected, save);
}

// ---- Panel ----

constexpr int W = kVexalSlotPanelW, H = kVexalSlotPanelH;

void fill(int x, int y, int w, int h, uint32_t c) {
  vexal_ovl_fill_rect(s_panel, W, H, x, y, w, h, c);
}
void stroke(int x, int y, int w, int h, uint32_t c) {
  vexal_ovl_stroke_rect(s_panel, W, H, x, y, w, h, c);
}
void text(int x, int y, const char *t, uint32_t c, int scale = 1) {
  vexal_ovl_draw_text(s_panel, W, H, x, y, t, c, scale);
}

void draw_row(int slot, int y, bool selected) {
  fill(20, y, 472, 106, selected ? 0xff2b2830u : 0xff191d27u);
  stroke(20, y, 472, 106, selected ? 0xffffd24du : 0xff303746u);
  char label[24];  // "SLOT " and any int
  if (is_quick(slot))
    snprintf(label, sizeof label, "QUICK");
  else
    snprintf(label, sizeof label, "SLOT %02d", slot + 1);
  text(32, y + 14, label, selected ? 0xffffd24du : 0xffe2e5ebu);

  char path[256];
  slot_path(slot, path, sizeof path);
  const bool saved = plat_file_size(path) > 0;
  if (s_have_thumb[slot]) {
    vexal_thumb_draw(s_panel, W, H, 108, y + 3, 116, 100, s_thumbs[slot]);
    stroke(108, y + 3, 116, 100, 0xff3a4352u);
  } else {
    fill(108, y + 3, 116, 100, 0xff242a35u);
    stroke(108, y + 3, 116, 100, 0xff3a4352u);
    text(142, y + 46, saved ? "SAVED" : "NEW", saved ? 0xff9aa3b2u : 0xff707887u);
  }
  char date[32] = "NEW SLOT";
  const int64_t mtime = saved ? plat_file_mtime(path) : -1;
  if (mtime >= 0) {
    const time_t t = time_t(mtime);
    struct tm local;
    if (localtime_r(&t, &local)) strftime(date, sizeof date, "%Y-%m-%d %H:%M", &local);
  }
  text(242, y + 42, date, selected ? 0xffffffffu : 0xffb2b8c2u);
  if (selected) text(420, y + 84, "SELECT", 0xffffd24du);
}

void rasterize_panel() {
  fill(0, 0, W, H, 0xff0f1118u);
  fill(0, 0, W, 40, kVexalOvlPanelColor);
  text(20, 12, "SAVE STATES", 0xffffd24du, 2);
  text(384, 16, "SELECT+R MENU", 0xffb8bdc8u);
  if (!s_thumbs_scanned) scan_thumbs();

  const int n = slot_count();
  int first = s_selected - 1;
  if (first > n - kRowsShown) first = n - kRowsShown;
  if (first < 0) first = 0;
  char range[32];
  snprintf(range, sizeof range, "%02d-%02d / %02d", first + 1, first + kRowsShown, n);
  text(20, 42, range, 0xff7f8796u);
  for (int k = 0; k < kRowsShown; k++) {
    const int slot = first + k;
    if (slot >= n) break;
    draw_row(slot, 52 + 112 * k, slot == s_selected);
  }

  fill(0, 388, W, 60, kVexalOvlPanelColor);
  vexal_ovl_draw_button(s_panel, W, H, 20, 398, 'A', kVexalOvlButtonA);
  text(44, 402, "LOAD", 0xffe2e5ebu);
  vexal_ovl_draw_button(s_panel, W, H, 116, 398, 'X', kVexalOvlButtonX);
  text(140, 402, "SAVE", 0xffe2e5ebu);
  vexal_ovl_draw_button(s_panel, W, H, 212, 398, 'B', kVexalOvlButtonB);
  text(236, 402, "BACK", 0xffe2e5ebu);
  text(316, 402, "UP DOWN SLOT", 0xff7f8796u);
  text(20, 422,
       s_mirror ? "NETPLAY: THE HOST CONTROLS THIS MENU"
                : "KEYS: ARROWS SLOT  X LOAD  S SAVE  ESC BACK  Q QUICK",
       0xffb8bdc8u);
  if (s_status[0]) text(20, 436, s_status, 0xffffd24du);
  s_dirty = 0;
}

}  // namespace

int vexal_savestate_menu_poll_open(uint32_t pad) {
  const uint32_t prev = s_prev_inputs;
  s_prev_inputs = pad;
  if (s_open || (pad & kOpenCombo) != kOpenCombo || (prev & kOpenCombo) == kOpenCombo) return 0;
  return vexal_savestate_menu_open();
}

int vexal_savestate_menu_open() {
  if (s_open) return 0;
  if (netplay()) {
    if (!vexal_netplay_menu_open()) return 0;
    if (is_quick(s_selected)) s_selected = 0;
    open_menu("PAUSING EVERY PEER ON ONE FRAME...");
  } else {
    open_menu("");
  }
  return 1;
}

void vexal_savestate_menu_poll_nav(uint32_t pad, uint32_t now_ms) {
  if (!may_drive() || !s_open) {
    s_prev_inputs = pad;
    return;
  }
  const uint32_t pressed = pad & ~s_prev_inputs;
  s_prev_inputs = pad;
  if (((pressed & kOpenCombo) && (pad & kOpenCombo) == kOpenCombo) || (pressed & kBtnB)) {
    vexal_savestate_menu_close();
    return;
  }
  if (pressed & kBtnA) {
    submit(false);
    return;
  }
  if (pressed & kBtnX) {
    submit(true);
    return;
  }
  const int dir = (pad & kBtnDown) ? 1 : (pad & kBtnUp) ? -1 : 0;
  if (dir == 0) {
    s_repeat_dir = 0;
    return;
  }
  if (dir != s_repeat_dir) {
    move(dir);
    s_repeat_dir = dir;
    s_repeat_next = now_ms + kRepeatFirstMs;
  } else if (int32_t(now_ms - s_repeat_next) >= 0) {
    move(dir);
    s_repeat_next = now_ms + kRepeatNextMs;
  }
}

void vexal_savestate_menu_handle_key(int32_t key, int repeat) {
  if (!s_open || repeat || !may_drive()) return;
  if (key == 8 || key == 27) {
    vexal_savestate_menu_close();
  } else if (key >= '1' && key <= '9') {
    select_slot(key - '1');
  } else if (key == '0') {
    select_slot(9);
  } else if (key == '-') {
    select_slot(10);
  } else if (key == '=') {
    select_slot(11);
  } else if (key == 'q' && !netplay()) {
    select_slot(kVexalSlotQuick);
  }
}

uint32_t vexal_savestate_menu_filter_guest_input(uint32_t pad) {
  s_input_guard &= pad;
  return pad & ~s_input_guard;
}

void vexal_savestate_menu_close() {
  if (netplay() && vexal_netplay_menu_paused()) {
    if (vexal_netplay_is_host()) vexal_netplay_menu_close();
    return;
  }
  close_plain();
}

int vexal_savestate_menu_is_open() {
  return s_open;
}
int vexal_savestate_menu_selected() {
  return s_selected;
}

int vexal_savestate_menu_overlay_image(const uint32_t **pixels, int *w, int *h) {
  if (!s_open) {
    if (pixels) *pixels = nullptr;
    if (w) *w = 0;
    if (h) *h = 0;
    return 0;
  }
  if (s_dirty) rasterize_panel();
  if (pixels) *pixels = s_panel;
  if (w) *w = W;
  if (h) *h = H;
  return 1;
}

void vexal_savestate_menu_note_frame(const uint32_t *pixels, int w, int h) {
  if (!pixels || w < 1 || h < 1) return;
  if (s_open && !(netplay() && !vexal_netplay_menu_ready())) return;
  if (vexal_thumb_scale(s_live_thumb, pixels, w, h)) s_have_live_thumb = 1;
}

void vexal_savestate_menu_set_compose(VexalSlotComposeFn fn) {
  s_compose = fn;
}

void vexal_savestate_menu_note_slot_saved(int slot) {
  if (slot < 0 || slot >= kVexalSlotCount) return;
  char path[256], thumb[272];
  slot_path(slot, path, sizeof path);
  if (s_have_live_thumb && vexal_thumb_path(path, thumb, sizeof thumb))
    vexal_thumb_write(thumb, s_live_thumb);
  scan_thumbs();
}

void vexal_savestate_menu_viewport(int win_w, int win_h, int *x, int *y, int *w, int *h) {
  int vx = 0, vy = 0, vw = 0, vh = 0;
  if (win_w > 0 && win_h > 0) {
    if (int64_t(3) * win_w > int64_t(4) * win_h) {
      vh = win_h;
      vw = int(int64_t(4) * win_h / 3);
      vx = (win_w - vw) / 2;
    } else {
      vw = win_w;
      vh = int(int64_t(3) * win_w / 4);
      vy = (win_h - vh) / 2;
    }
  }
  if (x) *x = vx;
  if (y) *y = vy;
  if (w) *w = vw;
  if (h) *h = vh;
}

int vexal_savestate_menu_netplay_show() {
  if (is_quick(s_selected)) s_selected = 0;
  if (!s_open) {
    s_open = 1;
    s_repeat_dir = 0;
    s_status[0] = 0;
  }
  s_thumbs_scanned = 0;
  s_dirty = 1;
  s_mirror = vexal_netplay_is_host() ? 0 : 1;
  if (!s_mirror) vexal_netplay_menu_cursor(s_selected);
  return s_mirror;
}

void vexal_savestate_menu_netplay_hide() {
  if (s_open) close_plain();
}

void vexal_savestate_menu_netplay_cursor(int slot) {
  if (slot < 0 || slot >= kVexalSlotCount - 1) return;
  s_selected = slot;
  s_status[0] = 0;
  s_dirty = 1;
}

void vexal_savestate_menu_netplay_status(const char *format, int slot) {
  if (format) set_status_slot(format, slot);
  s_thumbs_scanned = 0;
  s_dirty = 1;
}

int vexal_savestate_menu_netplay_write_slot(int slot) {
  if (slot < 0 || slot >= kVexalSlotCount - 1) return 0;
  RtlEnsureSaveDir();
  char path[256];
  slot_path(slot, path, sizeof path);
  if (!RtlSaveSnapshot(path)) return 0;
  slot_saved_steps(slot);
  return 1;
}

const char *vexal_savestate_menu_status() {
  return s_status;
}
int vexal_savestate_menu_has_thumb(int slot) {
  return slot >= 0 && slot < kVexalSlotCount ? s_have_thumb[slot] : 0;
}

void vexal_savestate_menu_reset() {
  s_open = s_selected = s_mirror = 0;
  s_status[0] = 0;
  s_dirty = 1;
  s_prev_inputs = s_input_guard = 0;
  s_repeat_dir = 0;
  s_repeat_next = 0;
  s_compose = nullptr;
  s_have_live_thumb = 0;
  memset(s_have_thumb, 0, sizeof s_have_thumb);
  s_thumbs_scanned = 0;
}

bool vexal_savestate_menu_host_frame(uint32_t pad, uint32_t now_ms, uint32_t *guest) {
  bool runs = false;
  if (s_open)
    vexal_savestate_menu_poll_nav(pad, now_ms);
  else
    runs = !vexal_savestate_menu_poll_open(pad);
  runs = runs && !s_open;
  const uint32_t seen = vexal_savestate_menu_filter_guest_input(pad);
  if (guest) *guest = runs ? seen : 0;
  return runs;
}
