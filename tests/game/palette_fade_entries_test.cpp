// The three bank $02 entries that reach a service with the other kind of call
// and return: the two palette-fade entries (short call, long service) and the
// transition-reset entry (long call, short service). Each must call its
// service once, return to its own caller the way it was called, and keep the
// widths the service leaves.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/asm816.h"
#include "support/callee_log.h"
#include "support/game_fixture.h"

int bank_02_A29B_M0X0(CpuState *cpu);
int bank_02_A29B_M0X1(CpuState *cpu);
int bank_02_A29B_M1X0(CpuState *cpu);
int bank_02_A29B_M1X1(CpuState *cpu);
int bank_02_A2A0_M1X0(CpuState *cpu);
int bank_02_A2A0_M1X1(CpuState *cpu);
int bank_02_A2A5_M0X0(CpuState *cpu);
int bank_02_A2A5_M0X1(CpuState *cpu);
int bank_02_A2A5_M1X0(CpuState *cpu);
int bank_02_A2A5_M1X1(CpuState *cpu);

namespace {

using callee_log::Ret;
using callee_log::stub;

const DispatchEntry kRows[] = {
    {0x02A29B, {bank_02_A29B_M0X0, bank_02_A29B_M0X1, bank_02_A29B_M1X0, bank_02_A29B_M1X1}, 0},
    {0x02A2A0, {nullptr, nullptr, bank_02_A2A0_M1X0, bank_02_A2A0_M1X1}, 0},
    {0x02A2A5, {bank_02_A2A5_M0X0, bank_02_A2A5_M0X1, bank_02_A2A5_M1X0, bank_02_A2A5_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

constexpr uint32_t kEvenFrameFade = 0x02A29B, kFade = 0x02A2A0, kReset = 0x02A2A5;

// $02:A29B-$02:A2A8.
const char *kSource = R"(
        JSL $00E90C
        RTS
fade:   JSL $00E914
        RTS
reset:  JSR $8CA9
        RTL
)";

enum : uint8_t { kEvenFrameStep = 1, kFadeStep, kTransitionReset };

// Stand-ins that behave as the services do towards their callers: the
// even-frame fade switches to an 8-bit accumulator, the transition reset
// clears the interface byte, advances the step and leaves 8-bit registers.
void add_code(GameFixture &fx) {
  fx.code(kEvenFrameFade, kSource);
  // ($00:E90C lies 8 bytes before $00:E914: its stand-in goes on elsewhere.)
  fx.code(0x00E90C, "SEP #$20\nJML $009000");
  fx.code(0x009000, stub(kEvenFrameStep, Ret::Rtl));
  fx.code(0x00E914, stub(kFadeStep, Ret::Rtl));
  fx.code(0x028CA9, "STZ $0200\nINC $B0\nSEP #$30\n" + stub(kTransitionReset, Ret::Rts));
}

TEST(PaletteFadeEntries, AssembledLayoutMeetsTheRoutineAddresses) {
  Asm816 a(kEvenFrameFade);
  ASSERT_TRUE(a.assemble(kSource) && a.finish()) << a.error();
  EXPECT_EQ(a.label("fade"), kFade);
  EXPECT_EQ(a.label("reset"), kReset);
}

TEST(PaletteFadeEntries, EachEntryCallsItsServiceOnceAndReturnsToItsCaller) {
  GameFixture fx;
  add_code(fx);
  struct Case {
    uint32_t pc;
    GameWidth w;
    GameFixture::Via via;
    uint8_t id;
  } cases[] = {
      {kEvenFrameFade, kM0X0, GameFixture::Via::Jsr, kEvenFrameStep},
      {kEvenFrameFade, kM1X1, GameFixture::Via::Jsr, kEvenFrameStep},
      {kFade, kM1X0, GameFixture::Via::Jsr, kFadeStep},
      {kFade, kM1X1, GameFixture::Via::Jsr, kFadeStep},
      {kReset, kM0X0, GameFixture::Via::Jsl, kTransitionReset},
      {kReset, kM1X1, GameFixture::Via::Jsl, kTransitionReset},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.pc << " " << c.w);
    fx.start(kRows, kRowCount);
    ASSERT_TRUE(fx.has_native(c.pc, c.w));
    fx.wram8(0x7E00B0, 0x04);
    fx.wram8(0x7E0200, 0x01);
    fx.call(c.pc, c.w, c.via);  // checks the return: result 0, S and name stack back
    EXPECT_EQ(callee_log::logged(fx), std::vector<uint8_t>{c.id});
    EXPECT_EQ(fx.wram8(0x7E00B0), c.id == kTransitionReset ? 0x05 : 0x04);
    EXPECT_TRUE(fx.cpu().m);  // as every service here leaves it
  }
}

TEST(PaletteFadeEntries, NativeMatchesTheInterpreter) {
  GameFixture fx;
  add_code(fx);
  fx.start(kRows, kRowCount);
  struct Run {
    uint32_t pc;
    GameWidth w;
    GameFixture::Via via;
  } runs[] = {
      {kEvenFrameFade, kM0X0, GameFixture::Via::Jsr}, {kEvenFrameFade, kM0X1, GameFixture::Via::Jsr},
      {kEvenFrameFade, kM1X0, GameFixture::Via::Jsr}, {kEvenFrameFade, kM1X1, GameFixture::Via::Jsr},
      {kFade, kM1X0, GameFixture::Via::Jsr},          {kFade, kM1X1, GameFixture::Via::Jsr},
      {kReset, kM0X0, GameFixture::Via::Jsl},         {kReset, kM0X1, GameFixture::Via::Jsl},
      {kReset, kM1X0, GameFixture::Via::Jsl},         {kReset, kM1X1, GameFixture::Via::Jsl},
  };
  for (const Run &r : runs) {
    SCOPED_TRACE(testing::Message() << std::hex << r.pc << " " << r.w);
    const auto set_up = [](GameFixture &f) {
      f.wram8(0x7E00B0, 0x02);
      f.cpu().A = 0x1357;
      f.cpu().X = 0x0246;
    };
    EXPECT_EQ(fx.compare_with_interpreter(r.pc, r.w, set_up, r.via), "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
  }
}

}  // namespace
