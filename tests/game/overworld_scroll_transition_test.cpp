// The steps of the scrolling transition between two overworld areas and the
// special overworld's frame step. The callees of other subsystems are
// stand-ins run by the interpreter that count their calls in work RAM ($1F90
// up); the map-stripe builder also keeps the direction it was asked for.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/asm816.h"
#include "support/game_fixture.h"

#define DECLARE_VARIANTS(Name)    \
  int Name##_M0X0(CpuState *cpu); \
  int Name##_M0X1(CpuState *cpu); \
  int Name##_M1X0(CpuState *cpu); \
  int Name##_M1X1(CpuState *cpu);
DECLARE_VARIANTS(ScrollAndCheckForSOWExit)
int Overworld_RunScrollTransition_M1X1(CpuState *cpu);
int Module09_LoadNewSprites_M1X0(CpuState *cpu);
int Module09_LoadNewSprites_M1X1(CpuState *cpu);
int Overworld_StartScrollTransition_M0X1(CpuState *cpu);
int Overworld_StartScrollTransition_M1X1(CpuState *cpu);
int Overworld_EaseOffScrollTransition_M1X1(CpuState *cpu);

namespace {

const DispatchEntry kRows[] = {
    {0x02AB7B,
     {ScrollAndCheckForSOWExit_M0X0, ScrollAndCheckForSOWExit_M0X1, ScrollAndCheckForSOWExit_M1X0,
      ScrollAndCheckForSOWExit_M1X1},
     0},
    {0x02ABDA, {nullptr, nullptr, nullptr, Overworld_RunScrollTransition_M1X1}, 0},
    {0x02ABED, {nullptr, nullptr, Module09_LoadNewSprites_M1X0, Module09_LoadNewSprites_M1X1}, 0},
    {0x02AC27,
     {nullptr, Overworld_StartScrollTransition_M0X1, nullptr, Overworld_StartScrollTransition_M1X1},
     0},
    {0x02AC3A, {nullptr, nullptr, nullptr, Overworld_EaseOffScrollTransition_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// The routines as the console holds them, $02:AB7B and $02:ABDA on.
const char kSowCode[] = "LDA $0416\nBEQ check\nJSR $F273\ncheck:\nJSL $0EDEE3\nRTS\n";
const char kScrollCode[] =
    // $02:ABDA
    "JSL $07E6A6\nJSL $00DEFF\nJSR $C001\nAND #$0F\nBNE run_done\nJMP stripe\n"
    "run_done:\nRTS\n"
    // $02:ABED
    "sprites_step:\nLDA $0418\nCMP #$01\nBNE sprites\n"
    "REP #$20\nLDA $E8\nCLC\nADC #$0002\nSTA $E8\nLDA $20\nCLC\nADC #$0002\nSTA $20\n"
    "SEP #$20\n"
    "sprites:\nJSL $09C49D\nSTZ $04AC\nSTZ $04AD\nLDA $7EF3C5\nCMP #$02\nBCC go\n"
    "LDA $11\nCMP #$12\nBEQ go\nJSL $0BFE70\n"
    "go:\nJMP start\n"
    // $02:AC27
    "start:\nINC $11\nLDX $0410\nCPX #$04\nBCC start_done\n"
    "stripe:\nSTX $0416\nJSR $F20E\nSTZ $0416\n"
    "start_done:\nRTS\n"
    // $02:AC3A
    "ease:\nLDX $8A\nLDA $02F88D,X\nBEQ count\nLDA $0410\nSTA $0416\nJSR $F20E\nSTZ $0416\n"
    "count:\nINC $B0\nLDA $B0\nCMP #$08\nBCC ease_done\n"
    "LDX $0410\nCPX #$08\nBEQ ninth\nCPX #$02\nBNE end\n"
    "ninth:\nCMP #$09\nBCC ease_done\n"
    "end:\nSTZ $B0\nSTZ $0410\nLDX $8A\nLDA $02F88D,X\nBEQ advance\n"
    "REP #$20\nLDA $7EC172\nSTA $84\nLDA $7EC174\nSTA $86\nLDA $7EC176\nSTA $88\nSEP #$20\n"
    "advance:\nINC $11\nJSL $09ACF3\n"
    "ease_done:\nRTS\n";

void install_code(GameFixture &fx) {
  fx.code(0x02AB7B, kSowCode);
  fx.code(0x02ABDA, kScrollCode);
  fx.code(0x09C49D, "INC $1F90\nRTL");                                  // sprites
  fx.code(0x0BFE70, "INC $1F91\nRTL");                                  // fixed colour
  fx.code(0x02F20E, "SEP #$30\nLDA $0416\nSTA $1F92\nINC $1F93\nRTS");  // stripe
  fx.code(0x07E6A6, "INC $1F94\nRTL");                                  // walking
  fx.code(0x00DEFF, "INC $1F95\nRTL");                                  // upload slice
  fx.code(0x02C001, "INC $1F98\nLDA $1F96\nLDX $1F97\nRTS");            // camera step
  fx.code(0x09ACF3, "INC $1F99\nRTL");                                  // followers
  fx.code(0x02F273, "INC $1F9A\nRTS");                                  // map scroll
  fx.code(0x0EDEE3, "INC $1F9C\nRTL");                                  // exit check
}

class OverworldScrollTransition : public ::testing::Test {
 protected:
  void SetUp() override {
    install_code(fx_);
    // Areas $03 and $45 are small-screen areas.
    fx_.rom().put_bytes(0x02F88D + 0x03, {0x01});
    fx_.rom().put_bytes(0x02F88D + 0x45, {0x80});
    fx_.start(kRows, kRowCount);
  }
  void restart() { fx_.start(kRows, kRowCount); }
  uint8_t stripes() const { return fx_.wram8(0x7E1F93); }
  uint8_t stripe_direction() const { return fx_.wram8(0x7E1F92); }
  GameFixture fx_;
};

TEST(OverworldScrollTransitionLayout, RoutinesSitAtTheirAddresses) {
  Asm816 a(0x02ABDA);
  ASSERT_TRUE(a.assemble(kScrollCode)) << a.error();
  ASSERT_TRUE(a.finish()) << a.error();
  EXPECT_EQ(a.label("sprites_step"), 0x02ABEDu);
  EXPECT_EQ(a.label("start"), 0x02AC27u);
  EXPECT_EQ(a.label("stripe"), 0x02AC30u);
  EXPECT_EQ(a.label("ease"), 0x02AC3Au);
  EXPECT_EQ(a.pc(), 0x02AC8Fu);
  EXPECT_EQ(Asm816::build(kSowCode, 0x02AB7B).size(), 0x0Du);
}

// ---------------------------------------------------------------------------
// Module09_LoadNewSprites and the start step it runs on into.

struct SpritesCase {
  const char *what;
  uint8_t direction, story, submodule;
  bool shifted, fixedColour;
};
const SpritesCase kSpritesCases[] = {
    {"south", 1, 2, 0x05, true, true},           {"north", 0, 2, 0x05, false, true},
    {"east", 3, 3, 0x05, false, true},           {"story stage 1", 1, 1, 0x05, true, false},
    {"story stage 0", 2, 0, 0x05, false, false}, {"submodule $12", 1, 2, 0x12, true, false},
};

TEST_F(OverworldScrollTransition, LoadNewSpritesThenStart) {
  for (GameWidth w : {kM1X1, kM1X0}) {
    for (const SpritesCase &c : kSpritesCases) {
      SCOPED_TRACE(testing::Message() << int(w) << " " << c.what);
      restart();
      fx_.wram8(0x7E0418, c.direction);
      fx_.wram8(0x7E0410, 0x01);
      fx_.wram8(0x7EF3C5, c.story);
      fx_.wram8(0x7E0011, c.submodule);
      fx_.wram16(0x7E00E8, 0x01FF);
      fx_.wram16(0x7E0020, 0x0ABC);
      fx_.wram16(0x7E04AC, 0x1234);
      fx_.set_width(w);
      fx_.call(0x02ABED, w);
      EXPECT_EQ(fx_.wram16(0x7E00E8), c.shifted ? 0x0201 : 0x01FF);
      EXPECT_EQ(fx_.wram16(0x7E0020), c.shifted ? 0x0ABE : 0x0ABC);
      EXPECT_EQ(fx_.wram16(0x7E04AC), 0);
      EXPECT_EQ(fx_.wram8(0x7E1F90), 1) << "sprites reloaded";
      EXPECT_EQ(fx_.wram8(0x7E1F91), c.fixedColour ? 1 : 0);
      EXPECT_EQ(fx_.wram8(0x7E0011), c.submodule + 1) << "the start step ran";
    }
  }
}

TEST_F(OverworldScrollTransition, StartBuildsTheFirstStripeSouthOrNorth) {
  for (GameWidth w : {kM1X1, kM0X1}) {
    for (uint8_t bit : {0x00, 0x01, 0x02, 0x03, 0x04, 0x08, 0x10}) {
      SCOPED_TRACE(testing::Message() << int(w) << " $0410 " << int(bit));
      restart();
      fx_.wram8(0x7E0410, bit);
      fx_.wram8(0x7E0011, 0x01);
      fx_.set_width(w);
      fx_.call(0x02AC27, w);
      EXPECT_EQ(fx_.wram8(0x7E0011), 0x02);
      EXPECT_EQ(stripes(), bit >= 4 ? 1 : 0);
      EXPECT_EQ(stripe_direction(), bit >= 4 ? bit : 0);
      EXPECT_EQ(fx_.wram8(0x7E0416), 0);
    }
  }
}

TEST_F(OverworldScrollTransition, StartIncrementsTheSubmoduleWordWithASixteenBitAccumulator) {
  for (GameWidth w : {kM1X1, kM0X1}) {
    restart();
    fx_.wram16(0x7E0011, 0x00FF);
    fx_.set_width(w);
    fx_.call(0x02AC27, w);
    EXPECT_EQ(fx_.wram16(0x7E0011), w == kM0X1 ? 0x0100 : 0x0000);
  }
}

TEST_F(OverworldScrollTransition, RunBuildsAStripeWhenTheCameraStepSaysSo) {
  struct Case {
    uint8_t a, x;
    bool stripe;
  };
  const Case cases[] = {{0x10, 0x04, true},
                        {0x00, 0x08, true},
                        {0x01, 0x04, false},
                        {0x08, 0x01, false},
                        {0xF0, 0x02, true}};
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.a) << "/" << int(c.x));
    restart();
    fx_.wram8(0x7E1F96, c.a);
    fx_.wram8(0x7E1F97, c.x);
    fx_.call(0x02ABDA, kM1X1);
    EXPECT_EQ(fx_.wram8(0x7E1F94), 1);
    EXPECT_EQ(fx_.wram8(0x7E1F95), 1);
    EXPECT_EQ(fx_.wram8(0x7E1F98), 1);
    EXPECT_EQ(stripes(), c.stripe ? 1 : 0);
    EXPECT_EQ(stripe_direction(), c.stripe ? c.x : 0);
    EXPECT_EQ(fx_.wram8(0x7E0416), 0);
  }
}

// The ease-off frame by frame: how many frames it takes, and the stripes and
// map position words of the small-screen areas.
TEST_F(OverworldScrollTransition, EaseOffLastsEightOrNineFrames) {
  struct Case {
    uint8_t area, bit;
    int frames;
    bool small;
  };
  const Case cases[] = {{0x10, 0x01, 8, false}, {0x10, 0x04, 8, false}, {0x10, 0x02, 9, false},
                        {0x10, 0x08, 9, false}, {0x03, 0x08, 9, true},  {0x45, 0x01, 8, true}};
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.area) << "/" << int(c.bit));
    restart();
    fx_.wram8(0x7E008A, c.area);
    fx_.wram8(0x7E0410, c.bit);
    fx_.wram8(0x7E0011, 0x07);
    fx_.wram16(0x7EC172, 0x1111);
    fx_.wram16(0x7EC174, 0x2222);
    fx_.wram16(0x7EC176, 0x3333);
    for (int frame = 1; frame <= c.frames; frame++) {
      fx_.call(0x02AC3A, kM1X1);
      const bool last = frame == c.frames;
      EXPECT_EQ(fx_.wram8(0x7E00B0), last ? 0 : frame) << frame;
      EXPECT_EQ(fx_.wram8(0x7E0011), last ? 0x08 : 0x07) << frame;
      EXPECT_EQ(fx_.wram8(0x7E0410), last ? 0 : c.bit) << frame;
      EXPECT_EQ(fx_.wram8(0x7E1F99), last ? 1 : 0) << frame;
      EXPECT_EQ(stripes(), c.small ? frame : 0) << frame;
    }
    EXPECT_EQ(stripe_direction(), c.small ? c.bit : 0);
    EXPECT_EQ(fx_.wram8(0x7E0416), 0);
    EXPECT_EQ(fx_.wram16(0x7E0084), c.small ? 0x1111 : 0);
    EXPECT_EQ(fx_.wram16(0x7E0086), c.small ? 0x2222 : 0);
    EXPECT_EQ(fx_.wram16(0x7E0088), c.small ? 0x3333 : 0);
  }
}

TEST_F(OverworldScrollTransition, SpecialOverworldStep) {
  struct Case {
    uint16_t pending;  // the word $0416-$0417
    bool scroll8, scroll16;
  };
  const Case cases[] = {{0x0000, false, false}, {0x0004, true, true}, {0x0100, false, true}};
  for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
    for (const Case &c : cases) {
      SCOPED_TRACE(testing::Message() << int(w) << " " << c.pending);
      restart();
      fx_.wram16(0x7E0416, c.pending);
      fx_.set_width(w);
      fx_.call(0x02AB7B, w);
      const bool wide = w == kM0X0 || w == kM0X1;
      EXPECT_EQ(fx_.wram8(0x7E1F9A), (wide ? c.scroll16 : c.scroll8) ? 1 : 0);
      EXPECT_EQ(fx_.wram8(0x7E1F9C), 1) << "exit check";
    }
  }
}

TEST_F(OverworldScrollTransition, MatchesTheInterpreter) {
  struct Case {
    uint32_t pc;
    GameWidth w;
    uint8_t direction, bit, area, b0, a;
  };
  const Case cases[] = {
      {0x02ABED, kM1X1, 1, 0x04, 0x10, 0, 0},    {0x02ABED, kM1X0, 2, 0x02, 0x10, 0, 0},
      {0x02AC27, kM0X1, 0, 0x08, 0x10, 0, 0},    {0x02AC27, kM1X1, 3, 0x01, 0x10, 0, 0},
      {0x02ABDA, kM1X1, 0, 0x04, 0x10, 0, 0x20}, {0x02ABDA, kM1X1, 0, 0x04, 0x10, 0, 0x21},
      {0x02AC3A, kM1X1, 0, 0x08, 0x03, 7, 0},    {0x02AC3A, kM1X1, 0, 0x08, 0x03, 8, 0},
      {0x02AC3A, kM1X1, 0, 0x01, 0x10, 7, 0},    {0x02AC3A, kM1X1, 0, 0x02, 0x10, 1, 0},
      {0x02AB7B, kM0X0, 0, 0x00, 0x10, 0, 0},    {0x02AB7B, kM0X1, 0, 0x00, 0x10, 0, 0},
      {0x02AB7B, kM1X0, 0, 0x00, 0x10, 0, 0},    {0x02AB7B, kM1X1, 0, 0x00, 0x10, 0, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.pc << " " << int(c.w));
    const auto set_up = [&](GameFixture &f) {
      f.wram8(0x7E0418, c.direction);
      f.wram8(0x7E0410, c.bit);
      f.wram8(0x7E008A, c.area);
      f.wram8(0x7E00B0, c.b0);
      f.wram8(0x7E0011, 0x01);
      f.wram16(0x7E0416, 0x0104);
      f.wram8(0x7EF3C5, 0x02);
      f.wram8(0x7E1F96, c.a);
      f.wram8(0x7E1F97, c.bit);
      f.wram16(0x7E00E8, 0x0300);
      f.wram16(0x7EC172, 0xBEEF);
      f.set_width(c.w);
    };
    EXPECT_EQ(fx_.compare_with_interpreter(c.pc, c.w, set_up), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

}  // namespace
