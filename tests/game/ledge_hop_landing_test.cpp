// The ledge-hop landing searches (sideways: the column search along X and the
// row probe along Y; diagonal) and the diagonal hop up: natively and against
// the interpreter running the same instructions. The tile-probe stand-ins
// fill the flag bytes from invented per-position tables in work RAM ($7E:1E00
// landing categories, $7E:1E20 deep water, indexed by the probed coordinate's
// low byte / 16), so each step of a search sees its own tiles.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/asm816.h"
#include "support/callee_log.h"
#include "support/game_fixture.h"

int Ruza_HoppingHorizontally_FindTile_Y_M0X0(CpuState *cpu);
int Ruza_HoppingHorizontally_FindTile_Y_M0X1(CpuState *cpu);
int Ruza_HoppingHorizontally_FindTile_Y_M1X0(CpuState *cpu);
int Ruza_HoppingHorizontally_FindTile_Y_M1X1(CpuState *cpu);
int Ruza_SetToDeepWater_M1X0(CpuState *cpu);
int Ruza_SetToDeepWater_M1X1(CpuState *cpu);
int Ruza_HoppingHorizontally_FindTile_X_M0X1(CpuState *cpu);
int Ruza_HoppingHorizontally_FindTile_X_M1X1(CpuState *cpu);
int RuzaState_HoppingDiagonallyUpOW_M1X1(CpuState *cpu);
int RuzaHop_FindLandingSpotDiagonallyDown_M0X1(CpuState *cpu);
int RuzaHop_FindLandingSpotDiagonallyDown_M1X1(CpuState *cpu);

namespace {

using callee_log::Ret;
using Changes = std::vector<std::pair<uint32_t, uint8_t>>;

constexpr uint32_t kFindY = 0x078B9B, kDeepWater = 0x078C44, kFindX = 0x078D2B;
constexpr uint32_t kDiagUp = 0x078DC6, kDiagSearch = 0x078E7B;
constexpr uint32_t kLand = 0x7E1E00, kDeep = 0x7E1E20;
constexpr uint8_t kIdProbeX = 1, kIdProbeY = 2, kIdResetAccel = 3, kIdSwimReset = 4,
                  kIdChangeZ = 5, kIdMove = 6, kIdSplash = 7, kIdSound = 8;
constexpr uint32_t kSeenProbeY = 0x7E1F70;  // Y handed to the last probe (two bytes)
constexpr uint32_t kAltitudeAfterMove = 0x7E1F72, kStateAfterLanding = 0x7E1F73,
                   kSeenSound = 0x7E1F74;

const DispatchEntry kRows[] = {
    {kFindY,
     {Ruza_HoppingHorizontally_FindTile_Y_M0X0, Ruza_HoppingHorizontally_FindTile_Y_M0X1,
      Ruza_HoppingHorizontally_FindTile_Y_M1X0, Ruza_HoppingHorizontally_FindTile_Y_M1X1},
     0},
    {kDeepWater, {nullptr, nullptr, Ruza_SetToDeepWater_M1X0, Ruza_SetToDeepWater_M1X1}, 0},
    {kFindX,
     {nullptr, Ruza_HoppingHorizontally_FindTile_X_M0X1, nullptr,
      Ruza_HoppingHorizontally_FindTile_X_M1X1},
     0},
    {kDiagUp, {nullptr, nullptr, nullptr, RuzaState_HoppingDiagonallyUpOW_M1X1}, 0},
    {kDiagSearch,
     {nullptr, RuzaHop_FindLandingSpotDiagonallyDown_M0X1, nullptr,
      RuzaHop_FindLandingSpotDiagonallyDown_M1X1},
     0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// $07:8B9B-$07:8C58 (the Y search runs on into Ruza_SetToDeepWater).
const char *kFindYSource = R"(
        LDA $21
        STA $33
        LDA $20
        STA $32
        SEC
        SBC $3E
        STA $30
        LDA $66
        ASL A
        TAY
        PHP
        REP #$20
        LDA $20
        CLC
        ADC $8AC9,Y
        STA $20
        PLP
        .a8
        JSR $CDCB
        LDA $0343
        ORA $035B
        ORA $0357
        ORA $0341
        AND #$07
        CMP #$07
        BEQ row
        LDA $33
        STA $21
        LDA $32
        STA $20
        LDY #$00
        LDA #$01
        STA $46
        LDA $28
        BPL index
        LDY #$FF
        EOR #$FF
        INC A
index:  LSR A
        LSR A
        LSR A
        LSR A
        TAX
        LDA $8B8B,X
        STA $0362
        STA $0363
        LDA $8B93,X
        CPY #$FF
        BNE speed
        EOR #$FF
        INC A
speed:  STA $28
        BRA deep
row:    LDA $66
        ASL A
        TAY
        REP #$20
        LDA $20
        CLC
        ADC $8ACD,Y
        STA $20
        SEP #$20
        LDA $20
        STA $3E
        LDA $21
        STA $40
        LDA #$01
        STA $46
        LDA $24
        CMP #$FF
        BNE raise
        LDA #$00
raise:  STA $00
        STZ $01
        REP #$20
        LDA $20
        SEC
        SBC $32
        CLC
        ADC $00
        STA $0364
        STA $24
        SEP #$20
deep:   LDA $0341
        AND #$07
        BEQ done
        LDA #$02
        STA $4D
        LDA #$01
        STA $0345
        LDA $0026
        STA $0340
        JSL $07983A
        STZ $0376
        STZ $5E
done:   RTS
)";
// $07:8D2B-$07:8DC5.
const char *kFindXSource = R"(
        LDA $23
        STA $33
        LDA $22
        STA $32
        LDX #$07
column: PHX
        PHY
        REP #$20
        LDA $22
        CLC
        ADC $8CEF,Y
        STA $22
        SEP #$20
        LDA $66
        ASL A
        TAY
        JSR $CE2A
        PLY
        PLX
        LDA $0343
        ORA $035B
        ORA $0357
        ORA $0341
        ORA $59
        AND #$07
        CMP #$07
        BNE next
        LDA $0341
        AND #$07
        CMP #$07
        BNE dist
        LDA #$01
        STA $0345
        INC A
        STA $4D
        LDA $0026
        STA $0340
        STZ $02CB
        STZ $5E
        STZ $0376
        JSR $9873
        BRA dist
next:   DEX
        BPL column
        REP #$20
        LDA $8CF3,Y
        CLC
        ADC $32
        STA $22
        SEP #$20
dist:   PHX
        REP #$20
        LDA $22
        CLC
        ADC $8CF7,Y
        STA $22
        LDA $32
        SEC
        SBC $22
        BPL magn
        EOR #$FFFF
        INC A
magn:   LSR A
        LSR A
        LSR A
        TAX
        SEP #$20
        LDA $8CFB,X
        CPY #$02
        BEQ store
        EOR #$FF
        INC A
store:  STA $28
        LDA $8D13,X
        STA $0362
        STA $0363
        PLX
        RTS
)";
// $07:8DC6-$07:8DFC.
const char *kDiagUpSource = R"(
        STZ $0351
        LDA #$02
        STA $00
        JSR $8932
        JSL $07E370
        LDA $24
        BPL done
        JSR $8F1D
        LDA $5D
        CMP #$04
        BEQ landed
        LDA $0345
        BNE landed
        LDA #$21
        JSR $8028
landed: STZ $037B
        STZ $4D
        LDA #$FF
        STA $29
        STA $24
        STA $25
        STZ $46
        STZ $50
done:   RTS
)";
// $07:8E7B-$07:8F1C.
const char *kDiagSearchSource = R"(
        LDA $21
        STA $33
        LDA $20
        STA $32
        SEC
        SBC $3E
        STA $30
step:   LDY #$00
        LDA $28
        BMI move
        LDY #$02
move:   PHY
        REP #$20
        LDA $22
        CLC
        ADC $8E6D,Y
        STA $22
        LDA $66
        AND #$00FF
        ASL A
        TAY
        LDA $20
        CLC
        ADC $8E71,Y
        STA $20
        SEP #$20
        JSR $CDCB
        PLY
        TYA
        LSR A
        TAY
        LDA $8E79,Y
        STA $72
        LDA $0343
        ORA $035B
        ORA $0357
        ORA $0341
        AND $72
        CMP $72
        BNE step
        LDA $0341
        AND $72
        BEQ correct
        LDA #$01
        STA $0345
        LDA #$02
        STA $4D
        LDA $0026
        STA $0340
        JSL $07983A
        STZ $5E
        STZ $0376
correct: LDA $66
        ASL A
        TAY
        REP #$20
        LDA $20
        CLC
        ADC $8E75,Y
        STA $20
        SEP #$20
        LDA $20
        STA $3E
        LDA $21
        STA $40
        LDA #$01
        STA $46
        LDA $24
        STA $00
        STZ $01
        REP #$20
        LDA $20
        SEC
        SBC $32
        CLC
        ADC $00
        STA $0364
        STA $24
        SEP #$20
        RTS
)";

// The probe stand-ins: Y recorded at the entry width, then the flag bytes of
// the probed coordinate (player_x for the X probe, player_y for the Y probe).
std::string probe_stub(uint8_t id, const char *coordinate) {
  return callee_log::stub(id, Ret::Rts,
                          std::string("STY $1F70\nSEP #$30\nLDA ") + coordinate +
                              "\nLSR A\nLSR A\nLSR A\nLSR A\nTAX\nLDA $1E00,X\nSTA $0343\n"
                              "LDA $1E20,X\nSTA $0341\nSTZ $035B\nSTZ $0357\nSTZ $59\n");
}

void words(GameFixture &fx, uint32_t at, std::vector<uint16_t> values) {
  std::vector<uint8_t> bytes;
  for (uint16_t v : values) {
    bytes.push_back(uint8_t(v));
    bytes.push_back(uint8_t(v >> 8));
  }
  fx.rom().put_bytes(at, bytes);
}

class LedgeHop : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(kFindY, kFindYSource);
    fx_.code(kFindX, kFindXSource);
    fx_.code(kDiagUp, kDiagUpSource);
    fx_.code(kDiagSearch, kDiagSearchSource);
    fx_.code(0x07CE2A, probe_stub(kIdProbeX, "$22"));
    fx_.code(0x07CDCB, probe_stub(kIdProbeY, "$20"));
    fx_.code(0x079873, callee_log::stub(kIdResetAccel, Ret::Rts));
    fx_.code(0x07983A, callee_log::stub(kIdSwimReset, Ret::Rtl));
    fx_.code(0x078932, callee_log::stub(kIdChangeZ, Ret::Rts));
    fx_.code(0x07E370, callee_log::stub(kIdMove, Ret::Rtl, "LDA $1F72\nSTA $24\n"));
    fx_.code(0x078F1D, callee_log::stub(kIdSplash, Ret::Rts, "LDA $1F73\nSTA $5D\n"));
    fx_.code(0x078028, callee_log::stub(kIdSound, Ret::Rts, "STA $1F74\n"));
    // Y search: steps +$10 / -$10 along Y, corrections +3 / -3; speed tables.
    words(fx_, 0x078AC9, {0x0010, 0xFFF0});
    words(fx_, 0x078ACD, {0x0003, 0xFFFD});
    fx_.rom().put_bytes(0x078B8B, {0x60, 0x61, 0x62, 0x63, 0x64, 0x65, 0x66, 0x67});
    fx_.rom().put_bytes(0x078B93, {0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27});
    // X search: steps -$10 / +$10, fixed distances -$80 / +$80, corrections
    // -4 / +4; 24 speed and altitude bytes.
    words(fx_, 0x078CEF, {0xFFF0, 0x0010});
    words(fx_, 0x078CF3, {0xFF80, 0x0080});
    words(fx_, 0x078CF7, {0xFFFC, 0x0004});
    std::vector<uint8_t> speeds, zspeeds;
    for (int i = 0; i < 24; i++) {
      speeds.push_back(uint8_t(0x10 + i));
      zspeeds.push_back(uint8_t(0x40 + i));
    }
    fx_.rom().put_bytes(0x078CFB, speeds);
    fx_.rom().put_bytes(0x078D13, zspeeds);
    // Diagonal search: X step -8 / +8, Y step +$10 / -$10, correction +2 / -2,
    // masks $07 (left) and $03 (right).
    words(fx_, 0x078E6D, {0xFFF8, 0x0008});
    words(fx_, 0x078E71, {0x0010, 0xFFF0});
    words(fx_, 0x078E75, {0x0002, 0xFFFE});
    fx_.rom().put_bytes(0x078E79, {0x07, 0x03});
    fx_.start(kRows, kRowCount);
  }
  // Tiles: landing categories and deep water per coordinate / 16.
  static void tiles(GameFixture &f, std::vector<std::pair<int, uint8_t>> land,
                    std::vector<std::pair<int, uint8_t>> deep = {}) {
    for (int i = 0; i < 16; i++) {
      f.wram8(kLand + i, 0x00);
      f.wram8(kDeep + i, 0x00);
    }
    for (auto [i, v] : land) f.wram8(kLand + i, v);
    for (auto [i, v] : deep) f.wram8(kDeep + i, v);
  }
  static void base(GameFixture &f) {
    f.cpu().DB = 0x07;
    f.cpu().A = 0x0000;
    f.wram16(0x7E0020, 0x0400);  // player_y
    f.wram16(0x7E0022, 0x0100);  // player_x
    f.wram8(0x7E003E, 0xF8);
    f.wram8(0x7E0026, 0x05);
    f.wram8(0x7E0024, 0x00);
    f.wram8(0x7E0025, 0x00);
  }
  GameFixture fx_;
};

TEST_F(LedgeHop, AssembledLayoutMeetsTheFixedAddresses) {
  Asm816 y(kFindY);
  ASSERT_TRUE(y.assemble(kFindYSource) && y.finish()) << y.error();
  EXPECT_EQ(y.bytes()[0x8BB8 - 0x8B9B], 0x20);  // JSR TileDetect_Movement_Y
  EXPECT_EQ(y.label("index"), 0x078BE4u);
  EXPECT_EQ(y.label("speed"), 0x078BFCu);
  EXPECT_EQ(y.label("row"), 0x078C00u);
  EXPECT_EQ(y.label("raise"), 0x078C24u);
  EXPECT_EQ(y.label("deep"), 0x078C39u);
  EXPECT_EQ(y.bytes()[kDeepWater - kFindY], 0xA9);  // Ruza_SetToDeepWater at $8C44
  EXPECT_EQ(y.label("done"), 0x078C58u);
  Asm816 x(kFindX);
  ASSERT_TRUE(x.assemble(kFindXSource) && x.finish()) << x.error();
  EXPECT_EQ(x.label("column"), 0x078D35u);
  EXPECT_EQ(x.label("next"), 0x078D84u);
  EXPECT_EQ(x.label("dist"), 0x078D93u);
  EXPECT_EQ(x.label("magn"), 0x078DA9u);
  EXPECT_EQ(x.label("store"), 0x078DB9u);
  EXPECT_EQ(x.pc(), 0x078DC6u);
  Asm816 u(kDiagUp);
  ASSERT_TRUE(u.assemble(kDiagUpSource) && u.finish()) << u.error();
  EXPECT_EQ(u.label("landed"), 0x078DEBu);
  EXPECT_EQ(u.label("done"), 0x078DFCu);
  Asm816 d(kDiagSearch);
  ASSERT_TRUE(d.assemble(kDiagSearchSource) && d.finish()) << d.error();
  EXPECT_EQ(d.label("step"), 0x078E88u);
  EXPECT_EQ(d.label("move"), 0x078E90u);
  EXPECT_EQ(d.bytes()[0x8EAC - 0x8E7B], 0x20);  // JSR TileDetect_Movement_Y
  EXPECT_EQ(d.label("correct"), 0x078EE9u);
  EXPECT_EQ(d.pc(), 0x078F1Du);
}

// The column search: the first qualifying step (X = steps left), the fixed
// distance when none qualifies (X = $FF), deep water only on all three points,
// and the speeds from the distance (negated for a hop to the left).
TEST_F(LedgeHop, ColumnSearchFindsTheLandingColumn) {
  const struct {
    const char *name;
    uint8_t y;
    std::vector<std::pair<int, uint8_t>> land, deep;
    uint8_t x;
    uint16_t playerX;
    uint8_t speed, zspeed;
    bool deepSwitch;
  } cases[] = {
      // Right from $0100: steps probe $0110, $0120, ...
      {"first step", 2, {{1, 0x07}}, {}, 0x07, 0x0114, 0x12, 0x42, false},
      {"third step", 2, {{3, 0x07}}, {}, 0x05, 0x0134, 0x16, 0x46, false},
      {"eighth step", 2, {{8, 0x07}}, {}, 0x00, 0x0184, 0x20, 0x50, false},
      {"two points only", 2, {{2, 0x03}, {3, 0x06}}, {}, 0xFF, 0x0184, 0x20, 0x50, false},
      {"deep water on all three", 2, {{2, 0x07}}, {{2, 0x07}}, 0x06, 0x0124, 0x14, 0x44, true},
      {"deep water on two", 2, {{2, 0x07}}, {{2, 0x03}}, 0x06, 0x0124, 0x14, 0x44, false},
      // Left from $0100: probes $00F0, $00E0, ...; the speed is negated.
      {"left, second step", 0, {{14, 0x07}}, {}, 0x06, 0x00DC, uint8_t(-0x14), 0x44, false},
      {"left, none", 0, {}, {}, 0xFF, 0x007C, uint8_t(-0x20), 0x50, false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    fx_.start(kRows, kRowCount);
    base(fx_);
    tiles(fx_, c.land, c.deep);
    fx_.wram8(0x7E0066, c.y == 2 ? 0x03 : 0x02);
    fx_.cpu().Y = c.y;
    fx_.cpu().X = 0x99;
    fx_.call(kFindX, kM1X1);
    EXPECT_EQ(fx_.cpu().X, c.x);
    EXPECT_EQ(fx_.cpu().Y, c.y);
    EXPECT_EQ(fx_.wram16(0x7E0022), c.playerX);
    EXPECT_EQ(fx_.wram16(0x7E0032), 0x0100);
    EXPECT_EQ(fx_.wram8(0x7E0028), c.speed);
    EXPECT_EQ(fx_.wram8(0x7E0362), c.zspeed);
    EXPECT_EQ(fx_.wram8(0x7E0363), c.zspeed);
    EXPECT_EQ(fx_.wram8(0x7E0345), c.deepSwitch ? 1 : 0);
    EXPECT_EQ(fx_.wram8(0x7E004D), c.deepSwitch ? 2 : 0);
    EXPECT_EQ(fx_.wram8(0x7E0340), c.deepSwitch ? 0x05 : 0x00);
    EXPECT_EQ(fx_.wram8(0x7E1F70), c.y == 2 ? 0x06 : 0x04);  // probe direction 2 x $66
    for (GameWidth w : {kM0X1, kM1X1}) {
      const auto set_up = [&](GameFixture &f) {
        base(f);
        tiles(f, c.land, c.deep);
        f.wram8(0x7E0066, c.y == 2 ? 0x03 : 0x02);
        f.wram8(0x7E0024, 0x5A);
        f.cpu().Y = c.y;
      };
      EXPECT_EQ(fx_.compare_with_interpreter(kFindX, w, set_up), "");
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    }
  }
}

// The row probe: a landing row moves player_y and raises the altitude; any
// other row puts player_y back and takes the speeds from |$28| / 16.
TEST_F(LedgeHop, RowProbeLandsOrTakesTheSpeedTable) {
  // Landing: probes $0410 (index 1), lands at $0413, altitude + $13.
  fx_.start(kRows, kRowCount);
  base(fx_);
  tiles(fx_, {{1, 0x07}});
  fx_.wram8(0x7E0066, 0x00);
  fx_.wram8(0x7E0024, 0xFF);
  fx_.wram8(0x7E0028, 0x35);
  fx_.call(kFindY, kM1X1);
  EXPECT_EQ(fx_.wram16(0x7E0020), 0x0413);
  EXPECT_EQ(fx_.wram8(0x7E003E), 0x13);
  EXPECT_EQ(fx_.wram8(0x7E0040), 0x04);
  EXPECT_EQ(fx_.wram16(0x7E0024), 0x0013);  // $FF counts as the ground
  EXPECT_EQ(fx_.wram16(0x7E0364), 0x0013);
  EXPECT_EQ(fx_.wram8(0x7E0030), 0x08);     // $00 - $F8
  EXPECT_EQ(fx_.wram8(0x7E0046), 0x01);
  EXPECT_EQ(fx_.wram8(0x7E0028), 0x35);

  // Not landable, negative speed $D0: index 3, speed byte negated.
  fx_.start(kRows, kRowCount);
  base(fx_);
  tiles(fx_, {{1, 0x03}}, {{1, 0x02}});
  fx_.wram8(0x7E0066, 0x00);
  fx_.wram8(0x7E0028, 0xD0);
  fx_.call(kFindY, kM1X1);
  EXPECT_EQ(fx_.wram16(0x7E0020), 0x0400);
  EXPECT_EQ(fx_.wram8(0x7E0028), uint8_t(-0x23));
  EXPECT_EQ(fx_.wram8(0x7E0362), 0x63);
  EXPECT_EQ(fx_.wram8(0x7E0363), 0x63);
  EXPECT_EQ(fx_.wram8(0x7E004D), 0x02);  // a probe point in deep water
  EXPECT_EQ(fx_.wram8(0x7E0345), 0x01);
  EXPECT_EQ(callee_log::logged(fx_), (std::vector<uint8_t>{kIdProbeY, kIdSwimReset}));
}

TEST_F(LedgeHop, RowProbeMatchesTheInterpreterInEveryWidth) {
  const struct {
    std::vector<std::pair<int, uint8_t>> land, deep;
    uint8_t z, speed, dir;
    uint16_t a;
  } cases[] = {
      {{{1, 0x07}}, {}, 0x05, 0x30, 0x00, 0x0000},
      {{{1, 0x07}}, {{1, 0x01}}, 0xFF, 0x80, 0x00, 0x0000},
      {{{15, 0x07}}, {}, 0x00, 0x00, 0x01, 0x0000},
      {{{1, 0x05}}, {}, 0x00, 0xF1, 0x00, 0x0100},  // the hidden A byte in the 16-bit index
      {{}, {{15, 0x02}}, 0x00, 0x45, 0x81, 0x0000},
  };
  for (const auto &c : cases) {
    for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
      const auto set_up = [&](GameFixture &f) {
        base(f);
        tiles(f, c.land, c.deep);
        f.cpu().A = c.a;
        f.wram8(0x7E0024, c.z);
        f.wram8(0x7E0028, c.speed);
        f.wram8(0x7E0029, 0x11);
        f.wram8(0x7E0066, c.dir);
        f.wram8(0x7E0067, 0x00);
      };
      EXPECT_EQ(fx_.compare_with_interpreter(kFindY, w, set_up), "") << w;
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << w;
    }
  }
}

// The diagonal search: masks by direction, deep water on masked points only,
// the altitude raised by the distance (an altitude of $FF counts as 255).
TEST_F(LedgeHop, DiagonalSearchStopsAtTheMaskedLanding) {
  const struct {
    const char *name;
    uint8_t speed, z;
    std::vector<std::pair<int, uint8_t>> land, deep;
    uint16_t y, x, z16;
    bool deepSwitch;
  } cases[] = {
      // Down ($66 = 0): probes $0410, $0420, ...; right (speed >= 0): mask $03.
      {"right, third point ignored", 0x10, 0x00, {{2, 0x03}}, {}, 0x0422, 0x0110, 0x0022, false},
      {"left needs all three", 0xF0, 0x00, {{1, 0x03}, {3, 0x07}}, {}, 0x0432, 0x00E8, 0x0032,
       false},
      {"deep water under a masked point", 0x10, 0x00, {{1, 0x03}}, {{1, 0x02}}, 0x0412, 0x0108,
       0x0012, true},
      {"deep water under the unmasked point", 0x10, 0x00, {{1, 0x07}}, {{1, 0x04}}, 0x0412,
       0x0108, 0x0012, false},
      {"altitude $FF", 0x10, 0xFF, {{1, 0x03}}, {}, 0x0412, 0x0108, 0x0111, false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    fx_.start(kRows, kRowCount);
    base(fx_);
    tiles(fx_, c.land, c.deep);
    fx_.wram8(0x7E0066, 0x00);
    fx_.wram8(0x7E0028, c.speed);
    fx_.wram8(0x7E0024, c.z);
    fx_.call(kDiagSearch, kM1X1);
    EXPECT_EQ(fx_.wram16(0x7E0020), c.y);
    EXPECT_EQ(fx_.wram16(0x7E0022), c.x);
    EXPECT_EQ(fx_.wram16(0x7E0024), c.z16);
    EXPECT_EQ(fx_.wram16(0x7E0364), c.z16);
    EXPECT_EQ(fx_.wram8(0x7E003E), uint8_t(c.y));
    EXPECT_EQ(fx_.wram8(0x7E0040), uint8_t(c.y >> 8));
    EXPECT_EQ(fx_.wram8(0x7E0046), 0x01);
    EXPECT_EQ(fx_.wram8(0x7E0345), c.deepSwitch ? 1 : 0);
    EXPECT_EQ(fx_.wram8(0x7E004D), c.deepSwitch ? 2 : 0);
    EXPECT_EQ(fx_.cpu().Y, 0x00);
  }
}

TEST_F(LedgeHop, DiagonalSearchMatchesTheInterpreter) {
  const struct {
    std::vector<std::pair<int, uint8_t>> land, deep;
    uint8_t speed, zspeed, dir, z;
  } cases[] = {
      {{{2, 0x03}}, {}, 0x10, 0x00, 0x00, 0x00},
      {{{1, 0x03}, {3, 0x07}}, {{3, 0x01}}, 0xF0, 0x00, 0x00, 0xFF},
      {{{15, 0x07}}, {}, 0x10, 0x00, 0x01, 0x10},
      // 16-bit entry: the first step follows bit 7 of $29.
      {{{1, 0x07}, {2, 0x03}}, {}, 0x10, 0x80, 0x00, 0x00},
  };
  for (const auto &c : cases) {
    for (GameWidth w : {kM0X1, kM1X1}) {
      const auto set_up = [&](GameFixture &f) {
        base(f);
        tiles(f, c.land, c.deep);
        f.wram8(0x7E0028, c.speed);
        f.wram8(0x7E0029, c.zspeed);
        f.wram8(0x7E0066, c.dir);
        f.wram8(0x7E0024, c.z);
      };
      EXPECT_EQ(fx_.compare_with_interpreter(kDiagSearch, w, set_up), "") << w;
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << w;
    }
  }
}

// The diagonal hop up: in the air nothing more; once the altitude is negative
// the landing, the sound unless swimming or in deep water, and the clears.
TEST_F(LedgeHop, DiagonalHopUpLands) {
  const struct {
    const char *name;
    uint8_t zAfter, stateAfter, deep;
    bool landed, sound;
  } cases[] = {
      {"in the air", 0x10, 0x00, 0, false, false},
      {"landed on the ground", 0x80, 0x00, 0, true, true},
      {"landed swimming", 0xF0, 0x04, 0, true, false},
      {"landed in deep water", 0xFF, 0x17, 1, true, false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    fx_.start(kRows, kRowCount);
    const auto set_up = [&](GameFixture &f) {
      base(f);
      f.wram8(kAltitudeAfterMove, c.zAfter);
      f.wram8(kStateAfterLanding, c.stateAfter);
      f.wram8(0x7E0345, c.deep);
      f.wram8(0x7E005D, 0x0D);
      f.wram8(0x7E0351, 0x09);
      for (uint32_t a : {0x7E037Bu, 0x7E004Du, 0x7E0046u, 0x7E0050u}) f.wram8(a, 0x01);
    };
    set_up(fx_);
    callee_log::Writes want;
    std::vector<uint8_t> calls = {kIdChangeZ, kIdMove};
    want.byte(0x7E0351, 0x00).byte(0x7E0000, 0x02).byte(0x7E0024, c.zAfter);
    if (c.landed) {
      calls.push_back(kIdSplash);
      want.byte(0x7E005D, c.stateAfter);
      if (c.sound) {
        calls.push_back(kIdSound);
        want.byte(kSeenSound, 0x21);
      }
      for (uint32_t a : {0x7E037Bu, 0x7E004Du, 0x7E0046u, 0x7E0050u}) want.byte(a, 0x00);
      for (uint32_t a : {0x7E0029u, 0x7E0024u, 0x7E0025u}) want.byte(a, 0xFF);
    }
    want.log(calls);
    const Changes changes = want.changes(fx_);
    fx_.call(kDiagUp, kM1X1);
    fx_.expect_wram_changes(changes);
    EXPECT_EQ(fx_.compare_with_interpreter(kDiagUp, kM1X1, set_up), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

}  // namespace
