// The A-button actions: the new-press test, the dash, the grab, the statue
// grab and the gem pull with the start of the pull animation, the read
// action's message choice, the open-chest action's hand-over with its
// alternative item, and the lone returns that end them; natively at every
// built width and against the interpreter running the same instructions.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/asm816.h"
#include "support/callee_log.h"
#include "support/game_fixture.h"

int bank_07_AAA1_M1X1(CpuState *cpu);
int Ruza_PerformDash_M1X0(CpuState *cpu);
int Ruza_PerformDash_M1X1(CpuState *cpu);
int bank_07_B2ED_M1X1(CpuState *cpu);
int Ruza_PerformGrab_M1X0(CpuState *cpu);
int Ruza_PerformGrab_M1X1(CpuState *cpu);
int Ruza_PerformStatueDrag_M1X0(CpuState *cpu);
int Ruza_PerformStatueDrag_M1X1(CpuState *cpu);
int Ruza_PerformGemPull_M0X0(CpuState *cpu);
int Ruza_PerformGemPull_M0X1(CpuState *cpu);
int Ruza_PerformGemPull_M1X0(CpuState *cpu);
int Ruza_PerformGemPull_M1X1(CpuState *cpu);
int bank_07_B40C_M1X1(CpuState *cpu);
int Ruza_PerformRead_M0X0(CpuState *cpu);
int Ruza_PerformRead_M0X1(CpuState *cpu);
int Ruza_PerformRead_M1X0(CpuState *cpu);
int Ruza_PerformRead_M1X1(CpuState *cpu);
int bank_07_B527_M1X1(CpuState *cpu);
int Ruza_PerformOpenChest_M1X1(CpuState *cpu);
int bank_07_B5BF_M1X1(CpuState *cpu);
int Ruza_CheckNewAPress_M1X0(CpuState *cpu);
int Ruza_CheckNewAPress_M1X1(CpuState *cpu);

namespace {

using callee_log::Ret;

constexpr uint32_t kAAA1 = 0x07AAA1, kDash = 0x07B281, kB2ED = 0x07B2ED, kGrab = 0x07B2EE,
                   kStatue = 0x07B371, kGemPull = 0x07B3E5, kB40C = 0x07B40C, kRead = 0x07B4F2,
                   kB527 = 0x07B527, kChest = 0x07B574, kB5BF = 0x07B5BF, kPress = 0x07B5C0;

const DispatchEntry kRows[] = {
    {kAAA1, {nullptr, nullptr, nullptr, bank_07_AAA1_M1X1}, 0},
    {kDash, {nullptr, nullptr, Ruza_PerformDash_M1X0, Ruza_PerformDash_M1X1}, 0},
    {kB2ED, {nullptr, nullptr, nullptr, bank_07_B2ED_M1X1}, 0},
    {kGrab, {nullptr, nullptr, Ruza_PerformGrab_M1X0, Ruza_PerformGrab_M1X1}, 0},
    {kStatue, {nullptr, nullptr, Ruza_PerformStatueDrag_M1X0, Ruza_PerformStatueDrag_M1X1}, 0},
    {kGemPull,
     {Ruza_PerformGemPull_M0X0, Ruza_PerformGemPull_M0X1, Ruza_PerformGemPull_M1X0,
      Ruza_PerformGemPull_M1X1},
     0},
    {kB40C, {nullptr, nullptr, nullptr, bank_07_B40C_M1X1}, 0},
    {kRead,
     {Ruza_PerformRead_M0X0, Ruza_PerformRead_M0X1, Ruza_PerformRead_M1X0, Ruza_PerformRead_M1X1},
     0},
    {kB527, {nullptr, nullptr, nullptr, bank_07_B527_M1X1}, 0},
    {kChest, {nullptr, nullptr, nullptr, Ruza_PerformOpenChest_M1X1}, 0},
    {kB5BF, {nullptr, nullptr, nullptr, bank_07_B5BF_M1X1}, 0},
    {kPress, {nullptr, nullptr, Ruza_CheckNewAPress_M1X0, Ruza_CheckNewAPress_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// $07:B280-$07:B30F: the return before the dash, the dash, its return, the grab.
const char *kDashGrabSource = R"(
blocked: RTS
dash:   LDA $02F5
        BNE blocked
        LDA $0314
        BNE blocked
        LDA $02EC
        BNE blocked
        LDA $0308
        BMI blocked
        STZ $3B
        LDA #$1D
        STA $0374
        LDA #$40
        STA $02F1
        LDA #$11
        STA $5D
        LDA #$01
        STA $0372
        LDA $3A
        AND #$80
        STA $3A
        STZ $0308
        STZ $0301
        STZ $0048
        STZ $006B
        LDA $7EF3CC
        TAX
        CMP $8F68,X
        BNE b2ed
        STZ $5E
        LDX $02CF
        LDA $1A00,X
        STA $F3CD
        LDA $1A14,X
        STA $F3CE
        LDA $1A28,X
        STA $F3CF
        LDA $1A3C,X
        STA $F3D0
        LDA $EE
        STA $F3D2
        LDA #$40
        STA $02D2
b2ed:   RTS
grab:   BIT $3A
        BPL go
        LDA $3C
        CMP #$09
        BCC go
        BRA b2ed
go:     LDA #$01
        STA $0376
        TSB $50
        STZ $2E
        STZ $030A
        LDA $B314
        STA $030B
        STZ $030D
        RTS
)";

// $07:B371-$07:B388.
const char *kStatueSource = R"(
        LDA #$02
        STA $0376
        LDA #$01
        TSB $50
        STZ $2E
        STZ $030A
        LDA $B314
        STA $030B
        STZ $030D
        RTS
)";

// $07:B3E5-$07:B40C.
const char *kGemPullSource = R"(
        LDA $2F
        BNE b40c
        JSL $07F1A3
        LDA #$02
        STA $0376
        TSB $50
        STZ $2E
        STZ $030A
        LDA $B314
        STA $030B
        STZ $030D
        LDA #$1D
        STA $5D
        STZ $27
        STZ $28
        STZ $3A
b40c:   RTS
)";

// $07:B4F2-$07:B527.
const char *kReadSource = R"(
        REP #$30
        LDA $1B
        AND #$00FF
        BEQ outdoors
        LDA $A0
        ASL A
        TAY
        LDA $F61D,Y
        BRA store
outdoors: LDA $7EF3C5
        AND #$00FF
        CMP #$0002
        BCS area
        LDA #$003A
        BRA store
area:   LDA $8A
        ASL A
        TAY
        LDA $F51D,Y
store:  STA $1CF0
        SEP #$30
        JSL $0FFDAA
        STZ $3B
b527:   RTS
)";

// $07:B574-$07:B5D5.
const char *kChestPressSource = R"(
        LDA $2F
        BNE b5bf
        LDA $02E9
        BNE b5bf
        LDA $4D
        BNE b5bf
        STZ $3B
        LDA $76
        JSL $01EB66
        BCC none
        LDA #$01
        STA $02E9
        LDY $0C
        BMI none
        LDA $B528,Y
        STA $03
        CMP #$FF
        BEQ give
        TYA
        ASL A
        TAX
        LDA $0984E8,X
        STA $00
        LDA $0984E9,X
        STA $01
        LDA #$7E
        STA $02
        LDA [$00]
        BEQ give
        LDY $03
give:   JSL $0799AD
        BRA b5bf
none:   STZ $02E9
b5bf:   RTS
press:  LDA $3B
        AND #$80
        BNE no
        LDA $46
        BNE no
        LDA $F6
        AND #$80
        BEQ no
        TSB $3B
        SEC
        RTS
no:     CLC
        RTS
)";

enum : uint8_t { kIdReset = 1, kIdMessage, kIdOpenChest, kIdReceive };
// What the stand-ins hand back or record: the chest's carry and item number,
// the item handed over.
constexpr uint32_t kChestCarry = 0x7E1F60, kChestItem = 0x7E1F61, kReceived = 0x7E1F70;

class AButtonActions : public ::testing::Test {
 protected:
  void SetUp() override {
    using callee_log::stub;
    fx_.code(kAAA1, "RTS");
    fx_.code(0x07B280, kDashGrabSource);
    fx_.code(0x07B310, ".db $00,$01,$02,$01,$2B,$07,$07,$07");  // $B314 = $2B
    fx_.code(kStatue, kStatueSource);
    fx_.code(kGemPull, kGemPullSource);
    fx_.code(kRead, kReadSource);
    fx_.code(kChest, kChestPressSource);
    // Followers 0-3: 2 takes the follower branch (its byte equals its number).
    fx_.code(0x078F68, ".db $05,$05,$02,$00");
    // Message words: room $0003 and $0103, areas $0005 and $0105.
    fx_.code(0x07F61D + 2 * 0x0003, ".dw $1234");
    fx_.code(0x07F61D + 2 * 0x0103, ".dw $4321");
    fx_.code(0x07F51D + 2 * 0x0005, ".dw $0567");
    fx_.code(0x07F51D + 2 * 0x0105, ".dw $0765");
    // Alternative items: item $10 none, $11 item $33 by the byte $7E:0F80.
    fx_.code(0x07B528 + 0x10, ".db $FF,$33");
    fx_.code(0x0984E8 + 2 * 0x11, ".dw $0F80");
    fx_.code(0x07F1A3, stub(kIdReset, Ret::Rtl, "SEP #$20\n"));
    fx_.code(0x0FFDAA, stub(kIdMessage, Ret::Rtl));
    fx_.code(0x01EB66,
             stub(kIdOpenChest, Ret::Rtl, "STA $1F62\nLDA $1F61\nSTA $0C\nLDA $1F60\nLSR A\n"));
    fx_.code(0x0799AD, stub(kIdReceive, Ret::Rtl, "STY $1F70\n"));
    fx_.start(kRows, kRowCount);
  }
  void begin(GameWidth w) {
    fx_.start(kRows, kRowCount);
    fx_.set_width(w);
    fx_.cpu().DB = 0x07;
  }
  uint8_t at(uint32_t a) const { return fx_.wram8(a); }
  GameFixture fx_;
};

TEST_F(AButtonActions, AssembledLayoutMeetsTheFixedAddresses) {
  Asm816 a(0x07B280);
  ASSERT_TRUE(a.assemble(kDashGrabSource) && a.finish()) << a.error();
  EXPECT_EQ(a.label("dash"), kDash);
  EXPECT_EQ(a.label("b2ed"), kB2ED);
  EXPECT_EQ(a.label("grab"), kGrab);
  EXPECT_EQ(a.pc(), 0x07B310u);
  const struct {
    uint32_t origin;
    const char *source, *label;
    uint32_t at, end;
  } parts[] = {
      {kStatue, kStatueSource, nullptr, 0, 0x07B389},
      {kGemPull, kGemPullSource, "b40c", kB40C, 0x07B40D},
      {kRead, kReadSource, "b527", kB527, 0x07B528},
      {kChest, kChestPressSource, "b5bf", kB5BF, 0x07B5D6},
  };
  for (const auto &p : parts) {
    Asm816 b(p.origin);
    ASSERT_TRUE(b.assemble(p.source) && b.finish()) << b.error();
    if (p.label) {
      EXPECT_EQ(b.label(p.label), p.at);
    }
    EXPECT_EQ(b.pc(), p.end);
  }
}

TEST_F(AButtonActions, NewPressIsTakenOnlyWhenFree) {
  const struct {
    uint8_t latch, lock, fresh;
    bool taken;
  } cases[] = {
      {0x00, 0x00, 0x80, true},  {0x7F, 0x00, 0xC0, true},  {0x80, 0x00, 0x80, false},
      {0x00, 0x01, 0x80, false}, {0x00, 0x00, 0x7F, false},
  };
  for (GameWidth w : {kM1X0, kM1X1}) {
    for (const auto &c : cases) {
      SCOPED_TRACE(testing::Message() << std::hex << int(c.latch) << " " << int(c.lock) << " "
                                      << int(c.fresh) << " w" << w);
      const auto set_up = [&c](GameFixture &f) {
        f.wram8(0x7E003B, c.latch);
        f.wram8(0x7E0046, c.lock);
        f.wram8(0x7E00F6, c.fresh);
      };
      begin(w);
      set_up(fx_);
      fx_.call(kPress, w);
      EXPECT_EQ(fx_.cpu().c, c.taken ? 1 : 0);
      if (c.taken) {
        fx_.expect_wram_changes({{0x7E003B, uint8_t(c.latch | 0x80)}});
        EXPECT_EQ(fx_.cpu().A & 0xFF, 0x80);
      } else {
        fx_.expect_wram_changes({});
      }
      EXPECT_EQ(fx_.compare_with_interpreter(kPress, w, set_up), "");
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    }
  }
}

struct DashSetUp {
  uint8_t platform = 0, lifting = 0, block = 0, carry = 0, follower = 0;
  uint16_t a = 0, path = 0x0003;
};
void dash_set_up(GameFixture &f, const DashSetUp &d) {
  f.cpu().DB = 0x07;
  f.cpu().A = d.a;
  f.wram8(0x7E02F5, d.platform);
  f.wram8(0x7E0314, d.lifting);
  f.wram8(0x7E02EC, d.block);
  f.wram8(0x7E0308, d.carry);
  f.wram8(0x7E003B, 0xC1);
  f.wram8(0x7E003A, 0xC5);
  f.wram8(0x7E0301, 0x02);
  f.wram8(0x7E0048, 0x03);
  f.wram8(0x7E006B, 0x04);
  f.wram8(0x7E005E, 0x06);
  f.wram8(0x7E00EE, 0x01);
  f.wram8(0x7EF3CC, d.follower);
  f.wram16(0x7E02CF, d.path);
  for (uint32_t r : {0x7E1A00u, 0x7E1A14u, 0x7E1A28u, 0x7E1A3Cu}) f.wram8(r + 3, 0x99);
  for (uint32_t a = 0x7EF3CD; a <= 0x7EF3D2; a++) f.wram8(a, 0xEE);
}

TEST_F(AButtonActions, DashStartsTheDashStateUnlessBlocked) {
  const struct {
    DashSetUp d;
    bool starts, follower;
  } cases[] = {
      {{1, 0, 0, 0x00, 0}, false, false}, {{0, 1, 0, 0x00, 0}, false, false},
      {{0, 0, 2, 0x00, 0}, false, false}, {{0, 0, 0, 0x80, 0}, false, false},
      {{0, 0, 0, 0x01, 0}, true, false},  {{0, 0, 0, 0x00, 1}, true, false},
      {{0, 0, 0, 0x00, 2}, true, true},
  };
  for (GameWidth w : {kM1X0, kM1X1}) {
    for (const auto &c : cases) {
      SCOPED_TRACE(testing::Message()
                   << "w" << w << " follower " << int(c.d.follower) << " carry " << int(c.d.carry));
      begin(w);
      dash_set_up(fx_, c.d);
      fx_.call(kDash, w);
      std::vector<std::pair<uint32_t, uint8_t>> want;
      if (c.starts) {
        want = {{0x7E003A, 0x80}, {0x7E003B, 0x00}, {0x7E0048, 0x00},
                {0x7E005D, 0x11}, {0x7E006B, 0x00}, {0x7E02F1, 0x40},
                {0x7E0301, 0x00}, {0x7E0372, 0x01}, {0x7E0374, 0x1D}};
        if (c.d.carry) want.emplace_back(0x7E0308, 0x00);
        if (c.follower) {
          want.emplace_back(0x7E005E, 0x00);
          want.emplace_back(0x7E02D2, 0x40);
        }
      }
      // The follower's save bytes $7E:F3CD-$F3D2 are never written: the
      // stores go to the data bank's ROM.
      fx_.expect_wram_changes(want);
      const DashSetUp d = c.d;
      EXPECT_EQ(fx_.compare_with_interpreter(kDash, w, [d](GameFixture &f) { dash_set_up(f, d); }),
                "");
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    }
  }
}

// With 16-bit index registers the dash's TAX takes the accumulator's high
// byte into the follower index, and the path index is a word.
TEST_F(AButtonActions, SixteenBitIndexDashTakesTheWholeAccumulator) {
  // High byte $01: the byte at $07:8F68 + $0102 is 0, so no follower branch.
  DashSetUp d;
  d.follower = 2;
  d.a = 0x0100;
  begin(kM1X0);
  dash_set_up(fx_, d);
  fx_.call(kDash, kM1X0);
  EXPECT_EQ(at(0x7E005E), 0x06);
  EXPECT_EQ(at(0x7E02D2), 0x00);
  EXPECT_EQ(fx_.cpu().X, 0x0102);
  // High byte 0 and a word path index: the follower branch with X from $02CF.
  d.a = 0x0000;
  d.path = 0x0103;
  begin(kM1X0);
  dash_set_up(fx_, d);
  fx_.call(kDash, kM1X0);
  EXPECT_EQ(at(0x7E02D2), 0x40);
  EXPECT_EQ(fx_.cpu().X, 0x0103);
  EXPECT_EQ(fx_.compare_with_interpreter(kDash, kM1X0, [d](GameFixture &f) { dash_set_up(f, d); }),
            "");
}

TEST_F(AButtonActions, GrabAndStatueGrabStartThePullAnimation) {
  const struct {
    uint32_t entry;
    uint8_t buttons, charge;
    bool starts;
    uint8_t kind;
  } cases[] = {
      {kGrab, 0x80, 0x09, false, 1}, {kGrab, 0x80, 0xFF, false, 1},  {kGrab, 0x80, 0x08, true, 1},
      {kGrab, 0x7F, 0x09, true, 1},  {kStatue, 0x80, 0x09, true, 2},
  };
  for (GameWidth w : {kM1X0, kM1X1}) {
    for (const auto &c : cases) {
      SCOPED_TRACE(testing::Message() << std::hex << c.entry << " " << int(c.buttons) << " "
                                      << int(c.charge) << " w" << w);
      const auto set_up = [&c](GameFixture &f) {
        f.cpu().DB = 0x07;
        f.wram8(0x7E003A, c.buttons);
        f.wram8(0x7E003C, c.charge);
        f.wram8(0x7E0050, 0x80);
        f.wram8(0x7E002E, 0x05);
        f.wram8(0x7E030A, 0x03);
        f.wram8(0x7E030D, 0x04);
      };
      begin(w);
      set_up(fx_);
      fx_.call(c.entry, w);
      if (c.starts) {
        fx_.expect_wram_changes({{0x7E002E, 0x00},
                                 {0x7E0050, 0x81},
                                 {0x7E030A, 0x00},
                                 {0x7E030B, 0x2B},
                                 {0x7E030D, 0x00},
                                 {0x7E0376, c.kind}});
      } else {
        fx_.expect_wram_changes({});
      }
      EXPECT_EQ(fx_.compare_with_interpreter(c.entry, w, set_up), "");
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    }
  }
}

TEST_F(AButtonActions, GemPullStartsTheTreePull) {
  const struct {
    GameWidth w;
    uint8_t facing, dy;
    bool starts;
  } cases[] = {
      {kM1X1, 0x00, 0x05, true},  {kM1X0, 0x00, 0x05, true},  {kM1X1, 0x02, 0x00, false},
      {kM0X1, 0x00, 0x00, true},  {kM0X0, 0x00, 0x00, true},  {kM0X1, 0x00, 0x01, false},
      {kM0X0, 0x00, 0xFF, false}, {kM0X0, 0x04, 0x00, false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << "w" << c.w << " " << int(c.facing) << " " << int(c.dy));
    const auto set_up = [&c](GameFixture &f) {
      f.cpu().DB = 0x07;
      f.wram8(0x7E002F, c.facing);
      f.wram8(0x7E0030, c.dy);
      f.wram8(0x7E0050, 0x41);
      f.wram8(0x7E002E, 0x05);
      f.wram8(0x7E0027, 0x06);
      f.wram8(0x7E0028, 0x07);
      f.wram8(0x7E003A, 0x08);
    };
    begin(c.w);
    set_up(fx_);
    const auto started = callee_log::Writes()
                             .log({kIdReset})
                             .byte(0x7E0027, 0x00)
                             .byte(0x7E0028, 0x00)
                             .byte(0x7E002E, 0x00)
                             .byte(0x7E003A, 0x00)
                             .byte(0x7E0050, 0x43)
                             .byte(0x7E005D, 0x1D)
                             .byte(0x7E030B, 0x2B)
                             .byte(0x7E0376, 0x02)
                             .changes(fx_);
    fx_.call(kGemPull, c.w);
    fx_.expect_wram_changes(c.starts ? started : std::vector<std::pair<uint32_t, uint8_t>>{});
    if (c.starts) {
      EXPECT_EQ(fx_.cpu().m, 1);
    }
    EXPECT_EQ(fx_.compare_with_interpreter(kGemPull, c.w, set_up), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

// The read action's message: the room's indoors, $003A outdoors before the
// second story step, else the area's; only the low byte of $1B counts, the
// whole word $8A-$8B indexes the area table.
TEST_F(AButtonActions, ReadShowsTheMessageOfTheRoomOrArea) {
  const struct {
    uint8_t indoors, indoors_hi, story;
    uint16_t room, area;
    uint16_t message;
  } cases[] = {
      {0x01, 0x00, 0x00, 0x0003, 0x0005, 0x1234}, {0x01, 0x00, 0x00, 0x0103, 0x0005, 0x4321},
      {0x00, 0x00, 0x00, 0x0003, 0x0005, 0x003A}, {0x00, 0x00, 0x01, 0x0003, 0x0105, 0x003A},
      {0x00, 0x00, 0x02, 0x0003, 0x0005, 0x0567}, {0x00, 0x00, 0x09, 0x0003, 0x0105, 0x0765},
      {0x00, 0x01, 0x02, 0x0003, 0x0005, 0x0567},
  };
  for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
    for (const auto &c : cases) {
      SCOPED_TRACE(testing::Message() << "w" << w << " " << int(c.indoors) << " " << int(c.story)
                                      << " " << std::hex << c.room << " " << c.area);
      const auto set_up = [&c](GameFixture &f) {
        f.cpu().DB = 0x07;
        f.wram8(0x7E001B, c.indoors);
        f.wram8(0x7E001C, c.indoors_hi);
        f.wram8(0x7EF3C5, c.story);
        f.wram16(0x7E00A0, c.room);
        f.wram16(0x7E008A, c.area);
        f.wram8(0x7E003B, 0x80);
      };
      begin(w);
      set_up(fx_);
      const uint16_t x = fx_.cpu().X;
      const auto want = callee_log::Writes()
                            .log({kIdMessage})
                            .word(0x7E1CF0, c.message)
                            .byte(0x7E003B, 0x00)
                            .changes(fx_);
      fx_.call(kRead, w);
      fx_.expect_wram_changes(want);
      EXPECT_EQ(fx_.cpu().m, 1);
      EXPECT_EQ(fx_.cpu().x, 1);
      EXPECT_EQ(fx_.cpu().X, x & 0xFF);
      EXPECT_EQ(fx_.compare_with_interpreter(kRead, w, set_up), "");
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    }
  }
}

// The open-chest action: refusals, a chest that opens nothing or an item
// number with bit 7, and the hand-over of the item or its alternative.
TEST_F(AButtonActions, OpenChestHandsTheItemOver) {
  const struct {
    uint8_t facing, receipt, aux, opened, item, flag;
    bool asked;
    int handed;  // -1: nothing
    uint8_t receipt_after;
  } cases[] = {
      {0x02, 0x00, 0x00, 1, 0x10, 0x00, false, -1, 0x00},
      {0x00, 0x01, 0x00, 1, 0x10, 0x00, false, -1, 0x01},
      {0x00, 0x00, 0x01, 1, 0x10, 0x00, false, -1, 0x00},
      {0x00, 0x00, 0x00, 0, 0x10, 0x00, true, -1, 0x00},
      {0x00, 0x00, 0x00, 1, 0x90, 0x00, true, -1, 0x00},
      {0x00, 0x00, 0x00, 1, 0x10, 0x01, true, 0x10, 0x01},  // no alternative
      {0x00, 0x00, 0x00, 1, 0x11, 0x00, true, 0x11, 0x01},  // flag byte clear
      {0x00, 0x00, 0x00, 1, 0x11, 0x05, true, 0x33, 0x01},  // flag byte set
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message()
                 << std::hex << int(c.facing) << " " << int(c.receipt) << " " << int(c.aux) << " "
                 << int(c.opened) << " " << int(c.item) << " " << int(c.flag));
    const auto set_up = [&c](GameFixture &f) {
      f.cpu().DB = 0x07;
      f.wram8(0x7E002F, c.facing);
      f.wram8(0x7E02E9, c.receipt);
      f.wram8(0x7E004D, c.aux);
      f.wram8(0x7E003B, 0x80);
      f.wram8(0x7E0076, 0x21);
      f.wram8(kChestCarry, c.opened);
      f.wram8(kChestItem, c.item);
      f.wram8(0x7E0F80, c.flag);
    };
    begin(kM1X1);
    set_up(fx_);
    fx_.call(kChest, kM1X1);
    std::vector<uint8_t> calls;
    if (c.asked) calls.push_back(kIdOpenChest);
    if (c.handed >= 0) calls.push_back(kIdReceive);
    EXPECT_EQ(callee_log::logged(fx_), calls);
    EXPECT_EQ(at(0x7E02E9), c.receipt_after);
    EXPECT_EQ(at(0x7E003B), c.asked ? 0x00 : 0x80);
    if (c.asked) {
      EXPECT_EQ(at(0x7E1F62), 0x21);  // the chest index handed on
    }
    if (c.handed >= 0) {
      EXPECT_EQ(at(kReceived), c.handed);
      EXPECT_EQ(at(0x7E0003), c.item == 0x11 ? 0x33 : 0xFF);
    }
    EXPECT_EQ(fx_.compare_with_interpreter(kChest, kM1X1, set_up), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

// The lone returns leave every register and flag as they were.
TEST_F(AButtonActions, LoneReturnsChangeNothing) {
  for (uint32_t pc : {kAAA1, kB2ED, kB40C, kB527, kB5BF}) {
    SCOPED_TRACE(testing::Message() << std::hex << pc);
    const auto set_up = [](GameFixture &f) {
      f.cpu().A = 0x1234;
      f.cpu().X = 0x56;
      f.cpu().Y = 0x78;
      f.cpu().P |= 0xC3;
      f.cpu().n = f.cpu().v = f.cpu().z = f.cpu().c = 1;
    };
    begin(kM1X1);
    set_up(fx_);
    const CpuState before = fx_.cpu();
    fx_.call(pc, kM1X1);
    fx_.expect_wram_changes({});
    EXPECT_EQ(fx_.cpu().A, before.A);
    EXPECT_EQ(fx_.cpu().X, before.X);
    EXPECT_EQ(fx_.cpu().Y, before.Y);
    EXPECT_EQ(fx_.cpu().P, before.P);
    EXPECT_EQ(fx_.compare_with_interpreter(pc, kM1X1, set_up), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

}  // namespace
