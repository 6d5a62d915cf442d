#include "host/framedump.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "runtime/rtl_game.h"
#include "host/widescreen.h"
#include "hw/ppu.h"
#include "platform/fs.h"

namespace {
char g_framedump_dir[512];
uint32_t g_framedump_pixels = 0;
uint32_t g_framedump_start = 0;
uint32_t g_framedump_end = 0xFFFFFFFFu;
uint32_t s_crc32_table[256];
bool s_crc32_init = false;
constexpr uint32_t kWramBytes = 131072;

bool in_range(uint32_t frame) {
  return g_framedump_dir[0] && frame >= g_framedump_start && frame <= g_framedump_end;
}

void write_binary(const char *path, const void *data, size_t length) {
  FILE *f = fopen(path, "wb");
  if (!f) return;
  fwrite(data, 1, length, f);
  fclose(f);
}

uint32_t env_number(const char *name, uint32_t fallback) {
  const char *v = getenv(name);
  return v && *v ? uint32_t(strtoul(v, nullptr, 0)) : fallback;
}

bool env_exactly_one(const char *name) {
  const char *v = getenv(name);
  return v && strcmp(v, "1") == 0;
}
}  // namespace

uint32_t framedump_crc32(const uint8_t *data, uint32_t length) {
  if (!s_crc32_init) {
    for (uint32_t n = 0; n < 256; n++) {
      uint32_t c = n;
      for (int k = 0; k < 8; k++) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      s_crc32_table[n] = c;
    }
    s_crc32_init = true;
  }
  uint32_t crc = 0xFFFFFFFFu;
  for (uint32_t k = 0; k < length; k++) crc = (crc >> 8) ^ s_crc32_table[(crc ^ data[k]) & 255];
  return ~crc;
}

void FrameDump_Reset() {
  g_framedump_dir[0] = 0;
  g_framedump_pixels = 0;
  g_framedump_start = 0;
  g_framedump_end = 0xFFFFFFFFu;
  g_framedump_callback = nullptr;
}

void FrameDump_Init(const char *dir) {
  g_framedump_pixels = env_exactly_one("VIDIDUDURAV_FRAMEDUMP_PIXELS") ? 1 : 0;
  snprintf(g_framedump_dir, sizeof(g_framedump_dir), "%s", dir ? dir : "");
  g_framedump_start = env_number("VIDIDUDURAV_FRAMEDUMP_START", 0);
  g_framedump_end = env_number("VIDIDUDURAV_FRAMEDUMP_END", 0xFFFFFFFFu);
  plat_mkdir_p(g_framedump_dir);
  g_framedump_callback = framedump_callback;
  fprintf(stderr, "framedump: writing to '%s' frames %u..%u\n", g_framedump_dir, g_framedump_start,
          g_framedump_end);
}

void framedump_callback(int frame, const uint8_t *wram) {
  const uint32_t f = uint32_t(frame);
  if (!wram || !in_range(f)) return;
  char path[600];
  snprintf(path, sizeof(path), "%s/frame_%06u.json", g_framedump_dir, f);
  if (FILE *j = fopen(path, "w")) {
    fprintf(j, "{\n  \"frame\": %u,\n  \"wram_size\": %u,\n  \"crc32_wram\": \"0x%08X\"\n}\n", f,
            kWramBytes, framedump_crc32(wram, kWramBytes));
    fclose(j);
  }
  snprintf(path, sizeof(path), "%s/frame_%06u_wram.bin", g_framedump_dir, f);
  write_binary(path, wram, kWramBytes);
}

void FrameDump_Present(uint32_t frame, const uint32_t *pixels, int pitch, int width, int height) {
  if (!g_framedump_pixels || !pixels || width < 1 || width > 16384 || height < 1 ||
      height > 16384 || pitch < width * 4 || !in_range(frame))
    return;
  char path[600];
  snprintf(path, sizeof(path), "%s/frame_%06u.bmp", g_framedump_dir, frame);
  bmp_write_file(path, pixels, pitch, width, height);
}

void FrameDump_Ppu(uint32_t frame, const Ppu *ppu) {
  if (!g_framedump_pixels || !ppu || !in_range(frame) ||
      !env_exactly_one("VIDIDUDURAV_FRAMEDUMP_VIDEO"))
    return;
  char path[600];
  snprintf(path, sizeof(path), "%s/frame_%06u_vram.bin", g_framedump_dir, frame);
  write_binary(path, ppu->vram, sizeof(ppu->vram));
  snprintf(path, sizeof(path), "%s/frame_%06u_cgram.bin", g_framedump_dir, frame);
  write_binary(path, ppu->cgram, sizeof(ppu->cgram));
  snprintf(path, sizeof(path), "%s/frame_%06u_ppu.json", g_framedump_dir, frame);
  FILE *j = fopen(path, "w");
  if (!j) return;
  const PpuRegs &r = ppu->regs;
  fprintf(j,
          "{\"frame\":%u,\"bgmode\":%u,\"bg_tile_address\":%u,\"bg_maps\":[%u,%u,%u,%u],"
          "\"hscroll\":[%u,%u,%u,%u],\"vscroll\":[%u,%u,%u,%u],\"screen_enabled\":[%u,%u],"
          "\"screen_windowed\":[%u,%u],\"cgadsub\":%u,\"cgwsel\":%u,\"fixed_color\":%u,"
          "\"windowsel\":%u,\"window_positions\":[%u,%u,%u,%u]}\n",
          frame, r.bgmode, unsigned(r.bgnba[0] | (r.bgnba[1] << 8)), r.bgsc[0], r.bgsc[1],
          r.bgsc[2], r.bgsc[3], r.hofs[0], r.hofs[1], r.hofs[2], r.hofs[3], r.vofs[0], r.vofs[1],
          r.vofs[2], r.vofs[3], r.tm, r.ts, r.tmw, r.tsw, r.cgadsub, r.cgwsel, r.fixedColor,
          r.wsel[0], r.wpos[0], r.wpos[1], r.wpos[2], r.wpos[3]);
  fclose(j);
}
