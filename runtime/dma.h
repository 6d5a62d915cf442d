// DMA and HDMA unit: the eight channels of $43x0-$43xF, general DMA run to
// completion inside a $420B write, and HDMA stepped once per visible line.
#pragma once
#include <cstdint>

#include "runtime/saveload.h"

struct VexalConsole;

struct DmaChannel {
  uint8_t bAdr;       // $43x1
  uint16_t aAdr;      // $43x2/3
  uint8_t aBank;      // $43x4
  uint16_t size;      // $43x5/6: byte count, and the HDMA indirect address
  uint8_t indBank;    // $43x7
  uint16_t tableAdr;  // $43x8/9: HDMA table address
  uint8_t repCount;   // $43xA: HDMA line counter
  uint8_t spareByte;  // $43xB/$43xF
  uint8_t dmaActive;
  uint8_t hdmaActive;
  uint8_t mode;  // 0-7
  uint8_t fixed;
  uint8_t decrement;
  uint8_t indirect;
  uint8_t fromB;
  uint8_t spareBit;
  uint8_t doTransfer;
  uint8_t terminated;
  uint8_t offIndex;  // position within the transfer unit, 0-3
};

struct Dma {
  VexalConsole *console;
  uint8_t hdmaPendingInit;  // bit n: channel n loads its table at its next HDMA step
  DmaChannel channel[8];
  uint32_t dmaWait;
  uint8_t dmaBusy;
};

extern Dma *g_dma;

// B-address offsets within a transfer unit, and bytes per HDMA unit, by mode.
extern const uint8_t kDmaBAdrOffsets[8][4];
extern const uint8_t kDmaTransferLength[8];

Dma *dma_init(VexalConsole *console);
void dma_free(Dma *dma);
void dma_reset(Dma *dma);
void dma_saveload(Dma *dma, SaveLoadInfo *info);
// Older save streams (version 7 or lower) carry a 216-byte DMA block: the eight
// channels in their first 208 bytes, dmaWait at 208 and dmaBusy at 212.
void dma_load_legacy_block(Dma *dma, const uint8_t block[216]);

uint8_t dma_read(Dma *dma, uint16_t address);
void dma_write(Dma *dma, uint16_t address, uint8_t value);
// A $420B write (isHdma 0) or a $420C write (isHdma 1).
void dma_startDma(Dma *dma, uint8_t value, int isHdma);
// One general-DMA step; non-zero while a transfer is in progress.
int dma_cycle(Dma *dma);
// One general-DMA step that does not look at dmaBusy.
void dma_doDma(Dma *dma);
void dma_transferByte(Dma *dma, uint16_t aAdr, uint8_t aBank, uint8_t bAddress, int channel);

// HDMA transfer of the current line, the per-frame table reload, and a preview
// of the first line that leaves the channels as they were.
void dma_doHdma(Dma *dma);
void dma_initHdma(Dma *dma);
void dma_hdmaLoadDescriptor(Dma *dma, int channel);
void dma_primeHdmaFirstLine(Dma *dma);
// Line counter of an HDMA table entry after one line. A repeat entry (bit 7)
// transfers on every line for its low 7 bits of lines ($80: 128 lines); a plain
// entry transfers on its first line and holds for the rest.
uint8_t hdma_next_line_count(uint8_t count);
uint8_t dma_hdma_pending_init_get(const Dma *dma);
void dma_hdma_pending_init_set(Dma *dma, uint8_t mask);
uint64_t dma_hdmaMasterEstimate(const Dma *dma);
bool dma_source_is_offmap(uint8_t cartType, uint8_t fromB, uint8_t aBank, uint16_t aAdr);
typedef void (*DmaVramNotifyHook)(uint8_t aBank, uint16_t aAdr, uint16_t vramAddress,
                                  uint16_t size);
void dma_set_vram_notify_hook(DmaVramNotifyHook fn);
