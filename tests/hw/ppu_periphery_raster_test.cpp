// Raster recorder: a field recorded through the register port is replayed per
// line, and the end of the replay brings the registers back to their live state.
#include "hw/ppu_raster.h"
#include "ppu_scene.h"
#include "runtime/vexal.h"
#include "support/json.h"

namespace {

class RasterFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ppu_rasterReset();
    console_.ppu = s_.ppu;
    saved_ = g_vexal;
    g_vexal = &console_;
  }
  void TearDown() override {
    ppu_rasterReset();
    g_vexal = saved_;
  }
  // A register write from the guest on scanline `line`.
  void WriteAt(int line, uint8_t reg, uint8_t value) {
    console_.vPos = static_cast<uint16_t>(line);
    ppu_write(s_.ppu, reg, value);
  }
  void Boundary() {
    console_.vPos = 225;
    ppu_rasterFieldBoundary();
  }

  PpuScene s_;
  VexalConsole console_{};
  VexalConsole *saved_ = nullptr;
};

TEST_F(RasterFixture, FieldReplaysPerLineAndEndsLive) {
  Ppu *p = s_.ppu;
  WriteAt(200, 0x2C, 0x01);
  ppu_rasterBegin(p);
  Boundary();
  WriteAt(240, 0x2C, 0x02);  // vblank write: field line 15
  WriteAt(0, 0x2C, 0x04);
  WriteAt(50, 0x22, 0x1F);  // palette data is never logged
  WriteAt(50, 0x22, 0x00);
  WriteAt(100, 0x2C, 0x08);
  Boundary();
  WriteAt(230, 0x2C, 0x10);  // recorded after the boundary
  WriteAt(231, 0x02, 0x40);  // OAM address written by the guest
  ASSERT_EQ(p->regs.tm, 0x10);
  p->oamAddr = 0x33;

  ppu_rasterRenderBegin(p);
  EXPECT_EQ(p->regs.tm, 0x01);  // the completed field's start
  ppu_rasterApplyLine(p, 0);
  EXPECT_EQ(p->regs.tm, 0x04);  // vblank write first, then line 0's
  ppu_rasterApplyLine(p, 99);
  EXPECT_EQ(p->regs.tm, 0x04);
  ppu_write(p, 0x2C, 0x20);  // not recorded while replaying
  ppu_rasterApplyLine(p, 100);
  EXPECT_EQ(p->regs.tm, 0x08);
  EXPECT_EQ(p->cgram[0], 0x001F);
  ppu_rasterRenderEnd(p);
  EXPECT_EQ(p->regs.tm, 0x10);
  EXPECT_EQ(p->regs.oamaddl, 0x40);
  EXPECT_EQ(p->oamAddr, 0x33);  // the live port state survives the replay

  char text[8192];
  ppu_rasterDebugDump(text, sizeof(text));
  JsonValue j;
  std::string err;
  ASSERT_TRUE(json_parse(text, j, &err)) << err << "\n" << text;
  EXPECT_EQ(j["recording"]["count"].integer, 2);
  EXPECT_EQ(j["completed"]["count"].integer, 3);
  EXPECT_EQ(j["completed"]["entries"][0]["l"].integer, 240);
  EXPECT_EQ(j["completed"]["entries"][0]["r"].text, "0x212C");
  EXPECT_EQ(j["completed"]["base"]["tm"].text, "0x01");
}

TEST_F(RasterFixture, HdmaEnableIsLatchedNotWritten) {
  Ppu *p = s_.ppu;
  ppu_rasterBegin(p);
  ppu_rasterRecord(0x420C, 10, 0x03);
  ppu_rasterRecord(0x420C, 10, 0x05);
  ppu_rasterRecord(0x2118, 10, 0x05);  // data ports are refused
  ppu_rasterRenderBegin(p);            // no completed field: the current one replays
  uint8_t v = 0;
  EXPECT_EQ(ppu_rasterTakeHdmaen(&v), 0);
  ppu_rasterApplyLine(p, 9);
  EXPECT_EQ(ppu_rasterTakeHdmaen(&v), 0);
  ppu_rasterApplyLine(p, 10);
  EXPECT_EQ(ppu_rasterTakeHdmaen(&v), 1);
  EXPECT_EQ(v, 0x05);
  EXPECT_EQ(ppu_rasterTakeHdmaen(&v), 0);
}

TEST_F(RasterFixture, FullFieldDropsAndCounts) {
  Ppu *p = s_.ppu;
  ppu_rasterBegin(p);
  Boundary();
  for (int i = 0; i < kRasterFieldEntries; i++) WriteAt(5, 0x2D, static_cast<uint8_t>(i));
  WriteAt(6, 0x2D, 0xEE);  // the 4097th write
  Boundary();
  ppu_rasterRenderBegin(p);
  ppu_rasterApplyLine(p, 224);
  EXPECT_EQ(p->regs.ts, static_cast<uint8_t>(kRasterFieldEntries - 1));
  ppu_rasterRenderEnd(p);
  std::vector<char> text(1 << 20);
  ppu_rasterDebugDump(text.data(), text.size());
  JsonValue j;
  ASSERT_TRUE(json_parse(text.data(), j));
  EXPECT_EQ(j["completed"]["dropped"].integer, 1);
  EXPECT_EQ(j["completed"]["count"].integer, kRasterFieldEntries);
}

TEST_F(RasterFixture, EndWithoutCompletedFieldOnlyRestoresOam) {
  Ppu *p = s_.ppu;
  WriteAt(10, 0x2C, 0x01);
  ppu_rasterBegin(p);
  WriteAt(20, 0x2C, 0x02);
  WriteAt(21, 0x03, 0x01);
  p->oamAddr = 7;
  p->oamHigh = 0;
  ppu_rasterRenderBegin(p);
  EXPECT_EQ(p->regs.tm, 0x01);
  ppu_rasterApplyLine(p, 224);
  EXPECT_EQ(p->oamHigh, 1);
  ppu_rasterRenderEnd(p);
  EXPECT_EQ(p->regs.tm, 0x02);
  EXPECT_EQ(p->oamAddr, 7);
  EXPECT_EQ(p->oamHigh, 0);
}

TEST_F(RasterFixture, DisarmedRecorderDoesNothing) {
  Ppu *p = s_.ppu;
  WriteAt(10, 0x2C, 0x01);
  Boundary();
  ppu_rasterRecord(0x420C, 3, 1);
  ppu_rasterRenderBegin(p);
  ppu_rasterApplyLine(p, 10);
  uint8_t v;
  EXPECT_EQ(ppu_rasterTakeHdmaen(&v), 0);
  EXPECT_EQ(p->regs.tm, 0x01);
  char small[300];
  const int n = ppu_rasterDebugDump(small, 40);
  EXPECT_EQ(std::string(small, n), "{\"armed\":0,\"have_completed\":0,");
  EXPECT_LT(ppu_rasterDebugDump(small, sizeof(small)), 300);
}

// The render loop of a frame driver: a brightness change recorded on scanline
// 100 shows from host row 100 on, although the registers ended the frame
// with another value.
TEST_F(RasterFixture, ReplayedFieldRendersPerLine) {
  Ppu *p = s_.ppu;
  s_.HideAllSprites();
  s_.Color(0, Bgr(31, 31, 31));
  WriteAt(200, 0x00, 0x0F);
  ppu_rasterBegin(p);
  Boundary();
  WriteAt(100, 0x00, 0x05);
  Boundary();
  WriteAt(240, 0x00, 0x80);  // next field: forced blank from vblank on
  ppu_rasterRenderBegin(p);
  ppu_runLine(p, 0);
  for (int line = 1; line <= 224; line++) {
    ppu_rasterApplyLine(p, line - 1);
    ppu_runLine(p, line);
  }
  ppu_rasterRenderEnd(p);
  EXPECT_EQ(s_.Px(10, 99), 0xFFFFFFu);
  const uint32_t dim = 255 * 5 / 15;
  EXPECT_EQ(s_.Px(10, 100), (dim << 16) | (dim << 8) | dim);
  EXPECT_EQ(p->regs.inidisp, 0x80);
}

TEST(PpuRaster, FieldLineStartsAtVblank) {
  EXPECT_EQ(ppu_rasterFieldLine(225), 0);
  EXPECT_EQ(ppu_rasterFieldLine(261), 36);
  EXPECT_EQ(ppu_rasterFieldLine(0), 37);
  EXPECT_EQ(ppu_rasterFieldLine(224), 261);
}

}  // namespace
