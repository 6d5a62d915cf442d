// The toggle-door lists: A / 2 appended at the list's write offset, at each
// entry width, and the block cycle counts of the routine form (LDX abs, LSR A,
// STA abs,X, INX, INX, STX abs, RTS: 28 cycles at 16 bits, 25 at 8 bits).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/asm816.h"
#include "support/game_fixture.h"

int RoomDraw_MarkDungeonToggleDoor_M0X0(CpuState *cpu);
int RoomDraw_MarkDungeonToggleDoor_M0X1(CpuState *cpu);
int RoomDraw_MarkDungeonToggleDoor_M1X0(CpuState *cpu);
int RoomDraw_MarkDungeonToggleDoor_M1X1(CpuState *cpu);
int RoomDraw_MarkLayerToggleDoor_M0X0(CpuState *cpu);
int RoomDraw_MarkLayerToggleDoor_M0X1(CpuState *cpu);
int RoomDraw_MarkLayerToggleDoor_M1X0(CpuState *cpu);
int RoomDraw_MarkLayerToggleDoor_M1X1(CpuState *cpu);

namespace {

const DispatchEntry kRows[] = {
    {0x01B092,
     {RoomDraw_MarkDungeonToggleDoor_M0X0, RoomDraw_MarkDungeonToggleDoor_M0X1,
      RoomDraw_MarkDungeonToggleDoor_M1X0, RoomDraw_MarkDungeonToggleDoor_M1X1},
     0},
    {0x01B09F,
     {RoomDraw_MarkLayerToggleDoor_M0X0, RoomDraw_MarkLayerToggleDoor_M0X1,
      RoomDraw_MarkLayerToggleDoor_M1X0, RoomDraw_MarkLayerToggleDoor_M1X1},
     0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// $01:B092-$01:B0AB.
const char kToggle[] =
    "dungeon: LDX $0450\nLSR A\nSTA $06D0,X\nINX\nINX\nSTX $0450\nRTS\n"
    "layer: LDX $044E\nLSR A\nSTA $06C0,X\nINX\nINX\nSTX $044E\nRTS\n"
    "after:\n";

struct Case {
  const char *what;
  uint32_t entry;
  GameWidth width;
  uint16_t offset_before, a;
  std::vector<std::pair<uint32_t, uint8_t>> changes;
  uint16_t a_after, x_after;
  bool carry;
  uint64_t cycles;
};

class ToggleDoors : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(0x01B092, kToggle);
    fx_.start(kRows, kRowCount);
  }
  static void set_up(GameFixture &f, const Case &c) {
    f.cpu().DB = 0x7E;
    f.set_width(c.width);
    f.cpu().A = c.a;
    f.cpu().X = 0x0033 & (c.width & 1 ? 0xFF : 0xFFFF);
    const uint16_t offset = c.entry == 0x01B092 ? 0x0450 : 0x044E;
    f.wram16(0x7E0000 + offset, c.offset_before);
  }
  GameFixture fx_;
};

TEST(ToggleDoorsLayout, Addresses) {
  Asm816 a(0x01B092);
  ASSERT_TRUE(a.assemble(kToggle)) << a.error();
  ASSERT_TRUE(a.finish()) << a.error();
  EXPECT_EQ(a.label("layer"), 0x01B09Fu);
  EXPECT_EQ(a.label("after"), 0x01B0ACu);
}

TEST_F(ToggleDoors, AppendsHalfTheValue) {
  const Case cases[] = {
      {"dungeon M0X0",
       0x01B092,
       kM0X0,
       0x0004,
       0x0243,
       {{0x7E0450, 0x06}, {0x7E06D4, 0x21}, {0x7E06D5, 0x01}},
       0x0121,
       0x0006,
       true,
       28},
      {"layer M1X1 fills the list",
       0x01B09F,
       kM1X1,
       0x000E,
       0x1284,
       {{0x7E044E, 0x10}, {0x7E06CE, 0x42}},
       0x1242,
       0x0010,
       false,
       25},
      {"layer M0X1 reads the low offset byte",
       0x01B09F,
       kM0X1,
       0x0302,
       0x8ACE,
       {{0x7E044E, 0x04}, {0x7E06C2, 0x67}, {0x7E06C3, 0x45}},
       0x4567,
       0x0004,
       false,
       26},
      {"dungeon M0X1 wraps the offset byte",
       0x01B092,
       kM0X1,
       0x00FE,
       0x0003,
       {{0x7E0450, 0x00}, {0x7E07CE, 0x01}},
       0x0001,
       0x0000,
       true,
       26},
      {"dungeon M1X0 keeps A's high byte",
       0x01B092,
       kM1X0,
       0x0100,
       0xABFF,
       {{0x7E0450, 0x02}, {0x7E07D0, 0x7F}},
       0xAB7F,
       0x0102,
       true,
       27},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    fx_.start(kRows, kRowCount);
    set_up(fx_, c);
    fx_.call(c.entry, c.width);
    fx_.expect_wram_changes(c.changes);
    EXPECT_EQ(fx_.cpu().A, c.a_after);
    EXPECT_EQ(fx_.cpu().X, c.x_after);
    EXPECT_EQ(bool(fx_.cpu().c), c.carry);
    EXPECT_EQ(fx_.cycles(), c.cycles);
    EXPECT_EQ(fx_.compare_with_interpreter(c.entry, c.width, [&](GameFixture &f) { set_up(f, c); }),
              "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

}  // namespace
