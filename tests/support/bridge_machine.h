// A console on a synthetic image whose code comes from the test assembler, for
// tests of the interpreter bridge; and a reset of the bridge's process-wide
// control state between tests.
//
// Linking this file lowers the interpreter's step cap to 20,000 (unless the
// environment sets it), so runs that spin give up quickly.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/cart.h"
#include "support/asm816.h"
#include "support/console_fixture.h"
#include "support/rom_image.h"

constexpr long kBridgeTestStepCap = 20000;

class BridgeMachine {
 public:
  // Assembles source at origin into image (LoROM unless given) and builds the
  // console on it. g_cpu starts at power-on values with e = 0 and S = $01FF.
  explicit BridgeMachine(const std::string &source, uint32_t origin = 0x008000,
                         RomImage image = RomImage(), int board = kCartLoRom);
  uint32_t label(const std::string &name) const { return asm_.label(name); }
  VexalConsole *console() const { return console_->console(); }

 private:
  Asm816 asm_;
  std::unique_ptr<ConsoleFixture> console_;
};

// The bridge back to its idle state: no run, no deadline, no unwind, resume PC
// 0, empty registries, default bounce policy; the built-in dispatch table; the
// revozeiled call stack empty.
void bridge_test_reset();

// Pushes a return address as JSR (2 bytes) or JSL (3 bytes) would, so that a
// run's closing RTS/RTL returns past its entry frame.
void bridge_push_return(uint32_t ret24, bool jsl);
