// The overworld half of the player's horizontal movement collision
// ($07:C8E9): its blocks against the interpreter running the same
// instructions, and what a player sees of its stages (deep water, the four
// ledge hops, slopes, damaging tiles). Callees are logged stand-ins.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "support/asm816.h"
#include "support/collision_stand_ins.h"
#include "support/game_fixture.h"

int StartMovementCollisionChecks_X_HandleOutdoors_M1X1(CpuState *cpu);

namespace {

using namespace collision_stand_ins;

const DispatchEntry kRows[] = {
    {0x07C8E9, {nullptr, nullptr, nullptr, StartMovementCollisionChecks_X_HandleOutdoors_M1X1}, 0},
};
constexpr uint32_t kEntry = 0x07C8E9;

// $07:C8E9-$07:CB83.
const char kRoutine[] = R"(
  ;; Stage 1: no diagonal held: the slow-ground flag goes and speed 2 ends.
  LDA $6A
  BNE pit
  STZ $57
  LDA $5E
  CMP #$02
  BNE pit
  STZ $5E
  ;; Stage 2: a pit at point 1 or 3 with point 2 free starts a fall.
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
  ;; Stage 3: the index of a matched special tile at point 2.
match:
  LDA $0366
  AND #$02
  BEQ no_match
  LDA $036A
  LSR A
  STA $0369
  BRA into_water
no_match:
  STZ $0369
  ;; Stage 4: deep water at point 3: swimming at once, or back and a hop into it.
into_water:
  LDA $0341
  AND #$04
  BEQ blocking_hops
  BRA into_water_2
  .db $AD, $41, $03, $29, $07, $C9, $07, $D0, $5A
into_water_2:
  LDA $0345
  BNE blocking_hops
  LDA $4D
  BNE blocking_hops
  JSR $9195
  JSR $9D84
  LDA #$01
  STA $0345
  LDA $26
  STA $0340
  JSL $07983A
  STZ $0376
  STZ $5E
  LDA $0351
  CMP #$01
  BNE water_hop
  JSR $AE54
  LDA $7EF356
  BEQ water_hop
  LDA $02E0
  BNE blocking_hops
  LDA #$04
  STA $5D
  BRA blocking_hops
water_hop:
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
  JSR $CC3C
  LDA #$20
  JSR $8028
  ;; Stage 5: hop tiles block: all three while swimming, $28 at 2 or $29 at 3 on land.
blocking_hops:
  LDA $0345
  BEQ on_land
  LDA $036E
  AND #$07
  CMP #$07
  BEQ blocked
  BRA out_of_water
on_land:
  LDA $036D
  AND #$42
  BEQ out_of_water
blocked:
  LDA #$07
  STA $0E
  BRL $C7FC
  ;; Stage 6: a full row of exit tiles leaves deep water with a splash and a hop.
out_of_water:
  LDA $0343
  AND #$07
  CMP #$07
  BNE sideways
  LDA $0345
  BEQ sideways
  JSR $9195
  LDA $4D
  BNE sideways
  LDA $0340
  STA $26
  STZ $0345
  LDA #$15
  LDY #$00
  JSL $0998FC
  LDA #$01
  STA $037B
  BRL $CC3C
  ;; Stage 7: the sideways ledge hop, with the landing searches of the hop.
sideways:
  LDA $036E
  AND #$07
  BEQ leap
  JSR $C16D
  BCC leap
  LDA #$20
  JSR $8028
  LDX #$10
  LDA $66
  AND #$01
  BNE sideways_speed
  TXA
  EOR #$FF
  INC A
  TAX
sideways_speed:
  STX $28
  JSR $9195
  LDA #$02
  STA $4D
  LDA #$14
  STA $0362
  STA $0363
  LDA #$FF
  STA $0364
  LDA #$0C
  STA $5D
  LDA #$01
  STA $037B
  STA $78
  STZ $48
  STZ $5E
  LDA $1B
  BNE sideways_search
  LDA #$02
  STA $EE
sideways_search:
  LDA $66
  AND #$FD
  ASL A
  TAY
  LDA $22
  PHA
  LDA $23
  PHA
  JSR $8D2B
  LDA #$01
  STA $66
  CPX #$FF
  BEQ sideways_south
  JSR $8B9B
  BRL sideways_back
sideways_south:
  JSR $8AD1
sideways_back:
  PLA
  STA $23
  PLA
  STA $22
  RTS
  ;; Stage 8: the leap of player state $0F or $10.
leap:
  LDA $0370
  AND #$77
  BEQ diagonal_up
  JSR $C16D
  BCC diagonal_up
  LDA #$20
  JSR $8028
  LDX #$0F
  AND #$07
  BNE leap_state
  LDX #$10
leap_state:
  STX $5D
  LDX #$10
  LDA $66
  AND #$01
  BNE leap_speed
  LDX #$F0
leap_speed:
  STX $28
  JSR $9195
  LDA #$02
  STA $4D
  LDA #$14
  STA $0362
  STA $0363
  LDA #$FF
  STA $0364
  STZ $46
  LDA #$01
  STA $037B
  STA $78
  STZ $48
  STZ $5E
  RTS
  ;; Stage 9: the diagonal hop upwards, handed to the diagonal landing search.
diagonal_up:
  LDA $036E
  AND #$70
  BEQ diagonal_down
  LDA $036E
  AND #$07
  BNE diagonal_down
  LDA $0370
  AND #$77
  BNE diagonal_down
  LDA $5D
  CMP #$0D
  BEQ diagonal_down
  JSR $C16D
  BCC diagonal_down
  LDA #$20
  JSR $8028
  JSR $9195
  LDA #$01
  STA $037B
  STZ $48
  STZ $5E
  BRL $C46D
  ;; Stage 10: the diagonal hop downwards (no sound).
diagonal_down:
  LDA $036F
  AND #$07
  BEQ slopes
  LDA $036E
  AND #$07
  BNE slopes
  LDA $0370
  AND #$77
  BNE slopes
  JSR $C16D
  BCC slopes
  LDX #$10
  LDA $66
  AND #$01
  BNE diagonal_down_speed
  TXA
  EOR #$FF
  INC A
  TAX
diagonal_down_speed:
  STX $28
  JSR $9195
  LDA #$02
  STA $4D
  LDA #$14
  STA $0362
  STA $0363
  LDA #$FF
  STA $0364
  LDA #$0E
  STA $5D
  STZ $46
  LDA #$01
  STA $037B
  STA $78
  STZ $48
  STZ $5E
  RTS
  ;; Stage 11: slopes at points 1 and 3 (not while dashing up or down).
slopes:
  LDA $0E
  AND #$02
  BNE damage
  LDA $0C
  AND #$05
  BEQ damage
  LDA $0372
  BEQ slopes_move
  LDA $2F
  AND #$04
  BEQ damage
slopes_move:
  JSR $E112
  LDA $6B
  AND #$0F
  BEQ damage
  RTS
  ;; Stage 12: attribute $44 hurts on its own half of the tile, or blocks while hurt.
damage:
  STZ $6B
  LDA $02E8
  AND #$07
  BEQ push
  LDA $46
  ORA $031F
  ORA $55
  BNE damage_blocks
  LDA $22
  LDY $66
  CPY #$02
  BNE damage_right
  AND #$04
  BEQ hurt
  BRA push
damage_right:
  AND #$04
  BEQ push
hurt:
  LDA $7EF35B
  TAY
  LDA $BA07,Y
  STA $0373
  JSR $9195
  BRL $9222
damage_blocks:
  LDA $02E8
  AND #$07
  STA $0E
push:
  BRL $C7FC
)";

class HorizontalCollisionOutdoors : public ::testing::Test {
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
    f.wram_bytes(0x7E003E, {0x50, 0x84, 0x06, 0x03});
    f.wram8(0x7E0066, 3);
    f.wram8(0x7E0026, 0x11);
    f.wram8(0x7E0340, 0x22);
    f.wram8(0x7E006B, 0x05);
    f.wram8(0x7E1E30, 0x01);  // hops may start
    f.wram8(0x7E1E33, 0x20);
    f.wram8(0x7E1E39, 0x00);
    f.wram8(0x7EF35B, 0x01);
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

TEST(HorizontalCollisionOutdoorsLayout, StagesLieAtTheirAddresses) {
  Asm816 a(kEntry);
  ASSERT_TRUE(a.assemble(kRoutine)) << a.error();
  ASSERT_TRUE(a.finish()) << a.error();
  const std::pair<const char *, uint32_t> stages[] = {
      {"pit", 0x07C8F7},           {"match", 0x07C91C},
      {"into_water", 0x07C92F},    {"into_water_2", 0x07C941},
      {"water_hop", 0x07C97E},     {"blocking_hops", 0x07C99B},
      {"blocked", 0x07C9B2},       {"out_of_water", 0x07C9B9},
      {"sideways", 0x07C9E6},      {"sideways_search", 0x07CA31},
      {"sideways_back", 0x07CA51}, {"leap", 0x07CA58},
      {"diagonal_up", 0x07CAA1},   {"diagonal_down", 0x07CAD5},
      {"slopes", 0x07CB24},        {"damage", 0x07CB45},
      {"hurt", 0x07CB69},          {"damage_blocks", 0x07CB7A},
      {"push", 0x07CB81},
  };
  for (const auto &[name, at] : stages) EXPECT_EQ(a.label(name), at) << name;
  EXPECT_EQ(a.pc(), 0x07CB84u);  // SnapOnX follows
}

struct Scenario {
  const char *what;
  std::function<void(GameFixture &)> set_up;
};

const Scenario kScenarios[] = {
    {"nothing ahead", [](GameFixture &) {}},
    {"speed 2 ends", [](GameFixture &f) { f.wram8(0x7E005E, 2); }},
    {"speed kept on a diagonal",
     [](GameFixture &f) {
       f.wram8(0x7E005E, 2);
       f.wram8(0x7E006A, 1);
       f.wram8(0x7E0057, 1);
     }},
    {"pit fall", [](GameFixture &f) { f.wram8(0x7E0059, 0x01); }},
    {"pit in recoil",
     [](GameFixture &f) {
       f.wram8(0x7E0059, 0x04);
       f.wram8(0x7E005D, 2);
     }},
    {"matched tile",
     [](GameFixture &f) {
       f.wram8(0x7E0366, 0x02);
       f.wram8(0x7E036A, 0x07);
     }},
    {"into deep water swimming",
     [](GameFixture &f) {
       f.wram8(0x7E0341, 0x04);
       f.wram8(0x7E0351, 1);
       f.wram8(0x7EF356, 1);
     }},
    {"into deep water as the bunny",
     [](GameFixture &f) {
       f.wram8(0x7E0341, 0x04);
       f.wram8(0x7E0351, 1);
       f.wram8(0x7EF356, 1);
       f.wram8(0x7E02E0, 1);
     }},
    {"into deep water with a hop", [](GameFixture &f) { f.wram8(0x7E0341, 0x04); }},
    {"deep water at point 1 only", [](GameFixture &f) { f.wram8(0x7E0341, 0x03); }},
    {"swimming into hop tiles",
     [](GameFixture &f) {
       f.wram8(0x7E0345, 1);
       f.wram8(0x7E036E, 0x07);
     }},
    {"swimming past two hop tiles",
     [](GameFixture &f) {
       f.wram8(0x7E0345, 1);
       f.wram8(0x7E036E, 0x06);
     }},
    {"attribute $29 at point 3 on land", [](GameFixture &f) { f.wram8(0x7E036D, 0x40); }},
    {"out of the water",
     [](GameFixture &f) {
       f.wram8(0x7E0345, 1);
       f.wram8(0x7E0343, 0x07);
     }},
    {"out of the water while hopping",
     [](GameFixture &f) {
       f.wram8(0x7E0345, 1);
       f.wram8(0x7E0343, 0x07);
       f.wram8(0x7E004D, 2);
     }},
    {"sideways hop right, landing sideways", [](GameFixture &f) { f.wram8(0x7E036E, 0x02); }},
    {"sideways hop left, landing south",
     [](GameFixture &f) {
       f.wram8(0x7E036E, 0x01);
       f.wram8(0x7E0066, 2);
       f.wram8(0x7E1E39, 0xFF);
     }},
    {"sideways hop indoors",
     [](GameFixture &f) {
       f.wram8(0x7E036E, 0x01);
       f.wram8(0x7E001B, 1);
     }},
    {"sideways hop must wait",
     [](GameFixture &f) {
       f.wram8(0x7E036E, 0x01);
       f.wram8(0x7E1E30, 0);
     }},
    {"leap $10", [](GameFixture &f) { f.wram8(0x7E0370, 0x10); }},
    {"leap $0F to the left",
     [](GameFixture &f) {
       f.wram8(0x7E0370, 0x01);
       f.wram8(0x7E0066, 2);
       f.wram8(0x7E1E33, 0x23);
     }},
    {"diagonal up", [](GameFixture &f) { f.wram8(0x7E036E, 0x20); }},
    {"diagonal up while hopping diagonally",
     [](GameFixture &f) {
       f.wram8(0x7E036E, 0x20);
       f.wram8(0x7E005D, 0x0D);
     }},
    {"diagonal down left",
     [](GameFixture &f) {
       f.wram8(0x7E036F, 0x04);
       f.wram8(0x7E0066, 2);
     }},
    {"diagonal down must wait",
     [](GameFixture &f) {
       f.wram8(0x7E036F, 0x04);
       f.wram8(0x7E1E30, 0);
     }},
    {"slope moves",
     [](GameFixture &f) {
       f.wram8(0x7E000C, 0x04);
       f.wram8(0x7E1E31, 0x02);
     }},
    {"slope while dashing sideways",
     [](GameFixture &f) {
       f.wram8(0x7E000C, 0x01);
       f.wram8(0x7E0372, 1);
       f.wram8(0x7E002F, 0x06);
     }},
    {"slope while dashing up",
     [](GameFixture &f) {
       f.wram8(0x7E000C, 0x01);
       f.wram8(0x7E0372, 1);
       f.wram8(0x7E002F, 0x02);
     }},
    {"damage right",
     [](GameFixture &f) {
       f.wram8(0x7E02E8, 0x01);
       f.wram8(0x7E0022, 0x8C);
     }},
    {"damage left",
     [](GameFixture &f) {
       f.wram8(0x7E02E8, 0x01);
       f.wram8(0x7E0066, 2);
     }},
    {"no damage left",
     [](GameFixture &f) {
       f.wram8(0x7E02E8, 0x01);
       f.wram8(0x7E0066, 2);
       f.wram8(0x7E0022, 0x8C);
     }},
    {"damage blocks while locked",
     [](GameFixture &f) {
       f.wram8(0x7E02E8, 0x05);
       f.wram8(0x7E0046, 1);
     }},
};

TEST_F(HorizontalCollisionOutdoors, MatchesTheInterpreter) {
  for (const Scenario &s : kScenarios) {
    const auto set_up = [&s](GameFixture &f) {
      base(f);
      s.set_up(f);
    };
    EXPECT_EQ(fx_.compare_with_interpreter(kEntry, kM1X1, set_up), "") << s.what;
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << s.what;
  }
}

TEST_F(HorizontalCollisionOutdoors, SpeedResetOnlyWithoutADiagonal) {
  for (const uint8_t diagonal : {0, 2}) {
    run([diagonal](GameFixture &f) {
      f.wram8(0x7E006A, diagonal);
      f.wram8(0x7E005E, 2);
      f.wram8(0x7E0057, 1);
    });
    EXPECT_EQ(fx_.wram8(0x7E005E), diagonal ? 2 : 0);
    EXPECT_EQ(fx_.wram8(0x7E0057), diagonal ? 1 : 0);
  }
}

TEST_F(HorizontalCollisionOutdoors, IntoDeepWaterAtPointThree) {
  run([](GameFixture &f) {
    f.wram8(0x7E0341, 0x04);
    f.wram8(0x7E0351, 1);
    f.wram8(0x7EF356, 1);
  });
  EXPECT_EQ(calls(),
            (std::vector<uint8_t>{kCancelDash, kResetSwordAndItemUsage, kResetSwimmingState,
                                  kForceUnequipCape, kPushBonkSnapX}));
  EXPECT_EQ(fx_.wram8(0x7E005D), 4);
  EXPECT_EQ(fx_.wram8(0x7E0345), 1);
  // Without flippers: back where the move began, the hop, then sound $20.
  run([](GameFixture &f) { f.wram8(0x7E0341, 0x04); });
  EXPECT_EQ(calls(),
            (std::vector<uint8_t>{kCancelDash, kResetSwordAndItemUsage, kResetSwimmingState,
                                  kHopWaterX, kSound20, kPushBonkSnapX}));
  EXPECT_EQ(fx_.wram16(0x7E0020), 0x0650);
  EXPECT_EQ(fx_.wram16(0x7E0022), 0x0384);
  EXPECT_EQ(fx_.wram8(0x7E037B), 1);
}

TEST_F(HorizontalCollisionOutdoors, HopTilesBlockAllThreePoints) {
  struct Case {
    uint8_t deep, flags36D, flags36E;
    bool blocks;
  };
  const Case cases[] = {
      {1, 0x00, 0x07, true}, {1, 0x02, 0x03, false}, {0, 0x02, 0x00, true},
      {0, 0x40, 0x00, true}, {0, 0x05, 0x00, false}, {0, 0x20, 0x00, false},
  };
  for (const Case &c : cases) {
    run([&c](GameFixture &f) {
      f.wram8(0x7E0345, c.deep);
      f.wram8(0x7E036D, c.flags36D);
      f.wram8(0x7E036E, c.flags36E);
      f.wram8(0x7E1E30, 0);  // no hop starts
      f.wram8(0x7E000E, 0x10);
    });
    SCOPED_TRACE(int(c.flags36D) * 256 + c.flags36E);
    EXPECT_EQ(calls().back(), kPushBonkSnapX);
    EXPECT_EQ(fx_.wram8(0x7E1E36), c.blocks ? 0x07 : 0x10);
  }
}

TEST_F(HorizontalCollisionOutdoors, SidewaysHopKeepsXAcrossTheLandingSearches) {
  for (const uint8_t found : {0x00, 0xFF}) {
    run([found](GameFixture &f) {
      f.wram8(0x7E036E, 0x04);
      f.wram8(0x7E0066, 2);
      f.wram8(0x7E1E39, found);
    });
    SCOPED_TRACE(found);
    EXPECT_EQ(calls(), (std::vector<uint8_t>{kHopDelay, kSound20, kCancelDash, kHopFindTileX,
                                             found ? kHopFindSouth : kHopFindTileY}));
    EXPECT_EQ(fx_.wram16(0x7E0022), 0x0388);  // the searches moved it
    EXPECT_EQ(fx_.wram8(0x7E1E3A), 0);        // left: Y = 0
    EXPECT_EQ(fx_.wram8(0x7E0066), 1);
    EXPECT_EQ(fx_.wram8(0x7E0028), 0xF0);
    EXPECT_EQ(fx_.wram8(0x7E005D), 0x0C);
    EXPECT_EQ(fx_.wram8(0x7E00EE), 2);
    EXPECT_EQ(fx_.wram8(0x7E0364), 0xFF);
  }
}

TEST_F(HorizontalCollisionOutdoors, LeapStateFollowsTheQueuedSoundByte) {
  for (const uint8_t queued : {0x20, 0x61, 0x24}) {
    run([queued](GameFixture &f) {
      f.wram8(0x7E0370, 0x40);
      f.wram8(0x7E1E33, queued);
      f.wram8(0x7E0046, 9);
    });
    EXPECT_EQ(fx_.wram8(0x7E005D), queued & 7 ? 0x0F : 0x10);
    EXPECT_EQ(fx_.wram8(0x7E0028), 0x10);
    EXPECT_EQ(fx_.wram8(0x7E0046), 0);
  }
}

TEST_F(HorizontalCollisionOutdoors, DiagonalHops) {
  run([](GameFixture &f) { f.wram8(0x7E036E, 0x10); });
  EXPECT_EQ(calls(),
            (std::vector<uint8_t>{kHopDelay, kSound20, kCancelDash, kLandingDiagonalNorth}));
  EXPECT_EQ(fx_.wram8(0x7E0066), 3);
  // Hop-tile bits of the sideways stage keep the diagonal stages out.
  run([](GameFixture &f) {
    f.wram8(0x7E036F, 0x01);
    f.wram8(0x7E036E, 0x01);
    f.wram8(0x7E1E30, 0);
  });
  EXPECT_EQ(calls(), (std::vector<uint8_t>{kHopDelay, kPushBonkSnapX}));
  run([](GameFixture &f) { f.wram8(0x7E036F, 0x02); });
  EXPECT_EQ(calls(), (std::vector<uint8_t>{kHopDelay, kCancelDash}));
  EXPECT_EQ(fx_.wram8(0x7E005D), 0x0E);
  EXPECT_EQ(fx_.wram8(0x7E0028), 0x10);
}

TEST_F(HorizontalCollisionOutdoors, DamagingTile) {
  struct Case {
    uint8_t direction, x_low, lock;
    bool hurt;
  };
  const Case cases[] = {
      {2, 0x88, 0, true},  {2, 0x8C, 0, false}, {3, 0x8C, 0, true},
      {3, 0x88, 0, false}, {3, 0x8C, 1, false},
  };
  for (const Case &c : cases) {
    run([&c](GameFixture &f) {
      f.wram8(0x7E02E8, 0x03);
      f.wram8(0x7E0066, c.direction);
      f.wram8(0x7E0022, c.x_low);
      f.wram8(0x7E031F, c.lock);
      f.wram8(0x7E000E, 0x44);
    });
    SCOPED_TRACE(int(c.direction) * 256 + c.x_low);
    if (c.hurt) {
      EXPECT_EQ(calls(), (std::vector<uint8_t>{kCancelDash, kTileRebound}));
      EXPECT_EQ(fx_.wram8(0x7E0373), 0x04);
    } else {
      EXPECT_EQ(calls(), (std::vector<uint8_t>{kPushBonkSnapX}));
      EXPECT_EQ(fx_.wram8(0x7E1E36), c.lock ? 0x03 : 0x44);
    }
    EXPECT_EQ(fx_.wram8(0x7E006B), 0);
  }
}

}  // namespace
