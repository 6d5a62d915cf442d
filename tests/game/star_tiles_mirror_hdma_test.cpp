// The star-tile blocks put in order for the NMI's upload, and the mirror-warp
// HDMA set-up with its fill-and-enable end.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "runtime/revoze_toolkit.h"
#include "support/asm816.h"
#include "support/game_fixture.h"

#define DECLARE_VARIANTS(Name)    \
  int Name##_M0X0(CpuState *cpu); \
  int Name##_M0X1(CpuState *cpu); \
  int Name##_M1X0(CpuState *cpu); \
  int Name##_M1X1(CpuState *cpu);
DECLARE_VARIANTS(ResetStarTileGraphics)
int Dungeon_RestoreStarTileChr_M1X0(CpuState *cpu);
int Dungeon_RestoreStarTileChr_M1X1(CpuState *cpu);
int InitializeMirrorHDMA_M0X1(CpuState *cpu);
int InitializeMirrorHDMA_M1X1(CpuState *cpu);
int bank_00_FE3E_M0X1(CpuState *cpu);

namespace {

const DispatchEntry kRows[] = {
    {0x00FDA4,
     {ResetStarTileGraphics_M0X0, ResetStarTileGraphics_M0X1, ResetStarTileGraphics_M1X0,
      ResetStarTileGraphics_M1X1},
     0},
    {0x00FDA7,
     {nullptr, nullptr, Dungeon_RestoreStarTileChr_M1X0, Dungeon_RestoreStarTileChr_M1X1},
     0},
    {0x00FDEE, {nullptr, InitializeMirrorHDMA_M0X1, nullptr, InitializeMirrorHDMA_M1X1}, 0},
    {0x00FE3E, {nullptr, bank_00_FE3E_M0X1, nullptr, nullptr}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// The routines' instructions as the console holds them.
const char kStarCode[] =
    "STZ $04BC\n"
    "REP #$10\nLDX #$0000\nLDY #$0020\nLDA $04BC\nBEQ stored\nTYX\nLDY #$0000\n"
    "stored:\nSTY $0E\nPHB\nLDA #$7F\nPHA\nPLB\nREP #$20\nLDY #$0000\n"
    "first:\nLDA $7EBDC0,X\nSTA $0000,Y\nINX\nINX\nINY\nINY\nCPY #$0020\nBNE first\n"
    "LDX $0E\n"
    "second:\nLDA $7EBDC0,X\nSTA $0000,Y\nINX\nINX\nINY\nINY\nCPY #$0040\nBNE second\n"
    "SEP #$30\nPLB\nLDA #$18\nSTA $17\nRTL\n";
const char kMirrorCode[] =
    "STZ $9B\nREP #$20\nSTZ $06A0\nSTZ $06AC\nSTZ $06AA\nSTZ $06AE\nSTZ $06B0\n"
    "LDA #$0008\nSTA $06B4\nSTA $06B6\nLDA #$0015\nSTA $06B2\nLDA #$FFC0\nSTA $06A6\n"
    "LDA #$0040\nSTA $06A8\nLDA #$FE00\nSTA $06A2\nLDA #$0200\nSTA $06A4\nSTZ $06AC\n"
    "STZ $06AE\nLDA #$0F42\nSTA $4370\nLDA #$0D42\nSTA $4360\nLDX #$3E\nLDA $E2\n"
    "fill:\nSTA $1B00,X\nSTA $1B40,X\nSTA $1B80,X\nSTA $1BC0,X\nSTA $1C00,X\nSTA $1C40,X\n"
    "STA $1C80,X\nDEX\nDEX\nBPL fill\nSEP #$20\nLDA #$C0\nSTA $9B\nRTL\n";

TEST(StarMirrorCode, InstructionsFillTheirAddresses) {
  EXPECT_EQ(Asm816::build(kStarCode, 0x00FDA4).size(), 0xFDEEu - 0xFDA4u);
  EXPECT_EQ(Asm816::build(kMirrorCode, 0x00FDEE).size(), 0xFE5Eu - 0xFDEEu);
}

using Changes = std::vector<std::pair<uint32_t, uint8_t>>;

uint8_t chr(int i) {
  return uint8_t(0xA0 + i);
}

class StarTiles : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(0x00FDA4, kStarCode);
    fx_.start(kRows, kRowCount);
  }
  void set_up(uint8_t state) {
    for (int i = 0; i < 64; i++) fx_.wram8(uint32_t(0x7EBDC0 + i), chr(i));
    fx_.wram8(0x7E04BC, state);
    fx_.wram8(0x7E04BD, 0x77);
    fx_.wram16(0x7E000E, 0xFFFF);
    fx_.cpu().DB = 0x7E;
  }
  // The buffer with block `first` in front, then the other; $0E the offset of
  // the second block.
  Changes upload(int first) {
    Changes out;
    for (int i = 0; i < 64; i++)
      out.push_back({uint32_t(0x7F0000 + i), chr(((i >> 5) ^ first) * 32 + (i & 31))});
    out.push_back({0x7E000E, uint8_t(first ? 0x00 : 0x20)});
    out.push_back({0x7E000F, 0x00});
    out.push_back({0x7E0017, 0x18});
    return out;
  }
  GameFixture fx_;
};

TEST_F(StarTiles, StateChoosesTheOrderOfTheBlocks) {
  const std::pair<uint8_t, int> cases[] = {{0x00, 0}, {0x01, 1}, {0x80, 1}, {0xFF, 1}};
  for (const auto &[state, first] : cases)
    for (GameWidth w : {kM1X0, kM1X1}) {
      SCOPED_TRACE(testing::Message() << "state " << int(state) << " width " << w);
      fx_.start(kRows, kRowCount);
      set_up(state);
      fx_.call(0x00FDA7, w, GameFixture::Via::Jsl);
      fx_.expect_wram_changes(upload(first));
      EXPECT_EQ(fx_.cpu().DB, 0x7E);
      EXPECT_EQ(fx_.cpu().m, 1);
      EXPECT_EQ(fx_.cpu().x, 1);
    }
}

TEST_F(StarTiles, ResetClearsTheStateByteAndSendsStoredOrder) {
  for (GameWidth w : {kM1X0, kM1X1}) {
    SCOPED_TRACE(w);
    fx_.start(kRows, kRowCount);
    set_up(0x01);
    fx_.call(0x00FDA4, w, GameFixture::Via::Jsl);
    Changes want = upload(0);
    want.push_back({0x7E04BC, 0x00});
    fx_.expect_wram_changes(want);
    EXPECT_EQ(game_fixture_tier_calls(), 0u);
  }
}

// With a 16-bit accumulator the store clears the word, and the interpreter
// continues at $00:FDA7 in the caller's frame (a stand-in there records what
// it finds and returns to the caller).
TEST_F(StarTiles, WideResetClearsTheWordAndContinuesInTheInterpreter) {
  GameFixture fx;
  fx.code(0x00FDA4, "STZ $04BC");
  fx.code(0x00FDA7,
          "PHP\nSEP #$20\nLDA $7E04BC\nSTA $7E0FF0\nLDA $7E04BD\nSTA $7E0FF1\n"
          "LDA #$01\nSTA $7E0FF2\nPLP\nRTL\n");
  fx.start(kRows, kRowCount);
  for (GameWidth w : {kM0X0, kM0X1}) {
    SCOPED_TRACE(w);
    fx.start(kRows, kRowCount);
    fx.wram16(0x7E04BC, 0x7701);
    fx.wram16(0x7E0FF0, 0xFFFF);
    fx.call(0x00FDA4, w, GameFixture::Via::Jsl);
    fx.expect_wram_changes(
        {{0x7E04BC, 0x00}, {0x7E04BD, 0x00}, {0x7E0FF0, 0x00}, {0x7E0FF1, 0x00}, {0x7E0FF2, 0x01}});
  }
}

TEST_F(StarTiles, StarTilesMatchTheInterpreter) {
  const std::pair<uint32_t, GameWidth> cases[] = {
      {0x00FDA7, kM1X1}, {0x00FDA7, kM1X0}, {0x00FDA4, kM1X1}, {0x00FDA4, kM1X0}};
  for (const auto &[pc, w] : cases)
    for (uint8_t state : {0x00, 0x02}) {
      SCOPED_TRACE(testing::Message()
                   << std::hex << pc << " width " << w << " state " << int(state));
      EXPECT_EQ(fx_.compare_with_interpreter(
                    pc, w,
                    [state](GameFixture &fx) {
                      for (int i = 0; i < 64; i++) fx.wram8(uint32_t(0x7EBDC0 + i), chr(i));
                      fx.wram8(0x7E04BC, state);
                      fx.cpu().DB = 0x00;
                    },
                    GameFixture::Via::Jsl),
                "");
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    }
}

// ---------------------------------------------------------------------------
// Mirror-warp HDMA.

class MirrorHdma : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(0x00FDEE, kMirrorCode);
    fx_.start(kRows, kRowCount);
  }
  void set_up() {
    for (uint32_t a = 0x7E06A0; a < 0x7E06B8; a++) fx_.wram8(a, 0xEE);
    fx_.wram16(0x7E00E2, 0x1234);
    fx_.wram8(0x7E009B, 0x3F);
    fx_.wram8(0x7E009C, 0x55);
  }
  // The line-table bytes for fill word `word` at offsets 0..top of each stripe.
  static void add_fill(Changes &out, uint16_t word, int top) {
    for (uint32_t stripe = 0x7E1B00; stripe < 0x7E1CC0; stripe += 0x40)
      for (int x = 0; x <= top; x += 2) {
        out.push_back({stripe + uint32_t(x), uint8_t(word)});
        out.push_back({stripe + uint32_t(x) + 1, uint8_t(word >> 8)});
      }
  }
  GameFixture fx_;
};

TEST_F(MirrorHdma, InitializeSetsWaveStateChannelsAndTable) {
  const uint16_t params[12] = {0x0000, 0xFE00, 0x0200, 0xFFC0, 0x0040, 0x0000,
                               0x0000, 0x0000, 0x0000, 0x0015, 0x0008, 0x0008};
  for (GameWidth w : {kM0X1, kM1X1}) {
    SCOPED_TRACE(w);
    fx_.start(kRows, kRowCount);
    set_up();
    fx_.call(0x00FDEE, w, GameFixture::Via::Jsl);
    Changes want;
    for (int i = 0; i < 12; i++) {
      want.push_back({uint32_t(0x7E06A0 + 2 * i), uint8_t(params[i])});
      want.push_back({uint32_t(0x7E06A1 + 2 * i), uint8_t(params[i] >> 8)});
    }
    add_fill(want, 0x1234, 0x3E);
    want.push_back({0x7E009B, 0xC0});
    if (w == kM0X1) want.push_back({0x7E009C, 0x00});  // only the wide store reaches it
    fx_.expect_wram_changes(want);
    EXPECT_EQ(cpu_read8(&fx_.cpu(), 0, 0x4360), 0x42);
    EXPECT_EQ(cpu_read8(&fx_.cpu(), 0, 0x4361), 0x0D);
    EXPECT_EQ(cpu_read8(&fx_.cpu(), 0, 0x4370), 0x42);
    EXPECT_EQ(cpu_read8(&fx_.cpu(), 0, 0x4371), 0x0F);
    EXPECT_EQ(fx_.cpu().m, 1);
    EXPECT_EQ(fx_.cpu().x, 1);
  }
}

TEST_F(MirrorHdma, FillCoversOffsetsUpToX) {
  for (uint8_t top : {0x3E, 0x10, 0x00}) {
    SCOPED_TRACE(int(top));
    fx_.start(kRows, kRowCount);
    fx_.set_width(kM0X1);
    fx_.cpu().A = 0x0778;
    fx_.cpu().X = top;
    fx_.call(0x00FE3E, kM0X1, GameFixture::Via::Jsl);
    Changes want;
    add_fill(want, 0x0778, top);
    want.push_back({0x7E009B, 0xC0});
    fx_.expect_wram_changes(want);
    EXPECT_EQ(fx_.cpu().X, 0xFE);
    EXPECT_EQ(fx_.cpu().m, 1);
  }
}

TEST_F(MirrorHdma, MirrorRoutinesMatchTheInterpreter) {
  const std::pair<uint32_t, GameWidth> cases[] = {
      {0x00FDEE, kM1X1}, {0x00FDEE, kM0X1}, {0x00FE3E, kM0X1}};
  auto set_up = [](GameFixture &fx) {
    fx.wram16(0x7E00E2, 0xBEEF);
    fx.wram8(0x7E009C, 0x55);
    fx.cpu().A = 0x0778;
    fx.cpu().X = 0x12;
  };
  for (const auto &[pc, w] : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << pc << " width " << w);
    EXPECT_EQ(fx_.compare_with_interpreter(pc, w, set_up, GameFixture::Via::Jsl), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

}  // namespace
