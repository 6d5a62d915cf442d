// Room floors: the floor byte's two patterns repeated over both layer buffers
// through `room_draw_pointers`. The test image holds invented pointer sets
// (first set at $7E:2000, second at $7E:4000), quarter offsets and 16
// patterns of 8 words.
#include <gtest/gtest.h>

#include <cstdint>

#include "support/asm816.h"
#include "support/game_fixture.h"
#include "support/own_bytes_compare.h"

int RoomDraw_DrawFloors_M0X0(CpuState *cpu);
int RoomDraw_FloorChunks_M0X0(CpuState *cpu);
int RoomDraw_FloorChunks_M0X1(CpuState *cpu);
int RoomDraw_A_Many32x32Blocks_M0X0(CpuState *cpu);
int RoomDraw_A_Many32x32Blocks_M0X1(CpuState *cpu);

namespace {

const DispatchEntry kRows[] = {
    {0x0189DC, {RoomDraw_DrawFloors_M0X0, nullptr, nullptr, nullptr}, 0},
    {0x018A1F, {RoomDraw_FloorChunks_M0X0, RoomDraw_FloorChunks_M0X1, nullptr, nullptr}, 0},
    {0x018A44,
     {RoomDraw_A_Many32x32Blocks_M0X0, RoomDraw_A_Many32x32Blocks_M0X1, nullptr, nullptr},
     0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// The three routines as the console holds them, $01:89DC-$01:8A88.
const char kCode[] =
    ".a16\n.i16\n"
    "LDX #$001E\n"
    "set1: LDA $018719,X\nSTA $BF,X\nLDA $01871A,X\nSTA $C0,X\nDEX\nDEX\nDEX\nBPL set1\n"
    "steps2: LDY $BA\nINC $BA\nSTZ $0C\nLDA [$B7],Y\nPHA\nAND #$00F0\nSTA $0490\nTAX\n"
    "JSR $8A1F\n"
    "back: LDX #$001E\n"
    "set2: LDA $0186F9,X\nSTA $C0,X\nDEX\nDEX\nDEX\nBPL set2\n"
    "step5: STZ $0C\nPLA\nAND #$000F\nASL A\nASL A\nASL A\nASL A\nSTA $046A\nTAX\n"
    "chunks: LDY $0C\nLDA $9B02,Y\nTAY\nLDA #$0008\nSTA $0E\n"
    "row: LDA #$0008\nJSR $8A44\n"
    "after: ADC #$01C0\nTAY\nDEC $0E\nBNE row\n"
    "quarter: INC $0C\nINC $0C\nLDA $0C\nCMP #$0008\nBNE chunks\n"
    "done: RTS\n"
    "many: STA $0A\n"
    "block: LDA #$0002\nSTA $04\n"
    "rows: LDA $9B52,X\nSTA [$BF],Y\nLDA $9B54,X\nSTA [$C2],Y\nLDA $9B56,X\nSTA [$C5],Y\n"
    "LDA $9B58,X\nSTA [$C8],Y\nLDA $9B5A,X\nSTA [$CB],Y\nLDA $9B5C,X\nSTA [$CE],Y\n"
    "LDA $9B5E,X\nSTA [$D1],Y\nLDA $9B60,X\nSTA [$D4],Y\n"
    "TYA\nCLC\nADC #$0100\nTAY\nDEC $04\nBNE rows\n"
    "next: TYA\nSEC\nSBC #$01F8\nTAY\nDEC $0A\nBNE block\n"
    "end: CLC\nRTS\n";

// Cell offsets of the eleven pointers ($BF first).
constexpr uint16_t kCells[11] = {0x000, 0x002, 0x004, 0x006, 0x080, 0x082,
                                 0x084, 0x086, 0x100, 0x180, 0x200};
constexpr uint16_t kQuarters[4] = {0x0000, 0x0040, 0x1000, 0x1040};

uint16_t pattern_word(int pattern, int i) {
  return uint16_t(0x1000 + pattern * 0x10 + i);
}

void fill_rom(GameFixture &fx) {
  fx.code(0x0189DC, kCode);
  for (int p = 0; p < 11; p++) {
    fx.rom().put24(0x018719 + 3 * p, 0x7E2000u + kCells[p]);
    // The second set's first byte of each pointer is never read.
    fx.rom().put24(0x0186F8 + 3 * p, 0x7E4000u + kCells[p]);
    fx.rom().put8(0x0186F8 + 3 * p, 0xEE);
  }
  for (int q = 0; q < 4; q++) fx.rom().put16(0x009B02 + 2 * q, kQuarters[q]);
  for (int p = 0; p < 16; p++)
    for (int i = 0; i < 8; i++) fx.rom().put16(0x009B52 + 16 * p + 2 * i, pattern_word(p, i));
}

// The object list at $7E:1800 with the floor byte at offset 5, the byte after
// it $77; pointers aimed nowhere useful.
void set_up_floors(GameFixture &f, uint8_t floor) {
  f.wram_bytes(0x7E00B7, {0x00, 0x18, 0x7E, 0x05, 0x00});
  f.wram_bytes(0x7E1805, {floor, 0x77});
  f.cpu().DB = 0x00;
  f.set_width(kM0X0);
}

// Pointers aimed at one layer, as the floor routine leaves them.
void aim_pointers(GameFixture &f, uint32_t layer) {
  for (int p = 0; p < 11; p++) {
    const uint32_t a = layer + kCells[p];
    f.wram_bytes(0x7E00BF + 3 * p, {uint8_t(a), uint8_t(a >> 8), uint8_t(a >> 16)});
  }
}

TEST(RoomFloorsLayout, BlocksSitAtTheirAddresses) {
  Asm816 a(0x0189DC);
  ASSERT_TRUE(a.assemble(kCode)) << a.error();
  ASSERT_TRUE(a.finish()) << a.error();
  const std::pair<const char *, uint32_t> labels[] = {
      {"set1", 0x0189DF},   {"steps2", 0x0189F0}, {"back", 0x018A03}, {"set2", 0x018A06},
      {"step5", 0x018A11},  {"chunks", 0x018A1F}, {"row", 0x018A2A},  {"after", 0x018A30},
      {"quarter", 0x018A38}, {"done", 0x018A43},  {"many", 0x018A44}, {"block", 0x018A46},
      {"rows", 0x018A4B},   {"next", 0x018A7D},   {"end", 0x018A87}};
  for (const auto &l : labels) EXPECT_EQ(a.label(l.first), l.second) << l.first;
}

// Every tile of both layers carries its pattern's word for its place in the
// 4 x 4 block (rows 2 and 3 repeat rows 0 and 1); nothing outside the two
// buffers changes but the listed cells.
TEST(RoomFloors, FillsBothLayers) {
  for (uint8_t floor : {0x5A, 0x00, 0xFF}) {
    SCOPED_TRACE(int(floor));
    GameFixture fx;
    fill_rom(fx);
    fx.start(kRows, kRowCount);
    set_up_floors(fx, floor);
    const uint16_t s = fx.cpu().S;
    fx.call(0x0189DC, kM0X0);
    const int first = floor >> 4, second = floor & 15;
    int wrong = 0;
    for (int r = 0; r < 64; r++) {
      for (int c = 0; c < 64; c++) {
        const uint32_t off = uint32_t(r * 0x80 + c * 2);
        const int i = (r & 1) * 4 + (c & 3);
        wrong += fx.wram16(0x7E2000 + off) != pattern_word(first, i);
        wrong += fx.wram16(0x7E4000 + off) != pattern_word(second, i);
      }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(fx.wram16(0x7E0490), first * 16);
    EXPECT_EQ(fx.wram16(0x7E046A), second * 16);
    EXPECT_EQ(fx.wram16(0x7E00BA), 6);
    EXPECT_EQ(fx.wram16(0x7E000C), 8);
    EXPECT_EQ(fx.wram16(0x7E000E), 0);
    EXPECT_EQ(fx.cpu().S, s);
    // The pointers end on the second set: low bytes of the first, the rest
    // of the second.
    for (int p = 0; p < 11; p++) {
      const uint32_t at = 0x7E00BF + 3 * p;
      const uint32_t v = fx.wram16(at) | uint32_t(fx.wram8(at + 2)) << 16;
      EXPECT_EQ(v, 0x7E4000u + kCells[p]) << p;
    }
    for (const auto &ch : fx.wram_changes()) {
      const uint32_t a = ch.first;
      const bool buffers = a >= 0x7E2000 && a < 0x7E6000;
      const bool cells = (a >= 0x7E0004 && a <= 0x7E000F) || (a >= 0x7E00BA && a <= 0x7E00DF) ||
                         a == 0x7E0490 || a == 0x7E0491 || a == 0x7E046A || a == 0x7E046B;
      EXPECT_TRUE(buffers || cells) << std::hex << a;
    }
  }
}

// One block: rows 0-3 of four columns, rows 2 and 3 equal to 0 and 1; A = Y =
// Y + 8, carry clear, the counters at 0, nothing else written. With 8-bit
// index registers Y + $100 loses its high byte: rows 2 and 3 land on rows 0
// and 1 again, and Y - $1F8 leaves A = $FE4A and Y = $4A.
TEST(RoomFloors, OneBlock) {
  for (GameWidth w : {kM0X0, kM0X1}) {
    SCOPED_TRACE(int(w));
    GameFixture fx;
    fill_rom(fx);
    fx.start(kRows, kRowCount);
    aim_pointers(fx, 0x7E2000);
    fx.cpu().DB = 0x00;
    fx.set_width(w);
    fx.wram16(0x7E000A, 0x5555);
    fx.wram16(0x7E0004, 0x5555);
    fx.cpu().A = 1;
    fx.cpu().X = 0x0030;  // pattern 3
    fx.cpu().Y = 0x0042;
    fx.call(0x018A44, w);
    std::vector<std::pair<uint32_t, uint8_t>> want = {
        {0x7E000A, 0}, {0x7E000B, 0}, {0x7E0004, 0}, {0x7E0005, 0}};
    const int rows = w == kM0X0 ? 4 : 2;
    for (int r = 0; r < rows; r++)
      for (int c = 0; c < 4; c++) {
        const uint16_t v = pattern_word(3, (r & 1) * 4 + c);
        const uint32_t a = 0x7E2042 + r * 0x80 + c * 2;
        want.push_back({a, uint8_t(v)});
        want.push_back({a + 1, uint8_t(v >> 8)});
      }
    fx.expect_wram_changes(want);
    EXPECT_EQ(fx.cpu().A, w == kM0X0 ? 0x004A : 0xFE4A);
    EXPECT_EQ(fx.cpu().Y, 0x004A);
    EXPECT_EQ(fx.cpu().X, 0x0030);
    EXPECT_EQ(fx.cpu().c, 0);
  }
}

// State and cycles against the interpreter running the same bytes: a row of
// blocks and a whole layer at both index widths (8-bit offsets wrap), the
// floor routine with its own bytes interpreted.
TEST(RoomFloors, MatchesTheInterpreter) {
  GameFixture fx;
  fill_rom(fx);
  fx.start(kRows, kRowCount);
  for (GameWidth w : {kM0X0, kM0X1}) {
    SCOPED_TRACE(int(w));
    for (uint16_t y : {0x0000, 0x00F0, 0x1C38}) {
      const uint16_t yy = (w & 1) ? y & 0xFF : y;
      EXPECT_EQ(fx.compare_with_interpreter(0x018A44, w,
                                            [&](GameFixture &f) {
                                              aim_pointers(f, 0x7E4000);
                                              f.cpu().DB = 0x00;
                                              f.set_width(w);
                                              f.cpu().A = 8;
                                              f.cpu().X = 0x00F0;
                                              f.cpu().Y = yy;
                                            }),
                "");
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
    }
    EXPECT_EQ(fx.compare_with_interpreter(0x018A1F, w,
                                          [&](GameFixture &f) {
                                            aim_pointers(f, 0x7E2000);
                                            f.cpu().DB = 0x00;
                                            f.set_width(w);
                                            f.wram16(0x7E000C, 0);
                                            f.cpu().X = 0x0070;
                                          }),
              "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
  }
  const OwnBytesResult r =
      compare_with_own_bytes(fx, 0x0189DC, kM0X0, {0x0189DC}, [](GameFixture &f) {
        set_up_floors(f, 0x5A);
      });
  EXPECT_EQ(r.diff, "");
  EXPECT_EQ(r.nativeCycles, r.interpretedCycles);
}

}  // namespace
