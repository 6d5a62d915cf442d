#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "host/revoze_flash_guard.h"
#include "host/revoze_frame_blend.h"

namespace {

std::vector<uint32_t> frame(int w, int h, uint32_t fill) {
  return std::vector<uint32_t>((size_t)w * h, fill);
}
uint32_t gray(int v) {
  return 0xff000000u | (uint32_t)v * 0x010101u;
}

TEST(FrameBlend, PixelAverage) {
  EXPECT_EQ(revoze_blend_pixels(0xff000000u, 0xffffffffu), 0xff7f7f7fu);
  EXPECT_EQ(revoze_blend_pixels(0x01010101u, 0x00000000u), 0x00000000u);
  EXPECT_EQ(revoze_blend_pixels(0x80402010u, 0x80402010u), 0x80402010u);
}

TEST(FrameBlend, AlternatingFrames) {
  RevozeFrameBlend *b = revoze_frame_blend_create();
  ASSERT_NE(b, nullptr);
  const uint32_t A = 0xff204060u, B = 0xff6040a0u, AB = revoze_blend_pixels(A, B);
  auto f = frame(3, 2, A);
  EXPECT_EQ(revoze_frame_blend_apply(b, f.data(), 3, 2, 12), 0);
  EXPECT_EQ(f[0], A);  // the first frame passes unchanged
  for (int i = 0; i < 4; ++i) {
    uint32_t in = i % 2 == 0 ? B : A;
    f.assign(6, in);
    EXPECT_EQ(revoze_frame_blend_apply(b, f.data(), 3, 2, 12), 1);
    EXPECT_EQ(f[5], AB) << i;
  }
  // Holding blends with the stored frame (the last A) and keeps it.
  f.assign(6, B);
  EXPECT_EQ(revoze_frame_blend_apply_holding(b, f.data(), 3, 2, 12), 1);
  EXPECT_EQ(f[0], AB);
  f.assign(6, 0xff000000u);
  EXPECT_EQ(revoze_frame_blend_apply_holding(b, f.data(), 3, 2, 12), 1);
  EXPECT_EQ(f[0], revoze_blend_pixels(0xff000000u, A));
  // Reset forgets the stored frame.
  revoze_frame_blend_reset(b);
  f.assign(6, B);
  EXPECT_EQ(revoze_frame_blend_apply_holding(b, f.data(), 3, 2, 12), 0);
  EXPECT_EQ(revoze_frame_blend_apply(b, f.data(), 3, 2, 12), 0);
  EXPECT_EQ(f[0], B);
  revoze_frame_blend_destroy(b);
}

TEST(FrameBlend, SizeChangeAndPitch) {
  RevozeFrameBlend *b = revoze_frame_blend_create();
  auto small = frame(2, 2, 0xff000000u);
  revoze_frame_blend_apply(b, small.data(), 2, 2, 8);
  // A 2x2 frame with a 4-pixel pitch: padding is neither read nor written.
  std::vector<uint32_t> wide(8, 0xffffffffu);
  wide[2] = wide[3] = wide[6] = wide[7] = 0x12345678u;
  EXPECT_EQ(revoze_frame_blend_apply(b, wide.data(), 2, 2, 16), 1);
  EXPECT_EQ(wide[0], 0xff7f7f7fu);
  EXPECT_EQ(wide[5], 0xff7f7f7fu);
  EXPECT_EQ(wide[2], 0x12345678u);
  EXPECT_EQ(wide[7], 0x12345678u);
  auto big = frame(4, 3, 0xffffffffu);
  EXPECT_EQ(revoze_frame_blend_apply(b, big.data(), 4, 3, 16), 0);  // new size
  EXPECT_EQ(big[11], 0xffffffffu);
  auto big2 = frame(4, 3, 0xff000000u);
  EXPECT_EQ(revoze_frame_blend_apply(b, big2.data(), 4, 3, 16), 1);
  EXPECT_EQ(big2[11], 0xff7f7f7fu);
  // Holding on a new size only takes the size.
  EXPECT_EQ(revoze_frame_blend_apply_holding(b, small.data(), 2, 2, 8), 0);
  EXPECT_EQ(revoze_frame_blend_apply_holding(b, small.data(), 2, 2, 8), 0);
  // Bad arguments.
  EXPECT_EQ(revoze_frame_blend_apply(b, big.data(), 4, 3, 15), 0);
  EXPECT_EQ(revoze_frame_blend_apply(nullptr, big.data(), 4, 3, 16), 0);
  EXPECT_EQ(revoze_frame_blend_apply(b, nullptr, 4, 3, 16), 0);
  EXPECT_EQ(revoze_frame_blend_apply(b, big.data(), 0, 3, 16), 0);
  revoze_frame_blend_destroy(b);
  revoze_frame_blend_destroy(nullptr);
}

class FlashGuard : public ::testing::Test {
 protected:
  static constexpr int W = 8, H = 4;
  RevozeFlashGuard *g = nullptr;
  void SetUp() override { g = revoze_flash_guard_create(); }
  void TearDown() override { revoze_flash_guard_destroy(g); }
  // Applies a uniform grey frame; returns the softened flag and the output grey.
  int apply(int v, int *out = nullptr) {
    auto f = frame(W, H, gray(v));
    int r = revoze_flash_guard_apply(g, f.data(), W, H, W * 4);
    if (out) *out = (int)(f[W * H - 1] & 0xff);
    return r;
  }
  RevozeFlashGuardStats stats() {
    RevozeFlashGuardStats s;
    revoze_flash_guard_get_stats(g, &s);
    return s;
  }
};

TEST_F(FlashGuard, SmallChangePassesLargeIsHalved) {
  int out = 0;
  EXPECT_EQ(revoze_flash_guard_get_limit(g), 12);
  EXPECT_EQ(apply(100, &out), 0);
  EXPECT_EQ(apply(110, &out), 0);
  EXPECT_EQ(out, 110);
  EXPECT_EQ(apply(134, &out), 1);  // f = 12 * 256 / 24 = 128
  EXPECT_EQ(out, 122);
  EXPECT_EQ(stats().softened, 1u);
  EXPECT_EQ(stats().peak, 24u);
  EXPECT_EQ(stats().frames, 3u);
}

TEST_F(FlashGuard, RoundingTowardMinusInfinityKeepsAlpha) {
  std::vector<uint32_t> f = frame(W, H, gray(200));
  revoze_flash_guard_apply(g, f.data(), W, H, W * 4);
  f = frame(W, H, gray(176));
  f[1] = 0x12000000u | 177u * 0x010101u;  // not sampled by the means
  EXPECT_EQ(revoze_flash_guard_apply(g, f.data(), W, H, W * 4), 1);
  EXPECT_EQ(f[0], gray(188));
  EXPECT_EQ(f[1], 0x12000000u | 188u * 0x010101u);  // 200 + floor(-23 * 128 / 256)
}

TEST_F(FlashGuard, SingleCutSoftenedTwice) {
  int out = 0;
  apply(50);
  EXPECT_EQ(apply(200, &out), 1);
  EXPECT_EQ(out, 50 + ((150 * 20) >> 8));  // f = 3072 / 150 = 20
  EXPECT_EQ(apply(200, &out), 1);
  EXPECT_EQ(apply(200, &out), 0);
  EXPECT_EQ(out, 200);
  EXPECT_EQ(stats().flashes, 0u);
  EXPECT_EQ(stats().active, 0u);
}

TEST_F(FlashGuard, ReversalStartsCooldown) {
  apply(0);
  EXPECT_EQ(apply(255), 1);
  apply(0);  // reversal: one flash, cool-down starts
  EXPECT_EQ(stats().flashes, 1u);
  EXPECT_EQ(stats().active, 1u);
  // During the cool-down a held bright scene keeps being softened past two frames.
  int softened = 0;
  for (int i = 0; i < 6; ++i) softened += apply(255);
  EXPECT_EQ(softened, 6);
  EXPECT_EQ(stats().flashes, 1u);  // a reversal during the cool-down counts no new flash
  // Let the cool-down run out (44 frames since the last reversal at frame 4).
  for (int i = 0; i < 50; ++i) apply(255);
  EXPECT_EQ(stats().active, 0u);
  int out = 0;
  EXPECT_EQ(apply(255, &out), 0);
  EXPECT_EQ(out, 255);
}

TEST_F(FlashGuard, LimitZeroAndSizeChange) {
  revoze_flash_guard_set_limit(g, -5);
  EXPECT_EQ(revoze_flash_guard_get_limit(g), 0);
  int out = 0;
  apply(0);
  EXPECT_EQ(apply(255, &out), 0);
  EXPECT_EQ(out, 255);
  EXPECT_EQ(stats().frames, 0u);
  revoze_flash_guard_set_limit(g, 999);
  EXPECT_EQ(revoze_flash_guard_get_limit(g), 255);
  revoze_flash_guard_set_limit(g, 12);
  apply(0);
  auto f = frame(4, 4, gray(255));
  EXPECT_EQ(revoze_flash_guard_apply(g, f.data(), 4, 4, 16),
            0);  // new size: stored frame forgotten
  EXPECT_EQ(f[0], gray(255));
  RevozeFlashGuardStats s;
  revoze_flash_guard_get_stats(nullptr, &s);
  EXPECT_EQ(s.frames, 0u);
  revoze_flash_guard_get_stats(g, nullptr);
  EXPECT_EQ(revoze_flash_guard_get_limit(nullptr), 0);
}

TEST_F(FlashGuard, ResetForgetsButKeepsStats) {
  apply(0);
  apply(255);
  revoze_flash_guard_reset(g);
  int out = 0;
  EXPECT_EQ(apply(0, &out), 0);
  EXPECT_EQ(out, 0);
  EXPECT_EQ(stats().frames, 3u);
  EXPECT_EQ(stats().softened, 1u);
}

}  // namespace
