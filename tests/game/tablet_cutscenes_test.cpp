// The tablet cutscenes: their starts, the desert tablet's state and the two
// medallion-receiving states with their pose, spell and prize events;
// natively and against the interpreter running the same instructions, with
// logging stand-ins for the prayer and the spawners (the spell spawners record
// the player position they see).
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/asm816.h"
#include "support/callee_log.h"
#include "support/game_fixture.h"

int GaleTablet_StartCutscene_M0X0(CpuState *cpu);
int GaleTablet_StartCutscene_M0X1(CpuState *cpu);
int GaleTablet_StartCutscene_M1X0(CpuState *cpu);
int GaleTablet_StartCutscene_M1X1(CpuState *cpu);
int RuzaState_ReceivingGale_M0X1(CpuState *cpu);
int RuzaState_ReceivingGale_M1X1(CpuState *cpu);
int ZiziriTablet_StartCutscene_M0X0(CpuState *cpu);
int ZiziriTablet_StartCutscene_M0X1(CpuState *cpu);
int ZiziriTablet_StartCutscene_M1X0(CpuState *cpu);
int ZiziriTablet_StartCutscene_M1X1(CpuState *cpu);
int RuzaState_ReceivingZiziri_M0X1(CpuState *cpu);
int RuzaState_ReceivingZiziri_M1X1(CpuState *cpu);
int bank_07_866D_M1X1(CpuState *cpu);
int RuzaState_ReadingDesertTablet_M1X0(CpuState *cpu);
int RuzaState_ReadingDesertTablet_M1X1(CpuState *cpu);

namespace {

using callee_log::Ret;
using Changes = std::vector<std::pair<uint32_t, uint8_t>>;

constexpr uint32_t kGaleStart = 0x07855A, kGale = 0x078570, kZiziriStart = 0x0785E5,
                   kZiziri = 0x0785FB, kPlaque = 0x07866D, kDesert = 0x07867B;
enum : uint8_t { kIdPrayer = 1, kIdGaleSpell, kIdZiziriSpell, kIdPrize };
constexpr uint32_t kSeenPosition = 0x7E1F50;  // $20-$23 during the spell call
constexpr uint32_t kSeenPrize = 0x7E1F54;     // A, X, Y of the prize call

const DispatchEntry kRows[] = {
    {kGaleStart,
     {GaleTablet_StartCutscene_M0X0, GaleTablet_StartCutscene_M0X1, GaleTablet_StartCutscene_M1X0,
      GaleTablet_StartCutscene_M1X1},
     0},
    {kGale, {nullptr, RuzaState_ReceivingGale_M0X1, nullptr, RuzaState_ReceivingGale_M1X1}, 0},
    {kZiziriStart,
     {ZiziriTablet_StartCutscene_M0X0, ZiziriTablet_StartCutscene_M0X1,
      ZiziriTablet_StartCutscene_M1X0, ZiziriTablet_StartCutscene_M1X1},
     0},
    {kZiziri, {nullptr, RuzaState_ReceivingZiziri_M0X1, nullptr, RuzaState_ReceivingZiziri_M1X1},
     0},
    {kPlaque, {nullptr, nullptr, nullptr, bank_07_866D_M1X1}, 0},
    {kDesert,
     {nullptr, nullptr, RuzaState_ReadingDesertTablet_M1X0, RuzaState_ReadingDesertTablet_M1X1},
     0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// A receiving state's source (the Gale and Ziziri ones differ in constants).
std::string receiving_source(const char *pose, const char *prizeX, const char *menuClear,
                             const char *y, const char *yHi, const char *x, const char *xHi,
                             const char *type, const char *spawner) {
  return std::string(R"(
        STZ $4D
        STZ $46
        STZ $0373
        REP #$20
        DEC $3C
        LDA $3C
        BMI negative
        BEQ prize
        CMP #$00A0
        BEQ spell
        CMP #)") + pose + R"(
        BEQ pose
        SEP #$20
        RTS
)" + (menuClear ? "" : R"(pose:   SEP #$20
        LDA #$01
        STA $03EF
        RTS
)") + R"(negative: SEP #$20
        STZ $3C
        STZ $3D
        RTS
)" + (menuClear ? R"(pose:   SEP #$20
        LDA #$01
        STA $03EF
        RTS
)" : "") + R"(prize:  SEP #$20
        LDA #$29
        LDX #)" + prizeX + R"(
        LDY #$04
        JSL $098BC1
        LDA #$01
        STA $02E4
)" + (menuClear ? "        STZ $0FFC\n" : "") + R"(        RTS
spell:  SEP #$20
        LDA $20
        PHA
        LDA $21
        PHA
        LDA $22
        PHA
        LDA $23
        PHA
        LDA #)" + y + R"(
        STA $20
        LDA #)" + yHi + R"(
        STA $21
        LDA #)" + x + R"(
        STA $22
        LDA #)" + xHi + R"(
        STA $23
        LDY #$00
        LDA #)" + type + R"(
        JSL )" + spawner + R"(
        PLA
        STA $23
        PLA
        STA $22
        PLA
        STA $21
        PLA
        STA $20
        RTS
)";
}

const std::string kGaleSource =
    std::string(R"(
        REP #$20
        LDA #$00C0
        STA $3C
        SEP #$20
        LDA #$19
        STA $5D
        LDA #$01
        STA $037B
        STA $0FFC
        RTL
)") + receiving_source("$00BF", "$00", "yes", "$37", "$00", "$B0", "$06", "$18", "$0991FC");
const std::string kZiziriSource =
    std::string(R"(
        REP #$20
        LDA #$00E0
        STA $3C
        SEP #$20
        LDA #$1A
        STA $5D
        LDA #$01
        STA $037B
        STA $0112
        RTL
)") + receiving_source("$00DF", "$05", nullptr, "$B0", "$0E", "$78", "$03", "$19", "$08AF66");
const char *kPlaqueSource = R"(
        REP #$20
        LDA #$0001
        STA $3C
        SEP #$20
        LDA #$1B
        STA $5D
        RTL
        DEC $3C
        LDA $3C
        BNE done
        LDA #$00
        STA $5D
        JSR $AA6C
done:   RTS
)";

class Tablets : public ::testing::Test {
 protected:
  void SetUp() override {
    using callee_log::stub;
    fx_.code(kGaleStart, kGaleSource);
    fx_.code(kZiziriStart, kZiziriSource);
    fx_.code(kPlaque, kPlaqueSource);
    fx_.code(0x07AA6C, stub(kIdPrayer, Ret::Rts));
    const std::string seen = "LDA $20\nSTA $1F50\nLDA $21\nSTA $1F51\nLDA $22\nSTA $1F52\n"
                             "LDA $23\nSTA $1F53\n";
    fx_.code(0x0991FC, stub(kIdGaleSpell, Ret::Rtl, seen));
    fx_.code(0x08AF66, stub(kIdZiziriSpell, Ret::Rtl, seen));
    fx_.code(0x098BC1, stub(kIdPrize, Ret::Rtl, "STA $1F54\nSTX $1F55\nSTY $1F56\n"));
    fx_.start(kRows, kRowCount);
  }
  static void base(GameFixture &f, uint16_t countdown) {
    f.cpu().DB = 0x07;
    f.wram16(0x7E003C, countdown);
    f.wram16(0x7E0020, 0x0123);
    f.wram16(0x7E0022, 0x0456);
    f.wram16(0x7E004D, 0x0101);
    f.wram16(0x7E0046, 0x0101);
    f.wram16(0x7E0373, 0x0101);
    f.wram8(0x7E0FFC, 0x01);
    f.wram8(0x7E0112, 0x01);
  }
  GameFixture fx_;
};

TEST_F(Tablets, AssembledLayoutMeetsTheFixedAddresses) {
  Asm816 g(kGaleStart);
  ASSERT_TRUE(g.assemble(kGaleSource) && g.finish()) << g.error();
  EXPECT_EQ(g.bytes()[kGale - kGaleStart], 0x64);  // STZ $4D begins the state
  EXPECT_EQ(g.label("negative"), 0x07858Eu);
  EXPECT_EQ(g.label("pose"), 0x078595u);
  EXPECT_EQ(g.label("prize"), 0x07859Du);
  EXPECT_EQ(g.label("spell"), 0x0785B2u);
  EXPECT_EQ(g.pc(), 0x0785E5u);
  Asm816 z(kZiziriStart);
  ASSERT_TRUE(z.assemble(kZiziriSource) && z.finish()) << z.error();
  EXPECT_EQ(z.bytes()[kZiziri - kZiziriStart], 0x64);
  EXPECT_EQ(z.label("pose"), 0x078619u);
  EXPECT_EQ(z.label("negative"), 0x078621u);
  EXPECT_EQ(z.label("prize"), 0x078628u);
  EXPECT_EQ(z.label("spell"), 0x07863Au);
  EXPECT_EQ(z.pc(), 0x07866Du);
  Asm816 p(kPlaque);
  ASSERT_TRUE(p.assemble(kPlaqueSource) && p.finish()) << p.error();
  EXPECT_EQ(p.label("done"), 0x078688u);
}

TEST_F(Tablets, StartsSetTheStateAndCountdown) {
  const struct {
    uint32_t pc;
    uint8_t state, countdown;
    uint32_t flag;
  } cases[] = {
      {kGaleStart, 0x19, 0xC0, 0x7E0FFC},
      {kZiziriStart, 0x1A, 0xE0, 0x7E0112},
  };
  for (const auto &c : cases) {
    for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
      fx_.start(kRows, kRowCount);
      fx_.cpu().DB = 0x07;
      fx_.wram8(0x7E003D, 0x77);
      fx_.call(c.pc, w, GameFixture::Via::Jsl);
      // (The diff leaves out the page below S, where $0112 lies.)
      Changes want = {{0x7E003C, c.countdown}, {0x7E003D, 0x00}, {0x7E005D, c.state},
                      {0x7E037B, 0x01}};
      if (c.flag == 0x7E0FFC) want.push_back({c.flag, 0x01});
      fx_.expect_wram_changes(want);
      EXPECT_EQ(fx_.wram8(c.flag), 0x01);
      EXPECT_EQ(fx_.wram8(c.flag == 0x7E0FFC ? 0x7E0112 : 0x7E0FFC), 0x00);
      EXPECT_EQ(fx_.cpu().m, 1);
      EXPECT_EQ(fx_.cpu().x, (w & 1));
      EXPECT_EQ(fx_.cpu().A, 0x0001);
      EXPECT_EQ(fx_.compare_with_interpreter(c.pc, w, [](GameFixture &f) { f.cpu().DB = 7; },
                                             GameFixture::Via::Jsl),
                "");
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    }
  }
  fx_.start(kRows, kRowCount);
  fx_.wram8(0x7E003D, 0x77);
  fx_.call(kPlaque, kM1X1, GameFixture::Via::Jsl);
  fx_.expect_wram_changes({{0x7E003C, 0x01}, {0x7E003D, 0x00}, {0x7E005D, 0x1B}});
  EXPECT_EQ(fx_.cpu().A, 0x001B);
}

TEST_F(Tablets, DesertTabletPraysWhenTheCountdownEnds) {
  for (GameWidth w : {kM1X0, kM1X1}) {
    for (uint8_t count : {0x01, 0x00, 0x05}) {
      fx_.start(kRows, kRowCount);
      base(fx_, uint16_t(0x4400 | count));
      fx_.wram8(0x7E005D, 0x1B);
      fx_.call(kDesert, w);
      EXPECT_EQ(fx_.wram8(0x7E003C), uint8_t(count - 1));
      EXPECT_EQ(fx_.wram8(0x7E003D), 0x44);
      EXPECT_EQ(fx_.wram8(0x7E005D), count == 1 ? 0x00 : 0x1B);
      EXPECT_EQ(callee_log::logged(fx_).size(), count == 1 ? 1u : 0u);
      const auto set_up = [=](GameFixture &f) {
        base(f, uint16_t(0x4400 | count));
        f.wram8(0x7E005D, 0x1B);
      };
      EXPECT_EQ(fx_.compare_with_interpreter(kDesert, w, set_up), "");
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    }
  }
}

// The Gale state from its start: the pose on run 1, the spell on run 32 at
// the fixed position, the prize on run 192, then the countdown stays 0.
TEST_F(Tablets, GaleEventsFallOnTheirRuns) {
  base(fx_, 0x00C0);
  for (int run = 1; run <= 193; run++) {
    fx_.call(kGale, kM1X1);
    EXPECT_EQ(fx_.cpu().m, 1);
    if (run == 1) {
      EXPECT_EQ(fx_.wram8(0x7E03EF), 0x01);
    }
    if (run == 32) {
      EXPECT_EQ(callee_log::logged(fx_), (std::vector<uint8_t>{kIdGaleSpell}));
      EXPECT_EQ(fx_.wram16(kSeenPosition), 0x0037);
      EXPECT_EQ(fx_.wram16(kSeenPosition + 2), 0x06B0);
      EXPECT_EQ(fx_.wram16(0x7E0020), 0x0123);
      EXPECT_EQ(fx_.wram16(0x7E0022), 0x0456);
    }
    if (run == 192) {
      EXPECT_EQ(callee_log::logged(fx_), (std::vector<uint8_t>{kIdGaleSpell, kIdPrize}));
      EXPECT_EQ(fx_.wram8(kSeenPrize), 0x29);
      EXPECT_EQ(fx_.wram8(kSeenPrize + 1), 0x00);
      EXPECT_EQ(fx_.wram8(kSeenPrize + 2), 0x04);
      EXPECT_EQ(fx_.wram8(0x7E02E4), 0x01);
      EXPECT_EQ(fx_.wram8(0x7E0FFC), 0x00);
    }
  }
  EXPECT_EQ(fx_.wram16(0x7E003C), 0x0000);
  EXPECT_EQ(callee_log::logged(fx_).size(), 2u);
  EXPECT_EQ(fx_.wram8(0x7E004D), 0x00);
  EXPECT_EQ(fx_.wram8(0x7E004E), 0x01);  // the 8-bit entry clears single bytes
}

TEST_F(Tablets, ReceivingStatesMatchTheInterpreter) {
  for (uint32_t pc : {kGale, kZiziri}) {
    for (GameWidth w : {kM0X1, kM1X1}) {
      for (uint16_t countdown : {0x00C0, 0x00E0, 0x00A1, 0x0001, 0x0000, 0x0050}) {
        const auto set_up = [=](GameFixture &f) { base(f, countdown); };
        EXPECT_EQ(fx_.compare_with_interpreter(pc, w, set_up), "")
            << std::hex << pc << " " << countdown;
        EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << std::hex << pc << " " << countdown;
      }
    }
  }
  // The 16-bit entry clears words; the stack holds the position under the
  // spell call's return address.
  fx_.start(kRows, kRowCount);
  base(fx_, 0x00A1);
  fx_.call(kZiziri, kM0X1);
  EXPECT_EQ(fx_.wram16(0x7E004D), 0x0000);
  EXPECT_EQ(fx_.wram16(0x7E0046), 0x0000);
  EXPECT_EQ(fx_.wram16(0x7E0373), 0x0000);
  EXPECT_EQ(fx_.wram16(kSeenPosition), 0x0EB0);
  EXPECT_EQ(fx_.wram16(kSeenPosition + 2), 0x0378);
  // S is back at the caller's, above its two return bytes; below them the
  // pushed $20, $21, $22, $23, then the spell call's return address $07:865F.
  const uint16_t s = fx_.cpu().S;
  const uint8_t stack[] = {0x23, 0x01, 0x56, 0x04, 0x07, 0x86, 0x5F};
  for (int i = 0; i < 7; i++) EXPECT_EQ(fx_.wram8(0x7E0000 + uint16_t(s - 2 - i)), stack[i]) << i;
}

}  // namespace
