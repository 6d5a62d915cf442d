// The intro's screen set-up, the overworld song reload and the check and repair
// of the save slots.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "hw/ppu.h"
#include "runtime/revoze_toolkit.h"
#include "runtime/vexal.h"
#include "support/asm816.h"
#include "support/game_fixture.h"

int Intro_SetupScreen_M1X1(CpuState *);
int Intro_ValidateSram_M0X0(CpuState *);
int Intro_ValidateSram_M0X1(CpuState *);
int Intro_ValidateSram_M1X0(CpuState *);
int Intro_ValidateSram_M1X1(CpuState *);
int Intro_LoadTextPointersAndPalettes_M1X0(CpuState *);
int Intro_LoadTextPointersAndPalettes_M1X1(CpuState *);
int LoadOWMusicIfNeeded_M1X0(CpuState *);
int LoadOWMusicIfNeeded_M1X1(CpuState *);

namespace {

const DispatchEntry kRows[] = {
    {0x028000, {nullptr, nullptr, nullptr, Intro_SetupScreen_M1X1}, 0},
    {0x028054,
     {Intro_ValidateSram_M0X0, Intro_ValidateSram_M0X1, Intro_ValidateSram_M1X0,
      Intro_ValidateSram_M1X1},
     0},
    {0x028116,
     {nullptr, nullptr, Intro_LoadTextPointersAndPalettes_M1X0,
      Intro_LoadTextPointersAndPalettes_M1X1},
     0},
    {0x02854C, {nullptr, nullptr, LoadOWMusicIfNeeded_M1X0, LoadOWMusicIfNeeded_M1X1}, 0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

const char *kSetupScreenSource = R"(
        LDA #$80
        STA $0710
        JSL $00893D
        LDA #$10
        STA $1C
        STZ $1D
        JSR $C500
        LDA #$20
        STA $99
        LDA #$02
        STA $2101
        LDA #$14
        STA $0AAA
        JSL $00E3FA
        STZ $0AAA
        JSR $854C
        REP #$20
        LDX #$80
        STX $2115
        LDA #$27F0
        STA $2116
        LDX #$20
        LDA #$7FFF
white:  STZ $2118
        STA $7EC620,X
        DEX
        DEX
        BPL white
        LDA #$1FFE
        STA $C8
        LDA #$1BFE
        STA $CA
        SEP #$20
rtl:    RTL
)";

const char *kSongReloadSource = R"(
        LDA $0136
        BEQ done
        SEI
        STZ $4200
        STZ $420C
        STZ $0136
        LDA #$FF
        STA $2140
        JSL $008913
        LDA #$81
        STA $4200
done:   RTS
)";

const char *kTextAndPalettesSource = "JSL $0ED3EB\nJSR $C5B2\nRTL";

void add_intro_code(GameFixture &fx) {
  fx.code(0x028000, kSetupScreenSource);
  fx.code(0x02854C, kSongReloadSource);
  fx.code(0x028116, kTextAndPalettesSource);
  fx.code(0x00893D, "LDA #$80\nSTA $2100\nRTL");  // forced blank
  fx.code(0x02C500, "INC $1F90\nRTS");            // background settings
  fx.code(0x00E3FA, "LDA $0AAA\nSTA $1F91\nRTL");  // the half slot it was asked for
  fx.code(0x008913, "INC $1F92\nRTL");            // the overworld song bank
  fx.code(0x0ED3EB, "INC $1F93\nRTL");            // message pointers
  fx.code(0x02C5B2, "INC $1F94\nRTS");            // overworld palettes
}

TEST(IntroSetupScreen, InstructionsFitTheRoutinesAddresses) {
  for (auto [source, origin, label, at] :
       {std::tuple{kSetupScreenSource, 0x028000u, "rtl", 0x028053u},
        std::tuple{kSongReloadSource, 0x02854Cu, "done", 0x028569u}}) {
    Asm816 a(origin);
    ASSERT_TRUE(a.assemble(source) && a.finish()) << a.error();
    EXPECT_EQ(a.label(label), at);
  }
}

TEST(IntroSetupScreen, RegistersMirrorsVramAndPalette) {
  GameFixture fx;
  add_intro_code(fx);
  fx.start(kRows, kRowCount);
  for (uint8_t request : {0x00, 0x01}) {
    SCOPED_TRACE(int(request));
    const auto set_up = [request](GameFixture &f) {
      std::fill(g_ppu->vram, g_ppu->vram + 0x8000, uint16_t(0xEEEE));
      for (uint32_t a = 0x7EC600; a < 0x7EC660; a += 2) f.wram16(a, 0x1234);
      f.wram8(0x7E0136, request);
      f.wram8(0x7E001D, 0x13);
      f.wram8(0x7E0AAA, 0x77);
    };
    EXPECT_EQ(fx.compare_with_interpreter(0x028000, kM1X1, set_up, GameFixture::Via::Jsl), "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());

    fx.start(kRows, kRowCount);
    set_up(fx);
    fx.call(0x028000, kM1X1, GameFixture::Via::Jsl);
    std::vector<std::pair<uint32_t, uint8_t>> want = {
        {0x7E001C, 0x10}, {0x7E001D, 0x00}, {0x7E0099, 0x20}, {0x7E00C8, 0xFE},
        {0x7E00C9, 0x1F}, {0x7E00CA, 0xFE}, {0x7E00CB, 0x1B}, {0x7E0710, 0x80},
        {0x7E0AAA, 0x00}, {0x7E1F90, 0x01}, {0x7E1F91, 0x14},
    };
    if (request) want.push_back({0x7E1F92, 0x01});
    for (uint32_t a = 0x7EC620; a <= 0x7EC640; a += 2) {
      want.push_back({a, 0xFF});
      want.push_back({a + 1, 0x7F});
    }
    std::sort(want.begin(), want.end());
    fx.expect_wram_changes(want);
    EXPECT_EQ(fx.wram8(0x7E0136), 0);  // in the stack page, which the diff leaves out
    for (uint16_t w = 0x27F0; w <= 0x2800; ++w) EXPECT_EQ(fx.vram(w), 0x0000) << std::hex << w;
    EXPECT_EQ(fx.vram(0x27EF), 0xEEEE);
    EXPECT_EQ(fx.vram(0x2801), 0xEEEE);
    bool obsel = false;
    for (const auto &w : fx.ppu_writes()) obsel |= w.reg == 0x2101 && w.value == 0x02;
    EXPECT_TRUE(obsel);
    EXPECT_EQ(g_cpu.m, 1);
    EXPECT_EQ(g_cpu.x, 1);
  }
}

TEST(IntroSetupScreen, SongReloadOnlyWhenAskedFor) {
  GameFixture fx;
  add_intro_code(fx);
  fx.start(kRows, kRowCount);
  for (GameWidth w : {kM1X0, kM1X1}) {
    for (uint8_t request : {0x00, 0x01, 0x80}) {
      SCOPED_TRACE(testing::Message() << "width " << w << " request " << int(request));
      const auto set_up = [request](GameFixture &f) { f.wram8(0x7E0136, request); };
      EXPECT_EQ(fx.compare_with_interpreter(0x02854C, w, set_up), "");
      EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());

      fx.start(kRows, kRowCount);
      set_up(fx);
      g_vexal->nmiEnabled = 0;
      g_vexal->autoJoyEnabled = 0;
      g_cpu.i = 0;
      const size_t portWrites = fx.apu_port_writes().size();
      fx.call(0x02854C, w);
      if (request) {
        fx.expect_wram_changes({{0x7E1F92, 0x01}});
        EXPECT_EQ(fx.wram8(0x7E0136), 0);  // in the stack page, which the diff leaves out
        ASSERT_EQ(fx.apu_port_writes().size(), portWrites + 1);
        EXPECT_EQ(fx.apu_port_writes().back().port, 0);
        EXPECT_EQ(fx.apu_port_writes().back().value, 0xFF);
        EXPECT_EQ(g_vexal->nmiEnabled, 1);
        EXPECT_EQ(g_vexal->autoJoyEnabled, 1);
        EXPECT_EQ(g_cpu.i, 1);  // never cleared here
      } else {
        fx.expect_wram_changes({});
        EXPECT_EQ(fx.wram8(0x7E0136), request);
        EXPECT_EQ(fx.apu_port_writes().size(), portWrites);
        EXPECT_EQ(g_vexal->nmiEnabled, 0);
        EXPECT_EQ(g_cpu.i, 0);
      }
    }
  }
}

TEST(IntroSetupScreen, TextPointersThenPalettes) {
  GameFixture fx;
  add_intro_code(fx);
  fx.start(kRows, kRowCount);
  for (GameWidth w : {kM1X0, kM1X1}) {
    EXPECT_EQ(fx.compare_with_interpreter(0x028116, w, nullptr, GameFixture::Via::Jsl), "");
    EXPECT_EQ(fx.cycles(), fx.compared_native_cycles());
    fx.start(kRows, kRowCount);
    fx.call(0x028116, w, GameFixture::Via::Jsl);
    fx.expect_wram_changes({{0x7E1F93, 0x01}, {0x7E1F94, 0x01}});
  }
}

// ---------------------------------------------------------------------------
// Save slots.

const char *kValidateSource = R"(
        REP #$30
        STZ $00
slot:   LDX $00
        LDA $00848C,X
        TAX
        PHX
        LDY #$0000
        TYA
sum1:   CLC
        ADC $700000,X
        INX
        INX
        INY
        CPY #$0280
        BNE sum1
        PLX
        CMP #$5A5A
        BEQ next
        PHX
        LDY #$0000
        TYA
sum2:   CLC
        ADC $700F00,X
        INX
        INX
        INY
        CPY #$0280
        BNE sum2
        PLX
        CMP #$5A5A
        BNE erase
        LDY #$0000
copy:   LDA $700F00,X
        STA $700000,X
        LDA $701000,X
        STA $700100,X
        LDA $701100,X
        STA $700200,X
        LDA $701200,X
        STA $700300,X
        LDA $701300,X
        STA $700400,X
        INX
        INX
        INY
        CPY #$0080
        BNE copy
next:   INC $00
        INC $00
        LDA $00
        CMP #$0006
        BNE slot
        LDX #$00FE
clear:  STZ $0D00,X
        STZ $0E00,X
        STZ $0F00,X
        DEX
        DEX
        BPL clear
        SEP #$30
rtl:    RTL
        .a16
        .i16
erase:  LDA #$0000
        TAY
erase1: STA $700F00,X
        STA $700000,X
        STA $701000,X
        STA $700100,X
        STA $701100,X
        STA $700200,X
        STA $701200,X
        STA $700300,X
        STA $701300,X
        STA $700400,X
        INX
        INX
        INY
        CPY #$0080
        BNE erase1
        BRA next
end:
)";

constexpr uint32_t kSlotOffsets[3] = {0x0000, 0x0500, 0x0A00};
constexpr uint32_t kSecond = 0x0F00;

class SaveSlots : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.rom().chipset(0x02).ram_size_code(3);
    for (int k = 0; k < 3; k++) fx_.rom().put16(0x00848C + 2 * k, uint16_t(kSlotOffsets[k]));
    fx_.set_sram_size(0x2000);
    fx_.code(0x028054, kValidateSource);
    fx_.start(kRows, kRowCount);
  }
  static uint16_t sram16(uint32_t at) { return uint16_t(g_sram[at] | g_sram[at + 1] << 8); }
  static void put_sram16(uint32_t at, uint16_t v) {
    g_sram[at] = uint8_t(v);
    g_sram[at + 1] = uint8_t(v >> 8);
  }
  // A copy of invented words whose 640-word sum (low 16 bits) is `sum`; the
  // balancing word goes to the middle of the copy.
  static void put_copy(uint32_t at, uint16_t seed, uint16_t sum) {
    uint16_t total = 0;
    for (uint32_t k = 0; k < 0x500; k += 2) {
      const uint16_t v = uint16_t(seed * 31 + k * 0x0101 + (k >> 4));
      put_sram16(at + k, v);
      if (k != 0x280) total = uint16_t(total + v);
    }
    put_sram16(at + 0x280, uint16_t(sum - total));
  }
  std::vector<uint8_t> sram_bytes(uint32_t at, uint32_t n) const {
    return std::vector<uint8_t>(g_sram + at, g_sram + at + n);
  }
  GameFixture fx_;
};

TEST_F(SaveSlots, InstructionsFitTheRoutinesAddresses) {
  Asm816 a(0x028054);
  ASSERT_TRUE(a.assemble(kValidateSource) && a.finish()) << a.error();
  EXPECT_EQ(a.label("rtl"), 0x0280DFu);
  EXPECT_EQ(a.label("next"), 0x0280C2u);
  EXPECT_EQ(a.label("end"), 0x028116u);
}

// Slot 0 valid with a damaged second copy, slot 1 damaged with a valid second
// copy, slot 2 damaged twice; every width enters the same 16-bit body.
TEST_F(SaveSlots, KeptRestoredOrErasedInEveryWidth) {
  for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
    SCOPED_TRACE(w);
    fx_.start(kRows, kRowCount);
    std::fill(g_sram, g_sram + 0x2000, uint8_t(0xA5));
    put_copy(kSlotOffsets[0], 1, 0x5A5A);
    put_copy(kSlotOffsets[0] + kSecond, 2, 0x1234);
    put_copy(kSlotOffsets[1], 3, 0x5A5B);
    put_copy(kSlotOffsets[1] + kSecond, 4, 0x5A5A);
    put_copy(kSlotOffsets[2], 5, 0x0000);
    put_copy(kSlotOffsets[2] + kSecond, 6, 0xA5A5);
    const auto slot0 = sram_bytes(0, 0x500), slot0b = sram_bytes(kSecond, 0x500);
    const auto slot1b = sram_bytes(0x0500 + kSecond, 0x500);
    for (uint32_t a = 0x7E0D00; a < 0x7E1000; a++) fx_.wram8(a, uint8_t(a));
    fx_.wram8(0x7E1000, 0x5C);

    fx_.call(0x028054, w, GameFixture::Via::Jsl);
    EXPECT_EQ(sram_bytes(0, 0x500), slot0);
    EXPECT_EQ(sram_bytes(kSecond, 0x500), slot0b);
    EXPECT_EQ(sram_bytes(0x0500, 0x500), slot1b);
    EXPECT_EQ(sram_bytes(0x0500 + kSecond, 0x500), slot1b);
    EXPECT_EQ(sram_bytes(0x0A00, 0x500), std::vector<uint8_t>(0x500, 0));
    EXPECT_EQ(sram_bytes(0x0A00 + kSecond, 0x500), std::vector<uint8_t>(0x500, 0));
    EXPECT_EQ(g_sram[0x1E00], 0xA5);  // past the last second copy
    for (uint32_t a = 0x7E0D00; a < 0x7E1000; a++) ASSERT_EQ(fx_.wram8(a), 0) << std::hex << a;
    EXPECT_EQ(fx_.wram8(0x7E1000), 0x5C);
    EXPECT_EQ(fx_.wram16(0x7E0000), 0x0006);
    EXPECT_EQ(g_cpu.m, 1);
    EXPECT_EQ(g_cpu.x, 1);
  }
}

TEST_F(SaveSlots, OnlyTheLowSixteenBitsOfTheSumCount) {
  std::fill(g_sram, g_sram + 0x2000, uint8_t(0));
  // Slot 0's words add up to $15A5A or more in full arithmetic.
  for (uint32_t k = 0; k < 0x500; k += 2) put_sram16(k, 0xFFFF);
  put_sram16(0x0280, uint16_t(0x5A5A + 639));  // 639 x $FFFF = -639
  put_copy(kSecond, 7, 0x5A5A);
  const auto slot0 = sram_bytes(0, 0x500);
  fx_.call(0x028054, kM1X1, GameFixture::Via::Jsl);
  EXPECT_EQ(sram_bytes(0, 0x500), slot0);
}

// A fresh SRAM of zeros: no copy sums to $5A5A, so every slot is (re)erased; the
// word after the 640 summed ones is not part of the check.
TEST_F(SaveSlots, FreshSramAndTheWordAfterTheSum) {
  std::fill(g_sram, g_sram + 0x2000, uint8_t(0));
  put_copy(0x0500, 8, 0x5A5A);
  put_sram16(0x0A00, 0x4321);  // slot 2's first word: outside slot 1's sum
  put_copy(0x0A00 + kSecond, 9, 0x5A5A);
  const auto slot1 = sram_bytes(0x0500, 0x500);
  const auto slot2b = sram_bytes(0x0A00 + kSecond, 0x500);
  fx_.call(0x028054, kM0X0, GameFixture::Via::Jsl);
  EXPECT_EQ(sram_bytes(0, 0x500), std::vector<uint8_t>(0x500, 0));
  EXPECT_EQ(sram_bytes(kSecond, 0x500), std::vector<uint8_t>(0x500, 0));
  EXPECT_EQ(sram_bytes(0x0500, 0x500), slot1);
  EXPECT_EQ(sram_bytes(0x0A00, 0x500), slot2b);
}

// The interpreter's test runs stop at 20,000 instructions: three valid slots
// (the sums and the clearing) fit, a restored or erased slot besides does not.
TEST_F(SaveSlots, MatchesTheInterpreterInEveryWidth) {
  for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
    const auto set_up = [](GameFixture &f) {
      std::fill(g_sram, g_sram + 0x2000, uint8_t(0x3C));
      for (int k = 0; k < 3; k++) put_copy(kSlotOffsets[k], uint16_t(k + 1), 0x5A5A);
      for (uint32_t a = 0x7E0D00; a < 0x7E1000; a += 7) f.wram8(a, 0x99);
    };
    EXPECT_EQ(fx_.compare_with_interpreter(0x028054, w, set_up, GameFixture::Via::Jsl), "");
    EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles());
  }
}

}  // namespace
