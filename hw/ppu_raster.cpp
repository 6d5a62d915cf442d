// Raster recorder. While armed, every accepted register write is appended to
// the field being recorded; each start of vblank closes the field and starts
// the other one from a snapshot of the live registers. A replay rewinds the
// registers to the completed field's start and applies its writes per line;
// its end applies what has been recorded since, restoring the live state.
#include "hw/ppu_raster.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "runtime/vexal.h"
#include "runtime/vexal_bus.h"

namespace {

struct RasterEntry {
  uint16_t line;  // field line
  uint16_t reg;
  uint8_t value;
};

struct RasterField {
  PpuRegs regs;
  uint32_t latch;  // scroll previous, previous-H, Mode 7 latch, last $420C
  uint32_t count;
  uint32_t dropped;
  RasterEntry entries[kRasterFieldEntries];
};

int s_raster_armed = 0;
int s_raster_cur = 0;
int s_raster_have_completed = 0;
int s_raster_rendering = 0;
const RasterField *s_raster_render = nullptr;
int s_raster_next = 0;
int s_raster_hdmaen_pending = 0;
uint8_t s_raster_hdmaen = 0;
uint32_t s_raster_port = 0;
RasterField s_field[2];

void snapshot(RasterField *f, const Ppu *ppu) {
  f->regs = ppu->regs;
  f->latch = static_cast<uint32_t>(ppu->scrollPrev) |
             (static_cast<uint32_t>(ppu->scrollPrevH) << 8) |
             (static_cast<uint32_t>(ppu->m7latch) << 16) |
             (static_cast<uint32_t>(g_vididudurav_last_hdmaen) << 24);
  f->count = 0;
  f->dropped = 0;
}

bool accepted(uint16_t reg) {
  if (reg == 0x420C) return true;
  if (reg < 0x2100 || reg > 0x2133) return false;
  switch (reg) {
    case 0x2104:
    case 0x2115:
    case 0x2116:
    case 0x2117:
    case 0x2118:
    case 0x2119:
    case 0x2121:
    case 0x2122:
      return false;
    default:
      return true;
  }
}

// Writes an entry to the picture unit tagged as a replay write.
void replayWrite(Ppu *ppu, const RasterEntry &e) {
  const int saved = g_ppu_wlog_src;
  g_ppu_wlog_src = 3;
  ppu_write(ppu, static_cast<uint8_t>(e.reg & 0xFF), e.value);
  g_ppu_wlog_src = saved;
}

// Bounded text writer: never writes past size - 1 and keeps the text terminated.
struct Out {
  char *buf;
  size_t size;
  size_t pos;
  void put(const char *fmt, ...) {
    if (pos + 1 >= size) return;
    va_list ap;
    va_start(ap, fmt);
    const int n = vsnprintf(buf + pos, size - pos, fmt, ap);
    va_end(ap);
    if (n < 0) return;
    pos = (static_cast<size_t>(n) < size - pos) ? pos + n : size - 1;
  }
  size_t left() const { return size - pos; }
};

}  // namespace

int ppu_rasterFieldLine(int line) {
  return line >= 225 ? line - 225 : line + 37;
}

void ppu_rasterBegin(Ppu *ppu) {
  s_raster_rendering = 0;
  if (s_raster_armed) return;
  s_raster_armed = 1;
  s_raster_cur = 0;
  s_raster_have_completed = 0;
  snapshot(&s_field[0], ppu);
}

void ppu_rasterFieldBoundary() {
  if (!s_raster_armed || !g_vexal || !g_vexal->ppu) return;
  s_raster_rendering = 0;
  s_raster_have_completed = 1;
  s_raster_cur ^= 1;
  snapshot(&s_field[s_raster_cur], g_vexal->ppu);
}

void ppu_rasterReset() {
  s_raster_armed = 0;
  s_raster_have_completed = 0;
  s_raster_rendering = 0;
  s_raster_hdmaen_pending = 0;
  s_raster_render = nullptr;
}

void ppu_rasterRecord(uint16_t reg, int line, uint8_t value) {
  if (!s_raster_armed || s_raster_rendering || g_ppu_wlog_src == 3 || !accepted(reg)) return;
  RasterField &f = s_field[s_raster_cur];
  if (f.count >= kRasterFieldEntries) {
    f.dropped++;
    return;
  }
  f.entries[f.count++] = {static_cast<uint16_t>(ppu_rasterFieldLine(line)), reg, value};
}

void ppu_rasterRenderBegin(Ppu *ppu) {
  if (!s_raster_armed) return;
  const RasterField &f = s_field[s_raster_have_completed ? (s_raster_cur ^ 1) : s_raster_cur];
  s_raster_render = &f;
  s_raster_port = static_cast<uint32_t>(ppu->oamAddr) | (static_cast<uint32_t>(ppu->oamHigh) << 8) |
                  (static_cast<uint32_t>(ppu->oamFlip) << 16) |
                  (static_cast<uint32_t>(ppu->oamLatch) << 24);
  ppu->regs = f.regs;
  ppu->scrollPrev = static_cast<uint8_t>(f.latch);
  ppu->scrollPrevH = static_cast<uint8_t>(f.latch >> 8);
  ppu->m7latch = static_cast<uint8_t>(f.latch >> 16);
  s_raster_hdmaen_pending = 0;
  s_raster_next = 0;
  s_raster_rendering = 1;
}

void ppu_rasterApplyLine(Ppu *ppu, int line) {
  if (!s_raster_armed || !s_raster_render || line < 0) return;
  const RasterField &f = *s_raster_render;
  const int limit = ppu_rasterFieldLine(line);
  while (s_raster_next < static_cast<int>(f.count) && f.entries[s_raster_next].line <= limit) {
    const RasterEntry &e = f.entries[s_raster_next++];
    if (e.reg == 0x420C) {
      s_raster_hdmaen = e.value;
      s_raster_hdmaen_pending = 1;
    } else {
      replayWrite(ppu, e);
    }
  }
}

int ppu_rasterTakeHdmaen(uint8_t *out) {
  if (!s_raster_hdmaen_pending) return 0;
  if (out) *out = s_raster_hdmaen;
  s_raster_hdmaen_pending = 0;
  return 1;
}

void ppu_rasterRenderEnd(Ppu *ppu) {
  if (!s_raster_armed || !s_raster_rendering) return;
  s_raster_rendering = 0;
  if (s_raster_have_completed) {
    const RasterField &f = s_field[s_raster_cur];
    for (uint32_t i = 0; i < f.count; i++)
      if (f.entries[i].reg != 0x420C) replayWrite(ppu, f.entries[i]);
  }
  ppu->oamAddr = static_cast<uint8_t>(s_raster_port);
  ppu->oamHigh = ((s_raster_port >> 8) & 0xFF) ? 1 : 0;
  ppu->oamFlip = ((s_raster_port >> 16) & 0xFF) ? 1 : 0;
  ppu->oamLatch = static_cast<uint8_t>(s_raster_port >> 24);
}

static int raster_dump_field(char *buf, size_t size, const RasterField &f) {
  Out o{buf, size, 0};
  if (size) buf[0] = 0;
  o.put(
      "{\"count\":%u,\"dropped\":%u,\"base\":{\"inidisp\":\"0x%02X\",\"tm\":\"0x%02X\","
      "\"tmw\":\"0x%02X\",\"cgadsub\":\"0x%02X\",\"bg1h\":%u,\"bg1v\":%u},\"entries\":[",
      f.count, f.dropped, f.regs.inidisp, f.regs.tm, f.regs.tmw, f.regs.cgadsub, f.regs.hofs[0],
      f.regs.vofs[0]);
  for (uint32_t i = 0; i < f.count && o.left() > 64; i++) {
    const RasterEntry &e = f.entries[i];
    const int line = e.line < 37 ? e.line + 225 : e.line - 37;
    o.put("%s{\"l\":%d,\"r\":\"0x%04X\",\"v\":\"0x%02X\"}", i ? "," : "", line, e.reg, e.value);
  }
  o.put("]}");
  return static_cast<int>(o.pos);
}

int ppu_rasterDebugDump(char *buf, size_t size) {
  if (!buf || size == 0) return 0;
  Out o{buf, size, 0};
  buf[0] = 0;
  o.put("{\"armed\":%d,\"have_completed\":%d,", s_raster_armed, s_raster_have_completed);
  if (o.left() < 264) return static_cast<int>(o.pos);
  const size_t budget = o.left() / 2 - 8;
  o.put("\"completed\":");
  o.pos += raster_dump_field(buf + o.pos, budget, s_field[s_raster_cur ^ 1]);
  o.put(",\"recording\":");
  if (o.left() > 3) o.pos += raster_dump_field(buf + o.pos, o.left() - 2, s_field[s_raster_cur]);
  o.put("}");
  return static_cast<int>(o.pos);
}
