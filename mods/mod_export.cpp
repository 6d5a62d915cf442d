// Export of an installed package version as a stored ZIP, and the package
// digest: the SHA-256 of that archive. The archive depends only on the files
// (fixed order, no timestamps, no compression), so equal packages on two
// machines give equal digests.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>

#include "host/crc32.h"
#include "host/sha256.h"
#include "mods/c_text.h"
#include "mods/mod_archive.h"
#include "mods/mod_runtime_c.h"

namespace VididUdurav {

namespace fs = std::filesystem;

namespace {

// UTF-16 code units of a UTF-8 name; bytes that do not form UTF-8 count as
// one unit each.
std::u16string utf16_units(const std::string &text) {
  std::u16string out;
  for (size_t i = 0; i < text.size();) {
    unsigned char c = text[i];
    int extra = c >= 0xF8 ? 0 : c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    uint32_t cp = extra == 3 ? c & 7 : extra == 2 ? c & 15 : extra == 1 ? c & 31 : c;
    bool ok = i + size_t(extra) < text.size();
    for (int k = 1; ok && k <= extra; ++k) {
      uint8_t next = uint8_t(text[i + size_t(k)]);
      ok = (next & 0xC0) == 0x80;
      cp = cp << 6 | (next & 0x3F);
    }
    if (!ok) {
      out.push_back(char16_t(c));
      ++i;
      continue;
    }
    i += size_t(extra) + 1;
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(char16_t(0xD800 + (cp >> 10)));
      out.push_back(char16_t(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(char16_t(cp));
    }
  }
  return out;
}

// Component by component; a component that is a prefix of the other first.
bool path_before(const fs::path &a, const fs::path &b) {
  auto x = a.begin(), y = b.begin();
  for (; x != a.end() && y != b.end(); ++x, ++y) {
    std::u16string p = utf16_units(x->string()), q = utf16_units(y->string());
    if (p != q) return p < q;
  }
  return x == a.end() && y != b.end();
}

}  // namespace

void put16(std::vector<uint8_t> &out, uint16_t value) {
  out.push_back(uint8_t(value));
  out.push_back(uint8_t(value >> 8));
}

void put32(std::vector<uint8_t> &out, uint32_t value) {
  put16(out, uint16_t(value));
  put16(out, uint16_t(value >> 16));
}

std::string hex32(const uint8_t digest[32]) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  for (int i = 0; i < 32; ++i) {
    out += kHex[digest[i] >> 4];
    out += kHex[digest[i] & 15];
  }
  return out;
}

bool zip_store_tree(const fs::path &directory, std::vector<uint8_t> &out, std::string *error) {
  auto fail = [&](std::string message) { return refuse(error, std::move(message)); };
  std::vector<fs::path> files;
  std::error_code ec;
  if (fs::is_directory(directory, ec)) {
    fs::recursive_directory_iterator it(directory, ec), end;
    if (ec) return fail("cannot walk the package: " + ec.message());
    for (; it != end; it.increment(ec)) {
      if (ec) return fail("cannot walk the package: " + ec.message());
      std::error_code sec;
      if (fs::is_regular_file(it->status(sec))) files.push_back(it->path());
      if (files.size() > kArchiveEntryLimit) break;
    }
    if (ec) return fail("cannot walk the package: " + ec.message());
  }
  if (files.empty()) return fail("package directory is empty");
  if (files.size() > kArchiveEntryLimit) return fail("package has too many files");
  std::sort(files.begin(), files.end(), path_before);

  struct Stored {
    std::string name;
    uint32_t crc, size, offset;
  };
  std::vector<Stored> stored;
  std::set<std::string> names;
  for (const fs::path &file : files) {
    fs::path relative = fs::relative(file, directory, ec);
    if (ec || relative.empty()) return fail("cannot relativize " + file.string());
    std::string name;
    for (const fs::path &part : relative) name += (name.empty() ? "" : "/") + part.string();
    std::string normalized;
    if (!normalize_archive_name(name, normalized) || normalized != name)
      return fail("unsafe path in package: " + name);
    // Two links to one file would give one name twice; the installer refuses that.
    if (!names.insert(name).second) return fail("duplicate path in package: " + name);
    std::vector<uint8_t> bytes;
    std::string why;
    if (!read_file(file, bytes, &why)) return fail(why);
    if (out.size() + bytes.size() > kArchiveSizeLimit)
      return fail("package exceeds the archive size limit of " + std::to_string(kArchiveSizeLimit) +
                  " bytes");
    Stored s{name, crc32_compute(bytes.data(), bytes.size()), uint32_t(bytes.size()),
             uint32_t(out.size())};
    put32(out, 0x04034B50);
    put16(out, 20);
    put16(out, 0);
    put16(out, 0);
    put16(out, 0);
    put16(out, 0);
    put32(out, s.crc);
    put32(out, s.size);
    put32(out, s.size);
    put16(out, uint16_t(name.size()));
    put16(out, 0);
    out.insert(out.end(), name.begin(), name.end());
    out.insert(out.end(), bytes.begin(), bytes.end());
    stored.push_back(std::move(s));
  }
  const uint32_t directory_offset = uint32_t(out.size());
  for (const Stored &s : stored) {
    put32(out, 0x02014B50);
    put16(out, 20);
    put16(out, 20);
    for (int i = 0; i < 4; ++i) put16(out, 0);  // flags, method, time, date
    put32(out, s.crc);
    put32(out, s.size);
    put32(out, s.size);
    put16(out, uint16_t(s.name.size()));
    for (int i = 0; i < 4; ++i) put16(out, 0);  // extra, comment, disk, internal attributes
    put32(out, 0);
    put32(out, s.offset);
    out.insert(out.end(), s.name.begin(), s.name.end());
  }
  const uint32_t directory_size = uint32_t(out.size() - directory_offset);
  put32(out, 0x06054B50);
  put16(out, 0);
  put16(out, 0);
  put16(out, uint16_t(stored.size()));
  put16(out, uint16_t(stored.size()));
  put32(out, directory_size);
  put32(out, directory_offset);
  put16(out, 0);
  return true;
}

bool package_digest(Runtime &runtime, const std::string &id, const std::string &version,
                    std::string &out) {
  const std::string key = package_key(id, version);
  auto cached = runtime.digest_cache.find(key);
  if (cached != runtime.digest_cache.end()) {
    out = cached->second;
    return !out.empty();
  }
  std::string &slot = runtime.digest_cache[key];  // empty: remembered as failed
  auto p = runtime.packages.find(id);
  if (p == runtime.packages.end()) return false;
  auto v = p->second.find(version);
  if (v == p->second.end()) return false;
  std::vector<uint8_t> archive;
  if (!zip_store_tree(v->second.directory, archive)) return false;
  uint8_t digest[32];
  sha256_compute(archive.data(), archive.size(), digest);
  slot = hex32(digest);
  out = slot;
  return true;
}

}  // namespace VididUdurav

using namespace VididUdurav;

extern "C" {

int vexal_mod_runtime_package_digest_c(const char *packageId, const char *version, char *out,
                                       uint32_t outSize) {
  return mod_guarded("vexal_mod_runtime_package_digest_c", 0, [&] {
    if (out && outSize) out[0] = 0;
    std::lock_guard<std::recursive_mutex> lock(runtime_mutex());
    Runtime &rt = state();
    if (!packageId || !rt.available) return 0;
    std::string v = version ? version : "";
    if (v.empty()) {
      const Package *p = selected_package(rt, packageId);
      if (!p) return 0;
      v = p->version;
    }
    std::string digest;
    if (!package_digest(rt, packageId, v, digest)) return 0;
    if (!out || !outSize) return 1;
    if (outSize < 65) return 0;
    std::memcpy(out, digest.c_str(), 65);
    return 1;
  });
}

int vexal_mod_runtime_export_package_c(const char *packageId, const char *version,
                                       uint8_t **archiveOut, uint32_t *archiveSize, char *digestOut,
                                       uint32_t digestSize, char *errorOut, uint32_t errorSize) {
  return mod_guarded("vexal_mod_runtime_export_package_c", 0, [&] {
    if (archiveOut) *archiveOut = nullptr;
    if (archiveSize) *archiveSize = 0;
    if (digestOut && digestSize) digestOut[0] = 0;
    if (errorOut && errorSize) errorOut[0] = 0;
    auto refuse = [&](const std::string &message) {
      copy_c_text(errorOut, errorSize, message);
      return 0;
    };
    if (!packageId || !version || !archiveOut || !archiveSize) return refuse("bad arguments");
    std::lock_guard<std::recursive_mutex> lock(runtime_mutex());
    Runtime &rt = state();
    if (!rt.available) return refuse("mod runtime is not initialized");
    auto p = rt.packages.find(packageId);
    if (p == rt.packages.end()) return refuse(std::string("not installed: ") + packageId);
    auto v = p->second.find(version);
    if (v == p->second.end())
      return refuse(std::string(packageId) + " is not installed at version " + version);
    std::vector<uint8_t> archive;
    std::string error;
    if (!zip_store_tree(v->second.directory, archive, &error))
      return refuse(error.empty() ? "could not pack the package" : error);
    uint8_t digest[32];
    sha256_compute(archive.data(), archive.size(), digest);
    if (digestOut && digestSize) {
      if (digestSize < 65) return refuse("digest buffer too small");
      std::memcpy(digestOut, hex32(digest).c_str(), 65);
    }
    auto *block = static_cast<uint8_t *>(std::malloc(archive.size()));
    if (!block) return refuse("out of memory packing the package");
    std::memcpy(block, archive.data(), archive.size());
    *archiveOut = block;
    *archiveSize = uint32_t(archive.size());
    return 1;
  });
}

void vexal_mod_runtime_free_blob_c(void *blob) {
  std::free(blob);
}

}  // extern "C"
