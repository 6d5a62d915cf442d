// The single room objects recorded in the tile-object lists: pot, piece with
// caller's kind (bank_01_B429), hammer peg, pushable block and torch. The
// object tile data at $00:9B52 holds invented words $8011 + word number; the
// tilemap pointers aim at $7E:2000 (or $7E:4000, the second buffer).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/asm816.h"
#include "support/game_fixture.h"
#include "support/room_object_code.h"

int RoomDraw_Rightwards2x2_M0X0(CpuState *cpu);
int RoomDraw_Rightwards2x2_M0X1(CpuState *cpu);
int RoomDraw_Rightwards2x2_M1X0(CpuState *cpu);
int RoomDraw_Rightwards2x2_M1X1(CpuState *cpu);
int RoomDraw_SinglePot_M0X0(CpuState *cpu);
int bank_01_B429_M0X0(CpuState *cpu);
int RoomDraw_HammerPegSingle_M0X0(CpuState *cpu);
int RoomDraw_HammerPegSingle_M0X1(CpuState *cpu);
int DrawObjects_PushableBlock_M0X0(CpuState *cpu);
int DrawObjects_LightableTorch_M0X0(CpuState *cpu);

namespace {

using namespace room_object_code;

constexpr uint32_t kPot = 0x01B395, kPiece = 0x01B429, kPeg = 0x01B493, kBlock = 0x01B4D6,
                   kTorch = 0x01B509;

const DispatchEntry kRows[] = {
    {0x019895,
     {RoomDraw_Rightwards2x2_M0X0, RoomDraw_Rightwards2x2_M0X1, RoomDraw_Rightwards2x2_M1X0,
      RoomDraw_Rightwards2x2_M1X1},
     0},
    {kPot, {RoomDraw_SinglePot_M0X0, nullptr, nullptr, nullptr}, 0},
    {kPiece, {bank_01_B429_M0X0, nullptr, nullptr, nullptr}, 0},
    {kPeg, {RoomDraw_HammerPegSingle_M0X0, RoomDraw_HammerPegSingle_M0X1, nullptr, nullptr}, 0},
    {kBlock, {DrawObjects_PushableBlock_M0X0, nullptr, nullptr, nullptr}, 0},
    {kTorch, {DrawObjects_LightableTorch_M0X0, nullptr, nullptr, nullptr}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

class SingleObjects : public ::testing::Test {
 protected:
  void SetUp() override {
    load_all(fx_);
    fill_tile_data(fx_);
    fx_.start(kRows, kRowCount);
  }
  // Pointers on buffer `base` ($2000 or $4000), lists and buffer filled with
  // marker bytes, list offset $042C = list, $BA = $0123.
  static void set_up(GameFixture &f, GameWidth w, uint16_t base, uint16_t list, uint16_t x,
                     uint16_t y) {
    aim_pointers(f, base);
    for (uint32_t a = 0x7E0500; a < 0x7E05E0; a++) f.wram8(a, 0xA5);
    f.wram16(0x7E042C, list);
    f.wram16(0x7E00BA, 0x0123);
    f.wram16(0x7E000E, 0x05BA);
    f.cpu().DB = 0x00;
    f.set_width(w);
    f.cpu().A = 0x3131;
    f.cpu().X = x;
    f.cpu().Y = y;
  }
  // The 2 x 2 block drawn from data offset x at buffer position base + y.
  static void add_2x2(ExpectedWram &want, uint16_t base, uint16_t x, uint16_t y) {
    const uint16_t cells[4] = {0x000, 0x080, 0x002, 0x082};
    for (int i = 0; i < 4; i++)
      want.word(0x7E0000u + uint16_t(base + y + cells[i]), tile(x + 2 * i));
  }
  // One tile-object entry at offset i.
  static void add_entry(ExpectedWram &want, uint16_t i, uint16_t kind, uint16_t pos,
                        const uint16_t (&words)[4]) {
    want.word(0x7E0500 + i, kind);
    want.word(0x7E0520 + i, 0x0123);
    want.word(0x7E0540 + i, pos);
    for (int k = 0; k < 4; k++) want.word(0x7E0560 + 0x20 * k + i, words[k]);
  }
  GameFixture fx_;
};

TEST(SingleObjectLayout, BlocksSitAtTheirAddresses) {
  Asm816 pot(kPot), peg(kPeg), piece(kPiece);
  ASSERT_TRUE(pot.assemble(kPotCode) && pot.finish()) << pot.error();
  ASSERT_TRUE(peg.assemble(kPegBlockTorch) && peg.finish()) << peg.error();
  ASSERT_TRUE(piece.assemble(kPieceCode) && piece.finish()) << piece.error();
  EXPECT_EQ(pot.label("second"), 0x01B3B5u);
  EXPECT_EQ(pot.label("words"), 0x01B3BCu);
  EXPECT_EQ(pot.label("other"), 0x01B3DBu);
  EXPECT_EQ(pot.label("draw"), 0x01B3DEu);
  EXPECT_EQ(pot.label("end"), 0x01B3E1u);
  EXPECT_EQ(piece.label("second"), 0x01B446u);
  EXPECT_EQ(piece.label("words"), 0x01B44Du);
  EXPECT_EQ(peg.label("psecond"), 0x01B4B3u);
  EXPECT_EQ(peg.label("pwords"), 0x01B4BAu);
  EXPECT_EQ(peg.label("block"), kBlock);
  EXPECT_EQ(peg.label("torch"), kTorch);
  EXPECT_EQ(peg.label("lit"), 0x01B523u);
  EXPECT_EQ(peg.label("count"), 0x01B52Eu);
  EXPECT_EQ(peg.label("tdraw"), 0x01B531u);
  EXPECT_EQ(peg.label("tend"), 0x01B53Cu);
}

// Pot: kind $1111 and its fixed words; the position gets $2000 only when the
// $BF pointer reads $4000; a non-zero word at $7E:F3CA (low byte 0 here)
// draws from $0E92, recording the same words.
TEST_F(SingleObjects, Pot) {
  static constexpr uint16_t kWords[4] = {0x0D0E, 0x0D1E, 0x4D0E, 0x4D1E};
  struct Case {
    uint16_t base, world, pos, drawn_from;
  };
  const Case cases[] = {{0x2000, 0x0000, 0x0204, 0x0040},
                        {0x4000, 0x0000, 0x2204, 0x0040},
                        {0x2000, 0x0100, 0x0204, 0x0E92}};
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.base << " " << c.world);
    fx_.start(kRows, kRowCount);
    set_up(fx_, kM0X0, c.base, 4, 0x0040, 0x0204);
    fx_.wram16(0x7EF3CA, c.world);
    ExpectedWram want(fx_);
    want.word(0x7E042C, 6);
    add_entry(want, 4, 0x1111, c.pos, kWords);
    add_2x2(want, c.base, c.drawn_from, 0x0204);
    want.snapshot();
    fx_.call(kPot, kM0X0);
    fx_.expect_wram_changes(want.changes());
    EXPECT_EQ(fx_.cpu().X, c.drawn_from);
    EXPECT_EQ(fx_.cpu().Y, 0x0208);
    EXPECT_EQ(fx_.cpu().A, tile(c.drawn_from + 6));
  }
}

// Hammer peg at both index widths: with 8-bit index the entry offset is the
// low byte of $042C (the increments are 16-bit) and Y = $04 records $0004.
TEST_F(SingleObjects, HammerPeg) {
  static constexpr uint16_t kWords[4] = {0x19D8, 0x19D9, 0x59D8, 0x59D9};
  struct Case {
    GameWidth w;
    uint16_t base, list, x, y, entry, pos;
  };
  const Case cases[] = {{kM0X0, 0x2000, 0x0002, 0x0130, 0x0104, 0x0002, 0x0104},
                        {kM0X1, 0x4000, 0x0106, 0x0030, 0x0004, 0x0006, 0x2004},
                        {kM0X1, 0x2000, 0x0106, 0x0030, 0x0004, 0x0006, 0x0004}};
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.w) << " " << std::hex << c.base);
    fx_.start(kRows, kRowCount);
    set_up(fx_, c.w, c.base, c.list, c.x, c.y);
    ExpectedWram want(fx_);
    want.word(0x7E042C, uint16_t(c.list + 2));
    add_entry(want, c.entry, 0x4040, c.pos, kWords);
    add_2x2(want, c.base, c.x, c.y);
    want.snapshot();
    fx_.call(kPeg, c.w);
    fx_.expect_wram_changes(want.changes());
    EXPECT_EQ(fx_.cpu().X, c.x);
    EXPECT_EQ(fx_.cpu().Y, c.y + 4);
  }
}

// A piece takes its kind from A and its words from $9B52 + $0E, and moves $0E
// on by 8: three pieces in a row use $05BA, $05C2, $05CA and leave $05D2.
TEST_F(SingleObjects, PiecesWalkTheirReplacementWords) {
  set_up(fx_, kM0X0, 0x4000, 0, 0x0220, 0x0300);
  for (uint16_t n = 0; n < 3; n++) {
    ExpectedWram want(fx_);
    const uint16_t w = uint16_t(0x05BA + 8 * n), y = uint16_t(0x0300 + 4 * n);
    const uint16_t words[4] = {tile(w), tile(w + 2), tile(w + 4), tile(w + 6)};
    want.word(0x7E042C, uint16_t(2 * n + 2));
    want.word(0x7E000E, uint16_t(w + 8));
    add_entry(want, uint16_t(2 * n), uint16_t(0x3030 + 0x0101 * n), uint16_t(0x2000 | y), words);
    add_2x2(want, 0x4000, 0x0220, y);
    want.snapshot();
    fx_.cpu().A = uint16_t(0x3030 + 0x0101 * n);
    fx_.call(kPiece, kM0X0);
    fx_.expect_wram_changes(want.changes());
    EXPECT_EQ(fx_.cpu().Y, y + 4);
  }
  EXPECT_EQ(fx_.wram16(0x7E000E), 0x05D2);
  EXPECT_EQ(fx_.wram16(0x7E042C), 6);
}

// Pushable block: Y = $C204 is recorded as it is (no second-buffer test), the
// tiles under the block at $0204 are recorded, and it is drawn there from
// $0E52 with kind 0.
TEST_F(SingleObjects, PushableBlock) {
  set_up(fx_, kM0X0, 0x4000, 8, 0x0777, 0xC204);
  const uint16_t under[4] = {fx_.wram16(0x7E4204), fx_.wram16(0x7E4284), fx_.wram16(0x7E4206),
                             fx_.wram16(0x7E4286)};
  ExpectedWram want(fx_);
  want.word(0x7E042C, 10);
  add_entry(want, 8, 0x0000, 0xC204, under);
  add_2x2(want, 0x4000, 0x0E52, 0x0204);
  want.snapshot();
  fx_.call(kBlock, kM0X0);
  fx_.expect_wram_changes(want.changes());
  EXPECT_EQ(fx_.cpu().X, 0x0E52);
  EXPECT_EQ(fx_.cpu().Y, 0x0208);
}

// Torch: A and X - 2 recorded at $042E; bit 15 of $08 draws it lit from $0ECA
// and counts it in $045A up to 3; otherwise unlit from $0EC2. Drawn at $08 AND
// $3FFF; the drawn offset stays in $0C.
TEST_F(SingleObjects, Torch) {
  struct Case {
    uint16_t dp08, lit_before, lit_after, drawn_from;
  };
  const Case cases[] = {{0x8204, 0, 1, 0x0ECA}, {0x8204, 3, 3, 0x0ECA}, {0x4204, 1, 1, 0x0EC2}};
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.dp08 << " " << c.lit_before);
    fx_.start(kRows, kRowCount);
    set_up(fx_, kM0X0, 0x2000, 0, 0x0010, 0x5555);
    fx_.wram16(0x7E042E, 0x000A);
    fx_.wram16(0x7E045A, c.lit_before);
    fx_.wram16(0x7E0008, c.dp08);
    fx_.wram16(0x7E000C, 0x9999);
    fx_.cpu().A = 0x7654;
    ExpectedWram want(fx_);
    want.word(0x7E042E, 0x000C);
    want.word(0x7E054A, 0x7654);
    want.word(0x7E052A, 0x000E);
    want.word(0x7E045A, c.lit_after);
    want.word(0x7E000C, c.drawn_from);
    add_2x2(want, 0x2000, c.drawn_from, 0x0204);
    want.snapshot();
    fx_.call(kTorch, kM0X0);
    fx_.expect_wram_changes(want.changes());
    EXPECT_EQ(fx_.cpu().X, c.drawn_from);
    EXPECT_EQ(fx_.cpu().Y, 0x0208);
  }
}

// Widths without a variant run in the interpreter.
TEST_F(SingleObjects, OtherWidthsRunInTheInterpreter) {
  for (uint32_t pc : {kPot, kPiece, kBlock, kTorch}) {
    EXPECT_TRUE(fx_.has_native(pc, kM0X0));
    EXPECT_FALSE(fx_.has_native(pc, kM0X1));
    EXPECT_FALSE(fx_.has_native(pc, kM1X1));
  }
  EXPECT_TRUE(fx_.has_native(kPeg, kM0X1));
  EXPECT_FALSE(fx_.has_native(kPeg, kM1X0));
}

TEST_F(SingleObjects, MatchesTheInterpreter) {
  struct Case {
    uint32_t pc;
    GameWidth w;
    uint16_t base, list, x, y, dp08, world;
  };
  const Case cases[] = {
      {kPot, kM0X0, 0x2000, 4, 0x0040, 0x0204, 0, 0},
      {kPot, kM0X0, 0x4000, 0, 0x0040, 0x0F7C, 0, 0x0001},
      {kPiece, kM0X0, 0x4000, 2, 0x0220, 0x0300, 0, 0},
      {kPiece, kM0X0, 0x2000, 6, 0x0228, 0x0304, 0, 0},
      {kPeg, kM0X0, 0x4000, 2, 0x0130, 0x0104, 0, 0},
      {kPeg, kM0X1, 0x4000, 0x0106, 0x0030, 0x00FE, 0, 0},
      {kPeg, kM0X1, 0x2000, 0x0000, 0x00F8, 0x0010, 0, 0},
      {kBlock, kM0X0, 0x2000, 8, 0x0777, 0xC204, 0, 0},
      {kTorch, kM0X0, 0x2000, 0, 0x0010, 0, 0x8204, 0},
      {kTorch, kM0X0, 0x2000, 0, 0x0010, 0, 0x4204, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.pc << " w" << int(c.w) << " y " << c.y);
    for (uint16_t lit : {0, 3}) {
      EXPECT_EQ(fx_.compare_with_interpreter(c.pc, c.w,
                                             [&](GameFixture &f) {
                                               set_up(f, c.w, c.base, c.list, c.x, c.y);
                                               f.wram16(0x7E0008, c.dp08);
                                               f.wram16(0x7EF3CA, c.world);
                                               f.wram16(0x7E045A, lit);
                                               f.wram16(0x7E042E, 4);
                                             }),
                "");
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    }
  }
}

}  // namespace
