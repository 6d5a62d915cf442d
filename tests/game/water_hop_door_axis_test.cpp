// The hops into and out of deep water on both axes, and the turn of a move
// across a doorway approach into the doorway's axis. Natively and against the
// interpreter running the same instructions, with invented ROM tables.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/game_fixture.h"
#include "support/movement_collision_code.h"

int Ruza_HopInOrOutOfWater_Y_M1X1(CpuState *cpu);
int Ruza_HopInOrOutOfWater_X_M1X1(CpuState *cpu);
int ChangeAxisOfPerpendicularDoorMovement_Y_M1X1(CpuState *cpu);
int ChangeAxisOfPerpendicularDoorMovement_X_M1X1(CpuState *cpu);

namespace {

constexpr uint32_t kHopY = 0x07C2C3, kHopX = 0x07CC3C, kDoorY = 0x07C23D, kDoorX = 0x07CBDD;
const DispatchEntry kRows[] = {
    {kDoorY, {nullptr, nullptr, nullptr, ChangeAxisOfPerpendicularDoorMovement_Y_M1X1}, 0},
    {kHopY, {nullptr, nullptr, nullptr, Ruza_HopInOrOutOfWater_Y_M1X1}, 0},
    {kDoorX, {nullptr, nullptr, nullptr, ChangeAxisOfPerpendicularDoorMovement_X_M1X1}, 0},
    {kHopX, {nullptr, nullptr, nullptr, Ruza_HopInOrOutOfWater_X_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// Invented tables: speed, altitude speed, input lock (three bytes each), for
// the vertical hop and, with 0x40 added, the horizontal one.
const std::vector<uint8_t> kHopTables = {0x00, 0x80, 0x12, 0x21, 0x22, 0x23, 0x31, 0x32, 0x33};

void build(GameFixture &fx) {
  fx.rom().put_bytes(kHopY - 9, kHopTables);
  std::vector<uint8_t> x = kHopTables;
  for (uint8_t &b : x) b = uint8_t(b + 0x40);
  fx.rom().put_bytes(kHopX - 9, x);
  fx.code(kHopY, movement_code::water_hop_source(true));
  fx.code(kHopX, movement_code::water_hop_source(false));
  fx.code(kDoorY, movement_code::door_axis_source(true));
  fx.code(kDoorX, movement_code::door_axis_source(false));
  fx.start(kRows, kRowCount);
}

std::string same(GameFixture &fx, uint32_t pc, const std::function<void(GameFixture &)> &set_up) {
  const auto with_bank = [&set_up](GameFixture &f) {
    f.cpu().DB = 0x07;
    set_up(f);
  };
  std::string d = fx.compare_with_interpreter(pc, kM1X1, with_bank);
  if (fx.cycles() != fx.compared_native_cycles()) d += "cycles differ\n";
  return d;
}

TEST(WaterHop, SourcesLieAtTheirAddresses) {
  EXPECT_EQ(movement_code::label_errors(movement_code::water_hop_source(true), kHopY), "");
  EXPECT_EQ(movement_code::label_errors(movement_code::water_hop_source(false), kHopX), "");
  EXPECT_EQ(movement_code::label_errors(movement_code::door_axis_source(true), kDoorY), "");
  EXPECT_EQ(movement_code::label_errors(movement_code::door_axis_source(false), kDoorX), "");
}

TEST(WaterHop, PicksTheEntryAndSetsTheHop) {
  GameFixture fx;
  build(fx);
  struct Case {
    uint8_t indoors, layers, water_flag, direction, aux;
    int entry;
  };
  const std::vector<Case> cases = {
      {0, 1, 1, 0, 0, 2}, {1, 1, 1, 1, 0, 0}, {1, 1, 0, 0, 2, 1},
      {1, 0, 0, 1, 3, 0}, {1, 2, 0, 0, 0, 2}, {0, 0, 0, 1, 2, 2},
  };
  for (bool vertical : {true, false}) {
    for (const Case &c : cases) {
      const uint8_t direction = uint8_t(vertical ? c.direction : c.direction + 2);
      SCOPED_TRACE(testing::Message() << "vertical " << vertical << " indoors " << int(c.indoors)
                                      << " layers " << int(c.layers) << " flag "
                                      << int(c.water_flag) << " direction " << int(direction));
      EXPECT_EQ(same(fx, vertical ? kHopY : kHopX,
                     [&](GameFixture &f) {
                       f.wram8(0x7E001B, c.indoors);
                       f.wram8(0x7E001D, c.layers);
                       f.wram8(0x7E047A, c.water_flag);
                       f.wram8(0x7E0066, direction);
                       f.wram8(0x7E004D, c.aux);
                       f.wram8(0x7E0360, 0x44);
                       f.wram8(0x7E0024, 0x55);
                       f.wram8(0x7E0025, 0x66);
                       f.wram8(0x7E0027, 0x77);
                       f.wram8(0x7E0028, 0x88);
                     }),
                "");
      const uint8_t add = vertical ? 0x00 : 0x40;
      uint8_t speed = uint8_t(kHopTables[size_t(c.entry)] + add);
      if ((vertical && direction == 0) || (!vertical && direction == 2)) speed = uint8_t(-speed);
      EXPECT_EQ(fx.wram8(0x7E0000), c.entry);
      EXPECT_EQ(fx.wram8(vertical ? 0x7E0027 : 0x7E0028), speed);
      EXPECT_EQ(fx.wram8(vertical ? 0x7E0028 : 0x7E0027), 0);
      EXPECT_EQ(fx.wram8(0x7E0029), uint8_t(kHopTables[size_t(3 + c.entry)] + add));
      EXPECT_EQ(fx.wram8(0x7E02C7), fx.wram8(0x7E0029));
      EXPECT_EQ(fx.wram8(0x7E0046), uint8_t(kHopTables[size_t(6 + c.entry)] + add));
      EXPECT_EQ(fx.wram8(0x7E0024), vertical ? 0x00 : 0x55);
      EXPECT_EQ(fx.wram8(0x7E0025), vertical ? 0x00 : 0x66);
      EXPECT_EQ(fx.wram8(0x7E004D), c.aux == 2 ? 2 : 1);
      EXPECT_EQ(fx.wram8(0x7E0360), c.aux == 2 ? 0x44 : 0x00);
      EXPECT_EQ(fx.wram8(0x7E005D), 6);
    }
  }
}

// Entry 0 with the byte 0 and entry 1 with $80 keep their value when negated.
TEST(WaterHop, ZeroAndEightyStayWhenNegated) {
  GameFixture fx;
  build(fx);
  for (uint8_t layers : {0, 1}) {
    EXPECT_EQ(same(fx, kHopY,
                   [&](GameFixture &f) {
                     f.wram8(0x7E001B, 1);
                     f.wram8(0x7E001D, layers);
                     f.wram8(0x7E047A, 0);
                     f.wram8(0x7E0066, 0);
                   }),
              "");
    EXPECT_EQ(fx.wram8(0x7E0027), layers ? 0x80 : 0x00);
  }
}

struct Door {
  uint8_t probe, side, delta, var50 = 0x00;
  uint16_t coord = 0x0200;
};
std::function<void(GameFixture &)> set_door(const Door &d, bool vertical) {
  return [d, vertical](GameFixture &f) {
    f.wram8(0x7E000E, d.probe);
    f.wram16(vertical ? 0x7E0022 : 0x7E0020, uint16_t((d.coord & 0xFF00) | d.side));
    f.wram8(vertical ? 0x7E0030 : 0x7E0031, d.delta);
    f.wram8(0x7E0050, d.var50);
    f.wram8(0x7E002F, 0x09);
    f.wram8(0x7E006C, 0x02);
    f.wram16(0x7E0000, 0x5555);
  };
}

TEST(DoorAxis, TurnsTheMoveTowardsTheDoorwayLine) {
  GameFixture fx;
  build(fx);
  struct Case {
    bool vertical;
    Door d;
    int step;  // 0: no move
    uint8_t facing;
  };
  const std::vector<Case> cases = {
      {true, {0x01, 0x80, 0x03}, -1, 4},       {true, {0x02, 0x7F, 0xFD}, +1, 6},
      {true, {0x10, 0x90, 0x00}, +1, 4},       {true, {0x04, 0x20, 0x80}, -1, 6},
      {true, {0x01, 0x80, 0x03, 0x01}, -1, 9}, {false, {0x01, 0x90, 0x02}, -2, 0},
      {false, {0x40, 0x10, 0xFD}, +3, 2},      {false, {0x02, 0x10, 0x80}, -128, 2},
      {false, {0x02, 0x90, 0x80}, -128, 0},    {false, {0x04, 0x90, 0x00}, 0, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "vertical " << c.vertical << " probe " << int(c.d.probe)
                                    << " side " << int(c.d.side) << " delta " << int(c.d.delta));
    EXPECT_EQ(same(fx, c.vertical ? kDoorY : kDoorX, set_door(c.d, c.vertical)), "");
    const uint16_t start = uint16_t(0x0200 | c.d.side);
    EXPECT_EQ(fx.wram16(c.vertical ? 0x7E0022 : 0x7E0020), uint16_t(start + c.step));
    EXPECT_EQ(fx.wram8(0x7E002F), c.facing);
    EXPECT_EQ(fx.wram8(0x7E0050), c.d.var50 | 0x02);
    EXPECT_EQ(fx.wram8(0x7E006C), 0x02);
    EXPECT_EQ(fx.wram8(0x7E0001), 0x00);
    EXPECT_EQ(fx.wram8(0x7E0000), uint8_t(c.step));
  }
}

TEST(DoorAxis, WithoutProbeBitsEndsTheApproachOnly) {
  GameFixture fx;
  build(fx);
  for (bool vertical : {true, false}) {
    EXPECT_EQ(same(fx, vertical ? kDoorY : kDoorX, set_door({0x88, 0x90, 0x03}, vertical)), "");
    fx.expect_wram_changes({{0x7E0000, 0x08}, {0x7E0050, 0x02}, {0x7E006C, 0x00}});
  }
}

}  // namespace
