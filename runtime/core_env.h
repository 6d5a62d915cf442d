// Environment switches of the machine core. Each caller caches the result in a
// function-local static so the variable is read once, on first use.
#pragma once
#include <cstdlib>

// Set at all (any value, even empty).
inline bool core_env_set(const char *name) {
  return std::getenv(name) != nullptr;
}

// On when set, non-empty and not beginning with "0".
inline bool core_env_on(const char *name) {
  const char *v = std::getenv(name);
  return v && v[0] && v[0] != '0';
}

// The value, or null when unset or empty.
inline const char *core_env_text(const char *name) {
  const char *v = std::getenv(name);
  return (v && v[0]) ? v : nullptr;
}
