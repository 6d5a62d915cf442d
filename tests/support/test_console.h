// A console fixture (power-on reset, installed as g_vexal) that can load a file
// image through the ROM loader, with a recorder of B-bus accesses standing in
// for the picture unit.
#pragma once
#include <cstdint>
#include <vector>

#include "runtime/vexal.h"
#include "support/console_fixture.h"

struct BBusAccess {
  uint8_t reg;
  uint8_t value;
  bool isWrite;
  bool operator==(const BBusAccess &o) const {
    return reg == o.reg && value == o.value && isWrite == o.isWrite;
  }
};

class TestConsole {
 public:
  TestConsole();
  ~TestConsole();
  TestConsole(const TestConsole &) = delete;
  TestConsole &operator=(const TestConsole &) = delete;

  VexalConsole *operator->() { return fixture_.console(); }
  VexalConsole *get() { return fixture_.console(); }
  // Loads a file image through vexal_loadRom and publishes the ROM as g_rom.
  bool load(const std::vector<uint8_t> &file);

  // Every B-bus access since the last clear (writes and reads).
  static std::vector<BBusAccess> &bbus();
  // Only the writes, as (register, value) pairs.
  static std::vector<std::pair<uint8_t, uint8_t>> bbus_writes();

 private:
  ConsoleFixture fixture_;  // the console after a power-on reset, installed as g_vexal
};
