// Toggle-door marks: the layer-toggle ($10) and dungeon-toggle ($20) marks set
// again in the 2x2 attribute blocks of the listed doors, in whichever attribute
// table holds each door, after one door's attributes were written.
#include <gtest/gtest.h>

#include <cstdint>

#include "support/interactive_tiles_fixture.h"

namespace {

using namespace interactive_tiles_code;

class ToggleDoorMarks : public InteractiveTiles {
 protected:
  static void block(GameFixture &f, uint32_t table, uint16_t pos, uint8_t tl, uint8_t tr,
                    uint8_t bl, uint8_t br) {
    f.wram8(table + pos, tl);
    f.wram8(table + pos + 1, tr);
    f.wram8(table + pos + 0x40, bl);
    f.wram8(table + pos + 0x41, br);
  }
  static void lists(GameFixture &f, std::initializer_list<uint16_t> layer,
                    std::initializer_list<uint16_t> dungeon) {
    uint16_t n = 0;
    for (uint16_t p : layer) f.wram16(0x7E06C0 + 2 * n++, p);
    f.wram16(0x7E044E, uint16_t(2 * n));
    n = 0;
    for (uint16_t p : dungeon) f.wram16(0x7E06D0 + 2 * n++, p);
    f.wram16(0x7E0450, uint16_t(2 * n));
  }
};

TEST_F(ToggleDoorMarks, EmptyListsChangeNoAttributeButDoorYIsWritten) {
  lists(fx_, {}, {});
  fx_.cpu().Y = 0x0C;
  fx_.call(kToggleDoorOtherEntry, kM0X0);
  EXPECT_EQ(stub_calls(fx_, kSingleDoorAttribute), 1);
  EXPECT_EQ(fx_.wram16(kStubY), 0x000C);
  fx_.expect_wram_changes({{kStubCounters + kSingleDoorAttribute, 1}, {kStubY, 0x0C}});
}

TEST_F(ToggleDoorMarks, FirstTableOnlyForAnEightyByteElseSecondTable) {
  block(fx_, 0x7F2000, 0x0204, 0x83, 0x84, 0x11, 0x22);  // $8x: first layer
  block(fx_, 0x7F2000, 0x0408, 0x90, 0x90, 0x90, 0x90);  // marked before: second table
  block(fx_, 0x7F3000, 0x0408, 0x01, 0x02, 0x03, 0x04);
  block(fx_, 0x7F2000, 0x0610, 0xA5, 0x00, 0x00, 0x00);
  block(fx_, 0x7F3000, 0x0610, 0x40, 0x41, 0x42, 0x43);
  lists(fx_, {0x0204, 0x0408}, {0x0610});
  fx_.call(kToggleDoorMarks, kM0X0);
  // The lower row takes the upper row's new value.
  fx_.expect_wram_changes({{0x7F2204, 0x93}, {0x7F2205, 0x94}, {0x7F2244, 0x93}, {0x7F2245, 0x94},
                           {0x7F3408, 0x11}, {0x7F3409, 0x12}, {0x7F3448, 0x11}, {0x7F3449, 0x12},
                           {0x7F3610, 0x60}, {0x7F3611, 0x61}, {0x7F3650, 0x60},
                           {0x7F3651, 0x61}});
}

TEST_F(ToggleDoorMarks, DoorInBothListsIsMarkedInBothTables) {
  block(fx_, 0x7F2000, 0x0300, 0x80, 0x80, 0x80, 0x80);
  block(fx_, 0x7F3000, 0x0300, 0x00, 0x00, 0x00, 0x00);
  lists(fx_, {0x0300}, {0x0300});
  fx_.call(kToggleDoorMarks, kM0X0);
  fx_.expect_wram_changes({{0x7F2300, 0x90}, {0x7F2301, 0x90}, {0x7F2340, 0x90}, {0x7F2341, 0x90},
                           {0x7F3300, 0x20}, {0x7F3301, 0x20}, {0x7F3340, 0x20},
                           {0x7F3341, 0x20}});
}

TEST_F(ToggleDoorMarks, MatchesTheInterpreter) {
  const auto set_up = [](GameFixture &f) {
    for (uint16_t k = 0; k < 8; k++) {
      block(f, 0x7F2000, uint16_t(0x0100 + 0x82 * k), uint8_t(0x7E + k), 0x81, 0x00, 0x05);
      block(f, 0x7F3000, uint16_t(0x0100 + 0x82 * k), 0x0F, uint8_t(k), 0x33, 0x44);
    }
    lists(f, {0x0100, 0x0182, 0x0204, 0x0286, 0x0308, 0x038A, 0x040C, 0x048E},
          {0x0204, 0x0100, 0x048E});
    f.cpu().Y = 0x04;
  };
  expect_same_as_interpreter(kToggleDoorMarks, kM0X0, set_up);
  expect_same_as_interpreter(kToggleDoorOtherEntry, kM0X0, set_up);
}

TEST_F(ToggleDoorMarks, OddCountStopsAtTheEndOfTheList) {
  for (uint16_t k = 0; k < 8; k++) fx_.wram16(0x7E06C0 + 2 * k, uint16_t(0x0100 + 2 * k));
  fx_.wram16(0x7E06D0, 0x0800);  // the next list's entry is not walked as a layer entry
  fx_.wram16(0x7E044E, 3);
  fx_.wram16(0x7E0450, 0);
  fx_.call(kToggleDoorMarks, kM0X0);
  for (uint16_t k = 0; k < 8; k++) EXPECT_EQ(fx_.wram8(0x7F3100 + 2 * k), 0x10);
  EXPECT_EQ(fx_.wram8(0x7F3800), 0x00);
}

}  // namespace
