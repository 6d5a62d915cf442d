// Ancilla tile collision: the probe point on screen, the attribute's class and
// its result (blocking, sloped, layer-dependent, the countdown that toggles
// $0280), the one-floor probe in front of the ancilla, the two-floor check and
// the staggered entry; natively at every built width and against the
// interpreter running the same instructions, with stand-in lookups.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/asm816.h"
#include "support/game_fixture.h"

int Ancilla_CheckTileCollision_staggered_M0X0(CpuState *cpu);
int Ancilla_CheckTileCollision_staggered_M0X1(CpuState *cpu);
int Ancilla_CheckTileCollision_staggered_M1X0(CpuState *cpu);
int Ancilla_CheckTileCollision_staggered_M1X1(CpuState *cpu);
int Ancilla_CheckTileCollision_M1X1(CpuState *cpu);
int Ancilla_CheckTileCollisionOneFloor_M1X0(CpuState *cpu);
int Ancilla_CheckTileCollisionOneFloor_M1X1(CpuState *cpu);
int Ancilla_CheckTileCollision_targeted_M0X0(CpuState *cpu);
int Ancilla_CheckTileCollision_targeted_M0X1(CpuState *cpu);
int Ancilla_CheckTileCollision_targeted_M1X0(CpuState *cpu);
int Ancilla_CheckTileCollision_targeted_M1X1(CpuState *cpu);
int bank_08_8AB9_M1X0(CpuState *cpu);
int bank_08_8AB9_M1X1(CpuState *cpu);

namespace {

constexpr uint32_t kStaggered = 0x08897B, kFull = 0x088981, kOneFloor = 0x088A03,
                   kTargeted = 0x088A26, kHitTail = 0x088AB9;

const DispatchEntry kRows[] = {
    {kStaggered,
     {Ancilla_CheckTileCollision_staggered_M0X0, Ancilla_CheckTileCollision_staggered_M0X1,
      Ancilla_CheckTileCollision_staggered_M1X0, Ancilla_CheckTileCollision_staggered_M1X1},
     0},
    {kFull, {nullptr, nullptr, nullptr, Ancilla_CheckTileCollision_M1X1}, 0},
    {kOneFloor,
     {nullptr, nullptr, Ancilla_CheckTileCollisionOneFloor_M1X0,
      Ancilla_CheckTileCollisionOneFloor_M1X1},
     0},
    {kTargeted,
     {Ancilla_CheckTileCollision_targeted_M0X0, Ancilla_CheckTileCollision_targeted_M0X1,
      Ancilla_CheckTileCollision_targeted_M1X0, Ancilla_CheckTileCollision_targeted_M1X1},
     0},
    {kHitTail, {nullptr, nullptr, bank_08_8AB9_M1X0, bank_08_8AB9_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// $08:897B-$08:8ABE.
const char kCollisionCode[] =
    "TXA\nEOR $1A\nLSR A\nBCC skip\n"
    "LDA $1B\nBNE probe\nLDA $0280,X\nBEQ probe\nSTZ $03E4,X\nskip: CLC\nRTS\n"
    "probe: LDA $046C\nBEQ onefloor\nCMP #$03\nREP #$20\nBCC shifted\n"
    "STZ $00\nSTZ $02\nBRA ready\n"
    "shifted: LDA $E0\nSEC\nSBC $E2\nSTA $00\nLDA $E6\nSEC\nSBC $E8\nSTA $02\n"
    "ready: SEP #$20\n"
    "LDA $0C04,X\nPHA\nCLC\nADC $00\nSTA $0C04,X\n"
    "LDA $0C18,X\nPHA\nADC $01\nSTA $0C18,X\n"
    "LDA $0BFA,X\nPHA\nCLC\nADC $02\nSTA $0BFA,X\n"
    "LDA $0C0E,X\nPHA\nADC $03\nSTA $0C0E,X\n"
    "LDA #$01\nSTA $0C7C,X\nJSR $8A03\n"
    "STZ $0C7C,X\nPLA\nSTA $0C0E,X\nPLA\nSTA $0BFA,X\nPLA\nSTA $0C18,X\nPLA\nSTA $0C04,X\n"
    "LDY #$00\nBCC first\nINY\nfirst: PHY\nPHP\nJSR $8A03\n"
    "PLA\nAND #$01\nROL A\nCMP #$01\nPLY\nRTS\n"
    "onefloor: LDY $0C72,X\nCLC\nLDA $0BFA,X\nADC $8953,Y\nSTA $00\nLDA $0C0E,X\nADC #$00\nSTA $01\n"
    "CLC\nLDA $0C04,X\nADC $8967,Y\nSTA $02\nLDA $0C18,X\nADC #$00\nSTA $03\n"
    "REP #$20\nLDA $00\nSEC\nSBC $E8\nCMP #$00E0\nSEP #$20\nBCS offscreen\n"
    "REP #$20\nLDA $02\nSEC\nSBC $E2\nCMP #$0100\nSEP #$20\nBCS none\n"
    "LDA $1B\nBNE dungeon\nREP #$20\nLSR $02\nLSR $02\nLSR $02\nPHX\nJSL $00882E\nPLX\nBRA classify\n"
    "dungeon: LDA $0C7C,X\nJSL $06E87B\n.a8\n.i8\n"
    "classify: STA $03E4,X\nTAY\nLDA $8853,Y\nSTA $0F\nLDA $0C4A,X\nCMP #$02\nBNE flag\n"
    "TYA\nAND #$F0\nCMP #$C0\nBNE flag\nSTZ $0F\n"
    "flag: LDA $0280,X\nBNE countdown\nLDA $0F\nBEQ none\nCMP #$01\nBEQ hit\n"
    "CMP #$02\nBNE notslope\nJSL $06E8F6\nRTS\n"
    "notslope: CMP #$03\nBNE countdown\nLDY $03CA,X\nBNE hit\n"
    "offscreen: BRA none\n"
    "countdown: DEC $028A,X\nBPL none\nSTZ $028A,X\nLDA $0F\nCMP #$04\nBNE none\n"
    "LDA #$06\nSTA $028A,X\nLDA $0280,X\nEOR #$01\nSTA $0280,X\nBRA none\n"
    "none: CLC\nRTS\n"
    "hit: LDY #$00\nSEC\nLDA #$03\nSTA $0FDC\nRTS\n";

// Stand-in lookups (interpreted on both sides). Overworld: attribute = column
// low byte XOR probe Y low byte. Dungeon: (floor + X low) XOR Y low, also into
// $0FA5. Slope: carry = bit 0 of $0FA5, Y = $44.
const char kOverworldLookup[] = "SEP #$30\nLDA $02\nEOR $00\nRTL\n";
const char kDungeonLookup[] = "SEP #$30\nCLC\nADC $02\nEOR $00\nSTA $0FA5\nRTL\n";
const char kSlopeTest[] = "LDA $0FA5\nLSR A\nLDY #$44\nRTL\n";

// Invented class table: attribute $10 + k has class k for k = 0..6; $C1 is
// class 1; everything else class 0.
std::vector<uint8_t> class_table() {
  std::vector<uint8_t> t(256, 0x00);
  for (int k = 0; k <= 6; ++k) t[0x10 + k] = uint8_t(k);
  t[0xC1] = 0x01;
  return t;
}

class AncillaTileCollision : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.rom().put_bytes(0x088853, class_table());
    std::vector<uint8_t> offsets(40, 0x00);
    offsets[1] = 0x08;   // direction 1: 8 px down
    offsets[20 + 2] = 0x10;  // direction 2: 16 px right
    offsets[3] = 0xF8;   // direction 3: 248 px down and right
    offsets[20 + 3] = 0xF8;
    fx_.rom().put_bytes(0x088953, offsets);
    fx_.code(0x08897B, kCollisionCode);
    fx_.code(0x00882E, kOverworldLookup);
    fx_.code(0x06E87B, kDungeonLookup);
    fx_.code(0x06E8F6, kSlopeTest);
    fx_.start(kRows, kRowCount);
  }
  GameFixture fx_;
};

TEST_F(AncillaTileCollision, LayoutMeetsTheFixedAddresses) {
  Asm816 a(0x08897B);
  ASSERT_TRUE(a.assemble(kCollisionCode) && a.finish()) << a.error();
  const std::pair<const char *, uint32_t> labels[] = {
      {"skip", 0x08898D},     {"probe", 0x08898F},    {"shifted", 0x0889A0},
      {"ready", 0x0889AE},    {"first", 0x0889F6},    {"onefloor", 0x088A03},
      {"dungeon", 0x088A56},  {"classify", 0x088A5D}, {"flag", 0x088A76},
      {"notslope", 0x088A8C}, {"offscreen", 0x088A95}, {"countdown", 0x088A97},
      {"none", 0x088AB4},     {"hit", 0x088AB6}};
  for (const auto &[name, addr] : labels) EXPECT_EQ(a.label(name), addr) << name;
  EXPECT_EQ(a.pc(), 0x088ABFu);
}

// Probe point and ancilla state of one targeted run (slot 5, camera at
// ($0200, $0100), indoors unless `outdoors`).
struct Probe {
  uint16_t y, x;
  uint8_t floor = 0, type = 0x09, flag = 0, countdown = 0, layer = 0;
  bool outdoors = false;
};
void set_probe(GameFixture &f, const Probe &p) {
  f.cpu().DB = 0x08;
  f.cpu().X = 5;
  f.wram16(0x7E0000, p.y);
  f.wram16(0x7E0002, p.x);
  f.wram16(0x7E00E8, 0x0100);
  f.wram16(0x7E00E2, 0x0200);
  f.wram8(0x7E001B, p.outdoors ? 0 : 1);
  f.wram8(0x7E0C7C + 5, p.floor);
  f.wram8(0x7E0C4A + 5, p.type);
  f.wram8(0x7E0280 + 5, p.flag);
  f.wram8(0x7E028A + 5, p.countdown);
  f.wram8(0x7E03CA + 5, p.layer);
}
// Dungeon attribute at a probe (x low, y low) on floor 0: x ^ y.
Probe dungeon_probe(uint8_t attribute) {
  Probe p;
  p.y = 0x0140;
  p.x = uint16_t(0x0200 | (attribute ^ 0x40));
  return p;
}

TEST_F(AncillaTileCollision, ClassesDecideTheResult) {
  struct Case {
    const char *what;
    Probe probe;
    uint8_t carry, fdc, flag_after, countdown_after;
  };
  Probe fire_over_c1 = dungeon_probe(0xC1);
  fire_over_c1.type = 0x02;
  Probe layer3 = dungeon_probe(0x13);
  layer3.layer = 1;
  Probe flagged = dungeon_probe(0x11);
  flagged.flag = 1;
  flagged.countdown = 3;
  Probe flag_runs_out = dungeon_probe(0x14);
  flag_runs_out.flag = 0x81;
  Probe class5 = dungeon_probe(0x15);
  const Case cases[] = {
      {"class 0", dungeon_probe(0x10), 0, 0, 0, 0},
      {"class 1", dungeon_probe(0x11), 1, 3, 0, 0},
      {"other types block on $C1", dungeon_probe(0xC1), 1, 3, 0, 0},
      {"the fire rod passes $C0-$CF", fire_over_c1, 0, 0, 0, 0},
      {"class 3 without layer", dungeon_probe(0x13), 0, 0, 0, 0},
      {"class 3 on the layer", layer3, 1, 3, 0, 0},
      {"class 4 toggles the flag", dungeon_probe(0x14), 0, 0, 1, 6},
      {"flag set: counts down", flagged, 0, 0, 1, 2},
      {"flag runs out on class 4: bit 0 flips", flag_runs_out, 0, 0, 0x80, 6},
      {"class 5 holds the countdown at 0", class5, 0, 0, 0, 0},
  };
  for (const Case &c : cases) {
    for (GameWidth w : {kM1X1, kM0X1}) {
      fx_.start(kRows, kRowCount);
      set_probe(fx_, c.probe);
      fx_.set_width(w);
      fx_.cpu().DB = 0x08;
      fx_.call(kTargeted, w);
      EXPECT_EQ(fx_.cpu().c, c.carry) << c.what;
      EXPECT_EQ(fx_.wram8(0x7E0FDC), c.fdc) << c.what;
      EXPECT_EQ(fx_.wram8(0x7E0280 + 5), c.flag_after) << c.what;
      EXPECT_EQ(fx_.wram8(0x7E028A + 5), c.countdown_after) << c.what;
      EXPECT_EQ(fx_.cpu().m, 1);
      EXPECT_EQ(fx_.cpu().x, 1);
    }
  }
}

TEST_F(AncillaTileCollision, OffScreenProbesLookNothingUp) {
  for (uint16_t y : {uint16_t(0x00F0), uint16_t(0x01E0)}) {  // 16 px above; bottom edge
    Probe p = dungeon_probe(0x11);
    p.y = y;
    set_probe(fx_, p);
    fx_.call(kTargeted, kM1X1);
    EXPECT_EQ(fx_.cpu().c, 0);
    fx_.expect_wram_changes({});
  }
  Probe p = dungeon_probe(0x11);
  p.x = 0x0300;  // right edge
  set_probe(fx_, p);
  fx_.call(kTargeted, kM1X1);
  EXPECT_EQ(fx_.cpu().c, 0);
  fx_.expect_wram_changes({});
}

TEST_F(AncillaTileCollision, TargetedMatchesTheInterpreter) {
  Probe outdoors;
  outdoors.outdoors = true;
  outdoors.y = 0x0151;
  outdoors.x = 0x0288;  // column $51: attribute $51 ^ $51 = 0 -> class 0
  Probe outdoors_hit = outdoors;
  outdoors_hit.x = 0x0200 | uint16_t((0x11 ^ 0x51) << 3);  // column ^ $51 = $11
  Probe slope = dungeon_probe(0x12);
  Probe slope_odd = dungeon_probe(0x12);
  slope_odd.floor = 1;  // attribute $13 with floor 1 added: class 3 path
  Probe flagged = dungeon_probe(0x14);
  flagged.flag = 1;
  Probe edge = dungeon_probe(0x11);
  edge.y = 0x01DF;
  const Probe probes[] = {outdoors, outdoors_hit, slope, slope_odd, flagged, edge,
                          dungeon_probe(0x16)};
  for (const Probe &p : probes) {
    for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
      // The wide-index bodies match only on the dungeon path and off screen.
      if (p.outdoors && (w == kM0X0 || w == kM1X0)) continue;
      const auto set_up = [&p](GameFixture &f) { set_probe(f, p); };
      EXPECT_EQ(fx_.compare_with_interpreter(kTargeted, w, set_up), "")
          << std::hex << p.x << " " << w;
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << std::hex << p.x << " " << w;
    }
  }
}

// An ancilla in slot 5 at (x, y) facing `direction`, camera at ($0200, $0100).
void set_ancilla(GameFixture &f, uint16_t x, uint16_t y, uint8_t direction) {
  f.cpu().DB = 0x08;
  f.cpu().X = 5;
  f.wram8(0x7E0C04 + 5, uint8_t(x));
  f.wram8(0x7E0C18 + 5, uint8_t(x >> 8));
  f.wram8(0x7E0BFA + 5, uint8_t(y));
  f.wram8(0x7E0C0E + 5, uint8_t(y >> 8));
  f.wram8(0x7E0C72 + 5, direction);
  f.wram16(0x7E00E8, 0x0100);
  f.wram16(0x7E00E2, 0x0200);
  f.wram8(0x7E001B, 1);
}

TEST_F(AncillaTileCollision, OneFloorProbeAddsUnsignedOffsets) {
  set_ancilla(fx_, 0x02F0, 0x0120, 3);  // offsets $F8: 248 px down and right
  fx_.call(kOneFloor, kM1X1);
  EXPECT_EQ(fx_.wram16(0x7E0000), 0x0218);
  EXPECT_EQ(fx_.wram16(0x7E0002), 0x03E8);
  EXPECT_EQ(fx_.cpu().c, 0);  // off screen
  for (GameWidth w : {kM1X1, kM1X0}) {
    for (uint8_t d : {1, 2}) {
      const auto set_up = [d](GameFixture &f) {
        set_ancilla(f, 0x0230, 0x0141, d);
        f.wram8(0x7E0C72 + 6, 0);  // the next slot's direction: a wide index's high byte
      };
      EXPECT_EQ(fx_.compare_with_interpreter(kOneFloor, w, set_up), "") << w << " " << int(d);
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << w;
    }
  }
}

TEST_F(AncillaTileCollision, TwoFloorsProbeShiftedThenInPlace) {
  // Mode 2 with the layers $10 px apart horizontally: the first probe (floor 1,
  // shifted) lands on attribute $11 (class 1), the second (floor 0, in place)
  // on a class-0 attribute.
  const uint8_t y = 0x41;
  const uint8_t xs = uint8_t((0x11 ^ y) - 1);  // shifted X low byte: (1 + xs) ^ y = $11
  const uint8_t x = uint8_t(xs - 0x10);
  ASSERT_EQ(class_table()[uint8_t(x ^ y)], 0);
  set_ancilla(fx_, uint16_t(0x0200 | x), uint16_t(0x0100 | y), 0);
  fx_.wram8(0x7E046C, 2);
  fx_.wram16(0x7E00E0, 0x0210);  // BG scroll X - camera X = $10
  fx_.wram16(0x7E00E6, 0x0100);  // no vertical shift
  fx_.wram8(0x7E0C7C + 5, 1);
  fx_.call(kFull, kM1X1);
  EXPECT_EQ(fx_.cpu().c, 1);
  EXPECT_EQ(fx_.cpu().A & 0xFF, 2);
  EXPECT_EQ(fx_.cpu().Y, 1);
  EXPECT_EQ(fx_.wram8(0x7E0C7C + 5), 0);
  EXPECT_EQ(fx_.wram8(0x7E0C04 + 5), x);
  EXPECT_EQ(fx_.wram8(0x7E0C18 + 5), 0x02);
  EXPECT_EQ(fx_.wram8(0x7E03E4 + 5), uint8_t(x ^ y));  // the second probe's attribute
}

TEST_F(AncillaTileCollision, FullCheckMatchesTheInterpreter) {
  struct Case {
    uint8_t mode, indoors, flag;
    uint8_t x_low;
  };
  const Case cases[] = {{0, 1, 0, 0x50}, {0, 0, 1, 0x50}, {0, 0, 0, 0x50}, {1, 1, 0, 0x51},
                        {2, 1, 1, 0x50}, {3, 1, 0, 0x50}, {3, 1, 0, 0x51}, {4, 1, 0, 0x40}};
  for (const Case &c : cases) {
    const auto set_up = [&c](GameFixture &f) {
      set_ancilla(f, uint16_t(0x0200 | c.x_low), 0x0141, 1);
      f.wram8(0x7E001B, c.indoors);
      f.wram8(0x7E046C, c.mode);
      f.wram8(0x7E0280 + 5, c.flag);
      f.wram8(0x7E03E4 + 5, 0x77);
      f.wram16(0x7E00E0, 0x0208);
      f.wram16(0x7E00E6, 0x0103);
    };
    EXPECT_EQ(fx_.compare_with_interpreter(kFull, kM1X1, set_up), "") << int(c.mode);
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << int(c.mode);
  }
}

TEST_F(AncillaTileCollision, StaggeredSlotsTakeTurns) {
  for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
    for (uint8_t slot : {2, 3}) {
      // The full check with a 16-bit accumulator has no sensible run to compare.
      if (slot == 3 && (w == kM0X0 || w == kM0X1)) continue;
      const auto set_up = [slot](GameFixture &f) {
        set_ancilla(f, 0x0251, 0x0141, 1);
        f.cpu().X = slot;
        f.wram8(0x7E001A, 0x06);
        f.wram8(0x7E03E4 + slot, 0x77);
      };
      EXPECT_EQ(fx_.compare_with_interpreter(kStaggered, w, set_up), "") << w << int(slot);
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << w << int(slot);
    }
  }
  // Slot 2 on an even frame: nothing probed.
  set_ancilla(fx_, 0x0251, 0x0141, 1);
  fx_.cpu().X = 2;
  fx_.wram8(0x7E001A, 0x06);
  fx_.call(kStaggered, kM1X1);
  EXPECT_EQ(fx_.cpu().c, 0);
  fx_.expect_wram_changes({});
}

TEST_F(AncillaTileCollision, HitTailKeepsTheCarry) {
  for (GameWidth w : {kM1X1, kM1X0}) {
    fx_.start(kRows, kRowCount);
    fx_.set_width(w);
    fx_.cpu().X = 0x0104 & (w == kM1X0 ? 0xFFFF : 0xFF);
    fx_.cpu().Y = 0x22;
    fx_.cpu().c = 0;
    fx_.call(kHitTail, w);
    fx_.expect_wram_changes({{0x7E0FDC, 0x03}});
    EXPECT_EQ(fx_.cpu().c, 0);
    EXPECT_EQ(fx_.cpu().A & 0xFF, 3);
    EXPECT_EQ(fx_.cpu().Y, 0x22);
  }
}

}  // namespace
