// The bottle merchant (fish detection and the five rewards), the boomerang's
// range correction and the dash rumble box; natively and against the
// interpreter running the same instructions, with stand-ins for the callees.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/asm816.h"
#include "support/callee_log.h"
#include "support/game_fixture.h"

int BottleMerchant_DetectFish_M1X1(CpuState *cpu);
int BottleMerchant_BuyFish_M1X1(CpuState *cpu);
int Boomerang_CheatWhenNoOnesLooking_M0X1(CpuState *cpu);
int Boomerang_CheatWhenNoOnesLooking_M1X1(CpuState *cpu);
int Prepare_ApplyRumbleToSprites_M1X1(CpuState *cpu);

namespace {

using callee_log::Ret;
using callee_log::stub;

constexpr uint32_t kDetect = 0x068000, kBuy = 0x068054, kBoomerang = 0x06809F, kRumble = 0x0680FA;
enum : uint8_t { kIdHitBox = 1, kIdOverlap, kIdSound, kIdSpawn, kIdPlace, kIdRumble };

const DispatchEntry kRows[] = {
    {kDetect, {nullptr, nullptr, nullptr, BottleMerchant_DetectFish_M1X1}, 0},
    {kBuy, {nullptr, nullptr, nullptr, BottleMerchant_BuyFish_M1X1}, 0},
    {kBoomerang,
     {nullptr, Boomerang_CheatWhenNoOnesLooking_M0X1, nullptr,
      Boomerang_CheatWhenNoOnesLooking_M1X1},
     0},
    {kRumble, {nullptr, nullptr, nullptr, Prepare_ApplyRumbleToSprites_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// $06:8000-$06:812C with invented tables (the rumble tables overlap: Y high
// at $80EE, X high at $80F0, width at $80F4, height at $80F6).
const char *kSource = R"(
detect: PHB
        PHK
        PLB
        LDY #$0F
search: LDA $0DD0,Y
        BEQ next
        LDA $0E20,Y
        CMP #$D2
        BEQ fish
next:   DEY
        BPL search
        PLB
        RTL
fish:   LDA $0D10,X
        STA $00
        LDA $0D30,X
        STA $08
        LDA #$10
        STA $02
        LDA $0D00,X
        STA $01
        LDA $0D20,X
        STA $09
        LDA #$10
        STA $03
        PHX
        TYX
        JSR $F7EF
        PLX
        JSR $F836
        BCC done
        TYA
        ORA #$80
        STA $0E90,X
done:   PLB
        RTL
xspeed: .db $F0, $F8, $00, $08, $10
yspeed: .db $E0, $F0, $00, $10, $20
rtypes: .db $D9, $DA, $DB, $DC, $DD
buy:    PHB
        PHK
        PLB
        LDA #$13
        JSL $0DBB8A
        LDA #$04
        STA $0FB5
reward: LDY $0FB5
        LDA rtypes,Y
        JSL $1DF65D
        BMI rnext
        JSL $09AE64
        LDA $00
        CLC
        ADC #$04
        STA $0D10,Y
        LDA #$FF
        STA $0B58,Y
        PHX
        LDX $0FB5
        LDA xspeed,X
        STA $0D50,Y
        LDA yspeed,X
        STA $0D40,Y
        PLX
        LDA #$20
        STA $0F80,Y
        STA $0F10,Y
rnext:  DEC $0FB5
        BPL reward
        PLB
        RTL
boom:   LDA $0C04,X
        STA $02
        LDA $0C18,X
        STA $03
        LDA $0BFA,X
        STA $04
        LDA $0C0E,X
        STA $05
        REP #$20
        LDY #$70
        LDA $22
        SEC
        SBC $02
        CLC
        ADC #$00F0
        SEC
        SBC #$01E0
        BCC vert
        BPL xs
        LDY #$90
xs:     STY $01
        BRA bdone
vert:   LDA $20
        SEC
        SBC $04
        CLC
        ADC #$00F0
        SEC
        SBC #$01E0
        BCC bdone
        BPL ys
        LDY #$90
ys:     STY $00
bdone:  SEP #$20
        RTL
xlo:    .db $F0, $10, $F8, $08
ylo:    .db $E8, $18, $FF, $00
        .db $00, $00
        .db $FF, $00, $FF, $00
        .db $20, $10
        .db $08, $18, $40, $50
rumble: PHB
        PHK
        PLB
        LDA $2F
        LSR A
        TAY
        LDA $22
        CLC
        ADC xlo,Y
        STA $00
        LDA $23
        ADC $80F0,Y
        STA $08
        LDA $20
        ADC ylo,Y
        STA $01
        LDA $21
        ADC $80EE,Y
        STA $09
        LDA $80F4,Y
        STA $02
        LDA $80F6,Y
        STA $03
        JSR $AD03
        PLB
        RTL
)";

class Merchant : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(0x068000, kSource);
    // The hit-box builder puts the fish's box at its position, 8x8; the
    // overlap test compares the low X bytes only (within 16).
    fx_.code(0x06F7EF, stub(kIdHitBox, Ret::Rts,
                            "LDA $0D10,X\nSTA $04\nLDA $0D00,X\nSTA $05\nLDA #$08\nSTA $06\n"));
    fx_.code(0x06F836, "LDA $04\nSEC\nSBC $00\nCMP #$10\nBCS far\nSEC\nRTS\nfar: CLC\nRTS");
    fx_.code(0x0DBB8A, "STA $7E1F40\nRTL");
    fx_.code(0x1DF65D,
             "PHA\nLDA $7E1F41\nBEQ none\nDEC A\nSTA $7E1F41\nTAY\nPLA\nSTA $0E20,Y\n"
             "LDA $0D10,X\nSTA $00\nLDA $0D30,X\nSTA $01\nTYA\nRTL\n"
             "none: PLA\nLDA #$FF\nTAY\nRTL");
    fx_.code(0x09AE64, "LDA $00\nSTA $0D10,Y\nLDA $01\nSTA $0D30,Y\nRTL");
    fx_.code(0x06AD03, stub(kIdRumble, Ret::Rts));
    fx_.start(kRows, kRowCount);
  }
  GameFixture fx_;
};

TEST_F(Merchant, LayoutMeetsTheFixedAddresses) {
  Asm816 a(0x068000);
  ASSERT_TRUE(a.assemble(kSource) && a.finish()) << a.error();
  const std::pair<const char *, uint32_t> labels[] = {
      {"xspeed", 0x068045}, {"yspeed", 0x06804A}, {"rtypes", 0x06804F}, {"buy", kBuy},
      {"boom", kBoomerang}, {"xlo", 0x0680E6},    {"ylo", 0x0680EA},    {"rumble", kRumble}};
  for (const auto &[name, addr] : labels) EXPECT_EQ(a.label(name), addr) << name;
  EXPECT_EQ(a.pc(), 0x06812Du);
}

void fish_set_up(GameFixture &f, uint8_t near_slot, uint8_t far_slot) {
  f.cpu().DB = 0x05;
  f.cpu().X = 2;
  f.wram8(0x7E0D12, 0x80);
  f.wram8(0x7E0D32, 0x01);
  f.wram8(0x7E0D02, 0x40);
  f.wram8(0x7E0D22, 0x01);
  f.wram8(0x7E0E92, 0x00);
  for (uint8_t s : {near_slot, far_slot}) {
    if (s == 0xFF) continue;
    f.wram8(0x7E0DD0 + s, 0x09);
    f.wram8(0x7E0E20 + s, 0xD2);
    f.wram8(0x7E0D10 + s, s == near_slot ? 0x84 : 0x20);
  }
  f.wram8(0x7E0DD5, 0x09);  // a live sprite of another type
  f.wram8(0x7E0E25, 0x11);
}

TEST_F(Merchant, DetectFish) {
  const std::tuple<uint8_t, uint8_t, uint8_t> cases[] = {
      {12, 0xFF, 0x8C}, {3, 9, 0x00}, {0xFF, 0xFF, 0x00}, {9, 3, 0x89}};
  for (const auto &[near, far, want] : cases) {
    const auto set_up = [near = near, far = far](GameFixture &f) { fish_set_up(f, near, far); };
    EXPECT_EQ(fx_.compare_with_interpreter(kDetect, kM1X1, set_up, GameFixture::Via::Jsl), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    fx_.start(kRows, kRowCount);
    set_up(fx_);
    fx_.call(kDetect, kM1X1, GameFixture::Via::Jsl);
    EXPECT_EQ(fx_.wram8(0x7E0E92), want) << int(near);
    EXPECT_EQ(fx_.cpu().X, 2);
    EXPECT_EQ(fx_.cpu().DB, 0x05);
  }
  // No fish: nothing written at all.
  fx_.start(kRows, kRowCount);
  fish_set_up(fx_, 0xFF, 0xFF);
  fx_.call(kDetect, kM1X1, GameFixture::Via::Jsl);
  fx_.expect_wram_changes({});
}

TEST_F(Merchant, BuyFishThrowsTheRewards) {
  for (uint8_t free : {5, 2, 0}) {
    const auto set_up = [free](GameFixture &f) {
      f.cpu().DB = 0x05;
      f.cpu().X = 7;
      f.wram8(0x7E0D17, 0xFE);
      f.wram8(0x7E0D37, 0x01);
      f.wram8(0x7E1F41, free);
    };
    EXPECT_EQ(fx_.compare_with_interpreter(kBuy, kM1X1, set_up, GameFixture::Via::Jsl), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    fx_.start(kRows, kRowCount);
    set_up(fx_);
    fx_.call(kBuy, kM1X1, GameFixture::Via::Jsl);
    EXPECT_EQ(fx_.wram8(0x7E0FB5), 0xFF);
    EXPECT_EQ(fx_.wram8(0x7E1F40), 0x13);
    EXPECT_EQ(fx_.cpu().X, 7);
    if (free == 2) {
      // Rewards 4 and 3 in slots 1 and 0; the low byte wraps, the high stays.
      EXPECT_EQ(fx_.wram8(0x7E0E21), 0xDD);
      EXPECT_EQ(fx_.wram8(0x7E0E20), 0xDC);
      EXPECT_EQ(fx_.wram8(0x7E0D10), 0x02);
      EXPECT_EQ(fx_.wram8(0x7E0D30), 0x01);
      EXPECT_EQ(fx_.wram8(0x7E0D50), 0x08);
      EXPECT_EQ(fx_.wram8(0x7E0D40), 0x10);
      EXPECT_EQ(fx_.wram8(0x7E0F80), 0x20);
      EXPECT_EQ(fx_.wram8(0x7E0F10), 0x20);
      EXPECT_EQ(fx_.wram8(0x7E0B58), 0xFF);
    }
  }
}

struct Positions {
  uint16_t boomX, playerX, boomY, playerY;
};

TEST_F(Merchant, BoomerangRangeCorrection) {
  const std::pair<Positions, std::pair<uint8_t, uint8_t>> cases[] = {
      {{0x0010, 0x0100, 0x0200, 0x0200}, {0x11, 0x70}},
      {{0x0100, 0x0011, 0x0200, 0x0200}, {0x11, 0x22}},
      {{0x0101, 0x0011, 0x0200, 0x0200}, {0x11, 0x22}},
      {{0x0102, 0x0011, 0x0200, 0x0200}, {0x11, 0x90}},
      {{0x0100, 0x0100, 0x0010, 0x0100}, {0x70, 0x22}},
      {{0x0100, 0x0100, 0x0300, 0x0100}, {0x90, 0x22}},
      {{0x0010, 0x0100, 0x0010, 0x0100}, {0x11, 0x70}},
  };
  for (GameWidth w : {kM1X1, kM0X1}) {
    for (const auto &[p, want] : cases) {
      const auto set_up = [p = p](GameFixture &f) {
        f.cpu().DB = 0x08;
        f.cpu().X = 3;
        f.wram8(0x7E0C07, uint8_t(p.boomX));
        f.wram8(0x7E0C1B, uint8_t(p.boomX >> 8));
        f.wram8(0x7E0BFD, uint8_t(p.boomY));
        f.wram8(0x7E0C11, uint8_t(p.boomY >> 8));
        f.wram8(0x7E0C12, 0x5E);
        f.wram16(0x7E0022, p.playerX);
        f.wram16(0x7E0020, p.playerY);
        f.wram8(0x7E0000, 0x11);
        f.wram8(0x7E0001, 0x22);
      };
      EXPECT_EQ(fx_.compare_with_interpreter(kBoomerang, w, set_up, GameFixture::Via::Jsl), "");
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
      fx_.start(kRows, kRowCount);
      set_up(fx_);
      fx_.call(kBoomerang, w, GameFixture::Via::Jsl);
      EXPECT_EQ(fx_.wram8(0x7E0000), want.first) << std::hex << p.boomX << " " << p.boomY;
      EXPECT_EQ(fx_.wram8(0x7E0001), want.second) << std::hex << p.boomX << " " << p.boomY;
      EXPECT_EQ(fx_.wram16(0x7E0002), p.boomX);
      EXPECT_EQ(fx_.wram16(0x7E0004), p.boomY);
      EXPECT_EQ(fx_.wram8(0x7E0006), w == kM0X1 ? 0x5E : 0x00);
      EXPECT_TRUE(fx_.cpu().m);
    }
  }
}

TEST_F(Merchant, RumbleBoxCarriesIntoTheYSum) {
  for (uint8_t facing : {0, 2, 4, 6}) {
    const auto set_up = [facing](GameFixture &f) {
      f.cpu().DB = 0x07;
      f.wram8(0x7E002F, facing);
      f.wram16(0x7E0020, 0x0140);
      f.wram16(0x7E0022, 0x0120);
    };
    EXPECT_EQ(fx_.compare_with_interpreter(kRumble, kM1X1, set_up, GameFixture::Via::Jsl), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
  // Facing 0: X offset $FFF0 from $0120 carries out of the high sum into Y.
  fx_.start(kRows, kRowCount);
  fx_.cpu().DB = 0x07;
  fx_.wram8(0x7E002F, 0);
  fx_.wram16(0x7E0020, 0x0140);
  fx_.wram16(0x7E0022, 0x0120);
  fx_.call(kRumble, kM1X1, GameFixture::Via::Jsl);
  EXPECT_EQ(fx_.wram8(0x7E0000), 0x10);
  EXPECT_EQ(fx_.wram8(0x7E0008), 0x01);
  EXPECT_EQ(fx_.wram8(0x7E0001), 0x40 + 0xE8 + 1 - 0x100);
  EXPECT_EQ(fx_.wram8(0x7E0009), 0x01 + 0x00 + 1);
  EXPECT_EQ(fx_.wram8(0x7E0002), 0x20);
  EXPECT_EQ(fx_.wram8(0x7E0003), 0x08);
  EXPECT_EQ(callee_log::logged(fx_), (std::vector<uint8_t>{kIdRumble}));
  EXPECT_EQ(fx_.cpu().DB, 0x07);
}

}  // namespace
