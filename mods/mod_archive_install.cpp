// Installing mod archives: unpack into a staging folder beside the package
// store, read the staged manifest, then rename the whole tree into place, so a
// crash never leaves a half-written package in the catalog. Also the entry
// that installs an archive received as bytes after checking its digest.
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "host/sha256.h"
#include "mods/c_text.h"
#include "mods/mod_archive.h"
#include "mods/mod_runtime_c.h"
#include "platform/fs.h"

namespace VididUdurav {

namespace fs = std::filesystem;

fs::path unique_name(const fs::path &root, const char *prefix, const char *suffix) {
  auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                std::chrono::system_clock::now().time_since_epoch())
                .count();
  for (;; ++ns) {
    fs::path p = root / (prefix + std::to_string(ns) + suffix);
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(p, ec))) return p;
  }
}

namespace {

// Creates a new file (never through a link, never over an existing file) and
// writes all bytes.
bool write_new_file(const fs::path &path, const uint8_t *data, size_t size) {
  return plat_write_whole_file(path.string(), data, size, PlatCreateMode::NewOnly, false) ==
         PlatWriteStage::Ok;
}

bool extract_all(const std::vector<uint8_t> &file, const std::vector<ArchiveEntry> &entries,
                 const fs::path &staging, std::string &error) {
  std::vector<uint8_t> buffer;
  for (const ArchiveEntry &e : entries) {
    fs::path target = staging / e.path;
    std::error_code ec;
    if (e.directory) {
      fs::create_directories(target, ec);
      if (ec) return refuse(error, "cannot create archive directory: " + ec.message());
      continue;
    }
    const uint8_t *data = nullptr;
    size_t size = 0;
    if (!archive_entry_bytes(file, e, buffer, data, size, error)) return false;
    fs::create_directories(target.parent_path(), ec);
    if (ec) return refuse(error, "cannot create archive parent directory: " + ec.message());
    if (!write_new_file(target, data, size))
      return refuse(error, "cannot extract archive entry: " + e.path);
  }
  return true;
}

// Puts staged at destination. An installed copy is exchanged atomically with
// the new tree and then removed, so the old version stays whole until the new
// one is in place.
bool publish(const fs::path &staged, const fs::path &destination, bool exists, std::string &error) {
  std::error_code ec;
  fs::create_directories(destination.parent_path(), ec);
  if (ec) return refuse(error, "cannot publish installed package: " + ec.message());
  if (!exists) {
    fs::rename(staged, destination, ec);
    if (ec) return refuse(error, "cannot publish installed package: " + ec.message());
    return true;
  }
  if (renameat2(AT_FDCWD, staged.c_str(), AT_FDCWD, destination.c_str(), RENAME_EXCHANGE) == 0) {
    fs::remove_all(staged, ec);  // the old version; a leftover goes at the next scan
    return true;
  }
  if (errno != EINVAL && errno != ENOSYS)
    return refuse(error, std::string("cannot publish installed package: ") + std::strerror(errno));
  // A file system without exchange: remove, then rename.
  fs::remove_all(destination, ec);
  if (ec) return refuse(error, "cannot replace the installed package: " + ec.message());
  fs::rename(staged, destination, ec);
  if (ec) return refuse(error, "cannot publish installed package: " + ec.message());
  return true;
}

bool starts_with(const std::string &text, const char *prefix) {
  return text.compare(0, std::strlen(prefix), prefix) == 0;
}

}  // namespace

bool inside_package_store(const fs::path &root, const fs::path &path) {
  std::error_code ec;
  fs::path store = fs::weakly_canonical(root / "packages", ec);
  if (ec) return false;
  fs::path target = fs::weakly_canonical(path, ec);
  if (ec) return false;
  auto s = store.begin(), t = target.begin();
  for (; s != store.end(); ++s, ++t)
    if (t == target.end() || *s != *t) return false;
  return t != target.end() && !t->empty();
}

void clean_install_leftovers(const fs::path &root) {
  std::error_code ec;
  fs::directory_iterator it(root, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (!starts_with(name, ".staging-") && !starts_with(name, ".incoming-")) continue;
    std::error_code rec;
    fs::remove_all(it->path(), rec);  // a link is removed, never followed
  }
}

bool install_archive(Runtime &runtime, const fs::path &archive, std::string &id,
                     std::string &version, std::string &error, bool replace) {
  if (archive.extension() != ".vexalmod")
    return refuse(error, "Vexal mod archives must use the .vexalmod extension");
  std::vector<uint8_t> file;
  if (!read_file(archive, file, &error)) return false;
  std::vector<ArchiveEntry> entries;
  if (!read_archive_directory(file, entries, error)) return false;

  std::error_code ec;
  fs::create_directories(runtime.root, ec);
  fs::path staging = unique_name(runtime.root, ".staging-", "");
  if (!fs::create_directory(staging, ec) || ec)
    return refuse(error, "cannot create staging directory: " +
                             (ec ? ec.message() : std::string("it already exists")));
  auto fail = [&](std::string message) {
    std::error_code ignored;
    fs::remove_all(staging, ignored);
    error = std::move(message);
    return false;
  };
  try {
    std::string why;
    if (!extract_all(file, entries, staging, why)) return fail(why);
    file.clear();
    file.shrink_to_fit();
    Package package;
    if (!read_manifest(staging / "manifest.toml", package, &why)) return fail(why);
    if (package.id == kCoveragePackageId)
      return fail("Coverage Capture is an engine-owned mod; it cannot be replaced by a package.");
    fs::path destination = runtime.root / "packages" / package.id / package.version;
    if (!inside_package_store(runtime.root, destination) ||
        fs::weakly_canonical(destination).parent_path().parent_path() !=
            fs::weakly_canonical(runtime.root / "packages"))
      return fail("cannot publish installed package: " + package.id + " " + package.version +
                  " would lie outside the package store");
    fs::file_status there = fs::symlink_status(destination, ec);
    bool exists = fs::exists(there);
    if (ec && there.type() != fs::file_type::not_found)
      return fail("cannot publish installed package: " + ec.message());
    if (exists && !replace)
      return fail(package.id + " " + package.version + " is already installed");
    if (!publish(staging, destination, exists, why)) return fail(why);
    id = package.id;
    version = package.version;
    return true;
  } catch (...) {
    std::error_code ignored;
    fs::remove_all(staging, ignored);
    throw;
  }
}

}  // namespace VididUdurav

using namespace VididUdurav;

extern "C" int vexal_mod_runtime_install_blob_c(const void *data, uint32_t size,
                                                const char *expectedSha256, char *idOut,
                                                uint32_t idSize, char *versionOut,
                                                uint32_t versionSize, char *errorOut,
                                                uint32_t errorSize) {
  return mod_guarded("vexal_mod_runtime_install_blob_c", 0, [&] {
    copy_c_text(idOut, idSize, "");
    copy_c_text(versionOut, versionSize, "");
    copy_c_text(errorOut, errorSize, "");
    auto refuse = [&](const std::string &message) {
      copy_c_text(errorOut, errorSize, message);
      return 0;
    };
    if (!data || size == 0) return refuse("nothing was received");
    if (!expectedSha256 || !expectedSha256[0])
      return refuse("refusing to install without a digest to check against");
    std::lock_guard<std::recursive_mutex> lock(runtime_mutex());
    Runtime &rt = state();
    if (!rt.available) return refuse("mod runtime is not initialized");
    uint8_t digest[32];
    sha256_compute(data, size, digest);
    std::string expected = expectedSha256;
    for (char &c : expected)
      if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    if (hex32(digest) != expected)
      return refuse(
          "the package that arrived is not the one the host sent (digest mismatch); nothing was "
          "installed");
    if (size > kArchiveSizeLimit)
      return refuse("the package that arrived exceeds the size limit of " +
                    std::to_string(kArchiveSizeLimit) + " bytes");
    std::error_code ec;
    fs::create_directories(rt.root, ec);
    fs::path incoming = unique_name(rt.root, ".incoming-", ".vexalmod");
    if (!write_new_file(incoming, static_cast<const uint8_t *>(data), size)) {
      fs::remove(incoming, ec);
      return refuse("cannot write the incoming package");
    }
    std::string id, version, error;
    bool ok = false;
    try {
      ok = install_archive(rt, incoming, id, version, error, true);
    } catch (...) {
      fs::remove(incoming, ec);
      throw;
    }
    fs::remove(incoming, ec);
    if (!ok) return refuse(error.empty() ? "the package could not be installed" : error);
    if (!scan(rt, &error))
      return refuse(error.empty() ? "installed, but the mod catalog could not be re-read" : error);
    rt.selections[id].version = version;
    refresh_validation();
    copy_c_text(idOut, idSize, id);
    copy_c_text(versionOut, versionSize, version);
    return 1;
  });
}
