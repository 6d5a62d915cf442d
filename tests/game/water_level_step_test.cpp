// The draining's water level: every eighth frame the level moves by a table
// word until it reaches its target, when the drained attributes follow; the
// water window is rebuilt on every other frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/asm816.h"
#include "support/callee_log.h"
#include "support/game_fixture.h"

int bank_01_EF54_M1X0(CpuState *cpu);
int bank_01_EF54_M1X1(CpuState *cpu);
int Dungeon_SetAttrForActivatedWaterOff_M0X0(CpuState *cpu);
int Dungeon_SetAttrForActivatedWaterOff_M0X1(CpuState *cpu);

namespace {

constexpr uint32_t kStep = 0x01EF54, kOff = 0x01EF93;

const DispatchEntry kRows[] = {
    {kStep, {nullptr, nullptr, bank_01_EF54_M1X0, bank_01_EF54_M1X1}, 0},
    {kOff,
     {Dungeon_SetAttrForActivatedWaterOff_M0X0, Dungeon_SetAttrForActivatedWaterOff_M0X1, nullptr,
      nullptr},
     0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// $01:EF54-$01:EF8E and the drained attributes at $01:EF93.
const char *const kStepSource = R"(
  LDA $0424
  AND #$07
  BNE step
l_move:
  LDA $0424
  AND #$0C
  LSR A
  TAX
  REP #$20
  LDA $0684
  CMP $0688
  BNE l_add
l_reached:
  JMP $EF93
l_add:
  CLC
  LDA $0684
  ADC $01EF34,X
  STA $0684
  CLC
  LDA $0686
  ADC $01EF34,X
  STA $0686
step:
  SEP #$30
  INC $0424
  JSL $00F649
l_window:
  RTL
)";
const char *const kOffSource = R"(
  SEP #$30
  LDA #$02
  STA $99
  LDA #$32
  STA $9A
  STZ $212D
  STZ $1D
  STZ $96
  STZ $046C
  REP #$30
  STZ $1E
  LDA $0442
  BEQ off_second
  LDY #$0000
off_first:
  LDX $06B8,Y
  LDA #$1D1D
  STA $7F2041,X
  STA $7F2081,X
  INY
  INY
  CPY $0442
  BNE off_first
off_second:
  LDA $04AE
  BEQ off_done
  LDY #$0000
off_list2:
  LDX $06EC,Y
  LDA #$1D1D
  STA $7F2041,X
  STA $7F2081,X
  INY
  INY
  CPY $04AE
  BNE off_list2
off_done:
  SEP #$30
  INC $15
  INC $B0
  RTL
)";

TEST(WaterLevelStep, InstructionsFitTheirEntries) {
  Asm816 a(kStep);
  ASSERT_TRUE(a.assemble(kStepSource) && a.finish()) << a.error();
  EXPECT_LE(a.pc(), kOff);
}

void build(GameFixture &fx) {
  fx.code(kStep, kStepSource);
  fx.code(kOff, kOffSource);
  fx.code(0x00F649, callee_log::stub(4, callee_log::Ret::Rtl, "SEP #$30\n"));
  fx.rom().put16(0x01EF34, 0x0002);
  fx.rom().put16(0x01EF38, 0xFFFE);
  fx.rom().put16(0x01F034, 0x0100);  // reached through a hidden high byte
  fx.start(kRows, kRowCount);
}

struct Level {
  uint8_t counter;
  uint16_t level, target;
  uint16_t a = 0x0000;
};

void set_up(GameFixture &f, GameWidth w, const Level &l) {
  f.set_width(w);
  f.cpu().DB = 0x02;
  f.cpu().A = l.a;
  f.wram8(0x7E0424, l.counter);
  f.wram16(0x7E0684, l.level);
  f.wram16(0x7E0686, 0x0040);
  f.wram16(0x7E0688, l.target);
  f.wram8(0x7E00B0, 0x03);
}

TEST(WaterLevelStep, MovesEveryEighthFrameUntilTheTarget) {
  struct Case {
    GameWidth w;
    Level l;
    uint8_t counter;
    uint16_t level, extent;
    std::vector<uint8_t> calls;
    uint8_t step;
  };
  const Case cases[] = {
      {kM1X1, {0x01, 0x0020, 0x0030}, 0x02, 0x0020, 0x0040, {4}, 0x03},
      {kM1X1, {0x04, 0x0020, 0x0020}, 0x05, 0x0020, 0x0040, {4}, 0x03},  // no test here
      {kM1X1, {0x00, 0x0020, 0x0030}, 0x01, 0x0022, 0x0042, {4}, 0x03},
      {kM1X1, {0x08, 0x0020, 0x0030}, 0x09, 0x001E, 0x003E, {4}, 0x03},
      {kM1X1, {0xF8, 0x0020, 0x0030}, 0xF9, 0x001E, 0x003E, {4}, 0x03},
      {kM1X1, {0x00, 0x0030, 0x0030}, 0x00, 0x0030, 0x0040, {}, 0x04},  // drained
      {kM1X0, {0x00, 0x0030, 0x0030}, 0x00, 0x0030, 0x0040, {}, 0x04},
      {kM1X0, {0x00, 0x0020, 0x0030}, 0x01, 0x0022, 0x0042, {4}, 0x03},
      {kM1X0, {0x00, 0x0020, 0x0030, 0x0100}, 0x01, 0x0120, 0x0140, {4}, 0x03},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.w << std::hex << " counter " << int(c.l.counter) << " a " << c.l.a);
    GameFixture fx;
    build(fx);
    set_up(fx, c.w, c.l);
    fx.call(kStep, c.w, GameFixture::Via::Jsl);
    EXPECT_EQ(fx.wram8(0x7E0424), c.counter);
    EXPECT_EQ(fx.wram16(0x7E0684), c.level);
    EXPECT_EQ(fx.wram16(0x7E0686), c.extent);
    EXPECT_EQ(callee_log::logged(fx), c.calls);
    EXPECT_EQ(fx.wram8(0x7E00B0), c.step);
    EXPECT_EQ(fx.cpu().P & 0x30, 0x30);
    const auto s = [c](GameFixture &f) { set_up(f, c.w, c.l); };
    EXPECT_EQ(fx.compare_with_interpreter(kStep, c.w, s, GameFixture::Via::Jsl), "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
  }
}

}  // namespace
