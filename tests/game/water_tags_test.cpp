// The water tags: draining, flooding and the flood gate wait for the room's
// switch, then hand the dungeon module to the submodule that animates the
// change; the flood gate also draws its flooring blocks into the second
// tilemap buffer.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "support/game_fixture.h"

int RoomTag_WaterOff_M1X0(CpuState *cpu);
int RoomTag_WaterOff_M1X1(CpuState *cpu);
int RoomTag_WaterOn_M1X0(CpuState *cpu);
int RoomTag_WaterOn_M1X1(CpuState *cpu);
int RoomTag_WaterGate_M1X0(CpuState *cpu);
int RoomTag_WaterGate_M1X1(CpuState *cpu);
int RoomTag_OperateWaterFlooring_M0X0(CpuState *cpu);
int Dung_TagRoutine_0x1B_M1X1(CpuState *cpu);

namespace {

constexpr uint32_t kOff = 0x01CA94, kOn = 0x01CB1A, kGate = 0x01CB49, kFloor = 0x01CC95;

const DispatchEntry kRows[] = {
    {kOff, {nullptr, nullptr, RoomTag_WaterOff_M1X0, RoomTag_WaterOff_M1X1}, 0},
    {kOn, {nullptr, nullptr, RoomTag_WaterOn_M1X0, RoomTag_WaterOn_M1X1}, 0},
    {kGate, {nullptr, nullptr, RoomTag_WaterGate_M1X0, RoomTag_WaterGate_M1X1}, 0},
    {0x01CBFF, {nullptr, nullptr, nullptr, Dung_TagRoutine_0x1B_M1X1}, 0},
    {kFloor, {RoomTag_OperateWaterFlooring_M0X0, nullptr, nullptr, nullptr}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// The routines' instructions, as the native blocks charge them.
const char *const kWaterSource = R"(
  RTS                 ; $CA93: end of the routine before
  LDA $0642
  BEQ $CA93
  LDA #$03
  STA $96
  STZ $97
  STZ $98
  LDA #$16
  STA $1E
  LDA #$01
  STA $1F
  STA $0424
  JSL $00F649
  LDA #$0B
  STA $0011
  LDA #$00
  STA $7EC007
  STA $7EC009
  LDA #$1F
  STA $7EC00B
  INC $15
  STZ $00AF
  LDA $0403
  ORA $0098C9
  STA $0403
  STZ $0642
  REP #$30
  LDA $0682
  AND #$01FF
  SEC
  SBC #$0010
  ASL A
  ASL A
  ASL A
  ASL A
  STA $08
  LDA $0680
  AND #$01FF
  SEC
  SBC #$0010
  LSR A
  LSR A
  ORA $08
  STA $08
  TAX
  JSR $95A0
  JSR $F762
  LDX $0C
  LDA #$FFFF
  STA $1100,X
  SEP #$30
  LDA #$1B
  STA $012F
  LDA #$2E
  STA $012E
  LDA #$01
  STA $0018
on_end:
  RTS
  LDA $0642           ; $CB1A
  BEQ done
  LDA #$1B
  STA $012F
  LDA #$2F
  STA $012E
  LDA #$0C
  STA $0011
  STZ $B0
  LDA #$01
  STA $0424
  STZ $00AF
  LDA $0403
  ORA $0098C9
  STA $0403
  STZ $0642
  STZ $045C
done:
  RTS
  LDA $0403           ; $CB49
  AND $0098C9
  BNE done
  LDA $0642
  BEQ done
  LDA #$0D
  STA $0011
  STZ $B0
  STZ $00AF
  LDA $0403
  ORA $0098C9
  STA $0403
  STZ $0642
  STZ $0684
  STZ $067A
  LDA #$03
  STA $96
  STZ $97
  STZ $98
  LDA #$16
  STA $1E
  LDA #$01
  STA $1F
  LDA #$02
  STA $99
  LDA #$62
  STA $9A
  LDA $7EF2BB
  ORA #$20
  STA $7EF2BB
  LDA $7EF2FB
  ORA #$20
  STA $7EF2FB
  LDA $7EF051
  ORA #$01
  STA $7EF051
  REP #$30
  LDA #$0004
  STA $B9
  LDA #$F1CD
  JSR $CC95
  REP #$30
  LDA $0472
  AND #$007E
  ASL A
  ASL A
  STA $0680
  LDA $B2
  ASL A
  ASL A
  ASL A
  ASL A
  CLC
  ADC $062C
  CLC
  ADC $0680
  CLC
  ADC #$0028
  STA $0680
  LDA $0472
  AND #$1F80
  LSR A
  LSR A
  LSR A
  LSR A
  STA $0676
  STA $0678
  CLC
  ADC $062E
  STA $0682
  STZ $0686
  SEP #$30
  LDA #$1B
  STA $012F
  LDA #$2F
  STA $012E
  RTS                 ; $CBFF
)";

const char *const kFloorSource = R"(
  .a16
  .i16
  STA $B7
  STZ $BA
record:
  STZ $B2
  STZ $B4
  LDY $BA
  LDA [$B7],Y
  CMP #$FFFF
  BNE draw
  SEP #$30
  RTS
  .a16
  .i16
draw:
  STA $00
  SEP #$20
  AND #$03
  INC A
  STA $B2
  XBA
  AND #$03
  INC A
  STA $B4
  INY
  INY
  INY
  STY $BA
  LDA $00
  AND #$FC
  STA $08
  LDA $01
  LSR A
  LSR A
  LSR A
  STA $09
  ROR $08
  REP #$20
  LDX $08
  LDY #$0110
row:
  LDA $B2
  STA $0A
block:
  LDA #$0002
  STA $04
pass:
  LDA $9B52,Y
  STA $7E4000,X
  LDA $9B54,Y
  STA $7E4002,X
  LDA $9B56,Y
  STA $7E4004,X
  LDA $9B58,Y
  STA $7E4006,X
  LDA $9B5A,Y
  STA $7E4080,X
  LDA $9B5C,Y
  STA $7E4082,X
  LDA $9B5E,Y
  STA $7E4084,X
  LDA $9B60,Y
  STA $7E4086,X
  TXA
  CLC
  ADC #$0100
  TAX
  DEC $04
  BNE pass
  TXA
  SEC
  SBC #$01F8
  TAX
  DEC $0A
  BNE block
  LDA $08
  CLC
  ADC #$0200
  STA $08
  TAX
  DEC $B4
  BNE row
  JMP record
)";

constexpr uint8_t kMask = 0x40;  // event-flag mask byte at $00:98C9

// A console with the routines' bytes, the mask byte, eight tile words of one
// flooring block at $01:9C62 ($1100-$1107), a flooring list at $04:F1CD and
// stand-ins for the callees the Part leaves to other routines.
void build(GameFixture &fx, const std::vector<uint8_t> &floor_list) {
  fx.code(0x01CA93, kWaterSource);
  fx.code(kFloor, kFloorSource);
  fx.rom().put_bytes(0x0098C9, {kMask});
  for (uint16_t i = 0; i < 8; ++i) fx.rom().put16(0x019C62 + 2 * i, uint16_t(0x1100 + i));
  fx.rom().put_bytes(0x04F1CD, floor_list);
  // AdjustWaterHDMAWindow: marks its run and returns with 8-bit registers.
  fx.code(0x00F649, "SEP #$30\nLDA #$55\nSTA $0A\nRTL");
  // DrawWaterThing: records the offset it was given and leaves $0E at 0.
  fx.code(0x0195A0, ".a16\n.i16\nSTX $1F00\nSTZ $0E\nRTS");
  // bank_01_F762: leaves the list's end offset $10 in $0C.
  fx.code(0x01F762, ".a16\n.i16\nLDA #$0010\nSTA $0C\nRTS");
  fx.start(kRows, kRowCount);
}

void at_entry(GameFixture &fx, GameWidth w) {
  fx.set_width(w);
  fx.cpu().DB = 0x01;
}

TEST(WaterTags, IdleUntilTheSwitchFiresKeepingTheWidths) {
  for (uint32_t entry : {kOff, kOn, kGate}) {
    for (GameWidth w : {kM1X0, kM1X1}) {
      SCOPED_TRACE(testing::Message() << std::hex << entry << " width " << w);
      GameFixture fx;
      build(fx, {0xFF, 0xFF});
      ASSERT_TRUE(fx.has_native(entry, w));
      at_entry(fx, w);
      fx.wram8(0x7E0403, 0x01);
      fx.wram8(0x7E00AF, 0x12);
      const uint8_t p = fx.cpu().P;
      fx.call(entry, w);
      fx.expect_wram_changes({});
      EXPECT_EQ(fx.cpu().P & 0x30, p & 0x30);
      const auto set_up = [w](GameFixture &f) { at_entry(f, w); };
      EXPECT_EQ(fx.compare_with_interpreter(entry, w, set_up), "");
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
    }
  }
}

TEST(WaterTags, GateStaysShutOnceItsEventFlagIsSet) {
  GameFixture fx;
  build(fx, {0x08, 0x0C, 0x00, 0xFF, 0xFF});
  at_entry(fx, kM1X1);
  fx.wram8(0x7E0403, kMask);
  fx.wram8(0x7E0642, 0x01);
  fx.call(kGate, kM1X1);
  fx.expect_wram_changes({});
}

void water_off_set_up(GameFixture &f, GameWidth w) {
  at_entry(f, w);
  f.wram8(0x7E0642, 0x01);
  f.wram8(0x7E0403, 0x04);
  f.wram16(0x7E0680, 0x0234);  // low nine bits $034: column bits (34 - 10) >> 2 = 9
  f.wram16(0x7E0682, 0x0258);  // low nine bits $058: (58 - 10) << 4 = $480
  f.wram8(0x7E0097, 0xAA);
  f.wram8(0x7E0098, 0xAA);
  f.wram8(0x7EC007, 0x05);
  f.wram8(0x7EC009, 0x05);
  f.wram8(0x7E0015, 0x02);
  f.wram8(0x7E00AF, 0x07);
  f.wram8(0x7E000E, 0x04);
  f.wram8(0x7E00B0, 0x06);  // left as it is
}

TEST(WaterTags, WaterOffDrainsAndQueuesTheWaterObject) {
  for (GameWidth w : {kM1X0, kM1X1}) {
    SCOPED_TRACE(w);
    GameFixture fx;
    build(fx, {0xFF, 0xFF});
    water_off_set_up(fx, w);
    fx.call(kOff, w);
    fx.expect_wram_changes({{0x7E0008, 0x89}, {0x7E0009, 0x04}, {0x7E000A, 0x55},
                            {0x7E000C, 0x10}, {0x7E000E, 0x00}, {0x7E0011, 0x0B},
                            {0x7E0015, 0x03}, {0x7E0018, 0x01}, {0x7E001E, 0x16},
                            {0x7E001F, 0x01}, {0x7E0096, 0x03}, {0x7E0097, 0x00},
                            {0x7E0098, 0x00}, {0x7E00AF, 0x00}, {0x7E0403, 0x44},
                            {0x7E0424, 0x01},
                            {0x7E0642, 0x00}, {0x7E1110, 0xFF}, {0x7E1111, 0xFF},
                            {0x7E1F00, 0x89}, {0x7E1F01, 0x04}, {0x7EC007, 0x00},
                            {0x7EC009, 0x00}, {0x7EC00B, 0x1F}});
    // The stack page is left out of the diff: the sound queue bytes lie there.
    EXPECT_EQ(fx.wram8(0x7E012E), 0x2E);
    EXPECT_EQ(fx.wram8(0x7E012F), 0x1B);
    EXPECT_EQ(fx.cpu().P & 0x30, 0x30);
    const auto set_up = [w](GameFixture &f) { water_off_set_up(f, w); };
    EXPECT_EQ(fx.compare_with_interpreter(kOff, w, set_up), "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
  }
}

TEST(WaterTags, WaterOffWrapsCoordinatesBelowSixteen) {
  GameFixture fx;
  build(fx, {0xFF, 0xFF});
  water_off_set_up(fx, kM1X1);
  fx.wram16(0x7E0680, 0x0204);  // $004 - $10 = $FFF4, >> 2 = $3FFD
  fx.wram16(0x7E0682, 0x0008);  // $008 - $10 = $FFF8, << 4 = $FF80
  fx.call(kOff, kM1X1);
  EXPECT_EQ(fx.wram16(0x7E0008), 0xFFFD);
  EXPECT_EQ(fx.wram16(0x7E1F00), 0xFFFD);
}

void water_on_set_up(GameFixture &f, GameWidth w) {
  at_entry(f, w);
  f.wram8(0x7E0642, 0x80);
  f.wram8(0x7E0403, 0x01 | kMask);  // the event flag does not stop the flooding
  f.wram8(0x7E00B0, 0x05);
  f.wram8(0x7E00AF, 0x03);
  f.wram8(0x7E045C, 0x09);
}

TEST(WaterTags, WaterOnStartsTheFloodKeepingTheWidths) {
  for (GameWidth w : {kM1X0, kM1X1}) {
    SCOPED_TRACE(w);
    GameFixture fx;
    build(fx, {0xFF, 0xFF});
    water_on_set_up(fx, w);
    const uint8_t p = fx.cpu().P;
    fx.call(kOn, w);
    fx.expect_wram_changes({{0x7E0011, 0x0C}, {0x7E00AF, 0x00}, {0x7E00B0, 0x00},
                            {0x7E0424, 0x01}, {0x7E045C, 0x00}, {0x7E0642, 0x00}});
    EXPECT_EQ(fx.wram8(0x7E012E), 0x2F);
    EXPECT_EQ(fx.wram8(0x7E012F), 0x1B);
    EXPECT_EQ(fx.cpu().P & 0x30, p & 0x30);
    const auto set_up = [w](GameFixture &f) { water_on_set_up(f, w); };
    EXPECT_EQ(fx.compare_with_interpreter(kOn, w, set_up), "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
  }
}

// Two records: one block at row 8, column 2; two blocks side by side at row 0,
// column 60, the second crossing the row's end into the next row.
const std::vector<uint8_t> kList = {0x08, 0x20, 0x77, 0xF1, 0x00, 0x00, 0xFF, 0xFF};

void gate_set_up(GameFixture &f, GameWidth w) {
  at_entry(f, w);
  f.wram8(0x7E0642, 0x01);
  f.wram8(0x7E0403, 0x02);
  f.wram8(0x7E0684, 0x33);
  f.wram8(0x7E067A, 0x44);
  f.wram8(0x7EF2BB, 0x01);
  f.wram8(0x7EF051, 0x80);
  f.wram16(0x7E062C, 0x1000);
  f.wram16(0x7E062E, 0x0400);
  f.wram16(0x7E0472, 0x0294);  // row 5, column 10
  f.wram16(0x7E0686, 0x1234);
}

TEST(WaterTags, WaterGateDrawsTheFlooringAndSetsTheFloodExtent) {
  for (GameWidth w : {kM1X0, kM1X1}) {
    SCOPED_TRACE(w);
    GameFixture fx;
    build(fx, kList);
    gate_set_up(fx, w);
    fx.call(kGate, w);
    EXPECT_EQ(fx.wram8(0x7E0011), 0x0D);
    EXPECT_EQ(fx.wram8(0x7E0403), 0x42);
    EXPECT_EQ(fx.wram8(0x7E0642), 0x00);
    EXPECT_EQ(fx.wram8(0x7E0684), 0x00);
    EXPECT_EQ(fx.wram8(0x7E067A), 0x00);
    EXPECT_EQ(fx.wram8(0x7E0099), 0x02);
    EXPECT_EQ(fx.wram8(0x7E009A), 0x62);
    EXPECT_EQ(fx.wram8(0x7EF2BB), 0x21);
    EXPECT_EQ(fx.wram8(0x7EF2FB), 0x20);
    EXPECT_EQ(fx.wram8(0x7EF051), 0x81);
    EXPECT_EQ(fx.wram16(0x7E0680), 0x1000 + 4 * 0x14 + 0x28);
    EXPECT_EQ(fx.wram16(0x7E0676), 0x0028);
    EXPECT_EQ(fx.wram16(0x7E0678), 0x0028);
    EXPECT_EQ(fx.wram16(0x7E0682), 0x0428);
    EXPECT_EQ(fx.wram16(0x7E0686), 0x0000);
    EXPECT_EQ(fx.wram16(0x7E00B2), 0x0000);
    EXPECT_EQ(fx.wram8(0x7E012E), 0x2F);
    EXPECT_EQ(fx.wram8(0x7E012F), 0x1B);
    EXPECT_EQ(fx.cpu().P & 0x30, 0x30);
    // Record 1 at $0404 (row 8, column 2): tile rows 0 and 2 equal, 1 and 3 equal.
    const std::vector<std::pair<uint32_t, uint16_t>> tiles = {
        {0x7E4404, 0x1100}, {0x7E440A, 0x1103}, {0x7E4484, 0x1104}, {0x7E4504, 0x1100},
        {0x7E458A, 0x1107}, {0x7E440C, 0x0000}, {0x7E4604, 0x0000},
        // Record 2 at $0078: block 1 ends the row, block 2 starts the next one.
        {0x7E4078, 0x1100}, {0x7E407E, 0x1103}, {0x7E40F8, 0x1104}, {0x7E4080, 0x1100},
        {0x7E4100, 0x1104}, {0x7E4206, 0x1107}, {0x7E4088, 0x0000}};
    for (const auto &[addr, word] : tiles) EXPECT_EQ(fx.wram16(addr), word) << std::hex << addr;
    const auto set_up = [w](GameFixture &f) { gate_set_up(f, w); };
    EXPECT_EQ(fx.compare_with_interpreter(kGate, w, set_up), "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
  }
}

TEST(WaterTags, GateWithAnEmptyFlooringListStillSetsTheExtent) {
  GameFixture fx;
  build(fx, {0xFF, 0xFF});
  gate_set_up(fx, kM1X1);
  fx.wram16(0x7E0472, 0x1F7E);
  fx.call(kGate, kM1X1);
  EXPECT_EQ(fx.wram16(0x7E0680), 0x1000 + 0x1F8 + 0x28);
  EXPECT_EQ(fx.wram16(0x7E0676), 0x01F0);
  EXPECT_EQ(fx.wram16(0x7E0678), 0x01F0);
  EXPECT_EQ(fx.wram16(0x7E4000), 0x0000);
}

}  // namespace
