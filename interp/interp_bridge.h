// The interpreter bridge as compiled code sees it: the cooperative-yield
// protocol (master-clock deadline, yield unwind), the paired-bounce tests of the
// compiled return paths, and the interpreter's process-wide PC tags.
#pragma once
#include <cstdint>
#include <cstdio>

struct CpuState;

// Value a compiled routine returns while a yield unwind travels outward.
constexpr int kInterpYieldSentinel = 0x40000000;

// True when a scheduler run owns a bounce and the master clock has reached the
// frame driver's deadline. Tested at every compiled block.
bool interp_bridge_lle_master_deadline_reached(CpuState *cpu);
// Arms a yield unwind that resumes interpretation at resumePc24; returns the
// yield sentinel.
int interp_bridge_lle_yield_unwind(CpuState *cpu, uint32_t resumePc24);
// Compiled return paths: whether the bounce that entered compiled code is a
// direct pairing, and whether a return lands in the interpreted owner's stack.
bool interp_bridge_has_direct_paired_bounce();
bool interp_bridge_return_targets_owner(uint16_t sBefore, uint16_t sAfter);
// Whether an interpreter scheduler run is in progress.
bool interp_bridge_in_lle_scheduler();

// 24-bit address of the instruction the interpreter is executing (written at
// every fetch); the bus tags its write logs with it.
extern uint32_t g_interp816_cur_pc;
// PC of the instruction an interpreter run is executing; 0 during a bounce.
extern uint32_t g_interp_wlog_pc24;
// Dumps the interpreter's most recent instructions (count, stream); may be null.
typedef void (*InterpRecentDumpHook)(int count, FILE *stream);
extern InterpRecentDumpHook g_interp_recent_dump_hook;
