// The wall-hit sparks: the clink spark's and the sword spark's steps, timers
// and freeing run, and the drawing of a step's pieces from the ROM tables,
// with exact results for chosen cases and the interpreter running the same
// code.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/game_fixture.h"

int Ancilla06_WallHit_M1X0(CpuState *cpu);
int Ancilla06_WallHit_M1X1(CpuState *cpu);
int Ancilla_SwordWallHit_M1X0(CpuState *cpu);
int Ancilla_SwordWallHit_M1X1(CpuState *cpu);
int WallHit_Draw_M0X1(CpuState *cpu);
int WallHit_Draw_M1X1(CpuState *cpu);

namespace {

constexpr uint32_t kClink = 0x0893E8, kSword = 0x0893FF, kDraw = 0x0894DF;

const DispatchEntry kRows[] = {
    {kClink, {nullptr, nullptr, Ancilla06_WallHit_M1X0, Ancilla06_WallHit_M1X1}, 0},
    {kSword, {nullptr, nullptr, Ancilla_SwordWallHit_M1X0, Ancilla_SwordWallHit_M1X1}, 0},
    {kDraw, {nullptr, WallHit_Draw_M0X1, nullptr, WallHit_Draw_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

const char *kHandlersSource = R"(
        DEC $039F,X
        BPL draw
        LDA $0C5E,X
        INC A
        CMP #$05
        BEQ kill
        STA $0C5E,X
        LDA #$01
        STA $039F,X
        BRA draw
        JSR $8AB9
        DEC $03B1,X
        BPL draw
        LDA $0C5E,X
        INC A
        CMP #$08
        BEQ kill
        STA $0C5E,X
        LDA #$01
        STA $03B1,X
        BRA draw
kill:   BRL $E5D8
draw:   BRL $94DF
)";
const char *kDrawSource = R"(
        JSR $F671
        REP #$20
        LDA $00
        STA $04
        LDA $02
        STA $06
        SEP #$20
        LDA #$03
        STA $08
        PHX
        LDA $0C5E,X
        ASL A
        ASL A
        TAX
        LDY #$00
piece:  LDA $941F,X
        BEQ next
        PHX
        TXA
        ASL A
        TAX
        REP #$20
        LDA $945F,X
        CLC
        ADC $04
        STA $00
        LDA $949F,X
        CLC
        ADC $06
        STA $02
        SEP #$20
        PLX
        JSR $F6E1
        LDA $941F,X
        STA ($90),Y
        INY
        LDA $943F,X
        AND #$CF
        ORA $65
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
next:   JSR $F9BA
        INX
        DEC $08
        BPL piece
        PLX
        RTS
)";

// Stand-in callees, interpreted on both sides: the guard mark; the screen
// position (16-bit Y and X less a camera of $0100) with priority bits $20;
// the position bytes of a piece (hidden with Y $F0 when a high byte is set);
// the OAM region restarting at $0820 once the pointer stands at $0828 + 4.
const char *kMarkSource = "LDA #$03\nSTA $0FDC\nRTS";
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
const char *kPositionSource = R"(
        LDA $01
        ORA $03
        BNE hide
        LDA $02
        STA ($90),Y
        LDA $00
        BRA put
hide:   LDA #$F0
put:    INY
        STA ($90),Y
        INY
        RTS
)";
const char *kRegionSource = R"(
        LDA $90
        CMP #$28
        BNE keep
        CPY #$04
        BNE keep
        LDY #$00
        LDA #$20
        STA $90
        LDA #$28
        STA $92
keep:   RTS
)";
const char *kFreeSource = "STZ $0C4A,X\nRTS";

constexpr int kSlot = 4;

void load_image(GameFixture &fx) {
  fx.code(kClink, kHandlersSource);
  fx.code(kDraw, kDrawSource);
  fx.code(0x088AB9, kMarkSource);
  fx.code(0x08F671, kPrepSource);
  fx.code(0x08F6E1, kPositionSource);
  fx.code(0x08F9BA, kRegionSource);
  fx.code(0x08E5D8, kFreeSource);
  // Invented tables: tile n is 3n + 7 (never 0), attribute n is 17n,
  // offset word n is 5n - 60.
  std::vector<uint8_t> tiles, attrs, offsets;
  for (int n = 0; n < 32; ++n) {
    tiles.push_back(uint8_t(3 * n + 7));
    attrs.push_back(uint8_t(17 * n));
  }
  for (int n = 0; n < 64; ++n) {
    const uint16_t w = uint16_t(5 * n - 60);
    offsets.push_back(uint8_t(w));
    offsets.push_back(uint8_t(w >> 8));
  }
  fx.rom().put_bytes(0x08941F, tiles);
  fx.rom().put_bytes(0x08943F, attrs);
  fx.rom().put_bytes(0x08945F, offsets);
}

void set_up_slot(GameFixture &fx, uint16_t x, uint16_t y, uint8_t step) {
  fx.cpu().DB = 0x08;
  fx.cpu().X = kSlot;
  fx.wram8(0x7E0C4A + kSlot, 0x06);
  fx.wram8(0x7E0BFA + kSlot, uint8_t(y));
  fx.wram8(0x7E0C0E + kSlot, uint8_t(y >> 8));
  fx.wram8(0x7E0C04 + kSlot, uint8_t(x));
  fx.wram8(0x7E0C18 + kSlot, uint8_t(x >> 8));
  fx.wram8(0x7E0C5E + kSlot, step);
  fx.wram16(0x7E0090, 0x0820);
  fx.wram16(0x7E0092, 0x0A28);
}

// Step 2's pieces: 0 and 2 drawn, 1 and 3 skipped (tile 0); piece 2's X
// offset carries it past 255 on screen, so it is hidden but still takes an
// entry; the attribute $FF loses its priority bits to $20.
TEST(WallHitSparks, DrawsTheStepsPiecesAndSkipsEmptyOnes) {
  GameFixture fx;
  load_image(fx);
  fx.rom().put_bytes(0x08941F + 8, {0x41, 0x00, 0x42, 0x00});
  fx.rom().put_bytes(0x08943F + 8, {0xFF, 0x00, 0x01, 0x00});
  fx.rom().put_bytes(0x08945F + 16, {0xFC, 0xFF, 0, 0, 0x02, 0x00, 0, 0});
  fx.rom().put_bytes(0x08949F + 16, {0x08, 0x00, 0, 0, 0x30, 0x00, 0, 0});
  fx.start(kRows, kRowCount);
  set_up_slot(fx, 0x01E0, 0x0150, 2);
  fx.wram8(0x7E0A28, 0xAA);
  fx.wram8(0x7E0A29, 0xAA);
  fx.call(kDraw, kM1X1);
  fx.expect_wram_changes({{0x7E0000, 0x52}, {0x7E0002, 0x10}, {0x7E0003, 0x01},
                          {0x7E0004, 0x50}, {0x7E0006, 0xE0}, {0x7E0008, 0xFF},
                          {0x7E0065, 0x20}, {0x7E0820, 0xE8}, {0x7E0821, 0x4C},
                          {0x7E0822, 0x41}, {0x7E0823, 0xEF}, {0x7E0825, 0xF0},
                          {0x7E0826, 0x42}, {0x7E0827, 0x21}, {0x7E0A28, 0x00},
                          {0x7E0A29, 0x00}});
  EXPECT_EQ(fx.cpu().X, kSlot);
  EXPECT_EQ(fx.cpu().Y, 8);
}

// Runs of a handler from its spawned state: the step drawn on each run (the
// tile of its piece 0 in the first entry), then the run that frees the slot.
struct Life {
  uint32_t handler;
  uint8_t step, timer;
  std::vector<uint8_t> steps_drawn;
};

TEST(WallHitSparks, HandlersStepThroughTheirAnimationAndFreeTheSlot) {
  const Life lives[] = {
      {kClink, 0, 1, {0, 1, 1, 2, 2, 3, 3, 4, 4}},
      {kSword, 5, 1, {5, 6, 6, 7, 7}},
      {kClink, 4, 0, {}},
      {kClink, 3, 0x81, {4, 4}},
  };
  for (const Life &l : lives) {
    GameFixture fx;
    load_image(fx);
    fx.start(kRows, kRowCount);
    set_up_slot(fx, 0x0140, 0x0130, l.step);
    fx.wram8(0x7E039F + kSlot, l.timer);
    fx.wram8(0x7E03B1 + kSlot, l.timer);
    for (size_t run = 0; run <= l.steps_drawn.size(); ++run) {
      fx.wram8(0x7E0822, 0x00);
      fx.wram8(0x7E0FDC, 0x00);
      EXPECT_EQ(fx.call(l.handler, kM1X1), 0);
      if (l.handler == kSword) {
        EXPECT_EQ(fx.wram8(0x7E0FDC), 0x03) << run;
      }
      if (run < l.steps_drawn.size()) {
        EXPECT_EQ(fx.wram8(0x7E0C4A + kSlot), 0x06) << run;
        EXPECT_EQ(fx.wram8(0x7E0822), uint8_t(3 * 4 * l.steps_drawn[run] + 7)) << run;
      } else {
        EXPECT_EQ(fx.wram8(0x7E0C4A + kSlot), 0x00) << run;
        EXPECT_EQ(fx.wram8(0x7E0822), 0x00) << "nothing drawn on the freeing run";
      }
      fx.wram16(0x7E0090, 0x0820);
    }
  }
}

// The interpreter running the same code: every variant, freeing and drawing
// runs, a piece off screen and the OAM region restarting after one piece.
TEST(WallHitSparks, MatchesTheInterpreter) {
  struct Case {
    uint32_t pc;
    GameWidth w;
    uint8_t step, timer;
    uint16_t x, oam;
  };
  const Case cases[] = {
      {kClink, kM1X1, 0, 1, 0x0140, 0x0820}, {kClink, kM1X1, 2, 0, 0x0140, 0x0828},
      {kClink, kM1X0, 4, 0, 0x0140, 0x0820}, {kClink, kM1X0, 1, 5, 0x0140, 0x0820},
      {kSword, kM1X1, 7, 0, 0x0140, 0x0820}, {kSword, kM1X1, 5, 0x80, 0x01F8, 0x0820},
      {kSword, kM1X0, 6, 0, 0x0140, 0x0820}, {kDraw, kM0X1, 3, 0, 0x0108, 0x0828},
      {kDraw, kM1X1, 7, 0, 0x01FC, 0x0820},
  };
  GameFixture fx;
  load_image(fx);
  fx.start(kRows, kRowCount);
  for (const Case &c : cases) {
    const auto set_up = [&c](GameFixture &f) {
      set_up_slot(f, c.x, 0x0160, c.step);
      f.wram8(0x7E039F + kSlot, c.timer);
      f.wram8(0x7E03B1 + kSlot, c.timer);
      f.wram16(0x7E0090, c.oam);
      f.wram16(0x7E0092, uint16_t(0x0A20 + (c.oam - 0x0800) / 4));
    };
    EXPECT_EQ(fx.compare_with_interpreter(c.pc, c.w, set_up), "") << std::hex << c.pc;
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles()) << std::hex << c.pc;
  }
}

}  // namespace
