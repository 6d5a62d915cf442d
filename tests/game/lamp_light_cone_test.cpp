// The lamp light cone: the direction chosen from the player's facing and
// doorway state, and the layer-1 scroll placed across and along the cone's axis
// with the clamp in the biased value.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/program_module.h"
#include "support/asm816.h"
#include "support/game_fixture.h"

extern const DispatchEntry g_dispatch_table[];
extern const uint32_t g_dispatch_table_count;

namespace {

constexpr uint32_t kLamp = 0x00F567;

// $00:F566-$00:F648: the shared return byte and the routine.
const char *kLampSource = R"(
f566:   RTL
f567:   LDA $0458
        BEQ f566
f56c:   LDA $11
        CMP #$14
        BEQ f566
f572:   REP #$30
        LDA $2F
        AND #$00FF
        STA $00
        TAX
        LDA $6C
        AND #$00FF
        BEQ f5b3
f583:   AND #$00FE
        ASL A
        TAX
        BNE f598
f58a:   LDA $00
        CMP #$0004
        BCC f5b1
f591:   LDA $20
        AND #$00FF
        BRA f5a8
f598:   LDA $00
        CMP #$0004
        BCS f5b1
f59f:   LDA $22
        CLC
        ADC #$0008
        AND #$00FF
f5a8:   CMP #$0080
        BCC f5b3
f5ad:   INX
        INX
        BRA f5b3
f5b1:   LDX $00
f5b3:   CPX #$0004
        BCS f600
f5b8:   LDA $22
        SEC
        SBC #$0077
        STA $00
        LDA $E2
        SEC
        SBC $00
        CLC
        ADC $00F53E,X
        STA $E0
        LDA $20
        SEC
        SBC #$0058
        STA $00
        LDA $E8
        SEC
        SBC $00
        CLC
        ADC $00F546,X
        CLC
        ADC $00F54E,X
        CLC
        ADC $00F556,X
        BPL f5ed
f5ea:   LDA #$0000
f5ed:   CMP $00F55E,X
        BCC f5f7
f5f3:   LDA $00F55E,X
f5f7:   SEC
        SBC $00F556,X
        STA $E6
        BRA f646
f600:   LDA $20
        SEC
        SBC #$0072
        STA $00
        LDA $E8
        SEC
        SBC $00
        CLC
        ADC $00F546,X
        STA $E6
        LDA $22
        SEC
        SBC #$0058
        STA $00
        LDA $E2
        SEC
        SBC $00
        CLC
        ADC $00F53E,X
        CLC
        ADC $00F54E,X
        CLC
        ADC $00F556,X
        BPL f635
f632:   LDA #$0000
f635:   CMP $00F55E,X
        BCC f63f
f63b:   LDA $00F55E,X
f63f:   SEC
        SBC $00F556,X
        STA $E0
f646:   SEP #$30
        RTL
f649:
)";

// The five tables, one word per direction: across-axis offsets, the extra
// offset, the bias and the limit.
struct ConeTables {
  uint16_t horizontal[4] = {0x0010, 0x0020, 0x0030, 0x0040};
  uint16_t vertical[4] = {0x0100, 0x0200, 0x0300, 0x0400};
  uint16_t extra[4] = {0x0001, 0x0002, 0x0003, 0x0004};
  uint16_t bias[4] = {0x0050, 0x0060, 0x0070, 0x0080};
  uint16_t limit[4] = {0x0200, 0x0300, 0x0400, 0x0500};
};

void put_lamp_rom(GameFixture &fx, const ConeTables &t = ConeTables()) {
  fx.code(0x00F566, kLampSource);
  for (uint32_t i = 0; i < 4; i++) {
    fx.rom().put16(0x00F53E + 2 * i, t.horizontal[i]);
    fx.rom().put16(0x00F546 + 2 * i, t.vertical[i]);
    fx.rom().put16(0x00F54E + 2 * i, t.extra[i]);
    fx.rom().put16(0x00F556 + 2 * i, t.bias[i]);
    fx.rom().put16(0x00F55E + 2 * i, t.limit[i]);
  }
}

const std::vector<DispatchEntry> &lamp_rows() {
  static const std::vector<DispatchEntry> rows = [] {
    std::vector<DispatchEntry> out;
    for (uint32_t i = 0; i < g_dispatch_table_count; i++)
      if (g_dispatch_table[i].pc24 == kLamp) out.push_back(g_dispatch_table[i]);
    return out;
  }();
  return rows;
}

struct Scene {
  uint8_t facing = 0, doorway = 0;
  uint16_t playerX = 0x0200, playerY = 0x0300, cameraX = 0x01C0, cameraY = 0x0280;
};

void put_scene(GameFixture &fx, const Scene &s) {
  fx.wram8(0x7E0458, 1);
  fx.wram8(0x7E0011, 0x0A);
  fx.wram_bytes(0x7E002F, {s.facing, 0xEE});  // the high byte is not the facing's
  fx.wram_bytes(0x7E006C, {s.doorway, 0xEE});
  fx.wram16(0x7E0020, s.playerY);
  fx.wram16(0x7E0022, s.playerX);
  fx.wram16(0x7E00E2, s.cameraX);
  fx.wram16(0x7E00E8, s.cameraY);
  fx.wram16(0x7E00E0, 0x1111);
  fx.wram16(0x7E00E6, 0x2222);
  fx.wram16(0x7E0000, 0x3333);
}

void start(GameFixture &fx) {
  fx.start(lamp_rows().data(), uint32_t(lamp_rows().size()));
}

TEST(LampLightConeCode, AssembledLayoutMeetsTheRoutineAddresses) {
  Asm816 a(0x00F566);
  ASSERT_TRUE(a.assemble(kLampSource) && a.finish()) << a.error();
  for (const char *label : {"f567", "f56c", "f572", "f583", "f58a", "f591", "f598", "f59f",
                            "f5a8", "f5ad", "f5b1", "f5b3", "f5b8", "f5ea", "f5ed", "f5f3",
                            "f5f7", "f600", "f632", "f635", "f63b", "f63f", "f646", "f649"})
    EXPECT_EQ(a.label(label), strtoul(label, nullptr, 16)) << label;
}

TEST(LampLightCone, NativeOnlyWithAnEightBitAccumulator) {
  GameFixture fx;
  fx.start();
  EXPECT_FALSE(fx.has_native(kLamp, kM0X0));
  EXPECT_FALSE(fx.has_native(kLamp, kM0X1));
  EXPECT_TRUE(fx.has_native(kLamp, kM1X0));
  EXPECT_TRUE(fx.has_native(kLamp, kM1X1));
}

TEST(LampLightCone, DarkRoomOffOrSubmodule14ReturnsAtOnce) {
  for (GameWidth w : {kM1X0, kM1X1})
    for (uint8_t db : {0x00, 0x7E})
      for (int which = 0; which < 2; which++) {
        SCOPED_TRACE(testing::Message()
                     << "width " << int(w) << " DB " << int(db) << " case " << which);
        GameFixture fx;
        put_lamp_rom(fx);
        start(fx);
        put_scene(fx, Scene{});
        if (which == 0)
          fx.wram8(0x7E0458, 0);
        else
          fx.wram8(0x7E0011, 0x14);
        fx.cpu().DB = db;
        fx.set_width(w);
        fx.cpu().X = 0x1234 & (w == kM1X1 ? 0xFF : 0xFFFF);
        fx.call(kLamp, w, GameFixture::Via::Jsl);
        fx.expect_wram_changes({});
        EXPECT_EQ(fx.cpu().x, w == kM1X1 ? 1 : 0);
        EXPECT_EQ(fx.cpu().m, 1);
        EXPECT_EQ(fx.cpu().z, 1);
        EXPECT_EQ(fx.cpu().X, w == kM1X1 ? 0x34 : 0x1234);
      }
}

struct DirectionCase {
  const char *name;
  uint8_t facing, doorway;
  uint16_t playerX, playerY;
  uint8_t direction;
};

TEST(LampLightCone, DirectionFromFacingAndDoorway) {
  const DirectionCase cases[] = {
      {"facing up", 0, 0, 0x0200, 0x0300, 0},
      {"facing down", 2, 0, 0x0200, 0x0300, 2},
      {"facing left", 4, 0, 0x0200, 0x0300, 4},
      {"facing right", 6, 0, 0x0200, 0x0300, 6},
      {"vertical doorway facing sideways, Y low $7F", 4, 1, 0x0200, 0x037F, 0},
      {"vertical doorway facing sideways, Y low $80", 6, 1, 0x0200, 0x0380, 2},
      {"horizontal doorway facing up, X low $77", 0, 2, 0x0277, 0x0300, 4},
      {"horizontal doorway facing down, X low $78", 2, 2, 0x0278, 0x0300, 6},
      {"horizontal doorway, X low $F8 wraps", 0, 2, 0x02F8, 0x0300, 4},
      {"vertical doorway facing down keeps the facing", 2, 1, 0x0200, 0x03FF, 2},
      {"horizontal doorway facing right keeps the facing", 6, 2, 0x02FF, 0x0300, 6},
      {"doorway state 3 acts as 2", 0, 3, 0x0278, 0x0300, 6},
  };
  for (const DirectionCase &c : cases)
    for (GameWidth w : {kM1X0, kM1X1}) {
      SCOPED_TRACE(testing::Message() << c.name << ", width " << int(w));
      GameFixture fx;
      put_lamp_rom(fx);
      start(fx);
      Scene s;
      s.facing = c.facing;
      s.doorway = c.doorway;
      s.playerX = c.playerX;
      s.playerY = c.playerY;
      put_scene(fx, s);
      fx.call(kLamp, w, GameFixture::Via::Jsl);
      EXPECT_EQ(fx.cpu().X, c.direction);
      EXPECT_EQ(fx.cpu().m, 1);
      EXPECT_EQ(fx.cpu().x, 1);
    }
}

// Camera $01C0/$0280, player $0200/$0300 with the tables above.
TEST(LampLightCone, VerticalConeScrolls) {
  for (GameWidth w : {kM1X0, kM1X1}) {
    SCOPED_TRACE(int(w));
    GameFixture fx;
    put_lamp_rom(fx);
    start(fx);
    put_scene(fx, Scene{});
    fx.call(kLamp, w, GameFixture::Via::Jsl);
    // $E0 = $01C0 - ($0200 - $77) + $10; $E6 = $0280 - ($0300 - $58) + $100 + 1 + $50 - $50.
    fx.expect_wram_changes({{0x7E00E0, 0x47},
                            {0x7E00E1, 0x00},
                            {0x7E00E6, 0xD9},
                            {0x7E00E7, 0x00},
                            {0x7E0000, 0xA8},
                            {0x7E0001, 0x02}});
  }
}

TEST(LampLightCone, HorizontalConeScrolls) {
  GameFixture fx;
  put_lamp_rom(fx);
  start(fx);
  Scene s;
  s.facing = 4;
  put_scene(fx, s);
  fx.call(kLamp, kM1X1, GameFixture::Via::Jsl);
  // $E6 = $0280 - ($0300 - $72) + $300; $E0 = $01C0 - ($0200 - $58) + $30 + 3 + $70 - $70.
  fx.expect_wram_changes({{0x7E00E6, 0xF2},
                          {0x7E00E7, 0x02},
                          {0x7E00E0, 0x4B},
                          {0x7E00E1, 0x00},
                          {0x7E0000, 0xA8},
                          {0x7E0001, 0x01}});
  EXPECT_EQ(fx.cpu().c, 1) << "carry of the last subtraction";
}

// Along the axis the biased value $0429 - Y (direction 0) is held in 0..$0200.
TEST(LampLightCone, ClampAlongTheAxis) {
  struct {
    uint16_t playerY, scroll;
  } cases[] = {
      {0x0300, 0x00D9},  // $0129: inside
      {0x0500, 0xFFB0},  // negative: 0, minus the bias
      {0x0229, 0x01B0},  // equal to the limit
      {0x022A, 0x01AF},  // just below it
      {0x0100, 0x01B0},  // above it
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.playerY);
    GameFixture fx;
    put_lamp_rom(fx);
    start(fx);
    Scene s;
    s.playerY = c.playerY;
    put_scene(fx, s);
    fx.call(kLamp, kM1X0, GameFixture::Via::Jsl);
    EXPECT_EQ(fx.wram16(0x7E00E6), c.scroll);
  }
}

TEST(LampLightCone, LimitZeroHoldsTheAxisAtMinusTheBias) {
  ConeTables t;
  t.limit[3] = 0;
  for (uint16_t playerX : {0x0100, 0x0200, 0x0400}) {
    GameFixture fx;
    put_lamp_rom(fx, t);
    start(fx);
    Scene s;
    s.facing = 6;
    s.playerX = playerX;
    put_scene(fx, s);
    fx.call(kLamp, kM1X1, GameFixture::Via::Jsl);
    EXPECT_EQ(fx.wram16(0x7E00E0), 0xFF80) << playerX;
  }
}

TEST(LampLightCone, MatchesTheInterpreter) {
  struct {
    const char *name;
    Scene scene;
  } runs[] = {
      {"vertical", {0, 0}},
      {"horizontal", {6, 0, 0x0010, 0x0FF0, 0x0300, 0x0020}},
      {"doorway", {4, 1, 0x0200, 0x03A0}},
      {"facing 8 reads the next words", {8, 0}},
      {"odd facing straddles two words", {3, 0}},
      {"doorway state 5 with facing 0", {0, 5, 0x0290}},
      {"horizontal doorway", {0, 2, 0x0278}},
      {"negative along the axis", {2, 0, 0x0200, 0x0500}},
      {"past the limit", {0, 0, 0x0200, 0x0100}},
      {"horizontal, negative along the axis", {4, 0, 0x0800}},
  };
  for (const auto &r : runs)
    for (GameWidth w : {kM1X0, kM1X1}) {
      SCOPED_TRACE(testing::Message() << r.name << ", width " << int(w));
      GameFixture fx;
      put_lamp_rom(fx);
      start(fx);
      EXPECT_EQ(
          fx.compare_with_interpreter(
              kLamp, w, [&](GameFixture &g) { put_scene(g, r.scene); }, GameFixture::Via::Jsl),
          "");
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
    }
}

}  // namespace
