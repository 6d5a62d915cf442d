// Services of other components that the machine construction, run frame, save
// states and frame drivers call, gathered from their owners' headers, and the
// residue field sizes the rollback layout reserves for them.
#pragma once
#include <cstdint>

#include "host/host_report.h"
#include "host/ppudma_trace.h"
#include "hw/apu.h"
#include "hw/coproc.h"
#include "hw/dsp.h"
#include "hw/msu1.h"
#include "hw/ppu_raster.h"
#include "interp/interp_bridge.h"
#include "runtime/audio_output.h"

// Rollback residue field of the interpreter bridge's blob.
constexpr uint32_t kRbBridgeBlobBytes = 1024;
// Residue field of the audio unit's port schedule image (kApuPortSchedBytes used).
constexpr uint32_t kApuPortSchedFieldBytes = 16440;
static_assert(kApuPortSchedBytes <= kApuPortSchedFieldBytes);
// Output ring image with its indices.
constexpr uint32_t kDspRingImageBytes = kDspRingSaveBytes;
