// The machine core and interpreter-bridge entry points the host calls. They are
// declared by their owners' headers; while a build lacks one of those headers
// (the pieces are merged one by one), the declarations below stand in for it,
// with identical signatures, and host/machine_link.cpp links stand-ins.
// TODO(machine, bridge): delete this file's fallback half once both are merged.
#pragma once
#include <cstddef>
#include <cstdint>

#include "runtime/saveload.h"

struct CpuState;
struct VexalConsole;

#if __has_include("runtime/rtl_game.h")
#include "runtime/battery_save.h"
#include "runtime/rtl_game.h"
#define VEXAL_HOST_HAS_MACHINE 1
#else
#define VEXAL_HOST_HAS_MACHINE 0
struct RtlGameInfo {
  const char *identity;
  void (*build_digest)();
  int (*run_frame)();
  void (*draw_frame)();
  const void *reserved;
  const char *save_prefix;
  void (*save_extra_state)(SaveLoadInfo *info);
  void (*load_extra_state)(SaveLoadInfo *info, uint32_t version);
  void (*after_load)(uint32_t version);
  void (*driver_reset)();
  void (*after_reset)();
  uint32_t coverage_default;
  uint32_t min_state_version;
  uint64_t (*execution_state_size)();
  uint64_t (*save_execution_state)(uint8_t *dst, uint64_t capacity);
  int (*load_execution_state)(const uint8_t *src, uint64_t length);
  const char *(*state_identity)();
  bool (*validate_state)(const uint8_t *payload, uint64_t length);
  bool (*pre_save_load_check)(const void *pathOrBuffer);
  bool (*input_hook)(uint32_t *word);
  void (*after_frame)();
};
extern const RtlGameInfo *g_rtl_game_info;
int RtlRegisterGame(const RtlGameInfo *info);
VexalConsole *VexalInit(const uint8_t *rom, uint32_t size);
void RtlReset(int flags);
int RtlRunFrame(uint32_t word);
typedef void (*RtlSoundPlayerInitFn)();
void RtlSetSoundPlayerInit(RtlSoundPlayerInitFn fn);
typedef void (*RtlFrameDumpCallback)(int frame, const uint8_t *wram);
extern RtlFrameDumpCallback g_framedump_callback;
bool RtlSaveLoad(int isSave, int slot);
void RtlReadSram();
int RtlWriteSram();
void RtlMigrateLegacySram(const char *identity);
#endif

// Interpreter bridge: scheduler and interrupt runs (results: 0 gave up, 1
// normal end, n >= 3 non-local return).
int interp_bridge_run_scheduler(CpuState *cpu, uint32_t pc, uint32_t yieldPc, uint16_t flagAddr);
int interp_bridge_run_interrupt(CpuState *cpu, uint32_t vectorPc);
