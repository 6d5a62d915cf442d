// The game glue: widescreen side space, the sprite culling hook, the sprite
// reset helper, the plug-in switches and the sound player's upload.
#include <gtest/gtest.h>

#include <cstring>

#include "game/velna_rtl.h"
#include "host/config.h"
#include "host/widescreen.h"
#include "hw/dsp.h"
#include "hw/ppu.h"
#include "runtime/cpu_state.h"

namespace {

class SideSpace : public ::testing::Test {
 protected:
  void SetUp() override {
    memset(g_ram, 0, sizeof(g_ram));
    saved_ppu = g_ppu;
    g_ppu = ppu = ppu_init();
    g_ws_extra = 64;
  }
  void TearDown() override {
    g_ppu = saved_ppu;
    ppu_free(ppu);
    g_ws_extra = 0;
    memset(g_ram, 0, sizeof(g_ram));
  }
  void w16(uint32_t a, uint16_t v) {
    g_ram[a] = uint8_t(v);
    g_ram[a + 1] = uint8_t(v >> 8);
  }
  void expect(int left, int right, int bottom, bool hud) {
    VelnaConfigurePpuSideSpace();
    EXPECT_EQ(ppu->extraSpace, 64);
    EXPECT_EQ(ppu->extraLeft, left);
    EXPECT_EQ(ppu->extraRight, right);
    EXPECT_EQ(ppu->extraBottom, bottom);
    EXPECT_EQ(ppu->hudColStart != 0, hud);
  }
  Ppu *ppu = nullptr;
  Ppu *saved_ppu = nullptr;
};

TEST_F(SideSpace, TitleAndMapScreensUseAllColumns) {
  g_ram[0x10] = 0;
  expect(64, 64, 16, false);
  g_ram[0x10] = 0x14;
  expect(64, 64, 16, false);
  g_ram[0x10] = 5;  // any other module: none
  expect(0, 0, 0, false);
}

TEST_F(SideSpace, OverworldFollowsTheCameraBounds) {
  g_ram[0x10] = 9;
  w16(0xE2, 0x0300);  // camera x
  w16(0xE8, 0x0100);  // camera y
  w16(0x0604, 0x0300 - 20);
  w16(0x0606, 0x0300 + 40);
  w16(0x0602, 0x0100 + 8);
  expect(20, 40, 8, true);
  w16(0x0604, 0x0300 + 5);  // negative: nothing on the left
  expect(0, 40, 8, true);
}

TEST_F(SideSpace, DungeonUsesTheQuadrantBounds) {
  g_ram[0x10] = 7;
  w16(0xE2, 0x1000);
  w16(0xE8, 0x0800);
  g_ram[0xA6] = 2;  // i = 1
  g_ram[0xA7] = 4;  // j = 2
  w16(0x0608 + 2, 0x1000 - 30);
  w16(0x060C + 2, 0x1000 + 50);
  w16(0x0604 + 4, 0x0800 + 12);
  expect(30, 50, 12, true);
  g_ram[0x0458] = 1;
  g_ram[0x1D] = 1;  // layer effect: no side columns
  expect(0, 0, 12, true);
}

TEST_F(SideSpace, MenuOverTheOverworldMapCase) {
  g_ram[0x10] = 0x0E;
  g_ram[0x10C] = 9;
  g_ram[0x11] = 7;
  g_ram[0x200] = 4;
  expect(64, 64, 16, false);
  g_ram[0x11] = 2;  // the HUD split follows the module below the menu
  w16(0x0604, 0);
  w16(0x0606, 0);
  w16(0x0602, 0);
  expect(0, 0, 0, true);
}

TEST(SpriteCull, OnlyWithWidescreenColumns) {
  CpuState cpu{};
  memset(g_ram, 0, 0x2000);
  cpu.wram = g_ram;
  cpu.D = 0x0100;
  cpu.c = 1;
  cpu.P = 0x01;
  g_ws_active = 0;
  g_ws_extra = 40;
  VelnaAdjustSpritePrepHorizontalCull(&cpu);
  EXPECT_EQ(cpu.c, 1);  // untouched without widescreen
  g_ws_active = 1;
  struct Case {
    uint16_t x;
    uint8_t carry;
  } cases[] = {{0, 0}, {255, 0}, {343, 0}, {344, 1}, {uint16_t(-104), 0}, {uint16_t(-105), 1}};
  for (const Case &c : cases) {
    g_ram[0x100] = uint8_t(c.x);
    g_ram[0x101] = uint8_t(c.x >> 8);
    VelnaAdjustSpritePrepHorizontalCull(&cpu);
    EXPECT_EQ(cpu.c, c.carry) << c.x;
    EXPECT_EQ(cpu.P & 1, c.carry);
  }
  g_ws_active = 0;
  g_ws_extra = 0;
}

TEST(GlueHelpers, ResetSpritesHidesFromTheFirstSlot) {
  memset(g_ram, 0, 0x400);
  ResetSpritesFunc(126);
  EXPECT_EQ(g_ram[0x0201 + 4 * 125], 0);
  EXPECT_EQ(g_ram[0x0201 + 4 * 126], 0xF0);
  EXPECT_EQ(g_ram[0x0201 + 4 * 127], 0xF0);
  ResetSpritesFunc(200);  // nothing
  EXPECT_EQ(g_ram[0x0201], 0);
}

TEST(GlueHelpers, PluginSwitches) {
  g_config.widescreen = 1;
  velna_widescreen_reset();
  EXPECT_EQ(g_config.widescreen, 0);
  velna_widescreen_activate();
  EXPECT_EQ(g_config.widescreen, 1);
  g_config.widescreen = 0;
  velna_msu1_reset();
  EXPECT_EQ(g_config.msu1_enabled, 0);
  EXPECT_EQ(velna_msu1_state().active, 0);
  // Inactive: every port write goes to the audio unit.
  EXPECT_EQ(velna_msu1_apu_write(0x2140, 5), 0);
}

TEST(GlueHelpers, SoundPlayerUploadsBlocksUntilLengthZero) {
  BrymoSpcPlayer *p = BrymoSpcPlayer_Create();
  ASSERT_NE(p, nullptr);
  p->initialize(p);
  const uint8_t data[] = {2, 0, 0xFF, 0xFF, 0xAA, 0xBB,  // wraps at 64 KiB
                          1, 0, 0x00, 0x10, 0xCC,        //
                          0, 0};
  p->word0 = p->word1 = 5;
  p->upload(p, data);
  EXPECT_EQ(p->ram[0xFFFF], 0xAA);
  EXPECT_EQ(p->ram[0x0000], 0xBB);
  EXPECT_EQ(p->ram[0x1000], 0xCC);
  EXPECT_EQ(p->word0, 0u);
  EXPECT_EQ(p->word1, 0u);
  dsp_free(p->dsp);
  free(p);
}

}  // namespace
