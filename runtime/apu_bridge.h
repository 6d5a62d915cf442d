// APU port bridge: the mapping between the CPU's master clock and the audio
// unit's guest cycles for the current frame, stamped port writes, catch-up on
// port reads, port observers and the direct song upload.
#pragma once
#include <cstdint>

#include "runtime/cpu_state.h"

struct Apu;

// Guest cycles (audio-unit cycles on the frame time base) per frame of
// 357,368 master clocks.
constexpr uint64_t kApuGuestCyclesPerFrame = 17088;

extern uint8_t g_apu_frame_time_valid;
extern uint8_t g_extended_frame_timing;
extern uint64_t g_apu_frame_start_master;
// Anchor master clock, start guest cycle, end guest cycle, frame length in guest cycles.
extern uint64_t g_apu_frame_clock[4];
extern uint64_t g_apu_last_sync_cycles;
extern uint64_t g_apu_last_sync_master;
extern int32_t g_interp_apu_driving;
// Frame-boundary audio statistics, added to by the run frame.
extern uint64_t s_apu_boundary_calls;
extern uint64_t s_apu_boundary_ns;

void RtlApuWrite(uint16_t address, uint8_t value);
// Brings the audio unit up to the CPU; the caller holds the audio mutex.
void rtl_sync_apu_to_cpu_locked();
int32_t rtl_accumulate_apu_catchup();
void rtl_apu_pace_check();
// Guest cycle of a master clock in the current frame window.
uint64_t rtl_apu_guest_cycle_of_master(uint64_t master);

typedef int (*RtlApuPortObserver)(uint16_t address, uint8_t value);
typedef int (*RtlApuPortReadObserver)(uint16_t address, uint8_t *value);
int RtlAddApuPortObserver(RtlApuPortObserver fn);
int RtlAddApuPortReadObserver(RtlApuPortReadObserver fn);
void RtlRemoveApuPortObserver(RtlApuPortObserver fn);
void RtlRemoveApuPortReadObserver(RtlApuPortReadObserver fn);
uint8_t rtl_apu_port_observers_read(uint16_t address, uint8_t value);
int rtl_apu_port_observers_filter(uint16_t address, uint8_t value);

uint8_t rtl_apu_frame_timeline_active();
uint8_t rtl_apu_extended_frame_timing();
void RtlEnableExtendedFrameTiming();
double RtlLastFramePeriods();
void rtl_apu_snapshot_pacing(uint64_t *outStart, uint8_t *outValid);
void rtl_apu_restore_pacing(uint64_t start, uint8_t valid);
void rtl_apu_perf_snapshot(uint64_t *outNanoseconds, uint64_t *outCalls);
void RtlNetplayAudioReset();

// Read index of the audio output ring, used to tell whether the host still
// drains it. Until a probe is installed the consumer counts as alive.
typedef uint32_t (*RtlAudioConsumerProbe)();
void rtl_apu_set_consumer_probe(RtlAudioConsumerProbe fn);
// Restarts the SPC700 at pc after a direct upload (A = X = Y = 0, SP = $EF when
// it was 0, no pending instruction cycles). Installed by the audio unit.
typedef void (*RtlSpcRestartFn)(Apu *apu, uint16_t pc);
void rtl_apu_set_spc_restart(RtlSpcRestartFn fn);

// Direct song upload from the 24-bit source pointer at the direct page.
int RtlUploadSpcImageFromDp(CpuState *cpu);
int RtlUploadSpcImageFromDpLive(CpuState *cpu);
int RtlHandleSpcUpload(CpuState *cpu);
