// A temporary directory for one test, removed with its contents afterwards.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/fs.h"

class TempDir {
 public:
  TempDir() {
    char tmpl[] = "/tmp/vexal_test_XXXXXX";
    char *p = mkdtemp(tmpl);
    path_ = p ? p : "";
  }
  ~TempDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir &) = delete;
  TempDir &operator=(const TempDir &) = delete;

  const std::string &path() const { return path_; }
  std::string file(const std::string &name) const { return path_ + "/" + name; }
  // Writes a file (creating its directories) and returns its path.
  std::string write(const std::string &name, const std::string &text) const {
    const std::string p = file(name);
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(p).parent_path(), ec);
    if (FILE *f = fopen(p.c_str(), "wb")) {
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
