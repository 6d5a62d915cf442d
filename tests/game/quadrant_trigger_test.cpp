// The quadrant triggers: eight position filters test bit 0 of the player's
// coordinate high bytes and go on (through a half filter) to the quadrant
// trigger, which acts by the running tag's number: shutter doors up once the
// screen is clear, shutter doors following the toggle flag, or the chest.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/callee_log.h"
#include "support/game_fixture.h"

#define VARIANTS(Name) \
  int Name##_M0X0(CpuState *); \
  int Name##_M0X1(CpuState *); \
  int Name##_M1X0(CpuState *); \
  int Name##_M1X1(CpuState *);
VARIANTS(RoomTag_NorthWestTrigger)
VARIANTS(Dung_TagRoutine_0x2A)
VARIANTS(Dung_TagRoutine_0x2B)
VARIANTS(Dung_TagRoutine_0x2C)
VARIANTS(Dung_TagRoutine_0x2D)
VARIANTS(Dung_TagRoutine_0x2E)
VARIANTS(Dung_TagRoutine_0x2F)
VARIANTS(Dung_TagRoutine_0x30)
VARIANTS(Dung_TagRoutine_TrapdoorsUp)
#undef VARIANTS
int RoomTag_QuadrantTrigger_M1X1(CpuState *cpu);

namespace {

using callee_log::Ret;
using callee_log::Writes;

#define ROW(addr, Name) {addr, {Name##_M0X0, Name##_M0X1, Name##_M1X0, Name##_M1X1}, 0}
const DispatchEntry kFilterRows[] = {
    ROW(0x01C432, RoomTag_NorthWestTrigger), ROW(0x01C438, Dung_TagRoutine_0x2A),
    ROW(0x01C43E, Dung_TagRoutine_0x2B),     ROW(0x01C444, Dung_TagRoutine_0x2C),
    ROW(0x01C44A, Dung_TagRoutine_0x2D),     ROW(0x01C450, Dung_TagRoutine_0x2E),
    ROW(0x01C456, Dung_TagRoutine_0x2F),     ROW(0x01C45C, Dung_TagRoutine_0x30),
};
const DispatchEntry kTriggerRows[] = {
    {0x01C461, {nullptr, nullptr, nullptr, RoomTag_QuadrantTrigger_M1X1}, 0},
    ROW(0x01C49E, Dung_TagRoutine_TrapdoorsUp),
};
#undef ROW

// The filters' instructions, $01:C432-$01:C460.
const char *const kFilterSource = R"(
  LDA $23
  LSR A
  BCC half_north
  RTS
  LDA $23
  LSR A
  BCS half_north
  RTS
  LDA $23
  LSR A
  BCC half_south
  RTS
  LDA $23
  LSR A
  BCS half_south
  RTS
  LDA $23
  LSR A
  BCC $C461
  RTS
  LDA $23
  LSR A
  BCS $C461
  RTS
half_north:
  LDA $21
  LSR A
  BCC $C461
north_done:
  RTS
half_south:
  LDA $21
  LSR A
  BCC north_done
)";

// The quadrant trigger and the trapdoor opener it runs on into, $01:C461-$01:C4BE.
const char *const kTriggerSource = R"(
  LDX $0E
  LDA $AE,X
  CMP #$0B
  BCC open_when_clear
  CMP #$29
  BCC toggle
  JSL $09AF32
  BCC chest_done
  JSR $C7D8
chest_done:
  RTS
toggle:
  LDA $0641
  EOR #$01
  CMP $0468
  BEQ toggle_done
  STA $0468
  LDA #$25
  STA $012F
  LDA #$05
  STA $11
  REP #$20
  STZ $068E
  STZ $0690
toggle_done:
  SEP #$30
  RTS
open_when_clear:
  JSL $09AF32
  BCC exit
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
)";

constexpr uint8_t kScreenCheckId = 1, kChestRevealId = 2, kTriggerId = 3;
constexpr uint32_t kScreenClearFlag = 0x7E1F80;  // bit 0 read by the stand-in check

// The filter table: where each one goes on, by the bits of $23 (x) and $21 (y).
struct Filter {
  const char *name;
  uint32_t entry;
  bool (*goes_on)(bool east, bool south);
};
const Filter kFilters[] = {
    {"north-west", 0x01C432, [](bool e, bool s) { return !e && !s; }},
    {"north-east", 0x01C438, [](bool e, bool s) { return e && !s; }},
    {"south-west", 0x01C43E, [](bool e, bool s) { return !e && s; }},
    {"south-east", 0x01C444, [](bool e, bool s) { return e && s; }},
    {"west", 0x01C44A, [](bool e, bool) { return !e; }},
    {"east", 0x01C450, [](bool e, bool) { return e; }},
    {"north", 0x01C456, [](bool, bool s) { return !s; }},
    {"south", 0x01C45C, [](bool, bool s) { return s; }},
};

// With the quadrant trigger replaced by a logging stand-in: which positions go on.
TEST(QuadrantFilters, GoOnOnlyInTheirPartOfTheRoom) {
  GameFixture fx;
  fx.code(0x01C432, kFilterSource);
  fx.code(0x01C461, callee_log::stub(kTriggerId, Ret::Rts));
  fx.start(kFilterRows, sizeof kFilterRows / sizeof kFilterRows[0]);
  for (const Filter &filter : kFilters) {
    for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
      for (bool east : {false, true}) {
        for (bool south : {false, true}) {
          SCOPED_TRACE(testing::Message() << filter.name << " width " << w << " east " << east
                                          << " south " << south);
          // Other bits of the high bytes and the bytes after them never count.
          const auto set_up = [&](GameFixture &f) {
            f.wram8(0x7E0023, uint8_t(0xA4 | east));
            f.wram8(0x7E0024, 0xFF);
            f.wram8(0x7E0021, uint8_t(0x5A | south));
            f.wram8(0x7E0022, 0x81);
            f.wram8(callee_log::kCount, 0);
            f.cpu().DB = 0x01;
            f.set_width(w);
            f.cpu().A = 0x1234;
          };
          EXPECT_EQ(fx.compare_with_interpreter(filter.entry, w, set_up), "");
          EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());

          fx.start(kFilterRows, sizeof kFilterRows / sizeof kFilterRows[0]);
          set_up(fx);
          Writes expected;
          if (filter.goes_on(east, south)) expected.log({kTriggerId});
          const auto changes = expected.changes(fx);
          fx.call(filter.entry, w);
          fx.expect_wram_changes(changes);
          EXPECT_EQ(fx.cpu().m, w == kM1X0 || w == kM1X1 ? 1 : 0);
        }
      }
    }
  }
}

class QuadrantTrigger : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(0x01C461, kTriggerSource);
    fx_.code(0x09AF32,
             callee_log::stub(kScreenCheckId, Ret::Rtl, "PHA\nLDA $1F80\nLSR A\nPLA\n"));
    fx_.code(0x01C7D8, callee_log::stub(kChestRevealId, Ret::Rts));
    restart();
  }
  void restart() { fx_.start(kTriggerRows, sizeof kTriggerRows / sizeof kTriggerRows[0]); }
  struct Room {
    uint8_t slot, tag;
    uint8_t toggle, shutter;
    bool clear;
  };
  static void set_up(GameFixture &f, const Room &r) {
    f.wram8(0x7E000E, r.slot);
    f.wram8(0x7E00AE, r.slot == 0 ? r.tag : 0x3C);
    f.wram8(0x7E00AF, r.slot == 1 ? r.tag : 0x3D);
    f.wram8(0x7E0641, r.toggle);
    f.wram8(0x7E0642, 0x99);
    f.wram8(0x7E0468, r.shutter);
    f.wram8(0x7E0469, 0x00);
    f.wram16(0x7E068E, 0x1234);
    f.wram16(0x7E0690, 0x5678);
    f.wram8(0x7E0011, 0x02);
    f.wram8(0x7E012F, 0x00);
    f.wram8(kScreenClearFlag, r.clear ? 1 : 0);
    f.wram8(callee_log::kCount, 0);
    f.cpu().DB = 0x01;
    f.set_width(kM1X1);
    f.cpu().A = 0x4321;
  }
  GameFixture fx_;
};

TEST_F(QuadrantTrigger, MatchesTheInterpreter) {
  const Room rooms[] = {
      {0, 0x0A, 0, 1, true},  {1, 0x0A, 0, 1, false}, {0, 0x00, 0, 0, true},
      {1, 0x0B, 0, 0, false}, {0, 0x28, 1, 0, true},  {0, 0x10, 2, 0, true},
      {1, 0x29, 0, 1, true},  {0, 0x29, 0, 1, false}, {0, 0xFF, 0, 1, true},
  };
  for (const Room &r : rooms) {
    SCOPED_TRACE(testing::Message() << "tag " << int(r.tag) << " clear " << r.clear);
    EXPECT_EQ(fx_.compare_with_interpreter(0x01C461, kM1X1, [&](GameFixture &f) { set_up(f, r); }),
              "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

// Tags below $0B: the shutter doors rise once the screen is clear, once per closing.
TEST_F(QuadrantTrigger, LowTagsRaiseTheDoorsOnAClearScreen) {
  set_up(fx_, {1, 0x0A, 0, 1, false});
  Writes waiting;
  auto changes = waiting.log({kScreenCheckId}).changes(fx_);
  fx_.call(0x01C461, kM1X1);
  fx_.expect_wram_changes(changes);
  EXPECT_EQ(fx_.wram8(0x7E012F), 0x00);
  EXPECT_EQ(fx_.cpu().m, 1);
  EXPECT_EQ(fx_.cpu().x, 1);

  set_up(fx_, {1, 0x0A, 0, 1, true});
  Writes raised;
  changes = raised.word(0x7E0468, 0)
                .word(0x7E068E, 0)
                .word(0x7E0690, 0)
                .byte(0x7E0011, 0x05)
                .log({kScreenCheckId})
                .changes(fx_);
  fx_.call(0x01C461, kM1X1);
  fx_.expect_wram_changes(changes);
  EXPECT_EQ(fx_.wram8(0x7E012F), 0x1B);  // stack page: outside the diff
  EXPECT_EQ(fx_.wram8(0x7E00AF), 0x0A);  // the tag stays set
}

// Tags $0B-$28: the shutter state follows the inverted toggle flag, with no
// enemy check, and only when it differs.
TEST_F(QuadrantTrigger, MiddleTagsMakeTheDoorsFollowTheToggleFlag) {
  struct Case {
    uint8_t tag, toggle, shutter;
    int new_shutter;  // -1: nothing written
  };
  const Case cases[] = {
      {0x0B, 0x00, 0x00, 0x01}, {0x28, 0x01, 0x00, -1},   {0x10, 0x01, 0x01, 0x00},
      {0x0B, 0x02, 0x00, 0x03}, {0x0B, 0x02, 0x03, -1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "tag " << int(c.tag) << " toggle " << int(c.toggle)
                                    << " shutter " << int(c.shutter));
    restart();
    set_up(fx_, {0, c.tag, c.toggle, c.shutter, false});
    Writes expected;
    if (c.new_shutter >= 0)
      expected.byte(0x7E0468, uint8_t(c.new_shutter))
          .word(0x7E068E, 0)
          .word(0x7E0690, 0)
          .byte(0x7E0011, 0x05);
    const auto changes = expected.changes(fx_);
    fx_.call(0x01C461, kM1X1);
    fx_.expect_wram_changes(changes);
    EXPECT_EQ(fx_.wram8(0x7E012F), c.new_shutter >= 0 ? 0x25 : 0x00);
    EXPECT_EQ(fx_.cpu().m, 1);
    EXPECT_EQ(fx_.cpu().x, 1);
  }
}

// Tags from $29: the chest is revealed once the screen is clear.
TEST_F(QuadrantTrigger, HighTagsRevealTheChestOnAClearScreen) {
  for (bool clear : {false, true}) {
    SCOPED_TRACE(clear);
    restart();
    set_up(fx_, {0, 0x29, 0, 1, clear});
    Writes expected;
    expected.log(clear ? std::vector<uint8_t>{kScreenCheckId, kChestRevealId}
                       : std::vector<uint8_t>{kScreenCheckId});
    const auto changes = expected.changes(fx_);
    fx_.call(0x01C461, kM1X1);
    fx_.expect_wram_changes(changes);
    EXPECT_EQ(fx_.wram8(0x7E012F), 0x00);
  }
}

}  // namespace
