// The indoor half of the player's horizontal movement collision ($07:C4FF):
// its blocks against the interpreter running the same instructions, and what
// a player sees of its stages (doorways and the door axis, floors, gems,
// water hops, deep water, pits, damaging floor, push blocks, the speed reset).
// Callees are logged stand-ins.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "support/asm816.h"
#include "support/collision_stand_ins.h"
#include "support/game_fixture.h"

int StartMovementCollisionChecks_X_HandleIndoors_M1X1(CpuState *cpu);

namespace {

using namespace collision_stand_ins;

const DispatchEntry kRows[] = {
    {0x07C4FF, {nullptr, nullptr, nullptr, StartMovementCollisionChecks_X_HandleIndoors_M1X1}, 0},
};
constexpr uint32_t kEntry = 0x07C4FF;

// $07:C4FF-$07:C7FB.
const char kRoutine[] = R"(
  ;; Stage 1: doorways. Carrying or locked, a doorway tile blocks like a wall.
  LDA $0308
  BMI doorway_blocks
  LDA $46
  BEQ door_axis
doorway_blocks:
  LDA $0E
  LSR A
  LSR A
  LSR A
  LSR A
  TSB $0E
  BRL leave_doorways
door_axis:
  LDA $6A
  BNE door_axis_1
  STZ $57
  ;; A doorway met on the vertical axis turns a straight move into its axis.
door_axis_1:
  LDA $6C
  CMP #$01
  BNE doorway
  LDA $6A
  BNE doorway
  LDA $046C
  CMP #$03
  BNE door_axis_turn
  LDA $EE
  BEQ door_axis_turn
  BRL slopes
door_axis_turn:
  JSR $CB84
  JSR $CBDD
  BRL $D667
doorway:
  LDA $0E
  AND #$70
  BEQ leave_doorways
  STZ $05
  LDA $0F
  AND #$07
  BEQ doorway_axis
  LDY #$02
  LDA $31
  BMI doorway_49
  LDY #$03
doorway_49:
  LDA $B7C3,Y
  STA $49
doorway_axis:
  LDA #$02
  STA $6C
  STZ $03F3
  LDA $0E
  AND #$70
  CMP #$70
  BEQ doorway_pass
  LDA $0E
  AND #$07
  BNE doorway_snap
  LDA $0E
  AND #$70
  BNE doorway_pass
  .db $80, $0B
  ;; A blocked point beside a doorway: snap the player into it.
doorway_snap:
  STZ $6B
  STZ $6C
  JSR $CB84
  JML $07CB9F
doorway_pass:
  LDA $0315
  AND #$02
  BNE doorway_done
  LDA $50
  AND #$FD
  STA $50
doorway_done:
  RTS
  ;; No doorway ahead clears the doorway state (not in the second pass).
leave_doorways:
  LDA $0315
  AND #$02
  BNE slopes
  LDA $50
  AND #$FD
  STA $50
  STZ $6C
  STZ $EF
  STZ $49
  ;; Stage 2: slopes at points 1 and 3 with point 2 free.
slopes:
  LDA $0E
  AND #$02
  BNE floor_bits
  LDA $0C
  AND #$05
  BEQ floor_bits
  STZ $03F3
  JSR $E112
  LDA $6B
  AND #$0F
  BEQ floor_bits
  RTS
  ;; Stage 3: the floor bit of the player's layer.
floor_bits:
  STZ $6B
  LDA $EE
  BNE floor_layer_1
  LDA $034C
  AND #$07
  BEQ floor_clear_0
  LDA #$01
  TSB $0322
  BRA gems
floor_clear_0:
  LDA $02E8
  AND #$07
  BNE gems
  LDA $0E
  AND #$02
  BNE gems
  LDA $0322
  AND #$FE
  STA $0322
  BRA gems
floor_layer_1:
  LDA $0320
  AND #$07
  BEQ floor_clear_1
  LDA #$02
  TSB $0322
  BRA gems
floor_clear_1:
  LDA $0322
  AND #$FD
  STA $0322
  ;; Stage 4: a gem tile at point 2 is collected and removed.
gems:
  LDA $02F7
  AND #$22
  BEQ moving_floor
  LDX #$00
  AND #$20
  BEQ gem_row
  LDX #$08
gem_row:
  STX $00
  STZ $01
  LDA $66
  ASL A
  TAY
  REP #$20
  CLC
  LDA $7EF360
  ADC #$0005
  STA $7EF360
  LDA $20
  CLC
  ADC $B9F7,Y
  SEC
  SBC $00
  STA $00
  LDA $22
  CLC
  ADC $B9FF,Y
  STA $02
  SEP #$20
  JSL $01E8BD
  LDA #$0A
  JSR $802F
  ;; Stage 5: the direction of a moving floor at point 2.
moving_floor:
  LDY #$01
  LDA $03F1
  AND #$22
  BEQ moving_floor_2
  AND #$20
  BEQ moving_floor_store
  LDY #$02
moving_floor_store:
  STY $03F3
  BRA water_hop
moving_floor_2:
  LDY #$03
  LDA $03F2
  AND #$22
  BEQ moving_floor_none
  AND #$20
  BEQ moving_floor_store_2
  LDY #$04
moving_floor_store_2:
  STY $03F3
  BRA water_hop
moving_floor_none:
  LDA $02E8
  AND #$07
  BNE water_hop
  LDA $0E
  AND #$02
  BNE water_hop
  STZ $03F3
  ;; Stage 6: hop tiles at all three points: a water hop.
water_hop:
  LDA $036E
  AND #$07
  CMP #$07
  BNE deep_water
  JSR $C16D
  BCC deep_water
  JSR $9195
  INC $047A
  LDA #$02
  STA $4D
  BRA hop
  ;; Stage 7: deep water at all three points: back, then a layer change or swimming.
deep_water:
  LDA $0341
  AND #$07
  CMP #$07
  BNE water_exit
  LDA $0345
  BNE water_exit
  LDA $5D
  CMP #$06
  BEQ water_exit
  LDA $3E
  STA $20
  LDA $40
  STA $21
  LDA $3F
  STA $22
  LDA $41
  STA $23
  JSR $9195
  LDA $1D
  BNE swim
  JSL $01FF05
  BRA hop
swim:
  LDA #$01
  STA $0345
  LDA $26
  STA $0340
  STZ $0308
  STZ $0309
  STZ $0376
  STZ $5E
  JSL $07983A
hop:
  LDA #$01
  STA $037B
  JSR $CC3C
  LDA #$20
  JSR $8028
  BRA pit
  ;; Stage 8: a full row of exit tiles leaves deep water with a splash.
water_exit:
  LDA $0343
  AND #$07
  CMP #$07
  BNE pit
  LDA $0345
  BEQ pit
  LDA $4D
  BEQ leave_water
  LDA #$07
  STA $0E
  BRA pit
leave_water:
  JSR $9195
  LDA $4D
  BNE pit
  LDA $0340
  STA $26
  STZ $0345
  LDA #$15
  LDY #$00
  JSL $0998FC
  LDA #$01
  STA $037B
  JSR $CC3C
  ;; Stage 9: a pit at point 1 or 3 with point 2 free starts a fall.
pit:
  LDA $59
  AND #$05
  BEQ damage
  LDA $0E
  AND #$02
  BNE damage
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
  ;; Stage 10: attribute $44 hurts on its own half of the tile, or blocks.
damage:
  STZ $5B
  LDA $02E8
  AND #$07
  BEQ push_blocks
  LDA $46
  ORA $031F
  ORA $55
  BNE damage_blocks
  LDA $22
  LDY $66
  CPY #$02
  BNE damage_right
  AND #$04
  BEQ damage_timer
  BRA push_blocks
damage_right:
  AND #$04
  BEQ push_blocks
damage_timer:
  LDA $031F
  BNE damage_blocks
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
  ;; Stage 11: push blocks (layer 0 only in rooms with a second layer).
push_blocks:
  LDA $046C
  BEQ push_blocks_any
  CMP #$04
  BEQ push_blocks_any
  LDA $EE
  BNE finish
push_blocks_any:
  LDA $5F
  ORA $60
  BEQ push_reset
  LDA $6A
  BNE push_reset
  LDA $5F
  STA $02C2
  DEC $61
  BPL finish
  REP #$20
  LDY #$0F
  LDA $5F
push_next:
  ASL A
  BCC push_count
  PHA
  PHY
  SEP #$20
  JSR $ED2C
  BCS push_pull
  STX $0E
  TYA
  ASL A
  TAX
  JSR $ED3F
  BCS push_pull
  LDA $0E
  ASL A
  TAY
  JSR $F0D9
  TYX
  LDY $66
  TYA
  ASL A
  STA $05F8,X
  STA $0474
  LDA $05E4,X
  CPY #$02
  BEQ push_step
  DEC A
push_step:
  AND #$0F
  STA $05E8,X
push_pull:
  REP #$20
  PLY
  PLA
push_count:
  DEY
  BPL push_next
  SEP #$20
push_reset:
  LDA #$15
  STA $61
  ;; Stage 12: no diagonal held: the slow-ground flag goes and speed 2 ends.
finish:
  LDA $6A
  BNE $C7FC
  STZ $57
  LDA $5E
  CMP #$02
  BNE $C7FC
  STZ $5E
)";

class HorizontalCollisionIndoors : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(kEntry, kRoutine);
    install(fx_);
    fx_.rom().put_bytes(0x07B7C3, {0x31, 0x32, 0x33, 0x34});  // doorway values
    // Gem offsets by direction (left 4, right 6): rows, then columns.
    fx_.rom().put_bytes(0x07B9F7, {0, 0, 0, 0, 0x08, 0x00, 0x10, 0x00});
    fx_.rom().put_bytes(0x07B9FF, {0, 0, 0, 0, 0xF8, 0xFF, 0x0C, 0x00});
    fx_.rom().put_bytes(0x07BA07, {0x02, 0x04, 0x08, 0x10});  // damage by armour
    fx_.start(kRows, 1);
  }
  static void base(GameFixture &f) {
    f.cpu().DB = 0x07;
    f.wram16(0x7E0020, 0x0654);
    f.wram16(0x7E0022, 0x0388);
    f.wram_bytes(0x7E003E, {0x50, 0x84, 0x06, 0x03});
    f.wram8(0x7E0031, 0x02);
    f.wram8(0x7E0066, 3);
    f.wram8(0x7E0026, 0x11);
    f.wram8(0x7E0340, 0x22);
    f.wram8(0x7E0061, 0x15);
    f.wram8(0x7E006B, 0x05);
    f.wram8(0x7E0050, 0xFF);
    f.wram8(0x7E0049, 0x44);
    f.wram8(0x7E00EF, 0x02);
    f.wram8(0x7E006C, 0x02);
    f.wram8(0x7E001D, 0x01);
    f.wram8(0x7E0322, 0xF0);
    f.wram8(0x7E03F3, 0x03);
    f.wram8(0x7E005B, 0x01);
    f.wram8(0x7E0057, 0x01);
    f.wram8(0x7E1E30, 0x01);  // hops may start
    f.wram8(0x7E1E33, 0x20);
    f.wram8(0x7E1E3D, 0x09);
    f.wram8(0x7EF35B, 0x00);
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

TEST(HorizontalCollisionIndoorsLayout, StagesLieAtTheirAddresses) {
  Asm816 a(kEntry);
  ASSERT_TRUE(a.assemble(kRoutine)) << a.error();
  ASSERT_TRUE(a.finish()) << a.error();
  const std::pair<const char *, uint32_t> stages[] = {
      {"doorway_blocks", 0x07C508}, {"door_axis", 0x07C513},    {"door_axis_1", 0x07C519},
      {"door_axis_turn", 0x07C531}, {"doorway", 0x07C53A},      {"doorway_axis", 0x07C555},
      {"doorway_snap", 0x07C572},   {"doorway_pass", 0x07C57D}, {"leave_doorways", 0x07C58B},
      {"slopes", 0x07C59E},         {"floor_bits", 0x07C5B7},   {"gems", 0x07C5F8},
      {"gem_row", 0x07C607},        {"moving_floor", 0x07C63B}, {"water_hop", 0x07C673},
      {"deep_water", 0x07C68D},     {"swim", 0x07C6BE},         {"hop", 0x07C6D7},
      {"water_exit", 0x07C6E6},     {"leave_water", 0x07C6FE},  {"pit", 0x07C71D},
      {"damage", 0x07C742},         {"damage_timer", 0x07C766}, {"damage_blocks", 0x07C77F},
      {"push_blocks", 0x07C786},    {"push_next", 0x07C7AC},    {"push_pull", 0x07C7E1},
      {"push_reset", 0x07C7EA},     {"finish", 0x07C7EE},
  };
  for (const auto &[name, at] : stages) EXPECT_EQ(a.label(name), at) << name;
  EXPECT_EQ(a.pc(), 0x07C7FCu);  // HandlePushingBonkingSnaps_X follows
}

struct Scenario {
  const char *what;
  std::function<void(GameFixture &)> set_up;
};

const Scenario kScenarios[] = {
    {"nothing ahead", [](GameFixture &) {}},
    {"nothing ahead on a diagonal",
     [](GameFixture &f) {
       f.wram8(0x7E006A, 1);
       f.wram8(0x7E005E, 2);
     }},
    {"speed 2 ends", [](GameFixture &f) { f.wram8(0x7E005E, 2); }},
    {"carrying into a doorway",
     [](GameFixture &f) {
       f.wram8(0x7E0308, 0x80);
       f.wram8(0x7E000E, 0x50);
     }},
    {"door axis turns", [](GameFixture &f) { f.wram8(0x7E006C, 1); }},
    {"door axis on layer 1 of mode 3",
     [](GameFixture &f) {
       f.wram8(0x7E006C, 1);
       f.wram8(0x7E046C, 3);
       f.wram8(0x7E00EE, 1);
     }},
    {"door axis ignored on a diagonal",
     [](GameFixture &f) {
       f.wram8(0x7E006C, 1);
       f.wram8(0x7E006A, 2);
     }},
    {"doorways at all three points",
     [](GameFixture &f) {
       f.wram8(0x7E000E, 0x77);
       f.wram8(0x7E000F, 0x01);
     }},
    {"doorway at one point, moving left",
     [](GameFixture &f) {
       f.wram8(0x7E000E, 0x40);
       f.wram8(0x7E000F, 0x04);
       f.wram8(0x7E0031, 0xFE);
       f.wram8(0x7E0315, 0x02);
     }},
    {"doorway with a blocked point", [](GameFixture &f) { f.wram8(0x7E000E, 0x12); }},
    {"slope moves",
     [](GameFixture &f) {
       f.wram8(0x7E000C, 0x01);
       f.wram8(0x7E1E31, 0x08);
     }},
    {"slope with point 1 blocked",
     [](GameFixture &f) {
       f.wram8(0x7E000C, 0x01);
       f.wram8(0x7E000E, 0x01);
     }},
    {"floor bit 0", [](GameFixture &f) { f.wram8(0x7E034C, 0x04); }},
    {"floor bit 0 cleared", [](GameFixture &f) { f.wram8(0x7E0322, 0x01); }},
    {"floor bit 1",
     [](GameFixture &f) {
       f.wram8(0x7E00EE, 1);
       f.wram8(0x7E0320, 0x04);
     }},
    {"gem to the left",
     [](GameFixture &f) {
       f.wram8(0x7E02F7, 0x20);
       f.wram8(0x7E0066, 2);
     }},
    {"gem to the right", [](GameFixture &f) { f.wram8(0x7E02F7, 0x02); }},
    {"moving floor $6B", [](GameFixture &f) { f.wram8(0x7E03F2, 0x20); }},
    {"water hop", [](GameFixture &f) { f.wram8(0x7E036E, 0x07); }},
    {"into deep water", [](GameFixture &f) { f.wram8(0x7E0341, 0x07); }},
    {"deep water changes layer",
     [](GameFixture &f) {
       f.wram8(0x7E0341, 0x07);
       f.wram8(0x7E001D, 0);
     }},
    {"deep water in recoil",
     [](GameFixture &f) {
       f.wram8(0x7E0341, 0x07);
       f.wram8(0x7E005D, 6);
     }},
    {"out of the water",
     [](GameFixture &f) {
       f.wram8(0x7E0343, 0x07);
       f.wram8(0x7E0345, 1);
     }},
    {"out of the water while hopping",
     [](GameFixture &f) {
       f.wram8(0x7E0343, 0x07);
       f.wram8(0x7E0345, 1);
       f.wram8(0x7E004D, 2);
     }},
    {"pit", [](GameFixture &f) { f.wram8(0x7E0059, 0x01); }},
    {"pit in recoil",
     [](GameFixture &f) {
       f.wram8(0x7E0059, 0x04);
       f.wram8(0x7E005D, 2);
     }},
    {"damage left",
     [](GameFixture &f) {
       f.wram8(0x7E02E8, 0x04);
       f.wram8(0x7E0066, 2);
     }},
    {"no damage right", [](GameFixture &f) { f.wram8(0x7E02E8, 0x04); }},
    {"damage right",
     [](GameFixture &f) {
       f.wram8(0x7E02E8, 0x04);
       f.wram8(0x7E0022, 0x8C);
     }},
    {"damage blocks",
     [](GameFixture &f) {
       f.wram8(0x7E02E8, 0x04);
       f.wram8(0x7E0046, 1);
       f.wram8(0x7E000E, 0x40);
     }},
    {"push blocks skipped on layer 1",
     [](GameFixture &f) {
       f.wram8(0x7E046C, 1);
       f.wram8(0x7E00EE, 1);
       f.wram16(0x7E005F, 0x0010);
     }},
    {"push block waits", [](GameFixture &f) { f.wram16(0x7E005F, 0x0010); }},
    {"push blocks start left",
     [](GameFixture &f) {
       f.wram16(0x7E005F, 0x8001);
       f.wram8(0x7E0061, 0x00);
       f.wram8(0x7E0066, 2);
     }},
    {"push blocks start right, one cannot move",
     [](GameFixture &f) {
       f.wram16(0x7E005F, 0x0120);
       f.wram8(0x7E0061, 0x00);
       f.wram8(0x7E1E3B, 1);
     }},
};

TEST_F(HorizontalCollisionIndoors, MatchesTheInterpreter) {
  for (const Scenario &s : kScenarios) {
    const auto set_up = [&s](GameFixture &f) {
      base(f);
      s.set_up(f);
    };
    EXPECT_EQ(fx_.compare_with_interpreter(kEntry, kM1X1, set_up), "") << s.what;
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << s.what;
  }
}

TEST_F(HorizontalCollisionIndoors, DoorwayBitsBlockWhileLocked) {
  run([](GameFixture &f) {
    f.wram8(0x7E0046, 1);
    f.wram8(0x7E000E, 0x50);
  });
  EXPECT_EQ(calls(), (std::vector<uint8_t>{kPushBonkSnapX}));
  EXPECT_EQ(fx_.wram8(0x7E1E36), 0x55);
  EXPECT_EQ(fx_.wram8(0x7E006C), 0);
  EXPECT_EQ(fx_.wram8(0x7E0049), 0);
  EXPECT_EQ(fx_.wram8(0x7E00EF), 0);
  EXPECT_EQ(fx_.wram8(0x7E0050), 0xFD);
}

TEST_F(HorizontalCollisionIndoors, VerticalDoorwayTurnsAStraightMove) {
  run([](GameFixture &f) { f.wram8(0x7E006C, 1); });
  EXPECT_EQ(calls(), (std::vector<uint8_t>{kSnapOnX, kDoorAxisX, kNudgeInDoor}));
  run([](GameFixture &f) {
    f.wram8(0x7E006C, 1);
    f.wram8(0x7E046C, 3);
    f.wram8(0x7E00EE, 1);
  });
  EXPECT_EQ(calls(), (std::vector<uint8_t>{kPushBonkSnapX}));
  EXPECT_EQ(fx_.wram8(0x7E006C), 1);  // the door state stays
  EXPECT_EQ(fx_.wram8(0x7E0049), 0x44);
}

TEST_F(HorizontalCollisionIndoors, DoorwaysSetTheAxisOrSnap) {
  struct Case {
    uint8_t scratch0E, delta;
    bool snaps;
    uint8_t var49;
  };
  const Case cases[] = {
      {0x77, 0x02, false, 0x34},  // all three: axis 2 whatever blocks
      {0x20, 0xFE, false, 0x33},  // one doorway, nothing blocked, moving left
      {0x61, 0x02, true, 0x34},   // a blocked point
  };
  for (const Case &c : cases) {
    run([&c](GameFixture &f) {
      f.wram8(0x7E000E, c.scratch0E);
      f.wram8(0x7E000F, 0x02);
      f.wram8(0x7E0031, c.delta);
      f.wram8(0x7E0005, 0x09);
    });
    SCOPED_TRACE(c.scratch0E);
    EXPECT_EQ(fx_.wram8(0x7E0005), 0);
    EXPECT_EQ(fx_.wram8(0x7E0049), c.var49);
    EXPECT_EQ(fx_.wram8(0x7E03F3), 0);
    if (c.snaps) {
      EXPECT_EQ(calls(), (std::vector<uint8_t>{kSnapOnX, kSnapScratchX}));
      EXPECT_EQ(fx_.wram8(0x7E006C), 0);
      EXPECT_EQ(fx_.wram8(0x7E006B), 0);
      EXPECT_EQ(fx_.wram8(0x7E0050), 0xFF);
    } else {
      EXPECT_TRUE(calls().empty());
      EXPECT_EQ(fx_.wram8(0x7E006C), 2);
      EXPECT_EQ(fx_.wram8(0x7E0050), 0xFD);
    }
  }
}

TEST_F(HorizontalCollisionIndoors, GemTileTakesTheOffsetsOfTheDirection) {
  run([](GameFixture &f) {
    f.wram8(0x7E02F7, 0x22);
    f.wram8(0x7E0066, 2);
    f.wram16(0x7EF360, 0x0100);
  });
  EXPECT_EQ(calls(), (std::vector<uint8_t>{kDeleteGemTile, kSound0A, kPushBonkSnapX}));
  EXPECT_EQ(fx_.wram16(0x7E0000), 0x0654 + 8 - 8);
  EXPECT_EQ(fx_.wram16(0x7E0002), 0x0388 - 8);
  EXPECT_EQ(fx_.wram16(0x7EF360), 0x0105);
}

TEST_F(HorizontalCollisionIndoors, DeepWaterPutsThePlayerBackAndHops) {
  run([](GameFixture &f) { f.wram8(0x7E0341, 0x07); });
  EXPECT_EQ(calls(), (std::vector<uint8_t>{kCancelDash, kResetSwimmingState, kHopWaterX, kSound20,
                                           kPushBonkSnapX}));
  EXPECT_EQ(fx_.wram16(0x7E0020), 0x0650);
  EXPECT_EQ(fx_.wram16(0x7E0022), 0x0384);
  EXPECT_EQ(fx_.wram8(0x7E0345), 1);
  // In recoil nothing of it runs.
  run([](GameFixture &f) {
    f.wram8(0x7E0341, 0x07);
    f.wram8(0x7E005D, 6);
  });
  EXPECT_EQ(calls(), (std::vector<uint8_t>{kPushBonkSnapX}));
  EXPECT_EQ(fx_.wram16(0x7E0022), 0x0388);
  // Hop tiles at all three points: the same hop and sound.
  run([](GameFixture &f) { f.wram8(0x7E036E, 0x07); });
  EXPECT_EQ(calls(),
            (std::vector<uint8_t>{kHopDelay, kCancelDash, kHopWaterX, kSound20, kPushBonkSnapX}));
  EXPECT_EQ(fx_.wram8(0x7E047A), 1);
  EXPECT_EQ(fx_.wram8(0x7E004D), 2);
}

TEST_F(HorizontalCollisionIndoors, LeavingDeepWater) {
  run([](GameFixture &f) {
    f.wram8(0x7E0343, 0x07);
    f.wram8(0x7E0345, 1);
    f.wram8(0x7E1E32, 1);  // no splash slot: ignored here
  });
  EXPECT_EQ(calls(), (std::vector<uint8_t>{kCancelDash, kSplash, kHopWaterX, kPushBonkSnapX}));
  EXPECT_EQ(fx_.wram8(0x7E0345), 0);
  EXPECT_EQ(fx_.wram8(0x7E0026), 0x22);
  run([](GameFixture &f) {
    f.wram8(0x7E0343, 0x07);
    f.wram8(0x7E0345, 1);
    f.wram8(0x7E004D, 2);
  });
  EXPECT_EQ(calls(), (std::vector<uint8_t>{kPushBonkSnapX}));
  EXPECT_EQ(fx_.wram8(0x7E1E36), 0x07);
  EXPECT_EQ(fx_.wram8(0x7E0345), 1);
}

TEST_F(HorizontalCollisionIndoors, PitEndsTheRoutine) {
  run([](GameFixture &f) {
    f.wram8(0x7E0059, 0x04);
    f.wram8(0x7E005B, 0);
    f.wram8(0x7E005E, 2);
  });
  EXPECT_TRUE(calls().empty());
  EXPECT_EQ(fx_.wram8(0x7E005D), 1);
  EXPECT_EQ(fx_.wram8(0x7E005B), 1);
  EXPECT_EQ(fx_.wram8(0x7E005C), 9);
  EXPECT_EQ(fx_.wram8(0x7E005E), 2);  // the end stage did not run
  // Without a pit the fall state is cleared.
  run([](GameFixture &f) { f.wram8(0x7E005E, 2); });
  EXPECT_EQ(fx_.wram8(0x7E005B), 0);
  EXPECT_EQ(fx_.wram8(0x7E005E), 0);
}

TEST_F(HorizontalCollisionIndoors, DamagingFloor) {
  struct Case {
    uint8_t direction, x_low;
    bool hurt;
  };
  const Case cases[] = {{2, 0x88, true}, {2, 0x8C, false}, {3, 0x8C, true}, {3, 0x88, false}};
  for (const Case &c : cases) {
    run([&c](GameFixture &f) {
      f.wram8(0x7E02E8, 0x02);
      f.wram8(0x7E0066, c.direction);
      f.wram8(0x7E0022, c.x_low);
    });
    SCOPED_TRACE(int(c.direction) * 256 + c.x_low);
    if (c.hurt) {
      EXPECT_EQ(calls(), (std::vector<uint8_t>{kCancelDash, kForceUnequipCape, kTileRebound}));
      EXPECT_EQ(fx_.wram8(0x7E0373), 0x02);
    } else {
      EXPECT_EQ(calls(), (std::vector<uint8_t>{kPushBonkSnapX}));
    }
  }
}

TEST_F(HorizontalCollisionIndoors, PushBlocksStartOnThe22ndPush) {
  fx_.start(kRows, 1);
  base(fx_);
  fx_.wram16(0x7E005F, 0x0201);
  fx_.wram8(0x7E0066, 2);
  int started_at = 0;
  for (int push = 1; push <= 30 && started_at == 0; ++push) {
    fx_.wram8(callee_log::kCount, 0);
    fx_.call(kEntry, kM1X1);
    for (uint8_t id : calls())
      if (id == kFreeBlockSlot) started_at = push;
  }
  EXPECT_EQ(started_at, 22);
  EXPECT_EQ(fx_.wram8(0x7E05FD), 10);  // block 9 into slot 1 first
  EXPECT_EQ(fx_.wram8(0x7E05FC), 1);
  EXPECT_EQ(fx_.wram8(0x7E05F8), 4);
  EXPECT_EQ(fx_.wram8(0x7E05FA), 4);
  EXPECT_EQ(fx_.wram8(0x7E0474), 4);
  EXPECT_EQ(fx_.wram8(0x7E05E8), 0x09);  // moving left: as set
  EXPECT_EQ(fx_.wram8(0x7E1E36), 0x00);
  EXPECT_EQ(fx_.wram8(0x7E0061), 0x15);
  // Moving right the step is one less.
  run([](GameFixture &f) {
    f.wram16(0x7E005F, 0x0001);
    f.wram8(0x7E0061, 0x00);
  });
  EXPECT_EQ(fx_.wram8(0x7E05EA), 0x08);
  EXPECT_EQ(fx_.wram8(0x7E05FA), 6);
}

}  // namespace
