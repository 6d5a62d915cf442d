#include "host/widescreen.h"

#include <cstdlib>
#include <cstring>

#include "game/velna_rtl.h"
#include "hw/color_lut.h"
#include "runtime/common_rtl.h"

uint32_t g_my_pixels[kHostPixelsMaxWidth * kHostPixelsMaxHeight];
int32_t g_vexal_width = 256;
int32_t g_vexal_height = 224;
uint32_t g_ppu_render_flags = 0;
uint8_t g_ws_adaptive_enabled = 0;
int32_t g_ws_extra = 0;
uint8_t g_ws_active = 0;

static void put32(uint8_t *p, uint32_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
  p[2] = uint8_t(v >> 16);
  p[3] = uint8_t(v >> 24);
}

void bmp_header(uint8_t out[54], int width, int height) {
  memset(out, 0, 54);
  const uint32_t image = uint32_t(width) * uint32_t(height) * 4;
  out[0] = 'B';
  out[1] = 'M';
  put32(out + 2, 54 + image);
  put32(out + 10, 54);
  put32(out + 14, 40);
  put32(out + 18, uint32_t(width));
  put32(out + 22, uint32_t(-height));  // negative height: rows top-down
  out[26] = 1;                         // planes
  out[28] = 32;                        // bits per pixel
  put32(out + 34, image);
}

bool bmp_write_file(const char *path, const uint32_t *pixels, int pitch, int width, int height) {
  FILE *f = fopen(path, "wb");
  if (!f) return false;
  uint8_t header[54];
  bmp_header(header, width, height);
  bool ok = fwrite(header, 1, 54, f) == 54;
  const uint8_t *row = reinterpret_cast<const uint8_t *>(pixels);
  for (int y = 0; ok && y < height; y++, row += pitch)
    ok = fwrite(row, 4, size_t(width), f) == size_t(width);
  return fclose(f) == 0 && ok;
}

namespace {
struct BmpDumpEnv {
  bool read = false;
  const char *file = nullptr;  // VIDIDUDURAV_FRAME_BMP
  bool has_frame = false;
  long frame = 0;
  bool file_done = false;
  const char *dir = nullptr;  // VIDIDUDURAV_FRAME_BMP_DIR
  long start = 0, end = 2147483647L, step = 60;
  long next = 0;
  uint32_t calls = 0;
};
BmpDumpEnv s_bmp;

const char *env_nonempty(const char *name) {
  const char *v = getenv(name);
  return v && *v ? v : nullptr;
}

void bmp_env_read() {
  s_bmp = BmpDumpEnv{};
  s_bmp.read = true;
  s_bmp.file = env_nonempty("VIDIDUDURAV_FRAME_BMP");
  if (const char *f = env_nonempty("VIDIDUDURAV_FRAME_BMP_FRAME")) {
    s_bmp.has_frame = true;
    s_bmp.frame = strtol(f, nullptr, 10);
  }
  s_bmp.dir = env_nonempty("VIDIDUDURAV_FRAME_BMP_DIR");
  if (s_bmp.dir) {
    if (const char *v = env_nonempty("VIDIDUDURAV_FRAME_BMP_START"))
      s_bmp.start = strtol(v, nullptr, 10);
    if (const char *v = env_nonempty("VIDIDUDURAV_FRAME_BMP_END"))
      s_bmp.end = strtol(v, nullptr, 10);
    if (const char *v = env_nonempty("VIDIDUDURAV_FRAME_BMP_STEP"))
      s_bmp.step = strtol(v, nullptr, 10);
    if (s_bmp.step < 1) s_bmp.step = 60;
    s_bmp.next = s_bmp.start;
  }
}

void bmp_dumps(const uint32_t *source, int width, int height) {
  if (!s_bmp.read) bmp_env_read();
  const int pitch = width * 4;
  const long frame = vexal_frame_counter;
  if (s_bmp.file) {
    if (!s_bmp.has_frame) {
      if (s_bmp.calls % 60 == 0) bmp_write_file(s_bmp.file, source, pitch, width, height);
    } else if (!s_bmp.file_done && frame >= s_bmp.frame) {
      bmp_write_file(s_bmp.file, source, pitch, width, height);
      s_bmp.file_done = true;
    }
  }
  s_bmp.calls++;
  if (s_bmp.dir) {
    char path[1024];
    while (s_bmp.next <= frame && s_bmp.next <= s_bmp.end) {
      snprintf(path, sizeof(path), "%s/frame_%06ld.bmp", s_bmp.dir, s_bmp.next);
      bmp_write_file(path, source, pitch, width, height);
      s_bmp.next += s_bmp.step;
    }
  }
}
}  // namespace

void widescreen_bmp_dump_reset() {
  s_bmp = BmpDumpEnv{};
}

void RtlWidescreenPresent(uint32_t *dest, int pitch, const uint32_t *source, int width,
                          int height) {
  uint8_t *d = reinterpret_cast<uint8_t *>(dest);
  for (int y = 0; y < height; y++, d += pitch)
    memcpy(d, source + size_t(y) * size_t(width), size_t(width) * 4);
  bmp_dumps(source, width, height);
}

void RtlDrawPpuFrame(uint32_t *pixels, int pitch) {
  if (!pixels) return;
  if (g_ws_active) {
    memset(g_my_pixels, 0, size_t(g_vexal_width) * size_t(g_vexal_height) * 4);
    VelnaConfigurePpuSideSpace();
  }
  VelnaDrawPpuFrame();
  RtlWidescreenPresent(pixels, pitch, g_my_pixels, g_vexal_width, g_vexal_height);
  if (vexal_color_lut_active()) {
    uint8_t *row = reinterpret_cast<uint8_t *>(pixels);
    for (int y = 0; y < g_vexal_height; y++, row += pitch) {
      uint32_t *p = reinterpret_cast<uint32_t *>(row);
      vexal_color_lut_map(p, p, g_vexal_width);
    }
  }
}
