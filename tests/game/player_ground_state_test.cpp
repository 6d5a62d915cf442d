// The ground state: its entry (camera cache, bunny transformation, hurt
// reaction or ground handler), the ground handler's order of action steps,
// recoil hand-off, input gates, direction input and movement, and the hurt
// reaction's recoil and zapped paths. Logging stand-ins for every callee show
// which steps ran and in what order; each case also runs against the
// interpreter executing the same instructions.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "support/asm816.h"
#include "support/callee_log.h"
#include "support/game_fixture.h"

int RuzaState_Default_M1X1(CpuState *cpu);
int HandleRuza_From1D_M1X1(CpuState *cpu);
int PlayerHandler_00_Ground_3_M1X1(CpuState *cpu);

namespace {

using callee_log::Ret;

constexpr uint32_t kDefault = 0x078109, kHurt = 0x078130, kGround = 0x0781A0;

const DispatchEntry kRows[] = {
    {kDefault, {nullptr, nullptr, nullptr, RuzaState_Default_M1X1}, 0},
    {kHurt, {nullptr, nullptr, nullptr, HandleRuza_From1D_M1X1}, 0},
    {kGround, {nullptr, nullptr, nullptr, PlayerHandler_00_Ground_3_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// $07:8109-$07:82D9.
const char *kSource = R"(
        JSR $F514
        LDA $F5
        AND #$80
        BEQ transform
        LDA $037F
        EOR #$01
        STA $037F
transform:
        JSR $82DA
        BCC normal
        LDA $5D
        CMP #$17
        BNE transforming
        BRL $83A1
transforming:
        RTS
normal: STZ $02CA
        LDA $4D
        BEQ ground
hurt:   STZ $0301
        STZ $037A
        STZ $020B
        STZ $0350
        STZ $030D
        STZ $030E
        STZ $030A
        STZ $3B
        LDA $3A
        AND #$BF
        STA $3A
        STZ $0308
        STZ $0309
        STZ $0376
        STZ $48
        JSL $07983A
        LDA $50
        AND #$FE
        STA $50
        STZ $25
        LDA $0360
        BEQ recoil
        LDA $55
        BEQ no_cape
        JSR $AE54
no_cape:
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
recoil: STZ $6B
        BRA recoil_state
recoil_state:
        LDA #$02
        STA $5D
        BRA recoil_jump
recoil_jump:
        BRL $86B5
ground: LDA #$FF
        STA $24
        STA $25
        STA $29
        STZ $02C6
        JSR $B5D6
        BCS lift_check
        JSR $9BAA
        LDA $0308
        ORA $0376
        BNE lift_check
        LDA $0377
        BNE lift_check
        LDA $5D
        CMP #$11
        BEQ lift_check
        JSR $9B0E
        LDA $7EF3C5
        BEQ lift_check
        JSR $9AC2
        LDA $5D
        CMP #$03
        BNE lift_check
        STZ $30
        STZ $31
        BRL end_of_frame
lift_check:
        JSR $AE88
        LDA $46
        BEQ input_gates
        LDA $6B
        BEQ drop_actions
        STZ $6B
drop_actions:
        STZ $030D
        STZ $030E
        STZ $030A
        STZ $3B
        STZ $0309
        STZ $0308
        STZ $0376
        LDA $3A
        AND #$80
        BNE to_recoil
        LDA $50
        AND #$FE
        STA $50
to_recoil:
        BRL $8711
input_gates:
        LDA $0377
        BEQ gate_items
        STZ $67
        BRA skip_input
gate_items:
        LDA $02E1
        BNE skip_input
        LDA $0376
        AND #$FD
        BNE skip_input
        LDA $0308
        AND #$7F
        BNE skip_input
        LDA $0308
        BPL gate_use
        LDA $0309
        AND #$01
        BNE skip_input
gate_use:
        LDA $0301
        BNE skip_input
        LDA $037A
        BNE skip_input
        LDA $3C
        CMP #$09
        BCS direction_input
        LDA $3A
        AND #$20
        BNE direction_input
        LDA $3A
        AND #$80
        BNE skip_input
        BRA direction_input
skip_input:
        BRA movement
direction_input:
        LDA $034A
        BEQ walking
        LDA #$01
        STA $0335
        STA $0337
        LDA #$80
        STA $0334
        STA $0336
        BRL $9715
walking:
        JSR $9873
        LDA $49
        AND #$0F
        BNE directions
        LDA $0376
        AND #$02
        BNE movement
        LDA $F0
        AND #$0F
        BNE directions
        STA $30
        STA $31
        STA $67
        STA $26
        STZ $2E
        LDA $48
        AND #$F0
        STA $48
        LDX #$20
        STX $0371
        LDX #$13
        STX $0375
        BRA movement
directions:
        STA $67
        CMP $26
        BEQ same_direction
        STZ $2A
        STZ $2B
        STZ $6B
        STZ $48
        LDX #$20
        STX $0371
        LDX #$13
        STX $0375
same_direction:
        STA $26
movement:
        JSR $B64F
        JSL $07E245
        JSR $B7C7
        JSL $07E6A6
        LDA $0377
        BEQ end_of_frame
        STZ $30
        STZ $31
end_of_frame:
        STZ $0302
        JSR $E8F0
        CLC
        RTS
)";

enum Id : uint8_t {
  kCam = 1,
  kBunnyCheck,
  kBunny,
  kToss,
  kAPress,
  kYItem,
  kSword,
  kLiftCheck,
  kRecoilTimer,
  kSwim,
  kResetAccel,
  kDiagonal,
  kVelocity,
  kCardinal,
  kAnimation,
  kIndoorCamera,
  kResetSwim,
  kCapeOff,
  kSwordReset,
  kSfx3,
  kZapped,
  kRecoil,
};

// Control bytes the stand-ins read: the carry of the bunny check and of the
// toss, and the state the A button and the sword step leave.
constexpr uint32_t kBunnyCarry = 0x7E1F40, kTossCarry = 0x7E1F41, kAState = 0x7E1F42,
                   kSwordState = 0x7E1F43;

std::string state_setter(const char *label, const char *source) {
  return std::string("LDA ") + source + "\nBEQ " + label + "\nSTA $5D\n" + label + ":\n";
}

void add_code(GameFixture &fx) {
  fx.code(kDefault, kSource);
  const auto rts = [&fx](uint32_t at, uint8_t id, const std::string &prefix = "") {
    fx.code(at, callee_log::stub(id, Ret::Rts, prefix));
  };
  const auto rtl = [&fx](uint32_t at, uint8_t id) { fx.code(at, callee_log::stub(id, Ret::Rtl)); };
  rts(0x07F514, kCam);
  rts(0x0782DA, kBunnyCheck, "LDA $1F40\nLSR A\n");
  rts(0x0783A1, kBunny);
  rts(0x07B5D6, kToss, "LDA $1F41\nLSR A\n");
  rts(0x079BAA, kAPress, state_setter("a_done", "$1F42"));
  rts(0x079B0E, kYItem);
  rts(0x079AC2, kSword, state_setter("sword_done", "$1F43"));
  rts(0x07AE88, kLiftCheck);
  rts(0x078711, kRecoilTimer);
  rts(0x079715, kSwim);
  rts(0x079873, kResetAccel);
  rts(0x07B64F, kDiagonal);
  rtl(0x07E245, kVelocity);
  rts(0x07B7C7, kCardinal);
  rtl(0x07E6A6, kAnimation);
  rts(0x07E8F0, kIndoorCamera);
  rtl(0x07983A, kResetSwim);
  rts(0x07AE54, kCapeOff);
  rts(0x079D84, kSwordReset);
  rts(0x07802F, kSfx3);
  rts(0x07996C, kZapped);
  rts(0x0786B5, kRecoil);
}

// A walking player: story started, no action running, nothing held.
void base(GameFixture &f) {
  f.cpu().DB = 0x07;
  f.wram8(0x7EF3C5, 0x02);
  f.wram8(0x7E0048, 0x35);
  f.wram8(0x7E0026, 0x04);
  f.wram8(0x7E0030, 0x01);
  f.wram8(0x7E0031, 0xFF);
  f.wram8(0x7E0067, 0x04);
  f.wram8(0x7E002E, 0x03);
  f.wram8(0x7E0302, 0x01);
  f.wram8(0x7E02CA, 0x01);
  f.wram8(0x7E02C6, 0x02);
}

using Setter = std::function<void(GameFixture &)>;

struct Case {
  const char *name;
  uint32_t entry;
  Setter set_up;
  std::vector<uint8_t> log;
};

const std::vector<uint8_t> kMove = {kDiagonal, kVelocity, kCardinal, kAnimation, kIndoorCamera};
std::vector<uint8_t> join(std::vector<uint8_t> a, const std::vector<uint8_t> &b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::vector<Case> cases() {
  const std::vector<uint8_t> head = {kCam, kBunnyCheck};
  const std::vector<uint8_t> actions = {kToss, kAPress, kYItem, kSword, kLiftCheck};
  return {
      {"standing still", kDefault, base, join(join(head, actions), join({kResetAccel}, kMove))},
      {"transformation running", kDefault,
       [](GameFixture &f) {
         base(f);
         f.wram8(kBunnyCarry, 1);
         f.wram8(0x7E004D, 1);
       },
       head},
      {"transformation in the bunny state", kDefault,
       [](GameFixture &f) {
         base(f);
         f.wram8(kBunnyCarry, 1);
         f.wram8(0x7E005D, 0x17);
       },
       join(head, {kBunny})},
      {"hit: recoil", kDefault,
       [](GameFixture &f) {
         base(f);
         f.wram8(0x7E004D, 1);
         f.wram8(0x7E0055, 1);
       },
       join(head, {kResetSwim, kRecoil})},
      {"hit: zapped with the cape on", kDefault,
       [](GameFixture &f) {
         base(f);
         f.wram8(0x7E004D, 1);
         f.wram8(0x7E0360, 1);
         f.wram8(0x7E0055, 1);
       },
       join(head, {kResetSwim, kCapeOff, kSwordReset, kSfx3, kZapped})},
      {"hit: zapped",
       kHurt,
       [](GameFixture &f) {
         base(f);
         f.wram8(0x7E0360, 1);
       },
       {kResetSwim, kSwordReset, kSfx3, kZapped}},
      {"toss", kGround,
       [](GameFixture &f) {
         base(f);
         f.wram8(kTossCarry, 1);
       },
       join({kToss, kLiftCheck, kResetAccel}, kMove)},
      {"dash after the A button", kGround,
       [](GameFixture &f) {
         base(f);
         f.wram8(kAState, 0x11);
       },
       join({kToss, kAPress, kLiftCheck, kResetAccel}, kMove)},
      {"carrying", kGround,
       [](GameFixture &f) {
         base(f);
         f.wram8(0x7E0308, 0x01);
       },
       join({kToss, kAPress, kLiftCheck}, kMove)},
      {"story not started", kGround,
       [](GameFixture &f) {
         base(f);
         f.wram8(0x7EF3C5, 0);
       },
       join({kToss, kAPress, kYItem, kLiftCheck, kResetAccel}, kMove)},
      {"spin attack",
       kGround,
       [](GameFixture &f) {
         base(f);
         f.wram8(kSwordState, 0x03);
         f.wram8(0x7E0046, 0x05);
       },
       {kToss, kAPress, kYItem, kSword, kIndoorCamera}},
      {"input lock",
       kGround,
       [](GameFixture &f) {
         base(f);
         f.wram8(0x7E0046, 0x05);
         f.wram8(0x7E006B, 0x0F);
       },
       {kToss, kAPress, kYItem, kSword, kLiftCheck, kRecoilTimer}},
      {"input lock while the button is held",
       kGround,
       [](GameFixture &f) {
         base(f);
         f.wram8(0x7E0046, 0x05);
         f.wram8(0x7E003A, 0x80);
         f.wram8(0x7E0050, 0x03);
       },
       {kToss, kAPress, kYItem, kSword, kLiftCheck, kRecoilTimer}},
      {"swimming",
       kGround,
       [](GameFixture &f) {
         base(f);
         f.wram8(0x7E034A, 0x01);
       },
       {kToss, kAPress, kYItem, kSword, kLiftCheck, kSwim}},
      {"$0377 freezes the direction", kGround,
       [](GameFixture &f) {
         base(f);
         f.wram8(0x7E0377, 0x01);
         f.wram8(0x7E00F0, 0x08);
       },
       join({kToss, kAPress, kLiftCheck}, kMove)},
      {"new direction", kGround,
       [](GameFixture &f) {
         base(f);
         f.wram8(0x7E00F0, 0x0A);
       },
       join({kToss, kAPress, kYItem, kSword, kLiftCheck, kResetAccel}, kMove)},
      {"same direction", kGround,
       [](GameFixture &f) {
         base(f);
         f.wram8(0x7E00F0, 0x04);
       },
       join({kToss, kAPress, kYItem, kSword, kLiftCheck, kResetAccel}, kMove)},
      {"forced direction beats the joypad", kGround,
       [](GameFixture &f) {
         base(f);
         f.wram8(0x7E0049, 0x21);
         f.wram8(0x7E0376, 0x02);
         f.wram8(0x7E00F0, 0x08);
       },
       join({kToss, kAPress, kLiftCheck, kResetAccel}, kMove)},
      {"joypad ignored with bit 1 of $0376", kGround,
       [](GameFixture &f) {
         base(f);
         f.wram8(0x7E0376, 0x02);
         f.wram8(0x7E00F0, 0x08);
       },
       join({kToss, kAPress, kLiftCheck, kResetAccel}, kMove)},
      {"charging sword with the button held", kGround,
       [](GameFixture &f) {
         base(f);
         f.wram8(0x7E003C, 0x08);
         f.wram8(0x7E003A, 0x80);
         f.wram8(0x7E00F0, 0x08);
       },
       join({kToss, kAPress, kYItem, kSword, kLiftCheck}, kMove)},
      {"lifting with the carry bit", kGround,
       [](GameFixture &f) {
         base(f);
         f.wram8(0x7E0308, 0x80);
         f.wram8(0x7E0309, 0x01);
       },
       join({kToss, kAPress, kLiftCheck}, kMove)},
      {"the $F5 toggle", kDefault,
       [](GameFixture &f) {
         base(f);
         f.wram8(0x7E00F5, 0x80);
         f.wram8(0x7E037F, 0x03);
         f.wram8(kBunnyCarry, 1);
       },
       head},
  };
}

TEST(PlayerGroundCode, AssembledLayoutMeetsTheBlockAddresses) {
  Asm816 a(kDefault);
  ASSERT_TRUE(a.assemble(kSource) && a.finish()) << a.error();
  const std::pair<const char *, uint32_t> labels[] = {
      {"transform", 0x07811A},      {"transforming", 0x078128},
      {"normal", 0x078129},         {"hurt", 0x078130},
      {"no_cape", 0x078170},        {"recoil", 0x078193},
      {"recoil_state", 0x078197},   {"recoil_jump", 0x07819D},
      {"ground", 0x0781A0},         {"lift_check", 0x0781DF},
      {"drop_actions", 0x0781EC},   {"to_recoil", 0x07820C},
      {"input_gates", 0x07820F},    {"gate_use", 0x078237},
      {"skip_input", 0x078255},     {"direction_input", 0x078257},
      {"walking", 0x07826F},        {"directions", 0x0782A1},
      {"same_direction", 0x0782B9}, {"movement", 0x0782BB},
      {"end_of_frame", 0x0782D2},
  };
  for (const auto &[name, at] : labels) EXPECT_EQ(a.label(name), at) << name;
  EXPECT_EQ(a.pc(), 0x0782DAu);
}

TEST(PlayerGround, StepsRunInOrderAndMatchTheInterpreter) {
  GameFixture fx;
  add_code(fx);
  for (const Case &c : cases()) {
    SCOPED_TRACE(c.name);
    fx.start(kRows, kRowCount);
    c.set_up(fx);
    fx.call(c.entry, kM1X1);
    EXPECT_EQ(callee_log::logged(fx), c.log);
    EXPECT_EQ(fx.compare_with_interpreter(c.entry, kM1X1, c.set_up), "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
  }
}

using Changes = std::vector<std::pair<uint32_t, uint8_t>>;

// Work RAM of one ground frame (the log excluded) against its callees.
Changes ground_frame(const Setter &set_up, std::vector<uint8_t> *log = nullptr) {
  GameFixture fx;
  add_code(fx);
  fx.start(kRows, kRowCount);
  set_up(fx);
  fx.call(kGround, kM1X1);
  if (log) *log = callee_log::logged(fx);
  Changes out;
  for (const auto &[a, v] : fx.wram_changes())
    if (a < callee_log::kCount || a > callee_log::kCount + 0x20) out.emplace_back(a, v);
  return out;
}

TEST(PlayerGround, DirectionInput) {
  // Nothing held: deltas, directions, animation step and the push nibble
  // cleared, the two timers reloaded.
  EXPECT_EQ(ground_frame(base), (Changes{{0x7E0024, 0xFF},
                                         {0x7E0025, 0xFF},
                                         {0x7E0026, 0x00},
                                         {0x7E0029, 0xFF},
                                         {0x7E002E, 0x00},
                                         {0x7E0030, 0x00},
                                         {0x7E0031, 0x00},
                                         {0x7E0048, 0x30},
                                         {0x7E0067, 0x00},
                                         {0x7E02C6, 0x00},
                                         {0x7E0302, 0x00},
                                         {0x7E0371, 0x20},
                                         {0x7E0375, 0x13}}));
  // The direction of the previous frame again: only $67 and $26 are written.
  EXPECT_EQ(ground_frame([](GameFixture &f) {
              base(f);
              f.wram8(0x7E00F0, 0x04);
              f.wram8(0x7E002A, 0x44);
              f.wram8(0x7E006B, 0x05);
            }),
            (Changes{{0x7E0024, 0xFF},
                     {0x7E0025, 0xFF},
                     {0x7E0029, 0xFF},
                     {0x7E02C6, 0x00},
                     {0x7E0302, 0x00}}));
  // A change clears the fractions, $6B and $48 and reloads the timers.
  EXPECT_EQ(ground_frame([](GameFixture &f) {
              base(f);
              f.wram8(0x7E00F0, 0x09);
              f.wram8(0x7E002A, 0x44);
              f.wram8(0x7E002B, 0x45);
              f.wram8(0x7E006B, 0x05);
            }),
            (Changes{{0x7E0024, 0xFF},
                     {0x7E0025, 0xFF},
                     {0x7E0026, 0x09},
                     {0x7E0029, 0xFF},
                     {0x7E002A, 0x00},
                     {0x7E002B, 0x00},
                     {0x7E0048, 0x00},
                     {0x7E0067, 0x09},
                     {0x7E006B, 0x00},
                     {0x7E02C6, 0x00},
                     {0x7E0302, 0x00},
                     {0x7E0371, 0x20},
                     {0x7E0375, 0x13}}));
  // The forced directions of $49 win over the joypad and over bit 1 of $0376.
  EXPECT_EQ(ground_frame([](GameFixture &f) {
              base(f);
              f.wram8(0x7E0049, 0x24);
              f.wram8(0x7E0376, 0x02);
              f.wram8(0x7E00F0, 0x08);
            }),
            (Changes{{0x7E0024, 0xFF},
                     {0x7E0025, 0xFF},
                     {0x7E0029, 0xFF},
                     {0x7E02C6, 0x00},
                     {0x7E0302, 0x00}}));
  // $0377: $67 cleared before the movement, the deltas after it.
  EXPECT_EQ(ground_frame([](GameFixture &f) {
              base(f);
              f.wram8(0x7E0377, 0x01);
            }),
            (Changes{{0x7E0024, 0xFF},
                     {0x7E0025, 0xFF},
                     {0x7E0029, 0xFF},
                     {0x7E0030, 0x00},
                     {0x7E0031, 0x00},
                     {0x7E0067, 0x00},
                     {0x7E02C6, 0x00},
                     {0x7E0302, 0x00}}));
}

TEST(PlayerGround, RecoilHandOffDropsTheActions) {
  const auto set_up = [](uint8_t b6, uint8_t button) {
    return [b6, button](GameFixture &f) {
      base(f);
      f.wram8(0x7E0046, 0x05);
      f.wram8(0x7E006B, b6);
      f.wram8(0x7E003A, button);
      f.wram8(0x7E0050, 0x03);
      for (uint32_t a : {0x7E030D, 0x7E030E, 0x7E030A, 0x7E003B, 0x7E0309, 0x7E0308, 0x7E0376})
        f.wram8(a, 0x01);
    };
  };
  const Changes dropped = {{0x7E0024, 0xFF}, {0x7E0025, 0xFF}, {0x7E0029, 0xFF}, {0x7E003B, 0},
                           {0x7E02C6, 0x00}, {0x7E0308, 0},    {0x7E0309, 0},    {0x7E030A, 0},
                           {0x7E030D, 0},    {0x7E030E, 0},    {0x7E0376, 0}};
  // $6B cleared only when set; bit 0 of $50 kept while the button is held.
  Changes with_b6 = dropped;
  with_b6.insert(with_b6.begin() + 4, {0x7E0050, 0x02});
  with_b6.insert(with_b6.begin() + 5, {0x7E006B, 0x00});
  EXPECT_EQ(ground_frame(set_up(0x03, 0x00)), with_b6);
  EXPECT_EQ(ground_frame(set_up(0x00, 0x80)), dropped);
}

// The hurt reaction's stores on both paths.
TEST(PlayerHurt, RecoilAndZappedPaths) {
  for (uint8_t zap : {0, 1}) {
    SCOPED_TRACE(int(zap));
    GameFixture fx;
    add_code(fx);
    fx.start(kRows, kRowCount);
    fx.cpu().DB = 0x07;
    for (uint32_t a :
         {0x7E0301, 0x7E037A, 0x7E020B, 0x7E0350, 0x7E030D, 0x7E030E, 0x7E030A, 0x7E003B, 0x7E0308,
          0x7E0309, 0x7E0376, 0x7E0048, 0x7E0025, 0x7E006B, 0x7E0300, 0x7E002E})
      fx.wram8(a, 0x11);
    fx.wram8(0x7E003A, 0xFF);
    fx.wram8(0x7E0050, 0xFF);
    fx.wram8(0x7E0067, 0xFF);
    fx.wram8(0x7E0360, zap);
    fx.call(kHurt, kM1X1);
    Changes want = {
        {0x7E0025, 0}, {0x7E003A, 0xBF}, {0x7E003B, 0}, {0x7E0048, 0}, {0x7E0050, 0xFE}};
    if (zap) {
      want.insert(want.begin(), {0x7E002E, 0});
      want.insert(want.begin() + 3, {0x7E003D, 0x02});
      want.push_back({0x7E005D, 0x07});
      want.push_back({0x7E0067, 0xF0});
    } else {
      want.push_back({0x7E005D, 0x02});
      want.push_back({0x7E006B, 0x00});
    }
    for (uint32_t a : {0x7E020B, 0x7E0300, 0x7E0301, 0x7E0308, 0x7E0309, 0x7E030A, 0x7E030D,
                       0x7E030E, 0x7E0350, 0x7E0376, 0x7E037A})
      if (a != 0x7E0300 || zap) want.push_back({a, 0});
    if (zap) want.push_back({0x7E037B, 0x01});
    Changes got;
    for (const auto &[a, v] : fx.wram_changes())
      if (a < callee_log::kCount || a > callee_log::kCount + 0x20) got.emplace_back(a, v);
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want);
  }
}

}  // namespace
