// The revozeiled call stack: names and entry stack pointers of the compiled
// routines currently open, the return context handed over by tail calls, the
// unwinding counts of non-local returns, interrupt context and the dumps of all
// this for crash reports and the watchdog.
#pragma once
#include <cstdint>
#include <cstdio>

struct CpuState;

constexpr int kRevozeStackCapacity = 64;

extern const char *g_revoze_stack[kRevozeStackCapacity];
extern uint16_t g_cpu_entry_s[kRevozeStackCapacity];
extern uint8_t g_cpu_entry_return_frame[kRevozeStackCapacity];
extern uint8_t g_cpu_entry_s_valid[kRevozeStackCapacity];
extern uint8_t g_cpu_entry_tailcall[kRevozeStackCapacity];
extern int g_revoze_stack_top;
// Pushes dropped because the stack was full; the matching pops remove nothing,
// so the recorded frames stay in step with the native ones.
extern int g_revoze_stack_overflow;
extern const char *g_last_revoze_func;

extern uint8_t g_tailcall_context_valid;
extern uint16_t g_tailcall_entry_s;
extern uint8_t g_tailcall_hrv;
extern int32_t g_interrupt_context_depth;
extern int32_t g_wlog_aot_slot;

extern int g_unresolved_abandon_count;
extern uint64_t g_unresolved_abandon_total;
extern uint64_t g_unresolved_abandon_overflow;

// Call stack.
void RevozeStackPush(const char *name);
void RevozeStackPushInterpreter(const char *name);
const char *RevozeStackPop();
const char *RevozeStackPopYield();
void RevozeStackDump();
void revoze_dump_frame_array(FILE *f, uint16_t matchS);
void RevozeStackBalDumpStderr();
void RevozeStackBalDumpJson(FILE *f);
int revoze_snap_lookup();
// A routine body records its entry S (S0) in its own frame. Does nothing when
// no frame is open or the routine's push was dropped at capacity.
void cpu_note_entry_s(uint16_t s0);
// Empties the stack (frame start, after a watchdog trip).
void revoze_stack_reset();

// Tail-call context.
struct TailcallContext {
  uint8_t valid;
  uint16_t entryS;
  uint8_t hrv;
};
void cpu_tailcall_inherit_return_context(uint16_t entryS, uint8_t hrv);
int cpu_take_tailcall_return_context(uint16_t *outS, uint8_t *outHrv);
void cpu_tailcall_context_save(TailcallContext *out);
void cpu_tailcall_context_restore(const TailcallContext *in);

// Non-local returns.
int cpu_resolve_ancestor_skip(uint16_t retS);
int cpu_resolve_post_return_skip(uint16_t sAfter);
int cpu_unresolved_abandon_balanced(CpuState *cpu, uint32_t site, uint16_t entryS, uint8_t hrv);
void CpuUnresolvedAbandonDumpJson(FILE *f);
// Test support: forgets the abandoned-dispatch statistics.
void cpu_unresolved_abandon_reset();

// Interrupt context.
void cpu_interrupt_context_enter();
int32_t cpu_interrupt_context_leave();
bool cpu_interrupt_context_active();
