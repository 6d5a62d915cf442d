// Reading mod archives: the entry-name rule, the central directory and the
// bytes of one entry. Everything here works on the archive held in memory and
// writes nothing.
#include <set>

#include "host/crc32.h"
#include "mods/mod_archive.h"
#include "mods/le_bytes.h"
#include "mods/mod_inflate.h"

namespace VididUdurav {

namespace {

uint16_t rd16(const std::vector<uint8_t> &b, uint64_t at) { return load_le16(b.data() + at); }
uint32_t rd32(const std::vector<uint8_t> &b, uint64_t at) { return load_le32(b.data() + at); }

// Names reserved for devices on Windows, where packages may travel too.
bool device_name(const std::string &component) {
  std::string base = component.substr(0, component.find('.'));
  for (char &c : base)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  if (base == "CON" || base == "PRN" || base == "AUX" || base == "NUL") return true;
  return base.size() == 4 && (base.compare(0, 3, "COM") == 0 || base.compare(0, 3, "LPT") == 0) &&
         base[3] >= '0' && base[3] <= '9';
}

// An entry name as it can be shown in one line: control bytes as \xNN.
std::string shown(const std::string &name) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : name) {
    if (c < 0x20 || c == 0x7f) {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += char(c);
    }
  }
  return out;
}

}  // namespace

bool normalize_archive_name(const std::string &name, std::string &normalized) {
  normalized.clear();
  if (name.empty() || name.size() > kArchiveNameLimit) return false;
  if (name[0] == '/' || name[0] == '\\') return false;
  for (unsigned char c : name)
    if (c < 0x20 || c == 0x7f || c == ':') return false;  // ":" also covers drive prefixes
  std::vector<std::string> parts;
  std::string last;
  size_t start = 0;
  for (;;) {
    size_t slash = name.find('/', start);
    last = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (last == "..") {
      if (parts.empty() || parts.back() == "..")
        parts.push_back(last);
      else
        parts.pop_back();
    } else if (!last.empty() && last != ".") {
      parts.push_back(last);
    }
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  // A name ending in a separator, "." or ".." names a folder, not an entry.
  if (last.empty() || last == "." || last == ".." || parts.empty()) return false;
  for (const std::string &part : parts) {
    if (part == ".." || device_name(part)) return false;
    if (!normalized.empty()) normalized += '/';
    normalized += part;
  }
  return true;
}

bool safe_archive_name(const std::string &name) {
  std::string ignored;
  return normalize_archive_name(name, ignored);
}

bool read_archive_directory(const std::vector<uint8_t> &file, std::vector<ArchiveEntry> &entries,
                            std::string &error) {
  entries.clear();
  const uint64_t size = file.size();
  if (size < 22) return refuse(error, "not a ZIP archive");
  uint64_t lowest = size > 65557 ? size - 65557 : 0;
  uint64_t end = UINT64_MAX;
  for (uint64_t at = size - 22;; --at) {
    if (rd32(file, at) == 0x06054B50) {
      end = at;
      break;
    }
    if (at == lowest) break;
  }
  if (end == UINT64_MAX) return refuse(error, "ZIP end record is missing");
  const uint32_t count = rd16(file, end + 10);
  const uint64_t dir_size = rd32(file, end + 12), dir_offset = rd32(file, end + 16);
  if (count > kArchiveEntryLimit)
    return refuse(error, "ZIP central directory is invalid: more than " +
                             std::to_string(kArchiveEntryLimit) + " entries");
  if (!range_fits(dir_offset, dir_size, size)) return refuse(error, "ZIP central directory is invalid");
  if (count == 0) return refuse(error, "archive has no root manifest.toml");

  uint64_t total = 0;
  uint64_t at = dir_offset;
  std::set<std::string> seen;
  bool manifest = false;
  for (uint32_t i = 0; i < count; ++i) {
    if (!range_fits(at, 46, size) || rd32(file, at) != 0x02014B50)
      return refuse(error, "ZIP entry record is invalid");
    ArchiveEntry e;
    uint16_t flags = rd16(file, at + 8);
    e.method = rd16(file, at + 10);
    e.crc32 = rd32(file, at + 16);
    e.compressed_size = rd32(file, at + 20);
    e.uncompressed_size = rd32(file, at + 24);
    uint64_t n = rd16(file, at + 28), m = rd16(file, at + 30), k = rd16(file, at + 32);
    e.local_header_offset = rd32(file, at + 42);
    if (flags & 1) return refuse(error, "encrypted ZIP entries are not supported");
    if (e.method != 0 && e.method != 8)
      return refuse(error, "ZIP compression method is not supported");
    if (!range_fits(at + 46, n + m + k, size)) return refuse(error, "ZIP entry name is truncated");
    e.name.assign(file.begin() + int64_t(at + 46), file.begin() + int64_t(at + 46 + n));
    for (char &c : e.name)
      if (c == '\\') c = '/';
    e.directory = !e.name.empty() && e.name.back() == '/';
    std::string bare = e.directory ? e.name.substr(0, e.name.size() - 1) : e.name;
    if (!normalize_archive_name(bare, e.path))
      return refuse(error, "unsafe ZIP path: " + shown(e.name));
    if (!seen.insert(e.path).second) return refuse(error, "duplicate ZIP entry: " + shown(e.name));
    total += e.uncompressed_size;
    if (total > kArchiveSizeLimit)
      return refuse(error, "expanded archive exceeds the size limit of " +
                               std::to_string(kArchiveSizeLimit) + " bytes");
    manifest = manifest || (!e.directory && e.path == "manifest.toml");
    entries.push_back(std::move(e));
    at += 46 + n + m + k;
  }
  if (total > size * kArchiveExpansionLimit)
    return refuse(error, "archive expands more than " + std::to_string(kArchiveExpansionLimit) +
                             " times its size");
  if (!manifest) return refuse(error, "archive has no root manifest.toml");
  return true;
}

bool archive_entry_bytes(const std::vector<uint8_t> &file, const ArchiveEntry &e,
                         std::vector<uint8_t> &buffer, const uint8_t *&data, size_t &size,
                         std::string &error) {
  const uint64_t at = e.local_header_offset;
  if (!range_fits(at, 30, file.size()) || rd32(file, at) != 0x04034B50)
    return refuse(error, "ZIP local entry is invalid");
  const uint64_t start = at + 30 + rd16(file, at + 26) + rd16(file, at + 28);
  if (!range_fits(start, e.compressed_size, file.size())) return refuse(error, "ZIP entry payload is invalid");
  if (e.method == 0) {
    if (e.compressed_size != e.uncompressed_size)
      return refuse(error, "stored ZIP entry has inconsistent size");
    data = file.data() + start;
    size = e.uncompressed_size;
  } else {
    std::string why;
    if (!inflate_deflate(file.data() + start, e.compressed_size, e.uncompressed_size, buffer, &why))
      return refuse(error, "cannot inflate ZIP entry: " + shown(e.name) + " (" + why + ")");
    data = buffer.data();
    size = buffer.size();
  }
  if (crc32_compute(data, size) != e.crc32)
    return refuse(error, "ZIP entry checksum failed: " + shown(e.name));
  return true;
}

}  // namespace VididUdurav
