// State and helpers shared by the interpreter bridge's translation units: the
// bus bookkeeping of interpreted accesses, the control state of interpreter runs
// (depths, owner, deadline, resume PC, yield unwind), the run core's arguments and
// the diagnostic rings. Main thread only. Tests include it to inspect the state.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "interp/interp816.h"
#include "interp/interp_bridge.h"
#include "runtime/common_rtl.h"

struct CpuState;

namespace interp_bridge_detail {

// ---- Bus bookkeeping of interpreted accesses ----
extern uint32_t s_interp_bus_timing_active;
extern uint32_t s_interp_bus_cycles;
extern uint64_t s_interp_bus_master;
extern uint64_t s_interp_volatile_read_epoch;
extern uint64_t s_interp_continuous_read_epoch;
extern uint64_t s_interp_idle_live_epoch;
extern uint64_t s_interp_dynamic_progress_epoch;

// Last value read from a counted address, direct-mapped by address.
struct DynamicValue {
  uint32_t address;
  uint8_t value;
  uint8_t valid;
  uint8_t pad[2];
};
static_assert(sizeof(DynamicValue) == 8);
constexpr int kDynamicSlots = 64;
extern DynamicValue s_bridge_dynamic_values[kDynamicSlots];

// Master clocks of interpreted code the audio unit has not been caught up to.
extern uint64_t s_apu_pending_master;

// Lazy beam: between beam events a run may leave the beam behind the CPU's
// master clock (owed); it is synced before anything can see it (an access
// outside work RAM and plain ROM, an audio flush, a hook, a bounce, the end
// of the run). A write outside work RAM also marks the step (touched): it may
// move the beam's next event (timers, HDMA), so the beam is synced at the
// step's end and the event found again.
extern uint32_t s_beam_owed;
extern uint32_t s_lazy_beam_enabled;
extern uint32_t s_beam_touched;
// Syncs an owed beam to the CPU's master clock.
void beam_catch_up(CpuState *cpu);
inline void beam_before_read(CpuState *cpu) {
  if (s_beam_owed) beam_catch_up(cpu);
}
inline void beam_before_write(CpuState *cpu) {
  s_beam_touched = 1;
  if (s_beam_owed) beam_catch_up(cpu);
}

constexpr int kIdlePollCapacity = 8;
extern uint32_t s_idle_poll_pcs[kIdlePollCapacity];
extern int32_t s_idle_poll_count;
extern uint32_t s_idle_poll_now;

constexpr int kPreOpcodeHookCapacity = 256;
struct PreOpcodeHook {
  uint32_t pc;  // low 23 bits
  InterpPreOpcodeHook fn;
};
extern PreOpcodeHook s_pre_opcode_hooks[kPreOpcodeHookCapacity];
extern int32_t s_pre_opcode_hook_count;
extern uint32_t s_pre_opcode_redirect_valid;
extern uint32_t s_pre_opcode_redirect_pc24;

// ---- Control state of interpreter runs ----
extern int32_t s_interp_bridge_depth;
extern int32_t s_lle_sched_depth;
extern int32_t s_sched_yield_pc;
extern uint16_t s_sched_yield_flag_addr;
extern uint8_t s_sched_yield_flag_value;
extern uint16_t s_interp_owner_exit_s;
extern int32_t s_interp_owner_exit_valid;
extern int32_t s_interp_owner_is_scheduler;
extern int32_t s_interp_bounce_owner_depth;
extern int32_t s_interp_bounce_revoze_base;
extern uint64_t s_lle_master_deadline;
extern uint32_t s_lle_resume_pc24;
extern int32_t s_lle_wai_yield;
extern int32_t s_lle_quiescent_yield;
extern int32_t s_lle_unwind_active;
extern uint32_t s_lle_unwind_pc24;
extern int32_t s_lle_unwind_owner_depth;
extern int32_t s_lle_unwind_is_deadline;
extern int32_t s_lle_next_unwind_is_deadline;
constexpr int kBounceExclusionCapacity = 16;
extern uint32_t s_lle_bounce_exclusions[kBounceExclusionCapacity];
extern int32_t s_lle_bounce_exclusion_count;
extern int32_t s_scheduler_aot_policy;

// Clears a pending unwind (active, owner depth, deadline flags).
void clear_unwind();

// ---- Register sync ----
void sync_interp_to_cpu(const Interp816 *interp, CpuState *cpu);
// Loads every register but PB:PC from the CPU state, flags normalised to 0/1.
void load_interp_from_cpu(Interp816 *interp, const CpuState *cpu);

// ---- Bus callbacks (the record's user is the CpuState) ----
uint8_t bridge_bus_read(void *user, uint32_t a);
void bridge_bus_write(void *user, uint32_t a, uint8_t v);
bool bridge_bus_read_word(void *user, uint32_t a, uint32_t next, uint16_t *out);
bool bridge_bus_write_word(void *user, uint32_t a, uint32_t next, uint16_t w, bool highFirst);

// Settles the pending audio time (drops it under VIDIDUDURAV_INTERP_NOAPU).
void bridge_apu_flush(CpuState *cpu);
// Audio flush threshold in master clocks (VIDIDUDURAV_LLE_APU_FLUSH_THRESH).
uint64_t apu_flush_threshold();
bool interp_noapu();
// Ends a run at a poll loop: resume PC (scheduler run) or an armed unwind.
void bridge_cooperative_yield(CpuState *cpu, const Interp816 *interp, uint32_t resume,
                              int32_t schedulerPc, int site);
bool is_idle_poll(uint32_t pc24);
// Target-file list (VIDIDUDURAV_LLE_INTERP_TARGET_FILE), loaded on first use.
bool interp_file_targets_contain(uint32_t pc24);

// ---- Run core ----
struct RunArgs {
  uint32_t pc = 0;
  uint16_t entryS = 0;
  uint32_t *firstPcOut = nullptr;
  uint32_t *exitPcOut = nullptr;
  int32_t schedulerPc = 0;  // 0 plain, -2 until quiescent, else the yield PC
  uint16_t flagAddr = 0;
  uint8_t flagValue = 0;
  int32_t stepRestart = 0;
  const uint32_t *stopPcs = nullptr;
  int32_t stopCount = 0;
  int32_t interruptMode = 0;
};
int interp_run_core(CpuState *cpu, const RunArgs &args);
// A run with the bridge's depth and owner bookkeeping around the core.
int interp_bridge_run_ex2(CpuState *cpu, const RunArgs &args);
int interp_bridge_run_plain(CpuState *cpu, const RunArgs &args);
// The step cap (VIDIDUDURAV_INTERP_STEP_CAP).
long interp_step_cap();

// ---- Diagnostic rings ----
enum ResumeSite : uint8_t {
  kSiteIrqPending,
  kSiteDeadline,
  kSiteD9Irq,
  kSiteD9Deadline,
  kSiteQuiescent,
  kSiteStablePoll,
  kSiteJoypadWait,
  kSiteNestedHandoff,
  kSiteYieldFlag,
  kSiteWai,
  kSiteDeadlineUnwind,
  kSiteYieldUnwind,
  kSiteYieldPrimitive,
  kSiteStepCap,
  kSiteExternal,
  kSiteRollback,
};
enum ResumeKind : uint8_t { kKindSet, kKindUnwindArm, kKindUnwindConsume, kKindRestore };
enum EdgeKind : uint8_t {
  kEdgeBranch = 1,
  kEdgeJump,
  kEdgeCall,
  kEdgeReturn,
  kEdgeVector,
  kEdgeExternal,
  kEdgeAotCall,
  kEdgeEntry,
};
void resume_ring_note(int site, int kind, uint32_t from, uint32_t to, uint16_t s);
void interp_edge_note(uint32_t from, uint32_t to, int kind, uint8_t opcode, uint16_t s);
// The recent-steps ring (every interpreted step; read by the dumps).
constexpr uint32_t kStepCapacity = 8192;
extern InterpStepRecord g_itrace_recent[kStepCapacity];
extern uint64_t g_itrace_recent_n;
inline void itrace_recent_note(uint32_t pc24, uint8_t opcode, uint16_t s) {
  g_itrace_recent[g_itrace_recent_n % kStepCapacity] =
      InterpStepRecord{pc24 & 0xFFFFFF, uint32_t(vexal_frame_counter), s, opcode, 0};
  g_itrace_recent_n++;
}
void itrace_dump(uint32_t entryPc, const uint32_t *firstPcs, const uint8_t *firstOps,
                 int firstCount, const uint32_t *ringPcs, const uint8_t *ringOps, long totalSteps);

// ---- Busy-wait fast paths (per-run state lives in the run core) ----
struct HistoryRecord {
  uint32_t pc;
  uint16_t a, x, y, s, d;
  uint8_t db, pb;
  uint8_t flags[9];  // C Z V N I D M X E
  uint64_t writeEpoch, continuousEpoch, idleLiveEpoch, volatileEpoch;
  uint32_t step;
  uint32_t repeat;
  uint32_t stable;
};
struct StepCost {
  uint64_t master;
  uint8_t cycles;
  uint8_t bus;
};
struct PollSlot {
  uint32_t pc;
  uint16_t a, x, y, s, d;
  uint8_t db;
  uint8_t flags[9];
  uint64_t writeEpoch, volatileEpoch;
  uint32_t step;
  uint8_t used;
};
constexpr int kHistory = 64;
constexpr int kPollSlots = 4;
struct BusyWaitRun {
  bool history;  // loop detection in use (run-until-quiescent runs)
  HistoryRecord hist[kHistory];
  uint64_t buckets[kHistory];
  int8_t bucketOf[kHistory];
  StepCost costs[kHistory];
  PollSlot slots[kPollSlots];
  int nextSlot;
  // Loop detection's walk: while every call came at the step after the last
  // (or the same step again), slot (step - k) % kHistory holds step - k, so
  // the slots in reverse ring order are the records newest first.
  long lastStep;
  bool ringOrdered;
  // While the progress epochs only grew, a record older than one whose epochs
  // are behind the current ones has them behind as well.
  bool epochsGrew;
  uint64_t lastContinuous, lastIdleLive, lastVolatile, lastWrite;
  // A record matches only a step with the same write and idle-live epochs,
  // and while those only grow such a record lies in the window of steps since
  // they last changed: the slots of that window (all slots once an epoch went
  // back). Records are bucketed by PC and registers, which they share with
  // every record of the same machine state.
  uint64_t windowSlots;
  bool windowOff;
  // Records of the window's latest steps, kept aside while none of them can
  // be a candidate (no other step of the window met their PC): they enter the
  // ring, in step order, before any walk; when the window closes first, they
  // are dropped (nothing can ever match them).
  struct Pending {
    uint8_t regs[24];  // the interpreter record's registers and flags
    uint64_t continuousEpoch, volatileEpoch;
    uint32_t pc;
    uint32_t step;
    uint32_t repeat, stable;
  };
  static constexpr int kPendingCapacity = 8;
  Pending pending[kPendingCapacity];
  int pendingCount;
  uint64_t pendingWrite, pendingIdleLive;  // the window's epochs
};
// Clears the per-run state (the history only when loop detection runs).
void busywait_begin(BusyWaitRun *bw, bool quiescent);

// Outcome of a fast path: continue with the step, or leave the run.
enum class FastPath { Continue, Exit, CapExit };
// The $D9 wait loop and the vblank fast-forward (run-until-quiescent runs).
FastPath busywait_d9(BusyWaitRun *bw, CpuState *cpu, Interp816 *in, long *step);
void busywait_vblank_ff(CpuState *cpu, Interp816 *in);
// The interpreter record's registers and flags (reg_a up to flag_e), as one block.
constexpr size_t kBusyWaitRegsAt = offsetof(Interp816, reg_a);
static_assert(offsetof(Interp816, flag_e) + 1 - kBusyWaitRegsAt <=
              sizeof BusyWaitRun::Pending::regs);
// Loop detection's walk over the candidates (the records enter the ring first).
FastPath busywait_loop_walk(BusyWaitRun *bw, CpuState *cpu, Interp816 *in, long step,
                            long *capSteps, long cap);
// The kept-aside records enter the ring.
void busywait_keep_pending(BusyWaitRun *bw);
// Loop detection (run-until-quiescent runs); may replay a stable poll. A step
// whose window holds no other step at its PC only keeps its record aside: no
// record can match it, and none of the window's records can be a candidate.
// A window that closes drops its kept-aside records (their epochs never come
// back; when an epoch goes back, the window test is off for the run).
inline FastPath busywait_loop_detect(BusyWaitRun *bw, CpuState *cpu, Interp816 *in, long step,
                                     long *capSteps, long cap) {
  if (!bw->history) return FastPath::Continue;
  const uint64_t writeEpoch = g_interp_bridge_write_epoch;
  const uint64_t continuousEpoch = s_interp_continuous_read_epoch;
  const uint64_t idleLiveEpoch = s_interp_idle_live_epoch;
  const uint64_t volatileEpoch = s_interp_volatile_read_epoch;

  if (step != bw->lastStep && step != bw->lastStep + 1) bw->ringOrdered = false;
  bw->lastStep = step;
  if (continuousEpoch < bw->lastContinuous || idleLiveEpoch < bw->lastIdleLive ||
      volatileEpoch < bw->lastVolatile) {
    bw->epochsGrew = false;
  }
  if (writeEpoch < bw->lastWrite || idleLiveEpoch < bw->lastIdleLive) bw->windowOff = true;
  const bool opens = writeEpoch != bw->lastWrite || idleLiveEpoch != bw->lastIdleLive;
  bw->lastContinuous = continuousEpoch;
  bw->lastIdleLive = idleLiveEpoch;
  bw->lastVolatile = volatileEpoch;
  bw->lastWrite = writeEpoch;
  const uint32_t pc = uint32_t(in->reg_pb) << 16 | in->reg_pc;
  if (opens) {
    // No earlier record has this step's epochs.
    if (bw->windowOff) {
      busywait_keep_pending(bw);
    } else {
      bw->pendingCount = 0;
    }
    bw->windowSlots = 0;
  }
  bool walk =
      bw->windowOff || bw->windowSlots != 0 || bw->pendingCount == BusyWaitRun::kPendingCapacity;
  for (int i = 0; i < bw->pendingCount && !walk; i++) walk = bw->pending[i].pc == pc;
  if (walk) return busywait_loop_walk(bw, cpu, in, step, capSteps, cap);
  if (bw->pendingCount == 0) {
    bw->pendingWrite = writeEpoch;
    bw->pendingIdleLive = idleLiveEpoch;
  }
  BusyWaitRun::Pending &p = bw->pending[bw->pendingCount++];
  memcpy(p.regs, reinterpret_cast<const uint8_t *>(in) + kBusyWaitRegsAt, sizeof p.regs);
  p.continuousEpoch = continuousEpoch;
  p.volatileEpoch = volatileEpoch;
  p.pc = pc;
  p.step = uint32_t(step);
  p.repeat = 0;
  p.stable = 0;
  return FastPath::Continue;
}
// Records the cost of the step that just ran (for replays).
inline void busywait_note_cost(BusyWaitRun *bw, long step, uint64_t master, uint8_t cycles,
                               uint8_t bus) {
  if (!bw->history) return;
  bw->costs[step % kHistory] = StepCost{master, cycles, bus};
}
// The poll gate (scheduler runs and runs nested in them).
bool busywait_poll_gate_applies(int32_t schedulerPc);
FastPath busywait_poll_gate(BusyWaitRun *bw, CpuState *cpu, Interp816 *in, long step,
                            uint32_t prevPc, int32_t schedulerPc);

}  // namespace interp_bridge_detail
