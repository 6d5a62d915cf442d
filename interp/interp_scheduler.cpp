// The bridge's control state and the entry points that start interpreter runs:
// the scheduler of the game's main loop, the run-until-quiescent and interrupt
// runs of the frame drivers, and plain runs. Also the cooperative-yield protocol
// with compiled code (deadline, yield unwind, resume PC, bounce exclusions) and
// the bridge's part of the rollback state.
#include <cstdio>
#include <cstring>

#include "host/ppudma_trace.h"
#include "interp/interp_bridge_internal.h"
#include "runtime/apu_bridge.h"
#include "runtime/common_rtl.h"
#include "runtime/core_env.h"
#include "runtime/cpu_state.h"
#include "runtime/revoze_stack.h"
#include "runtime/vexal.h"

uint32_t g_interp_wlog_pc24 = 0;
uint64_t g_interp_bridge_steps = 0;
uint64_t g_interp_bridge_bounces = 0;
InterpBridgePcHook g_interp_bridge_pc_hook = nullptr;
InterpBridgePcHook g_interp_bridge_bounce_hook = nullptr;

namespace interp_bridge_detail {

int32_t s_interp_bridge_depth = 0;
int32_t s_lle_sched_depth = 0;
int32_t s_sched_yield_pc = 0;
uint16_t s_sched_yield_flag_addr = 0;
uint8_t s_sched_yield_flag_value = 0;
uint16_t s_interp_owner_exit_s = 0;
int32_t s_interp_owner_exit_valid = 0;
int32_t s_interp_owner_is_scheduler = 0;
int32_t s_interp_bounce_owner_depth = 0;
int32_t s_interp_bounce_revoze_base = -1;
uint64_t s_lle_master_deadline = 0;
uint32_t s_lle_resume_pc24 = 0;
int32_t s_lle_wai_yield = 0;
int32_t s_lle_quiescent_yield = 0;
int32_t s_lle_unwind_active = 0;
uint32_t s_lle_unwind_pc24 = 0;
int32_t s_lle_unwind_owner_depth = 0;
int32_t s_lle_unwind_is_deadline = 0;
int32_t s_lle_next_unwind_is_deadline = 0;
uint32_t s_lle_bounce_exclusions[kBounceExclusionCapacity];
int32_t s_lle_bounce_exclusion_count = 0;
int32_t s_scheduler_aot_policy = -1;

namespace {

// Names "interp@$XXXXXX" for the revozeiled name stack, one per start PC.
constexpr int kFrameNameSlots = 4096;
struct FrameName {
  uint8_t used;
  uint32_t pc24;
  char name[20];
};
FrameName s_frame_names[kFrameNameSlots];

const char *frame_name(uint32_t pc24) {
  pc24 &= 0xFFFFFF;
  const uint32_t hash = uint32_t(pc24 * 0x9E3779B1u);
  for (int probe = 0; probe < kFrameNameSlots; probe++) {
    FrameName &slot = s_frame_names[(hash + uint32_t(probe)) % kFrameNameSlots];
    if (slot.used && slot.pc24 == pc24) return slot.name;
    if (!slot.used) {
      slot.used = 1;
      slot.pc24 = pc24;
      snprintf(slot.name, sizeof slot.name, "interp@$%06X", pc24);
      return slot.name;
    }
  }
  return "interp@(table full)";
}

bool deadline_diag() {
  static const bool on = core_env_set("VIDIDUDURAV_DEADLINE_DIAG");
  return on;
}

struct TrapYieldRange {
  bool set = false;
  uint32_t lo = 0, hi = 0;
};
const TrapYieldRange &trap_yield_range() {
  static const TrapYieldRange range = [] {
    TrapYieldRange r;
    const char *v = core_env_text("VIDIDUDURAV_TRAP_YIELD");
    unsigned lo = 0, hi = 0;
    if (v && sscanf(v, "%x-%x", &lo, &hi) == 2) {
      r.set = true;
      r.lo = lo;
      r.hi = hi;
    }
    return r;
  }();
  return range;
}

// The values a run saves and restores around itself.
struct SavedRunState {
  int32_t apuDriving;
  int32_t yieldPc;
  uint16_t flagAddr;
  uint8_t flagValue;
  uint16_t ownerExitS;
  int32_t ownerExitValid;
  int32_t ownerIsScheduler;
  const char *lastFunc;
};

int run_with_bookkeeping(CpuState *cpu, const RunArgs &args, bool scheduler) {
  SavedRunState saved{g_interp_apu_driving,        s_sched_yield_pc,      s_sched_yield_flag_addr,
                      s_sched_yield_flag_value,    s_interp_owner_exit_s, s_interp_owner_exit_valid,
                      s_interp_owner_is_scheduler, g_last_revoze_func};
  g_interp_apu_driving = 1;
  if (scheduler) {
    s_lle_sched_depth++;
    if (args.schedulerPc != -2) {
      s_sched_yield_pc = args.schedulerPc;
      s_sched_yield_flag_addr = args.flagAddr;
      s_sched_yield_flag_value = args.flagValue;
    }
  }
  s_interp_owner_exit_s = args.entryS;
  s_interp_owner_exit_valid = 1;
  s_interp_owner_is_scheduler = scheduler ? 1 : 0;
  s_interp_bridge_depth++;
  const char *name = frame_name(args.pc);
  g_last_revoze_func = name;
  RevozeStackPushInterpreter(name);

  const int r = interp_run_core(cpu, args);

  g_interp_wlog_pc24 = 0;
  RevozeStackPop();
  s_interp_bridge_depth--;
  g_last_revoze_func = saved.lastFunc;
  s_interp_owner_exit_s = saved.ownerExitS;
  s_interp_owner_exit_valid = saved.ownerExitValid;
  s_interp_owner_is_scheduler = saved.ownerIsScheduler;
  s_sched_yield_pc = saved.yieldPc;
  s_sched_yield_flag_addr = saved.flagAddr;
  s_sched_yield_flag_value = saved.flagValue;
  if (scheduler) {
    s_lle_sched_depth--;
    if (s_lle_unwind_active) {
      const uint32_t pc = s_lle_unwind_pc24;
      clear_unwind();
      fprintf(stderr,
              "[interp_bridge] stale LLE yield unwind cleared at scheduler exit (pc=$%06X)\n", pc);
    }
  }
  g_interp_apu_driving = saved.apuDriving;
  return r;
}

void put32(uint8_t *p, uint32_t v) {
  for (int i = 0; i < 4; i++) p[i] = uint8_t(v >> (8 * i));
}
void put64(uint8_t *p, uint64_t v) {
  for (int i = 0; i < 8; i++) p[i] = uint8_t(v >> (8 * i));
}
uint32_t get32(const uint8_t *p) {
  uint32_t v = 0;
  for (int i = 0; i < 4; i++) v |= uint32_t(p[i]) << (8 * i);
  return v;
}
uint64_t get64(const uint8_t *p) {
  uint64_t v = 0;
  for (int i = 0; i < 8; i++) v |= uint64_t(p[i]) << (8 * i);
  return v;
}

}  // namespace

void clear_unwind() {
  s_lle_unwind_active = 0;
  s_lle_unwind_owner_depth = 0;
  s_lle_unwind_is_deadline = 0;
  s_lle_next_unwind_is_deadline = 0;
}

int interp_bridge_run_ex2(CpuState *cpu, const RunArgs &args) {
  return run_with_bookkeeping(cpu, args, args.schedulerPc != 0);
}

int interp_bridge_run_plain(CpuState *cpu, const RunArgs &args) {
  RunArgs plain = args;
  plain.schedulerPc = 0;
  plain.flagAddr = 0;
  plain.flagValue = 0;
  return run_with_bookkeeping(cpu, plain, false);
}

}  // namespace interp_bridge_detail

using namespace interp_bridge_detail;

int interp_bridge_run_scheduler(CpuState *cpu, uint32_t pc, uint32_t yieldPc, uint16_t flagAddr) {
  return interp_bridge_run_loop(cpu, pc, yieldPc, flagAddr, 0);
}

int interp_bridge_run_loop(CpuState *cpu, uint32_t pc, uint32_t yieldPc, uint16_t flagAddr,
                           uint8_t flagValue) {
  RunArgs a;
  a.pc = pc & 0xFFFFFF;
  a.entryS = cpu->S;
  a.schedulerPc = int32_t(yieldPc & 0xFFFFFF);
  a.flagAddr = flagAddr;
  a.flagValue = flagValue;
  return interp_bridge_run_ex2(cpu, a);
}

int interp_bridge_run_until_quiescent(CpuState *cpu, uint32_t pc) {
  RunArgs a;
  a.pc = pc & 0xFFFFFF;
  a.entryS = cpu->S;
  a.schedulerPc = -2;
  return interp_bridge_run_ex2(cpu, a);
}

int interp_bridge_run(CpuState *cpu, uint32_t pc) {
  RunArgs a;
  a.pc = pc & 0xFFFFFF;
  a.entryS = cpu->S;
  return interp_bridge_run_plain(cpu, a);
}

int interp_bridge_resume_task(CpuState *cpu, uint32_t pc, uint16_t entryS, const uint32_t *stopPcs,
                              int32_t stopCount) {
  RunArgs a;
  a.pc = pc & 0xFFFFFF;
  a.entryS = entryS;
  a.stepRestart = 1;
  a.stopPcs = stopPcs;
  a.stopCount = stopPcs ? stopCount : 0;
  return interp_bridge_run_plain(cpu, a);
}

int interp_bridge_run_interrupt(CpuState *cpu, uint32_t vectorPc) {
  ppudma_note_interrupt(g_vexal ? g_vexal->nmiFlag : 0);
  RunArgs a;
  a.pc = vectorPc & 0xFFFFFF;
  a.entryS = cpu->S;
  a.interruptMode = 1;
  return interp_bridge_run_plain(cpu, a);
}

bool interp_bridge_in_lle_scheduler() {
  return s_lle_sched_depth > 0;
}

uint32_t interp_bridge_lle_resume_pc() {
  return s_lle_resume_pc24;
}

int interp_bridge_set_lle_resume_pc(uint32_t pc) {
  resume_ring_note(kSiteExternal, kKindSet, s_lle_resume_pc24, pc, g_cpu.S);
  s_lle_resume_pc24 = pc & 0xFFFFFF;
  return 0;
}

int interp_bridge_lle_took_wai() {
  const int v = s_lle_wai_yield;
  s_lle_wai_yield = 0;
  return v;
}

int interp_bridge_lle_took_quiescent() {
  const int v = s_lle_quiescent_yield;
  s_lle_quiescent_yield = 0;
  return v;
}

void interp_bridge_set_master_deadline(uint64_t master) {
  s_lle_master_deadline = master;
}

bool interp_bridge_lle_master_deadline_reached(CpuState *cpu) {
  if (!cpu || !s_lle_master_deadline || cpu->master < s_lle_master_deadline) return false;
  if (s_lle_sched_depth <= 0 || s_interp_bounce_owner_depth <= 0) {
    static int s_suppressed = 0;
    if (deadline_diag() && s_suppressed < 8) {
      s_suppressed++;
      fprintf(stderr,
              "[deadline_diag] past deadline but suppressed: sched_depth=%d bounce_owner_depth=%d "
              "master=%llu deadline=%llu\n",
              s_lle_sched_depth, s_interp_bounce_owner_depth, (unsigned long long)cpu->master,
              (unsigned long long)s_lle_master_deadline);
    }
    return false;
  }
  s_lle_next_unwind_is_deadline = 1;
  static int s_fired = 0;
  if (deadline_diag() && s_fired < 4) {
    s_fired++;
    fprintf(stderr,
            "[deadline_diag] FIRED master=%llu deadline=%llu sched=%d bounce=%d S=%04X X=%04X "
            "Y=%04X DB=%02X D=%04X PB=%02X m=%u x=%u\n",
            (unsigned long long)cpu->master, (unsigned long long)s_lle_master_deadline,
            s_lle_sched_depth, s_interp_bounce_owner_depth, cpu->S, cpu->X, cpu->Y, cpu->DB, cpu->D,
            cpu->PB, cpu->m, cpu->x);
  }
  return true;
}

int interp_bridge_lle_yield_unwind(CpuState *cpu, uint32_t resume) {
  const TrapYieldRange &trap = trap_yield_range();
  if (trap.set && (resume & 0xFFFFFF) >= trap.lo && (resume & 0xFFFFFF) <= trap.hi) {
    fprintf(stderr, "[trap-yield] f%d resume=$%06X S=$%04X func=%s deadline=%d depth=%d\n",
            vexal_frame_counter, resume & 0xFFFFFF, cpu->S,
            g_last_revoze_func ? g_last_revoze_func : "?", s_lle_next_unwind_is_deadline,
            s_interp_bounce_owner_depth);
    fflush(stderr);
  }
  cpu_take_tailcall_return_context(nullptr, nullptr);
  resume_ring_note(kSiteYieldPrimitive, kKindUnwindArm, s_lle_unwind_active ? s_lle_unwind_pc24 : 0,
                   resume, cpu->S);
  s_lle_unwind_pc24 = resume & 0xFFFFFF;
  s_lle_unwind_active = 1;
  s_lle_unwind_owner_depth = s_interp_bounce_owner_depth;
  s_lle_unwind_is_deadline = s_lle_next_unwind_is_deadline;
  s_lle_next_unwind_is_deadline = 0;
  return kInterpYieldSentinel;
}

bool interp_bridge_has_direct_paired_bounce() {
  if (s_interp_bounce_owner_depth <= 0) return false;
  const int base = s_interp_bounce_revoze_base;
  const int top = g_revoze_stack_top;
  if (base < 0 || base >= top) return true;
  for (int i = base + 1; i < top; i++) {
    if (g_cpu_entry_s[i] != g_cpu_entry_s[base]) return false;
  }
  return true;
}

bool interp_bridge_return_targets_owner(uint16_t sBefore, uint16_t sAfter) {
  if (s_interp_bounce_owner_depth <= 0) return false;
  const int base = s_interp_bounce_revoze_base;
  if (base < 0 || !s_interp_owner_exit_valid || base >= g_revoze_stack_top) return false;
  if (int16_t(uint16_t(sBefore - g_cpu_entry_s[base])) <= 0) return false;
  return s_interp_owner_is_scheduler || int16_t(uint16_t(sAfter - s_interp_owner_exit_s)) <= 0;
}

void interp_bridge_set_lle_bounce_exclusions(const uint32_t *list, int32_t count) {
  if (!list || count < 0) count = 0;
  if (count > kBounceExclusionCapacity) count = kBounceExclusionCapacity;
  for (int32_t i = 0; i < count; i++) s_lle_bounce_exclusions[i] = list[i] & 0xFFFFFF;
  s_lle_bounce_exclusion_count = count;
}

int32_t interp_bridge_set_scheduler_aot_policy(int32_t policy) {
  s_scheduler_aot_policy = policy < 0 ? -1 : (policy != 0 ? 1 : 0);
  return s_scheduler_aot_policy;
}

void interp_bridge_reset_after_abandon() {
  s_interp_bridge_depth = 0;
  s_lle_sched_depth = 0;
  s_sched_yield_pc = 0;
  s_sched_yield_flag_addr = 0;
  s_sched_yield_flag_value = 0;
  s_interp_owner_exit_s = 0;
  s_interp_owner_exit_valid = 0;
  s_interp_owner_is_scheduler = 0;
  s_interp_bounce_owner_depth = 0;
  s_interp_bounce_revoze_base = -1;
  clear_unwind();
  g_interp_apu_driving = 0;
  g_interp_wlog_pc24 = 0;
  s_interp_bus_timing_active = 0;
  s_idle_poll_now = 0;
}

uint32_t interp_bridge_rb_state_size() {
  return kInterpBridgeRbStateSize;
}

void interp_bridge_rb_state_save(uint8_t *blob) {
  if (!blob) return;
  memset(blob, 0, kInterpBridgeRbStateSize);
  memcpy(blob, "SRBI", 4);
  put64(blob + 8, s_apu_pending_master);
  put64(blob + 16, g_interp_bridge_write_epoch);
  put64(blob + 24, s_interp_continuous_read_epoch);
  put64(blob + 32, s_interp_dynamic_progress_epoch);
  put64(blob + 40, s_interp_bus_master);
  put32(blob + 48, s_interp_bus_cycles);
  put32(blob + 52, s_interp_bus_timing_active);
  put32(blob + 56, s_lle_resume_pc24);
  put32(blob + 60, uint32_t(s_lle_wai_yield));
  put64(blob + 64, s_lle_master_deadline);
  for (int i = 0; i < kDynamicSlots; i++) {
    uint8_t *p = blob + 72 + 8 * i;
    put32(p, s_bridge_dynamic_values[i].address);
    p[4] = s_bridge_dynamic_values[i].value;
    p[5] = s_bridge_dynamic_values[i].valid;
  }
}

void interp_bridge_rb_state_load(const uint8_t *blob) {
  if (!blob || memcmp(blob, "SRBI", 4) != 0) return;
  const uint32_t resume = get32(blob + 56);
  if (resume != s_lle_resume_pc24) {
    resume_ring_note(kSiteRollback, kKindRestore, s_lle_resume_pc24, resume, g_cpu.S);
  }
  s_apu_pending_master = get64(blob + 8);
  g_interp_bridge_write_epoch = get64(blob + 16);
  s_interp_continuous_read_epoch = get64(blob + 24);
  s_interp_dynamic_progress_epoch = get64(blob + 32);
  s_interp_bus_master = get64(blob + 40);
  s_interp_bus_cycles = get32(blob + 48);
  s_interp_bus_timing_active = get32(blob + 52);
  s_lle_resume_pc24 = resume;
  s_lle_wai_yield = int32_t(get32(blob + 60));
  s_lle_master_deadline = get64(blob + 64);
  for (int i = 0; i < kDynamicSlots; i++) {
    const uint8_t *p = blob + 72 + 8 * i;
    s_bridge_dynamic_values[i].address = get32(p);
    s_bridge_dynamic_values[i].value = p[4];
    s_bridge_dynamic_values[i].valid = p[5];
  }
}
