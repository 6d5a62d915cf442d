// Moving-wall support of room drawing: the test whether the room's moving wall
// was moved already, the wall column buffer with its VRAM column address, and
// the table row helper. Mask bytes and tile words are invented.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "support/asm816.h"
#include "support/game_fixture.h"

namespace {

constexpr uint32_t kCheck = 0x019298;
constexpr uint32_t kFill = 0x0192D1;
constexpr uint32_t kTableRow = 0x0193F7;

const char kCheckSource[] = R"(
        STZ $041C
        STZ $041A
        SEP #$30
        LDX #$00
        TXY
        LDA $AE
        CMP #$1C
        BCC second
b92a9:  CMP #$20
        BCC test
second: INX
        INY
        INY
        LDA $AF
        CMP #$1C
        BCC notmoved
b92b6:  CMP #$20
        BCS notmoved
test:   LDA $0403
        AND $98C7,Y
        BEQ notmoved
moved:  STZ $046C
        STZ $AE,X
        STZ $0414
        REP #$31
        RTS
notmoved: REP #$30
        SEC
        RTS
)";

const char kFillSource[] = R"(
        .a16
        .i16
        LDX #$007E
        LDA #$01EC
fill:   STA $7EC880,X
        DEX
        DEX
        BPL fill
b92df:  LDA $06
        AND #$003F
        LSR A
        STA $0A
        TYA
        AND #$0040
        BEQ left
b92ed:  LDA #$0400
        TSB $0A
left:   LDA $0A
        ORA #$1000
        STA $042A
        RTS
)";

const char kTableRowSource[] = R"(
        .a16
        TXA
        CLC
        ADC #$0008
        TAX
        LDA $B2
        STA $0E
        LDA $9B52,X
        STA [$BF],Y
pair:   LDA $9B54,X
        STA [$C2],Y
        LDA $9B56,X
        STA [$C5],Y
        INY
        INY
        INY
        INY
        DEC $0E
        BNE pair
b9418:  LDA $9B58,X
        STA [$C2],Y
        LDA $08
        CLC
        ADC #$0080
        STA $08
        TAY
        RTS
)";

uint16_t tile(uint32_t i) {
  return uint16_t(0x8001 | (i << 1));
}

class MovingWallSupport : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.rom().put8(0x0098C7, 0x01).put8(0x0098C8, 0xEE).put8(0x0098C9, 0x02);
    for (uint32_t i = 0; i < 0x100; i++) fx_.rom().put16(0x009B52 + 2 * i, tile(i));
    fx_.code(kCheck, kCheckSource);
    fx_.code(kFill, kFillSource);
    fx_.code(kTableRow, kTableRowSource);
    fx_.start();
  }
  static void set_up_check(GameFixture &f, GameWidth w, uint8_t tag1, uint8_t tag2, uint8_t flags) {
    f.cpu().DB = 0x00;
    f.cpu().D = 0;
    f.wram8(0x7E00AE, tag1);
    f.wram8(0x7E00AF, tag2);
    f.wram8(0x7E0403, flags);
    f.wram_bytes(0x7E041A, {0x11, 0x22, 0x33, 0x44});
    f.wram8(0x7E046C, 0x05);
    f.wram8(0x7E0414, 0x06);
    f.set_width(w);
  }
  // Row pointers of the first three cells of row 0 aimed at the first buffer.
  static void set_up_pointers(GameFixture &f) {
    f.wram_bytes(0x7E00BF, {0x00, 0x20, 0x7E, 0x02, 0x20, 0x7E, 0x04, 0x20, 0x7E});
  }
  GameFixture fx_;
};

TEST(MovingWallSupportLayout, BlocksSitAtTheirAddresses) {
  struct Case {
    const char *source;
    uint32_t origin;
    std::vector<std::pair<const char *, uint32_t>> labels;
    uint32_t end;
  };
  const Case cases[] = {
      {kCheckSource,
       kCheck,
       {{"b92a9", 0x0192A9}, {"second", 0x0192AD}, {"b92b6", 0x0192B6}, {"test", 0x0192BA},
        {"moved", 0x0192C2}, {"notmoved", 0x0192CD}},
       kFill},
      {kFillSource,
       kFill,
       {{"fill", 0x0192D7}, {"b92df", 0x0192DF}, {"b92ed", 0x0192ED}, {"left", 0x0192F2}},
       0x0192FB},
      {kTableRowSource, kTableRow, {{"pair", 0x019406}, {"b9418", 0x019418}}, 0x019427},
  };
  for (const Case &c : cases) {
    Asm816 a(c.origin);
    ASSERT_TRUE(a.assemble(c.source)) << a.error();
    ASSERT_TRUE(a.finish()) << a.error();
    for (const auto &l : c.labels) EXPECT_EQ(a.label(l.first), l.second) << l.first;
    EXPECT_EQ(a.pc(), c.end);
  }
}

// Mask bytes: $01 for tag 1 ($98C7), $02 for tag 2 ($98C9).
struct WallCase {
  uint8_t tag1, tag2, flags;
  bool moved;
  uint16_t x;  // tag examined last
};
const WallCase kWallCases[] = {
    {0x1D, 0x1E, 0x02, false, 0},  // tag 1 wins; its bit is clear, tag 2 not looked at
    {0x1C, 0x00, 0x01, true, 0},
    {0x1F, 0x1C, 0x01, true, 0},
    {0x1B, 0x1F, 0x02, true, 1},  // just below the range
    {0x20, 0x1F, 0x02, true, 1},  // just above it
    {0x20, 0x1C, 0x01, false, 1},
    {0x00, 0x20, 0xFF, false, 1},  // no moving-wall tag
    {0x00, 0x1B, 0xFF, false, 1},
};

// Exactly the bytes the routine owns change: the clears at the entry width
// ($041B and $041D survive an 8-bit accumulator), and on a moved wall the
// consumed tag and the two room modes.
TEST_F(MovingWallSupport, CheckIfWallIsMovedConsumesTheTagOfAMovedWall) {
  for (const WallCase &c : kWallCases) {
    for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
      SCOPED_TRACE(testing::Message() << std::hex << int(c.tag1) << " " << int(c.tag2) << " w"
                                      << int(w));
      fx_.start();
      set_up_check(fx_, w, c.tag1, c.tag2, c.flags);
      fx_.call(kCheck, w);
      std::vector<std::pair<uint32_t, uint8_t>> want = {{0x7E041A, 0}, {0x7E041C, 0}};
      if (w == kM0X0 || w == kM0X1) {
        want.emplace_back(0x7E041B, 0);
        want.emplace_back(0x7E041D, 0);
      }
      if (c.moved) {
        want.emplace_back(0x7E00AE + c.x, 0);
        want.emplace_back(0x7E046C, 0);
        want.emplace_back(0x7E0414, 0);
      }
      std::sort(want.begin(), want.end());
      fx_.expect_wram_changes(want);
      EXPECT_EQ(fx_.cpu().c, c.moved ? 0 : 1);
      EXPECT_EQ(fx_.cpu().X, c.x);
      EXPECT_EQ(fx_.cpu().Y, 2 * c.x);
      EXPECT_EQ(fx_.cpu().m, 0);
      EXPECT_EQ(fx_.cpu().x, 0);
    }
  }
}

TEST_F(MovingWallSupport, CheckIfWallIsMovedMatchesTheInterpreter) {
  for (const WallCase &c : kWallCases) {
    for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
      SCOPED_TRACE(testing::Message() << std::hex << int(c.tag1) << " " << int(c.tag2) << " w"
                                      << int(w));
      ASSERT_TRUE(fx_.has_native(kCheck, w));
      const auto set_up = [&](GameFixture &f) { set_up_check(f, w, c.tag1, c.tag2, c.flags); };
      EXPECT_EQ(fx_.compare_with_interpreter(kCheck, w, set_up), "");
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    }
  }
}

// The buffer is filled with $01EC; the column address is $1000, $0400 for the
// right half and the column of ($06).
TEST_F(MovingWallSupport, FillReplacementBufferAndColumnAddress) {
  struct Case {
    uint16_t dp06, y, address;
  };
  const Case cases[] = {
      {0x007E, 0x0040, 0x141F},
      {0x0000, 0x0000, 0x1000},
      {0x1F46, 0xFFBF, 0x1003},  // only bits 1-5 of ($06) and bit 6 of Y count
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.dp06 << " " << c.y);
    fx_.start();
    fx_.cpu().DB = 0x00;
    fx_.wram16(0x7E0006, c.dp06);
    fx_.wram16(0x7E000A, 0x5555);
    fx_.set_width(kM0X0);
    fx_.cpu().Y = c.y;
    fx_.call(kFill, kM0X0);
    // $0A held $5555, $042A held 0: only bytes that differ show.
    std::vector<std::pair<uint32_t, uint8_t>> want = {
        {0x7E000A, uint8_t(c.address)}, {0x7E000B, uint8_t((c.address >> 8) & 0x0F)}};
    if (uint8_t(c.address)) want.emplace_back(0x7E042A, uint8_t(c.address));
    want.emplace_back(0x7E042B, uint8_t(c.address >> 8));
    for (uint32_t i = 0; i < 64; i++) {
      want.emplace_back(0x7EC880 + 2 * i, 0xEC);
      want.emplace_back(0x7EC881 + 2 * i, 0x01);
    }
    std::sort(want.begin(), want.end());
    fx_.expect_wram_changes(want);
    EXPECT_EQ(fx_.cpu().X, 0xFFFE);
    EXPECT_EQ(fx_.cpu().A, c.address);
  }
}

TEST_F(MovingWallSupport, FillReplacementBufferMatchesTheInterpreter) {
  ASSERT_TRUE(fx_.has_native(kFill, kM0X0));
  for (uint16_t y : {0x0000, 0x0040}) {
    const auto set_up = [y](GameFixture &f) {
      f.cpu().DB = 0x00;
      f.wram16(0x7E0006, 0x0032);
      f.set_width(kM0X0);
      f.cpu().Y = y;
    };
    EXPECT_EQ(fx_.compare_with_interpreter(kFill, kM0X0, set_up), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

// A row of 2n + 2 tiles: word 0, n pairs of words 1 and 2, word 3; X moves to
// the next group of four words and ($08) one row down.
TEST_F(MovingWallSupport, TableRowDrawsEndsAndMiddlePairs) {
  for (uint16_t n : {1, 3}) {
    SCOPED_TRACE(n);
    fx_.start();
    set_up_pointers(fx_);
    fx_.cpu().DB = 0x00;
    fx_.wram16(0x7E00B2, n);
    fx_.wram16(0x7E0008, 0x0184);
    fx_.set_width(kM0X0);
    fx_.cpu().X = 0x0010;  // words 12-15 are this row's
    fx_.cpu().Y = 0x0184;
    fx_.call(kTableRow, kM0X0);
    std::vector<uint16_t> want = {tile(12)};
    for (int i = 0; i < n; i++) {
      want.push_back(tile(13));
      want.push_back(tile(14));
    }
    want.push_back(tile(15));
    want.push_back(0);  // nothing beyond the right end
    for (size_t i = 0; i < want.size(); i++)
      EXPECT_EQ(fx_.wram16(0x7E2184 + 2 * uint32_t(i)), want[i]) << i;
    EXPECT_EQ(fx_.wram16(0x7E2182), 0);
    EXPECT_EQ(fx_.wram16(0x7E0008), 0x0204);
    EXPECT_EQ(fx_.wram16(0x7E000E), 0);
    EXPECT_EQ(fx_.cpu().X, 0x0018);
    EXPECT_EQ(fx_.cpu().Y, 0x0204);
    EXPECT_EQ(fx_.cpu().A, 0x0204);
  }
}

TEST_F(MovingWallSupport, TableRowMatchesTheInterpreter) {
  struct Case {
    GameWidth w;
    uint16_t x, y, n;
  };
  const Case cases[] = {
      {kM0X0, 0x0010, 0x0184, 2},
      {kM0X1, 0x00F0, 0x00F8, 3},  // X and Y wrap in their byte
      {kM0X1, 0x00A8, 0x0010, 1},  // the word reads cross a page
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.w) << " " << std::hex << c.x);
    ASSERT_TRUE(fx_.has_native(kTableRow, c.w));
    const auto set_up = [&](GameFixture &f) {
      set_up_pointers(f);
      f.cpu().DB = 0x00;
      f.wram16(0x7E00B2, c.n);
      f.wram16(0x7E0008, c.y);
      f.set_width(c.w);
      f.cpu().X = c.x;
      f.cpu().Y = c.y;
    };
    EXPECT_EQ(fx_.compare_with_interpreter(kTableRow, c.w, set_up), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

}  // namespace
