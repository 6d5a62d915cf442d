// The whirlpool warp's four palette filters: the blue phase behind a growing
// mosaic, the isolation of blue, the blue restore with the mosaic shrinking and
// the red-green restore, each over colours 32-255 with colour 0 following
// colour 32; the frame-counter gate, the phase ends, the shadows they write,
// and the native routines against the interpreter running the same
// instructions at every entry width.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "support/asm816.h"
#include "support/game_fixture.h"

namespace {

// $00:EF97-$00:F134: blue, isolate (ending in the blue filter's counter step),
// blue restore, red-green restore.
const char *kWhirlpoolSource = R"(
        .a8
        .i8
ef97:   LDA $1A
        LSR A
        BCC effb
        PHB
        REP #$30
        PHK
        PLB
        LDX #$0040
efa4:   LDA $7EC500,X
        TAY
        AND #$7C00
        CMP #$7C00
        BEQ efb7
        TYA
        CLC
        ADC #$0400
        TAY
efb7:   TYA
        STA $7EC500,X
        INX
        INX
        CPX #$0200
        BNE efa4
        LDA $7EC540
        STA $7EC500
        PLB
        SEP #$20
        LDA $7EC007
        LSR A
        BCS efe0
        LDA $7EC011
        CLC
        ADC #$10
        STA $7EC011
efe0:   LDA $7EC007
        INC A
        STA $7EC007
        CMP #$1F
        BNE effb
        LDA #$00
        STA $7EC007
        INC $B0
        LDA #$F0
        STA $7EC011
effb:   SEP #$30
        LDA #$09
        STA $94
        LDA $7EC011
        ORA #$03
        STA $95
        INC $15
        RTL
f00c:   PHB
        REP #$30
        PHK
        PLB
        LDX #$0040
f014:   LDA $7EC500,X
        TAY
        AND #$03E0
        BEQ f024
        TYA
        SEC
        SBC #$0020
        TAY
f024:   TYA
        AND #$001F
        BEQ f030
        TYA
        SEC
        SBC #$0001
        TAY
f030:   TYA
        STA $7EC500,X
        INX
        INX
        CPX #$0200
        BNE f014
        LDA $7EC540
        STA $7EC500
        PLB
        SEP #$20
        JMP efe0
f04a:   LDA $1A
        LSR A
        BCC f0b6
        PHB
        REP #$30
        PHK
        PLB
        LDX #$0040
f057:   LDA $7EC300,X
        AND #$7C00
        STA $00
        LDA $7EC500,X
        TAY
        AND #$7C00
        CMP $00
        BEQ f072
        TYA
        SEC
        SBC #$0400
        TAY
f072:   TYA
        STA $7EC500,X
        INX
        INX
        CPX #$0200
        BNE f057
        LDA $7EC540
        STA $7EC500
        PLB
        SEP #$20
        LDA $7EC007
        LSR A
        BCS f09d
        LDA $7EC011
        BEQ f09d
        SEC
        SBC #$10
        STA $7EC011
f09d:   LDA $7EC007
        INC A
        STA $7EC007
        CMP #$1F
        BNE f0b6
        LDA #$00
        STA $7EC007
        STA $7EC011
        INC $B0
f0b6:   SEP #$30
        LDA #$09
        STA $94
        LDA $7EC011
        ORA #$03
        STA $95
        INC $15
        RTL
f0c7:   PHB
        REP #$30
        PHK
        PLB
        LDX #$0040
f0cf:   LDA $7EC300,X
        AND #$03E0
        STA $00
        LDA $7EC300,X
        AND #$001F
        STA $02
        LDA $7EC500,X
        TAY
        AND #$03E0
        CMP $00
        BEQ f0f3
        TYA
        CLC
        ADC #$0020
        TAY
f0f3:   TYA
        AND #$001F
        CMP $02
        BEQ f101
        TYA
        CLC
        ADC #$0001
        TAY
f101:   TYA
        STA $7EC500,X
        INX
        INX
        CPX #$0200
        BNE f0cf
        LDA $7EC540
        STA $7EC500
        PLB
        SEP #$20
        LDA $7EC007
        INC A
        STA $7EC007
        CMP #$1F
        BNE f12d
        LDA #$00
        STA $7EC007
        INC $B0
f12d:   SEP #$30
        INC $15
        RTL
)";

constexpr uint32_t kBlue = 0x00EF97;
constexpr uint32_t kIsolate = 0x00F00C;
constexpr uint32_t kRestoreBlue = 0x00F04A;
constexpr uint32_t kRestoreRedGreen = 0x00F0C7;

constexpr uint32_t kWork = 0x7EC500;
constexpr uint32_t kTarget = 0x7EC300;
constexpr uint32_t kStep = 0x7EC007;
constexpr uint32_t kMosaic = 0x7EC011;
constexpr uint32_t kUploadFlag = 0x7E0015;
constexpr uint32_t kFrame = 0x7E001A;
constexpr uint32_t kSubStep = 0x7E00B0;
constexpr uint32_t kBgMode = 0x7E0094;
constexpr uint32_t kMosaicShadow = 0x7E0095;

using Changes = std::vector<std::pair<uint32_t, uint8_t>>;

const GameWidth kAllWidths[] = {kM0X0, kM0X1, kM1X0, kM1X1};
const char *width_name(GameWidth w) {
  static const char *names[] = {"M0X0", "M0X1", "M1X0", "M1X1"};
  return names[w];
}

uint32_t work(int colour) {
  return kWork + 2 * uint32_t(colour);
}
uint32_t target(int colour) {
  return kTarget + 2 * uint32_t(colour);
}

// Fills colours 1-255 of both palettes with a colour the given filter leaves
// alone (colour 0 and 32 are set by the test), so the work-RAM diff shows only
// the colours a test chooses.
void fill_palettes(GameFixture &fx, uint16_t still) {
  for (int c = 1; c < 256; c++) {
    fx.wram16(work(c), still);
    fx.wram16(target(c), still);
  }
}

// Appends the bytes of a colour word that change from `before` to `after`.
void add_colour(Changes &out, int colour, uint16_t before, uint16_t after) {
  if ((before & 0xFF) != (after & 0xFF)) out.emplace_back(work(colour), uint8_t(after));
  if ((before >> 8) != (after >> 8)) out.emplace_back(work(colour) + 1, uint8_t(after >> 8));
}

struct ColourCase {
  int colour;
  uint16_t before, target, after;
};

struct FilterCase {
  const char *name;
  uint32_t entry;
  uint16_t still;  // a colour the filter leaves unchanged (also the target)
  std::vector<ColourCase> colours;
  Changes scratch;  // direct page $00-$03 from the last target (255), 0 before
};

// One step of each filter on an odd frame, counter 4 (even) and mosaic $30.
const FilterCase kFilters[] = {
    {"Blue",
     kBlue,
     0x7C00,
     {
         {32, 0x0000, 0x7C00, 0x0400},
         {33, 0x7BFF, 0x7C00, 0x7FFF},
         {100, 0xFC00, 0x7C00, 0xFC00},  // blue 31 with bit 15: kept
         {255, 0x83E0, 0x7C00, 0x87E0},  // bit 15 kept
         {5, 0x1234, 0x1234, 0x1234},    // colours 1-31 never stepped
     },
     {}},
    {"Isolate",
     kIsolate,
     0x7C00,
     {
         {32, 0x7FFF, 0x7C00, 0x7FDE},
         {33, 0x0020, 0x7C00, 0x0000},   // red 0 stays 0
         {100, 0x0001, 0x7C00, 0x0000},  // green 0 stays 0
         {255, 0x8421, 0x7C00, 0x8400},
         {31, 0x03FF, 0x03FF, 0x03FF},
     },
     {}},
    {"RestoreBlue",
     kRestoreBlue,
     0x2945,
     {
         {32, 0x7C00, 0x1000, 0x7800},
         {33, 0x0400, 0x7C00, 0x0000},   // below the target: still lowered
         {100, 0x0000, 0x0400, 0xFC00},  // from blue 0 the word wraps
         {255, 0x5555, 0x5400, 0x5555},  // blue equal: written back unchanged
         {1, 0x7C00, 0x0000, 0x7C00},
     },
     {{0x7E0001, 0x54}}},
    {"RestoreRedGreen",
     kRestoreRedGreen,
     0x2945,
     {
         {32, 0x7C00, 0x0C63, 0x7C21},
         {33, 0x001F, 0x0003, 0x0020},   // red above its target carries into green
         {100, 0x03E0, 0x0000, 0x0400},  // green above its target carries into blue
         {255, 0x0C63, 0x0C63, 0x0C63},  // equal: unchanged
         {2, 0x0000, 0x7FFF, 0x0000},
     },
     {{0x7E0000, 0x60}, {0x7E0002, 0x03}}},
};

void set_up_filter(GameFixture &fx, const FilterCase &f) {
  fill_palettes(fx, f.still);
  fx.wram16(work(0), 0x5A5A);
  for (const ColourCase &c : f.colours) {
    fx.wram16(work(c.colour), c.before);
    fx.wram16(target(c.colour), c.target);
  }
  fx.wram8(kFrame, 0x13);
  fx.wram8(kStep, 4);
  fx.wram8(kStep + 1, 0x66);  // the counter's high byte is never touched
  fx.wram8(kMosaic, 0x30);
  fx.wram8(kUploadFlag, 0x20);
  fx.wram8(kSubStep, 0x07);
  fx.wram8(kBgMode, 0x01);
  fx.wram8(kMosaicShadow, 0x00);
}

class Whirlpool : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(0x00EF97, kWhirlpoolSource);
    fx_.start();
  }
  GameFixture fx_;
};

TEST(WhirlpoolCode, AssembledLayoutMeetsTheStatedAddresses) {
  Asm816 a(0x00EF97);
  ASSERT_TRUE(a.assemble(kWhirlpoolSource) && a.finish()) << a.error();
  for (const char *label : {"efe0", "f00c", "f04a", "f0c7"})
    EXPECT_EQ(a.label(label), strtoul(label, nullptr, 16)) << label;
  EXPECT_LE(a.pc(), 0x00F135u);  // the strict background restores follow
}

// One step at every entry width: the chosen colours, colour 0 = colour 32, the
// counter, the mosaic level, the shadows and the upload flag, and nothing else.
TEST_F(Whirlpool, OneStepAtEveryWidth) {
  for (const FilterCase &f : kFilters) {
    for (GameWidth w : kAllWidths) {
      SCOPED_TRACE(std::string(f.name) + " " + width_name(w));
      fx_.start();
      set_up_filter(fx_, f);
      fx_.cpu().DB = 0x7E;
      fx_.call(f.entry, w, GameFixture::Via::Jsl);
      Changes want;
      for (const ColourCase &c : f.colours) {
        add_colour(want, c.colour, c.before, c.after);
        if (c.colour == 32) add_colour(want, 0, 0x5A5A, c.after);
      }
      want.insert(want.end(), f.scratch.begin(), f.scratch.end());
      want.emplace_back(kStep, 5);
      want.emplace_back(kUploadFlag, 0x21);
      uint8_t mosaic = 0x30;
      if (f.entry == kBlue) mosaic = 0x40;
      if (f.entry == kRestoreBlue) mosaic = 0x20;
      if (mosaic != 0x30) want.emplace_back(kMosaic, mosaic);
      if (f.entry != kRestoreRedGreen) {
        want.emplace_back(kBgMode, 0x09);
        want.emplace_back(kMosaicShadow, uint8_t(mosaic | 3));
      }
      fx_.expect_wram_changes(want);
      const CpuState &cpu = fx_.cpu();
      EXPECT_EQ(cpu.m, 1);
      EXPECT_EQ(cpu.x, 1);
      EXPECT_EQ(cpu.DB, 0x7E);
      EXPECT_EQ(cpu.X, 0x00) << "$0200 cut to 8 bits";
      EXPECT_EQ(cpu.A & 0xFF, f.entry == kRestoreRedGreen ? 5 : (mosaic | 3));
    }
  }
}

// The two blue phases act on odd frames only: on an even frame they rewrite the
// two shadows and raise the upload flag, nothing more. With a 16-bit
// accumulator the frame counter is read as a word; only bit 0 counts.
TEST_F(Whirlpool, BluePhasesWaitOnEvenFrames) {
  for (uint32_t entry : {kBlue, kRestoreBlue}) {
    for (GameWidth w : kAllWidths) {
      SCOPED_TRACE(std::string(entry == kBlue ? "Blue " : "RestoreBlue ") + width_name(w));
      fx_.start();
      set_up_filter(fx_, kFilters[entry == kBlue ? 0 : 2]);
      fx_.wram8(kFrame, 0x12);
      fx_.wram8(kFrame + 1, 0xFF);
      fx_.call(entry, w, GameFixture::Via::Jsl);
      fx_.expect_wram_changes({{kBgMode, 0x09}, {kMosaicShadow, 0x33}, {kUploadFlag, 0x21}});
      EXPECT_EQ(fx_.cpu().m, 1);
      EXPECT_EQ(fx_.cpu().x, 1);
    }
  }
}

struct PhaseEndCase {
  const char *name;
  uint32_t entry;
  uint8_t step, mosaic;         // before
  uint8_t mosaicAfter, shadow;  // after ($95 = 0 when not written)
};

// The step that brings the counter to $1F ends the phase: counter 0, sub-step
// + 1, and the mosaic level the phase leaves.
TEST_F(Whirlpool, PhaseEnds) {
  const PhaseEndCase cases[] = {
      // Counter 30 is even: the level wraps from $F0 to 0, then the end sets $F0.
      {"blue from $F0", kBlue, 0x1E, 0xF0, 0xF0, 0xF3},
      {"blue from $50", kBlue, 0x1E, 0x50, 0xF0, 0xF3},
      {"isolate", kIsolate, 0x1E, 0x20, 0xF0, 0xF3},
      {"blue restore", kRestoreBlue, 0x1E, 0x70, 0x00, 0x03},
      {"red-green restore", kRestoreRedGreen, 0x1E, 0x70, 0x70, 0x00},
  };
  for (const PhaseEndCase &c : cases) {
    for (GameWidth w : {kM0X0, kM1X1}) {
      SCOPED_TRACE(std::string(c.name) + " " + width_name(w));
      fx_.start();
      fx_.wram8(kFrame, 1);
      fx_.wram8(kStep, c.step);
      fx_.wram8(kMosaic, c.mosaic);
      fx_.wram8(kSubStep, 0xFF);
      fx_.wram8(kUploadFlag, 0xFF);
      fx_.call(c.entry, w, GameFixture::Via::Jsl);
      EXPECT_EQ(fx_.wram8(kStep), 0);
      EXPECT_EQ(fx_.wram8(kStep + 1), 0);
      EXPECT_EQ(fx_.wram8(kSubStep), 0) << "wraps from $FF";
      EXPECT_EQ(fx_.wram8(kUploadFlag), 0) << "wraps from $FF";
      EXPECT_EQ(fx_.wram8(kMosaic), c.mosaicAfter);
      EXPECT_EQ(fx_.wram8(kMosaicShadow), c.shadow);
      if (c.entry == kRestoreRedGreen) {
        EXPECT_EQ(fx_.cpu().A & 0xFF, 0);
      }
    }
  }
}

// Counter values that do not end a phase: $1F and above count on through $FF
// and 0; the blue restore leaves a mosaic level of 0 at 0 on an even step and
// lowers it on an even one only.
TEST_F(Whirlpool, CounterAndMosaicOutsideThePhaseEnd) {
  struct Case {
    const char *name;
    uint32_t entry;
    uint8_t step, mosaic, stepAfter, mosaicAfter;
  } cases[] = {
      {"blue past the end", kBlue, 0x1F, 0x10, 0x20, 0x10},
      {"blue at $FF", kBlue, 0xFF, 0x10, 0x00, 0x10},
      {"blue even step wraps $F0", kBlue, 0x00, 0xF0, 0x01, 0x00},
      {"isolate at $FF", kIsolate, 0xFF, 0x10, 0x00, 0x10},
      {"isolate even step keeps the level", kIsolate, 0x02, 0x10, 0x03, 0x10},
      {"restore blue at level 0", kRestoreBlue, 0x02, 0x00, 0x03, 0x00},
      {"restore blue odd step", kRestoreBlue, 0x03, 0x40, 0x04, 0x40},
      {"red-green at $FF", kRestoreRedGreen, 0xFF, 0x40, 0x00, 0x40},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    fx_.start();
    fx_.wram8(kFrame, 3);
    fx_.wram8(kStep, c.step);
    fx_.wram8(kMosaic, c.mosaic);
    fx_.call(c.entry, kM1X1, GameFixture::Via::Jsl);
    EXPECT_EQ(fx_.wram8(kStep), c.stepAfter);
    EXPECT_EQ(fx_.wram8(kMosaic), c.mosaicAfter);
    EXPECT_EQ(fx_.wram8(kSubStep), 0);
  }
}

// The whole effect as its caller runs it: 62 frames of the blue phase, 31 calls
// of the isolate phase, 62 frames of the blue restore and the red-green
// restore twice per frame, each phase ending once and leaving what the next
// one needs, and the palette back at its target.
TEST_F(Whirlpool, WholeEffectReturnsToTheTarget) {
  const uint16_t targets[] = {0x0000, 0x7FFF, 0x1234, 0x03FF, 0x7C1F, 0x4210};
  for (int c = 0; c < 256; c++) {
    const uint16_t t = targets[c % 6];
    fx_.wram16(target(c), t);
    fx_.wram16(work(c), t);
  }
  auto run_phase = [&](uint32_t entry, int frames, int calls_per_frame) {
    for (int frame = 0; frame < frames; frame++) {
      fx_.wram8(kFrame, uint8_t(frame));
      for (int i = 0; i < calls_per_frame; i++) {
        fx_.call(entry, kM1X1, GameFixture::Via::Jsl);
        if (fx_.wram8(kStep) == 0) break;  // the caller skips its second call
      }
    }
  };
  run_phase(kBlue, 62, 1);
  EXPECT_EQ(fx_.wram8(kSubStep), 1);
  EXPECT_EQ(fx_.wram8(kMosaic), 0xF0);
  for (int c = 32; c < 256; c++) ASSERT_EQ(fx_.wram16(work(c)) & 0x7C00, 0x7C00) << c;
  run_phase(kIsolate, 31, 1);
  EXPECT_EQ(fx_.wram8(kSubStep), 2);
  for (int c = 32; c < 256; c++) ASSERT_EQ(fx_.wram16(work(c)), 0x7C00) << c;
  run_phase(kRestoreBlue, 62, 1);
  EXPECT_EQ(fx_.wram8(kSubStep), 3);
  EXPECT_EQ(fx_.wram8(kMosaic), 0x00);
  EXPECT_EQ(fx_.wram8(kMosaicShadow), 0x03);
  run_phase(kRestoreRedGreen, 16, 2);
  EXPECT_EQ(fx_.wram8(kSubStep), 4);
  EXPECT_EQ(fx_.wram8(kStep), 0);
  for (int c = 32; c < 256; c++) ASSERT_EQ(fx_.wram16(work(c)), targets[c % 6]) << c;
  EXPECT_EQ(fx_.wram16(work(0)), fx_.wram16(work(32)));
  for (int c = 1; c < 32; c++) ASSERT_EQ(fx_.wram16(work(c)), targets[c % 6]) << c;
}

// Native and interpreted runs of the same bytes end in the same state and
// charge the same CPU cycles, at every width, on odd and even frames and at a
// phase end.
TEST(WhirlpoolCode, NativeMatchesTheInterpreter) {
  struct SetUp {
    const char *name;
    uint8_t frame, step;
  } set_ups[] = {{"odd frame", 0x13, 4}, {"even frame", 0x12, 4}, {"phase end", 0x11, 0x1E}};
  for (const FilterCase &f : kFilters) {
    for (GameWidth w : kAllWidths) {
      for (const SetUp &s : set_ups) {
        SCOPED_TRACE(std::string(f.name) + " " + width_name(w) + " " + s.name);
        const std::function<void(GameFixture &)> set_up = [&](GameFixture &fx) {
          set_up_filter(fx, f);
          fx.wram8(kFrame, s.frame);
          fx.wram8(kFrame + 1, 0x81);
          fx.wram8(kStep, s.step);
          fx.cpu().A = 0x9C3B;
          fx.cpu().X = 0x1234;
          fx.cpu().Y = 0x4321;
          fx.cpu().DB = 0x7F;
        };
        GameFixture fx;
        fx.code(0x00EF97, kWhirlpoolSource);
        fx.start();
        ASSERT_TRUE(fx.has_native(f.entry, w));
        EXPECT_EQ(fx.compare_with_interpreter(f.entry, w, set_up, GameFixture::Via::Jsl), "");
        EXPECT_EQ(fx.compared_native_cycles(), fx.cycles());
      }
    }
  }
}

}  // namespace
