// Cartridge record. This first version maps plain LoROM and HiROM boards; the
// coprocessor boards and the header scoring of the loader come with the
// console-hardware work.
#include "runtime/cart.h"

#include <cstdlib>
#include <cstring>

Cart *cart_init(VexalConsole *console) {
  Cart *cart = static_cast<Cart *>(calloc(1, sizeof(Cart)));
  if (!cart) return nullptr;
  cart->console = console;
  return cart;
}

void cart_free(Cart *cart) {
  if (!cart) return;
  free(cart->rom);
  free(cart->sram);
  free(cart);
}

void cart_reset(Cart *) {}

void cart_load(Cart *cart, int type, const uint8_t *image, uint32_t imageSize, int32_t sramSize) {
  free(cart->rom);
  free(cart->sram);
  cart->rom = nullptr;
  cart->sram = nullptr;
  cart->type = uint8_t(type);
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
}

void cart_saveload(Cart *cart, SaveLoadInfo *info) {
  if (cart->sramSize) sl_transfer(info, cart->sram, cart->sramSize);
}

void cart_sync_coprocessors(Cart *, uint64_t) {}

void cart_set_master_clock_source(Cart *cart, uint64_t *source) {
  if (cart) cart->masterClockSource = source;
}

void cart_note_cpu_bus(Cart *cart, uint32_t bank, uint32_t address) {
  if (cart) cart->cpuBusAddress = ((bank & 0xFF) << 16) | (address & 0xFFFF);
}

static bool in_lorom_sram_window(const Cart *cart, uint32_t bank, uint32_t address) {
  uint32_t b = bank & 0x7F;
  return cart->sramSize != 0 && b >= 0x70 && b <= 0x7F && !(bank >= 0x7E && bank <= 0x7F) &&
         address < 0x8000;
}

uint8_t *cart_getRomPtr(Cart *cart, uint32_t bank, uint32_t address) {
  bank &= 0xFF;
  address &= 0xFFFF;
  if (!cart || !cart->rom || !cart->romSize || bank == 0x7E || bank == 0x7F) return nullptr;
  const bool romArea = (bank & 0x40) || address >= 0x8000;
  switch (cart->type) {
    case kCartLoRom: {
      uint32_t lo = ((bank & 0x7F) * 0x8000u + (address & 0x7FFF)) % cart->romSize;
      if ((bank & 0x7F) >= 0x70 && address < 0x8000) {
        return cart->sramSize == 0 ? cart->rom + lo : nullptr;
      }
      return romArea ? cart->rom + lo : nullptr;
    }
    case kCartHiRom: {
      uint32_t hi = ((bank & 0x3F) * 0x10000u + address) % cart->romSize;
      return romArea ? cart->rom + hi : nullptr;
    }
    default:
      return nullptr;
  }
}

uint8_t cart_read(Cart *cart, uint32_t bank, uint32_t address) {
  bank &= 0xFF;
  address &= 0xFFFF;
  if (!cart) return 0;
  if (cart->type == kCartLoRom && in_lorom_sram_window(cart, bank, address)) {
    return cart->sram[((bank & 0x0F) * 0x8000u + address) & (cart->sramSize - 1)];
  }
  if (cart->type == kCartHiRom && !(bank & 0x40) && address >= 0x6000 && address < 0x8000 &&
      cart->sramSize) {
    return cart->sram[((bank & 0x7F) * 0x2000u + (address & 0x1FFF)) & (cart->sramSize - 1)];
  }
  uint8_t *p = cart_getRomPtr(cart, bank, address);
  return p ? *p : 0;
}

void cart_write(Cart *cart, uint32_t bank, uint32_t address, uint8_t value) {
  bank &= 0xFF;
  address &= 0xFFFF;
  if (!cart) return;
  if (cart->type == kCartLoRom && in_lorom_sram_window(cart, bank, address)) {
    cart->sram[((bank & 0x0F) * 0x8000u + address) & (cart->sramSize - 1)] = value;
  } else if (cart->type == kCartHiRom && !(bank & 0x40) && address >= 0x6000 &&
             address < 0x8000 && cart->sramSize) {
    cart->sram[((bank & 0x7F) * 0x2000u + (address & 0x1FFF)) & (cart->sramSize - 1)] = value;
  }
}
