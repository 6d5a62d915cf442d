// The dashing state: the bunny hand-over, the cleared dash, the hit check
// into the recoil or zapped state, the dash sound, the charge-up with A held
// or released, and the run with its follower, countdown, dust, sword and the
// exit into the exiting-dash state. Natively and against the interpreter
// running the same instructions, with logging stand-ins for the callees.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/callee_log.h"
#include "support/game_fixture.h"

int RuzaState_Dashing_M1X1(CpuState *cpu);

namespace {

using callee_log::Ret;

constexpr uint32_t kDashing = 0x078F86;
const DispatchEntry kRows[] = {
    {kDashing, {nullptr, nullptr, nullptr, RuzaState_Dashing_M1X1}, 0},
};

// $07:8F86 RuzaState_Dashing.
const char *kDashingSource = R"(
        JSR $F514
        JSR $82DA
        BCC go
        LDA $5D
        CMP #$17
        BNE stop
        BRL $83A1
stop:   RTS
go:     LDA $0372
        BNE dashing
        STZ $037B
        STZ $0374
        STZ $5E
        STZ $5D
        STZ $50
        RTS
dashing: BIT $3A
        BPL hitcheck
        LDA $3C
        CMP #$09
        BCC hitcheck
        LDA #$09
        STA $3C
hitcheck: STZ $02CA
        LDA $4D
        BEQ sound
        STZ $037B
        STZ $0374
        STZ $5E
        STZ $50
        STZ $0372
        STZ $48
        LDA $0360
        BNE electric
        LDA #$02
        STA $5D
        BRL $86B5
electric: LDA $55
        BEQ nocape
        JSR $AE54
nocape: JSR $9D84
        LDA #$01
        STA $037B
        STZ $0300
        LDA #$02
        STA $3D
        STZ $2E
        LDA $67
        AND #$F0
        STA $67
        LDA #$2B
        JSR $802F
        LDA #$07
        STA $5D
        BRL $996C
sound:  LDA $0374
        LSR A
        LSR A
        LSR A
        LSR A
        TAX
        LDA $0374
        BNE mask
        LDA $4F
        DEC $4F
mask:   AND $8F65,X
        BNE quiet
        LDA #$23
        JSR $8028
quiet:  DEC $0374
        BPL charge
        BRL run
charge: STZ $4F
        LDA $F2
        BMI held
        STZ $2E
        STZ $0374
        STZ $5E
        STZ $5D
        STZ $0372
        BIT $3A
        BMI keep50
        STZ $50
keep50: RTS
held:   LDY #$00
        LDA #$1E
        JSL $098FC1
        STZ $30
        STZ $31
        LDA #$40
        STA $02F1
        LDA #$10
        STA $5E
        BIT $3A
        BMI facing
        LDA $6C
        BNE facing
        LDA $F0
        AND #$0F
        BNE dirs
facing: LDA $2F
        LSR A
        TAX
        LDA $8F61,X
dirs:   STA $26
        STA $67
        STA $0340
        STZ $6B
        JSL $07E6A6
        LDA $20
        STA $00
        STA $3E
        LDA $22
        STA $01
        STA $3F
        LDA $21
        STA $02
        STA $40
        LDA $23
        STA $03
        STA $41
        JSR $E595
        JSR $E5F0
        LDA $02F5
        BEQ floor
        JSL $07E3DD
floor:  LDA $20
        SEC
        SBC $3E
        STA $30
        LDA $22
        SEC
        SBC $3F
        STA $31
        JSR $B7C7
        JSR $E8F0
        RTS
run:    STZ $0374
        LDA $7EF3CC
        TAX
        CMP $8F68,X
        BNE follower
        LDA $8F77,X
        STA $7EF3CC
follower: LDA $2E
        CMP #$06
        BCC countdown
        STZ $2E
countdown: DEC $02F1
        LDA $02F1
        CMP #$20
        BCS dust
        LDA #$20
        STA $02F1
dust:   LDY #$00
        LDA #$1E
        JSL $098FBA
        STZ $79
        LDA $7EF359
        INC A
        AND #$FE
        BEQ nosword
        LDY #$07
        JSR $D077
nosword: LDA $7EF3C5
        BEQ nohold
        LDA #$80
        TSB $3A
        LDA #$09
        STA $3C
nohold: STZ $46
        LDA $2F
        LSR A
        TAX
        LDA $8F61,X
        STA $00
        LDA $F0
        AND #$0F
        BEQ keep
        CMP $00
        BEQ keep
        LDA #$12
        STA $5D
        LDA #$80
        TRB $3A
        STZ $3C
        STZ $3D
        BRL $915E
keep:   LDA $49
        AND #$0F
        BNE rundirs
        LDA $00
rundirs: STA $67
        STA $26
        JSR $B64F
        JSL $07E245
        JSR $B7C7
        JSL $07E6A6
        STZ $0302
        JSR $E8F0
        RTS
)";

enum : uint8_t {
  kIdCamera = 1, kIdBunnyStep, kIdBunny, kIdRecoil, kIdCape, kIdReset, kIdZapped, kIdChargeDust,
  kIdAnimation, kIdFloor, kIdConveyor, kIdPlatform, kIdCollision, kIdIndoor, kIdTiles,
  kIdExit, kIdDiagonal, kIdVelocity
};
constexpr uint32_t kBunnyCarry = 0x7E1F44, kBunnyState = 0x7E1F45, kSound3 = 0x7E1F48,
                   kSound2 = 0x7E1F49, kSeenY = 0x7E1F47, kRunDust = 0x7E1F4B;

// Invented tables: direction bits by facing, sound masks, follower ids.
const std::vector<uint8_t> kDirBits = {0x08, 0x04, 0x02, 0x01}, kSfxMasks = {0x03, 0x07, 0x0F};
const std::vector<uint8_t> kMatch = {0x09, 0x01, 0x09, 0x03, 0x09, 0x05, 0x09, 0x09,
                                     0x09, 0x09, 0x0A, 0x09, 0x09, 0x09, 0x0E};
const std::vector<uint8_t> kReplace = {0x0F, 0x0C, 0x00, 0x07, 0x00, 0x0D, 0x00, 0x00,
                                       0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x04};

void build(GameFixture &fx) {
  fx.rom().put_bytes(0x078F61, kDirBits);
  fx.rom().put_bytes(0x078F65, kSfxMasks);
  fx.rom().put_bytes(0x078F68, kMatch);
  fx.rom().put_bytes(0x078F77, kReplace);
  fx.code(kDashing, kDashingSource);
  fx.code(0x07F514, callee_log::stub(kIdCamera, Ret::Rts));
  fx.code(0x0782DA, callee_log::stub(kIdBunnyStep, Ret::Rts,
                                     "LDA $1F44\nBEQ off\nLDA $1F45\nSTA $5D\nSEC\nBRA log\n"
                                     "off: CLC\nlog:\n"));
  fx.code(0x0783A1, callee_log::stub(kIdBunny, Ret::Rts));
  fx.code(0x0786B5, callee_log::stub(kIdRecoil, Ret::Rts));
  fx.code(0x07AE54, callee_log::stub(kIdCape, Ret::Rts));
  fx.code(0x079D84, callee_log::stub(kIdReset, Ret::Rts));
  fx.code(0x07996C, callee_log::stub(kIdZapped, Ret::Rts));
  fx.code(0x07802F, "STA $1F48\nRTS");
  fx.code(0x078028, "STA $1F49\nRTS");
  fx.code(0x098FC1, callee_log::stub(kIdChargeDust, Ret::Rtl, "STY $1F47\n"));
  fx.code(0x07E6A6, callee_log::stub(kIdAnimation, Ret::Rtl));
  fx.code(0x07E595, callee_log::stub(kIdFloor, Ret::Rts, "INC $20\nDEC $22\n"));
  fx.code(0x07E5F0, callee_log::stub(kIdConveyor, Ret::Rts));
  fx.code(0x07E3DD, callee_log::stub(kIdPlatform, Ret::Rtl, "INC $20\n"));
  fx.code(0x07B7C7, callee_log::stub(kIdCollision, Ret::Rts));
  fx.code(0x07E8F0, callee_log::stub(kIdIndoor, Ret::Rts));
  // The running dust's entry lies seven bytes before the charging one's.
  fx.code(0x098FBA, "LDA #$01\nSTA $1F4B\nRTL");
  fx.code(0x07D077, callee_log::stub(kIdTiles, Ret::Rts, "STY $1F47\n"));
  fx.code(0x07915E, callee_log::stub(kIdExit, Ret::Rts));
  fx.code(0x07B64F, callee_log::stub(kIdDiagonal, Ret::Rts));
  fx.code(0x07E245, callee_log::stub(kIdVelocity, Ret::Rtl));
  fx.start(kRows, 1);
}

struct Dash {
  uint8_t bunnyCarry = 0, bunnyState = 0, flag = 1, buttons = 0, step = 0, hit = 0, electric = 0;
  uint8_t cape = 0, timer = 0x1D, sfxTimer = 0, heldA = 0x80, door = 0, held = 0, facing = 0;
  uint8_t platform = 0, follower = 0, anim = 0, countdown = 0x40, level = 0, story = 0, forced = 0;
};
void apply(GameFixture &f, const Dash &d) {
  f.cpu().DB = 0x07;
  f.wram8(kBunnyCarry, d.bunnyCarry);
  f.wram8(kBunnyState, d.bunnyState);
  f.wram8(0x7E005D, 0x11);
  f.wram8(0x7E0372, d.flag);
  f.wram8(0x7E003A, d.buttons);
  f.wram8(0x7E003C, d.step);
  f.wram8(0x7E004D, d.hit);
  f.wram8(0x7E0360, d.electric);
  f.wram8(0x7E0055, d.cape);
  f.wram8(0x7E0374, d.timer);
  f.wram8(0x7E004F, d.sfxTimer);
  f.wram8(0x7E00F2, d.heldA);
  f.wram8(0x7E006C, d.door);
  f.wram8(0x7E00F0, d.held);
  f.wram8(0x7E002F, d.facing);
  f.wram8(0x7E02F5, d.platform);
  f.wram8(0x7EF3CC, d.follower);
  f.wram8(0x7E002E, d.anim);
  f.wram8(0x7E02F1, d.countdown);
  f.wram8(0x7EF359, d.level);
  f.wram8(0x7EF3C5, d.story);
  f.wram8(0x7E0049, d.forced);
  f.wram_bytes(0x7E0020, {0x10, 0x01, 0x80, 0x02});
  f.wram8(0x7E0050, 0x21);
  f.wram8(0x7E037B, 0x05);
  f.wram8(0x7E005E, 0x00);
  f.wram8(0x7E02CA, 0x03);
  f.wram8(0x7E0048, 0x09);
  f.wram8(0x7E0067, 0x1F);
  f.wram8(0x7E0046, 0x04);
  f.wram8(0x7E0079, 0x22);
}
void expect_same(GameFixture &fx, const Dash &d) {
  EXPECT_EQ(fx.compare_with_interpreter(kDashing, kM1X1, [&d](GameFixture &f) { apply(f, d); }), "");
  EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
}

TEST(Dashing, BunnyClearedDashAndHits) {
  GameFixture fx;
  build(fx);
  struct Case {
    const char *what;
    std::function<void(Dash &)> edit;
    std::vector<uint8_t> log;
    uint8_t state;
  };
  const std::vector<Case> cases = {
      {"bunny takes over", [](Dash &d) { d.bunnyCarry = 1, d.bunnyState = 0x17; },
       {kIdCamera, kIdBunnyStep, kIdBunny}, 0x17},
      {"bunny step stops the frame", [](Dash &d) { d.bunnyCarry = 1, d.bunnyState = 0x1C; },
       {kIdCamera, kIdBunnyStep}, 0x1C},
      {"dash flag cleared", [](Dash &d) { d.flag = 0; }, {kIdCamera, kIdBunnyStep}, 0x00},
      {"hit", [](Dash &d) { d.hit = 1; }, {kIdCamera, kIdBunnyStep, kIdRecoil}, 0x02},
      {"electric hit", [](Dash &d) { d.hit = 1, d.electric = 0x40; },
       {kIdCamera, kIdBunnyStep, kIdReset, kIdZapped}, 0x07},
      {"electric hit with the cape", [](Dash &d) { d.hit = 1, d.electric = 0x40, d.cape = 1; },
       {kIdCamera, kIdBunnyStep, kIdCape, kIdReset, kIdZapped}, 0x07},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    Dash d;
    c.edit(d);
    expect_same(fx, d);
    EXPECT_EQ(callee_log::logged(fx), c.log);
    EXPECT_EQ(fx.wram8(0x7E005D), c.state);
    if (c.state == 0x00 || c.state == 0x02 || c.state == 0x07) {
      EXPECT_EQ(fx.wram8(0x7E0374), 0);
      EXPECT_EQ(fx.wram8(0x7E005E), 0);
      EXPECT_EQ(fx.wram8(0x7E0050), 0);
    }
    if (c.state == 0x02 || c.state == 0x07) {
      EXPECT_EQ(fx.wram8(0x7E0372), 0);
      EXPECT_EQ(fx.wram8(0x7E0048), 0);
    }
    if (c.state == 0x07) {
      EXPECT_EQ(fx.wram8(0x7E037B), 1);
      EXPECT_EQ(fx.wram8(0x7E003D), 2);
      EXPECT_EQ(fx.wram8(0x7E0067), 0x10);
      EXPECT_EQ(fx.wram8(kSound3), 0x2B);
    }
  }
}

TEST(Dashing, ChargeFrames) {
  GameFixture fx;
  build(fx);
  struct Case {
    const char *what;
    std::function<void(Dash &)> edit;
    uint8_t dirs;
    bool platform;
  };
  const std::vector<Case> cases = {
      {"joypad direction", [](Dash &d) { d.held = 0x42; }, 0x02, false},
      {"no direction: the facing", [](Dash &d) { d.facing = 4; }, 0x02, false},
      {"doorway: the facing", [](Dash &d) { d.held = 0x01, d.door = 1, d.facing = 6; }, 0x01, false},
      {"swing bit: the facing", [](Dash &d) { d.held = 0x01, d.buttons = 0x80; }, 0x08, false},
      {"on a platform", [](Dash &d) { d.held = 0x04, d.platform = 1, d.timer = 0x05; }, 0x04, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    Dash d;
    c.edit(d);
    expect_same(fx, d);
    std::vector<uint8_t> log = {kIdCamera, kIdBunnyStep, kIdChargeDust, kIdAnimation, kIdFloor,
                                kIdConveyor};
    if (c.platform) log.push_back(kIdPlatform);
    log.insert(log.end(), {kIdCollision, kIdIndoor});
    EXPECT_EQ(callee_log::logged(fx), log);
    EXPECT_EQ(fx.wram8(kRunDust), 0);
    EXPECT_EQ(fx.wram8(0x7E0026), c.dirs);
    EXPECT_EQ(fx.wram8(0x7E0067), c.dirs);
    EXPECT_EQ(fx.wram8(0x7E0340), c.dirs);
    EXPECT_EQ(fx.wram8(0x7E0374), d.timer - 1);
    EXPECT_EQ(fx.wram8(0x7E02F1), 0x40);
    EXPECT_EQ(fx.wram8(0x7E005E), 0x10);
    EXPECT_EQ(fx.wram8(kSeenY), 0x00);
    // The frame's movement is the floor's (and the platform's) alone.
    EXPECT_EQ(fx.wram8(0x7E0030), c.platform ? 2 : 1);
    EXPECT_EQ(fx.wram8(0x7E0031), 0xFF);
    EXPECT_EQ(fx.wram8(0x7E003E), 0x10);
    EXPECT_EQ(fx.wram8(0x7E0041), 0x02);
  }
  // A released: back to the ground state; $50 kept only with the swing bit.
  for (uint8_t buttons : {0x00, 0x80}) {
    Dash d;
    d.heldA = 0x00, d.buttons = buttons, d.anim = 3;
    expect_same(fx, d);
    EXPECT_EQ(fx.wram8(0x7E005D), 0);
    EXPECT_EQ(fx.wram8(0x7E0372), 0);
    EXPECT_EQ(fx.wram8(0x7E0374), 0);
    EXPECT_EQ(fx.wram8(0x7E002E), 0);
    EXPECT_EQ(fx.wram8(0x7E0050), buttons ? 0x21 : 0x00);
  }
}

TEST(Dashing, SoundCounterAndMasks) {
  GameFixture fx;
  build(fx);
  struct Case {
    uint8_t timer, sfxTimer;
    bool sound;
    uint8_t sfxAfter;
  };
  const std::vector<Case> cases = {
      {0x1D, 0x00, false, 0x00},  // $1D & mask[1] = 5
      {0x18, 0x00, true, 0x00},   // $18 & 7 = 0
      {0x04, 0x09, true, 0x00},   // $04 & 3 = 0 (charge frames zero the counter)
      {0x00, 0x00, true, 0xFF},   // first run frame
      {0x00, 0x05, false, 0x04},
      {0x00, 0x04, true, 0x03},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "timer " << int(c.timer) << " counter " << int(c.sfxTimer));
    Dash d;
    d.timer = c.timer, d.sfxTimer = c.sfxTimer;
    expect_same(fx, d);
    EXPECT_EQ(fx.wram8(kSound2), c.sound ? 0x23 : 0x00);
    EXPECT_EQ(fx.wram8(0x7E004F), c.sfxAfter);
  }
}

TEST(Dashing, RunFrames) {
  GameFixture fx;
  build(fx);
  struct Case {
    const char *what;
    std::function<void(Dash &)> edit;
    bool exits;
    uint8_t dirs, follower, countdown, anim;
  };
  const std::vector<Case> cases = {
      {"straight on", [](Dash &d) { d.facing = 2; }, false, 0x04, 0x00, 0x3F, 0},
      {"the facing held", [](Dash &d) { d.facing = 2, d.held = 0x04; }, false, 0x04, 0x00, 0x3F, 0},
      {"forced directions", [](Dash &d) { d.forced = 0x36, d.held = 0x08; }, false, 0x06, 0x00, 0x3F, 0},
      {"another direction", [](Dash &d) { d.held = 0x01; }, true, 0x1F, 0x00, 0x3F, 0},
      {"a diagonal with the facing", [](Dash &d) { d.held = 0x09; }, true, 0x1F, 0x00, 0x3F, 0},
      {"follower replaced", [](Dash &d) { d.follower = 0x03; }, false, 0x08, 0x07, 0x3F, 0},
      {"replacement kept", [](Dash &d) { d.follower = 0x07; }, false, 0x08, 0x07, 0x3F, 0},
      {"last follower id", [](Dash &d) { d.follower = 0x0E; }, false, 0x08, 0x04, 0x3F, 0},
      {"countdown floor", [](Dash &d) { d.countdown = 0x20; }, false, 0x08, 0x00, 0x20, 0},
      {"animation wraps", [](Dash &d) { d.anim = 6; }, false, 0x08, 0x00, 0x3F, 0},
      {"animation kept", [](Dash &d) { d.anim = 5; }, false, 0x08, 0x00, 0x3F, 5},
      {"sword and story", [](Dash &d) { d.level = 2, d.story = 1; }, false, 0x08, 0x00, 0x3F, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    Dash d;
    d.timer = 0, d.sfxTimer = 1;
    c.edit(d);
    expect_same(fx, d);
    std::vector<uint8_t> log = {kIdCamera, kIdBunnyStep};
    EXPECT_EQ(fx.wram8(kRunDust), 1);
    if (d.level) log.push_back(kIdTiles);
    if (c.exits) {
      log.push_back(kIdExit);
    } else {
      log.insert(log.end(), {kIdDiagonal, kIdVelocity, kIdCollision, kIdAnimation, kIdIndoor});
    }
    EXPECT_EQ(callee_log::logged(fx), log);
    EXPECT_EQ(fx.wram8(0x7E0374), 0);
    EXPECT_EQ(fx.wram8(0x7E0079), 0);
    EXPECT_EQ(fx.wram8(0x7E0046), 0);
    EXPECT_EQ(fx.wram8(0x7E0067), c.dirs);
    EXPECT_EQ(fx.wram8(0x7EF3CC), c.follower);
    EXPECT_EQ(fx.wram8(0x7E02F1), c.countdown);
    EXPECT_EQ(fx.wram8(0x7E002E), c.anim);
    if (c.exits) {
      EXPECT_EQ(fx.wram8(0x7E005D), 0x12);
      EXPECT_EQ(fx.wram8(0x7E003C), 0);
      EXPECT_EQ(fx.wram8(0x7E003D), 0);
    } else {
      EXPECT_EQ(fx.wram8(0x7E005D), 0x11);
      EXPECT_EQ(fx.wram8(0x7E0026), c.dirs);
    }
    if (d.story) {
      EXPECT_EQ(fx.wram8(0x7E003A), 0x80);
      EXPECT_EQ(fx.wram8(0x7E003C), 9);
      EXPECT_EQ(fx.wram8(kSeenY), 7);
    }
  }
}

// A follower id past the two tables is never replaced, whatever the bytes
// behind the tables hold (here $0F matches the first replacement entry, which
// the game would take for its own match entry).
TEST(Dashing, FollowerIdsPastTheTablesStay) {
  GameFixture fx;
  build(fx);
  for (uint8_t id : {0x0F, 0x20, 0xFF}) {
    SCOPED_TRACE(int(id));
    Dash d;
    d.timer = 0, d.follower = id;
    apply(fx, d);
    fx.call(kDashing, kM1X1);
    EXPECT_EQ(fx.wram8(0x7EF3CC), id);
    EXPECT_EQ(fx.wram8(0x7E02F1), 0x3F);
  }
}

}  // namespace
