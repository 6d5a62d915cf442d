// The full palette loads of an area or a dungeon room. The palette loaders and
// the tile-sheet loader are stand-ins run by the interpreter that log their
// calls (support/callee_log.h) and return with 8-bit registers, as the real
// ones do; the dungeon environment stand-in also writes colours 9-15 of row 14
// of the auxiliary buffer, as its loader does.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/asm816.h"
#include "support/callee_log.h"
#include "support/game_fixture.h"

#define DECLARE_VARIANTS(Name)    \
  int Name##_M0X0(CpuState *cpu); \
  int Name##_M0X1(CpuState *cpu); \
  int Name##_M1X0(CpuState *cpu); \
  int Name##_M1X1(CpuState *cpu);
DECLARE_VARIANTS(Dungeon_LoadPalettes)
DECLARE_VARIANTS(Overworld_LoadPalettesInner)
int Dungeon_SaveAndLoadLoadAllPalettes_M1X1(CpuState *cpu);
int Overworld_LoadAllPalettes_M0X1(CpuState *cpu);
int Overworld_LoadAllPalettes_M1X1(CpuState *cpu);
int Overworld_CopyPalettesToCache_M0X1(CpuState *cpu);
int Overworld_CopyPalettesToCache_M1X1(CpuState *cpu);

namespace {

using callee_log::Ret;

const DispatchEntry kRows[] = {
    {0x02C546, {nullptr, nullptr, nullptr, Dungeon_SaveAndLoadLoadAllPalettes_M1X1}, 0},
    {0x02C5B2, {nullptr, Overworld_LoadAllPalettes_M0X1, nullptr, Overworld_LoadAllPalettes_M1X1},
     0},
    {0x02C630,
     {Dungeon_LoadPalettes_M0X0, Dungeon_LoadPalettes_M0X1, Dungeon_LoadPalettes_M1X0,
      Dungeon_LoadPalettes_M1X1},
     0},
    {0x02C65F,
     {Overworld_LoadPalettesInner_M0X0, Overworld_LoadPalettesInner_M0X1,
      Overworld_LoadPalettesInner_M1X0, Overworld_LoadPalettesInner_M1X1},
     0},
    {0x02C769,
     {nullptr, Overworld_CopyPalettesToCache_M0X1, nullptr, Overworld_CopyPalettesToCache_M1X1},
     0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

// The routines as the console holds them, $02:C546 on.
const char kCode[] =
    "STX $0AA3\nSTA $0AA1\nSTA $0AA2\nJSL $00E19B\nLDA #$02\nSTA $0AA9\nINC $15\n"
    "JSL $0ED5F4\nJSL $1BEC77\nJSL $1BEC9E\nJSL $1BECC5\nJSL $1BECE4\nJSL $1BED72\n"
    "JSL $1BEE52\nJSL $1BEE74\nRTL\n"
    "draw_room:\n.db $60\n"  // $02:C57B, not run here
    ".db $00,$00,$00,$00,$00,$00,$00,$00,$00,$00,$00,$00,$00,$00,$00,$00,$00,$00,$00,$00\n"
    ".db $00,$00,$00,$00,$00,$00,$00,$00,$00,$00,$00,$00,$00,$00,$00,$00,$00,$00,$00,$00\n"
    ".db $00,$00,$00,$00,$00,$00,$00,$00,$00,$00,$00,$00,$00,$00\n"
    // $02:C5B2
    "ow_all:\nREP #$20\nLDA #$0000\nLDX #$00\n"
    "clear:\nSTA $7EC480,X\nSTA $7EC500,X\nSTA $7EC580,X\nSTA $7EC600,X\nSTA $7EC680,X\n"
    "INX\nINX\nCPX #$80\nBNE clear\nSEP #$20\n"
    "LDA #$05\nSTA $0AB3\nLDA #$03\nSTA $0AB4\nLDA #$03\nSTA $0AB5\nSTZ $0AB8\n"
    "LDA #$05\nSTA $0AB1\nLDA #$0B\nSTA $0AAC\nSTZ $0ABD\nSTZ $0AA9\n"
    "JSL $0ED5F4\nJSL $1BEC77\nJSL $1BEC9E\nJSL $1BEEC7\nJSL $1BEEE8\nJSL $1BEF0C\n"
    "JSL $1BEEA8\nJSL $1BED72\nJSL $1BEE52\n"
    "REP #$20\nLDX #$00\ncopy13:\nLDA $7EC4D0,X\nSTA $7EC6B0,X\nINX\nINX\nCPX #$10\n"
    "BNE copy13\nSEP #$20\nRTS\n"
    // $02:C630
    "dungeon:\nSTZ $0AA9\n"
    "JSL $0ED5F4\nJSL $1BEC77\nJSL $1BEC9E\nJSL $1BECC5\nJSL $1BECE4\nJSL $1BED03\n"
    "JSL $1BED29\nJSL $1BED6E\nJSL $1BEDF9\nJSL $1BEE52\nJSL $1BEE74\n"
    // $02:C65F
    "inner:\nLDA $0AB6\nSTA $7EC20A\nLDA $0AB8\nSTA $7EC20B\nLDA $0AB7\nSTA $7EC20C\n"
    "REP #$20\nLDA #$0002\nSTA $7EC009\nLDA #$0000\nSTA $7EC007\nSTA $7EC00B\nJMP $C769\n";
const char kCopyCode[] =  // $02:C769
    "REP #$20\nLDX #$00\n"
    "copy:\nLDA $7EC300,X\nSTA $7EC500,X\nLDA $7EC340,X\nSTA $7EC540,X\n"
    "LDA $7EC380,X\nSTA $7EC580,X\nLDA $7EC3C0,X\nSTA $7EC5C0,X\n"
    "LDA $7EC400,X\nSTA $7EC600,X\nLDA $7EC440,X\nSTA $7EC640,X\n"
    "LDA $7EC480,X\nSTA $7EC680,X\nLDA $7EC4C0,X\nSTA $7EC6C0,X\n"
    "INX\nINX\nCPX #$40\nBNE copy\nSEP #$20\nINC $15\nRTS\n";

enum : uint8_t {
  kTiles = 1, kBlack, kSp0L, kSpriteMain, kSp5L, kSp6L, kSword, kShield, kEnvironment,
  kEnvironmentDungeon, kArmor, kHud, kDungeonSet, kOwMain, kOw1, kOw2, kOw3,
};
struct Stub {
  uint32_t at;
  uint8_t id;
};
const Stub kStubs[] = {
    {0x00E19B, kTiles},  {0x0ED5F4, kBlack},  {0x1BEC77, kSp0L},       {0x1BEC9E, kSpriteMain},
    {0x1BECC5, kSp5L},   {0x1BECE4, kSp6L},   {0x1BED03, kSword},      {0x1BED29, kShield},
    {0x1BF800, kEnvironment},                 {0x1BEDF9, kArmor},      {0x1BEE52, kHud},
    {0x1BEE74, kDungeonSet}, {0x1BEEC7, kOwMain}, {0x1BEEE8, kOw1}, {0x1BEF0C, kOw2},
    {0x1BEEA8, kOw3},
};

std::string environment_dungeon_stub() {
  std::string s = "REP #$20\n";
  for (int c = 9; c < 16; c++) {
    char line[64];
    snprintf(line, sizeof line, "LDA #$%04X\nSTA $7E%04X\n", 0x7000 + c, 0xC4C0 + 2 * c);
    s += line;
  }
  return s + "SEP #$30\n";
}

class FullPaletteLoads : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.code(0x02C546, kCode);
    fx_.code(0x02C769, kCopyCode);
    for (const Stub &s : kStubs) fx_.code(s.at, callee_log::stub(s.id, Ret::Rtl, "SEP #$30\n"));
    fx_.code(0x1BED72, callee_log::stub(kEnvironmentDungeon, Ret::Rtl, environment_dungeon_stub()));
    // The sprite environment loader lies 4 bytes below the dungeon one.
    fx_.code(0x1BED6E, "JML $1BF800");
    fx_.start(kRows, kRowCount);
  }
  static void fill_buffers(GameFixture &f) {
    for (uint32_t i = 0; i < 0x200; i += 2) {
      f.wram16(0x7EC300 + i, uint16_t(0x1000 + i));
      f.wram16(0x7EC500 + i, uint16_t(0x5000 + i));
    }
  }
  GameFixture fx_;
};

TEST(FullPaletteLoadsLayout, RoutinesSitAtTheirAddresses) {
  Asm816 a(0x02C546);
  ASSERT_TRUE(a.assemble(kCode)) << a.error();
  ASSERT_TRUE(a.finish()) << a.error();
  EXPECT_EQ(a.label("draw_room"), 0x02C57Bu);
  EXPECT_EQ(a.label("ow_all"), 0x02C5B2u);
  EXPECT_EQ(a.label("dungeon"), 0x02C630u);
  EXPECT_EQ(a.label("inner"), 0x02C65Fu);
}

TEST_F(FullPaletteLoads, DungeonSaveAndLoadFillsTheLiveBuffer) {
  fx_.wram8(0x7E0015, 0xFF);
  fx_.wram8(0x7E0AA9, 0);
  fx_.cpu().DB = 0x02;
  fx_.set_width(kM1X1);
  fx_.cpu().A = 0x1221;
  fx_.cpu().X = 0x44;
  callee_log::Writes want;
  want.byte(0x7E0AA1, 0x21).byte(0x7E0AA2, 0x21).byte(0x7E0AA3, 0x44).byte(0x7E0AA9, 2);
  want.byte(0x7E0015, 0x00);  // the request wraps to none
  want.log({kTiles, kBlack, kSp0L, kSpriteMain, kSp5L, kSp6L, kEnvironmentDungeon, kHud,
            kDungeonSet});
  for (int c = 9; c < 16; c++) want.word(0x7EC4C0 + 2 * c, uint16_t(0x7000 + c));
  const auto changes = want.changes(fx_);
  fx_.call(0x02C546, kM1X1, GameFixture::Via::Jsl);
  fx_.expect_wram_changes(changes);
  EXPECT_EQ(fx_.compare_with_interpreter(0x02C546, kM1X1,
                                         [](GameFixture &f) {
                                           f.cpu().DB = 0x02;
                                           f.set_width(kM1X1);
                                           f.cpu().A = 0x07;
                                           f.cpu().X = 0x09;
                                         },
                                         GameFixture::Via::Jsl),
            "");
  EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
}

TEST_F(FullPaletteLoads, OverworldLoadAllBlacksOutAndCopiesRow14) {
  for (GameWidth w : {kM1X1, kM0X1}) {
    SCOPED_TRACE(int(w));
    fx_.start(kRows, kRowCount);
    fill_buffers(fx_);
    fx_.wram8(0x7E0ABD, 1);
    fx_.wram8(0x7E0AA9, 2);
    fx_.wram8(0x7E0015, 0x00);
    fx_.cpu().DB = 0x02;
    fx_.set_width(w);
    fx_.call(0x02C5B2, w);
    for (uint32_t off = 0; off < 0x200; off += 2) {
      const bool row13High = off >= 0x1B2 && off < 0x1C0;
      ASSERT_EQ(fx_.wram16(0x7EC500 + off), row13High ? 0x7000 + (off - 0x1A0) / 2 : 0)
          << "live " << std::hex << off;
      const bool row14High = off >= 0x1D2 && off < 0x1E0;
      const uint16_t aux = off < 0x180 ? uint16_t(0x1000 + off)
                           : row14High ? uint16_t(0x7000 + (off - 0x1C0) / 2)
                                       : 0;
      ASSERT_EQ(fx_.wram16(0x7EC300 + off), aux) << "aux " << std::hex << off;
    }
    const uint8_t selectors[][2] = {{0xB3, 5}, {0xB4, 3}, {0xB5, 3}, {0xB8, 0},
                                    {0xB1, 5}, {0xAC, 0x0B}, {0xBD, 0}, {0xA9, 0}};
    for (const auto &s : selectors) EXPECT_EQ(fx_.wram8(0x7E0A00 + s[0]), s[1]) << int(s[0]);
    EXPECT_EQ(fx_.wram8(0x7E0015), 0) << "no upload requested";
    EXPECT_EQ(callee_log::logged(fx_),
              (std::vector<uint8_t>{kBlack, kSp0L, kSpriteMain, kOwMain, kOw1, kOw2, kOw3,
                                    kEnvironmentDungeon, kHud}));
    EXPECT_EQ(fx_.cpu().m, 1);
    EXPECT_EQ(fx_.compare_with_interpreter(0x02C5B2, w,
                                           [&](GameFixture &f) {
                                             fill_buffers(f);
                                             f.cpu().DB = 0x02;
                                             f.set_width(w);
                                           }),
              "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

TEST_F(FullPaletteLoads, DungeonLoadPalettesRunsOnIntoTheCopy) {
  for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
    SCOPED_TRACE(int(w));
    fx_.start(kRows, kRowCount);
    fill_buffers(fx_);
    fx_.wram8(0x7E0AA9, 2);
    fx_.wram8(0x7E0AAA, 0x55);
    fx_.wram_bytes(0x7E0AB6, {0x0C, 0x0D, 0x0E});
    fx_.wram8(0x7E0015, 0x01);
    fx_.cpu().DB = 0x02;
    fx_.set_width(w);
    fx_.call(0x02C630, w);
    EXPECT_EQ(fx_.wram8(0x7E0AA9), 0);
    EXPECT_EQ(fx_.wram8(0x7E0AAA), (w == kM0X0 || w == kM0X1) ? 0 : 0x55);
    EXPECT_EQ(callee_log::logged(fx_),
              (std::vector<uint8_t>{kBlack, kSp0L, kSpriteMain, kSp5L, kSp6L, kSword, kShield,
                                    kEnvironment, kArmor, kHud, kDungeonSet}));
    EXPECT_EQ(fx_.wram8(0x7EC20A), 0x0C);
    EXPECT_EQ(fx_.wram8(0x7EC20B), 0x0E);
    EXPECT_EQ(fx_.wram8(0x7EC20C), 0x0D);
    EXPECT_EQ(fx_.wram16(0x7EC009), 2);
    for (uint32_t i = 0; i < 0x200; i += 2)
      ASSERT_EQ(fx_.wram16(0x7EC500 + i), fx_.wram16(0x7EC300 + i)) << std::hex << i;
    EXPECT_EQ(fx_.wram8(0x7E0015), 2);
    EXPECT_EQ(fx_.compare_with_interpreter(0x02C630, w,
                                           [&](GameFixture &f) {
                                             fill_buffers(f);
                                             f.cpu().DB = 0x02;
                                             f.set_width(w);
                                           }),
              "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

}  // namespace
