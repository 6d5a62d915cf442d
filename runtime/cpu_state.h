// The 65C816 register record that every compiled routine and the interpreter
// bridge run on, and the guest bus they reach all game memory through.
#pragma once
#include <cstdint>

struct CpuState {
  uint16_t A;    // accumulator (both bytes kept; 8-bit mode changes only the low byte)
  uint16_t X, Y; // index registers
  uint16_t S;    // stack pointer (bank $00)
  uint16_t D;    // direct-page register
  uint8_t DB;    // data bank
  uint8_t PB;    // program bank of the running code
  uint8_t hrv;   // return-frame size of the current call: 2 JSR, 3 JSL, 0 unknown (1 legacy)
  uint8_t P;     // processor status byte, kept in step with the flag bytes below
  uint8_t m, x, e;          // width flags (1 = 8-bit) and emulation flag
  uint8_t n, v, z, c, i, d; // negative, overflow, zero, carry, IRQ disable, decimal
  uint8_t bus;              // last byte moved on the data bus (open-bus value)
  uint8_t *wram;            // the 128 KiB work RAM (g_ram)
  uint64_t cycles;          // CPU cycles charged by compiled code
  uint64_t master;          // master clock: the single time base of the machine
  uint64_t blockMaster;     // master clock at the start of the current basic block
};

// Every compiled routine: 0 = normal return, N > 0 = a non-local return still
// has N frames to unwind (or the interpreter bridge's yield value travels).
typedef int (*RevozeFunc)(CpuState *cpu);

constexpr uint32_t kWramSize = 131072;

extern CpuState g_cpu;
extern uint8_t g_ram[kWramSize];
extern uint8_t *g_sram;
extern int32_t g_sram_size;
extern uint8_t *g_rom;
extern uint8_t g_memsel;
extern uint64_t g_main_cpu_cycles_estimate;
extern uint64_t g_apu_pace_cycles_estimate;
extern uint8_t g_fail;
typedef void (*StageWindowStoreHook)(uint16_t address, uint32_t pc24);
extern StageWindowStoreHook g_stage_window_store_hook;

void cpu_state_init(CpuState *cpu, uint8_t *wram);

// P <-> flag bytes. The first leaves e alone.
inline void cpu_flags_from_p(CpuState *cpu) {
  uint8_t p = cpu->P;
  cpu->c = p & 1;
  cpu->z = (p >> 1) & 1;
  cpu->i = (p >> 2) & 1;
  cpu->d = (p >> 3) & 1;
  cpu->x = (p >> 4) & 1;
  cpu->m = (p >> 5) & 1;
  cpu->v = (p >> 6) & 1;
  cpu->n = (p >> 7) & 1;
}
inline void cpu_p_from_flags(CpuState *cpu) {
  cpu->P = uint8_t((cpu->c ? 1 : 0) | (cpu->z ? 2 : 0) | (cpu->i ? 4 : 0) | (cpu->d ? 8 : 0) |
                   (cpu->x ? 0x10 : 0) | (cpu->m ? 0x20 : 0) | (cpu->v ? 0x40 : 0) |
                   (cpu->n ? 0x80 : 0));
}

// Guest bus. Only the low 8 bits of bank count; the bus never carries into the
// next bank.
uint8_t cpu_read8(CpuState *cpu, uint32_t bank, uint32_t addr);
uint16_t cpu_read16(CpuState *cpu, uint32_t bank, uint32_t addr);
void cpu_write8(CpuState *cpu, uint32_t bank, uint32_t addr, uint32_t value);
void cpu_write16(CpuState *cpu, uint32_t bank, uint32_t addr, uint32_t value);

uint8_t cpu_read8_paced(CpuState *cpu, uint32_t bank, uint32_t addr);
uint16_t cpu_read16_paced(CpuState *cpu, uint32_t bank, uint32_t addr);
void cpu_write8_paced(CpuState *cpu, uint32_t bank, uint32_t addr, uint32_t value);
void cpu_write16_paced(CpuState *cpu, uint32_t bank, uint32_t addr, uint32_t value);

// Master clocks of one access at a 24-bit address (6, 8 or 12).
inline uint32_t cpu_region_speed(uint32_t addr24) {
  const uint32_t bank = (addr24 >> 16) & 0xFF, addr = addr24 & 0xFFFF;
  if (bank >= 0x40 && bank <= 0x7F) return 8;
  if (bank >= 0xC0) return g_memsel ? 6 : 8;
  if (addr >= 0x8000) return (bank >= 0x80 && g_memsel) ? 6 : 8;
  if (addr < 0x2000) return 8;
  if (addr < 0x4000) return 6;
  if (addr < 0x4200) return 12;
  if (addr < 0x6000) return 6;
  return 8;
}
// Offset into g_sram, or -1 when the address is not battery RAM.
int32_t cpu_sram_offset(uint32_t bank, uint32_t addr);

// Pointer into the ROM image for a 24-bit address; never null.
uint8_t *RomPtr(uint32_t addr24);
// Host pointer of the 256-byte page holding bank:addr when every byte of it
// reads as plain cartridge ROM (a LoROM or HiROM board, no battery RAM, chip
// window or open bus): a read there is base[addr & 0xFF]. Null otherwise. The
// answer is cached per page and follows the loaded cartridge.
const uint8_t *cpu_plain_rom_page(uint32_t bank, uint32_t addr);
// cpu_read8 of a plain-ROM address: true with the byte in *out (and the bus
// noted as cpu_read8 notes it); false, touching nothing, elsewhere.
bool cpu_read8_plain_rom(CpuState *cpu, uint32_t bank, uint32_t addr, uint8_t *out);
uint8_t *VexalRomPtr(uint32_t addr24);
uint8_t *IndirPtrDB(uint16_t dpOffset, uint32_t add);
uint8_t *IndirPtr_Slow(const uint8_t *p, uint32_t add);
void *MemCpy(void *dst, const void *src, uint32_t len);
int Unreachable();

void cpu_dbg_funcname(const char *name);
void cpu_set_stage_window_store_hook(StageWindowStoreHook fn);

void revoze_write_internal_reg(uint16_t addr, uint8_t value);
uint8_t revoze_read_internal_reg(uint16_t addr, uint8_t openBus);
