// The steps of the overworld's mosaic transition and of the fade back in after
// it: area palettes and sprite graphics, the palette fade set-up, the area's
// music and ambient sound, the next submodule and the brightness ramp; against
// hand-made callees and the interpreter running the same instructions.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/asm816.h"
#include "support/game_fixture.h"

int bank_02_B0F3_M1X0(CpuState *cpu);
int bank_02_B0F3_M1X1(CpuState *cpu);
int bank_02_B105_M1X0(CpuState *cpu);
int bank_02_B105_M1X1(CpuState *cpu);
int OverworldMosaicTransition_LoadSpriteGraphicsAndSetMosaic_M1X0(CpuState *cpu);
int OverworldMosaicTransition_LoadSpriteGraphicsAndSetMosaic_M1X1(CpuState *cpu);
int bank_02_B195_M1X1(CpuState *cpu);
int bank_02_B19E_M1X0(CpuState *cpu);
int bank_02_B19E_M1X1(CpuState *cpu);
int Overworld_Func22_M1X0(CpuState *cpu);
int Overworld_Func22_M1X1(CpuState *cpu);

namespace {

const DispatchEntry kRows[] = {
    {0x02B0F3, {nullptr, nullptr, bank_02_B0F3_M1X0, bank_02_B0F3_M1X1}, 0},
    {0x02B105, {nullptr, nullptr, bank_02_B105_M1X0, bank_02_B105_M1X1}, 0},
    {0x02B171,
     {nullptr, nullptr, OverworldMosaicTransition_LoadSpriteGraphicsAndSetMosaic_M1X0,
      OverworldMosaicTransition_LoadSpriteGraphicsAndSetMosaic_M1X1},
     0},
    {0x02B195, {nullptr, nullptr, nullptr, bank_02_B195_M1X1}, 0},
    {0x02B19E, {nullptr, nullptr, bank_02_B19E_M1X0, bank_02_B19E_M1X1}, 0},
    {0x02B1BB, {nullptr, nullptr, Overworld_Func22_M1X0, Overworld_Func22_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

constexpr uint32_t kPalettes = 0x02B0F3, kSongs = 0x02B105, kSpriteGfx = 0x02B171,
                   kUploadFade = 0x02B195, kSongsAfter = 0x02B19E, kBrighten = 0x02B1BB;

// $02:B0F3-$02:B104.
const char *kPalettesSource = R"(
        LDX $8A
        LDA $7EFD40,X
        STA $00
        LDA $00FD1C,X
        JSL $0ED5A8
        BRA $B171
)";

// $02:B105-$02:B14F.
const char *kSongsSource = R"(
        LDA $0130
        STA $0133
        LDA $8A
        CMP #$80
        BEQ submodule
        CMP #$2A
        BEQ submodule
        LDX $8A
        LDA $7F5B00,X
        LSR A
        LSR A
        LSR A
        LSR A
        BNE ambient
        LDA #$05
ambient:
        STA $012D
        LDA $7F5B00,X
        AND #$0F
        CMP $0130
        BEQ submodule
        STA $012C
submodule:
        STZ $11
        LDA #$08
        STA $11
        STZ $B0
        LDA $10
        CMP #$0B
        BNE done
        LDA #$09
        STA $10
        LDA #$1F
        STA $11
        LDA #$0C
        STA $069A
done:   RTS
)";

// $02:B171-$02:B1C7.
const char *kLaterStepsSource = R"(
        JSL $00E031
        LDA #$0F
        STA $13
        LDA #$80
        STA $9B
        LDA $7EC00B
        DEC A
        STA $7EC007
        LDA #$00
        STA $7EC00B
        LDA #$02
        STA $7EC009
        INC $B0
        RTS
upload_fade:
        JSL $00DEFF
        JSL $00E914
        RTS
songs_after:
        LDA $8A
        CMP #$80
        BCS after_submodule
        LDA #$02
        STA $012C
        LDA $8A
        AND #$3F
        BNE after_submodule
        LDA #$05
        STA $012C
after_submodule:
        LDA #$08
        STA $11
        STZ $B0
        RTS
brighten:
        INC $13
        LDA $13
        CMP #$0F
        BNE bright_done
        STZ $11
        STZ $B0
bright_done:
        RTS
)";

// Stand-ins: the palette loader records A and $00 and counts its calls; the
// sprite-graphics loader, the incremental upload and the fade step count
// theirs.
void add_code(GameFixture &fx) {
  fx.code(kPalettes, kPalettesSource);
  fx.code(kSongs, kSongsSource);
  fx.code(kSpriteGfx, kLaterStepsSource);
  fx.code(0x0ED5A8, "STA $1F10\nLDA $00\nSTA $1F11\nINC $1F12\nRTL");
  fx.code(0x00E031, "INC $1F13\nRTL");
  fx.code(0x00DEFF, "INC $1F14\nRTL");
  fx.code(0x00E914, "INC $1F15\nRTL");
}

using Changes = std::vector<std::pair<uint32_t, uint8_t>>;

TEST(MosaicStepsCode, AssembledLayoutMeetsTheRoutineAddresses) {
  Asm816 palettes(kPalettes);
  ASSERT_TRUE(palettes.assemble(kPalettesSource) && palettes.finish()) << palettes.error();
  EXPECT_EQ(palettes.pc(), kSongs);
  Asm816 songs(kSongs);
  ASSERT_TRUE(songs.assemble(kSongsSource) && songs.finish()) << songs.error();
  EXPECT_EQ(songs.label("ambient"), 0x02B123u);
  EXPECT_EQ(songs.label("submodule"), 0x02B134u);
  EXPECT_EQ(songs.label("done"), 0x02B14Fu);
  EXPECT_EQ(songs.pc(), 0x02B150u);  // Overworld_Func1C follows
  Asm816 later(kSpriteGfx);
  ASSERT_TRUE(later.assemble(kLaterStepsSource) && later.finish()) << later.error();
  EXPECT_EQ(later.label("upload_fade"), kUploadFade);
  EXPECT_EQ(later.label("songs_after"), kSongsAfter);
  EXPECT_EQ(later.label("after_submodule"), 0x02B1B4u);
  EXPECT_EQ(later.label("brighten"), kBrighten);
  EXPECT_EQ(later.pc(), 0x02B1C8u);  // Overworld_Func18 follows
}

class MosaicSteps : public ::testing::Test {
 protected:
  void SetUp() override {
    add_code(fx_);
    fx_.rom().put_bytes(0x00FD1C + 0x2C, {0x44});
    fx_.rom().put_bytes(0x00FD1C + 0x12C, {0x55});
  }
  void start() { fx_.start(kRows, kRowCount); }
  GameFixture fx_;
};

// The palette arguments come from the area's entries of the two tables; with
// 16-bit X the whole word $8A-$8B indexes them. The sprite-graphics step
// follows in the same call.
TEST_F(MosaicSteps, AreaPalettesThenSpriteGraphicsAndFadeSetUp) {
  struct Case {
    GameWidth w;
    uint16_t area;
    uint8_t first;
  } cases[] = {{kM1X1, 0x012C, 0x44}, {kM1X0, 0x012C, 0x55}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.w);
    start();
    fx_.wram16(0x7E008A, c.area);
    fx_.wram8(0x7EFD40 + 0x2C, 0x33);
    fx_.wram8(0x7EFD40 + 0x12C, 0x66);
    fx_.wram8(0x7EC00B, 0x1F);
    fx_.wram8(0x7E00B0, 0x02);
    fx_.call(kPalettes, c.w);
    const uint8_t second = c.w == kM1X0 ? 0x66 : 0x33;
    fx_.expect_wram_changes({{0x7E0000, second},
                             {0x7E1F10, c.first},
                             {0x7E1F11, second},
                             {0x7E1F12, 0x01},
                             {0x7E1F13, 0x01},
                             {0x7E0013, 0x0F},
                             {0x7E009B, 0x80},
                             {0x7EC007, 0x1E},
                             {0x7EC009, 0x02},
                             {0x7EC00B, 0x00},
                             {0x7E00B0, 0x03}});
  }
}

// A fade counter of 0 primes the step as $FF (a byte decrement).
TEST_F(MosaicSteps, AZeroFadeCounterPrimesTheStepAsFF) {
  for (GameWidth w : {kM1X0, kM1X1}) {
    start();
    fx_.call(kSpriteGfx, w);
    fx_.expect_wram_changes({{0x7E1F13, 0x01},
                             {0x7E0013, 0x0F},
                             {0x7E009B, 0x80},
                             {0x7EC007, 0xFF},
                             {0x7EC009, 0x02},
                             {0x7E00B0, 0x01}});
  }
}

TEST_F(MosaicSteps, TheUploadStepRunsTheUploadAndTheFadeOnce) {
  start();
  fx_.call(kUploadFade, kM1X1);
  fx_.expect_wram_changes({{0x7E1F14, 0x01}, {0x7E1F15, 0x01}});
}

// The area's music and ambient sound, then the next submodule.
TEST_F(MosaicSteps, SongsAndSubmoduleOfTheNewArea) {
  struct Case {
    const char *name;
    uint8_t area, song_byte, playing, module;
    int ambient, music;  // -1: not written
  } cases[] = {
      {"song and ambient", 0x05, 0x37, 0x02, 0x09, 0x03, 0x07},
      {"no ambient: 5", 0x05, 0x07, 0x02, 0x09, 0x05, 0x07},
      {"the song already plays", 0x05, 0x32, 0x02, 0x09, 0x03, -1},
      {"area $80: neither", 0x80, 0x37, 0x02, 0x09, -1, -1},
      {"area $2A: neither", 0x2A, 0x37, 0x02, 0x09, -1, -1},
      {"module $0B", 0x05, 0x37, 0x02, 0x0B, 0x03, 0x07},
  };
  for (const Case &c : cases) {
    for (GameWidth w : {kM1X0, kM1X1}) {
      SCOPED_TRACE(testing::Message() << c.name << " " << w);
      start();
      fx_.wram8(0x7E0010, c.module);
      fx_.wram8(0x7E0011, 0x1C);
      fx_.wram8(0x7E00B0, 0x04);
      fx_.wram8(0x7E008A, c.area);
      fx_.wram8(0x7F5B00 + c.area, c.song_byte);
      fx_.wram8(0x7E0130, c.playing);
      // The sound bytes lie in the stack page, which the diff leaves out.
      fx_.wram8(0x7E012C, 0xEE);
      fx_.wram8(0x7E012D, 0xEE);
      fx_.call(kSongs, w);
      Changes want = {{0x7E00B0, 0x00}};
      if (c.module == 0x0B) {
        want.push_back({0x7E0010, 0x09});
        want.push_back({0x7E0011, 0x1F});
        want.push_back({0x7E069A, 0x0C});
      } else {
        want.push_back({0x7E0011, 0x08});
      }
      fx_.expect_wram_changes(want);
      EXPECT_EQ(fx_.wram8(0x7E0133), c.playing);
      EXPECT_EQ(fx_.wram8(0x7E012D), c.ambient >= 0 ? c.ambient : 0xEE);
      EXPECT_EQ(fx_.wram8(0x7E012C), c.music >= 0 ? c.music : 0xEE);
    }
  }
}

// With 16-bit X the song table is read at the word $8A-$8B; the area tests
// use its low byte.
TEST_F(MosaicSteps, SixteenBitIndexReadsTheSongTableAtTheAreaWord) {
  start();
  fx_.wram16(0x7E008A, 0x0105);
  fx_.wram8(0x7F5B05, 0x11);
  fx_.wram8(0x7F5C05, 0x46);
  fx_.call(kSongs, kM1X0);
  fx_.expect_wram_changes({{0x7E0011, 0x08}});
  EXPECT_EQ(fx_.wram8(0x7E012D), 0x04);
  EXPECT_EQ(fx_.wram8(0x7E012C), 0x06);
}

TEST_F(MosaicSteps, SongAfterTheFadeOutsideTheSpecialAreas) {
  struct Case {
    uint8_t area;
    int music;
  } cases[] = {{0x81, -1}, {0x80, -1}, {0x40, 0x05}, {0x00, 0x05}, {0x41, 0x02}, {0x7F, 0x02}};
  for (const Case &c : cases) {
    for (GameWidth w : {kM1X0, kM1X1}) {
      SCOPED_TRACE(testing::Message() << int(c.area) << " " << w);
      start();
      fx_.wram8(0x7E008A, c.area);
      fx_.wram8(0x7E00B0, 0x07);
      fx_.wram8(0x7E012C, 0xEE);
      fx_.call(kSongsAfter, w);
      fx_.expect_wram_changes({{0x7E0011, 0x08}, {0x7E00B0, 0x00}});
      EXPECT_EQ(fx_.wram8(0x7E012C), c.music >= 0 ? c.music : 0xEE);
    }
  }
}

// The brightness ends the submodule only on the call that makes it exactly $0F.
TEST_F(MosaicSteps, BrighteningEndsTheSubmoduleAtExactlyF) {
  struct Case {
    uint8_t before;
    bool ends;
  } cases[] = {{0x0E, true}, {0x0F, false}, {0x00, false}, {0xFF, false}};
  for (const Case &c : cases) {
    for (GameWidth w : {kM1X0, kM1X1}) {
      SCOPED_TRACE(testing::Message() << int(c.before) << " " << w);
      start();
      fx_.wram8(0x7E0011, 0x22);
      fx_.wram8(0x7E00B0, 0x01);
      fx_.wram8(0x7E0013, c.before);
      fx_.call(kBrighten, w);
      Changes want = {{0x7E0013, uint8_t(c.before + 1)}};
      if (c.ends) {
        want.push_back({0x7E0011, 0x00});
        want.push_back({0x7E00B0, 0x00});
      }
      fx_.expect_wram_changes(want);
    }
  }
}

TEST(MosaicStepsCode, NativeMatchesTheInterpreter) {
  GameFixture fx;
  add_code(fx);
  fx.rom().put_bytes(0x00FD1C + 0x2C, {0x44});
  fx.start(kRows, kRowCount);
  struct Run {
    uint32_t pc;
    GameWidth w;
    uint16_t area;
    uint8_t song_byte, module, c00b, brightness;
  } runs[] = {
      {kPalettes, kM1X1, 0x002C, 0, 9, 0x00, 0},    {kPalettes, kM1X0, 0x032C, 0, 9, 0x1F, 0},
      {kSongs, kM1X1, 0x0005, 0x37, 9, 0, 0},       {kSongs, kM1X1, 0x0005, 0x02, 0x0B, 0, 0},
      {kSongs, kM1X1, 0x002A, 0x37, 9, 0, 0},       {kSongs, kM1X0, 0x15F0, 0x00, 9, 0, 0},
      {kSpriteGfx, kM1X0, 0, 0, 9, 0x10, 0},        {kUploadFade, kM1X1, 0, 0, 9, 0, 0},
      {kSongsAfter, kM1X1, 0x0040, 0, 9, 0, 0},     {kSongsAfter, kM1X0, 0x0081, 0, 9, 0, 0},
      {kSongsAfter, kM1X1, 0x0013, 0, 9, 0, 0},     {kBrighten, kM1X1, 0, 0, 9, 0, 0x0E},
      {kBrighten, kM1X0, 0, 0, 9, 0, 0x05},
  };
  for (const Run &r : runs) {
    SCOPED_TRACE(testing::Message() << std::hex << r.pc << " " << r.w << " " << r.area);
    const auto set_up = [&r](GameFixture &f) {
      f.wram8(0x7E0010, r.module);
      f.wram8(0x7E0011, 0x1C);
      f.wram16(0x7E008A, r.area);
      f.wram8(0x7F5B00 + r.area, uint8_t(r.song_byte ^ 0x21));
      f.wram8(0x7F5B00 + (r.area & 0xFF), r.song_byte);
      f.wram8(0x7E0130, 0x02);
      f.wram8(0x7EC00B, r.c00b);
      f.wram8(0x7E0013, r.brightness);
      f.wram8(0x7EFD40 + 0x2C, 0x33);
      f.wram8(0x7F006C, 0x77);  // $7E:FD40 + $032C carries into bank $7F
      f.wram8(0x7E0048, 0x88);  // $00:FD1C + $032C is $01:0048, work RAM
      f.cpu().A = 0xBEEF;
      f.cpu().Y = 0x0042;
    };
    EXPECT_EQ(fx.compare_with_interpreter(r.pc, r.w, set_up), "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
  }
}

}  // namespace
