#include "host/vexal_rewind.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/vexal_overlay_draw.h"
#include "host/vexal_thumbnail.h"
#include "runtime/savestate.h"

namespace {

constexpr uint64_t kMeasureScratch = 2097152;
constexpr int kMinDepth = 4, kMaxDepth = 240, kMaxInterval = 60;
constexpr int kDefaultDepth = 60, kDefaultInterval = 6;
constexpr int kCells = 6;

struct RewindEntry {
  uint8_t *blob;
  uint64_t size;
  uint64_t capacity;
  uint32_t thumb[kVexalThumbPixels];
  int has_thumb;
  int valid;
};

int s_host_enabled = -1;
int s_host_depth = 0, s_host_interval = 0;
int s_configured = 0;
int s_enabled = 1;
int s_depth = kDefaultDepth;
int s_interval = kDefaultInterval;

RewindEntry *s_ring = nullptr;
int s_head = 0, s_count = 0, s_frame_tick = 0;
uint64_t s_blob_size = 0;

int s_open = 0, s_sel = 0;
uint32_t s_live_thumb[kVexalThumbPixels];
int s_have_live_thumb = 0;
uint32_t s_strip[kVexalRewindStripW * kVexalRewindStripH];

// Entry holding the snapshot of the given age (0 = newest).
RewindEntry &entry_of_age(int age) {
  int index = s_head - 1 - age;
  while (index < 0) index += s_depth;
  return s_ring[index % s_depth];
}

bool env_set(const char *name, const char **value) {
  *value = getenv(name);
  return *value && (*value)[0];
}

void free_ring() {
  if (s_ring)
    for (int i = 0; i < s_depth; i++) free(s_ring[i].blob);
  free(s_ring);
  s_ring = nullptr;
}

// Measures one snapshot once; false while it cannot be measured.
bool measure() {
  if (s_blob_size) return true;
  uint8_t *scratch = static_cast<uint8_t *>(malloc(kMeasureScratch));
  if (!scratch) return false;
  const uint64_t n = RtlSaveSnapshotToMemory(scratch, kMeasureScratch);
  free(scratch);
  if (n == 0) return false;
  s_blob_size = n;
  fprintf(stderr, "[vexal_rewind] snapshot is %zu bytes; ring is %.1f MB\n", size_t(n),
          double(s_depth) * double(n) / 1048576.0);
  return true;
}

// ---- Strip ----

constexpr int W = kVexalRewindStripW, H = kVexalRewindStripH;

void fill(int x, int y, int w, int h, uint32_t c) {
  vexal_ovl_fill_rect(s_strip, W, H, x, y, w, h, c);
}
void stroke(int x, int y, int w, int h, uint32_t c) {
  vexal_ovl_stroke_rect(s_strip, W, H, x, y, w, h, c);
}
void text(int x, int y, const char *t, uint32_t c, int scale) {
  vexal_ovl_draw_text(s_strip, W, H, x, y, t, c, scale);
}

void draw_strip() {
  fill(0, 0, W, H, 0xe0101014u);
  text(12, 10, "REWIND", 0xffffd24du, 2);

  char label[32];
  const int len = vexal_rewind_time_label(vexal_rewind_selected_seconds(), label, sizeof label);
  text(500 - 16 * len, 10, label, 0xffe2e5ebu, 2);

  fill(12, 30, 488, 4, 0xff303030u);
  if (s_count > 1) {
    const int p = s_sel * 488 / (s_count - 1);
    const int lit = 488 - p < 2 ? 2 : 488 - p;
    fill(12, 30, lit, 4, 0xffe0e0e0u);
  }

  int first = s_sel - 3 < 0 ? 0 : s_sel - 3;
  if (first + kCells > s_count) first = s_count - kCells < 0 ? 0 : s_count - kCells;
  for (int j = 0; j < kCells; j++) {
    const int age = first + kCells - 1 - j;
    if (age >= s_count) continue;
    const int x = 11 + 78 * j;
    const RewindEntry &e = entry_of_age(age);
    if (e.has_thumb)
      vexal_thumb_draw(s_strip, W, H, x + 1, 42, 72, 63, e.thumb);
    else
      fill(x + 1, 42, 72, 63, 0xff202028u);
    if (age == s_sel) {
      stroke(x, 41, 74, 65, 0xffffffffu);
      stroke(x + 1, 42, 72, 63, 0xffffffffu);
    } else {
      stroke(x, 41, 74, 65, 0xff404048u);
    }
  }

  fill(0, 132, W, 44, kVexalOvlPanelColor);
  vexal_ovl_draw_button(s_strip, W, H, 12, 145, 'A', kVexalOvlButtonA);
  text(36, 150, "SELECT", 0xffe2e5ebu, 1);
  vexal_ovl_draw_button(s_strip, W, H, 120, 145, 'B', kVexalOvlButtonB);
  text(144, 150, "BACK", 0xffe2e5ebu, 1);
}

}  // namespace

int vexal_rewind_set_defaults(int allowed, int depth, int interval) {
  s_host_enabled = allowed ? 1 : 0;
  if (depth > 0) s_host_depth = depth;
  if (interval > 0) s_host_interval = interval;
  return s_host_enabled;
}

void vexal_rewind_configure() {
  if (s_configured) return;
  s_configured = 1;
  const int defaultDepth = s_host_depth > 0 ? s_host_depth : kDefaultDepth;
  const int defaultInterval = s_host_interval > 0 ? s_host_interval : kDefaultInterval;
  const char *v = nullptr;
  if (!s_host_enabled || (env_set("VIDIDUDURAV_REWIND", &v) && v[0] == '0')) {
    s_enabled = 0;
    return;
  }
  s_depth = defaultDepth;
  if (env_set("VIDIDUDURAV_REWIND_DEPTH", &v)) {
    s_depth = atoi(v);
    if (s_depth < kMinDepth) s_depth = kMinDepth;
    if (s_depth > kMaxDepth) s_depth = kMaxDepth;
  }
  s_interval = defaultInterval;
  if (env_set("VIDIDUDURAV_REWIND_INTERVAL", &v)) {
    s_interval = atoi(v);
    if (s_interval <= 0) s_interval = 1;
    if (s_interval > kMaxInterval) s_interval = kMaxInterval;
  }
  s_ring = static_cast<RewindEntry *>(calloc(size_t(s_depth), sizeof(RewindEntry)));
  if (!s_ring) {
    fprintf(stderr, "[vexal_rewind] could not allocate %d slots; disabled\n", s_depth);
    s_enabled = 0;
    return;
  }
  fprintf(stderr, "[vexal_rewind] %d snapshots every %d frames (%.1fs of history)\n", s_depth,
          s_interval, double(s_depth) * double(s_interval) / 60.0);
}

void vexal_rewind_shutdown() {
  free_ring();
  s_head = s_count = s_frame_tick = 0;
  s_sel = 0;
  s_blob_size = 0;
  s_have_live_thumb = 0;
  s_open = 0;
  s_enabled = 1;
  s_configured = 0;
}

int vexal_rewind_enabled() {
  return s_enabled && s_ring ? 1 : 0;
}

void vexal_rewind_note_frame() {
  if (!s_enabled || !s_ring || s_open) return;
  if (++s_frame_tick < s_interval) return;
  s_frame_tick = 0;
  if (!measure()) return;
  RewindEntry &e = s_ring[s_head];
  if (!e.blob) {
    const uint64_t capacity = s_blob_size + s_blob_size / 8 + 4096;
    e.blob = static_cast<uint8_t *>(malloc(size_t(capacity)));
    if (!e.blob) return;
    e.capacity = capacity;
  }
  const uint64_t n = RtlSaveSnapshotToMemory(e.blob, e.capacity);
  if (n == 0) {
    // The buffer may hold part of the new state now: the entry is no longer
    // usable, and when it was the oldest kept snapshot it is no longer offered.
    if (e.valid && s_count == s_depth) s_count--;
    e.valid = 0;
    e.has_thumb = 0;
    return;
  }
  e.size = n;
  e.valid = 1;
  e.has_thumb = s_have_live_thumb;
  if (s_have_live_thumb) memcpy(e.thumb, s_live_thumb, sizeof e.thumb);
  s_head = (s_head + 1) % s_depth;
  if (s_count < s_depth) s_count++;
}

void vexal_rewind_note_framebuffer(const uint32_t *pixels, int w, int h) {
  if (!s_enabled || !s_ring || s_open || !pixels || w <= 0 || h <= 0) return;
  if (vexal_thumb_scale(s_live_thumb, pixels, w, h)) s_have_live_thumb = 1;
}

int vexal_rewind_open() {
  if (!vexal_rewind_enabled() || s_count < 2) return 0;
  s_open = 1;
  s_sel = 0;
  return 1;
}

int vexal_rewind_is_open() {
  return s_open;
}

int vexal_rewind_step(int direction) {
  if (!s_open) return 0;
  if (direction < 0) {
    if (s_sel < s_count - 1) s_sel++;
  } else if (s_sel > 0) {
    s_sel--;
  }
  return s_sel;
}

float vexal_rewind_selected_seconds() {
  return float(s_sel) * float(s_interval) / 60.0f;
}

void vexal_rewind_commit() {
  if (s_sel < 0 || s_sel >= s_count) {
    vexal_rewind_close();
    return;
  }
  if (!s_open) return;
  const int sel = s_sel;
  s_open = 0;
  const RewindEntry &e = entry_of_age(sel);
  if (!e.valid) {
    s_sel = 0;
    return;
  }
  // A refused load leaves the machine as it was (the machine core restores its
  // own copy), and the ring stays as it is.
  if (!RtlLoadSnapshotFromMemory(e.blob, e.size)) {
    fprintf(stderr, "[vexal_rewind] snapshot %d refused; staying put\n", sel);
    s_sel = 0;
    return;
  }
  s_count -= sel;
  s_head = ((s_head - sel) % s_depth + s_depth) % s_depth;
  s_sel = 0;
  s_frame_tick = 0;
}

void vexal_rewind_close() {
  s_open = 0;
  s_sel = 0;
}

int vexal_rewind_overlay_image(const uint32_t **pixels, int *w, int *h) {
  if (!s_open) {
    if (pixels) *pixels = nullptr;
    if (w) *w = 0;
    if (h) *h = 0;
    return 0;
  }
  draw_strip();
  if (pixels) *pixels = s_strip;
  if (w) *w = W;
  if (h) *h = H;
  return 1;
}

int vexal_rewind_time_label(float seconds, char *out, int size) {
  int whole = int(seconds);
  int tenths = int((seconds - float(whole)) * 10.0f + 0.5f);
  if (tenths >= 10) {
    whole += 1;
    tenths = 0;
  }
  const int n = snprintf(out, size_t(size), "-%d.%dS", whole, tenths);
  return n < 0 ? 0 : (n < size ? n : size - 1);
}

int vexal_rewind_depth() {
  return s_depth;
}
int vexal_rewind_interval() {
  return s_interval;
}
int vexal_rewind_count() {
  return s_count;
}
int vexal_rewind_selected() {
  return s_sel;
}
uint64_t vexal_rewind_snapshot_size() {
  return s_blob_size;
}
