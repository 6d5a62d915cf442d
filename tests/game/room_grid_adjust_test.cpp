// The high bytes of the player, the camera and the camera bounds moved by the
// room-grid distance after spiral stairs, and placed in the reference room of
// a teleport door; against the interpreter running the same instructions.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/game_fixture.h"

int Dungeon_AdjustAfterSpiralStairs_M1X0(CpuState *cpu);
int Dungeon_AdjustAfterSpiralStairs_M1X1(CpuState *cpu);
int Dungeon_AdjustForTeleportDoors_M1X1(CpuState *cpu);

namespace {

const DispatchEntry kRows[] = {
    {0x02A2F0,
     {nullptr, nullptr, Dungeon_AdjustAfterSpiralStairs_M1X0, Dungeon_AdjustAfterSpiralStairs_M1X1},
     0},
    {0x02A37C, {nullptr, nullptr, nullptr, Dungeon_AdjustForTeleportDoors_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

constexpr uint32_t kStairs = 0x02A2F0, kTeleport = 0x02A37C;

// The player's and camera's high bytes, then the four bound high bytes, of
// each axis, in the order the routines add to them.
const std::vector<uint32_t> kXBytes = {0x7E0023, 0x7E00E3, 0x7E060D, 0x7E060F, 0x7E0609, 0x7E060B};
const std::vector<uint32_t> kYBytes = {0x7E0021, 0x7E00E9, 0x7E0605, 0x7E0607, 0x7E0601, 0x7E0603};

std::string add_delta_source(const std::vector<uint32_t> &bytes) {
  std::string s;
  char line[64];
  for (uint32_t a : bytes) {
    const bool dp = (a & 0xFFFF) < 0x100;
    snprintf(line, sizeof line,
             dp ? "LDA $%02X\nCLC\nADC $00\nSTA $%02X\n" : "LDA $%04X\nCLC\nADC $00\nSTA $%04X\n",
             a & 0xFFFF, a & 0xFFFF);
    s += line;
  }
  return s;
}

void load_image(GameFixture &fx) {
  fx.code(kStairs, "LDA $A2\nAND #$0F\nSTA $00\nLDA $A0\nAND #$0F\nSEC\nSBC $00\nASL A\nSTA $00\n" +
                       add_delta_source(kXBytes) +
                       "LDA $A2\nAND #$F0\nLSR A\nLSR A\nLSR A\nSTA $00\n"
                       "LDA $A0\nAND #$F0\nLSR A\nLSR A\nLSR A\nSTA $01\nSEC\nSBC $00\nSTA $00\n" +
                       add_delta_source(kYBytes) + "RTS\n");
  fx.code(kTeleport,
          "STY $00\nSTA $048E\nSTA $A2\nAND #$0F\nASL A\nSEC\nSBC $23\nCLC\nADC $00\nSTA $00\n" +
              add_delta_source(kXBytes) +
              "LDA $A2\nAND #$F0\nLSR A\nLSR A\nLSR A\nSEC\nSBC $21\nSTA $00\n" +
              add_delta_source(kYBytes) +
              "LDY #$00\nfill:\nLDA $21\nSTA $1A14,Y\nINY\nCPY #$14\nBNE fill\nRTS\n");
}

// Distinct starting values: $10 + 3 × i along each axis's list.
void fill_axes(GameFixture &fx) {
  for (size_t i = 0; i < kXBytes.size(); i++) {
    fx.wram8(kXBytes[i], uint8_t(0x10 + 3 * i));
    fx.wram8(kYBytes[i], uint8_t(0x40 + 3 * i));
  }
}

// Expected changes: every byte of an axis moved by its delta (those that end
// up unchanged are left out), plus the extra bytes given.
std::vector<std::pair<uint32_t, uint8_t>> moved(uint8_t dx, uint8_t dy,
                                                std::vector<std::pair<uint32_t, uint8_t>> extra) {
  for (size_t i = 0; i < kXBytes.size() && dx; i++)
    extra.emplace_back(kXBytes[i], uint8_t(0x10 + 3 * i + dx));
  for (size_t i = 0; i < kYBytes.size() && dy; i++)
    extra.emplace_back(kYBytes[i], uint8_t(0x40 + 3 * i + dy));
  return extra;
}

TEST(SpiralStairsAdjust, HighBytesMoveByTheGridDistance) {
  struct Case {
    uint16_t from, to;     // $A2 (low byte used), $A0
    uint8_t dx, dy, row2;  // deltas and twice the row of $A0
  };
  const Case cases[] = {
      {0x12, 0x0034, 0x04, 0x04, 0x06},  // right 2, down 2
      {0x34, 0x0012, 0xFC, 0xFC, 0x02},  // back: both wrap below
      {0x12, 0x0112, 0x00, 0x00, 0x02},  // only $A0's low byte counts
      {0x0F, 0x00F0, 0xE2, 0x1E, 0x1E},  // corner to corner
  };
  for (GameWidth width : {kM1X0, kM1X1})
    for (const Case &c : cases) {
      SCOPED_TRACE(testing::Message() << std::hex << "from " << c.from << " to " << c.to);
      GameFixture fx;
      load_image(fx);
      fx.start(kRows, kRowCount);
      fill_axes(fx);
      fx.wram8(0x7E00A2, uint8_t(c.from));
      fx.wram16(0x7E00A0, c.to);
      fx.wram16(0x7E0000, 0x5555);
      fx.call(kStairs, width);
      fx.expect_wram_changes(moved(c.dx, c.dy, {{0x7E0000, c.dy}, {0x7E0001, c.row2}}));
    }
}

TEST(SpiralStairsAdjust, MatchesTheInterpreter) {
  for (GameWidth width : {kM1X0, kM1X1})
    for (const auto &[from, to] : std::vector<std::pair<uint8_t, uint8_t>>{
             {0x12, 0x34}, {0x34, 0x12}, {0xFF, 0x00}, {0x57, 0x57}}) {
      GameFixture fx;
      load_image(fx);
      fx.start(kRows, kRowCount);
      const auto set_up = [from = from, to = to](GameFixture &g) {
        fill_axes(g);
        g.wram8(0x7E00A2, from);
        g.wram8(0x7E00A0, to);
        g.cpu().DB = 0x02;
      };
      EXPECT_EQ(fx.compare_with_interpreter(kStairs, width, set_up), "");
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
    }
}

TEST(TeleportDoorAdjust, PlayerPlacedInTheReferenceRoom) {
  struct Case {
    uint8_t room, side, x_hi, y_hi;
  };
  // Room $35: column 5, row 3; the door's side moves one unit across.
  const Case cases[] = {
      {0x35, 0x01, 0x0B, 0x06}, {0x35, 0xFF, 0x09, 0x06}, {0xF0, 0x01, 0x01, 0x1E}};
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message()
                 << std::hex << "room " << int(c.room) << " side " << int(c.side));
    GameFixture fx;
    load_image(fx);
    fx.start(kRows, kRowCount);
    fill_axes(fx);
    for (int i = 0; i < 0x50; i++) fx.wram8(0x7E1A00 + i, 0xEE);  // the four path columns
    fx.wram8(0x7E048E, 0x11);
    fx.wram8(0x7E00A2, 0x11);
    fx.cpu().A = c.room;
    fx.cpu().Y = c.side;
    fx.call(kTeleport, kM1X1);
    const uint8_t dx = uint8_t(c.x_hi - 0x10), dy = uint8_t(c.y_hi - 0x40);
    auto want = moved(dx, dy, {{0x7E048E, c.room}, {0x7E00A2, c.room}, {0x7E0000, dy}});
    for (int i = 0; i < 20; i++) want.emplace_back(0x7E1A14 + i, c.y_hi);
    fx.expect_wram_changes(want);
    EXPECT_EQ(fx.wram8(0x7E0023), c.x_hi);
    EXPECT_EQ(fx.wram8(0x7E0021), c.y_hi);
    EXPECT_EQ(fx.cpu().Y, 20);
  }
}

TEST(TeleportDoorAdjust, MatchesTheInterpreter) {
  for (const auto &[room, side] : std::vector<std::pair<uint8_t, uint8_t>>{
           {0x35, 0x01}, {0x35, 0xFF}, {0x00, 0xFF}, {0xEF, 0x01}}) {
    GameFixture fx;
    load_image(fx);
    fx.start(kRows, kRowCount);
    const auto set_up = [room = room, side = side](GameFixture &g) {
      fill_axes(g);
      g.cpu().DB = 0x02;
      g.cpu().A = room;
      g.cpu().Y = side;
    };
    EXPECT_EQ(fx.compare_with_interpreter(kTeleport, kM1X1, set_up), "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
  }
}

}  // namespace
