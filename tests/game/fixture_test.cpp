// The game-routine fixture on two routines written the way the game's routines
// are: a position copy whose results differ by accumulator width, and an upload
// that reads a ROM table and writes VRAM, CGRAM and an audio port.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "runtime/revoze_stack.h"
#include "runtime/revoze_toolkit.h"
#include "support/game_fixture.h"

namespace {

// $06:84C1: LDA $0D10,X; STA $0FD8; LDA $0D30,X; STA $0FD9;
//           LDA $0D00,X; STA $0FDA; LDA $0D20,X; STA $0FDB; RTS
RVZ_BODY(SampleCoords) {
  RVZ_BLOCK(0x84C1, RVZ_N(M, X, 0xBD, 0x8D, 0xBD, 0x8D, 0xBD, 0x8D, 0xBD, 0x8D, 0x60));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0D10, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0FD8));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0D30, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0FD9));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0D00, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0FDA));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0D20, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0FDB));
  RVZ_RTS(0x84D9);
}
RVZ_ROUTINE(SampleCoords, 0x0684C1, M0X0, M0X1, M1X0, M1X1)

// $00:9800: LDA #$00; STA $2115; LDX #$00; STX $2116; LDA #$10; STA $2117;
// $980F loop: LDA $A000,X; STA $2118; INX; CPX #$04; BNE loop;
// $981A: STZ $2121; LDA $A004; STA $2122; LDA $A005; STA $2122; LDA #$AA; STA $2140;
// $982E: RTS
RVZ_BODY(SampleUpload) {
  RVZ_BLOCK(0x9800, RVZ_N(M, X, 0xA9, 0x8D, 0xA2, 0x8E, 0xA9, 0x8D));
  revoze_set_a<1>(cpu, 0x00);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x2115));
  revoze_set_index<1>(cpu, cpu->X, 0x00);
  revoze_write8(cpu, revoze_ea_abs(cpu, 0x2116), uint8_t(cpu->X));
  revoze_set_a<1>(cpu, 0x10);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x2117));
loop:
  RVZ_BLOCK(0x980F, RVZ_N(M, X, 0xBD, 0x8D, 0xE8, 0xE0, 0xD0));
  revoze_lda<1>(cpu, revoze_ea_abs_read(cpu, 0xA000, cpu->X));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x2118));
  revoze_set_index<1>(cpu, cpu->X, uint16_t(cpu->X + 1));
  revoze_cmp<1>(cpu, cpu->X, 4);
  RVZ_BRANCH(!cpu->z, loop);
  RVZ_BLOCK(0x981A, RVZ_N(M, X, 0x9C, 0xAD, 0x8D, 0xAD, 0x8D, 0xA9, 0x8D, 0x60));
  revoze_write8(cpu, revoze_ea_abs(cpu, 0x2121), 0);
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0xA004));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x2122));
  revoze_lda<1>(cpu, revoze_ea_abs(cpu, 0xA005));
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x2122));
  revoze_set_a<1>(cpu, 0xAA);
  revoze_sta<1>(cpu, revoze_ea_abs(cpu, 0x2140));
  RVZ_RTS(0x982E);
}
RVZ_ROUTINE(SampleUpload, 0x009800, M1X1)

// The toolkit's own example, as written in its header comment.
// LDA $0D10,X; BEQ skip; JSR $9100; skip: STZ $0E20,X; RTS
RVZ_BODY(Sample) {
  RVZ_BLOCK(0x9000, RVZ_N(M, X, 0xBD, 0xF0));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0D10, cpu->X));
  RVZ_BRANCH(cpu->z, skip);
  RVZ_BLOCK(0x9005, RVZ_N(M, X, 0x20));
  RVZ_JSR(0x9100, 0x9005);
skip:
  RVZ_BLOCK(0x9008, RVZ_N(M, X, 0x9E, 0x60));
  revoze_stz<M>(cpu, revoze_ea_abs(cpu, 0x0E20, cpu->X));
  RVZ_RTS(0x900B);
}
RVZ_ROUTINE(Sample, 0x069000, M1X0, M1X1)

// The game's bytes of the three routines and of Sample's callee, for the
// interpreter's side of a differential run.
const char *kSampleCoordsCode = R"(
  LDA $0D10,X
  STA $0FD8
  LDA $0D30,X
  STA $0FD9
  LDA $0D00,X
  STA $0FDA
  LDA $0D20,X
  STA $0FDB
  RTS
)";
const char *kSampleUploadCode = R"(
  LDA #$00
  STA $2115
  LDX #$00
  STX $2116
  LDA #$10
  STA $2117
loop:
  LDA $A000,X
  STA $2118
  INX
  CPX #$04
  BNE loop
  STZ $2121
  LDA $A004
  STA $2122
  LDA $A005
  STA $2122
  LDA #$AA
  STA $2140
  RTS
)";
const char *kSampleCode = R"(
  LDA $0D10,X
  BEQ skip
  JSR $9100
skip:
  STZ $0E20,X
  RTS
)";

const DispatchEntry kRows[] = {
    {0x009800, {nullptr, nullptr, nullptr, SampleUpload_M1X1}, 0},
    {0x0684C1, {SampleCoords_M0X0, SampleCoords_M0X1, SampleCoords_M1X0, SampleCoords_M1X1}, 0},
    {0x069000, {nullptr, nullptr, Sample_M1X0, Sample_M1X1}, 0},
};

constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// The test of the toolkit's guide, as written there.
TEST(Sample, MatchesTheInterpreter) {
  GameFixture fx;
  fx.code(0x069000, "LDA $0D10,X\nBEQ skip\nJSR $9100\nskip: STZ $0E20,X\nRTS");
  fx.code(0x069100, "INC $0040\nRTS");  // the callee: interpreted on both sides
  fx.start(kRows, kRowCount);           // rows naming Sample_M1X0 and Sample_M1X1
  for (uint8_t v : {0x00, 0x01}) {
    const auto set_up = [v](GameFixture &f) {
      f.wram8(0x7E0D13, v);
      f.cpu().X = 3;
    };
    EXPECT_EQ(fx.compare_with_interpreter(0x069000, kM1X1, set_up), "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
  }
}

class GameFixtureTest : public ::testing::Test {
 protected:
  void start() { fx_.start(kRows, sizeof kRows / sizeof kRows[0]); }
  void slot3_position() {
    fx_.wram_bytes(0x7E0D03, {0x11});  // y lo
    fx_.wram_bytes(0x7E0D13, {0x22});  // x lo
    fx_.wram_bytes(0x7E0D23, {0x33});  // y hi
    fx_.wram_bytes(0x7E0D33, {0x44});  // x hi
    fx_.cpu().X = 3;
  }
  GameFixture fx_;
};

TEST_F(GameFixtureTest, EightBitCopyWritesExactlyTheFourWords) {
  start();
  slot3_position();
  fx_.call(0x0684C1, kM1X1);
  fx_.expect_wram_changes({{0x7E0FD8, 0x22}, {0x7E0FD9, 0x44}, {0x7E0FDA, 0x11}, {0x7E0FDB, 0x33}});
  EXPECT_EQ(fx_.cpu().A & 0xFF, 0x33);
  EXPECT_EQ(fx_.cycles(), 4u * (4 + 4) + 6);
}

// With a 16-bit accumulator each load takes two bytes and each store writes
// two, the last one reaching $0FDC: the game's code at another width.
TEST_F(GameFixtureTest, SixteenBitCopyAlsoWritesTheByteAfter) {
  start();
  slot3_position();
  fx_.wram8(0x7E0D24, 0x99);  // the byte after slot 3's y hi
  fx_.call(0x0684C1, kM0X1);
  fx_.expect_wram_changes(
      {{0x7E0FD8, 0x22}, {0x7E0FD9, 0x44}, {0x7E0FDA, 0x11}, {0x7E0FDB, 0x33}, {0x7E0FDC, 0x99}});
  // Low mirror addresses name the same bytes.
  EXPECT_EQ(fx_.wram16(0x000FDA), 0x3311);
  EXPECT_EQ(fx_.cpu().A, 0x9933);
  EXPECT_EQ(fx_.cycles(), 4u * (5 + 5) + 6);
}

TEST_F(GameFixtureTest, WramDiffNamesAnUnexpectedWrite) {
  start();
  slot3_position();
  fx_.call(0x0684C1, kM1X1);
  const auto changes = fx_.wram_changes();
  ASSERT_EQ(changes.size(), 4u);
  EXPECT_EQ(changes.front(), (std::pair<uint32_t, uint8_t>{0x7E0FD8, 0x22}));
}

TEST_F(GameFixtureTest, UploadReachesVramCgramAndTheAudioPort) {
  fx_.rom().put_bytes(0x00A000, {0x01, 0x02, 0x03, 0x04, 0x1F, 0x7C});
  start();
  fx_.call(0x009800, kM1X1);
  EXPECT_EQ(fx_.vram(0x1000), 0x0001);  // increment after the low byte
  EXPECT_EQ(fx_.vram(0x1001), 0x0002);
  EXPECT_EQ(fx_.vram(0x1003), 0x0004);
  EXPECT_EQ(fx_.cgram(0), 0x7C1F);
  const auto writes = fx_.ppu_writes();
  ASSERT_FALSE(writes.empty());
  EXPECT_EQ(writes.front().reg, 0x2115);
  EXPECT_EQ(writes.front().value, 0x00);
  const auto &apu = fx_.apu_port_writes();
  ASSERT_EQ(apu.size(), 1u);
  EXPECT_EQ(apu.back().port, 0);
  EXPECT_EQ(apu.back().value, 0xAA);
  // Base counts plus three taken branches.
  const uint64_t n = RVZ_N(1, 1, 0xA9, 0x8D, 0xA2, 0x8E, 0xA9, 0x8D) +
                     4 * RVZ_N(1, 1, 0xBD, 0x8D, 0xE8, 0xE0, 0xD0) + 3 +
                     RVZ_N(1, 1, 0x9C, 0xAD, 0x8D, 0xAD, 0x8D, 0xA9, 0x8D, 0x60);
  EXPECT_EQ(fx_.cycles(), n);
  fx_.expect_wram_changes({});
}

TEST_F(GameFixtureTest, ToolkitExampleSkipsOrCallsItsUnbuiltCallee) {
  fx_.code(0x069100, "INC $0040\nRTS");  // what the interpreter runs for the callee
  start();
  EXPECT_TRUE(fx_.has_native(0x069000, kM1X0));
  EXPECT_FALSE(fx_.has_native(0x069000, kM0X1));
  EXPECT_FALSE(fx_.has_native(0x069100, kM1X1));
  fx_.wram8(0x7E0E23, 0x5A);
  fx_.cpu().X = 3;
  fx_.call(0x069000, kM1X1);  // $0D13 = 0: branch taken, no call
  fx_.expect_wram_changes({{0x7E0E23, 0x00}});
  EXPECT_EQ(fx_.cycles(), RVZ_N(1, 1, 0xBD, 0xF0) + 1 + RVZ_N(1, 1, 0x9E, 0x60));
  EXPECT_EQ(game_fixture_tier_calls(), 0u);

  fx_.wram8(0x7E0D13, 0x01);
  fx_.wram8(0x7E0E23, 0x5A);
  fx_.cpu().X = 3;
  fx_.call(0x069000, kM1X0);  // not taken: $06:9100 has no row, the interpreter runs it
  fx_.expect_wram_changes({{0x7E0040, 0x01}, {0x7E0E23, 0x00}});
  EXPECT_EQ(game_fixture_tier_calls(), 1u);
  // The interpreted INC abs and RTS charge their own 6 + 6 cycles.
  EXPECT_EQ(fx_.cycles(),
            RVZ_N(1, 0, 0xBD, 0xF0) + RVZ_N(1, 0, 0x20) + 6 + 6 + RVZ_N(1, 0, 0x9E, 0x60));
}

// The native routines against the interpreter running their bytes, from one
// set-up each: every width of the copy, the upload, and the example in both of
// its built widths (with its callee interpreted on both sides).
struct DifferentialCase {
  const char *name;
  uint32_t pc24;
  GameWidth width;
  std::function<void(GameFixture &)> setUp;
};

void PrintTo(const DifferentialCase &c, std::ostream *os) {
  *os << c.name;
}

void coords_set_up(GameFixture &fx) {
  fx.wram_bytes(0x7E0D03, {0x11, 0x99});
  fx.wram_bytes(0x7E0D13, {0x22, 0x98});
  fx.wram_bytes(0x7E0D23, {0x33, 0x97});
  fx.wram_bytes(0x7E0D33, {0x44, 0x96});
  fx.cpu().X = 3;
  fx.cpu().A = 0xABCD;
}
void sample_set_up(GameFixture &fx) {
  fx.wram8(0x7E0D13, 0x01);
  fx.wram8(0x7E0E23, 0x5A);
  fx.cpu().X = 3;
}

const DifferentialCase kDifferentialCases[] = {
    {"CoordsM0X0", 0x0684C1, kM0X0, coords_set_up},
    {"CoordsM0X1", 0x0684C1, kM0X1, coords_set_up},
    {"CoordsM1X0", 0x0684C1, kM1X0, coords_set_up},
    {"CoordsM1X1", 0x0684C1, kM1X1, coords_set_up},
    {"Upload", 0x009800, kM1X1, nullptr},
    {"SampleCallsItsCalleeM1X0", 0x069000, kM1X0, sample_set_up},
    {"SampleCallsItsCalleeM1X1", 0x069000, kM1X1, sample_set_up},
    {"SampleSkipsTheCall", 0x069000, kM1X1, nullptr},
};

class GameFixtureDifferential : public ::testing::TestWithParam<DifferentialCase> {};

TEST_P(GameFixtureDifferential, NativeAndInterpretedEndAlike) {
  const DifferentialCase &c = GetParam();
  GameFixture fx;
  fx.rom().put_bytes(0x00A000, {0x01, 0x02, 0x03, 0x04, 0x1F, 0x7C});
  fx.code(0x0684C1, kSampleCoordsCode);
  fx.code(0x009800, kSampleUploadCode);
  fx.code(0x069000, kSampleCode);
  fx.code(0x069100, "INC $0040\nRTS");
  fx.start(kRows, sizeof kRows / sizeof kRows[0]);
  ASSERT_TRUE(fx.has_native(c.pc24, c.width));
  EXPECT_EQ(fx.compare_with_interpreter(c.pc24, c.width, c.setUp), "");
  EXPECT_EQ(g_revoze_stack_top, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, GameFixtureDifferential, ::testing::ValuesIn(kDifferentialCases),
                         [](const ::testing::TestParamInfo<DifferentialCase> &i) {
                           return std::string(i.param.name);
                         });

// The comparison names what differs: a native twin that forgets the last
// store shows as one work-RAM byte.
RVZ_BODY(ForgetsAStore) {
  RVZ_BLOCK(0x84C1, RVZ_N(M, X, 0xBD, 0x8D, 0xBD, 0x8D, 0xBD, 0x8D, 0xBD, 0x8D, 0x60));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0D10, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0FD8));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0D30, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0FD9));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0D00, cpu->X));
  revoze_sta<M>(cpu, revoze_ea_abs(cpu, 0x0FDA));
  revoze_lda<M>(cpu, revoze_ea_abs_read(cpu, 0x0D20, cpu->X));
  RVZ_RTS(0x84D9);
}
RVZ_ROUTINE(ForgetsAStore, 0x0684C1, M1X1)

TEST(GameFixtureDifferentialCheck, ComparisonNamesTheMissingStore) {
  const DispatchEntry rows[] = {{0x0684C1, {nullptr, nullptr, nullptr, ForgetsAStore_M1X1}, 0}};
  GameFixture fx;
  fx.code(0x0684C1, kSampleCoordsCode);
  fx.start(rows, 1);
  const std::string d = fx.compare_with_interpreter(0x0684C1, kM1X1, coords_set_up);
  EXPECT_NE(d.find("WRAM $00FDB: expected $33, got $00"), std::string::npos) << d;
}

// A comparison whose native run enters no native code would compare the
// interpreter with itself: the fixture refuses it and says why.
TEST(GameFixtureDifferentialCheck, RefusesARunWithoutNativeCode) {
  const DispatchEntry rows[] = {{0x0684C1, {nullptr, nullptr, nullptr, ForgetsAStore_M1X1}, 0}};
  GameFixture fx;
  fx.code(0x0684C1, kSampleCoordsCode);
  fx.start(rows, 1);
  std::string d;
  EXPECT_NONFATAL_FAILURE(d = fx.compare_with_interpreter(0x0684C1, kM0X1, coords_set_up),
                          "entered no native routine");
  EXPECT_EQ(d,
            "the run from $0684C1 in width 1 entered no native routine "
            "(are its rows selected with start(rows, count)?)");
}

// The table is searched by halving, so a row out of address order can be
// missed and its routine run in the interpreter unnoticed: start() refuses it.
TEST(GameFixtureRows, RefusesRowsOutOfAddressOrder) {
  const DispatchEntry rows[] = {
      {0x0684C1, {SampleCoords_M0X0, SampleCoords_M0X1, SampleCoords_M1X0, SampleCoords_M1X1}, 0},
      {0x069000, {nullptr, nullptr, Sample_M1X0, Sample_M1X1}, 0},
      {0x009800, {nullptr, nullptr, nullptr, SampleUpload_M1X1}, 0},
  };
  GameFixture fx;
  EXPECT_NONFATAL_FAILURE(fx.start(rows, 3),
                          "dispatch rows out of address order: $009800 after $069000");
  // The lookup indeed misses the misplaced row.
  EXPECT_FALSE(fx.has_native(0x009800, kM1X1));
  // In order, every row is found and nothing is reported.
  const DispatchEntry sorted[] = {rows[2], rows[0], rows[1]};
  fx.start(sorted, 3);
  EXPECT_TRUE(fx.has_native(0x009800, kM1X1));
  EXPECT_TRUE(fx.has_native(0x0684C1, kM1X1));
  EXPECT_TRUE(fx.has_native(0x069000, kM1X0));
}

}  // namespace
