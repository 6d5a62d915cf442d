// Sprites: placement, sizes, priorities, the 32-sprite and 34-tile limits and
// the side-column wrap rules.
#include "ppu_scene.h"

namespace {

// Objects on the main screen of mode 1; tile 0 solid colour 3, palette 4.
void SpriteScene(PpuScene &s) {
  s.Reg(0x00, 0x0F);
  s.Reg(0x05, 1);
  s.Reg(0x2C, 0x10);
  s.Reg(0x01, 0x00);  // 8/16, name base 0
  s.HideAllSprites();
  for (int t = 0; t < 32; t++) s.SolidTile(16 * t, 4, 3);
  s.Color(0, Bgr(0, 0, 1));
  s.Color(128 + 4 * 16 + 3, Bgr(25, 0, 0));
}

constexpr uint16_t kPal4 = 4 << 9;

TEST(PpuSprites, PlacementAndRows) {
  PpuScene s;
  SpriteScene(s);
  s.Sprite(0, 10, 20, kPal4);
  s.RenderFrame();
  EXPECT_EQ(s.Px(10, 20), Rgb(Bgr(25, 0, 0)));
  EXPECT_EQ(s.Px(17, 27), Rgb(Bgr(25, 0, 0)));
  EXPECT_EQ(s.Px(9, 20), Rgb(Bgr(0, 0, 1)));
  EXPECT_EQ(s.Px(10, 19), Rgb(Bgr(0, 0, 1)));
  EXPECT_EQ(s.Px(10, 28), Rgb(Bgr(0, 0, 1)));
  // A sprite with X bit 8 set and no side columns wraps to the left edge.
  s.Sprite(1, 512 - 4, 40, kPal4);
  s.RenderFrame();
  EXPECT_EQ(s.Px(0, 40), Rgb(Bgr(25, 0, 0)));
  EXPECT_EQ(s.Px(3, 40), Rgb(Bgr(25, 0, 0)));
  EXPECT_EQ(s.Px(4, 40), Rgb(Bgr(0, 0, 1)));
}

TEST(PpuSprites, ThirtyThreeOnOneLine) {
  for (bool lifted : {false, true}) {
    PpuScene s;
    SpriteScene(s);
    if (lifted) PpuBeginDrawing(s.ppu, s.frame.data(), s.width * 4, 1 | 8);
    for (int k = 0; k < 33; k++) s.Sprite(k, 7 * k, 50, kPal4);
    s.RenderLine(51);
    EXPECT_EQ(s.Px(7 * 32 + 7, 50), lifted ? Rgb(Bgr(25, 0, 0)) : Rgb(Bgr(0, 0, 1)));
    EXPECT_EQ(s.Px(7 * 31 + 7, 50), Rgb(Bgr(25, 0, 0)));
    EXPECT_EQ((ppu_read(s.ppu, 0x3E) >> 6) & 1, lifted ? 0 : 1);
  }
}

TEST(PpuSprites, ThirtyFiveTilesOnOneLine) {
  for (bool lifted : {false, true}) {
    PpuScene s;
    SpriteScene(s);
    if (lifted) PpuBeginDrawing(s.ppu, s.frame.data(), s.width * 4, 1 | 8);
    for (int k = 0; k < 17; k++) s.Sprite(k, 15 * k, 50, kPal4, true);
    s.Sprite(17, 250, 50, kPal4);
    s.RenderLine(51);
    const uint32_t on = Rgb(Bgr(25, 0, 0)), off = Rgb(Bgr(0, 0, 1));
    // Drawing runs from the last sprite found: sprite 0's second tile is the 35th.
    EXPECT_EQ(s.Px(5, 50), on);
    EXPECT_EQ(s.Px(10, 50), lifted ? on : off);
    EXPECT_EQ(s.Px(25, 50), on);
    EXPECT_EQ(s.Px(252, 50), on);
    EXPECT_EQ((ppu_read(s.ppu, 0x3E) >> 7) & 1, lifted ? 0 : 1);
    EXPECT_EQ((ppu_read(s.ppu, 0x3E) >> 6) & 1, 0);
  }
}

struct SizeCase {
  uint8_t obsel;
  bool large;
  int size;
};

TEST(PpuSprites, SizeTable) {
  const SizeCase cases[] = {{0x00, false, 8},  {0x00, true, 16},  {0x20, true, 32},
                            {0x40, true, 64},  {0x60, false, 16}, {0x80, true, 64},
                            {0xA0, false, 32}, {0xC0, true, 32},  {0xE0, false, 16}};
  for (const SizeCase &c : cases) {
    PpuScene s;
    SpriteScene(s);
    for (int t = 0; t < 256; t++) s.SolidTile(16 * t, 4, 3);
    s.Reg(0x01, c.obsel);
    s.Sprite(0, 100, 60, kPal4, c.large);
    s.RenderFrame();
    const uint32_t on = Rgb(Bgr(25, 0, 0));
    EXPECT_EQ(s.Px(100 + c.size - 1, 60 + c.size - 1), on) << int(c.obsel);
    EXPECT_NE(s.Px(100 + c.size, 60), on) << int(c.obsel);
    EXPECT_NE(s.Px(100, 60 + c.size), on) << int(c.obsel);
  }
}

TEST(PpuSprites, TileRowDoesNotWrapAndFlipsMirror) {
  PpuScene s;
  SpriteScene(s);
  s.SolidTile(16 * 0xF0, 4, 1);
  s.SolidTile(16 * 0xF1, 4, 2);
  s.SolidTile(16 * 0x100, 4, 5);
  s.SolidTile(16 * 0x101, 4, 6);
  for (int c = 1; c <= 6; c++) s.Color(128 + 64 + c, Bgr(c, c, c));
  s.Sprite(0, 40, 30, kPal4 | 0xF0, true);
  s.Sprite(1, 80, 30, kPal4 | 0xF0 | 0x4000 | 0x8000, true);
  s.RenderFrame();
  EXPECT_EQ(s.Px(40, 30), Rgb(Bgr(1, 1, 1)));
  EXPECT_EQ(s.Px(48, 30), Rgb(Bgr(2, 2, 2)));
  EXPECT_EQ(s.Px(40, 38), Rgb(Bgr(5, 5, 5)));  // tile $100
  EXPECT_EQ(s.Px(48, 38), Rgb(Bgr(6, 6, 6)));
  EXPECT_EQ(s.Px(80, 30), Rgb(Bgr(6, 6, 6)));  // both flips
  EXPECT_EQ(s.Px(88, 38), Rgb(Bgr(1, 1, 1)));
}

TEST(PpuSprites, NameSelectForTileBit8) {
  PpuScene s;
  SpriteScene(s);
  s.Reg(0x01, 0x01 | (2 << 3));  // base $2000 words, second table +$3000
  s.SolidTile(0x2000 + 16 * 4, 4, 1);
  s.SolidTile(0x5000 + 16 * 4, 4, 2);
  s.Color(128 + 64 + 1, Bgr(1, 0, 0));
  s.Color(128 + 64 + 2, Bgr(2, 0, 0));
  s.Sprite(0, 0, 10, kPal4 | 4);
  s.Sprite(1, 20, 10, kPal4 | 0x104);
  s.RenderFrame();
  EXPECT_EQ(s.Px(0, 10), Rgb(Bgr(1, 0, 0)));
  EXPECT_EQ(s.Px(20, 10), Rgb(Bgr(2, 0, 0)));
}

struct PrioCase {
  int objPrio;
  bool bgPrio;
  bool objWins;
};

TEST(PpuSprites, PriorityAgainstBg1Table) {
  const PrioCase cases[] = {{0, false, false}, {1, false, false}, {2, false, true},
                            {2, true, false},  {3, true, true}};
  for (const PrioCase &c : cases) {
    PpuScene s;
    SpriteScene(s);
    s.Reg(0x2C, 0x11);
    s.Layer(0, 0x1000, 0x6000);
    s.SolidTile(0x6000 + 16, 4, 1);
    s.FillMap(0x1000, static_cast<uint16_t>(1 | (c.bgPrio ? 0x2000 : 0)));
    s.Color(1, Bgr(0, 25, 0));
    s.Sprite(0, 10, 20, static_cast<uint16_t>(kPal4 | (c.objPrio << 12)));
    s.RenderFrame();
    EXPECT_EQ(s.Px(12, 22), c.objWins ? Rgb(Bgr(25, 0, 0)) : Rgb(Bgr(0, 25, 0)))
        << c.objPrio << " " << c.bgPrio;
  }
}

TEST(PpuSprites, LowPalettesNeverTakePartInColourMath) {
  PpuScene s;
  SpriteScene(s);
  s.Color(128 + 16 + 3, Bgr(10, 0, 0));
  s.Reg(0x31, 0x10);  // objects add the fixed colour
  s.ppu->regs.fixedColor = Bgr(0, 5, 0);
  s.Sprite(0, 10, 20, 1 << 9);
  s.Sprite(1, 30, 20, kPal4);
  s.RenderFrame();
  EXPECT_EQ(s.Px(10, 20), Rgb(Bgr(10, 0, 0)));
  EXPECT_EQ(s.Px(30, 20), Rgb(Bgr(25, 5, 0)));
}

TEST(PpuSprites, SideColumnWrapRules) {
  // A wrapped sprite lands left of the drawable area and is dropped.
  struct Case {
    int x9;
    int extraRight;
    bool rightHints;
    bool drawnAtX9;
  } cases[] = {{300, 64, false, true}, {300, 0, false, false}, {280, 64, true, false},
               {280, 64, false, true}};
  for (const Case &c : cases) {
    PpuScene s(64);
    SpriteScene(s);
    PpuSetExtraSideSpace(s.ppu, 64, c.extraRight, 0);
    if (c.rightHints) {
      const uint8_t none[16] = {};
      PpuWsSetOamRightHints(s.ppu, none);
    }
    s.Sprite(0, c.x9, 20, kPal4);
    s.RenderLine(21);
    const uint16_t want = (((0x24) << 8) | (0x80 + 64 + 3));
    EXPECT_EQ(s.ppu->objBuf[c.x9 + kPpuBufOrigin + 1] == want, c.drawnAtX9) << c.x9;
    EXPECT_NE(s.ppu->objBuf[c.x9 - 512 + kPpuBufOrigin + 1], want) << c.x9;
    EXPECT_EQ(s.ppu->lineHasObjects, c.drawnAtX9 ? 1 : 0);
  }
}

TEST(PpuSprites, MotionHeuristicKeepsMovedSpriteInLeftColumn) {
  PpuScene s(32);
  SpriteScene(s);
  PpuSetExtraSideSpace(s.ppu, 32, 32, 0);
  const uint8_t none[16] = {};
  PpuWsSetOamLeftHints(s.ppu, none);
  s.Sprite(0, 4, 20, kPal4);
  s.RenderFrame();
  s.Sprite(0, 512 - 20, 20, kPal4);  // moved to x = -20
  s.RenderFrame();
  EXPECT_EQ(s.ppu->objBuf[-20 + kPpuBufOrigin], kPpuClearEntry);  // buffer holds the last line
  s.RenderLine(21);
  EXPECT_NE(s.ppu->objBuf[-20 + kPpuBufOrigin], kPpuClearEntry);
  for (int f = 0; f < 4; f++) s.RenderFrame();  // standing still counts down
  s.RenderLine(21);
  EXPECT_EQ(s.ppu->objBuf[-20 + kPpuBufOrigin], kPpuClearEntry);
}

}  // namespace
