// Execution policy for optimised replacements of faithful code paths (the floor):
// whether they may run, which result is published and whether falling back to the
// floor is a failure; plus the registry of optimisations and a fallback counter.
#pragma once
#include <cstdint>

// Modes: 0 off, 1 on, 2 force, 3 verify, 4 auto.
// The first call resolves the mode from the build default and the environment
// (VIDIDUDURAV_EXECUTION_MODE, VIDIDUDURAV_FORCE_FLOOR) and reports it; later calls
// return the cached mode whatever default they pass.
uint32_t vididudurav_execution_mode(uint32_t build_default);
const char *vididudurav_execution_mode_name(uint32_t mode);
bool vididudurav_execution_optimized_allowed(uint32_t mode);
bool vididudurav_execution_publishes_floor(uint32_t mode);
bool vididudurav_execution_fallback_is_failure(uint32_t mode);

// Keeps the caller's pointer (not a copy) in one of 32 slots; counts every
// registration, also beyond 32. Null or empty names are ignored.
void vididudurav_execution_register_optimization(const char *name);
uint32_t vididudurav_execution_optimization_count();

// Counts one fallback to the floor and returns the new count.
uint32_t vididudurav_execution_note_fallback(const char *floor_name);
uint32_t vididudurav_execution_fallback_count();

// Tests only: forgets the resolved mode, the registry and the fallback count.
void vididudurav_execution_reset_for_tests();
