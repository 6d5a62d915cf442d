// Fuzz target: the mod-archive reader. Reads the central directory of the
// input and the bytes of every entry it accepts, all in memory.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "mods/mod_archive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::vector<uint8_t> file(data, data + size);
  std::vector<VididUdurav::ArchiveEntry> entries;
  std::string error;
  if (!VididUdurav::read_archive_directory(file, entries, error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  std::vector<uint8_t> buffer;
  for (const VididUdurav::ArchiveEntry &e : entries) {
    // Every accepted name stays inside the folder it is joined to.
    if (e.path.empty() || e.path[0] == '/') std::abort();
    size_t start = 0;
    for (;;) {
      size_t slash = e.path.find('/', start);
      std::string part = e.path.substr(start, slash == std::string::npos ? slash : slash - start);
      if (part.empty() || part == "." || part == "..") std::abort();
      if (slash == std::string::npos) break;
      start = slash + 1;
    }
    if (e.directory) continue;
    const uint8_t *bytes = nullptr;
    size_t n = 0;
    if (VididUdurav::archive_entry_bytes(file, e, buffer, bytes, n, error)) {
      if (n != e.uncompressed_size) std::abort();
    } else if (error.empty()) {
      std::abort();
    }
  }
  return 0;
}
