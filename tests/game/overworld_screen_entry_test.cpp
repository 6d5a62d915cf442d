// The walk onto a new overworld screen, the timed walk back to the overworld
// module, the mosaic steps, the per-area song list and the intro's background
// settings; against stand-in callees and the interpreter running the same
// instructions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/asm816.h"
#include "support/callee_log.h"
#include "support/game_fixture.h"

int Overworld_FinalizeEntryOntoScreen_M1X1(CpuState *cpu);
int Overworld_Func1F_M1X1(CpuState *cpu);
int ConditionalMosaicControl_M1X0(CpuState *cpu);
int ConditionalMosaicControl_M1X1(CpuState *cpu);
int Overworld_ResetMosaic_alwaysIncrease_M1X0(CpuState *cpu);
int Overworld_ResetMosaic_alwaysIncrease_M1X1(CpuState *cpu);
int bank_02_C2F6_M1X0(CpuState *cpu);
int bank_02_C2F6_M1X1(CpuState *cpu);
int Overworld_SetSongList_M1X0(CpuState *cpu);
int Overworld_SetSongList_M1X1(CpuState *cpu);
int Intro_InitializeBackgroundSettings_M1X0(CpuState *cpu);
int Intro_InitializeBackgroundSettings_M1X1(CpuState *cpu);

namespace {

const DispatchEntry kRows[] = {
    {0x02C242, {nullptr, nullptr, nullptr, Overworld_FinalizeEntryOntoScreen_M1X1}, 0},
    {0x02C2A4, {nullptr, nullptr, nullptr, Overworld_Func1F_M1X1}, 0},
    {0x02C2E4, {nullptr, nullptr, ConditionalMosaicControl_M1X0, ConditionalMosaicControl_M1X1}, 0},
    {0x02C2EB,
     {nullptr, nullptr, Overworld_ResetMosaic_alwaysIncrease_M1X0,
      Overworld_ResetMosaic_alwaysIncrease_M1X1},
     0},
    {0x02C2F6, {nullptr, nullptr, bank_02_C2F6_M1X0, bank_02_C2F6_M1X1}, 0},
    {0x02C463, {nullptr, nullptr, Overworld_SetSongList_M1X0, Overworld_SetSongList_M1X1}, 0},
    {0x02C500,
     {nullptr, nullptr, Intro_InitializeBackgroundSettings_M1X0,
      Intro_InitializeBackgroundSettings_M1X1},
     0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

constexpr uint32_t kFinalize = 0x02C242, kFunc1F = 0x02C2A4, kMosaic = 0x02C2E4,
                   kRaise = 0x02C2EB, kModes = 0x02C2F6, kSongs = 0x02C463, kIntro = 0x02C500;

// $02:C242-$02:C302.
const char *kEntrySource = R"(
finalize: JSL $07E6A6
        LDA $069C
        LSR A
        LDA #$02
        BCS fstep
        LDA #$FE
fstep:  STA $00
        LDA $069C
        AND #$02
        TAX
        LDA $20,X
        CLC
        ADC $00
        STA $20,X
        LDA #$00
        BIT $00
        BPL fhigh
        DEC A
fhigh:  ADC $21,X
        STA $21,X
        LDA $20,X
        AND #$FE
        LDX $069C
        CMP $02C23E,X
        BNE fcamera
        STZ $11
        STZ $B0
        LDX $8A
        LDA $7F5B00,X
        LSR A
        LSR A
        LSR A
        LSR A
        STA $012D
        LDA $0130
        CMP #$F1
        BNE fcamera
        LDA $7F5B00,X
        AND #$0F
        STA $012C
fcamera: JSR $BB90
        LDA $0416
        BEQ fdone
        JSR $F273
fdone:  RTS
func1f: JSL $07E6A6
        LDA $069C
        LSR A
        LDA #$01
        BCS wstep
        LDA #$FF
wstep:  STA $00
        LDA $069C
        AND #$02
        TAX
        LDA $20,X
        CLC
        ADC $00
        STA $20,X
        LDA #$00
        BIT $00
        BPL whigh
        DEC A
whigh:  ADC $21,X
        STA $21,X
        TXA
        LSR A
        TAX
        LDA $00
        STA $30,X
        DEC $069A
        BNE wcamera
        LDA #$09
        STA $10
        STZ $11
        STZ $B0
wcamera: JSR $BB90
        RTS
mosaic: LDA $7EC007
        LSR A
        BCC modes
raise:  LDA $7EC011
        CLC
        ADC #$10
        STA $7EC011
modes:  LDA #$09
        STA $94
        LDA $7EC011
        ORA #$07
        STA $95
        RTS
)";

// $02:C463-$02:C4BF.
const char *kSongsSource = R"(
        PHB
        PHK
        PLB
        REP #$10
        LDA #$02
        STA $00
        LDX #$0000
        LDY #$00C0
        LDA $7EF3C5
        CMP #$03
        BCS copy
        LDY #$0080
        LDA $7EF359
        CMP #$02
        BCS copy
        LDA #$05
        STA $00
        LDY #$0040
        LDA $7EF3C5
        CMP #$02
        BEQ copy
        LDY #$0000
copy:   LDA $C303,Y
        STA $7F5B00,X
        INY
        INX
        CPX #$0040
        BNE copy
        LDY #$0000
copy2:  LDA $C403,Y
        STA $7F5B00,X
        INY
        INX
        CPX #$00A0
        BNE copy2
        LDA $00
        STA $7F5B80
        SEP #$10
        PLB
        RTL
)";

// $02:C500-$02:C530.
const char *kIntroSource = R"(
        STZ $2133
        LDA #$09
        STA $94
        STZ $95
        LDA #$13
        STA $2107
        LDA #$03
        STA $2108
        LDA #$63
        STA $2109
        LDA #$22
        STA $210B
        LDA #$07
        STA $210C
        LDA #$20
        STA $9A
        STA $9C
        LDA #$40
        STA $9D
        LDA #$80
        STA $9E
        RTS
)";

constexpr uint8_t kAnimId = 1, kCameraId = 2, kStripeId = 3;
constexpr uint8_t kEntryPoint[4] = {0x10, 0xE8, 0x06, 0xFA};  // invented, bit 0 ignored

void add_code(GameFixture &fx) {
  fx.code(kFinalize, kEntrySource);
  fx.code(kSongs, kSongsSource);
  fx.code(kIntro, kIntroSource);
  fx.rom().put_bytes(0x02C23E, {kEntryPoint[0], kEntryPoint[1], kEntryPoint[2], kEntryPoint[3]});
  // Song sets: set s, area a holds $10 * s + a (low 6 bits); upper areas $C0 + a.
  std::vector<uint8_t> sets;
  for (int s = 0; s < 4; s++)
    for (int a = 0; a < 64; a++) sets.push_back(uint8_t(0x10 * s + a));
  fx.rom().put_bytes(0x02C303, sets);
  std::vector<uint8_t> upper;
  for (int a = 0; a < 96; a++) upper.push_back(uint8_t(0xC0 + a));
  fx.rom().put_bytes(0x02C403, upper);
  fx.code(0x07E6A6, callee_log::stub(kAnimId, callee_log::Ret::Rtl));
  fx.code(0x02BB90, callee_log::stub(kCameraId, callee_log::Ret::Rts));
  fx.code(0x02F273, callee_log::stub(kStripeId, callee_log::Ret::Rts));
}

class ScreenEntry : public ::testing::Test {
 protected:
  void SetUp() override {
    add_code(fx_);
    fx_.start(kRows, kRowCount);
  }
  void restart() { fx_.start(kRows, kRowCount); }
  GameFixture fx_;
};

}  // namespace

TEST(ScreenEntryCode, AssembledLayoutMeetsTheRoutineAddresses) {
  Asm816 a(kFinalize);
  ASSERT_TRUE(a.assemble(kEntrySource) && a.finish()) << a.error();
  EXPECT_EQ(a.label("fcamera"), 0x02C298u);
  EXPECT_EQ(a.label("func1f"), kFunc1F);
  EXPECT_EQ(a.label("wcamera"), 0x02C2E0u);
  EXPECT_EQ(a.label("mosaic"), kMosaic);
  EXPECT_EQ(a.label("raise"), kRaise);
  EXPECT_EQ(a.label("modes"), kModes);
  EXPECT_EQ(a.pc(), 0x02C303u);  // the song sets follow
  Asm816 songs(kSongs);
  ASSERT_TRUE(songs.assemble(kSongsSource) && songs.finish()) << songs.error();
  EXPECT_LE(songs.pc(), kIntro);
  Asm816 intro(kIntro);
  ASSERT_TRUE(intro.assemble(kIntroSource) && intro.finish()) << intro.error();
  EXPECT_LE(intro.pc(), 0x02C533u);
}

// Two pixels a frame on the axis of the direction, the high byte carried;
// the entry ends on the first frame whose low byte (bit 0 ignored) meets the
// entry point, without looking at the high byte.
TEST_F(ScreenEntry, WalkOntoTheScreen) {
  struct Case {
    uint8_t dir;
    uint16_t start, moved;
    bool ends;
  } cases[] = {
      {0, 0x0112, 0x0110, true},  {0, 0x0100, 0x00FE, false}, {1, 0x02E6, 0x02E8, true},
      {1, 0x02E7, 0x02E9, true},  {2, 0x0508, 0x0506, true},  {3, 0x00FE, 0x0100, false},
      {3, 0x07F8, 0x07FA, true},  {0, 0x0812, 0x0810, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "dir " << int(c.dir) << " start " << c.start);
    restart();
    const uint32_t axis = (c.dir & 2) ? 0x7E0022 : 0x7E0020;
    const uint32_t other = (c.dir & 2) ? 0x7E0020 : 0x7E0022;
    fx_.wram8(0x7E069C, c.dir);
    fx_.wram16(axis, c.start);
    fx_.wram16(other, 0x4321);
    fx_.wram8(0x7E0011, 0x07);
    fx_.wram8(0x7E00B0, 0x02);
    fx_.wram8(0x7E008A, 0x05);
    fx_.wram8(0x7F5B05, 0x3A);
    fx_.wram8(0x7E0130, 0xF1);
    callee_log::Writes x;
    x.word(axis, c.moved).byte(0x7E0000, (c.dir & 1) ? 0x02 : 0xFE).log({kAnimId, kCameraId});
    if (c.ends) x.byte(0x7E0011, 0).byte(0x7E00B0, 0);
    const auto expected = x.changes(fx_);
    fx_.call(kFinalize, kM1X1);
    fx_.expect_wram_changes(expected);
    // The sound bytes lie in the page the diff leaves out.
    EXPECT_EQ(fx_.wram8(0x7E012D), c.ends ? 0x03 : 0x00);
    EXPECT_EQ(fx_.wram8(0x7E012C), c.ends ? 0x0A : 0x00);
  }
}

// Without a fade-out only the ambient sound is queued, also a zero one; a due
// map stripe is built after the camera moved.
TEST_F(ScreenEntry, EndWithoutFadeAndStripe) {
  fx_.wram8(0x7E069C, 1);
  fx_.wram16(0x7E0020, 0x00E6);
  fx_.wram8(0x7E008A, 0x40);
  fx_.wram8(0x7F5B40, 0x0C);
  fx_.wram8(0x7E012D, 0x55);
  fx_.wram8(0x7E012C, 0x66);
  fx_.wram8(0x7E0130, 0x05);
  fx_.wram8(0x7E0416, 0x02);
  fx_.call(kFinalize, kM1X1);
  EXPECT_EQ(fx_.wram8(0x7E012D), 0x00);
  EXPECT_EQ(fx_.wram8(0x7E012C), 0x66);
  EXPECT_EQ(callee_log::logged(fx_), (std::vector<uint8_t>{kAnimId, kCameraId, kStripeId}));
}

// One pixel a frame with the step recorded on the walking axis only; the
// module switch when the counter reaches 0, and a counter of 0 wrapping to $FF.
TEST_F(ScreenEntry, TimedWalkBackToTheOverworld) {
  struct Case {
    uint8_t dir, counter;
    uint16_t start, moved;
  } cases[] = {
      {0, 0x01, 0x0100, 0x00FF}, {1, 0x05, 0x01FF, 0x0200}, {2, 0x00, 0x0000, 0xFFFF},
      {3, 0x01, 0x0234, 0x0235},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "dir " << int(c.dir));
    restart();
    const bool horizontal = c.dir & 2;
    fx_.wram8(0x7E069C, c.dir);
    fx_.wram8(0x7E069A, c.counter);
    fx_.wram16(horizontal ? 0x7E0022 : 0x7E0020, c.start);
    fx_.wram8(0x7E0010, 0x0B);
    fx_.wram8(0x7E0011, 0x2F);
    fx_.wram8(0x7E00B0, 0x01);
    const uint8_t s = (c.dir & 1) ? 0x01 : 0xFF;
    callee_log::Writes x;
    x.word(horizontal ? 0x7E0022 : 0x7E0020, c.moved).byte(0x7E0000, s);
    x.byte(horizontal ? 0x7E0031 : 0x7E0030, s).byte(0x7E069A, uint8_t(c.counter - 1));
    if (c.counter == 1) x.byte(0x7E0010, 0x09).byte(0x7E0011, 0).byte(0x7E00B0, 0);
    x.log({kAnimId, kCameraId});
    const auto expected = x.changes(fx_);
    fx_.call(kFunc1F, kM1X1);
    fx_.expect_wram_changes(expected);
  }
}

// The mosaic steps: the conditional one raises only with bit 0 of the filter
// step set; the level wraps from $F0; every call sets both mirrors.
TEST_F(ScreenEntry, MosaicSteps) {
  struct Case {
    uint32_t pc;
    uint8_t filter, level, new_level;
  } cases[] = {
      {kMosaic, 0x00, 0x30, 0x30}, {kMosaic, 0x01, 0x30, 0x40}, {kMosaic, 0x02, 0x50, 0x50},
      {kMosaic, 0x03, 0xF0, 0x00}, {kRaise, 0x00, 0x70, 0x80},  {kRaise, 0x00, 0xF0, 0x00},
      {kModes, 0x01, 0xA0, 0xA0},
  };
  for (GameWidth w : {kM1X1, kM1X0})
    for (const Case &c : cases) {
      SCOPED_TRACE(testing::Message() << std::hex << c.pc << " filter " << int(c.filter)
                                      << " level " << int(c.level) << " w " << w);
      restart();
      fx_.wram8(0x7EC007, c.filter);
      fx_.wram8(0x7EC011, c.level);
      callee_log::Writes x;
      x.byte(0x7EC011, c.new_level).byte(0x7E0094, 0x09).byte(0x7E0095, c.new_level | 0x07);
      const auto expected = x.changes(fx_);
      fx_.call(c.pc, w);
      fx_.expect_wram_changes(expected);
    }
}

// The song list by story progress and sword level; area $80 gets the stage's
// value, areas $A0 and above are not written; the index returns 8-bit.
TEST_F(ScreenEntry, SongListByStage) {
  struct Case {
    uint8_t story, sword, set, area80;
  } cases[] = {
      {3, 0, 3, 2}, {7, 4, 3, 2}, {2, 2, 2, 2}, {0, 3, 2, 2},
      {2, 1, 1, 5}, {1, 1, 0, 5}, {0, 0, 0, 5},
  };
  for (GameWidth w : {kM1X1, kM1X0})
    for (const Case &c : cases) {
      SCOPED_TRACE(testing::Message() << "story " << int(c.story) << " sword " << int(c.sword));
      restart();
      fx_.wram8(0x7EF3C5, c.story);
      fx_.wram8(0x7EF359, c.sword);
      fx_.wram8(0x7F5BA0, 0x99);
      fx_.call(kSongs, w, GameFixture::Via::Jsl);
      for (int a = 0; a < 0x40; a++) ASSERT_EQ(fx_.wram8(0x7F5B00 + a), 0x10 * c.set + a) << a;
      for (int a = 0x40; a < 0xA0; a++) {
        if (a == 0x80) continue;
        ASSERT_EQ(fx_.wram8(0x7F5B00 + a), uint8_t(0xC0 + a - 0x40)) << a;
      }
      EXPECT_EQ(fx_.wram8(0x7F5B80), c.area80);
      EXPECT_EQ(fx_.wram8(0x7F5BA0), 0x99);
      EXPECT_EQ(fx_.wram8(0x7E0000), c.area80);
      EXPECT_EQ(fx_.cpu().x, 1);
    }
}

// The intro's registers in order, and its mirrors.
TEST_F(ScreenEntry, IntroBackgroundSettings) {
  for (GameWidth w : {kM1X1, kM1X0}) {
    restart();
    fx_.cpu().DB = 0x00;
    fx_.call(kIntro, w);
    std::vector<std::pair<uint16_t, uint8_t>> regs;
    for (const auto &pw : fx_.ppu_writes()) regs.emplace_back(pw.reg, pw.value);
    const std::vector<std::pair<uint16_t, uint8_t>> want = {
        {0x2133, 0x00}, {0x2107, 0x13}, {0x2108, 0x03}, {0x2109, 0x63}, {0x210B, 0x22},
        {0x210C, 0x07}};
    EXPECT_EQ(regs, want);
    fx_.expect_wram_changes({{0x7E0094, 0x09}, {0x7E009A, 0x20}, {0x7E009C, 0x20},
                             {0x7E009D, 0x40}, {0x7E009E, 0x80}});
  }
}

// Native against the interpreter for every routine and width.
TEST(ScreenEntryCode, NativeMatchesTheInterpreter) {
  GameFixture fx;
  add_code(fx);
  fx.start(kRows, kRowCount);
  for (uint8_t dir = 0; dir < 4; dir++)
    for (uint16_t start : {0x0011, 0x00FF, 0x0100, 0x05E8}) {
      SCOPED_TRACE(testing::Message() << "dir " << int(dir) << " start " << start);
      const auto set_up = [dir, start](GameFixture &f) {
        f.wram8(0x7E069C, dir);
        f.wram16(0x7E0020, start);
        f.wram16(0x7E0022, uint16_t(start + 0xF4));
        f.wram8(0x7E069A, uint8_t(start));
        f.wram8(0x7E008A, 0x12);
        f.wram8(0x7F5B12, 0x47);
        f.wram8(0x7E0130, start == 0x0011 ? 0xF1 : 0x00);
        f.wram8(0x7E0416, uint8_t(start >> 8));
      };
      EXPECT_EQ(fx.compare_with_interpreter(kFinalize, kM1X1, set_up), "");
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
      EXPECT_EQ(fx.compare_with_interpreter(kFunc1F, kM1X1, set_up), "");
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
    }
  for (GameWidth w : {kM1X1, kM1X0}) {
    for (uint32_t pc : {kMosaic, kRaise, kModes})
      for (uint8_t filter : {0x00, 0x01}) {
        const auto set_up = [filter](GameFixture &f) {
          f.wram8(0x7EC007, filter);
          f.wram8(0x7EC011, 0xE0);
        };
        EXPECT_EQ(fx.compare_with_interpreter(pc, w, set_up), "");
        EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
      }
    for (uint8_t story : {0, 2, 3})
      for (uint8_t sword : {1, 2}) {
        const auto set_up = [story, sword](GameFixture &f) {
          f.wram8(0x7EF3C5, story);
          f.wram8(0x7EF359, sword);
        };
        EXPECT_EQ(fx.compare_with_interpreter(kSongs, w, set_up, GameFixture::Via::Jsl), "");
        EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
      }
    EXPECT_EQ(fx.compare_with_interpreter(kIntro, w, [](GameFixture &f) { f.cpu().DB = 0; }), "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
  }
}
