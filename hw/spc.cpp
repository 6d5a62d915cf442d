// SPC700 record, reset, save section, PSW packing, the optional instruction
// trace and the instruction entry over the audio unit's bus.
#include "hw/spc.h"

#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "hw/apu_bus.h"
#include "hw/section_codec.h"
#include "hw/spc_exec.h"

// clang-format off
const uint8_t kSpcCyclesPerOpcode[256] = {
  2, 8, 4, 5, 3, 4, 3, 6, 2, 6, 5, 4, 5, 4, 6, 8,
  2, 8, 4, 5, 4, 5, 5, 6, 5, 5, 6, 5, 2, 2, 4, 6,
  2, 8, 4, 5, 3, 4, 3, 6, 2, 6, 5, 4, 5, 4, 5, 4,
  2, 8, 4, 5, 4, 5, 5, 6, 5, 5, 6, 5, 2, 2, 3, 8,
  2, 8, 4, 5, 3, 4, 3, 6, 2, 6, 4, 4, 5, 4, 6, 6,
  2, 8, 4, 5, 4, 5, 5, 6, 5, 5, 4, 5, 2, 2, 4, 3,
  2, 8, 4, 5, 3, 4, 3, 6, 2, 6, 4, 4, 5, 4, 5, 5,
  2, 8, 4, 5, 4, 5, 5, 6, 5, 5, 5, 5, 2, 2, 3, 6,
  2, 8, 4, 5, 3, 4, 3, 6, 2, 6, 5, 4, 5, 2, 4, 5,
  2, 8, 4, 5, 4, 5, 5, 6, 5, 5, 5, 5, 2, 2, 12, 5,
  2, 8, 4, 5, 3, 4, 3, 6, 2, 6, 4, 4, 5, 2, 4, 4,
  2, 8, 4, 5, 4, 5, 5, 6, 5, 5, 5, 5, 2, 2, 3, 4,
  2, 8, 4, 5, 4, 5, 4, 7, 2, 5, 6, 4, 5, 2, 4, 9,
  2, 8, 4, 5, 5, 6, 6, 7, 4, 5, 5, 5, 2, 2, 6, 3,
  2, 8, 4, 5, 3, 4, 3, 6, 2, 4, 5, 3, 4, 3, 4, 3,
  2, 8, 4, 5, 4, 5, 5, 6, 3, 4, 5, 4, 2, 2, 4, 3,
};
// clang-format on

namespace {

// Instruction trace: the last 65,536 opcodes and their addresses, kept while
// VIDIDUDURAV_SPC_TRACE is set and printed when the SPC700 halts.
constexpr uint32_t kTraceSize = 65536;
uint16_t s_spc_trace_pc[kTraceSize];
uint8_t s_spc_trace_op[kTraceSize];
uint32_t s_spc_trace_head = 0;
uint32_t s_spc_trace_count = 0;

bool trace_enabled() {
  static const bool enabled = getenv("VIDIDUDURAV_SPC_TRACE") != nullptr;
  return enabled;
}

void trace_record(uint16_t pc, uint8_t op) {
  s_spc_trace_pc[s_spc_trace_head] = pc;
  s_spc_trace_op[s_spc_trace_head] = op;
  s_spc_trace_head = (s_spc_trace_head + 1) % kTraceSize;
  if (s_spc_trace_count < kTraceSize) s_spc_trace_count++;
}

void trace_dump_halt(uint16_t pc, uint8_t op) {
  const char *name = op == 0xEF ? "SLEEP" : op == 0xFF ? "STOP" : "other";
  fprintf(stderr, "[spc] HALT at pc=%04x opcode=%02x (%s) after %u traced insns\n", pc, op, name,
          s_spc_trace_count);
  uint32_t start = (s_spc_trace_head + kTraceSize - s_spc_trace_count) % kTraceSize;
  for (uint32_t i = 0; i < s_spc_trace_count; i++) {
    uint32_t slot = (start + i) % kTraceSize;
    fprintf(stderr, "[spc] %04x: %02x\n", s_spc_trace_pc[slot], s_spc_trace_op[slot]);
  }
  s_spc_trace_count = 0;
}

// The audio unit's bus, remembering the first byte read (the opcode fetch).
struct TracingBus {
  ApuBus inner;
  uint8_t opcode = 0;
  bool fetched = false;
  uint8_t read(uint16_t address) {
    uint8_t value = inner.read(address);
    if (!fetched) {
      opcode = value;
      fetched = true;
    }
    return value;
  }
  void write(uint16_t address, uint8_t value) { inner.write(address, value); }
};

}  // namespace

Spc *spc_init(Apu *apu) {
  Spc *spc = static_cast<Spc *>(calloc(1, sizeof(Spc)));
  if (spc) spc->apu = apu;
  return spc;
}

void spc_free(Spc *spc) {
  free(spc);
}

void spc_reset(Spc *spc) {
  Apu *apu = spc->apu;
  *spc = Spc{};
  spc->apu = apu;
  if (apu)
    spc->pc = static_cast<uint16_t>(apu_cpuRead(apu, 0xFFFE) | (apu_cpuRead(apu, 0xFFFF) << 8));
}

uint8_t spc_runOpcode(Spc *spc) {
  spc->cyclesUsed = 0;
  if (spc->stopped) return 1;
  if (!trace_enabled()) {
    ApuBus bus{spc->apu};
    return spc_stepOn(spc, bus);
  }
  // The opcode is taken from the instruction's own fetch: a second read would
  // clear a timer counter or repeat a port report when code runs from $00F0-$00FF.
  TracingBus bus{ApuBus{spc->apu}};
  uint16_t pc = spc->pc;
  spc_stepOn(spc, bus);
  trace_record(pc, bus.opcode);
  if (spc->stopped) trace_dump_halt(pc, bus.opcode);
  return spc->cyclesUsed;
}

uint8_t spc_getPsw(const Spc *spc) {
  return static_cast<uint8_t>(spc->n << 7 | spc->v << 6 | spc->p << 5 | spc->b << 4 | spc->h << 3 |
                              spc->i << 2 | spc->z << 1 | spc->c);
}

void spc_setPsw(Spc *spc, uint8_t psw) {
  spc->n = (psw >> 7) & 1;
  spc->v = (psw >> 6) & 1;
  spc->p = (psw >> 5) & 1;
  spc->b = (psw >> 4) & 1;
  spc->h = (psw >> 3) & 1;
  spc->i = (psw >> 2) & 1;
  spc->z = (psw >> 1) & 1;
  spc->c = psw & 1;
}

void spc_saveload(Spc *spc, SaveLoadInfo *info) {
  sl_section<15>(info, [spc](SectionCodec &io) {
    io.field(spc->a);
    io.field(spc->x);
    io.field(spc->y);
    io.field(spc->sp);
    io.field(spc->pc);
    io.field(spc->c);
    io.field(spc->z);
    io.field(spc->v);
    io.field(spc->n);
    io.field(spc->i);
    io.field(spc->h);
    io.field(spc->p);
    io.field(spc->b);
    io.field(spc->stopped);
  });
  // Flags are single bits whatever the stream held.
  for (uint8_t *flag :
       {&spc->c, &spc->z, &spc->v, &spc->n, &spc->i, &spc->h, &spc->p, &spc->b, &spc->stopped}) {
    *flag = *flag != 0;
  }
}
