// S-DSP: BRR decoding, key on/off, envelopes, echo, noise, the output ring and
// the save section.
#include "hw/dsp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "apu_test_util.h"

namespace {

class DspTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ram.assign(65536, 0);
    dsp = dsp_init(ram.data());
    dsp_write(dsp, 0x6C, 0x20);  // out of reset, unmuted, echo writes off
  }
  void TearDown() override { dsp_free(dsp); }
  void w(uint8_t reg, uint8_t value) { dsp_write(dsp, reg, value); }
  void run(int samples) {
    for (int i = 0; i < samples; i++) dsp_cycle(dsp);
  }
  int16_t last_left() const { return dsp->ring[(dsp->ringWrite - 1) & (kDspRingFrames - 1)].left; }
  void put16(uint32_t address, int16_t value) {
    ram[address & 0xFFFF] = static_cast<uint8_t>(value);
    ram[(address + 1) & 0xFFFF] = static_cast<uint8_t>(static_cast<uint16_t>(value) >> 8);
  }
  std::vector<uint8_t> ram;
  Dsp *dsp = nullptr;
};

// The published BRR filters written as fractions with floor rounding:
// 15/16, 61/32 - 15/16, 115/64 - 13/16 of the last two outputs.
int reference_brr(int nibble, int shift, int filter, int p1, int p2) {
  int s = shift <= 12 ? static_cast<int>(std::floor(nibble * std::pow(2.0, shift) / 2.0))
                      : (nibble < 0 ? -2048 : 0);
  switch (filter) {
    case 1:
      s += p1 + static_cast<int>(std::floor(-p1 / 16.0));
      break;
    case 2:
      s += 2 * p1 + static_cast<int>(std::floor(-3.0 * p1 / 32.0)) - p2 +
           static_cast<int>(std::floor(p2 / 16.0));
      break;
    case 3:
      s += 2 * p1 + static_cast<int>(std::floor(-13.0 * p1 / 64.0)) - p2 +
           static_cast<int>(std::floor(3.0 * p2 / 16.0));
      break;
    default:
      break;
  }
  s = std::max(-32768, std::min(32767, s));
  return ((s + 16384) & 0x7FFF) - 16384;  // 15 bits, sign from bit 14
}

TEST_F(DspTest, BrrBlocksDecodeForEveryFilterAndShift) {
  const int historyPairs[][2] = {{0, 0}, {1234, -2345}, {-16384, 16383}, {16000, 15000}};
  for (int filter = 0; filter < 4; filter++) {
    for (int shift = 0; shift < 16; shift++) {
      for (const auto &h : historyPairs) {
        ram[0x1000] = static_cast<uint8_t>(shift << 4 | filter << 2);
        for (int i = 0; i < 8; i++)
          ram[0x1001 + i] = static_cast<uint8_t>((2 * i) << 4 | (2 * i + 1));
        DspVoice &v = dsp->voice[0];
        v.brrAddress = 0x1000;
        v.brrFlags = 0;
        v.old = static_cast<int16_t>(h[0]);
        v.older = static_cast<int16_t>(h[1]);
        v.pitch = 0x10;
        v.pitchCounter = 0xFFFF;
        dsp_cycle(dsp);
        int p1 = h[0], p2 = h[1];
        for (int i = 0; i < 16; i++) {
          int nibble = i >= 8 ? i - 16 : i;
          int want = reference_brr(nibble, shift, filter, p1, p2);
          ASSERT_EQ(v.decodeBuffer[3 + i], want)
              << "filter " << filter << " shift " << shift << " sample " << i << " old " << h[0];
          p2 = p1;
          p1 = want;
        }
        EXPECT_EQ(v.brrAddress, 0x1009);
      }
    }
  }
}

TEST_F(DspTest, DirectoryAndBrrReadsWrapAt16Bits) {
  w(0x5D, 0xFF);  // directory at $FF00: entry $FF lies at $FF00 + $3FC
  w(0x04, 0xFF);
  put16(0x102FC, static_cast<int16_t>(0xFFFB));  // wraps to $02FC
  ram[0xFFFB] = 0xB0;                            // shift 11, filter 0
  for (int i = 0; i < 8; i++) ram[(0xFFFC + i) & 0xFFFF] = 0x11;
  w(0x4C, 0x01);
  run(2);  // key-on on the second sample
  DspVoice &v = dsp->voice[0];
  EXPECT_EQ(v.brrAddress, 0xFFFB);
  v.pitch = 0x10;
  v.pitchCounter = 0xFFFF;
  dsp_cycle(dsp);
  EXPECT_EQ(v.brrAddress, 0x0004);
  for (int i = 0; i < 16; i++) EXPECT_EQ(v.decodeBuffer[3 + i], (1 << 11) >> 1);
}

class DspVoiceTest : public DspTest {
 protected:
  void SetUp() override {
    DspTest::SetUp();
    w(0x5D, 0x02);  // directory at $0200
    put16(0x0200, 0x1000);
    put16(0x0202, 0x1000);
    w(0x02, 0x00);
    w(0x03, 0x10);  // pitch $1000: one block per 16 samples
    w(0x05, 0x8F);  // ADSR, attack 15
    w(0x06, 0xE0);  // sustain level 7
    w(0x00, 127);
    w(0x01, 127);
    w(0x0C, 127);
    w(0x1C, 127);
  }
  void block(uint16_t address, uint8_t header, uint8_t data) {
    ram[address] = header;
    for (int i = 1; i <= 8; i++) ram[address + i] = data;
  }
};

TEST_F(DspVoiceTest, AKeyedOnVoiceWaitsForItsFirstBlockThenPlaysAndEnds) {
  block(0x1000, 0xC1, 0x77);  // shift 12, end without loop
  w(0x7C, 0x00);              // clear the end flags
  w(0x4C, 0x01);
  run(2);
  EXPECT_EQ(dsp->voice[0].state, kDspAttack);
  EXPECT_EQ(dsp->voice[0].keyOn, 0);
  int firstSound = -1;
  for (int i = 0; i < 40 && firstSound < 0; i++) {
    run(1);
    if (last_left() != 0) firstSound = i;
  }
  ASSERT_GE(firstSound, 0);
  EXPECT_LE(firstSound, 16);
  EXPECT_EQ(dsp->regs[0x7C] & 1, 0);
  run(16);  // the next wrap meets the end bit
  EXPECT_EQ(dsp->regs[0x7C] & 1, 1);
  EXPECT_EQ(dsp->voice[0].state, kDspRelease);
  EXPECT_EQ(dsp->voice[0].envelope, 0);
  run(1);
  EXPECT_EQ(last_left(), 0);
}

TEST_F(DspVoiceTest, KeyOffWinsAndAPendingKeyOnWaits) {
  block(0x1000, 0xC3, 0x77);
  w(0x5C, 0x01);
  w(0x4C, 0x01);
  run(4);
  EXPECT_EQ(dsp->voice[0].state, kDspRelease);
  EXPECT_EQ(dsp->voice[0].keyOn, 1);
  w(0x5C, 0x00);
  run(2);
  EXPECT_EQ(dsp->voice[0].state, kDspAttack);
  EXPECT_EQ(dsp->voice[0].keyOn, 0);
}

TEST_F(DspVoiceTest, FlgResetSilencesEveryVoice) {
  block(0x1000, 0xC3, 0x77);
  w(0x4C, 0x01);
  run(40);
  EXPECT_NE(dsp->voice[0].envelope, 0);
  w(0x6C, 0xA0);
  run(1);
  EXPECT_EQ(dsp->voice[0].envelope, 0);
  EXPECT_EQ(dsp->voice[0].state, kDspRelease);
  EXPECT_EQ(last_left(), 0);
}

// Samples until the envelope first moves, for a voice set straight into a state.
int samples_to_first_step(Dsp *dsp, DspVoice &v, uint8_t state, uint16_t envelope) {
  v.state = state;
  v.envelope = envelope;
  v.rateCounter = 0;
  for (int n = 1; n <= 5000; n++) {
    dsp_cycle(dsp);
    if (v.envelope != envelope) return n;
  }
  return -1;
}

TEST_F(DspTest, AttackStepsAtThePublishedPeriods) {
  const int periods[16] = {2048, 1280, 768, 512, 320, 192, 128, 80, 48, 32, 20, 12, 8, 5, 3, 1};
  DspVoice &v = dsp->voice[0];
  for (int a = 0; a < 16; a++) {
    w(0x05, static_cast<uint8_t>(0x80 | a));
    EXPECT_EQ(samples_to_first_step(dsp, v, kDspAttack, 0), periods[a]) << "attack " << a;
    EXPECT_EQ(v.envelope, a == 15 ? 1024 : 32);
  }
  v.envelope = 2000;
  v.rateCounter = 0;
  dsp_cycle(dsp);  // attack 15: +1024, held at 2047, now decay
  EXPECT_EQ(v.envelope, 2047);
  EXPECT_EQ(v.state, kDspDecay);
}

TEST_F(DspTest, DecaySustainReleaseAndGainModes) {
  const int decayPeriods[8] = {64, 40, 24, 16, 10, 6, 4, 2};
  DspVoice &v = dsp->voice[0];
  w(0x06, 0x1F);  // sustain level 0, sustain rate 31
  for (int d = 0; d < 8; d++) {
    w(0x05, static_cast<uint8_t>(0x80 | d << 4));
    EXPECT_EQ(samples_to_first_step(dsp, v, kDspDecay, 2047), decayPeriods[d]) << "decay " << d;
    EXPECT_EQ(v.envelope, 2047 - 8);
  }
  // Falling below the sustain level ((SL + 1) * 256) moves decay to sustain.
  w(0x06, 0x00);  // SL 0 -> 256, sustain rate 0 (never)
  w(0x05, 0xF0);  // decay 7: every 2 samples
  v.state = kDspDecay;
  v.envelope = 257;
  v.rateCounter = 0;
  run(2);
  EXPECT_EQ(v.envelope, 255);
  EXPECT_EQ(v.state, kDspSustain);
  run(100);
  EXPECT_EQ(v.envelope, 255);

  v.state = kDspRelease;
  v.envelope = 20;
  run(1);
  EXPECT_EQ(v.envelope, 12);
  run(2);
  EXPECT_EQ(v.envelope, 0);

  // GAIN: direct, then the four modes at rate 31 (every sample).
  w(0x05, 0x00);
  w(0x07, 0x40);
  v.state = kDspAttack;
  run(1);
  EXPECT_EQ(v.envelope, 0x40 * 16);
  struct Case {
    uint8_t gain;
    uint16_t from, to;
  } cases[] = {{0x9F, 100, 68},    {0x9F, 20, 0},        {0xBF, 2047, 2039},  {0xDF, 100, 132},
               {0xDF, 2040, 2047}, {0xFF, 0x5FF, 0x61F}, {0xFF, 0x600, 0x608}};
  for (const Case &c : cases) {
    w(0x07, c.gain);
    v.state = kDspSustain;
    v.envelope = c.from;
    v.rateCounter = 0;
    run(1);
    EXPECT_EQ(v.envelope, c.to) << std::hex << int(c.gain) << " from " << c.from;
  }
}

TEST_F(DspTest, EchoImpulseAppearsAtEachTap) {
  for (int k = 0; k < 8; k++) {
    dsp_reset(dsp);
    std::fill(ram.begin(), ram.end(), 0);
    w(0x6C, 0x20);
    w(0x6D, 0x40);  // ESA $4000
    w(0x7D, 0x01);  // 512 samples
    w(0x2C, 127);
    for (int c = 0; c < 8; c++) w(static_cast<uint8_t>(c << 4 | 0x0F), c == k ? 64 : 0);
    run(1);                 // the reset length of 1 wraps at once, loading 512
    put16(0x4000, 0x2000);  // one sample of 4,096 after the read-back shift
    for (int t = 0; t < 10; t++) {
      run(1);
      EXPECT_EQ(last_left(), t == 7 - k ? (4096 * 127) >> 7 : 0) << "tap " << k << " t " << t;
    }
  }
}

TEST_F(DspTest, EchoFeedbackIsWrittenBack) {
  w(0x6C, 0x00);  // echo writes on
  w(0x6D, 0x40);
  w(0x7D, 0x00);  // EDL 0: one 4-byte sample
  w(0x7F, 64);
  w(0x0D, 64);  // feedback 1/2
  put16(0x4000, 0x2000);
  run(1);
  EXPECT_EQ(ram[0x4000] | ram[0x4001] << 8, 2048);
  EXPECT_EQ(dsp->echoOffset, 0);
  run(1);
  EXPECT_EQ(ram[0x4000] | ram[0x4001] << 8, 512);  // reads 1,024 back, half of it fed back
  EXPECT_EQ(ram[0x4004], 0);                       // nothing past the 4-byte buffer
}

TEST_F(DspTest, EchoLengthChangesTakeEffectAtTheWrap) {
  w(0x7D, 0x01);
  run(1);  // the reset length of 1 wraps at once, loading 512
  run(100);
  w(0x7D, 0x02);
  run(411);
  EXPECT_EQ(dsp->echoOffset, 511);
  run(1);
  EXPECT_EQ(dsp->echoOffset, 0);
  EXPECT_EQ(dsp->echoRemaining, 1024);
}

TEST_F(DspTest, NoiseFollowsTheLfsrAtItsPeriod) {
  const int periods[] = {1, 2, 3, 32};
  const uint8_t rates[] = {31, 30, 29, 19};
  for (int r = 0; r < 4; r++) {
    dsp_reset(dsp);
    w(0x6C, static_cast<uint8_t>(0x20 | rates[r]));
    unsigned lfsr = 0x4000;
    for (int n = 1; n <= 96; n++) {
      run(1);
      if (n % periods[r] == 0) lfsr = ((lfsr ^ (lfsr >> 1)) & 1) << 14 | lfsr >> 1;
      int want = lfsr & 0x4000 ? static_cast<int>(lfsr) - 0x8000 : static_cast<int>(lfsr);
      ASSERT_EQ(dsp->noiseSample, want) << "period " << periods[r] << " sample " << n;
    }
  }
}

TEST_F(DspTest, OutputRingDropsWhenFullAndTrims) {
  run(8192 + 10);
  EXPECT_EQ(dsp_available(dsp), 8192u);
  int16_t out[2 * 8];
  EXPECT_EQ(dsp_getSamples(dsp, out, 0), 0);
  EXPECT_EQ(dsp_getSamples(dsp, out, 8), 8);
  dsp_advance(dsp, 8192 - 8 - 300);
  EXPECT_EQ(dsp_available(dsp), 300u);
  EXPECT_EQ(dsp_trimSamples(dsp, 100), 200u);
  EXPECT_EQ(dsp_available(dsp), 100u);
  EXPECT_EQ(dsp_trimSamples(dsp, 500), 0u);
  dsp_advance(dsp, 1000);
  EXPECT_EQ(dsp_available(dsp), 0u);
  EXPECT_EQ(dsp_getSamples(dsp, out, 8), 0);

  uint32_t read = dsp->ringRead;
  dsp_output_ring_set_write(dsp, read - 5);  // never below the read index
  EXPECT_EQ(dsp->ringWrite, read);
  dsp_output_ring_set_write(nullptr, 0);
  EXPECT_EQ(dsp_output_ring_write(nullptr), 0u);
}

TEST_F(DspTest, RingImageRestoresFramesAndIndices) {
  dsp->masterVolL = 0;
  for (int i = 0; i < 20; i++)
    dsp->ring[i] = DspFrame{static_cast<int16_t>(i), static_cast<int16_t>(-i)};
  dsp->ringWrite = 20;
  dsp->ringRead = 3;
  std::vector<uint8_t> image(kDspRingSaveBytes);
  dsp_output_ring_save(dsp, image.data());
  run(50);
  dsp_output_ring_restore(dsp, image.data());
  EXPECT_EQ(dsp_available(dsp), 17u);
  int16_t l, r;
  dsp_peek(dsp, 2, &l, &r);
  EXPECT_EQ(l, 5);
  EXPECT_EQ(r, -5);
}

TEST_F(DspTest, SaveSectionRoundTripsAndMasksTheFirIndex) {
  w(0x5D, 0x12);
  w(0x3F, 0x80);
  w(0x7D, 0x03);
  w(0x15, 0x9A);
  dsp->voice[1].envelope = 0x345;
  run(77);
  MemStream out = MemStream::saver();
  dsp_saveload(dsp, &out.info);
  ASSERT_EQ(out.bytes.size(), kDspSaveBytes);
  EXPECT_EQ(out.bytes[816], 0x00);
  EXPECT_EQ(out.bytes[817], 0x12);      // dirPage
  EXPECT_EQ(out.bytes[843 + 3], 0x80);  // firCoeff[3]
  EXPECT_EQ(out.bytes[128 + 86 + 76] | out.bytes[128 + 86 + 77] << 8, dsp->voice[1].envelope);
  uint32_t ringWrite;
  memcpy(&ringWrite, out.bytes.data() + 33652, 4);
  EXPECT_EQ(ringWrite, 77u);

  std::vector<uint8_t> image = out.bytes;
  image[842] = 0xFD;  // firIndex from a foreign state
  std::vector<uint8_t> ram2(65536);
  Dsp *copy = dsp_init(ram2.data());
  MemStream in = MemStream::loader(image);
  dsp_saveload(copy, &in.info);
  EXPECT_EQ(copy->firIndex, 5);
  EXPECT_EQ(copy->dirPage, 0x1200);
  EXPECT_EQ(copy->echoLength, 3 * 512);
  EXPECT_EQ(copy->voice[1].decayRate, dsp->voice[1].decayRate);
  EXPECT_EQ(memcmp(copy->regs, dsp->regs, 128), 0);
  EXPECT_EQ(dsp_available(copy), 77u);
  dsp_free(copy);
}

TEST_F(DspTest, ResetState) {
  dsp_reset(dsp);
  EXPECT_EQ(dsp->regs[0x7C], 0xFF);
  EXPECT_EQ(dsp->regs[0x6C], 0);
  EXPECT_EQ(dsp->mute, 1);
  EXPECT_EQ(dsp->reset, 1);
  EXPECT_EQ(dsp->noiseSample, -16384);
  EXPECT_EQ(dsp->echoLength, 1);
  w(0x7C, 0x55);
  EXPECT_EQ(dsp->regs[0x7C], 0);
}

}  // namespace
