// The indoor half of the player's vertical movement collision ($07:BA35):
// its stages against the interpreter running the same instructions, and what
// a player sees of them (doorways, chests, floors, gems, deep water, pits,
// damaging floor, push blocks). Callees are logged stand-ins.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "support/asm816.h"
#include "support/collision_stand_ins.h"
#include "support/game_fixture.h"

int StartMovementCollisionChecks_Y_HandleIndoors_M1X1(CpuState *cpu);

namespace {

using namespace collision_stand_ins;

const DispatchEntry kRows[] = {
    {0x07BA35, {nullptr, nullptr, nullptr, StartMovementCollisionChecks_Y_HandleIndoors_M1X1}, 0},
};
constexpr uint32_t kEntry = 0x07BA35;

// $07:BA35-$07:BDB0.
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
  ;; A doorway met on the horizontal axis turns this move into its axis.
door_axis:
  LDA $6C
  CMP #$02
  BNE doorway
  LDA $6A
  BNE door_axis_diagonal
  LDA $046C
  CMP #$03
  BNE door_axis_turn
  LDA $EE
  BEQ door_axis_turn
  BRL slopes
door_axis_turn:
  JSR $C29F
  BRL $C23D
door_axis_diagonal:
  LDA $62
  BEQ doorway
  JSR $C29F
  BRA leave_doorways_2
doorway:
  LDA $0E
  AND #$70
  BEQ leave_doorways
  STZ $05
  LDA $0F
  AND #$07
  BEQ doorway_axis
  LDY #$00
  LDA $30
  BMI doorway_49
  LDY #$01
doorway_49:
  LDA $B7C3,Y
  STA $49
doorway_axis:
  LDA #$01
  STA $6C
  STZ $03F3
  LDA $0E
  AND #$70
  CMP #$70
  BEQ doorway_pass
  LDA $0E
  AND #$05
  BNE doorway_snap
  LDA $0E
  AND #$20
  BNE doorway_pass
  BRA leave_doorways
  ;; Point 1 or 3 blocked beside a doorway: snap the player into it.
doorway_snap:
  STZ $6B
  JSR $C1E4
  JSR $C1FF
  STZ $6C
  LDA $0E
  AND #$20
  BEQ doorway_pass
  LDA $0E
  AND #$01
  BNE doorway_pass
  LDA $22
  AND #$07
  CMP #$01
  BNE doorway_pass
  LDA $22
  AND #$F8
  STA $22
doorway_pass:
  LDA $0315
  AND #$02
  BNE doorway_done
  LDA $50
  AND #$FD
  STA $50
doorway_done:
  RTS
  ;; Stage 2: no doorway ahead clears the doorway state (not in the second pass).
leave_doorways:
  LDA $0315
  AND #$02
  BNE leave_doorways_2
  STZ $6C
leave_doorways_2:
  LDA $0315
  AND #$02
  BNE slopes
  LDA $50
  AND #$FD
  STA $50
  STZ $49
  STZ $EF
  ;; Slopes at points 1 and 3 with no point blocked.
slopes:
  LDA $0E
  AND #$07
  BNE chests
  LDA $0C
  AND #$05
  BEQ chests
  STZ $03F3
  JSR $E076
  LDA $6B
  AND #$0F
  BEQ chests
  RTS
  ;; Stage 3: a chest at point 2 opens; scratch_0E and _0F survive it.
chests:
  STZ $6B
  LDA $02E7
  AND #$20
  BEQ floor_bits
  LDA $0E
  PHA
  LDA $0F
  PHA
  LDA $02EA
  JSL $01EB66
  STZ $02EA
  PLA
  STA $0F
  PLA
  STA $0E
  ;; Stage 4: the floor bit of the player's layer.
floor_bits:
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
  ;; Stage 5: a gem tile at point 2 is collected and removed.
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
  ;; Stage 6: the direction of a moving floor at point 2.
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
  ;; Stage 7: attribute $28 at all three points: a water hop.
water_hop:
  LDA $036D
  AND #$07
  CMP #$07
  BNE deep_water
  JSR $C16D
  BCC deep_water
  JSR $9195
  INC $047A
  LDA #$01
  STA $037B
  LDA #$02
  STA $4D
  LDA #$20
  JSR $8028
  BRA hop
  ;; Deep water at all three points: a layer change, or swimming.
deep_water:
  LDA $0341
  AND #$07
  CMP #$07
  BNE water_exit
  LDA $0345
  BNE water_exit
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
  LDA #$20
  JSR $8028
hop:
  LDA #$01
  STA $037B
  JSR $C2C3
  BRA slow_ground
  ;; The water's edge at point 2: out of deep water with a splash.
water_exit:
  LDA $0343
  AND #$02
  BEQ slow_ground
  LDA $0345
  BEQ slow_ground
  LDA $4D
  BEQ leave_water
  LDA #$07
  STA $0E
  BRA slow_ground
leave_water:
  JSR $9195
  STZ $0345
  LDA $0340
  STA $26
  LDA #$15
  LDY #$00
  JSL $0998FC
  BCC leave_water_hop
  LDA #$01
  STA $0345
  LDA #$07
  STA $0E
  BRA slow_ground
leave_water_hop:
  LDA #$01
  STA $037B
  JSR $C2C3
  ;; Stage 8: a full row of slow ground; stairs tiles switch the submodule.
slow_ground:
  LDA $58
  AND #$07
  CMP #$07
  BNE speed
  LDA $46
  BEQ slow_ground_stairs
  LDA $58
  AND #$07
  STA $0E
  JMP $BDB1
slow_ground_stairs:
  LDA $02C0
  AND #$77
  BEQ slow_down
  LDY #$08
  AND #$70
  BEQ slow_ground_module
  LDY #$10
slow_ground_module:
  STY $11
  LDA #$07
  STA $10
  JSR $9195
slow_down:
  LDA $66
  AND #$02
  BNE speed
  LDA #$02
  STA $5E
  LDA #$01
  STA $57
  RTS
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
  BNE pit
  LDA #$02
  STA $57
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
  STZ $5A
  LDA $02E8
  AND #$07
  BEQ push_blocks
  LDA $46
  ORA $031F
  ORA $55
  BNE damage_blocks
  LDA $20
  LDY $66
  BNE damage_down
  AND #$04
  BEQ damage_timer
  BRA push_blocks
damage_down:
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
  BNE $BDB1
push_blocks_any:
  LDA $5F
  ORA $60
  BEQ push_reset
  LDA $6A
  BNE push_reset
  LDA $5F
  STA $02C2
  DEC $61
  BPL $BDB1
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
  LDA $05F0,X
  CPY #$01
  BNE push_step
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
)";

class VerticalCollisionIndoors : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(kEntry, kRoutine);
    install(fx_);
    fx_.rom().put_bytes(0x07B7C3, {0x31, 0x32, 0x33, 0x34});  // doorway values
    // Gem offsets by direction: rows, then columns.
    fx_.rom().put_bytes(0x07B9F7, {0xF8, 0xFF, 0x18, 0x00, 0x08, 0x00, 0x08, 0x00});
    fx_.rom().put_bytes(0x07B9FF, {0x04, 0x00, 0x04, 0x00, 0xF8, 0xFF, 0x10, 0x00});
    fx_.rom().put_bytes(0x07BA07, {0x02, 0x04, 0x08, 0x10});  // damage by armour
    fx_.start(kRows, 1);
  }
  static void base(GameFixture &f) {
    f.cpu().DB = 0x07;
    f.wram16(0x7E0020, 0x0654);
    f.wram16(0x7E0022, 0x0389);
    f.wram8(0x7E0030, 0xFE);
    f.wram8(0x7E0026, 0x11);
    f.wram8(0x7E0340, 0x22);
    f.wram8(0x7E0061, 0x15);
    f.wram8(0x7E006B, 0x05);
    f.wram8(0x7E0050, 0xFF);
    f.wram8(0x7E0049, 0x44);
    f.wram8(0x7E00EF, 0x02);
    f.wram8(0x7E006C, 0x01);
    f.wram8(0x7E001D, 0x01);
    f.wram8(0x7E0322, 0xF0);
    f.wram8(0x7E03F3, 0x03);
    f.wram8(0x7E1E30, 0x01);  // hops may start
    f.wram8(0x7E1E33, 0x20);
    f.wram8(0x7E1E3D, 0x09);
    f.wram8(0x7EF35B, 0x03);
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

TEST(VerticalCollisionIndoorsLayout, StagesLieAtTheirAddresses) {
  Asm816 a(kEntry);
  ASSERT_TRUE(a.assemble(kRoutine)) << a.error();
  ASSERT_TRUE(a.finish()) << a.error();
  const std::pair<const char *, uint32_t> stages[] = {
      {"doorway_blocks", 0x07BA3E},
      {"door_axis", 0x07BA49},
      {"door_axis_diagonal", 0x07BA67},
      {"doorway", 0x07BA70},
      {"doorway_snap", 0x07BAA8},
      {"doorway_pass", 0x07BACC},
      {"leave_doorways", 0x07BADA},
      {"leave_doorways_2", 0x07BAE3},
      {"slopes", 0x07BAF4},
      {"chests", 0x07BB0D},
      {"floor_bits", 0x07BB2C},
      {"gems", 0x07BB6B},
      {"gem_row", 0x07BB7A},
      {"moving_floor", 0x07BBAE},
      {"moving_floor_2", 0x07BBC2},
      {"moving_floor_none", 0x07BBD6},
      {"water_hop", 0x07BBE6},
      {"deep_water", 0x07BC0A},
      {"swim", 0x07BC25},
      {"hop", 0x07BC43},
      {"water_exit", 0x07BC4D},
      {"leave_water", 0x07BC63},
      {"slow_ground", 0x07BC8B},
      {"slow_down", 0x07BCB8},
      {"speed", 0x07BCC7},
      {"pit", 0x07BCE2},
      {"pit_done", 0x07BD06},
      {"damage", 0x07BD07},
      {"damage_timer", 0x07BD29},
      {"damage_blocks", 0x07BD42},
      {"push_blocks", 0x07BD49},
      {"push_next", 0x07BD6F},
      {"push_step", 0x07BD9F},
      {"push_pull", 0x07BDA4},
      {"push_reset", 0x07BDAD},
  };
  for (const auto &[name, at] : stages) EXPECT_EQ(a.label(name), at) << name;
  EXPECT_EQ(a.pc(), 0x07BDB1u);  // HandlePushingBonkingSnaps_Y follows
}

struct Scenario {
  const char *what;
  std::function<void(GameFixture &)> set_up;
};

const Scenario kScenarios[] = {
    {"nothing ahead", [](GameFixture &) {}},
    {"carrying into a doorway",
     [](GameFixture &f) {
       f.wram8(0x7E0308, 0x80);
       f.wram8(0x7E000E, 0x50);
     }},
    {"locked into a doorway",
     [](GameFixture &f) {
       f.wram8(0x7E0046, 1);
       f.wram8(0x7E000E, 0x20);
     }},
    {"door axis turns", [](GameFixture &f) { f.wram8(0x7E006C, 2); }},
    {"door axis on layer 1 of mode 3",
     [](GameFixture &f) {
       f.wram8(0x7E006C, 2);
       f.wram8(0x7E046C, 3);
       f.wram8(0x7E00EE, 1);
     }},
    {"door axis diagonal",
     [](GameFixture &f) {
       f.wram8(0x7E006C, 2);
       f.wram8(0x7E006A, 1);
       f.wram8(0x7E0062, 2);
     }},
    {"door axis diagonal without the parameter",
     [](GameFixture &f) {
       f.wram8(0x7E006C, 2);
       f.wram8(0x7E006A, 1);
       f.wram8(0x7E000E, 0x70);
     }},
    {"all three points on doorways",
     [](GameFixture &f) {
       f.wram8(0x7E000E, 0x70);
       f.wram8(0x7E000F, 0x02);
     }},
    {"doorway at point 2 only, moving down",
     [](GameFixture &f) {
       f.wram8(0x7E000E, 0x20);
       f.wram8(0x7E000F, 0x01);
       f.wram8(0x7E0030, 0x02);
       f.wram8(0x7E0315, 0x02);
     }},
    {"doorway at point 1 only", [](GameFixture &f) { f.wram8(0x7E000E, 0x10); }},
    {"snap beside a doorway", [](GameFixture &f) { f.wram8(0x7E000E, 0x24); }},
    {"snap beside a doorway, point 1 blocked", [](GameFixture &f) { f.wram8(0x7E000E, 0x21); }},
    {"slope moves",
     [](GameFixture &f) {
       f.wram8(0x7E000C, 0x04);
       f.wram8(0x7E1E31, 0x01);
     }},
    {"slope at point 2 only", [](GameFixture &f) { f.wram8(0x7E000C, 0x02); }},
    {"chest",
     [](GameFixture &f) {
       f.wram8(0x7E02E7, 0x20);
       f.wram8(0x7E02EA, 0x5A);
       f.wram8(0x7E000E, 0x07);
       f.wram8(0x7E000F, 0x03);
     }},
    {"floor bit 0 set", [](GameFixture &f) { f.wram8(0x7E034C, 0x02); }},
    {"floor bit 0 kept",
     [](GameFixture &f) {
       f.wram8(0x7E0322, 0x01);
       f.wram8(0x7E02E8, 0x04);
     }},
    {"floor bit 1 set",
     [](GameFixture &f) {
       f.wram8(0x7E00EE, 1);
       f.wram8(0x7E0320, 0x01);
     }},
    {"floor bit 1 cleared",
     [](GameFixture &f) {
       f.wram8(0x7E00EE, 1);
       f.wram8(0x7E0322, 0xFF);
     }},
    {"gem with a gem below",
     [](GameFixture &f) {
       f.wram8(0x7E02F7, 0x02);
       f.wram16(0x7EF360, 0xFFFE);
     }},
    {"gem without a gem below, moving down",
     [](GameFixture &f) {
       f.wram8(0x7E02F7, 0x20);
       f.wram8(0x7E0066, 1);
     }},
    {"moving floor $69", [](GameFixture &f) { f.wram8(0x7E03F1, 0x22); }},
    {"moving floor $6A", [](GameFixture &f) { f.wram8(0x7E03F2, 0x02); }},
    {"moving floor kept", [](GameFixture &f) { f.wram8(0x7E000E, 0x02); }},
    {"water hop", [](GameFixture &f) { f.wram8(0x7E036D, 0x07); }},
    {"water hop must wait",
     [](GameFixture &f) {
       f.wram8(0x7E036D, 0x07);
       f.wram8(0x7E0341, 0x07);
       f.wram8(0x7E1E30, 0);
     }},
    {"into deep water", [](GameFixture &f) { f.wram8(0x7E0341, 0x07); }},
    {"deep water changes layer",
     [](GameFixture &f) {
       f.wram8(0x7E0341, 0x07);
       f.wram8(0x7E001D, 0);
     }},
    {"deep water while swimming",
     [](GameFixture &f) {
       f.wram8(0x7E0341, 0x07);
       f.wram8(0x7E0345, 1);
     }},
    {"out of the water",
     [](GameFixture &f) {
       f.wram8(0x7E0343, 0x02);
       f.wram8(0x7E0345, 1);
     }},
    {"out of the water without a splash slot",
     [](GameFixture &f) {
       f.wram8(0x7E0343, 0x02);
       f.wram8(0x7E0345, 1);
       f.wram8(0x7E1E32, 1);
     }},
    {"out of the water while hopping",
     [](GameFixture &f) {
       f.wram8(0x7E0343, 0x02);
       f.wram8(0x7E0345, 1);
       f.wram8(0x7E004D, 2);
     }},
    {"slow ground", [](GameFixture &f) { f.wram8(0x7E0058, 0x07); }},
    {"slow ground locked",
     [](GameFixture &f) {
       f.wram8(0x7E0058, 0x07);
       f.wram8(0x7E0046, 1);
       f.wram8(0x7E000E, 0x70);
     }},
    {"stairs tiles",
     [](GameFixture &f) {
       f.wram8(0x7E0058, 0x07);
       f.wram8(0x7E02C0, 0x11);
     }},
    {"speed back while dashing",
     [](GameFixture &f) {
       f.wram8(0x7E005E, 2);
       f.wram8(0x7E0372, 1);
       f.wram8(0x7E0057, 1);
     }},
    {"pit", [](GameFixture &f) { f.wram8(0x7E0059, 0x04); }},
    {"pit on ice",
     [](GameFixture &f) {
       f.wram8(0x7E0059, 0x01);
       f.wram8(0x7E005D, 5);
     }},
    {"damage up",
     [](GameFixture &f) {
       f.wram8(0x7E02E8, 0x02);
       f.wram8(0x7E0020, 0x50);
     }},
    {"no damage up", [](GameFixture &f) { f.wram8(0x7E02E8, 0x02); }},
    {"damage down",
     [](GameFixture &f) {
       f.wram8(0x7E02E8, 0x02);
       f.wram8(0x7E0066, 1);
     }},
    {"damage blocks",
     [](GameFixture &f) {
       f.wram8(0x7E02E8, 0x02);
       f.wram8(0x7E0055, 1);
     }},
    {"push blocks on layer 1",
     [](GameFixture &f) {
       f.wram8(0x7E046C, 2);
       f.wram8(0x7E00EE, 1);
       f.wram16(0x7E005F, 0x0001);
     }},
    {"push block waits", [](GameFixture &f) { f.wram16(0x7E005F, 0x0100); }},
    {"push blocks start",
     [](GameFixture &f) {
       f.wram16(0x7E005F, 0x8401);
       f.wram8(0x7E0061, 0x00);
       f.wram8(0x7E0066, 1);
     }},
    {"push block cannot move",
     [](GameFixture &f) {
       f.wram16(0x7E005F, 0x0002);
       f.wram8(0x7E0061, 0x00);
       f.wram8(0x7E1E3B, 1);
     }},
    {"push while diagonal",
     [](GameFixture &f) {
       f.wram16(0x7E005F, 0x0002);
       f.wram8(0x7E006A, 1);
     }},
};

TEST_F(VerticalCollisionIndoors, MatchesTheInterpreter) {
  for (const Scenario &s : kScenarios) {
    const auto set_up = [&s](GameFixture &f) {
      base(f);
      s.set_up(f);
    };
    EXPECT_EQ(fx_.compare_with_interpreter(kEntry, kM1X1, set_up), "") << s.what;
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << s.what;
  }
}

TEST_F(VerticalCollisionIndoors, DoorwaysBlockWhileCarrying) {
  run([](GameFixture &f) {
    f.wram8(0x7E0308, 0x80);
    f.wram8(0x7E000E, 0x50);
  });
  EXPECT_EQ(calls(), (std::vector<uint8_t>{kPushBonkSnapY}));
  EXPECT_EQ(fx_.wram8(0x7E1E36), 0x55);
  EXPECT_EQ(fx_.wram8(0x7E006C), 0);  // the doorway state is left
  EXPECT_EQ(fx_.wram8(0x7E0049), 0);
  EXPECT_EQ(fx_.wram8(0x7E0050), 0xFD);
}

TEST_F(VerticalCollisionIndoors, HorizontalDoorwayTurnsTheMove) {
  run([](GameFixture &f) { f.wram8(0x7E006C, 2); });
  EXPECT_EQ(calls(), (std::vector<uint8_t>{kAddInVelocityY, kDoorAxisY}));
  // Layer 1 of a mode-3 room: on to the slopes with the door state kept.
  run([](GameFixture &f) {
    f.wram8(0x7E006C, 2);
    f.wram8(0x7E046C, 3);
    f.wram8(0x7E00EE, 1);
  });
  EXPECT_EQ(calls(), (std::vector<uint8_t>{kPushBonkSnapY}));
  EXPECT_EQ(fx_.wram8(0x7E006C), 2);
  EXPECT_EQ(fx_.wram8(0x7E0049), 0x44);
  EXPECT_EQ(fx_.wram8(0x7E00EF), 0x02);
}

TEST_F(VerticalCollisionIndoors, DoorwayPassAndSnap) {
  struct Case {
    uint8_t scratch0E;
    uint16_t x_after;
    bool snaps;
  };
  const Case cases[] = {
      {0x70, 0x0389, false},  // all three on doorways
      {0x20, 0x0389, false},  // point 2 only
      {0x24, 0x0388, true},   // point 3 blocked: aligned (low bits 1)
      {0x21, 0x0389, true},   // point 1 blocked: not aligned
      {0x14, 0x0389, true},   // no doorway at point 2: not aligned
  };
  for (const Case &c : cases) {
    run([&c](GameFixture &f) {
      f.wram8(0x7E000E, c.scratch0E);
      f.wram8(0x7E000F, 0x04);
      f.wram8(0x7E006C, 0);
    });
    SCOPED_TRACE(c.scratch0E);
    EXPECT_EQ(calls(), c.snaps ? (std::vector<uint8_t>{kAddInVelocityYFalling, kSnapScratchY})
                               : std::vector<uint8_t>{});
    EXPECT_EQ(fx_.wram8(0x7E006C), c.snaps ? 0 : 1);
    EXPECT_EQ(fx_.wram16(0x7E0022), c.x_after);
    EXPECT_EQ(fx_.wram8(0x7E0049), 0x31);  // moving up: byte 0
    EXPECT_EQ(fx_.wram8(0x7E0050), 0xFD);
    EXPECT_EQ(fx_.wram8(0x7E03F3), 0);
  }
}

TEST_F(VerticalCollisionIndoors, ChestKeepsTheProbeBytes) {
  run([](GameFixture &f) {
    f.wram8(0x7E02E7, 0x20);
    f.wram8(0x7E02EA, 0x5A);
    f.wram8(0x7E000E, 0x52);
    f.wram8(0x7E000F, 0x03);
  });
  EXPECT_EQ(calls(), (std::vector<uint8_t>{kOpenChest, kPushBonkSnapY}));
  EXPECT_EQ(fx_.wram8(0x7E1E3E), 0x5A);
  EXPECT_EQ(fx_.wram8(0x7E02EA), 0x00);
  EXPECT_EQ(fx_.wram8(0x7E1E36), 0x52);
  EXPECT_EQ(fx_.wram8(0x7E000F), 0x03);
}

TEST_F(VerticalCollisionIndoors, GemTileIsCollectedAtItsRow) {
  struct Case {
    uint8_t bits, direction;
    uint16_t row, column;
  };
  const Case cases[] = {
      {0x02, 0, 0x0654 - 8, 0x0389 + 4},
      {0x20, 0, 0x0654 - 8 - 8, 0x0389 + 4},
      {0x22, 1, 0x0654 + 0x18 - 8, 0x0389 + 4},
  };
  for (const Case &c : cases) {
    run([&c](GameFixture &f) {
      f.wram8(0x7E02F7, c.bits);
      f.wram8(0x7E0066, c.direction);
      f.wram16(0x7EF360, 0xFFFD);
    });
    SCOPED_TRACE(c.bits);
    EXPECT_EQ(calls(), (std::vector<uint8_t>{kDeleteGemTile, kSound0A, kPushBonkSnapY}));
    EXPECT_EQ(fx_.wram16(0x7E0000), c.row);
    EXPECT_EQ(fx_.wram16(0x7E0002), c.column);
    EXPECT_EQ(fx_.wram16(0x7EF360), 0x0002);
    EXPECT_EQ(fx_.wram8(0x7E1E34), 0x0A);
  }
}

TEST_F(VerticalCollisionIndoors, MovingFloorDirection) {
  struct Case {
    uint8_t f3F1, f3F2, e8, scratch0E, direction;
  };
  const Case cases[] = {
      {0x02, 0x00, 0, 0, 1}, {0x20, 0x22, 0, 0, 2}, {0x00, 0x02, 0, 0, 3}, {0x00, 0x22, 0, 0, 4},
      {0x00, 0x00, 0, 0, 0}, {0x00, 0x00, 1, 0, 3}, {0x00, 0x00, 0, 2, 3},
  };
  for (const Case &c : cases) {
    run([&c](GameFixture &f) {
      f.wram8(0x7E03F1, c.f3F1);
      f.wram8(0x7E03F2, c.f3F2);
      f.wram8(0x7E02E8, c.e8);
      f.wram8(0x7E000E, c.scratch0E);
      f.wram8(0x7E0046, 1);  // no damage taken
    });
    EXPECT_EQ(fx_.wram8(0x7E03F3), c.direction) << int(c.f3F1) << " " << int(c.f3F2);
  }
}

TEST_F(VerticalCollisionIndoors, DeepWater) {
  run([](GameFixture &f) { f.wram8(0x7E0341, 0x07); });
  EXPECT_EQ(calls(), (std::vector<uint8_t>{kCancelDash, kResetSwimmingState, kSound20, kHopWaterY,
                                           kPushBonkSnapY}));
  EXPECT_EQ(fx_.wram8(0x7E0345), 1);
  EXPECT_EQ(fx_.wram8(0x7E0340), 0x11);
  EXPECT_EQ(fx_.wram8(0x7E037B), 1);
  // No sub-screen layers: a layer change instead of swimming.
  run([](GameFixture &f) {
    f.wram8(0x7E0341, 0x07);
    f.wram8(0x7E001D, 0);
  });
  EXPECT_EQ(calls(), (std::vector<uint8_t>{kCancelDash, kLayerChange, kHopWaterY, kPushBonkSnapY}));
  EXPECT_EQ(fx_.wram8(0x7E0345), 0);
  EXPECT_EQ(fx_.wram8(0x7E0340), 0x22);
  // Leaving without a splash slot keeps the player in the water, stopped.
  run([](GameFixture &f) {
    f.wram8(0x7E0343, 0x02);
    f.wram8(0x7E0345, 1);
    f.wram8(0x7E1E32, 1);
  });
  EXPECT_EQ(calls(), (std::vector<uint8_t>{kCancelDash, kSplash, kPushBonkSnapY}));
  EXPECT_EQ(fx_.wram8(0x7E0345), 1);
  EXPECT_EQ(fx_.wram8(0x7E0026), 0x22);
  EXPECT_EQ(fx_.wram8(0x7E1E36), 0x07);
}

TEST_F(VerticalCollisionIndoors, SlowGroundAndStairs) {
  run([](GameFixture &f) {
    f.wram8(0x7E0058, 0x07);
    f.wram8(0x7E02C0, 0x71);
  });
  EXPECT_EQ(calls(), (std::vector<uint8_t>{kCancelDash}));
  EXPECT_EQ(fx_.wram8(0x7E0010), 0x07);
  EXPECT_EQ(fx_.wram8(0x7E0011), 0x10);
  EXPECT_EQ(fx_.wram8(0x7E005E), 2);
  EXPECT_EQ(fx_.wram8(0x7E0057), 1);
  run([](GameFixture &f) {
    f.wram8(0x7E0058, 0x07);
    f.wram8(0x7E0046, 1);
    f.wram8(0x7E02C0, 0x71);
  });
  EXPECT_EQ(calls(), (std::vector<uint8_t>{kPushBonkSnapY}));
  EXPECT_EQ(fx_.wram8(0x7E1E36), 0x07);
  EXPECT_EQ(fx_.wram8(0x7E0011), 0x00);
}

TEST_F(VerticalCollisionIndoors, DamageNeedsTheRightHalf) {
  struct Case {
    uint8_t direction, y_low;
    bool hurt;
  };
  const Case cases[] = {{0, 0x50, true}, {0, 0x54, false}, {1, 0x54, true}, {1, 0x50, false}};
  for (const Case &c : cases) {
    run([&c](GameFixture &f) {
      f.wram8(0x7E02E8, 0x01);
      f.wram8(0x7E0066, c.direction);
      f.wram8(0x7E0020, c.y_low);
      f.wram8(0x7E005A, 0x07);
    });
    SCOPED_TRACE(int(c.direction) * 256 + c.y_low);
    EXPECT_EQ(fx_.wram8(0x7E005A), 0);
    if (c.hurt) {
      EXPECT_EQ(calls(), (std::vector<uint8_t>{kCancelDash, kForceUnequipCape, kTileRebound}));
      EXPECT_EQ(fx_.wram8(0x7E0373), 0x10);
    } else {
      EXPECT_EQ(calls(), (std::vector<uint8_t>{kPushBonkSnapY}));
    }
  }
}

TEST_F(VerticalCollisionIndoors, PushBlocksStartOnThe22ndPush) {
  fx_.start(kRows, 1);
  base(fx_);
  fx_.wram16(0x7E005F, 0x0401);
  fx_.wram8(0x7E0066, 1);
  int started_at = 0;
  for (int push = 1; push <= 30 && started_at == 0; ++push) {
    fx_.wram8(callee_log::kCount, 0);
    fx_.call(kEntry, kM1X1);
    for (uint8_t id : calls())
      if (id == kFreeBlockSlot) started_at = push;
  }
  EXPECT_EQ(started_at, 22);
  // Block 10 first into slot 1, then block 0 into slot 0.
  EXPECT_EQ(calls(),
            (std::vector<uint8_t>{kFreeBlockSlot, kInitPushBlock, kDrawPushBlock, kFreeBlockSlot,
                                  kInitPushBlock, kDrawPushBlock, kPushBonkSnapY}));
  EXPECT_EQ(fx_.wram8(0x7E05FD), 11);
  EXPECT_EQ(fx_.wram8(0x7E05FC), 1);
  EXPECT_EQ(fx_.wram8(0x7E1E3C), 0);     // X for block 0
  EXPECT_EQ(fx_.wram8(0x7E1E36), 0x00);  // the last slot given
  EXPECT_EQ(fx_.wram8(0x7E05F8), 2);
  EXPECT_EQ(fx_.wram8(0x7E05FA), 2);
  EXPECT_EQ(fx_.wram8(0x7E0474), 2);
  EXPECT_EQ(fx_.wram8(0x7E05E8), 0x08);  // 9 less 1 moving down
  EXPECT_EQ(fx_.wram8(0x7E05EA), 0x08);
  EXPECT_EQ(fx_.wram8(0x7E02C2), 0x01);
  EXPECT_EQ(fx_.wram8(0x7E0061), 0x15);
  EXPECT_EQ(fx_.cpu().m, 1);
}

TEST_F(VerticalCollisionIndoors, ThirdPushBlockFindsNoSlot) {
  run([](GameFixture &f) {
    f.wram16(0x7E005F, 0x000B);
    f.wram8(0x7E0061, 0x00);
  });
  EXPECT_EQ(calls(),
            (std::vector<uint8_t>{kFreeBlockSlot, kInitPushBlock, kDrawPushBlock, kFreeBlockSlot,
                                  kInitPushBlock, kDrawPushBlock, kFreeBlockSlot, kPushBonkSnapY}));
  EXPECT_EQ(fx_.wram8(0x7E05FD), 4);
  EXPECT_EQ(fx_.wram8(0x7E05FC), 2);
  EXPECT_EQ(fx_.wram8(0x7E05E8), 0x09);  // moving up: as set
}

}  // namespace
