// CX4 execution: the chip's bus, bus transfers, the program cache, DMA, the
// instruction set and the synchronisation with the master clock.
#include <cstdio>

#include "hw/coproc_clock.h"
#include "hw/cx4_core.h"

namespace {

constexpr uint32_t kMask24 = 0xFFFFFF;
constexpr uint64_t kMasterHz = kCoprocMasterHz;
constexpr uint64_t kChipHz = kCx4Hz;

enum class Region { Rom, GameRam, Other };

Region region_of(uint32_t x) {
  const uint32_t bank = (x >> 16) & 0xFF, addr = x & 0xFFFF;
  if (bank >= 0xC0) return Region::Rom;
  if (!(bank & 0x40) && addr >= 0x8000) return Region::Rom;
  if (bank >= 0x70 && bank <= 0x77 && addr < 0x8000) return Region::GameRam;
  return Region::Other;
}

uint32_t rom_offset(const Cx4 *c, uint32_t x) {
  return (((x >> 16) & 0x3F) * 0x8000 + (x & 0x7FFF)) % c->romSize;
}

uint32_t sram_offset(const Cx4 *c, uint32_t x) {
  return (((x >> 16) & 7) * 0x8000 + (x & 0x7FFF)) % c->sramSize;
}

// Internal RAM index as the instructions address it: $C00-$FFF fold onto $800-$BFF.
uint32_t ram_index(uint32_t value) {
  const uint32_t i = value & 0xFFF;
  return i >= 0xC00 ? i - 0x400 : i;
}

uint32_t sign24(uint32_t v) {
  return (v & 0x800000) ? v | 0xFF000000u : v;
}

void set_nz(Cx4 *c, uint32_t result) {
  c->r.n = (result >> 23) & 1;
  c->r.z = (result & kMask24) == 0;
}

// x - y with the subtracting forms' flags; returns the 24-bit difference.
uint32_t sub_flags(Cx4 *c, uint32_t x, uint32_t y) {
  const int64_t d = int64_t(x) - int64_t(y);
  const uint32_t r = uint32_t(d) & kMask24;
  set_nz(c, r);
  c->r.cy = d >= 0;
  c->r.v = ((~(x ^ y) & (x ^ uint32_t(d))) >> 23) & 1;
  return r;
}

uint32_t add_flags(Cx4 *c, uint32_t x, uint32_t y) {
  const uint32_t d = x + y;
  const uint32_t r = d & kMask24;
  set_nz(c, r);
  c->r.cy = d > kMask24;
  c->r.v = ((~(x ^ y) & (d ^ y)) >> 23) & 1;
  return r;
}

// step(n) without a bus transfer in flight is only the budget.
inline void step(Cx4 *c, uint32_t n) {
  if (c->io.busEnable) {
    cx4_step(c, n);
  } else {
    c->budget -= n;
  }
}

// The register file as the instructions see it.
uint32_t reg_read(Cx4 *c, uint32_t r) {
  static const uint32_t kConstants[16] = {
      0x000000, 0xFFFFFF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFFFF00, 0x800000, 0x7FFFFF,
      0x008000, 0x007FFF, 0xFF7FFF, 0xFFFF7F, 0x010000, 0xFEFFFF, 0x000100, 0x00FEFF};
  if (r >= 0x60) return c->r.gpr[r & 0xF];
  if (r >= 0x50) return kConstants[r & 0xF];
  switch (r) {
    case 0x01:
      return uint32_t(c->r.mul >> 24) & kMask24;
    case 0x02:
      return uint32_t(c->r.mul) & kMask24;
    case 0x03:
      return c->r.mdr;
    case 0x08:
      return c->r.romBuffer;
    case 0x0C:
      return c->r.ramBuffer;
    case 0x13:
      return c->r.mar;
    case 0x1C:
      return c->r.dpr;
    case 0x20:
      return c->r.pc;
    case 0x28:
      return c->r.p;
    case 0x2E:
    case 0x2F:
      c->io.busEnable = 1;
      c->io.busReading = 1;
      c->io.busWriting = 0;
      c->io.busPending = uint8_t((r == 0x2E ? c->io.romWait : c->io.ramWait) + 1);
      c->io.busAddress = c->r.mar;
      return 0;
    default:
      return 0;
  }
}

void reg_write(Cx4 *c, uint32_t r, uint32_t v) {
  v &= kMask24;
  if (r >= 0x60) {
    c->r.gpr[r & 0xF] = v;
    return;
  }
  switch (r) {
    case 0x01:
      c->r.mul = (c->r.mul & 0xFFFFFF) | uint64_t(v) << 24;
      break;
    case 0x02:
      c->r.mul = (c->r.mul & 0xFFFFFF000000ull) | v;
      break;
    case 0x03:
      c->r.mdr = v;
      break;
    case 0x08:
      c->r.romBuffer = v;
      break;
    case 0x0C:
      c->r.ramBuffer = v;
      break;
    case 0x13:
      c->r.mar = v;
      break;
    case 0x1C:
      c->r.dpr = v;
      break;
    case 0x20:
      c->r.pc = uint8_t(v);
      break;
    case 0x28:
      c->r.p = uint16_t(v & 0x7FFF);
      break;
    case 0x2E:
    case 0x2F:
      c->io.busEnable = 1;
      c->io.busReading = 0;
      c->io.busWriting = 1;
      c->io.busPending = uint8_t((r == 0x2E ? c->io.romWait : c->io.ramWait) + 1);
      c->io.busAddress = c->r.mar;
      break;
    default:
      break;
  }
}

void rdrom(Cx4 *c, uint32_t value) {
  const uint32_t i = value & 0x3FF;
  c->rdromHits++;
  c->rdromSeen[i >> 3] = uint8_t(c->rdromSeen[i >> 3] | 1u << (i & 7));
  c->rdromBlockHits[i >> 8]++;
  if (!c->rdromAny) {
    c->rdromAny = 1;
    c->rdromMin = c->rdromMax = i;
  } else {
    if (i < c->rdromMin) c->rdromMin = i;
    if (i > c->rdromMax) c->rdromMax = i;
  }
  if (!c->dataRomReady && !c->rdromWarned) {
    c->rdromWarned = 1;
    fprintf(stderr,
            "[cx4] RDROM executed before the HG51B S169 data ROM was initialized —\n"
            "[cx4] every result derived from it will be wrong (reading zeros).\n"
            "[cx4] Call cx4_load_firmware() during cartridge initialization.\n");
  }
  c->r.romBuffer = c->dataRom[i];
}

void jump(Cx4 *c, uint16_t w) {
  if (w & 0x200) c->r.pb = c->r.p;
  c->r.pc = uint8_t(w);
  step(c, 2);
}

bool condition(const Cx4 *c, uint32_t group) {
  switch (group & 3) {  // Z, CY, N, V in the order of the groups
    case 3:
      return c->r.z;
    case 0:
      return c->r.cy;
    case 1:
      return c->r.n;
    default:
      return c->r.v;
  }
}

void call(Cx4 *c, uint16_t w) {
  for (int k = 7; k > 0; k--) c->stack[k] = c->stack[k - 1];
  c->stack[0] = (uint32_t(c->r.pb) << 8 | c->r.pc) & 0x7FFFFF;
  jump(c, w);
}

// PC advance of a fetch: past the last word of page 0 continues on page 1 at
// bank P; past page 1 halts.
void advance_pc(Cx4 *c) {
  c->r.pc = uint8_t(c->r.pc + 1);
  if (c->r.pc != 0) return;
  if (c->io.cachePage == 1) {
    cx4_halt(c);
    return;
  }
  c->io.cachePage = 1;
  if (c->io.pageLock[1]) {
    cx4_halt(c);
    return;
  }
  c->r.pb = c->r.p;
  if (!cx4_load_cache(c)) cx4_halt(c);
}

uint32_t shift_amount(Cx4 *c, uint16_t w, bool fromRegister) {
  return fromRegister ? reg_read(c, w & 0x7F) & 31 : w & 31;
}

void execute(Cx4 *c, uint16_t w) {
  const uint32_t g = w >> 10;
  const uint32_t imm = w & 0xFF;
  const uint32_t r = w & 0x7F;
  const uint32_t sel = (w >> 8) & 3;
  static const uint32_t kShift[4] = {0, 1, 8, 16};
  const uint32_t as = (c->r.a << kShift[sel]) & kMask24;
  switch (g) {
    case 0x02:
      jump(c, w);
      break;
    case 0x03:
    case 0x04:
    case 0x05:
    case 0x06:
      if (condition(c, g)) jump(c, w);
      break;
    case 0x07:
      if (c->io.busEnable) step(c, c->io.busPending);
      break;
    case 0x09: {
      static const uint8_t Cx4Regs::*const kFlag[4] = {&Cx4Regs::v, &Cx4Regs::cy, &Cx4Regs::z,
                                                       &Cx4Regs::n};
      if (c->r.*kFlag[sel] == (w & 1)) {
        advance_pc(c);
        step(c, 1);
      }
      break;
    }
    case 0x0A:
      call(c, w);
      break;
    case 0x0B:
    case 0x0C:
    case 0x0D:
    case 0x0E:
      if (condition(c, g)) call(c, w);
      break;
    case 0x0F:
      c->r.pc = uint8_t(c->stack[0]);
      c->r.pb = uint16_t((c->stack[0] >> 8) & 0x7FFF);
      for (int k = 0; k < 7; k++) c->stack[k] = c->stack[k + 1];
      c->stack[7] = 0;
      step(c, 2);
      break;
    case 0x10:
      c->r.mar = (c->r.mar + 1) & kMask24;
      break;
    case 0x12:
      sub_flags(c, reg_read(c, r), as);
      break;
    case 0x13:
      sub_flags(c, imm, as);
      break;
    case 0x14:
      sub_flags(c, as, reg_read(c, r));
      break;
    case 0x15:
      sub_flags(c, as, imm);
      break;
    case 0x16:
      if (sel == 1 || sel == 2) {
        const uint32_t bits = sel == 1 ? 8 : 16;
        const uint32_t m = 1u << (bits - 1);
        const uint32_t low = c->r.a & ((1u << bits) - 1);
        c->r.a = ((low ^ m) - m) & kMask24;
        set_nz(c, c->r.a);
      }
      break;
    case 0x18:
      switch (sel) {
        case 0:
          c->r.a = reg_read(c, r);
          break;
        case 1:
          c->r.mdr = reg_read(c, r);
          break;
        case 2:
          c->r.mar = reg_read(c, r);
          break;
        default:
          c->r.p = uint16_t(c->r.gpr[w & 0xF] & 0x7FFF);
          break;
      }
      break;
    case 0x19:
      switch (sel) {
        case 0:
          c->r.a = imm;
          break;
        case 1:
          c->r.mdr = imm;
          break;
        case 2:
          c->r.mar = imm;
          break;
        default:
          c->r.p = uint16_t(imm);
          break;
      }
      break;
    case 0x1A:
    case 0x1B:
      if (sel != 3) {
        const uint32_t index = ram_index(g == 0x1A ? c->r.a : c->r.dpr + imm);
        const uint32_t shift = 8 * sel;
        c->r.ramBuffer = (c->r.ramBuffer & ~(0xFFu << shift)) | uint32_t(c->ram[index]) << shift;
      }
      break;
    case 0x1C:
      rdrom(c, c->r.a);
      break;
    case 0x1D:
      rdrom(c, w);
      break;
    case 0x1F:
      if (sel == 0) c->r.p = uint16_t((c->r.p & 0x7F00) | imm);
      if (sel == 1) c->r.p = uint16_t((c->r.p & 0x00FF) | (w & 0x7F) << 8);
      break;
    case 0x20:
      c->r.a = add_flags(c, reg_read(c, r), as);
      break;
    case 0x21:
      c->r.a = add_flags(c, imm, as);
      break;
    case 0x22:
      c->r.a = sub_flags(c, reg_read(c, r), as);
      break;
    case 0x23:
      c->r.a = sub_flags(c, imm, as);
      break;
    case 0x24:
      c->r.a = sub_flags(c, as, reg_read(c, r));
      break;
    case 0x25:
      c->r.a = sub_flags(c, as, imm);
      break;
    case 0x26:
    case 0x27: {
      const int64_t x = int32_t(sign24(c->r.a));
      const int64_t y = g == 0x26 ? int64_t(int32_t(sign24(reg_read(c, r)))) : int64_t(imm);
      c->r.mul = uint64_t(x * y) & 0xFFFFFFFFFFFFull;
      break;
    }
    case 0x28:
    case 0x29:
      c->r.a = ~(as ^ (g == 0x28 ? reg_read(c, r) : imm)) & kMask24;
      set_nz(c, c->r.a);
      break;
    case 0x2A:
    case 0x2B:
      c->r.a = (as ^ (g == 0x2A ? reg_read(c, r) : imm)) & kMask24;
      set_nz(c, c->r.a);
      break;
    case 0x2C:
      c->r.a = as & reg_read(c, r);
      set_nz(c, c->r.a);
      break;
    case 0x2D:
      c->r.a = as & imm;
      c->r.n = 0;
      c->r.z = c->r.a == 0;
      break;
    case 0x2E:
    case 0x2F:
      c->r.a = (as | (g == 0x2E ? reg_read(c, r) : imm)) & kMask24;
      set_nz(c, c->r.a);
      break;
    case 0x30:
    case 0x31: {
      uint32_t n = shift_amount(c, w, g == 0x30);
      if (n >= 25) n = 0;
      c->r.a >>= n;
      set_nz(c, c->r.a);
      break;
    }
    case 0x32:
    case 0x33: {
      const uint32_t n = shift_amount(c, w, g == 0x32);
      if (n == 24) {
        c->r.a = (c->r.a & 0x800000) ? kMask24 : 0;
      } else if (n < 24) {
        c->r.a = uint32_t(int32_t(sign24(c->r.a)) >> n) & kMask24;
      }
      set_nz(c, c->r.a);
      break;
    }
    case 0x34:
    case 0x35: {
      const uint32_t n = shift_amount(c, w, g == 0x34);
      if (n > 0 && n < 24) c->r.a = ((c->r.a >> n) | (c->r.a << (24 - n))) & kMask24;
      set_nz(c, c->r.a);
      break;
    }
    case 0x36:
    case 0x37: {
      const uint32_t n = shift_amount(c, w, g == 0x36);
      if (n < 25) c->r.a = (c->r.a << n) & kMask24;
      set_nz(c, c->r.a);
      break;
    }
    case 0x38:
      if (sel == 0) reg_write(c, r, c->r.a);
      if (sel == 1) reg_write(c, r, c->r.mdr);
      break;
    case 0x3A:
    case 0x3B:
      if (sel != 3) {
        const uint32_t index = ram_index(g == 0x3A ? c->r.a : c->r.dpr + imm);
        c->ram[index] = uint8_t(c->r.ramBuffer >> (8 * sel));
      }
      break;
    case 0x3C: {
      const uint32_t t = c->r.a;
      c->r.a = c->r.gpr[w & 0xF];
      c->r.gpr[w & 0xF] = t;
      break;
    }
    case 0x3E:
      c->r.a = c->r.ramBuffer = c->r.dpr = 0;
      c->r.p = 0;
      break;
    case 0x3F:
      cx4_halt(c);
      break;
    default:
      break;  // the groups that do nothing
  }
}

bool running_plain(const Cx4 *c) {
  return !(c->io.lock | c->io.suspendEnable | c->io.cacheLoadRequest | c->io.dmaRequest |
           c->io.halt);
}

bool nothing_to_do(const Cx4 *c) {
  return !c->io.cacheLoadRequest && !c->io.dmaRequest && c->io.busPending == 0 && c->io.halt &&
         !c->io.lock && !c->io.suspendEnable;
}

}  // namespace

void cx4_step(Cx4 *c, uint32_t n) {
  c->budget -= n;
  if (!c->io.busEnable) return;
  if (c->io.busPending > n) {
    c->io.busPending = uint8_t(c->io.busPending - n);
    return;
  }
  if (c->io.busReading) {
    c->r.mdr = cx4_bus_read(c, c->io.busAddress);
  } else if (c->io.busWriting) {
    cx4_bus_write(c, c->io.busAddress, uint8_t(c->r.mdr));
  }
  c->io.busEnable = c->io.busReading = c->io.busWriting = 0;
  c->io.busPending = 0;
}

uint8_t cx4_bus_read(Cx4 *c, uint32_t x) {
  x &= kMask24;
  switch (region_of(x)) {
    case Region::Rom:
      return c->romSize ? c->rom[rom_offset(c, x)] : 0;
    case Region::GameRam:
      return c->sramSize ? c->sram[sram_offset(c, x)] : 0;
    case Region::Other:
      break;
  }
  const uint32_t bank = x >> 16, addr = x & 0xFFFF;
  if (bank & 0x40) return 0;
  if ((addr >= 0x6000 && addr < 0x6C00) || (addr >= 0x7000 && addr < 0x7C00)) {
    return c->ram[addr & 0xFFF];
  }
  if (addr >= 0x6000 && addr < 0x8000) return cx4_reg_read(c, addr & 0x3FF);
  return 0;
}

void cx4_bus_write(Cx4 *c, uint32_t x, uint8_t value) {
  x &= kMask24;
  switch (region_of(x)) {
    case Region::Rom:
      return;
    case Region::GameRam:
      if (c->sramSize) c->sram[sram_offset(c, x)] = value;
      return;
    case Region::Other:
      break;
  }
  const uint32_t bank = x >> 16, addr = x & 0xFFFF;
  if (bank & 0x40) return;
  if ((addr >= 0x6000 && addr < 0x6C00) || (addr >= 0x7000 && addr < 0x7C00)) {
    c->ram[addr & 0xFFF] = value;
  } else if (addr >= 0x6000 && addr < 0x8000) {
    cx4_reg_write(c, addr & 0x3FF, value);
  }
}

uint32_t cx4_bus_wait(const Cx4 *c, uint32_t x) {
  switch (region_of(x & kMask24)) {
    case Region::Rom:
      return 1u + c->io.romWait;
    case Region::GameRam:
      return 1u + c->io.ramWait;
    default:
      return 1;
  }
}

bool cx4_load_cache(Cx4 *c) {
  c->io.cacheLoadRequest = 0;
  const uint32_t address = (uint32_t(c->r.pb) * 512 + c->io.cacheBase) & kMask24;
  uint8_t page = c->io.cachePage & 1;
  if (c->io.cacheAddress[page] == address) return true;
  page ^= 1;
  c->io.cachePage = page;
  if (c->io.cacheAddress[page] == address) return true;
  if (c->io.pageLock[page]) {
    page ^= 1;
    c->io.cachePage = page;
    if (c->io.pageLock[page]) return false;
  }
  c->io.cacheAddress[page] = address;
  for (uint32_t k = 0; k < 256; k++) {
    const uint32_t lo = (address + 2 * k) & kMask24, hi = (lo + 1) & kMask24;
    step(c, cx4_bus_wait(c, lo));
    const uint8_t low = cx4_bus_read(c, lo);
    step(c, cx4_bus_wait(c, hi));
    c->programCache[page][k] = uint16_t(low | cx4_bus_read(c, hi) << 8);
  }
  return true;
}

void cx4_run_dma(Cx4 *c) {
  for (uint32_t i = 0; i < c->io.dmaLength; i++) {
    const uint32_t s = (c->io.dmaSource + i) & kMask24, d = (c->io.dmaTarget + i) & kMask24;
    const Region rs = region_of(s), rd = region_of(d);
    if (rs == rd && rs != Region::Other) {
      c->io.lock = 1;
      return;
    }
    step(c, cx4_bus_wait(c, s));
    const uint8_t v = cx4_bus_read(c, s);
    step(c, cx4_bus_wait(c, d));
    cx4_bus_write(c, d, v);
  }
  c->io.dmaRequest = 0;
}

void cx4_execute_one(Cx4 *c) {
  const uint32_t address = (uint32_t(c->r.pb) * 512 + c->io.cacheBase) & kMask24;
  if (c->io.cacheAddress[c->io.cachePage & 1] != address && !cx4_load_cache(c)) {
    cx4_halt(c);
    return;
  }
  const uint16_t word = c->programCache[c->io.cachePage & 1][c->r.pc];
  advance_pc(c);
  step(c, 1);
  c->instructionsExecuted++;
  execute(c, word);
}

void cx4_sync(Cx4 *cx4, uint64_t masterClock) {
  Cx4 *c = cx4;
  if (!c || c->inSync) return;
  uint64_t cycles;
  if (!coproc_advance_to<kChipHz, kMasterHz>(c->syncMaster, masterClock, c->clockRemainder, cycles))
    return;
  c->budget += int64_t(cycles);
  if (c->budget <= 0) return;
  if (nothing_to_do(c)) {
    c->budget = 0;
    return;
  }
  c->inSync = 1;
  uint64_t guard = uint64_t(c->budget) + 4096;
  while (c->budget > 0 && guard > 0) {
    guard--;
    if (c->io.lock) {
      step(c, 1);
    } else if (c->io.suspendEnable) {
      if (c->io.suspendDuration == 0) {
        step(c, 1);
      } else {
        step(c, c->io.suspendDuration);
        c->io.suspendEnable = 0;
      }
    } else if (c->io.cacheLoadRequest) {
      cx4_load_cache(c);
    } else if (c->io.dmaRequest) {
      cx4_run_dma(c);
    } else if (c->io.halt) {
      // Idle cycles change nothing once no transfer is left to finish.
      if (!c->io.busEnable) {
        c->budget = 0;
        break;
      }
      step(c, 1);
    } else {
      // Instructions back to back while nothing else asks to be served.
      cx4_execute_one(c);
      while (c->budget > 0 && guard > 0 && running_plain(c)) {
        guard--;
        cx4_execute_one(c);
      }
    }
  }
  if (c->budget > 0) {
    static int s_guard_reports = 0;
    if (s_guard_reports++ == 0)
      fprintf(stderr, "[cx4] sync guard tripped — DSP is not converging\n");
    c->budget = 0;
  }
  c->inSync = 0;
}
