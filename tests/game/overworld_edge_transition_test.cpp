// The overworld's area-edge transition start and the new area's graphics bytes
// and screen size. The callees of other subsystems are stand-ins run by the
// interpreter that count their calls in work RAM ($1F80 up); the world tables
// are invented: cell c (row c / 8, column c % 8) is its own area, 512 pixels a
// side.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/asm816.h"
#include "support/game_fixture.h"

int OverworldHandleTransitions_M0X1(CpuState *cpu);
int OverworldHandleTransitions_M1X1(CpuState *cpu);
int Overworld_LoadGFXAndScreenSize_M1X1(CpuState *cpu);

namespace {

const DispatchEntry kRows[] = {
    {0x02A9C4,
     {nullptr, OverworldHandleTransitions_M0X1, nullptr, OverworldHandleTransitions_M1X1},
     0},
    {0x02AB08, {nullptr, nullptr, nullptr, Overworld_LoadGFXAndScreenSize_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// The two routines as the console holds them ($02:A9C4 and $02:AB08).
const char kTransitionCode[] =
    "LDA $0416\nBEQ edges\nJSR $F273\n"
    "edges:\nREP #$20\nLDA $30\nAND #$00FF\nBEQ horizontal\n"
    "LDA $67\nAND #$000C\nSTA $00\nLDX $0700\nLDA $20\nSEC\nSBC $02A8C4,X\n"
    "LDY #$06\nLDX #$08\nCMP #$0004\nBCC check\n"
    "LDY #$04\nLDX #$04\nCMP $0716\nBCS check\n"
    "horizontal:\nLDA $31\nAND #$00FF\nBEQ none\n"
    "LDA $0716\nCLC\nADC #$0004\nSTA $02\nLDA $67\nAND #$0003\nSTA $00\nLDX $0700\n"
    "LDA $22\nSEC\nSBC $02A944,X\n"
    "LDY #$02\nLDX #$02\nCMP #$0006\nBCC check\n"
    "LDY #$00\nLDX #$01\nCMP $02\nBCS check\n"
    "none:\nJSL $0EDE49\nRTS\n"
    "check:\nCPX $00\nBNE none\nSEP #$20\nJSL $07F439\nBCS none\n"
    "STY $02\nSTZ $03\nJSR $8B0C\n"
    "REP #$31\nLDX $02\nLDA $84\nAND $02A62C,X\nSTA $84\nLDA $0700\nCLC\nADC $02A834,X\n"
    "PHA\nSTA $04\nTXA\nASL A\nASL A\nASL A\nASL A\nASL A\nASL A\nORA $04\nTAX\n"
    "LDA $84\nCLC\nADC $02A634,X\nSTA $84\nPLA\nLSR A\nTAX\nSEP #$30\n"
    "LDA $8A\nPHA\nCMP #$2A\nBNE new_area\nLDA #$80\nSTA $012D\n"
    "new_area:\nLDA $02A5EC,X\nORA $7EF3CA\nSTA $8A\nSTA $040A\nTAX\n"
    "LDA $7EF3CA\nBEQ sounds\nLDA $7EF357\nBEQ load\n"
    "sounds:\nLDA $7F5B00,X\nLSR A\nLSR A\nLSR A\nLSR A\nBNE music\nLDA #$05\nSTA $012D\n"
    "music:\nLDA $7F5B00,X\nAND #$0F\nCMP $0130\nBEQ load\nLDA #$F1\nSTA $012C\n"
    "load:\nJSR $AB08\n"
    "LDA #$01\nSTA $11\nLDA $00\nSTA $0410\nSTA $0416\nLDX #$04\n"
    "number:\nDEX\nLSR A\nBCC number\n"
    "STX $0418\nSTX $069C\nSTZ $0696\nSTZ $0698\nSTZ $0126\n"
    "PLA\nAND #$3F\nBEQ mosaic\nLDA $8A\nAND #$BF\nBEQ mosaic\n"
    "LDX $8A\nLDA $7EFD40,X\nSTA $00\nLDA $00FD1C,X\nJSL $0ED5A8\nJSR $C769\nRTS\n"
    "mosaic:\nSTZ $B0\nLDA #$0D\nSTA $11\nSTZ $95\nLDA #$00\nSTA $7EC011\nRTS\n"
    // $02:AB08
    "gfx:\nLDX $8A\nSTZ $0412\nLDA $7EFCC0,X\nSTA $0AA3\nLDA $00FC9C,X\nSTA $0AA2\n"
    "TXA\nAND #$3F\nTAX\nLDA $0712\nSTA $0714\nLDA $02A844,X\nSTA $0712\n"
    "LDA $02A884,X\nSTA $0717\nLDX #$00\nLDY #$20\nLDA $8A\nAND #$40\nBEQ first\n"
    "LDX #$08\nINY\n"
    "first:\nSTY $0AA1\nLDA $00D8F4,X\nSTA $0AA4\n"
    "REP #$30\nLDA $8A\nAND #$00BF\nASL A\nTAX\nLDA $02A8C4,X\nSTA $0708\n"
    "LDA $02A944,X\nLSR A\nLSR A\nLSR A\nSTA $070C\n"
    "LDA #$03F0\nLDX $0712\nBNE extent\nLDA #$01F0\n"
    "extent:\nSTA $070A\nLSR A\nLSR A\nLSR A\nSTA $070E\nSEP #$30\nRTS\n";

// Stand-ins: each counts its calls; the player-code check refuses when bit 0
// of $1F84 is set; the palette loader keeps its A and $00.
void install_code(GameFixture &fx) {
  fx.code(0x02A9C4, kTransitionCode);
  fx.code(0x02F273, "INC $1F80\nRTS");
  fx.code(0x0EDE49, "INC $1F82\nRTL");
  fx.code(0x07F439, "LDA $1F84\nLSR A\nINC $1F86\nRTL");
  fx.code(0x028B0C, "INC $1F88\nRTS");
  fx.code(0x0ED5A8, "STA $1F8A\nLDA $00\nSTA $1F8B\nRTL");
  fx.code(0x02C769, "INC $1F8C\nRTS");
}

void put_word(RomImage &rom, uint32_t at, uint16_t v) {
  rom.put_bytes(at, {uint8_t(v), uint8_t(v >> 8)});
}

void put_world_tables(RomImage &rom) {
  for (int c = 0; c < 64; c++) {
    put_word(rom, 0x02A8C4 + 2 * c, uint16_t((c / 8) * 0x200));
    put_word(rom, 0x02A944 + 2 * c, uint16_t((c % 8) * 0x200));
    rom.put_bytes(0x02A5EC + c, {uint8_t(c)});
    rom.put_bytes(0x02A844 + c, {uint8_t(c & 1)});
    rom.put_bytes(0x02A884 + c, {uint8_t(0x10 + c)});
  }
  const uint16_t masks[4] = {0xFFF0, 0xFF0F, 0xF0FF, 0x0FFF};
  const uint16_t steps[4] = {0x0002, 0xFFFE, 0x0010, 0xFFF0};
  for (int d = 0; d < 4; d++) {
    put_word(rom, 0x02A62C + 2 * d, masks[d]);
    put_word(rom, 0x02A834 + 2 * d, steps[d]);
  }
  for (int i = 0; i < 256; i++) put_word(rom, 0x02A634 + 2 * i, uint16_t(0x0100 + i));
  for (int a = 0; a < 0x80; a++) rom.put_bytes(0x00FC9C + a, {uint8_t(0x30 + a)});
  for (int a = 0; a < 0x100; a++) rom.put_bytes(0x00FD1C + a, {uint8_t(a ^ 0x55)});
  rom.put_bytes(0x00D8F4, {0x11, 0, 0, 0, 0, 0, 0, 0, 0x22});
}

// A player in cell `cell` (its area's number) at the offsets dy, dx from the
// cell's top-left corner, moving on the axes given, pressing `dirs`.
struct Player {
  uint8_t cell;
  uint16_t dy, dx;
  uint8_t moveY, moveX, dirs;
};

void set_player(GameFixture &f, const Player &p) {
  const uint16_t top = uint16_t((p.cell / 8) * 0x200), left = uint16_t((p.cell % 8) * 0x200);
  f.wram8(0x7E008A, p.cell);
  f.wram16(0x7E0700, uint16_t(2 * p.cell));
  f.wram16(0x7E0020, uint16_t(top + p.dy));
  f.wram16(0x7E0022, uint16_t(left + p.dx));
  f.wram8(0x7E0030, p.moveY);
  f.wram8(0x7E0031, p.moveX);
  f.wram8(0x7E0067, p.dirs);
  f.wram16(0x7E0716, 0x01E0);
  f.wram16(0x7E0084, 0x5678);
  f.wram8(0x7E0130, 0x02);
  for (int a = 0; a < 0x80; a++) {
    f.wram8(0x7F5B00 + uint32_t(a), 0x12);  // sound 1, song 2
    f.wram8(0x7EFCC0 + uint32_t(a), uint8_t(0x60 + a));
    f.wram8(0x7EFD40 + uint32_t(a), uint8_t(0xA0 + a));
  }
}

class OverworldEdgeTransition : public ::testing::Test {
 protected:
  void SetUp() override {
    install_code(fx_);
    put_world_tables(fx_.rom());
    fx_.start(kRows, kRowCount);
  }
  GameFixture fx_;
};

// Which transition starts (transition_direction, or -1 for none) by the
// player's distance from the edges.
struct EdgeCase {
  const char *what;
  Player p;
  int direction;
};
const EdgeCase kEdgeCases[] = {
    {"top, 3 below", {0x12, 3, 0x100, 1, 0, 0x08}, 0},
    {"top, 4 below", {0x12, 4, 0x100, 1, 0, 0x08}, -1},
    {"bottom, at the limit", {0x12, 0x1E0, 0x100, 1, 0, 0x04}, 1},
    {"bottom, one short", {0x12, 0x1DF, 0x100, 1, 0, 0x04}, -1},
    {"left, 5 in", {0x12, 0x100, 5, 0, 1, 0x02}, 2},
    {"left, 6 in", {0x12, 0x100, 6, 0, 1, 0x02}, -1},
    {"right, at the limit + 4", {0x12, 0x100, 0x1E4, 0, 1, 0x01}, 3},
    {"right, one short", {0x12, 0x100, 0x1E3, 0, 1, 0x01}, -1},
    {"above the top counts as the bottom", {0x12, 0xFFFE, 0x100, 1, 0, 0x04}, 1},
    {"above the top, pressing up", {0x12, 0xFFFE, 0x100, 1, 0, 0x08}, -1},
    {"no vertical movement", {0x12, 3, 0x100, 0, 0, 0x08}, -1},
    {"up and down pressed", {0x12, 3, 0x100, 1, 0, 0x0C}, -1},
    {"left and right pressed", {0x12, 0x100, 5, 0, 1, 0x03}, -1},
    {"vertical edge refused, horizontal not tried", {0x12, 3, 5, 1, 1, 0x02}, -1},
    {"no vertical edge, horizontal tried", {0x12, 0x100, 5, 1, 1, 0x02}, 2},
};

TEST_F(OverworldEdgeTransition, StartsOnlyAtTheEdgeThePlayerPushes) {
  for (GameWidth w : {kM1X1, kM0X1}) {
    for (const EdgeCase &c : kEdgeCases) {
      SCOPED_TRACE(testing::Message() << int(w) << " " << c.what);
      fx_.start(kRows, kRowCount);
      set_player(fx_, c.p);
      fx_.wram8(0x7E0011, 0x00);
      fx_.set_width(w);
      fx_.call(0x02A9C4, w);
      if (c.direction < 0) {
        EXPECT_EQ(fx_.wram8(0x7E0011), 0x00);
        EXPECT_EQ(fx_.wram8(0x7E008A), c.p.cell);
        EXPECT_EQ(fx_.wram8(0x7E1F82), 1) << "special switch check";
      } else {
        static const uint8_t kBits[4] = {0x08, 0x04, 0x02, 0x01};
        static const int kSteps[4] = {-8, 8, -1, 1};
        EXPECT_EQ(fx_.wram8(0x7E0011), 0x01);
        EXPECT_EQ(fx_.wram8(0x7E0418), c.direction);
        EXPECT_EQ(fx_.wram8(0x7E069C), c.direction);
        EXPECT_EQ(fx_.wram8(0x7E0410), kBits[c.direction]);
        EXPECT_EQ(fx_.wram8(0x7E0416), kBits[c.direction]);
        EXPECT_EQ(fx_.wram8(0x7E008A), c.p.cell + kSteps[c.direction]);
        EXPECT_EQ(fx_.wram8(0x7E1F82), 0);
      }
      EXPECT_EQ(fx_.wram8(0x7E1F80), 0) << "no map scroll under way";
    }
  }
}

TEST_F(OverworldEdgeTransition, RefusedByThePlayerCode) {
  set_player(fx_, {0x12, 3, 0x100, 1, 0, 0x08});
  fx_.wram8(0x7E1F84, 0x01);
  fx_.call(0x02A9C4, kM1X1);
  fx_.expect_wram_changes({{0x7E1F86, 1}, {0x7E1F82, 1}, {0x7E0000, 0x08}});
  EXPECT_EQ(fx_.cpu().m, 1) << "8-bit A after the refusal";
}

TEST_F(OverworldEdgeTransition, ScrollingStartWritesExactlyTheseBytes) {
  // Up from cell $12 into cell $0A: word index 6, new grid index $14.
  set_player(fx_, {0x12, 3, 0x100, 1, 0, 0x08});
  fx_.wram8(0x7E0712, 0x07);
  fx_.call(0x02A9C4, kM1X1);
  const uint16_t map = uint16_t((0x5678 & 0x0FFF) + 0x0100 + (6 * 64 + 0x14) / 2);
  fx_.expect_wram_changes({
      {0x7E0000, 0xAA},               // palette index
      {0x7E0002, 0x06},               // word index
      {0x7E0004, 0x14},               // new grid index
      {0x7E0084, uint8_t(map)},       //
      {0x7E0085, uint8_t(map >> 8)},  //
      {0x7E008A, 0x0A},               // new area
      {0x7E040A, 0x0A},               //
      {0x7E0011, 0x01},               // scroll submodule
      {0x7E0410, 0x08},               //
      {0x7E0416, 0x08},               //
      {0x7E0AA3, 0x6A},
      {0x7E0AA2, 0x3A},  // graphics bytes
      {0x7E0714, 0x07},
      {0x7E0712, 0x00},  // sizes
      {0x7E0717, 0x1A},
      {0x7E0AA1, 0x20},  //
      {0x7E0AA4, 0x11},  //
      {0x7E0709, 0x02},  // origin Y $0200
      {0x7E070C, 0x80},  // origin X $0400 / 8
      {0x7E070A, 0xF0},
      {0x7E070B, 0x01},  // mask $01F0
      {0x7E070E, 0x3E},  //
      {0x7E1F86, 1},
      {0x7E1F88, 1},  // player check, reset
      {0x7E1F8A, 0x0A ^ 0x55},
      {0x7E1F8B, 0xAA},  // palettes
      {0x7E1F8C, 1},     // copy to cache
  });
}

// Sounds and music of the new area: (world, bunny item, old area, song byte) ->
// $012D and $012C.
struct SoundCase {
  const char *what;
  uint8_t world, item, oldCell, song;
  uint8_t sfx, music;
};
const SoundCase kSoundCases[] = {
    {"same song, with ambient sound", 0x00, 0, 0x12, 0x12, 0x00, 0x00},
    {"other song", 0x00, 0, 0x12, 0x13, 0x00, 0xF1},
    {"no ambient sound", 0x00, 0, 0x12, 0x02, 0x05, 0x00},
    {"leaving area $2A", 0x00, 0, 0x2A, 0x12, 0x80, 0x00},
    {"leaving area $2A, no ambient sound: $05 wins", 0x00, 0, 0x2A, 0x03, 0x05, 0xF1},
    {"second world without the item", 0x40, 0, 0x12, 0x03, 0x00, 0x00},
    {"second world with the item", 0x40, 1, 0x12, 0x03, 0x05, 0xF1},
};

TEST_F(OverworldEdgeTransition, AreaSoundsAndMusic) {
  for (const SoundCase &c : kSoundCases) {
    SCOPED_TRACE(c.what);
    fx_.start(kRows, kRowCount);
    set_player(fx_, {c.oldCell, 0x100, 0x1E4, 0, 1, 0x01});
    fx_.wram8(0x7EF3CA, c.world);
    fx_.wram8(0x7EF357, c.item);
    const uint8_t area = uint8_t((c.oldCell + 1) | c.world);
    fx_.wram8(0x7F5B00 + area, c.song);
    fx_.call(0x02A9C4, kM1X1);
    EXPECT_EQ(fx_.wram8(0x7E008A), area);
    EXPECT_EQ(fx_.wram8(0x7E012D), c.sfx);
    EXPECT_EQ(fx_.wram8(0x7E012C), c.music);
  }
}

TEST_F(OverworldEdgeTransition, MosaicPathForAreasZeroAndForty) {
  struct Case {
    uint8_t oldCell, world, dirs;
    bool mosaic;
  };
  // Leaving cell 0 rightwards (old area 0), entering cell 0 leftwards from 1
  // (new area 0 or $40), and an ordinary move for contrast.
  const Case cases[] = {{0x00, 0x00, 0x01, true},
                        {0x01, 0x00, 0x02, true},
                        {0x01, 0x40, 0x02, true},
                        {0x02, 0x00, 0x02, false}};
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.oldCell) << "/" << int(c.world));
    fx_.start(kRows, kRowCount);
    set_player(fx_, {c.oldCell, 0x100, uint16_t(c.dirs == 1 ? 0x1E4 : 5), 0, 1, c.dirs});
    fx_.wram8(0x7EF3CA, c.world);
    fx_.wram8(0x7EF357, 1);
    fx_.wram8(0x7E00B0, 0x33);
    fx_.wram8(0x7E0095, 0x44);
    fx_.wram8(0x7EC011, 0x55);
    fx_.call(0x02A9C4, kM1X1);
    EXPECT_EQ(fx_.wram8(0x7E0011), c.mosaic ? 0x0D : 0x01);
    EXPECT_EQ(fx_.wram8(0x7E00B0), c.mosaic ? 0x00 : 0x33);
    EXPECT_EQ(fx_.wram8(0x7E0095), c.mosaic ? 0x00 : 0x44);
    EXPECT_EQ(fx_.wram8(0x7EC011), c.mosaic ? 0x00 : 0x55);
    EXPECT_EQ(fx_.wram8(0x7E1F8C), c.mosaic ? 0 : 1) << "palette copy";
    EXPECT_EQ(fx_.cpu().m, 1);
    EXPECT_EQ(fx_.cpu().x, 1);
  }
}

TEST_F(OverworldEdgeTransition, MapScrollUnderWay) {
  // A byte at $0417 alone counts only with a 16-bit accumulator.
  for (GameWidth w : {kM1X1, kM0X1}) {
    fx_.start(kRows, kRowCount);
    set_player(fx_, {0x12, 0x100, 0x100, 0, 0, 0});
    fx_.wram8(0x7E0417, 0x01);
    fx_.set_width(w);
    fx_.call(0x02A9C4, w);
    EXPECT_EQ(fx_.wram8(0x7E1F80), w == kM0X1 ? 1 : 0);
  }
}

TEST_F(OverworldEdgeTransition, MatchesTheInterpreter) {
  struct Case {
    Player p;
    uint8_t world, refuse;
  };
  const Case cases[] = {
      {{0x12, 3, 0x100, 1, 0, 0x08}, 0x00, 0},      {{0x12, 0x1E0, 0x100, 1, 0, 0x04}, 0x40, 0},
      {{0x2A, 0x100, 5, 0, 1, 0x02}, 0x00, 0},      {{0x12, 0x100, 0x1E4, 0, 1, 0x01}, 0x40, 0},
      {{0x01, 0x100, 5, 0, 1, 0x02}, 0x00, 0},      {{0x12, 3, 0x100, 1, 0, 0x08}, 0x00, 1},
      {{0x12, 0xFFFE, 0x100, 1, 0, 0x04}, 0x00, 0}, {{0x12, 0x100, 0x100, 1, 1, 0x0F}, 0x00, 0},
  };
  for (GameWidth w : {kM1X1, kM0X1}) {
    for (const Case &c : cases) {
      SCOPED_TRACE(testing::Message() << int(w) << " cell " << int(c.p.cell));
      const auto set_up = [&](GameFixture &f) {
        set_player(f, c.p);
        f.wram8(0x7EF3CA, c.world);
        f.wram8(0x7E1F84, c.refuse);
        f.wram16(0x7E0416, 0x0100);
        f.cpu().DB = 0x02;
        f.set_width(w);
      };
      EXPECT_EQ(fx_.compare_with_interpreter(0x02A9C4, w, set_up), "");
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    }
  }
}

// ---------------------------------------------------------------------------
// Overworld_LoadGFXAndScreenSize.

struct GfxCase {
  uint8_t area;
  uint8_t sizeHigh;  // $0713
  uint8_t aa1, aa4;
  uint16_t origin_y, origin_x8, mask;
};
const GfxCase kGfxCases[] = {
    {0x00, 0x00, 0x20, 0x11, 0x0000, 0x0000, 0x01F0},
    {0x40, 0x00, 0x21, 0x22, 0x0000, 0x0000, 0x01F0},
    {0x0B, 0x00, 0x20, 0x11, 0x0200, 0x0040 * 3, 0x03F0},  // odd cell: size byte 1
    {0x4B, 0x00, 0x21, 0x22, 0x0200, 0x0040 * 3, 0x03F0},
    {0x02, 0x01, 0x20, 0x11, 0x0000, 0x0080, 0x03F0},  // size byte 0, $0713 set
    {0x80, 0x00, 0x20, 0x11, 0, 0, 0x01F0},            // origin words from 256 bytes on
};

TEST_F(OverworldEdgeTransition, GraphicsBytesAndScreenSize) {
  for (const GfxCase &c : kGfxCases) {
    SCOPED_TRACE(testing::Message() << std::hex << int(c.area));
    fx_.start(kRows, kRowCount);
    set_player(fx_, {0, 0, 0, 0, 0, 0});
    fx_.wram8(0x7E008A, c.area);
    fx_.wram8(0x7E0712, 0x5C);
    fx_.wram8(0x7E0713, c.sizeHigh);
    fx_.wram8(0x7E0412, 0x09);
    fx_.call(0x02AB08, kM1X1);
    const uint8_t cell = c.area & 0x3F;
    EXPECT_EQ(fx_.wram8(0x7E0412), 0);
    // $7E:FCC0 + $80 is $7E:FD40.
    EXPECT_EQ(fx_.wram8(0x7E0AA3), c.area < 0x80 ? uint8_t(0x60 + c.area) : 0xA0);
    EXPECT_EQ(fx_.wram8(0x7E0714), 0x5C);
    EXPECT_EQ(fx_.wram8(0x7E0712), cell & 1);
    EXPECT_EQ(fx_.wram8(0x7E0717), 0x10 + cell);
    EXPECT_EQ(fx_.wram8(0x7E0AA1), c.aa1);
    EXPECT_EQ(fx_.wram8(0x7E0AA4), c.aa4);
    if (c.area < 0x80) {
      EXPECT_EQ(fx_.wram16(0x7E0708), c.origin_y);
      EXPECT_EQ(fx_.wram16(0x7E070C), c.origin_x8);
    } else {  // entry $80 of the word tables: whatever follows them in bank $02
      EXPECT_EQ(fx_.wram16(0x7E0708), cpu_read16(&fx_.cpu(), 0x02, 0xA9C4));
      EXPECT_EQ(fx_.wram16(0x7E070C), cpu_read16(&fx_.cpu(), 0x02, 0xAA44) >> 3);
    }
    EXPECT_EQ(fx_.wram16(0x7E070A), c.mask);
    EXPECT_EQ(fx_.wram16(0x7E070E), c.mask >> 3);
    EXPECT_EQ(fx_.cpu().Y, c.aa1);
    EXPECT_EQ(fx_.cpu().X, cell & 1) << "X keeps the size byte it was tested with";
    EXPECT_EQ(fx_.cpu().m, 1);
    EXPECT_EQ(fx_.cpu().x, 1);
  }
}

TEST_F(OverworldEdgeTransition, GraphicsBytesMatchTheInterpreter) {
  for (const GfxCase &c : kGfxCases) {
    SCOPED_TRACE(testing::Message() << std::hex << int(c.area));
    const auto set_up = [&](GameFixture &f) {
      set_player(f, {0, 0, 0, 0, 0, 0});
      f.wram8(0x7E008A, c.area);
      f.wram8(0x7E0713, c.sizeHigh);
    };
    EXPECT_EQ(fx_.compare_with_interpreter(0x02AB08, kM1X1, set_up), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

TEST(OverworldEdgeTransitionLayout, RoutinesSitAtTheirAddresses) {
  Asm816 a(0x02A9C4);
  ASSERT_TRUE(a.assemble(kTransitionCode)) << a.error();
  ASSERT_TRUE(a.finish()) << a.error();
  EXPECT_EQ(a.label("gfx"), 0x02AB08u);
  EXPECT_EQ(a.pc(), 0x02AB7Bu);
}

}  // namespace
