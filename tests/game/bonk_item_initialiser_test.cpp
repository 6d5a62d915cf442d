// The bonk item's set-up: outdoors, the special room $0107 (removal or tile
// decode) and the drop-number path of every other room, natively and against
// the interpreter running the same instructions.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/callee_log.h"
#include "support/game_fixture.h"

int SpritePrep_BonkItem_M1X1(CpuState *cpu);

namespace {

using callee_log::Ret;
using callee_log::stub;
using callee_log::Writes;

constexpr uint32_t kBonkItem = 0x068CF2;
const DispatchEntry kRows[] = {
    {kBonkItem, {nullptr, nullptr, nullptr, SpritePrep_BonkItem_M1X1}, 0},
};

// Two invented room-flag masks, then the routine.
const char *kSource = R"(
        .db $01, $80
        LDA $1B
        BEQ out
        LDA #$02
        STA $0F20,X
        LDA $A0
        CMP #$07
        BNE other
        LDA $A1
        CMP #$01
        BNE other
        LDA $7EF34E
        BEQ decode
        STZ $0DD0,X
        RTS
decode: PHX
        LDA #$0E
        JSL $00D4ED
        PLX
        RTS
other:  LDA $0B9B
        STA $0CBA,X
        TAY
        INC $0B9B
        LDA $0403
        AND $8CF0,Y
        BEQ keep
        STZ $0DD0,X
keep:   INC $0DC0,X
        LDA #$08
        STA $0F50,X
        LDA $0E60,X
        ORA #$20
        STA $0E60,X
        RTS
out:    LDA #$02
        STA $0DC0,X
        RTS
)";

constexpr uint8_t kSlot = 9;
constexpr uint8_t kIdDecode = 1;
constexpr uint32_t kDecodeA = 0x7E1F40;

struct Case {
  const char *what;
  uint8_t indoors;
  uint16_t room;
  uint8_t saved;    // $7E:F34E
  uint8_t counter;  // $0B9B
  uint8_t flags;    // $0403
  enum { kOutdoors, kRemovedInRoom, kDecoded, kCounted } path;
  bool removed;  // on the counted path
};

TEST(BonkItemInitialiser, TakesEachPath) {
  const Case cases[] = {
      {"outdoors", 0x00, 0x0107, 0x01, 0x00, 0xFF, Case::kOutdoors, false},
      {"room 0107, flag set", 0x01, 0x0107, 0x01, 0x00, 0xFF, Case::kRemovedInRoom, false},
      {"room 0107, flag clear", 0x80, 0x0107, 0x00, 0x00, 0xFF, Case::kDecoded, false},
      {"room 0007 counts", 0x01, 0x0007, 0x01, 0x00, 0xFE, Case::kCounted, false},
      {"room 0101 counts", 0x01, 0x0101, 0x01, 0x00, 0x01, Case::kCounted, true},
      {"second mask", 0x01, 0x0050, 0x00, 0x01, 0x80, Case::kCounted, true},
      {"second mask clear", 0x01, 0x0050, 0x00, 0x01, 0x7F, Case::kCounted, false},
      // Past the two masks the routine's own first byte ($A5) is the mask.
      {"index past the table", 0x01, 0x0050, 0x00, 0x02, 0x04, Case::kCounted, true},
      // The counter wraps; the mask comes from $06:8DEF.
      {"counter FF", 0x01, 0x0050, 0x00, 0xFF, 0x10, Case::kCounted, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    GameFixture fx;
    fx.code(kBonkItem - 2, kSource);
    fx.code(0x00D4ED, stub(kIdDecode, Ret::Rtl, "STA $1F40\n"));
    fx.rom().put_bytes(0x068DEF, {0x30});
    fx.start(kRows, 1);
    const auto set_up = [&c](GameFixture &f) {
      f.wram8(0x7E001B, c.indoors);
      f.wram16(0x7E00A0, c.room);
      f.wram8(0x7EF34E, c.saved);
      f.wram8(0x7E0B9B, c.counter);
      f.wram8(0x7E0403, c.flags);
      f.wram8(0x7E0DD0 + kSlot, 0x08);
      f.wram8(0x7E0F20 + kSlot, 0x01);
      f.wram8(0x7E0DC0 + kSlot, 0x04);
      f.wram8(0x7E0CBA + kSlot, 0x66);
      f.wram8(0x7E0F50 + kSlot, 0x00);
      f.wram8(0x7E0E60 + kSlot, 0x41);
      f.cpu().X = kSlot;
      f.cpu().DB = 0x06;
    };
    set_up(fx);
    Writes w;
    switch (c.path) {
      case Case::kOutdoors:
        w.byte(0x7E0DC0 + kSlot, 0x02);
        break;
      case Case::kRemovedInRoom:
        w.byte(0x7E0F20 + kSlot, 0x02).byte(0x7E0DD0 + kSlot, 0x00);
        break;
      case Case::kDecoded:
        w.byte(0x7E0F20 + kSlot, 0x02).log({kIdDecode}).byte(kDecodeA, 0x0E);
        break;
      case Case::kCounted:
        w.byte(0x7E0F20 + kSlot, 0x02)
            .byte(0x7E0CBA + kSlot, c.counter)
            .byte(0x7E0B9B, uint8_t(c.counter + 1))
            .byte(0x7E0DC0 + kSlot, 0x05)
            .byte(0x7E0F50 + kSlot, 0x08)
            .byte(0x7E0E60 + kSlot, 0x61);
        if (c.removed) w.byte(0x7E0DD0 + kSlot, 0x00);
        break;
    }
    const auto expected = w.changes(fx);
    fx.call(kBonkItem, kM1X1);
    fx.expect_wram_changes(expected);
    EXPECT_EQ(fx.cpu().X, kSlot);
    if (c.path == Case::kCounted) {
      EXPECT_EQ(fx.cpu().Y, c.counter);
    }

    EXPECT_EQ(fx.compare_with_interpreter(kBonkItem, kM1X1, set_up), "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
  }
}

}  // namespace
