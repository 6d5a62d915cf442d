// The warp pad's native steps: the growing mosaic with the fade out, the new
// room's set-up (floor, scroll mirrors, layer bytes, first quadrant), the
// shrinking mosaic with the fade in, and the end of the submodule once the
// interface counter reaches 5.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/program_module.h"
#include "support/asm816.h"
#include "support/game_fixture.h"

extern const DispatchEntry g_dispatch_table[];
extern const uint32_t g_dispatch_table_count;

namespace {

constexpr uint32_t kMosaicStep = 0x0296AC;
constexpr uint32_t kSetUpStep = 0x0296BA;
constexpr uint32_t kFadeInStep = 0x0296EC;
constexpr uint32_t kFinishStep = 0x02970F;

// $02:96AC-$02:971F: the four steps.
const char *kWarpPadSource = R"(
w96ac:  JSR $C2E4
        LDA $7EC011
        ORA #$03
        STA $95
        JMP $A2A0
w96ba:  JSL $01FEB0
        REP #$20
        LDA $A0
        CMP #$0017
        BNE w96cb
        LDX #$04
        STX $A4
w96cb:  JSR $BB7B
        .a8
        JSL $02B5DC
        LDY #$16
        LDX $0414
        LDA $02894C,X
        BPL w96e1
        LDY #$17
        LDA #$00
w96e1:  STY $1C
        STA $1D
        JSL $0091C4
        INC $B0
        RTS
w96ec:  LDA $7EC007
        LSR A
        BCC w9700
        LDA $7EC011
        BEQ w9700
        SEC
        SBC #$10
        STA $7EC011
w9700:  LDA #$09
        STA $94
        LDA $7EC011
        ORA #$03
        STA $95
        JMP $A2A0
w970f:  LDA $0200
        CMP #$05
        BNE w971f
        JSL $02B8CB
        STZ $11
        JSR $8D71
w971f:  RTS
w9720:
)";

// The callees, as small stand-ins. The markers at $7E:1F00-$7E:1F05 count the
// calls; ConditionalMosaicControl and MirrorBg1Bg2Offs do what theirs do, the
// former with a different byte in $95 than the step leaves there.
void put_callees(GameFixture &fx) {
  fx.code(0x02C2E4, R"(
        LDA $7EC007
        LSR A
        BCC keep
        LDA $7EC011
        CLC
        ADC #$10
        STA $7EC011
keep:   LDA #$09
        STA $94
        LDA $7EC011
        ORA #$07
        STA $95
        RTS
)");
  fx.code(0x02A2A0, "JSL $00E914\nRTS");
  fx.code(0x00E914, "INC $1F00\nRTL");                  // one palette-fade step
  fx.code(0x01FEB0, "INC $1F01\nRTL");                  // fixed-colour step
  fx.code(0x02BB7B, R"(
        REP #$20
        LDA $E2
        STA $E0
        LDA $E8
        STA $E6
        SEP #$20
        RTS
)");
  fx.code(0x02B5DC, "SEP #$30\nINC $1F02\nRTL");        // returns with 8-bit registers
  fx.code(0x0091C4, "INC $1F03\nRTL");                  // first quadrant
  fx.code(0x02B8CB, "INC $1F04\nRTL");                  // visited quadrant
  // The room-entry cache: keeps what it finds in $11, ends the submodule.
  fx.code(0x028D71, "LDA $11\nSTA $1F05\nSTZ $11\nSTZ $B0\nSTZ $0200\nRTS");
}

const std::vector<DispatchEntry> &warp_rows() {
  static const std::vector<DispatchEntry> rows = [] {
    std::vector<DispatchEntry> out;
    for (uint32_t i = 0; i < g_dispatch_table_count; i++)
      for (uint32_t pc : {kMosaicStep, kSetUpStep, kFadeInStep, kFinishStep})
        if (g_dispatch_table[i].pc24 == pc) out.push_back(g_dispatch_table[i]);
    return out;
  }();
  return rows;
}

void start(GameFixture &fx, const std::vector<uint8_t> &layerTable = {0x03, 0x80, 0x02, 0x13}) {
  fx.code(0x0296AC, kWarpPadSource);
  put_callees(fx);
  fx.rom().put_bytes(0x02894C, layerTable);
  fx.start(warp_rows().data(), uint32_t(warp_rows().size()));
}

TEST(WarpPadCode, AssembledLayoutMeetsTheRoutineAddresses) {
  Asm816 a(0x0296AC);
  ASSERT_TRUE(a.assemble(kWarpPadSource) && a.finish()) << a.error();
  for (const char *label : {"w96ba", "w96cb", "w96e1", "w96ec", "w9700", "w970f", "w971f", "w9720"})
    EXPECT_EQ(a.label(label), 0x020000 + strtoul(label + 1, nullptr, 16)) << label;
}

TEST(WarpPad, NativeWidths) {
  GameFixture fx;
  fx.start();
  const struct {
    uint32_t pc;
    bool m1x0, m1x1;
  } rows[] = {{kMosaicStep, false, true},
              {kSetUpStep, false, true},
              {kFadeInStep, true, true},
              {kFinishStep, true, true}};
  for (const auto &r : rows) {
    SCOPED_TRACE(r.pc);
    EXPECT_FALSE(fx.has_native(r.pc, kM0X0));
    EXPECT_FALSE(fx.has_native(r.pc, kM0X1));
    EXPECT_EQ(fx.has_native(r.pc, kM1X0), r.m1x0);
    EXPECT_EQ(fx.has_native(r.pc, kM1X1), r.m1x1);
  }
}

TEST(WarpPad, MosaicGrowsOnOddFadeStepsAndCoversBg1AndBg2) {
  const struct {
    uint8_t filterStep, level, newLevel;
  } cases[] = {{0x01, 0x00, 0x10}, {0x02, 0x30, 0x30}, {0x07, 0xF0, 0x00}};
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << "step " << int(c.filterStep) << " level " << int(c.level));
    GameFixture fx;
    start(fx);
    fx.wram8(0x7EC007, c.filterStep);
    fx.wram8(0x7EC011, c.level);
    fx.wram8(0x7E0094, 0x01);
    fx.call(kMosaicStep, kM1X1);
    std::vector<std::pair<uint32_t, uint8_t>> expected = {
        {0x7E0094, 0x09}, {0x7E0095, uint8_t(c.newLevel | 0x03)}, {0x7E1F00, 0x01}};
    if (c.newLevel != c.level) expected.push_back({0x7EC011, c.newLevel});
    fx.expect_wram_changes(expected);
  }
}

struct SetUpCase {
  const char *name;
  uint16_t room;
  uint8_t layerMode;
  bool floor4;
  uint8_t main, sub;
};

TEST(WarpPad, SetUpStepSetsFloorLayersAndScroll) {
  const SetUpCase cases[] = {
      {"room $0017, plain layers", 0x0017, 0, true, 0x16, 0x03},
      {"room $0117 is not room $0017", 0x0117, 0, false, 0x16, 0x03},
      {"room $0016", 0x0016, 3, false, 0x16, 0x13},
      {"bit 7: BG1 on the main screen", 0x0017, 1, true, 0x17, 0x00},
      {"layer mode 2 has no special case", 0x0030, 2, false, 0x16, 0x02},
  };
  for (const SetUpCase &c : cases) {
    SCOPED_TRACE(c.name);
    GameFixture fx;
    start(fx);
    fx.wram16(0x7E00A0, c.room);
    fx.wram8(0x7E00A4, 0x02);
    fx.wram8(0x7E0414, c.layerMode);
    fx.wram8(0x7E001C, 0x15);
    fx.wram8(0x7E001D, 0x15);
    fx.wram8(0x7E00B0, 0x04);
    fx.wram16(0x7E00E2, 0x1234);
    fx.wram16(0x7E00E8, 0x0567);
    fx.call(kSetUpStep, kM1X1);
    std::vector<std::pair<uint32_t, uint8_t>> expected = {
        {0x7E001C, c.main}, {0x7E00B0, 0x05}, {0x7E00E0, 0x34}, {0x7E00E1, 0x12},
        {0x7E00E6, 0x67},   {0x7E00E7, 0x05}, {0x7E1F01, 0x01}, {0x7E1F02, 0x01},
        {0x7E1F03, 0x01}};
    if (c.sub != 0x15) expected.push_back({0x7E001D, c.sub});
    if (c.floor4) expected.push_back({0x7E00A4, 0x04});
    fx.expect_wram_changes(expected);
    EXPECT_EQ(fx.cpu().m, 1);
    EXPECT_EQ(fx.cpu().x, 1);
  }
}

TEST(WarpPad, FadeInShrinksTheMosaicOnOddStepsDownToZero) {
  const struct {
    uint8_t filterStep, level, newLevel;
  } cases[] = {{0x03, 0x40, 0x30}, {0x04, 0x40, 0x40}, {0x01, 0x00, 0x00}, {0x01, 0x10, 0x00}};
  for (const auto &c : cases)
    for (GameWidth w : {kM1X0, kM1X1}) {
      SCOPED_TRACE(testing::Message() << "step " << int(c.filterStep) << " level "
                                      << int(c.level) << " width " << int(w));
      GameFixture fx;
      start(fx);
      fx.wram8(0x7EC007, c.filterStep);
      fx.wram8(0x7EC011, c.level);
      fx.call(kFadeInStep, w);
      std::vector<std::pair<uint32_t, uint8_t>> expected = {
          {0x7E0094, 0x09}, {0x7E0095, uint8_t(c.newLevel | 0x03)}, {0x7E1F00, 0x01}};
      if (c.newLevel != c.level) expected.push_back({0x7EC011, c.newLevel});
      fx.expect_wram_changes(expected);
    }
}

TEST(WarpPad, FinishWaitsForInterfaceStateFive) {
  for (uint8_t state : {0x00, 0x04, 0x06, 0x85})
    for (GameWidth w : {kM1X0, kM1X1}) {
      SCOPED_TRACE(testing::Message() << "state " << int(state) << " width " << int(w));
      GameFixture fx;
      start(fx);
      fx.wram8(0x7E0011, 0x15);
      fx.wram8(0x7E00B0, 0x0F);
      fx.wram8(0x7E0200, state);
      fx.call(kFinishStep, w);
      fx.expect_wram_changes({});
    }
}

TEST(WarpPad, FinishMarksTheQuadrantAndEndsTheSubmodule) {
  for (GameWidth w : {kM1X0, kM1X1}) {
    SCOPED_TRACE(int(w));
    GameFixture fx;
    start(fx);
    fx.wram8(0x7E0011, 0x15);
    fx.wram8(0x7E00B0, 0x0F);
    fx.wram8(0x7E0200, 0x05);
    fx.wram8(0x7E1F05, 0xEE);
    fx.call(kFinishStep, w);
    // The cache routine found submodule_index already 0.
    fx.expect_wram_changes({{0x7E0011, 0x00},
                            {0x7E00B0, 0x00},
                            {0x7E0200, 0x00},
                            {0x7E1F04, 0x01},
                            {0x7E1F05, 0x00}});
  }
}

struct WarpRun {
  const char *name;
  uint32_t pc;
  GameWidth width;
  uint8_t filterStep, level, layerMode, interfaceState;
  uint16_t room;
};

TEST(WarpPad, MatchesTheInterpreter) {
  const WarpRun runs[] = {
      {"mosaic, odd step", kMosaicStep, kM1X1, 0x05, 0x20, 0, 0, 0},
      {"mosaic, even step", kMosaicStep, kM1X1, 0x06, 0x20, 0, 0, 0},
      {"set-up, room $0017", kSetUpStep, kM1X1, 0, 0, 0, 0, 0x0017},
      {"set-up, bit 7 layers", kSetUpStep, kM1X1, 0, 0, 1, 0, 0x0100},
      {"set-up, layer mode past the table", kSetUpStep, kM1X1, 0, 0, 0xFF, 0, 0x0017},
      {"fade in, odd step", kFadeInStep, kM1X1, 0x01, 0x50, 0, 0, 0},
      {"fade in, odd step, 16-bit index", kFadeInStep, kM1X0, 0x01, 0x50, 0, 0, 0},
      {"fade in, level 0", kFadeInStep, kM1X0, 0x01, 0x00, 0, 0, 0},
      {"fade in, even step", kFadeInStep, kM1X1, 0x02, 0x50, 0, 0, 0},
      {"finish, waiting", kFinishStep, kM1X1, 0, 0, 0, 4, 0},
      {"finish", kFinishStep, kM1X1, 0, 0, 0, 5, 0},
      {"finish, 16-bit index", kFinishStep, kM1X0, 0, 0, 0, 5, 0},
  };
  for (const WarpRun &r : runs) {
    SCOPED_TRACE(r.name);
    GameFixture fx;
    start(fx);
    const auto set_up = [&r](GameFixture &g) {
      g.wram8(0x7EC007, r.filterStep);
      g.wram8(0x7EC011, r.level);
      g.wram8(0x7E0414, r.layerMode);
      g.wram8(0x7E0200, r.interfaceState);
      g.wram16(0x7E00A0, r.room);
      g.wram8(0x7E0011, 0x15);
      g.wram16(0x7E00E2, 0x0A0B);
      g.wram16(0x7E00E8, 0x0C0D);
      g.cpu().X = 0x0123 & (r.width == kM1X1 ? 0xFF : 0xFFFF);
    };
    EXPECT_EQ(fx.compare_with_interpreter(r.pc, r.width, set_up), "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
  }
}

}  // namespace
