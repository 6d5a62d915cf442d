// The flying arrow: launch delay, movement, silver sparkles, sprite and tile
// impacts with the archery-target score and the second-layer shift, and the
// change into the stuck arrow; the interpreter running the same instructions
// with stand-in services, and exact results for the main cases.
#include <gtest/gtest.h>

#include <cstdint>

#include "support/game_fixture.h"

int Ancilla09_Arrow_M1X1(CpuState *cpu);

namespace {

constexpr uint32_t kArrow = 0x08A131;

const DispatchEntry kRows[] = {
    {kArrow, {nullptr, nullptr, nullptr, Ancilla09_Arrow_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

const char *kArrowSource = R"(
        LDA $11
        BEQ run
        JMP $A36E
run:    DEC $0C5E,X
        BPL count
        LDA #$FF
        STA $0C5E,X
        BRA move
count:  LDA $0C5E,X
        CMP #$04
        BCC move
        RTS
move:   JSR $908B
        JSR $9080
        LDA $7EF340
        AND #$04
        BEQ probe
        LDA $1A
        AND #$01
        BNE probe
        PHX
        JSL $0997DE
        PLX
probe:  LDA #$FF
        STA $03A9,X
        JSR $8D68
        BCS sprite
        JSR $8981
        BCS tile
        JMP $A36E
tile:   TYA
        STA $03C5,X
        LDA $0C72,X
        AND #$03
        ASL A
        TAY
        LDA $0BFA,X
        CLC
        ADC $A121,Y
        STA $0BFA,X
        LDA $0C0E,X
        ADC $A122,Y
        STA $0C0E,X
        LDA $0C04,X
        CLC
        ADC $A129,Y
        STA $0C04,X
        LDA $0C18,X
        ADC $A12A,Y
        STA $0C18,X
        STZ $0B88
        BRA sound
sprite: LDA $0C04,X
        SEC
        SBC $0D10,Y
        STA $0C2C,X
        LDA $0BFA,X
        SEC
        SBC $0D00,Y
        CLC
        ADC $0F70,Y
        STA $0C22,X
        TYA
        STA $03A9,X
        LDA $0E20,Y
        CMP #$65
        BNE other
        LDA $0D90,Y
        CMP #$01
        BNE plain
        LDA #$2D
        STA $012F
        LDA #$80
        STA $0E10,Y
        STA $0F10
        LDA $0B88
        CMP #$09
        BCS full
        INC $0B88
full:   LDA $0B88
        STA $0DA0,Y
        LDA $0ED0,Y
        INC A
        STA $0ED0,Y
        BRA sound
plain:  LDA #$04
        STA $0EE0,Y
other:  STZ $0B88
sound:  LDA $0E20,Y
        CMP #$1B
        BEQ stuck
        LDA #$08
        JSR $8027
stuck:  STZ $0C5E,X
        LDA #$0A
        STA $0C4A,X
        LDA #$01
        STA $03B1,X
        LDA $03C5,X
        BEQ draw
        REP #$20
        LDA $E0
        SEC
        SBC $E2
        CLC
        ADC $0C04,X
        STA $00
        LDA $E6
        SEC
        SBC $E8
        CLC
        ADC $0BFA,X
        STA $02
        SEP #$20
        LDA $00
        STA $0C04,X
        LDA $02
        STA $0BFA,X
draw:   JMP $A36E
)";

// Stand-in services (interpreted on both sides), steered by work RAM: the
// sprite test reports a hit when $45 is non-zero with Y = $46, the tile test a
// hit when $47 is non-zero with Y = $48; the others count their calls.
void load_image(GameFixture &fx) {
  fx.code(kArrow, kArrowSource);
  fx.code(0x08908B, "INC $0043\nRTS");
  fx.code(0x089080, "INC $0044\nRTS");
  fx.code(0x088D68, "LDA $45\nCMP #$01\nLDY $46\nRTS");
  fx.code(0x088981, "LDA $47\nCMP #$01\nLDY $48\nRTS");
  fx.code(0x088027, "STA $49\nRTS");
  fx.code(0x0997DE, "INC $004A\nLDX #$07\nRTL");
  fx.code(0x08A36E, "INC $0042\nRTS");
  fx.rom().put_bytes(0x08A121, {0x00, 0x00, 0xFC, 0xFF, 0x04, 0x00, 0x00, 0x00,
                                0xFC, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x04, 0x00});
  fx.start(kRows, kRowCount);
}

struct Frame {
  uint8_t submodule, step, bow, frame_counter, sprite_hit, sprite, tile_hit, layer2;
  uint8_t sprite_type, target_aux, streak, direction;
};

constexpr int kSlot = 3;

void set_up_frame(GameFixture &f, const Frame &c) {
  f.cpu().DB = 0x08;
  f.cpu().X = kSlot;
  f.wram8(0x7E0011, c.submodule);
  f.wram8(0x7E0C5E + kSlot, c.step);
  f.wram8(0x7E0C4A + kSlot, 0x09);
  f.wram8(0x7EF340, c.bow);
  f.wram8(0x7E001A, c.frame_counter);
  f.wram8(0x7E0045, c.sprite_hit);
  f.wram8(0x7E0046, c.sprite);
  f.wram8(0x7E0047, c.tile_hit);
  f.wram8(0x7E0048, c.layer2);
  f.wram8(0x7E0C72 + kSlot, c.direction);
  f.wram8(0x7E0E20 + c.sprite, c.sprite_type);
  f.wram8(0x7E0D90 + c.sprite, c.target_aux);
  f.wram8(0x7E0B88, c.streak);
  f.wram8(0x7E0BFA + kSlot, 0x38);
  f.wram8(0x7E0C0E + kSlot, 0x01);
  f.wram8(0x7E0C04 + kSlot, 0x02);
  f.wram8(0x7E0C18 + kSlot, 0x02);
  f.wram8(0x7E0D10 + c.sprite, 0xF8);
  f.wram8(0x7E0D00 + c.sprite, 0x30);
  f.wram8(0x7E0F70 + c.sprite, 0x05);
  f.wram8(0x7E0ED0 + c.sprite, 0xFF);
  f.wram16(0x7E00E0, 0x0110);
  f.wram16(0x7E00E2, 0x0100);
  f.wram16(0x7E00E6, 0x0200);
  f.wram16(0x7E00E8, 0x0208);
}

// submodule, step, bow, frame, sprite hit, sprite, tile hit, layer 2, type, aux,
// streak, direction
const Frame kFrames[] = {
    {1, 0x05, 0, 0, 0, 0, 0, 0, 0x00, 0, 0, 0},      // submodule: only drawn
    {0, 0x05, 0, 0, 0, 0, 0, 0, 0x00, 0, 0, 0},      // launch delay holds it
    {0, 0x04, 0x04, 1, 0, 0, 0, 0, 0x00, 0, 0, 0},   // flies, odd frame: no sparkle
    {0, 0x00, 0x04, 2, 0, 0, 0, 0, 0x00, 0, 0, 0},   // held at $FF, sparkle
    {0, 0xFF, 0, 0, 0, 0, 1, 1, 0x00, 0, 3, 0x05},   // tile hit, second layer
    {0, 0xFF, 0, 0, 0, 2, 1, 0, 0x1B, 0, 3, 0x01},   // tile hit: slot 2's type $1B
    {0, 0xFF, 0, 0, 1, 7, 0, 0, 0x65, 1, 9, 0x02},   // archery target, full streak
    {0, 0xFF, 0, 0, 1, 7, 0, 0, 0x65, 1, 4, 0x02},   // archery target
    {0, 0xFF, 0, 0, 1, 6, 0, 0, 0x65, 0, 4, 0x03},   // type $65, not a target
    {0, 0xFF, 0, 0, 1, 6, 0, 0, 0x1B, 0, 4, 0x03},   // type $1B: no sound
};

TEST(ArrowFlight, MatchesTheInterpreter) {
  GameFixture fx;
  load_image(fx);
  for (const Frame &c : kFrames) {
    SCOPED_TRACE(testing::Message() << "step " << int(c.step) << " sprite " << int(c.sprite_hit)
                                    << " tile " << int(c.tile_hit));
    const auto set_up = [&c](GameFixture &f) { set_up_frame(f, c); };
    EXPECT_EQ(fx.compare_with_interpreter(kArrow, kM1X1, set_up), "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
  }
}

TEST(ArrowFlight, LaunchDelayHoldsTheArrowBack) {
  GameFixture fx;
  load_image(fx);
  set_up_frame(fx, kFrames[1]);
  fx.call(kArrow, kM1X1);
  fx.expect_wram_changes({{0x7E0C5E + kSlot, 0x04}});
  set_up_frame(fx, kFrames[0]);
  fx.call(kArrow, kM1X1);
  fx.expect_wram_changes({{0x7E0042, 0x01}});  // drawn, nothing counted
}

TEST(ArrowFlight, RunOutDelayIsHeldAndSilverArrowsSparkleOnEvenFrames) {
  GameFixture fx;
  load_image(fx);
  set_up_frame(fx, kFrames[3]);
  fx.call(kArrow, kM1X1);
  fx.expect_wram_changes({{0x7E0042, 0x01},
                          {0x7E0043, 0x01},
                          {0x7E0044, 0x01},
                          {0x7E004A, 0x01},
                          {0x7E03A9 + kSlot, 0xFF},
                          {0x7E0C5E + kSlot, 0xFF}});
  EXPECT_EQ(fx.cpu().X, kSlot);
}

TEST(ArrowFlight, SecondLayerTileHitNudgesAndShiftsTheLowBytes) {
  GameFixture fx;
  load_image(fx);
  set_up_frame(fx, kFrames[4]);  // direction 5 -> 1: nudge Y -4, X 0
  fx.call(kArrow, kM1X1);
  // Y $0138 - 4 = $0134, then + ($0200 - $0208): low byte $2C. X $0202 + 0,
  // then + ($0110 - $0100): low byte $12. High bytes unchanged.
  EXPECT_EQ(fx.wram8(0x7E0BFA + kSlot), 0x2C);
  EXPECT_EQ(fx.wram8(0x7E0C0E + kSlot), 0x01);
  EXPECT_EQ(fx.wram8(0x7E0C04 + kSlot), 0x12);
  EXPECT_EQ(fx.wram8(0x7E0C18 + kSlot), 0x02);
  EXPECT_EQ(fx.wram8(0x7E0C4A + kSlot), 0x0A);
  EXPECT_EQ(fx.wram8(0x7E0C5E + kSlot), 0x00);
  EXPECT_EQ(fx.wram8(0x7E03B1 + kSlot), 0x01);
  EXPECT_EQ(fx.wram8(0x7E03C5 + kSlot), 0x01);
  EXPECT_EQ(fx.wram8(0x7E03A9 + kSlot), 0xFF);
  EXPECT_EQ(fx.wram8(0x7E0B88), 0x00);
  EXPECT_EQ(fx.wram8(0x7E0049), 0x08);
}

TEST(ArrowFlight, ArcheryTargetHitScoresAndKeepsTheStreakAtNine) {
  GameFixture fx;
  load_image(fx);
  set_up_frame(fx, kFrames[6]);
  fx.call(kArrow, kM1X1);
  EXPECT_EQ(fx.wram8(0x7E0B88), 9);
  EXPECT_EQ(fx.wram8(0x7E0DA0 + 7), 9);
  EXPECT_EQ(fx.wram8(0x7E0ED0 + 7), 0x00);  // wraps
  EXPECT_EQ(fx.wram8(0x7E0E10 + 7), 0x80);
  EXPECT_EQ(fx.wram8(0x7E0F10), 0x80);       // slot 0's timer, whatever the slot
  EXPECT_EQ(fx.wram8(0x7E012F), 0x2D);
  EXPECT_EQ(fx.wram8(0x7E03A9 + kSlot), 7);
  EXPECT_EQ(fx.wram8(0x7E0C2C + kSlot), 0x0A);  // $02 - $F8
  EXPECT_EQ(fx.wram8(0x7E0C22 + kSlot), 0x0D);  // $38 - $30 + 5
}

}  // namespace
