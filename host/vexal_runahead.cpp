#include "host/vexal_runahead.h"

#include <cstdio>
#include <cstdlib>

#include "runtime/audio_output.h"
#include "runtime/common_rtl.h"
#include "runtime/rtl_game.h"
#include "runtime/savestate.h"
#include "runtime/vexal.h"

namespace {

constexpr int kMaxFrames = 4;
constexpr int kUnrewindableLimit = 120;

int s_frames = 0;
VexalRunaheadCaptureFn s_capture = nullptr;
void *s_capture_ctx = nullptr;
uint8_t *s_blob = nullptr;
uint64_t s_cap = 0;
int s_unrewindable = 0;
int s_warned = 0;

void store_frames(int count) {
  if (count < 0) count = 0;
  if (count > kMaxFrames) count = kMaxFrames;
  if (count == s_frames) return;
  s_frames = count;
  fprintf(stderr, "[runahead] %d frame(s)%s\n", count, count <= 0 ? " (off)" : "");
}

void warn_once(const char *message) {
  if (s_warned) return;
  s_warned = 1;
  fputs(message, stderr);
}

void capture(int present) {
  if (s_capture) s_capture(s_capture_ctx, present);
}

// Makes the snapshot buffer at least bound bytes. A new buffer is proved
// first: the snapshot just taken must load back before anything speculative
// runs, so a game whose rollback loads are refused turns run-ahead off while
// its live state is still in place.
enum class Buffer { Ready, Grown, Missing };
Buffer ensure_buffer(uint64_t bound) {
  if (bound == 0) return Buffer::Missing;
  if (s_blob && s_cap >= bound) return Buffer::Ready;
  uint8_t *grown = static_cast<uint8_t *>(realloc(s_blob, size_t(bound)));
  if (!grown) return Buffer::Missing;
  s_blob = grown;
  s_cap = bound;
  fprintf(stderr, "[runahead] snapshot buffer is %zu bytes\n", size_t(bound));
  return Buffer::Grown;
}

}  // namespace

void vexal_runahead_configure() {
  const char *v = getenv("VIDIDUDURAV_RUNAHEAD");
  if (v && v[0]) store_frames(atoi(v));
}

void vexal_runahead_set_frames(int count) {
  store_frames(count);
}

int vexal_runahead_frames() {
  return s_frames;
}

void vexal_runahead_set_capture(VexalRunaheadCaptureFn fn, void *context) {
  s_capture = fn;
  s_capture_ctx = context;
}

int vexal_runahead_active() {
  return s_frames > 0 && g_vexal ? 1 : 0;
}

void vexal_runahead_shutdown() {
  free(s_blob);
  s_blob = nullptr;
  s_cap = 0;
}

void vexal_runahead_reset() {
  vexal_runahead_shutdown();
  s_frames = 0;
  s_capture = nullptr;
  s_capture_ctx = nullptr;
  s_unrewindable = 0;
  s_warned = 0;
}

int vexal_runahead_run_frame(uint32_t pad) {
  if (s_frames <= 0 || !g_vexal) return 0;
  if (!s_capture) {
    warn_once("[runahead] host provided no frame capture; disabling run-ahead\n");
    s_frames = 0;
    return 0;
  }
  RtlRunFrame(pad);

  const RtlGameInfo *g = g_rtl_game_info;
  if (g && g->execution_state_size && g->execution_state_size() == 0) {
    if (++s_unrewindable >= kUnrewindableLimit) {
      fputs(
          "[runahead] this build cannot rewind the game's execution position; disabling "
          "run-ahead\n",
          stderr);
      s_frames = 0;
    }
    capture(1);
    return 1;
  }
  s_unrewindable = 0;

  const Buffer buffer = ensure_buffer(RtlRollbackSnapshotBound());
  if (buffer == Buffer::Missing) {
    warn_once("[runahead] no snapshot buffer; running normally\n");
    capture(1);
    return 1;
  }
  capture(0);
  const uint64_t size = RtlRollbackSaveToMemory(s_blob, s_cap);
  if (size == 0) {
    capture(1);
    return 1;
  }
  if (buffer == Buffer::Grown && !RtlRollbackLoadFromMemory(s_blob, size)) {
    fputs("[runahead] rollback snapshot does not load back; disabling run-ahead\n", stderr);
    s_frames = 0;
    capture(1);
    return 1;
  }

  VexalConsole *console = g_vexal;
  const uint8_t skip = console->renderSkip;
  const int counter = vexal_frame_counter;
  const uint32_t cursor = RtlAudioProducerCursor();
  RtlSetSpeculativeFrame(1);
  const int count = s_frames;
  for (int i = 1; i <= count; i++) {
    console->renderSkip = i < count ? 1 : skip;
    RtlRunFrame(pad);
  }
  console->renderSkip = skip;
  capture(1);
  RtlSetSpeculativeFrame(0);
  RtlAudioRewindProducer(cursor);

  if (!RtlRollbackLoadFromMemory(s_blob, size)) {
    // The machine core left the machine whole (as the speculative frames left
    // it); the frame counter stays with it rather than being put back.
    fprintf(stderr,
            "[runahead] rollback load FAILED; disabling run-ahead (the guest has advanced %d "
            "extra frame(s))\n",
            count);
    s_frames = 0;
    console->renderSkip = skip;
    return 1;
  }
  vexal_frame_counter = counter;
  console->renderSkip = skip;
  return 1;
}
