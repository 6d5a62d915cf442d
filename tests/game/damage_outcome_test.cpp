// The damage outcome of a sprite: pending damage settled into a stun, a freeze
// (with the breakable freeze of code $FE), a loss of hit points or a death;
// the death's drop, sounds and area flag, the carried sprite, the thrown
// scenery, and the deaths by type down to the run-on into the death set-up by
// type. Natively and against the interpreter running the same instructions;
// the sound queues, the speed reset, the props store, the scenery breakage and
// the killing of the other sprites are stand-ins that leave a trace in work RAM.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "support/asm816.h"
#include "support/death_by_type_code.h"
#include "support/game_fixture.h"

int Sprite_MiniDizuzov_Recoil_M1X1(CpuState *cpu);
int Sprite_Func3_M1X0(CpuState *cpu);
int Sprite_Func3_M1X1(CpuState *cpu);
int bank_06_F010_M1X1(CpuState *cpu);

namespace {

const DispatchEntry kRows[] = {
    {0x06EEC8, {nullptr, nullptr, nullptr, Sprite_MiniDizuzov_Recoil_M1X1}, 0},
    {0x06EFDA, {nullptr, nullptr, Sprite_Func3_M1X0, Sprite_Func3_M1X1}, 0},
    {0x06F010, {nullptr, nullptr, nullptr, bank_06_F010_M1X1}, 0},
};

// $06:EEC8-$06:F00F, the freeze-phase bytes at $06:EF5C invented for the test.
const char kOutcome[] = R"(
recoil:     LDY $0DD0,X
            CPY #$09
            BCC done
            STY $0FB5
            LDA $0CE2,X
            STZ $0CE2,X
            CMP #$FD
            BNE not_stun
            LDA #$09
            JSL $0DBB8A
            LDA #$07
            STA $0DD0,X
            LDA #$70
            STA $0DF0,X
            INC $0E40,X
            INC $0E40,X
            RTS
not_stun:   CMP #$FB
            BCS freeze_code
            LDY $0E50,X
            STY $00
            EOR #$FF
            SEC
            ADC $00
            STA $0E50,X
            BEQ death
            BCC death
done:       RTS
freeze_code: STA $00
            CPY #$0B
            BEQ done
            LDY #$00
            CMP #$FE
            BNE flag
            INY
flag:       TYA
            STA $7FFA3C,X
            BEQ freeze
            LDA $0CAA,X
            ORA #$08
            STA $0CAA,X
            ASL $0BE0,X
            LSR $0BE0,X
            LDA #$0F
            JSL $0DBB7C
            LDA #$18
            STA $0F80,X
            ASL $0CD2,X
            LSR $0CD2,X
            JSR $CF5D
freeze:     LDA #$0B
            STA $0DD0,X
            LDA #$40
            STA $0DF0,X
            LDY $00
            LDA $EE61,Y
            STA $0B58,X
            LDA $0E20,X
            CMP #$23
            BNE freeze_end
            INC $0E20,X
freeze_end: RTS
table:      .db $11,$22,$33,$44,$55
death:      LDA $0CBA,X
            BNE drop_set
            LDA $0DD0,X
            CMP #$0B
            BNE dash
            LDA #$03
            STA $0CBA,X
dash:       LDA $7FFA4C,X
            BEQ drop_set
            LDA #$00
            STA $7FFA4C,X
            STZ $0BE0,X
drop_set:   LDY $0E20,X
            CPY #$1B
            BEQ area
            LDA #$09
            JSL $0DBB8A
area:       CPY #$40
            BNE not_40
            PHX
            LDX $8A
            LDA $7EF280,X
            ORA #$40
            STA $7EF280,X
            PLX
not_40:     CPY #$EC
            BEQ scenery
            LDA $0DD0,X
            CMP #$0A
            BNE dying
            STZ $0308
            STZ $0309
dying:      LDA #$06
            STA $0DD0,X
            TYA
            CMP #$0C
            BEQ func3
            CMP #$92
            BEQ friends
            CMP #$CB
            BEQ boss_cb
            CMP #$CC
            BEQ boss_cc
            CMP #$CD
            BEQ boss_cc
            CMP #$53
            BNE by_type
            LDA #$23
            STA $0DF0,X
            STZ $0EF0,X
            JMP $F0C6
func3:      LDA #$06
            STA $0DD0,X
            LDA #$1F
            STA $0DF0,X
            JSR $E095
func3_end:  RTS
scenery:    LDA $0DB0,X
            CMP #$02
            BNE func3_end
            JMP $E239
friends:    JSL $09EF56
            LDA #$FF
            STA $0DF0,X
            JMP $F0C3
boss_cc:    LDA #$60
            .db $2C
boss_cb:    LDA #$80
            STA $0DF0,X
            LDA #$80
            STA $0D80,X
            JMP $F030
by_type:    CMP #$54
)";

// The queues store id | $40 while their byte is free; the breakage and the
// killing of the other sprites count their calls.
const char kQueue3[] = "PHA\nLDA $012F\nBNE full\nPLA\nORA #$40\nSTA $012F\nRTL\nfull: PLA\nRTL\n";
const char kQueue2[] = "PHA\nLDA $012E\nBNE full\nPLA\nORA #$40\nSTA $012E\nRTL\nfull: PLA\nRTL\n";
const char kZeroVelocity[] = "STZ $0D50,X\nSTZ $0D40,X\nRTS\n";
const char kProps3[] = "LDA #$03\nSTA $0E40,X\nRTS\n";
const char kBreak[] = "INC $1E01\nRTS\n";
const char kKillFriends[] = "INC $1E00\nLDY #$FF\nRTL\n";

constexpr uint8_t kSlot = 5;
constexpr uint32_t k = 0x7E0000 + kSlot;  // slot-table base offset

using Bytes = std::vector<std::pair<uint32_t, uint8_t>>;

struct Case {
  uint8_t state, type, health, pending;
  Bytes before;   // further work RAM set up
  Bytes changes;  // every changed byte
};

class DamageOutcome : public ::testing::Test {
 protected:
  void SetUp() override {
    Asm816 a(0x06EEC8);
    ASSERT_TRUE(a.assemble(kOutcome) && a.finish()) << a.error();
    ASSERT_EQ(a.label("table"), 0x06EF5Cu);
    ASSERT_EQ(a.label("death"), 0x06EF61u);
    ASSERT_EQ(a.label("func3"), 0x06EFDAu);
    ASSERT_EQ(a.pc(), 0x06F010u);
    fx_.code(0x06EEC8, kOutcome);
    fx_.code(0x06F010, kDeathByTypeCode);
    fx_.code(0x0DBB8A, kQueue3);
    fx_.code(0x0DBB7C, "JMP $C000\n");  // the two queue entries lie 14 bytes apart
    fx_.code(0x0DC000, kQueue2);
    fx_.code(0x06CF5D, kZeroVelocity);
    fx_.code(0x06E095, kProps3);
    fx_.code(0x06E239, kBreak);
    fx_.code(0x09EF56, kKillFriends);
    fx_.start(kRows, sizeof kRows / sizeof kRows[0]);
    // The entries into the death set-up's code: the state-9 store and the ending.
    Asm816 b(0x06F010);
    ASSERT_TRUE(b.assemble(kDeathByTypeCode) && b.finish()) << b.error();
    ASSERT_EQ(b.bytes()[0x20], 0xA9);  // $06:F030 LDA #$09
    ASSERT_EQ(b.bytes()[0x21], 0x09);
    ASSERT_EQ(b.label("common"), 0x06F0C3u);
  }
  static void set_up(GameFixture &f, const Case &c) {
    f.wram_bytes(0x7E012E, {0x00, 0x00});  // both sound queues free
    f.wram8(k + 0x0DD0, c.state);
    f.wram8(k + 0x0E20, c.type);
    f.wram8(k + 0x0E50, c.health);
    f.wram8(k + 0x0CE2, c.pending);
    for (const auto &[addr, v] : c.before) f.wram8(addr, v);
    f.set_width(kM1X1);
    f.cpu().DB = 0x06;
    f.cpu().X = kSlot;
  }
  void run(const Case &c) {
    fx_.start(kRows, sizeof kRows / sizeof kRows[0]);
    set_up(fx_, c);
    fx_.call(0x06EEC8, kM1X1);
    // The diff leaves out the stack page, where the sound queues lie: those
    // are checked directly (0 unless a case names them).
    Bytes expected;
    uint8_t queue2 = 0, queue3 = 0;
    for (const auto &[addr, v] : c.changes) {
      if (addr == 0x7E012E)
        queue2 = v;
      else if (addr == 0x7E012F)
        queue3 = v;
      else
        expected.push_back({addr, v});
    }
    std::sort(expected.begin(), expected.end());
    fx_.expect_wram_changes(expected);
    EXPECT_EQ(fx_.wram8(0x7E012E), queue2);
    EXPECT_EQ(fx_.wram8(0x7E012F), queue3);
  }
  GameFixture fx_;
};

TEST_F(DamageOutcome, StunFreezeAndHitPointLoss) {
  const Case cases[] = {
      // Below state 9 nothing is settled, not even the state copy.
      {0x08, 0x10, 0x09, 0x05, {}, {}},
      // Stun, also on a frozen sprite.
      {0x09, 0x10, 0x09, 0xFD, {{k + 0x0E40, 0xFF}},
       {{0x7E0FB5, 0x09}, {k + 0x0CE2, 0x00}, {k + 0x0DD0, 0x07}, {k + 0x0DF0, 0x70},
        {k + 0x0E40, 0x01}, {0x7E012F, 0x49}}},
      {0x0B, 0x10, 0x09, 0xFD, {{k + 0x0E40, 0x10}},
       {{0x7E0FB5, 0x0B}, {k + 0x0CE2, 0x00}, {k + 0x0DD0, 0x07}, {k + 0x0DF0, 0x70},
        {k + 0x0E40, 0x12}, {0x7E012F, 0x49}}},
      // Freeze codes pick their phase byte; the breakable flag is cleared.
      {0x09, 0x10, 0x09, 0xFB, {{0x7FFA3C + kSlot, 0x01}},
       {{0x7E0FB5, 0x09}, {k + 0x0CE2, 0x00}, {0x7E0000, 0xFB}, {0x7FFA3C + kSlot, 0x00},
        {k + 0x0DD0, 0x0B}, {k + 0x0DF0, 0x40}, {k + 0x0B58, 0x11}}},
      {0x0A, 0x10, 0x09, 0xFC, {},
       {{0x7E0FB5, 0x0A}, {k + 0x0CE2, 0x00}, {0x7E0000, 0xFC}, {k + 0x0DD0, 0x0B},
        {k + 0x0DF0, 0x40}, {k + 0x0B58, 0x22}}},
      {0x09, 0x10, 0x09, 0xFF, {},
       {{0x7E0FB5, 0x09}, {k + 0x0CE2, 0x00}, {0x7E0000, 0xFF}, {k + 0x0DD0, 0x0B},
        {k + 0x0DF0, 0x40}, {k + 0x0B58, 0x55}}},
      // $FE on type $23: breakable, hops, stops, and becomes type $24.
      {0x09, 0x23, 0x09, 0xFE,
       {{k + 0x0CAA, 0x01}, {k + 0x0BE0, 0xC3}, {k + 0x0CD2, 0x81}, {k + 0x0D40, 0x12},
        {k + 0x0D50, 0x34}},
       {{0x7E0FB5, 0x09}, {k + 0x0CE2, 0x00}, {0x7E0000, 0xFE}, {0x7FFA3C + kSlot, 0x01},
        {k + 0x0CAA, 0x09}, {k + 0x0BE0, 0x43}, {0x7E012E, 0x4F}, {k + 0x0F80, 0x18},
        {k + 0x0CD2, 0x01}, {k + 0x0D40, 0x00}, {k + 0x0D50, 0x00}, {k + 0x0DD0, 0x0B},
        {k + 0x0DF0, 0x40}, {k + 0x0B58, 0x44}, {k + 0x0E20, 0x24}}},
      // A frozen sprite ignores further freeze codes.
      {0x0B, 0x10, 0x09, 0xFE, {},
       {{0x7E0FB5, 0x0B}, {k + 0x0CE2, 0x00}, {0x7E0000, 0xFE}}},
      // Hit points that last.
      {0x09, 0x10, 0x05, 0x03, {},
       {{0x7E0FB5, 0x09}, {k + 0x0CE2, 0x00}, {0x7E0000, 0x05}, {k + 0x0E50, 0x02}}},
      {0x09, 0x10, 0x05, 0x00, {}, {{0x7E0FB5, 0x09}, {0x7E0000, 0x05}}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "state " << int(c.state) << " pending " << int(c.pending));
    run(c);
  }
}

// Changes of every death of a live (state 9) sprite with health 5 and damage 5.
Bytes died(uint8_t state, Bytes more) {
  Bytes b = {{0x7E0FB5, state}, {k + 0x0CE2, 0x00}, {0x7E0000, 0x05}, {k + 0x0E50, 0x00}};
  for (const auto &m : more) {
    const auto at = std::find_if(b.begin(), b.end(), [&](const auto &e) { return e.first == m.first; });
    if (at != b.end())
      at->second = m.second;
    else
      b.push_back(m);
  }
  return b;
}

TEST_F(DamageOutcome, DeathsByDropSoundAndType) {
  const Case cases[] = {
      // Ordinary death (run on into the death set-up by type): timer and props.
      {0x09, 0x33, 0x05, 0x05, {{k + 0x0E40, 0x10}},
       died(0x09, {{k + 0x0DD0, 0x06}, {0x7E012F, 0x49}, {k + 0x0DF0, 0x0F}, {k + 0x0E40, 0x14}})},
      // A borrow kills too; 0 - 0 at zero health as well.
      {0x09, 0x33, 0x03, 0x05, {},
       {{0x7E0FB5, 0x09}, {k + 0x0CE2, 0x00}, {0x7E0000, 0x03}, {k + 0x0E50, 0xFE},
        {k + 0x0DD0, 0x06}, {0x7E012F, 0x49}, {k + 0x0DF0, 0x0F}, {k + 0x0E40, 0x04}}},
      {0x09, 0x33, 0x00, 0x00, {},
       {{0x7E0FB5, 0x09}, {k + 0x0DD0, 0x06}, {0x7E012F, 0x49}, {k + 0x0DF0, 0x0F},
        {k + 0x0E40, 0x04}}},
      // Frozen without a drop: drop kind 3 (and the set-up's $0BE0 = 1 after state $0B).
      {0x0B, 0x33, 0x05, 0x05, {},
       died(0x0B, {{k + 0x0CBA, 0x03}, {k + 0x0DD0, 0x06}, {0x7E012F, 0x49}, {k + 0x0DF0, 0x0F},
                   {k + 0x0E40, 0x04}, {k + 0x0BE0, 0x01}})},
      // A drop already set: neither the drop nor the dash flag is touched.
      {0x0B, 0x33, 0x05, 0x05, {{k + 0x0CBA, 0x02}, {0x7FFA4C + kSlot, 0x01}},
       died(0x0B, {{k + 0x0DD0, 0x06}, {0x7E012F, 0x49}, {k + 0x0DF0, 0x0F}, {k + 0x0E40, 0x04},
                   {k + 0x0BE0, 0x01}})},
      // A dash kill clears its flag and $0BE0.
      {0x09, 0x33, 0x05, 0x05, {{0x7FFA4C + kSlot, 0x01}, {k + 0x0BE0, 0xC0}},
       died(0x09, {{0x7FFA4C + kSlot, 0x00}, {k + 0x0BE0, 0x00}, {k + 0x0DD0, 0x06},
                   {0x7E012F, 0x49}, {k + 0x0DF0, 0x0F}, {k + 0x0E40, 0x04}})},
      // Type $1B dies without sound $09.
      {0x09, 0x1B, 0x05, 0x05, {},
       died(0x09, {{k + 0x0DD0, 0x06}, {k + 0x0DF0, 0x0F}, {k + 0x0E40, 0x04}})},
      // Type $40 marks its area.
      {0x09, 0x40, 0x05, 0x05, {{0x7E008A, 0x03}, {0x7EF283, 0x81}},
       died(0x09, {{0x7EF283, 0xC1}, {k + 0x0DD0, 0x06}, {0x7E012F, 0x49}, {k + 0x0DF0, 0x0F},
                   {k + 0x0E40, 0x04}})},
      // Thrown scenery: breaks with aux 2, else keeps its state.
      {0x09, 0xEC, 0x05, 0x05, {{k + 0x0DB0, 0x02}},
       died(0x09, {{0x7E012F, 0x49}, {0x7E1E01, 0x01}})},
      {0x09, 0xEC, 0x05, 0x05, {{k + 0x0DB0, 0x01}}, died(0x09, {{0x7E012F, 0x49}})},
      // A carried sprite frees the player's hands.
      {0x0A, 0x33, 0x05, 0x05, {{0x7E0308, 0x01}, {0x7E0309, 0x02}},
       died(0x0A, {{0x7E0308, 0x00}, {0x7E0309, 0x00}, {k + 0x0DD0, 0x06}, {0x7E012F, 0x49},
                   {k + 0x0DF0, 0x0F}, {k + 0x0E40, 0x04}})},
      // Type $0C: the short death.
      {0x09, 0x0C, 0x05, 0x05, {},
       died(0x09, {{k + 0x0DD0, 0x06}, {0x7E012F, 0x49}, {k + 0x0DF0, 0x1F}, {k + 0x0E40, 0x03}})},
      // Boss-style endings replace sound $09 by $22.
      {0x09, 0x92, 0x05, 0x05, {},
       died(0x09, {{0x7E1E00, 0x01}, {k + 0x0DD0, 0x06}, {k + 0x0DF0, 0xFF}, {0x7E0FFC, 0x01},
                   {0x7E012F, 0x62}})},
      {0x09, 0xCB, 0x05, 0x05, {},
       died(0x09, {{k + 0x0D80, 0x80}, {k + 0x0DF0, 0x80}, {0x7E0FFC, 0x01}, {0x7E012F, 0x62}})},
      {0x09, 0xCC, 0x05, 0x05, {},
       died(0x09, {{k + 0x0D80, 0x80}, {k + 0x0DF0, 0x60}, {0x7E0FFC, 0x01}, {0x7E012F, 0x62}})},
      {0x09, 0xCD, 0x05, 0x05, {},
       died(0x09, {{k + 0x0D80, 0x80}, {k + 0x0DF0, 0x60}, {0x7E0FFC, 0x01}, {0x7E012F, 0x62}})},
      {0x09, 0x53, 0x05, 0x05, {{k + 0x0EF0, 0x80}},
       died(0x09, {{k + 0x0DD0, 0x06}, {k + 0x0DF0, 0x23}, {k + 0x0EF0, 0x00}, {0x7E012F, 0x62}})},
      {0x09, 0x54, 0x05, 0x05, {},
       died(0x09, {{k + 0x0DD0, 0x06}, {k + 0x0D80, 0x05}, {k + 0x0DF0, 0xC0}, {k + 0x0EF0, 0xC0},
                   {0x7E0FFC, 0x01}, {0x7E012F, 0x62}})},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << std::hex << int(c.type) << " state "
                                    << int(c.state));
    run(c);
  }
}

TEST_F(DamageOutcome, MatchesTheInterpreter) {
  const Case cases[] = {
      {0x08, 0x10, 0x09, 0x05, {}, {}},
      {0x0B, 0x10, 0x09, 0xFD, {}, {}},
      {0x09, 0x10, 0x09, 0xFB, {}, {}},
      {0x09, 0x10, 0x09, 0xFF, {}, {}},
      {0x09, 0x23, 0x09, 0xFE, {{k + 0x0BE0, 0xC3}}, {}},
      {0x0B, 0x10, 0x09, 0xFC, {}, {}},
      {0x09, 0x10, 0x05, 0x03, {}, {}},
      {0x09, 0x33, 0x03, 0x05, {{k + 0x0EF0, 0x90}}, {}},
      {0x0B, 0x33, 0x05, 0x05, {{0x7FFA4C + kSlot, 0x01}}, {}},
      {0x0A, 0x1B, 0x05, 0x05, {{0x7FFA4C + kSlot, 0x01}}, {}},
      {0x09, 0x40, 0x05, 0x05, {{0x7E008A, 0x07}}, {}},
      {0x09, 0xEC, 0x05, 0x05, {{k + 0x0DB0, 0x02}}, {}},
      {0x09, 0xEC, 0x05, 0x05, {}, {}},
      {0x09, 0x0C, 0x05, 0x05, {}, {}},
      {0x09, 0x92, 0x05, 0x05, {}, {}},
      {0x09, 0xCB, 0x05, 0x05, {}, {}},
      {0x09, 0xCD, 0x05, 0x05, {}, {}},
      {0x09, 0x53, 0x05, 0x05, {}, {}},
      {0x09, 0x54, 0x05, 0x05, {}, {}},
      {0x09, 0x7A, 0x05, 0x05, {}, {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << std::hex << int(c.type) << " state "
                                    << int(c.state) << " pending " << int(c.pending));
    const auto setup = [&c](GameFixture &f) { set_up(f, c); };
    EXPECT_EQ(fx_.compare_with_interpreter(0x06EEC8, kM1X1, setup), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

TEST_F(DamageOutcome, ShortDeathAtBothIndexWidths) {
  for (GameWidth w : {kM1X1, kM1X0}) {
    const auto setup = [w](GameFixture &f) {
      f.wram8(k + 0x0E40, 0x40);
      f.set_width(w);
      f.cpu().DB = 0x06;
      f.cpu().X = kSlot;
    };
    fx_.start(kRows, sizeof kRows / sizeof kRows[0]);
    setup(fx_);
    fx_.call(0x06EFDA, w);
    fx_.expect_wram_changes({{k + 0x0DD0, 0x06}, {k + 0x0DF0, 0x1F}, {k + 0x0E40, 0x03}});
    EXPECT_EQ(fx_.compare_with_interpreter(0x06EFDA, w, setup), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

}  // namespace
