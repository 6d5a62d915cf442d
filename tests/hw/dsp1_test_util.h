// DSP-1 test support: an assembler for uPD77C25 instruction words, firmware
// images built from them, and a rig that runs a record by whole instructions.
#pragma once
#include <cstdint>
#include <vector>

#include "hw/dsp1.h"

namespace dsp1test {

// Bus sources and destinations of the move field.
enum Src : uint32_t {
  kSrcTrb = 0,
  kSrcA,
  kSrcB,
  kSrcTr,
  kSrcDp,
  kSrcRp,
  kSrcRom,
  kSrcSgn,
  kSrcDrRqm,
  kSrcDr,
  kSrcSr,
  kSrcSim,
  kSrcSil,
  kSrcK,
  kSrcL,
  kSrcMem,
};
enum Dst : uint32_t {
  kDstNone = 0,
  kDstA,
  kDstB,
  kDstTr,
  kDstDp,
  kDstRp,
  kDstDr,
  kDstSr,
  kDstSol,
  kDstSom,
  kDstK,
  kDstKlr,
  kDstKlm,
  kDstL,
  kDstTrb,
  kDstMem,
};
enum Alu : uint32_t {
  kNop = 0,
  kOr,
  kAnd,
  kXor,
  kSub,
  kAdd,
  kSbb,
  kAdc,
  kDec,
  kInc,
  kNot,
  kShr1,
  kShl1,
  kShl2,
  kShl4,
  kXchg,
};
enum PSel : uint32_t { kPRam = 0, kPBus, kPM, kPN };

struct Op {
  uint32_t alu = kNop, psel = kPRam, useB = 0, dpl = 0, dphm = 0, rpdcr = 0;
  uint32_t src = kSrcTrb, dst = kDstNone, ret = 0;
};

inline uint32_t op(const Op &o) {
  return (o.ret ? 1u : 0u) << 22 | o.psel << 20 | o.alu << 16 | o.useB << 15 | o.dpl << 13 |
         o.dphm << 9 | o.rpdcr << 8 | o.src << 4 | o.dst;
}
inline uint32_t mov(uint32_t src, uint32_t dst) {
  Op o;
  o.src = src;
  o.dst = dst;
  return op(o);
}
inline uint32_t ld(uint16_t value, uint32_t dst) {
  return 3u << 22 | uint32_t(value) << 6 | dst;
}
inline uint32_t jp(uint32_t cond, uint32_t target) {
  return 2u << 22 | cond << 13 | (target & 0x7FF) << 2;
}
// A jump to itself: the chip idles there.
inline uint32_t halt(uint32_t at) {
  return jp(0x100, at);
}

// An 8192-byte image: program words then data-ROM words, in the little-endian
// order unless big is set.
inline std::vector<uint8_t> image(const std::vector<uint32_t> &program,
                                  const std::vector<uint16_t> &data = {}, bool big = false) {
  std::vector<uint8_t> b(8192, 0);
  for (size_t i = 0; i < program.size() && i < 2048; i++) {
    const uint32_t w = program[i];
    uint8_t *p = &b[i * 3];
    if (big) {
      p[0] = uint8_t(w >> 16), p[1] = uint8_t(w >> 8), p[2] = uint8_t(w);
    } else {
      p[0] = uint8_t(w), p[1] = uint8_t(w >> 8), p[2] = uint8_t(w >> 16);
    }
  }
  for (size_t i = 0; i < data.size() && i < 1024; i++) {
    uint8_t *p = &b[6144 + i * 2];
    if (big) {
      p[0] = uint8_t(data[i] >> 8), p[1] = uint8_t(data[i]);
    } else {
      p[0] = uint8_t(data[i]), p[1] = uint8_t(data[i] >> 8);
    }
  }
  return b;
}

// One record with a program loaded, driven by a master clock of its own.
struct Rig {
  Dsp1 *d = nullptr;
  uint64_t clock = 1000;
  Rig() {
    d = dsp1_create();
    dsp1_sync(d, clock);  // anchors the record's time
  }
  explicit Rig(const std::vector<uint32_t> &program, const std::vector<uint16_t> &data = {})
      : Rig() {
    load(program, data);
  }
  ~Rig() { dsp1_destroy(d); }
  Rig(const Rig &) = delete;
  Rig &operator=(const Rig &) = delete;

  void load(const std::vector<uint32_t> &program, const std::vector<uint16_t> &data = {}) {
    const std::vector<uint8_t> b = image(program, data);
    dsp1_load_firmware_image(d, b.data(), b.size(), "test");
    dsp1_sync(d, clock);
  }
  // Advances the clock one master clock at a time until n more instructions ran
  // (each master clock is worth less than one DSP cycle).
  void run(uint64_t n) {
    const uint64_t target = dsp1_instructions_executed(d) + n;
    while (dsp1_instructions_executed(d) < target) dsp1_sync(d, ++clock);
  }
  // Advances the clock by exactly enough master clocks for n DSP cycles to pass.
  void cycles(uint64_t n) {
    while (n) {
      const bool passes = d->remainder + kDsp1CyclesPerSecond >= kDsp1MasterPerSecond;
      dsp1_sync(d, ++clock);
      if (passes) n--;
    }
  }
};

}  // namespace dsp1test
