// The neighbour check of the header load: a neighbour's door list and open
// bits are fetched, its doors on the shared side paired with the current
// room's doors, and the current doors' bits set in door_open_bits. The door
// lists, their pointers ($1F:83C0), the pairing tables ($00:9AA2, $00:9AD2)
// and the slot masks ($00:98C0) are invented values.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/asm816.h"
#include "support/game_fixture.h"

int Dungeon_CheckAdjacentRoomsForOpenDoors_M0X0(CpuState *cpu);
int Dungeon_LoadAdjacentRoomDoors_M0X0(CpuState *cpu);

namespace {

const DispatchEntry kRows[] = {
    {0x01B759, {Dungeon_CheckAdjacentRoomsForOpenDoors_M0X0, nullptr, nullptr, nullptr}, 0},
    {0x01B7EF, {Dungeon_LoadAdjacentRoomDoors_M0X0, nullptr, nullptr, nullptr}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// $01:B758 (the header loader's RTS) to $01:B83D.
const char kAdjacent[] =
    ".a16\n.i16\n"
    "header_rts: RTS\n"
    "check: STA $04\nJSR load\nLDY #$0000\n"
    "entry: LDA $1110,Y\nCMP #$FFFF\nBEQ header_rts\n"
    "STA $02\nLDX $04\nAND #$00FF\nCMP $9AA2,X\nBEQ matched\n"
    "INX\nINX\nCMP $9AA2,X\nBEQ matched\n"
    "INX\nINX\nCMP $9AA2,X\nBEQ matched\n"
    "INX\nINX\nCMP $9AA2,X\nBEQ matched\n"
    "INX\nINX\nCMP $9AA2,X\nBEQ matched\n"
    "INX\nINX\nCMP $9AA2,X\nBNE skip\n"
    "matched: LDA $9AD2,X\nSTA $00\nLDX #$0000\n"
    "search: LDA $19A0,X\nAND #$00FF\nCMP $00\nBEQ found\n"
    "INX\nINX\nCPX #$0010\nBNE search\n"
    "BRA skip\n"
    "found: LDA $19A0,X\nAND #$FF00\nCMP #$3000\nBEQ skip\n"
    "CMP #$4400\nBEQ shutter\n"
    "CMP #$1800\nBNE partner\n"
    "shutter: LDA $0E\nCMP $A2\nBNE skip\n"
    "STZ $0468\nBRA mark\n"
    "partner: LDA $1100\nAND $98C0,Y\nBEQ skip\n"
    "mark: LDA $068C\nORA $98C0,X\nSTA $068C\n"
    "skip: INY\nINY\nCPY #$0010\nBEQ own_rts\n"
    "JMP entry\n"
    "own_rts: RTS\n"
    "load: STX $0E\nTXA\nASL A\nCLC\nADC $0E\nTAX\nLDA $1F83C1,X\nSTA $B8\nLDA $1F83C0,X\n"
    "STA $B7\nLDA $0E\nASL A\nTAX\nLDA $7EF000,X\nAND #$F000\nORA #$0F00\nSTA $1100\n"
    "LDX #$0000\nTXY\n"
    "copy: LDA [$B7],Y\nSTA $1110,X\nCMP #$FFFF\nBEQ own_rts\n"
    "AND #$FF00\nCMP #$4000\nBEQ open\n"
    "CMP #$0200\nBCS advance\n"
    "open: LDA $1100\nORA $98C0,X\nSTA $1100\n"
    "advance: INY\nINY\nINX\nINX\nBRA copy\n"
    "after:\n";

constexpr uint16_t kNeighbour = 0x0033;
constexpr uint32_t kList = 0x1F9010;

uint16_t mask(uint16_t slot_index) {
  return uint16_t(0x8000u >> (slot_index / 2));
}

TEST(AdjacentDoorsLayout, BlocksSitAtTheirAddresses) {
  Asm816 a(0x01B758);
  ASSERT_TRUE(a.assemble(kAdjacent)) << a.error();
  ASSERT_TRUE(a.finish()) << a.error();
  EXPECT_EQ(a.label("check"), 0x01B759u);
  EXPECT_EQ(a.label("matched"), 0x01B798u);
  EXPECT_EQ(a.label("found"), 0x01B7B3u);
  EXPECT_EQ(a.label("partner"), 0x01B7D3u);
  EXPECT_EQ(a.label("own_rts"), 0x01B7EEu);
  EXPECT_EQ(a.label("load"), 0x01B7EFu);
  EXPECT_EQ(a.label("copy"), 0x01B818u);
  EXPECT_EQ(a.label("after"), 0x01B83Eu);
}

struct Setting {
  std::vector<uint16_t> neighbour_list;  // terminator included
  uint16_t neighbour_save;               // its room_save_table word
  std::vector<uint16_t> current;         // door_pos_table words (8)
  uint16_t came_from;                    // room_var_A2
};

class AdjacentDoors : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(0x01B758, kAdjacent);
    for (uint16_t k = 0; k < 0x20; k += 2) fx_.rom().put16(0x0098C0 + k, mask(k));
    // Side $0C pairs neighbour codes $61-$66 with current codes $71-$76; the
    // other sides hold codes no door here uses.
    for (uint16_t s = 0; s < 0x30; s += 2) {
      const bool side = s >= 0x0C && s < 0x18;
      fx_.rom().put16(0x009AA2 + s, side ? uint16_t(0x0061 + (s - 0x0C) / 2) : 0x00EE);
      fx_.rom().put16(0x009AD2 + s, side ? uint16_t(0x0071 + (s - 0x0C) / 2) : 0x00EF);
    }
    fx_.rom().put8(0x1F83C0 + 3 * kNeighbour, uint8_t(kList));
    fx_.rom().put8(0x1F83C1 + 3 * kNeighbour, uint8_t(kList >> 8));
    fx_.rom().put8(0x1F83C2 + 3 * kNeighbour, uint8_t(kList >> 16));
  }
  void load(const Setting &s) {
    for (size_t i = 0; i < s.neighbour_list.size(); i++)
      fx_.rom().put16(kList + 2 * uint32_t(i), s.neighbour_list[i]);
    fx_.start(kRows, kRowCount);
  }
  static void set_up(GameFixture &f, const Setting &s) {
    f.cpu().DB = 0x00;
    f.set_width(kM0X0);
    f.cpu().A = 0x000C;
    f.cpu().X = kNeighbour;
    f.wram16(0x7EF000 + 2 * kNeighbour, s.neighbour_save);
    for (size_t i = 0; i < s.current.size(); i++)
      f.wram16(0x7E19A0 + 2 * uint32_t(i), s.current[i]);
    f.wram16(0x7E068C, 0x0F00);
    f.wram16(0x7E0468, 0x0001);
    f.wram16(0x7E00A2, s.came_from);
  }
  GameFixture fx_;
};

// An open partner ($62 pairs with $72) marks the current door's slot; a
// closed partner and a type-$30 door are left alone.
TEST_F(AdjacentDoors, OpenPartnerMarksTheCurrentDoor) {
  const Setting s{{0x2062, 0x0063, 0x2064, 0xFFFF},
                  0x2000,  // neighbour slot 2 (offset 4) open through its save bits
                  {0x2072, 0x3073, 0x0001, 0x2074, 0x0002, 0x0003, 0x0004, 0x0005},
                  0x0000};
  load(s);
  set_up(fx_, s);
  fx_.call(0x01B759, kM0X0);
  // Neighbour entry 0 ($62, type $20): its own slot bit is clear -> skipped.
  // Entry 1 ($63, type 0) is open -> current $73 is type $30 -> never marked.
  // Entry 2 ($64, type $20, bit $2000 from the save word) -> current slot 3.
  EXPECT_EQ(fx_.wram16(0x7E068C), 0x0F00 | mask(6));
  EXPECT_EQ(fx_.wram16(0x7E1100), 0x2F00 | mask(2));
  EXPECT_EQ(fx_.wram16(0x7E1110), 0x2062);
  EXPECT_EQ(fx_.wram16(0x7E1116), 0xFFFF);
  EXPECT_EQ(fx_.wram16(0x7E0468), 1);
  EXPECT_EQ(fx_.wram16(0x7E000E), kNeighbour);
  EXPECT_EQ(fx_.wram8(0x7E00B9), 0x1F);
  EXPECT_EQ(fx_.compare_with_interpreter(0x01B759, kM0X0, [&](GameFixture &f) { set_up(f, s); }),
            "");
  EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
}

// Shutter doors ($44, $18) open only towards the room the player came from,
// and then clear shutter_state whatever the neighbour's bits.
TEST_F(AdjacentDoors, ShutterDoorsFollowTheRoomCameFrom) {
  for (uint16_t came_from : {kNeighbour, uint16_t(kNeighbour + 1)}) {
    SCOPED_TRACE(came_from);
    const Setting s{{0x2065, 0x2066, 0xFFFF},
                    0x0000,
                    {0x0001, 0x4475, 0x0002, 0x0003, 0x0004, 0x0005, 0x1876, 0x0006},
                    came_from};
    load(s);
    set_up(fx_, s);
    fx_.call(0x01B759, kM0X0);
    const bool same = came_from == kNeighbour;
    EXPECT_EQ(fx_.wram16(0x7E068C), same ? 0x0F00 | mask(2) | mask(12) : 0x0F00);
    EXPECT_EQ(fx_.wram16(0x7E0468), same ? 0 : 1);
    EXPECT_EQ(fx_.compare_with_interpreter(0x01B759, kM0X0, [&](GameFixture &f) { set_up(f, s); }),
              "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

// An empty neighbour list: only the terminator is copied, the bits come from
// the save word, and the check returns through the header loader's RTS.
TEST_F(AdjacentDoors, EmptyListReturnsAtOnce) {
  const Setting s{{0xFFFF}, 0xA123, {0x0071, 0x0072, 0, 0, 0, 0, 0, 0}, 0};
  load(s);
  set_up(fx_, s);
  fx_.call(0x01B759, kM0X0);
  fx_.expect_wram_changes({{0x7E0004, 0x0C},
                           {0x7E000E, uint8_t(kNeighbour)},
                           {0x7E00B7, uint8_t(kList)},
                           {0x7E00B8, uint8_t(kList >> 8)},
                           {0x7E00B9, uint8_t(kList >> 16)},
                           {0x7E1101, 0xAF},
                           {0x7E1110, 0xFF},
                           {0x7E1111, 0xFF}});
  EXPECT_EQ(fx_.compare_with_interpreter(0x01B759, kM0X0, [&](GameFixture &f) { set_up(f, s); }),
            "");
  EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
}

// Ten neighbour entries: all are copied (and counted as open by type), only
// the first eight are paired: the ninth's partner stays closed.
TEST_F(AdjacentDoors, OnlyEightEntriesArePaired) {
  const Setting s{
      {0x00EE, 0x00EE, 0x00EE, 0x00EE, 0x00EE, 0x00EE, 0x0061, 0x00EE, 0x0062, 0x0063, 0xFFFF},
      0x0000,
      {0x2071, 0x2072, 0x2073, 0, 0, 0, 0, 0},
      0};
  load(s);
  set_up(fx_, s);
  fx_.call(0x01B759, kM0X0);
  EXPECT_EQ(fx_.wram16(0x7E068C), 0x0F00 | mask(0));
  EXPECT_EQ(fx_.wram16(0x7E1110 + 18), 0x0063);
  EXPECT_EQ(fx_.wram16(0x7E1110 + 20), 0xFFFF);
  EXPECT_EQ(fx_.wram16(0x7E1100), 0xFFC0);  // ten type-0 entries: masks of slots 0-9
  EXPECT_EQ(fx_.compare_with_interpreter(0x01B759, kM0X0, [&](GameFixture &f) { set_up(f, s); }),
            "");
  EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
}

}  // namespace
