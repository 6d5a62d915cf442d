// The console's own 65C816 register block: kept for save states and for the
// data bank of the runtime's indirect-pointer routine.
#include <cstdlib>
#include <cstring>

#include "runtime/vexal.h"

Cpu *cpu_init() {
  return static_cast<Cpu *>(calloc(1, sizeof(Cpu)));
}

void cpu_free(Cpu *cpu) {
  free(cpu);
}

void cpu_reset(Cpu *cpu) {
  if (!cpu) return;
  *cpu = Cpu{};
  cpu->SP = 0x0100;
  cpu->I = 1;
  cpu->xf = 1;
  cpu->mf = 1;
  cpu->E = 1;
}

static void put16(uint8_t *b, uint16_t v) {
  b[0] = uint8_t(v);
  b[1] = uint8_t(v >> 8);
}
static uint16_t get16(const uint8_t *b) {
  return uint16_t(b[0] | (b[1] << 8));
}

// 24 bytes: A X Y SP PC DP (16-bit each), PB, DB, C Z V N I D xf mf E, reserved.
void cpu_saveload(Cpu *cpu, SaveLoadInfo *info) {
  uint8_t b[24] = {};
  put16(b + 0, cpu->A);
  put16(b + 2, cpu->X);
  put16(b + 4, cpu->Y);
  put16(b + 6, cpu->SP);
  put16(b + 8, cpu->PC);
  put16(b + 10, cpu->DP);
  b[12] = cpu->PB;
  b[13] = cpu->DB;
  const uint8_t flags[9] = {cpu->C, cpu->Z,  cpu->V,  cpu->N, cpu->I,
                            cpu->D, cpu->xf, cpu->mf, cpu->E};
  memcpy(b + 14, flags, 9);
  sl_transfer(info, b, sizeof b);
  cpu->A = get16(b + 0);
  cpu->X = get16(b + 2);
  cpu->Y = get16(b + 4);
  cpu->SP = get16(b + 6);
  cpu->PC = get16(b + 8);
  cpu->DP = get16(b + 10);
  cpu->PB = b[12];
  cpu->DB = b[13];
  cpu->C = b[14];
  cpu->Z = b[15];
  cpu->V = b[16];
  cpu->N = b[17];
  cpu->I = b[18];
  cpu->D = b[19];
  cpu->xf = b[20];
  cpu->mf = b[21];
  cpu->E = b[22];
}

uint8_t cpu_getFlags(const Cpu *cpu) {
  return uint8_t((cpu->N << 7) | (cpu->V << 6) | (cpu->mf << 5) | (cpu->xf << 4) | (cpu->D << 3) |
                 (cpu->I << 2) | (cpu->Z << 1) | cpu->C);
}

void cpu_setFlags(Cpu *cpu, uint8_t p) {
  cpu->C = p & 1;
  cpu->Z = (p >> 1) & 1;
  cpu->I = (p >> 2) & 1;
  cpu->D = (p >> 3) & 1;
  cpu->xf = (p >> 4) & 1;
  cpu->mf = (p >> 5) & 1;
  cpu->V = (p >> 6) & 1;
  cpu->N = (p >> 7) & 1;
  if (cpu->E) {
    cpu->SP = uint16_t(0x0100 | (cpu->SP & 0xFF));
    cpu->xf = cpu->mf = 1;
    cpu->X &= 0xFF;
    cpu->Y &= 0xFF;
  } else if (p & 0x10) {
    cpu->X &= 0xFF;
    cpu->Y &= 0xFF;
  }
}
