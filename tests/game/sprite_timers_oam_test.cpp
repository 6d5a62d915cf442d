// The sprite loop's per-slot bookkeeping: coordinate words, OAM region choice,
// the timers and the damage timer with its message and recoil moments, the
// priority bits, the region reset, the room-list mark and the long entries of
// the hit-box helpers; natively and against the interpreter running the same
// instructions, with logging stand-ins for every callee.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/asm816.h"
#include "support/callee_log.h"
#include "support/game_fixture.h"

int Oam_ResetRegionBases_M0X1(CpuState *cpu);
int Oam_ResetRegionBases_M1X1(CpuState *cpu);
int bank_06_83E6_M1X1(CpuState *cpu);
int bank_06_83EA_M1X0(CpuState *cpu);
int bank_06_83EA_M1X1(CpuState *cpu);
int Sprite_TimersAndOam_M1X1(CpuState *cpu);
int bank_06_84BD_M0X0(CpuState *cpu);
int bank_06_84BD_M0X1(CpuState *cpu);
int bank_06_84BD_M1X0(CpuState *cpu);
int bank_06_84BD_M1X1(CpuState *cpu);
int Sprite_Get16BitCoords_M0X0(CpuState *cpu);
int Sprite_Get16BitCoords_M0X1(CpuState *cpu);
int Sprite_Get16BitCoords_M1X0(CpuState *cpu);
int Sprite_Get16BitCoords_M1X1(CpuState *cpu);
int Sprite_inactiveSprite_M1X0(CpuState *cpu);
int Sprite_inactiveSprite_M1X1(CpuState *cpu);

namespace {

using callee_log::Ret;
using callee_log::stub;

constexpr uint32_t kReset = 0x0683D3, kOverlapLong = 0x0683E6, kHitBoxLong = 0x0683EA,
                   kTimers = 0x0683F2, kCoordsLong = 0x0684BD, kCoords = 0x0684C1,
                   kInactive = 0x068510;
enum : uint8_t {
  kIdRegionA = 1,
  kIdRegionD,
  kIdRegionF,
  kIdMessage,
  kIdRecoil,
  kIdOverlap,
  kIdHitBox
};

const DispatchEntry kRows[] = {
    {kReset, {nullptr, Oam_ResetRegionBases_M0X1, nullptr, Oam_ResetRegionBases_M1X1}, 0},
    {kOverlapLong, {nullptr, nullptr, nullptr, bank_06_83E6_M1X1}, 0},
    {kHitBoxLong, {nullptr, nullptr, bank_06_83EA_M1X0, bank_06_83EA_M1X1}, 0},
    {kTimers, {nullptr, nullptr, nullptr, Sprite_TimersAndOam_M1X1}, 0},
    {kCoordsLong, {bank_06_84BD_M0X0, bank_06_84BD_M0X1, bank_06_84BD_M1X0, bank_06_84BD_M1X1}, 0},
    {kCoords,
     {Sprite_Get16BitCoords_M0X0, Sprite_Get16BitCoords_M0X1, Sprite_Get16BitCoords_M1X0,
      Sprite_Get16BitCoords_M1X1},
     0},
    {kInactive, {nullptr, nullptr, Sprite_inactiveSprite_M1X0, Sprite_inactiveSprite_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// $06:83C7-$06:84D9 (the priority table at $84B9),
// then $06:8510-$06:8525.
const char *kSource = R"(
bases:  .dw $0030, $01D0, $0000, $0030, $0120, $0140
reset:  REP #$20
        LDY #$00
copy:   LDA bases,Y
        STA $0FE0,Y
        INY
        INY
        CPY #$0B
        BCC copy
        SEP #$20
        RTS
ovl:    JSR $F836
        RTL
hitbox: PHB
        PHK
        PLB
        JSR $F7EF
        PLB
        RTL
timers: JSR coords
        LDA $0E40,X
        AND #$1F
        INC A
        ASL A
        ASL A
        LDY $0FB3
        BEQ rega
        LDY $0F20,X
        BEQ regd
        JSL $0DBA94
        BRA alloc
regd:   JSL $0DBA8C
        BRA alloc
rega:   JSL $0DBA80
alloc:  LDA $11
        ORA $0FC1
        BEQ run
        JMP prio
run:    LDA $0DF0,X
        BEQ t1
        DEC $0DF0,X
t1:     LDA $0E00,X
        BEQ t2
        DEC $0E00,X
t2:     LDA $0E10,X
        BEQ t3
        DEC $0E10,X
t3:     LDA $0EE0,X
        BEQ dmg
        DEC $0EE0,X
dmg:    LDA $0EF0,X
        AND #$7F
        BEQ clear
        LDY $0DD0,X
        CPY #$09
        BCC pal
        CMP #$1F
        BNE not1f
        PHA
        LDA $0E20,X
        CMP #$7A
        BNE nomsg
        LDA $0FFF
        BNE nomsg
        LDA $0E50,X
        CMP $0CE2,X
        BEQ msg
        BCS nomsg
msg:    LDA #$40
        STA $1CF0
        LDA #$01
        STA $1CF1
        JSL $05FA8E
nomsg:  PLA
not1f:  CMP #$18
        BNE pal
        JSR $EEC8
pal:    LDA $0CE2,X
        CMP #$FB
        BCS count
        LDA $0EF0,X
        ASL A
        AND #$0E
        STA $0B89,X
count:  DEC $0EF0,X
        BRA last
clear:  STZ $0EF0,X
        STZ $0B89,X
last:   LDA $0F10,X
        BEQ prio
        DEC $0F10,X
prio:   LDY $0F20,X
        LDA $EE
        CMP #$03
        BNE layer
        TAY
layer:  LDA $0B89,X
        AND #$CF
        ORA priotab,Y
        STA $0B89,X
        RTS
priotab: .db $20, $10, $30, $00
clong:  JSR coords
        RTL
coords: LDA $0D10,X
        STA $0FD8
        LDA $0D30,X
        STA $0FD9
        LDA $0D00,X
        STA $0FDA
        LDA $0D20,X
        STA $0FDB
        RTS
)";
const char *kInactiveSource = R"(
        LDA $1B
        BEQ out
        LDA #$FF
        STA $0BC0,X
        RTS
out:    TXA
        ASL A
        TAY
        LDA #$FF
        STA $0BC0,Y
        STA $0BC1,Y
        RTS
)";

class SpriteTimers : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(0x0683C7, kSource);
    fx_.code(0x068510, kInactiveSource);
    // The region allocators are four bytes apart: each jumps to its stand-in.
    fx_.code(0x0DBA80, "JML $0DC000");
    fx_.code(0x0DBA8C, "JML $0DC040");
    fx_.code(0x0DBA94, "JML $0DC080");
    fx_.code(0x0DC000, stub(kIdRegionA, Ret::Rtl, "STA $1F40\n"));
    fx_.code(0x0DC040, stub(kIdRegionD, Ret::Rtl, "STA $1F40\n"));
    fx_.code(0x0DC080, stub(kIdRegionF, Ret::Rtl, "STA $1F40\n"));
    fx_.code(0x05FA8E, stub(kIdMessage, Ret::Rtl));
    fx_.code(0x06EEC8, stub(kIdRecoil, Ret::Rts));
    // The hit-box builder's stand-in records the data bank it ran with.
    fx_.code(0x06F836, stub(kIdOverlap, Ret::Rts));
    fx_.code(0x06F7EF, stub(kIdHitBox, Ret::Rts, "PHB\nPLA\nSTA $7E1F42\n"));
    fx_.start(kRows, kRowCount);
  }
  GameFixture fx_;
};

TEST_F(SpriteTimers, LayoutMeetsTheFixedAddresses) {
  Asm816 a(0x0683C7);
  ASSERT_TRUE(a.assemble(kSource) && a.finish()) << a.error();
  const std::pair<const char *, uint32_t> labels[] = {
      {"reset", kReset},     {"ovl", kOverlapLong},  {"hitbox", kHitBoxLong},
      {"timers", kTimers},   {"run", 0x068421},      {"prio", 0x0684A3},
      {"priotab", 0x0684B9}, {"clong", kCoordsLong}, {"coords", kCoords}};
  for (const auto &[name, addr] : labels) EXPECT_EQ(a.label(name), addr) << name;
  EXPECT_EQ(a.pc(), 0x0684DAu);
  EXPECT_EQ(Asm816::build(kInactiveSource, 0x068510).size(), 0x16u);
}

struct Slot {
  uint8_t props = 0x03, order = 1, layer = 0, pause11 = 0, freeze = 0;
  uint8_t timer = 2, dmg = 0, state = 9, type = 0x10, hp = 4, hit = 0, mode = 0, ee = 1;
  uint8_t over = 0xFF, t10 = 1;
};
void set_slot(GameFixture &f, const Slot &s, uint8_t x = 5) {
  f.cpu().DB = 0x06;
  f.cpu().X = x;
  f.wram8(0x7E0D10 + x, 0x34);
  f.wram8(0x7E0D30 + x, 0x01);
  f.wram8(0x7E0D00 + x, 0x78);
  f.wram8(0x7E0D20 + x, 0x02);
  f.wram8(0x7E0E40 + x, s.props);
  f.wram8(0x7E0FB3, s.order);
  f.wram8(0x7E0F20 + x, s.layer);
  f.wram8(0x7E0011, s.pause11);
  f.wram8(0x7E0FC1, s.freeze);
  f.wram8(0x7E0DF0 + x, s.timer);
  f.wram8(0x7E0E00 + x, 1);
  f.wram8(0x7E0E10 + x, 0);
  f.wram8(0x7E0EE0 + x, 0x80);
  f.wram8(0x7E0F10 + x, s.t10);
  f.wram8(0x7E0EF0 + x, s.dmg);
  f.wram8(0x7E0DD0 + x, s.state);
  f.wram8(0x7E0E20 + x, s.type);
  f.wram8(0x7E0E50 + x, s.hp);
  f.wram8(0x7E0CE2 + x, s.hit);
  f.wram8(0x7E0FFF, s.mode);
  f.wram8(0x7E00EE, s.ee);
  f.wram8(0x7E0B89 + x, s.over);
}

TEST_F(SpriteTimers, RunningFrameCountsEveryTimerAndSetsThePriorityBits) {
  Slot s;
  s.props = 0xFF;  // bits 5-7 do not count: 32 entries
  set_slot(fx_, s);
  fx_.call(kTimers, kM1X1);
  fx_.expect_wram_changes({{0x7E0FD8, 0x34},
                           {0x7E0FD9, 0x01},
                           {0x7E0FDA, 0x78},
                           {0x7E0FDB, 0x02},
                           {0x7E1F40, 0x80},
                           {0x7E1F00, 1},
                           {0x7E1F01, kIdRegionD},
                           {0x7E0DF5, 1},
                           {0x7E0E05, 0},
                           {0x7E0EE5, 0x7F},
                           {0x7E0B8E, 0x20},
                           {0x7E0F15, 0}});
  EXPECT_EQ(fx_.cpu().X, 5);
}

TEST_F(SpriteTimers, MatchesTheInterpreter) {
  struct Case {
    const char *name;
    Slot s;
  };
  std::vector<Case> cases;
  auto add = [&](const char *name, auto edit) {
    Slot s;
    edit(s);
    cases.push_back({name, s});
  };
  add("region A", [](Slot &s) {
    s.order = 0;
    s.layer = 1;
  });
  add("region F", [](Slot &s) { s.layer = 2; });
  add("paused by $11", [](Slot &s) {
    s.pause11 = 1;
    s.dmg = 0x85;
  });
  add("paused by $0FC1", [](Slot &s) {
    s.freeze = 1;
    s.ee = 3;
  });
  add("flag only", [](Slot &s) { s.dmg = 0x80; });
  add("flag and count 1", [](Slot &s) { s.dmg = 0x81; });
  add("count 1F low state", [](Slot &s) {
    s.dmg = 0x1F;
    s.state = 8;
    s.type = 0x7A;
  });
  add("message", [](Slot &s) {
    s.dmg = 0x1F;
    s.type = 0x7A;
    s.hp = 4;
    s.hit = 4;
  });
  add("no message hp above", [](Slot &s) {
    s.dmg = 0x1F;
    s.type = 0x7A;
    s.hp = 5;
    s.hit = 4;
  });
  add("message hp below", [](Slot &s) {
    s.dmg = 0x1F;
    s.type = 0x7A;
    s.hp = 2;
    s.hit = 4;
  });
  add("no message mode", [](Slot &s) {
    s.dmg = 0x1F;
    s.type = 0x7A;
    s.hit = 9;
    s.mode = 1;
  });
  add("recoil", [](Slot &s) { s.dmg = 0x18; });
  add("hit FB keeps palette", [](Slot &s) {
    s.dmg = 0x07;
    s.hit = 0xFB;
  });
  add("hit FA sets palette", [](Slot &s) {
    s.dmg = 0x07;
    s.hit = 0xFA;
  });
  add("player on layer 3", [](Slot &s) {
    s.ee = 3;
    s.layer = 1;
  });
  for (const Case &c : cases) {
    const Slot s = c.s;
    const auto set_up = [s](GameFixture &f) { set_slot(f, s); };
    EXPECT_EQ(fx_.compare_with_interpreter(kTimers, kM1X1, set_up), "") << c.name;
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << c.name;
  }
}

TEST_F(SpriteTimers, PausedFrameKeepsTimersAndRefreshesPriority) {
  Slot s;
  s.freeze = 1;
  s.dmg = 0x85;
  s.over = 0x3E;
  set_slot(fx_, s);
  fx_.call(kTimers, kM1X1);
  EXPECT_EQ(fx_.wram8(0x7E0DF5), 2);
  EXPECT_EQ(fx_.wram8(0x7E0EF5), 0x85);
  EXPECT_EQ(fx_.wram8(0x7E0B8E), 0x2E);  // palette bits kept, priority from layer 0
  EXPECT_EQ(callee_log::logged(fx_), (std::vector<uint8_t>{kIdRegionD}));
}

TEST_F(SpriteTimers, DamageMomentsShowTheMessageAndApplyTheHit) {
  Slot s;
  s.dmg = 0x9F;
  s.type = 0x7A;
  s.hp = 3;
  s.hit = 3;
  set_slot(fx_, s);
  fx_.call(kTimers, kM1X1);
  EXPECT_EQ(fx_.wram16(0x7E1CF0), 0x0140);
  EXPECT_EQ(fx_.wram8(0x7E0EF5), 0x9E);
  EXPECT_EQ(fx_.wram8(0x7E0B8E), 0x2E);  // ($9F << 1) & $0E, then layer 0's bits
  EXPECT_EQ(callee_log::logged(fx_), (std::vector<uint8_t>{kIdRegionD, kIdMessage}));
  s.dmg = 0x18;
  set_slot(fx_, s);
  fx_.wram8(0x7E1F00, 0);
  fx_.call(kTimers, kM1X1);
  EXPECT_EQ(callee_log::logged(fx_), (std::vector<uint8_t>{kIdRegionD, kIdRecoil}));
}

TEST_F(SpriteTimers, ResetRegionBasesEitherWidth) {
  for (GameWidth w : {kM0X1, kM1X1}) {
    EXPECT_EQ(fx_.compare_with_interpreter(kReset, w, [](GameFixture &f) { f.cpu().DB = 0x06; }),
              "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    fx_.start(kRows, kRowCount);
    fx_.cpu().DB = 0x06;
    fx_.call(kReset, w);
    EXPECT_EQ(fx_.wram16(0x7E0FE2), 0x01D0);
    EXPECT_EQ(fx_.wram16(0x7E0FEA), 0x0140);
    EXPECT_EQ(fx_.cpu().Y, 12);
    EXPECT_TRUE(fx_.cpu().m);  // 8-bit accumulator on return
  }
}

TEST_F(SpriteTimers, CoordinatesAtEveryWidth) {
  for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
    for (uint32_t pc : {kCoords, kCoordsLong}) {
      const auto set_up = [](GameFixture &f) {
        f.cpu().DB = 0x06;
        for (int i = 0; i < 0x40; i++) f.wram8(0x7E0D00 + i, uint8_t(0x11 * i + 3));
        f.cpu().X = 15;
      };
      EXPECT_EQ(
          fx_.compare_with_interpreter(
              pc, w, set_up, pc == kCoordsLong ? GameFixture::Via::Jsl : GameFixture::Via::Jsr),
          "")
          << w;
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    }
  }
  // Slot 15 with a 16-bit accumulator: $0FDC gets slot 0's X high byte.
  fx_.start(kRows, kRowCount);
  fx_.cpu().DB = 0x06;
  fx_.cpu().X = 15;
  fx_.wram8(0x7E0D2F, 0x21);
  fx_.wram8(0x7E0D30, 0x5C);
  fx_.call(kCoords, kM0X1);
  EXPECT_EQ(fx_.wram8(0x7E0FDB), 0x21);
  EXPECT_EQ(fx_.wram8(0x7E0FDC), 0x5C);
}

TEST_F(SpriteTimers, HitBoxEntryRunsWithItsOwnBankAndRestoresTheCallers) {
  for (GameWidth w : {kM1X0, kM1X1}) {
    fx_.start(kRows, kRowCount);
    fx_.cpu().DB = 0x7E;
    fx_.call(kHitBoxLong, w, GameFixture::Via::Jsl);
    EXPECT_EQ(fx_.cpu().DB, 0x7E);
    EXPECT_EQ(fx_.wram8(0x7E1F42), 0x06);
    const auto set_up = [](GameFixture &f) { f.cpu().DB = 0x7E; };
    EXPECT_EQ(fx_.compare_with_interpreter(kHitBoxLong, w, set_up, GameFixture::Via::Jsl), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

TEST_F(SpriteTimers, OverlapEntryPassesTheCarryOn) {
  for (bool carry : {false, true}) {
    const auto set_up = [carry](GameFixture &f) {
      f.cpu().DB = 0x06;
      f.cpu().c = carry;
      f.cpu().P = uint8_t((f.cpu().P & 0xFE) | (carry ? 1 : 0));
    };
    EXPECT_EQ(fx_.compare_with_interpreter(kOverlapLong, kM1X1, set_up, GameFixture::Via::Jsl), "");
    EXPECT_EQ(fx_.cpu().c, carry);
  }
}

TEST_F(SpriteTimers, InactiveSpriteIndoorsAndOutdoors) {
  for (GameWidth w : {kM1X0, kM1X1}) {
    for (uint8_t indoors : {0, 1}) {
      const auto set_up = [indoors](GameFixture &f) {
        f.cpu().DB = 0x06;
        f.wram8(0x7E001B, indoors);
        f.cpu().X = 5;
        f.cpu().A = 0x1200;
      };
      EXPECT_EQ(fx_.compare_with_interpreter(kInactive, w, set_up), "") << w << int(indoors);
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    }
  }
  fx_.start(kRows, kRowCount);
  fx_.cpu().DB = 0x06;
  fx_.cpu().X = 5;
  fx_.call(kInactive, kM1X1);
  fx_.expect_wram_changes({{0x7E0BCA, 0xFF}, {0x7E0BCB, 0xFF}});
  fx_.wram8(0x7E001B, 1);
  fx_.call(kInactive, kM1X1);
  fx_.expect_wram_changes({{0x7E0BC5, 0xFF}});
}

}  // namespace
