// Throwable terrain and the secrets under tiles: the lift sound, the type-$EC
// object of each kind (attribute bits, the big kinds, the secret byte's
// cases), the smashed variant with its saved bytes, and the secret sprite
// (the random draws, the tables, the per-type set-up); natively and against
// the interpreter running the same instructions, with stand-ins for the
// callees of other banks.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/asm816.h"
#include "support/callee_log.h"
#include "support/game_fixture.h"

int Sprite_SpawnImmediatelySmashedTerrain_M1X1(CpuState *cpu);
int Sprite_SpawnThrowableTerrain_M0X1(CpuState *cpu);
int Sprite_SpawnThrowableTerrain_M1X1(CpuState *cpu);
int Sprite_SpawnThrowableTerrain_silently_M1X1(CpuState *cpu);
int Sprite_SpawnSecret_M1X1(CpuState *cpu);

namespace {

using callee_log::Ret;
using callee_log::stub;

constexpr uint32_t kSmashed = 0x06812D, kLifted = 0x06814B, kSilent = 0x068156, kSecret = 0x068264;
enum : uint8_t { kIdProperties = 1, kIdDebris, kIdAlternate, kIdSmallKey };
// Stand-in controls: two random bytes (the first draw, then the second for
// every later one), no free slot for the secret, the slot it gets, the
// secret the alternate-secret stand-in writes.
constexpr uint32_t kRandom = 0x7E1F60, kNoSecretSlot = 0x7E1F52, kSecretSlot = 0x7E1F53,
                   kAlternate = 0x7E1F54;

const DispatchEntry kRows[] = {
    {kSmashed, {nullptr, nullptr, nullptr, Sprite_SpawnImmediatelySmashedTerrain_M1X1}, 0},
    {kLifted,
     {nullptr, Sprite_SpawnThrowableTerrain_M0X1, nullptr, Sprite_SpawnThrowableTerrain_M1X1},
     0},
    {kSilent, {nullptr, nullptr, nullptr, Sprite_SpawnThrowableTerrain_silently_M1X1}, 0},
    {kSecret, {nullptr, nullptr, nullptr, Sprite_SpawnSecret_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// $06:812D-$06:8327 with invented tables (types by secret index: 1 $E4, 2 $0B,
// 3 $41, 5 $3E, 6 $79, 7 $D8 with X offset $F0, 8 none, 19-22 $42, $D9-$DB).
const char *kSource = R"(
smash:  LDY $0314
        PHY
        LDY $0FB2
        PHY
        PHB
        PHK
        PLB
        JSL $068156
        BMI keep
        JSR $E239
keep:   PLB
        PLA
        STA $0FB2
        PLA
        STA $0314
        RTL
lift:   PHA
        JSL $0DBB67
        ORA #$1D
        STA $012E
        PLA
silent: LDX #$0F
search: LDY $0DD0,X
        BEQ found
        DEX
        BPL search
        RTL
found:  PHA
        LDA #$0A
        STA $0DD0,X
        LDA #$EC
        STA $0E20,X
        LDA $00
        STA $0D10,X
        LDA $01
        STA $0D30,X
        LDA $02
        STA $0D00,X
        LDA $03
        STA $0D20,X
        JSL $0DB818
        LDA $EE
        STA $0F20,X
        PLA
        STA $0DB0,X
        CMP #$06
        BCC two
        PHA
        LDA #$A6
        STA $0E40,X
        PLA
two:    CMP #$02
        BNE attrs
        LDA $1B
        BEQ attrs
        LDA #$80
        STA $0F50,X
attrs:  PHB
        PHK
        PLB
        TAY
        LDA $AACA,Y
        STA $0F50,X
        LDA #$09
        STA $7FFA2C,X
        LDA #$02
        STA $0314
        STA $0FB2
        LDA #$10
        STA $0DF0,X
        LDA $EE
        STA $0F20,X
        STZ $0DC0,X
        LDA $0B9C
        CMP #$FF
        BEQ done
        ORA $1B
        BNE bit7
        LDA $0DB0,X
        LSR A
        CMP #$01
        BNE bit7
        JSL $1AFBDB
bit7:   LDA $0B9C
        BPL secret
        AND #$7F
        STA $0DB0,X
        STZ $0B9C
secret: JSR $8264
done:   PLB
        RTL
types:  .db $00, $E4, $0B, $41, $D0, $3E, $79, $D8, $00, $D0, $D0, $D0, $D0, $D0, $D0, $D0
        .db $D0, $D0, $D0, $42, $D9, $DA
states: .db $DB, $01, $02, $03, $04, $05, $06, $07, $08, $09, $0A, $0B, $0C, $0D, $0E, $0F
        .db $10, $11, $12, $13, $14, $15
xoffs:  .db $16, $08, $08, $04, $04, $00, $02, $F0, $00, $00, $00, $00, $00, $00, $00, $00
        .db $00, $00, $00, $01, $02, $03
ba0s:   .db $04, $21, $22, $23, $24, $25, $26, $27, $28, $29, $2A, $2B, $2C, $2D, $2E, $2F
        .db $30, $31, $32, $33, $34, $35
zspeed: .db $36, $10, $12, $14, $16, $18, $1A, $1C, $1E, $20, $22, $24, $26, $28, $2A, $2C
        .db $2E, $30, $32, $34, $36, $38, $3A
none:   CLC
        RTS
spawn:  LDA $1B
        BNE inside
        JSL $0DBA71
        AND #$08
        BNE none
inside: LDY $0B9C
        BEQ none
        CPY #$04
        BNE index
        JSL $0DBA71
        AND #$03
        CLC
        ADC #$13
        TAY
index:  STY $0D
        LDA types,Y
        BEQ none
        JSL $1DF65D
        BMI none
        PHX
        LDX $0D
        LDA states,X
        STA $0D80,Y
        LDA ba0s,X
        STA $0BA0,Y
        LDA zspeed,X
        STA $0F80,Y
        LDA $00
        CLC
        ADC xoffs,X
        STA $0D10,Y
        LDA $01
        ADC #$00
        STA $0D30,Y
        LDA $02
        STA $0D00,Y
        LDA $03
        STA $0D20,Y
        LDA $04
        STA $0F70,Y
        LDA #$00
        STA $0DC0,Y
        LDA #$20
        STA $0F10,Y
        LDA #$30
        STA $0E10,Y
        LDX $0E20,Y
        CPX #$E4
        BNE notkey
        PHX
        TYX
        JSR $9262
        PLX
notkey: CPX #$0B
        BNE not0b
        LDA #$30
        STA $012E
        LDA $048E
        CMP #$01
        BNE not0b
        STA $0E30,Y
not0b:  CPX #$41
        BEQ fairy
        CPX #$42
        BNE nofairy
fairy:  LDA #$04
        STA $012F
        LDA #$00
        STA $0CE2,Y
        LDA #$A0
        STA $0EF0,Y
        BRA t79
nofairy: CPX #$3E
        BNE other
        LDA #$09
        STA $0F50,Y
        BRA spawned
other:  LDA #$FF
        STA $0B58,Y
t79:    CPX #$79
        BNE spawned
        LDA #$20
        STA $0D90,Y
spawned: SEC
        PLX
        RTS
)";

class ThrowableTerrain : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(0x06812D, kSource);
    fx_.code(0x06AACA, ".db $40, $41, $42, $43, $44, $45, $46, $47");
    fx_.code(0x06AB4A, ".db $C0");
    fx_.code(0x0DBB67, "SEP #$20\nLDA #$40\nRTL");
    fx_.code(0x0DB818, stub(kIdProperties, Ret::Rtl, "LDA #$11\nSTA $0E40,X\n"));
    fx_.code(0x06E239, stub(kIdDebris, Ret::Rts));
    fx_.code(0x1AFBDB, stub(kIdAlternate, Ret::Rtl, "LDA $7E1F54\nSTA $0B9C\n"));
    fx_.code(0x069262, stub(kIdSmallKey, Ret::Rts, "LDA #$FF\nSTA $0E30,X\n"));
    fx_.code(0x0DBA71, "LDA $7E1F60\nPHA\nLDA $7E1F61\nSTA $7E1F60\nPLA\nRTL");
    fx_.code(0x1DF65D,
             "LDY $1F53\nPHA\nLDA $7E1F52\nBEQ give\nPLA\nLDA #$FF\nTAY\nRTL\n"
             "give: PLA\nSTA $0E20,Y\nLDA #$09\nSTA $0DD0,Y\nLDA $0D10,X\nSTA $00\n"
             "LDA $0D30,X\nSTA $01\nLDA $0D00,X\nSTA $02\nLDA $0D20,X\nSTA $03\n"
             "LDA $0F70,X\nSTA $04\nTYA\nRTL");
    fx_.start(kRows, kRowCount);
  }
  GameFixture fx_;
};

TEST_F(ThrowableTerrain, LayoutMeetsTheFixedAddresses) {
  Asm816 a(0x06812D);
  ASSERT_TRUE(a.assemble(kSource) && a.finish()) << a.error();
  const std::pair<const char *, uint32_t> labels[] = {
      {"lift", kLifted},    {"silent", kSilent}, {"types", 0x0681F3},
      {"states", 0x068209}, {"xoffs", 0x06821F}, {"ba0s", 0x068235},
      {"zspeed", 0x06824B}, {"none", 0x068262},  {"spawn", kSecret}};
  for (const auto &[name, addr] : labels) EXPECT_EQ(a.label(name), addr) << name;
  EXPECT_EQ(a.pc(), 0x068328u);
}

struct Tile {
  uint8_t kind = 1, secret = 0, indoors = 0, busy = 0, alternate = 0;
  uint8_t random1 = 0x00, random2 = 0x02, noSecretSlot = 0, room = 0;
};
void tile_set_up(GameFixture &f, const Tile &t) {
  f.cpu().DB = 0x07;
  f.cpu().A = t.kind;
  f.wram8(0x7E0000, 0x38);
  f.wram8(0x7E0001, 0x01);
  f.wram8(0x7E0002, 0xF0);
  f.wram8(0x7E0003, 0x00);
  f.wram8(0x7E00EE, 1);
  f.wram8(0x7E001B, t.indoors);
  f.wram8(0x7E0B9C, t.secret);
  f.wram8(0x7E0314, 0x55);
  f.wram8(0x7E0FB2, 0x66);
  f.wram8(0x7E048E, t.room);
  // Slots 15 and 14 busy; with `busy` every slot.
  for (int i = 0; i < 16; i++) f.wram8(0x7E0DD0 + i, (t.busy || i >= 14) ? 0x09 : 0x00);
  f.wram8(kRandom, t.random1);
  f.wram8(kRandom + 1, t.random2);
  f.wram8(kNoSecretSlot, t.noSecretSlot);
  f.wram8(kSecretSlot, 12);
  f.wram8(kAlternate, t.alternate);
}

TEST_F(ThrowableTerrain, SilentSpawnAgainstTheInterpreter) {
  struct Case {
    const char *name;
    Tile t;
  };
  std::vector<Case> cases;
  auto add = [&](const char *name, auto edit) {
    Tile t;
    edit(t);
    cases.push_back({name, t});
  };
  add("kind 1 no secret", [](Tile &) {});
  add("kind 2 outdoors alternate", [](Tile &t) {
    t.kind = 2;
    t.alternate = 5;
  });
  add("kind 2 indoors", [](Tile &t) {
    t.kind = 2;
    t.indoors = 1;
    t.secret = 5;
  });
  add("kind 3 outdoors", [](Tile &t) { t.kind = 3; });
  add("kind 4 outdoors no alternate", [](Tile &t) {
    t.kind = 4;
    t.alternate = 5;
  });
  add("kind 7 big", [](Tile &t) {
    t.kind = 7;
    t.secret = 1;
    t.indoors = 1;
  });
  add("secret FF", [](Tile &t) {
    t.kind = 2;
    t.secret = 0xFF;
  });
  add("secret 85", [](Tile &t) {
    t.secret = 0x85;
    t.indoors = 1;
  });
  add("no free slot", [](Tile &t) { t.busy = 1; });
  for (const Case &c : cases) {
    const Tile t = c.t;
    const auto set_up = [t](GameFixture &f) { tile_set_up(f, t); };
    for (uint32_t pc : {kSilent, kLifted, kSmashed}) {
      EXPECT_EQ(fx_.compare_with_interpreter(pc, kM1X1, set_up, GameFixture::Via::Jsl), "")
          << c.name << " " << std::hex << pc;
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << c.name;
    }
  }
}

TEST_F(ThrowableTerrain, SilentSpawnSetsUpTheObject) {
  Tile t;
  t.kind = 2;
  t.indoors = 1;
  tile_set_up(fx_, t);
  fx_.call(kSilent, kM1X1, GameFixture::Via::Jsl);
  EXPECT_EQ(fx_.cpu().X, 13);
  EXPECT_EQ(fx_.wram8(0x7E0DDD), 0x0A);
  EXPECT_EQ(fx_.wram8(0x7E0E2D), 0xEC);
  EXPECT_EQ(fx_.wram8(0x7E0D1D), 0x38);
  EXPECT_EQ(fx_.wram8(0x7E0D3D), 0x01);
  EXPECT_EQ(fx_.wram8(0x7E0D0D), 0xF0);
  EXPECT_EQ(fx_.wram8(0x7E0F5D), 0xC0);  // kind 2 indoors: index $80
  EXPECT_EQ(fx_.wram8(0x7E0E4D), 0x11);  // kinds below 6 keep the loaded byte
  EXPECT_EQ(fx_.wram8(0x7FFA39), 0x09);
  EXPECT_EQ(fx_.wram8(0x7E0314), 0x02);
  EXPECT_EQ(fx_.wram8(0x7E0DFD), 0x10);
  EXPECT_EQ(fx_.wram8(0x7E0F2D), 0x01);
  EXPECT_EQ(fx_.cpu().DB, 0x07);
  // Kind 3 outdoors: index 3; kind 6: $A6 for the property byte.
  for (uint8_t kind : {3, 6}) {
    fx_.start(kRows, kRowCount);
    t = Tile{};
    t.kind = kind;
    tile_set_up(fx_, t);
    fx_.call(kSilent, kM1X1, GameFixture::Via::Jsl);
    EXPECT_EQ(fx_.wram8(0x7E0F5D), 0x40 + kind);
    EXPECT_EQ(fx_.wram8(0x7E0E4D), kind == 6 ? 0xA6 : 0x11);
  }
  // $85: the object takes kind 5 and no secret spawns.
  fx_.start(kRows, kRowCount);
  t = Tile{};
  t.secret = 0x85;
  t.indoors = 1;
  tile_set_up(fx_, t);
  fx_.call(kSilent, kM1X1, GameFixture::Via::Jsl);
  EXPECT_EQ(fx_.wram8(0x7E0DBD), 0x05);
  EXPECT_EQ(fx_.wram8(0x7E0B9C), 0x00);
  EXPECT_EQ(fx_.wram8(0x7E0DDC), 0x00);  // slot 12 stays free
}

TEST_F(ThrowableTerrain, LiftedAndSmashedExtras) {
  Tile t;
  tile_set_up(fx_, t);
  fx_.wram8(0x7E012E, 0x07);
  fx_.call(kLifted, kM1X1, GameFixture::Via::Jsl);
  EXPECT_EQ(fx_.wram8(0x7E012E), 0x5D);
  // A 16-bit accumulator at entry: the kind's high byte does not stay on the stack.
  fx_.start(kRows, kRowCount);
  tile_set_up(fx_, t);
  fx_.cpu().A = 0x7701;
  fx_.call(kLifted, kM0X1, GameFixture::Via::Jsl);
  EXPECT_EQ(fx_.wram8(0x7E0DBD), 0x01);
  EXPECT_EQ(fx_.cpu().X, 13);
  // Smashed: $0314 and $0FB2 survive; the debris routine runs for a new object only.
  for (uint8_t busy : {0, 1}) {
    fx_.start(kRows, kRowCount);
    t.busy = busy;
    tile_set_up(fx_, t);
    fx_.call(kSmashed, kM1X1, GameFixture::Via::Jsl);
    EXPECT_EQ(fx_.wram8(0x7E0314), 0x55);
    EXPECT_EQ(fx_.wram8(0x7E0FB2), 0x66);
    EXPECT_EQ(fx_.cpu().X, busy ? 0xFF : 13);
    const std::vector<uint8_t> calls =
        busy ? std::vector<uint8_t>{} : std::vector<uint8_t>{kIdProperties, kIdDebris};
    EXPECT_EQ(callee_log::logged(fx_), calls);
  }
}

void secret_set_up(GameFixture &f, const Tile &t) {
  f.cpu().DB = 0x06;
  f.cpu().X = 3;
  f.wram8(0x7E0D13, 0xF8);
  f.wram8(0x7E0D33, 0x01);
  f.wram8(0x7E0D03, 0x40);
  f.wram8(0x7E0D23, 0x02);
  f.wram8(0x7E0F73, 0x05);
  f.wram8(0x7E0B5C, 0x77);
  f.wram8(0x7E001B, t.indoors);
  f.wram8(0x7E0B9C, t.secret);
  f.wram8(0x7E048E, t.room);
  f.wram8(0x7E012E, 0x11);
  f.wram8(kRandom, t.random1);
  f.wram8(kRandom + 1, t.random2);
  f.wram8(kNoSecretSlot, t.noSecretSlot);
  f.wram8(kSecretSlot, 12);
}

TEST_F(ThrowableTerrain, SecretAgainstTheInterpreter) {
  struct Case {
    const char *name;
    Tile t;
    bool spawned;
  };
  std::vector<Case> cases;
  auto add = [&](const char *name, bool spawned, auto edit) {
    Tile t;
    t.indoors = 1;
    edit(t);
    cases.push_back({name, t, spawned});
  };
  add("outdoors draw bit 3", false, [](Tile &t) {
    t.indoors = 0;
    t.secret = 5;
    t.random1 = 0x08;
  });
  add("outdoors draw clear", true, [](Tile &t) {
    t.indoors = 0;
    t.secret = 5;
    t.random1 = 0xF7;
  });
  add("none", false, [](Tile &) {});
  add("random index", true, [](Tile &t) {
    t.secret = 4;
    t.random1 = 0xFE;
  });
  add("random index outdoors", true, [](Tile &t) {
    t.indoors = 0;
    t.secret = 4;
    t.random2 = 0x01;
  });
  add("small key", true, [](Tile &t) { t.secret = 1; });
  add("0B room 1", true, [](Tile &t) {
    t.secret = 2;
    t.room = 1;
  });
  add("0B room 2", true, [](Tile &t) {
    t.secret = 2;
    t.room = 2;
  });
  add("41", true, [](Tile &t) { t.secret = 3; });
  add("3E", true, [](Tile &t) { t.secret = 5; });
  add("79", true, [](Tile &t) { t.secret = 6; });
  add("X offset carry", true, [](Tile &t) { t.secret = 7; });
  add("type 0", false, [](Tile &t) { t.secret = 8; });
  add("no slot", false, [](Tile &t) {
    t.secret = 7;
    t.noSecretSlot = 1;
  });
  for (const Case &c : cases) {
    const Tile t = c.t;
    const auto set_up = [t](GameFixture &f) { secret_set_up(f, t); };
    EXPECT_EQ(fx_.compare_with_interpreter(kSecret, kM1X1, set_up), "") << c.name;
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << c.name;
    EXPECT_EQ(fx_.cpu().c, c.spawned ? 1 : 0) << c.name;
    EXPECT_EQ(fx_.cpu().X, 3) << c.name;
  }
}

TEST_F(ThrowableTerrain, SecretPlacementAndSetUp) {
  Tile t;
  t.indoors = 1;
  t.secret = 7;
  secret_set_up(fx_, t);
  fx_.call(kSecret, kM1X1);
  EXPECT_EQ(fx_.cpu().Y, 12);
  EXPECT_EQ(fx_.wram8(0x7E0D1C), 0xE8);  // $01F8 + $F0 = $02E8: no sign extension
  EXPECT_EQ(fx_.wram8(0x7E0D3C), 0x02);
  EXPECT_EQ(fx_.wram8(0x7E0D0C), 0x40);
  EXPECT_EQ(fx_.wram8(0x7E0D2C), 0x02);
  EXPECT_EQ(fx_.wram8(0x7E0F7C), 0x05);
  EXPECT_EQ(fx_.wram8(0x7E0D8C), 0x07);
  EXPECT_EQ(fx_.wram8(0x7E0BAC), 0x27);
  EXPECT_EQ(fx_.wram8(0x7E0F8C), 0x1C);
  EXPECT_EQ(fx_.wram8(0x7E0F1C), 0x20);
  EXPECT_EQ(fx_.wram8(0x7E0E1C), 0x30);
  EXPECT_EQ(fx_.wram8(0x7E0B64), 0xFF);
  // A random index: 19 + the low two bits of the second draw outdoors.
  fx_.start(kRows, kRowCount);
  t = Tile{};
  t.secret = 4;
  t.random1 = 0x00;
  t.random2 = 0x03;
  secret_set_up(fx_, t);
  fx_.call(kSecret, kM1X1);
  EXPECT_EQ(fx_.wram8(0x7E0E2C), 0xDB);  // index 22 reads the next table's first byte
  EXPECT_EQ(fx_.wram8(0x7E000D), 0x16);
  // Type $0B: sound $30 over a waiting one; room 1 marks $0E30.
  fx_.start(kRows, kRowCount);
  t = Tile{};
  t.indoors = 1;
  t.secret = 2;
  t.room = 1;
  secret_set_up(fx_, t);
  fx_.call(kSecret, kM1X1);
  EXPECT_EQ(fx_.wram8(0x7E012E), 0x30);
  EXPECT_EQ(fx_.wram8(0x7E0E3C), 0x01);
  // Type $3E: attribute 9, $0B58 left alone.
  fx_.start(kRows, kRowCount);
  t.secret = 5;
  secret_set_up(fx_, t);
  fx_.wram8(0x7E0B64, 0x5A);
  fx_.call(kSecret, kM1X1);
  EXPECT_EQ(fx_.wram8(0x7E0F5C), 0x09);
  EXPECT_EQ(fx_.wram8(0x7E0B64), 0x5A);
}

}  // namespace
