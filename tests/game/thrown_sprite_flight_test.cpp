// The thrown sprite's frame: the wall hit, the palette-bank bit over a pit,
// gravity and the landing test, the ground it lands on (pit, deep and shallow
// water, the type $E8 breakage), the rebound and the ground friction, and the
// lift and strike at the end of every frame; with its two other entries (the
// one that runs the tile collision first and the thrown scenery's). Natively
// and against the interpreter running the same instructions, with stand-in
// callees that log their calls; tables and values invented.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/asm816.h"
#include "support/callee_log.h"
#include "support/game_fixture.h"
#include "support/own_bytes_compare.h"

int bank_06_E020_M1X1(CpuState *cpu);
int ThrownSprite_TileAndSpriteInteraction_M1X1(CpuState *cpu);
int ThrowableScenery_InteractWithSpritesAndTiles_M1X1(CpuState *cpu);
int bank_06_E095_M1X1(CpuState *cpu);
int Sprite_Func8_M1X1(CpuState *cpu);
int Sprite_Func22_M1X1(CpuState *cpu);

namespace {

const DispatchEntry kRows[] = {
    {0x06E020, {nullptr, nullptr, nullptr, bank_06_E020_M1X1}, 0},
    {0x06E02A, {nullptr, nullptr, nullptr, ThrownSprite_TileAndSpriteInteraction_M1X1}, 0},
    {0x06E095, {nullptr, nullptr, nullptr, bank_06_E095_M1X1}, 0},
    {0x06E0AB, {nullptr, nullptr, nullptr, Sprite_Func8_M1X1}, 0},
    {0x06E0F6, {nullptr, nullptr, nullptr, Sprite_Func22_M1X1}, 0},
    {0x06E164, {nullptr, nullptr, nullptr, ThrowableScenery_InteractWithSpritesAndTiles_M1X1}, 0},
};

// $06:E020-$06:E094: the collision entry and the frame up to the breakage of
// a type $E8, which runs on into $06:E095.
const char kHead[] = R"(
        BNE probe
        JSR $E4AB
        LDA $0DD0,X
        BEQ $E09A
        LDA $0E70,X
        AND #$0F
        BEQ probe
        JSR $E229
        LDA $0DD0,X
        CMP #$0B
        BNE probe
        LDA #$05
        JSL $0DBB7C
probe:  LDY #$68
        JSR $E73C
        PHX
        LDA $0E20,X
        TAX
        LDA $0DB359,X
        PLX
        AND #$10
        BEQ height
        LDA $0E60,X
        ORA #$10
        STA $0E60,X
        LDA $0FA5
        CMP #$20
        BNE height
        JSR $8612
height: JSR $E96C
        DEC $0F80,X
        DEC $0F80,X
        LDA $0F70,X
        DEC A
        CMP #$F0
        BCS landed
        JMP $E148
landed: STZ $0F70,X
        LDA $0E20,X
        CMP #$E8
        BNE $E09B
        LDA $0F80,X
        CMP #$E8
        BPL $E09B
        LDA #$06
        STA $0DD0,X
        LDA #$08
        STA $0DF0,X
)";
const char kE095[] = "LDA #$03\nSTA $0E40,X\nRTS\n";
// $06:E09B-$06:E0AA: the debris, then the pit test that runs on into $06:E0AB.
const char kGround[] = R"(
        JSR $E22F
        LDA $0FA5
        CMP #$20
        BNE $E0BF
        LDA $0B6B,X
        LSR A
        BCS $E0BF
)";
const char kFunc8[] =
    "LDA #$01\nSTA $0DD0,X\nLDA #$1F\nSTA $0DF0,X\nSTZ $012E\nLDA #$20\nJSL $0DBB7C\nRTS\n";
// $06:E0BF-$06:E0F5: deep and shallow water, running on into $06:E0F6.
const char kWater[] = R"(
        CMP #$09
        BNE water8
        LDA $0F80,X
        STZ $0F80,X
        CMP #$F0
        BPL $E113
        LDA #$EC
        JSL $1DF65D
        BMI $E113
        JSL $09AE64
        PHX
        TYX
        JSR $E0F6
        PLX
        BRA $E113
water8: CMP #$08
        BNE $E113
        LDA $0E20,X
        CMP #$D2
        BEQ fish
        JSL $0DBA71
        LSR A
        BCC $E0F6
fish:   JSR $E286
)";
const char kFunc22[] =
    "JSL $0DBBA1\nORA #$28\nSTA $012E\nLDA #$03\nSTA $0DD0,X\nLDA #$0F\nSTA $0DF0,X\n"
    "STZ $0D80,X\nJSL $0DBA71\nJMP $E095\n";
// $06:E113-$06:E163: the rebound, the friction, the lift and the strike.
const char kTail[] = R"(
        LDA $0F80,X
        BPL friction
        EOR #$FF
        INC A
        LSR A
        STA $0F80,X
        CMP #$09
        BCS friction
        STZ $0F80,X
friction: LDA $0D50,X
        ASL A
        ROR $0D50,X
        LDA $0D50,X
        CMP #$FF
        BNE yspeed
        STZ $0D50,X
yspeed: LDA $0D40,X
        ASL A
        ROR $0D40,X
        LDA $0D40,X
        CMP #$FF
        BNE lift
        STZ $0D40,X
lift:   LDA $0DD0,X
        CMP #$0B
        BNE test
        LDA $7FFA3C,X
        BNE test
        RTS
test:   JSR $F228
        LDA $0E20,X
        CMP #$4A
        BEQ done
        JSR $E172
done:   RTS
)";
// $06:E164-$06:E171: the thrown scenery's entry.
const char kScenery[] = "JSR $E92C\nLDA $0E90,X\nBNE skip\nJSR $E4AB\nskip: JMP $E02A\n";

// The call log (count at $7E:1F00, A of each call from $7E:1F01), one copy per
// bank that has stand-ins.
const char kLog[] = "PHX\nLDX $1F00\nSTA $1F01,X\nINX\nSTX $1F00\nPLX\nRTS\n";

// Log ids of the stand-ins.
constexpr uint8_t kCollision = 0xAB, kRicochet = 0x29, kSfx = 0x7C, kProbe = 0x3C, kClearBit = 0x12,
                  kMoveZ = 0x6C, kDebris = 0x2F, kSpawn = 0x65, kPlace = 0x64, kRandom = 0x71,
                  kFish = 0x86, kLift = 0x28, kStrike = 0x72, kMoveXY = 0x2C;

// Test cells the stand-ins read.
constexpr uint32_t kAttr = 0x7E1E22;      // attribute the tile probe finds
constexpr uint32_t kFreeSlot = 0x7E1E24;  // the spawner's slot ($FF: none)
constexpr uint32_t kRandomValue = 0x7E1E26;
constexpr uint32_t kLifts = 0x7E1E27;  // non-zero: the player lifts the sprite
constexpr uint32_t kCollisionBits = 0x7E1E28, kStateAfterCollision = 0x7E1E29;

constexpr uint8_t kSlot = 5, kType = 0x40;
constexpr uint32_t slot(uint32_t table) { return 0x7E0000 + table + kSlot; }

// Assembles src at origin and checks it ends exactly at end (the next entry).
void place(GameFixture &fx, uint32_t origin, const char *src, uint32_t end) {
  std::string error;
  const std::vector<uint8_t> bytes = Asm816::build(src, origin, &error);
  ASSERT_FALSE(bytes.empty()) << error;
  ASSERT_EQ(origin + bytes.size(), end) << std::hex << origin;
  fx.rom().put_bytes(origin, bytes);
}

// The instructions of $06:E020-$06:E171, each stretch ending at the next entry.
void place_frame(GameFixture &fx) {
  place(fx, 0x06E020, kHead, 0x06E095);
  place(fx, 0x06E095, kE095, 0x06E09B);
  place(fx, 0x06E09B, kGround, 0x06E0AB);
  place(fx, 0x06E0AB, kFunc8, 0x06E0BF);
  place(fx, 0x06E0BF, kWater, 0x06E0F6);
  place(fx, 0x06E0F6, kFunc22, 0x06E113);
  place(fx, 0x06E113, kTail, 0x06E164);
  place(fx, 0x06E164, kScenery, 0x06E172);
}

class ThrownSpriteFlight : public ::testing::Test {
 protected:
  void SetUp() override {
    place_frame(fx_);
    for (uint32_t bank : {0x06u, 0x09u, 0x0Du, 0x1Du}) fx_.code(bank << 16 | 0xFF00, kLog);
    fx_.code(0x06E4AB,
             "LDA #$AB\nJSR $FF00\nLDA $1E28\nSTA $0E70,X\nLDA $1E29\nSTA $0DD0,X\nRTS\n");
    fx_.code(0x06E229, "LDA #$29\nJSR $FF00\nRTS\n");
    fx_.code(0x0DBB7C,
             "JSR $FF00\nLDA #$7C\nJSR $FF00\nLDA $012E\nBNE busy\nLDA $1E30\nSTA $012E\n"
             "busy: RTL\n");
    fx_.code(0x06E73C, "LDA #$3C\nJSR $FF00\nTYA\nJSR $FF00\nLDA $1E22\nSTA $0FA5\nRTS\n");
    fx_.code(0x068612, "LDA #$12\nJSR $FF00\nLDA $0E60,X\nAND #$EF\nSTA $0E60,X\nRTS\n");
    // Height += speed / 16 (whole pixels, rounded down).
    fx_.code(0x06E96C,
             "LDA #$6C\nJSR $FF00\nLDA $0F80,X\nCMP #$80\nROR A\nCMP #$80\nROR A\nCMP #$80\n"
             "ROR A\nCMP #$80\nROR A\nCLC\nADC $0F70,X\nSTA $0F70,X\nRTS\n");
    fx_.code(0x06E22F, "LDA #$2F\nJSR $FF00\nRTS\n");
    fx_.code(0x1DF65D,
             "JSR $FF00\nLDA #$65\nJSR $FF00\nLDY $1E24\nBMI none\nLDA #$EC\nSTA $0E20,Y\n"
             "LDA #$09\nSTA $0DD0,Y\nnone: TYA\nRTL\n");
    fx_.code(0x09AE64, "LDA #$64\nJSR $FF00\nTYA\nJSR $FF00\nRTL\n");
    fx_.code(0x0DBA71, "LDA #$71\nJSR $FF00\nLDA $1E26\nRTL\n");
    fx_.code(0x0DBBA1, "LDA #$40\nRTL\n");
    fx_.code(0x06E286, "LDA #$86\nJSR $FF00\nRTS\n");
    fx_.code(0x06F228, "LDA #$28\nJSR $FF00\nLDA $1E27\nBEQ keep\nPLA\nPLA\nkeep: RTS\n");
    fx_.code(0x06E172, "LDA #$72\nJSR $FF00\nRTS\n");
    fx_.code(0x06E92C, "LDA #$2C\nJSR $FF00\nRTS\n");
    // Palette-bank bit 4 for type $40 only.
    fx_.rom().put_bytes(0x0DB359 + kType, {0x10});
    fx_.rom().put_bytes(0x0DB359 + 0xE8, {0xEF});
    fx_.start(kRows, sizeof kRows / sizeof kRows[0]);
  }

  // A flying sprite of type $40 in state 9 over plain ground.
  static void base(GameFixture &f) {
    f.set_width(kM1X1);
    f.cpu().DB = 0x06;
    f.cpu().X = kSlot;
    f.wram8(slot(0x0DD0), 0x09);
    f.wram8(slot(0x0E20), kType);
    f.wram8(kAttr, 0x01);
    f.wram8(kFreeSlot, 0xFF);
    f.wram8(0x7E1E30, 0x85);  // what the sound stand-in queues
    f.wram8(kStateAfterCollision, 0x09);
  }

  // Native and interpreted runs from one set-up must agree in state and
  // cycles; the interpreter's run is then the live machine.
  void compare(uint32_t pc, const std::function<void(GameFixture &)> &set_up) {
    EXPECT_EQ(fx_.compare_with_interpreter(pc, kM1X1, set_up), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
  std::vector<uint8_t> log() const { return callee_log::logged(fx_); }

  GameFixture fx_;
};

// The probe, the height, and at the end of every frame the lift and strike.
const std::vector<uint8_t> kInAir = {kProbe, 0x68, kMoveZ, kLift, kStrike};
const std::vector<uint8_t> kOnGround = {kProbe, 0x68, kMoveZ, kDebris, kLift, kStrike};

TEST_F(ThrownSpriteFlight, GravityLandingReboundAndFriction) {
  struct Case {
    const char *what;
    uint8_t z, z_speed, x_speed, y_speed;
    uint8_t z_after, z_speed_after, x_after, y_after;
    bool landed;
  } cases[] = {
      // At rest: -2 after gravity, rebound 1 dies out; -1 is stored as 0.
      {"at rest", 0x00, 0x00, 0xFF, 0x81, 0x00, 0x00, 0x00, 0xC0, true},
      {"height 1", 0x01, 0x00, 0xFF, 0x81, 0x01, 0xFE, 0xFF, 0x81, false},
      // Height $F0 is still the air; $F1 (15 pixels under) is the ground.
      {"height F0", 0xF0, 0x00, 0x10, 0x10, 0xF0, 0xFE, 0x10, 0x10, false},
      {"height F1", 0xF1, 0x00, 0x10, 0xFD, 0x00, 0x00, 0x08, 0xFE, true},
      // -48 after gravity rebounds at 24; -16 at 8, which dies out.
      {"rebound 24", 0x00, 0xD2, 0x03, 0xFE, 0x00, 0x18, 0x01, 0x00, true},
      {"rebound 8", 0x00, 0xF2, 0x7F, 0x01, 0x00, 0x00, 0x3F, 0x00, true},
      // -18 rebounds at 9, the smallest that is kept.
      {"rebound 9", 0x00, 0xF0, 0x00, 0x00, 0x00, 0x09, 0x00, 0x00, true},
      // Rising, and gravity wrapping $80 to $7E.
      {"rising", 0x10, 0x25, 0x20, 0x20, 0x12, 0x23, 0x20, 0x20, false},
      {"wrap", 0x70, 0x80, 0x20, 0x20, 0x68, 0x7E, 0x20, 0x20, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    compare(0x06E02A, [&](GameFixture &f) {
      base(f);
      f.wram8(slot(0x0F70), c.z);
      f.wram8(slot(0x0F80), c.z_speed);
      f.wram8(slot(0x0D50), c.x_speed);
      f.wram8(slot(0x0D40), c.y_speed);
    });
    EXPECT_EQ(fx_.wram8(slot(0x0F70)), c.z_after);
    EXPECT_EQ(fx_.wram8(slot(0x0F80)), c.z_speed_after);
    EXPECT_EQ(fx_.wram8(slot(0x0D50)), c.x_after);
    EXPECT_EQ(fx_.wram8(slot(0x0D40)), c.y_after);
    EXPECT_EQ(log(), c.landed ? kOnGround : kInAir);
    EXPECT_EQ(fx_.wram8(slot(0x0DD0)), 0x09);
  }
}

// Nothing else changes in a plain frame in the air: the exact diff.
TEST_F(ThrownSpriteFlight, FrameInTheAirWritesOnlyHeightAndPaletteBit) {
  compare(0x06E02A, [&](GameFixture &f) {
    base(f);
    f.wram8(slot(0x0F70), 0x30);
    f.wram8(slot(0x0F80), 0x04);
    f.wram8(slot(0x0E60), 0x03);
    f.wram8(slot(0x0E70), 0x30);  // no wall bit in the low nibble
  });
  fx_.expect_wram_changes({{slot(0x0E60), 0x13},
                           {slot(0x0F80), 0x02},
                           {0x7E0FA5, 0x01},  // the probe stand-in's attribute
                           {0x7E1F00, 5},
                           {0x7E1F01, kProbe},
                           {0x7E1F02, 0x68},
                           {0x7E1F03, kMoveZ},
                           {0x7E1F04, kLift},
                           {0x7E1F05, kStrike}});
}

TEST_F(ThrownSpriteFlight, WallHitRicochetsAndTheHennetSounds) {
  struct Case {
    uint8_t collision, state, queued;
    std::vector<uint8_t> before_probe;
    uint8_t queue_after;
  } cases[] = {
      {0x30, 0x09, 0x00, {}, 0x00},
      {0x01, 0x09, 0x00, {kRicochet}, 0x00},
      {0x08, 0x0B, 0x00, {kRicochet, 0x05, kSfx}, 0x85},
      {0x02, 0x0B, 0x21, {kRicochet, 0x05, kSfx}, 0x21},  // the first effect wins
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(int(c.collision));
    compare(0x06E02A, [&](GameFixture &f) {
      base(f);
      f.wram8(slot(0x0E70), c.collision);
      f.wram8(slot(0x0DD0), c.state);
      f.wram8(0x7FFA3C + kSlot, 0x01);  // frozen: the hennet still gets its lift test
      f.wram8(0x7E012E, c.queued);
      f.wram8(slot(0x0F70), 0x30);
    });
    std::vector<uint8_t> expected = c.before_probe;
    expected.insert(expected.end(), kInAir.begin(), kInAir.end());
    EXPECT_EQ(log(), expected);
    EXPECT_EQ(fx_.wram8(0x7E012E), c.queue_after);
  }
}

// Bit 4 of the type's palette byte sets bit 4 of $0E60,X, except over a pit.
TEST_F(ThrownSpriteFlight, PaletteBankBitOfTheType) {
  struct Case {
    uint8_t type, attr, props, props_after;
    bool cleared;
  } cases[] = {
      {kType, 0x01, 0x02, 0x12, false},
      {kType, 0x20, 0x02, 0x02, true},
      {kType, 0x20, 0x13, 0x03, true},
      {0xE8, 0x01, 0x13, 0x13, false},  // table byte $EF: bit 4 clear, untouched
      {0xE8, 0x20, 0x13, 0x13, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(int(c.type) * 256 + c.attr);
    compare(0x06E02A, [&](GameFixture &f) {
      base(f);
      f.wram8(slot(0x0E20), c.type);
      f.wram8(kAttr, c.attr);
      f.wram8(slot(0x0E60), c.props);
      f.wram8(slot(0x0F70), 0x30);
    });
    EXPECT_EQ(fx_.wram8(slot(0x0E60)), c.props_after);
    EXPECT_EQ(log()[2] == kClearBit, c.cleared);
  }
}

// A type $E8 breaks when it lands at -25 or faster (or with a large upward
// speed); -24 lands like anything else.
TEST_F(ThrownSpriteFlight, FakeSwordBreaksOnAHardLanding) {
  struct Case {
    uint8_t z, z_speed;  // z_speed on entry; gravity takes 2
    bool breaks;
  } cases[] = {{0x00, 0xE9, true}, {0xF8, 0x6A, true}, {0x00, 0xEA, false}, {0xF8, 0x69, false}};
  for (const Case &c : cases) {
    SCOPED_TRACE(int(c.z_speed));
    compare(0x06E02A, [&](GameFixture &f) {
      base(f);
      f.wram8(slot(0x0E20), 0xE8);
      f.wram8(slot(0x0E40), 0x80);
      f.wram8(slot(0x0F70), c.z);
      f.wram8(slot(0x0F80), c.z_speed);
      f.wram8(slot(0x0D50), 0x10);
    });
    if (c.breaks) {
      EXPECT_EQ(fx_.wram8(slot(0x0DD0)), 0x06);
      EXPECT_EQ(fx_.wram8(slot(0x0DF0)), 0x08);
      EXPECT_EQ(fx_.wram8(slot(0x0E40)), 0x03);
      EXPECT_EQ(fx_.cpu().A & 0xFF, 0x03);
      EXPECT_EQ(fx_.wram8(slot(0x0D50)), 0x10);  // no friction
      EXPECT_EQ(log(), (std::vector<uint8_t>{kProbe, 0x68, kMoveZ}));
    } else {
      EXPECT_EQ(fx_.wram8(slot(0x0DD0)), 0x09);
      EXPECT_EQ(fx_.wram8(slot(0x0E40)), 0x80);
      EXPECT_EQ(fx_.wram8(slot(0x0D50)), 0x08);
      EXPECT_EQ(log(), kOnGround);
    }
  }
}

TEST_F(ThrownSpriteFlight, LandingInAPitOrWater) {
  enum Outcome { kBounce, kFall, kSink, kDeep };
  struct Case {
    const char *what;
    uint8_t attr, tile_hitbox, type, random;
    Outcome outcome;
    std::vector<uint8_t> after_debris;
  } cases[] = {
      {"pit", 0x20, 0x12, kType, 0, kFall, {0x20, kSfx}},
      // Bit 0 set: the halved byte stands in for the attribute.
      {"pit as deep water", 0x20, 0x13, kType, 0, kDeep, {0xEC, kSpawn, kLift, kStrike}},
      {"pit as shallow water", 0x20, 0x11, kType, 0, kSink, {kRandom, kRandom}},
      {"pit passed over", 0x20, 0x01, kType, 0, kBounce, {kLift, kStrike}},
      // Fast enough for a splash, but no slot is free.
      {"deep water", 0x09, 0x00, kType, 0, kDeep, {0xEC, kSpawn, kLift, kStrike}},
      {"shallow water, even", 0x08, 0x00, kType, 0x02, kSink, {kRandom, kRandom}},
      {"shallow water, odd", 0x08, 0x00, kType, 0x03, kSink, {kRandom, kFish, kRandom}},
      {"shallow water, fish", 0x08, 0x00, 0xD2, 0x02, kSink, {kFish, kRandom}},
      {"other ground", 0x0A, 0x00, kType, 0, kBounce, {kLift, kStrike}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    compare(0x06E02A, [&](GameFixture &f) {
      base(f);
      f.wram8(kAttr, c.attr);
      f.wram8(slot(0x0B6B), c.tile_hitbox);
      f.wram8(slot(0x0E20), c.type);
      f.wram8(kRandomValue, c.random);
      f.wram8(slot(0x0F70), 0x00);
      f.wram8(slot(0x0F80), 0xE0);  // lands at -34: rebounds at 17
      f.wram8(slot(0x0D50), 0x20);
      f.wram8(slot(0x0D40), 0xE0);
      f.wram8(slot(0x0D80), 0x07);
      f.wram8(slot(0x0E40), 0x80);
      f.wram8(0x7E012E, 0x11);
    });
    std::vector<uint8_t> expected = {kProbe, 0x68};
    if (c.attr == 0x20 && c.type == kType) expected.push_back(kClearBit);
    expected.insert(expected.end(), {kMoveZ, kDebris});
    expected.insert(expected.end(), c.after_debris.begin(), c.after_debris.end());
    EXPECT_EQ(log(), expected);
    const bool ends = c.outcome == kFall || c.outcome == kSink;
    EXPECT_EQ(fx_.wram8(slot(0x0DD0)), c.outcome == kFall ? 1 : c.outcome == kSink ? 3 : 9);
    EXPECT_EQ(fx_.wram8(slot(0x0DF0)), c.outcome == kFall ? 0x1F : c.outcome == kSink ? 0x0F : 0);
    EXPECT_EQ(fx_.wram8(slot(0x0D80)), c.outcome == kSink ? 0 : 7);
    EXPECT_EQ(fx_.wram8(slot(0x0E40)), c.outcome == kSink ? 3 : 0x80);
    // Pit: the queue cleared for the fall sound; sinking writes $28 | pan.
    EXPECT_EQ(fx_.wram8(0x7E012E), c.outcome == kFall ? 0x85 : c.outcome == kSink ? 0x68 : 0x11);
    // No rebound in water; friction only on the frames that go on.
    EXPECT_EQ(fx_.wram8(slot(0x0F80)), c.outcome == kBounce ? 0x11 : ends ? 0xDE : 0x00);
    EXPECT_EQ(fx_.wram8(slot(0x0D50)), ends ? 0x20 : 0x10);
    EXPECT_EQ(fx_.wram8(slot(0x0D40)), ends ? 0xE0 : 0xF0);
    EXPECT_EQ(fx_.wram8(slot(0x0F70)), 0x00);
  }
}

// A fall of -17 or faster into deep water throws up a splash sprite that
// sinks at once; the thrown sprite keeps its slot.
TEST_F(ThrownSpriteFlight, SplashInDeepWater) {
  struct Case {
    uint8_t z, z_speed, free_slot;  // z_speed on entry; gravity takes 2
    bool spawns, placed;
  } cases[] = {
      {0x00, 0xF2, 0x02, false, false},  // -16: too slow
      {0x00, 0xF1, 0x02, true, true},    // -17
      {0xF8, 0x72, 0x02, true, true},    // 112: as fast, upwards
      {0x00, 0xF1, 0xFF, true, false},   // no free slot
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(int(c.z_speed) * 256 + c.free_slot);
    compare(0x06E02A, [&](GameFixture &f) {
      base(f);
      f.wram8(kAttr, 0x09);
      f.wram8(kFreeSlot, c.free_slot);
      f.wram8(slot(0x0F70), c.z);
      f.wram8(slot(0x0F80), c.z_speed);
      f.wram8(slot(0x0D50), 0x06);
      f.wram8(0x7E0D82, 0x05);
      f.wram8(0x7E012E, 0x11);
    });
    std::vector<uint8_t> expected = {kProbe, 0x68, kMoveZ, kDebris};
    if (c.spawns) expected.insert(expected.end(), {0xEC, kSpawn});
    if (c.placed) expected.insert(expected.end(), {kPlace, 0x02, kRandom});
    expected.insert(expected.end(), {kLift, kStrike});
    EXPECT_EQ(log(), expected);
    EXPECT_EQ(fx_.cpu().X, kSlot);
    EXPECT_EQ(fx_.wram8(slot(0x0DD0)), 0x09);
    EXPECT_EQ(fx_.wram8(slot(0x0F80)), 0x00);
    EXPECT_EQ(fx_.wram8(slot(0x0D50)), 0x03);
    EXPECT_EQ(fx_.wram8(0x7E0DD2), c.placed ? 0x03 : 0x00);
    EXPECT_EQ(fx_.wram8(0x7E0DF2), c.placed ? 0x0F : 0x00);
    EXPECT_EQ(fx_.wram8(0x7E0E42), c.placed ? 0x03 : 0x00);
    EXPECT_EQ(fx_.wram8(0x7E0D82), c.placed ? 0x00 : 0x05);
    EXPECT_EQ(fx_.wram8(0x7E012E), c.placed ? 0x68 : 0x11);
  }
}

TEST_F(ThrownSpriteFlight, LiftAndStrikeAtTheEndOfTheFrame) {
  struct Case {
    const char *what;
    uint8_t state, frozen, type, lifts;
    std::vector<uint8_t> tail;
    bool returns_early;  // with Z set (and C for the bomb guard)
  } cases[] = {
      {"strikes", 0x09, 0, kType, 0, {kLift, kStrike}, false},
      {"lifted", 0x09, 0, kType, 1, {kLift}, false},
      {"hennet", 0x0B, 0, kType, 0, {}, true},
      {"frozen hennet", 0x0B, 1, kType, 0, {kLift, kStrike}, false},
      {"bomb guard", 0x09, 0, 0x4A, 0, {kLift}, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    compare(0x06E02A, [&](GameFixture &f) {
      base(f);
      f.wram8(slot(0x0DD0), c.state);
      f.wram8(0x7FFA3C + kSlot, c.frozen);
      f.wram8(slot(0x0E20), c.type);
      f.wram8(kLifts, c.lifts);
      f.wram8(slot(0x0F70), 0x30);
    });
    std::vector<uint8_t> expected = {kProbe, 0x68, kMoveZ};
    expected.insert(expected.end(), c.tail.begin(), c.tail.end());
    EXPECT_EQ(log(), expected);
    if (c.returns_early) {
      EXPECT_EQ(fx_.cpu().A & 0xFF, c.state == 0x0B ? 0x00 : 0x4A);
      EXPECT_TRUE(fx_.cpu().z);
      if (c.type == 0x4A) {
        EXPECT_TRUE(fx_.cpu().c);
      }
    }
  }
}

// A lift ends the frame at once (no strike) and control goes back to the
// caller of the entry, which goes on after its call.
TEST_F(ThrownSpriteFlight, LiftReturnsToTheCallerOfTheEntry) {
  fx_.code(0x06C800, "JSR $E02A\nLDA #$EE\nJSR $FF00\nRTS\n");
  fx_.start(kRows, sizeof kRows / sizeof kRows[0]);
  for (uint8_t lifts : {0, 1}) {
    SCOPED_TRACE(int(lifts));
    compare(0x06C800, [&](GameFixture &f) {
      base(f);
      f.wram8(kLifts, lifts);
      f.wram8(slot(0x0F70), 0x30);
    });
    std::vector<uint8_t> expected = {kProbe, 0x68, kMoveZ, kLift};
    if (!lifts) expected.push_back(kStrike);
    expected.push_back(0xEE);
    EXPECT_EQ(log(), expected);
  }
}

TEST_F(ThrownSpriteFlight, CollisionEntry) {
  struct Case {
    const char *what;
    bool z;  // the Z flag on entry
    uint8_t state_after_collision;
    std::vector<uint8_t> log;
  } cases[] = {
      {"Z clear", false, 0x09, {kProbe, 0x68, kMoveZ, kLift, kStrike}},
      {"Z set", true, 0x09, {kCollision, kRicochet, kProbe, 0x68, kMoveZ, kLift, kStrike}},
      {"slot freed", true, 0x00, {kCollision}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    compare(0x06E020, [&](GameFixture &f) {
      base(f);
      f.wram8(slot(0x0E70), 0x04);  // wall bits left from an earlier collision
      f.wram8(kCollisionBits, 0x02);
      f.wram8(kStateAfterCollision, c.state_after_collision);
      f.wram8(slot(0x0F70), 0x30);
      f.cpu().z = c.z;
      f.cpu().P = c.z ? uint8_t(f.cpu().P | 0x02) : uint8_t(f.cpu().P & ~0x02);
    });
    EXPECT_EQ(log(), c.log);
    EXPECT_EQ(fx_.wram8(slot(0x0E70)), c.z ? 0x02 : 0x04);
    if (c.state_after_collision == 0) {
      EXPECT_EQ(fx_.cpu().A & 0xFF, 0x00);
      EXPECT_TRUE(fx_.cpu().z);
      EXPECT_EQ(fx_.wram8(slot(0x0F70)), 0x30);
    }
  }
}

TEST_F(ThrownSpriteFlight, ThrownSceneryEntry) {
  for (uint8_t held : {0x00, 0x01}) {
    SCOPED_TRACE(int(held));
    compare(0x06E164, [&](GameFixture &f) {
      base(f);
      f.wram8(slot(0x0E90), held);
      f.wram8(kCollisionBits, 0x01);
      f.wram8(slot(0x0F70), 0x30);
    });
    std::vector<uint8_t> expected = {kMoveXY};
    if (!held) expected.insert(expected.end(), {kCollision, kRicochet});
    expected.insert(expected.end(), kInAir.begin(), kInAir.end());
    EXPECT_EQ(log(), expected);
  }
}

// With the game's own routines around it (tile probe, height, ricochet, lift
// test, strike scan), natively and with its own instructions interpreted.
void thrown_sprite_in_a_room(GameFixture &f, uint8_t collision, uint8_t z, uint8_t z_speed,
                             uint8_t x_speed, uint8_t y_speed) {
  f.set_width(kM1X1);
  f.cpu().DB = 0x06;
  f.cpu().X = kSlot;
  f.wram8(0x7E001B, 0x01);  // indoors: the tile under the sprite is 0
  f.wram8(0x7E0FA0, kSlot);
  f.wram8(slot(0x0DD0), 0x09);
  f.wram8(slot(0x0E20), kType);
  f.wram8(slot(0x0E70), collision);
  f.wram8(slot(0x0F70), z);
  f.wram8(slot(0x0F80), z_speed);
  f.wram8(slot(0x0D50), x_speed);
  f.wram8(slot(0x0D40), y_speed);
}

TEST(ThrownSpriteFlightWithGameRoutines, WallHitAndLanding) {
  GameFixture fx;
  place_frame(fx);
  struct Case {
    const char *what;
    uint8_t collision, z, z_speed, x_speed, y_speed;
    uint8_t z_speed_after, x_after, y_after;
  } cases[] = {
      // Rebound of 17, ground speeds halved.
      {"landing", 0x00, 0x00, 0xE0, 0x21, 0xE1, 0x11, 0x10, 0xF0},
      // Speeds reversed and halved by the ricochet, in the air.
      {"wall", 0x03, 0x30, 0x00, 0x10, 0xF0, 0xFE, 0xF8, 0x08},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    const OwnBytesResult r = compare_with_own_bytes(
        fx, 0x06E02A, kM1X1, {0x06E020, 0x06E02A, 0x06E164}, [&](GameFixture &f) {
          thrown_sprite_in_a_room(f, c.collision, c.z, c.z_speed, c.x_speed, c.y_speed);
        });
    EXPECT_EQ(r.diff, "");
    EXPECT_EQ(r.nativeCycles, r.interpretedCycles);
    EXPECT_EQ(fx.wram8(slot(0x0DD0)), 0x09);
    EXPECT_EQ(fx.wram8(slot(0x0F80)), c.z_speed_after);
    EXPECT_EQ(fx.wram8(slot(0x0D50)), c.x_after);
    EXPECT_EQ(fx.wram8(slot(0x0D40)), c.y_after);
  }
}

// The game's lift test takes the sprite (the A button chose its slot): it is
// carried, and the frame ends there with the caller's stack and name stack
// intact.
TEST(ThrownSpriteFlightWithGameRoutines, LiftedSpriteEndsTheFrame) {
  GameFixture fx;
  place_frame(fx);
  fx.start();
  thrown_sprite_in_a_room(fx, 0x00, 0x30, 0x00, 0x00, 0x00);
  fx.wram8(0x7E02F4, kSlot + 1);
  fx.call(0x06E02A, kM1X1);
  EXPECT_EQ(fx.wram8(slot(0x0DD0)), 0x0A);
  EXPECT_EQ(fx.wram8(0x7FFA2C + kSlot), 0x09);  // the state it had
  EXPECT_EQ(fx.wram8(slot(0x0F80)), 0xFE);      // gravity ran before the lift
}

}  // namespace
