// Busy-wait fast paths of the run core: a work-RAM wait loop on $00D9, polling of
// the vblank flag in $4212, a detector of loops that repeat the same machine
// state, and the poll gate for short polling loops and joypad waits. Each either
// ends the run where a scheduler resumes it, or advances the master clock over a
// wait whose outcome the timers already fix. Each can be switched off.
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "interp/interp_bridge_internal.h"
#include "runtime/cart.h"
#include "runtime/common_rtl.h"
#include "runtime/core_env.h"
#include "runtime/cpu_state.h"
#include "runtime/dma.h"
#include "runtime/vexal.h"

namespace interp_bridge_detail {

namespace {

// A path is off when its variable is set to a non-empty value not beginning with "0".
bool switched_off(const char *name) {
  return core_env_on(name);
}
bool d9_enabled() {
  static const bool on = !switched_off("VIDIDUDURAV_NO_D9FF");
  return on;
}
bool vblank_ff_enabled() {
  static const bool on = !switched_off("VIDIDUDURAV_NO_VBLANK_FF");
  return on;
}
bool poll_gate_enabled() {
  static const bool on = !switched_off("VIDIDUDURAV_NO_POLLGATE");
  return on;
}
bool vff_log() {
  static const bool on = core_env_on("VIDIDUDURAV_VFF_LOG");
  return on;
}

uint32_t pc_of(const Interp816 *in) {
  return uint32_t(in->reg_pb) << 16 | in->reg_pc;
}

void flags_of(const Interp816 *in, uint8_t *f) {
  f[0] = in->flag_c;
  f[1] = in->flag_z;
  f[2] = in->flag_v;
  f[3] = in->flag_n;
  f[4] = in->flag_i;
  f[5] = in->flag_d;
  f[6] = in->flag_m;
  f[7] = in->flag_x;
  f[8] = in->flag_e;
}

bool deadline_passed(const CpuState *cpu) {
  return s_lle_master_deadline && cpu->master >= s_lle_master_deadline;
}

void sync_beam(CpuState *cpu) {
  if (!g_vexal) return;
  vexal_sync_master_clock(g_vexal, cpu->master);
  cart_sync_coprocessors(g_vexal->cart, cpu->master);
}

// Time of a step the fast paths run without the interpreter.
void charge(CpuState *cpu, uint32_t cycles, uint64_t master) {
  g_interp_bridge_steps++;
  cpu->cycles += cycles;
  cpu->master += master;
  cpu->blockMaster = cpu->master;
  s_apu_pending_master += master;
  if (s_apu_pending_master >= apu_flush_threshold()) bridge_apu_flush(cpu);
}

FastPath exit_with_resume(CpuState *cpu, Interp816 *in, int site, uint32_t resume) {
  resume_ring_note(site, kKindSet, s_lle_resume_pc24, resume, in->reg_sp);
  s_lle_resume_pc24 = resume & 0xFFFFFF;
  sync_interp_to_cpu(in, cpu);
  bridge_apu_flush(cpu);
  return FastPath::Exit;
}

bool irq_line(const Interp816 *in) {
  return !in->flag_i && g_vexal && g_vexal->irqFlag;
}

// The $D9 wait loop's code, checked once on the first arrival.
bool d9_code_matches(CpuState *cpu) {
  static int s_state = -1;
  if (s_state < 0) {
    const uint8_t want[4] = {0xA5, 0xD9, 0xF0, 0xFC};
    s_state = 1;
    for (int i = 0; i < 4; i++) {
      if (cpu_read8(cpu, 0xC0, 0x84B2 + i) != want[i]) s_state = 0;
    }
  }
  return s_state == 1;
}

constexpr uint32_t kVffPcs[] = {0xC0849E, 0xC084A1, 0xC084A3, 0xC084A6, 0xC20B51, 0xC20B57,
                                0xC20B82, 0xC20B87, 0xC2DB39, 0xC2DB3E, 0xC618D1, 0xC618D6,
                                0xC8F40F, 0xC8F414, 0xC8F425, 0xC8F42A, 0xCA6D13, 0xCA6D18,
                                0xCC0538, 0xCC053D, 0xCC054E, 0xCC0553};

constexpr uint64_t kHashMul = 0x9E3779B97F4A7C15ull;

// Bucket of a record: PC and registers (the rest of the state only narrows it).
int state_bucket(const HistoryRecord &r) {
  const uint64_t regs =
      uint64_t(r.a) | uint64_t(r.x) << 16 | uint64_t(r.y) << 32 | uint64_t(r.s) << 48;
  return int(((regs ^ r.pc) * kHashMul) >> 58);
}

// The same machine state: PC, registers, flags, and no write nor live read in
// between (the write and idle-live epochs).
bool same_machine_state(const HistoryRecord &a, const HistoryRecord &b) {
  return a.pc == b.pc && a.a == b.a && a.x == b.x && a.y == b.y && a.s == b.s && a.d == b.d &&
         a.db == b.db && a.pb == b.pb && memcmp(a.flags, b.flags, 9) == 0 &&
         a.writeEpoch == b.writeEpoch && a.idleLiveEpoch == b.idleLiveEpoch;
}

bool timer_irq_enabled() {
  return g_vexal && (g_vexal->hIrqEnabled || g_vexal->vIrqEnabled);
}

bool hdma_from_work_ram_active() {
  if (!g_vexal || !g_vexal->dma) return false;
  for (const DmaChannel &ch : g_vexal->dma->channel) {
    if (ch.hdmaActive && ch.aBank >= 0x7D && ch.aBank <= 0x83) return true;
  }
  return false;
}

// Whether the loop from the candidate's step to the current one may be replayed
// up to the deadline without interpreting it.
bool replay_allowed(const BusyWaitRun *bw, const HistoryRecord &cand, long step) {
  const long period = step - long(cand.step);
  if (cand.stable < 1 || !s_lle_master_deadline || period < 1 || period > 32 || !g_vexal) {
    return false;
  }
  Cart *cart = g_vexal->cart;
  if (cart && (cart->type == kCartSuperFx || cart->type == kCartCx4 || cart->type == kCartSa1)) {
    return false;
  }
  if (hdma_from_work_ram_active()) return false;
  bool idle = false, iClear = false;
  for (long k = long(cand.step); k < step; k++) {
    const HistoryRecord &r = bw->hist[k % kHistory];
    if (long(r.step) != k) return false;
    idle = idle || is_idle_poll(r.pc);
    iClear = iClear || !r.flags[4];
  }
  if (!idle) return false;
  // A timer interrupt could end the wait early unless the I flag masks it.
  const bool iSetNow = cand.flags[4] != 0;
  if (!iSetNow && timer_irq_enabled()) return false;
  return !(iClear && timer_irq_enabled());
}

FastPath replay_to_deadline(BusyWaitRun *bw, CpuState *cpu, Interp816 *in,
                            const HistoryRecord &cand, long step, long *capSteps, long cap) {
  const long period = step - long(cand.step);
  long k = 0;
  for (; cpu->master < s_lle_master_deadline && *capSteps < cap; k++, (*capSteps)++) {
    const StepCost &c = bw->costs[(cand.step + k % period) % kHistory];
    g_interp_bridge_steps++;
    cpu->cycles += c.cycles;
    cpu->master += c.master;
    cpu->bus = c.bus;
    s_apu_pending_master += c.master;
    if (s_apu_pending_master >= apu_flush_threshold()) bridge_apu_flush(cpu);
  }
  const HistoryRecord &r = bw->hist[(cand.step + k % period) % kHistory];
  in->reg_a = r.a;
  in->reg_x = r.x;
  in->reg_y = r.y;
  in->reg_sp = r.s;
  in->reg_dp = r.d;
  in->reg_db = r.db;
  in->reg_pb = r.pb;
  in->reg_pc = uint16_t(r.pc);
  in->flag_c = r.flags[0];
  in->flag_z = r.flags[1];
  in->flag_v = r.flags[2];
  in->flag_n = r.flags[3];
  in->flag_i = r.flags[4];
  in->flag_d = r.flags[5];
  in->flag_m = r.flags[6];
  in->flag_x = r.flags[7];
  in->flag_e = r.flags[8];
  sync_beam(cpu);
  if (cpu->master < s_lle_master_deadline) return FastPath::CapExit;
  return exit_with_resume(cpu, in, kSiteDeadline, r.pc);
}

}  // namespace

void busywait_begin(BusyWaitRun *bw, bool quiescent) {
  bw->history = quiescent;
  if (quiescent) {
    memset(bw->hist, 0, sizeof bw->hist);
    memset(bw->buckets, 0, sizeof bw->buckets);
    memset(bw->bucketOf, -1, sizeof bw->bucketOf);
    memset(bw->costs, 0, sizeof bw->costs);
  }
  memset(bw->slots, 0, sizeof bw->slots);
  bw->nextSlot = 0;
  bw->lastStep = -1;
  bw->ringOrdered = true;
  bw->epochsGrew = true;
  bw->lastContinuous = s_interp_continuous_read_epoch;
  bw->lastIdleLive = s_interp_idle_live_epoch;
  bw->lastVolatile = s_interp_volatile_read_epoch;
  bw->lastWrite = g_interp_bridge_write_epoch;
  bw->windowSlots = 0;
  bw->windowOff = false;
  bw->pendingCount = 0;
}

FastPath busywait_d9(BusyWaitRun *, CpuState *cpu, Interp816 *in, long *step) {
  if (!d9_enabled() || !g_vexal || in->flag_i || !in->flag_m || in->flag_e || in->reg_dp != 0) {
    return FastPath::Continue;
  }
  const uint32_t pc = pc_of(in);
  if (pc != 0xC084B2 && pc != 0xC084B4) return FastPath::Continue;
  if (s_beam_owed) beam_catch_up(cpu);
  if (!g_vexal->vIrqEnabled || g_vexal->vTimer != 216 || !d9_code_matches(cpu)) {
    return FastPath::Continue;
  }
  // Two frames of the loop at most; the V-timer interrupt arrives well before.
  for (int rounds = 0; rounds < 20000; rounds++) {
    if (irq_line(in)) return exit_with_resume(cpu, in, kSiteD9Irq, pc_of(in));
    if (deadline_passed(cpu)) return exit_with_resume(cpu, in, kSiteD9Deadline, pc_of(in));
    if (in->reg_pc == 0x84B4) {
      if (in->flag_z) {
        in->reg_pc = 0x84B2;
        charge(cpu, 3, 18);
        continue;
      }
      in->reg_pc = 0x84B6;
      charge(cpu, 2, 12);
      (*step)++;
      return FastPath::Continue;
    }
    const uint8_t v = cpu->wram[0x00D9];
    in->reg_a = uint16_t((in->reg_a & 0xFF00) | v);
    in->flag_z = v == 0;
    in->flag_n = v >> 7;
    charge(cpu, 3, 18);
    sync_beam(cpu);
    if (irq_line(in)) {
      in->reg_pc = 0x84B4;
      return exit_with_resume(cpu, in, kSiteD9Irq, 0xC084B4);
    }
    if (deadline_passed(cpu)) {
      in->reg_pc = 0x84B4;
      return exit_with_resume(cpu, in, kSiteD9Deadline, 0xC084B4);
    }
    if (!in->flag_z) {
      in->reg_pc = 0x84B6;
      charge(cpu, 2, 12);
      (*step)++;
      return FastPath::Continue;
    }
    charge(cpu, 3, 18);
    in->reg_pc = 0x84B2;
  }
  return FastPath::Continue;
}

void busywait_vblank_ff(CpuState *cpu, Interp816 *in) {
  VexalConsole *c = g_vexal;
  if (!vblank_ff_enabled() || !c || s_lle_master_deadline || vexal_frame_counter <= 10 ||
      c->hIrqEnabled) {
    return;
  }
  const uint32_t pc = pc_of(in);
  bool listed = false;
  for (uint32_t p : kVffPcs) listed = listed || p == pc;
  if (!listed) return;
  if (s_beam_owed) beam_catch_up(cpu);
  const uint8_t op = cpu_read8(cpu, in->reg_pb, in->reg_pc);
  if (cpu_read8(cpu, in->reg_pb, uint16_t(in->reg_pc + 1)) != 0x12 ||
      cpu_read8(cpu, in->reg_pb, uint16_t(in->reg_pc + 2)) != 0x42) {
    return;
  }
  uint64_t cost;
  uint16_t branchAt;
  if (op == 0xAD) {
    cost = 42;
    branchAt = uint16_t(in->reg_pc + 3);
  } else if (op == 0xAF && cpu_read8(cpu, in->reg_pb, uint16_t(in->reg_pc + 3)) == 0x00) {
    cost = 48;
    branchAt = uint16_t(in->reg_pc + 4);
  } else {
    return;
  }
  const uint64_t intra = cpu->master % kMasterClocksPerFrame;
  const uint32_t v = c->vPos;
  if (vff_log()) {
    fprintf(stderr,
            "[VFF] entry f=%d pc=%06X m=%llu intra=%llu v=%u h=%u beamML=%llu apu_pend=%llu\n",
            vexal_frame_counter, pc, (unsigned long long)cpu->master, (unsigned long long)intra, v,
            c->hPos, (unsigned long long)c->masterAnchor, (unsigned long long)s_apu_pending_master);
  }
  const uint8_t branch = cpu_read8(cpu, in->reg_pb, branchAt);
  uint64_t gap = 0;
  if (branch == 0x10 && v >= 1 && v <= 224) {
    if (c->vIrqEnabled && v < c->vTimer && c->vTimer <= 224) {
      const uint64_t at = uint64_t(c->vTimer) * kMasterClocksPerLine;
      if (intra >= at) return;
      gap = at - intra - 1;
    } else {
      if (intra > 306900 - cost) return;
      gap = 306899 - intra + cost;
    }
  } else if (branch == 0x30 && v >= 225 && v <= 261) {
    if (c->vIrqEnabled && v <= c->vTimer && c->vTimer <= 261) return;
    gap = kMasterClocksPerFrame - intra;
  } else {
    return;
  }
  if (gap < cost) return;
  const uint64_t skip = gap - gap % cost;
  if (!skip) return;
  // Catch the audio unit up in bounded chunks while the clock moves.
  constexpr uint64_t kChunk = 188220;
  uint64_t left = skip;
  for (int i = 0; i < 64 && left; i++) {
    const uint64_t n = left < kChunk ? left : kChunk;
    cpu->master += n;
    s_apu_pending_master += n;
    bridge_apu_flush(cpu);
    left -= n;
  }
  cpu->master += left;
  s_apu_pending_master += left;
  cpu->blockMaster = cpu->master;
  sync_beam(cpu);
  if (vff_log()) {
    fprintf(stderr, "[VFF] fire f=%d pc=%06X m=%llu v=%u h=%u d=%llu target=%llu skip=%llu\n",
            vexal_frame_counter, pc, (unsigned long long)cpu->master, c->vPos, c->hPos,
            (unsigned long long)gap, (unsigned long long)(intra + gap), (unsigned long long)skip);
  }
}

namespace {

// The walk over one step's candidates, newest first: each is weighed until one
// decides (a replay, a quiescent exit, a repeat mark) or none older can.
struct CandidateWalk {
  BusyWaitRun *bw;
  CpuState *cpu;
  Interp816 *in;
  HistoryRecord &cur;
  long step;
  long *capSteps;
  long cap;
  bool replayFailed;
  bool stablePassed = false;
  uint32_t stableFrom = 0;
  bool leaves = false;  // the detector leaves the step with `out`
  FastPath out = FastPath::Continue;

  bool candidate(const HistoryRecord &r) const {
    return r.step != 0 && long(r.step) < step && step - long(r.step) <= 256 &&
           same_machine_state(r, cur);
  }

  // True when the walk ends here.
  bool weigh(const HistoryRecord &cand) {
    const bool epochsStable =
        cand.idleLiveEpoch == cur.idleLiveEpoch && cand.volatileEpoch == cur.volatileEpoch;
    if (epochsStable) {
      stablePassed = true;
      stableFrom = cand.stable;
    }
    if (!replayFailed) {
      if (epochsStable && s_beam_owed) beam_catch_up(cpu);
      if (epochsStable && replay_allowed(bw, cand, step)) {
        out = replay_to_deadline(bw, cpu, in, cand, step, capSteps, cap);
        leaves = true;
        return true;
      }
      replayFailed = true;
    }
    if (cand.continuousEpoch != cur.continuousEpoch) {
      // Every older candidate has its epochs at or behind this one's: once
      // this one is behind on both counts, none of them can decide anything.
      return bw->epochsGrew && !epochsStable;
    }
    if (cand.repeat >= 1) {
      s_lle_quiescent_yield = 1;
      out = exit_with_resume(cpu, in, kSiteQuiescent, cur.pc);
      leaves = true;
      return true;
    }
    cur.repeat = 1;
    return true;
  }
};

}  // namespace

namespace {

HistoryRecord record_of(const Interp816 *in, uint32_t step) {
  HistoryRecord r;
  r.pc = pc_of(in);
  r.a = in->reg_a;
  r.x = in->reg_x;
  r.y = in->reg_y;
  r.s = in->reg_sp;
  r.d = in->reg_dp;
  r.db = in->reg_db;
  r.pb = in->reg_pb;
  flags_of(in, r.flags);
  r.step = step;
  r.repeat = 0;
  r.stable = 0;
  return r;
}

void store_record(BusyWaitRun *bw, const HistoryRecord &r, int bucket) {
  const int slot = int(r.step % kHistory);
  if (bw->bucketOf[slot] >= 0) bw->buckets[bw->bucketOf[slot]] &= ~(1ull << slot);
  bw->hist[slot] = r;
  bw->buckets[bucket] |= 1ull << slot;
  bw->bucketOf[slot] = int8_t(bucket);
  bw->windowSlots |= 1ull << slot;
}

// The kept-aside records enter the ring in step order (keep) or are dropped.
void settle_pending(BusyWaitRun *bw, bool keep) {
  for (int i = 0; i < bw->pendingCount; i++) {
    const BusyWaitRun::Pending &p = bw->pending[i];
    if (keep) {
      Interp816 in;
      memcpy(reinterpret_cast<uint8_t *>(&in) + kBusyWaitRegsAt, p.regs, sizeof p.regs);
      HistoryRecord r = record_of(&in, p.step);
      r.writeEpoch = bw->pendingWrite;
      r.continuousEpoch = p.continuousEpoch;
      r.idleLiveEpoch = bw->pendingIdleLive;
      r.volatileEpoch = p.volatileEpoch;
      r.repeat = p.repeat;
      r.stable = p.stable;
      store_record(bw, r, state_bucket(r));
    }
  }
  bw->pendingCount = 0;
}

}  // namespace

void busywait_keep_pending(BusyWaitRun *bw) {
  settle_pending(bw, true);
}

FastPath busywait_loop_walk(BusyWaitRun *bw, CpuState *cpu, Interp816 *in, long step,
                            long *capSteps, long cap) {
  const uint64_t writeEpoch = g_interp_bridge_write_epoch;
  const uint64_t continuousEpoch = s_interp_continuous_read_epoch;
  const uint64_t idleLiveEpoch = s_interp_idle_live_epoch;
  const uint64_t volatileEpoch = s_interp_volatile_read_epoch;
  settle_pending(bw, true);

  HistoryRecord cur = record_of(in, uint32_t(step));
  cur.writeEpoch = writeEpoch;
  cur.continuousEpoch = continuousEpoch;
  cur.idleLiveEpoch = idleLiveEpoch;
  cur.volatileEpoch = volatileEpoch;
  const int bucket = state_bucket(cur);

  // Candidates (same machine state, at most 256 steps back) newest first, so a
  // state met for the third time finds the second visit (which already found
  // the first).
  CandidateWalk walker{bw, cpu, in, cur, step, capSteps, cap, s_idle_poll_count == 0};
  const uint64_t mask = bw->buckets[bucket] & (bw->windowOff ? ~0ull : bw->windowSlots);
  if (mask == 0) {
    // No record shares the bucket: nothing to weigh.
  } else if (bw->ringOrdered) {
    // Bit of slot (step - 1) % kHistory rotated to the top: the highest bit
    // left is the newest record of the bucket.
    const int newest = int((step - 1) & (kHistory - 1));
    const int turn = (kHistory - 1 - newest) & (kHistory - 1);
    uint64_t rot = turn ? (mask << turn) | (mask >> (kHistory - turn)) : mask;
    while (rot) {
      const int bit = 63 - __builtin_clzll(rot);
      rot &= ~(1ull << bit);
      const HistoryRecord &r = bw->hist[(bit - turn) & (kHistory - 1)];
      if (walker.candidate(r) && walker.weigh(r)) break;
    }
  } else {
    int order[kHistory];
    int n = 0;
    for (uint64_t m = mask; m; m &= m - 1) {
      const int slot = __builtin_ctzll(m);
      const HistoryRecord &r = bw->hist[slot];
      if (!walker.candidate(r)) continue;
      int j = n++;
      while (j > 0 && bw->hist[order[j - 1]].step < r.step) {
        order[j] = order[j - 1];
        j--;
      }
      order[j] = slot;
    }
    for (int i = 0; i < n; i++)
      if (walker.weigh(bw->hist[order[i]])) break;
  }
  if (walker.leaves) return walker.out;
  cur.stable = walker.stablePassed ? walker.stableFrom + 1 : 0;
  store_record(bw, cur, bucket);
  return FastPath::Continue;
}

bool busywait_poll_gate_applies(int32_t schedulerPc) {
  if (!poll_gate_enabled() || schedulerPc == -2) return false;
  if (schedulerPc != 0) return true;
  return s_interp_bridge_depth >= 2 && s_lle_sched_depth >= 1 && s_sched_yield_pc != 0 &&
         s_sched_yield_pc != -2;
}

FastPath busywait_poll_gate(BusyWaitRun *bw, CpuState *cpu, Interp816 *in, long step,
                            uint32_t prevPc, int32_t schedulerPc) {
  const uint32_t pc = pc_of(in);
  const uint8_t op = cpu_read8(cpu, in->reg_pb, in->reg_pc);

  if (step > 0 && (prevPc >> 16) == (pc >> 16) && prevPc > pc && prevPc - pc <= 64) {
    PollSlot *slot = nullptr;
    for (int i = kPollSlots - 1; i >= 0 && !slot; i--) {
      if (bw->slots[i].used && bw->slots[i].pc == pc) slot = &bw->slots[i];
    }
    uint8_t flags[9];
    flags_of(in, flags);
    if (slot && step - long(slot->step) <= 256 && slot->a == in->reg_a && slot->x == in->reg_x &&
        slot->y == in->reg_y && slot->s == in->reg_sp && slot->d == in->reg_dp &&
        slot->db == in->reg_db && memcmp(slot->flags, flags, 9) == 0 &&
        slot->writeEpoch == g_interp_bridge_write_epoch &&
        slot->volatileEpoch == s_interp_volatile_read_epoch) {
      bridge_cooperative_yield(cpu, in, pc, schedulerPc, kSiteStablePoll);
      return FastPath::Exit;
    }
    if (!slot) {
      slot = &bw->slots[bw->nextSlot];
      bw->nextSlot = (bw->nextSlot + 1) % kPollSlots;
    }
    slot->used = 1;
    slot->pc = pc;
    slot->a = in->reg_a;
    slot->x = in->reg_x;
    slot->y = in->reg_y;
    slot->s = in->reg_sp;
    slot->d = in->reg_dp;
    slot->db = in->reg_db;
    memcpy(slot->flags, flags, 9);
    slot->writeEpoch = g_interp_bridge_write_epoch;
    slot->volatileEpoch = s_interp_volatile_read_epoch;
    slot->step = uint32_t(step);
  }

  if (op == 0xF0 && in->flag_z) {
    static const uint8_t kJoypadPoll[8] = {0xAD, 0x18, 0x42, 0xD0, 0x05, 0xAD, 0x19, 0x42};
    bool match = true;
    for (int i = 0; i < 8 && match; i++) {
      match = cpu_read8(cpu, in->reg_pb, uint16_t(in->reg_pc - 8 + i)) == kJoypadPoll[i];
    }
    const int8_t offset = int8_t(cpu_read8(cpu, in->reg_pb, uint16_t(in->reg_pc + 1)));
    if (match && offset < 0) {
      const uint32_t target = uint32_t(in->reg_pb) << 16 | uint16_t(in->reg_pc + 2 + offset);
      bridge_cooperative_yield(cpu, in, target, schedulerPc, kSiteJoypadWait);
      return FastPath::Exit;
    }
  }
  return FastPath::Continue;
}

}  // namespace interp_bridge_detail
