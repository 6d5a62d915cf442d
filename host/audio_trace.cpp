#include "host/audio_trace.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/audio_lock.h"
#include "platform/clock.h"
#include "runtime/common_rtl.h"

namespace {

struct StereoFrame {
  int16_t left, right;
};

// All state is process-wide and zero at start. The hooks run under the audio
// mutex (or on the owner of the sound side) and take no lock of their own.
int s_producer;
StereoFrame s_pcm[kAudioTraceSampleRing];
AudioTraceEvent s_events[kAudioTraceEventRing];
AudioTracePortEvent s_port_ring[kAudioTracePortRing];
uint64_t s_port_count;
AudioTraceSnap s_snaps[kAudioTraceSnapRing];
uint64_t s_stats[kAudioTraceStatSlots];

uint8_t s_cpu_wr_pending[4];
uint8_t s_spc_rd_fresh[4];
uint8_t s_cpu_rd_fresh[4];
uint8_t s_cpu_rd_last[4];
uint8_t s_spc_rd_last[4];
uint8_t s_spc_wr_last[4];

AudioTraceBeamProbe s_beam_probe;
int64_t s_open_drop_event = -1;
uint32_t s_max_consume_chunk;
uint64_t s_last_snap_ms;

// Statistics line: -1 not read yet, 0 off, 1 stderr, 2 file.
int s_stats_mode = -1;
FILE *s_stats_file;
bool s_stats_header_written;
uint64_t (*s_clock_ms)();

double slot_double(int slot) {
  double d;
  memcpy(&d, &s_stats[slot], sizeof d);
  return d;
}
void set_slot_double(int slot, double d) {
  memcpy(&s_stats[slot], &d, sizeof d);
}

uint32_t hiwater() {
  return uint32_t(s_stats[kAtsOccupancy]);
}
void note_occupancy(uint32_t occupancy) {
  uint32_t high = hiwater() > occupancy ? hiwater() : occupancy;
  s_stats[kAtsOccupancy] = (uint64_t(occupancy) << 32) | high;
}
void note_last_occupancy(uint32_t occupancy) {
  s_stats[kAtsOccupancy] = (uint64_t(occupancy) << 32) | hiwater();
}

uint64_t event_count() {
  return s_stats[kAtsEvents];
}

AudioTraceEvent &push_event(uint8_t type, uint8_t index, uint8_t value, uint32_t aux) {
  AudioTraceEvent &e = s_events[event_count() % kAudioTraceEventRing];
  e.sample = s_stats[kAtsProduced];
  e.aux = aux;
  e.type = type;
  e.index = index;
  e.value = value;
  e.producer = uint8_t(s_producer);
  s_stats[kAtsEvents]++;
  return e;
}

void close_drop_run() {
  s_open_drop_event = -1;
}

void record_port_event(uint8_t type, uint8_t port, uint8_t value) {
  int v = 0, h = 0;
  if (s_beam_probe) s_beam_probe(&v, &h);
  const uint32_t frame = uint32_t(vexal_frame_counter);
  AudioTracePortEvent &p = s_port_ring[s_port_count % kAudioTracePortRing];
  p.sample = s_stats[kAtsProduced];
  p.frame = frame;
  p.scanline = int16_t(v);
  p.hclock = uint16_t(h);
  p.type = type;
  p.port = port;
  p.value = value;
  p.zero = 0;
  s_port_count++;
  push_event(type, port, value, frame);
}

void add_div(int countSlot, double square, double magnitude) {
  s_stats[countSlot]++;
  set_slot_double(countSlot + 1, slot_double(countSlot + 1) + square);
  if (magnitude > slot_double(countSlot + 2)) set_slot_double(countSlot + 2, magnitude);
}

void stats_mode_read() {
  s_stats_mode = 0;
  const char *v = getenv("VIDIDUDURAV_AUDIO_STATS");
  if (!v || !*v || strcmp(v, "0") == 0) return;
  if (strcmp(v, "1") == 0) {
    s_stats_mode = 1;
    return;
  }
  s_stats_file = fopen(v, "a");
  if (s_stats_file) s_stats_mode = 2;
}

void stats_line(uint64_t now_ms, uint32_t occupancy) {
  if (s_stats_mode < 0) stats_mode_read();
  if (s_stats_mode == 0) return;
  FILE *out = s_stats_mode == 1 ? stderr : s_stats_file;
  if (!s_stats_header_written) {
    s_stats_header_written = true;
    fputs(
        "# ms produced consumed dropped dropped_audible drop_runs underflows consume_calls "
        "occupancy hiwater prod_cpu prod_audio missing_frames priming\n",
        out);
  }
  auto u = [](int slot) { return (unsigned long long)s_stats[slot]; };
  fprintf(out, "%llu %llu %llu %llu %llu %llu %llu %llu %u %u %llu %llu %llu %llu\n",
          (unsigned long long)now_ms, u(kAtsProduced), u(kAtsConsumed), u(kAtsDropped),
          u(kAtsDroppedAudible), u(kAtsDropRuns), u(kAtsUnderflows), u(kAtsConsumeCalls), occupancy,
          hiwater(), u(kAtsProducedCpu), u(kAtsProducedAudio), u(kAtsMissingFrames),
          u(kAtsPriming));
  fflush(out);
}

// Copies records [max(first, oldest), count) up to max from a ring of n entries.
template <typename T>
uint32_t copy_ring(const T *ring, uint32_t n, uint64_t count, uint64_t first, uint32_t max, T *dest,
                   uint64_t *oldestOut) {
  const uint64_t oldest = count > n ? count - n : 0;
  if (oldestOut) *oldestOut = oldest;
  uint64_t i = first > oldest ? first : oldest;
  uint32_t copied = 0;
  for (; i < count && copied < max; i++) {
    if (dest) dest[copied] = ring[i % n];
    copied++;
  }
  return copied;
}

void put_le(uint8_t *p, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; i++) p[i] = uint8_t(v >> (8 * i));
}

}  // namespace

void audio_trace_set_producer(int producer) {
  s_producer = producer;
}

void audio_trace_on_sample(int16_t left, int16_t right, int dropped, uint32_t occupancy) {
  const uint64_t n = s_stats[kAtsProduced];
  s_pcm[n % kAudioTraceSampleRing] = StereoFrame{left, right};
  if (dropped) {
    // A run's event is extended in place only while its ring slot still holds it.
    if (s_open_drop_event < 0 ||
        event_count() - uint64_t(s_open_drop_event) > kAudioTraceEventRing) {
      s_open_drop_event = int64_t(event_count());
      push_event(kAudioEvDropRun, 0, 0, 1);
      s_stats[kAtsDropRuns]++;
    } else {
      s_events[uint64_t(s_open_drop_event) % kAudioTraceEventRing].aux++;
    }
    s_stats[kAtsDropped]++;
    if (left < -256 || left > 256 || right < -256 || right > 256) s_stats[kAtsDroppedAudible]++;
  } else {
    close_drop_run();
  }
  s_stats[kAtsProduced]++;
  if (s_producer == 1) s_stats[kAtsProducedCpu]++;
  if (s_producer == 2) s_stats[kAtsProducedAudio]++;
  note_occupancy(occupancy);

  const uint64_t now = audio_trace_wall_ms();
  if (now - s_last_snap_ms >= 1000) {
    s_last_snap_ms = now;
    AudioTraceSnap &s = s_snaps[s_stats[kAtsSnaps] % kAudioTraceSnapRing];
    s.wall_ms = now;
    s.produced = s_stats[kAtsProduced];
    s.dropped = s_stats[kAtsDropped];
    s.consumed = s_stats[kAtsConsumed];
    s.occupancy = occupancy;
    s_stats[kAtsSnaps]++;
    stats_line(now, occupancy);
  }
}

void audio_trace_on_reg_write(uint8_t reg, uint8_t value) {
  push_event(kAudioEvDspWrite, reg, value, 0);
  s_stats[kAtsDspWrites]++;
  if (reg == 0x4C && value != 0) s_stats[kAtsKeyOns]++;
  close_drop_run();
}

void audio_trace_on_consume(int, uint32_t frames, uint32_t occupancy) {
  push_event(kAudioEvConsume, 0, 0, occupancy);
  s_stats[kAtsConsumed] += frames;
  s_stats[kAtsConsumeCalls]++;
  note_last_occupancy(occupancy);
  if (frames > s_max_consume_chunk) s_max_consume_chunk = frames;
  close_drop_run();
}

void audio_trace_on_fast_forward_discard(uint32_t frames, uint32_t occupancy) {
  s_stats[kAtsFastForwardDiscarded] += frames;
  note_last_occupancy(occupancy);
}

void audio_trace_on_output_underflow(uint32_t occupancy, uint32_t missingFrames) {
  s_stats[kAtsUnderflows]++;
  s_stats[kAtsMissingFrames] += missingFrames;
  note_last_occupancy(occupancy);
}

void audio_trace_on_output_priming(uint32_t occupancy) {
  s_stats[kAtsPriming]++;
  note_last_occupancy(occupancy);
}

void audio_trace_on_pace(int waited, uint64_t cycles) {
  s_stats[kAtsPaceCycles] += cycles;
  s_stats[kAtsPaceSteps]++;
  s_stats[kAtsPaceWaited] = waited ? 1 : 0;
}

void audio_trace_on_guest_sync(int synchronised, uint64_t cycles) {
  s_stats[synchronised ? kAtsSyncCycles : kAtsUnsyncCycles] += cycles;
}

void audio_trace_set_beam_probe(AudioTraceBeamProbe probe) {
  s_beam_probe = probe;
}

void audio_trace_on_cpu_port_write(uint8_t port, uint8_t value) {
  port &= 3;
  s_stats[kAtsCpuPortWrites]++;
  record_port_event(kAudioEvCpuWrite, port, value);
}

void audio_trace_on_cpu_port_apply(uint8_t port, uint8_t value) {
  port &= 3;
  if (s_cpu_wr_pending[port]) s_stats[kAtsPortOverwrite0 + port]++;
  s_cpu_wr_pending[port] = value != 0;
  s_spc_rd_fresh[port] = 1;
  record_port_event(kAudioEvCpuApply, port, value);
}

void audio_trace_on_spc_port_read(uint8_t port, uint8_t value) {
  port &= 3;
  s_stats[kAtsSpcPortReads]++;
  s_cpu_wr_pending[port] = 0;
  if (s_spc_rd_fresh[port] || value != s_spc_rd_last[port]) {
    s_stats[kAtsSpcPortReadsRecorded]++;
    record_port_event(kAudioEvSpcRead, port, value);
  }
  s_spc_rd_fresh[port] = 0;
  s_spc_rd_last[port] = value;
}

void audio_trace_on_spc_port_write(uint8_t port, uint8_t value) {
  port &= 3;
  s_stats[kAtsSpcPortWrites]++;
  s_cpu_rd_fresh[port] = 1;
  if (value != s_spc_wr_last[port]) record_port_event(kAudioEvSpcWrite, port, value);
  s_spc_wr_last[port] = value;
}

void audio_trace_on_cpu_port_read(uint8_t port, uint8_t value) {
  port &= 3;
  if (s_cpu_rd_fresh[port] || value != s_cpu_rd_last[port]) {
    s_stats[kAtsCpuPortReadsRecorded]++;
    record_port_event(kAudioEvCpuRead, port, value);
  }
  s_cpu_rd_fresh[port] = 0;
  s_cpu_rd_last[port] = value;
}

double audio_trace_on_shadow_div(double a, double b) {
  add_div(kAtsShadowDivCount, (a * a + b * b) / 2, fmax(fabs(a), fabs(b)));
  return slot_double(kAtsShadowDivSum);
}

double audio_trace_on_faithful_div(double x) {
  add_div(kAtsFaithfulDivCount, x * x, fabs(x));
  return slot_double(kAtsFaithfulDivSum);
}

double audio_trace_on_echo_div(double x) {
  add_div(kAtsEchoDivCount, x * x, fabs(x));
  return slot_double(kAtsEchoDivSum);
}

int32_t audio_trace_on_brr_compare(uint16_t tag, uint8_t tagA, uint8_t tagB, int32_t value,
                                   int32_t reference, int32_t context0, int32_t context1) {
  const double d = (double(value) - double(reference)) / 32768.0;
  add_div(kAtsBrrCount, d * d, fabs(d));
  if (value != reference && uint32_t(s_stats[kAtsBrrFirst]) == 0) {
    s_stats[kAtsBrrFirst] =
        1u | (uint64_t(tag) << 32) | (uint64_t(tagA) << 48) | (uint64_t(tagB) << 56);
    s_stats[kAtsBrrFirstValues] = uint64_t(uint32_t(value)) | (uint64_t(uint32_t(reference)) << 32);
    s_stats[kAtsBrrFirstContext] =
        uint64_t(uint32_t(context0)) | (uint64_t(uint32_t(context1)) << 32);
  }
  return reference;
}

void audio_trace_get_stats(uint64_t out[kAudioTraceStatSlots]) {
  if (!out) return;
  RtlApuLockGuard lock;
  memcpy(out, s_stats, sizeof s_stats);
}

uint32_t audio_trace_copy_events(uint64_t first, uint32_t max, AudioTraceEvent *dest,
                                 uint64_t *oldestOut) {
  RtlApuLockGuard lock;
  return copy_ring(s_events, kAudioTraceEventRing, event_count(), first, max, dest, oldestOut);
}

uint32_t audio_trace_copy_port_events(uint64_t first, uint32_t max, AudioTracePortEvent *dest,
                                      uint64_t *oldestOut, uint64_t *totalOut) {
  RtlApuLockGuard lock;
  if (totalOut) *totalOut = s_port_count;
  return copy_ring(s_port_ring, kAudioTracePortRing, s_port_count, first, max, dest, oldestOut);
}

uint32_t audio_trace_copy_snaps(uint64_t first, uint32_t max, AudioTraceSnap *dest,
                                uint64_t *oldestOut) {
  RtlApuLockGuard lock;
  return copy_ring(s_snaps, kAudioTraceSnapRing, s_stats[kAtsSnaps], first, max, dest, oldestOut);
}

void audio_trace_sample_clocks(uint64_t *producedOut, uint64_t *consumedOut) {
  RtlApuLockGuard lock;
  if (producedOut) *producedOut = s_stats[kAtsProduced];
  if (consumedOut) *consumedOut = s_stats[kAtsConsumed];
}

uint32_t audio_trace_consume_quantum() {
  return s_max_consume_chunk > kAudioTraceMinQuantum ? s_max_consume_chunk : kAudioTraceMinQuantum;
}

uint64_t audio_trace_wall_ms() {
  if (s_clock_ms) return s_clock_ms();
  return plat_perf_counter() / (plat_perf_frequency() / 1000);
}

uint64_t audio_trace_wall_ns() {
  static const uint64_t freq = plat_perf_frequency();
  return uint64_t((unsigned __int128)plat_perf_counter() * 1000000000u / freq);
}

int audio_trace_dump_wav(const char *path, int64_t first, uint32_t count, uint64_t *firstOut,
                         uint32_t *countOut) {
  if (firstOut) *firstOut = 0;
  if (countOut) *countOut = 0;
  if (!path || !*path) return -1;
  const uint32_t request =
      count == 0 || count > kAudioTraceSampleRing ? kAudioTraceSampleRing : count;
  StereoFrame *frames = static_cast<StereoFrame *>(malloc(size_t(request) * sizeof(StereoFrame)));
  if (!frames) {
    fprintf(stderr, "audio_trace_dump_wav: out of memory for %llu samples\n",
            (unsigned long long)request);
    return -1;
  }
  uint64_t start, n;
  {
    RtlApuLockGuard lock;
    const uint64_t produced = s_stats[kAtsProduced];
    const uint64_t oldest = produced > kAudioTraceSampleRing ? produced - kAudioTraceSampleRing : 0;
    start = first < 0 || uint64_t(first) < oldest ? oldest : uint64_t(first);
    if (start > produced) start = produced;
    n = produced - start < request ? produced - start : request;
    for (uint64_t i = 0; i < n; i++) frames[i] = s_pcm[(start + i) % kAudioTraceSampleRing];
  }
  FILE *f = fopen(path, "wb");
  if (!f) {
    fprintf(stderr, "audio_trace_dump_wav: cannot open %s\n", path);
    free(frames);
    return -1;
  }
  const uint32_t dataBytes = uint32_t(n * 4);
  uint8_t header[44];
  memcpy(header, "RIFF", 4);
  put_le(header + 4, 36 + dataBytes, 4);
  memcpy(header + 8, "WAVEfmt ", 8);
  put_le(header + 16, 16, 4);
  put_le(header + 20, 1, 2);  // PCM
  put_le(header + 22, 2, 2);  // channels
  put_le(header + 24, 32040, 4);
  put_le(header + 28, 32040 * 4, 4);
  put_le(header + 32, 4, 2);   // block align
  put_le(header + 34, 16, 2);  // bits per sample
  memcpy(header + 36, "data", 4);
  put_le(header + 40, dataBytes, 4);
  bool ok = fwrite(header, 1, sizeof header, f) == sizeof header;
  // Frames go out little-endian whatever the host order.
  uint8_t block[4096];
  for (uint64_t i = 0; ok && i < n;) {
    size_t used = 0;
    for (; i < n && used + 4 <= sizeof block; i++, used += 4) {
      put_le(block + used, uint16_t(frames[i].left), 2);
      put_le(block + used + 2, uint16_t(frames[i].right), 2);
    }
    ok = fwrite(block, 1, used, f) == used;
  }
  if (fclose(f) != 0) ok = false;
  free(frames);
  if (!ok) {
    fprintf(stderr, "audio_trace_dump_wav: write failed for %s\n", path);
    remove(path);
    return -1;
  }
  if (firstOut) *firstOut = start;
  if (countOut) *countOut = uint32_t(n);
  return 0;
}

void audio_trace_reset() {
  RtlApuLockGuard lock;
  s_producer = 0;
  memset(s_pcm, 0, sizeof s_pcm);
  memset(s_events, 0, sizeof s_events);
  memset(s_port_ring, 0, sizeof s_port_ring);
  s_port_count = 0;
  memset(s_snaps, 0, sizeof s_snaps);
  memset(s_stats, 0, sizeof s_stats);
  memset(s_cpu_wr_pending, 0, sizeof s_cpu_wr_pending);
  memset(s_spc_rd_fresh, 0, sizeof s_spc_rd_fresh);
  memset(s_cpu_rd_fresh, 0, sizeof s_cpu_rd_fresh);
  memset(s_cpu_rd_last, 0, sizeof s_cpu_rd_last);
  memset(s_spc_rd_last, 0, sizeof s_spc_rd_last);
  memset(s_spc_wr_last, 0, sizeof s_spc_wr_last);
  s_open_drop_event = -1;
  s_max_consume_chunk = 0;
  s_last_snap_ms = 0;
  if (s_stats_file) fclose(s_stats_file);
  s_stats_file = nullptr;
  s_stats_mode = -1;
  s_stats_header_written = false;
}

void audio_trace_set_clock_ms(uint64_t (*now_ms)()) {
  s_clock_ms = now_ms;
}
