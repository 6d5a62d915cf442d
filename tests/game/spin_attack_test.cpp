// The spin attack and the victory spin: the set-up by facing, the twelve
// timed steps with their poses, sound and sword tile interaction, movement by
// velocity or recoil, the end in the ground state, and the cancel by a hit
// into recoil or the electrocuted state; frame by frame natively and against
// the interpreter running the same instructions.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/asm816.h"
#include "support/callee_log.h"
#include "support/game_fixture.h"

int Ruza_ActivateSpinAttack_M1X1(CpuState *cpu);
int Ruza_AnimateVictorySpin_M1X0(CpuState *cpu);
int Ruza_AnimateVictorySpin_M1X1(CpuState *cpu);
int bank_07_A7B0_M1X1(CpuState *cpu);
int RuzaState_SpinAttack_M1X1(CpuState *cpu);

namespace {

using callee_log::Ret;

constexpr uint32_t kActivate = 0x07A77A, kVictory = 0x07A783, kLong = 0x07A7B0, kSpin = 0x07A804;

const DispatchEntry kRows[] = {
    {kActivate, {nullptr, nullptr, nullptr, Ruza_ActivateSpinAttack_M1X1}, 0},
    {kVictory, {nullptr, nullptr, Ruza_AnimateVictorySpin_M1X0, Ruza_AnimateVictorySpin_M1X1}, 0},
    {kLong, {nullptr, nullptr, nullptr, bank_07_A7B0_M1X1}, 0},
    {kSpin, {nullptr, nullptr, nullptr, RuzaState_SpinAttack_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// $07:A77A-$07:A7B7 (the byte at $07:A7AF is not reached).
const char *kSetUpSource = R"(
activate: LDX #$00
        TXY
        LDA #$2A
        JSL $09960B
victory: LDA #$03
        STA $5D
        LDA $2F
        LSR A
        TAX
        LDA $A800,X
        STA $031E
        TAX
        LDA $A7E8
        STA $3D
        LDA $A7B8,X
        STA $031C
        STZ $031D
        LDA #$90
        STA $3C
        LDA #$01
        TSB $50
        LDA #$80
        STA $3A
        JMP $A804
        .db $00
long:   PHB
        PHK
        PLB
        JSR $A783
        PLB
        RTL
)";

// $07:A804-$07:A8D8.
const char *kSpinSource = R"(
        JSR $F514
        LDA $4D
        BEQ move
        LDX #$04
loop:   LDA $0C4A,X
        CMP #$2A
        BEQ kill
        CMP #$2B
        BNE next
kill:   STZ $0C4A,X
next:   DEX
        BPL loop
        STZ $25
        LDA $50
        AND #$FE
        STA $50
        STZ $3D
        STZ $3C
        STZ $3A
        STZ $3B
        STZ $031C
        STZ $031D
        STZ $5E
        LDA $0360
        BNE zap
        LDA #$02
        STA $5D
        JMP $86B5
zap:    LDA $55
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
        JMP $996C
move:   LDA $46
        BEQ normal
        JSR $8711
        BRA timer
normal: STZ $67
        JSL $07E245
        JSR $B7C7
        LDA #$03
        STA $5D
        STZ $0302
        JSR $E8F0
timer:  DEC $3D
        BPL done
        INC $031D
        LDA $031D
        CMP #$02
        BNE twelve
        LDA #$23
        JSR $802F
twelve: LDA $031D
        CMP #$0C
        BNE step
        LDA $50
        AND #$FE
        STA $50
        STZ $3D
        STZ $3C
        STZ $031C
        STZ $031D
        LDA $5D
        CMP #$1E
        BEQ ground
        STZ $3A
ground: STZ $5D
done:   RTS
step:   LDA $031D
        CLC
        ADC $031E
        TAX
        LDA $A7B8,X
        STA $031C
        LDX $031D
        LDA $A7F4,X
        STA $3D
        LDY #$08
        JSR $D077
        RTS
)";

enum : uint8_t {
  kIdSpark = 1,
  kIdCamera,
  kIdRecoil,
  kIdZapped,
  kIdRecoilTimer,
  kIdVelocity,
  kIdCardinal,
  kIdIndoorCamera,
  kIdSound,
  kIdTiles,
  kIdCapeOff,
  kIdResetSword,
};
// The spark stand-in records A, X and Y and puts a type $2A into the slot
// named at $7E:1F60; the tile stand-in records Y; sounds are listed.
constexpr uint32_t kSparkSlot = 0x7E1F60, kGiven = 0x7E1F70, kTilesY = 0x7E1F73,
                   kSoundCount = 0x7E1F7F, kSounds = 0x7E1F80;
// Invented tables: runs start at 0, 12, 24, 36; pose of index i is $40 + i;
// the first step lasts 3, steps 1 to 11 last 1, 2, 0, 1, ...
constexpr uint8_t kRunStart[4] = {0, 12, 24, 36};
constexpr uint8_t kFirstFrames = 3;
constexpr uint8_t kStepFrames[12] = {0x00, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2};

class SpinAttack : public ::testing::Test {
 protected:
  void SetUp() override {
    using callee_log::stub;
    fx_.code(kActivate, kSetUpSource);
    fx_.code(kSpin, kSpinSource);
    std::string poses = ".db ";
    for (int i = 0; i < 48; i++) poses += (i ? ",$" : "$") + hex(uint8_t(0x40 + i));
    fx_.code(0x07A7B8, poses);
    fx_.code(0x07A7E8, ".db $" + hex(kFirstFrames));
    std::string steps = ".db ";
    for (int i = 0; i < 12; i++) steps += (i ? ",$" : "$") + hex(kStepFrames[i]);
    fx_.code(0x07A7F4, steps + "\n.db $00,$0C,$18,$24");
    fx_.code(0x09960B, stub(kIdSpark, Ret::Rtl,
                            "STA $1F70\nSTX $1F71\nSTY $1F72\nLDX $1F60\nLDA #$2A\nSTA $0C4A,X\n"));
    fx_.code(0x07F514, stub(kIdCamera, Ret::Rts));
    fx_.code(0x0786B5, stub(kIdRecoil, Ret::Rts));
    fx_.code(0x07996C, stub(kIdZapped, Ret::Rts));
    fx_.code(0x078711, stub(kIdRecoilTimer, Ret::Rts));
    fx_.code(0x07E245, stub(kIdVelocity, Ret::Rtl));
    fx_.code(0x07B7C7, stub(kIdCardinal, Ret::Rts));
    fx_.code(0x07E8F0, stub(kIdIndoorCamera, Ret::Rts));
    fx_.code(0x07802F, stub(kIdSound, Ret::Rts, "LDX $1F7F\nSTA $1F80,X\nINC $1F7F\n"));
    fx_.code(0x07D077, stub(kIdTiles, Ret::Rts, "STY $1F73\n"));
    fx_.code(0x07AE54, stub(kIdCapeOff, Ret::Rts));
    fx_.code(0x079D84, stub(kIdResetSword, Ret::Rts));
    fx_.start(kRows, kRowCount);
  }
  static std::string hex(uint8_t v) {
    char b[3];
    snprintf(b, sizeof b, "%02X", v);
    return b;
  }
  struct Spin {
    uint8_t facing = 0x00, aux = 0x00, lock = 0x00, landing = 0x00, cape = 0x00;
    uint8_t spark_slot = 0x02;
  };
  static void set(GameFixture &f, const Spin &s) {
    f.cpu().DB = 0x07;
    f.wram8(0x7E002F, s.facing);
    f.wram8(0x7E004D, s.aux);
    f.wram8(0x7E0046, s.lock);
    f.wram8(0x7E0360, s.landing);
    f.wram8(0x7E0055, s.cape);
    f.wram8(kSparkSlot, s.spark_slot);
    f.wram8(0x7E0050, 0x40);
    f.wram8(0x7E0067, 0x3F);
    f.wram8(0x7E005E, 0x04);
    f.wram8(0x7E0302, 0x01);
    f.wram8(0x7E003B, 0x80);
    f.wram8(0x7E0025, 0x05);
  }
  std::vector<uint8_t> sounds() const {
    std::vector<uint8_t> out;
    for (uint8_t i = 0; i < fx_.wram8(kSoundCount); i++) out.push_back(fx_.wram8(kSounds + i));
    return out;
  }
  uint8_t at(uint32_t a) const { return fx_.wram8(a); }
  GameFixture fx_;
};

TEST_F(SpinAttack, AssembledLayoutMeetsTheFixedAddresses) {
  Asm816 a(kActivate);
  ASSERT_TRUE(a.assemble(kSetUpSource) && a.finish()) << a.error();
  EXPECT_EQ(a.label("victory"), kVictory);
  EXPECT_EQ(a.label("long"), kLong);
  EXPECT_EQ(a.pc(), 0x07A7B8u);
  Asm816 b(kSpin);
  ASSERT_TRUE(b.assemble(kSpinSource) && b.finish()) << b.error();
  EXPECT_LE(b.pc(), 0x07A91Au);  // the mirror's entry follows
}

// The start: the spark, the set-up by facing and the first spin frame.
TEST_F(SpinAttack, ActivationSetsUpAndRunsTheFirstFrame) {
  for (uint8_t facing : {0x00, 0x02, 0x04, 0x06}) {
    SCOPED_TRACE(int(facing));
    Spin s;
    s.facing = facing;
    fx_.start(kRows, kRowCount);
    set(fx_, s);
    fx_.call(kActivate, kM1X1);
    EXPECT_EQ(callee_log::logged(fx_), (std::vector<uint8_t>{kIdSpark, kIdCamera, kIdVelocity,
                                                             kIdCardinal, kIdIndoorCamera}));
    EXPECT_EQ(at(kGiven), 0x2A);
    EXPECT_EQ(at(kGiven + 1), 0x00);
    EXPECT_EQ(at(kGiven + 2), 0x00);
    const uint8_t run = kRunStart[facing / 2];
    EXPECT_EQ(at(0x7E031E), run);
    EXPECT_EQ(at(0x7E031C), 0x40 + run);
    EXPECT_EQ(at(0x7E031D), 0x00);
    EXPECT_EQ(at(0x7E003D), kFirstFrames - 1);
    EXPECT_EQ(at(0x7E005D), 0x03);
    EXPECT_EQ(at(0x7E003C), 0x90);
    EXPECT_EQ(at(0x7E003A), 0x80);
    EXPECT_EQ(at(0x7E0050), 0x41);
    EXPECT_EQ(at(0x7E0067), 0x00);
    EXPECT_EQ(at(0x7E0302), 0x00);
  }
}

// A whole spin: step 0 lasts its value, each later step its value plus one;
// sound $23 once at step 2; the tile interaction at each new step with Y = 8;
// the end in the ground state.
TEST_F(SpinAttack, TwelveStepsEndInTheGroundState) {
  Spin s;
  s.facing = 0x04;
  fx_.start(kRows, kRowCount);
  set(fx_, s);
  fx_.call(kActivate, kM1X1);
  int frames = 1;
  int tiles = 0;
  uint8_t last_step = 0;
  while (at(0x7E005D) == 0x03 && frames < 100) {
    fx_.wram8(0x7E1F00, 0);
    fx_.call(kSpin, kM1X1);
    frames++;
    const auto calls = callee_log::logged(fx_);
    const bool tiled = !calls.empty() && calls.back() == kIdTiles;
    if (at(0x7E005D) == 0x03) {
      const uint8_t step = at(0x7E031D);
      EXPECT_EQ(tiled, step != last_step) << frames;
      if (tiled) {
        tiles++;
        EXPECT_EQ(at(kTilesY), 0x08);
        EXPECT_EQ(at(0x7E031C), 0x40 + 24 + step);
        EXPECT_EQ(at(0x7E003D), kStepFrames[step]);
      }
      last_step = step;
    } else {
      EXPECT_FALSE(tiled);
    }
  }
  // Step 0 lasts its value (the set-up frame counted), steps 1 to 11 their
  // value plus one, and one more frame ends the spin.
  int expected = kFirstFrames + 1;
  for (int i = 1; i < 12; i++) expected += kStepFrames[i] + 1;
  EXPECT_EQ(frames, expected);
  EXPECT_EQ(tiles, 11);
  EXPECT_EQ(sounds(), std::vector<uint8_t>{0x23});
  for (uint32_t a : {0x7E005Du, 0x7E003Du, 0x7E003Cu, 0x7E031Cu, 0x7E031Du, 0x7E003Au})
    EXPECT_EQ(at(a), 0x00) << std::hex << a;
  EXPECT_EQ(at(0x7E0050), 0x40);
  EXPECT_EQ(at(0x7E031E), 24);
}

// A hit cancels the spin: its sparks in slots 0 to 4 go, later slots stay;
// recoil, or after a landing zap the electrocuted state (cape off first).
TEST_F(SpinAttack, HitCancelsIntoRecoilOrZap) {
  const struct {
    uint8_t landing, cape;
    std::vector<uint8_t> calls;
    uint8_t state;
  } cases[] = {
      {0x00, 0x00, {kIdCamera, kIdRecoil}, 0x02},
      {0x01, 0x00, {kIdCamera, kIdResetSword, kIdSound, kIdZapped}, 0x07},
      {0x01, 0x01, {kIdCamera, kIdCapeOff, kIdResetSword, kIdSound, kIdZapped}, 0x07},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.landing) << " " << int(c.cape));
    const auto set_up = [&c](GameFixture &f) {
      Spin s;
      s.aux = 0x01;
      s.landing = c.landing;
      s.cape = c.cape;
      set(f, s);
      const uint8_t types[10] = {0x2A, 0x05, 0x2B, 0x2C, 0x2A, 0x2A, 0x2B, 0x00, 0x29, 0x2B};
      for (uint8_t i = 0; i < 10; i++) f.wram8(0x7E0C4A + i, types[i]);
      f.wram8(0x7E005D, 0x03);
      f.wram8(0x7E031D, 0x05);
      f.wram8(0x7E031C, 0x45);
      f.wram8(0x7E003D, 0x02);
      f.wram8(0x7E003C, 0x90);
      f.wram8(0x7E003A, 0x80);
      f.wram8(0x7E0050, 0x41);
    };
    fx_.start(kRows, kRowCount);
    set_up(fx_);
    fx_.call(kSpin, kM1X1);
    EXPECT_EQ(callee_log::logged(fx_), c.calls);
    const uint8_t after[10] = {0x00, 0x05, 0x00, 0x2C, 0x00, 0x2A, 0x2B, 0x00, 0x29, 0x2B};
    for (uint8_t i = 0; i < 10; i++) EXPECT_EQ(at(0x7E0C4A + i), after[i]) << int(i);
    EXPECT_EQ(at(0x7E005D), c.state);
    for (uint32_t a : {0x7E0025u, 0x7E003Au, 0x7E003Bu, 0x7E003Cu, 0x7E031Cu, 0x7E031Du, 0x7E005Eu})
      EXPECT_EQ(at(a), 0x00) << std::hex << a;
    EXPECT_EQ(at(0x7E0050), 0x40);
    if (c.landing) {
      EXPECT_EQ(sounds(), std::vector<uint8_t>{0x2B});
      EXPECT_EQ(at(0x7E037B), 0x01);
      EXPECT_EQ(at(0x7E003D), 0x02);
      EXPECT_EQ(at(0x7E0067), 0x30);
    } else {
      EXPECT_EQ(at(0x7E003D), 0x00);
    }
    EXPECT_EQ(fx_.compare_with_interpreter(kSpin, kM1X1, set_up), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

// Under the input lock the player is pushed by the recoil, the steps still
// count, and state $1E stays $1E; a spin ending in $1E keeps the buttons.
TEST_F(SpinAttack, InputLockAndStateOneE) {
  const auto set_up = [](GameFixture &f) {
    Spin s;
    s.lock = 0x03;
    set(f, s);
    f.wram8(0x7E005D, 0x1E);
    f.wram8(0x7E031D, 0x0B);
    f.wram8(0x7E003D, 0x00);
    f.wram8(0x7E003A, 0x80);
    f.wram8(0x7E0050, 0x41);
  };
  fx_.start(kRows, kRowCount);
  set_up(fx_);
  fx_.call(kSpin, kM1X1);
  EXPECT_EQ(callee_log::logged(fx_), (std::vector<uint8_t>{kIdCamera, kIdRecoilTimer}));
  EXPECT_EQ(at(0x7E005D), 0x00);
  EXPECT_EQ(at(0x7E003A), 0x80);
  EXPECT_EQ(at(0x7E0067), 0x3F);
  EXPECT_EQ(fx_.compare_with_interpreter(kSpin, kM1X1, set_up), "");
  EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
}

// The victory spin's long entry: no spark, the data bank restored.
TEST_F(SpinAttack, VictorySpinByLongCall) {
  const auto set_up = [](GameFixture &f) {
    Spin s;
    s.facing = 0x02;
    set(f, s);
    f.cpu().DB = 0x7E;
  };
  fx_.start(kRows, kRowCount);
  set_up(fx_);
  fx_.call(kLong, kM1X1, GameFixture::Via::Jsl);
  EXPECT_EQ(callee_log::logged(fx_),
            (std::vector<uint8_t>{kIdCamera, kIdVelocity, kIdCardinal, kIdIndoorCamera}));
  EXPECT_EQ(fx_.cpu().DB, 0x7E);
  EXPECT_EQ(at(0x7E031E), 12);
  EXPECT_EQ(at(0x7E005D), 0x03);
  EXPECT_EQ(fx_.compare_with_interpreter(kLong, kM1X1, set_up, GameFixture::Via::Jsl), "");
  EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
}

// With a 16-bit index the accumulator's high byte goes into both indices.
TEST_F(SpinAttack, SixteenBitIndexSetUpTakesTheHighByte) {
  for (uint16_t a : {0x0000, 0x0100}) {
    const auto set_up = [a](GameFixture &f) {
      Spin s;
      s.facing = 0x02;
      set(f, s);
      f.cpu().A = a;
    };
    fx_.start(kRows, kRowCount);
    fx_.set_width(kM1X0);
    set_up(fx_);
    fx_.call(kVictory, kM1X0);
    // $07:A800 + $0101 and $07:A7B8 + ($01 << 8 | run) lie in the zeroed ROM.
    EXPECT_EQ(at(0x7E031E), a ? 0x00 : 12);
    EXPECT_EQ(fx_.compare_with_interpreter(kVictory, kM1X0, set_up), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

// Every step of the spin frame against the interpreter.
TEST_F(SpinAttack, SpinFramesMatchTheInterpreter) {
  for (uint8_t step : {0x00, 0x01, 0x02, 0x0A, 0x0B}) {
    for (uint8_t timer : {0x00, 0x01, 0x81}) {
      for (uint8_t state : {0x03, 0x1E}) {
        for (uint8_t lock : {0x00, 0x01}) {
          const auto set_up = [=](GameFixture &f) {
            Spin s;
            s.lock = lock;
            set(f, s);
            f.wram8(0x7E005D, state);
            f.wram8(0x7E031D, step);
            f.wram8(0x7E031E, 0x18);
            f.wram8(0x7E003D, timer);
          };
          EXPECT_EQ(fx_.compare_with_interpreter(kSpin, kM1X1, set_up), "");
          EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
        }
      }
    }
  }
  for (uint8_t facing : {0x00, 0x06}) {
    const auto set_up = [=](GameFixture &f) {
      Spin s;
      s.facing = facing;
      s.spark_slot = 0x06;
      set(f, s);
    };
    EXPECT_EQ(fx_.compare_with_interpreter(kActivate, kM1X1, set_up), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

}  // namespace
