// Widescreen configuration setters: plain stores into the picture unit record.
#pragma once
#include <cstdint>

#include "hw/ppu.h"

void PpuSetExtraSpaceCentered(Ppu *ppu, uint32_t space);
void PpuSetExtraSpace(Ppu *ppu, uint32_t space);
Ppu *PpuSetExtraSideSpace(Ppu *ppu, int left, int right, int bottom);
uint8_t PpuSetWidescreenHudSplit(Ppu *ppu, uint8_t lines, uint8_t colStart, uint8_t colEnd);
uint8_t PpuSetWidescreenHudAlwaysVisible(Ppu *ppu, uint8_t on);
void PpuSetWsHudOamBand(Ppu *ppu, uint8_t line, uint8_t left, uint8_t right);
void PpuSetWsHudOamShift(Ppu *ppu, uint8_t count);
void PpuSetWsHudOamShiftRange(Ppu *ppu, uint8_t first, uint8_t count);
void PpuSetWsHudOamShiftRange2(Ppu *ppu, uint8_t first, uint8_t count);
void PpuSetWidescreenBg3Widen(Ppu *ppu, uint8_t line);
void PpuWsSetOamLeftHints(Ppu *ppu, const uint8_t *bits);
void PpuWsSetOamRightHints(Ppu *ppu, const uint8_t *bits);
void PpuSetWidescreenLayerMask(Ppu *ppu, uint8_t mask);
uint32_t PpuSetMode2LayerCapture(Ppu *ppu, uint32_t layer);
const uint8_t *PpuGetMode2LayerCapture(Ppu *ppu);
const uint8_t *PpuGetMode2Bg1Palette(Ppu *ppu);
void PpuSetWidescreenLayerMarginGap(Ppu *ppu, uint8_t layer, uint8_t left, uint8_t right);
// Clears every layer policy (both extra-space setters do this).
void PpuClearWidescreenLayerPolicies(Ppu *ppu);
