// The steps of the daduzode-room sequence: player reset and music fade-out,
// mosaic and palette fades, the room's tile sets and palettes, the walk up the
// screen, the polyhedron frames with the player's approach, the white flash
// and the final fade to the credits; against stand-in callees that log their
// calls and against the interpreter running the same instructions.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/asm816.h"
#include "support/callee_log.h"
#include "support/game_fixture.h"

int bank_02_A021_M0X0(CpuState *cpu);
int bank_02_A021_M0X1(CpuState *cpu);
int bank_02_A021_M1X0(CpuState *cpu);
int bank_02_A021_M1X1(CpuState *cpu);
int bank_02_A02F_M1X1(CpuState *cpu);
int bank_02_A065_M1X1(CpuState *cpu);
int bank_02_A0CD_M1X0(CpuState *cpu);
int bank_02_A0CD_M1X1(CpuState *cpu);
int bank_02_A0E4_M1X1(CpuState *cpu);
int bank_02_A137_M1X1(CpuState *cpu);
int bank_02_A151_M1X1(CpuState *cpu);
int bank_02_A164_M1X1(CpuState *cpu);
int bank_02_A173_M1X1(CpuState *cpu);
int bank_02_A186_M1X0(CpuState *cpu);
int bank_02_A186_M1X1(CpuState *cpu);
int bank_02_A2A0_M1X0(CpuState *cpu);
int bank_02_A2A0_M1X1(CpuState *cpu);

namespace {

using callee_log::Ret;
using callee_log::stub;
using callee_log::Writes;
using Changes = std::vector<std::pair<uint32_t, uint8_t>>;

const DispatchEntry kRows[] = {
    {0x02A021, {bank_02_A021_M0X0, bank_02_A021_M0X1, bank_02_A021_M1X0, bank_02_A021_M1X1}, 0},
    {0x02A02F, {nullptr, nullptr, nullptr, bank_02_A02F_M1X1}, 0},
    {0x02A065, {nullptr, nullptr, nullptr, bank_02_A065_M1X1}, 0},
    {0x02A0CD, {nullptr, nullptr, bank_02_A0CD_M1X0, bank_02_A0CD_M1X1}, 0},
    {0x02A0E4, {nullptr, nullptr, nullptr, bank_02_A0E4_M1X1}, 0},
    {0x02A137, {nullptr, nullptr, nullptr, bank_02_A137_M1X1}, 0},
    {0x02A151, {nullptr, nullptr, nullptr, bank_02_A151_M1X1}, 0},
    {0x02A164, {nullptr, nullptr, nullptr, bank_02_A164_M1X1}, 0},
    {0x02A173, {nullptr, nullptr, nullptr, bank_02_A173_M1X1}, 0},
    {0x02A186, {nullptr, nullptr, bank_02_A186_M1X0, bank_02_A186_M1X1}, 0},
    {0x02A2A0, {nullptr, nullptr, bank_02_A2A0_M1X0, bank_02_A2A0_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

constexpr uint32_t kResetAndFade = 0x02A021, kMosaicFade = 0x02A02F, kTilesets = 0x02A065,
                   kWalkUp = 0x02A0CD, kMosaicOut = 0x02A0E4, kPolyEnd = 0x02A137,
                   kApproach = 0x02A151, kSwordFlash = 0x02A164, kWhiteFlash = 0x02A173,
                   kToCredits = 0x02A186;

// $02:A021-$02:A034.
const char *kResetSource = R"(
        JSL $07F1A3
        STZ $66
        LDA #$F1
        STA $012C
        JMP $8CA9
mosaic: JSR $C2E4
        JMP $A2A0
)";

// $02:A065-$02:A088.
const char *kTilesetsSource = R"(
        LDA #$24
        STA $0AA1
        LDA #$7D
        STA $0AA3
        LDA #$51
        STA $0AA2
        JSL $00E19B
        LDX #$04
        JSR $C6AD
        LDA #$0E
        JSL $0ED5A8
        JSR $C6EB
        INC $B0
        RTS
)";

// $02:A0CD-$02:A0FF.
const char *kWalkSource = R"(
        LDA #$08
        STA $67
        STA $26
        STZ $2F
        LDA $20
        CMP #$C0
        BCS walking
        STZ $67
        STZ $26
        STZ $2E
        INC $B0
walking:
        RTS
mosaic_out:
        LDA $7EC007
        LSR A
        BCS registers
        LDA $7EC011
        BEQ registers
        SEC
        SBC #$10
        STA $7EC011
registers:
        JSR $C2F6
        JSL $00E914
        RTS
)";

// $02:A137-$02:A1A3.
const char *kPolySource = R"(
        JSL $0CCAB1
        LDA $B0
        CMP #$0B
        BNE poly_done
        LDA #$21
        STA $012C
        LDA #$19
        STA $10
        STZ $67
        STZ $26
        INC $11
poly_done:
        RTS
approach:
        JSL $0CCAB1
        JSL $07F49C
        LDA $B0
        CMP #$0C
        BNE approach_done
        STZ $67
        STZ $26
approach_done:
        RTS
sword:  JSL $0CCAB1
        DEC $C8
        BNE sword_done
        JSL $0EF404
        INC $11
sword_done:
        RTS
white:  JSL $0CCAB1
        JSL $00EF8A
        LDA $7EC009
        CMP #$FF
        BNE white_done
        INC $B0
white_done:
        RTS
credits:
        DEC $13
        BNE credits_done
        LDA #$1A
        STA $10
        STZ $11
        STZ $B0
        LDA #$FF
        STA $0128
        STZ $012A
        STZ $1F0C
        LDA #$00
        STA $7EF3CA
credits_done:
        RTS
)";

enum : uint8_t {
  kResetProperties = 1,
  kTransitionReset,
  kConditionalMosaic,
  kFadeStep,
  kInitTilesets,
  kAreaPalettes,
  kLoadPalettes,
  kPaletteCache,
  kMosaicRegisters,
  kPolyhedral,
  kApproachStep,
  kSwordPalette,
  kWhiteFlashStep,
};

void add_code(GameFixture &fx) {
  fx.code(kResetAndFade, kResetSource);
  fx.code(kTilesets, kTilesetsSource);
  fx.code(kWalkUp, kWalkSource);
  fx.code(kPolyEnd, kPolySource);
  fx.code(0x02A2A0, "JSL $00E914\nRTS");
  // The player reset leaves an 8-bit accumulator; the transition reset clears
  // the interface byte, advances the step and leaves 8-bit registers.
  fx.code(0x07F1A3, "SEP #$20\n" + stub(kResetProperties, Ret::Rtl));
  fx.code(0x028CA9, "STZ $0200\nINC $B0\nSEP #$30\n" + stub(kTransitionReset, Ret::Rts));
  // ($02:C2E4 lies 18 bytes before $02:C2F6: its stand-in goes on elsewhere.)
  fx.code(0x02C2E4, "JMP $F000");
  fx.code(0x02F000, stub(kConditionalMosaic, Ret::Rts));
  fx.code(0x00E914, stub(kFadeStep, Ret::Rtl));
  fx.code(0x00E19B, stub(kInitTilesets, Ret::Rtl));
  fx.code(0x02C6AD, stub(kAreaPalettes, Ret::Rts, "STX $1F20\n"));
  fx.code(0x0ED5A8, stub(kLoadPalettes, Ret::Rtl, "STA $1F21\n"));
  fx.code(0x02C6EB, stub(kPaletteCache, Ret::Rts));
  fx.code(0x02C2F6, stub(kMosaicRegisters, Ret::Rts, "STA $1F22\n"));
  fx.code(0x0CCAB1, stub(kPolyhedral, Ret::Rtl));
  // Both advance the step themselves, as the services do.
  fx.code(0x07F49C, stub(kApproachStep, Ret::Rtl, "INC $B0\n"));
  fx.code(0x0EF404, stub(kSwordPalette, Ret::Rtl, "INC $B0\n"));
  // The flash step sets its target from $1F30, which the test chooses.
  fx.code(0x00EF8A, stub(kWhiteFlashStep, Ret::Rtl, "LDA $1F30\nSTA $7EC009\n"));
}

TEST(DaduzodeRoomCode, AssembledLayoutMeetsTheRoutineAddresses) {
  Asm816 reset(kResetAndFade);
  ASSERT_TRUE(reset.assemble(kResetSource) && reset.finish()) << reset.error();
  EXPECT_EQ(reset.label("mosaic"), kMosaicFade);
  EXPECT_EQ(reset.pc(), 0x02A035u);
  Asm816 tilesets(kTilesets);
  ASSERT_TRUE(tilesets.assemble(kTilesetsSource) && tilesets.finish()) << tilesets.error();
  EXPECT_EQ(tilesets.pc(), 0x02A089u);
  Asm816 walk(kWalkUp);
  ASSERT_TRUE(walk.assemble(kWalkSource) && walk.finish()) << walk.error();
  EXPECT_EQ(walk.label("mosaic_out"), kMosaicOut);
  EXPECT_EQ(walk.label("registers"), 0x02A0F8u);
  EXPECT_EQ(walk.pc(), 0x02A100u);
  Asm816 poly(kPolyEnd);
  ASSERT_TRUE(poly.assemble(kPolySource) && poly.finish()) << poly.error();
  EXPECT_EQ(poly.label("approach"), kApproach);
  EXPECT_EQ(poly.label("sword"), kSwordFlash);
  EXPECT_EQ(poly.label("white"), kWhiteFlash);
  EXPECT_EQ(poly.label("credits"), kToCredits);
  EXPECT_LE(poly.pc(), 0x02A1B1u);
}

class DaduzodeRoom : public ::testing::Test {
 protected:
  void SetUp() override { add_code(fx_); }
  void start() { fx_.start(kRows, kRowCount); }
  // Runs pc at width w and checks the exact work-RAM changes.
  void run(uint32_t pc, GameWidth w, const Writes &want) {
    ASSERT_TRUE(fx_.has_native(pc, w));
    const Changes expected = want.changes(fx_);
    fx_.call(pc, w);
    fx_.expect_wram_changes(expected);
  }
  GameFixture fx_;
};

// The push direction is cleared as a byte in every entry width (the player
// reset leaves an 8-bit accumulator); the transition reset ends the step.
TEST_F(DaduzodeRoom, ResetStepClearsThePushAndFadesTheMusicOut) {
  for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
    SCOPED_TRACE(w);
    start();
    fx_.wram8(0x7E0066, 0x04);
    fx_.wram8(0x7E0067, 0x55);
    fx_.wram8(0x7E0200, 0x02);
    fx_.wram8(0x7E00B0, 0x00);
    fx_.wram8(0x7E012C, 0x00);
    run(kResetAndFade, w,
        Writes()
            .byte(0x7E0066, 0x00)
            .byte(0x7E0200, 0x00)
            .byte(0x7E00B0, 0x01)
            .log({kResetProperties, kTransitionReset}));
    EXPECT_EQ(fx_.wram8(0x7E012C), 0xF1);
  }
}

TEST_F(DaduzodeRoom, MosaicStepRunsTheMosaicControlThenOneFadeStep) {
  start();
  run(kMosaicFade, kM1X1, Writes().log({kConditionalMosaic, kFadeStep}));
}

TEST_F(DaduzodeRoom, TilesetStepSetsTheSelectorsAndLoadsThePalettes) {
  start();
  fx_.wram8(0x7E00B0, 0x03);
  run(kTilesets, kM1X1,
      Writes()
          .byte(0x7E0AA1, 0x24)
          .byte(0x7E0AA2, 0x51)
          .byte(0x7E0AA3, 0x7D)
          .byte(0x7E1F20, 0x04)
          .byte(0x7E1F21, 0x0E)
          .byte(0x7E00B0, 0x04)
          .log({kInitTilesets, kAreaPalettes, kLoadPalettes, kPaletteCache}));
}

// Only the low byte of player_y counts: $01B0 stops the walk, $00C0 goes on.
TEST_F(DaduzodeRoom, WalkUpStopsBelowLineC0) {
  struct Case {
    uint16_t y;
    bool stops;
  } cases[] = {{0x01B0, true}, {0x00BF, true}, {0x0000, true}, {0x00C0, false}, {0x00FF, false}};
  for (const Case &c : cases) {
    for (GameWidth w : {kM1X0, kM1X1}) {
      SCOPED_TRACE(testing::Message() << std::hex << c.y << " " << w);
      start();
      fx_.wram16(0x7E0020, c.y);
      fx_.wram8(0x7E002E, 0x05);
      fx_.wram8(0x7E002F, 0x04);
      fx_.wram8(0x7E00B0, 0x06);
      Writes want;
      want.byte(0x7E002F, 0x00);
      if (c.stops) {
        want.byte(0x7E002E, 0x00).byte(0x7E00B0, 0x07);
      } else {
        want.byte(0x7E0067, 0x08).byte(0x7E0026, 0x08);
      }
      run(kWalkUp, w, want);
    }
  }
}

// The mosaic level drops by $10 on even fade steps when it is non-zero; both
// calls follow in every case, the first with what the steps left in A.
TEST_F(DaduzodeRoom, MosaicFadeOutLowersTheLevelOnEvenSteps) {
  struct Case {
    uint8_t step, level, level_after, a_at_call;
  } cases[] = {
      {0x02, 0x40, 0x30, 0x30},
      {0x04, 0x08, 0xF8, 0xF8},
      {0x03, 0x40, 0x40, 0x01},
      {0x06, 0x00, 0x00, 0x00},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.step) << " " << int(c.level));
    start();
    fx_.wram8(0x7EC007, c.step);
    fx_.wram8(0x7EC011, c.level);
    run(kMosaicOut, kM1X1,
        Writes()
            .byte(0x7EC011, c.level_after)
            .byte(0x7E1F22, c.a_at_call)
            .log({kMosaicRegisters, kFadeStep}));
  }
}

TEST_F(DaduzodeRoom, PolyhedronStepHandsOverToModule19AtStepB) {
  for (uint8_t step : {0x0B, 0x0A, 0x0C}) {
    SCOPED_TRACE(int(step));
    start();
    fx_.wram8(0x7E00B0, step);
    fx_.wram8(0x7E0010, 0x07);
    fx_.wram8(0x7E0011, 0x04);
    fx_.wram8(0x7E0067, 0x08);
    fx_.wram8(0x7E0026, 0x08);
    fx_.wram8(0x7E012C, 0x00);
    Writes want;
    want.log({kPolyhedral});
    if (step == 0x0B)
      want.byte(0x7E0010, 0x19).byte(0x7E0011, 0x05).byte(0x7E0067, 0).byte(0x7E0026, 0);
    run(kPolyEnd, kM1X1, want);
    EXPECT_EQ(fx_.wram8(0x7E012C), step == 0x0B ? 0x21 : 0x00);
  }
}

// The approach advances the step itself; the walk stops when that makes $0C.
TEST_F(DaduzodeRoom, ApproachStopsTheWalkAtStepC) {
  struct Case {
    uint8_t step;
    bool stops;
  } cases[] = {{0x0B, true}, {0x0A, false}, {0x0C, false}};
  for (const Case &c : cases) {
    SCOPED_TRACE(int(c.step));
    start();
    fx_.wram8(0x7E00B0, c.step);
    fx_.wram8(0x7E0067, 0x08);
    fx_.wram8(0x7E0026, 0x04);
    Writes want;
    want.byte(0x7E00B0, uint8_t(c.step + 1)).log({kPolyhedral, kApproachStep});
    if (c.stops) want.byte(0x7E0067, 0).byte(0x7E0026, 0);
    run(kApproach, kM1X1, want);
  }
}

TEST_F(DaduzodeRoom, SwordFlashStartsWhenTheCountdownEnds) {
  struct Case {
    uint8_t countdown;
    bool starts;
  } cases[] = {{0x01, true}, {0x05, false}, {0x00, false}};
  for (const Case &c : cases) {
    SCOPED_TRACE(int(c.countdown));
    start();
    fx_.wram8(0x7E00C8, c.countdown);
    fx_.wram8(0x7E0011, 0x06);
    fx_.wram8(0x7E00B0, 0x02);
    Writes want;
    want.byte(0x7E00C8, uint8_t(c.countdown - 1));
    if (c.starts)
      want.byte(0x7E0011, 0x07).byte(0x7E00B0, 0x03).log({kPolyhedral, kSwordPalette});
    else
      want.log({kPolyhedral});
    run(kSwordFlash, kM1X1, want);
  }
}

TEST_F(DaduzodeRoom, WhiteFlashMovesOnOnceTheTargetIsFF) {
  for (uint8_t target : {0xFF, 0xFE, 0x00}) {
    SCOPED_TRACE(int(target));
    start();
    fx_.wram8(0x7E1F30, target);
    fx_.wram8(0x7EC009, 0x01);
    fx_.wram8(0x7E00B0, 0x08);
    Writes want;
    want.byte(0x7EC009, target).log({kPolyhedral, kWhiteFlashStep});
    if (target == 0xFF) want.byte(0x7E00B0, 0x09);
    run(kWhiteFlash, kM1X1, want);
  }
}

TEST_F(DaduzodeRoom, FinalFadeHandsOverToTheCreditsAtBrightnessZero) {
  struct Case {
    uint8_t brightness;
    bool ends;
  } cases[] = {{0x01, true}, {0x0F, false}, {0x00, false}};
  for (const Case &c : cases) {
    for (GameWidth w : {kM1X0, kM1X1}) {
      SCOPED_TRACE(testing::Message() << int(c.brightness) << " " << w);
      start();
      fx_.wram8(0x7E0013, c.brightness);
      fx_.wram8(0x7E0010, 0x19);
      fx_.wram8(0x7E0011, 0x0A);
      fx_.wram8(0x7E00B0, 0x03);
      fx_.wram8(0x7E0128, 0x00);
      fx_.wram8(0x7E012A, 0x01);
      fx_.wram8(0x7E1F0C, 0x01);
      fx_.wram8(0x7EF3CA, 0x40);
      Writes want;
      want.byte(0x7E0013, uint8_t(c.brightness - 1));
      if (c.ends) {
        want.byte(0x7E0010, 0x1A)
            .byte(0x7E0011, 0x00)
            .byte(0x7E00B0, 0x00)
            .byte(0x7E1F0C, 0x00)
            .byte(0x7EF3CA, 0x00);
      }
      run(kToCredits, w, want);
      // $0128 and $012A lie in the stack page, which the diff leaves out.
      EXPECT_EQ(fx_.wram8(0x7E0128), c.ends ? 0xFF : 0x00);
      EXPECT_EQ(fx_.wram8(0x7E012A), c.ends ? 0x00 : 0x01);
    }
  }
}

TEST(DaduzodeRoomCode, NativeMatchesTheInterpreter) {
  GameFixture fx;
  add_code(fx);
  fx.start(kRows, kRowCount);
  struct Run {
    uint32_t pc;
    GameWidth w;
    uint8_t value;  // the step, countdown, brightness or fade step the routine tests
  } runs[] = {
      {kResetAndFade, kM0X0, 0}, {kResetAndFade, kM0X1, 0}, {kResetAndFade, kM1X0, 0},
      {kResetAndFade, kM1X1, 0}, {kMosaicFade, kM1X1, 0},   {kTilesets, kM1X1, 0},
      {kWalkUp, kM1X0, 0xB0},    {kWalkUp, kM1X1, 0xC0},    {kMosaicOut, kM1X1, 0x02},
      {kMosaicOut, kM1X1, 0x03}, {kPolyEnd, kM1X1, 0x0B},   {kPolyEnd, kM1X1, 0x02},
      {kApproach, kM1X1, 0x0B},  {kApproach, kM1X1, 0x05},  {kSwordFlash, kM1X1, 0x01},
      {kSwordFlash, kM1X1, 0x00}, {kWhiteFlash, kM1X1, 0xFF}, {kWhiteFlash, kM1X1, 0x10},
      {kToCredits, kM1X0, 0x01}, {kToCredits, kM1X1, 0x01}, {kToCredits, kM1X1, 0x07},
  };
  for (const Run &r : runs) {
    SCOPED_TRACE(testing::Message() << std::hex << r.pc << " " << r.w << " " << int(r.value));
    const auto set_up = [&r](GameFixture &f) {
      for (uint32_t a : {0x7E00B0u, 0x7E00C8u, 0x7E0013u, 0x7E0020u, 0x7EC007u, 0x7E1F30u})
        f.wram8(a, r.value);
      f.wram8(0x7EC011, 0x50);
      f.wram8(0x7E0066, 0x02);
      f.wram8(0x7E0067, 0x08);
      f.cpu().A = 0x1234;
      f.cpu().X = 0x0056;
      f.cpu().Y = 0x0078;
    };
    EXPECT_EQ(fx.compare_with_interpreter(r.pc, r.w, set_up), "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
  }
}

}  // namespace
