// The explosion drawer: one OAM entry per piece from the tile, offset and
// high-table ROM tables, skipped pieces, the attribute mask, the offset
// counter's high byte and the 16-bit-index quirk of the saved offset; exact
// results and the interpreter running the same code.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/game_fixture.h"

int AncillaDraw_Explosion_M1X0(CpuState *cpu);
int AncillaDraw_Explosion_M1X1(CpuState *cpu);

namespace {

constexpr uint32_t kDraw = 0x08A7AB;

const DispatchEntry kRows[] = {
    {kDraw, {nullptr, nullptr, AncillaDraw_Explosion_M1X0, AncillaDraw_Explosion_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

const char *kDrawSource = R"(
piece:  LDA $9D10,X
        CMP #$FF
        BEQ next
        STX $72
        REP #$20
        STZ $74
        LDA $06
        ASL A
        ASL A
        CLC
        ADC $04
        CLC
        ADC #$9D7C
        STA $00
        INC A
        INC A
        STA $02
        LDA ($00)
        CLC
        ADC $0C
        STA $00
        LDA ($02)
        CLC
        ADC $0E
        STA $02
        SEP #$20
        LDX $72
        JSR $F702
        LDA $9D10,X
        STA ($90),Y
        INY
        LDA $9D11,X
        AND #$C1
        ORA $65
        ORA $0B
        STA ($90),Y
        INY
        STY $72
        STX $73
        TYA
        SEC
        SBC #$04
        LSR A
        LSR A
        TAY
        TXA
        LSR A
        TAX
        LDA $9E54,X
        ORA $75
        STA ($92),Y
        LDX $73
        LDY $72
next:   INX
        INX
        INC $06
        LDA $06
        CMP $08
        BNE piece
        RTS
)";

// Stand-in placer: X byte, Y byte, X bit 8 in $75, a 16-bit accumulator
// below $100 on return.
const char *kPlaceSource = R"(
        LDA #$00
        XBA
        LDA $02
        STA ($90),Y
        INY
        LDA $00
        STA ($90),Y
        INY
        LDA $03
        AND #$01
        STA $75
        RTS
)";

void load_image(GameFixture &fx) {
  fx.code(kDraw, kDrawSource);
  fx.code(0x08F702, kPlaceSource);
}

// Pieces 1 to 3 of a frame whose offsets start 8 bytes in, tile entries from
// index 2: piece 1 drawn, piece 2 empty ($FF), piece 3 drawn.
void fill_tables(GameFixture &fx) {
  fx.rom().put_bytes(0x089D12, {0x20, 0xFF, 0xFF, 0x3E, 0x22, 0x40});
  fx.rom().put_bytes(0x089D88, {0xF8, 0xFF, 0x04, 0x00});  // piece 1: -8, +4
  fx.rom().put_bytes(0x089D90, {0x10, 0x00, 0xF0, 0xFF});  // piece 3: +16, -16
  fx.rom().put_bytes(0x089E55, {0x02, 0x00, 0x02});
}

void set_up_run(GameFixture &fx, uint16_t y) {
  fx.cpu().DB = 0x08;
  fx.cpu().X = 0x0002;
  fx.cpu().Y = y;
  fx.wram16(0x7E0004, 0x0008);
  fx.wram8(0x7E0006, 0x01);
  fx.wram8(0x7E0008, 0x04);
  fx.wram8(0x7E000B, 0x02);
  fx.wram16(0x7E000C, 0x0050);
  fx.wram16(0x7E000E, 0x0100);
  fx.wram8(0x7E0065, 0x20);
  fx.wram16(0x7E0090, 0x0800);
  fx.wram16(0x7E0092, 0x0A20);
}

TEST(ExplosionDraw, WritesDrawnPiecesAndSkipsEmptyOnes) {
  GameFixture fx;
  load_image(fx);
  fill_tables(fx);
  fx.start(kRows, kRowCount);
  set_up_run(fx, 0x0004);
  fx.call(kDraw, kM1X1);
  // Piece 1 at ($0104, $0048) with X bit 8 in its high-table byte; the attribute
  // keeps only bits 7, 6, 0 of $FF; piece 2 takes no entry; piece 3 at ($00F0,
  // $0060) in the next entry.
  fx.expect_wram_changes({{0x7E0000, 0x60}, {0x7E0002, 0xF0}, {0x7E0006, 0x04},
                          {0x7E0072, 0x0C}, {0x7E0073, 0x06}, {0x7E0804, 0x04},
                          {0x7E0805, 0x48}, {0x7E0806, 0x20}, {0x7E0807, 0xE3},
                          {0x7E0808, 0xF0}, {0x7E0809, 0x60}, {0x7E080A, 0x22},
                          {0x7E080B, 0x62}, {0x7E0A21, 0x03}, {0x7E0A22, 0x02}});
  EXPECT_EQ(fx.cpu().X & 0xFF, 0x08);
  EXPECT_EQ(fx.cpu().Y & 0xFF, 0x0C);
}

struct Case {
  const char *name;
  GameWidth width;
  uint16_t y;
  uint8_t first, stop, counter_high;
};

// Both widths: a plain run, an entry offset that is not a multiple of 4, the
// counter's high byte moving the offsets by 1 KB, and a full 256-piece wrap.
TEST(ExplosionDraw, MatchesTheInterpreterOnBothWidths) {
  const Case cases[] = {
      {"plain 8-bit", kM1X1, 0x0004, 1, 4, 0},       {"plain 16-bit", kM1X0, 0x0004, 1, 4, 0},
      {"odd offset 8-bit", kM1X1, 0x0007, 1, 4, 0},  {"odd offset 16-bit", kM1X0, 0x0007, 1, 4, 0},
      {"high counter", kM1X1, 0x0004, 1, 4, 1},      {"16-bit high counter", kM1X0, 0x0004, 1, 4, 1},
      {"wrap 8-bit", kM1X1, 0x0000, 3, 3, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    GameFixture fx;
    load_image(fx);
    fill_tables(fx);
    // Offsets 1 KB further on, tile entries everywhere else filled.
    fx.rom().put_bytes(0x089D88 + 0x400, {0x20, 0x00, 0x30, 0x00});
    fx.rom().put_bytes(0x089D90 + 0x400, {0x40, 0x00, 0x50, 0x00});
    auto set_up = [&](GameFixture &g) {
      set_up_run(g, c.y);
      g.wram8(0x7E0006, c.first);
      g.wram8(0x7E0007, c.counter_high);
      g.wram8(0x7E0008, c.stop);
    };
    fx.start(kRows, kRowCount);
    EXPECT_EQ(fx.compare_with_interpreter(kDraw, c.width, set_up), "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
    EXPECT_EQ(fx.wram8(0x7E0006), c.stop);
  }
}

// With 16-bit index registers the saved offset's high byte is overwritten by
// the saved tile index: the second piece lands 256 x (low byte of X) further.
TEST(ExplosionDraw, SixteenBitIndexReloadsOffsetWithTileIndexAsHighByte) {
  GameFixture fx;
  load_image(fx);
  fx.rom().put_bytes(0x089D12, {0x20, 0x00, 0x22, 0x00});
  fx.start(kRows, kRowCount);
  set_up_run(fx, 0x0004);
  fx.wram8(0x7E0006, 0x01);
  fx.wram8(0x7E0008, 0x03);
  fx.call(kDraw, kM1X0);
  EXPECT_EQ(fx.wram8(0x7E0806), 0x20);
  // After piece 1: Y = $0008 saved, X = $0002 saved over its high byte, so
  // piece 2 goes to offset $0208 (tile byte at $0A0A); after piece 2 the
  // saved X = $0004 becomes the high byte again.
  EXPECT_EQ(fx.wram8(0x7E080A), 0x00);
  EXPECT_EQ(fx.wram8(0x7E0A0A), 0x22);
  EXPECT_EQ(fx.cpu().Y, 0x040C);
  EXPECT_EQ(fx.cpu().X, 0x0006);
}

}  // namespace
