// Shadow mixer: cubic-interpolated float remix of the S-DSP voices, handed to
// the envelope verifier each sample.
#include "hw/dsp_shadow.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "hw/dsp.h"

namespace {

// VIDIDUDURAV_AUDIO_SHADOW, read once.
bool switch_from_env() {
  static const bool on = dsp_shadow_switch_on(getenv("VIDIDUDURAV_AUDIO_SHADOW"));
  return on;
}

// Cubic through the three newest samples around the voice's position, at
// half scale like the hardware interpolation's output.
float voice_sample(const Dsp *dsp, const DspVoice &v) {
  if (v.useNoise) return float(dsp->noiseSample);
  int idx = v.pitchCounter >> 12;
  float t = float((v.pitchCounter >> 4) & 255) / 256.0f;
  float s1 = v.decodeBuffer[idx + 1], s2 = v.decodeBuffer[idx + 2], s3 = v.decodeBuffer[idx + 3];
  return 0.25f * (2.0f * s2 + (s3 - s1) * t + (2.0f * s1 - 5.0f * s2 + 3.0f * s3) * t * t +
                  (-s1 + 3.0f * s2 - 2.0f * s3) * t * t * t);
}

int32_t to_sample(float x) {
  if (!(x > -32768.0f)) return -32768;  // also NaN
  if (x >= 32767.0f) return 32767;
  return static_cast<int32_t>(x);
}

}  // namespace

bool dsp_shadow_switch_on(const char *value) {
  return value && *value && strcmp(value, "0") != 0;
}

DspShadow *dsp_shadow_new() {
  DspShadow *shadow = static_cast<DspShadow *>(calloc(1, sizeof(DspShadow)));
  if (!shadow) return nullptr;
  shadow_verifier_init(&shadow->verifier);
  shadow->armed = 1;
  fprintf(stderr,
          "[audio] VEXAL S-DSP shadow mixer ARMED (verified-enhancement; reverts to hardware mix "
          "on divergence)\n");
  return shadow;
}

DspShadow *dsp_shadow_create() {
  return switch_from_env() ? dsp_shadow_new() : nullptr;
}

void dsp_shadow_free(DspShadow *shadow) {
  free(shadow);
}

void dsp_shadow_mix(const DspShadow *shadow, const Dsp *dsp, float *left, float *right) {
  float l = 0, r = 0;
  for (const DspVoice &v : dsp->voice) {
    float value = voice_sample(dsp, v) * float(v.envelope) / 2048.0f;
    l += value * float(v.volL) / 64.0f;
    r += value * float(v.volR) / 64.0f;
  }
  const float gain = shadow ? shadow->verifier.gain : 1.0f;
  *left = l * (float(dsp->masterVolL) / 128.0f * gain);
  *right = r * (float(dsp->masterVolR) / 128.0f * gain);
}

void dsp_shadow_process(DspShadow *shadow, const Dsp *dsp, int32_t hwLeft, int32_t hwRight,
                        int32_t *outLeft, int32_t *outRight) {
  *outLeft = hwLeft;
  *outRight = hwRight;
  if (!shadow || !shadow->armed) return;
  float left, right;
  dsp_shadow_mix(shadow, dsp, &left, &right);
  ShadowVerifier &v = shadow->verifier;
  shadow_verifier_judge(&v, float(hwLeft) / 32768.0f, float(hwRight) / 32768.0f, left / 32768.0f,
                        right / 32768.0f);
  if (v.message[0]) {
    fprintf(stderr, "[audio] VEXAL S-DSP shadow DEGRADED: %s\n", v.message);
    v.message[0] = 0;
  }
  if (v.accepted) {
    *outLeft = to_sample(left);
    *outRight = to_sample(right);
  }
}

void dsp_shadow_verify_brr() {}
void dsp_shadow_verify_echo() {}
