// The two auxiliary-graphics steps of an overworld transition. The sheet loader
// and converter are stand-ins run by the interpreter that count their calls in
// work RAM ($1FB0, $1FB1).
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "support/asm816.h"
#include "support/game_fixture.h"

int Module09_LoadAuxGFX_M1X0(CpuState *cpu);
int Module09_LoadAuxGFX_M1X1(CpuState *cpu);
int Overworld_FinishTransGfx_M1X0(CpuState *cpu);
int Overworld_FinishTransGfx_M1X1(CpuState *cpu);

namespace {

const DispatchEntry kRows[] = {
    {0x02AB88, {nullptr, nullptr, Module09_LoadAuxGFX_M1X0, Module09_LoadAuxGFX_M1X1}, 0},
    {0x02ABBC, {nullptr, nullptr, Overworld_FinishTransGfx_M1X0, Overworld_FinishTransGfx_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

const char kAuxGfxCode[] =
    "LDA $7EF2BB\nAND #$DF\nSTA $7EF2BB\nLDA $7EF2FB\nAND #$DF\nSTA $7EF2FB\n"
    "LDA $7EF216\nAND #$7F\nSTA $7EF216\nLDA $7EF051\nAND #$FE\nSTA $7EF051\n"
    "JSL $00D66E\nJSL $00DF1A\nLDA #$09\nBRA select\n"
    "finish:\nLDA #$0A\n"
    "select:\nSTA $17\nSTA $0710\nINC $11\nRTS\n";

class OverworldAuxGfx : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(0x02AB88, kAuxGfxCode);
    fx_.code(0x00D66E, "INC $1FB0\nRTL");
    fx_.code(0x00DF1A, "INC $1FB1\nRTL");
    fx_.start(kRows, kRowCount);
  }
  GameFixture fx_;
};

TEST(OverworldAuxGfxLayout, FinishSitsAtItsAddress) {
  Asm816 a(0x02AB88);
  ASSERT_TRUE(a.assemble(kAuxGfxCode)) << a.error();
  ASSERT_TRUE(a.finish()) << a.error();
  EXPECT_EQ(a.label("finish"), 0x02ABBCu);
  EXPECT_EQ(a.label("select"), 0x02ABBEu);
  EXPECT_EQ(a.pc(), 0x02ABC6u);
}

TEST_F(OverworldAuxGfx, LoadAuxGfxClearsTheFlagsAndSelectsBlocks3And4) {
  for (GameWidth w : {kM1X1, kM1X0}) {
    SCOPED_TRACE(int(w));
    fx_.start(kRows, kRowCount);
    fx_.wram8(0x7EF2BB, 0xFF);
    fx_.wram8(0x7EF2FB, 0x20);
    fx_.wram8(0x7EF216, 0x81);
    fx_.wram8(0x7EF051, 0x0E);  // bit 0 already clear
    fx_.wram8(0x7E0011, 0x04);
    fx_.set_width(w);
    fx_.call(0x02AB88, w);
    fx_.expect_wram_changes({{0x7EF2BB, 0xDF},
                             {0x7EF2FB, 0x00},
                             {0x7EF216, 0x01},
                             {0x7E1FB0, 1},
                             {0x7E1FB1, 1},
                             {0x7E0017, 0x09},
                             {0x7E0710, 0x09},
                             {0x7E0011, 0x05}});
  }
}

TEST_F(OverworldAuxGfx, FinishSelectsBlocks5And6) {
  for (GameWidth w : {kM1X1, kM1X0}) {
    SCOPED_TRACE(int(w));
    fx_.start(kRows, kRowCount);
    fx_.wram8(0x7E0011, 0xFF);
    fx_.set_width(w);
    fx_.call(0x02ABBC, w);
    fx_.expect_wram_changes({{0x7E0017, 0x0A}, {0x7E0710, 0x0A}, {0x7E0011, 0x00}});
  }
}

TEST_F(OverworldAuxGfx, MatchesTheInterpreter) {
  for (uint32_t pc : {0x02AB88u, 0x02ABBCu}) {
    for (GameWidth w : {kM1X1, kM1X0}) {
      SCOPED_TRACE(testing::Message() << std::hex << pc << " " << int(w));
      const auto set_up = [&](GameFixture &f) {
        f.wram8(0x7EF2BB, 0x7F);
        f.wram8(0x7EF051, 0x01);
        f.wram8(0x7E0011, 0x06);
        f.set_width(w);
      };
      EXPECT_EQ(fx_.compare_with_interpreter(pc, w, set_up), "");
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    }
  }
}

}  // namespace
