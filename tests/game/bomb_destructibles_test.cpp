// Bomb destructibles: the blast's 3 x 3 sample grid of the tile attributes,
// the special floor, bombable doors with their debris entry, and the
// overworld hand-off.
#include <gtest/gtest.h>

#include <cstdint>

#include "support/interactive_tiles_fixture.h"

namespace {

using namespace interactive_tiles_code;

class BombCheck : public InteractiveTiles {
 protected:
  // A blast at tile row 10, column 20 (pixels $50, $A0).
  static void blast(GameFixture &f) {
    f.wram8(0x7E0010, 7);
    f.wram16(0x7E0000, 0x0057);
    f.wram16(0x7E0002, 0x00A3);
    f.wram16(0x7E000E, 0xFF01);  // the high byte is cleared before use
    f.wram16(0x7E062C, 0x1000);
    f.wram16(0x7E062E, 0x0400);
  }
  static uint32_t attr(int row, int col) { return 0x7F2000 + uint32_t(row * 0x40 + col); }
  static void bombable_door(GameFixture &f, int row, int col, uint8_t slot, uint16_t type) {
    f.wram8(attr(row, col), uint8_t(0xF0 | slot));
    f.wram16(0x7E1980 + 2 * slot, type);
    f.wram16(0x7E19A0 + 2 * slot, 0x0A28);  // row 20, column 20
    f.wram16(0x7E19C0 + 2 * slot, 0x0007);
  }
};

TEST_F(BombCheck, OutdoorsTheOverworldBombTilesRun) {
  fx_.wram8(0x7E0010, 9);
  fx_.wram8(attr(8, 18), 0xF3);
  fx_.call(kBombCheck, kM1X1, GameFixture::Via::Jsl);
  EXPECT_EQ(stub_calls(fx_, kOverworldBomb), 1);
  fx_.expect_wram_changes({{kStubCounters + kOverworldBomb, 1}});
}

TEST_F(BombCheck, BombableDoorIsScheduledWithItsDebris) {
  for (const uint16_t type : {0x28, 0x29, 0x2A, 0x2B, 0x2E, 0x2F}) {
    SCOPED_TRACE(type);
    fx_.start(native_rows().data(), uint32_t(native_rows().size()));
    blast(fx_);
    bombable_door(fx_, 12, 22, 5, type);  // the last sample of the grid
    fx_.call(kBombCheck, kM1X1, GameFixture::Via::Jsl);
    EXPECT_EQ(fx_.wram8(0x7E0011), 9);
    EXPECT_EQ(fx_.wram8(0x7E012F), 0x1B);
    EXPECT_EQ(fx_.wram16(0x7E068E), 12 * 0x40 + 22);
    EXPECT_EQ(fx_.wram16(0x7E03B8), 0x1000 + 20 * 8);
    EXPECT_EQ(fx_.wram16(0x7E03BC), 0x0400 + 20 * 8);
    EXPECT_EQ(fx_.wram8(0x7E03BF), 3);
    EXPECT_EQ(fx_.wram8(0x7E000F), 0);
  }
}

TEST_F(BombCheck, FirstDoorTileEndsTheSearchEvenWhenNotBombable) {
  blast(fx_);
  fx_.wram8(attr(8, 20), 0xF2);
  fx_.wram16(0x7E1984, 0x002C);
  bombable_door(fx_, 10, 18, 5, 0x28);
  fx_.wram8(attr(12, 20), 0x62);
  fx_.call(kBombCheck, kM1X1, GameFixture::Via::Jsl);
  // Only the scratch: $04 = row x $40, $0F cleared.
  fx_.expect_wram_changes({{0x7E0004, 0x80}, {0x7E0005, 0x02}, {0x7E000F, 0x00}});
}

TEST_F(BombCheck, NothingInTheGridChangesOnlyTheScratch) {
  blast(fx_);
  fx_.wram8(attr(9, 20), 0x62);  // odd rows and columns are not sampled
  fx_.wram8(attr(10, 21), 0xF1);
  fx_.wram8(attr(10, 23), 0x62);
  fx_.call(kBombCheck, kM1X0, GameFixture::Via::Jsl);
  fx_.expect_wram_changes({{0x7E0004, 0x80}, {0x7E0005, 0x02}, {0x7E000F, 0x00}});
}

class LightenedHole : public BombCheck {
 protected:
  void SetUp() override {
    // Rooms $64 and $65 have empty secret lists.
    fx_.rom().put_bytes(0x01DB69 + 2 * 0x64, {0x00, 0xE9, 0x00, 0xE9});
    fx_.rom().put_bytes(0x01E900, {0xFF, 0xFF});
    BombCheck::SetUp();
  }
  // Four group parts in slots 0-3, each with its own replacement words.
  static void group(GameFixture &f) {
    for (uint16_t s = 0; s < 8; s += 2) {
      f.wram16(0x7E0500 + s, uint16_t(0x2020 + s / 2));
      f.wram16(0x7E0540 + s, uint16_t(0x0300 + 2 * s));
      for (uint16_t k = 0; k < 4; k++) f.wram16(0x7E0560 + 0x20 * k + s, uint16_t(0x0A00 + 0x10 * s + k));
    }
  }
};

TEST_F(LightenedHole, SpecialFloorDrawsTheHoleAndIsRecordedInRoom65) {
  for (const uint16_t room : {0x0065, 0x0064}) {
    SCOPED_TRACE(room);
    fx_.start(native_rows().data(), uint32_t(native_rows().size()));
    blast(fx_);
    group(fx_);
    fx_.wram16(0x7E00A0, room);
    fx_.wram16(0x7E0402, 0x0021);
    fx_.wram8(attr(8, 22), 0x62);
    fx_.call(kBombCheck, kM1X1, GameFixture::Via::Jsl);
    EXPECT_EQ(fx_.wram16(0x7E0402), room == 0x65 ? 0x1021 : 0x0021);
    EXPECT_EQ(fx_.wram8(0x7E012F), 0x1B);
    EXPECT_EQ(fx_.wram16(0x7E1000), 4 * 0x18);
    for (uint16_t s = 0; s < 8; s += 2)
      EXPECT_EQ(fx_.wram16(0x7E2000 + 0x0300 + 2 * s), 0x0A00 + 0x10 * s);
    EXPECT_EQ(fx_.wram16(0x7E042C), 0);
    EXPECT_EQ(fx_.wram16(0x7E0006), 0x5555);
    EXPECT_EQ(fx_.wram8(0x7E0011), 0);
  }
}

TEST_F(LightenedHole, MatchesTheInterpreter) {
  expect_same_as_interpreter(kLightenedHole, kM0X0, [](GameFixture &f) {
    group(f);
    f.wram16(0x7E00A0, 0x0065);
    f.wram16(0x7E0020, 0x0A00);
    f.wram16(0x7E0022, 0x0600);
    f.cpu().A = 0;
  }, GameFixture::Via::Jsl);
}

TEST_F(BombCheck, MatchesTheInterpreter) {
  for (const GameWidth w : {kM1X0, kM1X1}) {
    expect_same_as_interpreter(kBombCheck, w, [w](GameFixture &f) {
      blast(f);
      bombable_door(f, 10, 22, 3, 0x2A);
      f.set_width(w);
    }, GameFixture::Via::Jsl);
    expect_same_as_interpreter(kBombCheck, w, [w](GameFixture &f) {
      blast(f);
      f.set_width(w);
    }, GameFixture::Via::Jsl);
  }
}

}  // namespace
