// Class-2 ancilla tile collision (bomb, Doridar block): signed probe offsets,
// the raw-attribute-3 rule, classes 2-4 against ancilla_layer_03CA, and the
// two-floor probe; natively at every built width and against the interpreter
// running the same instructions, with stand-in lookups.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/asm816.h"
#include "support/game_fixture.h"

int Ancilla_CheckTileCollision_Class2_M1X1(CpuState *cpu);
int Ancilla_CheckTileCollision_Class2_Inner_M0X0(CpuState *cpu);
int Ancilla_CheckTileCollision_Class2_Inner_M0X1(CpuState *cpu);
int Ancilla_CheckTileCollision_Class2_Inner_M1X0(CpuState *cpu);
int Ancilla_CheckTileCollision_Class2_Inner_M1X1(CpuState *cpu);

namespace {

constexpr uint32_t kClass2 = 0x088BCF, kInner = 0x088C43;

const DispatchEntry kRows[] = {
    {kClass2, {nullptr, nullptr, nullptr, Ancilla_CheckTileCollision_Class2_M1X1}, 0},
    {kInner,
     {Ancilla_CheckTileCollision_Class2_Inner_M0X0, Ancilla_CheckTileCollision_Class2_Inner_M0X1,
      Ancilla_CheckTileCollision_Class2_Inner_M1X0, Ancilla_CheckTileCollision_Class2_Inner_M1X1},
     0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// $08:8BCF-$08:8CD8.
const char kClass2Code[] =
    "LDA $046C\nBEQ inner\nCMP #$03\nREP #$20\nBCC shifted\n"
    "STZ $00\nSTZ $02\nBRA ready\n"
    "shifted: LDA $E0\nSEC\nSBC $E2\nSTA $00\nLDA $E6\nSEC\nSBC $E8\nSTA $02\n"
    "ready: SEP #$20\n"
    "LDA $0C04,X\nPHA\nCLC\nADC $00\nSTA $0C04,X\n"
    "LDA $0C18,X\nPHA\nADC $01\nSTA $0C18,X\n"
    "LDA $0BFA,X\nPHA\nCLC\nADC $02\nSTA $0BFA,X\n"
    "LDA $0C0E,X\nPHA\nADC $03\nSTA $0C0E,X\n"
    "LDA #$01\nSTA $0C7C,X\nJSR $8C43\n"
    "STZ $0C7C,X\nPLA\nSTA $0C0E,X\nPLA\nSTA $0BFA,X\nPLA\nSTA $0C18,X\nPLA\nSTA $0C04,X\n"
    "LDY #$00\nBCC first\nINY\nfirst: PHY\nPHP\nJSR $8C43\n"
    "PLA\nAND #$01\nROL A\nCMP #$01\nPLY\nRTS\n"
    "inner: LDY $0C72,X\nCLC\nLDA $0BFA,X\nADC $8BBF,Y\nSTA $00\nLDA $0C0E,X\nADC $8BC3,Y\nSTA $01\n"
    "CLC\nLDA $0C04,X\nADC $8BC7,Y\nSTA $02\nLDA $0C18,X\nADC $8BCB,Y\nSTA $03\n"
    "REP #$20\nLDA $00\nSEC\nSBC $E8\nCMP #$00E0\nSEP #$20\nBCS none\n"
    "REP #$20\nLDA $02\nSEC\nSBC $E2\nCMP #$0100\nSEP #$20\nBCS none\n"
    "LDA $1B\nBNE dungeon\nREP #$20\nLSR $02\nLSR $02\nLSR $02\nPHX\nJSL $00882E\nPLX\nBRA attr\n"
    "dungeon: LDA $0C7C,X\nJSL $06E87B\n.a8\n.i8\n"
    "attr: STA $03E4,X\nCMP #$03\nBNE classify\nLDY $03CA,X\nBNE none\n"
    "classify: TAY\nLDA $8ABF,Y\nBEQ none\nCMP #$02\nBNE notslope\nJSL $06E8F6\nRTS\n"
    "notslope: CMP #$04\nBNE notfour\nLDA $03CA,X\nBNE hit\nLDA #$01\nSTA $0280,X\nBRA none\n"
    "notfour: CMP #$03\nBNE hit\nLDY $03CA,X\nBNE hit\n"
    "none: CLC\nRTS\n"
    "hit: LDY #$00\nSEC\nRTS\n";

const char kOverworldLookup[] = "SEP #$30\nLDA $02\nEOR $00\nRTL\n";
const char kDungeonLookup[] = "SEP #$30\nCLC\nADC $02\nEOR $00\nSTA $0FA5\nRTL\n";
const char kSlopeTest[] = "LDA $0FA5\nLSR A\nLDY #$44\nRTL\n";

// Invented classes: attribute $20 + k has class k (k = 0..6); 3 has class 1.
std::vector<uint8_t> class_table() {
  std::vector<uint8_t> t(256, 0x00);
  for (int k = 0; k <= 6; ++k) t[0x20 + k] = uint8_t(k);
  t[0x03] = 0x01;
  return t;
}

class AncillaClass2Collision : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.rom().put_bytes(0x088ABF, class_table());
    // Directions: 0 none, 1 (-8, 0), 2 (0, +16), 3 (+$0100, -1).
    fx_.rom().put_bytes(0x088BBF, {0x00, 0xF8, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x01,
                                   0x00, 0x00, 0x10, 0xFF, 0x00, 0x00, 0x00, 0xFF});
    fx_.code(0x088BCF, kClass2Code);
    fx_.code(0x00882E, kOverworldLookup);
    fx_.code(0x06E87B, kDungeonLookup);
    fx_.code(0x06E8F6, kSlopeTest);
    fx_.start(kRows, kRowCount);
  }
  GameFixture fx_;
};

TEST_F(AncillaClass2Collision, LayoutMeetsTheFixedAddresses) {
  Asm816 a(0x088BCF);
  ASSERT_TRUE(a.assemble(kClass2Code) && a.finish()) << a.error();
  const std::pair<const char *, uint32_t> labels[] = {
      {"shifted", 0x088BE0}, {"ready", 0x088BEE},    {"first", 0x088C36},
      {"inner", 0x088C43},   {"dungeon", 0x088C98},  {"attr", 0x088C9F},
      {"classify", 0x088CAB}, {"notslope", 0x088CBA}, {"notfour", 0x088CCA},
      {"none", 0x088CD3},    {"hit", 0x088CD5}};
  for (const auto &[name, addr] : labels) EXPECT_EQ(a.label(name), addr) << name;
  EXPECT_EQ(a.pc(), 0x088CD9u);
}

// Slot 4 at (x, y) facing `direction`, indoors, camera at ($0200, $0100).
struct Ancilla {
  uint16_t x = 0x0240, y = 0x0140;
  uint8_t direction = 0, floor = 0, layer = 0;
};
void set_ancilla(GameFixture &f, const Ancilla &a) {
  f.cpu().DB = 0x08;
  f.cpu().X = 4;
  f.wram8(0x7E0C04 + 4, uint8_t(a.x));
  f.wram8(0x7E0C18 + 4, uint8_t(a.x >> 8));
  f.wram8(0x7E0BFA + 4, uint8_t(a.y));
  f.wram8(0x7E0C0E + 4, uint8_t(a.y >> 8));
  f.wram8(0x7E0C72 + 4, a.direction);
  f.wram8(0x7E0C7C + 4, a.floor);
  f.wram8(0x7E03CA + 4, a.layer);
  f.wram16(0x7E00E8, 0x0100);
  f.wram16(0x7E00E2, 0x0200);
  f.wram8(0x7E001B, 1);
}
// An ancilla at y low $40 whose floor-0 attribute (x ^ y) is `attribute`.
Ancilla on(uint8_t attribute, uint8_t layer = 0) {
  Ancilla a;
  a.x = uint16_t(0x0200 | (attribute ^ 0x40));
  a.layer = layer;
  return a;
}

TEST_F(AncillaClass2Collision, ClassesAgainstTheLayer) {
  struct Case {
    const char *what;
    Ancilla a;
    uint8_t carry, flag;
  };
  const Case cases[] = {
      {"class 0", on(0x20), 0, 0},
      {"class 1", on(0x21), 1, 0},
      {"class 3 off the layer", on(0x23), 0, 0},
      {"class 3 on the layer", on(0x23, 1), 1, 0},
      {"class 4 off the layer sets the flag", on(0x24), 0, 1},
      {"class 4 on the layer", on(0x24, 1), 1, 0},
      {"class 5", on(0x25), 1, 0},
      {"raw 3 off the layer: the table decides", on(0x03), 1, 0},
      {"raw 3 on the layer passes", on(0x03, 1), 0, 0},
  };
  for (const Case &c : cases) {
    fx_.start(kRows, kRowCount);
    set_ancilla(fx_, c.a);
    fx_.call(kInner, kM1X1);
    EXPECT_EQ(fx_.cpu().c, c.carry) << c.what;
    EXPECT_EQ(fx_.wram8(0x7E0280 + 4), c.flag) << c.what;
    if (c.carry) {
      EXPECT_EQ(fx_.cpu().Y, 0) << c.what;
    }
  }
}

TEST_F(AncillaClass2Collision, OffsetsAreSigned) {
  Ancilla a;
  a.direction = 1;  // 8 px up
  set_ancilla(fx_, a);
  fx_.call(kInner, kM1X1);
  EXPECT_EQ(fx_.wram16(0x7E0000), 0x0138);
  EXPECT_EQ(fx_.wram16(0x7E0002), 0x0240);
  a.direction = 3;  // 256 px down, 1 px left
  set_ancilla(fx_, a);
  fx_.call(kInner, kM1X1);
  EXPECT_EQ(fx_.wram16(0x7E0000), 0x0240);
  EXPECT_EQ(fx_.wram16(0x7E0002), 0x023F);
}

TEST_F(AncillaClass2Collision, InnerMatchesTheInterpreter) {
  Ancilla slope = on(0x22);
  Ancilla up = on(0x21);
  up.direction = 1;
  Ancilla right = on(0x24);
  right.direction = 2;
  Ancilla below = on(0x21);
  below.direction = 3;  // off screen
  const Ancilla cases[] = {slope, up, right, below, on(0x03, 1), on(0x23, 1)};
  for (const Ancilla &a : cases) {
    for (bool outdoors : {false, true}) {
      for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
        // The wide-index variants leave their return one byte off after the
        // overworld lookup; only the dungeon path is compared for them.
        if (outdoors && (w == kM0X0 || w == kM1X0)) continue;
        const auto set_up = [&a, outdoors](GameFixture &f) {
          set_ancilla(f, a);
          f.wram8(0x7E0C72 + 5, 0);  // the next slot's direction: a wide index's high byte
          f.wram8(0x7E0BFA + 5, 0x31);
          f.wram8(0x7E001B, outdoors ? 0 : 1);
          f.wram8(0x7E0FA5, 0x13);
        };
        EXPECT_EQ(fx_.compare_with_interpreter(kInner, w, set_up), "")
            << std::hex << a.x << " " << w << " " << outdoors;
        EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << std::hex << a.x << " " << w;
      }
    }
  }
}

TEST_F(AncillaClass2Collision, TwoFloorsCombineTheirResults) {
  // Mode 3: both probes at the same point; floor 1 adds 1 to the attribute.
  struct Case {
    uint8_t attribute;  // on floor 0; floor 1 sees attribute + 1
    uint8_t a, y, carry;
  };
  const Case cases[] = {
      {0x20, 2, 1, 1},  // floor 1 $21 blocks, floor 0 $20 passes
      {0x21, 1, 0, 1},  // floor 1 $22 (slope, stand-in carry 0 at even $0FA5), floor 0 blocks
      {0x24, 3, 1, 1},  // both: $25 and $24 on the layer
      {0x1F, 0, 0, 0},  // $20 and $1F pass
  };
  for (const Case &c : cases) {
    fx_.start(kRows, kRowCount);
    // x ^ y = attribute on floor 0; floor 1: (1 + x) ^ y.
    Ancilla a = on(c.attribute, c.attribute == 0x24 ? 1 : 0);
    a.floor = 1;
    set_ancilla(fx_, a);
    fx_.wram8(0x7E046C, 3);
    fx_.call(kClass2, kM1X1);
    EXPECT_EQ(fx_.cpu().A & 0xFF, c.a) << std::hex << int(c.attribute);
    EXPECT_EQ(fx_.cpu().Y, c.y) << std::hex << int(c.attribute);
    EXPECT_EQ(fx_.cpu().c, c.carry);
    EXPECT_EQ(fx_.wram8(0x7E0C7C + 4), 0);
    EXPECT_EQ(fx_.wram8(0x7E03E4 + 4), c.attribute);
  }
}

TEST_F(AncillaClass2Collision, OuterMatchesTheInterpreter) {
  for (uint8_t mode : {0, 1, 2, 3, 7}) {
    for (uint8_t attribute : {0x20, 0x21, 0x24}) {
      const auto set_up = [mode, attribute](GameFixture &f) {
        Ancilla a = on(attribute);
        a.x = uint16_t(a.x | 0xFF00);  // the shift wraps past $FFFF
        a.floor = 1;
        set_ancilla(f, a);
        f.wram16(0x7E00E2, 0xFF00);
        f.wram8(0x7E046C, mode);
        f.wram16(0x7E00E0, 0x0105);
        f.wram16(0x7E00E6, 0x0103);
      };
      EXPECT_EQ(fx_.compare_with_interpreter(kClass2, kM1X1, set_up), "")
          << int(mode) << " " << int(attribute);
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << int(mode);
    }
  }
}

}  // namespace
