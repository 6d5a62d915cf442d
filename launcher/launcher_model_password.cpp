// A sibling game's password, for hosts that name a password file: either a
// one-line text file, or a 22-byte record (tag "QTRPASS", version 1, twelve
// digits 1..8 and a check byte) at an offset in a binary file. Writes are
// crash-safe replacements of the whole file.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "launcher/launcher_model_content.h"
#include "platform/fs.h"

namespace {
const char kLmQtrPassMagic[8] = {'Q', 'T', 'R', 'P', 'A', 'S', 'S', 0};
constexpr size_t kRecordSize = 22;

uint8_t check_byte(const uint8_t digits[12]) {
  uint32_t h = 0x9Au ^ digits[0];
  for (int i = 1; i < 12; i++) h = (h * 33u) ^ digits[i];
  return uint8_t(h);
}

size_t record_offset(const LauncherModel *m) {
  return m->password_record_offset > 0 ? size_t(m->password_record_offset) : 0;
}
}  // namespace

void launcher_model_password_reload(LauncherModel *m) {
  if (!m) return;
  m->password_text[0] = 0;
  if (m->password_record_path && m->password_record_path[0]) {
    if (!plat_is_regular_file(m->password_record_path)) return;
    FILE *f = fopen(m->password_record_path, "rb");
    if (!f) return;
    uint8_t r[kRecordSize];
    const size_t offset = record_offset(m);
    bool ok = (offset == 0 || fseek(f, long(offset), SEEK_SET) == 0) &&
              fread(r, 1, kRecordSize, f) == kRecordSize;
    fclose(f);
    if (!ok || memcmp(r, kLmQtrPassMagic, 8) != 0 || r[8] != 1) return;
    const uint8_t *d = r + 9;
    for (int i = 0; i < 12; i++)
      if (d[i] < 1 || d[i] > 8) return;
    if (check_byte(d) != r[21]) return;
    snprintf(m->password_text, sizeof m->password_text, "%u%u%u%u-%u%u%u%u-%u%u%u%u", d[0], d[1],
             d[2], d[3], d[4], d[5], d[6], d[7], d[8], d[9], d[10], d[11]);
    return;
  }
  if (m->password_text_path && m->password_text_path[0]) {
    if (!plat_is_regular_file(m->password_text_path)) return;
    FILE *f = fopen(m->password_text_path, "r");
    if (!f) return;
    char line[128];
    if (fgets(line, sizeof line, f)) {
      size_t n = strlen(line);
      while (n && (line[n - 1] == '\n' || line[n - 1] == '\r')) line[--n] = 0;
      safe_copy(m->password_text, sizeof m->password_text, line);
    }
    fclose(f);
  }
}

void launcher_model_password_commit(LauncherModel *m, const char *text) {
  if (!m) return;
  if (!m->password_record_path || !m->password_record_path[0]) {
    if (!m->password_text_path || !m->password_text_path[0]) return;
    std::string line = std::string(text ? text : "") + "\n";
    if (plat_write_file_atomic(m->password_text_path, line.data(), line.size(), false))
      launcher_model_password_reload(m);
    return;
  }
  if (!text || !text[0]) return;
  uint8_t digits[12];
  int count = 0;
  for (const char *p = text; *p; p++) {
    if (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n' || *p == '-') continue;
    if (*p < '1' || *p > '8' || count == 12) return;
    digits[count++] = uint8_t(*p - '0');
  }
  if (count != 12) return;

  const size_t offset = record_offset(m);
  size_t required = m->password_file_size > 0 ? size_t(m->password_file_size) : 2048;
  if (required < offset + kRecordSize) required = offset + kRecordSize;
  std::vector<uint8_t> file;
  if (plat_file_kind(m->password_record_path) == PlatFileKind::Regular) {
    if (!plat_read_file(m->password_record_path, file)) return;
  } else if (plat_file_kind(m->password_record_path) != PlatFileKind::Missing) {
    return;
  }
  if (file.size() < required) file.resize(required, 0);
  uint8_t *r = file.data() + offset;
  memcpy(r, kLmQtrPassMagic, 8);
  r[8] = 1;
  memcpy(r + 9, digits, 12);
  r[21] = check_byte(digits);
  if (plat_write_file_atomic(m->password_record_path, file.data(), file.size(), false))
    launcher_model_password_reload(m);
}
