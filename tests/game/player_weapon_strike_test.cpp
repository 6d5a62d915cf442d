// The player's weapon against a sprite: the states in which nothing is
// tested, the contact that is only reported, the striking item that misses
// the high types and breaks frozen sprites, and the reactions by type (the
// ordinary zap, the deflection with its one throw-back and tink, the zap with
// a throw-back, with and without a tink, the throw-back before the ordinary
// test, the strong throw-back with the bare pan, the charge window of type
// $7B) with their exits. Callees are logging stand-ins.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "support/asm816.h"
#include "support/callee_log.h"
#include "support/game_fixture.h"

int bank_06_F2AA_M1X1(CpuState *cpu);
int Sprite_CheckDamageFromRuza_M1X1(CpuState *cpu);
int bank_06_F33D_M1X1(CpuState *cpu);

namespace {

using callee_log::logged;
using callee_log::Ret;
using callee_log::stub;

const DispatchEntry kRows[] = {
    {0x06F2AA, {nullptr, nullptr, nullptr, bank_06_F2AA_M1X1}, 0},
    {0x06F2B4, {nullptr, nullptr, nullptr, Sprite_CheckDamageFromRuza_M1X1}, 0},
    {0x06F33D, {nullptr, nullptr, nullptr, bank_06_F33D_M1X1}, 0},
};

// $06:F2AA-$06:F33C, the zap and throw-back at $06:F33D, and $06:F34E-$06:F3C9
// as the native code reads them.
const char kFirstPart[] =
    "PHB\nPHK\nPLB\nJSR $F2B4\nTAY\nPLB\nTYA\nRTL\n"
    "LDA $0EF0,X\nBMI miss\nLDA $00EE\nCMP $0F20,X\nBNE miss\nLDA $44\nCMP #$80\nBEQ miss\n"
    "JSR $F5E0\nJSR $F7EF\nJSR $F836\nBCC miss\n"
    "STZ $47\nLDA $037A\nAND #$10\nBNE reported\n"
    "LDA $0301\nAND #$0A\nBEQ by_type\nLDA $0E20,X\nCMP #$D6\nBCS miss\n"
    "LDA $0DD0,X\nCMP #$0B\nBNE by_type\nLDA $7FFA3C,X\nBEQ by_type\n"
    "LDA #$02\nSTA $0DD0,X\nLDA #$20\nSTA $0DF0,X\nLDA $0E40,X\nAND #$E0\nORA #$03\n"
    "STA $0E40,X\nLDA #$1F\nJSL $0DBB7C\nSEC\nRTS\n"
    "miss: CLC\nLDA #$00\nreported: RTS\n"
    "by_type: LDA $0E20,X\nCMP #$7B\nBNE not7B\nLDA $3C\nCMP #$09\nBMI $F39C\nBRA miss\n"
    "not7B: CMP #$09\nBNE $F34E\nLDA $0D90,X\nBNE $F39C\nJSR $F445\nLDA #$32\nJSL $0DBBA1\n"
    "STA $012F\nJMP $F3C3\n";
const char kZapAndThrow[] =
    "JSR $EC02\nLDA #$20\nJSR $F688\nLDA #$10\nSTA $47\nSTA $46\nJMP $F3C7\n";
const char kSecondPart[] =
    "CMP #$92\nBNE not92\nLDA $0DB0,X\nCMP #$03\nBCC deflect\nBRA throw\n"
    "not92: CMP #$26\nBEQ $F33D\nCMP #$13\nBNE not13\nLDY $0DE0,X\nLDA $2F\nCMP $F141,Y\n"
    "BEQ zap_tink\nBRA $F33D\n"
    "not13: CMP #$02\nBEQ zap_tink\n"
    "CMP #$CB\nBEQ throw\nCMP #$CD\nBEQ throw\nCMP #$CC\nBEQ throw\nCMP #$D6\nBEQ throw\n"
    "CMP #$D7\nBEQ throw\nCMP #$CE\nBEQ throw\nCMP #$54\nBNE ordinary\n"
    "throw: LDA #$20\nJSR $F688\nLDA #$90\nSTA $47\nLDA #$10\nSTA $46\n"
    "ordinary: LDA $0CAA,X\nAND #$04\nBNE deflect\nJSR $EC02\nBRA hit\n"
    "zap_tink: JSR $F33D\nSTZ $0EF0,X\nJSR $F69F\nJMP $F3C7\n"
    "deflect: LDA $47\nBNE tink\nLDA #$04\nJSR $F688\nLDA #$10\nSTA $46\nSTA $47\n"
    "tink: JSR $F69F\n"
    "hit: SEC\nLDA #$00\nRTS\n";

enum Id : uint8_t {
  kActionBox = 1,
  kSpriteBox,
  kOverlap,
  kZap,
  kRecoil,
  kStrongThrow,
  kTink,
  kSfx2,
  kPan,
};

constexpr uint8_t kSlot = 4;
constexpr uint32_t k = 0x7E0000 + kSlot;
constexpr uint32_t kMagnitude = 0x7E1E10;  // last recoil speed
constexpr uint32_t kTinkCarry = 0x7E1E11;  // the carry the tink was entered with

class WeaponStrike : public ::testing::Test {
 protected:
  void SetUp() override {
    // The two parts and the routine between them must meet exactly.
    ASSERT_EQ(Asm816::build(kFirstPart, 0x06F2AA).size(), 0xF33Du - 0xF2AA);
    ASSERT_EQ(Asm816::build(kZapAndThrow, 0x06F33D).size(), 0xF34Eu - 0xF33D);
    ASSERT_EQ(Asm816::build(kSecondPart, 0x06F34E).size(), 0xF3CAu - 0xF34E);
    fx_.code(0x06F2AA, kFirstPart);
    fx_.code(0x06F33D, kZapAndThrow);
    fx_.code(0x06F34E, kSecondPart);
    // Facing that strikes a type-$13 sprite's front, by its direction.
    fx_.rom().put_bytes(0x06F141, {0x06, 0x04, 0x02, 0x00});
    fx_.code(0x06F5E0, stub(kActionBox, Ret::Rts));
    fx_.code(0x06F7EF, stub(kSpriteBox, Ret::Rts));
    fx_.code(0x06F836, stub(kOverlap, Ret::Rts, "LDA $1E00\nLSR A\n"));
    fx_.code(0x06EC02, stub(kZap, Ret::Rts));
    // The throw-back leaves half its speed with bit 0 in the carry.
    fx_.code(0x06F688, stub(kRecoil, Ret::Rts, "STA $1E10\nLSR A\n"));
    fx_.code(0x06F445, stub(kStrongThrow, Ret::Rts));
    fx_.code(0x06F69F, stub(kTink, Ret::Rts, "PHP\nPLA\nAND #$01\nSTA $1E11\n"));
    fx_.code(0x0DBB7C, "JMP $9000\n");
    fx_.code(0x0D9000, stub(kSfx2, Ret::Rtl, "STA $1E08\n"));
    // The pan after the log entry (logging changes A).
    fx_.code(0x0DBBA1, "JSL $0D9100\nLDA #$C0\nSEC\nRTL\n");
    fx_.code(0x0D9100, stub(kPan, Ret::Rtl));
    restart();
  }
  void restart() {
    fx_.start(kRows, sizeof kRows / sizeof kRows[0]);
    set_up_sprite(fx_);
  }
  // An enemy struck by the sword on a frame the boxes meet.
  static void set_up_sprite(GameFixture &f) {
    f.wram8(0x7E1E00, 0x01);
    f.wram8(0x7E0047, 0x55);
    f.wram8(0x7E1E11, 0xEE);
    f.wram8(k + 0x0E20, 0x30);
    f.wram8(k + 0x0DD0, 0x09);
    f.wram8(k + 0x0E40, 0xE7);
    f.wram8(k + 0x0EF0, 0x05);
  }
  void enter(uint32_t pc = 0x06F2B4) {
    fx_.set_width(kM1X1);
    const bool far = pc == 0x06F2AA;
    fx_.cpu().DB = far ? 0x0B : 0x06;
    fx_.cpu().X = kSlot;
    fx_.cpu().A = 0x77;
    fx_.cpu().Y = 0x0E;
    fx_.call(pc, kM1X1, far ? GameFixture::Via::Jsl : GameFixture::Via::Jsr);
    EXPECT_EQ(fx_.cpu().X, kSlot);
  }
  uint8_t w(uint32_t a) const { return fx_.wram8(a); }
  GameFixture fx_;
};

using Log = std::vector<uint8_t>;
using Pokes = std::vector<std::pair<uint32_t, uint8_t>>;

constexpr uint32_t kType = k + 0x0E20, kDeflects = k + 0x0CAA, kItem = 0x7E0301, kCharge = 0x7E003C,
                   kAux90 = k + 0x0D90, kAuxB0 = k + 0x0DB0, kFacing = 0x7E002F,
                   kDirection = k + 0x0DE0, kState = k + 0x0DD0, kFrozen = 0x7FFA3C + kSlot;

TEST_F(WeaponStrike, NothingIsTestedWithoutAWeaponOnTheSprite) {
  const Pokes cases[] = {
      {{k + 0x0EF0, 0x80}},
      {{0x7E00EE, 0x01}},
      {{k + 0x0F20, 0x02}},
      {{0x7E0044, 0x80}},
  };
  for (const Pokes &pokes : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << pokes[0].first);
    restart();
    for (const auto &[cell, value] : pokes) fx_.wram8(cell, value);
    enter();
    fx_.expect_wram_changes({});
    EXPECT_FALSE(fx_.cpu().c);
    EXPECT_EQ(fx_.cpu().A & 0xFF, 0x00);
    EXPECT_TRUE(fx_.cpu().z);
  }
}

TEST_F(WeaponStrike, ReactionsByType) {
  struct Case {
    const char *name;
    Pokes pokes;
    Log log;
    bool carry;
    uint8_t a, bounce, lock, magnitude;
  } cases[] = {
      {"boxes apart", {{0x7E1E00, 0}}, {1, 2, 3}, false, 0x00, 0x55, 0x00, 0x00},
      {"only reported", {{0x7E037A, 0x10}}, {1, 2, 3}, true, 0x10, 0x00, 0x00, 0x00},
      {"ordinary", {}, {1, 2, 3, 4}, true, 0x00, 0x00, 0x00, 0x00},
      {"deflects", {{kDeflects, 0x04}}, {1, 2, 3, 5, 7}, true, 0x00, 0x10, 0x10, 0x04},
      {"item, type $D6", {{kItem, 0x02}, {kType, 0xD6}}, {1, 2, 3}, false, 0x00, 0x00, 0, 0},
      {"item, type $FF", {{kItem, 0x08}, {kType, 0xFF}}, {1, 2, 3}, false, 0x00, 0x00, 0, 0},
      {"item, type $D5", {{kItem, 0x08}, {kType, 0xD5}}, {1, 2, 3, 4}, true, 0x00, 0x00, 0, 0},
      {"item, frozen flag 0", {{kItem, 0x02}, {kState, 0x0B}}, {1, 2, 3, 4}, true, 0, 0, 0, 0},
      {"frozen, no item", {{kState, 0x0B}, {kFrozen, 1}}, {1, 2, 3, 4}, true, 0, 0, 0, 0},
      {"$7B, charge 8", {{kType, 0x7B}, {kCharge, 0x08}}, {1, 2, 3, 4}, true, 0, 0, 0, 0},
      {"$7B, charge 9", {{kType, 0x7B}, {kCharge, 0x09}}, {1, 2, 3}, false, 0, 0, 0, 0},
      {"$7B, charge $88", {{kType, 0x7B}, {kCharge, 0x88}}, {1, 2, 3}, false, 0, 0, 0, 0},
      {"$7B, charge $89", {{kType, 0x7B}, {kCharge, 0x89}}, {1, 2, 3, 4}, true, 0, 0, 0, 0},
      {"$09, aux 0", {{kType, 0x09}}, {1, 2, 3, 6, 9, 7}, true, 0, 0, 0, 0},
      {"$09, aux 1", {{kType, 0x09}, {kAux90, 1}}, {1, 2, 3, 4}, true, 0, 0, 0, 0},
      {"$92, aux 2", {{kType, 0x92}, {kAuxB0, 2}}, {1, 2, 3, 5, 7}, true, 0, 0x10, 0x10, 0x04},
      {"$92, aux 3", {{kType, 0x92}, {kAuxB0, 3}}, {1, 2, 3, 5, 4}, true, 0, 0x90, 0x10, 0x20},
      {"$92, aux 3, deflects",
       {{kType, 0x92}, {kAuxB0, 3}, {kDeflects, 0x04}},
       {1, 2, 3, 5, 7},
       true,
       0,
       0x90,
       0x10,
       0x20},
      {"$26", {{kType, 0x26}}, {1, 2, 3, 4, 5}, false, 0, 0x10, 0x10, 0x20},
      {"$13 from behind",
       {{kType, 0x13}, {kDirection, 1}},
       {1, 2, 3, 4, 5},
       false,
       0,
       0x10,
       0x10,
       0x20},
      {"$13 in front",
       {{kType, 0x13}, {kDirection, 1}, {kFacing, 4}},
       {1, 2, 3, 4, 5, 7},
       false,
       0,
       0x10,
       0x10,
       0x20},
      {"$02", {{kType, 0x02}}, {1, 2, 3, 4, 5, 7}, false, 0, 0x10, 0x10, 0x20},
      {"$02, deflects",
       {{kType, 0x02}, {kDeflects, 4}},
       {1, 2, 3, 4, 5, 7},
       false,
       0,
       0x10,
       0x10,
       0x20},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    for (const auto &[cell, value] : c.pokes) fx_.wram8(cell, value);
    enter();
    EXPECT_EQ(logged(fx_), c.log);
    EXPECT_EQ(fx_.cpu().c != 0, c.carry);
    EXPECT_EQ(fx_.cpu().A & 0xFF, c.a);
    EXPECT_EQ(fx_.cpu().z != 0, c.a == 0);
    EXPECT_EQ(w(0x7E0047), c.bounce);
    EXPECT_EQ(w(0x7E0046), c.lock);
    EXPECT_EQ(w(kMagnitude), c.magnitude);
  }
}

TEST_F(WeaponStrike, ThrowBackTypesStrikeOnceThrownBack) {
  for (uint8_t type : {0xCB, 0xCD, 0xCC, 0xD6, 0xD7, 0xCE, 0x54}) {
    SCOPED_TRACE(int(type));
    for (uint8_t deflects : {0x00, 0x04}) {
      restart();
      fx_.wram8(kType, type);
      fx_.wram8(kDeflects, deflects);
      enter();
      // One throw-back at $20, then the zap or (no second throw-back) the tink.
      EXPECT_EQ(logged(fx_), (Log{1, 2, 3, 5, uint8_t(deflects ? kTink : kZap)}));
      EXPECT_EQ(w(kMagnitude), 0x20);
      EXPECT_EQ(w(0x7E0047), 0x90);
      EXPECT_EQ(w(0x7E0046), 0x10);
      EXPECT_TRUE(fx_.cpu().c);
    }
  }
  // A neighbouring type takes the ordinary hit.
  restart();
  fx_.wram8(kType, 0xCF);
  enter();
  EXPECT_EQ(logged(fx_), (Log{1, 2, 3, 4}));
}

TEST_F(WeaponStrike, StrikingItemBreaksAFrozenSprite) {
  fx_.wram8(kItem, 0x0A);
  fx_.wram8(kState, 0x0B);
  fx_.wram8(kFrozen, 0x01);
  fx_.wram8(kDeflects, 0x04);  // a deflecting type breaks all the same
  enter();
  EXPECT_TRUE(fx_.cpu().c);
  fx_.expect_wram_changes({{0x7E0047, 0x00},
                           {k + 0x0DD0, 0x02},
                           {k + 0x0DF0, 0x20},
                           {k + 0x0E40, 0xE3},
                           {0x7E1E08, 0x1F},
                           {0x7E1F00, 4},
                           {0x7E1F01, kActionBox},
                           {0x7E1F02, kSpriteBox},
                           {0x7E1F03, kOverlap},
                           {0x7E1F04, kSfx2}});
}

TEST_F(WeaponStrike, StrongThrowBackStoresTheBarePan) {
  fx_.wram8(kType, 0x09);
  fx_.wram8(0x7E012F, 0x2B);
  enter();
  EXPECT_EQ(w(0x7E012F), 0xC0);    // the pan alone replaces the queued sound
  EXPECT_EQ(w(kTinkCarry), 0x01);  // the tink takes the pan routine's carry
  EXPECT_TRUE(fx_.cpu().c);
}

TEST_F(WeaponStrike, FrontStrikeClearsTheDamageTimer) {
  fx_.wram8(kType, 0x02);
  enter();
  EXPECT_EQ(w(k + 0x0EF0), 0x00);
  EXPECT_EQ(w(kTinkCarry), 0x00);
  restart();
  fx_.wram8(kType, 0x26);
  enter();
  EXPECT_EQ(w(k + 0x0EF0), 0x05);
}

TEST_F(WeaponStrike, FarEntryRestoresTheDataBank) {
  fx_.wram8(0x7E037A, 0x10);
  enter(0x06F2AA);
  EXPECT_EQ(fx_.cpu().DB, 0x0B);
  EXPECT_TRUE(fx_.cpu().c);
  EXPECT_EQ(fx_.cpu().A & 0xFF, 0x10);
  EXPECT_EQ(fx_.cpu().Y, 0x10);
  EXPECT_FALSE(fx_.cpu().z);
  restart();
  fx_.wram8(k + 0x0EF0, 0x80);
  enter(0x06F2AA);
  EXPECT_EQ(fx_.cpu().DB, 0x0B);
  EXPECT_FALSE(fx_.cpu().c);
  EXPECT_EQ(fx_.cpu().Y, 0x00);
  EXPECT_TRUE(fx_.cpu().z);
}

TEST_F(WeaponStrike, MatchesTheInterpreter) {
  const Pokes cases[] = {
      {},
      {{0x7E1E00, 0}},
      {{k + 0x0EF0, 0x80}},
      {{0x7E037A, 0x10}},
      {{kDeflects, 0x04}},
      {{kDeflects, 0x04}, {0x7E0047, 0x00}},
      {{kItem, 0x02}, {kType, 0xD7}},
      {{kItem, 0x02}, {kState, 0x0B}, {kFrozen, 0x01}},
      {{kType, 0x7B}, {kCharge, 0x80}},
      {{kType, 0x7B}, {kCharge, 0x20}},
      {{kType, 0x09}},
      {{kType, 0x92}, {kAuxB0, 0x05}, {kDeflects, 0x04}},
      {{kType, 0x92}, {kAuxB0, 0x01}},
      {{kType, 0x26}},
      {{kType, 0x13}, {kDirection, 2}, {kFacing, 2}},
      {{kType, 0x13}, {kDirection, 2}, {kFacing, 0}},
      {{kType, 0x02}},
      {{kType, 0xCE}},
      {{kType, 0x54}, {kDeflects, 0x04}},
  };
  for (uint32_t pc : {0x06F2B4u, 0x06F2AAu}) {
    for (const Pokes &pokes : cases) {
      SCOPED_TRACE(testing::Message() << std::hex << pc << " case " << (&pokes - cases));
      fx_.start(kRows, sizeof kRows / sizeof kRows[0]);
      EXPECT_TRUE(fx_.has_native(pc, kM1X1));
      const bool far = pc == 0x06F2AA;
      const auto set_up = [&pokes, far](GameFixture &f) {
        set_up_sprite(f);
        for (const auto &[cell, value] : pokes) f.wram8(cell, value);
        f.set_width(kM1X1);
        f.cpu().DB = far ? 0x0B : 0x06;
        f.cpu().A = 0x77;
        f.cpu().Y = 0x0E;
        f.cpu().X = kSlot;
      };
      const GameFixture::Via via = far ? GameFixture::Via::Jsl : GameFixture::Via::Jsr;
      EXPECT_EQ(fx_.compare_with_interpreter(pc, kM1X1, set_up, via), "");
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    }
  }
}

}  // namespace
