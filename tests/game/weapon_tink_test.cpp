// The weapon tink: its half-rate countdown, the OAM region it takes, the
// cancel when off screen, and its one-part and four-part pictures.
#include <gtest/gtest.h>

#include <cstdint>

#include "runtime/revoze_toolkit.h"
#include "support/game_fixture.h"

int Ancilla_WeaponTink_M1X1(CpuState *cpu);

namespace {

constexpr uint32_t kTink = 0x088F89;

const DispatchEntry kRows[] = {
    {kTink, {nullptr, nullptr, nullptr, Ancilla_WeaponTink_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// $08:8F81-$08:9074: the shared RTS, invented tiles ($8F82, by countdown 0-2)
// and attributes ($8F85, by floor), and the routine.
const char kCode[] =
    "done: RTS\n.db $A0,$A1,$A2\n.db $22,$34,$08,$0A\n"
    "LDA $0FAC\nBEQ done\nLDA #$02\nSTA $0FDC\nDEC $0FAF\nBPL alloc\nDEC $0FAC\nLDA #$01\n"
    "STA $0FAF\nalloc: LDA #$10\nLDY $0FB3\nBEQ ra\nLDY $0B68\nBNE rf\nJSL $0DBA8C\nBRA place\n"
    "rf: JSL $0DBA94\nBRA place\nra: JSL $0DBA80\n"
    "place: LDA $0FAD\nSEC\nSBC $E2\nCMP #$F8\nBCS cancel\nSTA $00\n"
    "LDA $0FAE\nSEC\nSBC $E8\nCMP #$F0\nBCS cancel\nSTA $01\n"
    "LDX $0B68\nLDA $0FAC\nCMP #$03\nBCC spark\n"
    "LDY #$00\nLDA $00\nSTA ($90),Y\nINY\nLDA $01\nSTA ($90),Y\nINY\n"
    "LDA $0FAC\nCMP #$09\nLDA #$80\nBCS big\nLDA #$92\nbig: STA ($90),Y\nINY\n"
    "LDA $088F85,X\nSTA ($90),Y\nLDA #$00\nSTA ($92)\nRTS\n"
    "cancel: STZ $0FAC\nRTS\n"
    "spark: LDY $0FAC\nLDA $8F82,Y\nLDY #$02\nSTA ($90),Y\nLDY #$06\nSTA ($90),Y\n"
    "LDY #$0A\nSTA ($90),Y\nLDY #$0E\nSTA ($90),Y\n"
    "LDA $00\nSEC\nSBC #$04\nLDY #$00\nSTA ($90),Y\nLDY #$08\nSTA ($90),Y\n"
    "LDA $00\nCLC\nADC #$04\nLDY #$04\nSTA ($90),Y\nLDY #$0C\nSTA ($90),Y\n"
    "LDA $01\nSEC\nSBC #$04\nLDY #$01\nSTA ($90),Y\nLDY #$05\nSTA ($90),Y\n"
    "LDA $01\nCLC\nADC #$04\nLDY #$09\nSTA ($90),Y\nLDY #$0D\nSTA ($90),Y\n"
    "LDA $088F85,X\nLDY #$03\nSTA ($90),Y\nORA #$40\nLDY #$07\nSTA ($90),Y\n"
    "ORA #$C0\nLDY #$0F\nSTA ($90),Y\nEOR #$40\nLDY #$0B\nSTA ($90),Y\n"
    "LDA #$00\nLDY #$03\nhigh: STA ($92),Y\nDEY\nBPL high\nRTS\n";

class WeaponTink : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(0x088F81, kCode);
    // OAM region stand-ins: ($90) = $0800 + Y, ($92) = $0A00 + Y, the byte
    // count in $5A. Region A: Y = 0; D: $40; F: $80.
    fx_.code(0x0DBA80, "LDY #$00\nBRA $BAA0\n");
    fx_.code(0x0DBA8C, "LDY #$40\nBRA $BAA0\n");
    fx_.code(0x0DBA94, "LDY #$80\nBRA $BAA0\n");
    fx_.code(0x0DBAA0, "STA $5A\nSTY $90\nSTY $92\nLDY #$08\nSTY $91\nLDY #$0A\nSTY $93\nRTL\n");
    fx_.start(kRows, kRowCount);
  }
  GameFixture fx_;
};

struct Case {
  const char *name;
  uint8_t countdown, half, order, floor, x, y;  // camera at ($1210, $0320)
};

void set_up(GameFixture &f, const Case &c) {
  f.cpu().DB = 0x08;
  f.wram8(0x7E0FAC, c.countdown);
  f.wram8(0x7E0FAF, c.half);
  f.wram8(0x7E0FB3, c.order);
  f.wram8(0x7E0B68, c.floor);
  f.wram8(0x7E0FAD, c.x);
  f.wram8(0x7E0FAE, c.y);
  f.wram16(0x7E00E2, 0x1210);
  f.wram16(0x7E00E8, 0x0320);
  f.wram_bytes(0x7E0A00, {0xEE, 0xEE, 0xEE, 0xEE});
}

const Case kCases[] = {
    {"no tink", 0, 1, 0, 0, 0x50, 0x60},
    {"placed, first call", 5, 1, 0, 0, 0x50, 0x60},
    {"placed, countdown lowered", 5, 0, 0, 1, 0x50, 0x60},
    {"large countdown", 9, 1, 1, 0, 0x50, 0x60},
    {"countdown 3 -> 2: spark", 3, 0, 1, 2, 0x50, 0x60},
    {"countdown 1 -> 0: spark", 1, 0, 0, 3, 0x50, 0x60},
    {"spark at the left edge wraps", 2, 1, 0, 0, 0x12, 0x60},
    {"off screen right", 4, 1, 0, 0, 0x08, 0x60},
    {"off screen below", 4, 1, 0, 0, 0x50, 0x10},
};

TEST_F(WeaponTink, MatchesTheInterpreter) {
  for (const Case &c : kCases) {
    EXPECT_EQ(fx_.compare_with_interpreter(kTink, kM1X1, [&c](GameFixture &f) { set_up(f, c); }),
              "")
        << c.name;
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << c.name;
  }
}

TEST_F(WeaponTink, NoTinkWritesNothing) {
  set_up(fx_, kCases[0]);
  fx_.call(kTink, kM1X1);
  fx_.expect_wram_changes({});
}

TEST_F(WeaponTink, SinglePartWhileTheCountdownIsHigh) {
  struct Row {
    uint8_t countdown, half, after, half_after, tile;
  };
  const Row rows[] = {{5, 1, 5, 0, 0x92}, {5, 0, 4, 1, 0x92}, {10, 0, 9, 1, 0x80},
                      {9, 0, 8, 1, 0x92}, {3, 1, 3, 0, 0x92}};
  for (const Row &r : rows) {
    fx_.start(kRows, kRowCount);
    set_up(fx_, {"", r.countdown, r.half, 0, 1, 0x50, 0x60});
    fx_.call(kTink, kM1X1);
    std::vector<std::pair<uint32_t, uint8_t>> want = {
        {0x7E0000, 0x40}, {0x7E0001, 0x40}, {0x7E005A, 0x10}, {0x7E0091, 0x08},
        {0x7E0093, 0x0A}, {0x7E0FDC, 0x02}, {0x7E0800, 0x40}, {0x7E0801, 0x40},
        {0x7E0802, r.tile}, {0x7E0803, 0x34}, {0x7E0A00, 0x00}};
    if (r.after != r.countdown) want.push_back({0x7E0FAC, r.after});
    want.push_back({0x7E0FAF, r.half_after});
    fx_.expect_wram_changes(want);
  }
}

TEST_F(WeaponTink, SparkMirrorsFourParts) {
  set_up(fx_, kCases[5]);  // countdown 1 -> 0, floor 3: attribute $0A
  fx_.call(kTink, kM1X1);
  const uint8_t want[16] = {0x3C, 0x3C, 0xA0, 0x0A, 0x44, 0x3C, 0xA0, 0x4A,
                            0x3C, 0x44, 0xA0, 0x8A, 0x44, 0x44, 0xA0, 0xCA};
  for (uint32_t i = 0; i < 16; ++i) EXPECT_EQ(fx_.wram8(0x7E0800 + i), want[i]) << i;
  for (uint32_t n = 0; n < 4; ++n) EXPECT_EQ(fx_.wram8(0x7E0A00 + n), 0x00) << n;
  EXPECT_EQ(fx_.wram8(0x7E0FAC), 0x00);
  EXPECT_EQ(fx_.wram8(0x7E0FAF), 0x01);
}

TEST_F(WeaponTink, SparkWrapsWithinEightBits) {
  set_up(fx_, kCases[6]);  // screen X 2: left parts at $FE
  fx_.call(kTink, kM1X1);
  EXPECT_EQ(fx_.wram8(0x7E0800), 0xFE);
  EXPECT_EQ(fx_.wram8(0x7E0804), 0x06);
  EXPECT_EQ(fx_.wram8(0x7E0802), 0xA2);
  for (uint32_t n = 0; n < 4; ++n) EXPECT_EQ(fx_.wram8(0x7E0A00 + n), 0x00) << n;
}

TEST_F(WeaponTink, OffScreenCancelsAfterTakingOam) {
  for (const Case &c : {kCases[7], kCases[8]}) {
    fx_.start(kRows, kRowCount);
    set_up(fx_, c);
    fx_.call(kTink, kM1X1);
    std::vector<std::pair<uint32_t, uint8_t>> want = {
        {0x7E005A, 0x10}, {0x7E0091, 0x08}, {0x7E0093, 0x0A},
        {0x7E0FAC, 0x00}, {0x7E0FAF, 0x00}, {0x7E0FDC, 0x02}};
    if (c.y == 0x10) want.insert(want.begin(), {0x7E0000, uint8_t(c.x - 0x10)});
    fx_.expect_wram_changes(want);
  }
}

TEST_F(WeaponTink, RegionFollowsOrderFlagAndFloor) {
  const struct {
    uint8_t order, floor, pointer_low;
  } rows[] = {{0, 0, 0x00}, {0, 2, 0x00}, {1, 0, 0x40}, {1, 2, 0x80}};
  for (const auto &r : rows) {
    fx_.start(kRows, kRowCount);
    set_up(fx_, {"", 5, 1, r.order, r.floor, 0x50, 0x60});
    fx_.wram8(0x7E0090, 0x77);
    fx_.call(kTink, kM1X1);
    EXPECT_EQ(fx_.wram8(0x7E0090), r.pointer_low) << int(r.order) << " " << int(r.floor);
  }
}

}  // namespace
