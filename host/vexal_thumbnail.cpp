#include "host/vexal_thumbnail.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/fs.h"

namespace {

void put32(uint8_t *b, uint32_t v) {
  b[0] = uint8_t(v);
  b[1] = uint8_t(v >> 8);
  b[2] = uint8_t(v >> 16);
  b[3] = uint8_t(v >> 24);
}
uint32_t get32(const uint8_t *b) {
  return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

}  // namespace

bool vexal_thumb_scale(uint32_t *thumb, const uint32_t *pixels, int w, int h) {
  if (!thumb || !pixels || w < 1 || h < 1) return false;
  int column[kVexalThumbW];
  for (int c = 0; c < kVexalThumbW; c++) column[c] = int(int64_t(c) * w / kVexalThumbW);
  for (int r = 0; r < kVexalThumbH; r++) {
    const uint32_t *src = pixels + size_t(int64_t(r) * h / kVexalThumbH) * size_t(w);
    uint32_t *dst = thumb + r * kVexalThumbW;
    for (int c = 0; c < kVexalThumbW; c++) dst[c] = src[column[c]] | 0xff000000u;
  }
  return true;
}

void vexal_thumb_draw(uint32_t *px, int width, int height, int x, int y, int dw, int dh,
                      const uint32_t *thumb) {
  if (!px || !thumb || dw <= 0 || dh <= 0) return;
  for (int r = 0; r < dh; r++) {
    const int64_t py = int64_t(y) + r;
    if (py < 0 || py >= height) continue;
    const uint32_t *src = thumb + (r * kVexalThumbH / dh) * kVexalThumbW;
    uint32_t *line = px + size_t(py) * size_t(width);
    for (int c = 0; c < dw; c++) {
      const int64_t pxl = int64_t(x) + c;
      if (pxl < 0 || pxl >= width) continue;
      line[pxl] = src[c * kVexalThumbW / dw] | 0xff000000u;
    }
  }
}

bool vexal_thumb_path(const char *statePath, char *out, size_t size) {
  if (!statePath || !out || size == 0) return false;
  const int n = snprintf(out, size, "%s.thumb", statePath);
  return n > 0 && size_t(n) < size;
}

bool vexal_thumb_write(const char *thumbPath, const uint32_t *thumb) {
  if (!thumbPath || !thumb) return false;
  std::vector<uint8_t> bytes(kVexalThumbFileBytes);
  put32(bytes.data(), kVexalThumbMagic);
  put32(bytes.data() + 4, kVexalThumbW);
  put32(bytes.data() + 8, kVexalThumbH);
  for (int i = 0; i < kVexalThumbPixels; i++)
    put32(bytes.data() + kVexalThumbHeaderBytes + size_t(i) * 4, thumb[i]);
  return plat_write_file_atomic(thumbPath, bytes.data(), bytes.size(), true);
}

bool vexal_thumb_read(const char *thumbPath, uint32_t *thumb) {
  if (!thumbPath || !thumb) return false;
  std::vector<uint8_t> bytes;
  if (!plat_read_file(thumbPath, bytes, kVexalThumbFileBytes)) return false;
  if (bytes.size() != kVexalThumbFileBytes) return false;
  if (get32(bytes.data()) != kVexalThumbMagic || get32(bytes.data() + 4) != kVexalThumbW ||
      get32(bytes.data() + 8) != kVexalThumbH)
    return false;
  for (int i = 0; i < kVexalThumbPixels; i++)
    thumb[i] = get32(bytes.data() + kVexalThumbHeaderBytes + size_t(i) * 4);
  return true;
}
