// Beam frame driver: runs the CPU against the console's beam. The frame ends
// when the beam reaches line 225, the CPU sleeps in WAI until an interrupt
// source asserts (coprocessor interrupts included), and the draw replays the
// raster recording with the DMA engine's own HDMA.
#pragma once
#include <cstdint>

struct Ppu;

void vexal_beam_frame_driver_reset();
int vexal_beam_frame_driver_run_frame();
void vexal_beam_frame_driver_draw_ppu_frame();
// The same draw; after each line a non-null observer sees (picture unit, line, user).
typedef void (*VexalBeamLineObserver)(Ppu *ppu, int line, void *user);
void vexal_beam_frame_driver_draw_ppu_frame_observed(VexalBeamLineObserver observer, void *user);
// State for inspection: next resume address (0 = not booted) and the WAI sleep.
uint32_t vexal_beam_frame_driver_resume_pc();
bool vexal_beam_frame_driver_wai_halted();
