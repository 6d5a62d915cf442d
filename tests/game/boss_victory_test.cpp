// The steps after a boss: the healing until both meters are full, the
// countdowns around the victory spin, the spin with its sound, and the fade-out
// that restores the saved module and hands over to the spotlight's end.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "runtime/program_module.h"
#include "support/asm816.h"
#include "support/game_fixture.h"

extern const DispatchEntry g_dispatch_table[];
extern const uint32_t g_dispatch_table_count;

namespace {

constexpr uint32_t kHeal = 0x029C59;
constexpr uint32_t kStartSpin = 0x029C93;
constexpr uint32_t kRunSpin = 0x029CAD;
constexpr uint32_t kCloseSpin = 0x029CD1;
constexpr uint32_t kFadeAndEnd = 0x029E9A;

// $02:9C59-$02:9CE1.
const char *kSource = R"(
w9c59:  JSL $0DF1B3
        BCS w9c62
        INC $0200
w9c62:  JSL $0DF128
        BCS w9c6b
        INC $0200
w9c6b:  LDA $0200
        BNE w9c8b
        LDA $3A
        AND #$BF
        STA $3A
        JSR $8B0C
        LDA #$02
        STA $2F
        ASL A
        STA $26
        INC $16
        INC $11
        LDA #$10
        STA $B0
        INC $02E4
w9c8b:  STZ $0200
        JSL $0DDB75
        RTS
w9c93:  DEC $B0
        BNE w9cac
        STZ $02E4
        LDA #$02
        STA $2F
        JSL $07A7B0
        JSL $09AC6B
        JSL $0992AC
        INC $11
w9cac:  RTS
w9cad:  JSL $078000
        LDA $5D
        BNE w9cce
        LDA $7EF359
        INC A
        AND #$FE
        BEQ w9cc3
        LDA #$2C
        STA $012E
w9cc3:  LDA #$01
        STA $03EF
        LDA #$20
        STA $B0
        INC $11
w9cce:  RTS
        NOP
        NOP
w9cd1:  DEC $B0
        BNE w9ce1
        INC $11
        STZ $30
        STZ $31
        LDA #$00
        STA $7EC017
w9ce1:  RTS
)";
// $02:9E9A-$02:9EC8.
const char *kFadeSource = R"(
w9e9a:  DEC $13
        BNE w9ec8
        REP #$20
        STZ $011A
        STZ $011C
        STZ $30
        SEP #$20
        STZ $02E4
        JSL $0ED6BB
        STZ $5D
        STZ $02D8
        STZ $02DA
        STZ $037B
        LDA $010C
        STA $10
        STZ $11
        STZ $B0
        JMP $9A37
w9ec8:  RTS
)";

constexpr uint32_t kMagicMark = 0x7E1F50, kHealthMark = 0x7E1F51, kHudMark = 0x7E1F52,
                   kResetMark = 0x7E1F53, kSpinSetUp = 0x7E1F54, kTerminate = 0x7E1F55,
                   kSpinEffect = 0x7E1F56, kPlayerFrame = 0x7E1F57, kRevertSwap = 0x7E1F58,
                   kNext2 = 0x7E1F59, kMagicFull = 0x7E1F5A, kHealthFull = 0x7E1F5B,
                   kStateAtHud = 0x7E1F5C, kFacingAtSpin = 0x7E1F5D;

const std::vector<DispatchEntry> &rows() {
  static const std::vector<DispatchEntry> out = [] {
    std::vector<DispatchEntry> r;
    for (uint32_t i = 0; i < g_dispatch_table_count; i++)
      for (uint32_t pc : {kHeal, kStartSpin, kRunSpin, kCloseSpin, kFadeAndEnd})
        if (g_dispatch_table[i].pc24 == pc) r.push_back(g_dispatch_table[i]);
    return r;
  }();
  return out;
}

void start(GameFixture &fx) {
  fx.code(0x029C59, kSource);
  fx.code(0x029E9A, kFadeSource);
  // The refills answer with carry set (full) as the test says ($1F5A, $1F5B).
  fx.code(0x0DF1B3, "SEP #$30\nINC $1F50\nLDA $1F5A\nLSR A\nRTL");
  fx.code(0x0DF128, "INC $1F51\nLDA $1F5B\nLSR A\nRTL");
  fx.code(0x0DDB75, "LDA $0200\nSTA $1F5C\nINC $1F52\nRTL");
  fx.code(0x028B0C, "INC $1F53\nRTS");
  fx.code(0x07A7B0, "LDA $2F\nSTA $1F5D\nINC $1F54\nRTL");
  fx.code(0x09AC6B, "INC $1F55\nRTL");
  fx.code(0x0992AC, "INC $1F56\nRTL");
  fx.code(0x078000, "SEP #$20\nINC $1F57\nRTL");
  fx.code(0x0ED6BB, "INC $1F58\nRTL");
  fx.code(0x029A37, "INC $1F59\nRTS");  // OpenSpotlight_Next2, interpreted here
  fx.start(rows().data(), uint32_t(rows().size()));
}

using Changes = std::map<uint32_t, uint8_t>;
// The fixture's diff leaves out $7E:0100-$7E:01FF: those are read back.
void expect_changes(const GameFixture &fx, const Changes &c) {
  std::vector<std::pair<uint32_t, uint8_t>> rest;
  for (const auto &[a, v] : c) {
    if (a >= 0x7E0100 && a <= 0x7E01FF)
      EXPECT_EQ(fx.wram8(a), v) << std::hex << a;
    else
      rest.emplace_back(a, v);
  }
  fx.expect_wram_changes(rest);
}

TEST(BossVictoryCode, AssembledLayoutMeetsTheRoutineAddresses) {
  Asm816 a(0x029C59);
  ASSERT_TRUE(a.assemble(kSource) && a.finish()) << a.error();
  for (const char *label : {"w9c62", "w9c6b", "w9c8b", "w9c93", "w9cac", "w9cad", "w9cc3", "w9cce",
                            "w9cd1", "w9ce1"})
    EXPECT_EQ(a.label(label), 0x020000 + strtoul(label + 1, nullptr, 16)) << label;
  Asm816 b(0x029E9A);
  ASSERT_TRUE(b.assemble(kFadeSource) && b.finish()) << b.error();
  EXPECT_EQ(b.label("w9ec8"), 0x029EC8u);
}

TEST(BossVictory, NativeWidths) {
  GameFixture fx;
  fx.start();
  const struct {
    uint32_t pc;
    bool m0x0, m0x1, m1x0, m1x1;
  } cases[] = {{kHeal, true, true, true, true},
               {kStartSpin, false, false, false, true},
               {kRunSpin, false, true, false, true},
               {kCloseSpin, false, false, true, true},
               {kFadeAndEnd, false, true, false, true}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.pc);
    EXPECT_EQ(fx.has_native(c.pc, kM0X0), c.m0x0);
    EXPECT_EQ(fx.has_native(c.pc, kM0X1), c.m0x1);
    EXPECT_EQ(fx.has_native(c.pc, kM1X0), c.m1x0);
    EXPECT_EQ(fx.has_native(c.pc, kM1X1), c.m1x1);
  }
}

// The healing finishes only on the frame both refills report full; the HUD
// logic always runs with interface_state back at 0.
TEST(BossVictory, HealingFinishesWhenBothMetersAreFull) {
  const struct {
    bool magic, health;
  } cases[] = {{true, true}, {false, true}, {true, false}, {false, false}};
  for (const auto &c : cases)
    for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
      SCOPED_TRACE(testing::Message() << c.magic << c.health << ", width " << int(w));
      GameFixture fx;
      start(fx);
      fx.wram8(kMagicFull, c.magic);
      fx.wram8(kHealthFull, c.health);
      fx.wram8(kStateAtHud, 0xAA);
      fx.wram8(0x7E003A, 0xC1);
      fx.wram8(0x7E002F, 0x06);
      fx.wram8(0x7E0011, 0x01);
      fx.wram8(0x7E00B0, 0x00);
      fx.call(kHeal, w);
      Changes want = {{kMagicMark, 1}, {kHealthMark, 1}, {kHudMark, 1}, {kStateAtHud, 0}};
      if (c.magic && c.health)
        want.insert({{0x7E003A, 0x81},
                     {kResetMark, 1},
                     {0x7E002F, 0x02},
                     {0x7E0026, 0x04},
                     {0x7E0016, 0x01},
                     {0x7E0011, 0x02},
                     {0x7E00B0, 0x10},
                     {0x7E02E4, 0x01}});
      expect_changes(fx, want);
      EXPECT_EQ(fx.cpu().m, 1);
      EXPECT_EQ(fx.cpu().x, 1);
    }
}

TEST(BossVictory, SpinStartsAfterTheCountdown) {
  const struct {
    uint8_t step;
    bool starts;
  } cases[] = {{0x01, true}, {0x05, false}, {0x00, false}};
  for (const auto &c : cases) {
    SCOPED_TRACE(int(c.step));
    GameFixture fx;
    start(fx);
    fx.wram8(0x7E00B0, c.step);
    fx.wram8(0x7E02E4, 0x01);
    fx.wram8(0x7E002F, 0x04);
    fx.wram8(0x7E0011, 0x03);
    fx.wram8(kFacingAtSpin, 0xAA);
    fx.call(kStartSpin, kM1X1);
    Changes want = {{0x7E00B0, uint8_t(c.step - 1)}};
    if (c.starts)
      want.insert({{0x7E02E4, 0},
                   {0x7E002F, 2},
                   {kFacingAtSpin, 2},
                   {kSpinSetUp, 1},
                   {kTerminate, 1},
                   {kSpinEffect, 1},
                   {0x7E0011, 4}});
    expect_changes(fx, want);
  }
}

// The spin's end: the sound only with a sword (level 1 to $FE).
TEST(BossVictory, SpinEndQueuesTheSoundOnlyWithASword) {
  const struct {
    uint8_t state, sword;
    bool ends, sound;
  } cases[] = {{0x03, 0x02, false, false}, {0x00, 0x00, true, false}, {0x00, 0xFF, true, false},
               {0x00, 0x01, true, true},   {0x00, 0xFE, true, true},  {0x00, 0x04, true, true}};
  for (const auto &c : cases)
    for (GameWidth w : {kM0X1, kM1X1}) {
      SCOPED_TRACE(testing::Message() << int(c.state) << "/" << int(c.sword) << " width " << int(w));
      GameFixture fx;
      start(fx);
      fx.wram8(0x7E005D, c.state);
      fx.wram8(0x7EF359, c.sword);
      fx.wram8(0x7E012E, 0x00);
      fx.wram8(0x7E0011, 0x04);
      fx.call(kRunSpin, w);
      Changes want = {{kPlayerFrame, 1}, {0x7E012E, uint8_t(c.sound ? 0x2C : 0x00)}};
      if (c.ends) want.insert({{0x7E03EF, 1}, {0x7E00B0, 0x20}, {0x7E0011, 0x05}});
      expect_changes(fx, want);
    }
}

TEST(BossVictory, CloseStopsThePlayerAfterTheCountdown) {
  for (GameWidth w : {kM1X0, kM1X1})
    for (uint8_t step : {uint8_t(0x01), uint8_t(0x00), uint8_t(0x20)}) {
      SCOPED_TRACE(testing::Message() << int(step) << " width " << int(w));
      GameFixture fx;
      start(fx);
      fx.wram8(0x7E00B0, step);
      fx.wram8(0x7E0011, 0x05);
      fx.wram8(0x7E0030, 0x02);
      fx.wram8(0x7E0031, 0xFE);
      fx.wram8(0x7EC017, 0x03);
      fx.call(kCloseSpin, w);
      Changes want = {{0x7E00B0, uint8_t(step - 1)}};
      if (step == 1)
        want.insert({{0x7E0011, 0x06}, {0x7E0030, 0}, {0x7E0031, 0}, {0x7EC017, 0}});
      expect_changes(fx, want);
    }
}

void fade_set_up(GameFixture &fx, uint8_t low, uint8_t high) {
  fx.wram8(0x7E0013, low);
  fx.wram8(0x7E0014, high);
  fx.wram16(0x7E011A, 0x1234);
  fx.wram16(0x7E011C, 0x5678);
  fx.wram16(0x7E0030, 0x0101);
  fx.wram8(0x7E02E4, 1);
  fx.wram8(0x7E005D, 3);
  fx.wram8(0x7E02D8, 1);
  fx.wram8(0x7E02DA, 2);
  fx.wram8(0x7E037B, 1);
  fx.wram8(0x7E010C, 0x07);
  fx.wram8(0x7E0010, 0x16);
  fx.wram8(0x7E0011, 0x04);
  fx.wram8(0x7E00B0, 0x02);
}

TEST(BossVictory, FadeOutEndsAtBlack) {
  const struct {
    const char *name;
    GameWidth w;
    uint8_t low, high;
    bool ends;
  } cases[] = {
      {"8-bit, to black", kM1X1, 0x01, 0x55, true},
      {"8-bit, dimming", kM1X1, 0x05, 0x00, false},
      {"8-bit, from 0", kM1X1, 0x00, 0x00, false},
      {"word, to zero", kM0X1, 0x01, 0x00, true},
      {"word, high byte set", kM0X1, 0x01, 0x02, false},
      {"word, borrow", kM0X1, 0x00, 0x01, false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    GameFixture fx;
    start(fx);
    fade_set_up(fx, c.low, c.high);
    fx.call(kFadeAndEnd, c.w);
    const uint16_t word = uint16_t((c.high << 8 | c.low) - 1);
    Changes want;
    if (c.w == kM1X1)
      want[0x7E0013] = uint8_t(c.low - 1);
    else {
      want[0x7E0013] = uint8_t(word);
      if (uint8_t(word >> 8) != c.high) want[0x7E0014] = uint8_t(word >> 8);
    }
    if (c.ends)
      want.insert({{0x7E011A, 0}, {0x7E011B, 0}, {0x7E011C, 0}, {0x7E011D, 0}, {0x7E0030, 0},
                   {0x7E0031, 0}, {0x7E02E4, 0}, {kRevertSwap, 1}, {0x7E005D, 0}, {0x7E02D8, 0},
                   {0x7E02DA, 0}, {0x7E037B, 0}, {0x7E0010, 0x07}, {0x7E0011, 0}, {0x7E00B0, 0},
                   {kNext2, 1}});
    else
      want.insert({{0x7E011A, 0x34}, {0x7E011C, 0x78}});  // read back: untouched
    expect_changes(fx, want);
  }
}

TEST(BossVictory, MatchesTheInterpreter) {
  struct Run {
    const char *name;
    uint32_t pc;
    std::vector<GameWidth> widths;
    std::function<void(GameFixture &)> set_up;
  };
  const Run runs[] = {
      {"heal, both full", kHeal, {kM0X0, kM0X1, kM1X0, kM1X1},
       [](GameFixture &g) {
         g.wram8(kMagicFull, 1);
         g.wram8(kHealthFull, 1);
       }},
      {"heal, health running", kHeal, {kM0X0, kM1X1},
       [](GameFixture &g) { g.wram8(kMagicFull, 1); }},
      {"spin start", kStartSpin, {kM1X1}, [](GameFixture &g) { g.wram8(0x7E00B0, 1); }},
      {"spin wait", kStartSpin, {kM1X1}, [](GameFixture &g) { g.wram8(0x7E00B0, 0); }},
      {"spin end with sword", kRunSpin, {kM0X1, kM1X1},
       [](GameFixture &g) { g.wram8(0x7EF359, 2); }},
      {"spin end without sword", kRunSpin, {kM0X1, kM1X1},
       [](GameFixture &g) { g.wram8(0x7EF359, 0xFF); }},
      {"spin running", kRunSpin, {kM0X1, kM1X1}, [](GameFixture &g) { g.wram8(0x7E005D, 3); }},
      {"close", kCloseSpin, {kM1X0, kM1X1}, [](GameFixture &g) { g.wram8(0x7E00B0, 1); }},
      {"close wait", kCloseSpin, {kM1X0, kM1X1}, [](GameFixture &g) { g.wram8(0x7E00B0, 9); }},
      {"fade to black", kFadeAndEnd, {kM0X1, kM1X1}, [](GameFixture &g) { fade_set_up(g, 1, 0); }},
      {"fade dimming", kFadeAndEnd, {kM0X1, kM1X1}, [](GameFixture &g) { fade_set_up(g, 1, 3); }},
  };
  for (const Run &r : runs)
    for (GameWidth w : r.widths) {
      SCOPED_TRACE(testing::Message() << r.name << ", width " << int(w));
      GameFixture fx;
      start(fx);
      EXPECT_EQ(fx.compare_with_interpreter(r.pc, w, r.set_up), "");
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
    }
}

}  // namespace
