// SHA-256 of a buffer (see launcher/crc32.h).
#pragma once
#include <cstddef>
#include <cstdint>

void revozeui_sha256_compute(const void *data, uint64_t size, uint8_t out[32]);
