// DSP-1 cost: a synthetic uPD77C25 loop (multiplier, both accumulators, data
// RAM through DP, data ROM through RP, a call and return) run for one frame's
// worth of master clocks per iteration. Reports DSP instructions per second;
// the chip must run well above its own 7.6 million.
#include "hw/dsp1.h"

#include <benchmark/benchmark.h>

#include <vector>

#include "hw/dsp1_test_util.h"  // tests/hw: the micro-program assembler

namespace {

using namespace dsp1test;

std::vector<uint32_t> loop_program() {
  Op addM;
  addM.alu = kAdd;
  addM.psel = kPM;
  addM.dpl = 1;
  addM.src = kSrcA;
  addM.dst = kDstMem;
  Op mixB;
  mixB.alu = kAdc;
  mixB.useB = 1;
  mixB.src = kSrcB;
  mixB.dst = kDstK;
  mixB.rpdcr = 1;
  Op shiftA;
  shiftA.alu = kShl1;
  shiftA.src = kSrcRom;
  shiftA.dst = kDstL;
  Op ret;
  ret.ret = 1;
  ret.alu = kXor;
  ret.psel = kPBus;
  ret.src = kSrcB;
  return {ld(0x1357, kDstK), ld(0x2468, kDstL), ld(0x0200, kDstRp), op(addM),           op(mixB),
          jp(0x140, 8),      op(shiftA),        jp(0x100, 3),       mov(kSrcA, kDstDr), op(ret)};
}

void BM_Dsp1Frame(benchmark::State &state) {
  Rig rig(loop_program(), std::vector<uint16_t>(1024, 0x1234));
  constexpr uint64_t kMasterPerFrame = 357368;
  const uint64_t before = dsp1_instructions_executed(rig.d);
  for (auto _ : state) {
    rig.clock += kMasterPerFrame;
    dsp1_sync(rig.d, rig.clock);
  }
  const double n = double(dsp1_instructions_executed(rig.d) - before);
  state.counters["dsp_instructions_per_s"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Dsp1Frame);

}  // namespace
