// The pre-overworld loader: the music track and animated-tile sheet chosen for
// each kind of area, room, story progress and world, the palette arguments,
// the sprite and follower steps, the bunny form, the bytes it resets and the
// run-on into the song-bank reload; against the interpreter running the same
// instructions.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "support/callee_log.h"
#include "support/game_fixture.h"

int PreOverworld_LoadProperties_M1X1(CpuState *cpu);

namespace {

using callee_log::Ret;
using callee_log::stub;

constexpr uint32_t kEntry = 0x0283C7;

// The routine as assembled (8-bit registers throughout); it runs on into
// $02:854C.
const char *const kSource = R"(
LDA #$82
STA $99
STZ $03F4
JSL $02856A
LDA $10
CMP #$08
BNE special
JSR $E4A3
BRA songs
special: JSR $E9BC
songs: JSL $02C463
LDA #$FF
STA $7EF36F
JSL $0DDB75
LDX #$02
LDY #$58
LDA $8A
CMP #$03
BEQ world
CMP #$05
BEQ world
CMP #$07
BEQ world
LDX #$09
LDA $8A
CMP #$43
BEQ world
CMP #$45
BEQ world
CMP #$47
BEQ world
LDY #$5A
LDA $8A
CMP #$40
BCS lightworld
LDX #$07
LDA $7EF3C5
CMP #$03
BCC rooms
LDX #$02
rooms: LDA $A0
CMP #$E3
BEQ world
CMP #$18
BEQ world
CMP #$2F
BEQ world
CMP #$1F
BNE village
LDA $8A
CMP #$18
BEQ world
village: LDX #$05
LDA $7EF300
AND #$40
BEQ village_room
LDX #$02
village_room: LDA $A0
BEQ world
CMP #$E1
BEQ world
lightworld: LDX #$F3
LDA $0132
CMP #$F2
BEQ store
LDX #$02
LDA $7EF3C5
CMP #$02
BCS world
LDX #$03
world: LDA $7EF3CA
BEQ store
LDX #$0D
LDA $8A
CMP #$40
BEQ item
CMP #$43
BEQ item
CMP #$45
BEQ item
CMP #$47
BEQ item
LDX #$09
item: LDA $7EF357
BNE store
LDX #$04
store: STX $0132
JSL $00D394
JSL $00E19B
JSR $C692
LDX $8A
LDA $7EFD40,X
STA $00
LDA $00FD1C,X
JSL $0ED5A8
JSL $0ED618
LDA $10
CMP #$08
BNE special_palettes
JSR $C65F
BRA fixed
special_palettes: JSR $C6EB
fixed: JSL $0BFE70
LDA #$00
STA $7EC017
JSL $099EFC
LDA $8A
AND #$3F
BNE sprites
LDA #$1E
JSL $00D4ED
sprites: LDA #$09
STA $010C
JSL $09C499
LDA $8A
AND #$40
BNE ambient
JSL $09AF89
ambient: LDX #$05
LDA $7EF3C5
CMP #$02
BCS ambient_store
LDX #$01
ambient_store: STX $012D
LDA $7EF3CC
CMP #$06
BNE reset
LDA #$00
STA $7EF3CC
reset: STZ $6C
STZ $3A
STZ $3C
STZ $50
STZ $5E
STZ $0351
JSR $8B0C
LDA $7EF357
BNE finish
LDA $7EF3CA
BEQ finish
LDA #$01
STA $02E0
STA $56
LDA #$17
STA $5D
JSL $0ED6DD
finish: LDA #$09
STA $94
LDA #$00
STA $7EC005
STZ $046C
STZ $EE
STZ $0476
INC $11
INC $16
LDA #$00
STA $0402
STA $0403
)";

// Callee ids in the call log.
enum : uint8_t {
  kBunnyStatus = 1,
  kFromDungeon,
  kFromSpecial,
  kSongList,
  kHudRefill,
  kAnimatedTiles,
  kTilesets,
  kScreensPaletteSet,
  kLoadPalettes,
  kBgColour,
  kPalettesInner,
  kSpecialCache,
  kFixedColour,
  kFollower,
  kAnimatedSprite,
  kSprites,
  kMirrorPortal,
  kResetPlayer,
  kBunnyGear,
  kOwMusic
};

const DispatchEntry kRows[] = {
    {kEntry, {nullptr, nullptr, nullptr, PreOverworld_LoadProperties_M1X1}, 0},
};

// Where the stand-ins record what they were handed.
constexpr uint32_t kSheetSeen = 0x7E1F30;     // Y of DecompressAnimatedOverworldTiles
constexpr uint32_t kPaletteASeen = 0x7E1F31;  // A of Overworld_LoadPalettes
constexpr uint32_t kPaletteScratchSeen = 0x7E1F32;
constexpr uint32_t kSpriteTileSeen = 0x7E1F33;  // A of DecodeAnimatedSpriteTile_variable

struct Scene {
  uint8_t module = 0x08, area = 0x1A, room = 0x55, progress = 3, saved = 0, track = 0x00;
  uint8_t world = 0, item = 1, follower = 0;
};

void load_image(GameFixture &fx) {
  fx.code(kEntry, kSource);
  fx.code(0x02856A, stub(kBunnyStatus, Ret::Rtl));
  fx.code(0x02E4A3, stub(kFromDungeon, Ret::Rts));
  fx.code(0x02E9BC, stub(kFromSpecial, Ret::Rts));
  fx.code(0x02C463, stub(kSongList, Ret::Rtl));
  fx.code(0x0DDB75, stub(kHudRefill, Ret::Rtl));
  fx.code(0x00D394, stub(kAnimatedTiles, Ret::Rtl, "STY $1F30\n"));
  fx.code(0x00E19B, stub(kTilesets, Ret::Rtl));
  fx.code(0x02C692, stub(kScreensPaletteSet, Ret::Rts));
  fx.code(0x0ED5A8, stub(kLoadPalettes, Ret::Rtl, "STA $1F31\nLDA $00\nSTA $1F32\n"));
  fx.code(0x0ED618, stub(kBgColour, Ret::Rtl));
  fx.code(0x02C65F, stub(kPalettesInner, Ret::Rts));
  fx.code(0x02C6EB, stub(kSpecialCache, Ret::Rts));
  fx.code(0x0BFE70, stub(kFixedColour, Ret::Rtl));
  fx.code(0x099EFC, stub(kFollower, Ret::Rtl));
  fx.code(0x00D4ED, stub(kAnimatedSprite, Ret::Rtl, "STA $1F33\n"));
  fx.code(0x09C499, stub(kSprites, Ret::Rtl));
  fx.code(0x09AF89, stub(kMirrorPortal, Ret::Rtl));
  fx.code(0x028B0C, stub(kResetPlayer, Ret::Rts));
  fx.code(0x0ED6DD, stub(kBunnyGear, Ret::Rtl));
  fx.code(0x02854C, stub(kOwMusic, Ret::Rts));
  // The palette-set table: a value per area that names the area.
  for (int area = 0; area < 256; area++) fx.rom().put8(0x00FD1C + area, uint8_t(area ^ 0xA5));
}

// The scene, the per-area work-RAM bytes and non-zero values in every byte the
// routine clears, so that each clear shows in the diff.
void set_up_scene(GameFixture &fx, const Scene &s) {
  fx.cpu().DB = 0x00;
  fx.wram8(0x7E0010, s.module);
  fx.wram8(0x7E008A, s.area);
  fx.wram8(0x7E00A0, s.room);
  fx.wram8(0x7E00A1, 0x01);  // only the low byte of the room counts
  fx.wram8(0x7EF3C5, s.progress);
  fx.wram8(0x7EF300, s.saved);
  fx.wram8(0x7E0132, s.track);
  fx.wram8(0x7EF3CA, s.world);
  fx.wram8(0x7EF357, s.item);
  fx.wram8(0x7EF3CC, s.follower);
  fx.wram8(0x7EFD40 + s.area, uint8_t(0x30 + s.area));
  for (uint32_t a : {0x7E03F4u, 0x7EC017u, 0x7E006Cu, 0x7E003Au, 0x7E003Cu, 0x7E0050u, 0x7E005Eu,
                     0x7E0351u, 0x7EC005u, 0x7E046Cu, 0x7E00EEu, 0x7E0476u, 0x7E0402u, 0x7E0403u})
    fx.wram8(a, 0x5A);
  fx.wram8(0x7E0011, 0x03);
  fx.wram8(0x7E0016, 0x20);
}

struct Loaded {
  GameFixture fx;
  explicit Loaded(const Scene &s) {
    load_image(fx);
    fx.start(kRows, 1);
    set_up_scene(fx, s);
    fx.call(kEntry, kM1X1);
  }
};

struct TrackCase {
  const char *what;
  Scene scene;
  uint8_t track, sheet;
};

// Every row of the track table, each with world byte 0, world byte set with
// the item and without it where the row has those columns.
TEST(PreOverworldLoad, MusicTrackAndAnimatedSheet) {
  const TrackCase cases[] = {
      {"area 3", {.area = 0x03, .progress = 0}, 0x02, 0x58},
      {"area 5 world", {.area = 0x05, .world = 1}, 0x09, 0x58},
      {"area 7 world no item", {.area = 0x07, .world = 1, .item = 0}, 0x04, 0x58},
      {"area $43", {.area = 0x43}, 0x09, 0x58},
      {"area $45 world", {.area = 0x45, .world = 1}, 0x0D, 0x58},
      {"area $47 world no item", {.area = 0x47, .world = 1, .item = 0}, 0x04, 0x58},
      {"area $41 pending $F2", {.area = 0x41, .track = 0xF2, .world = 1, .item = 0}, 0xF3, 0x5A},
      {"area $41 progress 1", {.area = 0x41, .progress = 1}, 0x03, 0x5A},
      {"area $41 progress 2", {.area = 0x41, .progress = 2}, 0x02, 0x5A},
      {"area $40 world", {.area = 0x40, .world = 1}, 0x0D, 0x5A},
      {"area $41 world", {.area = 0x41, .world = 1}, 0x09, 0x5A},
      {"area $C2 world no item", {.area = 0xC2, .world = 1, .item = 0}, 0x04, 0x5A},
      {"room $E3 progress 2", {.area = 0x10, .room = 0xE3, .progress = 2}, 0x07, 0x5A},
      {"room $18 progress 3", {.area = 0x10, .room = 0x18, .progress = 3}, 0x02, 0x5A},
      {"room $2F pending $F2", {.area = 0x10, .room = 0x2F, .track = 0xF2}, 0x02, 0x5A},
      {"room $1F area $18", {.area = 0x18, .room = 0x1F, .progress = 0}, 0x07, 0x5A},
      {"room $E3 world", {.area = 0x10, .room = 0xE3, .world = 1}, 0x09, 0x5A},
      {"room $00", {.area = 0x10, .room = 0x00}, 0x05, 0x5A},
      {"room $E1 saved bit 6", {.area = 0x10, .room = 0xE1, .saved = 0x40}, 0x02, 0x5A},
      {"room $00 pending $F2", {.area = 0x10, .room = 0x00, .track = 0xF2}, 0x05, 0x5A},
      {"room $00 world no item", {.area = 0x10, .room = 0x00, .world = 1, .item = 0}, 0x04, 0x5A},
      {"room $1F area $10", {.area = 0x10, .room = 0x1F, .progress = 1}, 0x03, 0x5A},
      {"other room pending $F2", {.area = 0x10, .track = 0xF2, .world = 1}, 0xF3, 0x5A},
      {"other room progress 1", {.area = 0x10, .progress = 1}, 0x03, 0x5A},
      {"other room progress 2", {.area = 0x10, .progress = 2}, 0x02, 0x5A},
      {"other room world", {.area = 0x10, .world = 1}, 0x09, 0x5A},
      {"other room world no item", {.area = 0x10, .world = 1, .item = 0}, 0x04, 0x5A},
  };
  for (const TrackCase &c : cases) {
    SCOPED_TRACE(c.what);
    Loaded r(c.scene);
    EXPECT_EQ(r.fx.wram8(0x7E0132), c.track);
    EXPECT_EQ(r.fx.wram8(kSheetSeen), c.sheet);
  }
}

// Leaving a dungeon in a lit-world area: every byte the routine writes, the
// callees in order and what the palette loader was handed.
TEST(PreOverworldLoad, FromDungeonWritesAndCallsInOrder) {
  const Scene s{.module = 0x08, .area = 0x1A, .progress = 2, .follower = 3};
  GameFixture fx;
  load_image(fx);
  fx.start(kRows, 1);
  ASSERT_TRUE(fx.has_native(kEntry, kM1X1));
  set_up_scene(fx, s);
  callee_log::Writes w;
  w.log({kBunnyStatus, kFromDungeon, kSongList, kHudRefill, kAnimatedTiles, kTilesets,
         kScreensPaletteSet, kLoadPalettes, kBgColour, kPalettesInner, kFixedColour, kFollower,
         kSprites, kMirrorPortal, kResetPlayer, kOwMusic})
      .byte(kSheetSeen, 0x5A)
      .byte(kPaletteASeen, 0x1A ^ 0xA5)
      .byte(kPaletteScratchSeen, 0x30 + 0x1A)
      .byte(0x7E0000, 0x30 + 0x1A)
      .byte(0x7E0099, 0x82)
      .byte(0x7E03F4, 0)
      .byte(0x7EF36F, 0xFF)
      .byte(0x7EC017, 0)
      .byte(0x7E006C, 0)
      .byte(0x7E003A, 0)
      .byte(0x7E003C, 0)
      .byte(0x7E0050, 0)
      .byte(0x7E005E, 0)
      .byte(0x7E0351, 0)
      .byte(0x7E0094, 0x09)
      .byte(0x7EC005, 0)
      .byte(0x7E046C, 0)
      .byte(0x7E00EE, 0)
      .byte(0x7E0476, 0)
      .byte(0x7E0011, 0x04)
      .byte(0x7E0016, 0x21)
      .byte(0x7E0402, 0)
      .byte(0x7E0403, 0);
  const auto expected = w.changes(fx);
  fx.call(kEntry, kM1X1);
  fx.expect_wram_changes(expected);
  // Page 1 lies below the entry S, outside the diff.
  EXPECT_EQ(fx.wram8(0x7E0132), 0x02);
  EXPECT_EQ(fx.wram8(0x7E012D), 0x05);
  EXPECT_EQ(fx.wram8(0x7E010C), 0x09);
  EXPECT_EQ(fx.wram8(0x7E005D), 0x00);  // player_state left alone
}

struct SpriteCase {
  const char *what;
  Scene scene;
  std::vector<uint8_t> log;
  uint8_t ambient, follower;
};

// Module $0A takes the special-area pair; the animated sprite tile for areas
// whose low six bits are 0, the mirror portal outside bit-6 areas, the ambient
// sound by progress, follower 6 dropped.
TEST(PreOverworldLoad, SpecialAreaSpritesAmbientAndFollower) {
  const SpriteCase cases[] = {
      {"special area $80, progress 1, follower 6",
       {.module = 0x0A, .area = 0x80, .progress = 1, .follower = 6},
       {kBunnyStatus, kFromSpecial, kSongList, kHudRefill, kAnimatedTiles, kTilesets,
        kScreensPaletteSet, kLoadPalettes, kBgColour, kSpecialCache, kFixedColour, kFollower,
        kAnimatedSprite, kSprites, kMirrorPortal, kResetPlayer, kOwMusic},
       0x01,
       0x00},
      {"area $40, progress 2, follower 5",
       {.module = 0x08, .area = 0x40, .progress = 2, .follower = 5},
       {kBunnyStatus, kFromDungeon, kSongList, kHudRefill, kAnimatedTiles, kTilesets,
        kScreensPaletteSet, kLoadPalettes, kBgColour, kPalettesInner, kFixedColour, kFollower,
        kAnimatedSprite, kSprites, kResetPlayer, kOwMusic},
       0x05,
       0x05},
      {"area $7F, module $0A",
       {.module = 0x0A, .area = 0x7F, .progress = 0},
       {kBunnyStatus, kFromSpecial, kSongList, kHudRefill, kAnimatedTiles, kTilesets,
        kScreensPaletteSet, kLoadPalettes, kBgColour, kSpecialCache, kFixedColour, kFollower,
        kSprites, kResetPlayer, kOwMusic},
       0x01,
       0x00},
  };
  for (const SpriteCase &c : cases) {
    SCOPED_TRACE(c.what);
    Loaded r(c.scene);
    EXPECT_EQ(callee_log::logged(r.fx), c.log);
    EXPECT_EQ(r.fx.wram8(0x7E012D), c.ambient);
    EXPECT_EQ(r.fx.wram8(0x7EF3CC), c.follower);
    const bool decoded = (c.scene.area & 0x3F) == 0;
    EXPECT_EQ(r.fx.wram8(kSpriteTileSeen), decoded ? 0x1E : 0x00);
  }
}

// The bunny form needs a non-zero world byte and the missing item.
TEST(PreOverworldLoad, BunnyFormOnlyInTheWorldWithoutTheItem) {
  struct Case {
    uint8_t world, item;
    bool bunny;
  };
  for (const Case &c : {Case{1, 0, true}, Case{1, 1, false}, Case{0, 0, false}}) {
    SCOPED_TRACE(testing::Message() << "world " << int(c.world) << " item " << int(c.item));
    GameFixture fx;
    load_image(fx);
    fx.start(kRows, 1);
    set_up_scene(fx, Scene{.area = 0x10, .world = c.world, .item = c.item});
    fx.wram8(0x7E005D, 0x02);
    fx.call(kEntry, kM1X1);
    EXPECT_EQ(fx.wram8(0x7E005D), c.bunny ? 0x17 : 0x02);
    EXPECT_EQ(fx.wram8(0x7E02E0), c.bunny ? 1 : 0);
    EXPECT_EQ(fx.wram8(0x7E0056), c.bunny ? 1 : 0);
    const std::vector<uint8_t> log = callee_log::logged(fx);
    const bool gear = std::find(log.begin(), log.end(), kBunnyGear) != log.end();
    EXPECT_EQ(gear, c.bunny);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), kOwMusic);
  }
}

// State and cycles match the interpreter on each path through the routine.
TEST(PreOverworldLoad, MatchesTheInterpreter) {
  const Scene scenes[] = {
      {.area = 0x03},
      {.module = 0x0A, .area = 0x80, .progress = 1, .follower = 6},
      {.area = 0x18, .room = 0x1F, .progress = 0},
      {.area = 0x10, .room = 0xE1, .saved = 0x40, .world = 1, .item = 0},
      {.area = 0x41, .track = 0xF2},
      {.area = 0x40, .world = 1},
  };
  for (const Scene &s : scenes) {
    SCOPED_TRACE(testing::Message() << "area " << int(s.area) << " room " << int(s.room));
    GameFixture fx;
    load_image(fx);
    fx.start(kRows, 1);
    EXPECT_EQ(
        fx.compare_with_interpreter(kEntry, kM1X1, [&s](GameFixture &g) { set_up_scene(g, s); }),
        "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
  }
}

}  // namespace
