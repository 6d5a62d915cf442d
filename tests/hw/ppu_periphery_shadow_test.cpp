// World-tile shadow: capture of tilemap writes at world positions, the lookup
// the drawers make for the side columns, the world edits, and the frame pass
// that follows a scrolling viewport.
#include <random>

#include "hw/ws_shadow.h"
#include "ppu_scene.h"
#include "runtime/common_rtl.h"

namespace {

class ShadowTest : public ::testing::Test {
 protected:
  void SetUp() override { Defaults(); }
  void TearDown() override {
    Defaults();
    vexal_frame_counter = savedFrame_;
  }
  static void Defaults() {
    WsShadowReset();
    for (int l = 0; l < 2; l++) {
      WsShadowSetRetainHistory(l, 0);
      WsShadowSetBlankTile(l, 0x10000);
      WsShadowSetCaptureCols(l, 0);
      WsShadowSetWestKeep(l, 0);
      WsShadowSetEastKeep(l, 0);
      WsShadowSetRejectEastEcho(l, 0);
      WsShadowSetRespectGameWrites(l, 0);
    }
  }
  // A tilemap word written through the VRAM port.
  void WriteMap(uint16_t address, uint16_t value) {
    s.VramAddr(address);
    s.Reg(0x18, value & 0xFF);
    s.Reg(0x19, value >> 8);
  }
  // Margin statistics counted since the last call (they live for the process).
  std::vector<uint64_t> Stats() {
    uint64_t now[kWsMarginStats];
    WsShadowGetMarginStats(0, now);
    std::vector<uint64_t> d(kWsMarginStats);
    for (int i = 0; i < kWsMarginStats; i++) d[i] = now[i] - base_[i];
    WsShadowGetMarginStats(0, base_);
    return d;
  }
  uint16_t Lookup(int column, int row) {
    uint16_t v = 0xFFFF;
    EXPECT_EQ(WsShadowLookupWorldTile(0, column, row, &v), 1) << column << "," << row;
    return v;
  }

  PpuScene s{0};
  uint64_t base_[kWsMarginStats] = {};
  int savedFrame_ = vexal_frame_counter;
};

TEST_F(ShadowTest, InactiveLayerIgnoresWritesAndPassesEntries) {
  s.Reg(0x15, 0x80);
  s.ppu->regs.bgsc[0] = 0x10 << 2;
  WriteMap(0x1000, 0x1234);
  uint16_t v;
  EXPECT_EQ(WsShadowLookupWorldTile(0, 0, 0, &v), 0);
  EXPECT_EQ(WsShadowLayerActive(0), 0);
  EXPECT_EQ(WsShadowTile(0, -8, 0, 0, 0x1000, 0x55), 0x55);
}

TEST_F(ShadowTest, NarrowMapWriteLandsInTheWorldScreen) {
  s.Reg(0x15, 0x80);
  s.ppu->regs.bgsc[0] = static_cast<uint8_t>(0x1000 >> 8);  // base $1000, 32x32
  WsShadowSetWorld(0, 300, 0);
  WsShadowFrame(s.ppu);
  ASSERT_EQ(WsShadowLayerActive(0), 1);
  WriteMap(0x1000 + 5, 0x0ABC);
  EXPECT_EQ(Lookup(37, 0), 0x0ABC);
  WriteMap(0x1000 + 3 * 32 + 1, 0x0DEF);  // tilemap row 3
  EXPECT_EQ(Lookup(33, 3), 0x0DEF);
}

TEST_F(ShadowTest, WideMapOtherHalfFollowsTheDirection) {
  s.Reg(0x15, 0x80);
  s.ppu->regs.bgsc[0] = static_cast<uint8_t>((0x1000 >> 8) | 1);
  WsShadowSetWorld(0, 700, 0);
  WsShadowSetWorld(0, 600, 0);  // moving left, screen 2
  WsShadowFrame(s.ppu);
  WriteMap(0x1000 + 1024 + 3, 0x0111);  // odd half
  EXPECT_EQ(Lookup(32 + 3, 0), 0x0111);
  WriteMap(0x1000 + 4, 0x0222);  // even half is the world's own screen
  EXPECT_EQ(Lookup(64 + 4, 0), 0x0222);
}

TEST_F(ShadowTest, HighMapBaseReadsMirroredVram) {
  // Tilemap byte $FC: base $FC00, which the console mirrors to $7C00.
  s.ppu->regs.bgsc[0] = 0xFC;
  for (int i = 0; i < 1024; i++) s.ppu->vram[0x7C00 + i] = static_cast<uint16_t>(0x100 + i);
  WsShadowSetWorld(0, 0, 0);
  WsShadowFrame(s.ppu);
  EXPECT_EQ(Lookup(2, 1), 0x100 + 32 + 2);
  s.Reg(0x15, 0x80);
  WriteMap(0x7C00 + 7, 0x0777);
  EXPECT_EQ(Lookup(7, 0), 0x0777);
}

TEST_F(ShadowTest, LookupOnlyOutsideTheConsoleTiles) {
  s.ppu->regs.bgsc[0] = 0x10;
  WsShadowSetWorld(0, 0, 0);
  WsShadowFrame(s.ppu);
  WsShadowSetWorld(0, 0, 0);  // keep it requested for the edits
  WsShadowForceTile(0, 31, 0, 0x0999);
  WsShadowForceTile(0, 32, 0, 0x0888);
  Stats();
  EXPECT_EQ(WsShadowTile(0, 248, 0, 0, 0, 0x55), 0x55);    // reaches column 255 only
  EXPECT_EQ(WsShadowTile(0, 250, 0, 0, 0, 0x55), 0x0999);  // reaches past it
  EXPECT_EQ(WsShadowTile(0, 256, 0, 0, 0, 0x55), 0x0888);
  EXPECT_EQ(Stats()[2], 2u);                            // right hits
  EXPECT_EQ(WsShadowTile(0, -8, 0, 0, 0, 0x55), 0x55);  // world x -8: no tile, pass-through
  WsShadowSetBlankTile(0, 0x0042);
  EXPECT_EQ(WsShadowTile(0, 300, 0, 0, 0, 0x55), 0x0042);  // unknown: the blank tile
  const std::vector<uint64_t> stats = Stats();
  EXPECT_EQ(stats[10], 1u);  // left pass-through
  EXPECT_EQ(stats[3], 1u);   // right miss
  EXPECT_EQ(stats[9], 1u);   // right blank
}

TEST_F(ShadowTest, ForcedTileRespectsRecentGameWrites) {
  s.Reg(0x15, 0x80);
  s.ppu->regs.bgsc[0] = 0x10;
  WsShadowSetRespectGameWrites(0, 2);
  WsShadowSetWorld(0, 0, 0);
  WsShadowFrame(s.ppu);
  WsShadowSetWorld(0, 0, 0);
  vexal_frame_counter = 10;
  WriteMap(0x1000 + 4, 0x0444);
  vexal_frame_counter = 12;
  WsShadowForceTile(0, 4, 0, 0x0555);
  EXPECT_EQ(Lookup(4, 0), 0x0444);
  vexal_frame_counter = 13;
  WsShadowForceTile(0, 4, 0, 0x0555);
  EXPECT_EQ(Lookup(4, 0), 0x0555);
}

TEST_F(ShadowTest, PrefillAndDebugCell) {
  s.ppu->regs.bgsc[0] = 0x10;
  WsShadowSetWorld(0, 16000, 0);  // a pass for 8x8 tiles, capturing far away
  WsShadowFrame(s.ppu);
  WsShadowSetWorld(0, 0, 0);
  uint16_t v = 0;
  Stats();
  WsShadowPrefillTile(0, 100, 5, 0x0010);
  EXPECT_EQ(WsShadowDebugCell(0, 100, 5, &v), 2);
  EXPECT_EQ(v, 0x0010);
  WsShadowPrefillTile(0, 100, 5, 0x0011);  // refresh of a prefilled tile
  EXPECT_EQ(Lookup(100, 5), 0x0011);
  WsShadowForceTile(0, 100, 5, 0x0012);
  EXPECT_EQ(WsShadowDebugCell(0, 100, 5, nullptr), 1);
  WsShadowPrefillTile(0, 100, 5, 0x0013);  // a game tile stays
  EXPECT_EQ(Lookup(100, 5), 0x0012);
  WsShadowPrefillTile(0, 5000, 5, 0x0013);  // out of range: only counted
  const std::vector<uint64_t> stats = Stats();
  EXPECT_EQ(stats[4], 2u);
  EXPECT_EQ(stats[5], 1u);
  WsShadowInvalidateTile(0, 100, 5);
  EXPECT_EQ(WsShadowDebugCell(0, 100, 5, &v), 0);
  EXPECT_EQ(WsShadowLookupWorldTile(0, 100, 5, nullptr), 0);
  EXPECT_EQ(WsShadowLookupWorldTile(2, 100, 5, &v), 0);
  // West-viewport edits work in history mode only.
  WsShadowForceWestViewportTile(0, 0, 0, 0x0020);
  EXPECT_EQ(WsShadowDebugCell(0, 0, 0, nullptr), 0);
  WsShadowSetRetainHistory(0, 1);
  WsShadowSetWorld(0, 80, 0);
  WsShadowForceWestViewportTile(0, 9, 0, 0x0020);  // column 9 < 80 >> 3
  WsShadowForceWestViewportTile(0, 10, 0, 0x0021);
  WsShadowPrefillWestViewportTile(0, 9, 0, 0x0022);
  EXPECT_EQ(Lookup(9, 0), 0x0020);
  EXPECT_EQ(WsShadowDebugCell(0, 10, 0, nullptr), 0);
}

TEST_F(ShadowTest, PeriodicFoldRepeatsTheRow) {
  s.ppu->regs.bgsc[0] = static_cast<uint8_t>(0x10 | 1);  // wide map at $1000
  for (int c = 0; c < 64; c++) {
    const uint32_t a = 0x1000 + (c & 31) + (c > 31 ? 1024 : 0);
    s.ppu->vram[a] = static_cast<uint16_t>(c < 32 ? 0x100 + c % 8 : 0x900 + c);
  }
  WsShadowSetPeriodicFold(0);
  WsShadowFrame(s.ppu);
  Stats();
  ASSERT_EQ(WsShadowLayerActive(0), 1);
  const uint32_t col40 = 0x1000 + 1024 + 8;
  EXPECT_EQ(WsShadowTile(0, 320, 0, 0, col40, 0x900 + 40), 0x100);
  const uint32_t col20 = 0x1000 + 20;
  EXPECT_EQ(WsShadowTile(0, 300, 0, 0, col20, 0x104), 0x104);  // within 32 of c0
  EXPECT_EQ(Stats()[7], 1u);                                   // right fold
}

TEST_F(ShadowTest, UnrenewedRequestGoesInactive) {
  s.ppu->regs.bgsc[0] = 0x10;
  s.ppu->vram[0x1000] = 0x0321;
  WsShadowSetWorld(0, 0, 0);
  WsShadowFrame(s.ppu);
  EXPECT_EQ(WsShadowLayerActive(0), 1);
  EXPECT_EQ(Lookup(0, 0), 0x0321);
  s.ppu->vram[0x1000] = 0x0322;
  WsShadowFrame(s.ppu);
  EXPECT_EQ(WsShadowLayerActive(0), 0);
  EXPECT_EQ(Lookup(0, 0), 0x0321);  // not captured again
}

TEST_F(ShadowTest, ScoreNeedsOverlapAndMass) {
  int16_t a[32][32] = {}, b[32][32] = {};
  uint8_t na[32][32] = {}, nb[32][32] = {};
  for (int r = 0; r < 4; r++)
    for (int c = 0; c < 4; c++) na[r][c] = nb[r][c] = 1;
  int mass = -1;
  // Three overlapping columns.
  EXPECT_EQ(
      ScoreLiveViewportDy(&a[0][0], &na[0][0], 4, 4, 0, &b[0][0], &nb[0][0], 4, 4, 1, 0, &mass),
      -1);
  // Four columns, but only 15 non-blank cells.
  nb[3][3] = na[3][3] = 0;
  EXPECT_EQ(
      ScoreLiveViewportDy(&a[0][0], &na[0][0], 4, 4, 0, &b[0][0], &nb[0][0], 4, 4, 0, 0, &mass),
      -1);
  EXPECT_EQ(mass, 15);
  na[3][3] = 1;
  b[0][0] = 5;  // one differing cell
  EXPECT_EQ(
      ScoreLiveViewportDy(&a[0][0], &na[0][0], 4, 4, 0, &b[0][0], &nb[0][0], 4, 4, 0, 0, &mass),
      2 * 14 + 1);
  EXPECT_EQ(mass, 16);
}

uint16_t NonBlank(std::mt19937 &rng) {
  uint16_t e;
  do e = static_cast<uint16_t>(rng() & 0x03FF);
  while ((e & 0xFDFF) == 0 || e == 0x0DAE);
  return e;
}

TEST_F(ShadowTest, HistoryFollowsTheViewDownOneRow) {
  std::mt19937 rng(7);
  uint16_t map[32][32];
  s.ppu->regs.bgsc[0] = 0x10;
  for (int r = 0; r < 32; r++)
    for (int c = 0; c < 32; c++) s.ppu->vram[0x1000 + r * 32 + c] = map[r][c] = NonBlank(rng);
  WsShadowSetRetainHistory(0, 1);
  WsShadowSetWorld(0, 256, 0);
  WsShadowFrame(s.ppu);
  EXPECT_EQ(Lookup(32, 0), map[0][0]);
  EXPECT_EQ(Lookup(63, 28), map[28][31]);
  // One tile right and one row down: the view moved down, kept columns follow.
  WsShadowSetWorld(0, 264, 8);
  WsShadowFrame(s.ppu);
  EXPECT_EQ(Lookup(32, 0), map[1][0]);
  EXPECT_EQ(Lookup(32, 5), map[6][0]);
  EXPECT_EQ(Lookup(33, 0), map[1][1]);  // the new capture, viewport-relative rows
  // A new tilemap base starts the world over.
  s.ppu->regs.bgsc[0] = 0x20;
  WsShadowSetWorld(0, 264, 8);
  WsShadowFrame(s.ppu);
  uint16_t v;
  EXPECT_EQ(WsShadowLookupWorldTile(0, 32, 0, &v), 0);
}

TEST_F(ShadowTest, RejectEastEchoDropsRepeatedColumns) {
  // 16x16 tiles, a wide map whose column 16 repeats column 3.
  s.ppu->regs.bgmode = 0x10;
  s.ppu->regs.bgsc[0] = static_cast<uint8_t>(0x10 | 1);
  std::mt19937 rng(3);
  for (int r = 0; r < 32; r++)
    for (int c = 0; c < 32; c++) s.ppu->vram[0x1000 + r * 32 + c] = NonBlank(rng);
  for (int r = 0; r < 32; r++) s.ppu->vram[0x1000 + r * 32 + 16] = s.ppu->vram[0x1000 + r * 32 + 3];
  WsShadowSetRetainHistory(0, 1);
  WsShadowSetRejectEastEcho(0, 1);
  WsShadowSetCaptureCols(0, 20);
  WsShadowSetWorld(0, 0, 0);
  WsShadowFrame(s.ppu);
  uint16_t v;
  EXPECT_EQ(WsShadowLookupWorldTile(0, 16, 0, &v), 0);
  EXPECT_EQ(WsShadowLookupWorldTile(0, 17, 0, &v), 1);
  EXPECT_EQ(WsShadowLookupWorldTile(0, 15, 15, &v), 1);
}

// A wide map scrolled right a tile group per frame: the game rewrites the
// tilemap columns coming in on the right, and the far left side columns keep
// showing the world tiles the tilemap no longer holds.
TEST_F(ShadowTest, SideColumnsFollowAScrollingViewport) {
  PpuScene &sc = s;
  sc.SetSpace(272);
  PpuSetExtraSideSpace(sc.ppu, 272, 272, 0);
  sc.Reg(0x00, 0x0F);
  sc.Reg(0x05, 1);
  sc.Reg(0x2C, 0x01);
  sc.Reg(0x15, 0x80);
  sc.HideAllSprites();
  sc.Layer(0, 0x1000, 0x4000, 1);
  for (int t = 1; t < 16; t++) sc.SolidTile(0x4000 + 16 * t, 4, t);
  for (int i = 1; i < 256; i++) sc.Color(i, Bgr(i & 31, i >> 5, 9));
  auto content = [](int w) { return static_cast<uint16_t>(((w >> 3) % 15 + 1) | ((w & 7) << 10)); };
  auto mapAddr = [](int w) {
    return static_cast<uint16_t>(0x1000 + (w & 31) + ((w & 32) ? 1024 : 0));
  };
  for (int w = 0; w < 64; w++)
    for (int r = 0; r < 32; r++) sc.ppu->vram[mapAddr(w) + r * 32] = content(w);
  for (int worldX = 0; worldX <= 512; worldX += 64) {
    const int p = worldX >> 3;
    if (worldX)  // the columns that scroll in on the right
      for (int w = p + 24; w < p + 32; w++)
        for (int r = 0; r < 32; r++) WriteMap(mapAddr(w) + r * 32, content(w));
    WsShadowSetWorld(0, worldX, 0);
    sc.ppu->regs.hofs[0] = static_cast<uint16_t>(worldX & 0x1FF);
    WsShadowFrame(sc.ppu);
  }
  auto colourOf = [&](int w) {
    const uint16_t e = content(w);
    return Rgb(sc.ppu->cgram[((e >> 10) & 7) * 16 + (e & 15)]);
  };
  sc.RenderLine(3);
  EXPECT_EQ(sc.Px(-260, 2), colourOf(31));  // world pixel 252
  EXPECT_EQ(sc.Px(-200, 2), colourOf(39));
  EXPECT_EQ(sc.Px(10, 2), colourOf(65));
  EXPECT_EQ(sc.Px(300, 2), colourOf(37));  // beyond the known world: the tilemap's entry
  WsShadowReset();                         // without the shadow the tilemap's current column shows
  sc.RenderLine(3);
  EXPECT_EQ(sc.Px(-260, 2), colourOf(95));
}

TEST_F(ShadowTest, HistoryKeepsTwelveWestColumnsAndStopsAtTheWorldEdge) {
  std::mt19937 rng(11);
  uint16_t map[32][32];
  s.ppu->regs.bgsc[0] = 0x10;
  for (int r = 0; r < 32; r++)
    for (int c = 0; c < 32; c++) s.ppu->vram[0x1000 + r * 32 + c] = map[r][c] = NonBlank(rng);
  WsShadowSetRetainHistory(0, 1);
  WsShadowSetWorld(0, 0, 0);
  WsShadowFrame(s.ppu);
  WsShadowSetWorld(0, 160, 0);  // 20 tiles right, same rows
  WsShadowFrame(s.ppu);
  uint16_t v;
  EXPECT_EQ(Lookup(8, 0), map[0][8]);  // westKeep 0 keeps 12 columns: 8-19
  EXPECT_EQ(WsShadowLookupWorldTile(0, 7, 0, &v), 0);
  WsShadowSetRetainHistory(0, 0);
  WsShadowSetWorld(0, 4090 * 8, 0);
  WsShadowFrame(s.ppu);
  EXPECT_EQ(Lookup(4095, 0), map[0][(4095) & 31]);
  EXPECT_EQ(WsShadowLookupWorldTile(0, 4096, 0, &v), 0);
}

}  // namespace
