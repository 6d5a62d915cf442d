// The console record: components, work RAM, beam position, the CPU-side
// interrupt/timer registers, the multiply/divide unit and the WRAM port.
#pragma once
#include <cstdint>

#include "runtime/saveload.h"

struct Apu;
struct Ppu;
struct Dma;
struct Cart;

// The console's own 65C816 register block (not the CpuState of compiled code);
// kept for save states and the data-bank lookups of the runtime.
struct Cpu {
  uint16_t A, X, Y;
  uint16_t SP;
  uint16_t PC;
  uint16_t DP;
  uint8_t PB, DB;
  uint8_t C, Z, V, N, I, D, xf, mf;
  uint8_t E;
};

struct VexalConsole {
  Cpu *cpu;
  Apu *apu;
  Ppu *ppu;
  Dma *dma;
  Cart *cart;
  uint16_t padInput[2];
  uint8_t joyStrobe;
  uint8_t serialCount[2];
  uint16_t latchedPad[2];
  uint8_t renderSkip;
  uint32_t wramPortAddress;
  uint8_t *wram;
  uint8_t vblankNmiFlag;
  uint64_t masterAnchor;
  // Fields from hPos to divResult travel in save states as one 96-byte block.
  uint16_t hPos;
  uint16_t vPos;
  double apuDebt;
  uint8_t hIrqEnabled, vIrqEnabled, nmiEnabled;
  uint16_t hTimer, vTimer;
  uint8_t nmiFlag;
  uint8_t irqFlag;
  uint32_t irqFireCount;
  uint32_t irqMissedFrames;
  uint16_t irqMissedVTimer;
  uint8_t irqFiredThisFrame;
  uint32_t irqLateCount;
  uint32_t irqLateKey;
  uint16_t irqLateLine, irqLateBy;
  uint32_t vtimeBehindCount;
  uint32_t vtimeBehindKey;
  uint8_t inVblank;
  uint8_t hdmaBeamOff;
  uint8_t autoJoyEnabled;
  uint16_t autoJoyBusy;
  uint8_t wrioLatchBit;
  uint8_t mulA;
  uint16_t mulResult;
  uint16_t divA;
  uint16_t divResult;
};

constexpr uint32_t kMasterClocksPerLine = 1364;
constexpr uint32_t kLinesPerFrame = 262;
constexpr uint32_t kMasterClocksPerFrame = kMasterClocksPerLine * kLinesPerFrame;  // 357,368
constexpr uint32_t kVblankLine = 225;
constexpr uint32_t kHdmaClock = 1024;

extern VexalConsole *g_vexal;
extern Cpu *g_vexal_cpu;

VexalConsole *vexal_init(uint8_t *wram);
void vexal_free(VexalConsole *console);
void vexal_reset(VexalConsole *console, int clearWram);
void vexal_saveload(VexalConsole *console, SaveLoadInfo *info);
void vexal_saveload_set_version(uint32_t version);
uint32_t vexal_saveload_get_version();

uint32_t vexal_advance_master_cycles(VexalConsole *console, uint64_t n);
uint32_t vexal_sync_master_clock(VexalConsole *console, uint64_t master);
// Master clock of the beam's next event (HDMA point, line end, timer interrupt
// point of the current line). Until then a sync only moves the beam along the
// line, so a caller may sync once at that point (or before an access that can
// see the beam) instead of after every step, with the same outcome.
uint64_t vexal_next_beam_event_master(const VexalConsole *console);
uint32_t vexal_master_clocks_until_line(VexalConsole *console, uint32_t line);
uint32_t vexal_master_clocks_until_irq(VexalConsole *console);
bool vexal_next_irq_master(VexalConsole *console, uint64_t now, uint64_t *out);
void vexal_set_hdma_beam_enabled(VexalConsole *console, int enabled);
void vexal_set_raster_irq_beam_enabled(int enabled);
// Diagnostic counts of the beam's HDMA work: line transfers run and frame reloads.
void vexal_beam_hdma_stats(uint64_t *runs, uint64_t *reloads);

typedef uint32_t (*VexalMasterClockChargeHook)(VexalConsole *console, uint64_t clocks);
void vexal_set_master_clock_charge_hook(VexalMasterClockChargeHook fn);
VexalMasterClockChargeHook vexal_get_master_clock_charge_hook();
typedef void (*VexalWramWriteLogHook)(uint32_t address, uint8_t value, const char *source);
void vexal_set_wram_write_log_hook(VexalWramWriteLogHook fn);
VexalWramWriteLogHook vexal_get_wram_write_log_hook();
void vexal_beam_hold(uint32_t value);
void vexal_catchupApu(VexalConsole *console);
void vexal_catchup_stats(uint64_t *calls, uint64_t *cycles);
uint16_t SwapInputBits(uint16_t word);

Cpu *cpu_init();
void cpu_free(Cpu *cpu);
void cpu_reset(Cpu *cpu);
void cpu_saveload(Cpu *cpu, SaveLoadInfo *info);
uint8_t cpu_getFlags(const Cpu *cpu);
void cpu_setFlags(Cpu *cpu, uint8_t p);

// Console bus and CPU-side registers $4200-$421F.
uint8_t vexal_read(VexalConsole *console, uint32_t addr24);
void vexal_write(VexalConsole *console, uint32_t addr24, uint8_t value);
uint8_t vexal_readReg(VexalConsole *console, uint16_t addr);
void vexal_writeReg(VexalConsole *console, uint16_t addr, uint8_t value);
