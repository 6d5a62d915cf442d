// Clearing an exploding wall: a pair of tile columns written into the room
// tilemap buffer, and the columns of each clearing step sent to the tile
// upload list (two records a column, VRAM addresses by the four-screen rule,
// the gap between the two groups from the table at $01:F7EF); natively and
// against the interpreter running the same instructions.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "support/asm816.h"
#include "support/game_fixture.h"

int ClearAndStripeExplodingWall_M0X0(CpuState *cpu);
int ClearAndStripeExplodingWall_M0X1(CpuState *cpu);
int ClearExplodingWallFromTileMap_ClearOnePair_M0X0(CpuState *cpu);
int ClearExplodingWallFromTileMap_ClearOnePair_M0X1(CpuState *cpu);

namespace {

constexpr uint32_t kStripe = 0x01F811, kPair = 0x01FDDB;

const DispatchEntry kRows[] = {
    {kStripe,
     {ClearAndStripeExplodingWall_M0X0, ClearAndStripeExplodingWall_M0X1, nullptr, nullptr},
     0},
    {kPair,
     {ClearExplodingWallFromTileMap_ClearOnePair_M0X0,
      ClearExplodingWallFromTileMap_ClearOnePair_M0X1, nullptr, nullptr},
     0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// $01:F811-$01:F904.
const char *kStripeSource = R"(
        .a16
        LDA #$0080
        STA $06
        STZ $0E
        LDA $0454
        CLC
        ADC #$0003
        STA $0A
        SEC
        SBC #$0006
        CMP #$0002
        BMI group
        STA $02
        INC $0E
        LDA #$0003
        STA $0A
group:  LDY $0C
        LDX $0460
        LDA $19C0,X
        AND #$0002
        BNE column
        INC $06
column: LDX $08
        TXA
        AND #$0040
        ASL A
        ASL A
        ASL A
        ASL A
        STA $00
        TXA
        LSR A
        AND #$181F
        TSB $00
        TXA
        LSR A
        LSR A
        AND #$03E0
        ORA $00
        STA $1100,Y
        PHA
        LDA $7E2000,X
        STA $1104,Y
        LDA $06
        ORA #$0A00
        STA $1102,Y
        LDA $06
        ORA #$0E00
        STA $1110,Y
        PLA
        CLC
        ADC #$04A0
        STA $110E,Y
        LDA $7E2080,X
        STA $1106,Y
        LDA $7E2100,X
        STA $1108,Y
        LDA $7E2180,X
        STA $110A,Y
        LDA $7E2200,X
        STA $110C,Y
        LDA $7E2280,X
        STA $1112,Y
        LDA $7E2300,X
        STA $1114,Y
        LDA $7E2380,X
        STA $1116,Y
        LDA $7E2400,X
        STA $1118,Y
        LDA $7E2480,X
        STA $111A,Y
        LDA $7E2500,X
        STA $111C,Y
        LDA $7E2580,X
        STA $111E,Y
        INC $08
        INC $08
        TYA
        CLC
        ADC #$0020
        TAY
        DEC $0A
        BEQ group_done
        BRL column
group_done:
        LDA $0E
        BNE second
        STY $0C
        RTS
second: DEC $0E
        LDX $02
        LDA $06
        LSR A
        BCS gap
        TXA
        CLC
        ADC #$0010
        TAX
gap:    LDA $08
        CLC
        ADC $01F7EF,X
        STA $08
        LDA #$0003
        STA $0A
        BRL column
)";

// $01:FDDB-$01:FE40.
const char *kPairSource = R"(
        .a16
        LDA #$0002
        STA $0E
column: LDA $9B52,Y
        STA $7E2000,X
        LDA $9B54,Y
        STA $7E2080,X
        LDA $9B56,Y
        STA $7E2100,X
        LDA $9B58,Y
        STA $7E2180,X
        LDA $9B5A,Y
        STA $7E2200,X
        LDA $9B5C,Y
        STA $7E2280,X
        LDA $9B5E,Y
        STA $7E2300,X
        LDA $9B60,Y
        STA $7E2380,X
        LDA $9B62,Y
        STA $7E2400,X
        LDA $9B64,Y
        STA $7E2480,X
        LDA $9B66,Y
        STA $7E2500,X
        LDA $9B68,Y
        STA $7E2580,X
        INX
        INX
        TYA
        CLC
        ADC #$0018
        TAY
        DEC $0E
        BNE column
        RTS
)";

// Invented gap words: north and south walls at $01:F7F1 + 2k, west and east at
// $01:F801 + 2k.
uint16_t gap_word(int index) {
  return uint16_t(0x0100 + 0x40 * index);
}

void add_code(GameFixture &fx) {
  fx.code(kStripe, kStripeSource);
  fx.code(kPair, kPairSource);
  for (int i = 0; i < 17; i++) fx.rom().put16(0x01F7EF + 2 * i, gap_word(i));
  for (uint16_t off = 0; off < 0x100; off += 2)
    fx.rom().put16(0x009B52 + off, uint16_t(0x5000 + off));
}

// A buffer word that tells its own offset.
uint16_t buffer_word(uint32_t offset) {
  return uint16_t(offset * 5 + 0x0123);
}

void fill_buffer(GameFixture &f) {
  for (uint32_t off = 0; off < 0x2000; off += 2) f.wram16(0x7E2000 + off, buffer_word(off));
}

// Sets up a wall of the given direction (0 north .. 3 east) in slot 3.
void set_wall(GameFixture &f, uint16_t step, uint16_t direction, uint16_t first_column,
              uint16_t list_offset) {
  f.cpu().DB = 0x00;
  fill_buffer(f);
  f.wram16(0x7E0454, step);
  f.wram16(0x7E0460, 0x0006);
  f.wram16(0x7E19C6, direction);
  f.wram16(0x7E0008, first_column);
  f.wram16(0x7E000C, list_offset);
  f.wram16(0x7E0002, 0x7777);
  f.wram16(0x7E1100 + list_offset + 0x200, 0x4444);
}

uint16_t vram_of(uint32_t x) {
  return uint16_t(((x & 0x0040) << 4) | ((x >> 1) & 0x181F) | ((x >> 2) & 0x03E0));
}

// Checks the two records of the column at buffer offset x at list offset y.
void expect_column(GameFixture &f, uint32_t x, uint32_t y, uint8_t increment) {
  SCOPED_TRACE(testing::Message() << "column " << std::hex << x << " at " << y);
  const uint32_t at = 0x7E1100 + y;
  EXPECT_EQ(f.wram16(at), vram_of(x));
  EXPECT_EQ(f.wram8(at + 2), increment);
  EXPECT_EQ(f.wram8(at + 3), 0x0A);
  for (uint32_t r = 0; r < 5; r++) EXPECT_EQ(f.wram16(at + 4 + 2 * r), buffer_word(x + 0x80 * r));
  EXPECT_EQ(f.wram16(at + 0x0E), uint16_t(vram_of(x) + 0x04A0));
  EXPECT_EQ(f.wram8(at + 0x10), increment);
  EXPECT_EQ(f.wram8(at + 0x11), 0x0E);
  for (uint32_t r = 5; r < 12; r++)
    EXPECT_EQ(f.wram16(at + 0x12 + 2 * (r - 5)), buffer_word(x + 0x80 * r));
}

TEST(ExplodingWallStripesCode, AssembledLayoutFitsTheWindow) {
  Asm816 stripe(kStripe);
  ASSERT_TRUE(stripe.assemble(kStripeSource) && stripe.finish()) << stripe.error();
  EXPECT_EQ(stripe.label("column"), 0x01F842u);
  EXPECT_EQ(stripe.label("group_done"), 0x01F8DEu);
  EXPECT_EQ(stripe.label("gap"), 0x01F8F4u);
  EXPECT_LE(stripe.pc(), 0x01F967u);
  Asm816 pair(kPair);
  ASSERT_TRUE(pair.assemble(kPairSource) && pair.finish()) << pair.error();
  EXPECT_EQ(pair.pc(), 0x01FE41u);
}

class ExplodingWallStripes : public ::testing::Test {
 protected:
  void SetUp() override {
    add_code(fx_);
    fx_.start(kRows, kRowCount);
  }
  GameFixture fx_;
};

TEST_F(ExplodingWallStripes, ColumnsPerStep) {
  struct Case {
    const char *name;
    uint16_t step, direction;
    int first, second;  // columns per group
    uint16_t gap;       // the gap word used
  } cases[] = {
      {"step 1", 0x0001, 0, 4, 0, 0},
      {"step 3", 0x0003, 3, 6, 0, 0},
      {"step 5 north", 0x0005, 0, 3, 3, gap_word(1)},
      {"step 5 west", 0x0005, 2, 3, 3, gap_word(9)},
      {"step $13 south", 0x0013, 1, 3, 3, gap_word(8)},
      {"step $13 east", 0x0013, 3, 3, 3, gap_word(16)},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    fx_.start(kRows, kRowCount);
    const uint16_t first_column = 27 * 0x80 + 30 * 2, list = 0x0010;
    set_wall(fx_, c.step, c.direction, first_column, list);
    fx_.set_width(kM0X0);
    fx_.call(kStripe, kM0X0);
    const uint8_t increment = c.direction & 2 ? 0x80 : 0x81;
    uint32_t y = list, x = first_column;
    for (int i = 0; i < c.first; i++, y += 0x20, x += 2) expect_column(fx_, x, y, increment);
    if (c.second) x += c.gap;
    for (int i = 0; i < c.second; i++, y += 0x20, x += 2) expect_column(fx_, x, y, increment);
    EXPECT_EQ(fx_.wram16(0x7E000C), y);
    EXPECT_EQ(fx_.cpu().Y, y);
    EXPECT_EQ(fx_.wram16(0x7E0008), x);
    EXPECT_EQ(fx_.wram16(0x7E000A), 0);
    EXPECT_EQ(fx_.wram16(0x7E000E), 0);
    EXPECT_EQ(fx_.wram16(0x7E0002), c.second ? c.step - 3 : 0x7777);
    EXPECT_EQ(fx_.wram16(0x7E1100 + list + 0x200), 0x4444);  // no end marker
    // The list bytes and the scratch words are all that changed.
    for (const auto &[a, v] : fx_.wram_changes())
      EXPECT_TRUE((a >= 0x7E1100 + list && a < 0x7E1100 + y) || a < 0x7E0010) << std::hex << a;
  }
}

TEST_F(ExplodingWallStripes, PairOfColumns) {
  for (GameWidth w : {kM0X0, kM0X1}) {
    SCOPED_TRACE(w);
    fx_.start(kRows, kRowCount);
    fx_.cpu().DB = 0x00;
    fx_.set_width(w);
    fx_.cpu().X = 0x0044;
    fx_.cpu().Y = 0x0010;
    fx_.wram16(0x7E000E, 0x0505);
    fx_.call(kPair, w);
    std::vector<std::pair<uint32_t, uint8_t>> want;
    for (uint32_t c = 0; c < 2; c++)
      for (uint32_t r = 0; r < 12; r++) {
        const uint16_t word = uint16_t(0x5000 + 0x10 + 24 * c + 2 * r);
        const uint32_t at = 0x7E2000 + 0x44 + 2 * c + 0x80 * r;
        want.push_back({at, uint8_t(word)});
        want.push_back({at + 1, uint8_t(word >> 8)});
      }
    want.push_back({0x7E000E, 0});
    want.push_back({0x7E000F, 0});
    std::sort(want.begin(), want.end());
    fx_.expect_wram_changes(want);
    EXPECT_EQ(fx_.cpu().X, 0x0048);
    EXPECT_EQ(fx_.cpu().Y, 0x0040);
    EXPECT_EQ(fx_.cpu().A, 0x0040);
  }
}

TEST_F(ExplodingWallStripes, MatchesTheInterpreter) {
  for (GameWidth w : {kM0X0, kM0X1})
    for (uint16_t step : {0x0001, 0x0003, 0x0007, 0x0013})
      for (uint16_t direction : {0, 2}) {
        SCOPED_TRACE(testing::Message() << w << " step " << step << " direction " << direction);
        const auto set_up = [w, step, direction](GameFixture &f) {
          set_wall(f, step, direction, 0x0F3C, 0x0020);
          f.set_width(w);
          f.cpu().D = step == 3 ? 0x0001 : 0x0000;
        };
        EXPECT_EQ(fx_.compare_with_interpreter(kStripe, w, set_up), "");
        EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
      }
  for (GameWidth w : {kM0X0, kM0X1}) {
    const auto set_up = [w](GameFixture &f) {
      f.cpu().DB = 0x00;
      f.set_width(w);
      f.cpu().X = w == kM0X1 ? 0x00FE : 0x01FE;  // 8-bit X wraps within 256
      f.cpu().Y = 0x00B0;
    };
    EXPECT_EQ(fx_.compare_with_interpreter(kPair, w, set_up), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

}  // namespace
