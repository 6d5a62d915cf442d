// Services of other components that the machine construction, run frame, save
// states and frame drivers call. Their owners define them (interpreter bridge,
// audio unit and renderer, MSU-1, raster recorder, coprocessors, picture/DMA
// tracer); the signatures here are theirs. Until a definition is linked in, the
// weak stand-ins of machine_standins.cpp keep a build working.
#pragma once
#include <cstdint>

struct CpuState;
struct Apu;
struct Dsp;
struct Ppu;
struct Cx4;
struct Sa1;
struct Gsu;

// ---- Interpreter bridge ----
void interp_bridge_set_master_deadline(uint64_t master);
int interp_bridge_run_until_quiescent(CpuState *cpu, uint32_t pc);
int interp_bridge_run_interrupt(CpuState *cpu, uint32_t vectorPc);
uint32_t interp_bridge_lle_resume_pc();
int interp_bridge_lle_took_wai();
// After a watchdog long jump out of a run: the bridge's run state back to idle.
void interp_bridge_reset_after_abandon();
// Rollback blob of the bridge; at most kRbBridgeBlobBytes bytes.
constexpr uint32_t kRbBridgeBlobBytes = 1024;
void interp_bridge_rb_state_save(uint8_t *blob);
void interp_bridge_rb_state_load(const uint8_t *blob);

// ---- Audio unit ----
// Port schedule image (16,433 bytes used of its 16,440-byte residue field).
constexpr uint32_t kApuPortSchedBytes = 16440;
void apu_port_sched_save(const Apu *apu, uint8_t *buffer);
void apu_port_sched_restore(Apu *apu, const uint8_t *buffer);
// Output ring image with its indices (8,192 stereo frames + 8 bytes).
constexpr uint32_t kDspRingImageBytes = 8192 * 4 + 8;
void dsp_output_ring_save(const Dsp *dsp, uint8_t *buffer);
void dsp_output_ring_restore(Dsp *dsp, const uint8_t *buffer);
uint32_t dsp_output_ring_write(const Dsp *dsp);
// Image layout: 8,192 frames of (left, right) 16-bit, then the 32-bit write
// index and the 32-bit read index (free-running; slot = index & 8,191).
uint8_t dsp_read(Dsp *dsp, uint8_t reg);

// ---- Audio renderer ----
void RtlAudioRendererResetForLoad();
void RtlAudioRendererReset();
extern uint8_t g_rtl_speculative_frame;

// ---- MSU-1 ----
int msu1_init();

// ---- Host report ----
void host_report_breadcrumb(const char *format, ...) __attribute__((format(printf, 1, 2)));

// ---- Picture-and-DMA tracer ----
void ppudma_frame_snapshot(uint32_t frameCounter);

// ---- Raster recorder of the picture unit ----
void ppu_rasterBegin(Ppu *ppu);
void ppu_rasterRenderBegin(Ppu *ppu);
void ppu_rasterApplyLine(Ppu *ppu, int line);
// Hands out a pending recorded HDMA-enable value: 1 with *out set, else 0.
int ppu_rasterTakeHdmaen(uint8_t *out);
void ppu_rasterRenderEnd(Ppu *ppu);

// ---- Coprocessors ----
struct SaveLoadInfo;
// The CX4's 64-bit clock (8 bytes); nothing when either pointer is null.
void cx4_saveload_clock(Cx4 *cx4, SaveLoadInfo *info);
uint8_t cx4_irq_pending(Cx4 *cx4);
uint8_t sa1_cpu_irq_pending(Sa1 *sa1);
// The GSU's interrupt line (a byte of its record; this accessor is proposed
// here until the coprocessor's header offers one).
uint8_t superfx_irq_pending(Gsu *gsu);
