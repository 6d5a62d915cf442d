// The hit recoil step: idle and hold-over exits that let the caller run on,
// and the recoil exit that moves the sprite on the frames its mask allows,
// stops the recoil on an axis that hits a wall, restores the speeds and
// returns past the caller.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "support/game_fixture.h"

int Sprite_ReturnIfRecoiling_M1X1(CpuState *cpu);

namespace {

constexpr uint32_t kRecoil = 0x06FF78;
constexpr uint32_t kOuter = 0x06A000;

const char kRecoilCode[] =
    "LDA $0EA0,X\nBEQ idle\nAND #$7F\nBNE recoiling\nSTA $0EA0,X\nRTS\n"
    "recoiling: LDA $0D40,X\nPHA\nLDA $0D50,X\nPHA\nDEC $0EA0,X\nBNE running\n"
    "LDA $0F40,X\nCLC\nADC #$20\nCMP #$40\nBCS hold\n"
    "LDA $0F30,X\nCLC\nADC #$20\nCMP #$40\nBCC running\n"
    "hold: LDA #$90\nSTA $0EA0,X\n"
    "running: LDA $0EA0,X\nBMI restore\nLSR A\nLSR A\nTAY\nLDA $1A\nAND $FF72,Y\nBNE restore\n"
    "LDA $0F30,X\nSTA $0D40,X\nLDA $0F40,X\nSTA $0D50,X\nLDA $0CD2,X\nBMI move\n"
    "JSL $06E496\nLDA $0E70,X\nAND #$0F\nBEQ move\nCMP #$04\nBCS ywall\n"
    "STZ $0F40,X\nSTZ $0D50,X\nBRA walled\n"
    "ywall: STZ $0F30,X\nSTZ $0D40,X\n"
    "walled: BRA restore\n"
    "move: JSR $E92C\n"
    "restore: PLA\nSTA $0D50,X\nPLA\nSTA $0D40,X\nPLA\nPLA\n"
    "idle: RTS\n";

// Stand-ins: the tile collision writes the wall bits kept at $0041, the move
// logs the speeds it was given at $0050/$0051, and the caller records at $0040
// that it ran on after the call.
void stand_ins(GameFixture &fx) {
  fx.code(0x06E496, "PHB\nPHK\nPLB\nJSR $E4AB\nPLB\nRTL\n");
  fx.code(0x06E4AB, "LDA $0041\nSTA $0E70,X\nRTS\n");
  fx.code(0x06E92C, "LDA $0D40,X\nSTA $0050\nLDA $0D50,X\nSTA $0051\nRTS\n");
  fx.code(kOuter, "JSR $A010\nRTS\n");
  fx.code(0x06A010, "JSR $FF78\nLDA #$55\nSTA $0040\nRTS\n");
  fx.rom().put_bytes(0x06FF72, {0x00, 0x01, 0x03, 0x03, 0x07, 0x07});
}

const DispatchEntry kRows[] = {
    {kRecoil, {nullptr, nullptr, nullptr, Sprite_ReturnIfRecoiling_M1X1}, 0},
};

constexpr uint8_t kSlot = 5;

struct Sprite {
  uint8_t timer, y_speed, x_speed, recoil_y, recoil_x, flags, walls, frame;
};

void set_up_sprite(GameFixture &f, const Sprite &s) {
  f.cpu().DB = 0x06;
  f.cpu().X = kSlot;
  f.wram8(0x7E0EA0 + kSlot, s.timer);
  f.wram8(0x7E0D40 + kSlot, s.y_speed);
  f.wram8(0x7E0D50 + kSlot, s.x_speed);
  f.wram8(0x7E0F30 + kSlot, s.recoil_y);
  f.wram8(0x7E0F40 + kSlot, s.recoil_x);
  f.wram8(0x7E0CD2 + kSlot, s.flags);
  f.wram8(0x7E0041, s.walls);
  f.wram8(0x7E001A, s.frame);
}

struct Case {
  const char *what;
  Sprite sprite;
  std::vector<std::pair<uint32_t, uint8_t>> changes;
};

const uint32_t kTimer = 0x7E0EA0 + kSlot, kRecoilY = 0x7E0F30 + kSlot,
               kRecoilX = 0x7E0F40 + kSlot, kWalls = 0x7E0E70 + kSlot;

const Case kCases[] = {
    {"timer 0: the caller runs on", {0x00, 1, 2, 3, 4, 0, 0, 0}, {{0x7E0040, 0x55}}},
    {"hold over: cleared, the caller runs on",
     {0x80, 1, 2, 3, 4, 0, 0, 0},
     {{0x7E0040, 0x55}, {kTimer, 0x00}}},
    {"hold phase: counts down, no move", {0x81, 1, 2, 3, 4, 0, 0, 0}, {{kTimer, 0x80}}},
    {"mask allows the move",
     {0x05, 1, 2, 0x13, 0xF4, 0, 0, 0x02},
     {{kTimer, 0x04}, {0x7E0050, 0x13}, {0x7E0051, 0xF4}}},
    {"mask forbids the move", {0x05, 1, 2, 0x13, 0xF4, 0, 0, 0x01}, {{kTimer, 0x04}}},
    {"last frame with slow speeds moves once more",
     {0x01, 1, 2, 0x10, 0xF0, 0, 0, 0x03},
     {{kTimer, 0x00}, {0x7E0050, 0x10}, {0x7E0051, 0xF0}}},
    {"last frame with a fast X speed starts the hold",
     {0x01, 1, 2, 0x10, 0x20, 0, 0, 0},
     {{kTimer, 0x90}}},
    {"last frame with a fast Y speed starts the hold",
     {0x01, 1, 2, 0xDF, 0x00, 0, 0, 0},
     {{kTimer, 0x90}}},
    {"walls on both axes stop the Y recoil only",
     {0x05, 1, 2, 0x13, 0xF4, 0, 0x05, 0},
     {{kTimer, 0x04}, {kWalls, 0x05}, {kRecoilY, 0x00}}},
    {"a wall on the X axis stops the X recoil",
     {0x05, 1, 2, 0x13, 0xF4, 0, 0x02, 0},
     {{kTimer, 0x04}, {kWalls, 0x02}, {kRecoilX, 0x00}}},
    {"flag bit 7 skips the tile collision",
     {0x05, 1, 2, 0x13, 0xF4, 0x80, 0x05, 0},
     {{kTimer, 0x04}, {0x7E0050, 0x13}, {0x7E0051, 0xF4}}},
};

TEST(HitRecoil, ExitsAndMoves) {
  GameFixture fx;
  stand_ins(fx);
  for (const Case &c : kCases) {
    fx.start(kRows, 1);
    set_up_sprite(fx, c.sprite);
    fx.cpu().Y = 0x33;
    fx.call(kOuter, kM1X1);
    fx.expect_wram_changes(c.changes);
    EXPECT_EQ(fx.cpu().X, kSlot) << c.what;
    // The speeds of before the call are back after every exit.
    EXPECT_EQ(fx.wram8(0x7E0D40 + kSlot), c.sprite.y_speed) << c.what;
    EXPECT_EQ(fx.wram8(0x7E0D50 + kSlot), c.sprite.x_speed) << c.what;
  }
}

TEST(HitRecoil, MatchesTheInterpreter) {
  GameFixture fx;
  stand_ins(fx);
  fx.code(kRecoil, kRecoilCode);
  fx.start(kRows, 1);
  for (const Case &c : kCases) {
    const auto set_up = [&c](GameFixture &f) { set_up_sprite(f, c.sprite); };
    EXPECT_EQ(fx.compare_with_interpreter(kOuter, kM1X1, set_up), "") << c.what;
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles()) << c.what;
  }
}

}  // namespace
