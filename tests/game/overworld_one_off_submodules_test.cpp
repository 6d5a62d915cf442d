// Overworld submodules $2B (one frame of the sword-pedestal flash, running on
// into the lone RTS of the weathervane entry) and $2F (one map16 tile changed,
// the submodule ended), against stand-in callees and the interpreter.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/asm816.h"
#include "support/callee_log.h"
#include "support/game_fixture.h"

int Overworld_Func2B_M0X1(CpuState *cpu);
int Overworld_Func2B_M1X1(CpuState *cpu);
int Overworld_WeathervaneExplosion_M0X0(CpuState *cpu);
int Overworld_WeathervaneExplosion_M0X1(CpuState *cpu);
int Overworld_WeathervaneExplosion_M1X0(CpuState *cpu);
int Overworld_WeathervaneExplosion_M1X1(CpuState *cpu);
int Overworld_Func2F_M0X0(CpuState *cpu);
int Overworld_Func2F_M0X1(CpuState *cpu);
int Overworld_Func2F_M1X0(CpuState *cpu);
int Overworld_Func2F_M1X1(CpuState *cpu);

namespace {

using callee_log::Ret;
using callee_log::stub;

const DispatchEntry kRows[] = {
    {0x02B40A, {nullptr, Overworld_Func2B_M0X1, nullptr, Overworld_Func2B_M1X1}, 0},
    {0x02B40E,
     {Overworld_WeathervaneExplosion_M0X0, Overworld_WeathervaneExplosion_M0X1,
      Overworld_WeathervaneExplosion_M1X0, Overworld_WeathervaneExplosion_M1X1},
     0},
    {0x02B521,
     {Overworld_Func2F_M0X0, Overworld_Func2F_M0X1, Overworld_Func2F_M1X0, Overworld_Func2F_M1X1},
     0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

constexpr uint32_t kFunc2B = 0x02B40A, kWeathervane = 0x02B40E, kFunc2F = 0x02B521;

enum : uint8_t { kSwordFlash = 1, kTileChange };

// The flash stand-in ends the submodule when its step byte is 3 (as the
// animation does on its last frame); `flash_prefix` may change the widths it
// returns with. The tile routine returns with 8-bit registers, as it does.
void add_code(GameFixture &fx, const std::string &flash_prefix = "") {
  fx.code(kFunc2B, "JSL $0EF400\nRTS");
  fx.code(kFunc2F, "JSL $1BCA9F\nSTZ $11\nRTS");
  fx.code(0x0EF400, "PHP\nSEP #$20\nLDA $B0\nCMP #$03\nBNE going\nSTZ $11\ngoing:\nPLP\n" +
                        flash_prefix +
                        stub(kSwordFlash, Ret::Rtl));
  fx.code(0x1BCA9F, "REP #$30\nLDA #$0212\nSTA $7E2720\nSEP #$30\n" + stub(kTileChange, Ret::Rtl));
}

TEST(OneOffSubmodules, TheFlashFrameEndsTheSubmoduleOnlyWhenTheAnimationDoes) {
  struct Case {
    uint8_t step;
    bool ends;
  } cases[] = {{0x01, false}, {0x03, true}};
  for (const Case &c : cases) {
    for (GameWidth w : {kM0X1, kM1X1}) {
      SCOPED_TRACE(testing::Message() << int(c.step) << " " << w);
      GameFixture fx;
      add_code(fx);
      fx.start(kRows, kRowCount);
      ASSERT_TRUE(fx.has_native(kFunc2B, w));
      fx.wram8(0x7E0011, 0x2B);
      fx.wram8(0x7E00B0, c.step);
      fx.call(kFunc2B, w);  // returns to this caller through the run-on RTS
      std::vector<std::pair<uint32_t, uint8_t>> want = {{callee_log::kCount, 1},
                                                        {callee_log::kIds, kSwordFlash}};
      if (c.ends) want.insert(want.begin(), {0x7E0011, 0x00});
      fx.expect_wram_changes(want);
    }
  }
}

TEST(OneOffSubmodules, TheTileSubmoduleClearsOnlyItsOwnByteInEveryWidth) {
  for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
    SCOPED_TRACE(w);
    GameFixture fx;
    add_code(fx);
    fx.start(kRows, kRowCount);
    ASSERT_TRUE(fx.has_native(kFunc2F, w));
    fx.wram8(0x7E0011, 0x2F);
    fx.wram8(0x7E0012, 0x34);
    fx.call(kFunc2F, w);
    fx.expect_wram_changes({{0x7E0011, 0x00},
                            {callee_log::kCount, 1},
                            {callee_log::kIds, kTileChange},
                            {0x7E2720, 0x12},
                            {0x7E2721, 0x02}});
  }
}

TEST(OneOffSubmodules, NativeMatchesTheInterpreter) {
  // The flash stand-in returns with its caller's widths, or 8-bit ones.
  for (const char *prefix : {"", "SEP #$30\n"}) {
    GameFixture fx;
    add_code(fx, prefix);
    fx.start(kRows, kRowCount);
    struct Run {
      uint32_t pc;
      GameWidth w;
    } runs[] = {{kFunc2B, kM0X1},      {kFunc2B, kM1X1},      {kWeathervane, kM0X0},
                {kWeathervane, kM1X0}, {kFunc2F, kM0X0},      {kFunc2F, kM0X1},
                {kFunc2F, kM1X0},      {kFunc2F, kM1X1}};
    for (const Run &r : runs) {
      SCOPED_TRACE(testing::Message() << prefix << std::hex << r.pc << " " << r.w);
      const auto set_up = [](GameFixture &f) {
        f.wram8(0x7E00B0, 0x03);
        f.wram8(0x7E0011, 0x2B);
        f.wram8(0x7E0012, 0x34);
        f.cpu().A = 0x8001;
        f.cpu().X = 0x0040;
      };
      EXPECT_EQ(fx.compare_with_interpreter(r.pc, r.w, set_up), "");
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
    }
  }
}

}  // namespace
