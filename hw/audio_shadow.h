// Verifier of an alternative audio mix against the hardware mix. It follows the
// level envelopes of both over windows of 65,536 samples (about two seconds at
// 32 kHz), calibrates a level correction for the alternative mix, and accepts
// or withdraws it by correlation and level ratio.
#pragma once
#include <cstdint>

constexpr int kShadowHistEntries = 1024;  // envelope entries per window
constexpr int kShadowDecimation = 64;     // samples per entry

struct ShadowVerifier {
  float env[4];  // smoothed magnitudes: hardware left, right, shadow left, right
  float hwHist[kShadowHistEntries][2];
  float shadowHist[kShadowHistEntries][2];
  uint32_t histCount;   // entries filled
  uint32_t decimCount;  // samples since the last entry
  uint32_t failStreak;  // failures while accepted
  float gain;           // level correction for the shadow mix
  uint8_t calibrated;
  float calib[3];  // level ratios collected for calibration
  uint32_t calibCount;
  uint8_t accepted;  // the shadow mix is in use
  uint32_t requiredPasses;
  uint32_t passCount;  // consecutive passes while not accepted
  uint64_t degradeCount;
  char message[160];  // pending degradation message, empty when none
  float lastCorrelation, lastRatio;
  uint8_t softFail;  // the last failure was low correlation at an acceptable level
};

enum : int { kShadowNoVerdict = 0, kShadowPass = 1, kShadowFail = 2 };

// All zero, gain 1, one pass needed for acceptance.
void shadow_verifier_init(ShadowVerifier *v);
// One sample of both mixes, each channel normalised to +-1.0. Returns
// kShadowNoVerdict, or at the end of a window kShadowPass or kShadowFail.
int shadow_verifier_judge(ShadowVerifier *v, float hwLeft, float hwRight, float shadowLeft,
                          float shadowRight);
