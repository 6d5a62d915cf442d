// A temporary directory for one test, removed with its contents afterwards.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/fs.h"

class HostTempDir {
 public:
  HostTempDir() {
    char tmpl[] = "/tmp/vexal_host_XXXXXX";
    char *p = mkdtemp(tmpl);
    path_ = p ? p : "/tmp";
  }
  ~HostTempDir() {
    std::error_code ec;
    if (path_.rfind("/tmp/vexal_host_", 0) == 0) std::filesystem::remove_all(path_, ec);
  }
  const std::string &path() const { return path_; }
  std::string file(const std::string &name) const { return path_ + "/" + name; }
  std::string write(const std::string &name, const std::string &text) const {
    std::string p = file(name);
    FILE *f = fopen(p.c_str(), "wb");
    if (f) {
      fwrite(text.data(), 1, text.size(), f);
      fclose(f);
    }
    return p;
  }
  std::string write(const std::string &name, const std::vector<uint8_t> &bytes) const {
    return write(name, std::string(bytes.begin(), bytes.end()));
  }
  std::string read(const std::string &name) const {
    std::vector<uint8_t> b;
    plat_read_file(file(name), b);
    return std::string(b.begin(), b.end());
  }

 private:
  std::string path_;
};
