// Enhancements around the GSU core for a presenting host: program-address hooks
// with a redirect, replays of the current job on a private copy, the
// presentation replay re-run after a chosen job, and the widescreen re-render
// of a chosen job with its horizontal limits widened into planes of its own.
// Replays work on copies: the real job, the game RAM and what the main CPU
// sees never change.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "hw/superfx_internal.h"

namespace {

uint16_t read_word(const uint8_t *ram, uint32_t size, uint16_t offset) {
  if (!ram || uint32_t(offset) + 1 >= size) return 0;
  return uint16_t(ram[offset] | ram[offset + 1] << 8);
}
void write_word(uint8_t *ram, uint32_t size, uint16_t offset, uint16_t value) {
  if (!ram || uint32_t(offset) + 1 >= size) return;
  ram[offset] = uint8_t(value);
  ram[offset + 1] = uint8_t(value >> 8);
}

// Turns a byte copy of a live record into a private one running on ram: it
// owns nothing, runs no automatic feature and shares no list with the live chip.
void make_private(SuperFx *copy, uint8_t *ram) {
  copy->ram = ram;
  copy->presentation = nullptr;
  copy->enhancement_mode = kGsuModeNone;
  copy->wide_capture_armed = copy->wide_render_pending = copy->wide_recording = 0;
  copy->redirect_pending = 0;
  copy->hooks = nullptr;
  copy->hook_count = copy->hook_capacity = 0;
  copy->wide_front = copy->wide_front_mask = copy->wide_back = copy->wide_back_mask = nullptr;
  copy->wide_snapshot = nullptr;
  copy->wide_ram_snapshot = nullptr;
}

void free_wide_buffers(SuperFx *g) {
  free(g->wide_front);
  free(g->wide_front_mask);
  free(g->wide_back);
  free(g->wide_back_mask);
  free(g->wide_snapshot);
  free(g->wide_ram_snapshot);
  g->wide_front = g->wide_front_mask = g->wide_back = g->wide_back_mask = nullptr;
  g->wide_snapshot = nullptr;
  g->wide_ram_snapshot = nullptr;
}

bool alloc_wide_buffers(SuperFx *g) {
  g->wide_front = static_cast<uint8_t *>(calloc(kGsuWidePlaneBytes, 1));
  g->wide_front_mask = static_cast<uint8_t *>(calloc(kGsuWidePlaneBytes, 1));
  g->wide_back = static_cast<uint8_t *>(calloc(kGsuWidePlaneBytes, 1));
  g->wide_back_mask = static_cast<uint8_t *>(calloc(kGsuWidePlaneBytes, 1));
  g->wide_snapshot = static_cast<SuperFx *>(calloc(1, sizeof(SuperFx)));
  g->wide_ram_snapshot = static_cast<uint8_t *>(calloc(g->ram_size ? g->ram_size : 1, 1));
  if (g->wide_front && g->wide_front_mask && g->wide_back && g->wide_back_mask &&
      g->wide_snapshot && g->wide_ram_snapshot) {
    return true;
  }
  free_wide_buffers(g);
  return false;
}

void disarm_presentation(SuperFx *g) {
  if (g->presentation) g->presentation->armed = g->presentation->run_pending = 0;
}

void copy_ram(uint8_t *dst, const SuperFx *g) {
  if (g->ram && g->ram_size) memcpy(dst, g->ram, g->ram_size);
}

void capture_presentation(SuperFx *g) {
  SuperFxPresentationReplay *p = g->presentation;
  if (!p || !p->capture || g->pbr != p->trigger_pbr || g->r[15].value != p->trigger_pc) return;
  p->copy = *g;
  copy_ram(p->ram_copy, g);
  make_private(&p->copy, p->ram_copy);
  p->armed = p->capture(p->user, g, p->ram_copy) ? 1 : 0;
  p->run_pending = 0;
}

void capture_widescreen(SuperFx *g) {
  if (!g->wide_side || g->pbr != g->wide_trigger_pbr || g->r[15].value != g->wide_trigger_pc ||
      !g->wide_front || !g->wide_snapshot || !g->wide_ram_snapshot) {
    return;
  }
  // Offsets that do not name a whole word of game RAM never trigger.
  if (uint32_t(g->wide_shift_offset) + 1 >= g->ram_size ||
      uint32_t(g->wide_limit_offset) + 1 >= g->ram_size) {
    return;
  }
  g->wide_shift_value = read_word(g->ram, g->ram_size, g->wide_shift_offset);
  g->wide_limit_value = read_word(g->ram, g->ram_size, g->wide_limit_offset);
  const uint32_t width = uint32_t(g->wide_limit_value) + 2u * g->wide_side + 1u;
  if (g->wide_limit_value < g->wide_shift_value || width > kGsuWideMaxWidth) return;
  g->wide_width = uint16_t(width);
  *g->wide_snapshot = *g;
  copy_ram(g->wide_ram_snapshot, g);
  g->wide_capture_armed = 1;
}

}  // namespace

namespace gsu {

bool check_hooks(SuperFx *g) {
  const SuperFxPcHook *hook = nullptr;
  for (unsigned i = 0; i < g->hook_count; i++) {
    if (g->hooks[i].pc24 == g->current_pc24) {
      hook = &g->hooks[i];
      break;
    }
  }
  if (!hook) return false;
  const SuperFxHookFn callback = hook->callback;
  void *user = hook->user;
  g->redirect_pending = 0;
  callback(g, g->current_pc24, user);
  if (!g->redirect_pending) return false;
  g->redirect_pending = 0;
  g->current_pc24 = uint32_t(g->pbr) << 16 | g->redirect_pc;
  g->prefetch = fetch(g, g->redirect_pc);
  g->r[15].value = uint16_t(g->redirect_pc + 1);
  g->r[15].modified = 0;
  return true;
}

void job_started(SuperFx *g) {
  if (g->enhancement_mode == kGsuModePresentation) capture_presentation(g);
  if (g->enhancement_mode == kGsuModeWidescreen) capture_widescreen(g);
}

void service_pending(SuperFx *g) {
  if (SuperFxPresentationReplay *p = g->presentation; p && p->run_pending) {
    p->run_pending = 0;
    const bool finished = run_to_stop(&p->copy, kGsuReplayStepLimit);
    if (p->done) p->done(p->user, finished ? &p->copy : nullptr);
  }
  if (g->wide_render_pending) {
    g->wide_render_pending = 0;
    if (g->wide_front) memset(g->wide_front, 0, kGsuWidePlaneBytes);
    if (g->wide_front_mask) memset(g->wide_front_mask, 0, kGsuWidePlaneBytes);
    g->wide_frame_ready = uint8_t(render_widescreen_frame(g));
  }
}

void reset_enhancements(SuperFx *g) {
  disarm_presentation(g);
}

void free_enhancements(SuperFx *g) {
  free(g->hooks);
  g->hooks = nullptr;
  g->hook_count = g->hook_capacity = 0;
  free_wide_buffers(g);
  if (g->presentation) {
    free(g->presentation->ram_copy);
    free(g->presentation);
    g->presentation = nullptr;
  }
}

}  // namespace gsu

int superfx_set_pc_hook(SuperFx *g, uint32_t pc24, SuperFxHookFn callback, void *user) {
  if (!g) return 0;
  pc24 &= 0xFFFFFF;
  for (unsigned i = 0; i < g->hook_count; i++) {
    if (g->hooks[i].pc24 != pc24) continue;
    if (callback) {
      g->hooks[i].callback = callback;
      g->hooks[i].user = user;
    } else {
      g->hooks[i] = g->hooks[g->hook_count - 1];
      g->hook_count--;
    }
    return 1;
  }
  if (!callback) return 1;
  if (g->hook_count == g->hook_capacity) {
    if (g->hook_count == 0xFFFF) return 0;
    const uint32_t capacity = g->hook_count ? uint32_t(g->hook_count) * 2 : 8;
    const uint16_t clipped = uint16_t(capacity > 0xFFFF ? 0xFFFF : capacity);
    void *grown = realloc(g->hooks, clipped * sizeof(SuperFxPcHook));
    if (!grown) return 0;
    g->hooks = static_cast<SuperFxPcHook *>(grown);
    g->hook_capacity = clipped;
  }
  g->hooks[g->hook_count++] = SuperFxPcHook{pc24, callback, user};
  return 1;
}

void superfx_clear_pc_hooks(SuperFx *g) {
  if (g) g->hook_count = 0;
}

void superfx_hook_redirect(SuperFx *g, uint16_t address) {
  g->redirect_pending = 1;
  g->redirect_pc = address;
}

uint16_t superfx_reg(SuperFx *g, int n) {
  return g->r[n & 15].value;
}

void superfx_set_reg(SuperFx *g, int n, uint16_t value) {
  g->r[n & 15].value = value;
  if ((n & 15) == 14) gsu::schedule_rom_latch(g);
}

uint8_t superfx_ram_peek(SuperFx *g, uint16_t address) {
  if (g->ram_wait && g->ram_write_address == address) return g->ram_write_byte;
  if (!g->ram || !g->ram_size) return 0;
  return g->ram[((uint32_t(g->rambr) & 1) << 16 | address) & g->ram_mask];
}

int superfx_replay_snapshot_with_hooks(SuperFx *live, uint8_t *ram, SuperFx *out,
                                       const SuperFxPcHook *hooks, int count) {
  if (!live || !ram || !out || out == live || ram == live->ram ||
      live->enhancement_mode != kGsuModePresentation) {
    return 0;
  }
  if (count < 0 || count > 0xFFFF || (count > 0 && !hooks)) return 0;
  SuperFxPcHook *own = nullptr;
  if (count > 0) {
    own = static_cast<SuperFxPcHook *>(malloc(size_t(count) * sizeof(SuperFxPcHook)));
    if (!own) return 0;
    for (int i = 0; i < count; i++) {
      if (!hooks[i].callback) {
        free(own);
        return 0;
      }
      own[i] = SuperFxPcHook{hooks[i].pc24 & 0xFFFFFF, hooks[i].callback, hooks[i].user};
    }
  }
  *out = *live;
  make_private(out, ram);
  out->hooks = own;
  out->hook_count = out->hook_capacity = uint16_t(count);
  const bool finished = gsu::run_to_stop(out, kGsuReplayStepLimit);
  free(out->hooks);
  out->hooks = nullptr;
  out->hook_count = out->hook_capacity = 0;
  return finished ? 1 : 0;
}

int superfx_replay_snapshot(SuperFx *live, uint8_t *ram, SuperFx *out) {
  return superfx_replay_snapshot_with_hooks(live, ram, out, nullptr, 0);
}

int superfx_set_presentation_replay(SuperFx *g, uint8_t pbr, uint16_t pc, SuperFxCaptureFn capture,
                                    SuperFxDoneFn done, void *user) {
  if (!g || g->enhancement_mode != kGsuModePresentation) return 0;
  SuperFxPresentationReplay *p = g->presentation;
  if (!p) {
    p = static_cast<SuperFxPresentationReplay *>(calloc(1, sizeof *p));
    uint8_t *ram = static_cast<uint8_t *>(calloc(g->ram_size ? g->ram_size : 1, 1));
    if (!p || !ram) {
      free(p);
      free(ram);
      return 0;
    }
    p->ram_copy = ram;
    p->ram_copy_size = g->ram_size;
    g->presentation = p;
  }
  if (p->trigger_pbr != pbr || p->trigger_pc != pc || p->capture != capture || p->done != done ||
      p->user != user) {
    p->armed = p->run_pending = 0;
  }
  p->trigger_pbr = pbr;
  p->trigger_pc = pc;
  p->capture = capture;
  p->done = done;
  p->user = user;
  return 1;
}

void superfx_set_enhancement_mode(SuperFx *g, uint32_t mode) {
  if (!g) return;
  if (mode >= 3) mode = kGsuModeNone;
  if (mode == g->enhancement_mode) return;
  g->enhancement_mode = mode;
  disarm_presentation(g);
  g->zero_word_count = 0;
  g->wide_width = g->wide_side = 0;
  g->wide_height = 0;
  g->wide_capture_armed = g->wide_render_pending = g->wide_recording = 0;
  g->wide_frame_available = g->wide_frame_ready = 0;
}

uint32_t superfx_get_enhancement_mode(SuperFx *g) {
  return g ? g->enhancement_mode : 0;
}

void superfx_set_widescreen(SuperFx *g, uint32_t side, uint8_t pbr, uint16_t pc,
                            uint16_t shiftOffset, uint16_t limitOffset, uint32_t height) {
  if (!g) return;
  if (g->enhancement_mode != kGsuModeWidescreen) {
    g->wide_side = 0;
    return;
  }
  if (height > kGsuWideMaxHeight) height = kGsuWideMaxHeight;
  if (side > kGsuWideMaxSide) side = kGsuWideMaxSide;
  g->wide_trigger_pbr = pbr;
  g->wide_trigger_pc = pc;
  g->wide_shift_offset = shiftOffset;
  g->wide_limit_offset = limitOffset;
  g->wide_height = uint8_t(height);
  if (side == 0) {
    g->wide_frame_ready = g->wide_capture_armed = g->wide_render_pending = 0;
    g->wide_recording = g->wide_frame_available = 0;
    g->wide_side = 0;
    return;
  }
  if (side != g->wide_side) {
    g->wide_side = uint16_t(side);
    g->wide_frame_available = g->wide_frame_ready = 0;
  }
  if (!g->wide_front || !g->wide_front_mask || !g->wide_back || !g->wide_back_mask) {
    free_wide_buffers(g);
    if (!alloc_wide_buffers(g)) g->wide_side = 0;
  }
}

void superfx_set_widescreen_replay_zero_words(SuperFx *g, const uint16_t *words, int count) {
  if (!g) return;
  if (g->enhancement_mode != kGsuModeWidescreen || !words || count <= 0) {
    g->zero_word_count = 0;
    return;
  }
  g->zero_word_count = uint8_t(count < 8 ? count : 8);
  memcpy(g->zero_words, words, g->zero_word_count * sizeof(uint16_t));
}

int superfx_get_widescreen_frame(SuperFx *g, const uint8_t **colour, const uint8_t **mask,
                                 uint16_t *width, uint16_t *height) {
  if (!g || g->enhancement_mode != kGsuModeWidescreen || !g->wide_frame_available ||
      !g->wide_back || !g->wide_back_mask) {
    return 0;
  }
  if (colour) *colour = g->wide_back;
  if (mask) *mask = g->wide_back_mask;
  if (width) *width = g->wide_width;
  if (height) *height = g->wide_height;
  return 1;
}

void superfx_latch_widescreen_frame(SuperFx *g) {
  if (!g || g->enhancement_mode != kGsuModeWidescreen || !g->wide_frame_ready) return;
  uint8_t *t = g->wide_front;
  g->wide_front = g->wide_back;
  g->wide_back = t;
  t = g->wide_front_mask;
  g->wide_front_mask = g->wide_back_mask;
  g->wide_back_mask = t;
  g->wide_frame_available = 1;
  g->wide_frame_ready = 0;
}

int render_widescreen_frame(SuperFx *g) {
  if (!g || g->enhancement_mode != kGsuModeWidescreen || !g->wide_front || !g->wide_front_mask ||
      !g->wide_snapshot || !g->wide_ram_snapshot) {
    return 0;
  }
  const uint32_t ramSize = g->ram_size;
  uint8_t *ram = static_cast<uint8_t *>(malloc(ramSize ? ramSize : 1));
  if (!ram) return 0;
  if (ramSize) memcpy(ram, g->wide_ram_snapshot, ramSize);

  SuperFx replay = *g->wide_snapshot;
  make_private(&replay, ram);
  replay.enhancement_mode = kGsuModeWidescreen;
  replay.wide_width = g->wide_width;
  replay.wide_side = g->wide_side;
  replay.wide_height = g->wide_height;
  replay.wide_shift_value = g->wide_shift_value;
  replay.wide_limit_value = g->wide_limit_value;
  replay.wide_front = g->wide_front;
  replay.wide_front_mask = g->wide_front_mask;
  replay.wide_recording = 1;

  const unsigned zeros = replay.zero_word_count < 8 ? replay.zero_word_count : 8;
  for (unsigned i = 0; i < zeros; i++) write_word(ram, ramSize, replay.zero_words[i], 0);

  if (replay.pixel_cache[1].pending) gsu::flush_line(&replay, replay.pixel_cache[1]);
  if (replay.pixel_cache[0].pending) gsu::flush_line(&replay, replay.pixel_cache[0]);

  // The bitmap as it was when the job started, moved in by the side width.
  const uint32_t width = replay.wide_width;
  for (uint32_t y = 0; y < replay.wide_height; y++) {
    for (uint32_t x = 0; x <= replay.wide_limit_value && x + replay.wide_side < width; x++) {
      g->wide_front[y * width + x + replay.wide_side] =
          gsu::peek_pixel(&replay, ram, replay.ram_mask, uint8_t(x), uint8_t(y));
    }
  }
  write_word(ram, ramSize, g->wide_shift_offset,
             uint16_t(replay.wide_shift_value + replay.wide_side));
  write_word(ram, ramSize, g->wide_limit_offset,
             uint16_t(replay.wide_limit_value + 2 * replay.wide_side));

  int result = 1;
  if (!gsu::run_to_stop(&replay, kGsuReplayStepLimit)) {
    fprintf(stderr, "[superfx] widescreen replay exceeded guard\n");
    result = 0;
  }
  free(ram);
  return result;
}
