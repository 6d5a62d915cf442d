// Player state $01, falling into a pit: the limit counter, the dash hand-over,
// leaving the pit area, the pull at the edge, the fall animation over the hole
// and the three endings (damage room, room below, overworld hole or damage).
// The callees are logging stand-ins; the state's own bytes run in the
// interpreter for the comparison.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "support/asm816.h"
#include "support/game_fixture.h"

int RuzaState_Pits_M1X1(CpuState *cpu);
int HandleLayerOfDestination_M0X0(CpuState *cpu);
int HandleLayerOfDestination_M0X1(CpuState *cpu);
int HandleLayerOfDestination_M1X0(CpuState *cpu);
int HandleLayerOfDestination_M1X1(CpuState *cpu);
int DungeonPitDoDamage_M0X0(CpuState *cpu);
int DungeonPitDoDamage_M0X1(CpuState *cpu);
int DungeonPitDoDamage_M1X0(CpuState *cpu);
int DungeonPitDoDamage_M1X1(CpuState *cpu);

namespace {

const DispatchEntry kRows[] = {
    {0x0792D3, {nullptr, nullptr, nullptr, RuzaState_Pits_M1X1}, 0},
    {0x0794F1,
     {HandleLayerOfDestination_M0X0, HandleLayerOfDestination_M0X1, HandleLayerOfDestination_M1X0,
      HandleLayerOfDestination_M1X1},
     0},
    {0x079502,
     {DungeonPitDoDamage_M0X0, DungeonPitDoDamage_M0X1, DungeonPitDoDamage_M1X0,
      DungeonPitDoDamage_M1X1},
     0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// $07:92D3-$07:951D.
const char kPits[] = R"(
  STZ $67
  LDA $0302
  BEQ dash
  INC $02CA
  LDA $02CA
  CMP #$20
  BNE own_tile
  LDA #$1F
  STA $02CA
  BRL own_tile
dash:
  LDA $0372
  BEQ joypad
  LDA $0374
  BEQ dash_idle
  BRL $8F86
dash_idle:
  LDA $F0
  AND #$0F
  BNE cancel
  BRL own_tile
cancel:
  JSR $9195
joypad:
  LDA $4D
  CMP #$01
  BEQ own_tile
  LDA $F0
  AND #$0F
  STA $67
own_tile:
  LDY #$04
  JSR $D077
  LDA $59
  AND #$01
  BNE nearby
off_pit:
  LDA $0372
  BEQ off_pit2
  BRL $8F86
off_pit2:
  STZ $5E
  JSR $9195
  LDA $3A
  AND #$80
  BNE off_state
  LDA $50
  AND #$FE
  STA $50
off_state:
  STZ $5B
  LDY #$00
  LDA $02E0
  BEQ off_store
  LDY #$17
  LDA $7EF357
  BEQ off_store
  LDY #$1C
off_store:
  STY $5D
  CPY #$00
  BNE off_bunny
  BRL $8109
off_bunny:
  CPY #$17
  BNE off_temp
  BRL $83A1
off_temp:
  BRL $8365
nearby:
  JSR $CF12
  LDA #$04
  STA $5E
  LDA $59
  AND #$0F
  BNE some_pits
clear:
  STZ $5B
  STZ $5E
  LDY #$00
  LDA $02E0
  BEQ clear_store
  LDY #$17
  LDA $7EF357
  BEQ clear_store
  LDY #$1C
clear_store:
  STY $5D
  JSR $9195
  LDA $3A
  AND #$80
  BNE clear_done
  LDA $50
  AND #$FE
  STA $50
clear_done:
  BRL done
some_pits:
  CMP #$0F
  BNE edge
hole:
  LDA $5B
  CMP #$02
  BEQ hole_bra
  LDA $7EF357
  BEQ hole_start
  STZ $03F7
  STZ $56
  STZ $02E0
  STZ $03F5
  STZ $03F6
hole_start:
  STZ $67
  STZ $00
  LDA #$02
  STA $5B
  LDA #$01
  STA $037B
  STZ $3A
  STZ $3C
  STZ $0301
  STZ $037A
  STZ $46
  STZ $4D
  LDA #$1F
  JSR $802F
hole_bra:
  BRA hole_frame
edge:
  LDX #$03
edge_pattern:
  CMP $92CF,X
  BEQ edge_found
  DEX
  BPL edge_pattern
  LDA $59
  AND #$0F
  LDX #$03
  LSR A
  BCS edge_store
  DEX
  LSR A
  BCS edge_store
  DEX
  LSR A
  BCS edge_store
  DEX
  BRA edge_store
edge_found:
  INX
  INX
  INX
  INX
edge_store:
  STX $02C9
  LDA $67
  AND $92C7,X
  BEQ pull
  LDA $67
  STA $26
  LDA #$06
  STA $5E
  BRA walk
pull:
  LDA $67
  STA $00
  ORA $92BF,X
  STA $67
  LDA $00
  BEQ move
walk:
  JSL $07E6A6
move:
  JSR $B64F
  JSL $07E245
  JSR $B7C7
  JSL $07E9D3
done:
  RTS
hole_frame:
  STZ $50
  STZ $46
  STZ $24
  STZ $25
  STZ $29
  STZ $4D
  STZ $0373
  STZ $02E1
  JSR $AE54
  INC $037B
  DEC $5C
  BPL done
  INC $5A
  LDA #$09
  STA $5C
  LDX $5A
  DEX
  BNE last_step
  LDA $7EF3CC
  CMP #$0D
  BEQ last_step
  INX
  STX $02F9
last_step:
  CPX #$05
  BNE done
fall_end:
  JSR $9195
  LDA #$07
  STA $11
  LDA #$06
  STA $5A
  LDA #$03
  STA $5B
  LDA #$0C
  STA $4B
  LDA #$10
  STA $57
  LDA $20
  SEC
  SBC $E8
  STA $00
  STZ $01
  STZ $0308
  STZ $0309
  STZ $0376
  STZ $030B
  REP #$30
  LDA $1B
  AND #$00FF
  BEQ destination
  LDA $00
  PHA
  SEP #$30
  LDA $A0
  STA $A2
  JSL $02B929
  REP #$30
  PLA
  STA $00
  LDX #$0070
damage_room:
  LDA $A0
  CMP $00990C,X
  BEQ damage
  DEX
  DEX
  BPL damage_room
destination:
  SEP #$20
  LDA $A0
  STA $A2
  LDA $7EC000
  STA $A0
  REP #$20
  LDA $00
  CLC
  ADC #$0010
  STA $00
  LDA $20
  STA $51
  SEC
  SBC $00
  STA $20
  SEP #$30
  LDA $1B
  BNE layer
  LDA $8A
  CMP #$05
  BNE overworld_hole
  JSL $01FFD9
  RTS
overworld_hole:
  JSL $1BB860
  LDA #$11
  STA $10
  STZ $11
  STZ $B0
  RTS
layer:
  LDX $063C
  LDA $01C31F,X
  STA $0476
  LDA $01C322,X
  STA $EE
  RTS
damage:
  SEP #$30
  LDA #$14
  STA $11
  LDA $7EF36D
  SEC
  SBC #$08
  STA $7EF36D
  CMP #$A8
  BCC damage_done
  LDA #$00
  STA $7EF36D
damage_done:
  RTS
)";

// Stand-ins: tile probes read their result from $1F00/$1F01, the rest count
// their calls in $1F10-$1F1C.
void add_callees(GameFixture &fx) {
  fx.code(0x078F86, "INC $1F10\nRTS");
  fx.code(0x078109, "INC $1F11\nRTS");
  fx.code(0x0783A1, "INC $1F12\nRTS");
  fx.code(0x078365, "INC $1F13\nRTS");
  fx.code(0x079195, "INC $1F14\nRTS");
  fx.code(0x07D077, "LDA $1F00\nSTA $59\nRTS");
  fx.code(0x07CF12, "LDA $1F01\nSTA $59\nRTS");
  fx.code(0x07802F, "STA $012F\nRTS");
  fx.code(0x07E6A6, "INC $1F15\nRTL");
  fx.code(0x07B64F, "INC $1F16\nRTS");
  fx.code(0x07E245, "INC $1F17\nRTL");
  fx.code(0x07B7C7, "INC $1F18\nRTS");
  fx.code(0x07E9D3, "INC $1F19\nRTL");
  fx.code(0x07AE54, "STZ $037B\nRTS");
  fx.code(0x02B929, "INC $1F1A\nRTL");
  fx.code(0x01FFD9, "INC $1F1B\nRTL");
  fx.code(0x1BB860, "INC $1F1C\nRTL");
}

class PitFall : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(0x0792D3, kPits);
    add_callees(fx_);
    // Invented tables: pull bits, resist bits, edge patterns.
    fx_.rom().put_bytes(0x0792BF, {0x01, 0x02, 0x04, 0x08, 0x05, 0x06, 0x09, 0x0A});
    fx_.rom().put_bytes(0x0792C7, {0x02, 0x01, 0x08, 0x04, 0x0A, 0x09, 0x06, 0x05});
    fx_.rom().put_bytes(0x0792CF, {0x03, 0x0C, 0x05, 0x0A});
    // Damage rooms: $0123 at offset $70, $0044 at offset 0, others $FFFF.
    for (uint32_t o = 0; o <= 0x70; o += 2) fx_.rom().put_bytes(0x00990C + o, {0xFF, 0xFF});
    fx_.rom().put_bytes(0x00990C + 0x70, {0x23, 0x01});
    fx_.rom().put_bytes(0x00990C, {0x44, 0x00});
    fx_.rom().put_bytes(0x01C31F, {0xA0, 0xA1, 0xA2, 0xB0, 0xB1, 0xB2, 0xB3});
    fx_.start(kRows, kRowCount);
  }
  static void base(GameFixture &f) {
    f.cpu().DB = 0x07;
    f.set_width(kM1X1);
    f.wram8(0x7E005D, 0x01);
    f.wram8(0x7E005B, 0x01);
    f.wram8(0x7E005C, 0x09);
    f.wram8(0x7E1F00, 0x01);  // own tile: pit
  }
  GameFixture fx_;
};

TEST(PitFallLayout, Addresses) {
  Asm816 a(0x0792D3);
  ASSERT_TRUE(a.assemble(kPits)) << a.error();
  ASSERT_TRUE(a.finish()) << a.error();
  EXPECT_EQ(a.label("cancel"), 0x079302u);
  EXPECT_EQ(a.label("own_tile"), 0x079311u);
  EXPECT_EQ(a.label("off_pit"), 0x07931Cu);
  EXPECT_EQ(a.label("nearby"), 0x07935Bu);
  EXPECT_EQ(a.label("clear"), 0x079368u);
  EXPECT_EQ(a.label("hole"), 0x079395u);
  EXPECT_EQ(a.label("edge"), 0x0793D1u);
  EXPECT_EQ(a.label("walk"), 0x079414u);
  EXPECT_EQ(a.label("done"), 0x079426u);
  EXPECT_EQ(a.label("fall_end"), 0x07945Eu);
  EXPECT_EQ(a.label("overworld_hole"), 0x0794E4u);
  EXPECT_EQ(a.label("layer"), 0x0794F1u);
  EXPECT_EQ(a.label("damage"), 0x079502u);
}

struct Scenario {
  const char *what;
  std::function<void(GameFixture &)> set_up;
};

const Scenario kScenarios[] = {
    {"limit counter held at $1F",
     [](GameFixture &f) {
       f.wram8(0x7E0302, 1);
       f.wram8(0x7E02CA, 0x1F);
       f.wram8(0x7E00F0, 0x08);
       f.wram8(0x7E1F01, 0x03);
     }},
    {"dash with its timer runs the dash state",
     [](GameFixture &f) {
       f.wram8(0x7E0372, 1);
       f.wram8(0x7E0374, 5);
     }},
    {"dash idle without input keeps the dash",
     [](GameFixture &f) {
       f.wram8(0x7E0372, 1);
       f.wram8(0x7E1F01, 0x03);
     }},
    {"dash cancelled by a direction",
     [](GameFixture &f) {
       f.wram8(0x7E0372, 1);
       f.wram8(0x7E00F0, 0x04);
       f.wram8(0x7E1F01, 0x0C);
     }},
    {"off the pit to the ground state",
     [](GameFixture &f) {
       f.wram8(0x7E1F00, 0x00);
       f.wram8(0x7E0050, 0xFF);
     }},
    {"off the pit during a dash",
     [](GameFixture &f) {
       f.wram8(0x7E1F00, 0x00);
       f.wram8(0x7E0372, 1);
       f.wram8(0x7E00F0, 0x01);
     }},
    {"off the pit to the bunny",
     [](GameFixture &f) {
       f.wram8(0x7E1F00, 0x00);
       f.wram8(0x7E02E0, 1);
       f.wram8(0x7E003A, 0x80);
       f.wram8(0x7E0050, 0xFF);
     }},
    {"off the pit to the temporary bunny",
     [](GameFixture &f) {
       f.wram8(0x7E1F00, 0x00);
       f.wram8(0x7E02E0, 1);
       f.wram8(0x7EF357, 1);
     }},
    {"clear of the pit",
     [](GameFixture &f) {
       f.wram8(0x7E1F01, 0x00);
       f.wram8(0x7E02E0, 1);
       f.wram8(0x7E0050, 0x03);
     }},
    {"edge pattern pulls",
     [](GameFixture &f) {
       f.wram8(0x7E00F0, 0x01);
       f.wram8(0x7E1F01, 0x0A);
     }},
    {"edge pattern with no direction held", [](GameFixture &f) { f.wram8(0x7E1F01, 0x05); }},
    {"three probes: lowest bit picks",
     [](GameFixture &f) {
       f.wram8(0x7E00F0, 0x02);
       f.wram8(0x7E1F01, 0x0E);
     }},
    {"bit 3 alone picks index 0",
     [](GameFixture &f) {
       f.wram8(0x7E00F0, 0x08);
       f.wram8(0x7E1F01, 0x08);
     }},
    {"walking against the pull",
     [](GameFixture &f) {
       f.wram8(0x7E00F0, 0x02);
       f.wram8(0x7E1F01, 0x01);
     }},
    {"aux state 1 keeps the joypad out",
     [](GameFixture &f) {
       f.wram8(0x7E004D, 1);
       f.wram8(0x7E00F0, 0x02);
       f.wram8(0x7E1F01, 0x01);
     }},
    {"first frame over the hole",
     [](GameFixture &f) {
       f.wram8(0x7E1F01, 0x0F);
       f.wram8(0x7EF357, 1);
       f.wram8(0x7E02E0, 1);
       f.wram16(0x7E03F5, 0x1234);
       f.wram8(0x7E003A, 0x81);
       f.wram8(0x7E0024, 0x05);
     }},
    {"animation step 1",
     [](GameFixture &f) {
       f.wram8(0x7E1F01, 0x0F);
       f.wram8(0x7E005B, 2);
       f.wram8(0x7E005C, 0);
     }},
    {"animation step 1 with follower $0D",
     [](GameFixture &f) {
       f.wram8(0x7E1F01, 0x0F);
       f.wram8(0x7E005B, 2);
       f.wram8(0x7E005C, 0);
       f.wram8(0x7EF3CC, 0x0D);
     }},
    {"fall ends in a damage room",
     [](GameFixture &f) {
       f.wram8(0x7E1F01, 0x0F);
       f.wram8(0x7E005B, 2);
       f.wram8(0x7E005C, 0);
       f.wram8(0x7E005A, 5);
       f.wram8(0x7E001B, 1);
       f.wram16(0x7E00A0, 0x0123);
       f.wram8(0x7EF36D, 0x20);
     }},
    {"fall ends in the first damage room",
     [](GameFixture &f) {
       f.wram8(0x7E1F01, 0x0F);
       f.wram8(0x7E005B, 2);
       f.wram8(0x7E005C, 0);
       f.wram8(0x7E005A, 5);
       f.wram8(0x7E001B, 1);
       f.wram16(0x7E00A0, 0x0044);
       f.wram8(0x7EF36D, 0x05);
     }},
    {"fall into the room below",
     [](GameFixture &f) {
       f.wram8(0x7E1F01, 0x0F);
       f.wram8(0x7E005B, 2);
       f.wram8(0x7E005C, 0);
       f.wram8(0x7E005A, 5);
       f.wram8(0x7E001B, 1);
       f.wram16(0x7E00A0, 0x0155);
       f.wram8(0x7EC000, 0x66);
       f.wram16(0x7E0020, 0x0110);
       f.wram8(0x7E00E8, 0xF0);
       f.wram16(0x7E063C, 2);
     }},
    {"overworld damage pit",
     [](GameFixture &f) {
       f.wram8(0x7E1F01, 0x0F);
       f.wram8(0x7E005B, 2);
       f.wram8(0x7E005C, 0);
       f.wram8(0x7E005A, 5);
       f.wram8(0x7E008A, 5);
       f.wram16(0x7E0020, 0x0480);
       f.wram8(0x7E00E8, 0x90);
     }},
    {"overworld hole",
     [](GameFixture &f) {
       f.wram8(0x7E1F01, 0x0F);
       f.wram8(0x7E005B, 2);
       f.wram8(0x7E005C, 0);
       f.wram8(0x7E005A, 5);
       f.wram8(0x7E008A, 0x40);
       f.wram8(0x7E0010, 0x09);
       f.wram8(0x7E00B0, 3);
     }},
};

TEST_F(PitFall, MatchesTheInterpreter) {
  for (const Scenario &s : kScenarios) {
    const auto set_up = [&s](GameFixture &f) {
      base(f);
      s.set_up(f);
    };
    EXPECT_EQ(fx_.compare_with_interpreter(0x0792D3, kM1X1, set_up), "") << s.what;
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << s.what;
  }
}

TEST_F(PitFall, LimitCounterFrameIgnoresJoypadAndDash) {
  base(fx_);
  fx_.wram8(0x7E0302, 1);
  fx_.wram8(0x7E02CA, 0x1F);
  fx_.wram8(0x7E00F0, 0x08);
  fx_.wram8(0x7E0372, 1);
  fx_.wram8(0x7E0374, 1);
  fx_.wram8(0x7E1F01, 0x03);  // edge pattern 0: pull index 4, no direction held
  fx_.call(0x0792D3, kM1X1);
  fx_.expect_wram_changes({{0x7E005E, 0x04},
                           {0x7E02C9, 0x04},
                           {0x7E0067, 0x05},
                           {0x7E0059, 0x03},
                           {0x7E1F16, 1},
                           {0x7E1F17, 1},
                           {0x7E1F18, 1},
                           {0x7E1F19, 1}});
}

TEST_F(PitFall, SixtyFramesOverTheHoleEndTheFall) {
  base(fx_);
  fx_.wram8(0x7E1F01, 0x0F);
  fx_.wram8(0x7E001B, 1);
  fx_.wram16(0x7E00A0, 0x0155);
  fx_.wram8(0x7EC000, 0x66);
  fx_.wram16(0x7E0020, 0x0110);
  fx_.wram8(0x7E00E8, 0xF0);
  fx_.wram16(0x7E063C, 3);
  int frames = 0;
  while (fx_.wram8(0x7E005B) != 3 && frames < 100) {
    fx_.call(0x0792D3, kM1X1);
    ++frames;
    if (frames == 9) {
      EXPECT_EQ(fx_.wram8(0x7E02F9), 0);
    }
    if (frames == 10) {
      EXPECT_EQ(fx_.wram8(0x7E02F9), 1);
    }
  }
  EXPECT_EQ(frames, 60);
  EXPECT_EQ(fx_.wram8(0x7E012F), 0x1F);  // falling sound, first frame only
  EXPECT_EQ(fx_.wram8(0x7E0011), 0x07);
  EXPECT_EQ(fx_.wram8(0x7E00A2), 0x55);
  EXPECT_EQ(fx_.wram16(0x7E00A0), 0x0166);
  EXPECT_EQ(fx_.wram16(0x7E0051), 0x0110);
  EXPECT_EQ(fx_.wram16(0x7E0020), 0x00E0);  // height $20 plus 16 above it
  EXPECT_EQ(fx_.wram8(0x7E0476), 0xB0);
  EXPECT_EQ(fx_.wram8(0x7E00EE), 0xB3);
  EXPECT_EQ(fx_.wram8(0x7E037B), 1);
  EXPECT_EQ(fx_.wram8(0x7E1F1A), 1);  // room left saved once
  EXPECT_EQ(fx_.wram8(0x7E1F14), 1);  // dash cancelled at the end
}

TEST_F(PitFall, DamageRoomLeavesPositionAndRoom) {
  base(fx_);
  fx_.wram8(0x7E1F01, 0x0F);
  fx_.wram8(0x7E005B, 2);
  fx_.wram8(0x7E005A, 5);
  fx_.wram8(0x7E005C, 0);
  fx_.wram8(0x7E001B, 1);
  fx_.wram16(0x7E00A0, 0x0123);
  fx_.wram16(0x7E0020, 0x0110);
  fx_.wram8(0x7EF36D, 0x20);
  fx_.call(0x0792D3, kM1X1);
  EXPECT_EQ(fx_.wram8(0x7E0011), 0x14);
  EXPECT_EQ(fx_.wram8(0x7EF36D), 0x18);
  EXPECT_EQ(fx_.wram8(0x7E00A2), 0x23);
  EXPECT_EQ(fx_.wram16(0x7E00A0), 0x0123);
  EXPECT_EQ(fx_.wram16(0x7E0020), 0x0110);
  EXPECT_EQ(fx_.wram16(0x7E0051), 0x0000);
}

}  // namespace
