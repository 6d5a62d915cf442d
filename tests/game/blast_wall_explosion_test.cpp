// The blast-wall explosion: the two slots' shared chain, its restarts with
// the blasts pushed apart and the explosion sound, the drawing of the
// selected group's blasts and the end; the preparation of one blast for the
// explosion drawer; exact results and the interpreter running the same code.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/game_fixture.h"

int Ancilla33_BlastWallExplosion_M1X1(CpuState *cpu);
int AncillaDraw_BlastWallBlast_M1X1(CpuState *cpu);

namespace {

constexpr uint32_t kHandler = 0x08A60E, kBlast = 0x08A756;

const DispatchEntry kRows[] = {
    {kHandler, {nullptr, nullptr, nullptr, Ancilla33_BlastWallExplosion_M1X1}, 0},
    {kBlast, {nullptr, nullptr, nullptr, AncillaDraw_BlastWallBlast_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

const char *kHandlerSource = R"(
        LDA $11
        BNE todraw
        LDA $7F0000,X
        BEQ watch
        LDA $7F0008,X
        DEC A
        STA $7F0008,X
        BNE todraw
        LDA $7F0000,X
        INC A
        STA $7F0000,X
        BEQ nofire
        CMP #$09
        BCS nofire
        PHX
        TXA
        ASL A
        ASL A
        STA $04
        LDY #$0A
        LDA #$32
        JSL $099031
        PLX
nofire: LDA $7F0000,X
        CMP #$0B
        BNE reload
        LDA #$00
        STA $7F0000,X
        STA $7F0008,X
        BRA todraw
reload: LDA #$03
        STA $7F0008,X
todraw: JMP draw
watch:  TXA
        EOR #$01
        TAX
        LDA $7F0000,X
        CMP #$06
        BNE todraw
        LDA $7F0008,X
        CMP #$02
        BNE todraw
        LDA $0C5E
        INC A
        CMP #$07
        BCS todraw
        STA $0C5E
        LDA $0380
        TAX
        LDA #$01
        STA $7F0000,X
        LDA #$03
        STA $7F0008,X
        PHX
        STA $06
move:   STZ $00
        STZ $01
        STZ $02
        STZ $03
        LDA $0380
        ASL A
        ASL A
        ORA $06
        ASL A
        TAX
        LDA $06
        AND #$02
        BEQ plus
        REP #$20
        LDA #$FFF3
        BRA have
plus:   REP #$20
        LDA #$000D
have:   PHA
        SEP #$20
        LDA $7F001C
        CMP #$04
        REP #$20
        PLA
        BCS alongy
        STA $02
        BRA add
alongy: STA $00
add:    LDA $7F0020,X
        CLC
        ADC $00
        STA $7F0020,X
        LDA $7F0030,X
        CLC
        ADC $02
        STA $7F0030,X
        SEC
        SBC $E2
        STA $72
        SEP #$20
        LDA $73
        BNE next
        LDA $72
        JSR $F624
        ORA #$0C
        STA $012E
next:   DEC $06
        BPL move
        PLX
draw:   LDA $0380
        TAX
        LDA $7F0000,X
        BEQ endtest
        TXA
        ASL A
        ASL A
        ORA #$03
        TAY
blast:  PHY
        PHX
        TYA
        ASL A
        TAX
        REP #$20
        LDA $7F0020,X
        STA $00
        LDA $7F0030,X
        STA $02
        SEP #$20
        PLX
        PLY
        JSR $A756
        DEY
        TYA
        AND #$03
        CMP #$03
        BNE blast
endtest: LDA $0C5E
        CMP #$06
        BNE done
        LDA $7F0001
        ORA $7F0000
        BNE done
        STZ $0C4A
        STZ $0C4B
        STZ $0112
done:   LDX $0FA0
        RTS
)";
const char *kBlastSource = R"(
        PHX
        PHY
        LDA #$30
        STA $65
        STZ $64
        LDA $7F0000,X
        TAX
        LDA $9E93,X
        STA $08
        LDA $954E,X
        TAX
        LDA $9E8A,X
        ASL A
        TAX
        ASL A
        STA $04
        STZ $05
        STZ $0A
        LDA #$32
        STA $0B
        STZ $06
        STZ $07
        LDA #$18
        LDY $0FB3
        BEQ rega
        JSL $0DBA8C
        BRA origin
rega:   JSL $0DBA80
origin: REP #$20
        LDA $00
        SEC
        SBC $E8
        STA $0C
        LDA $02
        SEC
        SBC $E2
        STA $0E
        SEP #$20
        LDY #$00
        JSR $A7AB
        PLY
        PLX
        RTS
)";

// Stand-in callees, interpreted on both sides. The fireball spawner counts
// its calls in $1F10 and keeps scratch_04 in $1F11; the pan is screen X / 32
// in bits 4-6; the allocators count their calls in $1F12 (region D) and
// $1F13 (region A); the explosion drawer counts its calls in $1F14 and keeps
// the piece count, X and the origin's screen X low byte in $1F15-$1F17.
const char *kFireballSource = "INC $1F10\nLDA $04\nSTA $1F11\nRTL";
const char *kPanSource = "LSR A\nAND #$70\nRTS";
const char *kRegionDSource = "INC $1F12\nRTL";
const char *kRegionASource = "INC $1F13\nRTL";
const char *kExplosionSource = "INC $1F14\nLDA $08\nSTA $1F15\nSTX $1F16\nLDA $0E\nSTA $1F17\nRTS";

void load_image(GameFixture &fx) {
  fx.code(kHandler, kHandlerSource);
  fx.code(kBlast, kBlastSource);
  fx.code(0x099031, kFireballSource);
  fx.code(0x08F624, kPanSource);
  fx.code(0x0DBA8C, kRegionDSource);
  fx.code(0x0DBA80, kRegionASource);
  fx.code(0x08A7AB, kExplosionSource);
  // Invented tables by chain count c: c + 1 pieces, frame c / 2, first
  // piece 3 x frame.
  std::vector<uint8_t> pieces, frames, first;
  for (int c = 0; c < 12; ++c) {
    pieces.push_back(uint8_t(c + 1));
    frames.push_back(uint8_t(c / 2));
    first.push_back(uint8_t(3 * c));
  }
  fx.rom().put_bytes(0x089E93, pieces);
  fx.rom().put_bytes(0x08954E, frames);
  fx.rom().put_bytes(0x089E8A, std::vector<uint8_t>(first.begin(), first.begin() + 9));
}

// The spawner's state: slot 0's chain started, blasts 0-3 of group 0 in a
// row along X on screen.
void spawn(GameFixture &fx, uint8_t orientation) {
  fx.cpu().DB = 0x08;
  fx.wram8(0x7E0C4A, 0x33);
  fx.wram8(0x7E0C4B, 0x33);
  fx.wram8(0x7E0112, 0x01);
  fx.wram8(0x7F0000, 0x01);
  fx.wram8(0x7F0008, 0x03);
  fx.wram8(0x7F001C, orientation);
  for (int e = 0; e < 4; ++e) {
    fx.wram16(0x7F0020 + 2 * e, uint16_t(0x0180 + 0x10 * e));
    fx.wram16(0x7F0030 + 2 * e, uint16_t(0x0140 + 0x10 * e));
  }
  fx.wram16(0x7E00E2, 0x0100);
  fx.wram16(0x7E00E8, 0x0100);
}

int run_slot(GameFixture &fx, int slot) {
  fx.wram8(0x7E0FA0, uint8_t(slot));
  fx.cpu().X = uint16_t(slot);
  return fx.call(kHandler, kM1X1);
}

// Left to itself from the spawner's state: six restarts, 37 fireballs, the
// blasts 78 pixels further out, and both slots freed on the 126th frame.
TEST(BlastWallExplosion, RunsSixRestartsAndEndsOnFrame126) {
  GameFixture fx;
  load_image(fx);
  fx.start(kRows, kRowCount);
  spawn(fx, 0);
  int frame = 0;
  while (fx.wram8(0x7E0C4A) != 0 && frame < 400) {
    ++frame;
    EXPECT_EQ(run_slot(fx, 0), 0);
    EXPECT_EQ(run_slot(fx, 1), 0);
    EXPECT_EQ(fx.cpu().X, 1);
  }
  EXPECT_EQ(frame, 126);
  EXPECT_EQ(fx.wram8(0x7E0C4B), 0x00);
  EXPECT_EQ(fx.wram8(0x7E0112), 0x00);
  EXPECT_EQ(fx.wram8(0x7E0C5E), 6);
  EXPECT_EQ(fx.wram8(0x7E1F10), 37);
  EXPECT_EQ(fx.wram8(0x7E1F11), 0x00) << "slot 0's chain: offset 0";
  const uint16_t x_after[] = {0x0140 + 78, 0x0150 + 78, 0x0160 - 78, 0x0170 - 78};
  for (int e = 0; e < 4; ++e) {
    EXPECT_EQ(fx.wram16(0x7F0030 + 2 * e), x_after[e]) << e;
    EXPECT_EQ(fx.wram16(0x7F0020 + 2 * e), 0x0180 + 0x10 * e) << e;
  }
}

// While a submodule runs nothing counts, but both slots draw the four blasts.
TEST(BlastWallExplosion, SubmoduleFreezesTheChainButNotTheDrawing) {
  GameFixture fx;
  load_image(fx);
  fx.start(kRows, kRowCount);
  spawn(fx, 0);
  fx.wram8(0x7E0011, 0x01);
  for (int i = 0; i < 5; ++i) {
    run_slot(fx, 0);
    run_slot(fx, 1);
  }
  EXPECT_EQ(fx.wram8(0x7F0000), 0x01);
  EXPECT_EQ(fx.wram8(0x7F0008), 0x03);
  EXPECT_EQ(fx.wram8(0x7E1F14), 40);
  EXPECT_EQ(fx.wram8(0x7E1F13), 40) << "region A while oam_order_flag is 0";
}

// A restart of group 1 along Y: entries 4-7 move, slot 1's chain restarts,
// the sound pans from the last on-screen blast (j = 3 is off screen).
TEST(BlastWallExplosion, RestartMovesTheSelectedGroupAndPansTheSound) {
  GameFixture fx;
  load_image(fx);
  fx.start(kRows, kRowCount);
  spawn(fx, 4);
  fx.wram8(0x7F0000, 0x00);
  fx.wram8(0x7F0001, 0x00);
  fx.wram8(0x7E0380, 0x01);
  fx.wram8(0x7E0C5E, 0x02);
  fx.wram8(0x7F0000, 0x06);  // slot 0 stands at count 6, timer 2
  fx.wram8(0x7F0008, 0x02);
  const uint16_t xs[] = {0x01A0, 0x0120, 0x01E0, 0x0210};
  for (int j = 0; j < 4; ++j) {
    fx.wram16(0x7F0028 + 2 * j, uint16_t(0x0100 + j));
    fx.wram16(0x7F0038 + 2 * j, xs[j]);
  }
  fx.wram8(0x7E012E, 0x55);
  EXPECT_EQ(run_slot(fx, 1), 0);
  EXPECT_EQ(fx.wram8(0x7E0C5E), 0x03);
  EXPECT_EQ(fx.wram8(0x7F0001), 0x01);
  EXPECT_EQ(fx.wram8(0x7F0009), 0x03);
  const uint16_t ys[] = {0x0100 + 13, 0x0101 + 13, 0x0102 - 13, 0x0103 - 13};
  for (int j = 0; j < 4; ++j) {
    EXPECT_EQ(fx.wram16(0x7F0028 + 2 * j), ys[j]) << j;
    EXPECT_EQ(fx.wram16(0x7F0038 + 2 * j), xs[j]) << j;
  }
  EXPECT_EQ(fx.wram8(0x7E012E), uint8_t((0xA0 >> 1 & 0x70) | 0x0C)) << "blast 0 pans last";
  EXPECT_EQ(fx.wram8(0x7E1F14), 4) << "group 1 drawn: its chain runs";
}

TEST(BlastWallExplosion, SeventhRestartIsRefusedAndOffScreenRestartIsSilent) {
  for (uint8_t step : {6, 2}) {
    GameFixture fx;
    load_image(fx);
    fx.start(kRows, kRowCount);
    spawn(fx, 0);
    fx.wram8(0x7E0C5E, step);
    fx.wram8(0x7F0000, 0x06);
    fx.wram8(0x7F0008, 0x02);
    fx.wram16(0x7E00E2, 0x0300);  // every blast left of the screen
    fx.wram8(0x7E012E, 0x55);
    run_slot(fx, 1);
    EXPECT_EQ(fx.wram8(0x7E012E), 0x55);
    EXPECT_EQ(fx.wram8(0x7E0C5E), step == 6 ? 6 : 3);
    EXPECT_EQ(fx.wram8(0x7F0000), step == 6 ? 6 : 1);
  }
}

// One blast: the frame's pieces from the chain count, X = 2n, scratch_04 =
// 4n, the origin on screen and the region by oam_order_flag.
TEST(BlastWallExplosion, BlastPreparesTheExplosionDrawer) {
  GameFixture fx;
  load_image(fx);
  fx.start(kRows, kRowCount);
  fx.cpu().DB = 0x08;
  fx.wram8(0x7F0001, 0x05);  // count 5: 6 pieces, frame 2, first piece 6
  fx.wram16(0x7E0000, 0x0123);
  fx.wram16(0x7E0002, 0x0177);
  fx.wram16(0x7E00E2, 0x0100);
  fx.wram16(0x7E00E8, 0x0100);
  fx.wram8(0x7E0FB3, 0x01);
  fx.cpu().X = 1;
  fx.cpu().Y = 6;
  EXPECT_EQ(fx.call(kBlast, kM1X1), 0);
  fx.expect_wram_changes({{0x7E0004, 0x18}, {0x7E0008, 0x06}, {0x7E000B, 0x32},
                          {0x7E000C, 0x23}, {0x7E000E, 0x77}, {0x7E0065, 0x30},
                          {0x7E1F12, 0x01}, {0x7E1F14, 0x01}, {0x7E1F15, 0x06},
                          {0x7E1F16, 0x0C}, {0x7E1F17, 0x77}});
  EXPECT_EQ(fx.cpu().X, 1);
  EXPECT_EQ(fx.cpu().Y, 6);
}

// The interpreter running the same code over chain, watch, restart, drawing
// and end states of both slots.
TEST(BlastWallExplosion, MatchesTheInterpreter) {
  struct Case {
    int slot;
    uint8_t c0, t0, c1, t1, step, group, sub, orient;
  };
  const Case cases[] = {
      {0, 1, 3, 0, 0, 0, 0, 0, 0}, {0, 1, 1, 0, 0, 0, 0, 0, 0}, {0, 8, 1, 0, 0, 0, 0, 0, 0},
      {0, 0x0A, 1, 0, 0, 0, 0, 0, 0}, {0, 0xFF, 1, 0, 0, 0, 0, 0, 0},
      {1, 6, 2, 0, 0, 0, 0, 0, 0}, {1, 6, 2, 0, 0, 3, 0, 0, 5}, {0, 0, 0, 6, 2, 1, 1, 0, 0},
      {1, 6, 2, 0, 0, 6, 0, 0, 0}, {0, 0, 0, 0, 0, 6, 0, 0, 0}, {0, 4, 1, 0, 0, 0, 0, 1, 0},
  };
  GameFixture fx;
  load_image(fx);
  fx.start(kRows, kRowCount);
  for (const Case &c : cases) {
    const auto set_up = [&c](GameFixture &f) {
      spawn(f, c.orient);
      f.wram8(0x7F0000, c.c0);
      f.wram8(0x7F0008, c.t0);
      f.wram8(0x7F0001, c.c1);
      f.wram8(0x7F0009, c.t1);
      f.wram8(0x7E0C5E, c.step);
      f.wram8(0x7E0380, c.group);
      f.wram8(0x7E0011, c.sub);
      f.wram8(0x7E0FA0, uint8_t(c.slot));
      f.cpu().X = uint16_t(c.slot);
    };
    EXPECT_EQ(fx.compare_with_interpreter(kHandler, kM1X1, set_up), "") << c.slot << int(c.c0);
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles()) << c.slot << int(c.c0);
  }
}

}  // namespace
