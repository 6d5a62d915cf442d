// Entering a special overworld area (the view saved at $7E:C100, the area set
// up from the per-area tables) and leaving it (the view restored); natively
// and against the interpreter running the same instructions, with logging
// stand-ins for the exit-record load, the palette loaders, the swimming reset
// and the graphics-set load.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/asm816.h"
#include "support/callee_log.h"
#include "support/game_fixture.h"

int Overworld_EnterSpecialArea_M0X1(CpuState *cpu);
int Overworld_EnterSpecialArea_M1X1(CpuState *cpu);
int LoadOverworldFromSpecialOverworld_M0X0(CpuState *cpu);
int LoadOverworldFromSpecialOverworld_M0X1(CpuState *cpu);
int LoadOverworldFromSpecialOverworld_M1X0(CpuState *cpu);
int LoadOverworldFromSpecialOverworld_M1X1(CpuState *cpu);

namespace {

using callee_log::Ret;

constexpr uint32_t kEnter = 0x02E851, kLeave = 0x02E9BC;
constexpr uint8_t kIdExit = 1, kIdPalettes = 2, kIdBgColour = 3, kIdSwim = 4, kIdGfx = 5;
// What the stand-ins record: the palette sets handed over and current_room as
// the background colour routine sees it.
constexpr uint32_t kSeenBgSet = 0x7E1F40, kSeenSpriteSet = 0x7E1F41, kSeenRoom = 0x7E1F44;

const DispatchEntry kRows[] = {
    {kEnter, {nullptr, Overworld_EnterSpecialArea_M0X1, nullptr, Overworld_EnterSpecialArea_M1X1},
     0},
    {kLeave,
     {LoadOverworldFromSpecialOverworld_M0X0, LoadOverworldFromSpecialOverworld_M0X1,
      LoadOverworldFromSpecialOverworld_M1X0, LoadOverworldFromSpecialOverworld_M1X1},
     0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// $02:E851-$02:EAE4, the layout the native blocks stand for.
const char *kSource = R"(
        REP #$20
        STZ $04AC
        LDA $040A
        STA $7EC100
        LDA $1C
        STA $7EC102
        LDA $E8
        STA $7EC104
        LDA $E2
        STA $7EC106
        LDA $20
        STA $7EC108
        LDA $22
        STA $7EC10A
        LDA $0618
        STA $7EC110
        LDA $061C
        STA $7EC112
        LDA $008A
        STA $7EC10C
        LDA $0084
        STA $7EC10E
        LDA $0600
        STA $7EC114
        LDA $0602
        STA $7EC116
        LDA $0604
        STA $7EC118
        LDA $0606
        STA $7EC11A
        LDA $0610
        STA $7EC11C
        LDA $0612
        STA $7EC11E
        LDA $0614
        STA $7EC120
        LDA $0616
        STA $7EC122
        LDA $0624
        STA $7EC12A
        LDA $0626
        STA $7EC12C
        LDA $0628
        STA $7EC12E
        LDA $062A
        STA $7EC130
        SEP #$20
        LDA $0AA0
        STA $7EC124
        LDA $0AA1
        STA $7EC125
        LDA $0AA2
        STA $7EC126
        LDA $0AA3
        STA $7EC127
        JSR $E4A3
        REP #$20
        LDA $A0
        CMP #$1010
        BNE index
        LDA #$0182
        STA $A0
index:  SEP #$20
        PHB
        PHK
        PLB
        LDA $A0
        PHA
        SEC
        SBC #$80
        STA $A0
        TAX
        LDA $02E801,X
        STA $2F
        STZ $0412
        LDA $02E811,X
        STA $0AA3
        LDA $02E821,X
        STA $0AA2
        PHX
        LDA $02E841,X
        STA $00
        LDA $02E831,X
        JSL $0ED5A8
        PLX
        REP #$30
        LDA #$03F0
        STA $00
        LDA $00A0
        AND #$003F
        ASL A
        TAX
        LDA $02E6E1,X
        STA $0708
        LDA $02E7E1,X
        LSR A
        LSR A
        LSR A
        STA $070C
        LDA $00
        STA $070A
        LSR A
        LSR A
        LSR A
        STA $070E
        LDA $00A0
        ASL A
        TAY
        SEP #$10
        LDA $E6E1,Y
        STA $0600
        LDA $E701,Y
        STA $0602
        LDA $E721,Y
        STA $0604
        LDA $E741,Y
        STA $0606
        LDA $E761,Y
        STA $0610
        LDA $E7A1,Y
        STA $0612
        LDA $E781,Y
        STA $0614
        LDA $E7C1,Y
        STA $0616
        SEP #$20
        PLA
        STA $A0
        PLB
        JSL $0ED61D
        RTS
leave:  REP #$20
        STZ $04AC
        LDA $7EC100
        STA $040A
        LDA $7EC102
        STA $1C
        LDA $7EC104
        STA $E8
        STA $0122
        STA $E6
        STA $0124
        LDA $7EC106
        STA $E2
        STA $011E
        STA $E0
        STA $0120
        LDA $7EC108
        STA $20
        LDA $7EC10A
        STA $22
        LDA $7EC10C
        STA $8A
        LDA $7EC10E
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
        LDA $7EC110
        STA $0618
        DEC A
        DEC A
        STA $061A
        LDA $7EC112
        STA $061C
        DEC A
        DEC A
        STA $061E
        LDA $7EC114
        STA $0600
        LDA $7EC116
        STA $0602
        LDA $7EC118
        STA $0604
        LDA $7EC11A
        STA $0606
        LDA $7EC11C
        STA $0610
        LDA $7EC11E
        STA $0612
        LDA $7EC120
        STA $0614
        LDA $7EC122
        STA $0616
        LDA $7EC12A
        STA $0624
        LDA $7EC12C
        STA $0626
        LDA $7EC12E
        STA $0628
        LDA $7EC130
        STA $062A
        SEP #$20
        LDA $7EC124
        STA $0AA0
        LDA $7EC125
        STA $0AA1
        LDA $7EC126
        STA $0AA2
        LDA $7EC127
        STA $0AA3
        LDX $8A
        LDA $7EFD40,X
        STA $00
        LDA $00FD1C,X
        JSL $0ED5A8
        JSL $0ED61D
        STZ $A9
        LDA #$02
        STA $AA
        STA $A6
        STA $A7
        LDA #$80
        STA $45
        STA $44
        LDA #$0F
        STA $42
        STA $43
        LDA #$FF
        STA $24
        STA $29
        SEP #$30
        JSL $07983A
        JSR $AB08
        LDA #$E4
        STA $0716
        STZ $0713
        RTS
)";

// The saved words: where each lives and its slot in the save block.
const std::pair<uint32_t, uint32_t> kSaved[] = {
    {0x7E040A, 0x7EC100}, {0x7E001C, 0x7EC102}, {0x7E00E8, 0x7EC104}, {0x7E00E2, 0x7EC106},
    {0x7E0020, 0x7EC108}, {0x7E0022, 0x7EC10A}, {0x7E008A, 0x7EC10C}, {0x7E0084, 0x7EC10E},
    {0x7E0618, 0x7EC110}, {0x7E061C, 0x7EC112}, {0x7E0600, 0x7EC114}, {0x7E0602, 0x7EC116},
    {0x7E0604, 0x7EC118}, {0x7E0606, 0x7EC11A}, {0x7E0610, 0x7EC11C}, {0x7E0612, 0x7EC11E},
    {0x7E0614, 0x7EC120}, {0x7E0616, 0x7EC122}, {0x7E0624, 0x7EC12A}, {0x7E0626, 0x7EC12C},
    {0x7E0628, 0x7EC12E}, {0x7E062A, 0x7EC130},
};
// The camera words of a special area and their tables (word index 2i).
const std::pair<uint32_t, uint16_t> kBoundTables[] = {
    {0x7E0600, 0xE6E1}, {0x7E0602, 0xE701}, {0x7E0604, 0xE721}, {0x7E0606, 0xE741},
    {0x7E0610, 0xE761}, {0x7E0612, 0xE7A1}, {0x7E0614, 0xE781}, {0x7E0616, 0xE7C1},
};

// An invented ROM byte / word of the special-area tables.
uint8_t table_byte(uint16_t table, uint32_t i) { return uint8_t(0x10 + (table >> 4) + 3 * i); }
uint16_t table_word(uint16_t table, uint32_t offset) {
  return uint16_t(0x1000 * ((table >> 5) & 7) + 0x111 * offset + 0x08);
}

class SpecialAreaView : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(0x02E851, kSource);
    // Byte tables $E801-$E850 and beyond (an index from $80 up reads on).
    for (uint32_t a = 0xE801; a < 0xE851; a++) {
      const uint16_t table = uint16_t(0xE801 + ((a - 0xE801) / 0x10) * 0x10);
      fx_.rom().put_bytes(0x020000 | a, {table_byte(table, (a - 0xE801) % 0x10)});
    }
    // Word tables $E6E1-$E800 (word offsets 0-$1E of each).
    for (uint32_t a = 0xE6E1; a < 0xE801; a += 2) {
      const uint16_t table = uint16_t(0xE6E1 + ((a - 0xE6E1) / 0x20) * 0x20);
      const uint16_t w = table_word(table, (a - 0xE6E1) % 0x20);
      fx_.rom().put_bytes(0x020000 | a, {uint8_t(w), uint8_t(w >> 8)});
    }
    fx_.rom().put_bytes(0x00FD1C, {0x31, 0x32, 0x33, 0x34, 0x35, 0x36});
    fx_.rom().put_bytes(0x00FD1C + 0x105, {0x4F});
    fx_.code(0x02E4A3, callee_log::stub(kIdExit, Ret::Rts,
                                        // the exit record moves the view
                                        "LDA #$99\nSTA $8A\nSTA $20\nSTA $0600\nSTA $0AA0\n"
                                        "STA $E8\nSTA $84\nSTA $85\n"));
    fx_.code(0x0ED5A8, callee_log::stub(kIdPalettes, Ret::Rtl,
                                        "STA $1F40\nLDA $00\nSTA $1F41\n"));
    fx_.code(0x0ED61D, callee_log::stub(kIdBgColour, Ret::Rtl, "LDA $A0\nSTA $1F44\n"));
    fx_.code(0x07983A, callee_log::stub(kIdSwim, Ret::Rtl));
    fx_.code(0x02AB08, callee_log::stub(kIdGfx, Ret::Rts, "LDA #$21\nSTA $0AA1\nSTA $0AA3\n"));
    fx_.start(kRows, kRowCount);
  }
  // The overworld view before the entry: distinct words and bytes.
  static void view(GameFixture &f, uint16_t room) {
    f.cpu().DB = 0x7E;
    f.cpu().A = 0xA5A5;
    f.cpu().X = 0x0003;
    f.cpu().Y = 0x0007;
    uint16_t v = 0x1357;
    for (const auto &s : kSaved) f.wram16(s.first, v += 0x0202);
    for (uint32_t i = 0; i < 4; i++) f.wram8(0x7E0AA0 + i, uint8_t(0x60 + i));
    f.wram16(0x7E0084, 0x0A1C);
    f.wram16(0x7E04AC, 0x7777);
    f.wram8(0x7E0412, 0x44);
    f.wram16(0x7E00A0, room);
  }
  GameFixture fx_;
};

TEST_F(SpecialAreaView, AssembledLayoutMeetsTheCallSites) {
  Asm816 a(0x02E851);
  ASSERT_TRUE(a.assemble(kSource) && a.finish()) << a.error();
  EXPECT_EQ(a.label("index"), 0x02E91Au);
  EXPECT_EQ(a.label("leave"), kLeave);
  EXPECT_EQ(a.pc(), 0x02EAE5u);
  const auto &b = a.bytes();
  auto at = [&](uint32_t addr) { return b[addr - 0xE851]; };
  EXPECT_EQ(at(0xE909), 0x20);  // JSR LoadOverworldFromDungeon
  EXPECT_EQ(at(0xE94A), 0x22);  // JSL Overworld_LoadPalettes
  EXPECT_EQ(at(0xE9B7), 0x22);  // JSL Palette_SpecialOw
  EXPECT_EQ(at(0xEAAF), 0x22);
  EXPECT_EQ(at(0xEAB3), 0x22);
  EXPECT_EQ(at(0xEAD5), 0x22);  // JSL Ruza_ResetSwimmingState
  EXPECT_EQ(at(0xEAD9), 0x20);  // JSR Overworld_LoadGFXAndScreenSize
  // The calls below run the native variants.
  EXPECT_TRUE(fx_.has_native(kEnter, kM0X1));
  EXPECT_FALSE(fx_.has_native(kEnter, kM1X0));
  for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) EXPECT_TRUE(fx_.has_native(kLeave, w));
}

// The entry: the view saved, then the special area's facing, graphics sets,
// palette sets, origin and mask, and camera words from the tables at index i,
// the room number back for the background colour and on return.
TEST_F(SpecialAreaView, EnterSavesTheViewAndSetsTheSpecialArea) {
  const struct {
    const char *name;
    GameWidth w;
    uint16_t room, room_after;
    uint8_t i, y;  // special-area index and the 8-bit word-table offset
  } cases[] = {
      {"room $83", kM1X1, 0x0083, 0x0083, 3, 6},
      {"room $8F, 16-bit A", kM0X1, 0x008F, 0x008F, 15, 30},
      {"room $1010 becomes $0182", kM1X1, 0x1010, 0x0182, 2, 4},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    fx_.start(kRows, kRowCount);
    view(fx_, c.room);
    std::vector<uint16_t> before;
    for (const auto &s : kSaved) before.push_back(fx_.wram16(s.first));
    fx_.call(kEnter, c.w);
    for (size_t k = 0; k < std::size(kSaved); k++)
      EXPECT_EQ(fx_.wram16(kSaved[k].second), before[k]) << std::hex << kSaved[k].second;
    for (uint32_t k = 0; k < 4; k++) EXPECT_EQ(fx_.wram8(0x7EC124 + k), 0x60 + k);
    EXPECT_EQ(callee_log::logged(fx_),
              (std::vector<uint8_t>{kIdExit, kIdPalettes, kIdBgColour}));
    EXPECT_EQ(fx_.wram8(0x7E002F), table_byte(0xE801, c.i));
    EXPECT_EQ(fx_.wram8(0x7E0AA3), table_byte(0xE811, c.i));
    EXPECT_EQ(fx_.wram8(0x7E0AA2), table_byte(0xE821, c.i));
    EXPECT_EQ(fx_.wram8(kSeenBgSet), table_byte(0xE831, c.i));
    EXPECT_EQ(fx_.wram8(kSeenSpriteSet), table_byte(0xE841, c.i));
    EXPECT_EQ(fx_.wram8(0x7E0412), 0);
    EXPECT_EQ(fx_.wram16(0x7E04AC), 0);
    EXPECT_EQ(fx_.wram16(0x7E0708), table_word(0xE6E1, c.y));
    EXPECT_EQ(fx_.wram16(0x7E070C), table_word(0xE7E1, c.y) >> 3);
    EXPECT_EQ(fx_.wram16(0x7E070A), 0x03F0);
    EXPECT_EQ(fx_.wram16(0x7E070E), 0x007E);
    EXPECT_EQ(fx_.wram16(0x7E0000), 0x03F0);
    for (const auto &[addr, table] : kBoundTables)
      EXPECT_EQ(fx_.wram16(addr), table_word(table, c.y)) << std::hex << addr;
    EXPECT_EQ(fx_.wram16(0x7E00A0), c.room_after);
    EXPECT_EQ(fx_.wram8(kSeenRoom), uint8_t(c.room_after));
    EXPECT_EQ(fx_.cpu().DB, 0x7E);
    EXPECT_EQ(fx_.cpu().m, 1);
    EXPECT_EQ(fx_.cpu().x, 1);
  }
}

// A room below $80 wraps the index ($0100: i = $80): the byte tables are read
// past their 16 entries (here into the routine's own bytes), the origin words
// at (i AND $3F) * 2 = 0 and the camera words at 2i mod 256 = 0.
TEST_F(SpecialAreaView, IndexWrapsBelowRoom80) {
  const std::vector<uint8_t> code = Asm816::build(kSource, 0x02E851);
  ASSERT_FALSE(code.empty());
  view(fx_, 0x0100);
  fx_.call(kEnter, kM1X1);
  EXPECT_EQ(fx_.wram8(0x7E002F), code[0xE881 - 0xE851]);
  EXPECT_EQ(fx_.wram8(kSeenBgSet), code[0xE8B1 - 0xE851]);
  EXPECT_EQ(fx_.wram16(0x7E0708), table_word(0xE6E1, 0));
  EXPECT_EQ(fx_.wram16(0x7E0600), table_word(0xE6E1, 0));
  EXPECT_EQ(fx_.wram16(0x7E0616), table_word(0xE7C1, 0));
  EXPECT_EQ(fx_.wram16(0x7E00A0), 0x0100);
}

TEST_F(SpecialAreaView, EnterMatchesTheInterpreter) {
  for (GameWidth w : {kM0X1, kM1X1}) {
    for (uint16_t room : {0x0083, 0x1010, 0x008C}) {
      const auto set_up = [=](GameFixture &f) { view(f, room); };
      EXPECT_EQ(fx_.compare_with_interpreter(kEnter, w, set_up), "") << room;
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << room;
    }
  }
}

// The return: the saved view back (camera words also into the scroll copies,
// the second follow lines 2 below), map row and column derived, the area's
// palette sets, the fixed bytes, then the swimming reset and graphics load.
TEST_F(SpecialAreaView, LeaveRestoresTheView) {
  const struct {
    const char *name;
    GameWidth w;
    uint16_t area, pos;
    uint8_t bg_set, sprite_set;
    uint16_t row, col;
  } cases[] = {
      {"area 3", kM1X1, 0x0003, 0x0A1C, 0x34, 0x53, 0x0C, 0x06},
      {"area 5, 16-bit A", kM0X1, 0x0005, 0x0000, 0x36, 0x55, 0x18, 0x18},
      {"area $105 read as a word", kM1X0, 0x0105, 0x0F9E, 0x4F, 0x5F, 0x17, 0x07},
      {"area 1, 16-bit A and X", kM0X0, 0x0001, 0x0410, 0x32, 0x51, 0x00, 0x00},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    fx_.start(kRows, kRowCount);
    view(fx_, 0x0083);
    uint16_t v = 0x2468;
    for (const auto &s : kSaved) fx_.wram16(s.second, v += 0x0404);
    fx_.wram16(0x7EC10C, c.area);
    fx_.wram16(0x7EC10E, c.pos);
    for (uint32_t i = 0; i < 4; i++) fx_.wram8(0x7EC124 + i, uint8_t(0x70 + i));
    for (uint32_t a = 0; a < 6; a++) fx_.wram8(0x7EFD40 + a, uint8_t(0x50 + a));
    fx_.wram8(0x7EFD40 + 0x105, 0x5F);
    fx_.call(kLeave, c.w);
    for (const auto &s : kSaved)
      EXPECT_EQ(fx_.wram16(s.first), fx_.wram16(s.second)) << std::hex << s.first;
    const uint16_t cam_y = fx_.wram16(0x7EC104), cam_x = fx_.wram16(0x7EC106);
    for (uint32_t a : {0x7E00E6, 0x7E0122, 0x7E0124}) EXPECT_EQ(fx_.wram16(a), cam_y);
    for (uint32_t a : {0x7E00E0, 0x7E011E, 0x7E0120}) EXPECT_EQ(fx_.wram16(a), cam_x);
    EXPECT_EQ(fx_.wram16(0x7E061A), uint16_t(fx_.wram16(0x7EC110) - 2));
    EXPECT_EQ(fx_.wram16(0x7E061E), uint16_t(fx_.wram16(0x7EC112) - 2));
    EXPECT_EQ(fx_.wram16(0x7E0088), c.row);
    EXPECT_EQ(fx_.wram16(0x7E0086), c.col);
    EXPECT_EQ(fx_.wram8(kSeenBgSet), c.bg_set);
    EXPECT_EQ(fx_.wram8(kSeenSpriteSet), c.sprite_set);
    EXPECT_EQ(callee_log::logged(fx_),
              (std::vector<uint8_t>{kIdPalettes, kIdBgColour, kIdSwim, kIdGfx}));
    // gfx_set_AA0 and AA2 restored, AA1 and AA3 reloaded by the graphics load.
    EXPECT_EQ(fx_.wram8(0x7E0AA0), 0x70);
    EXPECT_EQ(fx_.wram8(0x7E0AA1), 0x21);
    EXPECT_EQ(fx_.wram8(0x7E0AA2), 0x72);
    EXPECT_EQ(fx_.wram8(0x7E0AA3), 0x21);
    const std::pair<uint32_t, uint8_t> fixed[] = {
        {0x7E00A9, 0x00}, {0x7E00AA, 0x02}, {0x7E00A6, 0x02}, {0x7E00A7, 0x02},
        {0x7E0045, 0x80}, {0x7E0044, 0x80}, {0x7E0042, 0x0F}, {0x7E0043, 0x0F},
        {0x7E0024, 0xFF}, {0x7E0029, 0xFF}, {0x7E0716, 0xE4}, {0x7E0713, 0x00},
    };
    for (const auto &[a, b] : fixed) EXPECT_EQ(fx_.wram8(a), b) << std::hex << a;
    EXPECT_EQ(fx_.wram16(0x7E04AC), 0);
    EXPECT_EQ(fx_.cpu().m, 1);
    EXPECT_EQ(fx_.cpu().x, 1);
  }
}

TEST_F(SpecialAreaView, LeaveMatchesTheInterpreter) {
  for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
    const auto set_up = [](GameFixture &f) {
      view(f, 0x0083);
      uint16_t v = 0x2468;
      for (const auto &s : kSaved) f.wram16(s.second, v += 0x0404);
      f.wram16(0x7EC10C, 0x0105);
      f.wram16(0x7EC10E, 0x0000);
      f.wram8(0x7EFD40 + 0x105, 0x5F);
      f.wram8(0x7EFD45, 0x55);
    };
    EXPECT_EQ(fx_.compare_with_interpreter(kLeave, w, set_up), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

// Entering and leaving in turn gives back the view, though the exit record
// moved it in between.
TEST_F(SpecialAreaView, EnterThenLeaveGivesTheViewBack) {
  view(fx_, 0x0084);
  std::vector<uint16_t> before;
  for (const auto &s : kSaved) before.push_back(fx_.wram16(s.first));
  fx_.call(kEnter, kM1X1);
  EXPECT_NE(fx_.wram16(0x7E008A), before[6]);
  fx_.call(kLeave, kM1X1);
  for (size_t k = 0; k < std::size(kSaved); k++)
    EXPECT_EQ(fx_.wram16(kSaved[k].first), before[k]) << std::hex << kSaved[k].first;
  EXPECT_EQ(fx_.wram8(0x7E0AA0), 0x60);
}

}  // namespace
