// Runtime services shared by the frame entry, the watchdog and the diagnostics.
#pragma once
#include <cstdint>

// Frames completed since start-up.
extern int vexal_frame_counter;
