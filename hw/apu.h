// Audio unit: the SPC700, the S-DSP and their 64 KiB audio RAM, the SPC700's I/O
// page (ports, timers, DSP window, boot ROM) and the queue of CPU port writes
// stamped by guest cycle.
#pragma once
#include <cstdint>

#include "runtime/saveload.h"

struct Spc;
struct Dsp;

struct ApuTimer {
  uint8_t cyclesLeft;
  uint8_t divider;
  uint8_t target;
  uint8_t counter;
  uint8_t enabled;
};

struct ApuPortWrite {
  uint64_t stamp;  // APU cycle
  uint8_t port;
  uint8_t value;
};

constexpr uint32_t kApuPortQueueSize = 1024;

struct Apu {
  Spc *spc;
  Dsp *dsp;
  uint8_t ram[65536];
  uint8_t romReadable;
  uint8_t dspAdr;
  uint32_t cycles;
  uint8_t inPorts[4];
  uint8_t auxRegs[2];
  uint8_t outPorts[4];
  ApuTimer timer[3];
  uint8_t cpuCyclesLeft;
  ApuPortWrite queue[kApuPortQueueSize];
  uint32_t queueHead, queueTail;
  uint64_t apuCycles;
  uint64_t anchorGuest, anchorApu;
  uint64_t lastGuest;
  uint64_t lastStamp;
  uint8_t anchored;
};

Apu *apu_init();
void apu_free(Apu *apu);
void apu_reset(Apu *apu);
void apu_saveload(Apu *apu, SaveLoadInfo *info);
uint8_t apu_cpuRead(Apu *apu, uint16_t address);
void apu_cpuWrite(Apu *apu, uint16_t address, uint8_t value);
// Runs one audio-unit cycle.
void apu_cycle(Apu *apu);
// Runs `count` audio-unit cycles: the same as that many apu_cycle calls.
void apu_runCycles(Apu *apu, uint64_t count);
void apu_writePortNow(Apu *apu, uint8_t port, uint8_t value);
bool apu_schedulePortWrite(Apu *apu, uint8_t port, uint8_t value, uint64_t guestCycle);
uint32_t apu_portQueueDepth(const Apu *apu);
void apu_clearPortQueue(Apu *apu);
// Runs the audio unit up to the APU cycle of guestCycle and through every queued
// write due by then; false when maxCycles ran out first. Without an anchor (after
// a reset, a queue clear or a state load) the call anchors the clocks at
// guestCycle = now and returns, so the unit follows guest time from there.
bool apu_runToGuestCycle(Apu *apu, uint64_t guestCycle, uint64_t maxCycles);
bool apu_runUntilPortQueueEmpty(Apu *apu, uint64_t maxCycles);
bool apu_waitForTransferReady(Apu *apu, uint8_t port, uint8_t value, uint64_t maxCycles);
bool apu_finishHleTransfer(Apu *apu, uint16_t startAddress, uint64_t maxCycles);

// The port queue and its anchors as a 16,433-byte image (rollback residue of the
// save-state stream); null arguments do nothing.
constexpr uint32_t kApuPortSchedBytes = 16433;
void apu_port_sched_save(const Apu *apu, uint8_t *buffer);
void apu_port_sched_restore(Apu *apu, const uint8_t *buffer);

// Timer 0 ticks since start-up (all resets included).
extern uint64_t g_apu_timer0_total_ticks;
