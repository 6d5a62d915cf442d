// The active and pause guards (a plain return or the end of the calling main
// routine's frame, four bytes pulled with a 16-bit accumulator) and the speed
// reversals. Natively and against the interpreter running the same
// instructions.
#include <gtest/gtest.h>

#include <string>

#include "support/game_fixture.h"
#include "support/sprite_draw_code.h"

int Sprite_BounceOffWall_M1X0(CpuState *cpu);
int Sprite_BounceOffWall_M1X1(CpuState *cpu);
int Sprite_InvertSpeed_XY_M1X0(CpuState *cpu);
int Sprite_InvertSpeed_XY_M1X1(CpuState *cpu);
int bank_06_D9D8_M1X0(CpuState *cpu);
int bank_06_D9D8_M1X1(CpuState *cpu);
int bank_06_D9E2_M1X0(CpuState *cpu);
int bank_06_D9E2_M1X1(CpuState *cpu);
int Sprite_ReturnIfInactive_M1X0(CpuState *cpu);
int Sprite_ReturnIfInactive_M1X1(CpuState *cpu);
int Sprite_ReturnIfPaused_M0X0(CpuState *cpu);
int Sprite_ReturnIfPaused_M0X1(CpuState *cpu);
int Sprite_ReturnIfPaused_M1X0(CpuState *cpu);
int Sprite_ReturnIfPaused_M1X1(CpuState *cpu);

namespace {

const DispatchEntry kRows[] = {
    {0x06D9C0, {nullptr, nullptr, Sprite_BounceOffWall_M1X0, Sprite_BounceOffWall_M1X1}, 0},
    {0x06D9D5, {nullptr, nullptr, Sprite_InvertSpeed_XY_M1X0, Sprite_InvertSpeed_XY_M1X1}, 0},
    {0x06D9D8, {nullptr, nullptr, bank_06_D9D8_M1X0, bank_06_D9D8_M1X1}, 0},
    {0x06D9E2, {nullptr, nullptr, bank_06_D9E2_M1X0, bank_06_D9E2_M1X1}, 0},
    {0x06D9EC, {nullptr, nullptr, Sprite_ReturnIfInactive_M1X0, Sprite_ReturnIfInactive_M1X1}, 0},
    {0x06D9F3,
     {Sprite_ReturnIfPaused_M0X0, Sprite_ReturnIfPaused_M0X1, Sprite_ReturnIfPaused_M1X0,
      Sprite_ReturnIfPaused_M1X1},
     0},
};

constexpr uint8_t kSlot = 6;

// Three levels of JSR above a guard; each level marks that its code after the
// call ran: $1F11 the main routine (the guard's caller), $1F10 its caller,
// $1F12 the level above.
const char *kCallers = R"(
        JSR mid
        INC $1F12
        RTS
mid:    JSR main
        INC $1F10
        RTS
main:   JSR $D9EC
        INC $1F11
        RTS
main2:  JSR $D9F3
        INC $1F11
        RTS
)";
constexpr uint32_t kOuter = 0x06F000;
constexpr uint32_t kOuterPaused = 0x06F020;

void build(GameFixture &fx) {
  for (const auto &[origin, source] : sprite_draw_code::sources()) fx.code(origin, source);
  fx.code(kOuter, kCallers);
  // The same three levels around the pause guard.
  fx.code(kOuterPaused, "JSR m\nINC $1F12\nRTS\nm: JSR $F015\nINC $1F10\nRTS");
  fx.start(kRows, sizeof kRows / sizeof kRows[0]);
}

struct Guard {
  const char *what;
  uint8_t state, freeze, submodule, flags, paused, next_flags, next_paused;
  bool inactive_goes_on, paused_goes_on;  // M1: does the main routine go on?
  bool paused_goes_on_m0;
};

TEST(SpriteGuards, PlainReturnOrEndOfTheCallersFrame) {
  const Guard cases[] = {
      {"active", 9, 0, 0, 0x00, 0, 0, 0, true, true, true},
      {"active paused", 9, 0, 0, 0x00, 1, 0, 0, false, false, false},
      {"paused, runs while paused", 9, 0, 0, 0x80, 1, 0, 0, true, true, false},
      {"carried", 0x0A, 0, 0, 0x00, 0, 0, 0, false, true, true},
      {"free", 0, 0, 0, 0x80, 0, 0, 0, false, true, true},
      {"frozen", 9, 1, 0, 0x80, 0, 0, 0, false, false, false},
      {"submodule", 9, 0, 2, 0x80, 0, 0, 0, false, false, false},
      {"next slot paused", 9, 0, 0, 0x00, 0, 0, 1, true, true, false},
      {"next slot runs paused", 9, 0, 0, 0x00, 1, 0x80, 0, false, false, true},
  };
  GameFixture fx;
  build(fx);
  for (const Guard &c : cases) {
    for (GameWidth w : {kM1X1, kM1X0, kM0X1, kM0X0}) {
      for (bool inactive : {true, false}) {
        if (inactive && (w == kM0X1 || w == kM0X0)) continue;
        SCOPED_TRACE(std::string(c.what) + " width " + std::to_string(w) +
                     (inactive ? " inactive" : " paused"));
        const auto set_up = [&](GameFixture &f) {
          f.wram8(0x7E0DD0 + kSlot, c.state);
          f.wram8(0x7E0FC1, c.freeze);
          f.wram8(0x7E0011, c.submodule);
          f.wram8(0x7E0CAA + kSlot, c.flags);
          f.wram8(0x7E0F00 + kSlot, c.paused);
          f.wram8(0x7E0CAB + kSlot, c.next_flags);
          f.wram8(0x7E0F01 + kSlot, c.next_paused);
          f.set_width(w);
          f.cpu().X = kSlot;
        };
        EXPECT_EQ(fx.compare_with_interpreter(inactive ? kOuter : kOuterPaused, w, set_up), "");
        EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
        const bool m0 = w == kM0X1 || w == kM0X0;
        const bool goes_on =
            inactive ? c.inactive_goes_on : (m0 ? c.paused_goes_on_m0 : c.paused_goes_on);
        EXPECT_EQ(fx.wram8(0x7E1F11), goes_on ? 1 : 0);
        // An early end lands after the main routine's call; with a 16-bit
        // accumulator one frame further up.
        EXPECT_EQ(fx.wram8(0x7E1F10), goes_on || !m0 ? 1 : 0);
        EXPECT_EQ(fx.wram8(0x7E1F12), 1);
      }
    }
  }
}

TEST(SpriteSpeeds, BounceAndInversion) {
  struct C {
    uint8_t collision, ys, xs, ys_after, xs_after;
  };
  const C bounce[] = {
      {0x05, 0x10, 0x20, 0xF0, 0xE0}, {0x03, 0x10, 0x20, 0x10, 0xE0},
      {0x30, 0x10, 0x20, 0x10, 0x20}, {0x0C, 0x80, 0x00, 0x80, 0x00},
      {0x08, 0x01, 0x7F, 0xFF, 0x7F},
  };
  GameFixture fx;
  build(fx);
  for (const C &c : bounce) {
    for (GameWidth w : {kM1X1, kM1X0}) {
      SCOPED_TRACE(int(c.collision));
      const auto set_up = [&](GameFixture &f) {
        f.wram8(0x7E0E70 + kSlot, c.collision);
        f.wram8(0x7E0D40 + kSlot, c.ys);
        f.wram8(0x7E0D50 + kSlot, c.xs);
        f.set_width(w);
        f.cpu().X = kSlot;
      };
      EXPECT_EQ(fx.compare_with_interpreter(0x06D9C0, w, set_up), "");
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
      EXPECT_EQ(fx.wram8(0x7E0D40 + kSlot), c.ys_after);
      EXPECT_EQ(fx.wram8(0x7E0D50 + kSlot), c.xs_after);
      EXPECT_EQ(fx.compare_with_interpreter(0x06D9D5, w, set_up), "");
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
      EXPECT_EQ(fx.wram8(0x7E0D40 + kSlot), uint8_t(-c.ys));
      EXPECT_EQ(fx.wram8(0x7E0D50 + kSlot), uint8_t(-c.xs));
      EXPECT_EQ(fx.cpu().A & 0xFF, uint8_t(-c.xs));
    }
  }
}

}  // namespace
