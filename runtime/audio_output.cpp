// Audio output renderer.
#include "runtime/audio_output.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "host/audio_lock.h"
#include "host/audio_trace.h"
#include "hw/apu.h"
#include "hw/dsp.h"
#include "hw/msu1.h"
#include "mods/mod_runtime_c.h"
#include "runtime/vexal.h"

uint8_t g_audio_fast_forward = 0;
int32_t g_audio_recovery_frames = 0;
int32_t g_audio_recovery_remaining = 0;
int16_t g_audio_recovery_anchor_l = 0, g_audio_recovery_anchor_r = 0;
int16_t g_audio_last_output_l = 0, g_audio_last_output_r = 0;
uint8_t g_rtl_speculative_frame = 0;
RtlAudioProducerWaitFn g_audio_producer_wait = nullptr;

namespace {

constexpr double kEmaFactor = 0.05;
constexpr double kSteerGain = 0.05;
constexpr double kRatioMin = 0.995;
constexpr double kRatioMax = 1.005;

AudioRendererState s_render = {kAudioRingRate, 1, -1.0, 0.0, 1, 0, kAudioFadeFrames, 0, 0};
Dsp *s_source = nullptr;
RtlAudioBlockMixer s_msu_mixer = msu1_mix;
thread_local uint8_t g_audio_producer_wait_active = 0;

Dsp *source_dsp() {
  if (s_source) return s_source;
  if (g_vexal && g_vexal->apu) return g_vexal->apu->dsp;
  return nullptr;
}

void reset_for_load() {
  s_render.priming = 1;
  s_render.occupancyEma = -1.0;
  s_render.phase = 0.0;
  s_render.starved = 1;
  s_render.fadePos = 0;
  s_render.fadeOut = kAudioFadeFrames;
  s_render.holdL = s_render.holdR = 0;
}

// Fade-out from the held frame, then silence, over frames [from, count).
void fade_out_and_silence(int16_t *out, int from, int count) {
  for (int i = from; i < count; i++) {
    int16_t l = 0, r = 0;
    if (s_render.fadeOut > 0) {
      s_render.fadeOut--;
      l = static_cast<int16_t>(s_render.holdL * s_render.fadeOut / kAudioFadeFrames);
      r = static_cast<int16_t>(s_render.holdR * s_render.fadeOut / kAudioFadeFrames);
      if (s_render.fadeOut == 0) s_render.holdL = s_render.holdR = 0;
    }
    out[2 * i] = l;
    out[2 * i + 1] = r;
  }
}

void mix_extras(int16_t *out, int count, int channels) {
  if (s_msu_mixer) s_msu_mixer(out, count);
  vexal_mod_audio_mix(out, count, static_cast<int>(0.5 + s_render.outputRate), channels);
}

void recovery_cross_fade(int16_t *out, int count) {
  for (int i = 0; i < count && g_audio_recovery_remaining > 0; i++) {
    int r = --g_audio_recovery_remaining;
    out[2 * i] = static_cast<int16_t>(
        (out[2 * i] * (kAudioCrossFadeFrames - r) + g_audio_recovery_anchor_l * r) /
        kAudioCrossFadeFrames);
    out[2 * i + 1] = static_cast<int16_t>(
        (out[2 * i + 1] * (kAudioCrossFadeFrames - r) + g_audio_recovery_anchor_r * r) /
        kAudioCrossFadeFrames);
  }
  if (g_audio_recovery_remaining < 0) g_audio_recovery_remaining = 0;
}

void finish_block(int16_t *out, int count, int channels) {
  mix_extras(out, count, channels);
  recovery_cross_fade(out, count);
  g_audio_last_output_l = out[2 * (count - 1)];
  g_audio_last_output_r = out[2 * (count - 1) + 1];
}

}  // namespace

AudioRendererState &rtl_audio_renderer_state() {
  return s_render;
}

void RtlRenderAudio(int16_t *out, int count, int channels) {
  RtlApuLockGuard lock;
  if (count <= 0) {
    mix_extras(out, count, channels);
    return;
  }
  Dsp *dsp = source_dsp();
  const uint32_t available = dsp ? dsp_available(dsp) : 0;

  if (s_render.priming) {
    if (available < kAudioTargetFill || s_render.fadeOut > 0) {
      fade_out_and_silence(out, 0, count);
      audio_trace_on_output_priming(available);
      finish_block(out, count, channels);
      return;
    }
    s_render.priming = 0;
    s_render.starved = 1;
    s_render.fadePos = 0;
    s_render.occupancyEma = available;
  } else if (s_render.occupancyEma < 0) {
    s_render.occupancyEma = available;
  } else {
    s_render.occupancyEma += kEmaFactor * (available - s_render.occupancyEma);
  }

  // A fuller ring reads slightly faster, an emptier one slightly slower.
  double f = 1.0 + kSteerGain * (s_render.occupancyEma - kAudioTargetFill) / kAudioTargetFill;
  double ratio = f > kRatioMax ? kRatioMax : std::max(kRatioMin, f);
  double step = kAudioRingRate / s_render.outputRate * ratio;
  double phase = s_render.phase;

  int n;
  double need = std::trunc((count - 1) * step + phase) + 2;
  if (available >= need) {
    n = count;
  } else if (available <= 1 || available - 2 - phase <= 0) {
    n = 0;
  } else {
    n = std::min(count, static_cast<int>(std::trunc((available - 2 - phase) / step)) + 1);
  }

  for (int i = 0; i < n; i++) {
    double position = i * step + phase;
    uint32_t k = static_cast<uint32_t>(position);
    double t = position - k;
    int16_t l0, r0, l1, r1;
    dsp_peek(dsp, k, &l0, &r0);
    dsp_peek(dsp, k + 1, &l1, &r1);
    int l = static_cast<int>(std::trunc(l0 + (l1 - l0) * t));
    int r = static_cast<int>(std::trunc(r0 + (r1 - r0) * t));
    if (s_render.starved) {
      int gain = std::min(s_render.fadePos, kAudioFadeFrames);
      l = l * gain / kAudioFadeFrames;
      r = r * gain / kAudioFadeFrames;
      if (++s_render.fadePos > kAudioFadeFrames - 1) s_render.starved = 0;
    }
    out[2 * i] = static_cast<int16_t>(l);
    out[2 * i + 1] = static_cast<int16_t>(r);
  }
  if (n > 0) {
    s_render.holdL = out[2 * (n - 1)];
    s_render.holdR = out[2 * (n - 1) + 1];
    double end = n * step + phase;
    double consumed = std::trunc(end);
    dsp_advance(dsp, static_cast<uint32_t>(consumed));
    s_render.phase = end - consumed;
  }

  if (n < count) {
    s_render.priming = 1;
    s_render.starved = 1;
    s_render.fadePos = 0;
    s_render.phase = 0.0;
    s_render.fadeOut = kAudioFadeFrames;
    audio_trace_on_output_underflow(available, static_cast<uint32_t>(count - n));
    fade_out_and_silence(out, n, count);
  }
  finish_block(out, count, channels);
}

void RtlSetAudioOutputRate(int rate) {
  if (rate < 8000 || rate > 192000) return;
  s_render.outputRate = rate;
}

double RtlAudioOutputRate() {
  return s_render.outputRate;
}

void RtlAudioSetFastForward(int on) {
  if (on) {
    RtlApuLockGuard lock;
    if (!g_audio_fast_forward) {
      g_audio_recovery_frames = 0;
      g_audio_recovery_remaining = 0;
    }
    g_audio_fast_forward = 1;
    return;
  }
  if (!g_audio_fast_forward && g_audio_recovery_frames <= 0) return;
  RtlApuLockGuard lock;
  auto start_cross_fade = [] {
    g_audio_recovery_frames = kAudioRecoveryHostFrames;
    g_audio_recovery_remaining = kAudioCrossFadeFrames;
    g_audio_recovery_anchor_l = g_audio_last_output_l;
    g_audio_recovery_anchor_r = g_audio_last_output_r;
  };
  if (g_audio_fast_forward) start_cross_fade();
  Dsp *dsp = source_dsp();
  uint32_t dropped = dsp ? dsp_trimSamples(dsp, kAudioTargetFill) : 0;
  if (dropped) {
    audio_trace_on_fast_forward_discard(dropped, dsp_available(dsp));
    start_cross_fade();
  } else {
    g_audio_recovery_frames--;
  }
  g_audio_fast_forward = 0;
}

uint32_t RtlAudioProducerCursor() {
  RtlApuLockGuard lock;
  return dsp_output_ring_write(source_dsp());
}

void RtlAudioRewindProducer(uint32_t index) {
  RtlApuLockGuard lock;
  dsp_output_ring_set_write(source_dsp(), index);
}

void RtlSetSpeculativeFrame(int flag) {
  g_rtl_speculative_frame = flag != 0;
}
int RtlSpeculativeFrame() {
  return g_rtl_speculative_frame;
}

void RtlAudioSetProducerWait(RtlAudioProducerWaitFn fn) {
  g_audio_producer_wait = fn;
}

void RtlAudioWaitForConsumer() {
  if (!g_audio_producer_wait || g_audio_fast_forward || g_rtl_speculative_frame ||
      g_audio_producer_wait_active) {
    return;
  }
  g_audio_producer_wait_active = 1;
  g_audio_producer_wait();
  g_audio_producer_wait_active = 0;
}

void RtlAudioRendererResetForLoad() {
  RtlApuLockGuard lock;
  reset_for_load();
}

void RtlAudioRendererReset() {
  RtlApuLockGuard lock;
  reset_for_load();
  g_audio_fast_forward = 0;
  g_audio_recovery_frames = 0;
  g_audio_recovery_remaining = 0;
  g_audio_recovery_anchor_l = g_audio_recovery_anchor_r = 0;
  g_audio_last_output_l = g_audio_last_output_r = 0;
}

void RtlAudioSetSource(Dsp *dsp) {
  RtlApuLockGuard lock;
  s_source = dsp;
}

void RtlAudioSetMsuMixer(RtlAudioBlockMixer fn) {
  RtlApuLockGuard lock;
  s_msu_mixer = fn;
}
