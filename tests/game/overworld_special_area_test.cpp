// The steps into and out of the special overworld areas: the music fade-out,
// the screen set-up or the restore of the saved overworld, and the switches to
// the overworld load and back to the overworld; against hand-made callees and
// the interpreter running the same instructions.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/asm816.h"
#include "support/game_fixture.h"

int bank_02_AE6D_M1X1(CpuState *cpu);
int bank_02_AE86_M1X1(CpuState *cpu);
int bank_02_AEDD_M1X1(CpuState *cpu);
int bank_02_AEF9_M1X1(CpuState *cpu);

namespace {

const DispatchEntry kRows[] = {
    {0x02AE6D, {nullptr, nullptr, nullptr, bank_02_AE6D_M1X1}, 0},
    {0x02AE86, {nullptr, nullptr, nullptr, bank_02_AE86_M1X1}, 0},
    {0x02AEDD, {nullptr, nullptr, nullptr, bank_02_AEDD_M1X1}, 0},
    {0x02AEF9, {nullptr, nullptr, nullptr, bank_02_AEF9_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

constexpr uint32_t kFadeMusic = 0x02AE6D, kPrepare = 0x02AE86, kToLoad = 0x02AEDD,
                   kBack = 0x02AEF9;

// $02:AE6D-$02:AE85.
const char *kFadeMusicSource = R"(
        LDX $8A
        CPX #$80
        BEQ reset
        LDA $7F5B00,X
        AND #$0F
        CMP $0130
        BEQ reset
        LDA #$F1
        STA $012C
reset:  JMP $8CA9
)";

// $02:AE86-$02:AECD (reconstructed).
const char *kPrepareSource = R"(
        LDA #$80
        STA $13
        STZ $B0
        LDA $8A
        AND #$3F
        BNE layers
        LDA #$1E
        JSL $00D4ED
layers: LDA $040A
        BEQ restore
        LDA $10
        CMP #$0B
        BEQ restore
        LDY #$16
        LDA #$01
        STY $1C
        STA $1D
        LDA #$82
        STA $99
        LDA #$20
        STA $9A
        INC $11
        RTS
restore:
        LDA $11
        CMP #$24
        BNE advance
        JSR $E9BC
        LDA $8A
        AND #$3F
        BNE advance
        LDA #$1E
        JSL $00D4ED
advance:
        INC $11
        RTS
)";

// $02:AEDD-$02:AEE9.
const char *kToLoadSource = R"(
        LDA #$80
        STA $13
        STZ $B0
        LDA #$0A
        STA $10
        STZ $11
        RTS
)";

// $02:AEF9-$02:AF0A.
const char *kBackSource = R"(
        LDA #$80
        STA $13
        JSR $E9BC
        LDA #$09
        STA $10
        LDA #$0F
        STA $11
        STZ $B0
        RTS
)";

// Stand-ins: the transition reset clears the interface state and advances the
// step; the tile decoder counts its calls and records A; the overworld restore
// counts its calls and brings back the area saved in $1F32.
void add_code(GameFixture &fx) {
  fx.code(kFadeMusic, kFadeMusicSource);
  fx.code(kPrepare, kPrepareSource);
  fx.code(kToLoad, kToLoadSource);
  fx.code(kBack, kBackSource);
  fx.code(0x028CA9, "STZ $0200\nINC $B0\nRTS");
  fx.code(0x00D4ED, "INC $1F30\nSTA $1F31\nRTL");
  fx.code(0x02E9BC, "LDA $1F32\nSTA $8A\nINC $1F33\nRTS");
}

using Changes = std::vector<std::pair<uint32_t, uint8_t>>;

TEST(SpecialAreaCode, AssembledLayoutMeetsTheRoutineAddresses) {
  Asm816 fade(kFadeMusic);
  ASSERT_TRUE(fade.assemble(kFadeMusicSource) && fade.finish()) << fade.error();
  EXPECT_EQ(fade.label("reset"), 0x02AE83u);
  EXPECT_EQ(fade.pc(), kPrepare);
  Asm816 prepare(kPrepare);
  ASSERT_TRUE(prepare.assemble(kPrepareSource) && prepare.finish()) << prepare.error();
  EXPECT_EQ(prepare.label("layers"), 0x02AE98u);
  EXPECT_EQ(prepare.label("restore"), 0x02AEB6u);
  EXPECT_EQ(prepare.label("advance"), 0x02AECBu);
  EXPECT_LE(prepare.pc(), kToLoad);
  Asm816 to_load(kToLoad);
  ASSERT_TRUE(to_load.assemble(kToLoadSource) && to_load.finish()) << to_load.error();
  EXPECT_LE(to_load.pc(), kBack);
  Asm816 back(kBack);
  ASSERT_TRUE(back.assemble(kBackSource) && back.finish()) << back.error();
  EXPECT_EQ(back.pc(), 0x02AF0Bu);  // Overworld_LoadOverlays follows
}

class SpecialArea : public ::testing::Test {
 protected:
  void SetUp() override { add_code(fx_); }
  void start() {
    fx_.start(kRows, kRowCount);
    fx_.wram8(0x7E0010, 0x09);
  }
  GameFixture fx_;
};

// $F1 only when the area's song differs from the one playing, never in area
// $80; the reset runs in every case.
TEST_F(SpecialArea, TheMusicFadesOutOnlyForAnotherSong) {
  struct Case {
    uint8_t area, song_byte;
    bool fade;
  } cases[] = {
      {0x80, 0x35, false}, {0x81, 0x35, true}, {0x81, 0x73, false},
      {0x05, 0xF3, false}, {0x05, 0x04, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(int(c.area));
    start();
    fx_.wram8(0x7E008A, c.area);
    fx_.wram8(0x7F5B00 + c.area, c.song_byte);
    fx_.wram8(0x7E0130, 0x03);
    fx_.wram8(0x7E012C, 0xEE);  // in the stack page, which the diff leaves out
    fx_.wram8(0x7E0200, 0x07);
    fx_.wram8(0x7E00B0, 0x01);
    fx_.call(kFadeMusic, kM1X1);
    fx_.expect_wram_changes({{0x7E0200, 0x00}, {0x7E00B0, 0x02}});
    EXPECT_EQ(fx_.wram8(0x7E012C), c.fade ? 0xF1 : 0xEE);
  }
}

TEST_F(SpecialArea, PreparingTheScreen) {
  struct Case {
    const char *name;
    uint8_t area, area_byte, module, submodule, restored;
    int decodes;
    bool layers, restore;
  } cases[] = {
      {"nothing but the advance", 0x05, 0x00, 0x09, 0x10, 0, 0, false, false},
      {"first screen: tile decoded", 0x40, 0x00, 0x09, 0x10, 0, 1, false, false},
      {"area byte: layers, never the restore", 0x05, 0x01, 0x09, 0x24, 0, 0, true, false},
      {"area byte in module $0B: the restore", 0x05, 0x01, 0x0B, 0x24, 0x07, 0, false, true},
      {"restored first screen: decoded twice", 0x40, 0x00, 0x09, 0x24, 0x00, 2, false, true},
      {"restored first screen only", 0x05, 0x00, 0x0B, 0x24, 0x80, 1, false, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    start();
    fx_.wram8(0x7E0010, c.module);
    fx_.wram8(0x7E0011, c.submodule);
    fx_.wram8(0x7E008A, c.area);
    fx_.wram8(0x7E040A, c.area_byte);
    fx_.wram8(0x7E1F32, c.restored);
    fx_.wram8(0x7E00B0, 0x03);
    fx_.wram8(0x7E0013, 0x0F);
    fx_.call(kPrepare, kM1X1);
    Changes want = {{0x7E0013, 0x80}, {0x7E00B0, 0x00}, {0x7E0011, uint8_t(c.submodule + 1)}};
    if (c.decodes) {
      want.push_back({0x7E1F30, uint8_t(c.decodes)});
      want.push_back({0x7E1F31, 0x1E});
    }
    if (c.layers) {
      want.push_back({0x7E001C, 0x16});
      want.push_back({0x7E001D, 0x01});
      want.push_back({0x7E0099, 0x82});
      want.push_back({0x7E009A, 0x20});
    }
    if (c.restore) {
      want.push_back({0x7E1F33, 0x01});
      if (c.restored != c.area) want.push_back({0x7E008A, c.restored});
    }
    fx_.expect_wram_changes(want);
  }
}

TEST_F(SpecialArea, LeavingForTheOverworldLoad) {
  start();
  fx_.wram8(0x7E0011, 0x05);
  fx_.wram8(0x7E00B0, 0x02);
  fx_.call(kToLoad, kM1X1);
  fx_.expect_wram_changes(
      {{0x7E0013, 0x80}, {0x7E00B0, 0x00}, {0x7E0010, 0x0A}, {0x7E0011, 0x00}});
  EXPECT_EQ(fx_.cpu().A & 0xFF, 0x0A);
}

TEST_F(SpecialArea, BackToTheSavedOverworld) {
  start();
  fx_.wram8(0x7E0010, 0x0B);
  fx_.wram8(0x7E0011, 0x05);
  fx_.wram8(0x7E00B0, 0x02);
  fx_.wram8(0x7E008A, 0x80);
  fx_.wram8(0x7E1F32, 0x1B);
  fx_.call(kBack, kM1X1);
  fx_.expect_wram_changes({{0x7E0013, 0x80},
                           {0x7E008A, 0x1B},
                           {0x7E1F33, 0x01},
                           {0x7E0010, 0x09},
                           {0x7E0011, 0x0F},
                           {0x7E00B0, 0x00}});
  EXPECT_EQ(fx_.cpu().A & 0xFF, 0x0F);
}

TEST(SpecialAreaCode, NativeMatchesTheInterpreter) {
  GameFixture fx;
  add_code(fx);
  fx.start(kRows, kRowCount);
  struct Run {
    uint32_t pc;
    uint8_t area, song_byte, area_byte, module, submodule, restored;
  } runs[] = {
      {kFadeMusic, 0x80, 0x35, 0, 9, 0, 0},   {kFadeMusic, 0x91, 0x35, 0, 9, 0, 0},
      {kFadeMusic, 0x11, 0x03, 0, 9, 0, 0},   {kPrepare, 0x40, 0, 0, 9, 0x24, 0x00},
      {kPrepare, 0x05, 0, 1, 9, 0x24, 0x00},  {kPrepare, 0x00, 0, 1, 0x0B, 0x12, 0x00},
      {kPrepare, 0x05, 0, 1, 0x0B, 0x24, 0x3F}, {kToLoad, 0x05, 0, 0, 9, 0x05, 0},
      {kBack, 0x81, 0, 0, 0x0B, 0x05, 0x40},
  };
  for (const Run &r : runs) {
    SCOPED_TRACE(testing::Message() << std::hex << r.pc << " " << int(r.area));
    const auto set_up = [&r](GameFixture &f) {
      f.wram8(0x7E008A, r.area);
      f.wram8(0x7F5B00 + r.area, r.song_byte);
      f.wram8(0x7E0130, 0x05);
      f.wram8(0x7E040A, r.area_byte);
      f.wram8(0x7E0010, r.module);
      f.wram8(0x7E0011, r.submodule);
      f.wram8(0x7E1F32, r.restored);
      f.wram8(0x7E00B0, 0x04);
      f.cpu().A = 0x1357;
      f.cpu().X = 0x24;
      f.cpu().Y = 0x68;
    };
    EXPECT_EQ(fx.compare_with_interpreter(r.pc, kM1X1, set_up), "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
  }
}

}  // namespace
