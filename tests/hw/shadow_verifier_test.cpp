// Verifier transitions on synthetic envelopes: windows, silence, passes and
// acceptance, calibration, failures, withdrawal and its back-off.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "hw/audio_shadow.h"

namespace {

constexpr int kWindow = kShadowHistEntries * kShadowDecimation;  // 65,536 samples
constexpr double kPi = 3.14159265358979323846;

// Level of a slowly modulated signal at sample n: one sine period per window.
double modulated(int n, double level) {
  return level * (1.0 + 0.5 * std::sin(2.0 * kPi * n / kWindow));
}

class ShadowVerifierTest : public testing::Test {
 protected:
  void SetUp() override {
    v = std::make_unique<ShadowVerifier>();
    shadow_verifier_init(v.get());
  }
  // Feeds one window; hw(n) and shadow(n) give the magnitudes, the signs
  // alternate. Returns the verdict of the window's last sample, and checks
  // that every sample before it gave none.
  int window(const std::function<double(int)> &hw, const std::function<double(int)> &shadow) {
    int verdict = -1;
    for (int i = 0; i < kWindow; ++i, ++n) {
      float sign = (n & 1) ? -1.0f : 1.0f;
      float h = sign * float(hw(n)), s = sign * float(shadow(n));
      verdict = shadow_verifier_judge(v.get(), h, h, s, s);
      if (i + 1 < kWindow && verdict != kShadowNoVerdict) {
        ADD_FAILURE() << "verdict before the window ended at sample " << i;
        return verdict;
      }
    }
    return verdict;
  }
  // A window whose shadow is the hardware envelope times ratio (and the
  // gain, as the mixer applies it).
  int scaled(double ratio) {
    return window([](int n) { return modulated(n, 0.2); },
                  [&](int n) { return modulated(n, 0.2) * ratio * v->gain; });
  }
  // A window whose shadow envelope moves against the hardware's at the same
  // mean level: acceptable level, low correlation.
  int opposed() {
    return window([](int n) { return modulated(n, 0.2); },
                  [](int n) { return 0.4 - modulated(n, 0.2); });
  }
  std::unique_ptr<ShadowVerifier> v;
  int n = 0;
};

}  // namespace

TEST_F(ShadowVerifierTest, StartsUnacceptedWithUnitGain) {
  EXPECT_EQ(v->gain, 1.0f);
  EXPECT_EQ(v->requiredPasses, 1u);
  EXPECT_FALSE(v->accepted);
  EXPECT_FALSE(v->calibrated);
  EXPECT_EQ(v->message[0], 0);
}

TEST_F(ShadowVerifierTest, MatchingMixPassesAndIsAcceptedAfterOneWindow) {
  EXPECT_EQ(scaled(1.0), kShadowPass);
  EXPECT_TRUE(v->accepted);
  EXPECT_NEAR(v->lastRatio, 1.0, 1e-3);
  EXPECT_GT(v->lastCorrelation, 0.99);
  EXPECT_EQ(scaled(1.05), kShadowPass);
  EXPECT_TRUE(v->accepted);
}

TEST_F(ShadowVerifierTest, SilenceNeverChangesAcceptance) {
  auto silent = [](int) { return 0.001; };
  auto loud = [](int n) { return modulated(n, 0.3); };
  EXPECT_EQ(window(silent, loud), kShadowNoVerdict);
  EXPECT_FALSE(v->accepted);
  EXPECT_EQ(scaled(1.0), kShadowPass);
  ASSERT_TRUE(v->accepted);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(window(silent, loud), kShadowNoVerdict);
  EXPECT_TRUE(v->accepted);
  EXPECT_EQ(v->failStreak, 0u);
}

TEST_F(ShadowVerifierTest, LoudShadowIsCalibratedThenPasses) {
  // 1.3 times the hardware level with high correlation: three ratios are
  // collected without a verdict, then the gain corrects the level.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(scaled(1.3), kShadowNoVerdict);
    EXPECT_FALSE(v->calibrated);
  }
  EXPECT_EQ(scaled(1.3), kShadowNoVerdict);
  EXPECT_TRUE(v->calibrated);
  EXPECT_NEAR(v->gain, 1.0 / 1.3, 0.01);
  EXPECT_EQ(v->calibCount, 3u);
  EXPECT_EQ(scaled(1.3), kShadowPass);
  EXPECT_TRUE(v->accepted);
  EXPECT_NEAR(v->lastRatio, 1.0, 0.01);
}

TEST_F(ShadowVerifierTest, InconsistentRatiosDecideByLevelAfterSix) {
  // Ratios that never agree within 10 % are collected six times; after that
  // an acceptable level (0.55-1.6) passes and anything else fails.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(scaled(i % 2 ? 1.4 : 0.7), kShadowNoVerdict) << i;
  EXPECT_FALSE(v->calibrated);
  EXPECT_EQ(v->gain, 1.0f);
  EXPECT_EQ(scaled(1.8), kShadowFail);
  EXPECT_FALSE(v->softFail);
  EXPECT_EQ(scaled(1.4), kShadowPass);
  EXPECT_TRUE(v->accepted);
}

TEST_F(ShadowVerifierTest, LevelsFarOffFailAtOnce) {
  EXPECT_EQ(scaled(0.1), kShadowFail);
  EXPECT_EQ(scaled(6.0), kShadowFail);
  EXPECT_EQ(v->calibCount, 0u);
  EXPECT_FALSE(v->accepted);
}

TEST_F(ShadowVerifierTest, LowCorrelationAtAcceptableLevelIsASoftFailure) {
  EXPECT_EQ(opposed(), kShadowFail);
  EXPECT_TRUE(v->softFail);
  EXPECT_LT(v->lastCorrelation, 0.5);
  EXPECT_NEAR(v->lastRatio, 1.0, 0.05);
  EXPECT_EQ(scaled(0.1), kShadowFail);
  EXPECT_FALSE(v->softFail);
}

TEST_F(ShadowVerifierTest, FailureWhileNotAcceptedRestartsThePassCount) {
  // Acceptance withdrawn once: two consecutive passes are needed.
  v->requiredPasses = 2;
  EXPECT_EQ(scaled(1.0), kShadowPass);
  EXPECT_EQ(v->passCount, 1u);
  EXPECT_EQ(scaled(0.1), kShadowFail);
  EXPECT_EQ(v->passCount, 0u);
  EXPECT_EQ(scaled(1.0), kShadowPass);
  EXPECT_FALSE(v->accepted);
  EXPECT_EQ(scaled(1.0), kShadowPass);
  EXPECT_TRUE(v->accepted);
}

TEST_F(ShadowVerifierTest, ThreeFailuresWithdrawAndEachWithdrawalDoublesThePassesNeeded) {
  uint32_t needed = 1;
  for (int round = 1; round <= 6; ++round) {
    for (uint32_t p = 0; p < needed; ++p) {
      EXPECT_FALSE(v->accepted);
      EXPECT_EQ(scaled(1.0), kShadowPass);
    }
    ASSERT_TRUE(v->accepted) << "round " << round;
    EXPECT_EQ(scaled(0.1), kShadowFail);
    EXPECT_EQ(scaled(0.1), kShadowFail);
    EXPECT_TRUE(v->accepted);
    EXPECT_EQ(v->message[0], 0);
    EXPECT_EQ(scaled(0.1), kShadowFail);
    EXPECT_FALSE(v->accepted);
    EXPECT_EQ(v->degradeCount, uint64_t(round));
    needed = std::min<uint32_t>(needed * 2, 16);
    EXPECT_EQ(v->requiredPasses, needed);
    EXPECT_EQ(v->passCount, 0u);
    EXPECT_EQ(v->failStreak, 0u);
    EXPECT_EQ(std::string(v->message).rfind("shadow/canon correlation ", 0), 0u) << v->message;
    EXPECT_NE(std::string(v->message)
                  .find(", level ratio 0.10 (driver variant or unsupported "
                        "feature)"),
              std::string::npos)
        << v->message;
    v->message[0] = 0;
  }
}

TEST_F(ShadowVerifierTest, PassesWhileAcceptedWorkOffTheFailureStreak) {
  EXPECT_EQ(scaled(1.0), kShadowPass);
  EXPECT_EQ(scaled(0.1), kShadowFail);
  EXPECT_EQ(scaled(0.1), kShadowFail);
  EXPECT_EQ(v->failStreak, 2u);
  EXPECT_EQ(scaled(1.0), kShadowPass);
  EXPECT_EQ(v->failStreak, 1u);
  EXPECT_EQ(opposed(), kShadowFail);
  EXPECT_EQ(v->failStreak, 2u);
  EXPECT_TRUE(v->accepted);
  EXPECT_EQ(v->degradeCount, 0u);
}

TEST_F(ShadowVerifierTest, FlatHardwareEnvelopeCountsAsCorrelated) {
  // A steady level: after the envelopes have settled the hardware history is
  // flat, the correlation is taken as 1 and the level alone decides.
  auto steady = [](int) { return 0.25; };
  window(steady, steady);
  EXPECT_EQ(window(steady, [](int) { return 0.25; }), kShadowPass);
  EXPECT_EQ(v->lastCorrelation, 1.0f);
  EXPECT_EQ(window(steady, [](int n) { return 0.25 + 0.2 * std::sin(n / 3000.0); }), kShadowPass);
  EXPECT_EQ(v->lastCorrelation, 1.0f);
}

TEST_F(ShadowVerifierTest, LagSearchCoversAShadowAheadOfTheHardware) {
  // Shadow entries are compared with hardware entries up to 56 later. A fast
  // modulation makes the unshifted correlation poor.
  auto hw = [](int n) { return 0.2 + 0.1 * std::sin(2.0 * kPi * n / 9000.0); };
  auto early = [&](int n) { return hw(n + 40 * kShadowDecimation); };
  window(hw, early);
  EXPECT_EQ(window(hw, early), kShadowPass);
  EXPECT_GT(v->lastCorrelation, 0.95);
  // The same shift the other way is outside the search.
  auto late = [&](int n) { return hw(n - 40 * kShadowDecimation); };
  window(hw, late);
  EXPECT_EQ(window(hw, late), kShadowFail);
  EXPECT_TRUE(v->softFail);
}
