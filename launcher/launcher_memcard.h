// Memory-card images of the Sorvex disc console: 128 KiB, 16 blocks of 8 KiB,
// each block 64 frames of 128 bytes. Block 0 is the directory (a header frame
// "MC", one entry frame per save block, the broken-frame list and a write-test
// copy of the header); blocks 1..15 hold saves. Frames of block 0 end with a
// check byte, the XOR of the frame's first 127 bytes.
#pragma once
#include <cstddef>
#include <cstdint>

enum : size_t { kMemcardBytes = 131072, kMemcardBlockBytes = 8192, kMemcardFrameBytes = 128 };

// Writes a blank, formatted card at the path, replacing any file there through
// the crash-safe replace (a failed write leaves the previous file as it was):
// 0 written, -1 otherwise (null or empty path included).
int revozeui_memcard_format_file(const char *path);
// The blank image itself into a kMemcardBytes buffer.
void revozeui_memcard_format(uint8_t *image);

// A card image read from outside: refused unless it is exactly kMemcardBytes
// with the header and every directory check byte intact. 0 with used_mask bit
// n-1 set for every save block n in use; -1 with a one-line reason otherwise.
int revozeui_memcard_check(const uint8_t *image, size_t size, uint16_t *used_mask, char *error,
                           size_t error_size);
// The same for a file, read without going past the card's size.
int revozeui_memcard_check_file(const char *path, uint16_t *used_mask, char *error,
                                size_t error_size);
