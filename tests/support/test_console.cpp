#include "support/test_console.h"

#include <cstring>

#include "runtime/cart.h"
#include "runtime/cpu_state.h"
#include "runtime/dma.h"
#include "runtime/joypad.h"
#include "runtime/vexal_bus.h"

static std::vector<BBusAccess> s_bbus;

static void record(uint8_t reg, uint8_t value, bool isWrite) {
  s_bbus.push_back({reg, value, isWrite});
}

TestConsole::TestConsole() {
  memset(g_ram, 0, sizeof g_ram);
  cpu_state_init(&g_cpu, g_ram);
  console_ = vexal_init(g_ram);
  g_vexal = console_;
  dma_reset(console_->dma);
  for (int p = 0; p < 2; p++) joypad_set_multitap(uint32_t(p), 0);
  joypad_reset_state();
  console_->hTimer = console_->vTimer = 0x1FF;
  console_->mulA = 0xFF;
  console_->mulResult = 0xFE01;
  console_->divA = 0xFFFF;
  console_->divResult = 0x0101;
  s_bbus.clear();
  vexal_set_bbus_observer(record);
}

TestConsole::~TestConsole() {
  vexal_set_bbus_observer(nullptr);
  g_rom = nullptr;
  g_sram = nullptr;
  g_sram_size = 0;
  g_vexal = nullptr;
  vexal_free(console_);
}

bool TestConsole::load(const std::vector<uint8_t> &file) {
  if (!vexal_loadRom(console_, file.data(), uint32_t(file.size()))) return false;
  g_rom = console_->cart->rom;
  g_sram = console_->cart->sram;
  g_sram_size = int32_t(console_->cart->sramSize);
  return true;
}

std::vector<BBusAccess> &TestConsole::bbus() {
  return s_bbus;
}

std::vector<std::pair<uint8_t, uint8_t>> TestConsole::bbus_writes() {
  std::vector<std::pair<uint8_t, uint8_t>> out;
  for (const BBusAccess &a : s_bbus) {
    if (a.isWrite) out.emplace_back(a.reg, a.value);
  }
  return out;
}
