// Temporary MSU-1 packs for the MSU-1 tests: data files and PCM tracks with
// and without the "MSU1" header.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "hw/msu1.h"
#include "support/temp_dir.h"

namespace msutest {

namespace fs = std::filesystem;

inline void write_bytes(const fs::path &path, const std::vector<uint8_t> &bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
}

// Track bytes: the optional "MSU1" header with its loop point, then the
// frames (interleaved left, right) little-endian.
inline std::vector<uint8_t> track_bytes(const std::vector<int16_t> &samples, bool header,
                                        uint32_t loop = 0) {
  std::vector<uint8_t> b;
  if (header) {
    b = {'M', 'S', 'U', '1'};
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(loop >> (8 * i)));
  }
  for (int16_t s : samples) {
    b.push_back(uint8_t(uint16_t(s)));
    b.push_back(uint8_t(uint16_t(s) >> 8));
  }
  return b;
}

// Frames whose left sample is the frame's index and right the negated index.
inline std::vector<int16_t> ramp(int frames, int start = 0) {
  std::vector<int16_t> s;
  for (int i = 0; i < frames; ++i) {
    s.push_back(int16_t(start + i));
    s.push_back(int16_t(-(start + i)));
  }
  return s;
}

inline std::vector<int16_t> constant(int frames, int16_t left, int16_t right) {
  std::vector<int16_t> s;
  for (int i = 0; i < frames; ++i) {
    s.push_back(left);
    s.push_back(right);
  }
  return s;
}

inline void select_track(uint16_t track) {
  msu1_write(0x2004, uint8_t(track));
  msu1_write(0x2005, uint8_t(track >> 8));
}

inline uint8_t status() {
  return msu1_read(0x2000);
}

constexpr uint8_t kMissing = 0x08, kPlaying = 0x10, kRepeat = 0x20;

// A temporary directory and a clean MSU-1 unit around each test.
class MsuFixture : public testing::Test {
 protected:
  void SetUp() override {
    dir = tmp.path();
    ASSERT_FALSE(dir.empty());
    msu1_shutdown();
  }
  void TearDown() override {
    msu1_shutdown();
    msu1_set_config(nullptr);
    msu1_set_track_resolver(nullptr, nullptr);
  }
  // Enables the unit on the base dir/name.
  void enable(const std::string &name = "game") {
    msu1_set_config((dir / name).c_str());
    ASSERT_EQ(msu1_init(), 1);
    ASSERT_TRUE(msu1_enabled());
  }
  void put_track(const std::string &file, const std::vector<int16_t> &samples, bool header,
                 uint32_t loop = 0) {
    write_bytes(dir / file, track_bytes(samples, header, loop));
  }
  // Mixes count frames over silence at the given rate.
  std::vector<int16_t> mix(int count, double rate = 44100.0) {
    std::vector<int16_t> out(size_t(count) * 2, 0);
    msu1_mix_at_rate(out.data(), count, rate);
    return out;
  }
  TempDir tmp;  // removed after each test
  fs::path dir;
};

}  // namespace msutest
