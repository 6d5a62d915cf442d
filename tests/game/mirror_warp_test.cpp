// The native steps of the mirror warp: the start (refusal in the special
// areas, the world flip and the calls that start the wave and the white
// filter), the finish (HDMA channel 7 and its tables, the destination's music)
// and the destination's screen, palettes and sprites; against logging
// stand-in callees and the interpreter running the same instructions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/asm816.h"
#include "support/callee_log.h"
#include "support/game_fixture.h"

int bank_02_B217_M1X1(CpuState *cpu);
int MirrorWarp_FinalizeAndLoadDestination_M0X1(CpuState *cpu);
int MirrorWarp_FinalizeAndLoadDestination_M1X1(CpuState *cpu);
int MirrorWarp_LoadSpritesAndColors_M1X0(CpuState *cpu);
int MirrorWarp_LoadSpritesAndColors_M1X1(CpuState *cpu);

namespace {

using callee_log::Ret;
using callee_log::stub;
using callee_log::Writes;

const DispatchEntry kRows[] = {
    {0x02B217, {nullptr, nullptr, nullptr, bank_02_B217_M1X1}, 0},
    {0x02B260,
     {nullptr, MirrorWarp_FinalizeAndLoadDestination_M0X1, nullptr,
      MirrorWarp_FinalizeAndLoadDestination_M1X1},
     0},
    {0x02B334,
     {nullptr, nullptr, MirrorWarp_LoadSpritesAndColors_M1X0, MirrorWarp_LoadSpritesAndColors_M1X1},
     0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

constexpr uint32_t kStart = 0x02B217, kFinish = 0x02B260, kDestination = 0x02B334;

// $02:B217-$02:B25F.
const char *kStartSource = R"(
        LDA $8A
        CMP #$80
        BCC warp
        STZ $11
        STZ $B0
        STZ $0200
        RTL
warp:   LDA #$08
        STA $012C
        STA $0ABF
        LDA #$90
        STA $031F
        JSL $00FDEE
        LDA $7EF3CA
        EOR #$40
        STA $7EF3CA
        STZ $04C8
        STZ $04C9
        LDA $8A
        AND #$3F
        ORA $7EF3CA
        STA $8A
        STA $040A
        STZ $0200
        JSL $00EE78
        JSR $AB08
        INC $B0
        RTL
)";

// $02:B260-$02:B2D3.
const char *kFinishSource = R"(
        REP #$20
        LDA #$2641
        STA $4370
        LDX #$3E
        LDA #$FF00
tables: STA $1B00,X
        STA $1B40,X
        STA $1B80,X
        STA $1BC0,X
        STA $1C00,X
        STA $1C40,X
        STA $1C80,X
        DEX
        DEX
        BPL tables
        LDA #$0000
        STA $7EC007
        STA $7EC009
        SEP #$20
        JSL $00D788
        JSL $02C463
        LDA #$80
        STA $9B
        LDX $8A
        LDA $7F5B00,X
        AND #$0F
        STA $012C
        LDA $7F5B00,X
        LSR A
        LSR A
        LSR A
        LSR A
        STA $012D
        CPX #$40
        BCC end
        LDA $7EF357
        BNE end
        LDA #$04
        STA $012C
end:    LDA $11
        STA $010C
        STZ $11
        STZ $B0
        STZ $0200
        STZ $0710
        RTL
)";

// $02:B334-$02:B409.
const char *kDestinationSource = R"(
        LDA #$90
        STA $031F
        REP #$20
        LDA $84
        PHA
        LDA $86
        PHA
        LDA $88
        PHA
        LDA #$FFFF
        STA $C8
        STZ $CA
        STZ $CC
        LDX $8A
        LDA $02F88D,X
        AND #$00FF
        BEQ copy
        LDA #$0390
        STA $84
        SEC
        SBC #$0400
        AND #$0F80
        ASL A
        XBA
        STA $88
        LDA $84
        SEC
        SBC #$0010
        AND #$003E
        LSR A
        STA $86
copy:   SEP #$20
        JSR $FD37
        REP #$20
        PLA
        STA $88
        PLA
        STA $86
        PLA
        STA $84
        SEP #$20
        JSR $C692
        LDX $8A
        LDA $7EFD40,X
        STA $00
        LDA $00FD1C,X
        JSL $0ED5A8
        JSL $0ED61D
        JSL $0BFE70
        LDA $8A
        CMP #$1B
        BEQ sub_screen
        CMP #$5B
        BNE whiten
sub_screen:
        LDA #$01
        STA $1D
whiten: REP #$20
        LDX #$00
        LDA #$7FFF
rows:   STA $7EC540,X
        STA $7EC560,X
        STA $7EC580,X
        STA $7EC5A0,X
        STA $7EC5C0,X
        STA $7EC5E0,X
        INX
        INX
        CPX #$20
        BNE rows
        STA $7EC500
        LDA $8A
        CMP #$005B
        BNE sprites
        LDA #$0000
        STA $7EC500
        STA $7EC540
sprites:
        SEP #$20
        JSL $09C44E
        JSL $09C499
        JSL $07B107
        JSR $8B0C
        LDA #$14
        STA $5D
        LDA $8A
        AND #$40
        BNE done
        JSL $09AF89
done:   RTL
)";

// Call-log ids of the stand-ins.
enum : uint8_t {
  kMirrorHdma = 1,
  kWhiteFilter,
  kGfxAndScreenSize,
  kReloadSheets,
  kSongList,
  kScreenCopy,
  kPaletteSet,
  kLoadPalettes,
  kSpecialOw,
  kFixedColour,
  kSpriteReset,
  kSpriteReload,
  kItemReset,
  kTorchReset,
  kMirrorPortal
};

// The screen copy records the map position words it was handed ($1F40-$1F45),
// moves them as the real copy does, and returns with 8-bit registers; the
// palette loader records A and $00 ($1F46, $1F47).
void add_code(GameFixture &fx) {
  fx.code(kStart, kStartSource);
  fx.code(kFinish, kFinishSource);
  fx.code(kDestination, kDestinationSource);
  fx.code(0x00FDEE, stub(kMirrorHdma, Ret::Rtl));
  fx.code(0x00EE78, stub(kWhiteFilter, Ret::Rtl));
  fx.code(0x02AB08, stub(kGfxAndScreenSize, Ret::Rts));
  fx.code(0x00D788, stub(kReloadSheets, Ret::Rtl));
  fx.code(0x02C463, stub(kSongList, Ret::Rtl));
  fx.code(0x02FD37, stub(kScreenCopy, Ret::Rts,
                         "REP #$20\nLDA $84\nSTA $1F40\nLDA $86\nSTA $1F42\nLDA $88\nSTA $1F44\n"
                         "LDA #$5555\nSTA $84\nSTA $86\nSTA $88\nSEP #$30\n"));
  fx.code(0x02C692, stub(kPaletteSet, Ret::Rts));
  fx.code(0x0ED5A8, stub(kLoadPalettes, Ret::Rtl, "STA $1F46\nLDA $00\nSTA $1F47\n"));
  fx.code(0x0ED61D, stub(kSpecialOw, Ret::Rtl));
  fx.code(0x0BFE70, stub(kFixedColour, Ret::Rtl));
  fx.code(0x09C44E, stub(kSpriteReset, Ret::Rtl));
  fx.code(0x09C499, stub(kSpriteReload, Ret::Rtl));
  fx.code(0x07B107, stub(kItemReset, Ret::Rtl));
  fx.code(0x028B0C, stub(kTorchReset, Ret::Rts));
  fx.code(0x09AF89, stub(kMirrorPortal, Ret::Rtl));
}

TEST(MirrorWarpCode, AssembledLayoutMeetsTheRoutineAddresses) {
  Asm816 start(kStart);
  ASSERT_TRUE(start.assemble(kStartSource) && start.finish()) << start.error();
  EXPECT_EQ(start.label("warp"), 0x02B225u);
  EXPECT_EQ(start.pc(), kFinish);
  Asm816 finish(kFinish);
  ASSERT_TRUE(finish.assemble(kFinishSource) && finish.finish()) << finish.error();
  EXPECT_EQ(finish.label("tables"), 0x02B26Du);
  EXPECT_EQ(finish.label("end"), 0x02B2C4u);
  Asm816 destination(kDestination);
  ASSERT_TRUE(destination.assemble(kDestinationSource) && destination.finish())
      << destination.error();
  EXPECT_EQ(destination.label("copy") + 2, 0x02B376u);  // the screen copy's JSR
  EXPECT_EQ(destination.label("rows"), 0x02B3B6u);
  EXPECT_EQ(destination.label("sprites"), 0x02B3EAu);
  EXPECT_EQ(destination.pc(), 0x02B40Au);  // Overworld_Func2B follows
}

class MirrorWarp : public ::testing::Test {
 protected:
  void SetUp() override { add_code(fx_); }
  void start() { fx_.start(kRows, kRowCount); }
  GameFixture fx_;
};

// In a special area the submodule ends at once and nothing else is touched.
TEST_F(MirrorWarp, StartIsRefusedInTheSpecialAreas) {
  for (uint8_t area : {0x80, 0x81, 0xFF}) {
    SCOPED_TRACE(int(area));
    start();
    fx_.wram8(0x7E008A, area);
    fx_.wram8(0x7E0011, 0x23);
    fx_.wram8(0x7E00B0, 0x02);
    fx_.wram8(0x7E0200, 0x05);
    fx_.wram8(0x7EF3CA, 0x40);
    fx_.wram8(0x7E012C, 0xEE);
    fx_.call(kStart, kM1X1, GameFixture::Via::Jsl);
    fx_.expect_wram_changes({{0x7E0011, 0x00}, {0x7E00B0, 0x00}, {0x7E0200, 0x00}});
    EXPECT_EQ(fx_.wram8(0x7E012C), 0xEE);
  }
}

// The world byte flips and the area keeps its low six bits in the other world.
TEST_F(MirrorWarp, StartFlipsTheWorldAndMovesTheArea) {
  struct Case {
    uint8_t area, world, new_world, new_area;
  } cases[] = {{0x05, 0x00, 0x40, 0x45},
               {0x45, 0x40, 0x00, 0x05},
               {0x7F, 0x40, 0x00, 0x3F},
               {0x00, 0x00, 0x40, 0x40}};
  for (const Case &c : cases) {
    SCOPED_TRACE(int(c.area));
    start();
    fx_.wram8(0x7E008A, c.area);
    fx_.wram8(0x7EF3CA, c.world);
    fx_.wram8(0x7E0011, 0x23);
    fx_.wram8(0x7E00B0, 0x02);
    fx_.wram8(0x7E0200, 0x05);
    fx_.wram8(0x7E04C8, 0x11);
    fx_.wram8(0x7E04C9, 0x22);
    fx_.wram8(0x7E012C, 0xEE);
    Writes want;
    want.byte(0x7E0ABF, 0x08)
        .byte(0x7E031F, 0x90)
        .byte(0x7EF3CA, c.new_world)
        .byte(0x7E04C8, 0x00)
        .byte(0x7E04C9, 0x00)
        .byte(0x7E008A, c.new_area)
        .byte(0x7E040A, c.new_area)
        .byte(0x7E0200, 0x00)
        .byte(0x7E00B0, 0x03)
        .log({kMirrorHdma, kWhiteFilter, kGfxAndScreenSize});
    const auto expected = want.changes(fx_);
    fx_.call(kStart, kM1X1, GameFixture::Via::Jsl);
    fx_.expect_wram_changes(expected);
    EXPECT_EQ(fx_.wram8(0x7E012C), 0x08);
  }
}

// The seven HDMA tables get $FF00 in every word and nothing next to them
// changes; channel 7 points at $2126; the destination's song and sound.
TEST_F(MirrorWarp, FinishResetsTheTablesAndQueuesTheDestinationsMusic) {
  struct Case {
    const char *name;
    uint8_t area, song_byte, guard;
    uint8_t music, sound;
  } cases[] = {
      {"light world", 0x05, 0x37, 0x00, 0x07, 0x03},
      {"light world, last area", 0x3F, 0x92, 0x00, 0x02, 0x09},
      {"dark world without the guard", 0x45, 0x37, 0x00, 0x04, 0x03},
      {"dark world, first area", 0x40, 0xF1, 0x00, 0x04, 0x0F},
      {"dark world with the guard", 0x45, 0x37, 0x01, 0x07, 0x03},
  };
  for (const Case &c : cases) {
    for (GameWidth w : {kM0X1, kM1X1}) {
      SCOPED_TRACE(testing::Message() << c.name << " " << w);
      start();
      for (uint32_t a = 0x7E1AF0; a < 0x7E1CD0; a++) fx_.wram8(a, 0x11);
      fx_.wram16(0x7EC007, 0x1E07);
      fx_.wram16(0x7EC009, 0x0202);
      fx_.wram8(0x7E008A, c.area);
      fx_.wram8(0x7F5B00 + c.area, c.song_byte);
      fx_.wram8(0x7EF357, c.guard);
      fx_.wram8(0x7E0011, 0x23);
      fx_.wram8(0x7E00B0, 0x04);
      fx_.wram8(0x7E0200, 0x05);
      fx_.wram8(0x7E0710, 0x01);
      fx_.wram8(0x7E009B, 0xC0);
      Writes want;
      for (uint32_t table = 0x7E1B00; table < 0x7E1CC0; table += 2) want.word(table, 0xFF00);
      want.word(0x7EC007, 0x0000)
          .word(0x7EC009, 0x0000)
          .byte(0x7E009B, 0x80)
          .byte(0x7E0011, 0x00)
          .byte(0x7E00B0, 0x00)
          .byte(0x7E0200, 0x00)
          .byte(0x7E0710, 0x00)
          .log({kReloadSheets, kSongList});
      const auto expected = want.changes(fx_);
      fx_.call(kFinish, w, GameFixture::Via::Jsl);
      fx_.expect_wram_changes(expected);
      EXPECT_EQ(fx_.wram8(0x7E010C), 0x23);  // the stack page: outside the diff
      EXPECT_EQ(fx_.wram8(0x7E012C), c.music);
      EXPECT_EQ(fx_.wram8(0x7E012D), c.sound);
      EXPECT_EQ(cpu_read8(&g_cpu, 0x00, 0x4370), 0x41);
      EXPECT_EQ(cpu_read8(&g_cpu, 0x00, 0x4371), 0x26);
      EXPECT_TRUE(fx_.cpu().m) << "returns with 8-bit A";
    }
  }
}

class MirrorDestination : public MirrorWarp {
 protected:
  void SetUp() override {
    MirrorWarp::SetUp();
    fx_.rom().put_bytes(0x02F88D + 0x45, {0x01});
    fx_.rom().put_bytes(0x02F88D + 0x0105, {0x80});
    for (uint8_t area : {0x05, 0x1B, 0x45, 0x5B})
      fx_.rom().put_bytes(0x00FD1C + area, {uint8_t(area + 0x10)});
  }
  // Work RAM of a call: the caller's map position words, the second palette
  // arguments and a palette buffer of $2222 colours.
  void set_up(uint16_t area_word) {
    fx_.wram16(0x7E008A, area_word);
    fx_.wram16(0x7E0084, 0x1234);
    fx_.wram16(0x7E0086, 0x0A0C);
    fx_.wram16(0x7E0088, 0x0007);
    fx_.wram16(0x7E00C8, 0x0101);
    fx_.wram16(0x7E00CA, 0x0202);
    fx_.wram16(0x7E00CC, 0x0303);
    for (uint8_t area : {0x05, 0x1B, 0x45, 0x5B}) fx_.wram8(0x7EFD40 + area, uint8_t(area + 0x20));
    for (uint32_t a = 0x7EC500; a < 0x7EC600; a++) fx_.wram8(a, 0x22);
  }
};

// The map position words the screen copy sees, the palettes, the sub-screen
// layers, the whitened rows and the portal, by destination area.
TEST_F(MirrorDestination, DrawsTheScreenAndLoadsTheDestinationsColours) {
  struct Case {
    const char *name;
    GameWidth w;
    uint16_t area_word;
    bool fixed_position, sub_screen, black, portal;
  } cases[] = {
      {"light world", kM1X1, 0x0005, false, false, false, true},
      {"dark world, fixed position", kM1X1, 0x0045, true, false, false, false},
      {"area $1B", kM1X1, 0x001B, false, true, false, true},
      {"area $5B", kM1X1, 0x005B, false, true, true, false},
      {"16-bit index: the area word picks the position", kM1X0, 0x0105, true, false, false, true},
      {"16-bit index, light world", kM1X0, 0x0005, false, false, false, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    start();
    set_up(c.area_word);
    const uint8_t area = uint8_t(c.area_word);
    Writes want;
    want.byte(0x7E031F, 0x90)
        .word(0x7E00C8, 0xFFFF)
        .word(0x7E00CA, 0x0000)
        .word(0x7E00CC, 0x0000)
        .word(0x7E1F40, c.fixed_position ? 0x0390 : 0x1234)
        .word(0x7E1F42, c.fixed_position ? 0x0000 : 0x0A0C)
        .word(0x7E1F44, c.fixed_position ? 0x001F : 0x0007)
        .byte(0x7E0000, uint8_t(area + 0x20))
        .byte(0x7E1F46, uint8_t(area + 0x10))
        .byte(0x7E1F47, uint8_t(area + 0x20))
        .byte(0x7E005D, 0x14);
    if (c.sub_screen) want.byte(0x7E001D, 0x01);
    for (uint32_t row = 0x7EC540; row < 0x7EC600; row += 0x20)
      for (uint32_t i = 0; i < 0x20; i += 2) want.word(row + i, 0x7FFF);
    want.word(0x7EC500, c.black ? 0x0000 : 0x7FFF);
    if (c.black) want.word(0x7EC540, 0x0000);
    std::vector<uint8_t> log = {kScreenCopy,   kPaletteSet,  kLoadPalettes,
                                kSpecialOw,    kFixedColour, kSpriteReset,
                                kSpriteReload, kItemReset,   kTorchReset};
    if (c.portal) log.push_back(kMirrorPortal);
    want.log(log);
    const auto expected = want.changes(fx_);
    fx_.call(kDestination, c.w, GameFixture::Via::Jsl);
    fx_.expect_wram_changes(expected);
    EXPECT_TRUE(fx_.cpu().m && fx_.cpu().x) << "returns with 8-bit registers";
  }
}

TEST(MirrorWarpCode, NativeMatchesTheInterpreter) {
  GameFixture fx;
  add_code(fx);
  fx.rom().put_bytes(0x02F88D + 0x45, {0x01});
  fx.rom().put_bytes(0x02F88D + 0x0105, {0x80});
  fx.rom().put_bytes(0x00FD1C + 0x05, {0x15});
  fx.start(kRows, kRowCount);
  struct Run {
    uint32_t pc;
    GameWidth w;
    uint16_t area;
    uint8_t world, guard;
  } runs[] = {
      {kStart, kM1X1, 0x0085, 0x00, 0},    {kStart, kM1X1, 0x0005, 0x00, 0},
      {kStart, kM1X1, 0x0045, 0x40, 0},    {kFinish, kM1X1, 0x0005, 0x00, 0},
      {kFinish, kM0X1, 0x0045, 0x40, 0},   {kFinish, kM1X1, 0x0045, 0x40, 1},
      {kDestination, kM1X1, 0x0005, 0, 0}, {kDestination, kM1X1, 0x0045, 0, 0},
      {kDestination, kM1X1, 0x005B, 0, 0}, {kDestination, kM1X1, 0x001B, 0, 0},
      {kDestination, kM1X0, 0x0105, 0, 0}, {kDestination, kM1X0, 0x0045, 0, 0},
  };
  for (const Run &r : runs) {
    SCOPED_TRACE(testing::Message() << std::hex << r.pc << " " << r.w << " " << r.area);
    ASSERT_TRUE(fx.has_native(r.pc, r.w));
    const auto set_up = [&r](GameFixture &f) {
      f.wram16(0x7E008A, r.area);
      f.wram8(0x7EF3CA, r.world);
      f.wram8(0x7EF357, r.guard);
      f.wram8(0x7F5B00 + (r.area & 0xFF), 0x5A);
      f.wram8(0x7E0011, 0x23);
      f.wram8(0x7E00B0, 0x02);
      f.wram16(0x7E0084, 0x1234);
      f.wram16(0x7E0086, 0x0A0C);
      f.wram16(0x7E0088, 0x0007);
      f.wram8(0x7EFD40 + (r.area & 0xFF), 0x66);
      f.cpu().Y = 0x0042;
    };
    EXPECT_EQ(fx.compare_with_interpreter(r.pc, r.w, set_up, GameFixture::Via::Jsl), "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
  }
}

}  // namespace
