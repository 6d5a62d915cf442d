// Coverage capture module: switch, identity, output paths, journal stream,
// JSON header and the per-instruction cost table.
#include "interp/tier2_capture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "host/sha256.h"
#include "platform/fs.h"
#include "platform/process.h"

int32_t g_tier2_capture_active = 0;

namespace {

// Environment values, read once on first use.
struct CaptureEnv {
  bool read = false;
  std::string capture;  // VIDIDUDURAV_TIER2_CAPTURE, else VIDIDUDURAV_TIER2
  std::string journal;  // VIDIDUDURAV_TIER2_JOURNAL
  bool manifestSet = false;
  std::string manifest;     // VIDIDUDURAV_TIER2_MANIFEST
  std::string coverageDir;  // VIDIDUDURAV_COVERAGE_DIR
  std::string localAppData;
};
CaptureEnv s_env;

const CaptureEnv &env() {
  if (!s_env.read) {
    auto text = [](const char *name) {
      const char *v = getenv(name);
      return std::string(v ? v : "");
    };
    s_env.capture = text("VIDIDUDURAV_TIER2_CAPTURE");
    if (s_env.capture.empty()) s_env.capture = text("VIDIDUDURAV_TIER2");
    s_env.journal = text("VIDIDUDURAV_TIER2_JOURNAL");
    s_env.manifest = text("VIDIDUDURAV_TIER2_MANIFEST");
    s_env.manifestSet = !s_env.manifest.empty();
    s_env.coverageDir = text("VIDIDUDURAV_COVERAGE_DIR");
    s_env.localAppData = text("LOCALAPPDATA");
    s_env.read = true;
  }
  return s_env;
}

bool journal_env_on() {
  const std::string &j = env().journal;
  return !j.empty() && j != "0";
}

int32_t s_initialized = 0;
int32_t s_default_enabled = 0;
int32_t s_selection = 0;
int32_t s_config = -1;
int32_t s_launch = -1;
int32_t s_exposed = 0;
const char *s_source = "default";

char s_rom[65] = "";
char s_module[128] = "main";
char s_program[65] = "";
char s_build[65] = "";
char s_mapper[32] = "unknown";
char s_executable_digest[65] = "";
char s_capture_id[160] = "";
std::string s_manifest;
std::string s_journal_path;

FILE *s_journal = nullptr;
int32_t s_journal_failed = 0;
uint64_t s_sequence = 0;
uint32_t s_capture_number = 0;
int32_t s_paths_ready = 0;
int32_t s_paths_disabled = 0;
int32_t s_preserve_explicit = 0;
int32_t s_close_registered = 0;
Tier2CheckpointHook s_checkpoint_hook = nullptr;
Tier2EntryProbe s_entry_probe = nullptr;
Tier2ClockFn s_clock = nullptr;

struct Tier2InstructionCost {
  uint32_t pc24;
  uint8_t mode;
  uint8_t e;
  uint8_t used;
  uint8_t processor;
  uint64_t instructions;
  uint64_t cycles;
};
constexpr uint32_t kCostSlots = 131072;
constexpr int kCostProbes = 32;
Tier2InstructionCost *s_costs = nullptr;
uint64_t s_dropped_costs = 0;

// Copies text into dst (limit characters at most), turning control characters,
// quotes and backslashes into '_'.
void copy_sanitised(char *dst, size_t limit, const char *src) {
  size_t n = 0;
  if (src) {
    for (; src[n] && n < limit; n++) {
      const unsigned char ch = static_cast<unsigned char>(src[n]);
      dst[n] = (ch < 0x20 || ch == '"' || ch == '\\') ? '_' : char(ch);
    }
  }
  dst[n] = 0;
}

void refresh() {
  const int32_t wasOn = s_initialized ? g_tier2_capture_active : 0;
  int32_t on;
  s_source = s_selection ? "mod" : "default";
  if (s_config >= 0) {
    on = s_config ? 1 : 0;
    s_source = "config";
  } else {
    on = (s_default_enabled || s_selection) ? 1 : 0;
  }
  bool decided = false;
  const std::string &value = env().capture;
  if (!value.empty() && value.size() <= 7) {
    std::string lower;
    for (char ch : value) lower += char(tolower(static_cast<unsigned char>(ch)));
    int match = -1;
    if (lower == "1" || lower == "true" || lower == "on" || lower == "yes") match = 1;
    if (lower == "0" || lower == "false" || lower == "off" || lower == "no") match = 0;
    if (match >= 0) {
      decided = true;
      if (s_launch >= 0) {
        on = s_launch ? 1 : 0;
        s_source = "launch";
      } else {
        on = match;
        s_source = "environment";
      }
    } else {
      fprintf(stderr, "[coverage] invalid boolean '%s'; override ignored\n", lower.c_str());
    }
  }
  if (!decided && journal_env_on()) {
    decided = true;
    if (s_launch >= 0) {
      on = s_launch ? 1 : 0;
      s_source = "launch";
    } else {
      on = 1;
      s_source = "journal environment";
    }
  }
  if (!decided && s_launch >= 0) {
    on = s_launch ? 1 : 0;
    s_source = "launch";
  }
  if (wasOn && !on) {
    if (s_checkpoint_hook) s_checkpoint_hook();
    if (s_journal && fflush(s_journal) != 0) {
      fprintf(stderr, "[coverage] journal flush failed\n");
      s_journal_failed = 1;
    }
  }
  if (on && !wasOn && s_paths_disabled) {
    s_paths_disabled = 0;
    s_paths_ready = 0;
  }
  g_tier2_capture_active = on;
  s_initialized = 1;
}

void ensure_evaluated() {
  if (!s_initialized) refresh();
}

void compute_executable_digest() {
  const std::string exe = plat_executable_path();
  if (exe.empty() || exe.size() > 1023) return;
  std::vector<uint8_t> bytes;
  if (!plat_read_file(exe, bytes, uint64_t(256) << 20) || bytes.empty()) return;
  uint8_t digest[32];
  sha256_compute(bytes.data(), bytes.size(), digest);
  snprintf(s_executable_digest, sizeof s_executable_digest, "%s", sha256_hex(digest).c_str());
}

bool make_dir(const std::string &dir) {
  if (mkdir(dir.c_str(), 0755) == 0) return true;
  return plat_is_directory(dir);
}

void fail_paths() {
  s_manifest.clear();
  s_journal_path.clear();
  s_journal_failed = 1;
  fprintf(stderr, "[coverage] cannot create capture directory/path\n");
}

void init_paths(const char *title) {
  if (s_paths_ready) return;
  ensure_evaluated();
  s_paths_ready = 1;
  s_paths_disabled = g_tier2_capture_active ? 0 : 1;
  if (g_tier2_capture_active && !s_executable_digest[0]) compute_executable_digest();
  s_journal_failed = 0;
  std::string clean;
  for (const char *p = title ? title : "unknown"; *p && clean.size() < 79; p++) {
    const unsigned char ch = static_cast<unsigned char>(*p);
    clean += (isalnum(ch) || ch == '-') ? char(ch) : '_';
  }
  s_capture_number++;
  snprintf(s_capture_id, sizeof s_capture_id, "%s_%lld_p%ld_s%u", clean.c_str(),
           static_cast<long long>(tier2_capture_now()), static_cast<long>(plat_process_id()),
           s_capture_number);
  const CaptureEnv &e = env();
  bool ok = true;
  if (!e.manifestSet) {
    std::string base = !e.coverageDir.empty()
                           ? e.coverageDir
                           : (e.localAppData.empty() ? std::string(".") : e.localAppData) +
                                 "/vididudurav-coverage";
    const std::string titleDir = base + "/" + clean;
    s_manifest = titleDir + "/" + s_capture_id + ".json";
    if (g_tier2_capture_active && base.size() < 1024 && titleDir.size() < 1024)
      ok = make_dir(base) && make_dir(titleDir);
  } else if (s_preserve_explicit) {
    s_manifest = e.manifest + "." + s_capture_id + ".json";
    s_preserve_explicit = 0;
  } else {
    s_manifest = e.manifest;
  }
  if (journal_env_on()) {
    s_journal_path = e.journal;
  } else {
    std::string stem = s_manifest;
    if (stem.size() >= 5 && stem.compare(stem.size() - 5, 5, ".json") == 0)
      stem.resize(stem.size() - 5);
    s_journal_path = stem + ".jsonl";
  }
  if (!ok || s_manifest.size() >= 1024 || s_journal_path.size() >= 1024) {
    fail_paths();
  }
  fprintf(stderr, "[coverage] %s (%s); export: %s\n",
          g_tier2_capture_active ? "enabled" : "disabled", s_source, s_manifest.c_str());
}

void close_journal() {
  if (!s_journal) return;
  if (fclose(s_journal) != 0) fprintf(stderr, "[coverage] journal close failed\n");
  s_journal = nullptr;
}

}  // namespace

// ---- Switch ----

void tier2_capture_configure(int exposed, int config, int launch) {
  s_exposed = exposed != 0;
  s_config = config;
  s_launch = launch;
  refresh();
}

void tier2_capture_set_default_enabled(int on) {
  s_default_enabled = on ? 1 : 0;
  refresh();
}

extern "C" int tier2_capture_set_selection(int selection) {
  s_selection = selection ? 1 : 0;
  refresh();
  return g_tier2_capture_active;
}

extern "C" int tier2_capture_enabled() {
  ensure_evaluated();
  return g_tier2_capture_active;
}

extern "C" int tier2_capture_exposed() {
  return s_exposed;
}

const char *tier2_capture_setting_source() {
  ensure_evaluated();
  return s_source;
}

// ---- Identity ----

int tier2_capture_has_identity() {
  return s_rom[0] != 0;
}
uint64_t tier2_capture_next_sequence() {
  return ++s_sequence;
}
uint64_t tier2_capture_dropped_costs() {
  return s_dropped_costs;
}
int tier2_capture_journal_failed() {
  return s_journal_failed;
}

void tier2_capture_set_entry_probe(Tier2EntryProbe fn) {
  s_entry_probe = fn;
}
const char *tier2_capture_entry_reason(uint32_t target24, int mode) {
  if (!s_entry_probe) return "exact_entry_unavailable";
  const char *r = s_entry_probe(target24 & 0xFFFFFF, mode & 3);
  return r ? r : "exact_entry_unavailable";
}
void tier2_capture_set_checkpoint_hook(Tier2CheckpointHook fn) {
  s_checkpoint_hook = fn;
}

void tier2_capture_set_identity(const char *romSha256, const char *moduleId,
                                const char *moduleDigest, const char *mapper) {
  close_journal();
  if (s_rom[0] && s_paths_ready && !s_manifest.empty() && env().manifestSet &&
      plat_is_regular_file(s_manifest)) {
    const std::string archived = s_manifest + "." + s_capture_id + ".previous.json";
    if (rename(s_manifest.c_str(), archived.c_str()) != 0) {
      fprintf(stderr, "[coverage] could not archive prior checkpoint: %s\n", s_manifest.c_str());
      s_preserve_explicit = 1;
    }
  }
  s_manifest.clear();
  s_journal_path.clear();
  s_paths_ready = 0;
  free(s_costs);
  s_costs = nullptr;
  s_dropped_costs = 0;
  copy_sanitised(s_rom, 64, romSha256);
  copy_sanitised(s_module, 127, moduleId ? moduleId : "main");
  copy_sanitised(s_program, 64, moduleDigest);
  copy_sanitised(s_mapper, 31, mapper);
}

void tier2_capture_set_build_digest(const char *digest) {
  copy_sanitised(s_build, 64, digest);
}

// ---- Files ----

const char *tier2_capture_manifest_path(const char *title) {
  init_paths(title);
  return s_manifest.c_str();
}
const char *tier2_capture_journal_path(const char *title) {
  init_paths(title);
  return s_journal_path.c_str();
}

FILE *tier2_capture_journal(const char *title) {
  if (!tier2_capture_enabled() || s_journal_failed) return nullptr;
  init_paths(title);
  if (s_journal) return s_journal;
  if (s_journal_path.empty()) return nullptr;
  s_journal = fopen(s_journal_path.c_str(), "a");
  if (!s_journal) {
    fprintf(stderr, "[coverage] cannot open journal: %s\n", s_journal_path.c_str());
    s_journal_failed = 1;
    return nullptr;
  }
  setvbuf(s_journal, nullptr, _IOFBF, 65536);
  if (!s_close_registered) {
    s_close_registered = 1;
    atexit(tier2_capture_close);
  }
  return s_journal;
}

void tier2_capture_write_header(FILE *f, const char *title, int discovery) {
  init_paths(title);
  char clean[128];
  copy_sanitised(clean, 127, title ? title : "unknown");
  fprintf(f,
          "{\"schema\":\"vididudurav tier2 %s v2\",\"capture_id\":\"%s\",\"rom_title\":\"%s\","
          "\"sequence\":%llu,\"identity\":{\"rom_sha256\":\"%s\",\"module_id\":\"%s\","
          "\"program_digest\":\"%s\",\"build_digest\":\"%s\",\"generation_digest\":\"%s\","
          "\"mapper\":\"%s\"},",
          discovery ? "discovery" : "coverage", s_capture_id, clean,
          static_cast<unsigned long long>(s_sequence), s_rom, s_module, s_program,
          s_executable_digest, s_build, s_mapper);
}

void tier2_capture_flush() {
  if (s_journal && fflush(s_journal) != 0) {
    fprintf(stderr, "[coverage] journal flush failed\n");
    s_journal_failed = 1;
  }
}

void tier2_capture_close() {
  close_journal();
}

int tier2_capture_replace(const char *from, const char *to) {
  if (!from || !to) return 0;
  return plat_rename_replace(from, to) ? 1 : 0;
}

// ---- Instruction costs ----

void tier2_capture_cpu_instruction(int processor, uint32_t pc24, int mode, int e, uint32_t cycles) {
  if (!g_tier2_capture_active) return;
  if (!s_costs) {
    s_costs = static_cast<Tier2InstructionCost *>(calloc(kCostSlots, sizeof(Tier2InstructionCost)));
    if (!s_costs) {
      s_dropped_costs++;
      return;
    }
  }
  const uint8_t proc = processor ? 1 : 0, m = uint8_t(mode & 3), em = e ? 1 : 0;
  pc24 &= 0xFFFFFF;
  uint32_t slot =
      (uint32_t(proc) * 97u + em + pc24 * 0x9E3779B1u + uint32_t(m) * 17u) & (kCostSlots - 1);
  for (int i = 0; i < kCostProbes; i++, slot = (slot + 1) & (kCostSlots - 1)) {
    Tier2InstructionCost &c = s_costs[slot];
    if (!c.used) {
      c = Tier2InstructionCost{pc24, m, em, 1, proc, 1, cycles};
      return;
    }
    if (c.pc24 == pc24 && c.mode == m && c.e == em && c.processor == proc) {
      c.instructions++;
      c.cycles += cycles;
      return;
    }
  }
  s_dropped_costs++;
}

void tier2_capture_instruction(uint32_t pc24, int mode, int e, uint32_t cycles) {
  tier2_capture_cpu_instruction(0, pc24, mode, e, cycles);
}

void tier2_capture_write_costs(FILE *f) {
  fprintf(f, "\"dropped_cost_samples\":%llu,\"costs\":[",
          static_cast<unsigned long long>(s_dropped_costs));
  bool first = true;
  for (uint32_t i = 0; s_costs && i < kCostSlots; i++) {
    const Tier2InstructionCost &c = s_costs[i];
    if (!c.used) continue;
    fprintf(f,
            "%s{\"record_kind\":\"instruction\",\"site_pc24\":0,\"processor\":\"%s\","
            "\"target_pc24\":\"0x%06X\",\"entry_mx\":\"M%uX%u\",\"emulation\":%u,"
            "\"interpreted_instructions\":%llu,\"guest_cycles\":%llu}",
            first ? "" : ",", c.processor ? "sa1" : "vexal_cpu", c.pc24, unsigned(c.mode >> 1),
            unsigned(c.mode & 1), unsigned(c.e), static_cast<unsigned long long>(c.instructions),
            static_cast<unsigned long long>(c.cycles));
    first = false;
  }
  fprintf(f, "],");
}

int tier2_capture_write_cost_checkpoint(const char *title) {
  if (!tier2_capture_enabled()) return 1;
  init_paths(title);
  if (s_manifest.empty()) {
    s_journal_failed = 1;
    return 0;
  }
  const std::string tmp = s_manifest + ".tmp";
  FILE *f = fopen(tmp.c_str(), "w");
  if (!f) {
    s_journal_failed = 1;
    return 0;
  }
  tier2_capture_write_header(f, title, 0);
  tier2_capture_write_costs(f);
  fprintf(f,
          "\"capture_scope\":\"instruction_costs_only\",\"discoveries\":[],"
          "\"checkpoint_complete\":true}\n");
  const bool err = ferror(f) != 0;
  const bool closed = fclose(f) == 0;
  if (err || !closed || !tier2_capture_replace(tmp.c_str(), s_manifest.c_str())) {
    remove(tmp.c_str());
    s_journal_failed = 1;
    return 0;
  }
  return 1;
}

int tier2_capture_append_discovery(const char *title, uint32_t site, uint32_t target,
                                   const char *modeName, const char *kindName, int outcome,
                                   int frame) {
  FILE *f = tier2_capture_journal(title);
  if (!f) return 0;
  tier2_capture_write_header(f, title, 1);
  fprintf(f,
          "\"row\":{\"site_pc24\":\"0x%06X\",\"target_pc24\":\"0x%06X\",\"entry_mx\":\"%s\","
          "\"site_kind\":\"%s\",\"observed_hits\":%d,\"bail_hits\":%d,\"pending_hits\":%d,"
          "\"first_frame\":%d,\"last_frame\":%d}}\n",
          site & 0xFFFFFF, target & 0xFFFFFF, modeName ? modeName : "", kindName ? kindName : "",
          outcome > 0 ? 1 : 0, outcome == 0 ? 1 : 0, outcome < 0 ? 1 : 0, frame, frame);
  return ferror(f) ? 0 : 1;
}

// ---- Clock and test reset ----

void tier2_capture_set_clock(Tier2ClockFn fn) {
  s_clock = fn;
}
int64_t tier2_capture_now() {
  return s_clock ? s_clock() : int64_t(time(nullptr));
}

void tier2_capture_test_reset() {
  close_journal();
  s_env = CaptureEnv{};
  g_tier2_capture_active = 0;
  s_initialized = s_default_enabled = s_selection = s_exposed = 0;
  s_config = s_launch = -1;
  s_source = "default";
  s_rom[0] = s_program[0] = s_build[0] = s_capture_id[0] = 0;
  snprintf(s_module, sizeof s_module, "main");
  snprintf(s_mapper, sizeof s_mapper, "unknown");
  s_manifest.clear();
  s_journal_path.clear();
  s_journal_failed = 0;
  s_sequence = 0;
  s_paths_ready = s_paths_disabled = s_preserve_explicit = 0;
  s_checkpoint_hook = nullptr;
  s_entry_probe = nullptr;
  free(s_costs);
  s_costs = nullptr;
  s_dropped_costs = 0;
}
