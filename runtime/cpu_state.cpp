// CPU state record and the guest bus.
#include "runtime/cpu_state.h"

CpuState g_cpu;
uint8_t g_ram[kWramSize];
uint8_t *g_sram = nullptr;
int32_t g_sram_size = 0;
uint8_t *g_rom = nullptr;
uint8_t g_memsel = 0;
uint64_t g_main_cpu_cycles_estimate = 0;
uint64_t g_apu_pace_cycles_estimate = 0;
uint8_t g_fail = 0;
StageWindowStoreHook g_stage_window_store_hook = nullptr;

void cpu_state_init(CpuState *cpu, uint8_t *wram) {
  *cpu = CpuState{};
  cpu->S = 0x01FF;
  cpu->P = 0x34;
  cpu->m = cpu->x = cpu->e = 1;
  cpu->i = 1;
  cpu->wram = wram;
}
