// Audio trace: recording hooks the emulation calls on the audio path. The
// recorder itself (rings, statistics, WAV dump) lives behind these hooks.
#pragma once
#include <cstdint>

// 0 none, 1 CPU-paced (the emulation is catching the sound side up), 2 audio-paced.
void audio_trace_set_producer(int producer);
void audio_trace_on_sample(int16_t left, int16_t right, int dropped, uint32_t occupancy);
void audio_trace_on_reg_write(uint8_t reg, uint8_t value);
void audio_trace_on_consume(int ignored, uint32_t frames, uint32_t occupancy);
void audio_trace_on_fast_forward_discard(uint32_t frames, uint32_t occupancy);
void audio_trace_on_output_underflow(uint32_t occupancy, uint32_t missingFrames);
void audio_trace_on_output_priming(uint32_t occupancy);
void audio_trace_on_pace(int waited, uint64_t cycles);
void audio_trace_on_guest_sync(int synchronised, uint64_t cycles);
typedef uint16_t (*AudioTraceBeamProbe)(int *outScanline, int *outHClock);
void audio_trace_set_beam_probe(AudioTraceBeamProbe probe);
void audio_trace_on_cpu_port_write(uint8_t port, uint8_t value);
void audio_trace_on_cpu_port_apply(uint8_t port, uint8_t value);
void audio_trace_on_spc_port_read(uint8_t port, uint8_t value);
void audio_trace_on_spc_port_write(uint8_t port, uint8_t value);
void audio_trace_on_cpu_port_read(uint8_t port, uint8_t value);
double audio_trace_on_shadow_div(double a, double b);
double audio_trace_on_faithful_div(double x);
double audio_trace_on_echo_div(double x);
int32_t audio_trace_on_brr_compare(uint16_t tag, uint8_t tagA, uint8_t tagB, int32_t value,
                                   int32_t reference, int32_t context0, int32_t context1);
uint64_t audio_trace_wall_ms();
uint64_t audio_trace_wall_ns();
