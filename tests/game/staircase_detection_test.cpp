// Staircase detection: the probe at the player's feet, the stair-number tile
// below it, and the hand-over of a taken staircase to the dungeon module.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/asm816.h"
#include "support/callee_log.h"
#include "support/game_fixture.h"

int Dungeon_DetectStaircase_M0X0(CpuState *cpu);
int Dungeon_DetectStaircase_M0X1(CpuState *cpu);
int Dungeon_DetectStaircase_M1X0(CpuState *cpu);
int Dungeon_DetectStaircase_M1X1(CpuState *cpu);

namespace {

using callee_log::Ret;
using callee_log::Writes;

constexpr uint32_t kShared = 0x01C325, kDetect = 0x01C329;
constexpr uint32_t kFlagQuadrants = 0x02B929, kNorthEdge = 0x02B81C, kSouthEdge = 0x02B77A,
                   kEdgeStairs = 0x07F3F3, kStraightStairs = 0x07F25A;
constexpr uint8_t kQuadrantsId = 1, kNorthId = 2, kSouthId = 3, kEdgeStairsId = 4, kStraightId = 5;

const DispatchEntry kRows[] = {
    {kDetect,
     {Dungeon_DetectStaircase_M0X0, Dungeon_DetectStaircase_M0X1, Dungeon_DetectStaircase_M1X0,
      Dungeon_DetectStaircase_M1X1},
     0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// The shared exits before the entry, then the routine, as the native blocks
// charge them.
const char *const kSource = R"(
pull_return:
  PLA
sep_return:
  SEP #$30
  RTS
entry:
  REP #$20
  LDA $67
  AND #$000C
  BEQ sep_return
b_C332:
  STA $02
  TAY
  LDA $20
  CLC
  ADC $99EA,Y
  AND #$01F8
  ASL A
  ASL A
  ASL A
  STA $00
  LDA $22
  AND #$01F8
  LSR A
  LSR A
  LSR A
  ORA $00
  LDX $EE
  BEQ upper_layer
b_C351:
  ORA #$1000
upper_layer:
  REP #$10
  TAX
  PHA
  LDY $02
  CPY #$0004
  BNE probe
b_C35F:
  CLC
  ADC #$0080
  TAX
probe:
  SEP #$20
  LDA $7F2000,X
  PLX
  CMP #$26
  BEQ stairs
b_C36F:
  CMP #$38
  BEQ stairs
b_C373:
  CMP #$39
  BEQ stairs
b_C377:
  CMP #$5E
  BEQ stairs
b_C37B:
  CMP #$5F
  BNE sep_return
stairs:
  PHA
  STA $0E
  LDA $7F2040,X
  TAY
  AND #$F8
  CMP #$30
  BNE pull_return
b_C38D:
  LDA $0308
  BPL taken
b_C392:
  PLA
  REP #$20
  LDA $0FC4
  STA $20
  BRA sep_return
taken:
  REP #$20
  TYA
  STA $0462
  LDA $A0
  STA $A2
  SEP #$30
s_C3A7:
  JSL $02B929
b_C3AB:
  SEP #$30
  LDA $0E
  CMP #$38
  BEQ room_edge
b_C3B3:
  CMP #$39
  BNE destination
room_edge:
  LDX #$20
  STX $0464
  CMP #$38
  BNE south_edge
b_C3C0:
  JSL $02B81C
b_C3C4:
  BRA destination
south_edge:
  JSL $02B77A
destination:
  LDA $0462
  AND #$03
  TAX
  LDA $7EC001,X
  STA $A0
  LDA $063D,X
  STA $048A
  LDY #$02
  LDA $EE
  BNE layer_selected
b_C3E2:
  LDA $0476
  BNE layer_selected
b_C3E7:
  LDY #$00
layer_selected:
  STY $0492
  STZ $B0
  STZ $48
  STZ $3D
  STZ $3A
  STZ $3C
  LDA $50
  AND #$FE
  STA $50
  PLA
  CMP #$26
  BEQ walk_stairs
b_C3FE:
  LDX #$12
  CMP #$38
  BEQ edge_stairs
b_C404:
  INX
  CMP #$39
  BEQ edge_stairs
b_C409:
  JSL $07F25A
b_C40D:
  LDA #$0E
  STA $11
s_C411:
  RTS
edge_stairs:
  STX $11
s_C414:
  JSL $07F3F3
b_C418:
  RTS
walk_stairs:
  LDA #$06
  STA $11
  LDA $048A
  CMP #$34
  BCS high_sound
b_C424:
  LDA #$16
  BRA sound
high_sound:
  LDA #$18
sound:
  STA $012E
s_C42D:
  RTS
next_routine:
)";

// Invented probe offsets added to the player's Y: down, up, both.
constexpr int16_t kDown = 0x0010, kUp = -0x0008, kBoth = 0x0004;

struct Player {
  uint16_t dir = 0x0008, y = 0x0100, x = 0x0088;
  uint8_t layer = 0, layer_high = 0, carry = 0, second_layer = 0;
};

// The attribute-map offset of the probe point, from the player's position.
uint16_t offset_of(const Player &p, bool word_layer) {
  const uint16_t d = p.dir & 0x0C;
  const int16_t add = d == 4 ? kDown : d == 8 ? kUp : kBoth;
  const uint16_t row = uint16_t(((p.y + add) & 0x01F8) << 3);
  const uint16_t column = uint16_t((p.x & 0x01F8) >> 3);
  const bool lower = word_layer ? (p.layer | p.layer_high) != 0 : p.layer != 0;
  return uint16_t(row | column | (lower ? 0x1000 : 0));
}

class Staircase : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::vector<uint8_t> offsets = {uint8_t(kDown), uint8_t(uint16_t(kDown) >> 8), 0, 0,
                                          uint8_t(kUp),   uint8_t(uint16_t(kUp) >> 8),   0, 0,
                                          uint8_t(kBoth), uint8_t(uint16_t(kBoth) >> 8)};
    fx_.rom().put_bytes(0x0199EE, offsets);
    fx_.code(kShared, kSource);
    fx_.code(kFlagQuadrants, callee_log::stub(kQuadrantsId, Ret::Rtl));
    fx_.code(kNorthEdge, callee_log::stub(kNorthId, Ret::Rtl, "STA $1F10\nSTX $1F11\n"));
    fx_.code(kSouthEdge, callee_log::stub(kSouthId, Ret::Rtl, "STA $1F10\nSTX $1F11\n"));
    fx_.code(kEdgeStairs, callee_log::stub(kEdgeStairsId, Ret::Rtl));
    // Records A, X and the submodule index it finds.
    fx_.code(kStraightStairs,
             callee_log::stub(kStraightId, Ret::Rtl, "STA $1F10\nSTX $1F11\nLDA $11\nSTA $1F12\n"));
    fx_.start(kRows, kRowCount);
  }
  // The room: the player, the probe tile attr1 and the tile one row below the
  // probe point attr2, stair data and junk in the cells written.
  static void room(GameFixture &f, GameWidth w, const Player &p, uint8_t attr1, uint8_t attr2) {
    for (uint32_t a = 0x7F2000; a < 0x7F4000; a++) f.wram8(a, 0x01);
    const uint16_t off = offset_of(p, w == kM0X0 || w == kM1X0);
    f.wram8(0x7F2000 + ((p.dir & 0x0C) == 4 ? off + 0x80 : off), attr1);
    f.wram8(0x7F2040 + off, attr2);
    f.wram16(0x7E0067, uint16_t(p.dir | 0x0F00 | 0x0003));
    f.wram16(0x7E0020, p.y);
    f.wram16(0x7E0022, p.x);
    f.wram8(0x7E00EE, p.layer);
    f.wram8(0x7E00EF, p.layer_high);
    f.wram8(0x7E0476, p.second_layer);
    f.wram8(0x7E0308, p.carry);
    f.wram16(0x7E0FC4, 0x0777);
    f.wram16(0x7E00A0, 0x1234);
    f.wram16(0x7E00A2, 0x0000);
    for (uint32_t n = 0; n < 4; n++) {
      f.wram8(0x7EC001 + n, uint8_t(0x40 + n));
      f.wram8(0x7E063D + n, uint8_t(0x32 + n));
    }
    f.wram8(0x7E0050, 0xFF);
    for (uint32_t a : {0x7E00B0u, 0x7E0048u, 0x7E003Du, 0x7E003Au, 0x7E003Cu, 0x7E0011u})
      f.wram8(a, 0x77);
    f.wram8(0x7E012E, 0);
    f.wram8(0x7E1F00, 0);
    f.cpu().DB = 0x01;
    f.set_width(w);
    f.cpu().A = 0xABCD;
    f.cpu().X = 0x5A5A & (w == kM0X1 || w == kM1X1 ? 0xFF : 0xFFFF);
  }
  GameFixture fx_;
};

TEST(StaircaseCode, InstructionsFillTheirAddresses) {
  Asm816 a(kShared);
  a.set_widths(true, true);
  ASSERT_TRUE(a.assemble(kSource)) << a.error();
  ASSERT_TRUE(a.finish()) << a.error();
  EXPECT_EQ(a.label("sep_return"), 0x01C326u);
  EXPECT_EQ(a.label("entry"), 0x01C329u);
  EXPECT_EQ(a.pc(), 0x01C432u);  // the next routine's entry
}

struct Case {
  const char *what;
  Player p;
  uint8_t attr1, attr2;
};

TEST_F(Staircase, MatchesTheInterpreterFromEveryWidth) {
  Player down, up, both, lower, high_only, carrying, still;
  down.dir = 0x04;
  both.dir = 0x0C;
  lower.layer = 1;
  high_only.layer_high = 1;
  carrying.carry = 0x80;
  still.dir = 0x03;
  Player second = up;
  second.second_layer = 1;
  const Case cases[] = {
      {"up, $26", up, 0x26, 0x31},         {"down, $26 high sound", down, 0x26, 0x33},
      {"both, $38", both, 0x38, 0x32},     {"up, $39 lower layer", lower, 0x39, 0x37},
      {"up, $5E", up, 0x5E, 0x30},         {"down, $5F", down, 0x5F, 0x35},
      {"$EF only", high_only, 0x26, 0x34}, {"second layer", second, 0x38, 0x36},
      {"no stair attribute", up, 0x27, 0x30}, {"no stair number", down, 0x26, 0x38},
      {"carrying", carrying, 0x39, 0x31},  {"not moving vertically", still, 0x26, 0x30},
  };
  for (const Case &c : cases) {
    for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
      SCOPED_TRACE(testing::Message() << c.what << ", width " << w);
      const auto set_up = [&](GameFixture &f) { room(f, w, c.p, c.attr1, c.attr2); };
      EXPECT_EQ(fx_.compare_with_interpreter(kDetect, w, set_up), "");
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    }
  }
}

// Every byte a walk-on staircase ($26) writes, down and up, with each stair number.
TEST_F(Staircase, WalkOnStairsRecordTheStairAndItsSound) {
  for (uint16_t dir : {0x04, 0x08}) {
    for (uint8_t attr2 : {0x30, 0x33, 0x35, 0x37}) {
      SCOPED_TRACE(testing::Message() << "dir " << dir << " attr2 " << int(attr2));
      Player p;
      p.dir = dir;
      fx_.start(kRows, kRowCount);
      room(fx_, kM1X1, p, 0x26, attr2);
      const uint16_t off = offset_of(p, false);
      const uint16_t probe = dir == 4 ? uint16_t(off + 0x80) : off;
      const uint8_t n = attr2 & 3;
      const uint8_t value = uint8_t(0x32 + n);
      Writes wr;
      wr.word(0x7E0002, dir).word(0x7E0000, uint16_t(off & 0xFFC0 & 0x0FFF))
          .byte(0x7E000E, 0x26).word(0x7E0462, uint16_t((probe & 0xFF00) | attr2))
          .word(0x7E00A2, 0x1234).byte(0x7E00A0, uint8_t(0x40 + n)).byte(0x7E048A, value)
          .byte(0x7E0492, 0).byte(0x7E00B0, 0).byte(0x7E0048, 0).byte(0x7E003D, 0)
          .byte(0x7E003A, 0).byte(0x7E003C, 0).byte(0x7E0050, 0xFE).byte(0x7E0011, 0x06)
          .log({kQuadrantsId});
      const auto changes = wr.changes(fx_);
      fx_.call(kDetect, kM1X1);
      fx_.expect_wram_changes(changes);
      EXPECT_EQ(fx_.wram8(0x7E00A1), 0x12);
      EXPECT_EQ(fx_.wram8(0x7E012E), value < 0x34 ? 0x16 : 0x18);  // stack page: outside the diff
    }
  }
}

// Room-edge stairs: $0464 and the edge call with A = attr1 and X = $20, then the
// stair step; straight stairs: the callee sees A = attr1, X = $13 and $11 not yet set.
TEST_F(Staircase, EdgeAndStraightStairsCallTheirSteps) {
  struct Step {
    uint8_t attr1, submodule, edge_id;
  };
  for (const Step &s : {Step{0x38, 0x12, kNorthId}, Step{0x39, 0x13, kSouthId}}) {
    SCOPED_TRACE(int(s.attr1));
    fx_.start(kRows, kRowCount);
    room(fx_, kM1X1, Player{}, s.attr1, 0x31);
    fx_.call(kDetect, kM1X1);
    EXPECT_EQ(callee_log::logged(fx_), (std::vector<uint8_t>{kQuadrantsId, s.edge_id, kEdgeStairsId}));
    EXPECT_EQ(fx_.wram8(0x7E0464), 0x20);
    EXPECT_EQ(fx_.wram8(0x7E1F10), s.attr1);
    EXPECT_EQ(fx_.wram8(0x7E1F11), 0x20);
    EXPECT_EQ(fx_.wram8(0x7E0011), s.submodule);
    EXPECT_EQ(fx_.wram8(0x7E00A0), 0x41);
  }
  for (uint8_t attr1 : {0x5E, 0x5F}) {
    fx_.start(kRows, kRowCount);
    room(fx_, kM0X0, Player{}, attr1, 0x32);
    fx_.call(kDetect, kM0X0);
    EXPECT_EQ(callee_log::logged(fx_), (std::vector<uint8_t>{kQuadrantsId, kStraightId}));
    EXPECT_EQ(fx_.wram8(0x7E1F10), attr1);
    EXPECT_EQ(fx_.wram8(0x7E1F11), 0x13);
    EXPECT_EQ(fx_.wram8(0x7E1F12), 0x77);
    EXPECT_EQ(fx_.wram8(0x7E0011), 0x0E);
    EXPECT_EQ(fx_.wram8(0x7E0464), 0x00);
  }
}

// The exits without stairs: only the scratch cells change (and $20 when carrying).
TEST_F(Staircase, ExitsWithoutStairs) {
  Player p;
  fx_.start(kRows, kRowCount);
  room(fx_, kM0X1, p, 0x26, 0x38);  // attr2 outside $30-$37
  const uint16_t off = offset_of(p, false);
  Writes miss;
  miss.word(0x7E0002, 0x0008).word(0x7E0000, uint16_t(off & 0x0FC0)).byte(0x7E000E, 0x26);
  auto changes = miss.changes(fx_);
  fx_.call(kDetect, kM0X1);
  fx_.expect_wram_changes(changes);
  EXPECT_EQ(fx_.cpu().m, 1);
  EXPECT_EQ(fx_.cpu().x, 1);

  p.carry = 0x80;
  fx_.start(kRows, kRowCount);
  room(fx_, kM1X0, p, 0x39, 0x30);
  Writes carrying;
  carrying.word(0x7E0002, 0x0008).word(0x7E0000, uint16_t(off & 0x0FC0)).byte(0x7E000E, 0x39)
      .word(0x7E0020, 0x0777);
  changes = carrying.changes(fx_);
  fx_.call(kDetect, kM1X0);
  fx_.expect_wram_changes(changes);

  p.carry = 0x7F;  // only bit 7 counts
  fx_.start(kRows, kRowCount);
  room(fx_, kM1X1, p, 0x39, 0x30);
  fx_.call(kDetect, kM1X1);
  EXPECT_EQ(fx_.wram8(0x7E0011), 0x13);

  Player still;
  still.dir = 0x03;
  fx_.start(kRows, kRowCount);
  room(fx_, kM0X0, still, 0x26, 0x30);
  fx_.call(kDetect, kM0X0);
  fx_.expect_wram_changes({});
}

// A zero $EE with a non-zero $EF: the lower half with 16-bit index registers
// at entry, the upper half with 8-bit ones.
TEST_F(Staircase, LayerWordOnlyWithSixteenBitIndex) {
  Player p;
  p.layer_high = 1;
  const uint16_t upper = offset_of(p, false);
  for (GameWidth w : {kM0X0, kM1X1}) {
    fx_.start(kRows, kRowCount);
    room(fx_, w, p, 0x00, 0x00);
    for (uint32_t a = 0x7F2000; a < 0x7F4000; a++) fx_.wram8(a, 0x01);
    const uint32_t base = w == kM0X0 ? 0x7F3000 : 0x7F2000;
    fx_.wram8(base + upper, 0x26);
    fx_.wram8(base + 0x40 + upper, 0x32);
    fx_.call(kDetect, w);
    EXPECT_EQ(fx_.wram8(0x7E0011), 0x06) << w;
    EXPECT_EQ(fx_.wram8(0x7E0492), 0x00) << w;  // byte $EE and $0476 are 0
  }
}

}  // namespace
