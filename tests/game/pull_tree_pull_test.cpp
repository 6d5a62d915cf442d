// Pulling after a grab, the statue drag and the tree pull: the pull cycle
// with and without the pull direction, its wrap from step 6 to 1, the
// releases, the drag's movement, and the tree pull's waiting, pulling and
// recoil phases with their exits. Natively and against the interpreter running
// the same instructions, with logging stand-ins for every callee.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/callee_log.h"
#include "support/game_fixture.h"

int Ruza_APress_PullObject_M1X1(CpuState *cpu);
int Ruza_APress_StatueDrag_M1X1(CpuState *cpu);
int RuzaState_TreePull_M1X1(CpuState *cpu);

namespace {

using callee_log::Ret;
using callee_log::stub;
using Prep = std::function<void(GameFixture &)>;
using Changes = std::vector<std::pair<uint32_t, uint8_t>>;

constexpr uint32_t kPull = 0x07B322, kStatue = 0x07B389, kTree = 0x07B416;
const DispatchEntry kRows[] = {
    {kPull, {nullptr, nullptr, nullptr, Ruza_APress_PullObject_M1X1}, 0},
    {kStatue, {nullptr, nullptr, nullptr, Ruza_APress_StatueDrag_M1X1}, 0},
    {kTree, {nullptr, nullptr, nullptr, RuzaState_TreePull_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

const char *k_pull = 
R"(        LDA $67
        AND #$F0
        STA $67
        LDA $2F
        LSR A
        TAY
        LDX #$00
        LDA $F0
        AND #$0F
        AND $B310,Y
        BEQ set
        DEC $030B
        BPL held
        LDX $030D
        INX
        CPX #$07
        BNE set
        LDX #$01
set:    STX $030D
        LDA $B31B,X
        STA $030A
        LDA $B314,X
        STA $030B
held:   LDA $F2
        BMI done
        STZ $030D
        STZ $030A
        STZ $0376
        STZ $3B
        LDA #$01
        TRB $50
done:   RTS
)"
;
const char *k_statue = 
R"(        LDA #$14
        STA $5E
        LDA $2F
        LSR A
        TAY
        LDA $F0
        AND #$0F
        AND $B310,Y
        BNE pull
        STZ $67
        STZ $30
        STZ $31
        STZ $2E
        LDX #$00
        BRA set
pull:   STA $67
        DEC $030B
        BPL held
        LDX $030D
        INX
        CPX #$07
        BNE set
        LDX #$01
set:    STX $030D
        LDA $B31B,X
        STA $030A
        LDA $B314,X
        STA $030B
held:   LDA $F2
        BMI done
        STZ $5E
        STZ $02FA
        STZ $030D
        STZ $030A
        STZ $0376
        STZ $3B
        LDA #$01
        TRB $50
done:   RTS
)"
;
const char *k_treepull = 
R"(        JSR $F514
        LDA $4D
        BEQ awake
        JMP $8130
awake:  LDA $0376
        BEQ recoil
        LDA $3A
        BNE pulling
        LDA $F2
        BMI held
        STZ $0376
        STZ $030D
        LDA #$02
        STA $030B
        STZ $030A
        STZ $50
        STZ $5D
        STZ $5D
        JMP $8109
held:   LDA $F0
        AND #$04
        BEQ move
        LDA #$04
        STA $3A
        LDA #$22
        JSR $8028
pulling: DEC $030B
        BPL move
        LDX $030D
        INX
        STX $030D
        LDA $B31B,X
        STA $030A
        LDA $B314,X
        STA $030B
        CPX #$07
        BEQ ended
move:   JSL $07E370
collide: JSR $B7C7
        JSR $E8F0
        RTS
ended:  STZ $0376
        STZ $030D
        LDA #$02
        STA $030B
        STZ $030A
        LDA #$01
        STA $0308
        STZ $0309
recoil: LDA $48
        AND #$09
        BNE finish
        LDA $030D
        CMP #$09
        BNE dust
        LDA $F4
        AND #$0F
        BEQ collide
        STZ $5D
        JMP $8109
dust:   LDY #$00
        LDA #$1E
        JSL $098FC1
        DEC $030B
        BPL flags
        LDX $030D
        INX
        STX $030D
        LDA #$02
        STA $030B
        LDA $B40D,X
        STA $030A
        LDA #$30
        STA $27
        CPX #$09
        BNE flags
finish: STZ $2F
        STZ $0308
        STZ $50
        STZ $5D
        RTS
flags:  JSR $92A0
        LDA $67
        AND #$03
        BNE keepx
        STZ $28
keepx:  LDA $67
        AND #$0C
        BNE move
        STZ $27
        BRA move
)"
;

enum : uint8_t { kCamera = 1, kHurt, kOnFoot, kSound, kDust, kFlag67, kMove, kCollide, kDoors };

// Pull directions by facing: up pulls down, down pulls up, left pulls right,
// right pulls left.
constexpr uint8_t kPullBits[4] = {0x04, 0x08, 0x01, 0x02};
constexpr uint8_t kCountdowns[7] = {3, 1, 0, 2, 0x81, 1, 2};
constexpr uint8_t kPoses[7] = {0x60, 0x61, 0x62, 0x63, 0x64, 0x65, 0x66};
// Entry 9 lies at $07:B416, the tree pull's first byte (JSR, $20).
constexpr uint8_t kRecoilPoses[10] = {0xEE, 0x71, 0x72, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x20};

// The direction-flag stand-in copies $7E:1FE0 into $67; the sound keeps A in
// $7E:1FF2; the dust spawner A and Y in $7E:1FF4/$7E:1FF5.
void build(GameFixture &fx) {
  fx.rom().put_bytes(0x07B310, {kPullBits[0], kPullBits[1], kPullBits[2], kPullBits[3]});
  fx.rom().put_bytes(0x07B314, std::vector<uint8_t>(kCountdowns, kCountdowns + 7));
  fx.rom().put_bytes(0x07B31B, std::vector<uint8_t>(kPoses, kPoses + 7));
  fx.code(kPull, k_pull);
  fx.code(kStatue, k_statue);
  fx.rom().put_bytes(0x07B40D, std::vector<uint8_t>(kRecoilPoses, kRecoilPoses + 9));
  fx.code(kTree, k_treepull);
  fx.code(0x07F514, stub(kCamera, Ret::Rts));
  fx.code(0x078130, stub(kHurt, Ret::Rts));
  fx.code(0x078109, stub(kOnFoot, Ret::Rts));
  fx.code(0x078028, stub(kSound, Ret::Rts, "STA $1FF2\n"));
  fx.code(0x098FC1, stub(kDust, Ret::Rtl, "STA $1FF4\nSTY $1FF5\n"));
  fx.code(0x0792A0, stub(kFlag67, Ret::Rts, "LDA $1FE0\nSTA $67\n"));
  fx.code(0x07E370, stub(kMove, Ret::Rtl));
  fx.code(0x07B7C7, stub(kCollide, Ret::Rts));
  fx.code(0x07E8F0, stub(kDoors, Ret::Rts));
  fx.start(kRows, kRowCount);
}

void native_call(GameFixture &fx, uint32_t pc, const Prep &set_up) {
  fx.start(kRows, kRowCount);
  fx.set_width(kM1X1);
  fx.cpu().DB = 0x07;
  set_up(fx);
  fx.call(pc, kM1X1);
}

void expect_same_as_interpreter(GameFixture &fx, uint32_t pc, const Prep &set_up) {
  const Prep full = [&](GameFixture &f) {
    f.cpu().DB = 0x07;
    set_up(f);
  };
  EXPECT_EQ(fx.compare_with_interpreter(pc, kM1X1, full), "");
  EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
}

void again(GameFixture &fx, uint32_t pc) {
  fx.set_width(kM1X1);
  fx.cpu().DB = 0x07;
  fx.call(pc, kM1X1);
}

// A grab or drag in progress: facing `facing`, step `step` with `count` left.
Prep grabbing(uint8_t facing, uint8_t held, uint8_t step, uint8_t count, bool a) {
  return [=](GameFixture &f) {
    f.wram8(0x7E002F, facing);
    f.wram8(0x7E00F0, held);
    f.wram8(0x7E00F2, a ? 0x80 : 0x40);
    f.wram8(0x7E030D, step);
    f.wram8(0x7E030B, count);
    f.wram8(0x7E030A, 0x55);
    f.wram8(0x7E0376, 0x01);
    f.wram8(0x7E003B, 0x80);
    f.wram8(0x7E0050, 0x03);
    f.wram8(0x7E0067, 0x2F);
    f.wram8(0x7E0030, 0x01);
    f.wram8(0x7E0031, 0x02);
    f.wram8(0x7E002E, 0x03);
  };
}

TEST(PullObject, CycleStepsOnlyWithThePullDirection) {
  GameFixture fx;
  build(fx);
  struct Case {
    const char *what;
    Prep set_up;
    uint8_t step;  // $030D afterwards; 0xFF: unchanged countdown only
  };
  const Case cases[] = {
      {"no direction", grabbing(2, 0x00, 3, 1, true), 0},
      {"other direction", grabbing(2, 0x04, 3, 1, true), 0},
      {"counting", grabbing(2, 0x08, 3, 1, true), 0xFF},
      {"next step", grabbing(4, 0x01, 3, 0, true), 4},
      {"6 wraps to 1", grabbing(6, 0x02, 6, 0, true), 1},
      {"$81 ends at once", grabbing(0, 0x14, 0, 0x81, true), 1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    native_call(fx, kPull, c.set_up);
    EXPECT_EQ(fx.wram8(0x7E0067), 0x20);
    if (c.step == 0xFF) {
      EXPECT_EQ(fx.wram8(0x7E030B), 0x00);
      EXPECT_EQ(fx.wram8(0x7E030A), 0x55);
    } else {
      EXPECT_EQ(fx.wram8(0x7E030D), c.step);
      EXPECT_EQ(fx.wram8(0x7E030A), kPoses[c.step]);
      EXPECT_EQ(fx.wram8(0x7E030B), kCountdowns[c.step]);
    }
    EXPECT_EQ(fx.wram8(0x7E0376), 0x01);
    expect_same_as_interpreter(fx, kPull, c.set_up);
  }
  // Letting go of A releases the grab.
  const Prep release = grabbing(2, 0x08, 3, 0, false);
  native_call(fx, kPull, release);
  fx.expect_wram_changes({{0x7E0067, 0x20},
                          {0x7E030D, 0},
                          {0x7E030A, 0},
                          {0x7E030B, kCountdowns[4]},
                          {0x7E0376, 0},
                          {0x7E003B, 0},
                          {0x7E0050, 0x02}});
  expect_same_as_interpreter(fx, kPull, release);
}

TEST(PullObject, HeldPullNeverReturnsToStepZero) {
  GameFixture fx;
  build(fx);
  fx.start(kRows, kRowCount);
  grabbing(0, 0x04, 0, kCountdowns[0], true)(fx);
  std::vector<uint8_t> steps;
  for (int i = 0; i < 30; i++) {
    again(fx, kPull);
    steps.push_back(fx.wram8(0x7E030D));
  }
  // Step 0's countdown 3: steps change on the 4th call, then after each
  // countdown + 1 calls (step 4's $81 after one).
  const std::vector<uint8_t> want = {0, 0, 0, 1, 1, 2, 3, 3, 3, 4, 5, 5, 6, 6, 6, 1, 1, 2,
                                     3, 3, 3, 4, 5, 5, 6, 6, 6, 1, 1, 2};
  EXPECT_EQ(steps, want);
}

TEST(StatueDrag, MovesAwayWhilePulling) {
  GameFixture fx;
  build(fx);
  const Prep none = grabbing(2, 0x04, 3, 0, true);
  native_call(fx, kStatue, none);
  EXPECT_EQ(fx.wram8(0x7E005E), 0x14);
  EXPECT_EQ(fx.wram8(0x7E0067), 0x00);
  EXPECT_EQ(fx.wram8(0x7E0030), 0x00);
  EXPECT_EQ(fx.wram8(0x7E0031), 0x00);
  EXPECT_EQ(fx.wram8(0x7E002E), 0x00);
  EXPECT_EQ(fx.wram8(0x7E030D), 0x00);
  EXPECT_EQ(fx.wram8(0x7E030A), kPoses[0]);
  expect_same_as_interpreter(fx, kStatue, none);
  const Prep pulling = grabbing(4, 0x05, 6, 0, true);
  native_call(fx, kStatue, pulling);
  EXPECT_EQ(fx.wram8(0x7E0067), 0x01) << "the pull bit only";
  EXPECT_EQ(fx.wram8(0x7E0030), 0x01);
  EXPECT_EQ(fx.wram8(0x7E030D), 0x01);
  expect_same_as_interpreter(fx, kStatue, pulling);
  const Prep release = [](GameFixture &f) {
    grabbing(0, 0x04, 3, 2, false)(f);
    f.wram8(0x7E02FA, 0x01);
  };
  native_call(fx, kStatue, release);
  fx.expect_wram_changes({{0x7E0067, 0x04},
                          {0x7E030B, 0x01},
                          {0x7E030D, 0},
                          {0x7E030A, 0},
                          {0x7E0376, 0},
                          {0x7E003B, 0},
                          {0x7E0050, 0x02},
                          {0x7E02FA, 0}});
  EXPECT_EQ(fx.wram8(0x7E005E), 0x00);
  expect_same_as_interpreter(fx, kStatue, release);
}

// The tree pull as Ruza_PerformGemPull leaves it.
Prep tree_start(const Prep &more = nullptr) {
  return [=](GameFixture &f) {
    f.wram8(0x7E005D, 0x1D);
    f.wram8(0x7E0376, 0x02);
    f.wram8(0x7E030D, 0x00);
    f.wram8(0x7E030A, 0x00);
    f.wram8(0x7E030B, kCountdowns[0]);
    f.wram8(0x7E003A, 0x00);
    f.wram8(0x7E0050, 0x02);
    f.wram8(0x7E00F2, 0x80);
    if (more) more(f);
  };
}

TEST(TreePull, ExitsWhileWaiting) {
  GameFixture fx;
  build(fx);
  const Prep hurt = tree_start([](GameFixture &f) { f.wram8(0x7E004D, 0x01); });
  native_call(fx, kTree, hurt);
  EXPECT_EQ(callee_log::logged(fx), (std::vector<uint8_t>{kCamera, kHurt}));
  expect_same_as_interpreter(fx, kTree, hurt);
  const Prep released = tree_start([](GameFixture &f) { f.wram8(0x7E00F2, 0x00); });
  native_call(fx, kTree, released);
  fx.expect_wram_changes({{0x7E005D, 0x00},
                          {0x7E0376, 0x00},
                          {0x7E030B, 0x02},
                          {0x7E0050, 0x00},
                          {callee_log::kCount, 2},
                          {callee_log::kIds, kCamera},
                          {callee_log::kIds + 1, kOnFoot}});
  expect_same_as_interpreter(fx, kTree, released);
  const Prep waiting = tree_start();
  native_call(fx, kTree, waiting);
  fx.expect_wram_changes({{callee_log::kCount, 4},
                          {callee_log::kIds, kCamera},
                          {callee_log::kIds + 1, kMove},
                          {callee_log::kIds + 2, kCollide},
                          {callee_log::kIds + 3, kDoors}});
  expect_same_as_interpreter(fx, kTree, waiting);
}

TEST(TreePull, PullThenRecoilToTheEnd) {
  GameFixture fx;
  build(fx);
  fx.start(kRows, kRowCount);
  tree_start([](GameFixture &f) { f.wram8(0x7E00F0, 0x04); })(fx);
  fx.wram8(0x7E1FE0, 0x04);  // Flag67WithDirections: down only
  again(fx, kTree);
  EXPECT_EQ(fx.wram8(0x7E003A), 0x04);
  EXPECT_EQ(fx.wram8(0x7E1FF2), 0x22);
  // Once begun, letting go of A and of down no longer stops it.
  fx.wram8(0x7E00F2, 0x00);
  fx.wram8(0x7E00F0, 0x00);
  int frame = 1, pullEnd = -1;
  while (fx.wram8(0x7E0376) != 0) {
    again(fx, kTree);
    frame++;
    ASSERT_LT(frame, 40);
  }
  pullEnd = frame;
  EXPECT_EQ(fx.wram8(0x7E0308), 0x01);
  EXPECT_EQ(fx.wram8(0x7E030B), 0x02 - 1) << "the recoil counts down in the same frame";
  // The pull phase: countdowns 3 (counted from the start frame), then steps 1-6.
  int expected = 4;
  for (int s = 1; s <= 6; s++) expected += kCountdowns[s] >= 0x80 ? 1 : kCountdowns[s] + 1;
  EXPECT_EQ(pullEnd, expected);
  std::vector<int> stepFrames;
  while (fx.wram8(0x7E005D) == 0x1D) {
    const uint8_t before = fx.wram8(0x7E030D);
    fx.wram8(0x7E0027, 0x00);
    again(fx, kTree);
    frame++;
    if (fx.wram8(0x7E030D) != before) {
      stepFrames.push_back(frame - pullEnd);
      EXPECT_EQ(fx.wram8(0x7E030A), kRecoilPoses[fx.wram8(0x7E030D)]);
      if (fx.wram8(0x7E030D) < 9) {
        EXPECT_EQ(fx.wram8(0x7E0027), 0x30) << "down recoil kept by the vertical flag";
      }
    }
    ASSERT_LT(frame, 80);
  }
  EXPECT_EQ(stepFrames, (std::vector<int>{2, 5, 8, 11, 14, 17, 20, 23, 26}));
  EXPECT_EQ(fx.wram8(0x7E0308), 0x00);
  EXPECT_EQ(fx.wram8(0x7E002F), 0x00);
  EXPECT_EQ(fx.wram8(0x7E0050), 0x00);
  EXPECT_EQ(fx.wram8(0x7E030A), kRecoilPoses[9]);
  EXPECT_EQ(fx.wram8(0x7E1FF4), 0x1E);
}

TEST(TreePull, RecoilFramesMatchTheInterpreter) {
  GameFixture fx;
  build(fx);
  struct Case {
    const char *what;
    uint8_t step, count, push, flags, fresh;
  };
  const Case cases[] = {
      {"counting, no vertical flag", 2, 1, 0x00, 0x01, 0x00},
      {"counting, no horizontal flag", 2, 1, 0x00, 0x08, 0x00},
      {"next step", 3, 0, 0x00, 0x0C, 0x00},
      {"last step", 8, 0, 0x00, 0x04, 0x00},
      {"push ends it", 4, 2, 0x08, 0x04, 0x00},
      {"left at 9, no new direction", 9, 2, 0x00, 0x04, 0x00},
      {"left at 9, new direction", 9, 2, 0x00, 0x04, 0x02},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    const Prep s = [c](GameFixture &f) {
      f.wram8(0x7E005D, 0x1D);
      f.wram8(0x7E0376, 0x00);
      f.wram8(0x7E030D, c.step);
      f.wram8(0x7E030B, c.count);
      f.wram8(0x7E0048, c.push);
      f.wram8(0x7E1FE0, c.flags);
      f.wram8(0x7E00F4, c.fresh);
      f.wram8(0x7E0027, 0x30);
      f.wram8(0x7E0028, 0x12);
      f.wram8(0x7E0308, 0x01);
      f.wram8(0x7E002F, 0x02);
    };
    native_call(fx, kTree, s);
    if (c.step == 9) {
      EXPECT_EQ(callee_log::logged(fx), c.fresh ? (std::vector<uint8_t>{kCamera, kOnFoot})
                                                : (std::vector<uint8_t>{kCamera, kCollide, kDoors}));
    }
    expect_same_as_interpreter(fx, kTree, s);
  }
}

}  // namespace
