// The overworld palette sets, the copies of the auxiliary palette buffer into
// the live one and the desert-prayer HDMA set-up. The palette loaders of the
// other subsystem are stand-ins run by the interpreter that log their calls
// (support/callee_log.h) and return with 8-bit registers, as the loaders do.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/asm816.h"
#include "support/callee_log.h"
#include "support/game_fixture.h"

int Overworld_LoadPalettesInner_M0X0(CpuState *cpu);
int Overworld_LoadPalettesInner_M0X1(CpuState *cpu);
int Overworld_LoadPalettesInner_M1X0(CpuState *cpu);
int Overworld_LoadPalettesInner_M1X1(CpuState *cpu);
int OverworldLoadScreensPaletteSet_M1X1(CpuState *cpu);
int Overworld_LoadAreaPalettesEx_M0X1(CpuState *cpu);
int Overworld_LoadAreaPalettesEx_M1X1(CpuState *cpu);
int SpecialOverworld_CopyPalettesToCache_M0X1(CpuState *cpu);
int SpecialOverworld_CopyPalettesToCache_M1X1(CpuState *cpu);
int Overworld_CopyPalettesToCache_M0X1(CpuState *cpu);
int Overworld_CopyPalettesToCache_M1X1(CpuState *cpu);
int CleanUpAndPrepDesertPrayerHDMA_M1X1(CpuState *cpu);

namespace {

using callee_log::Ret;

const DispatchEntry kRows[] = {
    {0x02C65F,
     {Overworld_LoadPalettesInner_M0X0, Overworld_LoadPalettesInner_M0X1,
      Overworld_LoadPalettesInner_M1X0, Overworld_LoadPalettesInner_M1X1},
     0},
    {0x02C692, {nullptr, nullptr, nullptr, OverworldLoadScreensPaletteSet_M1X1}, 0},
    {0x02C6AD,
     {nullptr, Overworld_LoadAreaPalettesEx_M0X1, nullptr, Overworld_LoadAreaPalettesEx_M1X1}, 0},
    {0x02C6EB,
     {nullptr, SpecialOverworld_CopyPalettesToCache_M0X1, nullptr,
      SpecialOverworld_CopyPalettesToCache_M1X1},
     0},
    {0x02C769,
     {nullptr, Overworld_CopyPalettesToCache_M0X1, nullptr, Overworld_CopyPalettesToCache_M1X1},
     0},
    {0x02C7B8, {nullptr, nullptr, nullptr, CleanUpAndPrepDesertPrayerHDMA_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// The routines as the console holds them.
const char kInnerCode[] =  // $02:C65F
    "LDA $0AB6\nSTA $7EC20A\nLDA $0AB8\nSTA $7EC20B\nLDA $0AB7\nSTA $7EC20C\n"
    "REP #$20\nLDA #$0002\nSTA $7EC009\nLDA #$0000\nSTA $7EC007\nSTA $7EC00B\nJMP $C769\n";
const char kSetCode[] =  // $02:C692
    "LDX #$02\nLDA $8A\nAND #$3F\nCMP #$03\nBEQ set\nCMP #$05\nBEQ set\nCMP #$07\nBEQ set\n"
    "LDX #$00\nset:\nLDA $8A\nAND #$40\nBEQ ex\nINX\nex:\n"
    // $02:C6AD
    "ex_entry:\nSTX $0AB3\nSTZ $0AA9\n"
    "JSL $1BEC9E\nJSL $1BED6E\nJSL $1BECC5\nJSL $1BECE4\nJSL $1BED03\nJSL $1BED29\n"
    "JSL $1BEDF9\nLDX #$01\nLDA $7EF3CA\nAND #$40\nBEQ world\nLDX #$03\n"
    "world:\nSTX $0AAC\nJSL $1BEC77\nJSL $1BEE52\nJSL $1BEEC7\nRTS\n"
    // $02:C6EB
    "special:\nREP #$20\nLDA #$0000\nLDX #$00\n"
    "black:\nSTA $7EC540,X\nSTA $7EC580,X\nSTA $7EC5C0,X\nSTA $7EC600,X\nSTA $7EC640,X\n"
    "STA $7EC680,X\nSTA $7EC6C0,X\nINX\nINX\nCPX #$40\nBNE black\nLDX #$00\n"
    "spcopy:\nLDA $7EC300,X\nSTA $7EC500,X\nLDA $7EC310,X\nSTA $7EC510,X\n"
    "LDA $7EC320,X\nSTA $7EC520,X\nLDA $7EC330,X\nSTA $7EC530,X\n"
    "LDA $7EC4B0,X\nSTA $7EC6B0,X\nLDA $7EC4D0,X\nSTA $7EC6D0,X\n"
    "LDA $7EC4E0,X\nSTA $7EC6E0,X\nLDA $7EC4F0,X\nSTA $7EC6F0,X\n"
    "INX\nINX\nCPX #$10\nBNE spcopy\nSEP #$20\nLDA #$F7\nSTA $95\nSTA $7EC011\nINC $15\nRTS\n"
    // $02:C769
    "copy_entry:\nREP #$20\nLDX #$00\n"
    "copy:\nLDA $7EC300,X\nSTA $7EC500,X\nLDA $7EC340,X\nSTA $7EC540,X\n"
    "LDA $7EC380,X\nSTA $7EC580,X\nLDA $7EC3C0,X\nSTA $7EC5C0,X\n"
    "LDA $7EC400,X\nSTA $7EC600,X\nLDA $7EC440,X\nSTA $7EC640,X\n"
    "LDA $7EC480,X\nSTA $7EC680,X\nLDA $7EC4C0,X\nSTA $7EC6C0,X\n"
    "INX\nINX\nCPX #$40\nBNE copy\nSEP #$20\nINC $15\nRTS\n"
    // $02:C7B8
    "hdma:\nPHB\nPHK\nPLB\nLDX #$04\nregs:\nLDA $C807,X\nSTA $4370,X\nDEX\nBPL regs\n"
    "STZ $4377\nLDA #$33\nSTA $96\nLDA #$03\nSTA $97\nLDA #$33\nSTA $98\n"
    "LDA $1C\nSTA $1E\nLDA $1D\nSTA $1F\nLDA #$80\nSTA $9B\nREP #$10\nLDX #$01DF\n"
    "table:\nSTZ $1B00,X\nDEX\nBPL table\nSEP #$10\nPLB\nRTL\n";

// Loader stand-ins and their log ids.
struct Loader {
  uint32_t at;
  uint8_t id;
};
const Loader kLoaders[] = {
    {0x1BEC9E, 1}, {0x1BED6E, 2}, {0x1BECC5, 3}, {0x1BECE4, 4},  {0x1BED03, 5},
    {0x1BED29, 6}, {0x1BEDF9, 7}, {0x1BEC77, 8}, {0x1BEE52, 9}, {0x1BEEC7, 10},
};
const std::vector<uint8_t> kLoadOrder = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

class OverworldPaletteSets : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(0x02C65F, kInnerCode);
    fx_.code(0x02C692, kSetCode);
    fx_.rom().put_bytes(0x02C807, {0x41, 0x26, 0x00, 0x1B, 0x7E});
    for (const Loader &l : kLoaders)
      fx_.code(l.at, callee_log::stub(l.id, Ret::Rtl, "SEP #$30\n"));
    fx_.start(kRows, kRowCount);
  }
  void fill_buffers(GameFixture &f) {
    for (uint32_t i = 0; i < 0x200; i += 2) {
      f.wram16(0x7EC300 + i, uint16_t(0x1000 + i));
      f.wram16(0x7EC500 + i, uint16_t(0x5000 + i));
    }
  }
  GameFixture fx_;
};

TEST(OverworldPaletteSetsLayout, RoutinesSitAtTheirAddresses) {
  Asm816 a(0x02C692);
  ASSERT_TRUE(a.assemble(kSetCode)) << a.error();
  ASSERT_TRUE(a.finish()) << a.error();
  EXPECT_EQ(a.label("ex_entry"), 0x02C6ADu);
  EXPECT_EQ(a.label("special"), 0x02C6EBu);
  EXPECT_EQ(a.label("copy_entry"), 0x02C769u);
  EXPECT_EQ(a.label("hdma"), 0x02C7B8u);
  EXPECT_LE(a.pc(), 0x02C807u);
  EXPECT_LE(0x02C65Fu + Asm816::build(kInnerCode, 0x02C65F).size(), 0x02C692u);
}

// ---------------------------------------------------------------------------
// Overworld_LoadPalettesInner and Overworld_CopyPalettesToCache

TEST_F(OverworldPaletteSets, InnerCopiesSelectorsAndTheWholeBuffer) {
  for (GameWidth w : {kM1X1, kM0X1}) {
    SCOPED_TRACE(int(w));
    fx_.start(kRows, kRowCount);
    fill_buffers(fx_);
    fx_.wram_bytes(0x7E0AB6, {0x16, 0x17, 0x18, 0x19});
    fx_.wram_bytes(0x7EC007, {9, 9, 9, 9, 9, 9});
    fx_.wram_bytes(0x7EC20A, {0xEE, 0xEE, 0xEE, 0xEE});
    fx_.wram8(0x7E0015, 0xFF);
    fx_.cpu().DB = 0x7E;
    fx_.set_width(w);
    fx_.call(0x02C65F, w);
    EXPECT_EQ(fx_.wram8(0x7EC20A), 0x16);
    EXPECT_EQ(fx_.wram8(0x7EC20B), 0x18);
    EXPECT_EQ(fx_.wram8(0x7EC20C), 0x17);
    EXPECT_EQ(fx_.wram8(0x7EC20D), w == kM0X1 ? 0x18 : 0xEE);
    EXPECT_EQ(fx_.wram16(0x7EC007), 0);
    EXPECT_EQ(fx_.wram16(0x7EC009), 2);
    EXPECT_EQ(fx_.wram16(0x7EC00B), 0);
    for (uint32_t i = 0; i < 0x200; i += 2)
      ASSERT_EQ(fx_.wram16(0x7EC500 + i), 0x1000 + i) << std::hex << i;
    EXPECT_EQ(fx_.wram8(0x7E0015), 0) << "the increment wraps";
    EXPECT_EQ(fx_.cpu().m, 1);
  }
}

// With 16-bit index registers the copy has no native variant: the stores are
// native and the jump lands in the interpreter (a stand-in here).
TEST_F(OverworldPaletteSets, InnerWithWideIndexJumpsToTheInterpreter) {
  fx_.code(0x02C769, callee_log::stub(0x77, Ret::Rts));
  for (GameWidth w : {kM1X0, kM0X0}) {
    SCOPED_TRACE(int(w));
    fx_.start(kRows, kRowCount);
    fx_.wram_bytes(0x7E0AB6, {0x26, 0x27, 0x28});
    fx_.cpu().DB = 0x7E;
    fx_.set_width(w);
    fx_.call(0x02C65F, w);
    EXPECT_EQ(callee_log::logged(fx_), std::vector<uint8_t>{0x77});
    EXPECT_EQ(fx_.wram8(0x7EC20A), 0x26);
    EXPECT_EQ(fx_.wram8(0x7EC20B), 0x28);
    EXPECT_EQ(fx_.wram8(0x7EC20C), 0x27);
    EXPECT_EQ(fx_.wram16(0x7EC009), 2);
  }
}

TEST_F(OverworldPaletteSets, InnerAndCopiesMatchTheInterpreter) {
  for (uint32_t entry : {0x02C65Fu, 0x02C769u, 0x02C6EBu}) {
    for (GameWidth w : {kM1X1, kM0X1}) {
      SCOPED_TRACE(testing::Message() << std::hex << entry << " " << int(w));
      ASSERT_TRUE(fx_.has_native(entry, w));
      EXPECT_EQ(fx_.compare_with_interpreter(entry, w,
                                             [&](GameFixture &f) {
                                               fill_buffers(f);
                                               f.wram_bytes(0x7E0AB6, {1, 2, 3, 4});
                                               f.wram8(0x7E0015, 0x04);
                                               f.cpu().DB = 0x7E;
                                               f.set_width(w);
                                             }),
                "");
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    }
  }
}

// ---------------------------------------------------------------------------
// SpecialOverworld_CopyPalettesToCache

TEST_F(OverworldPaletteSets, SpecialCopyKeepsHudAndPlayerRows) {
  fill_buffers(fx_);
  fx_.wram8(0x7E0015, 0xFF);
  fx_.set_width(kM1X1);
  fx_.call(0x02C6EB, kM1X1);
  for (int row = 0; row < 16; row++) {
    for (int col = 0; col < 16; col++) {
      const uint32_t off = uint32_t(32 * row + 2 * col);
      const bool copied = row < 2 || row == 15 || ((row == 13 || row == 14) && col >= 8);
      const uint16_t want = copied ? uint16_t(0x1000 + off) : 0;
      ASSERT_EQ(fx_.wram16(0x7EC500 + off), want) << "row " << row << " colour " << col;
    }
  }
  EXPECT_EQ(fx_.wram8(0x7E0095), 0xF7);
  EXPECT_EQ(fx_.wram8(0x7EC011), 0xF7);
  EXPECT_EQ(fx_.wram8(0x7E0015), 0x00);
  EXPECT_EQ(fx_.cpu().m, 1);
}

// ---------------------------------------------------------------------------
// OverworldLoadScreensPaletteSet and Overworld_LoadAreaPalettesEx

TEST_F(OverworldPaletteSets, PaletteSetByArea) {
  const struct {
    uint8_t area, set;
  } cases[] = {{0x03, 2}, {0x05, 2}, {0x07, 2}, {0x43, 3}, {0x45, 3}, {0x47, 3},
               {0x00, 0}, {0x40, 1}, {0x83, 2}, {0x04, 0}, {0x7F, 1}, {0xC7, 3}};
  for (const auto &c : cases) {
    SCOPED_TRACE(int(c.area));
    fx_.start(kRows, kRowCount);
    fx_.wram8(0x7E008A, c.area);
    fx_.wram8(0x7E0AA9, 2);
    fx_.wram8(0x7E0AAA, 0x55);
    fx_.cpu().DB = 0x02;
    fx_.set_width(kM1X1);
    fx_.call(0x02C692, kM1X1);
    EXPECT_EQ(fx_.wram8(0x7E0AB3), c.set);
    EXPECT_EQ(fx_.wram8(0x7E0AA9), 0);
    EXPECT_EQ(fx_.wram8(0x7E0AAA), 0x55);
    EXPECT_EQ(fx_.wram8(0x7E0AAC), 1);
    EXPECT_EQ(callee_log::logged(fx_), kLoadOrder);
  }
}

TEST_F(OverworldPaletteSets, AreaPalettesByWidthAndWorld) {
  for (GameWidth w : {kM1X1, kM0X1}) {
    for (uint8_t world : {0x00, 0x40, 0xBF}) {
      SCOPED_TRACE(testing::Message() << int(w) << " world " << int(world));
      fx_.start(kRows, kRowCount);
      fx_.wram8(0x7EF3CA, world);
      fx_.wram8(0x7E0AA9, 2);
      fx_.wram8(0x7E0AAA, 0x55);
      fx_.cpu().DB = 0x02;
      fx_.set_width(w);
      fx_.cpu().X = 4;
      callee_log::Writes want;
      want.byte(0x7E0AB3, 4).byte(0x7E0AA9, 0).byte(0x7E0AAC, (world & 0x40) ? 3 : 1);
      if (w == kM0X1) want.byte(0x7E0AAA, 0);
      want.log(kLoadOrder);
      const auto changes = want.changes(fx_);
      fx_.call(0x02C6AD, w);
      fx_.expect_wram_changes(changes);
      EXPECT_EQ(fx_.wram8(0x7E0AAA), w == kM0X1 ? 0 : 0x55);
    }
  }
}

TEST_F(OverworldPaletteSets, PaletteSetMatchesTheInterpreter) {
  for (uint8_t area : {0x05, 0x45, 0x46}) {
    for (uint8_t world : {0x00, 0x40}) {
      SCOPED_TRACE(testing::Message() << int(area) << " " << int(world));
      EXPECT_EQ(fx_.compare_with_interpreter(0x02C692, kM1X1,
                                             [&](GameFixture &f) {
                                               f.wram8(0x7E008A, area);
                                               f.wram8(0x7EF3CA, world);
                                               f.cpu().DB = 0x02;
                                               f.set_width(kM1X1);
                                             }),
                "");
      EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
    }
  }
  EXPECT_EQ(fx_.compare_with_interpreter(0x02C6AD, kM0X1,
                                         [&](GameFixture &f) {
                                           f.cpu().DB = 0x02;
                                           f.set_width(kM0X1);
                                           f.cpu().X = 4;
                                         }),
            "");
  EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
}

// ---------------------------------------------------------------------------
// CleanUpAndPrepDesertPrayerHDMA

TEST_F(OverworldPaletteSets, DesertPrayerHdma) {
  for (uint32_t a = 0x7E1AF0; a < 0x7E1CF0; a++) fx_.wram8(a, 0xA5);
  fx_.wram8(0x7E001C, 0x13);
  fx_.wram8(0x7E001D, 0x04);
  fx_.cpu().DB = 0x7E;
  fx_.set_width(kM1X1);
  fx_.call(0x02C7B8, kM1X1, GameFixture::Via::Jsl);
  const uint8_t regs[] = {0x41, 0x26, 0x00, 0x1B, 0x7E};
  for (int i = 0; i < 5; i++) EXPECT_EQ(cpu_read8(&fx_.cpu(), 0, uint16_t(0x4370 + i)), regs[i]);
  EXPECT_EQ(cpu_read8(&fx_.cpu(), 0, 0x4377), 0x00);
  EXPECT_EQ(fx_.wram8(0x7E0096), 0x33);
  EXPECT_EQ(fx_.wram8(0x7E0097), 0x03);
  EXPECT_EQ(fx_.wram8(0x7E0098), 0x33);
  EXPECT_EQ(fx_.wram8(0x7E001E), 0x13);
  EXPECT_EQ(fx_.wram8(0x7E001F), 0x04);
  EXPECT_EQ(fx_.wram8(0x7E009B), 0x80);
  for (uint32_t a = 0x7E1AF0; a < 0x7E1CF0; a++)
    ASSERT_EQ(fx_.wram8(a), (a >= 0x7E1B00 && a < 0x7E1CE0) ? 0 : 0xA5) << std::hex << a;
  EXPECT_EQ(fx_.cpu().DB, 0x7E);
  EXPECT_EQ(fx_.cpu().x, 1);
  EXPECT_EQ(fx_.compare_with_interpreter(0x02C7B8, kM1X1,
                                         [](GameFixture &f) {
                                           f.wram8(0x7E001C, 0x11);
                                           f.cpu().DB = 0x7E;
                                           f.set_width(kM1X1);
                                         },
                                         GameFixture::Via::Jsl),
            "");
  EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
}

}  // namespace
