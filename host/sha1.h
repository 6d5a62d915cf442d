// SHA-1 (FIPS 180-4), one-shot.
#pragma once
#include <cstddef>
#include <cstdint>

void vexal_sha1_compute(const void *data, size_t length, uint8_t digest[20]);
