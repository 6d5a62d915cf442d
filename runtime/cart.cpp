// Cartridge record: board decoding of the cartridge side of the bus for the nine
// board types, battery RAM, and the coprocessor of the boards that have one.
#include "runtime/cart.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "hw/coproc.h"
#include "hw/sa1.h"
#include "hw/section_codec.h"
#include "hw/superfx.h"
#include "mods/mod_runtime_c.h"
#include "runtime/vexal.h"

Cart *cart_init(VexalConsole *console) {
  Cart *cart = static_cast<Cart *>(calloc(1, sizeof(Cart)));
  if (!cart) return nullptr;
  cart->console = console;
  if (console) cart->masterClockSource = &console->masterAnchor;
  return cart;
}

static void destroy_coprocessors(Cart *cart) {
  superfx_destroy(cart->gsu);
  cx4_destroy(cart->cx4);
  dsp1_destroy(cart->dsp1);
  sa1_destroy(cart->sa1);
  sdd1_destroy(cart->sdd1);
  cart->gsu = nullptr;
  cart->cx4 = nullptr;
  cart->dsp1 = nullptr;
  cart->sa1 = nullptr;
  cart->sdd1 = nullptr;
}

void cart_free(Cart *cart) {
  if (!cart) return;
  destroy_coprocessors(cart);
  free(cart->rom);
  free(cart->sram);
  free(cart);
}

void cart_reset(Cart *cart) {
  if (!cart) return;
  if (cart->gsu) {
    // The GSU's time restarts where the machine's clock stands.
    superfx_reset(cart->gsu);
    superfx_shift_clock(cart->gsu, cart_master_clock(cart));
  }
  if (cart->cx4) cx4_reset(cart->cx4);
  if (cart->dsp1) dsp1_reset(cart->dsp1);
  if (cart->sa1) {
    // The SA-1's time restarts where the machine's clock stands.
    sa1_reset(cart->sa1);
    sa1_shift_clock(cart->sa1, cart_master_clock(cart));
  }
  if (cart->sdd1) sdd1_reset(cart->sdd1);
}

void cart_load(Cart *cart, int type, const uint8_t *image, uint32_t imageSize, int32_t sramSize) {
  destroy_coprocessors(cart);
  cart->type = uint8_t(type);
  free(cart->rom);
  free(cart->sram);
  cart->rom = nullptr;
  cart->sram = nullptr;
  // One spare byte after the image so a 16-bit read of the last byte stays in bounds.
  cart->rom = static_cast<uint8_t *>(calloc(size_t(imageSize) + 1, 1));
  if (cart->rom && imageSize) memcpy(cart->rom, image, imageSize);
  cart->romSize = cart->rom ? imageSize : 0;
  cart->romFileSize = cart->romSize;
  cart->sramSize = 0;
  if (sramSize > 0) {
    cart->sram = static_cast<uint8_t *>(calloc(size_t(sramSize), 1));
    if (cart->sram) cart->sramSize = uint32_t(sramSize);
  }
  switch (cart->type) {
    case kCartSuperFx:
      cart->gsu = superfx_create(cart->rom, cart->romSize, cart->sram, cart->sramSize);
      break;
    case kCartCx4:
      cart->cx4 = cx4_create(cart->rom, cart->romSize, cart->sram, cart->sramSize);
      if (cart->cx4) cx4_load_firmware(cart->cx4, nullptr);
      break;
    case kCartDsp1:
    case kCartDsp1HiRom:
      cart->dsp1 = dsp1_create();
      if (cart->dsp1) dsp1_load_firmware(cart->dsp1, nullptr);
      break;
    case kCartSa1:
      cart->sa1 = sa1_create(cart->rom, cart->romSize, cart->sram, cart->sramSize);
      break;
    case kCartSdd1:
      cart->sdd1 = sdd1_create(cart->rom, cart->romSize, cart->sram, cart->sramSize);
      break;
    default:
      break;
  }
}

// The stream holds no absolute master clock, so the time of a chip that keeps
// its own (the GSU, the SA-1) travels as its lead over the machine's clock:
// saved relative, loaded back relative to the clock the machine runs on now.
// Returns that clock.
template <typename Chip>
static uint64_t saveload_clock_relative(Cart *cart, Chip *chip, SaveLoadInfo *info,
                                        void (*shift)(Chip *, uint64_t),
                                        void (*saveload)(Chip *, SaveLoadInfo *)) {
  const uint64_t base = cart_master_clock(cart);
  shift(chip, 0 - base);
  saveload(chip, info);
  shift(chip, base);
  return base;
}

void cart_saveload(Cart *cart, SaveLoadInfo *info) {
  if (cart->sramSize) sl_transfer(info, cart->sram, cart->sramSize);
  if (cart->gsu && vexal_saveload_get_version() > 8) {
    saveload_clock_relative(cart, cart->gsu, info, superfx_shift_clock, superfx_saveload);
  }
  if (cart->cx4) cx4_saveload(cart->cx4, info);
  if (cart->dsp1) dsp1_saveload(cart->dsp1, info);
  if (cart->sdd1) sdd1_saveload(cart->sdd1, info);
  if (cart->sa1) {
    const bool loading = sl_is_loading(info);
    sl_field(info, cart->cpuBusAddress);
    const uint64_t base =
        saveload_clock_relative(cart, cart->sa1, info, sa1_shift_clock, sa1_saveload);
    // A real lead is at most one instruction. A damaged state's could stall the
    // chip for ages, or make it run for ages to catch up: it starts level.
    const int64_t lead = int64_t(sa1_master_clock(cart->sa1) - base);
    if (loading &&
        (lead > int64_t(kMasterClocksPerFrame) || lead < -int64_t(kMasterClocksPerFrame))) {
      sa1_shift_clock(cart->sa1, uint64_t(-lead));
    }
  }
}

uint64_t cart_master_clock(const Cart *cart) {
  return cart && cart->masterClockSource ? *cart->masterClockSource : 0;
}

void cart_coprocessor_clock_moved(Cart *cart, uint64_t oldClock) {
  if (cart && cart->sa1) sa1_shift_clock(cart->sa1, cart_master_clock(cart) - oldClock);
  if (cart && cart->gsu) superfx_shift_clock(cart->gsu, cart_master_clock(cart) - oldClock);
}

void cart_sync_coprocessors(Cart *cart, uint64_t masterClock) {
  if (!cart) return;
  if (cart->gsu) superfx_sync(cart->gsu, masterClock);
  if (cart->cx4) cx4_sync(cart->cx4, masterClock);
  if (cart->dsp1) dsp1_sync(cart->dsp1, masterClock);
  if (cart->sdd1) sdd1_sync(cart->sdd1, masterClock);
  if (cart->sa1) {
    sa1_set_cpu_bus_address(cart->sa1, cart->cpuBusAddress);
    sa1_sync(cart->sa1, masterClock);
  }
}

static void sync_from_source(Cart *cart) {
  cart_sync_coprocessors(cart, cart_master_clock(cart));
}

void cart_set_master_clock_source(Cart *cart, uint64_t *source) {
  if (cart) cart->masterClockSource = source;
}

void cart_note_cpu_bus(Cart *cart, uint32_t bank, uint32_t address) {
  if (cart) cart->cpuBusAddress = ((bank & 0xFF) << 16) | (address & 0xFFFF);
}

const char *cart_type_name(int type) {
  static const char *const kNames[] = {"unknown", "lorom",      "hirom", "superfx", "cx4",
                                       "dsp1",    "dsp1_hirom", "sa1",   "sdd1"};
  return (type >= 0 && type <= 8) ? kNames[type] : "unknown";
}

// ---- Offsets and windows ----

static uint32_t lo_offset(const Cart *cart, uint32_t bank, uint32_t address) {
  return ((bank & 0x7F) * 0x8000u + (address & 0x7FFF)) % cart->romSize;
}
static uint32_t hi_offset(const Cart *cart, uint32_t bank, uint32_t address) {
  return ((bank & 0x3F) * 0x10000u + address) % cart->romSize;
}
static bool rom_area(uint32_t bank, uint32_t address) {
  return (bank & 0x40) || address >= 0x8000;
}
// Banks $70-$7D and $F0-$FF below $8000.
static bool in_lorom_sram_banks(uint32_t bank, uint32_t address) {
  return address < 0x8000 && ((bank >= 0x70 && bank <= 0x7D) || bank >= 0xF0);
}
static bool in_lorom_sram_window(const Cart *cart, uint32_t bank, uint32_t address) {
  return cart->sramSize != 0 && in_lorom_sram_banks(bank, address);
}
static uint8_t &lorom_sram(Cart *cart, uint32_t bank, uint32_t address) {
  return cart->sram[((bank & 0x0F) * 0x8000u + address) & (cart->sramSize - 1)];
}
static bool in_hirom_sram(const Cart *cart, uint32_t bank, uint32_t address) {
  return !(bank & 0x40) && address >= 0x6000 && address < 0x8000 && cart->sramSize;
}
static uint8_t &hirom_sram(Cart *cart, uint32_t bank, uint32_t address) {
  return cart->sram[((bank & 0x7F) * 0x2000u + (address & 0x1FFF)) & (cart->sramSize - 1)];
}
static bool in_6000_window(uint32_t address) {
  return address >= 0x6000 && address < 0x8000;
}

uint8_t *cart_getRomPtr(Cart *cart, uint32_t bank, uint32_t address) {
  bank &= 0xFF;
  address &= 0xFFFF;
  if (!cart || !cart->rom || !cart->romSize || bank == 0x7E || bank == 0x7F) return nullptr;
  switch (cart->type) {
    case kCartLoRom:
      if (in_lorom_sram_banks(bank, address)) {
        return cart->sramSize == 0 ? cart->rom + lo_offset(cart, bank, address) : nullptr;
      }
      return rom_area(bank, address) ? cart->rom + lo_offset(cart, bank, address) : nullptr;
    case kCartHiRom:
      return rom_area(bank, address) ? cart->rom + hi_offset(cart, bank, address) : nullptr;
    case kCartCx4:
      return rom_area(bank, address) ? cart->rom + lo_offset(cart, bank, address) : nullptr;
    case kCartDsp1:
    case kCartDsp1HiRom: {
      uint32_t off =
          cart->type == kCartDsp1 ? lo_offset(cart, bank, address) : hi_offset(cart, bank, address);
      if (in_6000_window(address)) {
        if ((bank & 0x60) == 0 || (bank & 0x60) == 0x20) return nullptr;
        if (cart->sramSize != 0) return cart->rom + off;
      }
      return rom_area(bank, address) ? cart->rom + off : nullptr;
    }
    case kCartSa1:
      return sa1_cpu_memory_ptr(cart->sa1, uint8_t(bank), uint16_t(address));
    case kCartSdd1: {
      if (!(bank & 0x40) && address >= 0x4800 && address <= 0x4807) return nullptr;
      if (bank >= 0xC0) {
        if (!cart->sdd1) return nullptr;
        int32_t off = sdd1_mmc_offset(cart->sdd1, (bank << 16) | address);
        return off < 0 ? nullptr : cart->rom + uint32_t(off) % cart->romSize;
      }
      if (cart->sdd1) {
        int32_t off = sdd1_lorom_window_offset(cart->sdd1, uint8_t(bank), uint16_t(address));
        if (off >= 0) return cart->rom + uint32_t(off) % cart->romSize;
      }
      return rom_area(bank, address) ? cart->rom + lo_offset(cart, bank, address) : nullptr;
    }
    default:
      return nullptr;
  }
}

static uint8_t rom_byte(Cart *cart, uint32_t bank, uint32_t address) {
  uint8_t *p = cart_getRomPtr(cart, bank, address);
  return p ? *p : 0;
}

// LoROM battery-RAM window when it applies, else the ROM.
static uint8_t lorom_sram_or_rom(Cart *cart, uint32_t bank, uint32_t address) {
  if (in_lorom_sram_window(cart, bank, address)) return lorom_sram(cart, bank, address);
  return rom_byte(cart, bank, address);
}

static uint8_t gsu_read(Cart *cart, uint32_t bank, uint32_t address) {
  if (bank & 0x40) {
    if ((bank & 0x7E) == 0x70)
      return superfx_cpu_read_ram(cart->gsu, (bank & 1) * 0x10000u + address, 0);
    return superfx_cpu_read_rom(cart->gsu, ((bank & 0x7F) - 0x40) * 0x10000u + address, 0);
  }
  if (address >= 0x3000 && address < 0x3300)
    return superfx_cpu_read_io(cart->gsu, uint16_t(address));
  if (in_6000_window(address)) {
    return cart->gsu ? superfx_cpu_read_ram(cart->gsu, address & 0x1FFF, 0) : 0;
  }
  if (address >= 0x8000) {
    return superfx_cpu_read_rom(cart->gsu, (bank & 0x7F) * 0x8000u + (address & 0x7FFF), 0);
  }
  return 0;
}

static uint8_t dsp1_board_read(Cart *cart, uint32_t bank, uint32_t address) {
  const bool hirom = cart->type == kCartDsp1HiRom;
  if (in_6000_window(address)) {
    if ((bank & 0x60) == 0) return dsp1_read(cart->dsp1, uint8_t((address >> 12) & 1));
    if (cart->sramSize == 0) return rom_byte(cart, bank, address);
    if ((bank & 0x60) == 0x20) return cart->sram[address & 0x1FFF & (cart->sramSize - 1)];
  }
  return hirom ? rom_byte(cart, bank, address) : lorom_sram_or_rom(cart, bank, address);
}

static uint8_t sdd1_board_read(Cart *cart, uint32_t bank, uint32_t address) {
  if (cart->sdd1) {
    if (!(bank & 0x40) && address >= 0x4800 && address <= 0x4807) {
      return sdd1_read(cart->sdd1, uint16_t(address & 0x0F));
    }
    if (bank >= 0xC0) {
      uint32_t a24 = (bank << 16) | address;
      uint8_t byte = 0;
      if (address >= 0x8000 && sdd1_cpu_read(cart->sdd1, a24, &byte)) return byte;
      return sdd1_mmc_read(cart->sdd1, a24);
    }
  }
  return lorom_sram_or_rom(cart, bank, address);
}

uint8_t cart_read(Cart *cart, uint32_t bank, uint32_t address) {
  bank &= 0xFF;
  address &= 0xFFFF;
  if (!cart) return 0;
  switch (cart->type) {
    case kCartLoRom:
      return lorom_sram_or_rom(cart, bank, address);
    case kCartHiRom:
      if (in_hirom_sram(cart, bank, address)) return hirom_sram(cart, bank, address);
      return rom_byte(cart, bank, address);
    case kCartSuperFx:
      return gsu_read(cart, bank, address);
    case kCartCx4:
      sync_from_source(cart);
      if (in_6000_window(address) && !(bank & 0x40)) return cx4_read(cart->cx4, uint16_t(address));
      if (cx4_owns_bus(cart->cx4) && (bank & 0x7F) == 0) {
        if (address >= 0xFFC0) return cx4_read_vector_override(cart->cx4, uint16_t(address));
        return rom_byte(cart, bank, address);
      }
      return lorom_sram_or_rom(cart, bank, address);
    case kCartDsp1:
    case kCartDsp1HiRom:
      sync_from_source(cart);
      return dsp1_board_read(cart, bank, address);
    case kCartSa1:
      sync_from_source(cart);
      return sa1_cpu_read(cart->sa1, uint8_t(bank), uint16_t(address), 0xFF);
    case kCartSdd1:
      sync_from_source(cart);
      return sdd1_board_read(cart, bank, address);
    default:
      return 0;
  }
}

static void lorom_sram_write(Cart *cart, uint32_t bank, uint32_t address, uint8_t value) {
  if (in_lorom_sram_window(cart, bank, address)) lorom_sram(cart, bank, address) = value;
}

void cart_write(Cart *cart, uint32_t bank, uint32_t address, uint8_t value) {
  bank &= 0xFF;
  address &= 0xFFFF;
  if (!cart) return;
  switch (cart->type) {
    case kCartLoRom:
      lorom_sram_write(cart, bank, address, value);
      break;
    case kCartHiRom:
      if (in_hirom_sram(cart, bank, address)) hirom_sram(cart, bank, address) = value;
      break;
    case kCartSuperFx:
      if (bank & 0x40) {
        if ((bank & 0x7E) == 0x70) {
          superfx_cpu_write_ram(cart->gsu, (bank & 1) * 0x10000u + address, value);
        }
      } else if (address >= 0x3000 && address < 0x3300) {
        superfx_cpu_write_io(cart->gsu, uint16_t(address), value);
      } else if (in_6000_window(address) && cart->gsu) {
        superfx_cpu_write_ram(cart->gsu, address & 0x1FFF, value);
      }
      break;
    case kCartCx4:
      sync_from_source(cart);
      if (in_6000_window(address) && !(bank & 0x40)) {
        cx4_write(cart->cx4, uint16_t(address), value);
      } else {
        lorom_sram_write(cart, bank, address, value);
      }
      break;
    case kCartDsp1:
    case kCartDsp1HiRom:
      sync_from_source(cart);
      if (in_6000_window(address) && (bank & 0x60) == 0) {
        dsp1_write(cart->dsp1, uint8_t((address >> 12) & 1), value);
      } else if (in_6000_window(address) && (bank & 0x60) == 0x20 && cart->sramSize) {
        cart->sram[address & 0x1FFF & (cart->sramSize - 1)] = value;
      } else if (cart->type == kCartDsp1) {
        lorom_sram_write(cart, bank, address, value);
      }
      break;
    case kCartSa1:
      sync_from_source(cart);
      sa1_cpu_write(cart->sa1, uint8_t(bank), uint16_t(address), value);
      break;
    case kCartSdd1:
      sync_from_source(cart);
      if (address >= 0x4800 && address <= 0x4807 && !(bank & 0x40)) {
        sdd1_write(cart->sdd1, uint16_t(address & 0x0F), value);
      } else {
        lorom_sram_write(cart, bank, address, value);
      }
      break;
    default:
      break;
  }
}

// ---- ROM loading: header choice, board detection, mirroring ----

// Titles of the games whose boards the title decides: a DSP-1 on a HiROM board,
// and three S-DD1 boards (compared over the given number of characters).
static const char kDsp1HiRomTitle[] = "SUPER BASES LOADED 2 ";
struct TitlePrefix {
  const char *text;
  size_t length;
};
static const TitlePrefix kSdd1Titles[] = {
    {"STAR OCEAN", 10},
    {"STREET FIGHTER ZERO 2", 21},
    {"STREET FIGHTER ALPHA", 20},
};

static uint64_t size_from_code(uint8_t code) {
  return uint64_t(1024) << (code & 31);
}

static void sanitize(char *out, const uint8_t *src, size_t n) {
  for (size_t i = 0; i < n; i++) out[i] = (src[i] >= 0x20 && src[i] <= 0x7E) ? char(src[i]) : '.';
  out[n] = 0;
}

void cart_readHeader(const uint8_t *image, uint32_t imageSize, uint32_t headerAt, CartHeader *out) {
  *out = CartHeader{};
  const uint8_t *h = image + headerAt;
  out->headerVersion = 1;
  if (h[0x14] == 0) out->headerVersion = 2;
  if (h[0x1A] == 0x33) out->headerVersion = 3;
  sanitize(out->title, h, 21);
  out->speed = h[0x15] >> 4;
  out->mapMode = h[0x15] & 0x0F;
  out->coprocessor = h[0x16] >> 4;
  out->chips = h[0x16] & 0x0F;
  out->romSizeBytes = size_from_code(h[0x17]);
  out->ramSizeBytes = size_from_code(h[0x18]);
  out->region = h[0x19];
  out->maker = h[0x1A];
  out->version = h[0x1B];
  out->checksumComplement = uint16_t(h[0x1C] | (h[0x1D] << 8));
  out->checksum = uint16_t(h[0x1E] | (h[0x1F] << 8));
  if (out->headerVersion == 3) {
    sanitize(out->makerCode, h - 0x10, 2);
    sanitize(out->gameCode, h - 0x0E, 4);
    out->flashSize = size_from_code(h[-4]);
    out->expansionRamSize = size_from_code(h[-3]);
    out->specialVersion = h[-2];
  }
  if (out->headerVersion >= 2) out->subType = h[-1];
  out->pal = (out->region >= 2 && out->region <= 12) || out->region == 0x11;
  out->cartType = headerAt < 0x9000 ? kCartLoRom : kCartHiRom;

  int score = -5;
  const bool fastCapable = out->speed == 2 || out->speed == 3;
  if ((out->mapMode & 0x0C) == 0 || out->mapMode == 5) {
    score += fastCapable ? 10 : 1;
  } else {
    score += fastCapable ? 3 : -6;
  }
  if (out->coprocessor >= 6 && out->coprocessor <= 13) score -= 7;
  if (out->chips <= 6 || out->chips == 9 || out->chips == 10) score += 7;
  if (out->region < 21) score += 7;
  if (uint16_t(out->checksum + out->checksumComplement) == 0xFFFF) score += 14;
  const uint16_t reset = uint16_t(h[0x3C] | (h[0x3D] << 8));
  score += reset >= 0x8000 ? 8 : -20;
  const uint64_t opcodeAt = uint64_t(headerAt - 0x7FC0) + (reset & 0x7FFF);
  if (opcodeAt >= imageSize) {
    score -= 20;
  } else {
    switch (image[opcodeAt]) {
      case 0x78:
      case 0x18:
        score += 6;
        break;
      case 0x4C:
      case 0x5C:
      case 0x9C:
        score += 3;
        break;
      case 0x00:
      case 0xFF:
      case 0xDB:
        score -= 6;
        break;
      default:
        break;
    }
  }
  out->score = int16_t(score);
}

// Index of the chosen candidate among the four scores.
static int choose_header(const int s[4]) {
  const int s0 = s[0] < 0 ? 0 : s[0];
  if (s0 >= s[1] && s0 >= s[2]) return s[3] > s0 ? 3 : 0;
  if (s0 >= s[1]) return s[3] > s[2] ? 3 : 2;  // here s[2] > s0
  if (s[2] > s[1]) return s[3] > s[2] ? 3 : 2;
  return s[3] > s[1] ? 3 : 1;
}

// Board type from the header, or -1 after printing why the board is refused.
static int detect_board(const CartHeader &h) {
  int type = h.cartType;
  bool sdd1 = false;
  if (h.coprocessor == 1) {
    type = kCartSuperFx;
  } else if (h.coprocessor == 3) {
    type = kCartSa1;
  } else if (h.coprocessor == 15) {
    if (h.subType == 0x10) {
      type = kCartCx4;
    } else {
      fprintf(stderr,
              "Warning! Unmodelled custom coprocessor ($FFBF sub-type %02x) \u2014 its register "
              "window is unbacked; expect off-rails reads.\n",
              h.subType);
    }
  } else if (h.coprocessor == 0 && (h.chips == 3 || h.chips == 5)) {
    if (h.speed == 2 && h.chips == 3 && h.mapMode == 0) {
      type = kCartDsp1;
    } else if (h.speed == 3 && h.mapMode == 1 && h.chips == 5 &&
               memcmp(h.title, kDsp1HiRomTitle, 21) == 0) {
      type = kCartDsp1HiRom;
    } else {
      fprintf(stderr,
              "Failed to load rom: unsupported NEC DSP board (map=%x, cartridge type=%02x)\n",
              h.speed * 16 + h.mapMode, h.chips);
      return -1;
    }
  } else if (h.coprocessor == 4 && (h.chips == 3 || h.chips == 5) && h.maker == 0x33) {
    sdd1 = true;
  }
  for (const TitlePrefix &t : kSdd1Titles) {
    if (memcmp(h.title, t.text, t.length) == 0) sdd1 = true;
  }
  if (sdd1) type = kCartSdd1;
  if (type > 8) {
    fprintf(stderr, "Failed to load rom: unsupported type (%d)\n", type);
    return -1;
  }
  printf("[vexal_load] name=%s coproc=%d chips=%d maker=%02x -> cartType=%d\n", h.title,
         h.coprocessor, h.chips, h.maker, type);
  return type;
}

// Battery-RAM size the board asks for (64-bit: header codes may ask for more
// than 32 bits can hold).
static uint64_t sram_size_for(int type, const CartHeader &h) {
  const uint64_t synthetic = vexal_mod_runtime_synthetic_sram_size_c();
  switch (type) {
    case kCartSuperFx:
      if (h.headerVersion == 3 && h.expansionRamSize >= 1025 && h.expansionRamSize <= 262144) {
        return h.expansionRamSize;
      }
      return h.ramSizeBytes < 1025 ? 65536 : h.ramSizeBytes;
    case kCartCx4:
      return synthetic;
    case kCartDsp1:
    case kCartDsp1HiRom:
    case kCartSa1:
    case kCartSdd1:
      return h.ramSizeBytes <= 1024 ? synthetic : h.ramSizeBytes;
    default:
      return (h.chips == 0 || h.ramSizeBytes == 0) ? synthetic : h.ramSizeBytes;
  }
}

int vexal_loadRom(VexalConsole *console, const uint8_t *image, uint32_t size) {
  // Every refusal names its reason on stderr, once.
  if (size < 32768) {
    fprintf(stderr, "Failed to load rom: rom too small (%u bytes)\n", size);
    return 0;
  }
  static const uint32_t kAt[4] = {0x7FC0, 0x81C0, 0xFFC0, 0x101C0};
  CartHeader headers[4];
  int scores[4];
  for (int i = 0; i < 4; i++) {
    if (kAt[i] + 0x40 <= size) {
      cart_readHeader(image, size, kAt[i], &headers[i]);
      scores[i] = headers[i].score;
    } else {
      headers[i] = CartHeader{};
      scores[i] = -50;
    }
  }
  const int chosen = choose_header(scores);
  const CartHeader &h = headers[chosen];
  if (chosen == 1 || chosen == 3) {
    image += 512;
    size -= 512;
  }
  // The one size limit, checked once the copier header is off.
  if (size > kCartMaxRomSize) {
    fprintf(stderr, "Failed to load rom: rom too large (%u bytes, at most %u)\n", size,
            kCartMaxRomSize);
    return 0;
  }
  const int type = detect_board(h);
  if (type < 0) return 0;

  const uint64_t sramSize = sram_size_for(type, h);
  if (sramSize > kCartMaxSramSize) {
    fprintf(stderr, "Failed to load rom: header asks for %llu bytes of battery RAM (at most %u)\n",
            (unsigned long long)sramSize, kCartMaxSramSize);
    return 0;
  }

  uint32_t bufferSize = 32768;
  while (bufferSize < size) bufferSize <<= 1;
  uint8_t *buffer = static_cast<uint8_t *>(malloc(bufferSize));
  if (!buffer) {
    fprintf(stderr, "Failed to load rom: out of memory (%u bytes)\n", bufferSize);
    return 0;
  }
  memcpy(buffer, image, size);
  // Fill the gap by repeating the image's trailing blocks: each set bit of the
  // size, lowest first, doubles the block that ends there.
  uint32_t end = size;
  for (uint32_t bit = 1; end < bufferSize; bit <<= 1) {
    if (end & bit) {
      memcpy(buffer + end, buffer + end - bit, bit);
      end += bit;
    }
  }
  Cart *cart = console->cart;
  cart_load(cart, type, buffer, bufferSize, int32_t(sramSize));
  cart->romFileSize = size;
  free(buffer);
  return 1;
}
