#include "support/test_vectors.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {
bool ends_with(const std::string &s, const std::string &tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool read_gzip(const std::string &path, std::string &text, std::string *error) {
  gzFile f = gzopen(path.c_str(), "rb");
  if (!f) {
    if (error) *error = "cannot open " + path;
    return false;
  }
  char buf[1 << 16];
  int n;
  while ((n = gzread(f, buf, sizeof buf)) > 0) text.append(buf, size_t(n));
  int code = Z_OK;
  const char *why = gzerror(f, &code);
  gzclose(f);
  if (n < 0 || (code != Z_OK && code != Z_STREAM_END)) {
    if (error) *error = path + ": " + why;
    return false;
  }
  return true;
}
}  // namespace

std::string test_vector_dir(const char *env_name, const char *set) {
  const char *env = getenv(env_name);
  if (env && *env) return env;
  const std::string shared = std::string(VEXAL_SHARED_VECTORS_DIR);
  std::error_code ec;
  if (!shared.empty() && fs::is_directory(shared + "/" + set, ec)) return shared + "/" + set;
  return std::string(VEXAL_BUNDLED_VECTORS_DIR) + "/" + set;
}

std::vector<std::string> test_vector_files(const std::string &dir) {
  std::vector<std::string> files;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (ends_with(name, ".json") || ends_with(name, ".json.gz"))
      files.push_back(it->path().string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

bool test_vector_read(const std::string &path, JsonValue &out, std::string *error) {
  if (!ends_with(path, ".gz")) return json_parse_file(path, out, error);
  std::string text;
  return read_gzip(path, text, error) && json_parse(text, out, error);
}
