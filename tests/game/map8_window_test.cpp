// The conversion of the 32 x 32 map16 window into map8 blocks: the 64 blocks
// at $7F:2000 with their VRAM word addresses at $7F:4000, built from invented
// map16 numbers in the buffer at $7E:2000 and invented definitions at
// $0F:8000.
#include <gtest/gtest.h>

#include <cstdint>

#include "support/asm816.h"
#include "support/game_fixture.h"
#include "support/own_bytes_compare.h"

int bank_02_FD37_M1X0(CpuState *cpu);
int bank_02_FD37_M1X1(CpuState *cpu);
int Map16ToMap8_M0X0(CpuState *cpu);
int Map16ToMap8_M0X1(CpuState *cpu);
int OverworldCopyMap16ToBuffer_M0X0(CpuState *cpu);
int OverworldCopyMap16ToBuffer_M0X1(CpuState *cpu);
int bank_02_FDF7_M0X0(CpuState *cpu);
int bank_02_FDF7_M0X1(CpuState *cpu);

namespace {

const DispatchEntry kRows[] = {
    {0x02FD37, {nullptr, nullptr, bank_02_FD37_M1X0, bank_02_FD37_M1X1}, 0},
    {0x02FD46, {Map16ToMap8_M0X0, Map16ToMap8_M0X1, nullptr, nullptr}, 0},
    {0x02FD87, {OverworldCopyMap16ToBuffer_M0X0, OverworldCopyMap16ToBuffer_M0X1, nullptr, nullptr},
     0},
    {0x02FDF7, {bank_02_FDF7_M0X0, bank_02_FDF7_M0X1, nullptr, nullptr}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// The four routines as the console holds them, $02:FD37-$02:FE46.
const char kCode[] =
    "PHB\nLDA #$0F\nPHA\nPLB\nREP #$30\nLDA #$2000\nSTA $04\nLDA #$007E\n"
    "map16_to_map8:\nSTA $06\nLDA $84\nCLC\nADC #$1000\nSTA $84\nSTZ $0A\nSTZ $0E\n"
    "LDA #$0010\nSTA $08\n"
    "pass:\nJSR copy\nLDA $84\nSEC\nSBC #$0080\nSTA $84\nLDA $88\nDEC A\nAND #$001F\nSTA $88\n"
    "JSR copy\nLDA $84\nSEC\nSBC #$0080\nSTA $84\nLDA $88\nDEC A\nAND #$001F\nSTA $88\n"
    "DEC $08\nBNE pass\nSEP #$30\nPLB\nRTS\n"
    "copy:\n.a16\nLDA $84\nSEC\nSBC #$0410\nAND #$1FFF\nTAY\nLDA $86\nASL A\nTAX\n"
    "LDA #$0010\nSTA $00\n"
    "row:\nLDA [$04],Y\nSTA $0500,X\nINX\nINX\nTXA\nAND #$003F\nTAX\nINY\nINY\nTYA\n"
    "AND #$1FFF\nTAY\n"
    "LDA [$04],Y\nSTA $0500,X\nINX\nINX\nTXA\nAND #$003F\nTAX\nINY\nINY\nTYA\n"
    "AND #$1FFF\nTAY\nDEC $00\nBNE row\n"
    "LDA $88\nSTA $02\nCMP #$0010\nBCC upper\nAND #$000F\nSTA $02\nLDA #$0800\nSTA $00\n"
    "upper:\nLDA $02\nASL A\nASL A\nASL A\nASL A\nASL A\nASL A\nCLC\nADC $00\nSTA $00\n"
    "LDA $02F889\nJSR block\nLDA $00\nCLC\nADC #$0400\nSTA $00\nLDA $02F88B\n"
    "block:\nSTA $02\nLDX $0A\nLDA $00\nORA $CC\nSTA $7F4000,X\nINX\nINX\nSTX $0A\nLDX $0E\n"
    "LDA #$0010\nSTA $0C\n"
    "tile:\nLDY $02\nLDA $0500,Y\nINY\nINY\nSTY $02\nASL A\nASL A\nASL A\nTAY\n"
    "LDA $8000,Y\nSTA $7F2000,X\nLDA $8004,Y\nSTA $7F2040,X\nINX\nINX\n"
    "LDA $8002,Y\nSTA $7F2000,X\nLDA $8006,Y\nSTA $7F2040,X\nINX\nINX\nDEC $0C\nBNE tile\n"
    "TXA\nCLC\nADC #$0040\nSTA $0E\nRTS\nend:\n";

// Invented data: the map16 number at buffer offset o, and word q (0 top-left,
// 1 top-right, 2 bottom-left, 3 bottom-right) of the definition of n.
uint16_t number_at(uint16_t o) { return uint16_t(((o >> 1) * 7 + 3) & 0x03FF); }
uint16_t definition(uint16_t n, int q) { return uint16_t(0x2000 | (q << 10) | n); }

constexpr uint16_t kLeftRing = 0x0000, kRightRing = 0x0020;  // $02:F889, $02:F88B

class Map8Window : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(0x02FD37, kCode);
    fx_.rom().put16(0x02F889, kLeftRing).put16(0x02F88B, kRightRing);
    for (uint16_t n = 0; n < 0x400; n++)
      for (int q = 0; q < 4; q++) fx_.rom().put16(0x0F8000 + 8 * n + 2 * q, definition(n, q));
    fx_.start(kRows, kRowCount);
  }
  // The position variables, $CC, the buffer and the caller's DB.
  static void set_up(GameFixture &f, uint16_t p84, uint16_t p86, uint16_t p88, uint16_t cc) {
    f.cpu().DB = 0x7E;
    for (uint16_t o = 0; o < 0x2000; o += 2) f.wram16(0x7E2000 + o, number_at(o));
    f.wram16(0x7E0084, p84);
    f.wram16(0x7E0086, p86);
    f.wram16(0x7E0088, p88);
    f.wram16(0x7E00CC, cc);
  }
  // Set-up of a direct entry past bank_02_FD37: source pointer, DB = $0F.
  static void set_up_inner(GameFixture &f, GameWidth w, uint16_t p84, uint16_t p86, uint16_t p88) {
    set_up(f, p84, p86, p88, 0);
    f.cpu().DB = 0x0F;
    f.wram16(0x7E0004, 0x2000);
    f.wram16(0x7E0006, 0x007E);
    f.wram16(0x7E000A, 0x0010);
    f.wram16(0x7E000E, 0x0200);
    f.set_width(w);
  }
  GameFixture fx_;
};

TEST(Map8WindowLayout, RoutinesSitAtTheirAddresses) {
  Asm816 a(0x02FD37);
  ASSERT_TRUE(a.assemble(kCode)) << a.error();
  ASSERT_TRUE(a.finish()) << a.error();
  EXPECT_EQ(a.label("map16_to_map8"), 0x02FD46u);
  EXPECT_EQ(a.label("pass"), 0x02FD59u);
  EXPECT_EQ(a.label("copy"), 0x02FD87u);
  EXPECT_EQ(a.label("row"), 0x02FD9Au);
  EXPECT_EQ(a.label("upper"), 0x02FDD7u);
  EXPECT_EQ(a.label("block"), 0x02FDF7u);
  EXPECT_EQ(a.label("tile"), 0x02FE0Eu);
  EXPECT_EQ(a.label("end"), 0x02FE47u);
}

// The native callers' set-up for a fixed-position area: window rows 0-31 and
// columns 0-31 from the bottom up; every block's words and address, the
// restored position and DB, 8-bit registers.
TEST_F(Map8Window, WholeWindowFromTheCallersEntry) {
  for (GameWidth w : {kM1X0, kM1X1}) {
    SCOPED_TRACE(int(w));
    fx_.start(kRows, kRowCount);
    set_up(fx_, 0x0390, 0, 31, 0);
    fx_.set_width(w);
    fx_.call(0x02FD37, w);
    for (int k = 0; k < 64; k++) {
      const int c = k / 2, row = 31 - c;  // block 2c: map16 row 31 - c
      const uint16_t r = uint16_t(row);
      const uint16_t base = uint16_t((r >= 16 ? 0x0800 : 0) + (r & 15) * 0x40);
      ASSERT_EQ(fx_.wram16(0x7F4000 + 2 * k), uint16_t(base + (k & 1) * 0x400)) << k;
      for (int t = 0; t < 16; t++) {
        const uint16_t n = number_at(uint16_t(row * 0x80 + ((k & 1) * 16 + t) * 2));
        const uint32_t at = 0x7F2000 + 0x80 * k + 4 * t;
        ASSERT_EQ(fx_.wram16(at), definition(n, 0)) << k << " " << t;
        ASSERT_EQ(fx_.wram16(at + 2), definition(n, 1)) << k << " " << t;
        ASSERT_EQ(fx_.wram16(at + 0x40), definition(n, 2)) << k << " " << t;
        ASSERT_EQ(fx_.wram16(at + 0x42), definition(n, 3)) << k << " " << t;
      }
    }
    EXPECT_EQ(fx_.wram16(0x7F4000), 0x0BC0);
    EXPECT_EQ(fx_.wram16(0x7F4002), 0x0FC0);
    EXPECT_EQ(fx_.wram16(0x7F407C), 0x0000);
    EXPECT_EQ(fx_.wram16(0x7F407E), 0x0400);
    EXPECT_EQ(fx_.wram16(0x7E0084), 0x0390);
    EXPECT_EQ(fx_.wram16(0x7E0088), 31);
    EXPECT_EQ(fx_.wram16(0x7E000E), 0x2000);
    EXPECT_EQ(fx_.wram16(0x7E000A), 0x0080);
    EXPECT_EQ(fx_.wram16(0x7E0008), 0);
    EXPECT_EQ(fx_.cpu().DB, 0x7E);
    EXPECT_EQ(fx_.cpu().m, 1);
    EXPECT_EQ(fx_.cpu().x, 1);
    EXPECT_EQ(fx_.cpu().X, 0x00C0);
    EXPECT_EQ(fx_.cpu().A & 0xFF, 31);
  }
}

// VRAM word addresses of the first rows: $88 = 0 steps from the upper screens
// to row 31; $88 of 32 or more is used unmasked once; $CC is OR-ed in.
TEST_F(Map8Window, BlockAddresses) {
  struct Case {
    uint16_t p88, cc;
    uint16_t want[4];  // blocks 0-3
  };
  const Case cases[] = {{0x0000, 0x0000, {0x0000, 0x0400, 0x0BC0, 0x0FC0}},
                        {0x0025, 0x0000, {0x0940, 0x0D40, 0x0100, 0x0500}},
                        {0x0015, 0x0000, {0x0940, 0x0D40, 0x0900, 0x0D00}},
                        {0x0003, 0x0400, {0x04C0, 0x04C0, 0x0480, 0x0480}}};
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.p88 << " " << c.cc);
    fx_.start(kRows, kRowCount);
    set_up(fx_, 0x0390, 0, c.p88, c.cc);
    fx_.call(0x02FD37, kM1X1);
    for (int k = 0; k < 4; k++) EXPECT_EQ(fx_.wram16(0x7F4000 + 2 * k), c.want[k]) << k;
  }
}

// One row: the ring takes the numbers from slot $86 on, wrapping at 32; a
// copy starting at the buffer's last word continues at its first.
TEST_F(Map8Window, RowCopyWrapsTheRingAndTheBuffer) {
  set_up_inner(fx_, kM0X0, 0x040E, 31, 2);  // ($84 - $0410) & $1FFF = $1FFE
  fx_.call(0x02FD87, kM0X0);
  EXPECT_EQ(fx_.wram16(0x7E053E), number_at(0x1FFE));  // ring word 31
  EXPECT_EQ(fx_.wram16(0x7E0500), number_at(0x0000));  // ring word 0
  EXPECT_EQ(fx_.wram16(0x7E053C), number_at(0x003C));  // ring word 30: the 32nd
  // Two blocks at $0E = $0200 with addresses at $0A = $0010.
  EXPECT_EQ(fx_.wram16(0x7F4010), 0x0080);
  EXPECT_EQ(fx_.wram16(0x7F4012), 0x0480);
  EXPECT_EQ(fx_.wram16(0x7F2200), definition(number_at(0x0000), 0));  // ring word 0
  EXPECT_EQ(fx_.wram16(0x7E000E), 0x0300);
  EXPECT_EQ(fx_.wram16(0x7E000A), 0x0014);
  EXPECT_EQ(fx_.wram16(0x7E000C), 0);
  EXPECT_EQ(fx_.cpu().X, 0x02C0);
  EXPECT_EQ(fx_.cpu().A, 0x0300);
}

// The row copy and the single block at both index widths against the
// interpreter, over the edge positions of the window.
TEST_F(Map8Window, RowAndBlockMatchTheInterpreter) {
  struct Case {
    uint32_t entry;
    GameWidth w;
    uint16_t p84, p86, p88;
  };
  const Case cases[] = {
      {0x02FD87, kM0X0, 0x0390, 0, 31},    {0x02FD87, kM0X1, 0x0390, 0, 31},
      {0x02FD87, kM0X0, 0x0384, 31, 0x25}, {0x02FD87, kM0X1, 0x0384, 31, 0x25},
      {0x02FD87, kM0X0, 0x040E, 0x21, 3},  {0x02FD87, kM0X1, 0x040E, 0x21, 3},
      {0x02FDF7, kM0X0, 0x0390, 0, 31},    {0x02FDF7, kM0X1, 0x0390, 0, 31},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.entry << " " << int(c.w) << " " << c.p84);
    EXPECT_EQ(fx_.compare_with_interpreter(c.entry, c.w,
                                           [&](GameFixture &f) {
                                             set_up_inner(f, c.w, c.p84, c.p86, c.p88);
                                             // A map16 number of $1000 or more: its
                                             // definition lies past bank $0F.
                                             f.wram16(0x7E2000 + ((c.p84 - 0x40E) & 0x1FFE), 0x1001);
                                             f.wram_bytes(0x7E0500, std::vector<uint8_t>(0x40, 0x11));
                                             f.cpu().A = 0x0030;  // ring offset near the end
                                             f.wram16(0x7E0000, 0x0BC0);
                                           }),
              "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

// The whole conversion from the callers' entry, its own instructions
// interpreted and the row copies native.
TEST_F(Map8Window, WindowLoopMatchesItsOwnBytes) {
  for (GameWidth w : {kM1X1, kM1X0}) {
    SCOPED_TRACE(int(w));
    const OwnBytesResult r =
        compare_with_own_bytes(fx_, 0x02FD37, w, {0x02FD37, 0x02FD46}, {}, [&](GameFixture &f) {
          set_up(f, 0x0384, 5, 0x25, 0x0010);
          f.set_width(w);
        });
    EXPECT_EQ(r.diff, "");
    EXPECT_EQ(r.nativeCycles, r.interpretedCycles);
  }
}

}  // namespace
