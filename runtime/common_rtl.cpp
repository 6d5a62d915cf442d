// Frame counter, watchdog, DRAM refresh charge, master-clock charging and the
// audio trace's beam probe.
#include "runtime/common_rtl.h"

#include <cstdio>

#include "interp/interp_bridge.h"
#include "platform/clock.h"
#include "runtime/cpu_state.h"
#include "runtime/revoze_stack.h"
#include "runtime/vexal.h"

int vexal_frame_counter = 0;

int32_t g_watchdog_enabled = 0;
int32_t g_watchdog_tripped = 0;
int32_t g_watchdog_counter = 0;
int32_t g_frame_start_clock = 0;
jmp_buf g_watchdog_jmp;

uint64_t g_refresh_charged_upto = 0;
static uint64_t s_refresh_phase = 0;

static WatchdogClockFn s_watchdog_clock = nullptr;
// 10,000-call samples taken this frame (for the report's call count).
static int32_t s_watchdog_samples = 0;

constexpr uint64_t kRefreshLine = 1364;
constexpr uint64_t kRefreshClocks = 40;
constexpr uint64_t kRefreshJumpLimit = 5588307;  // beyond 4,096 lines: a jump, not time
constexpr int32_t kWatchdogSampleCalls = 10000;
constexpr double kWatchdogLimitSeconds = 5.0;

static int32_t watchdog_clock() {
  return s_watchdog_clock ? s_watchdog_clock() : plat_process_clock_ms();
}

void rtl_set_watchdog_clock(WatchdogClockFn fn) {
  s_watchdog_clock = fn;
}

int32_t WatchdogFrameStart() {
  g_tailcall_context_valid = 0;
  g_frame_start_clock = watchdog_clock();
  g_watchdog_enabled = 1;
  g_watchdog_tripped = 0;
  g_watchdog_counter = 0;
  s_watchdog_samples = 0;
  revoze_stack_reset();
  g_interrupt_context_depth = 0;
  interp_bridge_reset_after_abandon();
  return g_frame_start_clock;
}

void vexal_refresh_charge() {
  const uint64_t now = g_cpu.master;
  if (g_refresh_charged_upto != 0 && g_refresh_charged_upto <= now) {
    const uint64_t d = s_refresh_phase + (now - g_refresh_charged_upto);
    if (d > kRefreshJumpLimit) {
      s_refresh_phase = 0;
    } else if (d < kRefreshLine) {
      s_refresh_phase = d;
    } else {
      const uint64_t n = d / kRefreshLine;
      s_refresh_phase = d - n * kRefreshLine;
      g_cpu.master += n * kRefreshClocks;
    }
  }
  g_refresh_charged_upto = g_cpu.master;
}

void vexal_refresh_exempt() {
  g_refresh_charged_upto = g_cpu.master;
}

void vexal_refresh_state_get(uint64_t *outPhase, uint64_t *outUpto) {
  if (outPhase) *outPhase = s_refresh_phase;
  if (outUpto) *outUpto = g_refresh_charged_upto;
}

void vexal_refresh_state_set(uint64_t phase, uint64_t upto) {
  s_refresh_phase = phase;
  g_refresh_charged_upto = upto;
}

[[noreturn]] static void watchdog_trip(double elapsed) {
  fprintf(stderr,
          "\n=== WATCHDOG: Frame %d exceeded %.1fs ===\nGame mode: %d | WatchdogCheck calls: "
          "%d\nCall stack (most recent first):\n",
          vexal_frame_counter, elapsed, g_ram[0x0100], s_watchdog_samples * kWatchdogSampleCalls);
  if (g_revoze_stack_top > 0) {
    for (int i = g_revoze_stack_top - 1, n = 0; i >= 0; i--, n++)
      fprintf(stderr, "  [%d] %s\n", n, g_revoze_stack[i] ? g_revoze_stack[i] : "?");
  } else {
    fprintf(stderr, "  (empty — last was %s)\n", g_last_revoze_func ? g_last_revoze_func : "?");
  }
  fprintf(stderr, "\n");
  RevozeStackBalDumpStderr();
  fflush(stderr);
  g_watchdog_tripped = 1;
  g_watchdog_enabled = 0;
  longjmp(g_watchdog_jmp, 1);
}

void WatchdogCheck() {
  vexal_refresh_charge();
  if (vexal_frame_counter == 0 || !g_watchdog_enabled) return;
  if (++g_watchdog_counter < kWatchdogSampleCalls) return;
  g_watchdog_counter = 0;
  s_watchdog_samples++;
  const double elapsed = (watchdog_clock() - g_frame_start_clock) / 1000.0;
  if (elapsed > kWatchdogLimitSeconds) watchdog_trip(elapsed);
}

uint32_t rtl_vexal_charge_master_cycles(VexalConsole *console, uint64_t clocks) {
  g_cpu.master += clocks;
  return vexal_sync_master_clock(console, g_cpu.master);
}

uint16_t vexal_beam_probe_for_audio_trace(int *outV, int *outH) {
  if (!g_vexal) {
    if (outV) *outV = 0;
    if (outH) *outH = 0;
    return 0;
  }
  if (outV) *outV = g_vexal->vPos;
  if (outH) *outH = g_vexal->hPos;
  return g_vexal->hPos;
}
