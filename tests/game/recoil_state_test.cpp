// The recoil state and the recoil timer: bounces and the deep-water
// touch-down, the timer, the landing with its state choice, sounds, splash,
// deep water and floor layer, the movement delay, the collision steps and the
// pit test; natively and against the interpreter running the same
// instructions, with logging stand-ins for every callee (some of them copy
// invented bytes into the flags their callers read).
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/asm816.h"
#include "support/callee_log.h"
#include "support/game_fixture.h"

int RuzaState_Recoil_M1X1(CpuState *cpu);
int Ruza_HandleRecoilAndTimer_M1X1(CpuState *cpu);

namespace {

using callee_log::Ret;

constexpr uint32_t kRecoil = 0x0786B5, kTimer = 0x078711;
enum : uint8_t {
  kIdGravity = 1,
  kIdTileDetect,
  kIdDeepWater,
  kIdResetSword,
  kIdSplash,
  kIdRecoiling,
  kIdLandingState,
  kIdSound,
  kIdCapeOff,
  kIdLayerChange,
  kIdFlag67,
  kIdDiagonal,
  kIdMove,
  kIdCardinal,
  kIdCamera,
  kIdNearby,
};
// Bytes the stand-ins copy: tile flags $0341/$0357/$0359, the state the
// landing chooses, the direction bits after the diagonal collision, the pit
// bits; and the list of sounds played.
constexpr uint32_t kFlags0341 = 0x7E1F60, kFlags0357 = 0x7E1F61, kFlags0359 = 0x7E1F62,
                   kLandingState = 0x7E1F63, kBits67 = 0x7E1F64, kBits59 = 0x7E1F65;
constexpr uint32_t kSoundCount = 0x7E1F7F, kSounds = 0x7E1F80;

const DispatchEntry kRows[] = {
    {kRecoil, {nullptr, nullptr, nullptr, RuzaState_Recoil_M1X1}, 0},
    {kTimer, {nullptr, nullptr, nullptr, Ruza_HandleRecoilAndTimer_M1X1}, 0},
};

// $07:86B5-$07:8871.
const char *kRecoilSource = R"(
        LDA $20
        STA $3E
        LDA $21
        STA $40
        LDA $22
        STA $3F
        LDA $23
        STA $41
        JSR $8926
        STZ $50
        STZ $0351
        LDA $24
        BPL timer
        LDA $29
        BPL timer
        LDY #$05
        JSR $D077
        LDA $0341
        AND #$01
        BEQ bounce
        LDA #$04
        STA $5D
        JSR $8C44
        JSR $9D84
        LDA #$15
        LDY #$00
        JSL $0998FC
        JMP floor
bounce: INC $02C6
        LDA $02C6
        CMP #$04
        BEQ last
        TAX
        LDA $02C7
halve:  LSR A
        DEX
        BNE halve
        STA $29
        BNE timer
last:   LDA #$03
        STA $02C6
timer:  STZ $68
        STZ $69
        STZ $6A
        JSR $E1BE
        DEC $46
        LDA $46
        BEQ ranout
tomove: JMP delay
ranout: INC A
        STA $46
        LDA $24
        AND #$FE
        BEQ falling
        BPL tomove
falling: LDA $29
        BPL tomove
        LDA $4D
        BNE landing
        JMP tclear
landing: STZ $037B
        LDA $5D
        STA $72
        LDA $5D
        CMP #$06
        BEQ next
        STZ $3C
        STZ $3A
        STZ $3D
        STZ $79
next:   JSR $8F1D
        LDA $02E0
        BEQ s21
        LDA $0345
        BEQ s21
        JMP clears
s21:    LDA $02F8
        BEQ bystate
        STZ $02F8
        BRA play21
bystate: LDA $72
        CMP #$02
        BEQ swim
        LDA $5D
        CMP #$04
        BEQ swim
play21: LDA #$21
        JSR $8028
swim:   LDY $5D
        CPY #$04
        BNE tiles
        JSR $AE54
        LDA $1B
        BEQ splash
        LDA $72
        CMP #$02
        BEQ splash
        LDA $7EF356
        BEQ splash
        LDA #$01
        STA $EE
splash: LDA #$15
        LDY #$00
        JSL $0998FC
tiles:  LDY #$00
        JSR $D077
        LDA $0357
        AND #$01
        BEQ t359
        LDA #$1A
        JSR $8028
t359:   LDA $0359
        AND #$01
        BEQ deep
        LDA $012E
        CMP #$24
        BEQ deep
        LDA #$1C
        JSR $8028
deep:   LDA $0341
        AND #$01
        BEQ floor
        LDA #$04
        STA $5D
        JSR $8C44
        JSR $9D84
        LDA #$15
        LDY #$00
        JSL $0998FC
floor:  LDA $EE
        CMP #$02
        BNE lchange
        STZ $EE
lchange: LDA $047A
        BEQ clears
        JSL $01FF05
clears: STZ $24
        STZ $25
        STZ $4D
        STZ $5E
        STZ $50
        STZ $0301
        STZ $037A
        STZ $0300
        STZ $037B
        STZ $0360
        STZ $27
        STZ $28
tclear: STZ $2E
        STZ $46
delay:  LDA $5D
        CMP #$05
        BEQ movement
        LDA $46
        CMP #$21
        BCC movement
        DEC $02C5
        BPL collide
        LSR A
        LSR A
        LSR A
        LSR A
        STA $02C5
movement: JSR $92A0
        LDA $5D
        CMP #$06
        BEQ move
        JSR $B64F
        LDA $67
        AND #$03
        BNE ybits
        STZ $28
ybits:  LDA $67
        AND #$0C
        BNE move
        STZ $27
move:   JSL $07E370
collide: LDA $5D
        CMP #$06
        BEQ camera
        JSR $B7C7
        STZ $0302
camera: JSR $E8F0
        LDA $24
        BEQ pit
        CMP #$E0
        BCC done
pit:    JSR $CF12
        LDA $59
        AND #$0F
        CMP #$0F
        BNE done
        LDA #$01
        STA $5D
        LDA #$04
        STA $5E
done:   STZ $25
        RTS
)";

class Recoil : public ::testing::Test {
 protected:
  void SetUp() override {
    using callee_log::stub;
    fx_.code(kRecoil, kRecoilSource);
    fx_.code(0x078926, stub(kIdGravity, Ret::Rts));
    fx_.code(0x07D077, stub(kIdTileDetect, Ret::Rts,
                            "LDA $1F60\nSTA $0341\nLDA $1F61\nSTA $0357\nLDA $1F62\nSTA $0359\n"));
    fx_.code(0x078C44, stub(kIdDeepWater, Ret::Rts));
    fx_.code(0x079D84, stub(kIdResetSword, Ret::Rts));
    fx_.code(0x0998FC, stub(kIdSplash, Ret::Rtl));
    fx_.code(0x07E1BE, stub(kIdRecoiling, Ret::Rts));
    fx_.code(0x078F1D, stub(kIdLandingState, Ret::Rts, "LDA $1F63\nSTA $5D\n"));
    fx_.code(0x078028, stub(kIdSound, Ret::Rts, "LDX $1F7F\nSTA $1F80,X\nINC $1F7F\n"));
    fx_.code(0x07AE54, stub(kIdCapeOff, Ret::Rts));
    fx_.code(0x01FF05, stub(kIdLayerChange, Ret::Rtl));
    fx_.code(0x0792A0, stub(kIdFlag67, Ret::Rts));
    fx_.code(0x07B64F, stub(kIdDiagonal, Ret::Rts, "LDA $1F64\nSTA $67\n"));
    fx_.code(0x07E370, stub(kIdMove, Ret::Rtl, "LDA #$77\nSTA $25\n"));
    fx_.code(0x07B7C7, stub(kIdCardinal, Ret::Rts));
    fx_.code(0x07E8F0, stub(kIdCamera, Ret::Rts));
    fx_.code(0x07CF12, stub(kIdNearby, Ret::Rts, "LDA $1F65\nSTA $59\n"));
    fx_.start(kRows, 2);
  }
  struct Frame {
    uint8_t state = 0x02, timer = 0x05, z = 0x00, zspeed = 0x00, aux = 0x01;
    uint8_t bunny = 0, deep = 0, landing = 0x00, flags341 = 0, flags357 = 0, flags359 = 0;
    uint8_t bounces = 0, zstart = 0x40, delay = 0, dirs = 0x0F, pit = 0, layer = 0;
    uint8_t indoors = 0, swim = 0, f8 = 0, sfx = 0, layerChange = 0;
  };
  static void base(GameFixture &f, const Frame &s) {
    f.cpu().DB = 0x07;
    f.wram16(0x7E0020, 0x1234);
    f.wram16(0x7E0022, 0x5678);
    f.wram8(0x7E005D, s.state);
    f.wram8(0x7E0046, s.timer);
    f.wram8(0x7E0024, s.z);
    f.wram8(0x7E0025, 0x00);
    f.wram8(0x7E0029, s.zspeed);
    f.wram8(0x7E004D, s.aux);
    f.wram8(0x7E02E0, s.bunny);
    f.wram8(0x7E0345, s.deep);
    f.wram8(kLandingState, s.landing);
    f.wram8(kFlags0341, s.flags341);
    f.wram8(kFlags0357, s.flags357);
    f.wram8(kFlags0359, s.flags359);
    f.wram8(0x7E02C6, s.bounces);
    f.wram8(0x7E02C7, s.zstart);
    f.wram8(0x7E02C5, s.delay);
    f.wram8(kBits67, s.dirs);
    f.wram8(kBits59, s.pit);
    f.wram8(0x7E00EE, s.layer);
    f.wram8(0x7E001B, s.indoors);
    f.wram8(0x7EF356, s.swim);
    f.wram8(0x7E02F8, s.f8);
    f.wram8(0x7E012E, s.sfx);
    f.wram8(0x7E047A, s.layerChange);
    f.wram8(0x7E0027, 0x11);
    f.wram8(0x7E0028, 0x22);
    for (uint32_t a : {0x7E003Au, 0x7E003Cu, 0x7E003Du, 0x7E0079u, 0x7E0050u, 0x7E0351u,
                       0x7E037Bu, 0x7E0301u, 0x7E0302u, 0x7E0360u, 0x7E005Eu, 0x7E002Eu})
      f.wram8(a, 0x01);
  }
  std::vector<uint8_t> sounds() const {
    std::vector<uint8_t> out;
    for (uint8_t i = 0; i < fx_.wram8(kSoundCount); i++) out.push_back(fx_.wram8(kSounds + i));
    return out;
  }
  GameFixture fx_;
};

TEST_F(Recoil, AssembledLayoutMeetsTheFixedAddresses) {
  Asm816 a(kRecoil);
  ASSERT_TRUE(a.assemble(kRecoilSource) && a.finish()) << a.error();
  const std::pair<const char *, uint32_t> labels[] = {
      {"bounce", 0x0786F6}, {"halve", 0x078704},  {"last", 0x07870C},    {"timer", 0x078711},
      {"tomove", 0x078720}, {"ranout", 0x078723}, {"falling", 0x07872E}, {"landing", 0x078739},
      {"next", 0x07874E},   {"s21", 0x07875E},    {"bystate", 0x078768}, {"play21", 0x078774},
      {"swim", 0x078779},   {"splash", 0x078796}, {"tiles", 0x07879E},   {"t359", 0x0787AF},
      {"deep", 0x0787C2},   {"floor", 0x0787DB},  {"lchange", 0x0787E3}, {"clears", 0x0787EC},
      {"tclear", 0x078809}, {"delay", 0x07880D},  {"movement", 0x078825}, {"ybits", 0x078839},
      {"move", 0x078841},   {"collide", 0x078845}, {"camera", 0x078851}, {"pit", 0x07885C},
      {"done", 0x07886F},
  };
  for (const auto &[name, addr] : labels) EXPECT_EQ(a.label(name), addr) << name;
  EXPECT_EQ(a.pc(), 0x078872u);
}

// Touch-downs of the recoil state: the bounce speed is the start speed shifted
// right once per touch-down counted. The branch after storing it tests the Z
// flag of the shift loop's DEX, which is always set there, so every bounce also
// sets the counter to 3 and the next touch-down ends the bouncing.
TEST_F(Recoil, BouncesWithSmallerSpeeds) {
  const struct {
    uint8_t bounces, zstart;
    uint8_t count, zspeed;
  } cases[] = {
      {0x00, 0x40, 0x03, 0x20}, {0x01, 0x40, 0x03, 0x10}, {0x02, 0x40, 0x03, 0x08},
      {0x03, 0x40, 0x03, 0xFF}, {0x02, 0x04, 0x03, 0x00}, {0xFF, 0x40, 0x03, 0x00},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(int(c.bounces));
    fx_.start(kRows, 2);
    Frame s;
    s.z = 0xFF;
    s.zspeed = 0xFF;
    s.bounces = c.bounces;
    s.zstart = c.zstart;
    s.timer = 0x10;
    base(fx_, s);
    fx_.call(kRecoil, kM1X1);
    EXPECT_EQ(fx_.wram8(0x7E02C6), c.count);
    EXPECT_EQ(fx_.wram8(0x7E0029), c.zspeed);
    EXPECT_EQ(fx_.wram8(0x7E005D), 0x02);
    EXPECT_EQ(fx_.wram8(0x7E0025), 0x00);  // cleared after the move wrote $77
    EXPECT_EQ(fx_.wram16(0x7E003E), 0x7834);
    EXPECT_EQ(fx_.wram16(0x7E0040), 0x5612);
  }
}

TEST_F(Recoil, DeepWaterTouchDownSwimsAtOnce) {
  Frame s;
  s.z = 0xFF;
  s.zspeed = 0xFF;
  s.flags341 = 0x01;
  s.layer = 0x02;
  s.timer = 0x10;
  base(fx_, s);
  fx_.call(kRecoil, kM1X1);
  EXPECT_EQ(callee_log::logged(fx_),
            (std::vector<uint8_t>{kIdGravity, kIdTileDetect, kIdDeepWater, kIdResetSword, kIdSplash,
                                  kIdFlag67, kIdDiagonal, kIdMove, kIdCardinal, kIdCamera,
                                  kIdNearby}));
  EXPECT_EQ(fx_.wram8(0x7E005D), 0x04);
  EXPECT_EQ(fx_.wram8(0x7E00EE), 0x00);
  EXPECT_EQ(fx_.wram8(0x7E0046), 0x00);
  EXPECT_EQ(fx_.wram8(0x7E004D), 0x00);
  EXPECT_EQ(fx_.wram8(0x7E02C6), 0x00);  // no bounce counted
}

// The landing: sounds, splash and floor layer by the state chosen.
TEST_F(Recoil, LandingPlaysTheSoundsOfTheGround) {
  Frame s;
  s.timer = 0x01;
  s.z = 0x01;
  s.zspeed = 0xFF;
  s.landing = 0x00;
  s.flags357 = 0x01;
  s.flags359 = 0x01;
  s.f8 = 0x01;
  base(fx_, s);
  fx_.call(kTimer, kM1X1);
  EXPECT_EQ(sounds(), (std::vector<uint8_t>{0x21, 0x1A, 0x1C}));
  EXPECT_EQ(fx_.wram8(0x7E02F8), 0x00);
  for (uint32_t a : {0x7E0024u, 0x7E0025u, 0x7E0027u, 0x7E0028u, 0x7E0046u, 0x7E004Du, 0x7E003Au,
                     0x7E003Cu, 0x7E003Du, 0x7E0079u, 0x7E037Bu, 0x7E0301u, 0x7E0360u})
    EXPECT_EQ(fx_.wram8(a), 0x00) << std::hex << a;
  EXPECT_EQ(fx_.wram8(0x7E0072), 0x02);

  // Altitude 2 with the timer run out: no landing, the timer held at 1.
  fx_.start(kRows, 2);
  s.z = 0x02;
  base(fx_, s);
  fx_.call(kTimer, kM1X1);
  EXPECT_EQ(fx_.wram8(0x7E0046), 0x01);
  EXPECT_EQ(fx_.wram8(0x7E004D), 0x01);
  EXPECT_TRUE(sounds().empty());
}

TEST_F(Recoil, MatchesTheInterpreter) {
  std::vector<Frame> cases;
  Frame s;
  cases.push_back(s);  // timer running
  s.timer = 0x00;      // wraps to $FF: movement on delay frames only
  cases.push_back(s);
  s.delay = 0x80;
  cases.push_back(s);
  s = Frame();
  s.timer = 0x30;
  s.delay = 0x00;
  s.state = 0x05;  // ice: no delay
  cases.push_back(s);
  s = Frame();
  s.timer = 0x01;
  s.z = 0x00;
  s.zspeed = 0x80;
  s.landing = 0x04;
  s.indoors = 1;
  s.swim = 1;
  s.layerChange = 1;
  s.flags359 = 0x01;
  s.sfx = 0x24;
  cases.push_back(s);  // landing into swimming indoors
  s.state = 0x06;
  cases.push_back(s);  // the same from state 6
  s = Frame();
  s.timer = 0x01;
  s.z = 0x90;
  s.zspeed = 0xF0;
  s.bunny = 1;
  s.deep = 1;
  s.landing = 0x17;
  cases.push_back(s);  // a bunny in deep water: steps 9-12 skipped
  s.deep = 0;
  s.flags341 = 0x01;
  s.layer = 0x02;
  cases.push_back(s);  // a bunny on land, deep water under the tiles
  s = Frame();
  s.timer = 0x01;
  s.z = 0x00;
  s.zspeed = 0xFF;
  s.aux = 0;
  cases.push_back(s);  // no aux state: only the timer cleared
  s = Frame();
  s.z = 0xE5;
  s.pit = 0x0F;
  s.dirs = 0x00;
  cases.push_back(s);  // pit fall
  s.z = 0x10;
  cases.push_back(s);  // in the air: no pit probe
  for (uint32_t pc : {kTimer, kRecoil}) {
    for (const Frame &c : cases) {
      const auto set_up = [=](GameFixture &f) { base(f, c); };
      EXPECT_EQ(fx_.compare_with_interpreter(pc, kM1X1, set_up), "") << std::hex << pc;
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << std::hex << pc;
    }
  }
  // Touch-downs of the recoil state.
  for (uint8_t bounces : {0x00, 0x02, 0x03, 0xFF}) {
    for (uint8_t deep : {0x00, 0x01}) {
      Frame t;
      t.z = 0xFF;
      t.zspeed = 0xFF;
      t.bounces = bounces;
      t.flags341 = deep;
      t.layer = 0x02;
      t.layerChange = deep;
      const auto set_up = [=](GameFixture &f) { base(f, t); };
      EXPECT_EQ(fx_.compare_with_interpreter(kRecoil, kM1X1, set_up), "");
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    }
  }
}

}  // namespace
