// SHA-1 of a buffer and its hex text (see launcher/crc32.h).
#pragma once
#include <cstddef>
#include <cstdint>

void revozeui_sha1_compute(const void *data, uint64_t size, uint8_t out[20]);
// 40 lower-case hex digits and a NUL.
void revozeui_sha1_hex(const uint8_t digest[20], char out[41]);
