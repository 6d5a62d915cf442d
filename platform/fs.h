// Files and directories: whole-file reads, crash-safe replacement, directory
// creation and queries. Paths are plain UTF-8 strings.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class PlatFileKind { Missing, Regular, Directory, Other };

PlatFileKind plat_file_kind(const std::string &path);
bool plat_is_regular_file(const std::string &path);
bool plat_is_directory(const std::string &path);
// Size of a regular file, or -1.
int64_t plat_file_size(const std::string &path);
// Modification time of a regular file in seconds since the epoch, or -1.
int64_t plat_file_mtime(const std::string &path);

// Reads a regular file whole. Refuses (returns false) anything that is not a
// regular file or is larger than maxBytes.
bool plat_read_file(const std::string &path, std::vector<uint8_t> &out,
                    uint64_t maxBytes = uint64_t(1) << 31);

// Crash-safe replacement: writes "<path>.tmp", flushes it to disk, keeps the
// previous file as "<path>.bak" when keepBackup is set, then renames the new
// file over the final name and flushes the directory. On failure the old file
// is left in place and the temporary file is removed.
bool plat_write_file_atomic(const std::string &path, const void *data, size_t size,
                            bool keepBackup = true);

// The same replacement, telling which step failed: creating "<path>.tmp",
// writing and committing it, keeping the previous file as "<path>.bak", or
// renaming the new file over the final name.
enum class PlatWriteStage { Ok, Open, Write, Rotate, Publish };
PlatWriteStage plat_write_file_staged(const std::string &path, const void *data, size_t size,
                                      bool keepBackup = true);

// Writes a whole file in one go. Truncate creates the file or empties what the
// name holds; NewOnly refuses a name that exists already, a link included. With
// sync the bytes reach the disk before the close. Answers Ok, Open (the file
// could not be created) or Write (a write, the flush or the close failed); a
// partly written file stays for the caller to remove.
enum class PlatCreateMode { Truncate, NewOnly };
PlatWriteStage plat_write_whole_file(const std::string &path, const void *data, size_t size,
                                     PlatCreateMode mode, bool sync);

// Renames from over to, replacing it, with the rename flushed to disk.
bool plat_rename_replace(const std::string &from, const std::string &to);

// Creates a directory and its parents; true when it exists afterwards.
bool plat_mkdir_p(const std::string &path);
bool plat_remove(const std::string &path);

// True when both paths name the same existing file (same device and inode).
bool plat_same_file(const std::string &a, const std::string &b);

std::string plat_path_join(const std::string &dir, const std::string &name);
std::string plat_dirname(const std::string &path);
std::string plat_basename(const std::string &path);
