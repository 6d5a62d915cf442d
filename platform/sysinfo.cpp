#include "platform/sysinfo.h"

#include <sys/stat.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace {

std::string cpu_brand() {
#if defined(__x86_64__) || defined(__i386__)
  unsigned a, b, c, d;
  if (!__get_cpuid(0x80000000u, &a, &b, &c, &d) || a < 0x80000004u) return {};
  char brand[49] = {};
  for (unsigned leaf = 0; leaf < 3; leaf++) {
    __get_cpuid(0x80000002u + leaf, &a, &b, &c, &d);
    memcpy(brand + leaf * 16 + 0, &a, 4);
    memcpy(brand + leaf * 16 + 4, &b, 4);
    memcpy(brand + leaf * 16 + 8, &c, 4);
    memcpy(brand + leaf * 16 + 12, &d, 4);
  }
  return brand;
#else
  // Other processors name themselves in /proc/cpuinfo, if anywhere.
  FILE *f = fopen("/proc/cpuinfo", "r");
  if (!f) return {};
  char line[256];
  std::string out;
  while (fgets(line, sizeof line, f)) {
    if (strncmp(line, "model name", 10) != 0) continue;
    const char *colon = strchr(line, ':');
    if (colon) out = colon + 2;
    if (!out.empty() && out.back() == '\n') out.pop_back();
    break;
  }
  fclose(f);
  return out;
#endif
}

unsigned arch_code(const char *machine) {
  if (strcmp(machine, "x86_64") == 0) return 9;
  if (strcmp(machine, "aarch64") == 0) return 12;
  if (strncmp(machine, "arm", 3) == 0) return 5;
  if (machine[0] == 'i' && strcmp(machine + 2, "86") == 0) return 0;
  return 0xFFFF;
}

}  // namespace

PlatOsInfo plat_os_info() {
  PlatOsInfo info;
  utsname u;
  if (uname(&u) == 0) {
    sscanf(u.release, "%u.%u.%u", &info.major, &info.minor, &info.build);
    info.arch = arch_code(u.machine);
  }
  long n = sysconf(_SC_NPROCESSORS_ONLN);
  info.cpus = n > 0 ? unsigned(n) : 0;
  info.cpu_brand = cpu_brand();
  // MemAvailable counts reclaimable caches as the system's own estimate does.
  if (FILE *f = fopen("/proc/meminfo", "r")) {
    char line[128];
    unsigned long long kb;
    while (fgets(line, sizeof line, f)) {
      if (sscanf(line, "MemTotal: %llu kB", &kb) == 1) info.ram_total = kb * 1024;
      if (sscanf(line, "MemAvailable: %llu kB", &kb) == 1) info.ram_avail = kb * 1024;
    }
    fclose(f);
  }
  if (info.ram_total == 0) {
    struct sysinfo si;
    if (sysinfo(&si) == 0) {
      info.ram_total = uint64_t(si.totalram) * si.mem_unit;
      info.ram_avail = uint64_t(si.freeram) * si.mem_unit;
    }
  }
  return info;
}

std::vector<PlatModule> plat_loaded_modules(size_t max) {
  std::vector<PlatModule> out;
  FILE *f = fopen("/proc/self/maps", "r");
  if (!f) return out;
  // One entry per mapped file that has an executable mapping, spanning all of
  // that file's mappings.
  std::map<std::string, PlatModule> byPath;
  std::map<std::string, bool> executable;
  char line[1400];
  while (fgets(line, sizeof line, f)) {
    unsigned long long lo, hi;
    char perms[8];
    int pathAt = 0;
    if (sscanf(line, "%llx-%llx %7s %*s %*s %*s %n", &lo, &hi, perms, &pathAt) < 3) continue;
    if (pathAt <= 0 || line[pathAt] != '/') continue;
    std::string path = line + pathAt;
    while (!path.empty() && (path.back() == '\n' || path.back() == ' ')) path.pop_back();
    PlatModule &m = byPath[path];
    if (m.path.empty()) {
      m.path = path;
      m.base = lo;
      m.size = hi - lo;
    } else {
      uint64_t end = m.base + m.size > hi ? m.base + m.size : hi;
      if (lo < m.base) m.base = lo;
      m.size = end - m.base;
    }
    if (perms[2] == 'x') executable[path] = true;
  }
  fclose(f);
  for (auto &[path, m] : byPath)
    if (executable[path]) out.push_back(m);
  std::sort(out.begin(), out.end(),
            [](const PlatModule &a, const PlatModule &b) { return a.base < b.base; });
  if (out.size() > max) out.resize(max);
  return out;
}

uint64_t plat_executable_timestamp() {
  struct stat st;
  if (stat("/proc/self/exe", &st) != 0) return 0;
  return uint64_t(st.st_mtime);
}
