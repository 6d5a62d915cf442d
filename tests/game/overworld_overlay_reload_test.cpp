// The two entries into the overworld's overlay loading: the full one with the
// sprite reload and the one that only queues the ambient sound; both run on
// into the interpreted loader, which returns to their caller.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/asm816.h"
#include "support/game_fixture.h"

int Overworld_LoadOverlays_M1X1(CpuState *cpu);
int PreOverworld_LoadOverlays_M1X0(CpuState *cpu);
int PreOverworld_LoadOverlays_M1X1(CpuState *cpu);

namespace {

const DispatchEntry kRows[] = {
    {0x02AF0B, {nullptr, nullptr, nullptr, Overworld_LoadOverlays_M1X1}, 0},
    {0x02AF19, {nullptr, nullptr, PreOverworld_LoadOverlays_M1X0, PreOverworld_LoadOverlays_M1X1},
     0},
    {0x02AF1E, {nullptr, nullptr, nullptr, nullptr}, 0},  // Overworld_LoadOverlays2: interpreted
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

constexpr uint32_t kLoadOverlays = 0x02AF0B, kPreLoadOverlays = 0x02AF19;

// $02:AF0B-$02:AF1D.
const char *kEntriesSource = R"(
        JSL $09AFD6
        JSL $09C499
        STZ $0308
        STZ $0309
pre:    LDA #$05
        STA $012D
)";

// Stand-ins: the two sprite routines count their calls; the overlay loader
// counts its runs and records the index width it was entered with.
void add_code(GameFixture &fx) {
  fx.code(kLoadOverlays, kEntriesSource);
  fx.code(0x09AFD6, "INC $1F40\nRTL");
  fx.code(0x09C499, "INC $1F41\nRTL");
  fx.code(0x02AF1E, "PHP\nPLA\nAND #$10\nSTA $1F21\nINC $1F20\nRTS");
}

TEST(OverlayReloadCode, AssembledLayoutMeetsTheRoutineAddresses) {
  Asm816 entries(kLoadOverlays);
  ASSERT_TRUE(entries.assemble(kEntriesSource) && entries.finish()) << entries.error();
  EXPECT_EQ(entries.label("pre"), kPreLoadOverlays);
  EXPECT_EQ(entries.pc(), 0x02AF1Eu);
}

class OverlayReload : public ::testing::Test {
 protected:
  void SetUp() override { add_code(fx_); }
  void start() {
    fx_.start(kRows, kRowCount);
    fx_.wram8(0x7E0308, 0x01);
    fx_.wram8(0x7E0309, 0x02);
    fx_.wram8(0x7E1F21, 0xEE);
    fx_.wram8(0x7E012D, 0x00);  // in the stack page, which the diff leaves out
  }
  GameFixture fx_;
};

TEST_F(OverlayReload, TheFullEntryReloadsSpritesAndClearsTheCarryState) {
  start();
  fx_.call(kLoadOverlays, kM1X1);
  fx_.expect_wram_changes({{0x7E1F40, 0x01},
                           {0x7E1F41, 0x01},
                           {0x7E0308, 0x00},
                           {0x7E0309, 0x00},
                           {0x7E1F20, 0x01},
                           {0x7E1F21, 0x10}});
  EXPECT_EQ(fx_.wram8(0x7E012D), 0x05);
}

// The short entry only queues the sound; the loader keeps the caller's index
// width.
TEST_F(OverlayReload, TheShortEntryOnlyQueuesTheAmbientSound) {
  struct Case {
    GameWidth w;
    uint8_t x_bit;
  } cases[] = {{kM1X1, 0x10}, {kM1X0, 0x00}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.w);
    start();
    fx_.call(kPreLoadOverlays, c.w);
    ASSERT_TRUE(fx_.has_native(kPreLoadOverlays, c.w));
    fx_.expect_wram_changes({{0x7E1F20, 0x01}, {0x7E1F21, c.x_bit}});
    EXPECT_EQ(fx_.wram8(0x7E012D), 0x05);
  }
}

TEST(OverlayReloadCode, NativeMatchesTheInterpreter) {
  GameFixture fx;
  add_code(fx);
  fx.start(kRows, kRowCount);
  struct Run {
    uint32_t pc;
    GameWidth w;
  } runs[] = {{kLoadOverlays, kM1X1}, {kPreLoadOverlays, kM1X1}, {kPreLoadOverlays, kM1X0}};
  for (const Run &r : runs) {
    SCOPED_TRACE(testing::Message() << std::hex << r.pc << " " << r.w);
    const auto set_up = [](GameFixture &f) {
      f.wram8(0x7E0308, 0x01);
      f.wram8(0x7E0309, 0x02);
      f.cpu().A = 0x2468;
      f.cpu().X = 0x0013;
    };
    EXPECT_EQ(fx.compare_with_interpreter(r.pc, r.w, set_up), "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
  }
}

}  // namespace
