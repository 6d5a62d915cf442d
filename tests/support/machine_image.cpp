#include "support/machine_image.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "runtime/cpu_state.h"
#include "runtime/vexal.h"
#include "support/asm816.h"

MachineImage::MachineImage(uint8_t ramCode) : rom_(RomLayout::LoRom, 0x40000) {
  rom_.title("MACHINE TEST").map_mode(0x20).chipset(ramCode ? 0x02 : 0x00).rom_size_code(8);
  rom_.ram_size_code(ramCode).reset_vector(0x8000).nmi_vector(0x9000).irq_vector(0x9800);
  // Every handler defaults to an endless wait.
  place(0x008000, "loop: WAI\nBRA loop");
  place(0x009000, "RTI");
  place(0x009800, "RTI");
}

MachineImage &MachineImage::place(uint32_t addr24, const std::string &source) {
  std::string error;
  const std::vector<uint8_t> code = Asm816::build(source, addr24, &error);
  EXPECT_FALSE(code.empty()) << error;
  rom_.put_bytes(addr24, code);
  return *this;
}

std::vector<uint8_t> MachineImage::bytes() {
  rom_.finalize();
  return rom_.file_bytes();
}

MachineScope::MachineScope(MachineImage &image, const RtlGameInfo *info) : bytes_(image.bytes()) {
  RtlRegisterGame(info);
  console_ = VexalInit(bytes_.data(), uint32_t(bytes_.size()));
  EXPECT_NE(console_, nullptr);
}

MachineScope::~MachineScope() {
  RtlRegisterGame(nullptr);
  // The next VexalInit frees the console; nothing may use it meanwhile.
}

ScopedCwd::ScopedCwd(const std::string &dir) {
  char buf[4096];
  old_ = getcwd(buf, sizeof buf) ? buf : ".";
  EXPECT_EQ(chdir(dir.c_str()), 0);
}

ScopedCwd::~ScopedCwd() {
  EXPECT_EQ(chdir(old_.c_str()), 0);
}

std::string read_text_file(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}
