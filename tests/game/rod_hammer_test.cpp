// The fire and ice rods and the hammer: the start on a new Y press with its
// refusals (doorway, magic, the rod's $020B), the shot chosen by the rod type,
// the three timed steps, the hammer's strike with its sound and splash check,
// and the end of the swing. Natively and against the interpreter running the
// same instructions, with logging stand-ins for the callees.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/callee_log.h"
#include "support/game_fixture.h"

int RuzaItem_Rod_M1X1(CpuState *cpu);
int bank_07_9F5D_M1X1(CpuState *cpu);
int bank_07_9F66_M1X1(CpuState *cpu);
int bank_07_9F6F_M1X1(CpuState *cpu);
int RuzaItem_Hammer_M1X1(CpuState *cpu);

namespace {

using callee_log::Ret;

constexpr uint32_t kRod = 0x079EEF, kHammer = 0x079F7B;
const DispatchEntry kRows[] = {
    {kRod, {nullptr, nullptr, nullptr, RuzaItem_Rod_M1X1}, 0},
    {0x079F5D, {nullptr, nullptr, nullptr, bank_07_9F5D_M1X1}, 0},
    {0x079F66, {nullptr, nullptr, nullptr, bank_07_9F66_M1X1}, 0},
    {0x079F6F, {nullptr, nullptr, nullptr, bank_07_9F6F_M1X1}, 0},
    {kHammer, {nullptr, nullptr, nullptr, RuzaItem_Hammer_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// $07:9EEF-$07:9F77 and $07:9F7B-$07:A002.
const char *kRodSource = R"(
        BIT $3A
        BVS swing
        LDA $6C
        BNE $9EE8
        JSR $B073
        BCC $9EE8
        LDX #$00
        JSR $B0AB
        BCC release
        LDA $020B
        BNE release
        LDA #$01
        STA $0350
        JSR $9F5D
        LDA $9EEC
        STA $3D
        STZ $2E
        STZ $0300
        STZ $0301
        LDA #$01
        TSB $0301
swing:  JSR $AE65
        LDA $67
        AND #$F0
        STA $67
        DEC $3D
        BPL done
        LDA $0300
        INC A
        STA $0300
        TAX
        LDA $9EEC,X
        STA $3D
        CPX #$03
        BNE done
        STZ $5E
        STZ $0300
        STZ $3D
        STZ $0350
        LDA $0301
        AND #$FE
        STA $0301
release: LDA $3A
        AND #$BF
        STA $3A
done:   RTS
        .dw $9F6F, $9F66
        LDA $0307
        DEC A
        ASL A
        TAX
        JMP ($9F59,X)
        LDA #$0B
        LDY #$01
        JSL $099863
        RTS
        LDA #$02
        LDY #$01
        JSL $0880B3
        RTS
)";
const char *kHammerSource = R"(
        LDA $0301
        AND #$10
        BNE leave
        BIT $3A
        BVS swing
        LDA $6C
        BNE leave
        JSR $B07B
        BCS start
leave:  BRL $9F58
start:  LDA $9F78
        STA $3D
        LDA $50
        ORA #$01
        STA $50
        STZ $2E
        STZ $0301
        LDA #$02
        TSB $0301
        STZ $0300
swing:  JSR $AE65
        LDA $67
        AND #$F0
        STA $67
        DEC $3D
        BPL done
        LDA $0300
        INC A
        STA $0300
        TAX
        LDA $9F78,X
        STA $3D
        CPX #$01
        BNE last
        PHX
        LDY #$03
        JSR $D077
        LDA #$16
        LDY #$00
        JSL $098024
        PLX
        LDA $012E
        BNE last
        LDA #$10
        JSR $8028
        JSL $1AFF3C
last:   CPX #$03
        BNE done
        STZ $0300
        STZ $3D
        LDA $3A
        AND #$BF
        STA $3A
        LDA $50
        AND #$FE
        STA $50
        LDA $0301
        AND #$FD
        STA $0301
done:   RTS
)";

constexpr uint8_t kIdNewY = 1, kIdMagic = 2, kIdHalt = 3, kIdIce = 4, kIdFire = 5, kIdTiles = 6,
                  kIdStars = 7, kIdSplash = 8;
constexpr uint32_t kPress = 0x7E1F44, kMagicOk = 0x7E1F45, kSeenX = 0x7E1F43, kSeenA = 0x7E1F46,
                   kSeenY = 0x7E1F47, kSound = 0x7E1F48, kFirstEntry = 0x7E1F4A;
// Invented step times; the byte after each table is the routine's first opcode.
const std::vector<uint8_t> kRodTimes = {0x02, 0x03, 0x01}, kHammerTimes = {0x01, 0x04, 0x02};

void build(GameFixture &fx) {
  fx.rom().put_bytes(0x079EEC, kRodTimes);
  fx.rom().put_bytes(0x079F78, kHammerTimes);
  fx.code(0x079EE8, "RTS");
  fx.code(kRod, kRodSource);
  fx.code(kHammer, kHammerSource);
  // CheckYButtonPress notes its entry and runs on into its second entry.
  fx.code(0x07B073, "LDA #$01\nSTA $1F4A\nBRA $B07B");
  fx.code(0x07B07B, callee_log::stub(kIdNewY, Ret::Rts,
                                     "LDA $1F44\nBEQ none\nLDA #$40\nTSB $3A\nSEC\nBRA log\n"
                                     "none: CLC\nlog:\n"));
  fx.code(0x07B0AB, callee_log::stub(kIdMagic, Ret::Rts, "STX $1F43\nLDA $1F45\nLSR A\n"));
  fx.code(0x07AE65, callee_log::stub(kIdHalt, Ret::Rts));
  fx.code(0x099863, callee_log::stub(kIdIce, Ret::Rtl, "STA $1F46\nSTY $1F47\n"));
  fx.code(0x0880B3, callee_log::stub(kIdFire, Ret::Rtl, "STA $1F46\nSTY $1F47\n"));
  fx.code(0x07D077, callee_log::stub(kIdTiles, Ret::Rts, "STY $1F47\n"));
  fx.code(0x098024, callee_log::stub(kIdStars, Ret::Rtl, "STA $1F46\nSTY $1F47\n"));
  fx.code(0x078028, "STA $1F48\nRTS");
  fx.code(0x1AFF3C, callee_log::stub(kIdSplash, Ret::Rtl));
  fx.start(kRows, kRowCount);
}

struct Item {
  uint8_t buttons = 0, door = 0, press = 1, magic = 1, var20B = 0, rodType = 1;
  uint8_t step = 0, timer = 0, itemUse = 0, sfx = 0;
};
void apply(GameFixture &f, const Item &s) {
  f.cpu().DB = 0x07;
  f.wram8(0x7E003A, s.buttons);
  f.wram8(0x7E006C, s.door);
  f.wram8(kPress, s.press);
  f.wram8(kMagicOk, s.magic);
  f.wram8(0x7E020B, s.var20B);
  f.wram8(0x7E0307, s.rodType);
  f.wram8(0x7E0300, s.step);
  f.wram8(0x7E003D, s.timer);
  f.wram8(0x7E0301, s.itemUse);
  f.wram8(0x7E012E, s.sfx);
  f.wram8(0x7E0067, 0x3F);
  f.wram8(0x7E005E, 0x0C);
  f.wram8(0x7E0350, 0x01);
  f.wram8(0x7E0050, 0x80);
  f.wram8(0x7E002E, 0x05);
}
void expect_same(GameFixture &fx, uint32_t pc, const Item &s) {
  EXPECT_EQ(fx.compare_with_interpreter(pc, kM1X1, [&s](GameFixture &f) { apply(f, s); }), "");
  EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
}

TEST(FireAndIceRods, StartAndRefusals) {
  GameFixture fx;
  build(fx);
  struct Case {
    const char *what;
    Item s;
    std::vector<uint8_t> log;
    uint8_t buttonsAfter, itemUseAfter;
  };
  const auto it = [](uint8_t door, uint8_t press, uint8_t magic, uint8_t var20B, uint8_t rodType) {
    Item s;
    s.door = door, s.press = press, s.magic = magic, s.var20B = var20B, s.rodType = rodType;
    s.itemUse = 0xF0;
    return s;
  };
  const std::vector<Case> cases = {
      {"doorway", it(1, 1, 1, 0, 1), {}, 0x00, 0xF0},
      {"no press", it(0, 0, 1, 0, 1), {kIdNewY}, 0x00, 0xF0},
      {"magic refused", it(0, 1, 0, 0, 1), {kIdNewY, kIdMagic}, 0x00, 0xF0},
      {"$020B set: paid, no shot", it(0, 1, 1, 1, 1), {kIdNewY, kIdMagic}, 0x00, 0xF0},
      {"fire rod", it(0, 1, 1, 0, 1), {kIdNewY, kIdMagic, kIdFire, kIdHalt}, 0x40, 0x01},
      {"ice rod", it(0, 1, 1, 0, 2), {kIdNewY, kIdMagic, kIdIce, kIdHalt}, 0x40, 0x01},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    expect_same(fx, kRod, c.s);
    EXPECT_EQ(callee_log::logged(fx), c.log);
    EXPECT_EQ(fx.wram8(0x7E003A), c.buttonsAfter);
    EXPECT_EQ(fx.wram8(0x7E0301), c.itemUseAfter);
    if (c.log.size() >= 2) {
      EXPECT_EQ(fx.wram8(kSeenX), 0x00);
    }
    if (c.buttonsAfter) {
      EXPECT_EQ(fx.wram8(kSeenA), c.s.rodType == 1 ? 0x02 : 0x0B);
      EXPECT_EQ(fx.wram8(kSeenY), 0x01);
      EXPECT_EQ(fx.wram8(0x7E003D), kRodTimes[0] - 1);  // the start frame counts
      EXPECT_EQ(fx.wram8(0x7E0300), 0);
      EXPECT_EQ(fx.wram8(0x7E002E), 0);
      EXPECT_EQ(fx.wram8(0x7E0350), 1);
      EXPECT_EQ(fx.wram8(0x7E0067), 0x30);
      EXPECT_EQ(fx.wram8(kFirstEntry), 1);
    }
  }
}

TEST(FireAndIceRods, StepsAndEnd) {
  GameFixture fx;
  build(fx);
  struct Case {
    uint8_t step, timer, stepAfter, timerAfter, itemUseAfter, buttonsAfter, speedAfter;
  };
  const std::vector<Case> cases = {
      {0, 2, 0, 1, 0x83, 0x40, 0x0C},
      {0, 0, 1, kRodTimes[1], 0x83, 0x40, 0x0C},
      {1, 0, 2, kRodTimes[2], 0x83, 0x40, 0x0C},
      {2, 0, 0, 0, 0x82, 0x00, 0x00},  // step 3 ends the swing
      {2, 0x81, 0, 0, 0x82, 0x00, 0x00},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "step " << int(c.step) << " timer " << int(c.timer));
    Item s;
    s.buttons = 0x40, s.step = c.step, s.timer = c.timer, s.itemUse = 0x83;
    expect_same(fx, kRod, s);
    EXPECT_EQ(fx.wram8(0x7E0300), c.stepAfter);
    EXPECT_EQ(fx.wram8(0x7E003D), c.timerAfter);
    EXPECT_EQ(fx.wram8(0x7E0301), c.itemUseAfter);
    EXPECT_EQ(fx.wram8(0x7E003A), c.buttonsAfter);
    EXPECT_EQ(fx.wram8(0x7E005E), c.speedAfter);
    EXPECT_EQ(fx.wram8(0x7E0350), c.buttonsAfter ? 1 : 0);
    EXPECT_EQ(callee_log::logged(fx), std::vector<uint8_t>{kIdHalt});
  }
}

TEST(Hammer, StartStrikeAndEnd) {
  GameFixture fx;
  build(fx);
  struct Case {
    const char *what;
    uint8_t buttons, door, press, step, timer, itemUse, sfx;
    std::vector<uint8_t> log;
    uint8_t stepAfter, timerAfter, itemUseAfter, buttonsAfter, sound;
  };
  const std::vector<Case> cases = {
      {"bit 4 of item use", 0x40, 0, 1, 0, 0, 0x10, 0, {}, 0, 0, 0x10, 0x40, 0},
      {"doorway", 0x00, 1, 1, 0, 0, 0, 0, {}, 0, 0, 0, 0x00, 0},
      {"no press", 0x00, 0, 0, 0, 0, 0, 0, {kIdNewY}, 0, 0, 0, 0x00, 0},
      {"press", 0x00, 0, 1, 2, 7, 0xE1, 0, {kIdNewY, kIdHalt}, 0, 0, 0x02, 0x40, 0},
      {"strike", 0x40, 0, 0, 0, 0, 0x02, 0,
       {kIdHalt, kIdTiles, kIdStars, kIdSplash}, 1, kHammerTimes[1], 0x02, 0x40, 0x10},
      {"strike, sound queued", 0x40, 0, 0, 0, 0, 0x02, 0x15, {kIdHalt, kIdTiles, kIdStars}, 1,
       kHammerTimes[1], 0x02, 0x40, 0},
      {"step 2", 0x40, 0, 0, 1, 0, 0x02, 0, {kIdHalt}, 2, kHammerTimes[2], 0x02, 0x40, 0},
      {"end", 0x40, 0, 0, 2, 0, 0x8A, 0, {kIdHalt}, 0, 0, 0x88, 0x00, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    Item s;
    s.buttons = c.buttons, s.door = c.door, s.press = c.press, s.step = c.step;
    s.timer = c.timer, s.itemUse = c.itemUse, s.sfx = c.sfx;
    expect_same(fx, kHammer, s);
    EXPECT_EQ(callee_log::logged(fx), c.log);
    EXPECT_EQ(fx.wram8(0x7E0300), c.stepAfter);
    EXPECT_EQ(fx.wram8(0x7E003D), c.timerAfter);
    EXPECT_EQ(fx.wram8(0x7E0301), c.itemUseAfter);
    EXPECT_EQ(fx.wram8(0x7E003A), c.buttonsAfter);
    EXPECT_EQ(fx.wram8(kSound), c.sound);
    EXPECT_EQ(fx.wram8(kFirstEntry), 0);  // the second entry of the Y-press test
    if (c.log.size() > 2) {
      EXPECT_EQ(fx.wram8(kSeenA), 0x16);
      EXPECT_EQ(fx.wram8(kSeenY), 0x00);
      EXPECT_EQ(fx.cpu().X, 1);
    }
  }
}

}  // namespace
