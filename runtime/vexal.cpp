// Console record: construction, reset, the lazily advanced beam on the master
// clock (HDMA, vblank, automatic joypad read, H/V timer interrupt), distance
// queries, the audio unit's catch-up and the console's save section.
#include "runtime/vexal.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "host/audio_trace.h"
#include "hw/apu.h"
#include "hw/ppu.h"
#include "runtime/cart.h"
#include "runtime/dma.h"
#include "runtime/joypad.h"

VexalConsole *g_vexal = nullptr;
Cpu *g_vexal_cpu = nullptr;

static uint8_t s_raster_irq_beam_off = 0;
static uint32_t s_beam_hold = 0;
static VexalMasterClockChargeHook s_master_clock_charge_hook = nullptr;
static VexalWramWriteLogHook s_wram_write_log_hook = nullptr;
static uint64_t s_catchup_calls = 0;
static uint64_t s_catchup_cycles_total = 0;
static uint32_t s_saveload_version = 10;
static uint64_t s_beam_hdma_runs = 0;
static uint64_t s_beam_hdma_reloads = 0;

constexpr uint32_t kAutoJoyClocks = 4224;
constexpr uint32_t kLastVisibleLine = 224;

VexalConsole *vexal_init(uint8_t *wram) {
  VexalConsole *console = static_cast<VexalConsole *>(calloc(1, sizeof(VexalConsole)));
  if (!console) return nullptr;
  console->wram = wram;
  console->cpu = cpu_init();
  console->apu = apu_init();
  console->dma = dma_init(console);
  console->ppu = ppu_init();
  console->cart = cart_init(console);
  console->padInput[0] = console->padInput[1] = 0;
  return console;
}

void vexal_free(VexalConsole *console) {
  if (!console) return;
  cpu_free(console->cpu);
  apu_free(console->apu);
  dma_free(console->dma);
  ppu_free(console->ppu);
  cart_free(console->cart);
  free(console);
}

void vexal_reset(VexalConsole *console, int clearWram) {
  if (!console) return;
  cart_reset(console->cart);
  cpu_reset(console->cpu);
  apu_reset(console->apu);
  dma_reset(console->dma);
  ppu_reset(console->ppu);
  ppu_rasterReset();
  if (clearWram && console->wram) memset(console->wram, 0, 131072);
  console->wramPortAddress = 0;
  console->hPos = console->vPos = 0;
  console->apuDebt = 0;
  console->hIrqEnabled = console->vIrqEnabled = console->nmiEnabled = 0;
  console->hTimer = console->vTimer = 0x1FF;
  console->vblankNmiFlag = 0;
  console->nmiFlag = console->irqFlag = 0;
  console->inVblank = 0;
  console->autoJoyEnabled = 0;
  console->autoJoyBusy = 0;
  console->joyStrobe = 0;
  console->serialCount[0] = console->serialCount[1] = 0;
  console->latchedPad[0] = console->latchedPad[1] = 0;
  joypad_reset_state();
  console->wrioLatchBit = 0;
  console->mulA = 0xFF;
  console->mulResult = 0xFE01;
  console->divA = 0xFFFF;
  console->divResult = 0x0101;
}

// ---- Beam -------------------------------------------------------------------

// Interrupt point (master clock within the line) on line v, or -1 for none.
static int32_t irq_point(const VexalConsole *c, uint32_t v) {
  const uint32_t hClock = uint32_t(c->hTimer) * 4;
  if (c->hIrqEnabled) {
    if (hClock > kMasterClocksPerLine - 1) return -1;
    if (c->vIrqEnabled && v != c->vTimer) return -1;
    return int32_t(hClock);
  }
  if (c->vIrqEnabled) return v == c->vTimer ? 0 : -1;
  return -1;
}

static uint32_t vexal_advance_beam(VexalConsole *c, uint32_t n) {
  uint32_t h = c->hPos, v = c->vPos;
  uint32_t consumed = 0;
  while (consumed < n) {
    const uint32_t end =
        (v <= kLastVisibleLine && h < kHdmaClock) ? kHdmaClock : kMasterClocksPerLine;
    const uint32_t chunk = std::min(end - h, n - consumed);
    if (v > kLastVisibleLine && v == kVblankLine && h == 0 && c->autoJoyEnabled) {
      c->autoJoyBusy = kAutoJoyClocks;
      joypad_auto_read(c);
    }
    if (c->autoJoyBusy)
      c->autoJoyBusy = uint16_t(c->autoJoyBusy > chunk ? c->autoJoyBusy - chunk : 0);
    if (!s_raster_irq_beam_off) {
      const int32_t point = irq_point(c, v);
      if (point >= 0 && uint32_t(point) < h) {
        const uint32_t key = (v << 16) + uint32_t(point);
        if (!c->irqFiredThisFrame && key != c->irqLateKey) {
          c->irqLateKey = key;
          c->irqLateLine = uint16_t(v);
          c->irqLateBy = uint16_t(h - uint32_t(point));
          c->irqLateCount++;
        }
      } else if (point >= 0 && uint32_t(point) < h + chunk) {
        consumed += uint32_t(point) - h + 1;
        h = uint32_t(point) + 1;
        c->irqFireCount++;
        c->irqFlag = 1;
        c->irqFiredThisFrame = 1;
        break;
      }
    }
    h += chunk;
    consumed += chunk;
    if (!c->hdmaBeamOff && v <= kLastVisibleLine && h == kHdmaClock) {
      s_beam_hdma_runs++;
      dma_doHdma(c->dma);
    }
    if (h == kMasterClocksPerLine) {
      h = 0;
      v++;
      if (v == kVblankLine) {
        c->vblankNmiFlag = 1;
        ppu_rasterFieldBoundary();
      } else if (v == kLinesPerFrame) {
        c->vblankNmiFlag = 0;
        if (!c->hdmaBeamOff) {
          s_beam_hdma_reloads++;
          dma_initHdma(c->dma);
        }
        if ((c->hIrqEnabled || c->vIrqEnabled) && !c->irqFiredThisFrame) {
          c->irqMissedFrames++;
          c->irqMissedVTimer = c->vTimer;
        }
        c->irqFiredThisFrame = 0;
        v = 0;
      }
    }
  }
  c->hPos = uint16_t(h);
  c->vPos = uint16_t(v);
  c->inVblank = v > kLastVisibleLine;
  return consumed;
}

uint32_t vexal_advance_master_cycles(VexalConsole *console, uint64_t n) {
  if (!console) return 0;
  const uint32_t done = vexal_advance_beam(console, uint32_t(std::min<uint64_t>(n, 0xFFFFFFFFu)));
  console->masterAnchor += done;
  return done;
}

uint32_t vexal_sync_master_clock(VexalConsole *console, uint64_t master) {
  if (!console || s_beam_hold) return 0;
  if (master < console->masterAnchor) {
    console->masterAnchor = master;
    return 0;
  }
  uint32_t last = 0;
  while (master > console->masterAnchor) {
    const uint32_t piece =
        uint32_t(std::min<uint64_t>(master - console->masterAnchor, 0xFFFFFFFFu));
    last = vexal_advance_beam(console, piece);
    console->masterAnchor += last;
    if (last < piece) break;  // stopped just past a timer interrupt
  }
  return last;
}

uint64_t vexal_next_beam_event_master(const VexalConsole *c) {
  // While the automatic joypad read is busy, a sync that stops at a timer
  // interrupt takes its whole piece off the busy time: the beam is then synced
  // at every step, as before.
  if (c->autoJoyBusy) return c->masterAnchor;
  const uint32_t h = c->hPos, v = c->vPos;
  const uint32_t end =
      (v <= kLastVisibleLine && h < kHdmaClock) ? kHdmaClock : kMasterClocksPerLine;
  uint32_t dist = end > h ? end - h : 0;
  if (!s_raster_irq_beam_off) {
    const int32_t point = irq_point(c, v);
    if (point >= 0 && uint32_t(point) >= h) dist = std::min(dist, uint32_t(point) - h);
  }
  return c->masterAnchor + dist;
}

void vexal_beam_hdma_stats(uint64_t *runs, uint64_t *reloads) {
  if (runs) *runs = s_beam_hdma_runs;
  if (reloads) *reloads = s_beam_hdma_reloads;
}

// ---- Distance queries -------------------------------------------------------

uint32_t vexal_master_clocks_until_line(VexalConsole *console, uint32_t line) {
  if (!console || line >= kLinesPerFrame) return 0;
  const uint32_t v = console->vPos, h = console->hPos;
  if (v == line && h == 0) return 0;
  const uint64_t lines = v < line ? line - v : line + kLinesPerFrame - v;
  return uint32_t(lines * kMasterClocksPerLine - h);
}

static bool irq_can_fire(const VexalConsole *c, uint32_t *pointOut) {
  if (!c->hIrqEnabled && !c->vIrqEnabled) return false;
  const uint32_t p = c->hIrqEnabled ? uint32_t(c->hTimer) * 4 : 0;
  if (c->hIrqEnabled && p > kMasterClocksPerLine - 1) return false;
  if (c->vIrqEnabled && c->vTimer >= kLinesPerFrame) return false;
  *pointOut = p;
  return true;
}

uint32_t vexal_master_clocks_until_irq(VexalConsole *console) {
  if (!console || console->irqFlag) return 0;
  uint32_t p = 0;
  if (!irq_can_fire(console, &p)) return 0;
  const int64_t h = console->hPos, v = console->vPos, vt = console->vTimer;
  int64_t r;
  if (!console->vIrqEnabled) {
    r = h < p ? p - h : kMasterClocksPerLine + p - h;
  } else if (v != vt) {
    const int64_t lines = v < vt ? vt - v : vt + kLinesPerFrame - v;
    r = lines * kMasterClocksPerLine + p - h;
  } else if (console->hIrqEnabled) {
    r = h < p ? p - h : int64_t(kMasterClocksPerFrame) + p - h;
  } else {
    r = int64_t(kMasterClocksPerFrame) - h;
  }
  return uint32_t(std::clamp<int64_t>(r, 0, 0xFFFFFFFFll));
}

bool vexal_next_irq_master(VexalConsole *console, uint64_t now, uint64_t *out) {
  if (!console || !out) return false;
  uint32_t p = 0;
  if (!irq_can_fire(console, &p)) return false;
  const uint32_t h = console->hPos;
  uint64_t dist;
  if (!console->vIrqEnabled) {
    dist = p >= h ? p - h : kMasterClocksPerLine - h + p;
  } else if (console->vPos == console->vTimer && p >= h) {
    dist = p - h;
  } else {
    uint32_t line = console->vPos;
    dist = kMasterClocksPerLine - h;
    line = (line + 1) % kLinesPerFrame;
    int steps = 1;
    while (line != console->vTimer && steps < int(kLinesPerFrame)) {
      dist += kMasterClocksPerLine;
      line = (line + 1) % kLinesPerFrame;
      steps++;
    }
    if (line != console->vTimer) return false;
    dist += p;
  }
  *out = now + dist;
  return true;
}

void vexal_set_hdma_beam_enabled(VexalConsole *console, int enabled) {
  if (console) console->hdmaBeamOff = uint8_t((enabled & 1) ^ 1);
}
void vexal_set_raster_irq_beam_enabled(int enabled) {
  s_raster_irq_beam_off = uint8_t((enabled & 1) ^ 1);
}

void vexal_set_master_clock_charge_hook(VexalMasterClockChargeHook fn) {
  s_master_clock_charge_hook = fn;
}
VexalMasterClockChargeHook vexal_get_master_clock_charge_hook() {
  return s_master_clock_charge_hook;
}
void vexal_set_wram_write_log_hook(VexalWramWriteLogHook fn) {
  s_wram_write_log_hook = fn;
}
VexalWramWriteLogHook vexal_get_wram_write_log_hook() {
  return s_wram_write_log_hook;
}
void vexal_beam_hold(uint32_t value) {
  s_beam_hold = value;
}

// ---- Audio catch-up ---------------------------------------------------------

void vexal_catchupApu(VexalConsole *console) {
  if (!console) return;
  constexpr double kCap = 10000.0;
  uint64_t n = 0;
  if (console->apuDebt > kCap) {
    console->apuDebt = kCap;
    n = 10000;
  } else if (console->apuDebt > 0) {
    n = uint64_t(console->apuDebt);
  }
  audio_trace_set_producer(1);
  apu_runCycles(console->apu, n);
  audio_trace_set_producer(0);
  s_catchup_calls++;
  s_catchup_cycles_total += n;
  console->apuDebt = std::max(0.0, console->apuDebt - double(n));
}

void vexal_catchup_stats(uint64_t *calls, uint64_t *cycles) {
  if (calls) *calls = s_catchup_calls;
  if (cycles) *cycles = s_catchup_cycles_total;
}

uint16_t SwapInputBits(uint16_t word) {
  return joypad_auto_read_word(word);
}

// ---- Save section -----------------------------------------------------------

void vexal_saveload_set_version(uint32_t version) {
  s_saveload_version = version ? version : 10;
}
uint32_t vexal_saveload_get_version() {
  return s_saveload_version;
}

namespace {

void put16(uint8_t *b, uint16_t v) {
  b[0] = uint8_t(v);
  b[1] = uint8_t(v >> 8);
}
void put32(uint8_t *b, uint32_t v) {
  for (int i = 0; i < 4; i++) b[i] = uint8_t(v >> (8 * i));
}
uint16_t get16(const uint8_t *b) {
  return uint16_t(b[0] | (b[1] << 8));
}
uint32_t get32(const uint8_t *b) {
  return uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 24);
}
void putDouble(uint8_t *b, double d) {
  uint64_t bits;
  memcpy(&bits, &d, 8);
  for (int i = 0; i < 8; i++) b[i] = uint8_t(bits >> (8 * i));
}
double getDouble(const uint8_t *b) {
  uint64_t bits = 0;
  for (int i = 0; i < 8; i++) bits |= uint64_t(b[i]) << (8 * i);
  double d;
  memcpy(&d, &bits, 8);
  return d;
}

constexpr size_t kRegBlockSize = 96;
constexpr size_t kLegacyRegBlockSize = 40;
constexpr size_t kLegacyDmaBlockSize = 216;
constexpr uint32_t kPpuSectionSize = 66656;

void pack_regs(const VexalConsole *c, uint8_t *b) {
  memset(b, 0, kRegBlockSize);
  put16(b + 0, c->hPos);
  put16(b + 2, c->vPos);
  putDouble(b + 8, c->apuDebt);
  b[16] = c->hIrqEnabled;
  b[17] = c->vIrqEnabled;
  b[18] = c->nmiEnabled;
  put16(b + 20, c->hTimer);
  put16(b + 22, c->vTimer);
  b[24] = c->nmiFlag;
  b[25] = c->irqFlag;
  put32(b + 28, c->irqFireCount);
  put32(b + 32, c->irqMissedFrames);
  put16(b + 36, c->irqMissedVTimer);
  b[38] = c->irqFiredThisFrame;
  put32(b + 40, c->irqLateCount);
  put32(b + 44, c->irqLateKey);
  put16(b + 48, c->irqLateLine);
  put16(b + 50, c->irqLateBy);
  put32(b + 52, c->vtimeBehindCount);
  put32(b + 56, c->vtimeBehindKey);
  b[80] = c->inVblank;
  b[81] = c->hdmaBeamOff;
  b[82] = c->autoJoyEnabled;
  put16(b + 84, c->autoJoyBusy);
  b[86] = c->wrioLatchBit;
  b[87] = c->mulA;
  put16(b + 88, c->mulResult);
  put16(b + 90, c->divA);
  put16(b + 92, c->divResult);
}

void unpack_regs(VexalConsole *c, const uint8_t *b) {
  c->hPos = get16(b + 0);
  c->vPos = get16(b + 2);
  c->apuDebt = getDouble(b + 8);
  c->hIrqEnabled = b[16];
  c->vIrqEnabled = b[17];
  c->nmiEnabled = b[18];
  c->hTimer = get16(b + 20);
  c->vTimer = get16(b + 22);
  c->nmiFlag = b[24];
  c->irqFlag = b[25];
  c->irqFireCount = get32(b + 28);
  c->irqMissedFrames = get32(b + 32);
  c->irqMissedVTimer = get16(b + 36);
  c->irqFiredThisFrame = b[38];
  c->irqLateCount = get32(b + 40);
  c->irqLateKey = get32(b + 44);
  c->irqLateLine = get16(b + 48);
  c->irqLateBy = get16(b + 50);
  c->vtimeBehindCount = get32(b + 52);
  c->vtimeBehindKey = get32(b + 56);
  c->inVblank = b[80];
  c->hdmaBeamOff = b[81];
  c->autoJoyEnabled = b[82];
  c->autoJoyBusy = get16(b + 84);
  c->wrioLatchBit = b[86];
  c->mulA = b[87];
  c->mulResult = get16(b + 88);
  c->divA = get16(b + 90);
  c->divResult = get16(b + 92);
}

// The 40-byte register block of streams that still carry the older DMA block:
// bytes 0-25 are laid out as in the current block, then inVblank, autoJoyEnabled,
// autoJoyBusy, and the multiply/divide results at 32-39.
void load_legacy_regs(VexalConsole *c, SaveLoadInfo *info) {
  uint8_t old[kLegacyRegBlockSize] = {};
  sl_transfer(info, old, sizeof old);
  uint8_t b[kRegBlockSize] = {};
  memcpy(b, old, 26);
  b[80] = old[26] ? 1 : 0;
  b[82] = old[27] ? 1 : 0;
  memcpy(b + 84, old + 28, 2);
  memcpy(b + 88, old + 32, 8);
  unpack_regs(c, b);
}

// Older streams carry a 216-byte DMA block; it is recognised by the picture
// unit's section tag that follows it.
bool peek_legacy_dma(SaveLoadInfo *info) {
  if (s_saveload_version > 7 || !info->peek) return false;
  uint8_t tag[8];
  if (!info->peek(info, kLegacyDmaBlockSize, tag, sizeof tag)) return false;
  return memcmp(tag, "PPU0", 4) == 0 && get32(tag + 4) == kPpuSectionSize;
}

}  // namespace

void vexal_saveload(VexalConsole *console, SaveLoadInfo *info) {
  const uint32_t version = s_saveload_version;
  cpu_saveload(console->cpu, info);
  apu_saveload(console->apu, info);
  const bool legacyDma = peek_legacy_dma(info);
  if (legacyDma) {
    uint8_t block[kLegacyDmaBlockSize];
    sl_transfer(info, block, sizeof block);
    dma_load_legacy_block(console->dma, block);
  } else {
    dma_saveload(console->dma, info);
  }
  ppu_saveload(console->ppu, info);
  cart_saveload(console->cart, info);
  if (legacyDma) {
    load_legacy_regs(console, info);
  } else if (version > 5) {
    uint8_t b[kRegBlockSize];
    pack_regs(console, b);
    sl_transfer(info, b, sizeof b);
    unpack_regs(console, b);
  }
  sl_transfer(info, console->wram, 131072);
  uint8_t port[4];
  put32(port, console->wramPortAddress);
  sl_transfer(info, port, 4);
  console->wramPortAddress = get32(port);
  if (version > 6) {
    uint8_t pads[7];
    pads[0] = console->joyStrobe;
    pads[1] = console->serialCount[0];
    pads[2] = console->serialCount[1];
    put16(pads + 3, console->latchedPad[0]);
    put16(pads + 5, console->latchedPad[1]);
    sl_transfer(info, pads, sizeof pads);
    console->joyStrobe = pads[0];
    console->serialCount[0] = pads[1];
    console->serialCount[1] = pads[2];
    console->latchedPad[0] = get16(pads + 3);
    console->latchedPad[1] = get16(pads + 5);
  } else {
    console->joyStrobe = 0;
    console->serialCount[0] = console->serialCount[1] = 0;
    console->latchedPad[0] = console->latchedPad[1] = 0;
  }
  if (version > 7) joypad_saveload(info);
  if (version > 9) {
    sl_field(info, console->vblankNmiFlag);
  } else {
    console->vblankNmiFlag = 0;
  }
  console->cpu->E = 0;
}
