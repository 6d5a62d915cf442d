#include "host/host_paths.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/process.h"

namespace {
constexpr size_t kPathMax = 1024;
std::string g_exe_override;
bool g_has_override;

std::string module_path() {
  std::string p = g_has_override ? g_exe_override : plat_executable_path();
  return p.size() < kPathMax ? p : std::string();
}

// The executable's directory with its separator, "./" when the path cannot be
// read or has none.
std::string found_exe_dir() {
  std::string p = module_path();
  size_t cut = p.find_last_of("/\\");
  return cut == std::string::npos ? std::string("./") : p.substr(0, cut + 1);
}

// A directory beginning with "." and a separator (or nothing) says where the
// program was started from, not where it lies.
bool dir_known(const std::string &dir) {
  return !(dir[0] == '.' && (dir.size() == 1 || dir[1] == '/' || dir[1] == '\\'));
}

// The executable's directory with its separator; empty when unknown.
std::string exe_dir() {
  std::string dir = found_exe_dir();
  return dir_known(dir) ? dir : std::string();
}

bool copy_out(const std::string &s, char *out, size_t size) {
  if (!out || !size || s.size() + 1 > size) return false;
  memcpy(out, s.c_str(), s.size() + 1);
  return true;
}
}  // namespace

void vididudurav_set_exe_path_override(const char *path) {
  g_has_override = path != nullptr;
  g_exe_override = path ? path : "";
}

int vididudurav_abspath(const char *path, char *out, size_t size) {
  if (!path || !*path || !out || !size) return 0;
  std::string full = path;
  if (path[0] != '/') {
    // Without a working directory (it was removed, or its path is too long) a
    // relative path has no absolute form.
    const std::string cwd = plat_current_dir();
    if (cwd.empty() || cwd[0] != '/') return 0;
    full = cwd + "/" + path;
  }
  std::vector<std::string> parts;
  size_t i = 0;
  while (i < full.size()) {
    size_t slash = full.find('/', i);
    if (slash == std::string::npos) slash = full.size();
    std::string part = full.substr(i, slash - i);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    i = slash + 1;
  }
  std::string result;
  for (const std::string &p : parts) result += "/" + p;
  if (result.empty()) result.push_back('/');
  if (result.size() > kPathMax) return 0;
  return copy_out(result, out, size);
}

int vididudurav_exe_path(char *buffer, size_t size) {
  if (!buffer || !size) return 0;
  std::string p = module_path();
  return !p.empty() && copy_out(p, buffer, size);
}

int vididudurav_exe_basename(char *buffer, size_t size) {
  if (!buffer || !size) return 0;
  std::string p = module_path();
  if (p.empty()) return 0;
  size_t cut = p.find_last_of("/\\");
  std::string name = cut == std::string::npos ? p : p.substr(cut + 1);
  if (name.size() > 4 && strcasecmp(name.c_str() + name.size() - 4, ".exe") == 0)
    name.resize(name.size() - 4);
  return !name.empty() && copy_out(name, buffer, size);
}

int vididudurav_exe_dir_path(const char *name, char *buffer, size_t size) {
  if (!name || !buffer || !size) return 0;
  std::string dir = exe_dir();
  return !dir.empty() && copy_out(dir + name, buffer, size);
}

int vididudurav_anchor_to_exe_dir() {
  const std::string dir = found_exe_dir();
  if (dir_known(dir)) {
    std::string probe = dir + ".vididudurav_write_probe";
    FILE *f = probe.size() < kPathMax ? fopen(probe.c_str(), "wb") : nullptr;
    if (f) {
      fclose(f);
      remove(probe.c_str());
      if (!plat_chdir(dir)) {
        fprintf(stderr, "[Launcher] Could not change directory to '%s'.\n", dir.c_str());
        return 0;
      }
      fprintf(stderr, "[Launcher] Config/saves anchored to '%s'.\n", dir.c_str());
      return 1;
    }
  }
  fprintf(stderr,
          "[Launcher] Executable directory '%s' is not writable; config and saves stay in the "
          "current directory.\n",
          dir.c_str());
  return 0;
}

static void named_path(const char *name, char *buffer, size_t size) {
  if (!buffer || !size) return;
  if (!vididudurav_exe_dir_path(name, buffer, size)) snprintf(buffer, size, "%s", name);
}

void vididudurav_rom_cfg_path(char *buffer, size_t size) {
  named_path("rom.cfg", buffer, size);
}

void vididudurav_config_ini_path(char *buffer, size_t size) {
  named_path("config.ini", buffer, size);
}
