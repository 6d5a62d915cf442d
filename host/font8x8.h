// The 8x8 bitmap font shared by the overlay panels and the on-screen display:
// the public-domain font8x8 "basic" shapes (IBM PC 8x8) for character codes
// 32 to 126. One byte per row from the top; bit 0 is the leftmost pixel.
#pragma once
#include <cstdint>

inline constexpr int kFont8x8First = 32;
inline constexpr int kFont8x8Last = 126;

extern const uint8_t kFont8x8[kFont8x8Last - kFont8x8First + 1][8];
