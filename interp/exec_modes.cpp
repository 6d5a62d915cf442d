// Execution policy, optimisation registry and fallback counter.
#include "interp/exec_modes.h"

#include <strings.h>

#include <cstdio>
#include <cstdlib>

namespace {

struct ModeName {
  const char *name;
  uint32_t mode;
};
// Accepted names, in the order they are tried; "lle" and "hle" are aliases.
constexpr ModeName kModeNames[] = {{"off", 0},  {"on", 1},  {"force", 2}, {"verify", 3},
                                   {"auto", 4}, {"lle", 0}, {"hle", 1}};

constexpr uint32_t kMaxOptimizations = 32;

uint32_t mode = 0;
bool resolved = false;
const char *s_optimizations[kMaxOptimizations];
uint32_t s_optimization_count = 0;
uint32_t s_fallbacks = 0;

}  // namespace

const char *vididudurav_execution_mode_name(uint32_t m) {
  static const char *const kNames[] = {"off", "on", "force", "verify", "auto"};
  return m < 5 ? kNames[m] : "off";
}

bool vididudurav_execution_optimized_allowed(uint32_t m) {
  return m != 0;
}
bool vididudurav_execution_publishes_floor(uint32_t m) {
  return m == 0 || m == 3;
}
bool vididudurav_execution_fallback_is_failure(uint32_t m) {
  return m == 2;
}

uint32_t vididudurav_execution_mode(uint32_t build_default) {
  if (resolved) return mode;
  uint32_t m = build_default;
  const char *source = "build default";
  const char *env = getenv("VIDIDUDURAV_EXECUTION_MODE");
  if (env && env[0]) {
    bool matched = false;
    for (const ModeName &row : kModeNames) {
      if (strcasecmp(env, row.name) == 0) {
        m = row.mode;
        source = "VIDIDUDURAV_EXECUTION_MODE";
        matched = true;
        break;
      }
    }
    if (!matched) {
      fprintf(stderr,
              "[execution_mode] ignoring VIDIDUDURAV_EXECUTION_MODE='%s' (expected "
              "off|on|force|verify|auto)\n",
              env);
    }
  }
  const char *force = getenv("VIDIDUDURAV_FORCE_FLOOR");
  if (force && force[0] && force[0] != '0') {
    m = 0;
    source = "VIDIDUDURAV_FORCE_FLOOR";
  }
  fprintf(stderr,
          "[execution_mode] policy=%s (default %s, from %s) \xE2\x80\x94 optimized=%s "
          "publishes=%s registered=%u\n",
          vididudurav_execution_mode_name(m), vididudurav_execution_mode_name(build_default),
          source, vididudurav_execution_optimized_allowed(m) ? "allowed" : "blocked",
          vididudurav_execution_publishes_floor(m) ? "floor" : "optimized", s_optimization_count);
  if (s_optimization_count == 0) {
    fprintf(stderr,
            "[execution_mode] no optimized replacements are registered in this build \xE2\x80\x94 "
            "every policy runs the faithful floor.\n");
  } else {
    uint32_t kept =
        s_optimization_count < kMaxOptimizations ? s_optimization_count : kMaxOptimizations;
    for (uint32_t i = 0; i < kept; i++) {
      fprintf(stderr, "[execution_mode]   optimization[%u]=%s\n", i, s_optimizations[i]);
    }
  }
  mode = m;
  resolved = true;
  return mode;
}

void vididudurav_execution_register_optimization(const char *name) {
  if (!name || !name[0]) return;
  if (s_optimization_count < kMaxOptimizations) s_optimizations[s_optimization_count] = name;
  s_optimization_count++;
  fprintf(stderr, "[execution_mode] registered optimization: %s\n", name);
}

uint32_t vididudurav_execution_optimization_count() {
  return s_optimization_count;
}

uint32_t vididudurav_execution_note_fallback(const char *floor_name) {
  uint32_t n = ++s_fallbacks;
  if (n <= 8 || n % 256 == 0) {
    fprintf(stderr, "[execution_mode] FALLBACK to floor: %s (total %u)\n",
            floor_name ? floor_name : "(unnamed)", n);
  }
  return n;
}

uint32_t vididudurav_execution_fallback_count() {
  return s_fallbacks;
}

void vididudurav_execution_reset_for_tests() {
  mode = 0;
  resolved = false;
  s_optimization_count = 0;
  s_fallbacks = 0;
  for (auto &slot : s_optimizations) slot = nullptr;
}
