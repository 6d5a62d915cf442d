// Widescreen configuration setters.
#include "ppu_scene.h"

namespace {

TEST(PpuWidescreen, SetterTable) {
  PpuScene s;
  PpuSetExtraSpaceCentered(s.ppu, 300);
  EXPECT_EQ(s.ppu->extraSpace, 272);
  PpuSetExtraSpaceCentered(s.ppu, 65536 + 10);
  EXPECT_EQ(s.ppu->extraSpace, 10);
  EXPECT_EQ(s.ppu->extraLeft, 0);
  PpuSetExtraSpaceCentered(s.ppu, 95);
  PpuSetExtraSideSpace(s.ppu, -5, 500, 40);
  EXPECT_EQ(s.ppu->extraLeft, 0);
  EXPECT_EQ(s.ppu->extraRight, 95);
  EXPECT_EQ(s.ppu->extraBottom, 16);
  PpuSetWidescreenHudAlwaysVisible(s.ppu, 1);
  EXPECT_EQ(PpuSetWidescreenHudSplit(s.ppu, 200, 64, 160), 0x80 | 72);
  EXPECT_EQ(s.ppu->hudOamLine, 72);
  EXPECT_EQ(PpuSetWidescreenHudSplit(s.ppu, 64, 160, 64), 0x80);
  EXPECT_EQ(s.ppu->hudColStart, 160);
  EXPECT_EQ(s.ppu->hudColEnd, 64);
  PpuSetWsHudOamShiftRange(s.ppu, 100, 50);
  EXPECT_EQ(s.ppu->hudOamShiftCount, 28);
  PpuSetWsHudOamShiftRange2(s.ppu, 128, 5);
  EXPECT_EQ(s.ppu->hudOamShift2Count, 0);
  EXPECT_EQ(PpuSetMode2LayerCapture(s.ppu, 1), 2u);
  EXPECT_NE(PpuGetMode2LayerCapture(s.ppu), nullptr);
  EXPECT_EQ(PpuSetMode2LayerCapture(s.ppu, 2), 0u);
  EXPECT_EQ(PpuGetMode2LayerCapture(s.ppu), nullptr);
  PpuSetWidescreenLayerMarginGap(s.ppu, 1, 3, 4);
  PpuSetExtraSpace(s.ppu, 20);
  EXPECT_EQ(s.ppu->extraLeft, 20);
  EXPECT_EQ(s.ppu->wsMarginGapLeft[1], 0);  // policies cleared
  EXPECT_EQ(s.ppu->hudFlags & 0x80, 0x80);  // HUD fields kept
}

}  // namespace
