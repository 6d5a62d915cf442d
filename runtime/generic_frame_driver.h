// Generic frame driver: the run-frame and draw-frame hooks of a game record for
// a program without game-specific frame code. It boots the game from its reset
// vector, runs it in the interpreter for a fixed budget of master clocks per
// frame, delivers NMI and IRQ itself and draws the frame with the simple HDMA
// stepper.
#pragma once
#include <cstdint>

struct RtlGameInfo;

struct VexalBootPoke {
  uint32_t address;  // low 24 bits used
  uint8_t value;
  uint8_t zero[3];
};
// Layout of the boot fields of a content variant (pokes, count, entry).
struct VexalBootPolicy {
  VexalBootPoke pokes[8];
  uint32_t count;  // 0 to 8
  uint32_t entry;  // 0 = the reset vector
};
static_assert(sizeof(VexalBootPolicy) == 72);

void vexal_generic_frame_driver_set_boot_policy(const VexalBootPolicy *policy);
const VexalBootPolicy *vexal_generic_frame_driver_boot_policy();
void vexal_generic_frame_driver_reset();
// variant: a content-variant record whose first field is its id (char[64]), or null.
const RtlGameInfo *vexal_generic_frame_driver_game_info(const void *variant);
int vexal_generic_frame_driver_run_frame();
void vexal_generic_frame_driver_draw_ppu_frame();
// Next resume address (0 = not booted).
uint32_t vexal_generic_frame_driver_resume_pc();

// Shared by both drivers.
// Vector in bank 0, read through the console bus (low byte first).
constexpr uint16_t kVectorNmi = 0xFFEA;
constexpr uint16_t kVectorIrq = 0xFFEE;
constexpr uint16_t kVectorReset = 0xFFFC;
uint16_t vexal_frame_driver_vector(uint16_t address);
// Pushes the resume address (bank only in native mode) and P, runs the handler
// (under the deadline when non-zero) and takes the bridge's resume address.
void vexal_frame_driver_interrupt_entry(uint32_t *resumePc, uint16_t vector, uint64_t deadline);
// One interpreter run from *resumePc under the deadline.
void vexal_frame_driver_run(uint32_t *resumePc, uint64_t deadline);
