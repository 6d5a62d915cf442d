#include "support/test_console.h"

#include "runtime/cart.h"
#include "runtime/cpu_state.h"
#include "runtime/joypad.h"
#include "runtime/vexal_bus.h"

static std::vector<BBusAccess> s_bbus;

static void record(uint8_t reg, uint8_t value, bool isWrite) {
  s_bbus.push_back({reg, value, isWrite});
}

TestConsole::TestConsole() {
  for (int p = 0; p < 2; p++) joypad_set_multitap(uint32_t(p), 0);
  s_bbus.clear();
  vexal_set_bbus_observer(record);
}

TestConsole::~TestConsole() {
  vexal_set_bbus_observer(nullptr);
}

bool TestConsole::load(const std::vector<uint8_t> &file) {
  VexalConsole *console = fixture_.console();
  if (!vexal_loadRom(console, file.data(), uint32_t(file.size()))) return false;
  g_rom = console->cart->rom;
  g_sram = console->cart->sram;
  g_sram_size = int32_t(console->cart->sramSize);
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
