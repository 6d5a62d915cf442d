// The player holding a big rock: a hit (zapped or knocked back), the input
// lock through the recoil timer, the direction input; natively and against the
// interpreter running the same instructions, with logging stand-ins for every
// callee.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/asm816.h"
#include "support/callee_log.h"
#include "support/game_fixture.h"

int RuzaState_HoldingBigRock_M1X1(CpuState *cpu);

namespace {

using callee_log::Ret;

constexpr uint32_t kBigRock = 0x078481;
enum : uint8_t { kIdResetSword = 1, kIdSound, kIdZapped, kIdRecoil, kIdTimer, kIdAPress, kIdAnim, kIdCamera };
constexpr uint32_t kSeenSound = 0x7E1F74;

const DispatchEntry kRows[] = {
    {kBigRock, {nullptr, nullptr, nullptr, RuzaState_HoldingBigRock_M1X1}, 0},
};

// $07:8481-$07:8559.
const char *kBigRockSource = R"(
        LDA $4D
        BEQ nothit
        STZ $0301
        STZ $037A
        STZ $020B
        STZ $0350
        STZ $030D
        STZ $030E
        STZ $030A
        STZ $3B
        STZ $0308
        STZ $0309
        STZ $0376
        STZ $48
        LDA $50
        AND #$FE
        STA $50
        STZ $25
        LDA $0360
        BEQ recoil
        JSR $9D84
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
recoil: LDA #$02
        STA $5D
        BRL $86B5
nothit: LDA #$FF
        STA $24
        STA $25
        STA $29
        STZ $02C6
        LDA $46
        BEQ abutton
        STZ $030D
        STZ $030E
        STZ $030A
        STZ $3B
        STZ $0308
        STZ $0309
        STZ $0376
        LDA $3A
        AND #$80
        BNE locked
        LDA $50
        AND #$FE
        STA $50
locked: BRL $8711
abutton: JSR $9BAA
        LDA $F0
        AND #$0F
        BNE held
        STZ $30
        STZ $31
        STZ $67
        STZ $26
        STZ $2E
        LDA $48
        AND #$F6
        STA $48
        LDX #$20
        STX $0371
        LDX #$13
        STX $0375
        BRA anim
held:   STA $67
        CMP $26
        BEQ same
        STZ $2A
        STZ $2B
        STZ $6B
        STZ $48
        LDX #$20
        STX $0371
        LDX #$13
        STX $0375
same:   STA $26
anim:   JSL $07E6A6
        STZ $0302
        JSR $E8F0
        RTS
)";

class BigRock : public ::testing::Test {
 protected:
  void SetUp() override {
    using callee_log::stub;
    fx_.code(kBigRock, kBigRockSource);
    fx_.code(0x079D84, stub(kIdResetSword, Ret::Rts));
    fx_.code(0x07802F, stub(kIdSound, Ret::Rts, "STA $1F74\n"));
    fx_.code(0x07996C, stub(kIdZapped, Ret::Rts));
    fx_.code(0x0786B5, stub(kIdRecoil, Ret::Rts));
    fx_.code(0x078711, stub(kIdTimer, Ret::Rts));
    fx_.code(0x079BAA, stub(kIdAPress, Ret::Rts));
    fx_.code(0x07E6A6, stub(kIdAnim, Ret::Rtl));
    fx_.code(0x07E8F0, stub(kIdCamera, Ret::Rts));
    fx_.start(kRows, 1);
  }
  struct Frame {
    uint8_t aux = 0, zap = 0, lock = 0, button = 0, joypad = 0, last = 0;
  };
  static void base(GameFixture &f, const Frame &s) {
    f.cpu().DB = 0x07;
    f.wram8(0x7E005D, 0x18);
    f.wram8(0x7E004D, s.aux);
    f.wram8(0x7E0360, s.zap);
    f.wram8(0x7E0046, s.lock);
    f.wram8(0x7E003A, s.button);
    f.wram8(0x7E00F0, s.joypad);
    f.wram8(0x7E0026, s.last);
    f.wram8(0x7E0050, 0x81);
    f.wram8(0x7E0067, 0x3F);
    f.wram8(0x7E0048, 0x0F);
    for (uint32_t a : {0x7E0301u, 0x7E037Au, 0x7E020Bu, 0x7E0350u, 0x7E030Du, 0x7E030Eu,
                       0x7E030Au, 0x7E003Bu, 0x7E0308u, 0x7E0309u, 0x7E0376u, 0x7E0025u,
                       0x7E0300u, 0x7E002Eu, 0x7E02C6u, 0x7E002Au, 0x7E002Bu, 0x7E006Bu,
                       0x7E0030u, 0x7E0031u, 0x7E0371u, 0x7E0375u})
      f.wram8(a, 0x09);
  }
  GameFixture fx_;
};

TEST_F(BigRock, AssembledLayoutMeetsTheFixedAddresses) {
  Asm816 a(kBigRock);
  ASSERT_TRUE(a.assemble(kBigRockSource) && a.finish()) << a.error();
  const std::pair<const char *, uint32_t> labels[] = {
      {"recoil", 0x0784D7}, {"nothit", 0x0784DE}, {"locked", 0x07850D}, {"abutton", 0x078510},
      {"held", 0x078535},   {"same", 0x07854D},   {"anim", 0x07854F},
  };
  for (const auto &[name, addr] : labels) EXPECT_EQ(a.label(name), addr) << name;
  EXPECT_EQ(a.pc(), 0x07855Au);
}

TEST_F(BigRock, HitLeavesTheStateZappedOrKnockedBack) {
  for (uint8_t zap : {0, 1}) {
    SCOPED_TRACE(int(zap));
    fx_.start(kRows, 1);
    Frame s;
    s.aux = 1;
    s.zap = zap;
    base(fx_, s);
    fx_.call(kBigRock, kM1X1);
    for (uint32_t a : {0x7E0301u, 0x7E037Au, 0x7E020Bu, 0x7E0350u, 0x7E030Du, 0x7E030Eu,
                       0x7E030Au, 0x7E003Bu, 0x7E0308u, 0x7E0309u, 0x7E0376u, 0x7E0048u,
                       0x7E0025u})
      EXPECT_EQ(fx_.wram8(a), 0x00) << std::hex << a;
    EXPECT_EQ(fx_.wram8(0x7E0050), 0x80);
    if (zap) {
      EXPECT_EQ(callee_log::logged(fx_), (std::vector<uint8_t>{kIdResetSword, kIdSound, kIdZapped}));
      EXPECT_EQ(fx_.wram8(0x7E005D), 0x07);
      EXPECT_EQ(fx_.wram8(0x7E037B), 0x01);
      EXPECT_EQ(fx_.wram8(0x7E003D), 0x02);
      EXPECT_EQ(fx_.wram8(0x7E0067), 0x30);
      EXPECT_EQ(fx_.wram8(kSeenSound), 0x2B);
    } else {
      EXPECT_EQ(callee_log::logged(fx_), (std::vector<uint8_t>{kIdRecoil}));
      EXPECT_EQ(fx_.wram8(0x7E005D), 0x02);
      EXPECT_EQ(fx_.wram8(0x7E0067), 0x3F);
      EXPECT_EQ(fx_.wram8(0x7E0300), 0x09);
    }
  }
}

TEST_F(BigRock, MatchesTheInterpreter) {
  const Frame cases[] = {
      {1, 0, 0, 0, 0, 0},    {1, 1, 0, 0, 0, 0},    {0, 0, 5, 0x80, 0, 0}, {0, 0, 5, 0x00, 0, 0},
      {0, 0, 0, 0, 0xF0, 0}, {0, 0, 0, 0, 0x05, 0x05}, {0, 0, 0, 0, 0x05, 0x00},
  };
  for (const Frame &c : cases) {
    const auto set_up = [=](GameFixture &f) { base(f, c); };
    EXPECT_EQ(fx_.compare_with_interpreter(kBigRock, kM1X1, set_up), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

// Input lock: the carry bytes cleared, bit 0 of $50 kept only with bit 7 of
// $3A, and the recoil timer takes the frame.
TEST_F(BigRock, InputLockRunsTheRecoilTimer) {
  for (uint8_t button : {0x00, 0x80}) {
    fx_.start(kRows, 1);
    base(fx_, {0, 0, 5, button, 0x01, 0x00});
    fx_.call(kBigRock, kM1X1);
    EXPECT_EQ(callee_log::logged(fx_), (std::vector<uint8_t>{kIdTimer}));
    EXPECT_EQ(fx_.wram8(0x7E0050), button ? 0x81 : 0x80);
    EXPECT_EQ(fx_.wram8(0x7E0308), 0x00);
    EXPECT_EQ(fx_.wram8(0x7E0024), 0xFF);
    EXPECT_EQ(fx_.wram8(0x7E02C6), 0x00);
    EXPECT_EQ(fx_.wram8(0x7E0067), 0x3F);  // no direction step on a locked frame
  }
}

}  // namespace
