// An S-DD1 cartridge in the whole machine: the main CPU's DMA decompresses
// through the chip, the console bus serves CPU-driven decompression, and save
// states carry the chip.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "hw/sdd1.h"
#include "runtime/beam_frame_driver.h"
#include "runtime/cart.h"
#include "runtime/common_rtl.h"
#include "runtime/cpu_state.h"
#include "runtime/rtl_game.h"
#include "runtime/savestate.h"
#include "runtime/vexal.h"
#include "support/machine_image.h"
#include "support/sdd1_encoder.h"

namespace {

constexpr uint32_t kStreamOffset = 0x20000;  // $C2:0000 with the reset bank map
constexpr uint32_t kLength = 700;

std::vector<uint8_t> sample_data() {
  std::mt19937 rng(42);
  std::vector<uint8_t> v(kLength);
  uint8_t cur = 0;
  for (uint8_t &b : v) {
    if (rng() % 5 == 0) cur = uint8_t(rng());
    b = cur;
  }
  return v;
}

// Each frame the main CPU decompresses the stream by DMA into work RAM at
// $7E:2000 through the WRAM port, counts the frame and sleeps until the NMI.
MachineImage sdd1_image(const std::vector<uint8_t> &stream) {
  MachineImage image;
  image.rom().chipset(0x43).maker(0x33);
  image.place(0x008000, R"(
    CLC
    XCE
    SEP #$30
    LDA #$80
    STA $4200
  loop:
    STZ $2181
    LDA #$20
    STA $2182
    STZ $2183
    STZ $4300     ; A to B, incrementing
    LDA #$80
    STA $4301     ; to $2180
    STZ $4302
    STZ $4303
    LDA #$C2
    STA $4304     ; from $C2:0000
    LDA #$BC
    STA $4305
    LDA #$02
    STA $4306     ; 700 bytes
    LDA #$01
    STA $4800
    STA $4801
    STA $420B
    INC $10
    WAI
    BRA loop
  )");
  std::copy(stream.begin(), stream.end(), image.rom().data() + kStreamOffset);
  // A second copy at $C2:8000: main-CPU reads decompress only at $8000-$FFFF.
  std::copy(stream.begin(), stream.end(), image.rom().data() + kStreamOffset + 0x8000);
  return image;
}

int beam_run_frame() {
  return vexal_beam_frame_driver_run_frame();
}

class Sdd1Machine : public ::testing::Test {
 protected:
  void SetUp() override {
    vexal_beam_frame_driver_reset();
    info_.run_frame = beam_run_frame;
    image_ = sdd1_image(sdd1test::sdd1_encode(data_, 0x50));
    scope_ = std::make_unique<MachineScope>(image_, &info_);
  }
  void TearDown() override {
    scope_.reset();
    vexal_beam_frame_driver_reset();
  }
  const std::vector<uint8_t> data_ = sample_data();
  RtlGameInfo info_{};
  MachineImage image_;
  std::unique_ptr<MachineScope> scope_;
};

TEST_F(Sdd1Machine, DmaFromTheChipDecompressesIntoWorkRam) {
  ASSERT_EQ(g_vexal->cart->type, kCartSdd1);
  ASSERT_NE(g_vexal->cart->sdd1, nullptr);
  for (int f = 0; f < 2; f++) RtlRunFrame(0);
  EXPECT_EQ(g_ram[0x10], 2);
  EXPECT_EQ(std::vector<uint8_t>(g_ram + 0x2000, g_ram + 0x2000 + kLength), data_);
  // The transfer's end cleared the channel's decompression bit.
  EXPECT_EQ(sdd1_read(g_vexal->cart->sdd1, 1), 0);
}

TEST_F(Sdd1Machine, ConsoleBusServesCpuDrivenDecompression) {
  VexalConsole *c = g_vexal;
  vexal_write(c, 0x004312, 0x00);
  vexal_write(c, 0x004313, 0x80);
  vexal_write(c, 0x004314, 0xC2);
  vexal_write(c, 0x004315, uint8_t(kLength));
  vexal_write(c, 0x004316, uint8_t(kLength >> 8));
  vexal_write(c, 0x004800, 0x02);
  vexal_write(c, 0x004801, 0x02);
  std::vector<uint8_t> read;
  for (uint32_t i = 0; i < kLength; i++) read.push_back(vexal_read(c, 0xC28000));
  EXPECT_EQ(read, data_);
  // The stream is used up: the address reads the raw ROM again.
  EXPECT_EQ(vexal_read(c, 0xC28000), image_.rom().data()[kStreamOffset + 0x8000]);
}

uint32_t fnv(const uint8_t *p, size_t n) {
  uint32_t h = 2166136261u;
  for (size_t i = 0; i < n; i++) h = (h ^ p[i]) * 16777619u;
  return h;
}

std::vector<std::pair<uint64_t, uint32_t>> run_frames(int n) {
  std::vector<std::pair<uint64_t, uint32_t>> out;
  for (int f = 0; f < n; f++) {
    // Work RAM is scribbled on between frames so each frame's DMA shows.
    g_ram[0x2000 + f] ^= 0xFF;
    RtlRunFrame(0);
    out.emplace_back(g_cpu.master, fnv(g_ram, 0x4000));
  }
  return out;
}

TEST_F(Sdd1Machine, SaveRunLoadRunGivesTheSameTrace) {
  run_frames(2);
  std::vector<uint8_t> state(static_cast<size_t>(RtlRollbackSnapshotBound()));
  const uint64_t n = RtlRollbackSaveToMemory(state.data(), state.size());
  ASSERT_GT(n, 0u);
  state.resize(static_cast<size_t>(n));
  const auto first = run_frames(3);
  ASSERT_TRUE(RtlRollbackLoadFromMemory(state.data(), state.size()));
  const auto second = run_frames(3);
  EXPECT_EQ(first, second);
  EXPECT_EQ(std::vector<uint8_t>(g_ram + 0x2000, g_ram + 0x2000 + kLength), data_);
}

TEST_F(Sdd1Machine, StateFromABuildWithoutTheChipIsRefused) {
  run_frames(1);
  Cart *cart = g_vexal->cart;
  Sdd1 *chip = cart->sdd1;
  sdd1_write(chip, 0x4805, 0x03);
  cart->sdd1 = nullptr;  // what a build without the chip writes
  std::vector<uint8_t> chipless(static_cast<size_t>(RtlSaveSnapshotToMemory(nullptr, 0)));
  ASSERT_EQ(RtlSaveSnapshotToMemory(chipless.data(), chipless.size()), chipless.size());
  cart->sdd1 = chip;
  sdd1_write(chip, 0x4805, 0x02);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(RtlLoadSnapshotFromMemory(chipless.data(), chipless.size()));
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("[SDD1_STATE] save state refused: it has no S-DD1 section"),
            std::string::npos)
      << err;
  EXPECT_EQ(g_vexal->cart->sdd1, chip);
  EXPECT_EQ(sdd1_read(chip, 0x4805), 0x02);
}

}  // namespace
