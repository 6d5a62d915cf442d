#include "host/rom_identity.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "host/crc32.h"
#include "host/sha1.h"
#include "host/sha256.h"
#include "host/util.h"
#include "platform/fs.h"

namespace {
const uint32_t kBases[4] = {0x7FC0, 0xFFC0, 0x40FFC0, 0x407FC0};
const char *const kRegions[18] = {
    "Japan",     "North America", "Europe",        "Sweden",  "Finland", "Denmark",
    "France",    "Netherlands",   "Spain",         "Germany", "Italy",   "China",
    "Indonesia", "South Korea",   "International", "Canada",  "Brazil",  "Australia"};

bool empty(const char *s) {
  return !s || !*s;
}

bool digest_equal(const char *a, const char *b) {
  return !empty(a) && !empty(b) && strlen(a) == strlen(b) && StringEqualsNoCase(a, b);
}

void to_hex(const uint8_t *d, int n, char *out) {
  static const char k[] = "0123456789abcdef";
  for (int i = 0; i < n; i++) {
    out[2 * i] = k[d[i] >> 4];
    out[2 * i + 1] = k[d[i] & 15];
  }
  out[2 * n] = 0;
}

uint16_t rd16(const uint8_t *p) {
  return uint16_t(p[0] | p[1] << 8);
}

bool printable(uint8_t b) {
  return (b >= 0x20 && b <= 0x7E) || (b >= 0xA0 && b <= 0xDF);
}

int score_header(const uint8_t *image, size_t size, uint32_t base) {
  const uint8_t *h = image + base;
  int score = 0;
  if ((rd16(h + 30) ^ rd16(h + 28)) == 0xFFFF) score += 4;
  uint8_t map = h[21];
  if ((map & 0xE0) == 0x20) {
    bool fits = (base & 0xFFFF) == 0xFFC0
                    ? (map & 0x0B) == 1
                    : ((map & 0x0F) == 0 || (map & 0x0F) == 2 || (map & 0x0F) == 3);
    if (fits) score += 2;
  }
  int shown = 0;
  for (int i = 0; i < 21; i++) shown += printable(h[i]);
  if (shown >= 19) score += 2;
  if (rd16(h + 60) >= 0x8000) score += 1;
  (void)size;
  return score;
}

uint16_t data_checksum(const uint8_t *image, size_t size) {
  size_t n = 1;
  while (n * 2 <= size) n *= 2;
  uint32_t sum = 0;
  for (size_t i = 0; i < n; i++) sum += image[i];
  if (size > n) {
    size_t rest = size - n;
    for (size_t j = 0; j < n; j++) sum += image[n + j % rest];
  }
  return uint16_t(sum);
}

int describe_header(const uint8_t *image, size_t size, bool verbose, char *buf, size_t buf_size) {
  if (buf && buf_size) buf[0] = 0;
  int best = -1, best_score = -1;
  for (int i = 0; i < 4; i++) {
    if (uint64_t(kBases[i]) + 64 > size) continue;
    int s = score_header(image, size, kBases[i]);
    if (s > best_score) {
      best_score = s;
      best = i;
    }
  }
  if (best < 0 || best_score <= 5) return 0;
  const uint8_t *h = image + kBases[best];
  char title[22];
  for (int i = 0; i < 21; i++)
    title[i] = (h[i] >= 0x20 && h[i] <= 0x7E && h[i] != '"') ? h[i] : ' ';
  int len = 21;
  while (len && title[len - 1] == ' ') len--;
  title[len] = 0;
  const char *region = h[25] <= 17 ? kRegions[h[25]] : nullptr;
  uint16_t checksum = rd16(h + 30);
  bool valid = (checksum ^ rd16(h + 28)) == 0xFFFF && checksum == data_checksum(image, size);
  if (!buf || !buf_size) return 1;
  if (verbose) {
    appendf(buf, buf_size, "header \"%s\" v1.%u", title, unsigned(h[27]));
    if (region) appendf(buf, buf_size, ", %s", region);
    if (!valid) appendf(buf, buf_size, ", checksum mismatch");
  } else {
    appendf(buf, buf_size, "Its header reads \"%s\" v1.%u", title, unsigned(h[27]));
    if (region) appendf(buf, buf_size, " (%s)", region);
    appendf(buf, buf_size, "%s",
            valid ? "."
                  : ", but its checksum no longer matches, so it has been patched or is a "
                    "bad dump.");
  }
  return 1;
}

const char *archive_kind(const uint8_t *p, size_t n) {
  if (n >= 4 && p[0] == 'P' && p[1] == 'K' &&
      ((p[2] == 3 && p[3] == 4) || (p[2] == 5 && p[3] == 6) || (p[2] == 7 && p[3] == 8)))
    return "ZIP";
  static const uint8_t k7z[6] = {0x37, 0x7A, 0xBC, 0xAF, 0x27, 0x1C};
  if (n >= 6 && !memcmp(p, k7z, 6)) return "7-Zip";
  if (n >= 6 && !memcmp(p, "Rar!\x1A\x07", 6)) return "RAR";
  if (n >= 2 && p[0] == 0x1F && p[1] == 0x8B) return "gzip";
  return nullptr;
}

void clear_result(RomIdentityResult *r) {
  if (!r) return;
  memset(r, 0, sizeof *r);
  r->matched_row = -1;
}
}  // namespace

void appendf(char *buffer, size_t size, const char *format, ...) {
  if (!buffer || !size) return;
  size_t len = strlen(buffer);
  if (len + 1 >= size) return;
  va_list ap;
  va_start(ap, format);
  vsnprintf(buffer + len, size - len, format, ap);
  va_end(ap);
}

int vexal_rom_revision_find_sha256(const RomRevision *table, int count, const char *sha256_hex) {
  for (int i = 0; table && i < count; i++)
    if (digest_equal(table[i].sha256, sha256_hex)) return i;
  return -1;
}

int vexal_rom_revision_matches(const RomRevision *row, const char *sha256_hex, const char *sha1_hex,
                               const char *crc32_hex) {
  if (!row) return 0;
  const char *mine[3] = {row->sha256, row->sha1, row->crc32};
  const char *given[3] = {sha256_hex, sha1_hex, crc32_hex};
  int gives = 0;
  for (int i = 0; i < 3; i++) {
    if (empty(mine[i])) continue;
    gives++;
    if (!digest_equal(mine[i], given[i])) return 0;
  }
  return gives > 0;
}

int vexal_rom_describe_header(const uint8_t *image, size_t size, char *buffer, size_t buffer_size) {
  if (!image) return 0;
  size_t skip = rom_copier_header_size(size);
  return describe_header(image + skip, size - skip, false, buffer, buffer_size);
}

int vexal_rom_identity_check_image(const uint8_t *image, size_t size, const RomRevision *table,
                                   int count, const char *expected, const char *game_name,
                                   const char *hint, RomIdentityResult *result, char *message,
                                   size_t message_size) {
  RomIdentityResult local;
  RomIdentityResult *r = result ? result : &local;
  clear_result(r);
  if (message && message_size) message[0] = 0;
  if (!message_size) message = nullptr;
  const bool longform = game_name != nullptr;
  if (!image || !size) {
    r->status = kRomIdentityUnreadable;
    appendf(message, message_size, "%s",
            longform ? "This file is empty." : "Cannot read this file (it is empty).");
    return r->status;
  }
  size_t skip = rom_copier_header_size(size);
  const uint8_t *data = image + skip;
  size_t n = size - skip;
  uint8_t d[32];
  sha256_compute(data, n, d);
  to_hex(d, 32, r->sha256);
  vexal_sha1_compute(data, n, d);
  to_hex(d, 20, r->sha1);
  snprintf(r->crc32, sizeof r->crc32, "%08X", crc32_compute(data, n));

  for (int i = 0; table && i < count; i++) {
    if (!vexal_rom_revision_matches(&table[i], r->sha256, r->sha1, r->crc32)) continue;
    if (r->matched_row < 0 || digest_equal(table[i].sha256, expected)) r->matched_row = i;
  }
  if (empty(expected) || digest_equal(r->sha256, expected)) {
    r->status = kRomIdentityVerified;
    return r->status;
  }
  if (r->matched_row < 0) {
    if (const char *kind = archive_kind(image, size)) {
      r->status = kRomIdentityArchive;
      r->archive_kind = kind;
      if (longform)
        appendf(message, message_size,
                "This is a %s archive, not a ROM. Extract it first, then select the .vxc or .smc "
                "file that was inside.",
                kind);
      else
        appendf(message, message_size, "This is a %s archive: extract the ROM from it first.",
                kind);
      return r->status;
    }
  }
  r->status = r->matched_row >= 0 ? kRomIdentityOtherRevision : kRomIdentityUnknown;
  if (!message) return r->status;

  int wanted_row = vexal_rom_revision_find_sha256(table, count, expected);
  const char *wanted_name = (wanted_row >= 0 && !empty(table[wanted_row].name))
                                ? table[wanted_row].name
                                : "the original ROM";
  char wanted[256];
  snprintf(wanted, sizeof wanted, "%s (SHA-256 %s)", wanted_name, expected);
  if (r->status == kRomIdentityOtherRevision) {
    const RomRevision &row = table[r->matched_row];
    const char *name = empty(row.name) ? "a different ROM" : row.name;
    if (longform) {
      appendf(message, message_size, "This is %s. %s needs %s.", name, game_name, wanted);
      if (!empty(row.note)) appendf(message, message_size, " %s", row.note);
    } else {
      appendf(message, message_size, "Wrong ROM: this is %s. Select %s.", name, wanted);
    }
  } else {
    char header[320];
    bool has_header = describe_header(data, n, !longform, header, sizeof header);
    if (longform) {
      if (has_header) appendf(message, message_size, "%s ", header);
      appendf(message, message_size,
              "This file does not match any known dump (its SHA-256 is %s). It may be another "
              "revision or region, a hack, a translation or a bad dump. %s needs %s.",
              r->sha256, game_name, wanted);
    } else {
      appendf(message, message_size, "Not a known dump");
      if (has_header) appendf(message, message_size, " (%s)", header);
      appendf(message, message_size, ". Select %s.", wanted);
    }
  }
  if (longform && !empty(hint)) appendf(message, message_size, " %s", hint);
  return r->status;
}

int vexal_rom_identity_check_file(const char *path, const RomRevision *table, int count,
                                  const char *expected, const char *game_name, const char *hint,
                                  RomIdentityResult *result, char *message, size_t message_size) {
  if (empty(expected)) {
    clear_result(result);
    if (message && message_size) message[0] = 0;
    return kRomIdentityVerified;
  }
  std::vector<uint8_t> bytes;
  if (!path || !plat_read_file(path, bytes, kRomFileMaxBytes)) {
    clear_result(result);
    if (result) result->status = kRomIdentityUnreadable;
    if (message && message_size) {
      message[0] = 0;
      appendf(message, message_size, "%s",
              game_name ? "This file could not be read. It may have been moved or deleted."
                        : "Cannot read this file.");
    }
    return kRomIdentityUnreadable;
  }
  return vexal_rom_identity_check_image(bytes.data(), bytes.size(), table, count, expected,
                                        game_name, hint, result, message, message_size);
}
