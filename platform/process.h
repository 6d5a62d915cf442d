// Process identity and location (stands in for the module-path and process-id
// services).
#pragma once
#include <string>

int plat_process_id();
// Absolute path of the running executable, or empty when it cannot be found.
std::string plat_executable_path();
// Directory of the running executable (no trailing slash), or ".".
std::string plat_executable_dir();
bool plat_chdir(const std::string &dir);
std::string plat_current_dir();
// Sets or clears (value null) an environment variable.
bool plat_setenv(const char *name, const char *value);
