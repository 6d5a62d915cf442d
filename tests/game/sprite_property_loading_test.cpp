// Loading a new sprite's properties: the slot's run-time bytes cleared, the
// seven per-type bytes and the palette byte copied from the type tables of bank
// $0D, the $0C9A byte chosen by indoors_flag, the caller's Y and data bank kept;
// natively at both index widths and against the interpreter running the same
// instructions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "support/game_fixture.h"

int SpritePrep_LoadProperties_M1X0(CpuState *cpu);
int SpritePrep_LoadProperties_M1X1(CpuState *cpu);
int SpritePrep_LoadPalette_M1X0(CpuState *cpu);
int SpritePrep_LoadPalette_M1X1(CpuState *cpu);
int SpritePrep_ResetProperties_M1X0(CpuState *cpu);
int SpritePrep_ResetProperties_M1X1(CpuState *cpu);

namespace {

constexpr uint32_t kLoad = 0x0DB818, kPalette = 0x0DB85C, kReset = 0x0DB871;

const DispatchEntry kRows[] = {
    {kLoad, {nullptr, nullptr, SpritePrep_LoadProperties_M1X0, SpritePrep_LoadProperties_M1X1}, 0},
    {kPalette, {nullptr, nullptr, SpritePrep_LoadPalette_M1X0, SpritePrep_LoadPalette_M1X1}, 0},
    {kReset,
     {nullptr, nullptr, SpritePrep_ResetProperties_M1X0, SpritePrep_ResetProperties_M1X1},
     0},
};
constexpr uint32_t kRowCount = sizeof kRows / sizeof kRows[0];

constexpr uint16_t kCleared[35] = {
    0x0F00, 0x0E90, 0x0D50, 0x0D40, 0x0F80, 0x0D70, 0x0D60, 0x0F90, 0x0D80, 0x0DC0, 0x0DE0, 0x0DF0,
    0x0E00, 0x0E10, 0x0F10, 0x0EB0, 0x0EC0, 0x0ED0, 0x0EF0, 0x0E70, 0x0F70, 0x0E50, 0x0EA0, 0x0F40,
    0x0F30, 0x0D90, 0x0DA0, 0x0DB0, 0x0BB0, 0x0E80, 0x0BA0, 0x0B89, 0x0F50, 0x0B58, 0x0CE2};
constexpr uint32_t kClearedCarry[5] = {0x7FFA1C, 0x7FFA2C, 0x7FFA3C, 0x7FFA4C, 0x7FF9C2};
// Type table -> slot byte copied by the property load.
constexpr uint16_t kCopied[7][2] = {{0xB080, 0x0E40}, {0xB173, 0x0E50}, {0xB44C, 0x0F60},
                                    {0xB632, 0x0BE0}, {0xB725, 0x0CAA}, {0xB266, 0x0CD2},
                                    {0xB53F, 0x0B6B}};

// $0D:B818-$0D:B8F0.
std::string property_code() {
  std::string s = "JSL $0DB871\nPHY\nPHB\nPHK\nPLB\nLDY $0E20,X\n";
  for (const auto &c : kCopied) {
    char line[64];
    snprintf(line, sizeof line, "LDA $%04X,Y\nSTA $%04X,X\n", c[0], c[1]);
    s += line;
  }
  s += "LDA $040A\nLDY $1B\nBEQ out\nLDA $048E\nout: STA $0C9A,X\nPLB\nPLY\n";
  s += "PHY\nPHB\nPHK\nPLB\nLDY $0E20,X\nLDA $B359,Y\nSTA $0E60,X\nAND #$0F\nSTA $0F50,X\n"
       "PLB\nPLY\nRTL\n";
  for (uint16_t a : kCleared) {
    char line[32];
    snprintf(line, sizeof line, "STZ $%04X,X\n", a);
    s += line;
  }
  s += "LDA #$00\n";
  for (uint32_t a : kClearedCarry) {
    char line[32];
    snprintf(line, sizeof line, "STA $%06X,X\n", a);
    s += line;
  }
  return s + "RTL\n";
}

// Invented type tables: never $EE, the filler of the slot bytes.
uint8_t table_byte(uint32_t addr) {
  return uint8_t((addr * 7 + 0x13) & 0x7F);
}

class SpritePropertyLoading : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<uint8_t> tables;
    for (uint32_t a = 0x0DB080; a < 0x0DB818; ++a) tables.push_back(table_byte(a));
    fx_.rom().put_bytes(0x0DB080, tables);
    fx_.code(kLoad, property_code());
    begin();
  }
  // A fresh console with every slot byte the routines touch set to $EE.
  void begin() {
    fx_.start(kRows, kRowCount);
    for (int s = 0; s < 16; ++s) {
      for (uint16_t a : kCleared) fx_.wram8(0x7E0000 + a + s, 0xEE);
      for (uint32_t a : kClearedCarry) fx_.wram8(a + s, 0xEE);
      for (const auto &c : kCopied) fx_.wram8(0x7E0000 + c[1] + s, 0xEE);
      fx_.wram8(0x7E0E60 + s, 0xEE);
      fx_.wram8(0x7E0C9A + s, 0xEE);
    }
    fx_.wram8(0x7E040A, 0x5A);
    fx_.wram8(0x7E048E, 0x6B);
  }
  GameFixture fx_;
};

TEST_F(SpritePropertyLoading, LoadsTheTypeIntoOneSlot) {
  struct Case {
    GameWidth w;
    uint8_t indoors;
  };
  for (const Case &c : {Case{kM1X1, 0}, Case{kM1X1, 1}, Case{kM1X0, 0}, Case{kM1X0, 1}}) {
    begin();
    const int slot = 6;
    const uint8_t type = 0x21;
    fx_.wram8(0x7E0E20 + slot, type);
    fx_.wram8(0x7E0E20 + slot + 1, 0x00);  // the next type: the high byte of a 16-bit index
    fx_.wram8(0x7E001B, c.indoors);
    fx_.cpu().DB = 0x7E;
    fx_.set_width(c.w);
    fx_.cpu().X = slot;
    fx_.cpu().Y = 0x0C;
    fx_.call(kLoad, c.w, GameFixture::Via::Jsl);

    std::vector<std::pair<uint32_t, uint8_t>> want;
    for (uint16_t a : kCleared)
      if (a != 0x0E50 && a != 0x0F50) want.push_back({0x7E0000 + a + slot, 0x00});
    for (uint32_t a : kClearedCarry) want.push_back({a + slot, 0x00});
    for (const auto &t : kCopied)
      want.push_back({0x7E0000 + t[1] + slot, table_byte(0x0D0000 + t[0] + type)});
    const uint8_t palette = table_byte(0x0DB359 + type);
    want.push_back({0x7E0E60 + slot, palette});
    want.push_back({0x7E0F50 + slot, uint8_t(palette & 0x0F)});
    want.push_back({0x7E0C9A + slot, c.indoors ? 0x6B : 0x5A});
    fx_.expect_wram_changes(want);
    EXPECT_EQ(fx_.cpu().A & 0xFF, palette & 0x0F) << c.w;
    EXPECT_EQ(fx_.cpu().Y, 0x0C) << c.w;
    EXPECT_EQ(fx_.cpu().X, slot) << c.w;
    EXPECT_EQ(fx_.cpu().DB, 0x7E) << c.w;
  }
}

TEST_F(SpritePropertyLoading, SixteenBitIndexTakesTheNextTypeAsHighByte) {
  fx_.wram8(0x7E0E22, 0x10);
  fx_.wram8(0x7E0E23, 0x05);
  fx_.cpu().DB = 0x00;
  fx_.set_width(kM1X0);
  fx_.cpu().X = 2;
  fx_.call(kLoad, kM1X0, GameFixture::Via::Jsl);
  EXPECT_EQ(fx_.wram8(0x7E0E42), table_byte(0x0DB080 + 0x0510));
  EXPECT_EQ(fx_.wram8(0x7E0E52), table_byte(0x0DB173 + 0x0510));
  // Indoors is tested as the word $1B-$1C.
  begin();
  fx_.wram8(0x7E0E22, 0x10);
  fx_.wram8(0x7E001C, 0x01);
  fx_.set_width(kM1X0);
  fx_.cpu().X = 2;
  fx_.call(kLoad, kM1X0, GameFixture::Via::Jsl);
  EXPECT_EQ(fx_.wram8(0x7E0C9C), 0x6B);
}

TEST_F(SpritePropertyLoading, PaletteLoadKeepsYAndTheDataBank) {
  fx_.wram8(0x7E0E2F, 0x42);
  fx_.cpu().DB = 0x7E;
  fx_.cpu().X = 15;
  fx_.cpu().Y = 0x99;
  fx_.call(kPalette, kM1X1, GameFixture::Via::Jsl);
  const uint8_t palette = table_byte(0x0DB359 + 0x42);
  fx_.expect_wram_changes({{0x7E0E6F, palette}, {0x7E0F5F, uint8_t(palette & 0x0F)}});
  EXPECT_EQ(fx_.cpu().Y, 0x99);
  EXPECT_EQ(fx_.cpu().DB, 0x7E);
  EXPECT_EQ(fx_.cpu().A & 0xFF, palette & 0x0F);
}

TEST_F(SpritePropertyLoading, ResetClearsOnlyTheSlot) {
  for (GameWidth w : {kM1X1, kM1X0}) {
    begin();
    fx_.cpu().DB = 0x00;
    fx_.set_width(w);
    fx_.cpu().X = 3;
    fx_.call(kReset, w, GameFixture::Via::Jsl);
    std::vector<std::pair<uint32_t, uint8_t>> want;
    for (uint16_t a : kCleared) want.push_back({0x7E0000 + a + 3, 0x00});
    for (uint32_t a : kClearedCarry) want.push_back({a + 3, 0x00});
    fx_.expect_wram_changes(want);
    EXPECT_EQ(fx_.cpu().A & 0xFF, 0x00) << w;
  }
}

TEST_F(SpritePropertyLoading, MatchesTheInterpreter) {
  for (GameWidth w : {kM1X1, kM1X0}) {
    for (int slot : {0, 9, 15}) {
      for (uint8_t indoors : {0, 1}) {
        const auto set_up = [slot, indoors](GameFixture &f) {
          for (int s = 0; s < 16; ++s) f.wram8(0x7E0E20 + s, uint8_t(0x30 + 5 * s));
          f.wram8(0x7E0E30, 0x02);
          f.wram8(0x7E001B, indoors);
          f.wram8(0x7E040A, 0x5A);
          f.wram8(0x7E048E, 0x6B);
          f.cpu().X = uint16_t(slot);
          f.cpu().Y = 0x44;
          f.cpu().DB = 0x80;
        };
        for (uint32_t pc : {kLoad, kPalette, kReset}) {
          EXPECT_EQ(fx_.compare_with_interpreter(pc, w, set_up, GameFixture::Via::Jsl), "")
              << std::hex << pc << " " << slot << " " << w;
          EXPECT_EQ(fx_.cycles(), fx_.compared_native_cycles()) << std::hex << pc << " " << w;
        }
      }
    }
  }
}

}  // namespace
