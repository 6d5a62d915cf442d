// The water and flood windows: the window table filled with one rectangle from
// the water area's geometry and the camera, its clamped or wrapped edges, the
// counter of hidden lower lines and the flood's fully open lines above it.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "runtime/program_module.h"
#include "support/asm816.h"
#include "support/game_fixture.h"

extern const DispatchEntry g_dispatch_table[];
extern const uint32_t g_dispatch_table_count;

namespace {

constexpr uint32_t kWater = 0x00F649, kWaterX = 0x00F660, kFlood = 0x00F734;
constexpr uint32_t kTable = 0x7E1B00;
constexpr GameWidth kWidths[] = {kM0X0, kM0X1, kM1X0, kM1X1};

// $00:F649-$00:F722: the water window from its centre, and from its lines.
const char *kWaterSource = R"(
f649:   REP #$30
        LDA $0682
        SEC
        SBC $E8
        STA $0A
        SEC
        SBC $0684
        STA $0674
        LDA $0A
        CLC
        ADC $0684
f660:   STA $0676
        LDA $0680
        SEC
        SBC $E2
        STA $0670
        LDA $0686
        BEQ f672
f671:   DEC A
f672:   STA $0C
        CLC
        ADC $0670
        STA $02
        LDA $0670
        SEC
        SBC $0C
        STA $00
        CMP #$0100
        BCC f68c
f687:   LDA #$00FF
        STA $00
f68c:   LDA $02
        CMP #$0100
        BCC f696
f693:   LDA #$00FF
f696:   XBA
        ORA $00
        STA $0C
        LDA $0A
        ASL A
        CMP #$00E0
        BCS f6a6
f6a3:   LDA #$00E0
f6a6:   STA $06
        SEC
        SBC $0A
        STA $08
        LDA $0A
        SEC
        SBC $08
        STA $04
f6b4:   LDA $04
        BMI f6e1
f6b8:   LDA $0674
        BMI f6c9
f6bd:   LDA $04
        CMP $0674
        BCS f6c9
f6c4:   LDA #$00FF
        BRA f6cb
f6c9:   LDA $0C
f6cb:   TAY
        LDA $04
        ASL A
        CMP #$01C0
        BCS f6e1
f6d4:   TAX
        TYA
        CMP #$FFFF
        BNE f6de
f6db:   LDA #$00FF
f6de:   STA $1B00,X
f6e1:   LDA $06
        CMP $0676
        BCC f6ed
f6e8:   LDA #$00FF
        BRA f6fe
f6ed:   LDA $06
        CMP #$00E1
        BCC f6fc
f6f4:   LDA $0678
        BEQ f6fc
f6f9:   DEC $0678
f6fc:   LDA $0C
f6fe:   TAY
        LDA $06
        ASL A
        CMP #$01C0
        BCS f714
f707:   TAX
        TYA
        CMP #$FFFF
        BNE f711
f70e:   LDA #$00FF
f711:   STA $1B00,X
f714:   LDA $04
        CMP $0A
        BEQ f720
f71a:   INC $04
        DEC $06
        BRA f6b4
f720:   SEP #$30
        RTL
f723:
)";

// $00:F734-$00:F7C9: the flood window.
const char *kFloodSource = R"(
f734:   REP #$30
        STZ $04
        LDA $0682
        SEC
        SBC $E8
        STA $0674
        LDA $0680
        SEC
        SBC $E2
        STA $0670
        LDA $0686
        EOR #$0001
        STA $0E
f752:   LDA $04
        ASL A
        TAX
        LDA #$FF00
        STA $1B00,X
        INC $04
        LDA $04
        CMP $0674
        BNE f752
f765:   LDA $0E
        SEC
        SBC #$0007
        CLC
        ADC #$0008
        STA $0C
        CLC
        ADC $0670
        STA $02
        LDA $0670
        SEC
        SBC $0C
        AND #$00FF
        STA $00
        LDA $02
        AND #$00FF
        XBA
        ORA $00
        STA $0C
        LDA $0676
        CLC
        ADC $0684
        EOR #$0001
        STA $0A
f798:   LDA $04
        CMP $0A
        BCS f7ac
f79e:   ASL A
f79f:   CMP #$01C0
        BCC f7a7
f7a4:   ASL A
        BRA f79f
f7a7:   TAX
        LDA $0C
        BRA f7b3
f7ac:   LDA $04
        ASL A
        TAX
        LDA #$00FF
f7b3:   CMP #$FFFF
        BNE f7bb
f7b8:   LDA #$00FF
f7bb:   STA $1B00,X
        INC $04
        LDA $04
        CMP #$00E1
        BCC f798
f7c7:   SEP #$30
        RTL
f7ca:
)";

const std::vector<DispatchEntry> &water_rows() {
  static const std::vector<DispatchEntry> rows = [] {
    std::vector<DispatchEntry> out;
    for (uint32_t i = 0; i < g_dispatch_table_count; i++) {
      const uint32_t pc = g_dispatch_table[i].pc24;
      if (pc == kWater || pc == kWaterX || pc == kFlood) out.push_back(g_dispatch_table[i]);
    }
    return out;
  }();
  return rows;
}

void put_water_rom(GameFixture &fx) {
  fx.code(kWater, kWaterSource);
  fx.code(kFlood, kFloodSource);
}

void start(GameFixture &fx) {
  fx.start(water_rows().data(), uint32_t(water_rows().size()));
}

void fill_table(GameFixture &fx, uint16_t v) {
  for (uint32_t line = 0; line < 225; line++) fx.wram16(kTable + 2 * line, v);
}

void add_word(std::vector<std::pair<uint32_t, uint8_t>> &out, uint32_t at, uint16_t v) {
  out.emplace_back(at, uint8_t(v));
  out.emplace_back(at + 1, uint8_t(v >> 8));
}

// Lines [from, to) of the table hold v.
void expect_lines(GameFixture &fx, int from, int to, uint16_t v) {
  for (int line = from; line < to; line++)
    ASSERT_EQ(fx.wram16(kTable + 2 * uint32_t(line)), v) << "line " << line;
}

// Camera $0080/$0100; the water area in room coordinates.
struct Water {
  uint16_t centreX = 0x00F0, centreY = 0x0178, halfHeight = 30, width = 0x21;
};

void put_water(GameFixture &fx, const Water &w) {
  fx.wram16(0x7E00E2, 0x0080);
  fx.wram16(0x7E00E8, 0x0100);
  fx.wram16(0x7E0680, w.centreX);
  fx.wram16(0x7E0682, w.centreY);
  fx.wram16(0x7E0684, w.halfHeight);
  fx.wram16(0x7E0686, w.width);
  for (uint32_t a = 0x7E0000; a < 0x7E000E; a++) fx.wram8(a, 0xAA);
  for (uint32_t a = 0x7E0670; a < 0x7E0678; a++) fx.wram8(a, 0xAA);
}

TEST(WaterWindowCode, AssembledLayoutsMeetTheRoutineAddresses) {
  struct {
    const char *text;
    uint32_t origin;
    std::vector<const char *> labels;
  } sources[] = {
      {kWaterSource, kWater, {"f660", "f671", "f672", "f687", "f68c", "f693", "f696", "f6a3",
                              "f6a6", "f6b4", "f6b8", "f6bd", "f6c4", "f6c9", "f6cb", "f6d4",
                              "f6db", "f6de", "f6e1", "f6e8", "f6ed", "f6f4", "f6f9", "f6fc",
                              "f6fe", "f707", "f70e", "f711", "f714", "f71a", "f720", "f723"}},
      {kFloodSource,
       kFlood,
       {"f752", "f765", "f798", "f79e", "f79f", "f7a4", "f7a7", "f7ac", "f7b3", "f7b8", "f7bb",
        "f7c7", "f7ca"}},
  };
  for (const auto &s : sources) {
    Asm816 a(s.origin);
    ASSERT_TRUE(a.assemble(s.text) && a.finish()) << a.error();
    for (const char *label : s.labels)
      EXPECT_EQ(a.label(label), strtoul(label, nullptr, 16)) << label;
  }
}

TEST(WaterWindow, EveryPlannedVariantIsNative) {
  GameFixture fx;
  fx.start();
  for (GameWidth w : kWidths) {
    EXPECT_TRUE(fx.has_native(kWater, w)) << int(w);
    EXPECT_TRUE(fx.has_native(kFlood, w)) << int(w);
    EXPECT_EQ(fx.has_native(kWaterX, w), w == kM0X0) << int(w);
  }
}

// ---------------------------------------------------------------------------
// The water window.

// Centre line 120, half-height 30, centre X $70, half-width $20: lines 90-149
// get left $50 and right $90.
TEST(WaterWindow, RectangleAroundTheCentre) {
  for (GameWidth w : kWidths)
    for (uint8_t db : {0x00, 0x7E}) {
      SCOPED_TRACE(testing::Message() << "width " << int(w) << " DB " << int(db));
      GameFixture fx;
      put_water_rom(fx);
      start(fx);
      put_water(fx, Water{});
      fill_table(fx, 0x5555);
      fx.wram16(0x7E0678, 7);
      fx.cpu().DB = db;
      fx.call(kWater, w, GameFixture::Via::Jsl);
      std::vector<std::pair<uint32_t, uint8_t>> want;
      for (uint32_t line = 0; line < 224; line++)
        add_word(want, kTable + 2 * line, line >= 90 && line < 150 ? 0x9050 : 0x00FF);
      for (auto [at, v] : std::vector<std::pair<uint32_t, uint16_t>>{{0x7E0000, 0x0050},
                                                                     {0x7E0002, 0x0090},
                                                                     {0x7E0004, 120},
                                                                     {0x7E0006, 120},
                                                                     {0x7E0008, 120},
                                                                     {0x7E000A, 120},
                                                                     {0x7E000C, 0x9050},
                                                                     {0x7E0670, 0x0070},
                                                                     {0x7E0674, 90},
                                                                     {0x7E0676, 150}})
        add_word(want, at, v);
      fx.expect_wram_changes(want);
      EXPECT_EQ(fx.cpu().m, 1);
      EXPECT_EQ(fx.cpu().x, 1);
      EXPECT_EQ(fx.cpu().DB, db);
    }
}

struct EdgeCase {
  const char *name;
  uint16_t centreX, width, window;
};

TEST(WaterWindow, EdgesClampToAByte) {
  const EdgeCase cases[] = {
      {"width 0: one pixel", 0x00F0, 0, 0x7070},
      {"width 1: one pixel", 0x00F0, 1, 0x7070},
      {"left edge below 0", 0x0090, 0x21, 0x30FF},
      {"right edge past 255", 0x0170, 0x21, 0xFFD0},
      {"centre left of the screen", 0x0070, 0x21, 0x10FF},
      {"both edges 255 give the empty window", 0x01C0, 0x21, 0x00FF},
  };
  for (const EdgeCase &c : cases) {
    SCOPED_TRACE(c.name);
    GameFixture fx;
    put_water_rom(fx);
    start(fx);
    Water wt;
    wt.centreX = c.centreX;
    wt.width = c.width;
    put_water(fx, wt);
    fx.call(kWater, kM1X1, GameFixture::Via::Jsl);
    expect_lines(fx, 0, 90, 0x00FF);
    expect_lines(fx, 90, 150, c.window);
    expect_lines(fx, 150, 224, 0x00FF);
  }
}

// Top line -10 (bit 15 set): every line above the bottom line 50 has the window.
TEST(WaterWindow, TopAboveTheScreen) {
  GameFixture fx;
  put_water_rom(fx);
  start(fx);
  Water wt;
  wt.centreY = 0x0100 + 20;
  put_water(fx, wt);
  fx.call(kWater, kM0X0, GameFixture::Via::Jsl);
  expect_lines(fx, 0, 50, 0x9050);
  expect_lines(fx, 50, 224, 0x00FF);
  EXPECT_EQ(fx.wram16(0x7E0674), 0xFFF6);
}

// Centre line 200, half-height 60: the lower lines 225-259 lie inside the water
// and below the screen, 35 of them; the counter stops at 0.
TEST(WaterWindow, HiddenLowerLinesCountDown) {
  for (auto [before, after] : std::vector<std::pair<uint16_t, uint16_t>>{{50, 15}, {20, 0}}) {
    SCOPED_TRACE(before);
    GameFixture fx;
    put_water_rom(fx);
    start(fx);
    Water wt;
    wt.centreY = 0x0100 + 200;
    wt.halfHeight = 60;
    put_water(fx, wt);
    fill_table(fx, 0x5555);
    fx.wram16(0x7E0678, before);
    fx.call(kWater, kM1X0, GameFixture::Via::Jsl);
    EXPECT_EQ(fx.wram16(0x7E0678), after);
    expect_lines(fx, 0, 140, 0x00FF);
    expect_lines(fx, 140, 224, 0x9050);
    EXPECT_EQ(fx.wram16(kTable + 2 * 224), 0x5555) << "nothing past the table";
  }
}

// Called with its lines already set: A = bottom line, $0A = centre, $0674 = top.
TEST(WaterWindow, FromLinesTheCallerSet) {
  GameFixture fx;
  put_water_rom(fx);
  start(fx);
  put_water(fx, Water{});
  fill_table(fx, 0x5555);
  fx.wram16(0x7E000A, 30);
  fx.wram16(0x7E0674, 10);
  fx.set_width(kM0X0);
  fx.cpu().A = 45;
  fx.call(kWaterX, kM0X0, GameFixture::Via::Jsl);
  expect_lines(fx, 0, 10, 0x00FF);
  expect_lines(fx, 10, 45, 0x9050);
  expect_lines(fx, 45, 224, 0x00FF);
  EXPECT_EQ(fx.wram16(0x7E0676), 45);
  EXPECT_EQ(fx.wram16(kTable + 2 * 224), 0x5555);
}

TEST(WaterWindow, MatchesTheInterpreter) {
  struct {
    const char *name;
    Water water;
  } runs[] = {
      {"centre", {}},
      {"deep", {0x00F0, 0x0100 + 200, 60, 0x21}},
      {"high", {0x0090, 0x0100 + 20, 30, 0x41}},
      {"wide", {0x01C0, 0x0100 + 100, 200, 0x00}},
  };
  for (const auto &r : runs)
    for (GameWidth w : kWidths) {
      SCOPED_TRACE(testing::Message() << r.name << ", width " << int(w));
      GameFixture fx;
      put_water_rom(fx);
      start(fx);
      EXPECT_EQ(fx.compare_with_interpreter(
                    kWater, w,
                    [&](GameFixture &g) {
                      put_water(g, r.water);
                      g.wram16(0x7E0678, 30);
                    },
                    GameFixture::Via::Jsl),
                "");
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
    }
}

// ---------------------------------------------------------------------------
// The flood window.

// Camera $0080/$0100; the flood's top line on screen, the bottom words and width.
struct Flood {
  int16_t top = 40;
  uint16_t bottom = 100, bottomAdd = 20, centreX = 0x00F0, width = 6;
};

void put_flood(GameFixture &fx, const Flood &f) {
  fx.wram16(0x7E00E2, 0x0080);
  fx.wram16(0x7E00E8, 0x0100);
  fx.wram16(0x7E0682, uint16_t(0x0100 + f.top));
  fx.wram16(0x7E0676, f.bottom);
  fx.wram16(0x7E0684, f.bottomAdd);
  fx.wram16(0x7E0680, f.centreX);
  fx.wram16(0x7E0686, f.width);
  for (uint32_t a = 0x7E0000; a < 0x7E0010; a++) fx.wram8(a, 0xAA);
  for (uint32_t a = 0x7E0670; a < 0x7E0676; a++) fx.wram8(a, 0xAA);
}

// Top line 40, bottom (100 + 20) EOR 1 = 121, centre X $70, width 6: half-width 8.
TEST(FloodWindow, OpenAboveWindowInsideEmptyBelow) {
  for (GameWidth w : kWidths)
    for (uint8_t db : {0x00, 0x7E}) {
      SCOPED_TRACE(testing::Message() << "width " << int(w) << " DB " << int(db));
      GameFixture fx;
      put_water_rom(fx);
      start(fx);
      put_flood(fx, Flood{});
      fill_table(fx, 0x5555);
      fx.cpu().DB = db;
      fx.call(kFlood, w, GameFixture::Via::Jsl);
      std::vector<std::pair<uint32_t, uint8_t>> want;
      for (uint32_t line = 0; line < 225; line++)
        add_word(want, kTable + 2 * line, line < 40 ? 0xFF00 : line < 121 ? 0x7868 : 0x00FF);
      for (auto [at, v] : std::vector<std::pair<uint32_t, uint16_t>>{{0x7E0000, 0x0068},
                                                                     {0x7E0002, 0x0078},
                                                                     {0x7E0004, 225},
                                                                     {0x7E000A, 121},
                                                                     {0x7E000C, 0x7868},
                                                                     {0x7E000E, 7},
                                                                     {0x7E0670, 0x0070},
                                                                     {0x7E0674, 40}})
        add_word(want, at, v);
      fx.expect_wram_changes(want);
      EXPECT_EQ(fx.cpu().m, 1);
      EXPECT_EQ(fx.cpu().x, 1);
      EXPECT_EQ(fx.cpu().DB, db);
    }
}

// The last pass handles line 224: below a flood bottom past the screen the
// doubled index wraps to line 0, which takes the window word.
TEST(FloodWindow, BottomBelowTheScreenWrapsLine224IntoLine0) {
  GameFixture fx;
  put_water_rom(fx);
  start(fx);
  Flood f;
  f.bottom = 200;
  f.bottomAdd = 50;
  put_flood(fx, f);
  fill_table(fx, 0x5555);
  fx.call(kFlood, kM1X1, GameFixture::Via::Jsl);
  EXPECT_EQ(fx.wram16(kTable), 0x7868);
  expect_lines(fx, 1, 40, 0xFF00);
  expect_lines(fx, 40, 224, 0x7868);
  EXPECT_EQ(fx.wram16(kTable + 2 * 224), 0x5555);
}

struct FloodEdge {
  const char *name;
  uint16_t centreX, width, window;
};

TEST(FloodWindow, WidthAndWrappingEdges) {
  const FloodEdge cases[] = {
      {"width 6: half-width 8", 0x00F0, 6, 0x7868},
      {"width 7: half-width 7", 0x00F0, 7, 0x7769},
      {"left edge -3 wraps to 253", 0x0085, 6, 0x0DFD},
      {"right edge 260 wraps to 4", 0x017C, 6, 0x04F4},
      {"both edges 255", 0x017F, 0xFFFE, 0x00FF},
  };
  for (const FloodEdge &c : cases) {
    SCOPED_TRACE(c.name);
    GameFixture fx;
    put_water_rom(fx);
    start(fx);
    Flood f;
    f.centreX = c.centreX;
    f.width = c.width;
    put_flood(fx, f);
    fx.call(kFlood, kM0X1, GameFixture::Via::Jsl);
    expect_lines(fx, 40, 121, c.window);
  }
}

TEST(FloodWindow, TopLinesAtTheEndsOfTheScreen) {
  {
    GameFixture fx;
    put_water_rom(fx);
    start(fx);
    Flood f;
    f.top = 1;
    put_flood(fx, f);
    fill_table(fx, 0x5555);
    fx.call(kFlood, kM1X1, GameFixture::Via::Jsl);
    expect_lines(fx, 0, 1, 0xFF00);
    expect_lines(fx, 1, 121, 0x7868);
    expect_lines(fx, 121, 225, 0x00FF);
  }
  {
    GameFixture fx;
    put_water_rom(fx);
    start(fx);
    Flood f;
    f.top = 224;
    f.bottom = 230;
    put_flood(fx, f);
    fill_table(fx, 0x5555);
    fx.call(kFlood, kM1X1, GameFixture::Via::Jsl);
    EXPECT_EQ(fx.wram16(kTable), 0x7868) << "line 224's pass";
    expect_lines(fx, 1, 224, 0xFF00);
    EXPECT_EQ(fx.wram16(kTable + 2 * 224), 0x5555);
    EXPECT_EQ(fx.wram16(0x7E0004), 225);
  }
}

// A top line off the screen would run the open-line loop through every line
// number or past the table: the top line counts as 0 or 224 instead, and
// nothing outside the table and its scratch is written.
TEST(FloodWindow, TopLineOffTheScreenStaysInsideTheTable) {
  struct {
    int16_t top;
    int openLines;
  } cases[] = {{0, 0}, {-5, 0}, {-0x4000, 0}, {300, 224}, {0x7FFF, 224}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.top);
    GameFixture fx;
    put_water_rom(fx);
    start(fx);
    Flood f;
    f.top = c.top;
    put_flood(fx, f);
    fill_table(fx, 0x5555);
    fx.call(kFlood, kM1X1, GameFixture::Via::Jsl);
    std::set<uint32_t> allowed;
    for (uint32_t i = 0; i < 2 * 225; i++) allowed.insert(kTable + i);
    for (uint32_t a = 0x7E0000; a < 0x7E0010; a++) allowed.insert(a);
    for (uint32_t a = 0x7E0670; a < 0x7E0676; a++) allowed.insert(a);
    for (const auto &[at, v] : fx.wram_changes())
      EXPECT_TRUE(allowed.count(at)) << "wrote $" << std::hex << at;
    EXPECT_EQ(fx.wram16(0x7E0674), uint16_t(c.top));
    if (c.openLines == 0) {
      expect_lines(fx, 0, 121, 0x7868);
      expect_lines(fx, 121, 225, 0x00FF);
    } else {
      expect_lines(fx, 0, 224, 0xFF00);
      EXPECT_EQ(fx.wram16(kTable + 2 * 224), 0x5555);
    }
  }
}

TEST(FloodWindow, MatchesTheInterpreter) {
  struct {
    const char *name;
    Flood flood;
  } runs[] = {
      {"middle", {}},
      {"deep", {20, 200, 50, 0x00F0, 6}},
      {"top 1", {1, 10, 0, 0x0085, 7}},
      {"top 224", {224, 100, 0, 0x017C, 6}},
  };
  for (const auto &r : runs)
    for (GameWidth w : kWidths) {
      SCOPED_TRACE(testing::Message() << r.name << ", width " << int(w));
      GameFixture fx;
      put_water_rom(fx);
      start(fx);
      EXPECT_EQ(
          fx.compare_with_interpreter(
              kFlood, w, [&](GameFixture &g) { put_flood(g, r.flood); }, GameFixture::Via::Jsl),
          "");
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
    }
}

}  // namespace
