// S-DSP: register decoding, one sample per call (voices, mix, echo, noise) and
// the output ring.
#include "hw/dsp.h"
#include "hw/dsp_shadow.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "host/audio_trace.h"
#include "hw/section_codec.h"

namespace {

inline int clamp16(int v) {
  return std::clamp(v, -32768, 32767);
}

// Keeps 15 bits, the sign taken from bit 14.
inline int16_t to15(int v) {
  return static_cast<int16_t>(static_cast<int16_t>(v << 1) >> 1);
}

inline uint8_t ram_at(const Dsp *dsp, uint32_t address) {
  return dsp->ram[address & 0xFFFF];
}
inline uint16_t ram_word(const Dsp *dsp, uint32_t address) {
  return static_cast<uint16_t>(ram_at(dsp, address) | (ram_at(dsp, address + 1) << 8));
}

// Sample-directory entry of a source: start address, or loop address with +2.
inline uint16_t directory(const Dsp *dsp, uint8_t srcn, uint32_t which) {
  return ram_word(dsp, static_cast<uint32_t>(dsp->dirPage) + srcn * 4u + which);
}

// The sixteen samples of one BRR block after its header, for one filter (the
// filter is fixed per block, so the loop carries no switch).
template <int Filter>
inline void decode_samples(const Dsp *dsp, DspVoice &v, int shift, int &old, int &older) {
  for (int i = 0; i < 16; i++) {
    uint8_t byte = ram_at(dsp, v.brrAddress + (i >> 1));
    int nibble = (i & 1) ? (byte & 15) : (byte >> 4);
    if (nibble >= 8) nibble -= 16;
    int s;
    if (shift <= 12) {
      s = (nibble * (1 << shift)) >> 1;
    } else {
      s = nibble < 0 ? -2048 : 0;
    }
    if (Filter == 1) s += old + (-old >> 4);
    if (Filter == 2) s += 2 * old + ((-3 * old) >> 5) - older + (older >> 4);
    if (Filter == 3) s += 2 * old + ((-13 * old) >> 6) - older + ((3 * older) >> 4);
    s = to15(clamp16(s));
    older = old;
    old = s;
    v.decodeBuffer[3 + i] = static_cast<int16_t>(s);
  }
}

void decode_block(Dsp *dsp, int index, DspVoice &v) {
  memmove(v.decodeBuffer, v.decodeBuffer + 16, 3 * sizeof(int16_t));
  if (v.brrFlags & 1) {
    v.brrAddress = directory(dsp, v.srcn, 2);
    dsp->regs[0x7C] |= static_cast<uint8_t>(1 << index);
    if (v.brrFlags == 1) {
      v.state = kDspRelease;
      v.envelope = 0;
    }
  }
  uint8_t header = ram_at(dsp, v.brrAddress);
  v.brrAddress++;
  v.brrFlags = header & 3;
  const int filter = (header >> 2) & 3;
  const int shift = header >> 4;
  int old = v.old, older = v.older;
  switch (filter) {
    case 0:
      decode_samples<0>(dsp, v, shift, old, older);
      break;
    case 1:
      decode_samples<1>(dsp, v, shift, old, older);
      break;
    case 2:
      decode_samples<2>(dsp, v, shift, old, older);
      break;
    default:
      decode_samples<3>(dsp, v, shift, old, older);
      break;
  }
  v.brrAddress = static_cast<uint16_t>(v.brrAddress + 8);
  v.old = static_cast<int16_t>(old);
  v.older = static_cast<int16_t>(older);
}

void key_on(Dsp *dsp, DspVoice &v) {
  v.keyOn = 0;
  v.brrFlags = 0;
  v.brrAddress = directory(dsp, v.srcn, 0);
  memset(v.decodeBuffer, 0, sizeof(v.decodeBuffer));
  v.state = kDspAttack;
  v.envelope = 0;
}

inline void exp_decrease(DspVoice &v) {
  v.envelope = static_cast<uint16_t>(v.envelope - (((v.envelope - 1) >> 8) + 1));
}

void envelope_step(DspVoice &v) {
  uint16_t period;
  if (!v.gainEnabled) {
    period = v.state == kDspAttack  ? v.attackRate
             : v.state == kDspDecay ? v.decayRate
                                    : v.sustainRate;
  } else if (v.directGain) {
    v.envelope = v.gainValue;
    return;
  } else {
    period = v.gainRate;
  }
  if (period == 0) return;
  if (++v.rateCounter < period) return;
  v.rateCounter = 0;
  int env = v.envelope;
  if (!v.gainEnabled) {
    if (v.state == kDspAttack) {
      env += period == 1 ? 1024 : 32;
      if (env >= 0x7E0) v.state = kDspDecay;
      v.envelope = static_cast<uint16_t>(std::min(env, 0x7FF));
    } else {
      exp_decrease(v);
      if (v.state == kDspDecay && v.envelope < v.sustainLevel) v.state = kDspSustain;
    }
    return;
  }
  switch (v.gainMode) {
    case 0:
      env = std::max(env - 32, 0);
      break;
    case 1:
      env -= ((env - 1) >> 8) + 1;
      break;
    case 2:
      env += 32;
      break;
    default:
      env += env < 0x600 ? 32 : 8;
      break;
  }
  v.envelope = static_cast<uint16_t>(std::clamp(env, 0, 0x7FF));
  if (v.state == kDspAttack && v.envelope >= 0x7E0) v.state = kDspDecay;
  if (v.state == kDspDecay && v.envelope < v.sustainLevel) v.state = kDspSustain;
}

void push_frame(Dsp *dsp, int16_t left, int16_t right) {
  uint32_t fill = dsp->ringWrite - dsp->ringRead;
  int dropped = 1;
  if (fill < kDspRingFrames) {
    dsp->ring[dsp->ringWrite & (kDspRingFrames - 1)] = DspFrame{left, right};
    dsp->ringWrite++;
    dropped = 0;
  }
  audio_trace_on_sample(left, right, dropped, dsp->ringWrite - dsp->ringRead);
}

}  // namespace

Dsp *dsp_init(uint8_t *ram) {
  Dsp *dsp = static_cast<Dsp *>(calloc(1, sizeof(Dsp)));
  if (!dsp) return nullptr;
  dsp->ram = ram;
  dsp->shadow = dsp_shadow_create();  // null unless the shadow mixer is switched on
  dsp_reset(dsp);
  return dsp;
}

void dsp_free(Dsp *dsp) {
  if (!dsp) return;
  dsp_shadow_free(static_cast<DspShadow *>(dsp->shadow));
  free(dsp);
}

void dsp_reset(Dsp *dsp) {
  uint8_t *ram = dsp->ram;
  void *shadow = dsp->shadow;
  memset(static_cast<void *>(dsp), 0, sizeof(Dsp));
  dsp->ram = ram;
  dsp->shadow = shadow;
  dsp->regs[0x7C] = 0xFF;
  dsp->mute = 1;
  dsp->reset = 1;
  dsp->noiseSample = -16384;
  dsp->echoLength = dsp->echoRemaining = 1;
}

uint8_t dsp_read(Dsp *dsp, uint8_t reg) {
  return dsp->regs[reg & 0x7F];
}

void dsp_write(Dsp *dsp, uint8_t reg, uint8_t value) {
  reg &= 0x7F;
  audio_trace_on_reg_write(reg, value);
  DspVoice &v = dsp->voice[reg >> 4];
  switch (reg & 0x0F) {
    case 0x0:
      v.volL = static_cast<int8_t>(value);
      break;
    case 0x1:
      v.volR = static_cast<int8_t>(value);
      break;
    case 0x2:
      v.pitch = static_cast<uint16_t>((v.pitch & 0x3F00) | value);
      break;
    case 0x3:
      v.pitch = static_cast<uint16_t>((v.pitch & 0x00FF) | ((value & 0x3F) << 8));
      break;
    case 0x4:
      v.srcn = value;
      break;
    case 0x5:
      v.attackRate = kDspRateValues[(value & 15) * 2 + 1];
      v.decayRate = kDspRateValues[((value >> 4) & 7) * 2 + 16];
      v.gainEnabled = (value & 0x80) == 0;
      break;
    case 0x6:
      v.sustainRate = kDspRateValues[value & 31];
      v.sustainLevel = static_cast<uint16_t>(((value >> 5) + 1) * 256);
      break;
    case 0x7:
      v.directGain = (value & 0x80) == 0;
      if (v.directGain) {
        v.gainValue = static_cast<uint16_t>(value * 16);
      } else {
        v.gainMode = (value >> 5) & 3;
        v.gainRate = kDspRateValues[value & 31];
      }
      break;
    case 0xC:
      switch (reg) {
        case 0x0C:
          dsp->masterVolL = static_cast<int8_t>(value);
          break;
        case 0x1C:
          dsp->masterVolR = static_cast<int8_t>(value);
          break;
        case 0x2C:
          dsp->echoVolL = static_cast<int8_t>(value);
          break;
        case 0x3C:
          dsp->echoVolR = static_cast<int8_t>(value);
          break;
        case 0x4C:
          for (int i = 0; i < 8; i++) dsp->voice[i].keyOn = (value >> i) & 1;
          break;
        case 0x5C:
          for (int i = 0; i < 8; i++) dsp->voice[i].keyOff = (value >> i) & 1;
          break;
        case 0x6C:
          dsp->reset = value >> 7;
          dsp->mute = (value >> 6) & 1;
          dsp->echoWrites = (value & 0x20) == 0;
          dsp->noiseRate = kDspRateValues[value & 31];
          break;
        case 0x7C:
          value = 0;
          break;
        default:
          break;
      }
      break;
    case 0xD:
      switch (reg) {
        case 0x0D:
          dsp->feedback = static_cast<int8_t>(value);
          break;
        case 0x2D:
          for (int i = 0; i < 8; i++) dsp->voice[i].pitchMod = (value >> i) & 1;
          break;
        case 0x3D:
          for (int i = 0; i < 8; i++) dsp->voice[i].useNoise = (value >> i) & 1;
          break;
        case 0x4D:
          for (int i = 0; i < 8; i++) dsp->voice[i].echoEnable = (value >> i) & 1;
          break;
        case 0x5D:
          dsp->dirPage = static_cast<uint16_t>(value << 8);
          break;
        case 0x6D:
          dsp->echoBase = static_cast<uint16_t>(value << 8);
          break;
        case 0x7D:
          dsp->echoLength = (value & 15) ? static_cast<uint16_t>((value & 15) * 512) : 1;
          break;
        default:
          break;
      }
      break;
    case 0xF:
      dsp->firCoeff[reg >> 4] = static_cast<int8_t>(value);
      break;
    default:
      break;  // ENVX, OUTX and the unused registers: register file only
  }
  dsp->regs[reg] = value;
}

namespace {

// Gaussian interpolation of four decoded samples (inlined into the voice loop).
inline int16_t gauss_sample(const Dsp *dsp, int voice, int index, int fraction) {
  const int16_t *s = dsp->voice[voice].decodeBuffer + index;
  const int16_t *g = kDspGaussValues;
  int out = (s[0] * g[255 - fraction]) >> 10;
  out += (s[1] * g[511 - fraction]) >> 10;
  out += (s[2] * g[256 + fraction]) >> 10;
  out = static_cast<int16_t>(out);
  out += (s[3] * g[fraction]) >> 10;
  return static_cast<int16_t>(clamp16(out) >> 1);
}

}  // namespace

int16_t dsp_getSample(Dsp *dsp, int voice, int index, int fraction) {
  return gauss_sample(dsp, voice, index, fraction);
}

void dsp_cycle(Dsp *dsp) {
  int mainL = 0, mainR = 0, echoInL = 0, echoInR = 0;
  for (int i = 0; i < 8; i++) {
    DspVoice &v = dsp->voice[i];
    // Pitch, modulated by the previous voice's output.
    int pitch = v.pitch;
    if (i > 0 && v.pitchMod) {
      pitch = (pitch * ((dsp->voice[i - 1].sampleOut >> 4) + 1024)) >> 10;
      if (pitch < 0 || pitch > 0x3FFF) pitch = 0x3FFF;
    }
    // A whole BRR block is decoded when the counter passes a block boundary.
    if (v.pitchCounter + pitch > 0xFFFF) decode_block(dsp, i, v);
    v.pitchCounter = static_cast<uint16_t>(v.pitchCounter + pitch);
    int sample = v.useNoise
                     ? dsp->noiseSample
                     : gauss_sample(dsp, i, v.pitchCounter >> 12, (v.pitchCounter >> 4) & 255);

    if (dsp->evenCycle) {
      if (v.keyOff) {
        v.state = kDspRelease;
      } else if (v.keyOn) {
        key_on(dsp, v);
      }
    }
    bool silent = false;
    if (dsp->reset) {
      v.state = kDspRelease;
      v.envelope = 0;
      silent = true;
    } else if (v.state == kDspRelease) {
      v.envelope = static_cast<uint16_t>(std::max(v.envelope - 8, 0));
      silent = v.envelope == 0;
    } else {
      envelope_step(v);
    }

    int product = silent ? 0 : sample * v.envelope;
    v.sampleOut = static_cast<int16_t>(product >> 11);
    dsp->regs[i * 16 + 9] = static_cast<uint8_t>(product >> 18);
    dsp->regs[i * 16 + 8] = static_cast<uint8_t>(v.envelope >> 4);

    mainL = clamp16(mainL + ((v.sampleOut * v.volL) >> 6));
    mainR = clamp16(mainR + ((v.sampleOut * v.volR) >> 6));
    if (v.echoEnable) {
      echoInL = clamp16(echoInL + ((v.sampleOut * v.volL) >> 6));
      echoInR = clamp16(echoInR + ((v.sampleOut * v.volR) >> 6));
    }
  }

  int masterL = std::min((mainL * dsp->masterVolL) >> 7, 0x7FFF);
  int masterR = std::min((mainR * dsp->masterVolR) >> 7, 0x7FFF);
  if (dsp->shadow) {
    int32_t shadowL = masterL, shadowR = masterR;
    dsp_shadow_process(static_cast<DspShadow *>(dsp->shadow), dsp, masterL, masterR, &shadowL,
                       &shadowR);
    masterL = shadowL;
    masterR = shadowR;
  }

  // Echo: read back the oldest echo sample, filter, write the new one.
  const uint16_t echoAddress = static_cast<uint16_t>(dsp->echoBase + dsp->echoOffset * 4);
  const uint8_t newest = dsp->firIndex & 7;
  dsp->firHistoryL[newest] =
      static_cast<int16_t>(static_cast<int16_t>(ram_word(dsp, echoAddress)) >> 1);
  dsp->firHistoryR[newest] =
      static_cast<int16_t>(static_cast<int16_t>(ram_word(dsp, echoAddress + 2u)) >> 1);
  int firL = 0, firR = 0;
  for (int k = 0; k < 7; k++) {
    int slot = (newest + k + 1) & 7;
    firL = static_cast<int16_t>(firL + ((dsp->firHistoryL[slot] * dsp->firCoeff[k]) >> 6));
    firR = static_cast<int16_t>(firR + ((dsp->firHistoryR[slot] * dsp->firCoeff[k]) >> 6));
  }
  firL = clamp16(firL + ((dsp->firHistoryL[newest] * dsp->firCoeff[7]) >> 6)) & ~1;
  firR = clamp16(firR + ((dsp->firHistoryR[newest] * dsp->firCoeff[7]) >> 6)) & ~1;
  if (dsp->echoWrites) {
    int outL = clamp16(echoInL + ((firL * dsp->feedback) >> 7)) & ~1;
    int outR = clamp16(echoInR + ((firR * dsp->feedback) >> 7)) & ~1;
    dsp->ram[echoAddress] = static_cast<uint8_t>(outL);
    dsp->ram[static_cast<uint16_t>(echoAddress + 1)] = static_cast<uint8_t>(outL >> 8);
    dsp->ram[static_cast<uint16_t>(echoAddress + 2)] = static_cast<uint8_t>(outR);
    dsp->ram[static_cast<uint16_t>(echoAddress + 3)] = static_cast<uint8_t>(outR >> 8);
  }
  dsp->echoOffset++;
  dsp->firIndex = (newest + 1) & 7;
  if (--dsp->echoRemaining == 0) {
    dsp->echoOffset = 0;
    dsp->echoRemaining = dsp->echoLength;
  }

  int16_t left = 0, right = 0;
  if (!dsp->mute) {
    left = static_cast<int16_t>(clamp16(masterL + ((firL * dsp->echoVolL) >> 7)));
    right = static_cast<int16_t>(clamp16(masterR + ((firR * dsp->echoVolR) >> 7)));
  }

  // Noise: the published 15-bit LFSR; voices hear the previous sample's value.
  if (dsp->noiseRate != 0 && ++dsp->noiseCounter >= dsp->noiseRate) {
    dsp->noiseCounter = 0;
    unsigned n = static_cast<uint16_t>(dsp->noiseSample) & 0x7FFF;
    unsigned next = (((n ^ (n >> 1)) & 1) << 14) | ((n >> 1) & 0x3FFF);
    dsp->noiseSample = to15(static_cast<int>(next));
  }

  push_frame(dsp, left, right);
  dsp->evenCycle ^= 1;
}

int dsp_getSamples(Dsp *dsp, int16_t *out, int count) {
  uint32_t available = dsp_available(dsp);
  if (count <= 0 || available == 0) return 0;
  uint32_t n = std::min(static_cast<uint32_t>(count), available);
  uint32_t oldRead = dsp->ringRead;
  for (uint32_t i = 0; i < n; i++) {
    const DspFrame &f = dsp->ring[(oldRead + i) & (kDspRingFrames - 1)];
    out[2 * i] = f.left;
    out[2 * i + 1] = f.right;
  }
  dsp->ringRead += n;
  audio_trace_on_consume(static_cast<int>(oldRead), n, dsp_available(dsp));
  return static_cast<int>(n);
}

uint32_t dsp_available(const Dsp *dsp) {
  return dsp->ringWrite - dsp->ringRead;
}

void dsp_peek(const Dsp *dsp, uint32_t offset, int16_t *left, int16_t *right) {
  const DspFrame &f = dsp->ring[(dsp->ringRead + offset) & (kDspRingFrames - 1)];
  *left = f.left;
  *right = f.right;
}

void dsp_advance(Dsp *dsp, uint32_t count) {
  uint32_t n = std::min(count, dsp_available(dsp));
  if (n == 0) return;
  uint32_t oldRead = dsp->ringRead;
  dsp->ringRead += n;
  audio_trace_on_consume(static_cast<int>(oldRead), n, dsp_available(dsp));
}

uint32_t dsp_trimSamples(Dsp *dsp, uint32_t keep) {
  uint32_t available = dsp_available(dsp);
  if (available <= keep) return 0;
  uint32_t dropped = available - keep;
  dsp->ringRead += dropped;
  return dropped;
}

uint32_t dsp_output_ring_write(const Dsp *dsp) {
  return dsp ? dsp->ringWrite : 0;
}

void dsp_output_ring_set_write(Dsp *dsp, uint32_t index) {
  if (!dsp) return;
  if (static_cast<int32_t>(index - dsp->ringRead) < 0) index = dsp->ringRead;
  dsp->ringWrite = index;
}

void dsp_output_ring_save(const Dsp *dsp, uint8_t *buffer) {
  if (!dsp || !buffer) return;
  memcpy(buffer, dsp->ring, sizeof(dsp->ring));
  memcpy(buffer + sizeof(dsp->ring), &dsp->ringWrite, 4);
  memcpy(buffer + sizeof(dsp->ring) + 4, &dsp->ringRead, 4);
}

void dsp_output_ring_restore(Dsp *dsp, const uint8_t *buffer) {
  if (!dsp || !buffer) return;
  memcpy(static_cast<void *>(dsp->ring), buffer, sizeof(dsp->ring));
  memcpy(&dsp->ringWrite, buffer + sizeof(dsp->ring), 4);
  memcpy(&dsp->ringRead, buffer + sizeof(dsp->ring) + 4, 4);
}

void dsp_saveload(Dsp *dsp, SaveLoadInfo *info) {
  sl_section<kDspSaveBytes>(info, [dsp](SectionCodec &io) {
    io.array(dsp->regs);
    for (DspVoice &v : dsp->voice) {
      io.field(v.pitch);
      io.field(v.pitchCounter);
      io.field(v.pitchMod);
      io.reserved(1);
      io.array(v.decodeBuffer);
      io.field(v.srcn);
      io.reserved(1);
      io.field(v.brrAddress);
      io.field(v.brrFlags);
      io.reserved(1);
      io.field(v.old);
      io.field(v.older);
      io.field(v.useNoise);
      io.reserved(1);
      io.field(v.attackRate);
      io.field(v.decayRate);
      io.field(v.sustainRate);
      io.field(v.gainRate);
      io.field(v.rateCounter);
      io.field(v.state);
      io.reserved(1);
      io.field(v.sustainLevel);
      io.field(v.gainEnabled);
      io.field(v.gainMode);
      io.field(v.directGain);
      io.reserved(1);
      io.field(v.gainValue);
      io.field(v.envelope);
      io.field(v.keyOn);
      io.field(v.keyOff);
      io.field(v.sampleOut);
      io.field(v.volL);
      io.field(v.volR);
      io.field(v.echoEnable);
      io.reserved(1);
    }
    io.field(dsp->dirPage);
    io.field(dsp->evenCycle);
    io.field(dsp->mute);
    io.field(dsp->reset);
    io.field(dsp->masterVolL);
    io.field(dsp->masterVolR);
    io.reserved(1);
    io.field(dsp->noiseSample);
    io.field(dsp->noiseRate);
    io.field(dsp->noiseCounter);
    io.field(dsp->echoWrites);
    io.field(dsp->echoVolL);
    io.field(dsp->echoVolR);
    io.field(dsp->feedback);
    io.field(dsp->echoBase);
    io.field(dsp->echoLength);
    io.field(dsp->echoRemaining);
    io.field(dsp->echoOffset);
    io.field(dsp->firIndex);
    io.array(dsp->firCoeff);
    io.reserved(1);
    io.array(dsp->firHistoryL);
    io.array(dsp->firHistoryR);
    // The output ring is most of the section: one block (left, right per frame).
    static_assert(sizeof(DspFrame) == 4 && offsetof(DspFrame, right) == 2);
    io.block(dsp->ring);
    io.field(dsp->ringWrite);
    io.field(dsp->ringRead);
    io.reserved(4);
  });
  // A state from elsewhere may hold any byte: keep indices inside their tables.
  dsp->firIndex &= 7;
  for (DspVoice &v : dsp->voice) v.envelope = std::min<uint16_t>(v.envelope, 0x7FF);
  if (dsp->echoLength == 0) dsp->echoLength = 1;
  if (dsp->echoRemaining == 0) dsp->echoRemaining = dsp->echoLength;
}
