// A console built around a synthetic ROM image: g_vexal from vexal_init over
// g_ram, the image loaded into its cartridge, the bus globals pointed at the
// cartridge's ROM and battery RAM, and g_cpu at its power-on values.
#pragma once
#include <cstdint>

#include "runtime/cart.h"
#include "runtime/vexal.h"
#include "support/rom_image.h"

class ConsoleFixture {
 public:
  // board: a CartType; sramSize: bytes of battery RAM (0 none).
  explicit ConsoleFixture(const RomImage &image, int board = kCartLoRom, int32_t sramSize = 0);
  // A console without a loaded cartridge image.
  ConsoleFixture();
  ~ConsoleFixture();
  ConsoleFixture(const ConsoleFixture &) = delete;
  ConsoleFixture &operator=(const ConsoleFixture &) = delete;

  VexalConsole *console() const { return console_; }
  Cart *cart() const { return console_->cart; }

 private:
  void build();
  VexalConsole *console_ = nullptr;
};
