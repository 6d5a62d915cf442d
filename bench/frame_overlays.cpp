// Per-frame costs of the picture filters and the software settings menu on a
// 512x448 frame (the console picture at twice its size).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "host/revoze_flash_guard.h"
#include "host/revoze_frame_blend.h"
#include "host/revoze_runtime_settings.h"
#include "host/revoze_runtime_ui_soft.h"

namespace {

constexpr int W = 512, H = 448;

void BM_FrameBlend(benchmark::State &state) {
  RevozeFrameBlend *b = revoze_frame_blend_create();
  std::vector<uint32_t> f((size_t)W * H, 0xff336699u);
  for (auto _ : state) {
    revoze_frame_blend_apply(b, f.data(), W, H, W * 4);
    benchmark::DoNotOptimize(f.data());
  }
  revoze_frame_blend_destroy(b);
}
BENCHMARK(BM_FrameBlend);

void BM_FlashGuardAlternating(benchmark::State &state) {
  RevozeFlashGuard *g = revoze_flash_guard_create();
  std::vector<uint32_t> dark((size_t)W * H, 0xff000000u), bright((size_t)W * H, 0xffffffffu);
  std::vector<uint32_t> f;
  int i = 0;
  for (auto _ : state) {
    f = (i++ & 1) ? bright : dark;  // every frame a large change: the softening path
    revoze_flash_guard_apply(g, f.data(), W, H, W * 4);
    benchmark::DoNotOptimize(f.data());
  }
  revoze_flash_guard_destroy(g);
}
BENCHMARK(BM_FlashGuardAlternating);

int get_value(void *, const RevozeRuntimeUiItem *, int32_t *v) {
  *v = 1;
  return 1;
}

void BM_MenuSoftRenderer(benchmark::State &state) {
  RevozeRuntimeUiStandardDesc d{};
  d.base.get_value = get_value;
  d.features = (1ull << 22) - 1;
  RevozeRuntimeUi *ui = revoze_runtime_ui_create_standard(&d);
  revoze_runtime_ui_open_section(ui, "System");
  std::vector<uint32_t> f((size_t)W * H, 0xff336699u);
  for (auto _ : state) {
    revoze_runtime_ui_render_argb8888(ui, f.data(), W, H, W * 4);
    benchmark::DoNotOptimize(f.data());
  }
  revoze_runtime_ui_destroy(ui);
}
BENCHMARK(BM_MenuSoftRenderer);

}  // namespace
