// Ice-rod sparkles: the spawner's six-frame rhythm and slot search, and the
// sparkle's handler (move, bounds, the shot's priority flag, the OAM region
// choice and its four parts).
#include <gtest/gtest.h>

#include <cstdint>

#include "runtime/revoze_toolkit.h"
#include "support/game_fixture.h"

int Ancilla13_IceRodSparkle_M1X1(CpuState *cpu);
int AncillaAdd_IceRodSparkle_M1X1(CpuState *cpu);
int Ancilla_ReturnIfOutsideBounds_M1X0(CpuState *cpu);
int Ancilla_ReturnIfOutsideBounds_M1X1(CpuState *cpu);

namespace {

constexpr uint32_t kSparkle = 0x088435, kSpawn = 0x0884C8, kBounds = 0x08862A,
                   kCaller = 0x089900;

const DispatchEntry kRows[] = {
    {kSparkle, {nullptr, nullptr, nullptr, Ancilla13_IceRodSparkle_M1X1}, 0},
    {kSpawn, {nullptr, nullptr, nullptr, AncillaAdd_IceRodSparkle_M1X1}, 0},
    {kBounds,
     {nullptr, nullptr, Ancilla_ReturnIfOutsideBounds_M1X0, Ancilla_ReturnIfOutsideBounds_M1X1},
     0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// $08:8405-$08:8514: invented part tables, the handler, the speed tables and
// the spawner.
const char kCode[] =
    ".db $00,$08,$00,$08,$01,$09,$01,$09,$02,$0A,$02,$0A,$03,$0B,$03,$0B\n"
    ".db $00,$00,$08,$08,$FF,$FF,$07,$07,$FE,$FE,$06,$06,$FD,$FD,$05,$05\n"
    ".db $80,$81,$82,$83,$84,$85,$86,$87,$88,$89,$8A,$8B,$8C,$8D,$8E,$8F\n"
    "LDA $0C68,X\nBNE move\nSTZ $0C4A,X\nmove: LDA $11\nBNE bounds\nJSR $9080\nJSR $908B\n"
    "bounds: JSR $862A\nLDY #$04\nfind: LDA $0C4A,Y\nCMP #$0B\nBEQ shot\nDEY\nBPL find\n"
    "shot: LDA $0280,Y\nBEQ alloc\nLDA #$30\nTSB $04\n"
    "alloc: LDA #$10\nLDY $0FB3\nBEQ ra\nLDY $0C7C,X\nBNE re\nJSL $0DBA8C\nBRA draw\n"
    "re: JSL $0DBA90\nBRA draw\nra: JSL $0DBA80\n"
    "draw: LDY #$00\nLDA #$03\nSTA $05\nLDA $0C68,X\nAND #$1C\nSTA $06\nPHX\n"
    "part: LDA $05\nORA $06\nTAX\nLDA $00\nCLC\nADC $8405,X\nSTA ($90),Y\nINY\n"
    "LDA $01\nCLC\nADC $8415,X\nSTA ($90),Y\nINY\nLDA $8425,X\nSTA ($90),Y\nINY\n"
    "LDA $04\nORA #$04\nSTA ($90),Y\nINY\nPHY\nTYA\nSEC\nSBC #$04\nLSR A\nLSR A\nTAY\n"
    "LDA #$00\nSTA ($92),Y\nPLY\nDEC $05\nBPL part\nPLX\nRTS\n"
    ".db $F0,$10,$00,$00\n.db $00,$00,$E0,$20\n"
    "LDA $11\nBNE done\nDEC $0BF0,X\nBPL done\nLDA #$05\nSTA $0BF0,X\nLDY #$09\n"
    "free: LDA $0C4A,Y\nBEQ found\nDEY\nBPL free\ndone: RTS\n"
    "found: LDA #$13\nSTA $0C4A,Y\nLDA #$0F\nSTA $0C68,Y\nPHX\nLDA $0C72,X\nTAX\n"
    "LDA $84C4,X\nSTA $0C2C,Y\nLDA $84C0,X\nSTA $0C22,Y\nPLX\n"
    "LDA $0C04,X\nSTA $0C04,Y\nLDA $0BFA,X\nSTA $0BFA,Y\nLDA $0C7C,X\nSTA $0C7C,Y\n"
    "LDA #$00\nSTA $0C90,Y\nRTS\n";

// $08:8622-$08:864D (the bounds test) with an invented priority table.
const char kBoundsCode[] =
    "out: PLA\nPLA\nSTZ $0C4A,X\nRTS\n.db $20,$10\n"
    "LDY $0C7C,X\nLDA $8628,Y\nSTA $04\nLDY $0C86,X\n"
    "LDA $0C04,X\nSEC\nSBC $E2\nCMP #$F4\nBCS out\nSTA $00\n"
    "LDA $0BFA,X\nSEC\nSBC $E8\nCMP #$F0\nBCS out\nSTA $01\nRTS\n";

class IceRodSparkle : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(0x088405, kCode);
    fx_.code(0x088622, kBoundsCode);
    // The ancilla loop's call (interpreted): the bounds test's exit returns
    // past the handler to here.
    fx_.code(kCaller, "JSR $8435\nRTS\n");
    fx_.code(0x089080, "INC $0C04,X\nRTS\n");  // Ancilla_MoveX stand-in
    fx_.code(0x08908B, "INC $0BFA,X\nRTS\n");  // Ancilla_MoveY stand-in
    // OAM region stand-ins: ($90) = $0800 + Y, ($92) = $0A00 + Y, the byte
    // count in $5A. Region A: Y = 0; D: $40; E: $80.
    fx_.code(0x0DBA80, "LDY #$00\nBRA $BA94\n");
    fx_.code(0x0DBA8C, "LDY #$40\nBRA $BA94\n");
    fx_.code(0x0DBA90, "LDY #$80\nBRA $BA94\nJMP $D000\n");
    fx_.code(0x0DD000, "STA $5A\nSTY $90\nSTY $92\nLDY #$08\nSTY $91\nLDY #$0A\nSTY $93\nRTL\n");
    fx_.start(kRows, kRowCount);
  }
  GameFixture fx_;
};

struct SparkleCase {
  const char *name;
  uint8_t countdown, submodule, shot_slot, shot_flag, order, floor;
  uint16_t x;  // camera X $0100
};

void sparkle_set_up(GameFixture &f, const SparkleCase &c) {
  const uint8_t s = 7;
  f.cpu().DB = 0x08;
  f.cpu().X = s;
  f.wram8(0x7E0C4A + s, 0x13);
  f.wram8(0x7E0C68 + s, c.countdown);
  f.wram8(0x7E0C7C + s, c.floor);
  f.wram8(0x7E0C04 + s, uint8_t(c.x));
  f.wram8(0x7E0C18 + s, uint8_t(c.x >> 8));
  f.wram8(0x7E0BFA + s, 0x60);
  f.wram8(0x7E0C0E + s, 0x02);
  f.wram16(0x7E00E2, 0x0100);
  f.wram16(0x7E00E8, 0x0200);
  f.wram8(0x7E0011, c.submodule);
  f.wram8(0x7E0FB3, c.order);
  f.wram8(0x7E0C4A + 4, 0x0C);  // not the shot
  if (c.shot_slot != 0xFF) f.wram8(0x7E0C4A + c.shot_slot, 0x0B);
  f.wram8(0x7E0280 + (c.shot_slot == 0xFF ? 0xFF : c.shot_slot), c.shot_flag);
}

const SparkleCase kSparkleCases[] = {
    {"fresh, shot in slot 2 with priority", 0x0F, 0, 2, 1, 0, 0, 0x0150},
    {"countdown 0 frees and still draws", 0x00, 0, 0, 0, 0, 0, 0x0150},
    {"submodule: no move", 0x09, 1, 3, 0, 0, 1, 0x0150},
    {"no shot: $037F decides", 0x05, 0, 0xFF, 1, 0, 0, 0x0150},
    {"region D (floor 0)", 0x0C, 0, 1, 0, 1, 0, 0x0150},
    {"region E (floor 1)", 0x0B, 0, 1, 0, 1, 1, 0x0150},
    {"off screen", 0x0F, 0, 2, 0, 0, 0, 0x01F3},
};

TEST_F(IceRodSparkle, HandlerMatchesTheInterpreter) {
  for (const SparkleCase &c : kSparkleCases) {
    EXPECT_EQ(fx_.compare_with_interpreter(kCaller, kM1X1,
                                           [&c](GameFixture &f) { sparkle_set_up(f, c); }),
              "")
        << c.name;
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << c.name;
    EXPECT_EQ(fx_.cpu().X, 7) << c.name;
  }
}

TEST_F(IceRodSparkle, HandlerDrawsFourPartsOfTheCountdownsFrame) {
  sparkle_set_up(fx_, kSparkleCases[0]);
  fx_.wram_bytes(0x7E0A00, {0xEE, 0xEE, 0xEE, 0xEE});
  fx_.call(kSparkle, kM1X1);
  // Moved to ($0151, $0261): screen ($51, $61); countdown $0F: frame offset 12.
  fx_.expect_wram_changes({
      {0x7E0C04 + 7, 0x51}, {0x7E0BFA + 7, 0x61},
      {0x7E0000, 0x51}, {0x7E0001, 0x61}, {0x7E0004, 0x30}, {0x7E0005, 0xFF},
      {0x7E0006, 0x0C}, {0x7E005A, 0x10}, {0x7E0091, 0x08}, {0x7E0093, 0x0A},
      {0x7E0800, 0x51 + 0x0B}, {0x7E0801, 0x61 + 0x05}, {0x7E0802, 0x8F}, {0x7E0803, 0x34},
      {0x7E0804, 0x51 + 0x03}, {0x7E0805, 0x61 + 0x05}, {0x7E0806, 0x8E}, {0x7E0807, 0x34},
      {0x7E0808, 0x51 + 0x0B}, {0x7E0809, 0x61 + 0xFD}, {0x7E080A, 0x8D}, {0x7E080B, 0x34},
      {0x7E080C, 0x51 + 0x03}, {0x7E080D, 0x61 + 0xFD}, {0x7E080E, 0x8C}, {0x7E080F, 0x34},
      {0x7E0A00, 0x00}, {0x7E0A01, 0x00}, {0x7E0A02, 0x00}, {0x7E0A03, 0x00},
  });
}

TEST_F(IceRodSparkle, OffScreenSparkleIsFreedUndrawn) {
  sparkle_set_up(fx_, kSparkleCases[6]);
  fx_.call(kCaller, kM1X1);
  // Moved to ($01F4, $0261): screen X $F4 is outside.
  fx_.expect_wram_changes({{0x7E0C04 + 7, 0xF4}, {0x7E0BFA + 7, 0x61}, {0x7E0004, 0x20},
                           {0x7E0C4A + 7, 0x00}});
}

TEST_F(IceRodSparkle, OamRegionFollowsOrderFlagAndFloor) {
  const struct {
    uint8_t order, floor, pointer_low;
  } cases[] = {{0, 0, 0x00}, {0, 1, 0x00}, {1, 0, 0x40}, {2, 1, 0x80}};
  for (const auto &c : cases) {
    fx_.start(kRows, kRowCount);
    SparkleCase sc = kSparkleCases[4];
    sc.order = c.order;
    sc.floor = c.floor;
    sparkle_set_up(fx_, sc);
    fx_.wram8(0x7E0090, 0x77);
    fx_.call(kSparkle, kM1X1);
    EXPECT_EQ(fx_.wram8(0x7E0090), c.pointer_low) << int(c.order) << " " << int(c.floor);
    EXPECT_EQ(fx_.wram8(0x7E005A), 0x10);
  }
}

struct SpawnCase {
  const char *name;
  uint8_t submodule, countdown;
  uint8_t busy_from;  // slots busy_from..9 are taken
};

void spawn_set_up(GameFixture &f, const SpawnCase &c) {
  const uint8_t shot = 2;
  f.cpu().DB = 0x08;
  f.cpu().X = shot;
  f.wram8(0x7E0011, c.submodule);
  f.wram8(0x7E0BF0 + shot, c.countdown);
  for (int s = 0; s < 10; ++s) {
    f.wram8(0x7E0C4A + s, s >= c.busy_from || s == shot ? 0x0B : 0x00);
  }
  f.wram8(0x7E0C72 + shot, 3);
  f.wram8(0x7E0C04 + shot, 0x9A);
  f.wram8(0x7E0BFA + shot, 0x4B);
  f.wram8(0x7E0C18 + shot, 0x01);
  f.wram8(0x7E0C7C + shot, 1);
  for (int s = 0; s < 10; ++s) f.wram8(0x7E0C90 + s, 0x0C);
}

const SpawnCase kSpawnCases[] = {
    {"submodule", 1, 0, 10},
    {"countdown 1 -> 0", 0, 1, 10},
    {"countdown 0: slot 9", 0, 0, 10},
    {"slots 8-9 busy: slot 7", 0, 0, 8},
    {"all busy", 0, 0, 0},
};

TEST_F(IceRodSparkle, SpawnerMatchesTheInterpreter) {
  for (const SpawnCase &c : kSpawnCases) {
    EXPECT_EQ(fx_.compare_with_interpreter(kSpawn, kM1X1,
                                           [&c](GameFixture &f) { spawn_set_up(f, c); }),
              "")
        << c.name;
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << c.name;
  }
}

TEST_F(IceRodSparkle, SpawnerPlacesInTheHighestFreeSlot) {
  spawn_set_up(fx_, kSpawnCases[3]);
  fx_.call(kSpawn, kM1X1);
  fx_.expect_wram_changes({
      {0x7E0BF0 + 2, 0x05}, {0x7E0C4A + 7, 0x13}, {0x7E0C68 + 7, 0x0F},
      {0x7E0C2C + 7, 0x20}, {0x7E0C04 + 7, 0x9A},
      {0x7E0BFA + 7, 0x4B}, {0x7E0C7C + 7, 0x01}, {0x7E0C90 + 7, 0x00},
  });
  EXPECT_EQ(fx_.cpu().Y, 7);
  EXPECT_EQ(fx_.cpu().X, 2);
}

TEST_F(IceRodSparkle, SpawnerCountsDownAndStandsStillInSubmodules) {
  spawn_set_up(fx_, kSpawnCases[1]);
  fx_.call(kSpawn, kM1X1);
  fx_.expect_wram_changes({{0x7E0BF0 + 2, 0x00}});

  spawn_set_up(fx_, kSpawnCases[0]);
  fx_.call(kSpawn, kM1X1);
  fx_.expect_wram_changes({});

  spawn_set_up(fx_, kSpawnCases[4]);
  fx_.call(kSpawn, kM1X1);
  fx_.expect_wram_changes({{0x7E0BF0 + 2, 0x05}});
  EXPECT_EQ(fx_.cpu().Y, 0xFF);
}

}  // namespace
