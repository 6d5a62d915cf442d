// Audio output renderer: turns the S-DSP's 32,040 Hz output ring into blocks at
// the audio device's rate (linear interpolation, fill-level steering, priming,
// fades, MSU-1 and mod mixing, cross-fade after fast-forward), plus the small
// controls the host and the run-ahead use.
#pragma once
#include <cstdint>

struct Dsp;

// Fills count interleaved stereo frames; runs on the audio thread and takes the
// audio mutex for the whole block. channels is handed to the mod mixer.
void RtlRenderAudio(int16_t *out, int count, int channels);

// Accepted when 8,000 <= rate <= 192,000; otherwise ignored.
void RtlSetAudioOutputRate(int rate);
double RtlAudioOutputRate();

// Called by the host every frame with its turbo state.
void RtlAudioSetFastForward(int on);

// The output ring's write index, and setting it back (run-ahead frames that must
// not be heard).
uint32_t RtlAudioProducerCursor();
void RtlAudioRewindProducer(uint32_t index);

void RtlSetSpeculativeFrame(int flag);
int RtlSpeculativeFrame();

typedef void (*RtlAudioProducerWaitFn)();
void RtlAudioSetProducerWait(RtlAudioProducerWaitFn fn);
void RtlAudioWaitForConsumer();

// Back to the start state after a state load: priming, phase 0, no average,
// fade-in pending, fade-out of 64 frames.
void RtlAudioRendererResetForLoad();
// The same plus the console reset's extras: fast-forward off, recovery and
// last-output values cleared.
void RtlAudioRendererReset();

// The ring the renderer reads: by default the console's S-DSP (g_vexal); a
// non-null source set here is used instead.
void RtlAudioSetSource(Dsp *dsp);
// The MSU-1 mixer called on every block: msu1_mix unless replaced (null: none).
typedef void (*RtlAudioBlockMixer)(int16_t *frames, int count);
void RtlAudioSetMsuMixer(RtlAudioBlockMixer fn);

constexpr double kAudioRingRate = 32040.0;  // 534 samples x 60 frames
constexpr uint32_t kAudioTargetFill = 2136;
constexpr int kAudioFadeFrames = 64;
constexpr int kAudioCrossFadeFrames = 128;
constexpr int kAudioRecoveryHostFrames = 30;

// Renderer state, process-wide.
struct AudioRendererState {
  double outputRate;
  uint8_t priming;
  double occupancyEma;  // negative: not started
  double phase;
  int32_t starved;
  int32_t fadePos;
  int32_t fadeOut;
  int16_t holdL, holdR;
};
AudioRendererState &rtl_audio_renderer_state();

extern uint8_t g_audio_fast_forward;
extern int32_t g_audio_recovery_frames;
extern int32_t g_audio_recovery_remaining;
extern int16_t g_audio_recovery_anchor_l, g_audio_recovery_anchor_r;
extern int16_t g_audio_last_output_l, g_audio_last_output_r;
extern uint8_t g_rtl_speculative_frame;
extern RtlAudioProducerWaitFn g_audio_producer_wait;
