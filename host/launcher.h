// ROM resolution: finds the ROM file (command line, then the path cached in
// rom.cfg, then the open-file picker), decides whether it may be used, and
// remembers the choice in rom.cfg. rom.cfg lives in the executable's directory
// (vididudurav_rom_cfg_path), the same place config.ini is looked up.
#pragma once
#include <cstddef>
#include <cstdint>

#include "host/rom_identity.h"

// A ROM file read whole (named apart from the tests' synthetic RomImage).
struct LauncherRomImage {
  uint8_t *buffer;      // the whole file; owned, release with rom_image_free
  const uint8_t *data;  // buffer, or buffer + 512 behind a copier header
  size_t size;          // bytes of data
};

struct RomIdentityRequest {
  const char *expected_sha256_hex;  // null or empty: no expectation
  const RomRevision *table;
  int32_t count;
  const char *game_name;  // null or empty: "This game"
  const char *hint;       // appended to the long messages; may be null
};

// 1 with a filled image; 0 (image all empty, the reason on stderr) when the
// path is not a regular file of at most kRomFileMaxBytes, cannot be opened or
// read, or is empty.
int rom_image_load(const char *path, LauncherRomImage *image);
// 1 when the file cannot be a ROM, with the reason in why ("Cannot open 'p'",
// "'p' is not a regular file", "'p' is larger than N bytes", "'p' is empty");
// 0 with an empty why when it can be read. why may be null.
int vididudurav_rom_file_refusal(const char *path, char *why, size_t why_size);
void rom_image_free(LauncherRomImage *image);

int validate_identity(const char *path, int lenient, const RomIdentityRequest *request);
int vididudurav_rom_verify_crc32(const char *path, uint32_t expected);
int vididudurav_rom_verify_sha256(const char *path, const uint8_t *expected_digest);
// Index of the first of count 32-byte digests equal to the file's SHA-256, or -1
// (silently for a file that cannot be read). A mismatch goes to stderr unless
// quiet, once for a file and digest asked about again in a row.
int vididudurav_rom_match_sha256(const char *path, const uint8_t (*digests)[32], size_t count,
                                 bool quiet = false);
// 1 when path names a regular file that can be opened for reading.
int vididudurav_rom_is_readable(const char *path);
int vididudurav_rom_cache_read(char *buffer, size_t size);
int vididudurav_rom_cache_write(const char *path);

// The resolvers: 1 with the accepted path in buffer (also written to rom.cfg),
// 0 with an empty buffer when the user cancels the picker.
int vididudurav_launcher_resolve_rom(int argc, const char *const *argv, char *buffer, size_t size,
                                     uint32_t expected_crc32);
int vididudurav_launcher_resolve_rom_sha256(int argc, const char *const *argv, char *buffer,
                                            size_t size, const uint8_t *expected_sha256);
int vididudurav_launcher_resolve_rom_identity(int argc, const char *const *argv, char *buffer,
                                              size_t size, const RomIdentityRequest *request);
int vididudurav_launcher_resolve_rom_sha256_multi(int argc, const char *const *argv, char *buffer,
                                                  size_t size, const uint8_t (*digests)[32],
                                                  size_t count);

// Copies the ROM named by rom_path into the executable's directory under its
// own file name and, on success, points rom_path (of the given size) and
// rom.cfg at the copy. Nothing is copied when both names are the same file
// (same device and inode). The copy goes to a temporary file renamed into
// place, so a failed copy leaves any earlier file of that name untouched.
// 1 when a copy was made.
int vididudurav_copy_rom_into_game_dir(char *rom_path, size_t size);
