// A test body run inside a fresh working directory (for launcher files with
// paths relative to it), the previous one restored afterwards. The executable's
// folder reads as that directory too, so the cache files the launcher keeps
// beside the program land there, never beside the test binary where other
// tests (in other processes) would find them.
#pragma once
#include <string>

#include "host/host_paths.h"
#include "platform/process.h"
#include "tests/support/temp_dir.h"

class InTempDir {
 public:
  InTempDir() : old_(plat_current_dir()) {
    plat_chdir(dir_.path());
    vididudurav_set_exe_path_override(dir_.file("vexal").c_str());
  }
  ~InTempDir() {
    vididudurav_set_exe_path_override(nullptr);
    plat_chdir(old_);
  }
  InTempDir(const InTempDir &) = delete;
  InTempDir &operator=(const InTempDir &) = delete;
  const TempDir &dir() const { return dir_; }

 private:
  TempDir dir_;
  std::string old_;
};
