// The checks shared by the Y items: the Y-button press test and its second
// entry, the magic cost with its refusal sound and message, the magic refund
// at every width, and the halt while an item is used; natively and against
// the interpreter running the same instructions. Also the frame's clock rates
// and the page-crossing cycle of the cost table's indexed read.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/asm816.h"
#include "support/callee_log.h"
#include "support/game_fixture.h"

int HaltRuzaWhenUsingItems_M1X0(CpuState *cpu);
int HaltRuzaWhenUsingItems_M1X1(CpuState *cpu);
int CheckYButtonPress_M1X0(CpuState *cpu);
int CheckYButtonPress_M1X1(CpuState *cpu);
int bank_07_B07B_M1X1(CpuState *cpu);
int RuzaCheckMagicCost_M1X1(CpuState *cpu);
int Refund_Magic_M0X0(CpuState *cpu);
int Refund_Magic_M0X1(CpuState *cpu);
int Refund_Magic_M1X0(CpuState *cpu);
int Refund_Magic_M1X1(CpuState *cpu);

namespace {

using callee_log::Ret;

constexpr uint32_t kHalt = 0x07AE65, kCheckY = 0x07B073, kPressOnly = 0x07B07B,
                   kMagicCost = 0x07B0AB, kRefund = 0x07B0E9;

const DispatchEntry kRows[] = {
    {kHalt, {nullptr, nullptr, HaltRuzaWhenUsingItems_M1X0, HaltRuzaWhenUsingItems_M1X1}, 0},
    {kCheckY, {nullptr, nullptr, CheckYButtonPress_M1X0, CheckYButtonPress_M1X1}, 0},
    {kPressOnly, {nullptr, nullptr, nullptr, bank_07_B07B_M1X1}, 0},
    {kMagicCost, {nullptr, nullptr, nullptr, RuzaCheckMagicCost_M1X1}, 0},
    {kRefund, {Refund_Magic_M0X0, Refund_Magic_M0X1, Refund_Magic_M1X0, Refund_Magic_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// $07:AE65-$07:AE87.
const char *kHaltSource = R"(
        LDA $AD
        CMP #$02
        BNE plat
        LDA $0322
        AND #$03
        CMP #$03
        BNE plat
        STZ $30
        STZ $31
        STZ $67
        STZ $2A
        STZ $2B
        STZ $6B
plat:   LDA $02F5
        BEQ done
        STZ $67
done:   RTS
)";

// $07:B073-$07:B106, with invented cost and base tables between the routines.
const char *kChecksSource = R"(
        BIT $3A
        BVS no
        LDA $46
        BNE no
press:  LDA $F4
        AND #$40
        BEQ no
        TSB $3A
        SEC
        RTS
no:     CLC
        RTS
costs:  .db $00,$01,$02,$03,$04,$05,$06,$07,$08,$10,$20,$40,$7F,$80,$81,$FF
        .db $0A,$0B,$0C,$0D,$0E,$0F,$11,$12,$13,$14,$15
bases:  .db $00,$03,$06,$09,$0C,$0F,$12,$15,$18
cost:   STX $02
        LDA $B0A2,X
        CLC
        ADC $7EF37B
        TAX
        LDA $B087,X
        STA $00
        LDA $7EF36E
        BEQ fail
        SEC
        SBC $00
        CMP #$80
        BCS fail
        STA $7EF36E
        SEC
        RTS
fail:   LDA $02
        CMP #$03
        BEQ silent
        LDA #$3C
        JSR $8028
        REP #$20
        LDA #$007B
        STA $1CF0
        SEP #$20
        JSL $0FFDAA
silent: CLC
        RTS
refund: PHB
        PHK
        PLB
        LDA $B0A2,X
        CLC
        ADC $7EF37B
        TAX
        LDA $B087,X
        STA $00
        LDA $7EF36E
        CLC
        ADC $00
        STA $7EF36E
        PLB
        RTL
)";

enum : uint8_t { kIdSound = 1, kIdMessage };

class ItemUseChecks : public ::testing::Test {
 protected:
  void SetUp() override {
    using callee_log::stub;
    fx_.code(kHalt, kHaltSource);
    fx_.code(kCheckY, kChecksSource);
    fx_.code(0x078028, stub(kIdSound, Ret::Rts, "STA $012E\n"));
    fx_.code(0x0FFDAA, stub(kIdMessage, Ret::Rtl));
    fx_.start(kRows, kRowCount);
  }
  GameFixture fx_;
};

TEST_F(ItemUseChecks, AssembledLayoutMeetsTheFixedAddresses) {
  Asm816 a(kCheckY);
  ASSERT_TRUE(a.assemble(kChecksSource) && a.finish()) << a.error();
  EXPECT_EQ(a.label("press"), kPressOnly);
  EXPECT_EQ(a.label("costs"), 0x07B087u);
  EXPECT_EQ(a.label("bases"), 0x07B0A2u);
  EXPECT_EQ(a.label("cost"), kMagicCost);
  EXPECT_EQ(a.label("refund"), kRefund);
  EXPECT_EQ(a.pc(), 0x07B107u);
  Asm816 h(kHalt);
  ASSERT_TRUE(h.assemble(kHaltSource) && h.finish()) << h.error();
  EXPECT_EQ(h.pc(), 0x07AE88u);
}

// A new Y press claims the button unless a use holds it or input is locked;
// the second entry skips both busy tests.
TEST_F(ItemUseChecks, YPressStartsAUseOnlyWhenFree) {
  const struct {
    uint32_t entry;
    uint8_t held, lock, fresh;
    bool starts;
  } cases[] = {
      {kCheckY, 0x00, 0x00, 0x40, true},    {kCheckY, 0x81, 0x00, 0xC0, true},
      {kCheckY, 0x40, 0x00, 0x40, false},   {kCheckY, 0x00, 0x01, 0x40, false},
      {kCheckY, 0x00, 0x00, 0xBF, false},   {kPressOnly, 0x00, 0x05, 0x40, true},
      {kPressOnly, 0x40, 0x00, 0x40, true}, {kPressOnly, 0x00, 0x00, 0x80, false},
  };
  for (GameWidth w : {kM1X0, kM1X1}) {
    for (const auto &c : cases) {
      if (c.entry == kPressOnly && w != kM1X1) continue;
      SCOPED_TRACE(testing::Message() << std::hex << c.entry << " " << int(c.held) << " "
                                      << int(c.lock) << " " << int(c.fresh) << " w" << w);
      const auto set_up = [&c](GameFixture &f) {
        f.wram8(0x7E003A, c.held);
        f.wram8(0x7E0046, c.lock);
        f.wram8(0x7E00F4, c.fresh);
        f.cpu().P |= 0x01;
        f.cpu().c = 1;
      };
      fx_.start(kRows, kRowCount);
      set_up(fx_);
      fx_.call(c.entry, w);
      EXPECT_EQ(fx_.cpu().c, c.starts ? 1 : 0);
      if (c.starts) {
        if (c.held & 0x40)
          fx_.expect_wram_changes({});
        else
          fx_.expect_wram_changes({{0x7E003A, uint8_t(c.held | 0x40)}});
        EXPECT_EQ(fx_.cpu().A & 0xFF, 0x40);
      } else {
        fx_.expect_wram_changes({});
      }
      EXPECT_EQ(fx_.compare_with_interpreter(c.entry, w, set_up), "");
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    }
  }
}

// The cost is paid when the 8-bit difference stays below $80 and the meter is
// not empty; a shortage plays the refusal sound and opens message 123, except
// for item index 3.
TEST_F(ItemUseChecks, MagicCostPaysOrRefuses) {
  const struct {
    uint8_t index, level, magic;
    uint8_t cost;  // the cost table byte chosen by index and level
    bool paid;
  } cases[] = {
      {0x00, 0x02, 0x10, 0x02, true},   // base 0, level 2
      {0x01, 0x00, 0x03, 0x03, true},   // the meter emptied exactly
      {0x01, 0x00, 0x02, 0x03, false},  // one short: difference $FF
      {0x00, 0x00, 0x00, 0x00, false},  // an empty meter fails even at cost 0
      {0x04, 0x02, 0x80, 0x81, false},  // difference $FF
      {0x04, 0x01, 0x80, 0x80, true},   // difference $00
      {0x04, 0x00, 0x80, 0x7F, true},   // difference $01
      {0x04, 0x00, 0xFF, 0x7F, false},  // difference $80: more than the cost, still refused
      {0x02, 0x02, 0x90, 0x08, false},  // difference $88
      {0x03, 0x00, 0x01, 0x10, false},  // index 3: refused silently
      {0x06, 0x01, 0x40, 0x0D, true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message()
                 << std::hex << int(c.index) << " " << int(c.level) << " " << int(c.magic));
    const auto set_up = [&c](GameFixture &f) {
      f.cpu().DB = 0x07;
      f.cpu().X = c.index;
      f.wram8(0x7EF37B, c.level);
      f.wram8(0x7EF36E, c.magic);
      f.wram8(0x7E012E, 0x00);
      f.wram16(0x7E1CF0, 0x0000);
    };
    fx_.start(kRows, kRowCount);
    set_up(fx_);
    fx_.call(kMagicCost, kM1X1);
    EXPECT_EQ(fx_.cpu().c, c.paid ? 1 : 0);
    EXPECT_EQ(fx_.wram8(0x7E0000), c.cost);
    EXPECT_EQ(fx_.wram8(0x7E0002), c.index);
    EXPECT_EQ(fx_.wram8(0x7EF36E), c.paid ? uint8_t(c.magic - c.cost) : c.magic);
    const bool refused = !c.paid && c.index != 3;
    const std::vector<uint8_t> calls =
        refused ? std::vector<uint8_t>{kIdSound, kIdMessage} : std::vector<uint8_t>{};
    EXPECT_EQ(callee_log::logged(fx_), calls);
    EXPECT_EQ(fx_.wram8(0x7E012E), refused ? 0x3C : 0x00);
    EXPECT_EQ(fx_.wram16(0x7E1CF0), refused ? 0x007B : 0x0000);
    EXPECT_EQ(fx_.compare_with_interpreter(kMagicCost, kM1X1, set_up), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

// The refund adds the cost back without a limit; the 16-bit widths read and
// write words, a 16-bit index keeps the accumulator's high byte.
TEST_F(ItemUseChecks, RefundAddsTheCostBackAtEveryWidth) {
  const struct {
    GameWidth w;
    uint16_t a, x;
    uint8_t level, level_hi, magic, magic_hi;
    uint16_t meter;  // $F36E-$F36F after
  } cases[] = {
      {kM1X1, 0x1200, 0x01, 0x00, 0x00, 0x20, 0x55, 0x5523},  // cost 3
      {kM1X1, 0x0000, 0x04, 0x01, 0x00, 0xF0, 0x55, 0x5570},  // cost $80: wraps, no limit
      {kM1X0, 0x0000, 0x02, 0x01, 0x00, 0x10, 0x55, 0x5517},  // cost 7
      // A's high byte $01 goes into the 16-bit index: $B087 + $0107 holds 0.
      {kM1X0, 0x0100, 0x02, 0x01, 0x00, 0x10, 0x55, 0x5510},
      // Words: base $0300 + level $0001 gives index 1 (8-bit), cost word $0201.
      {kM0X1, 0x0000, 0x00, 0x01, 0x00, 0x10, 0x01, 0x0311},
      // Base $0300 + level $FD00 gives index 0, cost word $0100.
      {kM0X0, 0x0000, 0x00, 0x00, 0xFD, 0x10, 0x01, 0x0210},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << "w" << c.w << " x" << std::hex << c.x);
    const auto set_up = [&c](GameFixture &f) {
      f.cpu().DB = 0x7E;
      f.cpu().A = c.a;
      f.cpu().X = c.x;
      f.wram8(0x7EF37B, c.level);
      f.wram8(0x7EF37C, c.level_hi);
      f.wram8(0x7EF36E, c.magic);
      f.wram8(0x7EF36F, c.magic_hi);
    };
    EXPECT_EQ(fx_.compare_with_interpreter(kRefund, c.w, set_up, GameFixture::Via::Jsl), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    fx_.start(kRows, kRowCount);
    fx_.set_width(c.w);
    set_up(fx_);
    fx_.call(kRefund, c.w, GameFixture::Via::Jsl);
    EXPECT_EQ(fx_.cpu().DB, 0x7E);
    EXPECT_EQ(fx_.wram16(0x7EF36E), c.meter);
  }
}

// Page crossing of LDA $B0A2,X with an 8-bit index ($B100 is reached from X =
// $5E on) and the fast-ROM clock rate of the frame.
TEST_F(ItemUseChecks, CostTableReadPaysThePageCrossing) {
  // Both cost-table reads: $B0A2 + X, then $B087 + (the byte read there).
  // From X = $5E the first read lies in page $B1; the second never crosses.
  const struct { uint8_t x, extra; } cases[] = {{0x00, 0}, {0x5D, 0}, {0x5E, 1}, {0xFF, 1}};
  uint64_t base = 0;
  for (const auto &[x, extra] : cases) {
    SCOPED_TRACE(int(x));
    const auto set_up = [x](GameFixture &f) {
      f.cpu().DB = 0x07;
      f.cpu().X = x;
      f.wram8(0x7EF36E, 0x00);
    };
    EXPECT_EQ(fx_.compare_with_interpreter(kMagicCost, kM1X1, set_up), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    fx_.start(kRows, kRowCount);
    set_up(fx_);
    fx_.call(kMagicCost, kM1X1);
    if (x == 0) base = fx_.cycles();
    EXPECT_EQ(fx_.cycles(), base + extra);
  }
}

// The frame's clock rate: six master clocks a cycle in the fast-ROM mirror
// with fast ROM on, eight otherwise; a width without native code runs the
// routine's bytes in the interpreter.
TEST_F(ItemUseChecks, FrameClockRateAndInterpretedWidths) {
  const struct {
    uint8_t bank, memsel;
    uint64_t clocks;
  } cases[] = {{0x07, 0, 8}, {0x07, 1, 8}, {0x87, 0, 8}, {0x87, 1, 6}};
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << int(c.bank) << " " << int(c.memsel));
    fx_.start(kRows, kRowCount);
    g_memsel = c.memsel;
    fx_.wram8(0x7E00F4, 0x40);
    game_fixture_reset_tier_calls();
    fx_.call(uint32_t(c.bank) << 16 | 0xB07B, kM1X1);
    g_memsel = 0;
    EXPECT_EQ(game_fixture_tier_calls(), 0u);
    EXPECT_EQ(fx_.cpu().c, 1);
    EXPECT_GT(fx_.cycles(), 0u);
    EXPECT_EQ(fx_.master_clocks(), fx_.cycles() * c.clocks);
  }
  // At 16-bit A the BIT $3A reads the word $3A-$3B: bit 6 of $3B is its V.
  fx_.start(kRows, kRowCount);
  EXPECT_FALSE(fx_.has_native(kCheckY, kM0X1));
  fx_.wram8(0x7E003B, 0x40);
  fx_.wram8(0x7E00F4, 0x40);
  fx_.cpu().P |= 0x01;
  fx_.cpu().c = 1;
  game_fixture_reset_tier_calls();
  fx_.call(kCheckY, kM0X1);
  EXPECT_GT(game_fixture_tier_calls(), 0u);
  EXPECT_EQ(fx_.cpu().c, 0);
  fx_.expect_wram_changes({});
}

TEST_F(ItemUseChecks, HaltClearsTheMovementOfTheFrame) {
  const struct {
    uint8_t ad, r322, platform;
    bool halt, platform_clear;
  } cases[] = {
      {0x02, 0x03, 0x00, true, false},  {0x02, 0xF7, 0x00, true, false},
      {0x02, 0x02, 0x00, false, false}, {0x01, 0x03, 0x00, false, false},
      {0x00, 0x00, 0x01, false, true},  {0x02, 0x03, 0x80, true, true},
  };
  for (GameWidth w : {kM1X0, kM1X1}) {
    for (const auto &c : cases) {
      SCOPED_TRACE(testing::Message() << std::hex << int(c.ad) << " " << int(c.r322) << " "
                                      << int(c.platform) << " w" << w);
      const auto set_up = [&c](GameFixture &f) {
        f.cpu().DB = 0x07;
        f.wram8(0x7E00AD, c.ad);
        f.wram8(0x7E0322, c.r322);
        f.wram8(0x7E02F5, c.platform);
        for (uint32_t a : {0x7E0030u, 0x7E0031u, 0x7E0067u, 0x7E002Au, 0x7E002Bu, 0x7E006Bu})
          f.wram8(a, 0x5A);
      };
      fx_.start(kRows, kRowCount);
      set_up(fx_);
      fx_.call(kHalt, w);
      std::vector<std::pair<uint32_t, uint8_t>> want;
      if (c.halt) {
        for (uint32_t a : {0x7E002Au, 0x7E002Bu, 0x7E0030u, 0x7E0031u, 0x7E0067u, 0x7E006Bu})
          want.emplace_back(a, 0x00);
      } else if (c.platform_clear) {
        want.emplace_back(0x7E0067, 0x00);
      }
      fx_.expect_wram_changes(want);
      EXPECT_EQ(fx_.compare_with_interpreter(kHalt, w, set_up), "");
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    }
  }
}

}  // namespace
