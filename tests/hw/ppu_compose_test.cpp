// Line composer: colour math, halving, clipping, brightness and the widescreen
// output extent.
#include "ppu_scene.h"

namespace {

// Mode 1: BG1 solid colour 1 on the main screen, BG2 solid colour 2 on the sub
// screen.
void MathScene(PpuScene &s, uint16_t mainColour, uint16_t subColour) {
  s.Reg(0x00, 0x0F);
  s.Reg(0x05, 1);
  s.Reg(0x2C, 0x01);
  s.Reg(0x2D, 0x02);
  s.Layer(0, 0x1000, 0x4000);
  s.Layer(1, 0x1400, 0x5000);
  s.SolidTile(0x4000 + 16, 4, 1);
  s.SolidTile(0x5000 + 16, 4, 2);
  s.FillMap(0x1000, 1);
  s.FillMap(0x1400, 1);
  s.Color(1, mainColour);
  s.Color(2, subColour);
}

struct MathCase {
  const char *name;
  uint8_t cgwsel, cgadsub, tsLayers;
  uint16_t fixed, mainC, subC;
  uint32_t expected;
};

uint32_t Px8(int r, int g, int b) {
  return (r << 16) | (g << 8) | b;
}

TEST(PpuCompose, ColourMathTable) {
  const MathCase cases[] = {
      {"add sub screen", 0x02, 0x01, 0x02, 0, Bgr(10, 10, 10), Bgr(5, 6, 7), Rgb(Bgr(15, 16, 17))},
      {"subtract sub screen", 0x02, 0x81, 0x02, 0, Bgr(10, 10, 10), Bgr(5, 6, 12),
       Rgb(Bgr(5, 4, 0))},
      {"half add", 0x02, 0x41, 0x02, 0, Bgr(10, 10, 10), Bgr(5, 6, 7), Rgb(Bgr(7, 8, 8))},
      {"half subtract", 0x02, 0xC1, 0x02, 0, Bgr(10, 10, 10), Bgr(4, 6, 7), Rgb(Bgr(3, 2, 1))},
      {"add saturates", 0x02, 0x01, 0x02, 0, Bgr(31, 31, 31), Bgr(31, 31, 31), Px8(255, 255, 255)},
      {"half of two 31s", 0x02, 0x41, 0x02, 0, Bgr(31, 31, 31), Bgr(31, 31, 31),
       Px8(255, 255, 255)},
      {"fixed colour", 0x00, 0x01, 0x02, Bgr(3, 3, 3), Bgr(10, 10, 10), Bgr(5, 6, 7),
       Rgb(Bgr(13, 13, 13))},
      {"fixed colour halved", 0x00, 0x41, 0x02, Bgr(4, 4, 4), Bgr(10, 10, 10), 0,
       Rgb(Bgr(7, 7, 7))},
      {"transparent sub uses fixed unhalved", 0x02, 0x41, 0x10, Bgr(4, 4, 4), Bgr(10, 10, 10), 0,
       Rgb(Bgr(14, 14, 14))},
      {"layer bit clear", 0x02, 0x02, 0x02, 0, Bgr(10, 10, 10), Bgr(5, 6, 7), Rgb(Bgr(10, 10, 10))},
      {"prevent always", 0x32, 0x01, 0x02, 0, Bgr(10, 10, 10), Bgr(5, 6, 7), Rgb(Bgr(10, 10, 10))},
      {"clip always, add", 0xC2, 0x01, 0x02, 0, Bgr(10, 10, 10), Bgr(5, 6, 7), Rgb(Bgr(5, 6, 7))},
      {"backdrop math", 0x00, 0x20, 0x02, Bgr(1, 2, 3), 0, 0, Rgb(Bgr(1, 2, 3))},
  };
  for (const MathCase &c : cases) {
    PpuScene s;
    MathScene(s, c.mainC, c.subC);
    s.Reg(0x30, c.cgwsel);
    s.Reg(0x31, c.cgadsub);
    s.Reg(0x2D, c.tsLayers);
    s.ppu->regs.fixedColor = c.fixed;
    if (std::string(c.name) == "backdrop math") s.Reg(0x2C, 0);
    s.RenderLine(1);
    EXPECT_EQ(s.Px(50), c.expected) << c.name;
  }
}

TEST(PpuCompose, BrightnessTable) {
  for (int b : {0, 1, 7, 15}) {
    PpuScene s;
    MathScene(s, Bgr(31, 16, 1), 0);
    s.Reg(0x00, static_cast<uint8_t>(b));
    s.RenderLine(1);
    EXPECT_EQ(s.Px(0), Px8(255 * b / 15, Widen5(16) * b / 15, Widen5(1) * b / 15)) << b;
  }
}

TEST(PpuCompose, ColourWindowClipsAndPrevents) {
  PpuScene s;
  MathScene(s, Bgr(10, 10, 10), Bgr(5, 5, 5));
  s.Reg(0x25, 0x20);  // colour window uses window 1
  s.Reg(0x26, 100);
  s.Reg(0x27, 149);
  s.Reg(0x31, 0x01);
  s.Reg(0x30, 0x40 | 0x02);  // clip outside the window, add the sub screen
  s.RenderLine(1);
  EXPECT_EQ(s.Px(99), Rgb(Bgr(5, 5, 5)));  // clipped main + sub
  EXPECT_EQ(s.Px(100), Rgb(Bgr(15, 15, 15)));
  EXPECT_EQ(s.Px(149), Rgb(Bgr(15, 15, 15)));
  EXPECT_EQ(s.Px(150), Rgb(Bgr(5, 5, 5)));
  s.Reg(0x30, 0x20 | 0x02);  // prevent math inside the window
  s.RenderLine(1);
  EXPECT_EQ(s.Px(99), Rgb(Bgr(15, 15, 15)));
  EXPECT_EQ(s.Px(120), Rgb(Bgr(10, 10, 10)));
}

TEST(PpuCompose, LayerWindowMasksBackground) {
  PpuScene s;
  MathScene(s, Bgr(10, 0, 0), 0);
  s.Color(0, Bgr(0, 0, 9));
  s.Reg(0x23, 0x02);  // BG1 uses window 1
  s.Reg(0x26, 10);
  s.Reg(0x27, 19);
  s.Reg(0x2E, 0x01);
  s.RenderLine(1);
  EXPECT_EQ(s.Px(9), Rgb(Bgr(10, 0, 0)));
  EXPECT_EQ(s.Px(10), Rgb(Bgr(0, 0, 9)));
  EXPECT_EQ(s.Px(19), Rgb(Bgr(0, 0, 9)));
  EXPECT_EQ(s.Px(20), Rgb(Bgr(10, 0, 0)));
}

struct SideCase {
  const char *name;
  int space, left, right;
  int x;
  bool expectLayer;  // BG1 colour, else black
};

TEST(PpuCompose, SideColumnsTable) {
  const SideCase cases[] = {
      {"no space", 0, 0, 0, 0, true},
      {"no space right edge", 0, 0, 0, 255, true},
      {"reserved, unused", 95, 0, 0, -1, false},
      {"reserved, unused right", 95, 0, 0, 256, false},
      {"in use left", 95, 95, 95, -95, true},
      {"in use right", 95, 95, 95, 350, true},
      {"partly used", 95, 40, 10, -41, false},
      {"partly used edge", 95, 40, 10, -40, true},
      {"partly used right", 95, 40, 10, 266, false},
  };
  for (const SideCase &c : cases) {
    PpuScene s(c.space);
    PpuSetExtraSideSpace(s.ppu, c.left, c.right, 0);
    MathScene(s, Bgr(9, 9, 9), 0);
    s.RenderLine(1);
    EXPECT_EQ(s.width, 256 + 2 * c.space);
    EXPECT_EQ(s.Px(c.x), c.expectLayer ? Rgb(Bgr(9, 9, 9)) : 0u) << c.name;
  }
}

TEST(PpuCompose, Bg3StaysInConsoleColumnsButHudSplitReachesSides) {
  PpuScene s(96);
  PpuSetExtraSideSpace(s.ppu, 96, 96, 0);
  s.Reg(0x00, 0x0F);
  s.Reg(0x05, 1);
  s.Reg(0x2C, 0x04);
  s.Layer(2, 0x1800, 0x6000);
  s.SolidTile(0x6000 + 8, 2, 1);
  s.SolidTile(0x6000 + 16, 2, 2);
  s.ppu->vram[0x1800 + 32 * 1 + 0] = 1;               // console column 0, tile row 1
  s.ppu->vram[0x1800 + 32 * 1 + 25] = 2 | (1 << 10);  // console column 200
  s.Color(0, Bgr(1, 0, 0));
  s.Color(1, Bgr(0, 20, 0));
  s.Color(6, Bgr(0, 0, 20));
  s.RenderLine(10);
  EXPECT_EQ(s.Px(0, 9), Rgb(Bgr(0, 20, 0)));
  EXPECT_EQ(s.Px(-96, 9), Rgb(Bgr(1, 0, 0)));  // backdrop: BG3 is not widened
  PpuSetWidescreenHudSplit(s.ppu, 64, 64, 160);
  s.RenderLine(10);
  EXPECT_EQ(s.Px(-96, 9), Rgb(Bgr(0, 20, 0)));
  EXPECT_EQ(s.Px(296, 9), Rgb(Bgr(0, 0, 20)));
  EXPECT_EQ(s.Px(0, 9), Rgb(Bgr(1, 0, 0)));
}

TEST(PpuCompose, MarginGapSkipsTilemapColumns) {
  PpuScene s(16);
  PpuSetExtraSideSpace(s.ppu, 16, 16, 0);
  s.Reg(0x00, 0x0F);
  s.Reg(0x05, 1);
  s.Reg(0x2C, 0x01);
  s.Layer(0, 0x1000, 0x4000, 1);
  const int cols[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  s.ColumnTile(0x4000 + 16, 4, cols);
  s.FillMap(0x1000, 1, 2048);
  for (int i = 1; i <= 8; i++) s.Color(i, Bgr(i, 0, 0));
  PpuSetWidescreenLayerMarginGap(s.ppu, 0, 8, 0);
  s.Word(0x0D, 100);
  s.RenderLine(1);
  // Column -1 shows tilemap column 100 - 9 = 91: pixel 3 of its tile.
  EXPECT_EQ(s.Px(-1), Rgb(Bgr(4, 0, 0)));
  EXPECT_EQ(s.Px(0), Rgb(Bgr(5, 0, 0)));  // column 100: pixel 4
}

}  // namespace

namespace {

TEST(PpuCompose, Mode0Bg4FollowsItsOwnMathBit) {
  for (uint8_t enable : {0x02, 0x08}) {
    PpuScene s;
    s.Reg(0x00, 0x0F);
    s.Reg(0x05, 0);
    s.Reg(0x2C, 0x08);
    s.Layer(3, 0x1000, 0x4000);
    s.SolidTile(0x4000 + 8, 2, 1);
    s.FillMap(0x1000, 1);
    s.Color(96 + 1, Bgr(10, 10, 10));
    s.ppu->regs.fixedColor = Bgr(1, 1, 1);
    s.Reg(0x31, enable);
    s.RenderLine(1);
    EXPECT_EQ(s.Px(3), Rgb(enable == 0x08 ? Bgr(11, 11, 11) : Bgr(10, 10, 10))) << int(enable);
  }
}

TEST(PpuCompose, ExtraObjectsCoverSpritesByKey) {
  PpuScene s;
  s.Reg(0x00, 0x0F);
  s.Reg(0x05, 1);
  s.Reg(0x2C, 0x10);
  s.HideAllSprites();
  s.SolidTile(0, 4, 3);
  s.Color(128 + 4 * 16 + 3, Bgr(25, 0, 0));
  s.Sprite(5, 10, 20, 4 << 9);
  int16_t pixels[4] = {static_cast<int16_t>(0x8000 | Bgr(0, 0, 31)), 0,
                       static_cast<int16_t>(0x8000 | Bgr(0, 31, 0)), 0};
  PpuExtraObject o{};
  o.x = 12;
  o.y = 20;
  o.width = 4;
  o.height = 1;
  o.stride = 4;
  o.priority = 3;
  o.sortKey = 2;  // in front of sprite 5
  o.order = 1;
  o.pixels = pixels;
  PpuSetExtraObjects(s.ppu, &o, 1);
  s.RenderLine(21);
  EXPECT_EQ(s.Px(11, 20), Rgb(Bgr(25, 0, 0)));
  EXPECT_EQ(s.Px(12, 20), Rgb(Bgr(0, 0, 31)));
  EXPECT_EQ(s.Px(13, 20), Rgb(Bgr(25, 0, 0)));  // transparent extra pixel
  EXPECT_EQ(s.Px(14, 20), Rgb(Bgr(0, 31, 0)));
  o.sortKey = 9;  // behind sprite 5
  s.RenderLine(21);
  EXPECT_EQ(s.Px(12, 20), Rgb(Bgr(25, 0, 0)));
  EXPECT_EQ(s.Px(20, 20), Rgb(s.ppu->cgram[0]));
  PpuSetExtraObjects(s.ppu, nullptr, 5);
  EXPECT_EQ(s.ppu->extraObjectCount, 0);
}

TEST(PpuCompose, Mode1LayerCapture) {
  PpuScene s;
  s.Reg(0x00, 0x0F);
  s.Reg(0x05, 1);
  s.Reg(0x2C, 0x01);
  s.Layer(0, 0x1000, 0x4000);
  s.SolidTile(0x4000 + 16, 4, 7);
  s.FillMap(0x1000, 1 | (2 << 10));
  s.ppu->vram[0x1000 + 32 * 1 + 3] = 0;  // transparent tile at columns 24-31 of row 1
  PpuSetMode2LayerCapture(s.ppu, 0);
  s.RenderFrame();
  const uint8_t *colour = PpuGetMode2LayerCapture(s.ppu);
  const uint8_t *pal = PpuGetMode2Bg1Palette(s.ppu);
  EXPECT_EQ(colour[7 * 256 + 0], 32 + 7);  // row 7 = line 8: tile row 1
  EXPECT_EQ(colour[7 * 256 + 24], 0);
  EXPECT_EQ(pal[7 * 256 + 24], 0);
  EXPECT_EQ(pal[100 * 256 + 200], 32);
}

}  // namespace

namespace {

TEST(PpuCompose, NarrowHostPitchWritesNothing) {
  PpuScene s;
  s.Reg(0x00, 0x0F);
  s.Color(0, Bgr(5, 5, 5));
  PpuSetExtraSpaceCentered(s.ppu, 95);  // host not told yet: pitch still 256 pixels
  s.frame.assign(s.frame.size(), 0x77);
  s.RenderLine(224);
  for (uint32_t v : s.frame) ASSERT_EQ(v, 0x77u);
}

}  // namespace
