// The bomb's frame: submodule frames (lift only, held bomb latched), the one
// wall bounce, the ground under a resting bomb (conveyors, moving floors,
// falling out of play, sinking), the fuse and explosion steps with their
// sound, the release of a held bomb, the one-frame destructibles check and the
// end of the slot; exact results with stand-in callees, and the interpreter
// running the same code.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "support/callee_log.h"
#include "support/game_fixture.h"

int Ancilla07_Bomb_M1X1(CpuState *cpu);

namespace {

using callee_log::Ret;
using callee_log::stub;

constexpr uint32_t kBomb = 0x08955A;
constexpr uint8_t kSlot = 3;

const DispatchEntry kRows[] = {
    {kBomb, {nullptr, nullptr, nullptr, Ancilla07_Bomb_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// The handler as two runs of code: the frame kinds, wall and ground tests from
// the entry, and the common tail from $08:971A to the RTS at $08:97B5.
const char *kBombHead = R"(
        LDA $11
        BEQ ordinary
        CMP #$08
        BEQ lift_only
        CMP #$10
        BEQ lift_only
        TXA
        INC A
        CMP $02EC
        BNE held_done
        LDA $0380,X
        BEQ held_done
        CMP #$03
        BEQ carried
        LDY #$03
        JSR $9A6A
        JSR $9A4F
        LDA #$03
        STA $0380,X
carried:
        JSR $9BEF
held_done:
        BRL $97B2
lift_only:
        JSR $9976
        BRL $97B2
ordinary:
        JSR $9976
        JSR $9C7F
        LDA $0C72,X
        STA $74
        LDA $0280,X
        STA $75
        STZ $0280,X
        JSR $8BCF
        PHP
        LDA $1B
        BEQ layer_done
        LDA $0385,X
        BEQ layer_done
        LDA $03E4,X
        CMP #$1C
        BNE layer_done
        LDA #$01
        STA $03D5,X
layer_done:
        PLP
        BCC ground
        LDA $0308
        BPL bounce
        LDA $0309
        BEQ ground
bounce:
        LDA $75
        BNE bounce_done
        LDA $0BF0,X
        BNE bounce_done
        LDA #$01
        STA $0BF0,X
        LDY #$04
        LDA $0C72,X
        CMP #$01
        BNE pair
        LDY #$10
pair:   STY $0E
        LDA $0C22,X
        BEQ bounce_x
        BMI y_up
        LDA $0E
        EOR #$FF
        INC A
        BRA y_store
y_up:   LDA $0E
y_store:
        STA $0C22,X
bounce_x:
        LDA $0C2C,X
        BEQ bounce_dir
        BMI x_right
        LDA #$FC
        BRA x_store
x_right:
        LDA #$04
x_store:
        STA $0C2C,X
bounce_dir:
        LDA $0C72,X
        CMP #$01
        BNE bounce_done
        LDA $029E,X
        BEQ bounce_done
        LDA #$FC
        STA $0C22,X
        LDA #$02
        STA $0385,X
bounce_done:
        BRL $971A
wall_attr:
        LDA $0308
        BPL bounce
        LDA $0309
        BNE bounce
        BRL $971A
ground:
        TXA
        INC A
        CMP $02EC
        BNE altitude
        LDA $0308
        BMI ground_done
altitude:
        LDA $029E,X
        BEQ on_ground
        CMP #$FF
        BNE ground_done
on_ground:
        LDA #$10
        STA $0C72,X
        LDA $0280,X
        PHA
        JSR $8981
        PLA
        STA $0280,X
        LDA $03E4,X
        CMP #$26
        BEQ wall_attr
        CMP #$0C
        BEQ moving_floor
        CMP #$1C
        BEQ moving_floor
        CMP #$20
        BEQ fall_out
        CMP #$08
        BEQ sink
        CMP #$68
        BCC other
        CMP #$6C
        BCS other
        JSR $97BE
        BRA ground_done
other:
        CMP #$B6
        BEQ plain
        CMP #$BC
        BEQ plain
        AND #$F0
        CMP #$B0
        BEQ fall_out
plain:
        STZ $0C68,X
        LDA $0385,X
        BNE ground_done
        LDA #$02
        STA $0C68,X
ground_done:
        BRL $971A
moving_floor:
        LDA $046C
        CMP #$03
        BNE ground_done
        LDA $0310
        CLC
        ADC $0BFA,X
        STA $72
        LDA $0311
        ADC $0C0E,X
        STA $73
        LDA $0312
        CLC
        ADC $0C04,X
        STA $0C04,X
        LDA $0313
        ADC $0C18,X
        STA $0C18,X
        BRA ground_done
fall_out:
        LDA $0308
        BMI ground_done
        STX $04
        LDA $02EC
        DEC A
        CMP $04
        BNE fall_count
        STZ $02EC
fall_count:
        LDA $0C68,X
        BNE ground_done
        BRL $E5D8
sink:
        TXA
        INC A
        CMP $02EC
        BNE sink_count
        STZ $02EC
sink_count:
        LDA $0C68,X
        BNE ground_done
        LDA $0BFA,X
        SEC
        SBC #$18
        STA $0BFA,X
        LDA $0C0E,X
        SBC #$00
        STA $0C0E,X
        JMP $C9CD
)";

const char *kBombTail = R"(
tail:
        JSR $9CC3
        LDA $74
        STA $0C72,X
        LDA $75
        ORA $0280,X
        STA $0280,X
        JSR $9815
        DEC $039F,X
        BNE destructibles
        INC $0C5E,X
        LDA $0C5E,X
        CMP #$01
        BNE last_step
        LDA #$0C
        JSR $8027
        TXA
        INC A
        CMP $02EC
        BNE step_time
        STZ $02EC
        LDA $0308
        BPL step_time
        STZ $0308
        STZ $50
        BRA step_time
last_step:
        CMP #$0B
        BNE step_time
        LDA $0C54,X
        BEQ end_type
        LDA #$08
end_type:
        STA $0C4A,X
        RTS
step_time:
        LDY $0C5E,X
        LDA $9543,Y
        STA $039F,X
destructibles:
        LDA $0C5E,X
        CMP #$07
        BNE draw
        LDA $039F,X
        CMP #$02
        BNE draw
        PHX
        LDA $0BFA,X
        STA $00
        LDA $0C0E,X
        STA $01
        LDA $0C04,X
        STA $02
        LDA $0C18,X
        STA $03
        STX $0E
        TXA
        ASL A
        TAX
        STZ $03B6,X
        STZ $03B7,X
        JSL $01D1F4
        PLX
        TXA
        ASL A
        TAY
        LDA $03B6,Y
        ORA $03B7,Y
        BEQ draw
        LDA #$01
        STA $0C54,X
draw:
        JSR $9E9E
        RTS
)";

// Slot fields (slot 3 is used throughout).
constexpr uint32_t kType = 0x7E0C4A + kSlot, kStep = 0x7E0C5E + kSlot, kTimer = 0x7E039F + kSlot,
                   kDebris = 0x7E0C54 + kSlot, kYLo = 0x7E0BFA + kSlot, kYHi = 0x7E0C0E + kSlot,
                   kXLo = 0x7E0C04 + kSlot, kXHi = 0x7E0C18 + kSlot, kSpeedY = 0x7E0C22 + kSlot,
                   kSpeedX = 0x7E0C2C + kSlot, kZ = 0x7E029E + kSlot, kDir = 0x7E0C72 + kSlot,
                   kPriority = 0x7E0280 + kSlot, kLiftStep = 0x7E0380 + kSlot,
                   kThrow = 0x7E0385 + kSlot, kLanding = 0x7E03D5 + kSlot, kAttr = 0x7E03E4 + kSlot,
                   kBounced = 0x7E0BF0 + kSlot, kCountdown = 0x7E0C68 + kSlot,
                   kWall = 0x7E03B6 + 2 * kSlot;
constexpr uint32_t kSubmodule = 0x7E0011, kIndoors = 0x7E001B, kLiftTarget = 0x7E02EC,
                   kCarry = 0x7E0308, kLiftState = 0x7E0309, kPlayerVar50 = 0x7E0050,
                   kCollisionMode = 0x7E046C;
// Stand-in controls and records.
constexpr uint32_t kWallCarry = 0x7E1F10, kGroundAttr = 0x7E1F11, kGroundDir = 0x7E1F12,
                   kDestructX = 0x7E1F13, kWallMark = 0x7E1F14, kSfx = 0x7E1F16,
                   kWallTestAttr = 0x7E1F17, kDestructPos = 0x7E1F18, kDestructSlot = 0x7E1F1C,
                   kDestructCleared = 0x7E1F1D, kLatchY = 0x7E1F20, kWallPriority = 0x7E1F21;

enum Id : uint8_t {
  kLift = 1,
  kLatchRuza,
  kLatchAltitude,
  kLatchCarried,
  kLatchYToZ,
  kWallTest,
  kGroundTest,
  kConveyor,
  kSplash,
  kYBack,
  kBlast,
  kSound,
  kDestructibles,
  kDraw
};

const uint8_t kStepTimes[11] = {0x50, 3, 3, 3, 4, 4, 4, 5, 2, 2, 6};

void load_image(GameFixture &fx) {
  fx.code(kBomb, kBombHead);
  fx.code(0x08971A, kBombTail);
  fx.code(0x08E5D8, "STZ $0C4A,X\nRTS");
  fx.code(0x089976, stub(kLift, Ret::Rts));
  fx.code(0x089A6A, stub(kLatchRuza, Ret::Rts, "STY $1F20\n"));
  fx.code(0x089A4F, stub(kLatchAltitude, Ret::Rts));
  fx.code(0x089BEF, stub(kLatchCarried, Ret::Rts));
  // Keeps the Y position in $72/$73 as the real latch does for direction 0.
  fx.code(0x089C7F, stub(kLatchYToZ, Ret::Rts, "LDA $0BFA,X\nSTA $72\nLDA $0C0E,X\nSTA $73\n"));
  // Wall test: attribute from $1F17, records the priority flag it saw, carry
  // from bit 0 of $1F10.
  fx.code(0x088BCF, stub(kWallTest, Ret::Rts,
                         "LDA $1F17\nSTA $03E4,X\nLDA $0280,X\nSTA $1F21\nLDA $1F10\nLSR A\n"));
  // Ground test: records the direction it was handed, sets the attribute from
  // $1F11 and scribbles on the priority flag (which the handler restores).
  fx.code(0x088981,
          stub(kGroundTest, Ret::Rts,
               "LDA $0C72,X\nSTA $1F12\nLDA $1F11\nSTA $03E4,X\nLDA #$55\nSTA $0280,X\n"));
  fx.code(0x0897BE, stub(kConveyor, Ret::Rts));
  fx.code(0x08C9CD, stub(kSplash, Ret::Rts));
  fx.code(0x089CC3, stub(kYBack, Ret::Rts, "LDA $73\nSTA $0C0E,X\nLDA $72\nSTA $0BFA,X\n"));
  fx.code(0x089815, stub(kBlast, Ret::Rts));
  fx.code(0x088027, stub(kSound, Ret::Rts, "STA $1F16\n"));
  // Destructibles: records X, the blast position, the slot and whether the
  // wall word was cleared, then writes $1F14 into the word's high byte.
  fx.code(0x01D1F4,
          stub(kDestructibles, Ret::Rtl,
               "STX $1F13\nLDA $00\nSTA $1F18\nLDA $01\nSTA $1F19\nLDA $02\nSTA $1F1A\n"
               "LDA $03\nSTA $1F1B\nLDA $0E\nSTA $1F1C\nLDA $03B6,X\nORA $03B7,X\nSTA $1F1D\n"
               "LDA $1F14\nSTA $03B7,X\n"));
  fx.code(0x089E9E, stub(kDraw, Ret::Rts));
  fx.rom().put_bytes(0x089543, std::vector<uint8_t>(kStepTimes, kStepTimes + 11));
}

// A fuse-burning bomb resting on ordinary ground, nothing held, no wall.
void set_up_bomb(GameFixture &fx) {
  fx.cpu().DB = 0x08;
  fx.cpu().X = kSlot;
  fx.wram8(0x7E0FA0, kSlot);
  fx.wram8(kType, 0x07);
  fx.wram8(kTimer, 0x30);
  fx.wram8(kYLo, 0x80);
  fx.wram8(kYHi, 0x01);
  fx.wram8(kXLo, 0x40);
  fx.wram8(kXHi, 0x02);
  fx.wram8(kCountdown, 0x08);
  fx.wram8(kGroundAttr, 0x00);
  // The kept-Y latch stand-in and the write-back agree, so a frame leaves the
  // position alone unless the handler changes $72/$73 or the position.
  // Wall word bytes hold junk that the destructibles check must clear.
  fx.wram8(kWall, 0x5A);
  fx.wram8(kWall + 1, 0xA5);
}

// Work-RAM bytes $7E:0000-$7E:1FFF before a call, to name the bytes a case
// expects to change.
struct BombRun {
  GameFixture fx;
  std::vector<uint8_t> before;
  BombRun() {
    load_image(fx);
    fx.start(kRows, kRowCount);
  }
  void call(const std::function<void(GameFixture &)> &more) {
    set_up_bomb(fx);
    more(fx);
    before.clear();
    for (uint32_t a = 0x7E0000; a < 0x7E2000; ++a) before.push_back(fx.wram8(a));
    fx.call(kBomb, kM1X1);
  }
};

// Expected writes of a call: the bytes whose new value differs from the old.
class Want {
 public:
  Want &byte(uint32_t addr24, uint8_t v) {
    bytes_[addr24] = v;
    return *this;
  }
  Want &log(const std::vector<uint8_t> &ids) {
    bytes_[callee_log::kCount] = uint8_t(ids.size());
    for (size_t i = 0; i < ids.size(); i++) bytes_[callee_log::kIds + uint32_t(i)] = ids[i];
    return *this;
  }
  void check(const BombRun &r) const {
    std::vector<std::pair<uint32_t, uint8_t>> out;
    for (const auto &[a, v] : bytes_)
      if (r.before[a - 0x7E0000] != v) out.emplace_back(a, v);
    r.fx.expect_wram_changes(out);
  }

 private:
  std::map<uint32_t, uint8_t> bytes_;
};

// --- Frame kinds ------------------------------------------------------------

TEST(BombHandler, SubmoduleFramesOnlyLiftOrLatchAndKeepTheFuse) {
  struct Case {
    uint8_t submodule, liftTarget, liftStep;
    std::vector<uint8_t> calls;
    uint8_t liftStepAfter;
  };
  const Case cases[] = {
      {0x08, 0, 0, {kLift, kDraw}, 0},
      {0x10, kSlot + 1, 2, {kLift, kDraw}, 2},
      // Held bomb being lifted: latched at the player, above the head, carried.
      {0x02, kSlot + 1, 1, {kLatchRuza, kLatchAltitude, kLatchCarried, kDraw}, 3},
      // Already held above the player: only the carried position.
      {0x0E, kSlot + 1, 3, {kLatchCarried, kDraw}, 3},
      // Not lifted yet, or another object held: nothing latched.
      {0x02, kSlot + 1, 0, {kDraw}, 0},
      {0x02, kSlot, 3, {kDraw}, 3},
      {0x02, 0, 3, {kDraw}, 3},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "submodule " << int(c.submodule) << " target "
                                    << int(c.liftTarget) << " step " << int(c.liftStep));
    BombRun r;
    r.call([&](GameFixture &f) {
      f.wram8(kSubmodule, c.submodule);
      f.wram8(kLiftTarget, c.liftTarget);
      f.wram8(kLiftStep, c.liftStep);
    });
    Want w;
    w.log(c.calls).byte(kLiftStep, c.liftStepAfter);
    if (c.liftStep != 3 && c.liftStepAfter == 3) w.byte(kLatchY, 0x03);
    w.check(r);
  }
}

// --- Ordinary frames ----------------------------------------------------------

TEST(BombHandler, AirborneFrameRestoresDirectionAndPriorityAndCountsTheFuse) {
  BombRun r;
  r.call([](GameFixture &f) {
    f.wram8(kZ, 0x06);
    f.wram8(kDir, 0x02);
    f.wram8(kPriority, 0x01);
  });
  // The wall test runs with the priority flag cleared; the flag comes back
  // ORed with what it held; altitude 6 skips the ground test.
  Want w;
  w.log({kLift, kLatchYToZ, kWallTest, kYBack, kBlast, kDraw})
      .byte(kTimer, 0x2F)
      .byte(0x7E0072, 0x80)
      .byte(0x7E0073, 0x01)
      .byte(0x7E0074, 0x02)
      .byte(0x7E0075, 0x01)
      .byte(kWallPriority, 0x00);
  w.check(r);
}

TEST(BombHandler, ThrownBombOnLayerChangeTileIndoorsGetsItsPendingLayer) {
  struct Case {
    uint8_t indoors, thrown, attr, landing;
  };
  const Case cases[] = {
      {1, 1, 0x1C, 1},
      {0, 1, 0x1C, 0},
      {1, 0, 0x1C, 0},
      {1, 1, 0x1D, 0},
  };
  for (const Case &c : cases) {
    for (uint8_t hit : {0, 1}) {
      SCOPED_TRACE(testing::Message() << int(c.indoors) << int(c.thrown) << " attr " << int(c.attr)
                                      << " hit " << int(hit));
      BombRun r;
      r.call([&](GameFixture &f) {
        f.wram8(kIndoors, c.indoors);
        f.wram8(kThrow, c.thrown);
        f.wram8(kWallTestAttr, c.attr);
        f.wram8(kWallCarry, hit);
        f.wram8(kZ, 0x04);
        f.wram8(kBounced, 1);  // no bounce
      });
      EXPECT_EQ(r.fx.wram8(kLanding), c.landing);
    }
  }
}

TEST(BombHandler, FirstWallHitTurnsTheSpeedsRoundOnce) {
  struct Case {
    uint8_t dir, z, speedY, speedX;
    uint8_t outY, outX, throwState, scratch0E;
  };
  const Case cases[] = {
      {0, 0x00, 0x20, 0xE0, 0xFC, 0x04, 0x00, 0x04},
      {2, 0x00, 0x90, 0x7F, 0x04, 0xFC, 0x00, 0x04},
      {3, 0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04},
      // Direction 1: the strong Y pair.
      {1, 0x00, 0x30, 0x00, 0xF0, 0x00, 0x00, 0x10},
      {1, 0x00, 0xD0, 0x10, 0x10, 0xFC, 0x00, 0x10},
      // Direction 1 in the air: falls back with Y speed $FC, throw state 2.
      {1, 0x08, 0xD0, 0x10, 0xFC, 0xFC, 0x02, 0x10},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "dir " << int(c.dir) << " z " << int(c.z) << " speeds "
                                    << int(c.speedY) << "/" << int(c.speedX));
    BombRun r;
    r.call([&](GameFixture &f) {
      f.wram8(kWallCarry, 1);
      f.wram8(kDir, c.dir);
      f.wram8(kZ, c.z);
      f.wram8(kSpeedY, c.speedY);
      f.wram8(kSpeedX, c.speedX);
      f.wram8(kThrow, 0x01);
    });
    Want w;
    w.log({kLift, kLatchYToZ, kWallTest, kYBack, kBlast, kDraw})
        .byte(kTimer, 0x2F)
        .byte(kBounced, 1)
        .byte(kSpeedY, c.outY)
        .byte(kSpeedX, c.outX)
        .byte(kThrow, c.throwState ? c.throwState : 0x01)
        .byte(0x7E000E, c.scratch0E)
        .byte(0x7E0072, 0x80)
        .byte(0x7E0073, 0x01)
        .byte(0x7E0074, c.dir);
    w.check(r);
  }
}

TEST(BombHandler, NoBounceAfterTheFirstOrWithThePriorityFlag) {
  for (const auto &[bounced, priority] : {std::pair<uint8_t, uint8_t>{1, 0}, {0, 1}}) {
    BombRun r;
    r.call([&](GameFixture &f) {
      f.wram8(kWallCarry, 1);
      f.wram8(kBounced, bounced);
      f.wram8(kPriority, priority);
      f.wram8(kSpeedY, 0x20);
      f.wram8(kSpeedX, 0x20);
    });
    EXPECT_EQ(r.fx.wram8(kSpeedY), 0x20);
    EXPECT_EQ(r.fx.wram8(kSpeedX), 0x20);
    EXPECT_EQ(r.fx.wram8(kBounced), bounced);
    // A wall hit that bounces or not goes straight to the tail: no ground test.
    EXPECT_EQ(callee_log::logged(r.fx),
              (std::vector<uint8_t>{kLift, kLatchYToZ, kWallTest, kYBack, kBlast, kDraw}));
  }
}

TEST(BombHandler, WallHitWhileThePlayerHoldsSomethingFallsThroughToTheGroundTest) {
  BombRun r;
  r.call([](GameFixture &f) {
    f.wram8(kWallCarry, 1);
    f.wram8(kCarry, 0x80);
    f.wram8(kLiftState, 0x00);
    f.wram8(kSpeedY, 0x20);
  });
  EXPECT_EQ(r.fx.wram8(kSpeedY), 0x20);
  EXPECT_EQ(r.fx.wram8(kBounced), 0);
  EXPECT_EQ(callee_log::logged(r.fx), (std::vector<uint8_t>{kLift, kLatchYToZ, kWallTest,
                                                            kGroundTest, kYBack, kBlast, kDraw}));
  // With a throw in progress (lift state non-zero) the bomb bounces.
  BombRun t;
  t.call([](GameFixture &f) {
    f.wram8(kWallCarry, 1);
    f.wram8(kCarry, 0x80);
    f.wram8(kLiftState, 0x02);
    f.wram8(kSpeedY, 0x20);
  });
  EXPECT_EQ(t.fx.wram8(kSpeedY), 0xFC);
}

// --- Ground -------------------------------------------------------------------

TEST(BombHandler, GroundAttributesDecideTheBombsFate) {
  enum Fate { kPlain, kPlainThrown, kUntouched, kConveyed, kFreed, kSunk };
  struct Case {
    uint8_t attr, countdown, thrown;
    Fate fate;
  };
  const Case cases[] = {
      {0x00, 8, 0, kPlain},     {0x00, 8, 1, kPlainThrown}, {0xB6, 8, 0, kPlain},
      {0xBC, 8, 0, kPlain},     {0x67, 8, 0, kPlain},       {0x6C, 8, 0, kPlain},
      {0x68, 8, 0, kConveyed},  {0x6B, 0, 0, kConveyed},    {0x0C, 0, 0, kUntouched},
      {0x1C, 0, 0, kUntouched}, {0x26, 0, 0, kUntouched},   {0x20, 0, 0, kFreed},
      {0xB0, 0, 0, kFreed},     {0xBF, 0, 0, kFreed},       {0x20, 2, 0, kUntouched},
      {0xB3, 1, 0, kUntouched}, {0x08, 0, 0, kSunk},        {0x08, 8, 0, kUntouched},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "attr " << int(c.attr) << " countdown " << int(c.countdown)
                                    << " thrown " << int(c.thrown));
    BombRun r;
    r.call([&](GameFixture &f) {
      f.wram8(kGroundAttr, c.attr);
      f.wram8(kCountdown, c.countdown);
      f.wram8(kThrow, c.thrown);
      f.wram8(kBounced, 1);
      f.wram8(kDir, 0x02);
    });
    Want w;
    w.byte(kAttr, c.attr).byte(kGroundDir, 0x10).byte(0x7E0072, 0x80).byte(0x7E0073, 0x01);
    w.byte(0x7E0074, 0x02);
    const std::vector<uint8_t> head = {kLift, kLatchYToZ, kWallTest, kGroundTest};
    std::vector<uint8_t> tail = {kYBack, kBlast, kDraw};
    std::vector<uint8_t> calls = head;
    switch (c.fate) {
      case kPlain:
        w.byte(kCountdown, 2);
        break;
      case kPlainThrown:
        w.byte(kCountdown, 0);
        break;
      case kConveyed:
        calls.push_back(kConveyor);
        break;
      case kUntouched:
        break;
      case kFreed:
        // Freed at once: the direction keeps the ground test's $10.
        w.byte(kType, 0).byte(kDir, 0x10);
        tail.clear();
        break;
      case kSunk:
        // 24 pixels up ($0180 - $18), then the splash; nothing after.
        w.byte(kYLo, 0x68).byte(kDir, 0x10);
        tail = {kSplash};
        break;
    }
    // The fall-out path keeps the slot number in $04.
    const bool fallOut =
        c.attr == 0x20 || ((c.attr & 0xF0) == 0xB0 && c.attr != 0xB6 && c.attr != 0xBC);
    if (fallOut) w.byte(0x7E0004, kSlot);
    calls.insert(calls.end(), tail.begin(), tail.end());
    w.log(calls);
    if (c.fate != kFreed && c.fate != kSunk) w.byte(kTimer, 0x2F);
    w.check(r);
  }
}

TEST(BombHandler, OnlyARestingBombThatIsNotHeldTestsTheGround) {
  struct Case {
    uint8_t z, liftTarget, carry;
    bool tested;
  };
  const Case cases[] = {
      {0x00, 0, 0x00, true},     {0xFF, 0, 0x00, true},          {0x01, 0, 0x00, false},
      {0xFE, 0, 0x00, false},    {0x00, kSlot + 1, 0x80, false}, {0x00, kSlot + 1, 0x00, true},
      {0x00, kSlot, 0x80, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "z " << int(c.z) << " target " << int(c.liftTarget)
                                    << " carry " << int(c.carry));
    BombRun r;
    r.call([&](GameFixture &f) {
      f.wram8(kZ, c.z);
      f.wram8(kLiftTarget, c.liftTarget);
      f.wram8(kCarry, c.carry);
    });
    const std::vector<uint8_t> log = callee_log::logged(r.fx);
    EXPECT_EQ(std::count(log.begin(), log.end(), uint8_t(kGroundTest)), c.tested ? 1 : 0);
    EXPECT_EQ(r.fx.wram8(kCountdown), c.tested ? 2 : 8);
  }
}

TEST(BombHandler, FallingOutAndSinkingDropTheLiftTarget) {
  struct Case {
    uint8_t attr, liftTarget, carry, countdown;
    uint8_t targetAfter, typeAfter;
  };
  const Case cases[] = {
      // Falling out: ignored while the player lifts or holds something.
      {0x20, kSlot + 1, 0x00, 0, 0, 0},
      {0x20, kSlot + 1, 0x00, 2, 0, 7},
      {0x20, 1, 0x00, 0, 1, 0},
      {0x20, 0, 0x00, 0, 0, 0},
      {0x20, 1, 0x80, 0, 1, 7},
      // Sinking: the lift target goes whatever the carry state.
      {0x08, kSlot + 1, 0x00, 3, 0, 7},
      {0x08, 2, 0x80, 0, 2, 7},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "attr " << int(c.attr) << " target " << int(c.liftTarget) << " carry "
                 << int(c.carry) << " countdown " << int(c.countdown));
    BombRun r;
    r.call([&](GameFixture &f) {
      f.wram8(kGroundAttr, c.attr);
      f.wram8(kLiftTarget, c.liftTarget);
      f.wram8(kCarry, c.carry);
      f.wram8(kCountdown, c.countdown);
    });
    EXPECT_EQ(r.fx.wram8(kLiftTarget), c.targetAfter);
    EXPECT_EQ(r.fx.wram8(kType), c.typeAfter);
  }
}

TEST(BombHandler, SinkingAndMovingFloorsCarryAcrossTheHighBytes) {
  {
    BombRun r;
    r.call([](GameFixture &f) {
      f.wram8(kGroundAttr, 0x08);
      f.wram8(kCountdown, 0);
      f.wram8(kYLo, 0x10);
      f.wram8(kYHi, 0x00);
    });
    EXPECT_EQ(r.fx.wram8(kYLo), 0xF8);
    EXPECT_EQ(r.fx.wram8(kYHi), 0xFF);
  }
  struct Case {
    uint8_t attr, mode;
    uint16_t dy, dx, y, x;
  };
  const Case cases[] = {
      {0x0C, 3, 0x0090, 0xFFF0, 0x0180, 0x0240},
      {0x1C, 3, 0xFFFF, 0x0001, 0xFFF0, 0x02FF},
      {0x0C, 2, 0x0010, 0x0010, 0x0180, 0x0240},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "attr " << int(c.attr) << " mode " << int(c.mode));
    BombRun r;
    r.call([&](GameFixture &f) {
      f.wram8(kGroundAttr, c.attr);
      f.wram8(kCollisionMode, c.mode);
      f.wram16(0x7E0310, c.dy);
      f.wram16(0x7E0312, c.dx);
      f.wram8(kYLo, uint8_t(c.y));
      f.wram8(kYHi, uint8_t(c.y >> 8));
      f.wram8(kXLo, uint8_t(c.x));
      f.wram8(kXHi, uint8_t(c.x >> 8));
    });
    const bool moves = c.mode == 3;
    const uint16_t y = moves ? uint16_t(c.y + c.dy) : c.y;
    const uint16_t x = moves ? uint16_t(c.x + c.dx) : c.x;
    EXPECT_EQ(r.fx.wram8(kYLo) | r.fx.wram8(kYHi) << 8, y);
    EXPECT_EQ(r.fx.wram8(kXLo) | r.fx.wram8(kXHi) << 8, x);
    EXPECT_EQ(r.fx.wram8(kCountdown), 8);
  }
}

// Ground of attribute $26 counts as a wall; while the player holds another
// object with lift state 0 the wall-hit entry would hand the bomb back to the
// ground test on every pass: the frame ends at the common tail instead.
TEST(BombHandler, WallAttributeOnTheGroundEndsWhileAnotherObjectIsHeld) {
  BombRun r;
  r.call([](GameFixture &f) {
    f.wram8(kGroundAttr, 0x26);
    f.wram8(kCarry, 0x80);
    f.wram8(kLiftTarget, 0x01);
    f.wram8(kSpeedX, 0x20);
  });
  EXPECT_EQ(callee_log::logged(r.fx), (std::vector<uint8_t>{kLift, kLatchYToZ, kWallTest,
                                                            kGroundTest, kYBack, kBlast, kDraw}));
  EXPECT_EQ(r.fx.wram8(kSpeedX), 0x20);
  EXPECT_EQ(r.fx.wram8(kDir), 0x00);
  // Nothing held: the attribute bounces the bomb like a wall.
  BombRun b;
  b.call([](GameFixture &f) {
    f.wram8(kGroundAttr, 0x26);
    f.wram8(kSpeedX, 0x20);
  });
  EXPECT_EQ(b.fx.wram8(kSpeedX), 0xFC);
  EXPECT_EQ(b.fx.wram8(kBounced), 1);
}

// --- Fuse and explosion steps ---------------------------------------------------

TEST(BombHandler, FuseRunningOutStartsTheExplosionWithItsSound) {
  struct Case {
    uint8_t liftTarget, carry;
    uint8_t targetAfter, carryAfter, var50After;
  };
  const Case cases[] = {
      {kSlot + 1, 0x80, 0, 0x00, 0x00},
      {kSlot + 1, 0x40, 0, 0x40, 0x33},
      {kSlot, 0x80, kSlot, 0x80, 0x33},
      {0, 0x80, 0, 0x80, 0x33},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "target " << int(c.liftTarget) << " carry " << int(c.carry));
    BombRun r;
    r.call([&](GameFixture &f) {
      f.wram8(kTimer, 0x01);
      f.wram8(kZ, 0x05);
      f.wram8(kLiftTarget, c.liftTarget);
      f.wram8(kCarry, c.carry);
      f.wram8(kPlayerVar50, 0x33);
      f.wram8(kSubmodule, 0x00);
    });
    EXPECT_EQ(r.fx.wram8(kStep), 1);
    EXPECT_EQ(r.fx.wram8(kTimer), kStepTimes[1]);
    EXPECT_EQ(r.fx.wram8(kSfx), 0x0C);
    EXPECT_EQ(r.fx.wram8(kLiftTarget), c.targetAfter);
    EXPECT_EQ(r.fx.wram8(kCarry), c.carryAfter);
    EXPECT_EQ(r.fx.wram8(kPlayerVar50), c.var50After);
    EXPECT_EQ(callee_log::logged(r.fx),
              (std::vector<uint8_t>{kLift, kLatchYToZ, kWallTest, kYBack, kBlast, kSound, kDraw}));
  }
}

TEST(BombHandler, StepsTakeTheirTimesAndTheLastEndsTheSlot) {
  // Later steps: no sound, the step's time from the table (0 lasting 256).
  for (uint8_t step = 1; step <= 9; ++step) {
    BombRun r;
    r.call([&](GameFixture &f) {
      f.wram8(kStep, step);
      f.wram8(kTimer, 0x01);
      f.wram8(kZ, 0x05);
    });
    EXPECT_EQ(r.fx.wram8(kStep), step + 1);
    EXPECT_EQ(r.fx.wram8(kTimer), kStepTimes[step + 1]) << int(step);
    EXPECT_EQ(r.fx.wram8(kSfx), 0);
  }
  // Step $0A running out: the type becomes 8 (door debris) or 0, and nothing
  // is drawn.
  for (const auto &[debris, type] : {std::pair<uint8_t, uint8_t>{0, 0}, {1, 8}}) {
    BombRun r;
    r.call([&](GameFixture &f) {
      f.wram8(kStep, 0x0A);
      f.wram8(kTimer, 0x01);
      f.wram8(kZ, 0x05);
      f.wram8(kDebris, debris);
    });
    Want w;
    w.log({kLift, kLatchYToZ, kWallTest, kYBack, kBlast})
        .byte(kStep, 0x0B)
        .byte(kTimer, 0x00)
        .byte(kType, type)
        .byte(0x7E0072, 0x80)
        .byte(0x7E0073, 0x01);
    w.check(r);
  }
  // A zero timer wraps and keeps its step.
  BombRun z;
  z.call([](GameFixture &f) {
    f.wram8(kStep, 0x04);
    f.wram8(kTimer, 0x00);
  });
  EXPECT_EQ(z.fx.wram8(kTimer), 0xFF);
  EXPECT_EQ(z.fx.wram8(kStep), 0x04);
}

TEST(BombHandler, DestructiblesAreCheckedOnceOnStepSevenAtTimerTwo) {
  struct Case {
    uint8_t step, timer, mark;
    bool checked;
    uint8_t debrisAfter;
  };
  const Case cases[] = {
      {7, 3, 0x00, true, 0},
      {7, 3, 0x40, true, 1},
      // Step 6 running out into step 7, whose time (5) is not 2.
      {6, 1, 0x40, false, 0},
      {7, 4, 0x40, false, 0},
      {8, 3, 0x40, false, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "step " << int(c.step) << " timer " << int(c.timer));
    BombRun r;
    r.call([&](GameFixture &f) {
      f.wram8(kStep, c.step);
      f.wram8(kTimer, c.timer);
      f.wram8(kZ, 0x05);
      f.wram8(kWallMark, c.mark);
      f.wram8(0x7E000E, 0x77);
    });
    EXPECT_EQ(r.fx.wram8(kDebris), c.debrisAfter);
    if (!c.checked) {
      EXPECT_EQ(r.fx.wram8(kDestructX), 0);
      EXPECT_EQ(r.fx.wram8(kWall), 0x5A);
      continue;
    }
    EXPECT_EQ(r.fx.wram8(kDestructX), 2 * kSlot);
    EXPECT_EQ(r.fx.wram8(kDestructSlot), kSlot);
    EXPECT_EQ(r.fx.wram8(kDestructCleared), 0x00);
    EXPECT_EQ(r.fx.wram8(kDestructPos + 0), 0x80);
    EXPECT_EQ(r.fx.wram8(kDestructPos + 1), 0x01);
    EXPECT_EQ(r.fx.wram8(kDestructPos + 2), 0x40);
    EXPECT_EQ(r.fx.wram8(kDestructPos + 3), 0x02);
    // The draw still follows with X back at the slot.
    EXPECT_EQ(callee_log::logged(r.fx).back(), kDraw);
    EXPECT_EQ(r.fx.cpu().X, kSlot);
  }
  // The step-6 frame that begins step 7 with a time of 2 runs the check.
  BombRun t;
  t.fx.rom().put_bytes(0x089543 + 7, {0x02});
  t.fx.start(kRows, kRowCount);
  t.call([](GameFixture &f) {
    f.wram8(kStep, 6);
    f.wram8(kTimer, 1);
    f.wram8(kZ, 0x05);
  });
  EXPECT_EQ(t.fx.wram8(kDestructX), 2 * kSlot);
}

// --- Against the interpreter -------------------------------------------------

TEST(BombHandler, MatchesTheInterpreter) {
  GameFixture fx;
  load_image(fx);
  fx.start(kRows, kRowCount);
  const std::vector<std::function<void(GameFixture &)>> setups = {
      [](GameFixture &f) { f.wram8(kSubmodule, 0x08); },
      [](GameFixture &f) {
        f.wram8(kSubmodule, 0x02);
        f.wram8(kLiftTarget, kSlot + 1);
        f.wram8(kLiftStep, 1);
      },
      [](GameFixture &f) {
        f.wram8(kWallCarry, 1);
        f.wram8(kDir, 1);
        f.wram8(kZ, 3);
        f.wram8(kSpeedY, 0xC0);
        f.wram8(kSpeedX, 0x30);
        f.wram8(kIndoors, 1);
        f.wram8(kThrow, 1);
        f.wram8(kWallTestAttr, 0x1C);
      },
      [](GameFixture &f) { f.wram8(kGroundAttr, 0x6A); },
      [](GameFixture &f) {
        f.wram8(kGroundAttr, 0x1C);
        f.wram8(kCollisionMode, 3);
        f.wram16(0x7E0310, 0xFF90);
        f.wram16(0x7E0312, 0x0120);
      },
      [](GameFixture &f) {
        f.wram8(kGroundAttr, 0xB2);
        f.wram8(kCountdown, 0);
        f.wram8(kLiftTarget, kSlot + 1);
      },
      [](GameFixture &f) {
        f.wram8(kGroundAttr, 0x08);
        f.wram8(kCountdown, 0);
      },
      [](GameFixture &f) {
        f.wram8(kGroundAttr, 0x26);
        f.wram8(kCarry, 0x80);
      },
      [](GameFixture &f) {
        f.wram8(kTimer, 1);
        f.wram8(kLiftTarget, kSlot + 1);
        f.wram8(kCarry, 0x81);
      },
      [](GameFixture &f) {
        f.wram8(kStep, 0x0A);
        f.wram8(kTimer, 1);
        f.wram8(kDebris, 1);
      },
      [](GameFixture &f) {
        f.wram8(kStep, 7);
        f.wram8(kTimer, 3);
        f.wram8(kWallMark, 1);
      },
  };
  for (size_t i = 0; i < setups.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "set-up " << i);
    const auto set_up = [&](GameFixture &f) {
      set_up_bomb(f);
      setups[i](f);
    };
    EXPECT_EQ(fx.compare_with_interpreter(kBomb, kM1X1, set_up), "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
  }
}

}  // namespace
