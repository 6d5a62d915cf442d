// The credits scene loaders: which way each scene's area is entered, the
// tables indexed by the scene number and by half of it, the animated sheet, the
// font for the first scene and the background colour of areas $80 and up; the
// per-frame camera and map scroll; against the interpreter running the same
// instructions.
#include <gtest/gtest.h>

#include <vector>

#include "support/callee_log.h"
#include "support/game_fixture.h"

int Credits_LoadScene_Overworld_PrepGFX_M1X1(CpuState *cpu);
int Credits_OperateScrollingAndTileMap_M0X1(CpuState *cpu);
int Credits_OperateScrollingAndTileMap_M1X1(CpuState *cpu);

namespace {

using callee_log::Ret;
using callee_log::stub;

constexpr uint32_t kPrep = 0x028604;
constexpr uint32_t kScroll = 0x0286B3;

const char *const kPrepSource = R"(
JSL $00893D
JSL $00834B
LDA #$82
STA $99
REP #$20
LDX $11
LDA $0285C2,X
STA $A0
SEP #$20
CPX #$0C
BEQ special
CPX #$1E
BNE dungeon
special: JSR $E851
BRA sound
dungeon: JSR $E4A3
sound: STZ $012C
STZ $012D
LDY #$58
LDA $8A
AND #$BF
CMP #$03
BEQ sheet
CMP #$05
BEQ sheet
CMP #$07
BEQ sheet
LDY #$5A
sheet: JSL $00D394
LDA $11
LSR A
TAX
LDA $0285E2,X
STA $0AA3
LDA $0285F3,X
PHA
JSL $00E19B
JSR $C692
PLA
STA $00
LDX $8A
LDA $00FD1C,X
JSL $0ED5A8
LDA #$01
STA $0AB2
JSL $1BEE52
LDA $11
BNE palettes
JSL $00E556
palettes: JSR $C65F
JSL $0BFE70
LDA $8A
CMP #$80
BCC mode
JSL $0ED618
mode: LDA #$09
STA $94
INC $B0
RTS
)";
const char *const kScrollSource = R"(
JSL $0EAEA6
LDA $0416
BEQ done
JSR $F273
done: RTL
)";

enum : uint8_t {
  kForceBlank = 1,
  kClearVram,
  kEnterSpecial,
  kFromDungeon,
  kAnimatedTiles,
  kTilesets,
  kScreensPaletteSet,
  kLoadPalettes,
  kHudPalette,
  kFont,
  kPalettesInner,
  kFixedColour,
  kBgColour,
  kCamera,
  kMapScroll
};

const DispatchEntry kRows[] = {
    {kPrep, {nullptr, nullptr, nullptr, Credits_LoadScene_Overworld_PrepGFX_M1X1}, 0},
    {kScroll,
     {nullptr, Credits_OperateScrollingAndTileMap_M0X1, nullptr,
      Credits_OperateScrollingAndTileMap_M1X1},
     0},
};

constexpr uint32_t kSheetSeen = 0x7E1F30, kPaletteASeen = 0x7E1F31, kScratchSeen = 0x7E1F32,
                   kHudSeen = 0x7E1F33;

void load_image(GameFixture &fx) {
  // The scene tables: the word table indexed by the scene, the two byte
  // tables by half the scene.
  for (int i = 0; i < 32; i++) fx.rom().put8(0x0285C2 + i, uint8_t(0x40 + i));
  for (int i = 0; i < 17; i++) fx.rom().put8(0x0285E2 + i, uint8_t(0x90 + i));
  for (int i = 0; i < 17; i++) fx.rom().put8(0x0285F3 + i, uint8_t(0xC0 + i));
  for (int area = 0; area < 256; area++) fx.rom().put8(0x00FD1C + area, uint8_t(area ^ 0x5A));
  fx.code(kPrep, kPrepSource);
  fx.code(kScroll, kScrollSource);
  fx.code(0x00893D, stub(kForceBlank, Ret::Rtl));
  fx.code(0x00834B, stub(kClearVram, Ret::Rtl));
  fx.code(0x02E851, stub(kEnterSpecial, Ret::Rts));
  fx.code(0x02E4A3, stub(kFromDungeon, Ret::Rts));
  fx.code(0x00D394, stub(kAnimatedTiles, Ret::Rtl, "STY $1F30\n"));
  fx.code(0x00E19B, stub(kTilesets, Ret::Rtl));
  fx.code(0x02C692, stub(kScreensPaletteSet, Ret::Rts));
  fx.code(0x0ED5A8, stub(kLoadPalettes, Ret::Rtl, "STA $1F31\nLDA $00\nSTA $1F32\n"));
  fx.code(0x1BEE52, stub(kHudPalette, Ret::Rtl, "LDA $0AB2\nSTA $1F33\n"));
  fx.code(0x00E556, stub(kFont, Ret::Rtl));
  fx.code(0x02C65F, stub(kPalettesInner, Ret::Rts));
  fx.code(0x0BFE70, stub(kFixedColour, Ret::Rtl));
  fx.code(0x0ED618, stub(kBgColour, Ret::Rtl));
  // The camera routine returns with an 8-bit accumulator from either width.
  fx.code(0x0EAEA6, stub(kCamera, Ret::Rtl, "SEP #$20\n"));
  fx.code(0x02F273, stub(kMapScroll, Ret::Rts));
}

void set_up_scene(GameFixture &fx, uint8_t scene, uint8_t area) {
  fx.cpu().DB = 0x00;
  fx.wram8(0x7E0011, scene);
  fx.wram8(0x7E008A, area);
  fx.wram8(0x7E00B0, 0x02);
  fx.wram8(0x7E012C, 0x11);
  fx.wram8(0x7E012D, 0x22);
  fx.wram8(0x7E0094, 0x01);
}

// Scene 4 in area $1A: every byte written, the callees in order and what they
// were handed.
TEST(CreditsSceneLoader, SceneFourWritesAndCallsInOrder) {
  GameFixture fx;
  load_image(fx);
  fx.start(kRows, 2);
  ASSERT_TRUE(fx.has_native(kPrep, kM1X1));
  set_up_scene(fx, 4, 0x1A);
  callee_log::Writes w;
  w.log({kForceBlank, kClearVram, kFromDungeon, kAnimatedTiles, kTilesets, kScreensPaletteSet,
         kLoadPalettes, kHudPalette, kPalettesInner, kFixedColour})
      .word(0x7E00A0, 0x4544)  // $02:85C6-$02:85C7
      .byte(0x7E0099, 0x82)
      .byte(0x7E0AA3, 0x92)  // $02:85E4
      .byte(0x7E0000, 0xC2)  // $02:85F5
      .byte(0x7E0AB2, 0x01)
      .byte(0x7E0094, 0x09)
      .byte(0x7E00B0, 0x03)
      .byte(kSheetSeen, 0x5A)
      .byte(kPaletteASeen, 0x1A ^ 0x5A)
      .byte(kScratchSeen, 0xC2)
      .byte(kHudSeen, 0x01);
  const auto expected = w.changes(fx);
  fx.call(kPrep, kM1X1);
  fx.expect_wram_changes(expected);
  // Page 1 lies below the entry S, outside the diff.
  EXPECT_EQ(fx.wram8(0x7E012C), 0x00);
  EXPECT_EQ(fx.wram8(0x7E012D), 0x00);
}

struct SceneCase {
  uint8_t scene, area;
  bool special, font, bgColour;
  uint8_t sheet;
};

TEST(CreditsSceneLoader, EntryKindSheetFontAndBackgroundColourByScene) {
  const SceneCase cases[] = {
      {0x00, 0x03, false, true, false, 0x58},  {0x0C, 0x43, true, false, false, 0x58},
      {0x1E, 0x80, true, false, true, 0x5A},   {0x0D, 0x47, false, false, false, 0x58},
      {0x1D, 0xC5, false, false, true, 0x5A},  {0x02, 0x7F, false, false, false, 0x5A},
      {0x06, 0x13, false, false, false, 0x5A}, {0x01, 0xFF, false, false, true, 0x5A},
  };
  for (const SceneCase &c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "scene $" << std::hex << int(c.scene) << " area $" << int(c.area));
    GameFixture fx;
    load_image(fx);
    fx.start(kRows, 2);
    set_up_scene(fx, c.scene, c.area);
    fx.call(kPrep, kM1X1);
    std::vector<uint8_t> want = {
        kForceBlank,    kClearVram, c.special ? kEnterSpecial : kFromDungeon,
        kAnimatedTiles, kTilesets,  kScreensPaletteSet,
        kLoadPalettes,  kHudPalette};
    if (c.font) want.push_back(kFont);
    want.push_back(kPalettesInner);
    want.push_back(kFixedColour);
    if (c.bgColour) want.push_back(kBgColour);
    EXPECT_EQ(callee_log::logged(fx), want);
    EXPECT_EQ(fx.wram8(kSheetSeen), c.sheet);
    EXPECT_EQ(fx.wram16(0x7E00A0), uint16_t((0x40 + c.scene) | (0x41 + c.scene) << 8));
    EXPECT_EQ(fx.wram8(0x7E0AA3), 0x90 + c.scene / 2);
    EXPECT_EQ(fx.wram8(kScratchSeen), 0xC0 + c.scene / 2);
  }
}

// The map scroll runs only while $0416 is non-zero, from either entry width.
TEST(CreditsSceneLoader, ScrollRunsTheMapEdgeOnlyWhileTheMapScrolls) {
  for (GameWidth width : {kM0X1, kM1X1})
    for (uint8_t scrolling : {uint8_t(0x00), uint8_t(0x08)}) {
      SCOPED_TRACE(testing::Message() << "width " << width << " $0416 " << int(scrolling));
      GameFixture fx;
      load_image(fx);
      fx.start(kRows, 2);
      ASSERT_TRUE(fx.has_native(kScroll, width));
      fx.wram8(0x7E0416, scrolling);
      fx.wram8(0x7E0417, 0x01);  // the test reads a byte
      fx.call(kScroll, width, GameFixture::Via::Jsl);
      const std::vector<uint8_t> want =
          scrolling ? std::vector<uint8_t>{kCamera, kMapScroll} : std::vector<uint8_t>{kCamera};
      EXPECT_EQ(callee_log::logged(fx), want);
      EXPECT_EQ(fx.cpu().m, 1);
    }
}

TEST(CreditsSceneLoader, MatchesTheInterpreter) {
  struct Case {
    uint32_t entry;
    GameWidth width;
    uint8_t scene, area, scrolling;
  };
  const Case cases[] = {
      {kPrep, kM1X1, 0x00, 0x05, 0},   {kPrep, kM1X1, 0x0C, 0x80, 0},
      {kPrep, kM1X1, 0x1E, 0x47, 0},   {kPrep, kM1X1, 0x09, 0xC1, 0},
      {kScroll, kM1X1, 0x00, 0x00, 0}, {kScroll, kM1X1, 0x00, 0x00, 4},
      {kScroll, kM0X1, 0x00, 0x00, 0}, {kScroll, kM0X1, 0x00, 0x00, 1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "entry $" << std::hex << c.entry << " width " << c.width
                                    << " scene " << int(c.scene));
    GameFixture fx;
    load_image(fx);
    fx.start(kRows, 2);
    const auto set_up = [&c](GameFixture &g) {
      set_up_scene(g, c.scene, c.area);
      g.wram8(0x7E0416, c.scrolling);
    };
    const auto via = c.entry == kScroll ? GameFixture::Via::Jsl : GameFixture::Via::Jsr;
    EXPECT_EQ(fx.compare_with_interpreter(c.entry, c.width, set_up, via), "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
  }
}

}  // namespace
