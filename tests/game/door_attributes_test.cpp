// Door tile attributes: the cells of one registered door written into
// tile_attr_table by its type, direction and open state.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/asm816.h"
#include "support/game_fixture.h"

int Dungeon_LoadSingleDoorAttribute_M0X0(CpuState *cpu);

namespace {

constexpr uint32_t kDoorAttr = 0x01BE35;

const DispatchEntry kRows[] = {
    {kDoorAttr, {Dungeon_LoadSingleDoorAttribute_M0X0, nullptr, nullptr, nullptr}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// The routine's instruction layout as the native blocks follow it.
const char *const kDoorAttr_src = R"(
  .a16
  .i16
  LDA $1980,Y
  AND #$00FE
  STA $02
  BEQ to_short
  CMP #$0006
  BEQ to_short
  CMP #$0012
  BEQ to_short
  CMP #$000A
  BEQ to_short
  CMP #$000C
  BEQ long
  CMP #$000E
  BEQ to_short
  CMP #$0010
  BEQ long
  CMP #$0004
  BEQ long
  CMP #$0002
  BEQ long
  CMP #$0008
  BEQ long
  CMP #$0030
  BEQ nothing
  CMP #$0040
  BCS high
  CMP #$0018
  BNE low_mask
  TYA
  AND #$00FF
  BRA open_test
low_mask:
  TYA
  AND #$000F
open_test:
  TAX
  LDA $98C0,X
  AND $068C
  BEQ closed
to_short:
  BRA short
high:
  CMP #$0040
  BEQ long
  CMP #$0046
  BEQ long
  TYA
  AND #$00FF
  TAX
  LDA $98C0,X
  AND $068C
  BNE long
closed:
  SEP #$20
  TYA
  LSR A
  ORA #$F0
  STA $00
  STA $01
  REP #$20
  LDA $19A0,Y
  LSR A
  TAX
  LDA $00
  STA $7F2041,X
  STA $7F2081,X
nothing:
  RTS
long:
  JMP long_pattern
short:
  LDA $02
  CMP #$0020
  BCC short_go
  CMP #$0028
  BCC nothing
short_go:
  TAX
  LDA $9A52,X
  STA $00
  LDA $19C0,Y
  AND #$0003
  BEQ short_north
  CMP #$0001
  BEQ short_south
  CMP #$0002
  BEQ short_west
  JMP short_east
short_west:
  LDA $19A0,Y
  LSR A
  AND #$FFE0
  TAX
  LDA $00
  CLC
  ADC #$0101
  STA $7F2040,X
  STA $7F2042,X
  STA $7F2080,X
  STA $7F2082,X
  AND #$00FF
  STA $7F2044,X
  STA $7F2084,X
  RTS
short_north:
  LDA $19A0,Y
  CMP $19E2
  BEQ sn_repl
  CMP $19E4
  BEQ sn_repl
  CMP $19E6
  BEQ sn_repl
  CMP $19E8
  BNE sn_draw
sn_repl:
  LDA #$8E8E
  STA $00
sn_draw:
  LDA $19A0,Y
  AND #$F07F
  LSR A
  TAX
  LDA $00
  STA $7F2001,X
  STA $7F2041,X
  STA $7F2081,X
  STA $7F20C1,X
  STA $7F2101,X
  STA $7F2141,X
  STA $7F2181,X
  LDA #$0000
  STA $7F21C1,X
  RTS
short_south:
  LDA $02
  CMP #$000A
  BEQ ss_repl
  CMP #$000E
  BEQ ss_repl
  LDA $19A0,Y
  CMP $19E2
  BEQ ss_repl
  CMP $19E4
  BEQ ss_repl
  CMP $19E6
  BEQ ss_repl
  CMP $19E8
  BNE ss_draw
ss_repl:
  LDA #$8E8E
  STA $00
ss_draw:
  LDA $19A0,Y
  LSR A
  TAX
  LDA $00
  STA $7F2041,X
  STA $7F2081,X
  STA $7F20C1,X
  STA $7F2101,X
  STA $7F2141,X
  RTS
short_east:
  LDA $19A0,Y
  LSR A
  TAX
  LDA $00
  CLC
  ADC #$0101
  STA $7F2042,X
  STA $7F2044,X
  STA $7F2082,X
  STA $7F2084,X
  AND #$FF00
  STA $7F2040,X
  STA $7F2080,X
  RTS
long_pattern:
  LDX $02
  LDA $9A52,X
  STA $00
  LDA $19C0,Y
  AND #$0003
  BEQ long_north
  CMP #$0001
  BEQ long_south
  CMP #$0002
  BEQ long_west
  JMP long_east
long_west:
  LDA $19A0,Y
  LSR A
  AND #$FFE0
  TAX
  LDA $00
  CLC
  ADC #$0101
  STA $7F2040,X
  STA $7F2042,X
  STA $7F2044,X
  STA $7F2046,X
  STA $7F2080,X
  STA $7F2082,X
  STA $7F2084,X
  STA $7F2086,X
  RTS
long_north:
  LDA $19A0,Y
  AND #$F07F
  LSR A
  TAX
  LDA $00
  STA $7F2001,X
  STA $7F2041,X
  STA $7F2081,X
  STA $7F20C1,X
  STA $7F2101,X
  STA $7F2141,X
  STA $7F2181,X
  STA $7F21C1,X
  STA $7F2201,X
  STA $7F2241,X
  RTS
long_south:
  LDA $02
  CMP #$000C
  BEQ ls_repl
  CMP #$0010
  BEQ ls_repl
  CMP #$0004
  BEQ ls_repl
  LDA $19A0,Y
  AND #$1FFF
  CMP $19E2
  BEQ ls_repl
  CMP $19E4
  BEQ ls_repl
  CMP $19E6
  BEQ ls_repl
  CMP $19E8
  BNE ls_draw
ls_repl:
  LDA #$8E8E
  STA $00
ls_draw:
  LDA $19A0,Y
  LSR A
  TAX
  LDA $00
  STA $7F2041,X
  STA $7F2081,X
  STA $7F20C1,X
  STA $7F2101,X
  STA $7F2141,X
  STA $7F2181,X
  STA $7F21C1,X
  STA $7F2201,X
ret:
  RTS
long_east:
  LDA $19A0,Y
  LSR A
  TAX
  LDA $00
  CLC
  ADC #$0101
  STA $7F2041,X
  STA $7F2043,X
  STA $7F2045,X
  STA $7F2047,X
  STA $7F2081,X
  STA $7F2083,X
  STA $7F2085,X
  STA $7F2087,X
  RTS
)";

uint32_t attr(uint32_t index) {
  return 0x7F2000 + index;
}

// ROM tables in bank $00 (the data bank of the calls): slot masks $98C0 and
// attribute words $9A52, invented.
class DoorAttributes : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(kDoorAttr, kDoorAttr_src);
    for (uint32_t k = 0; k < 0x100; k += 2) {
      const uint16_t mask = uint16_t(1u << ((k >> 1) & 15));
      fx_.rom().put_bytes(0x0098C0 + k, {uint8_t(mask), uint8_t(mask >> 8)});
    }
    for (uint32_t t = 0; t < 0x100; t += 2)
      fx_.rom().put_bytes(0x009A52 + t, {uint8_t(0x40 + t / 2), uint8_t(0x90 + t / 2)});
    fx_.rom().put_bytes(0x009A52 + 0x46, {0xFF, 0x12});  // W' carries into the high byte
    fx_.start(kRows, kRowCount);
  }
  static void door(GameFixture &f, uint16_t slot, uint16_t type, uint16_t pos, uint16_t dir) {
    f.wram16(0x7E1980 + slot, uint16_t(type | (slot / 2) << 8));
    f.wram16(0x7E19A0 + slot, pos);
    f.wram16(0x7E19C0 + slot, dir);
  }
  void call(uint16_t slot) {
    fx_.cpu().DB = 0x00;
    fx_.set_width(kM0X0);
    fx_.cpu().Y = slot;
    fx_.call(kDoorAttr, kM0X0);
    EXPECT_EQ(fx_.cpu().Y, slot);
    EXPECT_EQ(fx_.cpu().m, 0);
    EXPECT_EQ(fx_.cpu().x, 0);
  }
  // Bytes written to the attribute map by the last call.
  std::vector<std::pair<uint32_t, uint8_t>> attr_changes() const {
    std::vector<std::pair<uint32_t, uint8_t>> out;
    for (const auto &c : fx_.wram_changes())
      if (c.first >= 0x7F2000) out.push_back(c);
    return out;
  }
  GameFixture fx_;
};

TEST(DoorAttributesLayout, BlocksAtTheirAddresses) {
  Asm816 a(kDoorAttr);
  ASSERT_TRUE(a.assemble(kDoorAttr_src) && a.finish()) << a.error();
  EXPECT_EQ(a.label("to_short"), 0x01BE8Eu);
  EXPECT_EQ(a.label("short"), 0x01BEC6u);
  EXPECT_EQ(a.label("long_pattern"), 0x01BFCCu);
  EXPECT_EQ(a.label("long_east"), 0x01C0A2u);
  EXPECT_EQ(a.pc(), 0x01C0CEu);  // runs past $01:BFC1: see the report
}

TEST_F(DoorAttributes, ClosedDoorGetsItsCodeSquare) {
  door(fx_, 0x06, 0x14, 0x0208, 0);  // mask bit 3 clear in door_open_bits
  fx_.wram16(0x7E068C, 0xFFF7);
  call(0x06);
  const uint32_t t = 0x0104;
  EXPECT_EQ(attr_changes(), (std::vector<std::pair<uint32_t, uint8_t>>{
                                {attr(t + 0x41), 0xF3}, {attr(t + 0x42), 0xF3},
                                {attr(t + 0x81), 0xF3}, {attr(t + 0x82), 0xF3}}));
  EXPECT_EQ(fx_.wram16(0x7E0000), 0xF3F3);
  EXPECT_EQ(fx_.wram16(0x7E0002), 0x0014);
  EXPECT_EQ(fx_.wram16(0x7E1986), 0x0314);
}

// Which mask word the open test reads: Y AND $0F, or Y AND $FF for $18 and
// the types from $40.
TEST_F(DoorAttributes, OpenTestMaskIndex) {
  struct Case {
    uint16_t type;
    uint16_t mask;  // the only set bit of door_open_bits
    bool open;
  };
  const Case cases[] = {
      {0x14, 1u << 1, true},  {0x14, 1u << 9, false},  // $12 AND $0F = $02: mask index 1
      {0x18, 1u << 9, true},  {0x18, 1u << 1, false},  // $12: mask index 9
      {0x44, 1u << 9, true},  {0x44, 1u << 1, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.type << " " << c.mask);
    fx_.start(kRows, kRowCount);
    door(fx_, 0x12, c.type, 0x0208, 0);
    fx_.wram16(0x7E068C, c.mask);
    call(0x12);
    EXPECT_EQ(fx_.wram8(attr(0x0104 + 0x41)) == 0xF9, !c.open);
  }
}

TEST_F(DoorAttributes, TypesThatWriteNothing) {
  for (uint16_t type : {0x30, 0x22}) {
    fx_.start(kRows, kRowCount);
    door(fx_, 0x04, type, 0x0208, 1);
    fx_.wram16(0x7E068C, 0xFFFF);  // $22 open: nothing
    fx_.wram16(0x7E0000, 0x5555);
    call(0x04);
    EXPECT_TRUE(attr_changes().empty()) << std::hex << type;
    EXPECT_EQ(fx_.wram16(0x7E0000), 0x5555);
    EXPECT_EQ(fx_.wram16(0x7E0002), type);
  }
  fx_.start(kRows, kRowCount);
  door(fx_, 0x04, 0x22, 0x0208, 1);  // $22 closed: the code square
  call(0x04);
  EXPECT_EQ(fx_.wram8(attr(0x0104 + 0x82)), 0xF2);
}

// Short pattern, north: rows 0-6 of the quarter's first row band, row 7 zero.
TEST_F(DoorAttributes, ShortNorthFromTheTopOfTheQuarter) {
  struct Case {
    uint16_t pos, base, type12;
    uint16_t word;
  };
  const Case cases[] = {
      {0x0A4C, 0x0026, 0x0000, 0x9343},  // type 6's word
      {0x1A4C, 0x0826, 0x0000, 0x9343},
      {0x0A4C, 0x0026, 0x0A4C, 0x8E8E},  // a recorded type-$12 position
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.pos << " " << c.type12);
    fx_.start(kRows, kRowCount);
    door(fx_, 0x02, 0x06, c.pos, 0);
    fx_.wram16(0x7E19E6, c.type12);
    call(0x02);
    std::vector<std::pair<uint32_t, uint8_t>> want;
    for (uint32_t r = 0; r < 7; r++) {
      want.push_back({attr(c.base + r * 0x40 + 1), uint8_t(c.word)});
      want.push_back({attr(c.base + r * 0x40 + 2), uint8_t(c.word >> 8)});
    }
    EXPECT_EQ(attr_changes(), want);  // row 7 stays 0 (written as 0)
    EXPECT_EQ(fx_.wram16(0x7E0000), c.word);
  }
}

// Long pattern, south: bits 13-15 of the position are dropped for the
// type-$12 comparison; the short pattern compares whole words.
TEST_F(DoorAttributes, SouthTypeTwelveComparison) {
  for (uint16_t type : {0x02, 0x00}) {
    SCOPED_TRACE(testing::Message() << "type " << type);
    fx_.start(kRows, kRowCount);
    door(fx_, 0x08, type, 0x2A4C, 1);
    fx_.wram16(0x7E19E2, 0x0A4C);
    call(0x08);
    const uint16_t want = type == 0x02 ? 0x8E8E : 0x9040;
    EXPECT_EQ(fx_.wram16(0x7E0000), want);
    const uint32_t t = 0x1526;
    EXPECT_EQ(fx_.wram8(attr(t + 0x41)), uint8_t(want));
    EXPECT_EQ(fx_.wram8(attr(t + (type == 0x02 ? 0x201 : 0x141))), uint8_t(want));
    EXPECT_EQ(fx_.wram8(attr(t + 0x01)), 0);
  }
}

// West and east: W' = W + $0101 as one sum; the short pattern's edge cells.
TEST_F(DoorAttributes, SidePatterns) {
  struct Case {
    uint16_t type, dir;
    std::vector<uint8_t> row;  // cells 0-9 of row 1 from the pattern's column 0
    uint16_t column0;          // attribute index of that column in row 0
  };
  const uint16_t t = 0x0104 + 0x08;  // P = $0218: row 4, column 12
  const Case cases[] = {
      {0x46, 2, {0x00, 0x14, 0x00, 0x14, 0x00, 0x14, 0x00, 0x14, 0xAA, 0xAA}, uint16_t(t & 0xFFE0)},
      {0x46, 3, {0xAA, 0x00, 0x14, 0x00, 0x14, 0x00, 0x14, 0x00, 0x14, 0xAA}, t},
      {0x06, 2, {0x44, 0x94, 0x44, 0x94, 0x44, 0x00, 0xAA, 0xAA, 0xAA, 0xAA}, uint16_t(t & 0xFFE0)},
      {0x06, 3, {0x00, 0x94, 0x44, 0x94, 0x44, 0x94, 0xAA, 0xAA, 0xAA, 0xAA}, t},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.type << " dir " << c.dir);
    fx_.start(kRows, kRowCount);
    for (uint32_t i = 0; i < 0x200; i++) fx_.wram8(attr(i), 0xAA);
    door(fx_, 0x00, c.type, 0x0218, c.dir);
    call(0x00);
    for (uint16_t col = 0; col < 10; col++) {
      EXPECT_EQ(fx_.wram8(attr(c.column0 + 0x40 + col)), c.row[col]) << col;
      EXPECT_EQ(fx_.wram8(attr(c.column0 + 0x80 + col)), c.row[col]) << col;
      EXPECT_EQ(fx_.wram8(attr(c.column0 + col)), 0xAA) << col;
    }
  }
}

// Every path against the interpreter.
TEST_F(DoorAttributes, MatchesTheInterpreter) {
  struct Case {
    uint16_t type, dir, pos, open;
  };
  const Case cases[] = {
      {0x00, 0, 0x0A4C, 0}, {0x00, 1, 0x0A4C, 0}, {0x06, 2, 0x0A4C, 0}, {0x12, 3, 0x0A4C, 0},
      {0x0A, 1, 0x1212, 0}, {0x0E, 1, 0x0A4C, 0}, {0x0C, 0, 0x1A4C, 0}, {0x10, 1, 0x2A4C, 0},
      {0x04, 2, 0x0A4C, 0}, {0x02, 3, 0x0A4C, 0}, {0x08, 1, 0x0A4C, 0}, {0x30, 0, 0x0A4C, 0},
      {0x14, 0, 0x0A4C, 0}, {0x14, 1, 0x0A4C, 0xFFFF}, {0x18, 2, 0x0A4C, 0xFFFF},
      {0x22, 3, 0x0A4C, 0xFFFF}, {0x22, 3, 0x0A4C, 0}, {0x3E, 0, 0x0A4C, 0xFFFF},
      {0x40, 1, 0x0A4C, 0}, {0x46, 3, 0x0A4C, 0}, {0x44, 0, 0x0A4C, 0}, {0x4A, 2, 0x0A4C, 0xFFFF},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.type << " dir " << c.dir);
    const auto set_up = [c](GameFixture &f) {
      door(f, 0x0A, c.type, c.pos, c.dir);
      f.wram16(0x7E068C, c.open);
      f.wram16(0x7E19E4, 0x0A4C);
      f.cpu().DB = 0x00;
      f.cpu().Y = 0x0A;
    };
    EXPECT_EQ(fx_.compare_with_interpreter(kDoorAttr, kM0X0, set_up), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

}  // namespace
