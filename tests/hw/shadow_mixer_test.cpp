// Shadow mixer: the switch, the cubic voice remix, and when its mix replaces
// the hardware mix.
#include <gtest/gtest.h>

#include <string>

#include "hw/dsp.h"
#include "hw/dsp_shadow.h"

namespace {

constexpr int kWindow = kShadowHistEntries * kShadowDecimation;

class ShadowMixer : public testing::Test {
 protected:
  void SetUp() override {
    ram.assign(0x10000, 0);
    dsp = dsp_init(ram.data());
    ASSERT_NE(dsp, nullptr);
    testing::internal::CaptureStderr();
    shadow = dsp_shadow_new();
    armed = testing::internal::GetCapturedStderr();
    ASSERT_NE(shadow, nullptr);
    dsp->masterVolL = dsp->masterVolR = 64;
  }
  void TearDown() override {
    dsp_shadow_free(shadow);
    dsp_free(dsp);
  }
  // Voice x plays a constant decoded sample at full envelope.
  void steady_voice(int x, int16_t sample, int8_t volL, int8_t volR) {
    DspVoice &v = dsp->voice[x];
    for (int16_t &s : v.decodeBuffer) s = sample;
    v.envelope = 2048;
    v.volL = volL;
    v.volR = volR;
  }
  std::vector<uint8_t> ram;
  Dsp *dsp = nullptr;
  DspShadow *shadow = nullptr;
  std::string armed;
};

}  // namespace

TEST(ShadowSwitch, OnForAnyValueButZeroOrEmpty) {
  EXPECT_FALSE(dsp_shadow_switch_on(nullptr));
  EXPECT_FALSE(dsp_shadow_switch_on(""));
  EXPECT_FALSE(dsp_shadow_switch_on("0"));
  EXPECT_TRUE(dsp_shadow_switch_on("00"));
  EXPECT_TRUE(dsp_shadow_switch_on("1"));
  EXPECT_TRUE(dsp_shadow_switch_on("yes"));
}

TEST_F(ShadowMixer, CreationArmsAndAnnounces) {
  EXPECT_EQ(shadow->armed, 1u);
  EXPECT_EQ(shadow->verifier.gain, 1.0f);
  EXPECT_EQ(shadow->verifier.requiredPasses, 1u);
  EXPECT_EQ(armed,
            "[audio] VEXAL S-DSP shadow mixer ARMED (verified-enhancement; reverts to hardware "
            "mix on divergence)\n");
}

TEST_F(ShadowMixer, CubicVoiceMixWithVolumesAndMasterVolume) {
  // A constant buffer interpolates to half its value at any position.
  steady_voice(0, 1000, 64, -32);
  dsp->voice[0].pitchCounter = 0x5A70;
  float l, r;
  dsp_shadow_mix(shadow, dsp, &l, &r);
  EXPECT_FLOAT_EQ(l, 500.0f * 0.5f);
  EXPECT_FLOAT_EQ(r, -250.0f * 0.5f);

  // Samples 0, 0, 1000 after index 4 at t = 0.5: 0.25 * (500 + 750 - 250).
  DspVoice &v = dsp->voice[1];
  v.decodeBuffer[5] = 0;
  v.decodeBuffer[6] = 0;
  v.decodeBuffer[7] = 1000;
  v.pitchCounter = 0x4800;  // index 4, fraction 128/256
  v.envelope = 1024;        // half
  v.volL = 64;
  v.volR = 0;
  dsp_shadow_mix(shadow, dsp, &l, &r);
  EXPECT_FLOAT_EQ(l, (500.0f + 250.0f * 0.5f) * 0.5f);

  // A noise voice takes the noise sample; the gain scales the whole mix.
  DspVoice &nv = dsp->voice[7];
  nv.useNoise = 1;
  nv.envelope = 2048;
  nv.volL = 64;
  dsp->noiseSample = -400;
  shadow->verifier.gain = 2.0f;
  dsp_shadow_mix(shadow, dsp, &l, &r);
  EXPECT_FLOAT_EQ(l, (500.0f + 125.0f - 400.0f) * 0.5f * 2.0f);
}

TEST_F(ShadowMixer, HardwareMixStandsUntilAccepted) {
  steady_voice(0, 8000, 127, 127);
  int32_t l = 1, r = 1;
  dsp_shadow_process(nullptr, dsp, 123, -456, &l, &r);
  EXPECT_EQ(l, 123);
  EXPECT_EQ(r, -456);
  // Armed, a shadow mix far from the hardware's never reaches the output.
  for (int i = 0; i < 3 * kWindow; ++i) {
    dsp_shadow_process(shadow, dsp, 100, -100, &l, &r);
    ASSERT_EQ(l, 100);
    ASSERT_EQ(r, -100);
  }
  EXPECT_FALSE(shadow->verifier.accepted);
  // Disarmed, the verifier does not run.
  shadow->armed = 0;
  ShadowVerifier before = shadow->verifier;
  dsp_shadow_process(shadow, dsp, 100, -100, &l, &r);
  EXPECT_EQ(shadow->verifier.decimCount, before.decimCount);
}

TEST_F(ShadowMixer, AcceptedShadowReplacesTheMixClamped) {
  steady_voice(0, 1000, 64, 64);
  shadow->verifier.accepted = 1;
  int32_t l, r;
  dsp_shadow_process(shadow, dsp, 7, 7, &l, &r);
  EXPECT_EQ(l, 250);
  EXPECT_EQ(r, 250);
  for (int x = 0; x < 8; ++x) steady_voice(x, 30000, 127, -128);
  dsp->masterVolL = dsp->masterVolR = 127;
  dsp_shadow_process(shadow, dsp, 7, 7, &l, &r);
  EXPECT_EQ(l, 32767);
  EXPECT_EQ(r, -32768);
}

TEST_F(ShadowMixer, MatchingMixIsAcceptedThenDegradesWithAMessage) {
  // The hardware values follow the shadow mix of a voice whose level swells
  // and fades: one window passes and the shadow takes over.
  auto run = [&](int windows, double hwScale) {
    int32_t l = 0, r = 0;
    for (int i = 0; i < windows * kWindow; ++i) {
      int16_t level = int16_t(4000 + 3000 * ((i / 4096) % 2));
      steady_voice(0, (i & 1) ? level : int16_t(-level), 64, 64);
      float sl, sr;
      dsp_shadow_mix(shadow, dsp, &sl, &sr);
      dsp_shadow_process(shadow, dsp, int32_t(sl * hwScale), int32_t(sr * hwScale), &l, &r);
    }
  };
  run(1, 1.0);
  EXPECT_TRUE(shadow->verifier.accepted);
  // The hardware turns ten times louder: three failing windows withdraw it.
  testing::internal::CaptureStderr();
  run(3, 10.0);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(shadow->verifier.accepted);
  EXPECT_EQ(shadow->verifier.degradeCount, 1u);
  EXPECT_EQ(shadow->verifier.message[0], 0) << "printed once, then cleared";
  EXPECT_EQ(err.rfind("[audio] VEXAL S-DSP shadow DEGRADED: shadow/canon correlation ", 0), 0u)
      << err;
  EXPECT_NE(err.find("level ratio 0.10 (driver variant or unsupported feature)\n"),
            std::string::npos)
      << err;
  // Back to the hardware mix.
  int32_t l, r;
  dsp_shadow_process(shadow, dsp, 5, 6, &l, &r);
  EXPECT_EQ(l, 5);
  EXPECT_EQ(r, 6);
}
