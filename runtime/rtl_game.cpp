// Game registration, machine construction, console reset and the run frame.
#include "runtime/rtl_game.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "host/audio_lock.h"
#include "host/audio_trace.h"
#include "host/sha256.h"
#include "hw/apu.h"
#include "hw/ppu.h"
#include "interp/interp_counters.h"
#include "interp/tier2_capture.h"
#include "mods/mod_runtime_c.h"
#include "runtime/apu_bridge.h"
#include "runtime/cart.h"
#include "runtime/common_rtl.h"
#include "runtime/cpu_state.h"
#include "runtime/dma.h"
#include "runtime/joypad.h"
#include "runtime/machine_services.h"
#include "runtime/program_module.h"
#include "runtime/vexal.h"
#include "runtime/wlog.h"

const RtlGameInfo *g_rtl_game_info = nullptr;
__attribute__((weak)) RtlFrameDumpCallback g_framedump_callback = nullptr;
uint64_t s_state_generation = 0;

namespace {

// The console VexalInit built (freed when VexalInit runs again, as tests do).
VexalConsole *s_built_console = nullptr;
bool s_exit_manifest_registered = false;
RtlSoundPlayerInitFn s_sound_player_init = nullptr;

constexpr uint64_t kFrameGuestCycles = 17088;
constexpr uint64_t kFrameMasterClocks = 357368;

// ---- Per-frame memory traces ----

struct MemoryTrace {
  const char *env;
  uint32_t size;
  bool resolved = false;
  FILE *file = nullptr;
  bool primed = false;
  uint32_t frame = 0;
  uint8_t *last = nullptr;
};
MemoryTrace s_wram_trace{"VIDIDUDURAV_WRAM_TRACE_FILE", 8192};
MemoryTrace s_apuram_trace{"VIDIDUDURAV_APURAM_TRACE_FILE", 65536};
MemoryTrace s_dspreg_trace{"VIDIDUDURAV_DSPREG_TRACE_FILE", 128};

void trace_frame(MemoryTrace &t, const uint8_t *now) {
  if (!t.resolved) {
    t.resolved = true;
    const char *path = getenv(t.env);
    if (path && path[0]) {
      t.file = fopen(path, "a");
      if (t.file) t.last = static_cast<uint8_t *>(calloc(t.size, 1));
      if (t.file && !t.last) {
        fclose(t.file);
        t.file = nullptr;
      }
    }
  }
  if (!t.file || !now) return;
  t.frame++;
  for (uint32_t i = 0; i < t.size; i++) {
    if (!t.primed || now[i] != t.last[i]) {
      fprintf(t.file, "{\"f\":%u,\"adr\":\"0x%05x\",\"old\":\"0x%02x\",\"val\":\"0x%02x\"}\n",
              t.frame, i, t.primed ? t.last[i] : 0, now[i]);
      t.last[i] = now[i];
    }
  }
  t.primed = true;
  if (t.frame % 30 == 0) fflush(t.file);
}

void run_memory_traces() {
  VexalConsole *c = g_vexal;
  trace_frame(s_wram_trace, g_ram);
  Apu *apu = c ? c->apu : nullptr;
  trace_frame(s_apuram_trace, apu ? apu->ram : nullptr);
  if (apu && apu->dsp) {
    uint8_t regs[128];
    for (int i = 0; i < 128; i++) regs[i] = dsp_read(apu->dsp, uint8_t(i));
    trace_frame(s_dspreg_trace, regs);
  } else {
    trace_frame(s_dspreg_trace, nullptr);
  }
}

// ---- Sample dump of the audio output ring ----

struct SampleDump {
  bool resolved = false;
  FILE *file = nullptr;
  bool primed = false;
  uint32_t lastWrite = 0;
};
SampleDump s_dspout;

void run_sample_dump() {
  if (!s_dspout.resolved) {
    s_dspout.resolved = true;
    const char *path = getenv("VIDIDUDURAV_DSPOUT");
    if (path && path[0]) s_dspout.file = fopen(path, "wb");
  }
  if (!s_dspout.file || !g_vexal || !g_vexal->apu || !g_vexal->apu->dsp) return;
  static uint8_t image[kDspRingImageBytes];
  {
    RtlApuLockGuard lock;
    dsp_output_ring_save(g_vexal->apu->dsp, image);
  }
  uint32_t write;
  memcpy(&write, image + 8192 * 4, 4);
  if (s_dspout.primed) {
    uint32_t count = write - s_dspout.lastWrite;
    if (count > 8192) count = 8192;  // more than the ring holds: only the newest
    for (uint32_t i = write - count; i != write; i++) {
      const uint8_t *f = image + (i & 8191) * 4;
      fwrite(f, 1, 4, s_dspout.file);  // left, right: little-endian 16-bit each
    }
  }
  s_dspout.primed = true;
  s_dspout.lastWrite = write;
}

// ---- Multitap from the environment ----

bool s_multitap_done = false;

void apply_multitap_env() {
  if (s_multitap_done) return;
  s_multitap_done = true;
  const char *v = getenv("VEXAL_MULTITAP");
  if (!v || !v[0]) return;
  int p1, p2;
  const std::string s(v);
  if (s == "off" || s == "none" || s == "0") {
    p1 = p2 = 0;
  } else if (s == "port1" || s == "1") {
    p1 = 1, p2 = 0;
  } else if (s == "port2" || s == "2") {
    p1 = 0, p2 = 1;
  } else if (s == "both" || s == "8") {
    p1 = p2 = 1;
  } else {
    fprintf(stderr,
            "VEXAL_MULTITAP=%s not understood (expected port1, port2, both, or off) — ignoring\n",
            v);
    return;
  }
  joypad_set_multitap(0, uint8_t(p1));
  joypad_set_multitap(1, uint8_t(p2));
  fprintf(stderr, "vididudurav: multitap port1=%d port2=%d (%d seats)\n", p1, p2,
          joypad_player_count());
}

// ---- Frames-per-second report ----

void fps_tick() {
  static const bool on = getenv("VIDIDUDURAV_FPS") != nullptr;
  if (!on) return;
  static int count = 0;
  static time_t second = 0;
  static bool started = false;
  const time_t now = time(nullptr);
  count++;
  if (!started) {
    started = true;
    second = now;
  } else if (now != second) {
    fprintf(stderr, "[fps] %d fps (frame=%d)\n", count, vexal_frame_counter);
    count = 0;
    second = now;
  }
}

uint32_t cancel_opposites(uint32_t w) {
  static const uint32_t kPairs[4][2] = {{4, 5}, {6, 7}, {16, 17}, {18, 19}};
  for (const auto &p : kPairs) {
    const uint32_t both = (1u << p[0]) | (1u << p[1]);
    if ((w & both) == both) w &= ~both;
  }
  return w;
}

void frame_end_audio() {
  VexalConsole *c = g_vexal;
  if (!c || !c->apu) return;
  const bool phase = getenv("VIDIDUDURAV_PHASE_MS") != nullptr;
  const uint64_t t0 = phase ? vididudurav_host_now_ns() : 0;
  {
    RtlApuLockGuard lock;
    audio_trace_set_producer(1);
    uint64_t end;
    if (g_extended_frame_timing) {
      const uint64_t anchor = g_apu_frame_clock[0];
      const uint64_t elapsed = g_cpu.master > anchor ? g_cpu.master - anchor : 0;
      uint64_t len = elapsed * kFrameGuestCycles / kFrameMasterClocks;
      if (len < kFrameGuestCycles) len = kFrameGuestCycles;
      end = g_apu_frame_clock[1] + len;
      g_apu_frame_clock[2] = end;
      g_apu_frame_clock[3] = len;
    } else {
      end = uint64_t(uint32_t(vexal_frame_counter)) * kFrameGuestCycles;
    }
    const uint64_t before = c->apu->apuCycles;
    const bool reached = apu_runToGuestCycle(c->apu, end, 1048576);
    audio_trace_on_guest_sync(1, c->apu->apuCycles - before);
    audio_trace_set_producer(0);
    if (!reached) fprintf(stderr, "[apu] frame-boundary guest-clock sync timed out\n");
  }
  if (phase) {
    s_apu_boundary_calls++;
    s_apu_boundary_ns += vididudurav_host_now_ns() - t0;
  }
}

void reset_pacing_common() {
  for (auto &v : g_apu_frame_clock) v = 0;
  vexal_frame_counter = 0;
  g_apu_frame_start_master = g_cpu.master;
  g_apu_last_sync_master = g_cpu.master;
  g_apu_frame_time_valid = 0;
  g_main_cpu_cycles_estimate = 0;
  g_apu_pace_cycles_estimate = 0;
  g_apu_last_sync_cycles = 0;
  vexal_mod_audio_stop_all();
  vexal_refresh_state_set(0, g_cpu.master);
}

void exit_manifest() {
  rtl_write_tier2_coverage_manifest();
}

}  // namespace

// ---- Registration ----

int RtlRegisterGame(const RtlGameInfo *info) {
  g_rtl_game_info = info;
  tier2_capture_set_default_enabled(info && info->coverage_default ? 1 : 0);
  return msu1_init();
}

const char *rtl_game_title() {
  return g_rtl_game_info && g_rtl_game_info->identity ? g_rtl_game_info->identity : "unknown";
}

void rtl_write_tier2_coverage_manifest() {
  Tier2CoverageWriteDefaultManifest(rtl_game_title());
}

void RtlSetSoundPlayerInit(RtlSoundPlayerInitFn fn) {
  s_sound_player_init = fn;
}

// ---- Machine construction ----

void VexalEnterNativeMode() {
  Cpu *cpu = g_vexal ? g_vexal->cpu : g_vexal_cpu;
  if (!cpu) return;
  cpu->E = 0;
  cpu->SP = 0x01FF;
  cpu->DP = 0;
  cpu->I = 1;
  cpu->D = 0;
  cpu->xf = 0;
  cpu->mf = 0;
}

void rtl_reset_host_pacing() {
  reset_pacing_common();
}

VexalConsole *VexalInit(const uint8_t *rom, uint32_t size) {
  if (s_built_console) {
    if (g_vexal == s_built_console) g_vexal = nullptr;
    vexal_free(s_built_console);
    s_built_console = nullptr;
    g_vexal_cpu = nullptr;
    g_dma = nullptr;
    g_ppu = nullptr;
    g_rom = nullptr;
    g_sram = nullptr;
    g_sram_size = 0;
  }
  VexalConsole *console = vexal_init(g_ram);
  if (!console) return nullptr;
  g_vexal = console;
  vexal_set_master_clock_charge_hook(rtl_vexal_charge_master_cycles);
  vexal_set_wram_write_log_hook(wlog_addr_note_direct);
  cpu_state_init(&g_cpu, g_ram);
  cart_set_master_clock_source(console->cart, &g_cpu.blockMaster);
  g_vexal_cpu = console->cpu;
  g_dma = console->dma;
  g_ppu = console->ppu;
  audio_trace_set_beam_probe(vexal_beam_probe_for_audio_trace);
  const RtlGameInfo *info = g_rtl_game_info;

  if (size != 0) {
    if (!rom || !vexal_loadRom(console, rom, size)) {
      g_vexal = nullptr;
      g_vexal_cpu = nullptr;
      g_dma = nullptr;
      g_ppu = nullptr;
      vexal_free(console);
      return nullptr;
    }
    Cart *cart = console->cart;
    g_rom = cart->rom;
    tier2_capture_set_entry_probe(cpu_dispatch_entry_reason);
    tier2_capture_set_checkpoint_hook(rtl_write_tier2_coverage_manifest);
    if (!s_exit_manifest_registered) {
      s_exit_manifest_registered = true;
      atexit(exit_manifest);
    }
    Tier2CoverageReset();
    uint8_t digest[32];
    const uint32_t hashed = cart->romFileSize <= cart->romSize ? cart->romFileSize : cart->romSize;
    sha256_compute(cart->rom, hashed, digest);
    const std::string hex = sha256_hex(digest);
    ProgramModule *module = vexal_program_module_active();
    if (!module) module = vexal_program_module_find("main");
    const char *board = cart_type_name(cart->type);
    if (module) {
      tier2_capture_set_identity(hex.c_str(), module->id, module->moduleDigest, board);
      tier2_capture_set_build_digest(module->buildDigest ? module->buildDigest : "");
    } else {
      tier2_capture_set_identity(hex.c_str(), "main", "", board);
      tier2_capture_set_build_digest("");
    }
    if (info && info->build_digest) info->build_digest();
    vexal_reset(console, 1);
    rtl_reset_host_pacing();
    console->masterAnchor = g_cpu.master;
    VexalEnterNativeMode();
  } else {
    Cart *cart = console->cart;
    free(cart->sram);
    cart->sram = static_cast<uint8_t *>(calloc(2048, 1));
    cart->sramSize = cart->sram ? 2048 : 0;
    if (info && info->build_digest) info->build_digest();
    ppu_reset(console->ppu);
    dma_reset(console->dma);
  }
  g_sram = console->cart->sram;
  g_sram_size = int32_t(console->cart->sramSize);
  s_built_console = console;
  return console;
}

// ---- Console reset ----

void RtlReset(int flags) {
  reset_pacing_common();
  s_state_generation++;
  VexalConsole *c = g_vexal;
  if (c) {
    vexal_reset(c, 1);
    c->masterAnchor = g_cpu.master;
    VexalEnterNativeMode();
    ppu_reset(c->ppu);
  }
  if (!(flags & 1) && g_sram && g_sram_size > 0) memset(g_sram, 0, size_t(g_sram_size));
  {
    RtlApuLockGuard lock;
    RtlAudioRendererReset();
    if (s_sound_player_init) s_sound_player_init();
  }
  const RtlGameInfo *info = g_rtl_game_info;
  // The glue's first-frame state goes, so the next frame runs the reset handler.
  if (info && info->driver_reset) info->driver_reset();
  if (info && info->after_reset) info->after_reset();
}

// ---- Run frame ----

int RtlRunFrame(uint32_t word) {
  const RtlGameInfo *info = g_rtl_game_info;
  if (info && info->input_hook && !info->input_hook(&word)) return 0;
  word = cancel_opposites(word);
  apply_multitap_env();
  const uint16_t p1 = uint16_t(word & 0xFFF), p2 = uint16_t((word >> 12) & 0xFFF);
  if (g_vexal) {
    g_vexal->padInput[0] = p1;
    g_vexal->padInput[1] = p2;
  }
  joypad_set_pad(0, p1);
  joypad_set_pad(1, p2);

  g_apu_frame_time_valid = 1;
  g_apu_frame_start_master = g_cpu.master;
  g_apu_frame_clock[0] = g_cpu.master;
  g_apu_frame_clock[1] = g_apu_frame_clock[2];

  WatchdogFrameStart();
  if (setjmp(g_watchdog_jmp) == 0) {
    if (info && info->run_frame) info->run_frame();
  }
  g_watchdog_enabled = 0;
  if (g_watchdog_tripped) interp_bridge_reset_after_abandon();

  if (g_framedump_callback) g_framedump_callback(vexal_frame_counter, g_ram);
  ppudma_frame_snapshot(uint32_t(vexal_frame_counter));
  run_memory_traces();
  run_sample_dump();

  vexal_frame_counter++;
  Tier2CoverageTick();

  if (!g_rtl_speculative_frame) {
    frame_end_audio();
    if (!g_rtl_speculative_frame) vexal_mod_runtime_frame_tick_c();
  }
  fps_tick();
  if (info && info->after_frame) info->after_frame();
  return 0;
}

void rtl_game_test_reset_env() {
  s_multitap_done = false;
  for (MemoryTrace *t : {&s_wram_trace, &s_apuram_trace, &s_dspreg_trace}) {
    if (t->file) fclose(t->file);
    free(t->last);
    *t = MemoryTrace{t->env, t->size};
  }
  if (s_dspout.file) fclose(s_dspout.file);
  s_dspout = SampleDump{};
}

// ---- Pad front ----

void RtlSetPadState(int player, uint32_t buttons) {
  if (player < 0) return;
  buttons = cancel_opposites(buttons) & 0xFFF;
  joypad_set_pad(uint32_t(player), uint16_t(buttons));
  if (player < 2 && g_vexal) g_vexal->padInput[player] = uint16_t(buttons);
}
uint32_t RtlGetPadState(int player) {
  return player < 0 ? 0 : joypad_get_pad(uint32_t(player));
}
void RtlSetPadConnected(int player, int connected) {
  if (player >= 0) joypad_set_connected(uint32_t(player), connected ? 1 : 0);
}
int RtlGetPadConnected(int player) {
  return player < 0 ? 0 : joypad_get_connected(uint32_t(player));
}
void RtlSetMultitap(int port, int on) {
  if (port >= 0) joypad_set_multitap(uint32_t(port), on ? 1 : 0);
}
int RtlGetMultitap(int port) {
  return port < 0 ? 0 : joypad_get_multitap(uint32_t(port));
}
int RtlPlayerCount() {
  return joypad_player_count();
}
