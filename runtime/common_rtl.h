// Runtime services shared by the frame entry, the watchdog and the diagnostics:
// the frame counter, the per-frame watchdog, the DRAM refresh charge, the
// master-clock charge hook of general DMA and the beam probe of the audio trace.
#pragma once
#include <csetjmp>
#include <cstdint>

struct VexalConsole;

// Frames completed since start-up.
extern int vexal_frame_counter;

// Watchdog state. g_watchdog_jmp is set by the frame entry around the game's
// frame hook; a tripped watchdog long-jumps there with value 1.
extern int32_t g_watchdog_enabled;
extern int32_t g_watchdog_tripped;
extern int32_t g_watchdog_counter;
extern int32_t g_frame_start_clock;
extern jmp_buf g_watchdog_jmp;

// Master clock up to which DRAM refresh has been charged (0 = nothing yet).
extern uint64_t g_refresh_charged_upto;

// Arms the watchdog for a new frame and empties the call stack, the pending
// tail context and the interrupt depth. Returns the clock value.
int32_t WatchdogFrameStart();
// Refresh charge, then the watchdog; called at every compiled basic block.
void WatchdogCheck();

// The source of the watchdog's millisecond clock; null restores the process
// clock. Tests inject their own.
typedef int32_t (*WatchdogClockFn)();
void rtl_set_watchdog_clock(WatchdogClockFn fn);

// DRAM refresh: 40 master clocks for every full line of 1,364 clocks that passed.
void vexal_refresh_charge();
void vexal_refresh_exempt();
void vexal_refresh_state_get(uint64_t *outPhase, uint64_t *outUpto);
void vexal_refresh_state_set(uint64_t phase, uint64_t upto);

// Adds clocks to the CPU state's master clock and brings the beam up to it.
uint32_t rtl_vexal_charge_master_cycles(VexalConsole *console, uint64_t clocks);

// Beam position for the audio trace: *outV = line, *outH = clock; returns hPos.
uint16_t vexal_beam_probe_for_audio_trace(int *outV, int *outH);
