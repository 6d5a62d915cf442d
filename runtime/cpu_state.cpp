// CPU state record and the guest bus: work RAM first (a few comparisons and an
// array access), then I/O registers, then the cartridge by board type.
#include "runtime/cpu_state.h"

#include <cstdio>
#include <cstring>

#include "hw/coproc.h"
#include "interp/interp_bridge.h"
#include "runtime/cart.h"
#include "runtime/common_rtl.h"
#include "runtime/core_env.h"
#include "runtime/revoze_hw.h"
#include "runtime/revoze_stack.h"
#include "runtime/vexal.h"
#include "runtime/wlog.h"

CpuState g_cpu;
uint8_t g_ram[kWramSize];
uint8_t *g_sram = nullptr;
int32_t g_sram_size = 0;
uint8_t *g_rom = nullptr;
uint8_t g_memsel = 0;
uint64_t g_main_cpu_cycles_estimate = 0;
uint64_t g_apu_pace_cycles_estimate = 0;
uint8_t g_fail = 0;
StageWindowStoreHook g_stage_window_store_hook = nullptr;

// What RomPtr hands out when not even an image is loaded: never null.
static uint8_t s_no_rom[4];

void cpu_state_init(CpuState *cpu, uint8_t *wram) {
  *cpu = CpuState{};
  cpu->S = 0x01FF;
  cpu->P = 0x34;
  cpu->m = cpu->x = cpu->e = 1;
  cpu->i = 1;
  cpu->wram = wram;
}

static inline Cart *bus_cart() {
  return g_vexal ? g_vexal->cart : nullptr;
}

static inline void note_bus(uint32_t bank, uint32_t addr) {
  Cart *cart = bus_cart();
  if (cart) cart->cpuBusAddress = (bank << 16) | addr;
}

static inline bool is_io(uint32_t bank, uint32_t addr) {
  return !(bank & 0x40) && addr >= 0x2000 && addr <= 0x5FFF;
}

static inline void count_io(uint32_t addr) {
  g_main_cpu_cycles_estimate += 256;
  if (addr >= 0x2140 && addr <= 0x217F) g_apu_pace_cycles_estimate += 256;
}

// Which cartridge window of a coprocessor board takes the address.
enum class CartWindow { None, Whole, Chip };

static inline CartWindow cart_window(const Cart *cart, uint32_t bank, uint32_t addr) {
  if (!cart) return CartWindow::None;
  switch (cart->type) {
    case kCartSuperFx:
    case kCartSa1:
      return CartWindow::Whole;
    case kCartCx4:
      return (addr >= 0x6000 && addr <= 0x7FFF && !(bank & 0x40)) ? CartWindow::Chip
                                                                  : CartWindow::None;
    case kCartDsp1:
    case kCartDsp1HiRom:
      return (addr >= 0x6000 && addr <= 0x7FFF && !(bank & 0x60)) ? CartWindow::Chip
                                                                  : CartWindow::None;
    default:
      return CartWindow::None;
  }
}

int32_t cpu_sram_offset(uint32_t bank, uint32_t addr) {
  bank &= 0xFF;
  addr &= 0xFFFF;
  Cart *cart = bus_cart();
  if (g_sram_size <= 0 || !g_sram || !cart) return -1;
  const uint32_t mask = uint32_t(g_sram_size) - 1;
  switch (cart->type) {
    case kCartLoRom:
      // Banks $70-$7D and $F0-$FF below $8000 (the cartridge mapping owns this window).
      if (((bank >= 0x70 && bank <= 0x7D) || bank >= 0xF0) && addr < 0x8000)
        return int32_t((((bank & 0x0F) << 15) | addr) & mask);
      return -1;
    case kCartDsp1:
    case kCartDsp1HiRom:
      if (addr >= 0x6000 && addr <= 0x7FFF && (bank & 0x60) == 0x20)
        return int32_t((addr & 0x1FFF) & mask);
      return -1;
    case kCartHiRom:
      if (!(bank & 0x40) && addr >= 0x6000 && addr <= 0x7FFF)
        return int32_t((((bank & 0x3F) << 13) | (addr & 0x1FFF)) & mask);
      return -1;
    default:
      return -1;
  }
}

static inline bool lorom_open_bus_window(const Cart *cart, uint32_t bank, uint32_t addr) {
  return cart && cart->type == kCartLoRom && addr >= 0x6000 && addr <= 0x7FFF && !(bank & 0x40);
}

// ---- ROM pointer ------------------------------------------------------------

static void report_off_rails(uint32_t addr24) {
  static const bool on = core_env_on("VIDIDUDURAV_OFFRAILS_STDERR");
  if (!on) return;
  fprintf(stderr, "[off-rails-romptr] addr=$%06X PB=$%02X DB=$%02X S=$%04X func=%s interp=$%06X\n",
          addr24 & 0xFFFFFF, g_cpu.PB, g_cpu.DB, g_cpu.S,
          g_last_revoze_func ? g_last_revoze_func : "<none>", g_interp_wlog_pc24);
}

static inline uint8_t *rom_fallback() {
  return g_rom ? g_rom : s_no_rom;
}

uint8_t *RomPtr(uint32_t addr24) {
  const uint32_t bank = (addr24 >> 16) & 0xFF, addr = addr24 & 0xFFFF;
  Cart *cart = bus_cart();
  uint8_t *p = nullptr;
  if (cart) {
    if (cart->type == kCartCx4 && addr >= 0x6000 && addr <= 0x7FFF && !(bank & 0x40)) {
      if (uint8_t *ram = cx4_ram_ptr(cart->cx4, addr)) return ram;
    }
    p = cart_getRomPtr(cart, bank, addr);
  }
  if (bank == 0x7E || bank == 0x7F) {
    if (!g_fail) {
      report_off_rails(addr24);
      g_fail = 1;
    }
    return p ? p : rom_fallback();
  }
  if (p) return p;
  if (!g_fail) {
    report_off_rails(addr24);
    g_fail = 1;
  }
  return rom_fallback();
}

uint8_t *VexalRomPtr(uint32_t addr24) {
  return RomPtr(addr24);
}

// ---- Plain-ROM page cache ---------------------------------------------------
// Instruction fetches and table reads hit the same few ROM pages over and over;
// the board decode behind RomPtr runs once per page instead of once per byte.
// A page is plain when every one of its 256 bytes decodes, through the same
// steps read8 takes, to consecutive bytes of the image.

namespace {

constexpr int kRomPageSlots = 512;

struct RomPageCache {
  // What the decode depends on; any change empties the cache.
  const Cart *cart;
  const uint8_t *rom;
  uint32_t romSize, sramSize;
  uint8_t type;
  bool sram;
  int32_t sramBytes;
  uint32_t tag[kRomPageSlots];  // page number + 1; 0 = empty
  const uint8_t *base[kRomPageSlots];
  uint32_t lastKey;  // the page met last (instruction fetches stay on one)
  const uint8_t *lastBase;
};
RomPageCache s_rom_pages;

bool rom_pages_current(const Cart *cart) {
  const RomPageCache &c = s_rom_pages;
  return c.cart == cart && c.rom == cart->rom && c.romSize == cart->romSize &&
         c.sramSize == cart->sramSize && c.type == cart->type && c.sram == (g_sram != nullptr) &&
         c.sramBytes == g_sram_size;
}

void rom_pages_reset(const Cart *cart) {
  RomPageCache &c = s_rom_pages;
  memset(c.tag, 0, sizeof c.tag);
  c.lastKey = ~0u;
  c.lastBase = nullptr;
  c.cart = cart;
  c.rom = cart->rom;
  c.romSize = cart->romSize;
  c.sramSize = cart->sramSize;
  c.type = cart->type;
  c.sram = g_sram != nullptr;
  c.sramBytes = g_sram_size;
}

const uint8_t *plain_page_base(Cart *cart, uint32_t bank, uint32_t page) {
  if (cart->type != kCartLoRom && cart->type != kCartHiRom) return nullptr;
  if (bank == 0x7E || bank == 0x7F || (!(bank & 0x40) && page < 0x80)) return nullptr;
  const uint8_t *base = cart_getRomPtr(cart, bank, page << 8);
  if (!base) return nullptr;
  for (uint32_t i = 0; i < 256; i++) {
    const uint32_t addr = page << 8 | i;
    if (cart_window(cart, bank, addr) != CartWindow::None || cpu_sram_offset(bank, addr) >= 0 ||
        lorom_open_bus_window(cart, bank, addr) || cart_getRomPtr(cart, bank, addr) != base + i) {
      return nullptr;
    }
  }
  return base;
}

}  // namespace

// The slow half of plain_rom_page, kept out of line so the lookup stays small:
// the cache brought up to the cartridge, the page's slot filled when empty.
[[gnu::noinline]] static const uint8_t *plain_rom_page_slow(Cart *cart, uint32_t bank,
                                                            uint32_t addr) {
  if (!rom_pages_current(cart)) rom_pages_reset(cart);
  const uint32_t key = bank << 8 | addr >> 8;
  RomPageCache &c = s_rom_pages;
  const uint32_t slot = (key ^ (key >> 9)) & (kRomPageSlots - 1);
  if (c.tag[slot] != key + 1) {
    c.base[slot] = plain_page_base(cart, bank, addr >> 8);
    c.tag[slot] = key + 1;
  }
  c.lastKey = key;
  c.lastBase = c.base[slot];
  return c.lastBase;
}

// The page base of bank:addr (both already masked) for the bus's cartridge.
static inline const uint8_t *plain_rom_page(Cart *cart, uint32_t bank, uint32_t addr) {
  const RomPageCache &c = s_rom_pages;
  if ((bank << 8 | addr >> 8) == c.lastKey && rom_pages_current(cart)) return c.lastBase;
  return plain_rom_page_slow(cart, bank, addr);
}

const uint8_t *cpu_plain_rom_page(uint32_t bank, uint32_t addr) {
  Cart *cart = bus_cart();
  return cart ? plain_rom_page(cart, bank & 0xFF, addr & 0xFFFF) : nullptr;
}

static inline bool read_from_page(CpuState *cpu, Cart *cart, const uint8_t *page, uint32_t bank,
                                  uint32_t addr, uint8_t *out) {
  if (!page) return false;
  cart->cpuBusAddress = (bank << 16) | addr;
  *out = cpu->bus = page[addr & 0xFF];
  return true;
}

[[gnu::noinline]] static bool read8_plain_rom_slow(CpuState *cpu, Cart *cart, uint32_t bank,
                                                   uint32_t addr, uint8_t *out) {
  return read_from_page(cpu, cart, plain_rom_page_slow(cart, bank, addr), bank, addr, out);
}

bool cpu_read8_plain_rom(CpuState *cpu, uint32_t bank, uint32_t addr, uint8_t *out) {
  Cart *cart = bus_cart();
  if (!cart) return false;
  bank &= 0xFF;
  addr &= 0xFFFF;
  // The page met last, checked first; everything else out of line.
  const RomPageCache &c = s_rom_pages;
  if ((bank << 8 | addr >> 8) == c.lastKey && rom_pages_current(cart))
    return read_from_page(cpu, cart, c.lastBase, bank, addr, out);
  return read8_plain_rom_slow(cpu, cart, bank, addr, out);
}

static uint8_t read8(CpuState *cpu, uint32_t bank, uint32_t addr);

// A ROM word is read as one little-endian word from the image, except at the
// image's last byte: there the following address is decoded on its own (in the
// same bank), so the read never leaves the image.
static uint16_t rom_word(CpuState *cpu, uint32_t bank, uint32_t addr) {
  const uint8_t *p = RomPtr((bank << 16) | addr);
  Cart *cart = bus_cart();
  if (cart && cart->rom && cart->romSize && p == cart->rom + cart->romSize - 1) {
    const uint8_t lo = p[0];
    cpu->bus = lo;
    const uint8_t hi = read8(cpu, bank, (addr + 1) & 0xFFFF);
    return uint16_t(lo | (hi << 8));
  }
  cpu->bus = p[1];
  return uint16_t(p[0] | (p[1] << 8));
}

// ---- Reads ------------------------------------------------------------------

static uint8_t read8(CpuState *cpu, uint32_t bank, uint32_t addr) {
  if (bank == 0x7E) return cpu->bus = cpu->wram[addr];
  if (bank == 0x7F) return cpu->bus = cpu->wram[0x10000 + addr];
  if (!(bank & 0x40)) {
    if (addr <= 0x1FFF) return cpu->bus = cpu->wram[addr];
    if (addr <= 0x5FFF) {
      count_io(addr);
      return cpu->bus = ReadRegOpenBus(uint16_t(addr), cpu->bus);
    }
  }
  if (addr >= 0x8000 || (bank & 0x40)) {
    if (Cart *cart = bus_cart()) {
      if (const uint8_t *page = plain_rom_page(cart, bank, addr)) return cpu->bus = page[addr & 0xFF];
    }
  }
  Cart *cart = bus_cart();
  if (cart_window(cart, bank, addr) != CartWindow::None)
    return cpu->bus = cart_read(cart, bank, addr);
  const int32_t o = cpu_sram_offset(bank, addr);
  if (o >= 0) return cpu->bus = g_sram[o];
  if (lorom_open_bus_window(cart, bank, addr)) return cpu->bus;
  return cpu->bus = *RomPtr((bank << 16) | addr);
}

uint8_t cpu_read8(CpuState *cpu, uint32_t bank, uint32_t addr) {
  bank &= 0xFF;
  addr &= 0xFFFF;
  note_bus(bank, addr);
  return read8(cpu, bank, addr);
}

uint16_t cpu_read16(CpuState *cpu, uint32_t bank, uint32_t addr) {
  bank &= 0xFF;
  addr &= 0xFFFF;
  note_bus(bank, addr);
  const uint32_t next = (addr + 1) & 0xFFFF;
  if (bank == 0x7E || bank == 0x7F) {
    const uint8_t *w = cpu->wram + (bank == 0x7F ? 0x10000 : 0);
    cpu->bus = w[next];
    return uint16_t(w[addr] | (w[next] << 8));
  }
  if (!(bank & 0x40)) {
    if (addr < 0x1FFF) {
      cpu->bus = cpu->wram[addr + 1];
      return uint16_t(cpu->wram[addr] | (cpu->wram[addr + 1] << 8));
    }
    if (addr == 0x1FFF) {
      const uint8_t lo = cpu->wram[0x1FFF];
      cpu->bus = lo;
      const uint8_t hi = read8(cpu, bank, 0x2000);
      return uint16_t(lo | (hi << 8));
    }
    if (addr <= 0x5FFF) {
      count_io(addr);
      if (addr >= 0x2140 && addr <= 0x217F) {
        const uint16_t w = ReadRegWord(uint16_t(addr));
        cpu->bus = uint8_t(w >> 8);
        return w;
      }
      const uint8_t lo = ReadRegOpenBus(uint16_t(addr), cpu->bus);
      const uint8_t hi = ReadRegOpenBus(uint16_t(next), lo);
      cpu->bus = hi;
      return uint16_t(lo | (hi << 8));
    }
  }
  if ((addr >= 0x8000 || (bank & 0x40)) && (addr & 0xFF) != 0xFF) {
    if (Cart *cart = bus_cart()) {
      if (const uint8_t *page = plain_rom_page(cart, bank, addr)) {
        const uint8_t *p = page + (addr & 0xFF);
        cpu->bus = p[1];
        return uint16_t(p[0] | (p[1] << 8));
      }
    }
  }
  Cart *cart = bus_cart();
  switch (cart_window(cart, bank, addr)) {
    case CartWindow::Whole: {
      const uint8_t lo = cart_read(cart, bank, addr);
      const uint8_t hi = cart_read(cart, bank, next);
      cpu->bus = hi;
      return uint16_t(lo | (hi << 8));
    }
    case CartWindow::Chip: {
      const uint8_t type = cart->type;
      const uint8_t lo = cart_read(cart, bank, addr);
      cpu->bus = lo;
      uint8_t hi;
      if (cart->type == type && addr != 0x7FFF) {
        hi = cpu->bus = cart_read(cart, bank, next);
      } else {
        hi = read8(cpu, bank, next);
      }
      return uint16_t(lo | (hi << 8));
    }
    case CartWindow::None:
      break;
  }
  const int32_t o = cpu_sram_offset(bank, addr);
  if (o >= 0) {
    const uint8_t lo = g_sram[o];
    cpu->bus = lo;
    const int32_t o2 = cpu_sram_offset(bank, next);
    const uint8_t hi = o2 >= 0 ? (cpu->bus = g_sram[o2]) : read8(cpu, bank, next);
    return uint16_t(lo | (hi << 8));
  }
  if (lorom_open_bus_window(cart, bank, addr)) {
    const uint8_t lo = read8(cpu, bank, addr);
    const uint8_t hi = read8(cpu, bank, next);
    return uint16_t(lo | (hi << 8));
  }
  return rom_word(cpu, bank, addr);
}

// ---- Writes -----------------------------------------------------------------

static inline void store_hook(uint32_t addr) {
  if (g_stage_window_store_hook && addr >= 0x1E72 && addr <= 0x1E79)
    g_stage_window_store_hook(uint16_t(addr), g_interp816_cur_pc);
}

// The byte write after the bus byte and the write logs.
static void write8(CpuState *cpu, uint32_t bank, uint32_t addr, uint8_t value) {
  if (bank == 0x7E || (addr <= 0x1FFF && !(bank & 0x40))) {
    cpu->wram[addr] = value;
    store_hook(addr);
    return;
  }
  if (bank == 0x7F) {
    cpu->wram[0x10000 + addr] = value;
    return;
  }
  if (is_io(bank, addr)) {
    count_io(addr);
    WriteReg(uint16_t(addr), value);
    return;
  }
  Cart *cart = bus_cart();
  if (cart_window(cart, bank, addr) != CartWindow::None) {
    cart_write(cart, bank, addr, value);
    return;
  }
  const int32_t o = cpu_sram_offset(bank, addr);
  if (o >= 0) g_sram[o] = value;
}

void cpu_write8(CpuState *cpu, uint32_t bank, uint32_t addr, uint32_t value) {
  bank &= 0xFF;
  addr &= 0xFFFF;
  note_bus(bank, addr);
  cpu->bus = uint8_t(value);
  if (g_wlog_hot) wlog_bus_write(bank, addr, value & 0xFF, 1);
  write8(cpu, bank, addr, uint8_t(value));
}

void cpu_write16(CpuState *cpu, uint32_t bank, uint32_t addr, uint32_t value) {
  bank &= 0xFF;
  addr &= 0xFFFF;
  value &= 0xFFFF;
  note_bus(bank, addr);
  const uint8_t lo = uint8_t(value), hi = uint8_t(value >> 8);
  const uint32_t next = (addr + 1) & 0xFFFF;
  cpu->bus = lo;
  if (g_wlog_hot) wlog_bus_write(bank, addr, value, 2);
  const bool lowMirror = !(bank & 0x40) && addr <= 0x1FFF;
  if (bank == 0x7E || bank == 0x7F || lowMirror) {
    if (addr == 0xFFFF || addr == 0x1FFF) {
      // Wraps to $0000 of the bank, or crosses from the low mirror into I/O.
      write8(cpu, bank, addr, lo);
      write8(cpu, bank, next, hi);
    } else {
      uint8_t *w = cpu->wram + (bank == 0x7F ? 0x10000 : 0);
      w[addr] = lo;
      w[addr + 1] = hi;
      if (bank != 0x7F && g_stage_window_store_hook && addr >= 0x1E71 && addr <= 0x1E79)
        g_stage_window_store_hook(uint16_t((addr == 0x1E74 || addr == 0x1E78) ? addr + 1 : addr),
                                  g_interp816_cur_pc);
    }
    cpu->bus = hi;
    return;
  }
  if (is_io(bank, addr)) {
    count_io(addr);
    WriteRegWord(uint16_t(addr), uint16_t(value));
    cpu->bus = hi;
    return;
  }
  Cart *cart = bus_cart();
  const CartWindow win = cart_window(cart, bank, addr);
  if (win == CartWindow::Whole) {
    cart_write(cart, bank, addr, lo);
    cart_write(cart, bank, next, hi);
  } else if (win == CartWindow::Chip) {
    cart_write(cart, bank, addr, lo);
    write8(cpu, bank, next, hi);
  } else {
    const int32_t o = cpu_sram_offset(bank, addr);
    if (o >= 0) {
      g_sram[o] = lo;
      const int32_t o2 = cpu_sram_offset(bank, next);
      if (o2 >= 0) {
        g_sram[o2] = hi;
      } else {
        write8(cpu, bank, next, hi);
      }
    }
  }
  cpu->bus = hi;
}

// ---- Region speed and paced accesses ---------------------------------------

static uint32_t pace(CpuState *cpu, uint32_t bank, uint32_t addr, bool word) {
  bank &= 0xFF;
  addr &= 0xFFFF;
  uint32_t sp = cpu_region_speed((bank << 16) | addr);
  if (word) sp += cpu_region_speed((bank << 16) | ((addr + 1) & 0xFFFF));
  cpu->master += sp;
  return sp;
}

static void pace_log(bool on, const char *kind, uint32_t bank, uint32_t addr, uint32_t sp) {
  if (on)
    fprintf(stderr, "[pace] f=%d %s b=$%02X a=$%04X sp=%u\n", vexal_frame_counter, kind,
            bank & 0xFF, addr & 0xFFFF, sp);
}

uint8_t cpu_read8_paced(CpuState *cpu, uint32_t bank, uint32_t addr) {
  static const bool log = core_env_set("VIDIDUDURAV_PACELOG");
  pace_log(log, "r8", bank, addr, pace(cpu, bank, addr, false));
  return cpu_read8(cpu, bank, addr);
}
uint16_t cpu_read16_paced(CpuState *cpu, uint32_t bank, uint32_t addr) {
  static const bool log = core_env_set("VIDIDUDURAV_PACELOG");
  pace_log(log, "r16", bank, addr, pace(cpu, bank, addr, true));
  return cpu_read16(cpu, bank, addr);
}
void cpu_write8_paced(CpuState *cpu, uint32_t bank, uint32_t addr, uint32_t value) {
  static const bool log = core_env_set("VIDIDUDURAV_PACELOG");
  pace_log(log, "w8", bank, addr, pace(cpu, bank, addr, false));
  cpu_write8(cpu, bank, addr, value);
}
void cpu_write16_paced(CpuState *cpu, uint32_t bank, uint32_t addr, uint32_t value) {
  static const bool log = core_env_set("VIDIDUDURAV_PACELOG");
  pace_log(log, "w16", bank, addr, pace(cpu, bank, addr, true));
  cpu_write16(cpu, bank, addr, value);
}

// ---- Far pointers and small helpers ----------------------------------------

// Host pointer of a plain-memory address: work RAM directly, the rest through RomPtr.
static uint8_t *plain_ptr(uint32_t addr24, bool cx4Window) {
  const uint32_t bank = (addr24 >> 16) & 0xFF, addr = addr24 & 0xFFFF;
  if (bank == 0x7E || bank == 0x7F) return g_ram + (bank - 0x7E) * 0x10000 + addr;
  if (!(bank & 0x40) && addr < 0x2000) return g_ram + addr;
  if (!cx4Window) {
    Cart *cart = bus_cart();
    if (cart && cart->type == kCartCx4 && addr >= 0x6000 && addr <= 0x7FFF && !(bank & 0x40)) {
      uint8_t *p = cart_getRomPtr(cart, bank, addr);
      return p ? p : rom_fallback();
    }
  }
  return RomPtr(addr24);
}

uint8_t *IndirPtrDB(uint16_t dpOffset, uint32_t add) {
  const uint32_t ptr = uint32_t(g_ram[dpOffset] | (g_ram[uint16_t(dpOffset + 1)] << 8)) + add;
  const uint32_t db = g_vexal_cpu ? g_vexal_cpu->DB : 0;
  return plain_ptr(((db << 16) + ptr) & 0xFFFFFF, false);
}

uint8_t *IndirPtr_Slow(const uint8_t *p, uint32_t add) {
  const uint32_t ptr = uint32_t(p[0] | (p[1] << 8) | (p[2] << 16)) + add;
  return plain_ptr(ptr & 0xFFFFFF, true);
}

void *MemCpy(void *dst, const void *src, uint32_t len) {
  if (len) memmove(dst, src, len);
  return dst;
}

int Unreachable() {
  printf("Unreachable!\n");
  g_ram[kWramSize - 1] = 1;
  return 0;
}

void cpu_dbg_funcname(const char *) {}

void cpu_set_stage_window_store_hook(StageWindowStoreHook fn) {
  g_stage_window_store_hook = fn;
}
