// Window records: spans inside and outside the combined window of a layer.
#include <string>

#include "ppu_scene.h"

namespace {

std::string Spans(const PpuWindows &w) {
  std::string s;
  for (int i = 0; i < w.nr; i++) {
    s += "[" + std::to_string(w.edges[i]) + "," + std::to_string(w.edges[i + 1]) + ")";
    s += ((w.bits >> i) & 1) ? "i " : "o ";
  }
  return s;
}

struct WinCase {
  const char *name;
  int layer;
  int sides;        // extraLeft = extraRight = extraSpace
  uint8_t sel;      // window nibble of the layer
  uint8_t logic;    // two-bit logic of the layer
  uint8_t w1l, w1r, w2l, w2r;
  const char *expected;
};

TEST(PpuWindows, SpanTable) {
  const WinCase cases[] = {
      {"none", 0, 0, 0x0, 0, 10, 20, 0, 0, "[0,256)o "},
      {"w1 full", 0, 0, 0x2, 0, 0, 255, 0, 0, "[0,256)i "},
      {"w1 full widens into sides", 0, 40, 0x2, 0, 0, 255, 0, 0, "[-40,296)i "},
      {"w1 full, objects", 4, 40, 0x2, 0, 0, 255, 0, 0, "[-40,296)i "},
      {"w1 inner edges stay", 0, 40, 0x2, 0, 1, 254, 0, 0, "[-40,1)o [1,255)i [255,296)o "},
      {"w1 empty inverted", 0, 0, 0x3, 0, 10, 5, 0, 0, "[0,256)i "},
      {"w1 empty", 0, 0, 0x2, 0, 10, 5, 0, 0, "[0,256)o "},
      {"w1 span", 1, 0, 0x2, 0, 10, 19, 0, 0, "[0,10)o [10,20)i [20,256)o "},
      {"w1 inverted", 1, 0, 0x3, 0, 10, 19, 0, 0, "[0,10)i [10,20)o [20,256)i "},
      {"w2 only", 3, 0, 0x8, 0, 10, 19, 100, 109, "[0,100)o [100,110)i [110,256)o "},
      {"or", 0, 0, 0xA, 0, 10, 29, 20, 39, "[0,10)o [10,40)i [40,256)o "},
      {"and", 0, 0, 0xA, 1, 10, 29, 20, 39, "[0,20)o [20,30)i [30,256)o "},
      {"xor", 0, 0, 0xA, 2, 10, 29, 20, 39, "[0,10)o [10,20)i [20,30)o [30,40)i [40,256)o "},
      {"xnor", 0, 0, 0xA, 3, 10, 29, 20, 39, "[0,10)i [10,20)o [20,30)i [30,40)o [40,256)i "},
      {"colour window", 5, 0, 0x2, 0, 100, 199, 0, 0, "[0,100)o [100,200)i [200,256)o "},
      {"bg3 stays in console columns", 2, 40, 0x2, 0, 0, 255, 0, 0, "[0,256)i "},
  };
  for (const WinCase &c : cases) {
    PpuScene s;
    PpuSetExtraSpace(s.ppu, c.sides);
    s.ppu->regs.wsel[c.layer >> 1] = static_cast<uint8_t>(c.sel << ((c.layer & 1) * 4));
    s.ppu->regs.wlog[c.layer >> 2] = static_cast<uint8_t>(c.logic << ((c.layer & 3) * 2));
    s.ppu->regs.wpos[0] = c.w1l;
    s.ppu->regs.wpos[1] = c.w1r;
    s.ppu->regs.wpos[2] = c.w2l;
    s.ppu->regs.wpos[3] = c.w2r;
    PpuWindows w;
    PpuWindows_CalcWithExtra(&w, s.ppu, c.layer, 10, c.sides, c.sides);
    EXPECT_EQ(Spans(w), c.expected) << c.name;
  }
}

TEST(PpuWindows, ClearCoversTheLayerExtent) {
  PpuScene s(64);
  PpuSetExtraSideSpace(s.ppu, 20, 30, 0);
  PpuWindows w;
  PpuWindows_Clear(&w, s.ppu, 0, 5);
  EXPECT_EQ(Spans(w), "[-20,286)o ");
  PpuWindows_Clear(&w, s.ppu, 2, 5);
  EXPECT_EQ(Spans(w), "[0,256)o ");
  PpuSetWidescreenBg3Widen(s.ppu, 3);
  PpuWindows_Clear(&w, s.ppu, 2, 5);
  EXPECT_EQ(Spans(w), "[-20,286)o ");
  PpuSetWidescreenLayerMask(s.ppu, 0x2);
  PpuWindows_Clear(&w, s.ppu, 0, 5);
  EXPECT_EQ(Spans(w), "[0,256)o ");
}

}  // namespace
