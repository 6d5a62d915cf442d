// The dungeon module's crystal steps (palette restore with the tile-map
// clear, the crystal picture, the cutscene start) and its mirror fade. (The
// door-opening bounce is a plain forwarder: only its rows are checked.)
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "runtime/program_module.h"
#include "support/asm816.h"
#include "support/game_fixture.h"

extern const DispatchEntry g_dispatch_table[];
extern const uint32_t g_dispatch_table_count;

namespace {

constexpr uint32_t kRestore = 0x029826;
constexpr uint32_t kPicture = 0x029888;
constexpr uint32_t kCutscene = 0x0298E7;
constexpr uint32_t kMirrorFade = 0x0298F7;
constexpr uint32_t kDoor = 0x029916;

// $02:9826-$02:991A.
const char *kSource = R"(
w9826:  JSL $00F135
        LDA $7EC540
        STA $7EC500
        LDA $7EC541
        STA $7EC501
        LDA $7EC009
        CMP #$FF
        BNE w9887
        REP #$30
        LDA #$01EC
        LDX #$0000
w984a:  STA $7E2000,X
        STA $7E2800,X
        STA $7E3000,X
        STA $7E3800,X
        STA $7E4000,X
        STA $7E4800,X
        STA $7E5000,X
        STA $7E5800,X
        INX
        INX
        CPX #$0800
        BNE w984a
        STZ $011C
        STZ $011A
        STZ $0422
        STZ $0424
        SEP #$30
        STZ $0418
        STZ $045C
        INC $B0
w9887:  RTS
w9888:  JSL $00EBCF
        LDA #$01
        STA $1D
        LDA #$02
        STA $02E4
        REP #$20
        LDX #$0E
        LDA $A0
w989b:  DEX
        DEX
        CMP $02895C,X
        BNE w989b
        LDA $0297FA,X
        STA $08
        REP #$10
        LDA #$0004
        STA $0C
        STZ $0E
w98b2:  LDY #$0007
        LDX $08
w98b7:  LDA $0E
        ORA #$1F80
        STA $7E4000,X
        ORA #$1F88
        STA $7E4200,X
        INC $0E
        INX
        INX
        DEY
        BPL w98b7
        LDA $0E
        CLC
        ADC #$0008
        STA $0E
        LDA $08
        CLC
        ADC #$0080
        STA $08
        DEC $0C
        BNE w98b2
        SEP #$30
        INC $B0
        RTS
w98e7:  INC $012A
        JSL $09F7DE
        JSL $1ECCE3
        STZ $11
        STZ $B0
        RTS
w98f7:  JSR $C2EB
        DEC $13
        BNE w9915
        LDA #$05
        STA $10
        STZ $11
        STZ $14
        LDA $0130
        STA $0133
        LDA $0ABD
        BEQ w9915
        JSL $0ED6BB
w9915:  RTS
w9916:  JSL $01F5DA
        RTS
w991b:
)";

constexpr uint32_t kRestoreMark = 0x7E1F50, kCrystalMark = 0x7E1F51, kThreadMark = 0x7E1F52,
                   kMaidenMark = 0x7E1F53, kSwapMark = 0x7E1F54;
// Non-zero: the restore stand-in finishes on this call.
constexpr uint32_t kFinishes = 0x7E1F5F;

const uint16_t kRooms[7] = {0x0011, 0x0022, 0x0033, 0x0044, 0x0155, 0x0066, 0x0077};
const uint16_t kOffsets[7] = {0x0100, 0x0208, 0x0310, 0x0418, 0x0520, 0x0628, 0x0734};

const std::vector<DispatchEntry> &rows() {
  static const std::vector<DispatchEntry> out = [] {
    std::vector<DispatchEntry> r;
    for (uint32_t i = 0; i < g_dispatch_table_count; i++)
      for (uint32_t pc : {kRestore, kPicture, kCutscene, kMirrorFade, kDoor})
        if (g_dispatch_table[i].pc24 == pc) r.push_back(g_dispatch_table[i]);
    return r;
  }();
  return out;
}

void start(GameFixture &fx) {
  fx.code(0x029826, kSource);
  // PaletteFilter_RestoreBGSubstractiveStrict: returns 8-bit, and when told
  // to, ends the restore by writing $00FF to the filter target.
  fx.code(0x00F135, R"(
        SEP #$30
        INC $1F50
        LDA $1F5F
        BEQ run
        LDA #$FF
        STA $7EC009
        LDA #$00
        STA $7EC00A
run:    RTL
)");
  fx.code(0x00EBCF, "INC $1F51\nRTL");
  fx.code(0x09F7DE, "INC $1F52\nRTL");
  fx.code(0x1ECCE3, "INC $1F53\nRTL");
  fx.code(0x0ED6BB, "INC $1F54\nRTL");
  fx.code(0x01F5DA, "INC $1F55\nRTL");
  // Overworld_ResetMosaic_alwaysIncrease with bank_02_C2F6.
  fx.code(0x02C2EB,
          "LDA $7EC011\nCLC\nADC #$10\nSTA $7EC011\nLDA #$09\nSTA $94\nLDA $7EC011\n"
          "ORA #$07\nSTA $95\nRTS");
  for (int i = 0; i < 7; i++) {
    fx.rom().put8(0x02895C + 2 * i, uint8_t(kRooms[i]));
    fx.rom().put8(0x02895D + 2 * i, uint8_t(kRooms[i] >> 8));
    fx.rom().put8(0x0297FA + 2 * i, uint8_t(kOffsets[i]));
    fx.rom().put8(0x0297FB + 2 * i, uint8_t(kOffsets[i] >> 8));
  }
  fx.start(rows().data(), uint32_t(rows().size()));
}

using Changes = std::map<uint32_t, uint8_t>;
// The fixture's diff leaves out $7E:0100-$7E:01FF: those are read back.
void expect_changes(const GameFixture &fx, const Changes &c) {
  std::vector<std::pair<uint32_t, uint8_t>> rest;
  for (const auto &[a, v] : c) {
    if (a >= 0x7E0100 && a <= 0x7E01FF)
      EXPECT_EQ(fx.wram8(a), v) << std::hex << a;
    else
      rest.emplace_back(a, v);
  }
  fx.expect_wram_changes(rest);
}

TEST(CrystalMirrorStepsCode, AssembledLayoutMeetsTheRoutineAddresses) {
  Asm816 a(0x029826);
  ASSERT_TRUE(a.assemble(kSource) && a.finish()) << a.error();
  for (const char *label : {"w984a", "w9887", "w9888", "w989b", "w98b2", "w98b7", "w98e7", "w98f7",
                            "w9915", "w9916", "w991b"})
    EXPECT_EQ(a.label(label), 0x020000 + strtoul(label + 1, nullptr, 16)) << label;
}

TEST(CrystalMirrorSteps, NativeWidths) {
  GameFixture fx;
  fx.start();
  const struct {
    uint32_t pc;
    bool m0x0, m0x1, m1x0, m1x1;
  } cases[] = {{kRestore, true, true, true, true},
               {kPicture, false, false, false, true},
               {kCutscene, false, false, false, true},
               {kMirrorFade, false, false, false, true},
               {kDoor, false, false, true, true}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.pc);
    EXPECT_EQ(fx.has_native(c.pc, kM0X0), c.m0x0);
    EXPECT_EQ(fx.has_native(c.pc, kM0X1), c.m0x1);
    EXPECT_EQ(fx.has_native(c.pc, kM1X0), c.m1x0);
    EXPECT_EQ(fx.has_native(c.pc, kM1X1), c.m1x1);
  }
}

void restore_set_up(GameFixture &fx) {
  fx.wram16(0x7EC540, 0x1357);
  fx.wram16(0x7EC500, 0x0000);
  fx.wram16(0x7EC009, 0x0002);
  fx.wram16(0x7E011A, 0x1111);
  fx.wram16(0x7E011C, 0x2222);
  fx.wram16(0x7E0422, 0x3333);
  fx.wram16(0x7E0424, 0x4444);
  fx.wram8(0x7E0418, 0x06);
  fx.wram8(0x7E045C, 0x08);
  fx.wram8(0x7E00B0, 0x02);
  fx.wram16(0x7E2000, 0xAAAA);
  fx.wram16(0x7E5FFE, 0x01EC);  // already the fill value: no change there
  fx.wram16(0x7E1FFE, 0x5555);
  fx.wram16(0x7E6000, 0x6666);
}

TEST(CrystalMirrorSteps, RestoreUnfinishedCopiesTheBackdropOnly) {
  for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
    SCOPED_TRACE(int(w));
    GameFixture fx;
    start(fx);
    restore_set_up(fx);
    fx.call(kRestore, w);
    expect_changes(fx, {{0x7EC500, 0x57}, {0x7EC501, 0x13}, {kRestoreMark, 1}, {0x7E011A, 0x11},
                        {0x7E011C, 0x22}});
  }
}

// The frame the restore ends: every word of $7E:2000-$7E:5FFF becomes $01EC
// in the same frame, nothing outside it, and the clears and the step follow.
TEST(CrystalMirrorSteps, RestoreFinishedClearsBothTileMaps) {
  for (GameWidth w : {kM0X0, kM1X1}) {
    SCOPED_TRACE(int(w));
    GameFixture fx;
    start(fx);
    restore_set_up(fx);
    fx.wram8(kFinishes, 1);
    fx.call(kRestore, w);
    Changes want = {{0x7EC500, 0x57}, {0x7EC501, 0x13}, {0x7EC009, 0xFF}, {kRestoreMark, 1},
                    {0x7E0422, 0},    {0x7E0423, 0},    {0x7E0424, 0},    {0x7E0425, 0},
                    {0x7E0418, 0},    {0x7E045C, 0},    {0x7E00B0, 3},    {0x7E011A, 0},
                    {0x7E011B, 0},    {0x7E011C, 0},    {0x7E011D, 0}};
    for (uint32_t a = 0x7E2000; a < 0x7E5FFE; a += 2) {
      want[a] = 0xEC;
      want[a + 1] = 0x01;
    }
    expect_changes(fx, want);
    EXPECT_EQ(fx.wram16(0x7E5FFE), 0x01EC);
    EXPECT_EQ(fx.cpu().m, 1);
    EXPECT_EQ(fx.cpu().x, 1);
  }
}

Changes picture_changes(uint16_t offset) {
  Changes want = {{0x7E001D, 1},    {0x7E02E4, 2},    {kCrystalMark, 1},
                  {0x7E0008, uint8_t(offset + 0x200)}, {0x7E0009, uint8_t((offset + 0x200) >> 8)},
                  {0x7E000E, 0x40}, {0x7E00B0, 1}};
  for (int r = 0; r < 4; r++)
    for (int c = 0; c < 8; c++) {
      const uint32_t at = 0x7E4000 + offset + 0x80 * r + 2 * c;
      const uint16_t top = uint16_t(0x1F80 + 16 * r + c), bottom = uint16_t(top + 8);
      want[at] = uint8_t(top);
      want[at + 1] = uint8_t(top >> 8);
      want[at + 0x200] = uint8_t(bottom);
      want[at + 0x201] = uint8_t(bottom >> 8);
    }
  return want;
}

TEST(CrystalMirrorSteps, PictureIsDrawnAtTheRoomsOffset) {
  for (int i : {6, 4, 0}) {
    SCOPED_TRACE(i);
    GameFixture fx;
    start(fx);
    fx.wram16(0x7E00A0, kRooms[i]);
    fx.wram16(0x7E0008, 0xFFFF);
    fx.call(kPicture, kM1X1);
    expect_changes(fx, picture_changes(kOffsets[i]));
    // Row 3, column 7: the top and bottom tiles of the last column.
    EXPECT_EQ(fx.wram16(0x7E4000 + kOffsets[i] + 0x180 + 14), 0x1FB7);
    EXPECT_EQ(fx.wram16(0x7E4200 + kOffsets[i] + 0x180 + 14), 0x1FBF);
    EXPECT_EQ(fx.cpu().m, 1);
    EXPECT_EQ(fx.cpu().x, 1);
  }
}

// The game's search never ends for a room no word of the wrapping search
// matches: here it gives up after the full cycle, draws nothing and advances.
TEST(CrystalMirrorSteps, PictureInAnUnknownRoomDrawsNothing) {
  GameFixture fx;
  start(fx);
  fx.wram16(0x7E00A0, 0x0099);
  fx.call(kPicture, kM1X1);
  expect_changes(fx, {{0x7E001D, 1}, {0x7E02E4, 2}, {kCrystalMark, 1}, {0x7E00B0, 1}});
  EXPECT_EQ(fx.cpu().m, 1);
  EXPECT_EQ(fx.cpu().x, 1);
}

TEST(CrystalMirrorSteps, CutsceneStartEndsTheSubmodule) {
  GameFixture fx;
  start(fx);
  fx.wram8(0x7E012A, 0x00);
  fx.wram8(0x7E0011, 0x18);
  fx.wram8(0x7E00B0, 0x02);
  fx.call(kCutscene, kM1X1);
  expect_changes(fx, {{0x7E012A, 1}, {0x7E0011, 0}, {0x7E00B0, 0}, {kThreadMark, 1},
                      {kMaidenMark, 1}});
}

TEST(CrystalMirrorSteps, MirrorFadeSwitchesAtBlack) {
  const struct {
    const char *name;
    uint8_t brightness, swap;
    bool ends;
  } cases[] = {{"dimming", 0x05, 1, false},
               {"wraps from 0", 0x00, 1, false},
               {"black, swap in force", 0x01, 1, true},
               {"black, no swap", 0x01, 0, true}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    GameFixture fx;
    start(fx);
    fx.wram8(0x7E0013, c.brightness);
    fx.wram8(0x7E0ABD, c.swap);
    fx.wram8(0x7EC011, 0x30);
    fx.wram8(0x7E0010, 0x07);
    fx.wram8(0x7E0011, 0x19);
    fx.wram8(0x7E0014, 0x01);
    fx.wram8(0x7E0130, 0x12);
    fx.wram8(0x7E0133, 0xF3);
    fx.call(kMirrorFade, kM1X1);
    Changes want = {{0x7EC011, 0x40},
                    {0x7E0094, 0x09},
                    {0x7E0095, 0x47},
                    {0x7E0013, uint8_t(c.brightness - 1)},
                    {0x7E0133, c.ends ? uint8_t(0x12) : uint8_t(0xF3)}};
    if (c.ends) want.insert({{0x7E0010, 5}, {0x7E0011, 0}, {0x7E0014, 0}});
    if (c.ends && c.swap) want[kSwapMark] = 1;
    expect_changes(fx, want);
  }
}

TEST(CrystalMirrorSteps, MatchesTheInterpreter) {
  struct Run {
    const char *name;
    uint32_t pc;
    std::vector<GameWidth> widths;
    std::function<void(GameFixture &)> set_up;
  };
  const Run runs[] = {
      {"restore running", kRestore, {kM0X0, kM0X1, kM1X0, kM1X1}, restore_set_up},
      {"restore finished", kRestore, {kM0X1, kM1X0},
       [](GameFixture &g) {
         restore_set_up(g);
         g.wram8(kFinishes, 1);
       }},
      {"picture, last entry", kPicture, {kM1X1}, [](GameFixture &g) { g.wram16(0x7E00A0, 0x0077); }},
      {"picture, first entry", kPicture, {kM1X1},
       [](GameFixture &g) { g.wram16(0x7E00A0, 0x0011); }},
      {"cutscene", kCutscene, {kM1X1}, [](GameFixture &g) { g.wram8(0x7E0011, 0x18); }},
      {"mirror fade dimming", kMirrorFade, {kM1X1}, [](GameFixture &g) { g.wram8(0x7E0013, 3); }},
      {"mirror fade black", kMirrorFade, {kM1X1},
       [](GameFixture &g) {
         g.wram8(0x7E0013, 1);
         g.wram8(0x7E0ABD, 1);
         g.wram8(0x7E0130, 0x21);
       }},
  };
  for (const Run &r : runs)
    for (GameWidth w : r.widths) {
      SCOPED_TRACE(testing::Message() << r.name << ", width " << int(w));
      GameFixture fx;
      start(fx);
      EXPECT_EQ(fx.compare_with_interpreter(r.pc, w, r.set_up), "");
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
    }
}

}  // namespace
