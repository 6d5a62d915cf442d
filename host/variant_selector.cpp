#include "host/variant_selector.h"

#include <cstdio>
#include <cstring>

#include "host/content_variants.h"
#include "host/vexal_overlay_draw.h"

namespace {

constexpr uint32_t kB = 1u << 0, kY = 1u << 1, kStart = 1u << 3, kUp = 1u << 4, kDown = 1u << 5,
                   kLeft = 1u << 6, kRight = 1u << 7, kA = 1u << 8, kX = 1u << 9;
constexpr uint32_t kWramMask = 0x1FFFF;

ContentVariant *s_group[kContentVariantCapacity];
int s_group_count = 0;
int s_highlight = 0;
int s_profile = 1;
int s_visible = 0;
int s_prev = 0;
int s_guard = 0;
int s_frame = 0;
int s_switch_pending = 0;
// The confirmed variant is kept by id: the registry may move records (clearing
// declared variants) before the switch is taken.
char s_switch_id[64] = "";
int s_switch_profile = 1;

void build_group() {
  s_group_count = 0;
  ContentVariant *active = vexal_variant_active();
  if (!active) return;
  for (uint32_t i = 0; i < vexal_variant_count() && s_group_count < int(kContentVariantCapacity);
       ++i) {
    ContentVariant *v = vexal_variant_at(i);
    if (strcmp(v->selector_group, active->selector_group) != 0) continue;
    int at = s_group_count;
    while (at > 0 && s_group[at - 1]->selector_order > v->selector_order) {
      s_group[at] = s_group[at - 1];
      --at;
    }
    s_group[at] = v;
    ++s_group_count;
  }
}

int active_index() {
  ContentVariant *active = vexal_variant_active();
  for (int i = 0; i < s_group_count; ++i)
    if (s_group[i] == active) return i;
  return -1;
}

bool bar_open(const uint8_t *wram) {
  ContentVariant *active = vexal_variant_active();
  return s_group_count >= 2 && active && active->selector_wram_enabled && wram &&
         active->selector_wram_address <= kWramMask &&
         wram[active->selector_wram_address] == active->selector_wram_value;
}

void upper(char *dst, size_t size, const char *src) {
  size_t n = 0;
  for (; src[n] && n + 1 < size; ++n) {
    char c = src[n];
    dst[n] = c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
  }
  dst[n] = 0;
}

}  // namespace

void vexal_variant_selector_sync() {
  build_group();
  int a = active_index();
  s_highlight = a >= 0 ? a : 0;
  s_profile = vexal_variant_active_profile();
  s_switch_pending = 0;
  s_switch_id[0] = 0;
  s_guard = 0;
}

uint32_t vexal_variant_selector_filter_input(uint32_t pad, const uint8_t *wram) {
  ++s_frame;
  build_group();
  const uint32_t cur = pad & 0xFFF;
  uint32_t guard = uint32_t(s_guard) & cur;
  const uint32_t pressed = cur & ~uint32_t(s_prev);
  s_prev = int(cur);
  const int a = active_index();

  if (!bar_open(wram)) {
    s_visible = 0;
    if (a >= 0) s_highlight = a;
    s_guard = int(guard);
    return pad & ~guard;
  }

  s_visible = 1;
  if (s_highlight >= s_group_count) s_highlight = 0;
  const int count = s_group_count;
  if (pressed & (kLeft | kRight)) {
    if (pressed & kLeft) {
      s_highlight = (s_highlight - 1 + count) % count;
      guard |= kLeft;
    } else {
      s_highlight = (s_highlight + 1) % count;
      guard |= kRight;
    }
    s_profile = s_highlight == a ? vexal_variant_active_profile() : 1;
  } else if (s_highlight == a) {
    // The active variant: only switching away is offered.
  } else if (pressed & kUp) {
    s_profile = s_profile <= 1 ? kContentVariantProfiles : s_profile - 1;
    guard |= kUp;
  } else if (pressed & kDown) {
    s_profile = s_profile >= kContentVariantProfiles ? 1 : s_profile + 1;
    guard |= kDown;
  } else if (pressed & (kA | kStart)) {
    ContentVariant *v = s_group[s_highlight];
    if (v->ready) {
      s_switch_pending = 1;
      snprintf(s_switch_id, sizeof s_switch_id, "%s", v->id);
      s_switch_profile = s_profile;
    }
    guard |= pressed & (kA | kStart);
  } else if (pressed & (kB | kY | kX)) {
    if (a != -1) s_highlight = a;
    s_profile = vexal_variant_active_profile();
    guard |= pressed & (kB | kY | kX);
  }
  s_guard = int(guard);
  if (s_highlight == a) return pad & ~guard;
  return pad & ~(guard | kVariantSelectorButtons);
}

int vexal_variant_selector_take_switch(ContentVariant **out_variant, int *out_profile) {
  if (!s_switch_pending) return 0;
  s_switch_pending = 0;
  ContentVariant *v = vexal_variant_find(s_switch_id);
  s_switch_id[0] = 0;
  if (!v) return 0;
  if (out_variant) *out_variant = v;
  if (out_profile) *out_profile = s_switch_profile;
  return 1;
}

int vexal_variant_selector_visible() {
  return s_visible;
}
int vexal_variant_selector_highlight_index() {
  return s_highlight;
}
int vexal_variant_selector_highlight_profile() {
  return s_profile;
}

void vexal_variant_selector_draw(uint32_t *pixels, int pitch, int width, int height) {
  if (!s_visible || !pixels || width <= 0 || height <= 0 || s_highlight >= s_group_count) return;
  // The drawer clips to the row stride; the bar itself spans the visible width.
  const int stride = pitch / 4;
  if (stride < width) return;
  const bool big = width >= 512;
  const int scale = big ? 2 : 1;
  const int bar_top = big ? 8 : 4, bar_height = big ? 52 : 26;
  const int line1 = big ? 14 : 7, line2 = big ? 34 : 17;
  const int dot_y = big ? 54 : 27, dot_w = big ? 8 : 4, dot_h = big ? 4 : 2,
            dot_step = big ? 12 : 6;
  const int a = active_index();
  const ContentVariant *v = s_group[s_highlight];
  const bool on_active = s_highlight == a;

  vexal_ovl_fill_rect(pixels, stride, height, 0, bar_top, width, bar_height, 0xC0101018u);

  char text[160];
  upper(text, 96, v->display_name);
  int len = int(strlen(text));
  int x = (width - 8 * scale * len) / 2;
  vexal_ovl_draw_text(pixels, stride, height, x, line1, text, on_active ? 0xFF6BE06Bu : 0xFFF0F0F0u,
                      scale);
  if (s_group_count >= 2 && (!on_active || (s_frame & 16))) {
    vexal_ovl_draw_text(pixels, stride, height, x - 16 * scale, line1, "<", 0xFFFFD24Du, scale);
    vexal_ovl_draw_text(pixels, stride, height, x + 8 * scale * len + 8 * scale, line1, ">",
                        0xFFFFD24Du, scale);
  }

  char line[160];
  uint32_t color;
  if (on_active) {
    snprintf(line, sizeof line, "PLAYING  PROFILE %d", vexal_variant_active_profile());
    color = 0xFF8A8A96u;
  } else if (v->ready) {
    snprintf(line, sizeof line, "PROFILE %d/%d  A: PLAY  B: BACK", s_profile,
             kContentVariantProfiles);
    color = 0xFFF0F0F0u;
  } else {
    snprintf(line, sizeof line, "%s", v->status);
    color = 0xFFFF8A6Bu;
  }
  upper(text, sizeof text, line);
  len = int(strlen(text));
  x = (width - 8 * scale * len) / 2;
  if (x < 0) x = 0;
  vexal_ovl_draw_text(pixels, stride, height, x, line2, text, color, scale);

  const int start = (width - 6 * scale * s_group_count) / 2;
  for (int i = 0; i < s_group_count; ++i)
    vexal_ovl_fill_rect(pixels, stride, height, start + i * dot_step, dot_y, dot_w, dot_h,
                        i == s_highlight ? 0xFFFFD24Du : 0xFF8A8A96u);
}

void vexal_variant_selector_reset() {
  s_group_count = 0;
  s_highlight = 0;
  s_profile = 1;
  s_visible = 0;
  s_prev = 0;
  s_guard = 0;
  s_frame = 0;
  s_switch_pending = 0;
  s_switch_id[0] = 0;
  s_switch_profile = 1;
}
