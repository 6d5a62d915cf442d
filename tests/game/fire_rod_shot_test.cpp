// The fire-rod shot: its spawner (slot, sound, start tile test, offsets and
// speeds, the burst at a wall start), its per-frame handler (flight with two
// tile probes and the torch test, the burst's large and small sprites, the end
// and the special fire) and the three-part drawing of the flying shot.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/revoze_toolkit.h"
#include "support/game_fixture.h"

int AncillaAdd_FireRodShot_M1X1(CpuState *cpu);
int Ancilla02_FireRodShot_M1X1(CpuState *cpu);
int FireShot_Draw_M1X1(CpuState *cpu);
int Ancilla_ReturnIfOutsideBounds_M1X0(CpuState *cpu);
int Ancilla_ReturnIfOutsideBounds_M1X1(CpuState *cpu);

namespace {

constexpr uint32_t kSpawn = 0x0880B3, kHandler = 0x0886D2, kDraw = 0x08877C, kBounds = 0x08862A,
                   kCaller = 0x089900;

const DispatchEntry kRows[] = {
    {kSpawn, {nullptr, nullptr, nullptr, AncillaAdd_FireRodShot_M1X1}, 0},
    {kBounds,
     {nullptr, nullptr, Ancilla_ReturnIfOutsideBounds_M1X0, Ancilla_ReturnIfOutsideBounds_M1X1},
     0},
    {kHandler, {nullptr, nullptr, nullptr, Ancilla02_FireRodShot_M1X1}, 0},
    {kDraw, {nullptr, nullptr, nullptr, FireShot_Draw_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// Invented ROM tables at $08:8040-$08:8072: offsets by direction, type-1 speeds
// by (sword level - 2) x 4 + direction, shot speeds, OAM bytes by type.
const char kSpawnTables[] =
    ".db $10,$F8,$00,$08\n.db $00,$FF,$00,$00\n.db $F0,$04,$0C,$FC\n.db $FF,$00,$00,$FF\n"
    ".db $11,$12,$13,$14,$21,$22,$23,$24,$31,$32,$33,$34\n"
    ".db $41,$42,$43,$44,$51,$52,$53,$54,$61,$62,$63,$64\n"
    ".db $00,$00,$D0,$30\n.db $C0,$40,$00,$00\n.db $0C,$08,$04\n";

// $08:80B3-$08:819E.
const char kSpawnCode[] =
    "STA $00\nLDY #$01\nJSL $0FF577\nBPL got\nLDA $00\nCMP #$01\nBEQ none\n"
    "LDX #$00\nJSL $07B0E9\nnone: BRL $816F\n"
    "got: PHB\nPHK\nPLB\nPHX\nLDA $00\nCMP #$01\nBEQ fill\nPHY\nLDA #$0E\nJSR $8007\nPLY\n"
    "fill: LDA $00\nSTA $0C4A,Y\nTAX\nLDA $806F,X\nSTA $0C90,Y\nLDA #$03\nSTA $0C68,Y\n"
    "LDA #$00\nSTA $0C54,Y\nSTA $0C5E,Y\nSTA $0280,Y\nSTA $028A,Y\n"
    "LDA $2F\nLSR A\nSTA $0C72,Y\nTAX\nPHY\nPHX\nTYX\nJSL $099DD3\nPLX\nPLY\nBCS wall\n"
    "LDA $22\nCLC\nADC $8040,X\nSTA $0C04,Y\nLDA $23\nADC $8044,X\nSTA $0C18,Y\n"
    "LDA $20\nCLC\nADC $8048,X\nSTA $0BFA,Y\nLDA $21\nADC $804C,X\nSTA $0C0E,Y\n"
    "LDA $0C4A,Y\nCMP #$01\nBNE shot\n"
    "LDA $7EF359\nSEC\nSBC #$02\nASL A\nASL A\nSTA $0F\nTXA\nCLC\nADC $0F\nTAX\n"
    "LDA $8050,X\nSTA $0C2C,Y\nLDA $805C,X\nSTA $0C22,Y\nBRA floor\n"
    "shot: LDA $8068,X\nSTA $0C2C,Y\nLDA $806C,X\nSTA $0C22,Y\n"
    "floor: LDA $00EE\nSTA $0C7C,Y\nLDA $0476\nSTA $03CA,Y\nPLX\nPLB\nRTL\n"
    "wall: LDA $0C4A,Y\nCMP #$01\nBNE burst\nLDA #$04\nSTA $0C4A,Y\nLDA #$07\nSTA $0C68,Y\n"
    "LDA #$10\nSTA $0C90,Y\nBRA done\n"
    "burst: LDA #$01\nSTA $0C54,Y\nLDA #$1F\nSTA $0C68,Y\nLDA #$08\nSTA $0C90,Y\n"
    "LDA #$2A\nJSR $8027\ndone: PLX\nPLB\nRTL\n";

// $08:86D2-$08:8858 with invented tables at $8759-$877B and $87E9-$87EB.
const char kHandlerCode[] =
    "LDA $0C54,X\nBEQ flying\nJMP $87EC\n"
    "flying: LDA $11\nBNE draw\nSTZ $0385,X\nJSR $9080\nJSR $908B\nJSR $8D68\nBCS hit\n"
    "LDA $0C72,X\nORA #$08\nSTA $0C72,X\nJSR $8981\nPHP\nLDA $03E4,X\nSTA $0385,X\nPLP\n"
    "BCS hit\nLDA $0C72,X\nORA #$0C\nSTA $0C72,X\nLDA $028A,X\nSTA $74\nJSR $8981\n"
    "PHP\nLDA $74\nSTA $028A,X\nPLP\nBCC advance\n"
    "hit: INC $0C54,X\nLDA #$1F\nSTA $0C68,X\nLDA #$08\nSTA $0C90,X\nLDA #$2A\nJSR $8027\n"
    "advance: INC $0C5E,X\nLDA $0C72,X\nAND #$F3\nSTA $0C72,X\n"
    "LDA $0385,X\nSTA $0333\nAND #$F0\nCMP #$C0\nBEQ torch\n"
    "LDA $03E4,X\nSTA $0333\nAND #$F0\nCMP #$C0\nBNE draw\n"
    "torch: PHX\nJSL $01F3EC\nPLX\ndraw: JSR $877C\nRTS\n"
    ".db $00,$08,$10,$00,$01,$09,$11,$00,$02,$0A,$12,$00,$03,$0B,$13,$00\n"
    ".db $00,$04,$FC,$00,$01,$05,$FD,$00,$02,$06,$FE,$00,$03,$07,$FF,$00\n"
    ".db $6A,$6B,$6C\n"
    // FireShot_Draw
    "JSR $862A\nLDA $0280,X\nBEQ steps\nLDA #$30\nTSB $04\n"
    "steps: LDA $0C5E,X\nAND #$0C\nSTA $02\nPHX\nLDX #$02\nLDY #$00\n"
    "part: STX $03\nTXA\nORA $02\nTAX\nLDA $00\nCLC\nADC $8759,X\nSTA ($90),Y\nINY\n"
    "LDA $01\nCLC\nADC $8769,X\nSTA ($90),Y\nINY\nLDX $03\nLDA $8779,X\nSTA ($90),Y\nINY\n"
    "LDA $04\nORA #$02\nSTA ($90),Y\nPHY\nTYA\nLSR A\nLSR A\nTAY\nLDA #$00\nSTA ($92),Y\nPLY\n"
    "INY\nDEX\nBPL part\nPLX\nRTS\n"
    // the burst's end
    "over: LDA $0C4A,X\nSTZ $0C4A,X\nCMP #$2F\nBEQ out\nLDA $8A\nCMP #$40\nBNE out\n"
    "LDA $03E4,X\nCMP #$43\nBEQ fire\nout: RTS\nfire: PHX\nJSL $099C4F\nPLX\nRTS\n"
    ".db $E1,$E2,$E3\n"
    // the burst
    "JSR $E1F9\nJSR $862A\nLDY #$00\nLDA $0C68,X\nBEQ over\nLSR A\nLSR A\nLSR A\nBEQ small\n"
    "TAX\nLDA $00\nSTA ($90),Y\nINY\nLDA $01\nSTA ($90),Y\nINY\nLDA $87E8,X\nSTA ($90),Y\nINY\n"
    "LDA $04\nORA #$02\nSTA ($90),Y\nLDA #$02\nSTA ($92)\nBRL $A752\n"
    "small: LDA #$00\nSTA ($92)\nINY\nSTA ($92),Y\nDEY\n"
    "LDA $00\nSTA ($90),Y\nINY\nLDA $01\nSEC\nSBC #$03\nSTA ($90),Y\nINY\nLDA #$A4\nSTA ($90),Y\n"
    "INY\nLDA $04\nORA #$02\nSTA ($90),Y\nINY\n"
    "LDA $00\nCLC\nADC #$08\nSTA ($90),Y\nINY\nLDA $01\nSEC\nSBC #$03\nSTA ($90),Y\nINY\n"
    "LDA #$A5\nSTA ($90),Y\nINY\nLDA $04\nORA #$02\nSTA ($90),Y\nRTS\n";

// $08:8622-$08:864D (the bounds test) with an invented priority table.
const char kBoundsCode[] =
    "out: PLA\nPLA\nSTZ $0C4A,X\nRTS\n.db $20,$30\n"
    "LDY $0C7C,X\nLDA $8628,Y\nSTA $04\nLDY $0C86,X\n"
    "LDA $0C04,X\nSEC\nSBC $E2\nCMP #$F4\nBCS out\nSTA $00\n"
    "LDA $0BFA,X\nSEC\nSBC $E8\nCMP #$F0\nBCS out\nSTA $01\nRTS\n";

// Stand-in callees, run by the interpreter on both sides of a comparison;
// each leaves a mark in $50-$5F or takes its result from there.
void stand_ins(GameFixture &fx) {
  // Ancilla_AllocInit: slot from $50 ($FF: none); X = $FF either way.
  fx.code(0x0FF577, "LDX #$FF\nLDA $50\nBPL ok\nLDY #$FF\nRTL\nok: TAY\nRTL\n");
  fx.code(0x07B0E9, "STX $51\nINC $52\nRTL\n");                  // Refund_Magic
  fx.code(0x088007, "STA $53\nRTS\n");                            // player-panned sound
  fx.code(0x088027, "STA $54\nSTX $55\nRTS\n");                   // Ancilla_Sfx2_Pan
  // Ancilla_CheckInitialTile_A: moves the slot's X to $77 and answers from $56.
  fx.code(0x099DD3, "LDA #$77\nSTA $0C04,X\nLDA $56\nLSR A\nRTL\n");
  fx.code(0x089080, "INC $0C04,X\nRTS\n");                        // Ancilla_MoveX
  fx.code(0x08908B, "INC $0BFA,X\nRTS\n");                        // Ancilla_MoveY
  fx.code(0x088D68, "LDA $57\nLSR A\nRTS\n");                     // sprite collision
  // Ancilla_CheckTileCollision: the first probe (bit 2 of the direction clear)
  // answers from $58/$59, the second from $5A/$5B and changes $028A,X.
  fx.code(0x088981,
          "LDA $0C72,X\nBIT #$04\nBNE second\nSTA $5C\nLDA $58\nSTA $03E4,X\nLDA $59\nLSR A\nRTS\n"
          "second: STA $5D\nINC $028A,X\nLDA $5A\nSTA $03E4,X\nLDA $5B\nLSR A\nRTS\n");
  fx.code(0x01F3EC, "LDA $0333\nSTA $5E\nRTL\n");                 // Dungeon_LightTorch
  fx.code(0x08E1F9, "INC $5F\nRTS\n");                            // basic sprite collision
  fx.code(0x099C4F, "LDA #$34\nSTA $0C4A\nRTL\n");                // the special fire
  fx.code(0x08A752, "LDX $0FA0\nRTS\n");
}

class FireRodShot : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(0x088040, kSpawnTables);
    fx_.code(kSpawn, kSpawnCode);
    fx_.code(kHandler, kHandlerCode);
    fx_.code(0x088622, kBoundsCode);
    stand_ins(fx_);
    // The ancilla loop's call (interpreted): the bounds test's exit returns
    // past the handler to here.
    fx_.code(kCaller, "JSR $86D2\nRTS\n");
    fx_.start(kRows, kRowCount);
  }
  GameFixture fx_;
};

// --- spawner ---------------------------------------------------------------

struct SpawnCase {
  const char *name;
  uint8_t type, slot, facing, sword, wall;
};

void spawn_set_up(GameFixture &f, const SpawnCase &c) {
  f.wram8(0x7E0050, c.slot);
  f.wram8(0x7E0056, c.wall);
  f.wram8(0x7E002F, c.facing);
  f.wram16(0x7E0022, 0x01F8);
  f.wram16(0x7E0020, 0x0304);
  f.wram8(0x7EF359, c.sword);
  f.wram8(0x7E00EE, 1);
  f.wram8(0x7E0476, 0x01);
  f.wram8(0x7E0C7C + 3, 0x5A);  // stale floor of slot 3
  f.cpu().DB = 0x7E;
  f.cpu().A = c.type;
  f.cpu().X = 0x33;
}

const SpawnCase kSpawnCases[] = {
    {"shot right", 2, 3, 6, 2, 0},
    {"shot up, carry out of the low byte", 2, 3, 0, 2, 0},
    {"bullet, sword 4", 1, 3, 4, 4, 0},
    {"bullet, sword 1 wraps", 1, 3, 2, 1, 0},
    {"no slot", 2, 0xFF, 2, 2, 0},
    {"no slot for a bullet", 1, 0xFF, 2, 2, 0},
    {"shot in a wall", 2, 3, 4, 2, 1},
    {"bullet in a wall", 1, 3, 4, 2, 1},
};

TEST_F(FireRodShot, SpawnerMatchesTheInterpreter) {
  for (const SpawnCase &c : kSpawnCases) {
    EXPECT_EQ(fx_.compare_with_interpreter(
                  kSpawn, kM1X1, [&c](GameFixture &f) { spawn_set_up(f, c); },
                  GameFixture::Via::Jsl),
              "")
        << c.name;
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << c.name;
  }
}

TEST_F(FireRodShot, SpawnedShotFliesFromItsOffset) {
  spawn_set_up(fx_, kSpawnCases[0]);  // facing right: direction 3
  fx_.call(kSpawn, kM1X1, GameFixture::Via::Jsl);
  fx_.expect_wram_changes({
      {0x7E0000, 0x02}, {0x7E0053, 0x0E},        // type; sound $0E
      {0x7E0C4A + 3, 0x02}, {0x7E0C90 + 3, 0x08},  // OAM bytes of type 2
      {0x7E0C68 + 3, 0x03}, {0x7E0C72 + 3, 0x03},
      {0x7E0C18 + 3, 0x02},                        // $01F8 + $0008 = $0200
      {0x7E0C0E + 3, 0x03},                        // $0304 + $FFFC = $0300
      {0x7E0C2C + 3, 0x30},
      {0x7E0C7C + 3, 0x01}, {0x7E03CA + 3, 0x01},
  });
  EXPECT_EQ(fx_.cpu().Y, 3);
  EXPECT_EQ(fx_.cpu().X, 0xFF);
  EXPECT_EQ(fx_.cpu().DB, 0x7E);
}

TEST_F(FireRodShot, NoSlotRefundsOnlyTheRod) {
  spawn_set_up(fx_, kSpawnCases[4]);
  fx_.call(kSpawn, kM1X1, GameFixture::Via::Jsl);
  fx_.expect_wram_changes({{0x7E0000, 0x02}, {0x7E0052, 0x01}});
  EXPECT_EQ(fx_.cpu().Y, 0xFF);

  spawn_set_up(fx_, kSpawnCases[5]);
  fx_.call(kSpawn, kM1X1, GameFixture::Via::Jsl);
  fx_.expect_wram_changes({{0x7E0000, 0x01}});
}

TEST_F(FireRodShot, WallStartBurstsInPlaceOrBecomesBeamHit) {
  spawn_set_up(fx_, kSpawnCases[6]);
  fx_.call(kSpawn, kM1X1, GameFixture::Via::Jsl);
  // Direction 2 is still in X at the sound call: the pan reads slot 2.
  fx_.expect_wram_changes({
      {0x7E0000, 0x02}, {0x7E0053, 0x0E}, {0x7E0054, 0x2A}, {0x7E0055, 0x02},
      {0x7E0C4A + 3, 0x02}, {0x7E0C90 + 3, 0x08}, {0x7E0C68 + 3, 0x1F},
      {0x7E0C54 + 3, 0x01}, {0x7E0C72 + 3, 0x02}, {0x7E0C04 + 3, 0x77},
  });

  fx_.start(kRows, kRowCount);
  spawn_set_up(fx_, kSpawnCases[7]);
  fx_.call(kSpawn, kM1X1, GameFixture::Via::Jsl);
  fx_.expect_wram_changes({
      {0x7E0000, 0x01}, {0x7E0C4A + 3, 0x04}, {0x7E0C90 + 3, 0x10},
      {0x7E0C68 + 3, 0x07}, {0x7E0C72 + 3, 0x02}, {0x7E0C04 + 3, 0x77},
  });
}

// --- handler ---------------------------------------------------------------

struct FrameCase {
  const char *name;
  uint8_t phase, submodule, sprite_hit, attr1, hit1, attr2, hit2, countdown, area, old_type;
  uint16_t x;  // ancilla X; the camera is at $0100
};

void frame_set_up(GameFixture &f, const FrameCase &c) {
  const uint8_t s = 5;
  f.cpu().DB = 0x08;
  f.cpu().X = s;
  f.wram8(0x7E0FA0, s);
  f.wram8(0x7E0C4A + s, c.old_type);
  f.wram8(0x7E0C54 + s, c.phase);
  f.wram8(0x7E0C5E + s, 0x07);
  f.wram8(0x7E0C68 + s, c.countdown);
  f.wram8(0x7E0C72 + s, 0x01);
  f.wram8(0x7E0C7C + s, 1);
  f.wram8(0x7E0280 + s, c.phase == 0 ? 1 : 0);
  f.wram8(0x7E028A + s, 0x09);
  f.wram8(0x7E03E4 + s, 0x43);
  f.wram16(0x7E00E2, 0x0100);
  f.wram16(0x7E00E8, 0x0200);
  f.wram8(0x7E0C04 + s, uint8_t(c.x));
  f.wram8(0x7E0C18 + s, uint8_t(c.x >> 8));
  f.wram8(0x7E0BFA + s, 0x40);
  f.wram8(0x7E0C0E + s, 0x02);
  f.wram8(0x7E0011, c.submodule);
  f.wram8(0x7E008A, c.area);
  f.wram8(0x7E0057, c.sprite_hit);
  f.wram8(0x7E0058, c.attr1);
  f.wram8(0x7E0059, c.hit1);
  f.wram8(0x7E005A, c.attr2);
  f.wram8(0x7E005B, c.hit2);
  f.wram16(0x7E0090, 0x0840);
  f.wram16(0x7E0092, 0x0A50);
}

const FrameCase kFrameCases[] = {
    {"flight, nothing hit", 0, 0, 0, 0x01, 0, 0x02, 0, 3, 0, 2, 0x0130},
    {"sprite hit", 0, 0, 1, 0x01, 0, 0x02, 0, 3, 0, 2, 0x0130},
    {"first probe hits a torch", 0, 0, 0, 0xC3, 1, 0x02, 0, 3, 0, 2, 0x0130},
    {"second probe finds a torch", 0, 0, 0, 0x10, 0, 0xCF, 1, 3, 0, 2, 0x0130},
    {"submodule: draw only", 0, 1, 0, 0xC3, 1, 0x02, 0, 3, 0, 2, 0x0130},
    {"flight off screen", 0, 0, 0, 0x01, 0, 0x02, 0, 3, 0, 2, 0x01F3},
    {"burst $1F", 1, 0, 0, 0, 0, 0, 0, 0x1F, 0, 2, 0x0130},
    {"burst 8", 1, 1, 0, 0, 0, 0, 0, 0x08, 0, 2, 0x0130},
    {"burst 7", 1, 0, 0, 0, 0, 0, 0, 0x07, 0, 2, 0x0130},
    {"burst 1", 2, 0, 0, 0, 0, 0, 0, 0x01, 0, 2, 0x0130},
    {"burst end, special fire", 1, 0, 0, 0, 0, 0, 0, 0, 0x40, 2, 0x0130},
    {"burst end, other area", 1, 0, 0, 0, 0, 0, 0, 0, 0x41, 2, 0x0130},
    {"burst end, type $2F", 1, 0, 0, 0, 0, 0, 0, 0, 0x40, 0x2F, 0x0130},
    {"burst off screen", 1, 0, 0, 0, 0, 0, 0, 0x10, 0, 2, 0x01F5},
};

TEST_F(FireRodShot, HandlerMatchesTheInterpreter) {
  for (const FrameCase &c : kFrameCases) {
    EXPECT_EQ(fx_.compare_with_interpreter(kCaller, kM1X1,
                                           [&c](GameFixture &f) { frame_set_up(f, c); }),
              "")
        << c.name;
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << c.name;
    EXPECT_EQ(fx_.cpu().X, 5) << c.name;
  }
}

TEST_F(FireRodShot, FlightProbesTwiceAndDrawsThreeParts) {
  frame_set_up(fx_, kFrameCases[0]);
  fx_.wram_bytes(0x7E0A50, {0xEE, 0xEE, 0xEE});
  fx_.call(kHandler, kM1X1);
  const uint8_t s = 5;
  // Moved to ($0131, $0241): screen ($31, $41); step 7 -> 8 picks offset row 8.
  fx_.expect_wram_changes({
      {0x7E0C04 + s, 0x31}, {0x7E0BFA + s, 0x41}, {0x7E0C5E + s, 0x08},
      {0x7E005C, 0x09}, {0x7E005D, 0x0D},              // directions of the two probes
      {0x7E03E4 + s, 0x02}, {0x7E0385 + s, 0x01}, {0x7E0333, 0x02},
      {0x7E0000, 0x31}, {0x7E0001, 0x41}, {0x7E0002, 0x08}, {0x7E0074, 0x09},
      {0x7E0004, 0x30},                                 // floor 1 bits, priority set
      {0x7E0840, 0x31 + 0x12}, {0x7E0841, 0x41 + 0xFE}, {0x7E0842, 0x6C}, {0x7E0843, 0x32},
      {0x7E0844, 0x31 + 0x0A}, {0x7E0845, 0x41 + 0x06}, {0x7E0846, 0x6B}, {0x7E0847, 0x32},
      {0x7E0848, 0x31 + 0x02}, {0x7E0849, 0x41 + 0x02}, {0x7E084A, 0x6A}, {0x7E084B, 0x32},
      {0x7E0A50, 0x00}, {0x7E0A51, 0x00}, {0x7E0A52, 0x00},
  });
  // $028A,X survives the second probe's change.
  EXPECT_EQ(fx_.wram8(0x7E028A + s), 0x09);
}

TEST_F(FireRodShot, OffScreenBurstIsFreedUndrawn) {
  frame_set_up(fx_, kFrameCases[13]);
  fx_.call(kCaller, kM1X1);
  fx_.expect_wram_changes({{0x7E005F, 0x01}, {0x7E0004, 0x30}, {0x7E0C4A + 5, 0x00}});
}

TEST_F(FireRodShot, SmallBurstDrawsThePair) {
  frame_set_up(fx_, kFrameCases[8]);
  fx_.wram_bytes(0x7E0A50, {0xEE, 0xEE});
  fx_.call(kHandler, kM1X1);
  fx_.expect_wram_changes({
      {0x7E005F, 0x01}, {0x7E0000, 0x30}, {0x7E0001, 0x40}, {0x7E0004, 0x30},
      {0x7E0840, 0x30}, {0x7E0841, 0x3D}, {0x7E0842, 0xA4}, {0x7E0843, 0x32},
      {0x7E0844, 0x38}, {0x7E0845, 0x3D}, {0x7E0846, 0xA5}, {0x7E0847, 0x32},
      {0x7E0A50, 0x00}, {0x7E0A51, 0x00},
  });
}

TEST_F(FireRodShot, LargeBurstTileFollowsTheCountdown) {
  const struct {
    uint8_t countdown, tile;
  } cases[] = {{0x1F, 0xE3}, {0x18, 0xE3}, {0x17, 0xE2}, {0x08, 0xE1}};
  for (const auto &c : cases) {
    fx_.start(kRows, kRowCount);
    FrameCase fc = kFrameCases[6];
    fc.countdown = c.countdown;
    frame_set_up(fx_, fc);
    fx_.cpu().X = 5;
    fx_.call(kHandler, kM1X1);
    EXPECT_EQ(fx_.wram8(0x7E0842), c.tile) << int(c.countdown);
    EXPECT_EQ(fx_.wram8(0x7E0843), 0x32);
    EXPECT_EQ(fx_.wram8(0x7E0A50), 0x02);
    EXPECT_EQ(fx_.wram8(0x7E0844), 0x00);  // one entry only
  }
}

TEST_F(FireRodShot, BurstEndFreesTheSlotAndMayStartTheSpecialFire) {
  frame_set_up(fx_, kFrameCases[10]);
  fx_.call(kHandler, kM1X1);
  fx_.expect_wram_changes({{0x7E005F, 0x01}, {0x7E0000, 0x30}, {0x7E0001, 0x40},
                           {0x7E0004, 0x30}, {0x7E0C4A + 5, 0x00}, {0x7E0C4A, 0x34}});

  fx_.start(kRows, kRowCount);
  frame_set_up(fx_, kFrameCases[12]);
  fx_.call(kHandler, kM1X1);
  fx_.expect_wram_changes({{0x7E005F, 0x01}, {0x7E0000, 0x30}, {0x7E0001, 0x40},
                           {0x7E0004, 0x30}, {0x7E0C4A + 5, 0x00}});
}

}  // namespace
