// The initial views of a new overworld screen and their dispatch by direction
// and kind of area. The row and column stripe drivers run natively; the stripe
// builders they call are stand-ins run by the interpreter that log the map
// position and both tile-map lines of each stripe (three words at $7E:1100 +
// ($0E)) and advance $0E.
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
DECLARE_VARIANTS(CreateInitialNewScreenMapToScroll)
DECLARE_VARIANTS(CreateInitialOWScreenView_Big_North)
DECLARE_VARIANTS(CreateInitialOWScreenView_Big_South)
DECLARE_VARIANTS(CreateInitialOWScreenView_Big_West)
DECLARE_VARIANTS(CreateInitialOWScreenView_Big_East)
DECLARE_VARIANTS(CreateInitialOWScreenView_Small_North)
DECLARE_VARIANTS(CreateInitialOWScreenView_Small_South)
DECLARE_VARIANTS(CreateInitialOWScreenView_Small_West)
DECLARE_VARIANTS(CreateInitialOWScreenView_Small_East)

namespace {

#define ROW(pc, Name) {pc, {Name##_M0X0, Name##_M0X1, Name##_M1X0, Name##_M1X1}, 0}
const DispatchEntry kRows[] = {
    ROW(0x02EF7A, TriggerAndFinishMapLoadStripe_Y),
    ROW(0x02EFB3, TriggerAndFinishMapLoadStripe_X),
    ROW(0x02F031, CreateInitialNewScreenMapToScroll),
    ROW(0x02F06B, CreateInitialOWScreenView_Big_North),
    ROW(0x02F087, CreateInitialOWScreenView_Big_South),
    ROW(0x02F0C0, CreateInitialOWScreenView_Big_West),
    ROW(0x02F0DC, CreateInitialOWScreenView_Big_East),
    ROW(0x02F10F, CreateInitialOWScreenView_Small_North),
    ROW(0x02F141, CreateInitialOWScreenView_Small_South),
    ROW(0x02F185, CreateInitialOWScreenView_Small_West),
    ROW(0x02F1B7, CreateInitialOWScreenView_Small_East),
};
#undef ROW
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// The stripe drivers at $02:EF7A and $02:EFB3.
const char kDrivers[] =
    "SEP #$30\nLDA #$08\nSTA $0416\nLDA #$03\nSTA $17\nREP #$30\n"
    "LDY $0E\nLDA #$0080\nSTA $1100,Y\nINY\nINY\nSTY $0E\n"
    "y_stripe:\nJSR $F482\nLDA $84\nSEC\nSBC #$0080\nSTA $84\n"
    "LDA $88\nDEC A\nAND #$001F\nSTA $88\nDEC $08\nBNE y_stripe\n"
    "LDX $0E\nLDA #$FFFF\nSTA $1100,X\nRTS\n"
    "SEP #$30\nLDA #$02\nSTA $0416\nLDA #$03\nSTA $17\nREP #$30\n"
    "LDY $0E\nLDA #$8040\nSTA $1100,Y\nINY\nINY\nSTY $0E\n"
    "x_stripe:\nJSR $F3B9\nDEC $84\nDEC $84\n"
    "LDA $86\nDEC A\nAND #$001F\nSTA $86\nDEC $08\nBNE x_stripe\n"
    "LDX $0E\nLDA #$FFFF\nSTA $1100,X\nRTS\n";
// Stripe builder stand-in (16-bit registers): logs $84, $88, $86.
const char kBuilder[] =
    ".a16\n.i16\nLDX $0E\nLDA $84\nSTA $1100,X\nLDA $88\nSTA $1102,X\nLDA $86\n"
    "STA $1104,X\nTXA\nCLC\nADC #$0006\nSTA $0E\nRTS\n";

// The jump tables at $02:F00D and the dispatch at $02:F031.
const char kDispatch[] =
    ".dw $F2A2, $F0DC, $F0C0, $F2A2, $F087, $F2A2, $F2A2, $F2A2, $F06B\n"
    ".dw $F2A2, $F1B7, $F185, $F2A2, $F141, $F2A2, $F2A2, $F2A2, $F10F\n"
    "dispatch:\nSEP #$30\nLDX $8A\nLDA $02F88D,X\nBNE small_area\n"
    "LDA $0416\nASL A\nTAX\nJMP ($F00D,X)\n"
    "small_area:\nLDA $0416\nASL A\nTAX\nJMP ($F01F,X)\n";
// The routine that only clears the submodule, $02:F2A2.
const char kClearSubmodule[] = "STZ $11\nRTS\n";

// The eight views from $02:F06B on.
const char kViews[] =
    "big_north:\nREP #$30\nLDA $84\nCLC\nADC #$0380\nSTA $84\nLDA #$001F\nSTA $88\n"
    "STZ $0E\nLDA #$0007\nSTA $08\nJSR $EF7A\nSEP #$30\nRTS\n"
    "big_south:\nREP #$30\nLDA $84\nreduce:\nCMP #$0080\nBCC reduced\nSBC #$0080\nBRA reduce\n"
    "reduced:\nCLC\nADC #$0780\nSTA $84\nSTZ $0E\nLDA #$0007\nSTA $88\nLDA #$0008\nSTA $08\n"
    "JSR $EF7A\nLDA $88\nCLC\nADC #$0009\nAND #$001F\nSTA $88\nLDA $84\nSEC\nSBC #$0B80\n"
    "STA $84\nSEP #$30\nRTS\n"
    "big_west:\nREP #$30\nLDA $84\nCLC\nADC #$000E\nSTA $84\nLDA #$001F\nSTA $86\n"
    "STZ $0E\nLDA #$0007\nSTA $08\nJSR $EFB3\nSEP #$30\nRTS\n"
    "big_east:\nREP #$30\nLDA $84\nSEC\nSBC #$0060\nCLC\nADC #$001E\nSTA $84\nSTZ $0E\n"
    "LDA #$0007\nSTA $86\nLDA #$0008\nSTA $08\nJSR $EFB3\nLDA $86\nCLC\nADC #$0009\n"
    "AND #$001F\nSTA $86\nLDA $84\nSEC\nSBC #$002E\nSTA $84\nSEP #$30\nRTS\n"
    "small_north:\nREP #$30\nLDA $84\nSEC\nSBC #$0700\nSTA $7EC172\nLDA $86\nSTA $7EC174\n"
    "LDA #$000A\nSTA $7EC176\nLDA #$1390\nSTA $84\nSTZ $86\nLDA #$001F\nSTA $88\nSTZ $0E\n"
    "LDA #$0007\nSTA $08\nJSR $EF7A\nSEP #$30\nRTS\n"
    "small_south:\nREP #$30\nLDA $84\nAND #$00FF\nSTA $7EC172\nLDA $86\nSTA $7EC174\n"
    "LDA #$0018\nSTA $7EC176\nLDA #$0790\nSTA $84\nSTZ $86\nLDA #$0007\nSTA $88\nSTZ $0E\n"
    "LDA #$0008\nSTA $08\nJSR $EF7A\nLDA $88\nCLC\nADC #$0009\nAND #$001F\nSTA $88\n"
    "LDA $84\nSEC\nSBC #$0B80\nSTA $84\nSEP #$30\nRTS\n"
    "small_west:\nREP #$30\nLDA $84\nSEC\nSBC #$0020\nSTA $7EC172\nLDA #$0008\nSTA $7EC174\n"
    "LDA $88\nSTA $7EC176\nLDA #$044E\nSTA $84\nSTZ $88\nLDA #$001F\nSTA $86\nSTZ $0E\n"
    "LDA #$0007\nSTA $08\nJSR $EFB3\nSEP #$30\nRTS\n"
    "small_east:\nREP #$30\nLDA $84\nSEC\nSBC #$0060\nSTA $7EC172\nLDA #$0018\nSTA $7EC174\n"
    "LDA $88\nSTA $7EC176\nLDA #$041E\nSTA $84\nSTZ $88\nLDA #$0007\nSTA $86\nSTZ $0E\n"
    "LDA #$0008\nSTA $08\nJSR $EFB3\nLDA $86\nCLC\nADC #$0009\nAND #$001F\nSTA $86\n"
    "LDA $84\nSEC\nSBC #$002E\nSTA $84\nSEP #$30\nRTS\n"
    "end:\n";

class InitialScreenView : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(0x02EF7A, kDrivers);
    fx_.code(0x02F482, kBuilder);
    fx_.code(0x02F3B9, kBuilder);
    fx_.code(0x02F00D, kDispatch);
    fx_.code(0x02F06B, kViews);
    fx_.code(0x02F2A2, kClearSubmodule);
    fx_.rom().put_bytes(0x02F88D, {0x00, 0x01, 0x00, 0x80});  // areas 1 and 3: Small views
    fx_.start(kRows, kRowCount);
  }
  static void set_up(GameFixture &f, GameWidth w, uint16_t p) {
    f.cpu().DB = 0x7E;
    f.wram16(0x7E0084, p);
    f.wram16(0x7E0086, 0x0011);
    f.wram16(0x7E0088, 0x0013);
    f.wram16(0x7E000E, 0x0444);
    f.wram16(0x7E0008, 0x0003);
    f.wram16(0x7E0416, 0x5500);
    f.wram8(0x7E0011, 0x07);
    for (uint32_t a = 0x7EC172; a < 0x7EC178; a += 2) f.wram16(a, 0xBEEF);
    f.set_width(w);
  }
  GameFixture fx_;
};

TEST(InitialScreenViewLayout, RoutinesSitAtTheirAddresses) {
  Asm816 d(0x02F00D);
  ASSERT_TRUE(d.assemble(kDispatch)) << d.error();
  ASSERT_TRUE(d.finish()) << d.error();
  EXPECT_EQ(d.label("dispatch"), 0x02F031u);
  EXPECT_EQ(d.label("small_area"), 0x02F043u);
  Asm816 a(0x02F06B);
  ASSERT_TRUE(a.assemble(kViews)) << a.error();
  ASSERT_TRUE(a.finish()) << a.error();
  EXPECT_EQ(a.label("big_south"), 0x02F087u);
  EXPECT_EQ(a.label("big_west"), 0x02F0C0u);
  EXPECT_EQ(a.label("big_east"), 0x02F0DCu);
  EXPECT_EQ(a.label("small_north"), 0x02F10Fu);
  EXPECT_EQ(a.label("small_south"), 0x02F141u);
  EXPECT_EQ(a.label("small_west"), 0x02F185u);
  EXPECT_EQ(a.label("small_east"), 0x02F1B7u);
}

struct View {
  const char *name;
  uint32_t entry;
  uint16_t p;       // entry $84 ($86 = $11, $88 = $13)
  bool rows;        // row stripes (else columns)
  int n;            // stripes built
  uint16_t first, last;  // $84 of the first and last stripe
  uint16_t line0;        // tile-map line of the first stripe
  uint16_t end84, end86, end88;
  bool saves;
  uint16_t c172, c174, c176;
};
const View kViewCases[] = {
    {"Big_North", 0x02F06B, 0x0A46, true, 7, 0x0DC6, 0x0AC6, 31, 0x0A46, 0x11, 0x18, false, 0, 0, 0},
    {"Big_South", 0x02F087, 0x0A46, true, 8, 0x07C6, 0x0446, 7, 0xF846, 0x11, 0x08, false, 0, 0, 0},
    {"Big_South low", 0x02F087, 0x0046, true, 8, 0x07C6, 0x0446, 7, 0xF846, 0x11, 0x08, false, 0, 0, 0},
    {"Big_West", 0x02F0C0, 0x0A46, false, 7, 0x0A54, 0x0A48, 31, 0x0A46, 0x18, 0x13, false, 0, 0, 0},
    {"Big_East", 0x02F0DC, 0x0A46, false, 8, 0x0A04, 0x09F6, 7, 0x09C6, 0x08, 0x13, false, 0, 0, 0},
    {"Big_East row above", 0x02F0DC, 0x0400, false, 8, 0x03BE, 0x03B0, 7, 0x0380, 0x08, 0x13, false, 0, 0, 0},
    {"Small_North", 0x02F10F, 0x0A46, true, 7, 0x1390, 0x1090, 31, 0x1010, 0x00, 0x18, true, 0x0346, 0x0011, 0x000A},
    {"Small_South", 0x02F141, 0x0A46, true, 8, 0x0790, 0x0410, 7, 0xF810, 0x00, 0x08, true, 0x0046, 0x0011, 0x0018},
    {"Small_West", 0x02F185, 0x0A46, false, 7, 0x044E, 0x0442, 31, 0x0440, 0x18, 0x00, true, 0x0A26, 0x0008, 0x0013},
    {"Small_East", 0x02F1B7, 0x0A46, false, 8, 0x041E, 0x0410, 7, 0x03E0, 0x08, 0x00, true, 0x09E6, 0x0018, 0x0013},
};

// Each view at every entry width: the stripe list (control word, the stripes
// from the first position on with their lines, the end word), the position it
// leaves, the saved position of the Small views, and 8-bit registers.
TEST_F(InitialScreenView, BuildsTheStripesAndLeavesThePosition) {
  for (const View &v : kViewCases) {
    for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
      SCOPED_TRACE(testing::Message() << v.name << " " << int(w));
      fx_.start(kRows, kRowCount);
      set_up(fx_, w, v.p);
      fx_.call(v.entry, w);
      EXPECT_EQ(fx_.wram16(0x7E1100), v.rows ? 0x0080 : 0x8040);
      const uint16_t step = v.rows ? 0x80 : 2;
      for (int i = 0; i < v.n; i++) {
        const uint32_t rec = 0x7E1102 + 6 * i;
        EXPECT_EQ(fx_.wram16(rec), uint16_t(v.first - step * i)) << i;
        const uint16_t line = uint16_t((v.line0 - i) & 0x1F);
        EXPECT_EQ(fx_.wram16(v.rows ? rec + 2 : rec + 4), line) << i;
      }
      EXPECT_EQ(uint16_t(v.first - step * (v.n - 1)), v.last);
      EXPECT_EQ(fx_.wram16(0x7E1102 + 6 * v.n), 0xFFFF);
      EXPECT_EQ(fx_.wram16(0x7E000E), 2 + 6 * v.n);
      EXPECT_EQ(fx_.wram16(0x7E0008), 0);
      EXPECT_EQ(fx_.wram8(0x7E0017), 3);
      EXPECT_EQ(fx_.wram16(0x7E0416), v.rows ? 0x5508 : 0x5502);
      EXPECT_EQ(fx_.wram16(0x7E0084), v.end84);
      EXPECT_EQ(fx_.wram16(0x7E0086), v.end86);
      EXPECT_EQ(fx_.wram16(0x7E0088), v.end88);
      EXPECT_EQ(fx_.wram16(0x7EC172), v.saves ? v.c172 : 0xBEEF);
      EXPECT_EQ(fx_.wram16(0x7EC174), v.saves ? v.c174 : 0xBEEF);
      EXPECT_EQ(fx_.wram16(0x7EC176), v.saves ? v.c176 : 0xBEEF);
      EXPECT_EQ(fx_.cpu().m, 1);
      EXPECT_EQ(fx_.cpu().x, 1);
    }
  }
}

TEST_F(InitialScreenView, ViewsMatchTheInterpreter) {
  for (const View &v : kViewCases) {
    for (GameWidth w : {kM0X0, kM1X1}) {
      SCOPED_TRACE(testing::Message() << v.name << " " << int(w));
      ASSERT_TRUE(fx_.has_native(v.entry, w));
      EXPECT_EQ(fx_.compare_with_interpreter(v.entry, w,
                                             [&](GameFixture &f) { set_up(f, w, v.p); }),
                "");
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    }
  }
}

// The dispatch: by the area's byte at $02:F88D and the low byte of $0416, the
// view that runs is told by the first stripe's position; a direction without
// a view only clears the submodule.
TEST_F(InitialScreenView, DispatchPicksTheViewByAreaAndDirection) {
  struct Case {
    uint8_t area, dir;
    uint16_t first;  // 0: no stripe, the submodule cleared
  };
  const Case cases[] = {
      {0, 0x01, 0x0A04}, {0, 0x02, 0x0A54}, {0, 0x04, 0x07C6}, {0, 0x08, 0x0DC6},
      {1, 0x01, 0x041E}, {1, 0x02, 0x044E}, {3, 0x04, 0x0790}, {1, 0x08, 0x1390},
      {0, 0x0A, 0x041E}, {0, 0x0B, 0x044E}, {0, 0x0D, 0x0790}, {0, 0x11, 0x1390},
      {0, 0x81, 0x0A04}, {1, 0x88, 0x1390},
      {0, 0x00, 0}, {1, 0x00, 0}, {0, 0x03, 0}, {1, 0x05, 0}, {0, 0x06, 0}, {1, 0x07, 0},
  };
  for (const Case &c : cases) {
    for (GameWidth w : {kM0X0, kM1X1}) {
      SCOPED_TRACE(testing::Message() << int(c.area) << " " << std::hex << int(c.dir) << " "
                                      << int(w));
      fx_.start(kRows, kRowCount);
      set_up(fx_, w, 0x0A46);
      fx_.wram16(0x7E008A, c.area);
      fx_.wram16(0x7E0416, uint16_t(0x5500 | c.dir));
      fx_.wram16(0x7E1100, 0x1234);
      fx_.call(0x02F031, w);
      if (c.first) {
        EXPECT_EQ(fx_.wram16(0x7E1102), c.first);
        EXPECT_EQ(fx_.wram8(0x7E0011), 0x07);
      } else {
        EXPECT_EQ(fx_.wram16(0x7E1100), 0x1234);
        EXPECT_EQ(fx_.wram16(0x7E0416), uint16_t(0x5500 | c.dir));
        EXPECT_EQ(fx_.wram8(0x7E0011), 0x00);
      }
      EXPECT_EQ(fx_.cpu().m, 1);
      EXPECT_EQ(fx_.cpu().x, 1);
    }
  }
}

TEST_F(InitialScreenView, DispatchMatchesTheInterpreter) {
  for (uint8_t area : {0, 1}) {
    for (uint8_t dir : {0x01, 0x04, 0x08, 0x03, 0x81}) {
      for (GameWidth w : {kM0X1, kM1X0}) {
        SCOPED_TRACE(testing::Message() << int(area) << " " << int(dir) << " " << int(w));
        EXPECT_EQ(fx_.compare_with_interpreter(0x02F031, w,
                                               [&](GameFixture &f) {
                                                 set_up(f, w, 0x0A46);
                                                 f.wram16(0x7E008A, area);
                                                 f.wram16(0x7E0416, uint16_t(0x5500 | dir));
                                               }),
                  "");
        EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
      }
    }
  }
}

}  // namespace
