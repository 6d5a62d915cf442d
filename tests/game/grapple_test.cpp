// The grapple: the launch on a fresh Y press with its refusals, and the
// grappling state through its phases (no hook, hook flying, drag with its
// per-axis speeds, tile sounds and the indoor flip, arrival on ground, in deep
// water or over a pit, with and without a floor crossing). Natively and against
// the interpreter running the same instructions, with logging stand-ins for
// every callee.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "support/callee_log.h"
#include "support/game_fixture.h"

int RuzaItem_Grapple_M1X1(CpuState *cpu);
int RuzaState_Grappling_M1X1(CpuState *cpu);

namespace {

using callee_log::Ret;
using callee_log::stub;

constexpr uint32_t kItem = 0x07AB25, kState = 0x07AB7C;
const DispatchEntry kRows[] = {
    {kItem, {nullptr, nullptr, nullptr, RuzaItem_Grapple_M1X1}, 0},
    {kState, {nullptr, nullptr, nullptr, RuzaState_Grappling_M1X1}, 0},
};

const char *kItemSource = R"(        LDA $3A
        AND #$40
        BNE done
        LDA $6C
        BNE done
        LDA $48
        AND #$02
        BNE done
        JSR $B073
        BCC done
        JSR $9873
        LDA #$00
        STA $0300
        STA $2E
        LDA $50
        ORA #$01
        STA $50
        LDA #$07
        STA $3D
        LDA $67
        AND #$F0
        STA $67
        LDA #$04
        STA $037A
        LDA #$13
        STA $005D
        LDA #$01
        STA $037B
        LDY #$03
        LDA #$1F
        JSL $099B10
done:   RTS
)";
const char *kStateSource = R"(        STZ $0373
        STZ $4D
        STZ $46
        LDX #$04
search: LDA $0C4A,X
        CMP #$1F
        BEQ found
        DEX
        BPL search
        DEC $3D
        BPL ret1
        STZ $0300
        LDA #$00
        STA $037B
        LDA $3A
        AND #$BF
        STA $3A
        LDA $50
        AND #$FE
        STA $50
        LDA $037A
        AND #$FB
        STA $037A
        LDA #$00
        STA $5D
        LDA $3C
        CMP #$09
        BCC ret1
        LDA #$09
        STA $3C
ret1:   RTS
found:  DEC $3D
        BPL timer
        STZ $3D
timer:  LDA $037E
        BNE drag
        LDA $20
        STA $3E
        LDA $22
        STA $3F
        STZ $30
        STZ $31
        JMP $B7C7
drag:   STZ $02F5
        LDX $039D
        DEC $0C5E,X
        BPL pull
        STZ $0C5E,X
        BRL arrive
pull:   LDA $0BFA,X
        STA $00
        LDA $0C0E,X
        STA $01
        LDA $0C04,X
        STA $02
        LDA $0C18,X
        STA $03
        LDY $0C72,X
        LDA $AB6C,Y
        STA $04
        STZ $05
        BPL yoff
        DEC $05
yoff:   LDA $AB70,Y
        STA $06
        STZ $07
        BPL xoff
        DEC $07
xoff:   STZ $27
        STZ $28
        LDA $AB74,Y
        STA $08
        STZ $09
        LDA $AB78,Y
        STA $0A
        STZ $0B
        REP #$20
        LDA $00
        CLC
        ADC $04
        SEC
        SBC $20
        BPL ydist
        EOR #$FFFF
        INC A
ydist:  CMP #$0002
        BCC ydone
        LDA $27
        AND #$FF00
        ORA $08
        STA $27
ydone:  LDA $02
        CLC
        ADC $06
        SEC
        SBC $22
        BPL xdist
        EOR #$FFFF
        INC A
xdist:  CMP #$0002
        BCC xdone
        LDA $28
        AND #$FF00
        ORA $0A
        STA $28
xdone:  SEP #$20
        LDA $27
        ORA $28
        BNE move
        BRL arrive
move:   JSL $07E370
        LDY #$05
        JSR $D077
        LDA $1B
        BEQ ground
        LDA $036D
        LSR A
        LSR A
        LSR A
        LSR A
        ORA $036D
        ORA $036E
        AND #$01
        BEQ ground
        DEC $03F9
        BPL ground
        LDA #$03
        STA $03F9
        LDA $037E
        EOR #$02
        STA $037E
ground: STZ $0351
        LDA $037E
        AND #$02
        BNE camera
        LDA $0357
        AND #$01
        BEQ shallow
        LDA #$02
        STA $0351
        JSR $D2C6
        BCS camera
        LDA #$1A
        JSR $8028
        BRA camera
shallow: LDA $0359
        ORA $0341
        AND #$01
        BEQ camera
        LDA #$01
        STA $0351
        LDA $8A
        CMP #$70
        BNE grass
        LDA #$1B
        BRA sound
grass:  LDA #$1C
sound:  JSR $8028
camera: JSR $E8F0
        RTS
arrive: LDX $039D
        STZ $0C4A,X
        LDA $02D3
        STA $02D1
        STZ $5D
        STZ $0300
        STZ $3D
        STZ $037E
        LDA $3A
        AND #$BF
        STA $3A
        LDA $50
        AND #$FE
        STA $50
        LDA $037A
        AND #$FB
        STA $037A
        STZ $037B
        LDA $03A4,X
        BEQ nearby
        LDA $0476
        EOR #$01
        STA $0476
        DEC $A4
        LDA $044A
        BNE layer
        LDA $A0
        STA $048E
        CLC
        ADC #$10
        STA $A0
        BRA flip
layer:  CMP #$02
        BEQ quads
flip:   LDA $EE
        EOR #$01
        STA $EE
quads:  JSL $02B929
nearby: JSR $CF12
        LDA $0341
        AND #$0F
        BEQ pit
        LDA $0345
        BNE pit
        LDA #$01
        STA $0345
        LDA $26
        STA $0340
        JSL $07983A
        LDY #$00
        LDA #$15
        JSL $0998FC
        LDA #$04
        STA $5D
        JSR $AE54
        STZ $0308
        STZ $0309
        STZ $0376
        STZ $5E
        LDA $1B
        BEQ cap
        LDA #$01
        STA $EE
        BRA cap
pit:    LDA $59
        AND #$0F
        BEQ land
        LDA #$09
        STA $5C
        STZ $5A
        LDA #$01
        STA $5B
        STA $5D
        BRA cap
land:   LDA $20
        STA $3E
        LDA $22
        STA $3F
        LDA $21
        STA $40
        LDA $23
        STA $41
        JSR $B7C7
        JSR $E8F0
        RTS
cap:    LDA $3C
        CMP #$09
        BCC done
        LDA #$09
        STA $3C
done:   RTS
)";

// Callee ids in the log.
enum : uint8_t {
  kYPress = 1, kResetAccel, kAddGrapple, kCardinal, kMove, kTileDetect, kSlosh, kSound, kCamera,
  kQuadrants, kNearby, kResetSwim, kSplash, kUnequipCape
};

// Console with both routines and the stand-ins. $7E:1FF0 bit 0 is the carry of
// CheckYButtonPress (which also sets bit 6 of $3A on a press), $7E:1FF1 bit 0
// the carry of the slosh permission; the sound stand-in keeps A in $7E:1FF2,
// the tile detection its Y in $7E:1FF3.
void build(GameFixture &fx) {
  fx.code(kItem, kItemSource);
  fx.code(kState, kStateSource);
  fx.rom().put_bytes(0x07AB6C, {0x08, 0xF0, 0x00, 0x00});  // Y offsets by direction
  fx.rom().put_bytes(0x07AB70, {0x00, 0x00, 0xFA, 0x06});  // X offsets
  fx.rom().put_bytes(0x07AB74, {0xD0, 0x30, 0x00, 0x00});  // Y speeds
  fx.rom().put_bytes(0x07AB78, {0x00, 0x00, 0xD0, 0x30});  // X speeds
  fx.code(0x07B073, stub(kYPress, Ret::Rts, "LDA $1FF0\nLSR A\nBCC nopress\nLDA #$40\nTSB $3A\nSEC\nnopress:\n"));
  fx.code(0x079873, stub(kResetAccel, Ret::Rts));
  fx.code(0x099B10, stub(kAddGrapple, Ret::Rtl, "STA $1FF4\nSTY $1FF5\n"));
  fx.code(0x07B7C7, stub(kCardinal, Ret::Rts));
  fx.code(0x07E370, stub(kMove, Ret::Rtl));
  fx.code(0x07D077, stub(kTileDetect, Ret::Rts, "STY $1FF3\n"));
  fx.code(0x07D2C6, stub(kSlosh, Ret::Rts, "LDA $1FF1\nLSR A\n"));
  fx.code(0x078028, stub(kSound, Ret::Rts, "STA $1FF2\n"));
  fx.code(0x07E8F0, stub(kCamera, Ret::Rts));
  fx.code(0x02B929, stub(kQuadrants, Ret::Rtl));
  fx.code(0x07CF12, stub(kNearby, Ret::Rts));
  fx.code(0x07983A, stub(kResetSwim, Ret::Rtl));
  fx.code(0x0998FC, stub(kSplash, Ret::Rtl, "STA $1FF4\nSTY $1FF5\n"));
  fx.code(0x07AE54, stub(kUnequipCape, Ret::Rts));
  fx.start(kRows, 2);
}

void player_bank(GameFixture &fx) {
  fx.set_width(kM1X1);
  fx.cpu().DB = 0x07;
  fx.cpu().D = 0;
}

}  // namespace

namespace {

using Prep = std::function<void(GameFixture &)>;

// A fresh console, the set-up and one native call with the automatic checks.
void native_call(GameFixture &fx, uint32_t pc, const Prep &set_up) {
  fx.start(kRows, 2);
  player_bank(fx);
  set_up(fx);
  fx.call(pc, kM1X1);
}

void expect_same_as_interpreter(GameFixture &fx, uint32_t pc, const Prep &set_up) {
  const Prep full = [&](GameFixture &f) {
    player_bank(f);
    set_up(f);
  };
  EXPECT_EQ(fx.compare_with_interpreter(pc, kM1X1, full), "");
  EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
}

TEST(GrappleItem, RefusesWithoutChange) {
  GameFixture fx;
  build(fx);
  const std::vector<Prep> refusals = {
      [](GameFixture &f) { f.wram8(0x7E003A, 0x40); f.wram8(0x7E1FF0, 1); },
      [](GameFixture &f) { f.wram8(0x7E006C, 0x01); f.wram8(0x7E1FF0, 1); },
      [](GameFixture &f) { f.wram8(0x7E0048, 0x02); f.wram8(0x7E1FF0, 1); },
  };
  for (const Prep &s : refusals) {
    native_call(fx, kItem, s);
    fx.expect_wram_changes({});
    expect_same_as_interpreter(fx, kItem, s);
  }
  // Without a fresh press only the press check runs.
  const Prep no_press = [](GameFixture &f) { f.wram8(0x7E0048, 0xFD); };
  native_call(fx, kItem, no_press);
  fx.expect_wram_changes({{callee_log::kCount, 1}, {callee_log::kIds, kYPress}});
  expect_same_as_interpreter(fx, kItem, no_press);
}

TEST(GrappleItem, LaunchesTheHookAndEntersTheState) {
  GameFixture fx;
  build(fx);
  const Prep press = [](GameFixture &f) {
    f.wram8(0x7E1FF0, 1);
    f.wram8(0x7E0300, 0x05);
    f.wram8(0x7E0050, 0x80);
    f.wram8(0x7E002E, 0x03);
    f.wram8(0x7E0067, 0x3A);
    f.wram8(0x7E037A, 0x31);
    f.wram8(0x7E0048, 0xFD);  // every push bit but bit 1
  };
  native_call(fx, kItem, press);
  fx.expect_wram_changes({{0x7E003A, 0x40},
                          {0x7E0300, 0x00},
                          {0x7E0050, 0x81},
                          {0x7E003D, 0x07},
                          {0x7E002E, 0x00},
                          {0x7E0067, 0x30},
                          {0x7E037A, 0x04},
                          {0x7E005D, 0x13},
                          {0x7E037B, 0x01},
                          {callee_log::kCount, 3},
                          {callee_log::kIds, kYPress},
                          {callee_log::kIds + 1, kResetAccel},
                          {callee_log::kIds + 2, kAddGrapple},
                          {0x7E1FF4, 0x1F},
                          {0x7E1FF5, 0x03}});
  EXPECT_EQ(fx.wram8(0x7E1FF4), 0x1F) << "ancilla type";
  EXPECT_EQ(fx.wram8(0x7E1FF5), 0x03) << "allocator limit";
  expect_same_as_interpreter(fx, kItem, press);
}

// The hook in slot `slot` (type $1F), the pulling slot in $039D.
void hook(GameFixture &f, int slot, uint8_t pulling, uint8_t drag) {
  f.wram8(0x7E0C4A + slot, 0x1F);
  f.wram8(0x7E039D, pulling);
  f.wram8(0x7E037E, drag);
}

TEST(GrapplingState, WithoutAHookEndsWhenTheTimerRunsOut) {
  GameFixture fx;
  build(fx);
  const Prep waiting = [](GameFixture &f) {
    f.wram8(0x7E003D, 0x01);
    f.wram8(0x7E0373, 0x02);
    f.wram8(0x7E004D, 0x01);
    f.wram8(0x7E0046, 0x05);
    f.wram8(0x7E0C4F, 0x1F);  // slot 5 is not searched
  };
  native_call(fx, kState, waiting);
  fx.expect_wram_changes({{0x7E003D, 0x00}, {0x7E0373, 0}, {0x7E004D, 0}, {0x7E0046, 0}});
  expect_same_as_interpreter(fx, kState, waiting);

  for (uint8_t charge : {0x05, 0x09, 0x0C}) {
    const Prep ending = [charge](GameFixture &f) {
      f.wram8(0x7E003D, 0x00);
      f.wram8(0x7E005D, 0x13);
      f.wram8(0x7E0300, 0x02);
      f.wram8(0x7E037B, 0x01);
      f.wram8(0x7E003A, 0xC1);
      f.wram8(0x7E0050, 0x03);
      f.wram8(0x7E037A, 0x0E);
      f.wram8(0x7E003C, charge);
      f.wram8(0x7E037E, 0x01);  // the drag byte is left alone
    };
    native_call(fx, kState, ending);
    std::vector<std::pair<uint32_t, uint8_t>> expected = {
        {0x7E003D, 0xFF}, {0x7E005D, 0x00}, {0x7E0300, 0x00}, {0x7E037B, 0x00},
        {0x7E003A, 0x81}, {0x7E0050, 0x02}, {0x7E037A, 0x0A}};
    if (charge > 9) expected.push_back({0x7E003C, 0x09});
    fx.expect_wram_changes(expected);
    expect_same_as_interpreter(fx, kState, ending);
  }
}

TEST(GrapplingState, WhileTheHookFliesOnlyTheWallResponseRuns) {
  GameFixture fx;
  build(fx);
  const Prep flying = [](GameFixture &f) {
    hook(f, 4, 4, 0x00);
    hook(f, 2, 4, 0x00);
    f.wram8(0x7E003D, 0x00);
    f.wram16(0x7E0020, 0x0345);
    f.wram16(0x7E0022, 0x0178);
    f.wram8(0x7E0030, 0x02);
    f.wram8(0x7E0031, 0xFE);
  };
  native_call(fx, kState, flying);
  fx.expect_wram_changes({{0x7E003E, 0x45},
                          {0x7E003F, 0x78},
                          {0x7E0030, 0x00},
                          {0x7E0031, 0x00},
                          {callee_log::kCount, 1},
                          {callee_log::kIds, kCardinal}});
  expect_same_as_interpreter(fx, kState, flying);
}

// A dragging hook in slot 1 facing `dir` at (hy, hx) with the player at (py, px).
Prep dragging(uint8_t dir, uint16_t hy, uint16_t hx, uint16_t py, uint16_t px,
               const Prep &more = nullptr) {
  return [=](GameFixture &f) {
    hook(f, 1, 1, 0x01);
    f.wram8(0x7E0C5E + 1, 0x05);
    f.wram8(0x7E0C72 + 1, dir);
    f.wram8(0x7E0BFA + 1, uint8_t(hy));
    f.wram8(0x7E0C0E + 1, uint8_t(hy >> 8));
    f.wram8(0x7E0C04 + 1, uint8_t(hx));
    f.wram8(0x7E0C18 + 1, uint8_t(hx >> 8));
    f.wram16(0x7E0020, py);
    f.wram16(0x7E0022, px);
    f.wram8(0x7E0029, 0x44);  // the height speed survives the X speed store
    f.wram8(0x7E02F5, 0x01);
    f.wram8(0x7E003D, 0x03);
    if (more) more(f);
  };
}

TEST(GrapplingState, DragSpeedsFollowTheDistanceOnEachAxis) {
  GameFixture fx;
  build(fx);
  struct Case {
    uint8_t dir;
    uint16_t hy, hx, py, px;
    uint8_t ySpeed, xSpeed;
  };
  // Direction 0: target 8 below the hook; direction 2: 6 left of it; 3: 6 right.
  const Case cases[] = {
      {0, 0x0100, 0x0200, 0x0120, 0x0200, 0xD0, 0x00},  // far above: Y only
      {0, 0x0100, 0x0200, 0x0109, 0x0200, 0x00, 0x00},  // 1 below the target: arrived
      {0, 0x0100, 0x0200, 0x0107, 0x0201, 0x00, 0x00},  // 1 above, 1 right: arrived
      {0, 0x0100, 0x0200, 0x0106, 0x0200, 0xD0, 0x00},  // 2 above the target
      {2, 0x0100, 0x0200, 0x0100, 0x0210, 0x00, 0xD0},  // far right of it: X only
      {3, 0x0100, 0x0200, 0x0101, 0x01F0, 0x00, 0x30},  // Y within 1, X far
      {3, 0x0FF0, 0x0000, 0x0FE0, 0xFFF0, 0x00, 0x30},  // X across the 16-bit wrap
  };
  for (const Case &c : cases) {
    const Prep s = dragging(c.dir, c.hy, c.hx, c.py, c.px);
    native_call(fx, kState, s);
    const bool arrived = c.ySpeed == 0 && c.xSpeed == 0;
    EXPECT_EQ(fx.wram8(0x7E0C5F), 4);
    EXPECT_EQ(fx.wram8(0x7E0029), 0x44);
    EXPECT_EQ(fx.wram8(0x7E02F5), 0);
    if (arrived) {
      EXPECT_EQ(fx.wram8(0x7E0C4B), 0) << "hook removed";
      EXPECT_EQ(fx.wram8(0x7E005D), 0);
    } else {
      EXPECT_EQ(fx.wram8(0x7E0027), c.ySpeed);
      EXPECT_EQ(fx.wram8(0x7E0028), c.xSpeed);
      EXPECT_EQ(fx.wram8(0x7E1FF3), 0x05) << "tile detection with Y = 5";
      EXPECT_EQ(fx.wram8(0x7E0C4B), 0x1F);
    }
    expect_same_as_interpreter(fx, kState, s);
  }
}

TEST(GrapplingState, DragSoundsAndTheIndoorFlip) {
  GameFixture fx;
  build(fx);
  struct Case {
    const char *what;
    Prep more;
    uint8_t ground, sound;  // sound 0: none
  };
  const Case cases[] = {
      {"deep tile with permission", [](GameFixture &f) { f.wram8(0x7E0357, 0x01); }, 2, 0x1A},
      {"deep tile refused",
       [](GameFixture &f) {
         f.wram8(0x7E0357, 0x01);
         f.wram8(0x7E1FF1, 0x01);
       },
       2, 0},
      {"grass", [](GameFixture &f) { f.wram8(0x7E0341, 0x01); }, 1, 0x1C},
      {"grass in area $70",
       [](GameFixture &f) {
         f.wram8(0x7E0359, 0x03);
         f.wram8(0x7E008A, 0x70);
       },
       1, 0x1B},
      {"drag bit 1 set", [](GameFixture &f) {
         f.wram8(0x7E0359, 0x01);
         f.wram8(0x7E037E, 0x03);
       }, 0, 0},
      {"indoor flip due",
       [](GameFixture &f) {
         f.wram8(0x7E001B, 0x01);
         f.wram8(0x7E036D, 0x10);
         f.wram8(0x7E03F9, 0x00);
         f.wram8(0x7E0341, 0x01);
       },
       0, 0},
      {"indoor flip counting",
       [](GameFixture &f) {
         f.wram8(0x7E001B, 0x01);
         f.wram8(0x7E036E, 0x01);
         f.wram8(0x7E03F9, 0x02);
         f.wram8(0x7E0341, 0x01);
       },
       1, 0x1C},
      {"outdoors never flips",
       [](GameFixture &f) {
         f.wram8(0x7E036D, 0x11);
         f.wram8(0x7E03F9, 0x00);
       },
       0, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    const Prep s = dragging(0, 0x0100, 0x0200, 0x0140, 0x0200, c.more);
    native_call(fx, kState, s);
    EXPECT_EQ(fx.wram8(0x7E0351), c.ground);
    const std::vector<uint8_t> log = callee_log::logged(fx);
    const bool sounded = std::find(log.begin(), log.end(), kSound) != log.end();
    EXPECT_EQ(sounded, c.sound != 0);
    if (c.sound) {
      EXPECT_EQ(fx.wram8(0x7E1FF2), c.sound);
    }
    EXPECT_EQ(log.back(), kCamera);
    expect_same_as_interpreter(fx, kState, s);
  }
  // The flip: the countdown restarts at 3 and bit 1 of the drag byte flips.
  native_call(fx, kState, dragging(0, 0x0100, 0x0200, 0x0140, 0x0200, cases[5].more));
  EXPECT_EQ(fx.wram8(0x7E03F9), 0x03);
  EXPECT_EQ(fx.wram8(0x7E037E), 0x03);
  native_call(fx, kState, dragging(0, 0x0100, 0x0200, 0x0140, 0x0200, cases[6].more));
  EXPECT_EQ(fx.wram8(0x7E03F9), 0x01);
  EXPECT_EQ(fx.wram8(0x7E037E), 0x01);
}

TEST(GrapplingState, ArrivalLandsOnGroundWaterOrPit) {
  GameFixture fx;
  build(fx);
  // The extension count runs out: arrival although the target is far.
  const auto arrival = [](const Prep &more) {
    return dragging(0, 0x0100, 0x0200, 0x0140, 0x0200, [more](GameFixture &f) {
      f.wram8(0x7E0C5F, 0x00);
      f.wram8(0x7E005D, 0x13);
      f.wram8(0x7E02D3, 0x21);
      f.wram8(0x7E003A, 0x40);
      f.wram8(0x7E0050, 0x01);
      f.wram8(0x7E037A, 0x04);
      f.wram8(0x7E037B, 0x01);
      f.wram8(0x7E003C, 0x0C);
      f.wram8(0x7E0026, 0x06);
      f.wram8(0x7E0308, 0x01);
      if (more) more(f);
    });
  };
  // Ordinary ground: previous position, collision, camera; the charge stays.
  const Prep ground = arrival(nullptr);
  native_call(fx, kState, ground);
  EXPECT_EQ(fx.wram8(0x7E0C4B), 0);
  EXPECT_EQ(fx.wram8(0x7E0C5F), 0);
  EXPECT_EQ(fx.wram8(0x7E02D1), 0x21);
  EXPECT_EQ(fx.wram8(0x7E005D), 0x00);
  EXPECT_EQ(fx.wram8(0x7E037E), 0x00);
  EXPECT_EQ(fx.wram8(0x7E003A), 0x00);
  EXPECT_EQ(fx.wram8(0x7E0050), 0x00);
  EXPECT_EQ(fx.wram8(0x7E037A), 0x00);
  EXPECT_EQ(fx.wram8(0x7E037B), 0x00);
  EXPECT_EQ(fx.wram8(0x7E003C), 0x0C);
  EXPECT_EQ(fx.wram8(0x7E003E), 0x40);
  EXPECT_EQ(fx.wram8(0x7E0040), 0x01);
  EXPECT_EQ(fx.wram8(0x7E0041), 0x02);
  EXPECT_EQ(callee_log::logged(fx), (std::vector<uint8_t>{kNearby, kCardinal, kCamera}));
  expect_same_as_interpreter(fx, kState, ground);

  // Deep water, indoors: swimming with a splash, the cape off, layer 1.
  const Prep water = arrival([](GameFixture &f) {
    f.wram8(0x7E0341, 0x02);
    f.wram8(0x7E001B, 0x01);
  });
  native_call(fx, kState, water);
  EXPECT_EQ(fx.wram8(0x7E005D), 0x04);
  EXPECT_EQ(fx.wram8(0x7E0345), 0x01);
  EXPECT_EQ(fx.wram8(0x7E0340), 0x06);
  EXPECT_EQ(fx.wram8(0x7E0308), 0x00);
  EXPECT_EQ(fx.wram8(0x7E00EE), 0x01);
  EXPECT_EQ(fx.wram8(0x7E003C), 0x09);
  EXPECT_EQ(fx.wram8(0x7E1FF4), 0x15);
  EXPECT_EQ(callee_log::logged(fx),
            (std::vector<uint8_t>{kNearby, kResetSwim, kSplash, kUnequipCape}));
  expect_same_as_interpreter(fx, kState, water);

  // Already in deep water: no splash; a pit below still takes over.
  const Prep pit = arrival([](GameFixture &f) {
    f.wram8(0x7E0341, 0x0F);
    f.wram8(0x7E0345, 0x01);
    f.wram8(0x7E0059, 0x14);
  });
  native_call(fx, kState, pit);
  EXPECT_EQ(fx.wram8(0x7E005D), 0x01);
  EXPECT_EQ(fx.wram8(0x7E005C), 0x09);
  EXPECT_EQ(fx.wram8(0x7E005B), 0x01);
  EXPECT_EQ(fx.wram8(0x7E003C), 0x09);
  EXPECT_EQ(callee_log::logged(fx), (std::vector<uint8_t>{kNearby}));
  expect_same_as_interpreter(fx, kState, pit);
}

TEST(GrapplingState, FloorCrossingByTheRoomLayerKind) {
  GameFixture fx;
  build(fx);
  struct Case {
    uint8_t kind, room, roomVar, layer;
  };
  const Case cases[] = {{0x00, 0x47, 0x37, 0x00}, {0x02, 0x37, 0x99, 0x01}, {0x01, 0x37, 0x99, 0x00}};
  for (const Case &c : cases) {
    const Prep s = dragging(0, 0x0100, 0x0200, 0x0108, 0x0200, [c](GameFixture &f) {
      f.wram8(0x7E03A4 + 1, 0x01);
      f.wram8(0x7E044A, c.kind);
      f.wram8(0x7E00A0, 0x37);
      f.wram8(0x7E048E, 0x99);
      f.wram8(0x7E00EE, 0x01);
      f.wram8(0x7E00A4, 0x02);
      f.wram8(0x7E0476, 0x01);
    });
    native_call(fx, kState, s);
    EXPECT_EQ(fx.wram8(0x7E00A4), 0x01);
    EXPECT_EQ(fx.wram8(0x7E0476), 0x00);
    EXPECT_EQ(fx.wram8(0x7E00A0), c.room);
    EXPECT_EQ(fx.wram8(0x7E048E), c.roomVar);
    EXPECT_EQ(fx.wram8(0x7E00EE), c.layer);
    EXPECT_EQ(callee_log::logged(fx), (std::vector<uint8_t>{kQuadrants, kNearby, kCardinal, kCamera}));
    expect_same_as_interpreter(fx, kState, s);
  }
}

}  // namespace
