// Drawing the moving push blocks: one 16x16 sprite per occupied slot (slot 1
// first) in OAM region B, at the block's position less the camera, with the
// tile of the fall step; a tile of $FF keeps the reserved entry unwritten.
// Natively against the interpreter running the same instructions, and against
// expected values.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "support/callee_log.h"
#include "support/game_fixture.h"

int Sprite_Dungeon_DrawAllPushBlocks_M1X1(CpuState *cpu);
int Sprite_Dungeon_DrawSinglePushBlock_M1X1(CpuState *cpu);

namespace {

using callee_log::Ret;

constexpr uint32_t kAll = 0x07F0AC, kSingle = 0x07F0D9, kAllocate = 0x0DBA84;
constexpr uint8_t kIdAllocate = 1;

const DispatchEntry kRows[] = {
    {kAll, {nullptr, nullptr, nullptr, Sprite_Dungeon_DrawAllPushBlocks_M1X1}, 0},
    {kSingle, {nullptr, nullptr, nullptr, Sprite_Dungeon_DrawSinglePushBlock_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// $07:F0AC-$07:F0CA and $07:F0D9-$07:F131.
const char *kAllSource = R"(
        PHB
        PHK
        PLB
        LDA $05FC
        ORA $05FD
        BEQ done
        LDX #$01
slot:   LDA $05FC,X
        BEQ next
        PHX
        TXA
        ASL A
        TAY
        JSR $F0D9
        PLX
next:   DEX
        BPL slot
done:   PLB
        RTL
)";
const char *kSingleSource = R"(
        PHY
        LDA #$04
        JSL $0DBA84
        PLY
        LDA $05F0,Y
        STA $00
        LDA $05EC,Y
        STA $01
        LDA $05E4,Y
        STA $02
        LDA $05E0,Y
        STA $03
        REP #$20
        LDA $00
        SEC
        SBC $E8
        DEC A
        STA $00
        LDA $02
        SEC
        SBC $E2
        STA $02
        SEP #$20
        PHY
        LDX $02C3
        LDA $F0D0,X
        TAX
        LDA $F0CC,X
        CMP #$FF
        BEQ done
        LDY #$02
        STA ($90),Y
        LDA $02
        LDY #$00
        STA ($90),Y
        LDA $00
        INY
        STA ($90),Y
        LDA #$20
        LDY #$03
        STA ($90),Y
        LDA #$02
        STA ($92)
done:   PLY
        RTS
)";
// Region B stand-in: hands out 4 bytes from the cursor at $1F42 (and the
// matching high-table byte from $1F44) through $90 and $92.
const char *kAllocatePrefix =
    "REP #$20\nLDA $1F42\nSTA $90\nCLC\nADC #$0004\nSTA $1F42\nLDA $1F44\nSTA $92\n"
    "INC $1F44\nSEP #$20\n";

class PushBlockDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(kAll, kAllSource);
    fx_.code(kSingle, kSingleSource);
    fx_.code(kAllocate, callee_log::stub(kIdAllocate, Ret::Rtl, kAllocatePrefix));
    fx_.rom().put_bytes(0x07F0CC, {0xC6, 0xC8, 0xCA, 0xFF, 0x00, 0x01, 0x02, 0x03, 0x03});
    fx_.start(kRows, kRowCount);
  }
  GameFixture fx_;
};

void room(GameFixture &f, uint8_t owner0, uint8_t owner1, uint8_t fall_step = 0) {
  f.wram16(0x7E1F42, 0x0800);
  f.wram16(0x7E1F44, 0x0A20);
  f.wram16(0x7E00E2, 0x0200);
  f.wram16(0x7E00E8, 0x0100);
  f.wram8(0x7E05FC, owner0);
  f.wram8(0x7E05FD, owner1);
  // Slot 0 at ($0238, $0150), slot 1 at ($0310, $0100).
  f.wram_bytes(0x7E05E0, {0x02, 0x00, 0x03});
  f.wram_bytes(0x7E05E4, {0x38, 0x00, 0x10});
  f.wram_bytes(0x7E05EC, {0x01, 0x00, 0x01});
  f.wram_bytes(0x7E05F0, {0x50, 0x00, 0x00});
  f.wram8(0x7E02C3, fall_step);
}

TEST_F(PushBlockDrawing, OneSlotGivesOneEntry) {
  room(fx_, 0x04, 0x00);
  fx_.call(kAll, kM1X1, GameFixture::Via::Jsl);
  fx_.expect_wram_changes({{0x7E0000, 0x4F},
                           {0x7E0002, 0x38},
                           {0x7E0091, 0x08},
                           {0x7E0092, 0x20},
                           {0x7E0093, 0x0A},
                           {0x7E0800, 0x38},
                           {0x7E0801, 0x4F},
                           {0x7E0802, 0xC6},
                           {0x7E0803, 0x20},
                           {0x7E0A20, 0x02},
                           {0x7E1F42, 0x04},
                           {0x7E1F44, 0x21},
                           {callee_log::kCount, 1},
                           {callee_log::kIds, kIdAllocate}});
  EXPECT_EQ(fx_.cpu().X, 0xFF);
}

TEST_F(PushBlockDrawing, BothSlotsDrawSlotOneFirstAndNoneDrawsNothing) {
  room(fx_, 0x04, 0x02, 2);
  fx_.call(kAll, kM1X1, GameFixture::Via::Jsl);
  // Slot 1 ($0310, $0100): X $10 (over 256 right of the camera), Y $FF.
  const std::vector<uint8_t> slot1 = {0x10, 0xFF, 0xCA, 0x20}, slot0 = {0x38, 0x4F, 0xCA, 0x20};
  for (uint32_t i = 0; i < 4; i++) {
    EXPECT_EQ(fx_.wram8(0x7E0800 + i), slot1[i]) << i;
    EXPECT_EQ(fx_.wram8(0x7E0804 + i), slot0[i]) << i;
  }
  EXPECT_EQ(fx_.wram8(0x7E0A20), 0x02);
  EXPECT_EQ(fx_.wram8(0x7E0A21), 0x02);
  fx_.start(kRows, kRowCount);
  room(fx_, 0x00, 0x00);
  fx_.call(kAll, kM1X1, GameFixture::Via::Jsl);
  fx_.expect_wram_changes({});
}

TEST_F(PushBlockDrawing, TileFFReservesButWritesNothing) {
  room(fx_, 0x04, 0x00, 3);
  fx_.cpu().Y = 0;
  fx_.cpu().DB = 0x07;
  fx_.call(kSingle, kM1X1);
  EXPECT_EQ(fx_.wram16(0x7E1F42), 0x0804);
  for (uint32_t i = 0; i < 4; i++) EXPECT_EQ(fx_.wram8(0x7E0800 + i), 0x00);
  EXPECT_EQ(fx_.wram8(0x7E0A20), 0x00);
  EXPECT_EQ(fx_.cpu().Y, 0);
}

TEST_F(PushBlockDrawing, MatchesTheInterpreter) {
  for (uint8_t step : {0, 1, 3, 4}) {
    const auto set_up = [step](GameFixture &f) { room(f, 0x03, 0x09, step); };
    EXPECT_EQ(fx_.compare_with_interpreter(kAll, kM1X1, set_up, GameFixture::Via::Jsl), "")
        << int(step);
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

}  // namespace
