// State dump: a snapshot of the emulated machine for offline comparison. Writes
// "<dir>/<base><suffix>" for the frame buffer (.fb.bgrx raw, .fb.bmp 24-bit),
// the memories (.wram.bin, .vram.bin, .cgram.bin, .oam.bin, .sram.bin), the
// picture registers and DMA channels (.regs.json), the frame's register-write,
// DMA, GSU-job and audio-port logs (.ppuw.tsv, .dma.tsv, .gsu.tsv, .apu.tsv) and
// a summary (.info.json). Called between frames on the main thread.
#pragma once
#include <cstdint>

// framebuffer: 32-bit pixels in B, G, R, X byte order (may be null); pitch in
// bytes; 256 pixels per row are taken from firstColumn. dir may be null or
// empty. Returns 0 when every binary file was written completely, else -1.
int vexal_state_dump(const char *dir, const char *base, const uint32_t *framebuffer, uint32_t pitch,
                     int firstColumn, int rows, uint32_t frame);
