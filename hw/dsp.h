// S-DSP: eight BRR voices with Gaussian interpolation, ADSR and GAIN envelopes,
// noise, pitch modulation and an 8-tap FIR echo over audio RAM. One stereo
// sample per dsp_cycle (every 32 APU cycles) goes into an 8,192-frame output
// ring that the host's audio renderer drains.
#pragma once
#include <cstdint>

#include "runtime/saveload.h"

struct DspVoice {
  uint16_t pitch;  // 14 bits
  uint16_t pitchCounter;
  uint8_t pitchMod;
  // The last three samples of the previous BRR block, then the current block's 16.
  int16_t decodeBuffer[19];
  uint8_t srcn;
  uint16_t brrAddress;
  uint8_t brrFlags;  // end (bit 0) and loop (bit 1) of the block being played
  int16_t old, older;
  uint8_t useNoise;
  uint16_t attackRate, decayRate, sustainRate, gainRate;  // periods in samples, 0 = never
  uint16_t rateCounter;
  uint8_t state;          // kDspAttack, kDspDecay, kDspSustain, kDspRelease
  uint16_t sustainLevel;  // (SL + 1) * 256
  uint8_t gainEnabled;    // ADSR1 bit 7 clear
  uint8_t gainMode;       // GAIN bits 5-6
  uint8_t directGain;     // GAIN bit 7 clear
  uint16_t gainValue;     // GAIN * 16
  uint16_t envelope;      // 0-2047
  uint8_t keyOn, keyOff;
  int16_t sampleOut;
  int8_t volL, volR;
  uint8_t echoEnable;
};

enum : uint8_t { kDspAttack = 0, kDspDecay = 1, kDspSustain = 2, kDspRelease = 4 };

struct DspFrame {
  int16_t left, right;
};

constexpr uint32_t kDspRingFrames = 8192;
constexpr uint32_t kDspRingSaveBytes = kDspRingFrames * 4 + 8;
constexpr uint32_t kDspSaveBytes = 33664;

struct Dsp {
  uint8_t *ram;
  void *shadow;  // optional shadow mixer (DspShadow), attached when switched on
  uint8_t regs[128];
  DspVoice voice[8];
  uint16_t dirPage;
  uint8_t evenCycle;
  uint8_t mute;
  uint8_t reset;
  int8_t masterVolL, masterVolR;
  int16_t noiseSample;  // 15-bit value, sign-extended
  uint16_t noiseRate;
  uint16_t noiseCounter;
  uint8_t echoWrites;
  int8_t echoVolL, echoVolR;
  int8_t feedback;
  uint16_t echoBase;
  uint16_t echoLength;  // samples; EDL * 512, or 1 for EDL 0
  uint16_t echoRemaining;
  uint16_t echoOffset;
  uint8_t firIndex;
  int8_t firCoeff[8];
  int16_t firHistoryL[8], firHistoryR[8];
  DspFrame ring[kDspRingFrames];
  uint32_t ringWrite, ringRead;  // free-running; slot = index & 8,191
};

// Published tables: envelope and noise periods in samples, and the 512-entry
// Gaussian interpolation table.
extern const uint16_t kDspRateValues[32];
extern const int16_t kDspGaussValues[512];

Dsp *dsp_init(uint8_t *ram);
void dsp_free(Dsp *dsp);
void dsp_reset(Dsp *dsp);
uint8_t dsp_read(Dsp *dsp, uint8_t reg);
void dsp_write(Dsp *dsp, uint8_t reg, uint8_t value);
// Produces one stereo sample.
void dsp_cycle(Dsp *dsp);
int16_t dsp_getSample(Dsp *dsp, int voice, int index, int fraction);

// Output ring; the audio thread calls these under the audio mutex.
int dsp_getSamples(Dsp *dsp, int16_t *out, int count);
uint32_t dsp_available(const Dsp *dsp);
void dsp_peek(const Dsp *dsp, uint32_t offset, int16_t *left, int16_t *right);
void dsp_advance(Dsp *dsp, uint32_t count);
uint32_t dsp_trimSamples(Dsp *dsp, uint32_t keep);
uint32_t dsp_output_ring_write(const Dsp *dsp);
void dsp_output_ring_set_write(Dsp *dsp, uint32_t index);
// Image of the ring and its indices, kDspRingSaveBytes bytes.
void dsp_output_ring_save(const Dsp *dsp, uint8_t *buffer);
void dsp_output_ring_restore(Dsp *dsp, const uint8_t *buffer);

void dsp_saveload(Dsp *dsp, SaveLoadInfo *info);
