// The launcher's patch engine: IPS, IPS32 and BPS applied to a ROM image in
// memory (the host's patch code in its lenient IPS reading). A result buffer
// is malloc'ed and belongs to the caller (free); on failure nothing is
// returned or left allocated. Results: 1 success, 0 refusal.
#pragma once
#include <cstddef>
#include <cstdint>

enum { kIpsFormatNone = 0, kIpsFormatIps = 1, kIpsFormatIps32 = 2, kIpsFormatBps = 3 };

// "PATCH" and "IPS32" need 5 bytes, "BPS1" 4; null or shorter than 4: none.
int ips_detect_format(const uint8_t *data, uint64_t size);
// IPS and IPS32 only.
int ips_apply(const uint8_t *source, uint64_t source_size, const uint8_t *patch,
              uint64_t patch_size, uint8_t **out, uint64_t *out_size);
// BPS only.
int bps_apply(const uint8_t *source, uint64_t source_size, const uint8_t *patch,
              uint64_t patch_size, uint8_t **out, uint64_t *out_size);
// "BPS1" to bps_apply, everything else to ips_apply.
int rom_patch_apply(const uint8_t *source, uint64_t source_size, const uint8_t *patch,
                    uint64_t patch_size, uint8_t **out, uint64_t *out_size);
