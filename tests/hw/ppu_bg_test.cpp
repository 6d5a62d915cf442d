// Background layers through the line composer: bit depths and modes,
// priorities, scrolling, 16x16 tiles, mosaic and offset-per-tile.
#include "hw/ppu_bg.h"
#include "hw/ppu_tile.h"

#include "ppu_scene.h"

namespace {

constexpr uint32_t kMap = 0x1000, kChars = 0x4000;

// One layer showing a solid tile: character 1 of colour `c`, palette `pal`.
void SolidLayer(PpuScene &s, int l, int bpp, int c, int pal, bool prio = false, uint32_t map = kMap,
                uint32_t chars = kChars) {
  s.Layer(l, map, chars);
  s.SolidTile(chars + 4 * bpp, bpp, c);
  s.FillMap(map, static_cast<uint16_t>(1 | (pal << 10) | (prio ? 0x2000 : 0)));
}

struct DepthCase {
  const char *name;
  uint8_t mode;
  int layer, bpp, colour, palette;
  int cgramIndex;
};

TEST(PpuBackgrounds, SolidTileInEveryModeAndDepth) {
  const DepthCase cases[] = {
      {"mode 0 BG1", 0, 0, 2, 3, 2, 0 + 2 * 4 + 3}, {"mode 0 BG2", 0, 1, 2, 1, 1, 32 + 4 + 1},
      {"mode 0 BG3", 0, 2, 2, 2, 7, 64 + 28 + 2},   {"mode 0 BG4", 0, 3, 2, 3, 0, 96 + 3},
      {"mode 1 BG1", 1, 0, 4, 9, 3, 3 * 16 + 9},    {"mode 1 BG2", 1, 1, 4, 15, 7, 7 * 16 + 15},
      {"mode 1 BG3", 1, 2, 2, 2, 5, 5 * 4 + 2},     {"mode 2 BG1", 2, 0, 4, 6, 2, 2 * 16 + 6},
      {"mode 2 BG2", 2, 1, 4, 5, 1, 16 + 5},        {"mode 3 BG1", 3, 0, 8, 200, 0, 200},
      {"mode 3 BG2", 3, 1, 4, 4, 4, 64 + 4},
  };
  for (const DepthCase &c : cases) {
    PpuScene s;
    s.Reg(0x00, 0x0F);
    s.Reg(0x05, c.mode);
    s.Reg(0x2C, static_cast<uint8_t>(1 << c.layer));
    SolidLayer(s, c.layer, c.bpp, c.colour, c.palette);
    s.Color(0, Bgr(1, 1, 1));
    s.Color(c.cgramIndex, Bgr(20, 10, 5));
    s.RenderFrame();
    for (int x : {0, 7, 8, 255})
      for (int row : {0, 100, 223})
        EXPECT_EQ(s.Px(x, row), Rgb(Bgr(20, 10, 5))) << c.name << " x " << x;
  }
}

TEST(PpuBackgrounds, BackdropAndLayerMasks) {
  PpuScene s;
  s.Reg(0x00, 0x0F);
  s.Reg(0x05, 1);
  SolidLayer(s, 0, 4, 1, 0);
  s.Color(0, Bgr(3, 4, 5));
  s.Color(1, Bgr(31, 0, 0));
  s.RenderLine(1);
  EXPECT_EQ(s.Px(10), Rgb(Bgr(3, 4, 5)));  // BG1 not on the main screen
  s.Reg(0x2C, 0x01);
  g_vexal_ppu_dbg_layer_mask = 0xFE;
  s.RenderLine(1);
  EXPECT_EQ(s.Px(10), Rgb(Bgr(3, 4, 5)));
  g_vexal_ppu_dbg_layer_mask = 0xFF;
  s.RenderLine(1);
  EXPECT_EQ(s.Px(10), Rgb(Bgr(31, 0, 0)));
  // Forced blank writes a black row; line 0 writes nothing.
  s.Reg(0x00, 0x8F);
  s.RenderLine(1);
  EXPECT_EQ(s.Px(10), 0u);
  s.frame[5] = 0x1234;
  ppu_runLine(s.ppu, 0);
  EXPECT_EQ(s.frame[5], 0x1234u);
}

struct PrioCase {
  const char *name;
  bool bg1Prio, bg2Prio, bg3Prio, bg3Boost;
  int winner;  // 0-2 layer whose colour shows
};

TEST(PpuBackgrounds, Mode1PriorityTable) {
  const PrioCase cases[] = {
      {"BG1 over BG2", false, false, false, false, 0},
      {"BG2 hi over BG1 lo", false, true, false, false, 1},
      {"BG1 hi over BG2 hi", true, true, false, false, 0},
      {"BG3 hi under BG1 lo", false, false, true, false, 0},
      {"BG3 hi boosted over all", true, true, true, true, 2},
      {"BG3 lo boosted stays low", false, false, false, true, 0},
  };
  for (const PrioCase &c : cases) {
    PpuScene s;
    s.Reg(0x00, 0x0F);
    s.Reg(0x05, static_cast<uint8_t>(1 | (c.bg3Boost ? 8 : 0)));
    s.Reg(0x2C, 0x07);
    SolidLayer(s, 0, 4, 1, 0, c.bg1Prio, 0x1000, 0x4000);
    SolidLayer(s, 1, 4, 2, 0, c.bg2Prio, 0x1400, 0x5000);
    SolidLayer(s, 2, 2, 3, 0, c.bg3Prio, 0x1800, 0x6000);
    s.Color(1, Bgr(31, 0, 0));
    s.Color(2, Bgr(0, 31, 0));
    s.Color(3, Bgr(0, 0, 31));
    s.RenderLine(5);
    const uint16_t want[3] = {Bgr(31, 0, 0), Bgr(0, 31, 0), Bgr(0, 0, 31)};
    EXPECT_EQ(s.Px(100, 4), Rgb(want[c.winner])) << c.name;
  }
}

TEST(PpuBackgrounds, HorizontalScrollAndFlip) {
  PpuScene s;
  s.Reg(0x00, 0x0F);
  s.Reg(0x05, 1);
  s.Reg(0x2C, 0x01);
  s.Layer(0, kMap, kChars);
  const int cols[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  s.ColumnTile(kChars + 16, 4, cols);
  s.FillMap(kMap, 1);
  for (int i = 1; i <= 8; i++) s.Color(i, Bgr(i, 0, 0));
  s.Word(0x0D, 3);
  s.RenderLine(1);
  for (int x = 0; x < 16; x++) EXPECT_EQ(s.Px(x), Rgb(Bgr(1 + (x + 3) % 8, 0, 0))) << x;
  s.FillMap(kMap, 0x4001);  // horizontal flip
  s.RenderLine(1);
  for (int x = 0; x < 16; x++) EXPECT_EQ(s.Px(x), Rgb(Bgr(8 - (x + 3) % 8, 0, 0))) << x;
}

TEST(PpuBackgrounds, WideMapAndLowerMapAddressing) {
  PpuScene s;
  s.Reg(0x00, 0x0F);
  s.Reg(0x05, 1);
  s.Reg(0x2C, 0x01);
  s.Layer(0, kMap, kChars, 3);  // 64x64
  s.SolidTile(kChars + 16, 4, 1);
  s.SolidTile(kChars + 32, 4, 2);
  s.SolidTile(kChars + 48, 4, 3);
  s.FillMap(kMap, 1, 4096);
  s.ppu->vram[kMap + 1024 + 5] = 2;       // right map, row 0, column 5
  s.ppu->vram[kMap + 2048 + 32 * 1] = 3;  // lower-left map, row 1
  for (int i = 1; i <= 3; i++) s.Color(i, Bgr(0, 10 * i, 0));
  s.Word(0x0D, 256);
  s.RenderLine(1);  // ty = 1: row 0
  EXPECT_EQ(s.Px(40), Rgb(Bgr(0, 20, 0)));
  EXPECT_EQ(s.Px(48), Rgb(Bgr(0, 10, 0)));
  s.Word(0x0D, 0);
  s.Word(0x0E, 256 + 8 - 1);  // ty = line + 263: row 33 = lower map row 1
  s.RenderLine(1);
  EXPECT_EQ(s.Px(0), Rgb(Bgr(0, 30, 0)));
  EXPECT_EQ(s.Px(8), Rgb(Bgr(0, 10, 0)));
}

TEST(PpuBackgrounds, BigTiles) {
  PpuScene s;
  s.Reg(0x00, 0x0F);
  s.Reg(0x05, 0x11);  // mode 1, BG1 16x16
  s.Reg(0x2C, 0x01);
  s.Layer(0, kMap, kChars);
  s.SolidTile(kChars + 16 * 2, 4, 1);
  s.SolidTile(kChars + 16 * 3, 4, 2);
  s.SolidTile(kChars + 16 * 18, 4, 3);
  s.SolidTile(kChars + 16 * 19, 4, 4);
  s.FillMap(kMap, 2);
  for (int i = 1; i <= 4; i++) s.Color(i, Bgr(0, 0, 5 * i));
  s.Word(0x0E, static_cast<uint16_t>(-1));  // ty = line - 1
  s.RenderFrame();
  EXPECT_EQ(s.Px(0, 0), Rgb(Bgr(0, 0, 5)));
  EXPECT_EQ(s.Px(8, 0), Rgb(Bgr(0, 0, 10)));
  EXPECT_EQ(s.Px(0, 8), Rgb(Bgr(0, 0, 15)));
  EXPECT_EQ(s.Px(15, 15), Rgb(Bgr(0, 0, 20)));
  EXPECT_EQ(s.Px(16, 16), Rgb(Bgr(0, 0, 5)));
}

TEST(PpuBackgrounds, MosaicBlocks) {
  PpuScene s(64);
  PpuSetExtraSideSpace(s.ppu, 18, 24, 0);
  s.Reg(0x00, 0x0F);
  s.Reg(0x05, 1);
  s.Reg(0x2C, 0x01);
  s.Reg(0x06, 0x31);  // size 4 on BG1
  s.Layer(0, kMap, kChars);
  const int cols[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  s.ColumnTile(kChars + 16, 4, cols);
  s.FillMap(kMap, 1);
  for (int i = 1; i <= 8; i++) s.Color(i, Bgr(i, i, 0));
  s.RenderFrame();
  // The left side columns join the first block, coloured by its first column.
  for (int x = -18; x < 4; x++) EXPECT_EQ(s.Px(x, 3), Rgb(Bgr(7, 7, 0))) << x;
  for (int x = 4; x < 8; x++) EXPECT_EQ(s.Px(x, 3), Rgb(Bgr(5, 5, 0))) << x;
  EXPECT_EQ(s.Px(8, 3), Rgb(Bgr(1, 1, 0)));
}

TEST(PpuBackgrounds, OffsetPerTile) {
  PpuScene s;
  s.Reg(0x00, 0x0F);
  s.Reg(0x05, 2);
  s.Reg(0x2C, 0x03);
  s.Layer(0, kMap, kChars);
  s.Layer(2, 0x2000, kChars);
  for (int j = 0; j < 8; j++) s.SolidTile(kChars + 16 * (j + 1), 4, j + 1);
  for (int row = 0; row < 32; row++)
    for (int j = 0; j < 32; j++)
      s.ppu->vram[kMap + row * 32 + j] = static_cast<uint16_t>(1 + (j & 7));
  for (int i = 1; i <= 8; i++) s.Color(i, Bgr(0, i, 0));
  // BG3 column 0 moves BG1 tile column 1 by 16 pixels; column 1 has only BG2's bit.
  s.ppu->vram[0x2000 + 992 + 0] = 0x2000 | 16;
  s.ppu->vram[0x2000 + 992 + 1] = 0x4000 | 16;
  s.RenderLine(1);
  EXPECT_EQ(s.Px(0), Rgb(Bgr(0, 1, 0)));
  EXPECT_EQ(s.Px(8), Rgb(Bgr(0, 4, 0)));
  EXPECT_EQ(s.Px(15), Rgb(Bgr(0, 4, 0)));
  EXPECT_EQ(s.Px(16), Rgb(Bgr(0, 3, 0)));
}

}  // namespace

namespace {

TEST(PpuBackgrounds, LeftSideColumnsWrapIntoTheRightMap) {
  PpuScene s(40);
  PpuSetExtraSideSpace(s.ppu, 40, 0, 0);
  s.Reg(0x00, 0x0F);
  s.Reg(0x05, 1);
  s.Reg(0x2C, 0x01);
  s.Layer(0, kMap, kChars, 1);  // 64 columns
  s.SolidTile(kChars + 16, 4, 1);
  s.SolidTile(kChars + 32, 4, 2);
  s.FillMap(kMap, 1, 2048);
  s.ppu->vram[kMap + 1024 + 32 + 27] = 2;  // right map, row 1, entry 27
  s.Color(1, Bgr(3, 0, 0));
  s.Color(2, Bgr(0, 3, 0));
  s.RenderLine(8);
  EXPECT_EQ(s.Px(-40, 7), Rgb(Bgr(0, 3, 0)));
  EXPECT_EQ(s.Px(-33, 7), Rgb(Bgr(0, 3, 0)));
  EXPECT_EQ(s.Px(-32, 7), Rgb(Bgr(3, 0, 0)));
}

TEST(PpuBackgrounds, TallMapReadsTheLowerMap) {
  PpuScene s;
  s.Reg(0x00, 0x0F);
  s.Reg(0x05, 1);
  s.Reg(0x2C, 0x01);
  s.Layer(0, kMap, kChars, 2);  // 32 wide, 64 tall
  s.SolidTile(kChars + 16, 4, 1);
  s.SolidTile(kChars + 32, 4, 2);
  s.FillMap(kMap, 1, 1024);
  s.FillMap(kMap + 1024, 2, 1024);
  s.Color(1, Bgr(3, 0, 0));
  s.Color(2, Bgr(0, 3, 0));
  s.Word(0x0E, 255);  // ty = line + 255: line 1 is the first of the lower map
  s.RenderLine(1);
  EXPECT_EQ(s.Px(0), Rgb(Bgr(0, 3, 0)));
  s.Word(0x0E, 254);
  s.RenderLine(1);
  EXPECT_EQ(s.Px(0), Rgb(Bgr(3, 0, 0)));
}

TEST(PpuBackgrounds, WindowsSplitInsertsAnEdgeAndCopiesTheSpan) {
  struct Case {
    const char *name;
    PpuWindows in;
    int x;
    PpuWindows want;
    int16_t wantOffsets[8];
  };
  const Case cases[] = {
      {"inside the hidden middle span",
       {{-10, 50, 100, 300}, 3, 0x02},
       70,
       {{-10, 50, 70, 100, 300}, 4, 0x06},
       {1, 2, 2, 3}},
      {"on an edge", {{-10, 50, 100, 300}, 3, 0x02}, 50, {{-10, 50, 100, 300}, 3, 0x02}, {1, 2, 3}},
      {"outside the record",
       {{-10, 50, 100, 300}, 3, 0x02},
       400,
       {{-10, 50, 100, 300}, 3, 0x02},
       {1, 2, 3}},
      // Seven spans fill the record: a further split is refused, not written past it.
      {"full record",
       {{0, 10, 20, 30, 40, 50, 60, 256}, 7, 0x55},
       100,
       {{0, 10, 20, 30, 40, 50, 60, 256}, 7, 0x55},
       {1, 2, 3, 4, 5, 6, 7}},
  };
  for (const Case &c : cases) {
    PpuWindows w = c.in;
    int16_t offsets[8] = {1, 2, 3, 4, 5, 6, 7, 0};
    PpuWindowsSplit(&w, offsets, c.x);
    EXPECT_EQ(w.nr, c.want.nr) << c.name;
    EXPECT_EQ(w.bits, c.want.bits) << c.name;
    for (int i = 0; i <= c.want.nr; i++) EXPECT_EQ(w.edges[i], c.want.edges[i]) << c.name << i;
    for (int i = 0; i < c.want.nr; i++) EXPECT_EQ(offsets[i], c.wantOffsets[i]) << c.name << i;
  }
}

}  // namespace

namespace {

// A whole tile row written at once ends as the same row written pixel by
// pixel: colour 0 keeps the entry below, a rank at or above base keeps it too.
TEST(PpuTileRow, WholeRowMatchesPixelByPixel) {
  uint32_t seed = 3;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  };
  for (int round = 0; round < 2000; round++) {
    const uint32_t lanes = next() | (next() << 24);
    const uint16_t base = uint16_t(next() & 0xFFF0);
    uint16_t row[8], pixels[8];
    for (int i = 0; i < 8; i++) row[i] = pixels[i] = uint16_t(next());
    const bool rankTest = round & 1;
    if (rankTest) {
      ppuWriteLanes<true>(row, lanes, 8, base);
      for (int i = 0; i < 8; i++) ppuWriteLanes<true>(pixels + i, lanes >> (4 * i), 1, base);
    } else {
      ppuWriteLanes<false>(row, lanes, 8, base);
      for (int i = 0; i < 8; i++) ppuWriteLanes<false>(pixels + i, lanes >> (4 * i), 1, base);
    }
    for (int i = 0; i < 8; i++) ASSERT_EQ(row[i], pixels[i]) << round << " " << i;
  }
  // The rule itself on one row: opaque pixels over lower ranks only.
  uint16_t row[8] = {0x0100, 0x0100, 0x9000, 0x9000, 0x0100, 0x0100, 0x0100, 0x0100};
  ppuWriteLanes<true>(row, 0x00001230u, 8, 0x8000);
  const uint16_t want[8] = {0x0100, 0x8003, 0x9000, 0x9000, 0x0100, 0x0100, 0x0100, 0x0100};
  for (int i = 0; i < 8; i++) EXPECT_EQ(row[i], want[i]) << i;
}

}  // namespace
