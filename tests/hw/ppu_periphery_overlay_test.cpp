// Overlay surfaces: binding rules, capture rectangles and the per-line copies
// of a background layer and of sprites, with and without cutting them out.
#include "hw/ppu_overlay.h"
#include "ppu_scene.h"

namespace {

TEST(PpuOverlay, BindingAndRectangleRules) {
  PpuScene s;
  std::vector<uint32_t> surface(512 * 240);
  EXPECT_EQ(PpuBindOverlaySurface(s.ppu, 5, surface.data(), 2048), 0);
  EXPECT_EQ(PpuBindOverlaySurface(s.ppu, 0, surface.data(), 1020), 0);
  EXPECT_EQ(PpuBindOverlaySurface(s.ppu, 0, surface.data(), 2050), 0);
  EXPECT_EQ(PpuBindOverlaySurface(s.ppu, 0, surface.data(), 3204), 0);
  EXPECT_EQ(PpuBindOverlaySurface(s.ppu, 0, surface.data(), 2048), 1);

  EXPECT_EQ(PpuSetOverlayCapture(s.ppu, 0, -300, 0, 100, 10, 3), 1);
  EXPECT_EQ(s.ppu->overlayCapture[0].x0, -272);
  EXPECT_EQ(s.ppu->overlayCapture[0].x1, -200);
  EXPECT_EQ(s.ppu->overlayCapture[0].cut, 1);
  EXPECT_EQ(PpuSetOverlayCapture(s.ppu, 1, 0, 0, 0, 10, 0), 0);
  EXPECT_EQ(PpuSetOverlayCapture(s.ppu, 1, 0, 250, 10, 10, 0), 0);
  EXPECT_EQ(PpuSetOverlayCapture(s.ppu, 1, 600, 0, 10, 10, 0), 0);
  EXPECT_EQ(PpuSetOverlayCapture(s.ppu, 5, 0, 0, 10, 10, 0), 0);

  EXPECT_EQ(PpuSetOverlayOamRange(s.ppu, 0, 4), 0);  // slot 4 has no rectangle yet
  ASSERT_EQ(PpuSetOverlayCapture(s.ppu, 4, 0, 0, 256, 224, 0), 1);
  EXPECT_EQ(s.ppu->overlayCapture[4].objectCount, 128);
  EXPECT_EQ(PpuSetOverlayOamRange(s.ppu, 128, 1), 0);
  EXPECT_EQ(PpuSetOverlayOamRange(s.ppu, 100, 29), 0);
  EXPECT_EQ(PpuSetOverlayOamRange(s.ppu, 100, 28), 1);

  ppu_reset(s.ppu);  // keeps the binding, forgets the rectangles
  EXPECT_EQ(s.ppu->overlayPixels[0], surface.data());
  EXPECT_EQ(s.ppu->overlayCapture[4].x1, 0);
  ASSERT_EQ(PpuSetOverlayCapture(s.ppu, 0, 0, 0, 10, 10, 0), 1);
  EXPECT_EQ(PpuBindOverlaySurface(s.ppu, 0, nullptr, 0), 1);
  EXPECT_EQ(s.ppu->overlayCapture[0].x1, 0);
  EXPECT_EQ(s.ppu->overlayPitch[0], 0u);
  PpuBindOverlaySurface(s.ppu, 2, surface.data(), 2048);
  PpuClearOverlayBindings(s.ppu);
  EXPECT_EQ(s.ppu->overlayPixels[2], nullptr);
}

class OverlayScene : public PpuScene {
 public:
  OverlayScene() : surface(512 * 240, 0xCCCCCCCC) {
    Reg(0x00, 0x0F);
    Reg(0x05, 1);
    HideAllSprites();
    Layer(0, 0x1000, 0x4000);
    SolidTile(0x4000 + 16, 4, 3);
    FillMap(0x1000, 1);
    Color(3, Bgr(31, 0, 0));
    Color(0, Bgr(0, 0, 8));
  }
  uint32_t Surf(int x, int row) const { return surface[static_cast<size_t>(row) * 512 + 128 + x]; }
  std::vector<uint32_t> surface;
};

TEST(PpuOverlay, LayerCaptureCopiesRowsAndCuts) {
  for (int cut : {0, 1}) {
    OverlayScene s;
    s.Reg(0x2C, 0x01);
    ASSERT_EQ(PpuBindOverlaySurface(s.ppu, 0, s.surface.data(), 2048), 1);
    ASSERT_EQ(PpuSetOverlayCapture(s.ppu, 0, 10, 0, 20, 8, cut), 1);
    s.RenderFrame();
    const uint32_t red = 0xFF000000u | Rgb(Bgr(31, 0, 0));
    // A 512-pixel surface places screen x 0 at column 128.
    EXPECT_EQ(s.Surf(10, 0), red);
    EXPECT_EQ(s.Surf(29, 7), red);
    EXPECT_EQ(s.Surf(9, 0), 0u);  // outside the rectangle: the cleared row
    EXPECT_EQ(s.Surf(30, 0), 0u);
    EXPECT_EQ(s.Surf(10, 8), 0u);  // row 8 belongs to line 9, outside
    EXPECT_EQ(s.surface[0], 0u);   // the whole row is cleared first
    EXPECT_EQ(s.Px(15, 0), cut ? Rgb(Bgr(0, 0, 8)) : Rgb(Bgr(31, 0, 0))) << cut;
    EXPECT_EQ(s.Px(30, 0), Rgb(Bgr(31, 0, 0)));
    EXPECT_EQ(s.Px(15, 8), Rgb(Bgr(31, 0, 0)));
  }
}

TEST(PpuOverlay, SpriteCaptureRespectsRangeAndCut) {
  for (int cut : {0, 1}) {
    OverlayScene s;
    s.Reg(0x2C, 0x10);
    s.SolidTile(0x0000, 4, 5);
    s.Color(128 + 64 + 5, Bgr(0, 31, 0));  // palette 4
    s.Sprite(0, 40, 20, 4 << 9);
    s.Sprite(1, 60, 20, 4 << 9);
    ASSERT_EQ(PpuBindOverlaySurface(s.ppu, 4, s.surface.data(), 2048), 1);
    ASSERT_EQ(PpuSetOverlayCapture(s.ppu, 4, 0, 0, 256, 224, cut), 1);
    ASSERT_EQ(PpuSetOverlayOamRange(s.ppu, 1, 1), 1);
    s.RenderFrame();
    const uint32_t green = Rgb(Bgr(0, 31, 0));
    const int row = 21;  // sprite rows 21-28 (line 22 onward)
    EXPECT_EQ(s.Surf(62, row), 0xFF000000u | green);
    EXPECT_EQ(s.Surf(42, row), 0u);  // sprite 0 is outside the OAM range
    EXPECT_EQ(s.Px(42, row), green);
    EXPECT_EQ(s.Px(62, row), cut ? Rgb(Bgr(0, 0, 8)) : green) << cut;
  }
}

// The whole-line fallback draws no overlays: a bound sprite capture with cut
// neither removes the sprite from its picture nor writes the surface.
TEST(PpuOverlay, FallbackRendererLeavesSpritesAndSurfaceAlone) {
  OverlayScene s;
  PpuBeginDrawing(s.ppu, s.frame.data(), s.width * 4, 0);
  s.Reg(0x2C, 0x10);
  s.SolidTile(0x0000, 4, 5);
  s.Color(128 + 64 + 5, Bgr(0, 31, 0));
  s.Sprite(0, 60, 20, 4 << 9);
  ASSERT_EQ(PpuBindOverlaySurface(s.ppu, 4, s.surface.data(), 2048), 1);
  ASSERT_EQ(PpuSetOverlayCapture(s.ppu, 4, 0, 0, 256, 224, 1), 1);
  s.RenderFrame();
  EXPECT_EQ(s.Px(62, 21), Rgb(Bgr(0, 31, 0)));
  EXPECT_EQ(s.Surf(62, 21), 0xCCCCCCCCu);
}

TEST(PpuOverlay, Mode7LayerCapture) {
  OverlayScene s;
  s.Reg(0x05, 7);
  s.Word(0x1B, 0x0100);
  s.Word(0x1E, 0x0100);
  for (int i = 0; i < 64; i++)
    s.ppu->vram[i] = static_cast<uint16_t>(0x0700 | (s.ppu->vram[i] & 0xFF));
  for (int i = 0; i < 128 * 128; i++) s.ppu->vram[i] &= 0xFF00;  // every cell tile 0
  s.Color(7, Bgr(3, 3, 3));
  s.Reg(0x2C, 0x01);
  ASSERT_EQ(PpuBindOverlaySurface(s.ppu, 0, s.surface.data(), 2048), 1);
  ASSERT_EQ(PpuSetOverlayCapture(s.ppu, 0, 0, 4, 8, 1, 1), 1);
  s.RenderFrame();
  EXPECT_EQ(s.Surf(3, 4), 0xFF000000u | Rgb(Bgr(3, 3, 3)));
  EXPECT_EQ(s.Px(3, 4), Rgb(Bgr(0, 0, 8)));
  EXPECT_EQ(s.Px(3, 5), Rgb(Bgr(3, 3, 3)));
}

}  // namespace
