// Console bus, B bus and the CPU-side registers: multiply/divide, timers,
// NMI/IRQ flags, the WRAM port, joypads and the general-DMA trigger.
#include "runtime/vexal_bus.h"

#include <cstdio>
#include <cstdlib>

#include "host/audio_lock.h"
#include "host/audio_trace.h"
#include "hw/apu.h"
#include "hw/coproc.h"
#include "hw/ppu.h"
#include "runtime/apu_bridge.h"
#include "runtime/cart.h"
#include "runtime/dma.h"
#include "runtime/joypad.h"
#include "runtime/vexal.h"

uint8_t g_vididudurav_last_hdmaen = 0;

static VexalBBusObserver s_bbus_observer = nullptr;
void vexal_set_bbus_observer(VexalBBusObserver fn) {
  s_bbus_observer = fn;
}

// Trace entry points of the picture unit's write log and raster recorder and of
// the picture/DMA trace, which those units do not expose yet. They receive the
// $420B/$420C events here once they do.
static void pending_ppu_wlog_note_reg(uint16_t, uint8_t) {}
static void pending_ppu_raster_record(uint16_t, uint16_t, uint8_t) {}
static void pending_ppudma_record_dma(int, const DmaChannel &) {}

static bool reg_trace_on() {
  static const bool on = [] {
    const char *v = getenv("VIDIDUDURAV_REG_TRACE");
    return v && v[0] && v[0] != '0';
  }();
  return on;
}

static void wram_log(uint32_t offset, uint8_t value, const char *source) {
  if (VexalWramWriteLogHook hook = vexal_get_wram_write_log_hook()) hook(offset, value, source);
}

// ---- B bus ----

static uint8_t apu_port_read(VexalConsole *console, uint8_t reg) {
  RtlApuLockGuard lock;
  rtl_sync_apu_to_cpu_locked();
  const uint8_t port = reg & 3;
  uint8_t value = console->apu ? console->apu->outPorts[port] : 0;
  value = rtl_apu_port_observers_read(uint16_t(0x2100 | reg), value);
  audio_trace_on_cpu_port_read(port, value);
  return value;
}

uint8_t vexal_readBBus(VexalConsole *console, uint8_t reg) {
  uint8_t value = 0;
  if (reg < 0x40) {
    value = ppu_read(g_ppu, reg);
  } else if (reg < 0x80) {
    value = apu_port_read(console, reg);
  } else if (reg == 0x80) {
    value = console->wram[console->wramPortAddress];
    console->wramPortAddress = (console->wramPortAddress + 1) & 0x1FFFF;
  }
  if (s_bbus_observer) s_bbus_observer(reg, value, false);
  return value;
}

void vexal_writeBBus(VexalConsole *console, uint8_t reg, uint8_t value) {
  if (s_bbus_observer) s_bbus_observer(reg, value, true);
  if (reg < 0x40) {
    ppu_write(g_ppu, reg, value);
  } else if (reg < 0x80) {
    RtlApuWrite(uint16_t(0x2100 | reg), value);
  } else if (reg == 0x80) {
    const uint32_t addr = console->wramPortAddress;
    console->wram[addr] = value;
    wram_log(addr, value, "wmdata");
    console->wramPortAddress = (addr + 1) & 0x1FFFF;
  } else if (reg == 0x81) {
    console->wramPortAddress = (console->wramPortAddress & 0x1FF00) | value;
  } else if (reg == 0x82) {
    console->wramPortAddress = (console->wramPortAddress & 0x100FF) | uint32_t(value) << 8;
  } else if (reg == 0x83) {
    console->wramPortAddress = (console->wramPortAddress & 0x0FFFF) | uint32_t(value & 1) << 16;
  }
}

void vexal_writePpuPort(uint8_t reg, uint8_t value) {
  if (s_bbus_observer) s_bbus_observer(reg, value, true);
  ppu_write(g_ppu, reg, value);
}

// ---- Full bus ----

uint8_t vexal_read(VexalConsole *console, uint32_t addr24) {
  const uint32_t bank = (addr24 >> 16) & 0xFF, address = addr24 & 0xFFFF;
  if (bank == 0x7E || bank == 0x7F) return console->wram[addr24 & 0x1FFFF];
  if (bank & 0x40) return cart_read(console->cart, bank, address);
  if (address < 0x2000) return console->wram[address];
  if (address >= 0x2100 && address <= 0x21FF) return vexal_readBBus(console, uint8_t(address));
  if (address == 0x4016 || address == 0x4017) return joypad_read_port(console, address - 0x4016);
  if (address >= 0x4200 && address <= 0x421F) return vexal_readReg(console, uint16_t(address));
  if (address >= 0x4300 && address <= 0x437F) return dma_read(console->dma, uint16_t(address));
  return cart_read(console->cart, bank, address);
}

void vexal_write(VexalConsole *console, uint32_t addr24, uint8_t value) {
  const uint32_t bank = (addr24 >> 16) & 0xFF, address = addr24 & 0xFFFF;
  if (bank == 0x7E || bank == 0x7F) {
    console->wram[addr24 & 0x1FFFF] = value;
    wram_log(addr24 & 0x1FFFF, value, "vexal_write");
  } else if (!(bank & 0x40)) {
    if (address < 0x2000) {
      console->wram[address] = value;
      wram_log(address, value, "vexal_write_mirror");
    } else if (address >= 0x2100 && address <= 0x21FF) {
      vexal_writeBBus(console, uint8_t(address), value);
    } else if ((address >= 0x4200 && address <= 0x421F) || address == 0x4016) {
      vexal_writeReg(console, uint16_t(address), value);
    } else if (address >= 0x4300 && address <= 0x437F) {
      dma_write(console->dma, uint16_t(address), value);
      Cart *cart = console->cart;
      if (cart && cart->type == kCartSdd1 && cart->sdd1) {
        sdd1_dma_channel_write(cart->sdd1, uint16_t(address), value);
      }
    }
  }
  cart_write(console->cart, bank, address, value);
}

// ---- CPU-side registers ----

// The beam step of a $4212 poll: a game busy-waiting on HVBJOY must see time
// pass while the CPU's clock stands still. Runs neither HDMA nor the timer
// interrupt and leaves the master-clock anchor where it is.
static void hvbjoy_poll_step(VexalConsole *c, uint32_t clocks) {
  uint32_t h = c->hPos, v = c->vPos;
  while (clocks) {
    if (v == kVblankLine && h == 0 && c->autoJoyEnabled) {
      c->autoJoyBusy = 4224;
      joypad_auto_read(c);
    }
    const uint32_t chunk = clocks < kMasterClocksPerLine - h ? clocks : kMasterClocksPerLine - h;
    c->autoJoyBusy = c->autoJoyBusy > chunk ? uint16_t(c->autoJoyBusy - chunk) : 0;
    h += chunk;
    clocks -= chunk;
    if (h == kMasterClocksPerLine) {
      h = 0;
      v++;
      if (v == kVblankLine) {
        c->vblankNmiFlag = 1;
        ppu_rasterFieldBoundary();
      } else if (v == kLinesPerFrame) {
        c->vblankNmiFlag = 0;
        c->irqFiredThisFrame = 0;
        v = 0;
      }
    }
  }
  c->hPos = uint16_t(h);
  c->vPos = uint16_t(v);
  c->inVblank = v > 224;
}

uint8_t vexal_readReg(VexalConsole *console, uint16_t addr) {
  switch (addr) {
    case 0x4016:
    case 0x4017:
      return joypad_read_port(console, addr - 0x4016u);
    case 0x4210: {
      const uint8_t value = console->vblankNmiFlag ? 0x82 : uint8_t(console->nmiFlag * 0x80 + 2);
      console->nmiFlag = 0;
      console->vblankNmiFlag = 0;
      return value;
    }
    case 0x4211: {
      const uint8_t value = uint8_t(console->irqFlag * 0x80);
      console->irqFlag = 0;
      return value;
    }
    case 0x4212:
      if (!g_interp_apu_driving) hvbjoy_poll_step(console, 64);
      return uint8_t((console->autoJoyBusy ? 0x01 : 0) | (console->hPos >= 1024 ? 0x40 : 0) |
                     ((console->inVblank || console->vPos > 224) ? 0x80 : 0));
    case 0x4213:
      return joypad_read_iobit();
    case 0x4214:
      return uint8_t(console->divResult);
    case 0x4215:
      return uint8_t(console->divResult >> 8);
    case 0x4216:
      return uint8_t(console->mulResult);
    case 0x4217:
      return uint8_t(console->mulResult >> 8);
    default:
      if (addr >= 0x4218 && addr <= 0x421F) return joypad_auto_read_reg_addr(console, addr);
      return 0;
  }
}

static void general_dma(VexalConsole *console, uint8_t value) {
  Dma *dma = console->dma;
  static int s_trig_writes = 0;
  if (value && reg_trace_on() && s_trig_writes < 30) {
    s_trig_writes++;
    for (int n = 0; n < 8; n++) {
      if (!(value & (1u << n))) continue;
      const DmaChannel &c = dma->channel[n];
      fprintf(stderr, "[DMA_TRIG] ch%d bAdr=$%02X src=%02X:%04X size=$%04X\n", n, c.bAdr, c.aBank,
              c.aAdr, c.size);
    }
  }
  uint64_t cost = 12;
  for (int n = 0; n < 8; n++) {
    if (!(value & (1u << n))) continue;
    pending_ppudma_record_dma(n, dma->channel[n]);
    const uint64_t count = dma->channel[n].size ? dma->channel[n].size : 65536u;
    cost += 8 * (count + 1);
  }
  if (VexalMasterClockChargeHook charge = vexal_get_master_clock_charge_hook()) {
    charge(console, cost);
  } else {
    vexal_advance_master_cycles(console, cost);
  }
  dma_startDma(dma, value, 0);
  while (dma_cycle(dma)) {
  }
}

void vexal_writeReg(VexalConsole *console, uint16_t addr, uint8_t value) {
  switch (addr) {
    case 0x4016:
      joypad_write_strobe(console, value);
      break;
    case 0x4200: {
      console->autoJoyEnabled = value & 1;
      if (!(value & 1)) console->autoJoyBusy = 0;
      console->hIrqEnabled = (value >> 4) & 1;
      console->vIrqEnabled = (value >> 5) & 1;
      static int s_lines = 0;
      if (reg_trace_on() && s_lines < 20) {
        s_lines++;
        fprintf(stderr, "[CPU_W] $4200=$%02X (NMI=%d IRQ_h=%d IRQ_v=%d AJR=%d)\n", value,
                (value >> 7) & 1, (value >> 4) & 1, (value >> 5) & 1, value & 1);
      }
      console->nmiEnabled = (value >> 7) & 1;
      if (!console->hIrqEnabled && !console->vIrqEnabled) console->irqFlag = 0;
      break;
    }
    case 0x4201: {
      const uint8_t bit7 = (value >> 7) & 1;
      if (console->wrioLatchBit && !bit7) vexal_readBBus(console, 0x37);  // latch H/V counters
      console->wrioLatchBit = bit7;
      joypad_write_iobit(console, value);
      break;
    }
    case 0x4202:
      console->mulA = value;
      break;
    case 0x4203:
      console->mulResult = uint16_t(console->mulA * value);
      break;
    case 0x4204:
      console->divA = uint16_t((console->divA & 0xFF00) | value);
      break;
    case 0x4205:
      console->divA = uint16_t((console->divA & 0x00FF) | value << 8);
      break;
    case 0x4206:
      if (value) {
        console->divResult = uint16_t(console->divA / value);
        console->mulResult = uint16_t(console->divA % value);
      } else {
        console->divResult = 0xFFFF;
        console->mulResult = console->divA;
      }
      break;
    case 0x4207:
      console->hTimer = uint16_t((console->hTimer & 0x100) | value);
      break;
    case 0x4208:
      console->hTimer = uint16_t((console->hTimer & 0xFF) | (value & 1) << 8);
      break;
    case 0x4209:
      console->vTimer = uint16_t((console->vTimer & 0x100) | value);
      if (console->vIrqEnabled && console->vPos <= 224 && console->vTimer < console->vPos) {
        console->vtimeBehindCount++;
        console->vtimeBehindKey = uint32_t(console->vPos) << 16 | console->vTimer;
      }
      break;
    case 0x420A:
      console->vTimer = uint16_t((console->vTimer & 0xFF) | (value & 1) << 8);
      break;
    case 0x420B:
      general_dma(console, value);
      break;
    case 0x420C:
      g_vididudurav_last_hdmaen = value;
      pending_ppu_wlog_note_reg(0x420C, value);
      pending_ppu_raster_record(0x420C, console->vPos, value);
      dma_startDma(console->dma, value, 1);
      break;
    default:
      break;
  }
}
