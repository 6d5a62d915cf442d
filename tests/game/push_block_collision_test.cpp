// The player against a sliding push block: the first held direction picks,
// through the direction's ROM pointers and offsets, the words of the overlap
// test and the word pushed back by the penetration (at most 8 pixels) with the
// frame's delta corrected alike; the push bit when the player faces the
// block's direction; and the indoor camera step on every path. Natively
// against the interpreter running the same instructions, and against expected
// values.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "support/callee_log.h"
#include "support/game_fixture.h"

int PushBlock_HandleCollision_M0X1(CpuState *cpu);
int PushBlock_HandleCollision_M1X1(CpuState *cpu);

namespace {

using callee_log::Ret;

constexpr uint32_t kCollision = 0x07EFB9, kCamera = 0x07E8F0;
constexpr uint8_t kIdCamera = 1;

const DispatchEntry kRows[] = {
    {kCollision, {nullptr, PushBlock_HandleCollision_M0X1, nullptr, PushBlock_HandleCollision_M1X1},
     0},
};

// $07:EFB9-$07:F09F.
const char *kCollisionSource = R"(
        PHY
        STY $0E
        STZ $0F
        LDA $21
        STA $40
        LDA $23
        STA $41
        REP #$20
        LDA $67
        AND #$000F
        LDY #$06
dir:    LSR A
        BCS held
        DEY
        DEY
        BPL dir
        BRL camera
held:   LDA $0E
        PHA
        LDA $EFA1,Y
        STA $0C
        LDA $EFB1,Y
        STA $0E
        LDA ($0C)
        CLC
        ADC $EF71,Y
        STA $00
        LDA ($0C)
        CLC
        ADC $EF79,Y
        STA $02
        LDA ($0E)
        CLC
        ADC $EF89,Y
        STA $04
        LDA ($0E)
        CLC
        ADC $EF91,Y
        STA $06
        LDA $EF99,Y
        STA $0C
        LDA $EFA9,Y
        STA $0E
        LDA ($0C)
        CLC
        ADC $EF69,Y
        STA $08
        LDA ($0E)
        CLC
        ADC $EF81,Y
        STA $0A
        LDA $48
        AND #$FFFB
        STA $48
        PLA
        STA $0E
        LDA $00
        CMP $04
        BCC probe2
        CMP $06
        BCC overlap
probe2: LDA $02
        CMP $04
        BCC camera
        CMP $06
        BCS camera
overlap: PHY
        PHX
        LDX $0E
        LDA $2F
        AND #$00FF
        CMP $05F8,X
        BNE away
        LDY #$01
        TXA
        LSR A
        TAX
        LDA $05FC,X
        BEQ mark
        LDY #$04
mark:   TYA
        ORA $48
        STA $48
away:   PLX
        PLY
        TYA
        AND #$0002
        BEQ neg
        LDA $08
        SEC
        SBC $0A
        BCC camera
        CMP #$0008
        BCS camera
        BRA correct
neg:    LDA $08
        SEC
        SBC $0A
        CMP #$FFF8
        BCC camera
correct: EOR #$FFFF
        INC A
        STA $00
        CLC
        ADC ($0C)
        STA ($0C)
        SEP #$20
        LDX #$00
        TYA
        AND #$04
        BEQ delta
        INX
delta:  LDA $30,X
        CLC
        ADC $00
        STA $30,X
camera: SEP #$20
        JSR $E8F0
        PLY
        RTS
)";

// Invented tables by direction (up, down, left, right): the player's X against
// the block's X for vertical pushes, Y against Y for horizontal ones; the
// moved word is the player's coordinate on the held axis, measured against
// the block's near edge.
void put_tables(GameFixture &fx) {
  auto words = [&](uint32_t at, std::vector<uint16_t> v) {
    for (size_t i = 0; i < v.size(); i++) fx.rom().put16(at + 2 * uint32_t(i), v[i]);
  };
  words(0x07EF69, {0x0008, 0x0010, 0x0004, 0x000C});  // moved word offsets
  words(0x07EF71, {0x0003, 0x0003, 0x0008, 0x0008});  // first probe
  words(0x07EF79, {0x000C, 0x000C, 0x000F, 0x000F});  // second probe
  words(0x07EF81, {0x0010, 0x0000, 0x0010, 0x0000});  // edge offsets
  words(0x07EF89, {0x0000, 0x0000, 0x0000, 0x0000});  // range start
  words(0x07EF91, {0x0010, 0x0010, 0x0010, 0x0010});  // range end
  words(0x07EF99, {0x0020, 0x0020, 0x0022, 0x0022});  // moved word
  words(0x07EFA1, {0x0022, 0x0022, 0x0020, 0x0020});  // probe word
  words(0x07EFA9, {0x0072, 0x0072, 0x0074, 0x0074});  // edge word
  words(0x07EFB1, {0x0074, 0x0074, 0x0072, 0x0072});  // range word
}

class PushBlockCollision : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(kCollision, kCollisionSource);
    fx_.code(kCamera, callee_log::stub(kIdCamera, Ret::Rts));
    put_tables(fx_);
    fx_.start(kRows, 1);
  }
  GameFixture fx_;
};

// Block of slot 1 at ($0300, $0400), pushed right; the player as given.
struct Scene {
  uint16_t player_x, player_y;
  uint8_t held, facing;
  uint8_t owner_word_lo = 0x03, owner_word_hi = 0x00, direction_hi = 0x00;
};
void scene(GameFixture &f, const Scene &s) {
  f.wram16(0x7E0072, 0x0400);
  f.wram16(0x7E0074, 0x0300);
  f.wram16(0x7E0022, s.player_x);
  f.wram16(0x7E0020, s.player_y);
  f.wram8(0x7E0067, s.held);
  f.wram8(0x7E002F, s.facing);
  f.wram8(0x7E0030, 0x01);
  f.wram8(0x7E0031, 0x02);
  f.wram8(0x7E0048, 0x84);
  f.wram8(0x7E05FA, 0x06);
  f.wram8(0x7E05FB, s.direction_hi);
  f.wram8(0x7E05FD, s.owner_word_lo);
  f.wram8(0x7E05FE, s.owner_word_hi);
  f.wram8(0x7E0010, 0x07);
  f.cpu().DB = 0x07;
  f.cpu().Y = 2;
}

TEST_F(PushBlockCollision, NoDirectionHeldOnlyCopiesThePagesAndRunsTheCamera) {
  scene(fx_, {0x02F3, 0x0402, 0x00, 0x06});
  fx_.call(kCollision, kM1X1);
  fx_.expect_wram_changes({{0x7E000E, 0x02},
                           {0x7E0040, 0x04},
                           {0x7E0041, 0x02},
                           {callee_log::kCount, 1},
                           {callee_log::kIds, kIdCamera}});
  EXPECT_EQ(fx_.cpu().Y, 2);
  EXPECT_EQ(fx_.cpu().m, 1);
}

TEST_F(PushBlockCollision, PushingRightIsPushedBackAndMarked) {
  // Player X $02F6 + 12 = $0302 reaches 2 pixels into the block; Y overlaps.
  scene(fx_, {0x02F6, 0x0402, 0x05, 0x06});
  fx_.call(kCollision, kM1X1);
  EXPECT_EQ(fx_.wram16(0x7E0022), 0x02F4);
  EXPECT_EQ(fx_.wram8(0x7E0031), 0x00);
  EXPECT_EQ(fx_.wram8(0x7E0030), 0x01);
  EXPECT_EQ(fx_.wram8(0x7E0048), 0x84);
  EXPECT_EQ(fx_.wram16(0x7E0000), 0xFFFE);
  EXPECT_EQ(fx_.wram16(0x7E000C), 0x0022);
  EXPECT_EQ(fx_.wram16(0x7E000E), 0x0002);
  EXPECT_EQ(fx_.cpu().Y, 2);
}

TEST_F(PushBlockCollision, PenetrationLimitsAndTheFacingMark) {
  struct Case {
    const char *what;
    Scene s;
    uint16_t moved_after;  // the player's coordinate on the held axis
    uint8_t delta_after, push_after;
  };
  const Case cases[] = {
      // Right: d = 0 accepted with no change; d = 8 rejected (after the mark).
      {"right d=0", {0x02F4, 0x0402, 0x01, 0x06}, 0x02F4, 0x02, 0x84},
      {"right d=8", {0x02FC, 0x0402, 0x01, 0x06}, 0x02FC, 0x02, 0x84},
      // Facing away: the bit ends clear, the push-back still happens.
      {"facing away", {0x02F6, 0x0402, 0x01, 0x04}, 0x02F4, 0x00, 0x80},
      // The owner word's second byte counts: non-zero gives bit 2 even with a
      // zero owner byte, and a zero word gives bit 0.
      {"owner hi", {0x02F6, 0x0402, 0x01, 0x06, 0x00, 0x01}, 0x02F4, 0x00, 0x84},
      {"owner zero", {0x02F6, 0x0402, 0x01, 0x06, 0x00, 0x00}, 0x02F4, 0x00, 0x81},
      // The direction is compared as a word.
      {"direction hi", {0x02F6, 0x0402, 0x01, 0x06, 0x03, 0x00, 0x01}, 0x02F4, 0x00, 0x80},
      // Left: block edge $0310 against player X + 4: d = -8 accepted (+8),
      // d = 0 rejected.
      {"left d=-8", {0x0304, 0x0402, 0x02, 0x04}, 0x030C, 0x0A, 0x80},
      {"left d=0", {0x030C, 0x0402, 0x02, 0x04}, 0x030C, 0x02, 0x80},
      // Right and down held: only right; no overlap on Y: nothing.
      {"right+down", {0x02F6, 0x0402, 0x05, 0x02}, 0x02F4, 0x00, 0x80},
      {"no overlap", {0x02F6, 0x0412, 0x01, 0x06}, 0x02F6, 0x02, 0x80},
  };
  for (const Case &c : cases) {
    fx_.start(kRows, 1);
    scene(fx_, c.s);
    fx_.call(kCollision, kM1X1);
    EXPECT_EQ(fx_.wram16(0x7E0022), c.moved_after) << c.what;
    EXPECT_EQ(fx_.wram8(0x7E0031), c.delta_after) << c.what;
    EXPECT_EQ(fx_.wram8(0x7E0048), c.push_after) << c.what;
    EXPECT_EQ(callee_log::logged(fx_), std::vector<uint8_t>{kIdCamera}) << c.what;
  }
}

TEST_F(PushBlockCollision, VerticalPushBackCorrectsTheYDelta) {
  // Down: player Y + 16 = $0403 is 3 into the block's top edge.
  scene(fx_, {0x0302, 0x03F3, 0x04, 0x02});
  fx_.call(kCollision, kM1X1);
  EXPECT_EQ(fx_.wram16(0x7E0020), 0x03F0);
  EXPECT_EQ(fx_.wram8(0x7E0030), 0xFE);
  EXPECT_EQ(fx_.wram8(0x7E0031), 0x02);
}

TEST_F(PushBlockCollision, SixteenBitEntryCopiesWords) {
  scene(fx_, {0x02F3, 0x0402, 0x00, 0x06});
  fx_.wram8(0x7E0024, 0x5A);
  fx_.call(kCollision, kM0X1);
  fx_.expect_wram_changes({{0x7E000E, 0x02},
                           {0x7E0010, 0x00},
                           {0x7E0040, 0x04},
                           {0x7E0041, 0x02},
                           {0x7E0042, 0x5A},
                           {callee_log::kCount, 1},
                           {callee_log::kIds, kIdCamera}});
  EXPECT_EQ(fx_.cpu().m, 1);
}

TEST_F(PushBlockCollision, MatchesTheInterpreter) {
  const Scene scenes[] = {
      {0x02F3, 0x0402, 0x00, 0x06}, {0x02F6, 0x0402, 0x05, 0x06},
      {0x02F6, 0x0402, 0x01, 0x06, 0x00, 0x00}, {0x0304, 0x0402, 0x02, 0x04},
      {0x0302, 0x03F3, 0x04, 0x02}, {0x0302, 0x040A, 0x08, 0x00},
      {0x0302, 0x0409, 0x08, 0x00}, {0x02FC, 0x0402, 0x01, 0x06},
  };
  for (const Scene &s : scenes)
    for (GameWidth w : {kM0X1, kM1X1}) {
      const auto set_up = [&s, w](GameFixture &f) {
        scene(f, s);
        f.set_width(w);
      };
      EXPECT_EQ(fx_.compare_with_interpreter(kCollision, w, set_up), "") << w << " " << s.held;
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << w;
    }
}

}  // namespace
