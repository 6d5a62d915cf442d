// Vevaviv's windows: the fixed composition drawn in seven passes straight into
// room_tilemap_buffer ($7E:2000). The expected picture is built cell by cell
// from the composition's shape, pass by pass (a later pass wins a shared cell).
#include <gtest/gtest.h>

#include <cstdint>

#include "support/asm816.h"
#include "support/game_fixture.h"
#include "support/room_picture.h"

int RoomDraw_VevavivsWindows_M0X0(CpuState *cpu);

namespace {

const DispatchEntry kRows[] = {
    {0x019EA3, {RoomDraw_VevavivsWindows_M0X0, nullptr, nullptr, nullptr}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// The routine as the console holds it at $01:9EA3.
const char kCode[] =
    ".a16\n.i16\n"
    "LDA #$0006\n"
    "STA $0E\n"
    "LDY #$1BF2\n"
    "LDX $08\n"
    "pass1:\n"
    "LDA $9B52,Y\n"
    "STA $7E220E,X\n"
    "STA $7E221A,X\n"
    "STA $7E2226,X\n"
    "LDA $9B54,Y\n"
    "STA $7E228E,X\n"
    "STA $7E229A,X\n"
    "STA $7E22A6,X\n"
    "LDA $9B56,Y\n"
    "STA $7E230E,X\n"
    "STA $7E231A,X\n"
    "STA $7E2326,X\n"
    "LDA $9B58,Y\n"
    "STA $7E238E,X\n"
    "STA $7E239A,X\n"
    "STA $7E23A6,X\n"
    "TYA\n"
    "CLC\n"
    "ADC #$0008\n"
    "TAY\n"
    "INX\n"
    "INX\n"
    "DEC $0E\n"
    "BNE pass1\n"
    "LDA #$0005\n"
    "STA $0E\n"
    "LDY #$1C22\n"
    "LDX $08\n"
    "pass2:\n"
    "LDA $9B52,Y\n"
    "STA $7E2504,X\n"
    "STA $7E2486,X\n"
    "STA $7E2408,X\n"
    "STA $7E238A,X\n"
    "STA $7E230C,X\n"
    "STA $7E228E,X\n"
    "STA $7E2210,X\n"
    "ORA #$4000\n"
    "STA $7E222E,X\n"
    "STA $7E22B0,X\n"
    "STA $7E2332,X\n"
    "STA $7E23B4,X\n"
    "STA $7E2436,X\n"
    "STA $7E24B8,X\n"
    "STA $7E253A,X\n"
    "INY\n"
    "INY\n"
    "TXA\n"
    "CLC\n"
    "ADC #$0080\n"
    "TAX\n"
    "DEC $0E\n"
    "BNE pass2\n"
    "LDA #$0006\n"
    "STA $0E\n"
    "LDY #$1C2C\n"
    "LDX $08\n"
    "pass3:\n"
    "LDA $9B52,Y\n"
    "STA $7E2584,X\n"
    "STA $7E2884,X\n"
    "STA $7E2B84,X\n"
    "ORA #$4000\n"
    "STA $7E25BA,X\n"
    "STA $7E28BA,X\n"
    "STA $7E2BBA,X\n"
    "LDA $9B54,Y\n"
    "STA $7E2586,X\n"
    "STA $7E2886,X\n"
    "STA $7E2B86,X\n"
    "ORA #$4000\n"
    "STA $7E25B8,X\n"
    "STA $7E28B8,X\n"
    "STA $7E2BB8,X\n"
    "LDA $9B56,Y\n"
    "STA $7E2588,X\n"
    "STA $7E2888,X\n"
    "STA $7E2B88,X\n"
    "ORA #$4000\n"
    "STA $7E25B6,X\n"
    "STA $7E28B6,X\n"
    "STA $7E2BB6,X\n"
    "LDA $9B58,Y\n"
    "STA $7E258A,X\n"
    "STA $7E288A,X\n"
    "STA $7E2B8A,X\n"
    "ORA #$4000\n"
    "STA $7E25B4,X\n"
    "STA $7E28B4,X\n"
    "STA $7E2BB4,X\n"
    "TYA\n"
    "CLC\n"
    "ADC #$0008\n"
    "TAY\n"
    "TXA\n"
    "CLC\n"
    "ADC #$0080\n"
    "TAX\n"
    "DEC $0E\n"
    "BEQ pass3_done\n"
    "JMP pass3\n"
    "pass3_done:\n"
    "LDA #$0006\n"
    "STA $0E\n"
    "LDY #$1C5C\n"
    "LDX $08\n"
    "pass4:\n"
    "LDA $9B52,Y\n"
    "STA $7E2498,X\n"
    "STA $7E24A4,X\n"
    "LDA $9B5E,Y\n"
    "STA $7E2518,X\n"
    "STA $7E2524,X\n"
    "INY\n"
    "INY\n"
    "INX\n"
    "INX\n"
    "DEC $0E\n"
    "BNE pass4\n"
    "LDA #$0006\n"
    "STA $0E\n"
    "LDY #$1C74\n"
    "LDX $08\n"
    "pass5:\n"
    "LDA $9B52,Y\n"
    "STA $7E270E,X\n"
    "STA $7E2A0E,X\n"
    "LDA $9B54,Y\n"
    "STA $7E2710,X\n"
    "STA $7E2A10,X\n"
    "INY\n"
    "INY\n"
    "INY\n"
    "INY\n"
    "TXA\n"
    "CLC\n"
    "ADC #$0080\n"
    "TAX\n"
    "DEC $0E\n"
    "BNE pass5\n"
    "LDA #$0005\n"
    "STA $0E\n"
    "LDY #$1C8C\n"
    "LDX $08\n"
    "pass6:\n"
    "LDA $9B52,Y\n"
    "STA $7E248E,X\n"
    "LDA $9B54,Y\n"
    "STA $7E250E,X\n"
    "LDA $9B56,Y\n"
    "STA $7E258E,X\n"
    "LDA $9B58,Y\n"
    "STA $7E260E,X\n"
    "LDA $9B5A,Y\n"
    "STA $7E268E,X\n"
    "TYA\n"
    "CLC\n"
    "ADC #$000A\n"
    "TAY\n"
    "INX\n"
    "INX\n"
    "DEC $0E\n"
    "BNE pass6\n"
    "LDA #$0004\n"
    "STA $0E\n"
    "LDX $08\n"
    "pass7:\n"
    "LDA $7E2E1C,X\n"
    "ORA #$2000\n"
    "STA $7E2E1C,X\n"
    "LDA $7E2E9C,X\n"
    "ORA #$2000\n"
    "STA $7E2E9C,X\n"
    "INX\n"
    "INX\n"
    "DEC $0E\n"
    "BNE pass7\n"
    "done:\n"
    "RTS\n";

constexpr uint32_t kTiles = 0x009B52 + 0x1BF2;  // the run of 102 words (DB = $00)
constexpr uint16_t H = 0x4000;                  // horizontal flip
constexpr uint16_t P = 0x2000;                  // priority

// Invented words of the run; a few carry the flip bit already.
uint16_t word(int n) {
  const uint16_t w = uint16_t(0x0811 + 0x0103 * n);
  return (n == 24 || n == 26 || n == 30 || n == 47) ? uint16_t(w | H) : w;
}

// Words already in the buffer where pass 7 marks priority; two have it set.
uint16_t marked_before(int r, int c) {
  const uint16_t w = uint16_t(0x0C05 + 0x0101 * (c - 14) + 0x0800 * (r - 28));
  return c == 15 ? uint16_t(w | P) : w;
}

RoomPicture windows_picture(uint16_t anchor) {
  RoomPicture pic(0x7E2000, anchor);
  for (int i = 0; i < 6; i++)  // pass 1
    for (int k = 0; k < 4; k++)
      for (int c : {7, 13, 19}) pic.set(4 + k, c + i, word(4 * i + k));
  for (int i = 0; i < 5; i++)  // pass 2
    for (int j = 0; j < 7; j++) {
      pic.set(10 + i - j, 2 + j, word(24 + i));
      pic.set(4 + i + j, 23 + j, word(24 + i) | H);
    }
  for (int i = 0; i < 6; i++)  // pass 3
    for (int k = 0; k < 4; k++)
      for (int r : {11, 17, 23}) {
        pic.set(r + i, 2 + k, word(29 + 4 * i + k));
        pic.set(r + i, 29 - k, word(29 + 4 * i + k) | H);
      }
  for (int i = 0; i < 6; i++)  // pass 4
    for (int c : {12, 18}) {
      pic.set(9, c + i, word(53 + i));
      pic.set(10, c + i, word(59 + i));
    }
  for (int i = 0; i < 6; i++)  // pass 5
    for (int r : {14, 20}) {
      pic.set(r + i, 7, word(65 + 2 * i));
      pic.set(r + i, 8, word(66 + 2 * i));
    }
  for (int i = 0; i < 5; i++)  // pass 6
    for (int k = 0; k < 5; k++) pic.set(9 + k, 7 + i, word(77 + 5 * i + k));
  for (int r : {28, 29})  // pass 7
    for (int c = 14; c < 18; c++) pic.set(r, c, marked_before(r, c) | P);
  return pic;
}

class VevavivsWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(0x019EA3, kCode);
    for (int n = 0; n < 102; n++) fx_.rom().put16(kTiles + 2 * n, word(n));
    fx_.start(kRows, kRowCount);
  }
  // The layer pointers aim at the second buffer; the words pass 7 marks are
  // in place in the first.
  static void set_up(GameFixture &f, uint16_t anchor) {
    f.cpu().DB = 0x00;
    f.cpu().D = 0;
    f.set_width(kM0X0);
    f.cpu().A = 0x7777;
    f.cpu().X = 0x0666;
    f.cpu().Y = 0x0555;
    f.wram16(0x7E0008, anchor);
    f.wram16(0x7E000E, 0x0303);
    for (uint8_t p = 0xBF; p < 0xE2; p += 3) {
      f.wram16(0x7E0000 + p, 0x4000);
      f.wram8(0x7E0002 + p, 0x7E);
    }
    const RoomPicture at(0x7E2000, anchor);
    for (int r : {28, 29})
      for (int c = 14; c < 18; c++) f.wram16(at.address(r, c), marked_before(r, c));
  }
  GameFixture fx_;
};

TEST(VevavivsWindowsLayout, EndsBeforeTheNextRoutine) {
  Asm816 a(0x019EA3);
  ASSERT_TRUE(a.assemble(kCode)) << a.error();
  ASSERT_TRUE(a.finish()) << a.error();
  EXPECT_EQ(a.label("pass1"), 0x019EADu);
  EXPECT_EQ(a.label("pass7"), 0x01A074u);
  EXPECT_EQ(a.label("done"), 0x01A090u);
  EXPECT_LE(a.pc(), 0x01A095u);  // the fortune-teller room follows
}

// The whole picture, exactly: every cell of the composition, the priority
// marks on the words already there, ($0E) = 0 and nothing else; the second
// buffer, where the layer pointers aim, stays untouched.
TEST_F(VevavivsWindows, DrawsTheWholeComposition) {
  for (uint16_t anchor : {uint16_t(0x0000), uint16_t(0x0846)}) {
    SCOPED_TRACE(anchor);
    fx_.start(kRows, kRowCount);
    set_up(fx_, anchor);
    const RoomPicture pic = windows_picture(anchor);
    const auto want = pic.changes(fx_, {{0x7E000E, 0x00}, {0x7E000F, 0x00}});
    fx_.call(0x019EA3, kM0X0);
    fx_.expect_wram_changes(want);
    EXPECT_EQ(fx_.cpu().X, anchor + 8);
    EXPECT_EQ(fx_.cpu().Y, 0x1CBE);
    EXPECT_EQ(fx_.cpu().A, marked_before(29, 17) | P);
    EXPECT_EQ(fx_.wram16(0x7E0008), anchor);
  }
}

// Where passes overlap the later one wins; mirror copies set the flip bit with
// OR, so a word that has it already is the same on both sides; priority
// marking keeps every other bit and leaves a marked word as it was.
TEST_F(VevavivsWindows, OverlapsAndFlagBits) {
  const uint16_t anchor = 0x0104;
  set_up(fx_, anchor);
  fx_.call(0x019EA3, kM0X0);
  const RoomPicture at(0x7E2000, anchor);
  EXPECT_EQ(fx_.wram16(at.address(4, 8)), word(24));  // pass 2 over pass 1
  EXPECT_EQ(fx_.wram16(at.address(5, 7)), word(24));
  EXPECT_EQ(fx_.wram16(at.address(9, 7)), word(77));   // pass 6 over pass 2
  EXPECT_EQ(fx_.wram16(at.address(11, 2)), word(29));  // pass 3 over pass 2
  EXPECT_EQ(fx_.wram16(at.address(13, 2)), word(37));
  EXPECT_EQ(fx_.wram16(at.address(6, 24)), word(25) | H);
  EXPECT_EQ(fx_.wram16(at.address(4, 23)), word(24));  // already flipped
  EXPECT_EQ(fx_.wram16(at.address(11, 28)), word(30));
  EXPECT_EQ(fx_.wram16(at.address(28, 15)), marked_before(28, 15));
  EXPECT_EQ(fx_.wram16(at.address(29, 16)), marked_before(29, 16) | P);
  EXPECT_EQ(fx_.wram16(at.address(8, 10)), 0);  // inside the frame, not drawn
}

TEST_F(VevavivsWindows, MatchesTheInterpreter) {
  for (uint16_t anchor : {uint16_t(0x0000), uint16_t(0x0A4C), uint16_t(0x0C44)}) {
    SCOPED_TRACE(anchor);
    EXPECT_EQ(
        fx_.compare_with_interpreter(0x019EA3, kM0X0, [&](GameFixture &f) { set_up(f, anchor); }),
        "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

}  // namespace
