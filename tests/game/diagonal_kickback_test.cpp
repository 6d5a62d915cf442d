// The diagonal kickback: the horizontal then the vertical probe, the slope
// routines' corrections turned into the frame's movement, and the push from
// the four small tables when both axes met a slope. Natively and against the
// interpreter running the same instructions; the probes and slope routines
// are stand-ins, the push tables invented.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/callee_log.h"
#include "support/game_fixture.h"
#include "support/movement_collision_code.h"

int Ruza_HandleDiagonalKickback_M0X1(CpuState *cpu);
int Ruza_HandleDiagonalKickback_M1X1(CpuState *cpu);

namespace {

using callee_log::Ret;

constexpr uint32_t kKickback = 0x07CCAB;
const DispatchEntry kRows[] = {
    {kKickback,
     {nullptr, Ruza_HandleDiagonalKickback_M0X1, nullptr, Ruza_HandleDiagonalKickback_M1X1},
     0},
};

constexpr uint8_t kIdProbeX = 1, kIdSlopeX = 2, kIdProbeY = 3, kIdSlopeY = 4;

// Invented push tables $07:CC83, $CC8D, $CC97, $CCA1 (ten signed bytes each).
std::vector<uint8_t> push_tables() {
  std::vector<uint8_t> t;
  for (int table = 0; table < 4; table++) {
    for (int i = 0; i < 10; i++) t.push_back(uint8_t((table & 1 ? -1 : 1) * (i + 1 + 10 * table)));
  }
  return t;
}
const std::vector<uint8_t> kPush = push_tables();
int8_t push(int table, int index) { return int8_t(kPush[size_t(10 * table + index)]); }

void build(GameFixture &fx) {
  fx.rom().put_bytes(0x07CC83, kPush);
  fx.code(kKickback, movement_code::kKickbackSource);
  // Probes: record Y, set scratch_0C from $1F50 (horizontal) or $1F51.
  fx.code(0x07CE2A, callee_log::stub(kIdProbeX, Ret::Rts,
                                     "SEP #$30\nSTY $1F40\nLDA $1F50\nSTA $0C\nLDY #$99\n"));
  fx.code(0x07CDCB, callee_log::stub(kIdProbeY, Ret::Rts,
                                     "STY $1F41\nLDA $1F51\nSTA $0C\n"));
  // Slope routines: move by the word at $1F52 (x) or $1F56 (y) and store the
  // slope code at $1F54 or $1F58 when it is not 0.
  fx.code(0x07E112, callee_log::stub(kIdSlopeX, Ret::Rts, R"(
        REP #$20
        LDA $1F52
        CLC
        ADC $22
        STA $22
        SEP #$20
        LDA $1F54
        BEQ keepx
        STA $6B
keepx:
)"));
  fx.code(0x07E076, callee_log::stub(kIdSlopeY, Ret::Rts, R"(
        REP #$20
        LDA $1F56
        CLC
        ADC $20
        STA $20
        SEP #$20
        LDA $1F58
        BEQ keepy
        STA $6B
keepy:
)"));
  fx.start(kRows, 1);
}

struct Kick {
  uint8_t dy = 0x02, dx = 0xFE, probe_x = 0x01, probe_y = 0x04, flags = 0x00, code_x = 0x01,
          code_y = 0x02;
  int16_t move_x = 3, move_y = -1;
};
std::function<void(GameFixture &)> set_kick(const Kick &k) {
  return [k](GameFixture &f) {
    f.cpu().DB = 0x07;
    f.wram16(0x7E0020, 0x0340);
    f.wram16(0x7E0022, 0x0180);
    f.wram8(0x7E0024, 0x05);
    f.wram8(0x7E0030, k.dy);
    f.wram8(0x7E0031, k.dx);
    f.wram8(0x7E0032, 0x00);
    f.wram8(0x7E006B, k.flags);
    f.wram8(0x7E006C, 0x00);
    f.wram8(0x7E006D, 0x77);
    f.wram8(0x7E006E, 0x00);
    f.wram8(0x7E1F50, k.probe_x);
    f.wram8(0x7E1F51, k.probe_y);
    f.wram16(0x7E1F52, uint16_t(k.move_x));
    f.wram8(0x7E1F54, k.code_x);
    f.wram16(0x7E1F56, uint16_t(k.move_y));
    f.wram8(0x7E1F58, k.code_y);
  };
}

std::string same(GameFixture &fx, const Kick &k, GameWidth w = kM1X1) {
  std::string d = fx.compare_with_interpreter(kKickback, w, set_kick(k));
  if (fx.cycles() != fx.compared_native_cycles()) d += "cycles differ\n";
  return d;
}

TEST(DiagonalKickback, SourceLiesAtItsAddresses) {
  EXPECT_EQ(movement_code::label_errors(movement_code::kKickbackSource, kKickback), "");
}

TEST(DiagonalKickback, BothAxesInASlopePushThePlayer) {
  GameFixture fx;
  build(fx);
  struct Case {
    const char *what;
    Kick k;
  };
  Kick left;  // dx negative: the left probe; the slope moves x by +3
  Kick right;
  right.dx = 0x02;
  right.move_x = -3;
  right.dy = 0xFE;
  right.move_y = 2;
  Kick still_x;  // a nibble set before, the horizontal routine does not move
  still_x.flags = 0x04;
  still_x.move_x = 0;
  still_x.code_x = 0;
  Kick still_y;
  still_y.move_y = 0;
  still_y.code_y = 0;
  for (const Case &c : std::vector<Case>{{"left", left}, {"right", right}, {"x still", still_x},
                                         {"y still", still_y}}) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(same(fx, c.k), "");
    const int8_t cx = int8_t(c.k.move_x), cy = int8_t(c.k.move_y);
    const int push_x = cx < 0 ? push(1, -cx) : push(0, cx);
    const int push_y = cy < 0 ? push(3, -cy) : push(2, cy);
    EXPECT_EQ(callee_log::logged(fx),
              (std::vector<uint8_t>{kIdProbeX, kIdSlopeX, kIdProbeY, kIdSlopeY}));
    EXPECT_EQ(fx.wram8(0x7E1F40), (c.k.dx & 0x80) ? 4 : 6);
    EXPECT_EQ(fx.wram8(0x7E1F41), (c.k.dy & 0x80) ? 0 : 2);
    EXPECT_EQ(fx.wram8(0x7E0031), uint8_t(cx));
    EXPECT_EQ(fx.wram8(0x7E0030), uint8_t(cy));
    EXPECT_EQ(fx.wram16(0x7E0022), uint16_t(0x0180 + push_x));
    EXPECT_EQ(fx.wram16(0x7E0020), uint16_t(0x0340 + cy + push_y));
    const uint8_t code = c.k.code_y ? c.k.code_y : c.k.code_x ? c.k.code_x : c.k.flags;
    EXPECT_EQ(fx.wram8(0x7E006D), code);
    EXPECT_EQ(fx.wram8(0x7E006B), 0);
    EXPECT_EQ(fx.wram16(0x7E02DC), 0x0180);
    EXPECT_EQ(fx.wram16(0x7E02DE), 0x0340);
  }
}

TEST(DiagonalKickback, StopsEarlyAndClearsTheFlags) {
  GameFixture fx;
  build(fx);
  struct Case {
    const char *what;
    Kick k;
    std::vector<uint8_t> calls;
    uint16_t x;
    uint8_t dx;
  };
  Kick no_dy;
  no_dy.dy = 0;
  Kick no_dx;
  no_dx.dx = 0;
  Kick middle;
  middle.probe_x = 0x02;
  Kick no_slope_x;
  no_slope_x.code_x = 0;
  no_slope_x.move_x = 0;
  Kick y_gives_up;
  y_gives_up.probe_y = 0x02;
  const std::vector<Case> cases = {
      {"no vertical move", no_dy, {}, 0x0180, 0xFE},
      {"no horizontal move", no_dx, {}, 0x0180, 0x00},
      {"only the middle point", middle, {kIdProbeX}, 0x0180, 0xFE},
      {"the horizontal slope does not move", no_slope_x, {kIdProbeX, kIdSlopeX}, 0x0180, 0xFE},
      {"the vertical stage gives up", y_gives_up, {kIdProbeX, kIdSlopeX, kIdProbeY}, 0x0180,
       0x03},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(same(fx, c.k), "");
    EXPECT_EQ(callee_log::logged(fx), c.calls);
    EXPECT_EQ(fx.wram8(0x7E006D), 0);
    EXPECT_EQ(fx.wram8(0x7E006B), 0);
    EXPECT_EQ(fx.wram16(0x7E0022), c.x);
    EXPECT_EQ(fx.wram8(0x7E0031), c.dx);
    EXPECT_EQ(fx.wram16(0x7E0020), 0x0340);
  }
}

// Entered with a 16-bit accumulator the first stage works on words.
TEST(DiagonalKickback, SixteenBitEntryWorksOnWordsUntilTheProbe) {
  GameFixture fx;
  build(fx);
  Kick zero;
  zero.dy = 0;
  zero.dx = 0;
  EXPECT_EQ(same(fx, zero, kM0X1), "");
  EXPECT_EQ(fx.wram8(0x7E006E), 0);
  EXPECT_EQ(fx.cpu().P & 0x20, 0);  // returns with a 16-bit accumulator
  Kick both;
  EXPECT_EQ(same(fx, both, kM0X1), "");
  EXPECT_EQ(fx.wram8(0x7E02DE), 0x05);  // player_z
  EXPECT_EQ(fx.wram8(0x7E02DF), 0x03);
  EXPECT_EQ(fx.wram8(0x7E02E0), 0x80);  // player_x low
  EXPECT_EQ(fx.cpu().P & 0x20, 0x20);
  EXPECT_EQ(callee_log::logged(fx),
            (std::vector<uint8_t>{kIdProbeX, kIdSlopeX, kIdProbeY, kIdSlopeY}));
}

}  // namespace
