// Mod archives (".vexalmod"): ZIP files holding one package version with its
// manifest.toml at the root. Reading, installation into the package store,
// and the stored (uncompressed) form written for export and digests.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "mods/mod_refusal.h"
#include "mods/mod_runtime.h"

namespace VididUdurav {

constexpr uint64_t kArchiveSizeLimit = 268435456;  // file size and expanded size
constexpr uint32_t kArchiveEntryLimit = 4096;
constexpr size_t kArchiveNameLimit = 512;
// Expanded bytes per archive byte. DEFLATE itself cannot pass about 1032;
// more than this means entries share their data (an overlapping zip bomb).
constexpr uint64_t kArchiveExpansionLimit = 1024;

// A name under root that nothing uses yet: prefix, the nanoseconds since 1970,
// then suffix. Staging folders, incoming archives and removed packages sit
// under such names until they are renamed into place or deleted.
std::filesystem::path unique_name(const std::filesystem::path &root, const char *prefix,
                                  const char *suffix);

struct ArchiveEntry {
  std::string name;  // "\" turned into "/", a directory's trailing "/" kept
  std::string path;  // the normalised name, joined to the staging directory
  uint16_t method = 0;
  uint32_t crc32 = 0;
  uint32_t compressed_size = 0;
  uint32_t uncompressed_size = 0;
  uint32_t local_header_offset = 0;
  bool directory = false;
};

// Normalises an entry name ("/" separators) lexically; false when the name is
// unsafe to join under a directory: empty or too long, absolute, a drive
// prefix, control bytes, ":" or a device name, or a component that is empty,
// "." or ".." after normalising.
bool normalize_archive_name(const std::string &name, std::string &normalized);
bool safe_archive_name(const std::string &name);

// Reads the central directory of a whole archive held in memory.
bool read_archive_directory(const std::vector<uint8_t> &file, std::vector<ArchiveEntry> &entries,
                            std::string &error);
// The uncompressed bytes of a file entry, checked against its CRC-32. Stored
// entries point into file; deflated ones into buffer.
bool archive_entry_bytes(const std::vector<uint8_t> &file, const ArchiveEntry &entry,
                         std::vector<uint8_t> &buffer, const uint8_t *&data, size_t &size,
                         std::string &error);

// Installs an archive as packages/<id>/<version> under the runtime's root:
// unpacked into a staging folder, its manifest read, then renamed into place.
// With replace set an installed copy of the same version is swapped out.
bool install_archive(Runtime &runtime, const std::filesystem::path &archive, std::string &id,
                     std::string &version, std::string &error, bool replace);
// Removes leftovers of interrupted installations (.staging-* folders and
// .incoming-* files) directly under the root.
void clean_install_leftovers(const std::filesystem::path &root);
// True when path, made canonical, lies strictly inside root/packages.
bool inside_package_store(const std::filesystem::path &root, const std::filesystem::path &path);

// ---- Stored archives and digests ------------------------------------------------

void put16(std::vector<uint8_t> &out, uint16_t value);
void put32(std::vector<uint8_t> &out, uint32_t value);
std::string hex32(const uint8_t digest[32]);
// Packs every regular file under directory, in a fixed order and without
// timestamps, into a stored ZIP.
bool zip_store_tree(const std::filesystem::path &directory, std::vector<uint8_t> &out,
                    std::string *error = nullptr);
// The SHA-256 of a package version's stored archive, remembered per version.
bool package_digest(Runtime &runtime, const std::string &id, const std::string &version,
                    std::string &out);

}  // namespace VididUdurav
