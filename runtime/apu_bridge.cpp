// APU port bridge. The SPC700 runs on its own clock and is normally behind the
// CPU: port writes inside a frame window are stamped with the guest cycle of
// the CPU's master clock and queued; port reads first run the audio unit up to
// that point. Outside a window, bus traffic is turned into owed audio cycles.
#include "runtime/apu_bridge.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "host/audio_lock.h"
#include "host/audio_trace.h"
#include "host/vexal_runahead.h"
#include "hw/apu.h"
#include "hw/dsp.h"
#include "hw/spc.h"
#include "runtime/cart.h"
#include "runtime/common_rtl.h"
#include "runtime/vexal.h"

uint8_t g_apu_frame_time_valid = 0;
uint8_t g_extended_frame_timing = 0;
uint64_t g_apu_frame_start_master = 0;
uint64_t g_apu_frame_clock[4] = {0, 0, 0, 0};
uint64_t g_apu_last_sync_cycles = 0;
uint64_t g_apu_last_sync_master = 0;
int32_t g_interp_apu_driving = 0;
uint64_t s_apu_boundary_calls = 0;
uint64_t s_apu_boundary_ns = 0;

namespace {
constexpr uint64_t kFrameMaster = kMasterClocksPerFrame;
constexpr int kMaxObservers = 8;

double s_touch_scale = -1.0;
RtlApuPortObserver s_apu_port_observers[kMaxObservers];
int s_apu_port_observer_count = 0;
RtlApuPortReadObserver s_apu_read_observers[kMaxObservers];
int s_apu_read_observer_count = 0;

// The audio consumer's progress: the S-DSP output ring's read index.
uint32_t dsp_ring_read_index() {
  if (!g_vexal || !g_vexal->apu || !g_vexal->apu->dsp) return 0;
  return g_vexal->apu->dsp->ringRead;
}

// Restarts the SPC700 at an uploaded program's entry: A = X = Y = 0, the stack
// pointer at $EF when it was 0.
void spc_restart_at(Apu *apu, uint16_t pc) {
  Spc *spc = apu->spc;
  if (!spc) return;
  spc->a = spc->x = spc->y = 0;
  if (spc->sp == 0) spc->sp = 0xEF;
  spc->pc = pc;
}

RtlAudioConsumerProbe s_consumer_probe = dsp_ring_read_index;
RtlSpcRestartFn s_spc_restart = spc_restart_at;
uint32_t last_sample_read = 0;
uint64_t consume_seen_ms = 0;
bool consume_seen = false;
uint64_t wall_last_ms = 0;

// While run-ahead replays frames, stalls of the host's audio consumer are not
// caught up here.
bool runahead_active() {
  return vexal_runahead_active() != 0;
}

double touch_scale() {
  if (s_touch_scale < 0) {
    const char *v = getenv("VIDIDUDURAV_APU_TOUCH_CYCLES");
    double scale = 1.0;
    if (v && v[0]) {
      scale = atof(v) / 256.0;
      if (!(scale > 0)) scale = 1.0;
    }
    s_touch_scale = scale;
  }
  return s_touch_scale;
}

// Turns the port accesses since the last catch-up into owed audio cycles, and
// keeps the audio unit running in real time while nobody drains its output.
int32_t port_access_estimate() {
  const uint64_t d = g_apu_pace_cycles_estimate - g_apu_last_sync_cycles;
  g_apu_last_sync_cycles = g_apu_pace_cycles_estimate;
  const double owed = 2.0 * std::trunc(double(d) * touch_scale()) / 7.0;
  if (g_vexal) g_vexal->apuDebt += owed;
  g_apu_last_sync_master = g_cpu.master;

  const uint64_t t = audio_trace_wall_ms();
  if (runahead_active()) {
    wall_last_ms = t;
    audio_trace_on_pace(1, 0);
    return int32_t(owed);
  }
  bool alive = true;
  if (s_consumer_probe) {
    const uint32_t index = s_consumer_probe();
    if (index != last_sample_read) {
      last_sample_read = index;
      consume_seen_ms = t;
      consume_seen = true;
    } else {
      alive = consume_seen && t - consume_seen_ms < 250;
    }
  }
  if (alive) {
    audio_trace_on_pace(1, 0);
  } else if (wall_last_ms) {
    const uint64_t ms = t - wall_last_ms < 32 ? t - wall_last_ms : 32;
    const uint64_t cycles = ms * 1024;
    if (g_vexal) g_vexal->apuDebt += double(cycles);
    audio_trace_on_pace(0, cycles);
  } else {
    audio_trace_on_pace(0, 0);
  }
  wall_last_ms = t;
  return int32_t(owed);
}

// The debt-based catch-up used while no frame window is open.
void catch_up_without_window() {
  if (!g_interp_apu_driving) port_access_estimate();
  if (g_vexal) vexal_catchupApu(g_vexal);
}

Apu *console_apu() {
  return g_vexal ? g_vexal->apu : nullptr;
}
}  // namespace

uint64_t rtl_apu_guest_cycle_of_master(uint64_t m) {
  if (g_extended_frame_timing) {
    const uint64_t anchor = g_apu_frame_clock[0], start = g_apu_frame_clock[1];
    if (m < anchor) return start;
    return start + (m - anchor) * kApuGuestCyclesPerFrame / kFrameMaster;
  }
  // A master clock before the frame start counts as the frame start.
  uint64_t into = m > g_apu_frame_start_master ? m - g_apu_frame_start_master : 0;
  if (into > kFrameMaster - 1) into = kFrameMaster - 1;
  return into * kApuGuestCyclesPerFrame / kFrameMaster +
         uint64_t(uint32_t(vexal_frame_counter)) * kApuGuestCyclesPerFrame;
}

void rtl_sync_apu_to_cpu_locked() {
  Apu *apu = console_apu();
  if (!g_apu_frame_time_valid) {
    catch_up_without_window();
    return;
  }
  if (!apu) return;
  audio_trace_set_producer(1);
  const uint64_t target = rtl_apu_guest_cycle_of_master(g_cpu.master);
  const uint64_t before = apu->apuCycles;
  const bool reached = apu_runToGuestCycle(apu, target, 1048576);
  audio_trace_on_guest_sync(0, apu->apuCycles - before);
  audio_trace_set_producer(0);
  if (!reached) fprintf(stderr, "[apu] CPU-port guest-clock sync timed out\n");
}

int32_t rtl_accumulate_apu_catchup() {
  if (g_interp_apu_driving) return g_interp_apu_driving;
  return port_access_estimate();
}

void rtl_apu_pace_check() {
  if (vexal_frame_counter == 0 || g_cpu.master - g_apu_last_sync_master < 1024) return;
  RtlApuLockGuard lock;
  g_apu_last_sync_master = g_cpu.master;
  rtl_sync_apu_to_cpu_locked();
}

void RtlApuWrite(uint16_t address, uint8_t value) {
  if (rtl_apu_port_observers_filter(address, value)) return;
  RtlApuLockGuard lock;
  const uint8_t port = address & 3;
  if (!g_apu_frame_time_valid) catch_up_without_window();
  audio_trace_on_cpu_port_write(port, value);
  Apu *apu = console_apu();
  if (!apu) return;
  if (g_apu_frame_time_valid) {
    const uint64_t stamp = rtl_apu_guest_cycle_of_master(g_cpu.master);
    // A full queue never drops a write: run the audio unit until a slot frees.
    while (apu_portQueueDepth(apu) >= kApuPortQueueSize) apu_cycle(apu);
    while (!apu_schedulePortWrite(apu, port, value, stamp)) apu_cycle(apu);
  } else {
    apu_writePortNow(apu, port, value);
  }
}

// ---- Observers ----

template <typename Fn>
static int add_observer(Fn *list, int &count, Fn fn) {
  if (!fn) return 0;
  for (int i = 0; i < count; i++) {
    if (list[i] == fn) return 1;
  }
  if (count == kMaxObservers) return 0;
  list[count++] = fn;
  return 1;
}

template <typename Fn>
static void remove_observer(Fn *list, int &count, Fn fn) {
  for (int i = 0; i < count; i++) {
    if (list[i] != fn) continue;
    for (int j = i; j + 1 < count; j++) list[j] = list[j + 1];
    list[--count] = nullptr;
    return;
  }
}

int RtlAddApuPortObserver(RtlApuPortObserver fn) {
  return add_observer(s_apu_port_observers, s_apu_port_observer_count, fn);
}
int RtlAddApuPortReadObserver(RtlApuPortReadObserver fn) {
  return add_observer(s_apu_read_observers, s_apu_read_observer_count, fn);
}
void RtlRemoveApuPortObserver(RtlApuPortObserver fn) {
  remove_observer(s_apu_port_observers, s_apu_port_observer_count, fn);
}
void RtlRemoveApuPortReadObserver(RtlApuPortReadObserver fn) {
  remove_observer(s_apu_read_observers, s_apu_read_observer_count, fn);
}

uint8_t rtl_apu_port_observers_read(uint16_t address, uint8_t value) {
  for (int i = 0; i < s_apu_read_observer_count; i++) {
    if (s_apu_read_observers[i](address, &value)) break;
  }
  return value;
}

int rtl_apu_port_observers_filter(uint16_t address, uint8_t value) {
  int claimed = 0;
  for (int i = 0; i < s_apu_port_observer_count; i++) {
    if (s_apu_port_observers[i](address, value)) claimed = 1;
  }
  return claimed;
}

// ---- Frame timing ----

uint8_t rtl_apu_frame_timeline_active() {
  return g_apu_frame_time_valid;
}
uint8_t rtl_apu_extended_frame_timing() {
  return g_extended_frame_timing;
}
void RtlEnableExtendedFrameTiming() {
  g_extended_frame_timing = 1;
}
double RtlLastFramePeriods() {
  if (g_extended_frame_timing && g_apu_frame_clock[3]) {
    return double(g_apu_frame_clock[3]) / double(kApuGuestCyclesPerFrame);
  }
  return 1.0;
}
void rtl_apu_snapshot_pacing(uint64_t *outStart, uint8_t *outValid) {
  if (outStart) *outStart = g_apu_frame_start_master;
  if (outValid) *outValid = g_apu_frame_time_valid;
}
void rtl_apu_restore_pacing(uint64_t start, uint8_t valid) {
  g_apu_frame_start_master = start;
  g_apu_frame_time_valid = valid;
}
void rtl_apu_perf_snapshot(uint64_t *outNanoseconds, uint64_t *outCalls) {
  if (outNanoseconds) *outNanoseconds = s_apu_boundary_ns;
  if (outCalls) *outCalls = s_apu_boundary_calls;
}
void RtlNetplayAudioReset() {}

void rtl_apu_set_consumer_probe(RtlAudioConsumerProbe fn) {
  s_consumer_probe = fn ? fn : dsp_ring_read_index;
  consume_seen = false;
}
void rtl_apu_set_spc_restart(RtlSpcRestartFn fn) {
  s_spc_restart = fn ? fn : spc_restart_at;
}

// ---- Direct song upload ----

namespace {
// A bounded reader over the host memory region the stream starts in (the ROM
// image or work RAM): a stream that runs off the end of its region is refused.
struct StreamReader {
  const uint8_t *p;
  const uint8_t *end;
  bool take(size_t n, const uint8_t **out) {
    if (size_t(end - p) < n) return false;
    *out = p;
    p += n;
    return true;
  }
  bool word(uint16_t *out) {
    const uint8_t *b;
    if (!take(2, &b)) return false;
    *out = uint16_t(b[0] | b[1] << 8);
    return true;
  }
};

const uint8_t *region_end(const uint8_t *p) {
  Cart *cart = g_vexal ? g_vexal->cart : nullptr;
  if (cart && cart->rom && p >= cart->rom && p < cart->rom + cart->romSize) {
    return cart->rom + cart->romSize;
  }
  if (p >= g_ram && p < g_ram + kWramSize) return g_ram + kWramSize;
  return p;  // outside every known region: nothing may be read
}

int upload_internal(CpuState *cpu, bool setRegisters, bool live) {
  const uint8_t *wram = cpu->wram ? cpu->wram : g_ram;
  uint32_t source = 0;
  for (int i = 0; i < 3; i++) source |= uint32_t(wram[(cpu->D + i) & 0xFFFF]) << (8 * i);
  const uint8_t srcBank = uint8_t(source >> 16);
  const uint16_t srcAddr = uint16_t(source);
  const uint8_t *start = RomPtr(source);
  StreamReader in{start, region_end(start)};

  Apu *apu = console_apu();
  if (!apu) return 0;
  RtlApuLockGuard lock;
  const bool romMapped = apu->romReadable != 0;
  if (!apu_runUntilPortQueueEmpty(apu, 4194304)) {
    fprintf(stderr, "[apu] queued port events did not reach upload boundary\n");
    return 0;
  }
  if (!romMapped && live && !apu_waitForTransferReady(apu, 1, apu->inPorts[1], 1048576)) {
    // The audio unit keeps no port-edge state of its own: those four bytes read 0.
    const Spc *spc = apu->spc;
    fprintf(stderr,
            "[apu] SPC transfer-ready timeout pc=%04x stopped=%d in=%02x%02x out=%02x%02x "
            "edge=%02x%02x buf=%02x%02x\n",
            spc ? spc->pc : 0, spc ? spc->stopped : 0, apu->inPorts[0], apu->inPorts[1],
            apu->outPorts[0], apu->outPorts[1], 0, 0, 0, 0);
    return 0;
  }
  apu_clearPortQueue(apu);

  bool terminated = false;
  uint16_t startAddress = 0;
  for (int block = 0; block < 513 && !terminated; block++) {
    uint16_t length, address;
    const uint8_t *bytes = nullptr;
    if (!in.word(&length) || !in.word(&address) || (length && !in.take(length, &bytes))) {
      fprintf(stderr, "[apu] SPC upload stream at %02X:%04X runs past the end of its memory\n",
              srcBank, srcAddr);
      return 0;
    }
    if (length == 0) {
      terminated = true;
      startAddress = address;
      break;
    }
    for (uint32_t i = 0; i < length; i++) apu->ram[uint16_t(address + i)] = bytes[i];
  }
  if (!terminated) {
    fprintf(stderr, "[apu] bad SPC upload stream at %02X:%04X\n", srcBank, srcAddr);
    return 0;
  }

  if (romMapped) {
    audio_trace_on_spc_port_read(1, apu->inPorts[1]);
    for (int i = 0; i < 4; i++) apu->inPorts[i] = apu->outPorts[i] = 0;
    apu->romReadable = 0;
    if (g_vexal) g_vexal->apuDebt = 0;
    apu->cpuCyclesLeft = 0;
    if (startAddress && s_spc_restart) s_spc_restart(apu, startAddress);
  } else if (!live) {
    for (int i = 0; i < 4; i++) apu->inPorts[i] = apu->outPorts[i] = 0;
  } else if (!apu_finishHleTransfer(apu, startAddress, 1048576)) {
    fprintf(stderr, "[apu] SPC transfer terminator timed out\n");
    return 0;
  }
  // The upload's own bus traffic is not charged to the audio unit.
  g_apu_last_sync_cycles = g_apu_pace_cycles_estimate;
  g_apu_last_sync_master = g_cpu.master;

  if (setRegisters) {
    cpu->A &= 0xFF00;
    cpu->X = cpu->Y = 0;
    cpu->z = 1;
    cpu->n = 0;
    cpu_p_from_flags(cpu);
  }
  return 1;
}
}  // namespace

int RtlUploadSpcImageFromDp(CpuState *cpu) {
  return upload_internal(cpu, false, false);
}
int RtlUploadSpcImageFromDpLive(CpuState *cpu) {
  return upload_internal(cpu, false, true);
}
int RtlHandleSpcUpload(CpuState *cpu) {
  return upload_internal(cpu, true, false);
}
