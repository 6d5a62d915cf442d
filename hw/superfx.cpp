// The GSU record: creation over the cartridge's buffers, reset, running in step
// with the master clock (one GSU clock per master clock), the main CPU's
// register window and its view of ROM and game RAM, the process-wide job log
// and the save-state block.
#include <cstdlib>
#include <cstring>

#include "hw/coproc_state.h"
#include "hw/superfx_internal.h"

namespace {

struct JobLog {
  GsuJobRecord entries[kGsuJobLogSize];
  uint32_t head;  // jobs ever started
  const SuperFx *owner;
};
JobLog g_jobs;

constexpr int kSyncStepLimit = 2000000;
constexpr uint8_t kRomBusTable[16] = {0x00, 0x01, 0x00, 0x01, 0x04, 0x01, 0x00, 0x01,
                                      0x00, 0x01, 0x08, 0x01, 0x00, 0x01, 0x0C, 0x01};

void power_on_fields(SuperFx *g) {
  g->vcr = 4;
  g->prefetch = 0x01;
  g->pixel_cache[0].offset = g->pixel_cache[1].offset = 0xFFFF;
  g->current_pc24 = 0xFFFFFFFFu;
}

void bind(SuperFx *g, uint8_t *rom, uint32_t romSize, uint8_t *ram, uint32_t ramSize) {
  g->rom = rom;
  g->rom_size = rom ? romSize : 0;
  g->rom_mask = g->rom_size ? g->rom_size - 1 : 0;
  g->ram = ram;
  g->ram_size = ram ? ramSize : 0;
  g->ram_mask = g->ram_size ? g->ram_size - 1 : 0;
}

void start_job(SuperFx *g) {
  gsu::job_log_start(g);
  g->sfr |= kGsuSfrG;
  gsu::job_started(g);
}

// A stopped chip only burns 6 clocks a step: the steps left after the first
// (which lands any pending ROM latch or RAM write) are charged at once.
void burn_stopped(SuperFx *g, int stepsLeft) {
  if (g->budget <= 5 || stepsLeft <= 0) return;
  int64_t steps = g->budget / 6;  // ceil((budget - 5) / 6)
  if (steps > stepsLeft) steps = stepsLeft;
  g->budget -= steps * 6;
}

// Values read from a state brought into the ranges the chip relies on: a
// damaged state must not index past the register file or stall the chip for ages.
void bring_into_range(SuperFx *g) {
  g->source_reg &= 15;
  g->dest_reg &= 15;
  g->pbr &= 0x7F;
  g->rombr &= 0x7F;
  g->rambr &= 1;
  g->cbr &= 0xFFF0;
  g->scmr &= 0x3F;
  g->por &= 0x1F;
  g->cfgr &= 0xA0;
  g->clsr &= 1;
  g->bramr &= 1;
  g->irq_line = coproc_flag(g->irq_line);
  const uint32_t wait = gsu::access_time(g);
  if (g->rom_wait > wait) g->rom_wait = wait;
  if (g->ram_wait > wait) g->ram_wait = wait;
  // One sync burns at most 12,000,000 clocks; a real budget is never far beyond.
  constexpr int64_t kMaxBudget = 12000000;
  if (g->budget > kMaxBudget) g->budget = kMaxBudget;
  if (g->budget < -kMaxBudget) g->budget = -kMaxBudget;
}

}  // namespace

namespace gsu {

void job_log_start(SuperFx *g) {
  g_jobs.owner = g;
  GsuJobRecord &e = g_jobs.entries[g_jobs.head % kGsuJobLogSize];
  e.startMaster = g->sync_master;
  e.stopMaster = 0;
  e.pc24 = uint32_t(g->pbr) << 16 | g->r[15].value;
  g_jobs.head++;
}

void job_log_stop(SuperFx *g) {
  if (!g_jobs.head || g_jobs.owner != g) return;
  GsuJobRecord &e = g_jobs.entries[(g_jobs.head - 1) % kGsuJobLogSize];
  if (e.stopMaster) return;
  e.stopMaster = g->sync_master - uint64_t(g->budget > 0 ? g->budget : 0);
}

void job_log_forget(const SuperFx *g) {
  if (g_jobs.owner == g) g_jobs.owner = nullptr;
}

}  // namespace gsu

SuperFx *superfx_create(uint8_t *rom, uint32_t romSize, uint8_t *sram, uint32_t sramSize) {
  SuperFx *g = static_cast<SuperFx *>(calloc(1, sizeof(SuperFx)));
  if (!g) return nullptr;
  bind(g, rom, romSize, sram, sramSize);
  power_on_fields(g);
  return g;
}

void superfx_destroy(SuperFx *g) {
  if (!g) return;
  gsu::free_enhancements(g);
  gsu::job_log_forget(g);
  free(g);
}

void superfx_reset(SuperFx *g) {
  if (!g) return;
  // Everything but the bindings and the enhancement state a reset keeps.
  SuperFx kept = *g;
  memset(g, 0, sizeof *g);
  bind(g, kept.rom, kept.rom_size, kept.ram, kept.ram_size);
  g->hooks = kept.hooks;
  g->hook_count = kept.hook_count;
  g->hook_capacity = kept.hook_capacity;
  g->enhancement_mode = kept.enhancement_mode;
  g->wide_front = kept.wide_front;
  g->wide_front_mask = kept.wide_front_mask;
  g->wide_back = kept.wide_back;
  g->wide_back_mask = kept.wide_back_mask;
  g->wide_snapshot = kept.wide_snapshot;
  g->wide_ram_snapshot = kept.wide_ram_snapshot;
  g->wide_side = kept.wide_side;
  g->presentation = kept.presentation;
  gsu::reset_enhancements(g);
  power_on_fields(g);
}

void superfx_sync(SuperFx *g, uint64_t masterClock) {
  if (!g) return;
  if (masterClock < g->sync_master) {
    g->sync_master = masterClock;
    g->budget = 0;
    return;
  }
  g->budget += int64_t(masterClock - g->sync_master);
  g->sync_master = masterClock;
  if (g->budget <= 5) return;
  for (int i = 0; i < kSyncStepLimit; i++) {
    const bool stopped = !(g->sfr & kGsuSfrG);
    gsu::step(g);
    gsu::service_pending(g);
    if (g->budget <= 5) return;
    if (stopped && !(g->sfr & kGsuSfrG)) {
      burn_stopped(g, kSyncStepLimit - i - 1);
      return;
    }
  }
}

uint8_t superfx_irq_pending(SuperFx *g) {
  return g ? g->irq_line : 0;
}

void superfx_shift_clock(SuperFx *g, uint64_t delta) {
  if (g) g->sync_master += delta;
}

int superfx_is_running(SuperFx *g) {
  return g && (g->sfr & kGsuSfrG) ? 1 : 0;
}

uint8_t superfx_cpu_read_rom(SuperFx *g, uint32_t offset, uint8_t openBus) {
  if (!g) return openBus;
  if ((g->sfr & kGsuSfrG) && (g->scmr & 0x10)) return kRomBusTable[offset & 0x0F];
  return g->rom && g->rom_size ? g->rom[offset & g->rom_mask] : openBus;
}

uint8_t superfx_cpu_read_ram(SuperFx *g, uint32_t offset, uint8_t openBus) {
  if (!g) return openBus;
  if ((g->sfr & kGsuSfrG) && (g->scmr & 0x08)) return openBus;
  return g->ram && g->ram_size ? g->ram[offset & g->ram_mask] : openBus;
}

void superfx_cpu_write_ram(SuperFx *g, uint32_t offset, uint8_t value) {
  if (g && g->ram && g->ram_size) g->ram[offset & g->ram_mask] = value;
}

uint8_t superfx_cpu_read_io(SuperFx *g, uint16_t address) {
  if (!g) return 0;
  const unsigned w = address & 0x3FF;
  if (w < 0x20) {
    const uint16_t v = g->r[w >> 1].value;
    return uint8_t(w & 1 ? v >> 8 : v);
  }
  if (w >= 0x100) return g->cache[(w - 0x100 + g->cbr) & 0x1FF];
  switch (w) {
    case 0x30:
      return uint8_t(g->sfr);
    case 0x31: {
      const uint8_t v = uint8_t(g->sfr >> 8);
      g->sfr &= uint16_t(~kGsuSfrIrq);
      g->irq_line = 0;
      return v;
    }
    case 0x34:
      return g->pbr;
    case 0x36:
      return g->rombr;
    case 0x3B:
      return g->vcr;
    case 0x3C:
      return g->rambr;
    case 0x3E:
      return uint8_t(g->cbr);
    case 0x3F:
      return uint8_t(g->cbr >> 8);
    default:
      return 0;
  }
}

void superfx_cpu_write_io(SuperFx *g, uint16_t address, uint8_t value) {
  if (!g) return;
  const unsigned w = address & 0x3FF;
  if (w < 0x20) {
    GsuRegister &r = g->r[w >> 1];
    r.value =
        w & 1 ? uint16_t((r.value & 0x00FF) | value << 8) : uint16_t((r.value & 0xFF00) | value);
    r.modified = 1;
    if ((w >> 1) == 14) gsu::schedule_rom_latch(g);
    if (w == 0x1F) start_job(g);
    return;
  }
  if (w >= 0x100) {
    const unsigned index = (w - 0x100 + g->cbr) & 0x1FF;
    g->cache[index] = value;
    if ((index & 0x0F) == 0x0F) g->cache_valid[index >> 4] = 1;
    return;
  }
  switch (w) {
    case 0x30: {
      const bool wasRunning = g->sfr & kGsuSfrG;
      g->sfr = uint16_t((g->sfr & 0xFF00) | value);
      if (wasRunning && !(value & kGsuSfrG)) {
        g->cbr = 0;
        gsu::invalidate_cache(g);
      }
      break;
    }
    case 0x31:
      g->sfr = uint16_t((g->sfr & 0x00FF) | value << 8);
      break;
    case 0x33:
      g->bramr = value & 1;
      break;
    case 0x34:
      g->pbr = value & 0x7F;
      gsu::invalidate_cache(g);
      break;
    case 0x37:
      g->cfgr = value & 0xA0;
      break;
    case 0x38:
      g->scbr = value;
      break;
    case 0x39:
      g->clsr = value & 1;
      break;
    case 0x3A:
      g->scmr = value & 0x3F;
      break;
    default:
      break;
  }
}

void superfx_saveload(SuperFx *g, SaveLoadInfo *info) {
  if (!g || !info) return;
  uint8_t *block = reinterpret_cast<uint8_t *>(&g->r[0]);
  uint8_t before[kGsuStateBytes];
  memcpy(before, block, kGsuStateBytes);
  sl_transfer(info, block, kGsuStateBytes);
  if (memcmp(before, block, kGsuStateBytes) == 0) return;
  bring_into_range(g);
  g->current_pc24 =
      (g->sfr & kGsuSfrG) ? (uint32_t(g->pbr) << 16 | uint16_t(g->r[15].value - 1)) : 0xFFFFFFFFu;
  g->redirect_pending = 0;
}

int superfx_job_log(GsuJobRecord *out, int max) {
  if (!out || max <= 0) return 0;
  uint32_t n = g_jobs.head < uint32_t(kGsuJobLogSize) ? g_jobs.head : uint32_t(kGsuJobLogSize);
  if (n > uint32_t(max)) n = uint32_t(max);
  for (uint32_t i = 0; i < n; i++) {
    out[i] = g_jobs.entries[(g_jobs.head - n + i) % kGsuJobLogSize];
  }
  return int(n);
}
