// The tile probes of the player's movement: the vertical and horizontal
// probes (three points), the two slope probes (two points), the probe of the
// four tiles round the player with its long entry, and the foot probe. A
// stand-in executor records each point (row, column, bit) and ORs the bit
// into tile_flags_59; the offset tables are invented.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "support/game_fixture.h"
#include "support/movement_collision_code.h"

int TileDetect_Movement_Y_M0X0(CpuState *cpu);
int TileDetect_Movement_Y_M0X1(CpuState *cpu);
int TileDetect_Movement_Y_M1X0(CpuState *cpu);
int TileDetect_Movement_Y_M1X1(CpuState *cpu);
int TileDetect_Movement_X_M0X0(CpuState *cpu);
int TileDetect_Movement_X_M0X1(CpuState *cpu);
int TileDetect_Movement_X_M1X0(CpuState *cpu);
int TileDetect_Movement_X_M1X1(CpuState *cpu);
int TileDetect_Movement_VerticalSlopes_M0X0(CpuState *cpu);
int TileDetect_Movement_VerticalSlopes_M0X1(CpuState *cpu);
int TileDetect_Movement_VerticalSlopes_M1X0(CpuState *cpu);
int TileDetect_Movement_VerticalSlopes_M1X1(CpuState *cpu);
int TileDetect_Movement_HorizontalSlopes_M0X0(CpuState *cpu);
int TileDetect_Movement_HorizontalSlopes_M0X1(CpuState *cpu);
int TileDetect_Movement_HorizontalSlopes_M1X0(CpuState *cpu);
int TileDetect_Movement_HorizontalSlopes_M1X1(CpuState *cpu);
int bank_07_CF0A_M1X1(CpuState *cpu);
int Player_TileDetectNearby_M0X0(CpuState *cpu);
int Player_TileDetectNearby_M0X1(CpuState *cpu);
int Player_TileDetectNearby_M1X0(CpuState *cpu);
int Player_TileDetectNearby_M1X1(CpuState *cpu);
int bank_07_CF7E_M1X1(CpuState *cpu);

namespace {

constexpr uint32_t kProbeY = 0x07CDCB, kProbeX = 0x07CE2A, kSlopesV = 0x07CE85,
                   kSlopesH = 0x07CEC9, kNearbyLong = 0x07CF0A, kNearby = 0x07CF12,
                   kFoot = 0x07CF7E;
const DispatchEntry kRows[] = {
    {kProbeY,
     {TileDetect_Movement_Y_M0X0, TileDetect_Movement_Y_M0X1, TileDetect_Movement_Y_M1X0,
      TileDetect_Movement_Y_M1X1},
     0},
    {kProbeX,
     {TileDetect_Movement_X_M0X0, TileDetect_Movement_X_M0X1, TileDetect_Movement_X_M1X0,
      TileDetect_Movement_X_M1X1},
     0},
    {kSlopesV,
     {TileDetect_Movement_VerticalSlopes_M0X0, TileDetect_Movement_VerticalSlopes_M0X1,
      TileDetect_Movement_VerticalSlopes_M1X0, TileDetect_Movement_VerticalSlopes_M1X1},
     0},
    {kSlopesH,
     {TileDetect_Movement_HorizontalSlopes_M0X0, TileDetect_Movement_HorizontalSlopes_M0X1,
      TileDetect_Movement_HorizontalSlopes_M1X0, TileDetect_Movement_HorizontalSlopes_M1X1},
     0},
    {kNearbyLong, {nullptr, nullptr, nullptr, bank_07_CF0A_M1X1}, 0},
    {kNearby,
     {Player_TileDetectNearby_M0X0, Player_TileDetectNearby_M0X1, Player_TileDetectNearby_M1X0,
      Player_TileDetectNearby_M1X1},
     0},
    {kFoot, {nullptr, nullptr, nullptr, bank_07_CF7E_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// Invented offset words, four per table (direction index 0, 2, 4, 6).
const std::vector<uint16_t> kOffsets = {
    0xFFF8, 0x0010, 0xFFFC, 0x0014,  // $CD7B along the axis
    0x0000, 0x0000, 0x0002, 0x0002,  // $CD83 point 1 across
    0x0007, 0x0007, 0x0008, 0x0008,  // $CD8B point 2
    0x000F, 0x000F, 0x000E, 0x000E,  // $CD93 point 3
    0x1111, 0x2222, 0x3333, 0x4444,  // $CD9B (not read)
    0xFFFF, 0x0011, 0xFFFD, 0x0013,  // $CDA3 slopes along
    0x0001, 0x0001, 0x0003, 0x0003,  // $CDAB slope point 1
    0x000C, 0x000C, 0x000D, 0x000D,  // $CDB3 slope point 2
};
uint16_t table(uint16_t base, int index) {
  return kOffsets[(base - 0xCD7B) / 2 + index / 2];
}

constexpr uint32_t kResets = 0x7E1F7F, kPoints = 0x7E1F80, kPointLog = 0x7E1F82;

void build(GameFixture &fx) {
  std::vector<uint8_t> bytes;
  for (uint16_t w : kOffsets) {
    bytes.push_back(uint8_t(w));
    bytes.push_back(uint8_t(w >> 8));
  }
  fx.rom().put_bytes(0x07CD7B, bytes);
  fx.code(kProbeY, movement_code::kProbeSource);
  // TileDetect_ResetState: counts its calls and clears scratch_0C.
  fx.code(0x07D798, "PHP\nSEP #$20\nINC $1F7F\nPLP\nSTZ $0C\nRTS");
  // TileDetection_Execute: logs the point and ORs its bit into tile_flags_59;
  // it changes Y as tile handlers may.
  fx.code(0x07D9D8, R"(
        PHP
        REP #$30
        LDX $1F80
        LDA $00
        STA $1F82,X
        LDA $02
        STA $1F84,X
        LDA $0A
        STA $1F86,X
        TSB $59
        TXA
        CLC
        ADC #$0006
        STA $1F80
        LDY #$BEEF
        PLP
        RTS
)");
  fx.start(kRows, kRowCount);
}

struct Point {
  uint16_t row, column, bit;
  bool operator==(const Point &o) const {
    return row == o.row && column == o.column && bit == o.bit;
  }
};
std::ostream &operator<<(std::ostream &os, const Point &p) {
  return os << "(" << std::hex << p.row << "," << p.column << "," << p.bit << ")";
}
std::vector<Point> points(const GameFixture &fx) {
  std::vector<Point> out;
  for (uint16_t at = 0; at < fx.wram16(kPoints); at += 6) {
    out.push_back({fx.wram16(kPointLog + at), fx.wram16(kPointLog + at + 2),
                   fx.wram16(kPointLog + at + 4)});
  }
  return out;
}

struct Player {
  uint16_t y, x, mask;
  uint8_t z = 0;
};
std::function<void(GameFixture &)> set_up(const Player &p, uint16_t y_register,
                                          uint8_t db = 0x07) {
  return [p, y_register, db](GameFixture &f) {
    f.cpu().DB = db;
    f.wram16(0x7E0020, p.y);
    f.wram16(0x7E0022, p.x);
    f.wram16(0x7E00EC, p.mask);
    f.wram8(0x7E0024, p.z);
    f.wram8(0x7E0025, 0x5A);
    f.wram16(0x7E0059, 0xA5C3);
    f.wram16(0x7E000C, 0xFFFF);
    f.cpu().Y = y_register;
    f.cpu().X = 0x0033;
  };
}

std::string same(GameFixture &fx, uint32_t pc, GameWidth w,
                 const std::function<void(GameFixture &)> &s,
                 GameFixture::Via via = GameFixture::Via::Jsr) {
  std::string d = fx.compare_with_interpreter(pc, w, s, via);
  if (fx.cycles() != fx.compared_native_cycles()) d += "cycles differ\n";
  return d;
}

uint16_t column(uint16_t x, uint16_t offset, uint16_t mask) {
  return uint16_t(uint16_t(x + offset) & mask) >> 3;
}
uint16_t row(uint16_t y, uint16_t offset, uint16_t mask) {
  return uint16_t(y + offset) & mask;
}

TEST(MovementTileProbes, SourceLiesAtItsAddresses) {
  EXPECT_EQ(movement_code::label_errors(movement_code::kProbeSource, kProbeY), "");
}

const std::vector<Player> kPlayers = {
    {0x0105, 0x00F3, 0x01F8}, {0x0003, 0x01FD, 0x01F8}, {0x0803, 0x0FFA, 0xFFF8}};

TEST(MovementTileProbes, ThreePointsAheadOnEachAxisAtEveryWidth) {
  GameFixture fx;
  build(fx);
  for (const Player &p : kPlayers) {
    for (int index : {0, 2, 4, 6}) {
      for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
        SCOPED_TRACE(testing::Message() << "y " << p.y << " x " << p.x << " index " << index
                                        << " width " << int(w));
        // Vertical: one row ahead, three columns.
        EXPECT_EQ(same(fx, kProbeY, w, set_up(p, uint16_t(index))), "");
        const uint16_t ahead = uint16_t(p.y + table(0xCD7B, index));
        const uint16_t r = ahead & p.mask;
        EXPECT_EQ(points(fx),
                  (std::vector<Point>{{r, column(p.x, table(0xCD83, index), p.mask), 1},
                                      {r, column(p.x, table(0xCD8B, index), p.mask), 2},
                                      {r, column(p.x, table(0xCD93, index), p.mask), 4}}));
        EXPECT_EQ(fx.wram16(0x7E0051), ahead);
        EXPECT_EQ(fx.wram16(0x7E0059), 0x0007);  // cleared, then the three bits
        EXPECT_EQ(fx.wram8(kResets), 1);
        EXPECT_EQ(fx.cpu().P & 0x30, 0x30);
        // Horizontal: one column ahead, three rows, two of them kept.
        EXPECT_EQ(same(fx, kProbeX, w, set_up(p, uint16_t(index))), "");
        const uint16_t c = column(p.x, table(0xCD7B, index), p.mask);
        EXPECT_EQ(points(fx),
                  (std::vector<Point>{{row(p.y, table(0xCD83, index), p.mask), c, 1},
                                      {row(p.y, table(0xCD8B, index), p.mask), c, 2},
                                      {row(p.y, table(0xCD93, index), p.mask), c, 4}}));
        EXPECT_EQ(fx.wram16(0x7E0051), uint16_t(p.y + table(0xCD8B, index)));
        EXPECT_EQ(fx.wram16(0x7E0053), uint16_t(p.y + table(0xCD93, index)));
        EXPECT_EQ(fx.cpu().P & 0x30, 0x30);
      }
    }
  }
}

TEST(MovementTileProbes, SlopeProbesTestTwoPoints) {
  GameFixture fx;
  build(fx);
  for (const Player &p : kPlayers) {
    for (int index : {0, 2, 4, 6}) {
      for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
        SCOPED_TRACE(testing::Message() << "y " << p.y << " index " << index << " width "
                                        << int(w));
        EXPECT_EQ(same(fx, kSlopesV, w, set_up(p, uint16_t(index))), "");
        const uint16_t r = row(p.y, table(0xCDA3, index), p.mask);
        EXPECT_EQ(points(fx),
                  (std::vector<Point>{{r, column(p.x, table(0xCDAB, index), p.mask), 1},
                                      {r, column(p.x, table(0xCDB3, index), p.mask), 2}}));
        EXPECT_EQ(fx.wram16(0x7E0051), 0);  // not written (cleared by the fixture's RAM)
        EXPECT_EQ(same(fx, kSlopesH, w, set_up(p, uint16_t(index))), "");
        const uint16_t c = column(p.x, table(0xCDA3, index), p.mask);
        EXPECT_EQ(points(fx),
                  (std::vector<Point>{{row(p.y, table(0xCDAB, index), p.mask), c, 1},
                                      {row(p.y, table(0xCDB3, index), p.mask), c, 2}}));
      }
    }
  }
}

// With 16-bit index registers the whole Y indexes the tables; a high byte in
// Y reaches other words (here the ROM's filler beyond the tables).
TEST(MovementTileProbes, SixteenBitIndexUsesTheWholeY) {
  GameFixture fx;
  build(fx);
  const Player p = kPlayers[0];
  EXPECT_EQ(same(fx, kProbeY, kM1X0, set_up(p, 0x0002)), "");
  const std::vector<Point> narrow = points(fx);
  EXPECT_EQ(same(fx, kProbeY, kM1X1, set_up(p, 0x0002)), "");
  EXPECT_EQ(points(fx), narrow);
  EXPECT_EQ(same(fx, kProbeY, kM1X0, set_up(p, 0x0102)), "");
  EXPECT_NE(points(fx), narrow);
}

TEST(NearbyTiles, FourCornersInTheirOrderAtEveryWidth) {
  GameFixture fx;
  build(fx);
  for (const Player &p : kPlayers) {
    for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
      SCOPED_TRACE(testing::Message() << "y " << p.y << " width " << int(w));
      EXPECT_EQ(same(fx, kNearby, w, set_up(p, 0x0055)), "");
      const uint16_t c1 = column(p.x, 0x0000, p.mask), c2 = column(p.x, 0x000F, p.mask);
      const uint16_t r1 = row(p.y, 0x0002, p.mask), r2 = row(p.y, 0x000E, p.mask);
      EXPECT_EQ(points(fx), (std::vector<Point>{{r1, c1, 8}, {r2, c1, 2}, {r1, c2, 4}, {r2, c2, 1}}));
      EXPECT_EQ(fx.wram8(0x7E0059), 0x0F);
      // A 16-bit accumulator clears $5A with tile_flags_59.
      EXPECT_EQ(fx.wram8(0x7E005A), (w == kM0X0 || w == kM0X1) ? 0x00 : 0xA5);
      EXPECT_EQ(fx.cpu().P & 0x30, 0x30);
    }
  }
}

TEST(NearbyTiles, LongEntryReadsTheTablesInBankSevenAndKeepsTheCallersBank) {
  GameFixture fx;
  build(fx);
  const Player p = kPlayers[0];
  EXPECT_EQ(same(fx, kNearbyLong, kM1X1, set_up(p, 0, 0x7E), GameFixture::Via::Jsl), "");
  EXPECT_EQ(fx.cpu().DB, 0x7E);
  const uint16_t c1 = column(p.x, 0x0000, p.mask);
  const uint16_t r1 = row(p.y, 0x0002, p.mask);
  ASSERT_EQ(points(fx).size(), 4u);
  EXPECT_EQ(points(fx)[0], (Point{r1, c1, 8}));
}

TEST(FootProbe, TwoPointsOnTheRowOfTheAltitude) {
  GameFixture fx;
  build(fx);
  for (uint8_t z : {0x00, 0x05, 0xFE, 0xFF}) {
    for (const Player &base : kPlayers) {
      Player p = base;
      p.z = z;
      SCOPED_TRACE(testing::Message() << "z " << int(z) << " y " << p.y);
      EXPECT_EQ(same(fx, kFoot, kM1X1, set_up(p, 0)), "");
      const uint16_t r = row(p.y, z == 0xFF ? 0 : z, p.mask);
      EXPECT_EQ(points(fx), (std::vector<Point>{{r, column(p.x, 0, p.mask), 1},
                                                {r, column(p.x, 8, p.mask), 2}}));
      EXPECT_EQ(fx.wram8(0x7E005A), 0xA5);  // one byte cleared
      EXPECT_EQ(fx.wram8(0x7E0025), 0x5A);
    }
  }
}

}  // namespace
