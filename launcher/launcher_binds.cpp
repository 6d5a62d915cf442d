#include "launcher/launcher_binds.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/fs.h"

namespace {
constexpr uint64_t kIniFileMax = uint64_t(16) << 20;

bool blank(char c) {
  return c == ' ' || c == '\t';
}

size_t skip_blanks(const std::string &s, size_t i) {
  while (i < s.size() && blank(s[i])) i++;
  return i;
}

bool equal_nocase(const char *a, const char *b, size_t n) {
  for (size_t i = 0; i < n; i++) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
    if (x != y) return false;
  }
  return true;
}

// True when the text from i on is the key, optional blanks and "=".
bool key_line_at(const std::string &line, size_t i, const std::string &key) {
  if (line.size() - i < key.size() || !equal_nocase(line.data() + i, key.data(), key.size()))
    return false;
  i = skip_blanks(line, i + key.size());
  return i < line.size() && line[i] == '=';
}

bool all_blank(const std::string &line) {
  return skip_blanks(line, 0) == line.size();
}

std::vector<std::string> split_lines(const std::vector<uint8_t> &bytes) {
  std::vector<std::string> lines;
  lines.reserve(64);
  size_t start = 0;
  const size_t n = bytes.size();
  for (size_t i = 0; i <= n; i++) {
    if (i == n || bytes[i] == '\n') {
      if (i == n && start == n) break;  // nothing after the final line feed
      size_t end = i;
      // A carriage return before a line feed, or at the very end, is dropped.
      if (end > start && bytes[end - 1] == '\r') end--;
      lines.emplace_back(reinterpret_cast<const char *>(bytes.data()) + start, end - start);
      start = i + 1;
    }
  }
  return lines;
}

std::string g_config_path = "config.ini";
std::string g_bind_path = "keybinds.ini";
}  // namespace

void launcher_ini_kv_write(const char *path, const char *section, const char *key,
                           const char *value) {
  if (!path || !*path || !section || !key) return;
  char key_line[768];
  snprintf(key_line, sizeof key_line, "%s = %s", key, value ? value : "");
  char header[96];
  snprintf(header, sizeof header, "[%s]", section);
  const std::string sec(section), k(key);

  std::vector<std::string> lines;
  const PlatFileKind kind = plat_file_kind(path);
  if (kind != PlatFileKind::Missing) {
    std::vector<uint8_t> bytes;
    if (kind != PlatFileKind::Regular || !plat_read_file(path, bytes, kIniFileMax)) {
      // Writing now would lose the lines that could not be read.
      fprintf(stderr, "[launcher] cannot read %s; [%s] %s not written\n", path, section, key);
      return;
    }
    lines = split_lines(bytes);
  }

  if (lines.empty()) {
    lines = {header, key_line};
  } else {
    // The first header of that name opens the section; the next header ends it.
    bool found = false;
    size_t body = 0, end = lines.size();
    for (size_t i = 0; i < lines.size(); i++) {
      const std::string &l = lines[i];
      size_t p = skip_blanks(l, 0);
      if (p >= l.size() || l[p] != '[') continue;
      if (found) {
        end = i;
        break;
      }
      size_t close = l.find(']', p + 1);
      size_t len = (close == std::string::npos ? l.size() : close) - (p + 1);
      if (len == sec.size() && equal_nocase(l.data() + p + 1, sec.data(), len)) {
        found = true;
        body = i + 1;
      }
    }
    if (!found) {
      if (!lines.back().empty()) lines.emplace_back();
      lines.emplace_back(header);
      lines.emplace_back(key_line);
    } else {
      bool done = false;
      for (size_t i = body; i < end && !done; i++) {  // an active key line
        size_t p = skip_blanks(lines[i], 0);
        if (p < lines[i].size() && lines[i][p] == '#') continue;
        if (key_line_at(lines[i], p, k)) {
          lines[i] = key_line;
          done = true;
        }
      }
      for (size_t i = body; i < end && !done; i++) {  // a commented-out key line
        size_t p = skip_blanks(lines[i], 0);
        if (p >= lines[i].size() || lines[i][p] != '#') continue;
        p = skip_blanks(lines[i], p + 1);
        if (key_line_at(lines[i], p, k)) {
          lines[i] = key_line;
          done = true;
        }
      }
      if (!done) {
        size_t at = body;
        for (size_t i = body; i < end; i++)
          if (!all_blank(lines[i])) at = i + 1;
        lines.insert(lines.begin() + long(at), key_line);
      }
    }
  }

  std::string text;
  for (const std::string &l : lines) {
    text += l;
    text += '\n';
  }
  if (!plat_write_file_atomic(path, text.data(), text.size(), true))
    fprintf(stderr, "[launcher] cannot write %s; [%s] %s not written\n", path, section, key);
}

void launcher_binds_load(LauncherModel *, const char *config_path, const char *bind_path) {
  g_config_path = config_path && *config_path ? config_path : "config.ini";
  g_bind_path = bind_path && *bind_path ? bind_path : "keybinds.ini";
}

const char *launcher_binds_config_path() {
  return g_config_path.c_str();
}

const char *launcher_binds_bind_path() {
  return g_bind_path.c_str();
}
