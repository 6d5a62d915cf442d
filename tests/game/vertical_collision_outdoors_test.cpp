// The overworld half of the player's vertical movement collision
// ($07:BEAF): its stages against the interpreter running the same
// instructions, and the decisions a player sees (pit falls, deep water, ledge
// hops, gravestones, damaging tiles). Callees are logged stand-ins.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "support/asm816.h"
#include "support/collision_stand_ins.h"
#include "support/game_fixture.h"

int StartMovementCollisionChecks_Y_HandleOutdoors_M1X1(CpuState *cpu);

namespace {

using namespace collision_stand_ins;

const DispatchEntry kRows[] = {
    {0x07BEAF, {nullptr, nullptr, nullptr, StartMovementCollisionChecks_Y_HandleOutdoors_M1X1}, 0},
};
constexpr uint32_t kEntry = 0x07BEAF;

// $07:BEAF-$07:C16C.
const char kRoutine[] = R"(
  ;; A dash speed left from the last frame becomes the dash speed or none.
  LDA $5E
  CMP #$02
  BNE pit
  LDY #$00
  LDA $0372
  BEQ dash_speed
  LDY #$10
dash_speed:
  STY $5E
  ;; A pit at point 1 or 3 with point 2 free starts a fall.
pit:
  LDA $59
  AND #$05
  BEQ match
  LDA $0E
  AND #$02
  BNE match
  LDA $5D
  CMP #$05
  BEQ pit_done
  CMP #$02
  BEQ pit_done
  LDA #$09
  STA $5C
  STZ $5A
  LDA #$01
  STA $5B
  LDA #$01
  STA $5D
pit_done:
  RTS
  ;; The index of a matched special tile at point 2.
match:
  LDA $0366
  AND #$02
  BEQ no_match
  LDA $036A
  LSR A
  STA $0368
  BRA into_water
no_match:
  STZ $0368
  ;; Deep water at point 2: swimming at once, or back and a hop into it.
into_water:
  LDA $0341
  AND #$02
  BEQ in_water
  BRA into_water_2
  .db $AD, $41, $03, $29, $07, $C9, $07, $D0, $58
into_water_2:
  LDA $0345
  BNE in_water
  LDA $4D
  BNE in_water
  JSR $9D84
  JSR $9195
  LDA #$01
  STA $0345
  LDA $26
  STA $0340
  STZ $0376
  STZ $5E
  JSL $07983A
  LDA $0351
  CMP #$01
  BNE water_hop
  JSR $AE54
  LDA $7EF356
  BEQ water_hop
  LDA $02E0
  BNE in_water
  LDA #$04
  STA $5D
  BRA in_water
water_hop:
  LDA #$20
  JSR $8028
  LDA $3E
  STA $20
  LDA $40
  STA $21
  LDA $3F
  STA $22
  LDA $41
  STA $23
  LDA #$01
  STA $037B
  JSR $C2C3
  ;; In deep water: attribute $28 blocks; a full row of exit tiles leaves it.
in_water:
  LDA $0345
  BEQ closed_sides
  LDA $036D
  AND #$07
  BEQ water_exit
  STA $0E
  BRL $BDB1
water_exit:
  LDA $58
  AND #$07
  CMP #$07
  BEQ leave_water
  LDA $0343
  AND #$07
  CMP #$07
  BNE closed_sides
leave_water:
  JSR $9195
  STZ $0345
  LDA $4D
  BNE closed_sides
  LDA $0340
  STA $26
  LDA #$01
  STA $037B
  LDA #$15
  LDY #$00
  JSL $0998FC
  BRL $C2C3
  ;; The closed sides of ledges block all three points.
closed_sides:
  LDA $036E
  AND #$02
  BNE closed
  LDA $0370
  AND #$22
  BEQ hop_down
closed:
  LDA #$07
  STA $0E
  BRL $BDB1
  ;; Attribute $29: the hop down a ledge.
hop_down:
  LDA $036D
  AND #$70
  BEQ north
  JSR $C16D
  BCC north
  JSR $9195
  LDA #$01
  STA $037B
  STA $78
  LDA #$0B
  STA $5D
  STZ $46
  LDA #$FF
  STA $0364
  STA $0365
  STZ $48
  STZ $5E
  LDA #$14
  LDY #$02
  LDX $0345
  BEQ hop_down_speed
  LDA #$0E
  LDY #$04
hop_down_speed:
  STA $0362
  STA $0363
  STY $4D
  RTS
  ;; Attribute $28: the search for a landing place to the north.
north:
  LDA $036D
  AND #$07
  BEQ swimming
  JSR $C16D
  BCC swimming
  LDA #$20
  JSR $8028
  LDA #$01
  STA $037B
  JSR $9195
  STZ $48
  STZ $5E
  BRL $C36C
  ;; No side or diagonal hop while swimming.
swimming:
  LDA $0345
  BEQ side
  BRL slow_ground
  ;; Attributes $2D and $2F: the hop off a ledge's side.
side:
  LDA $036F
  AND #$07
  BEQ diagonal
  LDA $036D
  AND #$77
  BNE diagonal
  LDY #$01
  LDA $76
  CMP #$2F
  BNE side_point
  LDY #$04
side_point:
  TYA
  AND $036F
  BEQ diagonal
  JSR $C16D
  BCS side_hop
  BRL diagonal
side_hop:
  JSR $9195
  LDX #$10
  LDA $036F
  AND #$04
  BNE side_speed
  TXA
  EOR #$FF
  INC A
  TAX
side_speed:
  LDA #$01
  STA $037B
  STX $28
  STZ $48
  STZ $5E
  LDA #$01
  STA $78
  LDA #$02
  STA $4D
  LDA #$14
  STA $0362
  STA $0363
  LDA #$FF
  STA $0364
  STZ $46
  LDA #$0E
  STA $5D
  RTS
  ;; Attributes $2C and $2E: the search for a landing place diagonally north.
diagonal:
  LDA $036E
  AND #$70
  BEQ slow_ground
  LDA $036D
  AND #$77
  BNE slow_ground
  JSR $C16D
  BCC slow_ground
  JSR $9195
  LDA #$20
  JSR $8028
  LDY #$02
  LDA $036E
  AND #$40
  BEQ diagonal_side
  LDY #$03
diagonal_side:
  STY $66
  LDA #$01
  STA $037B
  STZ $48
  STZ $5E
  BRL $C46D
  ;; A full row of slow ground: stop while the input is locked, else slow down.
slow_ground:
  LDA $58
  AND #$07
  CMP #$07
  BNE speed
  LDA $46
  BEQ slow_down
  LDA $58
  AND #$07
  STA $0E
  BRL $BDB1
slow_down:
  LDA $66
  AND #$02
  BNE speed
  LDA #$02
  STA $5E
  LDA #$01
  STA $57
  RTS
  ;; Off slow ground the speed of the dash comes back.
speed:
  LDA $5E
  CMP #$02
  BNE speed_57
  LDY #$00
  LDA $0372
  BEQ speed_store
  LDY #$10
speed_store:
  STY $5E
speed_57:
  LDA $57
  CMP #$01
  BNE slopes
  LDA #$02
  STA $57
  ;; Slopes at points 1 and 3 with no point blocked.
slopes:
  LDA $0C
  AND #$05
  BEQ grave
  LDA $0E
  AND #$07
  BNE grave
  JSR $E076
  LDA $6B
  AND #$0F
  BEQ grave
  RTS
  ;; Pushing up against a gravestone moves it after a delay (at once dashing).
grave:
  STZ $6B
  LDA $02E7
  AND #$02
  BEQ grave_reset
  LDA $66
  BNE grave_reset
  LDA $0372
  BNE grave_move
  DEC $61
  BPL damage
grave_move:
  LDA $0E
  PHA
  LDA #$24
  LDY #$04
  JSL $0999E9
  PLA
  STA $0E
grave_reset:
  LDA #$34
  STA $61
  ;; Attribute $44 hurts on the right half of its tile, or blocks while hurt.
damage:
  LDA $02E8
  AND #$07
  BEQ push
  LDA $46
  ORA $031F
  ORA $55
  BNE damage_blocks
  LDA $20
  LDY $66
  BNE damage_down
  AND #$04
  BEQ hurt
  BRA push
damage_down:
  AND #$04
  BEQ push
hurt:
  LDA $7EF35B
  TAY
  LDA $BA07,Y
  STA $0373
  JSR $9195
  JSR $AE54
  BRL $9222
damage_blocks:
  LDA $02E8
  AND #$07
  STA $0E
push:
  BRL $BDB1
)";

class VerticalCollisionOutdoors : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(kEntry, kRoutine);
    install(fx_);
    fx_.rom().put_bytes(0x07BA07, {0x02, 0x04, 0x08, 0x10});  // damage by armour
    fx_.start(kRows, 1);
  }
  static void base(GameFixture &f) {
    f.cpu().DB = 0x07;
    f.wram16(0x7E0020, 0x0654);
    f.wram16(0x7E0022, 0x0388);
    f.wram_bytes(0x7E003E, {0x50, 0x88, 0x06, 0x03});
    f.wram8(0x7E0026, 0x11);
    f.wram8(0x7E0340, 0x22);
    f.wram8(0x7E0061, 0x10);
    f.wram8(0x7E006B, 0x05);
    f.wram8(0x7E0033, 0x00);
    f.wram8(0x7E1E30, 0x01);  // hops may start
    f.wram8(0x7E1E33, 0x20);
    f.wram8(0x7EF35B, 0x02);
  }
  void run(const std::function<void(GameFixture &)> &set_up) {
    fx_.start(kRows, 1);
    base(fx_);
    set_up(fx_);
    fx_.call(kEntry, kM1X1);
  }
  std::vector<uint8_t> calls() const { return callee_log::logged(fx_); }
  GameFixture fx_;
};

TEST(VerticalCollisionOutdoorsLayout, StagesLieAtTheirAddresses) {
  Asm816 a(kEntry);
  ASSERT_TRUE(a.assemble(kRoutine)) << a.error();
  ASSERT_TRUE(a.finish()) << a.error();
  const std::pair<const char *, uint32_t> stages[] = {
      {"pit", 0x07BEC0},      {"match", 0x07BEE5},        {"into_water", 0x07BEF8},
      {"in_water", 0x07BF64}, {"closed_sides", 0x07BFA5}, {"hop_down", 0x07BFBA},
      {"north", 0x07BFF8},    {"swimming", 0x07C018},     {"side", 0x07C020},
      {"diagonal", 0x07C07E}, {"slow_ground", 0x07C0B2},  {"speed", 0x07C0D6},
      {"slopes", 0x07C0F1},   {"grave", 0x07C107},        {"damage", 0x07C12F},
  };
  for (const auto &[name, at] : stages) EXPECT_EQ(a.label(name), at) << name;
  EXPECT_EQ(a.pc(), 0x07C16Du);  // bank_07_C16D follows
}

struct Scenario {
  const char *what;
  std::function<void(GameFixture &)> set_up;
};

const Scenario kScenarios[] = {
    {"nothing ahead", [](GameFixture &) {}},
    {"dash speed kept while dashing",
     [](GameFixture &f) {
       f.wram8(0x7E005E, 2);
       f.wram8(0x7E0372, 1);
     }},
    {"pit fall", [](GameFixture &f) { f.wram8(0x7E0059, 0x04); }},
    {"pit while on ice",
     [](GameFixture &f) {
       f.wram8(0x7E0059, 0x01);
       f.wram8(0x7E005D, 5);
     }},
    {"pit at point 2 blocked",
     [](GameFixture &f) {
       f.wram8(0x7E0059, 0x05);
       f.wram8(0x7E000E, 0x02);
     }},
    {"matched tile",
     [](GameFixture &f) {
       f.wram8(0x7E0366, 0x02);
       f.wram8(0x7E036A, 0x0A);
     }},
    {"into deep water swimming",
     [](GameFixture &f) {
       f.wram8(0x7E0341, 0x02);
       f.wram8(0x7E0351, 1);
       f.wram8(0x7EF356, 1);
     }},
    {"into deep water as the bunny",
     [](GameFixture &f) {
       f.wram8(0x7E0341, 0x02);
       f.wram8(0x7E0351, 1);
       f.wram8(0x7EF356, 1);
       f.wram8(0x7E02E0, 1);
     }},
    {"into deep water without flippers",
     [](GameFixture &f) {
       f.wram8(0x7E0341, 0x02);
       f.wram8(0x7E0351, 1);
     }},
    {"into deep water from other ground",
     [](GameFixture &f) {
       f.wram8(0x7E0341, 0x07);
       f.wram8(0x7EF356, 1);
       f.wram8(0x7E0343, 0x07);
     }},
    {"swimming into attribute $28",
     [](GameFixture &f) {
       f.wram8(0x7E0345, 1);
       f.wram8(0x7E036D, 0x05);
     }},
    {"out of the water",
     [](GameFixture &f) {
       f.wram8(0x7E0345, 1);
       f.wram8(0x7E0058, 0x07);
     }},
    {"out of the water while hopping",
     [](GameFixture &f) {
       f.wram8(0x7E0345, 1);
       f.wram8(0x7E0343, 0x07);
       f.wram8(0x7E004D, 2);
     }},
    {"two exit tiles are not enough",
     [](GameFixture &f) {
       f.wram8(0x7E0345, 1);
       f.wram8(0x7E0343, 0x06);
     }},
    {"closed ledge side", [](GameFixture &f) { f.wram8(0x7E0370, 0x20); }},
    {"hop down", [](GameFixture &f) { f.wram8(0x7E036D, 0x20); }},
    {"hop down while swimming",
     [](GameFixture &f) {
       f.wram8(0x7E036D, 0x40);
       f.wram8(0x7E0345, 1);
     }},
    {"hop down must wait",
     [](GameFixture &f) {
       f.wram8(0x7E036D, 0x21);
       f.wram8(0x7E1E30, 0);
     }},
    {"landing search north", [](GameFixture &f) { f.wram8(0x7E036D, 0x02); }},
    {"side hop at point 1", [](GameFixture &f) { f.wram8(0x7E036F, 0x01); }},
    {"side hop at point 3",
     [](GameFixture &f) {
       f.wram8(0x7E036F, 0x04);
       f.wram8(0x7E0076, 0x2F);
     }},
    {"side hop wrong point", [](GameFixture &f) { f.wram8(0x7E036F, 0x04); }},
    {"side hop must wait",
     [](GameFixture &f) {
       f.wram8(0x7E036F, 0x01);
       f.wram8(0x7E1E30, 0);
     }},
    {"diagonal landing search", [](GameFixture &f) { f.wram8(0x7E036E, 0x40); }},
    {"diagonal while swimming",
     [](GameFixture &f) {
       f.wram8(0x7E036E, 0x40);
       f.wram8(0x7E0345, 1);
     }},
    {"slow ground", [](GameFixture &f) { f.wram8(0x7E0058, 0x07); }},
    {"slow ground locked",
     [](GameFixture &f) {
       f.wram8(0x7E0058, 0x07);
       f.wram8(0x7E0046, 3);
     }},
    {"slow ground speed back",
     [](GameFixture &f) {
       f.wram8(0x7E005E, 2);
       f.wram8(0x7E0057, 1);
     }},
    {"slope moves",
     [](GameFixture &f) {
       f.wram8(0x7E000C, 0x01);
       f.wram8(0x7E1E31, 0x03);
     }},
    {"slope does not move", [](GameFixture &f) { f.wram8(0x7E000C, 0x04); }},
    {"gravestone waits", [](GameFixture &f) { f.wram8(0x7E02E7, 0x02); }},
    {"gravestone moves",
     [](GameFixture &f) {
       f.wram8(0x7E02E7, 0x02);
       f.wram8(0x7E0061, 0x00);
       f.wram8(0x7E000E, 0x02);
     }},
    {"gravestone while dashing",
     [](GameFixture &f) {
       f.wram8(0x7E02E7, 0x02);
       f.wram8(0x7E0372, 1);
     }},
    {"damage up", [](GameFixture &f) { f.wram8(0x7E02E8, 0x02); }},
    {"damage down, bit 2 set",
     [](GameFixture &f) {
       f.wram8(0x7E02E8, 0x02);
       f.wram8(0x7E0066, 1);
     }},
    {"damage down, bit 2 clear",
     [](GameFixture &f) {
       f.wram8(0x7E02E8, 0x02);
       f.wram8(0x7E0066, 1);
       f.wram8(0x7E0020, 0x50);
     }},
    {"damage blocks while hurt",
     [](GameFixture &f) {
       f.wram8(0x7E02E8, 0x03);
       f.wram8(0x7E031F, 1);
       f.wram8(0x7E000E, 0x74);
     }},
};

TEST_F(VerticalCollisionOutdoors, MatchesTheInterpreter) {
  for (const Scenario &s : kScenarios) {
    const auto set_up = [&s](GameFixture &f) {
      base(f);
      s.set_up(f);
    };
    EXPECT_EQ(fx_.compare_with_interpreter(kEntry, kM1X1, set_up), "") << s.what;
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << s.what;
  }
}

TEST_F(VerticalCollisionOutdoors, NothingAheadEndsInThePushingAndBonking) {
  run([](GameFixture &f) { f.wram8(0x7E000E, 0x05); });
  EXPECT_EQ(calls(), (std::vector<uint8_t>{kPushBonkSnapY}));
  EXPECT_EQ(fx_.wram8(0x7E1E36), 0x05);
  EXPECT_EQ(fx_.wram8(0x7E006B), 0x00);  // slope flags cleared on the way
  EXPECT_EQ(fx_.wram8(0x7E0061), 0x34);  // gravestone delay reset
}

TEST_F(VerticalCollisionOutdoors, PitFallStartsUnlessOnIceOrInRecoil) {
  for (const uint8_t state : {0x00, 0x02, 0x05}) {
    run([state](GameFixture &f) {
      f.wram8(0x7E0059, 0x01);
      f.wram8(0x7E005D, state);
      f.wram8(0x7E005A, 0x33);
    });
    SCOPED_TRACE(state);
    EXPECT_TRUE(calls().empty());
    if (state == 0) {
      fx_.expect_wram_changes({{0x7E005A, 0x00}, {0x7E005B, 1}, {0x7E005C, 9}, {0x7E005D, 1}});
    } else {
      fx_.expect_wram_changes({});
    }
  }
}

TEST_F(VerticalCollisionOutdoors, EnteringDeepWater) {
  // Flippers on plain ground: swimming at once, then the deep-water tests of the same probe.
  run([](GameFixture &f) {
    f.wram8(0x7E0341, 0x02);
    f.wram8(0x7E0351, 1);
    f.wram8(0x7EF356, 1);
    f.wram8(0x7E036D, 0x01);
    f.wram8(0x7E005E, 0x01);
  });
  EXPECT_EQ(calls(),
            (std::vector<uint8_t>{kResetSwordAndItemUsage, kCancelDash, kResetSwimmingState,
                                  kForceUnequipCape, kPushBonkSnapY}));
  EXPECT_EQ(fx_.wram8(0x7E005D), 4);
  EXPECT_EQ(fx_.wram8(0x7E0345), 1);
  EXPECT_EQ(fx_.wram8(0x7E0340), 0x11);
  EXPECT_EQ(fx_.wram8(0x7E005E), 0);
  EXPECT_EQ(fx_.wram8(0x7E1E36), 0x01);  // attribute $28 blocks while swimming
  // No flippers: put back where the move began, a sound and the hop into the water.
  run([](GameFixture &f) {
    f.wram8(0x7E0341, 0x02);
    f.wram8(0x7E0351, 1);
  });
  EXPECT_EQ(calls(),
            (std::vector<uint8_t>{kResetSwordAndItemUsage, kCancelDash, kResetSwimmingState,
                                  kForceUnequipCape, kSound20, kHopWaterY, kPushBonkSnapY}));
  EXPECT_EQ(fx_.wram16(0x7E0020), 0x0650);
  EXPECT_EQ(fx_.wram16(0x7E0022), 0x0388);
  EXPECT_EQ(fx_.wram8(0x7E1E34), 0x20);
  EXPECT_EQ(fx_.wram8(0x7E037B), 1);
  EXPECT_EQ(fx_.wram8(0x7E0345), 1);
  // Deep water at points 1 and 3 only does nothing.
  run([](GameFixture &f) { f.wram8(0x7E0341, 0x05); });
  EXPECT_EQ(calls(), (std::vector<uint8_t>{kPushBonkSnapY}));
  EXPECT_EQ(fx_.wram8(0x7E0345), 0);
}

TEST_F(VerticalCollisionOutdoors, LeavingDeepWaterSplashesAndHops) {
  run([](GameFixture &f) {
    f.wram8(0x7E0345, 1);
    f.wram8(0x7E0343, 0x07);
  });
  EXPECT_EQ(calls(), (std::vector<uint8_t>{kCancelDash, kSplash, kHopWaterY}));
  EXPECT_EQ(fx_.wram8(0x7E0345), 0);
  EXPECT_EQ(fx_.wram8(0x7E0026), 0x22);
  EXPECT_EQ(fx_.wram8(0x7E1E37), 0x15);
  EXPECT_EQ(fx_.wram8(0x7E1E38), 0x00);
  EXPECT_EQ(fx_.wram8(0x7E037B), 1);
}

TEST_F(VerticalCollisionOutdoors, HopDownALedgeTakesTheSwimmingValuesInDeepWater) {
  for (const uint8_t deep : {0, 1}) {
    run([deep](GameFixture &f) {
      f.wram8(0x7E036D, 0x10);
      f.wram8(0x7E0345, deep);
      f.wram8(0x7E0046, 5);
    });
    SCOPED_TRACE(deep);
    EXPECT_EQ(calls(), (std::vector<uint8_t>{kHopDelay, kCancelDash}));
    EXPECT_EQ(fx_.wram8(0x7E005D), 0x0B);
    EXPECT_EQ(fx_.wram8(0x7E0046), 0);
    EXPECT_EQ(fx_.wram16(0x7E0364), 0xFFFF);
    EXPECT_EQ(fx_.wram8(0x7E0362), deep ? 0x0E : 0x14);
    EXPECT_EQ(fx_.wram8(0x7E0363), deep ? 0x0E : 0x14);
    EXPECT_EQ(fx_.wram8(0x7E004D), deep ? 4 : 2);
  }
}

TEST_F(VerticalCollisionOutdoors, SideHopPointFollowsTheLastAttribute) {
  struct Case {
    uint8_t flags, attribute;
    bool hops;
    uint8_t speed;
  };
  const Case cases[] = {
      {0x01, 0x2D, true, 0xF0}, {0x04, 0x2D, false, 0}, {0x04, 0x2F, true, 0x10},
      {0x05, 0x2F, true, 0x10}, {0x01, 0x2F, false, 0},
  };
  for (const Case &c : cases) {
    run([&c](GameFixture &f) {
      f.wram8(0x7E036F, c.flags);
      f.wram8(0x7E0076, c.attribute);
    });
    SCOPED_TRACE(int(c.flags) * 256 + c.attribute);
    if (c.hops) {
      EXPECT_EQ(calls(), (std::vector<uint8_t>{kHopDelay, kCancelDash}));
      EXPECT_EQ(fx_.wram8(0x7E005D), 0x0E);
      EXPECT_EQ(fx_.wram8(0x7E0028), c.speed);
      EXPECT_EQ(fx_.wram8(0x7E0364), 0xFF);
      EXPECT_EQ(fx_.wram8(0x7E0365), 0x00);
    } else {
      EXPECT_EQ(calls(), (std::vector<uint8_t>{kPushBonkSnapY}));
    }
  }
}

TEST_F(VerticalCollisionOutdoors, DiagonalSearchSideFromPointThree) {
  for (const uint8_t flags : {0x40, 0x10}) {
    run([flags](GameFixture &f) { f.wram8(0x7E036E, flags); });
    EXPECT_EQ(calls(),
              (std::vector<uint8_t>{kHopDelay, kCancelDash, kSound20, kLandingDiagonalNorth}));
    EXPECT_EQ(fx_.wram8(0x7E0066), flags == 0x40 ? 3 : 2);
  }
}

TEST_F(VerticalCollisionOutdoors, GravestoneMovesOnThe53rdPushOrAtOnceWhenDashing) {
  fx_.start(kRows, 1);
  base(fx_);
  fx_.wram8(0x7E0061, 0x34);
  fx_.wram8(0x7E02E7, 0x02);
  fx_.wram8(0x7E000E, 0x02);
  int moved_at = 0;
  for (int push = 1; push <= 60 && moved_at == 0; ++push) {
    fx_.wram8(callee_log::kCount, 0);
    fx_.call(kEntry, kM1X1);
    for (uint8_t id : calls())
      if (id == kGraveStone) moved_at = push;
  }
  EXPECT_EQ(moved_at, 53);
  EXPECT_EQ(fx_.wram8(0x7E0061), 0x34);
  EXPECT_EQ(fx_.wram8(0x7E1E37), 0x24);
  EXPECT_EQ(fx_.wram8(0x7E1E38), 0x04);
  EXPECT_EQ(fx_.wram8(0x7E1E36), 0x02);  // scratch_0E kept across the spawner
  run([](GameFixture &f) {
    f.wram8(0x7E02E7, 0x02);
    f.wram8(0x7E0372, 1);
  });
  EXPECT_EQ(calls(), (std::vector<uint8_t>{kGraveStone, kPushBonkSnapY}));
  // Moving down resets the delay.
  run([](GameFixture &f) {
    f.wram8(0x7E02E7, 0x02);
    f.wram8(0x7E0066, 1);
  });
  EXPECT_EQ(fx_.wram8(0x7E0061), 0x34);
}

TEST_F(VerticalCollisionOutdoors, DamagingTileHurtsOnItsOwnHalf) {
  struct Case {
    uint8_t direction, y_low, timer;
    bool hurt;
  };
  const Case cases[] = {
      {0, 0x50, 0, true},  {0, 0x54, 0, false}, {1, 0x54, 0, true},
      {1, 0x50, 0, false}, {0, 0x50, 1, false},
  };
  for (const Case &c : cases) {
    run([&c](GameFixture &f) {
      f.wram8(0x7E02E8, 0x06);
      f.wram8(0x7E0066, c.direction);
      f.wram8(0x7E0020, c.y_low);
      f.wram8(0x7E0055, c.timer);
      f.wram8(0x7E000E, 0x30);
    });
    SCOPED_TRACE(int(c.direction) * 256 + c.y_low);
    if (c.hurt) {
      EXPECT_EQ(calls(), (std::vector<uint8_t>{kCancelDash, kForceUnequipCape, kTileRebound}));
      EXPECT_EQ(fx_.wram8(0x7E0373), 0x08);  // armour level 2
    } else {
      EXPECT_EQ(calls(), (std::vector<uint8_t>{kPushBonkSnapY}));
      EXPECT_EQ(fx_.wram8(0x7E0373), 0x00);
      EXPECT_EQ(fx_.wram8(0x7E1E36), c.timer ? 0x06 : 0x30);
    }
  }
}

}  // namespace
