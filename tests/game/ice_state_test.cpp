// The ice state: floor layer and $034E from the tiles, the four-frame
// animation toggle, the held directions and the recoil speeds they set;
// natively and against the interpreter running the same instructions, with
// stand-ins for the tile probes (they copy invented flag bytes), the walking
// animation and the recoil state.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/asm816.h"
#include "support/callee_log.h"
#include "support/game_fixture.h"

int RuzaState_OnIce_M1X1(CpuState *cpu);

namespace {

using callee_log::Ret;
using Changes = std::vector<std::pair<uint32_t, uint8_t>>;

constexpr uint32_t kOnIce = 0x078872;
constexpr uint8_t kIdFeetProbe = 1, kIdTileDetect = 2, kIdAnimation = 3, kIdRecoil = 4;
// The probe stand-ins copy these bytes into the flag bytes and record the
// layer (feet probe) or Y (tile detection) they saw.
constexpr uint32_t kFeetFlags = 0x7E1F60, kMainFlags = 0x7E1F61, kSeenLayer = 0x7E1F62,
                   kSeenY = 0x7E1F63;

const DispatchEntry kRows[] = {
    {kOnIce, {nullptr, nullptr, nullptr, RuzaState_OnIce_M1X1}, 0},
};

// $07:8872-$07:8925.
const char *kOnIceSource = R"(
        LDA $1B
        BNE indoors
        BRL outdoors
indoors: LDX #$00
        LDA $EE
        BEQ settled
        STZ $EE
        JSR $CF7E
        LDX #$00
        LDA #$01
        STA $EE
        LDA $034C
        AND #$03
        CMP #$03
        BEQ settled
        LDX #$01
settled: STX $034E
animate: DEC $3D
        BPL dirs
        LDA #$03
        STA $3D
        LDA $0300
        EOR #$01
        STA $0300
dirs:   LDA $F0
        AND #$0F
        BNE held
        STA $30
        STA $31
        STA $67
        STA $26
        STZ $2E
        BRA speeds
held:   STA $67
        CMP $26
        BEQ same
        STZ $2A
        STZ $2B
        STZ $6B
same:   STA $26
speeds: LDX #$10
        LDA $67
        AND #$0F
        BEQ anim
        AND #$0C
        BEQ magn
        LDA $67
        AND #$03
        BEQ magn
        LDX #$0A
magn:   STX $00
        LDA $67
        AND #$0C
        BEQ xaxis
        AND #$08
        BEQ yspeed
        TXA
        EOR #$FF
        INC A
        TAX
yspeed: STX $27
xaxis:  LDX $00
        LDA $67
        AND #$03
        BEQ anim
        AND #$02
        BEQ xspeed
        TXA
        EOR #$FF
        INC A
        TAX
xspeed: STX $28
anim:   JSL $07E6A6
        BRL $86B5
outdoors: LDY #$00
        JSR $D077
        LDA $035B
        AND #$01
        BEQ zero
        LDA #$02
        STA $EE
        BRA ground
zero:   STZ $00EE
ground: LDA #$01
        STA $034E
        BRL animate
)";

class IceState : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(kOnIce, kOnIceSource);
    fx_.code(0x07CF7E, callee_log::stub(kIdFeetProbe, Ret::Rts,
                                        "LDA $EE\nSTA $1F62\nLDA $1F60\nSTA $034C\n"));
    fx_.code(0x07D077,
             callee_log::stub(kIdTileDetect, Ret::Rts, "STY $1F63\nLDA $1F61\nSTA $035B\n"));
    fx_.code(0x07E6A6, callee_log::stub(kIdAnimation, Ret::Rtl));
    fx_.code(0x0786B5, callee_log::stub(kIdRecoil, Ret::Rts));
    fx_.start(kRows, 1);
  }
  struct Frame {
    uint8_t indoors = 0, layer = 0, feet = 0, main = 0;
    uint8_t timer = 2, joypad = 0, last = 0;
  };
  static void base(GameFixture &f, const Frame &s) {
    f.cpu().DB = 0x07;
    f.wram8(0x7E001B, s.indoors);
    f.wram8(0x7E00EE, s.layer);
    f.wram8(kFeetFlags, s.feet);
    f.wram8(kMainFlags, s.main);
    f.wram8(0x7E003D, s.timer);
    f.wram8(0x7E0300, 0x40);
    f.wram8(0x7E00F0, s.joypad);
    f.wram8(0x7E0026, s.last);
    f.wram8(0x7E0027, 0x33);  // speeds from an earlier frame
    f.wram8(0x7E0028, 0x44);
    for (uint32_t a : {0x7E0030u, 0x7E0031u, 0x7E002Eu, 0x7E002Au, 0x7E002Bu, 0x7E006Bu})
      f.wram8(a, 0x77);
  }
  GameFixture fx_;
};

TEST_F(IceState, AssembledLayoutMeetsTheFixedAddresses) {
  Asm816 a(kOnIce);
  ASSERT_TRUE(a.assemble(kOnIceSource) && a.finish()) << a.error();
  EXPECT_EQ(a.label("indoors"), 0x078879u);
  EXPECT_EQ(a.label("settled"), 0x078895u);
  EXPECT_EQ(a.label("dirs"), 0x0788A8u);
  EXPECT_EQ(a.label("held"), 0x0788BAu);
  EXPECT_EQ(a.label("speeds"), 0x0788C8u);
  EXPECT_EQ(a.label("magn"), 0x0788DCu);
  EXPECT_EQ(a.label("xaxis"), 0x0788EFu);
  EXPECT_EQ(a.label("xspeed"), 0x078900u);
  EXPECT_EQ(a.label("anim"), 0x078902u);
  EXPECT_EQ(a.label("outdoors"), 0x078909u);
  EXPECT_EQ(a.label("zero"), 0x07891Bu);
  EXPECT_EQ(a.pc(), 0x078926u);
}

// Floor layer and $034E: indoors from the feet probe (run on layer 0 when the
// layer was not 0), outdoors from the full tile detection.
TEST_F(IceState, LayerFromTheTiles) {
  const struct {
    const char *name;
    Frame s;
    std::vector<uint8_t> calls;
    uint8_t layer, flag034e;
  } cases[] = {
      {"outdoors on $48/$4A tiles", {0, 0, 0, 0x01}, {kIdTileDetect, kIdAnimation, kIdRecoil}, 2, 1},
      {"outdoors elsewhere", {0, 2, 0, 0x06}, {kIdTileDetect, kIdAnimation, kIdRecoil}, 0, 1},
      {"indoors on layer 0: no probe", {1, 0, 0x03, 0}, {kIdAnimation, kIdRecoil}, 0, 0},
      {"indoors, both points on $1C", {1, 1, 0x07, 0}, {kIdFeetProbe, kIdAnimation, kIdRecoil}, 1, 0},
      {"indoors, one point on $1C", {1, 2, 0x05, 0}, {kIdFeetProbe, kIdAnimation, kIdRecoil}, 1, 1},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    fx_.start(kRows, 1);
    base(fx_, c.s);
    callee_log::Writes want;
    want.log(c.calls).byte(0x7E00EE, c.layer).byte(0x7E034E, c.flag034e);
    want.byte(0x7E003D, 0x01);
    if (c.s.indoors == 0) want.byte(0x7E035B, c.s.main).byte(kSeenY, 0x00);
    if (c.s.indoors && c.s.layer) want.byte(0x7E034C, c.s.feet).byte(kSeenLayer, 0x00);
    // No direction held: the deltas, direction bytes and step cleared.
    for (uint32_t a : {0x7E0030u, 0x7E0031u, 0x7E002Eu, 0x7E0067u, 0x7E0026u}) want.byte(a, 0x00);
    const Changes changes = want.changes(fx_);
    fx_.call(kOnIce, kM1X1);
    fx_.expect_wram_changes(changes);
  }
}

// Recoil speeds by the held nibble; an axis not held keeps its speed.
TEST_F(IceState, HeldDirectionsSetTheRecoilSpeeds) {
  const struct {
    uint8_t joypad;
    uint8_t y, x;
  } cases[] = {
      {0x00, 0x33, 0x44}, {0x01, 0x33, 0x10}, {0x02, 0x33, 0xF0}, {0x04, 0x10, 0x44},
      {0x08, 0xF0, 0x44}, {0x0A, 0xF6, 0xF6}, {0x05, 0x0A, 0x0A}, {0x0C, 0xF0, 0x44},
      {0xF9, 0xF6, 0x0A},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(int(c.joypad));
    fx_.start(kRows, 1);
    base(fx_, {1, 0, 0, 0, 2, c.joypad, 0x00});
    fx_.call(kOnIce, kM1X1);
    EXPECT_EQ(fx_.wram8(0x7E0027), c.y);
    EXPECT_EQ(fx_.wram8(0x7E0028), c.x);
    EXPECT_EQ(fx_.wram8(0x7E0067), c.joypad & 0x0F);
    EXPECT_EQ(fx_.wram8(0x7E0026), c.joypad & 0x0F);
  }
}

TEST_F(IceState, SameDirectionKeepsTheFractions) {
  for (uint8_t last : {0x01, 0x02}) {
    fx_.start(kRows, 1);
    base(fx_, {1, 0, 0, 0, 0, 0x01, last});
    fx_.call(kOnIce, kM1X1);
    const uint8_t kept = last == 0x01 ? 0x77 : 0x00;
    EXPECT_EQ(fx_.wram8(0x7E002A), kept);
    EXPECT_EQ(fx_.wram8(0x7E002B), kept);
    EXPECT_EQ(fx_.wram8(0x7E006B), kept);
    EXPECT_EQ(fx_.wram8(0x7E003D), 0x03);  // the timer ran out: reloaded
    EXPECT_EQ(fx_.wram8(0x7E0300), 0x41);  // and the animation bit toggled
  }
}

TEST_F(IceState, MatchesTheInterpreter) {
  const Frame cases[] = {
      {0, 0, 0, 0x01, 0, 0x05, 0x05}, {0, 1, 0, 0x00, 2, 0x0A, 0x00},
      {1, 0, 0, 0, 1, 0x00, 0x04},    {1, 1, 0x03, 0, 0, 0x08, 0x02},
      {1, 3, 0x01, 0, 5, 0x06, 0x06},
  };
  for (const auto &s : cases) {
    const auto set_up = [=](GameFixture &f) { base(f, s); };
    EXPECT_EQ(fx_.compare_with_interpreter(kOnIce, kM1X1, set_up), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

}  // namespace
