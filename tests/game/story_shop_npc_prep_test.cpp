// Story and shop NPC initialisers: the gloom maiden's removal and follower
// start, the bomb shop's extra sprites (placement, conditions, failed spawns),
// the bully, the purple chest's conditions and the smith's two set-ups with
// the partner link.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "support/game_fixture.h"

int SpritePrep_GloomMaiden_M1X1(CpuState *cpu);
int SpritePrep_BombShoppe_M1X1(CpuState *cpu);
int SpritePrep_BullyAndVictim_M1X1(CpuState *cpu);
int SpritePrep_PurpleChest_M1X0(CpuState *cpu);
int SpritePrep_PurpleChest_M1X1(CpuState *cpu);
int SpritePrep_Smithy_M1X1(CpuState *cpu);

namespace {

constexpr uint32_t kMaiden = 0x06899C, kShop = 0x0689DF, kBully = 0x068A51, kChest = 0x068A59,
                   kSmithy = 0x068A79;

const DispatchEntry kRows[] = {
    {kMaiden, {nullptr, nullptr, nullptr, SpritePrep_GloomMaiden_M1X1}, 0},
    {kShop, {nullptr, nullptr, nullptr, SpritePrep_BombShoppe_M1X1}, 0},
    {kBully, {nullptr, nullptr, nullptr, SpritePrep_BullyAndVictim_M1X1}, 0},
    {kChest, {nullptr, nullptr, SpritePrep_PurpleChest_M1X0, SpritePrep_PurpleChest_M1X1}, 0},
    {kSmithy, {nullptr, nullptr, nullptr, SpritePrep_Smithy_M1X1}, 0},
};
constexpr uint32_t kRowCount = 5;

void image(GameFixture &fx) {
  // Spawner: slot from $0045 (N from it), then $0045 + 1; the spawning slot's
  // position into $00-$03.
  fx.code(0x1DF65D,
          "LDA $0D10,X\nSTA $00\nLDA $0D30,X\nSTA $01\nLDA $0D00,X\nSTA $02\nLDA $0D20,X\n"
          "STA $03\nLDY $0045\nINY\nSTY $0045\nDEY\nRTL\n");
  fx.code(0x1EEDC9, "INC $0047\nRTL\n");
  // Follower routines log the follower number they saw; the first clobbers X.
  fx.code(0x00D423, "LDA $7EF3CC\nSTA $0048\nLDX #$0E\nRTL\n");
  fx.code(0x099EFC, "LDA $7EF3CC\nSTA $0049\nRTL\n");
  // Barrier spawner logs the slot it was given; the partner spawner returns $004B.
  fx.code(0x0DCB2A, "PHY\nLDY $004A\nTXA\nSTA $0050,Y\nINC $004A\nPLY\nRTL\n");
  fx.code(0x06B5A6, "LDY $004B\nRTS\n");
  fx.code(kMaiden,
          "LDA $7EF159\nAND #$08\nBNE remove\nINC $0BA0,X\nLDA $7EF3CC\nCMP #$06\nBEQ remove\n"
          "LDA #$06\nSTA $7EF3CC\nLDA #$00\nSTA $7EF3D3\nPHX\nSTZ $02F9\nJSL $00D423\n"
          "JSL $099EFC\nPLX\nLDA #$00\nSTA $7EF3CC\nRTS\nremove: STZ $0DD0,X\nRTS\n");
  const char *place1 =
      "LDA $00\nSEC\nSBC #$18\nSTA $0D10,Y\nLDA $01\nSBC #$00\nSTA $0D30,Y\n"
      "LDA $02\nSEC\nSBC #$18\nSTA $0D00,Y\nLDA $03\nSBC #$00\nSTA $0D20,Y\n"
      "LDA #$01\nSTA $0E80,Y\nSTA $0BA0,Y\n";
  const char *place2 =
      "LDA $00\nSEC\nSBC #$38\nSTA $0D10,Y\nLDA $01\nSBC #$00\nSTA $0D30,Y\n"
      "LDA $02\nSEC\nSBC #$18\nSTA $0D00,Y\nLDA $03\nSBC #$00\nSTA $0D20,Y\n"
      "LDA #$02\nSTA $0E80,Y\nSTA $0BA0,Y\n";
  fx.code(kShop, std::string("INC $0BA0,X\nLDA #$B5\nJSL $1DF65D\nBMI second\n") + place1 +
                     "second: LDA $7EF37A\nAND #$05\nCMP #$05\nBNE done\nLDA $7EF3C9\nAND #$20\n"
                     "BEQ done\nLDA #$B5\nJSL $1DF65D\nBMI done\n" +
                     place2 + "done: RTS\n");
  fx.code(kBully, "JSL $1EEDC9\nINC $0BA0,X\nRTS\n");
  fx.code(kChest,
          "LDA $7EF3CC\nCMP #$0C\nBEQ remove\nLDA $7EF3C9\nAND #$10\nBNE remove\n"
          "LDA $7EF3C9\nAND #$20\nBEQ remove\nINC $0BA0,X\nRTS\nremove: STZ $0DD0,X\nRTS\n");
  const char *nudge = "LDA $0D10,X\nCLC\nADC #$02\nSTA $0D10,X\nLDA $0D00,X\nSEC\nSBC #$03\n"
                      "STA $0D00,X\n";
  fx.code(kSmithy,
          std::string("INC $0BA0,X\nLDA $7EF3CA\nAND #$40\nBEQ barrier\nLDA $7EF3C9\nAND #$20\n"
                      "BNE $8A75\nLDA $7EF3CC\nCMP #$00\nBNE $8A75\nLDA #$02\nSTA $0E80,X\nRTS\n"
                      "barrier: JSL $0DCB2A\nLDA $7EF3C9\nAND #$20\nBNE partner\n") +
              nudge + "RTS\npartner: " + nudge +
              "JSR $B5A6\nPHX\nPHY\nTYX\nJSL $0DCB2A\nPLY\nPLX\nTYA\nSTA $0E90,X\nTXA\n"
              "STA $0E90,Y\nLDA $7EF3C9\nAND #$80\nBEQ done\nLDA #$05\nSTA $0D80,X\n"
              "STA $0D80,Y\ndone: RTS\n");
}

constexpr uint8_t kSlot = 2;
constexpr uint32_t kIgnore = 0x7E0BA0 + kSlot, kState = 0x7E0DD0 + kSlot;

struct Case {
  const char *what;
  uint32_t routine;
  std::vector<std::pair<uint32_t, uint8_t>> input;
  std::vector<std::pair<uint32_t, uint8_t>> changes;
};

const Case kCases[] = {
    {"maiden, room flag: removed only", kMaiden, {{0x7EF159, 0x08}, {0x7EF3CC, 0x06}},
     {{kState, 0}}},
    {"maiden already following: removed after the flag", kMaiden, {{0x7EF3CC, 0x06}},
     {{kIgnore, 1}, {kState, 0}}},
    {"maiden starts following", kMaiden,
     {{0x7EF159, 0xF7}, {0x7EF3CC, 0x03}, {0x7EF3D3, 0x44}, {0x7E02F9, 0x55}},
     {{kIgnore, 1}, {0x7EF3CC, 0}, {0x7EF3D3, 0}, {0x7E02F9, 0}, {0x7E0048, 6}, {0x7E0049, 6}}},
    {"shop: both extras", kShop,
     {{0x7E0045, 0x05}, {0x7EF37A, 0x05}, {0x7EF3C9, 0x20}},
     {{kIgnore, 1}, {0x7E0045, 0x07}, {0x7E0000, 0x10}, {0x7E0002, 0x20}, {0x7E0003, 0x01},
      {0x7E0D15, 0xF8}, {0x7E0D35, 0xFF}, {0x7E0D05, 0x08}, {0x7E0D25, 0x01}, {0x7E0E85, 1},
      {0x7E0BA5, 1},
      {0x7E0D16, 0xD8}, {0x7E0D36, 0xFF}, {0x7E0D06, 0x08}, {0x7E0D26, 0x01}, {0x7E0E86, 2},
      {0x7E0BA6, 2}}},
    {"shop: crystal 2 alone, no second extra", kShop,
     {{0x7E0045, 0x05}, {0x7EF37A, 0x04}, {0x7EF3C9, 0x20}},
     {{kIgnore, 1}, {0x7E0045, 0x06}, {0x7E0000, 0x10}, {0x7E0002, 0x20}, {0x7E0003, 0x01},
      {0x7E0D15, 0xF8}, {0x7E0D35, 0xFF}, {0x7E0D05, 0x08}, {0x7E0D25, 0x01}, {0x7E0E85, 1},
      {0x7E0BA5, 1}}},
    {"shop: no free slot, nothing placed", kShop, {{0x7E0045, 0xFF}},
     {{kIgnore, 1}, {0x7E0045, 0x00}, {0x7E0000, 0x10}, {0x7E0002, 0x20}, {0x7E0003, 0x01}}},
    {"bully", kBully, {}, {{kIgnore, 1}, {0x7E0047, 1}}},
    {"chest, follower $0C: removed", kChest, {{0x7EF3CC, 0x0C}, {0x7EF3C9, 0x20}}, {{kState, 0}}},
    {"chest, bit 4: removed", kChest, {{0x7EF3C9, 0x30}}, {{kState, 0}}},
    {"chest, bit 5 clear: removed", kChest, {{0x7EF3C9, 0xCF}}, {{kState, 0}}},
    {"chest stays", kChest, {{0x7EF3CC, 0x01}, {0x7EF3C9, 0x20}}, {{kIgnore, 1}}},
    {"smith, world bit, bit 5: removed", kSmithy, {{0x7EF3CA, 0x40}, {0x7EF3C9, 0x20}},
     {{kIgnore, 1}, {kState, 0}}},
    {"smith, world bit, a follower: removed", kSmithy, {{0x7EF3CA, 0x40}, {0x7EF3CC, 0x01}},
     {{kIgnore, 1}, {kState, 0}}},
    {"smith, world bit: variant 2", kSmithy, {{0x7EF3CA, 0x40}},
     {{kIgnore, 1}, {0x7E0E80 + kSlot, 2}}},
    {"smith alone: barrier and nudge", kSmithy, {{0x7EF3C9, 0x80}},
     {{kIgnore, 1}, {0x7E004A, 1}, {0x7E0050, kSlot}, {0x7E0D10 + kSlot, 0x12},
      {0x7E0D00 + kSlot, 0x1D}}},
    {"smith with partner, bit 7", kSmithy, {{0x7EF3C9, 0xA0}, {0x7E004B, 0x09}},
     {{kIgnore, 1}, {0x7E004A, 2}, {0x7E0050, kSlot}, {0x7E0051, 0x09},
      {0x7E0D10 + kSlot, 0x12}, {0x7E0D00 + kSlot, 0x1D}, {0x7E0E90 + kSlot, 0x09},
      {0x7E0E99, kSlot}, {0x7E0D80 + kSlot, 5}, {0x7E0D89, 5}}},
    {"smith with partner, no free slot: stores at index $FF", kSmithy,
     {{0x7EF3C9, 0xA0}, {0x7E004B, 0xFF}},
     {{kIgnore, 1}, {0x7E004A, 2}, {0x7E0050, kSlot}, {0x7E0051, 0xFF},
      {0x7E0D10 + kSlot, 0x12}, {0x7E0D00 + kSlot, 0x1D}, {0x7E0E90 + kSlot, 0xFF},
      {0x7E0F8F, kSlot}, {0x7E0D80 + kSlot, 5}, {0x7E0E7F, 5}}},
};

void set_up_slot(GameFixture &f, const Case &c, GameWidth width) {
  f.set_width(width);
  f.cpu().DB = 0x06;
  f.cpu().X = kSlot;
  f.wram8(kState, 9);
  // The character at X = $0010, Y = $0120.
  f.wram8(0x7E0D10 + kSlot, 0x10);
  f.wram8(0x7E0D00 + kSlot, 0x20);
  f.wram8(0x7E0D20 + kSlot, 0x01);
  for (const auto &[addr, v] : c.input) f.wram8(addr, v);
}

TEST(StoryShopNpcPrep, SetsUpOrRemoves) {
  GameFixture fx;
  image(fx);
  for (const Case &c : kCases) {
    fx.start(kRows, kRowCount);
    ASSERT_TRUE(fx.has_native(c.routine, kM1X1)) << c.what;
    set_up_slot(fx, c, kM1X1);
    fx.call(c.routine, kM1X1);
    fx.expect_wram_changes(c.changes);
    EXPECT_EQ(fx.cpu().X, kSlot) << c.what;
  }
}

TEST(StoryShopNpcPrep, MatchesTheInterpreter) {
  GameFixture fx;
  image(fx);
  fx.start(kRows, kRowCount);
  for (const Case &c : kCases) {
    for (GameWidth width : {kM1X0, kM1X1}) {
      if (width == kM1X0 && c.routine != kChest) continue;
      const auto set_up = [&c, width](GameFixture &f) { set_up_slot(f, c, width); };
      EXPECT_EQ(fx.compare_with_interpreter(c.routine, width, set_up), "") << c.what;
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles()) << c.what;
    }
  }
}

}  // namespace
