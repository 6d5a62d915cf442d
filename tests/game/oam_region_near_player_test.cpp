// The OAM region choice near the player: a sprite on the player's layer and
// close to the player takes its entries anew from region C when it lies below
// the player's reference point and from region B otherwise; elsewhere nothing
// is called.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "support/game_fixture.h"

int bank_06_F864_M1X1(CpuState *cpu);
int Oam_AllocateDeferToPlayer_M1X1(CpuState *cpu);

namespace {

constexpr uint32_t kLong = 0x06F864, kDefer = 0x06F86C;

const char kCode[] =
    "PHB\nPHK\nPLB\nJSR $F86C\nPLB\nRTL\n"
    "LDA $0F20,X\nCMP $EE\nBNE done\nJSR $EAD1\nLDA $0F\nCLC\nADC #$10\nCMP #$20\nBCS done\n"
    "JSR $EAE8\nLDA $0E\nCLC\nADC #$20\nCMP #$48\nBCS done\n"
    "LDA $0E40,X\nAND #$1F\nINC A\nASL A\nASL A\nCPY #$00\nBEQ regb\n"
    "JSL $0DBA88\nBRA done\nregb: JSL $0DBA84\ndone: RTS\n";

// Stand-ins: the distance routines leave the test's distance bytes and side
// flag; the allocations record the byte count and their region in $90/$91.
void stand_ins(GameFixture &fx) {
  fx.code(0x06EAD1, "LDA $0043\nSTA $0F\nLDY #$00\nRTS\n");
  fx.code(0x06EAE8, "LDA $0045\nSTA $0E\nLDY $0046\nRTS\n");
  fx.code(0x0DBA84, "LDY #$0B\nBRA take\nLDY #$0C\ntake: STA $0090\nSTY $0091\nRTL\n");
}

const DispatchEntry kRows[] = {
    {kLong, {nullptr, nullptr, nullptr, bank_06_F864_M1X1}, 0},
    {kDefer, {nullptr, nullptr, nullptr, Oam_AllocateDeferToPlayer_M1X1}, 0},
};

constexpr uint8_t kSlot = 9;

struct Case {
  const char *what;
  uint8_t layer, dx, dy, below, props;
  uint8_t bytes, region;  // region 0: nothing allocated
};

const Case kCases[] = {
    {"another layer", 1, 0x00, 0x00, 0, 0x00, 0, 0},
    {"dx +15 passes", 0, 0x0F, 0x00, 0, 0x00, 4, 0x0B},
    {"dx +16 fails", 0, 0x10, 0x00, 0, 0x00, 0, 0},
    {"dx -16 passes", 0, 0xF0, 0x00, 0, 0x00, 4, 0x0B},
    {"dx -17 fails", 0, 0xEF, 0x00, 0, 0x00, 0, 0},
    {"dy -32 passes", 0, 0x00, 0xE0, 0, 0x01, 8, 0x0B},
    {"dy +39 passes", 0, 0x00, 0x27, 0, 0x01, 8, 0x0B},
    {"dy -33 fails", 0, 0x00, 0xDF, 0, 0x01, 0, 0},
    {"dy +40 fails", 0, 0x00, 0x28, 0, 0x01, 0, 0},
    {"below the player: region C", 0, 0x00, 0x00, 1, 0x03, 16, 0x0C},
    {"bits 5-7 of the entry count do not count", 0, 0x00, 0x00, 0, 0xE3, 16, 0x0B},
    {"32 entries", 0, 0x00, 0x00, 1, 0x1F, 128, 0x0C},
};

void set_up(GameFixture &f, const Case &c) {
  f.cpu().DB = 0x06;
  f.cpu().X = kSlot;
  f.wram8(0x7E0F20 + kSlot, c.layer);
  f.wram8(0x7E00EE, 0);
  f.wram8(0x7E0043, c.dx);
  f.wram8(0x7E0045, c.dy);
  f.wram8(0x7E0046, c.below);
  f.wram8(0x7E0E40 + kSlot, c.props);
}

TEST(OamRegionNearPlayer, ChoosesTheRegion) {
  GameFixture fx;
  stand_ins(fx);
  for (const Case &c : kCases) {
    for (auto via : {GameFixture::Via::Jsr, GameFixture::Via::Jsl}) {
      fx.start(kRows, 2);
      set_up(fx, c);
      fx.call(via == GameFixture::Via::Jsr ? kDefer : kLong, kM1X1, via);
      EXPECT_EQ(fx.wram8(0x7E0090), c.bytes) << c.what;
      EXPECT_EQ(fx.wram8(0x7E0091), c.region) << c.what;
      EXPECT_EQ(fx.cpu().X, kSlot) << c.what;
      EXPECT_EQ(fx.cpu().DB, 0x06) << c.what;
      if (c.layer) fx.expect_wram_changes({});
    }
  }
}

TEST(OamRegionNearPlayer, MatchesTheInterpreter) {
  GameFixture fx;
  stand_ins(fx);
  fx.code(kLong, kCode);
  fx.start(kRows, 2);
  for (const Case &c : kCases) {
    const auto prepare = [&c](GameFixture &f) { set_up(f, c); };
    EXPECT_EQ(fx.compare_with_interpreter(kDefer, kM1X1, prepare), "") << c.what;
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles()) << c.what;
    EXPECT_EQ(fx.compare_with_interpreter(kLong, kM1X1, prepare, GameFixture::Via::Jsl), "")
        << c.what;
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles()) << c.what;
  }
}

}  // namespace
