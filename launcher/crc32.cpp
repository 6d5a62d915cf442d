#include "launcher/crc32.h"

#include "host/crc32.h"

uint32_t revozeui_crc32_compute(const void *data, uint64_t size) {
  return size ? crc32_compute(data, size_t(size)) : 0;
}
