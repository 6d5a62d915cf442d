// The interpreter bridge: runs the game's 65C816 code that has no native routine
// in the built-in interpreter on the same machine state as compiled code, and
// bounces back into native code at every call whose target has a dispatch entry.
// Also the cooperative-yield protocol between compiled and interpreted code
// (master-clock deadline, yield unwind, resume PC), the paired-bounce tests of
// the compiled return paths, the registries other code may fill and the
// diagnostic rings. Main thread only.
#pragma once
#include <cstdint>
#include <cstdio>

struct CpuState;

// Value a compiled routine returns while a yield unwind travels outward.
constexpr int kInterpYieldSentinel = 0x40000000;

// ---- Starting runs (results: 0 gave up, 1 normal end, n >= 3 non-local return) ----
// The game's main loop: from pc until the loop is back at yieldPc with the flag
// byte at bank-0 flagAddr equal to 0.
int interp_bridge_run_scheduler(CpuState *cpu, uint32_t pc, uint32_t yieldPc, uint16_t flagAddr);
int interp_bridge_run_loop(CpuState *cpu, uint32_t pc, uint32_t yieldPc, uint16_t flagAddr,
                           uint8_t flagValue);
int interp_bridge_run_until_quiescent(CpuState *cpu, uint32_t pc);
int interp_bridge_run(CpuState *cpu, uint32_t pc);
int interp_bridge_resume_task(CpuState *cpu, uint32_t pc, uint16_t entryS, const uint32_t *stopPcs,
                              int32_t stopCount);
// An interrupt handler at vectorPc (the caller has pushed PB, PC and P).
int interp_bridge_run_interrupt(CpuState *cpu, uint32_t vectorPc);

// ---- Control state ----
bool interp_bridge_in_lle_scheduler();
uint32_t interp_bridge_lle_resume_pc();
int interp_bridge_set_lle_resume_pc(uint32_t pc);
int interp_bridge_lle_took_wai();
int interp_bridge_lle_took_quiescent();
void interp_bridge_set_master_deadline(uint64_t master);
// Lazy beam sync in interpreter runs (on by default): the beam is moved at its
// events and before anything can see it instead of after every instruction.
// Off, every instruction syncs it (the reference the lazy sync must match).
void interp_bridge_set_lazy_beam(int enabled);
// True when a scheduler run owns a bounce and the master clock has reached the
// deadline. Tested at every compiled block.
bool interp_bridge_lle_master_deadline_reached(CpuState *cpu);
// Arms a yield unwind that resumes interpretation at resumePc24; returns the
// yield sentinel.
int interp_bridge_lle_yield_unwind(CpuState *cpu, uint32_t resumePc24);
// Compiled return paths: whether the bounce that entered compiled code is a
// direct pairing, and whether a return lands in the interpreted owner's stack.
bool interp_bridge_has_direct_paired_bounce();
bool interp_bridge_return_targets_owner(uint16_t sBefore, uint16_t sAfter);
void interp_bridge_set_lle_bounce_exclusions(const uint32_t *list, int32_t count);
int32_t interp_bridge_set_scheduler_aot_policy(int32_t policy);
// After a watchdog long jump out of a run: the depths, owner state, bounce owner,
// scheduler yield values, pending unwind and the APU-driving flag are put back to
// their idle values (no run is on the stack any more).
void interp_bridge_reset_after_abandon();

// Rollback blob "SRBI".
constexpr uint32_t kInterpBridgeRbStateSize = 584;
uint32_t interp_bridge_rb_state_size();
void interp_bridge_rb_state_save(uint8_t *blob);
void interp_bridge_rb_state_load(const uint8_t *blob);

// ---- Registries ----
int interp_bridge_set_idle_poll(uint32_t pc);
void interp_bridge_clear_idle_polls();
// A hook runs before the instruction at its PC with the CPU state synced; it may
// change registers there and request a redirect.
typedef void (*InterpPreOpcodeHook)(CpuState *cpu, uint32_t pc24);
int interp_bridge_add_pre_opcode_hook(uint32_t pc, InterpPreOpcodeHook fn);
void interp_bridge_set_pre_opcode_hook(uint32_t pc, InterpPreOpcodeHook fn);
void interp_bridge_pre_opcode_redirect(uint32_t pc24);
int interp816_opcode_hook();
int rtl_aot_node_denied(uint32_t pc24);
int interp_bridge_reset_dynamic_cache();

// ---- Process-wide counters and hooks ----
// Incremented on every interpreted write.
extern uint64_t g_interp_bridge_write_epoch;
extern uint64_t g_interp_bridge_steps;
extern uint64_t g_interp_bridge_bounces;
// 24-bit address of the instruction the interpreter is executing (written at
// every fetch); the bus tags its write logs with it.
extern uint32_t g_interp816_cur_pc;
// PC of the instruction an interpreter run is executing; 0 during a bounce.
extern uint32_t g_interp_wlog_pc24;
typedef void (*InterpBridgePcHook)(uint32_t pc24, uint8_t m, uint8_t x);
extern InterpBridgePcHook g_interp_bridge_pc_hook;
extern InterpBridgePcHook g_interp_bridge_bounce_hook;
// Dumps the interpreter's most recent instructions (count, stream); may be null.
typedef void (*InterpRecentDumpHook)(int count, FILE *stream);
extern InterpRecentDumpHook g_interp_recent_dump_hook;

// ---- Diagnostic rings ----
struct InterpResumeRecord {
  uint32_t from;
  uint32_t to;
  int32_t frame;
  uint16_t s;
  uint8_t site;
  uint8_t kind;
  uint8_t depth;
  uint8_t sched;
};
static_assert(sizeof(InterpResumeRecord) == 20);
struct InterpEdgeRecord {
  uint32_t from;
  uint32_t to;
  uint32_t firstFrame;
  uint32_t lastFrame;
  uint32_t count;
  uint16_t s;
  uint8_t kind;
  uint8_t opcode;
};
static_assert(sizeof(InterpEdgeRecord) == 24);
struct InterpStepRecord {
  uint32_t pc24;
  uint32_t frame;
  uint16_t s;
  uint8_t opcode;
  uint8_t zero;
};
static_assert(sizeof(InterpStepRecord) == 12);

uint64_t interp_bridge_resume_total();
uint32_t interp_bridge_resume_capacity();
int interp_bridge_resume_get(uint64_t index, InterpResumeRecord *out);
const char *interp_bridge_resume_site_name(int n);
const char *interp_bridge_resume_kind_name(int n);
void interp_bridge_dump_resume_ring(int n, FILE *stream);
uint64_t interp_bridge_edge_total();
uint32_t interp_bridge_edge_capacity();
int interp_bridge_edge_get(uint64_t index, InterpEdgeRecord *out);
const char *interp_bridge_edge_kind_name(int n);
void interp_bridge_dump_recent_edges(int n, FILE *stream);
uint64_t interp_bridge_steps_total();
void interp_bridge_dump_recent_steps(int n, FILE *stream);
// The three dumps in a row; installed as g_interp_recent_dump_hook at start-up.
void interp_bridge_dump_recent(int n, FILE *stream);
