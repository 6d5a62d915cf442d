// The searches for the tile on which a ledge hop north lands: straight north
// through the vertical probe, and diagonally through the hop code's search.
// Natively and against the interpreter running the same instructions; the
// probe, the swimming reset and the diagonal search are stand-ins, the speed
// tables invented.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/callee_log.h"
#include "support/game_fixture.h"
#include "support/movement_collision_code.h"

int Ruza_FindValidLandingTile_North_M0X0(CpuState *cpu);
int Ruza_FindValidLandingTile_North_M0X1(CpuState *cpu);
int Ruza_FindValidLandingTile_North_M1X0(CpuState *cpu);
int Ruza_FindValidLandingTile_North_M1X1(CpuState *cpu);
int Ruza_FindValidLandingTile_DiagonalNorth_M1X1(CpuState *cpu);

namespace {

using callee_log::Ret;

constexpr uint32_t kNorth = 0x07C36C, kDiagonal = 0x07C46D;
const DispatchEntry kRows[] = {
    {kNorth,
     {Ruza_FindValidLandingTile_North_M0X0, Ruza_FindValidLandingTile_North_M0X1,
      Ruza_FindValidLandingTile_North_M1X0, Ruza_FindValidLandingTile_North_M1X1},
     0},
    {kDiagonal, {nullptr, nullptr, nullptr, Ruza_FindValidLandingTile_DiagonalNorth_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

constexpr uint8_t kIdSwim = 1, kIdSearch = 2;
constexpr uint32_t kProbes = 0x7E1F60, kAcceptAt = 0x7E1F61, kSeenY = 0x7E1F70;

uint8_t speed_y(int i) { return uint8_t(0x10 + i); }
uint8_t altitude(int i) { return uint8_t(0x40 + i); }
uint8_t timer(int i) { return uint8_t(0x80 + i); }

void build(GameFixture &fx) {
  std::vector<uint8_t> north, diagonal;
  for (int t = 0; t < 3; t++) {
    for (int i = 0; i < 32; i++) north.push_back(t == 0 ? speed_y(i) : t == 1 ? altitude(i) : timer(i));
  }
  fx.rom().put_bytes(0x07C30C, north);
  for (int t = 0; t < 3; t++) {
    for (int i = 0; i < 32; i++) diagonal.push_back(uint8_t(0x20 * t + i + 1));
  }
  fx.rom().put_bytes(0x07C409, diagonal);
  fx.code(kNorth, movement_code::kLandingNorthSource);
  fx.code(kDiagonal, movement_code::kLandingDiagonalSource);
  // The vertical probe: records Y (at the caller's index width), counts its
  // calls and, at the accepting call, copies the four result bytes from
  // $1F62-$1F65; before it, only bits 4-6 and two points of deep water.
  fx.code(0x07CDCB, R"(
        STY $1F70
        SEP #$30
        INC $1F60
        LDA $1F60
        CMP $1F61
        BNE other
        LDA $1F62
        STA $0343
        LDA $1F63
        STA $035B
        LDA $1F64
        STA $0357
        LDA $1F65
        STA $0341
        RTS
other:  LDA #$70
        STA $0343
        LDA #$03
        STA $0341
        STZ $035B
        STZ $0357
        LDY #$99
        RTS
)");
  fx.code(0x07983A, callee_log::stub(kIdSwim, Ret::Rtl));
  // The diagonal search: hop_start = player_y, then the landing row from
  // $1F66, and scratch moves of the saved bytes.
  fx.code(0x078E7B, callee_log::stub(kIdSearch, Ret::Rts, R"(
        LDA $66
        STA $1F68
        LDA $28
        STA $1F69
        REP #$20
        LDA $20
        STA $32
        LDA $1F66
        STA $20
        LDA #$ABCD
        STA $22
        SEP #$20
        STZ $3E
)"));
  fx.start(kRows, kRowCount);
}

std::string same(GameFixture &fx, uint32_t pc, const std::function<void(GameFixture &)> &set_up,
                 GameWidth w = kM1X1) {
  const auto with_bank = [&set_up](GameFixture &f) {
    f.cpu().DB = 0x07;
    set_up(f);
  };
  std::string d = fx.compare_with_interpreter(pc, w, with_bank);
  if (fx.cycles() != fx.compared_native_cycles()) d += "cycles differ\n";
  return d;
}

TEST(LandingTileSearch, SourcesLieAtTheirAddresses) {
  EXPECT_EQ(movement_code::label_errors(movement_code::kLandingNorthSource, kNorth), "");
  EXPECT_EQ(movement_code::label_errors(movement_code::kLandingDiagonalSource, kDiagonal), "");
}

struct North {
  uint8_t accept_at;
  std::vector<uint8_t> results;  // $0343, $035B, $0357, $0341 at the accepting probe
  uint8_t direction;
};

TEST(LandingTileSearch, NorthStepsSixteenPixelsUntilAllPointsCanLand) {
  GameFixture fx;
  build(fx);
  const std::vector<North> cases = {
      {1, {0x07, 0, 0, 0}, 0}, {3, {0x01, 0x02, 0x04, 0x00}, 0}, {2, {0x07, 0, 0, 0}, 1},
      {2, {0x06, 0, 0, 0x01}, 0}, {15, {0x07, 0, 0, 0}, 0},      {16, {0x07, 0, 0, 0}, 1},
  };
  for (GameWidth w : {kM1X1, kM1X0}) {
    for (const North &c : cases) {
      SCOPED_TRACE(testing::Message() << "accept at " << int(c.accept_at) << " direction "
                                      << int(c.direction) << " width " << int(w));
      EXPECT_EQ(same(fx, kNorth,
                     [&](GameFixture &f) {
                       f.wram16(0x7E0020, 0x0345);
                       f.wram8(0x7E0066, c.direction);
                       f.wram8(0x7E0026, 0x5A);
                       f.wram8(kAcceptAt, c.accept_at);
                       f.wram_bytes(0x7E1F62, c.results);
                       f.wram8(0x7E0376, 0x11);
                       f.wram8(0x7E005E, 0x22);
                       f.wram8(0x7E0028, 0x33);
                     },
                     w),
                "");
      const uint16_t distance = uint16_t(16 * (c.accept_at + 1));
      const int index = (distance & 0xFF) >> 3;
      EXPECT_EQ(fx.wram8(kProbes), c.accept_at);
      EXPECT_EQ(fx.wram16(0x7E0020), 0x0345);
      EXPECT_EQ(fx.wram16(0x7E0032), distance);
      uint8_t speed = speed_y(index);
      if (c.direction == 0) speed = uint8_t(-speed);
      EXPECT_EQ(fx.wram8(0x7E0027), speed);
      EXPECT_EQ(fx.wram8(0x7E0028), 0);
      EXPECT_EQ(fx.wram8(0x7E0029), altitude(index));
      EXPECT_EQ(fx.wram8(0x7E02C7), altitude(index));
      EXPECT_EQ(fx.wram8(0x7E0046), timer(index));
      EXPECT_EQ(fx.wram8(0x7E004D), 2);
      EXPECT_EQ(fx.wram8(0x7E005D), 6);
      const bool deep = (c.results[3] & 7) != 0;
      EXPECT_EQ(callee_log::logged(fx), deep ? std::vector<uint8_t>{kIdSwim} : std::vector<uint8_t>{});
      EXPECT_EQ(fx.wram8(0x7E0345), deep ? 1 : 0);
      EXPECT_EQ(fx.wram8(0x7E0340), deep ? 0x5A : 0);
      EXPECT_EQ(fx.wram8(0x7E0376), deep ? 0x00 : 0x11);
      EXPECT_EQ(fx.wram8(0x7E005E), deep ? 0x00 : 0x22);
      EXPECT_EQ(fx.cpu().Y & 0xFF, index);
    }
  }
}

// With 16-bit index registers the first probe's Y takes the high byte of the
// stepped player_y from the accumulator; later probes run with 8-bit indexes.
TEST(LandingTileSearch, NorthWithSixteenBitIndexTakesTheAccumulatorsHighByte) {
  GameFixture fx;
  build(fx);
  EXPECT_EQ(same(fx, kNorth,
                 [&](GameFixture &f) {
                   f.wram16(0x7E0020, 0x0345);
                   f.wram8(0x7E0066, 1);
                   f.wram8(kAcceptAt, 1);
                   f.wram_bytes(0x7E1F62, {0x07, 0, 0, 0});
                 },
                 kM1X0),
            "");
  EXPECT_EQ(fx.wram16(kSeenY), 0x0302);
}

TEST(LandingTileSearch, DiagonalTakesTheSpeedsFromTheVerticalDistance) {
  GameFixture fx;
  build(fx);
  struct Case {
    uint8_t direction;
    uint16_t landing;  // player_y after the search, from 0x0300
  };
  const std::vector<Case> cases = {{2, 0x02D0}, {3, 0x02D0}, {1, 0x0280}, {0, 0x0308}, {2, 0x0300}};
  fx.rom().put8(0x07C409 + 0x40 + 0xFF, 0x5D);  // the altitude read of index $FF
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "direction " << int(c.direction) << " landing " << c.landing);
    EXPECT_EQ(same(fx, kDiagonal,
                   [&](GameFixture &f) {
                     f.wram16(0x7E0020, 0x0300);
                     f.wram16(0x7E0022, 0x0456);
                     f.wram8(0x7E003E, 0x77);
                     f.wram8(0x7E0066, c.direction);
                     f.wram16(0x7E1F66, c.landing);
                   }),
              "");
    const uint8_t index = uint8_t(uint16_t(0x0300 - c.landing) >> 3);
    // Unbounded: a landing south of the start reads on past the tables.
    const auto table = [&](int t) { return fx.rom().get8(uint32_t(0x07C409 + 0x20 * t + index)); };
    EXPECT_EQ(fx.wram8(0x7E1F68), 0);  // the search saw the up direction
    EXPECT_EQ(fx.wram8(0x7E1F69), c.direction == 2 ? 0xFF : 0x01);
    EXPECT_EQ(fx.wram16(0x7E0020), 0x0300);
    EXPECT_EQ(fx.wram16(0x7E0022), 0x0456);
    EXPECT_EQ(fx.wram8(0x7E003E), 0x77);
    EXPECT_EQ(fx.wram8(0x7E0066), 0);
    EXPECT_EQ(fx.wram8(0x7E0027), uint8_t(-table(0)));
    EXPECT_EQ(fx.wram8(0x7E0028), c.direction == 2 ? uint8_t(-table(1)) : table(1));
    EXPECT_EQ(fx.wram8(0x7E0029), table(2));
    EXPECT_EQ(fx.wram8(0x7E02C7), table(2));
    EXPECT_EQ(fx.wram8(0x7E005D), 0x0D);
    EXPECT_EQ(fx.cpu().X & 0xFF, c.direction);
  }
}

}  // namespace
