// Interpreter bridge, lower layer: register sync between the interpreter record
// and the CPU state, the bus callbacks of interpreted code with the bookkeeping
// the run core's loop detection uses, the pending audio time of interpreted
// instructions, the cooperative yield, and the idle-poll, pre-opcode-hook and
// never-bounce registries.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/audio_lock.h"
#include "hw/apu.h"
#include "interp/interp_bridge_internal.h"
#include "runtime/apu_bridge.h"
#include "runtime/cart.h"
#include "runtime/core_env.h"
#include "runtime/cpu_state.h"
#include "runtime/vexal.h"

uint64_t g_interp_bridge_write_epoch = 0;

namespace interp_bridge_detail {

uint32_t s_interp_bus_timing_active = 0;
uint32_t s_interp_bus_cycles = 0;
uint64_t s_interp_bus_master = 0;
uint64_t s_interp_volatile_read_epoch = 0;
uint64_t s_interp_continuous_read_epoch = 0;
uint64_t s_interp_idle_live_epoch = 0;
uint64_t s_interp_dynamic_progress_epoch = 0;
DynamicValue s_bridge_dynamic_values[kDynamicSlots];
uint64_t s_apu_pending_master = 0;
uint32_t s_beam_owed = 0;
uint32_t s_lazy_beam_enabled = 1;
uint32_t s_beam_touched = 0;
uint32_t s_idle_poll_pcs[kIdlePollCapacity];
int32_t s_idle_poll_count = 0;
uint32_t s_idle_poll_now = 0;
PreOpcodeHook s_pre_opcode_hooks[kPreOpcodeHookCapacity];
int32_t s_pre_opcode_hook_count = 0;
uint32_t s_pre_opcode_redirect_valid = 0;
uint32_t s_pre_opcode_redirect_pc24 = 0;

namespace {

uint32_t *s_interp_file_targets = nullptr;
int32_t s_interp_file_count = 0;

constexpr uint32_t kPc23 = 0x7FFFFF;
// 17,088 audio-unit cycles per 357,368 master clocks.
constexpr double kApuCyclesPerMaster = 0.0478162566318193;

bool regwrite_diag() {
  static const bool on = core_env_set("VIDIDUDURAV_REGWRITE_DIAG");
  return on;
}
bool apu_port_diag() {
  static const bool on = core_env_set("VIDIDUDURAV_APU_PORT_DIAG");
  return on;
}

Cart *console_cart() {
  return g_vexal ? g_vexal->cart : nullptr;
}
bool cart_is_sdd1() {
  Cart *cart = console_cart();
  return cart && cart->type == kCartSdd1;
}
bool is_apu_port(uint32_t bank, uint32_t off) {
  return !(bank & 0x40) && off >= 0x2140 && off <= 0x217F;
}
// Registers whose reads count as live progress (PPU status and latches, APU
// ports, coprocessor windows, joypad serial ports, the vblank/hblank flags).
bool is_counted_register(uint32_t off) {
  return (off >= 0x2134 && off <= 0x217F) || (off >= 0x3000 && off <= 0x32FF) || off == 0x4016 ||
         off == 0x4017 || off == 0x4212;
}
bool counted_address(uint32_t a) {
  const uint32_t bank = (a >> 16) & 0xFF, off = a & 0xFFFF;
  if (bank & 0x40) return cart_is_sdd1();
  return off >= 0x2000 && off < 0x8000 && is_counted_register(off);
}

void timing_count(uint32_t a) {
  if (!s_interp_bus_timing_active) return;
  s_interp_bus_cycles++;
  s_interp_bus_master += cpu_region_speed(a & 0xFFFFFF);
}

void cache_note(uint32_t a, uint8_t v) {
  DynamicValue &slot = s_bridge_dynamic_values[((a >> 8) ^ (a >> 16) ^ a) & (kDynamicSlots - 1)];
  if (slot.valid && slot.address == a && slot.value == v) return;
  s_interp_dynamic_progress_epoch++;
  slot.address = a;
  slot.value = v;
  slot.valid = 1;
}

uint8_t counted_read(CpuState *cpu, uint32_t a) {
  s_interp_continuous_read_epoch++;
  if (!s_idle_poll_now) s_interp_idle_live_epoch++;
  const uint8_t v = cpu_read8(cpu, (a >> 16) & 0xFF, a & 0xFFFF);
  cache_note(a, v);
  return v;
}

// The bus counts every port access as owed audio time for code that charges no
// clock of its own. Interpreted code charges its time exactly (the pending
// master clocks), so its port accesses are taken back out of that estimate:
// otherwise the audio unit would run for the same time twice.
struct PortTouchDiscount {
  uint64_t before = g_apu_pace_cycles_estimate;
  ~PortTouchDiscount() {
    const uint64_t grown = g_apu_pace_cycles_estimate - before;
    const uint64_t upto = g_apu_last_sync_cycles + grown;
    g_apu_last_sync_cycles = upto < g_apu_pace_cycles_estimate ? upto : g_apu_pace_cycles_estimate;
  }
};

// An APU port write reaches the audio unit at once.
void sync_apu_after_port_write() {
  if (!g_vexal || !g_vexal->apu) return;
  RtlApuLock();
  rtl_sync_apu_to_cpu_locked();
  RtlApuUnlock();
}

void ensure_interp_file_targets_loaded() {
  static bool loaded = false;
  if (loaded) return;
  loaded = true;
  const char *path = core_env_text("VIDIDUDURAV_LLE_INTERP_TARGET_FILE");
  if (!path) return;
  FILE *f = fopen(path, "r");
  if (!f) return;
  int32_t capacity = 256, count = 0;
  uint32_t *list = static_cast<uint32_t *>(malloc(sizeof(uint32_t) * capacity));
  char line[64];
  while (list && fgets(line, sizeof line, f)) {
    const size_t len = strlen(line);
    // Consume the rest of an over-long line so it is not read as a new line.
    if (len == sizeof line - 1 && line[len - 1] != '\n') {
      int ch;
      while ((ch = fgetc(f)) != EOF && ch != '\n') {
      }
    }
    char *end = nullptr;
    const unsigned long v = strtoul(line, &end, 16);
    if (end == line || !((line[0] >= '0' && line[0] <= '9') || (line[0] >= 'a' && line[0] <= 'f') ||
                         (line[0] >= 'A' && line[0] <= 'F'))) {
      continue;
    }
    if (count == capacity) {
      uint32_t *grown = static_cast<uint32_t *>(realloc(list, sizeof(uint32_t) * capacity * 2));
      if (!grown) break;
      list = grown;
      capacity *= 2;
    }
    list[count++] = uint32_t(v) & 0xFFFFFF;
  }
  fclose(f);
  if (list && count > 0) {
    std::sort(list, list + count);
    s_interp_file_targets = list;
    s_interp_file_count = count;
  } else {
    free(list);
  }
}

}  // namespace

bool interp_noapu() {
  static const bool on = core_env_set("VIDIDUDURAV_INTERP_NOAPU");
  return on;
}

uint64_t apu_flush_threshold() {
  static const uint64_t thresh = [] {
    const char *v = core_env_text("VIDIDUDURAV_LLE_APU_FLUSH_THRESH");
    if (!v) return uint64_t(1024);
    const long long n = strtoll(v, nullptr, 0);
    return n < 0 ? uint64_t(0) : uint64_t(n);
  }();
  return thresh;
}

void sync_interp_to_cpu(const Interp816 *in, CpuState *cpu) {
  cpu->A = in->reg_a;
  cpu->X = in->reg_x;
  cpu->Y = in->reg_y;
  cpu->S = in->reg_sp;
  cpu->D = in->reg_dp;
  cpu->DB = in->reg_db;
  cpu->PB = in->reg_pb;
  cpu->x = in->flag_x;
  cpu->m = in->flag_m;
  cpu->e = in->flag_e;
  cpu->c = in->flag_c;
  cpu->z = in->flag_z;
  cpu->v = in->flag_v;
  cpu->n = in->flag_n;
  cpu->i = in->flag_i;
  cpu->d = in->flag_d;
  cpu_p_from_flags(cpu);
}

void load_interp_from_cpu(Interp816 *in, const CpuState *cpu) {
  in->reg_a = cpu->A;
  in->reg_x = cpu->X;
  in->reg_y = cpu->Y;
  in->reg_sp = cpu->S;
  in->reg_dp = cpu->D;
  in->reg_db = cpu->DB;
  in->reg_pb = cpu->PB;
  in->flag_c = cpu->c ? 1 : 0;
  in->flag_z = cpu->z ? 1 : 0;
  in->flag_v = cpu->v ? 1 : 0;
  in->flag_n = cpu->n ? 1 : 0;
  in->flag_i = cpu->i ? 1 : 0;
  in->flag_d = cpu->d ? 1 : 0;
  in->flag_x = cpu->x ? 1 : 0;
  in->flag_m = cpu->m ? 1 : 0;
  in->flag_e = cpu->e ? 1 : 0;
}

uint8_t bridge_bus_read(void *user, uint32_t a) {
  CpuState *cpu = static_cast<CpuState *>(user);
  a &= 0xFFFFFF;
  const uint32_t bank = a >> 16, off = a & 0xFFFF;
  timing_count(a);
  if (bank == 0x7E || bank == 0x7F) {
    Cart *cart = console_cart();
    if (cart && cart->type == kCartSdd1) return counted_read(cpu, a);
    // cpu_read8 of work RAM: the bus address noted, the byte read.
    if (cart) cart->cpuBusAddress = a;
    return cpu->bus = cpu->wram[(bank & 1) << 16 | off];
  }
  if (!(bank & 0x40) && off < 0x2000) {
    // Low work RAM: a counted read, the byte taken as cpu_read8 takes it.
    s_interp_continuous_read_epoch++;
    if (!s_idle_poll_now) s_interp_idle_live_epoch++;
    if (Cart *cart = console_cart()) cart->cpuBusAddress = a;
    const uint8_t v = cpu->bus = cpu->wram[off];
    cache_note(a, v);
    return v;
  }
  if (off >= 0x8000 || (bank & 0x40)) {
    // Plain ROM (the usual instruction fetch): no chip, battery RAM or open
    // bus on the page, so the read is the image byte and not volatile.
    uint8_t v;
    if (cpu_read8_plain_rom(cpu, bank, off, &v)) return v;
    beam_before_read(cpu);
    Cart *cart = console_cart();
    const bool sdd1 = cart && cart->type == kCartSdd1;
    if (sdd1 && bank >= 0xC0) {
      s_interp_volatile_read_epoch++;
      return counted_read(cpu, a);
    }
    if (!cart || !cart_getRomPtr(cart, bank, off)) s_interp_volatile_read_epoch++;
    if ((bank & 0x40) && sdd1) return counted_read(cpu, a);
    return cpu_read8(cpu, bank, off);
  }
  beam_before_read(cpu);
  s_interp_volatile_read_epoch++;
  if (is_apu_port(bank, off)) {
    bridge_apu_flush(cpu);
    PortTouchDiscount discount;
    return counted_read(cpu, a);
  }
  if (is_counted_register(off)) return counted_read(cpu, a);
  return cpu_read8(cpu, bank, off);
}

void bridge_bus_write(void *user, uint32_t a, uint8_t v) {
  CpuState *cpu = static_cast<CpuState *>(user);
  a &= 0xFFFFFF;
  const uint32_t bank = a >> 16, off = a & 0xFFFF;
  const bool diag = regwrite_diag() && off >= 0x2100 && off <= 0x43FF;
  if (diag) fprintf(stderr, "[regwrite] -> $%04X = %02X\n", off, v);
  timing_count(a);
  g_interp_bridge_write_epoch++;
  if (!(bank == 0x7E || bank == 0x7F || (!(bank & 0x40) && off < 0x2000))) beam_before_write(cpu);
  if (is_apu_port(bank, off)) {
    static uint32_t s_diag_count = 0;
    if (apu_port_diag() && s_diag_count < 131072) {
      s_diag_count++;
      fprintf(stderr, "[apu_port] write $%04X=%02X master=%llu\n", off, v,
              (unsigned long long)cpu->master);
    }
    bridge_apu_flush(cpu);
    {
      PortTouchDiscount discount;
      cpu_write8(cpu, bank, off, v);
    }
    sync_apu_after_port_write();
  } else {
    cpu_write8(cpu, bank, off, v);
  }
  if (diag) fprintf(stderr, "[regwrite]    $%04X done\n", off);
}

static bool word_access_handled(uint32_t a, uint32_t next) {
  const uint32_t off = a & 0xFFFF, bank = (a >> 16) & 0xFF;
  return next == a + 1 && off >= 0x2000 && off <= 0x5FFE && !(bank & 0x40);
}

bool bridge_bus_write_word(void *user, uint32_t a, uint32_t next, uint16_t w, bool highFirst) {
  a &= 0xFFFFFF;
  next &= 0xFFFFFF;
  if (highFirst || !word_access_handled(a, next)) return false;
  CpuState *cpu = static_cast<CpuState *>(user);
  const uint32_t bank = a >> 16, off = a & 0xFFFF;
  timing_count(a);
  timing_count(next);
  g_interp_bridge_write_epoch++;
  beam_before_write(cpu);
  if (is_apu_port(bank, off)) {
    static uint32_t s_diag_count = 0;
    if (apu_port_diag() && s_diag_count < 131072) {
      s_diag_count++;
      fprintf(stderr, "[apu_port] writew $%04X=%04X master=%llu\n", off, w,
              (unsigned long long)cpu->master);
    }
    bridge_apu_flush(cpu);
    {
      PortTouchDiscount discount;
      cpu_write16(cpu, bank, off, w);
    }
    sync_apu_after_port_write();
  } else {
    cpu_write16(cpu, bank, off, w);
  }
  return true;
}

bool bridge_bus_read_word(void *user, uint32_t a, uint32_t next, uint16_t *out) {
  a &= 0xFFFFFF;
  next &= 0xFFFFFF;
  if (!word_access_handled(a, next)) return false;
  CpuState *cpu = static_cast<CpuState *>(user);
  const uint32_t bank = a >> 16, off = a & 0xFFFF;
  timing_count(a);
  timing_count(next);
  beam_before_read(cpu);
  s_interp_volatile_read_epoch++;
  if (is_apu_port(bank, off)) bridge_apu_flush(cpu);
  uint16_t w;
  if (is_apu_port(bank, off)) {
    PortTouchDiscount discount;
    w = cpu_read16(cpu, bank, off);
  } else {
    w = cpu_read16(cpu, bank, off);
  }
  *out = w;
  if (counted_address(a) || counted_address(next)) {
    s_interp_continuous_read_epoch++;
    cache_note(a, uint8_t(w));
    cache_note(next, uint8_t(w >> 8));
  }
  if (apu_port_diag() && off == 0x2140) {
    static uint32_t s_changes = 0;
    static int32_t s_last = -1;
    if (int32_t(w) != s_last && s_changes < 256) {
      s_changes++;
      fprintf(stderr, "[apu_port] read $2140=%04X pc-master=%llu pending=%llu\n", w,
              (unsigned long long)cpu->master, (unsigned long long)s_apu_pending_master);
    }
    s_last = w;
  }
  return true;
}

void beam_catch_up(CpuState *cpu) {
  s_beam_owed = 0;
  if (g_vexal) vexal_sync_master_clock(g_vexal, cpu->master);
}

void bridge_apu_flush(CpuState *cpu) {
  if (s_beam_owed) beam_catch_up(cpu);
  if (interp_noapu()) {
    s_apu_pending_master = 0;
    return;
  }
  if (!s_apu_pending_master) return;
  VexalConsole *console = g_vexal;
  // Queried even when its answer is not needed, as the frame timeline expects.
  const bool timeline = rtl_apu_frame_timeline_active() != 0;
  // Inside a frame window the audio unit follows the window's guest timeline,
  // which already covers interpreted time: it is synced to the CPU's master
  // clock and the pending time is not turned into owed cycles as well (that
  // would run the audio unit ahead of the timeline by the interpreted time).
  if (timeline && console && console->apu) {
    RtlApuLock();
    g_apu_last_sync_master = cpu->master;
    rtl_sync_apu_to_cpu_locked();
    RtlApuUnlock();
  } else if (console) {
    RtlApuLock();
    console->apuDebt += double(s_apu_pending_master) * kApuCyclesPerMaster;
    g_apu_last_sync_master = cpu->master;
    vexal_catchupApu(console);
    rtl_sync_apu_to_cpu_locked();
    RtlApuUnlock();
  }
  s_apu_pending_master = 0;
}

void bridge_cooperative_yield(CpuState *cpu, const Interp816 *in, uint32_t resume,
                              int32_t schedulerPc, int site) {
  resume &= 0xFFFFFF;
  if (schedulerPc != 0) {
    resume_ring_note(site, kKindSet, s_lle_resume_pc24, resume, in->reg_sp);
  } else {
    resume_ring_note(site, kKindUnwindArm, s_lle_unwind_active ? s_lle_unwind_pc24 : 0, resume,
                     in->reg_sp);
  }
  sync_interp_to_cpu(in, cpu);
  bridge_apu_flush(cpu);
  if (schedulerPc != 0) {
    s_lle_resume_pc24 = resume;
  } else {
    s_lle_unwind_active = 1;
    s_lle_unwind_pc24 = resume;
    s_lle_unwind_owner_depth = s_interp_bridge_depth - 1;
    s_lle_unwind_is_deadline = 0;
  }
}

}  // namespace interp_bridge_detail

void interp_bridge_set_lazy_beam(int enabled) {
  interp_bridge_detail::s_lazy_beam_enabled = enabled ? 1 : 0;
}

namespace interp_bridge_detail {

bool is_idle_poll(uint32_t pc24) {
  for (int32_t i = 0; i < s_idle_poll_count; i++) {
    if (s_idle_poll_pcs[i] == (pc24 & kPc23)) return true;
  }
  return false;
}

bool interp_file_targets_contain(uint32_t pc24) {
  ensure_interp_file_targets_loaded();
  if (!s_interp_file_count) return false;
  return std::binary_search(s_interp_file_targets, s_interp_file_targets + s_interp_file_count,
                            pc24 & 0xFFFFFF);
}

}  // namespace interp_bridge_detail

using namespace interp_bridge_detail;

int interp_bridge_set_idle_poll(uint32_t pc) {
  pc &= 0x7FFFFF;
  for (int32_t i = 0; i < s_idle_poll_count; i++) {
    if (s_idle_poll_pcs[i] == pc) return 1;
  }
  if (s_idle_poll_count >= kIdlePollCapacity) return 0;
  s_idle_poll_pcs[s_idle_poll_count++] = pc;
  return 1;
}

void interp_bridge_clear_idle_polls() {
  s_idle_poll_count = 0;
  s_idle_poll_now = 0;
}

int interp_bridge_add_pre_opcode_hook(uint32_t pc, InterpPreOpcodeHook fn) {
  if (!fn) return 0;
  pc &= 0x7FFFFF;
  for (int32_t i = 0; i < s_pre_opcode_hook_count; i++) {
    if (s_pre_opcode_hooks[i].pc == pc && s_pre_opcode_hooks[i].fn == fn) return 1;
  }
  if (s_pre_opcode_hook_count >= kPreOpcodeHookCapacity) return 0;
  s_pre_opcode_hooks[s_pre_opcode_hook_count++] = {pc, fn};
  return 1;
}

void interp_bridge_set_pre_opcode_hook(uint32_t pc, InterpPreOpcodeHook fn) {
  if (!fn) {
    s_pre_opcode_hook_count = 0;
    return;
  }
  const uint32_t pc23 = pc & 0x7FFFFF;
  for (int32_t i = 0; i < s_pre_opcode_hook_count; i++) {
    if (s_pre_opcode_hooks[i].pc == pc23) {
      s_pre_opcode_hooks[i].fn = fn;
      return;
    }
  }
  if (s_pre_opcode_hook_count >= kPreOpcodeHookCapacity) {
    static bool s_reported = false;
    if (!s_reported) {
      s_reported = true;
      fprintf(stderr, "[interp_bridge] pre-opcode hook table full (%d); pc=$%06X ignored\n",
              kPreOpcodeHookCapacity, pc & 0xFFFFFF);
    }
    return;
  }
  s_pre_opcode_hooks[s_pre_opcode_hook_count++] = {pc23, fn};
}

void interp_bridge_pre_opcode_redirect(uint32_t pc24) {
  s_pre_opcode_redirect_valid = 1;
  s_pre_opcode_redirect_pc24 = pc24 & 0xFFFFFF;
}

int interp816_opcode_hook() {
  return 0;
}

int rtl_aot_node_denied(uint32_t pc24) {
  return interp_file_targets_contain(pc24) ? 1 : 0;
}

int interp_bridge_reset_dynamic_cache() {
  memset(s_bridge_dynamic_values, 0, sizeof s_bridge_dynamic_values);
  s_interp_continuous_read_epoch = 0;
  s_interp_idle_live_epoch = 0;
  s_interp_dynamic_progress_epoch = 0;
  s_interp_volatile_read_epoch = 0;
  g_interp_bridge_write_epoch = 0;
  return 0;
}
