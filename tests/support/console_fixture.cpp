#include "support/console_fixture.h"

#include <cstring>

#include "runtime/cpu_state.h"
#include "support/cpu_setup.h"

void ConsoleFixture::build() {
  test_reset_cpu_and_wram();
  console_ = vexal_init(g_ram);
  g_vexal = console_;
  g_vexal_cpu = console_->cpu;
}

ConsoleFixture::ConsoleFixture() {
  build();
  g_rom = nullptr;
  g_sram = nullptr;
  g_sram_size = 0;
  vexal_reset(console_, 1);
  g_fail = 0;
  g_memsel = 0;
}

ConsoleFixture::ConsoleFixture(const RomImage &image, int board, int32_t sramSize) {
  build();
  cart_load(console_->cart, board, image.data(), image.size(), sramSize);
  g_rom = console_->cart->rom;
  g_sram = console_->cart->sram;
  g_sram_size = int32_t(console_->cart->sramSize);
  vexal_reset(console_, 1);
  g_fail = 0;
  g_memsel = 0;
}

ConsoleFixture::~ConsoleFixture() {
  if (g_vexal == console_) g_vexal = nullptr;
  if (g_vexal_cpu == console_->cpu) g_vexal_cpu = nullptr;
  g_rom = nullptr;
  g_sram = nullptr;
  g_sram_size = 0;
  vexal_free(console_);
}
