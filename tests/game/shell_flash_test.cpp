// The boss shell's flash palettes: red and blue flash and unflash steps on
// colours 65-71, the timer and step counter each colour's pair shares, the
// 16-bit count-down of the entries with a 16-bit accumulator, and the native
// routines against the interpreter running the same instructions.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/asm816.h"
#include "support/game_fixture.h"

namespace {

// $00:F183-$00:F28A: flash and unflash, red then blue.
const char *kShellFlashSource = R"(
        .a8
        .i8
f183:   LDA $04BE
        BNE f1c4
        REP #$20
        LDX #$00
f18c:   LDA $7EC582,X
        AND #$001F
        CMP #$001F
        BEQ f19c
        CLC
        ADC #$0001
f19c:   STA $00
        LDA $7EC582,X
        AND #$FFE0
        ORA $00
        STA $7EC582,X
        INX
        INX
        CPX #$0E
        BNE f18c
f1b1:   SEP #$20
        INC $15
        INC $04C0
        LDA $04C0
        CMP #$0C
        BCS f1c8
        LDA #$03
        STA $04BE
f1c4:   DEC $04BE
        RTL
f1c8:   STZ $04BE
        STZ $04C0
        RTL
f1cf:   LDA $04BE
        BNE f1c4
        REP #$20
        LDX #$00
f1d8:   LDA $7EC382,X
        AND #$001F
        STA $0C
        LDA $7EC582,X
        AND #$001F
        CMP $0C
        BEQ f1f0
        SEC
        SBC #$0001
f1f0:   STA $00
        LDA $7EC582,X
        AND #$FFE0
        ORA $00
        STA $7EC582,X
        INX
        INX
        CPX #$0E
        BNE f1d8
        BRA f1b1
        .a8
f207:   LDA $04BF
        BNE f248
        REP #$20
        LDX #$00
f210:   LDA $7EC582,X
        AND #$7C00
        CMP #$7C00
        BEQ f220
        CLC
        ADC #$0400
f220:   STA $00
        LDA $7EC582,X
        AND #$83FF
        ORA $00
        STA $7EC582,X
        INX
        INX
        CPX #$0E
        BNE f210
f235:   SEP #$20
        INC $15
        INC $04C1
        LDA $04C1
        CMP #$0C
        BCS f24c
        LDA #$03
        STA $04BF
f248:   DEC $04BF
        RTL
f24c:   STZ $04BF
        STZ $04C1
        RTL
f253:   LDA $04BF
        BNE f248
        REP #$20
        LDX #$00
f25c:   LDA $7EC382,X
        AND #$7C00
        STA $0C
        LDA $7EC582,X
        AND #$7C00
        CMP $0C
        BEQ f274
        SEC
        SBC #$0400
f274:   STA $00
        LDA $7EC582,X
        AND #$83FF
        ORA $00
        STA $7EC582,X
        INX
        INX
        CPX #$0E
        BNE f25c
        BRA f235
)";

constexpr uint32_t kWork = 0x7EC582;    // colours 65-71, working palette
constexpr uint32_t kTarget = 0x7EC382;  // the same colours, target palette
constexpr uint32_t kRedTimer = 0x7E04BE;
constexpr uint32_t kBlueTimer = 0x7E04BF;
constexpr uint32_t kRedCount = 0x7E04C0;
constexpr uint32_t kBlueCount = 0x7E04C1;
constexpr uint32_t kUploadFlag = 0x7E0015;

using Colours = std::array<uint16_t, 7>;
using Changes = std::vector<std::pair<uint32_t, uint8_t>>;

// Invented colours: empty, red at its top, blue at its top, bit 15 with one unit
// in each field, middle values, white, and a lone red bit.
constexpr Colours kColours = {0x0000, 0x001F, 0x7C00, 0x8421, 0x3DEF, 0x7FFF, 0x0010};
// Targets of the unflash steps: red 3 / blue 0, equal red, red 0, red 0,
// red above the colour's, equal red, red 0 with blue 31.
constexpr Colours kTargets = {0x0003, 0x001F, 0x0000, 0x0000, 0x0011, 0x001F, 0x7FE0};

struct Member {
  const char *name;
  uint32_t entry;
  bool blue;
  Colours stepped;  // kColours after one step (kTargets for the unflash steps)
  uint16_t field;   // scratch $00: the last colour's new field
  uint16_t target;  // scratch $0C (unflash): the last target's field
};

const Member kMembers[] = {
    {"FlashRed",
     0x00F183,
     false,
     {0x0001, 0x001F, 0x7C01, 0x8422, 0x3DF0, 0x7FFF, 0x0011},
     0x0011,
     0},
    // Red 0 against a target of 3 borrows through the whole word: $FFFF.
    {"UnflashRed",
     0x00F1CF,
     false,
     {0xFFFF, 0x001F, 0x7C00, 0x8420, 0x3DEE, 0x7FFF, 0x000F},
     0x000F,
     0x0000},
    {"FlashBlue",
     0x00F207,
     true,
     {0x0400, 0x041F, 0x7C00, 0x8821, 0x41EF, 0x7FFF, 0x0410},
     0x0400,
     0},
    // Blue 0 against a target of 31 gives $FC00, ORed into the kept bits.
    {"UnflashBlue",
     0x00F253,
     true,
     {0x0000, 0x001F, 0x7800, 0x8021, 0x39EF, 0x7BFF, 0xFC10},
     0xFC00,
     0x7C00},
};

const GameWidth kWidths[] = {kM1X1, kM0X1};

const char *width_name(GameWidth w) {
  return w == kM1X1 ? "M1X1" : "M0X1";
}

void put_colours(GameFixture &fx, uint32_t at, const Colours &c) {
  for (size_t i = 0; i < c.size(); i++) fx.wram16(at + 2 * uint32_t(i), c[i]);
}

// The bytes of the seven colour words that differ between before and after.
void add_colour_changes(Changes &out, const Colours &before, const Colours &after) {
  for (size_t i = 0; i < before.size(); i++) {
    const uint32_t at = kWork + 2 * uint32_t(i);
    if ((before[i] & 0xFF) != (after[i] & 0xFF)) out.emplace_back(at, uint8_t(after[i]));
    if ((before[i] >> 8) != (after[i] >> 8)) out.emplace_back(at + 1, uint8_t(after[i] >> 8));
  }
}

// The bytes of a scratch word (0 before the call) that are not 0 after it.
void add_word(Changes &out, uint32_t at, uint16_t v) {
  if (v & 0xFF) out.emplace_back(at, uint8_t(v));
  if (v >> 8) out.emplace_back(at + 1, uint8_t(v >> 8));
}

// The palette, neighbours that must stay as they are, and the counters.
void set_up_palette(GameFixture &fx) {
  put_colours(fx, kWork, kColours);
  put_colours(fx, kTarget, kTargets);
  fx.wram16(kWork - 2, 0x1234);   // colour 64
  fx.wram16(kWork + 14, 0x4321);  // colour 72
  fx.wram8(kUploadFlag, 0x41);
}

class ShellFlash : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(0x00F183, kShellFlashSource);
    fx_.start();
  }
  GameFixture fx_;
};

TEST(ShellFlashCode, AssembledLayoutMeetsTheBlockAddresses) {
  Asm816 a(0x00F183);
  ASSERT_TRUE(a.assemble(kShellFlashSource) && a.finish()) << a.error();
  for (const char *label : {"f18c", "f19c", "f1b1", "f1c4", "f1c8", "f1cf", "f1d8", "f1f0", "f207",
                            "f210", "f220", "f235", "f248", "f24c", "f253", "f25c", "f274"})
    EXPECT_EQ(a.label(label), strtoul(label, nullptr, 16)) << label;
  EXPECT_EQ(a.pc(), 0x00F28Bu);  // the iris spotlight's first routine
}

// A step with the timer at 0: all seven colours, the upload flag, the counter
// and a timer of 2 for the next step; the other colour's bytes stay.
TEST_F(ShellFlash, StepChangesTheSevenColoursCounterTimerAndFlag) {
  for (const Member &m : kMembers) {
    for (GameWidth w : kWidths) {
      SCOPED_TRACE(std::string(m.name) + " " + width_name(w));
      fx_.start();
      set_up_palette(fx_);
      // With a 16-bit accumulator the blue routines test the blue timer and the
      // red counter as one word: the red counter is 0 for them.
      fx_.wram_bytes(kRedTimer, {0, 0, uint8_t(m.blue ? 0 : 5), 5});
      fx_.call(m.entry, w, GameFixture::Via::Jsl);
      Changes want;
      add_colour_changes(want, kColours, m.stepped);
      want.emplace_back(kUploadFlag, 0x42);
      add_word(want, 0x7E0000, m.field);
      add_word(want, 0x7E000C, m.target);
      want.emplace_back(m.blue ? kBlueTimer : kRedTimer, 2);
      if (!m.blue) want.emplace_back(kRedCount, 6);
      if (m.blue) want.emplace_back(kBlueCount, 6);
      fx_.expect_wram_changes(want);
      EXPECT_EQ(fx_.cpu().m, 1);
      EXPECT_EQ(fx_.cpu().x, 1);
      EXPECT_EQ(fx_.cpu().X, 0x0E);
    }
  }
}

// The step that brings the counter to 12 or above clears counter and timer; a
// counter of $FF wraps to 0 and sets the timer as usual.
TEST_F(ShellFlash, CounterAtTwelveOrAboveClearsTimerAndCounter) {
  struct Case {
    uint8_t before, counter, timer;
  } cases[] = {{10, 11, 2}, {11, 0, 0}, {12, 0, 0}, {0xFE, 0, 0}, {0xFF, 0, 2}};
  for (const Member &m : kMembers) {
    for (GameWidth w : kWidths) {
      for (const Case &c : cases) {
        SCOPED_TRACE(std::string(m.name) + " " + width_name(w) + " counter " +
                     std::to_string(c.before));
        fx_.start();
        const uint32_t timer = m.blue ? kBlueTimer : kRedTimer;
        const uint32_t count = m.blue ? kBlueCount : kRedCount;
        fx_.wram8(count, c.before);
        const uint8_t other = m.blue ? 0 : 0x33;  // the other colour's counter
        fx_.wram8(m.blue ? kRedCount : kBlueCount, other);
        fx_.call(m.entry, w, GameFixture::Via::Jsl);
        EXPECT_EQ(fx_.wram8(timer), c.timer);
        EXPECT_EQ(fx_.wram8(count), c.counter);
        EXPECT_EQ(fx_.wram8(m.blue ? kRedCount : kBlueCount), other);
        EXPECT_EQ(fx_.wram8(kUploadFlag), 1);
      }
    }
  }
}

// A timer that is not 0 is only counted down: one byte with an 8-bit
// accumulator; the whole word at the timer's address with a 16-bit one, which
// returns with the accumulator still 16 bits wide.
TEST_F(ShellFlash, CountDownTouchesOnlyTheTimer) {
  struct Case {
    GameWidth width;
    std::array<uint8_t, 4> before;  // $04BE-$04C1
    std::array<uint8_t, 4> red;     // after a red routine
    std::array<uint8_t, 4> blue;    // after a blue routine
  } cases[] = {
      {kM1X1, {3, 5, 7, 9}, {2, 5, 7, 9}, {3, 4, 7, 9}},
      {kM0X1, {3, 5, 7, 9}, {2, 5, 7, 9}, {3, 4, 7, 9}},
      // Red timer 0 under a blue timer of 3: the word $0300 counts down to $02FF.
      {kM0X1, {0, 3, 0, 0}, {0xFF, 2, 0, 0}, {0, 2, 0, 0}},
      // Blue timer 0 under a red counter of 4: the word $0400 counts down to $03FF.
      {kM0X1, {0, 0, 4, 0}, {0, 0, 4, 0}, {0, 0xFF, 3, 0}},
  };
  for (const Member &m : kMembers) {
    for (const Case &c : cases) {
      const auto &after = m.blue ? c.blue : c.red;
      if (after == c.before) continue;  // that case steps this colour
      SCOPED_TRACE(std::string(m.name) + " " + width_name(c.width) + " timers " +
                   std::to_string(c.before[0]) + "," + std::to_string(c.before[1]));
      fx_.start();
      set_up_palette(fx_);
      fx_.wram_bytes(kRedTimer, {c.before.begin(), c.before.end()});
      fx_.call(m.entry, c.width, GameFixture::Via::Jsl);
      Changes want;
      for (uint32_t i = 0; i < 4; i++)
        if (after[i] != c.before[i]) want.emplace_back(kRedTimer + i, after[i]);
      fx_.expect_wram_changes(want);
      EXPECT_EQ(fx_.cpu().m, c.width == kM1X1 ? 1 : 0);
    }
  }
}

// Called once per frame from timer 0 and counter 0, a colour steps on calls
// 1, 4, 7, ..., 34, then at once on call 35, then 38: each step raises red by 1.
TEST_F(ShellFlash, CadenceOverFortyCalls) {
  const std::set<int> steps = {1, 4, 7, 10, 13, 16, 19, 22, 25, 28, 31, 34, 35, 38};
  int stepped = 0;
  for (int call = 1; call <= 40; call++) {
    fx_.call(0x00F183, kM1X1, GameFixture::Via::Jsl);
    if (steps.count(call)) stepped++;
    ASSERT_EQ(fx_.wram16(kWork), stepped) << "call " << call;
  }
}

// Flash and unflash of one colour share the cadence: an unflash right after a
// flash step waits for the flash's timer.
TEST_F(ShellFlash, FlashAndUnflashShareTheTimer) {
  fx_.wram16(kWork, 0x0004);
  fx_.call(0x00F183, kM1X1, GameFixture::Via::Jsl);  // red 5, timer 2
  for (int i = 0; i < 2; i++) fx_.call(0x00F1CF, kM1X1, GameFixture::Via::Jsl);
  EXPECT_EQ(fx_.wram16(kWork), 0x0005);
  fx_.call(0x00F1CF, kM1X1, GameFixture::Via::Jsl);
  EXPECT_EQ(fx_.wram16(kWork), 0x0004);
  EXPECT_EQ(fx_.wram8(kRedCount), 2);
}

// Native and interpreted runs of the same bytes end in the same state and
// charge the same CPU cycles.
TEST(ShellFlashCode, NativeMatchesTheInterpreter) {
  struct SetUp {
    const char *name;
    std::array<uint8_t, 4> timers;
  } set_ups[] = {
      {"red step", {0, 0, 5, 5}},
      {"blue step", {0, 0, 0, 5}},
      {"count-down", {2, 7, 1, 1}},
      {"last red step of a round", {0, 0, 11, 0}},
      {"last blue step of a round", {0, 0, 0, 11}},
      {"red timer under the blue one", {0, 3, 0, 0}},
      {"blue timer under the red counter", {0, 0, 4, 0}},
  };
  for (const Member &m : kMembers) {
    for (GameWidth w : kWidths) {
      for (const SetUp &s : set_ups) {
        SCOPED_TRACE(std::string(m.name) + " " + width_name(w) + " " + s.name);
        const std::function<void(GameFixture &)> set_up = [&](GameFixture &fx) {
          set_up_palette(fx);
          fx.wram_bytes(kRedTimer, {s.timers.begin(), s.timers.end()});
          fx.cpu().A = 0xA5C3;
          fx.cpu().Y = 0x44;
          fx.cpu().DB = 0x7E;
        };
        GameFixture fx;
        fx.code(0x00F183, kShellFlashSource);
        fx.start();
        ASSERT_TRUE(fx.has_native(m.entry, w));
        EXPECT_EQ(fx.compare_with_interpreter(m.entry, w, set_up, GameFixture::Via::Jsl), "");
        EXPECT_EQ(fx.compared_native_cycles(), fx.cycles());
      }
    }
  }
}

}  // namespace
