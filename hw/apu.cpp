// Audio unit: the SPC700's I/O page (ports, timers, DSP window, boot ROM), the
// cycle loop that drives the SPC700, the S-DSP and the timers, the queue of CPU
// port writes stamped by guest cycle, the boot-ROM upload handshake and the save
// section.
#include "hw/apu.h"

#include <algorithm>

#include <cstdlib>
#include <cstring>

#include "host/audio_trace.h"
#include "hw/apu_bus.h"
#include "hw/dsp.h"
#include "hw/section_codec.h"
#include "hw/spc.h"

uint64_t g_apu_timer0_total_ticks = 0;

// clang-format off
const uint8_t kApuBootRom[64] = {
  0xCD, 0xEF, 0xBD, 0xE8, 0x00, 0xC6, 0x1D, 0xD0, 0xFC, 0x8F, 0xAA, 0xF4, 0x8F, 0xBB, 0xF5, 0x78,
  0xCC, 0xF4, 0xD0, 0xFB, 0x2F, 0x19, 0xEB, 0xF4, 0xD0, 0xFC, 0x7E, 0xF4, 0xD0, 0x0B, 0xE4, 0xF5,
  0xCB, 0xF4, 0xD7, 0x00, 0xFC, 0xD0, 0xF3, 0xAB, 0x01, 0x10, 0xEF, 0x7E, 0xF4, 0x10, 0xEB, 0xBA,
  0xF6, 0xDA, 0x00, 0xBA, 0xF4, 0xC4, 0xF4, 0xDD, 0x5D, 0xD0, 0xDB, 0x1F, 0x00, 0x00, 0xC0, 0xFF,
};
// clang-format on

namespace {

constexpr uint32_t kQueueMask = kApuPortQueueSize - 1;

void clear_queue(Apu *apu) {
  apu->queueHead = apu->queueTail = 0;
  apu->anchored = 0;
  apu->anchorGuest = apu->anchorApu = 0;
  apu->lastGuest = apu->lastStamp = 0;
}

inline void apply_due_writes(Apu *apu) {
  while (apu->queueHead != apu->queueTail) {
    const ApuPortWrite &w = apu->queue[apu->queueHead & kQueueMask];
    if (apu->apuCycles < w.stamp) break;
    apu->inPorts[w.port & 3] = w.value;
    audio_trace_on_cpu_port_apply(w.port & 3, w.value);
    apu->queueHead++;
  }
}

inline void timer_step(ApuTimer &t, uint8_t reload, bool timer0) {
  if (t.cyclesLeft != 0) {
    t.cyclesLeft--;
    return;
  }
  t.cyclesLeft = reload;
  if (!t.enabled) return;
  t.divider++;
  if (t.divider == t.target) {
    t.divider = 0;
    t.counter = (t.counter + 1) & 15;
    if (timer0) g_apu_timer0_total_ticks++;
  }
}

// `cycles` timer steps at once: the same end state as that many timer_step
// calls (the timers are read and written only by audio-CPU instructions, so
// they may lag behind between two of them).
inline void timer_advance(ApuTimer &t, uint8_t reload, bool timer0, uint32_t cycles) {
  if (cycles <= t.cyclesLeft) {
    t.cyclesLeft = static_cast<uint8_t>(t.cyclesLeft - cycles);
    return;
  }
  const uint32_t period = reload + 1u;
  const uint32_t after = cycles - t.cyclesLeft - 1;  // steps after the first reload
  const uint32_t reloads = 1 + after / period;
  t.cyclesLeft = static_cast<uint8_t>(reload - after % period);
  if (!t.enabled) return;
  for (uint32_t i = 0; i < reloads; i++) {
    t.divider++;
    if (t.divider == t.target) {
      t.divider = 0;
      t.counter = (t.counter + 1) & 15;
      if (timer0) g_apu_timer0_total_ticks++;
    }
  }
}

inline void timers_advance(Apu *apu, uint32_t cycles) {
  if (!cycles) return;
  timer_advance(apu->timer[0], 127, true, cycles);
  timer_advance(apu->timer[1], 127, false, cycles);
  timer_advance(apu->timer[2], 15, false, cycles);
}

void set_in_port(Apu *apu, uint8_t port, uint8_t value) {
  apu->inPorts[port & 3] = value;
  audio_trace_on_cpu_port_apply(port & 3, value);
}

}  // namespace

Apu *apu_init() {
  Apu *apu = static_cast<Apu *>(calloc(1, sizeof(Apu)));
  if (!apu) return nullptr;
  apu->spc = spc_init(apu);
  apu->dsp = dsp_init(apu->ram);
  if (!apu->spc || !apu->dsp) {
    apu_free(apu);
    return nullptr;
  }
  return apu;
}

void apu_free(Apu *apu) {
  if (!apu) return;
  spc_free(apu->spc);
  dsp_free(apu->dsp);
  free(apu);
}

void apu_reset(Apu *apu) {
  if (!apu) return;
  apu->romReadable = 1;
  spc_reset(apu->spc);
  dsp_reset(apu->dsp);
  memset(apu->ram, 0, sizeof(apu->ram));
  apu->dspAdr = 0;
  memset(apu->auxRegs, 0, sizeof(apu->auxRegs));
  apu->cycles = 0;
  memset(apu->inPorts, 0, sizeof(apu->inPorts));
  memset(apu->outPorts, 0, sizeof(apu->outPorts));
  memset(apu->timer, 0, sizeof(apu->timer));
  apu->cpuCyclesLeft = 7;
  apu->apuCycles = 0;
  // Not anchored: the next catch-up or port write anchors the queue at the
  // guest's time then (see apu_runToGuestCycle).
  clear_queue(apu);
}

uint8_t apu_ioRead(Apu *apu, uint16_t address) {
  switch (address) {
    case 0xF2:
      return apu->dspAdr;
    case 0xF3:
      return dsp_read(apu->dsp, apu->dspAdr & 0x7F);
    case 0xF4:
    case 0xF5:
    case 0xF6:
    case 0xF7: {
      uint8_t value = apu->inPorts[address - 0xF4];
      audio_trace_on_spc_port_read(static_cast<uint8_t>(address - 0xF4), value);
      return value;
    }
    case 0xF8:
    case 0xF9:
      return apu->auxRegs[address - 0xF8];
    case 0xFD:
    case 0xFE:
    case 0xFF: {
      ApuTimer &t = apu->timer[address - 0xFD];
      uint8_t value = t.counter;
      t.counter = 0;
      return value;
    }
    default:
      return 0;  // $F0, $F1 and the timer targets read as 0
  }
}

void apu_ioWrite(Apu *apu, uint16_t address, uint8_t value) {
  apu->ram[address] = value;
  switch (address) {
    case 0xF1:
      for (int i = 0; i < 3; i++) {
        uint8_t on = (value >> i) & 1;
        if (on && !apu->timer[i].enabled) {
          apu->timer[i].divider = 0;
          apu->timer[i].counter = 0;
        }
        apu->timer[i].enabled = on;
      }
      if (value & 0x10) apu->inPorts[0] = apu->inPorts[1] = 0;
      if (value & 0x20) apu->inPorts[2] = apu->inPorts[3] = 0;
      apu->romReadable = value >> 7;
      break;
    case 0xF2:
      apu->dspAdr = value;
      break;
    case 0xF3:
      if (apu->dspAdr < 0x80) dsp_write(apu->dsp, apu->dspAdr, value);
      break;
    case 0xF4:
    case 0xF5:
    case 0xF6:
    case 0xF7:
      audio_trace_on_spc_port_write(static_cast<uint8_t>(address - 0xF4), value);
      apu->outPorts[address - 0xF4] = value;
      break;
    case 0xF8:
    case 0xF9:
      apu->auxRegs[address - 0xF8] = value;
      break;
    case 0xFA:
    case 0xFB:
    case 0xFC:
      apu->timer[address - 0xFA].target = value;
      break;
    default:
      break;  // $F0 and the counters: RAM only
  }
}

uint8_t apu_cpuRead(Apu *apu, uint16_t address) {
  return apu_busRead(apu, address);
}
void apu_cpuWrite(Apu *apu, uint16_t address, uint8_t value) {
  apu_busWrite(apu, address, value);
}

void apu_cycle(Apu *apu) {
  apply_due_writes(apu);
  if (apu->cpuCyclesLeft == 0) apu->cpuCyclesLeft = spc_runOpcode(apu->spc);
  apu->cpuCyclesLeft--;
  if ((apu->cycles & 31) == 0) dsp_cycle(apu->dsp);
  timer_step(apu->timer[0], 127, true);
  timer_step(apu->timer[1], 127, false);
  timer_step(apu->timer[2], 15, false);
  apu->cycles++;
  apu->apuCycles++;
}

void apu_runCycles(Apu *apu, uint64_t count) {
  uint32_t lag = 0;  // cycles whose timer steps are still to be taken
  for (; count; count--) {
    apply_due_writes(apu);
    if (apu->cpuCyclesLeft == 0) {
      timers_advance(apu, lag);
      lag = 0;
      apu->cpuCyclesLeft = spc_runOpcode(apu->spc);
    }
    apu->cpuCyclesLeft--;
    if ((apu->cycles & 31) == 0) dsp_cycle(apu->dsp);
    lag++;
    apu->cycles++;
    apu->apuCycles++;
    // The quiet cycles that follow (no instruction starts, no sample is due,
    // no queued write falls due) only count: take them in one step.
    uint64_t quiet = std::min<uint64_t>(count - 1, apu->cpuCyclesLeft);
    quiet = std::min<uint64_t>(quiet, (32 - (apu->cycles & 31)) & 31);
    if (apu->queueHead != apu->queueTail) {
      const uint64_t stamp = apu->queue[apu->queueHead & kQueueMask].stamp;
      quiet = stamp > apu->apuCycles ? std::min(quiet, stamp - apu->apuCycles) : 0;
    }
    apu->cpuCyclesLeft = static_cast<uint8_t>(apu->cpuCyclesLeft - quiet);
    lag += static_cast<uint32_t>(quiet);
    apu->cycles += static_cast<uint32_t>(quiet);
    apu->apuCycles += quiet;
    count -= quiet;
  }
  timers_advance(apu, lag);
}

void apu_writePortNow(Apu *apu, uint8_t port, uint8_t value) {
  set_in_port(apu, port, value);
}

bool apu_schedulePortWrite(Apu *apu, uint8_t port, uint8_t value, uint64_t guestCycle) {
  if (apu->queueTail - apu->queueHead >= kApuPortQueueSize) return false;
  uint64_t stamp;
  if (apu->anchored && guestCycle >= apu->lastGuest) {
    stamp = apu->anchorApu + (guestCycle - apu->anchorGuest);
    if (stamp < apu->apuCycles) {
      apu->anchorGuest = guestCycle;
      apu->anchorApu = apu->apuCycles;
      stamp = apu->apuCycles;
    }
  } else {
    apu->anchorGuest = guestCycle;
    apu->anchorApu = apu->apuCycles;
    apu->anchored = 1;
    stamp = apu->apuCycles;
  }
  if (stamp < apu->lastStamp) stamp = apu->lastStamp;
  apu->queue[apu->queueTail & kQueueMask] =
      ApuPortWrite{stamp, static_cast<uint8_t>(port & 3), value};
  apu->queueTail++;
  apu->lastGuest = guestCycle;
  apu->lastStamp = stamp;
  return true;
}

uint32_t apu_portQueueDepth(const Apu *apu) {
  return apu->queueTail - apu->queueHead;
}

void apu_clearPortQueue(Apu *apu) {
  clear_queue(apu);
}

bool apu_runToGuestCycle(Apu *apu, uint64_t guestCycle, uint64_t maxCycles) {
  if (!apu->anchored) {
    // After a reset, an upload or a state load nothing ties the two clocks: the
    // audio unit's present is taken as this guest cycle, so it keeps advancing
    // with guest time from here instead of waiting for the next port write.
    apu->anchored = 1;
    apu->anchorGuest = guestCycle;
    apu->anchorApu = apu->apuCycles;
    apu->lastGuest = guestCycle;
    return true;
  }
  if (guestCycle < apu->anchorGuest) return true;
  uint64_t target = apu->anchorApu + (guestCycle - apu->anchorGuest);
  if (target < apu->lastStamp) target = apu->lastStamp;
  for (uint64_t ran = 0;;) {
    bool due =
        apu->queueHead != apu->queueTail && apu->queue[apu->queueHead & kQueueMask].stamp <= target;
    if (apu->apuCycles >= target && !due) return true;
    if (ran >= maxCycles) return false;
    // Below the target every cycle runs whatever the queue holds: take them
    // together; at or past it, one at a time while a write is due.
    const uint64_t below = apu->apuCycles < target ? target - apu->apuCycles : 1;
    const uint64_t n = std::min<uint64_t>(below, maxCycles - ran);
    apu_runCycles(apu, n);
    ran += n;
  }
}

bool apu_runUntilPortQueueEmpty(Apu *apu, uint64_t maxCycles) {
  for (uint64_t ran = 0; apu->queueHead != apu->queueTail; ran++) {
    if (ran >= maxCycles) return false;
    apu_cycle(apu);
  }
  return true;
}

bool apu_waitForTransferReady(Apu *apu, uint8_t port, uint8_t value, uint64_t maxCycles) {
  for (uint64_t ran = 0;; ran++) {
    if (apu->outPorts[0] == 0xAA && apu->outPorts[1] == 0xBB) return true;
    if (ran >= maxCycles) return false;
    if (apu->inPorts[port & 3] != value) set_in_port(apu, port, value);
    apu_cycle(apu);
  }
}

bool apu_finishHleTransfer(Apu *apu, uint16_t startAddress, uint64_t maxCycles) {
  set_in_port(apu, 2, static_cast<uint8_t>(startAddress));
  set_in_port(apu, 3, static_cast<uint8_t>(startAddress >> 8));
  set_in_port(apu, 1, 0);
  set_in_port(apu, 0, 0xCC);
  for (uint64_t ran = 0; apu->outPorts[0] != 0xCC; ran++) {
    if (ran >= maxCycles) return false;
    apu_cycle(apu);
  }
  memset(apu->inPorts, 0, sizeof(apu->inPorts));
  return true;
}

void apu_port_sched_save(const Apu *apu, uint8_t *buffer) {
  if (!apu || !buffer) return;
  memset(buffer, 0, kApuPortSchedBytes);
  for (uint32_t i = 0; i < kApuPortQueueSize; i++) {
    uint8_t *entry = buffer + i * 16;
    memcpy(entry, &apu->queue[i].stamp, 8);
    entry[8] = apu->queue[i].port;
    entry[9] = apu->queue[i].value;
  }
  uint8_t *p = buffer + kApuPortQueueSize * 16;
  memcpy(p, &apu->queueHead, 4);
  memcpy(p + 4, &apu->queueTail, 4);
  const uint64_t words[5] = {apu->apuCycles, apu->anchorGuest, apu->anchorApu, apu->lastGuest,
                             apu->lastStamp};
  memcpy(p + 8, words, sizeof(words));
  p[48] = apu->anchored;
}

void apu_port_sched_restore(Apu *apu, const uint8_t *buffer) {
  if (!apu || !buffer) return;
  for (uint32_t i = 0; i < kApuPortQueueSize; i++) {
    const uint8_t *entry = buffer + i * 16;
    memcpy(&apu->queue[i].stamp, entry, 8);
    apu->queue[i].port = entry[8] & 3;
    apu->queue[i].value = entry[9];
  }
  const uint8_t *p = buffer + kApuPortQueueSize * 16;
  memcpy(&apu->queueHead, p, 4);
  memcpy(&apu->queueTail, p + 4, 4);
  uint64_t words[5];
  memcpy(words, p + 8, sizeof(words));
  apu->apuCycles = words[0];
  apu->anchorGuest = words[1];
  apu->anchorApu = words[2];
  apu->lastGuest = words[3];
  apu->lastStamp = words[4];
  apu->anchored = p[48] != 0;
  if (apu->queueTail - apu->queueHead > kApuPortQueueSize) apu->queueHead = apu->queueTail;
}

void apu_saveload(Apu *apu, SaveLoadInfo *info) {
  const bool loading = sl_is_loading(info);
  sl_transfer(info, apu->ram, sizeof(apu->ram));
  sl_section<40>(info, [apu](SectionCodec &io) {
    io.field(apu->romReadable);
    io.field(apu->dspAdr);
    io.reserved(2);
    io.field(apu->cycles);
    io.array(apu->inPorts);
    io.array(apu->auxRegs);
    io.array(apu->outPorts);
    for (ApuTimer &t : apu->timer) {
      io.field(t.cyclesLeft);
      io.field(t.divider);
      io.field(t.target);
      io.field(t.counter);
      io.field(t.enabled);
    }
    io.field(apu->cpuCyclesLeft);
    io.reserved(6);
  });
  dsp_saveload(apu->dsp, info);
  spc_saveload(apu->spc, info);
  if (loading) {
    // Port writes queued before the load belong to the abandoned timeline.
    clear_queue(apu);
  }
}
