// Overworld tile attribute lookup and song-bank loading.
#include <gtest/gtest.h>

#include "hw/apu.h"
#include "runtime/revoze_toolkit.h"
#include "runtime/vexal.h"
#include "support/game_fixture.h"

namespace {

class TileAttribute : public ::testing::Test {
 protected:
  // The worked example: buffer offset $0104, tile $0123, bottom-right quadrant.
  void SetUp() override {
    fx_.rom().put16(0x0F891E, 0x4000 | 0x0155);  // flipped, character $155
    fx_.rom().put16(0x0F8918, 0x0156);           // top-left of the same tile
    fx_.rom().put8(0x0E9459 + 0x155, 0x10);
    fx_.rom().put8(0x0E9459 + 0x156, 0x1B);
    fx_.rom().put8(0x0E9459 + 0x157, 0x1C);
    fx_.rom().put8(0x0E9459 + 0x158, 0x0F);
    fx_.start();
  }
  void example(uint16_t y = 0x0128, uint16_t x = 0x0025) {
    fx_.wram16(0x7E0000, y);
    fx_.wram16(0x7E0708, 0x0100);
    fx_.wram16(0x7E070A, 0x03F0);
    fx_.wram16(0x7E0002, x);
    fx_.wram16(0x7E070C, 0x0020);
    fx_.wram16(0x7E070E, 0x007E);
    fx_.wram16(0x7E2104, 0x0123);
  }
  GameFixture fx_;
};

TEST_F(TileAttribute, WorkedExampleInEveryWidth) {
  for (GameWidth w : {kM0X0, kM0X1, kM1X0, kM1X1}) {
    example();
    fx_.call(0x00882E, w, GameFixture::Via::Jsl);
    EXPECT_EQ(g_cpu.A & 0xFF, 0x11);  // $10 from a flipped tile
    EXPECT_EQ(g_cpu.m, 1);
    EXPECT_EQ(g_cpu.x, 1);
    EXPECT_EQ(g_cpu.X, 0x55);
    EXPECT_EQ(g_cpu.c, 0);
  }
}

TEST_F(TileAttribute, OnlyAttributesTenToOneBFollowTheFlip) {
  struct Case {
    uint16_t entry;
    uint8_t want;
  } cases[] = {{0x4156, 0x1B}, {0x0156, 0x1B}, {0x4157, 0x1C}, {0x4158, 0x0F},
               {0x0155, 0x10}, {0xBF55, 0x10}};  // bits 9-15 other than 14 play no part
  for (const auto &c : cases) {
    fx_.start();
    fx_.wram16(0x7E2104, 0x0123);
    example();
    // Put the case's entry where the example reads it, through the ROM image.
    fx_.rom().put16(0x0F891E, c.entry);
    fx_.start();
    example();
    fx_.call(0x00882E, kM1X1, GameFixture::Via::Jsl);
    EXPECT_EQ(g_cpu.A & 0xFF, c.want) << std::hex << c.entry;
    EXPECT_EQ(fx_.wram16(0x7E0006) & 0xFF00,
              c.want >= 0x10 && c.want < 0x1C ? c.entry & 0xFF00 : c.entry & 0xFF00);
  }
}

class SongBanks : public ::testing::Test {
 protected:
  void SetUp() override {
    // A stream per bank: one 2-byte block at $0500 + k, then the end.
    const uint32_t banks[4] = {0x198000, 0x1A9EF5, 0x1B8000, 0x1AD380};
    for (int k = 0; k < 4; k++)
      fx_.rom().put_bytes(banks[k], {0x02, 0x00, uint8_t(k), 0x05, uint8_t(0xA0 + k),
                                     uint8_t(0xB0 + k), 0x00, 0x00, 0x00, 0x05});
    fx_.start();
  }
  GameFixture fx_;
};

TEST_F(SongBanks, EachLoaderUploadsItsBankAndReturns) {
  struct Case {
    uint32_t entry;
    GameFixture::Via via;
    uint32_t pointer;
    int k;
  } cases[] = {{0x008901, GameFixture::Via::Jsr, 0x198000, 0},
               {0x008913, GameFixture::Via::Jsl, 0x1A9EF5, 1},
               {0x008925, GameFixture::Via::Jsl, 0x1B8000, 2},
               {0x008931, GameFixture::Via::Jsl, 0x1AD380, 3}};
  for (const auto &c : cases) {
    for (GameWidth w : {kM1X0, kM1X1}) {
      fx_.start();  // the audio CPU in its boot loader, as at reset
      fx_.call(c.entry, w, c.via);
      EXPECT_EQ(fx_.wram8(0x7E0000), uint8_t(c.pointer));
      EXPECT_EQ(fx_.wram8(0x7E0001), uint8_t(c.pointer >> 8));
      EXPECT_EQ(fx_.wram8(0x7E0002), uint8_t(c.pointer >> 16));
      EXPECT_EQ(g_vexal->apu->ram[0x0500 + c.k], 0xA0 + c.k) << std::hex << c.entry;
      EXPECT_EQ(g_vexal->apu->ram[0x0501 + c.k], 0xB0 + c.k);
      EXPECT_EQ(g_cpu.A & 0xFF, uint8_t(c.pointer >> 16));
      EXPECT_EQ(g_cpu.n, 0);
      EXPECT_EQ(g_cpu.z, 0);
      EXPECT_EQ(g_cpu.i, 0);
      EXPECT_EQ(game_fixture_tier_calls(), 0u);
    }
  }
}

// The hook itself takes no CPU time: the loader's cycles are its own
// instructions, counted from the processor's data sheet (8-bit registers, direct
// page at $0000): LDA # 2, STA dp 3 (three pairs), SEI 2, JSR 6, CLI 2, RTL 6.
TEST_F(SongBanks, HookChargesNothing) {
  fx_.call(0x008913, kM1X1, GameFixture::Via::Jsl);
  EXPECT_EQ(fx_.cycles(), 3u * (2 + 3) + 2 + 6 + 2 + 6);
}

// The dungeon and credits loaders reach the shared tail with BRA, which takes 3
// cycles in native mode (its taken cycle included): LDA # 2, STA dp 3, LDA # 2,
// STA dp 3, LDA # 2, BRA 3, STA dp 3, SEI 2, JSR 6, CLI 2, RTL 6.
TEST_F(SongBanks, BranchToTheSharedTailCostsThreeCycles) {
  for (uint32_t entry : {0x008925u, 0x008931u}) {
    fx_.start();
    fx_.call(entry, kM1X1, GameFixture::Via::Jsl);
    EXPECT_EQ(fx_.cycles(), 2u + 3 + 2 + 3 + 2 + 3 + 3 + 2 + 6 + 2 + 6) << std::hex << entry;
  }
}

TEST_F(SongBanks, CorruptStreamIsReportedAndTheCallerGoesOn) {
  // A stream without a terminator in its first block headers.
  for (uint32_t a = 0; a + 6 <= 0x8000; a += 6)
    fx_.rom().put_bytes(0x1B8000 + a, {0x02, 0x00, 0x00, 0x06, 0x01, 0x02});
  fx_.start();
  testing::internal::CaptureStderr();
  fx_.call(0x008925, kM1X1, GameFixture::Via::Jsl);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("[apu] LoadSongBank HLE upload failed\n"), std::string::npos) << err;
  EXPECT_EQ(fx_.wram8(0x7E0002), 0x1B);
}

}  // namespace
