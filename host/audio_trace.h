// Audio trace: an always-on recorder of what passes between the emulated sound
// side and the host's audio output. The emulation calls the recording hooks
// (samples, drops, consumes, underflows, pacing, S-DSP register writes and every
// access to the four CPU-to-APU ports); the hooks only store into fixed rings and
// add to counters. Readers copy out under the audio mutex; a WAV writer dumps the
// most recent samples. VIDIDUDURAV_AUDIO_STATS=1 prints a statistics line once a
// second on stderr, any other non-"0" text appends it to the file it names.
#pragma once
#include <cstdint>

constexpr uint32_t kAudioTraceSampleRing = 65536;
constexpr uint32_t kAudioTraceEventRing = 16384;
constexpr uint32_t kAudioTracePortRing = 65536;
constexpr uint32_t kAudioTraceSnapRing = 512;
constexpr int kAudioTraceStatSlots = 46;
// Smallest answer of audio_trace_consume_quantum (frames per consume).
constexpr uint32_t kAudioTraceMinQuantum = 534;

// Event types.
enum AudioTraceEventType : uint8_t {
  kAudioEvDspWrite = 1,  // index: register, value: byte
  kAudioEvDropRun = 2,   // aux: samples dropped in the run
  kAudioEvConsume = 3,   // aux: output occupancy after the consume
  kAudioEvCpuWrite = 4,  // "cpu_wr"; port events: index port, value byte, aux frame
  kAudioEvSpcRead = 5,   // "spc_rd"
  kAudioEvSpcWrite = 6,  // "spc_wr"
  kAudioEvCpuRead = 7,   // "cpu_rd"
  kAudioEvCpuApply = 8,  // "cpu_ap": a main-CPU write took effect on the sound side
};

struct AudioTraceEvent {
  uint64_t sample;  // sample count at the time
  uint32_t aux;
  uint8_t type;
  uint8_t index;
  uint8_t value;
  uint8_t producer;
};
static_assert(sizeof(AudioTraceEvent) == 16, "event records are 16 bytes");

struct AudioTracePortEvent {
  uint64_t sample;
  uint32_t frame;  // vexal_frame_counter
  int16_t scanline;
  uint16_t hclock;
  uint8_t type;  // 4..8
  uint8_t port;  // 0..3
  uint8_t value;
  uint8_t zero;
};
static_assert(sizeof(AudioTracePortEvent) == 24, "port-event records are 24 bytes");

struct AudioTraceSnap {
  uint64_t wall_ms;
  uint64_t produced;
  uint64_t dropped;
  uint64_t consumed;
  uint32_t occupancy;
};
static_assert(sizeof(AudioTraceSnap) == 40, "snapshot records are 40 bytes");

// Statistics slots (some hold doubles as bit patterns or packed fields).
enum AudioTraceStatSlot {
  kAtsProduced = 0,
  kAtsProducedCpu = 1,
  kAtsProducedAudio = 2,
  kAtsDropped = 3,
  kAtsDropRuns = 4,
  kAtsDroppedAudible = 5,
  kAtsConsumed = 6,
  kAtsFastForwardDiscarded = 7,
  kAtsUnderflows = 8,
  kAtsPriming = 9,
  kAtsMissingFrames = 10,
  kAtsConsumeCalls = 11,
  kAtsDspWrites = 12,
  kAtsKeyOns = 13,
  kAtsOccupancy = 14,  // high-water mark (low 32 bits), last occupancy (high 32 bits)
  kAtsEvents = 15,
  kAtsSnaps = 16,
  kAtsPaceCycles = 17,
  kAtsPaceSteps = 18,
  kAtsPaceWaited = 19,
  kAtsSyncCycles = 20,
  kAtsUnsyncCycles = 21,
  kAtsCpuPortWrites = 22,
  kAtsSpcPortReads = 23,
  kAtsSpcPortReadsRecorded = 24,
  kAtsSpcPortWrites = 25,
  kAtsCpuPortReadsRecorded = 26,
  kAtsPortOverwrite0 = 27,  // .. 30: per port, a write applied over an unread non-zero value
  kAtsShadowDivCount = 31,
  kAtsShadowDivSum = 32,  // double
  kAtsShadowDivMax = 33,  // double
  kAtsFaithfulDivCount = 34,
  kAtsFaithfulDivSum = 35,  // double
  kAtsFaithfulDivMax = 36,  // double
  kAtsBrrCount = 37,
  kAtsBrrSum = 38,           // double
  kAtsBrrMax = 39,           // double
  kAtsBrrFirst = 40,         // captured flag (bits 0-31), tag (32-47), tag A (48-55), tag B (56-63)
  kAtsBrrFirstValues = 41,   // value (low 32), reference (high 32), signed
  kAtsBrrFirstContext = 42,  // context 0 (low 32), context 1 (high 32), signed
  kAtsEchoDivCount = 43,
  kAtsEchoDivSum = 44,  // double
  kAtsEchoDivMax = 45,  // double
};

// Recording hooks (called with the audio mutex held, or by the owner of the sound side).
// 0 none, 1 CPU-paced (the emulation is catching the sound side up), 2 audio-paced.
void audio_trace_set_producer(int producer);
void audio_trace_on_sample(int16_t left, int16_t right, int dropped, uint32_t occupancy);
void audio_trace_on_reg_write(uint8_t reg, uint8_t value);
void audio_trace_on_consume(int ignored, uint32_t frames, uint32_t occupancy);
void audio_trace_on_fast_forward_discard(uint32_t frames, uint32_t occupancy);
void audio_trace_on_output_underflow(uint32_t occupancy, uint32_t missingFrames);
void audio_trace_on_output_priming(uint32_t occupancy);
void audio_trace_on_pace(int waited, uint64_t cycles);
void audio_trace_on_guest_sync(int synchronised, uint64_t cycles);
// Stamps port events with the beam: *outScanline, *outHClock; returns hPos.
typedef uint16_t (*AudioTraceBeamProbe)(int *outScanline, int *outHClock);
void audio_trace_set_beam_probe(AudioTraceBeamProbe probe);
void audio_trace_on_cpu_port_write(uint8_t port, uint8_t value);
void audio_trace_on_cpu_port_apply(uint8_t port, uint8_t value);
void audio_trace_on_spc_port_read(uint8_t port, uint8_t value);
void audio_trace_on_spc_port_write(uint8_t port, uint8_t value);
void audio_trace_on_cpu_port_read(uint8_t port, uint8_t value);
// Divergence statistics; each returns the new sum of squares.
double audio_trace_on_shadow_div(double a, double b);
double audio_trace_on_faithful_div(double x);
double audio_trace_on_echo_div(double x);
// Compares a decoded sample with its reference; returns the reference.
int32_t audio_trace_on_brr_compare(uint16_t tag, uint8_t tagA, uint8_t tagB, int32_t value,
                                   int32_t reference, int32_t context0, int32_t context1);

// Readers: each copies under the audio mutex, so records are whole. The oldest
// available number is the count minus the ring size (0 while fewer were recorded);
// copying starts at the larger of it and first, and stops at the count or max.
void audio_trace_get_stats(uint64_t out[kAudioTraceStatSlots]);
uint32_t audio_trace_copy_events(uint64_t first, uint32_t max, AudioTraceEvent *dest,
                                 uint64_t *oldestOut);
uint32_t audio_trace_copy_port_events(uint64_t first, uint32_t max, AudioTracePortEvent *dest,
                                      uint64_t *oldestOut, uint64_t *totalOut);
uint32_t audio_trace_copy_snaps(uint64_t first, uint32_t max, AudioTraceSnap *dest,
                                uint64_t *oldestOut);
void audio_trace_sample_clocks(uint64_t *producedOut, uint64_t *consumedOut);
// Largest number of frames consumed in one call so far, at least 534.
uint32_t audio_trace_consume_quantum();
uint64_t audio_trace_wall_ms();
uint64_t audio_trace_wall_ns();
// Writes up to count (0: 65,536) of the most recent samples from first (negative:
// the oldest available) as a 32,040 Hz 16-bit stereo WAV file. 0 on success with
// the start and count written; -1 with both 0 on failure.
int audio_trace_dump_wav(const char *path, int64_t first, uint32_t count, uint64_t *firstOut,
                         uint32_t *countOut);

// Tests: forgets everything recorded and reads VIDIDUDURAV_AUDIO_STATS again
// (the beam probe stays); replaces the millisecond clock of the snapshots and
// of audio_trace_wall_ms (null restores the system tick count).
void audio_trace_reset();
void audio_trace_set_clock_ms(uint64_t (*now_ms)());
