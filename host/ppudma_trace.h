// Picture-and-DMA trace interface: how the emulation reports DMA transfers,
// frame boundaries and interrupts to a tracer of the picture unit's work, and
// how the reports read it back. The tracer in this program is inert: recording
// does nothing, queries report nothing recorded, and the report members say the
// tracer is disabled.
#pragma once
#include <cstdint>
#include <cstdio>

// One DMA log record (20 bytes), as the state dump lists them.
#pragma pack(push, 1)
struct PpuDmaLogRecord {
  int32_t frame;
  int16_t line;
  uint8_t raster;  // non-zero: started by the raster recorder
  uint8_t channel;
  uint8_t direction;  // non-zero: B bus to A bus
  uint8_t src_bank;
  uint8_t b_reg;
  uint8_t pad;
  uint16_t src_addr;
  uint16_t dest;
  uint32_t size;
};
#pragma pack(pop)
static_assert(sizeof(PpuDmaLogRecord) == 20, "DMA log records are 20 bytes");

struct DmaChannel;

// A channel started by a $420B write, with its transfer parameters.
void ppudma_record_dma(int channel, const DmaChannel &parameters);
void ppudma_frame_snapshot(uint32_t frame_counter);
// nmi_flag: the console's NMI flag when the interrupt runs (0 without a console).
void ppudma_note_interrupt(int nmi_flag = 0);
void ppudma_set_frame_phase();
const void *ppudma_frame_at(int index);
const PpuDmaLogRecord *ppudma_dma_at(int index);
int ppudma_frame_count();
int ppudma_dma_count();
// Copies the DMA records of a frame into dest; returns their count.
int ppudma_dma_collect(int32_t frame, PpuDmaLogRecord *dest, int max_count, int *evicted);
// Writes the three "disabled" report members, each followed by a comma.
void ppudma_dump_json(FILE *file);
