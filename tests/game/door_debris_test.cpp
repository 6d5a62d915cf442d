// The door debris: the handler's frame timer and animation frames, and the
// drawing of its two pieces per frame from the offset and tile tables, with
// exact results for chosen cases and the interpreter running the same code.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/game_fixture.h"

int Ancilla08_DoorDebris_M0X1(CpuState *cpu);
int Ancilla08_DoorDebris_M1X1(CpuState *cpu);
int DoorDebris_Draw_M0X1(CpuState *cpu);
int DoorDebris_Draw_M1X1(CpuState *cpu);

namespace {

constexpr uint32_t kHandler = 0x089FB6, kDraw = 0x08A091;

const DispatchEntry kRows[] = {
    {kHandler, {nullptr, Ancilla08_DoorDebris_M0X1, nullptr, Ancilla08_DoorDebris_M1X1}, 0},
    {kDraw, {nullptr, DoorDebris_Draw_M0X1, nullptr, DoorDebris_Draw_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

const char *kHandlerSource = R"(
        JSR $A091
        DEC $03C0,X
        BPL done
        LDA #$07
        STA $03C0,X
        INC $03C2,X
        LDA $03C2,X
        CMP #$04
        BNE done
        STZ $0C4A,X
done:   RTS
)";
const char *kDrawSource = R"(
        JSR $F6A4
        TXA
        ASL A
        TAY
        REP #$20
        LDA $03BA,Y
        SEC
        SBC $E8
        STA $0C
        LDA $03B6,Y
        SEC
        SBC $E2
        STA $0E
        SEP #$20
        PHX
        STZ $06
        LDA $03C2,X
        ASL A
        ASL A
        STA $04
        STA $08
        LDA $03BE,X
        ASL A
        ASL A
        ASL A
        ASL A
        STA $0A
        CLC
        ADC $04
        TAX
        LDY #$00
piece:  PHX
        LDA $0A
        ASL A
        STA $04
        LDA $08
        ASL A
        CLC
        ADC $04
        STA $04
        LDA $06
        ASL A
        ASL A
        CLC
        ADC $04
        TAX
        REP #$20
        LDA $9FD1,X
        CLC
        ADC $0C
        STA $00
        LDA $9FD3,X
        CLC
        ADC $0E
        STA $02
        SEP #$20
        PLX
        JSR $F6E1
        LDA $A051,X
        STA ($90),Y
        INY
        LDA $A052,X
        AND #$C0
        ORA $65
        STA ($90),Y
        INY
        PHY
        TYA
        SEC
        SBC #$04
        LSR A
        LSR A
        TAY
        LDA #$00
        STA ($92),Y
        PLY
        JSR $F9BA
        INX
        INX
        LDA $06
        INC A
        STA $06
        CMP #$02
        BNE piece
        PLX
        RTS
)";

// Stand-in callees, interpreted on both sides: the floor's priority bits $30;
// the position bytes of an entry written as they are; the OAM region restarts
// at $0820 after the first piece when the pointer stands at $082C.
const char *kPrepSource = "SEP #$20\nLDA #$30\nSTA $65\nRTS";
const char *kPositionSource = "LDA $02\nSTA ($90),Y\nINY\nLDA $00\nSTA ($90),Y\nINY\nRTS";
const char *kRegionSource = R"(
        LDA $90
        CMP #$2C
        BNE keep
        LDY #$00
        LDA #$20
        STA $90
        LDA #$28
        STA $92
keep:   RTS
)";

// Slot 1: its origin words ($03B8, $03BC) overlap no byte it uses.
constexpr int kSlot = 1;

void load_image(GameFixture &fx) {
  fx.code(kHandler, kHandlerSource);
  fx.code(kDraw, kDrawSource);
  fx.code(0x08F6A4, kPrepSource);
  fx.code(0x08F6E1, kPositionSource);
  fx.code(0x08F9BA, kRegionSource);
  // Invented tables: offset word n is 3n - 40, tile byte n is 5n + 1.
  std::vector<uint8_t> offsets, tiles;
  for (int n = 0; n < 64; ++n) {
    const uint16_t w = uint16_t(3 * n - 40);
    offsets.push_back(uint8_t(w));
    offsets.push_back(uint8_t(w >> 8));
    tiles.push_back(uint8_t(5 * n + 1));
  }
  fx.rom().put_bytes(0x089FD1, offsets);
  fx.rom().put_bytes(0x08A051, tiles);
}

void set_up_slot(GameFixture &fx, uint16_t x, uint16_t y, uint8_t dir, uint8_t frame) {
  fx.cpu().DB = 0x08;
  fx.cpu().X = kSlot;
  fx.wram8(0x7E0C4A + kSlot, 0x08);
  fx.wram16(0x7E03B6 + 2 * kSlot, x);
  fx.wram16(0x7E03BA + 2 * kSlot, y);
  fx.wram8(0x7E03BE + kSlot, dir);
  fx.wram8(0x7E03C2 + kSlot, frame);
  fx.wram16(0x7E00E2, 0x0100);
  fx.wram16(0x7E00E8, 0x0100);
  fx.wram16(0x7E0090, 0x0820);
  fx.wram16(0x7E0092, 0x0A28);
}

TEST(DoorDebris, DrawsBothPiecesOfTheFrameFromTheTables) {
  GameFixture fx;
  load_image(fx);
  // Direction 2, frame 1: offsets at entries 72 and 76, tiles at 36 and 38.
  fx.rom().put_bytes(0x089FD1 + 72, {0xF8, 0xFF, 0x04, 0x00, 0x08, 0x00, 0xFC, 0xFF});
  fx.rom().put_bytes(0x08A051 + 36, {0xA4, 0xFF, 0xB6, 0x41});
  fx.start(kRows, kRowCount);
  set_up_slot(fx, 0x0150, 0x0120, 2, 1);
  fx.wram8(0x7E0A28, 0xAA);
  fx.wram8(0x7E0A29, 0xAA);
  fx.call(kDraw, kM1X1);
  fx.expect_wram_changes({{0x7E0000, 0x28}, {0x7E0002, 0x4C}, {0x7E0004, 0x48},
                          {0x7E0006, 0x02}, {0x7E0008, 0x04}, {0x7E000A, 0x20},
                          {0x7E000C, 0x20}, {0x7E000E, 0x50}, {0x7E0065, 0x30},
                          {0x7E0820, 0x54}, {0x7E0821, 0x18}, {0x7E0822, 0xA4},
                          {0x7E0823, 0xF0}, {0x7E0824, 0x4C}, {0x7E0825, 0x28},
                          {0x7E0826, 0xB6}, {0x7E0827, 0x70}, {0x7E0A28, 0x00},
                          {0x7E0A29, 0x00}});
  EXPECT_EQ(fx.cpu().X, kSlot);
  EXPECT_EQ(fx.cpu().Y, 8);
}

TEST(DoorDebris, SecondPieceGoesToTheRegionStartWhenTheRegionIsFull) {
  GameFixture fx;
  load_image(fx);
  fx.rom().put_bytes(0x089FD1, {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x08, 0x00});
  fx.rom().put_bytes(0x08A051, {0x11, 0x00, 0x22, 0x80});
  fx.start(kRows, kRowCount);
  set_up_slot(fx, 0x0140, 0x0130, 0, 0);
  fx.wram16(0x7E0090, 0x082C);
  fx.wram16(0x7E0092, 0x0A2B);
  fx.call(kDraw, kM1X1);
  const uint8_t first[] = {0x40, 0x30, 0x11, 0x30};
  const uint8_t second[] = {0x48, 0x40, 0x22, 0xB0};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(fx.wram8(0x7E082C + i), first[i]) << i;
    EXPECT_EQ(fx.wram8(0x7E0820 + i), second[i]) << i;
  }
  EXPECT_EQ(fx.wram16(0x7E0090), 0x0820);
  EXPECT_EQ(fx.cpu().Y, 4);
}

// Timer and frame before a run, and after it: a decrement leaving bit 7 set
// reloads 7 and advances the frame; frame 4 frees the slot.
struct Step {
  uint8_t timer, frame, timer_after, frame_after, type_after;
};
const Step kSteps[] = {
    {0x05, 0, 0x04, 0, 0x08}, {0x00, 1, 0x07, 2, 0x08}, {0x81, 2, 0x07, 3, 0x08},
    {0x01, 3, 0x00, 3, 0x08}, {0x00, 3, 0x07, 4, 0x00},
};

TEST(DoorDebris, TimerAdvancesTheFrameAndTheLastFrameFreesTheSlot) {
  for (const Step &s : kSteps) {
    for (GameWidth w : {kM0X1, kM1X1}) {
      GameFixture fx;
      load_image(fx);
      fx.start(kRows, kRowCount);
      set_up_slot(fx, 0x0180, 0x0140, 1, s.frame);
      fx.wram8(0x7E03C0 + kSlot, s.timer);
      EXPECT_EQ(fx.call(kHandler, w), 0);
      EXPECT_EQ(fx.wram8(0x7E03C0 + kSlot), s.timer_after) << int(s.timer);
      EXPECT_EQ(fx.wram8(0x7E03C2 + kSlot), s.frame_after) << int(s.timer);
      EXPECT_EQ(fx.wram8(0x7E0C4A + kSlot), s.type_after) << int(s.timer);
    }
  }
}

// The interpreter running the same code: both widths, the last table entries,
// origins off screen (negative and beyond 255 on screen), and the OAM region
// restarting between the pieces.
TEST(DoorDebris, MatchesTheInterpreter) {
  struct Case {
    uint16_t x, y, oam;
    uint8_t dir, frame, timer;
  };
  const Case cases[] = {
      {0x0150, 0x0120, 0x0820, 0, 0, 3},   {0x01F0, 0x00F8, 0x0840, 3, 3, 0},
      {0x0080, 0x0210, 0x0820, 1, 2, 0x80}, {0x0120, 0x0130, 0x082C, 2, 1, 0},
  };
  GameFixture fx;
  load_image(fx);
  fx.start(kRows, kRowCount);
  for (const Case &c : cases) {
    for (uint32_t pc : {kHandler, kDraw}) {
      for (GameWidth w : {kM0X1, kM1X1}) {
        const auto set_up = [&c](GameFixture &f) {
          set_up_slot(f, c.x, c.y, c.dir, c.frame);
          f.wram16(0x7E0090, c.oam);
          f.wram16(0x7E0092, uint16_t(0x0A20 + (c.oam - 0x0800) / 4));
          f.wram8(0x7E03C0 + kSlot, c.timer);
        };
        EXPECT_EQ(fx.compare_with_interpreter(pc, w, set_up), "");
        EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
      }
    }
  }
}

}  // namespace
