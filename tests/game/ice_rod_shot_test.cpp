// The ice-rod shot and its ice spread: the shot's start-up phases, flight,
// off-screen end and conversion on a hit; the spread's frames and end; and
// the drawing of the spread's four entries, with exact results for chosen
// cases and the interpreter running the same code.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/game_fixture.h"

int Ancilla0B_IceRodShot_M1X1(CpuState *cpu);
int Ancilla11_IceRodWallHit_M1X0(CpuState *cpu);
int Ancilla11_IceRodWallHit_M1X1(CpuState *cpu);
int IceShotSpread_Draw_M0X1(CpuState *cpu);
int IceShotSpread_Draw_M1X1(CpuState *cpu);

namespace {

constexpr uint32_t kShot = 0x08A4DD, kWallHit = 0x08A536, kDraw = 0x08A571;

const DispatchEntry kRows[] = {
    {kShot, {nullptr, nullptr, nullptr, Ancilla0B_IceRodShot_M1X1}, 0},
    {kWallHit, {nullptr, nullptr, Ancilla11_IceRodWallHit_M1X0, Ancilla11_IceRodWallHit_M1X1}, 0},
    {kDraw, {nullptr, IceShotSpread_Draw_M0X1, nullptr, IceShotSpread_Draw_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

const char *kShotSource = R"(
        LDA $11
        BNE sparkle
        DEC $03B1,X
        BPL waiting
        LDA #$03
        STA $03B1,X
        INC $0C5E,X
        LDA $0C5E,X
        AND #$FE
        BEQ waiting
        LDA $0C5E,X
        AND #$07
        ORA #$04
        STA $0C5E,X
        LDA #$01
        STA $0C54,X
waiting: LDA $0C54,X
        BEQ sparkle
        JSR $862A
        JSR $908B
        JSR $9080
        JSR $8D68
        BCS convert
        JSR $8981
        BCC sparkle
convert: LDA #$11
        STA $0C4A,X
        TAY
        LDA $806F,Y
        STA $0C90,X
        LDA #$00
        STA $0C5E,X
        LDA #$04
        STA $03B1,X
sparkle: JML $0884C8
        DEC $03B1,X
        BPL draw
        LDA #$07
        STA $03B1,X
        INC $0C5E,X
        LDA $0C5E,X
        CMP #$02
        BNE draw
        STZ $0C4A,X
        RTS
draw:   BRL $A571
)";
const char *kDrawSource = R"(
        JSR $F671
        PHX
        LDA $0C90,X
        JSR $FB2B
        LDA $0C5E,X
        ASL A
        ASL A
        ASL A
        TAX
        LDY #$00
        STZ $04
entry:  REP #$20
        LDA $A561,X
        AND #$00FF
        CMP #$0080
        BCC ypos
        ORA #$FF00
ypos:   CLC
        ADC $00
        STA $08
        LDA $A562,X
        AND #$00FF
        CMP #$0080
        BCC xpos
        ORA #$FF00
xpos:   CLC
        ADC $02
        STA $0A
        SEP #$20
        PHX
        LDA #$F0
        LDX $09
        BNE puty
        LDX $0B
        BNE puty
        LDA $0A
        STA ($90),Y
        LDA $08
        CMP #$F0
        BCC puty
        LDA #$F0
puty:   INY
        STA ($90),Y
        PLX
        LDA $A551,X
        INY
        STA ($90),Y
        LDA $A552,X
        AND #$CF
        ORA $65
        INY
        STA ($90),Y
        INY
        PHY
        TYA
        SEC
        SBC #$04
        LSR A
        LSR A
        TAY
        LDA #$00
        STA ($92),Y
        PLY
        JSR $F9BA
        INX
        INX
        INC $04
        LDA $04
        CMP #$04
        BNE entry
        PLX
        LDY #$01
        LDA ($90),Y
        CMP #$F0
        BNE done
        LDY #$05
        LDA ($90),Y
        CMP #$F0
        BNE done
        STZ $0C4A,X
done:   RTS
)";

// Stand-in callees, interpreted on both sides. The bounds test frees the slot
// and returns past its caller when $1F05 is non-zero; the movers step the low
// position bytes; the collision tests report bit 0 of $1F00 (sprite) and
// $1F01 (tile) in the carry and count the tile tests in $1F02; the sparkle
// trail counts its runs in $1F03; the screen position is the position less
// $0100 on each axis with priority bits $20; the allocator keeps A in $1F04.
const char *kBoundsSource = R"(
        LDA $1F05
        BEQ in
        STZ $0C4A,X
        PLA
        PLA
in:     RTS
)";
const char *kMoveYSource = "INC $0BFA,X\nRTS";
const char *kMoveXSource = "INC $0C04,X\nRTS";
const char *kSpriteHitSource = "LDA $1F00\nLSR A\nRTS";
const char *kTileHitSource = "INC $1F02\nLDA $1F01\nLSR A\nRTS";
const char *kSparkleSource = "INC $1F03\nRTS";
const char *kPrepSource = R"(
        SEP #$20
        LDA #$20
        STA $65
        LDA $0BFA,X
        STA $00
        LDA $0C0E,X
        DEC A
        STA $01
        LDA $0C04,X
        STA $02
        LDA $0C18,X
        DEC A
        STA $03
        RTS
)";
const char *kAllocSource = "STA $1F04\nRTS";
const char *kRegionSource = R"(
        LDA $90
        CMP #$28
        BNE keep
        CPY #$08
        BNE keep
        LDY #$00
        LDA #$20
        STA $90
        LDA #$28
        STA $92
keep:   RTS
)";

constexpr int kSlot = 2;

void load_image(GameFixture &fx) {
  fx.code(kShot, kShotSource);
  fx.code(kDraw, kDrawSource);
  fx.code(0x08862A, kBoundsSource);
  fx.code(0x08908B, kMoveYSource);
  fx.code(0x089080, kMoveXSource);
  fx.code(0x088D68, kSpriteHitSource);
  fx.code(0x088981, kTileHitSource);
  fx.code(0x0884C8, kSparkleSource);
  fx.code(0x08F671, kPrepSource);
  fx.code(0x08FB2B, kAllocSource);
  fx.code(0x08F9BA, kRegionSource);
  fx.rom().put_bytes(0x08806F + 0x11, {0x10});
  // Invented draw tables: tile/attribute pair n is (9n + 3, 29n), offset
  // pair n is (7n - 12, 13 - 5n).
  std::vector<uint8_t> tiles, offsets;
  for (int n = 0; n < 8; ++n) {
    tiles.push_back(uint8_t(9 * n + 3));
    tiles.push_back(uint8_t(29 * n));
    offsets.push_back(uint8_t(7 * n - 12));
    offsets.push_back(uint8_t(13 - 5 * n));
  }
  fx.rom().put_bytes(0x08A551, tiles);
  fx.rom().put_bytes(0x08A561, offsets);
}

void set_up_slot(GameFixture &fx, uint8_t type, uint8_t step, uint8_t timer) {
  fx.cpu().DB = 0x08;
  fx.cpu().X = kSlot;
  fx.wram8(0x7E0C4A + kSlot, type);
  fx.wram8(0x7E0C5E + kSlot, step);
  fx.wram8(0x7E03B1 + kSlot, timer);
  fx.wram8(0x7E0BFA + kSlot, 0x40);
  fx.wram8(0x7E0C0E + kSlot, 0x01);
  fx.wram8(0x7E0C04 + kSlot, 0x60);
  fx.wram8(0x7E0C18 + kSlot, 0x01);
  fx.wram8(0x7E0C90 + kSlot, 0x10);
  fx.wram16(0x7E0090, 0x0820);
  fx.wram16(0x7E0092, 0x0A28);
}

// From the spawner's state: phases $FF, 0, 1 wait 3, 4 and 4 runs; run 12
// starts the flight at phase 6 and the phases then cycle 7, 4, 5 every 4
// runs. A run during a submodule neither counts nor moves, but sparkles.
TEST(IceRodShot, StartUpPhasesThenFlight) {
  GameFixture fx;
  load_image(fx);
  fx.start(kRows, kRowCount);
  set_up_slot(fx, 0x0B, 0xFF, 3);
  fx.wram8(0x7E0C54 + kSlot, 0);
  const uint8_t phase[] = {0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 1, 1, 1, 1, 6, 6, 6, 6, 7, 7, 7, 7, 4};
  int run = 0;
  for (uint8_t expected : phase) {
    ++run;
    if (run == 5) {  // a submodule frame in the middle of the start-up
      fx.wram8(0x7E0011, 0x01);
      EXPECT_EQ(fx.call(kShot, kM1X1), 0);
      fx.wram8(0x7E0011, 0x00);
    }
    EXPECT_EQ(fx.call(kShot, kM1X1), 0);
    EXPECT_EQ(fx.wram8(0x7E0C5E + kSlot), expected) << run;
    EXPECT_EQ(fx.wram8(0x7E0C54 + kSlot), run >= 12 ? 1 : 0) << run;
    const int moves = run >= 12 ? run - 11 : 0;
    EXPECT_EQ(fx.wram8(0x7E0C04 + kSlot), uint8_t(0x60 + moves)) << run;
    EXPECT_EQ(fx.wram8(0x7E1F02), uint8_t(moves)) << run;
  }
  EXPECT_EQ(fx.wram8(0x7E1F03), uint8_t(run + 1)) << "one sparkle run per handler run";
  EXPECT_EQ(fx.wram8(0x7E0C4A + kSlot), 0x0B);
}

// A flying shot's outcomes: off screen (freed before it moves, no sparkle),
// a sprite hit (no tile test), a tile hit, no hit.
TEST(IceRodShot, FlightOutcomes) {
  struct Case {
    uint8_t off_screen, sprite, tile;
    uint8_t type, step, timer, oam_bytes, tile_tests, sparkles, moved;
  };
  const Case cases[] = {
      {1, 1, 1, 0x00, 6, 2, 0x05, 0, 0, 0},
      {0, 1, 1, 0x11, 0, 4, 0x10, 0, 1, 1},
      {0, 0, 1, 0x11, 0, 4, 0x10, 1, 1, 1},
      {0, 0, 0, 0x0B, 6, 2, 0x05, 1, 1, 1},
  };
  for (const Case &c : cases) {
    GameFixture fx;
    load_image(fx);
    fx.start(kRows, kRowCount);
    set_up_slot(fx, 0x0B, 6, 3);
    fx.wram8(0x7E0C90 + kSlot, 0x05);
    fx.wram8(0x7E0C54 + kSlot, 1);
    fx.wram8(0x7E1F05, c.off_screen);
    fx.wram8(0x7E1F00, c.sprite);
    fx.wram8(0x7E1F01, c.tile);
    EXPECT_EQ(fx.call(kShot, kM1X1), 0);
    EXPECT_EQ(fx.wram8(0x7E0C4A + kSlot), c.type);
    EXPECT_EQ(fx.wram8(0x7E0C5E + kSlot), c.step);
    EXPECT_EQ(fx.wram8(0x7E03B1 + kSlot), c.timer);
    EXPECT_EQ(fx.wram8(0x7E0C90 + kSlot), c.oam_bytes);
    EXPECT_EQ(fx.wram8(0x7E1F02), c.tile_tests);
    EXPECT_EQ(fx.wram8(0x7E1F03), c.sparkles);
    EXPECT_EQ(fx.wram8(0x7E0C04 + kSlot), uint8_t(0x60 + c.moved));
  }
}

// The spread from its conversion: frame 0 on runs 1-4, frame 1 on runs
// 5-12, freed undrawn on run 13 (the tile byte of entry 0 shows the frame).
TEST(IceRodShot, SpreadShowsTwoFramesThenEnds) {
  {
    const GameWidth w = kM1X1;
    GameFixture fx;
    load_image(fx);
    fx.start(kRows, kRowCount);
    set_up_slot(fx, 0x11, 0, 4);
    for (int run = 1; run <= 13; ++run) {
      fx.wram8(0x7E0822, 0x00);
      fx.wram16(0x7E0090, 0x0820);
      fx.wram16(0x7E0092, 0x0A28);
      EXPECT_EQ(fx.call(kWallHit, w), 0);
      if (run <= 12) {
        EXPECT_EQ(fx.wram8(0x7E0C4A + kSlot), 0x11) << run;
        EXPECT_EQ(fx.wram8(0x7E0822), run <= 4 ? 3 : 9 * 4 + 3) << run;
      } else {
        EXPECT_EQ(fx.wram8(0x7E0C4A + kSlot), 0x00);
        EXPECT_EQ(fx.wram8(0x7E0822), 0x00) << "nothing drawn on the freeing run";
      }
    }
  }
}

// With a 16-bit index the count is the same; its last run frees the slot
// (its drawing runs are interpreted: the draw has no 16-bit-index form).
TEST(IceRodShot, SpreadWithSixteenBitIndexEndsOnTheSameRun) {
  GameFixture fx;
  load_image(fx);
  fx.start(kRows, kRowCount);
  set_up_slot(fx, 0x11, 1, 0);
  EXPECT_EQ(fx.call(kWallHit, kM1X0), 0);
  fx.expect_wram_changes(
      {{0x7E03B1 + kSlot, 0x07}, {0x7E0C4A + kSlot, 0x00}, {0x7E0C5E + kSlot, 0x02}});
}

// Frame 1 at screen ($60, $90): entry 0 visible, entry 1 off the left edge
// (hidden, its X byte kept), entry 2 at screen Y $F4 (hidden, X byte
// written), entry 3 visible; the attribute's priority bits become $20.
TEST(IceRodShot, SpreadDrawWritesFourEntries) {
  GameFixture fx;
  load_image(fx);
  fx.rom().put_bytes(0x08A559, {0x30, 0xFF, 0x31, 0x00, 0x32, 0x10, 0x33, 0xC1});
  fx.rom().put_bytes(0x08A569, {0x04, 0xF8, 0x00, 0x9C, 0x64, 0x08, 0x00, 0x10});
  fx.start(kRows, kRowCount);
  set_up_slot(fx, 0x11, 1, 0);
  fx.wram8(0x7E0BFA + kSlot, 0x90);
  fx.wram8(0x7E0824, 0x99);
  for (int i = 0; i < 4; ++i) fx.wram8(0x7E0A28 + i, 0xAA);
  fx.call(kDraw, kM1X1);
  fx.expect_wram_changes(
      {{0x7E0000, 0x90}, {0x7E0002, 0x60}, {0x7E0004, 0x04}, {0x7E0008, 0x90},
       {0x7E000A, 0x70}, {0x7E0065, 0x20}, {0x7E0820, 0x58}, {0x7E0821, 0x94},
       {0x7E0822, 0x30}, {0x7E0823, 0xEF}, {0x7E0825, 0xF0}, {0x7E0826, 0x31},
       {0x7E0827, 0x20}, {0x7E0828, 0x68}, {0x7E0829, 0xF0}, {0x7E082A, 0x32},
       {0x7E082B, 0x20}, {0x7E082C, 0x70}, {0x7E082D, 0x90}, {0x7E082E, 0x33},
       {0x7E082F, 0xE1}, {0x7E0A28, 0x00}, {0x7E0A29, 0x00}, {0x7E0A2A, 0x00},
       {0x7E0A2B, 0x00}, {0x7E1F04, 0x10}});
  EXPECT_EQ(fx.cpu().X, kSlot);
}

TEST(IceRodShot, SpreadWithItsFirstTwoEntriesHiddenFreesItself) {
  GameFixture fx;
  load_image(fx);
  fx.rom().put_bytes(0x08A561, {0xB0, 0x00, 0xB0, 0x08, 0x00, 0x00, 0x00, 0x08});
  fx.start(kRows, kRowCount);
  set_up_slot(fx, 0x11, 0, 0);
  fx.call(kDraw, kM1X1);
  EXPECT_EQ(fx.wram8(0x7E0821), 0xF0);
  EXPECT_EQ(fx.wram8(0x7E0825), 0xF0);
  EXPECT_EQ(fx.wram8(0x7E0C4A + kSlot), 0x00);
}

// The interpreter running the same code: the shot's phases and outcomes, the
// spread's runs (the 16-bit index on its freeing run), draws in both widths with entries off screen
// and the OAM region restarting after two entries.
TEST(IceRodShot, MatchesTheInterpreter) {
  struct Case {
    uint32_t pc;
    GameWidth w;
    uint8_t type, step, timer, flying, off, sprite, tile, sub;
    uint16_t oam;
  };
  const Case cases[] = {
      {kShot, kM1X1, 0x0B, 0xFF, 0, 0, 0, 0, 0, 0, 0x0820},
      {kShot, kM1X1, 0x0B, 1, 0, 0, 0, 0, 0, 0, 0x0820},
      {kShot, kM1X1, 0x0B, 5, 0, 1, 0, 0, 1, 0, 0x0820},
      {kShot, kM1X1, 0x0B, 6, 2, 1, 1, 0, 0, 0, 0x0820},
      {kShot, kM1X1, 0x0B, 6, 2, 1, 0, 1, 0, 0, 0x0820},
      {kShot, kM1X1, 0x0B, 6, 2, 1, 0, 0, 0, 1, 0x0820},
      {kWallHit, kM1X1, 0x11, 0, 0, 0, 0, 0, 0, 0, 0x0828},
      {kWallHit, kM1X0, 0x11, 1, 0, 0, 0, 0, 0, 0, 0x0820},
      {kDraw, kM0X1, 0x11, 1, 0, 0, 0, 0, 0, 0, 0x0828},
      {kDraw, kM1X1, 0x11, 0, 0, 0, 0, 0, 0, 0, 0x0820},
  };
  GameFixture fx;
  load_image(fx);
  fx.rom().put_bytes(0x08A569, {0x04, 0xF8, 0xB0, 0x00, 0xB4, 0x08, 0x00, 0xA0});
  fx.start(kRows, kRowCount);
  for (const Case &c : cases) {
    const auto set_up = [&c](GameFixture &f) {
      set_up_slot(f, c.type, c.step, c.timer);
      f.wram8(0x7E0C54 + kSlot, c.flying);
      f.wram8(0x7E1F05, c.off);
      f.wram8(0x7E1F00, c.sprite);
      f.wram8(0x7E1F01, c.tile);
      f.wram8(0x7E0011, c.sub);
      f.wram16(0x7E0090, c.oam);
      f.wram16(0x7E0092, uint16_t(0x0A20 + (c.oam - 0x0800) / 4));
    };
    EXPECT_EQ(fx.compare_with_interpreter(c.pc, c.w, set_up), "") << std::hex << c.pc;
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles()) << std::hex << c.pc;
  }
}

}  // namespace
