// Leaving and cancelling a dash, and the rebound: the exiting-dash state's
// end and count, the removal of the dash dust and the dash bytes (also
// through the long entry), the bonk of a running dash with its tremor,
// rumble and sound, the knock-back from the direction tables at both index
// widths, on and off ice, and the sprites' long entry. Natively and against
// the interpreter running the same instructions, with logging stand-ins for
// the callees.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/callee_log.h"
#include "support/game_fixture.h"

int RuzaState_ExitingDash_M1X1(CpuState *cpu);
int Ruza_CancelDash_M1X1(CpuState *cpu);
int bank_07_91B9_M1X1(CpuState *cpu);
int RepelDash_M1X1(CpuState *cpu);
int RuzaApplyTileRebound_M1X0(CpuState *cpu);
int RuzaApplyTileRebound_M1X1(CpuState *cpu);
int Sprite_RepelDash_M1X1(CpuState *cpu);

namespace {

using callee_log::Ret;

constexpr uint32_t kExit = 0x07915E, kCancel = 0x079195, kCancelLong = 0x0791B9,
                   kRepel = 0x0791F1, kRebound = 0x079222, kSpriteRepel = 0x079291;
const DispatchEntry kRows[] = {
    {kExit, {nullptr, nullptr, nullptr, RuzaState_ExitingDash_M1X1}, 0},
    {kCancel, {nullptr, nullptr, nullptr, Ruza_CancelDash_M1X1}, 0},
    {kCancelLong, {nullptr, nullptr, nullptr, bank_07_91B9_M1X1}, 0},
    {kRepel, {nullptr, nullptr, nullptr, RepelDash_M1X1}, 0},
    {kRebound, {nullptr, nullptr, RuzaApplyTileRebound_M1X0, RuzaApplyTileRebound_M1X1}, 0},
    {kSpriteRepel, {nullptr, nullptr, nullptr, Sprite_RepelDash_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// $07:915E-$07:91BC: the exiting-dash state, Ruza_CancelDash and its long entry.
const char *kExitSource = R"(
        JSR $F514
        LDA $F0
        AND #$0F
        BNE end
        LDA $0374
        CMP #$10
        BCS end
        CLC
        ADC #$01
        STA $0374
        BRA animate
end:    STZ $0374
        STZ $5E
        STZ $5D
        STZ $0372
        STZ $032B
        LDA $3C
        CMP #$09
        BCS animate
        STZ $50
animate: JSL $07E6A6
        RTS
)";
const char *kCancelSource = R"(
        LDA $0372
        BEQ done
        PHX
        LDX #$04
dust:   LDA $0C4A,X
        CMP #$1E
        BNE next
        STZ $0C4A,X
next:   DEX
        BPL dust
        PLX
        STZ $0374
        STZ $5E
        STZ $0372
        STZ $50
        STZ $032B
done:   RTS
        JSR $9195
        RTL
)";
// $07:91F1-$07:929F: RepelDash, RuzaApplyTileRebound and Sprite_RepelDash.
const char *kRepelSource = R"(
        LDA $0372
        BEQ leave
        LDA $02F1
        CMP #$40
        BNE bonk
leave:  BRL $9290
bonk:   JSL $07983A
        LDY #$01
        LDA #$1D
        JSL $0993F3
        JSL $0680FA
        LDA $012F
        AND #$3F
        CMP #$1B
        BEQ $9222
        CMP #$32
        BEQ $9222
        LDA #$03
        JSR $802F
)";
const char *kReboundSource = R"(
        LDX $66
        LDA $91BD,X
        STA $27
        LDA $91C1,X
        STA $28
        LDA #$18
        STA $46
        LDA #$24
        STA $29
        STA $02C7
        LDA $034A
        BEQ hit
        LDA $91ED,X
        STA $0340
        STA $67
        LDA $91C5,X
        STA $0338
        LDA $91C9,X
        STA $033A
        PHX
        LDA $034A
        DEC A
        ASL A
        ASL A
        ASL A
        STA $08
        TXA
        ASL A
        CLC
        ADC $08
        TAX
        REP #$20
        LDA $91CD,X
        STA $033C
        LDA $91DD,X
        STA $033E
        SEP #$20
        PLX
hit:    LDA #$01
        STA $4D
        STA $02F8
        STZ $74
        STZ $0360
        STZ $5E
        STZ $50
        STZ $6B
        TXA
        AND #$02
        BNE sideways
        STZ $31
        BRA done
sideways: STZ $30
done:   RTS
        PHB
        PHK
        PLB
        PHX
        LDA $2F
        LSR A
        STA $66
        JSR $91F1
        PLX
        PLB
        RTL
)";

constexpr uint8_t kIdCamera = 1, kIdAnimation = 2, kIdSwimReset = 3, kIdTremor = 4, kIdRumble = 5;
constexpr uint32_t kSeenA = 0x7E1F46, kSeenY = 0x7E1F47, kSound = 0x7E1F48;

// Invented rebound tables, $07:91BD-$07:91F0.
std::vector<uint8_t> rebound_tables() {
  std::vector<uint8_t> t;
  for (int i = 0; i < 16; i++) t.push_back(uint8_t(0x10 * i + 3));  // four byte tables
  for (int i = 0; i < 32; i++) t.push_back(uint8_t(0xA0 + i * 3));  // two word tables
  for (int i = 0; i < 4; i++) t.push_back(uint8_t(1 << i));         // direction bits
  return t;
}
const std::vector<uint8_t> kTables = rebound_tables();

void build(GameFixture &fx) {
  fx.rom().put_bytes(0x0791BD, kTables);
  fx.code(kExit, kExitSource);
  fx.code(kCancel, kCancelSource);
  fx.code(kRepel, kRepelSource);
  fx.code(kRebound, kReboundSource);
  fx.code(0x07F514, callee_log::stub(kIdCamera, Ret::Rts));
  fx.code(0x07E6A6, callee_log::stub(kIdAnimation, Ret::Rtl));
  fx.code(0x07983A, callee_log::stub(kIdSwimReset, Ret::Rtl));
  fx.code(0x0993F3, callee_log::stub(kIdTremor, Ret::Rtl, "STA $1F46\nSTY $1F47\n"));
  fx.code(0x0680FA, callee_log::stub(kIdRumble, Ret::Rtl));
  fx.code(0x07802F, "STA $1F48\nRTS");
  fx.start(kRows, kRowCount);
}

std::string same(GameFixture &fx, uint32_t pc, const std::function<void(GameFixture &)> &set_up,
                 GameWidth w = kM1X1, GameFixture::Via via = GameFixture::Via::Jsr,
                 uint8_t db = 0x07) {
  const auto with_bank = [&set_up, db](GameFixture &f) {
    f.cpu().DB = db;
    set_up(f);
  };
  std::string d = fx.compare_with_interpreter(pc, w, with_bank, via);
  if (fx.cycles() != fx.compared_native_cycles()) d += "cycles differ\n";
  return d;
}

TEST(ExitingDash, EndsOnADirectionOrAfterSixteenFrames) {
  GameFixture fx;
  build(fx);
  struct Case {
    uint8_t held, timer, step;
    bool ends;
  };
  const std::vector<Case> cases = {
      {0x00, 0x00, 0, false}, {0x00, 0x0F, 0, false}, {0x00, 0x10, 0, true},
      {0x00, 0x80, 0, true},  {0x04, 0x00, 0, true},  {0xF0, 0x03, 0, false},
      {0x01, 0x03, 9, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "held " << int(c.held) << " timer " << int(c.timer));
    EXPECT_EQ(same(fx, kExit, [&c](GameFixture &f) {
                f.wram8(0x7E00F0, c.held);
                f.wram8(0x7E0374, c.timer);
                f.wram8(0x7E003C, c.step);
                f.wram8(0x7E005D, 0x12);
                f.wram8(0x7E005E, 0x10);
                f.wram8(0x7E0372, 0x01);
                f.wram16(0x7E032B, 0x0505);
                f.wram8(0x7E0050, 0x33);
              }),
              "");
    EXPECT_EQ(callee_log::logged(fx), (std::vector<uint8_t>{kIdCamera, kIdAnimation}));
    if (c.ends) {
      EXPECT_EQ(fx.wram8(0x7E0374), 0);
      EXPECT_EQ(fx.wram8(0x7E005D), 0);
      EXPECT_EQ(fx.wram8(0x7E005E), 0);
      EXPECT_EQ(fx.wram8(0x7E0372), 0);
      EXPECT_EQ(fx.wram16(0x7E032B), 0x0500);
      EXPECT_EQ(fx.wram8(0x7E0050), c.step >= 9 ? 0x33 : 0x00);
    } else {
      EXPECT_EQ(fx.wram8(0x7E0374), c.timer + 1);
      EXPECT_EQ(fx.wram8(0x7E005D), 0x12);
      EXPECT_EQ(fx.wram8(0x7E0050), 0x33);
    }
  }
}

TEST(CancelDash, RemovesDustAndClearsTheDashKeepingXAndTheBank) {
  GameFixture fx;
  build(fx);
  const std::vector<uint8_t> slots = {0x1E, 0x05, 0x1E, 0x00, 0x1E, 0x1E, 0x1E, 0, 0, 0};
  for (uint8_t flag : {0, 1}) {
    for (bool viaLong : {false, true}) {
      SCOPED_TRACE(testing::Message() << "flag " << int(flag) << " long " << viaLong);
      const auto set_up = [&](GameFixture &f) {
        f.wram8(0x7E0372, flag);
        f.wram_bytes(0x7E0C4A, slots);
        f.wram8(0x7E0374, 0x07);
        f.wram8(0x7E005E, 0x10);
        f.wram8(0x7E0050, 0x01);
        f.wram16(0x7E032B, 0x0202);
        f.cpu().X = 0x0009;
      };
      EXPECT_EQ(same(fx, viaLong ? kCancelLong : kCancel, set_up, kM1X1,
                     viaLong ? GameFixture::Via::Jsl : GameFixture::Via::Jsr,
                     viaLong ? 0x7E : 0x07),
                "");
      EXPECT_EQ(fx.cpu().X, 0x0009);
      EXPECT_EQ(fx.cpu().DB, viaLong ? 0x7E : 0x07);
      if (flag) {
        EXPECT_EQ(fx.wram8(0x7E0C4A), 0);
        EXPECT_EQ(fx.wram8(0x7E0C4B), 0x05);
        EXPECT_EQ(fx.wram8(0x7E0C4C), 0);
        EXPECT_EQ(fx.wram8(0x7E0C4E), 0);
        EXPECT_EQ(fx.wram8(0x7E0C4F), 0x1E);  // slot 5 is not searched
        EXPECT_EQ(fx.wram8(0x7E0374), 0);
        EXPECT_EQ(fx.wram8(0x7E005E), 0);
        EXPECT_EQ(fx.wram8(0x7E0372), 0);
        EXPECT_EQ(fx.wram8(0x7E0050), 0);
        EXPECT_EQ(fx.wram16(0x7E032B), 0x0200);
      } else {
        EXPECT_EQ(fx.wram8(0x7E0C4A), 0x1E);
        EXPECT_EQ(fx.wram8(0x7E0374), 0x07);
      }
    }
  }
}

struct Rebound {
  uint16_t direction = 0;  // $66 with $67 as the high byte
  uint8_t ice = 0;
};
void apply(GameFixture &f, const Rebound &r) {
  f.wram16(0x7E0066, r.direction);
  f.wram8(0x7E034A, r.ice);
  f.wram_bytes(0x7E0030, {0x11, 0x22});
  f.wram8(0x7E0360, 0x40);
  f.wram8(0x7E005E, 0x10);
  f.wram8(0x7E0050, 0x01);
  f.wram8(0x7E006B, 0x03);
  f.wram8(0x7E0074, 0x09);
}

TEST(TileRebound, DirectionTablesOnAndOffIceAtBothIndexWidths) {
  GameFixture fx;
  build(fx);
  for (GameWidth w : {kM1X1, kM1X0}) {
    for (uint8_t ice : {0, 1, 2}) {
      for (uint8_t dir = 0; dir < 4; dir++) {
        SCOPED_TRACE(testing::Message() << "width " << w << " ice " << int(ice) << " dir " << int(dir));
        // $67 is clear here, so the 16-bit index equals the direction.
        Rebound r;
        r.direction = dir, r.ice = ice;
        EXPECT_EQ(same(fx, kRebound, [&r](GameFixture &f) { apply(f, r); }, w), "");
        EXPECT_EQ(fx.wram8(0x7E0027), kTables[dir]);
        EXPECT_EQ(fx.wram8(0x7E0028), kTables[4 + dir]);
        EXPECT_EQ(fx.wram8(0x7E0046), 0x18);
        EXPECT_EQ(fx.wram8(0x7E0029), 0x24);
        EXPECT_EQ(fx.wram8(0x7E02C7), 0x24);
        EXPECT_EQ(fx.wram8(0x7E004D), 0x01);
        EXPECT_EQ(fx.wram8(0x7E02F8), 0x01);
        EXPECT_EQ(fx.wram8(0x7E0360), 0x00);
        EXPECT_EQ(fx.wram8(0x7E005E), 0x00);
        EXPECT_EQ(fx.wram8(0x7E0050), 0x00);
        EXPECT_EQ(fx.wram8(0x7E006B), 0x00);
        EXPECT_EQ(fx.wram8(0x7E0074), 0x00);
        EXPECT_EQ(fx.wram8(0x7E0030), dir >= 2 ? 0x00 : 0x11);
        EXPECT_EQ(fx.wram8(0x7E0031), dir >= 2 ? 0x22 : 0x00);
        EXPECT_EQ(fx.cpu().X, dir);
        if (ice) {
          const int off = (ice - 1) * 8 + dir * 2;
          EXPECT_EQ(fx.wram8(0x7E0340), kTables[48 + dir]);
          EXPECT_EQ(fx.wram8(0x7E0067), kTables[48 + dir]);
          EXPECT_EQ(fx.wram8(0x7E0338), kTables[8 + dir]);
          EXPECT_EQ(fx.wram8(0x7E033A), kTables[12 + dir]);
          EXPECT_EQ(fx.wram16(0x7E033C), kTables[16 + off] | kTables[17 + off] << 8);
          EXPECT_EQ(fx.wram16(0x7E033E), kTables[32 + off] | kTables[33 + off] << 8);
        } else {
          EXPECT_EQ(fx.wram8(0x7E0067), 0x00);
          EXPECT_EQ(fx.wram16(0x7E033C), 0x0000);
        }
      }
    }
  }
  // 16-bit index: the word at $66 is the index and the accumulator's hidden
  // high byte goes into X with the ice offset.
  for (uint16_t a : {0x0000, 0x0100}) {
    Rebound r;
    r.direction = 0x0001, r.ice = 1;
    EXPECT_EQ(same(fx, kRebound, [&](GameFixture &f) {
                apply(f, r);
                f.cpu().A = a;
              }, kM1X0),
              "");
  }
}

TEST(RepelDash, BonkOfARunningDash) {
  GameFixture fx;
  build(fx);
  struct Case {
    const char *what;
    uint8_t flag, countdown, queue3;
    bool bonk;
    uint8_t sound;
  };
  const std::vector<Case> cases = {
      {"no dash", 0, 0x30, 0x00, false, 0},
      {"charging", 1, 0x40, 0x00, false, 0},
      {"bonk", 1, 0x30, 0x00, true, 0x03},
      {"other sound replaced", 1, 0x20, 0x45, true, 0x03},
      {"$1B queued with pan", 1, 0x20, 0x5B, true, 0x00},
      {"$32 queued", 1, 0x3F, 0xF2, true, 0x00},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    Rebound r;
    r.direction = 2;
    EXPECT_EQ(same(fx, kRepel, [&](GameFixture &f) {
                apply(f, r);
                f.wram8(0x7E0372, c.flag);
                f.wram8(0x7E02F1, c.countdown);
                f.wram8(0x7E012F, c.queue3);
              }),
              "");
    EXPECT_EQ(fx.wram8(kSound), c.sound);
    if (c.bonk) {
      EXPECT_EQ(callee_log::logged(fx), (std::vector<uint8_t>{kIdSwimReset, kIdTremor, kIdRumble}));
      EXPECT_EQ(fx.wram8(kSeenA), 0x1D);
      EXPECT_EQ(fx.wram8(kSeenY), 0x01);
      EXPECT_EQ(fx.wram8(0x7E004D), 0x01);
      EXPECT_EQ(fx.wram8(0x7E0372), c.flag);
    } else {
      EXPECT_EQ(callee_log::logged(fx), std::vector<uint8_t>{});
      EXPECT_EQ(fx.wram8(0x7E004D), 0x00);
      EXPECT_EQ(fx.wram8(0x7E0027), 0x00);
    }
  }
}

TEST(RepelDash, SpriteEntryTakesTheFacingAndKeepsXAndTheBank) {
  GameFixture fx;
  build(fx);
  for (uint8_t facing : {0, 2, 4, 6}) {
    for (uint8_t flag : {0, 1}) {
      SCOPED_TRACE(testing::Message() << "facing " << int(facing) << " flag " << int(flag));
      EXPECT_EQ(same(fx, kSpriteRepel, [&](GameFixture &f) {
                  Rebound r;
                  r.direction = 0x0007;
                  apply(f, r);
                  f.wram8(0x7E002F, facing);
                  f.wram8(0x7E0372, flag);
                  f.wram8(0x7E02F1, 0x21);
                  f.cpu().X = 0x000B;
                }, kM1X1, GameFixture::Via::Jsl, 0x7E),
                "");
      EXPECT_EQ(fx.wram8(0x7E0066), facing / 2);
      EXPECT_EQ(fx.cpu().X, 0x000B);
      EXPECT_EQ(fx.cpu().DB, 0x7E);
      EXPECT_EQ(fx.wram8(0x7E0028), flag ? kTables[4 + facing / 2] : 0x00);
    }
  }
}

}  // namespace
