// World-tile shadow of the widescreen side columns. Only the hooks the picture
// unit calls exist so far; the shadow is never switched on.
#pragma once
#include <cstdint>

void WsShadowOnVramWrite(uint32_t wordAddress, uint16_t value);
int WsShadowLayerActive(int layer);
uint16_t WsShadowTile(int layer, int x, int ty, int hscroll, uint32_t entryAddress,
                      uint16_t entry);
int WsShadowWorldX(int layer);
int WsShadowScrollY(int layer);
int WsShadowPresentWorldY(int layer, int x);
