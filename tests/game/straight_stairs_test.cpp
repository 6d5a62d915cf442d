// The native steps of the straight stairs between floors: start (dash end,
// sound, music fade), fade out, the tile-sheet and sprite steps, the
// destination set-up with the player's move onto the new floor, the music and
// fixed-colour steps at the end.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/program_module.h"
#include "support/asm816.h"
#include "support/game_fixture.h"

extern const DispatchEntry g_dispatch_table[];
extern const uint32_t g_dispatch_table_count;

namespace {

constexpr uint32_t kPrepAndReset = 0x0293BB;
constexpr uint32_t kFadeOut = 0x0293ED;
constexpr uint32_t kFilterAndLoadBGChars = 0x029422;
constexpr uint32_t kFilterDoBGAndResetSprites = 0x02942A;
constexpr uint32_t kPrepDestination = 0x02943B;
constexpr uint32_t kLoadSpriteGraphics = 0x0294E0;
constexpr uint32_t kSetSongAndFilter = 0x0294ED;
constexpr uint32_t kKeepSliding = 0x029518;

// $02:93BB-$02:9402: steps $00 and $01.
const char *kStartSource = R"(
s93bb:  LDA $0372
        BEQ s93c7
s93c0:  STZ $0372
        LDA #$02
        STA $5E
s93c7:  LDX #$16
        LDA $0462
        AND #$04
        BEQ s93d2
s93d0:  LDX #$18
s93d2:  STX $012E
        REP #$20
        LDA $A0
        CMP #$0030
        BEQ s93e3
s93de:  CMP #$0040
        BNE s93e8
s93e3:  LDX #$F1
        STX $012C
s93e8:  SEP #$20
        JMP $8CA9
s93ed:  LDA $0464
        CMP #$09
        BCS s9402
s93f4:  JSL $00E914
s93f8:  LDA $7EC007
        CMP #$17
        BNE s9402
s9400:  INC $B0
s9402:  RTS
s9403:
)";

// $02:9422-$02:951F: steps $03, $04, $0B, $09, $19 and $11.
const char *kStepsSource = R"(
s9422:  JSL $00E914
        JSR $8E0F
        RTS
s942a:  JSL $00E914
        JSR $8E1D
        LDA $A0
        STA $048E
        JSL $09C114
        RTS
s943b:  LDX $0414
        LDY #$16
        LDA $02894C,X
        BPL s944a
s9446:  LDY #$17
        LDA #$00
s944a:  STY $1C
        STA $1D
        LDY #$17
        LDX #$3C
        INC $A4
        LDA $0462
        AND #$04
        BEQ s9463
s945b:  LDY #$19
        LDX #$32
        DEC $A4
        DEC $A4
s9463:  LDA #$01
        STA $57
        STX $0464
        STY $012E
        STZ $00
        REP #$30
        LDY #$0020
        LDA $11
        AND #$00FF
        CMP #$0012
        BNE s9481
s947e:  LDY #$FFE0
s9481:  LDA $EE
        AND #$00FF
        BEQ s9490
s9488:  TYA
        CLC
        ADC $20
        STA $20
        INC $00
s9490:  LDA $048A
        AND #$00FF
        TAX
        SEP #$20
        LDA $01C31F,X
        STA $0476
        LDA $01C322,X
        STA $EE
        REP #$20
        BEQ s94b2
s94aa:  TYA
        CLC
        ADC $20
        STA $20
        INC $00
s94b2:  LDA $00
        AND #$00FF
        BNE s94d4
s94b9:  LDA #$000C
        CPY #$0020
        BEQ s94cf
s94c1:  LDA $0462
        LSR A
        LSR A
        LSR A
        LDA #$FFF8
        BCC s94cf
s94cc:  LDA #$FFE8
s94cf:  CLC
        ADC $20
        STA $20
s94d4:  SEP #$30
        JSR $8EC9
s94d9:  JSL $0DFA33
s94dd:  JMP $8AB3
s94e0:  JSL $00E914
s94e4:  DEC $B0
        JSL $00E031
s94ea:  JMP $A1E9
s94ed:  LDA $0200
        CMP #$05
        BNE s9513
s94f4:  LDA $7EC009
        BNE s9513
s94fa:  INC $B0
        REP #$20
        LDA $A0
        LDX #$1C
        CMP #$0030
        BEQ s950e
s9507:  LDX #$10
        CMP #$0040
        BNE s9511
s950e:  STX $012C
s9511:  SEP #$20
s9513:  JSL $01FEB0
s9517:  RTS
s9518:  LDA $0464
        BNE s9513
s951d:  INC $B0
        RTS
s9520:
)";

// Stand-ins for the callees, each with one visible effect. The fade step moves
// the position $7E:C007 up by one and completes the fade (position 0, step + 1)
// when it reaches $7E:C00B; it returns with 8-bit registers as the real one.
void put_callees(GameFixture &fx) {
  fx.code(0x00E914, R"(
        SEP #$30
        LDA $7EC007
        INC A
        CMP $7EC00B
        BNE keep
        INC $B0
        LDA #$00
keep:   STA $7EC007
        RTL
)");
  fx.code(0x00E031, "LDA #$5A\nSTA $7EC2FF\nRTL");           // sprite graphics set
  fx.code(0x01FEB0, "INC $9C\nRTL");                         // fixed-colour step
  fx.code(0x09C114, "LDA $048E\nSTA $0FBA\nRTL");            // room sprites
  fx.code(0x0DFA33, "INC $0458\nRTL");                       // torch background
  fx.code(0x028AB3, "INC $B0\nLDA #$44\nSTA $045C\nRTS");    // first quadrant
  fx.code(0x028CA9, "INC $B0\nSTZ $0200\nRTS");              // transition reset
  fx.code(0x028E0F, "INC $B0\nLDA #$09\nSTA $17\nRTS");      // sheets 3 and 4
  fx.code(0x028E1D, "INC $B0\nLDA #$0A\nSTA $17\nRTS");      // sheets 5 and 6
  fx.code(0x028EC9, "INC $0408\nRTS");                       // blip and quadrant
  fx.code(0x02A1E9, "INC $B0\nLDA #$1F\nSTA $7EC007\nRTS");  // palettes, new fade
}

// Screen layers by room_layer_mode (0: $13; 2: bit 7 set), and the destination
// tables: kind 0 leads to layer 0 ($0476 = $05), kind 1 to layer 1 ($0476 =
// $06). The two tables start three bytes apart.
void put_tables(GameFixture &fx) {
  fx.rom().put_bytes(0x02894C, {0x13, 0x00, 0x82});
  fx.rom().put_bytes(0x01C31F, {0x05, 0x06, 0x07, 0x00, 0x01});
}

const std::vector<DispatchEntry> &stair_rows() {
  static const std::vector<DispatchEntry> rows = [] {
    const uint32_t mine[] = {kPrepAndReset,         kFadeOut,
                             kFilterAndLoadBGChars, kFilterDoBGAndResetSprites,
                             kPrepDestination,      kLoadSpriteGraphics,
                             kSetSongAndFilter,     kKeepSliding};
    std::vector<DispatchEntry> out;
    for (uint32_t i = 0; i < g_dispatch_table_count; i++)
      for (uint32_t pc : mine)
        if (g_dispatch_table[i].pc24 == pc) out.push_back(g_dispatch_table[i]);
    return out;
  }();
  return rows;
}

void start(GameFixture &fx) {
  fx.code(0x0293BB, kStartSource);
  fx.code(0x029422, kStepsSource);
  put_callees(fx);
  put_tables(fx);
  fx.start(stair_rows().data(), uint32_t(stair_rows().size()));
}

// The sound and music bytes $012C-$012E lie in the stack page, which the work-RAM
// diff leaves out below the entry S: the calls run on a stack elsewhere.
void move_stack(GameFixture &f) {
  f.cpu().S = 0x1EFF;
}

// Every label sXXXX of the source must sit at $02:XXXX.
void check_layout(const char *source, uint32_t origin) {
  Asm816 a(origin);
  ASSERT_TRUE(a.assemble(source) && a.finish()) << a.error();
  std::istringstream lines(source);
  int labels = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.size() < 6 || line[0] != 's' || line[5] != ':') continue;
    const std::string label = line.substr(0, 5);
    EXPECT_EQ(a.label(label), 0x020000 | strtoul(label.c_str() + 1, nullptr, 16)) << label;
    labels++;
  }
  EXPECT_GT(labels, 5);
}

TEST(StraightStairsCode, AssembledLayoutMeetsTheRoutineAddresses) {
  check_layout(kStartSource, 0x0293BB);
  check_layout(kStepsSource, 0x029422);
  Asm816 start(0x0293BB), steps(0x029422);
  ASSERT_TRUE(start.assemble(kStartSource) && start.finish());
  ASSERT_TRUE(steps.assemble(kStepsSource) && steps.finish());
  EXPECT_EQ(start.pc(), 0x029403u);  // step $02 follows
  EXPECT_EQ(steps.pc(), 0x029520u);  // the fall recovery follows
}

// Step $00 ------------------------------------------------------------------

struct PrepCase {
  const char *name;
  uint8_t dash, stairIndex;
  uint16_t room;
  uint8_t sound;
  bool musicFade;
};

TEST(StraightStairsPrepAndReset, SoundDashAndMusicFade) {
  const PrepCase cases[] = {
      {"up, no dash, room $0050", 0, 0x01, 0x0050, 0x16, false},
      {"down, dash, room $0030", 1, 0x05, 0x0030, 0x18, true},
      {"up, dash, room $0040", 0x80, 0x03, 0x0040, 0x16, true},
      {"down, room $0130 is not $0030", 0, 0x04, 0x0130, 0x18, false},
  };
  for (const PrepCase &c : cases) {
    SCOPED_TRACE(c.name);
    GameFixture fx;
    start(fx);
    const auto set_up = [&c](GameFixture &f) {
      move_stack(f);
      f.wram8(0x7E0372, c.dash);
      f.wram8(0x7E005E, 0x07);
      f.wram8(0x7E0462, c.stairIndex);
      f.wram16(0x7E00A0, c.room);
      f.wram8(0x7E012C, 0x00);
      f.wram8(0x7E012E, 0x00);
      f.wram8(0x7E0200, 0x03);
      f.wram8(0x7E00B0, 0x00);
    };
    set_up(fx);
    fx.call(kPrepAndReset, kM1X1);
    std::vector<std::pair<uint32_t, uint8_t>> want = {
        {0x7E012E, c.sound}, {0x7E00B0, 0x01}, {0x7E0200, 0x00}};
    if (c.dash) want.insert(want.end(), {{0x7E0372, 0x00}, {0x7E005E, 0x02}});
    if (c.musicFade) want.push_back({0x7E012C, 0xF1});
    fx.expect_wram_changes(want);
    EXPECT_EQ(fx.cpu().m, 1);
    EXPECT_EQ(fx.compare_with_interpreter(kPrepAndReset, kM1X1, set_up), "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
  }
}

// Step $01 ------------------------------------------------------------------

struct FadeCase {
  const char *name;
  uint8_t timer, position, end;
  uint8_t newPosition, newStep;
};

TEST(StraightStairsFadeOut, WaitsForTheWalkThenAdvancesAtPosition17) {
  const FadeCase cases[] = {
      {"walk still long: nothing", 9, 0x16, 0x20, 0x16, 0x00},
      {"fade runs on", 8, 0x10, 0x20, 0x11, 0x00},
      {"position reaches $17", 0, 0x16, 0x20, 0x17, 0x01},
      {"fade completes: one advance", 3, 0x1F, 0x20, 0x00, 0x01},
      {"fade completes at $17: the reset position does not advance again", 3, 0x16, 0x17, 0x00,
       0x01},
  };
  for (const FadeCase &c : cases)
    for (GameWidth w : {kM1X0, kM1X1}) {
      SCOPED_TRACE(testing::Message() << c.name << ", width " << int(w));
      GameFixture fx;
      start(fx);
      const auto set_up = [&c](GameFixture &f) {
        move_stack(f);
        f.wram8(0x7E0464, c.timer);
        f.wram8(0x7EC007, c.position);
        f.wram8(0x7EC00B, c.end);
        f.wram8(0x7E00B0, 0x00);
      };
      set_up(fx);
      fx.call(kFadeOut, w);
      EXPECT_EQ(fx.wram8(0x7EC007), c.newPosition);
      EXPECT_EQ(fx.wram8(0x7E00B0), c.newStep);
      EXPECT_EQ(fx.compare_with_interpreter(kFadeOut, w, set_up), "");
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
    }
}

// Steps $03, $04 and $09 ----------------------------------------------------

constexpr GameWidth kAllWidths[] = {kM0X0, kM0X1, kM1X0, kM1X1};

void set_up_fade(GameFixture &f, uint8_t position) {
  move_stack(f);
  f.wram8(0x7EC007, position);
  f.wram8(0x7EC00B, 0x20);
  f.wram8(0x7E00B0, 0x05);
  f.wram16(0x7E00A0, 0x0157);
  f.wram16(0x7E048E, 0xAA00);
  f.wram8(0x7E0017, 0x00);
}

TEST(StraightStairsSheetSteps, FadeStepThenSheetRequestAtEveryWidth) {
  for (GameWidth w : kAllWidths) {
    SCOPED_TRACE(testing::Message() << "width " << int(w));
    GameFixture fx;
    start(fx);
    const auto set_up = [](GameFixture &f) { set_up_fade(f, 0x03); };
    set_up(fx);
    fx.call(kFilterAndLoadBGChars, w);
    fx.expect_wram_changes({{0x7EC007, 0x04}, {0x7E00B0, 0x06}, {0x7E0017, 0x09}});
    EXPECT_EQ(fx.compare_with_interpreter(kFilterAndLoadBGChars, w, set_up), "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());

    set_up(fx);
    fx.call(kFilterDoBGAndResetSprites, w);
    // Only the low byte of the room goes to $048E; the sprite loader reads the word.
    fx.expect_wram_changes(
        {{0x7EC007, 0x04}, {0x7E00B0, 0x06}, {0x7E0017, 0x0A}, {0x7E048E, 0x57}, {0x7E0FBA, 0x57}});
    EXPECT_EQ(fx.wram16(0x7E048E), 0xAA57);
    EXPECT_EQ(fx.compare_with_interpreter(kFilterDoBGAndResetSprites, w, set_up), "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
  }
}

TEST(StraightStairsSpriteGraphics, AdvancesOnlyInTheFrameTheFadeCompletes) {
  for (GameWidth w : kAllWidths)
    for (bool completes : {false, true}) {
      SCOPED_TRACE(testing::Message() << "width " << int(w) << ", completes " << completes);
      GameFixture fx;
      start(fx);
      const auto set_up = [completes](GameFixture &f) {
        move_stack(f);
        set_up_fade(f, completes ? 0x1F : 0x10);
      };
      set_up(fx);
      fx.call(kLoadSpriteGraphics, w);
      // The palette step restarts the fade at $1F in both cases.
      // The palette step sets the fade position to $1F; after a completed fade
      // ($1F, 0, $1F) the byte ends where it began.
      std::vector<std::pair<uint32_t, uint8_t>> want = {{0x7EC2FF, 0x5A}};
      if (completes)
        want.push_back({0x7E00B0, 0x06});
      else
        want.push_back({0x7EC007, 0x1F});
      fx.expect_wram_changes(want);
      EXPECT_EQ(fx.compare_with_interpreter(kLoadSpriteGraphics, w, set_up), "");
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
    }
}

// Step $0B ------------------------------------------------------------------

struct DestinationCase {
  const char *name;
  uint8_t submodule, stairIndex, oldLayer, kind;
  uint16_t playerY;
};

uint16_t expected_y(const DestinationCase &c) {
  const bool reverse = c.submodule == 0x12;
  const int step = reverse ? -0x20 : 0x20;
  const bool newLayer = c.kind == 1;
  int y = c.playerY;
  if (c.oldLayer) y += step;
  if (newLayer) y += step;
  if (!c.oldLayer && !newLayer) y += !reverse ? 0x0C : (c.stairIndex & 4) ? -0x18 : -0x08;
  return uint16_t(y);
}

void set_up_destination(GameFixture &f, const DestinationCase &c, uint8_t layerMode) {
  move_stack(f);
  f.wram8(0x7E0011, c.submodule);
  f.wram8(0x7E0462, c.stairIndex);
  f.wram8(0x7E00EE, c.oldLayer);
  f.wram8(0x7E048A, c.kind);
  f.wram8(0x7E048B, 0x03);  // the byte after the kind is not part of the index
  f.wram16(0x7E0020, c.playerY);
  f.wram8(0x7E0414, layerMode);
  f.wram8(0x7E00A4, 0x10);
  f.wram_bytes(0x7E0000, {0x77, 0x66});
  f.wram8(0x7E0476, 0x00);
  f.wram8(0x7E00B0, 0x0B);
}

TEST(StraightStairsPrepDestination, PlayerMovesByLayersAndDirection) {
  const DestinationCase cases[] = {
      {"up, both layers", 0x11, 0x00, 1, 1, 0x0100},
      {"reverse, both layers", 0x12, 0x00, 1, 1, 0x0100},
      {"up, no layer", 0x11, 0x00, 0, 0, 0x0100},
      {"down, no layer: still $0C outside submodule $12", 0x11, 0x04, 0, 0, 0x0100},
      {"reverse down, no layer", 0x12, 0x04, 0, 0, 0x0100},
      {"reverse up, no layer", 0x12, 0x01, 0, 0, 0x0100},
      {"up, old layer only", 0x11, 0x00, 1, 0, 0x0100},
      {"reverse down, new layer only", 0x12, 0x07, 0, 1, 0x0010},
      {"down, new layer only, carry into the high byte", 0x11, 0x04, 0, 1, 0x00F0},
      {"reverse, both layers, below 0", 0x12, 0x00, 2, 1, 0x0020},
  };
  for (const DestinationCase &c : cases) {
    SCOPED_TRACE(c.name);
    GameFixture fx;
    start(fx);
    set_up_destination(fx, c, 0);
    fx.call(kPrepDestination, kM1X1);
    EXPECT_EQ(fx.wram16(0x7E0020), expected_y(c));
    const bool down = (c.stairIndex & 4) != 0;
    EXPECT_EQ(fx.wram8(0x7E00A4), down ? 0x0F : 0x11);
    EXPECT_EQ(fx.wram8(0x7E0464), down ? 0x32 : 0x3C);
    EXPECT_EQ(fx.wram8(0x7E012E), down ? 0x19 : 0x17);
    EXPECT_EQ(fx.wram8(0x7E00EE), c.kind);
    EXPECT_EQ(fx.wram8(0x7E0476), c.kind == 1 ? 0x06 : 0x05);
    EXPECT_EQ(fx.wram8(0x7E0000), (c.oldLayer ? 1 : 0) + (c.kind == 1 ? 1 : 0));
    EXPECT_EQ(fx.wram8(0x7E0001), 0x66);
    EXPECT_EQ(fx.cpu().m, 1);
    EXPECT_EQ(fx.cpu().x, 1);
    EXPECT_EQ(fx.compare_with_interpreter(kPrepDestination, kM1X1,
                                          [&c](GameFixture &f) { set_up_destination(f, c, 0); }),
              "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
  }
}

TEST(StraightStairsPrepDestination, ExactChangesWithLayersAndCallees) {
  for (uint8_t layerMode : {0, 2}) {
    SCOPED_TRACE(testing::Message() << "layer mode " << int(layerMode));
    GameFixture fx;
    start(fx);
    const DestinationCase c = {"down, old layer, to layer 0", 0x11, 0x04, 1, 0, 0x0180};
    set_up_destination(fx, c, layerMode);
    fx.wram_bytes(0x7E001C, {0x00, 0x00});
    fx.call(kPrepDestination, kM1X1);
    // A table entry with bit 7 set: $17 on the main screen, nothing on the sub
    // screen.
    const bool negative = layerMode == 2;
    std::vector<std::pair<uint32_t, uint8_t>> want = {
        {0x7E001C, negative ? 0x17 : 0x16},
        {0x7E0057, 0x01},
        {0x7E00A4, 0x0F},
        {0x7E0464, 0x32},
        {0x7E012E, 0x19},
        {0x7E0000, 0x01},
        {0x7E0020, 0xA0},
        {0x7E00EE, 0x00},
        {0x7E0476, 0x05},
        {0x7E0408, 0x01},  // blip and quadrant
        {0x7E0458, 0x01},  // torch background
        {0x7E00B0, 0x0C},  // first quadrant build advances the step
        {0x7E045C, 0x44}};
    if (!negative) want.push_back({0x7E001D, 0x13});
    fx.expect_wram_changes(want);
    EXPECT_EQ(fx.compare_with_interpreter(kPrepDestination, kM1X1,
                                          [&](GameFixture &f) {
                                            set_up_destination(f, c, layerMode);
                                            f.wram_bytes(0x7E001C, {0x00, 0x00});
                                          }),
              "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
  }
}

// Steps $19 and $11 ---------------------------------------------------------

struct SongCase {
  const char *name;
  uint8_t interface, direction;
  uint16_t room;
  bool advances;
  uint8_t music;  // 0: not written
};

TEST(StraightStairsSetSongAndFilter, AdvancesAndSetsTheRoomSong) {
  const SongCase cases[] = {
      {"room $0030", 5, 0, 0x0030, true, 0x1C},
      {"room $0040", 5, 0, 0x0040, true, 0x10},
      {"other room", 5, 0, 0x0041, true, 0},
      {"room $0130", 5, 0, 0x0130, true, 0},
      {"interface not yet 5", 4, 0, 0x0030, false, 0},
      {"fade direction not 0", 5, 2, 0x0040, false, 0},
  };
  for (const SongCase &c : cases) {
    SCOPED_TRACE(c.name);
    GameFixture fx;
    start(fx);
    const auto set_up = [&c](GameFixture &f) {
      move_stack(f);
      f.wram8(0x7E0200, c.interface);
      f.wram8(0x7EC009, c.direction);
      f.wram16(0x7E00A0, c.room);
      f.wram8(0x7E012C, 0x00);
      f.wram8(0x7E00B0, 0x19);
      f.wram8(0x7E009C, 0x20);
    };
    set_up(fx);
    fx.call(kSetSongAndFilter, kM1X1);
    std::vector<std::pair<uint32_t, uint8_t>> want = {{0x7E009C, 0x21}};
    if (c.advances) want.push_back({0x7E00B0, 0x1A});
    if (c.music) want.push_back({0x7E012C, c.music});
    fx.expect_wram_changes(want);
    EXPECT_EQ(fx.cpu().m, 1);
    EXPECT_EQ(fx.compare_with_interpreter(kSetSongAndFilter, kM1X1, set_up), "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
  }
}

TEST(StraightStairsKeepSliding, FixedColourStepUntilTheWalkEnds) {
  for (GameWidth w : {kM1X0, kM1X1})
    for (uint8_t timer : {0, 1, 0x3C}) {
      SCOPED_TRACE(testing::Message() << "width " << int(w) << ", timer " << int(timer));
      GameFixture fx;
      start(fx);
      const auto set_up = [timer](GameFixture &f) {
        move_stack(f);
        f.wram8(0x7E0464, timer);
        f.wram8(0x7E00B0, 0x11);
        f.wram8(0x7E009C, 0x20);
      };
      set_up(fx);
      fx.call(kKeepSliding, w);
      if (timer == 0)
        fx.expect_wram_changes({{0x7E00B0, 0x12}});
      else
        fx.expect_wram_changes({{0x7E009C, 0x21}});
      EXPECT_EQ(fx.compare_with_interpreter(kKeepSliding, w, set_up), "");
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
    }
}

}  // namespace
