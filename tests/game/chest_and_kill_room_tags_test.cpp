// The tag routines that wait for a room condition before they reveal the
// room's chests (a pushed block, a floor switch, four lit torches), and the
// kill-room block, which ends its tag once the player stands in the lower-right
// part of a cleared screen. Their callees are stand-ins that log their calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "support/callee_log.h"
#include "support/game_fixture.h"

int RoomTag_KillRoomBlock_M1X1(CpuState *cpu);
int RoomTag_PushBlockForChest_M0X0(CpuState *cpu);
int RoomTag_PushBlockForChest_M0X1(CpuState *cpu);
int RoomTag_PushBlockForChest_M1X0(CpuState *cpu);
int RoomTag_PushBlockForChest_M1X1(CpuState *cpu);
int RoomTag_TriggerChest_M0X0(CpuState *cpu);
int RoomTag_TriggerChest_M0X1(CpuState *cpu);
int RoomTag_TriggerChest_M1X0(CpuState *cpu);
int RoomTag_TriggerChest_M1X1(CpuState *cpu);
int RoomTag_TorchPuzzleChest_M0X0(CpuState *cpu);
int RoomTag_TorchPuzzleChest_M0X1(CpuState *cpu);
int RoomTag_TorchPuzzleChest_M1X0(CpuState *cpu);
int RoomTag_TorchPuzzleChest_M1X1(CpuState *cpu);

namespace {

constexpr uint32_t kKillRoom = 0x01C7A2;
constexpr uint32_t kPushBlock = 0x01C7C2;
constexpr uint32_t kTrigger = 0x01C7CC;
constexpr uint32_t kTorch = 0x01C8AE;

const DispatchEntry kRows[] = {
    {kKillRoom, {nullptr, nullptr, nullptr, RoomTag_KillRoomBlock_M1X1}, 0},
    {kPushBlock,
     {RoomTag_PushBlockForChest_M0X0, RoomTag_PushBlockForChest_M0X1,
      RoomTag_PushBlockForChest_M1X0, RoomTag_PushBlockForChest_M1X1},
     0},
    {kTrigger,
     {RoomTag_TriggerChest_M0X0, RoomTag_TriggerChest_M0X1, RoomTag_TriggerChest_M1X0,
      RoomTag_TriggerChest_M1X1},
     0},
    {kTorch,
     {RoomTag_TorchPuzzleChest_M0X0, RoomTag_TorchPuzzleChest_M0X1,
      RoomTag_TorchPuzzleChest_M1X0, RoomTag_TorchPuzzleChest_M1X1},
     0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

constexpr uint8_t kRevealId = 1, kShutterCheckId = 2, kScreenClearId = 3;

// $01:C7A2-$01:C7D7: the kill-room block, the push-block and trigger chests,
// then (at $01:C7D8) a stand-in for the chest reveal that ends the running tag.
const char *const kTagCode = R"(
  LDA $23
  LSR A
  BCC kr_done
  LDA $21
  LSR A
  BCC kr_done
  LDA $0E
  PHA
  JSL $09AF32
  BCC kr_busy
  LDA #$1B
  STA $012F
  PLX
  STZ $AE,X
  RTS
kr_busy:
  PLA
kr_narrow:
  SEP #$30
kr_done:
  RTS
  LDA $14
  BNE push_wait
  LDA $0641
  BNE reveal
push_wait:
  RTS
  LDA $031F
  BNE kr_done
  REP #$30
  JSR $CD39
  BCC kr_narrow
reveal:
  SEP #$30
  LDX $0E
  STZ $AE,X
)";

const char *const kTorchCode = R"(
  REP #$30
  LDX #$0000
  STZ $00
torch:
  LDA $0540,X
  ASL A
  BCC next
  INC $00
next:
  INX
  INX
  CPX #$0020
  BNE torch
  LDX #$0001
  LDA $00
  CMP #$0004
  BCC done
  JSR $C7D8
done:
  SEP #$30
  RTS
)";

// Answers of the stand-ins: carry = bit 0 of these bytes.
constexpr uint32_t kShutterAnswer = 0x7E1E80;
constexpr uint32_t kScreenAnswer = 0x7E1E82;

class ChestAndKillRoomTags : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(0x01C7A2, std::string(kTagCode) +
                           callee_log::stub(kRevealId, callee_log::Ret::Rts, "LDA #$01\n"));
    fx_.code(kTorch, kTorchCode);
    // The shutter check writes its scratch word, then answers in the carry.
    fx_.code(0x01CD39, callee_log::stub(kShutterCheckId, callee_log::Ret::Rts,
                                        "STZ $0C\nLDA $1E80\nLSR A\n"));
    fx_.code(0x09AF32, callee_log::stub(kScreenClearId, callee_log::Ret::Rtl,
                                        "LDA $1E82\nLSR A\n"));
    fx_.start(kRows, kRowCount);
  }
  // A room with both slots tagged, slot `slot` running.
  static void room(GameFixture &f, GameWidth w, uint8_t slot) {
    f.wram8(callee_log::kCount, 0);
    f.wram8(0x7E000E, slot);
    f.wram8(0x7E00AE, 0x26);
    f.wram8(0x7E00AF, 0x27);
    f.wram16(0x7E000C, 0x1357);
    f.wram16(0x7E0000, 0xA5A5);
    f.cpu().DB = 0x01;
    f.set_width(w);
    f.cpu().A = 0x4321;
    f.cpu().X = w == kM0X0 || w == kM1X0 ? 0x2468 : 0x0068;
  }
  GameFixture fx_;
};

constexpr GameWidth kWidths[] = {kM0X0, kM0X1, kM1X0, kM1X1};
bool wide_a(GameWidth w) { return w == kM0X0 || w == kM0X1; }

// ---------------------------------------------------------------------------
// Push-block chest: $14 and $0641 read with the entry width of A.

struct PushCase {
  uint8_t b14, b15, b0641, b0642;
  bool reveal_m1, reveal_m0;
};
const PushCase kPushCases[] = {
    {0, 0, 1, 0, true, true},    // block pushed, nothing pending
    {1, 0, 1, 0, false, false},  // a stripe upload pending waits
    {0, 1, 1, 0, true, false},   // a palette upload pending counts only in the word
    {0, 0, 0, 1, false, true},   // a switch state counts only in the word
    {0, 0, 0, 0, false, false},  // toggle flag back at zero
    {0, 0, 2, 0, true, true},    // any non-zero flag, not only bit 0
};

void push_room(GameFixture &f, const PushCase &c) {
  f.wram8(0x7E0014, c.b14);
  f.wram8(0x7E0015, c.b15);
  f.wram8(0x7E0641, c.b0641);
  f.wram8(0x7E0642, c.b0642);
}

TEST_F(ChestAndKillRoomTags, PushBlockMatchesTheInterpreter) {
  for (GameWidth w : kWidths) {
    for (const PushCase &c : kPushCases) {
      SCOPED_TRACE(testing::Message() << "width " << w << " $14 " << int(c.b14) << " $0641 "
                                      << int(c.b0641));
      const auto set_up = [&](GameFixture &f) {
        room(f, w, 1);
        push_room(f, c);
      };
      EXPECT_EQ(fx_.compare_with_interpreter(kPushBlock, w, set_up), "");
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    }
  }
}

TEST_F(ChestAndKillRoomTags, PushBlockRevealsOnlyWhenItsCellsSaySo) {
  for (GameWidth w : kWidths) {
    for (const PushCase &c : kPushCases) {
      SCOPED_TRACE(testing::Message() << "width " << w << " $14 " << int(c.b14) << " $15 "
                                      << int(c.b15) << " $0641 " << int(c.b0641) << " $0642 "
                                      << int(c.b0642));
      fx_.start(kRows, kRowCount);
      room(fx_, w, 0);
      push_room(fx_, c);
      ASSERT_TRUE(fx_.has_native(kPushBlock, w));
      fx_.call(kPushBlock, w);
      const bool reveal = wide_a(w) ? c.reveal_m0 : c.reveal_m1;
      if (reveal) {
        EXPECT_EQ(callee_log::logged(fx_), std::vector<uint8_t>{kRevealId});
        EXPECT_EQ(fx_.wram8(0x7E00AE), 0);
        EXPECT_EQ(fx_.cpu().m, 1);
        EXPECT_EQ(fx_.cpu().x, 1);
      } else {
        fx_.expect_wram_changes({});
        EXPECT_EQ(fx_.cpu().m, wide_a(w) ? 0 : 1);
      }
    }
  }
}

// ---------------------------------------------------------------------------
// Trigger chest: waits while the player flashes, else asks the shutter check.

TEST_F(ChestAndKillRoomTags, TriggerMatchesTheInterpreter) {
  struct Case {
    uint8_t b031F, b0320, answer;
  };
  const Case cases[] = {{0, 0, 1}, {0, 0, 0}, {4, 0, 1}, {0, 4, 1}};
  for (GameWidth w : kWidths) {
    for (const Case &c : cases) {
      SCOPED_TRACE(testing::Message() << "width " << w << " $031F " << int(c.b031F) << " $0320 "
                                      << int(c.b0320) << " answer " << int(c.answer));
      const auto set_up = [&](GameFixture &f) {
        room(f, w, 1);
        f.wram8(0x7E031F, c.b031F);
        f.wram8(0x7E0320, c.b0320);
        f.wram16(kShutterAnswer, c.answer);
      };
      EXPECT_EQ(fx_.compare_with_interpreter(kTrigger, w, set_up), "");
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    }
  }
}

TEST_F(ChestAndKillRoomTags, TriggerCallsTheShutterCheckOnlyWhenThePlayerIsNotFlashing) {
  struct Case {
    uint8_t b031F, b0320, answer;
    bool wide;  // entered with m = 0
    std::vector<uint8_t> calls;
  };
  const Case cases[] = {
      {0, 0, 1, false, {kShutterCheckId, kRevealId}},
      {0, 0, 1, true, {kShutterCheckId, kRevealId}},
      {0, 0, 0, false, {kShutterCheckId}},
      {7, 0, 1, false, {}},
      {7, 0, 1, true, {}},
      {0, 7, 1, false, {kShutterCheckId, kRevealId}},  // the byte alone counts
      {0, 7, 1, true, {}},                             // the word counts
  };
  for (const Case &c : cases) {
    const GameWidth w = c.wide ? kM0X1 : kM1X0;
    SCOPED_TRACE(testing::Message() << "width " << w << " $031F " << int(c.b031F) << " $0320 "
                                    << int(c.b0320) << " answer " << int(c.answer));
    fx_.start(kRows, kRowCount);
    room(fx_, w, 1);
    fx_.wram8(0x7E031F, c.b031F);
    fx_.wram8(0x7E0320, c.b0320);
    fx_.wram16(kShutterAnswer, c.answer);
    fx_.call(kTrigger, w);
    EXPECT_EQ(callee_log::logged(fx_), c.calls);
    if (c.calls.empty()) {
      fx_.expect_wram_changes({});  // $0C keeps its value: no shutter check ran
      EXPECT_EQ(fx_.cpu().m, c.wide ? 0 : 1);  // widths as at entry
      EXPECT_EQ(fx_.cpu().x, c.wide ? 1 : 0);
    } else {
      EXPECT_EQ(fx_.wram16(0x7E000C), 0);
      EXPECT_EQ(fx_.wram8(0x7E00AF), c.calls.size() == 2 ? 0 : 0x27);
      EXPECT_EQ(fx_.wram8(0x7E00AE), 0x26);
      EXPECT_EQ(fx_.cpu().m, 1);  // both paths end with 8-bit registers
      EXPECT_EQ(fx_.cpu().x, 1);
    }
  }
}

// ---------------------------------------------------------------------------
// Torch puzzle chest: four of the 16 torch words with bit 15 set.

void torches(GameFixture &f, const std::vector<uint16_t> &words) {
  for (size_t i = 0; i < words.size(); i++) f.wram16(uint32_t(0x7E0540 + 2 * i), words[i]);
}

TEST_F(ChestAndKillRoomTags, TorchPuzzleMatchesTheInterpreter) {
  const std::vector<uint16_t> three = {0x8000, 0, 0x7FFF, 0xFFFF, 0, 0, 0, 0,
                                       0,      0, 0,      0,      0, 0, 0, 0x8123};
  const std::vector<uint16_t> four = {0x8000, 0, 0, 0, 0x8001, 0, 0, 0,
                                      0,      0, 0, 0, 0,      0, 0x9000, 0xC000};
  for (GameWidth w : kWidths) {
    for (const auto *words : {&three, &four}) {
      SCOPED_TRACE(testing::Message() << "width " << w << " words " << words->size());
      const auto set_up = [&](GameFixture &f) {
        room(f, w, 0);
        torches(f, *words);
      };
      EXPECT_EQ(fx_.compare_with_interpreter(kTorch, w, set_up), "");
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    }
  }
}

TEST_F(ChestAndKillRoomTags, TorchPuzzleCountsBit15OfTheSixteenWords) {
  struct Case {
    const char *what;
    std::vector<uint16_t> words;  // from $0540; 17 words reach $0560
    uint16_t lit;
  };
  const Case cases[] = {
      {"three lit", {0x8000, 0xFFFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x8001}, 3},
      {"other bits do not count", {0x7FFF, 0x4000, 0x8000, 0x8000, 0x0001, 0x8000}, 3},
      {"the 17th word is past the list", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x8000,
                                          0x8000, 0x8000, 0x8000}, 3},
      {"four lit", {0x8000, 0, 0x8000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x8000, 0x8000}, 4},
      {"all lit", std::vector<uint16_t>(16, 0x8000), 16},
  };
  for (GameWidth w : {kM0X0, kM1X1}) {
    for (const Case &c : cases) {
      SCOPED_TRACE(testing::Message() << "width " << w << " " << c.what);
      fx_.start(kRows, kRowCount);
      room(fx_, w, 1);
      torches(fx_, std::vector<uint16_t>(17, 0));
      torches(fx_, c.words);
      fx_.call(kTorch, w);
      EXPECT_EQ(fx_.cpu().m, 1);
      EXPECT_EQ(fx_.cpu().x, 1);
      if (c.lit < 4) {
        fx_.expect_wram_changes({{0x7E0000, uint8_t(c.lit)}, {0x7E0001, 0x00}});
        EXPECT_EQ(fx_.cpu().X, 1);
        EXPECT_TRUE(callee_log::logged(fx_).empty());
      } else {
        EXPECT_EQ(fx_.wram16(0x7E0000), c.lit);
        EXPECT_EQ(callee_log::logged(fx_), std::vector<uint8_t>{kRevealId});
        EXPECT_EQ(fx_.wram8(0x7E00AF), 0);
        EXPECT_EQ(fx_.wram8(0x7E00AE), 0x26);
      }
    }
  }
}

// ---------------------------------------------------------------------------
// Kill-room block: the lower-right part of a screen clear of enemies.

struct KillCase {
  uint8_t x_hi, y_hi, clear;
  bool asks, ends;
};
const KillCase kKillCases[] = {
    {0x01, 0x01, 1, true, true},    // lower right, screen clear
    {0x03, 0x05, 1, true, true},    // only bit 0 of each counts
    {0x01, 0x01, 0, true, false},   // an enemy left
    {0x01, 0x00, 1, false, false},  // right half, upper half
    {0x00, 0x01, 1, false, false},  // left half, lower half
    {0xFE, 0xFF, 1, false, false},
};

void kill_room(GameFixture &f, const KillCase &c) {
  f.wram8(0x7E0023, c.x_hi);
  f.wram8(0x7E0021, c.y_hi);
  f.wram8(0x7E012F, 0x05);
  f.wram8(kScreenAnswer, c.clear);
}

TEST_F(ChestAndKillRoomTags, KillRoomBlockMatchesTheInterpreter) {
  for (const KillCase &c : kKillCases) {
    for (uint8_t slot : {0, 1}) {
      SCOPED_TRACE(testing::Message() << "$23 " << int(c.x_hi) << " $21 " << int(c.y_hi)
                                      << " clear " << int(c.clear) << " slot " << int(slot));
      const auto set_up = [&](GameFixture &f) {
        room(f, kM1X1, slot);
        kill_room(f, c);
      };
      EXPECT_EQ(fx_.compare_with_interpreter(kKillRoom, kM1X1, set_up), "");
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    }
  }
}

TEST_F(ChestAndKillRoomTags, KillRoomBlockEndsItsOwnTagOnceTheScreenIsClear) {
  for (const KillCase &c : kKillCases) {
    for (uint8_t slot : {0, 1}) {
      SCOPED_TRACE(testing::Message() << "$23 " << int(c.x_hi) << " $21 " << int(c.y_hi)
                                      << " clear " << int(c.clear) << " slot " << int(slot));
      fx_.start(kRows, kRowCount);
      room(fx_, kM1X1, slot);
      kill_room(fx_, c);
      ASSERT_TRUE(fx_.has_native(kKillRoom, kM1X1));
      fx_.call(kKillRoom, kM1X1);  // also checks S is back where it was
      std::vector<std::pair<uint32_t, uint8_t>> expected;
      if (c.asks) {
        expected.push_back({callee_log::kCount, 1});
        expected.push_back({callee_log::kIds, kScreenClearId});
      }
      if (c.ends) expected.push_back({0x7E00AE + slot, 0x00});
      std::sort(expected.begin(), expected.end());
      fx_.expect_wram_changes(expected);
      // The sound queue lies in the stack page, which the diff leaves out.
      EXPECT_EQ(fx_.wram8(0x7E012F), c.ends ? 0x1B : 0x05);
      EXPECT_EQ(fx_.wram8(0x7E000E), slot);
      EXPECT_EQ(fx_.cpu().m, 1);
      EXPECT_EQ(fx_.cpu().x, 1);
      if (c.ends) {
        EXPECT_EQ(fx_.cpu().X, slot);  // pulled from the stack
      } else if (c.asks) {
        EXPECT_EQ(fx_.cpu().A & 0xFF, slot);
      }
    }
  }
}

}  // namespace
