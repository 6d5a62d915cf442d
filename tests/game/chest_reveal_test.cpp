// The chest reveal: the running tag ends, every chest of the room's list is
// drawn closed with its attribute $58 + k, its four one-tile stripes are queued
// in a restarted upload list, and sound $1A and the upload are requested.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <vector>

#include "support/game_fixture.h"

int RoomTag_OperateChestReveal_M0X0(CpuState *cpu);
int RoomTag_OperateChestReveal_M0X1(CpuState *cpu);
int RoomTag_OperateChestReveal_M1X0(CpuState *cpu);
int RoomTag_OperateChestReveal_M1X1(CpuState *cpu);

namespace {

constexpr uint32_t kReveal = 0x01C7D8;

const DispatchEntry kRows[] = {
    {kReveal,
     {RoomTag_OperateChestReveal_M0X0, RoomTag_OperateChestReveal_M0X1,
      RoomTag_OperateChestReveal_M1X0, RoomTag_OperateChestReveal_M1X1},
     0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// The routine's instructions, as the native blocks charge them.
const char *const kRevealSource = R"(
  SEP #$30
  LDX $0E
  STZ $AE,X
  REP #$30
  STZ $1000
  STZ $0200
  LDA #$5858
  STA $0C
chest:
  LDX $0200
  LDA $06E0,X
  AND #$3FFF
  TAX
  LDA $AFEE
  STA $7E2000,X
  STA $02
  LDA $AFF0
  STA $7E2080,X
  STA $04
  LDA $AFF2
  STA $7E2002,X
  STA $06
  LDA $AFF4
  STA $7E2082,X
  STA $08
  LDY $0200
  LDA $06E0,Y
  AND #$3FFF
  LSR A
  TAX
  LDA $0C
  STA $7F2000,X
  STA $7F2040,X
  CLC
  ADC #$0101
  STA $0C
  LDX $1000
  LDA #$0000
  JSR $EF0F
  STA $1002,X
  LDA #$0080
  JSR $EF0F
  STA $1008,X
  LDA #$0002
  JSR $EF0F
  STA $100E,X
  LDA #$0082
  JSR $EF0F
  STA $1014,X
  LDA $02
  STA $1006,X
  LDA $04
  STA $100C,X
  LDA $06
  STA $1012,X
  LDA $08
  STA $1018,X
  LDA #$0100
  STA $1004,X
  STA $100A,X
  STA $1010,X
  STA $1016,X
  LDA #$FFFF
  STA $101A,X
  TXA
  CLC
  ADC #$0018
  STA $1000
  LDA $0200
  INC A
  INC A
  STA $0200
  CMP $0496
  BEQ done
  JMP chest
done:
  STZ $0200
  SEP #$30
  LDA #$1A
  STA $012F
  LDA #$01
  STA $14
  RTS
)";

// Stand-in for the stripe-destination helper: A + the chest's list word, kept in
// $0E, returned with its bytes exchanged; X and Y unchanged.
const char *const kStripeStandIn = "CLC\nADC $06E0,Y\nSTA $0E\nXBA\nRTS";
uint16_t stand_in_destination(uint16_t offset, uint16_t entry) {
  const uint16_t p = uint16_t(offset + entry);
  return uint16_t(p << 8 | p >> 8);
}

constexpr uint16_t kTiles[4] = {0x0A01, 0x0B02, 0x0C03, 0x0D04};  // TL, BL, TR, BR

class ChestReveal : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<uint8_t> tiles;
    for (uint16_t t : kTiles) {
      tiles.push_back(uint8_t(t));
      tiles.push_back(uint8_t(t >> 8));
    }
    fx_.rom().put_bytes(0x01AFEE, tiles);
    fx_.code(kReveal, kRevealSource);
    fx_.code(0x01EF0F, kStripeStandIn);
    fx_.start(kRows, kRowCount);
  }
  // Room state before the reveal: slot `slot` running, both slots tagged, an
  // upload list already holding other stripes, junk in every cell written.
  static void set_up(GameFixture &f, GameWidth w, uint8_t slot,
                     const std::vector<uint16_t> &chests) {
    f.wram8(0x7E000E, slot);
    f.wram8(0x7E00AE, 0x22);
    f.wram8(0x7E00AF, 0x3A);
    f.wram16(0x7E1000, 0x0030);
    for (uint32_t a = 0x7E1002; a < 0x7E1080; a++) f.wram8(a, 0x5A);
    for (uint32_t a = 0x7E0002; a < 0x7E000E; a++) f.wram8(a, 0xC3);
    f.wram16(0x7E0200, 0x7777);
    f.wram8(0x7E012F, 0x05);
    f.wram8(0x7E0014, 0x00);
    for (size_t i = 0; i < chests.size(); i++) f.wram16(0x7E06E0 + 2 * i, chests[i]);
    f.wram16(0x7E0496, uint16_t(2 * chests.size()));
    f.cpu().DB = 0x01;
    f.set_width(w);
    f.cpu().A = 0x4321;
  }
  GameFixture fx_;
};

TEST_F(ChestReveal, MatchesTheInterpreterFromEveryWidth) {
  const std::vector<uint16_t> chests = {0x0104, 0xCA30, 0x1F7C};
  for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
    SCOPED_TRACE(w);
    const auto set_up_w = [&](GameFixture &f) { set_up(f, w, 1, chests); };
    EXPECT_EQ(fx_.compare_with_interpreter(kReveal, w, set_up_w), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

// Every byte the reveal writes, built from the behaviour: tiles, attributes,
// the restarted list with its end mark, the cells it ends in.
TEST_F(ChestReveal, DrawsEveryChestAndQueuesItsStripes) {
  const std::vector<uint16_t> chests = {0x0104, 0xCA30, 0x1F7C};
  for (GameWidth w : {kM0X0, kM1X1}) {
    for (uint8_t slot : {0, 1}) {
      SCOPED_TRACE(testing::Message() << "width " << w << " slot " << int(slot));
      fx_.start(kRows, kRowCount);
      set_up(fx_, w, slot, chests);
      std::map<uint32_t, uint8_t> expected;
      const auto put16 = [&](uint32_t a, uint16_t v) {
        expected[a] = uint8_t(v);
        expected[a + 1] = uint8_t(v >> 8);
      };
      expected[0x7E00AE + slot] = 0;
      uint16_t last_p = 0;
      for (size_t k = 0; k < chests.size(); k++) {
        const uint16_t entry = chests[k], p = entry & 0x3FFF, t = p >> 1;
        const uint16_t tile_offset[4] = {0x0000, 0x0080, 0x0002, 0x0082};
        for (int i = 0; i < 4; i++) {
          put16(0x7E2000 + p + tile_offset[i], kTiles[i]);
          const uint32_t stripe = 0x7E1002 + 0x18 * k + 6 * i;
          put16(stripe, stand_in_destination(tile_offset[i], entry));
          put16(stripe + 2, 0x0100);
          put16(stripe + 4, kTiles[i]);
        }
        const uint8_t attr = uint8_t(0x58 + k);
        for (uint32_t a : {0x7F2000u + t, 0x7F2001u + t, 0x7F2040u + t, 0x7F2041u + t})
          expected[a] = attr;
        last_p = uint16_t(0x0082 + entry);
      }
      put16(0x7E1002 + 0x18 * chests.size(), 0xFFFF);
      put16(0x7E1000, uint16_t(0x18 * chests.size()));
      for (int i = 0; i < 4; i++) put16(0x7E0002 + 2 * i, kTiles[i]);
      put16(0x7E000C, uint16_t(0x5858 + 0x0101 * chests.size()));
      put16(0x7E000E, last_p);  // the stand-in's last scratch word
      put16(0x7E0200, 0x0000);
      expected[0x7E0014] = 0x01;
      std::vector<std::pair<uint32_t, uint8_t>> changes;
      for (const auto &[a, v] : expected)
        if (fx_.wram8(a) != v) changes.emplace_back(a, v);
      fx_.call(kReveal, w);
      fx_.expect_wram_changes(changes);
      EXPECT_EQ(fx_.wram8(0x7E012F), 0x1A);  // stack page: outside the diff
      EXPECT_EQ(fx_.wram16(0x7E1000), 0x0048);
      EXPECT_EQ(fx_.wram16(0x7E104A), 0xFFFF);
      EXPECT_EQ(fx_.wram8(0x7E00AE + (slot ^ 1)), slot ? 0x22 : 0x3A);  // other slot kept
      EXPECT_EQ(fx_.cpu().m, 1);
      EXPECT_EQ(fx_.cpu().x, 1);
      EXPECT_EQ(fx_.cpu().A & 0xFF, 0x01);
    }
  }
}

// One chest: one pass, the end mark at $101A, attribute $58.
TEST_F(ChestReveal, OneChest) {
  set_up(fx_, kM1X1, 0, {0x0246});
  fx_.call(kReveal, kM1X1);
  EXPECT_EQ(fx_.wram16(0x7E1000), 0x0018);
  EXPECT_EQ(fx_.wram16(0x7E101A), 0xFFFF);
  EXPECT_EQ(fx_.wram8(0x7F2000 + 0x0123), 0x58);
  EXPECT_EQ(fx_.wram8(0x7F2041 + 0x0123), 0x58);
  EXPECT_EQ(fx_.wram16(0x7E0200), 0x0000);
}

// An empty list stops after the first entry instead of running the index round
// the bank (writing stripes over the whole low work RAM).
TEST_F(ChestReveal, EmptyListStopsAfterOneEntry) {
  set_up(fx_, kM1X1, 0, {0x0246});
  fx_.wram16(0x7E0496, 0x0000);
  fx_.call(kReveal, kM1X1);
  EXPECT_EQ(fx_.wram16(0x7E1000), 0x0018);
  EXPECT_EQ(fx_.wram16(0x7E0200), 0x0000);
  EXPECT_EQ(fx_.wram16(0x7E1020), 0x5A5A);
  EXPECT_EQ(fx_.wram8(0x7E012F), 0x1A);
}

// An odd length ends once the index passes it.
TEST_F(ChestReveal, OddLengthEndsPastTheLength) {
  set_up(fx_, kM1X1, 0, {0x0246, 0x0300});
  fx_.wram16(0x7E0496, 0x0003);
  fx_.call(kReveal, kM1X1);
  EXPECT_EQ(fx_.wram16(0x7E1000), 0x0030);
  EXPECT_EQ(fx_.wram8(0x7F2000 + 0x0180), 0x59);
}

}  // namespace
