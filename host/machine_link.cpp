// Stand-ins for machine-core and bridge entry points while a build lacks them.
// Each is weak, so the owner's definition replaces it as soon as it is linked.
// TODO(machine, bridge): delete once both are merged.
#include "host/machine_link.h"

#include <cstdio>

#define WEAK __attribute__((weak))

#if !VEXAL_HOST_HAS_MACHINE
const RtlGameInfo *g_rtl_game_info = nullptr;
RtlFrameDumpCallback g_framedump_callback = nullptr;
WEAK int RtlRegisterGame(const RtlGameInfo *info) {
  g_rtl_game_info = info;
  return 0;
}
WEAK VexalConsole *VexalInit(const uint8_t *, uint32_t) {
  fprintf(stderr, "[host] the machine core is not linked into this build\n");
  return nullptr;
}
WEAK void RtlReset(int) {}
WEAK int RtlRunFrame(uint32_t) {
  return 0;
}
WEAK void RtlSetSoundPlayerInit(RtlSoundPlayerInitFn) {}
WEAK bool RtlSaveLoad(int, int) {
  return false;
}
WEAK void RtlReadSram() {}
WEAK int RtlWriteSram() {
  return 1;
}
WEAK void RtlMigrateLegacySram(const char *) {}
#endif

#if !__has_include("interp/interp_scheduler.cpp")
WEAK int interp_bridge_run_scheduler(CpuState *, uint32_t, uint32_t, uint16_t) {
  return 0;
}
WEAK int interp_bridge_run_interrupt(CpuState *, uint32_t) {
  return 0;
}
#endif
