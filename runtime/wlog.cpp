// Write-log diagnostics on the guest bus (scoped log, address watch, halt).
#include "runtime/wlog.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "interp/interp_bridge.h"
#include "runtime/common_rtl.h"
#include "runtime/core_env.h"
#include "runtime/cpu_state.h"
#include "runtime/revoze_stack.h"

// Hot until the lazy configuration on the first bus write has run.
uint8_t g_wlog_hot = 1;
uint8_t g_wlog_scope_possible = 1;

namespace {

struct ScopeLog {
  bool initialised = false;
  FILE *file = nullptr;
  int maxCalls = 3;
  int written = 0;  // scopes counted so far
  bool open = false, active = false, wroteAny = false;
  char tag[80] = {};
  uint16_t A = 0, X = 0, Y = 0;
  uint8_t m = 0, x = 0, DB = 0, PB = 0;
};

struct AddrWatch {
  bool initialised = false;
  FILE *file = nullptr;
  uint32_t lo = 0, hi = 0;
  long long cap = 2000000;
  long long lines = 0;
  bool withState = false;
  bool halt = false;
  uint32_t haltOffset = 0, haltMin = 0;
};

ScopeLog s_scope;
AddrWatch s_watch;

void scope_init() {
  if (s_scope.initialised) return;
  s_scope.initialised = true;
  const char *path = core_env_text("VIDIDUDURAV_WLOG");
  g_wlog_scope_possible = 0;
  if (!path) return;
  if (const char *mc = core_env_text("VIDIDUDURAV_WLOG_MAXCALLS")) s_scope.maxCalls = atoi(mc);
  s_scope.file = fopen(path, "w");
  g_wlog_scope_possible = s_scope.file != nullptr;
}

void watch_init() {
  if (s_watch.initialised) return;
  s_watch.initialised = true;
  if (const char *range = core_env_text("VIDIDUDURAV_WLOG_ADDR")) {
    unsigned lo = 0, hi = 0;
    char path[512] = {};
    if (sscanf(range, "%x:%x:%511[^\n]", &lo, &hi, path) == 3) {
      s_watch.lo = lo;
      s_watch.hi = hi;
      s_watch.file = fopen(path, "w");
      if (s_watch.file) setvbuf(s_watch.file, nullptr, _IONBF, 0);
    }
  }
  if (const char *cap = core_env_text("VIDIDUDURAV_WLOG_ADDR_CAP"))
    s_watch.cap = strtoll(cap, nullptr, 0);
  s_watch.withState = core_env_set("VIDIDUDURAV_WLOG_STATE");
  if (const char *h = core_env_text("VIDIDUDURAV_WLOG_ADDR_HALT")) {
    unsigned off = 0, min = 0;
    if (sscanf(h, "%x:%x", &off, &min) == 2) {
      s_watch.halt = true;
      s_watch.haltOffset = off;
      s_watch.haltMin = min;
    }
  }
}

void update_hot() {
  g_wlog_hot = uint8_t((s_scope.active && s_scope.file) || s_watch.file || s_watch.halt);
}

uint8_t dp8(uint32_t off) {
  return cpu_read8(&g_cpu, 0, (g_cpu.D + off) & 0xFFFF);
}
uint16_t dp16(uint32_t off) {
  return cpu_read16(&g_cpu, 0, (g_cpu.D + off) & 0xFFFF);
}

void watch_line(uint32_t bank, uint32_t addr, uint32_t value, int width, const char *via) {
  if (!s_watch.file || (addr & 0xFFFF) < s_watch.lo || (addr & 0xFFFF) > s_watch.hi) return;
  if (s_watch.lines >= s_watch.cap) return;
  s_watch.lines++;
  const char *func = g_last_revoze_func ? g_last_revoze_func : "?";
  fprintf(s_watch.file, "f%-6d %02X:%04X=%0*X w%d %s%s%s", vexal_frame_counter, bank, addr,
          width * 2, value, width, func, via ? " via=" : "", via ? via : "");
  if (s_watch.withState) {
    // The direct-page reads go through the bus; keep the open-bus byte as it was.
    const uint8_t bus = g_cpu.bus;
    const uint8_t hot = g_wlog_hot;
    g_wlog_hot = 0;
    fprintf(s_watch.file,
            " A=%04X X=%04X Y=%04X S=%04X D=%04X DB=%02X M=%u Xf=%u IPC=%06X p34=%02X%04X "
            "p38=%04X p3C=%04X p3E=%04X p42=%02X p46=%02X p4A=%02X p4E=%02X p52=%02X p53=%02X "
            "p54=%04X p56=%02X p57=%02X",
            g_cpu.A, g_cpu.X, g_cpu.Y, g_cpu.S, g_cpu.D, g_cpu.DB, g_cpu.m, g_cpu.x,
            g_interp_wlog_pc24, dp8(0x36), dp16(0x34), dp16(0x38), dp16(0x3C), dp16(0x3E),
            dp8(0x42), dp8(0x46), dp8(0x4A), dp8(0x4E), dp8(0x52), dp8(0x53), dp16(0x54), dp8(0x56),
            dp8(0x57));
    g_wlog_hot = hot;
    g_cpu.bus = bus;
  }
  fputc('\n', s_watch.file);
}

[[noreturn]] void halt_now(uint8_t value, uint32_t offset) {
  fprintf(stderr,
          "[wlog_addr] HALT: write of %02X to g_ram[%04lX] at frame=%d func=%s IPC=%06X -- "
          "exiting for post-mortem\n",
          value, static_cast<unsigned long>(offset), vexal_frame_counter,
          g_last_revoze_func ? g_last_revoze_func : "?", g_interp_wlog_pc24);
  if (g_interp_recent_dump_hook) g_interp_recent_dump_hook(512, stderr);
  fflush(nullptr);
  exit(42);
}

void halt_check(int32_t offset, uint8_t value) {
  if (offset >= 0 && uint32_t(offset) == s_watch.haltOffset && value >= s_watch.haltMin)
    halt_now(value, uint32_t(offset));
}

int32_t wram_offset(uint32_t bank, uint32_t addr) {
  if (bank == 0x7E) return int32_t(addr);
  if (bank == 0x7F) return int32_t(0x10000 + addr);
  if (!(bank & 0x40) && addr < 0x2000) return int32_t(addr);
  return -1;
}

}  // namespace

void wlog_bus_write(uint32_t bank, uint32_t addr, uint32_t value, int width) {
  watch_init();
  scope_init();
  if (s_scope.active && s_scope.file) {
    if (!s_scope.wroteAny) {
      fprintf(s_scope.file, "# CALL %d %s A=%04X X=%04X Y=%04X M=%d Xf=%d DB=%02X PB=%02X\n",
              s_scope.written, s_scope.tag, s_scope.A, s_scope.X, s_scope.Y, s_scope.m, s_scope.x,
              s_scope.DB, s_scope.PB);
      s_scope.wroteAny = true;
    }
    fprintf(s_scope.file, "%02X:%04X=%0*X w%d\n", bank, addr, width * 2, value, width);
  }
  watch_line(bank, addr, value, width, nullptr);
  if (s_watch.halt) {
    halt_check(wram_offset(bank, addr), uint8_t(value));
    if (width == 2) halt_check(wram_offset(bank, (addr + 1) & 0xFFFF), uint8_t(value >> 8));
  }
  update_hot();
}

void wlog_addr_note_direct(uint32_t address, uint8_t value, const char *source) {
  watch_init();
  address &= 0x1FFFF;
  watch_line(0x7E + (address >> 16), address & 0xFFFF, value, 1, source);
  if (s_watch.halt) halt_check(int32_t(address), value);
  update_hot();
}

bool wlog_scope_configured() {
  scope_init();
  return s_scope.file != nullptr;
}

bool wlog_scope_available() {
  return wlog_scope_configured() && s_scope.written < s_scope.maxCalls;
}

void wlog_scope_enter(const char *tag) {
  scope_init();
  if (!s_scope.file) return;
  if (s_scope.written >= s_scope.maxCalls) {
    s_scope.active = false;
    update_hot();
    return;
  }
  s_scope.A = g_cpu.A;
  s_scope.X = g_cpu.X;
  s_scope.Y = g_cpu.Y;
  s_scope.m = g_cpu.m;
  s_scope.x = g_cpu.x;
  s_scope.DB = g_cpu.DB;
  s_scope.PB = g_cpu.PB;
  snprintf(s_scope.tag, sizeof s_scope.tag, "%s", tag ? tag : "");
  s_scope.open = s_scope.active = true;
  s_scope.wroteAny = false;
  g_wlog_hot = 1;
}

void wlog_scope_exit() {
  if (!s_scope.open) return;
  if (s_scope.wroteAny && s_scope.file) {
    fprintf(s_scope.file, "# EXIT %d A=%04X X=%04X Y=%04X M=%d Xf=%d DB=%02X\n", s_scope.written,
            g_cpu.A, g_cpu.X, g_cpu.Y, g_cpu.m, g_cpu.x, g_cpu.DB);
    s_scope.written++;
    fflush(s_scope.file);
  }
  s_scope.open = s_scope.active = s_scope.wroteAny = false;
  update_hot();
}

void wlog_reconfigure() {
  if (s_scope.file) fclose(s_scope.file);
  if (s_watch.file) fclose(s_watch.file);
  s_scope = ScopeLog{};
  s_watch = AddrWatch{};
  g_wlog_hot = 1;
  g_wlog_scope_possible = 1;
}
