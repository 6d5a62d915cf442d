// SA-1 processor, memory maps, registers, interrupts, timer and its running
// against the master clock. The data units started by the registers live in
// sa1_units.cpp.
#include "hw/sa1.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "hw/coproc_state.h"
#include "interp/interp816.h"
#include "interp/tier2_capture.h"
#include "runtime/savestate.h"

static_assert(std::endian::native == std::endian::little,
              "the register block is saved as a little-endian memory image");

namespace {

constexpr uint32_t kLineClocks = 1364;
constexpr uint32_t kFrameLines = 262;
constexpr uint32_t kLinearLineClocks = 2048;
constexpr uint32_t kLinearLines = 512;

bool in_range(uint32_t v, uint32_t lo, uint32_t hi) {
  return v >= lo && v <= hi;
}

uint8_t byte_of(uint16_t word, uint16_t address) {
  return uint8_t((address & 1) ? word >> 8 : word);
}

void set_low(uint16_t &word, uint8_t v) {
  word = uint16_t((word & 0xFF00) | v);
}
void set_high(uint16_t &word, uint8_t v) {
  word = uint16_t((word & 0x00FF) | (v << 8));
}

// The main CPU is itself on the ROM bus: the SA-1 waits a cycle for it.
bool main_cpu_on_rom(const Sa1 *s) {
  return s->mainCpuOnRom != 0;
}

void note_main_cpu_bus(Sa1 *s, uint32_t busAddress) {
  s->cpuBusAddress = busAddress & 0xFFFFFF;
  const uint32_t bank = s->cpuBusAddress >> 16, address = s->cpuBusAddress & 0xFFFF;
  s->mainCpuOnRom = ((!(bank & 0x40) && (address & 0x8000)) || bank >= 0xC0) ? 1 : 0;
}

// Recomputes the per-bank ROM offsets after the bank registers changed.
void update_rom_map(Sa1 *s) {
  const Sa1Regs &r = s->regs;
  for (uint32_t bank = 0; bank < 256; bank++) {
    int32_t offset = -1;
    if (!(bank & 0x40)) {
      const uint32_t block = ((bank & 0x80) ? 2 : 0) + ((bank & 0x20) ? 1 : 0);
      const uint32_t high = r.romBankInForce[block] ? uint32_t(r.romBank[block] & 7) : block;
      offset = int32_t(high << 20 | (bank & 0x1F) << 15);
    } else if (bank >= 0xC0) {
      const uint32_t block = (bank - 0xC0) >> 4;
      offset = int32_t(uint32_t(r.romBank[block] & 7) << 20 | ((bank - 0xC0) & 0x0F) << 16);
    }
    s->romBankOffset[bank] = offset;
  }
}

// ---- Timer ----

// Advances the H/V timer by n master clocks and raises the timer IRQ flag on a
// compare match. Works a line at a time; once the flag is up (or no compare is
// enabled, or a whole frame passed without a match) the rest is arithmetic.
// With stopAtRaise it returns right after the clock that raised the flag;
// otherwise it returns n.
uint64_t timer_advance(Sa1 *s, uint64_t n, bool stopAtRaise) {
  Sa1Regs &r = s->regs;
  const uint32_t lineClocks = r.timerLinear ? kLinearLineClocks : kLineClocks;
  const uint32_t lines = r.timerLinear ? kLinearLines : kFrameLines;
  const uint32_t hTarget = uint32_t(r.hCompare) * 4;
  uint64_t done = 0;
  uint32_t wraps = 0;
  while (done < n) {
    if (r.timerIrqFlag || !(r.hCompareEnable || r.vCompareEnable) || wraps > lines) {
      const uint64_t h = s->hCounter >= lineClocks ? lineClocks - 1 : s->hCounter;
      const uint64_t total = h + (n - done);
      s->hCounter = uint32_t(total % lineClocks);
      s->vCounter = uint16_t((s->vCounter + total / lineClocks) % lines);
      return n;
    }
    const uint32_t h = s->hCounter;
    const uint64_t toWrap = h >= lineClocks ? 1 : lineClocks - h;
    const uint64_t k = std::min<uint64_t>(n - done, toWrap - 1);  // ticks inside the line
    if (r.hCompareEnable && hTarget > h && hTarget <= h + k &&
        (!r.vCompareEnable || s->vCounter == r.vCompare)) {
      done += hTarget - h;
      s->hCounter = hTarget;
      r.timerIrqFlag = 1;
      if (stopAtRaise) return done;
      continue;
    }
    s->hCounter = uint32_t(h + k);
    done += k;
    if (done == n) break;
    s->hCounter = 0;
    s->vCounter = uint16_t((s->vCounter + 1) % lines);
    done++;
    wraps++;
    const bool hit = r.hCompareEnable
                         ? hTarget == 0 && (!r.vCompareEnable || s->vCounter == r.vCompare)
                         : (r.vCompareEnable && s->vCounter == r.vCompare);
    if (hit) {
      r.timerIrqFlag = 1;
      if (stopAtRaise) return done;
    }
  }
  return done;
}

// ---- BW-RAM and the bitmap view ----

uint8_t bitmap_read(Sa1 *s, uint32_t index) {
  if (!s->bwram || !s->bwramSize) return s->openBus;
  if (s->regs.bitmap2bpp) {
    const uint8_t b = s->bwram[sa1_reduce(index >> 2, s->bwramSize)];
    return uint8_t((b >> ((index & 3) * 2)) & 3);
  }
  const uint8_t b = s->bwram[sa1_reduce(index >> 1, s->bwramSize)];
  return uint8_t((b >> ((index & 1) * 4)) & 15);
}

}  // namespace

uint8_t sa1_bwram_read(Sa1 *s, uint32_t offset) {
  if (!s->bwram || !s->bwramSize) return s->openBus;
  return s->bwram[sa1_reduce(offset, s->bwramSize)];
}

void sa1_bwram_write(Sa1 *s, uint32_t offset, uint8_t value) {
  if (!s->bwram || !s->bwramSize) return;
  const Sa1Regs &r = s->regs;
  if (!r.cpuBwramWriteEnable && !r.sa1BwramWriteEnable &&
      (offset & 0x3FFFF) < (256u << r.bwramProtectSize)) {
    return;
  }
  s->bwram[sa1_reduce(offset, s->bwramSize)] = value;
}

namespace {

void bitmap_write(Sa1 *s, uint32_t index, uint8_t value) {
  if (!s->bwram || !s->bwramSize) return;
  uint32_t offset, shift, mask;
  if (s->regs.bitmap2bpp) {
    offset = index >> 2;
    shift = (index & 3) * 2;
    mask = 3;
  } else {
    offset = index >> 1;
    shift = (index & 1) * 4;
    mask = 15;
  }
  const uint8_t old = s->bwram[sa1_reduce(offset, s->bwramSize)];
  sa1_bwram_write(s, offset, uint8_t((old & ~(mask << shift)) | ((value & mask) << shift)));
}

}  // namespace

// ---- ROM view ----

int64_t sa1_rom_offset(const Sa1 *s, uint8_t bank, uint16_t address) {
  const int32_t base = s->romBankOffset[bank];
  if (base < 0 || !s->romSize) return -1;
  uint32_t offset;
  if (!(bank & 0x40)) {
    if (!(address & 0x8000)) return -1;
    offset = uint32_t(base) + (address & 0x7FFF);
  } else {
    offset = uint32_t(base) + address;
  }
  return sa1_reduce(offset, s->romSize);
}

uint8_t sa1_rom_read(Sa1 *s, uint8_t bank, uint16_t address, uint8_t openBus) {
  if ((bank & 0x7F) == 0) {
    if ((address == 0xFFEA || address == 0xFFEB) && s->regs.cpuNmiVectorSwap)
      return byte_of(s->regs.cpuNmiVector, address);
    if ((address == 0xFFEE || address == 0xFFEF) && s->regs.cpuIrqVectorSwap)
      return byte_of(s->regs.cpuIrqVector, address);
  }
  const int64_t offset = sa1_rom_offset(s, bank, address);
  return offset < 0 ? openBus : s->rom[offset];
}

// ---- Registers ----

namespace {

uint8_t sa1_register_read(Sa1 *s, uint16_t address) {
  Sa1Regs &r = s->regs;
  switch (address) {
    case 0x2301:
      return uint8_t((r.messageToSa1 & 15) | r.sa1NmiFlag << 4 | r.dmaIrqFlag << 5 |
                     r.timerIrqFlag << 6 | r.sa1IrqFromCpuFlag << 7);
    case 0x2302:
      r.hLatch = uint16_t(s->hCounter >> 2);
      r.vLatch = s->vCounter;
      return uint8_t(r.hLatch);
    case 0x2303:
      return uint8_t(r.hLatch >> 8);
    case 0x2304:
      return uint8_t(r.vLatch);
    case 0x2305:
      return uint8_t(r.vLatch >> 8);
    case 0x2306:
    case 0x2307:
    case 0x2308:
    case 0x2309:
    case 0x230A:
      return uint8_t(r.mathResult >> (8 * (address - 0x2306)));
    case 0x230B:
      return uint8_t(r.mathOverflow ? 0x80 : 0);
    case 0x230C:
      return uint8_t(sa1_vbr_window(s));
    case 0x230D: {
      const uint8_t v = uint8_t(sa1_vbr_window(s) >> 8);
      if (r.vbrAutoAdvance) sa1_vbr_advance(s);
      return v;
    }
    default:
      return 0xFF;
  }
}

// $2231-$2237, written by either processor.
void io_write_shared(Sa1 *s, uint16_t address, uint8_t v) {
  Sa1Regs &r = s->regs;
  switch (address) {
    case 0x2231: {
      const uint8_t depth = v & 3;
      const uint8_t tiles = (v >> 2) & 7;
      r.convDepth = depth == 3 ? 2 : depth;
      r.convTilesField = tiles > 5 ? 5 : tiles;
      r.ctl2231Bit7 = v >> 7;
      if (v & 0x80) s->convType1Active = 0;
      break;
    }
    case 0x2232:
      r.dmaSourceAddress = (r.dmaSourceAddress & 0xFFFF00) | v;
      break;
    case 0x2233:
      r.dmaSourceAddress = (r.dmaSourceAddress & 0xFF00FF) | uint32_t(v) << 8;
      break;
    case 0x2234:
      r.dmaSourceAddress = (r.dmaSourceAddress & 0x00FFFF) | uint32_t(v) << 16;
      break;
    case 0x2235:
      r.dmaDestAddress = (r.dmaDestAddress & 0xFFFF00) | v;
      break;
    case 0x2236:
      r.dmaDestAddress = (r.dmaDestAddress & 0xFF00FF) | uint32_t(v) << 8;
      if (r.dmaEnable) {
        if (r.charConversion && r.convType1) {
          s->convType1Active = 1;
          r.convIrqFlag = 1;
        } else if (!r.charConversion && !r.dmaToBwram) {
          sa1_dma_normal(s);
        }
      }
      break;
    case 0x2237:
      r.dmaDestAddress = (r.dmaDestAddress & 0x00FFFF) | uint32_t(v) << 16;
      if (r.dmaEnable && !r.charConversion && r.dmaToBwram) sa1_dma_normal(s);
      break;
    default:
      break;
  }
}

void sa1_register_write(Sa1 *s, uint16_t address, uint8_t v) {
  Sa1Regs &r = s->regs;
  if (in_range(address, 0x2231, 0x2237)) {
    io_write_shared(s, address, v);
    return;
  }
  if (in_range(address, 0x2240, 0x224F)) {
    r.bitmapFile[address - 0x2240] = v;
    if ((address == 0x2247 || address == 0x224F) && r.dmaEnable && r.charConversion &&
        !r.convType1) {
      sa1_conv_type2_row(s);
    }
    return;
  }
  switch (address) {
    case 0x2209:
      r.messageToCpu = v & 15;
      r.cpuNmiVectorSwap = (v >> 4) & 1;
      r.cpuIrqVectorSwap = (v >> 6) & 1;
      r.ctl2209Bit7 = v >> 7;
      if (v & 0x80) r.cpuIrqFlag = 1;
      break;
    case 0x220A:
      r.sa1IrqFromCpuEnable = v >> 7;
      r.timerIrqEnable = (v >> 6) & 1;
      r.dmaIrqEnable = (v >> 5) & 1;
      r.sa1NmiEnable = (v >> 4) & 1;
      break;
    case 0x220B:
      if (v & 0x10) {
        r.sa1NmiFlag = 0;
        s->nmiLine = 0;
      }
      if (v & 0x20) r.dmaIrqFlag = 0;
      if (v & 0x40) r.timerIrqFlag = 0;
      if (v & 0x80) r.sa1IrqFromCpuFlag = 0;
      break;
    case 0x220C:
      set_low(r.cpuNmiVector, v);
      break;
    case 0x220D:
      set_high(r.cpuNmiVector, v);
      break;
    case 0x220E:
      set_low(r.cpuIrqVector, v);
      break;
    case 0x220F:
      set_high(r.cpuIrqVector, v);
      break;
    case 0x2210:
      r.hCompareEnable = v & 1;
      r.vCompareEnable = (v >> 1) & 1;
      r.timerLinear = v >> 7;
      break;
    case 0x2211:
      s->hCounter = 0;
      s->vCounter = 0;
      break;
    case 0x2212:
      set_low(r.hCompare, v);
      break;
    case 0x2213:
      set_high(r.hCompare, v);
      break;
    case 0x2214:
      set_low(r.vCompare, v);
      break;
    case 0x2215:
      set_high(r.vCompare, v);
      break;
    case 0x2225:
      r.sa1BitmapWindow = v >> 7;
      r.sa1BwramBlock = v & 0x7F;
      break;
    case 0x2227:
      r.sa1BwramWriteEnable = v >> 7;
      break;
    case 0x222A:
      r.sa1IramWriteEnable = v;
      break;
    case 0x2230:
      r.dmaEnable = v >> 7;
      r.dmaCtlBit6 = (v >> 6) & 1;
      r.charConversion = (v >> 5) & 1;
      r.convType1 = (v >> 4) & 1;
      r.dmaToBwram = (v >> 2) & 1;
      r.dmaSource = v & 3;
      if (!(v & 0x80)) s->convRow = 0;
      break;
    case 0x2238:
      r.dmaCount = uint16_t((r.dmaCount & 0xFF00) | v);
      break;
    case 0x2239:
      r.dmaCount = uint16_t((r.dmaCount & 0x00FF) | v << 8);
      break;
    case 0x223F:
      r.bitmap2bpp = v >> 7;
      break;
    case 0x2250:
      r.mathDivide = v & 1;
      r.mathCumulative = (v >> 1) & 1;
      if (v & 2) r.mathResult = 0;
      break;
    case 0x2251:
      set_low(r.mathA, v);
      break;
    case 0x2252:
      set_high(r.mathA, v);
      break;
    case 0x2253:
      set_low(r.mathB, v);
      break;
    case 0x2254:
      set_high(r.mathB, v);
      sa1_math_step(s);
      break;
    case 0x2258:
      r.vbrBits = (v & 15) ? (v & 15) : 16;
      r.vbrAutoAdvance = v >> 7;
      if (!(v & 0x80)) sa1_vbr_advance(s);
      break;
    case 0x2259:
      r.vbrAddress = (r.vbrAddress & 0xFFFF00) | v;
      break;
    case 0x225A:
      r.vbrAddress = (r.vbrAddress & 0xFF00FF) | uint32_t(v) << 8;
      break;
    case 0x225B:
      r.vbrAddress = (r.vbrAddress & 0x00FFFF) | uint32_t(v) << 16;
      r.vbrBitOffset = 0;
      break;
    default:
      break;
  }
}

void release_from_reset(Sa1 *s) {
  Interp816 *c = s->cpu;
  interp816_reset(c);
  c->reg_pc = s->regs.sa1ResetVector;
  c->reg_pb = 0;
  c->reg_db = 0;
  c->waiting = 0;
  c->stopped = 0;
  s->regs.sa1IramWriteEnable = 0;
  s->nmiLine = 0;
}

void cpu_register_write(Sa1 *s, uint16_t address, uint8_t v) {
  Sa1Regs &r = s->regs;
  if (in_range(address, 0x2231, 0x2237)) {
    io_write_shared(s, address, v);
    return;
  }
  if (in_range(address, 0x2220, 0x2223)) {
    r.romBank[address - 0x2220] = v & 7;
    r.romBankInForce[address - 0x2220] = v >> 7;
    update_rom_map(s);
    return;
  }
  switch (address) {
    case 0x2200:
      if (r.sa1HeldInReset && !(v & 0x20)) release_from_reset(s);
      r.messageToSa1 = v & 15;
      r.ctl2200Bit4 = (v >> 4) & 1;
      r.sa1HeldInReset = (v >> 5) & 1;
      r.sa1Waiting = (v >> 6) & 1;
      r.ctl2200Bit7 = v >> 7;
      if (v & 0x80) r.sa1IrqFromCpuFlag = 1;
      if (v & 0x10) r.sa1NmiFlag = 1;
      break;
    case 0x2201:
      r.cpuIrqEnable = v >> 7;
      r.convIrqEnable = (v >> 5) & 1;
      break;
    case 0x2202:
      if (v & 0x20) r.convIrqFlag = 0;
      if (v & 0x80) r.cpuIrqFlag = 0;
      break;
    case 0x2203:
      set_low(r.sa1ResetVector, v);
      break;
    case 0x2204:
      set_high(r.sa1ResetVector, v);
      break;
    case 0x2205:
      set_low(r.sa1NmiVector, v);
      break;
    case 0x2206:
      set_high(r.sa1NmiVector, v);
      break;
    case 0x2207:
      set_low(r.sa1IrqVector, v);
      break;
    case 0x2208:
      set_high(r.sa1IrqVector, v);
      break;
    case 0x2224:
      r.cpuBwramBlock = v & 0x1F;
      break;
    case 0x2226:
      r.cpuBwramWriteEnable = v >> 7;
      break;
    case 0x2228:
      r.bwramProtectSize = v & 15;
      break;
    case 0x2229:
      r.cpuIramWriteEnable = v;
      break;
    default:
      break;
  }
}

uint32_t sa1_window_offset(const Sa1 *s, uint16_t address) {
  return uint32_t(s->regs.sa1BwramBlock) << 13 | (address & 0x1FFF);
}
uint32_t cpu_window_offset(const Sa1 *s, uint16_t address) {
  return uint32_t(s->regs.cpuBwramBlock) << 13 | (address & 0x1FFF);
}

bool is_vector_address(uint16_t address) {
  switch (address) {
    case 0xFFEA:
    case 0xFFEB:
    case 0xFFEE:
    case 0xFFEF:
    case 0xFFFA:
    case 0xFFFB:
    case 0xFFFE:
    case 0xFFFF:
      return true;
    default:
      return false;
  }
}

// ROM view read by the SA-1, with its wait cycle while the main CPU is on ROM.
uint8_t sa1_side_rom_read(Sa1 *s, uint8_t bank, uint16_t address) {
  if (main_cpu_on_rom(s)) s->extraCycles++;
  return sa1_rom_read(s, bank, address, s->openBus);
}

}  // namespace

// ---- SA-1-side bus ----

uint8_t sa1_bus_read(void *user, uint32_t addr24) {
  Sa1 *s = static_cast<Sa1 *>(user);
  const uint8_t bank = uint8_t(addr24 >> 16);
  const uint16_t address = uint16_t(addr24);
  uint8_t v;
  if (s->vectorOverride && bank == 0 && is_vector_address(address)) {
    v = byte_of(s->vectorOverride == 1 ? s->regs.sa1NmiVector : s->regs.sa1IrqVector, address);
  } else if (!(bank & 0x40)) {
    if (sa1_is_iram(address)) {
      v = s->iram[address & 0x7FF];
    } else if (in_range(address, 0x2200, 0x23FF)) {
      v = sa1_register_read(s, address);
    } else if (in_range(address, 0x6000, 0x7FFF)) {
      s->extraCycles++;
      v = s->regs.sa1BitmapWindow ? bitmap_read(s, sa1_window_offset(s, address))
                                  : sa1_bwram_read(s, sa1_window_offset(s, address));
    } else {
      v = sa1_side_rom_read(s, bank, address);
    }
  } else if (bank < 0x60) {
    s->extraCycles++;
    v = sa1_bwram_read(s, uint32_t(bank - 0x40) << 16 | address);
  } else if (bank < 0x70) {
    s->extraCycles++;
    v = bitmap_read(s, uint32_t(bank - 0x60) << 16 | address);
  } else {
    v = sa1_side_rom_read(s, bank, address);
  }
  s->openBus = v;
  return v;
}

void sa1_bus_write(void *user, uint32_t addr24, uint8_t value) {
  Sa1 *s = static_cast<Sa1 *>(user);
  const uint8_t bank = uint8_t(addr24 >> 16);
  const uint16_t address = uint16_t(addr24);
  s->openBus = value;
  if (!(bank & 0x40)) {
    if (sa1_is_iram(address)) {
      if ((s->regs.sa1IramWriteEnable >> ((address >> 8) & 7)) & 1) s->iram[address & 0x7FF] = value;
    } else if (in_range(address, 0x2200, 0x23FF)) {
      sa1_register_write(s, address, value);
    } else if (in_range(address, 0x6000, 0x7FFF)) {
      s->extraCycles++;
      if (s->regs.sa1BitmapWindow) {
        bitmap_write(s, sa1_window_offset(s, address), value);
      } else {
        sa1_bwram_write(s, sa1_window_offset(s, address), value);
      }
    } else if ((address & 0x8000) && main_cpu_on_rom(s)) {
      s->extraCycles++;
    }
  } else if (bank < 0x60) {
    s->extraCycles++;
    sa1_bwram_write(s, uint32_t(bank - 0x40) << 16 | address, value);
  } else if (bank < 0x70) {
    s->extraCycles++;
    bitmap_write(s, uint32_t(bank - 0x60) << 16 | address, value);
  } else if (bank >= 0xC0 && main_cpu_on_rom(s)) {
    s->extraCycles++;
  }
}

// ---- Life cycle ----

Sa1 *sa1_create(uint8_t *rom, uint32_t romSize, uint8_t *sram, uint32_t sramSize) {
  Sa1 *s = static_cast<Sa1 *>(calloc(1, sizeof(Sa1)));
  if (!s) return nullptr;
  s->rom = rom;
  s->romSize = rom ? romSize : 0;
  s->bwram = sram;
  s->bwramSize = sram ? sramSize : 0;
  s->cpu = interp816_init(s, sa1_bus_read, sa1_bus_write);
  if (!s->cpu) {
    free(s);
    return nullptr;
  }
  sa1_reset(s);
  return s;
}

void sa1_destroy(Sa1 *s) {
  if (!s) return;
  interp816_free(s->cpu);
  free(s);
}

void sa1_reset(Sa1 *s) {
  if (!s) return;
  memset(&s->regs, 0, sizeof s->regs);
  memset(s->iram, 0, sizeof s->iram);
  s->hCounter = 0;
  s->vCounter = 0;
  s->convRow = 0;
  s->convType1Active = 0;
  s->vectorOverride = 0;
  s->extraCycles = 0;
  note_main_cpu_bus(s, 0);
  s->time = 0;
  s->instructions = 0;
  s->nmiLine = 0;
  Sa1Regs &r = s->regs;
  for (uint8_t i = 0; i < 4; i++) r.romBank[i] = i;
  update_rom_map(s);
  interp816_reset(s->cpu);
  interp816_set_brk_hook_enabled(s->cpu, false);
  r.sa1HeldInReset = 1;
  r.bwramProtectSize = 15;
  r.vbrBits = 16;
  s->openBus = 0xFF;
}

// ---- Running ----

namespace {

bool watched(const Sa1 *s, uint32_t pc24) {
  for (uint64_t i = 0; i < s->watchedCount; i++) {
    if (s->watched[i] == pc24) return true;
  }
  return false;
}

void notify_observer(Sa1 *s) {
  const Interp816 *c = s->cpu;
  if (!s->observer || c->stopped || c->nmi_wanted) return;
  const bool ordinary = c->waiting ? (c->irq_wanted && c->flag_i) : (c->flag_i || !c->irq_wanted);
  if (!ordinary) return;
  const uint32_t pc24 = uint32_t(c->reg_pb) << 16 | c->reg_pc;
  if (!watched(s, pc24)) return;
  const Sa1ObserverEvent event{pc24, s->time, s->iram, s->bwram, kSa1IramSize, s->bwramSize, c->reg_x};
  s->observer(s->observerUser, &event);
}

// Interrupt lines into the SA-1's processor. The IRQ is a level (it drops when
// its flags are acknowledged); the NMI is taken once per rise.
void raise_requests(Sa1 *s) {
  Interp816 *c = s->cpu;
  const Sa1Regs &r = s->regs;
  const uint8_t nmi = r.sa1NmiEnable && r.sa1NmiFlag;
  if (nmi && !s->nmiLine) c->nmi_wanted = 1;
  s->nmiLine = nmi;
  c->irq_wanted = (r.timerIrqEnable && r.timerIrqFlag) || (r.dmaIrqEnable && r.dmaIrqFlag) ||
                  (r.sa1IrqFromCpuEnable && r.sa1IrqFromCpuFlag);
  if (c->nmi_wanted && !c->stopped) {
    s->vectorOverride = 1;
  } else if (c->irq_wanted && !c->flag_i && !c->stopped) {
    s->vectorOverride = 2;
  }
}

// A processor sleeping in WAI with nothing to wake it: its idle steps (one CPU
// cycle each) are taken in bulk, up to the target or the clock at which the timer
// raises its interrupt.
void idle_in_wai(Sa1 *s, uint64_t end) {
  const uint64_t steps = (end - s->time + 1) / 2;
  uint64_t clocks = timer_advance(s, steps * 2, s->regs.timerIrqEnable != 0);
  if (clocks & 1) clocks += timer_advance(s, 1, false);
  s->time += clocks;
  s->instructions += clocks / 2;
}

void instruction_step(Sa1 *s, uint64_t end) {
  Interp816 *c = s->cpu;
  s->vectorOverride = 0;
  raise_requests(s);
  if (c->waiting && !c->stopped && !c->nmi_wanted && !c->irq_wanted && !g_tier2_capture_active) {
    idle_in_wai(s, end);
    return;
  }
  s->extraCycles = 0;
  notify_observer(s);
  const uint32_t pc24 = uint32_t(c->reg_pb) << 16 | c->reg_pc;
  const int mode = (c->flag_m & 1) << 1 | (c->flag_x & 1);
  const int e = c->flag_e;
  int cycles = interp816_runOpcode(c);
  if (cycles < 1) cycles = 1;
  if (g_tier2_capture_active) tier2_capture_cpu_instruction(1, pc24, mode, e, uint32_t(cycles));
  const uint64_t clocks = 2 * (uint64_t(cycles) + s->extraCycles);
  s->time += clocks;
  timer_advance(s, clocks, false);
  s->instructions++;
  s->vectorOverride = 0;
}

}  // namespace

void sa1_sync(Sa1 *s, uint64_t end) {
  if (!s || s->time >= end) return;
  // The main CPU's current instruction address is shared by every interpreter
  // instance; the SA-1 runs inside one of the main CPU's accesses.
  const uint32_t mainPc = g_interp816_cur_pc;
  while (s->time < end) {
    if (s->regs.sa1HeldInReset || s->regs.sa1Waiting) {
      const uint64_t steps = (end - s->time + 1) / 2;
      s->time += steps * 2;
      timer_advance(s, steps * 2, false);
      break;
    }
    instruction_step(s, end);
  }
  g_interp816_cur_pc = mainPc;
}

// ---- Main-CPU side ----

uint8_t sa1_cpu_read(Sa1 *s, uint8_t bank, uint16_t address, uint8_t openBus) {
  if (!s) return openBus;
  s->openBus = openBus;
  if (!(bank & 0x40)) {
    if (in_range(address, 0x2200, 0x23FF)) {
      if (address != 0x2300) return openBus;
      const Sa1Regs &r = s->regs;
      return uint8_t((r.messageToCpu & 15) | r.cpuNmiVectorSwap << 4 | r.convIrqFlag << 5 |
                     r.cpuIrqVectorSwap << 6 | r.cpuIrqFlag << 7);
    }
    if (in_range(address, 0x3000, 0x37FF)) return s->iram[address & 0x7FF];
    if (in_range(address, 0x6000, 0x7FFF)) {
      const uint32_t d = cpu_window_offset(s, address);
      return s->convType1Active ? sa1_conv_type1_read(s, d, openBus) : sa1_bwram_read(s, d);
    }
  } else if (bank < 0x50) {
    const uint32_t d = uint32_t(bank & 0x0F) << 16 | address;
    return s->convType1Active ? sa1_conv_type1_read(s, d, openBus) : sa1_bwram_read(s, d);
  }
  return sa1_rom_read(s, bank, address, openBus);
}

void sa1_cpu_write(Sa1 *s, uint8_t bank, uint16_t address, uint8_t value) {
  if (!s) return;
  s->openBus = value;
  if (!(bank & 0x40)) {
    if (in_range(address, 0x2200, 0x23FF)) {
      cpu_register_write(s, address, value);
    } else if (in_range(address, 0x3000, 0x37FF)) {
      if ((s->regs.cpuIramWriteEnable >> ((address >> 8) & 7)) & 1) s->iram[address & 0x7FF] = value;
    } else if (in_range(address, 0x6000, 0x7FFF)) {
      sa1_bwram_write(s, cpu_window_offset(s, address), value);
    }
  } else if (bank < 0x50) {
    sa1_bwram_write(s, uint32_t(bank & 0x0F) << 16 | address, value);
  }
}

uint8_t *sa1_cpu_memory_ptr(Sa1 *s, uint8_t bank, uint16_t address) {
  if (!s) return nullptr;
  if (!(bank & 0x40)) {
    if (in_range(address, 0x3000, 0x37FF)) return s->iram + (address & 0x7FF);
    if (in_range(address, 0x6000, 0x7FFF)) {
      if (!s->bwram || !s->bwramSize) return nullptr;
      return s->bwram + sa1_reduce(cpu_window_offset(s, address), s->bwramSize);
    }
    if ((bank & 0x7F) == 0) {
      if ((address == 0xFFEA || address == 0xFFEB) && s->regs.cpuNmiVectorSwap) return nullptr;
      if ((address == 0xFFEE || address == 0xFFEF) && s->regs.cpuIrqVectorSwap) return nullptr;
    }
  } else if (bank < 0x50) {
    if (!s->bwram || !s->bwramSize) return nullptr;
    return s->bwram + sa1_reduce(uint32_t(bank & 0x0F) << 16 | address, s->bwramSize);
  }
  const int64_t offset = sa1_rom_offset(s, bank, address);
  return offset < 0 ? nullptr : s->rom + offset;
}

uint8_t sa1_cpu_irq_pending(Sa1 *s) {
  if (!s) return 0;
  const Sa1Regs &r = s->regs;
  return ((r.cpuIrqFlag && r.cpuIrqEnable) || (r.convIrqFlag && r.convIrqEnable)) ? 1 : 0;
}

void sa1_set_cpu_bus_address(Sa1 *s, uint32_t busAddress) {
  if (s) note_main_cpu_bus(s, busAddress);
}

int sa1_set_observer(Sa1 *s, const uint32_t *addresses, uint64_t count, Sa1ObserverFn callback,
                     void *user) {
  if (!s || count > 4) return 0;
  if (!callback) {
    s->observer = nullptr;
    s->observerUser = nullptr;
    s->watchedCount = 0;
    return 1;
  }
  if (!addresses || count == 0) return 0;
  for (uint64_t i = 0; i < count; i++) {
    if (addresses[i] > 0xFFFFFF) return 0;
  }
  for (uint64_t i = 0; i < count; i++) s->watched[i] = addresses[i];
  s->watchedCount = count;
  s->observer = callback;
  s->observerUser = user;
  return 1;
}

uint64_t sa1_instructions_executed(const Sa1 *s) {
  return s ? s->instructions : 0;
}
uint64_t sa1_master_clock(const Sa1 *s) {
  return s ? s->time : 0;
}
void sa1_shift_clock(Sa1 *s, uint64_t delta) {
  if (s) s->time += delta;
}

// ---- Save states ----

namespace {

// Values read from a state brought into the ranges the code relies on.
void bring_into_range(Sa1 *s) {
  Sa1Regs &r = s->regs;
  for (int i = 0; i < 4; i++) {
    r.romBank[i] &= 7;
    r.romBankInForce[i] &= 1;
  }
  r.cpuBwramBlock &= 0x1F;
  r.sa1BwramBlock &= 0x7F;
  r.bwramProtectSize &= 15;
  r.dmaSource &= 3;
  if (r.convTilesField > 5) r.convTilesField = 5;
  if (r.convDepth > 2) r.convDepth = 2;
  r.dmaSourceAddress &= 0xFFFFFF;
  r.dmaDestAddress &= 0xFFFFFF;
  if (r.vbrBits == 0 || r.vbrBits > 16) r.vbrBits = 16;
  r.vbrBitOffset &= 7;
  r.vbrAddress &= 0xFFFFFF;
  r.reserved7 = r.reserved29 = r.reserved59 = r.reserved89 = 0;
  memset(r.reserved94, 0, sizeof r.reserved94);
  memset(r.reserved122, 0, sizeof r.reserved122);
  s->convRow &= 15;
  s->vCounter %= kLinearLines;
  if (s->vectorOverride > 2) s->vectorOverride = 0;
  note_main_cpu_bus(s, s->cpuBusAddress);
  s->nmiLine = coproc_flag(s->nmiLine);
  update_rom_map(s);
}

}  // namespace

void sa1_saveload(Sa1 *s, SaveLoadInfo *info) {
  if (!s || !info) return;
  static const char kTag[4] = {'S', 'A', '-', '1'};
  if (!coproc_section_tag(
          info, kTag, "[sa1] save state refused: it has no SA-1 section (saved without the chip)"))
    return;
  interp816_saveload(s->cpu, info);
  sl_transfer(info, &s->regs, sizeof s->regs);
  sl_transfer(info, s->iram, sizeof s->iram);
  sl_fields(info, s->time, s->instructions, s->hCounter, s->vCounter, s->convRow,
            s->convType1Active, s->openBus, s->vectorOverride, s->extraCycles, s->cpuBusAddress,
            s->nmiLine);
  bring_into_range(s);
}
