// The native steps of the whirlpool sequence: the start, the palette filter
// steps (the red and green restore at double speed), the transition-graphics
// steps that keep the submodule, the palette and sprite reload and the end
// with the area's music; against logging stand-in callees and the interpreter
// running the same instructions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/asm816.h"
#include "support/callee_log.h"
#include "support/game_fixture.h"

int bank_02_B432_M1X0(CpuState *cpu);
int bank_02_B432_M1X1(CpuState *cpu);
int bank_02_B44C_M0X0(CpuState *cpu);
int bank_02_B44C_M0X1(CpuState *cpu);
int bank_02_B44C_M1X0(CpuState *cpu);
int bank_02_B44C_M1X1(CpuState *cpu);
int bank_02_B451_M0X0(CpuState *cpu);
int bank_02_B451_M0X1(CpuState *cpu);
int bank_02_B451_M1X0(CpuState *cpu);
int bank_02_B451_M1X1(CpuState *cpu);
int bank_02_B456_M1X1(CpuState *cpu);
int bank_02_B45F_M0X0(CpuState *cpu);
int bank_02_B45F_M0X1(CpuState *cpu);
int bank_02_B45F_M1X0(CpuState *cpu);
int bank_02_B45F_M1X1(CpuState *cpu);
int bank_02_B48A_M1X0(CpuState *cpu);
int bank_02_B48A_M1X1(CpuState *cpu);
int bank_02_B49A_M1X0(CpuState *cpu);
int bank_02_B49A_M1X1(CpuState *cpu);
int bank_02_B49F_M1X0(CpuState *cpu);
int bank_02_B49F_M1X1(CpuState *cpu);
int bank_02_B4AE_M0X1(CpuState *cpu);
int bank_02_B4AE_M1X1(CpuState *cpu);
int bank_02_B4EF_M1X0(CpuState *cpu);
int bank_02_B4EF_M1X1(CpuState *cpu);

namespace {

using callee_log::Ret;
using callee_log::stub;
using callee_log::Writes;

const DispatchEntry kRows[] = {
    {0x02B432, {nullptr, nullptr, bank_02_B432_M1X0, bank_02_B432_M1X1}, 0},
    {0x02B44C, {bank_02_B44C_M0X0, bank_02_B44C_M0X1, bank_02_B44C_M1X0, bank_02_B44C_M1X1}, 0},
    {0x02B451, {bank_02_B451_M0X0, bank_02_B451_M0X1, bank_02_B451_M1X0, bank_02_B451_M1X1}, 0},
    {0x02B456, {nullptr, nullptr, nullptr, bank_02_B456_M1X1}, 0},
    {0x02B45F, {bank_02_B45F_M0X0, bank_02_B45F_M0X1, bank_02_B45F_M1X0, bank_02_B45F_M1X1}, 0},
    {0x02B48A, {nullptr, nullptr, bank_02_B48A_M1X0, bank_02_B48A_M1X1}, 0},
    {0x02B49A, {nullptr, nullptr, bank_02_B49A_M1X0, bank_02_B49A_M1X1}, 0},
    {0x02B49F, {nullptr, nullptr, bank_02_B49F_M1X0, bank_02_B49F_M1X1}, 0},
    {0x02B4AE, {nullptr, bank_02_B4AE_M0X1, nullptr, bank_02_B4AE_M1X1}, 0},
    {0x02B4EF, {nullptr, nullptr, bank_02_B4EF_M1X0, bank_02_B4EF_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

constexpr uint32_t kStart = 0x02B432, kBlue = 0x02B44C, kIsolate = 0x02B451,
                   kRestoreBlue = 0x02B456, kRedGreen = 0x02B45F, kUploadSelect = 0x02B48A,
                   kAuxGfx = 0x02B49A, kFinishGfx = 0x02B49F, kPalettes = 0x02B4AE, kEnd = 0x02B4EF;

// $02:B432-$02:B46D.
const char *kFilterStepsSource = R"(
        LDA #$34
        STA $012E
        LDA #$05
        STA $012D
        STZ $0200
        LDA #$00
        STA $7EC007
        STA $7EC008
        INC $B0
        RTS
blue:   JSL $00EF97
        RTS
isolate:
        JSL $00F00C
        RTS
restore_blue:
        JSL $00DEFF
        JSL $00F04A
        RTS
red_green:
        JSL $00F0C7
        LDA $7EC007
        BEQ red_green_done
        JSL $00F0C7
red_green_done:
        RTS
)";

// $02:B48A-$02:B48F.
const char *kUploadSelectSource = R"(
        LDA #$0D
        STA $17
        BRA $B4E9
)";

// $02:B49A-$02:B520.
const char *kLaterStepsSource = R"(
        JSR $AB88
        BRA keep_submodule
finish_gfx:
        JSR $ABBC
        LDA #$0F
        STA $13
        INC $0710
keep_submodule:
        DEC $11
        INC $B0
        RTS
palettes:
        STZ $0AA9
        JSL $1BEC9E
        JSL $1BED6E
        JSL $1BEC77
        JSL $1BEE52
        JSL $1BEEC7
        LDX $8A
        LDA $7EFD40,X
        STA $00
        LDA $00FD1C,X
        JSL $0ED5A8
        JSL $0ED618
        JSL $0BFE70
        JSL $00E031
        LDA #$80
        STA $9E
        LDA #$0F
        STA $13
advance:
        INC $0710
        INC $B0
        RTS
end:    LDA #$90
        STA $031F
        JSL $00D788
        LDA #$80
        STA $9B
        LDX $8A
        LDA $7F5B00,X
        LSR A
        LSR A
        LSR A
        LSR A
        STA $012D
        LDX #$02
        LDA $7EF3CA
        BEQ music
        LDX #$09
music:  STX $012C
        STZ $11
        STZ $B0
        STZ $0200
        STZ $0710
        RTS
)";

enum : uint8_t {
  kBlueFilter = 1,
  kIsolateFilter,
  kSliceUpload,
  kRestoreBlueFilter,
  kRedGreenFilter,
  kLoadAuxGfx,
  kFinishTransGfx,
  kSpriteMain,
  kSpriteEnvironment,
  kSp0L,
  kHud,
  kOwBgMain,
  kLoadPalettes,
  kBgColour,
  kFixedColour,
  kSpriteGfx,
  kReloadSheets
};

// The main sprite-palette stand-in returns with 8-bit registers, as the real
// loader does, whatever the widths it was called with. The red/green filter counts $7E:C007 up,
// wraps at 31 and advances the step; the graphics routines increment submodule_index.
void add_code(GameFixture &fx) {
  fx.code(kStart, kFilterStepsSource);
  fx.code(kUploadSelect, kUploadSelectSource);
  fx.code(kAuxGfx, kLaterStepsSource);
  fx.code(0x00EF97, stub(kBlueFilter, Ret::Rtl));
  fx.code(0x00F00C, stub(kIsolateFilter, Ret::Rtl));
  fx.code(0x00DEFF, stub(kSliceUpload, Ret::Rtl));
  fx.code(0x00F04A, stub(kRestoreBlueFilter, Ret::Rtl));
  fx.code(0x00F0C7, stub(kRedGreenFilter, Ret::Rtl,
                         "SEP #$20\nLDA $7EC007\nINC A\nCMP #$1F\nBNE keep\nINC $B0\nLDA #$00\n"
                         "keep: STA $7EC007\n"));
  fx.code(0x02AB88, stub(kLoadAuxGfx, Ret::Rts, "INC $11\n"));
  fx.code(0x02ABBC, stub(kFinishTransGfx, Ret::Rts, "INC $11\n"));
  fx.code(0x1BEC9E, stub(kSpriteMain, Ret::Rtl, "SEP #$30\n"));
  fx.code(0x1BED6E, stub(kSpriteEnvironment, Ret::Rtl));
  fx.code(0x1BEC77, stub(kSp0L, Ret::Rtl));
  fx.code(0x1BEE52, stub(kHud, Ret::Rtl));
  fx.code(0x1BEEC7, stub(kOwBgMain, Ret::Rtl));
  fx.code(0x0ED5A8, stub(kLoadPalettes, Ret::Rtl, "STA $1F46\nLDA $00\nSTA $1F47\n"));
  fx.code(0x0ED618, stub(kBgColour, Ret::Rtl));
  fx.code(0x0BFE70, stub(kFixedColour, Ret::Rtl));
  fx.code(0x00E031, stub(kSpriteGfx, Ret::Rtl));
  fx.code(0x00D788, stub(kReloadSheets, Ret::Rtl));
}

TEST(WhirlpoolStepsCode, AssembledLayoutMeetsTheRoutineAddresses) {
  Asm816 filters(kStart);
  ASSERT_TRUE(filters.assemble(kFilterStepsSource) && filters.finish()) << filters.error();
  EXPECT_EQ(filters.label("blue"), kBlue);
  EXPECT_EQ(filters.label("isolate"), kIsolate);
  EXPECT_EQ(filters.label("restore_blue"), kRestoreBlue);
  EXPECT_EQ(filters.label("red_green"), kRedGreen);
  EXPECT_EQ(filters.pc(), 0x02B46Eu);  // the interpreted step at $02:B46E follows
  Asm816 select(kUploadSelect);
  ASSERT_TRUE(select.assemble(kUploadSelectSource) && select.finish()) << select.error();
  EXPECT_EQ(select.pc(), 0x02B490u);
  Asm816 later(kAuxGfx);
  ASSERT_TRUE(later.assemble(kLaterStepsSource) && later.finish()) << later.error();
  EXPECT_EQ(later.label("finish_gfx"), kFinishGfx);
  EXPECT_EQ(later.label("keep_submodule"), 0x02B4A9u);
  EXPECT_EQ(later.label("palettes"), kPalettes);
  EXPECT_EQ(later.label("advance"), 0x02B4E9u);
  EXPECT_EQ(later.label("end"), kEnd);
  EXPECT_EQ(later.pc(), 0x02B521u);  // Overworld_Func2F follows
}

class WhirlpoolSteps : public ::testing::Test {
 protected:
  void SetUp() override {
    add_code(fx_);
    fx_.rom().put_bytes(0x00FD1C + 0x35, {0x44});
  }
  void start() {
    fx_.start(kRows, kRowCount);
    fx_.wram8(0x7E0011, 0x2E);
    fx_.wram8(0x7E00B0, 0x03);
  }
  GameFixture fx_;
};

TEST_F(WhirlpoolSteps, StartQueuesTheSoundsAndClearsTheFilterCounter) {
  for (GameWidth w : {kM1X0, kM1X1}) {
    SCOPED_TRACE(w);
    start();
    fx_.wram8(0x7E0200, 0x05);
    fx_.wram16(0x7EC007, 0x1F0E);
    fx_.wram8(0x7EC009, 0x02);
    fx_.call(kStart, w);
    fx_.expect_wram_changes(
        {{0x7E0200, 0x00}, {0x7EC007, 0x00}, {0x7EC008, 0x00}, {0x7E00B0, 0x04}});
    EXPECT_EQ(fx_.wram8(0x7E012E), 0x34);
    EXPECT_EQ(fx_.wram8(0x7E012D), 0x05);
  }
}

// The filter steps only call their filters (which advance the step).
TEST_F(WhirlpoolSteps, FilterStepsCallTheirFilters) {
  struct Case {
    uint32_t pc;
    std::vector<GameWidth> widths;
    std::vector<uint8_t> log;
  } cases[] = {
      {kBlue, {kM0X0, kM0X1, kM1X0, kM1X1}, {kBlueFilter}},
      {kIsolate, {kM0X0, kM0X1, kM1X0, kM1X1}, {kIsolateFilter}},
      {kRestoreBlue, {kM1X1}, {kSliceUpload, kRestoreBlueFilter}},
  };
  for (const Case &c : cases) {
    for (GameWidth w : c.widths) {
      SCOPED_TRACE(testing::Message() << std::hex << c.pc << " " << w);
      start();
      const auto expected = Writes().log(c.log).changes(fx_);
      fx_.call(c.pc, w);
      fx_.expect_wram_changes(expected);
    }
  }
}

// The second call happens only when the first did not complete the filter.
TEST_F(WhirlpoolSteps, RedGreenRestoreRunsTwiceUnlessTheFirstCallCompletes) {
  struct Case {
    uint8_t counter_before, counter_after, calls;
    bool advances;
  } cases[] = {
      {0x00, 0x02, 2, false}, {0x1C, 0x1E, 2, false}, {0x1D, 0x00, 2, true}, {0x1E, 0x00, 1, true}};
  for (const Case &c : cases) {
    for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
      SCOPED_TRACE(testing::Message() << int(c.counter_before) << " " << w);
      start();
      fx_.wram8(0x7EC007, c.counter_before);
      Writes want;
      want.byte(0x7EC007, c.counter_after)
          .byte(0x7E00B0, c.advances ? 0x04 : 0x03)
          .log(std::vector<uint8_t>(c.calls, kRedGreenFilter));
      const auto expected = want.changes(fx_);
      fx_.call(kRedGreen, w);
      fx_.expect_wram_changes(expected);
    }
  }
}

TEST_F(WhirlpoolSteps, UploadSelectRaisesTheSkipFlagAndAdvances) {
  for (GameWidth w : {kM1X0, kM1X1}) {
    SCOPED_TRACE(w);
    start();
    fx_.wram8(0x7E0710, 0x01);
    fx_.call(kUploadSelect, w);
    fx_.expect_wram_changes({{0x7E0017, 0x0D}, {0x7E0710, 0x02}, {0x7E00B0, 0x04}});
  }
}

// The graphics routines increment submodule_index; the steps take it back.
TEST_F(WhirlpoolSteps, GraphicsStepsKeepTheSubmodule) {
  for (GameWidth w : {kM1X0, kM1X1}) {
    SCOPED_TRACE(w);
    start();
    const auto aux_expected = Writes().byte(0x7E00B0, 0x04).log({kLoadAuxGfx}).changes(fx_);
    fx_.call(kAuxGfx, w);
    fx_.expect_wram_changes(aux_expected);
    EXPECT_EQ(fx_.wram8(0x7E0011), 0x2E);
    start();
    fx_.wram8(0x7E0710, 0x01);
    fx_.wram8(0x7E0013, 0x03);
    Writes want;
    want.byte(0x7E0013, 0x0F).byte(0x7E0710, 0x02).byte(0x7E00B0, 0x04).log({kFinishTransGfx});
    const auto expected = want.changes(fx_);
    fx_.call(kFinishGfx, w);
    fx_.expect_wram_changes(expected);
    EXPECT_EQ(fx_.wram8(0x7E0011), 0x2E);
  }
}

// With 16-bit A the first store also clears $0AAA; the loaders run in order.
TEST_F(WhirlpoolSteps, PaletteStepReloadsTheAreasPalettesAndSpriteGraphics) {
  for (GameWidth w : {kM0X1, kM1X1}) {
    SCOPED_TRACE(w);
    start();
    fx_.wram16(0x7E0AA9, 0x0707);
    fx_.wram8(0x7E008A, 0x35);
    fx_.wram8(0x7EFD40 + 0x35, 0x66);
    fx_.wram8(0x7E0710, 0x01);
    Writes want;
    want.byte(0x7E0AA9, 0x00)
        .byte(0x7E0000, 0x66)
        .byte(0x7E1F46, 0x44)
        .byte(0x7E1F47, 0x66)
        .byte(0x7E009E, 0x80)
        .byte(0x7E0013, 0x0F)
        .byte(0x7E0710, 0x02)
        .byte(0x7E00B0, 0x04)
        .log({kSpriteMain, kSpriteEnvironment, kSp0L, kHud, kOwBgMain, kLoadPalettes, kBgColour,
              kFixedColour, kSpriteGfx});
    if (w == kM0X1) want.byte(0x7E0AAA, 0x00);
    const auto expected = want.changes(fx_);
    fx_.call(kPalettes, w);
    fx_.expect_wram_changes(expected);
  }
}

// Song 2 in the first world, 9 for any non-zero world byte; the sound is the
// high nibble of the area's song byte, read with the 8-bit area number.
TEST_F(WhirlpoolSteps, EndQueuesTheAreasMusicAndEndsTheSubmodule) {
  struct Case {
    uint8_t world, song_byte, music, sound;
  } cases[] = {{0x00, 0x5A, 0x02, 0x05}, {0x40, 0xF3, 0x09, 0x0F}, {0x01, 0x07, 0x09, 0x00}};
  for (const Case &c : cases) {
    for (GameWidth w : {kM1X0, kM1X1}) {
      SCOPED_TRACE(testing::Message() << int(c.world) << " " << w);
      start();
      fx_.wram16(0x7E008A, 0x0135);
      fx_.wram8(0x7F5B35, c.song_byte);
      fx_.wram8(0x7F5C35, 0xEE);
      fx_.wram8(0x7EF3CA, c.world);
      fx_.wram8(0x7E0200, 0x05);
      fx_.wram8(0x7E0710, 0x01);
      fx_.wram8(0x7E009B, 0xC0);
      Writes want;
      want.byte(0x7E031F, 0x90)
          .byte(0x7E009B, 0x80)
          .byte(0x7E0011, 0x00)
          .byte(0x7E00B0, 0x00)
          .byte(0x7E0200, 0x00)
          .byte(0x7E0710, 0x00)
          .log({kReloadSheets});
      const auto expected = want.changes(fx_);
      fx_.call(kEnd, w);
      fx_.expect_wram_changes(expected);
      EXPECT_EQ(fx_.wram8(0x7E012D), c.sound);
      EXPECT_EQ(fx_.wram8(0x7E012C), c.music);
    }
  }
}

// The end step is compared at 8-bit index width only: with 16-bit index
// registers the game's bytes would take LDX #$02 as a three-byte instruction.
TEST(WhirlpoolStepsCode, NativeMatchesTheInterpreter) {
  GameFixture fx;
  add_code(fx);
  fx.rom().put_bytes(0x00FD1C + 0x35, {0x44});
  fx.start(kRows, kRowCount);
  struct Run {
    uint32_t pc;
    GameWidth w;
    uint8_t counter, world;
  } runs[] = {
      {kStart, kM1X0, 0x10, 0},     {kStart, kM1X1, 0x10, 0},    {kBlue, kM0X0, 0, 0},
      {kBlue, kM1X1, 0, 0},         {kIsolate, kM0X1, 0, 0},     {kIsolate, kM1X0, 0, 0},
      {kRestoreBlue, kM1X1, 0, 0},  {kRedGreen, kM0X0, 0x1D, 0}, {kRedGreen, kM0X1, 0x1E, 0},
      {kRedGreen, kM1X0, 0x05, 0},  {kRedGreen, kM1X1, 0x1E, 0}, {kUploadSelect, kM1X0, 0, 0},
      {kUploadSelect, kM1X1, 0, 0}, {kAuxGfx, kM1X0, 0, 0},      {kAuxGfx, kM1X1, 0, 0},
      {kFinishGfx, kM1X0, 0, 0},    {kFinishGfx, kM1X1, 0, 0},   {kPalettes, kM0X1, 0, 0},
      {kPalettes, kM1X1, 0, 0},     {kEnd, kM1X1, 0, 0x00},      {kEnd, kM1X1, 0, 0x40},
  };
  for (const Run &r : runs) {
    SCOPED_TRACE(testing::Message() << std::hex << r.pc << " " << r.w);
    ASSERT_TRUE(fx.has_native(r.pc, r.w));
    const auto set_up = [&r](GameFixture &f) {
      f.wram8(0x7E0011, 0x2E);
      f.wram8(0x7E00B0, 0x03);
      f.wram8(0x7E008A, 0x35);
      f.wram8(0x7EFD40 + 0x35, 0x66);
      f.wram8(0x7F5B35, 0xA7);
      f.wram8(0x7EF3CA, r.world);
      f.wram8(0x7EC007, r.counter);
      f.wram16(0x7E0AA9, 0x0707);
      f.cpu().A = 0xBEEF;
      f.cpu().Y = 0x0042;
    };
    EXPECT_EQ(fx.compare_with_interpreter(r.pc, r.w, set_up), "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
  }
}

}  // namespace
