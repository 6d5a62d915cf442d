// Dispatch from console addresses to native routines: the sorted dispatch table
// (one row per translated routine, up to four width variants), the guards that
// keep native copies of work-RAM routines honest, and the registry of generated
// program modules.
#pragma once
#include <cstdint>
#include <cstdio>

#include "runtime/cpu_state.h"

struct DispatchEntry {
  uint32_t pc24;           // console address of the routine's entry
  RevozeFunc variant[4];   // by (m << 1) | x: M0X0, M0X1, M1X0, M1X1; null when absent
  uint8_t inlineArgBytes;  // inline argument bytes after a call to this address
};

// FNV-1a-32 of the bytes a work-RAM routine was translated from.
struct RamRoutineGuard {
  uint32_t pc24;
  uint32_t length;
  uint32_t hash;
};

struct ProgramModule {
  const char *id;
  const char *description;
  const DispatchEntry *dispatch;
  uint32_t dispatchCount;
  const RamRoutineGuard *guards;
  uint32_t guardCount;
  uint32_t romSize;  // 0 accepts any size
  uint8_t romSha256[32];
  const char *moduleDigest;
  const char *buildDigest;
};

constexpr uint32_t kProgramModuleCapacity = 16;

// The built-in program (generated code).
extern const DispatchEntry g_dispatch_table[];
extern const uint32_t g_dispatch_table_count;
extern const RamRoutineGuard g_ram_routine_guards[];
extern const uint32_t g_ram_routine_guard_count;
extern ProgramModule g_program_module;

extern uint64_t g_dispatch_found1;
extern uint64_t g_dispatch_found0;

uint32_t ram_guard_fnv1a(const uint8_t *bytes, uint32_t length);

// Dispatch (targets are masked to 24 bits).
int cpu_dispatch_has_entry(CpuState *cpu, uint32_t target);
int cpu_dispatch_pc_paired(CpuState *cpu, uint32_t target, uint8_t frameSize);
int cpu_dispatch_pc_from(CpuState *cpu, uint32_t target, uint16_t sAfter, uint32_t site);
int cpu_dispatch_pc(CpuState *cpu, uint32_t target, uint16_t sAfter);
int cpu_dispatch_call_pc(CpuState *cpu, uint32_t target, uint32_t site);
int cpu_dispatch_call_pc_pushed(CpuState *cpu, uint32_t target, uint32_t site, uint8_t frameSize,
                                uint32_t *resume);
uint8_t cpu_dispatch_inline_arg_bytes(uint32_t target);
const char *cpu_dispatch_entry_reason(uint32_t target, int variantIndex);
void cpu_dispatch_found_totals(uint64_t *outHits, uint64_t *outMisses);
int cpu_dispatch_log_count();
int cpu_dispatch_log_at(int index, void *out);
void CpuDispatchLogDumpJson(FILE *f);
void cpu_select_program(const DispatchEntry *table, uint32_t rows, const RamRoutineGuard *guards,
                        uint32_t guardCount);
const DispatchEntry *cpu_select_interpreted_program();
int cpu_aot_rom_mapping_matches(uint32_t addr24, uint32_t romOffset, uint32_t len);

// Program modules.
int vexal_program_module_register(ProgramModule *module);
uint32_t vexal_program_module_count();
ProgramModule *vexal_program_module_at(uint32_t index);
ProgramModule *vexal_program_module_find(const char *id);
int vexal_program_module_rom_matches(const ProgramModule *module, const uint8_t *image,
                                     uint32_t size);
void vexal_program_module_select(ProgramModule *module);
ProgramModule *vexal_program_module_active();
// Test support: removes every module registered after the first `keep`.
void vexal_program_module_truncate(uint32_t keep);
