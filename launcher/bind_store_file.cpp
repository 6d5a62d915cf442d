#include "launcher/bind_store_file.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/fs.h"

BindFileRead bind_file_read(const char *tag, const char *path, std::string &text) {
  text.clear();
  if (!path || !*path) return BindFileRead::Missing;
  const PlatFileKind kind = plat_file_kind(path);
  if (kind == PlatFileKind::Missing) return BindFileRead::Missing;
  const char *why = nullptr;
  std::vector<uint8_t> bytes;
  if (kind != PlatFileKind::Regular)
    why = "not a regular file";
  else if (plat_file_size(path) > int64_t(kBindFileMax))
    why = "larger than 262144 bytes";
  else if (!plat_read_file(path, bytes, kBindFileMax))
    why = "could not be read";
  else if (memchr(bytes.data(), 0, bytes.size()))
    why = "holds binary data";
  if (why) {
    fprintf(stderr, "[%s] %s: not read: %s\n", tag, path, why);
    return BindFileRead::Refused;
  }
  text.assign(bytes.begin(), bytes.end());
  return BindFileRead::Ok;
}

std::vector<std::string> bind_file_chunks(const std::string &text, size_t chunk) {
  std::vector<std::string> out;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    const size_t stop = end == std::string::npos ? text.size() : end + 1;
    while (pos < stop) {
      const size_t n = std::min(chunk, stop - pos);
      std::string piece = text.substr(pos, n);
      if (!piece.empty() && piece.back() == '\n') piece.pop_back();
      out.push_back(piece);
      pos += n;
    }
  }
  return out;
}

std::vector<std::string> bind_file_split_lines(const std::string &text) {
  std::vector<std::string> out;
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t end = text.find('\n', pos);
    std::string line = text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
    if (end != std::string::npos && !line.empty() && line.back() == '\r') line.pop_back();
    out.push_back(line);
    if (end == std::string::npos) break;
    pos = end + 1;
  }
  return out;
}

bool bind_file_write(const char *tag, const char *path, const std::string &text) {
  if (!path || !*path) return false;
  if (plat_write_file_atomic(path, text.data(), text.size(), false)) return true;
  fprintf(stderr, "[%s] %s: could not be written\n", tag, path);
  return false;
}

bool bind_space(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string bind_lower(std::string s) {
  for (char &c : s)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return s;
}

std::string bind_trim(const std::string &s) {
  size_t b = 0, e = s.size();
  while (b < e && bind_space(s[b])) b++;
  while (e > b && bind_space(s[e - 1])) e--;
  return s.substr(b, e - b);
}

long bind_leading_int(const char *text) {
  if (!text) return 0;
  const char *p = text;
  while (bind_space(*p)) p++;
  bool neg = false;
  if (*p == '+' || *p == '-') neg = *p++ == '-';
  long long v = 0;
  while (*p >= '0' && *p <= '9') {
    v = v * 10 + (*p++ - '0');
    if (v > 2147483648LL) v = 2147483648LL;
  }
  if (neg) v = -v;
  if (v > 2147483647LL) v = 2147483647LL;
  return long(v);
}
