// Screen clearing, forced blank and the save-slot writer.
#include <gtest/gtest.h>

#include <algorithm>

#include "hw/ppu.h"
#include "runtime/revoze_toolkit.h"
#include "support/game_fixture.h"

namespace {

class Erase : public ::testing::Test {
 protected:
  GameFixture fx_;
};

TEST_F(Erase, EveryEntryFillsBothRegionsInItsWidths) {
  struct Case {
    uint32_t entry;
    uint16_t first, second;
    std::vector<GameWidth> native;
  } cases[] = {
      {0x008333, 0x007F, 0x00A9, {kM0X1, kM1X1, kM0X0, kM1X0}},
      {0x00833F, 0x0300, 0x007F, {kM0X1, kM1X1, kM0X0, kM1X0}},
      {0x00834B, 0x01EC, 0x007F, {kM0X1, kM1X1}},
  };
  // The shared code, for the widths that reach it through the interpreter.
  fx_.code(0x008355,
           ".a16\n.i16\nSTA $00\nSTZ $2115\nSTZ $2116\nLDA #$1808\nSTA $4310\nSTZ $4314\n"
           "STZ $4312\nLDA #$2000\nSTA $4315\nSEP #$10\nLDY #$02\nSTY $420B\nLDX #$80\n"
           "STX $2115\nSTZ $2116\nSTA $4315\nLDA #$1908\nSTA $4310\nLDA #$0001\nSTA $4312\n"
           "STY $420B\nLDA $02\nSTA $00\nSTZ $2115\nLDA #$6000\nSTA $2116\nLDA #$1808\n"
           "STA $4310\nSTZ $4312\nLDA #$0800\nSTA $4315\nSTY $420B\nSTX $2115\nSTA $4315\n"
           "LDA #$6000\nSTA $2116\nLDA #$1908\nSTA $4310\nLDA #$0001\nSTA $4312\nSTY $420B\n"
           "SEP #$20\nRTL");
  fx_.start();
  for (const auto &c : cases) {
    for (GameWidth w : c.native) {
      std::fill(g_ppu->vram, g_ppu->vram + 0x8000, uint16_t(0xEEEE));
      game_fixture_reset_tier_calls();
      fx_.call(c.entry, w, GameFixture::Via::Jsl);
      EXPECT_EQ(game_fixture_tier_calls(), (w & 1) ? 0u : 1u);
      for (uint16_t a : {0x0000, 0x1234, 0x1FFF}) EXPECT_EQ(fx_.vram(a), c.first) << std::hex << a;
      for (uint16_t a : {0x6000, 0x6400, 0x67FF}) EXPECT_EQ(fx_.vram(a), c.second) << std::hex << a;
      for (uint16_t a : {0x2000, 0x5FFF, 0x6800, 0x7FFF}) EXPECT_EQ(fx_.vram(a), 0xEEEE);
      EXPECT_EQ(fx_.wram16(0x7E0000), c.second);
      EXPECT_EQ(fx_.wram16(0x7E0002), c.second);
      EXPECT_EQ(g_cpu.m, 1);
    }
  }
  EXPECT_FALSE(fx_.has_native(0x00834B, kM1X0));
}

TEST_F(Erase, ForceBlankAndItsMirrors) {
  fx_.start();
  fx_.wram8(0x7E0013, 0x0F);
  fx_.wram8(0x7E009B, 0x1F);
  fx_.call(0x00893D, kM1X1, GameFixture::Via::Jsl);
  fx_.expect_wram_changes({{0x7E0013, 0x80}, {0x7E009B, 0x00}});
  EXPECT_EQ(g_cpu.A & 0xFF, 0x80);
  EXPECT_EQ(g_cpu.n, 1);
  const auto log = fx_.ppu_writes();
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[log.size() - 2].reg, 0x2100);
  EXPECT_EQ(log[log.size() - 2].value, 0x80);
  EXPECT_EQ(log.back().reg, 0x420C);
  EXPECT_EQ(log.back().value, 0x00);
}

class SaveSlot : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.rom().chipset(0x02).ram_size_code(3);
    fx_.rom().put16(0x00848C, 0x0000);
    fx_.rom().put16(0x00848E, 0x0500);
    fx_.rom().put16(0x008490, 0x0A00);
    fx_.set_sram_size(0x2000);
    fx_.start();
  }
  uint16_t sram16(uint32_t at) const { return uint16_t(g_sram[at] | g_sram[at + 1] << 8); }
  void save(uint16_t selector, GameWidth w = kM1X1) {
    g_sram[0x1FFE] = uint8_t(selector);
    g_sram[0x1FFF] = 0;
    g_cpu.DB = 0x00;
    fx_.call(0x00894A, w, GameFixture::Via::Jsl);
  }
  GameFixture fx_;
};

TEST_F(SaveSlot, ChecksumsByContent) {
  struct Case {
    uint16_t first;   // word at $F000
    uint16_t second;  // word at $F4FC (the last summed word)
    uint16_t checksum;
  } cases[] = {{0x0000, 0x0000, 0x5A5A}, {0x5A5A, 0x0000, 0x0000}, {0xFFFF, 0x5A5C, 0xFFFF}};
  for (const auto &c : cases) {
    for (GameWidth w : {kM1X0, kM1X1}) {
      for (uint32_t a = 0; a < 0x500; a++) fx_.wram8(0x7EF000 + a, 0);
      fx_.wram16(0x7EF000, c.first);
      fx_.wram16(0x7EF4FC, c.second);
      fx_.wram16(0x7EF4FE, 0x1234);  // an old checksum plays no part
      save(4, w);
      EXPECT_EQ(fx_.wram16(0x7EF4FE), c.checksum);
      EXPECT_EQ(sram16(0x0500 + 0x4FE), c.checksum);
      EXPECT_EQ(sram16(0x0500 + 0x13FE), c.checksum);
      EXPECT_EQ(sram16(0x0500), c.first);
      EXPECT_EQ(sram16(0x1400), c.first);
      EXPECT_EQ(sram16(0x0500 + 0x4FC), c.second);
      EXPECT_EQ(g_cpu.DB, 0x00);
      EXPECT_EQ(g_cpu.m, 1);
      EXPECT_EQ(g_cpu.x, 1);
      EXPECT_EQ(g_cpu.X, 0x00);  // low byte of the slot offset $0500
      EXPECT_EQ(g_sram[0x1FFE], 4);
    }
  }
}

TEST_F(SaveSlot, WholeImageToBothCopiesOfTheChosenSlot) {
  for (uint32_t a = 0; a < 0x500; a++) fx_.wram8(0x7EF000 + a, uint8_t(a * 13 + 7));
  save(6);
  uint16_t sum = 0;
  for (uint32_t a = 0; a < 0x500; a += 2) {
    ASSERT_EQ(sram16(0x0A00 + a), fx_.wram16(0x7EF000 + a)) << std::hex << a;
    ASSERT_EQ(sram16(0x0A00 + 0x0F00 + a), fx_.wram16(0x7EF000 + a)) << std::hex << a;
    sum = uint16_t(sum + sram16(0x0A00 + a));
  }
  EXPECT_EQ(sum, 0x5A5A);
  EXPECT_EQ(g_sram[0x0000], 0);  // slot 1 untouched
}

}  // namespace
