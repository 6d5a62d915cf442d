// A sprite touching the player: the staged preconditions (invulnerability,
// the one-frame-in-four stagger with the damage timer, the floor layer) and
// their far entries, the contact by hit boxes or by the fixed window, the
// harmless bit, the thrown-back player, the shield that removes and blocks a
// projectile (by facing, or by the charged sword's table) with each type's
// reaction, and the hit. Callees are logging stand-ins.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/callee_log.h"
#include "support/game_fixture.h"

int bank_06_F121_M1X0(CpuState *cpu);
int bank_06_F121_M1X1(CpuState *cpu);
int bank_06_F129_M1X0(CpuState *cpu);
int bank_06_F129_M1X1(CpuState *cpu);
int bank_06_F131_M1X1(CpuState *cpu);
int Sprite_CheckDamageToRuza_M0X0(CpuState *cpu);
int Sprite_CheckDamageToRuza_M0X1(CpuState *cpu);
int Sprite_CheckDamageToRuza_M1X0(CpuState *cpu);
int Sprite_CheckDamageToRuza_M1X1(CpuState *cpu);
int Sprite_CheckDamageToPlayer_1_M1X0(CpuState *cpu);
int Sprite_CheckDamageToPlayer_1_M1X1(CpuState *cpu);
int Sprite_CheckDamageToRuza_same_layer_M0X0(CpuState *cpu);
int Sprite_CheckDamageToRuza_same_layer_M0X1(CpuState *cpu);
int Sprite_CheckDamageToRuza_same_layer_M1X0(CpuState *cpu);
int Sprite_CheckDamageToRuza_same_layer_M1X1(CpuState *cpu);
int Sprite_CheckDamageToRuza_ignore_layer_M1X1(CpuState *cpu);

namespace {

using callee_log::logged;
using callee_log::Ret;
using callee_log::stub;

const DispatchEntry kRows[] = {
    {0x06F121, {nullptr, nullptr, bank_06_F121_M1X0, bank_06_F121_M1X1}, 0},
    {0x06F129, {nullptr, nullptr, bank_06_F129_M1X0, bank_06_F129_M1X1}, 0},
    {0x06F131, {nullptr, nullptr, nullptr, bank_06_F131_M1X1}, 0},
    {0x06F145,
     {Sprite_CheckDamageToRuza_M0X0, Sprite_CheckDamageToRuza_M0X1, Sprite_CheckDamageToRuza_M1X0,
      Sprite_CheckDamageToRuza_M1X1},
     0},
    {0x06F14A,
     {nullptr, nullptr, Sprite_CheckDamageToPlayer_1_M1X0, Sprite_CheckDamageToPlayer_1_M1X1},
     0},
    {0x06F154,
     {Sprite_CheckDamageToRuza_same_layer_M0X0, Sprite_CheckDamageToRuza_same_layer_M0X1,
      Sprite_CheckDamageToRuza_same_layer_M1X0, Sprite_CheckDamageToRuza_same_layer_M1X1},
     0},
    {0x06F15C, {nullptr, nullptr, nullptr, Sprite_CheckDamageToRuza_ignore_layer_M1X1}, 0},
};

// $06:F121-$06:F1F3 as the native code reads it; the tables in front of the
// entry are invented (facing >> 1 -> charged facing; direction -> blocking
// facing).
const char kContactTest[] =
    "PHB\nPHK\nPLB\nJSR $F145\nPLB\nRTL\n"
    "PHB\nPHK\nPLB\nJSR $F154\nPLB\nRTL\n"
    "PHB\nPHK\nPLB\nJSR $F15C\nPLB\nRTL\n"
    ".db $00,$00,$00,$00\n"
    ".db $04,$06,$00,$02\n"
    ".db $02,$00,$06,$04\n"
    "LDA $037B\nBNE miss\n"
    "TXA\nEOR $1A\nAND #$03\nORA $0EF0,X\nBNE miss\n"
    "LDA $00EE\nCMP $0F20,X\nBNE miss\n"
    "LDA $0F60,X\nBEQ window\nJSR $F70A\nJSR $F7EF\nJSR $F836\nBRA contact\n"
    "window: JSR $F1F6\n"
    "contact: LDA $0E40,X\nBMI done\nBCC miss\nLDA $4D\nBNE miss\n"
    "LDA $02E0\nBNE hit\nLDA $0308\nBMI hit\nLDA $0BE0,X\nAND #$20\nBEQ hit\n"
    "LDA $7EF35A\nBEQ hit\n"
    "STZ $0DD0,X\nLDA $2F\nLDY $3C\nBEQ facing\nLSR A\nTAY\nLDA $F13D,Y\n"
    "facing: LDY $0DE0,X\nCMP $F141,Y\nBNE hit\n"
    "LDA #$06\nJSL $0DBB7C\nJSL $06F6D5\n"
    "LDA $0E20,X\nCMP #$95\nBNE not95\nLDA #$26\nJSL $0DBB8A\n"
    "miss: CLC\ndone: RTS\n"
    "not95: CMP #$9B\nBNE not9B\nJSR $D9D5\nLDA $0DE0,X\nEOR #$01\nSTA $0DE0,X\nINC $0D80,X\n"
    "LDA #$09\nSTA $0DD0,X\nCLC\nRTS\n"
    "not9B: CMP #$1B\nBNE not1B\nJMP $E25A\n"
    "not1B: CMP #$0C\nBEQ death\nRTS\n"
    "hit: JSR $F3DB\nLDA $0E20,X\nCMP #$0C\nBNE made\n"
    "death: JSR $EFDA\n"
    "made: SEC\nRTS\n";

enum Id : uint8_t {
  kBodyBox = 1,
  kSpriteBox,
  kOverlap,
  kWindow,
  kSfx2,
  kSpark,
  kSfx3,
  kInvert,
  kBreak,
  kShortDeath,
  kHit,
};

constexpr uint8_t kSlot = 5;
constexpr uint32_t k = 0x7E0000 + kSlot;

class PlayerContact : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(0x06F121, kContactTest);
    fx_.code(0x06F70A, stub(kBodyBox, Ret::Rts));
    fx_.code(0x06F7EF, stub(kSpriteBox, Ret::Rts));
    // Overlap and window answers: bit 0 of $1E00 and $1E01.
    fx_.code(0x06F836, stub(kOverlap, Ret::Rts, "LDA $1E00\nLSR A\n"));
    fx_.code(0x06F1F6, stub(kWindow, Ret::Rts, "LDA $1E01\nLSR A\n"));
    // The two queue entries lie 14 bytes apart: each jumps to its stand-in.
    fx_.code(0x0DBB7C, "JMP $9000\n");
    fx_.code(0x0D9000, stub(kSfx2, Ret::Rtl, "STA $1E08\n"));
    fx_.code(0x0DBB8A, "JMP $9100\n");
    fx_.code(0x0D9100, stub(kSfx3, Ret::Rtl, "STA $1E09\n"));
    fx_.code(0x06F6D5, stub(kSpark, Ret::Rtl));
    fx_.code(0x06D9D5, stub(kInvert, Ret::Rts));
    // The breakage leaves its state and a carry of its own.
    fx_.code(0x06E25A, stub(kBreak, Ret::Rts, "LDA #$06\nSTA $0DD0,X\nSEC\n"));
    fx_.code(0x06EFDA, stub(kShortDeath, Ret::Rts, "CLC\n"));
    fx_.code(0x06F3DB, stub(kHit, Ret::Rts, "CLC\n"));
    restart();
  }
  void restart() {
    fx_.start(kRows, sizeof kRows / sizeof kRows[0]);
    set_up_sprite(fx_);
  }
  // A projectile touching a player whose shield faces it (facing 2 against
  // direction 0), on a frame the slot is tested.
  static void set_up_sprite(GameFixture &f) {
    f.wram8(0x7E001A, 0x01);
    f.wram8(k + 0x0F60, 0x03);
    f.wram8(0x7E1E00, 0x01);
    f.wram8(k + 0x0BE0, 0x20);
    f.wram8(0x7EF35A, 0x01);
    f.wram8(0x7E002F, 0x02);
    f.wram8(k + 0x0DD0, 0x09);
    f.wram8(k + 0x0D80, 0x03);
    f.wram8(k + 0x0E20, 0x30);
  }
  void enter(uint32_t pc, GameWidth width = kM1X1) {
    fx_.set_width(width);
    fx_.cpu().DB = (pc & 0xFFFF) < 0xF145 ? 0x0A : 0x06;
    fx_.cpu().X = kSlot;
    fx_.cpu().A = 0x77;
    fx_.call(pc, width, (pc & 0xFFFF) < 0xF145 ? GameFixture::Via::Jsl : GameFixture::Via::Jsr);
    EXPECT_EQ(fx_.cpu().X, kSlot);
  }
  uint8_t w(uint32_t a) const { return fx_.wram8(a); }
  GameFixture fx_;
};

using Log = std::vector<uint8_t>;

TEST_F(PlayerContact, StagesRefuseBeforeAnyBoxIsBuilt) {
  struct Case {
    const char *name;
    uint32_t pc;
    GameWidth width;
    uint8_t invulnerable, frame, timer, player_layer, sprite_layer;
    bool tested;
    uint16_t a;  // A on a refusal
  } cases[] = {
      {"invulnerable", 0x06F145, kM1X1, 0x01, 0x01, 0, 0, 0, false, 0x01},
      {"all clear", 0x06F145, kM1X1, 0, 0x01, 0, 0, 0, true, 0},
      {"all clear 16-bit index", 0x06F145, kM1X0, 0, 0x01, 0, 0, 0, true, 0},
      {"other frame", 0x06F14A, kM1X1, 0, 0x02, 0, 0, 0, false, 0x03},
      {"other frame 16-bit index", 0x06F14A, kM1X0, 0, 0x03, 0, 0, 0, false, 0x02},
      {"damage timer", 0x06F14A, kM1X1, 0, 0x01, 0x40, 0, 0, false, 0x40},
      {"invulnerable, stagger entry", 0x06F14A, kM1X1, 0x01, 0x01, 0, 0, 0, true, 0},
      {"other layer", 0x06F154, kM1X1, 0, 0x01, 0, 1, 0, false, 0x01},
      {"other layer, staggered out", 0x06F154, kM1X1, 0, 0x02, 0x40, 0, 0, true, 0},
      {"other layer ignored", 0x06F15C, kM1X1, 0, 0x01, 0, 1, 0, true, 0},
      {"far, invulnerable", 0x06F121, kM1X1, 0x01, 0x01, 0, 0, 0, false, 0x01},
      {"far, all clear", 0x06F121, kM1X0, 0, 0x01, 0, 0, 0, true, 0},
      {"far, other layer", 0x06F129, kM1X1, 0, 0x01, 0, 0, 1, false, 0x00},
      {"far, invulnerable, layer entry", 0x06F129, kM1X1, 0x01, 0x01, 0, 0, 0, true, 0},
      {"far, other layer ignored", 0x06F131, kM1X1, 0, 0x01, 0, 1, 0, true, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    // Contact through the window, reported without harm.
    fx_.wram8(k + 0x0F60, 0x00);
    fx_.wram8(0x7E1E01, 0x01);
    fx_.wram8(k + 0x0E40, 0x80);
    fx_.wram8(0x7E037B, c.invulnerable);
    fx_.wram8(0x7E001A, c.frame);
    fx_.wram8(k + 0x0EF0, c.timer);
    fx_.wram8(0x7E00EE, c.player_layer);
    fx_.wram8(k + 0x0F20, c.sprite_layer);
    enter(c.pc, c.width);
    EXPECT_EQ(fx_.cpu().c != 0, c.tested);
    if (c.tested) {
      EXPECT_EQ(logged(fx_), Log{kWindow});
    } else {
      fx_.expect_wram_changes({});
      EXPECT_EQ(fx_.cpu().A & 0xFF, c.a);
    }
    if ((c.pc & 0xFFFF) < 0xF145) {
      EXPECT_EQ(fx_.cpu().DB, 0x0A);
      EXPECT_FALSE(fx_.cpu().z);  // N and Z of the restored data bank
      EXPECT_FALSE(fx_.cpu().n);
    }
  }
}

TEST_F(PlayerContact, SixteenBitAccumulatorReadsWords) {
  // Invulnerability in the byte after $037B refuses the test.
  fx_.wram8(0x7E037C, 0x01);
  enter(0x06F145, kM0X0);
  EXPECT_FALSE(fx_.cpu().c);
  EXPECT_EQ(fx_.cpu().A, 0x0100);
  fx_.expect_wram_changes({});

  // The layer compare takes the following bytes too.
  restart();
  fx_.wram8(0x7E00EF, 0x01);
  enter(0x06F154, kM0X1);
  EXPECT_FALSE(fx_.cpu().c);
  EXPECT_EQ(logged(fx_), Log{});

  // Equal words run on (interpreted) into the contact test: window contact,
  // and the next slot's $0E40 byte gives the harmless bit of the word.
  restart();
  fx_.wram8(k + 0x0F60, 0x00);
  fx_.wram8(0x7E1E01, 0x01);
  fx_.wram8(k + 0x0E41, 0x80);
  enter(0x06F154, kM0X0);
  EXPECT_TRUE(fx_.cpu().c);
  EXPECT_EQ(logged(fx_), Log{kWindow});
}

TEST_F(PlayerContact, ContactShieldAndHit) {
  // Cells by name; each case lists what differs from a projectile that
  // touches a player whose shield faces it (facing 2, direction 0).
  constexpr uint32_t props = k + 0x0F60, overlap = 0x7E1E00, window = 0x7E1E01,
                     harmless = k + 0x0E40, thrown = 0x7E004D, bunny = 0x7E02E0,
                     carrying = 0x7E0308, blockable = k + 0x0BE0, shield = 0x7EF35A,
                     facing = 0x7E002F, charge = 0x7E003C, dir = k + 0x0DE0, type = k + 0x0E20;
  struct Case {
    const char *name;
    std::vector<std::pair<uint32_t, uint8_t>> pokes;
    bool carry;
    Log log;
    uint8_t state;
  } cases[] = {
      {"no overlap", {{overlap, 0}, {window, 1}}, false, {1, 2, 3}, 9},
      {"window only", {{props, 0}, {overlap, 0}, {window, 1}, {blockable, 0}}, true, {4, 11}, 9},
      {"outside window", {{props, 0}, {blockable, 0}}, false, {4}, 9},
      {"harmless", {{harmless, 0x80}, {facing, 0}}, true, {1, 2, 3}, 9},
      {"harmless, thrown", {{harmless, 0x80}, {thrown, 1}}, true, {1, 2, 3}, 9},
      {"harmless, no contact", {{harmless, 0x80}, {overlap, 0}}, false, {1, 2, 3}, 9},
      {"thrown back", {{thrown, 1}}, false, {1, 2, 3}, 9},
      {"not blockable", {{blockable, 0xDF}}, true, {1, 2, 3, 11}, 9},
      {"bunny", {{bunny, 1}}, true, {1, 2, 3, 11}, 9},
      {"carrying", {{carrying, 0x80}}, true, {1, 2, 3, 11}, 9},
      {"no shield", {{shield, 0}}, true, {1, 2, 3, 11}, 9},
      {"shield turned away", {{facing, 0}, {carrying, 0x7F}}, true, {1, 2, 3, 11}, 0},
      {"blocked, type $30", {}, true, {1, 2, 3, 5, 6}, 0},
      {"blocked, type $05", {{type, 0x05}, {facing, 4}, {dir, 3}}, false, {1, 2, 3, 5, 6}, 0},
      {"blocked, type $0B", {{type, 0x0B}, {facing, 6}, {dir, 2}}, false, {1, 2, 3, 5, 6}, 0},
      {"blocked, type $95", {{type, 0x95}}, false, {1, 2, 3, 5, 6, 7}, 0},
      {"blocked, type $1B", {{type, 0x1B}}, true, {1, 2, 3, 5, 6, 9}, 6},
      {"blocked, type $0C", {{type, 0x0C}}, true, {1, 2, 3, 5, 6, 10}, 0},
      {"hit, type $0C", {{type, 0x0C}, {facing, 0}}, true, {1, 2, 3, 11, 10}, 0},
      // Charged sword: facing 6 -> entry 3 ($02) blocks direction 0, facing
      // 2 -> entry 1 ($06) does not.
      {"charged, blocks", {{charge, 0x81}, {facing, 6}}, true, {1, 2, 3, 5, 6}, 0},
      {"charged, misses", {{charge, 0x01}}, true, {1, 2, 3, 11}, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    for (const auto &[cell, value] : c.pokes) fx_.wram8(cell, value);
    enter(0x06F15C);
    EXPECT_EQ(fx_.cpu().c != 0, c.carry);
    EXPECT_EQ(logged(fx_), c.log);
    EXPECT_EQ(w(k + 0x0DD0), c.state);
    if (c.log.size() > 4 && c.log[3] == kSfx2) {
      EXPECT_EQ(w(0x7E1E08), 0x06);
    }
  }
}

TEST_F(PlayerContact, BlockedBouncerTurnsBack) {
  fx_.wram8(k + 0x0E20, 0x9B);
  fx_.wram8(k + 0x0DE0, 0x02);
  fx_.wram8(0x7E002F, 0x06);
  enter(0x06F15C);
  EXPECT_FALSE(fx_.cpu().c);
  // The state went to 0 and back to 9: only the direction, the behaviour
  // state, the sound id and the call log change.
  fx_.expect_wram_changes({{k + 0x0D80, 0x04},
                           {k + 0x0DE0, 0x03},
                           {0x7E1E08, 0x06},
                           {0x7E1F00, 6},
                           {0x7E1F01, kBodyBox},
                           {0x7E1F02, kSpriteBox},
                           {0x7E1F03, kOverlap},
                           {0x7E1F04, kSfx2},
                           {0x7E1F05, kSpark},
                           {0x7E1F06, kInvert}});
}

TEST_F(PlayerContact, BlockedDeflectedShotQueuesBothSounds) {
  fx_.wram8(k + 0x0E20, 0x95);
  enter(0x06F131);
  EXPECT_FALSE(fx_.cpu().c);
  EXPECT_EQ(w(0x7E1E08), 0x06);
  EXPECT_EQ(w(0x7E1E09), 0x26);
  EXPECT_EQ(w(k + 0x0DD0), 0x00);
}

TEST_F(PlayerContact, MatchesTheInterpreter) {
  // With a 16-bit accumulator only the refusals and the word-wide run-on that
  // ends at the harmless bit are meaningful: later 8-bit immediates would be
  // read as 16-bit ones.
  struct Case {
    uint32_t pc;
    GameWidth width;
    uint8_t type, facing, frame, props, flags, harmless;
    uint32_t poke = 0;
    uint8_t poke_value = 0;
  } cases[] = {
      {0x06F145, kM1X1, 0x30, 0x02, 0x01, 3, 0x20, 0},
      {0x06F145, kM1X1, 0x30, 0x00, 0x01, 3, 0x20, 0},
      {0x06F145, kM1X1, 0x30, 0x02, 0x02, 3, 0x20, 0},
      {0x06F145, kM1X0, 0x9B, 0x02, 0x01, 3, 0x20, 0},
      {0x06F145, kM1X1, 0x30, 0x02, 0x01, 3, 0x20, 0, 0x7E037B, 0x01},
      {0x06F145, kM0X0, 0x30, 0x02, 0x01, 3, 0x20, 0, 0x7E037C, 0x01},
      {0x06F145, kM0X1, 0x30, 0x02, 0x01, 3, 0x20, 0, 0x7E037B, 0x01},
      {0x06F14A, kM1X0, 0x0C, 0x02, 0x01, 3, 0x20, 0},
      {0x06F14A, kM1X0, 0x0C, 0x02, 0x01, 3, 0x20, 0, k + 0x0EF0, 0x01},
      {0x06F154, kM0X1, 0x30, 0x02, 0x01, 0, 0x20, 0, 0x7E00EF, 0x01},
      {0x06F154, kM0X0, 0x30, 0x02, 0x01, 0, 0x20, 0, k + 0x0E41, 0x80},
      {0x06F154, kM1X0, 0x0C, 0x00, 0x01, 3, 0x20, 0},
      {0x06F154, kM1X1, 0x0C, 0x00, 0x01, 3, 0x20, 0, 0x7E00EE, 0x01},
      {0x06F15C, kM1X1, 0x9B, 0x02, 0x01, 3, 0x20, 0},
      {0x06F15C, kM1X1, 0x95, 0x02, 0x01, 3, 0x20, 0},
      {0x06F15C, kM1X1, 0x1B, 0x02, 0x01, 3, 0x20, 0},
      {0x06F15C, kM1X1, 0x0C, 0x02, 0x01, 3, 0x20, 0},
      {0x06F15C, kM1X1, 0x05, 0x02, 0x01, 3, 0x20, 0},
      {0x06F15C, kM1X1, 0x0C, 0x00, 0x01, 3, 0x00, 0},
      {0x06F15C, kM1X1, 0x30, 0x02, 0x01, 0, 0x20, 0x80},
      {0x06F15C, kM1X1, 0x30, 0x06, 0x01, 3, 0x20, 0, 0x7E003C, 0x01},
      {0x06F15C, kM1X1, 0x30, 0x02, 0x01, 3, 0x20, 0, 0x7E004D, 0x01},
      {0x06F121, kM1X1, 0x30, 0x02, 0x01, 3, 0x20, 0},
      {0x06F121, kM1X0, 0x30, 0x02, 0x01, 3, 0x20, 0},
      {0x06F129, kM1X0, 0x1B, 0x02, 0x01, 3, 0x20, 0},
      {0x06F129, kM1X1, 0x1B, 0x02, 0x01, 3, 0x20, 0, k + 0x0F20, 0x01},
      {0x06F131, kM1X1, 0x0C, 0x02, 0x01, 3, 0x20, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.pc << " width " << c.width << " type "
                                    << int(c.type) << " poke " << c.poke);
    fx_.start(kRows, sizeof kRows / sizeof kRows[0]);
    EXPECT_TRUE(fx_.has_native(c.pc, c.width));
    const bool far = (c.pc & 0xFFFF) < 0xF145;
    const auto set_up = [&c, far](GameFixture &f) {
      set_up_sprite(f);
      f.wram8(k + 0x0E20, c.type);
      f.wram8(0x7E002F, c.facing);
      f.wram8(0x7E001A, c.frame);
      f.wram8(k + 0x0F60, c.props);
      f.wram8(k + 0x0BE0, c.flags);
      f.wram8(k + 0x0E40, c.harmless);
      f.wram8(0x7E1E01, 0x01);
      if (c.poke) f.wram8(c.poke, c.poke_value);
      f.set_width(c.width);
      f.cpu().DB = far ? 0x0A : 0x06;
      f.cpu().A = 0x1234;
      f.cpu().Y = 0x0E;
      f.cpu().X = kSlot;
    };
    const GameFixture::Via via = far ? GameFixture::Via::Jsl : GameFixture::Via::Jsr;
    EXPECT_EQ(fx_.compare_with_interpreter(c.pc, c.width, set_up, via), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

}  // namespace
