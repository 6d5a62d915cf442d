#include "host/post_mortem.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>

#include "host/host_report.h"
#include "host/ppudma_trace.h"
#include "interp/tier2_capture.h"
#include "platform/clock.h"
#include "runtime/common_rtl.h"
#include "runtime/cpu_state.h"
#include "runtime/program_module.h"
#include "runtime/revoze_stack.h"

namespace {

constexpr const char *kReportName = "last_run_report.json";
constexpr int kReportFrames = 24;
constexpr int kHelperTimeoutMs = 10000;

void (*g_game_section_fn)(FILE *);
std::atomic<bool> g_exit_report_armed{false};

std::mutex &dump_mutex() {
  static std::mutex m;
  return m;
}

// Like the host report's lock: a copy of a crashed process may find it held by
// a thread that no longer exists, so it is tried for a moment only.
struct DumpLock {
  bool held = false;
  DumpLock() {
    for (int i = 0; i < 500 && !held; i++) {
      held = dump_mutex().try_lock();
      if (!held) plat_sleep_ms(1);
    }
  }
  ~DumpLock() {
    if (held) dump_mutex().unlock();
  }
};

const char *last_func_or(const char *fallback) {
  return g_last_revoze_func ? g_last_revoze_func : fallback;
}

void write_byte_array(FILE *f, const char *name, uint32_t offset, int count, bool last) {
  fprintf(f, "    \"%s\": [", name);
  for (int i = 0; i < count; i++) fprintf(f, "%s%u", i ? ", " : "", g_ram[offset + uint32_t(i)]);
  fprintf(f, "]%s\n", last ? "" : ",");
}

const char *access_text(int access) {
  return access == kPlatAccessRead ? "read" : access == kPlatAccessWrite ? "write" : "execute";
}

void write_report(FILE *f, const char *reason, const PlatCrashInfo *crash) {
  char esc[1024];
  json_escape(reason ? reason : "unknown", esc, sizeof esc);
  fprintf(f, "{\n  \"reason\": \"%s\",\n", esc);
  char stamp[32];
  time_t now = time(nullptr);
  tm t;
  if (!gmtime_r(&now, &t) || strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &t) == 0)
    strcpy(stamp, "?");
  fprintf(f, "  \"timestamp\": \"%s\",\n", stamp);
  host_report_dump_json(f);

  if (!crash || crash->signo == SIGABRT) {
    fprintf(f, "  \"seh\": null,\n");
  } else {
    json_escape(last_func_or("(none)"), esc, sizeof esc);
    fprintf(f, "  \"seh\": {\"code\": %lu, \"address\": %llu, \"last_revoze_func\": \"%s\"",
            post_mortem_exception_code(crash->signo), (unsigned long long)crash->pc, esc);
    if (crash->signo == SIGSEGV || crash->signo == SIGBUS)
      fprintf(f, ", \"access\": \"%s\", \"fault_addr\": %llu",
              crash->access == kPlatAccessUnknown ? "read" : access_text(crash->access),
              (unsigned long long)crash->fault_addr);
    fprintf(f, "},\n");
  }

  fprintf(f,
          "  \"status\": {\n    \"frame\": %d,\n    \"main_cycles\": %llu,\n"
          "    \"trace_write_idx\": 0,\n    \"dbpb_write_idx\": 0\n  },\n",
          vexal_frame_counter, (unsigned long long)g_main_cpu_cycles_estimate);
  const CpuState &c = g_cpu;
  fprintf(f,
          "  \"cpu\": {\n    \"A\": %u, \"X\": %u, \"Y\": %u, \"S\": %u, \"D\": %u,\n"
          "    \"DB\": %u, \"PB\": %u, \"P\": %u,\n"
          "    \"m_flag\": %u, \"x_flag\": %u, \"emulation\": %u\n  },\n",
          c.A, c.X, c.Y, c.S, c.D, c.DB, c.PB, c.P, c.m, c.x, c.e);

  fprintf(f, "  \"wram\": {\n");
  write_byte_array(f, "GameMode_0100", 0x0100, 16, false);
  write_byte_array(f, "DP_0080", 0x0080, 32, false);
  write_byte_array(f, "DP_low_0000", 0x0000, 32, false);
  write_byte_array(f, "sprite_type_009E", 0x009E, 12, false);
  write_byte_array(f, "sprite_status_14C8", 0x14C8, 12, false);
  write_byte_array(f, "player_state_1925", 0x1925, 32, false);
  write_byte_array(f, "init_sig_7F8000", 0x18000, 4, true);
  fprintf(f, "  },\n");

  const int top = g_revoze_stack_top;
  json_escape(last_func_or("(none)"), esc, sizeof esc);
  fprintf(f,
          "  \"revoze_stack\": {\n    \"top\": %d,\n    \"last_func\": \"%s\",\n    \"frames\": [",
          top, esc);
  const int shown = top < kRevozeStackCapacity ? top : kRevozeStackCapacity;
  for (int i = shown - 1; i >= 0; i--) {
    char name[256];
    json_escape(g_revoze_stack[i] ? g_revoze_stack[i] : "?", name, sizeof name);
    fprintf(f, "%s\"%s\"", i == shown - 1 ? "" : ", ", name);
  }
  fprintf(f, "]\n  },\n");

  if (g_game_section_fn) g_game_section_fn(f);

  RevozeStackBalDumpJson(f);
  CpuUnresolvedAbandonDumpJson(f);
  CpuDispatchLogDumpJson(f);
  ppudma_dump_json(f);
  InterpExecutionShareDumpJson(f);

  // Read for compatibility with older launch scripts; the recent-trace members
  // below have nothing to show.
  (void)getenv("VIDIDUDURAV_POSTMORTEM_TRACE_N");
  fprintf(f, "  \"trace_recent\": {\"disabled\": true},\n");
  fprintf(f, "  \"dbpb_recent\": {\"disabled\": true},\n");
  fprintf(f, "  \"scoped_tripwire\": {\"disabled\": true},\n");
  fprintf(f, "  \"px_tripwire\": {\"disabled\": true},\n");
  dump_all_threads_json(f, crash);
  fprintf(f, "}\n");
}

// Safe stderr summary of a crash, then the report from a helper process.
void handle_crash(const PlatCrashInfo *info) {
  PlatSafeText t;
  const bool fault = info->signo != SIGABRT;
  if (!fault) {
    t.str("\n*** CRASH (signal ").dec(info->signo).str(") in revoze func: ");
    t.str(last_func_or("(unknown)")).str(" ***\n").write_to(2);
  } else {
    t.str("\n*** SEH CRASH code=0x").hex(post_mortem_exception_code(info->signo), 8, true);
    t.str(" at ").hex(info->pc, 16, true).str(", last revoze func: ");
    t.str(last_func_or("(unknown)")).str(" ***\n").write_to(2);
    if (info->signo == SIGSEGV || info->signo == SIGBUS) {
      t.str("    access violation: ")
          .str(info->access == kPlatAccessUnknown ? "read" : access_text(info->access));
      t.str(" at 0x").hex(info->fault_addr, 16, true).str("\n").write_to(2);
    }
  }
  dump_sprite_state();
  // The call stack, as RevozeStackDump prints it, without stdio.
  t.str("Revoze call stack (").dec(g_revoze_stack_top).str(" deep):\n").write_to(2);
  const int top =
      g_revoze_stack_top < kRevozeStackCapacity ? g_revoze_stack_top : kRevozeStackCapacity;
  for (int i = top - 1, n = 0; i >= 0; i--, n++) {
    t.str("  [").dec(n).str("] ").str(g_revoze_stack[i] ? g_revoze_stack[i] : "?").str("\n");
    t.write_to(2);
  }
  const char *reason = fault ? "seh" : "signal";
  struct Job {
    const char *reason;
    const PlatCrashInfo *info;
  } job{reason, info};
  int rc = plat_run_forked(
      [](void *arg) {
        Job *j = static_cast<Job *>(arg);
        revoze_post_mortem_dump(j->reason, j->info);
        fflush(nullptr);
      },
      &job, kHelperTimeoutMs);
  if (rc != 0) t.str("[post_mortem] crash report helper failed\n").write_to(2);
}

}  // namespace

unsigned long post_mortem_exception_code(int signo) {
  switch (signo) {
    case SIGSEGV:
    case SIGBUS:
      return 0xC0000005ul;  // access violation
    case SIGFPE:
      return 0xC0000094ul;  // integer divide by zero
    case SIGILL:
      return 0xC000001Dul;  // illegal instruction
    default:
      return 0;
  }
}

void dump_sprite_state() {
  PlatSafeText t;
  t.str("Sprite state at crash:\n  $9E (sprite type)   :");
  for (int i = 0; i < 12; i++) t.str(" ").hex(g_ram[0x9E + i], 2);
  t.str("\n  $14C8 (status)      :");
  for (int i = 0; i < 12; i++) t.str(" ").hex(g_ram[0x14C8 + i], 2);
  t.str("\n  $0100 (GameMode)    : ").hex(g_ram[0x0100], 2).str("\n");
  t.str("  $7F:8000 (init sig) : ").hex(g_ram[0x18000], 2).str(" ").hex(g_ram[0x18001], 2);
  t.str("\n").write_to(2);
  const CpuState &c = g_cpu;
  t.str("  v2 CpuState: A=").hex(c.A, 4, true).str(" X=").hex(c.X, 4, true);
  t.str(" Y=").hex(c.Y, 4, true).str(" S=").hex(c.S, 4, true).str(" D=").hex(c.D, 4, true);
  t.str(" DB=").hex(c.DB, 2, true).str(" PB=").hex(c.PB, 2, true).str(" P=").hex(c.P, 2, true);
  t.str(" m=").udec(c.m).str(" x=").udec(c.x).str(" e=").udec(c.e).str("\n").write_to(2);
}

void crash_handler(int signo) {
  PlatCrashInfo info{};
  info.signo = signo;
  info.access = kPlatAccessUnknown;
  info.tid = plat_thread_id();
  plat_thread_name(info.thread_name, sizeof info.thread_name);
  info.frame_count = plat_backtrace(info.frames, kPlatCrashMaxFrames);
  info.pc = info.frame_count ? uintptr_t(info.frames[0]) : 0;
  handle_crash(&info);
  _exit(128 + signo);
}

void post_mortem_install() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  // Build both report locks before the exit hook is registered, so that they
  // outlive it.
  dump_mutex();
  host_report_has_fatal();
  plat_crash_install(handle_crash);
  atexit(post_mortem_atexit);
}

void post_mortem_arm_exit_report() {
  g_exit_report_armed = true;
}

void post_mortem_atexit() {
  // A fatal error always leaves its report, even before the command line was read.
  if (g_exit_report_armed || host_report_has_fatal()) revoze_post_mortem_dump("atexit", nullptr);
}

void revoze_post_mortem_set_game_section(void (*fn)(FILE *)) {
  g_game_section_fn = fn;
}

void revoze_post_mortem_dump(const char *reason, const PlatCrashInfo *crash) {
  DumpLock lock;
  const bool crashed = reason && (strcmp(reason, "seh") == 0 || strcmp(reason, "signal") == 0);
  if (crashed) host_report_write_minidump(crash);
  // Written beside and moved over the old report, so that a writer killed half
  // way never leaves a cut report behind.
  const char *tmp = "last_run_report.json.tmp";
  FILE *f = fopen(tmp, "w");
  if (!f) {
    fprintf(stderr, "[post_mortem] cannot write %s: %s\n", kReportName, strerror(errno));
    return;
  }
  write_report(f, reason, crash);
  const bool written = fflush(f) == 0 && !ferror(f);
  if (fclose(f) != 0 || !written || rename(tmp, kReportName) != 0) {
    fprintf(stderr, "[post_mortem] cannot write %s: %s\n", kReportName, strerror(errno));
    remove(tmp);
    return;
  }
  if (crashed || host_report_has_fatal()) {
    const char *copy = host_report_preserve_crash_copy(kReportName);
    if (copy) fprintf(stderr, "[post_mortem] crash report preserved: %s\n", copy);
  }
}

void dump_all_threads_json(FILE *f, const PlatCrashInfo *crash) {
  PlatCrashInfo here{};
  if (!crash) {
    // The context captured right here: this function's caller chain.
    here.tid = plat_thread_id();
    plat_thread_name(here.thread_name, sizeof here.thread_name);
    here.frame_count = plat_backtrace(here.frames, kPlatCrashMaxFrames);
    here.pc = here.frame_count ? uintptr_t(here.frames[0]) : 0;
    here.fp = uintptr_t(__builtin_frame_address(0));
    here.sp = uintptr_t(&here);
    crash = &here;
  }
  char name[256];
  json_escape(crash->thread_name, name, sizeof name);
  fprintf(f, "  \"threads\": [\n");
  fprintf(f, "    {\"tid\":%d,\"name\":\"%s\",\"rip\":%llu,\"rsp\":%llu,\"rbp\":%llu,\"frames\":[",
          crash->tid, name, (unsigned long long)crash->pc, (unsigned long long)crash->sp,
          (unsigned long long)crash->fp);
  for (int i = 0; i < crash->frame_count && i < kReportFrames; i++) {
    if (!crash->frames[i]) break;
    char sym[256], symEsc[256];
    plat_symbol_name(crash->frames[i], sym, sizeof sym);
    json_escape(sym, symEsc, sizeof symEsc);
    fprintf(f, "%s{\"i\":%d,\"pc\":%llu,\"name\":\"%s\",\"file\":\"?\",\"line\":0}", i ? "," : "",
            i, (unsigned long long)uintptr_t(crash->frames[i]), symEsc);
  }
  fprintf(f, "]}\n  ]\n");
}
