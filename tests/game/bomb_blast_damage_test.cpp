// The bomb's blast: the explosion-step window, sprites hurt before the player
// gates, an invulnerable player dropping the bomb, the player's floor, hit and
// lock gates, the box overlap, knock-back, hop, lock and hurt timer by the
// distance index, and damage by armour unless the room forbids it; exact
// results and the interpreter running the same code.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/game_fixture.h"

int Bomb_CheckSpriteAndPlayerDamage_M1X1(CpuState *cpu);
int Bomb_GetDisplacementFromRuza_M1X1(CpuState *cpu);

namespace {

constexpr uint32_t kBlast = 0x089815, kDisplacement = 0x089CCE;
constexpr uint8_t kSlot = 2;

const DispatchEntry kRows[] = {
    {kBlast, {nullptr, nullptr, nullptr, Bomb_CheckSpriteAndPlayerDamage_M1X1}, 0},
    {kDisplacement, {nullptr, nullptr, nullptr, Bomb_GetDisplacementFromRuza_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

const char *kBlastSource = R"(
        LDA $0C5E,X
        BEQ $97B5
        CMP #$09
        BCS $97B5
        JSR $8287
        LDA $037B
        BEQ gates
        LDY $02EC
        DEY
        STY $00
        CPX $00
        BNE out
        LDA $0308
        BPL out
        AND #$7F
        STA $0308
        LDA #$00
        STA $50
out:    BRL $97B5
gates:  LDA $4D
        BNE out
        LDA $46
        BNE out
        LDA $0C7C,X
        CMP $EE
        BNE out
        LDA $22
        STA $00
        LDA $23
        STA $08
        LDA $20
        STA $01
        LDA $21
        STA $09
        LDA #$10
        STA $02
        LDA #$18
        STA $03
        LDA $0C04,X
        STA $04
        LDA $0C18,X
        STA $05
        REP #$20
        LDA $04
        SEC
        SBC #$0010
        STA $04
        SEP #$20
        LDA $05
        STA $0A
        LDA $0BFA,X
        STA $05
        LDA $0C0E,X
        STA $06
        REP #$20
        LDA $05
        SEC
        SBC #$0010
        STA $05
        SEP #$20
        LDA $06
        STA $0B
        LDA #$20
        STA $06
        STA $07
        JSL $0683E6
        BCC done
        LDA $0C04,X
        CLC
        ADC #$F8
        STA $00
        LDA $0C18,X
        ADC #$FF
        STA $01
        LDA $0BFA,X
        CLC
        ADC #$F4
        STA $02
        LDA $0C0E,X
        ADC #$FF
        STA $03
        PHX
        JSR $9CCE
        LDA $97E2,Y
        TAY
        JSL $04EB63
        PLX
        LDA $031F
        BNE done
        LDA $0FFC
        CMP #$02
        BEQ done
        LDA $00
        STA $27
        LDA $01
        STA $28
        JSR $9CCE
        LDA $97F2,Y
        STA $29
        STA $02C7
        LDA $9802,Y
        STA $46
        LDA #$01
        STA $4D
        LDA #$3A
        STA $031F
        LDA $0403
        BMI done
        PHX
        LDA $7EF35B
        TAX
        LDA $9812,X
        STA $0373
        PLX
done:   RTS
)";

const char *kDisplacementSource = R"(
        LDA $0C04,X
        STA $06
        LDA $0C18,X
        STA $07
        LDA $0BFA,X
        STA $04
        LDA $0C0E,X
        STA $05
        REP #$20
        LDA $22
        CLC
        ADC #$0008
        SEC
        SBC $06
        BPL dx
        EOR #$FFFF
        INC A
dx:     STA $0A
        LDA $20
        CLC
        ADC #$000C
        SEC
        SBC $04
        BPL dy
        EOR #$FFFF
        INC A
dy:     CLC
        ADC $0A
        AND #$00FC
        LSR A
        LSR A
        TAY
        SEP #$20
        RTS
)";

// Stand-ins: the sprite blast counts its calls; the box test overlaps when
// $1F01 bit 0 is set (and counts); the projection keeps the magnitude it got
// and answers (-$20, +$20).
void load_image(GameFixture &fx) {
  fx.code(kBlast, kBlastSource);
  fx.code(kDisplacement, kDisplacementSource);
  fx.code(0x0897B5, "RTS");
  fx.code(0x088287, "INC $1F00\nRTS");
  fx.code(0x0683E6, "INC $1F03\nLDA $1F01\nLSR A\nRTL");
  fx.code(0x04EB63, "STY $1F02\nLDA #$E0\nSTA $00\nLDA #$20\nSTA $01\nRTL");
  std::vector<uint8_t> tables;
  for (int i = 0; i < 16; ++i) tables.push_back(uint8_t(0x40 + i));
  for (int i = 0; i < 16; ++i) tables.push_back(uint8_t(0x10 + i));
  for (int i = 0; i < 16; ++i) tables.push_back(uint8_t(0x20 + i));
  tables.insert(tables.end(), {0x08, 0x04, 0x02});
  fx.rom().put_bytes(0x0897E2, tables);
}

struct Scene {
  uint8_t step = 3, invulnerable = 0, lift_target = 0, carry = 0, aux = 0, lock = 0;
  uint8_t bomb_layer = 0, player_layer = 0, overlap = 1, hurt = 0, menu_block = 0;
  uint8_t room_flags = 0, armor = 1;
};

// Bomb at ($0118, $0220); player centre ($0108 + 8, $0210 + 12): sum 12, index 3.
void set_up(GameFixture &fx, const Scene &s) {
  fx.cpu().DB = 0x08;
  fx.cpu().X = kSlot;
  fx.wram8(0x7E0C5E + kSlot, s.step);
  fx.wram8(0x7E0C04 + kSlot, 0x18);
  fx.wram8(0x7E0C18 + kSlot, 0x01);
  fx.wram8(0x7E0BFA + kSlot, 0x20);
  fx.wram8(0x7E0C0E + kSlot, 0x02);
  fx.wram8(0x7E0C7C + kSlot, s.bomb_layer);
  fx.wram16(0x7E0022, 0x0108);
  fx.wram16(0x7E0020, 0x0210);
  fx.wram8(0x7E00EE, s.player_layer);
  fx.wram8(0x7E037B, s.invulnerable);
  fx.wram8(0x7E02EC, s.lift_target);
  fx.wram8(0x7E0308, s.carry);
  fx.wram8(0x7E004D, s.aux);
  fx.wram8(0x7E0046, s.lock);
  fx.wram8(0x7E1F01, s.overlap);
  fx.wram8(0x7E031F, s.hurt);
  fx.wram8(0x7E0FFC, s.menu_block);
  fx.wram8(0x7E0403, s.room_flags);
  fx.wram8(0x7EF35B, s.armor);
}

GameFixture *run(GameFixture &fx, const Scene &s) {
  load_image(fx);
  fx.start(kRows, kRowCount);
  set_up(fx, s);
  fx.call(kBlast, kM1X1);
  EXPECT_EQ(fx.cpu().X, kSlot);
  return &fx;
}

TEST(BombBlastDamage, OutsideTheBlastStepsNothingHappens) {
  for (uint8_t step : {0x00, 0x09, 0xFF}) {
    SCOPED_TRACE(step);
    GameFixture fx;
    Scene s;
    s.step = step;
    run(fx, s);
    fx.expect_wram_changes({});
  }
}

TEST(BombBlastDamage, InvulnerablePlayerDropsOnlyThisBomb) {
  struct Case {
    uint8_t lift_target, carry, carry_after, var50_after;
  } cases[] = {
      {kSlot + 1, 0x85, 0x05, 0x00},  // this bomb carried: dropped
      {kSlot + 2, 0x85, 0x85, 0x77},  // another slot's ancilla
      {kSlot + 1, 0x05, 0x05, 0x77},  // bit 7 clear
  };
  for (const Case &c : cases) {
    GameFixture fx;
    load_image(fx);
    fx.start(kRows, kRowCount);
    Scene s;
    s.invulnerable = 1;
    s.lift_target = c.lift_target;
    s.carry = c.carry;
    set_up(fx, s);
    fx.wram8(0x7E0050, 0x77);
    fx.call(kBlast, kM1X1);
    EXPECT_EQ(fx.wram8(0x7E1F00), 1) << "sprites are still hurt";
    EXPECT_EQ(fx.wram8(0x7E0308), c.carry_after);
    EXPECT_EQ(fx.wram8(0x7E0050), c.var50_after);
    EXPECT_EQ(fx.wram8(0x7E1F03), 0) << "no box test";
    EXPECT_EQ(fx.wram8(0x7E031F), 0);
  }
}

TEST(BombBlastDamage, PlayerGatesKeepThePlayerOutButHurtSprites) {
  Scene aux, lock, floor;
  aux.aux = 1;
  lock.lock = 4;
  floor.bomb_layer = 1;
  for (const Scene &s : {aux, lock, floor}) {
    GameFixture fx;
    run(fx, s);
    EXPECT_EQ(fx.wram8(0x7E1F00), 1);
    EXPECT_EQ(fx.wram8(0x7E1F03), 0);
    EXPECT_EQ(fx.wram8(0x7E031F), 0);
  }
}

TEST(BombBlastDamage, NoOverlapLeavesBothBoxesInScratchAndThePlayerAlone) {
  GameFixture fx;
  Scene s;
  s.overlap = 0;
  run(fx, s);
  // Player box (0108, 0210) 10 x 18; blast box (0108, 0210) 20 x 20.
  fx.expect_wram_changes({{0x7E0000, 0x08}, {0x7E0001, 0x10}, {0x7E0002, 0x10},
                          {0x7E0003, 0x18}, {0x7E0004, 0x08}, {0x7E0005, 0x10},
                          {0x7E0006, 0x20}, {0x7E0007, 0x20}, {0x7E0008, 0x01},
                          {0x7E0009, 0x02}, {0x7E000A, 0x01}, {0x7E000B, 0x02},
                          {0x7E1F00, 0x01}, {0x7E1F03, 0x01}});
}

TEST(BombBlastDamage, HitKnocksBackLocksAndDamagesByArmour) {
  for (uint8_t armor : {0, 1, 2}) {
    SCOPED_TRACE(armor);
    GameFixture fx;
    Scene s;
    s.armor = armor;
    run(fx, s);
    EXPECT_EQ(fx.wram8(0x7E1F02), 0x43) << "magnitude of distance index 3";
    EXPECT_EQ(fx.wram8(0x7E0027), 0xE0);
    EXPECT_EQ(fx.wram8(0x7E0028), 0x20);
    EXPECT_EQ(fx.wram8(0x7E0029), 0x13);
    EXPECT_EQ(fx.wram8(0x7E02C7), 0x13);
    EXPECT_EQ(fx.wram8(0x7E0046), 0x23);
    EXPECT_EQ(fx.wram8(0x7E004D), 0x01);
    EXPECT_EQ(fx.wram8(0x7E031F), 0x3A);
    EXPECT_EQ(fx.wram8(0x7E0373), uint8_t(0x08 >> armor));
  }
}

TEST(BombBlastDamage, DamageAndKnockBackGates) {
  struct Case {
    const char *name;
    uint8_t hurt, menu_block, room_flags;
    bool knock_back, damage;
  } cases[] = {
      {"already hurt", 5, 0, 0, false, false},
      {"menu block 2", 0, 2, 0, false, false},
      {"menu block 1", 0, 1, 0, true, true},
      {"room forbids damage", 0, 0, 0x80, true, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    GameFixture fx;
    Scene s;
    s.hurt = c.hurt;
    s.menu_block = c.menu_block;
    s.room_flags = c.room_flags;
    run(fx, s);
    EXPECT_EQ(fx.wram8(0x7E1F02), 0x43) << "the projection runs either way";
    EXPECT_EQ(fx.wram8(0x7E0027), c.knock_back ? 0xE0 : 0x00);
    EXPECT_EQ(fx.wram8(0x7E004D), c.knock_back ? 0x01 : 0x00);
    EXPECT_EQ(fx.wram8(0x7E0373), c.damage ? 0x04 : 0x00);
  }
}

TEST(BombBlastDamage, MatchesTheInterpreter) {
  Scene hit, invulnerable, floor, miss, hurt, room;
  invulnerable.invulnerable = 1;
  invulnerable.lift_target = kSlot + 1;
  invulnerable.carry = 0x80;
  floor.player_layer = 1;
  miss.overlap = 0;
  hurt.hurt = 1;
  room.room_flags = 0x80;
  Scene early;
  early.step = 0;
  int n = 0;
  for (const Scene &s : {hit, invulnerable, floor, miss, hurt, room, early}) {
    SCOPED_TRACE(n++);
    GameFixture fx;
    load_image(fx);
    fx.start(kRows, kRowCount);
    EXPECT_EQ(fx.compare_with_interpreter(kBlast, kM1X1, [&](GameFixture &g) { set_up(g, s); }), "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
  }
}

}  // namespace
