// The room-clear triggers and the trapdoor opener: the shutter doors rise once
// per closing, tag $0A waits for an empty room, other tag numbers reveal the
// chest, and the re-killable boss lifts the menu block and ends the second tag.
#include <gtest/gtest.h>

#include <cstdint>

#include "support/callee_log.h"
#include "support/game_fixture.h"

int Dung_TagRoutine_TrapdoorsUp_M0X0(CpuState *cpu);
int Dung_TagRoutine_TrapdoorsUp_M0X1(CpuState *cpu);
int Dung_TagRoutine_TrapdoorsUp_M1X0(CpuState *cpu);
int Dung_TagRoutine_TrapdoorsUp_M1X1(CpuState *cpu);
int RoomTag_RoomTrigger_M1X1(CpuState *cpu);
int RoomTag_RekillableBoss_M1X1(CpuState *cpu);

namespace {

using callee_log::Ret;
using callee_log::Writes;

constexpr uint32_t kTrapdoorsUp = 0x01C49E;
constexpr uint32_t kRoomTrigger = 0x01C4BF;
constexpr uint32_t kRekillableBoss = 0x01C4DB;
constexpr uint32_t kRoomClearFlag = 0x7E1F80;  // bit 0 read by the stand-in check
constexpr uint8_t kRoomCheckId = 1, kChestRevealId = 2;

const DispatchEntry kRows[] = {
    {kTrapdoorsUp,
     {Dung_TagRoutine_TrapdoorsUp_M0X0, Dung_TagRoutine_TrapdoorsUp_M0X1,
      Dung_TagRoutine_TrapdoorsUp_M1X0, Dung_TagRoutine_TrapdoorsUp_M1X1},
     0},
    {kRoomTrigger, {nullptr, nullptr, nullptr, RoomTag_RoomTrigger_M1X1}, 0},
    {kRekillableBoss, {nullptr, nullptr, nullptr, RoomTag_RekillableBoss_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// The three routines' instructions from $01:C49E to $01:C4E6.
const char *const kSource = R"(
trapdoors_up:
  REP #$30
  LDX #$0000
  CPX $0468
  BEQ exit
  STZ $0468
  STZ $068E
  STZ $0690
  SEP #$30
  LDA #$1B
  STA $012F
  LDA #$05
  STA $11
exit:
  SEP #$30
  RTS
room_trigger:
  LDX $0E
  LDA $AE,X
  CMP #$0A
  BEQ tag_0a
  JSL $09AF61
  BCC done
  JSR $C7D8
done:
  SEP #$30
  RTS
tag_0a:
  JSL $09AF61
  BCC done
  BCS trapdoors_up
rekillable_boss:
  JSL $09AF61
  BCC done
  STZ $0FFC
  STZ $AF
  RTS
)";

class RoomClearTrigger : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(kTrapdoorsUp, kSource);
    fx_.code(0x09AF61, callee_log::stub(kRoomCheckId, Ret::Rtl, "PHA\nLDA $1F80\nLSR A\nPLA\n"));
    fx_.code(0x01C7D8, callee_log::stub(kChestRevealId, Ret::Rts));
    fx_.start(kRows, kRowCount);
  }
  // Slot `slot` running tag `tag`, shutter word `shutter`, room clear or not;
  // junk in the cells the routines may write.
  static void set_up(GameFixture &f, GameWidth w, uint8_t slot, uint8_t tag, uint16_t shutter,
                     bool clear) {
    f.wram8(0x7E000E, slot);
    f.wram8(0x7E00AE, slot == 0 ? tag : 0x33);
    f.wram8(0x7E00AF, slot == 1 ? tag : 0x34);
    f.wram16(0x7E0468, shutter);
    f.wram16(0x7E068E, 0x1234);
    f.wram16(0x7E0690, 0x5678);
    f.wram8(0x7E0011, 0x02);
    f.wram8(0x7E012F, 0x00);
    f.wram8(0x7E0FFC, 0x01);
    f.wram8(kRoomClearFlag, clear ? 1 : 0);
    f.wram8(callee_log::kCount, 0);
    f.cpu().DB = 0x01;
    f.set_width(w);
    f.cpu().A = 0x4321;
  }
  // The writes of a shutter opening.
  static Writes &doors_raised(Writes &w) {
    return w.word(0x7E0468, 0).word(0x7E068E, 0).word(0x7E0690, 0).byte(0x7E0011, 0x05);
  }
  GameFixture fx_;
};

TEST_F(RoomClearTrigger, TrapdoorsUpMatchesTheInterpreterFromEveryWidth) {
  for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
    for (uint16_t shutter : {0x0000, 0x0001, 0x0100}) {
      SCOPED_TRACE(testing::Message() << "width " << w << " shutter " << shutter);
      const auto set_up_w = [&](GameFixture &f) { set_up(f, w, 0, 0x0A, shutter, true); };
      EXPECT_EQ(fx_.compare_with_interpreter(kTrapdoorsUp, w, set_up_w), "");
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    }
  }
}

// The whole word is tested: a shut state in the high byte alone raises the
// doors too; an open state writes nothing and leaves A alone.
TEST_F(RoomClearTrigger, TrapdoorsUpRaisesShutDoorsOnce) {
  for (GameWidth w : {kM0X0, kM1X1}) {
    for (uint16_t shutter : {0x0001, 0x0100}) {
      SCOPED_TRACE(testing::Message() << "width " << w << " shutter " << shutter);
      fx_.start(kRows, kRowCount);
      set_up(fx_, w, 0, 0x0A, shutter, true);
      Writes expected;
      const auto changes = doors_raised(expected).changes(fx_);
      fx_.call(kTrapdoorsUp, w);
      fx_.expect_wram_changes(changes);
      EXPECT_EQ(fx_.wram8(0x7E012F), 0x1B);  // stack page: outside the diff
      EXPECT_EQ(fx_.cpu().m, 1);
      EXPECT_EQ(fx_.cpu().x, 1);
      EXPECT_EQ(fx_.cpu().X, 0);
      EXPECT_EQ(fx_.cpu().A, 0x4305);

      fx_.wram8(0x7E012F, 0x00);
      fx_.set_width(w);
      fx_.call(kTrapdoorsUp, w);  // already open: nothing more
      fx_.expect_wram_changes({});
      EXPECT_EQ(fx_.wram8(0x7E012F), 0x00);
    }
  }
  fx_.start(kRows, kRowCount);
  set_up(fx_, kM0X0, 0, 0x0A, 0x0000, true);
  fx_.call(kTrapdoorsUp, kM0X0);
  fx_.expect_wram_changes({});
  EXPECT_EQ(fx_.cpu().A, 0x4321);
  EXPECT_EQ(fx_.cpu().X, 0);
  EXPECT_EQ(fx_.cpu().m, 1);
  EXPECT_EQ(fx_.cpu().x, 1);
}

struct TriggerCase {
  const char *what;
  uint32_t entry;
  uint8_t slot, tag;
  bool clear;
};

const TriggerCase kTriggerCases[] = {
    {"tag 0A, enemies left", kRoomTrigger, 0, 0x0A, false},
    {"tag 0A, room clear", kRoomTrigger, 1, 0x0A, true},
    {"tag 0B, enemies left", kRoomTrigger, 1, 0x0B, false},
    {"tag 0B, room clear", kRoomTrigger, 0, 0x0B, true},
    {"boss, enemies left", kRekillableBoss, 1, 0x20, false},
    {"boss, room clear", kRekillableBoss, 1, 0x20, true},
    {"boss in the first slot, room clear", kRekillableBoss, 0, 0x20, true},
};

TEST_F(RoomClearTrigger, TriggersMatchTheInterpreter) {
  for (const TriggerCase &c : kTriggerCases) {
    SCOPED_TRACE(c.what);
    const auto set_up_c = [&](GameFixture &f) { set_up(f, kM1X1, c.slot, c.tag, 0x0001, c.clear); };
    EXPECT_EQ(fx_.compare_with_interpreter(c.entry, kM1X1, set_up_c), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

TEST_F(RoomClearTrigger, RoomTriggerWaitsForAnEmptyRoom) {
  set_up(fx_, kM1X1, 1, 0x0A, 0x0001, false);
  Writes checked;
  const auto checked_changes = checked.log({kRoomCheckId}).changes(fx_);
  fx_.call(kRoomTrigger, kM1X1);
  fx_.expect_wram_changes(checked_changes);
  EXPECT_EQ(fx_.wram8(0x7E012F), 0x00);
  EXPECT_EQ(fx_.cpu().m, 1);
  EXPECT_EQ(fx_.cpu().x, 1);

  // The room is clear now: the doors rise and the tag stays set.
  set_up(fx_, kM1X1, 1, 0x0A, 0x0001, true);
  Writes raised;
  const auto raised_changes = doors_raised(raised).log({kRoomCheckId}).changes(fx_);
  fx_.call(kRoomTrigger, kM1X1);
  fx_.expect_wram_changes(raised_changes);
  EXPECT_EQ(fx_.wram8(0x7E012F), 0x1B);
  EXPECT_EQ(fx_.wram8(0x7E00AF), 0x0A);
}

// Any other tag number reveals the chest once the room is clear, and only then.
TEST_F(RoomClearTrigger, OtherTagsRevealTheChestInAClearRoom) {
  for (bool clear : {false, true}) {
    SCOPED_TRACE(clear);
    fx_.start(kRows, kRowCount);
    set_up(fx_, kM1X1, 0, 0x0B, 0x0001, clear);
    Writes expected;
    expected.log(clear ? std::vector<uint8_t>{kRoomCheckId, kChestRevealId}
                       : std::vector<uint8_t>{kRoomCheckId});
    const auto changes = expected.changes(fx_);
    fx_.call(kRoomTrigger, kM1X1);
    fx_.expect_wram_changes(changes);
    EXPECT_EQ(fx_.wram8(0x7E012F), 0x00);
    EXPECT_EQ(fx_.cpu().m, 1);
    EXPECT_EQ(fx_.cpu().x, 1);
  }
}

// The boss tag clears the second slot whichever slot it runs from.
TEST_F(RoomClearTrigger, RekillableBossEndsTheSecondSlotInAClearRoom) {
  for (uint8_t slot : {0, 1}) {
    for (bool clear : {false, true}) {
      SCOPED_TRACE(testing::Message() << "slot " << int(slot) << " clear " << clear);
      fx_.start(kRows, kRowCount);
      set_up(fx_, kM1X1, slot, 0x20, 0x0001, clear);
      Writes expected;
      expected.log({kRoomCheckId});
      if (clear) expected.byte(0x7E0FFC, 0).byte(0x7E00AF, 0);
      const auto changes = expected.changes(fx_);
      fx_.call(kRekillableBoss, kM1X1);
      fx_.expect_wram_changes(changes);
      EXPECT_EQ(fx_.wram8(0x7E00AE), slot == 0 ? 0x20 : 0x33);
      EXPECT_EQ(fx_.cpu().m, 1);
      EXPECT_EQ(fx_.cpu().x, 1);
    }
  }
}

}  // namespace
