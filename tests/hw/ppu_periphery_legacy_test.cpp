// Whole-line fallback renderer: random scenes drawn by both renderers must give
// the same pixels over the features both support, plus the fallback's own cases.
#include <random>

#include "hw/ppu_legacy.h"
#include "hw/ppu_widescreen_policy.h"
#include "ppu_scene.h"

namespace {

struct SceneOptions {
  int mode;
  bool widescreen;
  bool anchors = false;
};

// Fills the record with random memories and registers restricted to what the
// line composer draws the same way as the fallback.
void RandomScene(PpuScene &s, std::mt19937 &rng, const SceneOptions &o) {
  auto u8 = [&] { return static_cast<uint8_t>(rng()); };
  auto chance = [&](int pct) { return static_cast<int>(rng() % 100) < pct; };
  Ppu *p = s.ppu;
  // Tiles: mostly zeros and runs so that layers overlap with holes.
  for (int i = 0; i < 0x8000; i++)
    p->vram[i] = chance(30) ? 0 : static_cast<uint16_t>(rng() & (chance(50) ? 0xFFFF : 0x0F0F));
  for (int i = 0; i < 256; i++) p->cgram[i] = static_cast<uint16_t>(rng() & 0x7FFF);
  for (int i = 0; i < 256; i++) p->oam[i] = static_cast<uint16_t>(rng());
  for (int i = 0; i < 32; i++) p->oamHighTable[i] = u8();

  PpuRegs &r = p->regs;
  r.inidisp = static_cast<uint8_t>(chance(5) ? 0x8F : (1 + rng() % 15));
  r.obsel = u8();
  r.bgmode = static_cast<uint8_t>(o.mode | (u8() & 0xF8));
  for (int l = 0; l < 4; l++) {
    r.bgsc[l] = u8();
    // Offset-per-tile reads its table with the composer's addressing, which
    // differs from the console's only for 32-wide, 64-tall maps.
    if (o.mode == 2 && (r.bgsc[l] & 3) == 2) r.bgsc[l] |= 1;
    r.hofs[l] = static_cast<uint16_t>(rng() & 0x3FF);
    r.vofs[l] = static_cast<uint16_t>(rng() & 0x3FF);
  }
  if (o.mode == 2) {
    r.hofs[2] &= 0x3F8;  // whole BG3 tile columns
    r.vofs[2] = static_cast<uint16_t>((r.vofs[2] & 0x3F8) | (1 + rng() % 7));  // rows 0 and 1
  }
  r.bgnba[0] = u8();
  r.bgnba[1] = u8();
  r.m7sel = static_cast<uint8_t>(u8() & 0xC3);
  for (int i = 0; i < 4; i++) r.m7[i] = static_cast<int16_t>(static_cast<int>(rng() % 1024) - 512);
  r.m7x = static_cast<uint16_t>(rng() & 0x1FFF);
  r.m7y = static_cast<uint16_t>(rng() & 0x1FFF);
  r.m7hofs = static_cast<uint16_t>(rng() & 0x1FFF);
  r.m7vofs = static_cast<uint16_t>(rng() & 0x1FFF);
  r.fixedColor = static_cast<uint16_t>(rng() & 0x7FFF);
  r.tm = u8() & 0x1F;
  r.ts = u8() & 0x1F;
  r.cgadsub = u8();
  r.cgwsel = static_cast<uint8_t>(u8() & 0xF2);  // no direct colour
  r.setini = 0;
  // The composer draws mosaic only in modes 0, 1 and 7.
  r.mosaic = (chance(40) && (o.mode < 2 || o.mode == 7)) ? u8() : 0;
  if (o.widescreen) {
    r.mosaic = 0;
    r.tm &= ~4;
    r.ts &= ~4;
    memset(r.wsel, 0, sizeof(r.wsel));
    r.tmw = r.tsw = 0;
  } else {
    for (int i = 0; i < 3; i++) r.wsel[i] = u8();
    for (int i = 0; i < 4; i++) r.wpos[i] = u8();
    r.wlog[0] = u8();
    r.wlog[1] = u8();
    r.tmw = u8() & 0x1F;
    r.tsw = u8() & 0x1F;
    // A mosaic layer's first block starts at its span, so no windows there.
    r.tmw &= static_cast<uint8_t>(~(r.mosaic & 0xF));
    r.tsw &= static_cast<uint8_t>(~(r.mosaic & 0xF));
  }
}

// Renders a frame; $2106 is rewritten after line 0 so that both renderers
// count mosaic rows from line 0.
std::vector<uint32_t> Render(PpuScene &s, uint32_t flags) {
  PpuBeginDrawing(s.ppu, s.frame.data(), s.width * 4, flags);
  std::fill(s.frame.begin(), s.frame.end(), 0x12345678u);
  ppu_runLine(s.ppu, 0);
  ppu_write(s.ppu, 0x06, s.ppu->regs.mosaic);
  for (int line = 1; line <= 224; line++) ppu_runLine(s.ppu, line);
  return s.frame;
}

void CompareRenderers(const SceneOptions &o, int scenes, uint32_t seed) {
  std::mt19937 rng(seed);
  for (int n = 0; n < scenes; n++) {
    PpuScene s(o.widescreen ? 32 : 0);
    if (o.widescreen) PpuSetExtraSideSpace(s.ppu, 32, 32, 0);
    RandomScene(s, rng, o);
    if (o.anchors) {
      // Anchor splits of BG1 and BG2 over bands of lines; the composer splits
      // only its 8x8 4bpp layers.
      s.ppu->regs.bgmode &= 0xCF;
      for (int l = 0; l < 2; l++)
        for (int k = 0; k < 2; k++) {
          const int a = 1 + rng() % 200, b = a + 1 + rng() % 100;
          const int c0 = 1 + rng() % 200, c1 = c0 + 1 + rng() % 55;
          PpuSetWidescreenLayerAnchorBandSlot(s.ppu, k, l, a, std::min(b, 255), c0, c1);
        }
    }
    const std::vector<uint32_t> composed = Render(s, 1);
    const std::vector<uint32_t> legacy = Render(s, 0);
    int bad = 0;
    for (size_t i = 0; i < composed.size() && bad < 3; i++)
      if (composed[i] != legacy[i]) {
        ADD_FAILURE() << "mode " << o.mode << " scene " << n << " row " << i / s.width << " x "
                      << static_cast<int>(i % s.width) - s.ppu->extraSpace << ": composer "
                      << std::hex << composed[i] << " fallback " << legacy[i];
        bad++;
      }
    if (bad) return;
  }
}

TEST(PpuLegacy, MatchesComposerOnRandomScenes) {
  for (int mode : {0, 1, 2, 3, 7}) CompareRenderers({mode, false}, 12, 1000 + mode);
}

TEST(PpuLegacy, MatchesComposerInSideColumns) {
  for (int mode : {0, 1, 3, 7}) CompareRenderers({mode, true}, 6, 2000 + mode);
}

TEST(PpuLegacy, MatchesComposerAnchorSplits) {
  CompareRenderers({1, true, true}, 8, 3001);
}

// Single-tile scene: BG3 tile with priority set in front of a sprite of priority 3.
TEST(PpuLegacy, Mode1Bg3PriorityInFrontOfEverything) {
  PpuScene s;
  s.Reg(0x00, 0x0F);
  s.HideAllSprites();
  s.Layer(2, 0x1000, 0x4000);
  s.SolidTile(0x4000 + 8, 2, 1);
  s.FillMap(0x1000, 0x2001);
  s.SolidTile(0x0000, 4, 1);
  s.Sprite(0, 0, 0, 0x3000 | (4 << 9));
  s.Color(1, Bgr(31, 0, 0));
  s.Color(128 + 64 + 1, Bgr(0, 31, 0));
  s.Reg(0x2C, 0x14);
  for (uint8_t mode : {0x01, 0x09}) {
    s.Reg(0x05, mode);
    PpuBeginDrawing(s.ppu, s.frame.data(), s.width * 4, 0);
    s.RenderLine(2);
    EXPECT_EQ(s.Px(3, 1), Rgb(mode == 0x09 ? Bgr(31, 0, 0) : Bgr(0, 31, 0))) << int(mode);
  }
}

TEST(PpuLegacy, HalfMathWithBackdropSubUsesWholeFixedColour) {
  PpuScene s;
  PpuBeginDrawing(s.ppu, s.frame.data(), s.width * 4, 0);
  s.Reg(0x00, 0x0F);
  s.Reg(0x05, 1);
  s.HideAllSprites();
  s.Color(0, Bgr(4, 4, 4));
  s.ppu->regs.fixedColor = Bgr(10, 20, 2);
  s.Reg(0x30, 0x02);  // add the sub screen
  s.Reg(0x31, 0x60);  // backdrop, half
  s.RenderLine(1);
  EXPECT_EQ(s.Px(0), Rgb(Bgr(14, 24, 6)));
  int r, g, b;
  EXPECT_EQ(ppu_resolve_pixel(s.ppu, 5, 1, 1, &r, &g, &b), 5);
}

TEST(PpuLegacy, ForcedBlankWritesBlackRow) {
  PpuScene s(16);
  PpuSetExtraSideSpace(s.ppu, 16, 16, 0);
  PpuBeginDrawing(s.ppu, s.frame.data(), s.width * 4, 0);
  s.Color(0, Bgr(31, 31, 31));
  s.Reg(0x00, 0x8F);
  s.RenderLine(1);
  for (int x = -16; x < 272; x++) ASSERT_EQ(s.Px(x), 0u) << x;
}

// Side space widened after the host frame was begun for 256 columns: the
// fallback, like the composer, must leave the narrower frame alone.
TEST(PpuLegacy, NarrowRowPitchDrawsNothing) {
  for (int renderFlags : {0, 1}) {
    PpuScene s;
    std::vector<uint32_t> frame(256 * 2 + 64, 0xDEADBEEF);
    PpuSetExtraSpaceCentered(s.ppu, 32);
    PpuSetExtraSideSpace(s.ppu, 32, 32, 0);
    PpuBeginDrawing(s.ppu, frame.data(), 256 * 4, renderFlags);
    s.Reg(0x00, 0x0F);
    s.RenderLine(1);
    for (size_t i = 0; i < frame.size(); i++)
      ASSERT_EQ(frame[i], 0xDEADBEEFu) << "renderer " << renderFlags << " entry " << i;
  }
}

TEST(PpuLegacy, DirectColourAndExtbg) {
  PpuScene s;
  PpuBeginDrawing(s.ppu, s.frame.data(), s.width * 4, 0);
  s.Reg(0x00, 0x0F);
  s.HideAllSprites();
  s.Reg(0x05, 7);
  s.Word(0x1B, 0x0100);  // A = D = 1.0
  s.Word(0x1E, 0x0100);
  // Map cell 0 = tile 1; tile 1 pixels all $C5 (bit 7 set).
  for (int i = 0; i < 64; i++) s.ppu->vram[64 + i] = 0xC500;
  s.ppu->vram[0] = 0x0001;
  s.Color(0xC5, Bgr(1, 2, 3));
  s.Color(0x45, Bgr(7, 7, 7));
  s.Reg(0x2C, 0x01);
  s.RenderLine(1);
  EXPECT_EQ(s.Px(2), Rgb(Bgr(1, 2, 3)));
  // Direct colour: c = $C5 gives red (5 << 2), green 0, blue (3 << 3).
  s.Reg(0x30, 0x01);
  s.RenderLine(1);
  EXPECT_EQ(s.Px(2), Rgb(Bgr(20, 0, 24)));
  // EXTBG: BG2 shows colour $45 as a priority-1 pixel.
  s.Reg(0x30, 0x00);
  s.Reg(0x33, 0x40);
  s.Reg(0x2C, 0x02);
  s.RenderLine(1);
  EXPECT_EQ(s.Px(2), Rgb(Bgr(7, 7, 7)));
}

TEST(PpuLegacy, WindowContainsAndReadOffset) {
  PpuScene s;
  s.Reg(0x23, 0x02);  // BG1 window 1
  s.Reg(0x26, 10);
  s.Reg(0x27, 20);
  EXPECT_EQ(ppu_window_contains(s.ppu, 0, 10), 1);
  EXPECT_EQ(ppu_window_contains(s.ppu, 0, 21), 0);
  EXPECT_EQ(ppu_window_contains(s.ppu, 0, -1), 0);
  s.Reg(0x23, 0x03);  // inverted
  EXPECT_EQ(ppu_window_contains(s.ppu, 0, -1), 1);
  EXPECT_EQ(ppu_window_contains(s.ppu, 1, 15), 0);  // BG2 has no window
  s.Layer(2, 0x2000, 0);
  s.ppu->vram[0x2000 + 32 + 3] = 0xBEEF;
  s.ppu->regs.hofs[2] = 8;
  EXPECT_EQ(ppu_read_offset(s.ppu, 2, 1), 0xBEEF);
}

TEST(PpuLegacy, HiresModeSamplesOddColumnsOnMain) {
  PpuScene s;
  PpuBeginDrawing(s.ppu, s.frame.data(), s.width * 4, 0);
  s.Reg(0x00, 0x0F);
  s.Reg(0x05, 5);
  s.HideAllSprites();
  s.Layer(0, 0x1000, 0x4000);
  // 16-wide tile: characters 0 and 1 side by side, pixel columns with colours.
  const int left[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  const int right[8] = {9, 10, 11, 12, 13, 14, 15, 1};
  s.ColumnTile(0x4000, 4, left);
  s.ColumnTile(0x4000 + 16, 4, right);
  s.FillMap(0x1000, 0);
  for (int c = 0; c < 16; c++) s.Color(c, Bgr(c, 0, 0));
  s.Reg(0x2C, 0x01);
  s.RenderLine(1);
  EXPECT_EQ(s.Px(0), Rgb(Bgr(2, 0, 0)));   // column 1
  EXPECT_EQ(s.Px(4), Rgb(Bgr(10, 0, 0)));  // column 9
}

}  // namespace
