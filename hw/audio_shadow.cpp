// Envelope verifier: per window, level ratio and lagged correlation of the
// two mixes' envelopes decide whether the shadow mix may stand in for the
// hardware mix.
#include "hw/audio_shadow.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>

namespace {

constexpr float kEnvFactor = 0.0075f;
constexpr double kSilentLevel = 0.002;
constexpr double kFlatVariance = 1e-10;
constexpr double kUsableSumSq = 1e-12;
constexpr int kMaxLag = 56;  // entries; lags 0, 2, ..., 56
constexpr int kCorrEntries = kShadowHistEntries - kMaxLag;
constexpr double kStrongCorrelation = 0.7;
constexpr double kWeakCorrelation = 0.5;
constexpr uint32_t kCalibrationRatios = 6;
constexpr uint32_t kMaxRequiredPasses = 16;
constexpr uint32_t kFailuresToWithdraw = 2;  // withdrawn above this many

double mean_level(const float (*hist)[2]) {
  double sum = 0;
  for (int i = 0; i < kShadowHistEntries; ++i) sum += double(hist[i][0]) + hist[i][1];
  return sum / (2.0 * kShadowHistEntries);
}

// Mean squared deviation of the hardware history from its channel means,
// both channels summed.
double hw_variance(const ShadowVerifier &v) {
  double sumSq = 0;
  for (int ch = 0; ch < 2; ++ch) {
    double mean = 0;
    for (int i = 0; i < kShadowHistEntries; ++i) mean += v.hwHist[i][ch];
    mean /= kShadowHistEntries;
    for (int i = 0; i < kShadowHistEntries; ++i) {
      double d = v.hwHist[i][ch] - mean;
      sumSq += d * d;
    }
  }
  return sumSq / kShadowHistEntries;
}

// Pearson correlation of hardware entries 56..1023 with shadow entries
// shifted back by lag, one channel; nothing when either series is flat.
std::optional<double> pearson(const ShadowVerifier &v, int ch, int lag) {
  double mh = 0, ms = 0;
  for (int i = 0; i < kCorrEntries; ++i) {
    mh += v.hwHist[kMaxLag + i][ch];
    ms += v.shadowHist[kMaxLag - lag + i][ch];
  }
  mh /= kCorrEntries;
  ms /= kCorrEntries;
  double shh = 0, sss = 0, shs = 0;
  for (int i = 0; i < kCorrEntries; ++i) {
    double h = v.hwHist[kMaxLag + i][ch] - mh;
    double s = v.shadowHist[kMaxLag - lag + i][ch] - ms;
    shh += h * h;
    sss += s * s;
    shs += h * s;
  }
  if (shh <= kUsableSumSq || sss <= kUsableSumSq) return std::nullopt;
  return shs / std::sqrt(shh * sss);
}

// Best mean correlation over the lags; nothing when no lag had a usable channel.
std::optional<double> best_correlation(const ShadowVerifier &v) {
  std::optional<double> best;
  for (int lag = 0; lag <= kMaxLag; lag += 2) {
    double sum = 0;
    int used = 0;
    for (int ch = 0; ch < 2; ++ch) {
      if (std::optional<double> c = pearson(v, ch, lag)) {
        sum += *c;
        ++used;
      }
    }
    if (used == 0) continue;
    double c = sum / used;
    if (!best || c > *best) best = c;
  }
  return best;
}

// Collects a level ratio; three consistent ratios set the gain.
void collect_ratio(ShadowVerifier &v, double ratio) {
  v.calib[v.calibCount % 3] = float(ratio);
  v.calibCount++;
  if (v.calibCount < 3) return;
  double m = (double(v.calib[0]) + v.calib[1] + v.calib[2]) / 3.0;
  for (float r : v.calib)
    if (std::fabs(r - m) > 0.1 * m) return;
  v.gain = std::clamp(float(v.gain / m), 0.25f, 4.0f);
  v.calibrated = 1;
  v.failStreak = 0;
}

int pass(ShadowVerifier &v) {
  if (v.accepted) {
    if (v.failStreak > 0) v.failStreak--;
  } else if (++v.passCount >= v.requiredPasses) {
    v.accepted = 1;
    v.failStreak = 0;
  }
  return kShadowPass;
}

int fail(ShadowVerifier &v, bool soft, double correlation, double ratio) {
  v.softFail = soft ? 1 : 0;
  if (!v.accepted) {
    v.passCount = 0;
  } else if (++v.failStreak > kFailuresToWithdraw) {
    snprintf(v.message, sizeof v.message,
             "shadow/canon correlation %.2f, level ratio %.2f (driver variant or unsupported "
             "feature)",
             correlation, ratio);
    v.requiredPasses = std::min(v.requiredPasses * 2, kMaxRequiredPasses);
    v.accepted = 0;
    v.passCount = 0;
    v.failStreak = 0;
    v.degradeCount++;
  }
  return kShadowFail;
}

int analyse(ShadowVerifier &v) {
  double hwLevel = mean_level(v.hwHist);
  if (hwLevel < kSilentLevel) return kShadowNoVerdict;
  double ratio = mean_level(v.shadowHist) / hwLevel;
  bool flat = hw_variance(v) <= kFlatVariance;
  std::optional<double> corr = flat ? std::optional<double>(1.0) : best_correlation(v);
  double c = corr.value_or(0.0);
  v.lastCorrelation = float(c);
  v.lastRatio = float(ratio);

  bool acceptable = ratio >= 0.55 && ratio <= 1.6;
  if (!v.calibrated && corr && c >= kStrongCorrelation) {
    if (ratio >= 0.85 && ratio <= 1.15) return pass(v);
    if (ratio < 0.2 || ratio > 5.0) return fail(v, false, c, ratio);
    if (v.calibCount < kCalibrationRatios) {
      collect_ratio(v, ratio);
      return kShadowNoVerdict;
    }
    return acceptable ? pass(v) : fail(v, false, c, ratio);
  }
  if (!acceptable) return fail(v, false, c, ratio);
  if (corr && c >= kWeakCorrelation) return pass(v);
  return fail(v, true, c, ratio);
}

}  // namespace

void shadow_verifier_init(ShadowVerifier *v) {
  memset(static_cast<void *>(v), 0, sizeof *v);
  v->gain = 1.0f;
  v->requiredPasses = 1;
}

int shadow_verifier_judge(ShadowVerifier *v, float hwLeft, float hwRight, float shadowLeft,
                          float shadowRight) {
  const float in[4] = {hwLeft, hwRight, shadowLeft, shadowRight};
  for (int i = 0; i < 4; ++i) v->env[i] += (std::fabs(in[i]) - v->env[i]) * kEnvFactor;
  if (++v->decimCount < kShadowDecimation) return kShadowNoVerdict;
  v->decimCount = 0;
  v->hwHist[v->histCount][0] = v->env[0];
  v->hwHist[v->histCount][1] = v->env[1];
  v->shadowHist[v->histCount][0] = v->env[2];
  v->shadowHist[v->histCount][1] = v->env[3];
  if (++v->histCount < kShadowHistEntries) return kShadowNoVerdict;
  v->histCount = 0;
  return analyse(*v);
}
