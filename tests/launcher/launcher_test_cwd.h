// A test body run inside a fresh working directory (for launcher files with
// paths relative to it), the previous one restored afterwards.
#pragma once
#include <string>

#include "platform/process.h"
#include "tests/support/temp_dir.h"

class InTempDir {
 public:
  InTempDir() : old_(plat_current_dir()) { plat_chdir(dir_.path()); }
  ~InTempDir() { plat_chdir(old_); }
  InTempDir(const InTempDir &) = delete;
  InTempDir &operator=(const InTempDir &) = delete;
  const TempDir &dir() const { return dir_; }

 private:
  TempDir dir_;
  std::string old_;
};
