// The interpreter run core: steps a fresh interpreter record over the live CPU
// state one instruction at a time, charges each instruction's time to the master
// clock, bounces into native code at calls whose target has a dispatch entry and
// leaves at the first of its exits (return past the entry frame, scheduler wait
// loop, deadline, interrupt, poll loop, WAI, step cap, yield unwind).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "hw/coproc.h"
#include "interp/interp_bridge_internal.h"
#include "interp/tier2_capture.h"
#include "runtime/apu_bridge.h"
#include "runtime/cart.h"
#include "runtime/common_rtl.h"
#include "runtime/core_env.h"
#include "runtime/cpu_state.h"
#include "runtime/program_module.h"
#include "runtime/revoze_stack.h"
#include "runtime/vexal.h"

namespace interp_bridge_detail {

namespace {

struct Range {
  bool set = false;
  uint32_t lo = 0, hi = 0;
  bool contains(uint32_t v) const { return set && v >= lo && v <= hi; }
};
Range parse_range(const char *name) {
  Range r;
  const char *v = core_env_text(name);
  unsigned lo = 0, hi = 0;
  if (v && sscanf(v, "%x-%x", &lo, &hi) == 2) {
    r.set = true;
    r.lo = lo;
    r.hi = hi;
  }
  return r;
}

// Switches read once per process.
struct RunSwitches {
  bool trace = core_env_set("VIDIDUDURAV_INTERP_TRACE");
  bool dtrace = core_env_set("VIDIDUDURAV_INTERP_DTRACE");
  long pctrace = [] {
    const char *v = core_env_text("VIDIDUDURAV_INTERP_PCTRACE");
    return v ? std::max(0L, strtol(v, nullptr, 10)) : 0L;
  }();
  bool xceTrace = core_env_set("VIDIDUDURAV_XCE_TRACE");
  Range cycWatch = parse_range("VIDIDUDURAV_CYC_WATCH");
  bool yieldDiag = core_env_set("VIDIDUDURAV_YIELD_DIAG");
  bool yieldStackDiag = core_env_set("VIDIDUDURAV_YIELD_STACK_DIAG");
  bool trapBadPb = core_env_set("VIDIDUDURAV_TRAP_BADPB");
  Range ibrWatch = parse_range("VIDIDUDURAV_IBRWATCH");
  int ibrFrame = [] {
    const char *v = core_env_text("VIDIDUDURAV_IBRWATCH_FRAME");
    return v ? atoi(v) : -1;
  }();
  bool c2Watch = core_env_set("VIDIDUDURAV_C2WATCH");
  bool bounceEnv = [] {
    const char *v = std::getenv("VIDIDUDURAV_LLE_BOUNCE");
    return !(v && v[0] == '0');
  }();
  int64_t interpTarget = [] {
    const char *v = core_env_text("VIDIDUDURAV_LLE_INTERP_TARGET");
    return v ? int64_t(strtoul(v, nullptr, 16) & 0xFFFFFF) : int64_t(-1);
  }();
};
const RunSwitches &switches() {
  static const RunSwitches s;
  return s;
}

constexpr uint32_t kPc23 = 0x7FFFFF;

uint8_t edge_kind_of(uint8_t op) {
  switch (op) {
    case 0x10:
    case 0x30:
    case 0x50:
    case 0x70:
    case 0x90:
    case 0xB0:
    case 0xD0:
    case 0xF0:
    case 0x80:
    case 0x82:
      return kEdgeBranch;
    case 0x4C:
    case 0x5C:
    case 0x6C:
    case 0x7C:
    case 0xDC:
      return kEdgeJump;
    case 0x20:
    case 0x22:
    case 0xFC:
      return kEdgeCall;
    case 0x40:
    case 0x60:
    case 0x6B:
      return kEdgeReturn;
    case 0x00:
    case 0x02:
      return kEdgeVector;
    default:
      return kEdgeExternal;
  }
}

// S-DD1 decompression window trace: the instruction and the DMA-source registers.
void c2_watch(CpuState *cpu, const Interp816 &in, uint32_t pc, uint8_t op) {
  static int s_lines = 0;
  if (pc < 0xC2FC40 || pc > 0xC2FF00 || s_lines >= 3000) return;
  s_lines++;
  Sdd1 *sdd1 = g_vexal && g_vexal->cart ? g_vexal->cart->sdd1 : nullptr;
  uint8_t r[4];
  for (int i = 0; i < 4; i++) r[i] = sdd1 ? sdd1_read(sdd1, uint16_t(0x4804 + i)) : 0xFF;
  uint8_t b[3];
  for (int i = 0; i < 3; i++) b[i] = cpu_read8(cpu, in.reg_pb, uint16_t(in.reg_pc + 1 + i));
  fprintf(stderr,
          "[c2w] f=%d pc=$%06X m=%u x=%u e=%u db=$%02X sp=$%04X a=$%04X b=%02X %02X %02X %02X "
          "r4804=%02X r4805=%02X r4806=%02X r4807=%02X\n",
          vexal_frame_counter, pc, in.flag_m, in.flag_x, in.flag_e, in.reg_db, in.reg_sp, in.reg_a,
          op, b[0], b[1], b[2], r[0], r[1], r[2], r[3]);
}

// Instruction lengths by opcode and width flags, taken once from the
// interpreter's own table (a lookup per step instead of two calls).
struct InsnLengths {
  uint8_t bytes[4][256];  // [m8 << 1 | x8][opcode]
  InsnLengths() {
    for (int w = 0; w < 4; w++)
      for (int op = 0; op < 256; op++)
        bytes[w][op] = uint8_t(
            1 + interp816_operand_bytes(interp816_op_info(uint8_t(op)).mode, (w >> 1) & 1, w & 1));
  }
};
const InsnLengths &insn_lengths() {
  static const InsnLengths lengths;  // built on first use, after the opcode table
  return lengths;
}
uint32_t insn_length(uint8_t op, bool m8, bool x8) {
  return insn_lengths().bytes[(m8 ? 2 : 0) | (x8 ? 1 : 0)][op];
}

// Coverage mode of the live flags: m << 1 | x, plus 4 in emulation mode.
uint8_t coverage_mode(const Interp816 &in) {
  return uint8_t(((in.flag_m & 1) << 1 | (in.flag_x & 1)) | ((in.flag_e & 1) << 2));
}

// Interpreted instructions seen by the coverage capture; every 16,384th runs
// its time-based checkpoint.
uint32_t s_coverage_instructions = 0;

// Opcodes the run core itself acts on after the step (calls, indirect jumps,
// returns, RTI, WAI, STP): the plain loop leaves them to the full step.
struct SpecialOps {
  bool op[256] = {};
  constexpr SpecialOps() {
    for (int o : {0x20, 0x22, 0xFC, 0x6C, 0x7C, 0xDC, 0x60, 0x6B, 0x40, 0xCB, 0xDB}) op[o] = true;
  }
};
constexpr SpecialOps kSpecialOps;

// An interrupt request the CPU would take: the console's IRQ line or a
// cartridge coprocessor's interrupt line, with the I flag clear.
bool irq_pending(const Interp816 &in) {
  if (!g_vexal || in.flag_i) return false;
  if (g_vexal->irqFlag) return true;
  const Cart *cart = g_vexal->cart;
  return cart && (superfx_irq_pending(cart->gsu) || cx4_irq_pending(cart->cx4) ||
                  sa1_cpu_irq_pending(cart->sa1));
}

bool bounce_policy_allows(bool schedulerRun) {
  if (!schedulerRun) return true;
  if (s_scheduler_aot_policy == 0 || s_scheduler_aot_policy == 1) return s_scheduler_aot_policy;
  return switches().bounceEnv;
}

bool never_bounced(uint32_t target) {
  const int64_t only = switches().interpTarget;
  if (only >= 0 && (uint32_t(only) & kPc23) == (target & kPc23)) return true;
  for (int32_t i = 0; i < s_lle_bounce_exclusion_count; i++) {
    if ((s_lle_bounce_exclusions[i] & kPc23) == (target & kPc23)) return true;
  }
  return interp_file_targets_contain(target);
}

}  // namespace

long interp_step_cap() {
  static const long cap = [] {
    const char *v = core_env_text("VIDIDUDURAV_INTERP_STEP_CAP");
    if (!v) return 2000000L;
    const long n = strtol(v, nullptr, 10);
    return n < 1000 ? 1000L : n;
  }();
  return cap;
}

namespace {

// The opcode at pc24 for the step's own bookkeeping, where reading it twice
// changes nothing: work RAM and plain ROM, read directly with the bus address
// and data the bus read leaves. False elsewhere.
inline bool peek_plain(CpuState *cpu, uint32_t pc24, uint8_t *op) {
  const uint32_t bank = pc24 >> 16, off = pc24 & 0xFFFF;
  if (bank == 0x7E || bank == 0x7F) {
    Cart *cart = g_vexal ? g_vexal->cart : nullptr;
    if (cart && cart->type == kCartSdd1) return false;
    if (cart) cart->cpuBusAddress = pc24;
    *op = cpu->bus = cpu->wram[(bank & 1) << 16 | off];
    return true;
  }
  return (off >= 0x8000 || (bank & 0x40)) && cpu_read8_plain_rom(cpu, bank, off, op);
}
// The opcode at pc24 as the bus callback reads it.
inline uint8_t peek_opcode(CpuState *cpu, uint32_t pc24) {
  uint8_t op;
  return peek_plain(cpu, pc24, &op) ? op : bridge_bus_read(cpu, pc24);
}

// Whether a cartridge chip runs beside the CPU (synced after every step).
bool cart_has_coprocessor(const Cart *cart) {
  return cart && (cart->gsu || cart->cx4 || cart->dsp1 || cart->sdd1 || cart->sa1);
}

int run_core(CpuState *cpu, const RunArgs &a);

}  // namespace

int interp_run_core(CpuState *cpu, const RunArgs &a) {
  const uint32_t outerOwed = s_beam_owed;
  if (outerOwed) beam_catch_up(cpu);
  const int r = run_core(cpu, a);
  if (s_beam_owed) beam_catch_up(cpu);
  return r;
}

namespace {

int run_core(CpuState *cpu, const RunArgs &a) {
  const RunSwitches &sw = switches();
  const long cap = interp_step_cap();
  const bool schedRun = a.schedulerPc != 0;
  const bool quiescent = a.schedulerPc == -2;
  const bool realYield = schedRun && !quiescent;
  const bool wlogState = core_env_set("VIDIDUDURAV_WLOG_STATE");
  const bool pollGate = busywait_poll_gate_applies(a.schedulerPc);
  const bool ibr =
      sw.ibrWatch.contains(a.pc) && (sw.ibrFrame < 0 || sw.ibrFrame == vexal_frame_counter);
  // The step ring is read only by the trace dumps.
  const bool ringOn = sw.trace || sw.trapBadPb;
  // Lazy beam (see s_beam_owed): not where the poll gate reads the bus on its
  // own, nor beside a coprocessor (which runs on the beam's clock). The
  // quiescent fast paths catch the beam up before they look at it.
  bool lazyBeam =
      s_lazy_beam_enabled && g_vexal && !pollGate && !cart_has_coprocessor(g_vexal->cart);
  uint64_t beamDue = 0;

  Interp816 in;
  memset(&in, 0, sizeof in);
  in.user = cpu;
  in.read = bridge_bus_read;
  in.write = bridge_bus_write;
  in.read_word_hook = bridge_bus_read_word;
  in.write_word_hook = bridge_bus_write_word;
  load_interp_from_cpu(&in, cpu);
  in.reg_pb = uint8_t(a.pc >> 16);
  in.reg_pc = uint16_t(a.pc);
  in.brk_hook_enabled = 1;
  if (ibr) {
    fprintf(stderr, "[ibr] ENTER frame=%d pc=$%06X s_exit=$%04X cpu->S=$%04X\n",
            vexal_frame_counter, a.pc, a.entryS, cpu->S);
  }

  BusyWaitRun bw;
  busywait_begin(&bw, quiescent);
  interp_edge_note(0, a.pc, kEdgeEntry, 0, in.reg_sp);
  uint64_t refWrite = g_interp_bridge_write_epoch;
  uint64_t refDynamic = s_interp_dynamic_progress_epoch;

  uint32_t firstPcs[8] = {}, ringPcs[256] = {};
  uint8_t firstOps[8] = {}, ringOps[256] = {};
  int firstCount = 0;
  long step = 0;      // instructions run in this run
  long capSteps = 0;  // instructions since the last progress (the cap counts these)
  uint32_t prevPc = 0, expectNext = a.pc;
  uint8_t prevOp = 0;
  const uint64_t threshold = apu_flush_threshold();
  // The plain loop: a run with no diagnostic switch, no yield or stop PCs and
  // the lazy beam takes ordinary instructions without the full step's checks
  // (which all come out as no-ops for them).
  const InsnLengths &lengths = insn_lengths();
  const bool plainLoop = lazyBeam && g_vexal->cart && g_vexal->cart->type != kCartSa1 &&
                         !schedRun && !pollGate && a.stopCount == 0 && !ringOn && !sw.dtrace &&
                         sw.pctrace == 0 && !sw.xceTrace && !sw.cycWatch.set && !sw.c2Watch &&
                         !ibr && !wlogState;

  auto pc24 = [&] { return uint32_t(in.reg_pb) << 16 | in.reg_pc; };
  auto set_pc = [&](uint32_t pc) {
    in.reg_pb = uint8_t(pc >> 16);
    in.reg_pc = uint16_t(pc);
  };
  auto leave = [&] {
    if (s_beam_owed) beam_catch_up(cpu);
    sync_interp_to_cpu(&in, cpu);
    bridge_apu_flush(cpu);
    return 1;
  };
  auto leave_resume = [&](int site, uint32_t pc) {
    resume_ring_note(site, kKindSet, s_lle_resume_pc24, pc, in.reg_sp);
    s_lle_resume_pc24 = pc & 0xFFFFFF;
    return leave();
  };

  // The step cap: reported (the "[interp_cap]" lines only when the loop itself
  // reached the cap, not a replay of it), then the run gives up with 0.
  auto cap_exit = [&](bool capLines) {
    if (s_beam_owed) beam_catch_up(cpu);
    const uint32_t pc = pc24();
    static int s_reports = 0;
    const uint8_t flag = realYield ? cpu_read8(cpu, 0, a.flagAddr) : 0;
    if (capLines && s_reports < 32) {
      s_reports++;
      fprintf(stderr,
              "[interp_cap] entry=$%06X last=$%06X op=$%02X m=%u x=%u db=$%02X sp=$%04X a=$%04X "
              "flag=$%02X\n",
              a.pc, prevPc, prevOp, in.flag_m, in.flag_x, in.reg_db, in.reg_sp, in.reg_a, flag);
      fprintf(stderr, "[interp_cap] head:");
      for (int i = 0; i < firstCount; i++) fprintf(stderr, " $%06X/%02X", firstPcs[i], firstOps[i]);
      fprintf(stderr, "\n[interp_cap] edges:");
      const uint64_t total = interp_bridge_edge_total();
      for (uint64_t i = total > 8 ? total - 8 : 0; i < total; i++) {
        InterpEdgeRecord e;
        if (interp_bridge_edge_get(i, &e)) {
          fprintf(stderr, " $%06X>$%06X(%s x%u)", e.from, e.to,
                  interp_bridge_edge_kind_name(e.kind), e.count);
        }
      }
      fprintf(stderr, "\n");
    }
    if (sw.trace) {
      itrace_dump(a.pc, firstPcs, firstOps, firstCount, ringPcs, ringOps, step);
      interp_bridge_dump_recent_edges(64, stderr);
      interp_bridge_dump_resume_ring(32, stderr);
    }
    if (!a.interruptMode) {
      resume_ring_note(kSiteStepCap, kKindSet, s_lle_resume_pc24, pc, in.reg_sp);
      s_lle_resume_pc24 = pc;
    }
    sync_interp_to_cpu(&in, cpu);
    bridge_apu_flush(cpu);
    static uint32_t s_last_reported = 0xFFFFFFFF;
    if (pc != s_last_reported) {
      s_last_reported = pc;
      const uint8_t op = cpu_read8(cpu, in.reg_pb, in.reg_pc);
      fprintf(stderr,
              "[diag] PC=$%06X op=$%02X m=%u x=%u db=$%02X a=$%04X x16=$%04X y16=$%04X "
              "sp=$%04X\n",
              pc, op, in.flag_m, in.flag_x, in.reg_db, in.reg_a, in.reg_x, in.reg_y, in.reg_sp);
      if (op == 0xCD) {
        const uint16_t operand = uint16_t(cpu_read8(cpu, in.reg_pb, uint16_t(in.reg_pc + 1)) |
                                          cpu_read8(cpu, in.reg_pb, uint16_t(in.reg_pc + 2)) << 8);
        fprintf(stderr, "  -> CMP $%04X mem=$%02X\n", operand, cpu_read8(cpu, in.reg_db, operand));
      }
    }
    return 0;
  };

  for (;;) {
    while (plainLoop && lazyBeam) {
      if (capSteps >= cap || s_pre_opcode_hook_count > 0 || g_interp_bridge_pc_hook ||
          g_tier2_capture_active || (s_lle_sched_depth > 0 && s_interp_bridge_depth > 1)) {
        break;
      }
      const uint32_t pc = pc24();
      uint8_t op;
      if (!peek_plain(cpu, pc, &op) || kSpecialOps.op[op]) break;
      if (firstCount < 8) {
        firstPcs[firstCount] = pc;
        firstOps[firstCount++] = op;
      }
      itrace_recent_note(pc, op, in.reg_sp);
      if (step > 0 && pc != expectNext)
        interp_edge_note(prevPc, pc, edge_kind_of(prevOp), prevOp, in.reg_sp);
      expectNext =
          uint32_t(in.reg_pb) << 16 |
          uint16_t(in.reg_pc + lengths.bytes[(in.flag_m ? 2 : 0) | (in.flag_x ? 1 : 0)][op]);

      s_interp_bus_master = 0;
      s_interp_bus_cycles = 0;
      g_interp_wlog_pc24 = pc;
      s_interp_bus_timing_active = 1;
      cpu->blockMaster = cpu->master;
      s_idle_poll_now = s_idle_poll_count > 0 && is_idle_poll(pc);
      const int cycles = interp816_runOpcode(&in);
      s_idle_poll_now = 0;
      s_interp_bus_timing_active = 0;

      const uint32_t c = uint32_t(std::max(cycles, 1));
      const uint64_t m = c > s_interp_bus_cycles
                             ? s_interp_bus_master + 6ull * (c - s_interp_bus_cycles)
                             : s_interp_bus_master;
      g_interp_bridge_steps++;
      cpu->cycles += c;
      cpu->master += m;
      vexal_refresh_charge();
      cpu->blockMaster = cpu->master;
      if (cpu->master >= beamDue || s_beam_touched) {
        s_beam_owed = 0;
        s_beam_touched = 0;
        vexal_sync_master_clock(g_vexal, cpu->master);
        beamDue = vexal_next_beam_event_master(g_vexal);
      } else {
        s_beam_owed = 1;
      }
      s_apu_pending_master += m;
      if (s_apu_pending_master >= threshold) bridge_apu_flush(cpu);
      if (step == 0 && a.firstPcOut) *a.firstPcOut = pc24();
      prevPc = pc;
      prevOp = op;
      step++;
      capSteps++;
    }

    uint32_t pc = pc24();
    if (capSteps >= cap) return cap_exit(true);

    if (sw.pctrace > 0 && step % sw.pctrace == 0) {
      fprintf(stderr, "[pctrace] step=%ld pc=%06X op=%02X\n", step, pc,
              cpu_read8(cpu, in.reg_pb, in.reg_pc));
    }

    if (quiescent) {
      if (step > 0 && irq_pending(in)) return leave_resume(kSiteIrqPending, pc);
      if (s_lle_master_deadline && cpu->master >= s_lle_master_deadline) {
        return leave_resume(kSiteDeadline, pc);
      }
      if (g_vexal && !in.flag_i) {
        const FastPath d9 = busywait_d9(&bw, cpu, &in, &capSteps);
        if (d9 == FastPath::Exit) return 1;
        busywait_vblank_ff(cpu, &in);
        pc = pc24();
      }
      const FastPath loop = busywait_loop_detect(&bw, cpu, &in, step, &capSteps, cap);
      if (loop == FastPath::Exit) return 1;
      if (loop == FastPath::CapExit) return cap_exit(false);
      pc = pc24();
    }

    if (s_pre_opcode_hook_count > 0) {
      if (s_beam_owed) beam_catch_up(cpu);
      bool redirected = false;
      for (int32_t i = 0; i < s_pre_opcode_hook_count && !redirected; i++) {
        if (s_pre_opcode_hooks[i].pc != (pc & kPc23)) continue;
        sync_interp_to_cpu(&in, cpu);
        s_pre_opcode_redirect_valid = 0;
        s_pre_opcode_hooks[i].fn(cpu, pc);
        // Every register comes back from the CPU state, PB included; the PC
        // itself travels apart from it and only a redirect moves it.
        load_interp_from_cpu(&in, cpu);
        if (s_pre_opcode_redirect_valid) {
          s_pre_opcode_redirect_valid = 0;
          set_pc(s_pre_opcode_redirect_pc24);
          redirected = true;
        }
      }
      if (redirected) {
        // The redirect counts against the cap so a hook that keeps redirecting
        // cannot hold the run forever.
        capSteps++;
        continue;
      }
      pc = pc24();
    }

    if (sw.trace && (pc & 0xFFFF) < 0x8000 && step > 0 && (prevPc & 0xFFFF) >= 0x8000) {
      static int s_reports = 0;
      if (s_reports < 8) {
        s_reports++;
        fprintf(stderr,
                "[interp_low_exec] from=$%06X/%02X to=$%06X m=%u x=%u db=$%02X sp=$%04X a=$%04X "
                "prior:",
                prevPc, prevOp, pc, in.flag_m, in.flag_x, in.reg_db, in.reg_sp, in.reg_a);
        const long n = std::min(step, 64L);
        for (long i = step - n; i < step; i++)
          fprintf(stderr, " $%06X/%02X", ringPcs[i & 255], ringOps[i & 255]);
        fprintf(stderr, "\n");
      }
    }

    if (pollGate) {
      const FastPath gate =
          busywait_poll_gate(&bw, cpu, &in, step, step > 0 ? prevPc : pc, a.schedulerPc);
      if (gate == FastPath::Exit) return 1;
    }

    if (realYield && (pc & kPc23) == (uint32_t(a.schedulerPc) & kPc23)) {
      if (s_beam_owed) beam_catch_up(cpu);
      const uint8_t flag = cpu_read8(cpu, 0, a.flagAddr);
      bool recognised = false;
      if (flag != a.flagValue) {
        const uint8_t want[5] = {0xAD, uint8_t(a.flagAddr), uint8_t(a.flagAddr >> 8), 0xD0, 0xFB};
        recognised = true;
        for (int i = 0; i < 5 && recognised; i++) {
          recognised = cpu_read8(cpu, in.reg_pb, uint16_t(in.reg_pc + i)) == want[i];
        }
        if (recognised) {
          in.flag_m = 1;
          in.reg_db = in.reg_pb;
        }
        static int s_diag = 0;
        if (sw.yieldDiag && step > 16 && s_diag < 64) {
          s_diag++;
          fprintf(stderr,
                  "[yield_diag] pc=$%06X flag=$%02X want=$%02X m=%u x=%u db=$%02X sp=$%04X "
                  "a=$%04X z=%u\n",
                  pc, flag, a.flagValue, in.flag_m, in.flag_x, in.reg_db, in.reg_sp, in.reg_a,
                  in.flag_z);
        }
      }
      if (flag == a.flagValue) return leave_resume(kSiteYieldFlag, pc);
      if (recognised && step > 16) return leave();
    } else if (!schedRun && s_lle_sched_depth > 0 && s_sched_yield_pc != 0 &&
               s_interp_bridge_depth > 1 && (pc & kPc23) == (uint32_t(s_sched_yield_pc) & kPc23)) {
      if (s_beam_owed) beam_catch_up(cpu);
      const uint8_t flag = cpu_read8(cpu, 0, s_sched_yield_flag_addr);
      if (flag == s_sched_yield_flag_value) {
        resume_ring_note(kSiteNestedHandoff, kKindUnwindArm,
                         s_lle_unwind_active ? s_lle_unwind_pc24 : 0, pc, in.reg_sp);
        s_lle_unwind_active = 1;
        s_lle_unwind_pc24 = pc;
        s_lle_unwind_owner_depth = s_interp_bridge_depth - 1;
        s_lle_unwind_is_deadline = 0;
        if (ibr) {
          fprintf(stderr,
                  "[ibr] nested yield hand-off -> $%06X sp=$%04X flag=$%02X owner_depth=%d\n", pc,
                  in.reg_sp, flag, s_lle_unwind_owner_depth);
        }
        return leave();
      }
    }

    for (int32_t i = 0; i < a.stopCount; i++) {
      if ((a.stopPcs[i] & kPc23) != (pc & kPc23)) continue;
      if (s_beam_owed) beam_catch_up(cpu);
      sync_interp_to_cpu(&in, cpu);
      bridge_apu_flush(cpu);
      if (cpu_dispatch_has_entry(cpu, pc)) cpu_dispatch_pc_paired(cpu, pc, 0);
      return 1;
    }

    const uint8_t op = peek_opcode(cpu, pc);
    if (op == 0x02 && sw.trace) {
      static int s_reports = 0;
      if (s_reports < 8) {
        s_reports++;
        fprintf(stderr, "[interp_cop] pc=$%06X m=%u x=%u db=$%02X sp=$%04X a=$%04X prior:", pc,
                in.flag_m, in.flag_x, in.reg_db, in.reg_sp, in.reg_a);
        const long n = std::min(step, 16L);
        for (long i = step - n; i < step; i++)
          fprintf(stderr, " $%06X/%02X", ringPcs[i & 255], ringOps[i & 255]);
        fprintf(stderr, "\n");
      }
    }
    const uint8_t eBefore = in.flag_e;
    const uint8_t modeBefore = uint8_t((in.flag_m & 1) << 1 | (in.flag_x & 1));
    if (firstCount < 8) {
      firstPcs[firstCount] = pc;
      firstOps[firstCount++] = op;
    }
    if (ringOn) {
      ringPcs[step & 255] = pc;
      ringOps[step & 255] = op;
    }
    itrace_recent_note(pc, op, in.reg_sp);
    if (sw.c2Watch) c2_watch(cpu, in, pc, op);
    if (step > 0 && pc != expectNext)
      interp_edge_note(prevPc, pc, edge_kind_of(prevOp), prevOp, in.reg_sp);
    expectNext =
        uint32_t(in.reg_pb) << 16 | uint16_t(in.reg_pc + insn_length(op, in.flag_m, in.flag_x));

    const uint8_t bank = in.reg_pb;
    if (sw.trapBadPb && ((bank >= 0x40 && bank <= 0x7D) || bank >= 0xC0)) {
      fprintf(stderr,
              "[trap-badpb] interp entered PB=$%02X at pc=$%06X op=$%02X frame=%d sp=$%04X — "
              "corrupted control transfer\n",
              bank, pc, op, vexal_frame_counter, in.reg_sp);
      itrace_dump(a.pc, firstPcs, firstOps, firstCount, ringPcs, ringOps, step);
      interp_bridge_dump_recent(512, stderr);
      fflush(nullptr);
      exit(43);
    }
    const bool isCall = op == 0x20 || op == 0x22 || op == 0xFC;
    const uint32_t callLength = op == 0x22 ? 4 : 3;

    // Run the instruction, counting its bus accesses.
    s_interp_bus_master = 0;
    s_interp_bus_cycles = 0;
    g_interp_wlog_pc24 = pc;
    s_interp_bus_timing_active = 1;
    cpu->blockMaster = cpu->master;
    if (g_interp_bridge_pc_hook) {
      if (s_beam_owed) beam_catch_up(cpu);
      g_interp_bridge_pc_hook(pc, in.flag_m, in.flag_x);
    }
    if (wlogState) sync_interp_to_cpu(&in, cpu);
    s_idle_poll_now = s_idle_poll_count > 0 && is_idle_poll(pc);
    const uint16_t dBefore = in.reg_dp, sBefore = in.reg_sp;
    if (sw.pctrace > 0 && step < 4) {
      fprintf(stderr, "[pctrace] step=%ld pre-runOpcode pc=%06X\n", step, pc);
    }
    const int cycles = interp816_runOpcode(&in);
    s_idle_poll_now = 0;
    s_interp_bus_timing_active = 0;
    if (sw.dtrace && in.reg_dp != dBefore) {
      fprintf(stderr, "[interp_d] f=%d pc=$%06X op=$%02X D=$%04X->$%04X S=$%04X->$%04X\n",
              vexal_frame_counter, pc, op, dBefore, in.reg_dp, sBefore, in.reg_sp);
    }
    if (op == 0xFB && sw.xceTrace) {
      fprintf(stderr, "[xce] f=%d pc=$%06X e=%d->%d sp=$%04X\n", vexal_frame_counter, pc, eBefore,
              in.flag_e, in.reg_sp);
    }
    if (sw.pctrace > 0 && step < 4) {
      fprintf(stderr, "[pctrace] step=%ld post-runOpcode cyc=%d pc=%02X:%04X\n", step, cycles,
              in.reg_pb, in.reg_pc);
    }

    // Time: the bus accesses at their region speeds, internal cycles at 6 clocks.
    const uint32_t c = uint32_t(std::max(cycles, 1));
    if (g_tier2_capture_active) {
      tier2_capture_instruction(pc, modeBefore, eBefore, c);
      if ((++s_coverage_instructions & 16383) == 0) Tier2CoverageTick();
    }
    const uint64_t m = c > s_interp_bus_cycles
                           ? s_interp_bus_master + 6ull * (c - s_interp_bus_cycles)
                           : s_interp_bus_master;
    g_interp_bridge_steps++;
    cpu->cycles += c;
    cpu->master += m;
    vexal_refresh_charge();
    cpu->blockMaster = cpu->master;
    if (lazyBeam) {
      // The beam moves at its next event or after a step that touched I/O;
      // otherwise it is owed (see s_beam_owed).
      if (cpu->master >= beamDue || s_beam_touched) {
        s_beam_owed = 0;
        s_beam_touched = 0;
        vexal_sync_master_clock(g_vexal, cpu->master);
        beamDue = vexal_next_beam_event_master(g_vexal);
      } else {
        s_beam_owed = 1;
      }
    } else if (g_vexal) {
      vexal_sync_master_clock(g_vexal, cpu->master);
      cart_sync_coprocessors(g_vexal->cart, cpu->master);
    }
    Cart *cart = g_vexal ? g_vexal->cart : nullptr;
    const bool sa1Timeline = cart && cart->type == kCartSa1 && !rtl_apu_extended_frame_timing() &&
                             rtl_apu_frame_timeline_active();
    if (!sa1Timeline) {
      s_apu_pending_master += m;
      if (s_apu_pending_master >= threshold) bridge_apu_flush(cpu);
    }
    busywait_note_cost(&bw, step, m, uint8_t(std::min<uint32_t>(c, 255)), cpu->bus);
    if (sw.cycWatch.contains(pc)) {
      fprintf(stderr,
              "[cyc] f=%d pc=$%06X op=$%02X cyc=%d bus_xfers=%u bus_master=%llu internal=%u "
              "master_delta=%llu\n",
              vexal_frame_counter, pc, op, cycles, s_interp_bus_cycles,
              (unsigned long long)s_interp_bus_master,
              c > s_interp_bus_cycles ? c - s_interp_bus_cycles : 0u, (unsigned long long)m);
    }

    // Progress (quiescent runs) and WAI.
    if (quiescent) {
      if (g_interp_bridge_write_epoch != refWrite ||
          s_interp_dynamic_progress_epoch != refDynamic) {
        bridge_apu_flush(cpu);
        refWrite = g_interp_bridge_write_epoch;
        refDynamic = s_interp_dynamic_progress_epoch;
        capSteps = -1;  // becomes 0 at the end of this step
      }
      if (in.waiting) {
        in.waiting = 0;
        s_lle_wai_yield = 1;
        return leave_resume(kSiteWai, pc24());
      }
    } else if (in.waiting) {
      in.waiting = 0;
      if (schedRun) {
        s_lle_wai_yield = 1;
        return leave_resume(kSiteWai, pc24());
      }
    }

    if (a.interruptMode && op == 0x40) return leave();
    if (step == 0 && a.firstPcOut) *a.firstPcOut = pc24();

    if (op == 0x6C || op == 0x7C || op == 0xDC) {
      // Indirect jumps never bounce; the interpreter continues into the target.
      sync_interp_to_cpu(&in, cpu);
      if (!cpu_dispatch_has_entry(cpu, pc24())) {
        tier2_record_observed(pc, pc24(), coverage_mode(in), kTier2GotoGap);
      }
    }

    if (isCall) {
      const uint32_t target = pc24();
      sync_interp_to_cpu(&in, cpu);
      bool bounce = bounce_policy_allows(schedRun) && !never_bounced(target) &&
                    cpu_dispatch_has_entry(cpu, target);
      if (!bounce) {
        if (!cpu_dispatch_has_entry(cpu, target)) {
          tier2_record_observed(pc, target, coverage_mode(in), kTier2CallGap);
        }
        if (ibr) {
          fprintf(stderr, "[ibr] call op=$%02X pc=$%06X -> $%06X (interp into target) sp=$%04X\n",
                  op, pc, target, in.reg_sp);
        }
      } else {
        if (s_apu_pending_master >= threshold) bridge_apu_flush(cpu);
        g_interp_bridge_bounces++;
        const int32_t savedDriving = g_interp_apu_driving;
        const int32_t savedBase = s_interp_bounce_revoze_base;
        const int32_t savedOwner = s_interp_bounce_owner_depth;
        g_interp_apu_driving = 0;
        s_interp_bounce_revoze_base = g_revoze_stack_top;
        s_interp_bounce_owner_depth = s_interp_bridge_depth;
        if (g_interp_bridge_bounce_hook) g_interp_bridge_bounce_hook(target, in.flag_m, in.flag_x);
        s_lle_next_unwind_is_deadline = 0;
        interp_edge_note(pc, target, kEdgeAotCall, op, in.reg_sp);
        g_interp_wlog_pc24 = 0;
        if (s_beam_owed) beam_catch_up(cpu);
        const uint16_t spPre = in.reg_sp;
        const int r = cpu_dispatch_pc_paired(cpu, target, op == 0x22 ? 3 : 2);
        g_interp_apu_driving = savedDriving;
        s_interp_bounce_revoze_base = savedBase;
        s_interp_bounce_owner_depth = savedOwner;
        load_interp_from_cpu(&in, cpu);
        // Native code moved the beam and may have changed what the run may
        // assume about it.
        beamDue = 0;
        lazyBeam = lazyBeam && g_vexal && !cart_has_coprocessor(g_vexal->cart);
        if (ibr) {
          fprintf(stderr,
                  "[ibr] call op=$%02X pc=$%06X -> $%06X sp_pre=$%04X aot_ret=%d sp_post=$%04X\n",
                  op, pc, target, spPre, r, in.reg_sp);
        }
        bool normal = r == 0;
        if (!normal && !s_lle_unwind_active) {
          if (r == 1 && (schedRun || !(in.reg_sp > s_interp_owner_exit_s))) {
            normal = true;
          } else if (!schedRun) {
            sync_interp_to_cpu(&in, cpu);
            return s_interp_bridge_depth > 1 ? r + 2 : 1;
          } else {
            static int s_reports = 0;
            if (s_reports < 8) {
              s_reports++;
              fprintf(stderr,
                      "[interp_bridge] yield-mode NLR exit (non-unwind) _air=%d target=$%06X "
                      "frame=%d site=$%06X sp_pre=$%04X sp=$%04X s_enter=$%04X - contained bail\n",
                      r, target, vexal_frame_counter, pc, spPre, in.reg_sp, a.entryS);
            }
            sync_interp_to_cpu(&in, cpu);
            bridge_apu_flush(cpu);
            return 0;
          }
        }
        if (normal) {
          set_pc((pc + callLength + cpu_dispatch_inline_arg_bytes(target)) & 0xFFFFFF);
          if (a.stepRestart) capSteps = a.stepRestart - 1;
        } else if (!s_lle_unwind_is_deadline) {
          // Not this run's unwind: it continues outward.
          if (s_interp_bridge_depth != s_lle_unwind_owner_depth) return leave();
          if (sw.yieldStackDiag && vexal_frame_counter > 5389) {
            fprintf(
                stderr,
                "[yield_stack] frame=%d bounce=$%06X sp_pre=$%04X sp_unwind=$%04X resume=$%06X\n",
                vexal_frame_counter, target, spPre, cpu->S, s_lle_unwind_pc24);
          }
          const uint32_t resume = s_lle_unwind_pc24;
          resume_ring_note(kSiteYieldUnwind, kKindUnwindConsume, pc, resume, cpu->S);
          clear_unwind();
          load_interp_from_cpu(&in, cpu);
          set_pc(resume);
          interp_edge_note(pc, resume, kEdgeExternal, op, in.reg_sp);
          if (ibr) {
            fprintf(stderr,
                    "[ibr] yield-unwind -> $%06X sp=$%04X yield_pc=$%06X sched=%d depth=%d\n",
                    resume, in.reg_sp, uint32_t(a.schedulerPc), s_lle_sched_depth,
                    s_interp_bridge_depth);
          }
          // The resumed code follows no instruction of this run.
          expectNext = resume;
        } else {
          if (schedRun) {
            resume_ring_note(kSiteDeadlineUnwind, kKindSet, s_lle_resume_pc24, s_lle_unwind_pc24,
                             cpu->S);
            s_lle_resume_pc24 = s_lle_unwind_pc24;
            clear_unwind();
          }
          return leave();
        }
        if (normal) expectNext = pc24();
      }
    }

    if ((op == 0x60 || op == 0x6B) && !schedRun && !a.interruptMode && in.reg_sp > a.entryS) {
      if (a.exitPcOut) *a.exitPcOut = pc24();
      if (ibr) {
        fprintf(stderr, "[ibr] ret  op=$%02X pc=$%06X sp=$%04X (s_enter=$%04X exit=%d)\n", op, pc,
                in.reg_sp, a.entryS, 1);
      }
      return leave();
    }

    prevPc = pc;
    prevOp = op;
    step++;
    capSteps++;
  }
}

}  // namespace

}  // namespace interp_bridge_detail
