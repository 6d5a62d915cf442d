// GSU (Super FX): the graphics RISC coprocessor of some cartridges. Sixteen
// 16-bit registers, a 512-byte instruction cache, a bitmap plot unit with two
// 8-pixel line caches, a buffered ROM latch and game-RAM write, and a
// multiplier; the main CPU talks to it through the $3000-$32FF window.
//
// Around the core sit enhancement features for a presenting host: program
// address hooks with a redirect, replays of the current job on a private copy,
// a presentation replay re-run after each chosen job, and a widescreen
// re-render of a chosen job with its horizontal limits widened.
//
// The cartridge reaches the chip through hw/coproc.h; this header adds the
// record itself and the enhancement operations.
#pragma once
#include <cstddef>
#include <cstdint>

#include "hw/coproc.h"

// SFR bits.
enum : uint16_t {
  kGsuSfrZ = 1u << 1,
  kGsuSfrCy = 1u << 2,
  kGsuSfrS = 1u << 3,
  kGsuSfrOv = 1u << 4,
  kGsuSfrG = 1u << 5,
  kGsuSfrR = 1u << 6,
  kGsuSfrAlt1 = 1u << 8,
  kGsuSfrAlt2 = 1u << 9,
  kGsuSfrB = 1u << 12,
  kGsuSfrIrq = 1u << 15,
};

constexpr int kGsuJobLogSize = 4096;
constexpr int kGsuReplayStepLimit = 20000000;
constexpr int kGsuWidePlaneBytes = 800 * 192;
constexpr uint16_t kGsuWideMaxWidth = 800;
constexpr uint16_t kGsuWideMaxSide = 288;
constexpr uint8_t kGsuWideMaxHeight = 192;

enum : uint32_t {
  kGsuModeNone = 0,
  kGsuModeWidescreen = 1,
  kGsuModePresentation = 2,
};

struct GsuRegister {
  uint16_t value;
  uint8_t modified;  // set by every write from an instruction or the CPU window
  uint8_t pad;
};

// One 8-pixel row of a tile waiting to be written; offset $FFFF = empty.
struct GsuPixelLine {
  uint16_t offset;  // y * 32 + (x >> 3)
  uint8_t pending;  // bit 7 - (x & 7) per plotted pixel
  uint8_t colour[8];
  uint8_t pad;
};

using SuperFxHookFn = void (*)(SuperFx *gsu, uint32_t pc24, void *user);
// Non-zero arms the presentation replay of this job.
using SuperFxCaptureFn = uint8_t (*)(void *user, SuperFx *live, uint8_t *ramCopy);
// Called with the finished replay copy, or null when it ran away.
using SuperFxDoneFn = void (*)(void *user, SuperFx *replay);

struct SuperFxPcHook {
  uint32_t pc24;
  SuperFxHookFn callback;
  void *user;
};

struct SuperFxPresentationReplay;

struct SuperFx {
  uint8_t *rom;  // not owned
  uint32_t rom_size, rom_mask;
  uint8_t *ram;  // not owned
  uint32_t ram_size, ram_mask;

  // The saved block: from r up to and including irq_line, byte for byte.
  GsuRegister r[16];
  uint16_t sfr;
  uint8_t pbr;
  uint8_t rombr;
  uint8_t rambr;
  uint8_t pad69;
  uint16_t cbr;
  uint8_t scbr;
  uint8_t scmr;
  uint8_t colr;
  uint8_t por;
  uint8_t bramr;
  uint8_t vcr;
  uint8_t cfgr;
  uint8_t clsr;
  uint8_t prefetch;
  uint8_t pad81;
  uint16_t ram_address;
  uint8_t source_reg, dest_reg;
  uint8_t pad86[2];
  uint32_t rom_wait;
  uint8_t rom_latch;
  uint8_t pad93[3];
  uint32_t ram_wait;
  uint16_t ram_write_address;
  uint8_t ram_write_byte;
  uint8_t cache[512];
  uint8_t cache_valid[32];
  uint8_t pad647;
  GsuPixelLine pixel_cache[2];  // [0] primary, [1] secondary
  uint64_t sync_master;
  int64_t budget;
  uint8_t irq_line;
  uint8_t pad689[7];

  uint32_t current_pc24;  // the next instruction; $FFFFFFFF while stopped

  // Program-address hooks.
  SuperFxPcHook *hooks;  // owned
  uint16_t hook_count, hook_capacity;
  uint8_t redirect_pending;
  uint16_t redirect_pc;
  uint32_t enhancement_mode;

  // Widescreen re-render.
  uint8_t *wide_front, *wide_front_mask, *wide_back, *wide_back_mask;  // owned
  SuperFx *wide_snapshot;                                              // owned
  uint8_t *wide_ram_snapshot;                                          // owned
  uint16_t wide_width;
  uint16_t wide_side;
  uint8_t wide_height;
  uint8_t wide_capture_armed;
  uint8_t wide_render_pending;
  uint8_t wide_recording;
  uint8_t wide_frame_available;
  uint8_t wide_frame_ready;
  uint8_t zero_word_count;
  uint16_t zero_words[8];
  uint16_t wide_shift_value, wide_limit_value;
  uint16_t wide_trigger_pc, wide_shift_offset, wide_limit_offset;
  uint8_t wide_trigger_pbr;

  SuperFxPresentationReplay *presentation;  // owned, created on first use
};

constexpr size_t kGsuStateBytes = 696;
static_assert(offsetof(SuperFx, irq_line) - offsetof(SuperFx, r) == 688);
static_assert(offsetof(SuperFx, current_pc24) - offsetof(SuperFx, r) == kGsuStateBytes);
static_assert(offsetof(SuperFx, cache) - offsetof(SuperFx, r) == 103);
static_assert(offsetof(SuperFx, pixel_cache) - offsetof(SuperFx, r) == 648);
static_assert(offsetof(SuperFx, sync_master) - offsetof(SuperFx, r) == 672);

struct SuperFxPresentationReplay {
  SuperFx copy;
  uint8_t *ram_copy;  // owned, game-RAM size
  uint32_t ram_copy_size;
  uint8_t trigger_pbr;
  uint16_t trigger_pc;
  uint8_t armed;
  uint8_t run_pending;
  SuperFxCaptureFn capture;
  SuperFxDoneFn done;
  void *user;
};

// SFR.G; 0 for null.
int superfx_is_running(SuperFx *gsu);
// Moves the chip's notion of the master clock by delta (modulo 2^64), for a
// machine clock that moved or a state carried relative to it.
void superfx_shift_clock(SuperFx *gsu, uint64_t delta);

// Hooks: add, replace or (null callback) remove the hook at a 24-bit address.
int superfx_set_pc_hook(SuperFx *gsu, uint32_t pc24, SuperFxHookFn callback, void *user);
void superfx_clear_pc_hooks(SuperFx *gsu);
// For hook and replay callbacks (valid record required).
void superfx_hook_redirect(SuperFx *gsu, uint16_t address);
uint16_t superfx_reg(SuperFx *gsu, int n);
void superfx_set_reg(SuperFx *gsu, int n, uint16_t value);
uint8_t superfx_ram_peek(SuperFx *gsu, uint16_t address);

// Runs a copy of the current job to its end on ram (mode 2 only); 1 when it
// finished (or never ran), 0 on refusal or a runaway job.
int superfx_replay_snapshot(SuperFx *live, uint8_t *ram, SuperFx *out);
int superfx_replay_snapshot_with_hooks(SuperFx *live, uint8_t *ram, SuperFx *out,
                                       const SuperFxPcHook *hooks, int count);
int superfx_set_presentation_replay(SuperFx *gsu, uint8_t pbr, uint16_t pc,
                                    SuperFxCaptureFn capture, SuperFxDoneFn done, void *user);

void superfx_set_enhancement_mode(SuperFx *gsu, uint32_t mode);
uint32_t superfx_get_enhancement_mode(SuperFx *gsu);
void superfx_set_widescreen(SuperFx *gsu, uint32_t side, uint8_t pbr, uint16_t pc,
                            uint16_t shiftOffset, uint16_t limitOffset, uint32_t height);
void superfx_set_widescreen_replay_zero_words(SuperFx *gsu, const uint16_t *words, int count);
int superfx_get_widescreen_frame(SuperFx *gsu, const uint8_t **colour, const uint8_t **mask,
                                 uint16_t *width, uint16_t *height);
void superfx_latch_widescreen_frame(SuperFx *gsu);
int render_widescreen_frame(SuperFx *gsu);
