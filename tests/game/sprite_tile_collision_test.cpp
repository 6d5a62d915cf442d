// The sprite tile collision test: which sides are probed (all four in
// two-layer rooms, else the sides the sprite moves towards), the two-layer
// passes and mode 4, single-probe sprites, and the reactions to the floor
// attribute. The probes and other callees are interpreted stand-ins that log
// what they were called with.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/game_fixture.h"

int bank_06_E496_M1X1(CpuState *cpu);
int Sprite_CheckTileCollision2_M1X1(CpuState *cpu);
int Sprite_CheckTileCollisionSingleLayer_M1X1(CpuState *cpu);

namespace {

const DispatchEntry kRows[] = {
    {0x06E496, {nullptr, nullptr, nullptr, bank_06_E496_M1X1}, 0},
    {0x06E4AB, {nullptr, nullptr, nullptr, Sprite_CheckTileCollision2_M1X1}, 0},
    {0x06E4DB, {nullptr, nullptr, nullptr, Sprite_CheckTileCollisionSingleLayer_M1X1}, 0},
};

const char kE496[] =
    "PHB\nPHK\nPLB\nJSR $E4AB\nPLB\nLDA $0E70,X\nRTL\n"
    "LDA $0FB6\nSTA $0F20,X\nRTS\n";
const char kE4AB[] =
    "STZ $0E70,X\nLDA $0F60,X\nBMI $E4DB\nLDA $046C\nBEQ $E4DB\n"
    "LDA $0F20,X\nSTA $0FB6\nLDA #$01\nSTA $0F20,X\nJSR $E4DB\n"
    "LDA $046C\nCMP #$04\nBEQ $E4A1\nSTZ $0F20,X\nJSR $E4DB\nLDA $0FA5\nSTA $7FFABC,X\nRTS\n";
const char kE4DB[] =
    "LDA $0E40,X\nAND #$20\nBEQ directions\nLDY #$6A\nJSR $E73C\nBCC single_done\n"
    "INC $0E70,X\nsingle_done: RTS\n"
    "directions: LDA $0F60,X\nBMI moving\nLDA $046C\nBEQ moving\nLDY #$01\n"
    "loop_v: JSR $E5EE\nDEY\nBPL loop_v\nLDY #$03\nloop_h: JSR $E5B8\nDEY\nCPY #$01\n"
    "BNE loop_h\nBRA floor\n"
    "moving: LDY #$00\nLDA $0D40,X\nBEQ horiz\nBMI up\nINY\nup: JSR $E5EE\n"
    "horiz: LDY #$02\nLDA $0D50,X\nBEQ floor\nBMI left\nINY\nleft: JSR $E5B8\n"
    "floor: LDA $0BE0,X\nBMI early\nLDA $0F70,X\nBNE early\nLDY #$68\nJSR $E73C\n"
    "LDA $0FA5\nSTA $7FF9C2,X\nCMP #$1C\nBNE not1C\nLDA $0FB3\nBEQ early\nLDA $0DD0,X\n"
    "CMP #$0B\nBNE early\nLDA #$01\nSTA $0F20,X\nearly: RTS\n"
    "not1C: CMP #$20\nBNE not20\nLDA $0B6B,X\nAND #$01\nBEQ done\nLDA $1B\nBNE indoor\n"
    "JMP $E0AB\n"
    "indoor: LDA #$05\nSTA $0DD0,X\nLDA $0E20,X\nCMP #$13\nBEQ short\nCMP #$26\nBEQ short\n"
    "LDA #$5F\nBRA settimer\nshort: LSR $0F50,X\nASL $0F50,X\nLDA #$3F\n"
    "settimer: STA $0DF0,X\nRTS\n"
    "not20: CMP #$0C\nBNE not0C\nLDA $7FFABC,X\nCMP #$1C\nBNE done\nJSR $E624\nLDA $0E70,X\n"
    "ORA #$20\nSTA $0E70,X\nRTS\n"
    "not0C: CMP #$68\nBCC not68\nCMP #$6C\nBCS not68\nTAY\nBRA conveyor\n"
    "not68: CMP #$08\nBNE done\nLDA $046C\nCMP #$04\nBNE done\nLDY #$6A\n"
    "conveyor: JSL $1D8010\ndone: RTS\n";

// Log: count at $7E:1D00, entries from $7E:1D01. A probe logs $10 x layer + Y
// (the direction or probe index's low nibble is enough: $68 -> 8, $6A -> A).
const char kLog[] = "PHX\nLDX $1D00\nSTA $1D01,X\nINX\nSTX $1D00\nPLX\nRTS\n";
// Direction probes: log, then OR $1E00+Y into the collision bits; Y kept.
const char kProbe[] =
    "LDA $0F20,X\nASL A\nASL A\nASL A\nASL A\nSTA $1DF0\nTYA\nORA $1DF0\nJSR $FF00\n"
    "LDA $0E70,X\nORA $1E00,Y\nSTA $0E70,X\nRTS\n";
// Tile property: log, attribute from $1F00+Y (layer 0) or $1F80+Y (layer 1),
// carry from bit 0 of $1E80+Y.
const char kTileProperty[] =
    "LDA $0F20,X\nASL A\nASL A\nASL A\nASL A\nSTA $1DF0\nTYA\nAND #$0F\nORA $1DF0\nJSR $FF00\n"
    "LDA $0F20,X\nBEQ l0\nLDA $1F80,Y\nBRA s\nl0: LDA $1F00,Y\ns: STA $0FA5\n"
    "LDA $1E80,Y\nLSR A\nRTS\n";

constexpr uint8_t kMovingFloorId = 0xE6, kFallId = 0xE0, kConveyorId = 0xC0;

class SpriteTileCollision : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(0x06E496, kE496);
    fx_.code(0x06E4AB, kE4AB);
    fx_.code(0x06E4DB, kE4DB);
    fx_.code(0x06FF00, kLog);
    fx_.code(0x06E5B8, kProbe);
    fx_.code(0x06E5EE, kProbe);
    fx_.code(0x06E73C, kTileProperty);
    fx_.code(0x06E624, "LDA #$E6\nJSR $FF00\nRTS\n");
    fx_.code(0x06E0AB, "LDA #$E0\nJSR $FF00\nRTS\n");
    fx_.code(0x1D8010, "PHB\nPHK\nPLB\nLDA #$C0\nJSR $FF00\nTYA\nJSR $FF00\nPLB\nRTL\n");
    fx_.code(0x1DFF00, kLog);
    restart();
  }
  void restart() {
    fx_.start(kRows, sizeof kRows / sizeof kRows[0]);
    fx_.wram8(0x7E1DF0, 0x00);
    // Blocked directions set distinct bits; every side's probe is "blocked".
    fx_.wram_bytes(0x7E1E00, {0x08, 0x04, 0x02, 0x01});
    fx_.wram8(0x7E0FA0, kSlot);
  }
  void enter(uint32_t pc) {
    fx_.set_width(kM1X1);
    fx_.cpu().DB = 0x06;
    fx_.cpu().X = kSlot;
    fx_.call(pc, kM1X1);
  }
  std::vector<uint8_t> log() const {
    std::vector<uint8_t> v;
    for (uint8_t i = 0; i < fx_.wram8(0x7E1D00); ++i) v.push_back(fx_.wram8(0x7E1D01 + i));
    return v;
  }
  static constexpr uint8_t kSlot = 4;
  GameFixture fx_;
};

TEST_F(SpriteTileCollision, TwoLayerRoomProbesBothLayersAndEndsOnLayerZero) {
  fx_.wram8(0x7E046C, 0x01);
  fx_.wram8(0x7E0F24, 0x01);
  fx_.wram8(0x7E0E74, 0xF0);  // cleared first
  fx_.wram8(0x7E1F68, 0x00);
  fx_.wram8(0x7E1FE8, 0x00);
  enter(0x06E4AB);
  EXPECT_EQ(log(),
            (std::vector<uint8_t>{0x11, 0x10, 0x13, 0x12, 0x18, 0x01, 0x00, 0x03, 0x02, 0x08}));
  EXPECT_EQ(fx_.wram8(0x7E0F24), 0x00);
  EXPECT_EQ(fx_.wram8(0x7E0E74), 0x0F);
  EXPECT_EQ(fx_.wram8(0x7E0FB6), 0x01);
}

TEST_F(SpriteTileCollision, ModeFourTestsLayerOneAndRestoresTheOwnLayer) {
  fx_.wram8(0x7E046C, 0x04);
  fx_.wram8(0x7E0F24, 0x00);
  fx_.wram8(0x7E1FE8, 0x1C);  // layer-1 floor switches the layer...
  fx_.wram8(0x7E0FB3, 0x01);
  fx_.wram8(0x7E0DD4, 0x0B);
  fx_.wram8(0x7FFAC0, 0x77);
  enter(0x06E4AB);
  EXPECT_EQ(log(), (std::vector<uint8_t>{0x11, 0x10, 0x13, 0x12, 0x18}));
  EXPECT_EQ(fx_.wram8(0x7E0F24), 0x00);  // ...but the own layer comes back
  EXPECT_EQ(fx_.wram8(0x7FF9C6), 0x1C);
  EXPECT_EQ(fx_.wram8(0x7FFAC0), 0x77);  // no layer-0 pass wrote it
}

TEST_F(SpriteTileCollision, SingleLayerProbesOnlyTheSidesOfTheMovement) {
  struct Case {
    uint8_t y_speed, x_speed, hitbox_props, mode;
    std::vector<uint8_t> probes;
    uint8_t bits;
  } cases[] = {
      {0x00, 0x00, 0x00, 0x00, {0x08}, 0x00},              // standing still: floor only
      {0xF0, 0x10, 0x00, 0x00, {0x00, 0x03, 0x08}, 0x09},  // up and right
      {0x10, 0xF0, 0x80, 0x01, {0x01, 0x02, 0x08}, 0x06},  // bit 7: movement only
      {0x00, 0x80, 0x00, 0x00, {0x02, 0x08}, 0x02},
  };
  for (const Case &c : cases) {
    restart();
    fx_.wram8(0x7E046C, c.mode);
    fx_.wram8(0x7E0D44, c.y_speed);
    fx_.wram8(0x7E0D54, c.x_speed);
    fx_.wram8(0x7E0F64, c.hitbox_props);
    enter(0x06E4DB);
    EXPECT_EQ(log(), c.probes) << int(c.y_speed) << " " << int(c.x_speed);
    EXPECT_EQ(fx_.wram8(0x7E0E74), c.bits);
  }
}

TEST_F(SpriteTileCollision, SingleProbeSpriteCountsBlockedProbesOnBothLayers) {
  fx_.wram8(0x7E046C, 0x01);
  fx_.wram8(0x7E0E44, 0x20);
  fx_.wram8(0x7E1EEA, 0x01);  // probe $6A blocked
  enter(0x06E4AB);
  EXPECT_EQ(log(), (std::vector<uint8_t>{0x1A, 0x0A}));
  EXPECT_EQ(fx_.wram8(0x7E0E74), 0x02);
}

TEST_F(SpriteTileCollision, SingleLayerAddsToThePreviousBits) {
  fx_.wram8(0x7E0E74, 0x40);
  fx_.wram8(0x7E0D54, 0x10);
  enter(0x06E4DB);
  EXPECT_EQ(fx_.wram8(0x7E0E74), 0x41);
}

TEST_F(SpriteTileCollision, AirborneOrFlaggedSpritesSkipTheFloorProbe) {
  for (int airborne = 0; airborne < 2; ++airborne) {
    restart();
    fx_.wram8(0x7E0D44, 0x10);
    fx_.wram8(airborne ? 0x7E0F74 : 0x7E0BE4, airborne ? 0x01 : 0x80);
    fx_.wram8(0x7E1F68, 0x20);
    fx_.wram8(0x7E0B6F, 0x01);
    enter(0x06E4DB);
    EXPECT_EQ(log(), (std::vector<uint8_t>{0x01}));
    EXPECT_EQ(fx_.wram8(0x7E0DD4), 0x00);
  }
}

TEST_F(SpriteTileCollision, FloorAttributeReactions) {
  struct Case {
    uint8_t attr, tile_hitbox, indoors, type, mode, layer0_attr;
    std::vector<uint8_t> calls;                        // after the floor probe's own entry
    std::vector<std::pair<uint32_t, uint8_t>> writes;  // besides the floor attribute
  } cases[] = {
      {0x20, 0x01, 1, 0x40, 0, 0, {}, {{0x7E0DD4, 0x05}, {0x7E0DF4, 0x5F}}},
      {0x20, 0x01, 1, 0x13, 0, 0, {}, {{0x7E0DD4, 0x05}, {0x7E0DF4, 0x3F}, {0x7E0F54, 0x32}}},
      {0x20, 0x01, 1, 0x26, 0, 0, {}, {{0x7E0DD4, 0x05}, {0x7E0DF4, 0x3F}, {0x7E0F54, 0x32}}},
      {0x20, 0x01, 0, 0x40, 0, 0, {kFallId}, {}},
      {0x20, 0x00, 1, 0x40, 0, 0, {}, {}},
      {0x6B, 0x00, 1, 0x40, 0, 0, {kConveyorId, 0x6B}, {}},
      {0x68, 0x00, 1, 0x40, 0, 0, {kConveyorId, 0x68}, {}},
      {0x6C, 0x00, 1, 0x40, 0, 0, {}, {}},
      {0x08, 0x00, 1, 0x40, 4, 0, {kConveyorId, 0x6A}, {}},
      {0x08, 0x00, 1, 0x40, 0, 0, {}, {}},
      {0x0C, 0x00, 1, 0x40, 0, 0x1C, {kMovingFloorId}, {{0x7E0E74, 0x20}}},
      {0x0C, 0x00, 1, 0x40, 0, 0x1B, {}, {}},
      {0x1C, 0x00, 1, 0x40, 0, 0, {}, {}},  // not carried: no layer switch
  };
  for (const Case &c : cases) {
    restart();
    fx_.wram8(0x7E1F68, c.attr);
    fx_.wram8(0x7E0B6F, c.tile_hitbox);
    fx_.wram8(0x7E001B, c.indoors);
    fx_.wram8(0x7E0E24, c.type);
    fx_.wram8(0x7E046C, c.mode);
    fx_.wram8(0x7E0F60 + kSlot, 0x80);  // movement only, standing still
    fx_.wram8(0x7FFAC0, c.layer0_attr);
    fx_.wram8(0x7E0F54, 0x33);
    fx_.wram8(0x7E0FB3, 0x01);
    enter(0x06E4DB);
    std::vector<uint8_t> calls = {0x08};
    calls.insert(calls.end(), c.calls.begin(), c.calls.end());
    EXPECT_EQ(log(), calls) << std::hex << int(c.attr);
    for (const auto &[addr, value] : c.writes)
      EXPECT_EQ(fx_.wram8(addr), value) << std::hex << int(c.attr) << " " << addr;
    EXPECT_EQ(fx_.wram8(0x7FF9C6), c.attr);
    if (c.writes.empty()) {
      EXPECT_EQ(fx_.wram8(0x7E0DD4), 0x00);
      EXPECT_EQ(fx_.wram8(0x7E0E74), 0x00);
    }
  }
}

TEST_F(SpriteTileCollision, CarriedSpriteOnLayerSwitchMovesToLayerOne) {
  fx_.wram8(0x7E1F68, 0x1C);
  fx_.wram8(0x7E0FB3, 0x01);
  fx_.wram8(0x7E0DD4, 0x0B);
  enter(0x06E4DB);
  EXPECT_EQ(fx_.wram8(0x7E0F24), 0x01);
}

TEST_F(SpriteTileCollision, LongEntryReturnsTheBitsAndRestoresTheDataBank) {
  fx_.wram8(0x7E0D54, 0xF0);
  fx_.set_width(kM1X1);
  fx_.cpu().DB = 0x08;
  fx_.cpu().X = kSlot;
  fx_.call(0x06E496, kM1X1, GameFixture::Via::Jsl);
  EXPECT_EQ(fx_.cpu().DB, 0x08);
  EXPECT_EQ(fx_.cpu().A & 0xFF, 0x02);
  EXPECT_FALSE(fx_.cpu().z);
  EXPECT_EQ(fx_.wram8(0x7E0E74), 0x02);
}

TEST_F(SpriteTileCollision, MatchesTheInterpreter) {
  struct Case {
    uint32_t pc;
    uint8_t mode, props, attr, y_speed;
  } cases[] = {
      {0x06E4AB, 0x01, 0x00, 0x0C, 0x00}, {0x06E4AB, 0x04, 0x00, 0x1C, 0x00},
      {0x06E4AB, 0x00, 0x00, 0x20, 0x90}, {0x06E4AB, 0x02, 0x20, 0x00, 0x00},
      {0x06E4DB, 0x04, 0x00, 0x08, 0x30}, {0x06E4DB, 0x00, 0x00, 0x69, 0xF0},
      {0x06E4DB, 0x00, 0x00, 0x20, 0x00}, {0x06E496, 0x01, 0x00, 0x20, 0x00},
  };
  for (const Case &c : cases) {
    EXPECT_TRUE(fx_.has_native(c.pc, kM1X1)) << std::hex << c.pc;
    const auto set_up = [&c](GameFixture &f) {
      f.wram_bytes(0x7E1E00, {0x08, 0x04, 0x02, 0x01});
      f.wram8(0x7E1EEA, 0x01);
      f.wram8(0x7E046C, c.mode);
      f.wram8(0x7E0E44, c.props);
      f.wram8(0x7E0D44, c.y_speed);
      f.wram8(0x7E1F68, c.attr);
      f.wram8(0x7E1FE8, c.attr);
      f.wram8(0x7E0B6F, 0x01);
      f.wram8(0x7E001B, 0x01);
      f.wram8(0x7E0E24, 0x13);
      f.wram8(0x7E0DD4, 0x0B);
      f.wram8(0x7E0FB3, 0x01);
      f.wram8(0x7FFAC0, 0x1C);
      f.set_width(kM1X1);
      f.cpu().DB = 0x06;
      f.cpu().X = kSlot;
    };
    const GameFixture::Via via = c.pc == 0x06E496 ? GameFixture::Via::Jsl : GameFixture::Via::Jsr;
    EXPECT_EQ(fx_.compare_with_interpreter(c.pc, kM1X1, set_up, via), "") << std::hex << c.pc;
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << std::hex << c.pc;
  }
}

}  // namespace
