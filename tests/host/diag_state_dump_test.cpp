#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "host/audio_trace.h"
#include "support/temp_dir.h"
#include "host/state_dump.h"
#include "hw/ppu.h"
#include "runtime/cpu_state.h"
#include "runtime/dma.h"
#include "support/console_fixture.h"
#include "support/json.h"

namespace {

int64_t file_size(const TempDir &dir, const std::string &name) {
  return plat_file_size(dir.file(name));
}

TEST(StateDump, FullSetWithFrameBuffer) {
  RomImage image;
  ConsoleFixture fx(image, kCartLoRom, 8192);
  ASSERT_NE(g_ppu, nullptr);
  g_ppu->regs.inidisp = 0x0F;
  g_ppu->regs.bgmode = 1;
  g_ppu->regs.bgnba[0] = 0x21;
  g_ppu->regs.bgnba[1] = 0x43;
  g_ppu->regs.m7[1] = -256;
  g_ppu->regs.wsel[2] = 0x0A;
  g_ppu->vram[1] = 0xBEEF;
  g_ppu->oamHighTable[31] = 0x77;
  g_ram[0x1FFFF] = 0x5A;
  fx.cart()->sram[0] = 0x99;
  fx.console()->dma->channel[3].bAdr = 0x18;
  fx.console()->dma->channel[3].aAdr = 0x8000;
  fx.console()->vPos = 100;
  fx.console()->hPos = 200;
  g_cpu.master = 123456789;
  audio_trace_reset();
  audio_trace_on_cpu_port_write(2, 0xCC);

  // 300 pixels a row, the picture taken from column 20.
  const int rows = 224, stride = 300;
  std::vector<uint32_t> fb(size_t(rows) * stride);
  for (int y = 0; y < rows; y++)
    for (int x = 0; x < stride; x++) fb[size_t(y) * stride + x] = uint32_t(y << 16 | x);
  TempDir dir;
  testing::internal::CaptureStderr();
  EXPECT_EQ(vexal_state_dump(dir.path().c_str(), "f42", fb.data(), stride * 4, 20, rows, 42), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

  EXPECT_EQ(file_size(dir, "f42.fb.bgrx"), 229376);
  EXPECT_EQ(file_size(dir, "f42.fb.bmp"), 172086);
  EXPECT_EQ(file_size(dir, "f42.wram.bin"), 131072);
  EXPECT_EQ(file_size(dir, "f42.vram.bin"), 65536);
  EXPECT_EQ(file_size(dir, "f42.cgram.bin"), 512);
  EXPECT_EQ(file_size(dir, "f42.oam.bin"), 544);
  EXPECT_EQ(file_size(dir, "f42.sram.bin"), 8192);
  EXPECT_FALSE(plat_is_regular_file(dir.file("f42.gsu.tsv")));

  const std::string raw = dir.read("f42.fb.bgrx");
  EXPECT_EQ(uint8_t(raw[0]), 20);            // row 0, column 20: B byte
  EXPECT_EQ(uint8_t(raw[1024 * 5 + 2]), 5);  // row 5: R byte holds y
  const std::string bmp = dir.read("f42.fb.bmp");
  EXPECT_EQ(bmp.substr(0, 2), "BM");
  EXPECT_EQ(uint8_t(bmp[22]), 224);  // height, positive
  EXPECT_EQ(uint8_t(bmp[28]), 24);
  EXPECT_EQ(uint8_t(bmp[54 + 2]), 223);  // first stored row is the bottom one
  EXPECT_EQ(uint8_t(bmp[54 + 3]), 21);   // second pixel: column 21
  EXPECT_EQ(dir.read("f42.vram.bin").substr(2, 2), "\xEF\xBE");
  EXPECT_EQ(uint8_t(dir.read("f42.oam.bin")[543]), 0x77);
  EXPECT_EQ(uint8_t(dir.read("f42.wram.bin")[131071]), 0x5A);
  EXPECT_EQ(uint8_t(dir.read("f42.sram.bin")[0]), 0x99);

  JsonValue regs;
  ASSERT_TRUE(json_parse(dir.read("f42.regs.json"), regs)) << dir.read("f42.regs.json");
  EXPECT_EQ(regs["frame"].integer, 42);
  EXPECT_EQ(regs["inidisp"].integer, 15);
  EXPECT_EQ(regs["bgmode"].integer, 1);
  EXPECT_EQ(regs["bg_tile_adr"].integer, 0x4321);
  EXPECT_EQ(regs["m7matrix"].size(), 8u);
  EXPECT_EQ(regs["m7matrix"][1].integer, -256);
  EXPECT_EQ(regs["windowsel"].integer, 0x0A0000);
  ASSERT_EQ(regs["dma"].size(), 8u);
  EXPECT_EQ(regs["dma"][3]["ch"].integer, 3);
  EXPECT_EQ(regs["dma"][3]["bAdr"].integer, 0x18);
  EXPECT_EQ(regs["dma"][3]["aAdr"].integer, 0x8000);
  const std::string regsText = dir.read("f42.regs.json");
  EXPECT_NE(regsText.find("\n  \"inidisp\": 15, \"obsel\": 0, \"bgmode\": 1, \"mosaic\": 0,\n"),
            std::string::npos);
  EXPECT_EQ(regsText.substr(regsText.size() - 6), "  ]\n}\n");

  // The DMA trace is inert: the header alone, without the eviction note.
  EXPECT_EQ(dir.read("f42.dma.tsv"),
            "# frame\tline\tphase\tchannel\tdir\tsource\tbreg\tdest\tsize\n");
  EXPECT_EQ(dir.read("f42.ppuw.tsv").rfind("# frame\tline\taddr\tvalue\tsource", 0), 0u);
  EXPECT_EQ(dir.read("f42.apu.tsv"),
            "# frame\tscanline\thclock\tevent\tport\tvalue\tsample\n"
            "0\t0\t0\tcpu_wr\t2\tCC\t0\n");

  JsonValue info;
  ASSERT_TRUE(json_parse(dir.read("f42.info.json"), info));
  EXPECT_EQ(info["frame"].integer, 42);
  EXPECT_EQ(info["fb_width"].integer, 256);
  EXPECT_EQ(info["fb_height"].integer, 224);
  EXPECT_EQ(info["pixel_format"].text, "BGRX8888");
  EXPECT_EQ(info["source"].text, "vididudurav");
  EXPECT_EQ(info["sram_size"].integer, 8192);
  EXPECT_EQ(info["master_clock"].integer, 123456789);
  EXPECT_EQ(info["vpos"].integer, 100);
  EXPECT_EQ(info["hpos"].integer, 200);
  audio_trace_reset();
}

TEST(StateDump, NoFrameBufferAndNoBatteryRam) {
  RomImage image;
  ConsoleFixture fx(image, kCartLoRom, 0);
  TempDir dir;
  std::vector<uint32_t> fb(256 * 4);
  EXPECT_EQ(vexal_state_dump(dir.path().c_str(), "a", nullptr, 1024, 0, 224, 1), 0);
  EXPECT_EQ(vexal_state_dump(dir.path().c_str(), "b", fb.data(), 1024, 0, 0, 1), 0);
  for (const char *base : {"a", "b"}) {
    const std::string b = base;
    EXPECT_FALSE(plat_is_regular_file(dir.file(b + ".fb.bgrx")));
    EXPECT_FALSE(plat_is_regular_file(dir.file(b + ".fb.bmp")));
    EXPECT_FALSE(plat_is_regular_file(dir.file(b + ".sram.bin")));
    JsonValue info;
    ASSERT_TRUE(json_parse(dir.read(b + ".info.json"), info));
    EXPECT_EQ(info["fb_height"].integer, 0);
    EXPECT_EQ(info["sram_size"].integer, 0);
  }
}

TEST(StateDump, EmptyDirectoryMeansTheWorkingDirectory) {
  TempDir dir;
  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.path().c_str()) != 0) _exit(2);
    int a = vexal_state_dump(nullptr, "n", nullptr, 0, 0, 0, 0);
    int b = vexal_state_dump("", "e", nullptr, 0, 0, 0, 0);
    _exit(a == 0 && b == 0 ? 0 : 3);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(file_size(dir, "n.wram.bin"), 131072);
  EXPECT_EQ(file_size(dir, "e.wram.bin"), 131072);
  EXPECT_TRUE(plat_is_regular_file(dir.file("e.info.json")));
}

TEST(StateDump, UnwritableDirectoryFails) {
  TempDir dir;
  const std::string missing = dir.file("no/such");
  std::vector<uint32_t> fb(256);
  testing::internal::CaptureStderr();
  EXPECT_EQ(vexal_state_dump(missing.c_str(), "x", fb.data(), 1024, 0, 1, 0), -1);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("state_dump: cannot open '" + missing + "/x.fb.bgrx'\n"), std::string::npos);
  EXPECT_NE(err.find("state_dump: cannot open '" + missing + "/x.wram.bin'\n"), std::string::npos);
  EXPECT_NE(err.find("state_dump: cannot open '" + missing + "/x.info.json'\n"), std::string::npos);
}

}  // namespace
