// Shadow mixer of the S-DSP: a floating-point remix of the eight voices with
// cubic instead of Gaussian interpolation and without echo. Switched on by
// VIDIDUDURAV_AUDIO_SHADOW. The verifier compares it with the hardware mix;
// only while the verifier accepts it does it replace the hardware mix.
#pragma once
#include <cstdint>

#include "hw/audio_shadow.h"

struct Dsp;

struct DspShadow {
  ShadowVerifier verifier;
  uint32_t armed;  // 1 once created
};

// A new record when VIDIDUDURAV_AUDIO_SHADOW (read once) is set to anything
// but "0" or empty; otherwise null.
DspShadow *dsp_shadow_create();
// Whether a value of VIDIDUDURAV_AUDIO_SHADOW switches the mixer on.
bool dsp_shadow_switch_on(const char *value);
// A new armed record regardless of the switch; null when out of memory.
DspShadow *dsp_shadow_new();
void dsp_shadow_free(DspShadow *shadow);

// Called once per S-DSP sample with the master-volume mix (before echo).
// Stores the hardware values in the outputs; with an armed record, remixes
// the voices, lets the verifier judge, and while accepted puts the shadow mix
// in the outputs instead.
void dsp_shadow_process(DspShadow *shadow, const Dsp *dsp, int32_t hwLeft, int32_t hwRight,
                        int32_t *outLeft, int32_t *outRight);

// The shadow mix of the current voice state (before the verifier), in
// 16-bit sample units without clamping.
void dsp_shadow_mix(const DspShadow *shadow, const Dsp *dsp, float *left, float *right);

// Placeholders for BRR and echo cross-checks; they check nothing.
void dsp_shadow_verify_brr();
void dsp_shadow_verify_echo();
