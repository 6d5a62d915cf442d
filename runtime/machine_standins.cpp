// PROVISIONAL weak stand-ins for services whose owners have not delivered them
// yet (see machine_services.h). Each is overridden by its owner's definition as
// soon as that is linked in (the owners' objects are pulled into every program
// by their other functions); delete an entry here once its owner has landed.
// The interpreter bridge's stand-in lives in interp/interp_standin_bridge.cpp.
#include <cstring>

#include "hw/apu.h"
#include "runtime/cpu_state.h"
#include "runtime/machine_services.h"

#define WEAK __attribute__((weak))

// The placeholder audio unit has no port schedule and no output ring.
WEAK void apu_port_sched_save(const Apu *, uint8_t *buffer) {
  memset(buffer, 0, kApuPortSchedBytes);
}
WEAK void apu_port_sched_restore(Apu *, const uint8_t *) {}
WEAK void dsp_output_ring_save(const Dsp *, uint8_t *buffer) {
  memset(buffer, 0, kDspRingImageBytes);
}
WEAK void dsp_output_ring_restore(Dsp *, const uint8_t *) {}
WEAK uint32_t dsp_output_ring_write(const Dsp *) {
  return 0;
}
WEAK uint8_t dsp_read(Dsp *, uint8_t) {
  return 0;
}
WEAK void RtlAudioRendererResetForLoad() {}
WEAK void RtlAudioRendererReset() {}
WEAK uint8_t g_rtl_speculative_frame = 0;
WEAK int msu1_init() {
  return 0;
}
WEAK void host_report_breadcrumb(const char *, ...) {}
WEAK void ppudma_frame_snapshot(uint32_t) {}
WEAK void ppu_rasterBegin(Ppu *) {}
WEAK void ppu_rasterRenderBegin(Ppu *) {}
WEAK void ppu_rasterApplyLine(Ppu *, int) {}
WEAK int ppu_rasterTakeHdmaen(uint8_t *) {
  return 0;
}
WEAK void ppu_rasterRenderEnd(Ppu *) {}
WEAK void cx4_saveload_clock(Cx4 *, SaveLoadInfo *) {}
WEAK uint8_t cx4_irq_pending(Cx4 *) {
  return 0;
}
WEAK uint8_t sa1_cpu_irq_pending(Sa1 *) {
  return 0;
}
WEAK uint8_t superfx_irq_pending(Gsu *) {
  return 0;
}
