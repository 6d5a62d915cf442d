// ROM identity check: tells whether an image is the expected dump and, when it
// is not, what it is instead (a known other revision, an archive, an unknown
// dump with whatever its cartridge header says), in words a user understands.
#pragma once
#include <cstddef>
#include <cstdint>

#include "runtime/cart.h"

// Largest ROM file the host reads whole: the largest image the cartridge takes
// plus a copier header. Larger files are refused unread.
constexpr uint64_t kRomFileMaxBytes = uint64_t(kCartMaxRomSize) + 512;

// One known revision; digests as hexadecimal text (any case, full length).
// Any field may be null or empty.
struct RomRevision {
  const char *name;
  const char *sha256;
  const char *sha1;
  const char *crc32;
  const char *note;  // appended to the wrong-revision message
};

enum RomIdentityStatus {
  kRomIdentityVerified = 0,
  kRomIdentityOtherRevision = 1,
  kRomIdentityUnknown = 2,
  kRomIdentityArchive = 3,
  kRomIdentityUnreadable = 4,
};

struct RomIdentityResult {
  int32_t status;
  const char *archive_kind;  // "ZIP", "7-Zip", "RAR", "gzip" or null
  int32_t matched_row;       // -1 for none
  char sha256[65];           // lower case
  char sha1[41];             // lower case
  char crc32[9];             // upper case, "%08X"
};

// Reads the file (a regular file of at most kRomFileMaxBytes) and checks it.
// With no expected digest it returns 0 at once without opening the file.
int vexal_rom_identity_check_file(const char *path, const RomRevision *table, int count,
                                  const char *expected_sha256_hex, const char *game_name,
                                  const char *hint, RomIdentityResult *result, char *message,
                                  size_t message_size);
// The check of an image in memory. A game name selects the long wording shown
// to users; null selects the short one. message may be null.
int vexal_rom_identity_check_image(const uint8_t *image, size_t size, const RomRevision *table,
                                   int count, const char *expected_sha256_hex,
                                   const char *game_name, const char *hint,
                                   RomIdentityResult *result, char *message, size_t message_size);
int vexal_rom_revision_find_sha256(const RomRevision *table, int count, const char *sha256_hex);
int vexal_rom_revision_matches(const RomRevision *row, const char *sha256_hex, const char *sha1_hex,
                               const char *crc32_hex);
// The friendly description of the cartridge header; 1 when one was found.
int vexal_rom_describe_header(const uint8_t *image, size_t size, char *buffer, size_t buffer_size);
// Appends formatted text after the NUL-terminated contents of buffer; does
// nothing when no room is left.
void appendf(char *buffer, size_t size, const char *format, ...)
    __attribute__((format(printf, 3, 4)));

// Size of the copier header in front of the data (512 when size % 1024 == 512).
inline size_t rom_copier_header_size(size_t size) {
  return (size % 1024 == 512) ? 512 : 0;
}
