// Simple HDMA stepper. Table and data pointers are only followed while they
// stay inside work RAM or the ROM image; a pointer that leaves them ends the
// channel for the frame.
#include "runtime/simple_hdma.h"

#include "hw/ppu.h"
#include "runtime/cart.h"
#include "runtime/cpu_state.h"
#include "runtime/dma.h"
#include "runtime/vexal.h"
#include "runtime/vexal_bus.h"

namespace {
struct Region {
  const uint8_t *begin;
  const uint8_t *end;
};

// The region (work RAM or the ROM image) holding p, or an empty one.
Region region_of(const uint8_t *p) {
  if (p >= g_ram && p < g_ram + kWramSize) return {g_ram, g_ram + kWramSize};
  if (g_vexal && g_vexal->cart && g_rom && g_vexal->cart->romSize) {
    const uint8_t *end = g_rom + g_vexal->cart->romSize;
    if (p >= g_rom && p < end) return {g_rom, end};
  }
  return {nullptr, nullptr};
}

bool inside(const uint8_t *p) {
  return region_of(p).begin != nullptr;
}

const uint8_t *resolve(uint8_t bank, uint16_t address) {
  if (bank == 0x7E) return g_ram + address;
  if (bank == 0x7F) return g_ram + 0x10000 + address;
  if (!(bank & 0x40) && address <= 0x1FFF) return g_ram + address;
  return RomPtr(uint32_t(bank) << 16 | address);
}
}  // namespace

void SimpleHdma_Init(SimpleHdma *state, const DmaChannel *channel) {
  if (g_vexal) vexal_set_hdma_beam_enabled(g_vexal, 0);
  if (!channel->hdmaActive) {
    state->tablePtr = nullptr;
    return;
  }
  state->tablePtr = resolve(channel->aBank, channel->aAdr);
  state->dataPtr = nullptr;
  state->lineCount = 0;
  state->modeBits = uint8_t(channel->indirect << 6 | channel->mode);
  state->bAdr = channel->bAdr;
  state->indBank = channel->indBank;
}

void SimpleHdma_DoLine(SimpleHdma *state) {
  if (!state->tablePtr) return;
  const bool indirect = state->modeBits & 0x40;
  if ((state->lineCount & 0x7F) != 0 && !(state->lineCount & 0x80)) {
    state->lineCount--;  // a plain entry holds its last value
    return;
  }
  if ((state->lineCount & 0x7F) == 0) {
    if (!inside(state->tablePtr)) {
      state->tablePtr = nullptr;
      return;
    }
    state->lineCount = *state->tablePtr++;
    if (state->lineCount == 0) {
      state->tablePtr = nullptr;
      return;
    }
    if (indirect) {
      const Region r = region_of(state->tablePtr);
      if (!r.begin || r.end - state->tablePtr < 2) {
        state->tablePtr = nullptr;
        return;
      }
      state->dataPtr =
          resolve(state->indBank, uint16_t(state->tablePtr[0] | state->tablePtr[1] << 8));
      state->tablePtr += 2;
    }
  }
  const uint8_t mode = state->modeBits & 7;
  for (int i = 0; i < kDmaTransferLength[mode]; i++) {
    const uint8_t *&source = indirect ? state->dataPtr : state->tablePtr;
    if (!inside(source)) {
      state->tablePtr = nullptr;
      state->lineCount--;
      return;
    }
    const uint8_t byte = *source++;
    g_ppu_wlog_src = 2;
    vexal_writePpuPort(uint8_t(state->bAdr + kDmaBAdrOffsets[mode][i]), byte);
    g_ppu_wlog_src = 0;
  }
  state->lineCount = hdma_next_line_count(state->lineCount);
}
