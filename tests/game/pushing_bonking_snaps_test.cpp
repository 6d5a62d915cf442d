// The common end of the movement collision halves: the pushing, bonking and
// snapping twins of both axes with the one-pixel slide, the snap scratch
// routines, the horizontal snap and the vertical velocity add-in. Natively and
// against the interpreter running the same instructions; the twins' callees
// are logging stand-ins.
#include <gtest/gtest.h>

#include <functional>
#include <tuple>
#include <string>
#include <vector>

#include "support/callee_log.h"
#include "support/game_fixture.h"
#include "support/movement_collision_code.h"

int HandlePushingBonkingSnaps_Y_M1X1(CpuState *cpu);
int HandlePushingBonkingSnaps_X_M1X1(CpuState *cpu);
int Ruza_AddInVelocityYFalling_M0X0(CpuState *cpu);
int Ruza_AddInVelocityYFalling_M0X1(CpuState *cpu);
int Ruza_AddInVelocityYFalling_M1X0(CpuState *cpu);
int Ruza_AddInVelocityYFalling_M1X1(CpuState *cpu);
int CalculateSnapScratch_Y_M1X1(CpuState *cpu);
int bank_07_C229_M1X1(CpuState *cpu);
int Ruza_AddInVelocityY_M0X0(CpuState *cpu);
int Ruza_AddInVelocityY_M0X1(CpuState *cpu);
int Ruza_AddInVelocityY_M1X0(CpuState *cpu);
int Ruza_AddInVelocityY_M1X1(CpuState *cpu);
int SnapOnX_M0X0(CpuState *cpu);
int SnapOnX_M0X1(CpuState *cpu);
int SnapOnX_M1X0(CpuState *cpu);
int SnapOnX_M1X1(CpuState *cpu);
int CalculateSnapScratch_X_M1X1(CpuState *cpu);
int bank_07_CBC9_M1X1(CpuState *cpu);

namespace {

using callee_log::Ret;

constexpr uint32_t kPushY = 0x07BDB1, kPushX = 0x07C7FC, kFalling = 0x07C1E4,
                   kScratchY = 0x07C1FF, kSlideX = 0x07C229, kVelocity = 0x07C29F,
                   kSnapX = 0x07CB84, kScratchX = 0x07CB9F, kSlideY = 0x07CBC9;
// The twins alone (their callees are stand-ins).
const DispatchEntry kTwinRows[] = {
    {kPushY, {nullptr, nullptr, nullptr, HandlePushingBonkingSnaps_Y_M1X1}, 0},
    {kPushX, {nullptr, nullptr, nullptr, HandlePushingBonkingSnaps_X_M1X1}, 0},
};
const DispatchEntry kSnapRows[] = {
    {kFalling,
     {Ruza_AddInVelocityYFalling_M0X0, Ruza_AddInVelocityYFalling_M0X1,
      Ruza_AddInVelocityYFalling_M1X0, Ruza_AddInVelocityYFalling_M1X1},
     0},
    {kScratchY, {nullptr, nullptr, nullptr, CalculateSnapScratch_Y_M1X1}, 0},
    {kSlideX, {nullptr, nullptr, nullptr, bank_07_C229_M1X1}, 0},
    {kVelocity,
     {Ruza_AddInVelocityY_M0X0, Ruza_AddInVelocityY_M0X1, Ruza_AddInVelocityY_M1X0,
      Ruza_AddInVelocityY_M1X1},
     0},
    {kSnapX, {SnapOnX_M0X0, SnapOnX_M0X1, SnapOnX_M1X0, SnapOnX_M1X1}, 0},
    {kScratchX, {nullptr, nullptr, nullptr, CalculateSnapScratch_X_M1X1}, 0},
    {kSlideY, {nullptr, nullptr, nullptr, bank_07_CBC9_M1X1}, 0},
};

std::string same(GameFixture &fx, uint32_t pc, const std::function<void(GameFixture &)> &set_up,
                 GameWidth w = kM1X1) {
  const auto with_bank = [&set_up](GameFixture &f) {
    f.cpu().DB = 0x07;
    set_up(f);
  };
  std::string d = fx.compare_with_interpreter(pc, w, with_bank);
  if (fx.cycles() != fx.compared_native_cycles()) d += "cycles differ\n";
  return d;
}

TEST(PushingBonkingSnaps, SourcesLieAtTheirAddresses) {
  EXPECT_EQ(movement_code::label_errors(movement_code::pushing_y_source(), kPushY), "");
  EXPECT_EQ(movement_code::label_errors(movement_code::pushing_x_source(), kPushX), "");
  EXPECT_EQ(movement_code::label_errors(movement_code::snap_source(false), kFalling), "");
  EXPECT_EQ(movement_code::label_errors(movement_code::snap_source(true), kSnapX), "");
  EXPECT_EQ(movement_code::label_errors(movement_code::kVelocitySource, kVelocity), "");
}

constexpr uint8_t kIdReset = 1, kIdBonk = 2, kIdRepel = 3, kIdSnap = 4, kIdSlide = 5,
                  kIdNudge = 6;

void build_twins(GameFixture &fx) {
  fx.code(kPushY, movement_code::pushing_y_source());
  fx.code(kPushX, movement_code::pushing_x_source());
  fx.code(0x079873, callee_log::stub(kIdReset, Ret::Rts));
  // The bonk clobbers scratch_0E (the Y twin keeps it on the stack around).
  fx.code(0x07C1A1, callee_log::stub(kIdBonk, Ret::Rts, "LDA #$FF\nSTA $0E\n"));
  fx.code(0x0791F1, callee_log::stub(kIdRepel, Ret::Rts));
  fx.code(0x07C1E4, callee_log::stub(kIdSnap, Ret::Rts));
  fx.code(0x07CB84, callee_log::stub(kIdSnap, Ret::Rts));
  fx.code(0x07C229, callee_log::stub(kIdSlide, Ret::Rts));
  fx.code(0x07CBC9, callee_log::stub(kIdSlide, Ret::Rts));
  fx.code(0x07D485, callee_log::stub(kIdNudge, Ret::Rts));
  fx.start(kTwinRows, 2);
}

struct Push {
  uint8_t blocks = 0, state = 0, diagonal = 0, delta = 0x02, cross = 0x13, push_dir = 1,
          facing = 2, pass = 1, flags_2f6 = 0, sword = 0, timer = 0x05, push_state = 0,
          layer = 0, wall = 0;
};
std::function<void(GameFixture &)> set_push(const Push &p, bool vertical) {
  return [p, vertical](GameFixture &f) {
    f.wram8(0x7E000E, p.blocks);
    f.wram8(0x7E005D, p.state);
    f.wram8(0x7E006A, p.diagonal);
    f.wram8(vertical ? 0x7E0030 : 0x7E0031, p.delta);
    f.wram8(vertical ? 0x7E0031 : 0x7E0030, 0x55);
    f.wram8(vertical ? 0x7E0022 : 0x7E0020, p.cross);
    f.wram8(0x7E0066, p.push_dir);
    f.wram8(0x7E002F, p.facing);
    f.wram8(0x7E0315, p.pass);
    f.wram8(0x7E02F6, p.flags_2f6);
    f.wram8(0x7E003C, p.sword);
    f.wram8(0x7E0371, p.timer);
    f.wram8(0x7E0048, p.push_state);
    f.wram8(0x7E00EE, p.layer);
    f.wram8(vertical ? 0x7E0310 : 0x7E0312, p.wall);
    f.wram8(0x7E0302, 0x00);
    f.wram16(0x7E0000, 0x7777);
  };
}

// Every combination of blocking points, swimming, diagonal mode, move and
// alignment: both twins match the interpreter in state and cycles.
TEST(PushingBonkingSnaps, MatchTheInterpreterOverTheCases) {
  GameFixture fx;
  build_twins(fx);
  for (bool vertical : {true, false}) {
    for (uint8_t blocks = 0; blocks < 8; blocks++) {
      for (uint8_t state : {0, 4}) {
        for (uint8_t diagonal : {0, 1, 2}) {
          for (auto [delta, cross] : {std::pair<uint8_t, uint8_t>{0x00, 0x13}, {0x80, 0x13},
                                      {0xFE, 0x10}, {0x03, 0x17}}) {
            Push p;
            p.blocks = uint8_t(blocks | 0x88);
            p.state = state;
            p.diagonal = diagonal;
            p.delta = delta;
            p.cross = cross;
            SCOPED_TRACE(testing::Message() << "vertical " << vertical << " blocks "
                                            << int(blocks) << " state " << int(state)
                                            << " diagonal " << int(diagonal) << " delta "
                                            << int(delta));
            EXPECT_EQ(same(fx, vertical ? kPushY : kPushX, set_push(p, vertical)), "");
          }
        }
      }
    }
  }
}

struct Expect {
  const char *what;
  bool vertical;
  Push in;
  std::vector<uint8_t> calls;
  int slide;  // scratch_00 after, -1: left as set up ($77)
  uint8_t push_state, timer, wall;
  bool bonked_late = false;  // a bonk after the first one left scratch_0E clobbered
};

TEST(PushingBonkingSnaps, BonksSnapsSlidesAndPushesAsTheStepsSay) {
  GameFixture fx;
  build_twins(fx);
  Push only2;
  only2.blocks = 0x02;
  Push only2_x = only2;
  only2_x.push_dir = 3;  // facing 2 differs from 6: the timer reloads
  Push corner3;
  corner3.blocks = 0x04;
  corner3.delta = 0x00;
  Push corner1_80;
  corner1_80.blocks = 0x01;
  corner1_80.delta = 0x80;
  Push aligned;
  aligned.blocks = 0x01;
  aligned.cross = 0x18;
  Push outer = aligned;
  outer.blocks = 0x05;
  outer.cross = 0x13;
  Push outer_x = outer;
  Push swim_diagonal;
  swim_diagonal.blocks = 0x02;
  swim_diagonal.state = 4;
  swim_diagonal.diagonal = 1;
  Push pushed;
  pushed.blocks = 0x02;
  pushed.timer = 0x00;
  Push pushed_sword = pushed;
  pushed_sword.timer = 0x10;
  pushed_sword.sword = 1;
  pushed_sword.flags_2f6 = 0x20;
  Push pass2 = pushed;
  pass2.pass = 2;
  pass2.push_state = 0x40;
  Push pass2_bit5 = pass2;
  pass2_bit5.flags_2f6 = 0x20;
  Push pass0 = pushed;
  pass0.pass = 0;
  pass0.timer = 0x21;
  Push free0;
  free0.push_state = 0xFF;
  Push free1 = free0;
  free1.layer = 1;
  const std::vector<Expect> cases = {
      {"only point 2: bonk, snap, slide stored, push stage", true, only2,
       {kIdBonk, kIdRepel, kIdSnap}, 0x01, 0x02, 0x04, 1},
      {"X twin, only point 2 away from the facing", false, only2_x,
       {kIdBonk, kIdRepel, kIdSnap}, 0x01, 0x00, 0x20, 1},
      {"point 3 with no move slides +1 into the nudge", true, corner3,
       {kIdSnap, kIdSlide, kIdNudge}, 0x01, 0x00, 0x05, 1},
      {"point 1 with a move of $80 slides -1", true, corner1_80,
       {kIdSnap, kIdSlide, kIdNudge}, 0xFF, 0x00, 0x05, 1},
      {"aligned: bonk instead of the slide", true, aligned,
       {kIdSnap, kIdBonk, kIdRepel}, 0x01, 0x02, 0x04, 1, true},
      {"Y twin, points 1 and 3: two bonks", true, outer,
       {kIdBonk, kIdRepel, kIdSnap, kIdBonk, kIdRepel}, -1, 0x02, 0x04, 1, true},
      {"X twin, points 1 and 3: one bonk", false, outer_x,
       {kIdSnap, kIdBonk, kIdRepel}, -1, 0x02, 0x04, 1, true},
      {"swimming with a diagonal: no first bonk, no wall contact", true, swim_diagonal,
       {kIdReset, kIdSnap}, 0x01, 0x02, 0x04, 0},
      {"push delay runs out: bit 0", true, pushed, {kIdBonk, kIdRepel, kIdSnap}, 0x01, 0x01,
       0x20, 1},
      {"sword charge: at once, bit 3", true, pushed_sword, {kIdBonk, kIdRepel, kIdSnap}, 0x01,
       0x08, 0x20, 1},
      {"pass 2 without bit 5: nothing stays", true, pass2, {kIdBonk, kIdRepel, kIdSnap}, 0x01,
       0x40, 0x20, 1},
      {"pass 2 with bit 5: bit 4", true, pass2_bit5, {kIdBonk, kIdRepel, kIdSnap}, 0x01, 0x50,
       0x20, 1},
      {"pass 0: only the count", true, pass0, {kIdBonk, kIdRepel, kIdSnap}, 0x01, 0x00, 0x20,
       1},
      {"no block on layer 0", true, free0, {}, -1, 0xF4, 0x20, 0},
      {"no block on layer 1: untouched", false, free1, {}, -1, 0xFF, 0x05, 0},
  };
  for (const Expect &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(same(fx, c.vertical ? kPushY : kPushX, set_push(c.in, c.vertical)), "");
    EXPECT_EQ(callee_log::logged(fx), c.calls);
    EXPECT_EQ(fx.wram8(0x7E0000), c.slide < 0 ? 0x77 : c.slide);
    if (c.slide >= 0) {
      EXPECT_EQ(fx.wram8(0x7E0001), 0);
    }
    EXPECT_EQ(fx.wram8(0x7E0048), c.push_state);
    EXPECT_EQ(fx.wram8(0x7E0371), c.timer);
    EXPECT_EQ(fx.wram8(0x7E0302), c.wall);
    EXPECT_EQ(fx.wram8(0x7E000E), c.bonked_late ? 0xFF : c.in.blocks);
  }
}

TEST(PushingBonkingSnaps, SwimmingResetsTheStrokeWhenTheWallIsStill) {
  GameFixture fx;
  build_twins(fx);
  for (bool vertical : {true, false}) {
    for (uint8_t wall : {0, 1}) {
      Push p;
      p.blocks = 0x01;
      p.state = 4;
      p.wall = wall;
      EXPECT_EQ(same(fx, vertical ? kPushY : kPushX, set_push(p, vertical)), "");
      const std::vector<uint8_t> calls = callee_log::logged(fx);
      ASSERT_FALSE(calls.empty());
      EXPECT_EQ(calls.front() == kIdReset, wall == 0);
    }
  }
}

void build_snaps(GameFixture &fx) {
  fx.code(kFalling, movement_code::snap_source(false));
  fx.code(kVelocity, movement_code::kVelocitySource);
  fx.code(kSnapX, movement_code::snap_source(true));
  fx.start(kSnapRows, sizeof kSnapRows / sizeof kSnapRows[0]);
}

TEST(SnapScratch, SlidesOnePixelByPointThreeAndTheMove) {
  GameFixture fx;
  build_snaps(fx);
  struct Case {
    uint8_t blocks, delta;
    uint16_t coord;
    int slide;
  };
  const std::vector<Case> cases = {
      {0x04, 0x00, 0x0100, +1}, {0x04, 0x01, 0x0100, -1}, {0x04, 0xFF, 0x0100, -1},
      {0x04, 0x80, 0x0100, -1}, {0x03, 0x80, 0x0100, -1}, {0x03, 0x00, 0x0100, +1},
      {0x00, 0x7F, 0x0100, +1}, {0x07, 0x05, 0x0000, -1}, {0x00, 0x05, 0xFFFF, +1},
  };
  for (bool vertical : {true, false}) {
    for (const Case &c : cases) {
      SCOPED_TRACE(testing::Message() << "vertical " << vertical << " blocks " << int(c.blocks)
                                      << " delta " << int(c.delta));
      EXPECT_EQ(same(fx, vertical ? kScratchY : kScratchX,
                     [&](GameFixture &f) {
                       f.wram8(0x7E000E, c.blocks);
                       f.wram8(vertical ? 0x7E0030 : 0x7E0031, c.delta);
                       f.wram16(vertical ? 0x7E0022 : 0x7E0020, c.coord);
                     }),
                "");
      EXPECT_EQ(fx.wram16(vertical ? 0x7E0022 : 0x7E0020), uint16_t(c.coord + c.slide));
      EXPECT_EQ(fx.wram16(0x7E0000), c.slide > 0 ? 0x0001 : 0x00FF);
      EXPECT_EQ(fx.cpu().Y & 0xFF, c.slide > 0 ? 0x01 : 0xFF);
    }
  }
}

TEST(SnapScratch, TheSlideAddSignExtendsFromBitSeven) {
  GameFixture fx;
  build_snaps(fx);
  for (auto [word, add] : {std::pair<uint16_t, uint16_t>{0x0001, 0x0001}, {0x00FF, 0xFFFF},
                           {0x0105, 0xFF05}, {0x0080, 0xFF80}, {0x007F, 0x007F}}) {
    for (bool vertical : {true, false}) {
      EXPECT_EQ(same(fx, vertical ? kSlideX : kSlideY,
                     [&](GameFixture &f) {
                       f.wram16(0x7E0000, word);
                       f.wram16(vertical ? 0x7E0022 : 0x7E0020, 0x1234);
                     }),
                "");
      EXPECT_EQ(fx.wram16(vertical ? 0x7E0022 : 0x7E0020), uint16_t(0x1234 + add));
    }
  }
}

TEST(SnapOnX, SnapsToTheColumnBySignAtEveryWidth) {
  GameFixture fx;
  build_snaps(fx);
  struct Case {
    uint16_t x;
    uint8_t delta, above;  // $31 and $32
    uint16_t narrow, wide;  // results with 8-bit and 16-bit index registers
  };
  const std::vector<Case> cases = {
      {0x0123, 0x02, 0x00, 0x0120, 0x0120}, {0x0123, 0x00, 0x00, 0x0120, 0x0120},
      {0x0123, 0xFE, 0x00, 0x0128, 0x0120}, {0x0120, 0xFE, 0x00, 0x0128, 0x0120},
      {0xFFFC, 0xFE, 0x00, 0x0000, 0xFFF8}, {0x0123, 0x02, 0x80, 0x0120, 0x0128},
  };
  for (const Case &c : cases) {
    for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
      SCOPED_TRACE(testing::Message() << "x " << c.x << " delta " << int(c.delta) << " width "
                                      << int(w));
      EXPECT_EQ(same(fx, kSnapX,
                     [&](GameFixture &f) {
                       f.wram16(0x7E0022, c.x);
                       f.wram8(0x7E0031, c.delta);
                       f.wram8(0x7E0032, c.above);
                     },
                     w),
                "");
      const bool wide = w == kM0X0 || w == kM1X0;
      EXPECT_EQ(fx.wram16(0x7E0022), wide ? c.wide : c.narrow);
      EXPECT_EQ(fx.cpu().Y, wide ? uint16_t(c.above << 8 | c.delta) : c.delta);
      EXPECT_EQ(fx.cpu().P & 0x20, 0x20);
    }
  }
}

TEST(VelocityAddIn, TakesTheVerticalMoveBack) {
  GameFixture fx;
  build_snaps(fx);
  for (auto [y, delta, result] : {std::tuple<uint16_t, uint8_t, uint16_t>{0x0100, 0x00, 0x0100},
                                  {0x0100, 0x80, 0x0180}, {0x0100, 0x7F, 0x0081},
                                  {0x0002, 0x03, 0xFFFF}, {0xFFFE, 0xFD, 0x0001}}) {
    for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
      SCOPED_TRACE(testing::Message() << "y " << y << " delta " << int(delta));
      EXPECT_EQ(same(fx, kVelocity,
                     [&](GameFixture &f) {
                       f.wram16(0x7E0020, y);
                       f.wram8(0x7E0030, delta);
                       f.wram8(0x7E0031, 0x99);
                     },
                     w),
                "");
      EXPECT_EQ(fx.wram16(0x7E0020), result);
      EXPECT_EQ(fx.cpu().P & 0x20, 0x20);
      if (delta == 0) {
        EXPECT_EQ(fx.cpu().P & 1, 0);
      }
    }
  }
}

TEST(VelocityAddIn, FallingSnapsToTheProbedRow) {
  GameFixture fx;
  build_snaps(fx);
  struct Case {
    uint8_t delta_y, delta_x;
    uint16_t probe;
    int narrow, wide;  // moves of player_y with 8-bit and 16-bit index registers
  };
  const std::vector<Case> cases = {
      {0x02, 0x00, 0x0100, 0, 0},   {0x02, 0x00, 0x0105, -5, -5}, {0x00, 0x00, 0x01FD, -5, -5},
      {0xFE, 0x00, 0x0100, 8, 0},   {0xFE, 0x00, 0x0105, 3, -5},  {0x02, 0xFE, 0x0105, -5, 3},
      {0xFE, 0x05, 0xFFF5, 3, -5},
  };
  for (const Case &c : cases) {
    for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
      SCOPED_TRACE(testing::Message() << "delta " << int(c.delta_y) << "/" << int(c.delta_x)
                                      << " probe " << c.probe << " width " << int(w));
      EXPECT_EQ(same(fx, kFalling,
                     [&](GameFixture &f) {
                       f.wram16(0x7E0020, 0x0200);
                       f.wram8(0x7E0030, c.delta_y);
                       f.wram8(0x7E0031, c.delta_x);
                       f.wram16(0x7E0051, c.probe);
                     },
                     w),
                "");
      const bool wide = w == kM0X0 || w == kM1X0;
      EXPECT_EQ(fx.wram16(0x7E0020), uint16_t(0x0200 + (wide ? c.wide : c.narrow)));
      EXPECT_EQ(fx.cpu().P & 0x20, 0x20);
    }
  }
}

}  // namespace
