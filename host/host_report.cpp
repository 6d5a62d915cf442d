#include "host/host_report.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "platform/clock.h"

namespace {
struct Breadcrumb {
  uint32_t t_ms;
  char msg[kHostReportMessageMax];
};

// The ring, its count and the fatal state are touched only under g_hr_mutex; a
// function-local static is initialised once before any thread can use it.
std::recursive_mutex &hr_mutex() {
  static std::recursive_mutex m;
  return m;
}

char g_game_name[64] = "unknown";
char g_build_version[64] = "dev";
Breadcrumb g_bc_ring[kHostReportRingSize];
uint32_t g_bc_write_idx;
bool g_bc_have_base;
uint64_t g_bc_base_ms;
bool g_has_fatal;
char g_fatal_msg[512];

uint64_t now_ms() {
  uint64_t per_ms = plat_perf_frequency() / 1000;
  return per_ms ? plat_perf_counter() / per_ms : 0;
}
}  // namespace

void host_report_init(const char *game_name, const char *version) {
  {
    std::lock_guard<std::recursive_mutex> lock(hr_mutex());
    if (game_name) snprintf(g_game_name, sizeof g_game_name, "%s", game_name);
    if (version) snprintf(g_build_version, sizeof g_build_version, "%s", version);
  }
  host_report_breadcrumb("host_report: %s %s", g_game_name, g_build_version);
}

void host_report_breadcrumb(const char *format, ...) {
  char msg[kHostReportMessageMax];
  va_list ap;
  va_start(ap, format);
  vsnprintf(msg, sizeof msg, format, ap);
  va_end(ap);
  uint32_t t;
  {
    std::lock_guard<std::recursive_mutex> lock(hr_mutex());
    uint64_t now = now_ms();
    if (!g_bc_have_base) {
      g_bc_have_base = true;
      g_bc_base_ms = now;
    }
    t = uint32_t(now - g_bc_base_ms);
    Breadcrumb &e = g_bc_ring[g_bc_write_idx % kHostReportRingSize];
    e.t_ms = t;
    memcpy(e.msg, msg, sizeof msg);
    g_bc_write_idx++;
  }
  fprintf(stderr, "[host +%u.%03us] %s\n", t / 1000, t % 1000, msg);
  fflush(stdout);
  fflush(stderr);
}

void host_report_fatal(const char *message) {
  if (!message) message = "(null)";
  {
    std::lock_guard<std::recursive_mutex> lock(hr_mutex());
    snprintf(g_fatal_msg, sizeof g_fatal_msg, "%s", message);
    g_has_fatal = true;
  }
  host_report_breadcrumb("FATAL: %s", message);
}

int host_report_has_fatal() {
  std::lock_guard<std::recursive_mutex> lock(hr_mutex());
  return g_has_fatal;
}

uint32_t host_report_breadcrumb_count() {
  std::lock_guard<std::recursive_mutex> lock(hr_mutex());
  return g_bc_write_idx;
}

bool host_report_breadcrumb_get(uint32_t seq, uint32_t *t_ms, char *msg, int msg_size) {
  std::lock_guard<std::recursive_mutex> lock(hr_mutex());
  if (seq >= g_bc_write_idx || g_bc_write_idx - seq > uint32_t(kHostReportRingSize)) return false;
  const Breadcrumb &e = g_bc_ring[seq % kHostReportRingSize];
  if (t_ms) *t_ms = e.t_ms;
  if (msg && msg_size > 0) snprintf(msg, size_t(msg_size), "%s", e.msg);
  return true;
}

const char *host_report_game_name() {
  return g_game_name;
}
const char *host_report_version() {
  return g_build_version;
}

void host_report_fatal_message(char *buf, int size) {
  std::lock_guard<std::recursive_mutex> lock(hr_mutex());
  if (buf && size > 0) snprintf(buf, size_t(size), "%s", g_has_fatal ? g_fatal_msg : "");
}
