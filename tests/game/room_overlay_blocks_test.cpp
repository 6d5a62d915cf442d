// Room overlays: the walk of the overlay list, each 4x4 block drawn into the
// room tilemap buffer with the fixed pattern or the room's floor pattern, and
// the tile attributes of a drawn block; natively and against the interpreter
// running the same instructions.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "support/asm816.h"
#include "support/game_fixture.h"

int Dungeon_DrawRoomOverlay_M0X0(CpuState *cpu);
int Dungeon_DrawRoomOverlay_M0X1(CpuState *cpu);
int Dungeon_DrawRoomOverlay_M1X0(CpuState *cpu);
int Dungeon_DrawRoomOverlay_M1X1(CpuState *cpu);
int bank_01_F980_M0X0(CpuState *cpu);
int Dungeon_DrawRoomOverlay_Apply_M0X0(CpuState *cpu);

namespace {

constexpr uint32_t kWalk = 0x01F967, kRecord = 0x01F980, kApply = 0x01FE41;

const DispatchEntry kRows[] = {
    {kWalk,
     {Dungeon_DrawRoomOverlay_M0X0, Dungeon_DrawRoomOverlay_M0X1, Dungeon_DrawRoomOverlay_M1X0,
      Dungeon_DrawRoomOverlay_M1X1},
     0},
    {kRecord, {bank_01_F980_M0X0, nullptr, nullptr, nullptr}, 0},
    {kApply, {Dungeon_DrawRoomOverlay_Apply_M0X0, nullptr, nullptr, nullptr}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// $01:F967-$01:FA49.
const char *kDrawSource = R"(
walk:   REP #$30
        STZ $B2
        STZ $B4
        LDY $BA
        LDA [$B7],Y
        CMP #$FFFF
        BNE draw
        SEP #$30
        RTS
        .a16
        .i16
draw:   STA $00
        JSR $F980
        BRA walk
record: SEP #$20
        LDA [$B7],Y
        AND #$FC
        STA $08
        INY
        INY
        LDA [$B7],Y
        STA $04
        STZ $05
        LDA $01
        LSR A
        LSR A
        LSR A
        ROR $08
        STA $09
        INY
        STY $BA
        REP #$20
        LDA $04
        LDX $08
        CMP #$00A4
        BNE floor
        LDY #$05AA
        LDA $9B52,Y
        STA $7E2080,X
        STA $7E2082,X
        STA $7E2084,X
        STA $7E2086,X
        STA $7E2100,X
        STA $7E2102,X
        STA $7E2104,X
        STA $7E2106,X
        LDY #$063C
        LDA $9B54,Y
        STA $7E2000,X
        STA $7E2002,X
        STA $7E2004,X
        STA $7E2006,X
        LDY #$0642
        LDA $9B54,Y
        STA $7E2180,X
        STA $7E2182,X
        STA $7E2184,X
        STA $7E2186,X
        RTS
floor:  LDY $046A
        LDA $9B52,Y
        STA $7E2000,X
        STA $7E2004,X
        STA $7E2100,X
        STA $7E2104,X
        LDA $9B54,Y
        STA $7E2002,X
        STA $7E2006,X
        STA $7E2102,X
        STA $7E2106,X
        LDA $9B5A,Y
        STA $7E2080,X
        STA $7E2084,X
        STA $7E2180,X
        STA $7E2184,X
        LDA $9B5C,Y
        STA $7E2082,X
        STA $7E2086,X
        STA $7E2182,X
        STA $7E2186,X
        RTS
)";

// $01:FE41-$01:FEAB.
const char *kApplySource = R"(
        STA $08
        LDA #$0004
        STA $0A
row:    LDX $08
        LDA $7E2000,X
        STA $00
        LDA $7E2002,X
        STA $02
        LDA $7E2004,X
        STA $04
        LDA $7E2006,X
        STA $06
        LDX #$0006
tile:   LDA $00,X
        STZ $00,X
        AND #$03FE
        CMP #$00EE
        BEQ next
        CMP #$00FE
        BEQ next
        LDA #$0020
        STA $00,X
next:   DEX
        DEX
        BPL tile
        LDA $08
        LSR A
        TAX
        SEP #$20
        LDA $00
        STA $7F2000,X
        LDA $02
        STA $7F2001,X
        LDA $04
        STA $7F2002,X
        LDA $06
        STA $7F2003,X
        REP #$20
        LDA $08
        CLC
        ADC #$0080
        STA $08
        DEC $0A
        BNE row
        RTS
)";

// The invented tile-word table: the word at $9B52 + offset is $4000 + offset.
uint16_t tile_word(uint16_t offset) {
  return uint16_t(0x4000 + offset);
}

constexpr uint32_t kList = 0x7E5000;

void add_code(GameFixture &fx) {
  Asm816 draw(kWalk);
  draw.set_widths(false, false);
  ASSERT_TRUE(draw.assemble(kDrawSource) && draw.finish()) << draw.error();
  for (size_t i = 0; i < draw.bytes().size(); i++)
    fx.rom().put8(kWalk + uint32_t(i), draw.bytes()[i]);
  Asm816 apply(kApply);
  apply.set_widths(false, false);
  ASSERT_TRUE(apply.assemble(kApplySource) && apply.finish()) << apply.error();
  for (size_t i = 0; i < apply.bytes().size(); i++)
    fx.rom().put8(kApply + uint32_t(i), apply.bytes()[i]);
  for (uint16_t off = 0; off < 0x0700; off += 2) fx.rom().put16(0x009B52 + off, tile_word(off));
}

void point_at_list(GameFixture &f, const std::vector<uint8_t> &list) {
  f.cpu().DB = 0x00;
  f.wram_bytes(kList, list);
  f.wram16(0x7E00B7, uint16_t(kList));
  f.wram8(0x7E00B9, uint8_t(kList >> 16));
  f.wram16(0x7E00BA, 0x0000);
  f.wram16(0x7E00B2, 0x1111);
  f.wram16(0x7E00B4, 0x2222);
  f.wram16(0x7E046A, 0x0030);
}

TEST(RoomOverlayBlocksCode, AssembledLayoutMeetsTheEntries) {
  Asm816 draw(kWalk);
  draw.set_widths(false, false);
  ASSERT_TRUE(draw.assemble(kDrawSource) && draw.finish()) << draw.error();
  EXPECT_EQ(draw.label("record"), kRecord);
  EXPECT_EQ(draw.label("floor"), 0x01F9FAu);
  EXPECT_EQ(draw.pc(), 0x01FA4Au);
  Asm816 apply(kApply);
  apply.set_widths(false, false);
  ASSERT_TRUE(apply.assemble(kApplySource) && apply.finish()) << apply.error();
  EXPECT_EQ(apply.label("tile"), 0x01FE65u);
  EXPECT_EQ(apply.label("next"), 0x01FE7Bu);
  EXPECT_LE(apply.pc(), 0x01FEB0u);
}

class RoomOverlayBlocks : public ::testing::Test {
 protected:
  void SetUp() override {
    add_code(fx_);
    fx_.start(kRows, kRowCount);
  }
  GameFixture fx_;
};

// The 16 words of a block at tilemap offset t, row by row.
std::vector<uint16_t> block(GameFixture &fx, uint32_t t) {
  std::vector<uint16_t> words;
  for (uint32_t r = 0; r < 4; r++)
    for (uint32_t c = 0; c < 4; c++) words.push_back(fx.wram16(0x7E2000 + t + r * 0x80 + c * 2));
  return words;
}

TEST_F(RoomOverlayBlocks, BlocksAreDrawnWithTheirPatterns) {
  const uint16_t fill = tile_word(0x05AA), top = tile_word(0x063E), bottom = tile_word(0x0644);
  const uint16_t tl = tile_word(0x30), tr = tile_word(0x32), bl = tile_word(0x38),
                 br = tile_word(0x3A);
  const std::vector<uint16_t> fixed = {top,  top,  top,  top,  fill,   fill,   fill,   fill,
                                       fill, fill, fill, fill, bottom, bottom, bottom, bottom};
  const std::vector<uint16_t> floor = {tl, tr, tl, tr, bl, br, bl, br,
                                       tl, tr, tl, tr, bl, br, bl, br};
  for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
    SCOPED_TRACE(w);
    fx_.start(kRows, kRowCount);
    // Column 2 row 3 kind $A4; column 63 (byte $FD) row 10 (low bits set) kind 0;
    // column 20 row 40 kind $FF; end.
    point_at_list(fx_, {0x08, 0x0C, 0xA4, 0xFD, 0x2B, 0x00, 0x50, 0xA0, 0xFF, 0xFF, 0xFF});
    fx_.call(kWalk, w);
    EXPECT_EQ(block(fx_, 3 * 0x80 + 2 * 2), fixed);
    // Column 63 runs on into the start of the next row.
    EXPECT_EQ(fx_.wram16(0x7E2000 + 10 * 0x80 + 63 * 2), tl);
    EXPECT_EQ(fx_.wram16(0x7E2000 + 11 * 0x80 + 0), tr);
    EXPECT_EQ(fx_.wram16(0x7E2000 + 11 * 0x80 + 4), tr);
    EXPECT_EQ(block(fx_, 40 * 0x80 + 20 * 2), floor);
    EXPECT_EQ(fx_.wram16(0x7E00BA), 9);
    EXPECT_EQ(fx_.wram16(0x7E00B2), 0);
    EXPECT_EQ(fx_.wram16(0x7E00B4), 0);
    EXPECT_EQ(fx_.cpu().m, 1);
    EXPECT_EQ(fx_.cpu().x, 1);
    EXPECT_EQ(fx_.cpu().A, 0xFFFF);
    // Nothing else of the buffer moved: 16 words a block, 48 in all.
    int words = 0;
    for (const auto &[a, v] : fx_.wram_changes())
      if (a >= 0x7E2000 && a < 0x7E4000) words++;
    EXPECT_LE(words, 96);
  }
}

TEST_F(RoomOverlayBlocks, EmptyListDrawsNothing) {
  point_at_list(fx_, {0xFF, 0xFF});
  fx_.wram16(0x7E00BA, 0x0000);
  fx_.call(kWalk, kM1X1);
  fx_.expect_wram_changes({{0x7E00B2, 0}, {0x7E00B3, 0}, {0x7E00B4, 0}, {0x7E00B5, 0}});
}

TEST_F(RoomOverlayBlocks, AttributesFollowTheCharacterNumbers) {
  const uint32_t t = 5 * 0x80 + 6 * 2;
  const uint16_t words[16] = {0x80EE, 0x00EC, 0x00EF, 0x03FF, 0x04FE, 0x00FD, 0x0000, 0xFCEE,
                              0x00EE, 0x00FE, 0x01EE, 0x2020, 0x00F0, 0x00ED, 0x1CFF, 0x0001};
  for (int r = 0; r < 4; r++)
    for (int c = 0; c < 4; c++) fx_.wram16(0x7E2000 + t + r * 0x80 + c * 2, words[r * 4 + c]);
  fx_.set_width(kM0X0);
  fx_.cpu().A = uint16_t(t);
  fx_.call(kApply, kM0X0);
  for (int r = 0; r < 4; r++)
    for (int c = 0; c < 4; c++) {
      const uint16_t ch = words[r * 4 + c] & 0x03FE;
      EXPECT_EQ(fx_.wram8(0x7F2000 + t / 2 + r * 0x40 + c), ch == 0xEE || ch == 0xFE ? 0 : 0x20)
          << r << "," << c;
    }
  EXPECT_EQ(fx_.wram16(0x7E000A), 0);
  EXPECT_EQ(fx_.wram16(0x7E0008), t + 4 * 0x80);
}

TEST_F(RoomOverlayBlocks, MatchesTheInterpreter) {
  const auto list = [](GameFixture &f) {
    point_at_list(f, {0x00, 0x00, 0x00, 0x08, 0x0C, 0xA4, 0xFE, 0xFF, 0x07, 0x50, 0xA0, 0x01, 0xFF,
                      0xFF, 0xFF});
    f.wram16(0x7E00BA, 0x0003);
  };
  for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
    SCOPED_TRACE(w);
    EXPECT_EQ(fx_.compare_with_interpreter(kWalk, w, list), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
  const auto record = [&list](GameFixture &f) {
    list(f);
    f.set_width(kM0X0);
    f.cpu().Y = 0x0006;
    f.wram16(0x7E0000, 0xA050);
  };
  EXPECT_EQ(fx_.compare_with_interpreter(kRecord, kM0X0, record), "");
  EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  const auto apply = [](GameFixture &f) {
    for (uint32_t a = 0; a < 0x400; a += 2) f.wram16(0x7E2300 + a, uint16_t(a * 0x3B + 0xE0));
    f.set_width(kM0X0);
    f.cpu().A = 0x0304;
    f.cpu().D = 0x0001;
  };
  EXPECT_EQ(fx_.compare_with_interpreter(kApply, kM0X0, apply), "");
  EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
}

}  // namespace
