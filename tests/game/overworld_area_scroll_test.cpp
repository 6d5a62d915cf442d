// The overworld's area scroll transition: camera and player steps per
// direction, the frame-counter threshold, the areas whose second scroll word
// stays, and the last frame's snap, follow lines, destination limits, stripe
// counters and sprite reset; against stand-in callees and the interpreter
// running the same instructions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/asm816.h"
#include "support/callee_log.h"
#include "support/game_fixture.h"

int OverworldScrollTransition_M0X1(CpuState *cpu);
int OverworldScrollTransition_M1X1(CpuState *cpu);

namespace {

const DispatchEntry kRows[] = {
    {0x02C001,
     {nullptr, OverworldScrollTransition_M0X1, nullptr, OverworldScrollTransition_M1X1},
     0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

constexpr uint32_t kExit = 0x02BFFA, kEntry = 0x02C001;

// $02:BFFA-$02:C0C2 (the running scroll's exit, then the entry).
const char *kSource = R"(
cont:   SEP #$20
        PLB
        LDX $0410
        RTS
entry:  PHB
        PHK
        PLB
        INC $0126
        LDA $0418
        ASL A
        TAY
        LDX #$00
        CPY #$04
        BCC step
        INX
step:   LDA $BEBA,Y
        STA $069E,X
        REP #$20
        PHY
        LDX #$06
        CPY #$04
        BCC camera
        LDX #$00
camera: LDA $E2,X
        CLC
        ADC $BEBA,Y
        STA $E2,X
        LDY $8A
        CPY #$1B
        BEQ moved
        CPY #$5B
        BEQ moved
        STA $E0,X
moved:  STA $00
        PLY
        LDX #$00
        CPY #$04
        BCC player
        LDX #$02
player: LDA $0126
        CMP $BFF2,Y
        BCC still
        LDA $20,X
        CLC
        ADC $BEBA,Y
        STA $20,X
still:  LDA $00
        CMP $0610,Y
        BEQ last
        BRA cont
last:   LDA $0418
        AND #$00FF
        BNE snap
        LDA $E8
        SEC
        SBC #$0002
        STA $E8
snap:   LDA $20,X
        AND #$FFF8
        STA $20,X
        CLC
        ADC $BECA,Y
        CLC
        ADC #$000B
        PHA
        TXA
        ASL A
        TAX
        PLA
        STA $061A,X
        CLC
        ADC #$0002
        STA $0618,X
        PHX
        LDX #$00
        LDA $0712
        BEQ small
        LDX #$02
small:  LDA $0700
        CLC
        ADC $A83C,Y
        TAY
        JSR $C0C3
        PLX
        STZ $0624,X
        STZ $0626,X
        SEP #$20
        LDA #$01
        STA $0ABF
        LDX $0410
        INC $11
        STZ $B0
        STZ $0126
        PLB
        LDA $00
        PHA
        PHX
        JSL $09AFD6
        PLX
        PLA
        RTS
)";

constexpr uint8_t kBoundsId = 1, kSlotsId = 2;

// Invented tables, four words each by 2d: steps, thresholds, follow-line
// offsets and grid-index offsets.
constexpr uint16_t kStep[4] = {0xFFFC, 0x0004, 0xFFF8, 0x0008};
constexpr uint16_t kThreshold[4] = {3, 5, 0x0102, 2};
constexpr uint16_t kLineOffset[4] = {0x0010, 0x0020, 0x0030, 0x0041};
constexpr uint16_t kGridOffset[4] = {0xFFF0, 0x0010, 0xFFFE, 0x0002};

void put_words(GameFixture &fx, uint32_t addr, const uint16_t (&w)[4]) {
  for (int i = 0; i < 4; i++) fx.rom().put_bytes(addr + 2 * i, {uint8_t(w[i]), uint8_t(w[i] >> 8)});
}

void add_code(GameFixture &fx) {
  fx.code(kExit, kSource);
  put_words(fx, 0x02BEBA, kStep);
  put_words(fx, 0x02BFF2, kThreshold);
  put_words(fx, 0x02BECA, kLineOffset);
  put_words(fx, 0x02A83C, kGridOffset);
  // The camera limits record X, Y and the accumulator width; the slot reset
  // records A and X and clobbers both, as the real one may.
  fx.code(0x02C0C3, callee_log::stub(kBoundsId, callee_log::Ret::Rts,
                                     "STX $1F20\nSTY $1F21\nPHP\nPHP\nSEP #$20\nPLA\nAND #$30\nSTA $1F24\nPLP\n"));
  fx.code(0x09AFD6, callee_log::stub(kSlotsId, callee_log::Ret::Rtl,
                                     "STA $1F22\nSTX $1F23\nLDA #$EE\nLDX #$DD\n"));
}

// A mid-scroll set-up: camera and player of both axes, the scroll ends far
// away, direction d.
void set_up_scroll(GameFixture &fx, uint8_t d) {
  fx.wram8(0x7E0418, d);
  fx.wram8(0x7E0410, uint8_t(8 >> d));
  fx.wram16(0x7E00E8, 0x0400);
  fx.wram16(0x7E00E6, 0x1111);
  fx.wram16(0x7E00E2, 0x0800);
  fx.wram16(0x7E00E0, 0x2222);
  fx.wram16(0x7E0020, 0x0483);
  fx.wram16(0x7E0022, 0x0885);
  fx.wram8(0x7E008A, 0x12);
  for (int i = 0; i < 4; i++) fx.wram16(0x7E0610 + 2 * i, 0x7000);
  fx.wram16(0x7E0700, 0x0024);
  fx.wram8(0x7E0011, 0x03);
  fx.wram8(0x7E00B0, 0x05);
  for (int i = 0; i < 4; i++) fx.wram16(0x7E0624 + 2 * i, uint16_t(0x0101 * (i + 1)));
}

}  // namespace

TEST(AreaScrollCode, AssembledLayoutMeetsTheRoutineAddresses) {
  Asm816 a(kExit);
  ASSERT_TRUE(a.assemble(kSource) && a.finish()) << a.error();
  EXPECT_EQ(a.label("entry"), kEntry);
  EXPECT_EQ(a.label("small"), 0x02C094u);
  EXPECT_EQ(a.pc(), 0x02C0C3u);  // Overworld_SetCameraBoundaries follows
}

class AreaScroll : public ::testing::Test {
 protected:
  void SetUp() override { add_code(fx_); }
  void start() { fx_.start(kRows, kRowCount); }
  GameFixture fx_;
};

// A running frame: the camera word of the axis and its second scroll word
// move by the step; the player only from the threshold on; A is the low byte
// of the camera word and X the scroll bits.
TEST_F(AreaScroll, RunningFrameMovesCameraAndFromTheThresholdThePlayer) {
  for (GameWidth w : {kM1X1, kM0X1})
    for (uint8_t d = 0; d < 4; d++)
      for (uint8_t counter : {uint8_t(kThreshold[d] - 2), uint8_t(kThreshold[d] - 1)}) {
        SCOPED_TRACE(testing::Message() << "w " << w << " d " << int(d) << " counter "
                                        << int(counter));
        start();
        set_up_scroll(fx_, d);
        fx_.wram8(0x7E0126, counter);
        fx_.wram8(0x7E0127, d == 2 ? 0x01 : 0x00);  // d 2: threshold $0102
        fx_.call(kEntry, w);
        const bool vertical = d < 2;
        const uint16_t cam = uint16_t((vertical ? 0x0400 : 0x0800) + kStep[d]);
        // The counter is incremented first, so the threshold itself moves the player.
        const bool moves = uint16_t((d == 2 ? 0x0100 : 0) + counter + 1) >= kThreshold[d];
        EXPECT_EQ(fx_.wram16(vertical ? 0x7E00E8 : 0x7E00E2), cam);
        EXPECT_EQ(fx_.wram16(vertical ? 0x7E00E6 : 0x7E00E0), cam);
        EXPECT_EQ(fx_.wram16(vertical ? 0x7E00E2 : 0x7E00E8), vertical ? 0x0800 : 0x0400);
        EXPECT_EQ(fx_.wram16(0x7E0020), vertical && moves ? uint16_t(0x0483 + kStep[d]) : 0x0483);
        EXPECT_EQ(fx_.wram16(0x7E0022), !vertical && moves ? uint16_t(0x0885 + kStep[d]) : 0x0885);
        EXPECT_EQ(fx_.wram8(0x7E0126), uint8_t(counter + 1));
        EXPECT_EQ(fx_.wram8(0x7E069E + (vertical ? 0 : 1)), uint8_t(kStep[d]));
        // The word form also writes the byte after the step.
        EXPECT_EQ(fx_.wram8(0x7E069F + (vertical ? 0 : 1)),
                  w == kM0X1 ? uint8_t(kStep[d] >> 8) : 0x00);
        EXPECT_EQ(fx_.cpu().A & 0xFF, cam & 0xFF);
        EXPECT_EQ(fx_.cpu().X, uint8_t(8 >> d));
        EXPECT_EQ(fx_.cpu().m, 1);
        EXPECT_EQ(fx_.wram8(0x7E0011), 0x03);
        EXPECT_TRUE(callee_log::logged(fx_).empty());
      }
}

// Areas $1B and $5B leave the second scroll word alone.
TEST_F(AreaScroll, AreasWhoseSecondScrollWordStays) {
  for (uint8_t area : {0x1B, 0x5B, 0x1C, 0x9B}) {
    SCOPED_TRACE(int(area));
    start();
    set_up_scroll(fx_, 3);
    fx_.wram8(0x7E008A, area);
    fx_.call(kEntry, kM1X1);
    const bool stays = area == 0x1B || area == 0x5B;
    EXPECT_EQ(fx_.wram16(0x7E00E2), 0x0808);
    EXPECT_EQ(fx_.wram16(0x7E00E0), stays ? 0x2222 : 0x0808);
  }
}

// A camera word that passes the end by any amount keeps the scroll going.
TEST_F(AreaScroll, EndTestIsEquality) {
  start();
  set_up_scroll(fx_, 1);
  fx_.wram16(0x7E0612, 0x0402);
  fx_.call(kEntry, kM1X1);
  EXPECT_EQ(fx_.wram16(0x7E00E8), 0x0404);
  EXPECT_EQ(fx_.wram8(0x7E0011), 0x03);
}

// The last frame, per direction: the player moves, then snaps to 8; the follow
// lines of the axis; up ends 2 above the end word; the destination's limits
// get X = size and Y = grid index; the axis' stripe counters are cleared; the
// submodule advances and the sprite slots are reset with A and X as returned.
TEST_F(AreaScroll, LastFrame) {
  for (GameWidth w : {kM1X1, kM0X1})
    for (uint8_t d = 0; d < 4; d++)
      for (uint16_t size : {0x0000, 0x0100}) {
        SCOPED_TRACE(testing::Message() << "w " << w << " d " << int(d) << " size " << size);
        start();
        set_up_scroll(fx_, d);
        const bool vertical = d < 2;
        const uint16_t end = uint16_t((vertical ? 0x0400 : 0x0800) + kStep[d]);
        fx_.wram16(0x7E0610 + 2 * d, end);
        fx_.wram16(0x7E0126, 0x0140);  // past every threshold
        fx_.wram16(0x7E0712, size);
        const uint16_t moved = uint16_t((vertical ? 0x0483 : 0x0885) + kStep[d]);
        const uint16_t snapped = moved & 0xFFF8;
        const uint16_t v = uint16_t(snapped + kLineOffset[d]);
        const uint8_t grid = uint8_t(0x24 + kGridOffset[d]);

        callee_log::Writes x;
        x.word(0x7E0000, end).byte(0x7E0ABF, 1).byte(0x7E0011, 4);
        x.byte(0x7E00B0, 0);
        x.word(vertical ? 0x7E00E8 : 0x7E00E2, d == 0 ? uint16_t(end - 2) : end);
        x.word(vertical ? 0x7E00E6 : 0x7E00E0, end);
        x.word(vertical ? 0x7E0020 : 0x7E0022, snapped);
        x.word(vertical ? 0x7E061A : 0x7E061E, uint16_t(v + 11));
        x.word(vertical ? 0x7E0618 : 0x7E061C, uint16_t(v + 13));
        x.word(vertical ? 0x7E0624 : 0x7E0628, 0).word(vertical ? 0x7E0626 : 0x7E062A, 0);
        if (w == kM1X1)
          x.byte(0x7E069E + (vertical ? 0 : 1), uint8_t(kStep[d]));
        else
          x.word(0x7E069E + (vertical ? 0 : 1), kStep[d]);
        x.byte(0x7E1F20, size ? 2 : 0).byte(0x7E1F21, grid).byte(0x7E1F24, 0x10);
        x.byte(0x7E1F22, uint8_t(end)).byte(0x7E1F23, uint8_t(8 >> d));
        x.log({kBoundsId, kSlotsId});
        const auto expected = x.changes(fx_);
        fx_.call(kEntry, w);
        fx_.expect_wram_changes(expected);
        // The diff leaves out the page $0100-$01FF: the counter byte is cleared,
        // the byte after it kept.
        EXPECT_EQ(fx_.wram16(0x7E0126), 0x0100);
        EXPECT_EQ(fx_.cpu().A & 0xFF, end & 0xFF);
        EXPECT_EQ(fx_.cpu().X, uint8_t(8 >> d));
        EXPECT_EQ(fx_.cpu().m, 1);
      }
}

// Native against the interpreter: both widths, every direction, running and
// last frames, counter carries into $0127 in the word form.
TEST(AreaScrollCode, NativeMatchesTheInterpreter) {
  GameFixture fx;
  add_code(fx);
  fx.start(kRows, kRowCount);
  for (GameWidth w : {kM1X1, kM0X1})
    for (uint8_t d = 0; d < 4; d++)
      for (int kind = 0; kind < 3; kind++) {
        SCOPED_TRACE(testing::Message() << "w " << w << " d " << int(d) << " kind " << kind);
        const auto set_up = [d, kind](GameFixture &f) {
          set_up_scroll(f, d);
          f.wram8(0x7E0126, kind == 2 ? 0xFF : 0x01);
          if (kind == 1) f.wram16(0x7E0610 + 2 * d, uint16_t((d < 2 ? 0x0400 : 0x0800) + kStep[d]));
          f.wram16(0x7E0712, kind == 1 ? 0x0001 : 0x0000);
          f.wram8(0x7E008A, kind == 2 ? 0x5B : 0x12);
        };
        EXPECT_EQ(fx.compare_with_interpreter(kEntry, w, set_up), "");
        EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
      }
}
