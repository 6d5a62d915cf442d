// The overworld's ambient overlay (the area's map copied from the view's or a
// fixed map position, the view kept around the copy) and the patches of a
// built tile map (two fixed tiles, the story-event overlay and opened bomb
// doors); natively and against the interpreter running the same instructions,
// with logging stand-ins for the map copy and the event overlay.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/asm816.h"
#include "support/callee_log.h"
#include "support/game_fixture.h"

int Overworld_LoadAmbientOverlay_M0X0(CpuState *cpu);
int Overworld_LoadAmbientOverlay_M0X1(CpuState *cpu);
int Overworld_LoadAmbientOverlay_M1X0(CpuState *cpu);
int Overworld_LoadAmbientOverlay_M1X1(CpuState *cpu);
int Overworld_HandleOverlaysAndBombDoors_M0X0(CpuState *cpu);

namespace {

using callee_log::Ret;
using Changes = std::vector<std::pair<uint32_t, uint8_t>>;

constexpr uint32_t kAmbient = 0x02ED25, kDoors = 0x02EF29;
constexpr uint8_t kIdCopy = 1, kIdEvent = 2;
// The map copy stand-in records the view words it was handed here.
constexpr uint32_t kSeenPos = 0x7E1F50, kSeenCol = 0x7E1F52, kSeenRow = 0x7E1F54;

const DispatchEntry kRows[] = {
    {kAmbient,
     {Overworld_LoadAmbientOverlay_M0X0, Overworld_LoadAmbientOverlay_M0X1,
      Overworld_LoadAmbientOverlay_M1X0, Overworld_LoadAmbientOverlay_M1X1},
     0},
    {kDoors, {Overworld_HandleOverlaysAndBombDoors_M0X0, nullptr, nullptr, nullptr}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// $02:ED25-$02:ED58 and $02:ED90-$02:EDB8 (Overworld_LoadAndBuildScreen lies
// between), and $02:EF29-$02:EF79.
const char *kAmbientSource = R"(
        REP #$20
        LDA $84
        PHA
        LDA $86
        PHA
        LDA $88
        PHA
        LDX $8A
        LDA $02F88D,X
        AND #$00FF
        BEQ $ED90
        LDA #$0390
        STA $84
        SEC
        SBC #$0400
        AND #$0F80
        ASL A
        XBA
        STA $88
        LDA $84
        SEC
        SBC #$0010
        AND #$003E
        LSR A
        STA $86
        BRA $ED90
)";
const char *kCopySource = R"(
        REP #$20
        LDA #$FFFF
        STA $C8
        STZ $CA
        STZ $CC
        SEP #$20
        JSR $FD37
        REP #$20
        PLA
        STA $88
        PLA
        STA $86
        PLA
        STA $84
        SEP #$20
        LDA #$04
        STA $17
        STA $0710
        INC $11
        STZ $13
        RTS
)";
const char *kDoorsSource = R"(
        .a16
        .i16
        LDA #$020F
        LDX $8A
        CPX #$0033
        BNE no33
        STA $7E22A8
no33:   CPX #$002F
        BNE no2f
        STA $7E2BB2
no2f:   SEP #$30
        LDX $8A
        CPX #$80
        BCS door
        LDA $7EF280,X
        AND #$20
        BEQ door
        JSL $0EF652
door:   LDX $8A
        LDA $7EF280,X
        AND #$02
        BEQ done
        REP #$30
        LDA $8A
        ASL A
        TAX
        LDA $02EDC5,X
        TAX
        LDA #$0DB4
        STA $7E2000,X
        LDA #$0DB5
        STA $7E2002,X
        SEP #$30
done:   RTS
)";

class AmbientOverlay : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(0x02ED25, kAmbientSource);
    fx_.code(0x02ED90, kCopySource);
    fx_.code(0x02EF29, kDoorsSource);
    fx_.rom().put_bytes(0x02F88D + 0x03, {0x00, 0x01});  // area 4 is marked
    fx_.rom().put_bytes(0x02F88D + 0x105, {0x01});       // so is the word $0105
    fx_.rom().put_bytes(0x02F88D + 0x10, {0x00, 0x00});  // 16-bit reads see a zero high byte
    // Door offsets: area $12 at $0100, area $40 at $0FFE.
    fx_.rom().put_bytes(0x02EDC5 + 2 * 0x12, {0x00, 0x01});
    fx_.rom().put_bytes(0x02EDC5 + 2 * 0x40, {0xFE, 0x0F});
    fx_.code(0x02FD37, callee_log::stub(kIdCopy, Ret::Rts,
                                        "REP #$20\nLDA $84\nSTA $1F50\nLDA $86\nSTA $1F52\n"
                                        "LDA $88\nSTA $1F54\nLDA #$7777\nSTA $84\nSTA $88\n"
                                        "SEP #$30\n"));
    // The event overlay writes over the first door tile and next to the second.
    fx_.code(0x0EF652, callee_log::stub(kIdEvent, Ret::Rtl,
                                        "REP #$20\nLDA #$1111\nSTA $7E2100\nSTA $7E2104\n"
                                        "SEP #$20\n"));
    fx_.start(kRows, kRowCount);
  }
  static void base(GameFixture &f) {
    f.cpu().DB = 0x00;
    f.cpu().A = 0x4444;
    f.cpu().X = 0x0055;
    f.cpu().Y = 0x0066;
    f.wram16(0x7E0084, 0x0A1C);
    f.wram16(0x7E0086, 0x0006);
    f.wram16(0x7E0088, 0x000C);
    f.wram16(0x7E00C8, 0x1212);
    f.wram16(0x7E00CA, 0x3434);
    f.wram16(0x7E00CC, 0x5656);
    f.wram8(0x7E0011, 0x02);
    f.wram8(0x7E0013, 0x0F);
  }
  GameFixture fx_;
};

TEST_F(AmbientOverlay, AssembledLayoutMeetsTheFixedAddresses) {
  Asm816 a(0x02ED25);
  ASSERT_TRUE(a.assemble(kAmbientSource) && a.finish()) << a.error();
  EXPECT_EQ(a.pc(), 0x02ED59u);  // the BRA at $ED57 ends the block
  Asm816 b(0x02ED90);
  ASSERT_TRUE(b.assemble(kCopySource) && b.finish()) << b.error();
  EXPECT_EQ(b.bytes()[0xED9D - 0xED90], 0x20);  // JSR bank_02_FD37
  EXPECT_EQ(b.pc(), 0x02EDB9u);
  Asm816 c(0x02EF29);
  ASSERT_TRUE(c.assemble(kDoorsSource) && c.finish()) << c.error();
  EXPECT_EQ(c.bytes()[0xEF50 - 0xEF29], 0x22);  // JSL Overworld_LoadEventOverlay
  EXPECT_EQ(c.label("done"), 0x02EF79u);
  EXPECT_EQ(c.pc(), 0x02EF7Au);
}

// The copy runs from the view's words or, for a marked area, from $0390 (row
// $1F, column 0); the view's words come back after it; the upload request and
// the next submodule follow, in every entry width.
TEST_F(AmbientOverlay, CopiesFromTheViewOrTheFixedPosition) {
  const struct {
    const char *name;
    GameWidth w;
    uint16_t area;
    bool marked;
  } cases[] = {
      {"unmarked", kM1X1, 0x0003, false},
      {"marked", kM1X1, 0x0004, true},
      {"marked, 16-bit A", kM0X1, 0x0004, true},
      {"unmarked, 16-bit X", kM1X0, 0x0010, false},
      {"byte $8B counts with 16-bit X", kM0X0, 0x0105, true},
      {"byte $8B ignored with 8-bit X", kM1X1, 0x0103, false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    fx_.start(kRows, kRowCount);
    base(fx_);
    fx_.wram16(0x7E008A, c.area);
    const Changes want = callee_log::Writes()
                             .log({kIdCopy})
                             .word(kSeenPos, c.marked ? 0x0390 : 0x0A1C)
                             .word(kSeenCol, c.marked ? 0x0000 : 0x0006)
                             .word(kSeenRow, c.marked ? 0x001F : 0x000C)
                             .word(0x7E00C8, 0xFFFF)
                             .word(0x7E00CA, 0x0000)
                             .word(0x7E00CC, 0x0000)
                             .byte(0x7E0017, 0x04)
                             .byte(0x7E0710, 0x04)
                             .byte(0x7E0011, 0x03)
                             .byte(0x7E0013, 0x00)
                             .changes(fx_);
    fx_.call(kAmbient, c.w);
    fx_.expect_wram_changes(want);
    EXPECT_EQ(fx_.cpu().m, 1);
    EXPECT_EQ(fx_.cpu().x, 1);
  }
}

TEST_F(AmbientOverlay, MatchesTheInterpreter) {
  for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
    for (uint16_t area : {0x0003, 0x0004, 0x0105}) {
      const auto set_up = [=](GameFixture &f) {
        base(f);
        f.wram16(0x7E008A, area);
      };
      EXPECT_EQ(fx_.compare_with_interpreter(kAmbient, w, set_up), "") << area;
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << area;
    }
  }
}

// The patches of a built tile map by area and flag byte.
TEST_F(AmbientOverlay, FixedTilesEventOverlayAndBombDoors) {
  const struct {
    const char *name;
    uint16_t area;
    uint8_t flags;
    bool event;
    std::vector<std::pair<uint32_t, uint16_t>> tiles;
  } cases[] = {
      {"area $33 patch", 0x0033, 0x00, false, {{0x7E22A8, 0x020F}}},
      {"area $2F patch with its event overlay",
       0x002F,
       0x20,
       true,
       {{0x7E2BB2, 0x020F}, {0x7E2100, 0x1111}, {0x7E2104, 0x1111}}},
      {"area $133 is not $33", 0x0133, 0x00, false, {}},
      {"event overlay", 0x0012, 0x20, true, {{0x7E2100, 0x1111}, {0x7E2104, 0x1111}}},
      {"no event overlay from $80", 0x0092, 0x20, false, {}},
      {"bomb door", 0x0012, 0x02, false, {{0x7E2100, 0x0DB4}, {0x7E2102, 0x0DB5}}},
      {"bomb door at the map's end", 0x0040, 0x02, false, {{0x7E2FFE, 0x0DB4}, {0x7E3000, 0x0DB5}}},
      {"event overlay, then the door over it",
       0x0012,
       0x22,
       true,
       {{0x7E2100, 0x0DB4}, {0x7E2102, 0x0DB5}, {0x7E2104, 0x1111}}},
      {"no door past the table", 0x0092, 0x02, false, {}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    fx_.start(kRows, kRowCount);
    base(fx_);
    fx_.wram16(0x7E008A, c.area);
    fx_.wram8(0x7EF280 + (c.area & 0xFF), c.flags);
    callee_log::Writes want;
    if (c.event) want.log({kIdEvent});
    for (const auto &[a, v] : c.tiles) want.word(a, v);
    const Changes expected = want.changes(fx_);
    fx_.call(kDoors, kM0X0);
    fx_.expect_wram_changes(expected);
    EXPECT_EQ(fx_.cpu().m, 1);
    EXPECT_EQ(fx_.cpu().x, 1);
  }
}

TEST_F(AmbientOverlay, DoorsMatchTheInterpreter) {
  const std::pair<uint16_t, uint8_t> cases[] = {
      {0x0033, 0x20}, {0x002F, 0x00}, {0x0012, 0x22}, {0x0040, 0x02}, {0x0092, 0x20}};
  for (const auto &[area, flags] : cases) {
    const auto set_up = [=](GameFixture &f) {
      base(f);
      f.wram16(0x7E008A, area);
      f.wram8(0x7EF280 + (area & 0xFF), flags);
    };
    EXPECT_EQ(fx_.compare_with_interpreter(kDoors, kM0X0, set_up), "") << area;
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << area;
  }
}

}  // namespace
