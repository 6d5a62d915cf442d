// The room header load: header fields spread over work RAM, the room origin,
// the save word unpacked into the door bits, the door list copied and the
// neighbours asked about their doors. Header pointers ($04:F502), headers,
// palette sets ($0E:D460), door-list pointers ($1F:83C0), the origin words
// ($01:B560) and the door lists are invented values; the neighbour check is a
// stand-in that logs its calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "support/asm816.h"
#include "support/game_fixture.h"

int Dungeon_LoadHeader_M0X0(CpuState *cpu);
int Dungeon_LoadHeader_M0X1(CpuState *cpu);
int Dungeon_LoadHeader_M1X0(CpuState *cpu);
int Dungeon_LoadHeader_M1X1(CpuState *cpu);

namespace {

const DispatchEntry kRows[] = {
    {0x01B564,
     {Dungeon_LoadHeader_M0X0, Dungeon_LoadHeader_M0X1, Dungeon_LoadHeader_M1X0,
      Dungeon_LoadHeader_M1X1},
     0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// $01:B564-$01:B758.
const char kLoadHeader[] =
    ".a16\n.i16\nentry: STZ $0642\nSTZ $0646\nSTZ $0641\nREP #$30\nLDA $11\nAND #$00FF\n"
    "BEQ origin_zero\nCMP #$0015\nBEQ origin_twenty\nCMP #$0012\nBCS origin_dir\nCMP #$0006\n"
    "BCC origin_dir\norigin_twenty: LDX #$0020\nTXY\nBRA origin\norigin_zero: LDX #$0000\n"
    "TXY\nBRA origin\norigin_dir: LDA $67\nAND #$000E\nLSR A\nCMP #$0002\n"
    "BCS origin_vertical\nASL A\nTAX\nLDA $01B560,X\nTAX\nLDY #$0020\nBRA origin\n"
    "origin_vertical: LSR A\nLSR A\nASL A\nTAX\nLDA $01B560,X\nTAY\nLDX #$0020\norigin: TXA\n"
    "CLC\nADC $E2\nAND #$FE00\nSTA $062C\nTYA\nCLC\nADC $E8\nAND #$FE00\nSTA $062E\n"
    "header: LDA $A0\nASL A\nTAX\nLDA $04F502,X\nSTA $0D\nSEP #$20\nLDA #$04\nSTA $0F\n"
    "LDA $0414\nSTA $7EC208\nLDY #$0000\nLDA [$0D],Y\nAND #$E0\nLSR A\nLSR A\nLSR A\nLSR A\n"
    "LSR A\nSTA $0414\nLDA [$0D],Y\nLSR A\nLSR A\nAND #$07\nSTA $046C\nLDA $7EC005\n"
    "STA $7EC006\nLDA [$0D],Y\nAND #$01\nSTA $7EC005\nLDY #$0001\nREP #$20\nLDA [$0D],Y\n"
    "AND #$00FF\nASL A\nASL A\nTAX\nSEP #$20\nLDA $0ED460,X\nSTA $0AB6\nLDA $0ED461,X\n"
    "STA $0AAC\nLDA $0ED462,X\nSTA $0AAD\nLDA $0ED463,X\nSTA $0AAE\nLDY #$0002\nLDA [$0D],Y\n"
    "STA $0AA2\nLDY #$0003\nLDA [$0D],Y\nCLC\nADC #$40\nSTA $0AA3\nLDY #$0004\nLDA [$0D],Y\n"
    "STA $AD\nLDY #$0005\nLDA [$0D],Y\nSTA $AE\nLDY #$0006\nLDA [$0D],Y\nSTA $AF\n"
    "LDY #$0007\nLDA [$0D],Y\nAND #$03\nSTA $063C\nLDA [$0D],Y\nLSR A\nLSR A\nAND #$03\n"
    "STA $063D\nLDA [$0D],Y\nLSR A\nLSR A\nLSR A\nLSR A\nAND #$03\nSTA $063E\nLDA [$0D],Y\n"
    "LSR A\nLSR A\nLSR A\nLSR A\nLSR A\nLSR A\nSTA $063F\nLDY #$0008\nLDA [$0D],Y\nAND #$03\n"
    "STA $0640\nINY\nLDA [$0D],Y\nSTA $7EC000\nINY\nLDA [$0D],Y\nSTA $7EC001\nINY\n"
    "LDA [$0D],Y\nSTA $7EC002\nINY\nLDA [$0D],Y\nSTA $7EC003\nINY\nLDA [$0D],Y\nSTA $7EC004\n"
    "REP #$30\nLDA #$0001\nSTA $0468\nSTZ $04BA\nLDA $A0\nASL A\nCLC\nADC $A0\nSTA $0110\n"
    "TAX\nLDA $1F83C1,X\nSTA $B8\nLDA $1F83C0,X\nSTA $B7\nLDA $A0\nASL A\nTAX\n"
    "LDA $7EF000,X\nAND #$F000\nSTA $0400\nORA #$0F00\nSTA $068C\nLDA $7EF000,X\nASL A\n"
    "ASL A\nASL A\nASL A\nAND #$FF00\nSTA $0402\nLDA $7EF000,X\nAND #$000F\nSTA $0408\n"
    "LDX #$0000\nTXY\ncopy: STZ $19A0,X\nLDA [$B7],Y\nCMP #$FFFF\nBEQ neighbours\n"
    "STA $19A0,X\nINY\nINY\nINX\nINX\nBRA copy\nneighbours: LDA $A0\nDEC A\nTAX\nAND #$000F\n"
    "CMP #$000F\nBEQ next_room\nLDA #$0024\nJSR $B759\nnext_room: LDA $A0\nINC A\nTAX\n"
    "AND #$000F\nBEQ room_up\nLDA #$0018\nJSR $B759\nroom_up: LDA $A0\nSEC\nSBC #$0010\nTAX\n"
    "BMI room_down\nLDA #$000C\nJSR $B759\nroom_down: LDA $A0\nCLC\nADC #$0010\nTAX\n"
    "CMP #$0140\nBCS done\nLDA #$0000\nJSR $B759\ndone: SEP #$30\nret: RTS\n";

// The neighbour check stand-in logs A and X as words from $7E:1F02 and $7E:1F12
// (count x 2 at $7E:1F00) and keeps the widths.
const char kCheckStandIn[] =
    ".a16\n.i16\nLDY $1F00\nSTA $1F02,Y\nTXA\nSTA $1F12,Y\nINY\nINY\nSTY $1F00\nRTS\n";

constexpr uint32_t kHeader = 0x049000;
constexpr uint32_t kDoorList = 0x1F9100;
const uint8_t kHeaderBytes[14] = {0xBB, 0x03, 0x77, 0xC5, 0x14, 0x1C, 0x2D,
                                  0xE4, 0xFE, 0x91, 0x92, 0x93, 0x94, 0x95};

struct Origin {
  uint8_t submodule, byte12, direction;
  uint16_t camera_x, camera_y, origin_x, origin_y;
};

class RoomHeader : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(0x01B564, kLoadHeader);
    fx_.code(0x01B759, kCheckStandIn);
    fx_.rom().put16(0x01B560, 0x0100);
    fx_.rom().put16(0x01B562, 0x0180);
    for (int i = 0; i < 14; i++) fx_.rom().put8(kHeader + i, kHeaderBytes[i]);
    for (uint32_t i = 0; i < 0x40; i++) fx_.rom().put8(0x0ED460 + i, uint8_t(0xC0 + i));
    const uint16_t doors[] = {0x1234, 0x2A56, 0xFFFF};
    for (uint32_t i = 0; i < 3; i++) fx_.rom().put16(kDoorList + 2 * i, doors[i]);
    for (uint32_t room = 0; room < 0x140; room++) {
      fx_.rom().put16(0x04F502 + 2 * room, uint16_t(kHeader));
      fx_.rom().put8(0x1F83C0 + 3 * room, uint8_t(kDoorList));
      fx_.rom().put8(0x1F83C1 + 3 * room, uint8_t(kDoorList >> 8));
      fx_.rom().put8(0x1F83C2 + 3 * room, uint8_t(kDoorList >> 16));
    }
    fx_.start(kRows, kRowCount);
  }
  static void set_up(GameFixture &f, GameWidth w, uint16_t room, const Origin &o) {
    f.cpu().DB = 0x00;
    f.set_width(w);
    f.cpu().A = 0x1357;
    f.cpu().X = 0x2468;
    f.wram16(0x7E00A0, room);
    f.wram8(0x7E0011, o.submodule);
    f.wram8(0x7E0012, o.byte12);
    f.wram8(0x7E0067, o.direction);
    f.wram16(0x7E00E2, o.camera_x);
    f.wram16(0x7E00E8, o.camera_y);
    f.wram16(0x7EF000 + 2 * room, 0xA5C3);
    for (uint32_t a = 0x7E0641; a <= 0x7E0647; a++) f.wram8(a, 0x5A);
    f.wram8(0x7E0414, 0x06);
    f.wram8(0x7EC005, 0x00);
    f.wram16(0x7E0468, 0x7777);
    f.wram16(0x7E04BA, 0x0003);
    for (uint32_t i = 2; i < 8; i++) f.wram16(0x7E19A0 + 2 * i, 0xEEEE);
  }
  std::vector<std::pair<uint16_t, uint16_t>> calls() const {
    std::vector<std::pair<uint16_t, uint16_t>> out;
    for (uint16_t i = 0; i < fx_.wram16(0x7E1F00); i += 2)
      out.push_back({fx_.wram16(0x7E1F02 + i), fx_.wram16(0x7E1F12 + i)});
    return out;
  }
  GameFixture fx_;
};

const Origin kPlainOrigin{0x00, 0x77, 0x00, 0x0345, 0x05FF, 0x0200, 0x0400};

// Every field of the header, the save word and the door list, exactly.
TEST_F(RoomHeader, SpreadsTheHeaderAtEachEntryWidth) {
  for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
    SCOPED_TRACE(int(w));
    fx_.start(kRows, kRowCount);
    set_up(fx_, w, 0x0011, kPlainOrigin);
    fx_.call(0x01B564, w);
    std::vector<std::pair<uint32_t, uint8_t>> want;
    auto word = [&](uint32_t a, uint16_t v) {
      want.push_back({a, uint8_t(v)});
      want.push_back({a + 1, uint8_t(v >> 8)});
    };
    // Scratch: header address, the door-list pointer, the stand-in's log.
    word(0x7E000D, uint16_t(kHeader));
    want.push_back({0x7E000F, 0x04});
    word(0x7E00AD, 0x1C14);
    want.push_back({0x7E00AF, 0x2D});
    word(0x7E00B7, uint16_t(kDoorList));
    want.push_back({0x7E00B9, 0x1F});
    word(0x7E0400, 0xA000);
    word(0x7E0402, 0x5C00);
    want.push_back({0x7E0408, 0x03});
    want.push_back({0x7E0414, 0x05});
    want.push_back({0x7E046C, 0x06});
    word(0x7E0468, 0x0001);
    word(0x7E04BA, 0x0000);
    word(0x7E062C, 0x0200);
    word(0x7E062E, 0x0400);
    want.push_back({0x7E063C, 0x00});
    want.push_back({0x7E063D, 0x01});
    want.push_back({0x7E063E, 0x02});
    want.push_back({0x7E063F, 0x03});
    want.push_back({0x7E0640, 0x02});
    want.push_back({0x7E0641, 0x00});
    want.push_back({0x7E0642, 0x00});
    if (w == kM0X0 || w == kM0X1) want.push_back({0x7E0643, 0x00});
    want.push_back({0x7E0646, 0x00});
    if (w == kM0X0 || w == kM0X1) want.push_back({0x7E0647, 0x00});
    word(0x7E068C, 0xAF00);
    word(0x7E0AA2, 0x0577);  // $77, then $C5 + $40 = $05
    want.push_back({0x7E0AAC, 0xCD});
    want.push_back({0x7E0AAD, 0xCE});
    want.push_back({0x7E0AAE, 0xCF});
    want.push_back({0x7E0AB6, 0xCC});
    word(0x7E19A0, 0x1234);
    word(0x7E19A2, 0x2A56);
    word(0x7E19A4, 0x0000);
    want.push_back({0x7E1F00, 0x08});
    for (int i = 0; i < 4; i++) {
      const uint16_t a[4] = {0x0024, 0x0018, 0x000C, 0x0000};
      const uint16_t x[4] = {0x0010, 0x0012, 0x0001, 0x0021};
      word(0x7E1F02 + 2 * i, a[i]);
      word(0x7E1F12 + 2 * i, x[i]);
    }
    for (int i = 0; i < 5; i++) want.push_back({0x7EC000 + i, uint8_t(0x91 + i)});
    want.push_back({0x7EC005, 0x01});
    want.push_back({0x7EC208, 0x06});
    // Zero bytes that set_up left zero do not show in the diff.
    const std::vector<uint32_t> preset = {0x7E0468, 0x7E0469, 0x7E04BA, 0x7E0641, 0x7E0642,
                                          0x7E0643, 0x7E0646, 0x7E0647, 0x7E19A4, 0x7E19A5};
    std::vector<std::pair<uint32_t, uint8_t>> changed;
    for (auto [addr, v] : want)
      if (v != 0 || std::find(preset.begin(), preset.end(), addr) != preset.end())
        changed.push_back({addr, v});
    fx_.expect_wram_changes(changed);
    EXPECT_EQ(fx_.wram16(0x7E0110), 0x0033);  // 3 x room (the diff leaves out page 1)
    EXPECT_EQ(fx_.cpu().m, 1);
    EXPECT_EQ(fx_.cpu().x, 1);
    EXPECT_EQ(fx_.compare_with_interpreter(
                  0x01B564, w, [&](GameFixture &f) { set_up(f, w, 0x0011, kPlainOrigin); }),
              "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

// The room origin by submodule and direction bits; the origin words at $01:B560
// and $01:B562 are $0100 and $0180.
TEST_F(RoomHeader, RoomOrigin) {
  const Origin cases[] = {
      {0x00, 0x77, 0x0E, 0x0345, 0x05FF, 0x0200, 0x0400},  // s = 0 whatever $12 and $67
      {0x15, 0x00, 0x00, 0x01E0, 0x01DF, 0x0200, 0x0000},  // +$20 / +$20
      {0x11, 0x00, 0x0E, 0x01DF, 0x03E0, 0x0000, 0x0400},  // +$20 / +$20
      {0x06, 0x00, 0x0E, 0x01E0, 0x01E0, 0x0200, 0x0200},  // +$20 / +$20
      {0x12, 0x00, 0x02, 0x0100, 0x03F0, 0x0200, 0x0400},  // d = 1: x + $0180, y + $20
      {0x14, 0x00, 0x00, 0x0150, 0x0000, 0x0200, 0x0000},  // d = 0: x + $0100, y + $20
      {0x05, 0x00, 0x06, 0x01E0, 0x0100, 0x0200, 0x0200},  // d = 3: x + $20, y + $0100
      {0x16, 0x00, 0x08, 0x0000, 0x0090, 0x0000, 0x0200},  // d = 4: x + $20, y + $0180
      {0x01, 0x00, 0xFE, 0xFFF0, 0x0080, 0x0000, 0x0200},  // d = 7; x wraps
  };
  for (const Origin &o : cases) {
    SCOPED_TRACE(testing::Message() << "s " << int(o.submodule) << " $67 " << int(o.direction));
    fx_.start(kRows, kRowCount);
    set_up(fx_, kM1X1, 0x0011, o);
    fx_.call(0x01B564, kM1X1);
    EXPECT_EQ(fx_.wram16(0x7E062C), o.origin_x);
    EXPECT_EQ(fx_.wram16(0x7E062E), o.origin_y);
    EXPECT_EQ(fx_.compare_with_interpreter(0x01B564, kM1X1,
                                           [&](GameFixture &f) { set_up(f, kM1X1, 0x0011, o); }),
              "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

// Only neighbours inside the grid of rooms 16 wide (rooms below $140) are asked.
TEST_F(RoomHeader, NeighboursInTheGrid) {
  using Calls = std::vector<std::pair<uint16_t, uint16_t>>;
  const std::pair<uint16_t, Calls> cases[] = {
      {0x0000, {{0x18, 0x0001}, {0x00, 0x0010}}},
      {0x000F, {{0x24, 0x000E}, {0x00, 0x001F}}},
      {0x0011, {{0x24, 0x0010}, {0x18, 0x0012}, {0x0C, 0x0001}, {0x00, 0x0021}}},
      {0x012F, {{0x24, 0x012E}, {0x0C, 0x011F}, {0x00, 0x013F}}},
      {0x013F, {{0x24, 0x013E}, {0x0C, 0x012F}}},
  };
  for (const auto &[room, want] : cases) {
    SCOPED_TRACE(room);
    fx_.start(kRows, kRowCount);
    set_up(fx_, kM0X1, room, kPlainOrigin);
    fx_.call(0x01B564, kM0X1);
    EXPECT_EQ(calls(), want);
    EXPECT_EQ(fx_.wram16(0x7E0110), 3 * room);
  }
}

// A door list that starts with its terminator zeroes only the first slot.
TEST_F(RoomHeader, EmptyDoorList) {
  fx_.rom().put16(kDoorList, 0xFFFF);
  fx_.start(kRows, kRowCount);
  set_up(fx_, kM0X0, 0x0011, kPlainOrigin);
  fx_.wram16(0x7E19A0, 0x1111);
  fx_.wram16(0x7E19A2, 0x2222);
  fx_.call(0x01B564, kM0X0);
  EXPECT_EQ(fx_.wram16(0x7E19A0), 0x0000);
  EXPECT_EQ(fx_.wram16(0x7E19A2), 0x2222);
  EXPECT_EQ(fx_.wram16(0x7E19A4), 0xEEEE);
}

// A door list without a terminator within the 16 slots of door_pos_table
// fills the 16 slots and stops; door_dir_table after it keeps its words.
TEST_F(RoomHeader, LongDoorListStopsAtTheTableEnd) {
  for (uint32_t i = 0; i < 20; i++) fx_.rom().put16(kDoorList + 2 * i, uint16_t(0x0100 + i));
  fx_.start(kRows, kRowCount);
  set_up(fx_, kM0X0, 0x0011, kPlainOrigin);
  for (uint32_t i = 0; i < 4; i++) fx_.wram16(0x7E19C0 + 2 * i, 0x0003);
  fx_.call(0x01B564, kM0X0);
  for (uint32_t i = 0; i < 16; i++) EXPECT_EQ(fx_.wram16(0x7E19A0 + 2 * i), 0x0100 + i);
  for (uint32_t i = 0; i < 4; i++) EXPECT_EQ(fx_.wram16(0x7E19C0 + 2 * i), 0x0003);
  EXPECT_EQ(calls().size(), 4u);  // the neighbours are still asked
}

TEST(RoomHeaderLayout, EndsAtTheSharedReturn) {
  Asm816 a(0x01B564);
  ASSERT_TRUE(a.assemble(kLoadHeader)) << a.error();
  ASSERT_TRUE(a.finish()) << a.error();
  EXPECT_EQ(a.label("ret"), 0x01B758u);
}

}  // namespace
