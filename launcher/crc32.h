// The launcher's one-shot digests of buffers held whole in memory: CRC-32
// (the reflected CRC of zlib and PNG), SHA-256 and SHA-1 (FIPS 180-4). They
// are the host's digest functions under the launcher's names.
#pragma once
#include <cstddef>
#include <cstdint>

// Size 0 gives 0; data may be null only then.
uint32_t revozeui_crc32_compute(const void *data, uint64_t size);
