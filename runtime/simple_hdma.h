// Simple HDMA: replays the per-line register writes of a channel's HDMA table
// straight into the picture unit while a frame is drawn line by line, reading
// the channel settings from the DMA record without changing them.
#pragma once
#include <cstdint>

struct DmaChannel;

struct SimpleHdma {
  const uint8_t *tablePtr;  // next table byte; null = idle or finished for this frame
  const uint8_t *dataPtr;   // next data byte of an indirect entry
  uint8_t lineCount;        // bit 7 = repeat, bits 0-6 = lines left
  uint8_t modeBits;         // indirect x 64 | transfer mode
  uint8_t bAdr;
  uint8_t indBank;
};

void SimpleHdma_Init(SimpleHdma *state, const DmaChannel *channel);
void SimpleHdma_DoLine(SimpleHdma *state);
