// Picture unit record: life cycle, save section, rollback residue, frame-begin
// call, vblank hooks and the register write log.
#include "hw/ppu.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "runtime/common_rtl.h"

Ppu *g_ppu = nullptr;
uint8_t g_vexal_ppu_dbg_layer_mask = 255;
int g_ppu_wlog_src = 0;

namespace {

PpuWlogEntry s_wlog[kPpuWlogSize];
uint64_t s_wlog_head = 0;
int64_t s_wlog_line_frame = -1;
uint32_t s_wlog_line = 225;
PpuVramWriteLogHook s_vram_write_log_hook = nullptr;

void clearHistory(Ppu *ppu) {
  ppu->oamMotionHeuristic = 1;
  ppu->oamHistoryLine = -1;
  memset(ppu->oamLastX, 0, sizeof(ppu->oamLastX));
  memset(ppu->oamSignature, 0, sizeof(ppu->oamSignature));
  memset(ppu->oamSeen, 0, sizeof(ppu->oamSeen));
  memset(ppu->oamCountdown, 0, sizeof(ppu->oamCountdown));
}

}  // namespace

PpuVramWriteLogHook ppu_vram_write_log_hook() {
  return s_vram_write_log_hook;
}

Ppu *ppu_init() {
  Ppu *ppu = static_cast<Ppu *>(calloc(1, sizeof(Ppu)));
  if (!ppu) return nullptr;
  ppu->oamMotionHeuristic = 1;
  ppu->oamHistoryLine = -1;
  ppu->vramInc = 1;
  ppu->brightnessBuilt = 0xFF;
  ppu->plainColoursBright = 0xFF;
  g_ppu = ppu;
  return ppu;
}

void ppu_free(Ppu *ppu) {
  if (g_ppu == ppu) g_ppu = nullptr;
  free(ppu);
}

void ppu_reset(Ppu *ppu) {
  // Keep what the host and plug-ins bound; everything else starts over.
  const uint32_t pitch = ppu->hostPitch;
  uint32_t *pixels = ppu->hostPixels;
  const uint32_t flags = ppu->renderFlags;
  uint32_t *hd = ppu->m7hdPixels;
  const uint64_t hdPitch = ppu->m7hdPitch;
  const uint32_t hdW = ppu->m7hdWidth, hdH = ppu->m7hdHeight, hdS = ppu->m7hdScale;
  uint32_t ovPitch[5];
  uint32_t *ovPixels[5];
  memcpy(ovPitch, ppu->overlayPitch, sizeof(ovPitch));
  memcpy(ovPixels, ppu->overlayPixels, sizeof(ovPixels));

  memset(ppu, 0, sizeof(Ppu));

  ppu->hostPitch = pitch;
  ppu->hostPixels = pixels;
  ppu->renderFlags = flags;
  ppu->m7hdPixels = hd;
  ppu->m7hdPitch = hdPitch;
  ppu->m7hdWidth = hdW;
  ppu->m7hdHeight = hdH;
  ppu->m7hdScale = hdS;
  memcpy(ppu->overlayPitch, ovPitch, sizeof(ovPitch));
  memcpy(ppu->overlayPixels, ovPixels, sizeof(ovPixels));
  ppu->vramInc = 1;
  ppu->brightnessBuilt = 0xFF;
  ppu->plainColoursBright = 0xFF;
  ppu->oamMotionHeuristic = 1;
  ppu->oamHistoryLine = -1;
}

void ppu_saveload(Ppu *ppu, SaveLoadInfo *info) {
  char tag[8] = {'P', 'P', 'U', '0', 0, 0, 0, 0};
  uint32_t length = 64 + kPpuMemoryBytes;
  // On load the tag and length are read and not checked.
  sl_transfer(info, tag, sizeof(tag));
  sl_field(info, length);
  sl_transfer(info, &ppu->regs, sizeof(ppu->regs));
  sl_transfer(info, ppu->cgram, kPpuMemoryBytes);
}

void ppu_rb_residue_get(const Ppu *ppu, uint8_t *out) {
  if (!ppu || !out) return;
  out[0] = ppu->oamAddr;
  out[1] = ppu->oamHigh;
  out[2] = ppu->oamFlip;
  out[3] = ppu->oamLatch;
  memcpy(out + 4, &ppu->oamHistoryLine, 2);
  memcpy(out + 6, ppu->oamLastX, 256);
  memcpy(out + 264, ppu->oamSignature, 512);
  memcpy(out + 776, ppu->oamSeen, 16);
  memcpy(out + 792, ppu->oamCountdown, 128);
}

void ppu_rb_residue_set(Ppu *ppu, const uint8_t *in) {
  if (!ppu || !in) return;
  ppu->oamAddr = in[0];
  ppu->oamHigh = in[1] ? 1 : 0;
  ppu->oamFlip = in[2] ? 1 : 0;
  ppu->oamLatch = in[3];
  memcpy(&ppu->oamHistoryLine, in + 4, 2);
  memcpy(ppu->oamLastX, in + 6, 256);
  memcpy(ppu->oamSignature, in + 264, 512);
  memcpy(ppu->oamSeen, in + 776, 16);
  memcpy(ppu->oamCountdown, in + 792, 128);
}

void PpuResetWidescreenOamHistory(Ppu *ppu) {
  if (ppu) clearHistory(ppu);
}

void PpuBeginDrawing(Ppu *ppu, uint32_t *pixels, uint32_t pitch, uint32_t renderFlags) {
  static bool s_maskRead = false;
  if (!s_maskRead) {
    s_maskRead = true;
    const char *env = getenv("VIDIDUDURAV_LAYER_MASK");
    if (env && *env) g_vexal_ppu_dbg_layer_mask = static_cast<uint8_t>(strtoul(env, nullptr, 0));
  }
  ppu->hostPixels = pixels;
  ppu->hostPitch = pitch;
  ppu->renderFlags = renderFlags;
}

void ppu_checkOverscan(Ppu *ppu) {
  ppu->overscan = (ppu->regs.setini >> 2) & 1;
}

void ppu_handleVblank(Ppu *ppu) {
  if (!(ppu->regs.inidisp & 0x80)) {
    ppu->oamAddr = ppu->regs.oamaddl;
    ppu->oamHigh = ppu->regs.oamaddh & 1;
    ppu->oamFlip = 0;
  }
  ppu->interlace = ppu->regs.setini & 1;
}

// ---- register write log ----

void ppu_wlog_note_reg(uint16_t reg, uint8_t value) {
  PpuWlogEntry &e = s_wlog[s_wlog_head % kPpuWlogSize];
  e.frame = static_cast<uint32_t>(vexal_frame_counter);
  e.line =
      (static_cast<int64_t>(e.frame) == s_wlog_line_frame) ? static_cast<uint16_t>(s_wlog_line) : 0;
  e.reg = reg;
  e.value = value;
  e.src = static_cast<uint8_t>(g_ppu_wlog_src);
  s_wlog_head++;
}

void ppu_wlog_set_line(int line) {
  s_wlog_line = static_cast<uint32_t>(line);
  s_wlog_line_frame = static_cast<uint32_t>(vexal_frame_counter);
}

uint32_t ppu_wlog_position(uint32_t *frame, uint32_t *line) {
  const uint32_t f = static_cast<uint32_t>(vexal_frame_counter);
  if (frame) *frame = f;
  if (line) *line = s_wlog_line;
  return f;
}

int ppu_wlog_collect(uint32_t frame, PpuWlogEntry *out, int max, int *truncated) {
  const uint64_t count = s_wlog_head < kPpuWlogSize ? s_wlog_head : kPpuWlogSize;
  const uint64_t oldest = s_wlog_head - count;
  if (truncated) {
    int t = 0;
    if (s_wlog_head >= kPpuWlogSize && count) {
      const PpuWlogEntry &o = s_wlog[oldest % kPpuWlogSize];
      if (o.frame > frame - 1u || (o.frame == frame - 1u && o.line > 224)) t = 1;
    }
    *truncated = t;
  }
  if (max <= 0 || count == 0 || !out) return 0;
  int n = 0;
  for (uint64_t i = oldest; i < s_wlog_head && n < max; i++) {
    const PpuWlogEntry &e = s_wlog[i % kPpuWlogSize];
    if (e.frame == frame - 1u && e.line > 224) {
      out[n] = e;
      out[n].frame = frame;
      out[n].line = 65535;
      n++;
    } else if (e.frame == frame && e.line <= 224) {
      out[n++] = e;
    }
  }
  return n;
}

void ppu_wlog_clear() {
  s_wlog_head = 0;
}

void ppu_set_vram_write_log_hook(PpuVramWriteLogHook fn) {
  s_vram_write_log_hook = fn;
}
