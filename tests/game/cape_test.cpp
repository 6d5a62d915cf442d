// The cape: putting it on after the toggle countdown, the refusal without
// magic, the drain by the magic-use level, taking it off by a new Y press,
// by an emptied meter or by another selected item, the quiet removal, and
// the drain while lifting; frame by frame natively and against the
// interpreter running the same instructions.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/asm816.h"
#include "support/callee_log.h"
#include "support/game_fixture.h"

int RuzaItem_Cape_M1X1(CpuState *cpu);
int Ruza_ForceUnequipCape_M1X1(CpuState *cpu);
int Ruza_ForceUnequipCape_quietly_M1X0(CpuState *cpu);
int Ruza_ForceUnequipCape_quietly_M1X1(CpuState *cpu);
int Ruza_HandleCape_passive_LiftCheck_M1X0(CpuState *cpu);
int Ruza_HandleCape_passive_LiftCheck_M1X1(CpuState *cpu);
int Player_CheckHandleCapeStuff_M1X1(CpuState *cpu);
int CheckYButtonPress_M1X1(CpuState *cpu);

namespace {

using callee_log::Ret;

constexpr uint32_t kCape = 0x07ADC1, kUnequip = 0x07AE47, kQuietly = 0x07AE54,
                   kLiftCheck = 0x07AE88, kCheck = 0x07AE8F;

const DispatchEntry kRows[] = {
    {kCape, {nullptr, nullptr, nullptr, RuzaItem_Cape_M1X1}, 0},
    {kUnequip, {nullptr, nullptr, nullptr, Ruza_ForceUnequipCape_M1X1}, 0},
    {kQuietly,
     {nullptr, nullptr, Ruza_ForceUnequipCape_quietly_M1X0, Ruza_ForceUnequipCape_quietly_M1X1},
     0},
    {kLiftCheck,
     {nullptr, nullptr, Ruza_HandleCape_passive_LiftCheck_M1X0,
      Ruza_HandleCape_passive_LiftCheck_M1X1},
     0},
    {kCheck, {nullptr, nullptr, nullptr, Player_CheckHandleCapeStuff_M1X1}, 0},
    {0x07B073, {nullptr, nullptr, nullptr, CheckYButtonPress_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// $07:ADBE-$07:AE61 with invented drain intervals 16, 8, 4 (levels 0-2).
const char *kCapeSource = R"(
drain:  .db $10,$08,$04
cape:   LDA $55
        BNE worn
        DEC $02E2
        BMI ready
        LDA $67
        AND #$F0
        STA $67
        JMP $AE65
ready:  STZ $02E2
        LDA $6C
        BNE ret
        JSR $B073
        BCC ret
        LDA #$40
        TRB $3A
        LDA $7EF36E
        BNE on
        JMP $B0D4
on:     STZ $0300
        LDA #$01
        STA $55
        LDA $7EF37B
        TAY
        LDA $ADBE,Y
        STA $4C
        LDA #$14
        STA $02E2
        LDY #$04
        LDA #$23
        JSL $09912C
        LDA #$14
        JSR $8028
ret:    RTS
worn:   LDA #$01
        STA $037B
        JSR $AE65
        LDA $67
        AND #$F0
        STA $67
        DEC $4C
        BNE toggle
        LDA $7EF37B
        TAY
        LDA $ADBE,Y
        STA $4C
        LDA $7EF36E
        BEQ toggle
        SEC
        SBC #$01
        STA $7EF36E
        BEQ unequip
toggle: DEC $02E2
        BPL ret
        STZ $02E2
        BIT $F4
        BVC ret
unequip: LDY #$04
        LDA #$23
        JSL $09912C
        LDA #$15
        JSR $8028
quietly: LDA #$20
        STA $02E2
        STZ $037B
        STZ $55
        STZ $0360
        RTS
)";

// $07:AE88-$07:AEBF.
const char *kCheckSource = R"(
lift:   LDA $7E0308
        BMI check
        RTS
check:  LDA $55
        BEQ ret
        LDA $0304
        CMP #$13
        BNE off
        CMP $0303
        BNE off
        DEC $4C
        BNE ret
        LDA $7EF37B
        TAY
        LDA $ADBE,Y
        STA $4C
        LDA $7EF36E
        BEQ ret
        SEC
        SBC #$01
        STA $7EF36E
        BNE ret
off:    JSR $AE47
ret:    RTS
)";

const char *kCheckYSource = R"(
        BIT $3A
        BVS no
        LDA $46
        BNE no
        LDA $F4
        AND #$40
        BEQ no
        TSB $3A
        SEC
        RTS
no:     CLC
        RTS
)";

// The no-magic ending of the magic cost check, $07:B0D4-$07:B0E8.
const char *kNoMagicSource = R"(
        LDA #$3C
        JSR $8028
        REP #$20
        LDA #$007B
        STA $1CF0
        SEP #$20
        JSL $0FFDAA
        CLC
        RTS
)";

enum : uint8_t { kIdHalt = 1, kIdPoof, kIdSound, kIdMessage };
constexpr uint32_t kPoofY = 0x7E1F70, kSoundCount = 0x7E1F7F, kSounds = 0x7E1F80;

class Cape : public ::testing::Test {
 protected:
  void SetUp() override {
    using callee_log::stub;
    fx_.code(0x07ADBE, kCapeSource);
    fx_.code(kLiftCheck, kCheckSource);
    fx_.code(0x07B073, kCheckYSource);
    fx_.code(0x07B0D4, kNoMagicSource);
    fx_.code(0x07AE65, stub(kIdHalt, Ret::Rts));
    fx_.code(0x09912C, stub(kIdPoof, Ret::Rtl, "STY $1F70\n"));
    fx_.code(0x078028, stub(kIdSound, Ret::Rts, "LDX $1F7F\nSTA $1F80,X\nINC $1F7F\n"));
    fx_.code(0x0FFDAA, stub(kIdMessage, Ret::Rtl));
    fx_.start(kRows, kRowCount);
  }
  struct Wear {
    uint8_t worn = 0, toggle = 0, drain = 3, magic = 0x20, level = 1, door = 0, press = 0x40;
    uint8_t buttons = 0x00, lock = 0, selected = 0x13, current = 0x13, carry = 0x00;
  };
  static void set(GameFixture &f, const Wear &w) {
    f.cpu().DB = 0x07;
    f.wram8(0x7E0055, w.worn);
    f.wram8(0x7E02E2, w.toggle);
    f.wram8(0x7E004C, w.drain);
    f.wram8(0x7EF36E, w.magic);
    f.wram8(0x7EF37B, w.level);
    f.wram8(0x7E006C, w.door);
    f.wram8(0x7E00F4, w.press);
    f.wram8(0x7E003A, w.buttons);
    f.wram8(0x7E0046, w.lock);
    f.wram8(0x7E0303, w.selected);
    f.wram8(0x7E0304, w.current);
    f.wram8(0x7E0308, w.carry);
    f.wram8(0x7E0067, 0x2F);
    f.wram8(0x7E0300, 0x05);
    f.wram8(0x7E037B, w.worn);
    f.wram8(0x7E0360, 0x01);
  }
  void begin(const Wear &w) {
    fx_.start(kRows, kRowCount);
    set(fx_, w);
  }
  std::vector<uint8_t> sounds() const {
    std::vector<uint8_t> out;
    for (uint8_t i = 0; i < fx_.wram8(kSoundCount); i++) out.push_back(fx_.wram8(kSounds + i));
    return out;
  }
  void expect_off_with_poof() {
    EXPECT_EQ(at(0x7E0055), 0x00);
    EXPECT_EQ(at(0x7E037B), 0x00);
    EXPECT_EQ(at(0x7E0360), 0x00);
    EXPECT_EQ(at(0x7E02E2), 0x20);
    EXPECT_EQ(at(kPoofY), 0x04);
    EXPECT_EQ(sounds(), std::vector<uint8_t>{0x15});
  }
  uint8_t at(uint32_t a) const { return fx_.wram8(a); }
  GameFixture fx_;
};

TEST_F(Cape, AssembledLayoutMeetsTheFixedAddresses) {
  Asm816 a(0x07ADBE);
  ASSERT_TRUE(a.assemble(kCapeSource) && a.finish()) << a.error();
  EXPECT_EQ(a.label("cape"), kCape);
  EXPECT_EQ(a.label("unequip"), kUnequip);
  EXPECT_EQ(a.label("quietly"), kQuietly);
  EXPECT_LE(a.pc(), 0x07AE65u);
  Asm816 b(kLiftCheck);
  ASSERT_TRUE(b.assemble(kCheckSource) && b.finish()) << b.error();
  EXPECT_EQ(b.label("check"), kCheck);
  EXPECT_EQ(b.pc(), 0x07AEC0u);
}

TEST_F(Cape, PressPutsTheCapeOn) {
  for (uint8_t level : {0, 1, 2}) {
    Wear w;
    w.level = level;
    w.magic = 0x01;
    begin(w);
    fx_.call(kCape, kM1X1);
    EXPECT_EQ(callee_log::logged(fx_), (std::vector<uint8_t>{kIdPoof, kIdSound}));
    EXPECT_EQ(sounds(), std::vector<uint8_t>{0x14});
    EXPECT_EQ(at(kPoofY), 0x04);
    EXPECT_EQ(at(0x7E0055), 0x01);
    EXPECT_EQ(at(0x7E004C), uint8_t(0x10 >> level));
    EXPECT_EQ(at(0x7E02E2), 0x14);
    EXPECT_EQ(at(0x7E0300), 0x00);
    EXPECT_EQ(at(0x7E003A), 0x00);
    EXPECT_EQ(at(0x7EF36E), 0x01);  // nothing paid yet
  }
}

TEST_F(Cape, NoMagicRefusesWithTheMessage) {
  Wear w;
  w.magic = 0;
  begin(w);
  fx_.call(kCape, kM1X1);
  EXPECT_EQ(callee_log::logged(fx_), (std::vector<uint8_t>{kIdSound, kIdMessage}));
  EXPECT_EQ(sounds(), std::vector<uint8_t>{0x3C});
  EXPECT_EQ(fx_.wram16(0x7E1CF0), 0x007B);
  EXPECT_EQ(at(0x7E0055), 0x00);
  EXPECT_EQ(at(0x7E02E2), 0x00);
  EXPECT_EQ(at(0x7E003A), 0x00);
}

// Before the toggle countdown has run out the cape only holds the player;
// at a door the press is not even read.
TEST_F(Cape, CountdownAndDoorHoldThePress) {
  Wear w;
  w.toggle = 0x05;
  begin(w);
  const auto held =
      callee_log::Writes().log({kIdHalt}).byte(0x7E02E2, 0x04).byte(0x7E0067, 0x20).changes(fx_);
  fx_.call(kCape, kM1X1);
  fx_.expect_wram_changes(held);
  w = Wear();
  w.toggle = 0x00;
  w.door = 0x01;
  begin(w);
  fx_.call(kCape, kM1X1);
  fx_.expect_wram_changes({});
  EXPECT_EQ(at(0x7E003A), 0x00);
}

// The drain: a point each interval; the meter emptied takes the cape off;
// an empty meter at a drain step leaves it on; an entry of 0 lasts 256 runs.
TEST_F(Cape, WornCapeDrainsTheMeter) {
  Wear w;
  begin(w);
  fx_.call(kCape, kM1X1);
  fx_.wram8(0x7E00F4, 0x00);
  for (int i = 0; i < 7; i++) fx_.call(kCape, kM1X1);
  EXPECT_EQ(at(0x7EF36E), 0x20);
  fx_.call(kCape, kM1X1);
  EXPECT_EQ(at(0x7EF36E), 0x1F);
  EXPECT_EQ(at(0x7E004C), 0x08);
  EXPECT_EQ(at(0x7E037B), 0x01);
  EXPECT_EQ(at(0x7E0067), 0x20);

  w = Wear();
  w.worn = 1;
  w.drain = 1;
  w.magic = 1;
  w.toggle = 0x10;
  begin(w);
  fx_.call(kCape, kM1X1);
  EXPECT_EQ(callee_log::logged(fx_), (std::vector<uint8_t>{kIdHalt, kIdPoof, kIdSound}));
  EXPECT_EQ(at(0x7EF36E), 0x00);
  expect_off_with_poof();

  w.magic = 0;
  begin(w);
  fx_.call(kCape, kM1X1);
  EXPECT_EQ(at(0x7E0055), 0x01);
  EXPECT_EQ(at(0x7E004C), 0x08);
  EXPECT_EQ(at(0x7E02E2), 0x0F);

  // A table entry of 0 (level 3 reads the cape's first instruction byte, so
  // use the countdown directly): 0 decrements to $FF.
  w = Wear();
  w.worn = 1;
  w.drain = 0;
  w.toggle = 0x10;
  begin(w);
  fx_.call(kCape, kM1X1);
  EXPECT_EQ(at(0x7E004C), 0xFF);
  EXPECT_EQ(at(0x7EF36E), 0x20);
}

// Taking the cape off with Y: only after the toggle countdown, read straight
// from the joypad byte (the Y claim and the input lock do not matter).
TEST_F(Cape, NewPressTakesTheCapeOff) {
  const struct {
    uint8_t toggle, press, buttons, lock;
    bool off;
  } cases[] = {
      {0x00, 0x40, 0x00, 0x00, true},
      {0x00, 0x40, 0x40, 0x05, true},
      {0x01, 0x40, 0x00, 0x00, false},
      {0x00, 0x80, 0x00, 0x00, false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.toggle) << " " << int(c.press) << " " << int(c.buttons)
                                    << " " << int(c.lock));
    Wear w;
    w.worn = 1;
    w.toggle = c.toggle;
    w.press = c.press;
    w.buttons = c.buttons;
    w.lock = c.lock;
    begin(w);
    fx_.call(kCape, kM1X1);
    if (c.off) {
      expect_off_with_poof();
    } else {
      EXPECT_EQ(at(0x7E0055), 0x01);
      EXPECT_EQ(sounds(), std::vector<uint8_t>{});
    }
    EXPECT_EQ(at(0x7E003A), c.buttons);
  }
}

TEST_F(Cape, QuietRemovalKeepsTheIndexRegisters) {
  for (GameWidth w : {kM1X0, kM1X1}) {
    const auto set_up = [](GameFixture &f) {
      f.cpu().DB = 0x07;
      f.wram8(0x7E0055, 0x01);
      f.wram8(0x7E037B, 0x01);
      f.wram8(0x7E0360, 0x02);
      f.cpu().X = f.cpu().x ? 0x34 : 0x1234;
      f.cpu().Y = f.cpu().x ? 0x56 : 0x3456;
    };
    fx_.start(kRows, kRowCount);
    fx_.set_width(w);
    set_up(fx_);
    const uint16_t x = fx_.cpu().X, y = fx_.cpu().Y;
    fx_.call(kQuietly, w);
    fx_.expect_wram_changes(
        {{0x7E0055, 0x00}, {0x7E02E2, 0x20}, {0x7E0360, 0x00}, {0x7E037B, 0x00}});
    EXPECT_EQ(fx_.cpu().A & 0xFF, 0x20);
    EXPECT_EQ(fx_.cpu().X, x);
    EXPECT_EQ(fx_.cpu().Y, y);
    EXPECT_EQ(fx_.compare_with_interpreter(kQuietly, w, set_up), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

// The drain outside the cape's own routine, and its removal when the cape is
// no longer the selected and current item.
TEST_F(Cape, CheckDrainsOrTakesTheCapeOff) {
  const struct {
    uint8_t worn, selected, current, drain, magic;
    bool off;
    uint8_t drain_after, magic_after;
  } cases[] = {
      {0, 0x01, 0x13, 0x01, 0x05, false, 0x01, 0x05},
      {1, 0x13, 0x13, 0x02, 0x05, false, 0x01, 0x05},
      {1, 0x13, 0x13, 0x01, 0x05, false, 0x08, 0x04},
      {1, 0x13, 0x13, 0x01, 0x00, false, 0x08, 0x00},
      {1, 0x13, 0x13, 0x01, 0x01, true, 0x08, 0x00},
      {1, 0x13, 0x0A, 0x05, 0x05, true, 0x05, 0x05},
      {1, 0x0A, 0x13, 0x05, 0x05, true, 0x05, 0x05},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message()
                 << int(c.worn) << " " << std::hex << int(c.selected) << " " << int(c.current)
                 << " " << int(c.drain) << " " << int(c.magic));
    Wear w;
    w.worn = c.worn;
    w.selected = c.selected;
    w.current = c.current;
    w.drain = c.drain;
    w.magic = c.magic;
    begin(w);
    fx_.call(kCheck, kM1X1);
    if (c.off) {
      expect_off_with_poof();
    } else {
      EXPECT_EQ(at(0x7E0055), c.worn);
    }
    EXPECT_EQ(at(0x7E004C), c.drain_after);
    EXPECT_EQ(at(0x7EF36E), c.magic_after);
    const Wear v = w;
    EXPECT_EQ(fx_.compare_with_interpreter(kCheck, kM1X1, [v](GameFixture &f) { set(f, v); }), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

// While lifting, carrying or throwing the lift check drains; at 16-bit index
// the continuation runs in the interpreter with the level's high byte in Y.
TEST_F(Cape, LiftCheckDrainsOnlyWhileCarrying) {
  for (GameWidth width : {kM1X0, kM1X1}) {
    for (uint8_t carry : {0x00, 0x01, 0x80}) {
      SCOPED_TRACE(testing::Message() << "w" << width << " carry " << int(carry));
      Wear w;
      w.worn = 1;
      w.drain = 1;
      w.carry = carry;
      fx_.start(kRows, kRowCount);
      fx_.set_width(width);
      set(fx_, w);
      fx_.wram8(0x7EF37C, 0x00);
      fx_.call(kLiftCheck, width);
      EXPECT_EQ(at(0x7EF36E), carry & 0x80 ? 0x1F : 0x20);
      EXPECT_EQ(at(0x7E004C), carry & 0x80 ? 0x08 : 0x01);
      const Wear v = w;
      EXPECT_EQ(fx_.compare_with_interpreter(kLiftCheck, width, [v](GameFixture &f) { set(f, v); }),
                "");
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    }
  }
}

// Every path of the cape's item routine against the interpreter.
TEST_F(Cape, MatchesTheInterpreter) {
  for (uint8_t worn : {0, 1}) {
    for (uint8_t toggle : {0x00, 0x01, 0x80}) {
      for (uint8_t magic : {0x00, 0x01, 0x09}) {
        for (uint8_t drain : {0x01, 0x02}) {
          for (uint8_t press : {0x00, 0x40}) {
            Wear w;
            w.worn = worn;
            w.toggle = toggle;
            w.magic = magic;
            w.drain = drain;
            w.press = press;
            w.level = uint8_t(drain - 1);
            EXPECT_EQ(
                fx_.compare_with_interpreter(kCape, kM1X1, [w](GameFixture &f) { set(f, w); }), "");
            EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
          }
        }
      }
    }
  }
}

}  // namespace
