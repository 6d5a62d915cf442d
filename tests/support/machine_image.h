// A whole machine around a synthetic image for the machine-level tests: the
// image's code assembled at console addresses, a game record registered and the
// machine built with VexalInit; everything is put back when the scope ends.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/rtl_game.h"
#include "support/rom_image.h"
#include "support/temp_dir.h"

// A LoROM image (256 KiB, 8 KiB battery RAM unless ramCode is 0) whose reset
// vector is $8000, NMI vector $9000 and IRQ vector $9800. Code is assembled
// into it by place().
class MachineImage {
 public:
  explicit MachineImage(uint8_t ramCode = 3);
  // Assembles source at addr24 (fails the test on an assembly error).
  MachineImage &place(uint32_t addr24, const std::string &source);
  RomImage &rom() { return rom_; }
  std::vector<uint8_t> bytes();

 private:
  RomImage rom_;
};

// Registers info (may be null), builds the machine from the image and tears
// everything down at the end of the scope.
class MachineScope {
 public:
  MachineScope(MachineImage &image, const RtlGameInfo *info);
  ~MachineScope();
  MachineScope(const MachineScope &) = delete;
  MachineScope &operator=(const MachineScope &) = delete;
  VexalConsole *console() const { return console_; }

 private:
  std::vector<uint8_t> bytes_;
  VexalConsole *console_ = nullptr;
};

// Runs the scope's body with the current directory moved to dir.
class ScopedCwd {
 public:
  explicit ScopedCwd(const std::string &dir);
  ~ScopedCwd();

 private:
  std::string old_;
};

std::string read_text_file(const std::string &path);
