// Blast wall attributes: the rectangle of a blown-open wall in the
// attribute map, by direction, at both index widths.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "support/asm816.h"
#include "support/game_fixture.h"

int Door_LoadBlastWallAttr_M0X0(CpuState *cpu);
int Door_LoadBlastWallAttr_M0X1(CpuState *cpu);

namespace {

constexpr uint32_t kBlastWall = 0x01BFC1;

const DispatchEntry kRows[] = {
    {kBlastWall, {Door_LoadBlastWallAttr_M0X0, Door_LoadBlastWallAttr_M0X1, nullptr, nullptr}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// The routine's instruction layout as the native blocks follow it (the
// assembler's widths: 16-bit A; the index width only sizes no immediate).
const char *const kBlastWall_src = R"(
  .a16
  LDA $19C0,Y
  AND #$0002
  BNE west_or_east
  LDA $19A0,Y
  LSR A
  TAX
  LDA #$000C
  STA $00
row:
  LDA #$0102
  STA $7F2000,X
  LDA #$0000
  STA $7F2002,X
  STA $7F2004,X
  STA $7F2006,X
  STA $7F2008,X
  STA $7F200A,X
  STA $7F200C,X
  STA $7F200E,X
  STA $7F2010,X
  STA $7F2012,X
  LDA #$0201
  STA $7F2014,X
  TXA
  CLC
  ADC #$0040
  TAX
  DEC $00
  BNE row
ns_ret:
  RTS
west_or_east:
  LDA $19A0,Y
  LSR A
  TAX
  LDA #$0005
  STA $00
column:
  LDA #$0101
  STA $7F2000,X
  STA $7F2540,X
  LDA #$0202
  STA $7F2040,X
  STA $7F2500,X
  LDA #$0000
  STA $7F2080,X
  STA $7F20C0,X
  STA $7F2100,X
  STA $7F2140,X
  STA $7F2180,X
  STA $7F21C0,X
  STA $7F2200,X
  STA $7F2240,X
  STA $7F2280,X
  STA $7F22C0,X
  STA $7F2300,X
  STA $7F2340,X
  STA $7F2380,X
  STA $7F23C0,X
  STA $7F2400,X
  STA $7F2440,X
  STA $7F2480,X
  STA $7F24C0,X
  INX
  INX
  DEC $00
  BNE column
we_ret:
  RTS
)";

TEST(BlastWallLayout, BlocksAtTheirAddresses) {
  Asm816 a(kBlastWall);
  ASSERT_TRUE(a.assemble(kBlastWall_src) && a.finish()) << a.error();
  EXPECT_EQ(a.label("row"), 0x01BFD3u);
  EXPECT_EQ(a.label("ns_ret"), 0x01C012u);
  EXPECT_EQ(a.label("west_or_east"), 0x01C013u);
  EXPECT_EQ(a.label("column"), 0x01C01Du);
  EXPECT_EQ(a.label("we_ret"), 0x01C084u);
}

uint32_t attr(uint32_t index) {
  return 0x7F2000 + index;
}

class BlastWall : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(kBlastWall, kBlastWall_src);
    fx_.start(kRows, kRowCount);
  }
  void call(GameWidth w, uint16_t slot, uint16_t pos, uint16_t dir) {
    fx_.wram16(0x7E19A0 + slot, pos);
    fx_.wram16(0x7E19C0 + slot, dir);
    fx_.cpu().DB = 0x00;
    fx_.set_width(w);
    fx_.cpu().Y = slot;
    fx_.call(kBlastWall, w);
    EXPECT_EQ(fx_.cpu().Y, slot);
    EXPECT_EQ(fx_.wram16(0x7E0000), 0);
  }
  // The changed attribute bytes.
  std::vector<std::pair<uint32_t, uint8_t>> attr_changes() const {
    std::vector<std::pair<uint32_t, uint8_t>> out;
    for (const auto &c : fx_.wram_changes())
      if (c.first >= 0x7F2000) out.push_back(c);
    return out;
  }
  GameFixture fx_;
};

// The expected rectangle as cell -> code over a map pre-filled with $AA.
std::vector<std::pair<uint32_t, uint8_t>> rectangle(uint32_t base, bool across) {
  std::vector<std::pair<uint32_t, uint8_t>> out;
  const uint32_t rows = across ? 12 : 22, cols = across ? 22 : 10;
  for (uint32_t r = 0; r < rows; r++)
    for (uint32_t c = 0; c < cols; c++) {
      const uint32_t edge = across ? (c < 11 ? c : 21 - c) : (r < 11 ? r : 21 - r);
      const uint8_t code = edge == 0 ? (across ? 2 : 1) : edge == 1 ? (across ? 1 : 2) : 0;
      out.push_back({attr(base + r * 0x40 + c), code});
    }
  std::sort(out.begin(), out.end());
  return out;
}

TEST_F(BlastWall, RectangleByDirection) {
  for (uint16_t dir : {0, 1, 2, 3}) {
    SCOPED_TRACE(testing::Message() << "direction " << dir);
    fx_.start(kRows, kRowCount);
    for (uint32_t i = 0; i < 0x800; i++) fx_.wram8(attr(i), 0xAA);
    call(kM0X0, 0x04, 0x0208, dir);
    EXPECT_EQ(attr_changes(), rectangle(0x0104, dir < 2));
    EXPECT_EQ(fx_.cpu().X, dir < 2 ? 0x0404 : 0x010E);
    EXPECT_EQ(fx_.cpu().A, dir < 2 ? 0x0404 : 0x0000);
  }
}

// 8-bit index: X keeps the low byte of P >> 1, so a north wall at $0A4C is
// written from column $26 of rows 0-3, each row three times.
TEST_F(BlastWall, EightBitIndexWrapsWithinAByte) {
  for (uint32_t i = 0; i < 0x800; i++) fx_.wram8(attr(i), 0xAA);
  call(kM0X1, 0x04, 0x0A4C, 0);
  std::vector<std::pair<uint32_t, uint8_t>> want;
  for (uint32_t r = 0; r < 4; r++)
    for (uint32_t c = 0; c < 22; c++) {
      const uint32_t edge = c < 11 ? c : 21 - c;
      want.push_back({attr(r * 0x40 + 0x26 + c), uint8_t(edge == 0 ? 2 : edge == 1 ? 1 : 0)});
    }
  std::sort(want.begin(), want.end());
  EXPECT_EQ(attr_changes(), want);
}

TEST_F(BlastWall, MatchesTheInterpreter) {
  struct Case {
    GameWidth w;
    uint16_t pos, dir;
  };
  const Case cases[] = {{kM0X0, 0x0208, 0}, {kM0X0, 0x1A4C, 3}, {kM0X1, 0x0A4C, 1},
                        {kM0X1, 0x01F8, 2}};  // X from $FC: the third pass at $00
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.pos << " dir " << c.dir);
    const auto set_up = [c](GameFixture &f) {
      f.wram16(0x7E19A6, c.pos);
      f.wram16(0x7E19C6, c.dir);
      f.cpu().DB = 0x00;
      f.cpu().Y = 0x06;
    };
    EXPECT_EQ(fx_.compare_with_interpreter(kBlastWall, c.w, set_up), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

}  // namespace
