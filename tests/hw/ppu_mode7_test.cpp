// Mode 7: identity and turned matrices, the outside-the-map modes, flips, its
// rank against objects, and the HD surface binding.
#include <functional>
#include <vector>

#include "hw/ppu_overlay.h"
#include "ppu_scene.h"

namespace {

int CellTile(int col, int row) {
  return (col + 3 * row) % 250 + 1;
}

// Every map cell holds a solid tile whose colour is its tile number; tile 0
// is solid colour 251.
void Mode7Scene(PpuScene &s, uint8_t mode = 7) {
  s.Reg(0x00, 0x0F);
  s.Reg(0x05, mode);
  s.Reg(0x2C, 0x01);
  for (int row = 0; row < 128; row++)
    for (int col = 0; col < 128; col++)
      s.ppu->vram[row * 128 + col] = static_cast<uint16_t>(CellTile(col, row));
  for (int t = 0; t < 256; t++)
    for (int k = 0; k < 64; k++) {
      uint16_t &w = s.ppu->vram[t * 64 + k];
      w = static_cast<uint16_t>((w & 0xFF) | ((t == 0 ? 251 : t) << 8));
    }
  for (int c = 0; c < 256; c++) s.Color(c, static_cast<uint16_t>(c * 37 + 1));
  s.Color(0, Bgr(0, 0, 0));
}

void Matrix(PpuScene &s, int a, int b, int c, int d) {
  s.Word(0x1B, static_cast<uint16_t>(a));
  s.Word(0x1C, static_cast<uint16_t>(b));
  s.Word(0x1D, static_cast<uint16_t>(c));
  s.Word(0x1E, static_cast<uint16_t>(d));
}

uint32_t MapColour(PpuScene &s, int mx, int my) {
  return Rgb(s.ppu->cgram[CellTile((mx & 1023) >> 3, (my & 1023) >> 3)]);
}

TEST(PpuMode7, IdentityShowsTheMap) {
  for (uint8_t mode : {7, 4, 5, 6}) {
    PpuScene s;
    Mode7Scene(s, mode);
    Matrix(s, 256, 0, 0, 256);
    s.RenderFrame();
    for (int row : {0, 7, 8, 100, 223})
      for (int x : {0, 1, 8, 77, 255})
        EXPECT_EQ(s.Px(x, row), MapColour(s, x, row + 1)) << x << "," << row;
  }
}

TEST(PpuMode7, QuarterTurn) {
  PpuScene s;
  Mode7Scene(s);
  Matrix(s, 0, 256, -256, 0);  // pixel (x, y) shows map (y, -x)
  s.RenderFrame();
  for (int row : {0, 50, 223})
    for (int x : {0, 9, 100, 255})
      EXPECT_EQ(s.Px(x, row), MapColour(s, row + 1, -x)) << x << "," << row;
}

TEST(PpuMode7, ScrollAndFlips) {
  PpuScene s;
  Mode7Scene(s);
  Matrix(s, 256, 0, 0, 256);
  s.Word(0x0D, 40);
  s.Word(0x0E, 16);
  s.RenderLine(1);
  EXPECT_EQ(s.Px(0), MapColour(s, 40, 17));
  EXPECT_EQ(s.Px(200), MapColour(s, 240, 17));
  s.Reg(0x1A, 0x03);  // both flips
  s.RenderLine(1);
  EXPECT_EQ(s.Px(0), MapColour(s, 40 + 255, 16 + 254));
  EXPECT_EQ(s.Px(255), MapColour(s, 40, 16 + 254));
}

TEST(PpuMode7, OutsideTheMapTable) {
  struct Case {
    uint8_t m7sel;
    uint32_t (*expect)(PpuScene &);
  } cases[] = {
      {0x00, [](PpuScene &s) { return MapColour(s, 1000 + 30, 1); }},
      {0x80, [](PpuScene &) { return 0u; }},  // transparent: backdrop colour 0
      {0xC0, [](PpuScene &s) { return Rgb(s.ppu->cgram[251]); }},
  };
  for (const Case &c : cases) {
    PpuScene s;
    Mode7Scene(s);
    Matrix(s, 256, 0, 0, 256);
    s.Word(0x0D, 1000);
    s.Reg(0x1A, c.m7sel);
    s.RenderLine(1);
    EXPECT_EQ(s.Px(30), c.expect(s)) << int(c.m7sel);
    EXPECT_EQ(s.Px(10), MapColour(s, 1010, 1)) << int(c.m7sel);
  }
}

TEST(PpuMode7, RankAgainstObjects) {
  for (int prio : {0, 1}) {
    PpuScene s;
    Mode7Scene(s);
    Matrix(s, 256, 0, 0, 256);
    s.Reg(0x2C, 0x11);
    s.SolidTile(0, 4, 1);
    s.Color(128 + 1, Bgr(31, 31, 31));
    for (int k = 0; k < 128; k++) s.Sprite(k, 0, 240, 0);
    s.Sprite(0, 20, 10, static_cast<uint16_t>(prio << 12));
    s.RenderFrame();
    EXPECT_EQ(s.Px(21, 11), prio ? Rgb(Bgr(31, 31, 31)) : MapColour(s, 21, 12));
  }
}

TEST(PpuMode7, HdSurfaceBinding) {
  PpuScene s;
  std::vector<uint32_t> surface(512 * 2 * 224 * 2);
  struct Case {
    uint32_t width, height, scale;
    uint64_t pitch, size;
    int ok;
  } cases[] = {
      {512, 224, 2, 4096, 4096ull * 2 * 224, 1},
      {257, 224, 2, 4096, 4096ull * 2 * 224, 0},
      {512, 224, 2, 4096, 4096ull * 2 * 224 - 1, 0},
      {512, 224, 5, 8192, 1ull << 30, 0},
      {512, 241, 1, 2048, 1ull << 30, 0},
      {512, 224, 2, 4000, 1ull << 30, 0},
      {256, 1, 1, 1024, 1024, 1},
  };
  for (const Case &c : cases)
    EXPECT_EQ(
        PpuBindMode7HdSurface(s.ppu, surface.data(), c.size, c.pitch, c.width, c.height, c.scale),
        c.ok)
        << c.width << " " << c.pitch;
  EXPECT_EQ(PpuBindMode7HdSurface(s.ppu, nullptr, 0, 0, 0, 0, 0), 1);
  EXPECT_EQ(s.ppu->m7hdPixels, nullptr);
}

TEST(PpuMode7, HdSurfaceRepeatsHostRowOutsideMode7) {
  PpuScene s;
  Mode7Scene(s, 1);
  std::vector<uint32_t> surface(256 * 2 * 224 * 2);
  ASSERT_EQ(PpuBindMode7HdSurface(s.ppu, surface.data(), surface.size() * 4, 2048, 256, 224, 2), 1);
  s.RenderLine(3);
  for (int x : {0, 100, 255})
    for (int k : {0, 1})
      for (int j : {0, 1}) EXPECT_EQ(surface[(2 * 2 + k) * 512 + 2 * x + j], s.Px(x, 2));
}

}  // namespace

namespace {

TEST(PpuMode7, HdSurfaceSamplesTheMapPerSubPixel) {
  PpuScene s;
  Mode7Scene(s);
  Matrix(s, 256, 0, 0, 256);
  std::vector<uint32_t> surface(256 * 2 * 224 * 2);
  ASSERT_EQ(PpuBindMode7HdSurface(s.ppu, surface.data(), surface.size() * 4, 2048, 256, 224, 2), 1);
  s.RenderFrame();
  // With the identity matrix every sub-pixel lies inside the console pixel.
  for (int row : {0, 57, 223})
    for (int x : {0, 5, 130, 255})
      for (int k : {0, 1})
        for (int j : {0, 1})
          EXPECT_EQ(surface[(2 * row + k) * 512 + 2 * x + j], s.Px(x, row)) << x << "," << row;
  // Half-size steps: sub-pixel j = 1 of column 1 reaches map column 2 at A = 512.
  Matrix(s, 512, 0, 0, 256);
  s.RenderLine(1);
  EXPECT_EQ(surface[2 * 1 + 0], MapColour(s, 2, 1));
  EXPECT_EQ(surface[2 * 3 + 1], MapColour(s, 7, 1));
}

}  // namespace

namespace {

// Sixteen map pixels per screen pixel: sub-pixel 1 of column 0 samples map
// column 8 (cell 1) while the console pixel shows cell 0, so a sampled line
// and a copied host row differ there.
TEST(PpuMode7, HdSurfaceCopiesTheHostRowWhenItCannotSampleTheLine) {
  std::vector<uint32_t> overlay(1024 / 4 * 240);
  const struct {
    const char *name;
    std::function<void(PpuScene &)> setup;
    bool sampled;
  } cases[] = {
      {"plain Mode 7", [](PpuScene &) {}, true},
      {"BG1 overlay capture",
       [&](PpuScene &s) {
         PpuBindOverlaySurface(s.ppu, 0, overlay.data(), 1024);
         PpuSetOverlayCapture(s.ppu, 0, 100, 0, 10, 1, 0);
       },
       false},
      {"object overlay capture",
       [&](PpuScene &s) {
         PpuBindOverlaySurface(s.ppu, 4, overlay.data(), 1024);
         PpuSetOverlayCapture(s.ppu, 4, 100, 0, 10, 1, 0);
       },
       false},
      {"capture on another row",
       [&](PpuScene &s) {
         PpuBindOverlaySurface(s.ppu, 0, overlay.data(), 1024);
         PpuSetOverlayCapture(s.ppu, 0, 100, 5, 10, 1, 0);
       },
       true},
      {"EXTBG", [](PpuScene &s) { s.Reg(0x33, 0x40); }, false},
      {"direct colour", [](PpuScene &s) { s.Reg(0x30, 0x01); }, false},
      {"BG1 mosaic", [](PpuScene &s) { s.Reg(0x06, 0x31); }, false},
      {"HUD always visible", [](PpuScene &s) { s.ppu->hudFlags = 0x80; }, false},
  };
  for (const auto &c : cases) {
    PpuScene s;
    Mode7Scene(s);
    Matrix(s, 4096, 0, 0, 256);
    std::vector<uint32_t> surface(256 * 2 * 224 * 2);
    ASSERT_EQ(PpuBindMode7HdSurface(s.ppu, surface.data(), surface.size() * 4, 2048, 256, 224, 2),
              1);
    c.setup(s);
    s.RenderLine(1);
    ASSERT_NE(MapColour(s, 8, 1), s.Px(0, 0));
    EXPECT_EQ(surface[1], c.sampled ? MapColour(s, 8, 1) : s.Px(0, 0)) << c.name;
    EXPECT_EQ(surface[512 + 1], surface[1]) << c.name;
  }
}

TEST(PpuMode7, HdSurfaceShowsAnExtraObjectsOwnColour) {
  PpuScene s;
  Mode7Scene(s);
  Matrix(s, 256, 0, 0, 256);
  s.HideAllSprites();
  s.Reg(0x2C, 0x11);
  const int16_t pixels[2] = {static_cast<int16_t>(0x8000 | Bgr(31, 0, 0)),
                             static_cast<int16_t>(0x8000 | Bgr(0, 0, 31))};
  PpuExtraObject o{};
  o.x = 10;
  o.y = 0;
  o.width = 2;
  o.height = 1;
  o.stride = 2;
  o.priority = 3;
  o.order = 1;
  o.pixels = pixels;
  PpuSetExtraObjects(s.ppu, &o, 1);
  std::vector<uint32_t> surface(256 * 2 * 224 * 2);
  ASSERT_EQ(PpuBindMode7HdSurface(s.ppu, surface.data(), surface.size() * 4, 2048, 256, 224, 2), 1);
  s.RenderLine(1);
  ASSERT_EQ(s.Px(10, 0), Rgb(Bgr(31, 0, 0)));
  for (int x : {9, 10, 11, 12})
    for (int j : {0, 1}) EXPECT_EQ(surface[2 * x + j], s.Px(x, 0)) << x;
}

}  // namespace
