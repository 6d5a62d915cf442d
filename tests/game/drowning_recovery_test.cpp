// The first step of the recovery from drowning: the player walked back to the
// saved position at up to 2 pixels per axis and frame, the frame's movement
// handed to the camera, the map edge drawn when the camera asks for it and
// the step advanced on arrival; against logging stand-in callees and the
// interpreter running the same instructions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/asm816.h"
#include "support/callee_log.h"
#include "support/game_fixture.h"

int Module09_2A_00_ScrollToLand_M0X1(CpuState *cpu);
int Module09_2A_00_ScrollToLand_M1X1(CpuState *cpu);

namespace {

using callee_log::Ret;
using callee_log::stub;
using callee_log::Writes;

const DispatchEntry kRows[] = {
    {0x02B532,
     {nullptr, Module09_2A_00_ScrollToLand_M0X1, nullptr, Module09_2A_00_ScrollToLand_M1X1},
     0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

constexpr uint32_t kScrollToLand = 0x02B532;

// $02:B532-$02:B5AB.
const char *kScrollToLandSource = R"(
        REP #$20
        STZ $00
        STZ $02
        LDA $22
        CMP $7EC186
        BEQ x_done
        BCC x_up
        DEC $02
        DEC A
        CMP $7EC186
        BEQ x_done
        DEC $02
        DEC A
        BRA x_done
x_up:   INC $02
        INC A
        CMP $7EC186
        BEQ x_done
        INC $02
        INC A
x_done: STA $22
        LDA $20
        CMP $7EC184
        BEQ y_done
        BCC y_up
        DEC $00
        DEC A
        CMP $7EC184
        BEQ y_done
        DEC $00
        DEC A
        BRA y_done
y_up:   INC $00
        INC A
        CMP $7EC184
        BEQ y_done
        INC $00
        INC A
y_done: STA $20
        CMP $7EC184
        BNE camera
        LDA $22
        CMP $7EC186
        BNE camera
        INC $B0
        STZ $46
camera: SEP #$20
        LDA $00
        STA $30
        LDA $02
        STA $31
        JSR $BB90
        LDA $0416
        BEQ done
        JSR $F273
done:   RTS
)";

enum : uint8_t { kCameraScroll = 1, kMapScroll };

// The camera stand-in records the deltas it was handed ($1F48, $1F49) and
// sets map_stripe_direction to the test's byte at $1F50.
void add_code(GameFixture &fx) {
  fx.code(kScrollToLand, kScrollToLandSource);
  fx.code(0x02BB90, stub(kCameraScroll, Ret::Rts,
                         "LDA $30\nSTA $1F48\nLDA $31\nSTA $1F49\nLDA $1F50\nSTA $0416\n"));
  fx.code(0x02F273, stub(kMapScroll, Ret::Rts));
}

TEST(DrowningRecoveryCode, AssembledLayoutMeetsTheRoutineAddresses) {
  Asm816 a(kScrollToLand);
  ASSERT_TRUE(a.assemble(kScrollToLandSource) && a.finish()) << a.error();
  EXPECT_EQ(a.label("x_done"), 0x02B55Cu);
  EXPECT_EQ(a.label("camera"), 0x02B596u);
  EXPECT_EQ(a.pc(), 0x02B5ACu);  // the room layout byte table follows
}

// One axis of a frame: the coordinate before and after, its saved target and
// the movement counter ($00 or $02) as a word.
struct Axis {
  uint16_t from, target, to, moved;
};

class DrowningRecovery : public ::testing::Test {
 protected:
  void SetUp() override { add_code(fx_); }
  // Work RAM of a frame: both axes, garbage in the movement counters, the step
  // word and the input lock timer, and the camera's map-edge answer.
  void set_up(const Axis &y, const Axis &x, uint8_t edge) {
    fx_.wram16(0x7E0020, y.from);
    fx_.wram16(0x7E0022, x.from);
    fx_.wram16(0x7EC184, y.target);
    fx_.wram16(0x7EC186, x.target);
    fx_.wram16(0x7E0000, 0x5555);
    fx_.wram16(0x7E0002, 0x5555);
    fx_.wram16(0x7E00B0, 0x00FF);
    fx_.wram16(0x7E0046, 0x1234);
    fx_.wram8(0x7E1F50, edge);
  }
  GameFixture fx_;
};

// Moves of 0, 1 and 2 pixels in both directions, chosen by unsigned
// comparisons; the step advances (as a word: $00FF becomes $0100) and the
// input lock timer clears only when both axes have arrived.
TEST_F(DrowningRecovery, WalksBackAtUpToTwoPixelsPerAxis) {
  struct Case {
    const char *name;
    Axis y, x;
  } cases[] = {
      {"both there", {0x0480, 0x0480, 0x0480, 0x0000}, {0x0100, 0x0100, 0x0100, 0x0000}},
      {"x one below", {0x0480, 0x0480, 0x0480, 0x0000}, {0x00FF, 0x0100, 0x0100, 0x0001}},
      {"x one above", {0x0480, 0x0480, 0x0480, 0x0000}, {0x0101, 0x0100, 0x0100, 0xFFFF}},
      {"x far above", {0x0480, 0x0480, 0x0480, 0x0000}, {0x0105, 0x0100, 0x0103, 0xFFFE}},
      {"x far below", {0x0480, 0x0480, 0x0480, 0x0000}, {0x0010, 0x0100, 0x0012, 0x0002}},
      {"y far above, x there", {0x0490, 0x0480, 0x048E, 0xFFFE}, {0x0100, 0x0100, 0x0100, 0}},
      {"y one below, x one above",
       {0x047F, 0x0480, 0x0480, 0x0001},
       {0x0101, 0x0100, 0x0100, 0xFFFF}},
      {"y two below, x two above",
       {0x047E, 0x0480, 0x0480, 0x0002},
       {0x0102, 0x0100, 0x0100, 0xFFFE}},
      {"unsigned: 0 is below $FFFF", {0x0000, 0xFFFF, 0x0002, 0x0002}, {0x0100, 0x0100, 0x0100, 0}},
      {"unsigned: $8000 is above $7FFF",
       {0x0480, 0x0480, 0x0480, 0},
       {0x8000, 0x7FFF, 0x7FFF, 0xFFFF}},
  };
  for (const Case &c : cases) {
    for (GameWidth w : {kM0X1, kM1X1}) {
      SCOPED_TRACE(testing::Message() << c.name << " " << w);
      fx_.start(kRows, kRowCount);
      set_up(c.y, c.x, 0x00);
      const bool arrived = c.y.to == c.y.target && c.x.to == c.x.target;
      Writes want;
      want.word(0x7E0020, c.y.to)
          .word(0x7E0022, c.x.to)
          .word(0x7E0000, c.y.moved)
          .word(0x7E0002, c.x.moved)
          .byte(0x7E0030, uint8_t(c.y.moved))
          .byte(0x7E0031, uint8_t(c.x.moved))
          .byte(0x7E1F48, uint8_t(c.y.moved))
          .byte(0x7E1F49, uint8_t(c.x.moved))
          .log({kCameraScroll});
      if (arrived) want.word(0x7E00B0, 0x0100).word(0x7E0046, 0x0000);
      const auto expected = want.changes(fx_);
      fx_.call(kScrollToLand, w);
      fx_.expect_wram_changes(expected);
      EXPECT_TRUE(fx_.cpu().m) << "returns with 8-bit A";
    }
  }
}

// The camera runs on every frame, also on the frame of arrival; the map edge
// only when the camera has set map_stripe_direction.
TEST_F(DrowningRecovery, MapEdgeIsDrawnOnlyWhenTheCameraAsksForIt) {
  for (uint8_t edge : {0x00, 0x04, 0x80}) {
    for (bool arriving : {false, true}) {
      SCOPED_TRACE(testing::Message() << int(edge) << " " << arriving);
      fx_.start(kRows, kRowCount);
      set_up({0x0480, 0x0480, 0x0480, 0}, {uint16_t(arriving ? 0x0101 : 0x0105), 0x0100, 0, 0},
             edge);
      fx_.call(kScrollToLand, kM1X1);
      const std::vector<uint8_t> want = edge ? std::vector<uint8_t>{kCameraScroll, kMapScroll}
                                             : std::vector<uint8_t>{kCameraScroll};
      EXPECT_EQ(callee_log::logged(fx_), want);
      EXPECT_EQ(fx_.wram16(0x7E00B0), arriving ? 0x0100 : 0x00FF);
    }
  }
}

TEST(DrowningRecoveryCode, NativeMatchesTheInterpreter) {
  GameFixture fx;
  add_code(fx);
  fx.start(kRows, kRowCount);
  struct Run {
    GameWidth w;
    uint16_t y, ty, x, tx;
    uint8_t edge;
  } runs[] = {
      {kM1X1, 0x0480, 0x0480, 0x0100, 0x0100, 0}, {kM0X1, 0x0480, 0x0480, 0x0100, 0x0100, 4},
      {kM1X1, 0x0490, 0x0480, 0x00F0, 0x0100, 2}, {kM0X1, 0x047F, 0x0480, 0x0101, 0x0100, 0},
      {kM1X1, 0x0000, 0xFFFF, 0x8000, 0x7FFF, 8}, {kM0X1, 0x0481, 0x0480, 0x00FE, 0x0100, 1},
  };
  for (const Run &r : runs) {
    SCOPED_TRACE(testing::Message() << std::hex << r.y << " " << r.x << " " << r.w);
    ASSERT_TRUE(fx.has_native(kScrollToLand, r.w));
    const auto set_up = [&r](GameFixture &f) {
      f.wram16(0x7E0020, r.y);
      f.wram16(0x7E0022, r.x);
      f.wram16(0x7EC184, r.ty);
      f.wram16(0x7EC186, r.tx);
      f.wram16(0x7E0000, 0x5555);
      f.wram16(0x7E0002, 0xAAAA);
      f.wram16(0x7E00B0, 0x00FF);
      f.wram16(0x7E0046, 0x1234);
      f.wram8(0x7E1F50, r.edge);
      f.cpu().X = 0x0012;
      f.cpu().Y = 0x0034;
    };
    EXPECT_EQ(fx.compare_with_interpreter(kScrollToLand, r.w, set_up), "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
  }
}

}  // namespace
