// Register layer: routes the I/O accesses of compiled code and of the
// interpreter to the component that owns the register.
#include "runtime/revoze_hw.h"

#include "host/audio_lock.h"
#include "hw/apu.h"
#include "hw/coproc.h"
#include "hw/msu1.h"
#include "hw/ppu.h"
#include "mods/mod_runtime_c.h"
#include "runtime/apu_bridge.h"
#include "runtime/cart.h"
#include "runtime/cpu_state.h"
#include "runtime/dma.h"
#include "runtime/vexal.h"
#include "runtime/vexal_bus.h"

static Cart *console_cart() {
  return g_vexal ? g_vexal->cart : nullptr;
}

static bool in(uint16_t address, uint16_t lo, uint16_t hi) {
  return address >= lo && address <= hi;
}

static bool sa1_window(const Cart *cart, uint16_t address) {
  return cart && cart->type == kCartSa1 && cart->sa1 &&
         (in(address, 0x2200, 0x23FF) || in(address, 0x3000, 0x37FF));
}

uint8_t ReadRegOpenBus(uint16_t address, uint8_t openBus) {
  VexalConsole *console = g_vexal;
  Cart *cart = console_cart();
  if (sa1_window(cart, address)) {
    cart_sync_coprocessors(cart, g_cpu.master);
    return sa1_cpu_read(cart->sa1, 0, address, openBus);
  }
  if (in(address, 0x2000, 0x2007)) {
    RtlApuLockGuard lock;
    return msu1_enabled() ? msu1_read(address) : openBus;
  }
  if (address == 0x2137) {
    if (console) vexal_sync_master_clock(console, g_cpu.master);
    return vexal_readBBus(console, 0x37);  // the H/V counter latch
  }
  if (in(address, 0x3000, 0x32FF)) {
    if (!cart || cart->type != kCartSuperFx) return openBus;
    cart_sync_coprocessors(cart, g_cpu.master);
    return cart_read(cart, 0, address);
  }
  if (in(address, 0x2100, 0x213F)) return vexal_readBBus(console, uint8_t(address));
  if (!console) return openBus;
  if (in(address, 0x2140, 0x217F)) return vexal_read(console, address);
  if (address == 0x2180) return vexal_readBBus(console, 0x80);
  if (in(address, 0x4016, 0x4017)) return vexal_readReg(console, address);
  if (in(address, 0x4200, 0x421F)) return revoze_read_internal_reg(address, openBus);
  if (in(address, 0x4300, 0x437F)) return dma_read(console->dma, address);
  if (in(address, 0x4800, 0x4807) && cart && cart->type == kCartSdd1) {
    cart_sync_coprocessors(cart, g_cpu.master);
    return cart_read(cart, 0, address);
  }
  return openBus;
}

uint8_t ReadReg(uint16_t address) {
  return ReadRegOpenBus(address, g_cpu.bus);
}

uint16_t ReadRegWord(uint16_t address) {
  if (!in(address, 0x2140, 0x217F)) {
    const uint8_t lo = ReadRegOpenBus(address, g_cpu.bus);
    g_cpu.bus = lo;
    const uint8_t hi = ReadRegOpenBus(uint16_t(address + 1), lo);
    g_cpu.bus = hi;
    return uint16_t(lo | hi << 8);
  }
  uint8_t lo = 0, hi = 0;
  {
    RtlApuLockGuard lock;
    rtl_sync_apu_to_cpu_locked();
    if (Apu *apu = g_vexal ? g_vexal->apu : nullptr) {
      lo = apu->outPorts[address & 3];
      hi = apu->outPorts[(address + 1) & 3];
    }
  }
  lo = rtl_apu_port_observers_read(address, lo);
  hi = rtl_apu_port_observers_read(uint16_t(address + 1), hi);
  g_cpu.bus = hi;
  return uint16_t(lo | hi << 8);
}

void WriteReg(uint16_t address, uint8_t value) {
  VexalConsole *console = g_vexal;
  if (console) vexal_sync_master_clock(console, g_cpu.master);
  Cart *cart = console_cart();
  if (sa1_window(cart, address)) {
    cart_sync_coprocessors(cart, g_cpu.master);
    cart_write(cart, 0, address, value);
  } else if (in(address, 0x2000, 0x2007)) {
    RtlApuLockGuard lock;
    if (msu1_enabled()) msu1_write(address, value);
  } else if (in(address, 0x3000, 0x32FF)) {
    if (cart && cart->type == kCartSuperFx) {
      cart_sync_coprocessors(cart, g_cpu.master);
      cart_write(cart, 0, address, value);
    }
  } else if (in(address, 0x2100, 0x213F)) {
    vexal_writeBBus(console, uint8_t(address), value);
  } else if (in(address, 0x2140, 0x217F)) {
    if (!vexal_mod_runtime_filter_apu_write_c(address, value)) RtlApuWrite(address, value);
  } else if (!console) {
    return;
  } else if (in(address, 0x2180, 0x2183)) {
    vexal_writeBBus(console, uint8_t(address), value);
  } else if (address == 0x4016) {
    // The joypad strobe: without it the serial ports could never be re-latched.
    vexal_writeReg(console, address, value);
  } else if (in(address, 0x4200, 0x421F)) {
    if (address == 0x420C) g_vididudurav_last_hdmaen = value;
    if (address == 0x420D) g_memsel = value & 1;
    revoze_write_internal_reg(address, value);
  } else if (in(address, 0x4300, 0x437F)) {
    dma_write(console->dma, address, value);
  } else if (in(address, 0x4800, 0x4807) && cart && cart->type == kCartSdd1) {
    cart_sync_coprocessors(cart, g_cpu.master);
    cart_write(cart, 0, address, value);
  }
}

void WriteRegWord(uint16_t address, uint16_t value) {
  if (in(address, 0x2140, 0x217F)) {
    // The audio ports take the high byte first, so the SPC700 sees the pair
    // complete once the low port changes.
    WriteReg(uint16_t(address + 1), uint8_t(value >> 8));
    WriteReg(address, uint8_t(value));
    return;
  }
  // Every other word write, $2118 included, is two byte writes: the VRAM data
  // port then applies its address remapping, increment rule and write hooks to
  // each byte exactly as for two STA instructions.
  WriteReg(address, uint8_t(value));
  WriteReg(uint16_t(address + 1), uint8_t(value >> 8));
}
