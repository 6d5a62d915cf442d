// Dungeon entrance loading: the overworld cache, the entrance and the
// starting-location paths with their special cases (facing, song, floor,
// player position), the bank-$04 copies and the cleared reveal bits; exact
// work-RAM effects and the interpreter running the same instructions.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <string>
#include <vector>

#include "support/asm816.h"
#include "support/game_fixture.h"

namespace {

constexpr uint32_t kLoadEntrance = 0x02D8B3;

// $02:D8B3-$02:DAD7: the overworld cache, the choice of path and the entrance
// path.
const char *kEntranceSource = R"(
        PHB
        PHK
        PLB
        LDA #$01
        STA $1B
        LDA $010A
        BEQ cache
keep:
        STZ $010A
        JMP reset
cache:  REP #$20
        LDA $040A
        STA $7EC140
        LDA $1C
        STA $7EC142
        LDA $E8
        STA $7EC144
        LDA $E2
        STA $7EC146
        LDA $20
        STA $7EC148
        LDA $22
        STA $7EC14A
        LDA $0618
        STA $7EC150
        LDA $061C
        STA $7EC152
        LDA $8A
        STA $7EC14C
        LDA $84
        STA $7EC14E
        STZ $8A
        STZ $8C
        LDA $0600
        STA $7EC154
        LDA $0602
        STA $7EC156
        LDA $0604
        STA $7EC158
        LDA $0606
        STA $7EC15A
        LDA $0610
        STA $7EC15C
        LDA $0612
        STA $7EC15E
        LDA $0614
        STA $7EC160
        LDA $0616
        STA $7EC162
        LDA $0624
        STA $7EC16A
        LDA $0626
        STA $7EC16C
        LDA $0628
        STA $7EC16E
        LDA $062A
        STA $7EC170
        SEP #$20
        LDA $0AA0
        STA $7EC164
        LDA $0AA1
        STA $7EC165
        LDA $0AA2
        STA $7EC166
        LDA $0AA3
        STA $7EC167
reset:  REP #$30
        STZ $011A
        STZ $011C
        STZ $010A
        LDA $7EF3CC
        CMP #$0004
        BEQ to_start
chk4aa:
        LDA $04AA
        BEQ entrance
to_start:
        JMP $DC55
entrance:
        LDA $010E
        AND #$00FF
        ASL A
        TAX
        ASL A
        ASL A
        TAY
        LDA $C813,X
        STA $A0
        STA $048E
        LDA $CE4F,X
        STA $E8
        STA $E6
        STA $0122
        STA $0124
        LDA $CD45,X
        STA $E2
        STA $E0
        STA $011E
        STA $0120
        LDA $7EF3C5
        BEQ e_triggers
e_player:
        LDA $CF59,X
        STA $20
        LDA $D063,X
        STA $22
e_triggers:
        LDA $D16D,X
        STA $0618
        INC A
        INC A
        STA $061A
        LDA $D277,X
        STA $061C
        INC A
        INC A
        STA $061E
        LDA #$01F8
        STA $EC
        LDA $D724,X
        STA $0696
        STZ $0698
        STZ $0610
        LDA #$0110
        STA $0612
        STZ $0614
        LDA #$0100
        STA $0616
        LDA $010E
        AND #$00FF
        TAX
        SEP #$20
        LDA $C91D,Y
        STA $0601
        LDA $C91E,Y
        STA $0603
        LDA $C91F,Y
        STA $0605
        LDA $C920,Y
        STA $0607
        LDA $C921,Y
        STA $0609
        LDA $C922,Y
        STA $060B
        LDA $C923,Y
        STA $060D
        LDA $C924,Y
        STA $060F
        STZ $0600
        STZ $0602
        LDA #$10
        STA $0604
        STA $0606
        STZ $0608
        STZ $060A
        STZ $060C
        STZ $060E
        STZ $2F
        CPX #$0000
        BEQ e_face
e_chk43:
        CPX #$0043
        BNE e_faced
e_face: LDA #$02
        STA $2F
e_faced:
        LDA $D381,X
        STA $0AA1
        LDA $D82E,X
        STA $0132
        CMP #$03
        BNE e_song
e_song3:
        LDA $7EF3C5
        CMP #$02
        BCC e_song
e_song12:
        LDA #$12
        STA $0132
e_song: LDA $D406,X
        STA $A4
        LDA $D48B,X
        STA $040C
        LDA $D510,X
        STA $6C
        LDA $D595,X
        LSR A
        LSR A
        LSR A
        LSR A
        STA $EE
        LDA $D595,X
        AND #$0F
        STA $0476
        LDA $D61A,X
        LSR A
        LSR A
        LSR A
        LSR A
        STA $A6
        LDA $D61A,X
        AND #$0F
        STA $A7
        LDA $D69F,X
        LSR A
        LSR A
        LSR A
        LSR A
        STA $A9
        LDA $D69F,X
        AND #$0F
        STA $AA
        LDX $A0
        CPX #$0100
        BCC e_done
e_floor:
        STZ $A4
e_done: JMP $DD81
)";

// $02:DC55 onwards (behind the starting-location tables): the
// starting-location path and the common tail.
const char *kStartSource = R"(
.a16
.i16
        LDA $7EF3C8
        AND #$00FF
        ASL A
        TAX
        ASL A
        ASL A
        TAY
        LDA $DC40,X
        STA $010E
        LDA $DB6E,X
        STA $A0
        STA $048E
        LDA $DBC2,X
        STA $E8
        STA $E6
        STA $0122
        STA $0124
        LDA $DBB4,X
        STA $E2
        STA $E0
        STA $011E
        STA $0120
        LDA $7EF3C5
        BEQ s_triggers
s_player:
        LDA $DBD0,X
        STA $20
        LDA $DBDE,X
        STA $22
s_triggers:
        LDA $DBEC,X
        STA $0618
        INC A
        INC A
        STA $061A
        LDA $DBFA,X
        STA $061C
        INC A
        INC A
        STA $061E
        LDA #$01F8
        STA $EC
        LDA $DC32,X
        STA $0696
        STZ $0610
        LDA #$0110
        STA $0612
        STZ $0614
        LDA #$0100
        STA $0616
        LDA $7EF3C8
        AND #$00FF
        TAX
        SEP #$20
        LDA $DB7C,Y
        STA $0601
        LDA $DB7D,Y
        STA $0603
        LDA $DB7E,Y
        STA $0605
        LDA $DB7F,Y
        STA $0607
        LDA $DB80,Y
        STA $0609
        LDA $DB81,Y
        STA $060B
        LDA $DB82,Y
        STA $060D
        LDA $DB83,Y
        STA $060F
        STZ $0600
        STZ $0602
        LDA #$10
        STA $0604
        STA $0606
        STZ $0608
        STZ $060A
        STZ $060C
        STZ $060E
        LDA #$02
        STA $2F
        LDA $DC08,X
        STA $0AA1
        LDA $DC0F,X
        STA $A4
        LDA $DC16,X
        STA $040C
        STZ $6C
        LDA $DC1D,X
        LSR A
        LSR A
        LSR A
        LSR A
        STA $EE
        LDA $DC1D,X
        AND #$0F
        STA $0476
        LDA $DC24,X
        LSR A
        LSR A
        LSR A
        LSR A
        STA $A6
        LDA $DC24,X
        AND #$0F
        STA $A7
        LDA $DC2B,X
        LSR A
        LSR A
        LSR A
        LSR A
        STA $A9
        LDA $DC2B,X
        AND #$0F
        STA $AA
        LDA $DC4E,X
        STA $0132
        CPX #$0000
        BNE s_song
s_chkstory:
        LDA $7EF3C5
        BNE s_song
s_song_ff:
        LDA #$FF
        STA $0132
s_song: STZ $04AA
tail:   LDA #$80
        STA $45
        STA $44
        LDA #$0F
        STA $42
        STA $43
        LDA #$FF
        STA $24
        STA $29
        SEP #$30
        PLB
        PHB
        LDA #$7E
        PHA
        PLB
        REP #$20
        LDX #$00
copy:   LDA $04F1DE,X
        STA $F940,X
        LDA $04F25E,X
        STA $F9C0,X
        LDA $04F2DE,X
        STA $FA40,X
        LDA $04F35E,X
        STA $FAC0,X
        LDA $04F36A,X
        STA $FB40,X
        LDA $04F3EA,X
        STA $FBC0,X
        LDA $04F46A,X
        STA $FC40,X
        INX
        INX
        CPX #$80
        BNE copy
clear_init:
        LDA #$0000
        LDX #$3E
clear:  STA $F800,X
        STA $F840,X
        STA $F880,X
        STA $F8C0,X
        STA $F580,X
        STA $F5C0,X
        STA $F600,X
        STA $F640,X
        STA $F680,X
        STA $F6C0,X
        STA $F700,X
        STA $F740,X
        STA $F780,X
        STA $F7C0,X
        DEX
        DEX
        BPL clear
done:
        STA $C172
        STA $04BC
        SEP #$30
        PLB
        RTS
)";

using Changes = std::vector<std::pair<uint32_t, uint8_t>>;

TEST(DungeonEntranceCode, AssembledLayoutMeetsTheBlockAddresses) {
  Asm816 a(kLoadEntrance);
  ASSERT_TRUE(a.assemble(kEntranceSource) && a.finish()) << a.error();
  EXPECT_EQ(a.label("cache"), 0x02D8C5u);
  EXPECT_EQ(a.label("reset"), 0x02D97Cu);
  EXPECT_EQ(a.label("entrance"), 0x02D998u);
  EXPECT_EQ(a.label("e_triggers"), 0x02D9D5u);
  EXPECT_EQ(a.label("e_faced"), 0x02DA6Eu);
  EXPECT_EQ(a.label("e_song"), 0x02DA8Bu);
  EXPECT_EQ(a.label("e_done"), 0x02DAD5u);
  EXPECT_LE(a.pc(), 0x02DB6Eu);  // the starting-location tables follow
  Asm816 b(0x02DC55);
  ASSERT_TRUE(b.assemble(kStartSource) && b.finish()) << b.error();
  EXPECT_EQ(b.label("s_triggers"), 0x02DC99u);
  EXPECT_EQ(b.label("s_song"), 0x02DD7Eu);
  EXPECT_EQ(b.label("tail"), 0x02DD81u);
  EXPECT_EQ(b.label("copy"), 0x02DD9Fu);
  EXPECT_EQ(b.label("clear"), 0x02DDDBu);
  EXPECT_EQ(b.pc(), 0x02DE13u);
}

// Invented table contents: every byte of the entrance tables, the starting
// location tables and the bank-$04 sources is a function of its address.
uint8_t pattern(uint32_t addr) { return uint8_t(addr * 7 + (addr >> 8) * 3 + 1); }

class DungeonEntrance : public ::testing::Test {
 protected:
  void SetUp() override {
    fill(0x02C813, 0x02D8B3);
    fill(0x02DB6E, 0x02DC55);
    fill(0x04F1DE, 0x04F4EA);
    fx_.code(kLoadEntrance, kEntranceSource);
    fx_.code(0x02DC55, kStartSource);
  }
  void fill(uint32_t from, uint32_t to) {
    std::vector<uint8_t> bytes;
    for (uint32_t a = from; a < to; ++a) bytes.push_back(pattern(a));
    fx_.rom().put_bytes(from, bytes);
  }
  void put(uint32_t addr, std::vector<uint8_t> bytes) { fx_.rom().put_bytes(addr, bytes); }
  // Overworld state the cache takes, and requests: keep flag, entrance,
  // start location, follower word, start request, story word.
  static void overworld(GameFixture &f, uint8_t keep, uint16_t entrance, uint8_t start,
                        uint16_t follower, uint16_t request, uint16_t story) {
    for (uint16_t a = 0x0600; a < 0x062C; a += 2) f.wram16(0x7E0000u + a, uint16_t(0x1100 + a));
    f.wram16(0x7E040A, 0x0033);
    f.wram16(0x7E001C, 0x1715);
    f.wram16(0x7E00E8, 0x0A10);
    f.wram16(0x7E00E2, 0x0B20);
    f.wram16(0x7E0020, 0x0C30);
    f.wram16(0x7E0022, 0x0D40);
    f.wram16(0x7E008A, 0x0042);
    f.wram16(0x7E008C, 0x0099);
    f.wram16(0x7E0084, 0x0E50);
    f.wram_bytes(0x7E0AA0, {0x21, 0x22, 0x23, 0x24});
    f.wram16(0x7E010A, keep);
    f.wram16(0x7E010E, entrance);
    f.wram16(0x7EF3C8, start);
    f.wram16(0x7EF3CC, follower);
    f.wram16(0x7E04AA, request);
    f.wram16(0x7EF3C5, story);
    f.wram16(0x7E0698, 0x7777);
    f.wram16(0x7EC172, 0x1234);
    f.wram16(0x7E04BC, 0x5678);
    for (uint32_t a = 0x7EF580; a < 0x7EF900; a += 0x61) f.wram8(a, 0xEE);
    f.cpu().DB = 0x05;
  }
  GameFixture fx_;
};

TEST_F(DungeonEntrance, MatchesTheInterpreterOnEveryPath) {
  struct Case {
    const char *name;
    uint8_t keep;
    uint16_t entrance;
    uint8_t start;
    uint16_t follower, request, story;
  } cases[] = {
      {"entrance, cache written", 0, 0x0005, 0, 0x0000, 0x0000, 0x0001},
      {"entrance 0, cache kept", 1, 0x0100, 0, 0x0004 | 0x0100, 0x0000, 0x0200},
      {"entrance $43, no story", 0, 0x0043, 0, 0x0000, 0x0000, 0x0000},
      {"follower 4", 0, 0x0010, 3, 0x0004, 0x0000, 0x0002},
      {"start request, location 0", 0, 0x0010, 0, 0x0000, 0x0100, 0x0000},
      {"start request, location 6", 1, 0x0010, 6, 0x0000, 0x0001, 0x0003},
  };
  for (const Case &c : cases) {
    for (GameWidth w : {kM1X0, kM1X1}) {
      SCOPED_TRACE(testing::Message() << c.name << " width " << w);
      const auto set_up = [&](GameFixture &f) {
        overworld(f, c.keep, c.entrance, c.start, c.follower, c.request, c.story);
      };
      EXPECT_EQ(fx_.compare_with_interpreter(kLoadEntrance, w, set_up), "");
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
      EXPECT_EQ(fx_.cpu().DB, 0x05);
      EXPECT_EQ(fx_.cpu().P & 0x30, 0x30);
    }
  }
}

// The overworld cache: every field of the moment, $8A and $8C cleared; with
// the keep flag the cache and both words stay and the flag word is cleared.
TEST_F(DungeonEntrance, CachesTheOverworldUnlessAskedToKeepIt) {
  fx_.start();
  overworld(fx_, 0, 0x0005, 0, 0, 0, 1);
  fx_.call(kLoadEntrance, kM1X1);
  const std::pair<uint32_t, uint16_t> words[] = {
      {0x7EC140, 0x0033}, {0x7EC142, 0x1715}, {0x7EC144, 0x0A10}, {0x7EC146, 0x0B20},
      {0x7EC148, 0x0C30}, {0x7EC14A, 0x0D40}, {0x7EC14C, 0x0042}, {0x7EC14E, 0x0E50},
      {0x7EC150, 0x1718}, {0x7EC152, 0x171C}, {0x7EC154, 0x1700}, {0x7EC156, 0x1702},
      {0x7EC158, 0x1704}, {0x7EC15A, 0x1706}, {0x7EC15C, 0x1710}, {0x7EC15E, 0x1712},
      {0x7EC160, 0x1714}, {0x7EC162, 0x1716}, {0x7EC16A, 0x1724}, {0x7EC16C, 0x1726},
      {0x7EC16E, 0x1728}, {0x7EC170, 0x172A}, {0x7EC164, 0x2221}, {0x7EC166, 0x2423},
      {0x7E008A, 0x0000}, {0x7E008C, 0x0000}, {0x7E010A, 0x0000}};
  for (const auto &[addr, value] : words) EXPECT_EQ(fx_.wram16(addr), value) << std::hex << addr;
  EXPECT_EQ(fx_.wram16(0x7EC168), 0x0000);  // not part of the cache

  fx_.start();
  overworld(fx_, 1, 0x0005, 0, 0, 0, 1);
  fx_.wram16(0x7E010A, 0xFF01);
  fx_.wram16(0x7EC140, 0xABCD);
  fx_.call(kLoadEntrance, kM1X0);
  EXPECT_EQ(fx_.wram16(0x7EC140), 0xABCD);
  EXPECT_EQ(fx_.wram16(0x7EC14C), 0x0000);
  EXPECT_EQ(fx_.wram16(0x7E008A), 0x0042);
  EXPECT_EQ(fx_.wram16(0x7E008C), 0x0099);
  EXPECT_EQ(fx_.wram16(0x7E010A), 0x0000);
}

// The entrance row n (the low byte of $010E): room, camera copies, player,
// follow lines 2 apart, bounds with their fixed low bytes, targets, bytes and
// nibbles; the other rows of the tables play no part.
TEST_F(DungeonEntrance, EntranceRowSetsTheRoomAndCamera) {
  const uint16_t n = 7;
  put(0x02C813 + 2 * n, {0x0A, 0x01});  // room $010A: floor 0
  put(0x02CE4F + 2 * n, {0x34, 0x12});
  put(0x02CD45 + 2 * n, {0x78, 0x56});
  put(0x02CF59 + 2 * n, {0x11, 0x22});
  put(0x02D063 + 2 * n, {0x33, 0x44});
  put(0x02D16D + 2 * n, {0xFF, 0xFF});
  put(0x02D277 + 2 * n, {0x80, 0x01});
  put(0x02C91D + 8 * n, {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08});
  put(0x02D381 + n, {0x09});
  put(0x02D406 + n, {0xFE});
  put(0x02D48B + n, {0x0C});
  put(0x02D510 + n, {0x02});
  put(0x02D595 + n, {0x13});
  put(0x02D61A + n, {0x20});
  put(0x02D69F + n, {0x12});
  put(0x02D724 + 2 * n, {0x55, 0x66});
  put(0x02D82E + n, {0x07});
  fx_.start();
  overworld(fx_, 1, 0x0300 | n, 0, 0, 0, 0x0100);
  fx_.call(kLoadEntrance, kM1X1);
  const std::pair<uint32_t, uint16_t> words[] = {
      {0x7E00A0, 0x010A}, {0x7E048E, 0x010A}, {0x7E00E8, 0x1234}, {0x7E00E6, 0x1234},
      {0x7E0122, 0x1234}, {0x7E0124, 0x1234}, {0x7E00E2, 0x5678}, {0x7E00E0, 0x5678},
      {0x7E011E, 0x5678}, {0x7E0120, 0x5678}, {0x7E0020, 0x2211}, {0x7E0022, 0x4433},
      {0x7E0618, 0xFFFF}, {0x7E061A, 0x0001}, {0x7E061C, 0x0180}, {0x7E061E, 0x0182},
      {0x7E0600, 0x0100}, {0x7E0602, 0x0200}, {0x7E0604, 0x0310}, {0x7E0606, 0x0410},
      {0x7E0608, 0x0500}, {0x7E060A, 0x0600}, {0x7E060C, 0x0700}, {0x7E060E, 0x0800},
      {0x7E0610, 0x0000}, {0x7E0612, 0x0110}, {0x7E0614, 0x0000}, {0x7E0616, 0x0100},
      {0x7E00EC, 0x01F8}, {0x7E0696, 0x6655}, {0x7E0698, 0x0000}, {0x7E010E, 0x0307}};
  for (const auto &[addr, value] : words) EXPECT_EQ(fx_.wram16(addr), value) << std::hex << addr;
  const std::pair<uint32_t, uint8_t> bytes[] = {
      {0x7E001B, 0x01}, {0x7E0AA1, 0x09}, {0x7E00A4, 0x00}, {0x7E040C, 0x0C},
      {0x7E006C, 0x02}, {0x7E00EE, 0x01}, {0x7E0476, 0x03}, {0x7E00A6, 0x02},
      {0x7E00A7, 0x00}, {0x7E00A9, 0x01}, {0x7E00AA, 0x02}, {0x7E0132, 0x07},
      {0x7E002F, 0x00}, {0x7E0044, 0x80}, {0x7E0045, 0x80}, {0x7E0042, 0x0F},
      {0x7E0043, 0x0F}, {0x7E0024, 0xFF}, {0x7E0029, 0xFF}};
  for (const auto &[addr, value] : bytes) EXPECT_EQ(fx_.wram8(addr), value) << std::hex << addr;
}

// Special cases of the two paths: facing, song, floor and player position.
TEST_F(DungeonEntrance, FacingSongFloorAndPlayerRules) {
  struct Case {
    const char *name;
    uint16_t entrance;
    uint8_t start;
    uint16_t request, story;
    uint8_t song_byte;
    uint16_t room;
    uint8_t facing, song, floor;
    bool player_moves;
  } cases[] = {
      {"entrance 0 faces up", 0x0000, 0, 0, 0x0001, 0x05, 0x00FF, 2, 0x05, 0x31, true},
      {"entrance $43 faces up", 0x0043, 0, 0, 0x0001, 0x05, 0x0100, 2, 0x05, 0x00, true},
      {"entrance 1", 0x0001, 0, 0, 0x0001, 0x05, 0x0050, 0, 0x05, 0x31, true},
      {"song 3, story 1", 0x0002, 0, 0, 0x0001, 0x03, 0x0050, 0, 0x03, 0x31, true},
      {"song 3, story 2", 0x0002, 0, 0, 0x0002, 0x03, 0x0050, 0, 0x12, 0x31, true},
      {"story word 0: player stays", 0x0002, 0, 0, 0x0000, 0x05, 0x0050, 0, 0x05, 0x31, false},
      {"location 0, story 0", 0x0000, 0, 1, 0x0000, 0x05, 0x0120, 2, 0xFF, 0x31, false},
      {"location 0, story 1", 0x0000, 0, 1, 0x0001, 0x05, 0x0120, 2, 0x05, 0x31, true},
      {"location 2, story 0", 0x0000, 2, 1, 0x0000, 0x05, 0x0120, 2, 0x05, 0x31, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const bool start = c.request != 0;
    const uint16_t row = start ? c.start : c.entrance;
    if (start) {
      put(0x02DB6E + 2 * row, {uint8_t(c.room), uint8_t(c.room >> 8)});
      put(0x02DC4E + row, {c.song_byte});
      put(0x02DC0F + row, {0x31});
      put(0x02DC40 + 2 * row, {0x42, 0x00});
    } else {
      put(0x02C813 + 2 * row, {uint8_t(c.room), uint8_t(c.room >> 8)});
      put(0x02D82E + row, {c.song_byte});
      put(0x02D406 + row, {0x31});
    }
    fx_.start();
    overworld(fx_, 1, c.entrance, c.start, 0, c.request, c.story);
    fx_.call(kLoadEntrance, kM1X1);
    EXPECT_EQ(fx_.wram8(0x7E002F), c.facing);
    EXPECT_EQ(fx_.wram8(0x7E0132), c.song);
    EXPECT_EQ(fx_.wram8(0x7E00A4), c.floor);
    EXPECT_EQ(fx_.wram16(0x7E00A0), c.room);
    EXPECT_EQ(fx_.wram16(0x7E0020) != 0x0C30, c.player_moves);
    if (start) {
      EXPECT_EQ(fx_.wram16(0x7E010E), 0x0042);
      EXPECT_EQ(fx_.wram16(0x7E0698), 0x7777);  // left alone on this path
      EXPECT_EQ(fx_.wram16(0x7E04AA), c.request & 0xFF00);
      EXPECT_EQ(fx_.wram8(0x7E006C), 0x00);
    } else {
      EXPECT_EQ(fx_.wram16(0x7E0698), 0x0000);
    }
  }
}

// Follower 4 takes the starting-location path only when the whole word is 4.
TEST_F(DungeonEntrance, FollowerFourAsAWordSelectsTheStartingLocation) {
  put(0x02DB6E + 2 * 3, {0x44, 0x00});
  put(0x02C813 + 2 * 9, {0x99, 0x00});
  for (uint16_t follower : {uint16_t(0x0004), uint16_t(0x0104)}) {
    fx_.start();
    overworld(fx_, 1, 9, 3, follower, 0, 1);
    fx_.call(kLoadEntrance, kM1X1);
    EXPECT_EQ(fx_.wram16(0x7E00A0), follower == 0x0004 ? 0x0044 : 0x0099);
  }
}

// The bank-$04 tables land at $7E:F940 + 128 k (the fifth from $04:F36A),
// and the reveal bits $7E:F580-$F8FF end up zero, as do $C172 and $04BC.
TEST_F(DungeonEntrance, CopiesTheRomTablesAndClearsTheRevealBits) {
  fx_.start();
  overworld(fx_, 1, 1, 0, 0, 0, 1);
  fx_.call(kLoadEntrance, kM1X1);
  const uint32_t sources[] = {0x04F1DE, 0x04F25E, 0x04F2DE, 0x04F35E,
                              0x04F36A, 0x04F3EA, 0x04F46A};
  for (uint32_t k = 0; k < 7; ++k)
    for (uint32_t i = 0; i < 128; ++i)
      ASSERT_EQ(fx_.wram8(0x7EF940 + 128 * k + i), pattern(sources[k] + i)) << k << " " << i;
  for (uint32_t a = 0x7EF580; a < 0x7EF900; ++a) ASSERT_EQ(fx_.wram8(a), 0) << std::hex << a;
  EXPECT_EQ(fx_.wram16(0x7EC172), 0x0000);
  EXPECT_EQ(fx_.wram16(0x7E04BC), 0x0000);
}

}  // namespace
