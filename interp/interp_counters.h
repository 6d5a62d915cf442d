// Process-wide counters of the 65C816 interpreter (instructions and cycles in
// total and per 256-byte page), two optional samplers for finding where
// interpreted time goes, and the host's nanosecond clock.
#pragma once
#include <cstdint>

uint64_t interp816_insns_total();
uint64_t interp816_cycles_total();
// Per 256-byte page of the 24-bit address space (index = address >> 8); 0 for an
// index above 65,535.
uint64_t interp816_page_insns(uint32_t index);
uint64_t interp816_page_cycles(uint32_t index);
uint32_t interp816_page_count();

// Prints the program-counter samples (VIDIDUDURAV_PHASE_MS) and clears them.
void interp816_perf_dump();
// Prints the opcode histogram (VIDIDUDURAV_INTERP_OPCODE_HIST) and clears it.
void interp816_opcode_hist_dump();

// Host monotonic time in nanoseconds; 0 when it cannot be read.
uint64_t vididudurav_host_now_ns();

// ---- Used by the interpreter's step ----
namespace interp816_counters {
extern uint64_t s_interp816_insns;
extern uint64_t s_interp816_cycles;
extern uint64_t s_interp_page_insns[65536];
extern uint64_t s_interp_page_cycles[65536];
extern int s_phase_ms;  // -1 until first use
extern int s_oh_on;     // -1 until first use

// Takes the program-counter sample of one step (resolves the switch on first use).
void pc_sample_step(uint32_t pc24);
// Resolves the histogram switch; true when it is on.
bool opcode_hist_resolve();
// Counts one executed instruction; true when this one is to be timed.
bool opcode_hist_should_time();
void opcode_hist_add(uint8_t opcode, uint64_t before_ns, uint64_t after_ns);

inline void count_instruction(uint32_t pc24, int cycles) {
  s_interp816_insns++;
  s_interp816_cycles += uint64_t(cycles);
  s_interp_page_insns[(pc24 >> 8) & 0xFFFF]++;
  s_interp_page_cycles[(pc24 >> 8) & 0xFFFF] += uint64_t(cycles);
}
}  // namespace interp816_counters
