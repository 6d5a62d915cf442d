// The boss, barrier and cutscene initialisers: guarded bosses that stop in a
// finished room, the re-centring steps, the barrier's frame from the area's
// saved flags, and the cutscene figure that frees itself after its event.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "support/game_fixture.h"

int SpritePrep_Gloom_M1X1(CpuState *cpu);
int SpritePrep_Dorir_M1X1(CpuState *cpu);
int SpritePrep_MiniRovuzivi_M1X1(CpuState *cpu);
int SpritePrep_VevavivsBarrier_M1X0(CpuState *cpu);
int SpritePrep_VevavivsBarrier_M1X1(CpuState *cpu);
int SpritePrep_Catfish_M1X0(CpuState *cpu);
int SpritePrep_Catfish_M1X1(CpuState *cpu);
int SpritePrep_CutsceneVevaviv_M1X1(CpuState *cpu);
int SpritePrep_Rovuzivi_M1X1(CpuState *cpu);
int SpritePrep_IgnoreProjectiles_M0X0(CpuState *cpu);
int SpritePrep_IgnoreProjectiles_M0X1(CpuState *cpu);
int SpritePrep_IgnoreProjectiles_M1X0(CpuState *cpu);
int SpritePrep_IgnoreProjectiles_M1X1(CpuState *cpu);

namespace {

constexpr uint32_t kGloom = 0x0688C7, kDorir = 0x0688CF, kMini = 0x0688FD, kBarrier = 0x06891B,
                   kCatfish = 0x06892C, kCutscene = 0x06893B, kRovuzivi = 0x06894D,
                   kIgnore = 0x068BA7;

const DispatchEntry kRows[] = {
    {kGloom, {nullptr, nullptr, nullptr, SpritePrep_Gloom_M1X1}, 0},
    {kDorir, {nullptr, nullptr, nullptr, SpritePrep_Dorir_M1X1}, 0},
    {kMini, {nullptr, nullptr, nullptr, SpritePrep_MiniRovuzivi_M1X1}, 0},
    {kBarrier, {nullptr, nullptr, SpritePrep_VevavivsBarrier_M1X0, SpritePrep_VevavivsBarrier_M1X1},
     0},
    {kCatfish, {nullptr, nullptr, SpritePrep_Catfish_M1X0, SpritePrep_Catfish_M1X1}, 0},
    {kCutscene, {nullptr, nullptr, nullptr, SpritePrep_CutsceneVevaviv_M1X1}, 0},
    {kRovuzivi, {nullptr, nullptr, nullptr, SpritePrep_Rovuzivi_M1X1}, 0},
    {kIgnore,
     {SpritePrep_IgnoreProjectiles_M0X0, SpritePrep_IgnoreProjectiles_M0X1,
      SpritePrep_IgnoreProjectiles_M1X0, SpritePrep_IgnoreProjectiles_M1X1},
     0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

void image(GameFixture &fx) {
  fx.code(kGloom, "JSR $8F1C\nJSL $1DA081\nRTS\nJSR $8F1C\nJSL $1D8D29\nRTS\n");
  fx.code(kMini, "JSR $8F1C\nRTS\n");
  fx.code(kBarrier,
          "PHX\nLDX $8A\nLDA $7EF280,X\nPLX\nAND #$40\nBEQ catfish\nLDA #$04\nSTA $0DC0,X\n"
          "catfish: JSR $910A\nLDA $0D00,X\nSEC\nSBC #$0C\nSTA $0D00,X\nJMP $8BA7\n"
          "LDA $0403\nAND #$40\nBEQ spawn\nSTZ $0DD0,X\nRTS\nspawn: JSL $1DD1FD\nJMP $8BA7\n"
          "JSR $8F1C\nJSR $910A\nLDA $0D00,X\nSEC\nSBC #$10\nSTA $0D00,X\nJSL $1DDE82\n"
          "JMP $8BA7\n");
  fx.code(kIgnore, "INC $0BA0,X\nRTS\n");
  // Stand-ins: a guard without the sweep, the move, and the bank $1D routines.
  fx.code(0x068F1C, "LDA $0403\nBPL ok\nPLA\nPLA\nSTZ $0DD0,X\nok: RTS\n");
  fx.code(0x06910A,
          "LDA $0D10,X\nCLC\nADC #$08\nSTA $0D10,X\nLDA $0D00,X\nCLC\nADC #$08\nSTA $0D00,X\n"
          "RTS\n");
  fx.code(0x1DA081, "INC $0044\nRTL\n");
  fx.code(0x1D8D29, "INC $0045\nRTL\n");
  fx.code(0x1DD1FD, "INC $0046\nRTL\n");
  fx.code(0x1DDE82, "INC $0047\nRTL\n");
}

constexpr uint8_t kSlot = 5;
const uint32_t kY = 0x7E0D00 + kSlot, kX = 0x7E0D10 + kSlot, kImmune = 0x7E0BA0 + kSlot,
               kState = 0x7E0DD0 + kSlot, kFrame = 0x7E0DC0 + kSlot;

struct Case {
  const char *what;
  uint32_t routine;
  GameWidth w;
  uint8_t events, area, area_hi, y, x;
  std::vector<std::pair<uint32_t, uint8_t>> changes;
};

const std::vector<Case> kCases = {
    {"gloom", kGloom, kM1X1, 0x00, 0, 0, 0x40, 0x40, {{0x7E0044, 0x01}}},
    {"gloom, boss finished", kGloom, kM1X1, 0x80, 0, 0, 0x40, 0x40, {{kState, 0x00}}},
    {"dorir", kDorir, kM1X1, 0x00, 0, 0, 0x40, 0x40, {{0x7E0045, 0x01}}},
    {"mini rovuzivi", kMini, kM1X1, 0x00, 0, 0, 0x40, 0x40, {}},
    {"rovuzivi re-centres", kRovuzivi, kM1X1, 0x00, 0, 0, 0x04, 0xFC,
     {{kY, 0xFC}, {kX, 0x04}, {0x7E0047, 0x01}, {kImmune, 0x01}}},
    {"rovuzivi, boss finished", kRovuzivi, kM1X1, 0x80, 0, 0, 0x04, 0xFC, {{kState, 0x00}}},
    {"catfish", kCatfish, kM1X0, 0x00, 0, 0, 0x00, 0x10,
     {{kY, 0xFC}, {kX, 0x18}, {kImmune, 0x01}}},
    {"barrier with the area's bit 6", kBarrier, kM1X1, 0x00, 0x1B, 0, 0x20, 0x10,
     {{kFrame, 0x04}, {kY, 0x1C}, {kX, 0x18}, {kImmune, 0x01}}},
    {"barrier without it", kBarrier, kM1X1, 0x00, 0x1C, 0, 0x20, 0x10,
     {{kY, 0x1C}, {kX, 0x18}, {kImmune, 0x01}}},
    {"barrier, 16-bit area number", kBarrier, kM1X0, 0x00, 0x1B, 0x01, 0x20, 0x10,
     {{kY, 0x1C}, {kX, 0x18}, {kImmune, 0x01}}},
    {"cutscene figure spawns", kCutscene, kM1X1, 0x00, 0, 0, 0x20, 0x10,
     {{0x7E0046, 0x01}, {kImmune, 0x01}}},
    {"cutscene figure after its event", kCutscene, kM1X1, 0x40, 0, 0, 0x20, 0x10,
     {{kState, 0x00}}},
};

void set_up(GameFixture &f, const Case &c) {
  f.set_width(c.w);
  f.cpu().DB = 0x06;
  f.cpu().X = kSlot;
  f.cpu().A = 0x0000;
  f.wram8(0x7E0403, c.events);
  f.wram8(0x7E008A, c.area);
  f.wram8(0x7E008B, c.area_hi);
  f.wram8(0x7EF29B, 0x40);  // area $1B
  f.wram8(0x7EF29C, 0xBF);  // area $1C
  f.wram8(0x7EF39B, 0x00);  // area $11B
  f.wram8(kState, 0x09);
  f.wram8(kY, c.y);
  f.wram8(kX, c.x);
}

TEST(BossBarrierCutsceneInitialisers, SetUpTheSlot) {
  GameFixture fx;
  image(fx);
  for (const Case &c : kCases) {
    fx.start(kRows, kRowCount);
    set_up(fx, c);
    const uint16_t s = fx.cpu().S;
    fx.call(c.routine, c.w);
    fx.expect_wram_changes(c.changes);
    EXPECT_EQ(fx.cpu().X, kSlot) << c.what;
    EXPECT_EQ(fx.cpu().S, s) << c.what;
  }
}

TEST(BossBarrierCutsceneInitialisers, MatchTheInterpreter) {
  GameFixture fx;
  image(fx);
  fx.start(kRows, kRowCount);
  for (const Case &c : kCases) {
    const auto prepare = [&c](GameFixture &f) { set_up(f, c); };
    EXPECT_EQ(fx.compare_with_interpreter(c.routine, c.w, prepare), "") << c.what;
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles()) << c.what;
  }
}

}  // namespace
