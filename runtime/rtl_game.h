// Game registration, machine construction and the frame boundary of the whole
// machine: the host hands the runtime one record of game hooks, builds the
// machine once with VexalInit and calls RtlRunFrame once per frame.
#pragma once
#include <cstdint>

#include "runtime/saveload.h"

struct VexalConsole;

// The game's record of hooks. Every pointer may be null. The layout is an
// interface (the execution-state size hook lies at offset 96).
struct RtlGameInfo {
  const char *identity;    // names the game in coverage files and save names
  void (*build_digest)();  // called by VexalInit once the ROM identity is set
  int (*run_frame)();      // one game frame, called by RtlRunFrame
  void (*draw_frame)();    // renders the frame (host draw path)
  const void *reserved;
  const char *save_prefix;  // prefix of save-state file names
  void (*save_extra_state)(SaveLoadInfo *info);
  void (*load_extra_state)(SaveLoadInfo *info, uint32_t version);
  void (*after_load)(uint32_t version);
  // Reset hook: RtlReset calls it so the glue (or frame driver) forgets its
  // first-frame state and boots the game from its reset handler again.
  void (*driver_reset)();
  void (*after_reset)();  // called last by RtlReset
  uint32_t coverage_default;
  uint32_t min_state_version;
  uint64_t (*execution_state_size)();
  uint64_t (*save_execution_state)(uint8_t *dst, uint64_t capacity);  // 0 = failure
  int (*load_execution_state)(const uint8_t *src, uint64_t length);   // non-zero = success
  const char *(*state_identity)();
  bool (*validate_state)(const uint8_t *payload, uint64_t length);
  bool (*pre_save_load_check)(const void *pathOrBuffer);
  bool (*input_hook)(uint32_t *word);  // may rewrite the word; false skips the frame
  void (*after_frame)();
};
static_assert(sizeof(void *) != 8 || __builtin_offsetof(RtlGameInfo, execution_state_size) == 96,
              "execution-state size hook at offset 96");

extern const RtlGameInfo *g_rtl_game_info;

// Registers the record (null clears it); returns msu1_init ().
int RtlRegisterGame(const RtlGameInfo *info);
// The identity, or "unknown".
const char *rtl_game_title();
void rtl_write_tier2_coverage_manifest();

// Builds the machine; null when the ROM does not load. size 0 builds a machine
// without a cartridge image (2,048 bytes of battery RAM).
VexalConsole *VexalInit(const uint8_t *rom, uint32_t size);
// Console reset; bit 0 of flags keeps the battery RAM.
void RtlReset(int flags);
void VexalEnterNativeMode();
void rtl_reset_host_pacing();
// One frame; word: player 1 in bits 0-11, player 2 in bits 12-23 (serial order).
int RtlRunFrame(uint32_t word);

// Pad front (the run frame feeds the pads itself).
void RtlSetPadState(int player, uint32_t buttons);
uint32_t RtlGetPadState(int player);
void RtlSetPadConnected(int player, int connected);
int RtlGetPadConnected(int player);
void RtlSetMultitap(int port, int on);
int RtlGetMultitap(int port);
int RtlPlayerCount();

// The host's sound player: re-initialised by RtlReset when set.
typedef void (*RtlSoundPlayerInitFn)();
void RtlSetSoundPlayerInit(RtlSoundPlayerInitFn fn);

// Frame-dump callback of the host (frame counter, work RAM); null when off.
typedef void (*RtlFrameDumpCallback)(int frame, const uint8_t *wram);
extern RtlFrameDumpCallback g_framedump_callback;

// Forgets the environment switches read by the run frame (multitap, memory
// traces, sample dump) and closes their files, so they are read again (tests).
void rtl_game_test_reset_env();

// Bumped by every completed state load and every reset.
extern uint64_t s_state_generation;
