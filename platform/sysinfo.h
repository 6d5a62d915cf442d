// System and module queries for the host report (stand in for the system
// version, processor, memory-status and process-module queries).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct PlatOsInfo {
  unsigned major = 0, minor = 0, build = 0;  // kernel release "major.minor.patch"
  // Processor architecture in the codes the report has always used: 0 x86, 5 ARM,
  // 9 x86-64, 12 ARM64, 0xFFFF unknown.
  unsigned arch = 0xFFFF;
  unsigned cpus = 0;       // logical processors online
  std::string cpu_brand;   // processor brand text, empty when unknown
  uint64_t ram_total = 0;  // bytes of physical memory
  uint64_t ram_avail = 0;  // bytes available
};

PlatOsInfo plat_os_info();

struct PlatModule {
  uint64_t base = 0;  // lowest mapped address
  uint64_t size = 0;  // span of its mappings
  std::string path;
};
// Mapped files of the process with executable code, in address order (at most max).
std::vector<PlatModule> plat_loaded_modules(size_t max);

// Modification time of the running executable (seconds since 1970), 0 when unknown.
uint64_t plat_executable_timestamp();
