// The overworld's rain overlay: when it runs (story stage, area $70, the stop
// flag), the lightning flashes and thunder on their frames, and the four-phase
// step of the overlay scroll every fourth frame; against the interpreter
// running the same instructions.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/asm816.h"
#include "support/game_fixture.h"

int OverworldOverlay_HandleRain_M1X1(CpuState *cpu);

namespace {

const DispatchEntry kRows[] = {
    {0x02A4CD, {nullptr, nullptr, nullptr, OverworldOverlay_HandleRain_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

constexpr uint32_t kRain = 0x02A4CD;

// $02:A4CD-$02:A52C.
const char *kRainSource = R"(
        LDA $8A
        CMP #$70
        BEQ area_flag
        LDA $7EF3C5
        CMP #$02
        BCS done
area_flag:
        LDA $7EF2F0
        AND #$20
        BNE done
        LDA $1A
        CMP #$03
        BEQ flash_32
        CMP #$05
        BEQ flash_72
        CMP #$24
        BEQ thunder
        CMP #$2C
        BEQ flash_72
        CMP #$58
        BEQ flash_32
        CMP #$5A
        BNE scroll
flash_72:
        LDA #$72
        BRA flash
thunder:
        LDX #$36
        STX $012E
flash_32:
        LDA #$32
flash:  STA $9A
scroll: LDA $1A
        AND #$03
        BNE done
        LDA $0494
        INC A
        AND #$03
        STA $0494
        TAX
        LDA $E1
        CLC
        ADC $02A46D,X
        STA $E1
        LDA $E7
        CLC
        ADC $02A471,X
        STA $E7
done:   RTL
)";

// Invented phase offsets.
const std::vector<uint8_t> kOffsetsE1 = {0x10, 0xF0, 0x22, 0x81};
const std::vector<uint8_t> kOffsetsE7 = {0x05, 0x90, 0xFB, 0x7E};

void add_code(GameFixture &fx) {
  fx.code(kRain, kRainSource);
  fx.rom().put_bytes(0x02A46D, kOffsetsE1);
  fx.rom().put_bytes(0x02A471, kOffsetsE7);
}

TEST(RainOverlayCode, AssembledLayoutEndsBeforeTheOverworldPlayerControl) {
  Asm816 a(kRain);
  ASSERT_TRUE(a.assemble(kRainSource) && a.finish()) << a.error();
  EXPECT_EQ(a.label("flash_72"), 0x02A4FDu);
  EXPECT_EQ(a.label("scroll"), 0x02A50Au);
  EXPECT_LE(a.pc(), 0x02A53Cu);
}

class RainOverlay : public ::testing::Test {
 protected:
  void SetUp() override { add_code(fx_); }
  // Area, story stage, area $70's flag byte and the frame counter; the phase
  // starts at 1 and the scroll bytes at $F8/$40.
  void start(uint8_t area, uint8_t stage, uint8_t flags, uint8_t frame) {
    fx_.start(kRows, kRowCount);
    fx_.wram8(0x7E008A, area);
    fx_.wram8(0x7EF3C5, stage);
    fx_.wram8(0x7EF2F0, flags);
    fx_.wram8(0x7E001A, frame);
    fx_.wram8(0x7E0494, 0x01);
    fx_.wram8(0x7E00E1, 0xF8);
    fx_.wram8(0x7E00E7, 0x40);
    fx_.wram8(0x7E009A, 0x00);
    fx_.wram8(0x7E012E, 0x00);
  }
  void call() { fx_.call(kRain, kM1X1, GameFixture::Via::Jsl); }
  GameFixture fx_;
};

// Frame $24 flashes, thunders and steps the scroll, so any gate that lets the
// effect through shows in all three.
TEST_F(RainOverlay, RunsBelowStageTwoOrInAreaSeventyUntilTheAreaFlagStopsIt) {
  struct Case {
    const char *name;
    uint8_t area, stage, flags;
    bool runs;
  } cases[] = {
      {"area $70, late stage", 0x70, 0x05, 0x00, true},
      {"area $70, flag set", 0x70, 0x05, 0x20, false},
      {"stage 1", 0x03, 0x01, 0x00, true},
      {"stage 2", 0x03, 0x02, 0x00, false},
      {"stage $FF", 0x43, 0xFF, 0x00, false},
      {"stage 1, flag set", 0x03, 0x01, 0x20, false},
      {"stage 0, other flag bits", 0x03, 0x00, 0xDF, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    start(c.area, c.stage, c.flags, 0x24);
    call();
    if (c.runs) {
      // Phase 1 -> 2: $F8 + $22 and $40 + $FB, both wrapping.
      fx_.expect_wram_changes(
          {{0x7E009A, 0x32}, {0x7E00E1, 0x1A}, {0x7E00E7, 0x3B}, {0x7E0494, 0x02}});
      EXPECT_EQ(fx_.wram8(0x7E012E), 0x36);
    } else {
      fx_.expect_wram_changes({});
      EXPECT_EQ(fx_.wram8(0x7E012E), 0x00);
    }
  }
}

TEST_F(RainOverlay, FlashesOnTheirFramesAndStepsTheScrollEveryFourthFrame) {
  struct Case {
    uint8_t frame;
    int flash;  // -1: $9A not written
    bool scroll;
  } cases[] = {
      {0x03, 0x32, false}, {0x05, 0x72, false}, {0x24, 0x32, true}, {0x2C, 0x72, true},
      {0x58, 0x32, true},  {0x5A, 0x72, false}, {0x04, -1, true},   {0x25, -1, false},
      {0x00, -1, true},    {0x83, -1, false},   {0xAC, -1, true},   {0xFF, -1, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(int(c.frame));
    start(0x70, 0x00, 0x00, c.frame);
    call();
    std::vector<std::pair<uint32_t, uint8_t>> want;
    if (c.flash >= 0) want.push_back({0x7E009A, uint8_t(c.flash)});
    if (c.scroll) {
      want.push_back({0x7E00E1, 0x1A});
      want.push_back({0x7E00E7, 0x3B});
      want.push_back({0x7E0494, 0x02});
    }
    fx_.expect_wram_changes(want);
    EXPECT_EQ(fx_.wram8(0x7E012E), c.frame == 0x24 ? 0x36 : 0x00);
  }
}

// The phase runs 2, 3, 0, 1 and takes its offsets from the matching entries;
// a phase byte with high bits set wraps into range.
TEST_F(RainOverlay, ThePhaseCyclesThroughTheFourOffsets) {
  struct Case {
    uint8_t phase_before, phase_after, e1, e7;
  } cases[] = {
      {0x01, 0x02, uint8_t(0xF8 + 0x22), uint8_t(0x40 + 0xFB)},
      {0x02, 0x03, uint8_t(0xF8 + 0x81), uint8_t(0x40 + 0x7E)},
      {0x03, 0x00, uint8_t(0xF8 + 0x10), uint8_t(0x40 + 0x05)},
      {0x00, 0x01, uint8_t(0xF8 + 0xF0), uint8_t(0x40 + 0x90)},
      {0xFC, 0x01, uint8_t(0xF8 + 0xF0), uint8_t(0x40 + 0x90)},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(int(c.phase_before));
    start(0x70, 0x00, 0x00, 0x08);
    fx_.wram8(0x7E0494, c.phase_before);
    call();
    fx_.expect_wram_changes(
        {{0x7E00E1, c.e1}, {0x7E00E7, c.e7}, {0x7E0494, c.phase_after}});
  }
}

TEST(RainOverlayCode, NativeMatchesTheInterpreter) {
  GameFixture fx;
  add_code(fx);
  fx.start(kRows, kRowCount);
  struct Run {
    uint8_t area, stage, flags, frame;
  } runs[] = {{0x70, 0x05, 0x00, 0x24}, {0x70, 0x05, 0x20, 0x24}, {0x03, 0x01, 0x00, 0x05},
              {0x03, 0x02, 0x00, 0x24}, {0x03, 0x00, 0x00, 0x5A}, {0x03, 0x00, 0x00, 0x58},
              {0x03, 0x00, 0x00, 0x2C}, {0x03, 0x00, 0x00, 0x03}, {0x03, 0x00, 0x00, 0x04},
              {0x03, 0x00, 0x00, 0x41}};
  for (const Run &r : runs) {
    SCOPED_TRACE(testing::Message() << int(r.area) << " " << int(r.stage) << " " << int(r.flags)
                                    << " " << int(r.frame));
    const auto set_up = [&r](GameFixture &f) {
      f.wram8(0x7E008A, r.area);
      f.wram8(0x7EF3C5, r.stage);
      f.wram8(0x7EF2F0, r.flags);
      f.wram8(0x7E001A, r.frame);
      f.wram8(0x7E0494, 0x03);
      f.wram8(0x7E00E1, 0xF8);
      f.wram8(0x7E00E7, 0x90);
      f.cpu().X = 0x0077;
    };
    EXPECT_EQ(fx.compare_with_interpreter(kRain, kM1X1, set_up, GameFixture::Via::Jsl), "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
  }
}

}  // namespace
