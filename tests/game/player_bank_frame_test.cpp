// The routine frame as the player code of bank $07 uses it: block charges
// of the player routines' own instruction mixes (absolute and direct-page
// loads and stores, a call, a closing branch) at both accumulator widths,
// the eight master clocks per cycle of bank $07 whatever the fast-ROM bit
// says, one extra cycle per direct-page instruction (not per block) when D's
// low byte is not zero, and the state and cycles against the interpreter
// running the same bytes.
#include <gtest/gtest.h>

#include "runtime/revoze_toolkit.h"
#include "support/game_fixture.h"

namespace {

// $07:8A05: LDA $0362; STA $29; LDA $0363; STA $02C7; LDA $0364; STA $24;
// LDA #$02; STA $00; JSR $8946; then LDX #$01; LDA $28; BPL +0; RTS.
constexpr uint32_t kJumpBlock = RVZ_N(1, 1, 0xAD, 0x85, 0xAD, 0x8D, 0xAD, 0x85, 0xA9, 0x85, 0x20);
constexpr uint32_t kHopBlock = RVZ_N(1, 1, 0xA2, 0xA5, 0x10);
// $07:8E7B at 16-bit A: LDA $21; STA $33; LDA $20; STA $32; SEC; SBC $3E;
// STA $30; LDY #$00; LDA $28; BPL.
constexpr uint32_t kDiagonalBlock =
    RVZ_N(0, 1, 0xA5, 0x85, 0xA5, 0x85, 0x38, 0xE5, 0x85, 0xA0, 0xA5, 0x10);
static_assert(kJumpBlock == 33);
static_assert(kHopBlock == 7);
static_assert(RVZ_N(1, 1, 0x22) == 8);
static_assert(RVZ_N(1, 1, 0x82) == 4);
static_assert(kDiagonalBlock == 34);

RVZ_BODY(FrameSample) {
  RVZ_BLOCK(0x8A05, kJumpBlock);
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0362));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x29));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0363));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x02C7));
  revoze_lda<M>(cpu, revoze_ea_abs(cpu, 0x0364));
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x24));
  revoze_lda<M>(cpu, 0x02);
  revoze_sta<M>(cpu, revoze_ea_dp(cpu, 0x00));
  RVZ_JSR(0x8946, 0x8A19);
  RVZ_BLOCK(0x8A1C, kHopBlock);
  revoze_ldx<X>(cpu, 0x01);
  revoze_lda<M>(cpu, revoze_ea_dp(cpu, 0x28));
  RVZ_BRANCH(!cpu->n, done);
done:
  RVZ_BLOCK(0x8A22, RVZ_N(M, X, 0x60));
  RVZ_RTS(0x8A22);
}

const char *kSampleSource = R"(
        LDA $0362
        STA $29
        LDA $0363
        STA $02C7
        LDA $0364
        STA $24
        LDA #$02
        STA $00
        JSR $8946
        LDX #$01
        LDA $28
        BPL done
done:   RTS
)";

// $07:8946 stand-in: RTS.
RVZ_BODY(FrameSampleCallee) {
  RVZ_BLOCK(0x8946, RVZ_N(M, X, 0x60));
  RVZ_RTS(0x8946);
}

}  // namespace

RVZ_ROUTINE(FrameSample, 0x078A05, M1X1)
RVZ_ROUTINE(FrameSampleCallee, 0x078946, M1X1)

namespace {

const DispatchEntry kRows[] = {
    {0x078946, {nullptr, nullptr, nullptr, FrameSampleCallee_M1X1}, 0},
    {0x078A05, {nullptr, nullptr, nullptr, FrameSample_M1X1}, 0},
};

void start(GameFixture &fx) {
  fx.code(0x078A05, kSampleSource);
  fx.code(0x078946, "RTS");
  fx.start(kRows, 2);
}

TEST(PlayerBankFrame, WorkedBlockChargesEightClocksPerCycleInBankSeven) {
  for (uint8_t memsel : {0, 1}) {
    for (uint16_t d : {0x0000, 0x0010}) {
      SCOPED_TRACE(testing::Message() << "memsel " << int(memsel) << " D " << d);
      GameFixture fx;
      start(fx);
      g_memsel = memsel;
      fx.cpu().D = d;
      for (uint8_t z : {0x00, 0x80}) {
        fx.wram8(0x7E0028 + d, z);
        fx.call(0x078A05, kM1X1);
        // 33 + JSR'd RTS 6 + 7 + RTS 6; the branch costs one more when taken;
        // D & $FF non-zero adds one per direct-page instruction (four here,
        // STA $29 / $24 / $00 and LDA $28).
        const uint64_t expected = 33 + 6 + 7 + 6 + (z == 0 ? 1 : 0) + (d & 0xFF ? 4 : 0);
        EXPECT_EQ(fx.cycles(), expected);
        // Eight master clocks per cycle, plus 40 for a DRAM refresh when the
        // call crosses a scanline.
        const uint64_t refresh = fx.master_clocks() - expected * 8;
        EXPECT_TRUE(refresh == 0 || refresh == 40) << fx.master_clocks();
      }
      g_memsel = 0;
    }
  }
}

TEST(PlayerBankFrame, MatchesTheInterpreter) {
  GameFixture fx;
  start(fx);
  for (uint16_t d : {0x0000, 0x0001}) {
    for (uint8_t z : {0x00, 0xF0}) {
      const auto set_up = [d, z](GameFixture &f) {
        f.cpu().D = d;
        f.wram_bytes(0x7E0362, {0x11, 0x22, 0x33});
        f.wram8(0x7E0028 + d, z);
      };
      EXPECT_EQ(fx.compare_with_interpreter(0x078A05, kM1X1, set_up), "");
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
      EXPECT_EQ(fx.wram8(0x7E0029 + d), 0x11);
      EXPECT_EQ(fx.wram8(0x7E02C7), 0x22);
    }
  }
}

}  // namespace
