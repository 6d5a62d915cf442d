// Colour math, clipping and brightness of one output pixel, shared by the line
// composer and the HD Mode 7 line.
#pragma once
#include <algorithm>
#include <cstdint>

#include "hw/ppu.h"

struct PpuColourMath {
  const uint8_t *add;  // brightness-scaled channel table
  const uint8_t *T;    // table of math results: half or add
  bool subtract, useSub, possible;
  uint8_t enable;  // $2131 bits 0-5
  uint8_t clipMode, preventMode;
  int fr, fg, fb;
};

inline PpuColourMath ppuColourMath(const Ppu *ppu, bool subDrawn) {
  const PpuRegs &r = ppu->regs;
  PpuColourMath m;
  const bool half = (r.cgadsub & 0x40) != 0;
  m.add = ppu->addTable;
  m.T = half ? ppu->halfTable : ppu->addTable;
  m.subtract = (r.cgadsub & 0x80) != 0;
  m.useSub = (r.cgwsel & 2) != 0;
  m.enable = r.cgadsub & 0x3F;
  m.possible = m.enable && !(r.fixedColor == 0 && !half && !subDrawn);
  m.clipMode = r.cgwsel >> 6;
  m.preventMode = (r.cgwsel >> 4) & 3;
  m.fr = r.fixedColor & 31;
  m.fg = (r.fixedColor >> 5) & 31;
  m.fb = (r.fixedColor >> 10) & 31;
  return m;
}

// Colour of a line-buffer entry: CGRAM, or, for an object pixel that an extra
// object drew (its colour entry has bit 15 set), that object's own BGR555.
inline uint16_t ppuEntryColour(const Ppu *ppu, uint16_t entry, int idx, bool extras) {
  const int code = (entry >> 8) & 0xF;
  if (extras && code >= 4 && code != 5 && (ppu->extraColor[idx] & 0x8000))
    return ppu->extraColor[idx] & 0x7FFF;
  return ppu->cgram[entry & 0xFF];
}

// Region rule of $2130: 0 never, 1 outside the colour window, 2 inside, 3 always.
inline bool ppuRegionHit(uint8_t mode, bool inside) {
  return mode == 0 ? false : mode == 1 ? !inside : mode == 2 ? inside : true;
}
// The main colour survives clip-to-black.
inline bool ppuKeepsColour(const PpuColourMath &m, bool inside) {
  return !ppuRegionHit(m.clipMode, inside);
}
// Colour math is allowed in this span.
inline bool ppuMathAllowed(const PpuColourMath &m, bool inside) {
  return m.possible && !ppuRegionHit(m.preventMode, inside);
}
// Whether a pixel of layer `code` takes part in colour math.
inline bool ppuLayerMath(const PpuColourMath &m, int code) {
  return code < 6 && ((m.enable >> code) & 1);
}

// Host pixel from the main colour (BGR555, already cleared by clipping); when
// doMath is set the other colour is subColour (BGR555) or, when it is negative,
// the fixed colour through the add table.
inline uint32_t ppuMixPixel(const PpuColourMath &m, uint16_t mainColour, bool doMath,
                            int subColour) {
  int cr = mainColour & 31, cg = (mainColour >> 5) & 31, cb = (mainColour >> 10) & 31;
  if (doMath) {
    int orr = m.fr, og = m.fg, ob = m.fb;
    const uint8_t *t = m.T;
    if (m.useSub) {
      if (subColour >= 0) {
        orr = subColour & 31;
        og = (subColour >> 5) & 31;
        ob = (subColour >> 10) & 31;
      } else {
        t = m.add;
      }
    }
    if (m.subtract) {
      cr = t[std::max(cr - orr, 0)];
      cg = t[std::max(cg - og, 0)];
      cb = t[std::max(cb - ob, 0)];
    } else {
      cr = t[cr + orr];
      cg = t[cg + og];
      cb = t[cb + ob];
    }
  } else {
    cr = m.add[cr];
    cg = m.add[cg];
    cb = m.add[cb];
  }
  return (static_cast<uint32_t>(cr) << 16) | (static_cast<uint32_t>(cg) << 8) | cb;
}
