// Carried and thrown sprites (the throw check, the scan of targets and the
// single hit), the moving-floor adjustment and the poof module. Natively and
// against the interpreter running the same instructions; the callees of other
// routines are stand-ins, the tables invented.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/game_fixture.h"
#include "support/sprite_draw_code.h"

int CarriedSprite_CheckForThrow_M1X1(CpuState *cpu);
int ThrownSprite_CheckDamageToSprites_M1X1(CpuState *cpu);
int ThrownSprite_CheckDamageToSingleSprite_M1X1(CpuState *cpu);
int Sprite_ApplyRicochet_M1X1(CpuState *cpu);
int SpriteModule_Poof_M1X1(CpuState *cpu);
int SpriteFall_AdjustPosition_M0X0(CpuState *cpu);
int SpriteFall_AdjustPosition_M0X1(CpuState *cpu);
int SpriteFall_AdjustPosition_M1X0(CpuState *cpu);
int SpriteFall_AdjustPosition_M1X1(CpuState *cpu);
int Sprite_PrepOamCoordOrDoubleRet_M1X1(CpuState *cpu);

namespace {

const DispatchEntry kRows[] = {
    {0x06DF6D, {nullptr, nullptr, nullptr, CarriedSprite_CheckForThrow_M1X1}, 0},
    {0x06E172, {nullptr, nullptr, nullptr, ThrownSprite_CheckDamageToSprites_M1X1}, 0},
    {0x06E1B2, {nullptr, nullptr, nullptr, ThrownSprite_CheckDamageToSingleSprite_M1X1}, 0},
    {0x06E229, {nullptr, nullptr, nullptr, Sprite_ApplyRicochet_M1X1}, 0},
    {0x06E393, {nullptr, nullptr, nullptr, SpriteModule_Poof_M1X1}, 0},
    {0x06E41E, {nullptr, nullptr, nullptr, Sprite_PrepOamCoordOrDoubleRet_M1X1}, 0},
    {0x06E624,
     {SpriteFall_AdjustPosition_M0X0, SpriteFall_AdjustPosition_M0X1,
      SpriteFall_AdjustPosition_M1X0, SpriteFall_AdjustPosition_M1X1},
     0},
};

const char *kThrow = R"(
        LDA $10
        CMP #$0E
        BEQ done
        LDA $5B
        CMP #$02
        BEQ throw
        LDA $4D
        AND #$01
        LDY $037B
        BNE nolock
        ORA $46
nolock: ORA $0345
        ORA $02E0
        ORA $02DA
        BNE throw
        LDA $7FFA1C,X
        CMP #$03
        BNE done
        LDA $F4
        ORA $F6
        BPL done
        ASL $F6
        LSR $F6
throw:  LDA #$13
        JSL $0DBB8A
        LDA #$02
        STA $0309
        LDA $7FFA2C,X
        STA $0DD0,X
        LDA #$00
        STA $7FFA1C,X
        PHX
        LDA $0E20,X
        TAX
        LDA $0DB359,X
        PLX
        EOR $0E60,X
        AND #$10
        EOR $0E60,X
        STA $0E60,X
        LDA $2F
        LSR A
        TAY
        LDA $DF61,Y
        STA $0D50,X
        LDA $DF65,Y
        STA $0D40,X
        LDA $DF69,Y
        STA $0F80,X
        STZ $0F10,X
done:   RTS
)";

const char *kThrown = R"(
        LDA $0F10,X
        BNE done
        LDA $0D50,X
        ORA $0D40,X
        BEQ done
        LDY #$0F
loop:   CPY $0FA0
        BEQ next
        LDA $0E20,X
        CMP #$D2
        BEQ next
        LDA $0DD0,Y
        CMP #$09
        BCC next
        TYA
        EOR $1A
        AND #$03
        ORA $0BA0,Y
        ORA $0EF0,Y
        BNE next
        LDA $0F20,X
        CMP $0F20,Y
        BNE next
        PHY
        JSR single
        PLY
next:   DEY
        BPL loop
done:   RTS
single: LDA $0D10,X
        STA $00
        LDA $0D30,X
        STA $08
        LDA #$0F
        STA $02
        LDA $0D00,X
        SEC
        SBC $0F70,X
        PHP
        CLC
        ADC #$08
        STA $01
        LDA $0D20,X
        ADC #$00
        PLP
        SBC #$00
        STA $09
        LDA #$08
        STA $03
        PHX
        TYX
        JSR $F7EF
        PLX
        JSR $F836
        BCS overlap
        RTS
overlap: LDA $0E20,Y
        CMP #$3F
        BNE damage
        JSL $06F6CA
        JMP $E229
damage: LDA $0E20,X
        CMP #$EC
        BNE class3
        LDA $0DB0,X
        CMP #$02
        BNE class3
        LDA $1B
        BNE class3
        LDA #$01
        BRA hit
class3: LDA #$03
hit:    PHX
        TYX
        PHX
        JSL $06ECE0
        PLY
        PLX
        LDA $0D50,X
        ASL A
        STA $0F40,Y
        LDA $0D40,X
        ASL A
        STA $0F30,Y
        LDA #$10
        STA $0F10,X
)";

// From the ricochet on ($06:E229-$06:E27C), with a debris step.
const char *kRicochet = R"(
        JSR $D9D5
        JSR $E26E
        LDA $0E20,X
        CMP #$EC
        BNE $E1E6
        STZ $0FAC
        LDA $0DC0,X
        BEQ sound
        STA $0B9C
        JSR $8264
        STZ $0B9C
sound:  LDY $0DB0,X
        LDA $1B
        BEQ queue
        LDY #$00
queue:  STZ $012E
        LDA $E27D,Y
        JSL $0DBB7C
        LDA #$1F
        STA $0DF0,X
        LDA #$06
        STA $0DD0,X
        LDA $0E40,X
        CLC
        ADC #$04
        STA $0E40,X
        RTS
        LDA $0D50,X
        ASL A
        ROR $0D50,X
        LDA $0D40,X
        ASL A
        ROR $0D40,X
        RTS
)";

const char *kPoof = R"(
        LDA $0DF0,X
        BNE run
        LDA $0EB0,X
        BEQ drop
        LDA $0E20,X
        CMP #$0D
        BNE drop
        LDY $0D10,X
        PHY
        LDY $0D30,X
        PHY
        JSR $F9D1
        PLA
        STA $0D30,X
        PLA
        STA $0D10,X
        STZ $0F80,X
        STZ $0BA0,X
        RTS
drop:   LDA $0CBA,X
        BEQ prize
        JMP $F923
prize:  LDY #$02
        JMP $F9BC
run:    JSR $E41E
        LDA $0DF0,X
        LSR A
        AND #$FC
        STA $00
        PHX
        LDX #$03
piece:  PHX
        TXA
        CLC
        ADC $00
        TAX
        LDA $0FA8
        CLC
        ADC $E343,X
        STA ($90),Y
        INY
        LDA $0FA9
        CLC
        ADC $E353,X
        STA ($90),Y
        INY
        LDA $E363,X
        STA ($90),Y
        INY
        LDA $E373,X
        STA ($90),Y
        PHY
        TYA
        LSR A
        LSR A
        TAY
        LDA $E383,X
        STA ($92),Y
        PLY
        INY
        PLX
        DEX
        BPL piece
        PLX
        LDY #$FF
        LDA #$03
        JMP $FEBC
)";

const char *kFall = R"(
        CLC
        LDA $0D00,X
        ADC $0310
        STA $0D00,X
        LDA $0D20,X
        ADC $0311
        STA $0D20,X
        CLC
        LDA $0D10,X
        ADC $0312
        STA $0D10,X
        LDA $0D30,X
        ADC $0313
        STA $0D30,X
        RTS
)";

void build(GameFixture &fx) {
  fx.code(0x06D9C0, sprite_draw_code::sources()[0].second);
  fx.code(0x06E416, sprite_draw_code::sources()[3].second);
  fx.rom().put_bytes(0x06DF61, {0x20, 0xE0, 0x00, 0x10, 0x00, 0x00, 0x18, 0xF0, 0x04, 0x05, 0x06, 0x07});
  std::vector<uint8_t> props(256);
  for (int t = 0; t < 256; t++) props[size_t(t)] = uint8_t(t & 0x10 ? 0x1B : 0x0B);
  fx.rom().put_bytes(0x0DB359, props);
  fx.code(0x06DF6D, kThrow);
  // The scan, the single hit and a ricochet whose debris step only marks.
  fx.code(0x06E172, kThrown);
  fx.code(0x06E229, kRicochet);
  fx.code(0x068264, "RTS");
  fx.code(0x0DBB7C, "STA $012E\nRTL");
  std::vector<uint8_t> smoke;
  for (int i = 0; i < 80; i++) smoke.push_back(uint8_t(i * 5 + 1));
  fx.rom().put_bytes(0x06E343, smoke);
  fx.code(0x06E393, kPoof);
  fx.code(0x06E624, kFall);
  // Stand-ins.
  fx.code(0x0DBB8A, "INC $1F40\nRTL");                          // throw sound
  fx.code(0x06F7EF, "LDA $1F41,X\nSTA $04\nRTS");               // target box: X low only
  fx.code(0x06F836, "LDA $04\nCMP $00\nBNE no\nSEC\nRTS\nno: CLC\nRTS");  // overlap when X lows match
  fx.code(0x06F6CA, "INC $1F51\nRTL");                          // tink
  fx.code(0x06ECE0, "STA $1F52\nSTX $1F53\nLDY #$AA\nLDX #$BB\nRTL");  // damage
  fx.code(0x06F9D1, "STA $0E20,X\nLDA #$09\nSTA $0DD0,X\nSTZ $0EB0,X\nINC $0D10,X\nLDA #$33\nSTA $0F80,X\nRTS");
  fx.code(0x06F923, "STA $1F54\nRTS");
  fx.code(0x06F9BC, "STY $1F55\nRTS");
  fx.code(0x06FEBC, "STA $1F56\nSTY $1F57\nRTS");
  fx.code(0x09F1F8, "RTL");
  fx.start(kRows, sizeof kRows / sizeof kRows[0]);
}

constexpr uint8_t kSlot = 2;

TEST(CarriedSprite, ThrowCheck) {
  struct C {
    const char *what;
    uint8_t module, pit, aux, lock, invulnerable, water, step, f4, f6;
    bool thrown;
    uint8_t f6_after;
  };
  const C cases[] = {
      {"nothing", 0x07, 0, 0, 0, 0, 0, 3, 0, 0, false, 0},
      {"B press", 0x07, 0, 0, 0, 0, 0, 3, 0x80, 0x41, true, 0x41},
      {"A press", 0x07, 0, 0, 0, 0, 0, 3, 0x00, 0xC1, true, 0x41},
      {"A press mid-lift", 0x07, 0, 0, 0, 0, 0, 2, 0x00, 0xC1, false, 0xC1},
      {"hit mid-lift", 0x07, 0, 0x01, 0, 0, 0, 1, 0x00, 0xC1, true, 0xC1},
      {"pit fall", 0x07, 2, 0, 0, 0, 0, 0, 0x80, 0x80, true, 0x80},
      {"input lock", 0x07, 0, 0, 5, 0, 0, 0, 0, 0, true, 0},
      {"input lock, invulnerable", 0x07, 0, 0, 5, 1, 0, 0, 0, 0, false, 0},
      {"deep water", 0x07, 0, 0, 0, 0, 1, 0, 0, 0, true, 0},
      {"menu module", 0x0E, 2, 1, 0, 0, 1, 3, 0x80, 0x80, false, 0x80},
  };
  GameFixture fx;
  build(fx);
  for (const C &c : cases) {
    for (uint8_t facing : {0, 6}) {
      SCOPED_TRACE(std::string(c.what) + " facing " + std::to_string(facing));
      const auto set_up = [&](GameFixture &f) {
        f.cpu().DB = 0x06;
        f.cpu().X = kSlot;
        f.wram8(0x7E0010, c.module);
        f.wram8(0x7E005B, c.pit);
        f.wram8(0x7E004D, c.aux);
        f.wram8(0x7E0046, c.lock);
        f.wram8(0x7E037B, c.invulnerable);
        f.wram8(0x7E0345, c.water);
        f.wram8(0x7FFA1C + kSlot, c.step);
        f.wram8(0x7FFA2C + kSlot, 0x09);
        f.wram8(0x7E00F4, c.f4);
        f.wram8(0x7E00F6, c.f6);
        f.wram8(0x7E002F, facing);
        f.wram8(0x7E0DD0 + kSlot, 0x0A);
        f.wram8(0x7E0E20 + kSlot, 0x12);  // ROM byte $1B: bit 4 set
        f.wram8(0x7E0E60 + kSlot, 0xE5);
        f.wram8(0x7E0F10 + kSlot, 0x07);
      };
      EXPECT_EQ(fx.compare_with_interpreter(0x06DF6D, kM1X1, set_up), "");
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
      EXPECT_EQ(fx.wram8(0x7E00F6), c.f6_after);
      EXPECT_EQ(fx.wram8(0x7E0DD0 + kSlot), c.thrown ? 0x09 : 0x0A);
      EXPECT_EQ(fx.wram8(0x7E1F40), c.thrown ? 1 : 0);
      if (c.thrown) {
        EXPECT_EQ(fx.wram8(0x7E0309), 2);
        EXPECT_EQ(fx.wram8(0x7FFA1C + kSlot), 0);
        EXPECT_EQ(fx.wram8(0x7E0E60 + kSlot), 0xF5);
        const uint8_t xs[] = {0x20, 0xE0, 0x00, 0x10}, ys[] = {0x00, 0x00, 0x18, 0xF0};
        EXPECT_EQ(fx.wram8(0x7E0D50 + kSlot), xs[facing / 2]);
        EXPECT_EQ(fx.wram8(0x7E0D40 + kSlot), ys[facing / 2]);
        EXPECT_EQ(fx.wram8(0x7E0F80 + kSlot), 0x04 + facing / 2);
        EXPECT_EQ(fx.wram8(0x7E0F10 + kSlot), 0);
      }
    }
  }
}

// Thrower in slot 2; targets 5 (X low $40, matching) and 9 (X low $41, not).
TEST(ThrownSprite, ScanAndHits) {
  struct C {
    const char *what;
    uint8_t frame, type, target_type, target_state, timer, speed, kind, indoors;
    bool hit;
    uint8_t damage_class;
  };
  const C cases[] = {
      {"hit on its frame", 1, 0x12, 0x20, 9, 0, 0x50, 0, 0, true, 3},
      {"not its frame", 0, 0x12, 0x20, 9, 0, 0x50, 0, 0, false, 0},
      {"target below state 9", 1, 0x12, 0x20, 8, 0, 0x50, 0, 0, false, 0},
      {"carried target", 1, 0x12, 0x20, 0x0A, 0, 0x50, 0, 0, true, 3},
      {"locked out", 1, 0x12, 0x20, 9, 3, 0x50, 0, 0, false, 0},
      {"no speed", 1, 0x12, 0x20, 9, 0, 0x00, 0, 0, false, 0},
      {"flopping fish", 1, 0xD2, 0x20, 9, 0, 0x50, 0, 0, false, 0},
      {"tink", 1, 0x12, 0x3F, 9, 0, 0x50, 0, 0, true, 0},
      {"scenery kind 2 outdoors", 1, 0xEC, 0x20, 9, 0, 0x50, 2, 0, true, 1},
      {"scenery kind 2 indoors", 1, 0xEC, 0x20, 9, 0, 0x50, 2, 1, true, 3},
  };
  GameFixture fx;
  build(fx);
  for (const C &c : cases) {
    SCOPED_TRACE(c.what);
    const auto set_up = [&](GameFixture &f) {
      f.cpu().DB = 0x06;
      f.cpu().X = kSlot;
      f.wram8(0x7E0FA0, kSlot);
      f.wram8(0x7E001A, c.frame);
      f.wram8(0x7E001B, c.indoors);
      for (int s = 0; s < 16; s++) f.wram8(0x7E0DD0 + s, 0);
      f.wram8(0x7E0DD0 + kSlot, 9);
      f.wram8(0x7E0E20 + kSlot, c.type);
      f.wram8(0x7E0DB0 + kSlot, c.kind);
      f.wram8(0x7E0F10 + kSlot, c.timer);
      f.wram8(0x7E0D50 + kSlot, c.speed);
      f.wram8(0x7E0D40 + kSlot, uint8_t(c.speed >> 1));
      f.wram8(0x7E0D10 + kSlot, 0x40);
      f.wram8(0x7E0D00 + kSlot, 0x05);
      f.wram8(0x7E0F70 + kSlot, 0x10);
      for (uint8_t t : {5, 9}) {
        f.wram8(0x7E0DD0 + t, c.target_state);
        f.wram8(0x7E0E20 + t, c.target_type);
        f.wram8(0x7E1F41 + t, t == 5 ? 0x40 : 0x41);
      }
    };
    EXPECT_EQ(fx.compare_with_interpreter(0x06E172, kM1X1, set_up), "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
    EXPECT_EQ(fx.cpu().X, kSlot);
    const bool damaged = c.hit && c.target_type != 0x3F;
    EXPECT_EQ(fx.wram8(0x7E1F52), damaged ? c.damage_class : 0);
    EXPECT_EQ(fx.wram8(0x7E1F53), damaged ? 5 : 0);
    EXPECT_EQ(fx.wram8(0x7E1F51), c.hit && !damaged ? 1 : 0);
    EXPECT_EQ(fx.wram8(0x7E0F40 + 5), damaged ? uint8_t(c.speed << 1) : 0);
    EXPECT_EQ(fx.wram8(0x7E0F10 + kSlot), damaged ? 0x10 : c.timer);
    // The ricochet: reversed and halved.
    EXPECT_EQ(fx.wram8(0x7E0D50 + kSlot), c.hit ? uint8_t(int8_t(-c.speed) >> 1) : c.speed);
    if (c.hit) {
      EXPECT_EQ(fx.wram8(0x7E0001), uint8_t(0x05 - 0x10 + 8));
      EXPECT_EQ(fx.wram8(0x7E0009), 0xFF);  // 5 - 16 + 8 lies above row 0
    }
  }
}

TEST(MovingFloor, AddsTheDisplacement) {
  GameFixture fx;
  build(fx);
  for (GameWidth w : {kM1X1, kM1X0, kM0X1, kM0X0}) {
    for (auto [dy, dx] : {std::pair<uint16_t, uint16_t>{0xFFFF, 0x0002}, {0, 0}, {0x0100, 0xFF00}}) {
      const auto set_up = [&](GameFixture &f) {
        f.set_width(w);
        f.cpu().X = kSlot;
        f.wram16(0x7E0310, dy);
        f.wram16(0x7E0312, dx);
        f.wram8(0x7E0D00 + kSlot, 0x00);
        f.wram8(0x7E0D20 + kSlot, 0x01);
        f.wram8(0x7E0D10 + kSlot, 0xFF);
        f.wram8(0x7E0D30 + kSlot, 0x02);
      };
      EXPECT_EQ(fx.compare_with_interpreter(0x06E624, w, set_up), "");
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
      if (w == kM1X1) {
        EXPECT_EQ(fx.wram8(0x7E0D00 + kSlot) | fx.wram8(0x7E0D20 + kSlot) << 8, uint16_t(0x0100 + dy));
        EXPECT_EQ(fx.wram8(0x7E0D10 + kSlot) | fx.wram8(0x7E0D30 + kSlot) << 8, uint16_t(0x02FF + dx));
      }
    }
  }
}

TEST(PoofModule, SmokeAndTheEnd) {
  struct C {
    const char *what;
    uint8_t timer, type, head, drop;
    int dx;
  };
  const C cases[] = {
      {"frame 0", 5, 0x20, 0, 0, 0x40},     {"frame 3", 31, 0x20, 0, 0, 0x40},
      {"frame 1 wraps", 9, 0x20, 0, 0, 0xF0}, {"off screen", 9, 0x20, 0, 0, 0x300},
      {"prize", 0, 0x20, 0, 0, 0x40},       {"drop", 0, 0x20, 0, 0x07, 0x40},
      {"Dorizud back", 0, 0x0D, 1, 0x07, 0x40}, {"plain Divevivi", 0, 0x0D, 0, 0, 0x40},
  };
  GameFixture fx;
  build(fx);
  for (const C &c : cases) {
    SCOPED_TRACE(c.what);
    const auto set_up = [&](GameFixture &f) {
      f.cpu().DB = 0x06;
      f.cpu().X = kSlot;
      f.wram8(0x7E0DF0 + kSlot, c.timer);
      f.wram8(0x7E0E20 + kSlot, c.type);
      f.wram8(0x7E0EB0 + kSlot, c.head);
      f.wram8(0x7E0CBA + kSlot, c.drop);
      f.wram8(0x7E0D10 + kSlot, 0x80);
      f.wram8(0x7E0D30 + kSlot, 0x01);
      f.wram8(0x7E0BA0 + kSlot, 0x01);
      f.wram16(0x7E0FD8, uint16_t(0x0100 + c.dx));
      f.wram16(0x7E0FDA, 0x0150);
      f.wram16(0x7E00E2, 0x0100);
      f.wram16(0x7E00E8, 0x0100);
      f.wram8(0x7E0CAA + kSlot, 0x80);
      f.wram16(0x7E0090, 0x0860);
      f.wram16(0x7E0092, 0x0A38);
    };
    EXPECT_EQ(fx.compare_with_interpreter(0x06E393, kM1X1, set_up), "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
    if (c.timer && c.dx < 0x100) {
      const int base = (c.timer >> 3) * 4;
      for (int n = 0; n < 4; n++) {
        const int i = base + 3 - n;  // piece 3 first
        EXPECT_EQ(fx.wram8(0x7E0860 + 4 * n), uint8_t(c.dx + i * 5 + 1));
        EXPECT_EQ(fx.wram8(0x7E0862 + 4 * n), uint8_t((i + 32) * 5 + 1));
        EXPECT_EQ(fx.wram8(0x7E0A38 + n), uint8_t((i + 64) * 5 + 1));
      }
      EXPECT_EQ(fx.wram8(0x7E1F56), 3);
      EXPECT_EQ(fx.wram8(0x7E1F57), 0xFF);
    } else {
      EXPECT_EQ(fx.wram8(0x7E0860), 0);
      EXPECT_EQ(fx.wram8(0x7E1F56), 0);
    }
    const bool dorizud = !c.timer && c.type == 0x0D && c.head;
    EXPECT_EQ(fx.wram8(0x7E1F54), !c.timer && !dorizud ? c.drop : 0);
    EXPECT_EQ(fx.wram8(0x7E1F55), !c.timer && !dorizud && !c.drop ? 2 : 0);
    if (dorizud) {
      EXPECT_EQ(fx.wram8(0x7E0D10 + kSlot), 0x80);
      EXPECT_EQ(fx.wram8(0x7E0F80 + kSlot), 0);
      EXPECT_EQ(fx.wram8(0x7E0BA0 + kSlot), 0);
      EXPECT_EQ(fx.wram8(0x7E0DD0 + kSlot), 9);
    }
  }
}

}  // namespace
