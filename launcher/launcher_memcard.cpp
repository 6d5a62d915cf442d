#include "launcher/launcher_memcard.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/fs.h"

namespace {

uint8_t frame_check(const uint8_t *frame) {
  uint8_t x = 0;
  for (size_t i = 0; i < kMemcardFrameBytes - 1; i++) x ^= frame[i];
  return x;
}

void seal(uint8_t *frame) { frame[kMemcardFrameBytes - 1] = frame_check(frame); }

void fail(char *error, size_t size, const char *text) {
  if (error && size) snprintf(error, size, "%s", text);
}

}  // namespace

void revozeui_memcard_format(uint8_t *image) {
  memset(image, 0xFF, kMemcardBytes);
  memset(image, 0, kMemcardBlockBytes);
  uint8_t *frames = image;
  auto frame = [&](int n) { return frames + size_t(n) * kMemcardFrameBytes; };
  frame(0)[0] = 'M';
  frame(0)[1] = 'C';
  seal(frame(0));
  for (int n = 1; n <= 15; n++) {
    frame(n)[0] = 0xA0;  // free block
    frame(n)[8] = frame(n)[9] = 0xFF;  // no next block
    seal(frame(n));
  }
  for (int n = 16; n <= 35; n++) {
    memset(frame(n), 0xFF, 4);  // no broken frame recorded
    frame(n)[8] = frame(n)[9] = 0xFF;
    seal(frame(n));
  }
  memcpy(frame(63), frame(0), kMemcardFrameBytes);  // write-test frame
}

int revozeui_memcard_format_file(const char *path) {
  if (!path || !*path) return -1;
  std::vector<uint8_t> image(kMemcardBytes);
  revozeui_memcard_format(image.data());
  return plat_write_file_atomic(path, image.data(), image.size(), false) ? 0 : -1;
}

int revozeui_memcard_check(const uint8_t *image, size_t size, uint16_t *used_mask, char *error,
                           size_t error_size) {
  if (used_mask) *used_mask = 0;
  if (error && error_size) error[0] = 0;
  if (!image || size != kMemcardBytes) {
    fail(error, error_size, "Not a memory card image: the file must be exactly 131072 bytes.");
    return -1;
  }
  if (image[0] != 'M' || image[1] != 'C') {
    fail(error, error_size, "Not a memory card image: the header is missing.");
    return -1;
  }
  uint16_t used = 0;
  for (int n = 0; n < 36; n++) {
    const uint8_t *frame = image + size_t(n) * kMemcardFrameBytes;
    if (frame[kMemcardFrameBytes - 1] != frame_check(frame)) {
      char text[96];
      snprintf(text, sizeof text, "The memory card directory is damaged (frame %d).", n);
      fail(error, error_size, text);
      return -1;
    }
    // A directory entry in use: first, middle or last block of a save.
    if (n >= 1 && n <= 15 && (frame[0] & 0xF0) == 0x50) used |= uint16_t(1u << (n - 1));
  }
  if (used_mask) *used_mask = used;
  return 0;
}

int revozeui_memcard_check_file(const char *path, uint16_t *used_mask, char *error,
                                size_t error_size) {
  if (used_mask) *used_mask = 0;
  if (!path || !*path || !plat_is_regular_file(path)) {
    fail(error, error_size, "The memory card file could not be opened.");
    return -1;
  }
  FILE *f = fopen(path, "rb");
  if (!f) {
    fail(error, error_size, "The memory card file could not be opened.");
    return -1;
  }
  // One byte more than a card: a longer file is refused without reading it all.
  std::vector<uint8_t> image(kMemcardBytes + 1);
  const size_t got = fread(image.data(), 1, image.size(), f);
  fclose(f);
  return revozeui_memcard_check(image.data(), got, used_mask, error, error_size);
}
