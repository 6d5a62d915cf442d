#include "host/ppudma_trace.h"

void ppudma_record_dma(int, const DmaChannel &) {}
void ppudma_frame_snapshot(uint32_t) {}
void ppudma_note_interrupt(int) {}
void ppudma_set_frame_phase() {}
const void *ppudma_frame_at(int) {
  return nullptr;
}
const PpuDmaLogRecord *ppudma_dma_at(int) {
  return nullptr;
}
int ppudma_frame_count() {
  return 0;
}
int ppudma_dma_count() {
  return 0;
}

int ppudma_dma_collect(int32_t, PpuDmaLogRecord *, int, int *evicted) {
  if (evicted) *evicted = 0;
  return 0;
}

void ppudma_dump_json(FILE *file) {
  if (!file) return;
  fputs("  \"ppu_frames\": {\"disabled\":true,\"snaps\":[]},\n", file);
  fputs("  \"wram_probes\": {\"disabled\":true},\n", file);
  fputs("  \"dma_events\": {\"disabled\":true,\"events\":[]},\n", file);
}
