// Bird travel and whirlpools: the flute destination and the partner whirlpool
// pick a travel entry, whose words are written into the view, camera and
// player state before the screen, sprite and player resets; and the palettes
// of the flute menu's chosen screen. Natively and against the interpreter
// running the same instructions, with logging stand-ins for the callees.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/asm816.h"
#include "support/callee_log.h"
#include "support/game_fixture.h"

int FluteMenu_LoadTransport_M0X0(CpuState *cpu);
int FluteMenu_LoadTransport_M0X1(CpuState *cpu);
int FluteMenu_LoadTransport_M1X0(CpuState *cpu);
int FluteMenu_LoadTransport_M1X1(CpuState *cpu);
int Overworld_LoadBirdTravelPos_M0X0(CpuState *cpu);
int Overworld_LoadBirdTravelPos_M0X1(CpuState *cpu);
int FluteMenu_LoadSelectedScreenPalettes_M1X1(CpuState *cpu);
int FindPartnerWhirlpoolExit_M0X1(CpuState *cpu);
int FindPartnerWhirlpoolExit_M1X1(CpuState *cpu);

namespace {

using callee_log::Ret;

constexpr uint32_t kFlute = 0x02EC39, kTravel = 0x02EC47, kPalettes = 0x02ECDD,
                   kWhirlpool = 0x02ED08;
constexpr uint8_t kIdScreen = 1, kIdSpriteReset = 2, kIdSpriteReload = 3, kIdPlayerReset = 4,
                  kIdPaletteSet = 5, kIdLoadPalettes = 6, kIdBgColour = 7, kIdInner = 8;
constexpr uint32_t kSeenBgSet = 0x7E1F40, kSeenSpriteSet = 0x7E1F41;

const DispatchEntry kRows[] = {
    {kFlute,
     {FluteMenu_LoadTransport_M0X0, FluteMenu_LoadTransport_M0X1, FluteMenu_LoadTransport_M1X0,
      FluteMenu_LoadTransport_M1X1},
     0},
    {kTravel, {Overworld_LoadBirdTravelPos_M0X0, Overworld_LoadBirdTravelPos_M0X1, nullptr, nullptr},
     0},
    {kPalettes, {nullptr, nullptr, nullptr, FluteMenu_LoadSelectedScreenPalettes_M1X1}, 0},
    {kWhirlpool, {nullptr, FindPartnerWhirlpoolExit_M0X1, nullptr, FindPartnerWhirlpoolExit_M1X1},
     0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// $02:EC39-$02:ECF7 and $02:ED08-$02:ED23 (the whirlpool areas lie between).
const char *kTravelSource = R"(
        PHB
        PHK
        PLB
        REP #$20
        STZ $04AC
        ASL $1AF0
        LDX $1AF0
travel: LDA $EB29,X
        STA $E6
        STA $E8
        STA $0122
        STA $0124
        LDA $EB4B,X
        STA $E0
        STA $E2
        STA $011E
        STA $0120
        LDA $EB6D,X
        STA $20
        LDA $EB8F,X
        STA $22
        LDA $EBF5,X
        STA $0624
        LDA #$0000
        SEC
        SBC $0624
        STA $0626
        LDA $EC17,X
        STA $0628
        LDA #$0000
        SEC
        SBC $0628
        STA $062A
        LDA $EAE5,X
        STA $8A
        STA $040A
        LDA $EB07,X
        STA $84
        SEC
        SBC #$0400
        AND #$0F80
        ASL A
        XBA
        STA $88
        LDA $84
        SEC
        SBC #$0010
        AND #$003E
        LSR A
        STA $86
        LDA $EBB1,X
        STA $0618
        DEC A
        DEC A
        STA $061A
        LDA $EBD3,X
        STA $061C
        DEC A
        DEC A
        STA $061E
        STZ $0696
        STZ $0698
        PLB
        JSR $E58B
        JSL $09C44E
        JSL $09C499
        STZ $6C
        JSR $8B0C
        RTL
palettes:
        JSR $C692
        LDX $8A
        LDA $7EFD40,X
        STA $00
        LDA $00FD1C,X
        JSL $0ED5A8
        JSL $0ED618
        JSR $C65F
        RTL
)";
const char *kWhirlpoolSource = R"(
        PHB
        PHK
        PLB
        REP #$20
        LDX #$10
        LDA $8A
search: DEX
        DEX
        CMP $ECF8,X
        BNE search
        TXA
        CLC
        ADC #$0012
        TAX
        STZ $04AC
        JMP $EC47
)";

// Invented travel tables: word n of table k.
uint16_t travel_word(int k, int n) {
  if (k == 1 && n == 3) return 0x0000;  // a map position of 0 (entry 3)
  return uint16_t(0x0F00 * k + 0x0102 * n + 0x0010);
}
const uint16_t kWhirlpoolAreas[8] = {0x000F, 0x0015, 0x0033, 0x0035, 0x003F, 0x0055, 0x007F, 0x001B};

struct Entry {
  uint16_t area, pos, scroll_y, scroll_x, player_y, player_x, trigger_v, trigger_h, counter_v,
      counter_h;
};
Entry entry(int n) {
  return {travel_word(0, n), travel_word(1, n), travel_word(2, n), travel_word(3, n),
          travel_word(4, n), travel_word(5, n), travel_word(6, n), travel_word(7, n),
          travel_word(8, n), travel_word(9, n)};
}

class BirdTravel : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(0x02EC39, kTravelSource);
    fx_.code(0x02ED08, kWhirlpoolSource);
    for (int k = 0; k < 10; k++)
      for (int n = 0; n < 17; n++) {
        const uint16_t w = travel_word(k, n);
        fx_.rom().put_bytes(0x02EAE5 + 0x22 * k + 2 * n, {uint8_t(w), uint8_t(w >> 8)});
      }
    for (int i = 0; i < 8; i++)
      fx_.rom().put_bytes(0x02ECF8 + 2 * i,
                          {uint8_t(kWhirlpoolAreas[i]), uint8_t(kWhirlpoolAreas[i] >> 8)});
    fx_.rom().put_bytes(0x00FD1C + 0x33, {0x2C});
    fx_.code(0x02E58B, callee_log::stub(kIdScreen, Ret::Rts, "SEP #$30\n"));
    fx_.code(0x09C44E, callee_log::stub(kIdSpriteReset, Ret::Rtl));
    fx_.code(0x09C499, callee_log::stub(kIdSpriteReload, Ret::Rtl));
    fx_.code(0x028B0C, callee_log::stub(kIdPlayerReset, Ret::Rts));
    fx_.code(0x02C692, callee_log::stub(kIdPaletteSet, Ret::Rts));
    fx_.code(0x0ED5A8,
             callee_log::stub(kIdLoadPalettes, Ret::Rtl, "STA $1F40\nLDA $00\nSTA $1F41\n"));
    fx_.code(0x0ED618, callee_log::stub(kIdBgColour, Ret::Rtl));
    fx_.code(0x02C65F, callee_log::stub(kIdInner, Ret::Rts));
    fx_.start(kRows, kRowCount);
  }
  static void base(GameFixture &f) {
    f.cpu().DB = 0x7E;
    f.cpu().A = 0x5A5A;
    f.cpu().X = 0x0011;
    f.cpu().Y = 0x0022;
    f.wram16(0x7E04AC, 0x1234);
    f.wram16(0x7E0696, 0x5555);
    f.wram16(0x7E0698, 0x6666);
    f.wram8(0x7E006C, 0x01);
  }
  // Every word of travel entry n in place, the derived words and the resets.
  void expect_entry(int n) {
    const Entry e = entry(n);
    for (uint32_t a : {0x7E00E6, 0x7E00E8, 0x7E0122, 0x7E0124}) EXPECT_EQ(fx_.wram16(a), e.scroll_y);
    for (uint32_t a : {0x7E00E0, 0x7E00E2, 0x7E011E, 0x7E0120}) EXPECT_EQ(fx_.wram16(a), e.scroll_x);
    EXPECT_EQ(fx_.wram16(0x7E0020), e.player_y);
    EXPECT_EQ(fx_.wram16(0x7E0022), e.player_x);
    EXPECT_EQ(fx_.wram16(0x7E0624), e.counter_v);
    EXPECT_EQ(fx_.wram16(0x7E0626), uint16_t(0 - e.counter_v));
    EXPECT_EQ(fx_.wram16(0x7E0628), e.counter_h);
    EXPECT_EQ(fx_.wram16(0x7E062A), uint16_t(0 - e.counter_h));
    EXPECT_EQ(fx_.wram16(0x7E008A), e.area);
    EXPECT_EQ(fx_.wram16(0x7E040A), e.area);
    EXPECT_EQ(fx_.wram16(0x7E0084), e.pos);
    EXPECT_EQ(fx_.wram16(0x7E0088), ((e.pos - 0x0400) & 0x0F80) >> 7);
    EXPECT_EQ(fx_.wram16(0x7E0086), ((e.pos - 0x0010) & 0x003E) >> 1);
    EXPECT_EQ(fx_.wram16(0x7E0618), e.trigger_v);
    EXPECT_EQ(fx_.wram16(0x7E061A), uint16_t(e.trigger_v - 2));
    EXPECT_EQ(fx_.wram16(0x7E061C), e.trigger_h);
    EXPECT_EQ(fx_.wram16(0x7E061E), uint16_t(e.trigger_h - 2));
    EXPECT_EQ(fx_.wram16(0x7E0696), 0);
    EXPECT_EQ(fx_.wram16(0x7E0698), 0);
    EXPECT_EQ(fx_.wram16(0x7E04AC), 0);
    EXPECT_EQ(fx_.wram8(0x7E006C), 0);
    EXPECT_EQ(callee_log::logged(fx_), (std::vector<uint8_t>{kIdScreen, kIdSpriteReset,
                                                             kIdSpriteReload, kIdPlayerReset}));
    EXPECT_EQ(fx_.cpu().DB, 0x7E);
    EXPECT_EQ(fx_.cpu().m, 1);
    EXPECT_EQ(fx_.cpu().x, 1);
  }
  GameFixture fx_;
};

TEST_F(BirdTravel, AssembledLayoutMeetsTheCallSites) {
  Asm816 a(0x02EC39);
  ASSERT_TRUE(a.assemble(kTravelSource) && a.finish()) << a.error();
  EXPECT_EQ(a.label("travel"), kTravel);
  EXPECT_EQ(a.label("palettes"), kPalettes);
  EXPECT_EQ(a.pc(), 0x02ECF8u);
  auto at = [&](uint32_t addr) { return a.bytes()[addr - 0xEC39]; };
  EXPECT_EQ(at(0xECCC), 0x20);  // JSR Overworld_LoadNewScreenProperties
  EXPECT_EQ(at(0xECCF), 0x22);
  EXPECT_EQ(at(0xECD3), 0x22);
  EXPECT_EQ(at(0xECD9), 0x20);  // JSR Dungeon_ResetTorchBackgroundAndPlayerInner
  EXPECT_EQ(at(0xECEC), 0x22);
  EXPECT_EQ(at(0xECF0), 0x22);
  EXPECT_EQ(at(0xECF4), 0x20);
  Asm816 b(0x02ED08);
  ASSERT_TRUE(b.assemble(kWhirlpoolSource) && b.finish()) << b.error();
  EXPECT_EQ(b.pc(), 0x02ED24u);
  EXPECT_TRUE(fx_.has_native(kTravel, kM0X0));
  EXPECT_FALSE(fx_.has_native(kTravel, kM1X1));
}

// The flute destination d picks entry d and leaves 2d in place; every entry
// width gives the same result.
TEST_F(BirdTravel, FluteDestinationLoadsItsEntry) {
  for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
    for (uint16_t d : {0, 3, 7}) {
      SCOPED_TRACE(std::to_string(w) + " destination " + std::to_string(d));
      fx_.start(kRows, kRowCount);
      base(fx_);
      fx_.wram16(0x7E1AF0, d);
      fx_.call(kFlute, w, GameFixture::Via::Jsl);
      EXPECT_EQ(fx_.wram16(0x7E1AF0), 2 * d);
      expect_entry(d);
    }
  }
}

// Entry 3 has the map position 0: both derivations wrap (row and column $18).
TEST_F(BirdTravel, MapPositionZeroWraps) {
  base(fx_);
  fx_.wram16(0x7E1AF0, 3);
  fx_.call(kFlute, kM1X1, GameFixture::Via::Jsl);
  EXPECT_EQ(fx_.wram16(0x7E0088), 0x0018);
  EXPECT_EQ(fx_.wram16(0x7E0086), 0x0018);
}

// A whirlpool area found at position k loads entry 9 + k; the compare is of
// the whole word $8A-$8B.
TEST_F(BirdTravel, WhirlpoolLoadsThePartnerExit) {
  for (GameWidth w : {kM0X1, kM1X1}) {
    for (int k = 0; k < 8; k++) {
      SCOPED_TRACE(std::to_string(w) + " whirlpool " + std::to_string(k));
      fx_.start(kRows, kRowCount);
      base(fx_);
      fx_.wram16(0x7E008A, kWhirlpoolAreas[k]);
      fx_.call(kWhirlpool, w, GameFixture::Via::Jsl);
      expect_entry(9 + k);
    }
  }
}

// An area that is none of the eight (here $0133: its low byte is a whirlpool's
// but the word is not) ends the search: nothing is loaded, the data bank is
// back and the registers are 8-bit.
TEST_F(BirdTravel, UnknownWhirlpoolAreaLoadsNothing) {
  base(fx_);
  fx_.wram16(0x7E008A, 0x0133);
  fx_.call(kWhirlpool, kM1X1, GameFixture::Via::Jsl);
  fx_.expect_wram_changes({});
  EXPECT_EQ(fx_.cpu().DB, 0x7E);
  EXPECT_EQ(fx_.cpu().m, 1);
  EXPECT_EQ(fx_.cpu().x, 1);
}

TEST_F(BirdTravel, MatchesTheInterpreter) {
  for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
    const auto set_up = [](GameFixture &f) {
      base(f);
      f.wram16(0x7E1AF0, 5);
    };
    EXPECT_EQ(fx_.compare_with_interpreter(kFlute, w, set_up, GameFixture::Via::Jsl), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
  for (GameWidth w : {kM0X1, kM1X1}) {
    for (int k : {0, 5, 7}) {
      const auto set_up = [=](GameFixture &f) {
        base(f);
        f.wram16(0x7E008A, kWhirlpoolAreas[k]);
      };
      EXPECT_EQ(fx_.compare_with_interpreter(kWhirlpool, w, set_up, GameFixture::Via::Jsl), "");
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    }
  }
}

// The flute menu's screen palettes: the palette set, then the area's
// background and sprite sets, the background colour and the selector copies.
TEST_F(BirdTravel, SelectedScreenPalettes) {
  const auto set_up = [](GameFixture &f) {
    base(f);
    f.wram16(0x7E008A, 0x0033);
    f.wram8(0x7EFD40 + 0x33, 0x4D);
  };
  set_up(fx_);
  fx_.call(kPalettes, kM1X1, GameFixture::Via::Jsl);
  EXPECT_EQ(callee_log::logged(fx_),
            (std::vector<uint8_t>{kIdPaletteSet, kIdLoadPalettes, kIdBgColour, kIdInner}));
  EXPECT_EQ(fx_.wram8(kSeenBgSet), 0x2C);
  EXPECT_EQ(fx_.wram8(kSeenSpriteSet), 0x4D);
  EXPECT_EQ(fx_.compare_with_interpreter(kPalettes, kM1X1, set_up, GameFixture::Via::Jsl), "");
  EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
}

}  // namespace
