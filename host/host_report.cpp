#include "host/host_report.h"

#include <SDL.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <vector>

#include "host/util.h"
#include "platform/clock.h"
#include "platform/sysinfo.h"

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

uint64_t (*g_clock)();

char g_output_directory[512] = ".";
char g_last_minidump_path[768];
char g_last_crash_copy_path[768];

// Crash drill: -1 not read yet, 0 off, 1 armed.
int g_drill_armed = -1;
char g_drill_mode[128];
int g_drill_ticks;

// The report writer may run in a process forked off a crashed one, where a lock
// held at the moment of the crash is never released: try for a moment, then go
// on without it (nothing else runs in such a process).
struct ReportLock {
  bool held = false;
  ReportLock() {
    for (int i = 0; i < 200 && !held; i++) {
      held = hr_mutex().try_lock();
      if (!held) plat_sleep_ms(1);
    }
  }
  ~ReportLock() {
    if (held) hr_mutex().unlock();
  }
};

void utc_stamp(const char *format, char *buf, size_t size, const char *fallback) {
  time_t now = time(nullptr);
  tm t;
  if (!gmtime_r(&now, &t) || strftime(buf, size, format, &t) == 0)
    snprintf(buf, size, "%s", fallback);
}

uint64_t now_ms() {
  if (g_clock) return g_clock();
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

void host_report_set_clock(uint64_t (*now_ms)()) {
  std::lock_guard<std::recursive_mutex> lock(hr_mutex());
  g_clock = now_ms;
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

void json_escape(const char *text, char *buf, size_t size) {
  if (!buf || size == 0) return;
  size_t pos = 0;
  for (const unsigned char *p = reinterpret_cast<const unsigned char *>(text ? text : ""); *p;
       p++) {
    if (pos + 6 >= size) break;
    const unsigned char c = *p;
    if (c == '\\' || c == '"') {
      buf[pos++] = '\\';
      buf[pos++] = char(c);
    } else if (c == '\n') {
      buf[pos++] = '\\';
      buf[pos++] = 'n';
    } else if (c == '\r') {
      buf[pos++] = '\\';
      buf[pos++] = 'r';
    } else if (c == '\t') {
      buf[pos++] = '\\';
      buf[pos++] = 't';
    } else if (c < 32) {
      static const char hex[] = "0123456789abcdef";
      memcpy(buf + pos, "\\u00", 4);
      buf[pos + 4] = hex[c >> 4];
      buf[pos + 5] = hex[c & 15];
      pos += 6;
    } else {
      buf[pos++] = char(c);
    }
  }
  buf[pos] = 0;
}

void host_report_set_output_directory(const char *dir) {
  if (dir && *dir) snprintf(g_output_directory, sizeof g_output_directory, "%s", dir);
}

void host_report_dump_json(FILE *f) {
  char a[1024], b[1024];
  json_escape(g_game_name, a, 128);
  json_escape(g_build_version, b, 128);
  fprintf(f, "  \"build\": {\"game\": \"%s\", \"version\": \"%s\", \"pe_timestamp\": %llu},\n", a,
          b, (unsigned long long)plat_executable_timestamp());

  PlatOsInfo os = plat_os_info();
  char brand[64];
  snprintf(brand, sizeof brand, "%s", os.cpu_brand.c_str());
  json_escape(brand, a, 128);
  fprintf(f,
          "  \"os\": {\"platform\": \"linux\", \"version\": \"%u.%u.%u\", \"arch\": %u, \"cpus\": "
          "%u, \"cpu_brand\": \"%s\", \"ram_total_mb\": %llu, \"ram_avail_mb\": %llu},\n",
          os.major, os.minor, os.build, os.arch, os.cpus, a,
          (unsigned long long)(os.ram_total >> 20), (unsigned long long)(os.ram_avail >> 20));

  SDL_version compiled, linked;
  SDL_VERSION(&compiled);
  SDL_GetVersion(&linked);
  const char *video = SDL_GetCurrentVideoDriver();
  const char *audio = SDL_GetCurrentAudioDriver();
  json_escape(video ? video : "(none)", a, 64);
  json_escape(audio ? audio : "(none)", b, 64);
  fprintf(f,
          "  \"sdl\": {\"compiled\": \"%u.%u.%u\", \"linked\": \"%u.%u.%u\", \"video_driver\": "
          "\"%s\", \"audio_driver\": \"%s\"},\n",
          compiled.major, compiled.minor, compiled.patch, linked.major, linked.minor, linked.patch,
          a, b);

  std::vector<PlatModule> modules = plat_loaded_modules(256);
  if (modules.empty()) {
    fprintf(f, "  \"modules\": [],\n");
  } else {
    fprintf(f, "  \"modules\": [\n");
    for (size_t i = 0; i < modules.size(); i++) {
      char path[512];
      snprintf(path, sizeof path, "%s", modules[i].path.c_str());
      json_escape(path, a, sizeof a);
      fprintf(f, "    {\"base\": %llu, \"size\": %llu, \"path\": \"%s\"}%s\n",
              (unsigned long long)modules[i].base, (unsigned long long)modules[i].size, a,
              i + 1 < modules.size() ? "," : "");
    }
    fprintf(f, "  ],\n");
  }

  ReportLock lock;
  const uint32_t count = g_bc_write_idx;
  const uint32_t shown = count < uint32_t(kHostReportRingSize) ? count : kHostReportRingSize;
  fprintf(f, "  \"breadcrumbs\": {\"write_idx\": %u, \"events\": [", count);
  for (uint32_t i = 0; i < shown; i++) {
    const Breadcrumb &e = g_bc_ring[(count - shown + i) % kHostReportRingSize];
    char msg[kHostReportMessageMax];
    memcpy(msg, e.msg, sizeof msg);
    msg[sizeof msg - 1] = 0;
    json_escape(msg, a, 384);
    fprintf(f, "%s\n    {\"t_ms\": %u, \"msg\": \"%s\"}", i ? "," : "", e.t_ms, a);
  }
  fprintf(f, "%s]},\n", shown ? "\n  " : "");
  if (g_has_fatal) {
    char msg[sizeof g_fatal_msg];
    memcpy(msg, g_fatal_msg, sizeof msg);
    msg[sizeof msg - 1] = 0;
    json_escape(msg, a, 1024);
    fprintf(f, "  \"fatal\": \"%s\",\n", a);
  }
}

const char *host_report_write_minidump(const void *) {
  g_last_minidump_path[0] = 0;
  return nullptr;
}

const char *host_report_preserve_crash_copy(const char *source) {
  if (!source) return nullptr;
  char stamp[32];
  utc_stamp("%Y%m%d_%H%M%S", stamp, sizeof stamp, "unknown");
  char path[768];
  snprintf(path, sizeof path, "%s/crash_report_%s.json", g_output_directory, stamp);
  FILE *in = fopen(source, "rb");
  if (!in) return nullptr;
  FILE *out = fopen(path, "wb");
  if (!out) {
    fclose(in);
    return nullptr;
  }
  char block[4096];
  size_t n;
  bool ok = true;
  while (ok && (n = fread(block, 1, sizeof block, in)) > 0) ok = fwrite(block, 1, n, out) == n;
  if (ferror(in)) ok = false;
  fclose(in);
  if (fclose(out) != 0) ok = false;
  if (!ok) {
    // A half copy would pass for a whole report.
    remove(path);
    return nullptr;
  }
  memcpy(g_last_crash_copy_path, path, sizeof path);
  return g_last_crash_copy_path;
}

int host_report_crash_test_tick() {
  if (g_drill_armed < 0) {
    const char *v = getenv("VIDIDUDURAV_CRASH_TEST");
    g_drill_armed = v && *v ? 1 : 0;
    if (g_drill_armed) snprintf(g_drill_mode, sizeof g_drill_mode, "%s", v);
  }
  if (!g_drill_armed) return 0;
  ++g_drill_ticks;
  if (g_drill_ticks < 120) return g_drill_ticks;
  host_report_breadcrumb("VIDIDUDURAV_CRASH_TEST firing (mode=%s)", g_drill_mode);
  if (strcmp(g_drill_mode, "die") == 0) Die("VIDIDUDURAV_CRASH_TEST=die drill");
  // An invalid write, so that the fault path runs as for a real crash.
  volatile uintptr_t bad = 16;
  *reinterpret_cast<volatile int *>(bad) = 1;
  return g_drill_ticks;
}
