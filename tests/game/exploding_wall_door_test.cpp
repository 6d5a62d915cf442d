// The exploding wall door: registration of an intact wall, and an opened wall
// drawn as two bands of 22 x 6 tiles (edges through the layer pointers, fill
// straight into the first buffer) with its tag consumed and the layout flags
// set. Positions, masks, tile-data offsets and tile words are invented.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "support/asm816.h"
#include "support/game_fixture.h"

namespace {

constexpr uint32_t kWall = 0x01AC70;
constexpr uint32_t kSegment = 0x01ACE4;
constexpr uint32_t kColumn = 0x01AD25;

const char kSource[] = R"(
        .a16
        .i16
        LDY $99DE,X
        STY $08
        LDX $0460
        LDA $08
        CLC
        ADC #$0014
        STA $19A0,X
        TXA
        LSR A
        XBA
        ORA #$0030
        STA $1980,X
        TXA
        AND #$000F
        TAY
        LDA $068C
        AND $98C0,Y
        BNE open
intact: LDX $0460
        STZ $19C0,X
        INX
        INX
        STX $0460
        RTS
open:   SEP #$30
        LDX #$00
        LDA $AE
        CMP #$20
        BEQ found
bacad:  CMP #$25
        BEQ found
bacb1:  CMP #$28
        BEQ found
bacb5:  INX
found:  STZ $AE,X
        REP #$30
        PEI ($08)
        LDA #$0002
        TSB $A7
        LDA #$0100
        TSB $0452
        LDX $CE5A
        JSR segment
baccd:  PLA
        CLC
        ADC #$0300
        STA $08
        LDA $0460
        INC A
        INC A
        STA $0460
        LDA #$0200
        TSB $FC
        LDX $CDF2
segment: LDA #$0012
        STA $B2
        LDY $08
        JSR column
bacee:  LDA $08
        CLC
        ADC #$0004
        STA $08
        TXA
        CLC
        ADC #$000C
        TAX
        PHX
        TXY
        LDX $08
        LDA $9B52,Y
fill:   STA $7E2000,X
        STA $7E2080,X
        STA $7E2100,X
        STA $7E2180,X
        STA $7E2200,X
        STA $7E2280,X
        INX
        INX
        DEC $B2
        BNE fill
bad21:  TXY
        PLX
        INX
        INX
column: LDA #$0006
        STA $0A
row:    LDA $9B52,X
        STA [$BF],Y
        LDA $9B5E,X
        STA [$C2],Y
        INX
        INX
        TYA
        CLC
        ADC #$0080
        TAY
        DEC $0A
        BNE row
bad40:  RTS
)";

uint16_t tile(uint32_t i) {
  return uint16_t(0x8001 | (i << 1));
}

constexpr uint16_t kUpperData = 0x0040;  // tile-data offsets of the bands
constexpr uint16_t kLowerData = 0x0100;
constexpr uint16_t kWallAt = 0x0208;     // position of index p = 2

// The picture of one band at `at` (tile-map offset) from the 25 words at
// tile-data offset `data`: edges into `edges`, the fill into the first buffer.
void add_band(std::map<uint32_t, uint16_t> &want, uint32_t edges, uint16_t at, uint16_t data) {
  const uint32_t w0 = data / 2;
  for (uint32_t r = 0; r < 6; r++) {
    const uint32_t row = at + 0x80 * r;
    want[edges + row] = tile(w0 + r);
    want[edges + row + 2] = tile(w0 + 6 + r);
    for (uint32_t c = 2; c < 20; c++) want[0x7E2000 + row + 2 * c] = tile(w0 + 12);
    want[edges + row + 40] = tile(w0 + 13 + r);
    want[edges + row + 42] = tile(w0 + 19 + r);
  }
}

std::map<uint32_t, uint16_t> buffer_words(const GameFixture &fx) {
  std::map<uint32_t, uint16_t> out;
  for (const auto &c : fx.wram_changes())
    if (c.first >= 0x7E2000 && c.first < 0x7E6000) out[c.first & ~1u] = fx.wram16(c.first & ~1u);
  return out;
}

class ExplodingWallDoor : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.rom().put16(0x0099DE + 4, kWallAt).put16(0x0099DE + 6, 0x0A10);
    for (uint32_t s = 0; s < 8; s++) fx_.rom().put16(0x0098C0 + 2 * s, uint16_t(1u << s));
    fx_.rom().put16(0x0098D0, 0x0100);  // beyond the masks: never used
    fx_.rom().put16(0x00CE5A, kUpperData).put16(0x00CDF2, kLowerData);
    for (uint32_t i = 0; i < 0x100; i++) fx_.rom().put16(0x009B52 + 2 * i, tile(i));
    fx_.code(kWall, kSource);
    fx_.start();
  }
  // Door entry state: position index p, slot s, door bits, tags; the layer
  // pointers of cells (0,0) and (1,0) on `buffer`.
  static void set_up(GameFixture &f, GameWidth w, uint16_t p, uint16_t s, uint16_t bits,
                     uint8_t tag1, uint8_t tag2, uint32_t buffer = 0x7E2000) {
    f.cpu().DB = 0x00;
    f.cpu().D = 0;
    f.wram16(0x7E0460, uint16_t(2 * s));
    f.wram16(0x7E068C, bits);
    f.wram8(0x7E00AE, tag1);
    f.wram8(0x7E00AF, tag2);
    f.wram16(0x7E0008, kWallAt & 0xFF00);  // high byte as the position's
    f.wram16(0x7E19C0 + 2 * s, 0xABCD);
    f.wram16(0x7E00A7, 0x0101);
    f.wram16(0x7E0452, 0x0001);
    f.wram16(0x7E00FC, 0x0004);
    f.wram_bytes(0x7E00BF, {uint8_t(buffer), uint8_t(buffer >> 8), 0x7E, uint8_t(buffer + 2),
                            uint8_t((buffer + 2) >> 8), 0x7E});
    f.set_width(w);
    f.cpu().X = uint16_t(2 * p);
  }
  GameFixture fx_;
};

TEST(ExplodingWallDoorLayout, BlocksSitAtTheirAddresses) {
  Asm816 a(kWall);
  ASSERT_TRUE(a.assemble(kSource)) << a.error();
  ASSERT_TRUE(a.finish()) << a.error();
  const std::pair<const char *, uint32_t> labels[] = {
      {"intact", 0x01AC97}, {"open", 0x01ACA3},  {"bacad", 0x01ACAD}, {"bacb1", 0x01ACB1},
      {"bacb5", 0x01ACB5},  {"found", 0x01ACB6}, {"baccd", 0x01ACCD}, {"segment", kSegment},
      {"bacee", 0x01ACEE},  {"fill", 0x01AD03},  {"bad21", 0x01AD21}, {"column", kColumn},
      {"row", 0x01AD2A},    {"bad40", 0x01AD40}};
  for (const auto &l : labels) EXPECT_EQ(a.label(l.first), l.second) << l.first;
  EXPECT_EQ(a.pc(), 0x01AD41u);
}

// An intact wall is registered (type $30 with the slot number, position ten
// columns right, direction 0) and the slot index advances; nothing else.
// Slot 8 tests the mask of slot 0 (the mask index is the slot x 2 AND $0F).
TEST_F(ExplodingWallDoor, IntactWallIsOnlyRegistered) {
  struct Case {
    uint16_t s, bits;
  };
  const Case cases[] = {{3, 0x00F7}, {8, 0x0100}};
  for (const Case &c : cases) {
    for (GameWidth w : {kM0X0, kM0X1}) {
      SCOPED_TRACE(testing::Message() << "slot " << c.s << " w" << int(w));
      fx_.start();
      set_up(fx_, w, 2, c.s, c.bits, 0x20, 0x25);
      fx_.call(kWall, w);
      const uint32_t x = 2 * c.s;
      std::vector<std::pair<uint32_t, uint8_t>> want = {
          {0x7E0008, 0x08},
          {0x7E0460, uint8_t(x + 2)},
          {0x7E1980 + x, 0x30},
          {0x7E1981 + x, uint8_t(c.s)},
          {0x7E19A0 + x, 0x1C},
          {0x7E19A1 + x, 0x02},
          {0x7E19C0 + x, 0x00},
          {0x7E19C1 + x, 0x00}};
      std::sort(want.begin(), want.end());
      fx_.expect_wram_changes(want);
      EXPECT_EQ(fx_.cpu().X, x + 2);
    }
  }
}

// An opened wall: two bands, the upper one at the wall, the lower one six
// rows down; tag 1 ($25) consumed, the three layout flags set, the slot
// advanced, the direction word left alone, ($08) = the wall + $304.
TEST_F(ExplodingWallDoor, OpenedWallIsDrawnAsTwoBands) {
  for (GameWidth w : {kM0X0, kM0X1}) {
    SCOPED_TRACE(int(w));
    fx_.start();
    set_up(fx_, w, 2, 8, 0x0001, 0x25, 0x1C);
    fx_.call(kWall, w);
    std::map<uint32_t, uint16_t> want;
    add_band(want, 0x7E2000, kWallAt, kUpperData);
    add_band(want, 0x7E2000, kWallAt + 0x300, kLowerData);
    EXPECT_EQ(buffer_words(fx_), want);
    EXPECT_EQ(fx_.wram8(0x7E00AE), 0);
    EXPECT_EQ(fx_.wram8(0x7E00AF), 0x1C);
    EXPECT_EQ(fx_.wram16(0x7E00A7), 0x0103);
    EXPECT_EQ(fx_.wram16(0x7E0452), 0x0101);
    EXPECT_EQ(fx_.wram16(0x7E00FC), 0x0204);
    EXPECT_EQ(fx_.wram16(0x7E0460), 0x0012);
    EXPECT_EQ(fx_.wram16(0x7E19B0), kWallAt + 0x14);
    EXPECT_EQ(fx_.wram16(0x7E1990), 0x0830);
    EXPECT_EQ(fx_.wram16(0x7E19D0), 0xABCD);
    EXPECT_EQ(fx_.wram16(0x7E0008), kWallAt + 0x304);
    EXPECT_EQ(fx_.wram16(0x7E00B2), 0);
    EXPECT_EQ(fx_.wram16(0x7E000A), 0);
    // The lower band's right edge ends the routine.
    EXPECT_EQ(fx_.cpu().X, kLowerData + 38);
    EXPECT_EQ(fx_.cpu().Y, kWallAt + 0x300 + 0x328);
    EXPECT_EQ(fx_.cpu().x, 0);
  }
}

// Tag 1 is the exploding-wall tag when it holds $20, $25 or $28; otherwise
// tag 2 is cleared whatever it holds.
TEST_F(ExplodingWallDoor, ClearsTheExplodingWallTag) {
  struct Case {
    uint8_t tag1, tag2, tag1After, tag2After;
  };
  const Case cases[] = {{0x20, 0x25, 0x00, 0x25}, {0x25, 0x20, 0x00, 0x20},
                        {0x28, 0x00, 0x00, 0x00}, {0x00, 0x28, 0x00, 0x00},
                        {0x21, 0x07, 0x21, 0x00}, {0x24, 0x20, 0x24, 0x00}};
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << int(c.tag1) << " " << int(c.tag2));
    fx_.start();
    set_up(fx_, kM0X0, 2, 1, 0x0002, c.tag1, c.tag2);
    fx_.call(kWall, kM0X0);
    EXPECT_EQ(fx_.wram8(0x7E00AE), c.tag1After);
    EXPECT_EQ(fx_.wram8(0x7E00AF), c.tag2After);
  }
}

// With the layer pointers on the second buffer the edges go there while the
// fill stays in the first buffer.
TEST_F(ExplodingWallDoor, EdgesFollowThePointersFillDoesNot) {
  set_up(fx_, kM0X0, 2, 0, 0x0001, 0x20, 0x00, 0x7E4000);
  fx_.call(kWall, kM0X0);
  std::map<uint32_t, uint16_t> want;
  add_band(want, 0x7E4000, kWallAt, kUpperData);
  add_band(want, 0x7E4000, kWallAt + 0x300, kLowerData);
  EXPECT_EQ(buffer_words(fx_), want);
}

TEST_F(ExplodingWallDoor, MatchesTheInterpreter) {
  struct Case {
    uint32_t entry;
    GameWidth w;
    uint16_t p, s, bits;
  };
  const Case cases[] = {
      {kWall, kM0X0, 2, 3, 0x0000},     // intact
      {kWall, kM0X1, 3, 5, 0x00DF},     // intact, 8-bit index
      {kWall, kM0X0, 2, 1, 0x0002},     // open
      {kWall, kM0X1, 2, 8, 0x0001},     // open from 8-bit index
      {kSegment, kM0X0, 0, 0, 0},       // X = $0030 (below)
      {kSegment, kM0X1, 0, 0, 0},
      {kColumn, kM0X1, 0, 0, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.entry << " w" << int(c.w) << " s" << c.s);
    ASSERT_TRUE(fx_.has_native(c.entry, c.w));
    const auto set_up_case = [&](GameFixture &f) {
      set_up(f, c.w, c.p, c.s, c.bits, 0x28, 0x20);
      if (c.entry != kWall) {
        f.wram16(0x7E0008, 0x01F0);
        f.cpu().X = 0x0030;
        f.cpu().Y = 0x00F8;
      }
    };
    EXPECT_EQ(fx_.compare_with_interpreter(c.entry, c.w, set_up_case), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

}  // namespace
