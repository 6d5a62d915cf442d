// Widescreen layer policies and their setters. The BG1 scene below encodes the
// tilemap x (mod 64) of every pixel in its CGRAM index, so each screen column
// of a drawn line buffer tells which tilemap column it shows.
#include <cstdlib>

#include "hw/ppu_bg.h"
#include "hw/ppu_widescreen_policy.h"
#include "ppu_scene.h"

namespace {

class PolicyScene : public PpuScene {
 public:
  explicit PolicyScene(int space, int left, int right) : PpuScene(space) {
    PpuSetExtraSideSpace(ppu, left, right, 0);
    Reg(0x00, 0x0F);
    Reg(0x05, 1);
    Reg(0x2C, 0x01);
    HideAllSprites();
    Layer(0, 0x1000, 0x4000);
    const int cols[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    ColumnTile(0x4000 + 16, 4, cols);
    // Tile column c uses palette c mod 8: index = 16 * (c mod 8) + pixel + 1.
    for (int row = 0; row < 32; row++)
      for (int c = 0; c < 32; c++)
        ppu->vram[0x1000 + row * 32 + c] = static_cast<uint16_t>(1 | ((c & 7) << 10));
  }
  // Draws BG1 of line y through the policy drawer into a fresh buffer.
  void Draw(int y) {
    std::fill(buf, buf + kPpuBufLen, kPpuClearEntry);
    PpuDrawBackground_4bpp_policy(ppu, buf, y, 0, 0, 0xC000, 0x8000, 0);
  }
  // Tilemap x (mod 64) shown at screen x, or -1 when the layer left it empty.
  int At(int x) const {
    const uint16_t e = buf[x + kPpuBufOrigin];
    if (!(e & 0xFF)) return -1;
    const int idx = e & 0xFF;
    return (idx >> 4) * 8 + (idx & 15) - 1;
  }
  static int Tx(int x) { return ((x % 64) + 64) % 64; }
  uint16_t buf[kPpuBufLen];
};

TEST(PpuWsPolicy, DirectLayerContinuesIntoSides) {
  PolicyScene s(16, 16, 16);
  s.Draw(10);
  for (int x : {-16, -1, 0, 100, 255, 271}) EXPECT_EQ(s.At(x), PolicyScene::Tx(x)) << x;
  EXPECT_EQ(s.At(-17), -1);
}

TEST(PpuWsPolicy, NoSideColumnsDrawDirectWhateverThePolicy) {
  PolicyScene s(16, 0, 0);
  PpuSetWidescreenLayerWorldMirrorBand(s.ppu, 0, 0, 200, 10, 100);
  PpuSetWidescreenLayerMarginGap(s.ppu, 0, 8, 8);
  s.Draw(10);
  EXPECT_EQ(s.At(5), 5);
  EXPECT_EQ(s.At(-1), -1);
}

TEST(PpuWsPolicy, ClampBitAndClampBand) {
  PolicyScene s(16, 16, 16);
  PpuSetWidescreenLayerClamp(s.ppu, 1);
  s.Draw(10);
  EXPECT_EQ(s.At(-1), -1);
  EXPECT_EQ(s.At(256), -1);
  EXPECT_EQ(s.At(0), 0);
  PpuSetWidescreenLayerClamp(s.ppu, 0);
  PpuSetWidescreenLayerClampBand(s.ppu, 0, 20, 30);
  s.Draw(25);
  EXPECT_EQ(s.At(-1), -1);
  s.Draw(30);
  EXPECT_EQ(s.At(-1), 63);
}

TEST(PpuWsPolicy, MirrorReflectsAboutTheConsoleEdges) {
  PolicyScene s(16, 3, 3);
  PpuSetWidescreenLayerMirror(s.ppu, 1);
  s.Draw(10);
  EXPECT_EQ(s.At(-1), 1);
  EXPECT_EQ(s.At(-2), 2);
  EXPECT_EQ(s.At(-3), 3);
  EXPECT_EQ(s.At(-4), -1);
  EXPECT_EQ(s.At(256), PolicyScene::Tx(254));
  EXPECT_EQ(s.At(258), PolicyScene::Tx(252));
}

TEST(PpuWsPolicy, RepeatWrapsTheConsolePicture) {
  PolicyScene s(16, 16, 16);
  PpuSetWidescreenLayerRepeat(s.ppu, 1);
  s.ppu->regs.hofs[0] = 5;
  s.Draw(10);
  EXPECT_EQ(s.At(-1), PolicyScene::Tx(255 + 5));
  EXPECT_EQ(s.At(256), PolicyScene::Tx(0 + 5));
  EXPECT_EQ(s.At(271), PolicyScene::Tx(15 + 5));
}

TEST(PpuWsPolicy, RepeatBandUsesTheWholeReservedWidth) {
  PolicyScene s(16, 3, 3);
  PpuSetWidescreenLayerRepeatBand(s.ppu, 0, 0, 50);
  s.Draw(10);
  EXPECT_EQ(s.At(-10), PolicyScene::Tx(246));
  EXPECT_EQ(s.At(268), PolicyScene::Tx(12));
  s.Draw(60);  // outside the band: direct, only 3 side columns
  EXPECT_EQ(s.At(-10), -1);
  EXPECT_EQ(s.At(-3), PolicyScene::Tx(-3));
}

TEST(PpuWsPolicy, StretchSpreadsTheConsoleColumns) {
  PolicyScene s(64, 64, 64);
  PpuSetWidescreenLayerStretchBand(s.ppu, 0, 0, 224);
  s.Draw(10);
  EXPECT_EQ(s.At(-64), 0);
  EXPECT_EQ(s.At(319), PolicyScene::Tx(255));
  EXPECT_EQ(s.At(128), PolicyScene::Tx(128));
  EXPECT_EQ(s.At(-1), PolicyScene::Tx(256 * 63 / 384));
}

TEST(PpuWsPolicy, WorldMirrorReflectsAtTwoWorldColumns) {
  PolicyScene s(64, 64, 64);
  PpuSetWidescreenLayerWorldMirrorBand(s.ppu, 0, 0, 224, 110, 210);
  s.ppu->regs.hofs[0] = 10;  // axes at screen columns 100 and 200
  s.Draw(10);
  EXPECT_EQ(s.At(99), PolicyScene::Tx(100 + 10));
  EXPECT_EQ(s.At(0), PolicyScene::Tx(199 + 10));
  EXPECT_EQ(s.At(-1), -1);  // its source (200) lies beyond the right axis
  EXPECT_EQ(s.At(150), PolicyScene::Tx(150 + 10));
  EXPECT_EQ(s.At(200), PolicyScene::Tx(199 + 10));
  EXPECT_EQ(s.At(299), PolicyScene::Tx(100 + 10));
  EXPECT_EQ(s.At(300), -1);
}

TEST(PpuWsPolicy, ElasticSplitStretchesTheOuterColumns) {
  PolicyScene s(32, 32, 32);
  ASSERT_EQ(PpuSetWidescreenLayerElasticSplitBandSlot(s.ppu, 0, 0, 0, 224, 16, 64, 192, 240), 1);
  EXPECT_EQ(s.ppu->wsElasticCount[0][0], 5);
  s.Draw(10);
  EXPECT_EQ(s.At(-32), 0);
  EXPECT_EQ(s.At(-17), 15);
  EXPECT_EQ(s.At(100), PolicyScene::Tx(100));
  EXPECT_EQ(s.At(280), PolicyScene::Tx(248));
  EXPECT_EQ(s.At(287), PolicyScene::Tx(255));
}

TEST(PpuWsPolicy, ElasticSlotWinsOverWorldMirror) {
  PolicyScene s(32, 32, 32);
  PpuSetWidescreenLayerWorldMirrorBand(s.ppu, 0, 0, 224, 100, 200);
  const ElasticSegment shift[1] = {{0, 256, -32, 288}};
  PpuSetWidescreenLayerElasticBandSlot(s.ppu, 3, 0, 0, 224, shift, 1);
  s.Draw(10);
  EXPECT_EQ(s.At(-32), 0);
  EXPECT_EQ(s.At(287), PolicyScene::Tx(255));
}

TEST(PpuWsPolicy, MarginGapSkipsTilemapColumns) {
  PolicyScene s(16, 16, 16);
  PpuSetWidescreenLayerMarginGap(s.ppu, 0, 8, 4);
  s.ppu->regs.hofs[0] = 20;
  s.Draw(10);
  EXPECT_EQ(s.At(-1), PolicyScene::Tx(20 - 9));
  EXPECT_EQ(s.At(0), PolicyScene::Tx(20));
  EXPECT_EQ(s.At(256), PolicyScene::Tx(20 + 256 + 4));
}

TEST(PpuWsPolicy, AnchorSplitPushesTheBarOutwards) {
  PolicyScene s(96, 96, 96);
  PpuSetWidescreenLayerAnchorBand(s.ppu, 0, 0, 64, 64, 160);
  s.Draw(10);
  EXPECT_EQ(s.At(-96), 0);   // console column 0
  EXPECT_EQ(s.At(-33), 63);  // console column 63
  EXPECT_EQ(s.At(-32), -1);  // hidden span
  EXPECT_EQ(s.At(64), 0);    // console column 64 stays
  EXPECT_EQ(s.At(159), PolicyScene::Tx(159));
  EXPECT_EQ(s.At(160), -1);
  EXPECT_EQ(s.At(296), PolicyScene::Tx(200));
  s.Draw(64);  // below the band
  EXPECT_EQ(s.At(-96), PolicyScene::Tx(-96));
}

TEST(PpuWsPolicy, ComposedRowShowsTheMirroredSides) {
  PolicyScene s(8, 8, 8);
  for (int i = 1; i < 256; i++) s.Color(i, Bgr(i & 31, (i >> 5) & 31, 1));
  PpuSetWidescreenLayerMirror(s.ppu, 1);
  s.RenderLine(5);
  EXPECT_EQ(s.Px(-2, 4), s.Px(2, 4));
  EXPECT_EQ(s.Px(257, 4), s.Px(253, 4));
  EXPECT_NE(s.Px(-2, 4), s.Px(-3, 4));
}

TEST(PpuWsPolicy, Bg3TakesSidePoliciesOnlyFromItsWidenLine) {
  PpuScene s(32);
  PpuSetExtraSideSpace(s.ppu, 32, 32, 0);
  s.Reg(0x05, 1);
  s.Reg(0x2C, 0x04);
  s.Layer(2, 0x1000, 0x4000);
  const int cols[8] = {1, 2, 3, 1, 2, 3, 1, 2};
  s.ColumnTile(0x4000 + 8, 2, cols);
  s.FillMap(0x1000, 1);
  PpuSetWidescreenLayerWorldMirrorBand(s.ppu, 2, 0, 224, 0, 256);  // axes at 0 and 256
  uint16_t buf[kPpuBufLen];
  auto draw = [&](int y) {
    std::fill(buf, buf + kPpuBufLen, kPpuClearEntry);
    PpuDrawBackground_2bpp_policy(s.ppu, buf, y, 0, 2, 0x3200, 0x1200, 0);
  };
  draw(10);
  EXPECT_EQ(buf[-1 + kPpuBufOrigin], kPpuClearEntry);  // BG3 stays in the console columns
  PpuSetWidescreenBg3Widen(s.ppu, 20);
  draw(10);
  EXPECT_EQ(buf[-1 + kPpuBufOrigin], kPpuClearEntry);
  draw(20);
  EXPECT_EQ(buf[-1 + kPpuBufOrigin], buf[0 + kPpuBufOrigin]);  // mirrored about column 0
  EXPECT_EQ(buf[-3 + kPpuBufOrigin], buf[2 + kPpuBufOrigin]);
  EXPECT_EQ(buf[256 + kPpuBufOrigin], buf[255 + kPpuBufOrigin]);
  EXPECT_NE(buf[-3 + kPpuBufOrigin], kPpuClearEntry);
}

TEST(PpuWsSetters, ElasticSlotValidation) {
  PpuScene s(32);
  const ElasticSegment good[2] = {{0, 128, -32, 128}, {128, 256, 128, 288}};
  PpuSetWidescreenLayerElasticBandSlot(s.ppu, 2, 1, 10, 20, good, 2);
  EXPECT_EQ(s.ppu->wsElasticCount[2][1], 2);
  EXPECT_EQ(s.ppu->wsElasticSegments[2][1][1].dstEnd, 288);
  const ElasticSegment overlap[2] = {{0, 128, -32, 128}, {128, 256, 100, 288}};
  PpuSetWidescreenLayerElasticBandSlot(s.ppu, 2, 1, 10, 20, overlap, 2);
  EXPECT_EQ(s.ppu->wsElasticCount[2][1], 0);
  EXPECT_EQ(s.ppu->wsElasticBandEnd[2][1], 0);
  EXPECT_EQ(s.ppu->wsElasticSegments[2][1][0].dstEnd, 0);
  const ElasticSegment wide[1] = {{0, 257, 0, 256}};
  PpuSetWidescreenLayerElasticBand(s.ppu, 0, 0, 10, wide, 1);
  EXPECT_EQ(s.ppu->wsElasticCount[0][0], 0);
  PpuSetWidescreenLayerElasticBand(s.ppu, 0, 0, 10, good, 9);
  EXPECT_EQ(s.ppu->wsElasticCount[0][0], 0);
  PpuSetWidescreenLayerElasticBandSlot(s.ppu, 6, 0, 0, 10, good, 2);  // ignored
  PpuSetWidescreenLayerElasticBandSlot(s.ppu, 0, 4, 0, 10, good, 2);  // ignored
}

TEST(PpuWsSetters, ElasticSplitSegments) {
  PpuScene s(40);
  PpuSetExtraSideSpace(s.ppu, 40, 20, 0);
  ASSERT_EQ(PpuSetWidescreenLayerElasticSplitBandSlot(s.ppu, 1, 0, 0, 100, 0, 64, 192, 256), 1);
  EXPECT_EQ(s.ppu->wsElasticCount[1][0], 3);  // no leading or trailing segment
  const ElasticSegment &first = s.ppu->wsElasticSegments[1][0][0];
  EXPECT_EQ(first.srcStart, 0);
  EXPECT_EQ(first.dstStart, -40);
  EXPECT_EQ(first.dstEnd, 64);
  EXPECT_EQ(s.ppu->wsElasticSegments[1][0][2].dstEnd, 276);
  ASSERT_EQ(PpuSetWidescreenLayerElasticSplitBandSlot(s.ppu, 1, 0, 0, 100, 5, 5, 9, 9), 1);
  EXPECT_EQ(s.ppu->wsElasticCount[1][0], 1);  // identity
  EXPECT_EQ(s.ppu->wsElasticSegments[1][0][0].dstEnd, 256);
  EXPECT_EQ(PpuSetWidescreenLayerElasticSplitBandSlot(s.ppu, 1, 0, 0, 100, 10, 100, 50, 200), 0);
  EXPECT_EQ(s.ppu->wsElasticCount[1][0], 0);
  EXPECT_EQ(PpuSetWidescreenLayerElasticSplitBandSlot(s.ppu, 6, 0, 0, 100, 0, 64, 192, 256), 0);
}

TEST(PpuWsSetters, SlotsAndBands) {
  PpuScene s(32);
  PpuSetWidescreenLayerAnchorBandSlot(s.ppu, 1, 2, 10, 20, 64, 160);
  EXPECT_EQ(s.ppu->wsAnchorColEnd[1][2], 160);
  PpuSetWidescreenLayerAnchorBandSlot(s.ppu, 1, 2, 10, 20, 0, 160);  // start 0: off
  EXPECT_EQ(s.ppu->wsAnchorBandStart[1][2], 0);
  EXPECT_EQ(s.ppu->wsAnchorColEnd[1][2], 0);
  PpuSetWidescreenLayerWorldMirrorBandSlot(s.ppu, 1, 3, 5, 9, 300, 700);
  EXPECT_EQ(s.ppu->wsWorldMirrorRight[1][3], 700);
  PpuSetWidescreenLayerWorldMirrorBandSlot(s.ppu, 1, 3, 5, 9, 700, 300);
  EXPECT_EQ(s.ppu->wsWorldMirrorLeft[1][3], 0);
  EXPECT_EQ(s.ppu->wsWorldMirrorBandEnd[1][3], 0);
  PpuSetWidescreenLayerStretchBand(s.ppu, 1, 30, 10);  // stored without a test
  EXPECT_EQ(s.ppu->wsStretchBandStart[1], 30);
  PpuSetWidescreenLayerViewportInset(s.ppu, 3, 4, 5);
  EXPECT_EQ(s.ppu->wsViewportInsetRight[3], 5);
  PpuSetWidescreenWindowExpansion(s.ppu, 0xFF, 0xFF);
  EXPECT_EQ(s.ppu->wsWindowExpansion, 0x3F);
  EXPECT_EQ(s.ppu->wsWindowExpansionMode, 3);
  PpuSetWidescreenLayerClampBand(s.ppu, 4, 1, 2);  // no fifth layer
  PpuSetExtraSpaceCentered(s.ppu, 40);
  EXPECT_EQ(s.ppu->wsStretchBandStart[1], 0);
  EXPECT_EQ(s.ppu->wsViewportInsetRight[3], 0);
  EXPECT_EQ(s.ppu->wsWindowExpansion, 0);
}

TEST(PpuWsSetters, ExtraOverrideIsReadOnce) {
  setenv("VIDIDUDURAV_WS_EXTRA", "300", 1);
  EXPECT_EQ(PpuWsExtraOverride(), 272);
  setenv("VIDIDUDURAV_WS_EXTRA", "12", 1);
  EXPECT_EQ(PpuWsExtraOverride(), 272);
  unsetenv("VIDIDUDURAV_WS_EXTRA");
}

}  // namespace
