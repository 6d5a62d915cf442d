// The ancilla slot search with its count limit, short range and rotating
// fall-back; the routines that end or shorten ancillae (off screen, waterfall
// splashes, item receipts, minigame start) and the grapple-drag cancel;
// natively and against the interpreter running the same instructions.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "support/asm816.h"
#include "support/callee_log.h"
#include "support/game_fixture.h"

int Sprite_NullifyGrappleDrag_M1X1(CpuState *cpu);
int Ancilla_AllocInit_M1X1(CpuState *cpu);
int ShopKeeper_RapidTerminateReceiveItem_M1X1(CpuState *cpu);
int Ancilla_TerminateWaterfallSplashes_M1X1(CpuState *cpu);
int Ancilla_TerminateIfOffscreen_M0X0(CpuState *cpu);
int Ancilla_TerminateIfOffscreen_M0X1(CpuState *cpu);
int Ancilla_TerminateIfOffscreen_M1X0(CpuState *cpu);
int Ancilla_TerminateIfOffscreen_M1X1(CpuState *cpu);
int Sprite_InitializeSecondaryItemMinigame_M1X1(CpuState *cpu);

namespace {

using callee_log::Ret;
using callee_log::stub;

constexpr uint32_t kGrapple = 0x0FF540, kAlloc = 0x0FF577, kShop = 0x0FFAEA, kSplashes = 0x0FFD3C,
                   kOffscreen = 0x0FFD52, kMinigame = 0x0FFD86;
enum : uint8_t { kIdCamera = 1, kIdReset };

const DispatchEntry kRows[] = {
    {kGrapple, {nullptr, nullptr, nullptr, Sprite_NullifyGrappleDrag_M1X1}, 0},
    {kAlloc, {nullptr, nullptr, nullptr, Ancilla_AllocInit_M1X1}, 0},
    {kShop, {nullptr, nullptr, nullptr, ShopKeeper_RapidTerminateReceiveItem_M1X1}, 0},
    {kSplashes, {nullptr, nullptr, nullptr, Ancilla_TerminateWaterfallSplashes_M1X1}, 0},
    {kOffscreen,
     {Ancilla_TerminateIfOffscreen_M0X0, Ancilla_TerminateIfOffscreen_M0X1,
      Ancilla_TerminateIfOffscreen_M1X0, Ancilla_TerminateIfOffscreen_M1X1},
     0},
    {kMinigame, {nullptr, nullptr, nullptr, Sprite_InitializeSecondaryItemMinigame_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// $0F:F540-$0F:F5C2.
const char *kSlotSource = R"(
grapple: PHB
        PHK
        PLB
        PHX
        LDX #$04
gslot:  LDA $0C4A,X
        CMP #$1F
        BNE gnext
        LDA $037E
        BEQ gnext
        STZ $037E
        BRA restore
gnext:  DEX
        BPL gslot
restore: LDA $23
        STA $41
        LDA $21
        STA $40
        REP #$20
        LDA $0FC2
        STA $22
        LDA $0FC4
        STA $20
        SEP #$20
        JSL $07F42F
        PLX
        PLB
        RTL
alloc:  STY $0F
        INY
        STY $0E
        LDY #$00
        LDX #$04
count:  CMP $0C4A,X
        BNE cnext
        INY
cnext:  DEX
        BPL count
        CPY $0E
        BNE range
        TXY
        RTL
range:  LDY #$04
        CMP #$07
        BEQ two
        CMP #$08
        BNE free
two:    LDY #$01
free:   LDA $0C4A,Y
        BEQ found
        DEY
        BPL free
back:   DEC $03C4
        BPL cursor
        LDA $0F
        STA $03C4
cursor: LDY $03C4
        LDA $0C4A,Y
        CMP #$3C
        BEQ found
        CMP #$13
        BEQ found
        CMP #$0A
        BEQ found
        DEY
        BPL back
found:  RTL
)";
// $0F:FAEA-$0F:FAFD.
const char *kShopSource = R"(
        PHX
        LDX #$04
slot:   LDA $0C4A,X
        CMP #$22
        BNE next
        LDA #$01
        STA $03B1,X
next:   DEX
        BPL slot
        PLX
        RTL
)";
// $0F:FD3C-$0F:FDA9.
const char *kEndSource = R"(
splash: LDA $8A
        CMP #$0F
        BNE sdone
        LDX #$04
sslot:  LDA $0C4A,X
        CMP #$41
        BNE snext
        STZ $0C4A,X
snext:  DEX
        BPL sslot
sdone:  RTL
offscr: LDA $0BFA,Y
        STA $0C
        LDA $0C0E,Y
        STA $0D
        LDA $0C04,Y
        STA $0E
        LDA $0C18,Y
        STA $0F
        REP #$20
        LDA $0C
        SEC
        SBC $E8
        CMP #$00F0
        BCS off
        LDA $0E
        SEC
        SBC $E2
        CMP #$00F4
        BCS off
        SEP #$20
        RTL
off:    SEP #$20
        TDC
        STA $0C4A,Y
        RTL
mini:   PHX
        STA $03FC
        JSL $07F1FA
        LDX #$04
mslot:  LDA $0C4A,X
        CMP #$30
        BEQ kill
        CMP #$31
        BEQ kill
        CMP #$05
        BNE mnext
        STZ $035F
kill:   STZ $0C4A,X
mnext:  DEX
        BPL mslot
        PLX
        RTL
)";

class AncillaSlots : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(0x0FF540, kSlotSource);
    fx_.code(0x0FFAEA, kShopSource);
    fx_.code(0x0FFD3C, kEndSource);
    fx_.code(0x07F42F, stub(kIdCamera, Ret::Rtl, "LDX #$77\nPHB\nPLA\nSTA $7E1F40\n"));
    fx_.code(0x07F1FA, stub(kIdReset, Ret::Rtl, "STZ $030D\n"));
    fx_.start(kRows, kRowCount);
  }
  static void slots(GameFixture &f, const std::array<uint8_t, 5> &types) {
    for (int i = 0; i < 5; i++) f.wram8(0x7E0C4A + i, types[i]);
    f.wram8(0x7E0C4F, 0x3C);  // slot 5 lies outside every loop
  }
  GameFixture fx_;
};

TEST_F(AncillaSlots, LayoutMeetsTheFixedAddresses) {
  Asm816 a(0x0FF540);
  ASSERT_TRUE(a.assemble(kSlotSource) && a.finish()) << a.error();
  EXPECT_EQ(a.label("alloc"), kAlloc);
  EXPECT_EQ(Asm816::build(kShopSource, kShop).size(), 0x14u);
  Asm816 b(0x0FFD3C);
  ASSERT_TRUE(b.assemble(kEndSource) && b.finish()) << b.error();
  EXPECT_EQ(b.label("offscr"), kOffscreen);
  EXPECT_EQ(b.label("mini"), kMinigame);
  EXPECT_EQ(b.pc(), 0x0FFDAAu);
  // The camera step is called from $0F:F570.
  EXPECT_EQ(a.bytes()[0xF570 - 0xF540], 0x22);
}

struct Alloc {
  const char *name;
  uint8_t type, limit;
  std::array<uint8_t, 5> types;
  uint8_t cursor;
  uint8_t slot;  // Y returned
  uint8_t cursorAfter;
};

TEST_F(AncillaSlots, AllocInitTable) {
  const Alloc cases[] = {
      {"free highest", 0x09, 2, {0, 0, 0, 0, 0}, 2, 4, 2},
      {"free below busy", 0x09, 2, {0, 0x01, 0, 0x02, 0x03}, 2, 2, 2},
      {"limit 0 refuses one", 0x09, 0, {0, 0, 0x09, 0, 0}, 2, 0xFF, 2},
      {"limit 1 allows one", 0x09, 1, {0, 0, 0x09, 0, 0}, 2, 4, 2},
      {"limit 4 refuses five", 0x09, 4, {9, 9, 9, 9, 9}, 2, 0xFF, 2},
      {"limit 0, two exist", 0x09, 0, {0, 0, 0x09, 0x09, 0}, 2, 4, 2},
      {"bomb range ignores slot 3", 0x07, 3, {0x01, 0x02, 0x05, 0, 0x06}, 3, 0xFF, 0},
      {"bomb range free", 0x07, 3, {0x01, 0, 0x05, 0x03, 0x06}, 3, 1, 3},
      {"debris displaces above range", 0x08, 3, {0x01, 0x02, 0x05, 0x13, 0x06}, 0, 3, 3},
      {"cursor 3 looks at 2, 1, 0", 0x09, 3, {0x01, 0x02, 0x05, 0x3C, 0x3C}, 3, 0xFF, 0},
      {"cursor 3 finds slot 1", 0x09, 3, {0x01, 0x0A, 0x05, 0x3C, 0x3C}, 3, 1, 1},
      {"cursor wraps to n", 0x09, 2, {0x01, 0x02, 0x13, 0x3C, 0x04}, 0, 2, 2},
      {"cursor 0 wraps, none", 0x09, 4, {0x01, 0x02, 0x05, 0x06, 0x04}, 0, 0xFF, 0},
  };
  for (const Alloc &c : cases) {
    fx_.start(kRows, kRowCount);
    fx_.cpu().DB = 0x09;
    slots(fx_, c.types);
    fx_.wram8(0x7E03C4, c.cursor);
    fx_.cpu().A = c.type;
    fx_.cpu().Y = c.limit;
    fx_.call(kAlloc, kM1X1, GameFixture::Via::Jsl);
    EXPECT_EQ(fx_.cpu().Y, c.slot) << c.name;
    EXPECT_EQ(fx_.cpu().n, c.slot == 0xFF ? 1 : 0) << c.name;
    EXPECT_EQ(fx_.cpu().X, 0xFF) << c.name;
    EXPECT_EQ(fx_.wram8(0x7E03C4), c.cursorAfter) << c.name;
    EXPECT_EQ(fx_.wram8(0x7E000F), c.limit) << c.name;
    EXPECT_EQ(fx_.wram8(0x7E000E), c.limit + 1) << c.name;
    const Alloc k = c;
    const auto set_up = [k](GameFixture &f) {
      f.cpu().DB = 0x09;
      slots(f, k.types);
      f.wram8(0x7E03C4, k.cursor);
      f.cpu().A = k.type;
      f.cpu().Y = k.limit;
    };
    EXPECT_EQ(fx_.compare_with_interpreter(kAlloc, kM1X1, set_up, GameFixture::Via::Jsl), "")
        << c.name;
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << c.name;
  }
}

TEST_F(AncillaSlots, FallBackStartsBelowTheSlotItReturned) {
  fx_.cpu().DB = 0x09;
  slots(fx_, {0x3C, 0x01, 0x3C, 0x02, 0x03});
  fx_.wram8(0x7E03C4, 0x04);
  fx_.cpu().A = 0x09;
  fx_.cpu().Y = 4;
  fx_.call(kAlloc, kM1X1, GameFixture::Via::Jsl);
  EXPECT_EQ(fx_.cpu().Y, 2);
  fx_.cpu().A = 0x09;
  fx_.cpu().Y = 4;
  fx_.call(kAlloc, kM1X1, GameFixture::Via::Jsl);
  EXPECT_EQ(fx_.cpu().Y, 0);
  EXPECT_EQ(fx_.wram8(0x7E03C4), 0);
}

struct Position {
  uint16_t y, x, camY, camX;
};

TEST_F(AncillaSlots, TerminateIfOffscreenEdges) {
  const std::pair<Position, bool> cases[] = {
      {{0x1100 + 239, 0x2200 + 243, 0x1100, 0x2200}, false},
      {{0x1100 + 240, 0x2200, 0x1100, 0x2200}, true},
      {{0x1100 - 1, 0x2200, 0x1100, 0x2200}, true},
      {{0x1100, 0x2200 + 244, 0x1100, 0x2200}, true},
      {{0x1100, 0x2200 - 1, 0x1100, 0x2200}, true},
  };
  for (GameWidth w : {kM1X1, kM1X0}) {
    for (const auto &[p, ends] : cases) {
      const auto set_up = [p = p](GameFixture &f) {
        f.cpu().DB = 0x08;
        f.cpu().Y = 3;
        f.wram8(0x7E0C4D, 0x01);
        f.wram8(0x7E0BFD, uint8_t(p.y));
        f.wram8(0x7E0C11, uint8_t(p.y >> 8));
        f.wram8(0x7E0C07, uint8_t(p.x));
        f.wram8(0x7E0C1B, uint8_t(p.x >> 8));
        f.wram16(0x7E00E8, p.camY);
        f.wram16(0x7E00E2, p.camX);
        f.wram8(0x7E0010, 0x07);
      };
      EXPECT_EQ(fx_.compare_with_interpreter(kOffscreen, w, set_up, GameFixture::Via::Jsl), "");
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
      fx_.start(kRows, kRowCount);
      set_up(fx_);
      fx_.call(kOffscreen, w, GameFixture::Via::Jsl);
      EXPECT_EQ(fx_.cpu().c, ends ? 1 : 0);
      EXPECT_EQ(fx_.wram8(0x7E0C4D), ends ? 0 : 1);
      EXPECT_EQ(fx_.wram16(0x7E000C), p.y);
      EXPECT_EQ(fx_.wram16(0x7E000E), p.x);
      EXPECT_TRUE(fx_.cpu().m);
    }
  }
}

// Entered with a 16-bit accumulator the position is still copied byte by
// byte: $10 (the main module) keeps its value.
TEST_F(AncillaSlots, TerminateIfOffscreenWithSixteenBitAccumulatorLeavesTheModuleAlone) {
  for (GameWidth w : {kM0X0, kM0X1}) {
    fx_.start(kRows, kRowCount);
    fx_.cpu().DB = 0x08;
    fx_.cpu().Y = 2;
    fx_.wram8(0x7E0C4C, 0x05);
    fx_.wram8(0x7E0BFC, 0x10);
    fx_.wram8(0x7E0C10, 0x01);
    fx_.wram8(0x7E0C06, 0x20);
    fx_.wram8(0x7E0C1A, 0x02);
    fx_.wram8(0x7E0C1B, 0x99);
    fx_.wram16(0x7E00E8, 0x0100);
    fx_.wram16(0x7E00E2, 0x0200);
    fx_.wram8(0x7E0010, 0x07);
    fx_.call(kOffscreen, w, GameFixture::Via::Jsl);
    fx_.expect_wram_changes(
        {{0x7E000C, 0x10}, {0x7E000D, 0x01}, {0x7E000E, 0x20}, {0x7E000F, 0x02}});
    EXPECT_FALSE(fx_.cpu().c);
    EXPECT_TRUE(fx_.cpu().m);
  }
}

TEST_F(AncillaSlots, WaterfallSplashesEndOnlyInAreaF) {
  for (uint8_t area : {0x0F, 0x0E}) {
    const auto set_up = [area](GameFixture &f) {
      f.cpu().DB = 0x02;
      f.cpu().X = 0x33;
      f.wram8(0x7E008A, area);
      slots(f, {0x41, 0x05, 0x41, 0x41, 0x22});
      f.wram8(0x7E0C4F, 0x41);
    };
    fx_.start(kRows, kRowCount);
    set_up(fx_);
    fx_.call(kSplashes, kM1X1, GameFixture::Via::Jsl);
    if (area == 0x0F) {
      fx_.expect_wram_changes({{0x7E0C4A, 0}, {0x7E0C4C, 0}, {0x7E0C4D, 0}});
      EXPECT_EQ(fx_.cpu().X, 0xFF);
    } else {
      fx_.expect_wram_changes({});
      EXPECT_EQ(fx_.cpu().X, 0x33);
    }
    EXPECT_EQ(fx_.compare_with_interpreter(kSplashes, kM1X1, set_up, GameFixture::Via::Jsl), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

TEST_F(AncillaSlots, ShopKeeperShortensEveryItemReceipt) {
  const auto set_up = [](GameFixture &f) {
    f.cpu().DB = 0x1E;
    f.cpu().X = 0x0C;
    slots(f, {0x22, 0x05, 0x22, 0x23, 0x21});
    f.wram8(0x7E03B6, 0x22);
  };
  set_up(fx_);
  fx_.call(kShop, kM1X1, GameFixture::Via::Jsl);
  fx_.expect_wram_changes({{0x7E03B1, 1}, {0x7E03B3, 1}});
  EXPECT_EQ(fx_.cpu().X, 0x0C);
  EXPECT_EQ(fx_.compare_with_interpreter(kShop, kM1X1, set_up, GameFixture::Via::Jsl), "");
  EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
}

TEST_F(AncillaSlots, MinigameEndsSparksAndTheBoomerang) {
  const auto set_up = [](GameFixture &f) {
    f.cpu().DB = 0x05;
    f.cpu().X = 0x09;
    f.cpu().A = 0x02;
    slots(f, {0x30, 0x05, 0x22, 0x31, 0x13});
    f.wram8(0x7E035F, 0x44);
    f.wram8(0x7E030D, 0x01);
  };
  set_up(fx_);
  fx_.call(kMinigame, kM1X1, GameFixture::Via::Jsl);
  fx_.expect_wram_changes({{0x7E03FC, 0x02},
                           {0x7E030D, 0},
                           {0x7E1F00, 1},
                           {0x7E1F01, kIdReset},
                           {0x7E0C4A, 0},
                           {0x7E0C4B, 0},
                           {0x7E0C4D, 0},
                           {0x7E035F, 0}});
  EXPECT_EQ(fx_.cpu().X, 0x09);
  EXPECT_EQ(fx_.compare_with_interpreter(kMinigame, kM1X1, set_up, GameFixture::Via::Jsl), "");
  EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
}

TEST_F(AncillaSlots, GrappleDragCancelRestoresThePosition) {
  struct Case {
    std::array<uint8_t, 5> types;
    uint8_t drag, dragAfter;
  };
  const Case cases[] = {
      {{0x1F, 0x00, 0x00, 0x1F, 0x00}, 0x01, 0x00},
      {{0x1F, 0x00, 0x00, 0x00, 0x00}, 0x00, 0x00},
      {{0x05, 0x00, 0x00, 0x00, 0x00}, 0x01, 0x01},
  };
  for (const Case &c : cases) {
    const auto set_up = [c](GameFixture &f) {
      f.cpu().DB = 0x1E;
      f.cpu().X = 0x0B;
      slots(f, c.types);
      f.wram8(0x7E037E, c.drag);
      f.wram16(0x7E0020, 0x1234);
      f.wram16(0x7E0022, 0x5678);
      f.wram16(0x7E0FC2, 0x0AB0);
      f.wram16(0x7E0FC4, 0x0CD0);
    };
    fx_.start(kRows, kRowCount);
    set_up(fx_);
    fx_.call(kGrapple, kM1X1, GameFixture::Via::Jsl);
    EXPECT_EQ(fx_.wram8(0x7E037E), c.dragAfter);
    EXPECT_EQ(fx_.wram16(0x7E0022), 0x0AB0);
    EXPECT_EQ(fx_.wram16(0x7E0020), 0x0CD0);
    EXPECT_EQ(fx_.wram8(0x7E0041), 0x56);
    EXPECT_EQ(fx_.wram8(0x7E0040), 0x12);
    EXPECT_EQ(fx_.wram8(0x7E1F40), 0x0F);  // the camera step ran with DB = $0F
    EXPECT_EQ(callee_log::logged(fx_), (std::vector<uint8_t>{kIdCamera}));
    EXPECT_EQ(fx_.cpu().X, 0x0B);
    EXPECT_EQ(fx_.cpu().DB, 0x1E);
    EXPECT_EQ(fx_.compare_with_interpreter(kGrapple, kM1X1, set_up, GameFixture::Via::Jsl), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

}  // namespace
