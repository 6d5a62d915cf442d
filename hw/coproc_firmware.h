// The search for a coprocessor's firmware or data file, shared by the chips
// that read one: the file the environment names, then default names relative
// to the working directory, then names beside a companion file (the ROM).
#pragma once
#include <cstddef>
#include <string>

// The directory part of path, up to and including its last '/' or '\', or ""
// when it has none.
inline std::string coproc_directory_of(const char *path) {
  const std::string p(path);
  const size_t slash = p.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : p.substr(0, slash + 1);
}

// Offers candidates to use(const char *path) in order until it accepts one:
// envPath (skipped when null), each of defaults, then each of besideNames in
// the directory of besidePath (skipped when null). Returns whether one was
// accepted.
template <size_t NDefaults, size_t NBeside, typename Use>
bool coproc_find_firmware(const char *envPath, const char *const (&defaults)[NDefaults],
                          const char *besidePath, const char *const (&besideNames)[NBeside],
                          Use &&use) {
  if (envPath && use(envPath)) return true;
  for (const char *name : defaults) {
    if (use(name)) return true;
  }
  if (!besidePath) return false;
  const std::string dir = coproc_directory_of(besidePath);
  for (const char *name : besideNames) {
    if (use((dir + name).c_str())) return true;
  }
  return false;
}
