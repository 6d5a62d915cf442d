// The sword: the cooldown before it, the swing check with its start, steps,
// sparkle, tile interaction and restart, the swing sound and beam, the held
// sword with its charge and poke, the reset, and the hit box from the swing
// tables or the pose. Natively and against the interpreter running the same
// instructions, with logging stand-ins for the callees.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/callee_log.h"
#include "support/game_fixture.h"

int Ruza_HandleSwordCooldown_M1X1(CpuState *cpu);
int HandleSwordSfxAndBeam_M1X1(CpuState *cpu);
int Ruza_CheckForSwordSwing_M1X1(CpuState *cpu);
int HandleSwordControls_M1X0(CpuState *cpu);
int HandleSwordControls_M1X1(CpuState *cpu);
int Ruza_ResetSwordAndItemUsage_M1X0(CpuState *cpu);
int Ruza_ResetSwordAndItemUsage_M1X1(CpuState *cpu);
int Player_Sword_SpinAttackJerks_HoldDown_M1X1(CpuState *cpu);
int CalculateSwordHitBox_M1X1(CpuState *cpu);

namespace {

using callee_log::Ret;

constexpr uint32_t kCooldown = 0x079AC2, kSfxAndBeam = 0x079C66, kSwing = 0x079CD9,
                   kControls = 0x079D72, kReset = 0x079D84, kHold = 0x079D9F,
                   kHitBox = 0x079E63;
constexpr uint8_t kIdDoorProbe = 1, kIdHalt = 2, kIdSwingSparkle = 3, kIdTiles = 4, kIdBeam = 5,
                  kIdWallTap = 7, kIdChargeSparkle = 8, kIdFullSparkle = 9, kIdSpin = 10;
constexpr uint32_t kDoorProbeResult = 0x7E1F40, kTilesY = 0x7E1F41;

const DispatchEntry kRows[] = {
    {kCooldown, {nullptr, nullptr, nullptr, Ruza_HandleSwordCooldown_M1X1}, 0},
    {kSfxAndBeam, {nullptr, nullptr, nullptr, HandleSwordSfxAndBeam_M1X1}, 0},
    {kSwing, {nullptr, nullptr, nullptr, Ruza_CheckForSwordSwing_M1X1}, 0},
    {kControls, {nullptr, nullptr, HandleSwordControls_M1X0, HandleSwordControls_M1X1}, 0},
    {kReset,
     {nullptr, nullptr, Ruza_ResetSwordAndItemUsage_M1X0, Ruza_ResetSwordAndItemUsage_M1X1},
     0},
    {kHold, {nullptr, nullptr, nullptr, Player_Sword_SpinAttackJerks_HoldDown_M1X1}, 0},
    {kHitBox, {nullptr, nullptr, nullptr, CalculateSwordHitBox_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// $07:9AC2 Ruza_HandleSwordCooldown.
const char *kCooldownSource = R"(
        DEC $02E3
        BPL done
        STZ $02E3
        LDA $0301
        ORA $037A
        BNE done
        LDA $3C
        CMP #$09
        BCC swing
        JSR $9D72
        BRA done
swing:  LDA $0372
        BNE done
        JSR $9CD9
done:   RTS
)";
// $07:9C66 HandleSwordSfxAndBeam.
const char *kSfxAndBeamSource = R"(
        LDA $67
        AND #$F0
        STA $67
        STZ $3C
        STZ $79
        LDA $7EF36C
        SEC
        SBC #$04
        CMP $7EF36D
        BCS sound
        LDA $7EF359
        INC A
        AND #$FE
        BEQ sound
        LDA $7EF359
        CMP #$02
        BCC sound
        LDX #$04
spark:  LDA $0C4A,X
        CMP #$31
        BEQ sound
        DEX
        BPL spark
        LDY #$00
        JSL $0FF67B
sound:  JSL $0DBB67
        PHA
        LDA $7EF359
        DEC A
        TAX
        PLA
        CPX #$FE
        BCS timer
        ORA $9CD1,X
        STA $012E
timer:  LDX #$01
        STX $3D
        RTS
)";
// $07:9CD9 Ruza_CheckForSwordSwing.
const char *kSwingSource = R"(
        LDA $3B
        AND #$10
        BNE $9CBE
        BIT $3A
        BMI running
        BIT $F4
        BPL $9CBE
        LDA $6C
        BEQ start
        JSR $D73E
        LDA $0E
        AND #$30
        CMP #$30
        BEQ $9CBE
start:  LDA $3A
        ORA #$80
        STA $3A
        JSR $9C66
        LDA $50
        ORA #$01
        STA $50
        STZ $2E
running: BIT $F0
        BMI held
        LDA $3A
        ORA #$01
        STA $3A
held:   JSR $AE65
        LDA $67
        AND #$F0
        STA $67
        DEC $3D
        BPL hitbox
        INC $3C
        LDA $3C
        CMP #$09
        BCS $9D72
        TAX
        LDA $9CBF,X
        STA $3D
        CPX #$05
        BNE restart
        LDA $7EF359
        BEQ hitbox
        CMP #$FF
        BEQ hitbox
        CMP #$01
        BEQ tiles
        LDA #$26
        LDY #$04
        JSL $0993C2
tiles:  LDY #$01
        LDA $7EF359
        CMP #$01
        BEQ probe
        LDY #$06
probe:  JSR $D077
        BRA hitbox
restart: CPX #$04
        BCC hitbox
        LDA $3A
        AND #$01
        BEQ hitbox
        BIT $F0
        BPL hitbox
        LDA $3A
        AND #$FE
        STA $3A
        BRL $9C66
hitbox: JSR $9E63
        RTS
)";
// $07:9D72 HandleSwordControls and $07:9D84 Ruza_ResetSwordAndItemUsage.
const char *kControlsSource = R"(
        BIT $F0
        BMI $9D9F
        LDA $79
        CMP #$30
        BCC $9D84
        JSR $9D84
        STZ $79
        BRL $A77A
        STZ $5E
        LDA $48
        AND #$F6
        STA $48
        STZ $3D
        STZ $3C
        LDA $3A
        AND #$7E
        STA $3A
        LDA $50
        AND #$FE
        STA $50
        BRL $9E62
)";
// $07:9D9F Player_Sword_SpinAttackJerks_HoldDown; its hit-box call and RTS
// lie at $07:9E5F.
const char *kHoldSource = R"(
        LDA $48
        BMI notpush
        AND #$09
        BNE poke
notpush: LDA $47
        BEQ charge
        CMP #$01
        BEQ $9D84
poke:   LDA $3C
        CMP #$09
        BNE pstep
        LDA #$0A
        STA $3C
        TAX
        LDA $9CBF,X
        STA $3D
pstep:  DEC $3D
        BPL tohb
        LDA $3C
        INC A
        CMP #$0D
        BNE setstep
        LDA $7EF359
        INC A
        AND #$FE
        BEQ wrap
        LDA $48
        AND #$09
        BEQ wrap
        LDA #$1B
        LDY #$01
        JSL $099395
        LDA $48
        AND #$08
        BEQ tap05
        LDA #$06
        BRA tap
tap05:  LDA #$05
tap:    JSR $8028
        LDY #$01
        JSR $D077
wrap:   LDA #$0A
setstep: STA $3C
        TAX
        LDA $9CBF,X
        STA $3D
tohb:   BRA $9E5F
charge: LDA #$09
        STA $3C
        LDA $50
        ORA #$01
        STA $50
        STZ $3D
        LDA $5E
        CMP #$04
        BEQ $9E5F
        CMP #$10
        BEQ $9E5F
        LDA #$0C
        STA $5E
        LDA $7EF359
        INC A
        AND #$FE
        BEQ $9E62
        LDX #$04
dozov:  LDA $0C4A,X
        CMP #$30
        BEQ $9E62
        CMP #$31
        BEQ $9E62
        DEX
        BPL dozov
        LDA $79
        CMP #$06
        BCC counter
        LDA $1A
        AND #$03
        BNE counter
        JSL $0FF979
counter: LDA $79
        CMP #$40
        BCS $9E62
        INC $79
        LDA $79
        CMP #$30
        BNE $9E62
        LDA #$37
        JSR $8028
        JSL $098CB1
        BRA $9E62
)";
// $07:9E63 CalculateSwordHitBox: its head and pose source; the table source
// at $07:9EB8.
const char *kHitBoxSource = R"(
        LDA $7EF359
        BEQ $9E62
        CMP #$FF
        BEQ $9E62
        CMP #$02
        BCS $9EB8
pose:   LDY #$27
        LDA $3C
        STA $02
        STZ $03
        CMP #$0A
        BCC offsets
        SEC
        SBC #$0A
        STA $02
        LDY #$03
offsets: REP #$30
        LDA $2F
        AND #$00FF
        TAX
        LDA $0DA030,X
        STA $04
        TYA
        ASL A
        CLC
        ADC $04
        TAX
        LDA $0D9EF0,X
        CLC
        ADC $02
        TAX
        SEP #$20
        LDA $0D98F3,X
        STA $44
        LDA $0D9AF2,X
        STA $45
        SEP #$10
        RTS
)";
const char *kHitBoxTableSource = R"(
        LDA $3C
        CMP #$09
        BCS $9E71
        ASL A
        STA $04
        LDA $2F
        LSR A
        STA $0E
        ASL A
        ASL A
        ASL A
        CLC
        ADC $0E
        ASL A
        CLC
        ADC $04
        TAX
        LDA $0DAC45,X
        CMP #$FF
        BNE offsets
        BRL $9E71
offsets: TXA
        LSR A
        TAX
        LDA $0DAC8D,X
        STA $44
        LDA $0DACB1,X
        STA $45
        RTS
)";

// Invented table values.
const std::vector<uint8_t> kStepTimes = {0x01, 0x02, 0x00, 0x01, 0x03, 0x02, 0x01,
                                         0x00, 0x02, 0x05, 0x01, 0x02, 0x00};
const std::vector<uint8_t> kSwingSounds = {0x11, 0x12, 0x13, 0x14};

void build(GameFixture &fx) {
  fx.rom().put_bytes(0x079CBF, kStepTimes);
  fx.rom().put_bytes(0x079CD1, kSwingSounds);
  // Hit-box tables of bank $0D: markers, offsets, pose bases and frames.
  std::vector<uint8_t> markers(72), ys(36), xs(36), weaponY(0x300), weaponX(0x300);
  for (int i = 0; i < 72; i++) markers[i] = uint8_t(i * 3);
  markers[2 * (9 * 1 + 3)] = 0xFF;  // facing 2, step 3: the pose source
  for (int i = 0; i < 36; i++) ys[i] = uint8_t(0xF0 + i), xs[i] = uint8_t(0x40 - i * 5);
  for (int i = 0; i < 0x300; i++) weaponY[i] = uint8_t(i * 7 + 1), weaponX[i] = uint8_t(i * 11 + 3);
  fx.rom().put_bytes(0x0DAC45, markers);
  fx.rom().put_bytes(0x0DAC8D, ys);
  fx.rom().put_bytes(0x0DACB1, xs);
  fx.rom().put_bytes(0x0DA030, {0x10, 0x00, 0x40, 0x00, 0x80, 0x00, 0xC0, 0x00});
  std::vector<uint8_t> frames(0x120);
  for (int i = 0; i < 0x90; i++) {
    const uint16_t first = uint16_t(i * 3 + (i == 0x47 ? 0x100 : 0));
    frames[2 * i] = uint8_t(first), frames[2 * i + 1] = uint8_t(first >> 8);
  }
  fx.rom().put_bytes(0x0D9EF0, frames);
  fx.rom().put_bytes(0x0D98F3, weaponY);
  fx.rom().put_bytes(0x0D9AF2, weaponX);

  fx.code(kCooldown, kCooldownSource);
  fx.code(kSfxAndBeam, kSfxAndBeamSource);
  fx.code(0x079CBE, "RTS");
  fx.code(kSwing, kSwingSource);
  fx.code(kControls, kControlsSource);
  fx.code(kHold, kHoldSource);
  fx.code(0x079E5F, "JSR $9E63\nRTS");
  fx.code(kHitBox, kHitBoxSource);
  fx.code(0x079EB8, kHitBoxTableSource);
  fx.code(0x07D73E, callee_log::stub(kIdDoorProbe, Ret::Rts, "LDA $1F40\nSTA $0E\n"));
  fx.code(0x07AE65, callee_log::stub(kIdHalt, Ret::Rts));
  fx.code(0x0993C2, callee_log::stub(kIdSwingSparkle, Ret::Rtl));
  fx.code(0x07D077, callee_log::stub(kIdTiles, Ret::Rts, "STY $1F41\n"));
  fx.code(0x0FF67B, callee_log::stub(kIdBeam, Ret::Rtl));
  fx.code(0x0DBB67, "LDA #$40\nRTL");
  fx.code(0x099395, callee_log::stub(kIdWallTap, Ret::Rtl));
  fx.code(0x078028, "STA $012E\nRTS");
  fx.code(0x0FF979, callee_log::stub(kIdChargeSparkle, Ret::Rtl));
  fx.code(0x098CB1, callee_log::stub(kIdFullSparkle, Ret::Rtl));
  fx.code(0x07A77A, callee_log::stub(kIdSpin, Ret::Rts));
  fx.start(kRows, kRowCount);
}

// The player's sword state as a test writes it.
struct Sword {
  uint8_t cooldown = 0, itemUse = 0, item37A = 0, step = 0, timer = 0, dash = 0;
  uint8_t buttons = 0, var3B = 0, held = 0, pressed = 0, door = 0, probe = 0;
  uint8_t level = 2, maxHealth = 0xA0, health = 0xA0, push = 0, hit = 0, speed = 0;
  uint8_t counter = 0, frame = 0, facing = 0;
  std::vector<uint8_t> ancillae = std::vector<uint8_t>(10, 0);
};

void apply(GameFixture &f, const Sword &s) {
  f.cpu().DB = 0x07;
  f.wram8(0x7E02E3, s.cooldown);
  f.wram8(0x7E0301, s.itemUse);
  f.wram8(0x7E037A, s.item37A);
  f.wram8(0x7E003C, s.step);
  f.wram8(0x7E003D, s.timer);
  f.wram8(0x7E0372, s.dash);
  f.wram8(0x7E003A, s.buttons);
  f.wram8(0x7E003B, s.var3B);
  f.wram8(0x7E00F0, s.held);
  f.wram8(0x7E00F4, s.pressed);
  f.wram8(0x7E006C, s.door);
  f.wram8(kDoorProbeResult, s.probe);
  f.wram8(0x7EF359, s.level);
  f.wram8(0x7EF36C, s.maxHealth);
  f.wram8(0x7EF36D, s.health);
  f.wram8(0x7E0048, s.push);
  f.wram8(0x7E0047, s.hit);
  f.wram8(0x7E005E, s.speed);
  f.wram8(0x7E0079, s.counter);
  f.wram8(0x7E001A, s.frame);
  f.wram8(0x7E002F, s.facing);
  f.wram_bytes(0x7E0C4A, s.ancillae);
  f.wram8(0x7E0067, 0x5F);
  f.wram8(0x7E0050, 0x42);
  f.wram8(0x7E002E, 0x07);
  f.wram8(0x7E012E, 0x00);
  f.wram_bytes(0x7E0044, {0x99, 0x99});
}

// Native and interpreted runs from the same state agree; the interpreted
// run is left as the live machine.
void expect_same(GameFixture &fx, uint32_t pc, const Sword &s, GameWidth w = kM1X1) {
  EXPECT_EQ(fx.compare_with_interpreter(pc, w, [&s](GameFixture &f) { apply(f, s); }), "");
  EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
}

TEST(SwordCooldown, PauseCounterAndGuards) {
  GameFixture fx;
  build(fx);
  struct Case {
    uint8_t cooldown, itemUse, item37A, step, dash, timerAfter, stepAfter;
    std::vector<uint8_t> log;  // with a new press: the swing starts (halt) or not
  };
  const std::vector<Case> cases = {
      {3, 0, 0, 0, 0, 2, 0, {}},            // running: nothing
      {1, 0, 0, 0, 0, 0, 0, {}},            // ran out this frame: nothing yet
      {0x80, 0, 0, 0, 0, 0x7F, 0, {}},      // $80 counts like any other
      {0, 0, 0, 0, 0, 0, 0, {kIdHalt}},     // idle: the swing check
      {0x81, 0, 0, 0, 0, 0, 0, {kIdHalt}},  // $81-$FF behave like 0
      {0, 1, 0, 9, 0, 0, 9, {}},            // item in use
      {0, 0, 4, 9, 0, 0, 9, {}},            // item flags 37A
      {0, 0, 0, 0, 1, 0, 0, {}},            // dashing: no swing check
      {0, 0, 0, 9, 1, 0, 0, {}},            // held sword despite the dash: released, ends
      {0, 0, 0, 9, 0, 0, 0, {}},            // held sword: released, ends
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "cooldown " << int(c.cooldown) << " step " << int(c.step)
                                    << " dash " << int(c.dash));
    Sword s;
    s.cooldown = c.cooldown, s.itemUse = c.itemUse, s.item37A = c.item37A, s.step = c.step;
    s.dash = c.dash, s.pressed = 0x80, s.level = 0;
    expect_same(fx, kCooldown, s);
    EXPECT_EQ(fx.wram8(0x7E02E3), c.timerAfter);
    EXPECT_EQ(fx.wram8(0x7E003C), c.stepAfter);
    EXPECT_EQ(callee_log::logged(fx), c.log);
  }
}

TEST(SwordSwing, StartsOnANewPressUnlessRefused) {
  GameFixture fx;
  build(fx);
  struct Case {
    uint8_t var3B, pressed, door, probe;
    bool starts;
  };
  const std::vector<Case> cases = {
      {0x00, 0x80, 0, 0x00, true},  {0x10, 0x80, 0, 0x00, false},
      {0x00, 0x00, 0, 0x00, false}, {0x00, 0x80, 1, 0x30, false},
      {0x00, 0x80, 1, 0x10, true},  {0x00, 0x80, 1, 0x20, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "3B " << int(c.var3B) << " door " << int(c.door)
                                    << " probe " << int(c.probe));
    Sword s;
    s.var3B = c.var3B, s.pressed = c.pressed, s.door = c.door, s.probe = c.probe;
    s.held = 0x80, s.level = 1, s.step = 5, s.timer = 7;
    expect_same(fx, kSwing, s);
    if (c.starts) {
      // Step 0 with timer 1, decremented to 0 in the same frame; sound of level 1.
      EXPECT_EQ(fx.wram8(0x7E003A), 0x80);
      EXPECT_EQ(fx.wram8(0x7E003C), 0x00);
      EXPECT_EQ(fx.wram8(0x7E003D), 0x00);
      EXPECT_EQ(fx.wram8(0x7E0050), 0x43);
      EXPECT_EQ(fx.wram8(0x7E002E), 0x00);
      EXPECT_EQ(fx.wram8(0x7E0067), 0x50);
      EXPECT_EQ(fx.wram8(0x7E012E), 0x40 | 0x11);
    } else {
      EXPECT_EQ(fx.wram8(0x7E003A), 0x00);
      EXPECT_EQ(fx.wram8(0x7E003C), 0x05);
    }
  }
}

TEST(SwordSwing, StepsSparkleTilesRestartAndHandOver) {
  GameFixture fx;
  build(fx);
  struct Case {
    const char *what;
    uint8_t step, timer, buttons, held, level;
    uint8_t stepAfter;
    std::vector<uint8_t> log;
    uint8_t tilesY;
  };
  const std::vector<Case> cases = {
      {"timer runs", 2, 3, 0x80, 0x80, 2, 2, {kIdHalt}, 0},
      {"step 4 to 5, level 2", 4, 0, 0x80, 0x80, 2, 5, {kIdHalt, kIdSwingSparkle, kIdTiles}, 6},
      {"step 5, level 1", 4, 0, 0x80, 0x80, 1, 5, {kIdHalt, kIdTiles}, 1},
      {"step 5, level 0", 4, 0, 0x80, 0x80, 0, 5, {kIdHalt}, 0},
      {"step 5, level FF", 4, 0, 0x80, 0x80, 0xFF, 5, {kIdHalt}, 0},
      {"step 5 takes no restart", 4, 0, 0x81, 0x80, 0, 5, {kIdHalt}, 0},
      {"restart at step 4", 3, 0, 0x81, 0x80, 3, 0, {kIdHalt, kIdBeam}, 0},
      {"released: no restart", 3, 0, 0x80, 0x00, 3, 4, {kIdHalt}, 0},
      {"held throughout: no restart", 5, 0, 0x80, 0x80, 3, 6, {kIdHalt}, 0},
      {"step 3 too early", 2, 0, 0x81, 0x80, 3, 3, {kIdHalt}, 0},
      {"step 8 to 9: held sword", 8, 0, 0x80, 0x80, 3, 9, {kIdHalt}, 0},
      {"step 8 to 9: released", 8, 0, 0x80, 0x00, 3, 0, {kIdHalt}, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    Sword s;
    s.step = c.step, s.timer = c.timer, s.buttons = c.buttons, s.held = c.held;
    s.level = c.level, s.speed = 0x04;
    expect_same(fx, kSwing, s);
    EXPECT_EQ(fx.wram8(0x7E003C), c.stepAfter);
    EXPECT_EQ(callee_log::logged(fx), c.log);
    if (c.tilesY) {
      EXPECT_EQ(fx.wram8(kTilesY), c.tilesY);
    }
  }
}

TEST(SwordSwing, BeamNeedsHealthLevelAndNoRunningSpark) {
  GameFixture fx;
  build(fx);
  struct Case {
    uint8_t maxHealth, health, level, slot, type;
    bool beam;
  };
  const std::vector<Case> cases = {
      {0xA0, 0x9C, 2, 0, 0, false},  // max - 4
      {0xA0, 0x9D, 2, 0, 0, true},   // max - 3
      {0xA0, 0xA0, 1, 0, 0, false},  {0xA0, 0xA0, 0, 0, 0, false},
      {0xA0, 0xA0, 0xFF, 0, 0, false}, {0xA0, 0xA0, 4, 4, 0x31, false},
      {0xA0, 0xA0, 4, 5, 0x31, true}, {0xA0, 0xA0, 4, 0, 0x30, true},
      {0x02, 0x00, 3, 0, 0, false},   // max below 4 wraps: $FE
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "health " << int(c.health) << " level " << int(c.level));
    Sword s;
    s.maxHealth = c.maxHealth, s.health = c.health, s.level = c.level;
    s.ancillae[c.slot] = c.type;
    expect_same(fx, kSfxAndBeam, s);
    EXPECT_EQ(callee_log::logged(fx), c.beam ? std::vector<uint8_t>{kIdBeam} : std::vector<uint8_t>{});
    const bool sound = c.level >= 1 && c.level <= 4;
    EXPECT_EQ(fx.wram8(0x7E012E), sound ? 0x40 | kSwingSounds[c.level - 1] : 0x00);
    EXPECT_EQ(fx.wram8(0x7E003D), 1);
    EXPECT_EQ(fx.cpu().X, 1);
  }
}

TEST(SwordControls, ReleaseEndsOrStartsTheSpinAttack) {
  GameFixture fx;
  build(fx);
  for (GameWidth w : {kM1X1, kM1X0}) {
    for (uint8_t counter : {0x2F, 0x30, 0x40}) {
      SCOPED_TRACE(testing::Message() << "width " << w << " counter " << int(counter));
      Sword s;
      s.step = 9, s.timer = 3, s.counter = counter, s.buttons = 0xFF, s.push = 0xFF, s.speed = 0x0C;
      expect_same(fx, kControls, s, w);
      EXPECT_EQ(fx.wram8(0x7E003C), 0);
      EXPECT_EQ(fx.wram8(0x7E003D), 0);
      EXPECT_EQ(fx.wram8(0x7E005E), 0);
      EXPECT_EQ(fx.wram8(0x7E003A), 0x7E);
      EXPECT_EQ(fx.wram8(0x7E0048), 0xF6);
      EXPECT_EQ(fx.wram8(0x7E0050), 0x42);
      EXPECT_EQ(fx.wram8(0x7E0079), counter < 0x30 ? counter : 0);
      EXPECT_EQ(callee_log::logged(fx),
                counter < 0x30 ? std::vector<uint8_t>{} : std::vector<uint8_t>{kIdSpin});
    }
    // Held: the held sword runs (natively at M1X1, interpreted at M1X0).
    Sword s;
    s.step = 9, s.held = 0x80, s.hit = 1, s.buttons = 0x81;
    expect_same(fx, kControls, s, w);
    EXPECT_EQ(fx.wram8(0x7E003A), 0x00);
  }
}

TEST(SwordHold, ChargeCountsSparklesAndStops) {
  GameFixture fx;
  build(fx);
  struct Case {
    const char *what;
    uint8_t counter, frame, speed, level, slot, type;
    uint8_t counterAfter, speedAfter;
    std::vector<uint8_t> log;
  };
  const std::vector<Case> cases = {
      {"first frames", 0, 0, 0, 2, 0, 0, 1, 0x0C, {}},
      {"sparkle from 6", 6, 4, 0, 2, 0, 0, 7, 0x0C, {kIdChargeSparkle}},
      {"no sparkle off frame", 6, 5, 0, 2, 0, 0, 7, 0x0C, {}},
      {"full at $30", 0x2F, 1, 0, 2, 0, 0, 0x30, 0x0C, {kIdFullSparkle}},
      {"stops at $40", 0x40, 8, 0, 2, 0, 0, 0x40, 0x0C, {kIdChargeSparkle}},
      {"speed 4: hit box only", 0x10, 0, 0x04, 2, 0, 0, 0x10, 0x04, {}},
      {"speed $10: hit box only", 0x10, 0, 0x10, 2, 0, 0, 0x10, 0x10, {}},
      {"no sword", 0x10, 0, 0, 0xFF, 0, 0, 0x10, 0x0C, {}},
      {"Dozov spark slot 4", 0x10, 0, 0, 2, 4, 0x30, 0x10, 0x0C, {}},
      {"Dozov spark slot 5", 0x10, 0, 0, 2, 5, 0x31, 0x11, 0x0C, {kIdChargeSparkle}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    Sword s;
    s.step = 9, s.timer = 4, s.held = 0x80, s.counter = c.counter, s.frame = c.frame;
    s.speed = c.speed, s.level = c.level, s.push = 0x89;
    s.ancillae[c.slot] = c.type;
    expect_same(fx, kHold, s);
    EXPECT_EQ(fx.wram8(0x7E003C), 9);
    EXPECT_EQ(fx.wram8(0x7E003D), 0);
    EXPECT_EQ(fx.wram8(0x7E0050), 0x43);
    EXPECT_EQ(fx.wram8(0x7E0079), c.counterAfter);
    EXPECT_EQ(fx.wram8(0x7E005E), c.speedAfter);
    EXPECT_EQ(callee_log::logged(fx), c.log);
    EXPECT_EQ(fx.wram8(0x7E012E), c.counter == 0x2F ? 0x37 : 0x00);
  }
}

TEST(SwordHold, PokeCyclesAndTapsTheWall) {
  GameFixture fx;
  build(fx);
  struct Case {
    const char *what;
    uint8_t step, timer, push, hit, level;
    uint8_t stepAfter, timerAfter, sound;
    std::vector<uint8_t> log;
  };
  const std::vector<Case> cases = {
      {"first poke frame", 9, 0, 0x01, 0, 2, 10, uint8_t(kStepTimes[10] - 1), 0, {}},
      {"10 to 11", 10, 0, 0x01, 0, 2, 11, kStepTimes[11], 0, {}},
      {"wrap with tap", 12, 0, 0x01, 0, 2, 10, kStepTimes[10], 0x05, {kIdWallTap, kIdTiles}},
      {"wrap with tap, bit 3", 12, 0, 0x08, 0, 2, 10, kStepTimes[10], 0x06, {kIdWallTap, kIdTiles}},
      {"wrap silent, no sword", 12, 0, 0x09, 0, 0xFF, 10, kStepTimes[10], 0, {}},
      {"struck sprite, not pushing", 12, 0, 0x00, 0x10, 2, 10, kStepTimes[10], 0, {}},
      {"bit 7 of push: charges", 10, 0, 0x81, 0, 2, 9, 0, 0, {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    Sword s;
    s.step = c.step, s.timer = c.timer, s.push = c.push, s.hit = c.hit, s.level = c.level;
    s.held = 0x80, s.counter = 0x12, s.speed = 0x04;
    expect_same(fx, kHold, s);
    EXPECT_EQ(fx.wram8(0x7E003C), c.stepAfter);
    EXPECT_EQ(fx.wram8(0x7E003D), c.timerAfter);
    EXPECT_EQ(fx.wram8(0x7E012E), c.sound);
    EXPECT_EQ(fx.wram8(0x7E0079), 0x12);
    EXPECT_EQ(callee_log::logged(fx), c.log);
  }
  // sword_hit_state 1 ends the sword use at once, counter kept.
  Sword s;
  s.step = 9, s.hit = 1, s.counter = 0x25, s.buttons = 0xC1, s.speed = 0x0C;
  expect_same(fx, kHold, s);
  EXPECT_EQ(fx.wram8(0x7E003C), 0);
  EXPECT_EQ(fx.wram8(0x7E003A), 0x40);
  EXPECT_EQ(fx.wram8(0x7E0079), 0x25);
  EXPECT_EQ(fx.wram8(0x7E005E), 0);
}

TEST(SwordHitBox, TableAndPoseSources) {
  GameFixture fx;
  build(fx);
  // Pose source: X = frames word at base(facing) + 2 * pose, plus the frame.
  const auto pose = [](uint8_t facing, uint8_t pose, uint8_t frame) {
    static const uint16_t bases[4] = {0x10, 0x40, 0x80, 0xC0};
    const uint16_t off = uint16_t(bases[facing / 2] + 2 * pose);
    const uint16_t first = uint16_t((off / 2) * 3 + (off / 2 == 0x47 ? 0x100 : 0));
    return uint16_t(first + frame);
  };
  struct Case {
    uint8_t level, step, facing;
    int tableIndex;  // -1: pose source
    uint8_t pose, frame;
  };
  const std::vector<Case> cases = {
      {2, 0, 0, 0, 0, 0},       {3, 8, 6, 35, 0, 0},     {4, 5, 4, 23, 0, 0},
      {2, 3, 2, -1, 0x27, 3},   {1, 5, 4, -1, 0x27, 5},  {2, 9, 0, -1, 0x27, 9},
      {1, 10, 2, -1, 0x03, 0},  {3, 12, 6, -1, 0x03, 2}, {1, 9, 2, -1, 0x27, 9},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << int(c.level) << " step " << int(c.step)
                                    << " facing " << int(c.facing));
    Sword s;
    s.level = c.level, s.step = c.step, s.facing = c.facing;
    expect_same(fx, kHitBox, s);
    if (c.tableIndex >= 0) {
      EXPECT_EQ(fx.wram8(0x7E0044), uint8_t(0xF0 + c.tableIndex));
      EXPECT_EQ(fx.wram8(0x7E0045), uint8_t(0x40 - c.tableIndex * 5));
    } else {
      const uint16_t x = pose(c.facing, c.pose, c.frame);
      EXPECT_EQ(fx.wram8(0x7E0044), uint8_t(x * 7 + 1));
      EXPECT_EQ(fx.wram8(0x7E0045), uint8_t(x * 11 + 3));
      EXPECT_EQ(fx.cpu().x, 1);
    }
  }
  // No sword: nothing written.
  for (uint8_t level : {0x00, 0xFF}) {
    Sword s;
    s.level = level, s.step = 3;
    expect_same(fx, kHitBox, s);
    EXPECT_EQ(fx.wram16(0x7E0044), 0x9999);
    EXPECT_EQ(fx.wram8(0x7E0002), 0x00);
  }
}

}  // namespace
