// Host-side glue of this game: its record of hooks for the runtime (frame and
// draw functions), the widescreen side space its screens may use, the sprite
// culling hook that widens the visible range, the two plug-ins the mod runtime
// can switch on (widescreen and MSU-1 audio) and a small sound player.
#pragma once
#include <cstdint>

struct CpuState;
struct Dsp;
struct RtlGameInfo;

// The game's record of hooks (identity "brymo", save prefix "save").
extern const RtlGameInfo kBrymoGameInfo;

// One game frame: reset on the first call, then NMI, polyhedral thread and
// the interpreted main loop from $00:8034. Returns the scheduler's result.
int RunOneFrameOfGame();
// Composes the 225 visible lines with simple HDMA and the game's line IRQ.
void VelnaDrawPpuFrame();
// This frame's widescreen side columns and HUD split from the game's state.
void VelnaConfigurePpuSideSpace();
// Carry set when the sprite at the direct page's X word is horizontally off the
// widened screen; changes nothing without widescreen columns.
void VelnaAdjustSpritePrepHorizontalCull(CpuState *cpu);
// Pushes the interrupt frame in bank 0 as the console does: PB (native mode
// only), the two PC bytes ($00, $00) and P.
void VelnaPushInterruptFrame(CpuState *cpu);
// Hides sprites first..127 (Y = $F0).
void ResetSpritesFunc(int first);
// Forgets the first-frame state so the next frame boots from reset again.
void VelnaGlueResetFirstFrame();

// Plug-in hooks.
void velna_widescreen_reset();
void velna_widescreen_activate();
void velna_msu1_reset();
void velna_msu1_activate();
int velna_msu1_apu_write(uint16_t address, uint8_t value);
void velna_msu1_tick();
struct VelnaMsu1State {
  int32_t active;
  int32_t fading;
  uint8_t fade_volume;
};
VelnaMsu1State velna_msu1_state();

// Sound player made at start-up (not heard: the game's audio comes from the
// audio unit).
struct BrymoSpcPlayer {
  Dsp *dsp;
  uint32_t word0, word1;
  void (*initialize)(BrymoSpcPlayer *player);
  void (*upload)(BrymoSpcPlayer *player, const uint8_t *data);
  uint8_t ram[65536];
};
BrymoSpcPlayer *BrymoSpcPlayer_Create();
void BrymoSpcPlayer_Initialize(BrymoSpcPlayer *player);
void BrymoSpcPlayer_Upload(BrymoSpcPlayer *player, const uint8_t *data);

// Game entry points of the generated code; until it provides them, they run in
// the interpreter from their console addresses.
int I_RESET(CpuState *cpu);
int Interrupt_NMI(CpuState *cpu);
int I_IRQ(CpuState *cpu);
// The same three handlers run by the interpreter from $00:8000, $00:80C9 and
// $00:82D8, for images whose own code must run (VIDIDUDURAV_INTERPRET_ONLY).
int VelnaInterpretedReset(CpuState *cpu);
int VelnaInterpretedNmi(CpuState *cpu);
int VelnaInterpretedIrq(CpuState *cpu);
// VIDIDUDURAV_INTERPRET_ONLY (read once): no native game code runs at all; the
// handlers above replace the native ones and the dispatch table is empty.
bool velna_interpret_only();
// One pass of the polyhedral thread (run by the frame function while work RAM
// $1F00 is non-zero and $1F0C zero): with 8-bit A and index, D = $1F00 and
// DB = PB = $09 it calls the renderer's five steps in order, each as a JSR
// would (its native variant through the dispatch table, or the interpreter
// from its console address while it has none); then P and the flags come back
// from stored_p, $1F00 = 0 and $1F0C = $FF.
void VelnaRunPolyhedralThread(CpuState *cpu, uint8_t stored_p);
