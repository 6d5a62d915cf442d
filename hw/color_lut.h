// Colour tables that imitate a television screen: 15-bit console colour in the
// screen's primaries and gamma, converted to sRGB.
#pragma once
#include <cstdint>

int vexal_color_lut_setup();
int vexal_color_lut_setup_kind(int kind);
int vexal_color_lut_kind_from_name(const char *name, int *out);
const char *vexal_color_lut_kind_name(int kind);
int vexal_color_lut_active();
void vexal_color_lut_map(const uint32_t *src, uint32_t *dst, int count);
