// PROVISIONAL weak stand-in for the interpreter bridge's run entries until the
// bridge lands (see runtime/machine_services.h). It sorts after the bridge's own
// files in this library, so a linked bridge always wins; delete this file then.
//
// It really runs the 65C816 interpreter over the CPU state (6 master clocks per
// CPU cycle; stops at WAI, STP, the deadline or a step cap), so the frame
// drivers can run synthetic images. It bounces into no native code.
#include <cstring>

#include "interp/interp816.h"
#include "runtime/cpu_state.h"
#include "runtime/machine_services.h"

#define WEAK __attribute__((weak))

namespace {

uint64_t s_deadline = 0;
uint32_t s_resume_pc = 0;
int s_took_wai = 0;
constexpr uint64_t kStepCap = 2000000;

uint8_t standin_read(void *user, uint32_t a) {
  return cpu_read8(static_cast<CpuState *>(user), a >> 16, a & 0xFFFF);
}
void standin_write(void *user, uint32_t a, uint8_t v) {
  cpu_write8(static_cast<CpuState *>(user), a >> 16, a & 0xFFFF, v);
}

void load(Interp816 &in, const CpuState *c) {
  memset(&in, 0, sizeof in);
  in.user = const_cast<CpuState *>(c);
  in.read = standin_read;
  in.write = standin_write;
  in.reg_a = c->A;
  in.reg_x = c->X;
  in.reg_y = c->Y;
  in.reg_sp = c->S;
  in.reg_dp = c->D;
  in.reg_db = c->DB;
  in.reg_pb = c->PB;
  in.flag_c = c->c;
  in.flag_z = c->z;
  in.flag_v = c->v;
  in.flag_n = c->n;
  in.flag_i = c->i;
  in.flag_d = c->d;
  in.flag_x = c->x;
  in.flag_m = c->m;
  in.flag_e = c->e;
}

void store(const Interp816 &in, CpuState *c) {
  c->A = in.reg_a;
  c->X = in.reg_x;
  c->Y = in.reg_y;
  c->S = in.reg_sp;
  c->D = in.reg_dp;
  c->DB = in.reg_db;
  c->PB = in.reg_pb;
  c->c = in.flag_c;
  c->z = in.flag_z;
  c->v = in.flag_v;
  c->n = in.flag_n;
  c->i = in.flag_i;
  c->d = in.flag_d;
  c->x = in.flag_x;
  c->m = in.flag_m;
  c->e = in.flag_e;
  cpu_p_from_flags(c);
}

uint32_t pc_of(const Interp816 &in) {
  return uint32_t(in.reg_pb) << 16 | in.reg_pc;
}

bool past_deadline(const CpuState *c) {
  return s_deadline != 0 && c->master >= s_deadline;
}

void charge(CpuState *c, int cycles) {
  c->cycles += uint64_t(cycles);
  c->master += uint64_t(cycles) * 6;
}

}  // namespace

WEAK void interp_bridge_set_master_deadline(uint64_t master) {
  s_deadline = master;
}

WEAK int interp_bridge_run_until_quiescent(CpuState *cpu, uint32_t pc) {
  Interp816 in;
  load(in, cpu);
  in.reg_pb = uint8_t(pc >> 16);
  in.reg_pc = uint16_t(pc);
  s_took_wai = 0;
  for (uint64_t n = 0; n < kStepCap && !past_deadline(cpu); n++) {
    charge(cpu, interp816_runOpcode(&in));
    if (in.waiting) {
      s_took_wai = 1;
      in.waiting = 0;
      break;
    }
    if (in.stopped) break;
  }
  s_resume_pc = pc_of(in);
  store(in, cpu);
  return 1;
}

WEAK int interp_bridge_run_interrupt(CpuState *cpu, uint32_t vectorPc) {
  Interp816 in;
  load(in, cpu);
  const uint16_t entryS = in.reg_sp;
  in.reg_pb = 0;
  in.reg_pc = uint16_t(vectorPc);
  in.flag_i = 1;
  in.flag_d = 0;
  for (uint64_t n = 0; n < kStepCap && !past_deadline(cpu); n++) {
    charge(cpu, interp816_runOpcode(&in));
    if (in.reg_sp > entryS || in.stopped) break;  // RTI popped the frame
    in.waiting = 0;
  }
  store(in, cpu);
  return 1;
}

WEAK uint32_t interp_bridge_lle_resume_pc() {
  return s_resume_pc;
}
WEAK int interp_bridge_lle_took_wai() {
  return s_took_wai;
}
WEAK void interp_bridge_reset_after_abandon() {}
WEAK void interp_bridge_rb_state_save(uint8_t *blob) {
  memset(blob, 0, 8);
  memcpy(blob, "SRBI", 4);
  memcpy(blob + 4, &s_resume_pc, 4);
}
WEAK void interp_bridge_rb_state_load(const uint8_t *blob) {
  if (memcmp(blob, "SRBI", 4) == 0) memcpy(&s_resume_pc, blob + 4, 4);
}
