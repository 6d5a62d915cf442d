// CX4 record, main-CPU windows, state transfer and counters.
#include <cstdlib>
#include <cstring>

#include "hw/coproc_clock.h"
#include "hw/cx4_core.h"

namespace {

void power_on(Cx4 *c) {
  memset(c->programCache, 0, sizeof c->programCache);
  memset(c->ram, 0, sizeof c->ram);
  memset(&c->r, 0, sizeof c->r);
  memset(&c->io, 0, sizeof c->io);
  memset(c->stack, 0, sizeof c->stack);
  c->io.halt = 1;
  c->io.romConfig = 1;
  c->io.romWait = 3;
  c->io.ramWait = 3;
  c->irqPending = 0;
  c->syncMaster = 0;
  c->budget = 0;
  c->clockRemainder = 0;
  c->inSync = 0;
}

bool owns_bus(const Cx4 *c) {
  return c->io.cacheLoadRequest || c->io.dmaRequest || c->io.busEnable;
}

uint8_t status(const Cx4 *c) {
  uint8_t s = uint8_t((c->io.suspendEnable ? 0x01 : 0) | (c->r.i ? 0x02 : 0));
  if (owns_bus(c)) {
    s |= 0xC0;
  } else if (!c->io.halt) {
    s |= 0x40;
  }
  return s;
}

void set_byte(uint32_t &reg, int byte, uint8_t value, uint32_t mask) {
  reg = (reg & ~(0xFFu << (8 * byte))) | (uint32_t(value) << (8 * byte));
  reg &= mask;
}

void start_program(Cx4 *c) {
  c->io.halt = 0;
  c->r.pc = c->io.pcRegister;
  c->r.pb = c->io.programBank;
  c->runRing[c->runCount % kCx4RunRing] = {c->runCount, c->io.programBank, c->io.pcRegister,
                                           c->io.cacheBase};
  c->runCount++;
}

bool in_ram_window(uint32_t a) {
  return (a >= 0x6000 && a < 0x6C00) || (a >= 0x7000 && a < 0x7C00);
}

bool in_reg_window(uint32_t a) {
  return (a >= 0x6C00 && a < 0x7000) || (a >= 0x7C00 && a < 0x8000);
}

}  // namespace

uint8_t cx4_reg_read(Cx4 *c, uint32_t o) {
  if (o >= 0x340 && o <= 0x342) return uint8_t(c->io.dmaSource >> (8 * (o - 0x340)));
  if (o == 0x343 || o == 0x344) return uint8_t(c->io.dmaLength >> (8 * (o - 0x343)));
  if (o >= 0x345 && o <= 0x347) return uint8_t(c->io.dmaTarget >> (8 * (o - 0x345)));
  if (o >= 0x349 && o <= 0x34B) return uint8_t(c->io.cacheBase >> (8 * (o - 0x349)));
  if (o >= 0x353 && o <= 0x35F) return (o == 0x358 || o == 0x35A) ? 0 : status(c);
  if (o >= 0x360 && o <= 0x37F) return c->io.vector[o & 0x1F];
  if ((o >= 0x380 && o <= 0x3AF) || (o >= 0x3C0 && o <= 0x3EF)) {
    const uint32_t k = o & 0x3F;
    return uint8_t(c->r.gpr[k / 3] >> (8 * (k % 3)));
  }
  switch (o) {
    case 0x348:
      return c->io.cachePage;
    case 0x34C:
      return uint8_t(c->io.pageLock[1] << 1 | c->io.pageLock[0]);
    case 0x34D:
      return uint8_t(c->io.programBank);
    case 0x34E:
      return uint8_t(c->io.programBank >> 8);
    case 0x34F:
      return c->io.pcRegister;
    case 0x350:
      return uint8_t(c->io.romWait << 4 | c->io.ramWait);
    case 0x351:
      return c->io.irqDisable;
    case 0x352:
      return c->io.romConfig;
    default:
      return 0;
  }
}

void cx4_reg_write(Cx4 *c, uint32_t o, uint8_t v) {
  if (o >= 0x340 && o <= 0x342) return set_byte(c->io.dmaSource, int(o - 0x340), v, 0xFFFFFF);
  if (o == 0x343 || o == 0x344) {
    uint32_t length = c->io.dmaLength;
    set_byte(length, int(o - 0x343), v, 0xFFFF);
    c->io.dmaLength = uint16_t(length);
    return;
  }
  if (o >= 0x345 && o <= 0x347) {
    set_byte(c->io.dmaTarget, int(o - 0x345), v, 0xFFFFFF);
    if (o == 0x347 && c->io.halt) c->io.dmaRequest = 1;
    return;
  }
  if (o >= 0x349 && o <= 0x34B) return set_byte(c->io.cacheBase, int(o - 0x349), v, 0xFFFFFF);
  if (o >= 0x355 && o <= 0x35C) {
    c->io.suspendEnable = 1;
    c->io.suspendDuration = uint8_t((o - 0x355) * 32);
    return;
  }
  if (o >= 0x360 && o <= 0x37F) {
    c->io.vector[o & 0x1F] = v;
    return;
  }
  if ((o >= 0x380 && o <= 0x3AF) || (o >= 0x3C0 && o <= 0x3EF)) {
    const uint32_t k = o & 0x3F;
    return set_byte(c->r.gpr[k / 3], int(k % 3), v, 0xFFFFFF);
  }
  switch (o) {
    case 0x348:
      c->io.cachePage = v & 1;
      if (c->io.halt) c->io.cacheLoadRequest = 1;
      break;
    case 0x34C:
      c->io.pageLock[0] = v & 1;
      c->io.pageLock[1] = (v >> 1) & 1;
      break;
    case 0x34D:
      c->io.programBank = uint16_t((c->io.programBank & 0x7F00) | v);
      break;
    case 0x34E:
      c->io.programBank = uint16_t((c->io.programBank & 0x00FF) | (v & 0x7F) << 8);
      break;
    case 0x34F:
      c->io.pcRegister = v;
      if (c->io.halt) start_program(c);
      break;
    case 0x350:
      c->io.ramWait = v & 7;
      c->io.romWait = (v >> 4) & 7;
      break;
    case 0x351:
      c->io.irqDisable = v & 1;
      if (c->io.irqDisable) {
        c->r.i = 0;
        c->irqPending = 0;
      }
      break;
    case 0x352:
      c->io.romConfig = v & 1;
      break;
    case 0x353:
      c->io.lock = 0;
      c->io.halt = 1;
      break;
    case 0x35D:
      c->io.suspendEnable = 0;
      break;
    case 0x35E:
      // The CPU's acknowledge: the interrupt line follows I, so it drops too.
      c->r.i = 0;
      c->irqPending = 0;
      break;
    default:
      break;
  }
}

void cx4_halt(Cx4 *c) {
  c->io.halt = 1;
  if (!c->io.irqDisable) {
    c->r.i = 1;
    c->irqPending = 1;
  }
}

Cx4 *cx4_create(uint8_t *rom, uint32_t romSize, uint8_t *sram, uint32_t sramSize) {
  Cx4 *c = static_cast<Cx4 *>(calloc(1, sizeof(Cx4)));
  if (!c) return nullptr;
  c->rom = rom;
  c->romSize = rom ? romSize : 0;
  c->sram = sram;
  c->sramSize = sram ? sramSize : 0;
  power_on(c);
  return c;
}

void cx4_destroy(Cx4 *cx4) {
  free(cx4);
}

void cx4_reset(Cx4 *cx4) {
  if (cx4) power_on(cx4);
}

uint8_t cx4_read(Cx4 *cx4, uint16_t address) {
  if (!cx4) return 0;
  if (in_ram_window(address)) return cx4->ram[address & 0xFFF];
  if (in_reg_window(address)) return cx4_reg_read(cx4, address & 0x3FF);
  return 0;
}

void cx4_write(Cx4 *cx4, uint16_t address, uint8_t value) {
  if (!cx4) return;
  if (in_ram_window(address)) {
    cx4->ram[address & 0xFFF] = value;
  } else if (in_reg_window(address)) {
    cx4_reg_write(cx4, address & 0x3FF, value);
  }
}

uint8_t *cx4_ram_ptr(Cx4 *cx4, uint32_t address) {
  if (!cx4 || !in_ram_window(address)) return nullptr;
  return cx4->ram + (address & 0xFFF);
}

int cx4_owns_bus(Cx4 *cx4) {
  return cx4 && owns_bus(cx4) ? 1 : 0;
}

uint8_t cx4_read_vector_override(Cx4 *cx4, uint16_t address) {
  if (!cx4) return 0;
  const uint32_t offset = address & 0x3F;
  if (offset < 0x20) return cx4_reg_read(cx4, 0x340 + offset);
  return cx4->io.vector[offset & 0x1F];
}

uint8_t cx4_irq_pending(Cx4 *cx4) {
  return cx4 ? cx4->irqPending : 0;
}

void cx4_irq_acknowledge(Cx4 *cx4) {
  if (cx4) cx4->irqPending = 0;
}

uint8_t cx4_locked(Cx4 *cx4) {
  return cx4 ? cx4->io.lock : 0;
}

int cx4_firmware_loaded(Cx4 *cx4) {
  return cx4 ? int(cx4->dataRomReady) : 0;
}

void cx4_saveload(Cx4 *cx4, SaveLoadInfo *info) {
  if (!cx4 || !info) return;
  sl_transfer(info, cx4->programCache, sizeof cx4->programCache);
  sl_transfer(info, cx4->ram, sizeof cx4->ram);
  sl_transfer(info, &cx4->r, sizeof cx4->r);
  sl_transfer(info, &cx4->io, sizeof cx4->io);
  sl_transfer(info, cx4->stack, sizeof cx4->stack);
  sl_fields(info, cx4->irqPending, cx4->budget, cx4->clockRemainder);
  // What a run can leave: a sync ends with the budget at or below zero, a debt
  // of at most one instruction's cycles, and a remainder below its divisor. A
  // damaged state outside that would make the chip run or stall for seconds.
  if (cx4->budget > 0 || cx4->budget < -int64_t(kCx4Hz)) cx4->budget = 0;
  cx4->clockRemainder %= uint32_t(kCoprocMasterHz);
}

void cx4_saveload_clock(Cx4 *cx4, SaveLoadInfo *info) {
  if (cx4 && info) sl_field(info, cx4->syncMaster);
}

uint32_t cx4_run_ring_count(Cx4 *cx4) {
  return cx4 ? cx4->runCount : 0;
}

uint32_t cx4_run_ring_copy(Cx4 *cx4, Cx4RunEntry *out, uint32_t max) {
  if (!cx4 || !out || max == 0) return 0;
  uint32_t n = max < kCx4RunRing ? max : kCx4RunRing;
  if (n > cx4->runCount) n = cx4->runCount;
  for (uint32_t j = 0; j < n; j++) out[j] = cx4->runRing[(cx4->runCount - n + j) % kCx4RunRing];
  return n;
}

uint64_t cx4_instructions_executed(Cx4 *cx4) {
  return cx4 ? cx4->instructionsExecuted : 0;
}

uint32_t cx4_rdrom_hits(Cx4 *cx4) {
  return cx4 ? cx4->rdromHits : 0;
}

uint32_t cx4_rdrom_block_hits(Cx4 *cx4, uint32_t quarter) {
  return cx4 && quarter < 4 ? cx4->rdromBlockHits[quarter] : 0;
}

uint32_t cx4_rdrom_distinct(Cx4 *cx4) {
  if (!cx4) return 0;
  uint32_t n = 0;
  for (uint8_t b : cx4->rdromSeen) n += uint32_t(__builtin_popcount(b));
  return n;
}

void cx4_rdrom_index_range(Cx4 *cx4, uint32_t *min, uint32_t *max) {
  const bool any = cx4 && cx4->rdromAny;
  if (min) *min = any ? cx4->rdromMin : 0;
  if (max) *max = any ? cx4->rdromMax : 0;
}
