// CRC-32 (reflected, polynomial 0xEDB88320: the CRC of zlib and PNG).
#pragma once
#include <cstddef>
#include <cstdint>

uint32_t crc32_compute(const void *data, size_t length);
// The byte step over a caller-supplied register, without inversion at either end.
uint32_t crc32_update(uint32_t reg, const void *data, size_t length);
