// The bunny: the transformation into the temporary bunny and its countdown,
// the bunny state, its recache (recoil, or back to normal form with the guard
// item) and the bunny's movement; natively and against the interpreter
// running the same instructions, with logging stand-ins for every callee.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "runtime/revoze_ops.h"
#include "support/asm816.h"
#include "support/callee_log.h"
#include "support/game_fixture.h"

int Ruza_HandleBunnyTransformation_M1X1(CpuState *cpu);
int RuzaState_TemporaryBunny_M1X1(CpuState *cpu);
int PlayerHandler_17_Bunny_M1X0(CpuState *cpu);
int PlayerHandler_17_Bunny_M1X1(CpuState *cpu);
int RuzaState_Bunny_recache_M0X0(CpuState *cpu);
int RuzaState_Bunny_recache_M0X1(CpuState *cpu);
int RuzaState_Bunny_recache_M1X0(CpuState *cpu);
int RuzaState_Bunny_recache_M1X1(CpuState *cpu);
int Ruza_TempBunny_Func2_M1X1(CpuState *cpu);

namespace {

using callee_log::Ret;
using Changes = std::vector<std::pair<uint32_t, uint8_t>>;

constexpr uint32_t kTransform = 0x0782DA, kTemporary = 0x078365, kBunny = 0x0783A1,
                   kRecache = 0x0783C7, kMovement = 0x0783FA;
enum : uint8_t {
  kIdResetA = 1,
  kIdCancelDash,
  kIdPoof,
  kIdSound,
  kIdBunnyPalettes,
  kIdResetC,
  kIdNormalPalettes,
  kIdDefault,
  kIdCameraCache,
  kIdSwimReset,
  kIdRecoilTimer,
  kIdSwim,
  kIdResetAccel,
  kIdYItem,
  kIdDiagonal,
  kIdVelocity,
  kIdCardinal,
  kIdAnimation,
  kIdCamera,
};
constexpr uint32_t kSeenSound = 0x7E1F74;

const DispatchEntry kRows[] = {
    {kTransform, {nullptr, nullptr, nullptr, Ruza_HandleBunnyTransformation_M1X1}, 0},
    {kTemporary, {nullptr, nullptr, nullptr, RuzaState_TemporaryBunny_M1X1}, 0},
    {kBunny, {nullptr, nullptr, PlayerHandler_17_Bunny_M1X0, PlayerHandler_17_Bunny_M1X1}, 0},
    {kRecache,
     {RuzaState_Bunny_recache_M0X0, RuzaState_Bunny_recache_M0X1, RuzaState_Bunny_recache_M1X0,
      RuzaState_Bunny_recache_M1X1},
     0},
    {kMovement, {nullptr, nullptr, nullptr, Ruza_TempBunny_Func2_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// $07:82D8-$07:8480 (four unreachable bytes follow the long branch at $8393).
const char *kBunnySource = R"(
none:   CLC
        RTS
        LDA $03F5
        ORA $03F6
        BEQ none
        LDA $03F7
        BNE count
        LDA $5D
        CMP #$17
        BEQ already
        CMP #$1C
        BEQ already
        LDA $0309
        AND #$02
        BEQ keep
        STZ $0308
keep:   LDA $0308
        AND #$80
        PHA
        JSL $07F1A3
        PLA
        STA $0308
        LDX #$04
slot:   LDA $0C4A,X
        CMP #$30
        BEQ free
        CMP #$31
        BNE nexts
free:   STZ $0C4A,X
nexts:  DEX
        BPL slot
        JSR $9195
        LDY #$04
        LDA #$23
        JSL $09912C
        LDA #$14
        JSR $8028
        LDA #$14
        STA $02E2
        LDA #$01
        STA $037B
        STA $03F7
        LDA #$0C
        STA $4B
count:  DEC $02E2
        BPL running
        LDA #$1C
        STA $5D
        LDA #$01
        STA $02E0
        STA $56
        JSL $0ED6DD
        STZ $4B
        STZ $037B
        STZ $03F7
        BRA running
already: STZ $03F5
        STZ $03F6
        CLC
        RTS
running: SEC
        RTS
temporary: LDA $03F5
        ORA $03F6
        BNE counting
        LDY #$04
        LDA #$23
        JSL $09912C
        LDA #$15
        JSR $8028
        LDA #$20
        STA $02E2
        LDA #$00
        STA $5D
        JSL $07F1FA
        STZ $03F7
        STZ $56
        STZ $02E0
        JSL $0ED6C0
        BRL $8109
        NOP
        NOP
        NOP
        NOP
counting: REP #$20
        DEC $03F5
        SEP #$20
bunny:  JSR $F514
        LDA $F5
        AND #$80
        BEQ deep
        LDA $037F
        EOR #$01
        STA $037F
deep:   STZ $02CA
        LDA $0345
        BNE recache
        LDA $4D
        BEQ movement
        LDA $7EF357
        BEQ recache
        STZ $02E0
recache: STZ $03F7
        STZ $03F5
        STZ $03F6
        LDA $7EF357
        BEQ reset
        STZ $56
        STZ $4D
reset:  STZ $2E
        STZ $02E1
        STZ $50
        JSL $07983A
        .a8
        LDA #$02
        STA $5D
        LDA $7EF357
        BEQ rdone
        LDA #$00
        STA $5D
        JSL $0ED6C0
rdone:  BRL ret
movement: LDA $46
        BEQ unlocked
        BRL $8711
unlocked: LDA #$FF
        STA $24
        STA $25
        STA $29
        STZ $02C6
        LDA $034A
        BEQ land
        LDA #$01
        STA $0335
        STA $0337
        LDA #$80
        STA $0334
        STA $0336
        BRL $9715
land:   JSR $9873
        JSR $9B0E
        LDA $49
        AND #$0F
        BNE held
        LDA $F0
        AND #$0F
        BNE held
        STA $30
        STA $31
        STA $67
        STA $26
        STZ $2E
        LDA $48
        AND #$F6
        STA $48
        LDX #$20
        STX $0371
        LDX #$13
        STX $0375
        BRA move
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
move:   JSR $B64F
        JSL $07E245
        JSR $B7C7
        JSL $07E6A6
        STZ $0302
        JSR $E8F0
ret:    RTS
)";

// A stand-in that returns with the widths its callee returns with.
std::string stub_returning(uint8_t id, Ret ret, const char *sep) {
  std::string s = callee_log::stub(id, ret);
  const std::string tail = ret == Ret::Rtl ? "PLP\nRTL" : "PLP\nRTS";
  return s.replace(s.rfind(tail), tail.size(),
                   std::string("PLP\n") + sep + (ret == Ret::Rtl ? "\nRTL" : "\nRTS"));
}

class Bunny : public ::testing::Test {
 protected:
  void SetUp() override {
    using callee_log::stub;
    fx_.code(0x0782D8, kBunnySource);
    fx_.code(0x07F1A3, stub(kIdResetA, Ret::Rtl, "STZ $03F5\nSTZ $0308\n"));
    fx_.code(0x079195, stub(kIdCancelDash, Ret::Rts));
    fx_.code(0x09912C, stub(kIdPoof, Ret::Rtl));
    fx_.code(0x078028, stub(kIdSound, Ret::Rts, "STA $1F74\n"));
    fx_.code(0x0ED6DD, stub_returning(kIdBunnyPalettes, Ret::Rtl, "SEP #$30"));
    fx_.code(0x07F1FA, stub(kIdResetC, Ret::Rtl));
    fx_.code(0x0ED6C0, stub_returning(kIdNormalPalettes, Ret::Rtl, "SEP #$30"));
    fx_.code(0x078109, stub(kIdDefault, Ret::Rts));
    fx_.code(0x07F514, stub(kIdCameraCache, Ret::Rts));
    fx_.code(0x07983A, stub_returning(kIdSwimReset, Ret::Rtl, "SEP #$20"));
    fx_.code(0x078711, stub(kIdRecoilTimer, Ret::Rts));
    fx_.code(0x079715, stub(kIdSwim, Ret::Rts));
    fx_.code(0x079873, stub_returning(kIdResetAccel, Ret::Rts, "SEP #$20"));
    fx_.code(0x079B0E, stub(kIdYItem, Ret::Rts));
    fx_.code(0x07B64F, stub(kIdDiagonal, Ret::Rts));
    fx_.code(0x07E245, stub(kIdVelocity, Ret::Rtl));
    fx_.code(0x07B7C7, stub(kIdCardinal, Ret::Rts));
    fx_.code(0x07E6A6, stub(kIdAnimation, Ret::Rtl));
    fx_.code(0x07E8F0, stub(kIdCamera, Ret::Rts));
    fx_.start(kRows, kRowCount);
  }
  struct Frame {
    uint16_t timer = 0x0000;
    uint8_t transform = 0, poof = 0x00, state = 0x00, lift = 0, carry = 0x85;
    uint8_t deep = 0, aux = 0, guard = 0, guardHi = 0, f5 = 0, lock = 0, swim = 0;
    uint8_t dir49 = 0, joypad = 0, last = 0;
  };
  static void base(GameFixture &f, const Frame &s) {
    f.cpu().DB = 0x07;
    f.wram16(0x7E03F5, s.timer);
    f.wram8(0x7E03F7, s.transform);
    f.wram8(0x7E03F8, 0x5A);
    f.wram8(0x7E02E2, s.poof);
    f.wram8(0x7E005D, s.state);
    f.wram8(0x7E0309, s.lift);
    f.wram8(0x7E0308, s.carry);
    f.wram8(0x7E0345, s.deep);
    f.wram8(0x7E004D, s.aux);
    f.wram8(0x7E004E, 0x4E);
    f.wram8(0x7EF357, s.guard);
    f.wram8(0x7EF358, s.guardHi);
    f.wram8(0x7E00F5, s.f5);
    f.wram8(0x7E037F, 0x80);
    f.wram8(0x7E0046, s.lock);
    f.wram8(0x7E034A, s.swim);
    f.wram8(0x7E0049, s.dir49);
    f.wram8(0x7E00F0, s.joypad);
    f.wram8(0x7E0026, s.last);
    f.wram8(0x7E02E0, 0x01);
    f.wram8(0x7E0056, 0x01);
    f.wram8(0x7E0057, 0x57);
    f.wram8(0x7E002F, 0x2F);
    for (uint32_t a : {0x7E0030u, 0x7E0031u, 0x7E002Eu, 0x7E002Au, 0x7E002Bu, 0x7E006Bu,
                       0x7E0048u, 0x7E0050u, 0x7E0051u, 0x7E02E1u})
      f.wram8(a, 0x0F);
    // Ancilla slots 0-5: bunny-beam types $30/$31 in 1, 3 and 5.
    const uint8_t types[] = {0x05, 0x30, 0x22, 0x31, 0x00, 0x30};
    for (int i = 0; i < 6; i++) f.wram8(0x7E0C4A + i, types[i]);
  }
  GameFixture fx_;
};

TEST_F(Bunny, AssembledLayoutMeetsTheFixedAddresses) {
  Asm816 a(0x0782D8);
  ASSERT_TRUE(a.assemble(kBunnySource) && a.finish()) << a.error();
  const std::pair<const char *, uint32_t> labels[] = {
      {"keep", 0x0782FB},      {"slot", 0x07830B},     {"free", 0x078316},
      {"nexts", 0x078319},     {"count", 0x07833D},    {"already", 0x07835B},
      {"running", 0x078363},   {"temporary", 0x078365}, {"counting", 0x07839A},
      {"bunny", 0x0783A1},     {"deep", 0x0783B2},     {"recache", 0x0783C7},
      {"reset", 0x0783DA},     {"rdone", 0x0783F7},    {"movement", 0x0783FA},
      {"unlocked", 0x078401},  {"land", 0x078424},     {"held", 0x078452},
      {"same", 0x07846A},      {"move", 0x07846C},     {"ret", 0x078480},
  };
  for (const auto &[name, addr] : labels) EXPECT_EQ(a.label(name), addr) << name;
  EXPECT_EQ(a.bytes()[0x8393 - 0x82D8], 0x82);  // BRL RuzaState_Default
}

// The transformation over its calls: start (carry and slots), 19 running
// calls, the completing call; each returns the carry set.
TEST_F(Bunny, TransformationRunsTwentyOneCalls) {
  Frame s;
  s.timer = 0x0100;
  base(fx_, s);
  fx_.call(kTransform, kM1X1);
  EXPECT_TRUE(fx_.cpu().c);
  EXPECT_EQ(fx_.wram8(0x7E02E2), 0x13);
  EXPECT_EQ(fx_.wram8(0x7E0308), 0x80);
  EXPECT_EQ(fx_.wram8(0x7E03F7), 0x01);
  EXPECT_EQ(fx_.wram8(0x7E037B), 0x01);
  EXPECT_EQ(fx_.wram8(0x7E004B), 0x0C);
  EXPECT_EQ(fx_.wram16(0x7E03F5), 0x0100);  // the reset cleared only the low byte
  EXPECT_EQ(fx_.wram8(kSeenSound), 0x14);
  const uint8_t freed[] = {0x05, 0x00, 0x22, 0x00, 0x00, 0x30};
  for (int i = 0; i < 6; i++) EXPECT_EQ(fx_.wram8(0x7E0C4A + i), freed[i]) << i;
  EXPECT_EQ(callee_log::logged(fx_),
            (std::vector<uint8_t>{kIdResetA, kIdCancelDash, kIdPoof, kIdSound}));
  for (int call = 2; call <= 20; call++) {
    fx_.call(kTransform, kM1X1);
    EXPECT_TRUE(fx_.cpu().c);
    EXPECT_EQ(fx_.wram8(0x7E005D), 0x00) << call;
  }
  fx_.call(kTransform, kM1X1);
  EXPECT_TRUE(fx_.cpu().c);
  EXPECT_EQ(fx_.wram8(0x7E005D), 0x1C);
  EXPECT_EQ(fx_.wram8(0x7E02E0), 0x01);
  EXPECT_EQ(fx_.wram8(0x7E0056), 0x01);
  EXPECT_EQ(fx_.wram8(0x7E03F7), 0x00);
  EXPECT_EQ(fx_.wram8(0x7E037B), 0x00);
  EXPECT_EQ(fx_.wram8(0x7E004B), 0x00);
  EXPECT_EQ(fx_.wram8(0x7E02E2), 0xFF);
}

TEST_F(Bunny, TransformationIdleOrAlreadyABunny) {
  const struct {
    uint16_t timer;
    uint8_t state;
    Changes changes;
  } cases[] = {
      {0x0000, 0x00, {}},
      {0x0100, 0x17, {{0x7E03F6, 0x00}}},
      {0x0001, 0x1C, {{0x7E03F5, 0x00}}},
  };
  for (const auto &c : cases) {
    fx_.start(kRows, kRowCount);
    Frame s;
    s.timer = c.timer;
    s.state = c.state;
    base(fx_, s);
    revoze_set_c(&fx_.cpu(), true);
    fx_.call(kTransform, kM1X1);
    fx_.expect_wram_changes(c.changes);
    EXPECT_FALSE(fx_.cpu().c);
  }
}

// The temporary bunny: the countdown runs the bunny state, its end the way
// back to normal form and the ground state in the same frame.
TEST_F(Bunny, TemporaryBunnyCountsDownThenEnds) {
  Frame s;
  s.timer = 0x0100;
  s.state = 0x1C;
  base(fx_, s);
  fx_.call(kTemporary, kM1X1);
  EXPECT_EQ(fx_.wram16(0x7E03F5), 0x00FF);  // the borrow reaches the high byte
  EXPECT_EQ(callee_log::logged(fx_),
            (std::vector<uint8_t>{kIdCameraCache, kIdResetAccel, kIdYItem, kIdDiagonal,
                                  kIdVelocity, kIdCardinal, kIdAnimation, kIdCamera}));

  fx_.start(kRows, kRowCount);
  s.timer = 0x0000;
  base(fx_, s);
  fx_.call(kTemporary, kM1X1);
  EXPECT_EQ(callee_log::logged(fx_), (std::vector<uint8_t>{kIdPoof, kIdSound, kIdResetC,
                                                           kIdNormalPalettes, kIdDefault}));
  EXPECT_EQ(fx_.wram8(kSeenSound), 0x15);
  EXPECT_EQ(fx_.wram8(0x7E005D), 0x00);
  EXPECT_EQ(fx_.wram8(0x7E02E2), 0x20);
  EXPECT_EQ(fx_.wram8(0x7E02E0), 0x00);
  EXPECT_EQ(fx_.wram8(0x7E0056), 0x00);
}

// The bunny state's recache: recoil without the guard item, back to normal
// form with it; the 16-bit entries test the guard word first.
TEST_F(Bunny, RecacheRecoilsOrLeavesTheForm) {
  const struct {
    const char *name;
    GameWidth w;
    uint8_t guard, guardHi;
    uint8_t state, form, var56, aux, facing;
  } cases[] = {
      {"no guard item", kM1X1, 0, 0, 0x02, 0x01, 0x01, 0x01, 0x2F},
      {"guard item", kM1X0, 1, 0, 0x00, 0x01, 0x00, 0x00, 0x2F},
      {"16-bit: high byte only", kM0X1, 0, 1, 0x02, 0x01, 0x00, 0x00, 0x00},
      {"16-bit: guard item", kM0X0, 1, 0, 0x00, 0x01, 0x00, 0x00, 0x00},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    fx_.start(kRows, kRowCount);
    Frame s;
    s.timer = 0x0123;
    s.transform = 1;
    s.aux = 1;
    s.guard = c.guard;
    s.guardHi = c.guardHi;
    base(fx_, s);
    fx_.call(kRecache, c.w);
    EXPECT_EQ(fx_.wram8(0x7E005D), c.state);
    EXPECT_EQ(fx_.wram8(0x7E02E0), c.form);
    EXPECT_EQ(fx_.wram8(0x7E0056), c.var56);
    EXPECT_EQ(fx_.wram8(0x7E004D), c.aux);
    EXPECT_EQ(fx_.wram8(0x7E002F), c.facing);
    EXPECT_EQ(fx_.wram16(0x7E03F5), 0x0000);
    EXPECT_EQ(fx_.wram8(0x7E03F7), 0x00);
    EXPECT_EQ(fx_.cpu().m, 1);
    const auto set_up = [&](GameFixture &f) { base(f, s); };
    EXPECT_EQ(fx_.compare_with_interpreter(kRecache, c.w, set_up), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

TEST_F(Bunny, BunnyStateAndMovementMatchTheInterpreter) {
  std::vector<Frame> cases;
  Frame s;
  s.f5 = 0x80;
  cases.push_back(s);  // moves, no direction
  s.deep = 1;
  cases.push_back(s);  // deep water: recache
  s = Frame();
  s.aux = 1;
  s.guard = 1;
  cases.push_back(s);  // hit with the guard item
  s.guard = 0;
  cases.push_back(s);  // hit without it
  s = Frame();
  s.lock = 3;
  cases.push_back(s);  // locked: the recoil timer
  s = Frame();
  s.swim = 1;
  cases.push_back(s);  // in water: the swim movement
  s = Frame();
  s.dir49 = 0x04;
  s.joypad = 0x08;
  cases.push_back(s);  // $49 before the joypad
  s.last = 0x04;
  cases.push_back(s);  // the same direction as last frame
  s = Frame();
  s.joypad = 0x03;
  cases.push_back(s);
  for (const Frame &c : cases) {
    for (GameWidth w : {kM1X0, kM1X1}) {
      const auto set_up = [=](GameFixture &f) { base(f, c); };
      EXPECT_EQ(fx_.compare_with_interpreter(kBunny, w, set_up), "") << w;
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << w;
    }
    const auto set_up = [=](GameFixture &f) { base(f, c); };
    EXPECT_EQ(fx_.compare_with_interpreter(kMovement, kM1X1, set_up), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
  for (uint16_t timer : {0x0000, 0x0001, 0x0100}) {
    for (uint8_t state : {0x00, 0x17}) {
      for (uint8_t transform : {0, 1}) {
        Frame t;
        t.timer = timer;
        t.state = state;
        t.transform = transform;
        t.poof = 0x00;
        t.lift = 0x02;
        const auto set_up = [=](GameFixture &f) { base(f, t); };
        EXPECT_EQ(fx_.compare_with_interpreter(kTransform, kM1X1, set_up), "");
        EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
        EXPECT_EQ(fx_.compare_with_interpreter(kTemporary, kM1X1, set_up), "");
        EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
      }
    }
  }
}

}  // namespace
