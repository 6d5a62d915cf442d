// Door tile drawing: the door draw entry points hand each door to the drawer
// of its wall side, the fixed 4x4 door picture, the exploding wall's drawing,
// the door found from a tile attribute, and the open-door attribute marks.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "support/interactive_tiles_fixture.h"

namespace {

using namespace interactive_tiles_code;

class DoorTileDrawing : public InteractiveTiles {};

TEST_F(DoorTileDrawing, EntryPointsJumpToTheDrawerOfTheWallSide) {
  struct Entry {
    uint32_t pc;
    uint8_t first_stub;
    bool eye;
  };
  for (const Entry e : {Entry{kDoorOpeningStep1, kDoorStep1North, false},
                        Entry{kShutterDoorSteps, kShutterNorth, false},
                        Entry{kEyeWatchDoor, kWholeNorth, true}}) {
    // Bits 0-1 of the direction word choose the side; the other bits do not count.
    for (const uint16_t dir : {0x0000, 0x0001, 0x0002, 0x0003, 0xFFF7, 0x0106}) {
      for (const GameWidth w : {kM0X0, kM0X1}) {
        SCOPED_TRACE(testing::Message() << std::hex << e.pc << " dir " << dir << " w " << w);
        fx_.start(native_rows().data(), uint32_t(native_rows().size()));
        fx_.wram16(0x7E19BE, 0x1234);  // slot $1E: the last entries
        fx_.wram16(0x7E19DE, dir);
        fx_.wram16(0x7E0460, 0xABCD);
        fx_.wram16(0x7E0694, 0xABCD);
        fx_.wram16(0x7E0008, 0xABCD);
        fx_.wram16(0x7E0004, 0xABCD);
        fx_.set_width(w);
        fx_.cpu().Y = 0x1E;
        fx_.call(e.pc, w);
        for (uint8_t side = 0; side < 4; side++)
          EXPECT_EQ(stub_calls(fx_, uint8_t(e.first_stub + side)), side == (dir & 3) ? 1 : 0);
        if (w == kM0X0) {
          EXPECT_EQ(fx_.wram16(kStubX), 0x1234);
          EXPECT_EQ(fx_.wram16(0x7E0008), 0x1234);
          EXPECT_EQ(fx_.wram16(0x7E0460), 0x001E);
          EXPECT_EQ(fx_.wram16(0x7E0694), 0x001E);
          EXPECT_EQ(fx_.wram16(0x7E0004), e.eye ? 0x001E : 0xABCD);
        } else {
          // 8-bit index: the position's low byte, single-byte stores.
          EXPECT_EQ(fx_.wram8(kStubX), 0x34);
          EXPECT_EQ(fx_.wram16(0x7E0008), 0xAB34);
          EXPECT_EQ(fx_.wram16(0x7E0460), 0xAB1E);
          EXPECT_EQ(fx_.wram16(0x7E0694), 0xAB1E);
          EXPECT_EQ(fx_.wram16(0x7E0004), e.eye ? 0xAB1E : 0xABCD);
        }
      }
    }
  }
}

TEST_F(DoorTileDrawing, EntryPointsMatchTheInterpreter) {
  for (const uint32_t pc : {kDoorOpeningStep1, kShutterDoorSteps, kEyeWatchDoor})
    for (const GameWidth w : {kM0X0, kM0X1})
      for (const uint16_t dir : {0, 1, 2, 3}) {
        SCOPED_TRACE(testing::Message() << std::hex << pc << " dir " << dir << " w " << w);
        expect_same_as_interpreter(pc, w, [dir, w](GameFixture &f) {
          f.wram16(0x7E19A6, 0x0F3C);
          f.wram16(0x7E19C6, dir);
          f.set_width(w);
          f.cpu().Y = 6;
        });
      }
}

// Tile words of the fixed picture: column c, row r is $2000 + $10 c + r.
void put_picture(GameFixture &fx, uint16_t offset) {
  fx.rom().put_bytes(0x00CDF4, {uint8_t(offset), uint8_t(offset >> 8)});
  for (uint16_t c = 0; c < 4; c++)
    for (uint16_t r = 0; r < 4; r++) {
      const uint16_t word = uint16_t(0x2000 + 0x10 * c + r);
      fx.rom().put_bytes(0x009B52 + offset + 8 * c + 2 * r, {uint8_t(word), uint8_t(word >> 8)});
    }
}

TEST_F(DoorTileDrawing, FixedPictureIsDrawnOverTheDoor) {
  put_picture(fx_, 0x0120);
  fx_.start(native_rows().data(), uint32_t(native_rows().size()));
  fx_.wram16(0x7E19A4, 0x0848);
  fx_.cpu().Y = 4;
  fx_.call(kDoorPicture, kM0X0);
  for (uint16_t c = 0; c < 4; c++)
    for (uint16_t r = 0; r < 4; r++)
      EXPECT_EQ(fx_.wram16(0x7E2848 + 0x80 * r + 2 * c), 0x2000 + 0x10 * c + r);
  EXPECT_EQ(fx_.wram16(0x7E0008), 0x0848);
  EXPECT_EQ(fx_.wram16(0x7E0460), 4);
  EXPECT_EQ(fx_.wram16(0x7E0694), 4);
  EXPECT_EQ(fx_.wram16(0x7E000E), 0);
  expect_same_as_interpreter(kDoorPicture, kM0X0, [](GameFixture &f) {
    f.wram16(0x7E19A4, 0x0848);
    f.cpu().Y = 4;
  });
}

class BlastWallDraw : public DoorTileDrawing {
 protected:
  void set_up_wall(GameFixture &f, uint16_t step) {
    f.wram16(0x7E0456, 0x000A);
    f.wram16(0x7E19AA, 0x0440);
    f.wram16(0x7E0454, step);
    f.wram16(0x7E045E, 0x1111);
    f.wram16(0x7E000C, 0x2222);
    f.wram16(0x7E0690, 0x3333);
  }
};

TEST_F(BlastWallDraw, FillerColumnsBetweenTheEdgePairs) {
  fx_.rom().put_bytes(0x009B52 + 0x321A, {0x77, 0x15});
  fx_.start(native_rows().data(), uint32_t(native_rows().size()));
  for (const uint16_t step : {1, 5}) {
    SCOPED_TRACE(step);
    fx_.start(native_rows().data(), uint32_t(native_rows().size()));
    set_up_wall(fx_, step);
    fx_.call(kBlastWallDraw, kM0X0);
    // The stored position moves one tile left; the left pair starts there.
    EXPECT_EQ(fx_.wram16(0x7E19AA), 0x043E);
    EXPECT_EQ(fx_.wram16(0x7E0008), 0x043E);
    EXPECT_EQ(fx_.wram16(0x7E0460), 0x000A);
    EXPECT_EQ(fx_.wram16(0x7E045E), 0);
    EXPECT_EQ(fx_.wram16(0x7E000C), 0);
    EXPECT_EQ(fx_.wram16(0x7E0690), 0);
    EXPECT_EQ(stub_calls(fx_, kClearOnePair), 1);
    EXPECT_EQ(stub_calls(fx_, kClearOnePairLoop), 1);
    // Filler: step - 1 columns of 12 rows after the left pair.
    const uint16_t fillers = uint16_t(step - 1);
    for (uint16_t c = 0; c < 6; c++)
      for (uint16_t r = 0; r < 12; r++)
        EXPECT_EQ(fx_.wram16(0x7E2000 + 0x0442 + 0x80 * r + 2 * c), c < fillers ? 0x1577 : 0)
            << c << " " << r;
    // The right pair's loop starts past the filler with table offset $321C.
    EXPECT_EQ(fx_.wram16(kStubX), 0x0442 + 2 * fillers);
    EXPECT_EQ(fx_.wram16(kStubY), 0x321C);
    EXPECT_EQ(fx_.wram16(0x7E000E), 2);
  }
}

TEST_F(BlastWallDraw, MatchesTheInterpreter) {
  for (const uint16_t step : {1, 3, 9})
    expect_same_as_interpreter(kBlastWallDraw, kM0X0, [this, step](GameFixture &f) {
      set_up_wall(f, step);
    });
}

TEST_F(DoorTileDrawing, DoorFromAttributeRewritesItAndTheToggleMarks) {
  fx_.wram16(0x7E068E, 0x0345);
  fx_.wram8(0x7F2345, 0xFF);  // slot 15
  fx_.wram16(0x7E044E, 0);
  fx_.wram16(0x7E0450, 0);
  fx_.call(kDoorFromAttribute, kM0X0);
  EXPECT_EQ(stub_calls(fx_, kSingleDoorAttribute), 1);
  EXPECT_EQ(fx_.wram16(kStubY), 0x001E);
  expect_same_as_interpreter(kDoorFromAttribute, kM0X0, [](GameFixture &f) {
    f.wram16(0x7E068E, 0x0345);
    f.wram8(0x7F2345, 0xF3);
    f.wram16(0x7E044E, 2);
    f.wram16(0x7E06C0, 0x0100);
    f.wram8(0x7F2100, 0x82);
    f.wram16(0x7E0450, 0);
  });
}

class OpenDoorMarks : public DoorTileDrawing {
 protected:
  static void set_ends(GameFixture &f, const uint16_t (&ends)[8]) {
    const uint16_t at[8] = {0x0438, 0x047E, 0x0482, 0x04A2, 0x04A4, 0x043A, 0x0480, 0x0484};
    for (int k = 0; k < 8; k++) f.wram16(0x7E0000 + at[k], ends[k]);
  }
  static void set_list(GameFixture &f) {
    for (uint16_t k = 0; k < 16; k++) f.wram16(0x7E06B0 + 2 * k, uint16_t(0x0100 + 0x10 * k));
  }
};

TEST_F(OpenDoorMarks, EmptySegmentsWriteNothing) {
  set_ends(fx_, {0, 0, 0, 0, 0, 0, 0, 0});
  set_list(fx_);
  fx_.call(kCompletelyOpenDoor, kM0X0);
  fx_.expect_wram_changes({{0x7E0000, 0x34}, {0x7E0001, 0x34}});
}

TEST_F(OpenDoorMarks, OneMarkedEntryAfterTwoCounted) {
  set_ends(fx_, {4, 6, 6, 6, 6, 6, 6, 6});
  set_list(fx_);
  fx_.call(kCompletelyOpenDoor, kM0X0);
  // The third list entry ($0120): marked $5E, numbered $3232.
  fx_.expect_wram_changes({{0x7E0000, 0x37}, {0x7E0001, 0x37},
                           {0x7F2121, 0x5E}, {0x7F2122, 0x5E},
                           {0x7F2161, 0x32}, {0x7F2162, 0x32}});
}

TEST_F(OpenDoorMarks, EverySegmentKindMatchesTheInterpreter) {
  set_list(fx_);
  for (const auto &ends : {std::array<uint16_t, 8>{2, 4, 8, 10, 12, 14, 18, 22},
                           std::array<uint16_t, 8>{0, 6, 6, 6, 8, 8, 8, 12},
                           std::array<uint16_t, 8>{4, 4, 4, 4, 4, 4, 4, 4}}) {
    expect_same_as_interpreter(kCompletelyOpenDoor, kM0X0, [ends](GameFixture &f) {
      uint16_t e[8];
      for (int k = 0; k < 8; k++) e[k] = ends[size_t(k)];
      const uint16_t at[8] = {0x0438, 0x047E, 0x0482, 0x04A2, 0x04A4, 0x043A, 0x0480, 0x0484};
      for (int k = 0; k < 8; k++) f.wram16(0x7E0000 + at[k], e[k]);
      for (uint16_t k = 0; k < 16; k++) f.wram16(0x7E06B0 + 2 * k, uint16_t(0x0100 + 0x10 * k));
    });
  }
}

TEST_F(OpenDoorMarks, EndWordsBelowTheWalkStopItAtOnce) {
  // Segment 2 ends at 2 but segment 3's end (1) lies below the walk: the walk
  // neither loops nor writes past its ends.
  set_ends(fx_, {0, 2, 1, 2, 2, 2, 2, 2});
  set_list(fx_);
  fx_.call(kCompletelyOpenDoor, kM0X0);
  EXPECT_EQ(fx_.wram8(0x7F2101), 0x5E);
  EXPECT_EQ(fx_.wram8(0x7F2111), 0x00);
  EXPECT_EQ(fx_.cpu().Y, 2);
}

}  // namespace
