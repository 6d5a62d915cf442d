// The warp back to the overworld after the wizard boss: the set-up steps
// (song bank, wave and white-out, full-width window with the message, the
// countdown) and the return to the overworld module, against stand-in callees
// that log their calls and against the interpreter running the same
// instructions.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/asm816.h"
#include "support/callee_log.h"
#include "support/game_fixture.h"

int bank_02_9D16_M1X0(CpuState *cpu);
int bank_02_9D16_M1X1(CpuState *cpu);
int bank_02_9D22_M1X1(CpuState *cpu);
int bank_02_9D5D_M0X0(CpuState *cpu);
int bank_02_9D5D_M0X1(CpuState *cpu);
int bank_02_9D5D_M1X0(CpuState *cpu);
int bank_02_9D5D_M1X1(CpuState *cpu);
int bank_02_9DB6_M1X0(CpuState *cpu);
int bank_02_9DB6_M1X1(CpuState *cpu);
int bank_02_9E22_M1X1(CpuState *cpu);
int SetTargetOverworldWarpToPyramid_M1X1(CpuState *cpu);
int ResetAncillaAndCutscene_M1X1(CpuState *cpu);

namespace {

using callee_log::Ret;
using callee_log::stub;
using callee_log::Writes;

const DispatchEntry kRows[] = {
    {0x029D16, {nullptr, nullptr, bank_02_9D16_M1X0, bank_02_9D16_M1X1}, 0},
    {0x029D22, {nullptr, nullptr, nullptr, bank_02_9D22_M1X1}, 0},
    {0x029D5D, {bank_02_9D5D_M0X0, bank_02_9D5D_M0X1, bank_02_9D5D_M1X0, bank_02_9D5D_M1X1}, 0},
    {0x029DB6, {nullptr, nullptr, bank_02_9DB6_M1X0, bank_02_9DB6_M1X1}, 0},
    {0x029E22, {nullptr, nullptr, nullptr, bank_02_9E22_M1X1}, 0},
    {0x029E5F, {nullptr, nullptr, nullptr, SetTargetOverworldWarpToPyramid_M1X1}, 0},
    {0x029E6E, {nullptr, nullptr, nullptr, ResetAncillaAndCutscene_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

constexpr uint32_t kSongBank = 0x029D16, kWarpStart = 0x029D22, kWindow = 0x029D5D,
                   kCountdown = 0x029DB6, kReturn = 0x029E22, kPyramid = 0x029E5F,
                   kResetCutscene = 0x029E6E;

// $02:9D16-$02:9DC1.
const char *kSetUpSource = R"(
        STZ $0710
        INC $0200
        INC $11
        JSR $854C
        RTS
warp_start:
        LDA #$08
        STA $012C
        STA $0410
        JSL $00FDEE
        STZ $0200
        JSL $00EE78
        JSR $AB08
        INC $11
        LDA #$14
        STA $5D
        REP #$20
        STZ $011A
        STZ $011C
        STZ $0402
        STZ $30
        LDA #$7FFF
        STA $7EC500
        STA $7EC540
        SEP #$20
        JSL $0BFFEE
        RTS
window:
        REP #$30
        LDA #$2641
        STA $4370
        LDX #$003E
        LDA #$FF00
fill:   STA $1B00,X
        STA $1B40,X
        STA $1B80,X
        STA $1BC0,X
        STA $1C00,X
        STA $1C40,X
        STA $1C80,X
        DEX
        DEX
        BPL fill
        LDA #$0000
        STA $7EC007
        STA $7EC009
        SEP #$20
        LDX #$0035
        STX $1CF0
        SEP #$10
        JSL $0FFDAA
        JSL $00D788
        JSL $0DFA60
        LDA #$80
        STA $9B
        LDA #$15
        STA $10
        LDA #$06
        STA $11
        LDA #$18
        STA $B0
        RTS
countdown:
        DEC $B0
        BNE count_done
        INC $11
        LDA #$09
        STA $012D
count_done:
        RTS
)";

// $02:9E22-$02:9E7F.
const char *kReturnSource = R"(
        DEC $B0
        BNE done
        JSL $029E6E
        JSL $02C463
        LDA $7EF29B
        ORA #$20
        STA $7EF29B
        LDA #$FF
        STA $040C
        STZ $11
        STZ $0200
        STZ $0710
        LDA #$09
        STA $10
        STZ $E6
        LDX #$09
        LDA $7EF357
        BNE music
        LDX #$04
music:  STX $012C
        LDA #$06
        STA $7EF3C7
done:   RTS
pyramid:
        LDA $10
        CMP #$15
        BNE reset_done
        JSR $E4A3
        LDY #$5A
        JSL $00D394
reset:  JSL $09AC6B
        STZ $037B
        STZ $3C
        STZ $3A
        STZ $03EF
        STZ $02E4
reset_done:
        RTL
)";

// Stand-in ids.
enum : uint8_t {
  kOwMusic = 1,
  kMirrorHdma,
  kWhiteFilter,
  kGfxAndScreenSize,
  kResetProperties,
  kShowMessage,
  kReloadSheets,
  kRebuildHud,
  kTerminateAncillae,
  kSongList,
  kLoadFromDungeon,
  kAnimatedTiles,
};

void add_code(GameFixture &fx) {
  fx.code(kSongBank, kSetUpSource);
  fx.code(kReturn, kReturnSource);
  fx.code(0x02854C, stub(kOwMusic, Ret::Rts));
  fx.code(0x00FDEE, stub(kMirrorHdma, Ret::Rtl));
  fx.code(0x00EE78, stub(kWhiteFilter, Ret::Rtl));
  fx.code(0x02AB08, stub(kGfxAndScreenSize, Ret::Rts));
  // Too near the end of its bank for the logging stand-in: it jumps to one.
  fx.code(0x0BFFEE, "JML $0B8000");
  fx.code(0x0B8000, stub(kResetProperties, Ret::Rtl));
  // The text-message request as the service does it: nothing in module $0E,
  // otherwise submodule 2 of module $0E with the module saved.
  fx.code(0x0FFDAA, "LDA $10\nCMP #$0E\nBEQ shown\nSTZ $0223\nSTZ $1CD8\nLDA #$02\nSTA $11\n"
                    "LDA $10\nSTA $010C\nLDA #$0E\nSTA $10\nshown:\n" +
                        stub(kShowMessage, Ret::Rtl));
  fx.code(0x00D788, stub(kReloadSheets, Ret::Rtl));
  fx.code(0x0DFA60, stub(kRebuildHud, Ret::Rtl));
  fx.code(0x09AC6B, stub(kTerminateAncillae, Ret::Rtl));
  fx.code(0x02C463, stub(kSongList, Ret::Rtl));
  fx.code(0x02E4A3, stub(kLoadFromDungeon, Ret::Rts));
  fx.code(0x00D394, stub(kAnimatedTiles, Ret::Rtl, "STY $1F40\n"));
}

TEST(VevavivWarpCode, AssembledLayoutMeetsTheRoutineAddresses) {
  Asm816 setUp(kSongBank);
  ASSERT_TRUE(setUp.assemble(kSetUpSource) && setUp.finish()) << setUp.error();
  EXPECT_EQ(setUp.label("warp_start"), kWarpStart);
  EXPECT_EQ(setUp.label("window"), kWindow);
  EXPECT_EQ(setUp.label("fill"), 0x029D6Bu);
  EXPECT_EQ(setUp.label("countdown"), kCountdown);
  EXPECT_EQ(setUp.pc(), 0x029DC2u);  // the first interpreted step follows
  Asm816 ret(kReturn);
  ASSERT_TRUE(ret.assemble(kReturnSource) && ret.finish()) << ret.error();
  EXPECT_EQ(ret.label("music"), 0x029E55u);
  EXPECT_EQ(ret.label("pyramid"), kPyramid);
  EXPECT_EQ(ret.label("reset"), kResetCutscene);
  EXPECT_EQ(ret.label("reset_done"), 0x029E7Fu);
}

class VevavivWarp : public ::testing::Test {
 protected:
  void SetUp() override { add_code(fx_); }
  void start() { fx_.start(kRows, kRowCount); }
  GameFixture fx_;
};

TEST_F(VevavivWarp, SongBankStepCountsOnAndReloadsTheOverworldSongs) {
  for (GameWidth w : {kM1X0, kM1X1}) {
    SCOPED_TRACE(w);
    start();
    fx_.wram8(0x7E0710, 0x55);
    fx_.wram8(0x7E0200, 0x03);
    fx_.wram8(0x7E0011, 0x01);
    const auto expected = Writes()
                              .byte(0x7E0710, 0x00)
                              .byte(0x7E0200, 0x04)
                              .byte(0x7E0011, 0x02)
                              .log({kOwMusic})
                              .changes(fx_);
    fx_.call(kSongBank, w);
    fx_.expect_wram_changes(expected);
  }
}

TEST_F(VevavivWarp, WarpStartSetsUpWaveWhiteOutAndPlayerState) {
  start();
  fx_.wram8(0x7E0011, 0x02);
  fx_.wram8(0x7E0200, 0x01);
  fx_.wram8(0x7E0410, 0x33);
  fx_.wram8(0x7E005D, 0x00);
  fx_.wram_bytes(0x7E011A, {0x11, 0x12, 0x13, 0x14});
  fx_.wram_bytes(0x7E0402, {0x21, 0x22, 0x23});
  fx_.wram_bytes(0x7E0030, {0x31, 0x32, 0x33});
  fx_.wram_bytes(0x7EC500, {0x01, 0x02, 0x03});
  fx_.wram_bytes(0x7EC540, {0x04, 0x05, 0x06});
  fx_.wram8(0x7E012C, 0x00);
  // $011A-$011D and $012C lie in the stack page, which the diff leaves out.
  const auto expected = Writes()
                              .byte(0x7E0410, 0x08)
                              .byte(0x7E0200, 0x00)
                              .byte(0x7E0011, 0x03)
                              .byte(0x7E005D, 0x14)
                              .word(0x7E0402, 0x0000)
                              .word(0x7E0030, 0x0000)
                              .word(0x7EC500, 0x7FFF)
                              .word(0x7EC540, 0x7FFF)
                              .log({kMirrorHdma, kWhiteFilter, kGfxAndScreenSize,
                                    kResetProperties})
                              .changes(fx_);
  fx_.call(kWarpStart, kM1X1);
  fx_.expect_wram_changes(expected);
  EXPECT_EQ(fx_.wram8(0x7E012C), 0x08);
  for (uint32_t a = 0x7E011A; a < 0x7E011E; a++) EXPECT_EQ(fx_.wram8(a), 0x00) << std::hex << a;
  EXPECT_EQ(fx_.wram8(0x7E0404), 0x23);
  EXPECT_EQ(fx_.wram8(0x7E0032), 0x33);
  EXPECT_TRUE(fx_.cpu().m);
}

// The window step in every entry width: 224 words of $FF00 over $1B00-$1CBF
// and nothing beside them, HDMA channel 7 pointed at the window registers,
// the message requested and then overridden by module $15, submodule 6 and
// the countdown $18; it returns with 8-bit registers. A module already $0E
// keeps the saved module.
TEST_F(VevavivWarp, WindowStepFillsTheTablesAndSetsTheCountdown) {
  for (uint8_t module : {0x07, 0x0E}) {
    for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
      SCOPED_TRACE(testing::Message() << int(module) << " " << w);
      start();
      for (uint32_t a = 0x7E1AF0; a < 0x7E1CD0; a++) fx_.wram8(a, 0x5A);
      fx_.wram_bytes(0x7EC007, {0x11, 0x12, 0x13, 0x14});
      fx_.wram_bytes(0x7E1CF0, {0x77, 0x78});
      fx_.wram8(0x7E0010, module);
      fx_.wram8(0x7E0011, 0x05);
      fx_.wram8(0x7E00B0, 0x03);
      fx_.wram8(0x7E0223, 0x44);
      fx_.wram8(0x7E1CD8, 0x45);
      fx_.wram8(0x7E010C, 0x09);
      Writes want;
      for (uint32_t a = 0x7E1B00; a < 0x7E1CC0; a += 2) want.word(a, 0xFF00);
      want.word(0x7EC007, 0x0000)
          .word(0x7EC009, 0x0000)
          .word(0x7E1CF0, 0x0035)
          .byte(0x7E009B, 0x80)
          .byte(0x7E0010, 0x15)
          .byte(0x7E0011, 0x06)
          .byte(0x7E00B0, 0x18)
          .log({kShowMessage, kReloadSheets, kRebuildHud});
      if (module != 0x0E) want.byte(0x7E0223, 0x00).byte(0x7E1CD8, 0x00);
      const auto expected = want.changes(fx_);
      fx_.call(kWindow, w);
      fx_.expect_wram_changes(expected);
      EXPECT_EQ(fx_.wram8(0x7E010C), module != 0x0E ? module : 0x09);
      EXPECT_EQ(cpu_read8(&fx_.cpu(), 0, 0x4370), 0x41);
      EXPECT_EQ(cpu_read8(&fx_.cpu(), 0, 0x4371), 0x26);
      EXPECT_TRUE(fx_.cpu().m);
      EXPECT_TRUE(fx_.cpu().x);
    }
  }
}

TEST_F(VevavivWarp, CountdownAdvancesAndQueuesTheSoundOnlyAtZero) {
  struct Case {
    uint8_t step;
    bool ends;
  } cases[] = {{0x01, true}, {0x02, false}, {0x18, false}, {0x00, false}};
  for (const Case &c : cases) {
    for (GameWidth w : {kM1X0, kM1X1}) {
      SCOPED_TRACE(testing::Message() << int(c.step) << " " << w);
      start();
      fx_.wram8(0x7E0011, 0x06);
      fx_.wram8(0x7E00B0, c.step);
      fx_.wram8(0x7E012D, 0x00);
      Writes want;
      want.byte(0x7E00B0, uint8_t(c.step - 1));
      if (c.ends) want.byte(0x7E0011, 0x07);
      const auto expected = want.changes(fx_);
      fx_.call(kCountdown, w);
      fx_.expect_wram_changes(expected);
      EXPECT_EQ(fx_.wram8(0x7E012D), c.ends ? 0x09 : 0x00);
    }
  }
}

TEST(VevavivWarpCode, SetUpStepsMatchTheInterpreter) {
  GameFixture fx;
  add_code(fx);
  fx.start(kRows, kRowCount);
  struct Run {
    uint32_t pc;
    GameWidth w;
    uint8_t step;
  } runs[] = {{kSongBank, kM1X0, 0},   {kSongBank, kM1X1, 0},  {kWarpStart, kM1X1, 0},
              {kWindow, kM0X0, 0},     {kWindow, kM0X1, 0},    {kWindow, kM1X0, 0},
              {kWindow, kM1X1, 0},     {kCountdown, kM1X0, 1}, {kCountdown, kM1X1, 1},
              {kCountdown, kM1X1, 5}};
  for (const Run &r : runs) {
    SCOPED_TRACE(testing::Message() << std::hex << r.pc << " " << r.w << " " << int(r.step));
    const auto set_up = [&r](GameFixture &f) {
      f.wram8(0x7E0010, 0x07);
      f.wram8(0x7E00B0, r.step);
      f.wram_bytes(0x7E011A, {0x11, 0x12, 0x13, 0x14});
      f.cpu().A = 0x1234;
      f.cpu().X = 0x00F0;
      f.cpu().Y = 0x0042;
    };
    EXPECT_EQ(fx.compare_with_interpreter(r.pc, r.w, set_up), "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
  }
}

// The cutscene bytes the return clears, set non-zero first.
void set_cutscene_bytes(GameFixture &fx) {
  fx.wram8(0x7E037B, 0x01);
  fx.wram8(0x7E003C, 0x90);
  fx.wram8(0x7E003A, 0x80);
  fx.wram8(0x7E03EF, 0x02);
  fx.wram8(0x7E02E4, 0x01);
}
Writes &cutscene_cleared(Writes &w) {
  return w.byte(0x7E037B, 0).byte(0x7E003C, 0).byte(0x7E003A, 0).byte(0x7E03EF, 0).byte(
      0x7E02E4, 0);
}

// The last step hands over to the overworld: music 9 with the item at
// $7E:F357 (any value), 4 without; bit 5 of area $1B's flag byte is set and
// its other bits kept.
TEST_F(VevavivWarp, ReturnHandsOverToTheOverworldWhenTheCountdownEnds) {
  struct Case {
    uint8_t item, flags;
    uint8_t music;
  } cases[] = {{0x01, 0x41, 0x09}, {0xFF, 0x00, 0x09}, {0x00, 0x41, 0x04}, {0x00, 0xFF, 0x04}};
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.item) << " " << int(c.flags));
    start();
    set_cutscene_bytes(fx_);
    fx_.wram8(0x7E00B0, 0x01);
    fx_.wram8(0x7E0010, 0x15);
    fx_.wram8(0x7E0011, 0x0B);
    fx_.wram8(0x7E0200, 0x03);
    fx_.wram8(0x7E0710, 0x01);
    fx_.wram16(0x7E040C, 0x0004);
    fx_.wram16(0x7E00E6, 0x1234);
    fx_.wram8(0x7EF29B, c.flags);
    fx_.wram8(0x7EF357, c.item);
    fx_.wram8(0x7EF3C7, 0x05);
    fx_.wram8(0x7E012C, 0x00);
    Writes want;
    cutscene_cleared(want)
        .byte(0x7E00B0, 0x00)
        .byte(0x7E0010, 0x09)
        .byte(0x7E0011, 0x00)
        .byte(0x7E0200, 0x00)
        .byte(0x7E0710, 0x00)
        .byte(0x7E040C, 0xFF)
        .byte(0x7E00E6, 0x00)
        .byte(0x7EF29B, uint8_t(c.flags | 0x20))
        .byte(0x7EF3C7, 0x06)
        .log({kTerminateAncillae, kSongList});
    const auto expected = want.changes(fx_);
    fx_.call(kReturn, kM1X1);
    fx_.expect_wram_changes(expected);
    EXPECT_EQ(fx_.wram8(0x7E012C), c.music);
  }
}

TEST_F(VevavivWarp, ReturnOnlyCountsWhileTheCountdownRuns) {
  for (uint8_t step : {0x02, 0x00}) {
    SCOPED_TRACE(int(step));
    start();
    set_cutscene_bytes(fx_);
    fx_.wram8(0x7E00B0, step);
    fx_.wram8(0x7E0010, 0x15);
    fx_.call(kReturn, kM1X1);
    fx_.expect_wram_changes({{0x7E00B0, uint8_t(step - 1)}});
  }
}

// Only in module $15: the overworld from the dungeon exit, animated sheets
// from $5A, then the cutscene bytes; the run-on returns to this caller.
TEST_F(VevavivWarp, PyramidTargetActsOnlyInTheWarpModule) {
  for (uint8_t module : {0x15, 0x14, 0x07}) {
    SCOPED_TRACE(int(module));
    start();
    set_cutscene_bytes(fx_);
    fx_.wram8(0x7E0010, module);
    Writes want;
    if (module == 0x15) {
      cutscene_cleared(want).byte(0x7E1F40, 0x5A).log(
          {kLoadFromDungeon, kAnimatedTiles, kTerminateAncillae});
    }
    const auto expected = want.changes(fx_);
    fx_.call(kPyramid, kM1X1, GameFixture::Via::Jsl);
    fx_.expect_wram_changes(expected);
  }
}

TEST_F(VevavivWarp, ResetEndsTheAncillaeAndClearsTheCutsceneBytes) {
  start();
  set_cutscene_bytes(fx_);
  Writes want;
  const auto expected = cutscene_cleared(want).log({kTerminateAncillae}).changes(fx_);
  fx_.call(kResetCutscene, kM1X1, GameFixture::Via::Jsl);
  fx_.expect_wram_changes(expected);
}

TEST(VevavivWarpCode, ReturnStepsMatchTheInterpreter) {
  GameFixture fx;
  add_code(fx);
  fx.start(kRows, kRowCount);
  struct Run {
    uint32_t pc;
    GameFixture::Via via;
    uint8_t module, step, item;
  } runs[] = {
      {kReturn, GameFixture::Via::Jsr, 0x15, 0x01, 0x00},
      {kReturn, GameFixture::Via::Jsr, 0x15, 0x01, 0x03},
      {kReturn, GameFixture::Via::Jsr, 0x15, 0x04, 0x03},
      {kPyramid, GameFixture::Via::Jsl, 0x15, 0x00, 0x00},
      {kPyramid, GameFixture::Via::Jsl, 0x09, 0x00, 0x00},
      {kResetCutscene, GameFixture::Via::Jsl, 0x15, 0x00, 0x00},
  };
  for (const Run &r : runs) {
    SCOPED_TRACE(testing::Message() << std::hex << r.pc << " " << int(r.module) << " "
                                    << int(r.step) << " " << int(r.item));
    const auto set_up = [&r](GameFixture &f) {
      set_cutscene_bytes(f);
      f.wram8(0x7E0010, r.module);
      f.wram8(0x7E00B0, r.step);
      f.wram8(0x7EF357, r.item);
      f.wram8(0x7EF29B, 0x41);
      f.cpu().A = 0x00AA;
      f.cpu().X = 0x0011;
      f.cpu().Y = 0x0022;
    };
    EXPECT_EQ(fx.compare_with_interpreter(r.pc, kM1X1, set_up, r.via), "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
  }
}

}  // namespace
