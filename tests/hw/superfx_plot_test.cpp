// GSU plot unit: PLOT and RPIX in every colour depth and screen layout against
// the bitmap model of the test, transparency and dither.
#include <gtest/gtest.h>

#include <vector>

#include "superfx_test_util.h"

using gsutest::BitmapModel;
using gsutest::Code;
using gsutest::GsuRig;

namespace {

struct Point {
  int x, y;
  uint8_t colour;
};

// Garbage in game RAM, so partly plotted rows must merge with what is there.
void fill_noise(std::vector<uint8_t> &ram) {
  uint32_t s = 12345;
  for (uint8_t &b : ram) {
    s = s * 1103515245u + 12345u;
    b = uint8_t(s >> 16);
  }
}

// Plots the points in order, then reads (rx, ry) with RPIX into R4.
Code plot_job(uint8_t por, const std::vector<Point> &points, int rx, int ry) {
  Code c;
  c.base = 0x8000;
  c.iwt(0, por).cmode();
  for (const Point &p : points) {
    c.iwt(1, uint16_t(p.x)).iwt(2, uint16_t(p.y)).iwt(0, p.colour).color().plot();
  }
  c.iwt(1, uint16_t(rx)).iwt(2, uint16_t(ry)).to(4).rpix().stop();
  return c;
}

struct Layout {
  const char *name;
  uint8_t scmrHeightBits;
  uint8_t porObj;
  int layout;
  int lines;
};

TEST(SuperFxPlot, EveryDepthAndLayoutMatchesTheBitmapModel) {
  const Layout layouts[] = {
      {"128 lines", 0x00, 0x00, 0, 128},      {"160 lines", 0x04, 0x00, 1, 160},
      {"192 lines", 0x20, 0x00, 2, 192},      {"objects by SCMR", 0x24, 0x00, 3, 256},
      {"objects by POR", 0x00, 0x10, 3, 256},
  };
  for (int depth = 0; depth < 4; depth++) {
    for (const Layout &l : layouts) {
      SCOPED_TRACE(testing::Message() << "depth " << depth << ", " << l.name);
      BitmapModel model;
      model.depth = depth;
      model.layout = l.layout;
      model.scbr = depth == 3 ? 0 : 3;
      std::vector<Point> points = {{0, 0, 0xFF},
                                   {255, l.lines - 1, 0x81},
                                   {7, 0, 0x02},
                                   {8, 0, 0x03},
                                   {130, 129 % l.lines, 0x55},
                                   {3, 9, 0x00}};  // colour 0 is drawn with POR bit 0
      for (int x = 40; x < 48; x++) points.push_back({x, 20, uint8_t(x * 13)});  // a whole row
      uint32_t s = 99;
      for (int i = 0; i < 40; i++) {
        s = s * 69069u + 1;
        points.push_back({int(s >> 24), int((s >> 8) & 0xFF) % l.lines, uint8_t(s >> 16)});
      }
      points.push_back({7, 0, 0x0C});  // a pixel plotted again after its line left the cache

      GsuRig rig(0x20000, 0x20000);
      fill_noise(rig.ram);
      std::vector<uint8_t> want = rig.ram;
      for (const Point &p : points) model.put(want, p.x, p.y, p.colour);

      const Point &probe = points[4];
      rig.load_rom(0x8000, plot_job(uint8_t(0x01 | l.porObj), points, probe.x, probe.y));
      rig.io_write(0x3038, model.scbr);
      rig.io_write(0x303A, uint8_t(depth | l.scmrHeightBits));
      rig.start(0x8000);
      rig.run_to_stop();
      EXPECT_EQ(rig.ram, want);
      EXPECT_EQ(rig.r(4), model.get(want, probe.x, probe.y));
      EXPECT_EQ(rig.r(1), uint16_t(probe.x));  // RPIX does not advance X
    }
  }
}

TEST(SuperFxPlot, TransparentColoursOnlyAdvanceX) {
  struct Case {
    int depth;
    uint8_t por, colour;
    bool drawn;
  };
  const Case cases[] = {
      {1, 0x00, 0x10, false},  // low nibble 0 outside 8 planes
      {0, 0x00, 0x04, true},   // 2 planes: drawn, though its two planes are 0
      {3, 0x00, 0x00, false},  // 8 planes: only colour 0 is transparent ...
      {3, 0x00, 0xF0, true},  {3, 0x08, 0xF0, false},  // ... unless the high nibble is frozen
      {1, 0x01, 0x10, true},                           // POR bit 0 draws colour 0 too
  };
  for (const Case &t : cases) {
    SCOPED_TRACE(testing::Message()
                 << "depth " << t.depth << " por " << int(t.por) << " colour " << int(t.colour));
    BitmapModel model;
    model.depth = t.depth;
    GsuRig rig;
    fill_noise(rig.ram);
    std::vector<uint8_t> want = rig.ram;
    if (t.drawn) model.put(want, 12, 4, t.colour);
    Code c;
    c.base = 0x8000;
    c.iwt(0, t.por).cmode().iwt(0, t.colour).color();
    c.iwt(1, 12).iwt(2, 4).plot();
    c.iwt(1, 200).rpix().stop();  // RPIX writes the line back
    rig.load_rom(0x8000, c);
    rig.io_write(0x303A, uint8_t(t.depth));
    rig.start(0x8000);
    rig.run_to_stop();
    EXPECT_EQ(rig.ram, want);
  }
  // A skipped plot still moves X on.
  GsuRig rig;
  Code c;
  c.iwt(1, 12).plot().plot().stop();
  rig.load_cache(c);
  rig.io_write(0x303A, 0x01);
  rig.start(0);
  rig.run_to_stop();
  EXPECT_EQ(rig.r(1), 14);
}

TEST(SuperFxPlot, DitherAlternatesTheColourNibbles) {
  for (int depth : {1, 3}) {
    SCOPED_TRACE(depth);
    BitmapModel model;
    model.depth = depth;
    GsuRig rig;
    fill_noise(rig.ram);
    std::vector<uint8_t> want = rig.ram;
    for (int x = 16; x < 24; x++) {
      // Dithering takes the high nibble where x ^ y is odd, only below 8 planes.
      const uint8_t colour = depth == 3 ? 0x5A : (((x ^ 1) & 1) ? 0x05 : 0x0A);
      model.put(want, x, 1, colour);
    }
    Code c;
    c.base = 0x8000;
    c.iwt(0, 0x03).cmode().iwt(0, 0x5A).color().iwt(1, 16).ibt(2, 1);
    for (int i = 0; i < 8; i++) c.plot();
    c.rpix().stop();
    rig.load_rom(0x8000, c);
    rig.io_write(0x303A, uint8_t(depth));
    rig.start(0x8000);
    rig.run_to_stop();
    EXPECT_EQ(rig.ram, want);
  }
}

TEST(SuperFxPlot, PixelsStayCachedUntilTheirLineIsReplacedOrRead) {
  BitmapModel model;
  model.depth = 1;
  GsuRig rig;
  Code c;
  c.base = 0x8000;
  c.iwt(0, 0x0F).color().iwt(1, 0).ibt(2, 0).plot();  // line A
  c.ibt(2, 8).plot();                                 // line B: A moves to the second slot
  c.ibt(2, 16).plot();                                // line C: A is written, B moves
  c.stop();
  rig.load_rom(0x8000, c);
  rig.io_write(0x303A, 0x01);
  rig.start(0x8000);
  rig.run_to_stop();
  EXPECT_EQ(model.get(rig.ram, 0, 0), 0x0F);
  EXPECT_EQ(model.get(rig.ram, 1, 8), 0x00);
  EXPECT_EQ(rig.g->pixel_cache[1].pending, 0x40);  // B's pixel at x = 1
  EXPECT_EQ(rig.g->pixel_cache[0].pending, 0x20);  // C's pixel at x = 2
}

}  // namespace
