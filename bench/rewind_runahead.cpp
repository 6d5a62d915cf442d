// Cost of the play-time services that save the machine every frame, on a
// synthetic image that counts frames (generic frame driver, interpreter):
// - a plain frame, for reference;
// - one rewind capture (an in-memory save state into a kept ring entry), alone
//   and as part of a frame with a snapshot every frame;
// - a host frame with run-ahead of one and two frames (rollback snapshot,
//   speculative frames, restore), against a plain frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "host/vexal_rewind.h"
#include "host/vexal_runahead.h"
#include "runtime/apu_bridge.h"
#include "runtime/cpu_state.h"
#include "runtime/rtl_game.h"
#include "runtime/savestate.h"
// The test assembler and image writer are self-contained source files of the
// test support library, which benchmarks do not link.
#include "support/asm816.cpp"
#include "support/frame_counter_machine.h"
#include "support/rom_image.cpp"

namespace {

// An audio consumer that always drains: without one the audio unit is kept
// running in wall-clock time between frames, which would make every frame's
// cost depend on how long the one before took.
uint32_t draining_consumer() {
  static uint32_t index = 0;
  return ++index;
}

bool build(benchmark::State &state) {
  rtl_apu_set_consumer_probe(draining_consumer);
  static const std::vector<uint8_t> image = frame_counter_image();
  if (image.empty() || !frame_counter_machine(image)) {
    state.SkipWithError("the machine was not built");
    return false;
  }
  for (int f = 0; f < 3; f++) RtlRunFrame(0);
  return true;
}

void done() {
  rtl_apu_set_consumer_probe(nullptr);
  RtlRegisterGame(nullptr);
  vexal_generic_frame_driver_reset();
}

void BM_PlainFrame(benchmark::State &state) {
  if (!build(state)) return;
  for (auto _ : state) RtlRunFrame(0);
  done();
}
BENCHMARK(BM_PlainFrame)->Unit(benchmark::kMicrosecond);

void BM_RewindCaptureOnly(benchmark::State &state) {
  if (!build(state)) return;
  const uint64_t size = RtlSaveSnapshotToMemory(nullptr, 0);
  std::vector<uint8_t> entry(size_t(size + size / 8 + 4096));
  for (auto _ : state) {
    benchmark::DoNotOptimize(RtlSaveSnapshotToMemory(entry.data(), entry.size()));
  }
  state.counters["snapshot_bytes"] = double(size);
  done();
}
BENCHMARK(BM_RewindCaptureOnly)->Unit(benchmark::kMicrosecond);

// A frame with the rewind ring taking a snapshot every state.range(0) frames.
void BM_FrameWithRewind(benchmark::State &state) {
  if (!build(state)) return;
  setenv("VIDIDUDURAV_REWIND_INTERVAL", std::to_string(state.range(0)).c_str(), 1);
  setenv("VIDIDUDURAV_REWIND_DEPTH", "60", 1);
  vexal_rewind_shutdown();
  vexal_rewind_configure();
  std::vector<uint32_t> picture(256 * 224, 0xff204060u);
  for (auto _ : state) {
    RtlRunFrame(0);
    vexal_rewind_note_framebuffer(picture.data(), 256, 224);
    vexal_rewind_note_frame();
  }
  vexal_rewind_shutdown();
  unsetenv("VIDIDUDURAV_REWIND_INTERVAL");
  unsetenv("VIDIDUDURAV_REWIND_DEPTH");
  done();
}
BENCHMARK(BM_FrameWithRewind)->Arg(1)->Arg(6)->Unit(benchmark::kMicrosecond);

void no_capture(void *, int) {}

void BM_FrameWithRunahead(benchmark::State &state) {
  if (!build(state)) return;
  vexal_runahead_reset();
  vexal_runahead_set_capture(no_capture, nullptr);
  vexal_runahead_set_frames(int(state.range(0)));
  for (auto _ : state) {
    if (!vexal_runahead_run_frame(0)) {
      state.SkipWithError("run-ahead turned itself off");
      break;
    }
  }
  vexal_runahead_reset();
  done();
}
BENCHMARK(BM_FrameWithRunahead)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The parts of run-ahead's overhead besides the extra frames.
void BM_RollbackSaveAndLoad(benchmark::State &state) {
  if (!build(state)) return;
  std::vector<uint8_t> blob(static_cast<size_t>(RtlRollbackSnapshotBound()));
  for (auto _ : state) {
    const uint64_t n = RtlRollbackSaveToMemory(blob.data(), blob.size());
    if (!n || !RtlRollbackLoadFromMemory(blob.data(), n)) {
      state.SkipWithError("rollback failed");
      break;
    }
  }
  done();
}
BENCHMARK(BM_RollbackSaveAndLoad)->Unit(benchmark::kMicrosecond);

}  // namespace
