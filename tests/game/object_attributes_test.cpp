// Object tile attributes: the recorded 2x2 objects, staircases, layer stairs,
// tile objects, torches and chests stamped into tile_attr_table ($7F:2000)
// with their codes and running numbers.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "support/asm816.h"
#include "support/game_fixture.h"

int bank_01_B966_M0X0(CpuState *cpu);
int bank_01_B966_M0X1(CpuState *cpu);
int bank_01_B966_M1X0(CpuState *cpu);
int bank_01_B966_M1X1(CpuState *cpu);
int Dungeon_LoadObjectAttribute_M0X0(CpuState *cpu);
int Dungeon_LoadObjectAttribute_M0X1(CpuState *cpu);
int Dungeon_LoadObjectAttribute_M1X0(CpuState *cpu);
int Dungeon_LoadObjectAttribute_M1X1(CpuState *cpu);
int bank_01_BDDB_M0X0(CpuState *cpu);

namespace {

constexpr uint32_t kLonelyReturn = 0x01B966;
constexpr uint32_t kLoader = 0x01B967;
constexpr uint32_t kFirstChests = 0x01BDDB;

const DispatchEntry kRows[] = {
    {kLonelyReturn, {bank_01_B966_M0X0, bank_01_B966_M0X1, bank_01_B966_M1X0, bank_01_B966_M1X1}, 0},
    {kLoader,
     {Dungeon_LoadObjectAttribute_M0X0, Dungeon_LoadObjectAttribute_M0X1,
      Dungeon_LoadObjectAttribute_M1X0, Dungeon_LoadObjectAttribute_M1X1},
     0},
    {kFirstChests, {bank_01_BDDB_M0X0, nullptr, nullptr, nullptr}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// The loader's instruction layout as the native blocks follow it.
const char *const kLoadObjectAttribute_src = R"(
  REP #$30
  LDA $0432
  BEQ stairs
  LDY #$0000
a3b:
  LDX $06A0,Y
  LDA #$3B3B
  STA $7F2000,X
  STA $7F2040,X
  INY
  INY
  CPY $0432
  BNE a3b
stairs:
  LDA #$3030
  STA $00
  LDY #$0000
sub1:
  CPY $0438
  BEQ sub2
  LDX $06B0,Y
  LDA #$2626
  STA $7F2001,X
  LDA $00
  STA $7F2041,X
  LDA #$0000
  STA $7F2081,X
  LDA $00
  CLC
  ADC #$0101
  STA $00
  INY
  INY
  BRA sub1
sub2:
  CPY $047E
  BEQ sub3
  LDX $06B0,Y
  LDA #$5E5E
  STA $7F2001,X
  LDA $00
  STA $7F2041,X
  LDA #$5E5E
  STA $7F2081,X
  STA $7F20C1,X
  LDA $00
  CLC
  ADC #$0101
  STA $00
  INY
  INY
  BRA sub2
sub3:
  CPY $0482
  BEQ sub4
  LDX $06B0,Y
  LDA #$5F5F
  STA $7F2001,X
  LDA $00
  STA $7F2041,X
  LDA #$5F5F
  STA $7F2081,X
  STA $7F20C1,X
  LDA $00
  CLC
  ADC #$0101
  STA $00
  INY
  INY
  BRA sub3
sub4:
  CPY $04A2
  BEQ sub5
  LDX $06B0,Y
  LDA #$3838
  STA $7F2001,X
  LDA $00
  STA $7F2041,X
  LDA #$0000
  STA $7F2081,X
  STA $7F20C1,X
  LDA $00
  CLC
  ADC #$0101
  STA $00
  INY
  INY
  BRA sub4
sub5:
  CPY $04A4
  BEQ group6
  LDX $06B0,Y
  LDA #$0000
  STA $7F2001,X
  STA $7F2041,X
  LDA $00
  STA $7F2081,X
  LDA #$3939
  STA $7F20C1,X
  LDA $00
  CLC
  ADC #$0101
  STA $00
  INY
  INY
  BRA sub5
group6:
  LDA $00
  AND #$0707
  ORA #$3434
  STA $00
sub6:
  CPY $043A
  BEQ sub7
  LDX $06B0,Y
  LDA $00
  STA $7F2081,X
  LDA #$2626
  STA $7F20C1,X
  LDA $00
  CLC
  ADC #$0101
  STA $00
  INY
  INY
  BRA sub6
sub7:
  CPY $0480
  BEQ sub8
  LDX $06B0,Y
  LDA #$5E5E
  STA $7F2001,X
  LDA $00
  STA $7F2041,X
  LDA #$5E5E
  STA $7F2081,X
  STA $7F20C1,X
  LDA $00
  CLC
  ADC #$0101
  STA $00
  INY
  INY
  BRA sub7
sub8:
  CPY $0484
  BEQ sub9
  LDX $06B0,Y
  LDA #$5F5F
  STA $7F2001,X
  LDA $00
  STA $7F2041,X
  LDA #$5F5F
  STA $7F2081,X
  STA $7F20C1,X
  LDA $00
  CLC
  ADC #$0101
  STA $00
  INY
  INY
  BRA sub8
sub9:
  CPY $04A6
  BEQ sub10
  LDX $06B0,Y
  LDA #$3838
  STA $7F2001,X
  LDA $00
  STA $7F2041,X
  LDA #$0000
  STA $7F2081,X
  STA $7F20C1,X
  LDA $00
  CLC
  ADC #$0101
  STA $00
  INY
  INY
  BRA sub9
sub10:
  CPY $04A8
  BEQ layer1
  LDX $06B0,Y
  LDA #$0000
  STA $7F2001,X
  STA $7F2041,X
  LDA $00
  STA $7F2081,X
  LDA #$3939
  STA $7F20C1,X
  LDA $00
  CLC
  ADC #$0101
  STA $00
  INY
  INY
  BRA sub10
layer1:
  LDY #$0000
  STZ $02
  LDX #$1F1F
  LDA $043C
  BNE layer1_found
  INC $02
  LDX #$1E1E
  LDA $043E
  BNE layer1_found
layer1_third:
  LDA $0440
  BEQ layerq
  INC $02
  LDX #$1D1D
layer1_found:
  STX $00
  LDX $02
  STX $044A
  STA $02
layer1_loop:
  LDX $06B8,Y
  LDA #$0002
  STA $7F2000,X
  STA $7F30C0,X
  XBA
  STA $7F2002,X
  STA $7F30C2,X
  LDA #$0001
  STA $7F2040,X
  STA $7F3080,X
  XBA
  STA $7F2042,X
  STA $7F3082,X
  LDA $00
  STA $7F2041,X
  STA $7F2081,X
  STA $7F3041,X
  STA $7F3081,X
  INY
  INY
  CPY $02
  BNE layer1_loop
layerq:
  CPY $0448
  BEQ layerr
  LDA #$0002
  STA $044A
layerq_loop:
  LDX $06B8,Y
  LDA #$0A03
  STA $7F2000,X
  STA $7F3000,X
  XBA
  STA $7F2002,X
  STA $7F3002,X
  LDA #$0803
  STA $7F2040,X
  XBA
  STA $7F2042,X
  INY
  INY
  CPY $0448
  BNE layerq_loop
layerr:
  LDY #$0000
  LDA $0442
  BEQ layers
  LDA #$0002
  STA $044A
layerr_loop:
  LDX $06B8,Y
  LDA #$0003
  STA $7F2000,X
  XBA
  STA $7F2002,X
  LDA #$0808
  STA $7F2040,X
  STA $7F2042,X
  LDA #$0A03
  STA $7F3000,X
  XBA
  STA $7F3002,X
  INY
  INY
  CPY $0442
  BNE layerr_loop
layers:
  CPY $0444
  BEQ tiles
  LDA #$0002
  STA $044A
layers_loop:
  LDX $06B8,Y
  LDA #$0003
  STA $7F2000,X
  XBA
  STA $7F2002,X
  LDA #$0A03
  STA $7F3000,X
  XBA
  STA $7F3002,X
  INY
  INY
  CPY $0444
  BNE layers_loop
tiles:
  LDY #$0000
  LDA $042C
  BEQ torches
  LDA #$7070
  STA $00
tile_loop:
  LDA $0500,Y
  AND #$00F0
  CMP #$0030
  BEQ tile_next
  LDA $0540,Y
  AND #$3FFF
  LSR A
  TAX
  LDA $00
  STA $7F2000,X
  STA $7F2040,X
tile_next:
  LDA $00
  CLC
  ADC #$0101
  STA $00
  INY
  INY
  CPY $042C
  BNE tile_loop
torches:
  CPY $042E
  BEQ chests
  STZ $04
  LDA #$C0C0
  STA $00
torch_loop:
  LDA $0540,Y
  AND #$3FFF
  LSR A
  TAX
  LDA $00
  STA $7F2000,X
  STA $7F2040,X
  AND #$EFEF
  CLC
  ADC #$0101
  STA $00
  INY
  INY
  CPY $042E
  BNE torch_loop
  LDA $04
  STA $042E
chests:
  LDA #$5858
  STA $00
  LDY #$0000
  LDA $0496
  BEQ group2
tag1:
  LDA $AE
  AND #$00FF
  CMP #$0027
  BEQ layer2
  CMP #$003C
  BEQ layer2
  CMP #$003E
  BEQ layer2
  SEC
  SBC #$0029
  CMP #$000A
  BCC layer2
tag2:
  LDA $AF
  AND #$00FF
  CMP #$0027
  BEQ layer2
  CMP #$003C
  BEQ layer2
  CMP #$003E
  BEQ layer2
  SEC
  SBC #$0029
  CMP #$000A
  BCC layer2
call:
  JSR $BDDB
group2:
  CPY $0498
  BEQ layer2
  LDA $06E0,Y
  ORA #$8000
  STA $06E0,Y
  ASL A
  LSR A
  LSR A
  TAX
  LDA $00
  STA $7F2000,X
  STA $7F2040,X
  CLC
  ADC #$0101
  STA $00
  INY
  INY
  BRA group2
layer2:
  LDY #$0000
  STZ $02
  LDX #$3F3F
  LDA $049A
  BNE layer2_found
  INC $02
  LDX #$3E3E
  LDA $049C
  BNE layer2_found
layer2_third:
  LDA $049E
  BEQ layerr2
  INC $02
  LDX #$3D3D
layer2_found:
  STX $00
  LDX $02
  STX $044A
  STA $02
layer2_loop:
  LDX $06EC,Y
  LDA #$0002
  STA $7F20C0,X
  STA $7F3000,X
  LDA #$0200
  STA $7F20C2,X
  STA $7F3002,X
  LDA #$0001
  STA $7F2080,X
  STA $7F3040,X
  LDA #$0100
  STA $7F2082,X
  STA $7F3042,X
  LDA $00
  STA $7F2041,X
  STA $7F2081,X
  STA $7F3041,X
  STA $7F3081,X
  INY
  INY
  CPY $02
  BNE layer2_loop
layerr2:
  LDY #$0000
  LDA $04AE
  BEQ finish
  LDA #$0002
  STA $044A
layerr2_loop:
  LDX $06EC,Y
  LDA #$0808
  STA $7F2080,X
  STA $7F2082,X
  LDA #$0003
  STA $7F20C0,X
  LDA #$0300
  STA $7F20C2,X
  LDA #$0A03
  STA $7F30C0,X
  LDA #$030A
  STA $7F30C2,X
  INY
  INY
  CPY $04AE
  BNE layerr2_loop
finish:
  INC $0200
ret:
  RTS
)";

const char *const kFirstChestGroup_src = R"(
  .a16
  .i16
chest_loop:
  LDA $06E0,Y
  BEQ chest_next
  ASL A
  LSR A
  LSR A
  TAX
  LDA $00
  STA $7F2000,X
  STA $7F2040,X
  LDA $06E0,Y
  BPL chest_next
big:
  AND #$7FFF
  STA $06E0,Y
  LDA $00
  STA $7F2042,X
  STA $7F2080,X
  STA $7F2082,X
chest_next:
  LDA $00
  CLC
  ADC #$0101
  STA $00
  INY
  INY
  CPY $0496
  BNE chest_loop
chest_ret:
  RTS
)";

uint32_t attr(uint32_t index) {
  return 0x7F2000 + index;
}
// The attribute index of a tile: layer x $1000 + row x $40 + column.
uint16_t cell(uint16_t row, uint16_t column, uint16_t layer = 0) {
  return uint16_t(layer * 0x1000 + row * 0x40 + column);
}

class ObjectAttributes : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(kLonelyReturn, "RTS");
    fx_.code(kLoader, kLoadObjectAttribute_src);
    fx_.code(kFirstChests, kFirstChestGroup_src);
    fx_.start(kRows, kRowCount);
    fx_.wram16(0x7E0200, 0x0041);
  }
  // A list of words from addr on.
  static void words(GameFixture &f, uint32_t addr, const std::vector<uint16_t> &values) {
    for (size_t i = 0; i < values.size(); i++) f.wram16(addr + 2 * uint32_t(i), values[i]);
  }
  // The 2x2 cells of index i all hold code.
  void expect_square(uint16_t i, uint8_t code) {
    for (uint16_t o : {0, 1, 0x40, 0x41})
      EXPECT_EQ(fx_.wram8(attr(i + o)), code) << std::hex << "cell " << (i + o);
  }
  GameFixture fx_;
};

TEST(ObjectAttributeLayout, RoutinesFitTheirAddresses) {
  Asm816 loader(kLoader);
  ASSERT_TRUE(loader.assemble(kLoadObjectAttribute_src) && loader.finish()) << loader.error();
  EXPECT_EQ(loader.label("call"), 0x01BCFEu);
  EXPECT_EQ(loader.label("group2"), 0x01BD01u);
  EXPECT_EQ(loader.label("ret"), 0x01BDDAu);
  EXPECT_EQ(loader.pc(), kFirstChests);
  Asm816 a(kFirstChests);
  ASSERT_TRUE(a.assemble(kFirstChestGroup_src) && a.finish()) << a.error();
  EXPECT_EQ(a.label("big"), 0x01BDF3u);
  EXPECT_EQ(a.label("chest_next"), 0x01BE07u);
  EXPECT_EQ(a.label("chest_ret"), 0x01BE16u);
}

TEST_F(ObjectAttributes, EmptyRoomOnlyStepsTheSetUp) {
  fx_.wram16(0x7E044A, 0x0007);
  fx_.call(kLoader, kM0X0);
  // dp $00 keeps the chest start code and dp $02 the kind index the layer-stair
  // search reached; nothing else but the step word moves.
  fx_.expect_wram_changes({{0x7E0000, 0x58}, {0x7E0001, 0x58}, {0x7E0002, 0x01}, {0x7E0200, 0x42}});
  EXPECT_EQ(fx_.cpu().m, 0);
  EXPECT_EQ(fx_.cpu().x, 0);
}

TEST_F(ObjectAttributes, SquaresAndTheirCodes) {
  // Two 2x2 objects (one in column 63), then pot, floor piece, pot, two torches.
  words(fx_, 0x7E06A0, {cell(1, 4), cell(5, 63)});
  fx_.wram16(0x7E0432, 4);
  words(fx_, 0x7E0500, {0x1111, 0x3131, 0x2222});
  words(fx_, 0x7E0540, {uint16_t(0x0208 | 0x4000), 0x0310, 0x0420, uint16_t(0x0830 | 0x8000), 0x1040});
  fx_.wram16(0x7E042C, 6);
  fx_.wram16(0x7E042E, 10);
  fx_.call(kLoader, kM1X1);
  expect_square(cell(1, 4), 0x3B);
  EXPECT_EQ(fx_.wram8(attr(cell(5, 63))), 0x3B);
  EXPECT_EQ(fx_.wram8(attr(cell(6, 0))), 0x3B);  // right-hand column wraps into the next row
  EXPECT_EQ(fx_.wram8(attr(cell(7, 0))), 0x3B);
  expect_square(0x0104, 0x70);                   // tilemap $0208, bit 14 ignored
  EXPECT_EQ(fx_.wram8(attr(0x0188)), 0x00);      // the floor piece: no cells
  expect_square(0x0210, 0x72);                   // its number used up
  expect_square(0x0418, 0xC0);                   // lit torch, bit 15 ignored
  expect_square(0x0820, 0xC1);
  EXPECT_EQ(fx_.wram16(0x7E042E), 0);            // torch_list_offset
  EXPECT_EQ(fx_.wram16(0x7E0200), 0x42);
  EXPECT_EQ(fx_.cpu().m, 0);
  EXPECT_EQ(fx_.cpu().x, 0);
}

TEST_F(ObjectAttributes, StaircaseRowsAndNumbers) {
  // Sub-list 1: two staircases; 4: one; 6: one.
  words(fx_, 0x7E06B0, {cell(0, 0), cell(0, 8), cell(0, 16), cell(0, 24)});
  for (uint32_t a : {0x7E0438, 0x7E047E, 0x7E0482}) fx_.wram16(a, 4);
  fx_.wram16(0x7E04A2, 6);
  fx_.wram16(0x7E04A4, 6);
  for (uint32_t a : {0x7E043A, 0x7E0480, 0x7E0484, 0x7E04A6, 0x7E04A8}) fx_.wram16(a, 8);
  for (uint16_t i = 0; i < 0x200; i++) fx_.wram8(attr(i), 0xAA);
  fx_.call(kLoader, kM0X0);
  struct Row {
    uint16_t column, row;
    uint8_t code;
  };
  const Row rows[] = {
      {0, 0, 0x26},  {0, 1, 0x30},  {0, 2, 0x00},  {0, 3, 0xAA},  // sub-list 1
      {8, 1, 0x31},  {8, 2, 0x00},  {8, 3, 0xAA},
      {16, 0, 0x38}, {16, 1, 0x32}, {16, 2, 0x00}, {16, 3, 0x00},  // sub-list 4
      {24, 0, 0xAA}, {24, 1, 0xAA}, {24, 2, 0x37}, {24, 3, 0x26},  // sub-list 6: $34 + 3
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(testing::Message() << "column " << r.column << " row " << r.row);
    EXPECT_EQ(fx_.wram8(attr(cell(r.row, r.column + 1))), r.code);
    EXPECT_EQ(fx_.wram8(attr(cell(r.row, r.column + 2))), r.code);
    EXPECT_EQ(fx_.wram8(attr(cell(r.row, r.column))), 0xAA);
    EXPECT_EQ(fx_.wram8(attr(cell(r.row, r.column + 3))), 0xAA);
  }
}

TEST_F(ObjectAttributes, SecondStaircaseGroupRestartsFromThirtyFour) {
  std::vector<uint16_t> list;
  for (uint16_t i = 0; i < 6; i++) list.push_back(cell(0, uint16_t(4 * i)));
  words(fx_, 0x7E06B0, list);
  const uint32_t ends[] = {0x7E0438, 0x7E047E, 0x7E0482, 0x7E04A2, 0x7E04A4,
                           0x7E043A, 0x7E0480, 0x7E0484, 0x7E04A6, 0x7E04A8};
  for (int i = 0; i < 10; i++) fx_.wram16(ends[i], uint16_t(i < 5 ? 2 * (i + 1) : 12));
  fx_.call(kLoader, kM0X0);
  // Five staircases: $30-$34 in row 1 (sub-list 5 numbers its row 2), then $35.
  EXPECT_EQ(fx_.wram8(attr(cell(1, 1))), 0x30);
  EXPECT_EQ(fx_.wram8(attr(cell(1, 13))), 0x33);
  EXPECT_EQ(fx_.wram8(attr(cell(2, 17))), 0x34);
  EXPECT_EQ(fx_.wram8(attr(cell(1, 17))), 0x00);
  EXPECT_EQ(fx_.wram8(attr(cell(2, 21))), 0x35);
}

TEST_F(ObjectAttributes, LayerStairsOfTheFirstList) {
  // $043C = 0: kind 1 from $043E = 4 (two entries, $0440 not looked at), then
  // Q for the entry at 4 ($0448 = 6), which makes the kind 2.
  words(fx_, 0x7E06B8, {cell(4, 4), cell(4, 12), cell(4, 20)});
  fx_.wram16(0x7E043E, 4);
  fx_.wram16(0x7E0440, 0x40);
  fx_.wram16(0x7E0448, 6);
  fx_.call(kLoader, kM0X0);
  EXPECT_EQ(fx_.wram16(0x7E044A), 2);
  const uint8_t p_first[3][4] = {{2, 0, 0, 2}, {1, 0x1E, 0x1E, 1}, {0, 0x1E, 0x1E, 0}};
  const uint8_t p_second[4][4] = {{0, 0, 0, 0}, {0, 0x1E, 0x1E, 0}, {1, 0x1E, 0x1E, 1}, {2, 0, 0, 2}};
  for (uint16_t base : {cell(4, 4), cell(4, 12)})
    for (uint16_t r = 0; r < 4; r++)
      for (uint16_t c = 0; c < 4; c++) {
        SCOPED_TRACE(testing::Message() << std::hex << base << " " << r << "," << c);
        EXPECT_EQ(fx_.wram8(attr(base + cell(r, c))), r < 3 ? p_first[r][c] : 0);
        EXPECT_EQ(fx_.wram8(attr(base + cell(r, c, 1))), p_second[r][c]);
      }
  const uint8_t q[2][4] = {{3, 0x0A, 0x0A, 3}, {3, 8, 8, 3}};
  for (uint16_t c = 0; c < 4; c++) {
    EXPECT_EQ(fx_.wram8(attr(cell(4, 20 + c))), q[0][c]);
    EXPECT_EQ(fx_.wram8(attr(cell(5, 20 + c))), q[1][c]);
    EXPECT_EQ(fx_.wram8(attr(cell(4, 20 + c, 1))), q[0][c]);
    EXPECT_EQ(fx_.wram8(attr(cell(5, 20 + c, 1))), 0);
  }
}

TEST_F(ObjectAttributes, FirstFoundEndWordGivesTheStairKind) {
  for (uint16_t kind = 0; kind < 3; kind++) {
    fx_.start(kRows, kRowCount);
    words(fx_, 0x7E06B8, {cell(4, 4)});
    fx_.wram16(uint32_t(0x7E043C + 2 * kind), 2);
    fx_.wram16(0x7E0448, 2);  // no entries for the second kind
    fx_.call(kLoader, kM0X0);
    EXPECT_EQ(fx_.wram16(0x7E044A), kind);
    EXPECT_EQ(fx_.wram8(attr(cell(5, 5))), 0x1F - kind);
    EXPECT_EQ(fx_.wram8(attr(cell(6, 6, 1))), 0x1F - kind);
  }
}

TEST_F(ObjectAttributes, LaterLayerStairKindsOverwriteAndSetKindTwo) {
  // $043C: P with $1F for the entry at 0; $0442 = 2: R over the same entry.
  words(fx_, 0x7E06B8, {cell(8, 8)});
  fx_.wram16(0x7E043C, 2);
  fx_.wram16(0x7E0448, 2);
  fx_.wram16(0x7E0442, 2);
  fx_.wram16(0x7E0444, 2);
  fx_.call(kLoader, kM0X0);
  EXPECT_EQ(fx_.wram16(0x7E044A), 2);
  const uint8_t first[3][4] = {{3, 0, 0, 3}, {8, 8, 8, 8}, {0, 0x1F, 0x1F, 0}};
  for (uint16_t r = 0; r < 3; r++)
    for (uint16_t c = 0; c < 4; c++)
      EXPECT_EQ(fx_.wram8(attr(cell(8 + r, 8 + c))), first[r][c]) << r << "," << c;
  EXPECT_EQ(fx_.wram8(attr(cell(8, 9, 1))), 0x0A);
}

TEST_F(ObjectAttributes, ChestGroups) {
  // First group: chest, empty slot, big chest; second group: one chest.
  words(fx_, 0x7E06E0, {0x0208, 0x0000, uint16_t(0x8000 | 0x0410), uint16_t(0x8000 | 0x0820)});
  fx_.wram16(0x7E0496, 6);
  fx_.wram16(0x7E0498, 8);
  fx_.wram8(0x7E00AE, 0x28);  // neither tag rules chests out
  fx_.wram8(0x7E00AF, 0x33);
  for (uint16_t i = 0x200; i < 0x300; i++) fx_.wram8(attr(i), 0xAA);
  fx_.call(kLoader, kM0X0);
  expect_square(0x0104, 0x58);
  // Big chest: rows 0-1 of columns 0-1, row 1 of columns 2-3, all of row 2.
  const uint8_t big[3][4] = {{0x5A, 0x5A, 0xAA, 0xAA}, {0x5A, 0x5A, 0x5A, 0x5A}, {0x5A, 0x5A, 0x5A, 0x5A}};
  for (uint16_t r = 0; r < 3; r++)
    for (uint16_t c = 0; c < 4; c++) EXPECT_EQ(fx_.wram8(attr(0x0208 + cell(r, c))), big[r][c]);
  EXPECT_EQ(fx_.wram16(0x7E06E4), 0x0410);  // its flag cleared
  expect_square(0x0410, 0x5B);
  EXPECT_EQ(fx_.wram8(attr(0x0410 + 0x42)), 0x00);
  EXPECT_EQ(fx_.wram16(0x7E06E6), 0x8820);  // second group keeps bit 15
}

TEST_F(ObjectAttributes, RoomTagsRuleChestsOut) {
  for (uint8_t tag : {0x27, 0x29, 0x30, 0x32, 0x3C, 0x3E}) {
    SCOPED_TRACE(testing::Message() << std::hex << int(tag));
    fx_.start(kRows, kRowCount);
    words(fx_, 0x7E06E0, {0x0208, 0x0410});
    fx_.wram16(0x7E0496, 2);
    fx_.wram16(0x7E0498, 4);
    fx_.wram8(0x7E00AE, 0x00);
    fx_.wram8(0x7E00AF, tag);
    fx_.call(kLoader, kM0X0);
    fx_.expect_wram_changes({{0x7E0000, 0x58}, {0x7E0001, 0x58}, {0x7E0002, 0x01}, {0x7E0200, 0x01}});
  }
}

// Chest end 0: the second group is handled whatever the tags say.
TEST_F(ObjectAttributes, NoFirstGroupIgnoresTheTags) {
  words(fx_, 0x7E06E0, {0x0208});
  fx_.wram16(0x7E0498, 2);
  fx_.wram8(0x7E00AE, 0x27);
  fx_.call(kLoader, kM0X0);
  expect_square(0x0104, 0x58);
  EXPECT_EQ(fx_.wram16(0x7E06E0), 0x8208);
}

TEST(FirstChestGroup, MatchesTheInterpreter) {
  GameFixture fx;
  fx.code(kFirstChests, kFirstChestGroup_src);
  fx.start(kRows, kRowCount);
  const auto set_up = [](GameFixture &f) {
    for (uint32_t i = 0; i < 5; i++)
      f.wram16(0x7E06E0 + 2 * i, uint16_t(i == 2 ? 0 : (i & 1) << 15 | (0x0208 + 0x0110 * i)));
    f.wram16(0x7E0496, 10);
    f.wram16(0x7E0000, 0x5858);
    f.cpu().Y = 0;
  };
  EXPECT_EQ(fx.compare_with_interpreter(kFirstChests, kM0X0, set_up), "");
  EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
  EXPECT_EQ(fx.cpu().Y, 10);
  EXPECT_EQ(fx.wram16(0x7E0000), 0x5D5D);
}

TEST_F(ObjectAttributes, LonelyReturnDoesNothing) {
  fx_.call(kLonelyReturn, kM1X0);
  fx_.expect_wram_changes({});
}

// A room with every list in use, entered at every width; and with tags that
// rule the chests out.
TEST_F(ObjectAttributes, MatchesTheInterpreter) {
  const auto room = [](uint8_t tag) {
    return [tag](GameFixture &f) {
      f.wram16(0x7E0200, 0x0041);
      words(f, 0x7E06A0, {0x0104, 0x013F});
      f.wram16(0x7E0432, 4);
      words(f, 0x7E06B0, {0x0200, 0x0208, 0x0210, 0x0218, 0x0220, 0x0228});
      const uint32_t ends[] = {0x7E0438, 0x7E047E, 0x7E0482, 0x7E04A2, 0x7E04A4,
                               0x7E043A, 0x7E0480, 0x7E0484, 0x7E04A6, 0x7E04A8};
      const uint16_t at[] = {2, 2, 4, 4, 6, 6, 8, 8, 10, 12};
      for (int i = 0; i < 10; i++) f.wram16(ends[i], at[i]);
      words(f, 0x7E06B8, {0x0400, 0x0408, 0x0410});
      f.wram16(0x7E0440, 2);
      f.wram16(0x7E0448, 4);
      f.wram16(0x7E0442, 2);
      f.wram16(0x7E0444, 6);
      words(f, 0x7E0500, {0x1111, 0x3232});
      words(f, 0x7E0540, {0x0C08, 0x0C10, 0x8C20});
      f.wram16(0x7E042C, 4);
      f.wram16(0x7E042E, 6);
      words(f, 0x7E06E0, {0x0E08, 0x0000, 0x8E20, 0x8F00});
      f.wram16(0x7E0496, 6);
      f.wram16(0x7E0498, 8);
      f.wram8(0x7E00AE, 0x01);
      f.wram8(0x7E00AF, tag);
      words(f, 0x7E06EC, {0x0600, 0x0608});
      f.wram16(0x7E049C, 2);
      f.wram16(0x7E04AE, 4);
    };
  };
  for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
    for (uint8_t tag : {0x00, 0x2A}) {
      SCOPED_TRACE(testing::Message() << "width " << w << " tag " << int(tag));
      EXPECT_EQ(fx_.compare_with_interpreter(kLoader, w, room(tag)), "");
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    }
  }
}

}  // namespace
