// Records the Vexal host fills for the launcher, for the launcher tests.
#pragma once
#include <cstring>
#include <string>

#include "launcher/launcher_config.h"
#include "launcher/launcher_settings.h"

inline launcher_config vexal_config(const std::string &config_path) {
  launcher_config c;
  memset(&c, 0, sizeof c);
  c.game_title = "Test Game";
  c.game_region = "(USA)";
  c.max_players = 1;
  c.msu1_offered = 1;
  c.sram_path = "saves/save.srm";
  c.system_name = "VEXAL";
  c.content_noun = "ROM";
  static std::string kept;
  kept = config_path;
  c.config_path = kept.c_str();
  return c;
}

inline launcher_settings zero_settings() {
  launcher_settings s;
  memset(&s, 0, sizeof s);
  return s;
}

// Sets an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char *name, const char *value) : name_(name) {
    const char *old = getenv(name);
    had_ = old != nullptr;
    if (had_) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (had_)
      setenv(name_.c_str(), old_.c_str(), 1);
    else
      unsetenv(name_.c_str());
  }

 private:
  std::string name_, old_;
  bool had_ = false;
};
