#include "host/state_dump.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/audio_trace.h"
#include "host/ppudma_trace.h"
#include "hw/coproc.h"
#include "hw/ppu.h"
#include "runtime/cart.h"
#include "runtime/cpu_state.h"
#include "runtime/dma.h"
#include "runtime/vexal.h"
#include "runtime/vexal_bus.h"

namespace {

constexpr int kFbWidth = 256;
constexpr int kWlogMax = 65536;
constexpr int kDmaLogMax = 4096;
constexpr int kGsuLogMax = 4096;

// "<dir>/<base><suffix>", or "<base><suffix>" without a directory. A name that
// does not fit 1,024 bytes is not cut short (it would name another file): it
// is left empty, and opening it fails.
struct Namer {
  std::string prefix;
  std::string path;
  Namer(const char *dir, const char *base) {
    if (dir && *dir) prefix = std::string(dir) + "/";
    prefix += base ? base : "";
  }
  const char *operator()(const char *suffix) {
    path = prefix + suffix;
    if (path.size() >= 1024) path.clear();
    return path.c_str();
  }
};

FILE *open_or_say(const char *path, const char *mode) {
  FILE *f = fopen(path, mode);
  if (!f) fprintf(stderr, "state_dump: cannot open '%s'\n", path);
  return f;
}

// Writes a whole binary file; false when it cannot be opened or comes up short.
bool write_binary(const char *path, const void *bytes, size_t n) {
  FILE *f = open_or_say(path, "wb");
  if (!f) return false;
  bool ok = fwrite(bytes, 1, n, f) == n;
  if (fclose(f) != 0) ok = false;
  return ok;
}

std::vector<uint8_t> words_le(const uint16_t *words, size_t count) {
  std::vector<uint8_t> out(count * 2);
  for (size_t i = 0; i < count; i++) {
    out[2 * i] = uint8_t(words[i]);
    out[2 * i + 1] = uint8_t(words[i] >> 8);
  }
  return out;
}

void put_le(uint8_t *p, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; i++) p[i] = uint8_t(v >> (8 * i));
}

bool write_bmp(const char *path, const uint8_t *pixels, int rows) {
  FILE *f = open_or_say(path, "wb");
  if (!f) return false;
  const uint32_t rowBytes = kFbWidth * 3;
  uint8_t h[54] = {'B', 'M'};
  put_le(h + 2, 54 + uint32_t(rows) * rowBytes, 4);
  put_le(h + 10, 54, 4);
  put_le(h + 14, 40, 4);
  put_le(h + 18, kFbWidth, 4);
  put_le(h + 22, uint32_t(rows), 4);
  put_le(h + 26, 1, 2);
  put_le(h + 28, 24, 2);
  put_le(h + 34, uint32_t(rows) * rowBytes, 4);
  bool ok = fwrite(h, 1, sizeof h, f) == sizeof h;
  uint8_t row[kFbWidth * 3];
  for (int y = rows - 1; y >= 0 && ok; y--) {
    const uint8_t *src = pixels + size_t(y) * kFbWidth * 4;
    for (int x = 0; x < kFbWidth; x++) memcpy(row + 3 * x, src + 4 * x, 3);
    ok = fwrite(row, 1, rowBytes, f) == rowBytes;
  }
  // Only a bitmap that cannot be opened counts as a failed dump.
  fclose(f);
  return true;
}

void write_regs(const char *path, uint32_t frame) {
  FILE *f = open_or_say(path, "w");
  if (!f) return;
  const Ppu *ppu = g_ppu;
  if (!ppu) {
    fclose(f);
    return;
  }
  const PpuRegs &r = ppu->regs;
  fprintf(f, "{\n  \"frame\": %u,\n", frame);
  fprintf(f, "  \"inidisp\": %u, \"obsel\": %u, \"bgmode\": %u, \"mosaic\": %u,\n", r.inidisp,
          r.obsel, r.bgmode, r.mosaic);
  fprintf(f, "  \"bgsc\": [%u, %u, %u, %u], \"bg_tile_adr\": %u,\n", r.bgsc[0], r.bgsc[1],
          r.bgsc[2], r.bgsc[3], unsigned(r.bgnba[0] | r.bgnba[1] << 8));
  fprintf(f, "  \"hscroll\": [%u, %u, %u, %u], \"vscroll\": [%u, %u, %u, %u],\n", r.hofs[0],
          r.hofs[1], r.hofs[2], r.hofs[3], r.vofs[0], r.vofs[1], r.vofs[2], r.vofs[3]);
  fprintf(f, "  \"m7sel\": %u, \"setini\": %u, \"m7matrix\": [%d, %d, %d, %d, %d, %d, %d, %d],\n",
          r.m7sel, r.setini, r.m7[0], r.m7[1], r.m7[2], r.m7[3], int16_t(r.m7x), int16_t(r.m7y),
          int16_t(r.m7hofs), int16_t(r.m7vofs));
  fprintf(f, "  \"fixed_color\": %u, \"windowsel\": %u, \"wbgobjlog\": %u,\n", r.fixedColor,
          unsigned(r.wsel[0] | r.wsel[1] << 8 | r.wsel[2] << 16),
          unsigned(r.wlog[0] | r.wlog[1] << 8));
  fprintf(f, "  \"window\": [%u, %u, %u, %u],\n", r.wpos[0], r.wpos[1], r.wpos[2], r.wpos[3]);
  fprintf(f, "  \"tm\": %u, \"ts\": %u, \"tmw\": %u, \"tsw\": %u,\n", r.tm, r.ts, r.tmw, r.tsw);
  fprintf(f, "  \"cgwsel\": %u, \"cgadsub\": %u,\n", r.cgwsel, r.cgadsub);
  fprintf(f, "  \"hdmaen_last\": %u,\n", g_vididudurav_last_hdmaen);
  fprintf(f, "  \"dma\": [\n");
  const Dma *dma = g_vexal ? g_vexal->dma : nullptr;
  for (int ch = 0; dma && ch < 8; ch++) {
    const DmaChannel &c = dma->channel[ch];
    fprintf(f,
            "    {\"ch\": %d, \"mode\": %u, \"indirect\": %u, \"fromB\": %u, \"bAdr\": %u, "
            "\"aBank\": %u, \"aAdr\": %u, \"indBank\": %u, \"size\": %u, \"hdmaActive\": %u}%s\n",
            ch, c.mode, c.indirect, c.fromB, c.bAdr, c.aBank, c.aAdr, c.indBank, c.size,
            c.hdmaActive, ch < 7 ? "," : "");
  }
  fprintf(f, "  ]\n}\n");
  fclose(f);
}

const char *evicted_note(int evicted) {
  return evicted ? "\t(ring evicted part of this frame)" : "";
}

void write_ppuw(const char *path, uint32_t frame) {
  std::vector<PpuWlogEntry> log;
  try {
    log.resize(kWlogMax);
  } catch (...) {
    return;
  }
  int truncated = 0;
  const int n = ppu_wlog_collect(frame, log.data(), kWlogMax, &truncated);
  FILE *f = open_or_say(path, "w");
  if (!f) return;
  static const char *const kSources[] = {"cpu", "dma", "hdma", "replay"};
  fprintf(f, "# frame\tline\taddr\tvalue\tsource%s\n", evicted_note(truncated));
  for (int i = 0; i < n; i++) {
    const PpuWlogEntry &e = log[size_t(i)];
    fprintf(f, "%u\t%d\t%04X\t%02X\t%s\n", e.frame, int(int16_t(e.line)), e.reg, e.value,
            e.src < 4 ? kSources[e.src] : "?");
  }
  fclose(f);
}

void write_dma(const char *path, uint32_t frame) {
  std::vector<PpuDmaLogRecord> log;
  try {
    log.resize(kDmaLogMax);
  } catch (...) {
    return;
  }
  int evicted = 0;
  const int n = ppudma_dma_collect(int32_t(frame), log.data(), kDmaLogMax, &evicted);
  FILE *f = open_or_say(path, "w");
  if (!f) return;
  fprintf(f, "# frame\tline\tphase\tchannel\tdir\tsource\tbreg\tdest\tsize%s\n",
          evicted_note(evicted));
  for (int i = 0; i < n; i++) {
    const PpuDmaLogRecord &d = log[size_t(i)];
    fprintf(f, "%d\t%d\t%s\t%u\t%s\t%02X:%04X\t21%02X\t%04X\t%u\n", d.frame, d.line,
            d.raster ? "raster" : "cpu", d.channel, d.direction ? "B2A" : "A2B", d.src_bank,
            d.src_addr, d.b_reg, d.dest, d.size);
  }
  fclose(f);
}

void write_gsu(const char *path) {
  std::vector<GsuJobRecord> jobs(kGsuLogMax);
  const int n = superfx_job_log(jobs.data(), kGsuLogMax);
  FILE *f = open_or_say(path, "w");
  if (!f) return;
  fprintf(f, "# start_master\tstop_master\tclocks\tpc24\n");
  for (int i = 0; i < n && i < kGsuLogMax; i++) {
    const GsuJobRecord &j = jobs[size_t(i)];
    const long long clocks = j.stopMaster ? (long long)(j.stopMaster - j.startMaster) : -1;
    fprintf(f, "%llu\t%llu\t%lld\t%06X\n", (unsigned long long)j.startMaster,
            (unsigned long long)j.stopMaster, clocks, j.pc24 & 0xFFFFFF);
  }
  fclose(f);
}

void write_apu(const char *path) {
  std::vector<AudioTracePortEvent> events;
  try {
    events.resize(kAudioTracePortRing);
  } catch (...) {
    return;
  }
  const uint32_t n =
      audio_trace_copy_port_events(0, kAudioTracePortRing, events.data(), nullptr, nullptr);
  FILE *f = open_or_say(path, "w");
  if (!f) return;
  static const char *const kNames[] = {"cpu_wr", "spc_rd", "spc_wr", "cpu_rd", "cpu_ap"};
  fprintf(f, "# frame\tscanline\thclock\tevent\tport\tvalue\tsample\n");
  for (uint32_t i = 0; i < n; i++) {
    const AudioTracePortEvent &e = events[i];
    const char *name = e.type >= 4 && e.type <= 8 ? kNames[e.type - 4] : "?";
    fprintf(f, "%u\t%u\t%u\t%s\t%u\t%02X\t%llu\n", e.frame, unsigned(uint16_t(e.scanline)),
            e.hclock, name, e.port, e.value, (unsigned long long)e.sample);
  }
  fclose(f);
}

}  // namespace

int vexal_state_dump(const char *dir, const char *base, const uint32_t *framebuffer, uint32_t pitch,
                     int firstColumn, int rows, uint32_t frame) {
  Namer name(dir, base);
  int result = 0;
  const bool withFrame = framebuffer && rows > 0;
  if (withFrame) {
    const size_t rowBytes = kFbWidth * 4;
    uint8_t *block = static_cast<uint8_t *>(malloc(size_t(rows) * rowBytes));
    if (!block) {
      result = -1;
    } else {
      const uint8_t *src = reinterpret_cast<const uint8_t *>(framebuffer);
      for (int y = 0; y < rows; y++)
        memcpy(block + size_t(y) * rowBytes, src + size_t(y) * pitch + size_t(firstColumn) * 4,
               rowBytes);
      if (!write_binary(name(".fb.bgrx"), block, size_t(rows) * rowBytes)) result = -1;
      if (!write_bmp(name(".fb.bmp"), block, rows)) result = -1;
      free(block);
    }
  }

  if (!write_binary(name(".wram.bin"), g_ram, kWramSize)) result = -1;
  if (const Ppu *ppu = g_ppu) {
    std::vector<uint8_t> vram = words_le(ppu->vram, 0x8000);
    if (!write_binary(name(".vram.bin"), vram.data(), vram.size())) result = -1;
    std::vector<uint8_t> cgram = words_le(ppu->cgram, 256);
    if (!write_binary(name(".cgram.bin"), cgram.data(), cgram.size())) result = -1;
    std::vector<uint8_t> oam = words_le(ppu->oam, 256);
    oam.insert(oam.end(), ppu->oamHighTable, ppu->oamHighTable + 32);
    if (!write_binary(name(".oam.bin"), oam.data(), oam.size())) result = -1;
  }
  const Cart *cart = g_vexal ? g_vexal->cart : nullptr;
  if (cart && cart->sram && cart->sramSize > 0 &&
      !write_binary(name(".sram.bin"), cart->sram, cart->sramSize))
    result = -1;

  write_regs(name(".regs.json"), frame);
  write_ppuw(name(".ppuw.tsv"), frame);
  write_dma(name(".dma.tsv"), frame);
  if (cart && cart->gsu) write_gsu(name(".gsu.tsv"));
  write_apu(name(".apu.tsv"));

  if (FILE *f = open_or_say(name(".info.json"), "w")) {
    fprintf(f,
            "{\"frame\": %u, \"fb_width\": 256, \"fb_height\": %d, \"pixel_format\": "
            "\"BGRX8888\", \"source\": \"vididudurav\", \"layer_mask\": %u, \"sram_size\": %u, "
            "\"master_clock\": %llu, \"vpos\": %u, \"hpos\": %u}\n",
            frame, withFrame ? rows : 0, g_vexal_ppu_dbg_layer_mask, cart ? cart->sramSize : 0u,
            (unsigned long long)g_cpu.master, g_vexal ? g_vexal->vPos : 0u,
            g_vexal ? g_vexal->hPos : 0u);
    fclose(f);
  }
  return result;
}
