// The room tags that open the shutters when a block sits on its switch or when
// the player holds the dungeon's prize.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "support/asm816.h"
#include "support/game_fixture.h"

int RoomTag_RoomTrigger_BlockDoor_M0X0(CpuState *cpu);
int RoomTag_RoomTrigger_BlockDoor_M0X1(CpuState *cpu);
int RoomTag_RoomTrigger_BlockDoor_M1X0(CpuState *cpu);
int RoomTag_RoomTrigger_BlockDoor_M1X1(CpuState *cpu);
int RoomTag_PrizeTriggerDoorDoor_M0X0(CpuState *cpu);
int RoomTag_PrizeTriggerDoorDoor_M0X1(CpuState *cpu);
int RoomTag_PrizeTriggerDoorDoor_M1X0(CpuState *cpu);
int RoomTag_PrizeTriggerDoorDoor_M1X1(CpuState *cpu);

namespace {

constexpr uint32_t kBlockDoor = 0x01C4E7;
constexpr uint32_t kPrizeDoor = 0x01C508;

const DispatchEntry kRows[] = {
    {kBlockDoor,
     {RoomTag_RoomTrigger_BlockDoor_M0X0, RoomTag_RoomTrigger_BlockDoor_M0X1,
      RoomTag_RoomTrigger_BlockDoor_M1X0, RoomTag_RoomTrigger_BlockDoor_M1X1},
     0},
    {kPrizeDoor,
     {RoomTag_PrizeTriggerDoorDoor_M0X0, RoomTag_PrizeTriggerDoorDoor_M0X1,
      RoomTag_PrizeTriggerDoorDoor_M1X0, RoomTag_PrizeTriggerDoorDoor_M1X1},
     0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

const char *const kDoorCode = R"(
block_door:
  LDA $0642
  BEQ b_done
  REP #$30
  LDX #$0000
  LDA $0468
  BEQ b_done
  STX $0468
  STZ $068E
  STZ $0690
  SEP #$30
  LDA #$05
  STA $11
b_done:
  SEP #$30
  RTS
prize_door:
  LDA $040C
  LSR A
  TAX
  LDA $7EF3CA
  BNE second_world
  LDA $7EF374
  AND $02A1A4,X
  BEQ p_done
  BRA open
second_world:
  LDA $7EF37A
  AND $02A1A4,X
  BEQ p_done
open:
  REP #$30
  STZ $0468
  STZ $068E
  STZ $0690
  SEP #$30
  LDA #$05
  STA $11
  LDX $0E
  STZ $AE,X
p_done:
  SEP #$30
  RTS
end:
)";

constexpr GameWidth kWidths[] = {kM0X0, kM0X1, kM1X0, kM1X1};

// What an opening writes (from the presets below): $0468, the two work words,
// the shutter submodule and, for the prize door, the tag of slot 1.
std::vector<std::pair<uint32_t, uint8_t>> opening(bool shut, bool ends_tag) {
  std::vector<std::pair<uint32_t, uint8_t>> w = {
      {0x7E0011, 0x05}, {0x7E068E, 0x00}, {0x7E068F, 0x00}, {0x7E0690, 0x00}, {0x7E0691, 0x00}};
  if (shut) w.push_back({0x7E0468, 0x00});
  if (ends_tag) w.push_back({0x7E00AF, 0x00});
  return w;
}

void sort_changes(std::vector<std::pair<uint32_t, uint8_t>> &v) { std::sort(v.begin(), v.end()); }

class ShutterTags : public ::testing::Test {
 protected:
  void SetUp() override {
    // One mask bit per dungeon; a different page above for the M1X0 case.
    fx_.rom().put_bytes(0x02A1A4, {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80});
    fx_.rom().put_bytes(0x02A2A4, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00});
    fx_.code(kBlockDoor, kDoorCode);
    fx_.start(kRows, kRowCount);
    for (GameWidth w : kWidths) {
      ASSERT_TRUE(fx_.has_native(kBlockDoor, w));
      ASSERT_TRUE(fx_.has_native(kPrizeDoor, w));
    }
  }
  static void common(GameFixture &f, uint8_t shut) {
    f.wram8(0x7E0468, shut);
    f.wram16(0x7E068E, 0x1234);
    f.wram16(0x7E0690, 0x4242);
    f.wram8(0x7E0011, 0x07);
    f.wram8(0x7E000E, 0x01);
    f.wram16(0x7E00AE, 0x3B21);
  }
  void run(uint32_t pc, GameWidth w, const std::function<void(GameFixture &)> &set_up,
           std::vector<std::pair<uint32_t, uint8_t>> want) {
    SCOPED_TRACE(testing::Message() << "width " << w);
    EXPECT_EQ(fx_.compare_with_interpreter(pc, w, set_up), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    auto got = fx_.wram_changes();
    sort_changes(got);
    sort_changes(want);
    EXPECT_EQ(got, want);
    EXPECT_EQ(fx_.cpu().m, 1);
    EXPECT_EQ(fx_.cpu().x, 1);
  }
  GameFixture fx_;
};

TEST(ShutterTagLayout, RoutinesSitAtTheirAddresses) {
  Asm816 a(kBlockDoor);
  ASSERT_TRUE(a.assemble(kDoorCode) && a.finish()) << a.error();
  EXPECT_EQ(a.label("prize_door"), kPrizeDoor);
  EXPECT_EQ(a.label("end"), 0x01C541u);
}

TEST_F(ShutterTags, BlockDoorOpensShutShuttersWhileTheSwitchIsSet) {
  struct Case {
    const char *name;
    uint16_t switch_state;
    uint8_t shut;
    bool opens_m0, opens_m1;  // by accumulator width at entry
  };
  const Case cases[] = {
      {"switch set, shutters shut", 0x0001, 1, true, true},
      {"switch set, shutters open", 0x0003, 0, false, false},
      {"switch clear", 0x0000, 1, false, false},
      {"only the high byte set", 0x0100, 1, true, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    for (GameWidth w : kWidths) {
      const bool opens = w == kM0X0 || w == kM0X1 ? c.opens_m0 : c.opens_m1;
      run(kBlockDoor, w,
          [&](GameFixture &f) {
            common(f, c.shut);
            f.wram16(0x7E0642, c.switch_state);
          },
          opens ? opening(true, false) : std::vector<std::pair<uint32_t, uint8_t>>{});
    }
  }
}

TEST_F(ShutterTags, PrizeDoorOpensWhenTheDungeonsPrizeIsHeld) {
  struct Case {
    const char *name;
    uint16_t dungeon;  // $040C: 4 -> mask $04
    uint16_t world, pendants, crystals;
    uint16_t a_entry;
    uint8_t shut;
    bool opens[4];  // M0X0, M0X1, M1X0, M1X1
  };
  const Case cases[] = {
      {"pendant held in the first world", 4, 0x0000, 0x0004, 0x0000, 0, 1, {true, true, true, true}},
      {"crystal only, first world", 4, 0x0000, 0x0000, 0x0004, 0, 1, {false, false, false, false}},
      {"crystal held in the second world", 4, 0x0040, 0x0000, 0x0004, 0, 1, {true, true, true, true}},
      {"pendant only, second world", 4, 0x0040, 0x0004, 0x00FB, 0, 1, {false, false, false, false}},
      {"shutters already open", 4, 0x0000, 0x0004, 0x0000, 0, 0, {true, true, true, true}},
      // The 16-bit reads: the world's high byte alone selects the crystals, and
      // the byte after the set meets the next dungeon's mask.
      {"world high byte only", 4, 0x4000, 0x0000, 0x0004, 0, 1, {true, true, false, false}},
      {"next byte meets the next mask", 4, 0x0000, 0x0800, 0x0000, 0, 1, {true, true, false, false}},
      // M1X0: the high byte of A comes into X and moves the mask a page up.
      {"high byte of A at entry", 12, 0x0000, 0x0040, 0x0000, 0x0100, 1, {true, true, false, true}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    for (GameWidth w : kWidths) {
      run(kPrizeDoor, w,
          [&](GameFixture &f) {
            common(f, c.shut);
            f.wram16(0x7E040C, c.dungeon);
            f.wram16(0x7EF3CA, c.world);
            f.wram16(0x7EF374, c.pendants);
            f.wram16(0x7EF37A, c.crystals);
            f.cpu().A = c.a_entry;
          },
          c.opens[w] ? opening(c.shut != 0, true) : std::vector<std::pair<uint32_t, uint8_t>>{});
    }
  }
}

}  // namespace
