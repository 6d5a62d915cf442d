// The mosaic modules $0C and $0D (the level steps on odd palette-filter steps,
// the mirrors are rewritten every frame, the module's own step runs after) and
// the two routines that hand a temporary module back to the saved one.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "runtime/program_module.h"
#include "support/asm816.h"
#include "support/game_fixture.h"

extern const DispatchEntry g_dispatch_table[];
extern const uint32_t g_dispatch_table_count;

namespace {

constexpr uint32_t kMosaicUp = 0x02991B;
constexpr uint32_t kReturn = 0x02992E;
constexpr uint32_t kMosaicDown = 0x029938;
constexpr uint32_t kReturnToExit = 0x02995B;

// $02:991B-$02:997A.
const char *kSource = R"(
w991b:  JSR $C2E4
        JSR $9922
        RTL
w9922:  INC $1F50
        RTS
        NOP
        NOP
        NOP
        NOP
        NOP
        NOP
        NOP
        NOP
w992e:  LDA $010C
        STA $10
        STZ $11
        STZ $B0
        RTS
w9938:  LDA $7EC007
        LSR A
        BCC w994a
        LDA $7EC011
        SEC
        SBC #$10
        STA $7EC011
w994a:  JSR $C2F6
        JSR $9951
w9950:  RTL
w9951:  INC $1F51
        RTS
        NOP
        NOP
        NOP
        NOP
        NOP
        NOP
w995b:  STZ $11
        STZ $B0
        LDA $010C
        STA $10
        CMP #$09
        BNE w9979
        LDA $0696
        ORA $0698
        BEQ w9979
        LDA #$0A
        STA $11
        LDA #$10
        STA $069A
w9979:  RTS
)";

// ConditionalMosaicControl, Overworld_ResetMosaic_alwaysIncrease and
// bank_02_C2F6 as the game has them.
const char *kMosaicSource = R"(
        LDA $7EC007
        LSR A
        BCC wc2f6
wc2eb:  LDA $7EC011
        CLC
        ADC #$10
        STA $7EC011
wc2f6:  LDA #$09
        STA $94
        LDA $7EC011
        ORA #$07
        STA $95
        RTS
)";

const std::vector<DispatchEntry> &rows() {
  static const std::vector<DispatchEntry> out = [] {
    std::vector<DispatchEntry> r;
    for (uint32_t i = 0; i < g_dispatch_table_count; i++)
      for (uint32_t pc : {kMosaicUp, kReturn, kMosaicDown, kReturnToExit})
        if (g_dispatch_table[i].pc24 == pc) r.push_back(g_dispatch_table[i]);
    return r;
  }();
  return out;
}

void start(GameFixture &fx) {
  fx.code(0x02991B, kSource);
  fx.code(0x02C2E4, kMosaicSource);
  fx.start(rows().data(), uint32_t(rows().size()));
}

TEST(MosaicModuleReturnCode, AssembledLayoutMeetsTheRoutineAddresses) {
  Asm816 a(0x02991B);
  ASSERT_TRUE(a.assemble(kSource) && a.finish()) << a.error();
  for (const char *label : {"w9922", "w992e", "w9938", "w994a", "w9950", "w9951", "w995b", "w9979"})
    EXPECT_EQ(a.label(label), 0x020000 + strtoul(label + 1, nullptr, 16)) << label;
  Asm816 b(0x02C2E4);
  ASSERT_TRUE(b.assemble(kMosaicSource) && b.finish()) << b.error();
  EXPECT_EQ(b.label("wc2eb"), 0x02C2EBu);
  EXPECT_EQ(b.label("wc2f6"), 0x02C2F6u);
}

TEST(MosaicModuleReturn, NativeWidths) {
  GameFixture fx;
  fx.start();
  for (uint32_t pc : {kMosaicUp, kReturn, kMosaicDown, kReturnToExit}) {
    SCOPED_TRACE(pc);
    EXPECT_FALSE(fx.has_native(pc, kM0X0));
    EXPECT_FALSE(fx.has_native(pc, kM0X1));
    EXPECT_TRUE(fx.has_native(pc, kM1X0));
    EXPECT_TRUE(fx.has_native(pc, kM1X1));
  }
  EXPECT_FALSE(fx.has_native(0x029922, kM1X1));
  EXPECT_FALSE(fx.has_native(0x029951, kM1X1));
}

// The level moves only on odd steps, wraps within 8 bits, and the mirrors are
// written either way; the module's own step runs once.
TEST(MosaicModuleReturn, MosaicModulesStepTheLevel) {
  const struct {
    const char *name;
    uint32_t pc;
    uint32_t marker;
    uint8_t step, level, after;
  } cases[] = {
      {"up, even step", kMosaicUp, 0x7E1F50, 0x02, 0x30, 0x30},
      {"up, odd step", kMosaicUp, 0x7E1F50, 0x03, 0x30, 0x40},
      {"up, wraps", kMosaicUp, 0x7E1F50, 0x01, 0xF0, 0x00},
      {"down, even step", kMosaicDown, 0x7E1F51, 0x04, 0x30, 0x30},
      {"down, odd step", kMosaicDown, 0x7E1F51, 0x05, 0x30, 0x20},
      {"down, wraps", kMosaicDown, 0x7E1F51, 0x1F, 0x00, 0xF0},
  };
  for (const auto &c : cases)
    for (GameWidth w : {kM1X0, kM1X1}) {
      SCOPED_TRACE(testing::Message() << c.name << ", width " << int(w));
      GameFixture fx;
      start(fx);
      fx.wram8(0x7EC007, c.step);
      fx.wram8(0x7EC011, c.level);
      fx.wram8(0x7E0094, 0x01);
      fx.wram8(0x7E0095, 0x00);
      fx.call(c.pc, w, GameFixture::Via::Jsl);
      std::vector<std::pair<uint32_t, uint8_t>> expected = {{0x7E0094, 0x09},
                                                            {0x7E0095, uint8_t(c.after | 7)}};
      if (c.after != c.level) expected.push_back({0x7EC011, c.after});
      expected.push_back({c.marker, 1});
      std::sort(expected.begin(), expected.end());
      fx.expect_wram_changes(expected);
    }
}

struct ReturnCase {
  const char *name;
  uint32_t pc;
  uint8_t saved, b696, b698;
  std::vector<std::pair<uint32_t, uint8_t>> changes;
};

TEST(MosaicModuleReturn, ReturnRestoresTheSavedModule) {
  const ReturnCase cases[] = {
      {"plain return", kReturn, 0x09, 0x01, 0x01, {{0x7E0010, 0x09}, {0x7E0011, 0}, {0x7E00B0, 0}}},
      {"not the overworld", kReturnToExit, 0x07, 0x01, 0x01,
       {{0x7E0010, 0x07}, {0x7E0011, 0}, {0x7E00B0, 0}}},
      {"overworld, no position", kReturnToExit, 0x09, 0x00, 0x00,
       {{0x7E0010, 0x09}, {0x7E0011, 0}, {0x7E00B0, 0}}},
      {"overworld, $0696 set", kReturnToExit, 0x09, 0x20, 0x00,
       {{0x7E0010, 0x09}, {0x7E0011, 0x0A}, {0x7E00B0, 0}, {0x7E069A, 0x10}}},
      {"overworld, $0698 set", kReturnToExit, 0x09, 0x00, 0x80,
       {{0x7E0010, 0x09}, {0x7E0011, 0x0A}, {0x7E00B0, 0}, {0x7E069A, 0x10}}},
  };
  for (const ReturnCase &c : cases)
    for (GameWidth w : {kM1X0, kM1X1}) {
      SCOPED_TRACE(testing::Message() << c.name << ", width " << int(w));
      GameFixture fx;
      start(fx);
      fx.wram8(0x7E0010, 0x0C);
      fx.wram8(0x7E0011, 0x05);
      fx.wram8(0x7E00B0, 0x03);
      fx.wram8(0x7E010C, c.saved);
      fx.wram8(0x7E0696, c.b696);
      fx.wram8(0x7E0698, c.b698);
      // Only the low bytes count: the high bytes never start the walk.
      fx.wram8(0x7E0697, 0xFF);
      fx.wram8(0x7E0699, 0xFF);
      fx.wram8(0x7E069A, 0x33);
      fx.call(c.pc, w);
      fx.expect_wram_changes(c.changes);
    }
}

TEST(MosaicModuleReturn, MatchesTheInterpreter) {
  const struct {
    uint32_t pc;
    GameFixture::Via via;
    uint8_t step, level, saved, pos;
  } runs[] = {
      {kMosaicUp, GameFixture::Via::Jsl, 0x01, 0xF0, 0, 0},
      {kMosaicUp, GameFixture::Via::Jsl, 0x02, 0x10, 0, 0},
      {kMosaicDown, GameFixture::Via::Jsl, 0x01, 0x00, 0, 0},
      {kMosaicDown, GameFixture::Via::Jsl, 0x00, 0x70, 0, 0},
      {kReturn, GameFixture::Via::Jsr, 0, 0, 0x09, 0},
      {kReturnToExit, GameFixture::Via::Jsr, 0, 0, 0x09, 0x04},
      {kReturnToExit, GameFixture::Via::Jsr, 0, 0, 0x09, 0x00},
      {kReturnToExit, GameFixture::Via::Jsr, 0, 0, 0x05, 0x04},
  };
  for (const auto &r : runs)
    for (GameWidth w : {kM1X0, kM1X1}) {
      SCOPED_TRACE(testing::Message() << std::hex << r.pc << " width " << int(w));
      GameFixture fx;
      start(fx);
      const auto set_up = [&r](GameFixture &g) {
        g.wram8(0x7EC007, r.step);
        g.wram8(0x7EC011, r.level);
        g.wram8(0x7E010C, r.saved);
        g.wram8(0x7E0698, r.pos);
        g.wram8(0x7E0011, 0x02);
      };
      EXPECT_EQ(fx.compare_with_interpreter(r.pc, w, set_up, r.via), "");
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
    }
}

}  // namespace
