// IPS and BPS patches applied to a ROM image in memory. The source is never
// changed; a result is a new buffer that the caller owns (free()).
#pragma once
#include <cstddef>
#include <cstdint>

enum RomPatchStatus {
  kRomPatchOk = 0,
  kRomPatchInvalid = 1,
  kRomPatchWrongSource = 2,
  kRomPatchBadResult = 3,
  kRomPatchTooLarge = 4,
  kRomPatchNoMemory = 5,
};

enum RomPatchKind { kRomPatchNone = 0, kRomPatchIps = 1, kRomPatchBps = 2 };

// Size limit the content variants use for a patched ROM.
constexpr size_t kRomPatchVariantLimit = size_t(16) << 20;
// Largest target ApplyBps builds (it has no caller-given limit).
constexpr size_t kApplyBpsMaxTarget = size_t(64) << 20;

int vexal_rom_patch_detect(const uint8_t *data, size_t length);
// Applies an IPS or BPS patch. On success *out gets a new buffer of at least
// *out_length bytes; on failure *out is null and *out_length 0.
int vexal_rom_patch_apply(const uint8_t *source, size_t source_length, const uint8_t *patch,
                          size_t patch_length, size_t size_limit, uint8_t **out,
                          size_t *out_length);
const char *vexal_rom_patch_status_text(int code);

// The lenient IPS reading of the launcher's patch cache: "PATCH" (3-byte
// offsets, "EOF") or "IPS32" (4-byte offsets, "EEOF"); bytes after the end
// marker are ignored (the output is never truncated), a run of length 0 only
// extends the output to its offset, and a patch that ends after a complete
// record without its marker is accepted. The source may be null when empty.
int vexal_ips_apply_lenient(const uint8_t *source, size_t source_length, const uint8_t *patch,
                            size_t patch_length, size_t size_limit, uint8_t **out,
                            size_t *out_length);
// BPS alone (patches longer than 18 bytes; numbers of up to 10 bytes). The
// source may be null when empty.
int vexal_bps_apply(const uint8_t *source, size_t source_length, const uint8_t *patch,
                    size_t patch_length, size_t size_limit, uint8_t **out, size_t *out_length);
// Older BPS entry: a new buffer of exactly the target size, or null. *out_size
// gets the target size on success, 0 otherwise.
uint8_t *ApplyBps(const uint8_t *source, size_t source_length, const uint8_t *patch,
                  size_t patch_length, size_t *out_size);
