// Audio trace hooks. Recording is not kept yet: every hook is a no-op apart
// from the clocks and the pass-through results.
#include "host/audio_trace.h"

#include "platform/clock.h"

void audio_trace_set_producer(int) {}
void audio_trace_on_sample(int16_t, int16_t, int, uint32_t) {}
void audio_trace_on_reg_write(uint8_t, uint8_t) {}
void audio_trace_on_consume(int, uint32_t, uint32_t) {}
void audio_trace_on_fast_forward_discard(uint32_t, uint32_t) {}
void audio_trace_on_output_underflow(uint32_t, uint32_t) {}
void audio_trace_on_output_priming(uint32_t) {}
void audio_trace_on_pace(int, uint64_t) {}
void audio_trace_on_guest_sync(int, uint64_t) {}
void audio_trace_set_beam_probe(AudioTraceBeamProbe) {}
void audio_trace_on_cpu_port_write(uint8_t, uint8_t) {}
void audio_trace_on_cpu_port_apply(uint8_t, uint8_t) {}
void audio_trace_on_spc_port_read(uint8_t, uint8_t) {}
void audio_trace_on_spc_port_write(uint8_t, uint8_t) {}
void audio_trace_on_cpu_port_read(uint8_t, uint8_t) {}
double audio_trace_on_shadow_div(double, double) {
  return 0.0;
}
double audio_trace_on_faithful_div(double) {
  return 0.0;
}
double audio_trace_on_echo_div(double) {
  return 0.0;
}
int32_t audio_trace_on_brr_compare(uint16_t, uint8_t, uint8_t, int32_t, int32_t reference, int32_t,
                                   int32_t) {
  return reference;
}
uint64_t audio_trace_wall_ms() {
  return plat_perf_counter() / 1000000ull;
}
uint64_t audio_trace_wall_ns() {
  return plat_perf_counter();
}
