// Register ports of the picture unit: $2100-$2133 writes, $2134-$213F reads.
#include "hw/ppu.h"
#include "hw/ws_shadow.h"
#include "mods/mod_runtime_c.h"
#include "runtime/vexal.h"

PpuVramWriteLogHook ppu_vram_write_log_hook();

namespace {

void writeHScroll(Ppu *ppu, int layer, uint8_t value) {
  ppu->regs.hofs[layer] =
      ((value << 8) | (ppu->scrollPrev & 0xF8) | (ppu->scrollPrevH & 7)) & 0x3FF;
  ppu->scrollPrev = value;
  ppu->scrollPrevH = value;
}

void writeVScroll(Ppu *ppu, int layer, uint8_t value) {
  ppu->regs.vofs[layer] = ((value << 8) | ppu->scrollPrev) & 0x3FF;
  ppu->scrollPrev = value;
}

uint16_t m7Word(Ppu *ppu, uint8_t value) {
  const uint16_t w = static_cast<uint16_t>((value << 8) | ppu->m7latch);
  ppu->m7latch = value;
  return w;
}

void prefetch(Ppu *ppu) {
  ppu->vramLatch = ppu->vram[ppu_vramRemap(ppu->vramAddr, ppu->vramRemap) & 0x7FFF];
}

void writeVramByte(Ppu *ppu, uint8_t value, bool high) {
  const uint16_t w = ppu_vramRemap(ppu->vramAddr, ppu->vramRemap) & 0x7FFF;
  uint16_t &word = ppu->vram[w];
  word = high ? static_cast<uint16_t>((word & 0x00FF) | (value << 8))
              : static_cast<uint16_t>((word & 0xFF00) | value);
  if (PpuVramWriteLogHook hook = ppu_vram_write_log_hook()) hook(2u * w + (high ? 1 : 0), value);
  vexal_text_xlate_on_vram_write_c(w);
  WsShadowOnVramWrite(w, word);
  if ((ppu->vramIncOnHigh != 0) == high) ppu->vramAddr += ppu->vramInc;
}

void advanceOam(Ppu *ppu) {
  ppu->oamAddr++;
  if (ppu->oamAddr == 0) ppu->oamHigh ^= 1;
}

void writeOam(Ppu *ppu, uint8_t value) {
  if (ppu->oamHigh) {
    ppu->oamHighTable[((2 * ppu->oamAddr) & 0x1E) | ppu->oamFlip] = value;
    if (ppu->oamFlip) advanceOam(ppu);
  } else if (!ppu->oamFlip) {
    ppu->oamLatch = value;
  } else {
    ppu->oam[ppu->oamAddr] = static_cast<uint16_t>((value << 8) | ppu->oamLatch);
    advanceOam(ppu);
  }
  ppu->oamFlip ^= 1;
}

uint8_t readOam(Ppu *ppu) {
  uint8_t r;
  if (ppu->oamHigh) {
    r = ppu->oamHighTable[((2 * ppu->oamAddr) & 0x1E) | ppu->oamFlip];
  } else {
    const uint16_t w = ppu->oam[ppu->oamAddr];
    r = ppu->oamFlip ? static_cast<uint8_t>(w >> 8) : static_cast<uint8_t>(w);
  }
  if (ppu->oamFlip) advanceOam(ppu);
  ppu->oamFlip ^= 1;
  return r;
}

}  // namespace

uint16_t ppu_vramRemap(uint16_t a, uint8_t mode) {
  switch (mode & 3) {
    case 1:
      return (a & 0xFF00) | ((a << 3) & 0xF8) | ((a >> 5) & 7);
    case 2:
      return (a & 0xFE00) | ((a << 3) & 0x1F8) | ((a >> 6) & 7);
    case 3:
      return (a & 0xFC00) | ((a << 3) & 0x3F8) | ((a >> 7) & 7);
    default:
      return a;
  }
}

void ppu_writeVramWord(Ppu *ppu, uint16_t word) {
  const uint16_t w = ppu->vramAddr & 0x7FFF;
  ppu->vram[w] = word;
  WsShadowOnVramWrite(w, word);
  ppu->vramAddr += ppu->vramInc;
}

void ppu_write(Ppu *ppu, uint8_t adr, uint8_t value) {
  if (adr <= 0x33 && adr != 0x04 && adr != 0x18 && adr != 0x19 && adr != 0x22)
    ppu_wlog_note_reg(static_cast<uint16_t>(0x2100 + adr), value);
  if (g_vexal && g_vexal->ppu == ppu)
    ppu_rasterRecord(static_cast<uint16_t>(0x2100 + adr), g_vexal->vPos, value);
  if (adr > 0x33) return;
  PpuRegs &r = ppu->regs;
  switch (adr) {
    case 0x00: r.inidisp = value; break;
    case 0x01: r.obsel = value; break;
    case 0x02:
      r.oamaddl = value;
      ppu->oamAddr = value;
      ppu->oamHigh = r.oamaddh & 1;
      ppu->oamFlip = 0;
      break;
    case 0x03:
      r.oamaddh = value;
      ppu->oamHigh = value & 1;
      ppu->oamAddr = r.oamaddl;
      ppu->oamFlip = 0;
      break;
    case 0x04: writeOam(ppu, value); break;
    case 0x05: r.bgmode = value; break;
    case 0x06:
      r.mosaic = value;
      ppu->mosaicStartLine = 0;
      break;
    case 0x07: case 0x08: case 0x09: case 0x0A: r.bgsc[adr - 0x07] = value; break;
    case 0x0B: case 0x0C: r.bgnba[adr - 0x0B] = value; break;
    case 0x0D:
      r.m7hofs = m7Word(ppu, value) & 0x1FFF;
      writeHScroll(ppu, 0, value);
      break;
    case 0x0E:
      r.m7vofs = m7Word(ppu, value) & 0x1FFF;
      writeVScroll(ppu, 0, value);
      break;
    case 0x0F: case 0x11: case 0x13: writeHScroll(ppu, (adr - 0x0D) >> 1, value); break;
    case 0x10: case 0x12: case 0x14: writeVScroll(ppu, (adr - 0x0E) >> 1, value); break;
    case 0x15: {
      static const uint8_t kInc[4] = {1, 32, 128, 128};
      ppu->vramInc = kInc[value & 3];
      ppu->vramRemap = (value >> 2) & 3;
      ppu->vramIncOnHigh = value >> 7;
      break;
    }
    case 0x16:
      ppu->vramAddr = (ppu->vramAddr & 0xFF00) | value;
      prefetch(ppu);
      break;
    case 0x17:
      ppu->vramAddr = static_cast<uint16_t>((ppu->vramAddr & 0x00FF) | (value << 8));
      prefetch(ppu);
      break;
    case 0x18: writeVramByte(ppu, value, false); break;
    case 0x19: writeVramByte(ppu, value, true); break;
    case 0x1A: r.m7sel = value; break;
    case 0x1B: case 0x1C: case 0x1D: case 0x1E:
      r.m7[adr - 0x1B] = static_cast<int16_t>(m7Word(ppu, value));
      break;
    case 0x1F: r.m7x = m7Word(ppu, value) & 0x1FFF; break;
    case 0x20: r.m7y = m7Word(ppu, value) & 0x1FFF; break;
    case 0x21:
      ppu->cgramAddr = value;
      ppu->cgramFlip = 0;
      break;
    case 0x22:
      if (!ppu->cgramFlip) {
        ppu->cgramLatch = value;
      } else {
        ppu->cgram[ppu->cgramAddr] = static_cast<uint16_t>((value << 8) | ppu->cgramLatch);
        ppu->cgramAddr++;
      }
      ppu->cgramFlip ^= 1;
      break;
    case 0x23: case 0x24: case 0x25: r.wsel[adr - 0x23] = value; break;
    case 0x26: case 0x27: case 0x28: case 0x29: r.wpos[adr - 0x26] = value; break;
    case 0x2A: case 0x2B: r.wlog[adr - 0x2A] = value; break;
    case 0x2C: r.tm = value; break;
    case 0x2D: r.ts = value; break;
    case 0x2E: r.tmw = value; break;
    case 0x2F: r.tsw = value; break;
    case 0x30: r.cgwsel = value; break;
    case 0x31: r.cgadsub = value; break;
    case 0x32: {
      const uint16_t c = value & 0x1F;
      uint16_t f = r.fixedColor;
      if (value & 0x80) f = static_cast<uint16_t>((f & ~(0x1F << 10)) | (c << 10));
      if (value & 0x40) f = static_cast<uint16_t>((f & ~(0x1F << 5)) | (c << 5));
      if (value & 0x20) f = static_cast<uint16_t>((f & ~0x1F) | c);
      r.fixedColor = f;
      break;
    }
    case 0x33: r.setini = value; break;
    default: break;
  }
}

uint8_t ppu_read(Ppu *ppu, uint8_t adr) {
  switch (adr) {
    case 0x34: case 0x35: case 0x36: {
      const int32_t product = ppu->regs.m7[0] * static_cast<int8_t>(ppu->regs.m7[1] >> 8);
      return static_cast<uint8_t>(static_cast<uint32_t>(product) >> (8 * (adr - 0x34)));
    }
    case 0x37:
      ppu->hCount = g_vexal ? static_cast<uint16_t>(g_vexal->hPos / 4) : 0;
      ppu->vCount = g_vexal ? g_vexal->vPos : 0;
      ppu->hCountFlip = ppu->vCountFlip = 0;
      ppu->countersLatched = 1;
      return 0;
    case 0x38: return readOam(ppu);
    case 0x39: {
      const uint8_t v = static_cast<uint8_t>(ppu->vramLatch);
      if (!ppu->vramIncOnHigh) {
        prefetch(ppu);
        ppu->vramAddr += ppu->vramInc;
      }
      return v;
    }
    case 0x3A: {
      const uint8_t v = static_cast<uint8_t>(ppu->vramLatch >> 8);
      if (ppu->vramIncOnHigh) {
        prefetch(ppu);
        ppu->vramAddr += ppu->vramInc;
      }
      return v;
    }
    case 0x3B: {
      const uint16_t c = ppu->cgram[ppu->cgramAddr];
      uint8_t v;
      if (!ppu->cgramFlip) {
        v = static_cast<uint8_t>(c);
      } else {
        v = static_cast<uint8_t>((c >> 8) & 0x7F);
        ppu->cgramAddr++;
      }
      ppu->cgramFlip ^= 1;
      return v;
    }
    case 0x3C: {
      const uint8_t v = ppu->hCountFlip ? ((ppu->hCount >> 8) & 1) : (ppu->hCount & 0xFF);
      ppu->hCountFlip ^= 1;
      return v;
    }
    case 0x3D: {
      const uint8_t v = ppu->vCountFlip ? ((ppu->vCount >> 8) & 1) : (ppu->vCount & 0xFF);
      ppu->vCountFlip ^= 1;
      return v;
    }
    case 0x3E: return static_cast<uint8_t>((ppu->rangeOver << 6) | (ppu->timeOver << 7) | 1);
    case 0x3F: {
      const uint8_t v = static_cast<uint8_t>((ppu->countersLatched << 6) | (ppu->oddFrame << 7) | 3);
      ppu->countersLatched = 0;
      ppu->hCountFlip = ppu->vCountFlip = 0;
      return v;
    }
    default: return 0;
  }
}
