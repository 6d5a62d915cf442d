// The batching of map stripes for the first view of an overworld area. The
// stripe builders are stand-ins run by the interpreter: each appends the map
// position, row and column it was called with (three words) to the list at
// $7E:1100 + ($0E) and advances $0E.
#include <gtest/gtest.h>

#include <cstdint>

#include "support/asm816.h"
#include "support/game_fixture.h"

#define DECLARE_VARIANTS(Name)    \
  int Name##_M0X0(CpuState *cpu); \
  int Name##_M0X1(CpuState *cpu); \
  int Name##_M1X0(CpuState *cpu); \
  int Name##_M1X1(CpuState *cpu);
DECLARE_VARIANTS(TriggerAndFinishMapLoadStripe_Y)
DECLARE_VARIANTS(TriggerAndFinishMapLoadStripe_X)

namespace {

const DispatchEntry kRows[] = {
    {0x02EF7A,
     {TriggerAndFinishMapLoadStripe_Y_M0X0, TriggerAndFinishMapLoadStripe_Y_M0X1,
      TriggerAndFinishMapLoadStripe_Y_M1X0, TriggerAndFinishMapLoadStripe_Y_M1X1},
     0},
    {0x02EFB3,
     {TriggerAndFinishMapLoadStripe_X_M0X0, TriggerAndFinishMapLoadStripe_X_M0X1,
      TriggerAndFinishMapLoadStripe_X_M1X0, TriggerAndFinishMapLoadStripe_X_M1X1},
     0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// The two routines as the console holds them, $02:EF7A and $02:EFB3.
const char kCode[] =
    "SEP #$30\nLDA #$08\nSTA $0416\nLDA #$03\nSTA $17\nREP #$30\n"
    "LDY $0E\nLDA #$0080\nSTA $1100,Y\nINY\nINY\nSTY $0E\n"
    "y_stripe:\nJSR $F482\nLDA $84\nSEC\nSBC #$0080\nSTA $84\n"
    "LDA $88\nDEC A\nAND #$001F\nSTA $88\nDEC $08\nBNE y_stripe\n"
    "LDX $0E\nLDA #$FFFF\nSTA $1100,X\nRTS\n"
    "x_entry:\nSEP #$30\nLDA #$02\nSTA $0416\nLDA #$03\nSTA $17\nREP #$30\n"
    "LDY $0E\nLDA #$8040\nSTA $1100,Y\nINY\nINY\nSTY $0E\n"
    "x_stripe:\nJSR $F3B9\nDEC $84\nDEC $84\n"
    "LDA $86\nDEC A\nAND #$001F\nSTA $86\nDEC $08\nBNE x_stripe\n"
    "LDX $0E\nLDA #$FFFF\nSTA $1100,X\nRTS\n";
// Builder stand-in, entered with 16-bit registers.
const char kBuilder[] =
    ".a16\n.i16\nLDX $0E\nLDA $84\nSTA $1100,X\nLDA $88\nSTA $1102,X\nLDA $86\n"
    "STA $1104,X\nTXA\nCLC\nADC #$0006\nSTA $0E\nRTS\n";

class MapStripeTrigger : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(0x02EF7A, kCode);
    fx_.code(0x02F482, kBuilder);
    fx_.code(0x02F3B9, kBuilder);
    fx_.start(kRows, kRowCount);
  }
  void set_up(GameFixture &f, GameWidth w, uint16_t count, uint16_t offset) {
    f.cpu().DB = 0x7E;
    f.wram16(0x7E000E, offset);
    f.wram16(0x7E0008, count);
    f.wram16(0x7E0084, 0x0F82);
    f.wram16(0x7E0086, 0x0001);
    f.wram16(0x7E0088, 0x0001);
    f.wram16(0x7E0416, 0x5500);
    f.set_width(w);
  }
  GameFixture fx_;
};

TEST(MapStripeTriggerLayout, RoutinesSitAtTheirAddresses) {
  Asm816 a(0x02EF7A);
  ASSERT_TRUE(a.assemble(kCode)) << a.error();
  ASSERT_TRUE(a.finish()) << a.error();
  EXPECT_EQ(a.label("x_entry"), 0x02EFB3u);
  EXPECT_EQ(a.pc(), 0x02EFE8u);
}

// Three rows upwards from offset 4: the header, three stripes with the
// position and row each was built at (the row wrapping from 0 to 31), the end
// word; only the low byte of $0416 changes.
TEST_F(MapStripeTrigger, RowsStepUpwards) {
  for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
    SCOPED_TRACE(int(w));
    fx_.start(kRows, kRowCount);
    set_up(fx_, w, 3, 4);
    fx_.call(0x02EF7A, w);
    const uint16_t want[] = {0x0080, 0x0F82, 1,      1,     0x0F02, 0,      1,
                             0x0E82, 31,     1,      0xFFFF};
    for (int i = 0; i < 11; i++) EXPECT_EQ(fx_.wram16(0x7E1104 + 2 * i), want[i]) << i;
    EXPECT_EQ(fx_.wram16(0x7E0416), 0x5508);
    EXPECT_EQ(fx_.wram8(0x7E0017), 3);
    EXPECT_EQ(fx_.wram16(0x7E000E), 0x0018);
    EXPECT_EQ(fx_.wram16(0x7E0008), 0);
    EXPECT_EQ(fx_.wram16(0x7E0084), 0x0E02);
    EXPECT_EQ(fx_.wram16(0x7E0088), 30);
    EXPECT_EQ(fx_.wram16(0x7E0086), 1);
    EXPECT_EQ(fx_.cpu().m, 0);
    EXPECT_EQ(fx_.cpu().x, 0);
    EXPECT_EQ(fx_.cpu().A, 0xFFFF);
    EXPECT_EQ(fx_.cpu().X, 0x0018);
  }
}

TEST_F(MapStripeTrigger, OneColumnLeftwards) {
  set_up(fx_, kM1X1, 1, 0);
  fx_.call(0x02EFB3, kM1X1);
  fx_.expect_wram_changes({{0x7E1100, 0x40}, {0x7E1101, 0x80},  // header
                           {0x7E1102, 0x82}, {0x7E1103, 0x0F},  // the stripe
                           {0x7E1104, 0x01}, {0x7E1106, 0x01},
                           {0x7E1108, 0xFF}, {0x7E1109, 0xFF},  // end word
                           {0x7E000E, 0x08}, {0x7E0008, 0x00},
                           {0x7E0084, 0x80},                    // $0F80
                           {0x7E0086, 0x00},
                           {0x7E0416, 0x02}, {0x7E0017, 0x03}});
}

TEST_F(MapStripeTrigger, MatchesTheInterpreter) {
  for (uint32_t entry : {0x02EF7Au, 0x02EFB3u}) {
    for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
      SCOPED_TRACE(testing::Message() << std::hex << entry << " " << int(w));
      ASSERT_TRUE(fx_.has_native(entry, w));
      EXPECT_EQ(fx_.compare_with_interpreter(
                    entry, w, [&](GameFixture &f) { set_up(f, w, 8, 0); }),
                "");
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    }
  }
}

}  // namespace
