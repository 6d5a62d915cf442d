// Basic tile attributes: the tile words of both room tilemap buffers turned
// into tile_attr_table bytes through the lookup by tile number, with the flip
// bits folded into attributes $10-$1B, a slice per call.
#include <gtest/gtest.h>

#include <cstdint>

#include "support/asm816.h"
#include "support/game_fixture.h"

int bank_01_B8E3_M0X1(CpuState *cpu);
int bank_01_B8E3_M1X1(CpuState *cpu);
int bank_01_B8EC_M0X1(CpuState *cpu);
int bank_01_B8EC_M1X1(CpuState *cpu);
int Dungeon_LoadBasicAttribute_full_M0X1(CpuState *cpu);

namespace {

constexpr uint32_t kStart = 0x01B8E3;
constexpr uint32_t kSlice = 0x01B8EC;
constexpr uint32_t kPairs = 0x01B8F3;

const DispatchEntry kRows[] = {
    {kStart, {nullptr, bank_01_B8E3_M0X1, nullptr, bank_01_B8E3_M1X1}, 0},
    {kSlice, {nullptr, bank_01_B8EC_M0X1, nullptr, bank_01_B8EC_M1X1}, 0},
    {kPairs, {nullptr, Dungeon_LoadBasicAttribute_full_M0X1, nullptr, nullptr}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// The three entries' instruction layout as the native blocks follow it.
const char *const kBasicAttributes_src = R"(
  REP #$20
  INC $0200
  STZ $B2
  STZ $B4
slice:
  REP #$20
  LDA #$0040
  STA $00
pairs:
  PHB
  LDX #$7E
  PHX
  PLB
  REP #$10
loop:
  LDX $B2
  LDA $2002,X
  AND #$03FF
  TAX
  LDA $FE00,X
  STA $04
  LDX $B2
  LDA $2000,X
  AND #$03FF
  TAY
  SEP #$20
  LDA $FE00,Y
  CMP #$10
  BCC first_done
  CMP #$1C
  BCS first_done
  STA $02
  LDA $2001,X
  ASL A
  ROL A
  ROL A
  AND #$03
  ORA $02
first_done:
  STA $02
  LDA $04
  CMP #$10
  BCC second_done
  CMP #$1C
  BCS second_done
  LDA $2003,X
  ASL A
  ROL A
  ROL A
  AND #$03
  ORA $04
second_done:
  XBA
  LDA $02
  REP #$20
  CLC
  LDX $B4
  STA $7F2000,X
  INX
  INX
  STX $B4
  LDA $B2
  ADC #$0004
  STA $B2
  DEC $00
  BNE loop
  LDA $B4
  CMP #$2000
  BNE done
  INC $0200
done:
  PLB
ret:
  RTS
)";

TEST(BasicTileAttributesLayout, EntriesFitTheirAddresses) {
  Asm816 a(kStart);
  ASSERT_TRUE(a.assemble(kBasicAttributes_src) && a.finish()) << a.error();
  EXPECT_EQ(a.label("slice"), kSlice);
  EXPECT_EQ(a.label("pairs"), kPairs);
  EXPECT_EQ(a.label("loop"), 0x01B8FAu);
  EXPECT_EQ(a.label("first_done"), 0x01B92Au);
  EXPECT_EQ(a.label("second_done"), 0x01B940u);
  EXPECT_EQ(a.label("ret"), 0x01B966u);  // the lone RTS at $01:B966
}

// Invented lookup and tilemap contents.
uint8_t lookup(uint16_t tile) {
  return uint8_t((tile * 7 + 3) % 0x24);  // crosses the $10-$1B band often
}
uint16_t tile_word(uint32_t i) {
  return uint16_t((i * 0x9E37 + 0x1234) & 0xFFFF);
}

class BasicTileAttributes : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(kStart, kBasicAttributes_src);
    fx_.start(kRows, kRowCount);
  }
  static void fill(GameFixture &f) {
    for (uint16_t t = 0; t < 0x400; t++) f.wram8(0x7EFE00 + t, lookup(t));
    for (uint32_t i = 0; i < 0x400; i++) f.wram16(0x7E2000 + 2 * i, tile_word(i));
    for (uint32_t i = 0; i < 0x200; i++) f.wram16(0x7E4000 + 2 * i, tile_word(i + 77));
  }
  GameFixture fx_;
};

// One pair at a time: (lookup value, tile word flip bits) -> attribute.
TEST_F(BasicTileAttributes, FlipBitsJoinOnlyTheTenToOneBBand) {
  struct Case {
    uint8_t attribute;
    uint16_t flips;  // bits 15 and 14 of the tile word
    uint8_t want;
  };
  const Case cases[] = {
      {0x0F, 0xC000, 0x0F}, {0x1C, 0xC000, 0x1C}, {0x10, 0xC000, 0x13},
      {0x18, 0x4000, 0x19}, {0x18, 0x8000, 0x1A}, {0x1B, 0xC000, 0x1B},
      {0x14, 0x0000, 0x14},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << int(c.attribute) << " " << c.flips);
    fx_.start(kRows, kRowCount);
    // Both tiles of the pair use tile $123 with bits 13-10 set (never matter);
    // the second tile's flips are the other way round.
    fx_.wram8(0x7EFE00 + 0x123, c.attribute);
    fx_.wram16(0x7E2010, uint16_t(c.flips | 0x3C00 | 0x123));
    fx_.wram16(0x7E2012, uint16_t((c.flips ^ 0xC000) | 0x3C00 | 0x123));
    fx_.wram16(0x7E00B2, 0x0010);
    fx_.wram16(0x7E00B4, 0x0008);
    fx_.wram16(0x7E0000, 1);
    fx_.call(kPairs, kM0X1);
    EXPECT_EQ(fx_.wram8(0x7F2008), c.want);
    Case other = c;
    other.flips ^= 0xC000;
    uint8_t want2 = c.attribute;
    if (c.attribute >= 0x10 && c.attribute < 0x1C) want2 = uint8_t(c.attribute | other.flips >> 14);
    EXPECT_EQ(fx_.wram8(0x7F2009), want2);
  }
}

// Count 1: exactly two tile words, the second tile numbered above $200 (its
// attribute from bank $7F).
TEST_F(BasicTileAttributes, OnePairConvertsTwoTileWords) {
  fx_.wram8(0x7EFE00 + 0x042, 0x21);
  fx_.wram8(0x7F0000 + 0x3A1 - 0x200, 0x05);
  fx_.wram8(0x7F0000 + 0x3A2 - 0x200, 0x66);
  fx_.wram16(0x7E2100, 0x0042);
  fx_.wram16(0x7E2102, 0x03A1);
  fx_.wram16(0x7E00B2, 0x0100);
  fx_.wram16(0x7E00B4, 0x0080);
  fx_.wram16(0x7E0000, 1);
  fx_.cpu().DB = 0x00;
  fx_.call(kPairs, kM0X1);
  fx_.expect_wram_changes({
      {0x7F2080, 0x21}, {0x7F2081, 0x05},  // the pair
      {0x7E0000, 0x00},                    // count
      {0x7E0002, 0x21},                    // first attribute
      {0x7E0004, 0x05}, {0x7E0005, 0x66},  // second, and the next lookup byte
      {0x7E00B2, 0x04}, {0x7E00B4, 0x82},
  });
  EXPECT_EQ(fx_.cpu().DB, 0x00);
  EXPECT_EQ(fx_.cpu().m, 0);
  EXPECT_EQ(fx_.cpu().x, 0);
  EXPECT_EQ(fx_.cpu().A, 0x0082);
  EXPECT_EQ(fx_.cpu().X, 0x0082);
  EXPECT_EQ(fx_.cpu().Y, 0x0042);
}

// A whole pass: start, then 63 slices; the step word goes up at the start
// and at the end, and the map holds every tile's attribute.
TEST_F(BasicTileAttributes, WholePassStepsTheSetUpTwice) {
  fill(fx_);
  fx_.wram16(0x7E0200, 0x0010);
  fx_.wram16(0x7E00B2, 0x1234);
  fx_.call(kStart, kM1X1);
  EXPECT_EQ(fx_.wram16(0x7E00B2), 0x0100);
  EXPECT_EQ(fx_.wram16(0x7E00B4), 0x0080);
  EXPECT_EQ(fx_.wram16(0x7E0200), 0x0011);
  for (int i = 0; i < 63; i++) fx_.call(kSlice, i & 1 ? kM1X1 : kM0X1);
  EXPECT_EQ(fx_.wram16(0x7E00B2), 0x4000);
  EXPECT_EQ(fx_.wram16(0x7E00B4), 0x2000);
  EXPECT_EQ(fx_.wram16(0x7E0200), 0x0012);
  int wrong = 0;
  for (uint32_t k = 0; k < 0x2000 && wrong < 5; k++) {
    const uint16_t word = fx_.wram16(0x7E2000 + 2 * k);
    uint8_t want = lookup(word & 0x3FF);
    if (want >= 0x10 && want < 0x1C) want = uint8_t(want | word >> 14);
    if (fx_.wram8(0x7F2000 + k) != want) {
      ADD_FAILURE() << std::hex << "attribute " << k;
      wrong++;
    }
  }
}

// An odd destination steps over $2000 without meeting it: no second step.
TEST_F(BasicTileAttributes, EndTestIsForEqualityOnly) {
  fx_.wram16(0x7E00B2, 0x3FF8);
  fx_.wram16(0x7E00B4, 0x1FFF);
  fx_.wram16(0x7E0000, 1);
  fx_.call(kPairs, kM0X1);
  EXPECT_EQ(fx_.wram16(0x7E00B4), 0x2001);
  EXPECT_EQ(fx_.wram16(0x7E0200), 0);
  fx_.wram16(0x7E00B4, 0x1FFE);
  fx_.wram16(0x7E0000, 1);
  fx_.call(kPairs, kM0X1);
  EXPECT_EQ(fx_.wram16(0x7E0200), 1);
}

// A count of 0 converts nothing (the console would run 65,536 pairs through
// the whole of bank $7F).
TEST_F(BasicTileAttributes, ZeroCountConvertsNothing) {
  fill(fx_);
  fx_.wram16(0x7E00B2, 0x0040);
  fx_.wram16(0x7E00B4, 0x0020);
  fx_.call(kPairs, kM0X1);
  fx_.expect_wram_changes({});
  EXPECT_EQ(fx_.cpu().m, 0);
  EXPECT_EQ(fx_.cpu().x, 0);
}

TEST_F(BasicTileAttributes, EveryEntryMatchesTheInterpreter) {
  struct Entry {
    uint32_t pc;
    GameWidth width;
  };
  const Entry entries[] = {{kStart, kM0X1}, {kStart, kM1X1}, {kSlice, kM0X1},
                           {kSlice, kM1X1}, {kPairs, kM0X1}};
  for (const Entry &e : entries) {
    SCOPED_TRACE(testing::Message() << std::hex << e.pc << " width " << e.width);
    const auto set_up = [](GameFixture &f) {
      fill(f);
      f.wram16(0x7E00B2, 0x3F80);  // the slice reaches the second buffer
      f.wram16(0x7E00B4, 0x1FE0);
      f.wram16(0x7E0000, 0x0011);
      f.cpu().DB = 0x00;
    };
    EXPECT_EQ(fx_.compare_with_interpreter(e.pc, e.width, set_up), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

}  // namespace
