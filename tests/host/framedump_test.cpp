// Frame dump files and the BMP writer shared with the widescreen copy.
#include "host/framedump.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/rtl_game.h"
#include "host/widescreen.h"
#include "support/temp_dir.h"
#include "hw/ppu.h"
#include "runtime/common_rtl.h"

namespace {

uint32_t rd32(const std::string &s, size_t at) {
  return uint32_t(uint8_t(s[at])) | uint32_t(uint8_t(s[at + 1])) << 8 |
         uint32_t(uint8_t(s[at + 2])) << 16 | uint32_t(uint8_t(s[at + 3])) << 24;
}

class FrameDumpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char *v : {"VIDIDUDURAV_FRAMEDUMP_PIXELS", "VIDIDUDURAV_FRAMEDUMP_VIDEO",
                          "VIDIDUDURAV_FRAMEDUMP_START", "VIDIDUDURAV_FRAMEDUMP_END"})
      unsetenv(v);
    FrameDump_Reset();
  }
  void TearDown() override { SetUp(); }
  void init() {
    testing::internal::CaptureStderr();
    FrameDump_Init(dir.file("dump").c_str());
    line = testing::internal::GetCapturedStderr();
  }
  bool has(const std::string &name) { return std::filesystem::exists(dir.file("dump/" + name)); }
  TempDir dir;
  std::string line;
};

TEST_F(FrameDumpTest, WithoutInitNothingIsHooked) {
  EXPECT_EQ(g_framedump_callback, nullptr);
}

TEST_F(FrameDumpTest, RangeFromHexEnvironmentWritesOnlyThoseFrames) {
  setenv("VIDIDUDURAV_FRAMEDUMP_START", "0x10", 1);
  setenv("VIDIDUDURAV_FRAMEDUMP_END", "0x12", 1);
  init();
  EXPECT_NE(line.find("frames 16..18"), std::string::npos) << line;
  ASSERT_EQ(g_framedump_callback, &framedump_callback);
  std::vector<uint8_t> wram(131072, 0);
  for (int f = 14; f <= 20; f++) g_framedump_callback(f, wram.data());
  for (int f = 14; f <= 20; f++) {
    char name[32];
    snprintf(name, sizeof name, "frame_%06d.json", f);
    EXPECT_EQ(has(name), f >= 16 && f <= 18) << name;
  }
  EXPECT_EQ(std::filesystem::file_size(dir.file("dump/frame_000016_wram.bin")), 131072u);
}

TEST_F(FrameDumpTest, JsonCarriesTheCrcOfWorkRam) {
  init();
  std::vector<uint8_t> wram(131072, 0);
  framedump_callback(3, wram.data());
  const uint32_t crc = framedump_crc32(wram.data(), 131072);
  char want[160];
  snprintf(want, sizeof want,
           "{\n  \"frame\": 3,\n  \"wram_size\": 131072,\n  \"crc32_wram\": \"0x%08X\"\n}\n", crc);
  EXPECT_EQ(dir.read("dump/frame_000003.json"), want);
  // The standard CRC-32 check value.
  EXPECT_EQ(framedump_crc32(reinterpret_cast<const uint8_t *>("123456789"), 9), 0xCBF43926u);
  framedump_callback(4, nullptr);
  EXPECT_FALSE(has("frame_000004.json"));
}

TEST_F(FrameDumpTest, PixelsSwitchWritesBmpOnlyWhenExactlyOne) {
  uint32_t pixels[4 * 3];
  for (int k = 0; k < 12; k++) pixels[k] = 0xFF000000u | uint32_t(k);
  for (const char *value : {"true", "11"}) {
    setenv("VIDIDUDURAV_FRAMEDUMP_PIXELS", value, 1);
    init();
    FrameDump_Present(1, pixels, 16, 4, 3);
    EXPECT_FALSE(has("frame_000001.bmp")) << value;
  }
  setenv("VIDIDUDURAV_FRAMEDUMP_PIXELS", "1", 1);
  init();
  FrameDump_Present(1, pixels, 16, 4, 3);
  Ppu *ppu = ppu_init();
  FrameDump_Ppu(1, ppu);
  ASSERT_TRUE(has("frame_000001.bmp"));
  EXPECT_FALSE(has("frame_000001_vram.bin"));
  FrameDump_Present(2, pixels, 8, 4, 3);  // pitch below width x 4: refused
  EXPECT_FALSE(has("frame_000002.bmp"));
  const std::string bmp = dir.read("dump/frame_000001.bmp");
  ASSERT_EQ(bmp.size(), 54u + 48u);
  EXPECT_EQ(bmp.substr(0, 2), "BM");
  EXPECT_EQ(rd32(bmp, 2), 102u);
  EXPECT_EQ(rd32(bmp, 10), 54u);
  EXPECT_EQ(rd32(bmp, 18), 4u);
  EXPECT_EQ(int32_t(rd32(bmp, 22)), -3);
  EXPECT_EQ(rd32(bmp, 54 + 4 * 5), 0xFF000005u);

  setenv("VIDIDUDURAV_FRAMEDUMP_VIDEO", "1", 1);
  ppu->regs.bgmode = 1;
  ppu->regs.bgnba[0] = 0x34;
  ppu->regs.bgnba[1] = 0x12;
  ppu->regs.hofs[2] = 300;
  ppu->regs.fixedColor = 0x7FFF;
  FrameDump_Ppu(1, ppu);
  EXPECT_TRUE(has("frame_000001_vram.bin"));
  EXPECT_EQ(std::filesystem::file_size(dir.file("dump/frame_000001_cgram.bin")), 512u);
  const std::string json = dir.read("dump/frame_000001_ppu.json");
  EXPECT_EQ(json.rfind("{\"frame\":1,\"bgmode\":1,\"bg_tile_address\":4660,", 0), 0u) << json;
  EXPECT_NE(json.find("\"hscroll\":[0,0,300,0]"), std::string::npos);
  EXPECT_NE(json.find("\"fixed_color\":32767"), std::string::npos);
  ppu_free(ppu);
}

TEST(WidescreenPresent, CopiesRowsAtThePitchAndDumpsToADirectory) {
  TempDir dir;
  setenv("VIDIDUDURAV_FRAME_BMP_DIR", dir.path().c_str(), 1);
  setenv("VIDIDUDURAV_FRAME_BMP_STEP", "60", 1);
  widescreen_bmp_dump_reset();
  uint32_t src[3 * 2] = {1, 2, 3, 4, 5, 6};
  uint32_t dst[5 * 2] = {};
  const int saved = vexal_frame_counter;
  vexal_frame_counter = 0;
  RtlWidescreenPresent(dst, 5 * 4, src, 3, 2);
  EXPECT_EQ(dst[0], 1u);
  EXPECT_EQ(dst[2], 3u);
  EXPECT_EQ(dst[3], 0u);
  EXPECT_EQ(dst[5], 4u);
  EXPECT_EQ(dst[7], 6u);
  vexal_frame_counter = 130;  // frames were skipped: 60 and 120 both get this picture
  RtlWidescreenPresent(dst, 5 * 4, src, 3, 2);
  for (const char *name : {"frame_000000.bmp", "frame_000060.bmp", "frame_000120.bmp"})
    EXPECT_TRUE(std::filesystem::exists(dir.file(name))) << name;
  EXPECT_FALSE(std::filesystem::exists(dir.file("frame_000180.bmp")));
  vexal_frame_counter = saved;
  unsetenv("VIDIDUDURAV_FRAME_BMP_DIR");
  unsetenv("VIDIDUDURAV_FRAME_BMP_STEP");
  widescreen_bmp_dump_reset();
}

}  // namespace
