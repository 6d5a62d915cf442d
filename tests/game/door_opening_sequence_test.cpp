// The scripted door opening (dungeon submodule $1A): a countdown holding the
// player, then the door's 8 x 4 block redrawn in four stages and queued as
// eight column strips, the last stage opening the doorway's attributes.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/asm816.h"
#include "support/callee_log.h"
#include "support/game_fixture.h"

int bank_01_F5DA_M1X0(CpuState *cpu);
int bank_01_F5DA_M1X1(CpuState *cpu);

namespace {

constexpr uint32_t kDoor = 0x01F5DA;

const DispatchEntry kRows[] = {
    {kDoor, {nullptr, nullptr, bank_01_F5DA_M1X0, bank_01_F5DA_M1X1}, 0},
};

// $01:F5DA-$01:F6B5 as the native blocks charge them.
const char *const kSource = R"(
  LDA #$01
  STA $02E4
  LDA $C8
  ORA $C9
  BEQ counted
  DEC $C8
  BNE done
d_high:
  DEC $C9
  BNE done
d_ended:
  LDA #$15
  STA $012D
  STZ $03EF
  STZ $50
counted:
  STZ $02E4
  INC $B0
  LDA $B0
  AND #$03
  BEQ d_stage
done:
  RTL
d_stage:
  REP #$30
  LDA $B0
  SEC
  SBC #$0004
  LSR A
  TAX
  LDA $01F5D1,X
  TAY
  LDX #$0000
column:
  LDA $9B52,Y
  STA $7E21D8,X
  LDA $9B54,Y
  STA $7E2258,X
  LDA $9B56,Y
  STA $7E22D8,X
  LDA $9B58,Y
  STA $7E2358,X
  TYA
  CLC
  ADC #$0008
  TAY
  INX
  INX
  CPX #$0010
  BNE column
d_queue:
  LDA #$0008
  STA $0A
  LDA #$0881
  STA $06
  LDA #$01D8
  STA $08
  STZ $0C
  LDY #$0000
  JSR $F77C
d_queued:
  LDX $0C
  LDA #$FFFF
  STA $1100,X
  LDA $B0
  CMP #$0010
  BNE flag
d_last:
  LDA #$0202
  STA $7F216C
  STA $7F21AC
  LDA #$0200
  STA $7F2172
  STA $7F21B2
  LDX #$0000
clear:
  LDA #$0000
  STA $7F202D,X
  STA $7F206D,X
  STA $7F20AD,X
  STA $7F20ED,X
  STA $7F212D,X
  STA $7F216D,X
  STA $7F21AD,X
  INX
  INX
  CPX #$0006
  BNE clear
d_end:
  LDA #$FFC0
  STA $0600
  SEP #$30
  STZ $11
  STZ $B0
flag:
  SEP #$30
  LDA #$01
  STA $18
  RTL
)";

TEST(DoorOpeningSequence, InstructionsFitTheirEntry) {
  Asm816 a(kDoor);
  ASSERT_TRUE(a.assemble(kSource) && a.finish()) << a.error();
  EXPECT_LE(a.pc(), 0x01F746u);
}

// Dungeon_PrepOverlayDma_watergate as a stand-in: logs 3 and adds 12 bytes
// per strip to the length in Y, leaving it in $0C.
void build(GameFixture &fx) {
  fx.code(kDoor, kSource);
  fx.code(0x01F77C, callee_log::stub(3, callee_log::Ret::Rts,
                                     "PHP\nREP #$30\nTYA\nCLC\nADC #$0060\nSTA $0C\nPLP\n"));
  for (uint32_t stage = 0; stage < 4; ++stage)
    fx.rom().put16(0x01F5D1 + 2 * stage, uint16_t(0x0400 + 0x40 * stage));
  for (uint32_t k = 0; k < 0x80; ++k)
    fx.rom().put16(0x029B52 + 0x0400 + 2 * k, uint16_t(0xD000 + k));
  fx.start(kRows, 1);
}

struct Frame {
  uint8_t low, high, step;
};

void set_up(GameFixture &f, GameWidth w, const Frame &fr) {
  f.set_width(w);
  f.cpu().DB = 0x02;
  f.wram8(0x7E00C8, fr.low);
  f.wram8(0x7E00C9, fr.high);
  f.wram8(0x7E00B0, fr.step);
  f.wram8(0x7E00B1, 0x00);
  f.wram8(0x7E0011, 0x1A);
  f.wram8(0x7E0012, 0x77);
  f.wram8(0x7E012D, 0x44);
  f.wram8(0x7E03EF, 0x05);
  f.wram8(0x7E0050, 0x06);
  for (uint32_t row = 0; row < 8; ++row)
    for (uint32_t col = 40; col < 56; ++col) f.wram8(0x7F2000 + 0x40 * row + col, 0x66);
}

TEST(DoorOpeningSequence, CountdownHoldsThePlayer) {
  struct Case {
    Frame fr;
    uint8_t low, high, step, lock, sound;
  };
  const Case cases[] = {
      {{0x03, 0x01, 0}, 0x02, 0x01, 0x00, 0x01, 0x44},
      {{0x01, 0x01, 0}, 0x00, 0x00, 0x01, 0x00, 0x15},  // ends: sound, step counted
      {{0x01, 0x00, 0}, 0x00, 0xFF, 0x00, 0x01, 0x44},  // the high byte wraps
      {{0x00, 0x02, 0}, 0xFF, 0x02, 0x00, 0x01, 0x44},
      {{0x00, 0x00, 0}, 0x00, 0x00, 0x01, 0x00, 0x44},  // no countdown: no sound
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.fr.low) << " " << int(c.fr.high));
    GameFixture fx;
    build(fx);
    set_up(fx, kM1X1, c.fr);
    fx.call(kDoor, kM1X1, GameFixture::Via::Jsl);
    EXPECT_EQ(fx.wram8(0x7E00C8), c.low);
    EXPECT_EQ(fx.wram8(0x7E00C9), c.high);
    EXPECT_EQ(fx.wram8(0x7E00B0), c.step);
    EXPECT_EQ(fx.wram8(0x7E02E4), c.lock);
    EXPECT_EQ(fx.wram8(0x7E012D), c.sound);
    EXPECT_EQ(fx.wram8(0x7E03EF), c.sound == 0x15 ? 0 : 5);
    EXPECT_EQ(fx.wram8(0x7E0018), 0x00);
    EXPECT_TRUE(callee_log::logged(fx).empty());
  }
}

TEST(DoorOpeningSequence, StagesRedrawTheBlockAndTheLastOpensTheDoorway) {
  for (uint8_t step : {0x03, 0x0F}) {
    SCOPED_TRACE(int(step));
    GameFixture fx;
    build(fx);
    set_up(fx, kM1X1, {0, 0, step});
    fx.call(kDoor, kM1X1, GameFixture::Via::Jsl);
    const uint32_t stage = (step + 1u - 4) / 4;
    for (uint32_t col = 0; col < 8; ++col)
      for (uint32_t row = 0; row < 4; ++row)
        EXPECT_EQ(fx.wram16(0x7E21D8 + 0x80 * row + 2 * col),
                  0xD000 + 0x20 * stage + 4 * col + row);
    EXPECT_EQ(callee_log::logged(fx), std::vector<uint8_t>({3}));
    EXPECT_EQ(fx.wram16(0x7E0008), 0x01D8);
    EXPECT_EQ(fx.wram16(0x7E0006), 0x0881);
    EXPECT_EQ(fx.wram16(0x7E000A), 0x0008);
    EXPECT_EQ(fx.wram16(0x7E1160), 0xFFFF);
    EXPECT_EQ(fx.wram8(0x7E0018), 0x01);
    const bool last = step == 0x0F;
    EXPECT_EQ(fx.wram8(0x7E0011), last ? 0x00 : 0x1A);
    EXPECT_EQ(fx.wram8(0x7E0012), 0x77);  // byte stores
    EXPECT_EQ(fx.wram8(0x7E00B0), last ? 0x00 : 0x04);
    EXPECT_EQ(fx.wram16(0x7E0600), last ? 0xFFC0 : 0x0000);
    for (uint32_t row = 0; row < 8; ++row)
      for (uint32_t col = 40; col < 56; ++col) {
        uint8_t want = 0x66;
        if (last && row < 7 && col >= 45 && col <= 50) want = 0x00;
        if (last && (row == 5 || row == 6) && (col == 44 || col == 51)) want = 0x02;
        EXPECT_EQ(fx.wram8(0x7F2000 + 0x40 * row + col), want) << row << " " << col;
      }
  }
}

TEST(DoorOpeningSequence, MatchesTheInterpreter) {
  const Frame frames[] = {{0x03, 0x01, 0x00},
                          {0x01, 0x01, 0x07},
                          {0x00, 0x00, 0x05},
                          {0x00, 0x00, 0x0B},
                          {0x00, 0x00, 0x0F}};
  for (GameWidth w : {kM1X0, kM1X1}) {
    for (const Frame &fr : frames) {
      SCOPED_TRACE(testing::Message() << w << " step " << int(fr.step));
      GameFixture fx;
      build(fx);
      const auto s = [w, fr](GameFixture &f) { set_up(f, w, fr); };
      EXPECT_EQ(fx.compare_with_interpreter(kDoor, w, s, GameFixture::Via::Jsl), "");
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
    }
  }
}

}  // namespace
