// Frame dump (--framedump <dir>): per frame in a chosen range, a JSON file with
// the CRC-32 of work RAM and the work RAM itself; optionally the presented
// picture as BMP and the picture unit's memories and main registers.
#pragma once
#include <cstdint>

struct Ppu;

void FrameDump_Init(const char *dir);
// The run frame's callback (frame counter, work RAM).
void framedump_callback(int frame, const uint8_t *wram);
void FrameDump_Present(uint32_t frame, const uint32_t *pixels, int pitch, int width, int height);
void FrameDump_Ppu(uint32_t frame, const Ppu *ppu);
// Tests: back to the state before FrameDump_Init.
void FrameDump_Reset();
uint32_t framedump_crc32(const uint8_t *data, uint32_t length);
