// The hole tags: eight toggling tags that switch a room's hole layout between
// two overlays while the player stands on a floor switch or star tile (swapping
// the star tiles' graphics each time), and three one-shot tags that select one
// overlay once a chest flag or a switch says so and end themselves. The switch
// test and the star-tile graphics are stand-ins that log their calls.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/callee_log.h"
#include "support/game_fixture.h"

#define HOLE_TAG_2(Name) \
  int Name##_M1X0(CpuState *cpu); \
  int Name##_M1X1(CpuState *cpu);
#define HOLE_TAG_4(Name) \
  int Name##_M0X0(CpuState *cpu); \
  int Name##_M0X1(CpuState *cpu); \
  HOLE_TAG_2(Name)
HOLE_TAG_2(RoomTag_Holes0)
HOLE_TAG_2(Dung_TagRoutine_0x23)
HOLE_TAG_2(Dung_TagRoutine_0x34)
HOLE_TAG_2(Dung_TagRoutine_0x35)
HOLE_TAG_2(Dung_TagRoutine_0x36)
HOLE_TAG_2(Dung_TagRoutine_0x37)
HOLE_TAG_2(Dung_TagRoutine_0x39)
HOLE_TAG_2(Dung_TagRoutine_0x3A)
HOLE_TAG_4(Dung_TagRoutine_Func2)
HOLE_TAG_2(RoomTag_ChestHoles0)
HOLE_TAG_2(Dung_TagRoutine_0x3B)
HOLE_TAG_4(RoomTag_Holes2)

namespace {

#define ROW_2(Addr, Name) {Addr, {nullptr, nullptr, Name##_M1X0, Name##_M1X1}, 0}
#define ROW_4(Addr, Name) {Addr, {Name##_M0X0, Name##_M0X1, Name##_M1X0, Name##_M1X1}, 0}
const DispatchEntry kRows[] = {
    ROW_2(0x01CC00, RoomTag_Holes0),       ROW_2(0x01CC04, Dung_TagRoutine_0x23),
    ROW_2(0x01CC08, Dung_TagRoutine_0x34), ROW_2(0x01CC0C, Dung_TagRoutine_0x35),
    ROW_2(0x01CC10, Dung_TagRoutine_0x36), ROW_2(0x01CC14, Dung_TagRoutine_0x37),
    ROW_2(0x01CC18, Dung_TagRoutine_0x39), ROW_2(0x01CC1C, Dung_TagRoutine_0x3A),
    ROW_4(0x01CC1E, Dung_TagRoutine_Func2), ROW_2(0x01CC5B, RoomTag_ChestHoles0),
    ROW_2(0x01CC62, Dung_TagRoutine_0x3B), ROW_4(0x01CC89, RoomTag_Holes2),
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

constexpr uint32_t kFunc2 = 0x01CC1E, kChest = 0x01CC5B, kChest3B = 0x01CC62, kHoles2 = 0x01CC89;
constexpr uint8_t kSwitchTestId = 1, kStarChrId = 2;

// $01:CC00-$01:CC94.
const char *const kCode = R"(
  LDA #$01
  BRA func2
  LDA #$03
  BRA func2
  LDA #$06
  BRA func2
  LDA #$08
  BRA func2
  LDA #$0A
  BRA func2
  LDA #$0C
  BRA func2
  LDA #$0E
  BRA func2
  LDA #$10
func2:
  STA $0A
  LDX $04BA
  BNE check
  STA $04BA
check:
  REP #$30
  JSR $CDCC
  BCC f2_done
  SEP #$30
  TYA
  CLC
  ADC $0A
  CMP $04BA
  BEQ f2_done
  STA $04BA
  STZ $BA
  STZ $BB
  STZ $B0
  LDA #$1B
  STA $012F
  LDA #$03
  STA $11
  LDA $04BC
  EOR #$01
  STA $04BC
  JSL $00FDA7
f2_done:
  SEP #$30
  RTS
  REP #$10
  LDY #$0000
  BRA flag
  REP #$10
  LDY #$0012
flag:
  LDA $0403
  AND #$01
  BEQ exit
tail:
  STY $04BA
  SEP #$30
  STZ $BA
  STZ $BB
  STZ $B0
  LDA #$1B
  STA $012F
  LDA #$03
  STA $11
  LDX $0E
  STZ $AE,X
exit:
  SEP #$30
  RTS
  REP #$30
  JSR $CDCC
  BCC exit
  LDY #$0005
  BRA tail
)";

// Stand-in answers: carry = bit 0 of $1E80, tile kind (Y) from $1E84.
constexpr uint32_t kPressed = 0x7E1E80, kKind = 0x7E1E84;
constexpr GameWidth kWidths[] = {kM0X0, kM0X1, kM1X0, kM1X1};
constexpr GameWidth kNarrowA[] = {kM1X0, kM1X1};

class HoleTags : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(0x01CC00, kCode);
    fx_.code(0x01CDCC, callee_log::stub(kSwitchTestId, callee_log::Ret::Rts,
                                        "STZ $0C\nLDY $1E84\nLDA $1E80\nLSR A\n"));
    fx_.code(0x00FDA7, callee_log::stub(kStarChrId, callee_log::Ret::Rtl, "LDA #$20\nSTA $0E\n"));
    fx_.start(kRows, kRowCount);
  }
  static void room(GameFixture &f, GameWidth w, uint16_t layout, uint8_t pressed, uint8_t kind,
                   uint8_t slot = 0) {
    f.wram8(callee_log::kCount, 0);
    f.wram16(0x7E04BA, layout);
    f.wram8(0x7E04BC, 0x01);
    f.wram16(kPressed, pressed);
    f.wram16(kKind, kind);
    f.wram8(0x7E000E, slot);
    f.wram8(0x7E00AE, 0x33);
    f.wram8(0x7E00AF, 0x3B);
    f.wram16(0x7E00BA, 0x1234);
    f.wram8(0x7E00B0, 0x07);
    f.wram8(0x7E0011, 0x01);
    f.wram16(0x7E000A, 0xAAAA);
    f.wram16(0x7E000C, 0x5555);
    f.cpu().DB = 0x01;
    f.set_width(w);
    f.cpu().A = 0x0706;
    f.cpu().X = 0x1111;
    f.cpu().Y = 0x2222;
    f.set_width(w);
  }
  GameFixture fx_;
};

TEST_F(HoleTags, ToggleRoutineMatchesTheInterpreter) {
  // Layout words: none yet, the base, base + 1, another tag's, and (for the
  // 16-bit zero test) only the high byte set.
  for (GameWidth w : kWidths) {
    for (uint16_t layout : {0x0000, 0x0006, 0x0007, 0x0003, 0x0100}) {
      for (uint8_t pressed : {0, 1}) {
        for (uint8_t kind : {0, 1}) {
          SCOPED_TRACE(testing::Message() << "width " << w << " layout " << layout
                                          << " pressed " << int(pressed) << " kind " << int(kind));
          const auto set_up = [&](GameFixture &f) { room(f, w, layout, pressed, kind); };
          EXPECT_EQ(fx_.compare_with_interpreter(kFunc2, w, set_up), "");
          EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
        }
      }
    }
  }
}

TEST_F(HoleTags, EntryTagsMatchTheInterpreter) {
  for (uint32_t entry = 0x01CC00; entry <= 0x01CC1C; entry += 4) {
    for (GameWidth w : kNarrowA) {
      SCOPED_TRACE(testing::Message() << "entry " << entry << " width " << w);
      const auto set_up = [&](GameFixture &f) { room(f, w, 0x0000, 1, 1); };
      EXPECT_EQ(fx_.compare_with_interpreter(entry, w, set_up), "");
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    }
  }
}

TEST_F(HoleTags, OneShotTagsMatchTheInterpreter) {
  for (uint8_t slot : {0, 1}) {
    for (uint8_t flag : {0x00, 0x01, 0xFE, 0xFF}) {
      for (GameWidth w : kNarrowA) {
        for (uint32_t tag : {kChest, kChest3B}) {
          SCOPED_TRACE(testing::Message() << "tag " << tag << " flags " << int(flag));
          const auto set_up = [&](GameFixture &f) {
            room(f, w, 0x0009, 0, 0, slot);
            f.wram8(0x7E0403, flag);
          };
          EXPECT_EQ(fx_.compare_with_interpreter(tag, w, set_up), "");
          EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
        }
      }
    }
    for (GameWidth w : kWidths) {
      for (uint8_t pressed : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "holes2 width " << w << " pressed " << int(pressed));
        const auto set_up = [&](GameFixture &f) { room(f, w, 0x0009, pressed, 1, slot); };
        EXPECT_EQ(fx_.compare_with_interpreter(kHoles2, w, set_up), "");
        EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
      }
    }
  }
}

// First run of tag $34 (base $06) with the player already on a $3B star tile:
// the base is recorded, then base + 1 selected in the same run. $012F lies in
// the stack page, left out of the diff: it is checked directly.
TEST_F(HoleTags, FirstRunOnAStarTileSwitchesAtOnce) {
  room(fx_, kM1X1, 0x0000, 1, 1);
  fx_.call(0x01CC08, kM1X1);
  fx_.expect_wram_changes({{0x7E000A, 0x06},
                           {0x7E000C, 0x00},
                           {0x7E000D, 0x00},
                           {0x7E000E, 0x20},
                           {0x7E0011, 0x03},
                           {0x7E00B0, 0x00},
                           {0x7E00BA, 0x00},
                           {0x7E00BB, 0x00},
                           {0x7E04BA, 0x07},
                           {0x7E04BC, 0x00},
                           {callee_log::kCount, 2},
                           {callee_log::kIds, kSwitchTestId},
                           {callee_log::kIds + 1, kStarChrId}});
  EXPECT_EQ(fx_.wram8(0x7E012F), 0x1B);
  EXPECT_EQ(fx_.cpu().P & 0x30, 0x30);

  // Standing still: the next run finds the layout current and switches nothing.
  fx_.wram8(callee_log::kCount, 0);
  fx_.set_width(kM1X1);
  fx_.call(0x01CC08, kM1X1);
  EXPECT_EQ(fx_.wram8(0x7E04BA), 0x07);
  EXPECT_EQ(fx_.wram8(0x7E04BC), 0x00);
  EXPECT_EQ(fx_.wram8(callee_log::kCount), 1);
}

// A one-shot tag run from slot 1 ends only its own slot; Holes2 selects $05
// even for the star tile $3B (kind 1).
TEST_F(HoleTags, OneShotTagEndsOnlyItsOwnSlot) {
  room(fx_, kM0X0, 0x0009, 1, 1, 1);
  fx_.call(kHoles2, kM0X0);
  fx_.expect_wram_changes({{0x7E000C, 0x00},
                           {0x7E000D, 0x00},
                           {0x7E0011, 0x03},
                           {0x7E00AF, 0x00},
                           {0x7E00B0, 0x00},
                           {0x7E00BA, 0x00},
                           {0x7E00BB, 0x00},
                           {0x7E04BA, 0x05},
                           {callee_log::kCount, 1},
                           {callee_log::kIds, kSwitchTestId}});
  EXPECT_EQ(fx_.wram8(0x7E012F), 0x1B);
  EXPECT_EQ(fx_.cpu().P & 0x30, 0x30);
}

}  // namespace
