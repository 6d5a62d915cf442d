#include "launcher/ips_patch.h"

#include <cstdint>
#include <cstring>

#include "host/rom_patch.h"

namespace {
// Largest patched image: far beyond any cartridge, small enough that a patch
// declaring an absurd size is refused before anything is allocated.
constexpr size_t kPatchedRomLimit = size_t(1) << 30;

using Engine = int (*)(const uint8_t *, size_t, const uint8_t *, size_t, size_t, uint8_t **,
                       size_t *);

int run(Engine engine, const uint8_t *source, uint64_t source_size, const uint8_t *patch,
        uint64_t patch_size, uint8_t **out, uint64_t *out_size) {
  if (!out || !out_size) return 0;
  uint8_t *buffer = nullptr;
  size_t size = 0;
  if (engine(source, size_t(source_size), patch, size_t(patch_size), kPatchedRomLimit, &buffer,
             &size) !=
      kRomPatchOk)
    return 0;
  *out = buffer;
  *out_size = size;
  return 1;
}
}  // namespace

int ips_detect_format(const uint8_t *data, uint64_t size) {
  if (!data || size < 4) return kIpsFormatNone;
  if (!memcmp(data, "BPS1", 4)) return kIpsFormatBps;
  if (size < 5) return kIpsFormatNone;
  if (!memcmp(data, "PATCH", 5)) return kIpsFormatIps;
  if (!memcmp(data, "IPS32", 5)) return kIpsFormatIps32;
  return kIpsFormatNone;
}

int ips_apply(const uint8_t *source, uint64_t source_size, const uint8_t *patch,
              uint64_t patch_size, uint8_t **out, uint64_t *out_size) {
  return run(vexal_ips_apply_lenient, source, source_size, patch, patch_size, out, out_size);
}

int bps_apply(const uint8_t *source, uint64_t source_size, const uint8_t *patch,
              uint64_t patch_size, uint8_t **out, uint64_t *out_size) {
  return run(vexal_bps_apply, source, source_size, patch, patch_size, out, out_size);
}

int rom_patch_apply(const uint8_t *source, uint64_t source_size, const uint8_t *patch,
                    uint64_t patch_size, uint8_t **out, uint64_t *out_size) {
  if (patch && patch_size >= 4 && !memcmp(patch, "BPS1", 4))
    return bps_apply(source, source_size, patch, patch_size, out, out_size);
  return ips_apply(source, source_size, patch, patch_size, out, out_size);
}
