// Dispatch lookup, work-RAM routine guards and the program-module registry.
#include "runtime/program_module.h"

#include <cstring>

#include "host/sha256.h"
#include "interp/interp_tier.h"
#include "runtime/cart.h"
#include "runtime/vexal.h"

uint64_t g_dispatch_found1 = 0;
uint64_t g_dispatch_found0 = 0;

namespace {

const DispatchEntry *s_program_dispatch = nullptr;
uint32_t s_program_dispatch_count = 0;
const RamRoutineGuard *s_program_guards = nullptr;
uint32_t s_program_guard_count = 0;

const DispatchEntry s_empty_table[1] = {};

// Links the generated module (and with it its static registration) into every
// program that uses the dispatcher.
[[maybe_unused]] __attribute__((used)) ProgramModule *const s_builtin_module = &g_program_module;

ProgramModule *s_modules[kProgramModuleCapacity];
uint32_t s_module_count = 0;
ProgramModule *s_active = nullptr;

struct GuardReport {
  uint32_t pc24;
  uint64_t count;
};
constexpr int kGuardReports = 32;
GuardReport s_guard_reports[kGuardReports];
int s_guard_report_count = 0;

const DispatchEntry *table(uint32_t *count) {
  if (s_program_dispatch) {
    *count = s_program_dispatch_count;
    return s_program_dispatch;
  }
  *count = g_dispatch_table_count;
  return g_dispatch_table;
}

const RamRoutineGuard *guards(uint32_t *count) {
  if (s_program_dispatch) {
    *count = s_program_guard_count;
    return s_program_guards;
  }
  *count = g_ram_routine_guard_count;
  return g_ram_routine_guards;
}

const DispatchEntry *find_row(uint32_t pc24) {
  uint32_t count;
  const DispatchEntry *rows = table(&count);
  uint32_t lo = 0, hi = count;
  while (lo < hi) {
    const uint32_t mid = lo + (hi - lo) / 2;
    if (rows[mid].pc24 < pc24) {
      lo = mid + 1;
    } else if (rows[mid].pc24 > pc24) {
      hi = mid;
    } else {
      return &rows[mid];
    }
  }
  return nullptr;
}

const RamRoutineGuard *find_guard(uint32_t pc24) {
  uint32_t count;
  const RamRoutineGuard *g = guards(&count);
  if (!g) return nullptr;
  uint32_t lo = 0, hi = count;
  while (lo < hi) {
    const uint32_t mid = lo + (hi - lo) / 2;
    if (g[mid].pc24 < pc24) {
      lo = mid + 1;
    } else if (g[mid].pc24 > pc24) {
      hi = mid;
    } else {
      return &g[mid];
    }
  }
  return nullptr;
}

inline int variant_index(const CpuState *cpu) {
  return ((cpu->m & 1) << 1) | (cpu->x & 1);
}

// Counts a guard refusal of pc24; true when the message is due (a power of two).
uint64_t guard_throttle(uint32_t pc24) {
  int i = 0;
  for (; i < s_guard_report_count; i++)
    if (s_guard_reports[i].pc24 == pc24) break;
  if (i == s_guard_report_count) {
    if (s_guard_report_count < kGuardReports) {
      s_guard_reports[s_guard_report_count++] = GuardReport{pc24, 0};
    } else {
      i = 0;  // a full list makes newcomers share the first entry's count
    }
  }
  return ++s_guard_reports[i].count;
}

inline bool power_of_two(uint64_t n) {
  return n && !(n & (n - 1));
}

uint32_t live_hash(CpuState *cpu, const RamRoutineGuard &g, bool throughBus) {
  const uint32_t bank = (g.pc24 >> 16) & 0xFF;
  uint32_t h = 0x811C9DC5u;
  for (uint32_t i = 0; i < g.length; i++) {
    const uint32_t addr = (g.pc24 + i) & 0xFFFF;
    const uint8_t b =
        throughBus ? cpu_read8(cpu, bank, addr) : g_ram[(bank == 0x7F ? 0x10000 : 0) + addr];
    h = (h ^ b) * 16777619u;
  }
  return h;
}

// 1 when native code at pc24 must not run.
int ram_guard_blocks(CpuState *cpu, uint32_t pc24) {
  const uint32_t bank = (pc24 >> 16) & 0xFF;
  if (bank != 0x7E && bank != 0x7F) return 0;
  const RamRoutineGuard *g = find_guard(pc24);
  if (g) {
    const uint32_t got = live_hash(cpu, *g, true);
    if (got == g->hash) return 0;
    const uint64_t n = guard_throttle(pc24);
    if (power_of_two(n)) {
      fprintf(stderr,
              "[ram-guard] $%06X live WRAM bytes no longer match the revozeiled snapshot "
              "(expected FNV %08X, got %08X); running interpreter floor [x%llu]\n",
              pc24, g->hash, got, static_cast<unsigned long long>(n));
      fflush(stderr);
    }
    return 1;
  }
  const uint64_t n = guard_throttle(pc24);
  if (power_of_two(n)) {
    fprintf(stderr,
            "[ram-guard] $%06X has an AOT body but no guard record; refusing to bounce, running "
            "interpreter floor [x%llu]\n",
            pc24, static_cast<unsigned long long>(n));
    fflush(stderr);
  }
  return 1;
}

RevozeFunc lookup(CpuState *cpu, uint32_t pc24) {
  const DispatchEntry *row = find_row(pc24);
  if (!row) return nullptr;
  RevozeFunc fn = row->variant[variant_index(cpu)];
  if (!fn || ram_guard_blocks(cpu, pc24)) return nullptr;
  return fn;
}

// True when pc24 is banked ROM whose bytes also appear with bank bit 7 flipped.
bool has_rom_mirror(uint32_t pc24) {
  const uint32_t bank = (pc24 >> 16) & 0xFF, addr = pc24 & 0xFFFF;
  if ((bank & 0x40) || addr < 0x8000) return false;
  Cart *cart = g_vexal ? g_vexal->cart : nullptr;
  if (!cart) return true;
  const uint8_t *p = cart_getRomPtr(cart, bank, addr);
  return p && p == cart_getRomPtr(cart, bank ^ 0x80, addr);
}

RevozeFunc lookup_with_mirror(CpuState *cpu, uint32_t pc24) {
  RevozeFunc fn = lookup(cpu, pc24);
  if (!fn && has_rom_mirror(pc24)) fn = lookup(cpu, pc24 ^ 0x800000);
  return fn;
}

const DispatchEntry *find_row_with_mirror(uint32_t pc24) {
  const DispatchEntry *row = find_row(pc24);
  if (!row && has_rom_mirror(pc24)) row = find_row(pc24 ^ 0x800000);
  return row;
}

}  // namespace

uint32_t ram_guard_fnv1a(const uint8_t *bytes, uint32_t length) {
  uint32_t h = 0x811C9DC5u;
  for (uint32_t i = 0; i < length; i++) h = (h ^ bytes[i]) * 16777619u;
  return h;
}

int cpu_dispatch_has_entry(CpuState *cpu, uint32_t target) {
  return lookup_with_mirror(cpu, target & 0xFFFFFF) ? 1 : 0;
}

int cpu_dispatch_pc_paired(CpuState *cpu, uint32_t target, uint8_t frameSize) {
  RevozeFunc fn = lookup_with_mirror(cpu, target & 0xFFFFFF);
  if (!fn) {
    g_dispatch_found0++;
    return 0;
  }
  cpu->hrv = frameSize;
  g_dispatch_found1++;
  return fn(cpu);
}

int cpu_dispatch_pc_from(CpuState *cpu, uint32_t target, uint16_t sAfter, uint32_t site) {
  target &= 0xFFFFFF;
  const uint8_t bank = uint8_t(target >> 16);
  const int idx = variant_index(cpu);
  const DispatchEntry *row = find_row(target);
  if (row && row->variant[idx] && !ram_guard_blocks(cpu, target)) {
    cpu->hrv = 0;
    g_dispatch_found1++;
    cpu->PB = bank;
    return row->variant[idx](cpu);
  }
  const DispatchEntry *mirror = nullptr;
  if (has_rom_mirror(target)) {
    mirror = find_row(target ^ 0x800000);
    if (mirror && mirror->variant[idx]) {
      cpu->hrv = 0;
      g_dispatch_found1++;
      cpu->PB = bank;
      return mirror->variant[idx](cpu);
    }
  }
  g_dispatch_found0++;
  if (row || mirror) {
    cpu->hrv = 0;
    cpu->PB = bank;
    return interp_tier_dispatch_popped_return(cpu, target, site & 0xFFFFFF, sAfter);
  }
  cpu->S = sAfter;
  cpu->PB = bank;
  return 0;
}

int cpu_dispatch_pc(CpuState *cpu, uint32_t target, uint16_t sAfter) {
  return cpu_dispatch_pc_from(cpu, target, sAfter, 0xFFFFFF);
}

int cpu_dispatch_call_pc(CpuState *cpu, uint32_t target, uint32_t site) {
  target &= 0xFFFFFF;
  const uint16_t ret = uint16_t(site + 2);
  cpu_write8(cpu, 0, cpu->S, ret >> 8);
  cpu_write8(cpu, 0, uint16_t(cpu->S - 1), ret & 0xFF);
  cpu->S = uint16_t(cpu->S - 2);
  if (RevozeFunc fn = lookup_with_mirror(cpu, target)) {
    cpu->hrv = 2;
    return fn(cpu);
  }
  return interp_tier_run_call(cpu, target, site & 0xFFFFFF);
}

int cpu_dispatch_call_pc_pushed(CpuState *cpu, uint32_t target, uint32_t site, uint8_t frameSize,
                                uint32_t *resume) {
  target &= 0xFFFFFF;
  if (RevozeFunc fn = lookup_with_mirror(cpu, target)) {
    const uint8_t pb = cpu->PB;
    if (frameSize == 3) cpu->PB = uint8_t(target >> 16);
    cpu->hrv = frameSize;
    const int r = fn(cpu);
    cpu->PB = pb;
    return r;
  }
  return interp_tier_run_call_frame(cpu, target, site & 0xFFFFFF, frameSize, resume);
}

uint8_t cpu_dispatch_inline_arg_bytes(uint32_t target) {
  const DispatchEntry *row = find_row_with_mirror(target & 0xFFFFFF);
  return row ? row->inlineArgBytes : 0;
}

const char *cpu_dispatch_entry_reason(uint32_t target, int variantIndex) {
  target &= 0xFFFFFF;
  const DispatchEntry *row = find_row_with_mirror(target);
  if (!row) return "missing_entry";
  if (!row->variant[variantIndex & 3]) return "missing_exact_variant";
  const uint32_t bank = target >> 16;
  if (bank != 0x7E && bank != 0x7F) return "compiled_entry_available_check_policy";
  const RamRoutineGuard *g = find_guard(target);
  if (!g) return "ram_guard_missing";
  return live_hash(nullptr, *g, false) == g->hash ? "compiled_entry_available_check_policy"
                                                  : "ram_guard_mismatch";
}

void cpu_dispatch_found_totals(uint64_t *outHits, uint64_t *outMisses) {
  if (outHits) *outHits = g_dispatch_found1;
  if (outMisses) *outMisses = g_dispatch_found0;
}

int cpu_dispatch_log_count() {
  return 0;
}
int cpu_dispatch_log_at(int, void *) {
  return 0;
}
void CpuDispatchLogDumpJson(FILE *f) {
  fprintf(f, "  \"dispatch_log\": {\"disabled\":true,\"total\":0,\"shown\":0,\"events\":[]},\n");
}

void cpu_select_program(const DispatchEntry *rows, uint32_t count, const RamRoutineGuard *g,
                        uint32_t guardCount) {
  s_program_dispatch = rows;
  s_program_dispatch_count = count;
  s_program_guards = g;
  s_program_guard_count = guardCount;
}

const DispatchEntry *cpu_select_interpreted_program() {
  cpu_select_program(s_empty_table, 0, nullptr, 0);
  return s_empty_table;
}

int cpu_aot_rom_mapping_matches(uint32_t addr24, uint32_t romOffset, uint32_t len) {
  Cart *cart = g_vexal ? g_vexal->cart : nullptr;
  if (len < 1 || len > 4 || !cart || !cart->rom) return 0;
  if (uint64_t(romOffset) + len > cart->romSize) return 0;
  const uint32_t bank = (addr24 >> 16) & 0xFF, addr = addr24 & 0xFFFF;
  for (uint32_t i = 0; i < len; i++) {
    if (cart_getRomPtr(cart, bank, (addr + i) & 0xFFFF) != cart->rom + romOffset + i) return 0;
  }
  return 1;
}

// ---- Program modules --------------------------------------------------------

int vexal_program_module_register(ProgramModule *module) {
  if (!module || !module->id || !module->id[0]) {
    fprintf(stderr, "[program-module] refusing a module with no id\n");
    return 0;
  }
  if (vexal_program_module_find(module->id)) {
    fprintf(stderr,
            "[program-module] duplicate module id '%s' -- two generated trees claim the same "
            "identity; the second is ignored\n",
            module->id);
    return 0;
  }
  if (s_module_count >= kProgramModuleCapacity) {
    fprintf(stderr, "[program-module] registry full (%u); module '%s' dropped\n",
            kProgramModuleCapacity, module->id);
    return 0;
  }
  s_modules[s_module_count++] = module;
  return 1;
}

uint32_t vexal_program_module_count() {
  return s_module_count;
}

ProgramModule *vexal_program_module_at(uint32_t index) {
  return index < s_module_count ? s_modules[index] : nullptr;
}

ProgramModule *vexal_program_module_find(const char *id) {
  if (!id) return nullptr;
  for (uint32_t i = 0; i < s_module_count; i++)
    if (strcmp(s_modules[i]->id, id) == 0) return s_modules[i];
  return nullptr;
}

int vexal_program_module_rom_matches(const ProgramModule *module, const uint8_t *image,
                                     uint32_t size) {
  if (!module || !image || !size) return 0;
  if (module->romSize != 0 && module->romSize != size) return 0;
  uint8_t digest[32];
  sha256_compute(image, size, digest);
  return memcmp(digest, module->romSha256, 32) == 0 ? 1 : 0;
}

void vexal_program_module_select(ProgramModule *module) {
  s_active = module;
  if (module) {
    cpu_select_program(module->dispatch, module->dispatchCount, module->guards, module->guardCount);
  } else {
    cpu_select_program(nullptr, 0, nullptr, 0);
  }
}

ProgramModule *vexal_program_module_active() {
  return s_active;
}

void vexal_program_module_truncate(uint32_t keep) {
  if (keep < s_module_count) s_module_count = keep;
  for (uint32_t i = s_module_count; i < kProgramModuleCapacity; i++) s_modules[i] = nullptr;
  if (s_active && !vexal_program_module_find(s_active->id)) vexal_program_module_select(nullptr);
}
