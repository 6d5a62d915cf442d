// Crystal pegs: the frame count of the submodule, the block pairs that the
// peg-tile buffer is rebuilt from on frames 4, 8 and 12 (reversed by the peg
// state), the attribute flip and end on frame 16, the word copy itself and the
// dungeon map's restore entry.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "runtime/program_module.h"
#include "support/asm816.h"
#include "support/game_fixture.h"

extern const DispatchEntry g_dispatch_table[];
extern const uint32_t g_dispatch_table_count;

namespace {

constexpr uint32_t kUpdatePegs = 0x02972A;
constexpr uint32_t kStep1 = 0x029739;
constexpr uint32_t kStep2 = 0x02974D;
constexpr uint32_t kFinalPair = 0x029761;
constexpr uint32_t kRebuild = 0x029773;
constexpr uint32_t kFlipAndEnd = 0x0297A9;
constexpr uint32_t kRestore = 0x0297B2;

// $02:971F-$02:97C7: the shared RTS, the step table and the routines.
const char *kPegSource = R"(
w971f:  RTS
w9720:  .dw w9739, w9739, w974d, w9761, w97a9
w972a:  INC $B0
        LDA $B0
        AND #$03
        BNE w971f
        LDA $B0
        LSR A
        TAX
        JMP (w9720,X)
w9739:  REP #$10
        LDX #$0100
        LDY #$0080
        LDA $7EC172
        BEQ w974b
        TYX
        LDY #$0100
w974b:  BRA w9773
w974d:  REP #$10
        LDX #$0080
        LDY #$0100
        LDA $7EC172
        BEQ w975f
        TYX
        LDY #$0080
w975f:  BRA w9773
w9761:  REP #$10
        LDX #$0000
        LDY #$0180
        LDA $7EC172
        BEQ w9773
        TYX
        LDY #$0000
w9773:  STY $0E
        PHB
        LDA #$7F
        PHA
        PLB
        REP #$20
        LDY #$0000
w977f:  LDA $7EB340,X
        STA $0000,Y
        INX
        INX
        INY
        INY
        CPY #$0080
        BNE w977f
        LDX $0E
w9791:  LDA $7EB340,X
        STA $0000,Y
        INX
        INX
        INY
        INY
        CPY #$0100
        BNE w9791
        SEP #$30
        PLB
        LDA #$17
        STA $17
        RTS
w97a9:  JSL $01C22A
        STZ $B0
        STZ $11
        RTS
w97b2:  REP #$10
        LDX #$0000
        LDY #$0180
        LDA $7EC172
        BEQ w97c4
        TYX
        LDY #$0000
w97c4:  JSR w9773
        RTL
w97c8:
)";

// The four graphics blocks: byte i of the area is i XOR $00, $55, $AA or $FF
// by block, so every block differs from the others at every byte.
uint8_t block_byte(uint32_t offset) {
  static const uint8_t kMix[4] = {0x00, 0x55, 0xAA, 0xFF};
  return uint8_t(offset ^ kMix[(offset >> 7) & 3]);
}

const std::vector<DispatchEntry> &peg_rows() {
  static const std::vector<DispatchEntry> rows = [] {
    std::vector<DispatchEntry> out;
    for (uint32_t i = 0; i < g_dispatch_table_count; i++)
      for (uint32_t pc : {kUpdatePegs, kStep1, kStep2, kFinalPair, kRebuild, kFlipAndEnd, kRestore})
        if (g_dispatch_table[i].pc24 == pc) out.push_back(g_dispatch_table[i]);
    return out;
  }();
  return rows;
}

void start(GameFixture &fx) {
  fx.code(0x02971F, kPegSource);
  // The attribute flip keeps the step and submodule it finds.
  fx.code(0x01C22A, "LDA $B0\nSTA $1F10\nLDA $11\nSTA $1F11\nRTL");
  // Where the bytes after the table send offset 10 ($02:972A holds E6 B0).
  fx.code(0x02B0E6, "INC $1F20\nRTS");
  fx.rom().put16(0x029720 + 0x0202, 0xB0E6);
  fx.start(peg_rows().data(), uint32_t(peg_rows().size()));
}

void put_blocks(GameFixture &fx) {
  for (uint32_t i = 0; i < 0x200; i++) fx.wram8(0x7EB340 + i, block_byte(i));
}

// The buffer holds block `first` then block `second`.
void expect_buffer(const GameFixture &fx, uint32_t first, uint32_t second) {
  for (uint32_t i = 0; i < 0x80; i++) {
    ASSERT_EQ(fx.wram8(0x7F0000 + i), block_byte(first + i)) << "byte " << i;
    ASSERT_EQ(fx.wram8(0x7F0080 + i), block_byte(second + i)) << "byte " << 0x80 + i;
  }
}

// Every changed byte lies in the buffer or is one of `others`.
void expect_changes_within(const GameFixture &fx, const std::set<uint32_t> &others) {
  for (const auto &c : fx.wram_changes())
    EXPECT_TRUE((c.first >= 0x7F0000 && c.first < 0x7F0100) || others.count(c.first))
        << "unexpected change at $" << std::hex << c.first;
}

TEST(CrystalPegsCode, AssembledLayoutMeetsTheRoutineAddresses) {
  Asm816 a(0x02971F);
  ASSERT_TRUE(a.assemble(kPegSource) && a.finish()) << a.error();
  for (const char *label : {"w9720", "w972a", "w9739", "w974b", "w974d", "w975f", "w9761",
                            "w9773", "w977f", "w9791", "w97a9", "w97b2", "w97c4", "w97c8"})
    EXPECT_EQ(a.label(label), 0x020000 + strtoul(label + 1, nullptr, 16)) << label;
}

TEST(CrystalPegs, NativeWidths) {
  GameFixture fx;
  fx.start();
  const struct {
    uint32_t pc;
    bool w[4];  // M0X0, M0X1, M1X0, M1X1
  } rows[] = {{kUpdatePegs, {false, false, true, true}}, {kStep1, {true, true, true, true}},
              {kStep2, {true, true, true, true}},        {kFinalPair, {false, false, true, true}},
              {kRebuild, {false, false, true, false}},   {kFlipAndEnd, {false, false, true, true}},
              {kRestore, {false, false, false, true}}};
  for (const auto &r : rows)
    for (int w = 0; w < 4; w++)
      EXPECT_EQ(fx.has_native(r.pc, GameWidth(w)), r.w[w]) << std::hex << r.pc << " width " << w;
}

// Sixteen frames from step 0: the buffer changes on frames 4, 8 and 12 only,
// frame 16 flips the attributes and ends the submodule.
TEST(CrystalPegs, SixteenFramesOfTheSubmodule) {
  struct Pair {
    uint32_t first, second;
  };
  for (uint8_t state : {0x00, 0x01, 0x02})
    for (GameWidth w : {kM1X0, kM1X1}) {
      SCOPED_TRACE(testing::Message() << "state " << int(state) << " width " << int(w));
      const bool swapped = state != 0;
      const Pair pairs[3] = {swapped ? Pair{0x080, 0x100} : Pair{0x100, 0x080},
                             swapped ? Pair{0x100, 0x080} : Pair{0x080, 0x100},
                             swapped ? Pair{0x180, 0x000} : Pair{0x000, 0x180}};
      GameFixture fx;
      start(fx);
      put_blocks(fx);
      fx.wram8(0x7EC172, state);
      fx.wram8(0x7EC173, 0x01);  // the byte after the state is not part of it here
      fx.wram8(0x7E0011, 0x16);
      for (int frame = 1; frame <= 16; frame++) {
        SCOPED_TRACE(frame);
        // The rebuild leaves the last word's high byte in B; the dungeon
        // module's own code between frames loads the accumulator afresh.
        fx.cpu().A = 0x0000;
        fx.call(kUpdatePegs, w);
        if (frame % 4 != 0) {
          fx.expect_wram_changes({{0x7E00B0, uint8_t(frame)}});
          continue;
        }
        if (frame == 16) {
          fx.expect_wram_changes(
              {{0x7E00B0, 0x00}, {0x7E0011, 0x00}, {0x7E1F10, 0x10}, {0x7E1F11, 0x16}});
          break;
        }
        const Pair &p = pairs[frame / 4 - 1];
        expect_buffer(fx, p.first, p.second);
        expect_changes_within(fx, {0x7E00B0, 0x7E000E, 0x7E000F, 0x7E0017});
        EXPECT_EQ(fx.wram8(0x7E00B0), frame);
        EXPECT_EQ(fx.wram16(0x7E000E), p.second);
        EXPECT_EQ(fx.wram8(0x7E0017), 0x17);
        EXPECT_EQ(fx.cpu().A & 0xFF, 0x17);
        EXPECT_EQ(fx.cpu().m, 1);
        EXPECT_EQ(fx.cpu().x, 1);
        fx.wram8(0x7E0017, 0x00);  // the NMI takes the request
      }
    }
}

TEST(CrystalPegs, StepWrappingToZeroReachesStep1) {
  GameFixture fx;
  start(fx);
  put_blocks(fx);
  fx.wram8(0x7E00B0, 0xFF);
  fx.call(kUpdatePegs, kM1X1);
  expect_buffer(fx, 0x100, 0x080);
  EXPECT_EQ(fx.wram8(0x7E00B0), 0x00);
}

// Offset 10 takes its target from the bytes after the table; with 16-bit
// index registers the accumulator's high byte joins the offset.
TEST(CrystalPegs, OffsetsPastTheTableJumpThroughTheRom) {
  {
    GameFixture fx;
    start(fx);
    fx.wram8(0x7E00B0, 0x13);
    fx.call(kUpdatePegs, kM1X1);
    fx.expect_wram_changes({{0x7E00B0, 0x14}, {0x7E1F20, 0x01}});
  }
  {
    GameFixture fx;
    start(fx);
    fx.wram8(0x7E00B0, 0x03);
    fx.cpu().A = 0x0200;  // B = 2: X = $0202
    fx.call(kUpdatePegs, kM1X0);
    fx.expect_wram_changes({{0x7E00B0, 0x04}, {0x7E1F20, 0x01}});
  }
}

TEST(CrystalPegs, RebuildCopiesBothBlocksAndRestoresTheDataBank) {
  const struct {
    uint16_t x, y;
  } cases[] = {{0x0180, 0x0080}, {0x0000, 0x0100}, {0x0001, 0x0181}};
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.x << " " << c.y);
    GameFixture fx;
    start(fx);
    put_blocks(fx);
    fx.wram8(0x7F0100, 0x99);
    fx.cpu().DB = 0x7E;
    fx.set_width(kM1X0);
    fx.cpu().X = c.x;
    fx.cpu().Y = c.y;
    fx.call(kRebuild, kM1X0);
    expect_buffer(fx, c.x, c.y);
    expect_changes_within(fx, {0x7E000E, 0x7E000F, 0x7E0017});
    EXPECT_EQ(fx.wram16(0x7E000E), c.y);
    EXPECT_EQ(fx.wram8(0x7E0017), 0x17);
    EXPECT_EQ(fx.wram8(0x7F0100), 0x99);
    EXPECT_EQ(fx.cpu().DB, 0x7E);
    EXPECT_EQ(fx.cpu().m, 1);
    EXPECT_EQ(fx.cpu().x, 1);
  }
}

TEST(CrystalPegs, RestoreAlwaysRebuildsTheFinalPicture) {
  for (uint8_t state : {0x00, 0x01}) {
    SCOPED_TRACE(int(state));
    GameFixture fx;
    start(fx);
    put_blocks(fx);
    fx.wram8(0x7EC172, state);
    fx.wram8(0x7E0011, 0x07);
    fx.wram8(0x7E00B0, 0x03);
    fx.call(kRestore, kM1X1, GameFixture::Via::Jsl);
    if (state == 0)
      expect_buffer(fx, 0x000, 0x180);
    else
      expect_buffer(fx, 0x180, 0x000);
    expect_changes_within(fx, {0x7E000E, 0x7E000F, 0x7E0017});
    EXPECT_EQ(fx.wram8(0x7E0017), 0x17);
  }
}

// With a 16-bit accumulator the steps test the state as a word and continue at
// $02:9773 in the interpreter. (The rebuild's LDA #$7F is an 8-bit immediate,
// so the console itself cannot run the rebuild with a 16-bit accumulator; a
// stand-in at $02:9773 records the block offsets instead.)
TEST(CrystalPegs, SixteenBitStepsTestTheStateWord) {
  const struct {
    uint32_t pc;
    uint16_t state, x, y;
  } cases[] = {{kStep1, 0x0100, 0x0080, 0x0100}, {kStep1, 0x0000, 0x0100, 0x0080},
               {kStep2, 0x0100, 0x0100, 0x0080}, {kStep2, 0x0000, 0x0080, 0x0100},
               {kStep2, 0x0001, 0x0100, 0x0080}};
  for (const auto &c : cases)
    for (GameWidth w : {kM0X0, kM0X1}) {
      SCOPED_TRACE(testing::Message() << std::hex << c.pc << " state " << c.state << " width "
                                      << int(w));
      GameFixture fx;
      fx.code(0x02971F, kPegSource);
      fx.code(0x029773, "STX $1F30\nSTY $1F32\nRTS");
      fx.start(peg_rows().data(), uint32_t(peg_rows().size()));
      const auto set_up = [&c](GameFixture &g) { g.wram16(0x7EC172, c.state); };
      set_up(fx);
      fx.call(c.pc, w);
      EXPECT_EQ(fx.wram16(0x7E1F30), c.x);
      EXPECT_EQ(fx.wram16(0x7E1F32), c.y);
      for (const auto &change : fx.wram_changes())
        EXPECT_TRUE(change.first >= 0x7E1F30 && change.first < 0x7E1F34) << std::hex << change.first;
      EXPECT_EQ(fx.compare_with_interpreter(c.pc, w, set_up), "");
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
    }
}

struct PegRun {
  const char *name;
  uint32_t pc;
  GameWidth width;
  uint8_t step;
  uint16_t state;
};

TEST(CrystalPegs, MatchesTheInterpreter) {
  const PegRun runs[] = {
      {"waiting frame", kUpdatePegs, kM1X1, 0x01, 0},
      {"frame 4", kUpdatePegs, kM1X1, 0x03, 0},
      {"frame 8, 16-bit index", kUpdatePegs, kM1X0, 0x07, 1},
      {"frame 12", kUpdatePegs, kM1X1, 0x0B, 1},
      {"frame 16", kUpdatePegs, kM1X0, 0x0F, 0},
      {"frame 20", kUpdatePegs, kM1X1, 0x13, 0},
      {"wrap", kUpdatePegs, kM1X0, 0xFF, 1},
      {"step 1", kStep1, kM1X1, 0, 1},
      {"step 2", kStep2, kM1X0, 0, 0},
      {"final pair", kFinalPair, kM1X1, 0, 1},
      {"final pair, 16-bit index", kFinalPair, kM1X0, 0, 0},
      {"flip and end", kFlipAndEnd, kM1X1, 0x10, 0},
      {"flip and end, 16-bit index", kFlipAndEnd, kM1X0, 0x10, 0},
  };
  for (const PegRun &r : runs) {
    SCOPED_TRACE(r.name);
    GameFixture fx;
    start(fx);
    const auto set_up = [&r](GameFixture &g) {
      put_blocks(g);
      g.wram8(0x7E00B0, r.step);
      g.wram16(0x7EC172, r.state);
      g.wram8(0x7E0011, 0x16);
      g.cpu().A = 0x0011;  // B = 0: the steps reach the table
    };
    EXPECT_EQ(fx.compare_with_interpreter(r.pc, r.width, set_up), "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
  }
  for (uint8_t state : {0, 1}) {
    GameFixture fx;
    start(fx);
    const auto set_up = [state](GameFixture &g) {
      put_blocks(g);
      g.wram8(0x7EC172, state);
    };
    EXPECT_EQ(fx.compare_with_interpreter(kRestore, kM1X1, set_up, GameFixture::Via::Jsl), "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
  }
  {
    GameFixture fx;
    start(fx);
    const auto set_up = [](GameFixture &g) {
      put_blocks(g);
      g.cpu().X = 0x0101;
      g.cpu().Y = 0x0003;
    };
    EXPECT_EQ(fx.compare_with_interpreter(kRebuild, kM1X0, set_up), "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
  }
}

}  // namespace
