#include "platform/process.h"

#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include "platform/fs.h"

int plat_process_id() { return int(getpid()); }

std::string plat_executable_path() {
  char buf[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return {};
  buf[n] = 0;
  return buf;
}

std::string plat_executable_dir() {
  std::string exe = plat_executable_path();
  return exe.empty() ? std::string(".") : plat_dirname(exe);
}

bool plat_chdir(const std::string &dir) { return chdir(dir.c_str()) == 0; }

std::string plat_current_dir() {
  char buf[PATH_MAX];
  return getcwd(buf, sizeof buf) ? std::string(buf) : std::string(".");
}

bool plat_setenv(const char *name, const char *value) {
  if (!value) return unsetenv(name) == 0;
  return setenv(name, value, 1) == 0;
}
