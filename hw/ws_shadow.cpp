// Inactive world-tile shadow: nothing records tiles, every lookup passes the
// tilemap entry through.
#include "hw/ws_shadow.h"

void WsShadowOnVramWrite(uint32_t, uint16_t) {}
int WsShadowLayerActive(int) { return 0; }
uint16_t WsShadowTile(int, int, int, int, uint32_t, uint16_t entry) { return entry; }
int WsShadowWorldX(int) { return 0; }
int WsShadowScrollY(int) { return 0; }
int WsShadowPresentWorldY(int, int) { return 0; }
