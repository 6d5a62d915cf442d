// Leaving a dungeon for the overworld: the entrance cache or the exit row of
// the room, the derived view position and stripe counters, and the screen
// properties of the area, against stand-in callees and the interpreter running
// the same instructions.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/asm816.h"
#include "support/callee_log.h"
#include "support/game_fixture.h"

int LoadOverworldFromDungeon_M0X1(CpuState *cpu);
int LoadOverworldFromDungeon_M1X1(CpuState *cpu);
int Overworld_LoadNewScreenProperties_M0X0(CpuState *cpu);
int Overworld_LoadNewScreenProperties_M0X1(CpuState *cpu);
int LoadCachedEntranceProperties_M0X0(CpuState *cpu);
int LoadCachedEntranceProperties_M0X1(CpuState *cpu);
int LoadCachedEntranceProperties_M1X0(CpuState *cpu);
int LoadCachedEntranceProperties_M1X1(CpuState *cpu);

namespace {

const DispatchEntry kRows[] = {
    {0x02E4A3, {nullptr, LoadOverworldFromDungeon_M0X1, nullptr, LoadOverworldFromDungeon_M1X1}, 0},
    {0x02E58B,
     {Overworld_LoadNewScreenProperties_M0X0, Overworld_LoadNewScreenProperties_M0X1, nullptr,
      nullptr},
     0},
    {0x02E5D4,
     {LoadCachedEntranceProperties_M0X0, LoadCachedEntranceProperties_M0X1,
      LoadCachedEntranceProperties_M1X0, LoadCachedEntranceProperties_M1X1},
     0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

constexpr uint32_t kLeave = 0x02E4A3, kScreen = 0x02E58B, kCached = 0x02E5D4;

const char *kLeaveSource = R"(
        PHB
        PHK
        PLB
        STZ $1B
        STZ $0458
        REP #$20
        LDA #$0000
        STA $7EC017
        LDA #$00FF
        STA $040C
        STZ $04AC
        LDA $A0
        CMP #$0104
        BEQ exit
        CMP #$0180
        BCS exit
        CMP #$0100
        BCC exit
        JSR $E5D4
        JMP done
exit:   LDX #$9E
search: DEX
        DEX
        CMP $DD8A,X
        BNE search
        LDA $DF15,X
        STA $E6
        STA $E8
        STA $0122
        STA $0124
        LDA $DFB3,X
        STA $E0
        STA $E2
        STA $011E
        STA $0120
        LDA $E051,X
        STA $20
        LDA $E0EF,X
        STA $22
        LDA $DE77,X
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
        LDA $E18D,X
        STA $0618
        DEC A
        DEC A
        STA $061A
        LDA $E22B,X
        STA $061C
        DEC A
        DEC A
        STA $061E
        LDA #$0002
        STA $2F
        LDA $E367,X
        STA $0696
        LDA $E405,X
        STA $0698
        TXA
        LSR A
        TAX
        SEP #$20
        LDA $DE28,X
        STA $8A
        STA $040A
        STZ $8B
        STZ $040B
        LDY #$00
        LDA $E2C9,X
        STA $0624
        BPL pos1
        LDY #$FF
pos1:   STY $0625
        LDY #$00
        LDA $E318,X
        STA $0628
        BPL pos2
        LDY #$FF
pos2:   STY $0629
        REP #$20
        LDA #$0000
        SEC
        SBC $0624
        STA $0626
        LDA #$0000
        SEC
        SBC $0628
        STA $062A
done:   PLB
)";

const char *kScreenSource = R"(
        .a16
        LDA #$FFF8
        STA $EC
        SEP #$30
        PHB
        PHK
        PLB
        JSR $AB08
        LDA #$E4
        STA $0716
        STZ $0713
        LDA $8A
        AND #$3F
        ASL A
        TAY
        REP #$20
        LDX #$00
        LDA $0712
        BEQ small
        LDX #$02
small:  JSR $C0C3
        SEP #$20
        PLB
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
        RTS
)";

const char *kCachedSource = R"(
        REP #$20
        LDA $7EC140
        STA $040A
        LDA $7EC142
        STA $1C
        LDA $7EC144
        STA $E8
        STA $0122
        STA $E6
        STA $0124
        LDA $7EC146
        STA $E2
        STA $011E
        STA $E0
        STA $0120
        LDA $7EC14A
        STA $22
        LDA $7EC148
        STA $20
        LDA $A0
        CMP #$0124
        BCS low
        LDA $20
        SEC
        SBC #$0010
        STA $20
low:    LDA #$0002
        STA $2F
        LDA $0696
        CMP #$FFFF
        BNE keep
        LDA $20
        CLC
        ADC #$0020
        STA $20
        STZ $2F
keep:   LDA $7EC14C
        STA $8A
        LDA $7EC14E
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
        LDA $7EC150
        STA $0618
        DEC A
        DEC A
        STA $061A
        LDA $7EC152
        STA $061C
        DEC A
        DEC A
        STA $061E
        LDA $7EC154
        STA $0600
        LDA $7EC156
        STA $0602
        LDA $7EC158
        STA $0604
        LDA $7EC15A
        STA $0606
        LDA $7EC15C
        STA $0610
        LDA $7EC15E
        STA $0612
        LDA $7EC160
        STA $0614
        LDA $7EC162
        STA $0616
        LDA $7EC16A
        STA $0624
        LDA $7EC16C
        STA $0626
        LDA $7EC16E
        STA $0628
        LDA $7EC170
        STA $062A
        SEP #$20
        LDA $7EC164
        STA $0AA0
        LDA $7EC165
        STA $0AA1
        LDA $7EC166
        STA $0AA2
        LDA $7EC167
        STA $0AA3
        REP #$20
        RTS
)";

// Stand-ins: the graphics and size load sets the area size byte from $1F10;
// the camera boundaries record the X and Y they were handed.
constexpr uint8_t kGfxId = 1, kBoundsId = 2;

// Exit-table columns (bank $02): word tables indexed by 2k, byte tables by k.
constexpr uint32_t kKeys = 0x02DD8A, kArea = 0x02DE28, kPos = 0x02DE77, kCamY = 0x02DF15,
                   kCamX = 0x02DFB3, kPlayerY = 0x02E051, kPlayerX = 0x02E0EF,
                   kTrigY = 0x02E18D, kTrigX = 0x02E22B, kStripeY = 0x02E2C9,
                   kStripeX = 0x02E318, kWord696 = 0x02E367, kWord698 = 0x02E405;

void put_word(GameFixture &fx, uint32_t addr, uint16_t v) {
  fx.rom().put_bytes(addr, {uint8_t(v), uint8_t(v >> 8)});
}

// Every row gets an invented, row-specific value; keys $FFFF except the rows
// given.
void fill_exit_rows(GameFixture &fx, const std::vector<std::pair<int, uint16_t>> &keys) {
  for (int k = 0; k < 79; k++) {
    put_word(fx, kKeys + 2 * k, 0xFFFF);
    fx.rom().put_bytes(kArea + k, {uint8_t(0x40 + k)});
    put_word(fx, kPos + 2 * k, uint16_t(0x0410 + 0x0082 * k));
    put_word(fx, kCamY + 2 * k, uint16_t(0x0600 + k));
    put_word(fx, kCamX + 2 * k, uint16_t(0x0A00 + k));
    put_word(fx, kPlayerY + 2 * k, uint16_t(0x0680 + k));
    put_word(fx, kPlayerX + 2 * k, uint16_t(0x0A80 + k));
    put_word(fx, kTrigY + 2 * k, uint16_t(0x06C0 + k));
    put_word(fx, kTrigX + 2 * k, uint16_t(0x0AC0 + k));
    fx.rom().put_bytes(kStripeY + k, {uint8_t(k * 3 + 0x70)});
    fx.rom().put_bytes(kStripeX + k, {uint8_t(0x100 - k)});
    put_word(fx, kWord696 + 2 * k, uint16_t(0x1000 + k));
    put_word(fx, kWord698 + 2 * k, uint16_t(0x2000 + k));
  }
  for (const auto &[k, room] : keys) put_word(fx, kKeys + 2 * k, room);
}

void add_code(GameFixture &fx) {
  fx.code(kLeave, kLeaveSource);
  fx.code(kScreen, kScreenSource);
  fx.code(kCached, kCachedSource);
  fx.code(0x02AB08, callee_log::stub(kGfxId, callee_log::Ret::Rts, "LDA $1F10\nSTA $0712\n"));
  fx.code(0x02C0C3, callee_log::stub(kBoundsId, callee_log::Ret::Rts, "STX $1F20\nSTY $1F21\n"));
}

// The entrance cache: every word distinct.
void fill_cache(GameFixture &fx) {
  for (uint32_t i = 0; i < 0x32; i += 2) fx.wram16(0x7EC140 + i, uint16_t(0x3000 + 0x0111 * i));
  fx.wram16(0x7EC14E, 0x0A96);  // map16 position
}

TEST(DungeonExitCode, AssembledLayoutMeetsTheRoutineAddresses) {
  Asm816 leave(kLeave);
  ASSERT_TRUE(leave.assemble(kLeaveSource) && leave.finish()) << leave.error();
  EXPECT_EQ(leave.label("exit"), 0x02E4D4u);
  EXPECT_EQ(leave.label("done"), 0x02E58Au);
  EXPECT_EQ(leave.pc(), kScreen);  // runs on into the screen properties
  Asm816 screen(kScreen);
  screen.set_widths(false, true);
  ASSERT_TRUE(screen.assemble(kScreenSource) && screen.finish()) << screen.error();
  EXPECT_EQ(screen.pc(), kCached);
  Asm816 cached(kCached);
  ASSERT_TRUE(cached.assemble(kCachedSource) && cached.finish()) << cached.error();
  EXPECT_LE(cached.pc(), 0x02E851u);
}

class DungeonExit : public ::testing::Test {
 protected:
  void SetUp() override {
    add_code(fx_);
    fill_exit_rows(fx_, {{0, 0x0012}, {5, 0x00FF}, {9, 0x0104}, {20, 0x0180}, {30, 0x0055},
                         {60, 0x0055}, {78, 0x0200}});
    fx_.start(kRows, kRowCount);
  }
  GameFixture fx_;
};

// Rooms $0100-$017F but $0104 take the cache, the others their exit row.
TEST_F(DungeonExit, RoomChoosesCacheOrExitRow) {
  struct Case {
    uint16_t room;
    int row;  // -1: the cache
  } cases[] = {{0x00FF, 5}, {0x0104, 9}, {0x0180, 20}, {0x0012, 0}, {0x0200, 78},
               {0x0100, -1}, {0x0103, -1}, {0x0105, -1}, {0x017F, -1}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.room);
    fx_.start(kRows, kRowCount);
    fill_cache(fx_);
    fx_.wram16(0x7E00A0, c.room);
    fx_.wram16(0x7E0696, 0x4444);
    fx_.call(kLeave, kM1X1);
    if (c.row < 0) {
      EXPECT_EQ(fx_.wram16(0x7E00E8), fx_.wram16(0x7EC144));
      EXPECT_EQ(fx_.wram16(0x7E00E2), fx_.wram16(0x7EC146));
      EXPECT_EQ(fx_.wram16(0x7E008A), fx_.wram16(0x7EC14C));
      EXPECT_EQ(fx_.wram16(0x7E0696), 0x4444);  // the entrance's value stays
      EXPECT_EQ(fx_.wram16(0x7E0624), fx_.wram16(0x7EC16A));
    } else {
      EXPECT_EQ(fx_.wram16(0x7E00E8), 0x0600 + c.row);
      EXPECT_EQ(fx_.wram16(0x7E00E6), 0x0600 + c.row);
      EXPECT_EQ(fx_.wram16(0x7E0124), 0x0600 + c.row);
      EXPECT_EQ(fx_.wram16(0x7E00E2), 0x0A00 + c.row);
      EXPECT_EQ(fx_.wram16(0x7E0120), 0x0A00 + c.row);
      EXPECT_EQ(fx_.wram16(0x7E0020), 0x0680 + c.row);
      EXPECT_EQ(fx_.wram16(0x7E0022), 0x0A80 + c.row);
      EXPECT_EQ(fx_.wram16(0x7E008A), 0x40 + c.row);
      EXPECT_EQ(fx_.wram16(0x7E040A), 0x40 + c.row);
      EXPECT_EQ(fx_.wram16(0x7E0696), 0x1000 + c.row);
      EXPECT_EQ(fx_.wram16(0x7E0698), 0x2000 + c.row);
      EXPECT_EQ(fx_.wram16(0x7E0618), 0x06C0 + c.row);
      EXPECT_EQ(fx_.wram16(0x7E061A), 0x06BE + c.row);
      EXPECT_EQ(fx_.wram16(0x7E061C), 0x0AC0 + c.row);
      EXPECT_EQ(fx_.wram16(0x7E061E), 0x0ABE + c.row);
      EXPECT_EQ(fx_.wram16(0x7E002F), 0x0002);
    }
    // Every way out: torch level, dungeon number and $04AC reset; m and x 8-bit.
    EXPECT_EQ(fx_.wram16(0x7EC017), 0x0000);
    EXPECT_EQ(fx_.wram16(0x7E040C), 0x00FF);
    EXPECT_EQ(fx_.wram16(0x7E04AC), 0x0000);
    EXPECT_EQ(fx_.wram16(0x7E00EC), 0xFFF8);
    EXPECT_EQ(fx_.cpu().m, 1);
    EXPECT_EQ(fx_.cpu().x, 1);
    EXPECT_EQ(callee_log::logged(fx_), (std::vector<uint8_t>{kGfxId, kBoundsId}));
  }
}

// A room listed twice leaves through the higher row; a room not listed at all
// ends the search at row 0 instead of searching without end.
TEST_F(DungeonExit, SearchFromTheLastRowAndMissingRoomStopsAtRowZero) {
  fx_.wram16(0x7E00A0, 0x0055);
  fx_.call(kLeave, kM0X1);
  EXPECT_EQ(fx_.wram16(0x7E0020), 0x0680 + 60);
  fx_.start(kRows, kRowCount);
  fx_.wram16(0x7E00A0, 0x0077);
  fx_.call(kLeave, kM0X1);
  EXPECT_EQ(fx_.wram16(0x7E0020), 0x0680);
  EXPECT_EQ(fx_.wram8(0x7E008A), 0x40);
}

// Signed stripe bytes, the wrapping map16 derivations and the width of the
// entry on $1C.
TEST_F(DungeonExit, StripeCountersAndViewRowColumn) {
  struct Case {
    uint8_t stripe_y, stripe_x;
    uint16_t pos, row, col;
    uint16_t c624, c626, c628, c62a;
  } cases[] = {
      {0x80, 0x00, 0x0410, 0x0000, 0x0000, 0xFF80, 0x0080, 0x0000, 0x0000},
      {0x7F, 0xFF, 0x0000, 0x0018, 0x0018, 0x007F, 0xFF81, 0xFFFF, 0x0001},
      {0x00, 0x10, 0x0B9C, 0x000F, 0x0006, 0x0000, 0x0000, 0x0010, 0xFFF0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.pos);
    // Row 5's entries, then a console built from that image.
    fx_.rom().put_bytes(kStripeY + 5, {c.stripe_y});
    fx_.rom().put_bytes(kStripeX + 5, {c.stripe_x});
    put_word(fx_, kPos + 10, c.pos);
    fx_.start(kRows, kRowCount);
    fx_.wram16(0x7E00A0, 0x00FF);
    fx_.wram16(0x7E001C, 0x1717);
    fx_.wram8(0x7E0459, 0x33);
    fx_.call(kLeave, kM0X1);
    EXPECT_EQ(fx_.wram16(0x7E0084), c.pos);
    EXPECT_EQ(fx_.wram16(0x7E0088), c.row);
    EXPECT_EQ(fx_.wram16(0x7E0086), c.col);
    EXPECT_EQ(fx_.wram16(0x7E0624), c.c624);
    EXPECT_EQ(fx_.wram16(0x7E0626), c.c626);
    EXPECT_EQ(fx_.wram16(0x7E0628), c.c628);
    EXPECT_EQ(fx_.wram16(0x7E062A), c.c62a);
    // The 16-bit entry clears $1C and $0459 along with the two flags.
    EXPECT_EQ(fx_.wram8(0x7E001C), 0x00);
    EXPECT_EQ(fx_.wram8(0x7E001D), 0x17);
    EXPECT_EQ(fx_.wram8(0x7E0459), 0x00);
  }
  fx_.start(kRows, kRowCount);
  fx_.wram16(0x7E00A0, 0x00FF);
  fx_.wram16(0x7E001C, 0x1717);
  fx_.wram8(0x7E0459, 0x33);
  fx_.wram8(0x7E001B, 0x01);
  fx_.call(kLeave, kM1X1);
  EXPECT_EQ(fx_.wram8(0x7E001B), 0x00);
  EXPECT_EQ(fx_.wram16(0x7E001C), 0x1717);
  EXPECT_EQ(fx_.wram8(0x7E0459), 0x33);
}

// Through the cache: 16 pixels up below room $0124, the $FFFF marker moves the
// player 32 down and leaves the facing 0.
TEST_F(DungeonExit, CachedPlayerPlacement) {
  struct Case {
    uint16_t room, word696, y, facing;
  } cases[] = {
      {0x0100, 0x0000, 0x0800 - 0x10, 2}, {0x0123, 0x0000, 0x0800 - 0x10, 2},
      {0x0124, 0x0000, 0x0800, 2},        {0x017F, 0x0000, 0x0800, 2},
      {0x0123, 0xFFFF, 0x0800 + 0x10, 0}, {0x0124, 0xFFFF, 0x0800 + 0x20, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.room);
    fx_.start(kRows, kRowCount);
    fill_cache(fx_);
    fx_.wram16(0x7EC148, 0x0800);
    fx_.wram16(0x7E00A0, c.room);
    fx_.wram16(0x7E0696, c.word696);
    fx_.wram16(0x7E0698, 0x5151);
    fx_.call(kLeave, kM1X1);
    EXPECT_EQ(fx_.wram16(0x7E0020), c.y);
    EXPECT_EQ(fx_.wram16(0x7E002F), c.facing);
    EXPECT_EQ(fx_.wram16(0x7E0022), fx_.wram16(0x7EC14A));
    EXPECT_EQ(fx_.wram16(0x7E0618), fx_.wram16(0x7EC150));
    EXPECT_EQ(fx_.wram16(0x7E061A), uint16_t(fx_.wram16(0x7EC150) - 2));
    EXPECT_EQ(fx_.wram16(0x7E061E), uint16_t(fx_.wram16(0x7EC152) - 2));
    EXPECT_EQ(fx_.wram16(0x7E001C), fx_.wram16(0x7EC142));
    EXPECT_EQ(fx_.wram8(0x7E0AA2), fx_.wram8(0x7EC166));
    EXPECT_EQ(fx_.wram16(0x7E0698), 0x5151);
    EXPECT_EQ(fx_.wram16(0x7E0088), 0x000D);  // $0A96 - $0400 = $0696
    EXPECT_EQ(fx_.wram16(0x7E0086), 0x0003);  // ($0A86 AND $3E) >> 1
  }
}

// The cache restore returns with a 16-bit accumulator from every entry width.
TEST_F(DungeonExit, CacheRestoreReturnsWithA16) {
  for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
    SCOPED_TRACE(w);
    fx_.start(kRows, kRowCount);
    fill_cache(fx_);
    fx_.wram16(0x7E00A0, 0x0130);
    fx_.call(kCached, w);
    EXPECT_EQ(fx_.cpu().m, 0);
    EXPECT_EQ(fx_.cpu().x, (w & 1) ? 1 : 0);
    EXPECT_EQ(fx_.wram16(0x7E0600), fx_.wram16(0x7EC154));
    EXPECT_EQ(fx_.wram16(0x7E0616), fx_.wram16(0x7EC162));
    EXPECT_EQ(fx_.wram16(0x7E062A), fx_.wram16(0x7EC170));
  }
}

// The screen properties: X = 2 exactly for a large area, Y = 2 x (area AND $3F).
TEST_F(DungeonExit, ScreenPropertiesPassAreaSizeAndRow) {
  for (uint8_t size : {0x00, 0x01, 0x80}) {
    SCOPED_TRACE(size);
    fx_.start(kRows, kRowCount);
    fx_.wram8(0x7E1F10, size);
    fx_.wram8(0x7E0713, 0x55);
    fx_.wram16(0x7E008A, 0x0075);
    callee_log::Writes w;
    w.word(0x7E00EC, 0xFFF8).byte(0x7E0716, 0xE4).byte(0x7E0713, 0x00).byte(0x7E0712, size);
    w.byte(0x7E00A9, 0).byte(0x7E00AA, 2).byte(0x7E00A6, 2).byte(0x7E00A7, 2);
    w.byte(0x7E0044, 0x80).byte(0x7E0045, 0x80).byte(0x7E0042, 0x0F).byte(0x7E0043, 0x0F);
    w.byte(0x7E0024, 0xFF).byte(0x7E0029, 0xFF).log({kGfxId, kBoundsId});
    w.byte(0x7E1F20, size ? 2 : 0).byte(0x7E1F21, 0x6A);
    const auto expected = w.changes(fx_);
    fx_.set_width(kM0X1);
    fx_.cpu().A = 0x1234;
    fx_.call(kScreen, kM0X1);
    fx_.expect_wram_changes(expected);
    EXPECT_EQ(fx_.wram8(0x7E1F20), size ? 2 : 0);
    EXPECT_EQ(fx_.cpu().m, 1);
    EXPECT_EQ(fx_.cpu().x, 1);
  }
}

// Native against the interpreter: both paths, both entry widths.
TEST(DungeonExitCode, NativeMatchesTheInterpreter) {
  GameFixture fx;
  add_code(fx);
  fill_exit_rows(fx, {{3, 0x00FF}, {40, 0x0104}, {70, 0x0180}, {71, 0x0180}});
  fx.rom().put_bytes(kStripeY + 40, {0x90});
  fx.start(kRows, kRowCount);
  for (GameWidth w : {kM0X1, kM1X1})
    for (uint16_t room : {0x00FF, 0x0104, 0x0180, 0x0100, 0x0123, 0x0124, 0x017F})
      for (uint16_t word696 : {0x0000, 0xFFFF}) {
        SCOPED_TRACE(room);
        const auto set_up = [room, word696](GameFixture &f) {
          fill_cache(f);
          f.wram16(0x7E00A0, room);
          f.wram16(0x7E0696, word696);
          f.wram8(0x7E1F10, uint8_t(room));
          f.wram16(0x7E001C, 0x1313);
        };
        EXPECT_EQ(fx.compare_with_interpreter(kLeave, w, set_up), "");
        EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
      }
  for (GameWidth w : {kM0X0, kM1X0})
    for (uint16_t room : {0x0110, 0x0140}) {
      const auto set_up = [room](GameFixture &f) {
        fill_cache(f);
        f.wram16(0x7E00A0, room);
      };
      EXPECT_EQ(fx.compare_with_interpreter(kCached, w, set_up), "");
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
    }
}

}  // namespace
