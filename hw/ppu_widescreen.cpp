// Widescreen configuration setters: they only store into the record.
#include "hw/ppu_widescreen.h"

#include <algorithm>
#include <cstring>

void PpuClearWidescreenLayerPolicies(Ppu *ppu) {
  ppu->wsLayerClamp = ppu->wsLayerMirror = ppu->wsLayerRepeat = 0;
  memset(ppu->wsClampBandStart, 0, sizeof(ppu->wsClampBandStart));
  memset(ppu->wsClampBandEnd, 0, sizeof(ppu->wsClampBandEnd));
  memset(ppu->wsRepeatBandStart, 0, sizeof(ppu->wsRepeatBandStart));
  memset(ppu->wsRepeatBandEnd, 0, sizeof(ppu->wsRepeatBandEnd));
  memset(ppu->wsStretchBandStart, 0, sizeof(ppu->wsStretchBandStart));
  memset(ppu->wsStretchBandEnd, 0, sizeof(ppu->wsStretchBandEnd));
  memset(ppu->wsAnchorBandStart, 0, sizeof(ppu->wsAnchorBandStart));
  memset(ppu->wsAnchorBandEnd, 0, sizeof(ppu->wsAnchorBandEnd));
  memset(ppu->wsAnchorColStart, 0, sizeof(ppu->wsAnchorColStart));
  memset(ppu->wsAnchorColEnd, 0, sizeof(ppu->wsAnchorColEnd));
  memset(ppu->wsMarginGapLeft, 0, sizeof(ppu->wsMarginGapLeft));
  memset(ppu->wsMarginGapRight, 0, sizeof(ppu->wsMarginGapRight));
  memset(ppu->wsWorldMirrorBandStart, 0, sizeof(ppu->wsWorldMirrorBandStart));
  memset(ppu->wsWorldMirrorBandEnd, 0, sizeof(ppu->wsWorldMirrorBandEnd));
  memset(ppu->wsWorldMirrorLeft, 0, sizeof(ppu->wsWorldMirrorLeft));
  memset(ppu->wsWorldMirrorRight, 0, sizeof(ppu->wsWorldMirrorRight));
  memset(ppu->wsElasticBandStart, 0, sizeof(ppu->wsElasticBandStart));
  memset(ppu->wsElasticBandEnd, 0, sizeof(ppu->wsElasticBandEnd));
  memset(ppu->wsElasticCount, 0, sizeof(ppu->wsElasticCount));
  memset(ppu->wsElasticSegments, 0, sizeof(ppu->wsElasticSegments));
  memset(ppu->wsViewportInsetLeft, 0, sizeof(ppu->wsViewportInsetLeft));
  memset(ppu->wsViewportInsetRight, 0, sizeof(ppu->wsViewportInsetRight));
  ppu->wsWindowExpansion = ppu->wsWindowExpansionMode = 0;
}

void PpuSetExtraSpaceCentered(Ppu *ppu, uint32_t space) {
  ppu->extraSpace = std::min<uint16_t>(static_cast<uint16_t>(space), kPpuMaxExtra);
  ppu->extraLeft = ppu->extraRight = 0;
  PpuClearWidescreenLayerPolicies(ppu);
}

void PpuSetExtraSpace(Ppu *ppu, uint32_t space) {
  const uint16_t v = std::min<uint16_t>(static_cast<uint16_t>(space), kPpuMaxExtra);
  ppu->extraSpace = ppu->extraLeft = ppu->extraRight = v;
  PpuClearWidescreenLayerPolicies(ppu);
}

Ppu *PpuSetExtraSideSpace(Ppu *ppu, int left, int right, int bottom) {
  ppu->extraLeft = static_cast<uint16_t>(std::clamp(left, 0, static_cast<int>(ppu->extraSpace)));
  ppu->extraRight = static_cast<uint16_t>(std::clamp(right, 0, static_cast<int>(ppu->extraSpace)));
  ppu->extraBottom = static_cast<uint8_t>(std::clamp(bottom, 0, 16));
  return ppu;
}

uint8_t PpuSetWidescreenHudSplit(Ppu *ppu, uint8_t lines, uint8_t colStart, uint8_t colEnd) {
  const uint8_t v = (colStart != 0 && colStart < colEnd) ? (lines & 0x7F) : 0;
  ppu->hudOamLine = v;
  ppu->hudColStart = colStart;
  ppu->hudColEnd = colEnd;
  ppu->hudFlags = static_cast<uint8_t>((ppu->hudFlags & 0x80) | v);
  return ppu->hudFlags;
}

uint8_t PpuSetWidescreenHudAlwaysVisible(Ppu *ppu, uint8_t on) {
  ppu->hudFlags = static_cast<uint8_t>((ppu->hudFlags & 0x7F) | (on << 7));
  return ppu->hudFlags;
}

void PpuSetWsHudOamBand(Ppu *ppu, uint8_t line, uint8_t left, uint8_t right) {
  ppu->hudOamLine = (left != 0 && left < right) ? line : 0;
  ppu->hudColStart = left;
  ppu->hudColEnd = right;
}

void PpuSetWsHudOamShift(Ppu *ppu, uint8_t count) {
  ppu->hudOamShiftFirst = 0;
  ppu->hudOamShiftCount = std::min<uint8_t>(count, 128);
}

static void setRange(uint8_t *first, uint8_t *count, uint8_t f, uint8_t c) {
  if (f < 128 && c != 0) {
    *first = f;
    *count = std::min<uint8_t>(c, static_cast<uint8_t>(128 - f));
  } else {
    *first = *count = 0;
  }
}

void PpuSetWsHudOamShiftRange(Ppu *ppu, uint8_t first, uint8_t count) {
  setRange(&ppu->hudOamShiftFirst, &ppu->hudOamShiftCount, first, count);
}

void PpuSetWsHudOamShiftRange2(Ppu *ppu, uint8_t first, uint8_t count) {
  setRange(&ppu->hudOamShift2First, &ppu->hudOamShift2Count, first, count);
}

void PpuSetWidescreenBg3Widen(Ppu *ppu, uint8_t line) { ppu->bg3Widen = line; }

void PpuWsSetOamLeftHints(Ppu *ppu, const uint8_t *bits) {
  ppu->oamLeftHintsEnabled = bits ? 1 : 0;
  if (bits)
    memcpy(ppu->oamLeftHints, bits, 16);
  else
    memset(ppu->oamLeftHints, 0, 16);
}

void PpuWsSetOamRightHints(Ppu *ppu, const uint8_t *bits) {
  ppu->oamRightHintsEnabled = bits ? 1 : 0;
  if (bits)
    memcpy(ppu->oamRightHints, bits, 16);
  else
    memset(ppu->oamRightHints, 0, 16);
}

void PpuSetWidescreenLayerMask(Ppu *ppu, uint8_t mask) { ppu->wsLayerMask = mask & 15; }

uint32_t PpuSetMode2LayerCapture(Ppu *ppu, uint32_t layer) {
  ppu->layerCaptureMode = layer < 2 ? static_cast<uint8_t>(layer + 1) : 0;
  return ppu->layerCaptureMode;
}

const uint8_t *PpuGetMode2LayerCapture(Ppu *ppu) {
  return ppu->layerCaptureMode ? &ppu->captureColor[0][0] : nullptr;
}

const uint8_t *PpuGetMode2Bg1Palette(Ppu *ppu) { return &ppu->capturePalette[0][0]; }

void PpuSetWidescreenLayerMarginGap(Ppu *ppu, uint8_t layer, uint8_t left, uint8_t right) {
  if (layer > 3) return;
  ppu->wsMarginGapLeft[layer] = left;
  ppu->wsMarginGapRight[layer] = right;
}
