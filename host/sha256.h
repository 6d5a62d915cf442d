// SHA-256 (FIPS 180-4), one-shot.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

void sha256_compute(const void *data, size_t length, uint8_t digest[32]);
// Lowercase hexadecimal text of a digest.
std::string sha256_hex(const uint8_t digest[32]);
